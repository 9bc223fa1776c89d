#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tovix2d/base/Color.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/math/Mat4.h"
#include "tovix2d/math/Vec2.h"
#include "tovix2d/math/Vec3.h"

namespace tovix2d {

class Action;
class ActionManager;
class BillboardUpdater;
class UpdateSlot;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Touch;

// A node of the scene graph. Children are retained and kept in local z order (equal z in the
// order they were added or reordered); a child with negative z is visited before its parent,
// the others after it. Positions, sizes and points are in the parent's space, y upwards;
// rotation is in degrees, clockwise.
class Node : public Ref {
public:
  static constexpr int INVALID_TAG = -1;

  // Bits a visit passes down to the children.
  enum : std::uint32_t { FLAGS_TRANSFORM_DIRTY = 1u << 0, FLAGS_CONTENT_SIZE_DIRTY = 1u << 1 };

  static Node* create();

  Node();
  ~Node() override;
  virtual bool init();

  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  template <class T>
  T* getChildByName(const std::string& name) const {
    return dynamic_cast<T*>(getChildByName(name));
  }
  // A name path "a/b/c" matched below this node's children; a leading "//" lets the first
  // name match at any depth. The callback answers true to stop.
  void enumerateChildren(const std::string& name, const std::function<bool(Node*)>& callback) const;
  const std::vector<Node*>& getChildren() const { return m_children; }
  std::size_t getChildrenCount() const { return m_children.size(); }
  Node* getParent() const { return m_parent; }
  virtual void setParent(Node* parent);
  Scene* getScene() const;

  virtual void removeFromParent();
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int localZOrder);
  virtual void sortAllChildren();

  virtual void setLocalZOrder(int localZOrder);
  int getLocalZOrder() const { return m_localZOrder; }
  // Kept for the renderer's ordering across the tree; the headless visit does not use it.
  virtual void setGlobalZOrder(float globalZOrder) { m_globalZOrder = globalZOrder; }
  float getGlobalZOrder() const { return m_globalZOrder; }
  std::uint64_t getOrderOfArrival() const { return m_orderOfArrival; }
  virtual void setTag(int tag) { m_tag = tag; }
  int getTag() const { return m_tag; }
  virtual void setName(const std::string& name) { m_name = name; }
  const std::string& getName() const { return m_name; }

  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return m_position; }
  void getPosition(float* x, float* y) const;
  void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
  void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }
  virtual void setPositionZ(float z);
  float getPositionZ() const { return m_positionZ; }
  virtual void setPosition3D(const Vec3& position);
  Vec3 getPosition3D() const { return {m_position.x, m_position.y, m_positionZ}; }

  virtual void setRotation(float degrees);
  float getRotation() const { return m_rotation.z; }
  // Degrees about x, y and z, applied z first; setRotation is the z part.
  virtual void setRotation3D(const Vec3& degrees);
  Vec3 getRotation3D() const { return m_rotation; }

  virtual void setScale(float scale);
  virtual void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  virtual void setScaleZ(float scaleZ);
  // The x scale; meaningful when x and y agree.
  float getScale() const { return m_scaleX; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  float getScaleZ() const { return m_scaleZ; }

  virtual void setSkewX(float degrees);
  virtual void setSkewY(float degrees);
  float getSkewX() const { return m_skewX; }
  float getSkewY() const { return m_skewY; }

  // Normalised: (0, 0) the lower left corner, (1, 1) the upper right.
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return m_anchorPoint; }
  const Vec2& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return m_contentSize; }
  // When set, the position places the lower left corner instead of the anchor point.
  virtual void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
  // The content rectangle in the parent's space (its bounding box after the transform).
  Rect getBoundingBox() const;

  virtual void setVisible(bool visible) { m_visible = visible; }
  virtual bool isVisible() const { return m_visible; }
  // --- the makers' additions: visibility, transform link and slots ---
  // A force-invisible node is not drawn, nor its children, whatever its visible flag says;
  // switching it off when it was on also makes the node visible.
  void setForceInvisible(bool on);
  bool isForceInvisible() const { return m_forceInvisible; }
  // Only the node's own drawing; its children are visited as before.
  virtual void setVisible_selfOnly(bool visible) { m_visibleSelf = visible; }
  bool isVisible_selfOnly() const { return m_visibleSelf; }
  // With the guard on, the guarded setter leaves a force-invisible node hidden and keeps the
  // wish for when the force ends; without it, the guarded setter is setVisible.
  void setVisibleSelfGuard(bool on) { m_visibleGuard = on; }
  bool isVisibleSelfGuard() const { return m_visibleGuard; }
  void setVisibleGuarded(bool visible);
  // The node takes the world transform of `node` (an ancestor, or a node visited before it,
  // not retained) as its parent transform; none restores its own parent.
  void setOverrideParentTransform(Node* node) { m_overrideParent = node; m_transformUpdated = true; }
  Node* getOverrideParentTransform() const { return m_overrideParent; }
  void connectBillboardUpater(std::unique_ptr<BillboardUpdater> updater);
  BillboardUpdater* getBillboardUpdater() const { return m_billboardUpdater.get(); }
  void connectUpdateSlot(std::unique_ptr<UpdateSlot> slot);
  UpdateSlot* getUpdateSlot() const { return m_updateSlot.get(); }
  // Whether the camera of the visit in progress sees the node (true outside a visit).
  bool isVisitableByVisitingCamera() const;
  // --- end makers' additions ---

  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return m_realColor; }
  const Color3B& getDisplayedColor() const { return m_displayedColor; }
  virtual void setOpacity(std::uint8_t opacity);
  std::uint8_t getOpacity() const { return m_realOpacity; }
  std::uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
  // A cascading node multiplies its displayed colour or opacity into its children's.
  virtual void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return m_cascadeColorEnabled; }
  virtual void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacityEnabled; }
  // Nodes with a texture premultiply; a plain node has no colour of its own to modify.
  virtual void setOpacityModifyRGB(bool /*value*/) {}
  virtual bool isOpacityModifyRGB() const { return false; }
  virtual void updateDisplayedColor(const Color3B& parentColor);
  virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);

  virtual const Mat4& getNodeToParentTransform() const;
  Mat4 getParentToNodeTransform() const;
  Mat4 getNodeToWorldTransform() const;
  Mat4 getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same, with points measured from the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

  // Which cameras see the node; bit 0 is the default camera.
  virtual void setCameraMask(unsigned short mask, bool applyChildren = true);
  unsigned short getCameraMask() const { return m_cameraMask; }

  void setUserData(void* data) { m_userData = data; }
  void* getUserData() const { return m_userData; }
  void setUserObject(Ref* object) { m_userObject = object; }
  Ref* getUserObject() const { return m_userObject.get(); }

  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops the node's actions, callbacks and listeners, and those of its children.
  virtual void cleanup();
  bool isRunning() const { return m_running; }

  virtual void update(float delta);
  virtual void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags);
  virtual void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags);
  // The transform of the last visit (node to world).
  const Mat4& getModelViewTransform() const { return m_modelViewTransform; }

  // Callbacks and actions of a node that is not running wait until it enters.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void schedule(const std::function<void(float)>& callback, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                const std::string& key);
  void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  Scheduler* getScheduler() const { return m_scheduler; }

  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;
  ActionManager* getActionManager() const { return m_actionManager; }

  EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }

  // Stops or restarts the node's callbacks, actions and listeners (not its children's).
  virtual void pause();
  virtual void resume();

  // Grows whenever a child is added, removed or reordered anywhere; listeners bound to
  // nodes are re-sorted when it has changed.
  static std::uint64_t sceneGraphRevision() { return s_sceneGraphRevision; }

protected:
  void insertChild(Node* child, int localZOrder);
  void detachChild(Node* child, bool cleanup);
  void markTransformDirty();
  std::uint32_t processParentFlags(const Mat4& parentTransform, std::uint32_t parentFlags);
  void updateCascadeColor();
  void updateCascadeOpacity();

  Node* m_parent = nullptr;
  std::vector<Node*> m_children;
  bool m_reorderChildDirty = false;
  int m_localZOrder = 0;
  float m_globalZOrder = 0.0f;
  std::uint64_t m_orderOfArrival = 0;
  int m_tag = INVALID_TAG;
  std::string m_name;

  Vec2 m_position;
  float m_positionZ = 0.0f;
  Vec3 m_rotation;
  float m_scaleX = 1.0f;
  float m_scaleY = 1.0f;
  float m_scaleZ = 1.0f;
  float m_skewX = 0.0f;
  float m_skewY = 0.0f;
  Vec2 m_anchorPoint;
  Vec2 m_anchorPointInPoints;
  Size m_contentSize;
  bool m_ignoreAnchorPointForPosition = false;
  bool m_visible = true;

  mutable Mat4 m_transform;
  mutable bool m_transformDirty = true;
  bool m_transformUpdated = true;
  Mat4 m_modelViewTransform;

  Color3B m_realColor = Color3B::WHITE;
  Color3B m_displayedColor = Color3B::WHITE;
  std::uint8_t m_realOpacity = 255;
  std::uint8_t m_displayedOpacity = 255;
  bool m_cascadeColorEnabled = false;
  bool m_cascadeOpacityEnabled = false;

  unsigned short m_cameraMask = 1;
  bool m_forceInvisible = false;
  bool m_visibleSelf = true;
  bool m_visibleGuard = false;
  bool m_visibleWish = true;
  Node* m_overrideParent = nullptr;
  std::unique_ptr<BillboardUpdater> m_billboardUpdater;
  std::unique_ptr<UpdateSlot> m_updateSlot;
  void* m_userData = nullptr;
  RefPtr<Ref> m_userObject;
  bool m_running = false;

  Scheduler* m_scheduler = nullptr;
  ActionManager* m_actionManager = nullptr;
  EventDispatcher* m_eventDispatcher = nullptr;

private:
  static std::uint64_t s_globalOrderOfArrival;
  static std::uint64_t s_sceneGraphRevision;
};

}  // namespace tovix2d
