#include "Corvane/Menu/MonsterSearchCondition/Match.h"

#include <gtest/gtest.h>

#include "../../../GameData/TableFiles.h"
#include "GameData/EnmyKind.h"
#include "GameData/EquipEffect.h"
#include "GameData/MonsterInfo.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/EquipEffectDataTblWriter.h"

namespace {

using Corvane::Menu::MonsterSearchCondition::Filter;
using Corvane::Menu::MonsterSearchCondition::Result;
namespace Match = Corvane::Menu::MonsterSearchCondition;

// Kind 6 of family 3 with its own skill 40 and traits 70 and 77, kinds 2047, 2048 and 2100 of
// family 3 at and past the last kind a family condition looks at, and equipment effect 30 that
// gives trait 90.
class MonsterFilterMatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::EnmyKindTblWriter kinds(2101);
    for (int kind : {6, 2047, 2048, 2100}) {
      romgen::EnmyKindRow row;
      row.rank = 3;
      row.family = 3;
      row.skill = 40;
      // Trait 77 sits in the slot that opens only at plus 100.
      row.feat[0] = 70;
      row.feat[7] = 77;
      kinds.set(kind, row);
    }
    m_files.write("EnmyKindTbl.bin", kinds.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    romgen::EquipEffectDataTblWriter effects;
    romgen::EquipEffectRow trait;
    trait.kind = 3;
    trait.value = 90;
    effects.set(30, trait);
    EquipEffect_SetData(effects.bytes().data());
    m_kept.kind = 6;
    m_kept.skill[5].id = 55;
  }
  void TearDown() override {
    EquipEffect_SetData(romgen::EquipEffectDataTblWriter().bytes().data());
    EnmyKind_ReleaseEnmyKindTbl();
  }

  TableFiles m_files;
  MONSTER_INFO m_kept{};
};

TEST_F(MonsterFilterMatchTest, KeptAndLibraryRulesPerCondition) {
  struct Case {
    Result condition;
    int kind;
    bool kept;
    bool library;
    bool equipped = false;
  };
  const Case cases[] = {
      {{Result::None, 0}, 6, true, true},
      {{7, 3}, 6, true, true},   // a kind outside 0-3 passes all
      {{-1, 3}, 6, true, true},
      {{Result::Family, 3}, 6, true, true},
      {{Result::Family, 2}, 6, false, false},
      {{Result::Family, 3}, 2047, true, true},
      {{Result::Family, 3}, 2048, false, true},
      {{Result::Family, 3}, 2100, false, true},
      {{Result::Skill, 55}, 6, true, false},  // a kept monster's sixth entry, not the kind's own skill
      {{Result::Skill, 40}, 6, false, true},
      {{Result::Skill, 55}, 2100, true, false},
      {{Result::Trait, 70}, 6, true, true},
      {{Result::Trait, 77}, 6, false, true},  // the encyclopedia counts the kind at plus 100
      {{Result::Trait, 71}, 6, false, false},
      {{Result::Trait, 90}, 6, false, false},
      {{Result::Trait, 90}, 6, false, true, true},  // the weapon's trait counts for the encyclopedia only
      {{Result::Trait, 70}, 6, true, true, true},
  };
  for (const Case& c : cases) {
    MONSTER_INFO m = m_kept;
    m.kind = static_cast<int16_t>(c.kind);
    if (c.equipped) {
      m.prm.equip_info.uid = 7;
      m.prm.equip_info.effect[0] = 30;
    }
    EXPECT_EQ(Match::isPassKeptMonster(c.condition, m), c.kept) << c.condition.kind << "/" << c.condition.id << " kind " << c.kind;
    EXPECT_EQ(Match::isPassLibraryRecord(c.condition, m), c.library)
        << c.condition.kind << "/" << c.condition.id << " kind " << c.kind << " equipped " << c.equipped;
  }
}

TEST_F(MonsterFilterMatchTest, APairPassesOnlyWhatPassesBothInEitherOrder) {
  const Result family{Result::Family, 3};
  const Result skill{Result::Skill, 55};
  const Result other{Result::Skill, 56};
  const Filter both = {family, skill};
  const Filter swapped = {skill, family};
  const Filter failing = {family, other};
  const Filter failingSwapped = {other, family};
  const Filter none = {};
  EXPECT_TRUE(Match::isPassKeptMonster(both, m_kept));
  EXPECT_TRUE(Match::isPassKeptMonster(swapped, m_kept));
  EXPECT_FALSE(Match::isPassKeptMonster(failing, m_kept));
  EXPECT_FALSE(Match::isPassKeptMonster(failingSwapped, m_kept));
  EXPECT_TRUE(Match::isPassKeptMonster(none, m_kept));
  EXPECT_TRUE(Match::isPassLibraryRecord(none, m_kept));

  // The encyclopedia's rule pairs the same way: the kind's own skill 40 with its family.
  const Result ownSkill{Result::Skill, 40};
  const Filter library = {family, ownSkill};
  const Filter librarySwapped = {ownSkill, family};
  const Filter libraryFailing = {family, skill};
  const Filter libraryFailingSwapped = {skill, family};
  EXPECT_TRUE(Match::isPassLibraryRecord(library, m_kept));
  EXPECT_TRUE(Match::isPassLibraryRecord(librarySwapped, m_kept));
  EXPECT_FALSE(Match::isPassLibraryRecord(libraryFailing, m_kept));
  EXPECT_FALSE(Match::isPassLibraryRecord(libraryFailingSwapped, m_kept));
}

}  // namespace
