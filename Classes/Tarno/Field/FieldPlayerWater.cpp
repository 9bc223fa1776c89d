// Swimming, waterfalls, recovery spots and trap floors.
#include <cmath>

#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameParty.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldPlayer.h"
#include "Tarno/Field/FieldPlayerCall.h"

using FieldPlayerCall::call;
using FieldPlayerCall::callHandle;
using Vop::Mobile::Vector3;

namespace {
constexpr int32_t kStateSwim = 18;
constexpr int32_t kStateWaterFall = 21;
constexpr int32_t kStateRecovery = 22;
constexpr uint32_t kHitGround = 1;
constexpr uint32_t kHitWater = 2;
constexpr uint32_t kHitNone = 255;
constexpr int32_t kMotEnterWater = 25;
constexpr int32_t kMotLeaveWater = 27;
constexpr int32_t kSeEnterWater = 16778026;
constexpr int32_t kSeLeaveWater = 16778027;
constexpr int32_t kRecoveryEffect = 132;
constexpr int32_t kTrapEffect = 394;
constexpr int32_t kTrapSe = 16778077;
constexpr int32_t kRecoveryAttribute = 998;

// The frame lies within half a step of the point.
bool atFrame(float frame, float point, float step) { return std::fabs(frame - point) <= step * 0.5f; }
}  // namespace

// `mode` is the hit mask of the surface to move onto. A point one movement step ahead must pass
// the stand check before the landing point is looked for within 3 units along the facing
// direction. `out` is written only on success.
bool FieldPlayer::WaterMoveIsActionArea(int32_t mode, Vector3* out) const {
  FieldObjectScene* s = scene();
  if (s == nullptr) return false;
  const Vector3 probe = getPos() + getDirection() * (getMoveSpeed() * getSpeedRate());
  FieldMapHitDefs::HIT_PRIM_ID id = getFloorPrimId();
  if (!s->CheckStandPos(probe, static_cast<uint32_t>(mode), &id)) return false;
  Vector3 at;
  const bool found = s->MoveHitNear(getPos(), getDirection() * 3.0f, static_cast<uint32_t>(mode), &at, &id).ok;
  if (found && out != nullptr) *out = at;
  return found;
}

// Success also stores the landing point and the offset to it, which `WaterMoveUpdate` uses to
// carry the player across. Failure leaves the stored values alone.
bool FieldPlayer::WaterMoveBeginIsActionArea() {
  if (mState == kStateSwim || !CanSwim()) return false;
  Vector3 at;
  if (!WaterMoveIsActionArea(static_cast<int32_t>(kHitWater), &at)) return false;
  mWaterTarget = at;
  mWaterDelta = at - getPos();
  return true;
}

bool FieldPlayer::WaterMoveEndIsActionArea() {
  if (mState != kStateSwim) return false;
  Vector3 at;
  if (!WaterMoveIsActionArea(static_cast<int32_t>(kHitGround), &at)) return false;
  mWaterTarget = at;
  mWaterDelta = at - getPos();
  return true;
}

bool FieldPlayer::CheckWaterMove() {
  // The area test is repeated at the press so the stored target matches the current position. It
  // has to come before the state change, since it refuses once the player is swimming.
  if (mSearchKind != SEARCH_WATER_IN || !call(m_links.searchPress) || !WaterMoveBeginIsActionArea()) return false;
  // This stop is paired with the -1 call that `WaterMoveUpdate` makes when the entry motion ends.
  call(m_links.stop, 1);
  mSearchKind = SEARCH_NONE;
  mSubStep = 1;
  mState = kStateSwim;
  return true;
}

bool FieldPlayer::CheckWaterMoveEnd() {
  if (mSearchKind != SEARCH_WATER_OUT || !call(m_links.searchPress) || !WaterMoveEndIsActionArea()) return false;
  call(m_links.stop, 1);
  mSearchKind = SEARCH_NONE;
  // The state is already swimming, so moving to step 4 is enough to start the exit.
  mSubStep = 4;
  return true;
}

void FieldPlayer::SetupWaterMove() {
  mState = kStateSwim;
  // Step 3 is the idle swimming step, and the only one in which `CheckWaterFall` lets a fall
  // begin.
  mSubStep = 3;
  setFloorHitMask(kHitWater);
  ChangeMotion(MOT_FLOAT);
  setMotionLoop(true);
  mSwimming = 1;
}

void FieldPlayer::CleanupWaterMove() {
  ChangeMotion(MOT_STAND);
  mState = 0;
  mSubStep = 0;
  setFloorHitMask(kHitGround);
  mSwimming = 0;
}

// Steps 1 and 2 carry the player into the water, 3 waits for an exit request, 4 and 5 carry the
// player out.
void FieldPlayer::WaterMoveUpdate() {
  const float total = static_cast<float>(getAnimTotalFrame());
  const float frame = static_cast<float>(getAnimFrame());
  switch (mSubStep) {
    case 1:
      mSubStep = 2;
      ChangeMotion(kMotEnterWater);
      setMotionLoop(false);
      setFloorHitMask(kHitNone);
      mSwimming = 1;
      break;
    case 2:
      if (!isMotionEnd()) {
        // Spreads the offset evenly over the motion: an offset of 30 over 60 frames moves 0.5 per
        // update. The test guards the division, and `initPos` below puts the player exactly on the
        // target whatever the sum came to.
        if (total > 0.0f) setPos(getPos() + mWaterDelta / total);
        if (atFrame(frame, total * 0.3f, mAnimStep)) call(m_links.playSe, kSeEnterWater);
        break;
      }
      SetupWaterMove();
      call(m_links.stop, -1);
      initPos(mWaterTarget, false);
      break;
    case 3: CheckWaterMoveEnd(); break;
    case 4:
      mSubStep = 5;
      ChangeMotion(kMotLeaveWater);
      // A zero step holds the new motion until step 5 sets it to 1.
      setAnimStepFrame(0.0f);
      setFloorHitMask(kHitNone);
      setMotionLoop(false);
      break;
    case 5:
      setAnimStepFrame(1.0f);
      if (!isMotionEnd()) {
        // Leaving covers the whole offset in the first 40% of the motion: with 50 frames, an
        // offset of 10 moves 0.5 per update up to frame 20, and the remaining frames play in
        // place.
        const float share = total * 0.4f;
        if (share > 0.0f && frame <= share) setPos(getPos() + mWaterDelta / share);
        if (atFrame(frame, share, mAnimStep)) call(m_links.playSe, kSeLeaveWater);
        break;
      }
      CleanupWaterMove();
      call(m_links.stop, -1);
      setMotionLoop(true);
      initPos(mWaterTarget, false);
      break;
    default: mSubStep = 0; break;
  }
}

// --- waterfalls ---

bool FieldPlayer::CheckWaterFall() {
  if (FieldHeld() || mSubStep != 3) return false;
  const FieldPlace* place = call(m_links.place);
  if (place == nullptr) return false;
  for (int i = 0; i < place->GetWaterFallInfoNum(); ++i) {
    const FieldPlace::WaterFallInfo* rec = place->GetWaterFallInfo(i);
    // Only records with letter 0 can start a fall; the following ones are reached through the
    // relay lookup.
    if (rec->letter != 0 || !TouchesRecord(rec->hit)) continue;
    SetUpState_WaterFall(i, rec->angle);
    return true;
  }
  return false;
}

// Hits stay disabled until step 4 of `WaterFallUpdate`. The floor mask and `mSwimming` are not
// touched, so that step can return to swimming without `SetupWaterMove`.
void FieldPlayer::SetUpState_WaterFall(int32_t index, float angle) {
  setDir(angle);
  setHitEnabled(false);
  mState = kStateWaterFall;
  mSubStep = 1;
  mPlaceIndex = index;
}

// Advances `mPlaceIndex` when the next relay is touched, so each success makes the following call
// look one relay further. A missing place or record counts as not touched.
bool FieldPlayer::CheckNextRelayHit() {
  const FieldPlace* place = call(m_links.place);
  if (place == nullptr) return false;
  const int32_t next = place->GetNextRelayWaterFallInfo(mPlaceIndex);
  const FieldPlace::WaterFallInfo* rec = place->GetWaterFallInfo(next);
  if (rec == nullptr || !TouchesRecordHitOn(rec->hit)) return false;
  mPlaceIndex = next;
  return true;
}

void FieldPlayer::WaterFallForward() {
  const FieldPlace* place = call(m_links.place);
  const int32_t next = place != nullptr ? place->GetNextRelayWaterFallInfo(mPlaceIndex) : -1;
  const FieldPlace::WaterFallInfo* rec = place != nullptr ? place->GetWaterFallInfo(next) : nullptr;
  if (rec == nullptr) {
    // The chain ends without a last relay: swim on from here.
    mSubStep = 4;
    return;
  }
  const Vector3 d = rec->position - getPos();
  const float len = d.length();
  // `d / len` has length 1, so the player closes in by one unit per update. From 5.5 units away,
  // five updates leave 0.5 and the sixth lands on the point. The else branch also keeps a zero
  // length out of the division.
  if (len > 1.0f) setPos(getPos() + d / len);
  else setPos(rec->position);
  if (TouchesRecordHitOn(rec->hit)) {
    mPlaceIndex = next;
    initPos(rec->position, false);
    mSubStep = 4;
  }
}

// The first two steps move along the facing direction, each until a relay is touched; step 3
// steers towards the next relay's position, and step 4 hands back to swimming.
void FieldPlayer::WaterFallUpdate() {
  switch (mSubStep) {
    case 1:
      movePos(getDirection(), true);
      if (CheckNextRelayHit()) mSubStep = 2;
      break;
    case 2:
      ChangeMotion_NotBlend(MOT_FLOAT);
      movePos(getDirection(), true);
      if (CheckNextRelayHit()) mSubStep = 3;
      break;
    case 3: WaterFallForward(); break;
    case 4:
      setHitEnabled(true);
      mState = kStateSwim;
      mSubStep = 3;
      mPlaceIndex = -1;
      ChangeMotion(MOT_FLOAT);
      break;
    default: mSubStep = 0; break;
  }
}

// --- recovery spots ---

bool FieldPlayer::IsRecoverySpot() const {
  // Without a floor lookup there is no recovery spot; with one, an attribute of -1 counts as well
  // as the constant.
  if (!m_links.floorAttribute) return false;
  const int32_t attribute = m_links.floorAttribute();
  return attribute == -1 || attribute == kRecoveryAttribute;
}

bool FieldPlayer::CheckRecoverySpot() {
  if (FieldHeld() || !IsRecoverySpot() || !call(m_links.partyHurt)) return false;
  SetUpState_Recovery();
  return true;
}

void FieldPlayer::SetUpState_Recovery() {
  // Held until `CleanUpState_Recovery` makes the matching -1 call, which happens after the message
  // closes.
  call(m_links.stop, 1);
  mState = kStateRecovery;
  mSubStep = 1;
  ChangeMotion(MOT_STAND);
}

void FieldPlayer::CleanUpState_Recovery() {
  call(m_links.stop, -1);
  mState = 2;
  mSubStep = 0;
}

void FieldPlayer::RecoveryUpdate() {
  // A negative handle means no effect, so the lookup is skipped for it.
  const auto live = [this] { return mRecoveryEffect >= 0 && call(m_links.effectLive, mRecoveryEffect); };
  switch (mSubStep) {
    case 1:
      if (!live()) mRecoveryEffect = callHandle(m_links.modelEffect, kRecoveryEffect, 2, false);
      mSubStep = 2;
      break;
    case 2:
      // Healing waits for the effect to finish. If none is live, the party is healed on this
      // update, so a missing effect cannot block the recovery.
      if (live()) break;
      if (mRecoveryEffect >= 0) call(m_links.effectDelete, mRecoveryEffect);
      mRecoveryEffect = -1;
      call(m_links.recoverAll);
      call(m_links.recoveryMessage);
      mSubStep = 3;
      break;
    // Lets one update pass between requesting the message and first asking whether it is open.
    case 3: mSubStep = 4; break;
    case 4:
      if (call(m_links.messageOpen)) break;
      CleanUpState_Recovery();
      break;
    default: mSubStep = 0; break;
  }
}

void FieldPlayer::ToramanaOver() {
  ChangeMotion(MOT_STAND);
  mState = 0;
  mSubStep = 0;
}

// --- trap floors ---

int32_t FieldPlayer::StatusTrapMoveCallback::GetSeId(int8_t kind) {
  switch (kind) {
    case 1: return 16777560;
    case 2: return 16777561;
    case 3: return 16777562;
    case 4: return 16777563;
    default: return kind >= 5 && kind <= 12 ? 16777564 : 0;
  }
}

// Takes the distance just moved and charges it to one of two counters. While toramana distance
// remains it is used up first and trap floors do nothing: 10 left and 3 moved gives 7, and moving
// 10 or more ends it.
void FieldPlayer::StatusTrapMoveCallback::operator()(float distance) {
  FieldPlayer& p = m_player;
  const Links& l = p.m_links;
  if (p.FieldHeld() || !call(l.fieldReady) || call(l.inputMenuMode)) return;
  const float toramana = call(l.toramanaDistance);
  if (toramana > 0.0f) {
    if (distance < toramana) call(l.setToramanaDistance, toramana - distance);
    else call(l.toramanaOver);
    return;
  }
  if (p.getStatusTrap() != 0 && !p.CheckJumpMove()) {
    // The countdown is zero on first reaching a trap, so the first movement there already does
    // damage; after that, damage comes once more than `kTrapStep` has been covered.
    mCountdown -= distance;
    if (mCountdown < 0.0f) {
      mCountdown = kTrapStep;
      callHandle(l.modelEffect, kTrapEffect, 0, false);
      call(l.playSe, kTrapSe);
      if (l.damageParty) l.damageParty(0.05f);
      else p.DamageMyMainParty(0.05f);
    }
    return;
  }
  // Off the trap the countdown is cleared, so stepping onto one again hurts at once.
  mCountdown = 0.0f;
}

// Takes a share of each member's `hpmax`, at least 1 point, but never brings anyone below 1 HP. At
// a rate of 0.05, an `hpmax` of 250 loses 12 and one of 10 loses 1. Empty slots and members
// already below 1 HP are skipped.
void FieldPlayer::DamageMyMainParty(float rate) {
  for (int i = 0; i < SynGame_GetPartyMonsterNum(); ++i) {
    MONSTER_INFO* m = SynGame_GetPartyMonsterInfo(i);
    if (m == nullptr || m->prm.hp < 1) continue;
    FEAT feat = {};
    Feat_SetMasterFeature(m->kind, m->step, m->couple_plus, &m->optional_feat, &m->prm.equip_info, m, &feat);
    const int max = MnsPrm_GetHpMax(&m->prm, &feat);
    int damage = static_cast<int>(static_cast<float>(m->prm.hpmax) * rate);
    if (damage < 1) damage = 1;
    int hp = m->prm.hp - damage;
    // The upper limit is the maximum computed with the member's features. The lower limit comes
    // last so that the result is at least 1 in every case.
    if (hp > max) hp = max;
    if (hp < 1) hp = 1;
    m->prm.hp = static_cast<decltype(m->prm.hp)>(hp);
    call(m_links.partyIconShake, i);
  }
}
