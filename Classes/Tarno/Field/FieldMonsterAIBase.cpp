/*
 * Decides on each step whether something outside should interrupt a monster's behaviour, and walks
 * the monster along its path points or after its group. mSeq gates both: 0 waits for the
 * appearance, 1 is turned into 3 by SeqBeginProcess, 2 holds, and from 3 on CheckExternalFactor
 * lets reactions in. A reaction tests sight, distance or the player's gesture, then hands a
 * behaviour id to the monster's own setters. TargetMove runs the walk through mTargetMoveSeq (0
 * choose, 1 turn, 2 walk, 3 final turn), with mTrailSeq doing the same job while the monster
 * catches up with its group. The player and the other field parts are reached through
 * FieldMonster's static services and links.
 */
#include "Tarno/Field/FieldMonsterAIBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Math/Angle.h"
#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldMath.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldObjectManager.h"

using Vop::Mobile::Vector3;

namespace {

// The player's actions and the frames at which its gestures take effect.
constexpr int kActionDance = 10, kActionShock = 11, kActionWhistle = 12;
constexpr int kMotionSeated = 49;
constexpr float kShockStartFrame = 11.0f;
constexpr float kWhistleStartFrame = 25.0f;
constexpr float kPi = 3.14159265f;

// Without the service the default state has present false and action 0, so sight and gesture tests
// fail while the dance can still be re-armed.
FieldMonster::PlayerState player() {
  const FieldMonster::Services& s = FieldMonster::services();
  return s.player ? s.player() : FieldMonster::PlayerState();
}

// Squared and without height: callers compare it with a squared radius, which saves the root.
float horizontalSq(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// Angle 0 faces +z and a quarter turn faces +x, the same convention as the x-before-z arctangent
// in IsTargetFind.
Vector3 facingVec(float f) { return Vector3(std::sin(f), 0.0f, std::cos(f)); }

}  // namespace

bool FieldMonsterAIBase::Init() {
  mTimer = 0;
  return true;
}

void FieldMonsterAIBase::InitPos(const Vector3& pos) { mMonster->initPos(pos, false); }

bool FieldMonsterAIBase::PreAppearance() {
  mMonster->setDisp(true);
  return true;
}

bool FieldMonsterAIBase::CheckFade() {
  mMonster->CheckFadeDefault();
  return true;
}

// Below 3 the reactions are not even entered, so the dance re-arming and the ecology counter stand
// still too.
bool FieldMonsterAIBase::CheckExternalFactor() { return mSeq >= 3 ? ReactionFromOutside() : false; }

// Returns true while the monster waits to appear, in step 2, and on the call that moves 1 to 3;
// from 3 on it returns false. mSeq is read again after InitMainAI, so a step set there is handled
// in this same call.
bool FieldMonsterAIBase::OverheadProcessOfMainAI() {
  if (mSeq == 0) {
    if (!mMonster->mIsAppearance) return true;
    mMonster->InitMainAI();
  }
  if (mSeq == 2) return true;
  if (mSeq == 1) {
    SeqBeginProcess();
    return true;
  }
  return false;
}

void FieldMonsterAIBase::SeqBeginProcess() {
  mTargetMoveSeq = 0;
  mSeq = 3;
}

// --- sight ---

bool FieldMonsterAIBase::IsTargetFind(const Vector3& target, float dist, float height, float angle) const {
  // The target must pass three tests, cheapest first: horizontal distance, height difference, then
  // bearing. The angle counts to either side of the facing, so 0.5 gives a cone 1.0 radian wide.
  const Vector3& p = mMonster->getPos();
  if (horizontalSq(p, target) > dist * dist) return false;
  if (std::fabs(target.y - p.y) > height) return false;
  const float h = Vop::Mobile::Math::Atan2Rad(target.x - p.x, target.z - p.z);
  // The difference has to be wrapped: a facing of 3.1 and a bearing of -3.1 would read as 6.2
  // apart, though they are about 0.08 apart.
  const float d = Vop::AdjustAngle(h - mMonster->getRot().y);
  return std::fabs(d) <= angle;
}

bool FieldMonsterAIBase::IsPlayerUnnoticeable() const {
  const FieldMonster::PlayerState p = player();
  return p.stealth || p.motion == kMotionSeated;
}

// Sight plus the conditions for reacting to it: the player is noticeable and can be hit, the
// monster is in its move area, and the interval after an interrupt has run out.
bool FieldMonsterAIBase::IsPlayerFind() const {
  const FieldMonster::PlayerState p = player();
  if (!p.present || IsPlayerUnnoticeable() || !p.moveHitOn) return false;
  if (!mMonster->IsMoveArea() || mMonster->mInterruptInterval != 0) return false;
  return IsTargetFind(p.pos, mMonster->GetCautSearchDist(), mMonster->GetCautSearchHeight(),
                      mMonster->GetCautSearchAngle());
}

// The bare sight test: a stealthy or seated player is still found here, unlike in IsPlayerFind.
bool FieldMonsterAIBase::SearchPlayer() const {
  const FieldMonster::PlayerState p = player();
  return p.present && IsTargetFind(p.pos, mMonster->GetCautSearchDist(), mMonster->GetCautSearchHeight(),
                                   mMonster->GetCautSearchAngle());
}

bool FieldMonsterAIBase::SearchMonster(const FieldMonster& other) const {
  return IsTargetFind(other.getPos(), mMonster->GetEcoSearchDist(), mMonster->GetEcoSearchHeight(),
                      mMonster->GetEcoSearchAngle());
}

// Returns the nearest reachable prey among the other groups, or null. ecologyId is written only
// when one is found, so the caller's value survives a failed search. At equal distance the first
// one met is kept.
FieldMonster* FieldMonsterAIBase::SearchHostileMonster(int& ecologyId) const {
  if (!mMonster->IsMoveArea() || mMonster->mIsBury || mMonster->mInterruptInterval != 0) return nullptr;
  const FieldObjectManager* objects = FieldMonster::links().objects;
  const FieldMonsterGroup* own = mMonster->mGroup;
  if (objects == nullptr || own == nullptr) return nullptr;
  FieldMonster* best = nullptr;
  float bestSq = 0.0f;
  int bestId = 0;
  for (std::size_t g = 0; g < objects->GetMonsterGroupCount(); ++g) {
    const FieldMonsterGroup* group = objects->GetMonsterGroup(static_cast<int>(g));
    if (group == nullptr || !group->IsGroupActive() || group->GetWaitCount() != 0) continue;
    // Groups are told apart by serial number, which keeps a monster from hunting its own group.
    if (group->GetSerialNo() == own->GetSerialNo()) continue;
    for (std::size_t i = 0; i < group->GetMonsterCount(); ++i) {
      FieldMonster* m = group->GetMember(i);
      // The kind first: most monsters are no group's prey, and it is the cheapest check.
      int id = 0;
      if (m == nullptr || !own->IsHostileKind(m->mKind, &id)) continue;
      if (!m->CheckAccess() || !m->CheckChangeEcology() || !SearchMonster(*m)) continue;
      const float sq = horizontalSq(m->getPos(), mMonster->getPos());
      // The null test comes first because bestSq starts at 0, which no distance could undercut.
      if (best == nullptr || sq < bestSq) {
        best = m;
        bestSq = sq;
        bestId = id;
      }
    }
  }
  if (best != nullptr) ecologyId = bestId;
  return best;
}

bool FieldMonsterAIBase::IsApproachHostileMonster(const FieldMonster& other) const {
  // The two hit spheres may be up to 7 apart. Radii of 10 and 12 give a reach of 29, compared as
  // 841, and here height counts too.
  const float r = mMonster->getHitSphereRadius(0) + other.getHitSphereRadius(0) + 7.0f;
  const Vector3 d = other.getPos() - mMonster->getPos();
  return d.dot(d) <= r * r;
}

bool FieldMonsterAIBase::IsApproachTeraMonster() const {
  // 401 is the field's starting value and means no reaction to the giant, so CheckLarge never gets
  // as far as the buried variant 403 for such a monster.
  if (mMonster->mLargeAIType == 401) return false;
  const FieldMonster::Services& s = FieldMonster::services();
  return s.teraHit && s.teraHit(mMonster->getPos(), true);
}

// --- gestures ---

bool FieldMonsterAIBase::IsAffectedDance() const {
  // mIsDanceReady must be set, so a monster whose flag was cleared is not drawn again until
  // CheckDanceEnable re-arms it.
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = mMonster->GetSingleData();
  const FieldMonster::PlayerState p = player();
  return mMonster->mIsDanceReady && p.present && p.action == kActionDance && !IsPlayerUnnoticeable() &&
         rec != nullptr && rec->reactDance != 0 && mMonster->mPlayerDist <= mMonster->GetInfluenceDist_Dance();
}

bool FieldMonsterAIBase::IsAffectedShock() const {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = mMonster->GetSingleData();
  const FieldMonster::PlayerState p = player();
  // Holds on every frame past 11, while the whistle is tested for one exact frame.
  if (!p.present || p.action != kActionShock || !(p.animFrame > kShockStartFrame)) return false;
  if (rec == nullptr || rec->reactShock == 0 || mMonster->mPlayerDist > mMonster->GetInfluenceDist_Shock()) return false;
  const Vector3 pf = facingVec(p.dir);
  const Vector3 mf = facingVec(mMonster->getRot().y);
  // Rounding can push the product of two unit vectors slightly past 1, where the arccosine is not
  // a number.
  const float dot = std::max(-1.0f, std::min(1.0f, pf.dot(mf)));
  // The two facings may differ by at most 100 degrees. A monster facing the player head-on differs
  // by 180 and is not shocked; one with its back to the player is.
  if (Vop::Mobile::Math::AcosRad(dot) > Vop::Deg2Rad(100.0f)) return false;
  Vector3 to = mMonster->getPos() - p.pos;
  const float len = to.length();
  // On the very same spot there is no direction to test, and the division below would be by zero.
  if (len == 0.0f) return false;
  to = to * (1.0f / len);
  // The monster must be in the half plane in front of the player. The player's facing has no
  // height, so a slope does not change the sign.
  return to.dot(pf) >= 0.0f;
}

bool FieldMonsterAIBase::IsAffectedWhistle() const {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = mMonster->GetSingleData();
  const FieldMonster::PlayerState p = player();
  return p.present && p.action == kActionWhistle && p.animFrame == kWhistleStartFrame && !IsPlayerUnnoticeable() &&
         rec != nullptr && rec->reactWhistle != 0 && mMonster->mPlayerDist <= mMonster->GetInfluenceDist_Whistle();
}

// True when the flag is off and may be set again: the player has stopped dancing or is farther
// away than the dance reaches. One long dance therefore cannot re-arm a monster that stays near
// it.
bool FieldMonsterAIBase::IsEnabledDance() const {
  if (mMonster->mIsDanceReady) return false;
  const FieldMonster::PlayerState p = player();
  if (p.action != kActionDance) return true;
  return mMonster->mPlayerDist > mMonster->GetInfluenceDist_Dance();
}

bool FieldMonsterAIBase::CheckDanceEnable() {
  if (!IsEnabledDance()) return false;
  mMonster->mIsDanceReady = true;
  return true;
}

// --- outside factors ---

bool FieldMonsterAIBase::ReactionFromOutside() {
  // Runs before the early exits, so the dance is re-armed even on maps and in places where
  // reactions are barred.
  CheckDanceEnable();
  const FieldMonster::Services& s = FieldMonster::services();
  const char* key = s.mapKey ? s.mapKey() : nullptr;
  if (key != nullptr && (std::strstr(key, "MAA09") != nullptr || std::strstr(key, "MAA10") != nullptr)) return false;
  const FieldMonsterGenerator* gen = FieldMonster::links().generator;
  if (gen != nullptr && gen->IsPlacedInProhibitedArea(mMonster->getPos())) return false;
  if (mMonster->IsAILock() || !mMonster->mIsInCamView) return false;
  // The order is the priority: the first check that starts a behaviour ends the chain. The ecology
  // counter also advances only when the giant caused no reaction.
  return CheckLarge() || CheckEcology() || CheckPlayerFind() || CheckDance() || CheckShock() || CheckWhistle();
}

bool FieldMonsterAIBase::CheckLarge() {
  if (!IsApproachTeraMonster()) return false;
  mMonster->EndMonsterNotHit();
  // As in the checks below, a buried monster gets a variant of its own in place of its usual
  // behaviour.
  mMonster->SetLarge(true, mMonster->mIsBury ? 403 : mMonster->mLargeAIType);
  return true;
}

bool FieldMonsterAIBase::CheckEcology() {
  // The count is tested before it is raised, so an interval of n skips n calls and searches on the
  // next. It restarts even after an empty search, which spreads the walk over all groups across
  // many steps.
  if (mEcologyCount++ < ECOLOGY_INTERVAL) return false;
  mEcologyCount = 0;
  int id = 0;
  FieldMonster* found = SearchHostileMonster(id);
  if (found == nullptr) return false;
  mMonster->EndMonsterNotHit();
  mMonster->SetEcology(true, id, found);
  return true;
}

bool FieldMonsterAIBase::CheckPlayerFind() {
  if (!IsPlayerFind()) return false;
  // Fleeing comes before caution, so a monster that would flee never reaches the caution type.
  if (mMonster->CheckEscape()) {
    mMonster->EndMonsterNotHit();
    mMonster->SetEscape(true, mMonster->mIsBury ? 106 : mMonster->mEscapeAIType, true);
    return true;
  }
  // Type 7 ignores a player it sees. Returning false lets the dance, shock and whistle checks
  // still run.
  if (mMonster->mCautionAIType == 7) return false;
  mMonster->EndMonsterNotHit();
  mMonster->SetCaution(true, mMonster->mIsBury ? 6 : mMonster->mCautionAIType, true);
  return true;
}

// Unlike the shock and the whistle, the dance needs no move area and has no buried variant.
bool FieldMonsterAIBase::CheckDance() {
  if (!IsAffectedDance()) return false;
  const FieldMonster::Services& s = FieldMonster::services();
  mMonster->EndMonsterNotHit();
  mMonster->SetGesture(true, s.danceQuest && s.danceQuest() ? 308 : 301);
  return true;
}

bool FieldMonsterAIBase::CheckShock() {
  if (!mMonster->IsMoveArea() || !IsAffectedShock()) return false;
  mMonster->EndMonsterNotHit();
  mMonster->SetGesture(true, mMonster->mIsBury ? 306 : 302);
  return true;
}

bool FieldMonsterAIBase::CheckWhistle() {
  if (!mMonster->IsMoveArea() || !IsAffectedWhistle()) return false;
  mMonster->EndMonsterNotHit();
  mMonster->SetGesture(true, mMonster->mIsBury ? 307 : 303);
  return true;
}

// --- the route walk ---

bool FieldMonsterAIBase::JumpOutOfUnderground(const Vector3& from, const Vector3& to, int frame) {
  // Frames up to 20 follow the arc under the lock. The lock is released only by a call with a
  // frame above 20, so the caller has to count on to at least 21.
  if (frame <= 20) {
    mMonster->setPos(FieldMath::CalculateParabolicMotion(from, to, 20, frame));
    mIsLock = true;
  } else {
    mMonster->SetGround();
    mIsLock = false;
  }
  return frame > 20;
}

bool FieldMonsterAIBase::CheckFinishTargetMove() {
  // One step's length is the reach: speed 2 at rate 1.5 gives 3, compared as 9. Asking for the
  // exact point would let the monster step over it.
  const float reach = mMonster->getMoveSpeed() * mMonster->getSpeedRate();
  if (horizontalSq(mMonster->getPos(), mMonster->GetTargetPos()) > reach * reach) return false;
  mTargetMoveSeq = 0;
  if (mMonster->HasNextTarget()) return false;
  const float sched = mMonster->mGroup != nullptr ? mMonster->mGroup->GetScheduleDir() : 0.0f;
  // The tolerance is float epsilon, so the route ends only once the facing practically equals the
  // schedule direction.
  if (std::fabs(sched - mMonster->getRot().y) > 1.1920929e-7f) return false;
  mMonster->mIsRouteFinish = true;
  return true;
}

bool FieldMonsterAIBase::IsTargetPathReach() const {
  return IsDestinationReach(mMonster->GetTargetPos(), mMonster->getMoveSpeed() * mMonster->getSpeedRate());
}

bool FieldMonsterAIBase::IsGroupPosReach() const {
  return IsDestinationReach(mMonster->GetGroupPos(), mMonster->getMoveSpeed() * mMonster->getSpeedRate());
}

bool FieldMonsterAIBase::IsDestinationReach(const Vector3& pos, float radius) const {
  return horizontalSq(mMonster->getPos(), pos) <= radius * radius;
}

// False in the same cases in which GoTowardTargetPath skips the final turn; the two conditions
// have to be changed together.
bool FieldMonsterAIBase::IsThereAnyNecessityForTurn() {
  const FieldMonsterGroup* g = mMonster->mGroup;
  if (g != nullptr && g->IsArriveRoute() && g->IsWaitFormationMove()) return false;
  if (mAIType == 41 && mMonster->mMemberIdx != 0) return false;
  return mAIType != 43;
}

// One step of the walk, true only on the step that ends the route. A deadlock comes before
// everything else, then a pending turn away from an obstacle, then the path or the group.
bool FieldMonsterAIBase::TargetMove(int motion, int nextSeq) {
  if (mIsDeadlock) {
    DeadlockFade(motion);
    return false;
  }
  if (mIsAvoid) {
    if (!mMonster->setDirLimit(mAvoidDir, TARGETDIR_LIMIT)) {
      mMonster->moveFront(0.0f);
      mMonster->ChangeMotion(motion, false);
      return false;
    }
    mIsAvoid = false;
    // The facing has changed, so the walk starts over from the choice between group and path
    // point.
    mTargetMoveSeq = 0;
  }
  bool result = false;
  if (mIsGoToGroup) {
    TrailGroup(motion);
  } else {
    result = GoTowardTargetPath(motion, nextSeq);
    // The path step may have just switched to following the group; trailing then begins in this
    // same step.
    if (mIsGoToGroup) TrailGroup(motion);
  }
  CheckObstacleHit();
  return result;
}

bool FieldMonsterAIBase::GoTowardTargetPath(int motion, int nextSeq) {
  FieldMonsterGroup* g = mMonster->mGroup;
  if (mTargetMoveSeq == 0) {
    // While the group is still under way and heads for the same point as this monster, the monster
    // joins it instead of walking alone.
    if (g != nullptr && !mMonster->mIsRouteFinish && !g->IsArriveRoute() &&
        mMonster->mTargetIdx == g->GetTargetIndex()) {
      SetGoToGroup();
      return false;
    }
    mTargetMoveSeq = 1;
  }
  if (mTargetMoveSeq == 1) {
    if (mMonster->BendTowardTarget(mMonster->GetTargetPos(), TARGETDIR_LIMIT))
      mTargetMoveSeq = 2;
    else
      mMonster->ChangeMotion(motion, false);
    return false;
  }
  const float sched = g != nullptr ? g->GetScheduleDir() : mMonster->getRot().y;
  if (mTargetMoveSeq == 2) {
    const Vector3 target = mMonster->GetTargetPos();
    const float reach = mMonster->getMoveSpeed() * mMonster->getSpeedRate();
    if (horizontalSq(mMonster->getPos(), target) <= reach * reach) {
      mTargetMoveSeq = 0;
      // There is a further point: the stage is back at 0, so the next call chooses and turns
      // again.
      if (mMonster->AddTargetIndex()) return false;
      mTimer = 0;
      mObstacleCount = 0;
      mTargetMoveSeq = 3;
      // A waiting formation, type 43 and the followers of type 41 end the route in whatever
      // direction they face.
      if ((g != nullptr && g->IsArriveRoute() && g->IsWaitFormationMove()) || mAIType == 43 ||
          (mAIType == 41 && mMonster->mMemberIdx != 0)) {
        mSeq = nextSeq;
        mMonster->mIsRouteFinish = true;
        return true;
      }
      // Close enough to snap: 0.2 off is set at once, and 1.0 off is left to stage 3, which turns
      // by a limited amount per call.
      if (std::fabs(sched - mMonster->getRot().y) <= 0.3f) mMonster->setDir(sched);
      return false;
    }
    mMonster->ChangeMotion(motion, false);
    Vector3 v(target.x - mMonster->getPos().x, 0.0f, target.z - mMonster->getPos().z);
    const float len = v.length();
    mMoveVec = len > 0.0f ? v * (1.0f / len) : v;
    mMonster->movePos(mMoveVec, true);
    return false;
  }
  if (mTargetMoveSeq == 3) {
    if (mMonster->setDirLimit(sched, TARGETDIR_LIMIT)) {
      mSeq = nextSeq;
      mMonster->mIsRouteFinish = true;
      return true;
    }
    mMonster->ChangeMotion(motion, false);
  }
  return false;
}

void FieldMonsterAIBase::TrailGroup(int motion) {
  FieldMonsterGroup* g = mMonster->mGroup;
  // Following makes sense only while both head for the same point. Otherwise the monster returns
  // to its own path from the first stage.
  if (g == nullptr || g->IsArriveRoute() || mMonster->mTargetIdx != g->GetTargetIndex()) {
    SetGoToTarget();
    mTargetMoveSeq = 0;
    mTrailSeq = 0;
    return;
  }
  if (mTrailSeq == 0) mTrailSeq = 1;
  const Vector3 gp = mMonster->GetGroupPos();
  if (mTrailSeq == 1) {
    mMonster->ChangeMotion(motion, false);
    // Twice the usual turn limit, to help it catch up.
    if (mMonster->BendTowardTarget(gp, TARGETDIR_LIMIT * 2.0f)) mTrailSeq = 2;
  } else {
    mMonster->ChangeMotion(motion, false);
    Vector3 v(gp.x - mMonster->getPos().x, 0.0f, gp.z - mMonster->getPos().z);
    const float len = v.length();
    // At zero length the vector stays zero rather than being divided by zero.
    mMoveVec = len > 0.0f ? v * (1.0f / len) : v;
    mMonster->movePos(mMoveVec, true);
  }
  const float reach = mMonster->getMoveSpeed() * mMonster->getSpeedRate();
  if (horizontalSq(mMonster->getPos(), gp) <= reach * reach) {
    mMonster->setDir(g->GetGroupDir());
    SetGoToTarget();
    mTrailSeq = 0;
    // Goes straight to walking. Stage 0 would find the same target index and send the monster back
    // to trailing.
    mTargetMoveSeq = 2;
  }
}

// The turn away from an obstacle as a step of its own, true while it still goes on. Unlike
// TargetMove it leaves mTargetMoveSeq alone.
bool FieldMonsterAIBase::AvoidObstacle(int motion) {
  if (!mIsAvoid) return false;
  if (mMonster->setDirLimit(mAvoidDir, TARGETDIR_LIMIT)) {
    mIsAvoid = false;
    return false;
  }
  mMonster->moveFront(0.0f);
  mMonster->ChangeMotion(motion, false);
  return true;
}

void FieldMonsterAIBase::CheckObstacleHit() {
  // Hits count only in the walking stage. Trailing that starts from GoTowardTargetPath leaves the
  // stage at 0, so hits on the way to the group are not counted.
  if (mTargetMoveSeq != 2 || !mMonster->mIsObjHit) return;
  // The count is tested before this hit is counted: the sixth hit starts the fade.
  if (mObstacleCount >= DEADLOCK_LIMIT) {
    mObstacleCount = 0;
    mIsDeadlock = true;
  }
  ++mObstacleCount;
  mIsAvoid = true;
  // A quarter turn from the current facing: 0 becomes about -1.57.
  mAvoidDir = Vop::AdjustAngle(mMonster->getRot().y - kPi / 2.0f);
}

// Called on each step once mIsDeadlock is set, since TargetMove then does nothing else. The
// monster stays locked until its alpha is exactly 0, and is then deactivated.
void FieldMonsterAIBase::DeadlockFade(int motion) {
  mIsLock = true;
  mMonster->mFlags |= FieldMonster::FLAG_FORCE_FADE_OUT;
  mMonster->mFadeFrameReq = FieldMonster::DEFAULT_FADE_FRAME;
  if (mMonster->getAlpha() == 0.0f) {
    mIsLock = false;
    mMonster->setActive(false);
  }
  mMonster->moveFront(0.0f);
  mMonster->ChangeMotion(motion, false);
}

void FieldMonsterAIBase::SetGoToGroup() {
  mObstacleCount = 0;
  mIsGoToGroup = true;
  mMonster->setSpeedRate(1.0f);
  // Half as fast again as the normal walk, so that it can close the gap: 2 becomes 3. The reach
  // tests grow along with the speed.
  mMonster->setMoveSpeed(mMonster->GetMainAnimMoveSpeed() * 1.5f);
}

// Undoes the catch-up speed. Like SetGoToGroup it clears the obstacle count, so hits from one way
// of walking do not add to a deadlock in the other.
void FieldMonsterAIBase::SetGoToTarget() {
  mObstacleCount = 0;
  mIsGoToGroup = false;
  mMonster->setSpeedRate(1.0f);
  mMonster->setMoveSpeed(mMonster->GetMainAnimMoveSpeed());
}
