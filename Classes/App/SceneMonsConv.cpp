/*
 * Shows the conversion menu through the shared older menu manager, which is borrowed, not owned,
 * and must outlive the scene.
 */
#include "App/SceneMonsConv.h"

#include "App/MonsConvInst.h"
#include "App/StaticInstance.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MenuUtil.h"

namespace {
constexpr int kLowerMonsConv = 302;
}

SceneMonsConv::SceneMonsConv() : m_menuManager(StaticInstance::mMenuManager.get()) {}

SceneMonsConv::~SceneMonsConv() {
  if (m_menuManager != nullptr) {
    m_menuManager->ReleaseUpper();
    m_menuManager->ReleaseLower();
  }
  MonsConvInst::Destroy();
}

bool SceneMonsConv::OnInitialize() {
  // An existing conversion is kept, so initialising again does not restart it; the destructor ends
  // it after releasing the menus.
  if (MonsConvInst::GetInst() == nullptr) MonsConvInst::Create();
  if (m_menuManager != nullptr) m_menuManager->ChangeLower(kLowerMonsConv, true);
  MenuUtil::FadeInUpper();
  return true;
}

void SceneMonsConv::OnUpdate() {
  if (m_menuManager != nullptr) m_menuManager->Update();
}
