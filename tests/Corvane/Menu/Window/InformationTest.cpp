/*
 * Checks what the Information window and the related MonsterSkill, ScreenMessage and ValueWindow
 * put on screen, using sample scenes, fonts, messages and textures. Setup loads the resident
 * messages and a small item table, then makes the window and one monster holding item 1. The tests
 * set values, call a setter and read labels, colours and sprites back by node name. Many expected
 * texts come from the same helpers the game offers, so several tests also make sure that the
 * compared values are not empty or equal by accident.
 */
#include "Corvane/Menu/Window/Information.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Battle/Action.h"
#include "Corvane/Field/Menu/MonsterSkillUtil.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/MonsterSkill.h"
#include "Corvane/Menu/Window/ScreenMessage.h"
#include "Corvane/Menu/Window/ValueWindow.h"
#include "GameData/Item.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameTally.h"
#include "Script/SynMsg.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

using Corvane::Menu::Window::Information;
using Corvane::Menu::Window::MonsterSkill;
using Corvane::Menu::Window::ScreenMessage;
using Corvane::Menu::Window::ValueWindow;

class InformationTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-information-", {"scenes", "fonts", "param", "messages", "textures"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    // Items 1 to 3: weapons of attack 10, 4 and 20.
    rows.assign(4, ITEMTBL_STRC{});
    // The vector is indexed by item id, with row 0 left zeroed. It is a member so that the table
    // handed to Item_SetItemTbl stays in place until TearDown releases it.
    rows[1].equip_attack = 10;
    rows[2].equip_attack = 4;
    rows[3].equip_attack = 20;
    Item_SetItemTbl(rows.data(), static_cast<int>(rows.size()));
    info = Information::create();
    scene->addChild(info.get());
    uid = SynGame_AddMonster(1, 0);
    MONSTER_INFO& m = *SynGame_GetMonsterInfo(uid);
    // Attack 30 with weapon 1 gives a current total of 40, the figure the weapon test compares
    // against.
    m.prm.attack = 30;
    m.prm.equip_info.item_id = 1;
  }
  void TearDown() override {
    info->removeFromParent();
    Item_ReleaseItemTbl();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  // Looks names up inside the Mp pane, which also holds the weapon labels.
  tovix2d::Node& mp(const std::string& name) { return Tovix2dEx::child(info->getPane(Information::Mp), name); }
  // The cast to a reference throws when the node is not a label, so a wrong node fails the test
  // instead of giving an empty text.
  std::string text(tovix2d::Node& n) { return dynamic_cast<tovix2d::Label&>(n).getString(); }

  std::vector<ITEMTBL_STRC> rows;
  tovix2d::RefPtr<Information> info;
  unsigned uid = 0;
};

TEST_F(InformationTest, WeaponComparisonShowsTheChangeInItsColour) {
  // The total is 30 plus the weapon's attack: weapon 2 gives 34, below the current 40, and weapon
  // 3 gives 50. Without compare neither number nor arrow shows; without attack the second label
  // carries a message and the arrow stays hidden.
  struct Case {
    int weapon;
    bool compare, attack;
    bool secondShown, arrowShown;
    std::string second;
    tovix2d::Color3B colour;
  };
  const tovix2d::Color3B white(255, 255, 255);
  const Case cases[] = {
      {1, true, true, false, false, "", white},            // equal: neither arrow nor number
      {2, true, true, true, true, "34", {255, 0, 0}},      // weaker: red
      {3, true, true, true, true, "50", {0, 255, 0}},      // stronger: green
      {3, false, true, false, false, "", white},
      {3, true, false, true, false, "Cannot equip", white},
  };
  // The cases run in order on one window, so they also check that the former state is cleared:
  // after the green 50, the fourth case must bring the label back to white.
  for (const Case& c : cases) {
    info->setWeaponInfo(uid, c.weapon, c.compare, c.attack);
    SCOPED_TRACE(c.weapon);
    EXPECT_TRUE(info->getPane(Information::Weapon).isVisible());
    EXPECT_FALSE(info->getPane(Information::Item).isVisible());
    EXPECT_EQ(text(mp("lab_number03")), "40");
    EXPECT_EQ(mp("lab_number02").isVisible(), c.secondShown);
    EXPECT_EQ(mp("spr_icon_arrow").isVisible(), c.arrowShown);
    // The text is compared only when the label shows; what a hidden label holds is left open.
    if (c.secondShown) {
      EXPECT_EQ(text(mp("lab_number02")), c.second);
    }
    EXPECT_EQ(mp("lab_number02").getColor(), c.colour);
    EXPECT_EQ(mp("spr_icon_offense").isVisible(), c.attack);
    EXPECT_EQ(mp("lab_number03").isVisible(), c.attack);
    EXPECT_FALSE(mp("lab_index").isVisible());
  }
}

TEST_F(InformationTest, MpAfterWeaponUsesTheSamePaneWithoutTheWeapon) {
  MONSTER_INFO& m = *SynGame_GetMonsterInfo(uid);
  m.prm.mp = 7;
  m.prm.mpmax = 9;
  // Leaves 34 in red in lab_number02 and the weapon block in use, so setMpInfo has to overwrite
  // the number with 9 and hide the block.
  info->setWeaponInfo(uid, 2, true, true);
  info->setMpInfo(uid);
  EXPECT_TRUE(info->getPane(Information::Mp).isVisible());
  EXPECT_FALSE(mp("node_weapon").isVisible());
  EXPECT_EQ(text(mp("lab_number01")), "7");
  EXPECT_EQ(text(mp("lab_number02")), "9");
}

TEST_F(InformationTest, ItemPaneAndAMissingMonster) {
  info->setItemInfo(1, 12);
  tovix2d::Node& item = info->getPane(Information::Item);
  EXPECT_TRUE(item.isVisible());
  EXPECT_FALSE(info->getPane(Information::Mp).isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(item, "lab_item_name02").getString(), "12");
  const std::string name = Tovix2dEx::child<tovix2d::Label>(item, "lab_item_name01").getString();
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name, Corvane::Ui::Utils::getItemName(1));
  // The name of another item must differ, or one fixed text for every item would pass the check
  // above.
  EXPECT_NE(name, Corvane::Ui::Utils::getItemName(2));
  try {
    // No monster with this uid was added. The error text has to quote the failing expression, so
    // renaming the argument inside setMpInfo would break this check.
    info->setMpInfo(987654);
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("SynGame_GetMonsterInfo(uid)"), std::string::npos) << e.what();
  }
}

// The skill pane keeps one technique icon, the one of the action shown last.
TEST_F(InformationTest, SkillPaneReplacesItsIcon) {
  Corvane::Menu::Texture::ResidentTexturePack pack;
  ASSERT_EQ(Action_ReadActTbl(), 1);
  MONSTER_INFO& m = *SynGame_GetMonsterInfo(uid);
  tovix2d::Node& skill = info->getPane(Information::Skill);
  struct Case {
    int action;
    const char* icon;
  };
  for (const Case& c : {Case{181, "icon_technique_03.png"}, Case{195, "icon_technique_04.png"}}) {
    SCOPED_TRACE(c.action);
    info->setSkillInfo(&m, c.action);
    EXPECT_TRUE(skill.isVisible());
    EXPECT_FALSE(info->getPane(Information::Mp).isVisible());
    std::vector<tovix2d::Node*> icons;
    // The children are walked one by one because getChildByName stops at the first match and would
    // miss an icon left over from the previous action.
    for (tovix2d::Node* n : skill.getChildren()) {
      if (n->getName() == "node_icon01") icons.push_back(n);
    }
    ASSERT_EQ(icons.size(), 1u);
    tovix2d::SpriteFrame* frame = tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.icon);
    // Without this, a null frame on both sides would compare as equal.
    ASSERT_NE(frame, nullptr);
    auto* sprite = dynamic_cast<tovix2d::Sprite*>(icons.front());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(), frame);
    EXPECT_EQ(text(Tovix2dEx::child(skill, "lab_number01")),
              std::to_string(MonsterSkillUtil::GetFieldUseMP(&m, c.action)));
    EXPECT_EQ(text(*skill.getChildByName("lab_monster_name")), Corvane::Ui::Utils::getActionName(c.action));
  }
  // An action of the table keeps its name in the pane's name label.
  info->setSkillInfo(&m, 1);
  EXPECT_FALSE(text(*skill.getChildByName("lab_monster_name")).empty());
  EXPECT_EQ(text(*skill.getChildByName("lab_monster_name")), Corvane::Ui::Utils::getActionName(1));
  Action_ReleaseActTbl();
}

// The pane names the monster and shows whether it is in the party.
TEST_F(InformationTest, MonsterPaneNamesTheMonsterAndItsPartyPlace) {
  Corvane::Menu::Texture::ResidentTexturePack pack;
  MONSTER_INFO& m = *SynGame_GetMonsterInfo(uid);
  // The name is stored in the game's own encoding, so the expected text is made from the same
  // bytes through mesToUtf8.
  const unsigned char name[] = {0x0B, 0x0C, 0x0D, 0xE3, 0x1B};
  std::copy(std::begin(name), std::end(name), m.name);
  info->setMpInfo(uid);
  tovix2d::Node& pane = info->getPane(Information::Mp);
  EXPECT_EQ(text(*pane.getChildByName("lab_monster_name")), Corvane::Ui::Utils::mesToUtf8(name));
  EXPECT_FALSE(text(*pane.getChildByName("lab_monster_name")).empty());
  // The same file put on a spare node, and the other party place's file, for comparison.
  auto shownFor = [](bool inParty) {
    tovix2d::RefPtr<tovix2d::Node> spare(tovix2d::Node::create());
    // getPartyIconPath takes the opposite sense: 0 stands for being in the party, hence the
    // negation.
    const std::string path = Corvane::Menu::Utils::getPartyIconPath(static_cast<unsigned char>(!inParty));
    tovix2d::Sprite& sprite = Corvane::Ui::Utils::addSprite(*spare, path, true, "spr_addsprite");
    return std::make_pair(sprite.getSpriteFrame(), sprite.getTexture());
  };
  const bool inParty = SynGame_CheckPartyMonster(uid) != 0;
  // If both places gave the same picture, the last check would pass for either.
  ASSERT_NE(shownFor(true), shownFor(false));
  auto* icon = Tovix2dEx::findChild<tovix2d::Sprite>(mp("node_icon01"), "spr_addsprite");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(std::make_pair(icon->getSpriteFrame(), icon->getTexture()), shownFor(inParty));
}

TEST_F(InformationTest, ScreenMessageClearsItsTextAndHearsATap) {
  tovix2d::RefPtr<ScreenMessage> message = ScreenMessage::create();
  scene->addChild(message.get());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(message->getNodeTree(), "lab_message").getString(), "");
  EXPECT_FALSE(message->isTapped());
  down(1, tovix2d::Vec2(375, 667));
  frame();
  up(1, tovix2d::Vec2(375, 667));
  // Checked before another frame runs, because the tap does not last: two frames later isTapped is
  // false again.
  EXPECT_TRUE(message->isTapped());
  frames(2);
  EXPECT_FALSE(message->isTapped());
  message->removeFromParent();
}

TEST_F(InformationTest, ValueWindowWritesItsLabel) {
  tovix2d::Node* place = tovix2d::Node::create();
  tovix2d::Label* value = tovix2d::Label::create();
  value->setName("lab_value");
  place->addChild(value);
  scene->addChild(place);
  // The hand-made node brings no animation manager, so the one of info is borrowed. It is passed
  // on as a reference below, which must not come from a null pointer.
  ASSERT_NE(info->animationManager(), nullptr);
  tovix2d::RefPtr<ValueWindow> window =
      ValueWindow::create(Tovix2dEx::CreatorHelper::InitializationParameter(*place, *info->animationManager()));
  window->setValue("x 3");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*window, "lab_value").getString(), "x 3");
}

TEST_F(InformationTest, MonsterSkillFillsBothBlocksAndReplacesThePlate) {
  tovix2d::RefPtr<MonsterSkill> window = MonsterSkill::create();
  window->setVisible(false);
  scene->addChild(window.get());
  MONSTER_INFO& m = *SynGame_GetMonsterInfo(uid);
  // mp is put above mpmax, so a clamp to 12 would show up.
  m.prm.mp = 250;  // stored values, not the displayed ones
  m.prm.mpmax = 12;
  window->setInfo(&m, 1);
  // The repeated call is what is tested: plate and icon have to be replaced, not added a second
  // time.
  window->setInfo(&m, 1);
  EXPECT_TRUE(window->isVisible());
  tovix2d::Node& user = Tovix2dEx::child(*window, "node_status02");
  // The search starts at the monster block because the skill block has a node_number and a
  // lab_number01 of its own.
  tovix2d::Node& numbers = *Tovix2dEx::findChild(user, "node_number");
  EXPECT_EQ(text(*numbers.getChildByName("lab_number01")), "250");
  EXPECT_EQ(text(*numbers.getChildByName("lab_number02")), "12");
  tovix2d::Node& plates = Tovix2dEx::child(*window, "node_monster_plate");
  ASSERT_EQ(plates.getChildrenCount(), 1u);
  auto* plate = dynamic_cast<Corvane::Menu::MonsterPlateFixedSize*>(plates.getChildren().front());
  ASSERT_NE(plate, nullptr);
  EXPECT_NE(Tovix2dEx::findChild(*plate, "addtion_icon_sprite_node"), nullptr) << "the monster's icon shows";
  // The party icon is added once under the monster block's first icon, not stacked.
  int added = 0;
  for (tovix2d::Node* c : Tovix2dEx::child(user, "spr_icon01").getChildren()) added += c->getName() == "spr_addsprite";
  // This rules out stacking only. A missing icon would pass here, and the next test asks for it.
  EXPECT_LE(added, 1);
  window->removeFromParent();
}

TEST_F(InformationTest, MonsterSkillShowsTheSkillAndThePartyState) {
  tovix2d::RefPtr<MonsterSkill> window = MonsterSkill::create();
  scene->addChild(window.get());
  MONSTER_INFO& m = *SynGame_GetMonsterInfo(uid);
  m.prm.mp = 40;
  m.prm.mpmax = 90;
  const int action = 1;
  window->setInfo(&m, action);
  tovix2d::Node& skill = Tovix2dEx::child(*window, "node_status01");
  EXPECT_EQ(text(*skill.getChildByName("lab_monster_name")), Corvane::Ui::Utils::getActionName(action));
  // In the skill block lab_number01 holds the cost for this monster, not its 40 MP.
  tovix2d::Node& cost = *Tovix2dEx::findChild(skill, "node_number");
  EXPECT_EQ(text(*cost.getChildByName("lab_number01")),
            std::to_string(MonsterSkillUtil::GetFieldUseMP(&m, action)));

  // The party icon follows the monster's place: in the party or out of it.
  tovix2d::RefPtr<tovix2d::Node> scratch(tovix2d::Node::create());
  auto picture = [&](unsigned char outOfParty) {
    return Corvane::Ui::Utils::addSprite(*scratch, Corvane::Menu::Utils::getPartyIconPath(outOfParty), false, "x")
        .getTexture();
  };
  const bool inParty = SynGame_CheckPartyMonster(uid);
  tovix2d::Texture2D* expected = picture(static_cast<unsigned char>(!inParty));
  ASSERT_NE(expected, picture(static_cast<unsigned char>(inParty))) << "the two states need two pictures";
  tovix2d::Node& user = Tovix2dEx::child(*window, "node_status02");
  auto* icon = dynamic_cast<tovix2d::Sprite*>(Tovix2dEx::child(user, "spr_icon01").getChildByName("spr_addsprite"));
  ASSERT_NE(icon, nullptr);
  // Textures are compared because the expected sprite is a separate object made from the same
  // picture.
  EXPECT_EQ(icon->getTexture(), expected);
  window->removeFromParent();
}

}  // namespace
