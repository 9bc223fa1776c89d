/*
 * Queues the ids of trophies whose conditions hold and shows them one at a time in a menu window.
 * CheckAllTrophy empties the queue and runs the checks, which compare game counters with fixed
 * steps and hand an id and a condition to entry. Update then opens the next id through AutoOpen
 * and Open, counts down its display time and lets Close start the gap before the next one. Both
 * halves share m_queue: m_queueNum is its fill level, m_nextIndex the first id not yet shown.
 * InitStage has to make the menu manager first, as Open does nothing without it.
 */
#include "Tarno/Field/FieldTrophyWindow.h"

#include <algorithm>

#include "App/HudMenuManager.h"
#include "Corvane/Field/Menu/Trophy/Main.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "GameData/KeyTable.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PlayerUtil.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTally.h"

namespace {

// Bounds both the ids entry accepts and the table walk of CheckTrophy.
constexpr int kTrophyNum = 256;
constexpr int kFlagLibraryOpen = 3;
constexpr int kFamilyNum = 8;
// Marked as won by CheckDefault directly, so it never passes through entry.
constexpr unsigned kDefaultTrophy = 159;
constexpr unsigned kTrophyAllOthers = 78;
constexpr float kEffectValue = 50.0f;

// Integer percent, 0 over an empty total.
long long percent(long long value, long long total) { return total > 0 ? value * 100 / total : 0; }

// Pairs a monster kind with the trophy that CheckHunter queues when a record of that kind exists.
struct HunterRow {
  int kind;
  unsigned trophy;
};
constexpr HunterRow kHunter[] = {
    {871, 161}, {873, 162}, {851, 163}, {853, 164}, {891, 165}, {849, 166}, {852, 167},
    {850, 168}, {893, 169}, {894, 170}, {890, 171}, {848, 172}, {854, 173}, {900, 174},
    {1079, 207}, {1019, 208}, {1025, 209}, {1031, 210}, {1037, 211}, {1101, 212},
};

// Returns a reference into the live game data, so that data must exist before the two checks that
// use it run.
const Corvane::OnlineForeignMaster::Data::Record& masterRecord() {
  return SynGame_GetGameData()->online_foreign_master.player.record;
}

}  // namespace

FieldTrophyWindow::FieldTrophyWindow() : FieldTrophyWindow(Links{}) {}

FieldTrophyWindow::FieldTrophyWindow(Links links) : m_links(std::move(links)) {}

// ExitStage returns early once the manager is gone, so an earlier explicit call does no harm here.
FieldTrophyWindow::~FieldTrophyWindow() { ExitStage(); }

bool FieldTrophyWindow::InitStage() {
  // A manager that is still held is kept, so calling this again does not make a second one.
  if (!m_manager) m_manager = m_links.makeManager ? m_links.makeManager() : createHudMenuManager();
  // Above the field's top menu on the same layer, whose opaque panel would hide the pop-up.
  if (m_manager) m_manager->setLocalZOrder(1);
  return true;
}

void FieldTrophyWindow::ExitStage() {
  if (!m_manager) return;
  // The windows are popped while the manager is still held; only then is it handed to its release
  // function and the reference dropped.
  m_manager->popAll();
  if (m_links.closeManager)
    m_links.closeManager(m_manager.get());
  else
    closeHudMenuManager(m_manager.get());
  m_manager = nullptr;
}

bool FieldTrophyWindow::InitMap() {
  // When any of these states holds, the checks are skipped for this map entry, not postponed.
  if (!flag(m_links.demo) && !flag(m_links.encountWait) && !flag(m_links.shopMode) && !flag(m_links.messageOpen)) {
    CheckAllTrophy();
  }
  return true;
}

bool FieldTrophyWindow::IsOpen() const { return m_manager && m_manager->hasMenu(); }

// Bypasses the tests of entry: an id that is already won or already queued is shown all the same.
// The id must not be 0, which AutoOpen reads as an empty slot.
void FieldTrophyWindow::SetForceTrophyGet(unsigned id) {
  if (!full()) m_queue[m_queueNum++] = id;
}

void FieldTrophyWindow::entry(unsigned id, bool condition) {
  // A trophy refused because the queue is full is not marked as won, so a later CheckAllTrophy can
  // queue it again.
  if (full() || !condition || id >= kTrophyNum || SynGame_GetTrophyBitFlg(static_cast<int>(id)) != 0) return;
  // Only the filled part is searched. The won flag is not set until the window opens, so it can't
  // catch an id queued twice in one pass.
  if (std::find(m_queue, m_queue + m_queueNum, id) != m_queue + m_queueNum) return;
  m_queue[m_queueNum++] = id;
}

void FieldTrophyWindow::CheckAllTrophy() {
  // Has to come before the wait count is set, since the reset inside puts that count back to 0.
  ForceClose();
  m_waitCount = kGapFrames;
  // Family 0 stands for all families together. The order of the checks matters when more than 20
  // conditions hold: the earlier ones get the places.
  for (int f = 0; f <= kFamilyNum; ++f) CheckFellowMonster(f);
  CheckLibrary();
  CheckTrophy();
  CheckBattle();
  CheckGold();
  CheckShop();
  CheckPlayTime();
  CheckWifiBattle();
  CheckWifiKey();
  CheckWorldClear();
  CheckMap();
  CheckHunter();
  CheckSizeTCount();
  CheckChangeSizeT();
  CheckCrestUseCount();
  CheckGetCrestLv5();
  CheckAutoCouplingCount();
  CheckGetClothesCount();
  CheckGetKatagamiCount();
  CheckEndContentsKeyClearCount();
  CheckNetworkMarriageMeetingCount();
  CheckEggHatching();
  CheckOnlineForeignMasterWin();
  // Runs after CheckTrophy, so a flag set here first enters the trophy totals at the next pass.
  CheckDefault();
}

// Gives each family a block of six ids starting at 6 * family + 1: family 0 has 1 to 6, family 3
// has 19 to 24, family 8 has 49 to 54. The first and last steps compare counts, the four between
// compare percentages.
void FieldTrophyWindow::CheckFellowMonster(int family) {
  if (family < 0 || family > kFamilyNum) return;
  const auto f = static_cast<unsigned char>(family);
  const int k = family == 0 ? SynGame_GetNakamaNum(false) : SynGame_GetNakamaTypeNum(f, false);
  const int t = family == 0 ? SynGame_GetTotalNakamaNum(false) : SynGame_GetTotalNakamaTypeNum(f, false);
  const long long p = family == 0 ? percent(SynGame_GetNakamaNum(true), SynGame_GetTotalNakamaNum(true))
                                  : percent(SynGame_GetNakamaTypeNum(f, true), SynGame_GetTotalNakamaTypeNum(f, true));
  // One below the first id of the block, so that the steps can be added as 1 to 6.
  const unsigned base = 6u * static_cast<unsigned>(family);
  entry(base + 1, k >= (family == 0 ? 10 : 2));
  entry(base + 2, p >= 5);
  entry(base + 3, p >= 20);
  entry(base + 4, p >= 50);
  entry(base + 5, p >= 75);
  // A table that lists no kind of the family has nothing to complete.
  entry(base + 6, t > 0 && k >= t);
}

void FieldTrophyWindow::CheckLibrary() {
  // Until this event flag is set, no library trophy is queued, whatever the rates are.
  if (SynGame_GetEvtBitFlg(kFlagLibraryOpen) == 0) return;
  const long long rates[4] = {
      percent(SynGame_GetLibSkillFoundNum(), SynGame_GetLibSkillTotalNum()),
      percent(SynGame_GetLibActionFoundNum(), SynGame_GetLibActionTotalNum()),
      percent(SynGame_GetLibFeatFoundNum(), SynGame_GetLibFeatTotalNum()),
      percent(SynGame_GetItemFoundNum(), SynGame_GetItemTotalNum()),
  };
  // Three ids per rate: 55 to 57 for the first, up to 64 to 66 for the fourth. percent rounds
  // down, so 199 of 200 gives 99 and does not pass the last step.
  for (unsigned i = 0; i < 4; ++i) {
    entry(55 + 3 * i, rates[i] >= 20);
    entry(56 + 3 * i, rates[i] >= 50);
    entry(57 + 3 * i, rates[i] >= 100);
  }
}

void FieldTrophyWindow::CheckTrophy() {
  int won[3] = {0, 0, 0};
  int counting = 0;
  for (int i = 0; i < kTrophyNum; ++i) {
    if (!Key::IsValidTrophyData(i)) continue;
    const Key::TrophyData* data = Key::GetTrophyData(i);
    // Entries not in use are left out of the total as well as of the won counts, so they don't
    // hold the percentages down.
    if (data == nullptr || data->use == 0) continue;
    ++counting;
    // The grade is the index into won, so the test against 2 also keeps the write inside the
    // array.
    if (data->grade <= 2 && SynGame_GetTrophyBitFlg(i) != 0) ++won[data->grade];
  }
  // Grade 0 has ids 67 to 69, grade 1 has 70 to 72 and grade 2 has 73 to 75.
  for (unsigned rank = 0; rank < 3; ++rank) {
    entry(67 + 3 * rank, won[rank] >= 10);
    entry(68 + 3 * rank, won[rank] >= 20);
    entry(69 + 3 * rank, won[rank] >= 40);
  }
  const int all = won[0] + won[1] + won[2];
  entry(76, percent(all, counting) >= 20);
  entry(77, percent(all, counting) >= 50);
  // Every counting trophy but this one.
  entry(kTrophyAllOthers, counting > 1 && percent(all, counting - 1) >= 100);
}

void FieldTrophyWindow::CheckBattle() {
  const unsigned wins = SynGame_GetBattleWinCount();
  entry(79, wins >= 100);
  entry(80, wins >= 1000);
  entry(81, wins >= 9999);
  const unsigned counts[3] = {SynGame_GetCooperationCount(), SynGame_GetScoutSuccessCount(), SynGame_GetCouplingCount()};
  // Ids 82 to 90, three for each counter in the order of the array.
  for (unsigned i = 0; i < 3; ++i) {
    entry(82 + 3 * i, counts[i] >= 10);
    entry(83 + 3 * i, counts[i] >= 100);
    entry(84 + 3 * i, counts[i] >= 1000);
  }
}

void FieldTrophyWindow::CheckGold() {
  const long long gold = SynGame_GetGold();
  entry(91, gold >= 10000);
  entry(92, gold >= 100000);
  entry(93, gold >= 1000000);
}

void FieldTrophyWindow::CheckShop() {
  const unsigned counts[2] = {SynGame_GetSendMedalCount(), SynGame_GetUseSmithCount()};
  // Ids 94 to 99; the array order decides which counter owns which three.
  for (unsigned i = 0; i < 2; ++i) {
    entry(94 + 3 * i, counts[i] >= 10);
    entry(95 + 3 * i, counts[i] >= 100);
    entry(96 + 3 * i, counts[i] >= 1000);
  }
}

void FieldTrophyWindow::CheckPlayTime() {
  unsigned short h = 0;
  unsigned short m = 0;
  unsigned short s = 0;
  SynGame_GetPlayTime(&h, &m, &s);
  // Only full hours count: 4 hours 59 minutes does not reach the first step.
  entry(100, h >= 5);
  entry(101, h >= 50);
  entry(102, h >= 500);
}

void FieldTrophyWindow::CheckWifiBattle() {
  const uint32_t battles = masterRecord().number_of_battle;
  const uint32_t battleSteps[6] = {1, 10, 100, 250, 500, 1000};
  for (unsigned i = 0; i < 6; ++i) entry(103 + i, battles >= battleSteps[i]);
  const WIFIDATA* wifi = SynGame_GetWiFiData();
  // Without the data the points are 0, below the first step of 10, so none of the six is queued.
  const uint32_t points = wifi != nullptr ? wifi->dan_stage_info.point : 0;
  const uint32_t pointSteps[6] = {10, 800, 2000, 5000, 8000, 9999};
  for (unsigned i = 0; i < 6; ++i) entry(109 + i, points >= pointSteps[i]);
}

void FieldTrophyWindow::CheckWifiKey() {
  const unsigned counts[2] = {SynGame_GetKeyGetCount(), SynGame_GetKeyClearCount()};
  // Ids 115 to 117 go with the first counter, 118 to 120 with the second.
  for (unsigned i = 0; i < 2; ++i) {
    entry(115 + 3 * i, counts[i] >= 10);
    entry(116 + 3 * i, counts[i] >= 100);
    entry(117 + 3 * i, counts[i] >= 1000);
  }
}

void FieldTrophyWindow::CheckWorldClear() {
  // The flag numbers are not consecutive, 476 is left out, so they are listed while the ids run on
  // from 139 to 144.
  const int flags[6] = {471, 472, 473, 474, 475, 477};
  for (unsigned i = 0; i < 6; ++i) entry(139 + i, SynGame_GetEvtBitFlg(flags[i]) != 0);
}

void FieldTrophyWindow::CheckMap() {
  for (unsigned region = 1; region <= 4; ++region) {
    // Regions 1 to 4 give ids 154 to 157.
    entry(153 + region, SynGame_GetFldSearchRate(static_cast<int>(region)) >= 90);
  }
}

void FieldTrophyWindow::CheckHunter() {
  constexpr int kRecordNum = 1000;
  // Null slots are skipped, not taken as the end, so gaps in the records are fine. The walk stops
  // early once the queue is full, as entry would refuse the rest.
  for (int i = 0; i < kRecordNum && !full(); ++i) {
    const MONSTER_INFO* monster = SynGame_GetMonsterInfoByArrayIndex(i);
    if (monster == nullptr) continue;
    for (const HunterRow& row : kHunter) {
      // Several monsters of one kind are harmless, because entry drops the repeated id.
      if (monster->kind == row.kind) entry(row.trophy, true);
    }
  }
}

void FieldTrophyWindow::CheckSizeTCount() {
  const unsigned n = SynGame_GetSizeTMonsterAddCount();
  entry(175, n >= 1);
  entry(176, n >= 10);
  entry(177, n >= 100);
}

void FieldTrophyWindow::CheckChangeSizeT() {
  entry(178, SynGame_IsChangeSizeOtherSizeToTSize());
  entry(179, SynGame_IsChangeSizeTSizeToOtherSize());
}

void FieldTrophyWindow::CheckCrestUseCount() {
  const unsigned n = SynGame_GetCrestUseCount();
  entry(180, n >= 1);
  entry(181, n >= 10);
  entry(182, n >= 100);
}

void FieldTrophyWindow::CheckGetCrestLv5() {
  const int items[4] = {605, 610, 615, 620};
  // One item per id, 183 to 186.
  for (unsigned i = 0; i < 4; ++i) entry(183 + i, SynGame_GetNewItemRecord(items[i]) != 0);
}

void FieldTrophyWindow::CheckAutoCouplingCount() {
  const unsigned n = SynGame_GetAutoCouplingCount();
  entry(187, n >= 1);
  entry(188, n >= 10);
  entry(189, n >= 100);
}

void FieldTrophyWindow::CheckGetClothesCount() {
  const int n = PlayerUtil::GetTrophyClothesCount();
  entry(190, n >= 5);
  entry(191, n >= 10);
  entry(192, n >= 18);
}

void FieldTrophyWindow::CheckGetKatagamiCount() {
  // Only the low byte counts, read as signed: 0x0105 gives 5, while 0xFF gives -1 and passes no
  // step.
  const int n = static_cast<signed char>(SynGame_GetEvtNumFlg(34) & 0xFF);
  entry(193, n >= 2);
  entry(194, n >= 5);
  entry(195, n >= 15);
}

void FieldTrophyWindow::CheckEndContentsKeyClearCount() {
  const unsigned n = SynGame_GetEndContentsKeyClearCount();
  entry(196, n >= 1);
  entry(197, n >= 10);
  entry(198, n >= 100);
}

void FieldTrophyWindow::CheckNetworkMarriageMeetingCount() {
  const unsigned n = SynGame_GetNetworkMarriageMeetingCount();
  entry(199, n >= 1);
  entry(200, n >= 10);
  entry(201, n >= 100);
}

void FieldTrophyWindow::CheckEggHatching() {
  // Kinds 0 to 4 give ids 202 to 206.
  for (unsigned k = 0; k < 5; ++k) entry(202 + k, SynGame_IsHatchedEgg(static_cast<int>(k)));
}

void FieldTrophyWindow::CheckOnlineForeignMasterWin() {
  const uint32_t wins = masterRecord().number_of_won;
  const uint32_t steps[6] = {1, 5, 50, 100, 250, 500};
  for (unsigned i = 0; i < 6; ++i) entry(213 + i, wins >= steps[i]);
}

void FieldTrophyWindow::CheckDefault() {
  // Sets the flag without queueing, so this trophy gets no window, sound or effect.
  if (SynGame_GetTrophyBitFlg(kDefaultTrophy) == 0) SynGame_SetTrophyBitFlg(kDefaultTrophy, 1);
}

void FieldTrophyWindow::Update() {
  // Comes before the empty-queue return, because the last window may still be closing after its
  // queue has been reset.
  if (m_manager) m_manager->update();
  if (m_queueNum == 0) return;
  if (flag(m_links.demo) || flag(m_links.encountWait)) {
    // Drops the whole queue. Ids not shown yet have no won flag and can be found again by the next
    // check.
    ForceClose();
  } else if (!flag(m_links.ready) || flag(m_links.stopped) || flag(m_links.messageOpen)) {
    // Takes the window down but keeps the ids still waiting. Each held frame sets the gap again,
    // so it only runs out after the hold ends.
    Close(true);
  } else if (m_waitCount == 0 && !flag(m_links.inputMenuMode)) {
    // An open window can't be doubled: Open sets the gap count, and that count does not go down
    // while a window is up.
    AutoOpen();
  }
  if (!IsOpen()) {
    m_waitCount = std::max(0, m_waitCount - 1);
  } else {
    // The opening frame already counts: 120 becomes 119 in the same call, and the 120th call sees
    // 1 and closes. While the window is still closing, was is 0, so Close repeats and the gap
    // starts only when the window is gone.
    const int was = m_dispCount;
    m_dispCount = std::max(0, m_dispCount - 1);
    if (was <= 1) Close(false);
  }
}

void FieldTrophyWindow::AutoOpen() {
  // A 0 means no entry here; resetQueue fills the array with it.
  if (m_nextIndex < kQueueMax && m_queue[m_nextIndex] != 0) {
    m_currentId = m_queue[m_nextIndex];
    Open();
    // Moved on before Close can run, which compares this index with the fill level to see whether
    // ids are left.
    ++m_nextIndex;
  }
}

void FieldTrophyWindow::Open() {
  if (!m_manager) return;
  tovix2d::RefPtr<Corvane::Menu::Base> window;
  if (m_links.makeWindow)
    window = m_links.makeWindow(m_currentId);
  else
    window = tovix2d::RefPtr<Corvane::Menu::Base>(Corvane::Field::Menu::Trophy::Main::create(m_currentId).get());
  // The window's presentation defaults are the pop-up's: slide in and out, no flags.
  if (window) m_manager->push(window);
  if (m_links.sePlay) m_links.sePlay(kOpenSe);
  // Marked on opening, not on closing, so a pop-up that is cut short is not queued again by the
  // checks.
  SynGame_SetTrophyBitFlg(static_cast<int>(m_currentId), 1);
  m_dispCount = kShowFrames;
  m_waitCount = kGapFrames;
  m_effect = m_links.cameraEffect ? m_links.cameraEffect(kOpenEffect, kEffectValue) : -1;
}

// Forgets the handle after use, so repeated closing does not remove the same effect twice.
void FieldTrophyWindow::removeEffect() {
  if (m_effect != -1 && m_links.removeEffect) m_links.removeEffect(m_effect);
  m_effect = -1;
}

void FieldTrophyWindow::closeMenus() {
  if (!m_manager) return;
  for (int i = 0; i < m_manager->getMenuCount(); ++i) {
    // This only asks a menu to close; it stays in the manager until it has finished or popAll
    // takes it out.
    if (Corvane::Menu::Base* menu = m_manager->getMenu(i)) menu->setCloseProc();
  }
}

void FieldTrophyWindow::resetQueue() {
  m_currentId = 0;
  m_waitCount = 0;
  m_nextIndex = 0;
  m_queueNum = 0;
  m_effect = -1;
  std::fill(std::begin(m_queue), std::end(m_queue), 0u);
}

// With hard the window vanishes at once, otherwise it closes by itself. If ids are left, say 2 of
// 5 shown, the queue stays and the gap begins; after the last one everything is reset.
void FieldTrophyWindow::Close(bool hard) {
  closeMenus();
  if (hard && m_manager) m_manager->popAll();
  // Has to precede resetQueue, which overwrites the handle.
  removeEffect();
  m_dispCount = 0;
  m_waitCount = kGapFrames;
  if (m_nextIndex < m_queueNum) return;
  closeMenus();
  resetQueue();
}

void FieldTrophyWindow::ForceClose() {
  removeEffect();
  closeMenus();
  if (m_manager) m_manager->popAll();
  resetQueue();
}

// Discards the queue whether or not ids are left. Without hard, open menus finish closing in the
// manager's own update.
void FieldTrophyWindow::Reset(bool hard) {
  closeMenus();
  if (hard && m_manager) m_manager->popAll();
  resetQueue();
  m_dispCount = 0;
}
