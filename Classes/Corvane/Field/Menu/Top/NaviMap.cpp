/*
 * Shows the navigation task's map scene in a scroll view and turns a touch on that window into the
 * opened map. Opening pauses the field through FieldMain, moves the input to STATE_NAVI and fades
 * the filter in and the location plate out; closing undoes these. There is nothing to scroll until
 * resetMapScene has taken a scene from the task. After that, update decides from the field's state
 * and the current touches whether to open, to follow the task's focus point or to close, while
 * cancelTouch closes from outside and blocks scrolling until endCancelTouch.
 */
#include "Corvane/Field/Menu/Top/NaviMap.h"

#include "App/StaticInstance.h"
#include "Corvane/Field/Menu/Object/MapScene.h"
#include "Corvane/Menu/View/ScrollViewController.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldPlayer.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/ActionInterval.h"
#include "tovix2d/2d/DrawNode.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/ScrollView.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {

namespace {

constexpr float kFadeSeconds = 0.2f;
// Compared with the player's mState in touchPermitted, so it has to stay equal to the number the
// player code stores there.
constexpr int kPlayerStateAreaChange = 5;

class NaviMapImpl final : public NaviMap {
public:
  NaviMapImpl(tovix2d::Node& mapArea, tovix2d::Node& mapLocation) : m_area(mapArea), m_location(mapLocation) {
    m_listener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(Tovix2dEx::EventListenerTouchOneByOne::create(m_area, 0));
    m_listener->setCallbackCheckHit([this](tovix2d::Touch* touch, tovix2d::Node*) {
      return m_touchOn && touch != nullptr && Tovix2dEx::isContains(m_area, *touch);
    });
  }
  ~NaviMapImpl() override {
    // The hit callback captures this, so the listener has to leave the dispatcher before the
    // object is gone.
    if (m_listener) m_listener->removeFromEventDispatcher();
    if (m_filter) m_filter->removeFromParent();
    removeScroll();
  }

  void update() override {
    const bool permitted = touchPermitted();
    FieldMain* f = StaticInstance::mFieldMain.get();
    const bool encounter = f != nullptr && f->IsDuringEncountWait();
    // Recomputed on every update, so a cancel can't be remembered here; m_cancelled keeps the
    // scroll view off across updates.
    m_touchOn = permitted && !encounter;
    setScrollTouch(m_touchOn && !m_cancelled);
    if (m_listener->isTouching() || (m_controller && m_controller->isTouching())) {
      bool priorityHeld = false;
      for (Tovix2dEx::EventListenerTouchOneByOne* l : m_priority) priorityHeld = priorityHeld || (l != nullptr && l->isTouching());
      // A held priority listener wins over the map: the update then goes on as if the window were
      // not touched, so the map does not open under that finger.
      if (!priorityHeld) {
        if (permitted && !encounter) setNaviPause(true);
        return;
      }
    }
    // Lifting the finger does not close the map. Once opened it stays in STATE_NAVI, where
    // recentre leaves the scroll position alone, until touching is no longer permitted, an
    // encounter wait begins or cancelTouch is called.
    recentre();
    if (!permitted || encounter) setNaviPause(false);
  }

  void resetMapScene() override {
    removeScroll();
    FieldMain* f = StaticInstance::mFieldMain.get();
    const auto* task = f != nullptr ? dynamic_cast<const FieldNaviMap*>(f->GetNaviMap()) : nullptr;
    // The reference keeps the scene alive while it is moved from its old parent into the scroll
    // view. Without a task or a scene the window stays empty.
    m_scene = tovix2d::RefPtr<Object::MapScene>(task != nullptr ? task->GetMapScene() : nullptr);
    if (!m_scene) return;
    const tovix2d::Size viewSize = m_area.getContentSize();
    m_scroll = tovix2d::RefPtr<tovix2d::ui::ScrollView>(tovix2d::ui::ScrollView::create());
    m_scroll->setContentSize(viewSize);
    tovix2d::Node& background = Tovix2dEx::child(*m_scene, "navi_BG");
    const tovix2d::Size bg = background.getContentSize();
    // Half a view beyond every edge of the picture, so its corners can reach the middle.
    const tovix2d::Size inner(bg.width + viewSize.width, bg.height + viewSize.height);
    // With a 400x300 picture and a 200x100 view the container is 600x400, which leaves 100 at the
    // left and right and 50 above and below.
    m_scroll->setInnerContainerSize(inner);
    m_scroll->setBounceEnabled(false);
    m_scroll->setDirection(tovix2d::ui::ScrollView::Direction::BOTH);
    m_scroll->setScrollBarEnabled(false);
    m_scene->removeFromParent();
    m_scene->setPosition(tovix2d::Vec2(inner.width / 2.0f, inner.height / 2.0f) - background.getPosition());
    m_scroll->addChild(m_scene.get());
    // The picture is stretched over the added margin, by 1.5 and 1.33 in the example above; the
    // test avoids a division by zero. Scaling leaves the content size as it was, so a later reset
    // of the same scene computes the same values.
    if (bg.width > 0.0f && bg.height > 0.0f) {
      background.setScaleX(inner.width / bg.width);
      background.setScaleY(inner.height / bg.height);
    }
    m_controller = Corvane::Menu::View::ScrollViewController::create();
    m_controller->setTarget(m_scroll.get());
    m_controller->addChild(m_scroll.get());
    m_area.addChild(m_controller.get());
    // The flag still describes the previous controller. If it stayed false, setScrollTouch(false)
    // would see no change and the new controller would never be switched off.
    m_scrollTouchOn = true;
    setScrollTouch(m_touchOn && !m_cancelled);
    setHierarchyText(task->GetAreaName());
    recentre();
  }

  Object::MapScene* getMapScene() const override { return m_scene.get(); }

  void setPlayerArrowPosition(const tovix2d::Vec2& p) override {
    if (m_scene) m_scene->setPlayerArrowPosition(p);
  }
  void setPlayerArrowRotation(float degrees) override {
    if (m_scene) m_scene->setPlayerArrowRotation(degrees);
  }

  tovix2d::Node* getScrollContent() const override { return m_scroll ? m_scroll->getInnerContainer() : nullptr; }

  // A touch inside the window that hits no priority listener belongs to the map and changes
  // nothing. Any other touch closes the map and holds scrolling off until endCancelTouch.
  void cancelTouch(const tovix2d::Touch& touch) override {
    bool onPriority = false;
    for (Tovix2dEx::EventListenerTouchOneByOne* l : m_priority) {
      onPriority = onPriority || (l != nullptr && l->checkHit(const_cast<tovix2d::Touch*>(&touch)));
    }
    if (Tovix2dEx::isContains(m_area, touch) && !onPriority) return;
    setNaviPause(false);
    m_touchOn = false;
    m_cancelled = true;
    setScrollTouch(false);
  }

  void endCancelTouch() override {
    m_touchOn = true;
    m_cancelled = false;
    setScrollTouch(true);
  }

  void resetTouch() override {}

  void setHierarchyText(const std::string& text) override {
    auto* label = Tovix2dEx::findChild<tovix2d::Label>(m_location, "lab_hierarchy");
    if (label == nullptr) return;
    const float before = label->getContentSize().width;
    label->setString(text);
    // The plate grows or shrinks by the change in the label's width, which keeps its margins: a
    // label going from 80 to 110 takes a plate of 120 to 150.
    if (tovix2d::Node* plate = Tovix2dEx::findChild<tovix2d::Node>(m_location, "spr_plt_map_location")) {
      const tovix2d::Size size = plate->getContentSize();
      plate->setContentSize(tovix2d::Size(size.width + label->getContentSize().width - before, size.height));
    }
  }

  void setPriorityListeners(std::vector<Tovix2dEx::EventListenerTouchOneByOne*> listeners) override {
    m_priority = std::move(listeners);
  }

  void createDarkFilter(tovix2d::Node& parent) override {
    m_filter = tovix2d::RefPtr<tovix2d::DrawNode>(tovix2d::DrawNode::create());
    const tovix2d::Size visible = tovix2d::Director::getInstance()->getVisibleSize();
    m_filter->drawSolidRect(tovix2d::Vec2(0.0f, 0.0f), tovix2d::Vec2(visible.width, visible.height),
                            Corvane::Menu::Utils::getDarkFilterColor());
    // Starts fully transparent, and the negative order draws it behind the parent's children of
    // order 0 and above; fade later changes only the opacity.
    m_filter->setOpacity(0);
    m_filter->setLocalZOrder(-1);
    parent.addChild(m_filter.get());
  }

  bool isOpen() const override { return m_open; }

private:
  // Drops all three references together, so getMapScene and getScrollContent return null until
  // resetMapScene finds a scene again. It copes with an empty window, as on the first reset.
  void removeScroll() {
    if (m_scroll) m_scroll->removeFromParent();
    if (m_controller) m_controller->removeFromParent();
    if (m_scene && m_scene->getParent() == m_scroll.get()) m_scene->removeFromParent();
    m_scroll = nullptr;
    m_controller = nullptr;
    m_scene = nullptr;
  }

  // Only on a change: switching a scroll view off also ends the drag it holds.
  void setScrollTouch(bool on) {
    if (!m_controller || on == m_scrollTouchOn) return;
    m_scrollTouchOn = on;
    m_controller->setTouchEnabled(on);
  }

  // While the map is shut the task's focus point stays in the middle of the window.
  void recentre() {
    if (!m_scene || !m_scroll) return;
    FieldMain* f = StaticInstance::mFieldMain.get();
    if (f == nullptr || !f->IsInputTaskActive() || f->GetInput() == nullptr ||
        f->GetInput()->GetInputState() == FieldInput::STATE_NAVI) {
      return;
    }
    // The task is asked each frame, not kept: the field's tasks are made anew after a battle,
    // and until the window is reset it shows the scene of the task that lent it.
    const auto* task = dynamic_cast<const FieldNaviMap*>(f->GetNaviMap());
    if (task == nullptr || task->GetMapScene() != m_scene.get()) return;
    const Vop::Mobile::Vector2& focus = task->GetScrollPos();
    const tovix2d::Size view = m_scroll->getContentSize();
    // Solves container + scene position + focus = middle of the view. For a 200x100 view, a scene
    // at (300, 200) and a focus of (50, -20), the container goes to (-250, -130), and -250 + 300 +
    // 50 gives 100, half the width.
    m_scroll->setInnerContainerPosition(tovix2d::Vec2(view.width / 2.0f, view.height / 2.0f) - m_scene->getPosition() -
                                        tovix2d::Vec2(focus.x, focus.y));
  }

  static bool touchPermitted() {
    FieldMain* f = StaticInstance::mFieldMain.get();
    if (f == nullptr || f->GetPlayer() == nullptr) return false;
    const bool input = f->IsInputTaskActive() && f->GetInput() != nullptr && f->GetInput()->IsMenuReady();
    // An area change permits touching even without a ready input task, but the field's exit state
    // refuses it in both cases.
    return (input || f->GetPlayer()->mState == kPlayerStateAreaChange) && f->mState != FieldMain::kStateExit;
  }

  void setNaviPause(bool open) {
    FieldMain* f = StaticInstance::mFieldMain.get();
    if (f == nullptr) return;
    FieldInput* input = f->IsInputTaskActive() ? f->GetInput() : nullptr;
    if (open) {
      // update asks for the open map again on each frame the finger is held; the pause flag lets
      // the sound, the pause and the fade happen once. Nothing opens while the field is stopped
      // with eSTOP_ALL.
      if (f->GetStopMode() == FieldMain::eSTOP_ALL || f->IsPause_navi()) return;
      Corvane::Menu::Se::playNaviMapStart();
      f->Pause_navi(true);
      if (input != nullptr) input->SetInputState(FieldInput::STATE_NAVI);
      fade(true);
      m_open = true;
      return;
    }
    // The input state is put back before the pause test, so it leaves STATE_NAVI even if the pause
    // has already ended. Other input states are left untouched.
    if (input != nullptr && input->GetInputState() == FieldInput::STATE_NAVI) input->SetInputState(FieldInput::STATE_NORMAL);
    if (!f->IsPause_navi()) return;
    f->Pause_navi(false);
    fade(false);
    m_open = false;
  }

  void fade(bool open) {
    if (m_filter) m_filter->runAction(tovix2d::FadeTo::create(kFadeSeconds, open ? 255 : 0));
    // Without cascading, the fade would change only the location node itself and leave its label
    // and plate visible.
    m_location.setCascadeOpacityEnabled(true);
    m_location.runAction(tovix2d::FadeTo::create(kFadeSeconds, open ? 0 : 255));
  }

  // Both nodes are held by reference and not owned, so they have to outlive this object.
  tovix2d::Node& m_area;
  tovix2d::Node& m_location;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
  // Raw pointers that are not owned; entries may be null. The list has to be replaced through
  // setPriorityListeners before a listener in it is destroyed, because update and cancelTouch call
  // into each one.
  std::vector<Tovix2dEx::EventListenerTouchOneByOne*> m_priority;
  tovix2d::RefPtr<tovix2d::DrawNode> m_filter;
  bool m_touchOn = true;
  bool m_cancelled = false;
  bool m_open = false;
  tovix2d::RefPtr<Object::MapScene> m_scene;
  tovix2d::RefPtr<tovix2d::ui::ScrollView> m_scroll;
  tovix2d::RefPtr<Corvane::Menu::View::ScrollViewController> m_controller;
  bool m_scrollTouchOn = true;
};

}  // namespace

// The new window listens for touches at once but holds no map and no filter; those come with
// resetMapScene and createDarkFilter.
std::unique_ptr<NaviMap> NaviMap::create(tovix2d::Node& mapArea, tovix2d::Node& mapLocation,
                                         creator::AnimationManager* /*animation*/) {
  return std::make_unique<NaviMapImpl>(mapArea, mapLocation);
}

}  // namespace Top
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
