/*
 * Runs the title screen as a state machine stepped once per window update. A tap leads from the
 * start prompt through the resource step, then to the present update or straight to the notice
 * download, and on to the menu with its entries. TitleMenuImpl is the window the menu manager
 * knows; it owns the TitleMenuCreator node, which holds the buttons and the state. Touches, timed
 * steps and notice windows all move that one state, so a change in one has to be checked against
 * the others. Window callbacks reach the creator through a shared cell that its destructor sets to
 * null.
 */
#include "Corvane/Title/Menu/Main.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Base/DataFileReport.h"
#include "App/ChangeScene.h"
#include "App/MainSlots.h"
#include "App/ScenePlayerSetting.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Config/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Menu/SaveLoad/CorvaneLoadMenu.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/WindowBase.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/BackKey.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/System/SignInCancelSave.h"
#include "Corvane/Title/Account.h"
#include "Corvane/Title/Menu/CloudSave/Top.h"
#include "Corvane/Title/Menu/License.h"
#include "Corvane/Title/Menu/OperatorInformation/Main.h"
#include "Corvane/Title/Menu/OperatorInformation/Network.h"
#include "Corvane/Title/Menu/PresentBox/PresentBox.h"
#include "Corvane/Title/Menu/PresentBox/UpdatePresentBox.h"
#include "Corvane/Title/Menu/QenClients.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"
#include "Lib/Expansion/ResourceDownload.h"
#include "Script/State.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/File.h"
#include "Tovix2dEx/PlatformUtil.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace {

using Corvane::Menu::Window::NoticeWindow;

constexpr const char* kBlankScene = "2D/scene/common/kz_blank.ccreator";
constexpr const char* kSceneFile = "2D/scene/title/kz_title_menu.ccreator";
constexpr const char* kResourceMarker = "FirstResorceChecker";
constexpr unsigned kTitleBgm = 0x1000000u;
constexpr uint32_t kOpaque = 0x000000FFu;
constexpr int kTitleBuiltBit = 1851;
constexpr int kContinueBit = 389;
constexpr int kPresentEventNumber = 13;
// Width of the full progress bar; progress() scales it by the percentage.
constexpr float kBarWidth = 628.0f;
constexpr int kSmallButtonCount = 5;
// Locking and unlocking pass the same mask, so an unlock covers whatever bits the lock set.
constexpr int kAllLockBits = ~0;

// Process-wide: the download label keeps its blink and its last text across title menus.
bool s_blinkUp = false;
// Number of the message last written to the download label, compared in progress() to skip
// rewriting the same text.
uint16_t s_lastProgressText = 0;

Corvane::Common::GameFade* mainFade() { return StaticInstance::GetGameFadeMain(); }
// Having no fade counts as a clear screen, so input is not held back by a missing fade.
bool mainFadeClear() {
  const Corvane::Common::GameFade* fade = mainFade();
  return fade == nullptr || fade->isClear();
}
// Having no fade counts as ended here as well; otherwise a new game would wait for it forever.
bool mainFadeEnded() {
  const Corvane::Common::GameFade* fade = mainFade();
  return fade == nullptr || fade->isEnd();
}

// A save that was never played (the fresh record of a first start) counts as none.
bool playedSaveStored() {
  BackupOperator* backup = StaticInstance::mBackupOperator.get();
  const Tarno::SYSTEM_INFO* system = SynGame_GetSystemInfo();
  // One nonzero counter is enough: a play_time of 0 with a monster_uid_cnt of 3 still counts as
  // played.
  return backup != nullptr && backup->CheckExistSaveFile() && (system->play_time != 0 || system->monster_uid_cnt != 0);
}

// Handed to the present and notice steps as their save function; without a backup operator it
// answers 2.
int saveNow() {
  BackupOperator* backup = StaticInstance::mBackupOperator.get();
  return backup != nullptr ? backup->BackupSaveData() : 2;
}

std::string msg(uint8_t file, uint16_t number) { return Corvane::Ui::Utils::message(4, file, number); }

tovix2d::RefPtr<NoticeWindow> openNotice(NoticeWindow::eType type, std::vector<NoticeWindow::eButton> buttons) {
  return NoticeWindow::createAndAddToFront2DLayer(type, std::move(buttons), false, true);
}

class TitleMenuImpl;

// Node with the title's buttons and the state machine behind them. It changes its state in two
// ways: SetNext() from within the steps, and forceState() from callbacks that arrive outside them.
class TitleMenuCreator final : public Tovix2dEx::CreatorHelper {
public:
  using eState = Main::eState;
  // The values index m_buttonNodes and m_listeners and follow the order of kButtons in
  // initializeCallback(); a new button has to be added at the same position in both, and
  // kSmallButtonCount raised.
  enum eSmallButton : int { PresentButton = 0, NoticesButton, LicenseButton, AchievementsButton, CloudButton };

  explicit TitleMenuCreator(TitleMenuImpl& owner) : m_owner(owner) {}
  ~TitleMenuCreator() override;

  // Data without the title's scene gives an empty title, said once (a damaged one is an error).
  InitializationParameter initializationParameter() override {
    if (Tovix2dEx::isFileExist(kSceneFile)) return kSceneFile;
    Vop::ReportDataFile(kSceneFile, "not found (the title has no buttons)");
    InitializationParameter param("");
    // The menu is still built on this bare node; the child lookups are checked for null, so
    // buttons and labels that are absent are passed over.
    param.node = tovix2d::Node::create();
    return param;
  }
  void initializeCallback() override;

  void step();
  Corvane::System::BackKeyCallback& backKey() { return *m_backKey; }
  eState state() const { return m_state.Current(); }
  int resourceState() const { return m_resourceState; }
  const std::vector<int>& entries() const { return m_entries; }
  Corvane::Menu::Config::Main::SetContents& contents() { return *m_contents; }

private:
  void setDisplayMode(int mode);
  void lockButtons(bool lock);
  // Replaces the state at once and sets the count to 0, so the step that next reads it runs the
  // entry branch of the new state. The previous state is lost: prevState becomes s too.
  void forceState(eState s) {
    m_state.state = m_state.prevState = m_state.nextState = s;
    m_state.sameStateCount = 0;
  }
  void tap(tovix2d::Touch* touch);
  bool insideSmallButton(tovix2d::Touch* touch) const;
  void smallButton(eSmallButton button);
  void entry(int index);
  void selectNewGame();
  void finalConfirmation();
  void keyBack();
  void pushSubMenu(tovix2d::RefPtr<Corvane::Menu::Base> menu);
  void updateStateResorceDownload();
  void returnWaitTapNoticeWindow(const std::string& text);
  void progress(int percent, bool force);
  void openDecideNotice(NoticeWindow::eType type, const std::string& heading, const std::string& text,
                        std::function<void()> closed);
  bool menuOnTop(bool (*is)(const Corvane::Menu::Base&)) const;
  Corvane::Menu::Manager* manager() const;
  void removeBlackLayer();

  TitleMenuImpl& m_owner;
  Vop::State<eState> m_state;
  // 0 while idle, 1 once a new game is confirmed and the fade and music are running out, 2 once
  // the scene change has been requested.
  int m_newGameLatch = 0;
  // Step inside the Resources state, 0 to 9; tap() sets it back to 0 for each new attempt.
  int m_resourceState = 0;
  int m_settleFrames = 0;
  // Result of readResorce() in resource step 7, kept until step 8 knows how the mount ended.
  bool m_readOk = false;
  // Entry codes in button order: 0 continues, 1 starts a new game, 2 opens the settings.
  std::vector<int> m_entries;
  // A button the scene does not have stays null here and in m_listeners, and loops over either
  // array skip it.
  std::array<tovix2d::Node*, kSmallButtonCount> m_buttonNodes{};
  std::array<Tovix2dEx::EventListenerTouchOneByOne*, kSmallButtonCount> m_listeners{};
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_tapNode;
  tovix2d::RefPtr<tovix2d::Node> m_blackLayer;
  std::unique_ptr<Corvane::Menu::Config::Main::SetContents> m_contents;
  // Declared before m_presents, which is created from it, so that it is destroyed after it;
  // m_noticeClient and m_notices follow the same order.
  std::unique_ptr<PresentClient> m_presentClient;
  std::unique_ptr<UpdatePresentBox> m_presents;
  std::unique_ptr<OperatorInformation::NoticeClient> m_noticeClient;
  std::unique_ptr<OperatorInformation::Network> m_notices;
  // Holds the means to close the connecting box that PresentCheck opens; resetting it takes the
  // box down, and the destructor does so too if the title goes first.
  std::unique_ptr<NoticeWindow::Closer> m_connectingCloser;
  std::unique_ptr<Corvane::System::BackKeyCallback> m_backKey;
  // Set while the quit question is open, so that a repeated back key opens no second one.
  bool m_quitAsked = false;
  // True when the presents need no further check, which lets the present button open the box
  // directly.
  bool m_presentsCurrent = false;
  // State that was current before Achievements, restored when that screen is gone.
  int m_returnState = 0;
  // Seconds since the connecting box opened, as counted by PresentCheck.
  float m_elapsed = 0.0f;
  // Shared with the windows' callbacks, which may outlive the title.
  std::shared_ptr<TitleMenuCreator*> m_self = std::make_shared<TitleMenuCreator*>(this);
};

// Window registered with the menu manager. It passes enabling and updating on to the creator and
// takes care of the fade and the music when the title comes back from a window above it.
class TitleMenuImpl final : public Corvane::Menu::WindowBase {
public:
  InitializationParameter initializationParameter() override {
    if (Tovix2dEx::isFileExist(kBlankScene)) return kBlankScene;
    Vop::ReportDataFile(kBlankScene, "not found");
    return Corvane::Menu::WindowBase::initializationParameter();
  }
  void initializeCallback() override {
    SynGame_SetEvtBitFlg(kTitleBuiltBit, 0);
    m_creator = Tovix2dEx::createNode<TitleMenuCreator>(*this);
    nodeTree().addChild(m_creator.get());
  }
  // Counterpart of pushSubMenu(): takes away the fade made there and starts the title music again.
  void returnSetup() override {
    m_enabledUnderLicence = false;
    removeFade();
    if (SoundPlayer* player = ::Main::SoundPlayer()) player->bgmPlay(kTitleBgm);
  }
  void enable(bool on) override {
    // The licence opens over a live title: only the close of the licence returns here.
    if (!on && m_enabledUnderLicence) return;
    Corvane::Menu::WindowBase::enable(on);
    // enable() can be called before initializeCallback() has made the creator.
    if (!m_creator) return;
    if (on) {
      m_creator->backKey().enable();
    } else {
      m_creator->backKey().disable();
    }
  }
  int32_t update() override {
    if (m_creator) m_creator->step();
    return Corvane::Menu::WindowBase::update();
  }
  TitleMenuCreator* creator() const { return m_creator.get(); }
  // While set, enable(false) is ignored, so the title and its back key stay live below the
  // licence; returnSetup() clears it.
  bool m_enabledUnderLicence = false;

private:
  tovix2d::RefPtr<TitleMenuCreator> m_creator;
};

// The cell is emptied first, so a window callback that runs later finds null and leaves the title
// alone.
TitleMenuCreator::~TitleMenuCreator() {
  *m_self = nullptr;
  // The layer is attached to the scene render tree, not to this node, so it would stay on screen
  // if it were not removed here.
  removeBlackLayer();
  m_connectingCloser.reset();
  if (m_backKey) m_backKey->disable();
}

void TitleMenuCreator::initializeCallback() {
  if (SoundPlayer* player = ::Main::SoundPlayer()) player->bgmPlay(kTitleBgm);
  m_contents = std::make_unique<Corvane::Menu::Config::Main::SetContents>();
  if (auto* label = findChild<tovix2d::Label>("lab_copyright")) label->setString(msg(11, 30));
  if (tovix2d::Node* tapToStart = findChild("node_tap_to_start"); tapToStart != nullptr && animationManager() != nullptr) {
    animationManager()->playAnimationClip(tapToStart, "w_title_tap", creator::AnimationClip::WrapMode::Loop);
  }
  m_tapNode = Tovix2dEx::FullScreenTouchNode::create(0);
  m_tapNode->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
  m_tapNode->setCallbackEnded([this](tovix2d::Touch* touch, tovix2d::Node*) { tap(touch); });
  m_tapNode->setEnable(true);
  addChild(m_tapNode.get());
  OperatorInformation::Main::resetConnectResult();

  // With a played save the entries are {0, 1, 2}; without one they are {1, 2} and the third button
  // prefab is hidden.
  if (playedSaveStored()) m_entries.push_back(0);
  m_entries.push_back(1);
  m_entries.push_back(2);
  // Indexed by entry code, not by button position, as is kCaptionTexts.
  static constexpr const char* kCaptions[] = {"btn_txt_title_02.png", "btn_txt_title_01.png", "btn_txt_title_03.png"};
  // The caption pictures of the sample data carry no words: each entry also names itself.
  static constexpr uint16_t kCaptionTexts[] = {31, 32, 33};
  tovix2d::Node* buttons = findChild("node_menu_button");
  for (int i = 0; i < 3 && buttons != nullptr; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "prefab_title_menu_btn_%02d", i + 1);
    tovix2d::Node* prefab = Tovix2dEx::findChild(*buttons, name);
    if (prefab == nullptr) continue;
    if (i >= static_cast<int>(m_entries.size())) {
      prefab->setVisible(false);
      continue;
    }
    // The position i selects the prefab and is what entry() receives, while e selects the caption.
    // Without a save the first button has i = 0 and e = 1, so it shows btn_txt_title_01.png and
    // text 32.
    const int e = m_entries[i];
    // The entry prefab itself takes the touch, with the press feedback of every button.
    Corvane::Menu::Button::Utility::createAndAddEventListener(*prefab, [this, i](tovix2d::Node&) { entry(i); });
    if (auto* sprite = Tovix2dEx::findChild<tovix2d::Sprite>(*prefab, "spr_list_details")) {
      Corvane::Ui::Utils::changeSprite(*sprite, kCaptions[e]);
    }
    if (auto* label = Tovix2dEx::findChild<tovix2d::Label>(*prefab, "lab_list_details")) {
      label->setString(msg(11, kCaptionTexts[e]));
    }
  }
  if (tovix2d::Node* present = findChild("node_btn_present_box", "spr_icon_batch_exclamation")) present->setVisible(false);
  if (tovix2d::Node* badge = findChild("node_button_information", "spr_icon_batch_exclamation")) badge->setVisible(false);

  // Same order as eSmallButton, because the loop casts its index to that type.
  static constexpr const char* kButtons[] = {"node_btn_present_box", "node_btn_information", "node_btn_license",
                                             "node_btn_performance", "node_btn_cloud"};
  for (int i = 0; i < kSmallButtonCount; ++i) {
    tovix2d::Node* node = findChild(kButtons[i]);
    m_buttonNodes[i] = node;
    if (node == nullptr) continue;
    Tovix2dEx::EventListenerTouchOneByOne* listener = Tovix2dEx::EventListenerTouchOneByOne::create(*node, 0);
    const auto button = static_cast<eSmallButton>(i);
    listener->setCallbackEnded([this, button](tovix2d::Touch*, tovix2d::Node*) { smallButton(button); });
    // Buttons start locked and hidden; the setDisplayMode(0) that ends this method shows and
    // unlocks them.
    listener->setDisable(true, kAllLockBits);
    m_listeners[i] = listener;
    node->setVisible(false);
  }
  if (tovix2d::Node* cloud = findChild("node_btn_cloud", "node_default", "spr_btn_large_01")) {
    if (tovix2d::Node* android = Tovix2dEx::findChild(*cloud, "node_android")) android->setVisible(true);
    if (tovix2d::Node* ios = Tovix2dEx::findChild(*cloud, "node_ios")) ios->setVisible(false);
  }
  if (tovix2d::Node* achievements = findChild("node_btn_performance")) {
    if (tovix2d::Node* android = Tovix2dEx::findChild(*achievements, "node_android")) android->setVisible(true);
    if (tovix2d::Node* ios = Tovix2dEx::findChild(*achievements, "node_ios")) ios->setVisible(false);
  }
  // backKey() dereferences this, so it has to exist before the owner's enable() reaches the
  // creator. Enabling it is left to that method.
  m_backKey = Corvane::System::BackKeyCallback::create();
  m_backKey->set([this] { keyBack(); }, 0);
  if (auto* version = findChild<tovix2d::Label>("lab_number")) version->setString(Corvane::Common::AppVersion::getString());
  setDisplayMode(0);
}

// Mode 0 shows the tap prompt, 1 the download bar, 2 the text in place of the bar, 3 the menu
// entries. Modes 1 and 2 share the parent node_resources_download, so mode 2 shows the parent,
// hides node_download and shows node_text.
void TitleMenuCreator::setDisplayMode(int mode) {
  auto show = [this](const char* name, bool on) {
    if (tovix2d::Node* node = findChild(name)) node->setVisible(on);
  };
  show("node_tap_to_start", mode == 0);
  show("node_resources_download", mode == 1 || mode == 2);
  if (mode == 1 || mode == 2) {
    if (tovix2d::Node* download = findChild("node_resources_download", "node_download")) download->setVisible(mode == 1);
    if (tovix2d::Node* text = findChild("node_resources_download", "node_text")) text->setVisible(mode == 2);
  }
  show("node_title_menu", mode == 3);
  // The small buttons belong to the prompt and the menu; in modes 1 and 2 they are hidden and
  // locked together, so no touch can change the state during a download.
  const bool buttons = mode == 0 || mode == 3;
  for (tovix2d::Node* node : m_buttonNodes) {
    if (node != nullptr) node->setVisible(buttons);
  }
  lockButtons(!buttons);
}

void TitleMenuCreator::lockButtons(bool lock) {
  for (Tovix2dEx::EventListenerTouchOneByOne* listener : m_listeners) {
    if (listener != nullptr) listener->setDisable(lock, kAllLockBits);
  }
}

Corvane::Menu::Manager* TitleMenuCreator::manager() const { return m_owner.getMenuManager(); }

// Looks through the whole stack, not just its top, so a window opened above the wanted one does
// not make it count as closed. Without a manager the answer is false, which the waiting states
// take as closed.
bool TitleMenuCreator::menuOnTop(bool (*is)(const Corvane::Menu::Base&)) const {
  Corvane::Menu::Manager* m = manager();
  if (m == nullptr) return false;
  for (int i = 0; i < m->getMenuCount(); ++i) {
    if (Corvane::Menu::Base* menu = m->getMenu(i); menu != nullptr && is(*menu)) return true;
  }
  return false;
}

// May be called repeatedly: the pointer is cleared, so a second call does nothing.
void TitleMenuCreator::removeBlackLayer() {
  if (m_blackLayer) m_blackLayer->removeFromParent();
  m_blackLayer = nullptr;
}

void TitleMenuCreator::step() {
  // The tap node covers the screen wherever the menu's root was placed.
  const tovix2d::Size win = tovix2d::Director::getInstance()->getWinSize();
  m_tapNode->setPosition(convertToNodeSpace(tovix2d::Vec2(win.width / 2, win.height / 2)));
  // A confirmed new game waits here until the fade has ended and the music has stopped; no player
  // counts as stopped. Moving the latch to 2 before the call keeps later steps from requesting the
  // scene again.
  if (m_newGameLatch == 1 && mainFadeEnded()) {
    const SoundPlayer* player = ::Main::SoundPlayer();
    if (player == nullptr || !player->checkPlayBgm()) {
      m_newGameLatch = 2;
      ::Main::ChangeScene(ScenePlayerSetting::Create, true);
    }
  }
  // Marks the first step spent in a state. Entry work such as opening a window or creating a
  // client hangs on it; without it each frame would repeat that work.
  const bool first = m_state.sameStateCount == 0;
  switch (m_state.Current()) {
    case Main::TapToStart:
      if (first) lockButtons(false);
      break;
    case Main::Resources:
      updateStateResorceDownload();
      break;
    case Main::PresentUpdate:
      if (first) {
        m_presentClient = createQenPresentClient();
        m_presents = UpdatePresentBox::create(*m_presentClient, saveNow);
        setDisplayMode(2);
      } else {
        m_presents->step();
        if (m_presents->isEnd()) {
          // A failed connection goes to the menu without a message and skips the notice download.
          // A server error is shown first, and success continues with the notices.
          if (m_presents->isConnectionError()) {
            m_state.SetNext(Main::TitleMenu);
          } else if (m_presents->isServerError()) {
            m_state.SetNext(Main::PresentError);
          } else {
            m_presentsCurrent = true;
            m_state.SetNext(Main::NoticeDownload);
          }
        }
      }
      break;
    case Main::PresentError:
      if (first) {
        Corvane::Menu::Se::playOpenWindow();
        tovix2d::RefPtr<NoticeWindow> box = openNotice(NoticeWindow::Standard, {NoticeWindow::Decision});
        box->setText(msg(67, 5) + m_presents->getErrorMessage());
        // The callback holds the shared cell instead of the creator itself, which may be destroyed
        // while the box is still open.
        std::shared_ptr<TitleMenuCreator*> self = m_self;
        box->setCallbackClose([self] {
          // PresentError has no exit of its own in step(), so the state lasts until the box is
          // closed.
          if (*self != nullptr) (*self)->forceState(Main::TitleMenu);
        });
      }
      break;
    case Main::NoticeDownload:
      if (first) {
        m_noticeClient = createQenNoticeClient();
        m_notices = OperatorInformation::Network::create(
            *m_noticeClient, [] { return tovix2d::Director::getInstance()->getDeltaTime(); }, saveNow);
        m_notices->init();
        setDisplayMode(2);
      } else {
        // Polled once per frame: 2 is an error and 1 is done, while other results keep this state
        // waiting.
        const int result = m_notices->download();
        if (result == 2) {
          m_state.SetNext(Main::NoticeError);
        } else if (result == 1) {
          setDisplayMode(3);
          // Notices that must be shown open before the menu accepts an entry; the ForcedNotices
          // state then waits for them to close.
          if (OperatorInformation::Main::isForceDisplayData()) {
            pushSubMenu(OperatorInformation::Main::create(OperatorInformation::Main::Force, false, false));
            m_state.SetNext(Main::ForcedNotices);
          } else {
            m_state.SetNext(Main::TitleMenu);
          }
        }
      }
      break;
    case Main::ForcedNotices:
      // A count of 1 means that only the title's own window is left on the stack.
      if (manager() != nullptr && manager()->getMenuCount() == 1) {
        setDisplayMode(3);
        m_state.SetNext(Main::TitleMenu);
      }
      break;
    case Main::NoticeError:
      if (first) {
        setDisplayMode(3);
        Corvane::Menu::Se::playOpenWindow();
        std::shared_ptr<TitleMenuCreator*> self = m_self;
        openDecideNotice(NoticeWindow::WithIndex, msg(77, 15), msg(86, 5) + m_notices->getErrorString(), [self] {
          if (*self != nullptr) (*self)->forceState(Main::TitleMenu);
        });
      }
      break;
    case Main::Achievements: {
      std::shared_ptr<Account> account = Account::sharedOrNew(Account::AndroidConfig{});
      // On later steps the check below runs each frame. On the entry step it runs only if the
      // achievement screen was opened, because a failed opening has already set the way back and
      // unlocked the buttons.
      bool check = !first;
      if (first) {
        // Read on entry, while prevState still names the state the button was pressed in; this may
        // be the start prompt or the menu.
        m_returnState = m_state.prevState;
        lockButtons(true);
        if (account == nullptr || !account->showAchievementUI(5000)) {
          m_state.SetNext(static_cast<eState>(m_returnState));
          lockButtons(false);
        } else {
          check = true;
        }
      }
      if (check && (account == nullptr || !account->isShowingAchievementUI())) {
        // A player who is signed in after the screen closes has the stored sign-in cancellation
        // cleared.
        if (account != nullptr && account->isSignedIn()) Corvane::System::SignInCancelSave::store(false);
        m_state.SetNext(static_cast<eState>(m_returnState));
        lockButtons(false);
      }
      break;
    }
    case Main::TitleMenu:
      if (first) {
        lockButtons(false);
        setDisplayMode(3);
        bool anyPresent = false;
        // Slots with an item_id of 0 are empty, so the badge appears as soon as one slot holds
        // something. Both badges are refreshed each time this state is entered, for instance after
        // the present box closes.
        for (const NetworkPresent& present : SynGame_GetNetworkPresentBox()->presents) {
          anyPresent = anyPresent || present.item_id != 0;
        }
        if (tovix2d::Node* badge = findChild("node_btn_present_box", "spr_icon_batch_exclamation")) {
          badge->setVisible(anyPresent);
        }
        if (tovix2d::Node* badge = findChild("node_button_information", "spr_icon_batch_exclamation")) {
          badge->setVisible(OperatorInformation::Main::isUnreadData());
        }
      } else if (m_contents->changeConfig) {
        if (StaticInstance::s_auto_save) StaticInstance::s_auto_save->runTitle();
        m_contents->setChangeConfig(false);
      }
      break;
    case Main::PresentCheck: {
      // Time before this frame, so the box is held for more than one second even if the answer
      // comes at once. With frames of 0.25 s, the fifth step sees exactly 1.0 and still waits; the
      // sixth sees 1.25 and may close it.
      const float before = m_elapsed;
      if (first) {
        m_elapsed = 0.0f;
        m_presentClient = createQenPresentClient();
        m_presents = UpdatePresentBox::create(*m_presentClient, saveNow);
        tovix2d::RefPtr<NoticeWindow> box = openNotice(NoticeWindow::Standard, {});
        box->setText(msg(86, 8));
        box->setVisibleChara(true);
        m_connectingCloser = box->createCloser();
      } else {
        m_presents->step();
        if (m_presents->isEnd() && before > 1.0f) {
          m_connectingCloser.reset();
          // The present box opens after an error too, on top of the message. m_presentsCurrent is
          // left unset then, so the next press of the button checks again.
          if (m_presents->isConnectionError() || m_presents->isServerError()) {
            openDecideNotice(NoticeWindow::WithIndex, msg(77, 15), msg(67, 5) + m_presents->getErrorMessage(), {});
          } else {
            m_presentsCurrent = true;
          }
          m_state.SetNext(Main::PresentBoxOpen);
        }
      }
      // The entry step starts from 0 and already adds its own frame time.
      m_elapsed = (first ? 0.0f : m_elapsed) + tovix2d::Director::getInstance()->getDeltaTime();
      break;
    }
    case Main::PresentBoxOpen:
      if (first) {
        pushSubMenu(PresentBox::create());
      } else if (!menuOnTop(&PresentBox::is)) {
        m_state.SetNext(Main::TitleMenu);
      }
      break;
    case Main::Notices:
      // smallButton() pushed the notices window before it forced this state, so there is nothing
      // to open here.
      if (!first && !menuOnTop(&OperatorInformation::Main::is)) {
        m_state.SetNext(Main::TitleMenu);
      }
      break;
  }
  m_state.Update();
}

// Keeps one touch from doing two things: the tap node covers the full screen, so a press on a
// small button would otherwise also start the game. Hidden buttons do not count.
bool TitleMenuCreator::insideSmallButton(tovix2d::Touch* touch) const {
  if (touch == nullptr) return false;
  for (tovix2d::Node* node : m_buttonNodes) {
    if (node != nullptr && Tovix2dEx::isShowing(*node) && Tovix2dEx::isContains(*node, *touch)) return true;
  }
  return false;
}

void TitleMenuCreator::tap(tovix2d::Touch* touch) {
  if (insideSmallButton(touch) || m_state.Current() != Main::TapToStart || !mainFadeClear()) return;
  Corvane::Menu::Se::playDecide();
  m_resourceState = 0;
  setDisplayMode(1);
  m_state.SetNext(Main::Resources);
  // The node stays off for the rest of the flow; the ways back to the start prompt switch it on
  // again, and without that the prompt would not react.
  m_tapNode->setEnable(false);
}

void TitleMenuCreator::smallButton(eSmallButton button) {
  switch (button) {
    case PresentButton:
      Corvane::Menu::Se::playDecide();
      // forceState() takes effect without waiting for the current state to finish its step.
      forceState(m_presentsCurrent ? Main::PresentBoxOpen : Main::PresentCheck);
      break;
    case NoticesButton: {
      Corvane::Menu::Se::playDecide();
      const bool c = OperatorInformation::Main::isConnectResult();
      pushSubMenu(OperatorInformation::Main::create(OperatorInformation::Main::List, !c, !c));
      forceState(Main::Notices);
      break;
    }
    case LicenseButton:
      if (!mainFadeClear()) return;
      Corvane::Menu::Se::playDecide();
      if (manager() == nullptr) break;
      // Set before the push, so that a disabling of the title caused by the push is already
      // ignored.
      m_owner.m_enabledUnderLicence = true;
      manager()->push(License::create());
      break;
    case AchievementsButton:
      if (!mainFadeClear()) return;
      Corvane::Menu::Se::playDecide();
      // SetNext() and not forceState(), because the Achievements state reads prevState to find its
      // way back and forceState() would overwrite it.
      m_state.SetNext(Main::Achievements);
      break;
    case CloudButton:
      if (!mainFadeClear()) return;
      Corvane::Menu::Se::playDecide();
      // The state does not change for this window; the title carries on in the same state when it
      // returns.
      pushSubMenu(CloudSave::Top::create());
      break;
  }
}

void TitleMenuCreator::pushSubMenu(tovix2d::RefPtr<Corvane::Menu::Base> menu) {
  Corvane::Menu::Manager* m = manager();
  // Checked before anything is touched: a title disabled without a window above it would have
  // nothing to enable it again.
  if (m == nullptr || !menu) return;
  m_owner.enable(false);
  m_owner.createFade(true);
  m_owner.fadeOut(0.2f);
  menu->m_openEffect = 1;
  menu->m_closeEffect = 1;
  m->push(menu);
}

void TitleMenuCreator::keyBack() {
  if (m_quitAsked) return;
  m_quitAsked = true;
  Corvane::Menu::Manager* m = manager();
  Corvane::Menu::Base* top = m != nullptr && m->getMenuCount() > 0 ? m->getMenu(m->getMenuCount() - 1) : nullptr;
  // The topmost menu, which may be a window above the title, takes no input while the question is
  // open.
  if (top != nullptr) top->enable(false);
  Corvane::Menu::Se::playOpenWindow();
  tovix2d::RefPtr<NoticeWindow> box = openNotice(NoticeWindow::Standard, {NoticeWindow::Yes, NoticeWindow::No});
  box->setText(msg(2, 59));
  std::shared_ptr<TitleMenuCreator*> self = m_self;
  box->setCallback([self](NoticeWindow&, NoticeWindow::eButton pressed) {
    // Comes before the check of the cell, so Yes ends the application even if the title is already
    // gone.
    if (pressed == NoticeWindow::Yes) tovix2d::Director::getInstance()->end();
    TitleMenuCreator* title = *self;
    if (title == nullptr) return;
    title->m_quitAsked = false;
    // The top is looked up anew, because the stack may have changed while the question was open.
    Corvane::Menu::Manager* m = title->manager();
    if (m != nullptr && m->getMenuCount() > 0) m->getMenu(m->getMenuCount() - 1)->enable(true);
  });
}

void TitleMenuCreator::entry(int index) {
  // A button can still report a touch while a window is opening or another state is running; such
  // a touch is dropped.
  if (!m_owner.isEnable() || m_state.Current() != Main::TitleMenu) return;
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return;
  Corvane::Menu::Se::playDecide();
  switch (m_entries[index]) {
    case 0: {
      SynGame_SetEvtBitFlg(kContinueBit, 0);
      // The continue reads the stored game into the running one; the load screen shows it.
      BackupOperator* backup = StaticInstance::mBackupOperator.get();
      if (backup != nullptr && backup->LoadSaveData() != BackupOperator::kLoaded) {
        // Gone or refused (then kept aside): no continue is left to offer.
        if (tovix2d::Node* prefab = findChild("node_menu_button", "prefab_title_menu_btn_01")) prefab->setVisible(false);
        openNotice(NoticeWindow::Standard, {NoticeWindow::Decision})->setText(msg(2, 23));
        // m_entries is left as it is, so the remaining buttons keep their meaning: index 1 is
        // still the new game. The title was not disabled yet and goes on taking input.
        return;
      }
      pushSubMenu(Corvane::Menu::SaveLoad::CorvaneLoadMenu::create());
      break;
    }
    case 1:
      selectNewGame();
      break;
    case 2:
      // The creator keeps ownership of the contents; the TitleMenu state looks for a change in
      // them once the window is closed.
      pushSubMenu(Corvane::Menu::Config::Main::create(m_contents.get(), true));
      break;
    default:
      break;
  }
}

void TitleMenuCreator::openDecideNotice(NoticeWindow::eType type, const std::string& heading, const std::string& text,
                                        std::function<void()> closed) {
  tovix2d::RefPtr<NoticeWindow> box = openNotice(type, {NoticeWindow::Decision});
  if (!heading.empty()) box->setIndexText(heading);
  box->setText(text);
  if (closed) box->setCallbackClose(std::move(closed));
}

// Asks first if a played save exists, otherwise goes straight to the final notice. The black layer
// stays behind both boxes, and an answer other than Yes removes it.
void TitleMenuCreator::selectNewGame() {
  removeBlackLayer();
  m_blackLayer = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
  if (StaticInstance::mSceneRenderTree) {
    StaticInstance::mSceneRenderTree->attach(Corvane::System::SceneRenderTree::eLAYER_2D, m_blackLayer.get());
  }
  if (!playedSaveStored()) {
    finalConfirmation();
    return;
  }
  tovix2d::RefPtr<NoticeWindow> box = openNotice(NoticeWindow::WithIndex, {NoticeWindow::Yes, NoticeWindow::No});
  box->setIndexText(msg(11, 26));
  box->setText(msg(11, 28));
  // Alpha 0 leaves the darkening to the black layer, which stays in place while one box follows
  // the other.
  box->setBackgroundColor(tovix2d::Color4B(0, 0, 0, 0));
  std::shared_ptr<TitleMenuCreator*> self = m_self;
  box->setCallback([self](NoticeWindow&, NoticeWindow::eButton pressed) {
    TitleMenuCreator* title = *self;
    if (title == nullptr) return;
    if (pressed != NoticeWindow::Yes) {
      title->removeBlackLayer();
      return;
    }
    if (StaticInstance::m_back_key) StaticInstance::m_back_key->clearAll();
    title->finalConfirmation();
  });
}

void TitleMenuCreator::finalConfirmation() {
  tovix2d::RefPtr<NoticeWindow> box = openNotice(NoticeWindow::WithIndex, {NoticeWindow::Decision});
  box->setIndexText(msg(11, 26));
  box->setText(msg(11, 27));
  box->setBackgroundColor(tovix2d::Color4B(0, 0, 0, 0));
  std::shared_ptr<TitleMenuCreator*> self = m_self;
  // The notice has a single button, so there is no way back from here. Closing it sets the latch
  // and starts the fade and the music stop that step() waits for.
  box->setCallbackClose([self] {
    TitleMenuCreator* title = *self;
    if (title == nullptr) return;
    title->m_owner.enable(false);
    title->m_newGameLatch = 1;
    if (Corvane::Common::GameFade* fade = mainFade()) fade->startFromCurrent(kOpaque, 20);
    if (SoundPlayer* player = ::Main::SoundPlayer()) player->bgmStop(60);
  });
}

// The resource step after the tap: permission, room, download, settling and mount.
void TitleMenuCreator::updateStateResorceDownload() {
  // Steps: 0 decides, 1 waits for a window, 2 explains the permission, 3 polls its answer, 4
  // starts the download, 5 follows it, 6 lets it settle, 7 reads the resources, 8 waits for the
  // mount, 9 leaves for the next state.
  switch (m_resourceState) {
    case 0:
      // Data without the marker file skips permission, download and mount altogether.
      if (!Tovix2dEx::isFileExist(kResourceMarker)) {
        m_resourceState = 9;
      } else if (!ResourceDownload::checkPermission()) {
        m_resourceState = 2;
      } else if (ResourceDownload::checkResorce()) {
        // Resources already present go straight to reading, so free space is asked for only when a
        // download is really needed.
        m_resourceState = 7;
      } else if (Tovix2dEx::PlatformUtil::isAvailableDiscSpace("", ResourceDownload::getResorceByteSize())) {
        m_resourceState = 4;
      } else {
        returnWaitTapNoticeWindow(msg(70, 2));
        m_resourceState = 1;
      }
      break;
    // A notice is open and its callback moves things on, either by setting a new step or by
    // returning to the start prompt.
    case 1:
      break;
    case 2: {
      // Leaves step 2 before the window opens; staying in it would open another window each frame.
      m_resourceState = 1;
      std::shared_ptr<TitleMenuCreator*> self = m_self;
      openDecideNotice(NoticeWindow::Standard, "", msg(70, 3), [self] {
        ResourceDownload::requestPermission();
        if (*self != nullptr) (*self)->m_resourceState = 3;
      });
      break;
    }
    case 3: {
      const int answer = ResourceDownload::getRequestPermissionState();
      // 0 is still unanswered, 1 runs the checks again from the start, 2 explains and asks once
      // more. Other answers offer the application's settings, and declining that ends the
      // application.
      if (answer == 0) break;
      if (answer == 1) {
        m_resourceState = 0;
        break;
      }
      if (answer == 2) {
        m_resourceState = 2;
        break;
      }
      m_resourceState = 1;
      tovix2d::RefPtr<NoticeWindow> box = openNotice(NoticeWindow::Standard, {NoticeWindow::Yes, NoticeWindow::No});
      box->setText(msg(70, 4));
      std::shared_ptr<TitleMenuCreator*> self = m_self;
      box->setCallback([self](NoticeWindow&, NoticeWindow::eButton pressed) {
        TitleMenuCreator* title = *self;
        if (title == nullptr) return;
        if (pressed == NoticeWindow::Yes) {
          ResourceDownload::openConfig();
          // Back to the prompt while the settings are open: the next tap restarts at step 0 and
          // checks the permission anew.
          title->setDisplayMode(0);
          title->forceState(Main::TapToStart);
          title->m_tapNode->setEnable(true);
          return;
        }
        title->openDecideNotice(NoticeWindow::Standard, "", msg(70, 5), [self] {
          if (*self != nullptr) (*self)->m_quitAsked = false;
          tovix2d::Director::getInstance()->end();
        });
      });
      break;
    }
    case 4:
      m_settleFrames = 0;
      // Forced, because the last text is remembered across title menus: if it was already 10, a
      // new label would otherwise keep the text of the scene file.
      progress(0, true);
      ResourceDownload::start();
      setDisplayMode(1);
      m_resourceState = 5;
      break;
    case 5:
      ResourceDownload::update();
      progress(static_cast<int>(ResourceDownload::getPercent()), false);
      if (ResourceDownload::isEnd()) {
        m_resourceState = 6;
      } else if (ResourceDownload::isError()) {
        returnWaitTapNoticeWindow(ResourceDownload::getDownloadErrorMessage());
        m_resourceState = 1;
      }
      break;
    case 6:
      // The counter is compared before it is raised, so the step changes on its 60th call, when
      // the value compared is 59.
      if (m_settleFrames++ >= 59) m_resourceState = 7;
      break;
    case 7:
      Corvane::deleteUnusedCache();
      m_readOk = ResourceDownload::readResorce();
      m_resourceState = 8;
      break;
    case 8: {
      // Waits until the mount has either succeeded or failed.
      if (!ResourceDownload::isMount() && !ResourceDownload::isErrorMount()) break;
      if (m_readOk && !ResourceDownload::isErrorMount()) {
        m_resourceState = 9;
        break;
      }
      // Kept before unmount(), which may change the answer, as the choice of message still needs
      // it.
      const bool e = ResourceDownload::isErrorMount();
      ResourceDownload::unmount();
      m_resourceState = 1;
      // Text 7 if the read went well but the mount failed, 8 if both failed, 6 if only the read
      // failed.
      returnWaitTapNoticeWindow(msg(70, m_readOk ? 7 : e ? 8 : 6));
      break;
    }
    case 9: {
      // Only the low byte counts: 0x0100 gives no presents, 0x0103 does.
      const bool presents = (SynGame_GetEvtNumFlg(kPresentEventNumber) & 0xFF) != 0;
      m_state.SetNext(presents ? Main::PresentUpdate : Main::NoticeDownload);
      // With no presents announced there is nothing to fetch, so they count as current; otherwise
      // the flag waits for a successful update.
      m_presentsCurrent = !presents;
      break;
    }
    default:
      break;
  }
}

// Shows the text and, once it is closed, puts the title back to the start prompt with the tap node
// on, so the player can try again from the first resource step.
void TitleMenuCreator::returnWaitTapNoticeWindow(const std::string& text) {
  std::shared_ptr<TitleMenuCreator*> self = m_self;
  openDecideNotice(NoticeWindow::Standard, "", text, [self] {
    TitleMenuCreator* title = *self;
    if (title == nullptr) return;
    title->setDisplayMode(0);
    title->forceState(Main::TapToStart);
    title->m_tapNode->setEnable(true);
  });
}

void TitleMenuCreator::progress(int percent, bool force) {
  tovix2d::Node* download = findChild("node_resources_download", "node_download");
  if (download == nullptr) return;
  if (auto* label = Tovix2dEx::findChild<tovix2d::Label>(*download, "lab_download")) {
    // Computed as int so that it can pass the ends of the 0 to 255 range before being clamped.
    // Falling from 255 in tens it reaches 5, then -5 becomes 0 and the direction turns; the next
    // call gives 10.
    int opacity = label->getOpacity() + (s_blinkUp ? 10 : -10);
    if (opacity >= 255) {
      opacity = 255;
      s_blinkUp = false;
    } else if (opacity <= 0) {
      opacity = 0;
      s_blinkUp = true;
    }
    label->setOpacity(static_cast<uint8_t>(opacity));
    const uint16_t number = ResourceDownload::isPaused() ? 11 : 10;
    // Text is set again only when downloading changes to paused or back, or when the caller forces
    // it.
    if (force || number != s_lastProgressText) {
      label->setString(msg(70, number));
      s_lastProgressText = number;
    }
  }
  if (tovix2d::Node* bar = Tovix2dEx::findChild(*download, "spr_bar_download_01")) {
    // Only the width follows the progress: 50 percent gives 314 of 628, and the height is kept.
    bar->setContentSize(tovix2d::Size(static_cast<float>(percent) / 100.0f * kBarWidth, bar->getContentSize().height));
  }
  if (tovix2d::Node* number = Tovix2dEx::findChild(*download, "lab_percentage_number")) {
    Corvane::Ui::Utils::setLabelNum(*number, percent);
  }
}

}  // namespace

tovix2d::RefPtr<Corvane::Menu::Base> Main::create() {
  tovix2d::RefPtr<TitleMenuImpl> title = Tovix2dEx::createNode<TitleMenuImpl>();
  // No effect for the title itself, unlike the windows it pushes, which get effect 1.
  title->m_openEffect = 0;
  title->m_closeEffect = 0;
  return tovix2d::RefPtr<Corvane::Menu::Base>(title.get());
}

int Main::getState(const Corvane::Menu::Base& menu) {
  // A menu of another type, or a title whose creator does not exist yet, gives -1, which is no
  // valid state; getResourceState() answers the same way.
  const auto* impl = dynamic_cast<const TitleMenuImpl*>(&menu);
  return impl != nullptr && impl->creator() != nullptr ? impl->creator()->state() : -1;
}

int Main::getResourceState(const Corvane::Menu::Base& menu) {
  const auto* impl = dynamic_cast<const TitleMenuImpl*>(&menu);
  return impl != nullptr && impl->creator() != nullptr ? impl->creator()->resourceState() : -1;
}

std::vector<int> Main::getEntries(const Corvane::Menu::Base& menu) {
  const auto* impl = dynamic_cast<const TitleMenuImpl*>(&menu);
  // Returns a copy; an empty list stands for a menu that is not a title or has no creator yet.
  return impl != nullptr && impl->creator() != nullptr ? impl->creator()->entries() : std::vector<int>{};
}

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
