/*
 * Ties one touch listener to a node and turns its events into the panel's virtual on... methods,
 * which by default call the stored callbacks. setup may be called again: it drops the old listener
 * before it makes a new one. With a null node no listener exists, and the methods that use the
 * listener or the root then do nothing.
 */
#include "Corvane/Menu/Panel/Basic.h"

#include "Corvane/Menu/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Panel {

std::shared_ptr<Basic> Basic::create() {
  // The constructor is protected and make_shared needs a public one, which this local type has.
  struct Made : Basic {};
  std::shared_ptr<Basic> panel = std::make_shared<Made>();
  if (!panel->init()) return nullptr;
  return panel;
}

// The listener's callbacks reach this panel: they go with it.
Basic::~Basic() { removeFromEventListener(); }

void Basic::setup(tovix2d::Node* node, int32_t tag) {
  // The old root's listener reaches this panel too: it goes with the old root.
  removeFromEventListener();
  m_root = node;
  m_tag = tag;
  if (node != nullptr) {
    Tovix2dEx::EventListenerTouchOneByOne* listener = Tovix2dEx::EventListenerTouchOneByOne::create(*node, 0);
    listener->setCallbackMoved([node, listener](tovix2d::Touch* touch, tovix2d::Node*) {
      // A touch that slides off the node is cancelled, so lifting it there does not count as a
      // tap.
      if (touch != nullptr && !Tovix2dEx::isContains(*node, *touch)) listener->setForceCancelled();
    });
    listener->setCallbackEnded([this](tovix2d::Touch* touch, tovix2d::Node*) {
      onTap(CallbackInfo{m_tag});
      if (touch != nullptr) onTapTouchInfo(*touch, CallbackInfo{m_tag});
    });
    listener->setCallbackCanceled([this](tovix2d::Touch*, tovix2d::Node*) { onCanceled(CallbackInfo{m_tag}); });
    listener->setCallbackRepeat([this](tovix2d::Node*) { onRepeat(CallbackInfo{m_tag}); });
    listener->setCallbackCheckHit([this](tovix2d::Touch* touch, tovix2d::Node*) {
      // Without a check callback, or without a touch to check, the hit stands.
      return !m_callbackCheckExtend || touch == nullptr || m_callbackCheckExtend(*touch);
    });
    m_listener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(listener);
  }
  onSetup();
}

void Basic::setEnable(bool enable, bool keepLook, int pauseMask) {
  if (m_listener != nullptr) m_listener->setDisable(!enable, pauseMask);
  if (!keepLook) expressEnable(enable);
}

void Basic::expressEnable(bool enable) {
  if (m_root) Utils::setGrayOutNode(*m_root, !enable);
}

void Basic::setVisible(bool visible) {
  if (m_root) m_root->setVisible(visible);
}

void Basic::setForceCancelled() {
  if (m_listener != nullptr) m_listener->setForceCancelled();
}

void Basic::removeFromEventListener() {
  if (m_listener != nullptr) m_listener->removeFromEventDispatcher();
  // Cleared so that a second call, such as the destructor's after an owner's, does nothing.
  m_listener = nullptr;
}

}  // namespace Panel
}  // namespace Menu
}  // namespace Corvane
