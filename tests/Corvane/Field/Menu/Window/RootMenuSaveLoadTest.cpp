/*
 * Plays changes to the game through the field's menus, saves from the root menu, wipes the game in
 * memory and checks what a load from the file brings back. The fixtures stack up: the first adds a
 * save folder and a save operator, the second the sample skill table, the third the sample item
 * table. A restart is imitated by zeroing SAVEDATA and building a new BackupOperator over the same
 * device and folder. Whatever is checked after LoadSaveData must therefore have gone through the
 * file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../../../GameData/SaveFolder.h"
#include "Corvane/Field/Menu/Skill/MonsterSelect.h"
#include "Corvane/Field/Menu/Window/RootMenu.h"
#include "Corvane/Menu/Modal/ButtonSet.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Field/Menu/Equip/Weapon.h"
#include "Corvane/Field/Menu/Item/Main.h"
#include "Corvane/Field/Menu/Item/MonsterSelect.h"
#include "Corvane/Field/Menu/Item/SkillForgetWindow.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/NumericalSelectWindow.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "Corvane/Menu/SaveLoad/CorvaneLoadMenu.h"
#include "Corvane/Menu/SaveLoad/SaveMenu.h"
#include "GameData/BackupOperator.h"
#include "GameData/InnerSaveData.h"
#include "GameData/RecordAccess.h"
#include "GameData/Skill.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldMain.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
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
    // The folder is in place before the operator that saves into it, and TearDown drops the two in
    // reverse.
    m_folder = std::make_unique<SaveFolder>();
    StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
  }
  void TearDown() override {
    StaticInstance::mBackupOperator.reset();
    m_folder.reset();
    FieldMenuStackTest::TearDown();
  }
  void tapButton(Corvane::Menu::SaveLoad::MenuBase& menu, const char* name) {
    // The yes button belongs to the menu's button set, so it is looked up there and not in the
    // menu itself.
    tapNode(Tovix2dEx::child(*menu.getButtonSet(), name));
    step(3);
  }

  // Handed to the operator before the restart and to the one after it.
  RoomyDevice m_device;
  std::unique_ptr<SaveFolder> m_folder;
};

TEST_F(RootMenuSaveLoadTest, SaveFromTheRootMenuRestartAndLoad) {
  // Level, gold and flags get values that a zeroed game cannot show, so finding them later proves
  // the load.
  member(0, 21).prm.level = 17;
  SynGame_AddGold(4321);
  SynGame_SetEvtBitFlg(900, 1);
  // Saved as 1 like flag 900, but the load menu must clear this one while 900 survives.
  SynGame_SetEvtBitFlg(1851, 1);

  tovix2d::RefPtr<RootMenu> root = RootMenu::create();
  push(root);
  tapIn(*root, "node_save");
  auto* save = dynamic_cast<SaveMenu*>(manager->getMenu(manager->getMenuCount() - 1));
  ASSERT_NE(save, nullptr) << "command 8 opens the save menu";
  step(5);
  tapButton(*save, "node_btn_yes");
  ASSERT_TRUE(StaticInstance::mBackupOperator->CheckExistSaveFile()) << "written at the press";

  // The file in the folder is one a load accepts: "stsk", version 3, the full size, both sums.
  const std::vector<unsigned char> file = m_folder->read("savedata");
  // The copy below takes file.size() bytes into one image, so a wrong size has to stop the test
  // first.
  ASSERT_EQ(file.size(), size_t{InnerSaveData::kBufferSize});
  auto image = std::make_unique<InnerSaveData>();
  std::memcpy(static_cast<void*>(image.get()), file.data(), file.size());
  EXPECT_EQ(std::memcmp(file.data(), "stsk", 4), 0);
  EXPECT_EQ(image->Version(), 3u);
  EXPECT_EQ(image->Size(), InnerSaveData::kBufferSize);
  // Each stored sum is compared with one worked out anew from the bytes read back, which shows
  // that the file is consistent in itself.
  EXPECT_EQ(image->StoredHeaderSum(), image->CalcHeaderSum());
  EXPECT_EQ(image->StoredImageSum(), image->CalcImageSum());
  EXPECT_TRUE(image->IsInnerDataValid());
  // Copied by value, because the game's data is wiped below and this copy is what the loaded block
  // is compared with.
  const FLD_INFO place = *SynGame_GetFldInfo();  // the field's block as the save wrote it
  // A block left at zero would fail here, so the final comparison cannot pass on empty data.
  ASSERT_EQ(place.keyUid, 0xFFFFFFFFu) << "the field wrote its block (no key world)";

  // The core starts again: an empty game, a new save operator over the same folder.
  while (manager->getMenuCount() > 1) manager->pop();
  settle();
  // Without the wipe, the old values would still be in memory and the checks after the load would
  // prove nothing.
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  // The new operator knows nothing of the save just made; it has to find the file in the folder.
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
  ASSERT_EQ(StaticInstance::mBackupOperator->LoadSaveData(), 0);
  // The gold is back before the load menu opens: LoadSaveData fills the game, and the menu decides
  // about entering it.
  EXPECT_EQ(SynGame_GetGold(), 4321);

  tovix2d::RefPtr<CorvaneLoadMenu> load = CorvaneLoadMenu::create();
  push(load);
  step(5);
  EXPECT_TRUE(load->getSaveInfo()->getSlot(0)->isVisible()) << "the saved party is shown";
  tapButton(*load, "node_btn_yes");
  // Checked a few frames after the press and before the fade is over, so the clearing does not
  // wait for the field.
  EXPECT_EQ(SynGame_GetEvtBitFlg(1851), 0) << "the lobby mark is cleared at the load";
  // The scene is requested after the fade, which these frames let run out.
  step(25);
  EXPECT_EQ(load->getLoadState(), CorvaneLoadMenu::SceneRequested) << "the field is entered after the fade";
  const FieldMain& field = *StaticInstance::mFieldMain;
  EXPECT_EQ(field.mNextMapInit.posKind, FieldInit::ePLAYER_POS_STORED) << "the field takes its place from the loaded block";
  EXPECT_EQ(field.mNextMapInit.mapId, place.mapId);
  // The level is read through this pointer next, so a missing monster must end the test.
  ASSERT_NE(SynGame_GetMonsterInfo(21), nullptr);
  EXPECT_EQ(SynGame_GetMonsterInfo(21)->prm.level, 17);
  EXPECT_NE(SynGame_GetEvtBitFlg(900), 0);
  // Compares the whole block byte for byte, where the check above covers the map id alone.
  EXPECT_EQ(std::memcmp(SynGame_GetFldInfo(), &place, sizeof(FLD_INFO)), 0) << "the saved place comes back";
}

// The sample skill set Mendcraft (23) teaches 47 at 5, 49 at 20 and 48 (covering 47) at 35.
class RootMenuSampleSkillsTest : public RootMenuSaveLoadTest {
protected:
  void SetUp() override {
    RootMenuSaveLoadTest::SetUp();
    std::filesystem::path param;
    // The parameters are built in a folder of their own; one table is taken from it and the rest
    // is deleted.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-root-menu-param-", {"param"}, &param));
    std::ifstream in(param / "Param" / "SkillTbl.bin", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove_all(param);
    // A file that could not be opened also gives an empty vector, so this catches a missing table.
    ASSERT_FALSE(bytes.empty());
    // Puts the table where the game's reader looks for it, so it must come before
    // Skill_ReadSkillTblData.
    writeParam("SkillTbl.bin", bytes);
    ASSERT_TRUE(Skill_ReadSkillTblData());
  }
  // Lists what a skill set teaches at a given number of points. The buffer of 16 is cut to the
  // count returned, a negative count gives an empty list, and sorting makes the comparison
  // independent of table order. For set 23 with 10 points the result is {47}.
  static std::vector<uint16_t> actions(int skill, int points) {
    std::vector<uint16_t> out(16);
    out.resize(static_cast<size_t>(std::max(0, Skill_GetActNo(skill, points, out.data(), static_cast<int>(out.size())))));
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(RootMenuSampleSkillsTest, LeaveButtonOfCommandFourLearnsAndTheSaveKeepsIt) {
  MONSTER_INFO& mender = member(0, 21);
  // 5 points are just enough for action 47. The 40 free points bring the set to 45, past 20 and
  // 35, so 49 and 48 are learned as well.
  mender.skill[0] = {23, 5};
  mender.prm.skill_point = 40;
  // Marks the action that 48 will cover, to see that the mark moves along with it.
  SynGame_SetMonsterFavoriteAct(21, 47, true);
  MONSTER_INFO& novice = member(1, 22);
  // The second monster ends at 10 points: over the 5 for action 47, short of the 20 for 49.
  novice.skill[0] = {23, 0};
  novice.prm.skill_point = 10;
  // With the explanation marked as seen, the box that appears after the tap is the button's own
  // question.
  SynGame_SetCommonFlag(1, true);  // explained before

  tovix2d::RefPtr<RootMenu> root = RootMenu::create();
  push(root);
  tapIn(*root, "node_skill");
  auto* select = dynamic_cast<Corvane::Field::Menu::Skill::MonsterSelect*>(manager->getMenu(manager->getMenuCount() - 1));
  ASSERT_NE(select, nullptr) << "command 4 opens the monster choice";
  tapNode(Tovix2dEx::child(*select->layout(), "node_btn_auto"));
  step(20);
  ASSERT_NE(box(), nullptr) << "the leave button asks first";
  tapNode(Tovix2dEx::child(*box(), "node_btn_yes"));
  // The answer closes the question and brings up a second box with the result, which closeBox then
  // confirms.
  step(20);
  ASSERT_NO_FATAL_FAILURE(closeBox());
  // Both monsters have spent their points, so there is nothing left to hand out.
  EXPECT_FALSE(select->isEnableLeaveButton());

  pressBackKey();
  step(2);
  settle();
  ASSERT_EQ(manager->getMenu(manager->getMenuCount() - 1), root.get()) << "back to the root menu";
  tapIn(*root, "node_save");
  auto* save = dynamic_cast<SaveMenu*>(manager->getMenu(manager->getMenuCount() - 1));
  ASSERT_NE(save, nullptr);
  step(5);
  tapButton(*save, "node_btn_yes");
  ASSERT_TRUE(StaticInstance::mBackupOperator->CheckExistSaveFile());

  // The save menu is still open here; the load is made straight through the operator, without the
  // load menu.
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
  ASSERT_EQ(StaticInstance::mBackupOperator->LoadSaveData(), 0);
  const MONSTER_INFO& m = ::refOfThrow(SynGame_GetMonsterInfo(21), "mender", "RootMenuSaveLoadTest", __LINE__, "load");
  // 5 points already in the set plus the 40 free ones.
  EXPECT_EQ(m.skill[0].value, 45);
  EXPECT_EQ(m.prm.skill_point, 0);
  EXPECT_EQ(actions(23, m.skill[0].value), (std::vector<uint16_t>{47, 48, 49}));
  EXPECT_NE(SynGame_IsMonsterFavoriteAct(21, 48), 0) << "the favourite moved to 48, which covers 47";
  EXPECT_EQ(SynGame_IsMonsterFavoriteAct(21, 47), 0);
  const MONSTER_INFO& n = ::refOfThrow(SynGame_GetMonsterInfo(22), "novice", "RootMenuSaveLoadTest", __LINE__, "load");
  EXPECT_EQ(n.skill[0].value, 10);
  EXPECT_EQ(n.prm.skill_point, 0);
  // 10 points reach the first step at 5 but not the second at 20.
  EXPECT_EQ(actions(23, n.skill[0].value), (std::vector<uint16_t>{47}));
}

// Sample items: the Lore Seed (19, three skill points), the Wardcraft Primer (41, skill set 24)
// and the sword Bramble Claw (100).
class RootMenuSampleItemsTest : public RootMenuSampleSkillsTest {
protected:
  void SetUp() override {
    RootMenuSampleSkillsTest::SetUp();
    std::filesystem::path param;
    // Done the same way as for the skill table, which the base SetUp has already loaded and which
    // stays in use.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-root-menu-items-", {"param"}, &param));
    std::ifstream in(param / "Param" / "ItemTbl.bin", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove_all(param);
    writeParam("ItemTbl.bin", bytes);
    ASSERT_TRUE(Item_ReadItemTbl(0));
  }
  void TearDown() override {
    // Releases what this SetUp read before the base fixtures take down the rest.
    Item_ReleaseTbl();
    RootMenuSampleSkillsTest::TearDown();
  }
  // The reference holds as long as that menu stays on the stack, so call it again after a push or
  // pop.
  Corvane::Menu::Base& top() { return *manager->getMenu(manager->getMenuCount() - 1); }
  void closeBoxes() {
    // Closes up to three boxes in a row and is content with none; a fourth would stay open.
    for (int i = 0; i < 3 && box() != nullptr; ++i) ASSERT_NO_FATAL_FAILURE(closeBox());
  }
};

TEST_F(RootMenuSampleItemsTest, SeedBookOnFullSlotsAndDiscardAreKeptInTheSave) {
  MONSTER_INFO& m = member(0, 21);
  // The three sets have different ids and points, so the slot that the book overwrites can be told
  // from the others.
  m.skill[0] = {1, 4};
  m.skill[1] = {2, 6};
  m.skill[2] = {3, 8};  // a small kind holds three sets
  // Two seeds, so that using one must leave exactly one in the save.
  SynGame_AddItem(19, 2);
  SynGame_AddItem(41, 1);
  // The number returned is kept to ask for this very piece after the load.
  const unsigned piece = SynGame_AddEquip(100, 0, false);
  tovix2d::RefPtr<RootMenu> root = RootMenu::create();
  push(root);

  // The seed, from the item menu of command 0.
  tapIn(*root, "node_item");
  auto* items = dynamic_cast<Corvane::Field::Menu::Item::Main*>(&top());
  ASSERT_NE(items, nullptr);
  ItemMenuAdapterEx& adapter = items->getList()->getAdapter();
  int row = -1;
  // Takes the row that holds item 19 and stays at -1 when there is none; the check below keeps -1
  // from being cast to a huge index.
  for (int i = 0; i < adapter.GetItemNum(); ++i) row = adapter.GetItemId(i) == 19 ? i : row;
  ASSERT_GE(row, 0);
  items->getList()->getList().select(static_cast<unsigned>(row), true);
  step(2);
  items->getList()->getList().decide();
  step(2);
  settle();
  auto* pick = dynamic_cast<Corvane::Field::Menu::Item::MonsterSelect*>(&top());
  ASSERT_NE(pick, nullptr);
  // Calls the choice directly with the monster's uid 21, in place of a tap on its plate.
  pick->selectCallback({21});
  step(20);
  Corvane::Menu::NumericalSelectWindow* count = nullptr;
  // The count window is looked for in the scene tree, not as the top menu of the stack.
  Tovix2dEx::foreachChild<Corvane::Menu::NumericalSelectWindow>(*scene, [&count](Corvane::Menu::NumericalSelectWindow& w) {
    count = &w;
    return false;
  });
  ASSERT_NE(count, nullptr) << "the seed window asks how many";
  tapNode(Tovix2dEx::child(*count, "node_btn_right"));
  step(5);
  // One seed is worth three points, so this text also shows that a single seed was used.
  EXPECT_EQ(boxLabel("lab_text"), "Gained 3 skill points.");
  ASSERT_NO_FATAL_FAILURE(closeBoxes());

  // The book on full slots opens the forgetting window; its pick lies on the item menu.
  while (&top() != items) manager->pop();
  settle();
  tovix2d::RefPtr<Corvane::Field::Menu::Item::MonsterSelect> bookPick = Corvane::Field::Menu::Item::MonsterSelect::Initializer::create(41);
  // Pushed by hand for item 41, so the list does not have to be walked a second time.
  push(bookPick);
  bookPick->selectCallback({21});
  settle();
  auto* forget = dynamic_cast<Corvane::Field::Menu::Item::SkillForgetWindow*>(&top());
  ASSERT_NE(forget, nullptr);
  ASSERT_NO_FATAL_FAILURE(closeBoxes());
  // Row 1 is the second slot, holding set 2 with 6 points.
  forget->getSkillList()->select(1, true);
  step(2);
  forget->getSkillList()->decide();
  step(2);
  ASSERT_NO_FATAL_FAILURE(closeBoxes());
  settle();
  EXPECT_EQ(&top(), items) << "the last book returns to the item menu";

  // The discard list.
  while (manager->getMenuCount() > 2) manager->pop();
  // Two menus are left now: the display and the root menu.
  settle();
  tovix2d::RefPtr<Corvane::Field::Menu::Equip::Weapon> dump = Corvane::Field::Menu::Equip::Weapon::create();
  push(dump);
  // The only piece of equipment held, so it is the first row.
  dump->getList()->getList().select(0, true);
  step(2);
  dump->dumpTapCallback();
  step(2);
  // Throwing away asks twice and then reports, so the boxes want yes, yes and the single confirm
  // button. Each gets 20 frames to open before its tap.
  for (const char* button : {"node_btn_yes", "node_btn_yes", "node_btn_decision"}) {
    ASSERT_NE(box(), nullptr);
    step(20);
    tapNode(Tovix2dEx::child(*box(), button));
    step(15);
    settle();
  }

  while (manager->getMenuCount() > 2) manager->pop();
  settle();
  ASSERT_EQ(&top(), root.get());
  tapIn(*root, "node_save");
  auto* save = dynamic_cast<SaveMenu*>(&top());
  ASSERT_NE(save, nullptr);
  step(5);
  tapButton(*save, "node_btn_yes");
  ASSERT_TRUE(StaticInstance::mBackupOperator->CheckExistSaveFile());

  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
  ASSERT_EQ(StaticInstance::mBackupOperator->LoadSaveData(), 0);
  const MONSTER_INFO& loaded = ::refOfThrow(SynGame_GetMonsterInfo(21), "monster", "RootMenuSaveLoadTest", __LINE__, "load");
  // Three points from the one seed; learning the book's set took none of them.
  EXPECT_EQ(loaded.prm.skill_point, 3) << "the seed's skill points";
  EXPECT_EQ(SynGame_GetItemNum(19), 1);
  EXPECT_EQ(loaded.skill[0].id, 1);
  EXPECT_EQ(loaded.skill[1].id, 24) << "the book's set replaced the second";
  // The new set starts from nothing: the 6 points of the set it replaced are not carried over.
  EXPECT_EQ(loaded.skill[1].value, 0);
  EXPECT_EQ(loaded.skill[2].id, 3);
  EXPECT_EQ(SynGame_GetItemNum(41), 0) << "the book was used";
  // Looked up by the number kept from SynGame_AddEquip, so another piece could not pass for it.
  EXPECT_EQ(SynGame_GetEquipInfo(piece), nullptr) << "the piece was thrown away";
  EXPECT_EQ(SynGame_GetEquipNum(), 0);
}

}  // namespace
