#pragma once

#include <string>

#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"

// An online window on the game's menu layer, where a player sees it, over the sample scenes,
// fonts, textures and messages.
class OnlineMenuTest : public MenuWidgetTest {
protected:
  static void buildData(const std::string& prefix) {
    ASSERT_NO_FATAL_FAILURE(buildSampleData(prefix, {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    ConnectMessageHooks();
    StaticInstance::mSceneRenderTree->addHudLayerTo2DLayer();
    manager = createHudMenuManager();
  }
  void TearDown() override {
    closeHudMenuManager(manager.get());
    manager = nullptr;
    StaticInstance::mSceneRenderTree->removeHudLayerFrom2DLayer();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
};
