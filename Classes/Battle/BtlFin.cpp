#include "Battle/BtlFin.h"

#include <cstring>
#include <memory>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlResultPending.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlStandIn.h"
#include "BattleView/BattleBlurEffect.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"

// The battle end. The camera, banners, fades, the message window and the result screen are
// not built, so every wait for them counts as ended: each ending runs its rules in order and
// finishes a frame later, and the victory hands out everything the result screen would show.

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
};

State sFin;
// The transition to the next fight of an endless battle, while it runs.
std::unique_ptr<BattleBlurEffect> sBlur;
constexpr uint32_t kEndlessVictoryMusic = 0x1000031;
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
      victory();
      sFin.step = BtlMns_GetEnemyLastDead() != nullptr && BtlSct_IsGetUp(BtlMns_GetEnemyLastDead()) ? kGetUp : kEnd;
      break;
    case kGetUp:
    case kScoutJoin:
      // The join question and the join sequence belong to the menus, which are not built.
      sFin.step = sFin.step == kScoutJoin ? kRuleEnd : kEnd;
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
