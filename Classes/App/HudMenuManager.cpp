/*
 * Makes a menu manager, attaching it when both the render tree and its HUD layer exist, and tears
 * one down by popping its menus before detaching it.
 */
#include "App/HudMenuManager.h"

#include "App/StaticInstance.h"
#include "Corvane/System/SceneRenderTree.h"

tovix2d::RefPtr<Corvane::Menu::Manager> createHudMenuManager() {
  tovix2d::RefPtr<Corvane::Menu::Manager> manager = Corvane::Menu::Manager::create();
  if (Corvane::System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get()) {
    if (tovix2d::Layer* hud = tree->getHudLayer()) hud->addChild(manager.get());
  }
  return manager;
}

void closeHudMenuManager(Corvane::Menu::Manager* manager) {
  if (manager == nullptr) return;
  manager->popAll();
  manager->removeFromParent();
}
