/*
 * Extends the menu base with two optional buttons and passes calls on to Base and to the buttons
 * that exist. Both pointers start null and are filled by setupCloseButton and addBackButton, so
 * the forwarding methods test them first. Where both buttons are wanted, the close button has to
 * be set up first, because the back button's place is worked out from it.
 */
#include "Corvane/Menu/WindowBase.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {

void WindowBase::preset(bool full) {
  Base::preset(full);
  if (m_closeButton) m_closeButton->preset(full);
}

// Both buttons are updated before a result is returned, so a close press does not cost the back
// button its step. Base::update() runs only when neither reports a press.
int32_t WindowBase::update() {
  const bool back = m_backButton && m_backButton->update() == Base::Back;
  if (m_closeButton && m_closeButton->update() == Base::Close) return Base::Close;
  if (back) return Base::Back;
  return Base::update();
}

void WindowBase::actionRoot(bool in) {
  Base::actionRoot(in);
  if (m_closeButton) m_closeButton->actionRoot(in);
  if (m_backButton) m_backButton->actionRoot(in);
}

bool WindowBase::actionRootIsDone() {
  if (m_closeButton && !m_closeButton->actionRootIsDone()) return false;
  if (m_backButton && !m_backButton->actionRootIsDone()) return false;
  return Base::actionRootIsDone();
}

// With force and checkNode both false nothing is created, even when the scene holds the node.
void WindowBase::setupCloseButton(bool checkNode, bool force) {
  if (!force && !(checkNode && Tovix2dEx::findChild<tovix2d::Node>(*this, "node_common_close") != nullptr)) return;
  m_closeButton = Button::Close::create();
  m_closeButton->setup();
  m_closeButton->setCallbackMenuClose();
  m_closeButton->setIgnore(m_buttonIgnore);
  const tovix2d::Size size = m_closeButton->getRootSize();
  m_closeButton->setOffset({size.width / 2.0f, size.height / 2.0f});
  addChild(m_closeButton.get());
}

void WindowBase::addBackButton(bool force) {
  if (m_backButton) return;
  if (!force && Tovix2dEx::findChild<tovix2d::Node>(*this, "node_common_back") == nullptr) return;
  m_backButton = Button::Back::create();
  m_backButton->setup();
  m_backButton->setCallbackMenuBack();
  // Applies a flag that setButtonIgnore stored before this button existed.
  m_backButton->setIgnore(m_buttonIgnore);
  const tovix2d::Size size = m_backButton->getRootSize();
  m_backButton->setPosition(size.width / 2.0f, size.height / 2.0f);
  addChild(m_backButton.get());
}

void WindowBase::addBackButton() {
  addBackButton(false);
  if (!m_backButton || !m_closeButton) return;
  const float closeWidth = m_closeButton->getRootSize().width;
  const tovix2d::Size backSize = m_backButton->getRootSize();
  // Clears the position given at creation, so that it does not add to the offset. With a close
  // button 100 wide at offset 50 and a back button 80 wide, x becomes 50 + (100 + 80) / 2 = 140.
  m_backButton->setPosition(0.0f, 0.0f);
  m_backButton->setOffset(
      {m_closeButton->getOffset().x + (closeWidth + backSize.width) / 2.0f, backSize.height / 2.0f});
}

void WindowBase::enable(bool enable) {
  Base::enable(enable);
  enableBackCloseButton(enable);
}

void WindowBase::setVisible(bool visible) {
  Base::setVisible(visible);
  setVisibleBackCloseButton(visible);
}

void WindowBase::enableBackCloseButton(bool enable) {
  if (m_closeButton) m_closeButton->enable(enable);
  if (m_backButton) m_backButton->enable(enable);
}

void WindowBase::setVisibleBackCloseButton(bool visible) {
  if (m_closeButton) m_closeButton->setVisible(visible);
  if (m_backButton) m_backButton->setVisible(visible);
}

void WindowBase::setButtonIgnore(bool ignore) {
  m_buttonIgnore = ignore;
  if (m_closeButton) m_closeButton->setIgnore(ignore);
  if (m_backButton) m_backButton->setIgnore(ignore);
}

// Unlike update(), this leaves Base::update() out. Calling both in one frame would update the
// buttons twice.
int32_t WindowBase::checkBackClose() {
  const bool close = m_closeButton && m_closeButton->update() == Base::Close;
  const bool back = m_backButton && m_backButton->update() == Base::Back;
  if (close) return Base::Close;
  if (back) return Base::Back;
  return 0;
}

void WindowBase::resetBackClose() {
  // The casts give the list a single element type; a missing button becomes a null entry and is
  // skipped.
  for (Button::BackKeyBase* b : {static_cast<Button::BackKeyBase*>(m_closeButton.get()),
                                 static_cast<Button::BackKeyBase*>(m_backButton.get())}) {
    if (b == nullptr) continue;
    b->setProc(0);
    b->enable(true);
  }
}

}  // namespace Menu
}  // namespace Corvane
