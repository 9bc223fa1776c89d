/*
 * Runs the player on the field as a state machine: update() steps the state in mState, which
 * decides motion, movement and what may be offered nearby, while the rest of the field is reached
 * through the hooks in m_links. A map change starts in CheckMapMove or SetChangeMapInfo, plays out
 * in ChangeAreaMoveOut and is closed by ChangeAreaMoveOutEnd; InitArea then places the player, and
 * ChangeAreaMoveIn plays the arrival until ChangeAreaMoveInEnd. mAreaChangeKind has to survive
 * from departure to arrival, since both sides switch on it, and mAreaMoveStep has to be 0 when
 * either side begins.
 */
#include "FieldPlayer.h"

#include <cmath>

#include "GameData/RecordAccess.h"
#include "Graphics/ResGraphicsManager.h"
#include "GameData/SynGameFlag.h"
#include "Math/Angle.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/RenderNodeMobile.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldPlayerCall.h"

using FieldPlayerCall::call;
using FieldPlayerCall::wrapAngle;

using Vop::Mobile::Vector3;

namespace {
constexpr float kPi = 3.1415927f;
constexpr int32_t kStateJump = 14;
constexpr int32_t kStateJumpPlace = 15;
constexpr int32_t kStateLadder = 5;
constexpr int32_t kStateTalk = 9;
constexpr int32_t kStateSwim = 18;
}  // namespace

// Sub-action 1 is the opening motion and 2 the one update() moves on to when it ends. Event flag
// 131 swaps both for another pair, so 44 then 45 becomes 61 then 62.
int32_t FieldPlayer::GetDanceMotionNum() const {
  const bool flag = SynGame_GetEvtBitFlg(131) != 0;
  if (mSubAction == 1) return flag ? 61 : 44;
  if (mSubAction == 2) return flag ? 62 : 45;
  return 0;
}

// Turns the stick by the camera heading plus half a turn: with cameraDir 0, stick (0, 1) comes out
// as about (0, -1). There is no dead zone, as just an exact (0, 0) counts as no input. out is
// cleared first, so it holds zeros whenever the result is false.
bool FieldPlayer::IsStickInput(float stickX, float stickY, float cameraDir, bool autoRun, float out[2]) const {
  out[0] = out[1] = 0.0f;
  if (autoRun && mState == kStateLadder) return false;
  if (stickX == 0.0f && stickY == 0.0f) return false;
  const float a = cameraDir + kPi;
  const float c = std::cos(a), s = std::sin(a);
  out[0] = stickX * c - stickY * s;
  out[1] = stickX * s + stickY * c;
  return true;
}

int32_t FieldPlayer::calculateAlphaStep() const {
  if (mState == kStateTalk && mTalkKind == 0) return 0;
  if (mStealth != 0) return kStealthAlpha;
  return kAlphaMax;
}

// Acts in the plain jump state alone, so later touches during the same jump change nothing.
void FieldPlayer::CheckJumpPlaceMove(bool placeTouched) {
  if (mState == kStateJump && placeTouched) mState = kStateJumpPlace;
}

// A negative partner means the ladder has no other end. From the lower end the player turns to
// face against the ladder's angle; from the upper end the height is also set to kLadderTopDrop
// below the top, while x and z stay. mLadderReversed records which end the climb began at.
bool FieldPlayer::StartLadder(LadderEnd end, float angle, float top, int32_t partner) {
  if (partner < 0) {
    // The move has nowhere to lead: stand and give the input back.
    mState = 0;
    mBusy = 0;
    mSubStep = 0;
    return false;
  }
  mState = kStateLadder;
  mBusy = 1;
  mSubStep = 1;
  if (end == LadderEnd::Lower) {
    setDir(Vop::AdjustAngle(angle + kPi));
    mLadderReversed = true;
  } else {
    setDir(Vop::AdjustAngle(angle));
    mLadderReversed = false;
    Vector3 p = getPos();
    p.y = top - kLadderTopDrop;
    setPos(p);
  }
  return true;
}

// Speed factor of the leap by frame: frame 9 still gives 1, frame 10 a third, frame 19 a fifth,
// and from frame 20 on the forward movement stops.
float FieldPlayer::JumpOutSpeed(int32_t frame) {
  if (frame < 10) return 1.0f;
  if (frame < 15) return 1.0f / 3.0f;
  if (frame < 20) return 1.0f / 5.0f;
  return 0.0f;
}

// Closer than 20 under the ledge the previous drop is kept; at exactly 20 the new one already
// counts.
float FieldPlayer::JumpOutDrop(float drop, float depthUnderLedge, float lastDrop) {
  return depthUnderLedge < 20.0f ? lastDrop : drop;
}

bool FieldPlayer::CanSwim() { return SynGame_GetEvtBitFlg(2) != 0; }

// Five percent of the maximum, rounded down but at least 1: 250 gives 12.5 and so 12, while 15
// gives 0.75 and is raised to 1.
int32_t FieldPlayer::TrapDamage(int32_t baseMaxHp) {
  const int32_t d = static_cast<int32_t>(std::floor(static_cast<double>(baseMaxHp) * 0.05));
  return d < 1 ? 1 : d;
}

// Returns the HP really lost. A negative mTrapWalked means no trap step has been counted yet, so
// that first contact hurts at once; afterwards damage comes each time kTrapStep has been walked.
// Traps never take the last point: with 5 HP and a maximum of 250, the damage of 12 leaves 1 and
// the result is 4.
int32_t FieldPlayer::TrapWalk(float walked, float toramanaDistance, int32_t baseMaxHp, int32_t* hp) {
  if (toramanaDistance > 0.0f || hp == nullptr) return 0;
  bool hurt = false;
  if (mTrapWalked < 0.0f) {
    mTrapWalked = 0.0f;
    hurt = true;
  } else {
    mTrapWalked += walked;
    if (mTrapWalked >= kTrapStep) {
      // Subtracting the step instead of clearing the counter carries the surplus distance over to
      // the next step. One call hurts at most once, however far it walked.
      mTrapWalked -= kTrapStep;
      hurt = true;
    }
  }
  if (!hurt || *hp <= 1) return 0;
  const int32_t before = *hp;
  *hp = before - TrapDamage(baseMaxHp);
  if (*hp < 1) *hp = 1;
  return before - *hp;
}

bool FieldPlayer::MayStartGesture(bool inWater) const {
  return mAreaChangeMove == 0 && mState != kStateJump && mState != kStateJumpPlace && !inWater;
}

// An out-of-range number is refused and leaves mClothes as it was; InitPlayer relies on the false
// result to fall back to 0.
bool FieldPlayer::SetClothesFromSave(int32_t clothes) {
  if (clothes < 0 || clothes >= kClothesCount) return false;
  mClothes = clothes;
  return true;
}

bool FieldPlayer::IsChangeClothes() const { return SynGame_GetPlayerClothes() != mClothes; }

// Brings the worn clothes in line with the saved ones. A change under way (mClothesPhase not 0) is
// carried on even if the saved number matches again, so it isn't left half done.
bool FieldPlayer::UpdateChangeClothes(bool fieldReady, const std::function<bool(int32_t)>& swapModel) {
  const int32_t saved = SynGame_GetPlayerClothes();
  if (saved == mClothes && mClothesPhase == 0) return false;
  if (saved < 0 || saved >= kClothesCount) return false;
  if (mClothesPhase == 0) mClothesPhase = 1;
  m_clothesFieldReady = fieldReady;
  // Points at the caller's function, which need not outlive this call; that is why the pointer is
  // cleared again right after ChangeClothes.
  m_clothesSwap = &swapModel;
  const bool done = ChangeClothes(saved);
  m_clothesSwap = nullptr;
  return done;
}

// Index of the nearest target, or -1 when none qualifies. On equal distance the lower kind wins,
// and on a full tie the earlier entry stays: with distances 30, 20 and 20 the second is picked
// unless the third has a lower kind. Auto-run passes over water, land and air-plate targets and
// items of kind 8.
int32_t FieldPlayer::PickSearchTarget(const std::vector<Target>& targets, bool autoRun) {
  int32_t best = -1;
  for (size_t i = 0; i < targets.size(); ++i) {
    const Target& t = targets[i];
    if (autoRun && (t.water || t.land || t.airPlate || (t.kind == TargetKind::Item && t.itemKind == 8))) continue;
    if (best < 0) {
      best = static_cast<int32_t>(i);
      continue;
    }
    const Target& b = targets[static_cast<size_t>(best)];
    if (t.distance < b.distance || (t.distance == b.distance && t.kind < b.kind)) best = static_cast<int32_t>(i);
  }
  return best;
}

// The jump button belongs to auto-run, and it gives way when something else is being offered.
bool FieldPlayer::IsJumpButtonOffered(bool inWater, bool inHole, bool autoRun, bool offer) const {
  if (inWater || inHole || !autoRun || offer) return false;
  if (mState == kStateJump || mState == kStateJumpPlace || mAreaChangeMove != 0) return false;
  return true;
}

// A negative frame means no exit is running. Started at 0, the fiftieth call hides the player and
// puts the counter back to idle.
void FieldPlayer::UpdateEffectExit() {
  if (mEffectExitFrame < 0) return;
  if (++mEffectExitFrame >= 50) {
    SetDisp(false);
    mEffectExitFrame = -1;
  }
}

// NaN ends up as 0 in the same way as an infinite value.
float FieldPlayer::StoredDir(float dir) {
  // A direction from a script's point data may be infinite: it counts as facing 0.
  return std::isfinite(dir) ? Vop::WrapAngle(dir) : 0.0f;
}

// On success mState is left alone, so the caller has to have set the bridge state; on failure the
// player is put back to standing.
bool FieldPlayer::StartBridgeCrossing(bool gimmickOnMap) {
  if (!gimmickOnMap) {
    mState = 0;
    mBusy = 0;
    return false;
  }
  mBusy = 1;
  return true;
}

// The lowest index that is both enabled and touched wins. With lists of different length the extra
// entries are ignored.
int32_t FieldPlayer::PickChangePoint(const std::vector<bool>& enabled, const std::vector<bool>& touched) {
  const size_t n = enabled.size() < touched.size() ? enabled.size() : touched.size();
  for (size_t i = 0; i < n; ++i)
    if (enabled[i] && touched[i]) return static_cast<int32_t>(i);
  return -1;
}

namespace {
// IsOpenMenuAble and IsRotateWithCamera test these states as bare numbers, so a renumbered state
// has to be changed there too.
constexpr int32_t kStateStand = 0;
constexpr int32_t kStateWalk = 4;
constexpr int32_t kStateDance = 10;
constexpr int32_t kStateSlide = 7;
constexpr int32_t kStateBridge = 19;
constexpr int32_t kStateRecovery = 22;
constexpr int32_t kStateShock = 11;
constexpr int32_t kStateWhistle = 12;
constexpr int32_t kStateSit = 13;
constexpr int32_t kStateHole = 16;
constexpr int32_t kStateJumpOut = 17;
constexpr int32_t kStateAirPlate = 20;
constexpr int32_t kStateWaterFall = 21;
constexpr int32_t kStateBlown = 23;

float degToRad(float deg) { return deg * kPi / 180.0f; }

// The field's resource slots of the two action icon models.
constexpr int kResActionIconB = 1024;
constexpr int kResActionIconA = 1025;
}  // namespace

// The icons have no model yet: InitPlayer clones those from the scene's resources, and until then
// UpdateIcons has nothing to attach.
FieldPlayer::FieldPlayer() : FieldObject(OBJECT_TYPE_PLAYER) {
  setHitTargetMask(HIT_TARGETS);
  addMoveCallback(&m_trap);
  for (Corvane::Field::ActionIcon& icon : m_actionIcons) {
    icon.setFollowTarget(this);
    icon.setOffset(tovix2d::Vec3(0.0f, 20.0f, 0.0f));
    icon.setScaleBoth(2.0f);
  }
}

// When the ray meets several icons, the first in array order is returned. The pointer leads into
// the player's own array, so the caller must not delete it.
Corvane::Field::ActionIcon* FieldPlayer::checkActionIconTouch(const Corvane::Field::Ray& ray, bool skipBoxes) {
  for (Corvane::Field::ActionIcon& icon : m_actionIcons) {
    if (icon.hitTest(ray, skipBoxes)) return &icon;
  }
  return nullptr;
}

Corvane::Field::ActionIcon* FieldPlayer::GetActionIcon(int index) {
  return index >= 0 && index < 3 ? &m_actionIcons[index] : nullptr;
}

bool FieldPlayer::IsAnyActionIconShown() const {
  for (const Corvane::Field::ActionIcon& icon : m_actionIcons)
    if (icon.isShown()) return true;
  return false;
}

FieldPlayer::~FieldPlayer() = default;

// Can be called again to replace the model. If the new model can't be made, it returns false
// before motion, clothes or collision are touched, but the priority offset is already gone.
bool FieldPlayer::InitPlayer(int resourceId) {
  // A new model replaces the old one, which the offset must let go first.
  DropPriorityOffset();
  if (!createModel(resourceId, true)) return false;
  SetupPriorityOffset();
  // Talk shows the first icon model, object and jump the second; a field without them keeps
  // icons that no ray meets.
  if (ResGraphicsManager* res = scene() != nullptr ? scene()->GetResGraphics() : nullptr) {
    for (Corvane::Field::ActionIcon& icon : m_actionIcons) {
      const int slot = icon.getType() == Corvane::Field::eACTION_ICON_TALK ? kResActionIconA : kResActionIconB;
      icon.setModel(res->cloneModel(slot));
    }
  }
  setShadowCaster(true);
  SetMotion_NotBlend(MOT_STAND);
  const int32_t saved = SynGame_GetPlayerClothes();
  if (!SetClothesFromSave(saved)) mClothes = 0;
  setFloorHitMask(1);
  setHitTargetMask(HIT_TARGETS);
  setHitSphere(0, Vector3(), MOVE_HIT_RADIUS);
  setMoveSpeed(MOVE_SPEED);
  setSpeedRate(1.0f);
  ResetTrap();
  return true;
}

bool FieldPlayer::NpcDoAction() {
  return call(m_links.offerNpcs);
}

// Last resort when nothing else claimed the player's step: offers the no-entry action and then
// lets the event mines check the position.
void FieldPlayer::NoEntryDoAction() {
  call(m_links.noEntry, mNoEntryId);
  call(m_links.eventMineUpdate, *this);
}

void FieldPlayer::exit() {
  // The icons stay with the player; leaving the field takes them out of its render root.
  for (Corvane::Field::ActionIcon& icon : m_actionIcons) {
    if (Vop::Mobile::ModelBasic* model = icon.getModel()) DetachIcon(*model);
  }
  DeleteEffect();
  DeleteSearchEffect();
  DeleteGestureEffect();
  DropPriorityOffset();
  destroyModel();
  StopNowGesutureSe();
}

// The effect may have ended by itself, so it is deleted just when still live. The id is forgotten
// either way, which makes a second call do nothing.
void FieldPlayer::DeleteEffect() {
  if (mRecoveryEffect >= 0 && call(m_links.effectLive, mRecoveryEffect)) call(m_links.effectDelete, mRecoveryEffect);
  mRecoveryEffect = -1;
}

// The previous floor's ground effects are released before the new ones load. Ids that are not
// positive or fail to load aren't kept, so the next release covers just what was really loaded.
int FieldPlayer::InitFloor() {
  SetMotion_NotBlend(MOT_STAND);
  for (const int32_t id : mGroundEffects) call(m_links.releaseEffect, id);
  mGroundEffects.clear();
  if (m_links.groundEffects) {
    for (const int32_t id : m_links.groundEffects())
      if (id > 0 && call(m_links.loadEffect, id)) mGroundEffects.push_back(id);
  }
  return 1;
}

// Picks the start by the way the map was entered: 1 is a route, 2 a written position, 3 a dodoz
// point, 4 an extra start, 5 a key start and 0 a numbered point. If the source of kinds 0 and 2 to
// 5 has no answer, the map's own start is used. Position and heading begin at zero, which is what
// remains when there is no place data. Either output may be null.
void FieldPlayer::GetStartPosInfo(Vector3* pos, float* dir) const {
  Vector3 p;
  float d = 0.0f;
  const FieldPlace* place = call(m_links.place);
  const auto fromMap = [&] {
    if (place != nullptr) place->GetStartInfo(&p, &d);
  };
  switch (call(m_links.startKind)) {
    case 1:
      if (place != nullptr) place->GetMapChangeStartInfo_Route(&p, &d, call(m_links.startRoute), call(m_links.startEntry));
      break;
    case 2:
      if (!call(m_links.startWritten, &p, &d)) fromMap();
      break;
    case 3:
      if (!call(m_links.dodozStart, &p, &d)) fromMap();
      break;
    case 4:
      if (!call(m_links.extraStart, &p, &d)) fromMap();
      break;
    case 5:
      if (!call(m_links.keyStart, &p, &d)) fromMap();
      break;
    case 0:
      if (!call(m_links.pointStart, &p, &d)) fromMap();
      break;
    default: fromMap(); break;
  }
  if (pos != nullptr) *pos = p;
  if (dir != nullptr) *dir = d;
}

// Placement points keep their heading in degrees; the player turns in radians.
bool FieldPlayer::StartAt(const FieldObjectPosData::OBJECT_POS_DATA* d, Vector3* pos, float* dir) {
  // Without a point both outputs stay untouched. With one, pos and dir must not be null, as they
  // are written unchecked; a heading of 90 degrees becomes about 1.571.
  if (d == nullptr) return false;
  *pos = d->pos;
  *dir = Vop::Deg2Rad(d->rot.y);
  return true;
}

// Goes from point number to index to record. A number of -1 means no point was asked for, and a
// lookup that gives no record ends as false in StartAt.
bool FieldPlayer::DodozStart(const FieldObjectPosData& data, int32_t point, Vector3* pos, float* dir) {
  if (point == -1) return false;
  return StartAt(data.GetDodozPointNullData(data.GetDodozPointIdx_Point(point)), pos, dir);
}

bool FieldPlayer::KeyStart(const FieldObjectPosData& data, int32_t section, int32_t index, Vector3* pos, float* dir) {
  return StartAt(data.GetAdjustPlayerNull_Key(section, index), pos, dir);
}

// Puts the player into the new area. Start kind 2 does not raise mAreaChangeMove, so a written
// position by itself starts no arrival move. Floor mask 2 is used on water and 1 on land, and
// water also forces the swim state.
int FieldPlayer::InitArea() {
  Vector3 pos;
  GetStartPosInfo(&pos, &mAreaChangeDir);
  if (call(m_links.startKind) != 2) mAreaChangeMove = 1;
  const bool water = call(m_links.onWater, pos);
  setFloorHitMask(water ? 2 : 1);
  setDir(mAreaChangeDir);
  // A player who arrives climbing keeps the ladder state and is placed with setPos instead of
  // initPos. ChangeAreaMoveIn takes the climb on from there.
  if (mState != kStateLadder) {
    initPos(pos, false);
  } else {
    setPos(pos);
    if (mAreaChangeKind == AREA_HD || mAreaChangeKind == AREA_HU) {
      SetNearLadder(false);
      mLadderReversed = mAreaChangeKind == AREA_HU;
    }
  }
  if (water) {
    mState = kStateSwim;
    mSubStep = 3;
    ChangeMotion(MOT_FLOAT);
    setMotionLoop(true);
    mSwimming = 1;
  } else {
    mSwimming = 0;
    mSubStep = 0;
    SetMotion_NotBlend(MOT_STAND);
  }
  // A talk can't go on in the new area, and with talk kind 0 the player would also stay fully
  // transparent.
  if (mState == kStateTalk) mState = kStateStand;
  // Has to follow the placing above, because the area id is worked out from the current position.
  InitStandAreaId();
  return 1;
}

void FieldPlayer::ExitArea() {
  mTalkKind = -1;
  mTalkPartner = nullptr;
  HideIcons();
}

int32_t FieldPlayer::CalcStandAreaId() const { return m_links.standAreaId ? m_links.standAreaId(getPos()) : 0; }

// A previous id of -1 says that no other area has been left since arrival.
void FieldPlayer::InitStandAreaId() {
  mStandAreaId = CalcStandAreaId();
  mPrevStandAreaId = -1;
}

// The previous id moves just when the area really changes: ids 3, 3, 5, 5 leave 5 as current and 3
// as previous, however long the player stays.
void FieldPlayer::UpdateStandAreaId() {
  const int32_t id = CalcStandAreaId();
  if (id == mStandAreaId) return;
  mPrevStandAreaId = mStandAreaId;
  mStandAreaId = id;
}

// Keeps mMotion in step with the base class. ChangeMotion_NotBlend, Move and EndOfMove compare
// against it, so setting a motion on FieldObject directly would mislead them.
void FieldPlayer::setMotion(int32_t motion) {
  mMotion = motion;
  FieldObject::setMotion(motion);
}

// Asking for the motion already playing does nothing, so this can be called every frame without
// restarting it; SetMotion_NotBlend passes the motion on even when it is the same.
void FieldPlayer::ChangeMotion_NotBlend(int32_t motion) {
  if (motion != mMotion) setMotion(motion);
}

void FieldPlayer::SetMotion_NotBlend(int32_t motion) { setMotion(motion); }

// Starts from the camera distance fade. Stealth can lower that value to its cap but never raise
// it, so a player who is already fainter stays so. The casts keep the ratio from being cut to a
// whole number.
float FieldPlayer::calculateAlpha() {
  if (mState == kStateTalk && mTalkKind == 0) return 0.0f;
  float a = camDistFade();
  const float cap = static_cast<float>(kStealthAlpha) / static_cast<float>(kAlphaMax);
  if (mStealth != 0 && a > cap) a = cap;
  return a;
}

// A translucent player is drawn with an offset priority, an opaque one with the default. Without a
// successful Setup the default branch is taken and m_priority is left alone.
void FieldPlayer::UpdatePriority() {
  if (getAlpha() < 1.0f && m_prioritySetUp)
    SetOfsRenderPriority();
  else
    SetDefRenderPriority();
}

// Before the model goes: the offset holds the model and puts its default back.
void FieldPlayer::DropPriorityOffset() {
  m_priorityOffset = -1;
  if (m_prioritySetUp) m_priority.Cleanup();
  m_prioritySetUp = false;
}

void FieldPlayer::SetupPriorityOffset() {
  DropPriorityOffset();
  if (Vop::Mobile::ModelBasic* model = getModel()) m_prioritySetUp = m_priority.Setup(model, 0, 128, 169);
}

// A negative offset means there is none to use, and the default priority is restored instead of
// keeping an old offset.
void FieldPlayer::SetOfsRenderPriority() {
  const int32_t offset = GetLenPrioOffset(3);
  if (offset < 0) {
    SetDefRenderPriority();
    return;
  }
  m_priorityOffset = offset;
  if (m_prioritySetUp) m_priority.ChangeToOfs(m_priorityOffset);
}

void FieldPlayer::SetDefRenderPriority() {
  m_priorityOffset = -1;
  if (m_prioritySetUp) m_priority.ChangeToDef();
}

// Changes the motion but not mState; a swimmer floats if keepWater is set and otherwise gets the
// standing motion.
void FieldPlayer::Wait(bool keepWater) {
  m_waiting = true;
  ChangeMotion(keepWater && mSwimming != 0 ? MOT_FLOAT : MOT_STAND);
}

// The swim case goes by motion, not state, so mState stays as it is. A climb or a jump matches
// neither test and carries on untouched.
void FieldPlayer::EndOfMove() {
  if (mState == kStateWalk) {
    ChangeMotion(MOT_STAND);
    mState = kStateStand;
  } else if (mMotion == MOT_SWIM) {
    ChangeMotion(MOT_FLOAT);
  }
}

void FieldPlayer::SetMotionEndState() {
  if (!isMotionEnd()) return;
  ChangeMotion(MOT_STAND);
  mState = kStateStand;
}

void FieldPlayer::CheckEventCollision_RunJump() {
  CheckJumpPlaceMove(call(m_links.jumpTouchesPlace));
}

void FieldPlayer::ResetPlayerAction() {
  ChangeMotion(MOT_STAND);
  mState = kStateStand;
  mSubStep = 0;
}

// A swimmer drops to floating but keeps state and sub-step; a full reset would put the player in
// the standing state while still in the water.
void FieldPlayer::ResetPlayerActionExt() {
  if (mState == kStateSwim) {
    ChangeMotion(MOT_FLOAT);
    return;
  }
  ResetPlayerAction();
}

void FieldPlayer::SetCameraDir() {
  if (!m_links.cameraDir) return;
  const float cam = m_links.cameraDir();
  if (cam != getRot().y) setDir(wrapAngle(cam));
}

// Turns from one heading towards another the short way round, by at most limit; a negative limit
// means no limit. Wrapping the difference does this: from 3.0 to -3.0 is -6.0, which wraps to
// about 0.283, so a limit of 0.1 gives 3.1 and not 2.9.
float FieldPlayer::GetRotatedDir(float from, float to, float limit) {
  float d = wrapAngle(to - from);
  if (limit >= 0.0f) {
    if (d > limit) d = limit;
    if (d < -limit) d = -limit;
  }
  return wrapAngle(from + d);
}

// Besides the unnamed 2 and 3, the allowed states are standing, walking, swimming, dancing, shock,
// whistling and sitting.
bool FieldPlayer::IsOpenMenuAble() const {
  if (mMenuLock != 0) return false;
  return mState == 0 || mState == 2 || mState == 3 || mState == 4 || mState == 18 || (mState >= 10 && mState <= 13);
}

bool FieldPlayer::IsRotateWithCamera() const {
  const int32_t s = mState;
  return s == 1 || s == 2 || (s >= 4 && s <= 9) || s == 16 || s == 17 || s == 19 || s > 21;
}

// The edge itself doesn't count: at offsets 3 and 4 the distance is 5, which is not below a radius
// of 5.
bool FieldPlayer::IsKeyQuestGoal() const {
  const FieldPlace* place = m_links.place ? m_links.place() : nullptr;
  Vector3 goal;
  float radius = 0.0f;
  if (place == nullptr || !place->GetKeyQuestGoal(&goal, &radius)) return false;
  // The goal counts on any floor height above or below it.
  const float dx = getPos().x - goal.x, dz = getPos().z - goal.z;
  return std::sqrt(dx * dx + dz * dz) < radius;
}

bool FieldPlayer::IsToramanaOverAble() const {
  return mAreaChangeMove == 0 && (mState == 0 || mState == 2 || mState == 4);
}

// Picks the motion that suits the state, moves, and then looks for map-change points, so the test
// uses the new position. In a hole the player keeps its heading. A climb returns early and never
// reaches CheckMapMove.
void FieldPlayer::Move(const Vector3& v) {
  bool turn = true;
  switch (mState) {
    case kStateHole: turn = false; break;
    case kStateSwim:
      if (mMotion == MOT_FLOAT) ChangeMotion(MOT_SWIM);
      break;
    case kStateJump:
    case kStateAirPlate: break;
    case kStateLadder:
      // The climb keeps the motion the input chose and goes straight up or down: a run
      // motion would lose the climb's direction and the ground would hold the player at its foot.
      moveDirect(v, false);
      return;
    default: ChangeMotion(MOT_RUN); break;
  }
  movePos(v, turn);
  CheckMapMove();
}

// A change already under way blocks a second one. The first enabled point that is touched settles
// the matter: even if its handler leaves the target below 0, no later point is tried.
void FieldPlayer::CheckMapMove() {
  if (mAreaChangeMove != 0 || !call(m_links.mapMoveAllowed)) return;
  const FieldPlace* place = call(m_links.place);
  const HitObj* hit = getMoveHit();
  if (place == nullptr || hit == nullptr) return;
  for (int i = 0; i < place->GetMapChangeInfoNum(); ++i) {
    const FieldPlace::ChangeInfo* info = place->GetMapChangeInfo(i);
    if (info == nullptr || !info->enabled || !HitObj::IsHit(hit, &info->hit, nullptr)) continue;
    // The handler works on this local record, so what it decides for one passage doesn't alter the
    // point itself.
    FieldPlace::TargetChangeInfo r = FieldPlace::MakeTargetChangeInfo(*info);
    call(m_links.closeMessage);
    mState = kStateStand;
    if (info->handler != nullptr) info->handler(&r);
    if (r.targetMap >= 0) {
      if (r.stageChange != 0)
        call(m_links.changeStage, r.targetMap, 0, r.startNo);
      else
        call(m_links.changeMap, r.targetMap, r.entry, r.pointOption, r.startNo);
      ChangeMotion(r.motion);
      mAreaChangeMove = 1;
      mAreaChangeKind = r.kind;
      mAreaChangeDir = r.direction;
      // Must come after mAreaChangeKind is set, because the kind decides whether the sound plays
      // now or later.
      ChangeAreaMoveSe(r.soundId);
    }
    return;
  }
}

void FieldPlayer::HideIcons() {
  for (Corvane::Field::ActionIcon& icon : m_actionIcons) icon.hide();
}

// With an exit pending just the base class runs, so no state step, offer or new map change can
// begin. Otherwise the state is stepped first, and the priority, stand area and icons then follow
// from where that left the player.
void FieldPlayer::update() {
  if (call(m_links.exitPending)) {
    FieldObject::update();
    return;
  }
  // Cases that leave this true have the search effect removed after the switch, so a state in
  // which the search goes on must set it to false.
  bool hide = true;
  switch (mState) {
    case kStateLadder: LadderUpdate(); break;
    case kStateSlide: SliderUpdate(); break;
    case kStateBridge: CrossBridgeUpdate(); break;
    case kStateRecovery: RecoveryUpdate(); break;
    case kStateDance:
      if (mSubAction == 1 && isMotionEnd()) {
        // Set before the motion is chosen, since GetDanceMotionNum reads it: 1 becomes 2 and 44
        // gives way to 45.
        mSubAction = 2;
        ChangeMotion(GetDanceMotionNum());
      }
      break;
    case kStateShock:
    case kStateWhistle:
      PlayMoveSE(false, mState == kStateShock ? SHOCK_START_FRAME : WHISTLE_START_FRAME);
      if (isMotionEnd()) {
        ChangeMotion(MOT_STAND);
        mState = kStateStand;
      }
      break;
    case kStateSit:
      if (mSubAction == 1 && isMotionEnd()) {
        mSubAction = 2;
        ChangeMotion(MOT_SIT);
      }
      break;
    case kStateJump:
      CheckJumpPlaceMove(call(m_links.jumpTouchesPlace) || IsDownWalkCollision() || IsSliderCollision() ||
                         IsLadderCollision());
      SetJumpMotionEndState();
      // Event mines get their turn only when no item was offered.
      if (call(m_links.offerItems) == 0) call(m_links.eventMineNonStop, *this);
      break;
    case kStateJumpPlace:
      SetJumpMotionEndState();
      call(m_links.offerItems);
      break;
    case kStateHole:
      // Inside a hole the search still offers talk and action (only the jump is withheld).
      DownWalkUpdate();
      DefaultStep();
      hide = false;
      break;
    case kStateJumpOut:
      JumpOutUpdate();
      hide = false;
      break;
    case kStateSwim:
      WaterMoveUpdate();
      // The order is a priority: a running script stops everything, then items, then the
      // waterfall, and the no-entry action comes when none of them applied.
      if (!call(m_links.scriptRuns) && call(m_links.offerItems) == 0 && !CheckWaterFall()) NoEntryDoAction();
      SetSearchEffect();
      call(m_links.searchEffect);
      hide = false;
      break;
    case kStateWaterFall: WaterFallUpdate(); break;
    case kStateBlown:
      SetMotionEndState();
      hide = false;
      break;
    default:
      DefaultStep();
      hide = false;
      break;
  }
  if (hide) DeleteSearchEffect();
  if (m_links.naviPos) m_links.naviPos(getPos());
  UpdatePriority();
  UpdateStandAreaId();
  if (!CheckGestureMove() && mGestureEffect) DeleteGestureEffect();
  if (mBaseUpdate != 0) FieldObject::update();
  UpdateIcons();
}

// Models are attached just when they have no parent, as this runs on each update and must not
// attach one twice. An icon without a model is still updated.
void FieldPlayer::UpdateIcons() {
  Vop::Mobile::RenderNodeMobile* root = scene() != nullptr ? scene()->GetRenderRoot() : nullptr;
  for (Corvane::Field::ActionIcon& icon : m_actionIcons) {
    icon.update();
    Vop::Mobile::ModelBasic* model = icon.getModel();
    if (model == nullptr) continue;
    // The icons go and come with the player: a hidden player shows none of them.
    if (isActive()) {
      if (root != nullptr && model->getParent() == nullptr) root->Attach(model);
    } else {
      DetachIcon(*model);
    }
  }
}

// A model may hang under a node other than the render root. The root takes it out through its own
// Detach; for another parent, or when there is no scene, it is removed as a plain child.
void FieldPlayer::DetachIcon(Vop::Mobile::ModelBasic& model) {
  tovix2d::Node* parent = model.getParent();
  if (parent == nullptr) return;
  Vop::Mobile::RenderNodeMobile* root = scene() != nullptr ? scene()->GetRenderRoot() : nullptr;
  if (parent == root)
    root->Detach(&model);
  else
    parent->removeChild(&model, false);
}

// Tries the possible actions in order of priority: script, gimmicks, characters, items, places
// such as ladders and slides, then jump-out, water and recovery, and at last the no-entry action.
// The first that applies ends the chain, and each way out runs the search once.
void FieldPlayer::DefaultStep() {
  // A climb sets its own speed, which the walking values would overwrite.
  if (mState != kStateLadder) {
    setMoveSpeed(MOVE_SPEED);
    setSpeedRate(1.0f);
  }
  const auto search = [this] {
    SetSearchEffect();
    call(m_links.searchEffect);
  };
  if (call(m_links.scriptRuns)) return search();
  // Used when an offer returned 1: auto-run halts there if an icon is actually shown. Other
  // nonzero results skip this and go on to the search.
  const auto nearTarget = [this, &search] {
    if (IsAnyActionIconShown() || call(m_links.actionIconShown)) StopAutoRun(false);
    search();
  };
  const int32_t gimmick = call(m_links.offerGimmicks);
  if (gimmick == 1) return nearTarget();
  if (gimmick != 0 || NpcDoAction()) return search();
  const int32_t item = call(m_links.offerItems);
  if (item == 1) return nearTarget();
  if (item != 0) return search();
  // Places are entered just from sub-step 0 with the field not held; otherwise a move already in
  // progress could be started anew. The checks after this block run in either case.
  if (mSubStep == 0 && !FieldHeld()) {
    const Vector3 at = getPos();
    if (call(m_links.placeMove) || CheckLadderMove() || CheckSliderMove(at) || CheckDownWalkMove(at)) return search();
  }
  if (!CheckJumpOutMove() && !CheckWaterMove() && !CheckRecoverySpot()) NoEntryDoAction();
  search();
}

// Unit vector on the ground: heading 0 points along +z and a quarter turn along +x.
Vector3 FieldPlayer::GetChangeAreaVec() const {
  return Vector3(std::sin(mAreaChangeDir), 0.0f, std::cos(mAreaChangeDir));
}

// Gives the zero vector when no enabled point is touched. If several overlap, the last one in the
// list sets the position.
Vector3 FieldPlayer::GetChangeInfoPos_Hit() const {
  Vector3 at;
  const FieldPlace* place = call(m_links.place);
  const HitObj* hit = getMoveHit();
  if (place == nullptr || hit == nullptr) return at;
  for (int i = 0; i < place->GetMapChangeInfoNum(); ++i) {
    const FieldPlace::ChangeInfo* info = place->GetMapChangeInfo(i);
    if (info != nullptr && info->enabled && HitObj::IsHit(hit, &info->hit, nullptr)) at = info->position;
  }
  return at;
}

// Some kinds sound at once; for the others the id waits in mAreaChangeSe until PlayAreaSe. Zero
// means no sound.
void FieldPlayer::ChangeAreaMoveSe(int32_t sound) {
  if (ChangeSoundAtOnce(mAreaChangeKind)) {
    if (sound != 0) call(m_links.playSe, sound);
    mAreaChangeSe = 0;
  } else {
    mAreaChangeSe = sound;
  }
}

// Starts a change that didn't come from touching a point, with the same fields CheckMapMove sets.
// The kind again has to be stored before the sound is handed over.
void FieldPlayer::SetChangeMapInfo(int32_t motion, int32_t kind, float direction, int32_t sound) {
  ChangeMotion(motion);
  mAreaChangeKind = kind;
  mAreaChangeMove = 1;
  mAreaChangeDir = direction;
  ChangeAreaMoveSe(sound);
}

// Clears the id after playing, so the sound is heard once even though both the door turn and
// ChangeAreaMoveOutEnd call this.
void FieldPlayer::PlayAreaSe() {
  if (mAreaChangeSe == 0) return;
  call(m_links.playSe, mAreaChangeSe);
  mAreaChangeSe = 0;
}

// Turns at most 18 degrees a call, so a quarter turn takes five calls; instant passes a negative
// limit and faces the way at once.
void FieldPlayer::ChangeAreaMovePlayerRotate(bool instant) {
  static const float kLimit = degToRad(18.0f);
  setDir(GetRotatedDir(getRot().y, mAreaChangeDir, instant ? -1.0f : kLimit));
}

// Without reset the camera swings by at most 12 degrees a call, slower than the player turns.
void FieldPlayer::ChangeAreaMoveCameraRotate(bool reset) {
  static const float kLimit = degToRad(12.0f);
  if (reset) {
    call(m_links.cameraReset, mAreaChangeDir);
  } else if (m_links.cameraDir) {
    call(m_links.cameraSetDir, GetRotatedDir(m_links.cameraDir(), mAreaChangeDir, kLimit));
  }
}

// Meant to be called repeatedly while a change is under way; each call moves the departure of the
// current kind one step on. Kinds with several phases keep their place in mAreaMoveStep.
void FieldPlayer::ChangeAreaMoveOut() {
  if (mAreaChangeMove == 0) return;
  switch (mAreaChangeKind) {
    case AREA_RUN:
      mState = kStateWalk;
      ChangeMotion(MOT_RUN);
      movePos(GetChangeAreaVec(), true);
      break;
    case AREA_DOOR:
    case AREA_STAND:
      mState = kStateStand;
      ChangeMotion(MOT_DOOR_TURN);
      if (getAnimFrame() == 8) PlayAreaSe();
      ChangeAreaMovePlayerRotate(false);
      break;
    case AREA_HU:
    case AREA_HUST:
      mState = kStateLadder;
      mSubStep = 2;
      ChangeMotion(MOT_LADDER_UP);
      moveDirect(Vector3(0.0f, 1.0f, 0.0f), false);
      break;
    case AREA_HD:
      mState = kStateLadder;
      mSubStep = 2;
      ChangeMotion(MOT_LADDER_DOWN);
      moveDirect(Vector3(0.0f, -1.0f, 0.0f), false);
      break;
    case AREA_EF: ChangeAreaMoveOutEf(); break;
    case AREA_BUBBLE:
      mState = kStateSwim;
      mSubStep = 3;
      ChangeMotion_NotBlend(MOT_SWIM);
      movePos(GetChangeAreaVec(), true);
      break;
    case AREA_SM: ChangeAreaMoveOutSm(); break;
    case AREA_BA: ChangeAreaMoveOutBa(); break;
    default: break;
  }
}

// Step 0 holds the player and starts the effect at the touched point. Step 1 lets 50 calls pass
// and hides the player on the next. Step -1 matches neither branch, so nothing more happens until
// ChangeAreaMoveOutEnd resets it.
void FieldPlayer::ChangeAreaMoveOutEf() {
  if (mAreaMoveStep == 0) {
    call(m_links.stop, 1);
    mAreaHold = true;
    ChangeMotion(MOT_STAND);
    call(m_links.worldEffect, kEffectExitEffect, GetChangeInfoPos_Hit());
    mAreaMoveStep = 1;
    mAreaMoveCount = 0;
  } else if (mAreaMoveStep == 1) {
    if (mAreaMoveCount++ >= 50) {
      setActive(false);
      m_disp = false;
      mAreaMoveStep = -1;
      mAreaHold = false;
    }
  }
}

// The start motion is set once and must end before step 2 walks on at 0.3 of the normal vector;
// mAreaHold stays up until then.
void FieldPlayer::ChangeAreaMoveOutSm() {
  switch (mAreaMoveStep) {
    case 0:
      call(m_links.stop, 1);
      mAreaHold = true;
      call(m_links.cameraMode, 3, 3);
      ChangeMotion(MOT_HOLE_START);
      setMotionLoop(false);
      setDir(wrapAngle(mAreaChangeDir));
      mAreaMoveStep = 1;
      break;
    case 1:
      if (isMotionEnd()) {
        ChangeMotion(MOT_HOLE_WALK);
        mAreaMoveStep = 2;
        mAreaHold = false;
      }
      break;
    case 2: movePos(GetChangeAreaVec() * 0.3f, true); break;
    default: break;
  }
}

void FieldPlayer::ChangeAreaMoveOutBa() {
  const Vector3 v = GetChangeAreaVec() * 0.6f;
  mState = kStateSwim;
  mSubStep = 3;
  ChangeMotion_NotBlend(MOT_FLOAT);
  if (mAreaMoveStep == 0) {
    call(m_links.stop, 1);
    mAreaHold = true;
    call(m_links.cameraFix);
    mAreaMoveStep = 1;
    mAreaMoveCount = 0;
  } else if (mAreaMoveStep == 1) {
    movePos(v, true);
    movePos(v, true);
    // The counter is tested before it rises, so this phase lasts 11 calls with two moves each;
    // afterwards there is one move a call.
    if (mAreaMoveCount++ >= 10) {
      mAreaHold = false;
      mAreaMoveStep = 2;
      mAreaMoveCount = 0;
    }
  } else if (mAreaMoveStep == 2) {
    movePos(v, true);
  }
}

// Plays a sound that is still waiting. The step returns to 0 so the arrival begins at its first
// phase, while mAreaChangeKind is kept for ChangeAreaMoveIn.
void FieldPlayer::ChangeAreaMoveOutEnd() {
  PlayAreaSe();
  mAreaMoveStep = 0;
  mAreaChangeMove = 0;
}

// Plays the arrival that matches the departure. It does nothing when no change is marked, or when
// there is no kind and the start wasn't a route. While a script runs the player just stands or
// floats, and the arrival goes on afterwards.
void FieldPlayer::ChangeAreaMoveIn() {
  if (mAreaChangeMove == 0) return;
  if (call(m_links.startKind) != 1 && mAreaChangeKind == AREA_NONE) return;
  if (call(m_links.scriptRuns)) {
    ChangeMotion(mSwimming != 0 ? MOT_FLOAT : MOT_STAND);
    return;
  }
  switch (mAreaChangeKind) {
    case AREA_RUN:
      mState = kStateWalk;
      ChangeMotion(MOT_RUN);
      movePos(GetChangeAreaVec(), true);
      ChangeAreaMoveCameraRotate(true);
      break;
    case AREA_DOOR:
    case AREA_STAND:
      ChangeMotion(MOT_STAND);
      mState = kStateStand;
      mSubStep = 0;
      ChangeAreaMovePlayerRotate(true);
      ChangeAreaMoveCameraRotate(true);
      break;
    case AREA_HU:
    case AREA_HD: {
      const bool up = mAreaChangeKind == AREA_HU;
      const int32_t motion = up ? MOT_LADDER_UP : MOT_LADDER_DOWN;
      mState = kStateLadder;
      mSubStep = 2;
      ChangeMotion(motion);
      // At the ladder's end the climb motion holds until the field runs again.
      if (isHasigoAreaIn(motion))
        moveDirect(Vector3(0.0f, up ? 1.0f : -1.0f, 0.0f), false);
      else
        FieldObject::setAnimStepFrame(0.0f);
      break;
    }
    case AREA_EF:
      ChangeMotion(MOT_STAND);
      mState = kStateStand;
      mSubStep = 0;
      break;
    case AREA_BUBBLE:
      mState = kStateSwim;
      mSubStep = 3;
      ChangeMotion_NotBlend(MOT_SWIM);
      movePos(GetChangeAreaVec(), true);
      ChangeAreaMoveCameraRotate(true);
      break;
    case AREA_BLOW:
      mState = kStateBlown;
      ChangeMotion(MOT_BLOWN);
      setMotionLoop(false);
      break;
    case AREA_SM: ChangeAreaMoveInSm(); break;
    case AREA_BA:
      mState = kStateSwim;
      mSubStep = 3;
      ChangeMotion_NotBlend(MOT_FLOAT);
      break;
    // This kind leaves by climbing but arrives on foot, so what the ladder changed is undone here:
    // place index, collision, speed and state.
    case AREA_HUST:
      mState = kStateStand;
      mSubStep = 0;
      mPlaceIndex = -1;
      setHitEnabled(true);
      setMoveSpeed(MOVE_SPEED);
      setSpeedRate(1.0f);
      ChangeMotion(MOT_STAND);
      initPos(getPos(), false);
      break;
    default: break;
  }
  call(m_links.eventMineUpdate, *this);
}

// Walks at 0.3 of the normal vector until the fade-in has ended, then plays the closing motion.
// mAreaMoveCamera makes sure the camera is handed back once, although step 2 repeats until
// ChangeAreaMoveInEnd.
void FieldPlayer::ChangeAreaMoveInSm() {
  switch (mAreaMoveStep) {
    case 0:
      call(m_links.cameraMode, 3, 3);
      mState = kStateStand;
      ChangeMotion_NotBlend(MOT_HOLE_WALK);
      mAreaMoveCamera = 0;
      mAreaMoveStep = 1;
      break;
    case 1:
      movePos(GetChangeAreaVec() * 0.3f, true);
      if (call(m_links.fadeInEnded)) {
        ChangeMotion(MOT_HOLE_END);
        setMotionLoop(false);
        mAreaMoveStep = 2;
      }
      break;
    case 2:
      if (isMotionEnd() && mAreaMoveCamera == 0) {
        call(m_links.cameraNormal);
        mAreaMoveCamera = 1;
      }
      break;
    default: break;
  }
}

// Clearing the kind matters as well as the flag: AREA_NONE tells the next ChangeAreaMoveIn that no
// arrival is left to play.
void FieldPlayer::ChangeAreaMoveInEnd() {
  mAreaChangeKind = AREA_NONE;
  mAreaMoveStep = 0;
  mAreaChangeMove = 0;
}
