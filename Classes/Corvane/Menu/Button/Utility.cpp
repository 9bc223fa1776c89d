/*
 * Supplies the press feedback and the listener wiring that buttons build on. A touch shrinks the
 * visual node, and release or leaving the target scales it back; only a release inside leads to
 * the tap. Callers may replace single handlers on the returned listener, as Button::Basic does.
 */
#include "Corvane/Menu/Button/Utility.h"

#include <utility>

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/ActionInterval.h"

namespace Corvane {
namespace Menu {
namespace Button {
namespace Utility {

tovix2d::Action* createBeganTouchAction() {
  return &::refOfThrow(tovix2d::ScaleTo::create(s_touch_duration, 0.9f), "tovix2d::ScaleTo::create(s_touch_duration, 0.9f)",
                       "Classes/Corvane/Menu/Button/Utility", __LINE__, __func__);
}

void runBeganTouchAction(tovix2d::Node& node) { node.runAction(createBeganTouchAction()); }

tovix2d::Action* createEndedTouchAction() {
  // The end scale is fixed at 1.0, not the scale before the press, so a node laid out at 0.5 would
  // end at 1.0.
  return &::refOfThrow(tovix2d::ScaleTo::create(s_touch_duration, 1.0f), "tovix2d::ScaleTo::create(s_touch_duration, 1.0f)",
                       "Classes/Corvane/Menu/Button/Utility", __LINE__, __func__);
}

void runEndedTouchAction(tovix2d::Node& node) { node.runAction(createEndedTouchAction()); }

void updateMovedTouchCancel(tovix2d::Touch& touch, tovix2d::Node& node, Tovix2dEx::EventListenerTouchOneByOne& listener) {
  if (Tovix2dEx::isContains(node, touch)) return;
  // The scale is restored here because the ended handler, which otherwise does it, belongs to a
  // completed press.
  runEndedTouchAction(node);
  listener.setForceCancelled();
}

Tovix2dEx::EventListenerTouchOneByOne* createAndAddEventListener(tovix2d::Node& node, TapCallback tap) {
  return createAndAddEventListener(node, node, std::move(tap));
}

Tovix2dEx::EventListenerTouchOneByOne* createAndAddEventListener(tovix2d::Node& visual, tovix2d::Node& target,
                                                                 TapCallback tap) {
  Tovix2dEx::EventListenerTouchOneByOne* listener = Tovix2dEx::EventListenerTouchOneByOne::create(target, 0);
  // The handlers keep plain pointers, so a visual node separate from the target must live as long
  // as the target's listener.
  tovix2d::Node* v = &visual;
  tovix2d::Node* t = &target;
  listener->setCallbackBegan([v](tovix2d::Touch*, tovix2d::Node*) { runBeganTouchAction(*v); });
  listener->setCallbackMoved([v, t, listener](tovix2d::Touch* touch, tovix2d::Node*) {
    // The inside test is the target's, the feedback the visual node's.
    if (touch == nullptr || Tovix2dEx::isContains(*t, *touch)) return;
    runEndedTouchAction(*v);
    listener->setForceCancelled();
  });
  listener->setCallbackEnded([v, tap = std::move(tap)](tovix2d::Touch*, tovix2d::Node*) {
    // The feedback is started before the tap runs, so the callback acts on a node already on its
    // way back. An empty tap is allowed.
    runEndedTouchAction(*v);
    if (tap) tap(*v);
  });
  listener->setCallbackCanceled([](tovix2d::Touch*, tovix2d::Node*) {});
  return listener;
}

}  // namespace Utility
}  // namespace Button
}  // namespace Menu
}  // namespace Corvane
