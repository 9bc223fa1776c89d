#include "Corvane/Field/Menu/Top/NaviMap.h"

#include "App/StaticInstance.h"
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

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {

namespace {

constexpr float kFadeSeconds = 0.2f;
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
    if (m_listener) m_listener->removeFromEventDispatcher();
    if (m_filter) m_filter->removeFromParent();
  }

  void update() override {
    const bool permitted = touchPermitted();
    FieldMain* f = StaticInstance::mFieldMain.get();
    const bool encounter = f != nullptr && f->IsDuringEncountWait();
    m_touchOn = permitted && !encounter;
    if (m_listener->isTouching()) {
      bool priorityHeld = false;
      for (Tovix2dEx::EventListenerTouchOneByOne* l : m_priority) priorityHeld = priorityHeld || (l != nullptr && l->isTouching());
      if (!priorityHeld) {
        if (permitted && !encounter) setNaviPause(true);
        return;
      }
    }
    if (!permitted || encounter) setNaviPause(false);
  }

  void cancelTouch(const tovix2d::Touch& touch) override {
    bool onPriority = false;
    for (Tovix2dEx::EventListenerTouchOneByOne* l : m_priority) {
      onPriority = onPriority || (l != nullptr && l->checkHit(const_cast<tovix2d::Touch*>(&touch)));
    }
    if (Tovix2dEx::isContains(m_area, touch) && !onPriority) return;
    setNaviPause(false);
    m_touchOn = false;
  }

  void endCancelTouch() override { m_touchOn = true; }

  void resetTouch() override {}

  void setHierarchyText(const std::string& text) override {
    auto* label = Tovix2dEx::findChild<tovix2d::Label>(m_location, "lab_hierarchy");
    if (label == nullptr) return;
    const float before = label->getContentSize().width;
    label->setString(text);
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
    m_filter->setOpacity(0);
    m_filter->setLocalZOrder(-1);
    parent.addChild(m_filter.get());
  }

  bool isOpen() const override { return m_open; }

private:
  static bool touchPermitted() {
    FieldMain* f = StaticInstance::mFieldMain.get();
    if (f == nullptr || f->GetPlayer() == nullptr) return false;
    const bool input = f->IsInputTaskActive() && f->GetInput() != nullptr && f->GetInput()->IsActive();
    return input || f->GetPlayer()->mState == kPlayerStateAreaChange;
  }

  void setNaviPause(bool open) {
    FieldMain* f = StaticInstance::mFieldMain.get();
    if (f == nullptr) return;
    FieldInput* input = f->IsInputTaskActive() ? f->GetInput() : nullptr;
    if (open) {
      if (f->GetStopMode() == FieldMain::eSTOP_ALL || f->IsPause_navi()) return;
      Corvane::Menu::Se::playNaviMapStart();
      f->Pause_navi(true);
      if (input != nullptr) input->SetInputState(FieldInput::STATE_NAVI);
      fade(true);
      m_open = true;
      return;
    }
    if (input != nullptr && input->GetInputState() == FieldInput::STATE_NAVI) input->SetInputState(FieldInput::STATE_NORMAL);
    if (!f->IsPause_navi()) return;
    f->Pause_navi(false);
    fade(false);
    m_open = false;
  }

  void fade(bool open) {
    if (m_filter) m_filter->runAction(tovix2d::FadeTo::create(kFadeSeconds, open ? 255 : 0));
    m_location.setCascadeOpacityEnabled(true);
    m_location.runAction(tovix2d::FadeTo::create(kFadeSeconds, open ? 0 : 255));
  }

  tovix2d::Node& m_area;
  tovix2d::Node& m_location;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
  std::vector<Tovix2dEx::EventListenerTouchOneByOne*> m_priority;
  tovix2d::RefPtr<tovix2d::DrawNode> m_filter;
  bool m_touchOn = true;
  bool m_open = false;
};

}  // namespace

std::unique_ptr<NaviMap> NaviMap::create(tovix2d::Node& mapArea, tovix2d::Node& mapLocation,
                                         creator::AnimationManager* /*animation*/) {
  return std::make_unique<NaviMapImpl>(mapArea, mapLocation);
}

}  // namespace Top
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
