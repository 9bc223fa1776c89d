#pragma once

#include <string>

namespace Vop {

// An intrusive tree link: the child list runs from the first child through the next-sibling
// links to the last. A node leaving the tree unlinks itself and frees its children's links.
template <class T>
class Node {
public:
  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node() {
    if (m_parent != nullptr) Unlink();
    while (T* c = m_first) {
      m_first = c->m_next;
      if (m_last == c) m_last = nullptr;
      c->m_parent = nullptr;
      c->m_next = nullptr;
    }
  }

  // Appends the child, taking it out of a list it was in.
  void AppendChild(T& child) {
    if (child.m_parent != nullptr) child.Unlink();
    child.m_parent = self();
    child.m_next = nullptr;
    (m_last ? m_last->m_next : m_first) = &child;
    m_last = &child;
  }

  T* GetParent() const { return m_parent; }
  T* GetNext() const { return m_next; }
  T* GetFirstChild() const { return m_first; }
  T* GetLastChild() const { return m_last; }

private:
  T* self() { return static_cast<T*>(this); }
  void Unlink() {
    T* prev = nullptr;
    for (T* c = m_parent->m_first; c != nullptr; prev = c, c = c->m_next) {
      // Compared as links: in the destructor this is no longer a T.
      if (static_cast<Node*>(c) != this) continue;
      (prev ? prev->m_next : m_parent->m_first) = m_next;
      if (m_parent->m_last == c) m_parent->m_last = prev;
      break;
    }
    m_parent = nullptr;
    m_next = nullptr;
  }

  T* m_parent = nullptr;
  T* m_next = nullptr;
  T* m_first = nullptr;
  T* m_last = nullptr;
};

template <class T>
class NamedNode : public Node<T> {
public:
  explicit NamedNode(std::string name = {}) : m_name(std::move(name)) {}
  const std::string& GetName() const { return m_name; }

private:
  std::string m_name;
};

// Draws itself, then its children depth-first.
class RenderNode : public NamedNode<RenderNode> {
public:
  explicit RenderNode(const char* name) : NamedNode<RenderNode>(name ? name : "") {}
  ~RenderNode() override = default;

  virtual void Render();
  virtual void OnRender() {}
};

}  // namespace Vop
