/*
 * Keeps the list of touches a listener has claimed, each held by a reference while it is listed.
 */
#include "tovix2d/base/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace tovix2d {

const EventListener::ListenerID EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return createAutoreleased<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::init() {
  return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr);
}

// Only onTouchBegan counts: without it no touch could be claimed, so the other callbacks would
// have nothing to follow.
bool EventListenerTouchOneByOne::checkAvailable() { return static_cast<bool>(onTouchBegan); }

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
  return std::any_of(m_claimedTouches.begin(), m_claimedTouches.end(),
                     [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

// Claiming the same touch twice leaves one entry, so a single unclaim() is enough to end it.
void EventListenerTouchOneByOne::claim(Touch* touch) {
  if (!hasClaimed(touch)) m_claimedTouches.emplace_back(touch);
}

// Answers whether the touch was claimed. Erasing drops the list's reference, which may be the last
// one.
bool EventListenerTouchOneByOne::unclaim(const Touch* touch) {
  auto it = std::find_if(m_claimedTouches.begin(), m_claimedTouches.end(),
                         [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
  if (it == m_claimedTouches.end()) return false;
  m_claimedTouches.erase(it);
  return true;
}

}  // namespace tovix2d
