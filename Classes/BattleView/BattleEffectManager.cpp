/*
 * Carries the battle's effect calls to an owned effect manager, adding what the battle side does
 * not pass: the parent node, the time step and the shape of the frame callbacks. Placing an effect
 * returns the handle that the later calls take to scale, hide, query or delete it. World and
 * camera effects are parented to the root of the current battle view, so they depend on BattleMain
 * having set one.
 */
#include "BattleView/BattleEffectManager.h"

#include <utility>

#include "BattleView/BattleMain.h"
#include "Graphics/EffectManager.h"
#include "Mobile/RenderNodeMobile.h"

namespace {

// The same step as BattleMain uses, so effects advance 1/30 second per update however long the
// frame took.
constexpr float kFrameSeconds = 1.0f / 30.0f;

// Looked up at each placement and not stored, because BattleMain sets its root in InitScene and
// takes it away in ExitScene. Without a view the placement is passed a null parent.
tovix2d::Node* renderRoot() {
  BattleMain* view = BattleMain::GetInstance();
  return view != nullptr ? static_cast<tovix2d::Node*>(view->GetGfxRoot()) : nullptr;
}

}  // namespace

// Constructor and destructor stand here because the unique_ptr needs the full EffectManager type
// to create and delete it, and the header only declares it.
BattleEffectManager::BattleEffectManager() : m_effects(std::make_unique<EffectManager>()) {}
BattleEffectManager::~BattleEffectManager() = default;

void BattleEffectManager::resetFrameCommand() { m_effects->resetFrameCommand(); }
void BattleEffectManager::addFrameCommand(unsigned short kind, std::function<void()> callback) {
  // The effect manager's callbacks take three arguments that the port doesn't know; the wrapper
  // drops them and calls the battle's function. The callback is moved into the wrapper, which thus
  // keeps its captures alive.
  m_effects->addFrameCommand(kind, [cb = std::move(callback)](EffectManager*, int, const MOTPRM_FRMPRM*) { cb(); });
}
bool BattleEffectManager::loadRes(int number) { return m_effects->loadRes(number); }
bool BattleEffectManager::loadResAsync(int number) { return m_effects->loadResAsync(number); }
bool BattleEffectManager::isLoadResEnd(int number) { return m_effects->isLoadResEnd(number); }
void BattleEffectManager::releaseRes(int number) { m_effects->releaseRes(number); }
// The three parameter queries go to static functions, so they use nothing of this object's own
// manager.
unsigned short BattleEffectManager::getEffectParamAttr(int number) { return EffectManager::getEffectParamAttr(number); }
int BattleEffectManager::getEffectParamType(int number) { return EffectManager::getEffectParamType(number); }
int BattleEffectManager::getEffectParamAttach(int number) { return EffectManager::getEffectParamAttach(number); }

// The battle characters have no drawn model yet, so nothing can be attached to their bones.
int BattleEffectManager::setBoneEffectFromAttach(int number, BattleCharacter*, int attach) {
  return m_effects->setBoneEffectFromAttach(number, nullptr, attach, nullptr);
}
int BattleEffectManager::setWorldEffect(int number, float x, float y, float z) {
  return m_effects->setWorldEffect(number, renderRoot(), x, y, z, nullptr);
}
int BattleEffectManager::setCameraEffect(int number, float distance) {
  return m_effects->setCameraEffect(number, distance, renderRoot(), nullptr);
}
int BattleEffectManager::setCameraEffect(int number, Vop::Mobile::Vector3* offset) {
  return m_effects->setCameraEffect(number, offset, renderRoot(), nullptr);
}
void BattleEffectManager::deleteEffect(int handle) { m_effects->deleteEffect(handle); }
void BattleEffectManager::deleteAllEffect() { m_effects->deleteAllEffect(); }
int BattleEffectManager::getEffectId(int handle) const { return m_effects->getEffectId(handle); }
bool BattleEffectManager::isEffectEnd(int handle) const { return m_effects->isEffectEnd(handle); }
void BattleEffectManager::setEffectScale(int handle, float scale) { m_effects->setEffectScale(handle, scale); }
void BattleEffectManager::multEffectScale(int handle, float factor) { m_effects->multEffectScale(handle, factor); }
void BattleEffectManager::setEffectStepFrame(int handle, float step) { m_effects->setEffectStepFrame(handle, step); }
void BattleEffectManager::setEffectVisible(int handle, bool on) { m_effects->setEffectVisible(handle, on); }
void BattleEffectManager::setEffectAlpha(int handle, float alpha) { m_effects->setEffectAlpha(handle, alpha); }
void BattleEffectManager::update(Vop::Mobile::Base::CameraBase* camera, const Vop::Mobile::Base::FogBase* fog) {
  // BattleMain calls this only while the battle is displayed, so effects stand still in hidden
  // frames.
  m_effects->update(kFrameSeconds, camera, fog);
}
