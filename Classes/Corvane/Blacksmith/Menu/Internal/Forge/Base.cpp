/*
 * Supplies the steps the forge windows share: the close button, the root node, hiding the side
 * panes and a plain notice.
 */
#include "Corvane/Blacksmith/Menu/Internal/Forge/Base.h"

#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {

void Base::setup(bool closeButton) { setupCloseButton(closeButton, true); }

tovix2d::Node& Base::getNodeRoot() { return Tovix2dEx::child(nodeTree(), "node_root"); }

// Looks below the virtual getNodeRoot(), so an override moves the search as well. A pane the scene
// lacks is skipped, which lets different scenes share this.
void Base::hideSidePanes() {
  for (const char* name : {"node_win_left", "node_win_txt"}) {
    if (auto* node = Tovix2dEx::findChild<tovix2d::Node>(getNodeRoot(), name)) node->setVisible(false);
  }
}

void Base::noticeWindow(const std::string& text) {
  using Corvane::Menu::Window::NoticeWindow;
  tovix2d::RefPtr<NoticeWindow> box =
      NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, false, true);
  box->setText(text);
}

}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
