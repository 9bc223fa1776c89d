/*
 * Checks the status menu's page counts and page ring, the monster it shows, the conversion of a
 * battle monster into a record, and the helpers that find a status menu on a manager. Most tests
 * hand a monster record to one menu held by the fixture and read the results from its getters. The
 * menu returns the very address it was given, so a record has to live as long as it is shown.
 * Trait tests also write and load their own trait and skill tables.
 */
#include "OldMenu/MenuStatus.h"

#include <gtest/gtest.h>

#include <memory>

#include "App/StaticInstance.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Battle/FeatTbl.h"
#include "GameData/Skill.h"
#include "romgen/FeatTblWriter.h"
#include "romgen/SkillTblWriter.h"
#include "Corvane/System/FadeManager.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "MenuDataFixture.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MenuUtil.h"

namespace {

class MenuStatusTest : public MenuDataTest {
protected:
  void SetUp() override {
    MenuDataTest::SetUp();
    // The fade manager is in place before OnCreate and dropped after OnDestroy, so the menu has it
    // for its whole life.
    StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
    status.OnCreate();
  }
  void TearDown() override {
    status.OnDestroy();
    StaticInstance::m_fade_manager.reset();
    MenuDataTest::TearDown();
  }
  // Skill ids run from 1 to the given number, and the other slots stay 0. The kind is not 0,
  // because a record of kind 0 counts as no monster.
  static MONSTER_INFO monster(int skills, int step = 0) {
    MONSTER_INFO m = {};
    m.uid = 5;
    m.kind = 1;
    m.step = static_cast<uint8_t>(step);
    for (int i = 0; i < skills; ++i) m.skill[i].id = static_cast<uint16_t>(i + 1);
    return m;
  }
  // The key handler alone is not the whole turn: SelectLytId follows it before the page is read.
  void turn(bool right) {
    if (right) {
      status.OnR();
    } else {
      status.OnL();
    }
    status.SelectLytId();
  }

  MenuStatus status{8};
};

TEST(MenuStatusPagesTest, TwentyEntriesAPage) {
  struct Case {
    int count, perPage, last;
  };
  // The result is the index of the last page, counted from 0. A full page does not open another:
  // 20 entries end on page 0, and 21 on page 1. No entries give 0, not -1.
  const Case cases[] = {{0, 20, 0}, {1, 20, 0}, {20, 20, 0}, {21, 20, 1}, {40, 20, 1}, {0, 2, 0}, {3, 2, 1}, {2, 2, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(MenuStatus::LastPageOf(c.count, c.perPage), c.last) << c.count << "/" << c.perPage;
}

TEST_F(MenuStatusTest, SkillPagesComeFromTheShownMonster) {
  MONSTER_INFO three = monster(3);
  status.ChangeStatusMonsInfo(&three, nullptr, 0);
  // Skills come two to a page, so three of them end on page 1.
  EXPECT_EQ(status.GetSkillPageLast(), 1);
  EXPECT_EQ(status.GetMonsterUid(), 5u);
  EXPECT_EQ(status.GetMONSTER_INFO(), &three);
  MONSTER_INFO none = monster(0);
  status.ChangeStatusMonsInfo(&none, nullptr, MenuStatus::kHideFather);
  EXPECT_EQ(status.GetSkillPageLast(), 0);
  EXPECT_EQ(status.GetDispFlags(), MenuStatus::kHideFather);
}

// Twenty traits a page; a stacking trait counts only when it is innate. The monster here has
// its size trait and 21 traits from three skills, trait 20 stacking and trait 21 stacking too.
TEST_F(MenuStatusTest, TraitPagesLeaveOutStackingCopiesThatAreNotInnate) {
  struct Case {
    bool innate21;
    int last;
  };
  const Case cases[] = {{true, 1}, {false, 0}};
  for (const Case& c : cases) {
    romgen::FeatTblWriter feats(600);
    romgen::FeatRow stacking;
    // One row serves both traits: trait 20 is stored before innate is set, so only trait 21
    // changes between the cases.
    stacking.stackable = true;
    feats.set(20, stacking);
    stacking.innate = c.innate21;
    feats.set(21, stacking);
    writeFile("Param/FeatTbl.bin", feats.bytes());
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
    romgen::SkillTblWriter skills(4);
    for (int s = 1; s <= 3; ++s) {
      romgen::SkillRow row;
      // Skill 1 gives traits 1 to 7, skill 2 gives 8 to 14 and skill 3 gives 15 to 21, so both
      // stacking traits come from the last skill.
      for (std::size_t k = 0; k < 7; ++k) row.level[k].feat = static_cast<unsigned>(7 * (s - 1)) + k + 1;
      skills.set(s, row);
    }
    writeFile("Param/SkillTbl.bin", skills.bytes());
    ASSERT_TRUE(Skill_ReadSkillTblData());
    MONSTER_INFO m = monster(3);
    status.ChangeStatusMonsInfo(&m, nullptr, 0);
    // The size trait and the 21 others make 22. Trait 20 is left out in both cases, so 21 remain
    // when trait 21 is innate, which needs page 1. Without trait 21 there are 20, which fit on
    // page 0.
    EXPECT_EQ(status.GetFeaturePageLast(), c.last) << "trait 21 innate " << c.innate21;
    Skill_ReleaseSkillTblData();
    Feat_ReleaseFeatTbl();
  }
}

TEST_F(MenuStatusTest, StepOneBeforeNeoBreedingIsNotRecounted) {
  MONSTER_INFO three = monster(3);
  status.ChangeStatusMonsInfo(&three, nullptr, 0);
  // No skills and step 1: a recount would give 0, so the 1 expected below can only come from the
  // monster shown before.
  MONSTER_INFO neo = monster(0, 1);
  status.ChangeStatusMonsInfo(&neo, nullptr, 0);
  EXPECT_TRUE(status.CheckDrawQuestion());
  EXPECT_EQ(status.GetSkillPageLast(), 1) << "pages kept from the monster before";
}

// A monster in battle as a record: its hand-over slot and its parameters as they stand; no
// sleep and no family; what the battle does not carry is left as it was.
TEST_F(MenuStatusTest, BattleMonsterBecomesARecordWithoutFamily) {
  auto info = std::make_unique<BTLMNSINFO>();
  info->uid = 77;
  info->kind = 12;
  info->step = 1;
  info->sex = 1;
  info->couple_plus = 9;
  info->couple_count = 3;
  info->name[0] = 0x21;
  info->skill[5].id = 40;
  info->skill[5].value = 17;
  info->optional_feat.crest_id = 605;
  info->individual_param.param[0] = 4;
  auto monster = std::make_unique<BTLMNS>();
  // The battle monster refers to its info by pointer, while hp and mp sit in its own prm. The
  // record is filled from both places.
  monster->info = info.get();
  monster->prm.hp = 33;
  monster->prm.mp = 8;
  MONSTER_INFO out = {};
  // Values set beforehand tell three cases apart: sleep and family must be cleared to 0, the
  // individual parameter must stay -2 although the battle info holds 4, and the favourite act must
  // stay too.
  out.sleep_flg = 1;
  out.family.kind_papa = 5;
  out.individual_param.param[0] = -2;
  out.favorite_act[0] = 14;
  MenuBtlMnsToMonsterInfo(&out, monster.get());
  EXPECT_EQ(out.uid, 77u);
  EXPECT_EQ(out.kind, 12);
  EXPECT_EQ(out.step, 1);
  EXPECT_EQ(out.sex, 1);
  EXPECT_EQ(out.couple_plus, 9);
  EXPECT_EQ(out.couple_count, 3);
  EXPECT_EQ(out.name[0], 0x21);
  EXPECT_EQ(out.skill[5].id, 40);
  EXPECT_EQ(out.skill[5].value, 17);
  EXPECT_EQ(out.optional_feat.crest_id, 605);
  EXPECT_EQ(out.prm.hp, 33);
  EXPECT_EQ(out.prm.mp, 8);
  EXPECT_EQ(out.sleep_flg, 0);
  EXPECT_EQ(out.family.kind_papa, 0);
  EXPECT_EQ(out.individual_param.param[0], -2) << "left as it was";
  EXPECT_EQ(out.favorite_act[0], 14);
}

// The record's address is not null, but its kind of 0 makes the menu drop it: both monster getters
// return null and the uid reads 0.
TEST_F(MenuStatusTest, KindZeroShowsNoMonsterWithCustomMonsterZero) {
  MONSTER_INFO empty = {};
  status.ChangeStatusMonsInfo(&empty, nullptr, 0);
  EXPECT_EQ(status.GetMONSTER_INFO(), nullptr);
  EXPECT_EQ(status.GetMonsInfo(), nullptr);
  EXPECT_EQ(status.GetCUSTOMMONSTER_PARAM(), SynGame_GetCustomMonsterData(0));
  EXPECT_EQ(status.GetMonsterUid(), 0u);
}

TEST_F(MenuStatusTest, PagesTurnInARing) {
  MONSTER_INFO three = monster(3);
  status.ChangeStatusMonsInfo(&three, nullptr, 0);
  using P = MenuStatus::PAGE_KIND;
  struct Step {
    bool right;
    P kind;
    int entry;
  };
  // Each step starts where the one before ended. Left from the base page wraps to the pedigree,
  // and right wraps back. Three skills give two skill pages, shown as entries 4 and 5 on the way
  // right; on the way left both turns read entry 4.
  const Step steps[] = {
      {false, P::PAGE_PEDIGREE, 6},  {true, P::PAGE_BASE, 0},      {true, P::PAGE_FEATURE, 1},
      {true, P::PAGE_TOLERANCE, 3},  {true, P::PAGE_SKILL, 4},     {true, P::PAGE_SKILL, 5},
      {true, P::PAGE_PEDIGREE, 6},   {false, P::PAGE_SKILL, 4},    {false, P::PAGE_SKILL, 4},
      {false, P::PAGE_TOLERANCE, 3}, {false, P::PAGE_FEATURE, 1},  {false, P::PAGE_BASE, 0},
  };
  int i = 0;
  for (const Step& s : steps) {
    turn(s.right);
    EXPECT_EQ(status.GetPageKind(), s.kind) << "step " << i;
    EXPECT_EQ(status.GetPageEntry(), s.entry) << "step " << i;
    ++i;
  }
  // Walking left through both skill pages brings the skill page back to the first.
  EXPECT_EQ(status.GetSkillPage(), 0);
}

TEST_F(MenuStatusTest, FixedNamesAndPoints) {
  EXPECT_STREQ(status.GetLayoutName(0), "frame_053");
  EXPECT_STREQ(status.GetLayoutName(6), "frame_047");
  // The layout names end at index 6, and the next index gives null.
  EXPECT_EQ(status.GetLayoutName(7), nullptr);
  EXPECT_STREQ(status.GetWindowPaneName(), "win_whiteline_00");
  EXPECT_EQ(status.GetPanePoint(0), -594);
  EXPECT_EQ(status.GetPanePoint(2), 206);
  unsigned char levels[3] = {4, 7, 9};
  EXPECT_EQ(status.GetTolerLevel(levels, 1), 7);
}

TEST_F(MenuStatusTest, UtilitiesFindTheStatusMenuOnTheManager) {
  MenuManager manager;
  // A manager without an upper menu and a null manager both give false, so callers need no check
  // of their own.
  EXPECT_FALSE(MenuUtil::UpdateStatusMenu(&manager, 5));
  EXPECT_FALSE(MenuUtil::UpdateStatusMenu(nullptr, 5));
  auto* shown = new MenuStatus(73);
  manager.ChangeUpper(shown, MenuManager::kModeReplace, false);
  for (int i = 0; i < 40 && manager.GetUpper() != shown; ++i) manager.Update();
  ASSERT_EQ(manager.GetUpper(), shown);
  MONSTER_INFO three = monster(3);
  EXPECT_TRUE(MenuUtil::UpdateStatusMenuFromInfo(&manager, &three));
  EXPECT_EQ(shown->GetMONSTER_INFO(), &three);

  // One still sliding in is found too.
  MenuManager waiting;
  auto* next = new MenuStatus(74);
  waiting.ChangeUpperSlide(next);
  // Stops as soon as the menu is held in either place. The two assertions after it make sure that
  // it is still sliding in; otherwise the lookup would succeed through the slot and prove nothing
  // about the next menu.
  for (int i = 0; i < 40 && waiting.GetNextUpper() != next && waiting.GetUpper() != next; ++i) waiting.Update();
  ASSERT_EQ(waiting.GetNextUpper(), next);
  ASSERT_NE(waiting.GetUpper(), next);
  EXPECT_TRUE(MenuUtil::UpdateStatusMenuFromInfo(&waiting, &three));
  EXPECT_EQ(next->GetMONSTER_INFO(), &three);
  for (int i = 0; i < 40 && waiting.GetUpper() != next; ++i) waiting.Update();

  struct Case {
    int id;
    bool status;
  };
  // Every menu here is a MenuStatus, yet only ids 8, 73 and 74 are accepted. The answer depends on
  // the id and not on the class, and the neighbouring ids pin the limits.
  const Case cases[] = {{8, true}, {73, true}, {74, true}, {7, false}, {9, false}, {72, false}, {75, false}};
  for (const Case& c : cases) {
    MenuStatus menu(c.id);
    EXPECT_EQ(MenuUtil::IsMenuStatus(&menu), c.status) << c.id;
  }
}

}  // namespace
