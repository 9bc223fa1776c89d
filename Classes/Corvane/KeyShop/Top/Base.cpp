/*
 * Adds the key shop's texts, a plain notice and status refreshing to the generic choice menu. The
 * status is refreshed on setup and again on each return.
 */
#include "Corvane/KeyShop/Top/Base.h"

#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"

namespace Corvane {
namespace KeyShop {
namespace Top {

Base::~Base() = default;

void Base::setup(bool closeButton) {
  ChoiceTop::setup(closeButton);
  refreshStatus();
}

void Base::returnSetup() {
  enable(true);
  // A screen opened above this one may have spent or earned gold, so the status shown before is
  // out of date.
  refreshStatus();
}

void Base::noticeWindow(const std::string& text) {
  Corvane::Menu::Utils::createNoticeWindowHelper(Corvane::Menu::Window::NoticeWindow::Standard, {}, text, false);
}

std::string Base::getTextTitleName() { return Ui::Utils::message(21, 0, 0); }
std::string Base::getTextKeyCreate() { return Ui::Utils::message(21, 0, 1); }
std::string Base::getTextKeyBuy() { return Ui::Utils::message(21, 0, 2); }
std::string Base::getTextKeyRestor() { return Ui::Utils::message(21, 0, 3); }
std::string Base::getTextKeySell() { return Ui::Utils::message(21, 0, 4); }

}  // namespace Top
}  // namespace KeyShop
}  // namespace Corvane
