#pragma once

#include <functional>
#include <string>
#include <utility>

#include "Base/Exception.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Touch.h"
#include "tovix2d/math/Vec2.h"

namespace tovix2d {
class GLProgram;
class Technique;
}  // namespace tovix2d

namespace Tovix2dEx {

// Constructs a T, makes the returned pointer its only owner and runs init(); a failed
// initialisation is a run-time error (the object goes with the pointer).
template <class T, class U = T, class... Args>
tovix2d::RefPtr<U> createNode(Args&&... args) {
  tovix2d::RefPtr<U> p = tovix2d::adoptRef<U>(new T(std::forward<Args>(args)...));
  if (!p->init()) {
    ::Vop::Detail::throwCondition("!p->init()", {}, "Classes/Lib/Tovix2dEx/Utility", 264, "createNode");
  }
  return p;
}

// The same, handed to the autorelease pool: it lives to the end of the frame unless retained.
template <class T, class... Args>
T& createNodeRef(Args&&... args) {
  tovix2d::RefPtr<T> p = createNode<T>(std::forward<Args>(args)...);
  p->retain();
  p->autorelease();
  return *p;
}

// Visits the node, then its subtree in pre-order (children in child-list order), passing
// every T to fn until fn answers true; answers whether it did.
template <class T>
bool foreachChild(tovix2d::Node& node, const std::function<bool(T&)>& fn) {
  if (auto* t = dynamic_cast<T*>(&node); t != nullptr && fn(*t)) return true;
  for (tovix2d::Node* c : node.getChildren()) {
    if (foreachChild<T>(*c, fn)) return true;
  }
  return false;
}

template <class T>
bool foreachChild(const tovix2d::Node& node, const std::function<bool(const T&)>& fn) {
  if (auto* t = dynamic_cast<const T*>(&node); t != nullptr && fn(*t)) return true;
  for (const tovix2d::Node* c : node.getChildren()) {
    if (foreachChild<T>(*c, fn)) return true;
  }
  return false;
}

// The first T named `name` in that walk, the node itself included; null when there is none.
template <class T = tovix2d::Node>
T* findChild(tovix2d::Node& node, const std::string& name) {
  T* found = nullptr;
  foreachChild<T>(node, std::function<bool(T&)>([&](T& t) {
                    if (t.getName() != name) return false;
                    found = &t;
                    return true;
                  }));
  return found;
}

template <class T = tovix2d::Node>
T* findChild(tovix2d::Node* node, const std::string& name) {
  return node != nullptr ? findChild<T>(*node, name) : nullptr;
}

// findChild that must succeed: a missing node is a run-time error.
template <class T = tovix2d::Node>
T& child(tovix2d::Node& parent, const std::string& name) {
  return ::refOfThrow(findChild<T>(parent, name), "findChild<T>(parent, name)", "Classes/Lib/Tovix2dEx/Utility", 135,
                      "child");
}

template <class T = tovix2d::Node>
T& child(tovix2d::Node* parent, const std::string& name) {
  return ::refOfThrow(findChild<T>(parent, name), "findChild<T>(parent, name)", "Classes/Lib/Tovix2dEx/Utility", 135,
                      "child");
}

// Each further name is looked for inside the node found by the one before.
template <class T = tovix2d::Node, class... Names>
T& child(tovix2d::Node& parent, const std::string& name, const std::string& next, const Names&... rest) {
  return child<T>(child<tovix2d::Node>(parent, name), next, rest...);
}

template <class T = tovix2d::Node, class... Names>
T& child(tovix2d::Node* parent, const std::string& name, const std::string& next, const Names&... rest) {
  return child<T>(child<tovix2d::Node>(parent, name), next, rest...);
}

// Visible, and so is every ancestor.
bool isShowing(const tovix2d::Node& node);
// The point (world coordinates) lies in the node's content rectangle.
bool isContains(const tovix2d::Node& node, const tovix2d::Touch& touch);
bool isContains(const tovix2d::Node& node, const tovix2d::Vec2& worldPoint);

// The technique's first pass draws with `program`; none without a first pass or program state.
bool hasGLProgram(const tovix2d::Technique& technique, const tovix2d::GLProgram* program);

// The parent's anchor point in the parent's own coordinates; a node without parent is a
// run-time error.
tovix2d::Vec2 positionForAdjust(const tovix2d::Node& node);
// Puts the node on its parent's anchor point, where the layout tool's (0, 0) is.
void adjustPosition(tovix2d::Node& node);
// A new anchor point without moving the node on screen.
void setAnchorPointAndAdjustPosition(tovix2d::Node& node, const tovix2d::Vec2& anchor);
// Moves the node so that the centre of its content rectangle lies on `centre` (parent
// coordinates), whatever its anchor point: scene nodes come with corner or centre anchors.
void setCentrePosition(tovix2d::Node& node, const tovix2d::Vec2& centre);

// `replacement` takes `target`'s place (index and local z order) in its parent and `target`
// becomes its child.
void swapChild(tovix2d::Node& target, tovix2d::Node& replacement);
// Adds `node` to `target`'s parent, drawn just behind `target`; nothing without a parent.
void addChildBehindTarget(tovix2d::Node& node, tovix2d::Node& target);

}  // namespace Tovix2dEx
