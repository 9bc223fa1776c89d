/*
 * Runs the window in which a player builds a filter from two conditions. Three pages, one visible
 * at a time, report picks and releases through callbacks; pick puts a result into the first empty
 * plate, and release empties the plate that holds the page's kind. The two plates are the shared
 * state: from them updateListEnable works out which pages to lock or unlock, and onDecide builds
 * the pair for the caller. Arrow buttons and sideways swipes both go through turn, which changes
 * the page without touching the plates.
 */
#include "Corvane/Menu/MonsterSearchCondition/CustomChoice.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/MonsterSearchCondition/CustomChoiceList.h"
#include "Corvane/Menu/MonsterSearchCondition/CustomChoiceType.h"
#include "Corvane/Menu/MonsterSearchCondition/Presentation.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {
namespace {

constexpr int kPageNum = 3;
constexpr float kSwipeMinX = 100.0f;
constexpr float kSwipeMaxY = 50.0f;

// One condition slot: the stored result together with the two labels that show it. A kind of None
// means the slot is free, and pick and release rely on that.
class Plate {
public:
  // Must run before setResult, which uses both label pointers unchecked. The labels start hidden
  // to match the empty result.
  void initialize(tovix2d::Node& node, eResult r) {
    const bool first = r == First;
    tovix2d::Node& plate = Tovix2dEx::child(node, first ? "node_win_plate_01" : "node_win_plate_02");
    m_category = &Tovix2dEx::child<tovix2d::Label>(plate, "lab_category");
    tovix2d::Node& choice = Tovix2dEx::child(node, first ? "node_plate_choice_01" : "node_plate_choice_02");
    m_name = &Tovix2dEx::child<tovix2d::Label>(choice, "lab_name_coice");
    m_name->setVisible(false);
    Tovix2dEx::child(choice, "spr_icon_tribe").setVisible(false);
    m_category->setVisible(false);
  }

  void setResult(const Result& r) {
    // Stored before the display is updated, so an unknown kind is kept as the result while the
    // labels stay as they were.
    m_result = r;
    switch (r.kind) {
      case Result::None:
        m_category->setVisible(false);
        m_name->setVisible(false);
        break;
      case Result::Family:
        show(12);
        m_name->setString("");
        // Family ids start at 1, so the first family reads message 31 and the eighth message 38.
        Utils::addGameMessage(m_name.get(), 18, 0, static_cast<unsigned short>(30 + r.id));
        break;
      case Result::Skill:
      case Result::Trait:
        show(r.kind == Result::Skill ? 13 : 14);
        // The plate may have shown a family before, whose name was attached as a game message;
        // that is taken off before plain text is set.
        Utils::removeGameMessage(m_name.get());
        m_name->setString(Ui::Utils::message(r.kind == Result::Skill ? 6 : 8, 0, static_cast<unsigned short>(r.id)));
        break;
      default: break;
    }
  }
  const Result& result() const { return m_result; }

private:
  void show(unsigned short category) {
    m_category->setVisible(true);
    m_category->setString(Ui::Utils::message(4, 18, category));
    m_name->setVisible(true);
  }

  tovix2d::RefPtr<tovix2d::Label> m_category;
  tovix2d::RefPtr<tovix2d::Label> m_name;
  Result m_result;
};

class CustomChoiceImpl final : public CustomChoice {
public:
  explicit CustomChoiceImpl(bool library) : m_library(library) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/search_condition/kz_filter_custom_choice.ccreator";
  }

  void initializeCallback() override {
    m_header = makeHeader(*this, Ui::Utils::message(4, 18, 6));
    tovix2d::Node& plates = Tovix2dEx::child(*this, "node_plt_custom");
    m_plates[First].initialize(plates, First);
    m_plates[Second].initialize(plates, Second);

    m_buttonSet = &Tovix2dEx::child(*this, "node_button_set");
    // Stays hidden until both plates are filled, so the player can't decide with half a pair.
    m_buttonSet->setVisible(false);
    m_decide = Button::Basic::create();
    m_decide->setup(&Tovix2dEx::child(*m_buttonSet, "node_btn_decision"), 0,
                    [this](const Button::CallbackInfo&) { onDecide(); });
    m_clear = Button::Basic::create();
    m_clear->setup(&Tovix2dEx::child(*m_buttonSet, "node_btn_close"), 0,
                   [this](const Button::CallbackInfo&) { onClear(); });

    m_pageView = &Tovix2dEx::child(*this, "node_page_view");
    const tovix2d::Size size = m_pageView->getContentSize();
    m_typePage = CustomChoiceType::create();
    // The type page reports a finished Result, whereas the two list pages report a bare id that is
    // paired with its kind below. Each cancel callback names its own kind, because release finds
    // the plate by kind.
    m_typePage->setDecidedCallback([this](const Result& r) { pick(r); });
    m_typePage->setCanceledCallback([this] { release(Result::Family); });
    m_typePage->setContentSize(size);
    m_pageView->addChild(m_typePage.get());

    m_skillPage = CustomChoiceSkillList::create(CustomChoiceSkillList::makeFoundSkillsBySaveData());
    m_skillPage->enableFoundOrder(false);
    m_skillPage->setContentSize(size);
    m_skillPage->setDecidedCallback([this](int id, const std::vector<int>&) { pick({Result::Skill, id}); });
    m_skillPage->setCanceledCallback([this] { release(Result::Skill); });
    m_pageView->addChild(m_skillPage.get());

    m_featPage = CustomChoiceFeatList::create(m_library ? CustomChoiceFeatList::makeFoundFeatsByMonsterSaveData()
                                                        : CustomChoiceFeatList::makeFoundFeatsBySaveData());
    m_featPage->enableFoundOrder(false);
    m_featPage->setContentSize(size);
    m_featPage->setDecidedCallback([this](int id, const std::vector<int>&) { pick({Result::Trait, id}); });
    m_featPage->setCanceledCallback([this] { release(Result::Trait); });
    m_pageView->addChild(m_featPage.get());

    tovix2d::Node& left = Tovix2dEx::child(*this, "node_btn_pager_l");
    tovix2d::Node& right = Tovix2dEx::child(*this, "node_btn_pager_r");
    left.setGlobalZOrder(10);
    right.setGlobalZOrder(10);
    m_listeners.emplace_back(Button::Utility::createAndAddEventListener(left, [this](tovix2d::Node&) { turn(-1, false); }));
    m_listeners.emplace_back(
        Button::Utility::createAndAddEventListener(right, [this](tovix2d::Node&) { turn(1, false); }));

    const tovix2d::Node& pager = Tovix2dEx::child(*this, "node_pager");
    // A separate node takes the swipes. It copies the pager's position, scale and anchor but has
    // its own content size of 724 by 1024, which sets the area before scaling.
    tovix2d::Node* swipe = tovix2d::Node::create();
    swipe->setPosition(pager.getPosition());
    swipe->setScaleX(pager.getScaleX());
    swipe->setScaleY(pager.getScaleY());
    swipe->setAnchorPoint(pager.getAnchorPoint());
    swipe->setContentSize(tovix2d::Size(724, 1024));
    Tovix2dEx::child(*this, "node_root").addChild(swipe);
    Tovix2dEx::EventListenerTouchOneByOne* listener = Tovix2dEx::EventListenerTouchOneByOne::create(*swipe, 0);
    listener->setUnique(false);
    listener->setCallbackEnded([this](tovix2d::Touch* touch, tovix2d::Node*) {
      // The distance is measured from where the touch began to where it ended, so the path between
      // does not count.
      if (touch != nullptr) swiped(touch->getLocation() - touch->getStartLocation());
    });
    m_listeners.emplace_back(listener);

    showPage();
    m_notice = Window::NoticeWindow::createAndAddToFront2DLayer(Window::NoticeWindow::WithIndex,
                                                                {Window::NoticeWindow::Decision}, false, true);
    if (m_notice != nullptr) {
      m_notice->setIndexText(Ui::Utils::message(4, 18, 19));
      m_notice->setText(Ui::Utils::message(4, 18, 18));
    }
  }

  ~CustomChoiceImpl() override {
    // The callbacks capture this, so the listeners must leave the dispatcher before the window is
    // gone; otherwise a later touch would call into a destroyed object.
    for (auto& l : m_listeners) {
      if (l != nullptr) l->removeFromEventDispatcher();
    }
  }

  void setCallback(Callback f) override { m_callback = std::move(f); }

private:
  // Fills First before Second and drops a result when both are taken. After a release of First,
  // Second keeps its place and the next pick goes into First, so slot order is not always the
  // order of picking.
  void pick(const Result& r) {
    Se::playDecide();
    if (m_plates[First].result().kind == Result::None) {
      m_plates[First].setResult(r);
    } else if (m_plates[Second].result().kind == Result::None) {
      m_plates[Second].setResult(r);
    }
    if (m_plates[First].result().kind != Result::None && m_plates[Second].result().kind != Result::None) {
      m_buttonSet->setVisible(true);
      // Locks just the pages whose kind is in neither plate. With a family and a skill picked, the
      // trait page is locked, while the other two stay usable so that their pick can be released.
      updateListEnable(false);
    }
  }

  // Hides the buttons even if no plate holds the kind, and frees at most one plate, the first that
  // matches.
  void release(int kind) {
    Se::playCancel();
    m_buttonSet->setVisible(false);
    Plate* held = nullptr;
    for (Plate& p : m_plates) {
      if (held == nullptr && p.result().kind == kind) held = &p;
    }
    if (held == nullptr) return;
    // The plate has to be emptied before updateListEnable runs, because that skips pages whose
    // kind is still held; in the other order the released page would be passed over.
    held->setResult(Result{});
    updateListEnable(true);
  }

  bool holds(int kind) const {
    return m_plates[First].result().kind == kind || m_plates[Second].result().kind == kind;
  }

  // Pages whose kind is held are left alone, so their selection survives. The others lose their
  // selection whether they are being locked or unlocked.
  void updateListEnable(bool enable) {
    if (!holds(Result::Family)) {
      m_typePage->selectAll(false);
      m_typePage->setEnable(enable);
    }
    if (!holds(Result::Skill)) {
      m_skillPage->selectAll(false);
      m_skillPage->setEnable(enable);
    }
    if (!holds(Result::Trait)) {
      m_featPage->selectAll(false);
      m_featPage->setEnable(enable);
    }
  }

  void onDecide() {
    if (m_callback) {
      // A local array passed by reference: the callback must copy what it wants to keep. It runs
      // before the window starts to go back.
      const Result pair[2] = {m_plates[First].result(), m_plates[Second].result()};
      m_callback(pair);
    }
    setBackProc();
  }

  void onClear() {
    m_typePage->decide();
    m_skillPage->decide();
    m_featPage->decide();
    m_typePage->resetItems(false);
    m_skillPage->resetItems(false);
    m_featPage->resetItems(false);
    m_typePage->selectAll(false);
    m_skillPage->selectAll(false);
    m_featPage->selectAll(false);
    m_typePage->setEnable(true);
    m_skillPage->setEnable(true);
    m_featPage->setEnable(true);
    // The plates are emptied last, so both end as None whatever the list calls above report
    // through the page callbacks.
    m_plates[First].setResult(Result{});
    m_plates[Second].setResult(Result{});
  }

  void turn(int step, bool swipe) {
    // Wraps at both ends: from page 0 a step of -1 leads to page 2, and from page 2 a step of 1
    // leads to page 0.
    if (step < 0) {
      m_page = m_page < 1 ? kPageNum - 1 : m_page - 1;
    } else {
      m_page = m_page < kPageNum - 1 ? m_page + 1 : 0;
    }
    showPage();
    // A swipe can begin on a list row, so the selection is dropped on all pages; the arrow buttons
    // leave it as it is.
    if (swipe) {
      m_typePage->selectAll(false);
      m_skillPage->selectAll(false);
      m_featPage->selectAll(false);
    }
  }

  void swiped(const tovix2d::Vec2& d) {
    // Needs more than 100 across and at most 50 up or down. A move of (120, 30) turns to the
    // previous page, (-120, 30) to the next, and (100, 0) or (120, 60) does nothing.
    if (std::fabs(d.y) > kSwipeMaxY || std::fabs(d.x) <= kSwipeMinX) return;
    turn(d.x > 0 ? -1 : 1, true);
  }

  void showPage() {
    // Also heard once when the window opens, since initializeCallback shows the first page through
    // here.
    Se::playPageSwitching();
    m_typePage->setVisible(m_page == 0);
    m_skillPage->setVisible(m_page == 1);
    m_featPage->setVisible(m_page == 2);
  }

  bool m_library;
  int m_page = 0;
  tovix2d::RefPtr<tovix2d::Node> m_buttonSet;
  tovix2d::RefPtr<tovix2d::Node> m_pageView;
  tovix2d::RefPtr<CustomChoiceType> m_typePage;
  tovix2d::RefPtr<CustomChoiceSkillList> m_skillPage;
  tovix2d::RefPtr<CustomChoiceFeatList> m_featPage;
  std::shared_ptr<Button::Basic> m_decide;
  std::shared_ptr<Button::Basic> m_clear;
  Callback m_callback;
  std::array<Plate, 2> m_plates;
  tovix2d::RefPtr<Header> m_header;
  tovix2d::RefPtr<Window::NoticeWindow> m_notice;
  std::vector<tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>> m_listeners;
};

}  // namespace

tovix2d::RefPtr<CustomChoice> CustomChoice::create(bool library) {
  return Tovix2dEx::createNode<CustomChoiceImpl, CustomChoice>(library);
}

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
