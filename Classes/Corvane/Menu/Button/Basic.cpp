/*
 * Turns listener events into overridable handlers, which by default call the stored callbacks.
 * Behaviour and pause are kept apart: the behaviour decides looks and whether a tap counts as
 * rejected, and either of them can switch the listener off. Subclasses step in through init,
 * onSetup and onTap; Cycle replaces the tag with its value, Select shows its cover first. The
 * listener's lambdas capture the button, so it takes the listener down when it is destroyed.
 */
#include "Corvane/Menu/Button/Basic.h"

#include <utility>

#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Button {
namespace {
constexpr int kAllPauseBits = -1;
}  // namespace

std::shared_ptr<Basic> Basic::create() {
  // The constructor is protected, so make_shared cannot reach it. A failed init yields an empty
  // pointer.
  std::shared_ptr<Basic> button(new Basic());
  if (!button->init()) return nullptr;
  return button;
}

// The listener's callbacks reach this button: they go with it.
Basic::~Basic() { removeFromEventListener(); }

void Basic::setup(tovix2d::Node* root, int32_t tag, Callback tap) {
  m_root = root;
  m_tag = tag;
  m_listener = nullptr;
  // Without a root the button has no listener, and pausing or cancelling it does nothing.
  if (root == nullptr) return;
  Tovix2dEx::EventListenerTouchOneByOne* listener =
      Utility::createAndAddEventListener(*root, [this](tovix2d::Node&) {
        // The behaviour is read at each tap, so change() never has to rebuild the listener.
        if (m_behavior == Reject) {
          onReject(info());
        } else {
          onTap(info());
        }
      });
  tovix2d::Node* node = root;
  // Replaces the helper's empty cancel handler, so that a cancelled press also returns to full
  // scale.
  listener->setCallbackCanceled([this, node](tovix2d::Touch*, tovix2d::Node*) {
    Utility::runEndedTouchAction(*node);
    onCanceled(info());
  });
  listener->setCallbackRepeat([this](tovix2d::Node*) { onRepeat(info()); });
  listener->setCallbackCheckHit([this](tovix2d::Touch* touch, tovix2d::Node*) {
    // No extra check, or no touch to check, counts as a hit.
    return !m_callbackCheckExtend || touch == nullptr || m_callbackCheckExtend(*touch);
  });
  listener->setCallbackLongTouch([this](tovix2d::Node*) { onLongTouch(info()); });
  listener->setCallbackMoved([this](tovix2d::Touch* touch, tovix2d::Node* target) {
    if (touch != nullptr && target != nullptr) onMoved(*touch, *target);
  });
  // This replaces the helper's began handler, so the shrink has to be started here again. The
  // helper's ended handler stays and delivers the tap.
  listener->setCallbackBegan([this, node](tovix2d::Touch*, tovix2d::Node*) {
    Utility::runBeganTouchAction(*node);
    onBegan(info());
  });
  m_listener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(listener);
  m_callbackTap = std::move(tap);
  // Setup overwrites an earlier moved callback. One set afterwards replaces this default, and with
  // it the cancelling of a press that leaves the node.
  m_callbackMoved = [this, node](tovix2d::Touch& touch, tovix2d::Node&) {
    if (m_listener != nullptr) Utility::updateMovedTouchCancel(touch, *node, *m_listener);
  };
  onSetup();
}

void Basic::change(eBehavior behavior) {
  m_behavior = behavior;
  switch (behavior) {
    case Execute:
      setPauseFlag(false);
      expressEnable(true);
      break;
    case Disable:
      setPauseFlag(true);
      expressEnable(false);
      break;
    case DisableInput:
      setPauseFlag(true);
      expressEnable(true);
      break;
    case Reject:
      setPauseFlag(false);
      expressEnable(false);
      break;
  }
  // The switch may just have enabled the listener. A paused button set to Execute must still take
  // no touches, so the pause is put back last.
  if (m_isPause) setPauseFlag(true);
}

void Basic::pause(bool pause) {
  if (m_isPause == pause) return;
  m_isPause = pause;
  if (pause) {
    setPauseFlag(true);
  } else {
    // Resuming replays the behaviour instead of just switching the listener on: a button set to
    // Disable while paused stays off.
    change(m_behavior);
  }
}

void Basic::setPauseFlag(bool pause) {
  if (m_listener != nullptr) m_listener->setDisable(pause, kAllPauseBits);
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
  m_listener = nullptr;
}

std::shared_ptr<Cycle> Cycle::create() {
  std::shared_ptr<Cycle> button(new Cycle());
  if (!button->init()) return nullptr;
  return button;
}

// Steps first, then wraps. With min 0 and max 2, a tap at 2 gives 3 and wraps to 0; in reverse, a
// tap at 0 gives -1 and wraps to 2.
void Cycle::onTap(const CallbackInfo& /*info*/) {
  m_value += m_isReverse ? -1 : 1;
  if (m_value < m_min) m_value = m_max;
  if (m_value > m_max) m_value = m_min;
  Basic::onTap(CallbackInfo{m_value});
}

// Stores the value without a range check. Notifying goes straight to Basic::onTap, since Cycle's
// own would step the value once more.
void Cycle::setValue(int32_t value, bool notify) {
  m_value = value;
  if (notify) Basic::onTap(CallbackInfo{value});
}

std::shared_ptr<Select> Select::create() {
  std::shared_ptr<Select> button(new Select());
  if (!button->init()) return nullptr;
  return button;
}

bool Select::init() {
  m_coverExpress = Ui::Express::Visible::create();
  return m_coverExpress != nullptr;
}

void Select::setExpressProccess(Ui::Express::Visible::Type type) {
  // Kept even without a root, because setVisibleCover passes it on with every change.
  m_coverType = type;
  tovix2d::Node* root = getRoot();
  if (root == nullptr) return;
  if (m_coverName.empty()) {
    Utils::execFuncWithChild(root, "node_select_cover",
                             [this, type](tovix2d::Node& cover) { m_coverExpress->setup(&cover, type, false); });
    return;
  }
  if (tovix2d::Node* cover = Tovix2dEx::findChild<tovix2d::Node>(*root, m_coverName)) {
    m_coverExpress->setup(cover, type, false);
  }
}

// Runs at the end of Basic::setup. It looks up the cover and resets the type to immediate, so set
// the cover name before setup and call setSelect after it.
void Select::onSetup() {
  setExpressProccess(Ui::Express::Visible::Type_Immediate);
  tovix2d::Node* root = getRoot();
  if (root == nullptr) return;
  Utils::execFuncWithChild(root, "spr_select_cover02", [this](tovix2d::Node& cover) {
    m_selectCoverExpress = Ui::Express::Visible::create();
    if (m_selectCoverExpress) m_selectCoverExpress->setup(&cover, Ui::Express::Visible::Type_Blink, false);
  });
}

void Select::onTap(const CallbackInfo& info) {
  // Shown before the callback runs, so a callback that hides the cover has the last word.
  setVisibleCover(true);
  Basic::onTap(info);
}

void Select::setSelect(int kind) {
  setExpressProccess(kind == 2   ? Ui::Express::Visible::Type_Blink
                     : kind == 1 ? Ui::Express::Visible::Type_Fade
                                 : Ui::Express::Visible::Type_Immediate);
}

void Select::setVisibleCover(bool visible) { m_coverExpress->express(visible, m_coverType); }

void Select::setVisibleSelectCover(bool visible) {
  // The second cover is optional, and it keeps its state while the button rejects taps.
  if (m_selectCoverExpress && !check(Reject)) m_selectCoverExpress->express(visible);
}

}  // namespace Button
}  // namespace Menu
}  // namespace Corvane
