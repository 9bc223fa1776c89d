/*
 * Supplies what the blacksmith's top menus share: a notice box with a single decision button, and
 * the menu texts, all looked up through Ui::Utils::message under the same first two numbers, 4 and
 * 41, with the third choosing the text.
 */
#include "Corvane/Blacksmith/Menu/Top/Base.h"

#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Top {

Base::~Base() = default;

void Base::noticeWindow(const std::string& text) {
  using Corvane::Menu::Window::NoticeWindow;
  tovix2d::RefPtr<NoticeWindow> box =
      NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, false, true);
  box->setText(text);
}

std::string Base::getTextTitleName() { return Ui::Utils::message(4, 41, 0); }
std::string Base::getTextForge() { return Ui::Utils::message(4, 41, 4); }
std::string Base::getTextEquip() { return Ui::Utils::message(4, 41, 5); }
std::string Base::getTextNoEquip() { return Ui::Utils::message(4, 41, 10); }

}  // namespace Top
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
