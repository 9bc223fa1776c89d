/*
 * Keeps a tree of nodes and turns it into drawing: setters mark a node dirty, and visit walks down
 * from a parent, refreshes world matrices where needed and draws in z order. Colour and opacity
 * are pushed down at once when set, while transforms wait until they are asked for. Adding a child
 * to a running node enters it, and removing it exits it; entering and leaving resume and pause its
 * callbacks, actions and listeners in the shared scheduler, action manager and event dispatcher.
 * Callbacks may change the tree meanwhile, so the order of steps matters.
 */
#include "tovix2d/2d/Node.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tovix2d/2d/ActionManager.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/NodeSlots.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/Scheduler.h"
#include "tovix2d/base/Touch.h"
#include "tovix2d/renderer/Renderer.h"

namespace tovix2d {

std::uint64_t Node::s_globalOrderOfArrival = 0;
std::uint64_t Node::s_sceneGraphRevision = 0;

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Treats 255 as one and rounds down: 128 by 128 gives 16384 / 255 = 64, and 255 leaves the other
// factor as it is. The product is formed as an int, so it does not wrap at 255.
std::uint8_t mulByte(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); }
}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

// Each node holds its own reference to the three services, because the destructor still calls them
// and must find them alive.
Node::Node() {
  Director* director = Director::getInstance();
  m_scheduler = director->getScheduler();
  m_scheduler->retain();
  m_actionManager = director->getActionManager();
  m_actionManager->retain();
  m_eventDispatcher = director->getEventDispatcher();
  m_eventDispatcher->retain();
}

Node::~Node() {
  // A node dropped without clean-up must not leave callbacks or listeners pointing at it.
  m_eventDispatcher->removeEventListenersForTarget(this);
  m_actionManager->removeAllActionsFromTarget(this);
  m_scheduler->unscheduleAllForTarget(this);
  for (Node* child : m_children) {
    // Someone else may still retain the child, so its parent pointer is cleared before this node's
    // reference goes; otherwise it would point at a destroyed node.
    child->m_parent = nullptr;
    child->release();
  }
  m_children.clear();
  m_eventDispatcher->release();
  m_actionManager->release();
  m_scheduler->release();
}

bool Node::init() { return true; }

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0, child ? child->m_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->m_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  insertChild(child, localZOrder);
  // insertChild throws on null, so the child can be dereferenced from here on.
  child->m_tag = tag;
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  insertChild(child, localZOrder);
  child->m_name = name;
}

// All checks come before the first change, so a throw leaves both nodes as they were. The walk up
// the parents keeps the graph a tree: a cycle would make visit and the cascades recurse without
// end.
void Node::insertChild(Node* child, int localZOrder) {
  if (child == nullptr) throw std::invalid_argument("tovix2d::Node::addChild: child is null");
  if (child == this) throw std::invalid_argument("tovix2d::Node::addChild: a node cannot be its own child");
  if (child->m_parent != nullptr) throw std::logic_error("tovix2d::Node::addChild: child already has a parent");
  for (const Node* p = this; p != nullptr; p = p->m_parent) {
    if (p == child) throw std::logic_error("tovix2d::Node::addChild: child is an ancestor");
  }
  child->retain();
  m_children.push_back(child);
  child->m_localZOrder = localZOrder;
  child->m_orderOfArrival = ++s_globalOrderOfArrival;
  m_reorderChildDirty = true;
  ++s_sceneGraphRevision;
  child->setParent(this);
  if (m_cascadeColorEnabled) child->updateDisplayedColor(m_displayedColor);
  if (m_cascadeOpacityEnabled) child->updateDisplayedOpacity(m_displayedOpacity);
  // Entering comes last, when parent, order and displayed colour are set, since onEnter may use
  // them. Both enter callbacks follow each other directly, as the parent has already entered.
  if (m_running) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

Node* Node::getChildByTag(int tag) const {
  // INVALID_TAG marks a node without a tag, so looking it up finds nothing instead of the first
  // untagged child. Among duplicates the first in the current child order wins, and sorting can
  // change that order.
  if (tag == INVALID_TAG) return nullptr;
  for (Node* child : m_children) {
    if (child->m_tag == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (Node* child : m_children) {
    if (child->m_name == name) return child;
  }
  return nullptr;
}

namespace {
// Matches names[index] against the children and goes one level down for each further name.
// Siblings may share a name, so the search continues after a match until the callback answers
// true, which is passed up to end every level.
bool matchPath(const Node* node, const std::vector<std::string>& names, std::size_t index,
               const std::function<bool(Node*)>& callback) {
  const auto& children = node->getChildren();
  for (std::size_t i = 0; i < children.size(); ++i) {
    Node* child = children[i];
    if (child->getName() != names[index]) continue;
    if (index + 1 == names.size()) {
      if (callback(child)) return true;
    } else if (matchPath(child, names, index + 1, callback)) {
      return true;
    }
  }
  return false;
}

// Tries the whole path below this node first, then below each child in turn, so the first name can
// match at any depth. True from the callback ends the whole search.
bool matchAnywhere(const Node* node, const std::vector<std::string>& names, const std::function<bool(Node*)>& callback) {
  if (matchPath(node, names, 0, callback)) return true;
  for (Node* child : node->getChildren()) {
    if (matchAnywhere(child, names, callback)) return true;
  }
  return false;
}
}  // namespace

void Node::enumerateChildren(const std::string& name, const std::function<bool(Node*)>& callback) const {
  if (name.empty() || !callback) return;
  const bool anyDepth = name.compare(0, 2, "//") == 0;
  std::vector<std::string> names;
  std::size_t start = anyDepth ? 2 : 0;
  // Splits at each slash: "//a/b" starts at 2 and gives "a" and "b". A trailing slash adds an
  // empty name, since start may equal the length, and the check below then rejects the whole path
  // without calling back.
  while (start <= name.size()) {
    const std::size_t slash = name.find('/', start);
    const std::size_t end = slash == std::string::npos ? name.size() : slash;
    names.push_back(name.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  for (const auto& n : names) {
    if (n.empty()) return;
  }
  if (anyDepth) {
    matchAnywhere(this, names, callback);
  } else {
    matchPath(this, names, 0, callback);
  }
}

void Node::setParent(Node* parent) {
  m_parent = parent;
  // The local matrix stays valid under a new parent, but the world matrix does not, so only the
  // flag for the latter is set.
  m_transformUpdated = true;
}

Scene* Node::getScene() const {
  const Node* root = this;
  while (root->m_parent) root = root->m_parent;
  // Yields null when the topmost node is not a Scene, as for a branch that is not attached to one.
  return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (child == nullptr) return;
  // Only a direct child is removed; a node from elsewhere in the tree is ignored.
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
  // Keep the child alive through its own exit callbacks, which may change this node's children.
  RefPtr<Node> keep(child);
  if (m_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // Searched anew because the callbacks may have shifted the list or removed this very child. In
  // the latter case the nested call has already released the list's reference, and a second
  // release would be one too many.
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  m_children.erase(it);
  child->setParent(nullptr);
  ++s_sceneGraphRevision;
  child->release();
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Node*> children;
  // The list is emptied before any callback runs, so a child that removes itself or a sibling
  // meanwhile is not found and is not released twice. The references are dropped in a second loop,
  // which keeps all siblings alive until the last callback has returned.
  children.swap(m_children);
  ++s_sceneGraphRevision;
  for (Node* child : children) {
    if (m_running) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
  }
  for (Node* child : children) child->release();
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (child == nullptr || child->m_parent != this) return;
  child->m_localZOrder = localZOrder;
  // A fresh arrival number puts the child behind its equals even if z stays the same: with A and B
  // both at 0, reordering A to 0 gives B, A.
  child->m_orderOfArrival = ++s_globalOrderOfArrival;
  m_reorderChildDirty = true;
  ++s_sceneGraphRevision;
}

void Node::sortAllChildren() {
  if (!m_reorderChildDirty) return;
  // std::sort does not keep equal elements in order, so the arrival number, unique to each
  // insertion or reordering, settles ties.
  std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
    if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
    return a->m_orderOfArrival < b->m_orderOfArrival;
  });
  m_reorderChildDirty = false;
}

void Node::setLocalZOrder(int localZOrder) {
  if (m_parent) {
    // Goes through the parent so that its list is marked for sorting; a node without a parent just
    // stores the value.
    m_parent->reorderChild(this, localZOrder);
  } else {
    m_localZOrder = localZOrder;
  }
}

// Two flags, since they are cleared at different times: m_transformDirty when the local matrix is
// rebuilt, m_transformUpdated when a visit refreshes the world matrix. A getter called between
// setter and visit clears only the first, and the visit still notices the move.
void Node::markTransformDirty() {
  m_transformDirty = true;
  m_transformUpdated = true;
}

void Node::setPosition(const Vec2& position) {
  if (m_position == position) return;
  m_position = position;
  markTransformDirty();
}

void Node::getPosition(float* x, float* y) const {
  if (x) *x = m_position.x;
  if (y) *y = m_position.y;
}

void Node::setPositionZ(float z) {
  if (m_positionZ == z) return;
  m_positionZ = z;
  markTransformDirty();
}

void Node::setPosition3D(const Vec3& position) {
  // Both parts go through their virtual setters, so a subclass that overrides either one sees the
  // change.
  setPositionZ(position.z);
  setPosition(position.xy());
}

void Node::setRotation(float degrees) {
  if (m_rotation.z == degrees) return;
  m_rotation.z = degrees;
  markTransformDirty();
}

void Node::setRotation3D(const Vec3& degrees) {
  if (m_rotation == degrees) return;
  m_rotation = degrees;
  markTransformDirty();
}

void Node::setScale(float scale) {
  m_scaleX = m_scaleY = m_scaleZ = scale;
  markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
  m_scaleX = scaleX;
  m_scaleY = scaleY;
  markTransformDirty();
}

void Node::setScaleX(float scaleX) {
  m_scaleX = scaleX;
  markTransformDirty();
}

void Node::setScaleY(float scaleY) {
  m_scaleY = scaleY;
  markTransformDirty();
}

void Node::setScaleZ(float scaleZ) {
  m_scaleZ = scaleZ;
  markTransformDirty();
}

void Node::setSkewX(float degrees) {
  m_skewX = degrees;
  markTransformDirty();
}

void Node::setSkewY(float degrees) {
  m_skewY = degrees;
  markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
  if (m_anchorPoint == anchor) return;
  m_anchorPoint = anchor;
  m_anchorPointInPoints = Vec2(m_contentSize.width * anchor.x, m_contentSize.height * anchor.y);
  markTransformDirty();
}

void Node::setContentSize(const Size& size) {
  if (m_contentSize == size) return;
  m_contentSize = size;
  // The anchor in points depends on both size and anchor, so each of the two setters recomputes
  // it: a width of 200 with anchor x 0.5 gives 100.
  m_anchorPointInPoints = Vec2(size.width * m_anchorPoint.x, size.height * m_anchorPoint.y);
  markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  if (m_ignoreAnchorPointForPosition == ignore) return;
  m_ignoreAnchorPointForPosition = ignore;
  markTransformDirty();
}

Rect Node::getBoundingBox() const {
  const Mat4& t = getNodeToParentTransform();
  // All four corners are needed, because rotation, skew or a negative scale can make any of them
  // the extreme one. A 10 by 20 node turned by 90 degrees gives a box 20 wide and 10 high.
  const Vec2 corners[4] = {t.transformPoint(Vec2(0, 0)), t.transformPoint(Vec2(m_contentSize.width, 0)),
                           t.transformPoint(Vec2(0, m_contentSize.height)),
                           t.transformPoint(Vec2(m_contentSize.width, m_contentSize.height))};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void Node::setColor(const Color3B& color) {
  m_realColor = color;
  updateCascadeColor();
}

void Node::setOpacity(std::uint8_t opacity) {
  m_realOpacity = opacity;
  updateCascadeOpacity();
}

void Node::updateCascadeColor() {
  // A parent that does not cascade counts as white, the neutral factor, so the node then shows its
  // own colour.
  const Color3B parentColor =
      m_parent && m_parent->isCascadeColorEnabled() ? m_parent->getDisplayedColor() : Color3B::WHITE;
  updateDisplayedColor(parentColor);
}

void Node::updateCascadeOpacity() {
  const std::uint8_t parentOpacity =
      m_parent && m_parent->isCascadeOpacityEnabled() ? m_parent->getDisplayedOpacity() : 255;
  updateDisplayedOpacity(parentOpacity);
}

// Children receive the product, not the real colour, so factors build up along the chain of
// cascading nodes. The real colour is never altered, which lets the displayed one be worked out
// again at any time.
void Node::updateDisplayedColor(const Color3B& parentColor) {
  m_displayedColor = Color3B(mulByte(m_realColor.r, parentColor.r), mulByte(m_realColor.g, parentColor.g),
                             mulByte(m_realColor.b, parentColor.b));
  if (m_cascadeColorEnabled) {
    for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
  }
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
  m_displayedOpacity = mulByte(m_realOpacity, parentOpacity);
  if (m_cascadeOpacityEnabled) {
    for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
  }
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (m_cascadeColorEnabled == enabled) return;
  m_cascadeColorEnabled = enabled;
  if (enabled) {
    updateCascadeColor();
  } else {
    // White takes this node's factor back out of the children, which would otherwise keep the last
    // tint they were given.
    for (Node* child : m_children) child->updateDisplayedColor(Color3B::WHITE);
  }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (m_cascadeOpacityEnabled == enabled) return;
  m_cascadeOpacityEnabled = enabled;
  if (enabled) {
    updateCascadeOpacity();
  } else {
    for (Node* child : m_children) child->updateDisplayedOpacity(255);
  }
}

// Rebuilds the cached matrix only when a setter has marked it dirty. The factor added last acts on
// a point first: anchor shift, scale, skew, rotation about z, y, x, then position. With size 100
// by 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the lower left corner goes to (-50,
// -25), (-100, -50) and then (100, 50).
const Mat4& Node::getNodeToParentTransform() const {
  if (!m_transformDirty) return m_transform;
  Vec2 origin = m_position;
  // Cancels the anchor shift made at the end, so an unscaled, unrotated node has its lower left
  // corner at the position, while scale and rotation still work about the anchor.
  if (m_ignoreAnchorPointForPosition) origin += m_anchorPointInPoints;
  Mat4 t = Mat4::translation(Vec3(origin, m_positionZ));
  // Angles are clockwise for callers, hence the minus sign in the three rotations.
  if (m_rotation.x != 0.0f) t = t * Mat4::rotationX(-m_rotation.x * kDegToRad);
  if (m_rotation.y != 0.0f) t = t * Mat4::rotationY(-m_rotation.y * kDegToRad);
  if (m_rotation.z != 0.0f) t = t * Mat4::rotationZ(-m_rotation.z * kDegToRad);
  if (m_skewX != 0.0f || m_skewY != 0.0f) {
    Mat4 skew;
    skew.m[4] = std::tan(m_skewX * kDegToRad);
    skew.m[1] = std::tan(m_skewY * kDegToRad);
    t = t * skew;
  }
  if (m_scaleX != 1.0f || m_scaleY != 1.0f || m_scaleZ != 1.0f) {
    t = t * Mat4::scale(Vec3(m_scaleX, m_scaleY, m_scaleZ));
  }
  if (m_anchorPointInPoints != Vec2::ZERO) t = t * Mat4::translation(Vec3(-m_anchorPointInPoints, 0.0f));
  m_transform = t;
  m_transformDirty = false;
  return m_transform;
}

Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }

Mat4 Node::getNodeToWorldTransform() const {
  Mat4 t = getNodeToParentTransform();
  // Climbs the parents, putting each one's matrix on the left. The result reflects setters called
  // since the last visit, unlike m_modelViewTransform.
  for (const Node* p = m_parent; p != nullptr; p = p->m_parent) t = p->getNodeToParentTransform() * t;
  return t;
}

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().transformPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

void Node::setCameraMask(unsigned short mask, bool applyChildren) {
  m_cameraMask = mask;
  if (applyChildren) {
    for (Node* child : m_children) child->setCameraMask(mask, true);
  }
}

void Node::onEnter() {
  // Indexed with the size read anew each time, as a child's onEnter may append siblings. m_running
  // is still false then, so insertChild does not enter them and this loop does, once.
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->onEnter();
  m_running = true;
  resume();
}

void Node::onEnterTransitionDidFinish() {
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->onExitTransitionDidStart();
}

void Node::onExit() {
  // The mirror of onEnter: this node pauses and stops counting as running before its children
  // exit, so a child added from here on is not entered.
  pause();
  m_running = false;
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->onExit();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  m_eventDispatcher->removeEventListenersForTarget(this);
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->cleanup();
}

void Node::update(float) {}

// Recomputes the world matrix if the parent moved or this node changed, and otherwise keeps the
// last one. The returned flags carry the dirty bit on, so the whole branch below a moved node
// follows; other bits pass through unchanged.
std::uint32_t Node::processParentFlags(const Mat4& parentTransform, std::uint32_t parentFlags) {
  std::uint32_t flags = parentFlags;
  if ((parentFlags & FLAGS_TRANSFORM_DIRTY) || m_transformUpdated) {
    m_modelViewTransform = parentTransform * getNodeToParentTransform();
    flags |= FLAGS_TRANSFORM_DIRTY;
    m_transformUpdated = false;
  }
  return flags;
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
  if (!m_visible || m_forceInvisible) {
    // Its transform is not followed while hidden: it is worked out again when the node shows.
    m_transformUpdated = true;
    return;
  }
  // Decides only this node's own drawing and slot; children are visited regardless, since each has
  // its own camera mask.
  const bool seen = isVisitableByVisitingCamera();
  std::uint32_t flags;
  const Mat4& parent = m_overrideParent ? m_overrideParent->getModelViewTransform() : parentTransform;
  // The parent flags tell nothing about moves of the override node, so its matrix is taken as
  // changed at each visit.
  if (m_overrideParent) parentFlags |= FLAGS_TRANSFORM_DIRTY;
  if (m_updateSlot && seen) {
    // The camera is lent to the slot for the length of Invoke and cleared afterwards, so no
    // pointer to it stays behind.
    m_updateSlot->visitingCamera = Camera::getVisitingCamera();
    m_updateSlot->Invoke();
    m_updateSlot->visitingCamera = nullptr;
    if (m_updateSlot->mode == UpdateSlot::MODE_ROTATION) {
      // In this mode the first three floats of the matrix are read as degrees about x, y and z.
      const float* r = m_updateSlot->matrix.m;
      setRotation3D(Vec3(r[0], r[1], r[2]));
    }
    m_transformUpdated = true;
  }
  // The slot's matrix goes between parent and local transform. This also runs when the camera does
  // not see the node, using the matrix the slot holds, so children are still placed by it. The
  // dirty bit is set by hand because processParentFlags is bypassed.
  if (m_updateSlot && m_updateSlot->mode == UpdateSlot::MODE_MATRIX) {
    m_modelViewTransform = parent * m_updateSlot->matrix * getNodeToParentTransform();
    m_transformUpdated = false;
    flags = parentFlags | FLAGS_TRANSFORM_DIRTY;
  } else {
    flags = processParentFlags(parent, parentFlags);
  }
  if (renderer && seen) renderer->noteVisit();
  // Must precede the loops: the first stops at the first child with z of 0 or more, and the second
  // continues from the same index. With z values -1, 0, 2 the order is -1, the node itself, 0, 2.
  sortAllChildren();
  std::size_t i = 0;
  for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) {
    m_children[i]->visit(renderer, m_modelViewTransform, flags);
  }
  if (seen && m_visibleSelf) {
    draw(renderer, m_modelViewTransform, flags);
  } else if (flags & FLAGS_TRANSFORM_DIRTY) {
    // What only drawing reaches (a widget's own parts) follows the move at the next drawing.
    m_transformUpdated = true;
  }
  for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, m_modelViewTransform, flags);
}

bool Node::isVisitableByVisitingCamera() const {
  const Camera* camera = Camera::getVisitingCamera();
  return camera == nullptr || camera->sees(m_cameraMask);
}

void Node::setForceInvisible(bool on) {
  if (m_forceInvisible && !on) {
    // Cleared before setVisible, so an override already sees the force ended. Switching off a
    // force that was not on changes no visibility.
    m_forceInvisible = false;
    setVisible(m_visibleGuard ? m_visibleWish : true);
    return;
  }
  m_forceInvisible = on;
}

void Node::setVisibleGuarded(bool visible) {
  if (m_visibleGuard && m_forceInvisible) {
    m_visibleWish = visible;
    return;
  }
  // The wish is recorded outside a force as well: a node hidden through this setter, then forced
  // invisible and released with the guard on, stays hidden.
  m_visibleWish = visible;
  setVisible(visible);
}

void Node::connectBillboardUpater(std::unique_ptr<BillboardUpdater> updater) {
  m_billboardUpdater = std::move(updater);
}

void Node::connectUpdateSlot(std::unique_ptr<UpdateSlot> slot) {
  m_updateSlot = std::move(slot);
  // Makes the next visit rebuild the world matrix, so nothing of a former slot's matrix remains
  // when the slot is replaced or removed with null.
  m_transformUpdated = true;
}

void Node::draw(Renderer*, const Mat4&, std::uint32_t) {}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

// Registers as paused while the node is not running; the resume in onEnter then starts it. The
// other schedule calls and runAction pass the same flag.
void Node::scheduleUpdateWithPriority(int priority) { m_scheduler->scheduleUpdate(this, priority, !m_running); }

void Node::unscheduleUpdate() { m_scheduler->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
  m_scheduler->schedule(callback, this, 0.0f, !m_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
  m_scheduler->schedule(callback, this, interval, !m_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
  m_scheduler->schedule(callback, this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
  m_scheduler->schedule(callback, this, 0.0f, 0, delay, !m_running, key);
}

void Node::unschedule(const std::string& key) { m_scheduler->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return m_scheduler->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { m_scheduler->unscheduleAllForTarget(this); }

// Returns its argument, so an action can be created, started and kept in one expression; null is
// handed back and nothing is started.
Action* Node::runAction(Action* action) {
  if (action == nullptr) return nullptr;
  m_actionManager->addAction(action, this, !m_running);
  return action;
}

void Node::stopAllActions() { m_actionManager->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { m_actionManager->removeAction(action); }

void Node::stopActionByTag(int tag) { m_actionManager->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { m_actionManager->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return m_actionManager->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
  return m_actionManager->getNumberOfRunningActionsInTarget(this);
}

void Node::pause() {
  m_scheduler->pauseTarget(this);
  m_actionManager->pauseTarget(this);
  m_eventDispatcher->pauseEventListenersForTarget(this);
}

// onEnter calls this, so a pause made by hand does not outlast leaving and entering again.
void Node::resume() {
  m_scheduler->resumeTarget(this);
  m_actionManager->resumeTarget(this);
  m_eventDispatcher->resumeEventListenersForTarget(this);
}

}  // namespace tovix2d
