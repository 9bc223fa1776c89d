#pragma once

#include <functional>

#include "tovix2d/base/EventListenerTouchOneByOne.h"

namespace tovix2d {
class Node;
class Touch;
}  // namespace tovix2d

namespace Tovix2dEx {

// The touch listener of every button, list and touch catcher. It serves one target node: a
// touch is claimed when the target is showing, the touch lies inside it and the optional hit
// test agrees. Of the listeners that are unique (the default) at most one holds a touch at a
// time. Adds long-touch and auto-repeat timing, per-frame began/ended flags, a tap test and
// an enable mask. It never swallows: listeners behind it still see the touch.
class EventListenerTouchOneByOne : public tovix2d::EventListenerTouchOneByOne {
public:
  using TouchCallback = std::function<void(tovix2d::Touch*, tovix2d::Node*)>;
  using NodeCallback = std::function<void(tovix2d::Node*)>;
  using HitCallback = std::function<bool(tovix2d::Touch*, tovix2d::Node*)>;

  // Registered and updated every frame; priority 0 binds it to the target's place in the tree,
  // any other value is a fixed priority. Autoreleased; the dispatcher holds it while registered.
  static EventListenerTouchOneByOne* create(tovix2d::Node& target, int priority);
  // A unique touch is held, or was released in this frame.
  static bool hasUniqueTouch();

  virtual void removeFromEventDispatcher() = 0;
  virtual EventListenerTouchOneByOne& setUnique(bool unique) = 0;
  virtual bool isUnique() const = 0;
  virtual EventListenerTouchOneByOne& setCallbackBegan(TouchCallback f) = 0;
  virtual EventListenerTouchOneByOne& setCallbackMoved(TouchCallback f) = 0;
  virtual EventListenerTouchOneByOne& setCallbackEnded(TouchCallback f) = 0;
  virtual EventListenerTouchOneByOne& setCallbackCanceled(TouchCallback f) = 0;
  // The engine lost a claimed touch without telling this listener its end (it was disabled).
  virtual EventListenerTouchOneByOne& setCallbackDropped(TouchCallback f) = 0;
  virtual EventListenerTouchOneByOne& setCallbackEndedAndCanceled(TouchCallback f) = 0;
  virtual EventListenerTouchOneByOne& setCallbackCanceledAndDropped(TouchCallback f) = 0;
  virtual EventListenerTouchOneByOne& setCallbackAllEnds(TouchCallback f) = 0;
  virtual EventListenerTouchOneByOne& setCallbackLongTouch(NodeCallback f) = 0;
  // Called with the touch and then every repeat interval once the repeat delay has passed.
  virtual EventListenerTouchOneByOne& setCallbackRepeat(NodeCallback f) = 0;
  virtual EventListenerTouchOneByOne& setCallbackCheckHit(HitCallback f) = 0;
  // Each owner switches its own bits; the listener is enabled while no bit is set.
  virtual EventListenerTouchOneByOne& setDisable(bool on, int bits) = 0;
  virtual int disableBits() const = 0;
  virtual bool hasBegan() const = 0;
  virtual bool isTouching() const = 0;
  virtual bool hasEnded() const = 0;
  // Short enough and the unique touch was taken by this listener.
  virtual bool isTap() const = 0;
  virtual EventListenerTouchOneByOne& setTapTime(float seconds) = 0;
  virtual bool isLongTouched() const = 0;
  // The touch that began last came within 1/3 s of the previous unique touch of this listener.
  virtual bool isDoubleTouch() const = 0;
  virtual EventListenerTouchOneByOne& setLongTouchTime(float seconds) = 0;
  virtual EventListenerTouchOneByOne& setRepeatDelay(float seconds) = 0;
  virtual EventListenerTouchOneByOne& setRepeatInterval(float seconds) = 0;
  // The current touch moves and repeats no more and ends as cancelled.
  virtual EventListenerTouchOneByOne& setForceCancelled() = 0;
  virtual EventListenerTouchOneByOne& changeTarget(tovix2d::Node& node) = 0;
  virtual bool checkHit(tovix2d::Touch* touch) = 0;

protected:
  EventListenerTouchOneByOne() = default;
};

}  // namespace Tovix2dEx
