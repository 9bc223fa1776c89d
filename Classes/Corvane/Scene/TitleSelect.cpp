/*
 * Runs the opening menu as a scene: OnInitialize pushes the menu and starts the 3D fade, OnUpdate
 * drives the menu manager and then the fade manager, and the destructor closes the menu manager.
 */
#include "Corvane/Scene/TitleSelect.h"

#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/Title/Menu/SelectMain.h"

namespace Corvane {
namespace Scene {

std::unique_ptr<Vop::SceneBase> TitleSelect::Create() { return std::make_unique<TitleSelect>(); }

// Created here so that OnInitialize and OnUpdate can use it without a null check.
TitleSelect::TitleSelect() : m_manager(createHudMenuManager()) {}

TitleSelect::~TitleSelect() { closeHudMenuManager(m_manager.get()); }

bool TitleSelect::OnInitialize() {
  m_manager->push(Corvane::Title::Menu::SelectMain::create());
  if (Corvane::Common::GameFade* fade3D = StaticInstance::GetGameFadeMain3D()) fade3D->startFromCurrent(0x00000000u, 1);
  return true;
}

void TitleSelect::OnUpdate() {
  m_manager->update();
  if (StaticInstance::m_fade_manager) StaticInstance::m_fade_manager->update(1);
}

}  // namespace Scene
}  // namespace Corvane
