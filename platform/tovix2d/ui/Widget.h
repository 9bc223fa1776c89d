#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/EventListenerTouchOneByOne.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/LayoutParameter.h"

namespace tovix2d {

class Sprite;
class Touch;
class Event;

namespace ui {

// Where a widget's image comes from: an image file, or a sprite frame of the frame cache.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

// The base of the UI widgets: a node with a touch listener of its own (bound to its place in
// the drawing order, swallowing by default), enabled, bright and highlighted states, touch
// and click callbacks, and renderer nodes (images, title labels) kept apart from its
// children so that a search of the tree does not meet them. A touch is taken when it begins
// inside the widget while it and its ancestors are shown and enabled and no clipping parent
// cuts the point away; it is passed up to the parent widgets so that scroll views can take
// it over. Main thread only.
class Widget : public Node {
public:
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };
  using TouchCallback = std::function<void(Ref*, TouchEventType)>;
  using ClickCallback = std::function<void(Ref*)>;

  static Widget* create();

  Widget();
  ~Widget() override;
  bool init() override;

  // --- states ---
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  void setBright(bool bright);
  bool isBright() const { return m_bright; }
  void setBrightStyle(BrightStyle style);
  BrightStyle getBrightStyle() const { return m_brightStyle; }
  virtual void setHighlighted(bool highlighted);
  bool isHighlighted() const { return m_highlight; }

  // --- touch ---
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return m_touchEnabled; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return m_swallowTouches; }
  void setPropagateTouchEvents(bool propagate) { m_propagateTouchEvents = propagate; }
  bool isPropagateTouchEvents() const { return m_propagateTouchEvents; }
  void addTouchEventListener(TouchCallback callback) { m_touchEventCallback = std::move(callback); }
  void addClickEventListener(ClickCallback callback) { m_clickEventCallback = std::move(callback); }
  // A point in world space inside the widget's content rectangle.
  virtual bool hitTest(const Vec2& worldPoint) const;
  // No clipping layout above the widget cuts the point away.
  bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
  const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
  const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
  const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }
  EventListenerTouchOneByOne* getTouchListener() const { return m_touchListener.get(); }

  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // A touch of a descendant widget, passed up before that widget reacts to it.
  virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
  void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
  Widget* getWidgetParent() const;

  // --- size ---
  // With adapting on, the content size follows the widget's image (or title).
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }
  const Size& getCustomSize() const { return m_customSize; }
  virtual Size getVirtualRendererSize() const;
  virtual Node* getVirtualRenderer() { return this; }
  void setContentSize(const Size& size) override;
  void setLayoutParameter(LayoutParameter* parameter) { m_layoutParameter = parameter; }
  LayoutParameter* getLayoutParameter() const { return m_layoutParameter.get(); }

  // --- renderer nodes ---
  void addProtectedChild(Node* child, int localZOrder = 0, int tag = INVALID_TAG);
  void removeProtectedChild(Node* child, bool cleanup = true);
  void removeAllProtectedChildren();
  const std::vector<Node*>& getProtectedChildren() const { return m_protectedChildren; }

  // --- node ---
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void cleanup() override;
  void updateDisplayedColor(const Color3B& parentColor) override;
  void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
  void setCameraMask(unsigned short mask, bool applyChildren = true) override;
  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

  // Loads an image into a renderer sprite; an empty or unknown name leaves it without image.
  static bool loadSpriteTexture(Sprite* renderer, const std::string& name, TextureResType type);
  // Nine-slice on or off for a renderer; empty insets take the middle third of the image.
  static void setRendererScale9(Sprite* renderer, bool enabled, const Rect& capInsets);

protected:
  virtual void onSizeChanged() {}
  virtual void onPressStateChangedToNormal() {}
  virtual void onPressStateChangedToPressed() {}
  virtual void onPressStateChangedToDisabled() {}
  virtual void pushDownEvent();
  virtual void moveEvent();
  virtual void releaseUpEvent();
  virtual void cancelUpEvent();
  bool isAncestorsEnabled() const;
  bool isAncestorsVisible() const;
  void updateSizeFromRenderer();

  bool m_enabled = true;
  bool m_bright = true;
  BrightStyle m_brightStyle = BrightStyle::NONE;
  bool m_highlight = false;
  bool m_touchEnabled = false;
  bool m_swallowTouches = true;
  bool m_propagateTouchEvents = true;
  bool m_hitted = false;
  bool m_ignoreSize = false;
  Size m_customSize;
  Vec2 m_touchBeganPosition;
  Vec2 m_touchMovePosition;
  Vec2 m_touchEndPosition;
  TouchCallback m_touchEventCallback;
  ClickCallback m_clickEventCallback;
  RefPtr<EventListenerTouchOneByOne> m_touchListener;
  RefPtr<LayoutParameter> m_layoutParameter;
  std::vector<Node*> m_protectedChildren;

private:
  void registerTouchListener();
};

}  // namespace ui
}  // namespace tovix2d
