/*
 * Runs the playing effects in a fixed table of slots, where the slot number is the handle given to
 * callers. A start goes through SetEffect, which finds a slot, loads the resource and makes the
 * handle; the world, bone and camera variants then connect a constraint that places the effect.
 * update runs once per frame: it finishes earlier deletions, removes ended effects, fires frame
 * commands and gives models the fog and camera. Deletion has two steps: the slot is emptied at
 * once, while the handle waits in m_deleted until the next update or the destructor releases its
 * resource. Calls on an empty slot do nothing or return a default.
 */
#include "Graphics/EffectManager.h"

#include "Graphics/EffectConstraint.h"
#include "Graphics/EffectParam.h"
#include "Graphics/GraphicsHooks.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/SpecConfig.h"
#include "Resource/Effect.h"
#include "tovix2d/2d/Camera.h"

using Vop::Mobile::ModelBasic;
using Vop::Mobile::Vector3;
using Vop::Mobile::Base::CameraBase;

namespace {

constexpr int kCmdNum = 8;  // the manager reads the first eight commands of a record
// Bits of a parameter record's attr, which can be combined: 13 is 1 + 4 + 8, so the effect loops
// and turns in both pitch and yaw.
constexpr unsigned short kAttrLoop = 1u << 0;
constexpr unsigned short kAttrPitch = 1u << 2;
constexpr unsigned short kAttrYaw = 1u << 3;

// A number outside 1 to 5 gives null, and setBoneEffect then places the effect at the model's own
// node instead of a bone.
const char* boneOfAttach(int attach) {
  switch (attach) {
    case 1: return "Effect1";
    case 2: return "Effect2";
    case 3: return "UpperBody";
    case 4: return "Effect_Egg";
    case 5: return "Jaw4";
    default: return nullptr;
  }
}

unsigned short cameraMaskOf(const CameraBase* camera) {
  // Without an engine camera the effect gets mask 1.
  if (camera == nullptr || camera->GetEngineCamera() == nullptr) return 1;
  return camera->GetEngineCamera()->getCameraFlagBits();
}

// Placed under `target`, applied once now with the start camera.
void attachNode(EffectHandle* h, tovix2d::Node* target, const CameraBase* camera) {
  const unsigned short attr = EffectManager::getEffectParamAttr(h->id);
  // The constraint keeps the address of the handle's skip flag, so setUpdateSkipFlag works on it
  // without finding it again.
  auto c = std::make_unique<NodeConstraintCallback>(target, h->getEffectNode(), (attr & kAttrPitch) != 0,
                                                    (attr & kAttrYaw) != 0, &h->updateSkip);
  // Gives the effect its facing before any camera has visited it; without a camera it waits for
  // the first visit.
  if (camera != nullptr && camera->GetEngineCamera() != nullptr)
    c->apply(camera->GetEngineCamera()->getPosition3D());
  h->connectUpdateSlot(std::move(c));
}

}  // namespace

EffectManager::EffectManager()
    : m_res(std::make_unique<EffectResManager>(g_graphicsHooks.resourceManager ? g_graphicsHooks.resourceManager()
                                                                             : nullptr)) {
  tovix2d::ParticleSystem3D::setMaterialTextureFolder("3D/effect/Textures/");
  // There is room for a full table, so deleting every effect at once needs no new allocation.
  m_deleted.reserve(kSlotNum);
  resetFrameCommand();
}

EffectManager::~EffectManager() {
  // Order matters: the live effects move into m_deleted first, their resources are released by id
  // while the handles still exist, and the resource manager goes last because the releases need
  // it.
  deleteAllEffect();
  for (auto& h : m_deleted) m_res->release(h->id);
  m_deleted.clear();
  m_res.reset();
}

// Commands are appended and not replaced, so two callbacks registered for one kind both run, in
// the order they were added.
void EffectManager::addFrameCommand(unsigned short kind, FrameCommand callback) {
  m_commands.emplace_back(kind, std::move(callback));
}

// Drops the callbacks added by others and restores the two built-in ones.
void EffectManager::resetFrameCommand() {
  m_commands.clear();
  m_commands.reserve(5);
  addFrameCommand(3, &EffectManager::CommandStream);
  addFrameCommand(4, &EffectManager::CommandGoto);
}

// The sound is stopped before it is played, so one still running from an earlier pass starts
// afresh. Both hooks must be set, or nothing happens.
void EffectManager::CommandStream(EffectManager*, int, const MOTPRM_FRMPRM* entry) {
  if (!g_graphicsHooks.sePlay || !g_graphicsHooks.seStop || entry == nullptr) return;
  g_graphicsHooks.seStop(entry->param, 0);
  g_graphicsHooks.sePlay(entry->param);
}

// The entry's param is the target frame: an entry at frame 20 with param 5 sends the effect back
// to 5 whenever it reaches 20. Particle effects ignore it, since their setFrame is empty.
void EffectManager::CommandGoto(EffectManager* manager, int handle, const MOTPRM_FRMPRM* entry) {
  if (manager != nullptr && entry != nullptr) manager->setEffectFrame(handle, static_cast<float>(entry->param));
}

void EffectManager::update(float, CameraBase* camera, const Vop::Mobile::Base::FogBase* fog) {
  // These effects were deleted since the last update began. Their handles were kept until now, so
  // a pointer still held when the deletion happened stayed valid for the rest of that update.
  for (auto& h : m_deleted) m_res->release(h->id);
  m_deleted.clear();
  for (int i = 0; i < kSlotNum; ++i) {
    EffectHandle* h = m_slots[static_cast<std::size_t>(i)].get();
    if (h == nullptr) continue;
    // Checked before the commands, so an effect that has ended fires none in this update.
    if (h->isEnd()) {
      deleteEffect(i);
      continue;
    }
    // Read once for all commands: after a jump by CommandGoto, later callbacks still compare with
    // the frame the effect had before it.
    const auto frame = static_cast<unsigned short>(h->getFrame());
    if (const MOTPRM* p = EffectParam::Get(h->id)) {
      // A callback must not add or reset commands, as that would change the list this loop is
      // walking.
      for (const auto& [kind, callback] : m_commands) {
        for (int c = 0; c < kCmdNum; ++c) {
          const MOTPRM_FRMPRM& e = p->frmprm[c];
          // The first matching entry wins for each callback: with two entries of kind 3 at frame
          // 10, only the earlier one is played.
          if (e.frame != frame || e.kind != kind) continue;
          callback(this, i, &e);
          break;
        }
        // A command may have deleted the effect.
        if (m_slots[static_cast<std::size_t>(i)] == nullptr) break;
      }
    }
    // Read again because a command may have emptied the slot or put a new effect in it.
    h = m_slots[static_cast<std::size_t>(i)].get();
    if (h != nullptr && h->getKind() == 0) {
      if (auto* model = dynamic_cast<ModelBasic*>(h->getEffectNode())) model->attachEnv(fog, camera);
    }
  }
}

// An effect with particle files counts as loaded without asking the resource manager.
bool EffectManager::loadRes(int id) { return Effect::existParticle(id) || m_res->load(id); }
bool EffectManager::loadResAsync(int id) { return m_res->loadAsync(id); }
bool EffectManager::isLoadResEnd(int id) { return m_res->isLoadEnd(id); }
void EffectManager::releaseRes(int id) { m_res->release(id); }
void EffectManager::releaseAllRes() { m_res->releaseAll(); }
bool EffectManager::isModelEffect(int id) { return Effect::getKind(id) == 0; }

const MOTPRM* EffectManager::GetEffectParam(int id) { return EffectParam::Get(id); }

unsigned short EffectManager::getEffectParamAttr(int id) {
  const MOTPRM* p = EffectParam::Get(id);
  return p != nullptr ? p->attr : 0;
}

// 255 stands for an effect without a parameter record.
unsigned char EffectManager::getEffectParamType(int id) {
  const MOTPRM* p = EffectParam::Get(id);
  return p != nullptr ? p->type : 255;
}

int EffectManager::getEffectParamAttach(int id) {
  const MOTPRM* p = EffectParam::Get(id);
  if (p == nullptr) return 255;
  // Types 1, 2 and 3 become 0, 1 and 2, and other types give -1. The 255 above keeps a missing
  // record apart from a type that has no attach number.
  return p->type >= 1 && p->type <= 3 ? p->type - 1 : -1;
}

int EffectManager::SetEffect(int id, tovix2d::Node* parent, CameraBase* camera) {
  int slot = -1;
  // The search goes on from the slot after the last one used and then wraps to 1, so a freed
  // number is not handed out again at once. With m_next at 5 and slot 5 taken, a free slot 6 is
  // used and m_next becomes 7.
  for (int i = m_next; i < kSlotNum && slot < 0; ++i)
    if (m_slots[static_cast<std::size_t>(i)] == nullptr) slot = i;
  for (int i = 1; i < m_next && slot < 0; ++i)
    if (m_slots[static_cast<std::size_t>(i)] == nullptr) slot = i;
  if (slot < 0) {
    // The table is full; the next start searches from the beginning.
    m_next = 1;
    return -1;
  }
  m_next = slot + 1;
  ModelBasic* model = nullptr;
  // The result is kept because a failed start must give back only what it took.
  const bool loaded = m_res->load(id);
  // A resource id below 0 means there is no model to clone. The model stays null, and
  // EffectHandle::create then succeeds only for a particle effect.
  if (loaded && m_res->getResId(id) >= 0) model = m_res->cloneModel(m_res->getResId(id));
  std::unique_ptr<EffectHandle> h = EffectHandle::create(id, parent, model, cameraMaskOf(camera));
  if (h == nullptr) {
    // A start that makes no handle gives its reference back, so failed starts pin nothing.
    if (loaded) m_res->release(id);
    return -1;
  }
  // The id must be in place before the constraints are made, since attachNode looks up the record
  // through it.
  h->id = id;
  h->setLoop((getEffectParamAttr(id) & kAttrLoop) != 0);
  m_slots[static_cast<std::size_t>(slot)] = std::move(h);
  return slot;
}

int EffectManager::setWorldEffect(int id, tovix2d::Node* parent, float x, float y, float z, CameraBase* camera) {
  const int h = SetEffect(id, parent, camera);
  if (h < 0) return -1;
  // The parent is both the scene parent and the constraint's target, so x, y and z are in the
  // parent's space.
  attachNode(handle(h), parent, camera);
  setEffectTranslate(h, x, y, z);
  return h;
}

int EffectManager::setBoneEffect(int id, ModelBasic* model, const char* bone, CameraBase* camera,
                                 const Vector3* offset) {
  if (model == nullptr) return -1;
  const int h = SetEffect(id, model, camera);
  if (h < 0) return -1;
  EffectHandle* e = handle(h);
  // A null or unknown bone name is no failure: the effect starts anyway and hangs on the model's
  // node.
  const int index = bone != nullptr ? model->getBonesIndex(bone) : -1;
  if (index >= 0) {
    const unsigned short attr = getEffectParamAttr(id);
    auto c = std::make_unique<BoneConstraintCallback>(model, e->getEffectNode(), index, (attr & kAttrPitch) != 0,
                                                      (attr & kAttrYaw) != 0,
                                                      BoneConstraintCallback::isUnrotatedId(id), &e->updateSkip);
    // The first placement is computed now, so the effect does not have to wait for a camera visit
    // to stand at the bone.
    if (camera != nullptr && camera->GetEngineCamera() != nullptr)
      c->apply(camera->GetEngineCamera()->getPosition3D());
    e->connectUpdateSlot(std::move(c));
  } else {
    attachNode(e, model, camera);
  }
  // For a bone constraint this only stores the offset, and its next apply uses it.
  if (offset != nullptr && handle(h)->getPtrUpdateSlot() != nullptr) handle(h)->getPtrUpdateSlot()->setOffset(offset);
  return h;
}

int EffectManager::setBoneEffectFromName(int id, ModelBasic* model, const char* bone, CameraBase* camera) {
  return setBoneEffect(id, model, bone, camera, nullptr);
}
int EffectManager::setBoneEffectFromName(int id, ModelBasic* model, const char* bone, CameraBase* camera,
                                         const Vector3* offset) {
  return setBoneEffect(id, model, bone, camera, offset);
}
int EffectManager::setBoneEffectFromAttach(int id, ModelBasic* model, int attach, CameraBase* camera) {
  return setBoneEffect(id, model, boneOfAttach(attach), camera, nullptr);
}
int EffectManager::setBoneEffectFromAttach(int id, ModelBasic* model, int attach, CameraBase* camera,
                                           const Vector3* offset) {
  return setBoneEffect(id, model, boneOfAttach(attach), camera, offset);
}

// With own set, the offset must not be null and is copied into the constraint. Otherwise the
// pointer is kept and read at each visit; a null one falls back to the constraint's own default
// vector.
int EffectManager::startCameraEffect(int id, const Vector3* offset, bool own, tovix2d::Node* parent,
                                     CameraBase* camera) {
  // Effects in front of the camera must not be culled while they are made.
  const bool culling = Vop::SpecConfig::IsEnableCullingSprite3D();
  Vop::SpecConfig::EnableCullingSprite3D(false);
  const int h = SetEffect(id, parent, camera);
  // The former culling setting is restored before the failure check, so a failed start doesn't
  // leave culling off.
  Vop::SpecConfig::EnableCullingSprite3D(culling);
  if (h < 0) return -1;
  EffectHandle* e = handle(h);
  e->setKeepLocal(false);
  const unsigned short attr = getEffectParamAttr(id);
  e->connectUpdateSlot(std::make_unique<CameraConstraintCallback>(
      camera, e->getEffectNode(), own ? *offset : Vector3(), own ? nullptr : offset, (attr & kAttrPitch) != 0,
      (attr & kAttrYaw) != 0, &e->updateSkip));
  if (auto* ps = dynamic_cast<tovix2d::ParticleSystem3D*>(e->getEffectNode())) ps->setFitCamera(true);
  return h;
}

int EffectManager::setCameraEffect(int id, float distance, tovix2d::Node* parent, CameraBase* camera) {
  // The camera looks along its negative z axis, so a distance of 5 becomes (0, 0, -5), in front of
  // it. The local vector may go out of scope because startCameraEffect is told to copy it.
  const Vector3 offset(0.0f, 0.0f, -distance);
  return startCameraEffect(id, &offset, true, parent, camera);
}

// The caller keeps the vector and may change it to move the running effect; it must outlive the
// effect.
int EffectManager::setCameraEffect(int id, Vector3* offset, tovix2d::Node* parent, CameraBase* camera) {
  return startCameraEffect(id, offset, false, parent, camera);
}

// Null for a number out of range as well as for an empty slot, so callers need just one check.
EffectHandle* EffectManager::handle(int handle) const {
  return isValidHandle(handle) ? m_slots[static_cast<std::size_t>(handle)].get() : nullptr;
}

void EffectManager::deleteEffect(int h) {
  if (handle(h) == nullptr) return;
  // The slot is emptied before the node is removed, so lookups during the removal already find no
  // effect and a second delete of the same number does nothing.
  std::unique_ptr<EffectHandle> gone = std::move(m_slots[static_cast<std::size_t>(h)]);
  gone->deleteEffect();
  m_deleted.push_back(std::move(gone));
}

void EffectManager::deleteAllEffect() {
  for (int i = 0; i < kSlotNum; ++i) deleteEffect(i);
}

void EffectManager::setDelEffectChangeMap(int h, bool on) {
  if (EffectHandle* e = handle(h)) e->delOnMapChange = on;
}

// Removes only effects marked through setDelEffectChangeMap; the others play on across the change.
void EffectManager::releaseEffectMapChange() {
  for (int i = 1; i < kSlotNum; ++i)
    if (EffectHandle* e = handle(i); e != nullptr && e->delOnMapChange) deleteEffect(i);
}

int EffectManager::getEffectId(int h) const { return handle(h) != nullptr ? handle(h)->id : 0; }
// A missing effect counts as ended, so a caller can keep polling after update has removed it. Once
// the slot is used again, the number answers for the new effect.
bool EffectManager::isEffectEnd(int h) const { return handle(h) == nullptr || handle(h)->isEnd(); }

void EffectManager::setEffectScale(int h, float s) {
  if (EffectHandle* e = handle(h)) e->setScale(s);
}
// Model effects are left alone.
void EffectManager::setEffectScaleParticle(int h, float s) {
  if (EffectHandle* e = handle(h); e != nullptr && !isModelEffect(e->id)) e->setScale(s);
}
// Relative to the current factor: at scale 2, a factor of 1.5 gives 3.
void EffectManager::multEffectScale(int h, float factor) {
  if (EffectHandle* e = handle(h)) e->setScale(e->getScale() * factor);
}
// Replaces the whole rotation, so any x and z turn is reset to 0.
void EffectManager::setEffectRotateY(int h, float y) {
  if (EffectHandle* e = handle(h)) e->setRotateXYZ(0.0f, y, 0.0f);
}
void EffectManager::setEffectTranslate(int h, float x, float y, float z) {
  if (EffectHandle* e = handle(h)) e->setPos(Vector3(x, y, z));
}
Vector3 EffectManager::getEffectTranslate(int h) const { return handle(h) != nullptr ? handle(h)->getPos() : Vector3(); }
void EffectManager::setEffectLayerId(int h, unsigned char id) {
  if (EffectHandle* e = handle(h)) e->setLayerId(id);
}
float EffectManager::getEffectAlpha(int h) const { return handle(h) != nullptr ? handle(h)->getAlpha() : 1.0f; }
void EffectManager::setEffectAlpha(int h, float a) {
  if (EffectHandle* e = handle(h)) e->setAlpha(a);
}
// Only the alpha is used; the index and the three colour values are ignored.
void EffectManager::setConstantColor(int h, int, float, float, float, float a) { setEffectAlpha(h, a); }
int EffectManager::getEffectFrame(int h) const { return handle(h) != nullptr ? handle(h)->getFrame() : 0; }
void EffectManager::setEffectFrame(int h, float f) {
  if (EffectHandle* e = handle(h)) e->setFrame(f);
}
float EffectManager::getEffectStepFrame(int h) const {
  return handle(h) != nullptr ? handle(h)->getStepFrame() : 1.0f;
}
void EffectManager::setEffectStepFrame(int h, float s) {
  if (EffectHandle* e = handle(h)) e->setStepFrame(s);
}
// Playing effects are changed, but later starts are not: a new handle begins with a step of 1.
void EffectManager::SetAllEffectStepFrame(float s) {
  for (int i = 1; i < kSlotNum; ++i) setEffectStepFrame(i, s);
}
int EffectManager::getEffectEndFrame(int h) const { return handle(h) != nullptr ? handle(h)->getEndFrame() : 0; }
// The flag tells a model's real length from the 0 given for a particle effect or an empty slot.
std::pair<bool, int> EffectManager::getEffectTotalFrame(int h) const {
  const EffectHandle* e = handle(h);
  if (e == nullptr || e->getKind() != 0) return {false, 0};
  return {true, e->getEndFrame()};
}
void EffectManager::pauseEffect(int h, bool on) {
  if (EffectHandle* e = handle(h)) e->pause(on);
}
void EffectManager::pauseAllEffect(bool on) {
  for (int i = 1; i < kSlotNum; ++i) pauseEffect(i, on);
}
// A model halts on its current frame, while a particle system gets the engine's own stop call. The
// slot stays taken until the effect ends or is deleted.
void EffectManager::stopEffect(int h) {
  if (EffectHandle* e = handle(h)) e->stop();
}
void EffectManager::setEffectLoop(int h, bool on) {
  if (EffectHandle* e = handle(h)) e->setLoop(on);
}
// While set, the constraint keeps its last placement, so the effect no longer follows its bone,
// node or camera; its animation goes on.
void EffectManager::setUpdateSkipFlag(int h, bool on) {
  if (EffectHandle* e = handle(h)) e->updateSkip = on;
}
void EffectManager::setEffectVisible(int h, bool on) {
  if (EffectHandle* e = handle(h)) e->setVisible(on);
}
// Applies to the effects playing now; nothing is remembered for later starts.
void EffectManager::setAllEffectVisible(bool on) {
  for (int i = 1; i < kSlotNum; ++i) setEffectVisible(i, on);
}
