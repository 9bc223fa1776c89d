/*
 * Helpers for the node tree: they test visibility and hits, place nodes by their anchor points,
 * and exchange or insert children without disturbing the order of the siblings. The two that edit
 * a parent's child list share one scheme: copy the list, change the real tree, edit the copy to
 * the wanted order, and have reorderAs() lay the children out like the copy.
 */
#include "Tovix2dEx/Utility.h"

#include <algorithm>
#include <vector>

#include "tovix2d/2d/Scene.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Material.h"

namespace Tovix2dEx {

namespace {

// Puts the child list into the given order and re-stamps the children's arrival in it, so
// that among equal local z orders the engine draws them in that order. The engine offers no
// list moves: with every z order briefly equal, its sort by arrival lays the list out.
void reorderAs(tovix2d::Node& parent, const std::vector<tovix2d::Node*>& order) {
  std::vector<int> z;
  z.reserve(order.size());
  for (tovix2d::Node* c : order) {
    z.push_back(c->getLocalZOrder());
    parent.reorderChild(c, 0);
  }
  // The sort has to come while every z order is 0, so that arrival alone decides. The loop after
  // it restores the z orders in the same sequence, so later ties still break that way.
  parent.sortAllChildren();
  for (std::size_t i = 0; i < order.size(); ++i) parent.reorderChild(order[i], z[i]);
}

}  // namespace

// Nothing here checks for a running scene, so a detached tree of visible nodes counts as showing.
bool isShowing(const tovix2d::Node& node) {
  for (const tovix2d::Node* n = &node; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

bool isContains(const tovix2d::Node& node, const tovix2d::Touch& touch) {
  return isContains(node, touch.getLocation());
}

bool isContains(const tovix2d::Node& node, const tovix2d::Vec2& worldPoint) {
  // Working in the node's own space lets the test follow the node's scale and rotation.
  const tovix2d::Vec2 local = node.convertToNodeSpace(worldPoint);
  const tovix2d::Size& size = node.getContentSize();
  return tovix2d::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
}

bool hasGLProgram(const tovix2d::Technique& technique, const tovix2d::GLProgram* program) {
  const tovix2d::Pass* pass = technique.getPassCount() > 0 ? technique.getPassByIndex(0) : nullptr;
  const tovix2d::GLProgramState* state = pass != nullptr ? pass->getGLProgramState() : nullptr;
  return state != nullptr && state->getGLProgram() == program;
}

tovix2d::Vec2 positionForAdjust(const tovix2d::Node& node) {
  const tovix2d::Node& parent =
      ::refOfThrow(node.getParent(), "node.getParent()", "Classes/Lib/Tovix2dEx/Utility", 48, "positionForAdjust");
  const tovix2d::Vec2& anchor = parent.getAnchorPoint();
  const tovix2d::Size& size = parent.getContentSize();
  return tovix2d::Vec2(anchor.x * size.width, anchor.y * size.height);
}

void adjustPosition(tovix2d::Node& node) { node.setPosition(positionForAdjust(node)); }

void setAnchorPointAndAdjustPosition(tovix2d::Node& node, const tovix2d::Vec2& anchor) {
  const tovix2d::Vec2 before = node.getAnchorPoint();
  const tovix2d::Vec2 position = node.getPosition();
  const tovix2d::Size& size = node.getContentSize();
  node.setAnchorPoint(anchor);
  node.setPosition(tovix2d::Vec2(position.x + size.width * (anchor.x - before.x),
                                 position.y + size.height * (anchor.y - before.y)));
}

void setCentrePosition(tovix2d::Node& node, const tovix2d::Vec2& centre) {
  const tovix2d::Size& size = node.getContentSize();
  // A node that ignores its anchor point is placed by its lower left corner, hence (0, 0). For an
  // anchor of (0, 0), a size of 40 by 20, scale 2 and centre (100, 100), the position becomes (60,
  // 80).
  const tovix2d::Vec2 anchor = node.isIgnoreAnchorPointForPosition() ? tovix2d::Vec2(0, 0) : node.getAnchorPoint();
  node.setPosition(tovix2d::Vec2(centre.x + (anchor.x - 0.5f) * size.width * node.getScaleX(),
                                 centre.y + (anchor.y - 0.5f) * size.height * node.getScaleY()));
}

void swapChild(tovix2d::Node& target, tovix2d::Node& replacement) {
  // removeChild() may drop the last reference to target; keep holds it until replacement has taken
  // it over.
  tovix2d::RefPtr<tovix2d::Node> keep(&target);
  if (tovix2d::Node* parent = target.getParent()) {
    std::vector<tovix2d::Node*> order = parent->getChildren();
    std::replace(order.begin(), order.end(), &target, &replacement);
    parent->addChild(&replacement);
    parent->removeChild(&target, false);
    // Must come before reorderAs(), which reads each child's z order and puts that value back.
    replacement.setLocalZOrder(target.getLocalZOrder());
    reorderAs(*parent, order);
  }
  replacement.addChild(&target);
}

void addChildBehindTarget(tovix2d::Node& node, tovix2d::Node& target) {
  tovix2d::Node* parent = target.getParent();
  if (parent == nullptr) return;
  std::vector<tovix2d::Node*> order = parent->getChildren();
  parent->addChild(&node, target.getLocalZOrder());
  // Has to follow addChild(), because positionForAdjust() raises for a node without a parent.
  // Directly under a scene the node keeps its own position.
  if (dynamic_cast<tovix2d::Scene*>(parent) == nullptr) node.setPosition(positionForAdjust(node));
  order.insert(std::find(order.begin(), order.end(), &target), &node);
  reorderAs(*parent, order);
}

}  // namespace Tovix2dEx
