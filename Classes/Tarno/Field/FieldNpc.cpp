/*
 * Runs the field's NPCs: each update first shows or hides the model by camera distance, then
 * advances one behaviour (chasing the player, talking, wandering or a path move) before the base
 * object updates. The player's action enters through DoAction, whose talk runs as a small step
 * machine and afterwards hands back to the behaviour chosen by the command mode. Hooks, links and
 * the sound request buffer are shared by all NPCs; sounds are collected there until PlayNpcSE
 * drains them. Around a battle, PreDeleteProc, DeleteProc and RenewProc must run in that order,
 * since the last restores the active flag that the first one saved.
 */
#include "Tarno/Field/FieldNpc.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "Math/Random.h"
#include "Tarno/Field/FieldNpcData.h"
#include "Tarno/Field/FieldResManager.h"
#include "tovix2d/2d/NodeSlots.h"
#include "tovix2d/3d/Skeleton3D.h"

using Vop::Mobile::Vector3;

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The talk camera's eye stays at this share of its distance.
constexpr float kCameraTalkDist = 0.6f;
// NPCs from this number on use the monster motions (walk 9, stand 12).
constexpr int kMonsterMotionNo = 147;

// Built on first use, so a call made during static initialisation still finds it constructed.
FieldNpc::Services& services() {
  static FieldNpc::Services s;
  return s;
}

FieldNpc::Links g_links;

// A slot counts as free while its id is 0.
FieldNpc::SeRequest g_seBuf[FieldNpc::kSeSlots];

bool scriptRuns() { return services().scriptRuns && services().scriptRuns(); }

// The result lies above -pi and up to pi: 1.5 pi becomes -0.5 pi, and -pi itself becomes pi.
float wrapPi(float a) {
  while (a > kPi) a -= 2.0f * kPi;
  while (a <= -kPi) a += 2.0f * kPi;
  return a;
}

bool isZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// The well-fed NPC: its belly bones "body16" to "body23" swell towards the middle. The slot
// belongs to the model node and goes with it.
class SatietySlot : public tovix2d::UpdateSlot {
public:
  static constexpr int kBones = 8;

  // Bone indices are looked up once here, i = 0 giving "body16" and i = 7 "body23". The scales are
  // shared pointers because the bones take them as hooks, so both sides may hold them.
  explicit SatietySlot(Vop::Mobile::ModelBasic& model) : m_model(model) {
    static constexpr float kScale[kBones] = {1.2f, 1.6f, 2.0f, 2.4f, 2.4f, 2.0f, 1.6f, 1.2f};
    for (int i = 0; i < kBones; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "body%d", 16 + i);
      m_bone[i] = model.getBonesIndex(name);
      m_scale[i] = std::make_shared<tovix2d::Vec3>(kScale[i], kScale[i], kScale[i]);
    }
    mode = MODE_NONE;
  }

  void Invoke() override {
    const tovix2d::Skeleton3D* skeleton = m_model.getSkeleton();
    if (skeleton == nullptr) return;
    for (int i = 0; i < kBones; ++i) {
      // A missing bone is skipped.
      if (m_bone[i] <= 0) continue;
      if (tovix2d::Bone3D* bone = skeleton->getBoneByIndex(static_cast<std::size_t>(m_bone[i])))
        bone->setScaleHook(m_scale[i]);
    }
  }

private:
  Vop::Mobile::ModelBasic& m_model;
  int m_bone[kBones];
  std::shared_ptr<tovix2d::Vec3> m_scale[kBones];
};

float randomHeading() { return static_cast<float>(Vop::Random::RandInt(360)) * kPi / 180.0f; }

}  // namespace

void FieldNpc::SetServices(Services s) { services() = std::move(s); }

void FieldNpc::SetLinks(const Links& links) { g_links = links; }

FieldNpc::FieldNpc() : FieldObject(OBJECT_TYPE_NPC) { InitConstruct(); }

// The delegated constructor has already filled in the defaults, so an early return leaves a usable
// NPC with walk speed 0.5 and the plain talk length. That is the case for numbers past the last
// person, for negative ones and when no source knows the NPC.
FieldNpc::FieldNpc(int npc) : FieldNpc() {
  m_npcNo = npc;
  m_role = npc > kLastPersonNo ? ROLE_MONSTER : ROLE_PERSON;
  if (npc < 0 || npc > kLastPersonNo) return;
  float speed = 0.0f, size = 0.0f;
  // The linked data table takes precedence; the npcParam hook is asked only when no table is
  // linked.
  if (g_links.npcData != nullptr) {
    const FieldNpcData::Setting s = g_links.npcData->GetNpcSettingParam(npc);
    speed = s.walkSpeed;
    size = s.size;
  } else if (!services().npcParam || !services().npcParam(npc, &speed, &size)) {
    return;
  }
  m_walkSpeed = speed;
  setMoveSpeed(speed);
  // A person without a size cannot be reached for a talk.
  setHitSphere(0, Vector3(), size != 0.0f ? 2.0f * size : 0.0f);
  // The reach grows with the body: a size of 3 adds 6 to NPC_TALK_LENGTH, the same 6 that the hit
  // sphere has as its radius.
  m_talkLength = size != 0.0f ? 2.0f * size + NPC_TALK_LENGTH : 0.0f;
  updateMoveHit();
}

void FieldNpc::InitConstruct() {
  m_currentMotion = 0;
  m_actionKind = ACTION_NONE;
  m_actionStep = -1;
  m_walkTimer = 0;
  m_talkTurn = 1;
  m_keepTalk = 0;
  m_fieldTalkCamera = 4;
  m_eventTalkCamera = 1;
  m_talkCamera = 1;
  m_talkEndRequest = 0;
  m_walkRadius = 30.0f;
  m_comMode = 0;
  m_walkSpeed = 0.5f;
  m_runSpeed = 2.2f;
  m_talkLength = NPC_TALK_LENGTH;
  m_chasing = 0;
  m_checkGesture = 1;
  m_chaseState = 0;
  setHitTargetMask(59);
  setFloorHitMask(1);
}

void FieldNpc::init(int resourceId) {
  // When creation fails but a model is already present, that model is set up all the same. The
  // priority setup further down must follow, as it works on the model.
  if (createModel(resourceId, true) || hasModel()) InitModelParameter(m_currentMotion);
  setFloorHitMask(1);
  setHitTargetMask(59);
  SetupPriorityOffset();
}

// Needed for every new model, which is why RenewProc calls it too; passing the current motion lets
// the NPC go on with what it was doing. The belly slot is connected here because it goes away with
// the old model.
void FieldNpc::InitModelParameter(int motion) {
  setMotion(motion);
  setShadowCaster(true);
  CalcCameraOffset();
  Vop::Mobile::ModelBasic* model = getModel();
  if (model != nullptr && m_npcNo == kSatietyNpcNo) model->connectUpdateSlot(std::make_unique<SatietySlot>(*model));
  if (model != nullptr) model->enableUserFlags(4, true);
}

// Takes the talk camera's offset from a marker bone. Without a skeletal model or that bone the
// previous offset stays in force.
void FieldNpc::CalcCameraOffset() {
  Vop::Mobile::ModelBasic* model = getModel();
  if (model == nullptr || !model->isSkeletalModel()) return;
  const int bone = model->getBonesIndex(m_role == ROLE_FOLLOWER ? "Effect2" : "Effect1");
  if (bone >= 0) m_cameraOffset = model->getBoneLocalMtrixFromIndex(bone).getTranslation();
}

void FieldNpc::exit() {
  detachGfxScene();
  m_priorityOffset = -1;
  if (m_prioritySetUp) m_priority.Cleanup();
  m_prioritySetUp = false;
}

// The starting point is also the centre of the walk-around circle, so placing an NPC anew moves
// the area it wanders in.
void FieldNpc::initPos(const Vector3& p, bool onFloor) {
  m_homePos = p;
  FieldObject::initPos(p, onFloor);
}

void FieldNpc::update() {
  // This check has to come before the visibility test below: a hidden NPC leaves the update there
  // and could otherwise not be shown again. While hidden it neither thinks nor moves.
  if (m_autoDisappear && !m_demoPlaced) CheckPlayerMove();
  if (!isLodVisible()) return;
  UpdatePriority();
  ThinkUpdate();
  FieldObject::update();
}

// Three cases hide the model: it has faded out completely, it is beyond the maximum distance, or
// it is beyond the shorter distance and out of view. The first and last apply just to a shown
// model, so a hidden one returns by distance alone. Without a scene the distance counts as 0.
bool FieldNpc::CheckDetachModelLod() {
  FieldObjectScene* s = scene();
  const float d = s != nullptr ? (getPos() - s->GetCameraEye()).length() : 0.0f;
  return (isLodVisible() && getAlpha() == 0.0f) || d > NPCOUT_CAM_DIST_MAX ||
         (isLodVisible() && d > NPC_CAMERAOUT_LOST_DIST && !CheckInsideCamView(false));
}

void FieldNpc::CheckPlayerMove() {
  if (CheckDetachModelLod()) {
    SetLodModelVisible(false);
  } else if (!isLodVisible() && hasModel()) {
    SetLodModelVisible(true);
  }
}

void FieldNpc::SetLodModelVisible(bool visible) {
  if (visible) {
    attachGfxScene();
  } else if (isAttached()) {
    detachGfxScene();
  }
  setLodVisible(visible);
}

// The sphere test is a cheap extra condition, not a replacement: one of two small spheres, at the
// feet or at the camera target, must be visible before the full test decides. With a hit radius of
// 6 each sphere has a radius of 2.
bool FieldNpc::CheckInsideCamView(bool useSphere) {
  FieldObjectScene* s = scene();
  if (!hasModel() || s == nullptr) return false;
  if (useSphere) {
    const float r = getHitSphereCount() > 0 ? getHitSphereRadius(0) / 3.0f : 0.0f;
    if (!s->IsVisibleSphere(getPos(), r) && !s->IsVisibleSphere(getPos() + getCameraOfsTarget(), r)) return false;
  }
  return s->IsVisible(*this);
}

void FieldNpc::UpdatePriority() {
  // Anything short of full opacity is drawn with an offset priority; at alpha 1 the NPC goes back
  // to the default order.
  if (getAlpha() < 1.0f)
    SetOfsRenderPriority();
  else
    SetDefRenderPriority();
}

// Cleans up any earlier setup first, so it can be repeated for a new model. The flag records
// whether Setup succeeded, and the other priority calls depend on it.
void FieldNpc::SetupPriorityOffset() {
  m_priorityOffset = -1;
  if (m_prioritySetUp) m_priority.Cleanup();
  m_prioritySetUp = false;
  if (Vop::Mobile::ModelBasic* model = getModel()) m_prioritySetUp = m_priority.Setup(model, 0, 128, 169);
}

void FieldNpc::SetOfsRenderPriority() {
  const int32_t offset = GetLenPrioOffset(3);
  // A negative offset means there is none to apply, so the default order is used.
  if (offset < 0) {
    SetDefRenderPriority();
    return;
  }
  m_priorityOffset = offset;
  if (m_prioritySetUp) m_priority.ChangeToOfs(m_priorityOffset);
}

void FieldNpc::SetDefRenderPriority() {
  m_priorityOffset = -1;
  if (m_prioritySetUp) m_priority.ChangeToDef();
}

void FieldNpc::ThinkUpdate() {
  // Chasing comes before the action kind: a talk or walk in progress stands still during the chase
  // and goes on from the same step afterwards.
  if (m_chasing) {
    ChasePlayer();
    return;
  }
  switch (m_actionKind) {
    case ACTION_TALK: ActionTalk(); break;
    case ACTION_WALK_AROUND: ActionWalkAround(); break;
    case ACTION_PATH_MOVE:
      // Kept so a talk can hand the path move back as it was.
      if (!scriptRuns()) {
        m_savedMotion = m_currentMotion;
        m_savedSpeedRate = getSpeedRate();
        m_savedStepFrame = getAnimStepFrame();
      }
      break;
    default: break;
  }
}

void FieldNpc::setMotion(int motion) {
  m_currentMotion = motion;
  FieldObject::setMotion(motion);
}

bool FieldNpc::hasSkeletalAnim(int motion) const {
  return motion >= 0 && static_cast<std::size_t>(motion) < getMotionCount();
}

// Asking for the current motion does nothing, so the step machines can repeat a request each frame
// without setting the motion again.
void FieldNpc::ChangeMotion(int motion) {
  if (motion == m_currentMotion) return;
  // Without the animation only the number is kept.
  if (hasSkeletalAnim(motion)) setMotion(motion);
  m_currentMotion = motion;
}

void FieldNpc::SetWalkSpeed(float rate) {
  setMoveSpeed(m_walkSpeed);
  SetSpeedRate(rate);
}

void FieldNpc::SetRunSpeed(float rate) {
  setMoveSpeed(m_runSpeed);
  SetSpeedRate(rate);
  // Must follow SetSpeedRate, which would otherwise overwrite this step with the rate.
  if (m_npcNo == 0) setAnimStepFrame(0.0f);
}

void FieldNpc::SetSpeedRate(float rate) {
  setSpeedRate(rate);
  // The animation follows the movement rate, so a rate of 0.5 plays at half step. A rate of 0
  // stops the movement but keeps the animation at full step.
  setAnimStepFrame(rate != 0.0f ? rate : 1.0f);
}

void FieldNpc::SetComMode(int mode) {
  m_comMode = mode;
  // During a talk the mode applies when the talk ends.
  if (m_actionKind == ACTION_TALK) return;
  if (mode == 2)
    m_actionKind = ACTION_PATH_MOVE;
  else if (mode == 1)
    SetWalkAroundAction();
  else
    m_actionKind = ACTION_NONE;
  m_actionStep = -1;
}

void FieldNpc::SetTalkAction(FieldObject* talker, int camera) {
  if (services().stopAutoRun) services().stopAutoRun();
  m_talkEndRequest = 0;
  // The heading is saved on the first call alone. A talk started during another would otherwise
  // store the direction turned to for the talk, and step 3 would turn back to that.
  if (m_actionKind != ACTION_TALK) m_savedHeading = getRot().y;
  if (talker != nullptr) {
    const Vector3 v = talker->getPos() - getPos();
    // Heading 0 looks along +z, so a talker straight along +x gives pi/2. A talker on the very
    // same spot has no direction, and the NPC keeps its heading.
    m_targetHeading = isZero(v) ? getRot().y : wrapPi(std::atan2(v.x, v.z));
  }
  m_actionKind = ACTION_TALK;
  m_actionStep = 0;
  // A negative camera number selects the event talk camera.
  m_talkCamera = camera < 0 ? m_eventTalkCamera : camera;
  if (services().playerTalk) services().playerTalk(this, kPlayerTalkState, m_talkCamera);
}

// The flag lasts for one talk: step 2 clears it and ends the talk there, leaving the NPC facing
// the talker instead of turning back.
void FieldNpc::SetTalkActionKeep(FieldObject* talker, int camera) {
  m_keepTalk = 1;
  SetTalkAction(talker, camera);
}

// Steps: 0 turns to the talker, 1 starts the greeting, 2 talks until the script ends, 3 turns back
// to the saved heading. Returns true on the one frame in which the talk ends.
bool FieldNpc::ActionTalk() {
  bool ended = false;
  switch (m_actionStep) {
    case 0:
      setAnimStepFrame(1.0f);
      setMoveSpeed(m_walkSpeed);
      setSpeedRate(0.0f);
      // The next step waits until the turn is reported complete, so the greeting does not start
      // while the NPC is still turning.
      if (setDirLimit(m_targetHeading, DEFAULT_ROT_SPEED)) m_actionStep = 1;
      break;
    case 1:
      if (!m_motionFixed) {
        if (m_role == ROLE_FOLLOWER)
          ChangeMotion(0);
        else if (m_npcNo > 146)
          ChangeMotion(12);
        else {
          // The greeting plays once, so its end can hand over to the talking motion.
          ChangeMotion(1);
          setLoop(false);
        }
      }
      m_actionStep = 2;
      break;
    case 2:
      // Once the greeting is over, persons change to the talking motion; followers, monsters and
      // NPCs with a fixed motion keep theirs.
      if ((m_motionEnded || (hasModel() && isMotionEnd())) && m_role != ROLE_FOLLOWER && m_npcNo <= 146 &&
          !m_motionFixed)
        ChangeMotion(2);
      // Tested after the change to the talking motion, so on the closing frame the standing motion
      // is the one that remains.
      if (!scriptRuns() || m_talkEndRequest) {
        if (!m_motionFixed) ChangeMotion(0);
        if (m_keepTalk) {
          m_keepTalk = 0;
          ended = true;
        } else {
          m_actionStep = 3;
        }
        m_talkEndRequest = 0;
        if (services().playerTalk) services().playerTalk(nullptr, 0, -1);
      }
      break;
    case 3:
      if (setDirLimit(m_savedHeading, DEFAULT_ROT_SPEED)) ended = true;
      break;
    default:
      m_actionKind = ACTION_NONE;
      m_actionStep = -1;
      return false;
  }
  // The camera is passed on only while the player's talk partner is this NPC, so another NPC's
  // talk keeps its own camera.
  if (services().playerTalkPartner && services().playerTalkPartner() == this && services().setPlayerTalkCamera)
    services().setPlayerTalkCamera(m_talkCamera);
  if (ended) endTalk();
  return ended;
}

// Picks the next behaviour by the command mode as it is now, which also applies a mode that
// SetComMode stored during the talk.
void FieldNpc::endTalk() {
  switch (m_comMode) {
    case 1: SetWalkAroundAction(); break;
    case 2: {
      // These values were last saved by ThinkUpdate while the path move ran without a script. They
      // are put back before the path move resumes, because the talk changed motion, speed and
      // rate.
      setMotion(m_savedMotion);
      setMoveSpeed(m_walkSpeed);
      setSpeedRate(m_savedSpeedRate);
      setAnimStepFrame(m_savedSpeedRate != 0.0f ? m_savedSpeedRate : 1.0f);
      setAnimStepFrame(m_savedStepFrame);
      if (services().resumePathMove) services().resumePathMove(*this);
      m_actionKind = ACTION_PATH_MOVE;
      m_actionStep = -1;
      break;
    }
    default:
      m_actionKind = ACTION_NONE;
      m_actionStep = -1;
      break;
  }
}

// Step 0 stands still, 1 wanders and 2 walks home, turning twice as fast. For the walking steps
// the caller sets the target heading beforehand.
void FieldNpc::chooseWalk(int step) {
  if (step == 0) {
    setSpeedRate(0.0f);
    setAnimStepFrame(1.0f);
    ChangeMotion(0);
    m_actionStep = 0;
    return;
  }
  setSpeedRate(1.0f);
  setMoveSpeed(m_walkSpeed);
  setAnimStepFrame(1.0f);
  ChangeMotion(m_npcNo >= kMonsterMotionNo ? 9 : 3);
  m_actionStep = step;
}

void FieldNpc::SetWalkAroundAction() {
  m_actionKind = ACTION_WALK_AROUND;
  if (checkFieldObjHit(getPos()) >= 0 && getLastHitObject() != nullptr) {
    // Standing in someone: walk off in a random direction.
    m_actionStep = 1;
    m_targetHeading = randomHeading();
    ChangeMotion(3);
    setSpeedRate(1.0f);
  } else {
    m_actionStep = 0;
    ChangeMotion(0);
    setSpeedRate(0.0f);
  }
  setAnimStepFrame(1.0f);
  setMoveSpeed(m_walkSpeed);
  // Counting 5, 4, 3, 2, 1, the first new choice comes on the fifth ActionWalkAround call.
  m_walkTimer = 5;
}

// Compares squares to avoid a root: with the default radius of 30 the limit is 900. Height counts
// as well.
bool FieldNpc::CheckWalkRoundOver() {
  const Vector3 v = m_homePos - getPos();
  return v.x * v.x + v.y * v.y + v.z * v.z > m_walkRadius * m_walkRadius;
}

void FieldNpc::ActionWalkAround() {
  if (m_actionStep == 1) {
    setDirLimit(m_targetHeading, DEFAULT_ROT_SPEED);
    moveFront(0.0f);
  } else if (m_actionStep == 2) {
    setDirLimit(m_targetHeading, 2.0f * DEFAULT_ROT_SPEED);
    moveFront(0.0f);
  }
  const int timer = m_walkTimer--;
  if (timer > 1) return;
  // The next choice is 75 calls away. Until then the NPC keeps its heading, so it may cross the
  // edge of its circle and is sent home only at the next choice.
  m_walkTimer = 75;
  if (CheckWalkRoundOver()) {
    const Vector3 v = m_homePos - getPos();
    m_targetHeading = std::atan2(v.x, v.z);
    chooseWalk(2);
  } else if (Vop::Random::RandInt(25) != 0) {
    m_targetHeading = randomHeading();
    chooseWalk(1);
  } else {
    chooseWalk(0);
  }
}

// Points opposite to the heading, so the camera looks at the NPC's face: heading 0 gives pi, and
// heading pi/2 gives -pi/2 after wrapping.
float FieldNpc::getCameraDir() const { return wrapPi(m_targetHeading + kPi); }

// Turns the bone's horizontal offset by the target heading, not the present one, so the camera
// already aims where the head will be once the turn is finished. With offset z = 2 and a heading
// of pi/2, the point lies 2 along +x. Height is left to getCameraOfsTarget.
Vector3 FieldNpc::getCameraTarget() const {
  if (m_cameraOffset.x == 0.0f && m_cameraOffset.z == 0.0f) return getPos();
  const float s = std::sin(m_targetHeading), c = std::cos(m_targetHeading);
  const Vector3 o(m_cameraOffset.x * c + m_cameraOffset.z * s, 0.0f, -m_cameraOffset.x * s + m_cameraOffset.z * c);
  return getPos() + o;
}

Vector3 FieldNpc::getCameraOfsTarget() const {
  Vector3 o = scene() != nullptr ? scene()->GetCameraOfsTarget(kTalkCameraType) : Vector3();
  if (!isZero(m_cameraOffset)) o.y += m_cameraOffset.y;
  return o;
}

// The eye height is taken relative to the target before the shortening, then the bone height is
// added. With a scene eye at y 20, z 50, a scene target at y 10 and a bone at y 5, the target is
// at 15; the difference of 5 shrinks to 3 and ends as y 8, while z becomes 30.
Vector3 FieldNpc::getCameraOfsEye() const {
  Vector3 e = scene() != nullptr ? scene()->GetCameraOfsEye(kTalkCameraType) : Vector3();
  e.y -= getCameraOfsTarget().y;
  e = e * kCameraTalkDist;
  e.y += m_cameraOffset.y;
  return e;
}

float FieldNpc::calculateAlpha() {
  // With talk camera 0 the NPC stays fully opaque, however close the camera is, until it starts
  // turning back.
  if (m_actionKind == ACTION_TALK && m_talkCamera == 0 && m_actionStep != 3) return 1.0f;
  return FieldObject::calculateAlpha();
}

// A step sound id of 0 means silence, and -1 means the sound of the floor underfoot. Nothing is
// played here: the request goes to the shared buffer. A follower makes no steps while the player
// moves between areas.
void FieldNpc::playMotionSE() {
  if (!hasSkeletalAnim(m_currentMotion)) return;
  if (m_role == ROLE_FOLLOWER && services().playerAreaMove && services().playerAreaMove()) return;
  const int id = getStepSeId();
  if (id == 0 || !isMotionSeFrame()) return;
  uint32_t se = static_cast<uint32_t>(id);
  if (id == -1) {
    se = scene() != nullptr ? scene()->GetHitPrimSE(getFloorPrimId()) : 0;
    if (se < 1) return;
  }
  float volume = 0.0f, pan = 0.0f;
  if (!getSeVolume(getPos(), MOTION_WALK_SE_DIST, &volume, &pan)) return;
  SetNpcSE(se, volume, pan);
  // Dust rises only where the sound came from the floor itself; an NPC with its own step sound
  // raises none.
  if (id == -1 && se == kDustFloorSE && getModel() != nullptr && scene() != nullptr)
    scene()->StartBoneEffect(kDustEffect, *getModel(), 0);
}

// How far the actor must turn to face the NPC: 0 when looking straight at it. A single correction
// by a full turn is enough as long as the actor's heading is within -pi to pi.
float FieldNpc::angleFromHeading(const FieldObject& actor) const {
  const Vector3 v = actor.getPos() - getPos();
  float a = std::atan2(-v.x, -v.z) - actor.getRot().y;
  if (a > kPi)
    a -= 2.0f * kPi;
  else if (a < -kPi)
    a += 2.0f * kPi;
  return a;
}

// The player must be near, have the NPC in view and face it. The way the NPC itself looks does not
// matter, so it can be addressed from behind.
bool FieldNpc::isTalkLength(const FieldObject* actor) {
  if (!isActive() || m_chasing || scriptRuns() || actor == nullptr || actor->getType() != OBJECT_TYPE_PLAYER)
    return false;
  if ((actor->getPos() - getPos()).length() > checkAreaLengthAdujst(m_talkLength)) return false;
  if (!CheckInsideCamView(true)) return false;
  const float a = angleFromHeading(*actor);
  return a >= -checkAreaDegAdujst(NPC_TALK_ANGLE) && a <= checkAreaDegAdujst(NPC_TALK_ANGLE);
}

bool FieldNpc::CheckTalkStart(FieldObject* actor) {
  return !scriptRuns() && actor != nullptr && actor->getType() == OBJECT_TYPE_PLAYER && services().searchInputAt &&
         services().searchInputAt(*this) && isTalkLength(actor);
}

bool FieldNpc::CheckGestureStart(FieldObject* actor) {
  if (scriptRuns() || actor == nullptr || actor->getType() != OBJECT_TYPE_PLAYER) return false;
  if (!services().gestureInput || !services().gestureInput() || !m_checkGesture) return false;
  const float dist = (actor->getPos() - getPos()).length();
  if (dist > NPC_GESTURE_DIST) return false;
  const float a = angleFromHeading(*actor);
  if (a < -NPC_TALK_ANGLE || a > NPC_TALK_ANGLE) return false;
  // Among several NPCs in front of the player the nearest gets the gesture: this one gives way to
  // any other that accepts gestures, lies within the angle and is strictly closer.
  if (FieldObjectScene* s = scene()) {
    const std::size_t n = s->GetObjectCount(FieldObjectScene::LIST_NPC);
    for (std::size_t i = 0; i < n; ++i) {
      const FieldNpc* other = dynamic_cast<const FieldNpc*>(s->GetObject(FieldObjectScene::LIST_NPC, i));
      if (other == nullptr || other == this || !other->m_checkGesture) continue;
      const float b = other->angleFromHeading(*actor);
      if (b >= -NPC_TALK_ANGLE && b <= NPC_TALK_ANGLE && (actor->getPos() - other->getPos()).length() < dist)
        return false;
    }
  }
  return true;
}

// A talk is tried before a gesture. With m_talkTurn at 0 the talk still starts, but the NPC does
// not turn or enter the talk steps.
bool FieldNpc::DoAction(FieldObject* actor) {
  if (!isActive() || m_chasing) return false;
  if (CheckTalkStart(actor)) {
    if (services().startTalk) services().startTalk(*this);
    if (m_talkTurn) SetTalkAction(actor, m_fieldTalkCamera);
    return true;
  }
  if (CheckGestureStart(actor)) {
    if (services().startGesture) services().startGesture(*this);
    return true;
  }
  return false;
}

void FieldNpc::SetChasePlayer(bool chase, bool placeBehind) {
  FieldObjectScene* s = scene();
  FieldObject* player = s != nullptr ? s->GetObject(FieldObjectScene::LIST_PLAYER, 0) : nullptr;
  if (placeBehind && player != nullptr) {
    // Puts the NPC on the player's spot first, then tries a place behind the player, and in front
    // when the way back is blocked.
    initPos(player->getPos(), true);
    const Vector3 dir = player->getDirection();
    Vector3 out;
    if (!moveNext(player->getPos(), dir * -CHASE_SET_POS_LENGHT, &out)) moveNext(player->getPos(), dir * CHASE_SET_POS_LENGHT, &out);
    setPos(out);
    setDirTarget(player->getPos());
  }
  // Old trail points belong to an earlier chase or place and would lead the NPC astray.
  m_chaseTrail.clear();
  m_chasing = chase ? 1 : 0;
}

void FieldNpc::ChasePlayer() {
  FieldObjectScene* s = scene();
  FieldObject* player = s != nullptr ? s->GetObject(FieldObjectScene::LIST_PLAYER, 0) : nullptr;
  if (player == nullptr) return;
  if (m_role == ROLE_FOLLOWER) {
    // The follower mirrors the player's crouch.
    const int playerMotion = player->getAnimMotionId();
    if (playerMotion == 2 && m_currentMotion != 2) {
      ChangeMotion(2);
      return;
    }
    if (playerMotion == 1 && m_currentMotion == 2) {
      ChangeMotion(0);
      return;
    }
  }
  const float d = (player->getPos() - getPos()).length();
  // State 2 means running. In any other state the NPC waits until the player is farther than
  // CHASE_LENGTH, then takes the player's position as its first goal and starts to move on the
  // next frame.
  if (m_chaseState != 2) {
    if (d > CHASE_LENGTH) {
      m_chaseTrail.push_back(player->getPos());
      ChangeMotion(1);
      m_chaseState = 2;
    }
    return;
  }
  // The rate is folded into the speed and reset to 1 below; otherwise it would be multiplied in
  // again on each frame.
  float speed = getMoveSpeed() * getSpeedRate();
  if (d > CHASE_LENGTH) {
    speed += CHASE_ADD_SPEED;
    if (speed > CHASE_MAX_SPEED) speed = CHASE_MAX_SPEED;
  } else {
    // Inside the chase distance the speed changes by CHASE_SUB_SPEED per frame; on reaching 0 the
    // NPC stands and forgets its trail.
    speed += CHASE_SUB_SPEED;
    if (speed <= 0.0f) {
      setMoveSpeed(0.0f);
      setSpeedRate(1.0f);
      m_chaseSpeed = 0.0f;
      m_chaseTrail.clear();
      ChangeMotion(0);
      m_chaseState = 1;
      return;
    }
  }
  setMoveSpeed(speed);
  setSpeedRate(1.0f);
  m_chaseSpeed = speed;
  // SetChasePlayer may have emptied the trail while the state was still running, and front() needs
  // an element.
  if (m_chaseTrail.empty()) m_chaseTrail.push_back(player->getPos());
  Vector3 dir = m_chaseTrail.front() - getPos();
  const float len = dir.length();
  // Standing exactly on the goal leaves a zero vector, which must not be divided by its length.
  if (len > 0.0f) dir = dir / len;
  movePos(dir, true);
  // Within one frame's top speed the goal counts as reached, so the NPC does not overshoot and
  // turn back. The player's current position takes its place: the NPC runs to where the player
  // was, not straight after them.
  if ((m_chaseTrail.front() - getPos()).length() < CHASE_MAX_SPEED) {
    m_chaseTrail.pop_front();
    m_chaseTrail.push_back(player->getPos());
  }
}

// Applies to numbered NPCs marked to survive a battle. The active flag is saved before it is
// cleared, because RenewProc restores it.
void FieldNpc::PreDeleteProc() {
  if (m_npcNo == -1 || !m_backupOverBattle) return;
  m_savedActive = isActive() ? 1 : 0;
  setActive(false);
}

void FieldNpc::DeleteProc() {
  if (m_npcNo == -1 || !m_backupOverBattle) return;
  // The priority setup was made on the model, so it is released before the model is destroyed.
  m_priorityOffset = -1;
  if (m_prioritySetUp) m_priority.Cleanup();
  m_prioritySetUp = false;
  // The battle needs the memory: the model goes with the resource it was cloned from.
  destroyModel();
  if (g_links.resMan != nullptr) g_links.resMan->ReleaseNpc(m_npcNo);
}

void FieldNpc::RenewProc() {
  if (m_npcNo == -1 || !m_backupOverBattle) return;
  // A slot below 0 means no resource. The NPC then stays without a model but still gets its active
  // flag back.
  const int slot = g_links.resMan != nullptr ? g_links.resMan->StartLoadNpc(m_npcNo, false) : -1;
  if (slot >= 0 && createModel(slot, true)) {
    InitModelParameter(m_currentMotion);
    // Calls the base update, not the NPC's own, so no behaviour step or distance check runs during
    // the restore.
    FieldObject::update();
  }
  setActive(m_savedActive != 0);
  m_savedActive = 0;
  SetupPriorityOffset();
}

// Takes the first slot that is free or holds a quieter sound: with 0.8 and 0.3 in the first two
// slots, a request at 0.5 replaces the 0.3. When all slots are as loud or louder, the request is
// dropped.
void FieldNpc::SetNpcSE(uint32_t id, float volume, float pan) {
  for (SeRequest& slot : g_seBuf) {
    if (slot.id == 0 || slot.volume < volume) {
      slot = {id, volume, pan};
      return;
    }
  }
}

// Uses the same hearing distance as footsteps; out of earshot, nothing is requested.
void FieldNpc::SetNpcSE_Script(uint32_t id) {
  float volume = 0.0f, pan = 0.0f;
  if (getSeVolume(getPos(), MOTION_WALK_SE_DIST, &volume, &pan)) SetNpcSE(id, volume, pan);
}

// A slot number out of range reads slot 0.
const FieldNpc::SeRequest& FieldNpc::GetNpcSE(int slot) { return g_seBuf[slot < 0 || slot >= kSeSlots ? 0 : slot]; }

// Slots are emptied even when no player function is given, so old requests do not sound later or
// block new ones.
void FieldNpc::PlayNpcSE(const std::function<void(const SeRequest&)>& play) {
  for (SeRequest& slot : g_seBuf) {
    if (slot.id != 0 && play) play(slot);
    slot = SeRequest();
  }
}

void FieldNpc::ClearNpcSE() {
  for (SeRequest& slot : g_seBuf) slot = SeRequest();
}
