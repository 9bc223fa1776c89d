/*
 * Takes a battle by player ID from the command list to the closing of the window. Choosing Ready
 * checks the own profile and team, then opens a waiting box and sends the own party; update()
 * polls for the opponent's packet, sets the battle up, shows a notice, fades the screen and
 * closes. m_state holds the phase, while m_waiting both keeps a box open and tells update()
 * whether one is there. A clock started in setupCallback() limits the Waiting phase, and a missing
 * connection or an error code makes update() stop early.
 */
#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromUseID.h"

#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/Communication.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/BattleCommon/ShowRuleWindow.h"
#include "Corvane/Network/Menu/BattleCommon/TeamSetupWindow.h"
#include "Corvane/Network/Menu/WiFi/Battle/BattleHandOver.h"
#include "Corvane/Network/Menu/WiFi/Battle/MainFade.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Battle/ShowProfileMineOrEnemy.h"
#include "Corvane/Network/Network.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameTally.h"
#include "GameData/VirtualSystem.h"
#include "GameData/WiFiContext.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/SteadyClock.h"
#include "tovix2d/tovix2d.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {
namespace {

using Corvane::Battle::Menu::Object::Status;
using Corvane::Menu::Window::NoticeWindow;

// Message file and number of each row's title. The row index is also the eCommand value, so row 3,
// {31, 46}, belongs to EnemyProfile; order and length must agree with the enum and itemNum().
constexpr uint16_t kTitles[5][2] = {{24, 55}, {24, 7}, {24, 8}, {31, 46}, {24, 9}};
constexpr float kReadySeconds = 2.0f;
constexpr uint32_t kOpaqueBlack = 0x000000FF;

class BeforeWindowFromUseIDImpl final : public BeforeWindowFromUseID {
public:
  explicit BeforeWindowFromUseIDImpl(const Corvane::Battle::Menu::Rule::RuleTable& rule)
      : BeforeWindowFromUseID(rule) {
    // The windows it opens close down to it; its own close leaves the host's manager empty.
    m_menuId = 1;
    m_closeTargetId = 0;
    m_backTargetId = 0;
  }

  // The close callback may be the one that pauses the music, so it is dropped before the closer is
  // released; tearing the window down should not have that effect.
  ~BeforeWindowFromUseIDImpl() override {
    if (m_waiting && m_box) m_box->setCallbackClose(nullptr);
    m_waiting.reset();
  }

  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override {
    config.itemNum = itemNum();
    config.columnNum = 1;
    config.rowNum = itemNum();
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
    };
  }
  unsigned int itemNum() const override { return 5; }
  bool hasCloseButton() const override { return false; }
  void addBackButton() override {}

  eWindowState windowState() const override { return m_state; }
  bool hasWaitingBox() const override { return static_cast<bool>(m_waiting); }
  // Adds the running stretch to the stored total. m_started has a meaning only while m_running is
  // true.
  double waitedSeconds() const override {
    std::chrono::duration<double> total = m_total;
    if (m_running) total += tovix2d::SteadyClock::now() - m_started;
    return total.count();
  }

  void setupCallback() override {
    Corvane::Menu::Choice::Main* list = getChoice();
    if (list != nullptr) {
      list->setup(
          [](const Corvane::Menu::List::ItemCallbackInfo& info) {
            auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get());
            if (row == nullptr || info.index >= 5) return;
            row->setTitle(Ui::Utils::message(4, kTitles[info.index][0], kTitles[info.index][1]));
          },
          nullptr);
      list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
        decideCommand(static_cast<eCommand>(info.index));
      });
    }
    // m_running is cleared first because startWatch() does nothing while it is set. The clock
    // starts with the window, not with the Ready command, so time spent in the other commands
    // counts towards the limit too.
    m_total = {};
    m_running = false;
    startWatch();
  }

  // Input goes off before the command runs, so a second decision is stopped by the isEnable()
  // test. For Ready, setupOwnParty() comes before the check because a passed check sends the party
  // held in profile 0.
  void decideCommand(eCommand command) override {
    if (!isEnable()) return;
    TitleAndChoice::enable(false);
    QenBattleBasic* c = ::Main::qenBattleBasic();
    Corvane::Menu::Manager* manager = getMenuManager();
    switch (command) {
      case Ready:
        if (c != nullptr) c->setupOwnParty();
        checkMyProfileAndTeam();
        break;
      case TeamSetup:
        push(manager, BattleCommon::TeamSetupWindow::create(Ui::Utils::message(4, 24, 36).c_str(), ruleTable()).get());
        break;
      case Rule: push(manager, BattleCommon::ShowRuleWindow::create(ruleTable()).get()); break;
      case EnemyProfile:
        if (c != nullptr) push(manager, ShowProfileMineOrEnemy::create(Status::Enemy, c->getProfile(1)).get());
        break;
      case OwnProfile:
        if (c != nullptr) push(manager, ShowProfileMineOrEnemy::create(Status::Player, c->getProfile(0)).get());
        break;
    }
  }

  // The box opened here is what makes update() look for the opponent's packet; one that arrives
  // earlier is not read until then.
  void successCheckMyProfileAndTeam() override {
    openBox(24, 46, true, nullptr);
    if (QenBattleBasic* c = ::Main::qenBattleBasic()) {
      Packet::WaitStartBattle packet;
      packet.party.party = c->getProfile(0).party;
      packet.party.custom = c->getProfile(0).custom_param;
      c->sendWaitStartBattle(packet);
    }
  }

  int32_t update() override {
    QenBattleBasic* c = ::Main::qenBattleBasic();
    if (c == nullptr || c->getErrorCode() != 0) {
      // The connection's error handling takes over.
      m_waiting.reset();
      return 0;
    }
    switch (m_state) {
      case Waiting:
        // The limit applies only while the transport has not ended and the state is ErrorNone, so
        // a connection that is already down is not aborted again.
        if (!c->isTransportEnded() && waitedSeconds() > Common::timeoutLimitOfUseID() &&
            c->getState() == ErrorInterface::ErrorNone) {
          c->timeoutAbort();
        }
        if (m_waiting) {
          Packet::WaitStartBattle packet;
          packet.kind = 4;
          // Only the arrival counts here; the packet's content is not read. The closer is released
          // first so that BattleSet begins without a box, which is its sign to open the notice.
          if (c->receiveWaitStartBattle(packet)) {
            m_waiting.reset();
            setupBattle(*c);
          }
        }
        break;
      case BattleSet:
        // m_seconds starts at 0 in setupBattle(). With frames of 0.5 s the box opens at 0.5, stays
        // through 2.0, which is not above kReadySeconds, and goes at 2.5. The state changes before
        // the release, so the emptied m_waiting does not open the box again.
        m_seconds += tovix2d::Director::getInstance()->getDeltaTime();
        if (!m_waiting) {
          Corvane::Menu::Se::playOpenWindow();
          openBox(24, 54, false, [] {
            if (::SoundPlayer* sound = ::Main::SoundPlayer()) sound->bgmPause(true, 10);
          });
        } else if (m_seconds > kReadySeconds) {
          m_state = FadingOut;
          fadeMainScreen(kOpaqueBlack);
          m_waiting.reset();
        }
        break;
      case FadingOut: {
        // The fade can read as done on several passes; m_closing lets the history entry and the
        // close request happen once.
        if (!m_closing && isMainScreenFadeDone()) {
          m_closing = true;
          c->pushHistory();
          setCloseProc();
        }
        break;
      }
    }
    return BeforeWindowBase::update();
  }

private:
  static void push(Corvane::Menu::Manager* manager, Corvane::Menu::Base* menu) {
    if (manager != nullptr) manager->push(menu);
  }

  // Releases the previous box before making the next. m_box is kept beside the closer so that the
  // destructor can still reach the callback.
  void openBox(uint16_t file, uint16_t number, bool waitingMark, std::function<void()> onClose) {
    m_waiting.reset();
    tovix2d::RefPtr<NoticeWindow> box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, false, true);
    box->setText(Ui::Utils::message(4, file, number));
    box->setVisibleChara(waitingMark);
    if (onClose) box->setCallbackClose(std::move(onClose));
    m_waiting = box->createCloser();
    m_box = box;
  }

  void setupBattle(QenBattleBasic& c) {
    m_state = BattleSet;
    m_seconds = 0.0f;
    c.beginBattleSetup();
    handOverOnlineBattle(c, ruleTable());
  }

  void startWatch() {
    if (m_running) return;
    m_running = true;
    m_started = tovix2d::SteadyClock::now();
  }

  std::unique_ptr<NoticeWindow::Closer> m_waiting;
  tovix2d::RefPtr<NoticeWindow> m_box;
  eWindowState m_state = Waiting;
  bool m_running = false;
  tovix2d::SteadyClock::TimePoint m_started{};
  tovix2d::SteadyClock::TimePoint::duration m_total{};
  float m_seconds = 0.0f;
  bool m_closing = false;
};

}  // namespace

BeforeWindowFromUseID::BeforeWindowFromUseID(const Corvane::Battle::Menu::Rule::RuleTable& rule)
    : BeforeWindowBase(Ui::Utils::message(4, 24, 36).c_str(), rule) {}

tovix2d::RefPtr<BeforeWindowFromUseID> BeforeWindowFromUseID::create(const Corvane::Battle::Menu::Rule::RuleTable& rule) {
  return Tovix2dEx::createNode<BeforeWindowFromUseIDImpl, BeforeWindowFromUseID>(rule);
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
