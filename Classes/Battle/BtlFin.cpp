#include "Battle/BtlFin.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Battle/BattleHooks.h"
#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlHud.h"
#include "BattleView/BattleBlurEffect.h"
#include "BattleView/BattleCameraResID.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleResult.h"
#include "GameData/MessageHooks.h"
#include "Graphics/ShadowCamera.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGamePlayer.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"

// The battle end: the ending of each finish mode with its camera, banner, tamer poses,
// message window and fades, the result pages of a won battle, and the join of a monster that
// got up or was scouted. Without a battle view (the auto battle, tools) every wait for the view
// counts as ended and every tap as given; a victory without a result screen hands out at once
// everything the screen would show.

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
  // The other endings: sub-step and frame counter; the get-up question starts at 1.
  uint8_t sub = 0;
  int32_t frames = 0;
  uint8_t getUpSub = 1;
  int32_t getUpAlpha = 0;
  int32_t bannerCalls = 0;
  bool tapped = false;
  // The join question's answer (0 while none) and the join registration's progress.
  int32_t answer = 0;
  bool joinStarted = false;
  // The upper screen's message-window layout, loaded for the ending.
  uint32_t layout = 0;
};

State sFin;
// The transition to the next fight of an endless battle, while it runs.
std::unique_ptr<BattleBlurEffect> sBlur;
// The full-screen tap of the endings, over the battle's menus.
tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> sInputter;
std::shared_ptr<BtlHud> sOverlay;
// The open join question and the sequence after a join.
std::shared_ptr<void> sQuestion;
std::function<bool()> sJoinSequence;

constexpr uint32_t kVictoryMusic = 0x1000031;
constexpr uint32_t kDefeatMusic = 0x1000026;
constexpr uint32_t kBannerSe = 0x100012F;
constexpr uint32_t kEscapeSe = 0x100034F;
constexpr uint32_t kGetUpSe = 0x10002D2;
constexpr uint32_t kTapSe = 0x10002CD;
constexpr uint32_t kItemJingle = 0x1000183;
constexpr uint32_t kGaugeTickSe = 0x1000388;
constexpr int kGaugeDelay = 20;
constexpr int kGoldWait = 18;
constexpr int kFadeFrames = 30;
constexpr char16_t kLayoutPath[] = u"rom:/data/Layout/field/up_message_windows.arc";
BTLENDINFO sBtlEndInfo{};

BattleMain* view() { return BattleMain::GetInstance(); }

BattleFade* fade() {
  BattleMain* v = view();
  return v != nullptr ? v->GetFade() : nullptr;
}

void fadeOut() {
  if (BattleFade* f = fade()) f->Start(0, BattleFade::eFADE_Out, 255, kFadeFrames);
}

void fadeIn() {
  if (BattleFade* f = fade()) f->Start(0, BattleFade::eFADE_In, 255, kFadeFrames);
}

bool faded(int screen = 0) {
  const BattleFade* f = fade();
  return f == nullptr || f->CheckEnd(screen);
}

bool cameraEnded() { return !BtlCam_CheckPlayAnim(-1); }

// A tap of this frame on the full-screen node; nobody can tap where there is no node.
bool tap() {
  if (!sInputter) return true;
  if (!sFin.tapped) return false;
  sFin.tapped = false;
  BtlSnd_PlaySe(kTapSe, 0);
  return true;
}

void message(int number, int side = 0) { D2BtlOpenWndMsgData(1, 0, number, false, D2BtlGetPalSide(side), 0); }

void closeMessage() { D2BtlCloseWndMsgData(); }

// The menus' overlay of the battle, from the command screen on top of the battle's menus.
BtlHud* overlay() {
  if (sOverlay) return sOverlay.get();
  if (g_battleHooks.commandHud != nullptr) sOverlay = g_battleHooks.commandHud();
  return sOverlay.get();
}

// The game-result banner: true once it has run its course.
bool banner() {
  BtlHud* o = overlay();
  if (sFin.bannerCalls++ == 0) {
    if (o != nullptr) o->startResultGame();
    BtlSnd_PlaySe(kBannerSe, 0);
    BtlCam_SetPause(1);
    return false;
  }
  if (sFin.bannerCalls < 62 || (o != nullptr && !o->isResultGameDone())) return false;
  sOverlay.reset();
  BtlCam_SetPause(0);
  return true;
}

// The camera set of the player's side: its large monster's, else by its monsters' size.
int partyCameraRes() {
  if (const int large = BtlMns_GetPrtyLargeOverNo(0)) return BattleCameraResID::LargeResId(large);
  return BtlMns_CheckPrtyMonsterDataSize(0, 1) ? 1 : 0;
}

void readPartyCamera() {
  if (BtlMns_GetAlivePrtyNum(0) != 0) {
    BtlCam_ReadAnimData(47, partyCameraRes(), 7);
  } else {
    BtlCam_ReadAnimData(47, 1, 0);
  }
}

void victoryPose() {
  BtlCam_SetCurCam(47);
  if (BtlMns_GetAlivePrtyNum(0) == 0) {
    BtlCam_SetAnimRotY(47, BtlHuman_GetPlyrDir());
    BtlCam_SetAnimOffset(47, BtlHuman_GetPlyrPos());
  } else if (!BtlCam_DoForceCamera(0)) {
    BtlCam_SetAnimOffsetBoss(47, 0);
    BtlCam_SetAnimRotBoss(47, 0);
  }
  Btl_SetDispAll(true, false);
}

// The large monsters' scale of the player's side; its forced camera 151 shows it twice as large.
void largePartyScale() {
  BtlCam_LargeMnsSetAnimScale(0);
  if (BtlCam_DoForceCamera(0) && BtlMns_GetPrtyForceCameraID(0) == BTLCAM_FORCE_CAMERA_DOUBLE) BtlCam_SetAnimScale(2.0f);
}

// The ending's full-screen tap is switched on for the poses that wait on it.
void inputterMode() {
  if (sInputter) sInputter->setEnable(true);
}

// The view of the player giving up or running: camera 48 turned to the boss.
void sideCamera() {
  BtlCam_SetCurCam(48);
  if (BtlCam_DoForceCamera(0)) {
    BtlCam_SetAnimScale(0.5f);
  } else {
    BtlCam_SetAnimRotBoss(48, 0);
  }
  Btl_SetDispAll(true, false);
}

void makeInputter() {
  if (sInputter) sInputter->removeFromParent();
  sInputter = nullptr;
  BattleMain* v = view();
  tovix2d::Node* hud = v != nullptr ? v->getMenuLayer() : nullptr;
  if (hud == nullptr) return;
  sInputter = Tovix2dEx::FullScreenTouchNode::create(0);
  sInputter->setCallbackBegan([](tovix2d::Touch*, tovix2d::Node*) { sFin.tapped = true; });
  sInputter->setEnable(true);
  hud->addChild(sInputter.get());
}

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

void loadLayout() {
  BattleMain* v = view();
  if (v != nullptr && v->GetServices().loadLayout) sFin.layout = v->GetServices().loadLayout(kLayoutPath);
}

void unloadLayout() {
  if (sFin.layout == 0) return;
  BattleMain* v = view();
  if (v != nullptr && v->GetServices().unloadLayout) v->GetServices().unloadLayout(sFin.layout);
  sFin.layout = 0;
}

void release() {
  sBlur.reset();
  unloadLayout();
  if (sInputter) sInputter->removeFromParent();
  sInputter = nullptr;
  sQuestion.reset();
  sJoinSequence = nullptr;
  sOverlay.reset();
  if (sFin.released) return;
  sFin.released = true;
  BtlSnd_StopMe(0);
  for (int slot : {47, 52, 48, 2}) BtlCam_ReleaseAnimData(slot);
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(1, slot);
    if (m != nullptr && m->exist != 0 && BtlMns_GetLargeOverNoOriginal(m) != 0) BtlCam_ReleaseAnimData(81 + slot);
  }
  BtlCam_ReleaseAnimData(21);
  BtlCam_ReleaseAnimData(20);
}

// The whole victory page: rewards, drops, gold, experience with level-ups, and the offer of a
// defeated monster that gets up.
void victory() {
  BtlMns_ClearAllMnsStatus(0);
  sFin.dropIndex = 0;
  const BtlFinRewards base = BtlFin_CalcBaseVictoryRewards();
  BtlEfc_SetExpGold(base.partyExp, base.gold);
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

// The prepared monster joins: into the game state with the player's monsters, then its name and
// place through the sequence after a join. True once that sequence is over.
bool joinRegistration() {
  if (!sFin.joinStarted) {
    sFin.joinStarted = true;
    BtlSct_ScoutRegist();
    BtlMns_CopyAllyMnsToDlvr();
    BtlDlvr_ReturnToGameDataMonster();
    BattleMain* v = view();
    const uint32_t uid = BtlSct_GetScoutMnsUID();
    // A full keep gives no monster to name or place.
    if (uid != 0 && v != nullptr && v->GetServices().makeJoinSequence) {
      sJoinSequence = v->GetServices().makeJoinSequence(uid, v->getMenuMan());
    }
    return !sJoinSequence;
  }
  if (sJoinSequence && !sJoinSequence()) return false;
  sJoinSequence = nullptr;
  return true;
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
  // The gold wait runs from the count-up on, so the gold comes at once after a long bonus or drops.
  if (sFin.goldWait > 0) --sFin.goldWait;
  switch (sub) {
    case 0:
      victoryPose();
      BtlCam_SetShadowOffsetZ_Side(0, true);
      largePartyScale();
      BtlHuman_SetMotAnimSeries(0, 5, 6, 1);
      BtlMns_ClearAllMnsStatus(0);
      sFin.dropIndex = 0;
      sFin.gaugeNotSkipped = true;
      sFin.gaugeAltTick = true;
      sFin.goldWait = 0;
      r.Init();
      sub = 10;
      break;
    case 10: {
      if (!BtlFin_GetResultSubInitEnd()) break;
      const BtlFinRewards base = BtlFin_CalcBaseVictoryRewards();
      const BtlFinRewards won = BtlFin_CalcVictoryRewards(sFin.comboEnd);
      BtlEfc_SetExpGold(base.partyExp, base.gold);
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
        sub = 22;
      } else {
        r.DispGetItemMessage();
        sub = 23;
      }
      break;
    case 22:
      // The next item waits for the battle's message window to be gone.
      if (!D2BtlWndMsg_IsDisp()) sub = 20;
      break;
    case 23:
      if (resultTap(r)) {
        r.CloseWindow();
        r.GetItemNext();
        sub = 18;
      }
      break;
    case 18:
      if (sFin.goldWait > 0) break;
      Btl_AddGold(sFin.gold);
      sub = 24;
      break;
    case 24:
      BtlEfc_StartEfcExpGauge();
      sFin.gaugeAltTick = true;
      sub = 26;
      break;
    case 26:
      if (!r.IsExpEnd()) {
        if (sFin.gaugeDelay > 0) {
          --sFin.gaugeDelay;
        } else if (!BtlSnd_CheckPlayMe() && resultTap(r)) {
          sFin.gaugeNotSkipped = false;
          BtlEfc_SkipEfcExpGauge();
        }
        // While not skipped the tick plays every second frame, after a skip on every one.
        if (BtlEfc_IsSeEfcExpGauge()) {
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
      fadeOut();
      BtlSnd_StopMe(30);
      sub = 34;
      break;
    case 34:
      if (faded()) sub = 35;
      break;
    default: {
      BTLMNS* last = BtlMns_GetEnemyLastDead();
      if (last != nullptr && BtlSct_IsGetUp(last)) {
        r.DispBaseObjectOnly();
        sFin.getUpSub = 1;
        sFin.step = kGetUp;
      } else {
        if (sFin.dropIndex != 0) closeMessage();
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
  release();
  sFin = State{};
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
  sFin.sub = 0;
  sFin.frames = 0;
  sFin.bannerCalls = 0;
  sFin.tapped = false;
  sFin.answer = 0;
  sFin.joinStarted = false;
  unloadLayout();
  loadLayout();
  Btl_SetQuickLevel(0, false);
  BtlHuman_SetSkipAnimMode(0, false);
  BtlHuman_SetSkipAnimMode(1, false);
  if (sFin.finMode != 7 && sFin.finMode != 8) fillEndInfo();
  sOverlay.reset();
  if (BtlHud* o = overlay()) {
    o->setInfoVisible(false);
    o->setSpeedButtonVisible(false);
  }
}

namespace {

// The camera and the sound the chosen ending starts with.
void prepareEnding(uint8_t mode, int step) {
  switch (mode) {
    case 1:
      if (step == kDuelWin) {
        BtlSnd_PlaySe(kBannerSe, 0);
      } else {
        BtlSnd_PlayMe(kVictoryMusic);
      }
      readPartyCamera();
      break;
    case 2: readPartyCamera(); break;
    case 3:
    case 11:
    case 12:
    case 13: {
      const int large = BtlMns_GetPrtyLargeOverNo(0);
      BtlCam_ReadAnimData(48, large != 0 ? BattleCameraResID::LargeResId(large) : partyCameraRes(), 11);
      break;
    }
    case 9:
    case 10:
      readPartyCamera();
      BtlCam_ReadAnimData(52, 0, 21);
      break;
    default: break;
  }
}

void dispatch() {
  Btl_SetGuideBitFlg(11);
  for (int size = 1; size <= 3; ++size) {
    if (BtlMns_CheckPrtyMonsterDataSize(1, size)) SynGame_SetGuideBitFlg(26 + size, 1);
  }
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) BtlMns_SetMnsFixedPos(BtlMns_GetBtlMns(side, slot), true);
  }
  BtlMns_SetMotAnimAll(0, false);
  makeInputter();
  const uint8_t m = sFin.finMode;
  if (m != 7 && m != 8) BtlSnd_StopBgm(m == 6 || m == 9 || m == 10 ? 15 : 0);
  const int first = BtlFin_FirstStep(m);
  // A mode without an ending ends the battle as it stands.
  sFin.step = first != 0 ? static_cast<uint8_t>(first) : static_cast<uint8_t>(kEnd);
  if (first != 0) prepareEnding(m, first);
  // The team's name, else the player's, for the ending's messages.
  char16_t name[32] = {};
  const char16_t* team = BtlDlvr_GetTeamName(0);
  if (team != nullptr && team[0] != 0) {
    for (int i = 0; i < 31 && team[i] != 0; ++i) name[i] = team[i];
  } else {
    unsigned short player[32] = {};
    SynGame_GetPlayerNameU16(player, 31);
    for (int i = 0; i < 31 && player[i] != 0; ++i) name[i] = static_cast<char16_t>(player[i]);
  }
  GameData_SetMacroText16(name, 0);
}

// The monster that got up and the question whether it may join (`BtlFinJudgeAlly`).
void getUp() {
  BTLMNS* m = BtlMns_GetEnemyLastDead();
  if (m == nullptr) {
    sFin.step = kEnd;
    return;
  }
  switch (sFin.getUpSub) {
    case 1: {
      BtlHuman_SetAlpha(0, 0);
      BtlHuman_SetAlpha(1, 0);
      for (int side : {0, 1}) {
        for (int slot = 0; slot < 4; ++slot) BtlMns_SetAlpha(BtlMns_GetBtlMns(side, slot), 0);
      }
      sFin.getUpAlpha = 0;
      const uint8_t death = m->prm.death;
      m->prm.death = 0;
      BtlMns_SetMotAnim(m, 0, true);
      const bool large = BtlMns_GetLargeOverNoOriginal(m) != 0;
      ArrangeMonster(m, large ? 9 : 6);
      switch (BtlMns_GetMonsterDataSize(m)) {
        case 0: BtlCam_ReadAnimData(20, 0, 8); break;
        case 1: BtlCam_ReadAnimData(21, 1, 8); break;
        default: BtlCam_ReadAnimData(81 + m->slot, BattleCameraResID::LargeResId(1), 8); break;
      }
      BtlCam_SetCamOneMonsterFront(m);
      m->prm.death = death;
      fadeIn();
      sFin.getUpSub = faded() ? 3 : 2;
      break;
    }
    case 2:
      if (faded()) sFin.getUpSub = 3;
      break;
    case 3: {
      // Counted here: a monster without a model keeps no alpha of its own.
      sFin.getUpAlpha = std::min(31, sFin.getUpAlpha + static_cast<int>(Btl_GetQuickLevelToFrame()));
      BtlMns_SetAlpha(m, sFin.getUpAlpha);
      if (sFin.getUpAlpha < 31) break;
      BtlSnd_PlaySe(kGetUpSe, 0);
      if (m->info != nullptr) GameData_SetMacroMessage(m->info->name, 0);
      sFin.answer = 0;
      BattleMain* v = view();
      if (v != nullptr && v->GetServices().askJoin) {
        sQuestion = v->GetServices().askJoin(1, 2, 12, [](int button) { sFin.answer = button; });
      } else {
        // Nobody to ask: the monster does not join.
        sFin.answer = 2;
      }
      sFin.getUpSub = 6;
      break;
    }
    case 6:
      if (sFin.answer == 1) sFin.getUpSub = 4;
      if (sFin.answer == 2) sFin.getUpSub = 7;
      break;
    case 4:
      BtlSct_SetSctMns(m);
      sQuestion.reset();
      sFin.joinStarted = false;
      sFin.getUpSub = 5;
      break;
    case 5:
      if (joinRegistration()) sFin.getUpSub = 7;
      break;
    case 7:
      BtlCam_ReleaseAnimData(2);
      fadeOut();
      sFin.getUpSub = 34;
      break;
    default:
      if (!faded()) break;
      sQuestion.reset();
      sFin.getUpSub = 1;
      sFin.step = kEnd;
      break;
  }
}

// Defeat: the banner in duels, the message, the pose, the musical effect; then the fade.
void defeat() {
  const bool duel = Btl_IsDuel() || Btl_IsPassing() || Btl_IsVirtual();
  switch (sFin.sub) {
    case 0:
      if (duel && !banner()) return;
      message(duel ? 12 : 3);
      victoryPose();
      BtlCam_SetShadowOffsetZ_Side(0, false);
      BtlHuman_SetMotAnimSeries(0, 7, 8, 1);
      BtlSnd_PlayMe(kDefeatMusic);
      inputterMode();
      if (BattleMain* v = view()) {
        if (ShadowCamera* s = v->GetShadowCamera()) s->UpdateProjection();
      }
      sFin.sub = 1;
      return;
    case 1:
      if (cameraEnded() || tap()) sFin.sub = 2;
      return;
    case 2:
      if (BtlSnd_CheckPlayMe()) return;
      fadeOut();
      BtlSnd_StopMe(30);
      closeMessage();
      sFin.sub = 3;
      return;
    default:
      if (faded()) sFin.step = kEnd;
      return;
  }
}

void escape() {
  switch (sFin.sub) {
    case 0:
      message(2);
      sideCamera();
      BtlCam_SetShadowLargeSettingSide(0, true);
      BtlCam_SetShadowLargeSettingSide(1, true);
      BtlSnd_PlaySe(kEscapeSe, 0);
      sFin.sub = 1;
      return;
    case 1:
      if (BattleMain* v = view()) {
        if (BattleFade* f = v->GetFade()) f->SetInstant(0, 0);
      }
      sFin.sub = 2;
      return;
    case 2:
      if (!cameraEnded()) return;
      closeMessage();
      fadeOut();
      sFin.sub = 3;
      return;
    default:
      if (faded()) sFin.step = kEnd;
      return;
  }
}

// The rule end and the member change: a still camera and a fade over both screens.
void ruleEnd(bool change) {
  switch (sFin.sub) {
    case 0:
      BtlCam_SetCurCam(51);
      BtlCam_SetStopEye(51, nullptr);
      BtlCam_SetStopTgt(51, nullptr);
      if (change && sFin.finMode == 8) {
        const bool own = BtlMns_CheckAnnihilate(0) && BtlMns_GetAlivePrtyNum(2) != 0;
        D2BtlOpenWndMsgData(1, 0, 17, false, D2BtlGetPalSide(own ? 0 : 1), 0);
        sFin.frames = 0;
        sFin.sub = 1;
        return;
      }
      sFin.sub = 2;
      break;
    case 1:
      if (++sFin.frames < 60) return;
      closeMessage();
      sFin.sub = 2;
      break;
    default: break;
  }
  if (sFin.sub == 2) {
    fadeOut();
    if (BattleFade* f = fade()) f->Start(1, BattleFade::eFADE_Out, 255, kFadeFrames);
    sFin.sub = 3;
    return;
  }
  if (faded(0) && faded(1)) {
    if (change) sFin.finMode = 7;
    sFin.step = kEnd;
  }
}

// The duel's victory and the ends by giving up: pose, message, musical effect, then the fade.
void posedEnding(int messageNo, int tamer, uint32_t music, bool withBanner) {
  switch (sFin.sub) {
    case 0:
      if (withBanner && !banner()) return;
      if (withBanner) {
        BtlSnd_PlayMe(music);
        message(messageNo);
        victoryPose();
        largePartyScale();
      } else {
        sideCamera();
        message(messageNo);
        BtlSnd_PlayMe(music);
      }
      BtlHuman_SetMotAnimSeries(0, tamer, tamer + 1, 1);
      sFin.sub = 1;
      return;
    case 1:
      if (withBanner ? (BtlSnd_CheckPlayMe() || (!cameraEnded() && !tap())) : (!cameraEnded() && !tap())) return;
      sFin.sub = 2;
      return;
    case 2:
      if (BtlSnd_CheckPlayMe()) return;
      BtlSnd_StopMe(30);
      fadeOut();
      closeMessage();
      sFin.sub = 3;
      return;
    default:
      if (!faded()) return;
      sFin.finMode = BtlFin_FinalFinMode(sFin.finMode);
      sFin.step = kEnd;
      return;
  }
}

// The judge's decision: its animation on camera 52, then the winner's pose and message.
void judge() {
  const uint8_t m = sFin.finMode;
  const bool won = m != 10;
  switch (sFin.sub) {
    case 0:
      fadeOut();
      sFin.sub = 1;
      return;
    case 1:
      if (!faded()) return;
      if (BattleMain* v = view()) {
        if (!v->DestoryBtlCom(30)) return;
      }
      BtlCam_SetCurCam(52);
      BtlCine_SetAppealVisible(0);
      BtlCine_SetJudgePlayerNameVisible(1);
      Btl_SetDispAll(false, false);
      fadeIn();
      if (BtlHud* o = overlay()) o->showJudgePointPanel();
      sFin.frames = 0;
      sFin.sub = 2;
      return;
    case 2:
      BtlHuman_SetDisp(0, true);
      BtlHuman_SetDisp(1, true);
      BtlHuman_SetPos(0, Vop::Mobile::Vector3(70.0f, 0.0f, 20.0f));
      BtlHuman_SetPos(1, Vop::Mobile::Vector3(70.0f, 0.0f, -20.0f));
      BtlHuman_SetMotAnim(0, 9, 1);
      BtlHuman_SetMotAnim(1, 9, 1);
      sFin.sub = 3;
      return;
    case 3:
      if (sFin.frames < 20) {
        ++sFin.frames;
        const float dz = 0.5f * static_cast<float>(sFin.frames);
        BtlHuman_SetPos(0, Vop::Mobile::Vector3(70.0f, 0.0f, 20.0f - dz));
        BtlHuman_SetPos(1, Vop::Mobile::Vector3(70.0f, 0.0f, -20.0f + dz));
        return;
      }
      BtlHuman_SetDir(0, 135.0f * 3.14159265f / 180.0f);
      BtlHuman_SetDir(1, 45.0f * 3.14159265f / 180.0f);
      BtlHuman_SetMotAnim(0, 0, 1);
      BtlHuman_SetMotAnim(1, 0, 1);
      BtlCine_StartJudgeAnim();
      sFin.sub = 4;
      return;
    case 4:
      if (!BtlCint_IsJudgeAnimEnd()) return;
      BtlHuman_SetMotAnimSeries(0, won ? 5 : 7, won ? 6 : 8, 1);
      BtlHuman_SetMotAnimSeries(1, won ? 7 : 5, won ? 8 : 6, 1);
      message(won ? 11 : 12);
      BtlSnd_StopBgm(0);
      BtlSnd_PlayMe(won ? kVictoryMusic : kDefeatMusic);
      sFin.frames = 0;
      sFin.sub = 5;
      return;
    case 5:
      if (BtlSnd_CheckPlayMe()) return;
      if (++sFin.frames < 301 && !tap()) return;
      fadeOut();
      closeMessage();
      sFin.sub = 6;
      return;
    default:
      sFin.finMode = won ? 1 : 2;
      sOverlay.reset();
      sFin.step = kEnd;
      return;
  }
}

// The endless battle's victory: the pose and the blur into the next fight.
void endlessWin() {
  switch (sFin.sub) {
    case 0:
      sBlur = std::make_unique<BattleBlurEffect>();
      BtlSnd_PlayMe(kVictoryMusic);
      victoryPose();
      largePartyScale();
      BtlHuman_SetMotAnimSeries(0, 5, 6, 1);
      BtlMns_ClearAllMnsStatus(0);
      BtlMns_ClearAllMnsStatus(2);
      inputterMode();
      sFin.sub = 1;
      return;
    case 1:
      message(11);
      sFin.sub = 2;
      return;
    case 2:
      if (BtlSnd_CheckPlayMe() || !tap()) return;
      closeMessage();
      sFin.sub = 3;
      return;
    default:
      if (sBlur && sBlur->Update() == 0) return;
      sBlur.reset();
      sFin.step = kNextFight;
      return;
  }
}

}  // namespace

int BtlFin_Main() {
  if (sFin.step == kDispatch) {
    dispatch();
    if (sFin.step == kEnd && BtlFin_FirstStep(sFin.finMode) == 0) {
      release();
      return 1;
    }
  }
  const uint8_t before = sFin.step;
  switch (sFin.step) {
    case kResult:
      if (BattleResult* result = battleResult()) {
        resultPages(*result);
        break;
      }
      victory();
      sFin.getUpSub = 1;
      sFin.step = BtlMns_GetEnemyLastDead() != nullptr && BtlSct_IsGetUp(BtlMns_GetEnemyLastDead()) ? kGetUp : kEnd;
      break;
    case kGetUp: getUp(); break;
    case kScoutJoin:
      if (joinRegistration()) sFin.step = kRuleEnd;
      break;
    case kDefeat: defeat(); break;
    case kEscape: escape(); break;
    case kRuleEnd: ruleEnd(false); break;
    case kChange:
    case kWipedOut: ruleEnd(true); break;
    case kJudgeWon:
    case kJudgeLost:
    case kBothGaveUp: judge(); break;
    case kOwnGaveUp: posedEnding(15, 7, kDefeatMusic, false); break;
    case kPeerGaveUp: posedEnding(14, 5, kVictoryMusic, false); break;
    case kGaveUpBoth: posedEnding(16, 7, kVictoryMusic, false); break;
    case kDuelWin: posedEnding(11, 5, kVictoryMusic, true); break;
    case kEndlessWin: endlessWin(); break;
    case kNextFight:
      release();
      sFin.tapped = false;
      return 2;
    case kEnd:
      release();
      sFin.tapped = false;
      return 1;
    default:
      sFin.step = kEnd;
      break;
  }
  // A new ending starts from its first sub-step.
  if (sFin.step != before) sFin.sub = 0;
  sFin.tapped = false;
  Btl_Update();
  return 0;
}

void BtlFin_Rele() { release(); }
