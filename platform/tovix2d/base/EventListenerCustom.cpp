/*
 * Builds listeners that use the event name itself as their listener ID.
 */
#include "tovix2d/base/EventListenerCustom.h"

namespace tovix2d {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
  auto* listener = new EventListenerCustom();
  listener->m_onCustomEvent = callback;
  // A raw pointer is enough, as the listener owns this lambda; a RefPtr here would make the
  // listener keep itself alive.
  listener->init(Type::CUSTOM, eventName, [listener](Event* event) {
    if (listener->m_onCustomEvent) listener->m_onCustomEvent(static_cast<EventCustom*>(event));
  });
  listener->autorelease();
  return listener;
}

}  // namespace tovix2d
