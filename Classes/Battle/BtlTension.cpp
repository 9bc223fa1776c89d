/*
 * Plays one tension action a frame at a time, with all its state in the single record g_mod. The
 * action number and message are set first, then BtlTension_Init picks the actor and rewinds the
 * state, then BtlTension_Main is called each frame until it answers 1. BtlTension_SetMsgNo has to
 * follow BtlTension_SetTensionNo, which resets the message. The usual path is start, message,
 * raise, end, with side paths for a coward, two blocks and self-damage. BtlTension_HitRate stands
 * apart and reads only the actor's tension, not g_mod.
 */
#include "Battle/BtlTension.h"

#include <cstdint>

#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeqLocal.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlStsTbl.h"

namespace {

using BtlSeqDetail::StepByte;

// The numbers in kBlocked39 and kBlocked43 are the messages shown; the statuses tested for them
// are 38 and 61.
enum : uint8_t { kStart, kMessage, kRaise, kCoward, kBlocked39, kBlocked43, kSelfDamage, kEnd };

constexpr int kTension = 8;
constexpr uint16_t kGiveBackMark = 0x20;  // btl_flg: kept tension is not stored again
constexpr uint8_t kNoEffect = 255;

// BtlTension_Init leaves act and the four message fields alone, so they carry over from the
// setters.
struct Module {
  uint8_t state;
  uint16_t act;
  BTLMNS* actor;
  uint16_t coward;
  uint8_t msgGroup;
  uint8_t msgFile;
  int8_t palSide;
  uint16_t msgNo;
  uint8_t forced;
  uint8_t efc;
  // whether 361 or 861 had triggered before a give-back raised the tension
  bool giveBackMarked;
};

Module g_mod{};

// BtlTension_Init does not rewind these steps, so each handler must put its own step back to 0
// before it changes state. Otherwise the next action would begin in the middle.
struct Steps {
  StepByte raise, raiseCnt, block, blockCnt, self, selfCnt;
};

Steps& steps() {
  static Steps s;
  return s;
}

bool giveBack(int act) { return act == 409 || act == 410; }

// Counts on; true once the tempo-shortened n is reached.
bool count(unsigned char& counter, int n) {
  // The counter stops at 255, so a long wait cannot wrap to 0 and start over.
  if (counter < 255) ++counter;
  return counter >= BtlMain_TempoUp(static_cast<unsigned char>(n));
}

int tension(const BTLMNS* a) { return a->sts.level[kTension]; }

// A coward never reaches the message: a forced action ends at once, any other goes to the coward
// effect.
void start(BTLMNS* a) {
  Module& s = g_mod;
  s.coward = static_cast<uint16_t>(BtlMns_GetCoward(a));
  if (s.coward != 0) {
    if (s.forced != 0) {
      s.state = kEnd;
      return;
    }
    BattleCallback::MnsActAtack(a->side, a->slot);
    s.state = kCoward;
    return;
  }
  if (giveBack(s.act)) {
    // Saved tension is given back only if the sum ends above zero. With 2 saved, a level of -1
    // gives 1 and goes on, while -2 gives 0 and ends without a message.
    const bool kept = a->tension_saved >= 1 && tension(a) + a->tension_saved >= 1 && (a->btl_flg & kGiveBackMark) == 0;
    s.state = kept ? kMessage : kEnd;
    return;
  }
  s.state = kMessage;
}

void message(BTLMNS* a) {
  Module& s = g_mod;
  const int palette = s.forced != 0 ? 2 : s.palSide == -1 ? D2BtlGetPalSide(a->side) : s.palSide;
  D2BtlOpenWndMsgData(s.msgGroup, s.msgFile, s.msgNo, true, palette, 0);
  BtlCam_SetCamOneMonsterFront(a);
  // kRaise is the default that the blocks below replace. Status 38 is tested first, so it wins
  // when both are present.
  s.state = kRaise;
  if (Action_CheckActAttr(s.act, 0x800000) != 0 && s.forced == 0) {
    if (a->sts.level[38] != 0) {
      s.state = kBlocked39;
    } else if (a->sts.level[61] != 0) {
      s.state = kBlocked43;
    }
  }
}

// Runs through steps 0, 10, 20, 30 and 40. Action 404 adds 34 and 35 before 40, and trait 565 adds
// 120 after it.
void raise(BTLMNS* a) {
  Module& s = g_mod;
  unsigned char& sub = steps().raise();
  unsigned char& cnt = steps().raiseCnt();
  if (sub == 0) {
    if (BtlMns_GetMotAnim(a) != 0) return;
    int levels = BtlDmg_GetActAttackMin(a->side, s.act);
    if (giveBack(s.act)) {
      a->btl_flg = static_cast<uint16_t>(a->btl_flg | kGiveBackMark);
      levels = a->tension_saved;
      // Read before the level is added below, because the clearing afterwards must spare a trait
      // that was already marked. If either one was marked, neither is cleared.
      s.giveBackMarked = BtlMns_IsActFeat(a, 361) || BtlMns_IsActFeat(a, 861);
    }
    const BTLSTSTBL* row = BtlDat_GetStatusInfo(kTension);
    // Effect 257 is left out when tension already stands at its maximum. Without a status row the
    // maximum is unknown and the effect is shown.
    if (row == nullptr || tension(a) != row->lv_max) BtlEfc_SetEffectObject(257, a, 255);
    BtlMns_AddStatusLevel(a, kTension, levels, -1, true);
    if (giveBack(s.act) && !s.giveBackMarked) {
      // Giving back kept tension never counts as those traits triggering.
      BtlMns_ClearActFeat(a, 361);
      BtlMns_ClearActFeat(a, 861);
    }
    cnt = 0;
    sub = 10;
    return;
  }
  if (sub == 10) {
    if (!count(cnt, 30)) return;
    sub = 20;
    return;
  }
  if (sub == 20) {
    BtlEfc_SetTensionEffect(a, tension(a));
    BtlAppeal_AddAppeal(APPEAL_TYPE_COUNT, a->side, a->side, 1, false);
    cnt = 0;
    sub = 30;
    return;
  }
  if (sub == 30) {
    if (!count(cnt, 30)) return;
    sub = s.act == 404 ? 34 : 40;
    return;
  }
  if (sub == 34) {
    const int h = BtlEfc_SetEffectObject(150, a, 255);
    // The handle is kept in a byte where 255 means none. Anything outside 1 to 254 becomes 255,
    // and step 35 then waits 30 counts instead of watching the animation.
    s.efc = h > 0 && h < kNoEffect ? static_cast<uint8_t>(h) : kNoEffect;
    BtlMns_AddStatusLevel(a, 1, 1, 1, true);
    BtlAppeal_AddAppeal(APPEAL_TYPE_COUNT, a->side, a->side, 1, false);
    const BTLSTSTBL* row = BtlDat_GetStatusInfo(Action_GetStatus(59));
    const uint16_t msg = row != nullptr ? static_cast<uint16_t>(row->msg_add) : 0;
    if (msg != 0) D2BtlOpenWndMsgData(1, 0, msg, true, D2BtlGetPalSide(a->side), 0);
    cnt = 0;
    sub = 35;
    return;
  }
  if (sub == 35) {
    if (s.efc == kNoEffect ? !count(cnt, 30) : !BtlEfc_CheckAnimEnd(s.efc)) return;
    s.efc = kNoEffect;
    D2BtlCloseWndMsgData();
    sub = 40;
    return;
  }
  if (sub == 40) {
    BtlMain_SetTypeConvi_EnmyPowerUp(a);
    BattleCallback::MnsActAtack(a->side, a->slot);
    // Action 326 leaves with its message still open; selfDamage closes it.
    if (s.act == 404 || s.act == 326) {
      sub = 0;
      s.state = kSelfDamage;
      return;
    }
    if (BtlMns_IsActFeat(a, 565)) {
      D2BtlCloseWndMsgData();
      // The trait is cleared before its effect plays. The state stays kRaise while step 120 polls
      // that effect.
      BtlMns_ClearActFeat(a, 565);
      FeatEfc_SetFeatNo(565);
      sub = 120;
      return;
    }
    sub = 0;
    D2BtlCloseWndMsgData();
    s.state = kEnd;
    return;
  }
  // 120: the all-range tension effect of trait 565 on the other side
  if (FeatEfc_AllRngTensionEfc(a, 565) == 0) return;
  sub = 0;
  s.state = kEnd;
}

// The opening message stays 31 frames, then the block's own message.
void blocked(BTLMNS* a, int number) {
  unsigned char& sub = steps().block();
  unsigned char& cnt = steps().blockCnt();
  if (sub == 0) {
    cnt = 0;
    sub = 2;
  }
  if (sub == 2) {
    if (++cnt < 31) return;
    sub = 5;
  }
  if (sub == 5) {
    D2BtlDeleteWndMsg();
    sub = 10;
    return;
  }
  if (sub == 10) {
    sub = 20;
    return;
  }
  if (sub == 20) {
    D2BtlOpenWndMsgData(1, 0, number, true, D2BtlGetPalSide(a->side), 0);
    // Counted from 1, and once more on this very frame.
    cnt = 1;
    sub = 30;
  }
  if (cnt < 255) ++cnt;
  // If BtlMain_TempoUp returns 45 unchanged, the window closes at count 46, which is the 45th call
  // including the one that opened it.
  if (cnt <= BtlMain_TempoUp(45)) return;
  D2BtlCloseWndMsgData();
  sub = 0;
  g_mod.state = kEnd;
}

void selfDamage(BTLMNS* a) {
  unsigned char& sub = steps().self();
  if (sub == 0) {
    // Whole-number division: a maximum of 57 costs 5 HP, and one below 10 costs nothing.
    const int damage = BtlMns_GetPrmHpMax(a, true, true) / 10;
    BtlMns_SetMotAnim(a, 4, false);
    BtlEfc_SetEffectObject(1, a, 255);
    BtlSnd_PlaySe(16778078, 1);
    BtlEfc_SetDamageEffect(a, damage, g_mod.act, 3, false, true);
    BtlMns_AddPrmHp(a, -damage);
    BattleCallback::MnsActDamage(a->side, a->slot, damage);
    sub = 10;
    return;
  }
  if (sub == 10) {
    if (BtlMns_GetMotAnim(a) != 0) return;
    sub = 100;
  }
  sub = 0;
  D2BtlCloseWndMsgData();
  g_mod.state = kEnd;
}

}  // namespace

void BtlTension_InitStaticVariable() { g_mod = Module{}; }

uint16_t BtlTension_SetTensionNo(uint16_t action) {
  Module& s = g_mod;
  const uint16_t old = s.act;
  s.act = action;
  s.msgGroup = 5;
  s.msgFile = 0;
  s.msgNo = action;
  s.palSide = -1;
  return old;
}

void BtlTension_SetMsgNo(uint8_t group, uint8_t file, uint16_t number, int8_t palette) {
  g_mod.msgGroup = group;
  g_mod.msgFile = file;
  g_mod.msgNo = number;
  g_mod.palSide = palette;
}

// BtlTension_Init overwrites the actor even when given null, so a value set here holds only if set
// after it.
void BtlTension_SetActor(BTLMNS* actor) { g_mod.actor = actor; }

void BtlTension_Init(uint8_t forced, BTLMNS* actor) {
  Module& s = g_mod;
  s.actor = actor != nullptr ? actor : BtlMain_GetActor();
  s.forced = forced;
  s.efc = kNoEffect;
  s.giveBackMarked = false;
  s.state = kStart;
}

int BtlTension_Main() {
  Module& s = g_mod;
  BTLMNS* a = s.actor;
  if (a == nullptr) return 1;
  // start() picks a state and the switch runs it in the same call, so an action refused there
  // finishes on its first frame. When a handler sets kEnd, the finish comes on the next call.
  if (s.state == kStart) start(a);
  switch (s.state) {
    case kMessage: message(a); return 0;
    case kRaise: raise(a); return 0;
    case kCoward:
      if (FeatEfc_Coward(a, s.coward, false) != 0) s.state = kEnd;
      return 0;
    case kBlocked39: blocked(a, 39); return 0;
    case kBlocked43: blocked(a, 43); return 0;
    case kSelfDamage: selfDamage(a); return 0;
    default: break;
  }
  D2BtlDeleteWndMsg();
  BtlEventListener::NoteAction({a->side, a->slot, s.act, a->side, a->slot, 0});
  return 1;
}

int BtlTension_HitRate(BTLMNS* actor, BTLMNS* target, int action, int rate, bool flag) {
  // Percent by tension level -4..4; the middle is never used.
  static const uint16_t kWild[9] = {10, 40, 60, 80, 100, 120, 140, 160, 180};
  static const uint16_t kOther[9] = {10, 40, 60, 80, 100, 110, 120, 130, 140};
  if (actor == nullptr || Action_CheckActAttr(action, 1u << 26) == 0) return rate;
  const int level = tension(actor);
  if (level == 0 || level < -4 || level > 4) return rate;
  const uint16_t* f = actor->side == 0 && !Btl_IsEnmyUser() ? kWild : kOther;
  const int d = BtlMns_IsTensionAtckPenetrationSts(target, action, flag) ? 200 : 100;
  // At rate 50 and level 2, kWild gives 50 * 140 / 100 = 70, or 35 with the divisor of 200. The
  // result is not capped: rate 80 at level 4 gives 144. The 64-bit product keeps a large rate from
  // overflowing.
  return static_cast<int>(static_cast<int64_t>(rate) * f[level + 4] / d);
}

namespace BtlTensionView {
int state() { return g_mod.state; }
}  // namespace BtlTensionView
