/*
 * Chooses and sets the cameras of an attack, one for the run to the target and one for the damage.
 * BtlAtck_SelectDashCamera draws a kind from 1 to 4, and the two setters take such a kind; the
 * damage setter changes the view only for kinds 2 and 4, or in a combo. Monster sizes and the
 * distance between the two decide most cases. BtlAtck_TraceCamCallback moves a camera step by step
 * and keeps its stage, frame count and path in the CAMFUNC it is given.
 */
#include <cmath>

#include "Battle/Btl.h"
#include "Battle/BtlAtck.h"
#include "Battle/BtlAtckLocal.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeq.h"
#include "BattleView/BattleCharacter.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynRnd.h"
#include "Mobile/MathAngle.h"
#include "Mobile/MathMatrix.h"

using Vop::Mobile::Vector3;

namespace {

int sizeOf(const BTLMNS* m) { return BtlMns_GetMonsterDataSize(m); }

// Prefers the position of the displayed character to the stored one; a null monster gives a
// default vector, so callers need no check.
Vector3 posOf(const BTLMNS* m) {
  if (m == nullptr) return Vector3();
  if (m->chr != nullptr) return m->chr->position;
  return Vector3(m->pos[0], m->pos[1], m->pos[2]);
}

// Heading from the target to the attacker about the vertical axis; the height difference plays no
// part.
float angleFrom(const BTLMNS* target, const BTLMNS* attacker) {
  const Vector3 a = posOf(attacker);
  const Vector3 t = posOf(target);
  return Vop::Mobile::Math::Atan2Rad(a.x - t.x, a.z - t.z);
}

// Whether the attacker is shown running to its target.
bool far(const BTLMNS* a, const BTLMNS* t) {
  // In this case the distance is not measured, so the answer can be true for monsters standing
  // close together. Whoever divides by the distance has to guard against 0.
  if (BtlMns_CheckSmallLargePrty(0) || BtlMns_CheckSmallLargePrty(1)) return sizeOf(t) == 0;
  const Vector3 d = posOf(a) - posOf(t);
  const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return dist >= 200.0f && sizeOf(a) == 0 && sizeOf(t) <= 1 && !BtlMain_GetCombo();
}

void fixAll() {
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) BtlMns_SetMnsFixedPos(BtlMns_GetBtlMns(side, slot), true);
  }
}

void viewOf(const BTLMNS* m) {
  if (m == nullptr || m->chr == nullptr) return;
  BtlCam_SetAnimRotY(-1, m->chr->rotation.y);
  BtlCam_SetAnimOffset(-1, m->chr->position);
}

int forceCamera(const BTLMNS* m) { return m != nullptr && m->info != nullptr ? EnmyKind_GetForceCamera(m->info->kind) : 0; }

bool bigOnField() {
  for (int side = 0; side < 2; ++side) {
    if (BtlMns_CheckPrtyMonsterDataSize(side, 2) || BtlMns_CheckPrtyMonsterDataSize(side, 3)) return true;
  }
  return false;
}

}  // namespace

// Collects the kinds that suit the sizes, leaving out prev where there is a choice, and draws one.
// The array just holds the longest case: a small attacker close to its target can collect 4, 2, 3
// and 1. A further candidate would need a larger array.
unsigned char BtlAtck_SelectDashCamera(BTLMNS* a, BTLMNS* t, unsigned char prev, bool noTrace) {
  unsigned char list[4];
  int n = 0;
  const auto add = [&](unsigned char k) { list[n++] = k; };
  const int size = sizeOf(a);
  if (size >= 2) {
    if (prev == 2) {
      add(1);
    } else if (prev == 1) {
      add(2);
    } else {
      add(2);
      add(1);
    }
  } else if (size == 1) {
    if (prev == 3 || BtlMns_CheckPrtyAliveLargeMonster(t)) {
      add(1);
    } else if (prev == 1) {
      add(3);
    } else {
      add(3);
      add(1);
    }
  } else {
    if (!noTrace && prev != 4 && BtlAtckDetail::cmdFrame(a, 1, 1, 0) >= 41) add(4);
    if (far(a, t)) {
      if (prev != 2) add(2);
    } else {
      if (prev != 2) add(2);
      if (prev != 3 && !BtlMns_CheckPrtyAliveLargeMonster(t)) add(3);
      if (prev != 1 && !BtlMns_CheckPrtyAliveLargeMonster(a)) add(1);
    }
    // A far target with prev 2 and no kind 4 leaves the list empty. Kind 2 is then repeated,
    // because the draw needs at least one entry.
    if (n == 0) add(2);
  }
  // Drawn even if the forced camera then replaces the result, so SynRnd_GetRand is called once in
  // either case.
  const unsigned char kind = list[SynRnd_GetRand(n)];
  return forceCamera(a) == 2 ? 2 : kind;
}

void BtlAtck_SetDashCamera(BTLMNS* a, BTLMNS* t, unsigned char kind) {
  if (a == nullptr || t == nullptr) return;
  // Comes first because the angle and the camera offsets below are read from the monsters'
  // positions.
  fixAll();
  const float angle = angleFrom(t, a);
  if (BtlMns_GetMonsterDataOriginalSize(a) < 2) BtlMns_SetDirTarget(a, t);
  // The angle points from the target to the attacker, so the target is turned towards its
  // attacker.
  if (BtlMns_GetMonsterDataOriginalSize(t) < 2 && (t->btl_flg & 0x2) == 0 && !BtlMain_GetCombo()) BtlMns_SetDir(t, angle);
  switch (kind) {
    case 1:
      if (a->side == 0) {
        BtlCam_SetCurCam(11);
      } else {
        BtlCam_SetCurCam(12);
        if (bigOnField()) BtlCam_SetAnimRotSide(-1, 0);
      }
      BtlCam_SetShadowLargeSettingSide(1, true);
      BtlCam_SetShadowLargeSettingSide(0, true);
      Btl_SetDispAll(true, true);
      break;
    case 2: {
      // Each slot has its own camera, 53 to 56 for side 0 and 57 to 60 for side 1: slot 2 of side
      // 1 gets 59.
      const int slot = (a->side == 0 ? 53 : 57) + a->slot;
      if (forceCamera(a) != 0) {
        BtlCam_SetCurCam(slot);
        BtlCam_MnsSetAnimScale(a);
      } else if (BtlMns_GetLargeOverNoOriginal(a) != 0) {
        BtlCam_SetCurCam(slot);
        BtlCam_SetShadowLargeSetting(a, false);
      } else {
        BtlCam_SetCurCam(sizeOf(a) == 1 ? 14 : 13);
        BtlCam_SetShadowOffsetZ_Side(a->side, false);
      }
      Btl_SetDispAll(a->side == 0, a->side == 1);
      viewOf(a);
      break;
    }
    case 3:
      // For a target of size 2 or more the current camera stays, and only its rotation and offset
      // change.
      if (sizeOf(t) < 2) BtlCam_SetCurCam(sizeOf(t) == 1 ? 18 : 17);
      BtlCam_SetShadowLargeSetting(t, false);
      BtlCam_SetAnimRotY(-1, angle);
      BtlCam_SetAnimOffset(-1, posOf(t));
      Btl_SetDispAll(true, true);
      break;
    case 4:
      BtlCam_SetCurCam(19);
      Btl_SetDispAll(true, true);
      break;
    default:
      break;
  }
}

void BtlAtck_SetDamageCamera(BTLMNS* a, BTLMNS* t, unsigned char kind) {
  if (a == nullptr || t == nullptr) return;
  // Kinds 1 and 3 keep the view they already have; only the combo camera at the end can still
  // replace it.
  if (kind == 2 || kind == 4) {
    if (sizeOf(a) == 2) {
      SetLargeDamageCamera(a, t);
      if (!BtlMain_GetCombo()) BtlMns_SetDisp(a->side, a->slot, true);
    } else if (sizeOf(t) > 1 || BtlMns_IsArousalScaleChange(a) || a->side % 2 == t->side % 2) {
      BtlCam_SetCamOneMonsterFront(t);
    } else {
      if (far(a, t)) {
        const Vector3 pt = posOf(t);
        Vector3 d = posOf(a) - pt;
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // Pulls a distant attacker along the line to its target until 190 remain, just under the
        // 200 that far tests. From 380 away the factor is 0.5 and it lands halfway.
        if (len > 0.0f) BtlMns_SetPos(a, pt + d * (190.0f / len));
      }
      BtlCam_SetCurCam(sizeOf(t) != 0 ? 21 : 20);
      BtlCam_SetAnimRotY(-1, angleFrom(t, a));
      BtlCam_SetAnimOffset(-1, posOf(t));
      Btl_SetDispAll(t->side == 0, t->side == 1);
      // Has to follow Btl_SetDispAll, which has just shown the target's side alone; this brings
      // the attacker back by itself.
      if (!BtlMain_GetCombo()) BtlMns_SetDisp(a->side, a->slot, true);
    }
  }
  if (BtlMain_GetCombo()) BtlCombo_SetTargetCamera(t);
}

void SetLargeDamageCamera(BTLMNS* a, BTLMNS* t) {
  if (a == nullptr) return;
  const int other = (a->side & 1) ^ 1;
  const bool big = BtlMns_CheckPrtyMonsterDataSize(other, 3);
  if (BtlMns_IsArousalScaleChange(a) && t != nullptr && a->side % 2 == t->side % 2) return;
  // A monster of size 3 on the other side swaps cameras 25 and 26, and the view is then built on
  // slot 0 of that side instead of on the attacker.
  BtlCam_SetCurCam(a->side == 0 ? (big ? 26 : 25) : (big ? 25 : 26));
  BtlCam_MnsSetAnimScale(a);
  viewOf(big ? BtlMns_GetBtlMns(other, 0) : a);
  Btl_SetDispAll(true, true);
  BtlCam_SetShadowLargeSettingSide(1, true);
  BtlCam_SetShadowLargeSettingSide(0, true);
}

int BtlAtck_TraceCamCallback(CAMFUNC* p) {
  const BtlAtckDetail::Module& s = BtlAtckDetail::mod();
  const BTLMNS* a = s.attacker;
  const BTLMNS* t = s.target;
  if (p == nullptr || a == nullptr || t == nullptr) return 0;
  const Vector3 up(0.0f, 15.0f, 0.0f);
  const Vector3 q(t->pos[0], t->pos[1], t->pos[2]);
  // Stage 0 runs once and fixes the path of the eye, from the midpoint between the two monsters to
  // a point beside the attacker. With the target at x 0 and the attacker at x 200, the path starts
  // at x 100 and ends at x 150, 80 to the side. Both ends are then raised by 15.
  if (p->param[0] == 0) {
    const Vector3 pp(a->pos[0], a->pos[1], a->pos[2]);
    Vector3 start = (pp + q) * 0.5f;
    Vector3 dir = pp - q;
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    if (len > 0.0f) dir = dir * (160.0f / len);
    Vop::Mobile::Matrix34 rot;
    Vop::Mobile::Math::MTX34RotXYZRad(&rot, 0.0f, static_cast<float>(M_PI / 2), 0.0f);
    Vector3 side;
    Vop::Mobile::Math::VEC3TransformNormal(&side, &rot, &dir);
    Vector3 end = (pp + start + side) * 0.5f;
    start = start + up;
    end = end + up;
    p->work[0] = start;
    p->work[1] = end;
    p->param[1] = 0;
    p->param[2] = static_cast<uint32_t>(BtlAtckDetail::cmdFrame(a, -1, 1, 0));
    p->param[0] = 10;
  }
  if (p->param[0] == 10) {
    const int n = static_cast<int>(p->param[2]);
    const int c = static_cast<int>(p->param[1]);
    const Vector3& start = p->work[0];
    const Vector3& end = p->work[1];
    if (c <= n) {
      if (a->chr != nullptr) p->tgt = a->chr->GetBonePos(BattleCharacter::BONE_CAMERA) + up;
      // The cosine makes the sideways move start slowly and speed up, while the height changes
      // evenly. With n 30, frame 15 gives 45 degrees and k about 0.29; frame 30 gives k 1, exactly
      // the end point.
      const int deg = n == 0 ? 0 : n == -1 ? -90 * c : 90 * c / n;
      const float k = 1.0f - std::cos(static_cast<float>(deg) * static_cast<float>(M_PI) / 180.0f);
      p->eye.x = start.x + (end.x - start.x) * k;
      p->eye.z = start.z + (end.z - start.z) * k;
      // With no frames to move over the eye keeps its start height.
      p->eye.y = n == 0 ? start.y : start.y + (end.y - start.y) * static_cast<float>(c) / static_cast<float>(n);
      p->param[1] = static_cast<uint32_t>(c + 1);
      return 0;
    }
    p->param[0] = 20;
  }
  if (p->param[0] == 20) {
    // Runs once, in the same call that finds the frames used up. From stage 30 on, eye and tgt
    // stay as they are.
    p->work[0] = (p->work[0] + p->eye) * 0.5f;
    p->work[2] = p->tgt;
    p->work[3] = q + up;
    p->param[0] = 30;
  }
  return 0;
}
