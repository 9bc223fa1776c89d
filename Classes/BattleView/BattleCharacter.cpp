/*
 * Keeps one drawn model in step with the battle's state: builds it, hangs it under the render
 * root, starts its motions and pushes position, scale and fog to it in Update. One of the Init
 * methods comes first; Exit or the destructor undoes it. GetDrawnModel picks the model by kind and
 * may give null, which the methods here allow for. Alpha, display state and the wanted shadow are
 * stored apart from the model, so the motion, alpha and display setters can work out the shadow
 * anew through SetShadow. Motion parameters come from GetMotPrm, whose source changes while a
 * combo runs.
 */
#include "BattleView/BattleCharacter.h"

#include <string>

#include "Battle/Btl.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "BattleView/BattleCharacterResManager.h"
#include "BattleView/BattleMain.h"
#include "GameData/CharacterID.h"
#include "GameData/EnmyKind.h"
#include "Graphics/ModelUtil.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/RenderNodeMobile.h"
#include "Tovix2dEx/ShadowMapping.h"

namespace {

constexpr int kShadowAlphaMin = 15;
constexpr float kAlphaMax = 31.0f;
constexpr int kSkipPeriodHuman = 12;
constexpr int kSkipPeriodMonster = 2;
constexpr int kBlendFrames = 4;

constexpr int kShadowPartNum = 4;

struct ModelFiles {
  char folder[128];
  std::string name;
};

ModelFiles filesOf(int chrId) {
  ModelFiles f{};
  CharacterID::ModelPath<sizeof f.folder>(chrId, f.folder);
  f.name = CharacterID::ModelName(chrId);
  return f;
}

// Null when no battle view exists; Init then builds no model but still returns 1.
Resource::Manager* resources() {
  const BattleMain* view = BattleMain::GetInstance();
  return view != nullptr ? view->GetServices().resources : nullptr;
}

Vop::Mobile::RenderNodeMobile* renderRoot() {
  const BattleMain* view = BattleMain::GetInstance();
  return view != nullptr ? view->GetGfxRoot() : nullptr;
}

bool visibleMesh(const tovix2d::Mesh& m) { return m.isVisible(); }
bool noMesh(const tovix2d::Mesh&) { return false; }

}  // namespace

BattleCharacter::BattleCharacter(int side, int slot, int chrId)
    : m_side(side), m_slot(slot), m_modelId(chrId), m_motionId(chrId) {}

// Models run their animation actions on themselves until cleaned up.
BattleCharacter::~BattleCharacter() { dropDrawn(); }

Vop::Mobile::ModelBasic* BattleCharacter::GetDrawnModel() const {
  if (m_kind == KIND_CUSTOM) return m_custom.get();
  return m_model.get();
}

bool BattleCharacter::isHuman() const { return CharacterID::IsHuman(m_modelId) != 0; }

int BattleCharacter::Init(int chrId, bool) {
  // A character built again lets its old model go first.
  dropDrawn();
  m_modelId = m_motionId = chrId;
  if (Resource::Manager* res = resources()) {
    const ModelFiles f = filesOf(chrId);
    m_model = Vop::Mobile::ModelBasic::create(res, BattleCharacterResManager::getResourceSetting(chrId), f.folder,
                                              f.name.c_str(), 0);
  }
  if (m_model) m_model->attachAnim(0, 0);
  // The table must be filled before SetMotAnim, which refuses any motion number outside it.
  // Without a model it stays empty and the start of motion 0 below does nothing.
  fillAnimTable();
  m_shadowWanted = true;
  // Forced, because m_motion is already 0 on a new character and an unforced call would return
  // without starting anything.
  SetMotAnim(0, true);
  SetDisp(m_disp);
  if (m_model) {
    m_model->setRotateAndTranslate(Vop::Mobile::Vector3(), Vop::Mobile::Vector3());
    m_model->setScale(m_scale, m_scale, m_scale);
    attachDrawn();
  }
  SetupBones();
  return 1;
}

// The old model is dropped and the kind set before the id is checked, so a false return leaves a
// custom character with nothing to draw. The model id and the motion id are looked up separately
// here and may differ; GetMotPrm uses the motion id.
bool BattleCharacter::Init_Custom(const CUSTOMMONSTER_PARAM* param) {
  dropDrawn();
  m_kind = KIND_CUSTOM;
  m_modelId = CharacterID::GetCustomMonster_ChrId(param, 0);
  if (m_modelId <= 0) return false;
  m_motionId = CharacterID::GetCustomMonster_Motion_ChrId(param);
  const BattleMain* view = BattleMain::GetInstance();
  if (view != nullptr && view->GetServices().makeCustomModel) {
    m_customParts = {};
    m_custom = view->GetServices().makeCustomModel(param, m_customParts);
    // The parts are plain pointers that the custom model keeps alive. Without that model none may
    // stay behind.
    if (!m_custom) m_customParts = {};
  }
  // The base model's list bounds the motion numbers, as for any other model.
  fillAnimTable();
  m_shadowWanted = true;
  SetMotAnim(0, true);
  SetDisp(m_disp);
  if (m_custom) attachDrawn();
  // Every point of a custom monster is the base model's first bone.
  m_bones.fill(0);
  return true;
}

void BattleCharacter::Init_Player(int chrId) {
  // The kind is set before Init, because the first motion started there already chooses between
  // blending and a hard switch by it.
  m_kind = KIND_PLAYER;
  Init(chrId, true);
}

// The list index is the motion number, so the table has to stay without gaps: it ends at the first
// set with no skeletal name. With names at 0, 1, 2 and 4 but none at 3, the table has three
// entries and motion 4 cannot be started. The drawn model must be in place before the call.
void BattleCharacter::fillAnimTable() {
  m_anim.clear();
  const Vop::Mobile::ModelBasic* d = GetDrawnModel();
  if (d == nullptr || !d->settings()) return;
  // A set of the animation list names the material and visibility animations of its motion.
  const auto& lists = d->settings()->animList.lists;
  for (std::size_t i = 0; i < lists.size() && !lists[i].skeletalAnimName.empty(); ++i) {
    const auto& e = lists[i];
    m_anim.push_back({static_cast<int>(i),
                      e.materialAnimName.empty() ? -1 : d->getMaterialAnimId(e.materialAnimName.c_str()),
                      e.visibilityAnimName.empty() ? -1 : d->getVisibilityAnimId(e.visibilityAnimName.c_str())});
  }
}

void BattleCharacter::attachDrawn() {
  Vop::Mobile::ModelBasic* d = GetDrawnModel();
  Vop::Mobile::RenderNodeMobile* root = renderRoot();
  if (d != nullptr && root != nullptr) root->Attach(d);
}

// Each model leaves its parent and is cleaned up while the pointer still holds it, and only then
// is it released. The root's own Detach is used when the root is the parent; removeFromParent
// covers any other parent and the case where the battle view is already gone. The part pointers
// and point nodes belong to the models and are cleared with them.
void BattleCharacter::dropDrawn() {
  for (Vop::Mobile::ModelBasic* d : {m_model.get(), m_custom.get()}) {
    if (d == nullptr) continue;
    if (Vop::Mobile::RenderNodeMobile* root = renderRoot(); root != nullptr && d->getParent() == root) {
      root->Detach(d);
    }
    if (d->getParent() != nullptr) d->removeFromParent();
    d->cleanup();
  }
  m_model = nullptr;
  m_custom = nullptr;
  m_customParts = {};
  m_points = {};
}

// The scales, the alpha and the records given through SetMotPrm are kept for the next Init.
void BattleCharacter::Exit() {
  dropDrawn();
  m_kind = KIND_NORMAL;
  m_quick.reset();
  m_anim.clear();
  m_motion = 0;
}

// The engine writes position and rotation as plain fields, and after Init this is where they reach
// the model. GetBonePos works from the model's own transform, so a new position shows there only
// after the next Update.
void BattleCharacter::Update() {
  Vop::Mobile::ModelBasic* d = GetDrawnModel();
  const BattleMain* view = BattleMain::GetInstance();
  // A paused character has step 0 and one at double speed step 2, so neither plays motion sounds;
  // a step of 1.5 still does.
  if (!isHuman() && m_disp && d != nullptr && PlaysMotionSound(m_stepFrame)) {
    const MOTPRM* p = GetMotPrm(m_motion);
    if (p != nullptr && view != nullptr && view->GetServices().playMotionSound) {
      view->GetServices().playMotionSound(p, GetNowMotAnimFrame());
    }
  }
  if (d == nullptr) return;
  d->setRotateAndTranslate(rotation, position);
  d->setScale(m_scale, m_scale, m_scale);
  UpdateAnimationSkip();
  d->attachEnv(view != nullptr ? view->getFog() : nullptr, view != nullptr ? view->GetCurrentCamera() : nullptr);
}

// Checks the number, switches the animations, takes the loop flag from the parameters, then
// applies alpha, shadow and speed again. A refused motion changes nothing, so the current one runs
// on. When a motion is accepted but has no parameters, as with humans, m_loop keeps its former
// value.
bool BattleCharacter::SetMotAnim(int motion, bool force) {
  if (motion == m_motion && !force) return false;
  // The number comes from action data: one the model does not have would index past its table.
  if (motion < 0 || motion >= GetAnimTableSize()) return false;
  const AnimEntry& e = m_anim[static_cast<std::size_t>(motion)];
  if (m_kind == KIND_CUSTOM) {
    // The model of parts plays a motion on all its parts.
    if (m_custom) m_custom->attachAnim(motion, kBlendFrames);
  } else if (m_model) {
    // Only the player's model blends over from the running motion. The others drop any blend state
    // first and switch at once.
    if (m_kind == KIND_PLAYER) {
      m_model->setSkeletalAnimBlend(e.skeletal, kBlendFrames, 0);
    } else {
      m_model->clearBoneBlendState();
      m_model->setSkeletalAnim(e.skeletal, 0);
    }
    // A motion without a material or visibility animation must clear the one before it, or that
    // would stay set on the model under the new motion.
    if (e.material >= 0) {
      m_model->setMaterialAnim(e.material, 0, true);
    } else {
      m_model->setMaterialAnimObject(nullptr, 0);
    }
    if (e.visibility >= 0) {
      m_model->setVisibilityAnim(e.visibility, 0);
    } else {
      m_model->setVisibilityAnimObject(nullptr, 0);
    }
  }
  if (const MOTPRM* p = GetMotPrm(motion)) {
    m_loop = (p->attr & 1) != 0;
    ModelUtil::SetLoop(GetDrawnModel(), m_loop);
  }
  m_motion = motion;
  applyAlpha();
  SetShadow(m_shadowWanted);
  // The speed is the quick level's frame step times the character's own scale: a step of 2 with
  // scale 1.5 gives 3.
  if (GetDrawnModel() != nullptr) applyStepFrame(Btl_GetQuickLevelToFrame() * m_stepFrameScale);
  ResetAnimationSkipCnt();
  return true;
}

void BattleCharacter::SetDisp(bool on) {
  if (Vop::Mobile::ModelBasic* d = GetDrawnModel()) d->setVisible(on);
  m_disp = on;
  SetShadow(m_shadowWanted);
}

// The wish and the result are kept apart. A character hidden or faded to alpha 14 stops casting
// but keeps m_shadowWanted, so showing it or raising the alpha to 15 brings the shadow back
// without a new request.
void BattleCharacter::SetShadow(bool on) {
  m_shadowWanted = on;
  m_shadowCasting = on && m_disp && m_alpha >= kShadowAlphaMin;
  std::vector<Vop::Mobile::ModelBasic*> parts;
  if (m_kind == KIND_CUSTOM) {
    // Only parts 0 to 3 cast; part 4, the effect, is left out.
    for (int p = 0; m_custom && p < kShadowPartNum; ++p) {
      if (m_customParts[static_cast<std::size_t>(p)] != nullptr) parts.push_back(m_customParts[static_cast<std::size_t>(p)]);
    }
  } else if (m_model) {
    parts.push_back(m_model.get());
  }
  Tovix2dEx::ShadowMapping* shadow = Tovix2dEx::ShadowMapping::s_shadow_mapping.get();
  for (Vop::Mobile::ModelBasic* m : parts) {
    // The multi-model spreads its flags to its parts: set the part alone.
    m->Vop::Mobile::ModelBasic::enableUserFlags(kUserFlagShadow, m_shadowCasting);
    if (shadow == nullptr) continue;
    // The user flag and the caster technique have to change together, so both follow
    // m_shadowCasting.
    if (m_shadowCasting) {
      shadow->addCasterTechnique(*m, visibleMesh);
      shadow->clearCameraMask(*m, visibleMesh);
    } else {
      shadow->deleteCasterTechnique(*m);
      shadow->clearCameraMask(*m, noMesh);
    }
  }
}

void BattleCharacter::SetAnimationSkipFlag(bool on) {
  if (on) {
    m_skipPeriod = isHuman() ? kSkipPeriodHuman : kSkipPeriodMonster;
    m_skipOn = true;
    return;
  }
  m_skipOn = false;
  // Once m_skipOn is false UpdateAnimationSkip returns early, so the flag it last set has to be
  // cleared here or it would stay on the model.
  ResetAnimationSkipCnt();
}

// The counter runs from 0 to the period and starts over, and the flag is off only at 0. With the
// monsters' period of 2 the calls give off, on, on, off; with the humans' 12, one call in thirteen
// leaves it off.
void BattleCharacter::UpdateAnimationSkip() {
  Vop::Mobile::ModelBasic* d = GetDrawnModel();
  if (!m_skipOn || d == nullptr) return;
  d->enableUserFlags(kUserFlagSkip, m_skipCnt != 0 && m_skipCnt <= m_skipPeriod);
  m_skipCnt = m_skipCnt < m_skipPeriod ? m_skipCnt + 1 : 0;
}

void BattleCharacter::ResetAnimationSkipCnt() {
  m_skipCnt = 0;
  if (Vop::Mobile::ModelBasic* d = GetDrawnModel()) d->enableUserFlags(kUserFlagSkip, false);
}

// Each point is looked up first as a bone, then as a node of that name. A negative entry in
// m_bones sends GetBonePos to m_points, and if that is null too, to the model's origin. The points
// differ in their last resort: Effect2 falls back to bone 0, the camera point to UpperBody, and
// Effect1 has only the origin.
void BattleCharacter::SetupBones() {
  m_points = {};
  if (!m_model) return;
  Vop::Mobile::ModelBasic& m = *m_model;
  m_bones[BONE_EFFECT1] = m.getBonesIndex("Effect1");
  if (m_bones[BONE_EFFECT1] < 0) m_points[BONE_EFFECT1] = m.getNode("Effect1");
  m_bones[BONE_EFFECT2] = m.getBonesIndex("Effect2");
  if (m_bones[BONE_EFFECT2] < 0) {
    m_points[BONE_EFFECT2] = m.getNode("Effect2");
    if (!m_points[BONE_EFFECT2]) m_bones[BONE_EFFECT2] = 0;
  }
  m_bones[BONE_CAMERA] = m.getBonesIndex("CamPos");
  if (m_bones[BONE_CAMERA] < 0) {
    m_points[BONE_CAMERA] = m.getNode("CamPos");
    if (!m_points[BONE_CAMERA]) {
      m_bones[BONE_CAMERA] = m.getBonesIndex("UpperBody");
      if (m_bones[BONE_CAMERA] < 0) m_points[BONE_CAMERA] = m.getNode("UpperBody");
    }
  }
}

// The point's matrix is taken as relative to the model and multiplied by the model's own
// transform, so the result follows its position, rotation and scale. Without a model, or for a
// value outside the enum, the result is a default vector.
Vop::Mobile::Vector3 BattleCharacter::GetBonePos(BONE b) const {
  const Vop::Mobile::ModelBasic* d = GetDrawnModel();
  if (d == nullptr || b < 0 || b >= BONE_NUM) return Vop::Mobile::Vector3();
  tovix2d::Mat4 point;
  if (m_bones[b] >= 0) {
    point = d->getBoneWorldMtrixFromIndex(m_bones[b]);
  } else if (m_points[b]) {
    point = m_points[b]->getNodeToParentTransform();
  } else {
    // A model without the point: its own origin.
    point = tovix2d::Mat4::IDENTITY;
  }
  return Vop::Mobile::Vector3((d->getNodeToParentTransform() * point).getTranslation());
}

float BattleCharacter::AddDir(float radians) {
  const float before = rotation.y;
  rotation.y += radians;
  return before;
}

// Changes the model alone. m_loop keeps what the parameters gave, and the next motion that has
// parameters sets the model's loop again.
void BattleCharacter::SetLoop(bool loop) { ModelUtil::SetLoop(GetDrawnModel(), loop); }

void BattleCharacter::applyAlpha() {
  const float a = static_cast<float>(m_alpha) / kAlphaMax;
  if (m_kind == KIND_CUSTOM) {
    // All five parts fade, the effect included, unlike the shadow. The qualified call reaches the
    // single part and not an override that would spread the value.
    for (Vop::Mobile::ModelBasic* m : m_customParts) {
      if (m_custom && m != nullptr) m->Vop::Mobile::ModelBasic::setDiffuseAlpha(a, nullptr);
    }
  } else if (m_model) {
    m_model->setDiffuseAlpha(a, nullptr);
  }
}

// The level is stored first because SetShadow compares it with the threshold. Level 31 is fully
// opaque and 15 gives about 0.48.
void BattleCharacter::SetAlpha(unsigned char level) {
  m_alpha = level;
  applyAlpha();
  SetShadow(m_shadowWanted);
}

void BattleCharacter::applyStepFrame(float step) {
  m_stepFrame = step;
  ModelUtil::SetAnimStepFrame(GetDrawnModel(), step);
}

void BattleCharacter::SetAnimStepFrame(float step) {
  if (GetDrawnModel() != nullptr) applyStepFrame(step);
}

// The fraction is cut off, so a step of 1.5 is reported as 1; GetStepFrame gives the exact value.
int BattleCharacter::GetAnimStepFrame() const {
  return GetDrawnModel() != nullptr ? static_cast<int>(m_stepFrame) : 0;
}

// Pausing sets the step to 0 and resuming works it out again from the current quick level, so no
// old speed has to be remembered.
void BattleCharacter::Pause(bool on) {
  if (GetDrawnModel() == nullptr) return;
  const float s = Btl_GetQuickLevelToFrame() * m_stepFrameScale;
  // A repeated pause does nothing, but a repeated resume still picks up a changed speed: running
  // at 1 while the quick level now asks for 2, the step becomes 2. A fractional speed never equals
  // the truncated step, so it is simply applied again.
  if (m_paused == on && (on || s == static_cast<float>(static_cast<int>(m_stepFrame)))) return;
  applyStepFrame(on ? 0.0f : s);
  m_paused = on;
}

int BattleCharacter::GetNowMotAnimFrame() const {
  const Vop::Mobile::ModelBasic* d = GetDrawnModel();
  return d != nullptr ? d->getCurrentSkeletalAnimProgressFrame() : 0;
}

void BattleCharacter::SetNowMotAnimFrame(int frame) {
  if (Vop::Mobile::ModelBasic* d = GetDrawnModel()) d->setSkeletalAnimFrame(static_cast<float>(frame), 0);
}

int BattleCharacter::GetMotAnimMaxFrame() const {
  const Vop::Mobile::ModelBasic* d = GetDrawnModel();
  return d != nullptr ? d->getCurrentSkeletalAnimTotalFrame() : 0;
}

int BattleCharacter::GetMotNo(const char* name) const {
  const Vop::Mobile::ModelBasic* d = GetDrawnModel();
  return d != nullptr && name != nullptr ? d->getSkeletalAnimId(name) : -1;
}

void BattleCharacter::setReWriteZorder(bool on) {
  if (Vop::Mobile::ModelBasic* d = GetDrawnModel()) d->setReWriteZorder(on);
}

// The sources are tried in order: the quick block during a combo, the records from SetMotPrm, then
// the resource manager under the motion id. The quick block does not fall through: during a combo,
// motion 5 gives null even if the model has parameters for it. The pointer leads into the source's
// storage, so one into the quick block ends with the next SetQuickMotPrm or Exit.
const MOTPRM* BattleCharacter::GetMotPrm(int motion) const {
  if (isHuman()) return nullptr;
  if (motion == -1) motion = m_motion;
  if (m_quick && BtlMain_GetCombo()) {
    return motion >= 0 && motion < kQuickMotionNum ? &(*m_quick)[static_cast<std::size_t>(motion)] : nullptr;
  }
  if (const auto it = m_motPrm.find(motion); it != m_motPrm.end()) return &it->second;
  const BattleMain* view = BattleMain::GetInstance();
  const BattleCharacterResManager* res = view != nullptr ? view->GetCharacterResMan() : nullptr;
  return res != nullptr ? res->GetMotionParam(m_motionId, motion) : nullptr;
}

int BattleCharacter::GetMotPrmCmdApplyFrame(int motion, unsigned short kind, int from) const {
  const MOTPRM* p = GetMotPrm(motion);
  return p != nullptr ? MotionParam::GetCmdApplyFrame(p, kind, from) : -1;
}

int BattleCharacter::GetMotPrmCmdLastFrame(int motion, int kind) const {
  // Motion 0 and the -1 for the current motion both answer 0 here, while GetMotPrmCmdApplyFrame
  // accepts -1.
  if (motion < 1) return 0;
  const MOTPRM* p = GetMotPrm(motion);
  return p != nullptr ? MotionParam::GetCmdLastFrame(p, static_cast<unsigned short>(kind)) : 0;
}

// Counts the commands of kind 1 in the base block and lays out as many again at fixed spacing:
// three hits fall on frames 20, 38 and 56 for a large monster, on 20, 24 and 28 otherwise. Hits
// beyond kMotPrmFrmNum are dropped, and a null base gives none. Motion 0 gets the loop bit that
// SetMotAnim reads.
BattleCharacter::QuickMotPrm BattleCharacter::MakeQuickMotPrm(const MOTPRM* base, bool large) {
  QuickMotPrm q{};
  const int hits = base != nullptr ? MotionParam::GetCmdNum(base, 1) : 0;
  q[0].attr = 1;
  for (int i = 0; i < hits && i < kMotPrmFrmNum; ++i) {
    q[1].frmprm[i] = {static_cast<uint16_t>(20 + (large ? 18 : 4) * i), 1, 0};
  }
  q[2].frmprm[0] = {10, 3, 0};
  q[3].frmprm[0] = {10, 3, 0};
  return q;
}

void BattleCharacter::SetQuickMotPrm(bool large) {
  // Built from the model's own motion 1, never from an earlier quick block.
  m_quick.reset();
  m_quick = std::make_unique<QuickMotPrm>(MakeQuickMotPrm(GetMotPrm(1), large));
}

void BattleCharacter::SetQuickMotPrm(const OPTIONAL_FEAT* traits) {
  if (!CharacterID::IsMonster(m_modelId) || m_kind == KIND_CUSTOM) return;
  // Taking the monster base off the model id gives the kind that the size look-up expects.
  SetQuickMotPrm(SynGame_GetMonsterDataSize(m_modelId - CharacterID::kMonsterBase, traits) == 2);
}

// Goes through the float overload, which turns zero or a negative scale into 1. The running speed
// changes only with the next started motion or resume.
void BattleCharacter::SetStepFrameScale(int kind, const OPTIONAL_FEAT* traits) {
  SetStepFrameScale(EnmyKind_GetMonsterMotionScale(kind, traits));
}

// Sizes 1 and 2 give index 1, 3 to 5 give 2, 6 to 8 give 3 and 9 to 11 give 4; size 7 reads
// kIndex[6], which is 3.
int BattleCharacter::ScaleIndexOfSize(int size) {
  static constexpr int kIndex[11] = {1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  return size >= 1 && size <= 11 ? kIndex[size - 1] : 0;
}

float BattleCharacter::GetOptionalScale(int kind, const OPTIONAL_FEAT* traits, const CUSTOMMONSTER_PARAM* custom) {
  return BtlMns_GetBtlScaleSize(kind, ScaleIndexOfSize(SynGame_GetMonsterSize(kind, traits)), custom);
}

// Only stores the scale; the model takes it in Init or at the next Update.
void BattleCharacter::SetOptionalScale(int kind, const OPTIONAL_FEAT* traits, const CUSTOMMONSTER_PARAM* custom) {
  m_scale = GetOptionalScale(kind, traits, custom);
}
