/*
 * Runs the online battle scene in two layers. TopImpl updates the connection, then its menu
 * manager, and moves through its modes only while no menu is open and no error is up: result or
 * client wait, then the top window, then the fade and the return to the field. TopHelperImpl is
 * that top window, a state machine that downloads the config, checks the service and then lets its
 * buttons open battle windows. Both layers use the connection from Main, whose battle kind hides
 * the top window and names the search to open again.
 */
#include "Corvane/Network/Menu/WiFi/Battle/Top.h"

#include <cstring>
#include <memory>
#include <string>

#include "App/Clipboard.h"
#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Network/Menu/Background.h"
#include "Corvane/Network/Menu/Screens.h"
#include "Corvane/Network/Menu/Utils.h"
#include "Corvane/Network/Menu/WiFi/Battle/AfterResult.h"
#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromToAnybody.h"
#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromToAnybodyRank.h"
#include "Corvane/Network/Menu/WiFi/Battle/CommandRows.h"
#include "Corvane/Network/Menu/WiFi/Battle/MainFade.h"
#include "Corvane/Network/Menu/WiFi/Battle/Profile.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Battle/UseID.h"
#include "Corvane/Network/Network.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/FieldText.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameParty.h"
#include "GameData/WiFiContext.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {
namespace {

constexpr unsigned kTopBgm = 0x1000005;
constexpr uint32_t kOpaqueBlack = 0x000000FF;
constexpr uint32_t kClear = 0x00000000;

QenBattleBasic* connection() { return ::Main::qenBattleBasic(); }

// Without a context the mode is MODE_NONE, so Top starts as if no battle had been fought.
WiFiDefs::MODE contextMode() {
  const WiFiContext* context = WiFiContext::msInstance.get();
  return context != nullptr ? context->GetMode() : WiFiDefs::MODE_NONE;
}

void playTopBgm() {
  if (::SoundPlayer* player = ::Main::SoundPlayer()) player->bgmPlay(kTopBgm);
}

std::string ownPlayerId() {
  const QenUserData* user = SynGame_GetQenUserData();
  if (user == nullptr) return {};
  return std::string(FieldText::View(user->friend_code_for_display));
}

class TopHelperImpl final : public TopHelper {
public:
  explicit TopHelperImpl(eState first) {
    // Sub-menus close down to this window, which is the first of its manager.
    m_menuId = 1;
    m_closeTargetId = 0;
    m_backTargetId = 0;
    // Starts halted with the first state pending, so the first update() enters that state and runs
    // its one-time step.
    m_state.state = Halted;
    m_state.prevState = Halted;
    m_state.nextState = first;
  }

  ~TopHelperImpl() override {
    // The close actions of both notices capture this window, so they are dismissed before it goes.
    for (std::shared_ptr<Notice>* held : {&m_disableNotice, &m_copyNotice}) {
      if (*held) (*held)->dismiss();
      held->reset();
    }
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }
  std::string getHeaderTitle() const override { return Ui::Utils::message(4, 49, 18); }
  eState state() const override { return m_state.Current(); }
  const Qen::Config& config() const override { return m_config; }
  Corvane::Menu::List::Basic& buttons() const override { return *m_list; }

  void setupCallback() override {
    setVisible(isVisible());
    setupButtonList();
    setupPlayerIDWindow();
    refreshPlayerId();
  }

  void start() override { enable(m_state.Current() == Usable); }

  // m_returned releases the Resume state. A check still active is cancelled and the battle kind
  // kept, so a kind of 2 opens the ranked window again once Usable is reached; otherwise the kind
  // goes to 0 and the player is left at the buttons.
  void returnSetup() override {
    m_returned = true;
    playTopBgm();
    refreshPlayerId();
    QenBattleBasic* c = connection();
    if (c == nullptr) return;
    if (c->isCheckActive()) {
      c->cancelCheckBeforeSearch();
      m_state.SetNext(Connect);
    } else {
      c->setBattleKind(0);
    }
  }

  // A search or battle window of the top runs over it: the top stays out of sight.
  void setVisible(bool visible) override {
    QenBattleBasic* c = connection();
    HeaderAndBase::setVisible(visible && (c == nullptr || c->getBattleKind() == 0));
  }

  void enable(bool on) override {
    HeaderAndBase::enable(on);
    // The list is built in setupCallback(), so a call before that finds none. The copy button is
    // no list item and follows its own flag.
    if (m_list) {
      for (const auto& item : m_list->getItems()) item->setEnable(on, false);
    }
    m_copyEnabled = on;
  }

  void press(eButton button) override {
    if (!isEnable() || m_state.Current() != Usable) return;
    // Disabled before the push, so a second tap finds nothing to press. OwnProfile leaves the
    // state at Usable, where start() or stepUsable() enables the buttons again; the battle windows
    // go on to Resume.
    enable(false);
    Corvane::Menu::Manager* manager = getMenuManager();
    switch (button) {
      case ById: push(manager, UseID::create().get()); break;
      case Anybody: push(manager, BeforeWindowFromToAnybody::create().get()); break;
      case Ranked: push(manager, BeforeWindowFromToAnybodyRank::create(m_config.switch8).get()); break;
      case OwnProfile:
        // The profile downloads nothing: the window stays usable for its return.
        if (manager != nullptr) manager->push(Profile::create().get());
        return;
    }
    waitForReturn();
  }

  int32_t update() override {
    QenBattleBasic* c = connection();
    if (c != nullptr && c->getBattleKind() != 0) setVisible(false);
    if (c != nullptr && c->getTransportErrorCode() != 0) {
      // The state is written directly and Update() skipped: a change already asked for is dropped,
      // and the count of 1 keeps the one-time steps from running.
      m_state.state = Halted;
      m_state.nextState = Halted;
      m_state.sameStateCount = 1;
      ++m_state.frameCount;
      return WindowBase::update();
    }
    m_state.Update();
    const bool first = m_state.sameStateCount == 0;
    switch (m_state.Current()) {
      case Connect: stepConnect(c, first); break;
      case WaitConfig:
        // Waits for both the end of the download and the least display time of the connecting
        // notice, then gives up the client holder.
        if (m_client && m_client->isIdle() && (c == nullptr || c->isConnectingShownLongEnough())) {
          m_client = nullptr;
          m_state.SetNext(TestConfig);
        }
        break;
      case TestConfig:
        if (first) testConfig(c);
        break;
      case CheckService:
        if (first && c != nullptr) {
          // The first action closes the window, the second lets it go on. Without a connection no
          // check starts and the state stays here.
          c->checkBeforeTop(
              [this] {
                enable(false);
                setCloseProc();
              },
              [this] { m_state.SetNext(TakeConfig); });
        }
        break;
      case TakeConfig:
        if (first) {
          // After a battle the window begins at CheckService and has downloaded nothing itself, so
          // the connection's config replaces m_config here.
          if (c != nullptr) m_config = c->getConfig();
          m_state.SetNext(Usable);
        }
        break;
      case Resume:
        // Left only once the window it opened has closed.
        if (m_returned) m_state.SetNext(Connect);
        break;
      case Usable:
        if (!first) stepUsable(c);
        break;
      case Halted: break;
    }
    return WindowBase::update();
  }

private:
  void setupButtonList() {
    // Message numbers by row, in the order of eButton, because the row index is cast to eButton
    // when a row is decided: row 2 is Ranked and takes 24, 2.
    static constexpr int kTitles[4][2] = {{24, 36}, {24, 1}, {24, 2}, {7, 0}};
    Corvane::Menu::List::Basic::Config config = commandRowsConfig(4);
    config.listViewNode = &Tovix2dEx::child(nodeTree(), "node_list_view");
    m_list = Corvane::Menu::List::RadioButton::create(config);
    m_list->setup(
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto item = std::dynamic_pointer_cast<Corvane::Menu::Choice::Item::Basic>(info.item);
          if (item && info.index < 4) item->setTitle(Ui::Utils::message(4, kTitles[info.index][0], kTitles[info.index][1]));
        },
        nullptr);
    m_list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { press(static_cast<eButton>(info.index)); });
  }

  void setupPlayerIDWindow() {
    m_idLabel = &Tovix2dEx::child<tovix2d::Label>(nodeTree(), "lab_player_id");
    Corvane::Menu::Button::Utility::createAndAddEventListener(
        Tovix2dEx::child(nodeTree(), "node_btn_copy"), [this](tovix2d::Node&) {
          if (!m_copyEnabled) return;
          Clipboard::copy(ownPlayerId());
          Corvane::Menu::Base::playMenuSe(Decide);
          NoticeRequest r;
          r.type = 0;
          r.buttons = {0};
          r.flag1 = true;
          r.flag2 = true;
          r.text = {4, 74, 46};
          r.onClose = [this] { m_copyNotice = nullptr; };
          // The old notice goes before the new one is stored, so an onClose run by the dismissal
          // can't clear the new holder.
          if (m_copyNotice) m_copyNotice->dismiss();
          m_copyNotice = openNotice(std::move(r));
        });
    tovix2d::Node& mine = Tovix2dEx::child(nodeTree(), "node_win_my_id");
    Tovix2dEx::child<tovix2d::Label>(mine, "lab_your_id").setString(Ui::Utils::message(4, 77, 29));
    Tovix2dEx::child<tovix2d::Label>(mine, "lab_comment").setString(Ui::Utils::message(4, 77, 30));
  }

  void refreshPlayerId() {
    if (m_idLabel != nullptr) m_idLabel->setString(Utils::convertUserIDToMessage(ownPlayerId()));
  }

  // The entry frame opens the connecting notice unless an error is up. Later frames wait until the
  // client is logged in and idle, then start the download into m_config; with no connection or
  // client the state waits on.
  void stepConnect(QenBattleBasic* c, bool first) {
    if (c == nullptr) return;
    if (first) {
      if (c->getErrorCode() == 0) c->openConnectingWindow(true);
      return;
    }
    // Not logged in the notice stays up: the client's own login runs first.
    if (!c->isClientLoggedIn() || !c->isClientIdle()) return;
    m_client = Qen::holderOf(c->getClient());
    if (!m_client) return;
    m_client->downloadConfig(m_config);
    m_state.SetNext(WaitConfig);
  }

  // With switch6 off the state stays at TestConfig. Since this runs on the entry frame alone, the
  // notice opens once, and closing it closes the window.
  void testConfig(QenBattleBasic* c) {
    if (m_config.switch6) {
      m_state.SetNext(CheckService);
      return;
    }
    if (c != nullptr) c->closeConnectingWindow();
    createDisableBattleWindow();
  }

  void createDisableBattleWindow() {
    NoticeRequest r;
    r.type = 1;
    r.buttons = {0};
    r.flag1 = true;
    r.flag2 = true;
    r.title = {4, 77, 22};
    r.text = {4, 77, 23};
    r.onClose = [this] {
      m_disableNotice = nullptr;
      enable(false);
      setCloseProc();
    };
    if (m_disableNotice) m_disableNotice->dismiss();
    m_disableNotice = openNotice(std::move(r));
  }

  // Battle kinds aren't button numbers: kind 3 is the search by ID, while button 3 is the profile.
  // A kind still set opens its window at once; 0 leaves the buttons to the player.
  void stepUsable(QenBattleBasic* c) {
    enable(true);
    if (c == nullptr || c->getErrorCode() != 0) return;
    Corvane::Menu::Manager* manager = getMenuManager();
    switch (c->getBattleKind()) {
      case 1: enable(false); push(manager, BeforeWindowFromToAnybody::create().get()); break;
      case 2: enable(false); push(manager, BeforeWindowFromToAnybodyRank::create(m_config.switch8).get()); break;
      case 3: enable(false); push(manager, UseID::create().get()); break;
      default: return;
    }
    waitForReturn();
  }

  // Callers pass the pointer of a temporary RefPtr, so the window outlives the call only through a
  // reference taken by the manager.
  static void push(Corvane::Menu::Manager* manager, Corvane::Menu::Base* menu) {
    if (manager != nullptr) manager->push(menu);
  }

  // A battle window opened: its return runs the configuration download again.
  void waitForReturn() {
    // Written directly instead of through SetNext(), so Resume holds from this moment and press()
    // refuses input in the same frame.
    m_returned = false;
    m_state.state = Resume;
    m_state.prevState = Resume;
    m_state.nextState = Resume;
    m_state.sameStateCount = 0;
  }

  Qen::Config m_config;
  std::shared_ptr<Corvane::Menu::List::Basic> m_list;
  Vop::State<eState> m_state;
  tovix2d::Label* m_idLabel = nullptr;
  bool m_copyEnabled = false;
  bool m_returned = false;
  std::shared_ptr<Notice> m_disableNotice;
  std::shared_ptr<Notice> m_copyNotice;
  // The screen's own holder: the config is written only while it lives.
  std::shared_ptr<Qen> m_client;
};

class TopImpl final : public Top {
public:
  TopImpl() : m_manager(Corvane::Menu::Manager::create()) {}

  ~TopImpl() override {
    m_manager->popAll();
    m_manager->removeFromParent();
  }

  // After a battle the modes run ShowResult, OpenTop, WaitEnd; otherwise WaitClient, OpenTop,
  // WaitEnd. The screen is cleared here only on the second path and only without a connection
  // error.
  void initializeCallback() override {
    m_prev = -1;
    if (contextMode() == WiFiDefs::MODE_AFTER_BATTLE) {
      m_current = ShowResult;
      m_next = OpenTop;
    } else {
      m_current = WaitClient;
      m_next = OpenTop;
      QenBattleBasic* c = connection();
      if (c == nullptr || c->getState() == ErrorInterface::ErrorNone) fadeMainScreen(kClear);
    }
    m_background = Network::Menu::Background::create();
    if (tovix2d::Node* root = getRootNode()) {
      root->addChild(m_background.get(), -1);
    } else {
      addChild(m_background.get(), -1);
    }
    addChild(m_manager.get());
  }

  eMode mode() const override { return static_cast<eMode>(m_current); }
  Corvane::Menu::Manager& manager() const override { return *m_manager; }

  int32_t update() override {
    QenBattleBasic* c = connection();
    // The connection is updated even while an error is up, but the manager then stands still, so
    // its menus don't run on a failed connection.
    if (c != nullptr) c->update();
    int32_t result = 0;
    if (c == nullptr || c->getErrorCode() == 0) result = m_manager->update();
    if (!m_manager->hasMenu() && (c == nullptr || c->getState() == ErrorInterface::ErrorNone)) stepMode(c, result);
    return Base::update();
  }

private:
  void stepMode(QenBattleBasic* c, int32_t result) {
    switch (m_current) {
      case WaitClient:
        if (c == nullptr || c->isClientIdle()) moveOn();
        break;
      case OpenTop: {
        const TopHelper::eState first =
            contextMode() == WiFiDefs::MODE_AFTER_BATTLE ? TopHelper::CheckService : TopHelper::Connect;
        tovix2d::RefPtr<TopHelper> window = TopHelper::create(first);
        playTopBgm();
        SynGame_RecoverAllParty();
        SynGame_RecoverAllStandby();
        SynGame_ClearFldStatusAllParty();
        SynGame_ClearFldStatusAllStandby();
        m_manager->push(window.get());
        moveOn();
        break;
      }
      case ShowResult:
        if (c == nullptr || !c->takeErrorModalShown()) {
          m_manager->push(AfterResult::create().get());
          moveOn();
          break;
        }
        // The battle broke off in the background: no result, the scene keeps its data.
        if (WiFiContext* context = WiFiContext::msInstance.get()) context->SetSuspendFlag(true);
        // moveOn() turns ShowResult into OpenTop here, so neither test in waitEnd() holds and the
        // top window opens on a later step.
        waitEnd(result);
        break;
      default: waitEnd(result); break;
    }
  }

  // The mode after next is always WaitEnd: a current and next of 0 and 1 become 1 and 3, then 3
  // and 3, where they stay.
  void moveOn() {
    m_prev = m_current;
    m_current = m_next;
    m_next = WaitEnd;
  }

  // In WaitEnd moveOn() changes nothing more. The manager's Close starts the fade to black; once
  // the fade is done, m_left lets backField() run a single time.
  void waitEnd(int32_t result) {
    moveOn();
    if (result == Close && m_current == WaitEnd) fadeMainScreen(kOpaqueBlack);
    if (!m_left && isMainScreenFadeDone() && m_current == WaitEnd) {
      m_left = true;
      Common::backField();
    }
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  tovix2d::RefPtr<Network::Menu::Background> m_background;
  int32_t m_prev = -1;
  int32_t m_current = WaitClient;
  int32_t m_next = OpenTop;
  bool m_left = false;
};

}  // namespace

tovix2d::RefPtr<Top> Top::create() { return Tovix2dEx::createNode<TopImpl, Top>(); }

tovix2d::RefPtr<TopHelper> TopHelper::create(eState first) {
  return Tovix2dEx::createNode<TopHelperImpl, TopHelper>(first);
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
