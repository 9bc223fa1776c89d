#include "Battle/BtlFin.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlStandIn.h"
#include "BattleView/BattleBlurEffect.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleResult.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"

// The battle end. The camera, banners, fades and the message window are not built, so every
// wait for them counts as ended: each ending runs its rules in order and finishes a frame
// later. A victory with a result screen runs its pages on the player's taps; without one (the
// auto battle, tools) it hands out everything the screen would show at once.

namespace {

enum Step : uint8_t {
  kDispatch = 0,
  kGetUp = 1,
  kResult = 2,
  kDefeat = 3,
  kEscape = 4,
  kRuleEnd = 5,
  kChange = 6,
  kWipedOut = 7,
  kJudgeWon = 8,
  kJudgeLost = 9,
  kBothGaveUp = 10,
  kOwnGaveUp = 11,
  kPeerGaveUp = 12,
  kGaveUpBoth = 13,
  kDuelWin = 14,
  kEndlessWin = 15,
  kNextFight = 16,
  kEndlessBlur = 17,
  kScoutJoin = 18,
  kEnd = 19,
};

struct State {
  uint8_t finMode = 0;
  uint8_t step = kDispatch;
  int32_t partyExp = 0;
  int32_t totalExp = 0;
  int32_t gold = 0;
  bool resultReady = false;
  bool comboEnd = false;
  uint16_t drops[5] = {};
  uint8_t dropIndex = 0;
  bool released = true;
  // The result pages: sub-step and their counters.
  uint8_t resultSub = 0;
  int32_t goldWait = 0;
  int32_t gaugeDelay = 0;
  bool gaugeNotSkipped = true;
  bool gaugeAltTick = true;
  bool partyLevelUp = false;
};

State sFin;
// The transition to the next fight of an endless battle, while it runs.
std::unique_ptr<BattleBlurEffect> sBlur;
constexpr uint32_t kEndlessVictoryMusic = 0x1000031;
constexpr uint32_t kTapSe = 0x10002CD;
constexpr uint32_t kItemJingle = 0x1000183;
constexpr uint32_t kGaugeTickSe = 0x1000388;
constexpr int kGaugeDelay = 20;
constexpr int kGoldWait = 18;
BTLENDINFO sBtlEndInfo{};

// 100 x sum / max over the monsters in use; MP with no maximum at all counts as full.
int16_t rate(float sum, float max, bool mp) {
  if (max <= 0.0f) return mp ? 100 : 0;
  return static_cast<int16_t>(100.0f * sum / max);
}

void fillEndInfo() {
  BTLENDINFO& e = sBtlEndInfo;
  e.turn = static_cast<uint16_t>(Btl_GetTurnCnt() + 1);
  for (int g = 0; g < 2; ++g) {
    uint8_t* sizes = g == 0 ? e.ally_size_num : e.enemy_size_num;
    for (int i = 0; i < 4; ++i) sizes[i] = 0;
    float hp = 0, hpMax = 0, mp = 0, mpMax = 0;
    bool any = false;
    for (int side : {g, g + 2}) {
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* m = BtlMns_GetBtlMns(side, slot);
        if (m == nullptr || m->exist == 0 || m->info == nullptr) continue;
        any = true;
        const int size = BtlMns_GetMonsterDataSize(m);
        if (size >= 0 && size < 4) ++sizes[size];
        hp += static_cast<float>(m->prm.hp);
        mp += static_cast<float>(m->prm.mp);
        hpMax += static_cast<float>(BtlMns_GetPrmHpMax(m, true, true));
        mpMax += static_cast<float>(BtlMns_GetPrmMpMax(m, true, true));
      }
    }
    if (!any) continue;
    (g == 0 ? e.ally_hp_rate : e.enemy_hp_rate) = rate(hp, hpMax, false);
    (g == 0 ? e.ally_mp_rate : e.enemy_mp_rate) = rate(mp, mpMax, true);
  }
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(1, slot);
    const bool down = m != nullptr && m->exist != 0 && m->info != nullptr && m->prm.hp == 0;
    e.dead_enemy_kind[slot] = down ? m->info->kind : 0;
  }
}

void release() {
  sBlur.reset();
  if (sFin.released) return;
  sFin.released = true;
}

// The whole victory page: rewards, drops, gold, experience with level-ups, and the offer of a
// defeated monster that gets up.
void victory() {
  BtlMns_ClearAllMnsStatus(0);
  sFin.dropIndex = 0;
  const BtlFinRewards r = BtlFin_CalcVictoryRewards(sFin.comboEnd);
  sFin.partyExp = r.partyExp;
  sFin.gold = r.gold;
  sFin.totalExp = r.total;
  sBtlEndInfo.gold = r.gold;
  sBtlEndInfo.exp = r.partyExp;
  // The bonus pages count the fine count down.
  if ((BtlDlvr_GetFineCount() > 0 || sFin.comboEnd) && (r.partyExp >= 1 || r.gold >= 1)) {
    while (BtlDlvr_GetFineCount() > 0) BtlDlvr_SetFineCount(BtlDlvr_GetFineCount() - 1);
  }
  const int n = BtlFin_DecideDrops(sFin.drops);
  for (int i = 0; i < n; ++i) SynGame_AddItem(sFin.drops[i], 1);
  sFin.dropIndex = static_cast<uint8_t>(n);
  Btl_AddGold(sFin.gold);
  BtlFin_ApplyVictoryExp(sFin.partyExp, sFin.totalExp);
  BtlMns_CopyAllyMnsToDlvr();
  BtlDlvr_ReturnToGameDataMonster();
  BtlDlvr_ClearLevelUpFg();
  sFin.dropIndex = 0;
}

// A tap on the result screen, answered with the tap sound.
bool resultTap(BattleResult& r) {
  if (!r.IsProceedNext()) return false;
  BtlSnd_PlaySe(kTapSe, 0);
  return true;
}

// The scouted monster joins: into the game state, and the player's monsters with it.
void joinRegistration() {
  BtlSct_ScoutRegist();
  BtlMns_CopyAllyMnsToDlvr();
  BtlDlvr_ReturnToGameDataMonster();
}

bool standbyLevels(uint8_t out[4]) {
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* m = BtlMns_GetBtlMns(2, i);
    const bool in = m != nullptr && m->exist != 0 && m->info != nullptr;
    out[i] = in ? m->prm.level : 0;
    any = any || in;
  }
  return any;
}

// The experience into the monsters once the gauges have stopped.
void applyResultExp(BattleResult& r) {
  uint8_t before[4];
  uint8_t after[4];
  standbyLevels(before);
  sFin.partyLevelUp = BtlFin_ApplyVictoryExp(sFin.partyExp, sFin.totalExp);
  standbyLevels(after);
  for (int i = 0; i < 4; ++i) {
    if (after[i] > before[i]) r.SetStandbyLevelUp();
  }
  BtlMns_CopyAllyMnsToDlvr();
  BtlDlvr_ReturnToGameDataMonster();
}

// One frame of the result pages; true when they have ended and the step has been chosen.
bool resultPages(BattleResult& r) {
  uint8_t& sub = sFin.resultSub;
  switch (sub) {
    case 0:
      BtlMns_ClearAllMnsStatus(0);
      sFin.dropIndex = 0;
      sFin.goldWait = 0;
      r.Init();
      sub = 10;
      break;
    case 10: {
      if (!BtlFin_GetResultSubInitEnd()) break;
      const BtlFinRewards base = BtlFin_CalcBaseVictoryRewards();
      const BtlFinRewards won = BtlFin_CalcVictoryRewards(sFin.comboEnd);
      r.RegistTotalExpGold(base.partyExp, base.gold);
      sFin.partyExp = won.partyExp;
      sFin.gold = won.gold;
      sFin.totalExp = won.total;
      sBtlEndInfo.gold = won.gold;
      sBtlEndInfo.exp = won.partyExp;
      sFin.gaugeDelay = kGaugeDelay;
      sFin.goldWait = kGoldWait;
      sub = 11;
      break;
    }
    case 11:
      if (BtlSnd_CheckPlayMe()) break;
      if (r.IsExpGoldEnd()) {
        sub = 12;
      } else if (resultTap(r)) {
        r.SetExpGoldSkip();
        sub = 12;
      }
      break;
    case 12:
      if ((BtlDlvr_GetFineCount() > 0 || sFin.comboEnd) && (sFin.partyExp >= 1 || sFin.gold >= 1)) {
        r.SetBonus(sFin.partyExp, sFin.gold, BtlDlvr_GetFineCount() != 0, sFin.comboEnd);
        sub = 16;
      } else {
        r.BonusNext();
        sub = 19;
      }
      break;
    case 16:
      if (r.IsBonusAnimFinished()) break;
      r.SetBonusCountUp();
      sub = 13;
      break;
    case 13:
      if (r.IsExpGoldEnd()) {
        sub = 15;
      } else if (resultTap(r)) {
        r.SkipExpGold();
      }
      break;
    case 15: {
      // A combo finish alone has no count to lower.
      const int left = std::max(0, BtlDlvr_GetFineCount() - 1);
      BtlDlvr_SetFineCount(left);
      if (left != 0) {
        sub = 14;
      } else {
        r.SetIsEndBonus();
        sub = 17;
      }
      break;
    }
    case 17:
      if (resultTap(r)) {
        r.DispBonusEnd();
        sub = 14;
      }
      break;
    case 14:
      if (resultTap(r)) {
        r.closeBonus();
        r.BonusNext();
        sub = 19;
      }
      break;
    case 19:
      if (BtlFin_DecideDrops(sFin.drops) == 0) {
        r.CloseWindow();
        r.GetItemNext();
        sub = 18;
      } else {
        sub = 20;
      }
      break;
    case 20: {
      const uint16_t item = sFin.drops[sFin.dropIndex];
      SynGame_AddItem(item, 1);
      r.SetGetItem(item);
      if (!BtlSnd_CheckPlayMe()) BtlSnd_PlayStr(kItemJingle, 0);
      sub = 21;
      break;
    }
    case 21:
      if (sFin.dropIndex <= 3 && sFin.drops[sFin.dropIndex + 1] != 0) {
        ++sFin.dropIndex;
        sub = 20;
      } else {
        r.DispGetItemMessage();
        sub = 23;
      }
      break;
    case 23:
      if (resultTap(r)) {
        r.CloseWindow();
        r.GetItemNext();
        sub = 18;
      }
      break;
    case 18:
      if (sFin.goldWait > 0) {
        --sFin.goldWait;
        break;
      }
      Btl_AddGold(sFin.gold);
      r.UnderStart();
      sFin.gaugeNotSkipped = true;
      sFin.gaugeAltTick = true;
      sub = 26;
      break;
    case 26:
      if (!r.IsExpEnd()) {
        if (sFin.gaugeDelay > 0) {
          --sFin.gaugeDelay;
        } else if (!BtlSnd_CheckPlayMe() && resultTap(r)) {
          sFin.gaugeNotSkipped = false;
          r.SetExpSkip();
        }
        // While not skipped the tick plays every second frame, after a skip on every one.
        if (r.IsLowerExpUpAnim()) {
          if ((!sFin.gaugeNotSkipped || !sFin.gaugeAltTick) && BtlFin_isPlaySeSctGageup()) BtlSnd_PlaySe(kGaugeTickSe, 0);
          sFin.gaugeAltTick = sFin.gaugeNotSkipped && !sFin.gaugeAltTick;
        } else {
          sFin.gaugeAltTick = true;
        }
        break;
      }
      applyResultExp(r);
      sub = sFin.partyLevelUp ? 27 : 32;
      break;
    case 27:
      if (!BtlSnd_CheckPlayMe() && resultTap(r)) {
        r.RequestNext();
        sub = 28;
      }
      break;
    case 28:
      sub = r.IsGetSkillPoint() ? 29 : 32;
      break;
    case 29:
      if (resultTap(r)) {
        r.SetSkillPoint();
        sub = 30;
      }
      break;
    case 30:
      if (resultTap(r)) {
        r.DispMonsterSelect();
        sub = 31;
      }
      break;
    case 31:
      if (r.IsEndMonsterSelect()) sub = 33;
      break;
    case 32:
      if (resultTap(r)) sub = 33;
      break;
    case 33:
      BtlDlvr_ClearLevelUpFg();
      BtlSnd_StopMe(30);
      sub = 35;
      break;
    default: {
      BTLMNS* last = BtlMns_GetEnemyLastDead();
      if (last != nullptr && BtlSct_IsGetUp(last)) {
        r.DispBaseObjectOnly();
        sFin.step = kGetUp;
      } else {
        sFin.step = kEnd;
      }
      sFin.dropIndex = 0;
      sub = 0;
      return true;
    }
  }
  return false;
}

BattleResult* battleResult() {
  BattleMain* main = BattleMain::GetInstance();
  return main != nullptr ? main->GetBattleResult() : nullptr;
}

}  // namespace

uint8_t BtlFin_SetFinMode(uint8_t mode) {
  const uint8_t before = sFin.finMode;
  sFin.finMode = mode;
  return before;
}

uint8_t BtlFin_GetFinMode() { return sFin.finMode; }

void BtlFin_InitStaticVariable() {
  sFin = State{};
  sBlur.reset();
  sBtlEndInfo = BTLENDINFO{};
  sBtlEndInfo.turn = 1;
}

void BtlFin_SetResultSubInitEnd(bool flag) { sFin.resultReady = flag; }
bool BtlFin_GetResultSubInitEnd() { return sFin.resultReady; }
void BtlFin_SetComboEnd() { sFin.comboEnd = true; }
bool BtlFin_GetComboEnd() { return sFin.comboEnd; }
BTLENDINFO* BtlFin_GetBtlEndInfo() { return &sBtlEndInfo; }
const uint16_t* BtlFin_GetDropList() { return sFin.drops; }

uint8_t BtlFin_FinalFinMode(uint8_t mode) {
  switch (mode) {
    case 7:
    case 8: return 7;
    case 6:
    case 9:
    case 12: return 1;
    case 10: return 2;
    case 11: return 3;
    case 13: return 6;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: return mode;
    default: return 0;
  }
}

int BtlFin_FirstStep(uint8_t mode) {
  switch (mode) {
    case 1:
      if (Btl_IsDuel() || Btl_IsPassing() || Btl_IsVirtual()) return kDuelWin;
      return Btl_IsEndless() ? kEndlessWin : kResult;
    case 2: return kDefeat;
    case 3: return kEscape;
    case 4: return kScoutJoin;
    case 5: return kRuleEnd;
    case 6: return kBothGaveUp;
    case 7: return kChange;
    case 8: return kWipedOut;
    case 9: return kJudgeWon;
    case 10: return kJudgeLost;
    case 11: return kOwnGaveUp;
    case 12: return kPeerGaveUp;
    case 13: return Btl_IsCommunicationBattle() ? kOwnGaveUp : kGaveUpBoth;
    default: return 0;
  }
}

void BtlFin_Init() {
  sFin.step = kDispatch;
  sFin.released = false;
  Btl_SetQuickLevel(0, false);
  if (sFin.finMode != 7 && sFin.finMode != 8) fillEndInfo();
}

int BtlFin_Main() {
  if (sFin.step == kDispatch) {
    Btl_SetGuideBitFlg(11);
    for (int size = 1; size <= 3; ++size) {
      if (BtlMns_CheckPrtyMonsterDataSize(1, size)) SynGame_SetGuideBitFlg(26 + size, 1);
    }
    const uint8_t m = sFin.finMode;
    if (m != 7 && m != 8) BtlSnd_StopBgm(m == 6 || m == 9 || m == 10 ? 15 : 0);
    const int first = BtlFin_FirstStep(m);
    // A mode without an ending ends the battle as it stands.
    sFin.step = first != 0 ? static_cast<uint8_t>(first) : static_cast<uint8_t>(kEnd);
    if (first == 0) {
      release();
      return 1;
    }
  }
  switch (sFin.step) {
    case kResult:
      if (BattleResult* result = battleResult()) {
        resultPages(*result);
        break;
      }
      victory();
      sFin.step = BtlMns_GetEnemyLastDead() != nullptr && BtlSct_IsGetUp(BtlMns_GetEnemyLastDead()) ? kGetUp : kEnd;
      break;
    case kGetUp:
      // The join question belongs to the menus, which are not built: the monster stays.
      sFin.step = kEnd;
      break;
    case kScoutJoin:
      // The sequence after a join (naming, the party) belongs to the menus, which are not built.
      joinRegistration();
      sFin.step = kRuleEnd;
      break;
    case kDefeat:
    case kEscape:
    case kRuleEnd:
    case kDuelWin:
      sFin.step = kEnd;
      break;
    case kChange:
    case kWipedOut:
    case kJudgeWon:
    case kJudgeLost:
    case kBothGaveUp:
    case kOwnGaveUp:
    case kPeerGaveUp:
    case kGaveUpBoth:
      sFin.finMode = BtlFin_FinalFinMode(sFin.finMode);
      sFin.step = kEnd;
      break;
    case kEndlessWin:
      sBlur = std::make_unique<BattleBlurEffect>();
      BtlSnd_PlayMe(kEndlessVictoryMusic);
      BtlMns_ClearAllMnsStatus(0);
      BtlMns_ClearAllMnsStatus(2);
      sFin.step = kEndlessBlur;
      break;
    case kEndlessBlur:
      if (!sBlur || sBlur->Update() != 0) {
        sBlur.reset();
        sFin.step = kNextFight;
      }
      break;
    case kNextFight:
      release();
      return 2;
    case kEnd:
      release();
      return 1;
    default:
      sFin.step = kEnd;
      break;
  }
  Btl_Update();
  return 0;
}

void BtlFin_Rele() { release(); }
