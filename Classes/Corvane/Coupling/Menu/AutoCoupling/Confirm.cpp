/*
 * Runs the automatic breeding menu as a scene: initialising resets the choice that scripts read,
 * hangs a menu manager on the HUD layer and pushes the first page, and updates drive it until it
 * reports Close and the field scene is requested.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Confirm.h"

#include "App/MainSlots.h"
#include "App/SceneField.h"
#include "App/StaticInstance.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Info.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Scene/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Scene/SceneManager.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {

std::unique_ptr<Vop::SceneBase> Confirm::Create() { return std::make_unique<Confirm>(); }

Confirm::Confirm() = default;

Confirm::~Confirm() {
  // The HUD layer holds the manager as a child too, so dropping the reference here would not take
  // it off the screen.
  if (m_manager) m_manager->removeFromParent();
}

bool Confirm::OnInitialize() {
  Info::setAutoCouplingMenuChoice(0);
  m_manager = Corvane::Menu::Manager::create();
  if (StaticInstance::mSceneRenderTree) StaticInstance::mSceneRenderTree->getHudLayer()->addChild(m_manager.get());
  m_manager->push(Scene::Main::create());
  return true;
}

void Confirm::OnUpdate() {
  // Fades advance before the menu is checked, so they also move on the frame that closes it.
  if (Corvane::System::FadeManager* fades = StaticInstance::m_fade_manager.get()) fades->update(1);
  if (m_manager->update() != Corvane::Menu::Base::Close) return;
  if (Vop::SceneManager* scenes = Main::SceneManager()) scenes->Change(SceneField::Create, Vop::SceneManager::DeleteTiming_SecondUpdate);
}

}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
