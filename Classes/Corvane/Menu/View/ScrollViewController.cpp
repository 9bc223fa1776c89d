/*
 * Replaces a scroll view's built-in inertia with its own glide, computed in update(). While a
 * finger is down, each update records how far the content moved; on release, onTouch() averages
 * those movements into a velocity, which later updates apply and shrink until it stops. Optional
 * limits narrow the range in both phases.
 */
#include "Corvane/Menu/View/ScrollViewController.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace View {
namespace {

constexpr std::size_t kMovements = 10;
// Applied per update, not per second: a velocity of 10 goes 10, 8, 6.4 and falls below kStop after
// 21 updates.
constexpr float kDecay = 0.8f;
constexpr float kStop = 0.1f;

class ScrollViewControllerImple final : public ScrollViewController {
public:
  ~ScrollViewControllerImple() override {
    if (m_target != nullptr) m_target->addTouchEventListener(nullptr);
  }

  void setTarget(tovix2d::ui::ScrollView* view) override {
    if (m_target != nullptr) m_target->addTouchEventListener(nullptr);
    m_target = tovix2d::RefPtr<tovix2d::ui::ScrollView>(view);
    if (view == nullptr) return;
    // The engine's own inertia would move the content on top of the glide computed here.
    view->setInertiaScrollEnabled(false);
    view->addTouchEventListener([this](tovix2d::Ref*, tovix2d::ui::Widget::TouchEventType type) { onTouch(type); });
    scheduleUpdate();
  }

  bool isTouching() const override { return m_touchState == 0 || m_touchState == 1; }

  void setEnabled(bool on) override {
    if (m_target != nullptr) m_target->setEnabled(on);
  }

  // Each min must not exceed its max, as std::clamp requires. Both axes are limited together, and
  // all zeros means no limit.
  void setLimit(const tovix2d::Vec2& min, const tovix2d::Vec2& max) override {
    m_limitMin = min;
    m_limitMax = max;
  }

  void resetLimit() override { m_limitMin = m_limitMax = tovix2d::Vec2::ZERO; }

  void setTouchEnabled(bool on) override {
    if (m_target != nullptr) m_target->setTouchEnabled(on);
    // Ends a touch in progress by hand, so update() leaves the drag branch even if no end event
    // follows.
    if (!on) m_touchState = 2;
  }

  void update(float /*dt*/) override {
    if (m_target == nullptr) return;
    const tovix2d::Vec2 inner = m_target->getInnerContainerPosition();
    if (isTouching()) {
      tovix2d::Vec2 position = inner;
      if (hasLimit()) {
        position.x = std::clamp(position.x, m_limitMin.x, m_limitMax.x);
        position.y = std::clamp(position.y, m_limitMin.y, m_limitMax.y);
      }
      m_target->setInnerContainerPosition(position);
      // Measured after clamping, so pushing against a limit adds no speed.
      m_movements.push_back(position - m_lastPosition);
      while (m_movements.size() > kMovements) m_movements.pop_front();
      m_lastPosition = position;
      return;
    }
    if (!m_target->isEnabled()) m_velocity = tovix2d::Vec2::ZERO;
    const tovix2d::Size innerSize = m_target->getInnerContainerSize();
    const tovix2d::Size viewSize = m_target->getContentSize();
    tovix2d::Vec2 next = inner + m_velocity;
    // The inner std::min keeps the lower bound at 0 when the content is smaller than the view;
    // otherwise the bounds would be reversed.
    next.x = std::clamp(next.x, std::min(0.0f, -(innerSize.width - viewSize.width)), 0.0f);
    next.y = std::clamp(next.y, std::min(0.0f, -(innerSize.height - viewSize.height)), 0.0f);
    // Uses the distance really moved, so an edge takes the speed away: at -590 with velocity -30
    // and a lower bound of -600, the move is -10 and the next velocity -8, then 0.
    m_velocity = (next - inner) * kDecay;
    if (hasLimit()) {
      limitAxis(next.x, m_velocity.x, m_limitMin.x, m_limitMax.x);
      limitAxis(next.y, m_velocity.y, m_limitMin.y, m_limitMax.y);
    }
    m_target->setInnerContainerPosition(next);
    if (std::fabs(m_velocity.x) < kStop && std::fabs(m_velocity.y) < kStop) m_velocity = tovix2d::Vec2::ZERO;
  }

private:
  bool hasLimit() const {
    return m_limitMin.x != 0 || m_limitMin.y != 0 || m_limitMax.x != 0 || m_limitMax.y != 0;
  }

  static void limitAxis(float& value, float& velocity, float min, float max) {
    if (value < min) {
      value = min;
      velocity = 0;
    } else if (value > max) {
      value = max;
      velocity = 0;
    }
  }

  void onTouch(tovix2d::ui::Widget::TouchEventType type) {
    using T = tovix2d::ui::Widget::TouchEventType;
    if (type == T::BEGAN) {
      m_movements.clear();
      m_velocity = tovix2d::Vec2::ZERO;
      // Without this the first recorded movement would span everything since the previous touch.
      m_lastPosition = m_target->getInnerContainerPosition();
    } else if ((type == T::ENDED || type == T::CANCELED) && !m_movements.empty()) {
      tovix2d::Vec2 sum = m_velocity;
      for (const tovix2d::Vec2& m : m_movements) sum += m;
      // Movements of -12, -10 and -8 give -10 per update.
      m_velocity = sum / static_cast<float>(m_movements.size());
    }
    // isTouching() relies on the engine numbering BEGAN and MOVED as 0 and 1.
    m_touchState = static_cast<int>(type);
  }

  // Held, so that the listener can be taken off it whichever of the two goes first.
  tovix2d::RefPtr<tovix2d::ui::ScrollView> m_target;
  tovix2d::Vec2 m_velocity;
  tovix2d::Vec2 m_lastPosition;
  std::deque<tovix2d::Vec2> m_movements;
  tovix2d::Vec2 m_limitMax;
  tovix2d::Vec2 m_limitMin;
  int m_touchState = 2;
};

}  // namespace

tovix2d::RefPtr<ScrollViewController> ScrollViewController::create() {
  return Tovix2dEx::createNode<ScrollViewControllerImple, ScrollViewController>();
}

}  // namespace View
}  // namespace Menu
}  // namespace Corvane
