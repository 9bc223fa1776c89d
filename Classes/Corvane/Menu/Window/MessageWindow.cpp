#include "Corvane/Menu/Window/MessageWindow.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Window {

namespace {

// The widget has no parts of its own beyond the base: a plain subclass makes it.
class MessageWindowImpl final : public MessageWindow {};

}  // namespace

tovix2d::RefPtr<MessageWindow> MessageWindow::create() {
  return Tovix2dEx::createNode<MessageWindowImpl, MessageWindow>();
}

tovix2d::RefPtr<MessageWindow> MessageWindow::createPriorityHighest() {
  tovix2d::RefPtr<MessageWindow> window = create();
  window->m_highest = true;
  return window;
}

void MessageWindow::setup() {
  if (m_text != nullptr) return;
  m_text = tovix2d::Node::create();
  addChild(m_text.get(), 0, "lab_text01");
}

void MessageWindow::setText(const char* /*utf8*/) {}

void MessageWindow::setFrameVisible(bool nameVisible, bool frameVisible, bool /*uiFade*/) {
  m_nameVisible = nameVisible;
  m_frameVisible = frameVisible;
}

void MessageWindow::playAnimation(bool open) { m_opened = open; }

void MessageWindow::slideChoiceButtons(bool in) {
  if (!in) m_choiceSet = 7;
}

void MessageWindow::tap(int32_t status) {
  m_touched = true;
  if (m_callback) m_callback(status);
}

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
