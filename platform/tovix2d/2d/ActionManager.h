#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {

class Action;
class Node;

// Steps every running action once a frame, targets in the order they got their first
// action, actions in the order they were run. A target is retained while it has actions.
// Changes from inside an action (running, stopping, removing nodes) are safe: an action run
// during the update makes its first step in the next one.
class ActionManager : public Ref {
public:
  ActionManager();
  ~ActionManager() override;

  void addAction(Action* action, Node* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);

  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  std::size_t getNumberOfRunningActions() const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

private:
  struct Slot {
    RefPtr<Action> action;
    std::uint64_t addedSerial = 0;
  };
  struct Element {
    Node* target = nullptr;
    std::vector<Slot> actions;
    bool paused = false;
  };
  class UpdatingScope;

  void removeSlot(Element& element, std::size_t index);
  void dropIfEmpty(Element* element);
  void purge();
  void releaseTarget(Node* target);

  std::vector<std::unique_ptr<Element>> m_elements;
  std::unordered_map<const Node*, Element*> m_byTarget;
  std::vector<Node*> m_deferredReleases;
  bool m_updating = false;
  bool m_needsPurge = false;
  std::uint64_t m_serial = 0;
};

}  // namespace tovix2d
