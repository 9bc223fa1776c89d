/*
 * Supplies the cloud screens with message texts, yes and no buttons and notice boxes. On the
 * download screen, a yes leads to beginTransfer, which hides the buttons, and a no leads through
 * the screen's onCancelBack to backFromTransfer. The visibility of the buttons is the shared sign
 * that no transfer has begun. A Boxes object holds its waiting box through a closer and its answer
 * boxes in m_open, where each stays until it has closed.
 */
#include "Corvane/Title/Menu/CloudSave/Boxes.h"

#include <utility>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Modal/ButtonSet.h"
#include "Corvane/Menu/SaveLoad/MenuBase.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"

namespace Corvane::Title::Menu::CloudSave {

using Corvane::Menu::Window::NoticeWindow;

std::string text(unsigned short number) { return Ui::Utils::message(4, 76, number); }

void setupTransferButtons(Corvane::Menu::SaveLoad::MenuBase& screen, std::function<void()> start) {
  using Button = Corvane::Menu::Modal::ButtonSet::eButton;
  // Dereferenced without a test, so the screen must already have its button set.
  Corvane::Menu::Modal::ButtonSet& buttons = *screen.getButtonSet();
  buttons.setButtons({Button::Yes, Button::No});
  buttons.setButtonCallback(Button::Yes, [start = std::move(start)](tovix2d::Node&) { start(); });
  buttons.setButtonCallback(Button::No, [&screen](tovix2d::Node&) { screen.onCancelBack(); });
  buttons.setVisible(true);
}

void backFromTransfer(Corvane::Menu::SaveLoad::MenuBase& screen) {
  Corvane::Menu::Modal::ButtonSet* buttons = screen.getButtonSet();
  // beginTransfer hides the buttons, so a back request during a transfer ends here.
  if (buttons == nullptr || !buttons->isVisible() || buttons->isDisable()) return;
  screen.setBackProc();
  buttons->setVisible(false);
}

bool beginTransfer(Corvane::Menu::SaveLoad::MenuBase& screen) {
  Corvane::Menu::Modal::ButtonSet* buttons = screen.getButtonSet();
  if (!screen.isEnable() || buttons == nullptr || !buttons->isVisible()) return false;
  // Hidden buttons also make a second yes return false above.
  buttons->setVisible(false);
  screen.enableBackCloseButton(false);
  return true;
}

BackupOperator& backupOf(std::unique_ptr<BackupOperator>& own) {
  if (BackupOperator* backup = StaticInstance::mBackupOperator.get()) return *backup;
  // Filled at the first need and reused by later calls; the caller must keep own as long as it
  // uses the reference.
  if (!own) own = std::make_unique<BackupOperator>();
  return *own;
}

Boxes::~Boxes() {
  // The callbacks hold a plain this, and a box may outlive the list, so they are emptied here.
  for (const tovix2d::RefPtr<NoticeWindow>& box : m_open) box->setCallbackClose({});
}

void Boxes::wait(unsigned short heading, unsigned short body) {
  m_waiting.reset();
  tovix2d::RefPtr<NoticeWindow> box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {}, true, true);
  box->setIndexText(text(heading));
  box->setText(text(body));
  box->setVisibleChara(true);
  m_waiting = box->createCloser();
}

void Boxes::answer(unsigned short heading, unsigned short body, std::function<void()> answered) {
  m_waiting.reset();
  Corvane::Menu::Se::playOpenWindow();
  tovix2d::RefPtr<NoticeWindow> box = NoticeWindow::createAndAddToFront2DLayer(
      heading != 0 ? NoticeWindow::WithIndex : NoticeWindow::Standard, {NoticeWindow::Decision}, false, true);
  if (heading != 0) box->setIndexText(text(heading));
  box->setText(text(body));
  // A counted pointer inside the box's own callback would make the box keep itself alive.
  NoticeWindow* raw = box.get();
  box->setCallbackClose([this, raw, answered = std::move(answered)] {
    // The action may drop this screen, and with it the list that holds the box.
    const tovix2d::RefPtr<NoticeWindow> keep(raw);
    // The local copy keeps the action alive even if the box drops its callback while the action
    // runs.
    const std::function<void()> run = answered;
    for (auto it = m_open.begin(); it != m_open.end(); ++it) {
      if (it->get() == raw) {
        // Removed before the action runs, because m_open may be gone afterwards.
        m_open.erase(it);
        break;
      }
    }
    if (run) run();
  });
  m_open.push_back(box);
}

}  // namespace Corvane::Title::Menu::CloudSave
