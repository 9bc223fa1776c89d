/*
 * Shows the party and standby plates with a matching power rank, and decides whether the player
 * may go on to the battle. The check runs in two stages, profile words first and then the rule
 * settings; a replaced profile word puts a notice in between, and the second stage waits until
 * that notice closes. One notice is held at a time, and its callback is cleared before this window
 * drops it early, since the callback points back here.
 */
#include "Corvane/Network/Menu/BattleCommon/BeforeWindowBase.h"

#include "App/MainSlots.h"
#include "Base/Exception.h"
#include "Corvane/Battle/Menu/Rule/Utils.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/PartyAndStandbyWindow.h"
#include "Corvane/Menu/PartyRank.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Network/Menu/BattleCommon/ConnectionProfile.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/SharedFunctions.h"
#include "GameData/MonsterPower.h"
#include "GameData/SynGameMonster.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {
namespace {

constexpr unsigned kBgm = 0x1000005;
namespace RuleUtils = Corvane::Battle::Menu::Rule::Utils;

}  // namespace

BeforeWindowBase::BeforeWindowBase(const char* title, const std::array<int, 8>& rule)
    : m_title(title != nullptr ? title : "") {
  // The window keeps its own copy, so the caller's array need not outlive the constructor.
  std::copy(rule.begin(), rule.end(), m_rule.begin());
  if (::SoundPlayer* player = ::Main::SoundPlayer()) player->bgmPlay(kBgm);
}

BeforeWindowBase::~BeforeWindowBase() {
  if (m_notice) {
    // The callback captures this window; left in place, close() could run the party check on an
    // object being destroyed.
    m_notice->setCallbackClose(nullptr);
    m_notice->close();
  }
}

void BeforeWindowBase::setup() {
  TitleAndChoice::setup();
  centreChoiceInSlot();
}

void BeforeWindowBase::preSetupCallback() {
  setupPartyWindow();
}

// The rank must exist before resetPartyWindow() runs, because the tab callback set there writes to
// it.
void BeforeWindowBase::setupPartyWindow() {
  m_rank = Corvane::Menu::PartyRank::create();
  Tovix2dEx::child(*this, "prefab_party_rank").addChild(m_rank.get());
  Tovix2dEx::adjustPosition(*m_rank);
  m_partyWindow = Corvane::Menu::PartyAndStandbyWindow::create(Corvane::Menu::MonsterPlateAndSimpleStatus::Farm);
  Tovix2dEx::child(*this, "prefab_win_party_standby_pnl").addChild(m_partyWindow.get());
  Tovix2dEx::adjustPosition(*m_partyWindow);
  m_partyWindow->setMonsterSelectCallback([this](unsigned uid) {
    Corvane::Menu::Manager* manager = getMenuManager();
    if (!isEnable() || manager == nullptr) return;
    const MONSTER_INFO& monster = ::refOfThrow(SynGame_GetMonsterInfo(uid), "SynGame_GetMonsterInfo(uid)", __FILE__,
                                               __LINE__, __func__);
    tovix2d::RefPtr<Corvane::Menu::Window::TitleAndMonsterStatus> status =
        Corvane::Menu::Window::TitleAndMonsterStatus::create(Corvane::Menu::TitleAndMonsterStatus::Field);
    status->setMonster(monster, boost::none);
    status->m_menuId = 0;
    status->m_closeTargetId = 1;
    status->m_openEffect = 3;
    status->m_closeEffect = 3;
    status->m_keepLowerVisible = true;
    status->m_forceBackButton = true;
    status->m_ownTouchBlock = true;
    manager->push(status);
  });
  resetPartyWindow();
}

void BeforeWindowBase::resetPartyWindow() {
  // Set before the lists, so that a tab change reported while they are filled already reaches the
  // rank.
  m_partyWindow->setTabChangedCallback([this](bool partyShown) {
    m_rank->setPower(partyShown ? GetPartyPower() : GetStandbyPower());
  });
  m_partyWindow->setPartyAndStandby(Corvane::makePartyUidList(), Corvane::makeStandbyUidList());
}

// Fills the plates again from the current party and standby lists, which may have changed while
// another menu was on top.
void BeforeWindowBase::returnSetup() {
  TitleAndChoice::enable(true);
  resetPartyWindow();
}

void BeforeWindowBase::holdNotice(tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> notice) {
  // Handing in the notice already held must not close it. A different one replaces it, and the old
  // one's follow-up step is dropped with its callback.
  if (m_notice && m_notice != notice) {
    m_notice->setCallbackClose(nullptr);
    m_notice->close();
  }
  m_notice = std::move(notice);
}

void BeforeWindowBase::checkMyProfileAndTeam() {
  if (profileCheck()) partyCheck();
}

// True lets the caller go on at once. False means a notice is open and its close callback will
// start partyCheck(), so the caller must not start it as well.
bool BeforeWindowBase::profileCheck() {
  if (RuleUtils::filterNGProfileWord(connectionOwnProfile())) return true;
  holdNotice(RuleUtils::createReplaceNGWordModal());
  m_notice->setCallbackClose([this] {
    // The box is closing itself: only let go of it.
    m_notice = nullptr;
    // The old notice is released by now, so if the rule check brings up another, holdNotice() has
    // nothing left to close.
    partyCheck();
  });
  return false;
}

// A result of 0 goes straight on to the derived window. Otherwise the callback keeps the notice it
// is handed and turns the commands back on.
void BeforeWindowBase::partyCheck() {
  const uint32_t refused = RuleUtils::checkSettings(m_rule, connectionOwnProfile(), [this](Corvane::Menu::Window::NoticeWindow* notice) {
    holdNotice(tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow>(notice));
    TitleAndChoice::enable(true);
  });
  if (refused == 0) successCheckMyProfileAndTeam();
}

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
