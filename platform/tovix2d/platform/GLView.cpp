/*
 * Maps frame pixels to design coordinates and turns finger reports into touch events. Setting the
 * frame size or the design resolution ends in updateDesignResolutionSize, which derives the scales
 * and the viewport that the touch conversions read. A finger coming down takes a slot in m_touches
 * and files its id in m_touchSlots; moves, ends and cancels find the touch through that id. An end
 * or cancel frees both entries before its event goes out.
 */
#include "tovix2d/platform/GLView.h"

#include <algorithm>

#include "tovix2d/base/Director.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/EventTouch.h"

namespace tovix2d {

namespace {
// Built on the first call, so the attributes can be set before any view exists.
GLContextAttrs& contextAttrs() {
  static GLContextAttrs attrs;
  return attrs;
}

void dispatchTouches(EventTouch::EventCode code, const std::vector<Touch*>& touches) {
  // A report whose fingers were all ignored causes no event.
  if (touches.empty()) return;
  EventTouch event;
  event.setEventCode(code);
  event.setTouches(touches);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}
}  // namespace

GLView* GLView::create(const std::string& viewName) { return createWithRect(viewName, Rect(0, 0, 960, 640)); }

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect) {
  return createAutoreleasedBy<GLView>([&](GLView& v) { return v.initWithRect(viewName, rect); });
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

bool GLView::initWithRect(const std::string& viewName, const Rect& rect) {
  m_viewName = viewName;
  // Virtual, and called from init rather than from a constructor, so a subclass's override is
  // reached.
  setFrameSize(rect.size.width, rect.size.height);
  return true;
}

void GLView::setFrameSize(float width, float height) {
  m_frameSize = Size(width, height);
  // Until a design size is set, the first usable frame size serves as one, which gives a scale of
  // 1.
  if (m_designResolutionSize.width <= 0.0f || m_designResolutionSize.height <= 0.0f) {
    m_designResolutionSize = m_frameSize;
  }
  updateDesignResolutionSize();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // A size that is refused takes its policy with it, so the earlier pair stays in force.
  if (width <= 0.0f || height <= 0.0f) return;
  m_designResolutionSize = Size(width, height);
  m_policy = policy;
  updateDesignResolutionSize();
}

void GLView::updateDesignResolutionSize() {
  // Keeps the divisions below from a zero divisor; scales and viewport stay as they were.
  if (m_frameSize.width <= 0.0f || m_frameSize.height <= 0.0f || m_designResolutionSize.width <= 0.0f ||
      m_designResolutionSize.height <= 0.0f) {
    return;
  }
  m_scaleX = m_frameSize.width / m_designResolutionSize.width;
  m_scaleY = m_frameSize.height / m_designResolutionSize.height;
  switch (m_policy) {
    case ResolutionPolicy::NO_BORDER:
      // A 960x640 design in a 1920x1080 frame has scales 2 and 1.6875. Taking 2 makes the view
      // 1920x1280, so its top lies at -100.
      m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
      break;
    case ResolutionPolicy::SHOW_ALL:
      // The same sizes take 1.6875 here: the view is 1620x1080 with bars of 150 pixels left and
      // right.
      m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
      break;
    case ResolutionPolicy::FIXED_HEIGHT:
      m_scaleX = m_scaleY;
      // The requested width is overwritten, but under this policy both scales come from the
      // height, so a later frame change derives the width afresh.
      m_designResolutionSize.width = m_frameSize.width / m_scaleX;
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      m_scaleY = m_scaleX;
      m_designResolutionSize.height = m_frameSize.height / m_scaleY;
      break;
    case ResolutionPolicy::EXACT_FIT:
    case ResolutionPolicy::UNKNOWN:
      break;
  }
  const float viewW = m_designResolutionSize.width * m_scaleX;
  const float viewH = m_designResolutionSize.height * m_scaleY;
  m_viewPortRect = Rect((m_frameSize.width - viewW) / 2.0f, (m_frameSize.height - viewH) / 2.0f, viewW, viewH);
}

Size GLView::getVisibleSize() const {
  if (m_policy == ResolutionPolicy::NO_BORDER) {
    // With the scale of 2 from a 960x640 design in a 1920x1080 frame, 960x540 of the design can be
    // seen, and its origin is (0, 50).
    return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
  }
  return m_designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const {
  if (m_policy == ResolutionPolicy::NO_BORDER) {
    const Size visible = getVisibleSize();
    return Vec2((m_designResolutionSize.width - visible.width) / 2.0f,
                (m_designResolutionSize.height - visible.height) / 2.0f);
  }
  return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

// Still y down, measured from the viewport's corner. Nothing is clamped: a touch on a bar gives a
// point outside the design area.
Vec2 GLView::frameToView(float x, float y) const {
  return Vec2((x - m_viewPortRect.origin.x) / m_scaleX, (y - m_viewPortRect.origin.y) / m_scaleY);
}

Vec2 GLView::frameToWorld(float x, float y) const {
  const Vec2 view = frameToView(x, y);
  // World points have y up. With a design height of 640, the top edge of the viewport becomes y =
  // 640.
  return Vec2(view.x, m_designResolutionSize.height - view.y);
}

void GLView::handleTouchesBegin(int num, const std::intptr_t ids[], const float xs[], const float ys[]) {
  std::vector<Touch*> began;
  for (int i = 0; i < num; ++i) {
    if (m_touchSlots.count(ids[i])) continue;  // a finger reported down twice
    int slot = -1;
    // The lowest free slot is taken, so slot numbers stay below kMaxTouches and are reused.
    for (int s = 0; s < kMaxTouches; ++s) {
      if (!m_touches[s]) {
        slot = s;
        break;
      }
    }
    // The id is not filed either, so later reports of this finger are skipped too.
    if (slot < 0) continue;
    RefPtr<Touch> touch = adoptRef(new Touch());
    touch->setTouchInfo(slot, frameToWorld(xs[i], ys[i]), frameToView(xs[i], ys[i]));
    m_touches[slot] = touch;
    m_touchSlots.emplace(ids[i], slot);
    began.push_back(touch.get());
  }
  dispatchTouches(EventTouch::EventCode::BEGAN, began);
}

void GLView::handleTouchesMove(int num, const std::intptr_t ids[], const float xs[], const float ys[]) {
  std::vector<Touch*> moved;
  for (int i = 0; i < num; ++i) {
    auto found = m_touchSlots.find(ids[i]);
    if (found == m_touchSlots.end()) continue;
    Touch* touch = m_touches[found->second].get();
    touch->moveTo(frameToWorld(xs[i], ys[i]), frameToView(xs[i], ys[i]));
    moved.push_back(touch);
  }
  dispatchTouches(EventTouch::EventCode::MOVED, moved);
}

void GLView::handleTouchesEnd(int num, const std::intptr_t ids[], const float xs[], const float ys[]) {
  finishTouches(TouchEnd::ENDED, num, ids, xs, ys);
}

void GLView::handleTouchesCancel(int num, const std::intptr_t ids[], const float xs[], const float ys[]) {
  finishTouches(TouchEnd::CANCELLED, num, ids, xs, ys);
}

void GLView::finishTouches(TouchEnd how, int num, const std::intptr_t ids[], const float xs[], const float ys[]) {
  // Holds the touches until the dispatch is over. Their slots are cleared in the loop, and the raw
  // pointers in ended own nothing.
  std::vector<RefPtr<Touch>> held;
  std::vector<Touch*> ended;
  for (int i = 0; i < num; ++i) {
    auto found = m_touchSlots.find(ids[i]);
    if (found == m_touchSlots.end()) continue;
    RefPtr<Touch> touch = m_touches[found->second];
    // The last position is set first, so the listeners of the final event see it.
    touch->moveTo(frameToWorld(xs[i], ys[i]), frameToView(xs[i], ys[i]));
    // The slot is free again before the listeners run, also if one of them throws.
    m_touches[found->second] = nullptr;
    m_touchSlots.erase(found);
    held.push_back(touch);
    ended.push_back(touch.get());
  }
  dispatchTouches(how == TouchEnd::ENDED ? EventTouch::EventCode::ENDED : EventTouch::EventCode::CANCELLED, ended);
}

void GLView::handleKey(EventKeyboard::KeyCode keyCode, bool pressed) {
  EventKeyboard event(keyCode, pressed);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

std::vector<Touch*> GLView::getAllTouches() const {
  std::vector<Touch*> all;
  // The result is in slot order, not in the order the fingers came down, and the pointers are only
  // borrowed.
  for (const auto& t : m_touches) {
    if (t) all.push_back(t.get());
  }
  return all;
}

}  // namespace tovix2d
