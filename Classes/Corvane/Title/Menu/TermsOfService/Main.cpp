/*
 * Shows the terms window and ties its start button to one event flag of the game record. On
 * opening, the flag decides whether the check mark shows and whether start takes input; onCheck()
 * sets the flag and brings the open window to the same state. onStart() closes the window and then
 * hands over to the callback given by setStartCallback().
 */
#include "Corvane/Title/Menu/TermsOfService/Main.h"

#include <memory>
#include <utility>

#include "App/MainSlots.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace TermsOfService {
namespace {

constexpr uint32_t kCheckSe = 16777947;
constexpr uint32_t kStartSe = 16777933;

void playSe(uint32_t id) {
  if (::SoundPlayer* player = ::Main::SoundPlayer()) player->sePlay(id);
}

class MainImpl final : public Main {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_win_confirmation_02.ccreator";
  }
  void setStartCallback(std::function<void()> callback) override { m_onStart = std::move(callback); }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    addBackButton(true);
    const bool accepted = SynGame_GetEvtBitFlg(kAcceptedFlag) != 0;
    m_checkMark = &Tovix2dEx::child(tree, "spr_check_mark");
    m_checkMark->setVisible(accepted);

    m_startNode = &Tovix2dEx::child(tree, "node_btn_start");
    m_start = Corvane::Menu::Button::Basic::create();
    m_start->setup(m_startNode, 0, [this](const Corvane::Menu::Button::CallbackInfo&) { onStart(); });
    // Input and grey look are separate settings, one on the button and one on its node, so they
    // are changed together here and in onCheck().
    if (!accepted) {
      m_start->setEnableInput(false);
      Corvane::Menu::Utils::setGrayOutNode(*m_startNode, true);
    }
    m_check = Corvane::Menu::Button::Basic::create();
    m_check->setup(&Tovix2dEx::child(tree, "node_btn_check"), 0,
                   [this](const Corvane::Menu::Button::CallbackInfo&) { onCheck(); });

    m_header = Corvane::Menu::Header::createInto(Tovix2dEx::child(tree, "prefab_header"), Ui::Utils::message(4, 81, 1));
    // The scene's own label is hidden because the scroll view made below shows the text from a
    // file.
    Tovix2dEx::child(tree, "lab_text").setVisible(false);
    Corvane::Menu::Utils::createScrollViewTextFileHelper(*this, "node_list_view", "node_scrollbar",
                                                         "Message/terms_of_service.txt", "2D/font/TBUDRGothicH.ttf",
                                                         24.0f, 1.0f, 0.0f, 10.0f, 0.0f);
  }

private:
  void onCheck() {
    // If the terms were accepted before the window opened, the check button still takes input, and
    // this return makes the press do nothing, not even a sound.
    if (SynGame_GetEvtBitFlg(kAcceptedFlag) != 0) return;
    m_checkMark->setVisible(true);
    SynGame_SetEvtBitFlg(kAcceptedFlag, 1);
    m_start->setEnableInput(true);
    m_check->setEnableInput(false);
    Corvane::Menu::Utils::setGrayOutNode(*m_startNode, false);
    playSe(kCheckSe);
  }
  void onStart() {
    setCloseProc();
    playSe(kStartSe);
    // Comes after the close has been asked for; with no callback set, start just closes the
    // window.
    if (m_onStart) m_onStart();
  }

  std::shared_ptr<Corvane::Menu::Button::Basic> m_start, m_check;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  // Both node pointers are borrowed from the window's node tree and are good only while that tree
  // holds the nodes.
  tovix2d::Node* m_checkMark = nullptr;
  tovix2d::Node* m_startNode = nullptr;
  std::function<void()> m_onStart;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace TermsOfService
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
