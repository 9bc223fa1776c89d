/*
 * Builds the one-button notice boxes that follow an item use, all under the same heading.
 * checkAndNotifyNoItem is meant to run after the use, because it reads the count still held to
 * choose between carrying on and showing a box first.
 */
#include "Corvane/Field/Menu/Item/ItemMessage.h"

#include <utility>

#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameItem.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Item {

using Corvane::Menu::Window::NoticeWindow;

namespace {
constexpr int kLastTextMessage = 28;
constexpr unsigned short kHeading = 25;
constexpr unsigned short kNoneLeft = 26;
}  // namespace

tovix2d::RefPtr<NoticeWindow> notifyItemUseMsg(int n) {
  tovix2d::RefPtr<NoticeWindow> box =
      NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, true, true);
  box->setIndexText(Ui::Utils::message(4, 39, kHeading));
  // The seed window passes 0xFFFF for an item without a seed row; it fails this test, so the text
  // stays unset.
  if (n >= 0 && n <= kLastTextMessage) box->setText(Ui::Utils::message(4, 39, static_cast<unsigned short>(n)));
  return box;
}

void checkAndNotifyNoItem(int item, float delay, std::function<void()> callback) {
  if (static_cast<short>(SynGame_GetItemNum(item)) >= 1) {
    if (callback) callback();
    return;
  }
  tovix2d::RefPtr<NoticeWindow> box =
      NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, true, true);
  box->setIndexText(Ui::Utils::message(4, 39, kHeading));
  box->setText(Ui::Utils::message(4, 39, kNoneLeft));
  box->setDelay(delay);
  // The callback moves into the box, since the button is pressed long after this function has
  // returned.
  box->setCallback([callback = std::move(callback)](NoticeWindow&, NoticeWindow::eButton) {
    if (callback) callback();
  });
}

}  // namespace Item
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
