/*
 * Fills the numbered camera slots at the start of a fight and later picks among them for the
 * battle's standard views. BtlCam_LoadSlots chooses cameras from both line-ups' data sizes,
 * large-over numbers and forced camera numbers. The view functions work out the same slot numbers
 * again from the same tests, so the two must be changed together. A slot keeps the first camera it
 * gets, which turns the order of loads into a priority. After picking a slot, a view function
 * adjusts scale, rotation, offset and shadow, and chooses which side is drawn.
 */
#include "Battle/Btl.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "BattleView/BattleAnimCamera.h"
#include "BattleView/BattleCameraResID.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleMap.h"
#include "GameData/EnmyKind.h"
#include "Graphics/ShadowCamera.h"

namespace {

constexpr int kResA = 0;       // "bc_a": views of data size 0
constexpr int kResB = 1;       // "bc_b": views of data size 1
constexpr int kResCommon = 2;  // "bc_common": online duels
// Monster i of a side is drawn beside the one at place p when bit 4p + i is set: each place
// with its neighbours.
constexpr unsigned kFrontMask = 0xCE73;

int largeRes(int n) { return BattleCameraResID::LargeResId(n); }

bool online() { return Btl_IsCommunicationBattle(); }

bool sized(int side, int d) { return BtlMns_CheckPrtyMonsterDataSize(side, d); }
bool eitherSized(int d) { return sized(0, d) || sized(1, d); }

// Declares an animation slot (a second declaration is refused and changes nothing) and loads
// a camera into it unless it has one.
void load(int slot, int resId, int anim) {
  BtlCam_SetMove(slot, BTLCAM_ANIM);
  BtlCam_ReadAnimData(slot, resId, anim);
}

// Gives null for a place whose monster fails the existence check, so callers need a single null
// test.
const BTLMNS* present(int side, int place) {
  const BTLMNS* m = BtlMns_GetBtlMns(side, place);
  return BtlMns_CheckExsit(m) ? m : nullptr;
}

// The own large-over number of the monster at a place, 0 when none stands there.
int largeAt(int side, int place) {
  const BTLMNS* m = present(side, place);
  return m != nullptr ? BtlMns_GetLargeOverNoOriginal(m) : 0;
}

// With several large monsters on a side the lowest place wins; 0 means there is none.
int firstLarge(int side) {
  for (int place = 0; place < 4; ++place) {
    if (int n = largeAt(side, place)) return n;
  }
  return 0;
}

bool anyForcedKind(int side) {
  for (int place = 0; place < 4; ++place) {
    const BTLMNS* m = present(side, place);
    if (m != nullptr && EnmyKind_GetForceCamera(m->info->kind) != 0) return true;
  }
  return false;
}

// True when the side's forced camera number is also the own large-over number of a monster
// standing there. The early exit is needed because largeAt gives 0 for an empty place, which would
// match a forced number of 0.
bool forcedIsOwnLarge(int side) {
  const int forced = BtlMns_GetPrtyForceCameraID(side);
  if (forced == 0) return false;
  for (int place = 0; place < 4; ++place) {
    if (largeAt(side, place) == forced) return true;
  }
  return false;
}

// Offline wait views of side 1. Slot 2 is the usual one. A party that mixes small and large also
// gets slot 3 for a large monster still standing and slot 4 for a small one, the numbers
// BtlCam_GetCommandWaitCamType returns once such a party has losses.
void loadEnemyWait() {
  const int large = BtlMns_GetPrtyLargeOverNo(1);
  BtlCam_SetMove(2, BTLCAM_ANIM);
  if (large != 0) {
    if (BtlMns_CheckSmallLargePrty(1)) {
      load(2, largeRes(large), 13);
      load(3, largeRes(large), 3);
      load(4, kResA, 3);
    } else {
      load(2, largeRes(large), 3);
    }
  } else if (BtlMns_GetPrtyNum(1) == 1) {
    if (anyForcedKind(1)) {
      // Without a non-zero number the slot stays without a camera.
      if (int forced = BtlMns_GetPrtyForceCameraID(1)) load(2, largeRes(forced), 3);
    } else if (sized(1, 1)) {
      load(2, kResB, 3);
    } else {
      load(2, kResA, 16);
    }
  } else if (sized(1, 1)) {
    load(2, kResB, 3);
  } else {
    // A party of one was handled above, so 16 is taken here just for a count below one.
    load(2, kResA, BtlMns_GetPrtyNum(1) < 2 ? 16 : 3);
  }
  for (int slot = 2; slot <= 4; ++slot) BtlCam_SetAnimLoop(slot, true);
  BtlCam_SetShadowOffsetZ_Side(1, false);
  BtlCam_SetShadowLargeSettingSide(1, false);
}

// Odd slots look at side 0 and even slots at side 1, which BtlCam_CommandWaitCamUpdate relies on.
// Slots 5 and 6 serve large parties with data size 3, 7 and 8 large parties without it, and 9 and
// 10 are loaded in any case. The camera type shifts the animation number: side 0 with size 3 and
// type 2 loads 32 + 2 = 34.
void loadOnlineWait() {
  const int large[2] = {BtlMns_GetPrtyLargeOverNo(0), BtlMns_GetPrtyLargeOverNo(1)};
  if (large[0] != 0 && sized(0, 3)) load(5, kResCommon, 32 + BtlMns_GetGCamType(0));
  if (large[1] != 0 && sized(1, 3)) load(6, kResCommon, 36 + BtlMns_GetGCamType(1));
  if (large[0] != 0 && !sized(0, 3)) load(7, kResCommon, 22 + BtlMns_GetGCamType(0));
  if (large[1] != 0 && !sized(1, 3)) load(8, kResCommon, 27 + BtlMns_GetGCamType(1));
  load(9, kResCommon, sized(0, 1) ? 25 : 26);
  load(10, kResCommon, sized(1, 1) ? 30 : 31);
}

// The casting views of one side from a first slot: size 0, size 1, size 1 grown by awakening.
void loadCasting(int first, int side) {
  // The tests are independent, so a party of mixed sizes can fill several slots: a first slot of
  // 31 may fill 31, 32 and 33.
  if (sized(side, 0)) load(first, kResA, 8);
  if (sized(side, 1)) load(first + 1, kResB, 8);
  if (BtlMns_CheckPrtyScaleUpMiddleMonster(side)) load(first + 2, kResB, 18);
}

// The per-place views of one side: forced cameras win the approach slots, large monsters the
// casting slots, since a loaded slot refuses a second camera.
void loadPlaces(int side) {
  int forced[4] = {0, 0, 0, 0};
  BtlMns_GetPrtyForceCameraIDs(forced, side);
  // Each block of eight slots holds the four places of side 0, then those of side 1. Place 2 of
  // side 1 uses 59, 67, 75 and 83; the last block ends at 84, the highest slot number.
  const int base = side == 0 ? 0 : 4;
  for (int p = 0; p < 4; ++p) {
    const int large = largeAt(side, p);
    if (forced[p] != 0) load(53 + base + p, largeRes(forced[p]), 6);
    if (large != 0) load(53 + base + p, largeRes(large), 6);
    if (large != 0) load(61 + base + p, largeRes(large), 15);
    if (forced[p] != 0) load(61 + base + p, largeRes(forced[p]), 6);
    if (large != 0) load(69 + base + p, largeRes(large), 14);
    if (forced[p] != 0) load(69 + base + p, largeRes(forced[p]), 6);
    if (large != 0) load(77 + base + p, largeRes(large), 8);
  }
}

}  // namespace

// A slot whose condition fails gets no camera here, so a view has to be picked under the
// conditions it was loaded with.
void BtlCam_LoadSlots() {
  const int large[2] = {BtlMns_GetPrtyLargeOverNo(0), BtlMns_GetPrtyLargeOverNo(1)};
  if (online()) {
    loadOnlineWait();
  } else {
    loadEnemyWait();
  }
  const int smallSet = sized(1, 1) ? kResB : kResA;
  // Slot 11 prefers the large camera of side 0 and slot 12 that of side 1. Each falls back to the
  // other side's large camera and then to the small set, which follows the sizes of side 1 alone.
  load(11, large[0] != 0 ? largeRes(large[0]) : large[1] != 0 ? largeRes(large[1]) : smallSet, 4);
  load(12, large[1] != 0 ? largeRes(large[1]) : large[0] != 0 ? largeRes(large[0]) : smallSet, 5);
  if (eitherSized(0)) load(13, kResA, 6);
  if (eitherSized(1)) load(14, kResB, 6);
  if (eitherSized(0)) load(17, kResA, 13);
  if (eitherSized(1)) load(18, kResB, 13);
  // The attack's tracking view: its callback is set by the attack sequence.
  BtlCam_SetMove(19, BTLCAM_FUNC);
  if (eitherSized(0)) load(20, kResA, 8);
  if (eitherSized(1)) load(21, kResB, 8);
  if (BtlMns_CheckPrtyScaleUpMiddleMonster(0) || BtlMns_CheckPrtyScaleUpMiddleMonster(1)) load(22, kResB, 18);
  // These loads use the monsters' own large-over numbers, not the party number that slots 11 and
  // 12 go by.
  if (int n = firstLarge(0)) load(25, largeRes(n), 17);
  if (int n = firstLarge(1)) load(26, largeRes(n), 17);
  if (eitherSized(0)) load(27, kResA, 9);
  if (eitherSized(1)) load(28, kResB, 9);
  if (int n = firstLarge(1)) load(29, largeRes(n), 9);
  if (int n = firstLarge(0)) load(30, largeRes(n), 9);
  loadCasting(31, 1);
  loadCasting(35, 0);
  loadCasting(39, 1);
  loadCasting(43, 0);
  load(49, large[1] != 0 ? largeRes(large[1]) : smallSet, 12);
  load(50, kResA, 0);
  loadPlaces(0);
  loadPlaces(1);
}

// Shows one monster from the front. The choice mirrors the loads: a large monster has its own slot
// from 77 to 84, size 1 takes 21, or 22 once grown by awakening, and other sizes take 20. A null
// monster or a side above 1 changes nothing.
void BtlCam_SetCamOneMonsterFront(BTLMNS* m) {
  if (m == nullptr || m->side > 1) return;
  const int side = m->side;
  for (int slot = 0; slot < 4; ++slot) BtlMns_SetMnsFixedPos(BtlMns_GetBtlMns(side, slot), true);
  if (BtlMns_GetLargeOverNoOriginal(m) != 0) {
    BtlCam_SetCurCam((side == 0 ? 77 : 81) + m->slot);
    BtlCam_MnsSetAnimScale(m);
  } else if (BtlMns_GetMonsterDataSize(m) != 1) {
    BtlCam_SetCurCam(20);
  } else {
    BtlCam_SetCurCam(BtlMns_IsArousalScaleChange(m) ? 22 : 21);
  }
  BtlCam_SetShadowOffsetScaleZ(side == 0 ? 0.3f : -0.3f);
  // While the view is locked, or the current slot has no animation data, rotation and offset stay
  // as they are, so a held view is not moved onto this monster.
  if (!BtlCam_GetCurCamLock() && BtlCam_GetCanAnim(BtlCam_GetCurCam()) != nullptr) {
    if (m->chr != nullptr) {
      BtlCam_SetAnimRotY(-1, m->chr->rotation.y);
      BtlCam_SetAnimOffset(-1, m->chr->position);
    } else {
      BtlCam_SetAnimRotY(-1, m->dir);
      BtlCam_SetAnimOffset(-1, Vop::Mobile::Vector3(m->pos[0], m->pos[1], m->pos[2]));
    }
  }
  Btl_SetDispAll(side == 0, side == 1);
  // Outside a combo the side is thinned to the monster and its neighbours. For place 1 the mask
  // shifted by 4 ends in 7, so places 0, 1 and 2 are drawn and 3 is hidden. During a combo the
  // whole side stays drawn.
  if (!BtlMain_GetCombo()) {
    for (int i = 0; i < 4; ++i) {
      if (present(side, i) == nullptr) continue;
      BtlMns_SetDisp(side, i, ((kFrontMask >> (4 * m->slot + i)) & 1u) != 0);
    }
  }
}

// Frames a whole side. A large party uses slot 29 for side 1 or 30 for side 0, with scale and
// offset taken from its big monsters; otherwise one monster of data size 1 is enough to choose 28
// over 27.
void BtlCam_SetCamOneSideFront(int side) {
  if (side != 0 && side != 1) return;
  for (int slot = 0; slot < 4; ++slot) BtlMns_SetMnsFixedPos(BtlMns_GetBtlMns(side, slot), true);
  if (BtlMns_GetPrtyLargeOverNo(side) != 0) {
    BtlCam_SetCurCam(side == 1 ? 29 : 30);
    BtlCam_LargeMnsSetAnimScale(side);
    BtlCam_SetAnimOffsetBoss(-1, side);
  } else {
    BtlCam_SetCurCam(sized(side, 1) ? 28 : 27);
  }
  BtlCam_SetShadowOffsetScaleZ(side == 0 ? 0.3f : -0.3f);
  BtlCam_SetAnimRotY(-1, BattleMap::GetMapDir(side));
  Btl_SetDispAll(side == 0, side == 1);
}

// Picks the command-wait slot for a side. A mixed party with losses is judged by who still stands.
// Otherwise the answer is 2 offline, and online a base of 5, 7 or 9 plus the side: side 1 with a
// large party of size 3 gives 6.
int BtlCam_GetCommandWaitCamType(int side) {
  if (BtlMns_CheckSmallLargePrty(side) && BtlMns_GetPrtyNum(side) != BtlMns_GetAlivePrtyNum(side)) {
    int answer = online() ? side + 9 : 4;
    for (int place = 0; place < BtlMns_GetPrtyNum(side) && place < 4; ++place) {
      const BTLMNS* m = present(side, place);
      if (m == nullptr) continue;
      const bool small = BtlMns_GetMonsterDataSize(m) == 0;
      // The answer is overwritten at each place, so the highest place still standing decides:
      // offline, a large monster at 0 and a small one at 1 give 4.
      answer = online() ? (small ? side + 9 : side + 7) : (small ? 4 : 3);
    }
    return answer;
  }
  if (!online()) return 2;
  if (BtlMns_GetPrtyLargeOverNo(side) != 0) return sized(side, 3) ? side + 5 : side + 7;
  return side + 9;
}

namespace {

// The enemies' command-wait view takes the size scale of their large monsters unless they
// are plain small monsters.
bool enemyWaitScaled() {
  return !sized(1, 0) || forcedIsOwnLarge(1) || BtlMns_CheckPrtyMonsterDataOriginalSize(1, 3);
}

// A slot without a camera is skipped, so callers need not check that the slot was loaded.
void holdAt(int slot, float frame) {
  CAMANM* a = BtlCam_GetCanAnim(slot);
  if (a == nullptr || a->camera == nullptr) return;
  a->hold = 1;
  a->camera->SetAnimFrame(frame);
}

}  // namespace

void BtlCam_CommandWaitCamInit() {
  const int slot = BtlCam_GetCommandWaitCamType(1);
  BtlCam_SetCurCam(slot);
  if (online()) {
    // Frame 70 lies inside the 30 to 280 span in which BtlCam_CommandWaitCamUpdate draws just the
    // side looked at. Later changes of side begin at frame 1, outside it.
    holdAt(slot, 70.0f);
    BtlCam_SetShadowLargeSettingSide(0, true);
    BtlCam_SetShadowLargeSettingSide(1, true);
  } else {
    if (!forcedIsOwnLarge(1)) BtlCam_SetAnimOffsetBoss(-1, 1);
    BtlCam_SetShadowOffsetScaleZ(-0.3f);
  }
  if (enemyWaitScaled()) BtlCam_LargeMnsSetAnimScale(1);
}

// Alternates the online wait view between the two sides. Slots outside 5 to 10 are left alone, so
// the offline views 2 to 4 pass through untouched.
void BtlCam_CommandWaitCamUpdate() {
  const int cur = BtlCam_GetCurCam();
  if (cur < 5 || cur > 10) return;
  const int looked = cur % 2 == 0 ? 1 : 0;
  const CAMANM* a = BtlCam_GetCanAnim(cur);
  // A finished or missing animation hands over to the other side: slot 6 looks at side 1, so the
  // next one is side 0's 5, 7 or 9.
  if (a == nullptr || a->play == 0) {
    const int next = BtlCam_GetCommandWaitCamType(looked == 1 ? 0 : 1);
    BtlCam_SetCurCam(next);
    if (!online()) BtlCam_SetShadowOffsetScaleZ(-0.3f);
    if (!sized(1, 0) || BtlMns_CheckPrtyMonsterDataOriginalSize(1, 3)) BtlCam_LargeMnsSetAnimScale(1);
    holdAt(next, 1.0f);
  }
  const CAMANM* shown = BtlCam_GetCanAnim(BtlCam_GetCurCam());
  // A missing camera counts as frame -1, outside the span, so both sides are drawn.
  const float frame = shown != nullptr && shown->camera != nullptr ? shown->camera->GetAnimFrame() : -1.0f;
  if (frame >= 30.0f && frame <= 280.0f) {
    Btl_SetDispAll(looked == 0, looked == 1);
  } else {
    Btl_SetDispAll(true, true);
  }
}

// Only answers the question; no camera is changed.
bool BtlCam_DoForceCamera(int side) { return forcedIsOwnLarge(side); }

// Sets the scale to the monster's battle scale at its present size divided by that at its kind's
// size rank: 3.0 over 2.0 gives 1.5. Monsters with an original size below 2 and no forced camera
// get 1.0, as does a base of zero.
void BtlCam_MnsSetAnimScale(const BTLMNS* m) {
  if (m == nullptr || m->info == nullptr) return;
  int kind = m->info->kind;
  const int scoutKind = EnmyKind_GetScoutKind(kind);
  // The scale is looked up under the scout kind when there is one, while both size types come from
  // the kind itself.
  const int record = scoutKind != 0 ? scoutKind : kind;
  const int baseType = BtlCam_SizeToType(EnmyKind_GetDataSize9Rank(kind));
  const int nowType = BtlCam_SizeToType(SynGame_GetMonsterSize(kind, &m->info->optional_feat));
  float scale = 1.0f;
  if (BtlMns_GetMonsterDataOriginalSize(m) >= 2 || BtlMns_GetForceCameraID(m) != 0) {
    const CUSTOMMONSTER_PARAM* custom =
        m->side % 2 == 1 ? BtlDlvr_GetEnmyCustomMonster() : BtlDlvr_GetAllyCustomMonster();
    const float base = BtlMns_GetBtlScaleSize(record, baseType, custom);
    scale = base > 0.0f ? BtlMns_GetBtlScaleSize(record, nowType, custom) / base : 1.0f;
  }
  BtlCam_SetAnimScale(scale);
  if (BtlMns_GetLarge(m)) BtlCam_SetShadowHeight(1200.0f);
}

// All animation cameras share one scale, so with several large monsters the last place wins. With
// none the scale keeps its former value.
void BtlCam_LargeMnsSetAnimScale(int side) {
  for (int place = 0; place < 4; ++place) {
    const BTLMNS* m = present(side, place);
    if (m != nullptr && BtlMns_GetLargeOverNoOriginal(m) != 0 && BtlMns_GetLargeOverNo(m) != 0) {
      BtlCam_MnsSetAnimScale(m);
    }
  }
}

void BtlCam_SetAnimRotSide(int slot, int side) { BtlCam_SetAnimRotY(slot, BattleMap::GetMapDir(side)); }

void BtlCam_SetAnimRotBoss(int slot, int side) {
  if (BtlMns_GetPrtyLargeOverNo(side) >= 1) BtlCam_SetAnimRotSide(slot, side);
}

// The last monster of data size 2 or more sets the offset; without one the slot keeps the offset
// it had.
void BtlCam_SetAnimOffsetBoss(int slot, int side) {
  for (int place = 0; place < 4; ++place) {
    const BTLMNS* m = present(side, place);
    if (m == nullptr || BtlMns_GetMonsterDataSize(m) < 2) continue;
    if (m->chr != nullptr) {
      BtlCam_SetAnimOffset(slot, m->chr->position);
    } else {
      BtlCam_SetAnimOffset(slot, Vop::Mobile::Vector3(m->pos[0], m->pos[1], m->pos[2]));
    }
  }
}
