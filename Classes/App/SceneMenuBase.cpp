/*
 * Holds a scene's two menu ids and gives it two ways back to the field: after a mission result has
 * closed, or at once through leaveUnhandled. Both set m_left first, so a scene asks for the field
 * and ends the script's menu wait only once, however often it is updated.
 */
#include "App/SceneMenuBase.h"

#include "App/ChangeScene.h"
#include "App/HudMenuManager.h"
#include "App/SceneField.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Mission/Result.h"
#include "Script/sScript.h"

namespace {

constexpr int32_t kMissionSuccess = 86;
constexpr int32_t kMissionFailure = 87;

void endMenuWait() {
  if (sScript* script = StaticInstance::mScript.get()) script->EndMenuWait();
}

}  // namespace

SceneMenuBase::SceneMenuBase(int32_t upperId, int32_t lowerId) : m_upperId(upperId), m_lowerId(lowerId) {}

SceneMenuBase::~SceneMenuBase() {
  closeHudMenuManager(m_menuManager.get());
  m_menuManager = nullptr;
}

bool SceneMenuBase::OnInitialize() { return true; }

void SceneMenuBase::OnUpdate() {
  if (m_left || (m_upperId != kMissionSuccess && m_upperId != kMissionFailure)) return;
  // Created on the first update, so scenes with other ids keep a null manager. Id 86 creates the
  // result with true, 87 with false.
  if (!m_menuManager) {
    m_menuManager = createHudMenuManager();
    m_menuManager->push(Corvane::Menu::Mission::Result::create(m_upperId == kMissionSuccess).get());
  }
  m_menuManager->update();
  if (m_menuManager->hasMenu()) return;
  m_left = true;
  m_menuManager->removeFromParent();
  Main::ChangeScene(SceneField::Create, true);
  endMenuWait();
}

void SceneMenuBase::leaveUnhandled() {
  if (m_left) return;
  m_left = true;
  SceneField::ReturnToFieldUnhandled("menu scene", m_upperId);
  endMenuWait();
}
