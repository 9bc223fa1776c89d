/*
 * Runs a single field monster: model and motions, fading with the player's distance, walking,
 * burrowing, effects, dropped items and the contact that starts a battle. MonsterInit comes first,
 * because size, search ranges and speeds follow from the record it loads. MonsterUpdate then
 * advances fade, behaviour and contact, while update drives animation and effects through the base
 * object. The behaviours call the movement methods, which keep a wanted height offset and the one
 * already contained in the position. Services, links and the sound buffer are static and shared by
 * the monsters.
 */
#include "Tarno/Field/FieldMonster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "GameData/EnmyKind.h"
#include "Math/Angle.h"
#include "Math/Random.h"
#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldMonsterAIBase.h"
#include "Tarno/Field/FieldMonsterEncounter.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterHitParam.h"
#include "Tovix2dEx/Animate3D.h"
#include "Tarno/Field/FieldObjectManager.h"

using Vop::Mobile::Vector3;

namespace {

// Shared by the monsters. The handlers may be left empty and are tested before use, so an unset
// one yields a default or skips the action.
FieldMonster::Services sServices;
FieldMonster::Links sLinks;

// This and the next two tables are indexed by size rank 0 to 8; validRank must pass before any of
// them is read.
constexpr float kMoveHitSize[9] = {3.6f, 8.0f, 22.5f, 25.0f, 40.0f, 60.0f, 80.0f, 100.0f, 120.0f};
constexpr int kDepthBury[9] = {10, 15, 20, 30, 40, 50, 80, 100, 120};
constexpr float kMoveEffectScale[9] = {1, 1, 1, 2, 2, 2, 5, 5, 5};
// The three search tables are read with type - 1 and belong together by row; the angles are in
// degrees until GetMonsterSearchAngle converts them.
constexpr float kSearchDist[13] = {100, 250, 100, 100, 250, 100, 100, 500, 1000, 70, 10, 0, 300};
constexpr float kSearchAngle[13] = {45, 45, 90, 180, 180, 180, 45, 45, 180, 45, 45, 0, 180};
constexpr float kSearchHeight[13] = {50, 50, 50, 50, 50, 150, 100, 50, 50, 50, 50, 0, 50};
// Read with type - 2, unlike the search tables: type 2 is the first entry.
constexpr uint32_t kMoveType[12] = {4, 8, 32, 16, 255, 12, 36, 20, 24, 48, 28, 52};

// Fixed model offsets of the single records 0-20 on the map "KAA06".
constexpr float kKaa06Ofs[21][3] = {
    {0, 0, 200}, {100, 0, 500}, {0, 0, 750}, {0, 0, 700}, {0, 0, 500}, {0, 0, 500}, {0, 0, 500},
    {0, 0, 200}, {0, 0, 400},   {0, 0, 300}, {0, 0, 200}, {0, 0, 400}, {0, 0, 300}, {0, 0, 200},
    {0, 0, 100}, {0, 0, 100},   {0, 0, 0},   {0, 0, -50}, {0, 0, -50}, {0, 0, 500}, {0, 0, -50},
};

constexpr uint32_t kCautionSe = 16777987;
constexpr uint32_t kEcologySe = 16778022;
constexpr int kReactionEffect = 6;

bool validRank(int rank) { return rank >= 0 && rank <= 8; }

// Turns about the vertical axis so that (0, 0, 1) becomes (sin a, 0, cos a), the same convention
// as GetFrontVec; formation offsets therefore agree with the facing angle.
Vector3 rotY(const Vector3& v, float a) {
  const float s = std::sin(a), c = std::cos(a);
  return Vector3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

// Squared distance on the ground plane; compare it with a squared radius.
float horizontalSq(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// A field object blocks at these answers of the object hit scan.
bool objectBlocks(int code) { return code == 0 || code == 1 || code == 3 || code == 4 || code == 6; }

}  // namespace

// Filled by SetMonsterSE from any monster and emptied by PlayMonsterSE.
FieldMonster::SeSlot FieldMonster::sSeBuf[4];

void FieldMonster::SetServices(Services services) { sServices = std::move(services); }
void FieldMonster::SetLinks(const Links& links) { sLinks = links; }
const FieldMonster::Services& FieldMonster::services() { return sServices; }
const FieldMonster::Links& FieldMonster::links() { return sLinks; }

FieldMonster::FieldMonster(int memberIdx) : FieldObject(OBJECT_TYPE_MONSTER), mMemberIdx(memberIdx) {
  mEffectList.reserve(EFFECT_MAX);
  mRetiredAI.reserve(4);
  std::fill(std::begin(mMaterialAnimIdx), std::end(mMaterialAnimIdx), -1);
}

FieldMonster::~FieldMonster() {
  mInterruptAI.reset();
  mMainAI.reset();
  mRetiredAI.clear();
  // Goes through sLinks.items when an item is carried, so that link must still be valid, or null,
  // when a monster is destroyed.
  DeleteShoulderItem();
  mEncounter.reset();
}

// --- tables ---

int FieldMonster::sizeRank() const { return EnmyKind_GetDataSize9Rank(mKind); }

int FieldMonster::GetDataSize() const { return SynGame_GetMonsterDataSize(mKind, nullptr); }

float FieldMonster::GetMonsterMoveHitSize(int kind) {
  const int rank = EnmyKind_GetDataSize9Rank(kind);
  if (validRank(rank)) return kMoveHitSize[rank];
  const char* key = sServices.mapKey ? sServices.mapKey() : nullptr;
  // A kind without a rank gets 500 on this one map and 0 elsewhere.
  return key != nullptr && std::strcmp(key, "KAA06") == 0 ? 500.0f : 0.0f;
}

int FieldMonster::GetMonsterDepthBury(int kind) {
  const int rank = EnmyKind_GetDataSize9Rank(kind);
  return validRank(rank) ? kDepthBury[rank] : 0;
}

float FieldMonster::GetMonsterDepthBuryFloat(int kind) { return static_cast<float>(GetMonsterDepthBury(kind)); }

float FieldMonster::GetMoveEffectScaleSize() const {
  const int rank = sizeRank();
  return validRank(rank) ? kMoveEffectScale[rank] : 0.0f;
}

// Types run from 1 to 13; type 8 reads entry 7 and gives 500. Any other type gives 0, as in the
// two methods below.
float FieldMonster::GetMonsterSearchDist(int type) { return type >= 1 && type <= 13 ? kSearchDist[type - 1] : 0.0f; }
float FieldMonster::GetMonsterSearchAngle(int type) {
  return type >= 1 && type <= 13 ? Vop::Deg2Rad(kSearchAngle[type - 1]) : 0.0f;
}
float FieldMonster::GetMonsterSearchHeight(int type) {
  return type >= 1 && type <= 13 ? kSearchHeight[type - 1] : 0.0f;
}
// Type 2 gives 4 and type 13 gives 52. Type 1 and types outside the table give 255, and so does
// type 6 from its own entry.
uint32_t FieldMonster::GetMonsterMoveType(int type) { return type >= 2 && type <= 13 ? kMoveType[type - 2] : 255u; }

const FieldEncountData::SINGLE_MONSTER_DATA* FieldMonster::GetSingleData() const {
  // Fetched from the generator on each call; null without a generator or a matching record, so
  // callers test it.
  return sLinks.generator != nullptr ? sLinks.generator->GetSingleMonsterData(mSingleDataIdx) : nullptr;
}

bool FieldMonster::mapKeyIs(const char* key) const {
  const char* k = sServices.mapKey ? sServices.mapKey() : nullptr;
  return k != nullptr && std::strcmp(k, key) == 0;
}

bool FieldMonster::mapKeyHas(const char* key) const {
  const char* k = sServices.mapKey ? sServices.mapKey() : nullptr;
  // Matches anywhere in the key, whereas mapKeyIs needs the whole key to be equal.
  return k != nullptr && std::strstr(k, key) != nullptr;
}

// --- life cycle ---

bool FieldMonster::MonsterInit(int singleDataIdx) {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec =
      sLinks.generator != nullptr ? sLinks.generator->GetSingleMonsterData(singleDataIdx) : nullptr;
  // Fails before any field is changed, so the monster keeps its former record.
  if (rec == nullptr) return false;
  mSingleDataIdx = singleDataIdx;
  // Must be set before init and the size queries below, which look up their values by kind.
  mKind = rec->kind;
  mEnemyId = rec->enemyPrmId;
  init(sLinks.generator->GetGetFieldMonsterResourceID(mKind));
  // Size 2 is exempt from being stopped by other monsters; SetDefaultMoveHitType keeps the same
  // exception.
  if (GetDataSize() != 2) setHitTargetMask(HIT_TARGET_MONSTER);

  const int rank = sizeRank();
  float radius = validRank(rank) ? kMoveHitSize[rank] : (mapKeyIs("KAA06") ? 500.0f : 0.0f);
  // The sphere is sized once, from the scale at this moment: rank 2 at scale 2 gives 45. A later
  // scale change does not pass through here.
  radius *= getScale().x;
  // Transmigration runs this method again on the same object; the test keeps it from adding more
  // spheres, and sphere 0 is overwritten.
  if (getHitSphereCount() == 0) addHitSphere(DEFAULT_HIT_SPHERE_NUM);
  const Vector3 ofs = sLinks.hitParam != nullptr ? sLinks.hitParam->GetMonsterHitOfs(mKind) : Vector3();
  setHitSphere(0, ofs, radius);

  if (mapKeyIs("KAA06") && singleDataIdx >= 0 && singleDataIdx <= 20) {
    const float* o = kKaa06Ofs[singleDataIdx];
    setPosOffset(Vector3(o[0], o[1], o[2]));
  }

  mFootSe = static_cast<int32_t>(EnmyKind_GetFootSe(mKind));
  setStepSE(mFootSe, static_cast<float>(getStepSeInterval()));
  SetEncountBgmStop();

  mCautSearchDist = GetMonsterSearchDist(rec->cautSearchType);
  mCautSearchAngle = GetMonsterSearchAngle(rec->cautSearchType);
  mCautSearchHeight = GetMonsterSearchHeight(rec->cautSearchType);
  mEcoSearchDist = GetMonsterSearchDist(rec->ecoSearchType);
  mEcoSearchAngle = GetMonsterSearchAngle(rec->ecoSearchType);
  mEcoSearchHeight = GetMonsterSearchHeight(rec->ecoSearchType);

  mEscapeAIType = rec->escapeAIType;
  mCautionAIType = rec->cautionAIType;
  mLargeAIType = rec->largeAIType;
  setFloorHitMask(GetMonsterMoveType(rec->moveType));

  // Takes the group's speed, or 1 if no group is set yet; whoever assigns the group later has to
  // apply the speed again.
  SetMainAnimMoveSpeed();
  mEncounter = std::make_unique<FieldMonsterEncounter>(this, sLinks.generator->GetPlaceListKind());
  if (mapKeyIs("MAA10") && hasModel()) setShadowCaster(false);
  return true;
}

void FieldMonster::init(int modelResId) {
  mModelResId = modelResId;
  SetModel();
}

bool FieldMonster::SetModel() {
  // On failure nothing below runs: motion, alpha and shadow stay as they were.
  if (!createModel(mModelResId + 124, GetDataSize() == 2)) return false;
  // Needs the new model, since the table is derived from its clip names, and must precede
  // updateMaterial, which can start a material animation from it.
  SetMaterialAnimList();
  // The first motion is set without a blend.
  const bool blend = isUseModelMode();
  setUseModelMode(false);
  setMotion(mMotionId);
  setUseModelMode(blend);
  setShadowCaster(true);
  if (GetDataSize() != 2 && getModel() != nullptr) getModel()->enableUserFlags(4, true);
  // The model starts invisible; FadeUpdate brings it up from there.
  setAlpha(0.0f, true, false);
  updateMaterial(false);
  return true;
}

void FieldMonster::exit() {
  mEncounter.reset();
  deleteAllEffect();
  destroyModel();
}

void FieldMonster::update() {
  const bool wait = sServices.isStopWait && sServices.isStopWait();
  if (wait) {
    if (!isLoop() && (mFlags & FLAG_LOOP_ENABLE) != 0 && (mFlags & FLAG_LOOP_FORCED) == 0) {
      // The flag records that the loop was switched on here, so that after the wait only a forced
      // loop is switched off and one the monster chose itself stays.
      mFlags |= FLAG_LOOP_FORCED;
      setLoop(true);
    }
  } else if ((mFlags & FLAG_LOOP_FORCED) != 0) {
    mFlags &= ~static_cast<uint64_t>(FLAG_LOOP_FORCED);
    setLoop(false);
  }
  FieldObject::update();
  updateAnimationSkip();
  UpdateEffectParam();
  // Set after the base update, so the current visibility decides whether animation is skipped.
  setAnimationSkipFlag(0, !CheckFrustumCulling());
}

void FieldMonster::MonsterUpdate(bool updateAI, bool updateFade) {
  // Leaves before the step depth changes, so behaviours retired earlier stay in the list until a
  // later step completes.
  if (sServices.sceneChangePending && sServices.sceneChangePending()) return;
  // Counts nested steps: the retired behaviours are freed when the outermost one ends.
  ++mStepDepth;
  mIsDisguise = false;
  // Valid for one step; moveNext sets it again if a move fails in that way.
  mFlags &= ~static_cast<uint64_t>(FLAG_MOVE_FAIL);
  // Must run for inactive monsters too: CheckFadeDefault wakes one only after its alpha has risen
  // above 0.
  if (updateFade) FadeUpdate();
  if (!isActive()) {
    DeleteShoulderItem();
  } else {
    mIsInCamView = CheckFrustumCulling();
    FieldMonsterAIBase* running = GetRunningAI();
    const FieldMonster* tamed = sServices.tamedMonster ? sServices.tamedMonster() : nullptr;
    // A monster being inhaled is switched to behaviour 404 only once it has appeared, is not the
    // tamed one and runs no locked behaviour.
    if ((mFlags & FLAG_INHALE) != 0 && mIsAppearance && (running == nullptr || !running->mIsLock) && tamed != this) {
      InterruptAIOff();
      SetLarge(true, 404);
    }
    // An empty main slot (an id outside the table) has nothing to run.
    if (updateAI) {
      // Fetched again instead of using running, because the switch above may have replaced it.
      if (FieldMonsterAIBase* ai = GetRunningAI()) ai->Update();
    }
    // Checked after the behaviour has moved the monster, so the contact belongs to the new
    // position.
    if (IsCollisionPlayer()) {
      if (IsTamed()) {
        if (sServices.setTamedMonster) sServices.setTamedMonster(this);
      } else {
        if (mEncounter) mEncounter->EncountBattleSetUp(mBattleHpRate);
        if (sServices.changeBattle) sServices.changeBattle(mIsEncountBgmStop, true);
      }
    }
    if (mInterruptInterval > 0) --mInterruptInterval;
    UpdateShoulderItem();
    UpdateMonsterNotHit();
  }
  // Behaviours replaced during this step may have been running their own Update.
  if (--mStepDepth == 0) mRetiredAI.clear();
}

void FieldMonster::FadeUpdate() {
  if (mFadeFrameReq == mFadeFrame) {
    // Count over length: 15 of 60 gives 0.25. A length of 0 means fully visible and avoids the
    // division.
    const float a = mFadeFrameReq > 0 ? static_cast<float>(mFadeCount) / static_cast<float>(mFadeFrameReq) : 1.0f;
    setAlpha(std::min(1.0f, a), true, false);
  } else {
    // The length changed: rescale the count so that the visible alpha stays.
    mFadeFrame = mFadeFrameReq;
    // At alpha 0.5, a change of length from 30 to 60 puts the count at 30, so the picture does not
    // jump.
    const int c = static_cast<int>(getAlpha() * static_cast<float>(mFadeFrameReq));
    mFadeCount = std::min(mFadeFrameReq, std::max(0, c));
  }
  // The forced fade-out overrides whatever direction the distance checks have chosen.
  if ((mFlags & FLAG_FORCE_FADE_OUT) != 0)
    --mFadeCount;
  else if (mFadeDir == 1)
    ++mFadeCount;
  else if (mFadeDir == 2)
    --mFadeCount;
  // The clamp makes the ends exact: 0 over the length is 0 and the full count is 1, which the
  // equality tests on alpha in the fade checks depend on.
  mFadeCount = std::max(0, std::min(mFadeCount, mFadeFrame));
}

bool FieldMonster::CheckFade() {
  FieldMonsterAIBase* ai = GetRunningAI();
  return ai != nullptr ? ai->CheckFade() : false;
}

bool FieldMonster::CheckFadeDist() const {
  // Without a generator the limit is 0, so any positive distance counts as far.
  const float d = sLinks.generator != nullptr ? sLinks.generator->GetFadeDist(mKind) : 0.0f;
  return mPlayerDist > d;
}

void FieldMonster::CheckFadeDefault() {
  if (CheckFadeDist()) {
    mFadeDir = 2;
    // Put to sleep only when fully faded and not locked, so it does not vanish in view; its
    // behaviour is then set back to the start.
    if (!IsAILock() && getAlpha() == 0.0f && isActive()) {
      InterruptAIOff();
      setGroupSpeedAndInitMain();
      setActive(false);
      DisableMaterialAnim();
    }
  } else {
    mFadeDir = 1;
    // The order is reversed here: the fade has to lift alpha above 0 first, then the monster is
    // activated.
    if (getAlpha() > 0.0f && !isActive()) {
      setActive(true);
      EnableMaterialAnim();
    }
  }
  // While a forced fade-out runs, its own length is left alone.
  if ((mFlags & FLAG_FORCE_FADE_OUT) == 0) mFadeFrameReq = DEFAULT_FADE_FRAME;
}

void FieldMonster::CheckFadeSpecial() {
  const bool unforced = (mFlags & FLAG_FORCE_FADE_OUT) == 0;
  if (CheckFadeDist()) {
    const bool unlocked = !IsAILock();
    // Sequence 2 marks the main behaviour as faded out by distance; the return path below acts
    // only on this mark.
    if (unlocked && mMainAI && mMainAI->mSeq != 2) {
      InterruptAIOff();
      mMainAI->mSeq = 2;
    }
    // A main behaviour already in sequence 2 may go to sleep even under a lock; otherwise the lock
    // keeps the monster active.
    if ((unlocked || (mMainAI && mMainAI->mSeq == 2)) && getAlpha() == 0.0f && isActive()) {
      setActive(false);
      DisableMaterialAnim();
    }
    mFadeDir = 2;
    if (unforced) mFadeFrameReq = DEFAULT_FADE_FRAME;
    return;
  }
  if (!mMainAI || mMainAI->mSeq != 2) return;
  // Activated at once, unlike in CheckFadeDefault, which waits for alpha to rise.
  if (!isActive()) {
    setActive(true);
    EnableMaterialAnim();
  }
  if (getAlpha() == 1.0f) {
    mFadeDir = 0;
    if (unforced) mFadeFrameReq = DEFAULT_FADE_FRAME;
    // Restarts the main behaviour only at full visibility; until then it stays in sequence 2 and
    // the fade continues.
    setGroupSpeedAndInitMain();
  } else {
    mFadeDir = 1;
    if (unforced) mFadeFrameReq = DEFAULT_FADE_FRAME;
  }
}

bool FieldMonster::PreAppearance() {
  mIsAppearance = false;
  return mMainAI ? mMainAI->PreAppearance() : false;
}

bool FieldMonster::UpdateAppearance() {
  // The answer is latched: once the main behaviour reports completion it is not asked again until
  // PreAppearance clears the flag.
  if (mIsAppearance) return true;
  if (mMainAI && mMainAI->UpdateAppearance()) mIsAppearance = true;
  return mIsAppearance;
}

void FieldMonster::setDisp(bool show) {
  if (show) mFadeDir = 1;
  // Both directions start at alpha 0, so showing fades in while hiding takes effect immediately.
  // The force flag then holds the count at 0, whatever the distance checks ask for, until the
  // monster is shown again.
  mFadeCount = 0;
  setAlpha(0.0f, true, false);
  mFadeFrameReq = DEFAULT_FADE_FRAME;
  setHitEnabled(show);
  if (show)
    mFlags &= ~static_cast<uint64_t>(FLAG_FORCE_FADE_OUT);
  else
    mFlags |= FLAG_FORCE_FADE_OUT;
  setActive(show);
}

void FieldMonster::ResourceBackUp() {
  // The state is read before the model is destroyed; ResourceRestoration is the counterpart and
  // relies on these values.
  mBackupAnimFrame = static_cast<float>(getAnimFrame());
  mBackupScale = getScale();
  mBackupActive = isActive();
  mBackupDisp = isHitEnabled();
  mBackupLoop = isLoop();
  mBackupAlpha = getAlpha();
  deleteAllEffect();
  destroyModel();
}

void FieldMonster::ResourceRestoration() {
  // Comes first because it sets the motion anew and alpha to 0; restoring the values before it
  // would lose them.
  SetModel();
  setAnimFrame(mBackupAnimFrame);
  setAlpha(mBackupAlpha, true, false);
  setScale(mBackupScale);
  setActive(mBackupActive);
  setHitEnabled(mBackupDisp);
  setLoop(mBackupLoop);
}

bool FieldMonster::Transmigration() {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = GetSingleData();
  // A link of 0 means there is no record to change into.
  if (rec == nullptr || rec->linkSingleIdx == 0) return false;
  destroyModel();
  MonsterInit(rec->linkSingleIdx);
  // The fade starts again from 0, so the new shape appears gradually.
  setDisp(true);
  return true;
}

// --- queries ---

bool FieldMonster::IsCollisionPlayer() const {
  if (mapKeyHas("MAA09") || mapKeyHas("MAA10")) return false;
  const PlayerState player = sServices.player ? sServices.player() : PlayerState();
  if (player.areaMove) return false;
  // While any monster is tamed, this one does not react to touching the player.
  if (sServices.tamedMonster && sServices.tamedMonster() != nullptr) return false;
  if (getAlpha() <= HIT_OFF_ALPHA) return false;
  const HitObj* own = getMoveHit();
  if (own == nullptr || !player.present || !player.moveHitOn) return false;
  // A copy, so that raising the sphere below does not move the monster's own hit shape.
  HitObj copy = *own;
  if (mIsBury && copy.GetKind() == HitObj::KIND_SPHERE && copy.GetCount() > 0) {
    // A buried monster is touched where it stands on the ground, not at its sunken sphere.
    const HitObj::SphereParam& s = copy.GetSphere(0);
    copy.SetSphere(s.radius, s.x, s.y + static_cast<float>(GetDepthBury()), s.z);
  }
  return HitObj::IsHit(&copy, player.moveHit, nullptr);
}

bool FieldMonster::CheckAccess() const {
  if (!isActive() || !mIsAppearance || IsAILock()) return false;
  const FieldMonster* tamed = sServices.tamedMonster ? sServices.tamedMonster() : nullptr;
  // Not accessible to others while hidden, still appearing, locked in a behaviour or tamed.
  return tamed != this;
}

// Without a scene the monster counts as visible, so its animation is not skipped.
bool FieldMonster::CheckFrustumCulling() const { return scene() == nullptr || scene()->IsVisible(*this); }

bool FieldMonster::CheckInsideCamView(const Vop::Mobile::Vector4& pos, const Vop::Mobile::Matrix44& m) {
  const float* e = m.m;
  const float x = e[0] * pos.x + e[4] * pos.y + e[8] * pos.z + e[12] * pos.w;
  const float y = e[1] * pos.x + e[5] * pos.y + e[9] * pos.z + e[13] * pos.w;
  const float z = e[2] * pos.x + e[6] * pos.y + e[10] * pos.z + e[14] * pos.w;
  const float w = e[3] * pos.x + e[7] * pos.y + e[11] * pos.z + e[15] * pos.w;
  // The divisor below would be zero, so such a point counts as outside.
  if (w == 0.0f) return false;
  const float s = -1.0f / w;
  const float px = x * s, py = y * s, pz = z * s;
  // The sides have a margin of 0.2, depth has none: with w = -10, an x of 11 gives 1.1 and still
  // passes, while a z of 11 gives 1.1 and does not.
  return px >= -1.2f && px <= 1.2f && py >= -1.2f && py <= 1.2f && pz >= 0.0f && pz <= 1.0f;
}

float FieldMonster::GetMainAnimMoveSpeed() const { return mGroup != nullptr ? mGroup->GetSpeed() : 1.0f; }

void FieldMonster::SetMainAnimMoveSpeed() {
  const float speed = GetMainAnimMoveSpeed();
  setMoveSpeed(speed);
  setSpeedRate(1.0f);
  // Half of the extra speed goes into the animation: speed 1 steps by 1 frame, speed 2 by 1.5.
  setAnimStepFrame((speed - 1.0f) * 0.5f + 1.0f);
}

void FieldMonster::SetCautAnimMoveSpeed() {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = GetSingleData();
  if (rec == nullptr) return;
  setMoveSpeed(rec->cautMoveSpeed);
  setSpeedRate(1.0f);
  // The same halving as for the main speed, but from a step base of its own, so movement and
  // animation can be tuned separately.
  setAnimStepFrame((rec->cautStepBase - 1.0f) * 0.5f + 1.0f);
}

void FieldMonster::SetDefaultMoveHitType() {
  if (GetDataSize() != 2) setHitTargetMask(HIT_TARGET_MONSTER);
}

int FieldMonster::GetMonsterEspaceParameter(int singleDataIdx) {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec =
      sLinks.generator != nullptr ? sLinks.generator->GetSingleMonsterData(singleDataIdx) : nullptr;
  if (rec == nullptr || rec->enemyPrmId <= 0) return 0;
  const unsigned char* row = sLinks.generator->GetEnemyPrmData(rec->enemyPrmId);
  if (row == nullptr) return 0;
  int sum = 0;
  // Adds six signed 16-bit values stored low byte first at offsets 50 to 60, so the row must hold
  // at least 62 bytes. Six values of 10 give 60 and a result of 520.
  for (int at = 50; at <= 60; at += 2) sum += static_cast<int16_t>(row[at] | (row[at + 1] << 8));
  return 2 * sum + 400;
}

void FieldMonster::InitOfsHeight() {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = GetSingleData();
  const float h = rec != nullptr ? static_cast<float>(rec->heightOfs) : 0.0f;
  // Wanted, applied and base offset start equal, so MovePosVertical sees nothing to change.
  mOfsHeight = mOfsHeightPrev = mOfsHeightBase = h;
}

void FieldMonster::GetDropItemData(int& item, int& amount, int& chance) const {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = GetSingleData();
  // Here and for drop kinds other than 1 and 2 the three outputs are left untouched, so the caller
  // must preset them.
  if (rec == nullptr) return;
  if (rec->dropKind == 2) {
    item = 511;
    amount = rec->dropAmount;
  } else if (rec->dropKind == 1) {
    item = rec->dropItem;
    amount = 1;
  } else {
    return;
  }
  chance = rec->dropChance;
}

void FieldMonster::ResetMotionLoopEnable() {
  mFlags &= ~static_cast<uint64_t>(FLAG_LOOP_ENABLE);
  // Undoes a loop forced during a wait at once; update would do so only after the wait has ended.
  if ((mFlags & FLAG_LOOP_FORCED) != 0) {
    mFlags &= ~static_cast<uint64_t>(FLAG_LOOP_FORCED);
    setLoop(false);
  }
}

// --- motions ---

bool FieldMonster::GetAnimName(int i, std::string* name, bool* isExtra) const {
  const Vop::Mobile::ModelBasic* model = getModel();
  // False tells the search in MotionIDToMotionIdx that the list has ended.
  if (model == nullptr || i < 0 || i >= model->getSkeletalAnimsCount()) return false;
  if (!model->isSkeletalAnim(i)) {
    // Still answers true: the entry is marked as extra and skipped, and the indices after it stay
    // aligned with the model.
    name->clear();
    *isExtra = true;
    return true;
  }
  *name = model->getSkeletalAnimName(i);
  *isExtra = model->isSkeletalAnimIsExtMotion(i);
  return true;
}

int FieldMonster::MotionIDToMotionIdx(int n) const {
  std::string name;
  bool extra = false;
  for (int i = 0; GetAnimName(i, &name, &extra); ++i) {
    if (extra || name.empty()) continue;
    const std::size_t len = name.size();
    std::string tail;
    // Two forms of name are accepted: a long one, whose end is cut out, or the bare number. Either
    // way two digits must remain, so "05" stands for motion 5.
    if (len >= static_cast<std::size_t>(MOTION_NAME_LENGTH) && len <= static_cast<std::size_t>(MOTION_NAME_LENGTH + 3))
      tail = name.substr(len - MOTION_NAME_LENGTH + MOTION_NAME_CUT_LEN);
    else if (len == 2)
      tail = name;
    if (tail.size() != 2 || tail[0] < '0' || tail[0] > '9' || tail[1] < '0' || tail[1] > '9') continue;
    if ((tail[0] - '0') * 10 + (tail[1] - '0') == n) return i;
  }
  // Substitutes are looked for after the whole list was searched, so a model's own clip has
  // precedence.
  if (n == MOTION_STAND) return MotionIDToMotionIdx(0);
  if (n == MOTION_RUN) return MotionIDToMotionIdx(MOTION_RUN2);
  return -1;
}

float FieldMonster::GetMotionClipLength(int i) const {
  const Vop::Mobile::ModelBasic* model = getModel();
  if (model == nullptr || i < 0 || i >= model->getSkeletalAnimsCount()) return 0.0f;
  const auto& clips = model->skeletalAnims();
  const auto it = clips.find(model->getSkeletalAnimName(i));
  if (it == clips.end() || !it->second.action) return 0.0f;
  // Seconds to frames at 30 per second: a clip of 2 seconds gives 60.
  return it->second.action->getDuration() * 30.0f;
}

void FieldMonster::setMotion(int n) {
  const int idx = MotionIDToMotionIdx(n);
  // A motion the model lacks is ignored: the current one goes on and mMotionId keeps its number.
  if (idx < 0) return;
  // Saved and put back after the base call, so changing the motion leaves the loop setting as it
  // was.
  const bool loop = isLoop();
  FieldObject::setMotion(idx);
  mMotionId = n;
  setLoop(loop);
  updateMaterial(false);
}

void FieldMonster::ChangeMotion(int n, bool noBlend) {
  if (n == mMotionId) return;
  if (noBlend) {
    // The mode is switched off for this one change and then put back to its former value, not
    // simply switched on.
    const bool blend = isUseModelMode();
    setUseModelMode(false);
    setMotion(n);
    setUseModelMode(blend);
  } else {
    setMotion(n);
  }
}

bool FieldMonster::NextMotion(int n) {
  // Finished as soon as the next step would reach the end: at frame 29 of 30 with step 1 this is
  // true. The answer does not depend on whether the motion was changed.
  const bool finished = static_cast<float>(GetAnimTotalFrame()) <= static_cast<float>(GetAnimFrame()) + getAnimStepFrame();
  if (finished && n != mMotionId) setMotion(n);
  return finished;
}

void FieldMonster::SetMaterialAnimList() {
  std::fill(std::begin(mMaterialAnimIdx), std::end(mMaterialAnimIdx), -1);
  for (int n = 0; n < MOTION_NUM; ++n) {
    const int idx = MotionIDToMotionIdx(n);
    if (idx < 0) continue;
    const Motion* m = getMotion(idx);
    // Stored under the motion number, not the clip index, because EnableMaterialAnim looks it up
    // with mMotionId.
    if (m != nullptr && m->material >= 0) mMaterialAnimIdx[n] = m->material;
  }
}

void FieldMonster::EnableMaterialAnim() {
  // Motion numbers past the table have no material animation.
  if (mMotionId < 0 || mMotionId >= MOTION_NUM) return;
  Vop::Mobile::ModelBasic* model = getModel();
  if (model == nullptr || mMaterialAnimIdx[mMotionId] < 0) return;
  // One already running is kept; updateMaterial comes here repeatedly and would otherwise restart
  // it each time.
  if (model->currentMaterialAnim() != nullptr) return;
  model->setMaterialAnim(mMaterialAnimIdx[mMotionId], 0, true);
}

void FieldMonster::DisableMaterialAnim() {
  if (Vop::Mobile::ModelBasic* model = getModel()) model->setMaterialAnimObject(nullptr, 0);
}

void FieldMonster::updateMaterial(bool refresh) {
  // Any transparency stops the material animation; it starts again when the product is back at 1
  // or more.
  const float x = getAlpha() * getAlphaRate();
  if (x < 1.0f)
    DisableMaterialAnim();
  else
    EnableMaterialAnim();
  // The rate counts for the decision above and is then set back, so a caller that wants it to last
  // must set it before each call.
  setAlphaRate(1.0f);
  setMaterialDirty();
  FieldObject::updateMaterial(refresh);
}

// --- collision with other monsters ---

bool FieldMonster::CollisionMonsterHit(const Vector3& pos) {
  HitObj own;
  setHitObjSphere(&own, pos);
  FieldObjectManager* objects = sLinks.objects;
  // Without the object manager there is nothing to test against, which counts as no hit.
  if (objects == nullptr) return false;
  for (std::size_t g = 0; g < objects->GetMonsterGroupCount(); ++g) {
    const FieldMonsterGroup* group = objects->GetMonsterGroup(static_cast<int>(g));
    if (group == nullptr) continue;
    for (std::size_t i = 0; i < group->GetMonsterCount(); ++i) {
      FieldMonster* other = group->GetMember(i);
      if (other == nullptr || other == this || !other->isActive()) continue;
      const bool enabled = other->isHitEnabled();
      // A monster with its hit switched off must still be found here, so it is enabled for the
      // test and its former setting restored before either way out.
      other->setHitEnabled(true);
      const bool hit = HitObj::IsHit(&own, other->getMoveHit(), nullptr);
      other->setHitEnabled(enabled);
      if (hit) {
        setLastHitObject(other);
        return true;
      }
    }
  }
  return false;
}

bool FieldMonster::CheckMonsterHit(const Vector3& pos) {
  // While the not-hit period has taken HIT_MONSTER out of the mask, the pass over the groups is
  // skipped.
  return (getHitTargetMask() & HIT_MONSTER) != 0 ? CollisionMonsterHit(pos) : false;
}

void FieldMonster::StartMonsterNotHit(int frames) {
  // Zero or a negative length selects 450 steps.
  mNotHitFrame = frames <= 0 ? 450 : frames;
  mNotHitCount = 0;
  mFlags |= FLAG_NOT_HIT;
  setHitTargetMask(getHitTargetMask() & ~HIT_MONSTER);
}

void FieldMonster::UpdateMonsterNotHit() {
  if ((mFlags & FLAG_NOT_HIT) == 0) return;
  const int old = mNotHitCount++;
  // With a length of 30 the first 30 steps return here and the 31st tries to end the period. The
  // count is then held at the limit, so each later step tries again while the monster still
  // overlaps another.
  if (old < mNotHitFrame) return;
  mNotHitCount = mNotHitFrame;
  EndMonsterNotHit();
}

void FieldMonster::EndMonsterNotHit() {
  if ((mFlags & FLAG_NOT_HIT) == 0) return;
  // Collision comes back only where nothing overlaps; two monsters still inside each other would
  // block one another.
  if (CollisionMonsterHit(getPos())) return;
  mNotHitCount = 0;
  mFlags &= ~static_cast<uint64_t>(FLAG_NOT_HIT);
  SetDefaultMoveHitType();
}

// --- movement ---

void FieldMonster::initPos(const Vector3& pos, bool flag) {
  // Starts as the requested position, which getInitialPlacement may then adjust using the height
  // offset.
  Vector3 p = pos;
  getInitialPlacement(&p, pos, mOfsHeight, flag);
  setPos(p);
}

bool FieldMonster::moveNext(const Vector3& from, const Vector3& stepDir, Vector3* out) {
  static constexpr float kTurn[5] = {0.0f, 0.5f, 1.0f, 0.5f, -1.0f};
  static const float kWide = static_cast<float>(MOVE_CHECK_WIDE_NUM * MOVE_CHECK_WIDE_DEG);
  setMoveBlocked(false);
  mIsObjHit = false;
  const Vector3 step = stepDir * (getMoveSpeed() * getSpeedRate());
  Vector3 result = from;
  FieldObjectScene* s = scene();
  for (int i = 0; i < 5 && s != nullptr; ++i) {
    // Up to five slides are tried, the first straight ahead, until the map accepts one.
    Vector3 slide = getSlideMove(step, kTurn[i] * kWide);
    if (objectBlocks(checkFieldObjHit(from + slide))) {
      mIsObjHit = true;
      // An object in the way removes the slide, but the map is still asked, so the monster can
      // settle on its floor.
      slide = Vector3();
    }
    Vector3 start = from;
    // The position contains the applied height offset; taking it off hands the map a point on the
    // ground. A successful result is therefore also on the ground, and the caller adds the offset.
    start.y -= mOfsHeightPrev;
    Vector3 moved;
    FieldMapHitDefs::HIT_PRIM_ID prim = getFloorPrimId();
    const FieldObjectScene::MoveResult r = s->MoveHitNear(start, slide, getFloorHitMask(), &moved, &prim);
    if (r.ok) {
      result = moved;
      setFloorPrimId(prim);
      break;
    }
    result = from;
    if (r.failureFlags == 1) mFlags |= FLAG_MOVE_FAIL;
    // This failure ends the search; the remaining turns are not tried.
    if ((r.failureFlags & 4) != 0) break;
  }
  *out = result;
  // Compared exactly: result is a plain copy of from when no attempt was accepted.
  if (result.x == from.x && result.y == from.y && result.z == from.z) {
    setMoveBlocked(true);
    return false;
  }
  return true;
}

void FieldMonster::movePos(const Vector3& stepDir, bool flag) {
  Vector3 out;
  if (moveNext(getPos(), stepDir, &out)) {
    // The result is a ground point, so the wanted offset is added and becomes the applied one.
    mOfsHeightPrev = mOfsHeight;
    out.y += mOfsHeight;
  } else {
    // Nothing moved, so the position still contains the old offset; the wanted one goes back to
    // it, or the two would disagree.
    mOfsHeight = mOfsHeightPrev;
  }
  updatePos(stepDir, out, flag);
}

void FieldMonster::moveFront(float) { movePos(GetFrontVec(), false); }

Vector3 FieldMonster::GetFrontVec() const {
  const float f = getRot().y;
  return Vector3(std::sin(f), 0.0f, std::cos(f));
}

bool FieldMonster::SetMoveNext(const Vector3& target, Vector3* out) {
  *out = getPos();
  Vector3 probe = target;
  // The obstacle test is made at the monster's current height, whatever height the target has.
  probe.y = getPos().y;
  if (objectBlocks(checkFieldObjHit(probe))) return false;
  FieldObjectScene* s = scene();
  if (s == nullptr) return false;
  FieldMapHitDefs::HIT_PRIM_ID prim = getFloorPrimId();
  // The step has no horizontal part, so the query finds the floor at the target instead of walking
  // there.
  return s->MoveHitNear(probe, Vector3(0.0f, 1.0f, 0.0f), getFloorHitMask(), out, &prim).ok;
}

void FieldMonster::SetMovePos(const Vector3& target, bool flag) {
  Vector3 out;
  if (SetMoveNext(target, &out)) {
    mOfsHeightPrev = mOfsHeight;
    out.y += mOfsHeight;
  } else {
    mOfsHeight = mOfsHeightPrev;
  }
  // On failure out is the current position, so the step handed on is zero.
  updatePos(out - getPos(), out, flag);
}

void FieldMonster::MovePosDiving(const Vector3& stepDir, float height) {
  Vector3 out;
  if (moveNext(getPos(), stepDir, &out)) {
    // Here height is an absolute level. Over a floor at 20 with height 50, the offset is 30 and
    // the monster is at 50; over a floor at 70, the offset is 0 and it stays on the floor.
    mOfsHeight = std::max(0.0f, height - out.y);
    if (out.y < height) out.y = height;
  } else {
    // The offset changes by as much as the position, so the ground below it remains the same: from
    // 40 with offset 10 to height 50 gives offset 20, ground 30 as before.
    mOfsHeight += height - out.y;
    out.y = height;
  }
  mOfsHeightPrev = mOfsHeight;
  updatePos(stepDir, out, false);
}

void FieldMonster::MovePosVertical() {
  if (mOfsHeight == mOfsHeightPrev) return;
  Vector3 p = getPos();
  // Applies just the difference, since the position already contains the previous offset.
  p.y += mOfsHeight - mOfsHeightPrev;
  if (objectBlocks(checkFieldObjHit(p))) {
    // The refused change is dropped instead of being tried again on the next call.
    mOfsHeight = mOfsHeightPrev;
    return;
  }
  setPos(p);
  mOfsHeightPrev = mOfsHeight;
}

void FieldMonster::UpdateHightOffset(float step) {
  // A step of 0 would never reach the base height, so 0.1 is used.
  if (step == 0.0f) step = 0.1f;
  if (mOfsHeight < mOfsHeightBase)
    mOfsHeight = std::min(mOfsHeightBase, mOfsHeight + step);
  else if (mOfsHeight > mOfsHeightBase)
    mOfsHeight = std::max(mOfsHeightBase, mOfsHeight - step);
}

bool FieldMonster::BendTowardTarget(const Vector3& target, float turnLimit) {
  const Vector3 d(target.x - getPos().x, 0.0f, target.z - getPos().z);
  const float stepLen = getMoveSpeed() * getSpeedRate();
  // A target within a single step counts as reached; walking on would overshoot it.
  if (d.x * d.x + d.z * d.z <= stepLen * stepLen) return true;
  const float a = Vop::Mobile::Math::Atan2Rad(d.x, d.z);
  // Taken before the turn, as the measure for the comparison after it.
  const float e = Vop::AdjustAngle(a - getRot().y);
  setDirLimit(a, turnLimit);
  if (getRot().y == a) return true;
  const Vector3 ahead = getPos() + GetFrontVec() * stepLen;
  const Vector3 d2(target.x - ahead.x, 0.0f, target.z - ahead.z);
  if (d2.x == 0.0f && d2.z == 0.0f) return true;
  const float e2 = Vop::AdjustAngle(Vop::Mobile::Math::Atan2Rad(d2.x, d2.z) - getRot().y);
  // If a step ahead does not reduce the angle to the target, the monster would circle around it;
  // it is turned to face the target and the approach ends.
  if (std::fabs(e2) >= std::fabs(e)) {
    setDirTarget(target);
    return true;
  }
  moveFront(0.0f);
  return false;
}

// The last point has index length - 1: on a route of 4 points, index 2 still has a successor and
// index 3 has none.
bool FieldMonster::HasNextTarget() const { return mGroup != nullptr && mTargetIdx < mGroup->GetRouteLength() - 1; }

bool FieldMonster::AddTargetIndex() {
  if (!HasNextTarget()) return false;
  ++mTargetIdx;
  return true;
}

void FieldMonster::ResetTargetIndex() { mTargetIdx = FieldMonsterGroup::TARGET_INDEX_FIRST; }

Vector3 FieldMonster::GetTargetPos() const {
  if (mGroup == nullptr) return getPos();
  // A waiting group with its own formation data has a point for each member, so no offset needs to
  // be turned.
  if (mGroup->IsWaiting() && mGroup->HasWaitFormationData()) return mGroup->GetWaitFormationPoint(mMemberIdx);
  Vector3 p;
  float dir;
  if (mGroup->GetRouteLength() - 1 > FieldMonsterGroup::TARGET_INDEX_START) {
    const FieldMonsterGroup::RoutePoint rp = mGroup->GetRoutePoint(mTargetIdx);
    p = rp.pos;
    // While waiting, the schedule sets the direction; on the move, the route point does.
    dir = mGroup->IsWaiting() ? mGroup->GetScheduleDir() : rp.dir;
  } else {
    p = mGroup->GetRoutePoint(0).pos;
    dir = mGroup->GetScheduleDir();
  }
  // The formation offset is turned with the group, so the members keep their places relative to
  // its heading.
  return p + rotY(mFormationOfs, dir);
}

Vector3 FieldMonster::GetGroupPos() const {
  if (mGroup == nullptr) return getPos();
  return mGroup->GetGroupPos() + rotY(mFormationOfs, mGroup->GetGroupDir());
}

bool FieldMonster::IsMoveArea() const {
  if (mGroup == nullptr) return false;
  const float r = mGroup->GetMoveRadius();
  // A monster going back to its group is measured from its place beside the group, not from the
  // route point.
  const bool trailing = mMainAI && mMainAI->mIsGoToGroup;
  const Vector3 ref = trailing ? GetGroupPos() : GetTargetPos();
  return horizontalSq(getPos(), ref) < r * r;
}

// --- burial ---

void FieldMonster::InitSpring() {
  mSpringStep = 0;
  mSpringCount = 0;
  ChangeMotion(MOTION_STAND, false);
  // The shaking swings around this point; without it the sideways steps would add up to a drift.
  mSpringBasePos = getPos();
  // The sideways axis for the current facing; a turn during the shaking does not change it.
  mSpringDir = rotY(Vector3(1.0f, 0.0f, 0.0f), getRot().y);
  mSpringState = 1;
}

// One shake position: sideways by the sign, vertically by the height step.
void FieldMonster::shakeStep(float height) {
  Vector3 p = mSpringBasePos + mSpringDir * (static_cast<float>(mSpringSign) * SPRING_AMPLITUDE_WIDTH);
  // Height builds on the current position, while x and z start from the base point: the monster
  // rises or sinks steadily as it sways.
  p.y = getPos().y + height;
  setPos(p);
  ++mSpringStep;
}

bool FieldMonster::Sprout() {
  if (!mIsBury) return true;
  if (mSpringState == 0) {
    InitSpring();
    return false;
  }
  // Returns on SPRING_FRAME_LIMIT calls; the one after that makes a shake step.
  if (mSpringCount++ < SPRING_FRAME_LIMIT) return false;
  mSpringCount = 0;
  shakeStep(static_cast<float>(SPRING_AMPLITUDE_HEIGHT));
  // One step per unit of burial depth, so a depth of 20 takes 20. At least one is made when the
  // depth is 0.
  const int limit = std::max(1, GetDepthBury());
  if (mSpringStep >= limit) {
    mIsBury = false;
    // Removes the last sideways swing but keeps the height reached.
    setPos(Vector3(mSpringBasePos.x, getPos().y, mSpringBasePos.z));
    mSpringState = 0;
    mOfsHeight = mOfsHeightPrev = mOfsHeightBase;
    return true;
  }
  // The next step swings to the other side.
  mSpringSign = -mSpringSign;
  return false;
}

bool FieldMonster::Buried(bool disappear) {
  if (mIsBury) return true;
  if (mSpringState == 0) {
    InitSpring();
    return false;
  }
  if (mSpringCount++ < SPRING_FRAME_LIMIT) return false;
  mSpringCount = 0;
  shakeStep(-static_cast<float>(SPRING_AMPLITUDE_HEIGHT));
  // Twice as many steps when it is to disappear: a depth of 20 takes 40.
  const int limit = std::max(1, GetDepthBury() * (disappear ? 2 : 1));
  if (mSpringStep >= limit) {
    mIsBury = true;
    setPos(Vector3(mSpringBasePos.x, getPos().y, mSpringBasePos.z));
    mSpringState = 0;
    // The offset now lies below the base by the burial depth, so later moves keep the monster
    // underground.
    mOfsHeight = mOfsHeightPrev = mOfsHeightBase - static_cast<float>(GetDepthBury());
    return true;
  }
  mSpringSign = -mSpringSign;
  return false;
}

Vector3 FieldMonster::GetGroundPos() const {
  Vector3 from = getPos();
  // Raised by the burial depth, so that for a sunken monster the query starts from about floor
  // level.
  from.y += static_cast<float>(GetDepthBury());
  Vector3 out = getPos();
  if (FieldObjectScene* s = scene()) {
    FieldMapHitDefs::HIT_PRIM_ID prim = getFloorPrimId();
    // The failed query was given out to write to, so it is set back to the monster's own position.
    if (!s->MoveHitNear(from, Vector3(0.0f, 1.0f, 0.0f), getFloorHitMask(), &out, &prim).ok) out = getPos();
  }
  return out;
}

void FieldMonster::SetGround() {
  // Sets wanted and applied offset together, so the next move does not add a difference; this
  // gives Sprout's end state without the shaking.
  mOfsHeight = mOfsHeightPrev = mOfsHeightBase;
  Vector3 g = GetGroundPos();
  g.y += mOfsHeightBase;
  setPos(g);
  mIsBury = false;
}

void FieldMonster::SetBury() {
  // With base 0 and depth 20 the offset is -20, and the monster is put 20 below the ground found.
  const float h = mOfsHeightBase - static_cast<float>(GetDepthBury());
  mOfsHeight = mOfsHeightPrev = h;
  Vector3 g = GetGroundPos();
  g.y += h;
  setPos(g);
  mIsBury = true;
}

// --- summoning and links ---

FieldMonster* FieldMonster::Summon(const Vector3& pos, float dir) {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = GetSingleData();
  FieldObjectScene* s = scene();
  if (rec == nullptr || s == nullptr || mGroup == nullptr || sLinks.generator == nullptr) return nullptr;
  FieldMapHitDefs::HIT_PRIM_ID prim = getFloorPrimId();
  // Tested before anything is added, so a point without standing room leaves the group unchanged.
  if (!s->CheckStandPos(pos, GetMonsterMoveType(rec->moveType), &prim)) return nullptr;
  FieldMonster* m = sLinks.generator->AddMonsterToGroup(mGroup, rec->linkSingleIdx);
  if (m == nullptr) return nullptr;
  mGroup->ResetWaitFormationMove();
  m->SetMainAI(mGroup->GetScheduleMainAI());
  // The newcomer heads for the same route point as its summoner and does not start the route from
  // the beginning.
  m->mTargetIdx = mTargetIdx;
  m->setGroupSpeedAndInitMain();
  m->mFormationOfs =
      mGroup->IsWaiting() ? mGroup->GetWaitFormationPos(m->mMemberIdx) : mGroup->GetMoveFormationPos(m->mMemberIdx);
  // The new member has its own record, so its height does not come from the summoner's.
  const FieldEncountData::SINGLE_MONSTER_DATA* own = m->GetSingleData();
  const float h = own != nullptr ? static_cast<float>(own->heightOfs) : 0.0f;
  m->mOfsHeight = m->mOfsHeightPrev = m->mOfsHeightBase = h;
  // Runs after the plain height has been stored, so the behaviour can replace it, and before
  // initPos, which uses the result.
  if (m->mMainAI) m->mMainAI->InitHeightOffset();
  m->initPos(pos, false);
  m->setDir(dir);
  m->setDisp(true);
  // The same state as StartMonsterNotHit(30): the newcomer can overlap its neighbours at first and
  // collides again once it stands free.
  m->mNotHitFrame = 30;
  m->mNotHitCount = 0;
  m->mFlags |= FLAG_NOT_HIT;
  m->setHitTargetMask(m->getHitTargetMask() & ~HIT_MONSTER);
  return m;
}

FieldMonster* FieldMonster::GetMonster(unsigned groupId, int memberIdx) {
  // Group 0 means no monster is referred to.
  if (groupId == 0 || sLinks.objects == nullptr || memberIdx < 0) return nullptr;
  for (std::size_t g = 0; g < sLinks.objects->GetMonsterGroupCount(); ++g) {
    const FieldMonsterGroup* group = sLinks.objects->GetMonsterGroup(static_cast<int>(g));
    // Groups are found by serial number, not by their place in the list, so the stored pair of
    // numbers can be resolved again later.
    if (group == nullptr || group->GetSerialNo() != groupId) continue;
    if (!group->IsGroupActive()) return nullptr;
    FieldMonster* m = group->GetMember(static_cast<std::size_t>(memberIdx));
    return m != nullptr && m->isActive() ? m : nullptr;
  }
  return nullptr;
}

FieldMonster* FieldMonster::GetHostileMonster() const {
  FieldMonster* e = GetEnemyMonster();
  // The conditions here and below rule out an enemy that cannot be fought at the moment: its group
  // is counting a wait, or it is hidden, locked, tamed, already prey, buried, disguised, half
  // faded or in a prohibited area.
  if (e == nullptr || e->mGroup == nullptr || e->mGroup->GetWaitCount() != 0) return nullptr;
  if (!e->isActive() || !e->mIsAppearance || e->IsAILock()) return nullptr;
  if (sServices.tamedMonster && sServices.tamedMonster() == e) return nullptr;
  if ((e->mFlags & (FLAG_PREYED | FLAG_GESTURE)) != 0 || e->mIsBury || e->mIsDisguise) return nullptr;
  if (e->getAlpha() < 0.5f) return nullptr;
  if (sLinks.generator != nullptr && sLinks.generator->IsPlacedInProhibitedArea(e->getPos())) return nullptr;
  return e;
}

bool FieldMonster::IsTargettedEnemy(const FieldMonster* other) const {
  return other != nullptr && other->GetEnemyMonster() == this;
}

void FieldMonster::SetCapturedMonster(const FieldMonster* m) {
  if (m == nullptr || m->mGroup == nullptr) {
    ResetCapturedMonster();
    return;
  }
  // Keeps numbers instead of a pointer, so nothing dangles if the captured monster is deleted.
  mCapturedGroupId = static_cast<int32_t>(m->mGroup->GetSerialNo());
  mCapturedMemberIdx = m->mMemberIdx;
}

// --- effects, sounds and items ---

int FieldMonster::SetEffect(int effectId, bool loop, int bone) {
  for (const Effect& e : mEffectList)
    if (e.id == effectId) return e.handle;
  if (!sServices.boneEffect) return -1;
  const int handle = sServices.boneEffect(effectId, getModel(), bone, mKind);
  if (sServices.effectLoop) sServices.effectLoop(handle, loop);
  mEffectList.push_back(Effect{effectId, handle});
  return handle;
}

int FieldMonster::SetWorldEffect(int effectId, const Vector3& pos, bool loop) {
  for (const Effect& e : mEffectList)
    if (e.id == effectId) return e.handle;
  if (!sServices.worldEffect) return -1;
  const int handle = sServices.worldEffect(effectId, pos);
  if (sServices.effectLoop) sServices.effectLoop(handle, loop);
  mEffectList.push_back(Effect{effectId, handle});
  return handle;
}

void FieldMonster::DeleteEffect(int effectId) {
  for (auto it = mEffectList.begin(); it != mEffectList.end(); ++it) {
    if (it->id != effectId) continue;
    if (sServices.deleteEffect) sServices.deleteEffect(it->handle);
    mEffectList.erase(it);
    // Must leave here, as the erase has invalidated the iterator; an id occurs once in the list.
    return;
  }
}

void FieldMonster::deleteAllEffect() {
  if (sServices.deleteEffect)
    for (const Effect& e : mEffectList) sServices.deleteEffect(e.handle);
  mEffectList.clear();
}

void FieldMonster::UpdateEffectParam() {
  if (!sServices.effectEnded) return;
  // Ended effects leave the list, which allows SetEffect to start the same id again.
  mEffectList.erase(std::remove_if(mEffectList.begin(), mEffectList.end(),
                                   [](const Effect& e) { return sServices.effectEnded(e.handle); }),
                    mEffectList.end());
}

void FieldMonster::UpdateMoveEffect() {
  if (!mIsInCamView) return;
  const int old = mMoveEffectCount++;
  // Ten calls in view pass, the eleventh starts an effect. Calls out of view do not count.
  if (old < 10) return;
  mMoveEffectCount = 0;
  const int id = sServices.groundEffectId ? sServices.groundEffectId(getFloorPrimId()) : 0;
  if (id <= 0 || !sServices.boneEffect) return;
  // The handle is not put in the list, so deleteAllEffect does not stop it and the same id can
  // overlap itself.
  const int handle = sServices.boneEffect(id, getModel(), 0, mKind);
  if (sServices.effectScale) sServices.effectScale(handle, GetMoveEffectScaleSize());
}

void FieldMonster::SetCautionEffect() {
  // Uses the same effect id as SetEcorogyEffect: while it is still running only the sound is new.
  SetEffect(kReactionEffect, false, 1);
  SePlay(kCautionSe, 1.0f, 0.0f);
}

void FieldMonster::SetEcorogyEffect() {
  SetEffect(kReactionEffect, false, 1);
  SePlay(kEcologySe, 1.0f, 0.0f);
}

void FieldMonster::SePlay(uint32_t se, float volume, float pan) {
  if (sServices.sePlay) sServices.sePlay(se, volume, 4, pan);
}

bool FieldMonster::GetMonsterSeVolume(float range, float* volume, float* pan) const {
  return getSeVolume(getPos(), range, volume, pan);
}

void FieldMonster::playMotionSE() {
  if (getAnimStepFrame() == 0.0f || !isActive()) return;
  if (mMotionId != MOTION_RUN && mMotionId != MOTION_RUN2) return;
  if (!isMotionSeFrame()) return;
  float volume = 0.0f, pan = 0.0f;
  if (!getSeVolume(getPos(), MOTION_RUN_SE_DIST, &volume, &pan)) return;
  // Full volume regardless of distance, but only after the range test above has passed.
  if (GetDataSize() == 2) volume = 1.0f;
  // Goes into the shared buffer instead of being played, so many monsters stepping at once do not
  // each make a sound.
  SetMonsterSE(static_cast<uint32_t>(getStepSeId()), volume, pan);
}

void FieldMonster::SetMonsterSE(uint32_t se, float volume, float pan) {
  if (se == 0) return;
  for (SeSlot& s : sSeBuf) {
    if (s.se != se) continue;
    // A sound occurs once in the buffer, with the volume and pan of its loudest source: 0.3
    // followed by 0.7 leaves 0.7.
    if (volume > s.volume) {
      s.volume = volume;
      s.pan = pan;
    }
    return;
  }
  for (SeSlot& s : sSeBuf) {
    // Takes the first slot that is empty or quieter; if there is none, the new sound is dropped.
    if (s.se == 0 || s.volume < volume) {
      s = SeSlot{se, volume, pan};
      return;
    }
  }
}

void FieldMonster::PlayMonsterSE() {
  for (SeSlot& s : sSeBuf) {
    if (s.se == 0) continue;
    if (sServices.sePlay) sServices.sePlay(s.se, s.volume, 0, s.pan);
    // Emptied after playing, so the next round of requests starts with free slots and no sound
    // repeats.
    s = SeSlot();
  }
}

void FieldMonster::SetEncountBgmStop() { mIsEncountBgmStop = sServices.worldId && sServices.worldId() == 6; }

bool FieldMonster::DropItem(const Vector3& pos, bool useChance) {
  if ((mFlags & FLAG_DROPPED) != 0) return false;
  if (!DropItemSub(pos, useChance)) return false;
  // Set only after an item was really made, so a failed attempt may be repeated while a successful
  // one is final.
  mFlags |= FLAG_DROPPED;
  return true;
}

bool FieldMonster::DropItemSub(const Vector3& pos, bool useChance) {
  FieldObjectScene* s = scene();
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = GetSingleData();
  if (s == nullptr || rec == nullptr) return false;
  FieldMapHitDefs::HIT_PRIM_ID prim = getFloorPrimId();
  // The place and the drop kind are checked before the draw, so a drop that is impossible anyway
  // uses no random number.
  if (!s->CheckStandPos(pos, 3, &prim)) return false;
  int item, amount;
  if (rec->dropKind == 2) {
    item = 511;
    amount = rec->dropAmount;
  } else if (rec->dropKind == 1) {
    item = rec->dropItem;
    amount = 1;
  } else {
    return false;
  }
  // A chance of 30 drops when the draw plus 1 is at most 30.
  if (useChance && rec->dropChance < Vop::Random::RandInt(100) + 1) return false;
  if (sLinks.items == nullptr) return false;
  FieldItem* made = sLinks.items->CreateMonsterItemData(4, 6, item, amount);
  if (made == nullptr) return false;
  made->initPos(pos, false);
  made->SetHomePos(pos);
  return true;
}

void FieldMonster::CreateShoulderItem() {
  // One carried item at a time; an index of 0 or more means it exists.
  if (mShoulderItemIdx >= 0 || sLinks.items == nullptr) return;
  mShoulderItemIdx = sLinks.items->CreateCarryItemData(9);
  if (FieldObject* item = sLinks.objects != nullptr ? sLinks.objects->GetItem(mShoulderItemIdx) : nullptr)
    item->setAlpha(0.0f, true, false);
  if (mKind == 292) mShoulderItemOfs = Vector3(0.0f, 2.0f, 0.0f);
}

void FieldMonster::UpdateShoulderItem() {
  if (mShoulderItemIdx < 0) return;
  FieldObject* item = sLinks.objects != nullptr ? sLinks.objects->GetItem(mShoulderItemIdx) : nullptr;
  if (item == nullptr) {
    // The item is gone, so its index is forgotten; DeleteShoulderItem could otherwise act on it.
    mShoulderItemIdx = -1;
    return;
  }
  Vector3 at = getPos();
  if (const Vop::Mobile::ModelBasic* model = getModel()) {
    const int bone = model->getBonesIndex("Effect1");
    // The offset belongs to the bone; a model without it carries the item at the monster's
    // position.
    if (bone > 0) at = model->getBonePos(bone) + mShoulderItemOfs;
  }
  item->setPos(at);
  item->setDir(getRot().y);
  item->setAlpha(getAlpha(), true, false);
}

void FieldMonster::DeleteShoulderItem() {
  if (mShoulderItemIdx < 0) return;
  if (sLinks.items != nullptr) sLinks.items->DeleteItem(mShoulderItemIdx);
  // Cleared after deletion, so a second call, for example from the destructor, does nothing.
  mShoulderItemIdx = -1;
}

void FieldMonster::SetAfterBattleItem() {
  if (mShoulderItemIdx < 0) return;
  const PlayerState player = sServices.player ? sServices.player() : PlayerState();
  FieldObjectScene* s = scene();
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = GetSingleData();
  if (!player.present || s == nullptr || rec == nullptr) return;
  // 20 units ahead of the player: at direction 0 that is 20 along z.
  const Vector3 q = player.pos + rotY(Vector3(0.0f, 0.0f, 20.0f), player.dir);
  FieldMapHitDefs::HIT_PRIM_ID prim = player.prim;
  if (!s->CheckStandPos(q, 1, &prim)) return;
  // Drop kind 1 gives one piece of its item; any other kind gives item 511 in the record's amount.
  const int item = rec->dropKind == 1 ? rec->dropItem : 511;
  const int amount = rec->dropKind == 1 ? 1 : rec->dropAmount;
  if (sServices.setAfterBattleItem)
    sServices.setAfterBattleItem(item, amount, q, player.dir + static_cast<float>(M_PI));
}

bool FieldMonster::GetBonePos(const char* name, Vector3* out) const {
  const Vop::Mobile::ModelBasic* model = getModel();
  if (model == nullptr) return false;
  const int bone = model->getBonesIndex(name);
  // Index 0 is refused as well as a missing bone; out is then left unchanged.
  if (bone <= 0) return false;
  *out = model->getBonePos(bone);
  return true;
}

bool FieldMonster::CheckStandPoint(const Vector3& pos, uint32_t type) const {
  FieldObjectScene* s = scene();
  // A local copy, so asking about a point does not change the floor the monster stands on.
  FieldMapHitDefs::HIT_PRIM_ID prim = getFloorPrimId();
  return s != nullptr && s->CheckStandPos(pos, type, &prim);
}

bool FieldMonster::FindLandingPoint(const Vector3& pos, Vector3* ground) {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = GetSingleData();
  FieldObjectScene* s = scene();
  if (s == nullptr) return false;
  FieldMapHitDefs::HIT_PRIM_ID prim = getFloorPrimId();
  // Without a record, type 0 is looked up, which gives 255.
  if (!s->CheckStandPos(pos, GetMonsterMoveType(rec != nullptr ? rec->moveType : 0), &prim)) return false;
  Vector3 from = pos;
  // The floor query starts 100 above the point, so ground somewhat higher than the point can also
  // be found.
  from.y += 100.0f;
  if (!s->MoveHitNear(from, Vector3(0.0f, 1.0f, 0.0f), getFloorHitMask(), ground, &prim).ok) return false;
  // Stored only after both checks have passed; a failed search leaves the current floor as it was.
  setFloorPrimId(prim);
  return true;
}
