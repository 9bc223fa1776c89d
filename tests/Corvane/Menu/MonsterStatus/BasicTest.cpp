/*
 * Checks the basic page of the monster status, which shows one monster either in field form or in
 * battle form. Passing boost::none to setup() gives the field form, fed from the kept record;
 * passing a battle monster gives the battle form, fed from its battle values. What an enemy
 * reveals depends on its side, on whether it was met before, on the boss flag and on the battle
 * type, and hidden values are replaced by a question text. The fixture prepares a known enemy, and
 * each test changes the few fields it needs before calling setup(). Some tests call setup()
 * repeatedly on one page, so leftovers of the previous monster would show up as failures.
 */
#include "Corvane/Menu/MonsterStatus/Basic.h"

#include <string>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/Menu/MonsterStatus/Rank.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "StatusPagesFixture.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

using namespace Corvane::Menu::MonsterStatus;

// btl points at the fixture's own dlvr, and a copy of btl shares that pointer, so a test can
// change dlvr at any time before page->setup().
class BasicPageTest : public StatusPagesTest {
protected:
  void SetUp() override {
    StatusPagesTest::SetUp();
    // The plate's frames come from the resident sheets.
    pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    page = Basic::create();
    // The question text is the marker for a hidden value. Were it empty, blank labels would count
    // as hidden and the tests that expect a value to differ from it would prove little.
    q = Corvane::Ui::Utils::getTextQuestion4();
    ASSERT_FALSE(q.empty());
    info = monster(kMixed);
    info.skill[0] = MONSTER_SKILL{kSevenEntries, 12};
    info.optional_feat.crest_id = 5;
    info.prm.equip_info.uid = 0;
    // Clearing everything leaves first_meet at 0, which makes the monster a known one until a test
    // sets it to 1.
    std::memset(static_cast<void*>(&dlvr), 0, sizeof(dlvr));
    dlvr.kind = kMixed;
    btl.info = &dlvr;
    std::memset(static_cast<void*>(&btl.sts), 0, sizeof(btl.sts));
    btl.exist = 1;
    // Side 1 is the enemy; tests for an own monster set 0.
    btl.side = 1;
    btl.prm.level = 30;
    btl.prm.hp = 80;
    btl.prm.mp = 40;
    // The battle monster carries item 1, while the field test gives the kept record item 2, so the
    // weapon name tells which record was read.
    btl.prm.equip_info.item_id = 1;
    btl.sts.level[1] = 2;   // attack raised
    btl.sts.level[2] = -1;  // defence lowered
  }
  // The boss flag and battle type are global battle state, so they go back to 0 for the next test.
  // The page is destroyed before the texture pack its frames come from.
  void TearDown() override {
    BtlDlvr_SetBossFlg(0);
    Btl_SetBtlType(0);
    page.reset();
    pack.reset();
    StatusPagesTest::TearDown();
  }
  tovix2d::Node& root() { return *page->getRootNode(); }
  tovix2d::Node& parameter(const char* group) { return Tovix2dEx::child(Tovix2dEx::child(root(), "node_battle_prm"), group); }
  std::string parameterText(const char* group, const char* label) { return text(parameter(group), label); }
  // Rows count from 1 and are padded to two digits: k = 1 looks up "node_list_skill01". The
  // returned node is the first child of that place, and it is this child that the page shows or
  // hides.
  tovix2d::Node& skillRow(int k) {
    char name[32];
    std::snprintf(name, sizeof(name), "node_list_skill%02d", k);
    return *Tovix2dEx::child(Tovix2dEx::child(root(), "node_skill"), name).getChildren().front();
  }

  // The rank panel stands where the scene's rank prefab stood.
  tovix2d::Node& rankPanel() {
    tovix2d::Node* found = nullptr;
    Tovix2dEx::foreachChild<Rank>(root(), [&found](Rank& r) {
      found = &r;
      return true;
    });
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded and
    // root() is returned to give the caller a valid reference.
    EXPECT_NE(found, nullptr);
    return found != nullptr ? *found : root();
  }

  bool plateFrameIsRed() {
    tovix2d::Node& plate = Tovix2dEx::child(root(), "monster_plate");
    auto& frame = Tovix2dEx::child<tovix2d::Sprite>(plate, "spr_icon_monster_flame02");
    tovix2d::SpriteFrame* red = tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon_monster_frame_red.png");
    EXPECT_NE(red, nullptr);
    // Without the null check, a missing red frame would equal a plate sprite that has no frame
    // either and pass as red.
    return red != nullptr && frame.getSpriteFrame() == red;
  }

  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> pack;
  std::unique_ptr<Basic> page;
  std::string q;
  MONSTER_INFO info;
  BTLMNSINFO dlvr;
  BTLMNS btl{};
};

TEST_F(BasicPageTest, FieldFormShowsPlainNumbersAndTheSkills) {
  info.prm.attack = 123;
  page->setup(info, boost::none);
  EXPECT_TRUE(shown(root(), "node_field_prm"));
  EXPECT_FALSE(shown(root(), "node_battle_prm"));
  EXPECT_EQ(text(Tovix2dEx::child(root(), "node_main_status"), "lab_000_002_lv"), Corvane::Ui::Utils::message(4, 89, 2));
  EXPECT_EQ(text(Tovix2dEx::child(root(), "node_status"), "lab_000_011_wisdom"), Corvane::Ui::Utils::message(4, 89, 10));
  EXPECT_EQ(text(root(), "lab_tribe_name03"), Corvane::Ui::Utils::getMonsterName(kMixed));
  // The fixture fills skill slot 0, which is row 1; row 2 has no skill and stays hidden.
  EXPECT_TRUE(skillRow(1).isVisible());
  EXPECT_FALSE(skillRow(2).isVisible());
  EXPECT_TRUE(Tovix2dEx::child(root(), "node_list_stone").getChildren().front()->isVisible());
  EXPECT_NE(Tovix2dEx::findChild(root(), "monster_plate"), nullptr);
}

// Each number of the field form comes from its own field of the shown parameters.
TEST_F(BasicPageTest, FieldFormPutsEachShownNumberInItsLabel) {
  // The numbers differ from one another so that two swapped labels cannot pass unnoticed.
  info.prm.hp = 50;
  info.prm.hpmax = 90;
  info.prm.mp = 20;
  info.prm.mpmax = 30;
  info.prm.attack = 123;
  info.prm.defense = 77;
  info.prm.quick = 66;
  info.prm.wise = 55;
  info.prm.exp = 1000;
  info.prm.next_exp = 1500;
  info.prm.equip_info.item_id = 2;
  MONSTER_PARAM shown{};
  // Expected values are taken from the converted parameters and not from info.prm, because the
  // page shows the result of this conversion.
  Corvane::Menu::Utils::convertShowMonsterParameter(info, shown, true);
  page->setup(info, boost::none);
  tovix2d::Node& field = Tovix2dEx::child(root(), "node_field_prm");
  struct Case {
    tovix2d::Node* parent;
    const char* label;
    int value;
  };
  // The next-level label shows what is still missing, not the threshold: 1500 against 1000 would
  // read 500.
  for (const Case c : {Case{&root(), "lab_level03", shown.level}, Case{&root(), "lab_hp03", shown.hp},
                       Case{&root(), "lab_hp05", shown.hpmax}, Case{&root(), "lab_mp03", shown.mp},
                       Case{&root(), "lab_mp05", shown.mpmax}, Case{&root(), "lab_exp03", shown.exp},
                       Case{&root(), "lab_next_level04", shown.next_exp - shown.exp},
                       Case{&field, "lab_number_offense02", shown.attack},
                       Case{&field, "lab_number_defense02", shown.defense},
                       Case{&field, "lab_number_agility02", shown.quick},
                       Case{&field, "lab_number_intelligence02", shown.wise}}) {
    EXPECT_EQ(text(*c.parent, c.label), std::to_string(c.value)) << c.label;
  }
  tovix2d::Node& weapon = *Tovix2dEx::child(root(), "node_list_weapon").getChildren().front();
  EXPECT_TRUE(weapon.isVisible());
  EXPECT_EQ(text(weapon, "lab_weapon_name03"), Corvane::Ui::Utils::getItemName(2));
  EXPECT_TRUE(rankPanel().isVisible());
  // The sex's own icon, once, also when the page shows a second monster.
  for (int sex : {1, 0}) {
    SCOPED_TRACE(sex);
    info.sex = static_cast<uint8_t>(sex);
    page->setup(info, boost::none);
    tovix2d::Node& gender = Tovix2dEx::child(root(), "node_icon_gender");
    ASSERT_EQ(gender.getChildrenCount(), 1u);
    auto* icon = dynamic_cast<tovix2d::Sprite*>(gender.getChildren().front());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getName(), "spr_addsprite");
    tovix2d::RefPtr<tovix2d::Sprite> expected = Corvane::Ui::Utils::createSprite(Corvane::Menu::Utils::getGenderIconPath(sex));
    tovix2d::RefPtr<tovix2d::Sprite> other = Corvane::Ui::Utils::createSprite(Corvane::Menu::Utils::getGenderIconPath(1 - sex));
    // If both sexes had the same frame, the comparison below could not tell a right icon from a
    // wrong one.
    ASSERT_NE(expected->getSpriteFrame(), other->getSpriteFrame());
    EXPECT_EQ(icon->getSpriteFrame(), expected->getSpriteFrame());
  }
}

// An own monster in battle shows the battle values, each parameter coloured by its stage change.
TEST_F(BasicPageTest, OwnMonsterInBattlePutsEachBattleValueInItsLabel) {
  btl.side = 0;
  btl.prm.hpmax = 100;
  btl.prm.mpmax = 60;
  btl.prm.attack = 111;
  btl.prm.defense = 222;
  btl.prm.quick = 33;
  btl.prm.wise = 44;
  btl.prm.exp = 2000;
  btl.prm.next_exp = 2600;
  // The kept record gets other numbers than the battle monster (5 against 2000, 7 against 111), so
  // a page reading the wrong source fails.
  info.prm.exp = 5;
  info.prm.attack = 7;
  dlvr.first_meet = 1;  // hides only an enemy
  page->setup(info, btl);
  // The getters work on a copy, so computing the expected values cannot change the btl member.
  BTLMNS copy = btl;
  struct Case {
    const char* label;
    int value;
  };
  // Level, HP, MP and experience are compared with the plain battle fields, the two maxima with
  // what the battle getters return. The last label is again a difference: 2600 - 2000 = 600.
  for (const Case c : {Case{"lab_level03", 30}, Case{"lab_hp03", 80},
                       Case{"lab_hp05", BtlMns_GetPrmHpMax(&copy, true, true)}, Case{"lab_mp03", 40},
                       Case{"lab_mp05", BtlMns_GetPrmMpMax(&copy, true, true)}, Case{"lab_exp03", 2000},
                       Case{"lab_next_level04", 600}}) {
    EXPECT_EQ(text(root(), c.label), std::to_string(c.value)) << c.label;
  }
  struct Parameter {
    const char* group;
    const char* label;
    int value;
    int stage;
  };
  // The stages repeat what SetUp wrote into sts.level: attack +2, defence -1, the other two
  // untouched.
  for (const Parameter c : {Parameter{"node_offense", "lab_number_offense02", BtlMns_GetPrmAttack(&copy, true), 2},
                            Parameter{"node_defense", "lab_number_defense02", BtlMns_GetPrmDefense(&copy, true), -1},
                            Parameter{"node_agility", "lab_number_agility02", BtlMns_GetPrmQuick(&copy, true), 0},
                            Parameter{"node_intelligence", "lab_number_intelligence02", BtlMns_GetPrmWise(&copy, true), 0}}) {
    SCOPED_TRACE(c.group);
    auto& shown = Tovix2dEx::child<tovix2d::Label>(parameter(c.group), c.label);
    EXPECT_EQ(shown.getString(), std::to_string(c.value));
    // A scratch label goes through the shared colouring helper with the same value and stage, so
    // the test needs no colour constants of its own.
    tovix2d::RefPtr<tovix2d::Label> expected(tovix2d::Label::create());
    Corvane::Menu::Utils::setLabelNumWithColorUpDown(*expected, c.value, c.stage);
    EXPECT_EQ(shown.getTextColor(), expected->getTextColor());
    // The battle value stands on its caption's row, where the field form puts the same value.
    auto& field = Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(root(), "node_field_prm"), c.label);
    // The two labels have different parents, so their local positions cannot be compared; both are
    // converted to world space, with one unit of tolerance.
    const tovix2d::Vec2 at = shown.getParent()->convertToWorldSpace(shown.getPosition());
    const tovix2d::Vec2 fieldAt = field.getParent()->convertToWorldSpace(field.getPosition());
    EXPECT_NEAR(at.x, fieldAt.x, 1.0f);
    EXPECT_NEAR(at.y, fieldAt.y, 1.0f);
  }
  tovix2d::Node& weapon = *Tovix2dEx::child(root(), "node_list_weapon").getChildren().front();
  EXPECT_TRUE(weapon.isVisible()) << "the battle monster's weapon";
  EXPECT_EQ(text(weapon, "lab_weapon_name03"), Corvane::Ui::Utils::getItemName(1));
  EXPECT_TRUE(rankPanel().isVisible());
  // The rank panel and this label take turns: the panel shows a known rank, the label appears with
  // the question text when the rank is hidden.
  EXPECT_FALSE(shown(root(), "lab_rank03"));
  EXPECT_FALSE(plateFrameIsRed());
}

// An enemy the player has never met: everything but kind and sex is a question.
TEST_F(BasicPageTest, UnknownEnemyShowsQuestions) {
  page->setup(info, boost::none);  // a kept monster first: its skill rows must not stay
  // dlvr is changed between the two calls, so the same page switches from a fully shown monster to
  // an unknown enemy.
  dlvr.first_meet = 1;
  page->setup(info, btl);
  EXPECT_TRUE(shown(root(), "node_battle_prm"));
  for (const char* label : {"lab_level03", "lab_rank03", "lab_hp03", "lab_hp05", "lab_mp03", "lab_mp05", "lab_exp03",
                            "lab_next_level04"}) {
    EXPECT_EQ(text(root(), label), q) << label;
  }
  EXPECT_TRUE(shown(root(), "lab_rank03"));
  EXPECT_FALSE(rankPanel().isVisible());
  // Attack is raised and defence lowered in the fixture, yet no arrow may show, since it would
  // give away a stage change of an unknown enemy.
  for (const char* group : {"node_offense", "node_defense", "node_agility", "node_intelligence"}) {
    SCOPED_TRACE(group);
    EXPECT_FALSE(shown(parameter(group), "spr_arrow_up"));
    EXPECT_FALSE(shown(parameter(group), "spr_arrow_down"));
  }
  EXPECT_EQ(parameterText("node_offense", "lab_number_offense02"), q);
  EXPECT_FALSE(Tovix2dEx::child(root(), "node_list_weapon").getChildren().front()->isVisible());
  EXPECT_FALSE(Tovix2dEx::child(root(), "node_list_stone").getChildren().front()->isVisible());
  EXPECT_FALSE(skillRow(1).isVisible());
  EXPECT_TRUE(plateFrameIsRed()) << "the plate is drawn as an enemy's";
}

// A known enemy in a boss battle or a battle of type 2 keeps HP, MP and experience to itself.
TEST_F(BasicPageTest, KnownEnemyInBossOrTypeTwoBattleHidesOnlyHpMpAndExperience) {
  struct Case {
    int boss;
    int type;
  };
  // Either condition is enough alone: first the boss flag with type 0, then type 2 without the
  // flag. The trace prints the type, 0 or 2, which tells the two apart.
  for (const Case c : {Case{1, 0}, Case{0, 2}}) {
    SCOPED_TRACE(c.type);
    BtlDlvr_SetBossFlg(c.boss);
    Btl_SetBtlType(c.type);
    page->setup(info, btl);
    EXPECT_NE(text(root(), "lab_level03"), q);
    EXPECT_FALSE(shown(root(), "lab_rank03"));
    EXPECT_TRUE(rankPanel().isVisible());
    for (const char* label : {"lab_hp03", "lab_hp05", "lab_mp03", "lab_mp05", "lab_exp03", "lab_next_level04"}) {
      EXPECT_EQ(text(root(), label), q) << label;
    }
    // Stage changes stay visible for a known enemy: +2 on attack gives the up arrow, -1 on defence
    // the down arrow, and 0 on agility neither.
    EXPECT_TRUE(shown(parameter("node_offense"), "spr_arrow_up"));
    EXPECT_FALSE(shown(parameter("node_offense"), "spr_arrow_down"));
    EXPECT_TRUE(shown(parameter("node_defense"), "spr_arrow_down"));
    EXPECT_FALSE(shown(parameter("node_agility"), "spr_arrow_up"));
    EXPECT_FALSE(shown(parameter("node_agility"), "spr_arrow_down"));
    EXPECT_NE(parameterText("node_offense", "lab_number_offense02"), q);
  }
}

TEST_F(BasicPageTest, KnownOrdinaryEnemyHidesMpAboveFourDigits) {
  struct Case {
    int mp;
    bool hidden;
  };
  // The two cases sit on either side of the limit: 9999 is still shown, 10000 becomes the question
  // text. Both fit the 16-bit fields.
  for (const Case c : {Case{9999, false}, Case{10000, true}}) {
    btl.prm.mp = static_cast<int16_t>(c.mp);
    btl.prm.mpmax = static_cast<int16_t>(c.mp);
    page->setup(info, btl);
    EXPECT_EQ(text(root(), "lab_mp03") == q, c.hidden) << c.mp;
    EXPECT_EQ(text(root(), "lab_mp05") == q, c.hidden) << c.mp;
    EXPECT_NE(text(root(), "lab_hp05"), q);
    // Experience is hidden in both cases, so for an enemy it depends on neither the MP limit nor a
    // boss battle.
    EXPECT_EQ(text(root(), "lab_exp03"), q);
  }
}

TEST_F(BasicPageTest, OwnMonsterInBattleShowsEverything) {
  btl.side = 0;
  // The boss flag is set on purpose: it hides values of an enemy, and side 0 must stay unaffected
  // by it.
  BtlDlvr_SetBossFlg(1);
  page->setup(info, btl);
  for (const char* label : {"lab_level03", "lab_hp05", "lab_mp03", "lab_exp03"}) EXPECT_NE(text(root(), label), q) << label;
  EXPECT_TRUE(skillRow(1).isVisible());
  EXPECT_TRUE(Tovix2dEx::child(root(), "node_list_stone").getChildren().front()->isVisible());
}

}  // namespace
