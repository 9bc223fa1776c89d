/*
 * Runs the scout action as a state machine, one BtlSct_Main call per frame. States 0 to 4 set the
 * starting gauge, load effects and play the call and the gathering. States 5 to 10 loop over the
 * attacks of the four party members, each adding to the shared gauge, until it is full or the
 * party is done. State 12 rolls; 13 prepares the joining record, 14 and 15 play out a failure, and
 * 16 and 17 clean up. The Module holds what the scouting rules also need, g_work the running
 * counts, and g_sub one step byte per state.
 */
#include <algorithm>

#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAtck.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSctLocal.h"
#include "Battle/BtlSeqLocal.h"
#include "Battle/BtlSeq.h"  // the tension sequence
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleMap.h"
#include "GameData/Feat.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynRnd.h"

// The scout action: the call, the gathering, each party member's scout attacks filling the
// gauge, the closing roll, and the success or the failure.

namespace {

using BtlSctDetail::kGaugeFull;
using BtlSctDetail::mod;
using BtlSctDetail::Module;
using BtlSeqDetail::StepByte;

constexpr uint32_t kSeCall = 16778073u;
constexpr uint32_t kSeGather = 16778074u;
constexpr uint32_t kStrGather = 16777368u;
constexpr uint32_t kSeDash = 16778062u;
constexpr uint32_t kSeMiss = 16778081u;
constexpr uint32_t kSeHit = 16778077u;
constexpr uint32_t kSeStrongHit = 16778078u;
constexpr uint32_t kMeSuccess = 16777261u;
constexpr uint32_t kStrAssist = 16777418u;
constexpr uint16_t kDodgeBit = 0x200;

constexpr int kEfcGather = 7;
constexpr int kEfcAura = 8;
constexpr int kEfcHit = 60;
constexpr int kEfcGain = 63;
constexpr int kEfcAnger = 257;
constexpr int kEfcAssist = 270;
constexpr int kMsgFrames = 61;
// States run from 0 to 17; a new state needs this raised, or its step byte would be shared with
// another state.
constexpr int kStateNum = 18;

// Wide values of the running state (counts and gauge values pass 255).
struct Work {
  int frame;
  int handle;
  // The part of gain already shown on the gauge. The real gauge stays unchanged until addGain.
  int shown;
  int gain;
  int total;
  int hitIdx;
  // Where the search for the next command frame starts, one past the last hit.
  int searchFrm;
  int slot;
  int alpha;
  bool tamerDone;
  // Carried from attack to attack, because the choice of the next dash camera takes the previous
  // one as input.
  uint8_t camKind;
};

Work g_work{};
StepByte g_sub[kStateNum];

unsigned char& sub() { return g_sub[mod().state % kStateNum](); }

// sub() looks up the byte of the current state, so it must be cleared before the state changes.
// That way a state entered again, as 5 to 10 are for each attack, starts at step 0.
void next(uint8_t state) {
  sub() = 0;
  g_work.frame = 0;
  mod().state = state;
}

BTLMNS* target() { return BtlMns_GetBtlMns(1, BtlSct_GetTargetPartyNo()); }
BTLMNS* member() { return BtlMns_GetBtlMns(0, mod().member); }
// A missing target has rate 0, with which the closing roll cannot win.
int rate(const BTLMNS* t) { return t != nullptr && t->info != nullptr ? t->info->sct_rate : 0; }

BattleFade* fade() {
  BattleMain* v = BattleMain::GetInstance();
  return v != nullptr ? v->GetFade() : nullptr;
}

void startFade(int kind, int frames) {
  if (BattleFade* f = fade()) f->Start(BattleFade::eScreen_Main, kind, 0xFFFFFFFFu, frames);
}

// Without a battle view the fade counts as ended, so the states waiting for it still move on.
bool fadeEnded() {
  const BattleFade* f = fade();
  return f == nullptr || f->CheckEnd(BattleFade::eScreen_Main);
}

void brightness(int level) {
  BattleMain* v = BattleMain::GetInstance();
  if (BattleMap* map = v != nullptr ? v->GetMap() : nullptr) map->SetBrightness(level);
}

int curFrame(const BTLMNS* m) { return m != nullptr && m->chr != nullptr ? m->chr->GetNowMotAnimFrame() : -1; }
int maxFrame(const BTLMNS* m) { return m != nullptr && m->chr != nullptr ? m->chr->GetMotAnimMaxFrame() : 0; }

// A monster without a model reaches every frame at once; a frame passed counts as reached.
bool reached(const BTLMNS* m, int frame) {
  if (m == nullptr || m->chr == nullptr) return true;
  const int now = curFrame(m);
  // The plain comparison catches frames the animation has skipped, and the last one a hit frame
  // beyond the motion's end, which would otherwise be waited for without end.
  return BtlMns_IsAnimSameStepFrame(m, now, frame) || now >= frame || now >= maxFrame(m);
}

bool hasFeat(const BTLMNS* m, int t) { return m != nullptr && m->info != nullptr && Feat_GetMasterFeatureNum(t, &m->info->feat) > 0; }

// The frame of hit idx of the member's scout attack, -1 after the last: the damage frame, the
// command frames under trait 30, at most two for a multi-attack by arousal.
int hitFrame(const BTLMNS* m, int idx, int from) {
  if (!hasFeat(m, 30)) return idx == 0 ? m->last_dmg_frm : -1;
  // Hits 0 and 1 share the same frame here, so both land in one call of hitsAndGain.
  if (BtlMns_IsArousalMultAtck(m)) return idx <= 1 ? m->last_dmg_frm : -1;
  return m->chr != nullptr ? m->chr->GetMotPrmCmdApplyFrame(1, 1, from) : (idx == 0 ? m->last_dmg_frm : -1);
}

// The critical roll comes first because the small-body test needs its result. A dodged hit adds
// nothing to the total but still counts as a hit of the motion.
void scoutHit(BTLMNS* m, BTLMNS* t) {
  const bool critical = BtlAtck_CheckCriticalHit(m, 0);
  if (BtlMain_CheckDodge(m, t, 0) || FeatBtl_DamageSmallBody(t, critical)) {
    BtlEfc_SetDamageEffect(t, 0, 0, 3, false, false);
    BtlSnd_PlaySe(kSeMiss, 1);
    t->btl_flg = static_cast<uint16_t>(t->btl_flg | kDodgeBit);
    return;
  }
  BtlEfc_SetEffectObject(kEfcHit, t, -1);
  BtlMns_SetMotAnim(t, 4, false);
  // Shown strength only: the target keeps its HP.
  int amount = BtlDmg_GetAtckDamage(m, t, 0, critical ? 1 : 0, 0, 0, false);
  if (critical) {
    startFade(BattleFade::eFADE_In, 20);
    BtlCam_StartBreCamera(0, 1080, 100, 0.8f);
  }
  t->def_efc = 0;
  // Doubled before the sound is chosen: 12 becomes 24 and passes the threshold of 20 for the
  // strong hit.
  if (hasFeat(m, 292)) amount *= 2;
  g_work.total += amount;
  BtlSnd_PlaySe(amount >= 20 ? kSeStrongHit : amount >= 1 ? kSeHit : kSeMiss, 1);
}

// Counts the gauge display up towards the gain; true once it has stopped.
bool countUp(int step11) {
  Module& s = mod();
  Work& w = g_work;
  if (w.shown >= w.gain || s.gauge + w.shown >= kGaugeFull) return true;
  // A gain of 25 is shown as 11, 22, 23, 24, 25: steps of 11 while more than 10 is left, then
  // single ones. Without step11 it goes up by 1 each frame.
  const int left = w.gain - w.shown;
  w.shown += step11 != 0 && left > 10 ? 11 : 1;
  w.shown = std::min(w.shown, w.gain);
  BtlEfc_Scout_SetValue(std::min(s.gauge + w.shown, kGaugeFull));
  return false;
}

// Adds the whole gain, even if the display stopped early at a full gauge; both are held at 1000,
// so they agree.
void addGain() { mod().gauge = std::min(mod().gauge + g_work.gain, kGaugeFull); }

// State 2: the tamer calls, the map darkens, the screen fades out.
bool call() {
  Work& w = g_work;
  unsigned char& st = sub();
  if (st == 0) {
    D2BtlOpenWndMsgData(1, 2, 0, true, D2BtlGetPalSide(0), 0);
    BtlCam_SetCurCam(50);
    BtlCam_SetAnimRotY(-1, BtlHuman_GetPlyrDir());
    BtlCam_SetAnimOffset(-1, BtlHuman_GetPlyrPos());
    Btl_SetDispAll(false, false);
    BtlHuman_SetDisp(0, true);
    BtlHuman_SetSkipAnimMode(0, false);
    BtlHuman_SetMotAnim(0, 1, 0);
    BtlSnd_PlaySe(kSeCall, 1);
    w.tamerDone = false;
    w.frame = 0;
    st = 1;
  }
  if (!w.tamerDone && BtlHuman_CheckMotAnimEnd(0)) {
    BtlHuman_SetMotAnim(0, 2, 0);
    w.tamerDone = true;
  }
  // Darkens from 31 to 7 over 25 frames; regroup later climbs from 8 back to 31.
  if (w.frame < 25) brightness(31 - w.frame);
  if (w.frame == 30) startFade(BattleFade::eFADE_Out, 15);
  // The fade starts at frame 30, so its end is not asked for until the frame after. The state ends
  // when both the fade and the tamer's first motion are done.
  const bool faded = w.frame > 30 && fadeEnded();
  ++w.frame;
  if (!w.tamerDone || w.frame <= 25 || !faded) return false;
  BtlHuman_SetSkipAnimMode(0, true);
  return true;
}

// State 3: the party gathers, one monster a frame.
bool gather() {
  Work& w = g_work;
  unsigned char& st = sub();
  if (st == 0) {
    startFade(BattleFade::eFADE_In, 20);
    BtlCam_SetCamOneSideFront(0);
    BtlEfc_ReadEffectData(kEfcGather);
    BtlMain_CancelStatus();
    w.slot = 0;
    w.handle = -1;
    st = 1;
    return false;
  }
  if (st == 1) {
    if (!fadeEnded()) return false;
    while (w.slot < 4 && !BtlMns_CheckExsit(BtlMns_GetBtlMns(0, w.slot))) ++w.slot;
    if (w.slot < 4) {
      BTLMNS* m = BtlMns_GetBtlMns(0, w.slot);
      // A handle still at -1 marks the first monster, which alone gets the gathering sound. If the
      // party has no monster, the handle stays negative and the wait below is skipped.
      const bool first = w.handle < 0;
      w.handle = BtlEfc_SetEffectObject(kEfcGather, m, -1);
      BtlSnd_PlayStr(kStrGather, 1);
      BtlEfc_SetEffectObject(kEfcAura, m, -1);
      if (first) BtlSnd_PlaySe(kSeGather, 1);
      ++w.slot;
      return false;
    }
    st = 2;
  }
  if (w.handle >= 0 && !BtlEfc_CheckAnimEnd(w.handle)) return false;
  // Closes the message that call() opened. The aura effect stays loaded until state 16.
  D2BtlCloseWndMsgData();
  BtlEfc_ReleaseEffectData(kEfcGather);
  return true;
}

// State 6: the member closes in; true at its first hit frame.
bool approach(BTLMNS* m, BTLMNS* t) {
  Work& w = g_work;
  unsigned char& st = sub();
  if (st == 0) {
    w.total = 0;
    w.hitIdx = 0;
    w.searchFrm = 0;
    // A monster under this arousal uses motion 2 with a front view; the others turn to the target
    // and get the dash camera.
    if (BtlMns_IsArousalScaleChange(m)) {
      BtlCam_SetCamOneMonsterFront(m);
      BtlMns_SetMotAnim(m, 2, false);
    } else {
      BtlMns_SetDirTarget(m, t);
      BtlMns_SetMotAnim(m, 1, false);
      w.camKind = BtlAtck_SelectDashCamera(m, t, w.camKind, false);
      BtlAtck_SetDashCamera(m, t, w.camKind);
    }
    BtlSnd_PlaySe(kSeDash, 1);
    st = 1;
  }
  const int h = hitFrame(m, 0, 0);
  // A motion without a hit frame does not wait. State 7 then finds no hit either and the gain is
  // 0.
  return h < 0 || reached(m, h);
}

// State 7: the hits as their frames come, then the gain of their counted damage.
bool hitsAndGain(BTLMNS* m, BTLMNS* t) {
  Work& w = g_work;
  unsigned char& st = sub();
  if (st == 0) {
    // Deals every hit whose frame has passed, so none is lost when the animation jumps. With hits
    // at 20 and 24 and the motion already at 25, both land in this call.
    for (;;) {
      const int h = hitFrame(m, w.hitIdx, w.searchFrm);
      if (h < 0) break;
      if (!reached(m, h)) return false;
      scoutHit(m, t);
      w.searchFrm = h + 1;
      ++w.hitIdx;
    }
    w.gain = BtlSct_CalcGaugeGain(w.total, m, t);
    // Kept in tens for BtlSct_CheckAssist, which asks for at least 5: a gain of 49 gives 4 and
    // rules out an assist, 50 allows it.
    mod().lastGain10 = w.gain / 10;
    w.handle = BtlEfc_SetEffectObject(kEfcGain, t, -1);
    w.shown = 0;
    st = 1;
  }
  if (st == 1) {
    if (!countUp(1)) return false;
    addGain();
    st = 2;
  }
  if (!BtlEfc_CheckAnimEnd(w.handle)) return false;
  // Status 8 is cleared only after the attack's damage has been counted.
  BtlMns_ClrStatus(m, 8, true);
  return true;
}

// State 8: an assist trait adds its bonus.
bool assist(BTLMNS* m, BTLMNS* t) {
  Work& w = g_work;
  unsigned char& st = sub();
  switch (st) {
    case 0:
      D2BtlOpenWndMsgData(1, 2, 1, true, 2, 0);
      BtlCam_SetCamOneMonsterFront(m);
      BtlEfc_ReadEffectData(kEfcAssist);
      st = 1;
      return false;
    case 1:
      w.handle = BtlEfc_SetEffectObject(kEfcAssist, m, -1);
      BtlSnd_PlayStr(kStrAssist, 1);
      st = 2;
      return false;
    case 2:
      if (!BtlEfc_CheckAnimEnd(w.handle)) return false;
      D2BtlCloseWndMsgData();
      BtlAtck_SetDamageCamera(m, t, w.camKind);
      w.handle = BtlEfc_SetEffectObject(kEfcGain, t, -1);
      // Drawn once and stored, since countUp compares against it on each following frame.
      // lastGain10 keeps the value of the attack itself.
      w.gain = BtlSctDetail::AssistBonus(m);
      w.shown = 0;
      st = 3;
      return false;
    case 3:
      if (!countUp(0)) return false;
      addGain();
      // Step 4 waits for the gain effect in the default branch, so the bonus is not added a second
      // time while it plays.
      st = 4;
      [[fallthrough]];
    default:
      if (!BtlEfc_CheckAnimEnd(w.handle)) return false;
      BtlEfc_ReleaseEffectData(kEfcAssist);
      return true;
  }
}

// State 11: back to the target, the party to its places, the map brightens.
bool regroup(BTLMNS* t) {
  Work& w = g_work;
  if (sub() == 0) {
    if (t != nullptr) BtlCam_SetCamOneMonsterFront(t);
    for (int slot = 0; slot < 4; ++slot) BtlMns_SetMnsFixedPos(BtlMns_GetBtlMns(0, slot), false);
    w.frame = 0;
    sub() = 1;
  }
  brightness(8 + w.frame);
  return ++w.frame >= 24;
}

// State 12: the gauge's end display, then the roll; 13 on success, 14 on failure, 0 waiting.
uint8_t judge(const BTLMNS* t) {
  unsigned char& st = sub();
  if (st == 0) {
    const int shown = mod().gauge >= kGaugeFull ? BtlEfc_SetScoutStat100Per() : BtlEfc_SetScoutStatBlink();
    // A 0 here means the end display has not started; the step stays and it is tried again next
    // frame.
    if (shown == 0) return 0;
    st = 1;
  }
  if (BtlEfc_IsScoutGuageAnim()) return 0;
  BtlEfc_SetScoutValEndFg();
  // Rolled once: either result leaves the state at once, and the waits above come before the draw.
  const bool won = BtlSct_JudgeScout(mod().gauge, rate(t));
  BtlHuman_SetMotAnim(0, 0, 0);
  return won ? 13 : 14;
}

// State 13: the other enemies leave, the enemy tamer fades, the record is prepared.
bool success(BTLMNS* t) {
  Work& w = g_work;
  unsigned char& st = sub();
  if (st == 0) {
    if (t != nullptr) BtlCam_SetCamOneMonsterFront(t);
    D2BtlOpenWndMsgData(1, 2, 3, true, D2BtlGetPalSide(0), 0);
    Btl_SetQuickLevel(0, false);
    BtlSnd_StopBgm(0);
    SynGame_AddScoutSuccessCount();
    BtlSnd_PlayMe(kMeSuccess);
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* e = BtlMns_GetBtlMns(1, slot);
      if (e != t && BtlMns_CheckExsit(e)) BtlMns_SetFlee(e, true);
    }
    if (t != nullptr) {
      BtlMns_ClrStatusAll(t);
      if (t->info != nullptr) BtlFin_GetBtlEndInfo()->scout_kind = t->info->kind;
    }
    w.alpha = 31;
    st = 1;
  }
  if (st == 1) {
    // The enemy tamer goes from 29 down to 1 in 15 frames and is hidden on the 16th. The alpha is
    // then put back to 31 so that it is full when he is next shown.
    w.alpha -= 2;
    if (w.alpha > 0) {
      BtlHuman_SetAlpha(1, w.alpha);
      return false;
    }
    BtlHuman_SetDisp(1, false);
    BtlHuman_SetAlpha(1, 31);
    w.frame = 0;
    st = 2;
    return false;
  }
  if (st == 2) {
    if (++w.frame < 40) return false;
    D2BtlCloseWndMsgData();
    st = 3;
  }
  if (D2BtlWndMsg_IsDisp()) return false;
  // The record is taken at the very end, once the message window is gone, and BtlSct_ScoutRegist
  // can use it from then on.
  BtlSct_SetSctMns(t);
  return true;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
void forEachEnemy(void (*f)(BTLMNS*)) {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* e = BtlMns_GetBtlMns(1, slot);
    if (BtlMns_CheckExsit(e)) f(e);
  }
}

// State 14: the failure; the enemies stay calm after a meat item or on an even draw, else
// they become angry and scouting is over for this battle.
bool failure() {
  Work& w = g_work;
  unsigned char& st = sub();
  switch (st) {
    case 0:
      BtlCam_SetCamOneSideFront(1);
      D2BtlOpenWndMsgData(1, 2, 4, true, D2BtlGetPalSide(0), 0);
      BtlSnd_PlaySe(kSeMiss, 1);
      w.frame = 0;
      st = 1;
      return false;
    case 1:
      if (++w.frame < kMsgFrames) return false;
      D2BtlCloseWndMsgData();
      w.frame = 0;
      // The meat test comes first, so after a meat item no random number is drawn.
      if (mod().meatUsed || SynRnd_GetRand(256) < 128) {
        D2BtlOpenWndMsgData(1, 2, 6, true, D2BtlGetPalSide(1), 0);
        st = 2;
        return false;
      }
      D2BtlOpenWndMsgData(1, 2, 7, true, D2BtlGetPalSide(1), 0);
      forEachEnemy([](BTLMNS* e) { BtlMns_AddStatusLevel(e, 7, 1, 1, false); });
      mod().angry = true;
      st = 3;
      return false;
    case 3:
      forEachEnemy([](BTLMNS* e) {
        BtlMns_AddStatusLevel(e, 8, 1, 0, false);
        BtlEfc_SetEffectObject(kEfcAnger, e, -1);
      });
      w.frame = 0;
      st = 4;
      return false;
    case 4:
      if (++w.frame == 30) forEachEnemy([](BTLMNS* e) { BtlEfc_SetTensionEffect(e, e->sts.level[8]); });
      [[fallthrough]];
    case 2:
      // Step 4 falls into this case having already counted its frame, so only step 2 counts here.
      // Either way the message stays for 61 frames.
      if (st == 2) ++w.frame;
      if (w.frame < kMsgFrames) return false;
      D2BtlCloseWndMsgData();
      // An empty record is not valid, so BtlSct_GetScoutMonsterInfo answers null after a failure.
      mod().record = SCT_MNS_INFO{};
      return true;
    default:
      return true;
  }
}

// State 15: a pending trait 364 or 864 runs its tension on the first party monster holding it.
bool traitTension() {
  unsigned char& st = sub();
  if (st == 0) {
    BTLMNS* found = nullptr;
    for (int slot = 0; slot < 4 && found == nullptr; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(0, slot);
      if (m != nullptr && (BtlMns_IsActFeat(m, 364) || BtlMns_IsActFeat(m, 864))) found = m;
    }
    if (found == nullptr) return true;
    BtlTension_SetTensionNo(BtlMns_IsActFeat(found, 864) ? 410 : 409);
    BtlTension_Init(1, found);
    // Both pending traits are cleared whichever one chose the number, so a monster holding both
    // runs one tension, the one for 864.
    BtlMns_ClearActFeat(found, 364);
    BtlMns_ClearActFeat(found, 864);
    st = 1;
  }
  return BtlTension_Main() != 0;
}

}  // namespace

void BtlSct_InitStaticVariable() {
  g_work = Work{};
  BtlSct_InitStart();
}

// Must be called before each action, since a finished one stays in its end state. It leaves anger,
// the disabled switch and the meat sum in the Module alone.
void BtlSct_Init() {
  mod().state = 0;
  for (StepByte& b : g_sub) b() = 0;
  g_work = Work{};
}

int BtlSct_Main() {
  Module& s = mod();
  Work& w = g_work;
  BTLMNS* t = target();
  // A break runs the next state in the same frame, a return 0 waits for the next one. States
  // without anything to show use the break, so they cost no frame.
  for (;;) {
    switch (s.state) {
      case 0: {
        if (t == nullptr || t->info == nullptr || !BtlMns_CheckExsit(t)) {
          // No enemy in the chosen slot: the action ends as a failure that angers nobody.
          s.record = SCT_MNS_INFO{};
          next(16);
          break;
        }
        const int bonus = t != nullptr && t->info != nullptr ? t->info->sct_bonus : 0;
        // With sct_bonus 5, meat 3 and rate 20 the gauge starts at 50 + 60 = 110, or at 510 under
        // rule 0x20000.
        int gauge = 10 * bonus + s.meat * rate(t);
        if (Btl_GetRule(0x20000) != 0) gauge += 400;
        s.gauge = std::min(gauge, kGaugeFull);
        s.record = SCT_MNS_INFO{};
        Btl_SetGuideBitFlg(20);
        next(1);
        return 0;
      }
      case 1: {
        static const int kLoad[3] = {kEfcAura, kEfcHit, kEfcGain};
        // One effect is read per frame, which spreads the loading over three frames.
        BtlEfc_ReadEffectData(kLoad[std::min(w.frame, 2)]);
        if (++w.frame >= 3) next(2);
        return 0;
      }
      case 2:
        if (call()) next(3);
        return 0;
      case 3:
        if (gather()) next(4);
        return 0;
      case 4:
        BtlEfc_CreateScoutGuage();
        BtlEfc_Scout_SetValue(s.gauge);
        s.atckCnt = 0;
        s.actCnt = 0;
        s.member = 0;
        next(5);
        break;
      case 5: {
        BTLMNS* m = member();
        uint8_t to = 6;
        // The member is examined before its first attack only; the hit frame and the number of
        // attacks found here serve the later ones too. A member that cannot attack gets 0 attacks
        // and goes straight to state 10.
        if (s.atckCnt == 0) {
          if (BtlMns_CheckScoutAttack(m)) {
            m->mot_dmg_num = static_cast<uint8_t>(BtlDmg_GetMotPrmDmgNum(m));
            m->last_dmg_frm = static_cast<uint16_t>(BtlDmg_GetMotPrmLastDmgFrm(m));
            s.actCnt = static_cast<int8_t>(BtlAI_GetMnsActCnt(0, s.member));
            BattleCallback::MnsActScout(static_cast<uint8_t>(s.member));
          } else {
            s.actCnt = 0;
            to = 10;
          }
        }
        ++s.atckCnt;
        next(to);
        break;
      }
      case 6:
        if (approach(member(), t)) next(7);
        return 0;
      case 7:
        if (hitsAndGain(member(), t)) next(9);
        return 0;
      case 9: {
        BTLMNS* m = member();
        BtlMns_SetMotAnim(m, 0, true);
        BtlMns_SetMotAnim(t, 0, true);
        BtlMns_SetMnsFixedPos(m, true);
        BtlMns_SetMnsFixedPos(t, true);
        // Asked after the attack's gain has been added and atckCnt raised, so the assist can
        // follow only the member's last attack.
        if (BtlSct_CheckAssist(m, t)) {
          next(8);
          return 0;
        }
        next(10);
        break;
      }
      case 8:
        if (assist(member(), t)) next(10);
        return 0;
      case 10:
        // A full gauge ends the attacks at once, even with attacks or members left. Otherwise,
        // with 2 attacks, atckCnt 1 returns to state 5 and atckCnt 2 moves on to the next member.
        if (s.gauge >= kGaugeFull) {
          next(11);
        } else if (s.atckCnt < s.actCnt) {
          next(5);
        } else {
          s.atckCnt = 0;
          ++s.member;
          next(s.member > 3 ? 11 : 5);
        }
        break;
      case 11:
        if (regroup(t)) next(12);
        return 0;
      case 12:
        if (const uint8_t to = judge(t)) next(to);
        return 0;
      case 13:
        if (success(t)) next(16);
        return 0;
      case 14:
        if (failure()) next(15);
        return 0;
      case 15:
        if (traitTension()) next(16);
        return 0;
      case 16:
        // Success, failure and the early exit of state 0 all end here.
        for (int e : {kEfcGain, 62, 61, kEfcHit, kEfcAura}) BtlEfc_ReleaseEffectData(e);
        next(17);
        break;
      default:
        D2BtlDeleteWndMsg();
        // Meat calms the enemies for one action only, while the meat sum stays and counts again
        // for the next gauge.
        s.meatUsed = false;
        return 1;
    }
  }
}
