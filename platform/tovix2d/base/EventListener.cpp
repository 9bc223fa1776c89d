/*
 * Stores the type, listener ID and callback that a concrete listener passes up during setup.
 */
#include "tovix2d/base/EventListener.h"

namespace tovix2d {

bool EventListener::init(Type type, ListenerID listenerID, std::function<void(Event*)> onEvent) {
  m_type = type;
  m_listenerID = std::move(listenerID);
  m_onEvent = std::move(onEvent);
  return true;
}

}  // namespace tovix2d
