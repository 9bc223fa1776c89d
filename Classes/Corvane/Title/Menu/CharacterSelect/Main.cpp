/*
 * Runs the start of a new game as a state machine: choose a hero, type a name, confirm it, or
 * leave. Call-backs record a choice or set the next state; update() lets runState() wait for fades
 * and move on, then derives from the state what is visible. The usual path is Open, Wait, Chosen,
 * Decided, Name, Confirm, Closing, and a cancel goes through Return back to Open. List, figures
 * and name input all follow m_select, which must stay set until the confirmation has stored it.
 * initializeCallback() and setup() must come before the first update(), as their nodes are used
 * unchecked.
 */
#include "Corvane/Title/Menu/CharacterSelect/Main.h"

#include <array>
#include <memory>
#include <string>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Title/Menu/CharacterSelect/ChoiceList.h"
#include "Corvane/Title/Menu/CharacterSelect/DecideWindowModalButton.h"
#include "Corvane/Title/Menu/CharacterSelect/NameInput.h"
#include "Corvane/Title/Menu/CharacterSelect/ViewCharacter.h"
#include "Corvane/Ui/Utils.h"
#include "OldMenu/PlayerSetting.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CharacterSelect {
namespace {

constexpr const char* kSceneFile = "2D/scene/chara_make/kz_chara_select.ccreator";
constexpr const char* kClipChosen = "d_chara_select_btn";
constexpr const char* kClipOut = "d_chara_select_btn_out";
constexpr int kBgmHandle = 12;
constexpr unsigned kTitleBgm = 0x1000001;
constexpr int kFadeFrames = 15;
constexpr uint32_t kDark = 255;
constexpr uint32_t kClear = 0;
constexpr float kNameDelaySeconds = 3.0f;
// The two heroes' names as the list shows them, in hero order.
const std::array<std::string, 2> kHeroNames = {"Vuse", "Eyo"};
constexpr const char* kFrameSprites[] = {"spr_win_wood", "spr_win_flame", "spr_dent_l", "spr_dent_r", "spr_win_dent"};

using Row = Corvane::Menu::TwoColumnList::Item::Basic;
using Modal = Corvane::Menu::Window::Modal::ButtonBase;

Corvane::Common::GameFade* fade() { return StaticInstance::GetGameFadeMain(); }
// Without a fade there is nothing to wait for.
bool fadeEnded() {
  const Corvane::Common::GameFade* f = fade();
  return f == nullptr || f->isEnd();
}
void fadeTo(uint32_t to) {
  if (Corvane::Common::GameFade* f = fade()) f->startFromCurrent(to, kFadeFrames);
}

class MainImpl final : public Main {
public:
  InitializationParameter initializationParameter() override { return kSceneFile; }

  bool init() override {
    if (!Main::init()) return false;
    m_viewer = std::make_unique<ViewCharacter>();
    return true;
  }

  void initializeCallback() override {
    if (::SoundPlayer* sound = ::Main::SoundPlayer()) {
      // StateLeave pauses the music, so a paused handle is resumed here and the title track is
      // started only otherwise.
      if (sound->isPause(kBgmHandle)) {
        sound->bgmPause(false, 8);
      } else {
        sound->bgmPlay(kTitleBgm);
      }
    }
    setProc(StateOpen);
    m_helpWin = &Tovix2dEx::child(*this, "node_help_win");
    m_winButton = &Tovix2dEx::child(*this, "node_win_button");
    m_heroButtons = {&Tovix2dEx::child(*this, "node_vuse"), &Tovix2dEx::child(*this, "node_eyo")};
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_help_header").setString(Ui::Utils::message(4, 73, 0));
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_help").setString(Ui::Utils::message(4, 73, 1));
    setupNodeWinList();
    setupTouchCharacterNode();
  }

  void setup() override {
    setupCloseButton(true, false);
    if (Corvane::Menu::Button::Close* close = getCloseButton()) {
      close->registTouchCallback([this](const Corvane::Menu::Button::CallbackInfo&) { onClose(); });
    }
    m_decide = Corvane::Menu::Button::Basic::create();
    m_decide->setup(&Tovix2dEx::child(*this, "node_btn_decision"), 0,
                    [this](const Corvane::Menu::Button::CallbackInfo&) { onDecide(); });
    // update() has taps rejected in each state but StateChosen; they then give just the refusal
    // sound.
    m_decide->setCallbackReject([](const Corvane::Menu::Button::CallbackInfo&) { Corvane::Menu::Se::playNG(); });
    m_touch = Tovix2dEx::FullScreenTouchNode::create(-1);
    m_touch->setCallbackBegan([this](tovix2d::Touch*, tovix2d::Node*) { onScreenTouch(); });
    addChild(m_touch.get());
    // Off until StateDecided ends; from then on a touch opens the name input early.
    m_touch->setEnable(false);
  }

  void updateCallback(float dt) override {
    if (m_delay > 0.0f) m_delay -= dt;
  }

  // The state is read after runState(), so a change made there shows in the same call. The values
  // count downwards: -295 to -290 (Decided to Leave) show the choice, -296 to -299 hide it.
  // Decided still belongs to the shown ones because the choice has to stay until the fade has gone
  // dark.
  int32_t update() override {
    runState();
    const int32_t state = getProc();
    const bool shown = state >= StateDecided && state <= StateLeave;
    if (m_list) m_list->setVisible(shown);
    for (tovix2d::Node* button : m_heroButtons) button->setVisible(shown);
    m_winButton->setVisible(shown);
    m_helpWin->setVisible(shown);
    setVisibleBackCloseButton(shown);
    // choose() only sets the flag, so several taps between two updates give one change of list,
    // figures and clips.
    if (shown && m_changed) showSelection();
    if (m_decide) m_decide->setEnableReject(state != StateChosen);
    if (m_nameInput) m_nameInput->update();
    if (m_viewer) m_viewer->OnUpdate();
    return WindowBase::update();
  }

  // The figures and the name window leave with the screen, not when the last reference goes.
  void onExit() override {
    m_nameInput.reset();
    m_viewer.reset();
    Main::onExit();
  }

  ViewCharacter* getViewer() const override { return m_viewer.get(); }
  ChoiceList* getChoiceList() const override { return m_list.get(); }
  NameInput* getNameInput() const override { return m_nameInput.get(); }
  DecideWindowModalButton* getDecideWindow() const override { return m_confirm.get(); }
  int32_t getSelect() const override { return m_select; }

private:
  void setupNodeWinList() {
    Corvane::Menu::List::Basic::Config config;
    config.itemNum = static_cast<uint32_t>(kHeroNames.size());
    config.columnNum = 1;
    config.rowNum = config.itemNum;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Row::create()); };
    config.isScroll = false;
    tovix2d::Node& slot = Tovix2dEx::child(*this, "node_win_2list");
    m_list = ChoiceList::create(
        slot, VOP_REF_OF_THROW(animationManager()), config,
        [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* row = dynamic_cast<Row*>(info.item.get());
          if (row == nullptr || info.index >= kHeroNames.size()) return;
          row->setType(Row::Center);
          std::string name = kHeroNames[info.index];
          row->setTextCenter(name);
          // The call-back holds its own copy of the index: row 0 chooses Vuse, row 1 Eyo.
          const auto hero = static_cast<int32_t>(info.index);
          row->setCallbackOnDecideRequest([this, hero] { choose(hero); });
        },
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          if (auto* panel = dynamic_cast<Corvane::Menu::List::Item::Panel*>(info.item.get())) {
            panel->setDecideMode(Corvane::Menu::List::Item::Panel::OneTapDecides);
          }
        });
    if (tovix2d::Node* root = m_list->getChoice()->getRootNode()) {
      for (const char* name : kFrameSprites) {
        // Only the frame's own drawing goes; what lies on it stays.
        if (tovix2d::Node* sprite = Tovix2dEx::findChild(*root, name)) sprite->setVisible_selfOnly(false);
      }
    }
  }

  // Tapping a figure's area does the same as tapping its row, so the areas must stay in the order
  // of kHeroNames.
  void setupTouchCharacterNode() {
    const std::array<const char*, 2> areas = {"node_tap_area_vuse", "node_tap_area_eyo"};
    for (int32_t hero = 0; hero < 2; ++hero) {
      Corvane::Menu::Button::Utility::createAndAddEventListener(
          Tovix2dEx::child(*this, areas[static_cast<std::size_t>(hero)]), [this, hero](tovix2d::Node&) { choose(hero); });
    }
  }

  // Ignores taps once the decision is made: StateDecided is -295, below StateChosen at -294. A tap
  // in StateOpen or StateWait already counts. Choosing the same hero again changes nothing, so its
  // sound and clip are not repeated.
  void choose(int32_t hero) {
    if (getProc() < StateChosen || hero == m_select) return;
    m_select = hero;
    m_changed = true;
  }

  // A null stop leaves running clips alone. at() throws for a hero other than 0 and 1, so callers
  // rule out -1 first.
  void playClip(int32_t hero, const char* stop, const char* play) {
    tovix2d::Node* node = m_heroButtons.at(static_cast<std::size_t>(hero));
    ::creator::AnimationManager& clips = VOP_REF_OF_THROW(animationManager());
    if (stop != nullptr) clips.stopAnimationClip(node, stop);
    clips.playAnimationClip(node, play);
  }

  // Makes the choice visible. With hero 1 chosen, other is 1 - 1 = 0: hero 0 gets the out clip and
  // loses its mark, hero 1 gets the mark and the chosen clip. The very first choice plays no out
  // clip, as the other hero had not been chosen before.
  void showSelection() {
    m_changed = false;
    if (m_select < 0) return;
    const int32_t other = 1 - m_select;
    if (!m_noSelectionYet) playClip(other, kClipChosen, kClipOut);
    m_list->deselect(other);
    m_list->select(m_select);
    if (m_viewer) m_viewer->SetSelectCursor(m_select, false);
    playClip(m_select, kClipOut, kClipChosen);
    m_noSelectionYet = false;
  }

  // A state that has to wait for the fade just breaks and is tried again on the next update().
  void runState() {
    switch (getProc()) {
      case StateOpen:
        if (!fadeEnded()) break;
        fadeTo(kClear);
        setProc(StateWait);
        break;
      case StateWait:
        // The hero may be set on entry already, after a tap during StateOpen or a No to the close
        // question.
        if (m_select >= 0) setProc(StateChosen);
        break;
      case StateDecided:
        if (!fadeEnded()) break;
        // The fade to dark has ended, so the change goes unseen: update() hides the choice from
        // StateName on, and the viewer is told to show the chosen hero alone.
        fadeTo(kClear);
        setProc(StateName);
        m_touch->setEnable(true);
        if (m_viewer) m_viewer->ChangeMode(ViewCharacter::ModeSelected);
        break;
      case StateName:
        runNamePhase();
        break;
      case StateReturn:
        if (!fadeEnded()) break;
        // Requested while it is still dark; StateOpen starts the fade to clear on the next
        // update().
        if (m_viewer) m_viewer->ChangeMode(ViewCharacter::ModeBoth);
        setProc(StateOpen);
        break;
      case StateClosing:
        if (fadeEnded()) setCloseProc();
        break;
      case StateLeave:
        if (!fadeEnded()) break;
        if (::SoundPlayer* sound = ::Main::SoundPlayer()) sound->bgmPause(true, kFadeFrames);
        fadeTo(kDark);
        setProc(StateClosing);
        break;
      default:
        break;
    }
  }

  // The delay is reloaded as long as the fade runs, so the three seconds start at its end: at 60
  // updates a second the input opens by itself about 180 updates later, unless a touch opens it
  // first. If create() gives null, the next call tries again. Once the input is there, its result
  // is polled here.
  void runNamePhase() {
    if (!fadeEnded()) {
      m_delay = kNameDelaySeconds;
    } else if (m_delay < 0.0f && !m_nameInput) {
      openNameInput();
    }
    if (!m_nameInput) return;
    if (m_nameInput->isDecided()) {
      // The name input is kept through StateConfirm, as the question shows its name and
      // onConfirm() has it stored.
      openConfirmation();
      setProc(StateConfirm);
    } else if (m_nameInput->isCancelled()) {
      returnToChoice();
    }
    m_touch->setEnable(false);
  }

  void openNameInput() { m_nameInput = NameInput::create(getMenuManager(), m_select); }

  void onScreenTouch() {
    if (!m_nameInput) openNameInput();
    m_touch->setEnable(false);
  }

  void onDecide() {
    if (getProc() != StateChosen) return;
    Corvane::Menu::Se::playDecide();
    setProc(StateDecided);
    fadeTo(kDark);
  }

  // The back key and No share onCancel(). runState() does nothing in StateConfirm, so these
  // call-backs have to move the screen on.
  void openConfirmation() {
    m_confirm = DecideWindowModalButton::create([this](const Corvane::Menu::Button::CallbackInfo&) { onCancel(); });
    if (Corvane::Menu::Manager* manager = getMenuManager()) manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(m_confirm.get()));
    m_confirm->setNameText(m_nameInput->getName());
    m_confirm->setCallbackTap(Modal::BtnYes, [this](const Corvane::Menu::Button::CallbackInfo&) { onConfirm(); });
    m_confirm->setCallbackTap(Modal::BtnNo, [this](const Corvane::Menu::Button::CallbackInfo&) { onCancel(); });
  }

  // Both buttons go dead at once, so a second tap or the back key cannot answer twice.
  void closeConfirmation() {
    m_confirm->setButtonBehavior(Modal::BtnYes, Corvane::Menu::Button::Disable);
    m_confirm->setButtonBehavior(Modal::BtnNo, Corvane::Menu::Button::Disable);
    m_confirm->close();
    // onConfirm() and onCancel() return when this is null, which drops a late second answer.
    m_confirm = nullptr;
  }

  // finish(true) stores the name, then result and player type follow. StateClosing closes the
  // screen only when the fade to dark has ended.
  void onConfirm() {
    if (!m_confirm) return;
    Corvane::Menu::Se::playDecide();
    setProc(StateClosing);
    if (m_nameInput) m_nameInput->finish(true);
    closeConfirmation();
    fadeTo(kDark);
    if (PlayerSetting* setting = PlayerSetting::GetInstance()) {
      setting->mResult = 1;
      // The player type is not the hero index: Vuse is stored as 1, Eyo as 0.
      setting->mPlayerType = m_select == ViewCharacter::SelectVuse ? 1 : 0;
    }
  }

  void onCancel() {
    if (!m_confirm) return;
    Corvane::Menu::Se::playCancel();
    returnToChoice();
    closeConfirmation();
  }

  // Gives up hero and name, whether the name entry was cancelled, the question refused or the
  // screen's close used during the entry. The out clip needs the hero, so it plays before m_select
  // is reset. finish(false) leaves the player setting untouched. The figures keep their places
  // until StateReturn switches the mode in the dark.
  void returnToChoice() {
    fadeTo(kDark);
    if (m_select >= 0) playClip(m_select, nullptr, kClipOut);
    setProc(StateReturn);
    if (m_viewer) m_viewer->SetSelectCursor(ViewCharacter::SelectNone, false);
    m_list->deselectAll();
    m_select = ViewCharacter::SelectNone;
    if (m_nameInput) m_nameInput->finish(false);
    m_nameInput.reset();
    m_touch->setEnable(false);
  }

  // What closing means depends on the state. With the name input open it goes back to the hero
  // choice; in StateDecided it asks nothing, as the change to the name phase is under way;
  // otherwise a visible close button brings up the question. The screen stays disabled during the
  // question until checkCloseButton() enables it.
  void onClose() {
    Corvane::Menu::Se::playOpenWindow();
    enable(false);
    Corvane::Menu::Button::Close* close = getCloseButton();
    const int32_t state = getProc();
    if (state == StateName && m_nameInput) {
      returnToChoice();
      close->enable(true);
    } else if (state == StateDecided) {
      close->enable(true);
    } else if (close->isVisible()) {
      resetBackClose();
      setProc(StateCloseQuestion);
      m_question = Corvane::Menu::Window::NoticeWindow::createAndAddToFront2DLayer(
          Corvane::Menu::Window::NoticeWindow::Standard,
          {Corvane::Menu::Window::NoticeWindow::Yes, Corvane::Menu::Window::NoticeWindow::No}, false, true);
      m_question->setMessage(23, 0, 323);
      m_question->setCallback(
          [this](Corvane::Menu::Window::NoticeWindow&, Corvane::Menu::Window::NoticeWindow::eButton button) {
            checkCloseButton(button);
          });
    } else {
      close->enable(true);
    }
  }

  // Yes stores result 2 and leaves through StateLeave. No restarts at StateOpen with m_select
  // untouched, so a hero chosen before the question is still chosen and the state runs on to
  // StateChosen.
  void checkCloseButton(Corvane::Menu::Window::NoticeWindow::eButton button) {
    m_question = nullptr;
    enable(true);
    if (button == Corvane::Menu::Window::NoticeWindow::Yes) {
      if (PlayerSetting* setting = PlayerSetting::GetInstance()) setting->mResult = 2;
      setProc(StateLeave);
    } else {
      setProc(StateOpen);
    }
  }

  std::unique_ptr<ViewCharacter> m_viewer;
  tovix2d::RefPtr<ChoiceList> m_list;
  // Plain pointers to children of this screen, looked up in initializeCallback() and not owned
  // here.
  tovix2d::Node* m_helpWin = nullptr;
  tovix2d::Node* m_winButton = nullptr;
  std::array<tovix2d::Node*, 2> m_heroButtons{};
  std::shared_ptr<Corvane::Menu::Button::Basic> m_decide;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  std::unique_ptr<NameInput> m_nameInput;
  tovix2d::RefPtr<DecideWindowModalButton> m_confirm;
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> m_question;
  int32_t m_select = ViewCharacter::SelectNone;
  bool m_changed = false;
  bool m_noSelectionYet = true;
  float m_delay = 0.0f;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace CharacterSelect
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
