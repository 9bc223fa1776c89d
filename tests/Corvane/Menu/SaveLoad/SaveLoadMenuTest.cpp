/*
 * Runs the save and load screens on a menu stack of their own and checks the panel that sums up a
 * save. open() pushes a menu and steps until the stack says it runs; tapButton() and
 * pressBackKey() then act on it, and steps() lets its timed phases pass. What the field is told
 * afterwards, to leave for the title or to take its place from the loaded block, shows which way a
 * screen ended. The first two tests need no menus: they check only how times, names and party
 * slots are read and written out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../../GameData/SaveFolder.h"
#include "../MenuWidgetFixture.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Modal/ButtonSet.h"
#include "Corvane/Menu/Modal/Help.h"
#include "Corvane/Menu/SaveLoad/CorvaneLoadMenu.h"
#include "Corvane/Menu/SaveLoad/SaveInfo.h"
#include "Tarno/Field/FieldMap.h"
#include "Corvane/Menu/SaveLoad/SaveMenu.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameTimer.h"
#include "Script/SynMsg.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using namespace Corvane::Menu::SaveLoad;

class BrokenDevice : public RoomyDevice {
public:
  // No writer means no file, so the operator reports a failure for the save.
  std::unique_ptr<Writer> Create(const std::string&) override { return nullptr; }
};

std::string labelText(tovix2d::Node& parent, const char* path1, const char* path2 = nullptr) {
  tovix2d::Node* n = Tovix2dEx::findChild<tovix2d::Node>(parent, path1);
  if (n != nullptr && path2 != nullptr) n = Tovix2dEx::findChild<tovix2d::Node>(*n, path2);
  auto* label = dynamic_cast<tovix2d::Label*>(n);
  return label != nullptr ? label->getString() : "<none>";
}

// The save and load screens on a menu stack of their own, over the sample data, saving into a
// folder of their own.
class SaveLoadMenuTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-save-menus-", {"scenes", "fonts", "textures", "messages", "param"}, &s_root));
  }
  // The save operator and the field exist before the menu stack, because the screens use both
  // while they run.
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    m_pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    m_folder = std::make_unique<SaveFolder>();
    StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_roomy);
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    manager = Corvane::Menu::Manager::create();
    scene->addChild(manager.get());
  }
  void TearDown() override {
    // The menus go first, while the field, the operator and the textures they use still exist.
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    StaticInstance::mFieldMain.reset();
    StaticInstance::mBackupOperator.reset();
    m_folder.reset();
    m_pack.reset();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }

  // Draws a frame and then updates the stack, so a touch reaches the menus before their own step.
  int32_t step() {
    frame();
    return manager->update();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  // Waits up to 60 frames for state 7, in which the top menu runs, and then two more. The ASSERT
  // only leaves this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
  void open(const tovix2d::RefPtr<Corvane::Menu::Base>& menu) {
    manager->push(menu);
    for (int i = 0; i < 60 && manager->getState() != 7; ++i) step();
    ASSERT_EQ(manager->getState(), 7) << "the menu runs";
    steps(2);
  }
  // The three extra steps give the press time to act; timing tests must count them.
  void tapButton(MenuBase& menu, const char* name) {
    tapNode(Tovix2dEx::child(*menu.getButtonSet(), name));
    steps(3);
  }
  // The field was told to leave for the title.
  static bool leavesForTitle() { return StaticInstance::mFieldMain->GetNextScene() == 1; }
  // The field took its next place from the loaded block.
  static bool imported() {
    // Both must hold: the start position is the stored one, and the map is that of the position
    // block in memory.
    const FieldMain& field = *StaticInstance::mFieldMain;
    return field.mNextMapInit.posKind == FieldInit::ePLAYER_POS_STORED &&
           field.mNextMapInit.mapId == SynGame_GetFldInfo()->mapId;
  }
  bool saved() const { return !std::filesystem::is_empty(std::filesystem::path(m_folder->path(""))); }
  std::string help(MenuBase& menu) { return labelText(*menu.getHelp(), "lab_text"); }
  static std::string text(int file, int n) { return Corvane::Ui::Utils::message(4, static_cast<unsigned char>(file), static_cast<unsigned short>(n)); }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  RoomyDevice m_roomy;
  std::unique_ptr<SaveFolder> m_folder;
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> m_pack;
};

TEST(SaveInfoText, UploadAndPlayTimes) {
  // Years count from 1900 and months from 0, so 124 and 0 give 2024/01.
  EXPECT_EQ(SaveInfo::getStringFormatUploadTime({124, 0, 5, 7, 8, 9}), "2024/01/05 07:08:09");
  EXPECT_EQ(SaveInfo::getStringFormatUploadTime({99, 11, 31, 23, 59, 59}), "1999/12/31 23:59:59");
  // A downloaded copy's time is any values: no overflow past the largest year or month.
  EXPECT_EQ(SaveInfo::getStringFormatUploadTime({2147483647, 2147483647, 1, 2, 3, 4}),
            "2147485547/2147483648/01 02:03:04");
  EXPECT_EQ(SaveInfo::formatPlayTime(0), "0：00：00");
  // 43387 seconds are 12 hours, 3 minutes and 7 seconds. Minutes and seconds get two digits, while
  // hours do not, as the single 0 above shows.
  EXPECT_EQ(SaveInfo::formatPlayTime(3600 * 12 + 60 * 3 + 7), "12：03：07");
}

TEST(SaveSummaryRead, ImageShowsPartySlotsByUidAndCutsNamesAtTheirFields) {
  static SAVEDATA image;
  std::memset(static_cast<void*>(&image), 0, sizeof image);
  image.monster[5].uid = 77;
  image.monster[5].kind = 3;
  image.monster[5].prm.level = 12;
  // The party holds uids, not places in the monster table: 77 is found at place 5.
  image.game_data.player.party[0] = 77;
  image.game_data.player.party[2] = 999;  // no such monster: a zero record
  // A name filling its field without an end code.
  std::memset(image.game_data.player.name, 0x01, sizeof image.game_data.player.name);
  image.game_data.fld_info.mapId = static_cast<int16_t>(FieldMap::GetMapId("TES01"));
  image.game_data.system.play_time = 61;
  const SaveSummary s = SaveSummary::fromImage(image);
  // Slots 0 and 2 have a uid, so both count and show, though 999 has no record and slot 2 gets uid
  // 0.
  EXPECT_EQ(s.count, 2);
  EXPECT_TRUE(s.shown[0]);
  EXPECT_FALSE(s.shown[1]);
  EXPECT_TRUE(s.shown[2]);
  EXPECT_FALSE(s.shown[3]);
  EXPECT_EQ(s.monsters[0].uid, 77u);
  EXPECT_EQ(s.monsters[2].uid, 0u);
  EXPECT_EQ(s.location, "") << "the map has no known area";
  EXPECT_EQ(s.playTime, "0：01：01");

  PlayerData data{};
  std::memset(data.player_name, 0x01, sizeof data.player_name);
  std::memset(data.monster_name, 0x01, sizeof data.monster_name);
  data.party_num = 200;  // damaged: never more than four slots
  // The top bit marks a level at its limit. Reading the data keeps it, so the value stays 168, and
  // the panel alone turns it into a star.
  data.monster_level[1] = 0x80 | 40;
  const SaveSummary f = SaveSummary::fromPlayerData(data);
  EXPECT_EQ(f.count, 4);
  EXPECT_EQ(f.monsters[1].prm.level, 0x80 | 40);
  // Both sources hold a name that fills its field without an end, and both must cut it at the same
  // length.
  EXPECT_EQ(f.playerName, s.playerName);
}

TEST_F(SaveLoadMenuTest, PanelHidesEmptySlotsCentresTheRestAndStarsALevelAtTheLimit) {
  tovix2d::RefPtr<SaveInfo> panel = SaveInfo::create(SaveInfo::Local);
  scene->addChild(panel.get());
  // Read before show(), which moves the slots.
  const float x1 = panel->getSlot(0)->getPositionX();
  const float x2 = panel->getSlot(1)->getPositionX();
  const float x4 = panel->getSlot(3)->getPositionX();
  SaveSummary s;
  s.count = 2;
  // The shown slots do not lie side by side, so the test sees that the gap between them is closed.
  s.shown = {true, false, false, true};
  s.monsters[0].kind = 1;
  s.monsters[0].prm.level = 20;
  s.monsters[3].kind = 1;
  s.monsters[3].prm.level = static_cast<uint8_t>(0x80 | 20);
  s.playTime = "1：02：03";
  panel->show(s);
  EXPECT_TRUE(panel->getSlot(0)->isVisible());
  EXPECT_FALSE(panel->getSlot(1)->isVisible());
  EXPECT_FALSE(panel->getSlot(2)->isVisible());
  EXPECT_TRUE(panel->getSlot(3)->isVisible());
  // With slots at 0, 100, 200 and 300 the centre is 150 and the step 100, so the two shown ones
  // move to 100 and 200.
  const float centre = (x1 + x4) / 2, step = x2 - x1;
  EXPECT_FLOAT_EQ(panel->getSlot(0)->getPositionX(), centre - step / 2);
  EXPECT_FLOAT_EQ(panel->getSlot(3)->getPositionX(), centre + step / 2);
  EXPECT_EQ(labelText(*panel->getSlot(0), "lab_value_level"), "20");
  // The top bit is set on level 20, and the label shows the star instead of 148 or 20.
  EXPECT_EQ(labelText(*panel->getSlot(3), "lab_value_level"), "\xE2\x98\x85");
  EXPECT_EQ(labelText(*panel->getWindow(), "node_play_time", "lab_number"), "1：02：03");

  tovix2d::RefPtr<SaveInfo> cloud = SaveInfo::create(SaveInfo::CloudStored);
  scene->addChild(cloud.get());
  s.uploadTime = {124, 0, 5, 7, 8, 9};
  cloud->show(s);
  // The kind given at creation chooses the window, and only after that are the upload time's nodes
  // looked up in it.
  EXPECT_EQ(cloud->getWindow()->getName(), "node_win_save_cloud");
  EXPECT_EQ(labelText(*cloud->getWindow(), "node_upload", "lab_number"), "2024/01/05 07:08:09");
}

TEST_F(SaveLoadMenuTest, FieldSaveHoldsTheSavingTextThenYesGoesBackToTheRootMenu) {
  tovix2d::RefPtr<SaveMenu> menu = SaveMenu::create();
  ASSERT_NO_FATAL_FAILURE(open(menu));
  EXPECT_EQ(menu->getProc(), SaveMenu::Asking);
  EXPECT_EQ(help(*menu), text(69, 1));
  tapButton(*menu, "node_btn_yes");
  // The file is there within the three steps of the tap, long before the saving text ends.
  EXPECT_TRUE(saved()) << "written at the press";
  EXPECT_EQ(menu->getProc(), SaveMenu::Saving);
  EXPECT_EQ(help(*menu), text(69, 4));
  EXPECT_FALSE(menu->getButtonSet()->isVisible());
  // Pressed in the middle of the saving text; the phase must run to its end all the same.
  pressBackKey();
  int held = 3;  // the frames of the tap
  while (menu->getProc() == SaveMenu::Saving && held < 200) {
    step();
    ++held;
  }
  // The text is held for about three seconds, 90 frames; the bounds leave room for the frames
  // around the tap.
  EXPECT_GE(held, 89);
  EXPECT_LE(held, 92);
  EXPECT_EQ(menu->getProc(), SaveMenu::Saved) << "the back key was ignored";
  EXPECT_EQ(help(*menu), text(69, 2));
  EXPECT_TRUE(menu->getButtonSet()->isVisible());
  // After the write the same button answers another question: yes closes the menu without leaving
  // the field.
  tapButton(*menu, "node_btn_yes");
  steps(30);
  EXPECT_EQ(manager->getMenuCount(), 0) << "back to the menu below";
  EXPECT_FALSE(leavesForTitle());
}

TEST_F(SaveLoadMenuTest, FieldSaveNoAfterTheWriteLeavesForTheTitle) {
  tovix2d::RefPtr<SaveMenu> menu = SaveMenu::create();
  ASSERT_NO_FATAL_FAILURE(open(menu));
  tapButton(*menu, "node_btn_yes");
  // 95 steps are more than the 92 the saving text may take, so the result is up by now.
  steps(95);
  ASSERT_EQ(menu->getProc(), SaveMenu::Saved);
  tapButton(*menu, "node_btn_no");
  steps(25);
  EXPECT_TRUE(leavesForTitle());
}

TEST_F(SaveLoadMenuTest, FailedFieldSaveBringsTheQuestionBackOnDecide) {
  BrokenDevice broken;
  // Set before the menu opens, so the write at the press fails. The failure shows only after the
  // same holding time as a good save.
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(broken);
  tovix2d::RefPtr<SaveMenu> menu = SaveMenu::create();
  ASSERT_NO_FATAL_FAILURE(open(menu));
  tapButton(*menu, "node_btn_yes");
  steps(95);
  ASSERT_EQ(menu->getProc(), SaveMenu::Failed);
  EXPECT_NE(menu->getSaveResult(), 0);
  EXPECT_EQ(help(*menu), text(69, 3));
  // A failed write offers one button to decide; it leads back to the first question with its yes
  // button.
  tapButton(*menu, "node_btn_decision");
  EXPECT_EQ(menu->getProc(), SaveMenu::Asking);
  EXPECT_EQ(help(*menu), text(69, 1));
  EXPECT_TRUE(Tovix2dEx::child(*menu->getButtonSet(), "node_btn_yes").isVisible());

  // The operator is changed while the menu stays open, so the second write goes through the
  // working device.
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_roomy);
  tapButton(*menu, "node_btn_yes");
  steps(95);
  EXPECT_EQ(menu->getProc(), SaveMenu::Saved) << "a second try";
}

// The back key on a failed write leaves the save menu; it does not go to the title.
TEST_F(SaveLoadMenuTest, TheBackKeyOnAFailedWriteLeavesTheMenu) {
  BrokenDevice broken;
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(broken);
  tovix2d::RefPtr<SaveMenu> menu = SaveMenu::create();
  ASSERT_NO_FATAL_FAILURE(open(menu));
  tapButton(*menu, "node_btn_yes");
  steps(95);
  ASSERT_EQ(menu->getProc(), SaveMenu::Failed);
  // Unlike in the saving phase, the back key counts here and closes the menu.
  pressBackKey();
  steps(30);
  EXPECT_EQ(manager->getMenuCount(), 0);
  EXPECT_FALSE(leavesForTitle());
}

TEST_F(SaveLoadMenuTest, OutsideFormSavesAtOnceAndReportsTheOutcomeOnce) {
  struct Case {
    bool broken;
    bool expected;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.broken);
    BrokenDevice broken;
    if (c.broken) StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(broken);
    std::vector<bool> outcomes;
    tovix2d::RefPtr<SaveMenu> menu =
        SaveMenu::create("done", "failed", true, [&outcomes](bool ok) { outcomes.push_back(ok); });
    menu->setVisibleParts(false, false);
    menu->setInvalidateTouchLayerBlack();
    ASSERT_NO_FATAL_FAILURE(open(menu));
    EXPECT_FALSE(menu->getSaveInfo()->isVisible());
    steps(95);
    // No texts from the message table here: the help shows the two strings given at creation.
    EXPECT_EQ(help(*menu), c.expected ? "done" : "failed");
    EXPECT_TRUE(Tovix2dEx::child(*menu->getButtonSet(), "node_btn_decision").isVisible());
    EXPECT_FALSE(Tovix2dEx::child(*menu->getButtonSet(), "node_btn_yes").isVisible());
    tapButton(*menu, "node_btn_decision");
    EXPECT_EQ(menu->getProc(), Corvane::Menu::Base::Close) << "close on end";
    // A second tap while the menu is closing; the outcome must still be reported just once.
    tapButton(*menu, "node_btn_decision");
    steps(30);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], c.expected);
    StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_roomy);
  }
}

TEST_F(SaveLoadMenuTest, LoadMenuShowsTheStoredSaveAndYesEntersTheField) {
  keepMonster(0, {9, 10, 10, 5, 5});
  // The party names uid 9, the monster kept above, so slot 0 of the panel shows and slot 1 does
  // not.
  SynGame_GetSaveData()->game_data.player.party[0] = 9;
  ASSERT_EQ(StaticInstance::mBackupOperator->BackupSaveData(), 0);
  // Set after the save was written, so the stored data lacks it; it must read 0 again after the
  // load.
  SynGame_SetEvtBitFlg(1851, 1);
  tovix2d::RefPtr<CorvaneLoadMenu> menu = CorvaneLoadMenu::create();
  ASSERT_NO_FATAL_FAILURE(open(menu));
  EXPECT_TRUE(menu->getSaveInfo()->getSlot(0)->isVisible());
  EXPECT_FALSE(menu->getSaveInfo()->getSlot(1)->isVisible());
  // Stopped here so that the check below proves the load starts it again.
  SynGame_StopPlyTimer(true);
  tapButton(*menu, "node_btn_yes");
  EXPECT_TRUE(imported());
  EXPECT_EQ(SynGame_GetEvtBitFlg(1851), 0);
  EXPECT_TRUE(SynGame_IsPlyTimeCnt()) << "the play time runs again";
  // The data is loaded within the steps of the tap, but the change of scene waits until the screen
  // has gone dark.
  EXPECT_NE(menu->getLoadState(), CorvaneLoadMenu::Waiting);
  steps(30);
  EXPECT_EQ(menu->getLoadState(), CorvaneLoadMenu::SceneRequested) << "the field once the screen is dark";
}

// One cancel sound either way: the no button's own, or the back key's.
TEST_F(SaveLoadMenuTest, TheLoadMenuGoesBackByNoOrTheBackKey) {
  ASSERT_EQ(StaticInstance::mBackupOperator->BackupSaveData(), 0);
  struct Case {
    bool backKey;
    int cancels;
  };
  for (const Case c : {Case{false, 1}, Case{true, 1}}) {
    SCOPED_TRACE(c.backKey);
    tovix2d::RefPtr<CorvaneLoadMenu> menu = CorvaneLoadMenu::create();
    ASSERT_NO_FATAL_FAILURE(open(menu));
    // A new player here means the sounds of opening the menu are not counted.
    soundkit::freshSoundPlayer();
    if (c.backKey) {
      pressBackKey();
      steps(3);
    } else {
      tapButton(*menu, "node_btn_no");
    }
    int cancels = 0;
    // Counts the cancel sound alone, so other sounds of the closing menu do no harm; two would
    // mean that the button and the menu both played it.
    for (uint32_t id : soundkit::startedIds()) cancels += id == Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Cancel) ? 1 : 0;
    EXPECT_EQ(cancels, c.cancels);
    steps(30);
    EXPECT_EQ(manager->getMenuCount(), 0);
    // Still waiting, so going back did not start a load.
    EXPECT_EQ(menu->getLoadState(), CorvaneLoadMenu::Waiting);
  }
}

}  // namespace
