#pragma once

#include <functional>
#include <string>

#include "tovix2d/base/Event.h"
#include "tovix2d/base/EventListener.h"

namespace tovix2d {

// An event known by its name, such as "event_come_to_foreground".
class EventCustom : public Event {
public:
  explicit EventCustom(std::string eventName) : Event(Type::CUSTOM), m_eventName(std::move(eventName)) {}
  const std::string& getEventName() const { return m_eventName; }
  void setUserData(void* data) { m_userData = data; }
  void* getUserData() const { return m_userData; }

private:
  std::string m_eventName;
  void* m_userData = nullptr;
};

// Gets the custom events of one name.
class EventListenerCustom : public EventListener {
public:
  static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);
  bool checkAvailable() override { return static_cast<bool>(m_onCustomEvent); }

private:
  std::function<void(EventCustom*)> m_onCustomEvent;
};

}  // namespace tovix2d
