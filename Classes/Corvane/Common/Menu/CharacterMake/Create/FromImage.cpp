/*
 * Runs the window where three candidates stand side by side, with one position number, 0 to 2,
 * shared by the list row, the scene window and the stage's image model. initializeCallback wires
 * the buttons, rows, touch areas and zoom view and puts the stage in triple mode. Row taps and
 * touches on a model both end in onSelectCallback, which records the choice; tapRedraw, tapDecide
 * and keep pass their orders to the stage. update polls the touches each time it runs, and
 * returnSetup restores the stage after a later window closes.
 */
#include "Corvane/Common/Menu/CharacterMake/Create/FromImage.h"

#include <array>
#include <memory>
#include <vector>

#include "Corvane/Common/Menu/CharacterMake/Create/Parts/SelectDetails.h"
#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"
#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Common/Menu/ViewPlayer/TouchController.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace Create {

const char* const FromImage::kWindows[FromImageResult::eChoices_Num] = {"node_win_monster_01", "node_win_monster_02",
                                                                         "node_win_monster_03"};
const char* const FromImage::kTapAreas[3] = {"node_tap_area_01", "node_tap_area_02", "node_tap_area_03"};

namespace {

constexpr const char* kSceneFile = "2D/scene/chara_make/kz_win_make_01.ccreator";
constexpr const char* kPlateClip = "c_button_status";
constexpr int kIntroduction = 249;
// Added to the image number: image 1 gives message 247. An image above 2 would run into
// kIntroduction, 249.
constexpr int kFirstImageTitle = 246;
constexpr int kFirstCandidateTitle = 251;
constexpr int kAllKept = 255;
constexpr int kPositions = FromImageResult::eChoices_Num;

using ::Corvane::Menu::Choice::Item::TwoTap;
using ::Corvane::Menu::Window::NoticeWindow;
using ViewPlayer::TouchController;

class FromImageImpl final : public FromImage {
public:
  FromImageImpl(Main* main, unsigned image) : FromImage(main), m_image(image) {}

  ~FromImageImpl() override {
    // The stage outlives this window's touch controllers and its zoom picture's frame.
    CustomImageTop* stage = m_main != nullptr ? m_main->getCustomImageTop() : nullptr;
    if (stage == nullptr) return;
    // The stage was given bare pointers to the controllers in m_touches, so it must let go here,
    // before the members are destroyed.
    stage->resetTouchControllerForImage();
    if (tovix2d::Node* target = stage->getExpransionRenderTarget(); target != nullptr && target->getParent() != nullptr) {
      // Detached without cleanup because the node is the stage's and a later window can attach it
      // again in start.
      target->removeFromParentAndCleanup(false);
    }
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    CustomImageTop& stage = *m_main->getCustomImageTop();
    stage.setInitMode(CustomImageTop::eMode_Triple);
    // Before the rows, which hold nodes of the buttons' names.
    setupDecideButton();
    ::Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(*this, "node_btn_change"),
                                                                Tovix2dEx::child(*this, "spr_btn_change"),
                                                                [this](tovix2d::Node&) { tapRedraw(); });
    setupList();
    for (int f = 0; f < kPositions; ++f) setupCandidate(stage, f);
    Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*this, "node_win_list"), "lab_crete")
        .setString(makerMessage(kFirstImageTitle + static_cast<int>(m_image)));
    stage.setSelectCursor(0);
    // No candidate starts as kept, which matches the rows, where onChangeCallback shows Keep and
    // hides Cancel02.
    for (int f = 0; f < kPositions; ++f) stage.setKeepImage(f, false);
    stage.baseImage(static_cast<int>(m_image));
    stage.setChangeMode(CustomImageTop::eMode_Triple, false);
    start();
  }

  void setup() override {
    FromImage::setup();
    requestIntroduction(kIntroduction);
  }

  int itemCount() override { return kPositions; }
  ::Corvane::Menu::List::Basic::Config listConfig() override {
    return twoTapListConfig(Tovix2dEx::child(*this, "node_list_view"));
  }

  void onChangeCallback(const ::Corvane::Menu::List::ItemCallbackInfo& info) override {
    auto* row = dynamic_cast<TwoTap*>(info.item.get());
    if (row == nullptr) return;
    const int r = static_cast<int>(info.index);
    row->setTitle(makerMessage(kFirstCandidateTitle + r), TwoTap::TitleLeft, 3);
    row->setBtn(TwoTap::Keep, true);
    row->setBtn(TwoTap::Cancel02, false);
    row->setCallbackTap(TwoTap::Keep, [this, r](const ::Corvane::Menu::Button::CallbackInfo&) { keep(r, true); });
    row->setCallbackTap(TwoTap::Cancel02, [this, r](const ::Corvane::Menu::Button::CallbackInfo&) { keep(r, false); });
  }

  // A tap on a row only chooses it; the decide button decides. The choice plays its own sound.
  void onPreSetupCallback(const ::Corvane::Menu::List::ItemCallbackInfo& info) override {
    if (auto* panel = dynamic_cast<::Corvane::Menu::List::Item::Panel*>(info.item.get())) {
      panel->setDecideMode(::Corvane::Menu::List::Item::Panel::SecondTapDecides);
      panel->m_selectSeId = static_cast<::Corvane::Menu::Se::eID>(-1);
      panel->m_decideSeId = static_cast<::Corvane::Menu::Se::eID>(-1);
    }
  }

  void onSelectCallback(const ::Corvane::Menu::List::SelectCallbackInfo& info) override {
    // A row losing its selection is ignored; the call for the newly selected row updates every
    // plate.
    if (!info.isSelect) return;
    ::Corvane::Menu::Se::playSelect();
    const int r = static_cast<int>(info.index);
    m_chosen = r;
    m_main->getCustomImageTop()->setSelectCursor(r);
    creator::AnimationManager* anim = animationManager();
    for (int f = 0; f < kPositions; ++f) {
      tovix2d::Node* plate = m_plates[static_cast<std::size_t>(f)];
      plate->setVisible(f == r);
      // Visibility is already set, so a plate without the clip still marks the choice.
      if (anim == nullptr || !anim->hasAnimationClip(plate, kPlateClip)) continue;
      if (f == r) {
        anim->playAnimationClip(plate, kPlateClip);
      } else {
        anim->stopAnimationClip(plate, kPlateClip);
      }
    }
    // From the first choice on the decide button accepts taps; until then it rejects them with
    // playNG.
    m_decide->setEnableReject(false);
  }

  void returnSetup() override {
    // The first return only sets the flag and leaves the stage's mode alone. Later ones, such as
    // from SelectDetails, find the stage in eMode_Bg, set by tapDecide, and switch it back to
    // triple.
    if (!m_introDropped) {
      m_introDropped = true;
    } else if (CustomImageTop* stage = m_main->getCustomImageTop(); stage->getMode() != CustomImageTop::eMode_Triple) {
      stage->setChangeMode(CustomImageTop::eMode_Triple, true);
    }
    enableAll(true);
  }

  int32_t update() override {
    const int32_t result = FromImage::update();
    // On leaving, the stage drops the touch controllers at once, without waiting for the
    // destructor.
    if (result == Back || result == Close) {
      m_main->getCustomImageTop()->resetTouchControllerForImage();
      enableAll(false);
      return result;
    }
    if (!isEnable()) return result;
    for (int f = 0; f < kPositions; ++f) {
      for (const std::unique_ptr<TouchController>& t : m_touches[static_cast<std::size_t>(f)]) {
        // One short touch on any of the three areas is enough, and the break keeps one candidate
        // from being selected twice in a pass. If two candidates are touched in the same pass, the
        // higher position is selected last and stays.
        if (!t->isShortTouch()) continue;
        selectRow(f);
        break;
      }
    }
    return result;
  }

  unsigned getImage() const override { return m_image; }
  ::Corvane::Menu::Button::Basic* getDecideButton() const override { return m_decide.get(); }
  int getChosen() const override { return m_chosen; }
  bool isZoomShown() const override { return m_zoomLayer && m_zoomLayer->isVisible(); }

  void tapRedraw() override {
    if (!isEnable() || isZoomShown()) return;
    // With all three kept a redraw would have nothing to replace, so it is refused with a notice.
    if (allKept()) {
      ::Corvane::Menu::Se::playNG();
      tovix2d::RefPtr<NoticeWindow> box =
          NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, true, true);
      if (box) box->setText(makerMessage(kAllKept));
      return;
    }
    ::Corvane::Menu::Se::playDecide();
    m_main->getCustomImageTop()->shuffleParts();
  }

  void tapDecide() override {
    // m_chosen is -1 until a row is selected. SelectDetails is not given the position; the stage
    // has it from setSelectCursor.
    if (!isEnable() || m_chosen < 0) return;
    ::Corvane::Menu::Se::playDecide();
    m_main->getCustomImageTop()->setChangeMode(CustomImageTop::eMode_Bg, true);
    if (::Corvane::Menu::Manager* manager = m_main->getManager()) manager->push(Parts::SelectDetails::create(m_main));
    enable(false);
  }

  void openZoom(int position) override {
    // m_zoomLayer exists only after start, and the position is checked because it is cast straight
    // to an image model.
    if (!m_zoomLayer || m_zoomLayer->isVisible() || position < 0 || position >= kPositions) return;
    ::Corvane::Menu::Se::playOpenWindow();
    m_main->getCustomImageTop()->changeExpransionCamera(static_cast<CustomImageTop::eImageModel>(position),
                                                        Tovix2dEx::child(*m_zoomWindow, "spr_win_modal"));
    m_zoomLayer->setVisible(true);
  }

  void closeZoom() override {
    if (!isZoomShown()) return;
    ::Corvane::Menu::Se::playClose();
    // Only hidden: the window and its picture stay attached for the next openZoom.
    m_zoomLayer->setVisible(false);
  }

private:
  void setupDecideButton() {
    m_decide = ::Corvane::Menu::Button::Basic::create();
    m_decide->setup(&Tovix2dEx::child(*this, "node_btn_decision"), 0,
                    [this](const ::Corvane::Menu::Button::CallbackInfo&) { tapDecide(); });
    m_decide->setCallbackReject([](const ::Corvane::Menu::Button::CallbackInfo&) { ::Corvane::Menu::Se::playNG(); });
    m_decide->setEnableReject(true);
  }

  void setupCandidate(CustomImageTop& stage, int f) {
    tovix2d::Node& window = Tovix2dEx::child(*this, kWindows[f]);
    m_plates[static_cast<std::size_t>(f)] = &Tovix2dEx::child(window, "node_back_plate_s");
    m_plates[static_cast<std::size_t>(f)]->setVisible(false);
    ::Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(window, "node_btn_chara_expansion"),
                                                                [this, f](tovix2d::Node&) { openZoom(f); });
    Tovix2dEx::child<tovix2d::Label>(window, "lab_title").setString(makerMessage(kFirstCandidateTitle + f));
    Tovix2dEx::child(window, "node_icon_keep").setVisible(false);
    // The stage gets bare pointers while m_touches keeps ownership. They stay valid when the list
    // grows, since that moves the unique_ptrs and not the controllers.
    std::vector<TouchController*> handed;
    for (const char* area : kTapAreas) {
      auto& list = m_touches[static_cast<std::size_t>(f)];
      list.push_back(TouchController::create(Tovix2dEx::child(window, area), TouchController::getDefaultShortTouchLimit()));
      handed.push_back(list.back().get());
    }
    stage.setTouchControllerForImage(f, std::move(handed));
  }

  // The zoom view: the stage's zoom picture in its window, over a black layer that takes every
  // other touch.
  void start() override {
    m_zoomWindow = &Tovix2dEx::child(*this, "node_win_expransion");
    m_zoomLayer = ::Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
    m_zoomLayer->setVisible(false);
    // The layer must be in the tree before convertToNodeSpace below, which works through the
    // layer's parents.
    addChild(m_zoomLayer.get(), 10);
    // The world position is taken while the window still has its old parent; converted into the
    // layer's space, it leaves the window where the scene put it.
    const tovix2d::Vec2 at = m_zoomWindow->getParent()->convertToWorldSpace(m_zoomWindow->getPosition());
    // Holds the window alive between its two parents: leaving the first may drop the last other
    // reference to it.
    tovix2d::RefPtr<tovix2d::Node> keep(m_zoomWindow);
    m_zoomWindow->removeFromParentAndCleanup(false);
    m_zoomWindow->setPosition(m_zoomLayer->convertToNodeSpace(at));
    m_zoomLayer->addChild(m_zoomWindow);
    // Stays visible from here on; showing and hiding is done on the layer alone.
    m_zoomWindow->setVisible(true);
    tovix2d::Node& picture = Tovix2dEx::child(*m_zoomWindow, "spr_win_modal");
    if (tovix2d::Node* target = m_main->getCustomImageTop()->getExpransionRenderTarget()) {
      const tovix2d::Size s = picture.getContentSize();
      // The frame may still hang in another window, and a node can have only one parent.
      if (target->getParent() != nullptr) target->removeFromParentAndCleanup(false);
      target->setPosition(tovix2d::Vec2(s.width / 2.0f, s.height / 2.0f));
      picture.addChild(target);
    }
    ::Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(*m_zoomWindow, "btn_modal_close_01"),
                                                                [this](tovix2d::Node&) { closeZoom(); });
  }

  // The kept state lives in three places, the row's buttons and icon, the stage and the scene
  // window's icon, and changes here for all of them together. allKept reads the buttons, so
  // leaving one place out would let the redraw and the display disagree.
  void keep(int r, bool on) {
    auto* row = twoTap(r);
    if (row == nullptr) return;
    if (on) {
      ::Corvane::Menu::Se::playDecide();
    } else {
      ::Corvane::Menu::Se::playCancel();
    }
    row->setVisible(TwoTap::IconKeep, on);
    row->updateButtonAndCheckBoxLinked(on, TwoTap::Keep, TwoTap::Cancel02);
    m_main->getCustomImageTop()->setKeepImage(r, on);
    Tovix2dEx::child(Tovix2dEx::child(*this, kWindows[r]), "node_icon_keep").setVisible(on);
  }

  // Kept rows show their release button.
  bool allKept() const {
    for (int r = 0; r < kPositions; ++r) {
      const TwoTap* row = twoTap(r);
      // A missing row counts as not kept, so the redraw goes ahead.
      if (row == nullptr || !row->isBtn(TwoTap::Cancel02)) return false;
    }
    return true;
  }

  // Goes through the list instead of setting m_chosen, so that row, plate and stage cursor change
  // together. A row already selected is left alone.
  void selectRow(int f) {
    if (!m_list) return;
    const std::vector<uint32_t>& selected = m_list->getSelectIndices();
    if (!selected.empty() && selected.front() == static_cast<uint32_t>(f)) return;
    m_list->select(static_cast<uint32_t>(f), true);
  }

  // Null when there is no list, r is outside it or the item is of another type; callers check for
  // it.
  TwoTap* twoTap(int r) const {
    if (!m_list || r < 0 || static_cast<std::size_t>(r) >= m_list->getItems().size()) return nullptr;
    return dynamic_cast<TwoTap*>(m_list->getItems()[static_cast<std::size_t>(r)].get());
  }

  unsigned m_image;
  std::shared_ptr<::Corvane::Menu::Button::Basic> m_decide;
  // Nodes of the scene, not owned; filled by setupCandidate.
  std::array<tovix2d::Node*, kPositions> m_plates{};
  std::array<std::vector<std::unique_ptr<TouchController>>, kPositions> m_touches;
  tovix2d::Node* m_zoomWindow = nullptr;
  tovix2d::RefPtr<tovix2d::Node> m_zoomLayer;
  int m_chosen = -1;
  bool m_introDropped = false;
};

}  // namespace

tovix2d::RefPtr<FromImage> FromImage::create(Main* main, unsigned image) {
  return Tovix2dEx::createNode<FromImageImpl, FromImage>(main, image);
}

}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
