// The cautions that act on the monster's group, summon another monster or rewrite the
// group's schedule.
#include <cmath>

#include "Math/Angle.h"
#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterCautionAI.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterReaction.h"

using Vop::Mobile::Vector3;
namespace R = FieldMonsterReaction;

namespace {

constexpr uint32_t kSeFuse = 16778019;

// Returns null when the monster has no group, so each caller tests the result before using it.
FieldMonster* memberAt(const FieldMonster& m, int i) {
  return m.mGroup != nullptr ? m.mGroup->GetMember(static_cast<std::size_t>(i)) : nullptr;
}

// A monster without a group counts as having zero members, so the member loops below do not run
// for it.
int memberCount(const FieldMonster& m) { return m.mGroup != nullptr ? static_cast<int>(m.mGroup->GetMonsterCount()) : 0; }

// Gives all the group's schedule points the same entry, so the result does not depend on which
// point the group is at. The direction is in degrees, and a null group is ignored.
void rewriteSchedule(FieldMonsterGroup* g, int type, float dirDeg, int first, int second) {
  if (g == nullptr) return;
  FieldEncountData::SCHEDULE_DATA sched[FieldEncountData::kSchedulePoints];
  for (FieldEncountData::SCHEDULE_DATA& e : sched)
    e = {static_cast<uint16_t>(type), dirDeg, static_cast<uint16_t>(first), static_cast<uint16_t>(second)};
  g->SetScheduleData(sched);
}

}  // namespace

// --- muster ---

FieldMonsterCautionAIMuster::FieldMonsterCautionAIMuster(FieldMonster* monster, int nextCaution)
    : FieldMonsterAIBase(monster, 18), mNextCautionAI(nextCaution) {
  mMonster->setDirTarget(R::Player().pos);
  mMonster->SetMainAnimMoveSpeed();
  // Decides who rouses the group. If another member already runs caution 18, this monster just
  // plays the motion once and moves on, so a member roused into this same caution does not start a
  // second round.
  bool another = false;
  for (int i = 0; i < memberCount(*monster); ++i) {
    const FieldMonster* o = memberAt(*monster, i);
    if (o != nullptr && o != monster && o->GetInterruptAI() != nullptr && o->GetInterruptAI()->mAIType == 18) another = true;
  }
  if (another) {
    R::PlayOnce(mMonster, 2);
    mSeq = 4;
  } else {
    mIsLock = true;
    mMonster->setLoop(true);
    mMonster->ChangeMotion(2, false);
    mSeq = 5;
  }
}

// Returns true only if the member was really roused, which is what makes Update wait again before
// the next one. The member must be free of any interrupt AI, inside its move area, past its
// interrupt interval and have the player within its own search distance, measured flat.
bool FieldMonsterCautionAIMuster::InciteMonster(FieldMonster* member) {
  if (member == nullptr || member == mMonster || !member->CheckAccess() || member->GetInterruptAI() != nullptr) return false;
  if (!member->IsMoveArea() || member->mInterruptInterval != 0) return false;
  if (R::FlatDist(R::Player().pos, member->getPos()) > member->GetCautSearchDist()) return false;
  member->SetCaution(true, member->mCautionAIType, true);
  return true;
}

void FieldMonsterCautionAIMuster::Update() {
  if (mSeq == 5) {
    // The counter passes on the 11th call: 1 to 10 return, 11 goes on and is reset to 0.
    if (++mTimer <= INTERVAL) return;
    mTimer = 0;
    // The index advances whether or not the member could be roused, so each one is tried once and
    // unsuitable ones cost no waiting time. A success returns at once, leaving the rest for later
    // rounds.
    while (mInciteIndex < memberCount(*mMonster)) {
      if (InciteMonster(memberAt(*mMonster, mInciteIndex++))) return;
    }
    // The motion has been looping while members were roused. Looping is turned off so that it can
    // reach its end, which step 4 waits for.
    mMonster->setLoop(false);
    mSeq = 4;
    return;
  }
  if (mSeq == 4 && mMonster->IsMotionEnd()) Exit();
}

// Undoes what the constructor set up, the lock, the looping and the main-behaviour speed, before
// the next caution takes over.
void FieldMonsterCautionAIMuster::Exit() {
  mIsLock = false;
  mMonster->setLoop(true);
  mMonster->SetCautAnimMoveSpeed();
  FieldMonsterCautionAI::HandOver(*this, mNextCautionAI);
}

// --- fusion ---

FieldMonsterCautionAIFuse::FieldMonsterCautionAIFuse(FieldMonster* monster) : FieldMonsterAIBase(monster, 22) {
  mIsLock = true;
  // The first member to start this caution invites the others from step 4. One that finds it
  // already running in the group idles from step 6 until the inviter assigns it a role through
  // setMemberSeq.
  mSeq = HasThisAIMonster() ? 6 : 4;
  mMonster->setDirTarget(R::Player().pos);
  mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
}

bool FieldMonsterCautionAIFuse::HasThisAIMonster() const {
  for (int i = 0; i < memberCount(*mMonster); ++i) {
    const FieldMonster* o = memberAt(*mMonster, i);
    if (o != nullptr && o != mMonster && o->GetInterruptAI() != nullptr && o->GetInterruptAI()->mAIType == mAIType)
      return true;
  }
  return false;
}

bool FieldMonsterCautionAIFuse::HasNotThisAIMonster() const {
  for (int i = 0; i < memberCount(*mMonster); ++i) {
    const FieldMonster* o = memberAt(*mMonster, i);
    if (o != nullptr && o != mMonster && (o->GetInterruptAI() == nullptr || o->GetInterruptAI()->mAIType != mAIType))
      return true;
  }
  return false;
}

// Placed means within one step of member 0, a step being the member's own speed times its rate.
// Step 9 stops walking at the same distance, so a member that has stopped there also passes this
// test.
bool FieldMonsterCautionAIFuse::IsPlacedPosAllMonster() const {
  const FieldMonster* first = memberAt(*mMonster, 0);
  if (first == nullptr) return false;
  for (int i = 0; i < memberCount(*mMonster); ++i) {
    const FieldMonster* o = memberAt(*mMonster, i);
    if (o == nullptr) continue;
    if (R::FlatDist(o->getPos(), first->getPos()) > o->getMoveSpeed() * o->getSpeedRate()) return false;
  }
  return true;
}

// Unlike the muster, this forces the fusion caution itself on the member, not the member's own
// caution type. A member busy with another interrupt AI is refused, which later makes the inviter
// give up.
bool FieldMonsterCautionAIFuse::ChangeInterruptAI(FieldMonster* member) {
  if (member == nullptr || member == mMonster || !member->CheckAccess() || member->GetInterruptAI() != nullptr) return false;
  member->SetCaution(true, mAIType, true);
  return true;
}

// Writes the step of every member with an interrupt AI, the caller included. The roles follow the
// member index, so if the inviter is not member 0, the lead passes to member 0 here.
void FieldMonsterCautionAIFuse::setMemberSeq(int leaderSeq, int otherSeq) {
  for (int i = 0; i < memberCount(*mMonster); ++i) {
    FieldMonster* o = memberAt(*mMonster, i);
    if (o == nullptr || o->GetInterruptAI() == nullptr) continue;
    o->GetInterruptAI()->mSeq = o->mMemberIdx == 0 ? leaderSeq : otherSeq;
  }
}

void FieldMonsterCautionAIFuse::exitOthers() {
  for (int i = 0; i < memberCount(*mMonster); ++i) {
    FieldMonster* o = memberAt(*mMonster, i);
    if (o != nullptr && o != mMonster && o->GetInterruptAI() != nullptr) o->GetInterruptAI()->Exit();
  }
}

void FieldMonsterCautionAIFuse::Update() {
  mMonster->StartMonsterNotHit(0);
  switch (mSeq) {
    case 4:
      // Every sixth update invites the next member that accepts. Once all have been tried, a
      // single member outside this caution is enough to send the inviter to idle; otherwise member
      // 0 waits in step 5 and the others walk to it from step 8.
      if (++mTimer > CHANGE_AI_INTERVAL) {
        mTimer = 0;
        while (mInviteIndex < memberCount(*mMonster))
          if (ChangeInterruptAI(memberAt(*mMonster, mInviteIndex++))) break;
      }
      if (mInviteIndex >= memberCount(*mMonster)) {
        if (HasNotThisAIMonster())
          mSeq = 6;
        else
          setMemberSeq(5, 8);
      }
      break;
    case 5:
      if (++mTimer > GATHER_TIME) return Exit();
      if (IsPlacedPosAllMonster()) {
        // This also overwrites the caller's own step, so the assignment of step 10 has to come
        // after it. The others stand idle while the effect plays.
        setMemberSeq(6, 6);
        mEffectHandle = mMonster->SetWorldEffect(EFFECT_ID, false);
        mMonster->SePlay(kSeFuse, 1.0f, 0.0f);
        mSeq = 10;
      }
      break;
    case 6:
      mSeq = 7;
      mTimer = 1;
      mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
      break;
    case 7:
      // Step 6 starts the timer at 1, so this ends on the 300th update spent in step 7.
      if (++mTimer >= IDLE_TIME + 1) return Exit();
      mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
      break;
    case 8:
      // The member arrives from the idle step with its timer already running. Clearing it gives
      // the walk the full 900 updates.
      mTimer = 0;
      mSeq = 9;
      [[fallthrough]];
    case 9: {
      if (++mTimer > GATHER_TIME) return Exit();
      const FieldMonster* first = memberAt(*mMonster, 0);
      // If member 0 is gone, the target is the monster's own position, so the distance is 0 and it
      // stands still until the time runs out.
      const Vector3 to = first != nullptr ? first->getPos() : mMonster->getPos();
      if (R::FlatDist(mMonster->getPos(), to) > mMonster->getMoveSpeed() * mMonster->getSpeedRate()) {
        mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
        mMonster->movePos(R::FlatDir(mMonster->getPos(), to, Vector3()), true);
      } else {
        mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
      }
      break;
    }
    case 10: {
      const FieldMonster::Services& s = FieldMonster::services();
      float frame = 0.0f, end = 0.0f;
      // Without a valid handle or a frame reading, the effect counts as not running, and the code
      // below then settles the outcome at once.
      const bool running = mEffectHandle >= 0 && s.effectFrame && s.effectFrame(mEffectHandle, &frame, &end) &&
                           !(s.effectEnded && s.effectEnded(mEffectHandle));
      mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
      if (running) {
        // The change happens once, at 30 percent of the effect: with an end frame of 100, on the
        // first update at frame 30 or later. The others are hidden and released before this
        // monster transforms.
        if (!mIsTransmigrated && frame >= 0.3f * end) {
          mIsTransmigrated = true;
          for (int i = 0; i < memberCount(*mMonster); ++i) {
            FieldMonster* o = memberAt(*mMonster, i);
            if (o == nullptr || o == mMonster) continue;
            o->setDisp(false);
            if (o->GetInterruptAI() != nullptr) o->GetInterruptAI()->Exit();
          }
          mMonster->Transmigration();
        }
        return;
      }
      // The effect is over. After a transformation the monster goes on with the caution type it
      // holds now, and the lock is released here because Exit is bypassed. If the effect stopped
      // before the 30 percent mark, the fusion is called off for everyone.
      if (mIsTransmigrated) {
        mIsLock = false;
        return FieldMonsterCautionAI::HandOver(*this, mMonster->mCautionAIType);
      }
      exitOthers();
      Exit();
      break;
    }
    default: break;
  }
}

void FieldMonsterCautionAIFuse::Exit() {
  mIsLock = false;
  FieldMonsterCautionAI::End(*this);
}

// --- summon ---

FieldMonsterCautionAISummon::FieldMonsterCautionAISummon(FieldMonster* monster, int id, int effectId, int nextCaution)
    : FieldMonsterAIBase(monster, id), mEffectId(effectId), mNextCautionAI(nextCaution) {
  mMonster->setDirTarget(R::Player().pos);
  R::PlayOnce(mMonster, 3);
  mSeq = 4;
}

void FieldMonsterCautionAISummon::Update() {
  const FieldMonster::Services& s = FieldMonster::services();
  if (mSeq == 4) {
    if (!mMonster->IsMotionEnd()) return;
    mMonster->setLoop(true);
    mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
    Vector3 v = R::Player().pos - mMonster->getPos();
    const float len = v.length();
    // If the player stands exactly at the monster's position, the offset stays zero and the
    // direction keeps its default of 0, which avoids a division by zero.
    if (len > 0.0f) {
      mSummonDir = Vop::Mobile::Math::Atan2Rad(v.x, v.z);
      v = v * (1.0f / len);
    }
    const FieldEncountData::SINGLE_MONSTER_DATA* rec = mMonster->GetSingleData();
    const FieldMonsterGenerator* gen = FieldMonster::links().generator;
    const FieldEncountData::SINGLE_MONSTER_DATA* linked =
        rec != nullptr && gen != nullptr ? gen->GetSingleMonsterData(rec->linkSingleIdx) : nullptr;
    const float r1 = linked != nullptr ? FieldMonster::GetMonsterMoveHitSize(linked->kind) : FieldMonster::DEF_MNS_HITSIZE;
    const float r2 = mMonster->getHitSphereRadius(0);
    // Spaces the two by one and a half times their combined radii: radii of 4 and 6 put the new
    // monster 15 units away, toward the player.
    mSummonPos = mMonster->getPos() + v * ((r1 + r2) * 1.5f);
    mEffectHandle = mMonster->SetWorldEffect(mEffectId, Vector3(mSummonPos.x, mSummonPos.y + 0.05f, mSummonPos.z), false);
    if (s.effectScale && mEffectHandle >= 0) s.effectScale(mEffectHandle, 3.0f);
    float frame = 0.0f, end = 0.0f;
    // The call comes at frame 60 unless the effect is a model effect with a known length, when it
    // comes halfway: an end frame of 80 gives 40.
    mSummonFrame = 60.0f;
    if (mEffectHandle >= 0 && s.isModelEffect && s.isModelEffect(mEffectId) && s.effectFrame &&
        s.effectFrame(mEffectHandle, &frame, &end))
      mSummonFrame = end * 0.5f;
    const uint32_t se = mEffectId == 517 ? 16778019u : mEffectId == 596 ? 16778020u : mEffectId == 594 ? 16778032u : 0u;
    if (se != 0) mMonster->SePlay(se, 1.0f, 0.0f);
    mSeq = 5;
    return;
  }
  if (mSeq != 5) return;
  float frame = 0.0f, end = 0.0f;
  const bool known = mEffectHandle >= 0 && s.effectFrame && s.effectFrame(mEffectHandle, &frame, &end);
  // An effect that failed to start, cannot be read or ended early closes the caution without
  // calling a monster, and leaves the caution type unchanged.
  const bool ended = !known || (s.effectEnded && s.effectEnded(mEffectHandle));
  if (ended) return Exit();
  if (frame < mSummonFrame) return;
  if (FieldMonster* called = mMonster->Summon(mSummonPos, mSummonDir))
    called->SetCaution(true, called->mCautionAIType, true);
  // Storing the next caution as the monster's own type means that a later caution started from
  // that type, as the muster does, begins there. This happens even if Summon returned null.
  mMonster->mCautionAIType = mNextCautionAI;
  FieldMonsterCautionAI::HandOver(*this, mNextCautionAI);
}

// --- appearances ---

FieldMonsterCautionAIGushOut::FieldMonsterCautionAIGushOut(FieldMonster* monster) : FieldMonsterAIBase(monster, 14) {
  // The fade counter is put at its full length along with full alpha, so the monster appears at
  // once instead of fading in.
  mMonster->mFadeCount = mMonster->mFadeFrameReq;
  mMonster->setAlpha(1.0f, true, false);
  mMonster->setDirTarget(R::Player().pos);
  mMonster->SetMainAnimMoveSpeed();
  R::PlayOnce(mMonster, 16);
  float volume = 0.0f, pan = 0.0f;
  if (mMonster->GetMonsterSeVolume(FieldMonsterGroup::EFFECT_APPEAR_MAX_DIST + 100.0f, &volume, &pan))
    mMonster->SePlay(16778021, volume, pan);
  mMonster->SetWorldEffect(597, false);
  mSeq = 4;
}

void FieldMonsterCautionAIGushOut::Update() {
  if (mSeq != 4 || !mMonster->IsMotionEnd()) return;
  mMonster->setLoop(true);
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
  mMonster->SetCautAnimMoveSpeed();
  // The schedule is shared, so this affects the whole group, while the caution type and next main
  // behaviour below are set for this monster alone.
  rewriteSchedule(mMonster->mGroup, 1, 0.0f, 23, 23);
  mMonster->mCautionAIType = 1;
  mMonster->SetNextMainAI(23);
  FieldMonsterCautionAI::HandOver(*this, FieldMonsterCautionAI::CHASE);
}

FieldMonsterCautionAIAppearanceMatigaeru::FieldMonsterCautionAIAppearanceMatigaeru(FieldMonster* monster)
    : FieldMonsterAIBase(monster, 24) {
  R::PlayOnce(mMonster, 16);
  mMonster->SetMainAnimMoveSpeed();
  mMonster->SePlay(16778044, 1.0f, 0.0f);
  const FieldMonster::Services& s = FieldMonster::services();
  if (s.setCameraType) s.setCameraType(1);
  mIsLock = true;
  mSeq = 4;
}

void FieldMonsterCautionAIAppearanceMatigaeru::Update() {
  if (mSeq != 4) return;
  if (mMonster->GetAnimFrame() == 29) {
    const FieldMonster::Services& s = FieldMonster::services();
    if (s.earthQuake) s.earthQuake(15, 3, 1.0f, true);
  }
  if (!mMonster->IsMotionEnd()) return;
  mMonster->setLoop(true);
  mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
  // The direction is read before the schedule is overwritten, so the group keeps its heading. It
  // is converted because the schedule takes degrees: half of pi becomes 90.
  const float dir = mMonster->mGroup != nullptr ? mMonster->mGroup->GetScheduleDir() : 0.0f;
  rewriteSchedule(mMonster->mGroup, 1, Vop::Rad2Deg(dir), 1, 1);
  mMonster->mCautionAIType = 7;
  mMonster->SetNextMainAI(1);
  Exit();
}

void FieldMonsterCautionAIAppearanceMatigaeru::Exit() {
  mIsLock = false;
  FieldMonsterCautionAI::End(*this);
}

FieldMonsterCautionAISatujinIkari::FieldMonsterCautionAISatujinIkari(FieldMonster* monster)
    : FieldMonsterAIBase(monster, 25) {
  R::PlayOnce(mMonster, 16);
  mMonster->SetMainAnimMoveSpeed();
  mMonster->setDirTarget(R::Player().pos);
  mSeq = 4;
}

void FieldMonsterCautionAISatujinIkari::Update() {
  if (mSeq == 4) {
    if (!mMonster->IsMotionEnd()) return;
    mTimer = 0;
    mIsLock = true;
    mStartPos = mMonster->getPos();
    mMonster->setLoop(true);
    mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
    mSeq = 5;
    return;
  }
  if (mSeq != 5) return;
  // Lowers the monster by 1 on each of 30 updates, 30 units in all. The 31st update goes on to the
  // end.
  if (++mTimer < 31) {
    Vector3 p = mMonster->getPos();
    p.y -= 1.0f;
    mMonster->setPos(p);
    return;
  }
  // The monster turns fully transparent in the same update that puts it back at its starting
  // height, so the jump upward is not seen.
  mMonster->mFadeCount = 0;
  mMonster->setAlpha(0.0f, true, false);
  mMonster->setPos(mStartPos);
  mIsLock = false;
  Exit();
}
