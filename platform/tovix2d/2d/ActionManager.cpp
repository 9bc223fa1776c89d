/*
 * Steps running actions frame by frame and lets them add or remove one another while that happens.
 * Each target has one Element in m_elements, with m_byTarget as an index of raw pointers into that
 * list, so both must change together. Removals go through removeSlot, which empties a slot without
 * moving its neighbours. Outside an update dropIfEmpty compacts at once; during one the compaction
 * waits for purge, which UpdatingScope runs when the pass ends. The reference taken on a target is
 * handed back through releaseTarget or purge.
 */
#include "tovix2d/2d/ActionManager.h"

#include <algorithm>

#include "tovix2d/2d/Action.h"
#include "tovix2d/2d/Node.h"

namespace tovix2d {

// Marks an update pass for as long as it lives, so that the indices and Element pointers held by
// update stay valid while actions change the lists.
class ActionManager::UpdatingScope {
public:
  explicit UpdatingScope(ActionManager& m) : m_m(m) {
    m_m.m_updating = true;
    ++m_m.m_serial;
  }
  ~UpdatingScope() {
    // The flag has to drop first, because purge hands back target references only when no update
    // is running.
    m_m.m_updating = false;
    m_m.purge();
  }
  UpdatingScope(const UpdatingScope&) = delete;
  UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
  ActionManager& m_m;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
  removeAllActions();
  purge();
  // purge works on a swapped-out list, so releases deferred while it ran are still waiting here.
  std::vector<Node*> releases;
  releases.swap(m_deferredReleases);
  for (Node* n : releases) n->release();
}

// The paused argument counts only for a target that has no element yet; a known target keeps its
// present state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (action == nullptr || target == nullptr) return;
  Element* e = nullptr;
  auto found = m_byTarget.find(target);
  if (found == m_byTarget.end()) {
    auto fresh = std::make_unique<Element>();
    fresh->target = target;
    fresh->paused = paused;
    target->retain();
    e = fresh.get();
    m_elements.push_back(std::move(fresh));
    m_byTarget.emplace(target, e);
  } else {
    e = found->second;
  }
  for (const Slot& s : e->actions) {
    if (s.action.get() == action) return;  // already running on this target
  }
  // An action added during an update carries that pass's serial, and update skips it until the
  // next pass. Serials start at 1, so the 0 given outside an update never matches. The slot is
  // stored before the start call, so code run by startWithTarget already finds the action listed.
  e->actions.push_back(Slot{RefPtr<Action>(action), m_updating ? m_serial : 0});
  action->startWithTarget(target);
}

// The local reference keeps the action alive through stop(), and the slot is emptied beforehand so
// that a removal made from inside stop() finds nothing to stop twice.
void ActionManager::removeSlot(Element& e, std::size_t index) {
  RefPtr<Action> action = e.actions[index].action;
  if (!action) return;
  e.actions[index].action = nullptr;
  action->stop();
  m_needsPurge = true;
}

// During an update this leaves everything in place, since erasing would shift slots under the
// running loop; purge does the work later.
void ActionManager::dropIfEmpty(Element* e) {
  if (m_updating) return;
  auto& a = e->actions;
  a.erase(std::remove_if(a.begin(), a.end(), [](const Slot& s) { return !s.action; }), a.end());
  if (!a.empty()) return;
  Node* target = e->target;
  m_byTarget.erase(target);
  m_elements.erase(std::find_if(m_elements.begin(), m_elements.end(),
                                [e](const std::unique_ptr<Element>& p) { return p.get() == e; }));
  releaseTarget(target);
}

void ActionManager::releaseTarget(Node* target) {
  // The caller may be a method of the target itself: never destroy it from under that call.
  if (!m_updating && target->getReferenceCount() > 1) {
    target->release();
  } else {
    // A deferred target stays alive until the next purge, at the end of an update or in the
    // destructor.
    m_deferredReleases.push_back(target);
  }
}

void ActionManager::removeAllActions() {
  // The targets are copied first because removing a target's last action erases its element from
  // m_elements.
  std::vector<Node*> targets;
  for (auto& e : m_elements) targets.push_back(e->target);
  for (Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  auto found = m_byTarget.find(target);
  if (found == m_byTarget.end()) return;
  Element* e = found->second;
  for (std::size_t i = 0; i < e->actions.size(); ++i) removeSlot(*e, i);
  dropIfEmpty(e);
}

// The element is looked up by the action's original target, so an action that is not listed there
// is ignored.
void ActionManager::removeAction(Action* action) {
  if (action == nullptr) return;
  auto found = m_byTarget.find(action->getOriginalTarget());
  if (found == m_byTarget.end()) return;
  Element* e = found->second;
  for (std::size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i].action.get() == action) {
      removeSlot(*e, i);
      dropIfEmpty(e);
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  auto found = m_byTarget.find(target);
  if (found == m_byTarget.end()) return;
  Element* e = found->second;
  for (std::size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i].action && e->actions[i].action->getTag() == tag) {
      removeSlot(*e, i);
      dropIfEmpty(e);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  auto found = m_byTarget.find(target);
  if (found == m_byTarget.end()) return;
  Element* e = found->second;
  for (std::size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i].action && e->actions[i].action->getTag() == tag) removeSlot(*e, i);
  }
  dropIfEmpty(e);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  auto found = m_byTarget.find(target);
  if (found == m_byTarget.end()) return nullptr;
  for (const Slot& s : found->second->actions) {
    if (s.action && s.action->getTag() == tag) return s.action.get();
  }
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  auto found = m_byTarget.find(target);
  if (found == m_byTarget.end()) return 0;
  std::size_t n = 0;
  // Slots emptied during an update stay in the vector until purge and must not be counted.
  for (const Slot& s : found->second->actions) n += s.action ? 1 : 0;
  return n;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
  std::size_t n = 0;
  for (const auto& e : m_elements) {
    for (const Slot& s : e->actions) n += s.action ? 1 : 0;
  }
  return n;
}

void ActionManager::pauseTarget(Node* target) {
  auto found = m_byTarget.find(target);
  if (found != m_byTarget.end()) found->second->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  auto found = m_byTarget.find(target);
  if (found != m_byTarget.end()) found->second->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  auto found = m_byTarget.find(target);
  return found != m_byTarget.end() && found->second->paused;
}

void ActionManager::update(float dt) {
  UpdatingScope scope(*this);
  // The count is fixed up front, so targets added during the pass wait for the next one. Elements
  // are not erased while updating, and each is allocated on its own, so e stays valid even when
  // m_elements grows.
  const std::size_t count = m_elements.size();
  for (std::size_t i = 0; i < count; ++i) {
    Element* e = m_elements[i].get();
    // The pause flag is tested before each action: one that pauses its own target also holds back
    // the actions after it in this frame.
    for (std::size_t j = 0; j < e->actions.size() && !e->paused; ++j) {
      // Copies: the action may add actions (growing the vector) or remove itself.
      RefPtr<Action> action = e->actions[j].action;
      if (!action || e->actions[j].addedSerial == m_serial) continue;
      action->step(dt);
      // The step may have removed this action, so the slot must still hold it before it is ended
      // here; otherwise it would be stopped twice.
      if (j < e->actions.size() && e->actions[j].action.get() == action.get() && action->isDone()) {
        removeSlot(*e, j);
      }
    }
  }
}

void ActionManager::purge() {
  if (m_needsPurge) {
    m_needsPurge = false;
    std::vector<Node*> emptied;
    for (auto& e : m_elements) {
      auto& a = e->actions;
      a.erase(std::remove_if(a.begin(), a.end(), [](const Slot& s) { return !s.action; }), a.end());
      if (a.empty()) {
        // The element's reference to its target moves to the deferred list, and the index entry
        // goes before the element it points to is destroyed.
        emptied.push_back(e->target);
        m_byTarget.erase(e->target);
      }
    }
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [](const std::unique_ptr<Element>& e) { return e->actions.empty(); }),
                     m_elements.end());
    m_deferredReleases.insert(m_deferredReleases.end(), emptied.begin(), emptied.end());
  }
  if (m_updating || m_deferredReleases.empty()) return;
  // Releasing may destroy nodes whose clean-up comes back here; work on a copy.
  std::vector<Node*> releases;
  releases.swap(m_deferredReleases);
  for (Node* n : releases) n->release();
}

}  // namespace tovix2d
