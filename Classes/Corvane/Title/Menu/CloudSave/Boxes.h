#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Menu/Window/NoticeWindow.h"
#include "tovix2d/base/RefPtr.h"

class BackupOperator;

namespace Corvane::Menu::SaveLoad {
class MenuBase;
}

namespace Corvane::Title::Menu::CloudSave {

// A text of the cloud screens' message file, 4/76.
std::string text(unsigned short number);

// The upload and download screens' yes and no: yes runs start, no goes back.
void setupTransferButtons(Corvane::Menu::SaveLoad::MenuBase& screen, std::function<void()> start);
// Back, only while the buttons are up and free.
void backFromTransfer(Corvane::Menu::SaveLoad::MenuBase& screen);
// Yes: the buttons go and the way out is barred until the transfer's own box. False when the
// screen takes no yes now.
bool beginTransfer(Corvane::Menu::SaveLoad::MenuBase& screen);
// The game's save operator, or one of the caller's own on the device when there is none.
BackupOperator& backupOf(std::unique_ptr<BackupOperator>& own);

// The boxes of one cloud screen. The waiting box (heading, text, the animated icon, no
// button) stays until the next box or screen takes its place; an answered box runs its
// action once it has closed. A box still open when its screen goes calls back nothing.
class Boxes {
public:
  Boxes() = default;
  ~Boxes();
  Boxes(const Boxes&) = delete;
  Boxes& operator=(const Boxes&) = delete;

  void wait(unsigned short heading, unsigned short body);
  void stopWaiting() { m_waiting.reset(); }
  bool waiting() const { return m_waiting != nullptr; }
  // Heading 0: the plain box (type 0), else the box with a heading (type 1). The waiting box
  // goes first.
  void answer(unsigned short heading, unsigned short body, std::function<void()> answered);

private:
  std::unique_ptr<Corvane::Menu::Window::NoticeWindow::Closer> m_waiting;
  std::vector<tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow>> m_open;
};

}  // namespace Corvane::Title::Menu::CloudSave
