/*
 * Asks whether the typed name is right, in a modal window with a yes and a no button. Taps are
 * answered through call-backs that the owner sets on the base class, while the back key goes to
 * the one handed to create(). The back key only reports; taking the window away is left to
 * close().
 */
#include "Corvane/Title/Menu/CharacterSelect/DecideWindowModalButton.h"

#include <memory>
#include <utility>
#include <vector>

#include "Base/Exception.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/Ui/Utils.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CharacterSelect {
namespace {

constexpr int kBackKeyPriority = 2;

class DecideWindowModalButtonImpl final : public DecideWindowModalButton {
public:
  explicit DecideWindowModalButtonImpl(BackCallback back) : m_back(std::move(back)) {
    // Closing takes only this window off the stack, back to the choice below.
    m_closeTargetId = 0;
    m_backTargetId = 0;
    // A fade only: the modal root stands at its own place, which a slide would move.
    m_openEffect = 2;
    m_closeEffect = 2;
    m_keepLowerVisible = true;
    m_ownTouchBlock = true;
  }

  // The back-key entry goes first, which unregisters it.
  ~DecideWindowModalButtonImpl() override { m_backKey.reset(); }

  void initializeCallback() override {
    DecideWindowModalButton::initializeCallback();
    initNode(WinModalHelp);
    initBtnNode({BtnYes, BtnNo});
    // The icon is optional and skipped when missing, but a missing top node throws.
    if (tovix2d::Node* save = Tovix2dEx::findChild(VOP_REF_OF_THROW(getTopNode()), "node_icon_save_vub")) {
      save->setVisible(false);
    }
    m_backKey->set(
        [this] {
          if (m_back) m_back(Corvane::Menu::Button::CallbackInfo{0});
        },
        kBackKeyPriority);
  }

  // The back key follows the window's own state, so a disabled window does not answer it.
  void enable(bool on) override {
    DecideWindowModalButton::enable(on);
    if (on) {
      m_backKey->enable();
    } else {
      m_backKey->disable();
    }
  }

  // The name goes into buffer 0 before the message is fetched, so it is there when the label's
  // text is built. MsgLen measures it, so the codes must carry their end code.
  void setNameText(const std::string& name) override {
    std::vector<unsigned char> codes = Corvane::Ui::Utils::utf8toMes(name);
    SetMcrMesBuf(codes.data(), static_cast<int>(MsgLen(codes.data())), 0);
    setMessage("lab_text", Corvane::Ui::Utils::message(4, 73, 2));
  }

  void close() override { setCloseProc(); }

  // A button that getButton() does not find is skipped.
  void setButtonBehavior(eBtn button, Corvane::Menu::Button::eBehavior behavior) override {
    if (Corvane::Menu::Button::Basic* b = getButton(button)) b->change(behavior);
  }

private:
  BackCallback m_back;
  std::unique_ptr<System::BackKeyCallback> m_backKey = System::BackKeyCallback::create();
};

}  // namespace

tovix2d::RefPtr<DecideWindowModalButton> DecideWindowModalButton::create(BackCallback back) {
  return Tovix2dEx::createNode<DecideWindowModalButtonImpl, DecideWindowModalButton>(std::move(back));
}

}  // namespace CharacterSelect
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
