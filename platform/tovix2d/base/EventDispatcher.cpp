#include "tovix2d/base/EventDispatcher.h"

#include <algorithm>
#include <stdexcept>

#include "tovix2d/2d/Node.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/Event.h"
#include "tovix2d/base/EventListenerCustom.h"
#include "tovix2d/base/EventListenerKeyboard.h"
#include "tovix2d/base/EventListenerTouchAllAtOnce.h"
#include "tovix2d/base/EventListenerTouchOneByOne.h"
#include "tovix2d/base/EventTouch.h"
#include "tovix2d/base/Touch.h"

namespace tovix2d {

// Counts nested dispatches; what the callbacks changed is applied when the outermost ends,
// also when a callback throws.
class EventDispatcher::DispatchScope {
public:
  explicit DispatchScope(EventDispatcher& d) : m_d(d) { ++m_d.m_inDispatch; }
  ~DispatchScope() {
    if (--m_d.m_inDispatch == 0) m_d.cleanUpAfterDispatch();
  }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

private:
  EventDispatcher& m_d;
};

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
  for (auto& entry : m_lists) {
    for (auto& l : entry.second.listeners) {
      l->m_registered = false;
      l->m_inList = false;
      l->m_node = nullptr;
    }
  }
  for (auto& l : m_toAdd) {
    l->m_registered = false;
    l->m_node = nullptr;
  }
}

void EventDispatcher::validate(EventListener* listener) const {
  if (listener == nullptr) throw std::invalid_argument("tovix2d::EventDispatcher: listener is null");
  if (!listener->checkAvailable()) {
    throw std::invalid_argument("tovix2d::EventDispatcher: listener has no callback to call");
  }
  if (listener->m_registered) throw std::logic_error("tovix2d::EventDispatcher: listener is already registered");
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  validate(listener);
  if (node == nullptr) throw std::invalid_argument("tovix2d::EventDispatcher: node is null");
  listener->m_node = node;
  listener->m_fixedPriority = 0;
  listener->m_paused = !node->isRunning();
  addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
  validate(listener);
  if (fixedPriority == 0) {
    throw std::invalid_argument("tovix2d::EventDispatcher: fixed priority 0 is kept for node-bound listeners");
  }
  listener->m_node = nullptr;
  listener->m_fixedPriority = fixedPriority;
  listener->m_paused = false;
  addListener(listener);
}

void EventDispatcher::addListener(EventListener* listener) {
  listener->m_registered = true;
  listener->m_serial = ++m_serial;
  if (listener->m_node) {
    m_nodeListeners[listener->m_node].push_back(listener);
    m_nodeOrderRevision = ~std::uint64_t{0};
  }
  if (listener->m_inList) {
    // Removed and added again within one dispatch: it never left its list.
    m_lists[listener->m_listenerID].dirty = true;
    return;
  }
  if (m_inDispatch > 0) {
    m_toAdd.emplace_back(listener);
  } else {
    insertIntoList(listener);
  }
}

void EventDispatcher::insertIntoList(EventListener* listener) {
  ListenerList& list = m_lists[listener->m_listenerID];
  list.listeners.emplace_back(listener);
  list.dirty = true;
  listener->m_inList = true;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (listener == nullptr || !listener->m_registered) return;
  RefPtr<EventListener> keep(listener);
  listener->m_registered = false;
  if (Node* node = listener->m_node) {
    auto found = m_nodeListeners.find(node);
    if (found != m_nodeListeners.end()) {
      auto& v = found->second;
      v.erase(std::remove(v.begin(), v.end(), listener), v.end());
      if (v.empty()) m_nodeListeners.erase(found);
    }
    listener->m_node = nullptr;
  }
  if (auto* oneByOne = dynamic_cast<EventListenerTouchOneByOne*>(listener)) oneByOne->m_claimedTouches.clear();
  if (listener->m_inList) {
    if (m_inDispatch > 0) {
      m_needsCleanUp = true;
    } else {
      auto& v = m_lists[listener->m_listenerID].listeners;
      v.erase(std::remove_if(v.begin(), v.end(), [listener](const RefPtr<EventListener>& l) { return l.get() == listener; }),
              v.end());
      listener->m_inList = false;
    }
  } else {
    m_toAdd.erase(std::remove_if(m_toAdd.begin(), m_toAdd.end(),
                                 [listener](const RefPtr<EventListener>& l) { return l.get() == listener; }),
                  m_toAdd.end());
  }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
  std::vector<RefPtr<EventListener>> doomed;
  for (auto& entry : m_lists) {
    for (auto& l : entry.second.listeners) {
      if (l->m_registered && l->m_type == type) doomed.push_back(l);
    }
  }
  for (auto& l : m_toAdd) {
    if (l->m_registered && l->m_type == type) doomed.push_back(l);
  }
  for (auto& l : doomed) removeEventListener(l);
}

void EventDispatcher::forNodeTree(Node* target, bool recursive, const std::function<void(Node*)>& fn) {
  if (target == nullptr) return;
  fn(target);
  if (!recursive) return;
  const auto& children = target->getChildren();
  for (std::size_t i = 0; i < children.size(); ++i) forNodeTree(children[i], true, fn);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
  forNodeTree(target, recursive, [this](Node* node) {
    auto found = m_nodeListeners.find(node);
    if (found == m_nodeListeners.end()) return;
    std::vector<RefPtr<EventListener>> doomed(found->second.begin(), found->second.end());
    for (auto& l : doomed) removeEventListener(l);
  });
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<RefPtr<EventListener>> doomed;
  for (auto& entry : m_lists) {
    for (auto& l : entry.second.listeners) {
      if (l->m_registered) doomed.push_back(l);
    }
  }
  for (auto& l : m_toAdd) doomed.push_back(l);
  for (auto& l : doomed) removeEventListener(l);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
  forNodeTree(target, recursive, [this](Node* node) {
    auto found = m_nodeListeners.find(node);
    if (found == m_nodeListeners.end()) return;
    for (EventListener* l : found->second) l->m_paused = true;
  });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
  forNodeTree(target, recursive, [this](Node* node) {
    auto found = m_nodeListeners.find(node);
    if (found == m_nodeListeners.end()) return;
    for (EventListener* l : found->second) l->m_paused = false;
  });
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
  if (listener == nullptr || !listener->m_registered || listener->m_node != nullptr || fixedPriority == 0) return;
  if (listener->m_fixedPriority == fixedPriority) return;
  listener->m_fixedPriority = fixedPriority;
  m_lists[listener->m_listenerID].dirty = true;
}

bool EventDispatcher::hasEventListener(const EventListener::ListenerID& id) const {
  auto found = m_lists.find(id);
  if (found != m_lists.end()) {
    for (const auto& l : found->second.listeners) {
      if (l->m_registered) return true;
    }
  }
  return std::any_of(m_toAdd.begin(), m_toAdd.end(),
                     [&id](const RefPtr<EventListener>& l) { return l->m_registered && l->m_listenerID == id; });
}

void EventDispatcher::visitForOrder(Node* node, int& order) {
  node->sortAllChildren();
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitForOrder(children[i], order);
  if (m_nodeListeners.count(node)) m_nodeOrder[node] = ++order;
  for (; i < children.size(); ++i) visitForOrder(children[i], order);
}

void EventDispatcher::updateNodeOrder() {
  if (m_nodeOrderRevision == Node::sceneGraphRevision()) return;
  m_nodeOrder.clear();
  int order = 0;
  if (Scene* scene = Director::getInstance()->getRunningScene()) visitForOrder(scene, order);
  m_nodeOrderRevision = Node::sceneGraphRevision();
}

void EventDispatcher::sortList(ListenerList& list) {
  const bool anyBound = std::any_of(list.listeners.begin(), list.listeners.end(),
                                    [](const RefPtr<EventListener>& l) { return l->m_node != nullptr; });
  if (anyBound) updateNodeOrder();
  if (!list.dirty && (!anyBound || list.sortedRevision == m_nodeOrderRevision)) return;
  auto group = [](const EventListener* l) { return l->m_node ? 1 : (l->m_fixedPriority < 0 ? 0 : 2); };
  auto nodeOrder = [this](const EventListener* l) {
    auto found = m_nodeOrder.find(l->m_node);
    return found == m_nodeOrder.end() ? 0 : found->second;
  };
  std::stable_sort(list.listeners.begin(), list.listeners.end(),
                   [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                     const int ga = group(a), gb = group(b);
                     if (ga != gb) return ga < gb;
                     if (ga == 1) {
                       const int oa = nodeOrder(a), ob = nodeOrder(b);
                       if (oa != ob) return oa > ob;
                     } else if (a->m_fixedPriority != b->m_fixedPriority) {
                       return a->m_fixedPriority < b->m_fixedPriority;
                     }
                     return a->m_serial < b->m_serial;
                   });
  list.dirty = false;
  list.sortedRevision = m_nodeOrderRevision;
}

std::vector<EventListener*> EventDispatcher::getListenersInOrder(const EventListener::ListenerID& id) {
  std::vector<EventListener*> out;
  auto found = m_lists.find(id);
  if (found == m_lists.end()) return out;
  sortList(found->second);
  for (auto& l : found->second.listeners) {
    if (l->m_registered) out.push_back(l.get());
  }
  return out;
}

void EventDispatcher::cleanUpAfterDispatch() {
  if (m_needsCleanUp) {
    m_needsCleanUp = false;
    for (auto& entry : m_lists) {
      auto& v = entry.second.listeners;
      for (auto& l : v) {
        if (!l->m_registered) l->m_inList = false;
      }
      v.erase(std::remove_if(v.begin(), v.end(), [](const RefPtr<EventListener>& l) { return !l->m_registered; }),
              v.end());
    }
  }
  if (!m_toAdd.empty()) {
    std::vector<RefPtr<EventListener>> adds;
    adds.swap(m_toAdd);
    for (auto& l : adds) {
      if (l->m_registered && !l->m_inList) insertIntoList(l);
    }
  }
}

void EventDispatcher::dispatchEvent(Event* event) {
  if (!m_enabled || event == nullptr) return;
  DispatchScope scope(*this);
  switch (event->getType()) {
    case Event::Type::TOUCH:
      dispatchTouchEvent(static_cast<EventTouch*>(event));
      break;
    case Event::Type::KEYBOARD:
      dispatchToList(EventListenerKeyboard::LISTENER_ID, event);
      break;
    case Event::Type::CUSTOM:
      // Custom events go to the listeners of their name.
      dispatchToList(static_cast<EventCustom*>(event)->getEventName(), event);
      break;
  }
}

EventListener* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                       const std::function<void(EventCustom*)>& callback) {
  EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
  addEventListenerWithFixedPriority(listener, 1);
  return listener;
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
  EventCustom event(eventName);
  event.setUserData(userData);
  dispatchEvent(&event);
}

void EventDispatcher::dispatchToList(const EventListener::ListenerID& id, Event* event) {
  auto found = m_lists.find(id);
  if (found == m_lists.end()) return;
  sortList(found->second);
  // The snapshot holds references: a listener removed by a callback stays alive until cleanup.
  std::vector<EventListener*> order;
  for (auto& l : found->second.listeners) order.push_back(l.get());
  for (EventListener* l : order) {
    if (!l->m_registered || !l->m_enabled || l->m_paused || !l->m_onEvent) continue;
    event->setCurrentTarget(l->m_node);
    l->m_onEvent(event);
    if (event->isStopped()) return;
  }
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
  using Code = EventTouch::EventCode;
  const Code code = event->getEventCode();
  std::vector<EventListenerTouchOneByOne*> oneByOne;
  auto single = m_lists.find(EventListenerTouchOneByOne::LISTENER_ID);
  if (single != m_lists.end()) {
    sortList(single->second);
    for (auto& l : single->second.listeners) oneByOne.push_back(static_cast<EventListenerTouchOneByOne*>(l.get()));
  }
  std::vector<EventListenerTouchAllAtOnce*> allAtOnce;
  auto all = m_lists.find(EventListenerTouchAllAtOnce::LISTENER_ID);
  if (all != m_lists.end()) {
    sortList(all->second);
    for (auto& l : all->second.listeners) allAtOnce.push_back(static_cast<EventListenerTouchAllAtOnce*>(l.get()));
  }

  const std::vector<Touch*> touches = event->getTouches();
  std::vector<Touch*> unswallowed = touches;
  for (Touch* touch : touches) {
    for (EventListenerTouchOneByOne* l : oneByOne) {
      if (!l->m_registered || !l->m_enabled || l->m_paused) continue;
      event->setCurrentTarget(l->m_node);
      bool claimed = false;
      switch (code) {
        case Code::BEGAN:
          if (l->onTouchBegan) claimed = l->onTouchBegan(touch, event);
          if (claimed && l->m_registered) l->claim(touch);
          break;
        case Code::MOVED:
          if (l->hasClaimed(touch)) {
            claimed = true;
            if (l->onTouchMoved) l->onTouchMoved(touch, event);
          }
          break;
        case Code::ENDED:
          if (l->unclaim(touch)) {
            claimed = true;
            if (l->onTouchEnded) l->onTouchEnded(touch, event);
          }
          break;
        case Code::CANCELLED:
          if (l->unclaim(touch)) {
            claimed = true;
            if (l->onTouchCancelled) l->onTouchCancelled(touch, event);
          }
          break;
      }
      if (event->isStopped()) return;
      if (claimed && l->m_registered && l->m_swallowTouches) {
        unswallowed.erase(std::remove(unswallowed.begin(), unswallowed.end(), touch), unswallowed.end());
        break;
      }
    }
    if (code == Code::ENDED || code == Code::CANCELLED) {
      for (EventListenerTouchOneByOne* l : oneByOne) {
        if (!l->m_registered || !l->unclaim(touch)) continue;
        event->setCurrentTarget(l->m_node);
        if (l->onTouchDropped) l->onTouchDropped(touch, event);
        if (event->isStopped()) return;
      }
    }
  }

  if (unswallowed.empty()) return;
  for (EventListenerTouchAllAtOnce* l : allAtOnce) {
    if (!l->m_registered || !l->m_enabled || l->m_paused) continue;
    event->setCurrentTarget(l->m_node);
    switch (code) {
      case Code::BEGAN:
        if (l->onTouchesBegan) l->onTouchesBegan(unswallowed, event);
        break;
      case Code::MOVED:
        if (l->onTouchesMoved) l->onTouchesMoved(unswallowed, event);
        break;
      case Code::ENDED:
        if (l->onTouchesEnded) l->onTouchesEnded(unswallowed, event);
        break;
      case Code::CANCELLED:
        if (l->onTouchesCancelled) l->onTouchesCancelled(unswallowed, event);
        break;
    }
    if (event->isStopped()) return;
  }
}

}  // namespace tovix2d
