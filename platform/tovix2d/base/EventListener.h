#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tovix2d/base/Ref.h"

namespace tovix2d {

class Event;
class Node;

// A receiver of events, registered with the event dispatcher either bound to a node (the
// node's drawing order decides its place) or at a fixed priority.
class EventListener : public Ref {
public:
  enum class Type { UNKNOWN, TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };
  using ListenerID = std::string;

  // Whether the callbacks needed to take part are set.
  virtual bool checkAvailable() = 0;

  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  Type getType() const { return m_type; }
  const ListenerID& getListenerID() const { return m_listenerID; }

  bool isRegistered() const { return m_registered; }
  // True while the bound node is not running (or is paused).
  bool isPaused() const { return m_paused; }
  // 0 for a listener bound to a node.
  int getFixedPriority() const { return m_fixedPriority; }
  Node* getAssociatedNode() const { return m_node; }

protected:
  EventListener() = default;
  bool init(Type type, ListenerID listenerID, std::function<void(Event*)> onEvent);

  std::function<void(Event*)> m_onEvent;

private:
  friend class EventDispatcher;

  Type m_type = Type::UNKNOWN;
  ListenerID m_listenerID;
  bool m_enabled = true;
  bool m_registered = false;
  bool m_paused = false;
  bool m_inList = false;
  int m_fixedPriority = 0;
  Node* m_node = nullptr;
  std::uint64_t m_serial = 0;
};

}  // namespace tovix2d
