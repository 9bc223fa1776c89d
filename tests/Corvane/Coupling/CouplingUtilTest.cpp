/*
 * Checks the coupling rules on monsters, tables and files that the fixture sets up, then reads
 * back return values, changed monster fields, event flags, join records and started sounds. Where
 * a rule depends on table data, the test writes the table before it calls the rule. The demerit
 * cases go through a helper that works backwards from the wanted power sum to the trait power to
 * store.
 */
#include "Corvane/Coupling/CouplingUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "../../SoundKit.h"
#include "CouplingFixture.h"
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "romgen/SkillPowerTblWriter.h"

using namespace kinds;

namespace {

class CouplingUtilTest : public CouplingTest {
protected:
  // Sets the power of the monster's first master trait so that the sum comes to `sum`.
  void powerSum(const MONSTER_INFO& m, int sum) {
    // The coupling traits bring a fixed negative amount into the sum, so the master trait's power
    // must make up for it. For Giant with a wanted sum of 300, trait 238 gives -6400 and the
    // stored power is 300 + 6400 = 6700.
    FEAT master = {};
    Feat_SetMasterFeature(m.kind, m.step, m.couple_plus, &m.optional_feat, &m.prm.equip_info, &m, &master);
    FEAT coupling = {};
    // Only the low 16 bits of the result are taken as the number of traits filled in.
    const int n = Feat_SetMasterFeature_Coupling(m.kind, m.step, m.couple_plus, &m.optional_feat, &coupling) & 0xFFFF;
    int adjust = 0;
    for (int i = 0; i < n; ++i) {
      if (coupling.id[i] == 28) adjust = -4800;
      if (coupling.id[i] == 29) adjust = -5600;
      if (coupling.id[i] == 238) adjust = -6400;
      if (coupling.id[i] == 263 || coupling.id[i] == 264) adjust = -4000;
    }
    // A fatal assertion needs a function returning void, which is why the helper hands nothing
    // back.
    ASSERT_NE(master.id[0], 0);
    romgen::SkillPowerTblWriter w;
    w.setTrait(master.id[0], sum - adjust);
    m_files.write("SkillPowerTbl.bin", w.bytes());
  }
};

// The last argument caps the count: Wide gives 5 under a limit of 6 but 4 under a limit of 4.
TEST_F(CouplingUtilTest, TakeOverSkillNumIsSizePlusThreeWithinTheLimit) {
  EXPECT_EQ(CouplingUtil::Skill::TakeOverSkillNum(Wide, nullptr, 6), 5);
  EXPECT_EQ(CouplingUtil::Skill::TakeOverSkillNum(Wide, nullptr, 4), 4);
  EXPECT_EQ(CouplingUtil::Skill::TakeOverSkillNum(A1, nullptr, 6), 3);
  EXPECT_EQ(CouplingUtil::Skill::TakeOverSkillNum(Giant, nullptr, 6), 6);
  // Past size class 3 no skill is inherited.
  constexpr int Huge = 82;
  std::map<int, romgen::EnmyKindRow> rows = kindRows();
  rows[Huge] = row(3, 2, 0, 12);
  writeKindRows(rows);
  // Proves the premise first. Size 4 plus three is 7, which the limit alone would cut to 6, so the
  // 0 below can only come from a separate size cut-off.
  ASSERT_EQ(SynGame_GetMonsterDataSize(Huge, nullptr), 4);
  EXPECT_EQ(CouplingUtil::Skill::TakeOverSkillNum(Huge, nullptr, 6), 0);
}

TEST_F(CouplingUtilTest, DemeritsFollowThePowerSumAndTheRank) {
  // Upper bounds belong to the lower row: for A1 a sum of 100 gives 58, while 101 gives 57. Where
  // only one demerit applies, the second slot keeps its 9.
  const struct {
    int kind;
    int sum;
    bool result;
    uint16_t first, second;
  } cases[] = {
      {Rank8, 500, true, 41, 75}, {Rank8, 501, true, 74, 75}, {Rank8, 150, true, 41, 9},
      {A1, 450, true, 57, 39},    {A1, 50, true, 58, 9},      {A1, 0, false, 8, 9},
      {A1, 400, true, 58, 74},    {A1, 401, true, 57, 39},    {D6, 450, true, 61, 74},
      // the row bounds of ranks 1 to 3
      {A1, 100, true, 58, 9},     {A1, 101, true, 57, 9},     {A1, 200, true, 57, 9},
      {A1, 201, true, 39, 9},     {A1, 300, true, 39, 9},     {A1, 301, true, 58, 74},
      // rank 4 and rank 7 columns; Giant's size trait 238 (-6400), Wide's 29 (-5600)
      {Giant, 0, false, 8, 9},    {Giant, 300, true, 74, 9},  {Giant, 301, true, 58, 74},
      {Giant, 450, true, 61, 74}, {D7, 250, true, 75, 9},     {Wide, 101, true, 57, 9},
  };
  for (const auto& c : cases) {
    MONSTER_INFO m = monster(c.kind);
    // No case expects 8 or 9 as a written demerit, so a slot that still holds its seed was left
    // alone.
    m.optional_feat.demeritFeat[0] = 8;
    m.optional_feat.demeritFeat[1] = 9;
    powerSum(m, c.sum);
    EXPECT_EQ(CouplingUtil::DEMERIT::CheckDemerit(&m), c.result) << c.kind << " " << c.sum;
    EXPECT_EQ(m.optional_feat.demeritFeat[0], c.first) << c.kind << " " << c.sum;
    EXPECT_EQ(m.optional_feat.demeritFeat[1], c.second) << c.kind << " " << c.sum;
  }
}

TEST_F(CouplingUtilTest, NeoAndRebirthChecks) {
  MONSTER_INFO m = monster(A1, 10, 1, 99);
  EXPECT_FALSE(CouplingUtil::IsNeoMonster(&m));
  // The threshold is inclusive: 99 is refused above and 100 is accepted.
  m.couple_plus = 100;
  EXPECT_TRUE(CouplingUtil::IsNeoMonster(&m));
  EXPECT_FALSE(CouplingUtil::UnLockCheckNeoCoupling());
  unlockNeo(true);
  EXPECT_TRUE(CouplingUtil::UnLockCheckNeoCoupling());
  const MONSTER_INFO custom = monster(Custom);
  EXPECT_FALSE(CouplingUtil::CheckRebirthCoupling(&m, &custom));
  EXPECT_TRUE(CouplingUtil::CheckRebirthCoupling(&m, &m));
  MONSTER_SKILL a[6] = {{5, 1}};
  MONSTER_SKILL b[6] = {{5, 1}, {6, 1}};
  // The result works as a mask: 3 when both parents have the skill, 2 when just the second has it,
  // 0 when neither does.
  EXPECT_EQ(CouplingUtil::Skill::CheckParentHaveSkill(a, b, 5), 3);
  EXPECT_EQ(CouplingUtil::Skill::CheckParentHaveSkill(a, b, 6), 2);
  EXPECT_EQ(CouplingUtil::Skill::CheckParentHaveSkill(a, b, 7), 0);
  CouplingUtil::OMIAI::OmiaiResult(1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(2041), 1);
}

TEST_F(CouplingUtilTest, FirstContactRecordsTheKeptChildsKindAndStepOnce) {
  EXPECT_FALSE(CouplingUtil::ChildMonsterFirstContact(12345));
  const unsigned uid = SynGame_AddMonster(B2, 0);
  ASSERT_NE(uid, 0u);
  // Adding records its kind; the child here turns into a kind that never joined.
  SynGame_GetMonsterInfo(uid)->kind = B3;
  ASSERT_EQ(SynGame_GetMonsterNakamaRecord(B3, 0), 0);
  EXPECT_TRUE(CouplingUtil::ChildMonsterFirstContact(uid));
  EXPECT_NE(SynGame_GetMonsterNakamaRecord(B3, 0), 0);
  EXPECT_EQ(SynGame_GetMonsterNakamaRecord(A1, 0), 0);
  // A repeated contact still returns true and leaves the record set.
  EXPECT_TRUE(CouplingUtil::ChildMonsterFirstContact(uid));
  EXPECT_NE(SynGame_GetMonsterNakamaRecord(B3, 0), 0);
}

TEST_F(CouplingUtilTest, IconNameTextsStayInsideTheirBuffer) {
  unsigned char out[8];
  std::memset(out, 0xAA, sizeof(out));
  // The text needs four bytes. With room for three the call fails before it writes, so the first
  // byte keeps its 0xAA fill.
  EXPECT_FALSE(CouplingUtil::GetMonsTypeIconNameByKind_U8(E1, out, 3));
  EXPECT_EQ(out[0], 0xAA);
  ASSERT_TRUE(CouplingUtil::GetMonsTypeIconNameByKind_U8(E1, out, 4));
  // The fifth byte still holds the fill, so no terminator is written after the four.
  EXPECT_EQ((std::vector<int>{out[0], out[1], out[2], out[3], out[4]}), (std::vector<int>{226, 12 + 5, 0xE3, 0x1B, 0xAA}));
  EXPECT_FALSE(CouplingUtil::GetItemIconNameByID_U8(1024, out, sizeof(out)));
  EXPECT_FALSE(CouplingUtil::GetItemIconNameByID_U8(3, nullptr, sizeof(out)));
}

TEST_F(CouplingUtilTest, SoundShortcutsPlayTheirCues) {
  ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
  soundkit::freshSoundPlayer();
  CouplingUtil::SE::Decide();
  CouplingUtil::SE::Cancel();
  CouplingUtil::SE::Unavailable();
  CouplingUtil::SE::FeedBarPage();
  CouplingUtil::SE::OpneFloatingWindow();
  // The ids follow the order of the calls but not an unbroken count: 16777936 is missing between
  // the third and the fourth.
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{16777933, 16777934, 16777935, 16777937, 16777938}));
  Main::SetSoundPlayer(nullptr);
  CouplingUtil::SE::Decide();  // no player: nothing happens
}

}  // namespace
