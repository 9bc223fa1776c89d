#pragma once

namespace tovix2d {

class Node;

// Something dispatched to the listeners registered for its kind.
class Event {
public:
  enum class Type { TOUCH, KEYBOARD, CUSTOM };

  explicit Event(Type type) : m_type(type) {}
  virtual ~Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Type getType() const { return m_type; }
  // Ends the dispatch after the current listener.
  void stopPropagation() { m_stopped = true; }
  bool isStopped() const { return m_stopped; }
  // The node of the listener being called (none for fixed-priority listeners).
  Node* getCurrentTarget() const { return m_currentTarget; }
  void setCurrentTarget(Node* target) { m_currentTarget = target; }

private:
  Type m_type;
  bool m_stopped = false;
  Node* m_currentTarget = nullptr;
};

}  // namespace tovix2d
