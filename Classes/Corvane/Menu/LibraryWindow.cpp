/*
 * Passes the window's return on to the stored callback, if one is set, and pauses the window's
 * contents whenever it is disabled.
 */
#include "Corvane/Menu/LibraryWindow.h"

namespace Corvane {
namespace Menu {

void LibraryWindow::returnSetup() {
  if (m_return) m_return();
}

void LibraryWindow::enable(bool enable) {
  Window::WithCreatorHelper::enable(enable);
  setPause(!enable);
}

}  // namespace Menu
}  // namespace Corvane
