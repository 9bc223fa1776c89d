/*
 * Tests the field menu's twelve buttons, the hero and character icons and the "new" badge. Whether
 * an entry is open is worked out by isActiveMenu() from global game state: event flags, held items
 * and monsters, loaded tables, the current map and the FieldMain instance. FieldMenuIcon turns
 * that answer into colour, and the menu items in the save decide which buttons show. Because the
 * state is global, a fixture sets it up before each test and releases the tables and the field
 * after it. Tests change one condition at a time, so that a refusal can be put down to that
 * condition.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "App/StaticInstance.h"
#include "Battle/Action.h"
#include "Corvane/Menu/Icon/Chara.h"
#include "Corvane/Menu/Icon/FieldMenuIcon.h"
#include "Corvane/Menu/Icon/New.h"
#include "GameData/SynGameFlag.h"
#include "GameData/Skill.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "Battle/ItemTbl.h"
#include "GameData/SynGameItem.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/ActTblWriter.h"
#include "romgen/ItemTblWriter.h"
#include "romgen/SceneFileWriter.h"
#include "romgen/SkillTblWriter.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace Icon = Corvane::Menu::Icon;
using Icon::FieldMenuIcon;

// The index is the eFieldMenuId of the entry, so the order has to match that enum; the test
// helpers index with the id directly.
constexpr const char* kNodes[12] = {"node_item",    "node_technique", "node_equip",         "node_strategy",
                                    "node_skill",   "node_travel",    "node_full",          "node_library",
                                    "node_save",    "node_communication", "node_technique_player", "node_recovery"};
// The value the save stores for the entry of the same index: entry 5, node_travel, is stored as 9.
// The two numberings differ, so an id must not be written into a menu slot as it is.
constexpr unsigned char kMenuItems[12] = {1, 0, 2, 4, 5, 9, 12, 3, 7, 6, 8, 10};

// Twelve buttons, each beside its badge slot, in a row of slots.
std::string fieldMenuScene() {
  std::string slots;
  for (int i = 0; i < 12; ++i) {
    if (i > 0) slots += ", ";
    // Slots stand 60 apart and are 56 wide: the first spans 30 to 86 and the second starts at 90.
    // A tap on the middle of one button cannot reach its neighbour.
    const std::string x = std::to_string(30 + 60 * i);
    slots += "{ object_type: \"Node\", object: { name: \"node_slot_" + std::to_string(i) +
             "\", position: { x: " + x + ", y: 600 }, contentSize: { width: 56, height: 56 } }, children: [ "
             "{ object_type: \"Node\", object: { name: \"" + kNodes[i] +
             "\", position: { x: 28, y: 28 }, contentSize: { width: 56, height: 56 }, anchorPoint: { x: 0.5, y: 0.5 } },"
             " children: [] }, "
             "{ object_type: \"Node\", object: { name: \"node_icon_new\", position: { x: 50, y: 50 } }, children: [] } ] }";
  }
  return "{ version: \"1.0\", root: { object_type: \"Node\", object: { name: \"field_menu_btn_set\" }, children: [ "
         "{ object_type: \"Node\", object: { name: \"node_root\" }, children: [ " +
         slots + " ] } ] } }";
}

class IconTest : public MenuWidgetTest {
protected:
  void SetUp() override {
    MenuWidgetTest::SetUp();
    const std::vector<unsigned char> bytes = romgen::SceneFileWriter::fromJson(fieldMenuScene(), "field menu");
    // Has to be on disk before make() creates a menu from it.
    std::ofstream(s_root / "2D/scene/common/field_menu_btn_set.ccreator", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Gives the player all twelve entries, since a button whose entry is in no slot is hidden.
    for (unsigned char slot = 0; slot < 12; ++slot) SynGame_SetMenuItem(slot, kMenuItems[slot]);
    // Without a field the common rule refuses the entries, so the tests need this even when they
    // never update it.
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  }
  void TearDown() override {
    // The menu goes first, while the field and the base fixture's scene are still there.
    if (menu != nullptr) menu->removeFromParent();
    menu = nullptr;
    StaticInstance::mFieldMain.reset();
    Action_ReleaseActTbl();
    Item_ReleaseTbl();
    Skill_ReleaseSkillTblData();
    MenuWidgetTest::TearDown();
  }
  // The callback records the ids in order, so a test can see both which entry was tapped and how
  // often.
  FieldMenuIcon& make(bool allEnabled) {
    menu = FieldMenuIcon::create(allEnabled);
    scene->addChild(menu.get());
    menu->setCallback([this](FieldMenuIcon::eFieldMenuId id) { called.push_back(id); });
    return *menu;
  }
  tovix2d::Node& button(int id) { return Tovix2dEx::child(*menu, kNodes[id]); }
  // The badge slot is a sibling of the button, not its child, hence the way through the parent.
  size_t badges(int id) { return button(id).getParent()->getChildByName("node_icon_new")->getChildren().size(); }
  // Writes a uid into the first record, which is enough for the entries that ask for a monster.
  static void keepMonster() { SynGame_GetAllMonsterInfo()[0].uid = 1; }
  // A damaged party member that knows a heal, so that full recovery has something to do.
  void needRecovery() {
    // Builds a small chain: skill 1 leads at its first level to action 47, which restores exactly
    // 10 for 2 MP.
    romgen::ActTblWriter acts;
    romgen::ActRow heal;
    heal.mp = 2;
    heal.valMin = heal.valMax = 10;
    acts.set(47, heal);
    romgen::SkillTblWriter skills(8);
    romgen::SkillRow skill;
    skill.level[0].action = 47;
    skills.set(1, skill);
    std::filesystem::create_directories(s_root / "Param");
    for (const auto& [name, bytes] : {std::pair{"Param/ActTbl.bin", acts.bytes()}, std::pair{"Param/SkillTbl.bin", skills.bytes()}}) {
      std::ofstream(s_root / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The tables are read back from the files just written, and TearDown() releases them.
    ASSERT_EQ(Action_ReadActTbl(), 1);
    ASSERT_TRUE(Skill_ReadSkillTblData());
    const unsigned uid = SynGame_AddMonster(1, 0);
    MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    m->prm.hpmax = 50;
    // 10 of 50 HP makes the member hurt, while 10 MP covers the cost of 2, so both halves of the
    // condition hold.
    m->prm.hp = 10;
    m->prm.mpmax = 10;
    m->prm.mp = 10;
    m->skill[0].id = 1;
    SynGame_AddParty(uid);
    recoveryUid = uid;
  }

  tovix2d::RefPtr<FieldMenuIcon> menu;
  std::vector<FieldMenuIcon::eFieldMenuId> called;
  unsigned recoveryUid = 0;
};

TEST_F(IconTest, EntriesThatNeedAMonsterAreRefusedWithoutOneAndTapsGoThroughTheRejectPath) {
  make(false);
  const int needMonster[] = {1, 2, 3, 4, 8, 9};
  for (int id : needMonster) {
    EXPECT_FALSE(FieldMenuIcon::isActiveMenu(static_cast<FieldMenuIcon::eFieldMenuId>(id))) << id;
    EXPECT_EQ(button(id).getColor(), tovix2d::Color3B(130, 130, 130)) << id;
    called.clear();
    // A grey button still reports its id; refusing the entry is left to whoever receives the
    // callback.
    tapNode(button(id));
    EXPECT_EQ(called, std::vector<FieldMenuIcon::eFieldMenuId>{static_cast<FieldMenuIcon::eFieldMenuId>(id)}) << id;
  }
  EXPECT_TRUE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Travel));
  EXPECT_TRUE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Full));
  EXPECT_FALSE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Item)) << "no item held";

  keepMonster();
  needRecovery();
  const struct {
    FieldMenuIcon::eFieldMenuId id;
    int flag;
  } flagCases[] = {{FieldMenuIcon::Save, 617}, {FieldMenuIcon::Communication, 617}, {FieldMenuIcon::Communication, 611},
                   {FieldMenuIcon::Library, 618}, {FieldMenuIcon::Recovery, 615}};
  // Starts from an open entry and clears the flag at the end of each round. Communication appears
  // twice, so flag 617 left standing would hide whether 611 closes it too.
  for (const auto& c : flagCases) {
    EXPECT_TRUE(FieldMenuIcon::isActiveMenu(c.id)) << c.id;
    SynGame_SetEvtBitFlg(c.flag, 1);
    EXPECT_FALSE(FieldMenuIcon::isActiveMenu(c.id)) << c.id << " with flag " << c.flag;
    SynGame_SetEvtBitFlg(c.flag, 0);
  }
  EXPECT_TRUE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Strategy));
}

// Items: only a held item outside the equipment counts; equipment: the table must have some.
TEST_F(IconTest, ItemsNeedAHeldNonEquipmentItemAndEquipmentNeedsOneInTheTable) {
  keepMonster();
  const auto writeItems = [](bool withEquipment) {
    romgen::ItemTblWriter items(8);
    romgen::ItemRow usable;
    usable.category = 2;
    usable.stackLimit = 99;
    items.set(1, usable);
    romgen::ItemRow weapon;
    // Category 7 counts as equipment and 3 does not, so the same item 4 opens or closes the Equip
    // entry.
    weapon.category = withEquipment ? 7 : 3;
    weapon.stackLimit = 99;
    items.set(4, weapon);
    std::filesystem::create_directories(s_root / "Param");
    const std::vector<unsigned char> bytes = items.bytes();
    std::ofstream(s_root / "Param/ItemTbl.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The old table is released before the new file is read, so the check sees the second version.
    Item_ReleaseTbl();
    ASSERT_TRUE(Item_ReadItemTbl(0));
  };
  // A fatal assertion inside the lambda leaves only the lambda; this wrapper makes the test stop
  // as well.
  ASSERT_NO_FATAL_FAILURE(writeItems(false));
  EXPECT_FALSE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Equip)) << "no equipment in the table";
  ASSERT_NO_FATAL_FAILURE(writeItems(true));
  EXPECT_TRUE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Equip));
  EXPECT_FALSE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Item)) << "nothing held";
  SynGame_AddItem(4, 1);
  // Item 4 is now held, but it is equipment and does not open the Item entry. Item 1 of category 2
  // does.
  EXPECT_FALSE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Item)) << "only equipment held";
  SynGame_AddItem(1, 1);
  ASSERT_GT(SynGame_GetItemNum(1), 0);
  EXPECT_TRUE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Item));
}

// Recovery needs someone hurt and someone able to heal; talking is closed on the maps of category 10.
TEST_F(IconTest, RecoveryNeedsAHurtMemberAndAHealerAndTalkingIsClosedOnCategoryTenMaps) {
  keepMonster();
  needRecovery();
  ASSERT_TRUE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Recovery));
  MONSTER_INFO* m = SynGame_GetMonsterInfo(recoveryUid);
  m->prm.hp = m->prm.hpmax;
  EXPECT_FALSE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Recovery)) << "nobody is hurt";
  // Makes the member hurt again before the heal is taken away, so the second refusal rests on the
  // missing healer alone.
  m->prm.hp = 10;
  m->skill[0].id = 0;
  EXPECT_FALSE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Recovery)) << "nobody can heal";

  struct Case {
    int mapId;
    bool open;
  };
  const Case maps[] = {{215, false}, {218, true}, {5, true}};  // keys QAA01, ZAA01 and one of a world
  for (const Case& c : maps) {
    FieldMap::SetCurrentMapId(c.mapId);
    EXPECT_EQ(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Communication), c.open) << c.mapId;
  }
  // The map id is static and would carry over into later tests.
  FieldMap::SetCurrentMapId(-1);
}

TEST_F(IconTest, UnavailableRecoveryLooksGreyButStillCallsBack) {
  keepMonster();
  SynGame_SetEvtBitFlg(615, 1);
  make(false);
  EXPECT_TRUE(FieldMenuIcon::isUniqueNGMenu(FieldMenuIcon::Recovery));
  EXPECT_EQ(button(11).getColor(), tovix2d::Color3B(130, 130, 130));
  // The callback runs although the entry is closed, so its receiver can answer this entry in its
  // own way.
  tapNode(button(11));
  EXPECT_EQ(called, std::vector<FieldMenuIcon::eFieldMenuId>{FieldMenuIcon::Recovery});
}

TEST_F(IconTest, TheCommonRuleClosesEveryEntryAndTheWholeMenu) {
  keepMonster();
  EXPECT_FALSE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::FieldMenu)) << "the field's display is not built";
  // The field's first frame builds it; its input, past the first tutorial, finds the player
  // free once it has faded in.
  SynGame_SetEvtBitFlg(1620, 1);
  // Updates once before asking, because the first frame builds the input that the loop condition
  // reads. The limit of 60 further frames keeps a field that never becomes ready from hanging the
  // test; the expectation after the call reports that case.
  const auto untilReady = [] {
    StaticInstance::mFieldMain->Update();
    for (int i = 0; i < 60 && !StaticInstance::mFieldMain->GetInput()->IsMenuReady(); ++i) StaticInstance::mFieldMain->Update();
  };
  StaticInstance::mFieldMain->Update();
  EXPECT_FALSE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::FieldMenu)) << "the input has not run yet";
  untilReady();
  EXPECT_TRUE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::FieldMenu));
  SynGame_SetEvtBitFlg(401, 1);
  StaticInstance::mFieldMain->Update();
  EXPECT_FALSE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::FieldMenu)) << "the no-menu flag keeps the input's menu out";
  SynGame_SetEvtBitFlg(401, 0);
  struct Case {
    const char* what;
    void (*apply)(FieldMain&);
  };
  const Case cases[] = {
      {"encounter", [](FieldMain& f) { f.SetEncountSubFunc(1); }},
      {"busy player", [](FieldMain& f) { f.mpPlayer->mBusy = 1; }},
      {"no player", [](FieldMain& f) { f.mpPlayer.reset(); }},
  };
  for (const Case& c : cases) {
    // A new field for each case, so that one change does not carry into the next.
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    c.apply(*StaticInstance::mFieldMain);
    for (int id = 0; id < 12; ++id) {
      EXPECT_FALSE(FieldMenuIcon::isActiveMenu(static_cast<FieldMenuIcon::eFieldMenuId>(id))) << c.what << id;
    }
    EXPECT_FALSE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::FieldMenu)) << c.what;
  }
  StaticInstance::mFieldMain.reset();
  EXPECT_FALSE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Travel)) << "outside the field";

  const int closingStates[] = {5, 7, 16, 20, 21};
  for (int state : closingStates) {
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    // The field is brought to the point where the menu is open, so the refusal below comes from
    // the player's state. Single entries such as Travel stay open in these states.
    untilReady();
    StaticInstance::mFieldMain->mpPlayer->mState = state;
    EXPECT_FALSE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::FieldMenu)) << state;
    EXPECT_TRUE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::Travel)) << state;
  }
  StaticInstance::mFieldMain->mpPlayer->mState = 6;
  EXPECT_TRUE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::FieldMenu)) << "state 6 keeps the menu";
  // The player is still in state 6, which was just shown to keep the menu, so the pending stop
  // alone closes it.
  StaticInstance::mFieldMain->Stop(FieldMain::eSTOP_HOLD);
  EXPECT_FALSE(FieldMenuIcon::isActiveMenu(FieldMenuIcon::FieldMenu)) << "a stop is pending";
}

TEST_F(IconTest, ABadgeIsAddedOnceAndGoesAfterItsEntryIsOpened) {
  keepMonster();
  make(false);
  // Refreshing again must not stack a second badge: the counts below are exactly one.
  menu->updateState();
  EXPECT_EQ(badges(7), 1u);
  EXPECT_EQ(badges(9), 1u);
  EXPECT_EQ(badges(11), 1u);
  EXPECT_EQ(badges(0), 0u);
  EXPECT_EQ(badges(10), 0u) << "no player skill is new";
  // A new badge sits on its slot's anchor point.
  tovix2d::Node& slot = *button(9).getParent()->getChildByName("node_icon_new");
  // Empties the slot, so updateState() has to place a new badge by the size and anchor set next.
  slot.removeAllChildren();
  slot.setContentSize(tovix2d::Size(20, 40));
  slot.setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
  menu->updateState();
  ASSERT_EQ(badges(9), 1u);
  // Half of 20 by 40 gives (10, 20). A badge left at the slot's origin would sit in its corner.
  EXPECT_EQ(slot.getChildren().front()->getPosition(), tovix2d::Vec2(10, 20));
  // Only sets the flag that marks the entry as seen; the badge itself goes with the next
  // updateState().
  FieldMenuIcon::disableNewIcon(FieldMenuIcon::Library);
  EXPECT_TRUE(SynGame_GetEvtBitFlg(1450) != 0);
  menu->updateState();
  EXPECT_EQ(badges(7), 0u);
  EXPECT_EQ(badges(9), 1u);
}

// Each button shows for its own menu entry only; each badge goes with its own flag or record.
TEST_F(IconTest, EachButtonFollowsItsOwnEntryAndEachBadgeItsOwnRecord) {
  for (int id = 0; id < 12; ++id) {
    SCOPED_TRACE(id);
    // 0xFF marks a slot as empty, so after the next line the player owns this single entry.
    for (unsigned char slot = 0; slot < 12; ++slot) SynGame_SetMenuItem(slot, 0xFF);
    SynGame_SetMenuItem(0, kMenuItems[id]);
    make(false);
    for (int other = 0; other < 12; ++other) EXPECT_EQ(button(other).isVisible(), other == id) << other;
    // make() overwrites the pointer, so the old menu is taken out of the scene before the next
    // round.
    menu->removeFromParent();
    menu = nullptr;
  }
  // Gives back the full set of entries for the badge checks.
  for (unsigned char slot = 0; slot < 12; ++slot) SynGame_SetMenuItem(slot, kMenuItems[slot]);
  keepMonster();
  make(false);
  struct Badge {
    FieldMenuIcon::eFieldMenuId id;
    int flag;
  };
  for (const Badge& b : {Badge{FieldMenuIcon::Library, 1450}, Badge{FieldMenuIcon::Communication, 1451},
                         Badge{FieldMenuIcon::Recovery, 1453}}) {
    EXPECT_TRUE(FieldMenuIcon::isDispNewIcon(b.id)) << b.id;
    FieldMenuIcon::disableNewIcon(b.id);
    EXPECT_NE(SynGame_GetEvtBitFlg(b.flag), 0) << b.id;
    EXPECT_FALSE(FieldMenuIcon::isDispNewIcon(b.id)) << b.id;
  }
  // The last guide entry and the last player skill entry still count.
  EXPECT_FALSE(FieldMenuIcon::isDispNewIcon(FieldMenuIcon::Travel));
  // The entry is set both as known and as new. 61 is the last guide entry, so a loop that ends one
  // too early would miss it.
  SynGame_SetGuideBitFlg(61, 1);
  SynGame_SetGuideBitFlg_new(61, 1);
  EXPECT_TRUE(FieldMenuIcon::isDispNewIcon(FieldMenuIcon::Travel));
  EXPECT_FALSE(FieldMenuIcon::isDispNewIcon(FieldMenuIcon::TechniquePlayer));
  SynGame_SetPlSkillMenu_new(5);
  EXPECT_TRUE(FieldMenuIcon::isDispNewIcon(FieldMenuIcon::TechniquePlayer));
}

TEST_F(IconTest, AllEnabledReactsEverywhereWithoutBadgesAndUnownedEntriesHide) {
  SynGame_SetMenuItem(11, 0xFF);  // recovery no longer owned
  // No monster is kept here, yet with everything enabled the entries react and no badges appear.
  // Ownership still counts, which is why the loop leaves out entry 11.
  make(true);
  EXPECT_FALSE(button(11).isVisible());
  for (int id = 0; id < 11; ++id) {
    EXPECT_TRUE(button(id).isVisible()) << id;
    EXPECT_EQ(badges(id), 0u) << id;
  }
  tapNode(button(1));
  EXPECT_EQ(called, std::vector<FieldMenuIcon::eFieldMenuId>{FieldMenuIcon::Technique});
  // Switches the touches of the whole menu off; the count of one below is from the earlier tap.
  menu->setEnableTouch(false);
  tapNode(button(1));
  EXPECT_EQ(called.size(), 1u);
}

TEST_F(IconTest, CharactersAndTheCurrentHero) {
  SynGame_SetPlayerType(1);
  EXPECT_EQ(Icon::getCurrentPlayerIcon(), Icon::Vus);
  SynGame_SetPlayerType(0);
  EXPECT_EQ(Icon::getCurrentPlayerIcon(), Icon::Eyo);
  // Valid characters run from 0 to 10, so the checks take the first value beyond either end.
  EXPECT_FALSE(Icon::IsValid(static_cast<Icon::eChara>(11)));
  EXPECT_FALSE(Icon::IsValid(static_cast<Icon::eChara>(-1)));
  for (int c = 0; c <= 10; ++c) {
    tovix2d::RefPtr<Icon::Chara> chara = Icon::Chara::create(static_cast<Icon::eChara>(c));
    scene->addChild(chara.get());
    chara->play();
    tovix2d::Node& picture = Tovix2dEx::child(*chara, "spr_icon_chara");
    EXPECT_EQ(chara->animationManager()->animations().size(), 1u);
    // The clip must be bound to the picture node itself; one that animated another node would
    // leave the character still.
    EXPECT_TRUE(chara->animationManager()->getAnimateClip(&picture, chara->animationManager()->animations()[0].clips[0]->getName()) != nullptr) << c;
    chara->stop();
    EXPECT_EQ(chara->getNode(), chara.get());
    chara->removeFromParent();
  }
  // An invalid character is an error at creation, not an empty icon.
  EXPECT_THROW(Icon::Chara::create(static_cast<Icon::eChara>(11)), std::runtime_error);
}

TEST_F(IconTest, TheNewBadgeLoopsAndKeepsItsColoursOnAGreyParent) {
  tovix2d::RefPtr<Icon::New> badge = Icon::New::create();
  scene->addChild(badge.get());
  tovix2d::Node& root = Tovix2dEx::child(*badge, "node_root");
  EXPECT_TRUE(badge->animationManager()->hasAnimationClip(&root, "w_new"));
  // Colours do not cascade into the badge, so a button greyed out around it leaves the label's own
  // colour as it is.
  EXPECT_FALSE(badge->isCascadeColorEnabled());
  auto& label = Tovix2dEx::child<tovix2d::Label>(*badge, "lab_new");
  EXPECT_EQ(label.getTextColor(), tovix2d::Color4B(255, 60, 50, 255));
  frames(60);
  EXPECT_TRUE(badge->animationManager()->hasAnimationClip(&root, "w_new")) << "it loops";
  badge->removeFromParent();
}

}  // namespace
