/*
 * Starts, drives and removes the engine node behind a playing effect, either a model or a particle
 * system. EffectHandle::create picks the class from the effect's kind, and the class's own create
 * builds the node and hangs it under the parent. From then on calls are forwarded to that node,
 * and with no node they do nothing or return a neutral value. Release takes the node out of the
 * scene; the model handle still holds its model afterwards, while the particle handle drops its
 * system at once. Both destructors release again, which is harmless because a released handle
 * returns early.
 */
#include "Graphics/EffectHandle.h"

#include <string>

#include "Graphics/GraphicsHooks.h"
#include "Graphics/ModelUtil.h"
#include "Mobile/RenderNodeMobile.h"
#include "Resource/Effect.h"
#include "tovix2d/2d/NodeSlots.h"

using Vop::Mobile::ModelBasic;
using Vop::Mobile::Vector3;

namespace {

// Seconds per effect frame, which turns a particle system's running time into a frame number.
constexpr float kFrameInterval = 1.0f / 30.0f;

// Walks the whole subtree and adds the living particles of the systems in it: a system with 10
// that has a child system with 5 counts 15. Plain nodes add nothing themselves, but their children
// are still visited.
int particleCountOf(const tovix2d::Node* node) {
  int n = 0;
  for (const tovix2d::Node* child : node->getChildren()) n += particleCountOf(child);
  if (const auto* ps = dynamic_cast<const tovix2d::ParticleSystem3D*>(node))
    n += static_cast<int>(ps->getAliveParticleCount());
  return n;
}

}  // namespace

std::unique_ptr<EffectHandle> EffectHandle::create(int id, tovix2d::Node* parent, ModelBasic* model,
                                                   unsigned short cameraMask) {
  if (parent == nullptr) return nullptr;
  // Kind 0 needs a model prepared by the caller and kind 1 builds its system from files, so the
  // model argument is ignored for particles. Other kinds give no handle.
  const int kind = Effect::getKind(id);
  if (kind == 1) return ParticleEffectHandle::create(id, parent, cameraMask);
  if (kind == 0 && model != nullptr) return ModelEffectHandle::create(model, parent, cameraMask);
  return nullptr;
}

std::unique_ptr<ModelEffectHandle> ModelEffectHandle::create(ModelBasic* model, tovix2d::Node* parent,
                                                             unsigned short cameraMask) {
  if (model == nullptr || parent == nullptr) return nullptr;
  std::unique_ptr<ModelEffectHandle> h(new ModelEffectHandle());
  h->CreateModel(model, parent, cameraMask);
  if (!h->Initialize()) return nullptr;
  return h;
}

ModelEffectHandle::~ModelEffectHandle() {
  releaseModel();
  if (m_model != nullptr) m_model->cleanup();  // its scheduled update holds it otherwise
}

// The handle's reference and the parent's child list both hold the model, so it survives being
// taken out of the scene until the handle goes.
void ModelEffectHandle::CreateModel(ModelBasic* model, tovix2d::Node* parent, unsigned short cameraMask) {
  m_model = model;
  model->attachAnim(0, 0);
  ModelUtil::SetAnimStepFrame(model, m_step);
  model->setVisibleGuarded(true);
  parent->addChild(model);
  model->setCameraMask(cameraMask, true);
  model->setForceInvisible(false);
}

void ModelEffectHandle::releaseModel() {
  // A model without a parent has already been released, so deleteEffect followed by the destructor
  // runs the callbacks and the removal once.
  if (m_model == nullptr || m_model->getParent() == nullptr) return;
  // Fetched before the removal, since the model can no longer name its parent when the attach
  // callbacks need it.
  tovix2d::Node* parent = m_model->getParent();
  // The roots' callbacks track the 3D sprites under the parent, so they see it before and after.
  Vop::Mobile::RenderNodeMobile* field = g_graphicsHooks.fieldRoot ? g_graphicsHooks.fieldRoot() : nullptr;
  Vop::Mobile::RenderNodeMobile* battle = g_graphicsHooks.battleRoot ? g_graphicsHooks.battleRoot() : nullptr;
  if (field != nullptr) field->CallDetachCallback(parent);
  if (battle != nullptr) battle->CallDetachCallback(parent);
  m_model->removeFromParent();
  if (field != nullptr) field->CallAttachCallback(parent);
  if (battle != nullptr) battle->CallAttachCallback(parent);
}

void ModelEffectHandle::setAlpha(float a) {
  if (m_model != nullptr) m_model->setDiffuseAlpha(a, nullptr);
  // Stored even without a model, so getAlpha returns the last value asked for.
  m_alpha = a;
}

int ModelEffectHandle::getFrame() const {
  if (m_model == nullptr) return 0;
  // The first animation type in use answers, in the order skeletal, material, visibility.
  // getEndFrame uses the same order, so the two numbers belong to the same animation.
  if (m_model->isCurrentSkeletalAnim(0)) return m_model->getCurrentSkeletalAnimProgressFrame();
  if (m_model->isCurrentMaterialAnim(0)) return m_model->getCurrentMaterialAnimProgressFrame();
  if (m_model->isCurrentVisibilityAnim(0)) return m_model->getCurrentVisibilityAnimProgressFrame();
  return 0;
}

int ModelEffectHandle::getEndFrame() const {
  if (m_model == nullptr) return 0;
  if (m_model->isCurrentSkeletalAnim(0)) return m_model->getCurrentSkeletalAnimTotalFrame();
  if (m_model->isCurrentMaterialAnim(0)) return m_model->getCurrentMaterialAnimTotalFrame();
  if (m_model->isCurrentVisibilityAnim(0)) return m_model->getCurrentVisibilityAnimTotalFrame();
  return 0;
}

void ModelEffectHandle::setFrame(float f) {
  if (m_model == nullptr) return;
  m_model->setSkeletalAnimFrame(f, 0);
  m_model->setMaterialAnimFrame(f, -1);
  m_model->setVisibilityAnimFrame(f, 0);
}

void ModelEffectHandle::setStepFrame(float s) {
  m_step = s;
  ModelUtil::SetAnimStepFrame(m_model, s);
}

// The model is paused by a step of 0 while m_step keeps the real one: with a step of 0.5,
// pause(true) passes 0 and pause(false) passes 0.5 again. Changing the step through setStepFrame
// reaches the model at once, paused or not.
void ModelEffectHandle::pause(bool on) { ModelUtil::SetAnimStepFrame(m_model, on ? 0.0f : m_step); }

void ModelEffectHandle::setLoop(bool on) { ModelUtil::SetLoop(m_model, on); }

void ModelEffectHandle::setVisible(bool on) {
  if (m_model != nullptr) m_model->setVisible(on);
}

bool ModelEffectHandle::isEnd() const {
  if (m_model == nullptr) return true;
  // Waits for the longest of the three: if the skeletal animation stops at frame 40 and the
  // material one at 60, the effect ends at 60. A looping model does not end by itself and stays
  // until it is deleted.
  return !m_model->isLoop() && m_model->isCurrentSkeletalAnimEnd() && m_model->isCurrentMaterialAnimEnd() &&
         m_model->isCurrentVisibilityAnimEnd();
}

void ModelEffectHandle::setScale(float s) {
  if (m_model != nullptr) m_model->setScale(s);
}

float ModelEffectHandle::getScale() const { return m_model != nullptr ? m_model->getScale() : 0.0f; }

void ModelEffectHandle::setPos(const Vector3& v) {
  if (m_model != nullptr) m_model->setPosition3D(v);
}

Vector3 ModelEffectHandle::getPos() const { return m_model != nullptr ? Vector3(m_model->getPosition3D()) : Vector3(); }

void ModelEffectHandle::setRotateXYZ(float x, float y, float z) {
  if (m_model != nullptr) m_model->setRotation3D({x, y, z});
}

// The slot passes to the node, which then runs it. Without a node it is destroyed when this call
// returns.
void ModelEffectHandle::connectUpdateSlot(std::unique_ptr<tovix2d::UpdateSlot> slot) {
  if (m_model != nullptr) m_model->connectUpdateSlot(std::move(slot));
}

tovix2d::UpdateSlot* ModelEffectHandle::getPtrUpdateSlot() const {
  return m_model != nullptr ? m_model->getUpdateSlot() : nullptr;
}

std::unique_ptr<ParticleEffectHandle> ParticleEffectHandle::create(int id, tovix2d::Node* parent,
                                                                   unsigned short cameraMask) {
  std::unique_ptr<ParticleEffectHandle> h(new ParticleEffectHandle());
  h->CreateParticlePU(id, parent, cameraMask);
  // Initialize accepts a handle whose system could not be made. Such a handle reports isEnd as
  // true, so the manager's next update clears it away.
  if (!h->Initialize()) return nullptr;
  return h;
}

ParticleEffectHandle::~ParticleEffectHandle() { ReleaseParticle(); }

void ParticleEffectHandle::CreateParticlePU(int id, tovix2d::Node* parent, unsigned short cameraMask) {
  std::string pu;
  std::string material;
  std::string setting;
  Effect::makeParticlePuFilePath(pu, id);
  Effect::makeParticleMaterialFilePath(material, id);
  Effect::makeParticleSettingFilePath(setting, id);
  tovix2d::ParticleSystem3D* ps = tovix2d::ParticleSystem3D::create(pu, material);
  if (ps == nullptr) return;
  ps->setKeepLocal(false);
  Effect::PUSettingAnalysis settings;
  // The setting file gives a priority by material name. If it can't be read, one call sets the
  // largest 32-bit signed value for the system instead.
  if (settings.analysisFromFile(setting)) {
    for (const auto& m : settings.materials) ps->setRenderPriority(m.name, m.renderPriority);
  } else {
    ps->setRenderPriority(0x7FFFFFFF);
  }
  ps->startParticleSystem();
  ps->setVisibleGuarded(true);
  if (parent != nullptr) parent->addChild(ps);
  ps->setCameraMask(cameraMask, true);
  m_system = ps;
  // The scale the system was made with is taken as factor 1, so it must be read before any
  // setScale.
  m_baseScale = Vector3(ps->getScaleX(), ps->getScaleY(), ps->getScaleZ());
}

void ParticleEffectHandle::ReleaseParticle() {
  if (m_system == nullptr) return;
  m_system->removeFromParent();
  // With the pointer cleared, isEnd turns true and the other calls fall through to their neutral
  // results.
  m_system = nullptr;
}

int ParticleEffectHandle::getFrame() const {
  if (m_system == nullptr) return 0;
  // The fraction is cut off: 0.51 seconds is 15.3 frames and gives 15.
  return static_cast<int>(m_system->getTimeElapsedSinceStart() / kFrameInterval);
}

void ParticleEffectHandle::pause(bool on) {
  if (m_system == nullptr) return;
  if (on)
    m_system->pauseParticleSystem();
  else
    m_system->resumeParticleSystem();
}

void ParticleEffectHandle::stop() {
  if (m_system != nullptr) m_system->stopParticleSystem();
}

void ParticleEffectHandle::setVisible(bool on) {
  if (m_system != nullptr) m_system->setVisible(on);
}

bool ParticleEffectHandle::isEnd() const { return m_system == nullptr || m_system->isEnded(); }

void ParticleEffectHandle::setScale(float s) {
  if (m_system == nullptr) return;
  // The factor applies to the original scale, not the current one, so repeated calls don't build
  // up. With a base of 1.5, setScale(2) sets 3.0 and getScale returns 3.0 / 1.5 = 2.
  m_system->setScaleX(m_baseScale.x * s);
  m_system->setScaleY(m_baseScale.y * s);
  m_system->setScaleZ(m_baseScale.z * s);
}

float ParticleEffectHandle::getScale() const {
  // A base of 0 on x has no factor to recover, and the test keeps the division from running.
  if (m_system == nullptr || m_baseScale.x == 0.0f) return 0.0f;
  return m_system->getScaleX() / m_baseScale.x;
}

void ParticleEffectHandle::setPos(const Vector3& v) {
  if (m_system != nullptr) m_system->setPosition3D(v);
}

Vector3 ParticleEffectHandle::getPos() const {
  return m_system != nullptr ? Vector3(m_system->getPosition3D()) : Vector3();
}

void ParticleEffectHandle::setRotateXYZ(float x, float y, float z) {
  if (m_system != nullptr) m_system->setRotation3D({x, y, z});
}

void ParticleEffectHandle::connectUpdateSlot(std::unique_ptr<tovix2d::UpdateSlot> slot) {
  if (m_system != nullptr) m_system->connectUpdateSlot(std::move(slot));
}

tovix2d::UpdateSlot* ParticleEffectHandle::getPtrUpdateSlot() const {
  return m_system != nullptr ? m_system->getUpdateSlot() : nullptr;
}

void ParticleEffectHandle::removeAllEmitter() {
  if (m_system != nullptr) m_system->removeAllEmitter();
}

int ParticleEffectHandle::getParticleCount() const { return m_system != nullptr ? particleCountOf(m_system) : 0; }

void ParticleEffectHandle::setKeepLocal(bool on) {
  if (m_system != nullptr) m_system->setKeepLocal(on);
}

bool ParticleEffectHandle::isKeepLocal() const { return m_system != nullptr && m_system->isKeepLocal(); }
