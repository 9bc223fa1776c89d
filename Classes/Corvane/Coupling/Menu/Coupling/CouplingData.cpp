/*
 * Maps a chosen sex to the sex value of a child record and runs the two-window dialogue that gives
 * up a demon-book child.
 */
#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"

#include <utility>

#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

int CouplingData::childSex(int32_t chosenSex) {
  if (chosenSex == 1) return 0;
  if (chosenSex == 2) return 1;
  return 2;
}

void setKindNameMacro(int kind) {
  // A kind without a name leaves the buffer as it was.
  const unsigned char* name = GetMessageStartPoint(2, 0, static_cast<unsigned short>(kind));
  if (name != nullptr) SetMcrMesBuf(name, static_cast<int>(MsgLen(name)), 0);
}

void askGiveUpDemonBookChild(int kind, std::function<void()> close) {
  using Corvane::Menu::Window::NoticeWindow;
  tovix2d::RefPtr<NoticeWindow> ask =
      NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Yes, NoticeWindow::No}, true, true);
  ask->setIndexText(Ui::Utils::message(4, 13, 63));
  setKindNameMacro(kind);
  ask->setMessage(4, 13, 65);
  // Captured by value, since the answer may come after this function has returned. No leaves close
  // uncalled; after Yes it is called unchecked, so it must not be empty.
  ask->setCallback([kind, close = std::move(close)](NoticeWindow&, NoticeWindow::eButton button) {
    if (button != NoticeWindow::Yes) return;
    tovix2d::RefPtr<NoticeWindow> told =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, true, true);
    told->setIndexText(Ui::Utils::message(4, 13, 63));
    // Set again, because other messages may have used the buffer while the question was open.
    setKindNameMacro(kind);
    told->setMessage(4, 13, 66);
    told->setCallback([close](NoticeWindow&, NoticeWindow::eButton) { close(); });
  });
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
