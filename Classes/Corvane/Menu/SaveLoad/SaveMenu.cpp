/*
 * Runs the save screen as a state machine over the proc number, from the question through the
 * write to the outcome. The write itself is finished inside setWaitProc(); update() then holds the
 * saving text for a while before leaveSaving() shows the stored result. The field form starts at
 * Asking and handles the outcome itself, while the outside form starts with the write and reports
 * through the caller's callback. Buttons and back key act according to the current state.
 */
#include "Corvane/Menu/SaveLoad/SaveMenu.h"

#include <utility>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Modal/ButtonSet.h"
#include "Corvane/Menu/Modal/Help.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/RecordAccess.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace SaveLoad {

namespace {

constexpr int32_t kWaitFrames = 90;
constexpr int kLeaveFrames = 20;
constexpr uint32_t kOpaqueBlack = 0x000000FFu;

class SaveMenuNode final : public SaveMenu {};

using Button = Modal::ButtonSet::eButton;

}  // namespace

tovix2d::RefPtr<SaveMenu> SaveMenu::create() { return Tovix2dEx::createNode<SaveMenuNode, SaveMenu>(); }

tovix2d::RefPtr<SaveMenu> SaveMenu::create(std::string success, std::string error, bool closeOnEnd,
                                           const EndCallback& onEnd) {
  tovix2d::RefPtr<SaveMenu> menu = Tovix2dEx::createNode<SaveMenuNode, SaveMenu>();
  // All of these must be set before setupCallback() runs, because it reads m_outside to choose the
  // form and may start the write at once.
  menu->setMessageSuccessError(std::move(success), std::move(error));
  menu->setIsCloseProc(closeOnEnd);
  menu->setEndCallback(onEnd);
  menu->setIsOutside(true);
  return menu;
}

void SaveMenu::setMessageSuccessError(std::string success, std::string error) {
  m_success = std::move(success);
  m_error = std::move(error);
}

void SaveMenu::setVisibleParts(bool titleBar, bool savePanel) {
  m_showTitleBar = titleBar;
  m_showSavePanel = savePanel;
}

std::string SaveMenu::getMessage(int n) const {
  return Ui::Utils::message(4, 69, static_cast<unsigned short>(n));
}

// Called from MenuBase::setup() when title, panel, buttons and help exist. All three button
// handlers are wired now, although Next first appears with an outcome.
void SaveMenu::setupCallback() {
  getSaveInfo()->showCurrentGame();
  getHelp()->setVisibleChara(false);
  Modal::ButtonSet& buttons = *getButtonSet();
  buttons.setButtons({Button::Yes, Button::No});
  buttons.setButtonCallback(Button::Yes, [this](tovix2d::Node&) { onYes(); });
  buttons.setButtonCallback(Button::No, [this](tovix2d::Node&) { onCancelBack(); });
  buttons.setButtonCallback(Button::Next, [this](tovix2d::Node&) { onDecide(); });
  buttons.setEnable(true);
  if (m_outside) {
    if (tovix2d::Node* bar = getTitle()->getRootNode()) bar->setVisible(m_showTitleBar);
    getSaveInfo()->setVisible(m_showSavePanel);
    if (m_blackLayer) {
      if (tovix2d::Node* root = getRootNode()) {
        tovix2d::RefPtr<tovix2d::Node> layer = Utils::createInvalidateTouchLayerBlack();
        // World origin converted to the root's space, so the layer starts at the screen's corner
        // wherever the root stands; order -1 puts it behind the root's other children.
        layer->setPosition(root->convertToNodeSpace(tovix2d::Vec2(0, 0)));
        root->addChild(layer.get(), -1);
      }
    }
    setWaitProc();
    return;
  }
  // The field form replaces texts and callback set earlier with its own.
  m_success = getMessage(2);
  m_error = getMessage(3);
  m_onEnd = [this](bool succeeded) { onFieldEnd(succeeded); };
  setProc(Asking);
}

void SaveMenu::setWaitProc() {
  // Exported before the backup so that the file holds the field's present state.
  if (StaticInstance::mFieldMain) StaticInstance::mFieldMain->Export(SynGame_GetFldInfo(), false);
  // No save operator is a failed write, not a silent success.
  m_saveResult = StaticInstance::mBackupOperator ? StaticInstance::mBackupOperator->BackupSaveData() : -1;
  getHelp()->setVisibleChara(true);
  getHelp()->setText(getMessage(4));
  // Hidden buttons also make onCancelBack() return early, which blocks the back key until the
  // outcome is shown.
  getButtonSet()->setVisible(false);
  setProc(Saving);
  m_wait = 0;
}

void SaveMenu::onYes() {
  switch (getProc()) {
    case Asking:
      setWaitProc();
      break;
    // After a field save, yes means carrying on with the game, and no leads to the title by way of
    // onCancelBack().
    case Saved:
      setBackProc();
      break;
    default:
      break;
  }
}

void SaveMenu::onCancelBack() {
  Modal::ButtonSet* buttons = getButtonSet();
  // The back key arrives here as well as the no button, so it is held to the same condition: the
  // buttons must be visible and enabled.
  if (buttons == nullptr || !buttons->isVisible() || buttons->isDisable()) return;
  switch (getProc()) {
    case Asking:
    case Failed:
      setBackProc();
      break;
    case Saved:
      if (::SoundPlayer* sound = Main::SoundPlayer()) sound->bgmStop(kLeaveFrames);
      if (Common::GameFade* fade = StaticInstance::GetGameFadeMain()) fade->startFromCurrent(kOpaqueBlack, kLeaveFrames);
      buttons->setEnable(false);
      // The title change itself waits in update() until the fade has ended.
      setProc(LeavingForTitle);
      break;
    default:
      break;
  }
}

void SaveMenu::onDecide() {
  // Read before the close or back call below, which may change the proc; the callback is chosen by
  // the state at the press.
  const int32_t state = getProc();
  if (state == LeavingForTitle) return;
  if (m_closeOnEnd) {
    setCloseProc();
  } else {
    setBackProc();
  }
  // Copied: the field's own handler may bring the question back and set the callback anew.
  const EndCallback onEnd = m_onEnd;
  // Runs after the back call on purpose: onFieldEnd(false) sets Asking again, and a later
  // setBackProc() would undo that.
  if (state == Failed && onEnd) onEnd(false);
  if (state == Saved && onEnd) onEnd(true);
}

void SaveMenu::onFieldEnd(bool succeeded) {
  if (succeeded) {
    setBackProc();
    return;
  }
  getHelp()->setText(getMessage(1));
  getButtonSet()->setButtons({Button::Yes, Button::No});
  setProc(Asking);
}

void SaveMenu::leaveSaving() {
  getHelp()->setVisibleChara(false);
  Modal::ButtonSet& buttons = *getButtonSet();
  // Any non-zero result counts as failure, including the -1 for a missing save operator.
  if (m_saveResult != 0) {
    getHelp()->setText(m_error);
    buttons.setButtons({Button::Next});
    setProc(Failed);
  } else {
    getHelp()->setText(m_success);
    // The outside form has nothing to ask after a save, so it offers Next alone; the field form
    // asks whether to go on.
    if (m_outside) {
      buttons.setButtons({Button::Next});
    } else {
      buttons.setButtons({Button::Yes, Button::No});
    }
    setProc(Saved);
  }
  Se::playOpenWindow();
  buttons.setVisible(true);
}

int32_t SaveMenu::update() {
  const int32_t result = MenuBase::update();
  switch (getProc()) {
    case Saving:
      // m_wait starts at 0 and is compared before it grows, so the 90th update in this state sees
      // 89 > 88 and ends the wait.
      if (m_wait++ > kWaitFrames - 2) leaveSaving();
      break;
    case LeavingForTitle: {
      const Common::GameFade* fade = StaticInstance::GetGameFadeMain();
      // A missing fade counts as finished, so the way to the title cannot hang on it.
      if (fade == nullptr || fade->isEnd()) {
        setCloseProc();
        enable(false);
        if (StaticInstance::mFieldMain) StaticInstance::mFieldMain->ChangeTitle(false);
      }
      break;
    }
    default:
      break;
  }
  return result;
}

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
