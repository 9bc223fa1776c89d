/*
 * Ties one touch button and the device's back key to a single registered callback, so both take
 * the same path. Two flags, enabled and ignored, decide together whether the key listens, while
 * the button keeps its own pause and behaviour for them.
 */
#include "Corvane/Menu/Button/BackKeyBase.h"

#include "Corvane/Menu/Se.h"
#include "Tovix2dEx/Touch/InvalidateTouchBehindNode.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Button {

// The button's listener lives with its node, a descendant of this one, and goes with it.
BackKeyBase::~BackKeyBase() = default;

void BackKeyBase::initOriginal(const std::string& nodeName, int priority) {
  tovix2d::Node& node = Tovix2dEx::child(nodeTree(), nodeName);
  Tovix2dEx::InvalidateTouchBehindNode::create(node);
  m_button = Basic::create();
  m_button->setup(&node, 0, [this](const CallbackInfo& info) {
    // Looked up at press time, so the callback may be registered, replaced or cleared after this
    // setup.
    if (m_registeredCallback) m_registeredCallback(info);
  });
  m_backKeyCallback->set([this] { onKeyBack(); }, priority);
  applyBackKey();
}

void BackKeyBase::enable(bool enable) {
  // Pausing leaves the button's behaviour alone, so an ignored button stays grey when it is
  // enabled again.
  if (m_button) m_button->pause(!enable);
  m_isEnable = enable;
  applyBackKey();
}

void BackKeyBase::setIgnore(bool ignore) {
  if (m_button) m_button->setEnable(!ignore);
  m_isIgnore = ignore;
  applyBackKey();
}

void BackKeyBase::setEnableBackKey(bool enable) {
  if (enable) {
    m_backKeyCallback->enable();
  } else {
    m_backKeyCallback->disable();
  }
}

// Enabled but ignored gives off; clearing the ignore flag then gives on.
void BackKeyBase::applyBackKey() { setEnableBackKey(m_isEnable && !m_isIgnore); }

void BackKeyBase::onKeyBack() {
  if (m_registeredCallback) m_registeredCallback(CallbackInfo{0});
}

tovix2d::RefPtr<Back> Back::create() { return Tovix2dEx::createNode<Back>(); }

void Back::setCallbackMenuBack() {
  registTouchCallback([this](const CallbackInfo&) {
    Se::playCancel();
    // Disabled before the proc is set, so a second press or back key cannot repeat it.
    enable(false);
    setProc(Base::Back);
  });
}

tovix2d::RefPtr<Close> Close::create() { return Tovix2dEx::createNode<Close>(); }

void Close::setCallbackMenuClose() {
  registTouchCallback([this](const CallbackInfo&) {
    Se::playClose();
    enable(false);
    setProc(Base::Close);
  });
}

}  // namespace Button
}  // namespace Menu
}  // namespace Corvane
