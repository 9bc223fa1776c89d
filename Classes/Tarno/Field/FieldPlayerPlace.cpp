// Ladders, slides, holes, ledges, the end of the run jump and the dragon bridge.
#include <cmath>

#include "Mobile/ModelBasic.h"
#include "Tarno/Field/FieldMath.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldPlayer.h"
#include "Tarno/Field/FieldPlayerCall.h"

using FieldPlayerCall::call;
using FieldPlayerCall::callHandle;
using FieldPlayerCall::kPi;
using FieldPlayerCall::wrapAngle;
using Vop::Mobile::Vector3;

namespace {
// Each of these states owns mSubStep while it runs. The functions that start a ladder, slide,
// hole, ledge or bridge refuse unless it is 0, so a path that ends one must put it back to 0 or no
// other can begin.
constexpr int32_t kStateLadder = 5;
constexpr int32_t kStateSlide = 7;
constexpr int32_t kStateHole = 16;
constexpr int32_t kStateJumpOut = 17;
constexpr int32_t kStateBridge = 19;
constexpr int32_t kInputLock = -1;
constexpr int32_t kInputFree = 0;
constexpr float kGravity = 0.34844446f;
constexpr int32_t kBridgeEffect = 535;
constexpr int32_t kBridgeSe = 16777596;

// Just the low byte of last decides: 0x100 is an upper end, 0x101 a lower one.
bool isLowerEnd(const FieldPlace::LadderInfo& l) { return (l.last & 0xff) != 0; }

// A vector of no length gives Vector3() instead of a division by zero, which callers rely on when
// two points coincide.
Vector3 unit(const Vector3& v) {
  const float len = v.length();
  return len > 0.0f ? Vector3(v.x / len, v.y / len, v.z / len) : Vector3();
}

// The end a climb with this motion heads for; -1 when the link names no record.
int32_t ladderTarget(const FieldPlace& place, int32_t index, int32_t motion) {
  const FieldPlace::LadderInfo* cur = place.GetLadderInfo(index);
  if (cur == nullptr) return -1;
  const bool wantLower = motion == FieldPlayer::MOT_LADDER_DOWN;
  // The current record is the target if it is already the wanted end, otherwise its linked partner
  // is. With record 2 an upper end linked to lower end 3, climbing down from 2 heads for 3 and
  // climbing up heads for 2. If both are the same kind of end, record 0 stands in. Any motion but
  // MOT_LADDER_DOWN counts as up.
  if (isLowerEnd(*cur) == wantLower) return index;
  const FieldPlace::LadderInfo* partner = place.GetLadderInfo(cur->link);
  if (partner == nullptr) return -1;
  if (isLowerEnd(*partner) != wantLower) return place.GetLadderInfo(0) != nullptr ? 0 : -1;
  return cur->link;
}

// The upper end is reached earlier than the lower: climbing to a top at y 50 ends from 40 on,
// while climbing down to a foot at y 0 ends from 1 on.
bool atLadderEnd(const FieldPlace::LadderInfo& end, float y) {
  return std::fabs(end.position.y - y) <= (isLowerEnd(end) ? 1.0f : 10.0f);
}
}  // namespace

// With the hook unset, call answers false and the field counts as held, so none of the ladder,
// slide, hole or ledge checks can start.
bool FieldPlayer::FieldHeld() const { return !call(m_links.mapMoveAllowed); }

bool FieldPlayer::TouchesRecord(const HitObj& hit) const {
  const HitObj* move = getMoveHit();
  return move != nullptr && HitObj::IsHit(move, &hit, nullptr);
}

// The player's hit may be switched off by a place state. It is turned on, refreshed and tested in
// that order, then put back as it was, so the caller's setting survives.
bool FieldPlayer::TouchesRecordHitOn(const HitObj& hit) {
  const bool was = isHitEnabled();
  setHitEnabled(true);
  updateMoveHit();
  const bool touched = TouchesRecord(hit);
  setHitEnabled(was);
  return touched;
}

void FieldPlayer::Approach(const Vector3& to, bool direct) {
  const Vector3 d = to - getPos();
  const float step = getMoveSpeed() * getSpeedRate();
  // The player snaps to the target within about 1.41 steps, so it does not step past it and swing
  // back. With a step of 1, a distance of 1.4 (squared 1.96) snaps and 1.5 (squared 2.25) still
  // walks.
  if (d.dot(d) < 2.0f * step * step) {
    if (direct) setPos(to);
    else initPos(to, false);
    return;
  }
  if (direct) moveDirect(unit(d), true);
  else movePos(unit(d), true);
}

bool FieldPlayer::IsMoveDirTarget(const Vector3& target) const {
  Vector3 in = call(m_links.stick);
  if (in.x == 0.0f && in.y == 0.0f && in.z == 0.0f) return false;
  if (!call(m_links.autoRun)) {
    // The stick is relative to the camera, so it is turned by the camera's angle plus half a turn
    // before it is compared with a direction in the field. Under auto run the vector is used as it
    // comes, and on a ladder auto run never counts as heading for a target.
    const float a = (m_links.cameraDir ? m_links.cameraDir() : 0.0f) + kPi;
    const float c = std::cos(a), s = std::sin(a);
    in = Vector3(in.x * c + in.z * s, in.y, -in.x * s + in.z * c);
  } else if (mState == kStateLadder) {
    return false;
  }
  const Vector3 to = target - getPos();
  float diff = std::atan2(to.x, to.z) - std::atan2(in.x, in.z);
  // Both angles lie within half a turn of zero, so one correction is enough. For 3.0 and -3.0 the
  // raw difference is 6.0, which becomes about -0.28: nearly the same direction, not opposite
  // ones.
  if (diff > kPi) diff -= 2.0f * kPi;
  else if (diff <= -kPi) diff += 2.0f * kPi;
  return diff >= -kSearchAngle && diff <= kSearchAngle;
}

// --- ladders ---

bool FieldPlayer::CheckLadderMove() {
  if (FieldHeld() || mSubStep != 0) return false;
  const FieldPlace* place = call(m_links.place);
  if (place == nullptr) return false;
  for (int i = 0; i < place->GetLadderInfoNum(); ++i) {
    const FieldPlace::LadderInfo& rec = *place->GetLadderInfo(i);
    const Vector3 facing(std::sin(rec.angle), 0.0f, std::cos(rec.angle));
    // The aim lies radius units back from the record against its facing, so a player standing
    // right on the record still has a direction to push in.
    Vector3 aim = rec.position - facing * rec.radius;
    aim.y = rec.position.y;
    if (!TouchesRecord(rec.hit) || !IsMoveDirTarget(aim)) continue;
    mPlaceIndex = i;
    float camera = rec.angle;
    // At a lower end the player and the camera look along the record's angle turned by half a
    // turn; at an upper end along the angle itself. LadderUpdate and SetNearLadder use the same
    // rule, so change them together.
    if (isLowerEnd(rec)) {
      ChangeMotion(3);
      mLadderReversed = true;
      camera = wrapAngle(rec.angle + kPi);
    } else {
      ChangeMotion(6);
      mLadderReversed = false;
    }
    setMotionLoop(false);
    mState = kStateLadder;
    mSubStep = 1;
    call(m_links.inputState, kInputLock);
    setHitEnabled(false);
    call(m_links.cameraDirFrame, camera, 10);
    StopAutoRun(true);
    return true;
  }
  return false;
}

// This resets state, hit and speed but leaves the motion and the input alone; each caller here
// sets those itself, or the player would stay locked or keep climbing in place.
void FieldPlayer::CleanupLadderMove() {
  mState = 0;
  mSubStep = 0;
  mPlaceIndex = -1;
  setHitEnabled(true);
  setMoveSpeed(MOVE_SPEED);
  setSpeedRate(1.0f);
}

void FieldPlayer::LadderUpdate() {
  // Once an area change has begun the climb is frozen as it stands, so nothing here moves the
  // player or frees the input meanwhile.
  if (mAreaChangeMove != 0) return;
  const FieldPlace* place = call(m_links.place);
  const FieldPlace::LadderInfo* rec = place != nullptr ? place->GetLadderInfo(mPlaceIndex) : nullptr;
  if (rec == nullptr) {
    // The place went away under the player: stand and give the input back.
    CleanupLadderMove();
    ChangeMotion(MOT_STAND);
    call(m_links.inputState, kInputFree);
    return;
  }
  const bool lower = isLowerEnd(*rec);
  switch (mSubStep) {
    case 1:
      Approach(rec->position, true);
      setDir(lower ? wrapAngle(rec->angle + kPi) : rec->angle);
      // The end of the mounting motion, not arrival at the record, starts the climb. From the top
      // the player is set kLadderTopDrop below the record and begins in the downward motion; from
      // the foot it begins in the upward one.
      if (isMotionEnd()) {
        mSubStep = 2;
        call(m_links.inputState, kInputFree);
        setMoveSpeed(LADDER_MOVE_SPEED);
        setSpeedRate(1.0f);
        if (!lower) {
          setPos(rec->position - Vector3(0.0f, kLadderTopDrop, 0.0f));
          SetMotion_NotBlend(MOT_LADDER_DOWN);
        } else {
          ChangeMotion(MOT_LADDER_UP);
        }
        setMotionLoop(true);
      }
      break;
    case 2: {
      if (mAnimStep == 0.0f) break;
      // The hit is off for the whole climb and is switched on just long enough for CheckMapMove to
      // work with a fresh one. If that begins an area change, the end test is skipped.
      const bool was = isHitEnabled();
      setHitEnabled(true);
      updateMoveHit();
      CheckMapMove();
      setHitEnabled(was);
      if (mAreaChangeMove != 0) break;
      const int32_t target = ladderTarget(*place, mPlaceIndex, mMotion);
      const FieldPlace::LadderInfo* end = place->GetLadderInfo(target);
      if (end == nullptr) {
        // A link naming no record: the climb has no end to reach.
        CleanupLadderMove();
        ChangeMotion(MOT_STAND);
        setMotionLoop(true);
        call(m_links.inputState, kInputFree);
        break;
      }
      if (atLadderEnd(*end, getPos().y)) {
        ChangeMotion(isLowerEnd(*end) ? 8 : 5);
        setMotionLoop(false);
        mSubStep = 3;
        call(m_links.inputState, kInputLock);
        // The index moves to the end that was reached. The next update looks rec up again from it,
        // so step 3 steps off at this end and not at the one where the climb began.
        mPlaceIndex = target;
        StopAutoRun(true);
      }
      break;
    }
    case 3:
      if (isMotionEnd()) {
        // The player is put 4 units from the record along its angle: an angle of 0 gives an offset
        // of 4 in z and none in x.
        const Vector3 off(4.0f * std::sin(rec->angle), 0.0f, 4.0f * std::cos(rec->angle));
        initPos(rec->position + off, false);
        ChangeMotion(MOT_STAND);
        call(m_links.inputState, kInputFree);
        CleanupLadderMove();
      }
      break;
    default: mSubStep = 0; break;
  }
}

// Answers whether there is still ladder left in the motion's direction. No place, no target record
// and already being at the end all answer no.
bool FieldPlayer::isHasigoAreaIn(int32_t motion) const {
  const FieldPlace* place = call(m_links.place);
  if (place == nullptr) return false;
  const FieldPlace::LadderInfo* end = place->GetLadderInfo(ladderTarget(*place, mPlaceIndex, motion));
  return end != nullptr && !atLadderEnd(*end, getPos().y);
}

void FieldPlayer::SetNearLadder(bool) {
  const FieldPlace* place = call(m_links.place);
  if (place == nullptr) return;
  // Distances are compared squared, so a record 1000 units away or farther is never chosen. On a
  // tie the earlier record wins. Without a match index stays -1 and nothing is changed.
  float best = 1000000.0f;
  int32_t index = -1;
  for (int i = 0; i < place->GetLadderInfoNum(); ++i) {
    const Vector3 d = place->GetLadderInfo(i)->position - getPos();
    const float dist = d.dot(d);
    if (dist < best) {
      best = dist;
      index = i;
    }
  }
  const FieldPlace::LadderInfo* rec = place->GetLadderInfo(index);
  if (rec == nullptr) return;
  mPlaceIndex = index;
  // The player is centred on the ladder in x and z but keeps its own height, so it can be placed
  // part of the way up.
  setPos(Vector3(rec->position.x, getPos().y, rec->position.z));
  const float dir = isLowerEnd(*rec) ? wrapAngle(rec->angle + kPi) : rec->angle;
  setDir(dir);
  call(m_links.cameraReset, dir);
}

bool FieldPlayer::IsLadderCollision() const {
  const FieldPlace* place = call(m_links.place);
  if (place == nullptr) return false;
  for (int i = 0; i < place->GetLadderInfoNum(); ++i)
    if (TouchesRecord(place->GetLadderInfo(i)->hit)) return true;
  return false;
}

// --- slides ---

bool FieldPlayer::CheckSliderMove(const Vector3& pos) {
  if (FieldHeld() || mSubStep != 0) return false;
  const FieldPlace* place = call(m_links.place);
  if (place == nullptr) return false;
  for (int i = 0; i < place->GetSliderInfoNum(); ++i) {
    const FieldPlace::LadderInfo* rec = place->GetSliderInfo(i);
    // Slides start at a record of kind 0, and by distance rather than by hit shape. Kinds 1 and 2
    // are the relays and the end that SliderUpdate meets along the chain.
    if (rec->kind != 0 || (rec->position - pos).length() > rec->radius) continue;
    mPlaceIndex = i;
    ChangeMotion(10);
    setMotionLoop(false);
    mState = kStateSlide;
    mSubStep = 1;
    call(m_links.inputState, kInputLock);
    setHitEnabled(false);
    call(m_links.cameraDirFrame, rec->angle, 10);
    if (mSlideGroup == rec->group) call(m_links.cameraModeOnly, 8);
    return true;
  }
  return false;
}

void FieldPlayer::SliderMove(const Vector3& a, const Vector3& b, bool init) {
  const float n = static_cast<float>(mSlideFrame);
  // The move starts slowly and gathers speed, and its time grows with the distance. For a length
  // of 64, t is 30: frame 0 gives f = 0, frame 10 gives 0.5 and frame 15 gives 1, which is b
  // itself. Later frames would go past b, so SliderUpdate has to end the leg by its radius test.
  // Two equal points give f = 1 at once.
  const float t = (b - a).length() * 30.0f / 64.0f;
  const float f = t > 0.0f ? 1.0f - std::cos(kPi * n / t) : 1.0f;
  const Vector3 p = a + (b - a) * f;
  if (init) initPos(p, false);
  else setPos(p);
  ++mSlideFrame;
}

void FieldPlayer::SliderMoveByJump() {
  const FieldPlace* place = call(m_links.place);
  // From the slide's end to its landing: the record slid from last is the start, or its last
  // relay when it has relays, and its next is the end.
  const FieldPlace::LadderInfo* from = place != nullptr ? place->GetSliderInfo(mSlideRecord) : nullptr;
  const FieldPlace::LadderInfo* b = from != nullptr ? place->GetSliderInfo(from->link) : nullptr;
  const FieldPlace::LadderInfo* c = b != nullptr ? place->GetSliderInfo(b->link) : nullptr;
  const int32_t n = mSlideJumpFrame++;
  if (c == nullptr || n > 19) return;
  const Vector3 d = c->position - b->position;
  const float fn = static_cast<float>(n);
  Vector3 p = getPos();
  p.x += d.x / 19.0f;
  p.z += d.z / 19.0f;
  // The height is worked out afresh from the slide's end, so it does not drift. At fn = 0 it is
  // b's height; at fn = 19 the two gravity terms cancel and leave b's height plus d.y, the height
  // of the landing record.
  p.y = b->position.y + (d.y / 19.0f + 19.0f * kGravity / 2.0f) * fn - 0.5f * kGravity * fn * fn;
  setPos(p);
}

bool FieldPlayer::SliderIsActionArea() const {
  const FieldPlace* place = call(m_links.place);
  if (place == nullptr) return false;
  for (int i = 0; i < place->GetSliderInfoNum(); ++i) {
    const FieldPlace::LadderInfo* rec = place->GetSliderInfo(i);
    // The action area reaches ten times the start's radius: a radius of 3 answers yes up to 30
    // units away, where IsSliderCollision stops at 3.
    if (rec->kind == 0 && (rec->position - getPos()).length() <= rec->radius * 10.0f) return true;
  }
  return false;
}

bool FieldPlayer::IsSliderCollision() const {
  const FieldPlace* place = call(m_links.place);
  if (place == nullptr) return false;
  for (int i = 0; i < place->GetSliderInfoNum(); ++i) {
    const FieldPlace::LadderInfo* rec = place->GetSliderInfo(i);
    if (rec->kind == 0 && (rec->position - getPos()).length() <= rec->radius) return true;
  }
  return false;
}

void FieldPlayer::SliderUpdate() {
  const FieldPlace* place = call(m_links.place);
  // Shared by the normal end and by both ways a slide can break off. It does not set a motion, so
  // a path that breaks off must change to standing first.
  const auto endSlide = [this] {
    initPos(getPos(), false);
    mState = 0;
    call(m_links.inputState, kInputFree);
    setHitEnabled(true);
    mSubStep = 0;
    setMoveSpeed(MOVE_SPEED);
    setSpeedRate(1.0f);
    if (mSlideGroup != -1) call(m_links.cameraModeOnly, 0);
    mPlaceIndex = -1;
  };
  const FieldPlace::LadderInfo* start = place != nullptr ? place->GetSliderInfo(mPlaceIndex) : nullptr;
  if (start == nullptr) {
    ChangeMotion(MOT_STAND);
    setMotionLoop(true);
    return endSlide();
  }
  switch (mSubStep) {
    case 1:
      Approach(start->position, false);
      setDir(start->angle);
      call(m_links.cameraSetDir, start->angle);
      if (isMotionEnd()) {
        mSubStep = 2;
        mSlideRecord = mPlaceIndex;
        call(m_links.inputState, kInputFree);
        const int32_t se = call(m_links.floorSe);
        mSlideSe = se > 0 ? callHandle(m_links.playerSe, se) : -1;
        SetMotion_NotBlend(11);
        setMotionLoop(true);
        // SliderMove measures its curve from this counter, so it has to be 0 when a leg begins. A
        // relay clears it again below, and the next leg starts slowly once more.
        mSlideFrame = 0;
      }
      break;
    case 2: {
      const FieldPlace::LadderInfo* cur = place->GetSliderInfo(mSlideRecord);
      const FieldPlace::LadderInfo* next = cur != nullptr ? place->GetSliderInfo(cur->link) : nullptr;
      if (next == nullptr) {
        // A chain that names no next record ends where the player is.
        ChangeMotion(MOT_STAND);
        setMotionLoop(true);
        call(m_links.playerSeStop, 4);
        return endSlide();
      }
      SliderMove(cur->position, next->position, true);
      if ((getPos() - next->position).length() > next->radius) break;
      // Kind 2 ends the slide and starts the jump to the record it links to. Kind 1 makes that
      // record the start of the next leg. mSlideRecord stays on the last leg's start for a jump,
      // because SliderMoveByJump follows two links from it.
      if (next->kind == 2) {
        ChangeMotion(12);
        setMotionLoop(false);
        mSubStep = 3;
        call(m_links.inputState, kInputLock);
        call(m_links.playerSeStop, 4);
        mSlideJumpFrame = 0;
      } else if (next->kind == 1) {
        mSlideRecord = cur->link;
        setDir(next->angle);
        call(m_links.cameraSetDir, next->angle);
        mSlideFrame = 0;
      }
      break;
    }
    case 3:
      SliderMoveByJump();
      if (isMotionEnd()) endSlide();
      break;
    default: mSubStep = 0; break;
  }
}

// --- holes ---

bool FieldPlayer::CheckDownWalkMove(const Vector3&) {
  if (FieldHeld() || mSubStep != 0) return false;
  const FieldPlace* place = call(m_links.place);
  if (place == nullptr) return false;
  for (int i = 0; i < place->GetDownWalkInfoNum(); ++i) {
    const FieldPlace::plMotPtInfo* rec = place->GetDownWalkInfo(i);
    if (!TouchesRecord(rec->hit)) continue;
    // The order matters: SetUpDownWalkMove needs the speed set here and the index set after it to
    // work out the step. Called earlier, it would use the walking speed or another hole's record.
    ParamSetDownWalkMove(1);
    mPlaceIndex = i;
    SetUpDownWalkMove();
    mFrameCount = 0;
    setPos(rec->position);
    setDir(rec->angle);
    return true;
  }
  return false;
}

// Kind 1 takes the input, the hit and the camera's map hit away, and kind 5 gives them back with
// the normal speed. Whatever is added to one needs its opposite in the other. Other kinds do
// nothing.
void FieldPlayer::ParamSetDownWalkMove(int32_t kind) {
  if (kind == 1) {
    ChangeMotion(MOT_HOLE_START);
    mState = kStateHole;
    mSubStep = 1;
    setMoveSpeed(HOLE_MOVE_SPEED);
    setSpeedRate(1.0f);
    setMotionLoop(false);
    call(m_links.inputState, kInputLock);
    setHitEnabled(false);
    call(m_links.cameraMapHit, false);
    call(m_links.cameraMode, 3, 3);
    mHoleForward = 1;
    mFrameCount = 0;
  } else if (kind == 5) {
    ChangeMotion(MOT_STAND);
    mState = 0;
    mSubStep = 0;
    setMoveSpeed(MOVE_SPEED);
    setSpeedRate(1.0f);
    setAnimStepFrame(1.0f);
    setMotionLoop(true);
    call(m_links.inputState, kInputFree);
    setHitEnabled(true);
    call(m_links.cameraMapHit, true);
    call(m_links.cameraNormal);
  }
}

void FieldPlayer::SetUpDownWalkMove() {
  const FieldPlace* place = call(m_links.place);
  const FieldPlace::plMotPtInfo* rec = place != nullptr ? place->GetDownWalkInfo(mPlaceIndex) : nullptr;
  const FieldPlace::plMotPtInfo* next = rec != nullptr ? place->GetDownWalkInfo(rec->link) : nullptr;
  Vector3 step;
  // The step is 0.7 of the current speed towards the linked record. At speed 2 and rate 1 it is
  // 1.4 units, so the 20 updates of walking in cover 28.
  if (next != nullptr) step = unit(next->position - rec->position) * (0.7f * getMoveSpeed() * getSpeedRate());
  mHoleStep[0] = step.x;
  mHoleStep[1] = step.y;
  mHoleStep[2] = step.z;
}

bool FieldPlayer::IsDownWalkCollision() const {
  const FieldPlace* place = call(m_links.place);
  if (place == nullptr) return false;
  for (int i = 0; i < place->GetDownWalkInfoNum(); ++i)
    if (TouchesRecord(place->GetDownWalkInfo(i)->hit)) return true;
  return false;
}

void FieldPlayer::DownWalkUpdate() {
  const FieldPlace* place = call(m_links.place);
  const FieldPlace::plMotPtInfo* rec = place != nullptr ? place->GetDownWalkInfo(mPlaceIndex) : nullptr;
  const FieldPlace::plMotPtInfo* next = rec != nullptr ? place->GetDownWalkInfo(rec->link) : nullptr;
  if (rec == nullptr || next == nullptr) {
    // A hole whose link names no record has no way through: back to standing.
    ParamSetDownWalkMove(5);
    mPlaceIndex = -1;
    return;
  }
  const Vector3 step(mHoleStep[0], mHoleStep[1], mHoleStep[2]);
  // The steps run in the order 1, 4, 2, 5, 3: start motion, walk in, free movement, walk out, end
  // motion. Both walks count mFrameCount from 0, so the step before must leave it cleared.
  switch (mSubStep) {
    case 1:
      if (isMotionEnd()) {
        mSubStep = 4;
        ChangeMotion(MOT_HOLE_WALK);
        setMotionLoop(true);
      }
      break;
    case 4:
      if (mFrameCount < 20) {
        setPos(getPos() + step);
        ++mFrameCount;
      } else {
        initPos(getPos(), false);
        mSubStep = 2;
        call(m_links.inputState, kInputFree);
        setHitEnabled(true);
        mFrameCount = 0;
      }
      break;
    case 2: {
      updateMoveHit();
      // Going forward the way out is the linked record, going back it is the entrance. Moving
      // mPlaceIndex to the link changes rec and next from the next update on, but the walk out is
      // not affected because it uses the step saved in mHoleStep.
      const FieldPlace::plMotPtInfo* exit = mHoleForward != 0 ? next : rec;
      if (TouchesRecord(exit->hit)) {
        mSubStep = 5;
        call(m_links.inputState, kInputLock);
        if (mHoleForward != 0) mPlaceIndex = rec->link;
        setHitEnabled(false);
      }
      break;
    }
    case 5:
      if (mFrameCount < 40) {
        setPos(mHoleForward != 0 ? getPos() + step : getPos() - step);
        ++mFrameCount;
      } else {
        mSubStep = 3;
        ChangeMotion(MOT_HOLE_END);
        setMotionLoop(false);
        mFrameCount = 0;
      }
      break;
    case 3:
      if (isMotionEnd()) {
        ParamSetDownWalkMove(5);
        initPos(getPos(), true);
      }
      break;
    default: mSubStep = 0; break;
  }
}

// --- ledges ---

bool FieldPlayer::CheckJumpOutMove() {
  if (FieldHeld() || call(m_links.messageOpen) || mSubStep != 0 || call(m_links.inputMenuMode)) return false;
  const FieldPlace* place = call(m_links.place);
  if (place == nullptr) return false;
  for (int i = 0; i < place->GetJumpOutInfoNum(); ++i) {
    const FieldPlace::plMotPtInfo* rec = place->GetJumpOutInfo(i);
    if (!TouchesRecord(rec->hit)) continue;
    // During a run jump the player is set onto a ledge it touches, and the search goes on without
    // starting a jump out.
    if (CheckJumpMove()) {
      setPos(rec->position);
      continue;
    }
    if (!IsMoveDirTarget(rec->position)) continue;
    ParamSetJumpOutMove(1);
    mPlaceIndex = i;
    const Vector3 u = unit(Vector3(std::sin(rec->angle), 1.0f, std::cos(rec->angle)));
    // The direction has length 1 after unit, so at any angle the sideways part is 5.2 * 0.707,
    // about 3.68, and u.y is 0.707. The upward part comes to 0.035 + 3.484 - 4, about -0.48: the
    // player moves down from the first frame.
    mJumpOutVel = Vector3(5.2f * u.x, u.y / 20.0f + 10.0f * kGravity - 4.0f, 5.2f * u.z);
    setDir(rec->angle);
    mFalling = 0;
    return true;
  }
  return false;
}

// Kind 1 begins the jump out and kind 3 undoes it, including the input, the hit and the camera's
// map hit. The speed is reset on the way out only.
void FieldPlayer::ParamSetJumpOutMove(int32_t kind) {
  if (kind == 1) {
    ChangeMotion(22);
    mState = kStateJumpOut;
    mSubStep = 1;
    setMotionLoop(false);
    call(m_links.inputState, kInputLock);
    setHitEnabled(false);
    call(m_links.cameraMapHit, false);
    call(m_links.cameraMode, 4, 4);
    mJumpOutFrame = 0;
  } else if (kind == 3) {
    ChangeMotion(MOT_STAND);
    mState = 0;
    mSubStep = 0;
    setMoveSpeed(MOVE_SPEED);
    setSpeedRate(1.0f);
    setMotionLoop(true);
    call(m_links.inputState, kInputFree);
    setHitEnabled(true);
    call(m_links.cameraMapHit, true);
    mJumpOutFrame = 0;
    call(m_links.cameraNormal);
  }
}

void FieldPlayer::SetJumpOutMovePos() {
  const FieldPlace* place = call(m_links.place);
  const FieldPlace::plMotPtInfo* rec = place != nullptr ? place->GetJumpOutInfo(mPlaceIndex) : nullptr;
  const int32_t n = mJumpOutFrame++;
  if (rec == nullptr) return;
  Vector3 p = getPos();
  if (mFalling == 0) {
    const float fn = static_cast<float>(n);
    const float y = rec->position.y + mJumpOutVel.y * fn - 0.5f * kGravity * fn * fn;
    // The last drop is kept for a steady fall later. With the speed from CheckJumpOutMove, frame 9
    // is about 18.4 below the record and frame 10 about 22.2, past the limit of 20. From frame 11
    // on the player sinks by that last drop, about 3.79 per update, and no longer speeds up.
    mFallStep = p.y - y;
    if (y < rec->position.y - 20.0f) mFalling = 1;
    p.y = y;
  } else {
    p.y -= mFallStep;
  }
  const float share = JumpOutSpeed(n);
  p.x += mJumpOutVel.x * share;
  p.z += mJumpOutVel.z * share;
  setPos(p);
}

void FieldPlayer::JumpOutUpdate() {
  FieldObjectScene* s = scene();
  switch (mSubStep) {
    case 1:
      PlayMoveSE(false, 15.0f);
      // The player stays put while the motion winds up to frame 15, the frame on which the sound
      // starts, and moves from the next one on.
      if (hasModel() && getAnimFrame() > 15) SetJumpOutMovePos();
      if (isMotionEnd()) {
        mSubStep = 2;
        ChangeMotion(23);
        setMotionLoop(true);
        // The ground starts as the player's own position, so without a scene the landing test and
        // the fall limit still have a height to compare with.
        Vector3 ground = getPos();
        if (s != nullptr) s->MoveHit(getPos(), Vector3(), getFloorHitMask(), &ground, nullptr);
        mJumpOutGround = ground;
      }
      break;
    case 2:
      SetJumpOutMovePos();
      // Standing on something is not enough: the player must also be more than 0.3 below the
      // ledge's ground, or the ledge itself would count as the landing.
      if (s != nullptr && s->CheckStandPos(getPos(), getFloorHitMask(), nullptr) &&
          getPos().y < mJumpOutGround.y - 0.3f) {
        ChangeMotion(24);
        setMotionLoop(false);
        mSubStep = 3;
        initPos(getPos(), true);
      } else if (mFalling != 0 && getPos().y < mJumpOutGround.y - 10000.0f) {
        // Nothing below the ledge: the fall ends on the ledge's ground rather than for ever.
        initPos(mJumpOutGround, true);
        ParamSetJumpOutMove(3);
      }
      break;
    case 3:
      if (isMotionEnd()) ParamSetJumpOutMove(3);
      break;
    default: mSubStep = 0; break;
  }
}

// --- the run jump ---

void FieldPlayer::SetJumpMotionEndState() {
  // Motion 31 has to play to its end before the player stands; with any other motion the jump ends
  // at once.
  if (mMotion == 31 && !isMotionEnd()) return;
  ChangeMotion(MOT_STAND);
  mState = 0;
  m_trap.mCountdown = 0.0f;
  m_trap(1.0f);
  const int32_t se = call(m_links.floorSe);
  if (se > 0) call(m_links.playerSe, se);
  EffectStandPrim();
}

// --- the dragon bridge ---

void FieldPlayer::SetPlayerBridge() {
  if (mSubStep != 0) return;
  const FieldPlace* place = call(m_links.place);
  const Vector3* start = place != nullptr ? place->GetBridgeStart() : nullptr;
  if (start == nullptr) return;
  // This is where the player takes off, not the bridge's start: step 1 hops from here to the
  // start. Step 3 stores the position at the ride's end in it again for the hop off in step 4.
  mBridgeStart = getPos();
  setDirTarget(*start);
  ChangeMotion(10);
  setMotionLoop(false);
  call(m_links.inputState, kInputLock);
  setHitEnabled(false);
  call(m_links.stop, 1);
  call(m_links.fadeOut);
  mSubStep = 1;
  mState = kStateBridge;
  mBusy = 1;
}

void FieldPlayer::CrossBridgeUpdate() {
  const FieldPlace* place = call(m_links.place);
  const Vector3* start = place != nullptr ? place->GetBridgeStart() : nullptr;
  const Vector3* end = place != nullptr ? place->GetBridgeEnd() : nullptr;
  // The early exits call fadeIn before this, because SetPlayerBridge has already begun a fade out
  // that would otherwise stay.
  const auto finish = [this] {
    call(m_links.stop, -1);
    ChangeMotion(MOT_STAND);
    setMotionLoop(true);
    mState = 0;
    mSubStep = 0;
    mBusy = 0;
    mBaseUpdate = 1;
    setHitEnabled(true);
    call(m_links.inputState, kInputFree);
    if (mBridgeEffect >= 0) call(m_links.effectDelete, mBridgeEffect);
    mBridgeEffect = -1;
  };
  const auto cameraStep = [this] {
    call(m_links.cameraModeOnly, 7);
    Vector3 eye, target;
    if (call(m_links.bridgeCamera, &eye, &target)) call(m_links.cameraEyeTarget, eye, target);
  };
  const auto ride = [this] {
    Vector3 p;
    float d = 0.0f;
    // When the hook gives no place, the player and its model are left where they are for this
    // update.
    if (!call(m_links.bridgeRide, &p, &d)) return false;
    setPos(p);
    setDir(d);
    // The base update is off on the bridge: the model follows the bone here.
    if (Vop::Mobile::ModelBasic* model = getModel()) model->setRotateAndTranslate(getRot(), p);
    return true;
  };
  if (start == nullptr || end == nullptr) {
    // The bridge's places went away with the map: the crossing ends where the player is.
    call(m_links.fadeIn);
    return finish();
  }
  switch (mSubStep) {
    case 1:
      setPos(FieldMath::CalculateParabolicMotion(mBridgeStart, *start, getAnimTotalFrame(), getAnimFrame()));
      // The crossing goes on when the fade has ended, whether or not the hop has finished.
      if (call(m_links.fadeEnded)) {
        mBridgeFrame = 0;
        mSubStep = 2;
      }
      break;
    case 2:
      // Four updates pass here and the fifth goes on, since the counter was cleared when step 2
      // was set.
      if (++mBridgeFrame < 5) break;
      ChangeMotion(MOT_RUN);
      setMotionLoop(true);
      mBridgeGimmick = call(m_links.bridgeFind);
      if (!mBridgeGimmick) {
        // No class-11 gimmick on this map: nothing carries the player, so the crossing ends.
        call(m_links.fadeIn);
        return finish();
      }
      mSubStep = 3;
      cameraStep();
      break;
    case 3: {
      const int32_t c = call(m_links.bridgeFrame);
      if (c == 5) call(m_links.fadeIn);
      if (c == 130) {
        ChangeMotion(10);
        setMotionLoop(false);
      }
      // Motion 10 started at frame 130, so this is the frame on which it has played through: with
      // a length of 20 it is 150. Once an effect handle is held, a repeated frame does not start
      // the sound and effect again.
      if (c == 130 + getAnimTotalFrame() && mBridgeEffect < 0) {
        ChangeMotion(11);
        setMotionLoop(true);
        mBridgeEffect = callHandle(m_links.bridgeEffect, kBridgeEffect);
        call(m_links.playSe, kBridgeSe);
      }
      // The test is a range, so the end of the ride is found even if frame 246 is skipped. The
      // direction is set again after ride because ride overwrites it with its own.
      if (c >= 246) {
        setDirTarget(*end);
        ride();
        setDirTarget(*end);
        FieldObject::update();
        mBaseUpdate = 1;
        if (mBridgeEffect >= 0) call(m_links.effectDelete, mBridgeEffect);
        mBridgeEffect = -1;
        ChangeMotion(12);
        setMotionLoop(false);
        mBridgeStart = getPos();
        mSubStep = 4;
      } else {
        mBaseUpdate = 0;
        ride();
      }
      cameraStep();
      break;
    }
    case 4:
      setPos(FieldMath::CalculateParabolicMotion(mBridgeStart, *end, getAnimTotalFrame(), getAnimFrame()));
      cameraStep();
      if (isMotionEnd()) {
        initPos(*end, false);
        mBridgeFrame = 0;
        mSubStep = 5;
      }
      break;
    case 5:
      cameraStep();
      // The camera is kept up for ten updates after the landing before the screen fades, and the
      // input stays locked until that fade has ended.
      if (++mBridgeFrame >= 10) {
        call(m_links.fadeOut);
        mSubStep = 6;
      }
      break;
    case 6:
      if (call(m_links.fadeEnded)) finish();
      break;
    default: mSubStep = 0; break;
  }
}
