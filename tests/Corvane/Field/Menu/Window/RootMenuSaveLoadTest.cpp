#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "../../../../GameData/SaveFolder.h"
#include "Corvane/Field/Menu/Window/RootMenu.h"
#include "Corvane/Menu/Modal/ButtonSet.h"
#include "Corvane/Menu/SaveLoad/CorvaneLoadMenu.h"
#include "Corvane/Menu/SaveLoad/SaveMenu.h"
#include "GameData/BackupOperator.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "RootMenuFixture.h"

namespace {

using Corvane::Field::Menu::Window::RootMenu;
using Corvane::Menu::SaveLoad::CorvaneLoadMenu;
using Corvane::Menu::SaveLoad::SaveMenu;

// Saving from the field's root menu into a folder of its own, then loading after a restart.
class RootMenuSaveLoadTest : public FieldMenuStackTest {
protected:
  void SetUp() override {
    FieldMenuStackTest::SetUp();
    m_folder = std::make_unique<SaveFolder>();
    StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
  }
  void TearDown() override {
    StaticInstance::mBackupOperator.reset();
    m_folder.reset();
    FieldMenuStackTest::TearDown();
  }
  void tapButton(Corvane::Menu::SaveLoad::MenuBase& menu, const char* name) {
    tapNode(Tovix2dEx::child(*menu.getButtonSet(), name));
    step(3);
  }

  RoomyDevice m_device;
  std::unique_ptr<SaveFolder> m_folder;
};

TEST_F(RootMenuSaveLoadTest, SaveFromTheRootMenuRestartAndLoad) {
  member(0, 21).prm.level = 17;
  SynGame_AddGold(4321);
  SynGame_SetEvtBitFlg(900, 1);

  tovix2d::RefPtr<RootMenu> root = RootMenu::create();
  push(root);
  tapIn(*root, "node_save");
  auto* save = dynamic_cast<SaveMenu*>(manager->getMenu(manager->getMenuCount() - 1));
  ASSERT_NE(save, nullptr) << "command 8 opens the save menu";
  step(5);
  tapButton(*save, "node_btn_yes");
  ASSERT_TRUE(StaticInstance::mBackupOperator->CheckExistSaveFile()) << "written at the press";

  // The core starts again: an empty game, a new save operator over the same folder.
  while (manager->getMenuCount() > 1) manager->pop();
  settle();
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
  ASSERT_EQ(StaticInstance::mBackupOperator->LoadSaveData(), 0);
  EXPECT_EQ(SynGame_GetGold(), 4321);

  tovix2d::RefPtr<CorvaneLoadMenu> load = CorvaneLoadMenu::create();
  push(load);
  step(5);
  EXPECT_TRUE(load->getSaveInfo()->getSlot(0)->isVisible()) << "the saved party is shown";
  tapButton(*load, "node_btn_yes");
  EXPECT_NE(load->getLoadState(), CorvaneLoadMenu::Waiting) << "the field is entered";
  ASSERT_NE(SynGame_GetMonsterInfo(21), nullptr);
  EXPECT_EQ(SynGame_GetMonsterInfo(21)->prm.level, 17);
  EXPECT_NE(SynGame_GetEvtBitFlg(900), 0);
}

}  // namespace
