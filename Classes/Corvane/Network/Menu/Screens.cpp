#include "Corvane/Network/Menu/Screens.h"

#include <algorithm>

namespace Corvane {
namespace Network {
namespace Menu {

namespace {
Screens& held() {
  static Screens s;
  return s;
}
// A box stays on screen until it closes, whoever still holds it.
std::vector<std::shared_ptr<Notice>>& opened() {
  static std::vector<std::shared_ptr<Notice>> s;
  return s;
}
void prune() {
  auto& list = opened();
  list.erase(std::remove_if(list.begin(), list.end(), [](const std::shared_ptr<Notice>& n) { return !n->isOpen(); }),
             list.end());
}
}  // namespace

void setScreens(Screens screens) { held() = std::move(screens); }

const Screens& screens() { return held(); }

std::shared_ptr<Notice> openNotice(NoticeRequest request) {
  auto notice = std::make_shared<Notice>(std::move(request));
  if (held().showNotice) held().showNotice(notice);
  prune();
  opened().push_back(notice);
  return notice;
}

std::vector<std::shared_ptr<Notice>> openNotices() {
  prune();
  return opened();
}

}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
