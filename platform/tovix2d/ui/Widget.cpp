/*
 * Gives nodes touch handling, press states, a choice between custom and renderer size, and a
 * separate list of protected children for the sprites that make up their look. A touch is tested
 * in onTouchBegan, then changes the highlight, is passed up through parent widgets and last
 * reaches the widget's own callbacks. Highlight and brightness changes lead to the
 * onPressStateChanged hooks, and size changes to onSizeChanged, which subclasses override.
 * Protected children aren't in the ordinary child list, so entering, leaving, cleanup, colour,
 * camera mask and drawing are each forwarded to them here.
 */
#include "tovix2d/ui/Widget.h"

#include <algorithm>
#include <stdexcept>

#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/Touch.h"
#include "tovix2d/ui/Layout.h"

namespace tovix2d {
namespace ui {

Widget* Widget::create() { return createAutoreleased<Widget>(); }

Widget::Widget() = default;

Widget::~Widget() {
  // The listener's lambdas hold a bare pointer to this widget, so it must be off the dispatcher
  // before the widget is gone.
  if (m_touchListener) m_eventDispatcher->removeEventListener(m_touchListener.get());
  for (Node* child : m_protectedChildren) {
    // Someone else may still hold the child, so its parent pointer is cleared before the reference
    // taken in addProtectedChild is given back.
    child->setParent(nullptr);
    child->release();
  }
  m_protectedChildren.clear();
}

bool Widget::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  m_enabled = true;
  m_bright = true;
  m_brightStyle = BrightStyle::NORMAL;
  return true;
}

// --- states ---

void Widget::setEnabled(bool enabled) {
  // m_enabled decides whether touches are taken; setBright changes the look to match.
  m_enabled = enabled;
  setBright(enabled);
}

void Widget::setBright(bool bright) {
  m_bright = bright;
  if (bright) {
    // Coming back from the disabled look, the style may still be NORMAL, and setBrightStyle would
    // then return early. NONE makes sure the normal hook runs.
    m_brightStyle = BrightStyle::NONE;
    setBrightStyle(BrightStyle::NORMAL);
  } else {
    onPressStateChangedToDisabled();
  }
}

void Widget::setBrightStyle(BrightStyle style) {
  if (m_brightStyle == style) return;
  m_brightStyle = style;
  if (style == BrightStyle::HIGHLIGHT) {
    onPressStateChangedToPressed();
  } else if (style == BrightStyle::NORMAL) {
    onPressStateChangedToNormal();
  }
}

void Widget::setHighlighted(bool highlighted) {
  // The hooks run on a change only, so repeated moves inside the widget don't restart the pressed
  // look.
  if (highlighted == m_highlight) return;
  m_highlight = highlighted;
  if (m_bright) {
    if (highlighted) {
      onPressStateChangedToPressed();
    } else {
      onPressStateChangedToNormal();
    }
  } else {
    // A widget that isn't bright keeps its disabled look, while m_highlight still follows the
    // touch.
    onPressStateChangedToDisabled();
  }
}

// --- touch ---

void Widget::registerTouchListener() {
  // The listener is made once and kept, so turning touch off and on again registers the same
  // object.
  if (!m_touchListener) {
    m_touchListener = EventListenerTouchOneByOne::create();
    m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    m_touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  }
  m_touchListener->setSwallowTouches(m_swallowTouches);
  // Both setTouchEnabled and onEnter come here, so a listener still registered must not be added
  // twice.
  if (!m_touchListener->isRegistered()) {
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
  }
}

void Widget::setTouchEnabled(bool enabled) {
  if (enabled == m_touchEnabled) return;
  m_touchEnabled = enabled;
  if (enabled) {
    registerTouchListener();
  } else if (m_touchListener) {
    m_eventDispatcher->removeEventListener(m_touchListener.get());
  }
}

void Widget::setSwallowTouches(bool swallow) {
  m_swallowTouches = swallow;
  if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  // Tested in the widget's own space, so its position, scale and rotation are already accounted
  // for.
  const Vec2 local = convertToNodeSpace(worldPoint);
  return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
  for (Node* p = m_parent; p != nullptr; p = p->getParent()) {
    auto* layout = dynamic_cast<Layout*>(p);
    // A point outside any clipping Layout above lies on a part that is cut off from view, so it
    // can't hit the widget.
    if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
  }
  return true;
}

bool Widget::isAncestorsEnabled() const {
  for (Node* p = m_parent; p != nullptr; p = p->getParent()) {
    auto* widget = dynamic_cast<Widget*>(p);
    if (widget && !widget->isEnabled()) return false;
  }
  return true;
}

bool Widget::isAncestorsVisible() const {
  // Starts at the widget itself, unlike isAncestorsEnabled, whose caller checks isEnabled
  // separately.
  for (const Node* p = this; p != nullptr; p = p->getParent()) {
    if (!p->isVisible()) return false;
  }
  return true;
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(m_parent); }

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  // Only a direct parent that is a Widget gets the event; a plain node in between ends the chain.
  if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  // By default a widget just hands the event on to its own parent, with the original sender, until
  // one has propagation off.
  if (m_propagateTouchEvents) propagateTouchEvent(event, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
  // Parents and callbacks run below and may release the widget; the reference keeps it alive to
  // the end.
  RefPtr<Widget> keep(this);
  // Cleared first, so a widget that is disabled or hidden can't keep the hit of an earlier touch.
  m_hitted = false;
  if (isEnabled() && isAncestorsEnabled() && isAncestorsVisible()) {
    m_touchBeganPosition = touch->getLocation();
    m_hitted = hitTest(m_touchBeganPosition) && isClippingParentContainsPoint(m_touchBeganPosition);
  }
  // Returning false declines the touch, so no move or end follows for it.
  if (!m_hitted) return false;
  setHighlighted(true);
  if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
  pushDownEvent();
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  RefPtr<Widget> keep(this);
  m_touchMovePosition = touch->getLocation();
  // Sliding off removes the highlight and sliding back restores it; the state at the end decides
  // between tap and cancel.
  setHighlighted(hitTest(m_touchMovePosition));
  if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
  moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  RefPtr<Widget> keep(this);
  m_touchEndPosition = touch->getLocation();
  // A finger lifted outside is no tap, even when no move reported it leaving.
  if (m_highlight && !hitTest(m_touchEndPosition)) setHighlighted(false);
  if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
  // Read after the parents have seen the event: if one of them dropped the highlight, the touch
  // ends as a cancel. It must also be read before the next line clears it.
  const bool highlighted = m_highlight;
  setHighlighted(false);
  if (highlighted) {
    releaseUpEvent();
  } else {
    cancelUpEvent();
  }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
  RefPtr<Widget> keep(this);
  if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
  setHighlighted(false);
  cancelUpEvent();
}

void Widget::pushDownEvent() {
  if (m_touchEventCallback) m_touchEventCallback(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
  if (m_touchEventCallback) m_touchEventCallback(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
  if (m_touchEventCallback) m_touchEventCallback(this, TouchEventType::ENDED);
  // A click comes after ENDED and never after a cancel, since cancelUpEvent leaves it out.
  if (m_clickEventCallback) m_clickEventCallback(this);
}

void Widget::cancelUpEvent() {
  if (m_touchEventCallback) m_touchEventCallback(this, TouchEventType::CANCELED);
}

// --- size ---

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  m_ignoreSize = ignore;
  // Goes to Node's method directly, because Widget's own setContentSize would overwrite
  // m_customSize with the renderer's size.
  Node::setContentSize(ignore ? getVirtualRendererSize() : m_customSize);
  onSizeChanged();
}

// With no renderer of its own, a plain widget keeps its current size.
Size Widget::getVirtualRendererSize() const { return m_contentSize; }

void Widget::setContentSize(const Size& size) {
  // Remembered even while it is ignored, so ignoreContentAdaptWithSize(false) can bring it back.
  m_customSize = size;
  Node::setContentSize(m_ignoreSize ? getVirtualRendererSize() : size);
  onSizeChanged();
}

void Widget::updateSizeFromRenderer() {
  // A custom size doesn't depend on the renderer, so a new texture leaves it alone.
  if (!m_ignoreSize) return;
  Node::setContentSize(getVirtualRendererSize());
  onSizeChanged();
}

// --- renderer nodes ---

void Widget::addProtectedChild(Node* child, int localZOrder, int tag) {
  if (child == nullptr) throw std::invalid_argument("tovix2d::ui::Widget::addProtectedChild: child is null");
  if (child == this || child->getParent() != nullptr) {
    throw std::logic_error("tovix2d::ui::Widget::addProtectedChild: child already has a parent");
  }
  // The raw pointers in the list own a reference each, given back in removeProtectedChild or the
  // destructor.
  child->retain();
  child->setLocalZOrder(localZOrder);
  child->setTag(tag);
  // Finds the first child with a higher z, so equal ones stay in the order they were added: with
  // -3 and -1 present, a second -3 goes between them. The list is sorted here alone.
  auto pos = std::upper_bound(m_protectedChildren.begin(), m_protectedChildren.end(), localZOrder,
                              [](int z, const Node* n) { return z < n->getLocalZOrder(); });
  m_protectedChildren.insert(pos, child);
  child->setParent(this);
  // The child missed earlier colour and opacity changes, so it takes the current values now.
  if (m_cascadeColorEnabled) child->updateDisplayedColor(m_displayedColor);
  if (m_cascadeOpacityEnabled) child->updateDisplayedOpacity(m_displayedOpacity);
  // Joining a running widget, the child must get the enter calls that the widget itself has
  // already had.
  if (m_running) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Widget::removeProtectedChild(Node* child, bool cleanup) {
  auto it = std::find(m_protectedChildren.begin(), m_protectedChildren.end(), child);
  if (it == m_protectedChildren.end()) return;
  // The list's reference is released at the end, so this one keeps the child valid throughout.
  RefPtr<Node> keep(child);
  if (m_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // The exit and cleanup calls above can run code that changes the list, so the old iterator can't
  // be relied on. If the child is gone already, its reference must not be released again.
  it = std::find(m_protectedChildren.begin(), m_protectedChildren.end(), child);
  if (it == m_protectedChildren.end()) return;
  m_protectedChildren.erase(it);
  child->setParent(nullptr);
  child->release();
}

void Widget::removeAllProtectedChildren() {
  while (!m_protectedChildren.empty()) removeProtectedChild(m_protectedChildren.back(), true);
}

// --- node ---

void Widget::onEnter() {
  Node::onEnter();
  // Indexed rather than iterated, because a child's onEnter may change the list and invalidate
  // iterators.
  for (std::size_t i = 0; i < m_protectedChildren.size(); ++i) m_protectedChildren[i]->onEnter();
  // A clean-up dropped the listener; a widget back in a tree takes touches again.
  if (m_touchEnabled) registerTouchListener();
}

void Widget::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  for (std::size_t i = 0; i < m_protectedChildren.size(); ++i) m_protectedChildren[i]->onEnterTransitionDidFinish();
}

void Widget::onExitTransitionDidStart() {
  // Leaving runs in the reverse order of entering: the protected children first, then the node.
  for (std::size_t i = 0; i < m_protectedChildren.size(); ++i) m_protectedChildren[i]->onExitTransitionDidStart();
  Node::onExitTransitionDidStart();
}

void Widget::onExit() {
  for (std::size_t i = 0; i < m_protectedChildren.size(); ++i) m_protectedChildren[i]->onExit();
  Node::onExit();
}

void Widget::cleanup() {
  Node::cleanup();
  for (std::size_t i = 0; i < m_protectedChildren.size(); ++i) m_protectedChildren[i]->cleanup();
}

void Widget::updateDisplayedColor(const Color3B& parentColor) {
  Node::updateDisplayedColor(parentColor);
  if (m_cascadeColorEnabled) {
    // Uses m_displayedColor, which the Node call above has just worked out from the parent's
    // colour.
    for (Node* child : m_protectedChildren) child->updateDisplayedColor(m_displayedColor);
  }
}

void Widget::updateDisplayedOpacity(std::uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  if (m_cascadeOpacityEnabled) {
    for (Node* child : m_protectedChildren) child->updateDisplayedOpacity(m_displayedOpacity);
  }
}

void Widget::setCameraMask(unsigned short mask, bool applyChildren) {
  Node::setCameraMask(mask, applyChildren);
  if (applyChildren) {
    for (Node* child : m_protectedChildren) child->setCameraMask(mask, true);
  }
}

void Widget::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
  // Drawn as part of the widget's own draw step, in ascending z order and with the widget's
  // transform as their parent's.
  for (std::size_t i = 0; i < m_protectedChildren.size(); ++i) m_protectedChildren[i]->visit(renderer, transform, flags);
}

bool Widget::loadSpriteTexture(Sprite* renderer, const std::string& name, TextureResType type) {
  if (renderer == nullptr) return false;
  if (!name.empty() && type == TextureResType::PLIST) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
      renderer->setSpriteFrame(frame);
      return renderer->getTexture() != nullptr;
    }
  } else if (!name.empty()) {
    renderer->setTexture(name);
    if (renderer->getTexture() != nullptr) return true;
  }
  // An empty name, an unknown frame or a failed load ends here: the old image is cleared and false
  // tells the caller to treat the renderer as not loaded.
  renderer->setTexture(std::string());
  return false;
}

void Widget::setRendererScale9(Sprite* renderer, bool enabled, const Rect& capInsets) {
  if (renderer == nullptr) return;
  if (!enabled) {
    // A centre covering the whole texture leaves no fixed borders, so the sprite stretches evenly.
    renderer->setCenterRectNormalized(Rect(0, 0, 1, 1));
    return;
  }
  const Size size = renderer->getTextureRect().size;
  const bool empty = capInsets.origin == Vec2::ZERO && capInsets.size.width <= 0 && capInsets.size.height <= 0;
  // Empty insets fall back to the middle third: a 90 by 60 texture gets a centre at 30, 20 that is
  // 30 wide and 20 high.
  renderer->setCenterRect(empty ? Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3) : capInsets);
}

}  // namespace ui
}  // namespace tovix2d
