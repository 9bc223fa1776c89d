#include "Corvane/Menu/MonsterStatus/Basic.h"

#include <string>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/Ui/Utils.h"
#include "StatusPagesFixture.h"

namespace {

using namespace Corvane::Menu::MonsterStatus;

class BasicPageTest : public StatusPagesTest {
protected:
  void SetUp() override {
    StatusPagesTest::SetUp();
    page = Basic::create();
    q = Corvane::Ui::Utils::getTextQuestion4();
    ASSERT_FALSE(q.empty());
    info = monster(kMixed);
    info.skill[0] = MONSTER_SKILL{kSevenEntries, 12};
    info.optional_feat.crest_id = 5;
    info.prm.equip_info.uid = 0;
    std::memset(static_cast<void*>(&dlvr), 0, sizeof(dlvr));
    dlvr.kind = kMixed;
    btl.info = &dlvr;
    std::memset(static_cast<void*>(&btl.sts), 0, sizeof(btl.sts));
    btl.exist = 1;
    btl.side = 1;
    btl.prm.level = 30;
    btl.prm.hp = 80;
    btl.prm.mp = 40;
    btl.prm.equip_info.item_id = 1;
    btl.sts.level[1] = 2;   // attack raised
    btl.sts.level[2] = -1;  // defence lowered
  }
  void TearDown() override {
    BtlDlvr_SetBossFlg(0);
    Btl_SetBtlType(0);
    page.reset();
    StatusPagesTest::TearDown();
  }
  tovix2d::Node& root() { return *page->getRootNode(); }
  tovix2d::Node& parameter(const char* group) { return Tovix2dEx::child(Tovix2dEx::child(root(), "node_battle_prm"), group); }
  std::string parameterText(const char* group, const char* label) { return text(parameter(group), label); }
  tovix2d::Node& skillRow(int k) {
    char name[32];
    std::snprintf(name, sizeof(name), "node_list_skill%02d", k);
    return *Tovix2dEx::child(Tovix2dEx::child(root(), "node_skill"), name).getChildren().front();
  }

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
  EXPECT_TRUE(skillRow(1).isVisible());
  EXPECT_FALSE(skillRow(2).isVisible());
  EXPECT_TRUE(Tovix2dEx::child(root(), "node_list_stone").getChildren().front()->isVisible());
  EXPECT_NE(Tovix2dEx::findChild(root(), "monster_plate"), nullptr);
}

// An enemy the player has never met: everything but kind and sex is a question.
TEST_F(BasicPageTest, UnknownEnemyShowsQuestions) {
  page->setup(info, boost::none);  // a kept monster first: its skill rows must not stay
  dlvr.first_meet = 1;
  page->setup(info, btl);
  EXPECT_TRUE(shown(root(), "node_battle_prm"));
  for (const char* label : {"lab_level03", "lab_rank03", "lab_hp03", "lab_hp05", "lab_mp03", "lab_mp05", "lab_exp03",
                            "lab_next_level04"}) {
    EXPECT_EQ(text(root(), label), q) << label;
  }
  EXPECT_TRUE(shown(root(), "lab_rank03"));
  for (const char* group : {"node_offense", "node_defense", "node_agility", "node_intelligence"}) {
    SCOPED_TRACE(group);
    EXPECT_FALSE(shown(parameter(group), "spr_arrow_up"));
    EXPECT_FALSE(shown(parameter(group), "spr_arrow_down"));
  }
  EXPECT_EQ(parameterText("node_offense", "lab_number_offense02"), q);
  EXPECT_FALSE(Tovix2dEx::child(root(), "node_list_weapon").getChildren().front()->isVisible());
  EXPECT_FALSE(Tovix2dEx::child(root(), "node_list_stone").getChildren().front()->isVisible());
  EXPECT_FALSE(skillRow(1).isVisible());
}

// A known enemy in a boss battle or a battle of type 2 keeps HP, MP and experience to itself.
TEST_F(BasicPageTest, KnownEnemyInBossOrTypeTwoBattleHidesOnlyHpMpAndExperience) {
  struct Case {
    int boss;
    int type;
  };
  for (const Case c : {Case{1, 0}, Case{0, 2}}) {
    SCOPED_TRACE(c.type);
    BtlDlvr_SetBossFlg(c.boss);
    Btl_SetBtlType(c.type);
    page->setup(info, btl);
    EXPECT_NE(text(root(), "lab_level03"), q);
    EXPECT_FALSE(shown(root(), "lab_rank03"));
    for (const char* label : {"lab_hp03", "lab_hp05", "lab_mp03", "lab_mp05", "lab_exp03", "lab_next_level04"}) {
      EXPECT_EQ(text(root(), label), q) << label;
    }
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
  for (const Case c : {Case{9999, false}, Case{10000, true}}) {
    btl.prm.mp = static_cast<int16_t>(c.mp);
    btl.prm.mpmax = static_cast<int16_t>(c.mp);
    page->setup(info, btl);
    EXPECT_EQ(text(root(), "lab_mp03") == q, c.hidden) << c.mp;
    EXPECT_EQ(text(root(), "lab_mp05") == q, c.hidden) << c.mp;
    EXPECT_NE(text(root(), "lab_hp05"), q);
    EXPECT_EQ(text(root(), "lab_exp03"), q);
  }
}

TEST_F(BasicPageTest, OwnMonsterInBattleShowsEverything) {
  btl.side = 0;
  BtlDlvr_SetBossFlg(1);
  page->setup(info, btl);
  for (const char* label : {"lab_level03", "lab_hp05", "lab_mp03", "lab_exp03"}) EXPECT_NE(text(root(), label), q) << label;
  EXPECT_TRUE(skillRow(1).isVisible());
  EXPECT_TRUE(Tovix2dEx::child(root(), "node_list_stone").getChildren().front()->isVisible());
}

}  // namespace
