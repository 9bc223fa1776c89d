/*
 * Runs the parts list of the maker and the chain of windows behind its decision. A tap on a row
 * pushes a Customize window, and the reset and decide buttons first ask through a box. After a yes
 * to the decision, m_step carries the chain: returnSetup picks the next window from it, and update
 * pushes the personality window. The records live on the CustomImageTop stage, so the rows have to
 * be refilled after a change. Both boxes share one mask and one m_once flag.
 */
#include "Corvane/Common/Menu/CharacterMake/Create/Parts/SelectDetails.h"

#include <memory>
#include <string>

#include "Corvane/Common/Menu/CharacterMake/Create/Parts/Customize.h"
#include "Corvane/Common/Menu/CharacterMake/Create/Parts/ListTap.h"
#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Common/Menu/CharacterMake/SelectPersonality.h"
#include "Corvane/Coupling/Menu/MixBase.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/Modal/Infomation.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/PlayerRecords.h"
#include "Tovix2dEx/Touch/InvalidateTouchLayer.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/ActionInstant.h"
#include "tovix2d/2d/ActionInterval.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace Create {
namespace Parts {
namespace {

constexpr const char* kSceneFile = "2D/scene/chara_make/kz_win_parts.ccreator";
// Rows 0 to 3 are the part slots and index no_parts directly. Row 4 is the whole body's colour and
// must not be used as a slot index.
constexpr int kWholeRow = 4;
constexpr unsigned kSexRowNum = 3;
constexpr float kMaskHeightDiv = 1.85f;
constexpr uint8_t kMaskOpacity = 150;
constexpr float kMaskInSeconds = 0.2f;
constexpr float kMaskOutSeconds = 0.15f;
constexpr float kBoxLowerDiv = 2.5f;

using Infomation = ::Corvane::Menu::Window::Modal::Infomation;
using ::Corvane::Menu::Base;

// A dark mask over the lower screen under a confirmation box; it removes itself once faded out.
class LowerFade final : public tovix2d::Node {
public:
  static tovix2d::RefPtr<LowerFade> create() {
    tovix2d::RefPtr<LowerFade> node = tovix2d::adoptRef(new LowerFade());
    if (!node->init()) return nullptr;
    node->build();
    return node;
  }

  void fadeOut() {
    // A fade-in may still be under way, so it is stopped first; otherwise two fades would work on
    // the same opacity. m_done merely marks the node, and update takes it off later.
    stopAllActions();
    runAction(tovix2d::FadeTo::create(kMaskOutSeconds, 0));
    m_done = true;
  }

  void update(float /*dt*/) override {
    // The action count alone is not enough: it is also zero once the fade-in has ended, while the
    // box is still open.
    if (m_done && getNumberOfRunningActions() == 0) {
      unscheduleUpdate();
      removeFromParent();
    }
  }

private:
  LowerFade() = default;

  void build() {
    const tovix2d::Size win = tovix2d::Director::getInstance()->getWinSize();
    setCascadeOpacityEnabled(true);
    tovix2d::RefPtr<Tovix2dEx::InvalidateTouchLayer> blocker = Tovix2dEx::InvalidateTouchLayer::create();
    if (blocker) addChild(blocker.get(), 0);
    tovix2d::Sprite& mask = Ui::Utils::addSprite(*this, "win_top_mask.png", false, "spr_mask");
    mask.setAnchorPoint(tovix2d::Vec2(0.0f, 0.0f));
    mask.setPosition(0.0f, 0.0f);
    // The anchor is the lower left corner, so the mask grows up from the bottom edge: a window
    // 1110 high gives a mask 600 high.
    mask.setContentSize(tovix2d::Size(win.width, win.height / kMaskHeightDiv));
    setOpacity(0);
    runAction(tovix2d::FadeTo::create(kMaskInSeconds, kMaskOpacity));
    scheduleUpdate();
  }

  bool m_done = false;
};

// The three-row sex choice: a draw, or one of the two sexes.
class SexSelect final : public ::Corvane::Coupling::Menu::MixBase {
public:
  // result and cancelled refer to members of the window that opens this one, so that window must
  // outlive it. The result starts at -1 again, which wipes the answer of an earlier visit.
  SexSelect(Main* main, int32_t& result, bool& cancelled) : m_main(main), m_result(result), m_cancelled(cancelled) {
    m_menuId = 0;
    m_closeTargetId = 0;
    m_backTargetId = 2;
    // The breeding scene's root fills the screen from its corner: it neither moves nor slides.
    m_openEffect = 0;
    m_closeEffect = 0;
    m_result = -1;
  }

  bool isCalcRootPosition() const override { return false; }

  std::string titleName() const override { return Ui::Utils::message(4, 13, 1); }
  unsigned int itemNum() const override { return kSexRowNum; }
  bool hasCloseButton() const override { return m_main->getCreateType() != Main::eCreateType_First; }

  void makeConfig(::Corvane::Menu::List::Basic::Config& config) const override {
    config.itemNum = kSexRowNum;
    config.columnNum = 1;
    config.rowNum = kSexRowNum;
    config.createItem = [] {
      return std::shared_ptr<::Corvane::Menu::List::Item::Basic>(::Corvane::Menu::Choice::Item::Basic::create());
    };
  }

  void setupCallback() override {
    ::Corvane::Menu::List::RadioButton* list = getChoice();
    if (list == nullptr) list = getRefChoice();
    if (list == nullptr) return;
    list->setup(
        [](const ::Corvane::Menu::List::ItemCallbackInfo& info) {
          if (auto* row = dynamic_cast<::Corvane::Menu::Choice::Item::Basic*>(info.item.get())) {
            row->setTitle(makerMessage(226 + static_cast<int>(info.index)));
          }
        },
        nullptr);
    list->setCallbackOnSelect([](const ::Corvane::Menu::List::SelectCallbackInfo&) {});
    list->setCallbackOnDecideSingle([this](const ::Corvane::Menu::List::DecideSingleCallbackInfo& info) { decide(info.index); });
    // The list's frame in the middle of its slot.
    if (getChoice() != nullptr) {
      tovix2d::Node* rows = getChoice()->getRootNode();
      tovix2d::Node* slot = rows != nullptr ? rows->getParent() : nullptr;
      tovix2d::Node* frame = rows != nullptr ? Tovix2dEx::findChild(*rows, "win_list_1line") : nullptr;
      if (slot != nullptr && frame != nullptr) {
        const tovix2d::Size in = slot->getContentSize();
        // Brings the frame, not the rows' root, to the slot's centre: with a slot 600 wide and the
        // frame at x 40 inside the rows, the rows go to x 260, and 260 + 40 is the centre at 300.
        rows->setPosition(in.width / 2.0f - frame->getPositionX(), in.height / 2.0f - frame->getPositionY());
      }
    }
  }

  int32_t update() override {
    const int32_t result = MixBase::update();
    // Close arrives in two ways. From the close button it must not end the window yet, so the
    // cancel modal is set up, the button is made ready for another press and 0 is returned in
    // place of Close. After decide the button's own proc is not Close, and the code goes on below.
    if (result == Close && getCloseButton() != nullptr && getCloseButton()->getProc() == Close) {
      m_main->setupCancelModal();
      getCloseButton()->setProc(0);
      getCloseButton()->enable(true);
      return 0;
    }
    // returnSetup of the parts list reads m_cancelled to tell a chosen row from a step back.
    // openSexSelect switched the stage's input off, so both ways out switch it on again.
    if (result == Close) {
      m_cancelled = false;
      m_main->getCustomImageTop()->setEnableInputNode(true);
    } else if (result == Back) {
      m_cancelled = true;
      m_main->getCustomImageTop()->setEnableInputNode(true);
    }
    return result;
  }

  // Row 0 gives -1, row 1 gives 0 and row 2 gives 1. The window is disabled after an accepted row,
  // so a second tap cannot overwrite the result while it closes.
  void decide(uint32_t row) {
    if (!isEnable() || row >= kSexRowNum) return;
    // -1 leaves the sex to the kind's own rule.
    m_result = static_cast<int32_t>(row) - 1;
    enable(false);
    setCloseProc();
  }

private:
  Main* m_main;
  int32_t& m_result;
  bool& m_cancelled;
};

// The held pointers are part of the state: returnSetup enables the window again only when
// m_decideBox, m_sexSelect and m_personality are all empty. Dropping one too early would make the
// list live underneath a later window.
class SelectDetailsImpl final : public SelectDetails {
public:
  explicit SelectDetailsImpl(Main* main) : SelectDetails(main) {
    m_menuId = 2;
    m_closeTargetId = 1;
  }
  ~SelectDetailsImpl() override {
    // The decide box's back key callback captures this window, and the manager was handed the box
    // as well, so the callback is taken off before the window goes.
    for (Infomation* box : {m_decideBox.get(), m_resetBox.get()}) {
      if (box != nullptr) box->removeBackKeyCallback();
    }
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    Tovix2dEx::child<tovix2d::Label>(*this, s_medium_name).setString(makerMessage(281));
    setupWinButton();
    setupList();
  }

  void setup() override {
    SelectDetails::setup();
    // Entering the single view saves the images' records. That save is what reset returns to and
    // what the changed test compares with, so the reset button is refreshed after it.
    stage().setChangeMode(CustomImageTop::eMode_Single, true);
    refreshResetButton();
  }

  int itemCount() override { return kRowNum; }
  ::Corvane::Menu::List::Basic::Config listConfig() override {
    ::Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(*this, "node_list_view");
    config.itemNum = kRowNum;
    config.columnNum = 1;
    config.rowNum = kRowNum;
    config.createItem = [] { return std::shared_ptr<::Corvane::Menu::List::Item::Basic>(ListTap::create()); };
    config.isScroll = false;
    return config;
  }

  void onChangeCallback(const ::Corvane::Menu::List::ItemCallbackInfo& info) override {
    auto* row = dynamic_cast<ListTap*>(info.item.get());
    if (row == nullptr) return;
    const int i = static_cast<int>(info.index);
    row->setType(i == kWholeRow ? ListTap::eType_Text : ListTap::eType_Parts);
    // The whole-colour row returns early because index 4 has no slot in the record. For a slot,
    // no_parts 1 shows the none icon in place of a colour, while name and number are set either
    // way.
    if (i == kWholeRow) {
      row->setText(makerMessage(282));
      return;
    }
    const CUSTOMMONSTER_PARAM* r = stage().getCustomData();
    if (r->no_parts[i] == 1) {
      row->setNoneIcon(true);
    } else {
      row->setNoneIcon(false);
      const tovix2d::Color4F c = CustomMonsterData::GetColor(r, i);
      row->setPartsColor(Vop::Mobile::FloatColor(c.r, c.g, c.b, c.a));
    }
    row->setPartsName(r->kind, static_cast<unsigned>(i));
    row->setPartsNumber(r, static_cast<unsigned>(i));
  }

  void onDecideCallback(const ::Corvane::Menu::List::DecideSingleCallbackInfo& info) override {
    if (!isEnable() || m_personality || m_sexSelect || info.index >= kRowNum) return;
    const int i = static_cast<int>(info.index);
    if (::Corvane::Menu::Manager* manager = m_main->getManager()) {
      manager->push(Customize::create(m_main, i, i == kWholeRow ? Customize::eMode_WholeColor : Customize::eMode_Parts));
    }
    enableAll(false);
    refillRows();
  }

  // Goes on from the step the last window left. In a full pass confirmDecide sets eStep_Decided,
  // this method opens the sex choice under eStep_Sex, and the next return creates the personality
  // window and sets eStep_Personality. Stage input goes on first, because openSexSelect has to
  // have the last word and switch it off.
  void returnSetup() override {
    stage().setEnableInputNode(true);
    switch (m_step) {
      case eStep_Idle:
        enableAll(true);
        dropDecision();
        break;
      case eStep_Decided:
        openSexSelect();
        enableButtons(false);
        break;
      case eStep_Sex:
        // A cancelled sex choice undoes confirmDecide: the rows and the idle step come back, and
        // dropDecision lets go of the box, so that the enable at the end takes effect.
        if (m_sexCancelled) {
          if (m_list) m_list->setEnableItemAll(true, true);
          m_step = eStep_Idle;
          dropDecision();
        } else {
          m_personality = SelectPersonality::create(m_main, static_cast<SelectPersonalityResult::eSex>(m_sex));
          m_step = eStep_Personality;
        }
        break;
      case eStep_Personality:
        // The personality window backed out: the sex is asked again.
        m_step = eStep_Sex;
        m_sexSelect = nullptr;
        openSexSelect();
        break;
      default:
        break;
    }
    // After confirmDecide the decide box is closed but still held. That keeps this test false
    // through the sex and personality steps, so the list stays disabled.
    if (!m_personality && !m_decideBox && !m_sexSelect) enable(true);
    refillRows();
  }

  int32_t update() override {
    // returnSetup only creates the personality window; the push happens here. The pointer is
    // cleared straight after it, so the next update does not push the window again.
    if (m_personality && m_step == eStep_Personality) {
      if (::Corvane::Menu::Manager* manager = m_main->getManager()) manager->push(tovix2d::RefPtr<Base>(m_personality.get()));
      m_personality = nullptr;
      enable(false);
    }
    return SelectDetails::update();
  }

  void tapReset() override {
    if (!isEnable()) return;
    if (m_resetButton && !m_resetButton->isBehaviorExecute()) {
      ::Corvane::Menu::Se::playNG();
      return;
    }
    ::Corvane::Menu::Se::playOpenWindow();
    // Rearms actOnce for the new box. Without this, the answer to an earlier box would block every
    // answer to this one.
    m_once = false;
    m_resetBox = openBox(292, 321);
    m_resetBox->setCallbackTap(Infomation::Yes, [this](const ::Corvane::Menu::Button::CallbackInfo&) { confirmReset(); });
    m_resetBox->setCallbackTap(Infomation::No, [this](const ::Corvane::Menu::Button::CallbackInfo&) { refuseReset(); });
    enable(false);
  }

  void tapDecide() override {
    if (!isEnable()) return;
    ::Corvane::Menu::Se::playOpenWindow();
    m_once = false;
    m_decideBox = openBox(280, 320);
    m_decideBox->setCallbackTap(Infomation::Yes, [this](const ::Corvane::Menu::Button::CallbackInfo&) { confirmDecide(); });
    m_decideBox->setCallbackTap(Infomation::No, [this](const ::Corvane::Menu::Button::CallbackInfo&) { refuseDecide(); });
    // The back key counts as a no. It runs through refuseDecide, so actOnce also covers a key
    // press that comes together with a tap.
    m_decideBox->setBackKeyCallback([this] { refuseDecide(); });
    enable(false);
  }

  int32_t getStep() const override { return m_step; }
  int32_t getSexResult() const override { return m_sex; }
  ::Corvane::Menu::Button::Basic* getResetButton() const override { return m_resetButton.get(); }
  Infomation* getDecideBox() const override { return m_decideBox.get(); }
  Infomation* getResetBox() const override { return m_resetBox.get(); }
  Base* getSexSelect() const override { return m_sexSelect.get(); }

private:
  CustomImageTop& stage() const { return *m_main->getCustomImageTop(); }

  void setupWinButton() {
    m_resetButton = ::Corvane::Menu::Button::Basic::create();
    m_resetButton->setup(&Tovix2dEx::child(*this, "node_btn_reset"), 0, [this](const ::Corvane::Menu::Button::CallbackInfo&) { tapReset(); });
    m_resetButton->setCallbackReject([](const ::Corvane::Menu::Button::CallbackInfo&) { ::Corvane::Menu::Se::playNG(); });
    m_decideButton = ::Corvane::Menu::Button::Basic::create();
    m_decideButton->setup(&Tovix2dEx::child(*this, "node_btn_decision"), 1,
                          [this](const ::Corvane::Menu::Button::CallbackInfo&) { tapDecide(); });
    m_decideButton->setCallbackReject([](const ::Corvane::Menu::Button::CallbackInfo&) { ::Corvane::Menu::Se::playNG(); });
    m_decideButton->setEnable(true);
    refreshResetButton();
  }

  // Reads the stage at the moment of the call, so it has to run again once the record may have
  // changed, as setup and dropDecision do.
  void refreshResetButton() {
    if (m_resetButton) m_resetButton->setEnableReject(!stage().isChangedFromOriginalData());
  }

  void enableButtons(bool on) {
    if (m_decideButton) m_decideButton->setEnable(on);
    if (m_resetButton) {
      if (on) {
        refreshResetButton();
      } else {
        m_resetButton->setEnable(false);
      }
    }
  }

  void refillRows() {
    if (!m_list) return;
    for (uint32_t i = 0; i < kRowNum; ++i) m_list->setItemParam(i);
  }

  // Back to choosing: no box, no sex choice, both buttons live.
  void dropDecision() {
    m_decideBox = nullptr;
    m_sexSelect = nullptr;
    enableButtons(true);
  }

  // Opens a yes/no box over a fresh mask. The caller keeps the returned box, sets its callbacks
  // after the push and disables this window itself.
  tovix2d::RefPtr<Infomation> openBox(int text, int title) {
    ::Corvane::Menu::Manager* manager = m_main->getManager();
    m_mask = LowerFade::create();
    if (manager != nullptr && m_mask) manager->addChild(m_mask.get(), 0);
    tovix2d::RefPtr<Infomation> box = Infomation::create(Infomation::YesNo);
    box->m_menuId = 0;
    box->m_closeTargetId = 0;
    if (tovix2d::Node* root = box->getRootNode()) {
      // Moves the box down by its height over 2.5: a root 500 high goes 200 lower. The box gets
      // the same shift as its offset, so the two belong together.
      const tovix2d::Vec2 lower(0.0f, -root->getContentSize().height / kBoxLowerDiv);
      root->setPosition(root->getPosition() + lower);
      box->setOffset(lower);
    }
    box->setText(makerMessage(text));
    box->setIndex(makerMessage(title));
    if (manager != nullptr) manager->push(tovix2d::RefPtr<Base>(box.get()));
    return box;
  }

  // The pointer can be dropped at once, because the node the mask was added to holds it until its
  // fade has ended.
  void fadeMaskOut() {
    if (m_mask) m_mask->fadeOut();
    m_mask = nullptr;
  }

  // Yes, no and the back key may all fire for one box. The first one through wins, and the rest do
  // nothing.
  bool actOnce() {
    if (m_once) return false;
    m_once = true;
    return true;
  }

  void confirmReset() {
    if (!m_resetBox || !actOnce()) return;
    ::Corvane::Menu::Se::playDecide();
    // The rows would go on showing the discarded parts if they were not refilled after this.
    stage().setCustomData(stage().getSaveCustomData());
    refillRows();
    closeBox(m_resetBox, false);
  }

  void refuseReset() {
    if (!m_resetBox || !actOnce()) return;
    ::Corvane::Menu::Se::playCancel();
    closeBox(m_resetBox, false);
  }

  // m_decideBox stays held after closing, and the new step makes the next returnSetup open the sex
  // choice. The rows are disabled here and come back if that choice is cancelled.
  void confirmDecide() {
    if (!m_decideBox || !actOnce()) return;
    ::Corvane::Menu::Se::playDecide();
    closeBox(m_decideBox, false);
    m_step = eStep_Decided;
    if (m_list) m_list->setEnableItemAll(false, true);
    refillRows();
  }

  void refuseDecide() {
    if (!m_decideBox || !actOnce()) return;
    ::Corvane::Menu::Se::playCancel();
    closeBox(m_decideBox, true);
    m_step = eStep_Idle;
  }

  // box is a reference to one of the two member pointers, so clearing m_resetBox empties box as
  // well. That is why it comes last, after the proc, the callback and the mask.
  void closeBox(tovix2d::RefPtr<Infomation>& box, bool back) {
    if (back) {
      box->setBackProc();
    } else {
      box->setCloseProc();
    }
    box->removeBackKeyCallback();
    fadeMaskOut();
    // The reset box has done its work; the decide box is dropped when the list is idle again.
    if (box == m_resetBox) m_resetBox = nullptr;
  }

  // The new window writes straight into m_sex and m_sexCancelled, which returnSetup reads in
  // eStep_Sex.
  void openSexSelect() {
    tovix2d::RefPtr<SexSelect> sex = Tovix2dEx::createNode<SexSelect, SexSelect>(m_main, m_sex, m_sexCancelled);
    m_sexSelect = sex.get();
    if (::Corvane::Menu::Manager* manager = getMenuManager()) manager->push(tovix2d::RefPtr<Base>(sex.get()));
    stage().setEnableInputNode(false);
    m_step = eStep_Sex;
  }

  tovix2d::RefPtr<Infomation> m_decideBox;
  tovix2d::RefPtr<Infomation> m_resetBox;
  tovix2d::RefPtr<LowerFade> m_mask;
  tovix2d::RefPtr<Base> m_sexSelect;
  tovix2d::RefPtr<SelectPersonality> m_personality;
  std::shared_ptr<::Corvane::Menu::Button::Basic> m_resetButton;
  std::shared_ptr<::Corvane::Menu::Button::Basic> m_decideButton;
  int32_t m_sex = -1;
  bool m_sexCancelled = false;
  int32_t m_step = eStep_Idle;
  bool m_once = false;
};

}  // namespace

tovix2d::RefPtr<SelectDetails> SelectDetails::create(Main* main) {
  return Tovix2dEx::createNode<SelectDetailsImpl, SelectDetails>(main);
}

}  // namespace Parts
}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
