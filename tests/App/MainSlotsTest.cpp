/*
 * Checks the process-wide objects that Main holds: making the battle object twice keeps the first,
 * releasing it empties its slot, and setting null empties the scene manager's.
 */
#include "App/MainSlots.h"

#include <gtest/gtest.h>

#include "App/DebugFont.h"
#include "App/MainQenBattle.h"
#include "Scene/SceneManager.h"

namespace {

TEST(MainSlotsTest, OnlineBattleObjectIsMadeOnceAndReleasedOnce) {
  EXPECT_FALSE(Main::isEnableQenBattleBasic());
  // Nothing has been made yet, so this release meets an empty slot and must leave it empty.
  Main::releaseQenBattleBasic();
  EXPECT_EQ(Main::qenBattleBasic(), nullptr);
  Main::createQenBattleBasic();
  auto* first = Main::qenBattleBasic();
  ASSERT_NE(first, nullptr);
  Main::createQenBattleBasic();
  EXPECT_EQ(Main::qenBattleBasic(), first);
  EXPECT_TRUE(Main::isEnableQenBattleBasic());
  Main::releaseQenBattleBasic();
  EXPECT_FALSE(Main::isEnableQenBattleBasic());
}

TEST(MainSlotsTest, SlotsOwnTheirObjectAndTheRenderTreeIsNone) {
  EXPECT_EQ(Main::RenderTree(), nullptr);
  EXPECT_EQ(Main::DebugFont(), nullptr);
  Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
  EXPECT_NE(Main::SceneManager(), nullptr);
  Main::SetSceneManager(nullptr);
  EXPECT_EQ(Main::SceneManager(), nullptr);
}

}  // namespace
