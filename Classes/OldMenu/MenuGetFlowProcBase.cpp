/*
 * Provides the frame loop and the message handling shared by the acquisition flows. Update lets
 * the flow act, then looks for an answer in the dialog and hands its row to OnCloseFloatingWindow,
 * and last advances the state. The dialog hides whether the field's talk window or a message box
 * does the asking. The remaining helpers find the manager for a pushed menu and tell whether that
 * menu is still open.
 */
#include "OldMenu/MenuGetFlowProcBase.h"

#include <vector>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "OldMenu/MenuBase.h"
#include "OldMenu/MenuManager.h"
#include "Script/MessageWindow.h"
#include "Script/MsgData.h"
#include "Tarno/Field/FieldMain.h"

namespace {

MessageWindow* fieldWindow() {
  return StaticInstance::mFieldMain != nullptr ? StaticInstance::mFieldMain->GetMessageWindow() : nullptr;
}

// Works in one of two modes, chosen anew by each Show: m_inField for the talk window, or m_box for
// a message box. The talk window is polled for its answer, while the box reports through callbacks
// that are stored until TakeAnswer.
class StandardDialog final : public MenuGetFlowDialog {
public:
  ~StandardDialog() override { Close(); }

  void Show(uint8_t group, uint8_t section, uint16_t number, bool choice) override {
    // Ends the previous message in whichever mode it was shown, before the mode may change.
    Close();
    m_answered = false;
    if (MessageWindow* window = fieldWindow()) {
      if (const unsigned char* text = GetMessageStartPoint(group, section, number)) {
        window->ForceOpenMsgWindow(text);
        m_inField = true;
      }
      return;
    }
    // No talk window: the standard message box asks instead, so the flow is not left waiting.
    using Box = Corvane::Menu::Window::NoticeWindow;
    if (StaticInstance::mSceneRenderTree == nullptr) return;
    std::vector<Box::eButton> buttons = choice ? std::vector<Box::eButton>{Box::Yes, Box::No}
                                               : std::vector<Box::eButton>{Box::Decision};
    m_box = Box::createAndAddToFront2DLayer(Box::Standard, std::move(buttons), true, true);
    m_box->setMessage(group, section, number);
    m_box->setCallback([this](Box&, Box::eButton button) {
      m_answered = true;
      // Yes and the single Decision button both give row 0.
      m_row = button == Box::No ? 1 : 0;
    });
    m_box->setCallbackClose([this]() { m_box = nullptr; });
  }

  bool IsOpen() const override {
    if (m_inField) return fieldWindow() != nullptr && fieldWindow()->IsOpen();
    // The box may already be gone when its answer is still waiting. KeyInput asks IsOpen before
    // TakeAnswer, so without m_answered that answer would be lost.
    return m_box != nullptr || m_answered;
  }

  bool TakeAnswer(int* row) override {
    if (m_inField) {
      MessageWindow* window = fieldWindow();
      if (window == nullptr || !window->IsOpen() || window->KeyInputWait() != 1) return false;
      *row = window->GetSelect();
      return true;
    }
    if (!m_answered) return false;
    m_answered = false;
    *row = m_row;
    return true;
  }

  void Close() override {
    if (m_inField) {
      if (MessageWindow* window = fieldWindow(); window != nullptr && window->IsOpen()) window->ForceClose();
      m_inField = false;
    }
    if (m_box != nullptr) {
      // The local reference holds the box while m_box is cleared. The callbacks capture this
      // dialog, so they are emptied before close() and cannot reach it afterwards.
      tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> box = m_box;
      m_box = nullptr;
      box->setCallback({});
      box->setCallbackClose({});
      box->close();
    }
    // Drops an answer nobody took, so it cannot count for the next message.
    m_answered = false;
  }

private:
  bool m_inField = false;
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> m_box;
  bool m_answered = false;
  int m_row = 0;
};

}  // namespace

std::unique_ptr<MenuGetFlowDialog> MenuGetFlowDialog::CreateStandard() { return std::make_unique<StandardDialog>(); }

MenuGetFlowProcBase::MenuGetFlowProcBase(MenuManager* manager)
    : mpMenuManager(manager), mDialog(MenuGetFlowDialog::CreateStandard()) {}

MenuGetFlowProcBase::~MenuGetFlowProcBase() = default;

void MenuGetFlowProcBase::SetDialog(std::unique_ptr<MenuGetFlowDialog> dialog) {
  // Null brings back the standard dialog, so mDialog is never null and the other methods use it
  // unchecked.
  mDialog = dialog != nullptr ? std::move(dialog) : MenuGetFlowDialog::CreateStandard();
}

void MenuGetFlowProcBase::Update() {
  OnUpdate();
  // No answer is taken while the menu manager is changing or sliding; without a manager nothing
  // holds it back.
  if (mpMenuManager == nullptr || (!mpMenuManager->IsChangeUpper() && !mpMenuManager->IsLocalSlideUpper())) {
    KeyInput();
  }
  // Comes last because both steps above may call Next.
  mState.Update();
}

void MenuGetFlowProcBase::KeyInput() {
  // An answer given meanwhile stays in the dialog and is picked up once checkPlayMe turns false.
  if (const SoundPlayer* player = Main::SoundPlayer(); player != nullptr && player->checkPlayMe()) return;
  int row = 0;
  if (mDialog->IsOpen() && mDialog->TakeAnswer(&row)) OnCloseFloatingWindow(row);
}

void MenuGetFlowProcBase::OnCloseFloatingWindow(int /*row*/) { CloseMessage(); }

void MenuGetFlowProcBase::ShowMessage(uint8_t group, uint8_t section, uint16_t number, bool choice) {
  mDialog->Show(group, section, number, choice);
}

void MenuGetFlowProcBase::CloseMessage() { mDialog->Close(); }

void MenuGetFlowProcBase::PlayMenuSe(int se) { MenuBase::PlayMenuSe(static_cast<MenuBase::eMENU_SE>(se)); }

Corvane::Menu::Manager* MenuGetFlowProcBase::FieldMenuManager(bool fallBackToNormal) {
  FieldMain* field = StaticInstance::mFieldMain.get();
  if (field == nullptr) return nullptr;
  if (field->isVisibleDemoUI()) {
    // While the demo UI shows but has no manager, the caller gets the normal one only if it asked
    // for the fallback, otherwise null.
    if (field->getDemoUIMenuManager() != nullptr || !fallBackToNormal) return field->getDemoUIMenuManager();
  }
  return field->getMenuManager();
}

bool MenuGetFlowProcBase::IsMenuOpenIf(Corvane::Menu::Manager* manager, bool (*isClass)(Corvane::Menu::Base*)) {
  if (manager == nullptr) return false;
  for (int32_t i = 0; i < manager->getMenuCount(); ++i) {
    Corvane::Menu::Base* menu = manager->getMenu(i);
    // The first menu of the class decides. One in its Close step already counts as closed though
    // the manager still lists it, so a waiting flow can go on.
    if (menu != nullptr && isClass(menu)) return menu->getProc() != Corvane::Menu::Base::Close;
  }
  return false;
}
