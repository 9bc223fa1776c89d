#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tovix2d/base/EventListener.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {

class Event;
class EventCustom;
class EventTouch;
class Node;

// Hands events to listeners in this order: negative fixed priorities (lowest first), then
// listeners bound to nodes (the node drawn last first, as it lies on top), then positive
// fixed priorities. Listeners may be added, removed, paused or re-prioritised from inside a
// callback: a removed listener gets nothing more, an added one takes part from the next event.
class EventDispatcher : public Ref {
public:
  EventDispatcher();
  ~EventDispatcher() override;

  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // fixedPriority must not be 0 (that is the place of the node-bound listeners).
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForType(EventListener::Type type);
  // Removes the listeners bound to the node (and to its descendants when recursive).
  void removeEventListenersForTarget(Node* target, bool recursive = false);
  void removeAllEventListeners();
  void pauseEventListenersForTarget(Node* target, bool recursive = false);
  void resumeEventListenersForTarget(Node* target, bool recursive = false);
  void setPriority(EventListener* listener, int fixedPriority);

  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  bool hasEventListener(const EventListener::ListenerID& id) const;
  // The listeners of a kind in dispatch order (sorting them if needed).
  std::vector<EventListener*> getListenersInOrder(const EventListener::ListenerID& id);

  void dispatchEvent(Event* event);
  // A listener of the custom events of that name, at fixed priority 1; the dispatcher keeps it.
  EventListener* addCustomEventListener(const std::string& eventName, const std::function<void(EventCustom*)>& callback);
  void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

private:
  struct ListenerList {
    std::vector<RefPtr<EventListener>> listeners;
    bool dirty = false;
    std::uint64_t sortedRevision = 0;
  };
  class DispatchScope;

  void validate(EventListener* listener) const;
  void addListener(EventListener* listener);
  void insertIntoList(EventListener* listener);
  void sortList(ListenerList& list);
  void updateNodeOrder();
  void visitForOrder(Node* node, int& order);
  void cleanUpAfterDispatch();
  void dispatchTouchEvent(EventTouch* event);
  void dispatchToList(const EventListener::ListenerID& id, Event* event);
  void forNodeTree(Node* target, bool recursive, const std::function<void(Node*)>& fn);

  std::unordered_map<EventListener::ListenerID, ListenerList> m_lists;
  std::unordered_map<const Node*, std::vector<EventListener*>> m_nodeListeners;
  std::vector<RefPtr<EventListener>> m_toAdd;
  std::unordered_map<const Node*, int> m_nodeOrder;
  std::uint64_t m_nodeOrderRevision = ~std::uint64_t{0};
  std::uint64_t m_serial = 0;
  int m_inDispatch = 0;
  bool m_needsCleanUp = false;
  bool m_enabled = true;
};

}  // namespace tovix2d
