/*
 * Turns battle deeds into points per camp, scaled by the turn count, and holds them back in
 * s_appeal. A deed that earns points restarts a countdown, BtlAppeal_Update lowers it once per
 * call, and at its end both camps' totals go to BtlCine together. A wipe-out skips the wait.
 * BtlAppeal_InitStaticVariable drops whatever is still held.
 */
#include "Battle/BtlAppeal.h"

#include "Battle/Btl.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"

namespace {

constexpr int kWait = 3;

struct State {
  int pending[2];
  int countdown;
};

State s_appeal{};

int camp(int side) {
  // Sides 2 and 3 fold onto camps 0 and 1; numbers outside 0-3 pass through and are turned away
  // before pending is indexed.
  static const int kFold[4] = {0, 1, 0, 1};
  return side >= 0 && side < 4 ? kFold[side] : side;
}

void handOver() {
  for (int c = 0; c < 2; ++c) {
    if (s_appeal.pending[c] > 0) BtlCine_AddAppealPoint(c, s_appeal.pending[c]);
    s_appeal.pending[c] = 0;
  }
}

int points(APPEAL_TYPE type, int actor, int target, int v, bool* doubled) {
  // On turn 5 the factor is 2, so 100 damage to the other camp gives 200, a combo makes it 400,
  // and doubled on top of the combo 800.
  const float f = 1.0f + 0.2f * static_cast<float>(Btl_GetTurnCnt());
  const bool same = actor == target;
  *doubled = true;
  switch (type) {
    case APPEAL_TYPE_DAMAGE:
    case APPEAL_TYPE_SKILL_DAMAGE: return same ? 0 : static_cast<int>(f * static_cast<float>(v));
    case APPEAL_TYPE_KNOCKDOWN: *doubled = false; return same ? 0 : static_cast<int>(f * 1000.0f);
    case APPEAL_TYPE_HEAL: return same ? static_cast<int>(static_cast<float>(v) * 0.5f * f) : 0;
    case APPEAL_TYPE_SUPPORT: return same ? static_cast<int>(f * 500.0f) * v : 0;
    case APPEAL_TYPE_COUNT: return static_cast<int>((same ? 10.0f : 20.0f) * f) * v;
    case APPEAL_TYPE_DUEL: return static_cast<int>(f * 500.0f);
    case APPEAL_TYPE_FIXED: return 10;
    case APPEAL_TYPE_ANNIHILATE: {
      *doubled = false;
      return BtlMns_GetAlivePrtyNum(target) == 0 ? static_cast<int>(f * 10000.0f) : 0;
    }
    default: *doubled = false; return 0;
  }
}

}  // namespace

void BtlAppeal_InitStaticVariable() { s_appeal = State{}; }

void BtlAppeal_AddAppeal(APPEAL_TYPE type, int actorSide, int targetSide, int value, bool doubled) {
  if (!Btl_IsAppealDrawBtl()) return;
  const int a = camp(actorSide);
  const int t = camp(targetSide);
  bool doubles = false;
  int p = points(type, a, t, value, &doubles);
  if (doubles && BtlMain_GetCombo()) {
    p *= 2;
    if (doubled) p *= 2;
  }
  if (type == APPEAL_TYPE_ANNIHILATE) {
    // A camp that wipes itself out gives the points to the other one.
    const int to = a == t ? 1 - a : a;
    if (to == 0 || to == 1) s_appeal.pending[to] += p;
    handOver();
    s_appeal.countdown = 0;
    return;
  }
  if (a != 0 && a != 1) return;
  s_appeal.pending[a] += p;
  if (p > 0) s_appeal.countdown = kWait;
}

void BtlAppeal_AddAppeal(APPEAL_TYPE type, int actorSide, int targetSide, bool doubled) {
  BtlAppeal_AddAppeal(type, actorSide, targetSide, 0, doubled);
}

void BtlAppeal_Update() {
  if (!Btl_IsAppealDrawBtl() || s_appeal.countdown <= 0) return;
  // The old value is compared, so a countdown of 3 hands over on the third call.
  if (s_appeal.countdown-- == 1) handOver();
}

int BtlAppeal_GetPending(int c) { return c == 0 || c == 1 ? s_appeal.pending[c] : 0; }
