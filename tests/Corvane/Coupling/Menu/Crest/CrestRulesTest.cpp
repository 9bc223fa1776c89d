#include "Corvane/Coupling/Menu/Crest/Rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../../CouplingFixture.h"
#include "Corvane/Menu/MonsterStatus/Characteristic.h"
#include "GameData/Feat.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameItem.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "romgen/MessageCompiler.h"
#include "romgen/MessageFileWriter.h"

namespace {

namespace Crest = Corvane::Coupling::Menu::Crest;
using Corvane::Menu::MonsterStatus::Characteristic;
using namespace kinds;

constexpr int kStackOffset = 40;  // the row's stack limit, a byte the row record does not name

// A1 bears the traits 149 and 155, A2 none that can be strengthened. Named traits: 149, 155,
// 161 with their SP forms, and the bonus traits 131, 141, 151 (no SP form).
class CrestRulesTest : public CouplingTest {
protected:
  void SetUp() override {
    CouplingTest::SetUp();
    std::vector<romgen::MessageFileWriter::Message> names(700, romgen::compileMessage(""));
    for (int t : {149, 155, 161, 131, 141, 151}) names[static_cast<size_t>(t)] = romgen::compileMessage("T" + std::to_string(t));
    for (int t : {149, 155, 161}) names[static_cast<size_t>(t + 500)] = romgen::compileMessage("T" + std::to_string(t) + "+");
    romgen::MessageFileWriter w;
    w.addSection(std::move(names));
    m_files.write("../Message/msg_tokusei.binJ", w.bytes());
    SynMsg_SetResident();
    ConnectMessageHooks();
    // Crests 601-620 in the bag's category, stacking to 99.
    m_items.assign(1024, ITEMTBL_STRC{});
    for (int c = 601; c <= 620; ++c) {
      ITEMTBL_STRC& r = m_items[static_cast<size_t>(c)];
      r.category = 16;
      r.category1 = static_cast<uint8_t>((c - 601) / 5);
      const uint16_t limit = 99;
      std::memcpy(reinterpret_cast<unsigned char*>(&r) + kStackOffset, &limit, sizeof(limit));
    }
    Item_SetItemTbl(m_items.data(), static_cast<int>(m_items.size()));
  }
  void TearDown() override {
    SynMsg_ReleaseResident();
    CouplingTest::TearDown();
  }
  void writeKinds() override {
    std::map<int, romgen::EnmyKindRow> rows = kindRows();
    rows[A1].feat = {149, 155, 0, 0, 0, 0, 0, 0};
    writeKindRows(rows);
  }

  static MONSTER_INFO& kept(int kind) {
    MONSTER_INFO& m = *SynGame_GetMonsterInfo(SynGame_AddMonster(kind, 0));
    m.prm.hpmax = 100;
    m.prm.hp = 50;
    m.prm.mpmax = 40;
    m.prm.mp = 30;
    return m;
  }
  static int count(const std::vector<int>& list, int t) { return static_cast<int>(std::count(list.begin(), list.end(), t)); }

  std::vector<ITEMTBL_STRC> m_items;
};

TEST_F(CrestRulesTest, CandidatesAndTheNumberToChoose) {
  const MONSTER_INFO strong = monster(A1);
  const MONSTER_INFO plain = monster(A2);
  EXPECT_EQ(Crest::getSelectMonsterListNoSpFeat(strong), std::vector<int>({149, 155}));
  EXPECT_TRUE(Crest::getSelectMonsterListNoSpFeat(plain).empty());
  struct Case {
    const MONSTER_INFO* m;
    unsigned crest;
    int expected;
  };
  for (const Case& c : {Case{&strong, 601, 1}, Case{&strong, 602, 2}, Case{&strong, 604, 3 - 1}, Case{&plain, 620, 0}}) {
    EXPECT_EQ(Crest::calcCanSelectFeatNum(*c.m, c.crest), c.expected) << c.crest;
  }
  // A trait strengthened by an earlier crest is offered again as its base id.
  MONSTER_INFO crested = strong;
  crested.optional_feat.crest_id = 604;
  crested.optional_feat.sp_feat[0] = 149;
  const std::vector<int> again = Crest::getSelectMonsterListNoSpFeat(crested);
  EXPECT_EQ(count(again, 149), 1);
  EXPECT_EQ(count(again, 155), 1);
  EXPECT_EQ(count(again, 151), 0);  // a bonus without an SP form

  // A bonus the kind has already is listed twice, yet can be chosen once: a crest of three
  // asks for the two different traits, or the choice could never be completed.
  MONSTER_INFO twice = strong;
  twice.optional_feat.crest_id = 601;
  EXPECT_EQ(count(Crest::getSelectMonsterListNoSpFeat(twice), 149), 2);
  EXPECT_EQ(Crest::calcCanSelectFeatNum(twice, 604), 2);
  EXPECT_EQ(Crest::calcCanSelectFeatNum(twice, 602), 2);
  EXPECT_EQ(Crest::calcCanSelectFeatNum(twice, 601), 1);
}

TEST_F(CrestRulesTest, EveryCrestStrengthensAndAddsWhatItsRecordSays) {
  struct Case {
    int crest;
    int upgrade;
    int bonus[2];
  };
  const Case cases[] = {
      {601, 1, {149, 0}},   {602, 2, {151, 0}},   {603, 2, {155, 0}},   {604, 3, {151, 141}}, {605, 3, {155, 141}},
      {606, 1, {159, 0}},   {607, 2, {161, 0}},   {608, 2, {165, 0}},   {609, 3, {161, 131}}, {610, 3, {165, 131}},
      {611, 1, {169, 0}},   {612, 2, {171, 0}},   {613, 2, {175, 0}},   {614, 3, {171, 131}}, {615, 3, {175, 131}},
      {616, 1, {179, 0}},   {617, 2, {181, 0}},   {618, 2, {185, 0}},   {619, 3, {181, 141}}, {620, 3, {185, 141}},
  };
  EXPECT_EQ(getCrestData(600), nullptr);
  EXPECT_EQ(getCrestData(621), nullptr);
  for (const Case& c : cases) {
    const CRESTDATA_STRC* data = getCrestData(c.crest);
    ASSERT_NE(data, nullptr) << c.crest;
    EXPECT_EQ(data->crest_id, c.crest);
    EXPECT_EQ(data->grade, c.upgrade) << c.crest;
    EXPECT_EQ(data->feat[0], c.bonus[0]) << c.crest;
    EXPECT_EQ(data->feat[1], c.bonus[1]) << c.crest;
  }
}

TEST_F(CrestRulesTest, PreviewStrengthensTheFirstThreeChosenAndAddsTheBonusOnce) {
  const MONSTER_INFO strong = monster(A1);
  // 161 is not among the traits: it shows nothing; choices after the third are ignored.
  const Crest::Preview p = Crest::makePreview(strong, 604, {155, 161, 149, 149});
  EXPECT_EQ(count(p.feats, 655), 1);
  EXPECT_EQ(count(p.feats, 155), 0);
  EXPECT_EQ(count(p.feats, 649), 1);
  EXPECT_EQ(count(p.feats, 661), 0);
  EXPECT_EQ(count(p.feats, 151), 1);
  EXPECT_EQ(count(p.feats, 141), 1);
  EXPECT_EQ(p.strengthened, std::vector<int>({155, 149}));
  // Nothing chosen: only the bonus.
  const Crest::Preview none = Crest::makePreview(strong, 606, {});
  EXPECT_TRUE(none.strengthened.empty());
  EXPECT_EQ(count(none.feats, 159), 1);
  EXPECT_EQ(count(none.feats, 149), 1);
  EXPECT_EQ(count(none.feats, 149 + 500), 0);
}

TEST_F(CrestRulesTest, ApplyingReplacesTheOldCrestAndKeepsHpAndMpFair) {
  MONSTER_INFO& m = kept(A1);
  SynGame_AddItem(604, 2);
  SynGame_AddItem(609, 1);
  ASSERT_EQ(SynGame_GetItemNum(604), 2);
  // 604 adds 141 (maximum MP +24) and strengthens 149.
  ASSERT_TRUE(Crest::applyCrest(m.uid, 604, Crest::makePreview(m, 604, {149}).strengthened));
  EXPECT_EQ(m.optional_feat.crest_id, 604);
  EXPECT_EQ(m.optional_feat.sp_feat[0], 149);
  EXPECT_EQ(m.optional_feat.sp_feat[1], 0);
  EXPECT_EQ(m.prm.hp, 50);
  EXPECT_EQ(m.prm.mp, 54);
  EXPECT_EQ(SynGame_GetItemNum(604), 1);
  EXPECT_EQ(SynGame_GetCrestUseCount(), 1);

  // 609 adds 131 (maximum HP +12) and drops 141: the current MP stays. Nothing chosen: the
  // earlier SP trait returns to its base form.
  ASSERT_TRUE(Crest::applyCrest(m.uid, 609, Crest::makePreview(m, 609, {}).strengthened));
  EXPECT_EQ(m.optional_feat.crest_id, 609);
  EXPECT_EQ(m.optional_feat.sp_feat[0], 0);
  EXPECT_EQ(m.prm.hp, 62);
  EXPECT_EQ(m.prm.mp, 54);
  const std::vector<int> now = Characteristic::makeList(m, true);
  EXPECT_EQ(count(now, 141), 0);
  EXPECT_EQ(count(now, 131), 1);
  EXPECT_EQ(count(now, 149), 1);
  EXPECT_EQ(count(now, 649), 0);
  EXPECT_EQ(SynGame_GetItemNum(609), 0);
  EXPECT_EQ(SynGame_GetCrestUseCount(), 2);

  // 604 again drops 131 (maximum HP -12): the current HP stays; the MP rises again.
  ASSERT_TRUE(Crest::applyCrest(m.uid, 604, {}));
  EXPECT_EQ(m.prm.hp, 62) << "a fall of maximum HP leaves the current HP";
  EXPECT_EQ(m.prm.mp, 78);
}

TEST_F(CrestRulesTest, ApplyingRefusesWhatItCannotTakeAndTheCounterStops) {
  MONSTER_INFO& m = kept(A2);
  const MONSTER_INFO before = m;
  EXPECT_FALSE(Crest::applyCrest(m.uid, 601, {}));  // none in the bag
  SynGame_AddItem(601, 1);
  EXPECT_FALSE(Crest::applyCrest(m.uid + 1000, 601, {}));  // not kept
  EXPECT_FALSE(Crest::applyCrest(m.uid, 600, {}));         // not a crest
  EXPECT_EQ(std::memcmp(&m, &before, sizeof(m)), 0);
  EXPECT_EQ(SynGame_GetItemNum(601), 1);
  EXPECT_EQ(SynGame_GetCrestUseCount(), 0);

  SynGame_GetGameData()->player.crestUseCount = 9999;
  EXPECT_TRUE(Crest::applyCrest(m.uid, 601, {}));
  EXPECT_EQ(SynGame_GetCrestUseCount(), 9999);
  EXPECT_EQ(m.optional_feat.crest_id, 601);
}

}  // namespace
