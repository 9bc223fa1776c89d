#include "Corvane/Ui/TutorialWindow.h"

#include <utility>

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Ui {

TutorialWindow::TutorialWindow(std::vector<MSGID_tutorial> messages, std::vector<PageParam> pages)
    : m_messages(std::move(messages)), m_pages(std::move(pages)) {}

tovix2d::RefPtr<TutorialWindow> TutorialWindow::create(std::vector<MSGID_tutorial> messages,
                                                       std::vector<PageParam> pages) {
  // Each page shows its own heading: a shorter list would be read past its end.
  VOP_THROW_IF(messages.size() < pages.size());
  return Tovix2dEx::createNode<TutorialWindow>(std::move(messages), std::move(pages));
}

void TutorialWindow::setup() {
  listenForTaps([this] { m_tapped = true; });
}

int32_t TutorialWindow::update() {
  if (!m_tapped) return Base::update();
  if (m_onClose) {
    std::function<void()> onClose = std::move(m_onClose);
    m_onClose = nullptr;
    onClose();
  }
  return static_cast<int32_t>(Back);
}

}  // namespace Ui
}  // namespace Corvane
