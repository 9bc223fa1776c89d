/*
 * Drives the search for an opponent from the menu's rows to the confirmation screen. The step read
 * by getProc goes from Idle through Checking and Searching to Found, with side paths for a wider
 * search, the not-found questions and a computer opponent. update opens the box a step needs
 * whenever m_box is empty, so other methods ask for the next window by releasing the box and
 * setting the step. The search is polled while the waiting box is open, and closeMatchingWindow
 * sorts out why that box closed.
 */
#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromToAnybody.h"

#include <memory>

#include "App/MainQenBattle.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Battle/Menu/Rule/Utils.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/BattleCommon/ShowRuleWindow.h"
#include "Corvane/Network/Menu/BattleCommon/TeamSetupWindow.h"
#include "Corvane/Network/Menu/WiFi/Battle/ConfirmEnemy.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Battle/ShowProfileMineOrEnemy.h"
#include "Corvane/Network/Network.h"
#include "Corvane/Network/Qen.h"
#include "Corvane/OnlineForeignMaster/Data/Check.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameOnline.h"
#include "GameData/WiFiData.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

using Corvane::Menu::Window::NoticeWindow;
namespace Data = OnlineForeignMaster::Data;

namespace {

constexpr float kComputerWaitSeconds = 1.0f;
constexpr int32_t kMasterCount = 20;

class BeforeWindowFromToAnybodyImpl final : public BeforeWindowFromToAnybody {
public:
  explicit BeforeWindowFromToAnybodyImpl(const char* title) : BeforeWindowFromToAnybody(title) {}
};

// The power stars of the own party ask for masters of this rank.
int32_t masterRankFor(int stars) { return stars < 4 ? stars + 3 : 7; }

}  // namespace

BeforeWindowFromToAnybody::BeforeWindowFromToAnybody(const char* title)
    : BeforeWindowBase(title, Corvane::Battle::Menu::Rule::getAnybodyRuleTable()) {
  setupDisconnectedCallback();
}

BeforeWindowFromToAnybody::~BeforeWindowFromToAnybody() {
  if (m_box) {
    // The close callback captures this and would run closeMatchingWindow on an object being
    // destroyed, so it is removed before closing.
    tovix2d::RefPtr<NoticeWindow> box = std::move(m_box);
    box->setCallbackClose(nullptr);
    box->close();
  }
  if (QenBattleBasic* c = Main::qenBattleBasic()) c->clearDisconnectedCallback();
}

tovix2d::RefPtr<BeforeWindowFromToAnybody> BeforeWindowFromToAnybody::create() {
  return Tovix2dEx::createNode<BeforeWindowFromToAnybodyImpl, BeforeWindowFromToAnybody>(
      Ui::Utils::message(4, 24, 1).c_str());
}

void BeforeWindowFromToAnybody::setupDisconnectedCallback() {
  QenBattleBasic* c = Main::qenBattleBasic();
  if (c == nullptr) return;
  c->setDisconnectedCallback([this] {
    if (m_box) {
      tovix2d::RefPtr<NoticeWindow> box = std::move(m_box);
      // The search is already over here; without this the closing box would run
      // closeMatchingWindow and choose another step while the menu is going back.
      box->setCallbackClose(nullptr);
      box->close();
    }
    setBackProc();
  });
}

void BeforeWindowFromToAnybody::makeConfig(Corvane::Menu::List::Basic::Config& config) const {
  config.itemNum = itemNum();
  config.columnNum = 1;
  config.rowNum = itemNum();
  config.createItem = [] {
    return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
  };
}

void BeforeWindowFromToAnybody::setupCallback() {
  // The menu framework starts every menu at its start value; this window's steps start idle.
  setProc(Idle);
  Corvane::Menu::Choice::Main* list = getChoice();
  if (list == nullptr) return;
  list->setup(
      [](const Corvane::Menu::List::ItemCallbackInfo& info) {
        auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get());
        // The four rows take messages 6 to 9, so the row with index 2 shows message 8.
        if (row == nullptr || info.index >= 4) return;
        row->setTitle(Ui::Utils::message(4, 24, static_cast<unsigned short>(6 + info.index)));
      },
      nullptr);
  list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
    decideCommand(static_cast<int>(info.index));
  });
}

void BeforeWindowFromToAnybody::decideCommand(int command) {
  QenBattleBasic* c = Main::qenBattleBasic();
  Corvane::Menu::Manager* manager = getMenuManager();
  // Commands are taken only in Idle, so a second decision cannot start anything while a search or
  // question is under way.
  if (!isEnable() || getProc() != Idle || c == nullptr || manager == nullptr) return;
  // The list stays disabled while the chosen command runs; an unknown command opens nothing and
  // enables it again at once.
  TitleAndChoice::enable(false);
  switch (command) {
    case SearchCommand:
      // Refreshed before the checks, because the own profile is read again later, for example for
      // its party's rank in startComputerOpponent.
      c->setupOwnProfile();
      checkMyProfileAndTeam();
      break;
    case TeamSetupCommand:
      manager->push(BattleCommon::TeamSetupWindow::create(Ui::Utils::message(4, 24, 1).c_str(), ruleTable()).get());
      break;
    case RuleCommand: manager->push(BattleCommon::ShowRuleWindow::create(ruleTable()).get()); break;
    case ProfileCommand: {
      Data::Profile profile{};
      Data::SaveAccessor::DataSet::setupProfile(profile, false, true, true);
      manager->push(
          ShowProfileMineOrEnemy::create(Corvane::Battle::Menu::Object::Status::Player, profile).get());
      break;
    }
    default: TitleAndChoice::enable(true); break;
  }
}

void BeforeWindowFromToAnybody::startSearchEnemy() {
  QenBattleBasic* c = Main::qenBattleBasic();
  if (c == nullptr) return;
  // Marks the time until one of the two callbacks runs, so that returnSetup knows there is a check
  // to cancel.
  setProc(Checking);
  // The first callback closes this menu; the second starts the normal 30-second search.
  c->checkBeforeSearch(
      [this] {
        TitleAndChoice::enable(false);
        setCloseProc();
      },
      [this] {
        releaseBox();
        setProc(Searching);
        callMatchingQen(30, false);
      });
}

void BeforeWindowFromToAnybody::startMatching(bool expand) {
  // update opens a new waiting box only when m_box is empty, so the old one is let go before the
  // step changes.
  releaseBox();
  setProc(expand ? WideSearch : Searching);
  if (expand) {
    callMatchingQen(60, true);
  } else {
    callMatchingQen(30, false);
  }
}

void BeforeWindowFromToAnybody::callMatchingQen(int timeOutSeconds, bool expand) {
  QenBattleBasic* c = Main::qenBattleBasic();
  if (c == nullptr) return;
  // A missing record counts as an empty history, so the win rate is worked out from 0.
  const WIFI_BTL_TYPE* history = getBattleWinHistory();
  const int winRate = Common::getBattleWinRateFromHistory(history != nullptr ? history->history : 0);
  c->startMatching(getMatchingType(), winRate, static_cast<int>(Common::getTotalPartyPower()), "", timeOutSeconds,
                   expand);
}

// The common way back to the idle list: after a cancelled search, a No to the last question, or
// when no computer opponent can be used.
void BeforeWindowFromToAnybody::endMatching() {
  if (QenBattleBasic* c = Main::qenBattleBasic()) c->disconnect();
  releaseBox();
  setProc(Idle);
  TitleAndChoice::enable(true);
}

WIFI_BTL_TYPE* BeforeWindowFromToAnybody::getBattleWinHistory() const { return SynGame_GetWiFiAnybodyResult(); }

bool BeforeWindowFromToAnybody::isMatchingSuccessful() {
  const QenBattleBasic* c = Main::qenBattleBasic();
  return c != nullptr && c->isReady();
}

bool BeforeWindowFromToAnybody::isOverSearchLimitTime() const {
  const QenBattleBasic* c = Main::qenBattleBasic();
  return c != nullptr && c->isSearchTimeOver();
}

bool BeforeWindowFromToAnybody::isNotFoundMatching() const {
  const QenBattleBasic* c = Main::qenBattleBasic();
  // A timeout and a search error are treated alike. A cancel by the player is neither, which is
  // how closeMatchingWindow tells it apart.
  return c != nullptr && (c->isSearchTimeOver() || c->hasSearchError());
}

void BeforeWindowFromToAnybody::failedMatching() {
  if (QenBattleBasic* c = Main::qenBattleBasic()) c->disconnect();
}

void BeforeWindowFromToAnybody::createTransitionMatching2Window() {
  releaseBox();
  setProc(NotFound);
}

std::string BeforeWindowFromToAnybody::getMatchingWaitMessage() const { return Ui::Utils::message(4, 30, 15); }

tovix2d::RefPtr<Corvane::Menu::Base> BeforeWindowFromToAnybody::createConfirmEnemy() {
  return ConfirmEnemy::create().get();
}

// Drops the reference without calling close(), for a box that is already closing through a press
// or its close callback.
void BeforeWindowFromToAnybody::releaseBox() { m_box = nullptr; }

int32_t BeforeWindowFromToAnybody::update() {
  QenBattleBasic* c = Main::qenBattleBasic();
  // While an error is pending the box is taken down, and neither the base update nor the step
  // logic runs.
  if (c != nullptr && c->getErrorCode() != 0) {
    if (m_box) {
      tovix2d::RefPtr<NoticeWindow> box = std::move(m_box);
      box->close();
    }
    m_box = nullptr;
    return 0;
  }
  const int32_t result = WindowBase::update();
  // No box of this window is opened while the disconnection modal is up.
  if (c == nullptr || c->isDisconnectedModalOpen()) return result;
  // Opening a box fills m_box, so the steps that show one open it once and then wait until it is
  // released.
  if (!m_box) {
    switch (getProc()) {
      case Searching:
      case WideSearch: openWaitingBox(); break;
      case NotFound:
        // No repeats the normal search, Yes starts the wider one.
        openQuestion(36, [this] { startMatching(false); }, [this] { startMatching(true); });
        break;
      case WideNotFound:
        openQuestion(
            37,
            [this] {
              // The second question replaces m_box while the step stays WideNotFound; because the
              // box is set again, update does not bring question 37 back.
              openQuestion(38, [this] { endMatching(); }, [this] { startComputerOpponent(); });
            },
            [this] { startMatching(true); });
        break;
      case Found:
        c->beginBattleSetup();
        if (Corvane::Menu::Manager* manager = getMenuManager()) {
          tovix2d::RefPtr<Corvane::Menu::Base> confirm = createConfirmEnemy();
          // A confirmation that closes without a battle comes back here, for the next search.
          confirm->m_closeTargetId = 0;
          manager->push(confirm);
        }
        break;
      default: break;
    }
  }
  updateMatchingWindow();
  return result;
}

void BeforeWindowFromToAnybody::openWaitingBox() {
  // The press that led here may still be sounding, and the opening sound is left out rather than
  // played over it.
  if (!Corvane::Menu::Se::checkPlaySame(Corvane::Menu::Se::Decide) &&
      !Corvane::Menu::Se::checkPlaySame(Corvane::Menu::Se::Cancel)) {
    Corvane::Menu::Se::playOpenWindow();
  }
  m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::CancelCenter}, false, true);
  m_box->setText(getMatchingWaitMessage());
  m_box->setVisibleChara(true);
  // Set as the close callback, not the button callback, so it runs for the player's cancel and
  // also when updateMatchingWindow closes the box.
  m_box->setCallbackClose([this] { closeMatchingWindow(); });
}

void BeforeWindowFromToAnybody::openQuestion(int number, std::function<void()> no, std::function<void()> yes) {
  Corvane::Menu::Se::playOpenWindow();
  m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::No, NoticeWindow::Yes}, true,
                                                   true);
  m_box->setText(Ui::Utils::message(4, 30, static_cast<unsigned short>(number)));
  m_box->setCallback([no = std::move(no), yes = std::move(yes)](NoticeWindow&, NoticeWindow::eButton button) {
    // Anything other than Yes is handled as No.
    if (button == NoticeWindow::Yes) {
      yes();
    } else {
      no();
    }
  });
}

void BeforeWindowFromToAnybody::updateMatchingWindow() {
  QenBattleBasic* c = Main::qenBattleBasic();
  if (c == nullptr) return;
  const int32_t proc = getProc();
  if ((proc == Searching || proc == WideSearch) && m_box) {
    if (c->isSearchTimeOver() || c->hasSearchError() || c->isReady()) {
      // Closing can lead to closeMatchingWindow, which releases m_box; the local reference keeps
      // the window alive until close() returns.
      tovix2d::RefPtr<NoticeWindow> box = m_box;
      box->close();
    }
    return;
  }
  if (proc != ComputerWait) return;
  m_waitSeconds += tovix2d::Director::getInstance()->getDeltaTime();
  // The client has to be idle so that the master lists are complete, and the wait of more than a
  // second keeps the box from just flashing up.
  if (c->isClientIdle() && m_waitSeconds > kComputerWaitSeconds) takeComputerOpponent();
}

void BeforeWindowFromToAnybody::closeMatchingWindow() {
  // Success is tested first, so an opponent found just as the time runs out still counts.
  if (isMatchingSuccessful()) {
    releaseBox();
    setProc(Found);
    return;
  }
  // Neither found nor failed means the player pressed cancel.
  if (!isNotFoundMatching()) {
    endMatching();
    return;
  }
  // The step decides what a failure leads to: the normal search asks about widening it, the wide
  // one goes to WideNotFound. Both then disconnect below.
  if (getProc() == Searching) {
    createTransitionMatching2Window();
  } else if (getProc() == WideSearch) {
    releaseBox();
    setProc(WideNotFound);
  }
  failedMatching();
}

void BeforeWindowFromToAnybody::startComputerOpponent() {
  QenBattleBasic* c = Main::qenBattleBasic();
  if (c == nullptr) return;
  // Stars 0 to 3 ask for rank 3 to 6 and 4 or more for rank 7, so a party of 2 stars asks for rank
  // 5.
  const int32_t rank = masterRankFor(Data::SaveAccessor::Party(c->getProfile(0).party).rank());
  // The lists are members because the download is still filling them after this method returns;
  // they are emptied so that masters of an earlier search are not picked.
  m_masters.clear();
  m_furtherMasters.clear();
  m_officialMasters.clear();
  m_client = Qen::holderOf(c->getClient());
  // With no client the lists stay empty, and takeComputerOpponent later ends with its notice.
  if (m_client) {
    m_client->downloadOnlineForeignMaster({Qen::OnlineForeignMasterRequest{rank, rank, kMasterCount}}, m_masters,
                                        m_furtherMasters, m_officialMasters);
  }
  m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, false, true);
  m_box->setText(Ui::Utils::message(4, 77, 10));
  m_box->setVisibleChara(true);
  m_waitSeconds = 0.0f;
  setProc(ComputerWait);
}

void BeforeWindowFromToAnybody::takeComputerOpponent() {
  QenBattleBasic* c = Main::qenBattleBasic();
  if (m_box) {
    tovix2d::RefPtr<NoticeWindow> box = std::move(m_box);
    box->close();
  }
  // A master that fails the check of outside records is never fought; the further masters
  // are taken untested against the rule only.
  const Data::Profile* chosen = nullptr;
  for (Data::Profile& m : m_masters) {
    // A true result means the record is refused.
    if (Data::Check::profile(m)) continue;
    // 0 means the master's party breaks nothing in the rule; the first such master is taken.
    if (Corvane::Battle::Menu::Rule::Utils::checkSettings(ruleTable(), m, nullptr) == 0) {
      chosen = &m;
      break;
    }
  }
  for (const Data::Profile& m : m_furtherMasters) {
    // The second list is a fallback, left at once when the first has already given a master.
    if (chosen != nullptr) break;
    if (!Data::Check::profile(m)) chosen = &m;
  }
  if (chosen == nullptr) {
    // Nothing to fight: the player is told and the matching ends.
    endMatching();
    // endMatching has just enabled the list and released the box, so the list is disabled again
    // and the notice opened only after it. The step is Idle by then, and update opens nothing
    // else.
    TitleAndChoice::enable(false);
    Corvane::Menu::Se::playOpenWindow();
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, true, true);
    m_box->setText(Ui::Utils::message(4, 30, 47));
    m_box->setCallbackClose([this] {
      m_box = nullptr;
      TitleAndChoice::enable(true);
    });
    return;
  }
  // The master takes the opponent's place in the connection, so the Found step goes on as it does
  // for a matched player.
  c->setPeerProfile(*chosen);
  c->setAiBattle(true);
  setProc(Found);
}

// Runs when a menu pushed from here closes. The callback and the party window are renewed, since
// that menu may have changed either, and any connection left over is dropped.
void BeforeWindowFromToAnybody::returnSetup() {
  setupDisconnectedCallback();
  resetPartyWindow();
  QenBattleBasic* c = Main::qenBattleBasic();
  if (c != nullptr) c->disconnect();
  // Found here means the confirmation closed without a battle, so the next search starts at once,
  // checks included.
  if (getProc() == Found) {
    setProc(Idle);
    startSearchEnemy();
  } else if (getProc() == Checking) {
    // The pending check is cancelled before going idle; otherwise its callback could still start a
    // search from the enabled list.
    if (c != nullptr) c->cancelCheckBeforeSearch();
    setProc(Idle);
    TitleAndChoice::enable(true);
  }
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
