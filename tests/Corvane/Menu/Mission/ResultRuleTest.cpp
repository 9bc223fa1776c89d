/*
 * Checks the rules that turn a finished mission into a rank, a level gain and the figures shown,
 * and then their effect on the save. Play figures go through LimitQuestRecord into a QuestRecord,
 * Rate grades it by the criteria flags of the key's kind, and SettleSuccess applies the outcome to
 * the stored key. The save and the key tables are global: the settling tests zero the save before
 * and after each case, and tests that load a keyword table drop it at their end.
 */
#include "Corvane/Menu/Mission/ResultRule.h"

#include <gtest/gtest.h>

#include <cstring>

#include "GameData/KeyRule.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynRnd.h"
#include "GameData/TableFiles.h"
#include "romgen/SecondKeywordTblWriter.h"

namespace {

using namespace Corvane::Menu::Mission::ResultRule;
using Corvane::ChangeCode::TimeSpan;

TimeSpan span(long h, long m, long s) {
  TimeSpan t;
  t.hours = h;
  t.minutes = m;
  t.seconds = s;
  return t;
}

KEY_INFO keyOf(int type, int material = 0) {
  KEY_INFO key;
  // Zeroes the whole record first, so that fields a test does not set, such as the level or the
  // keyword ids, read as 0.
  std::memset(&key, 0, sizeof key);
  key.uid = 1;
  key.type = static_cast<uint8_t>(type);
  key.material = static_cast<uint8_t>(material);
  return key;
}

TEST(MissionResultRule, RatesEachKindByItsCriteria) {
  const int network = kRateTime | kRateTurns | kRateFallen;
  struct Case {
    const char* what;
    TimeSpan time;
    int turns, battles, fallen, flags;
    Key::RESULTRANK expected;
  };
  // Each criterion in the flags gives a rank of its own and the worst one counts: 301 s rates A,
  // 11 turns rate B, so together they give B. The rows sit at the edges of the bands, such as 600
  // s for B and 601 s for C, or 5 turns for S and 6 for A. Figures outside the flags change
  // nothing: 40 battles still leave a network key at S.
  const Case cases[] = {
      {"network 4:59, 5 turns", span(0, 4, 59), 5, 40, 0, network, Key::RESULTRANK_S},
      {"network 6 turns", span(0, 4, 59), 6, 0, 0, network, Key::RESULTRANK_A},
      {"network 601 s", span(0, 10, 1), 0, 0, 0, network, Key::RESULTRANK_C},
      {"network 600 s", span(0, 10, 0), 0, 0, 0, network, Key::RESULTRANK_B},
      {"network 451 s", span(0, 7, 31), 0, 0, 0, network, Key::RESULTRANK_B},
      {"network 301 s", span(0, 5, 1), 0, 0, 0, network, Key::RESULTRANK_A},
      {"network 11 turns", span(0, 0, 0), 11, 0, 0, network, Key::RESULTRANK_B},
      {"network 16 turns", span(0, 0, 0), 16, 0, 0, network, Key::RESULTRANK_C},
      {"network one fallen", span(0, 0, 0), 0, 0, 1, network, Key::RESULTRANK_A},
      {"network two fallen", span(0, 0, 0), 0, 0, 2, network, Key::RESULTRANK_B},
      {"network three fallen", span(0, 0, 0), 0, 0, 3, network, Key::RESULTRANK_C},
      {"the worst criterion holds", span(0, 5, 1), 11, 0, 0, network, Key::RESULTRANK_B},
      {"12000 hours", span(12000, 0, 0), 0, 0, 0, network, Key::RESULTRANK_C},
      {"battles only, none", span(5, 0, 0), 99, 0, 9, kRateBattles, Key::RESULTRANK_S},
      {"battles only, 1", span(0, 0, 0), 0, 1, 0, kRateBattles, Key::RESULTRANK_A},
      {"battles only, 2", span(0, 0, 0), 0, 2, 0, kRateBattles, Key::RESULTRANK_A},
      {"battles only, 3", span(0, 0, 0), 0, 3, 0, kRateBattles, Key::RESULTRANK_B},
      {"battles only, 5", span(0, 0, 0), 0, 5, 0, kRateBattles, Key::RESULTRANK_B},
      {"battles only, 6", span(0, 0, 0), 0, 6, 0, kRateBattles, Key::RESULTRANK_C},
      {"no criteria", span(9, 0, 0), 99, 99, 99, 0, Key::RESULTRANK_S},
  };
  for (const Case& c : cases) {
    const QuestRecord record = LimitQuestRecord(c.time, c.turns, c.battles, c.fallen);
    EXPECT_EQ(Rate(record, c.flags), c.expected) << c.what;
  }
}

TEST(MissionResultRule, LimitsTheRecordForShowing) {
  // Past 9999 hours the whole time becomes 9999:59:59, so the minutes and seconds jump to 59
  // although they came in as 0. The 150 turns and 100 battles stop at 99.
  const QuestRecord huge = LimitQuestRecord(span(12000, 0, 0), 150, 100, 99);
  EXPECT_EQ(huge.hours, 9999);
  EXPECT_EQ(huge.minutes, 59);
  EXPECT_EQ(huge.seconds, 59);
  EXPECT_EQ(huge.turns, 99);
  EXPECT_EQ(huge.battles, 99);
  EXPECT_EQ(huge.fallen, 99);

  // Seconds and minutes past 59 carry into the parts above them.
  const QuestRecord carried = LimitQuestRecord(span(0, 64, 67), 3, -1, 0);
  // 67 s is 1 min 7 s, which makes 65 min, and that is 1 h 5 min. The battle count of -1 is raised
  // to 0.
  EXPECT_EQ(carried.hours, 1);
  EXPECT_EQ(carried.minutes, 5);
  EXPECT_EQ(carried.seconds, 7);
  EXPECT_EQ(carried.battles, 0);

  // 9999 hours is still within the limit, so the 10 minutes are kept.
  const QuestRecord edge = LimitQuestRecord(span(9999, 10, 0), 0, 0, 0);
  EXPECT_EQ(edge.hours, 9999);
  EXPECT_EQ(edge.minutes, 10);
}

TEST(MissionResultRule, TakesTheCriteriaOfTheKeysKind) {
  TableFiles files;
  romgen::SecondKeywordTblWriter second;
  romgen::SecondKeywordRow row;
  row.resultRate = 0xF4;  // only the low four bits are criteria
  second.set(9, row);
  files.write("SecondKeywordTbl.bin", second.bytes());
  Key::ReadAllData();

  KEY_INFO custom = keyOf(Key::kCustom);
  custom.custom.second_keyword_id = 9;
  // 0xF4 masked to its low four bits is 4, the battles criterion alone.
  EXPECT_EQ(RateFlagsOf(&custom), kRateBattles);
  // No row was written for keyword 10, so the key has no criteria; by the rating rule above it
  // would get S.
  custom.custom.second_keyword_id = 10;
  EXPECT_EQ(RateFlagsOf(&custom), 0);

  const KEY_INFO network = keyOf(Key::kNetwork);
  EXPECT_EQ(RateFlagsOf(&network), kRateTime | kRateTurns | kRateFallen);
  // End contents keys leave out the time, so a slow run costs them nothing.
  const KEY_INFO end = keyOf(Key::kEndContents);
  EXPECT_EQ(RateFlagsOf(&end), kRateTurns | kRateFallen);

  // The int{} forms give the list a single element type, without which the loop could not deduce
  // it. Types 0 and 6 check that values besides the named kinds are unrated too.
  for (int type : {0, int{Key::kScenario}, int{Key::kSpecial}, 6}) {
    const KEY_INFO other = keyOf(type);
    EXPECT_FALSE(IsRatedKey(&other)) << type;
    EXPECT_EQ(RateFlagsOf(&other), 0) << type;
  }
  EXPECT_FALSE(IsRatedKey(nullptr));
  EXPECT_EQ(RateFlagsOf(nullptr), 0);
  // The tables outlive the test, so they are dropped here for the tests that follow.
  Key::ClearAllData();
}

TEST(MissionResultRule, NetworkKeysGainByRankUpToLevel100) {
  struct Case {
    Key::RESULTRANK rank;
    int level, drawn, expected;
  };
  // The gain is the rank's base plus the drawn number, held to the rank's extra: C gives 1
  // whatever is drawn, B gives 2 to 5, A 8 to 12 and S 18 to 22. The sum is then cut at level 100:
  // S at 95 gives 5 and not 18, and B at 99 with a draw of 3 gives 1 and not 5.
  const Case cases[] = {
      {Key::RESULTRANK_C, 10, 0, 1},  {Key::RESULTRANK_C, 10, 5, 1},  {Key::RESULTRANK_B, 10, 0, 2},
      {Key::RESULTRANK_B, 10, 3, 5},  {Key::RESULTRANK_A, 10, 0, 8},  {Key::RESULTRANK_A, 10, 4, 12},
      {Key::RESULTRANK_S, 10, 0, 18}, {Key::RESULTRANK_S, 10, 4, 22}, {Key::RESULTRANK_S, 95, 0, 5},
      {Key::RESULTRANK_S, 100, 4, 0}, {Key::RESULTRANK_C, 99, 0, 1},  {Key::RESULTRANK_B, 99, 3, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NetworkLevelGain(c.rank, c.level, c.drawn), c.expected) << c.rank << " " << c.level << " " << c.drawn;
  }

  // The draw stays within base to base + extra and the sum within 100.
  SynRnd_SetRandSeed(77);
  for (int rank = 0; rank < 4; ++rank) {
    const auto r = static_cast<Key::RESULTRANK>(rank);
    for (int i = 0; i < 50; ++i) {
      // From level 1 even the highest gain of 22 ends far below 100, so the cap cannot hide a draw
      // that is too large.
      const int gain = DrawNetworkLevelGain(r, 1);
      EXPECT_GE(gain, NetworkLevelGainBase(r));
      EXPECT_LE(gain, NetworkLevelGainBase(r) + NetworkLevelGainExtra(r));
      // From level 90 a rank S draw of at least 18 has to be cut to 10.
      EXPECT_LE(90 + DrawNetworkLevelGain(r, 90), 100);
    }
  }
}

TEST(MissionResultRule, CustomKeysGainByLevelBandUpToTheKindsMaximum) {
  struct Case {
    int level;
    Key::RESULTRANK rank;
    int low, high;
  };
  // Three level bands, up to 10, 11 to 30 and 31 to 100, each tried at its edges. A rank gains
  // more in a higher band: S gives 1 to 3, then 3 to 5, then 5 to 7. Only S leaves room for a
  // draw, as the other ranks have equal ends. Level 101 lies past the last band and gains nothing.
  const Case cases[] = {
      {1, Key::RESULTRANK_C, 0, 0},    {10, Key::RESULTRANK_B, 0, 0},  {10, Key::RESULTRANK_A, 1, 1},
      {10, Key::RESULTRANK_S, 1, 3},   {11, Key::RESULTRANK_C, 0, 0},  {11, Key::RESULTRANK_B, 1, 1},
      {30, Key::RESULTRANK_A, 2, 2},   {30, Key::RESULTRANK_S, 3, 5},  {31, Key::RESULTRANK_C, 1, 1},
      {31, Key::RESULTRANK_B, 2, 2},   {100, Key::RESULTRANK_A, 3, 3}, {100, Key::RESULTRANK_S, 5, 7},
      {101, Key::RESULTRANK_S, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CustomLevelGainRange(c.level, c.rank), std::make_pair(c.low, c.high)) << c.level << " " << c.rank;
  }

  EXPECT_EQ(CustomLevelGain(20, 5, 60), 5);
  // 58 + 5 would be 63, so only the 2 levels left below 60 are given.
  EXPECT_EQ(CustomLevelGain(58, 5, 60), 2);
  EXPECT_EQ(CustomLevelGain(60, 5, 60), 0);
  EXPECT_EQ(CustomLevelGain(70, 5, 60), 0);  // never lowers a key already past its maximum

  SynRnd_SetRandSeed(5);
  for (int i = 0; i < 50; ++i) {
    // Level 40 lies in the top band, where S draws 5 to 7, and a maximum of 200 cuts nothing. With
    // a maximum of 42 the same draw is cut to 2.
    const int gain = DrawCustomLevelGain(Key::RESULTRANK_S, 40, 200);
    EXPECT_GE(gain, 5);
    EXPECT_LE(gain, 7);
    EXPECT_LE(DrawCustomLevelGain(Key::RESULTRANK_S, 40, 42), 2);
  }
}

TEST(MissionResultRule, WindowValues) {
  // The tables here are indexed by the numeric rank, which runs from C at 0 to S at 3; a change to
  // the enum's order would break them.
  const char* frames[][2] = {{"rank_C.png", "rank_C_02.png"},
                             {"rank_B.png", "rank_B_02.png"},
                             {"rank_A.png", "rank_A_02.png"},
                             {"rank_S.png", "rank_S_02.png"}};
  const int goldExp[] = {1, 5, 10, 25};
  const int odds[] = {1, 5, 8, 10};
  for (int rank = 0; rank < 4; ++rank) {
    const auto r = static_cast<Key::RESULTRANK>(rank);
    EXPECT_EQ(RankFrameName(r, false), frames[rank][0]);
    EXPECT_EQ(RankFrameName(r, true), frames[rank][1]);
    EXPECT_EQ(GoldExpMultiplier(r), goldExp[rank]);
    EXPECT_EQ(OddsMultiplier(r), odds[rank]);
  }

  struct OddsCase {
    float odds;
    const char* base;
    const char* final;
  };
  // Odds come in as a fraction and are shown in percent: 0.25 gives 25. Zero and negative odds are
  // raised to 0.00001 percent and odds above 1 are cut to 100. The final figure is padded on the
  // left to six characters, so 25 gets four spaces.
  const OddsCase oddsCases[] = {
      {0.25f, "25.0000000", "    25"},
      {0.0f, "0.0000100", " 1e-05"},
      {-1.0f, "0.0000100", " 1e-05"},
      {3.0f, "100.0000000", "   100"},
  };
  for (const OddsCase& c : oddsCases) {
    EXPECT_EQ(FormatBaseOdds(c.odds), c.base) << c.odds;
    EXPECT_EQ(FormatFinalOdds(c.odds), c.final) << c.odds;
  }

  // The step is a tenth of what is left to count, and at least 2: 1000 gives 100, 15 would give
  // 1.5 and is raised to 2. A count already past its total, 10 - 30, also gives 2.
  EXPECT_FLOAT_EQ(CountUpStep(1000.0f, 0.0f), 100.0f);
  EXPECT_FLOAT_EQ(CountUpStep(15.0f, 0.0f), 2.0f);
  EXPECT_FLOAT_EQ(CountUpStep(10.0f, 30.0f), 2.0f);
}

TEST(MissionResultRule, KeyIconOfTheHeader) {
  struct Case {
    int type, material, vivedudiz, expected;
  };
  // Special and end contents keys share icon 1, and a network key changes from 2 to 3 when
  // vivedudiz_type is 2. Custom keys use 4 plus the material, so material 3 gives 7, while
  // material 4 falls back to 4. Unknown types and a null key get 4 as well.
  const Case cases[] = {
      {Key::kScenario, 0, 0, 0}, {Key::kSpecial, 0, 0, 1}, {Key::kEndContents, 0, 0, 1}, {Key::kNetwork, 0, 0, 2},
      {Key::kNetwork, 0, 2, 3},  {Key::kCustom, 0, 0, 4},  {Key::kCustom, 3, 0, 7},      {Key::kCustom, 4, 0, 4},
      {6, 0, 0, 4},
  };
  for (const Case& c : cases) {
    KEY_INFO key = keyOf(c.type, c.material);
    if (c.type == Key::kNetwork) key.network.vivedudiz_type = static_cast<uint8_t>(c.vivedudiz);
    EXPECT_EQ(KeyIconIndex(&key), c.expected) << c.type << " " << c.material;
  }
  EXPECT_EQ(KeyIconIndex(nullptr), 4);
}

// A zero game record for each case.
class MissionResultSettle : public ::testing::Test {
protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }

  static unsigned addNetworkKey(int level, int vivedudiz = 0) {
    // Adding a key returns only its uid, so the record is fetched by that uid to fill it in.
    const unsigned uid = SynGame_AddKey(Key::kNetwork, 0);
    SynGame_GetKeyInfo(uid)->network.level = static_cast<uint8_t>(level);
    SynGame_GetKeyInfo(uid)->network.vivedudiz_type = static_cast<uint8_t>(vivedudiz);
    return uid;
  }

  // 299 s, 5 turns and nobody fallen: just inside S on all three network criteria. The 3 battles
  // would rate B if a network key counted them.
  static QuestRecord fast() { return LimitQuestRecord(span(0, 4, 59), 5, 3, 0); }
};

TEST_F(MissionResultSettle, NetworkKeyRatedSClearsAndGainsItsLevel) {
  // Stored first and left alone, to show that only the key named by the uid is marked as cleared.
  const unsigned other = addNetworkKey(1);
  const unsigned uid = addNetworkKey(95, 2);
  SynRnd_SetRandSeed(3);
  const Settlement s = SettleSuccess(uid, fast());
  EXPECT_EQ(s.uid, uid);
  EXPECT_TRUE(s.rated);
  EXPECT_EQ(s.rank, Key::RESULTRANK_S);
  // S gives 18 to 22, cut to 100 - 95 = 5, so the result holds for any seed.
  EXPECT_EQ(s.levelGain, 5);
  // The settlement keeps the level from before the gain, for showing, while the stored key already
  // has the new one.
  EXPECT_EQ(s.shownLevel, 95);
  EXPECT_EQ(SynGame_GetKeyInfo(uid)->network.level, 100);
  EXPECT_EQ(SynGame_GetKeyInfo(uid)->clear, 1);
  EXPECT_EQ(SynGame_GetKeyInfo(other)->clear, 0);
  // The save was zeroed before the test, so the flag can only have been set by the calls made
  // here.
  EXPECT_EQ(SynGame_GetEvtBitFlg(342), 1);
}

TEST_F(MissionResultSettle, WithoutAKeyInUseTakesTheLastStoredKey) {
  const unsigned first = addNetworkKey(10);
  const unsigned last = addNetworkKey(20);
  // Uid 0 means no key is in use. 601 s rates C, whose gain is fixed at 1, so level 20 becomes 21
  // without depending on a draw.
  const Settlement s = SettleSuccess(0, LimitQuestRecord(span(0, 10, 1), 0, 0, 0));
  EXPECT_EQ(s.uid, last);
  EXPECT_EQ(s.rank, Key::RESULTRANK_C);
  EXPECT_EQ(SynGame_GetKeyInfo(last)->network.level, 21);
  EXPECT_EQ(SynGame_GetKeyInfo(first)->network.level, 10);
}

TEST_F(MissionResultSettle, NoKeyAtAllRatesCAndSettlesNothing) {
  const Settlement s = SettleSuccess(0, fast());
  EXPECT_EQ(s.uid, 0u);
  EXPECT_FALSE(s.rated);
  // Rank C is the answer for a missing key although the record itself would rate S on a network
  // key.
  EXPECT_EQ(s.rank, Key::RESULTRANK_C);
  EXPECT_EQ(s.levelGain, 0);
  EXPECT_EQ(SynGame_GetKeyNum(), 0);
}

TEST_F(MissionResultSettle, UnratedKindsGetCAndKeepTheirRecord) {
  for (int type : {int{Key::kScenario}, int{Key::kSpecial}}) {
    clear();
    const unsigned uid = SynGame_AddKey(type, 0);
    // A copy of the record, not the pointer: SettleSuccess writes to the stored key, and a pointer
    // would compare it with itself.
    const KEY_INFO before = *SynGame_GetKeyInfo(uid);
    const Settlement s = SettleSuccess(uid, fast());
    EXPECT_EQ(s.uid, uid) << type;
    EXPECT_FALSE(s.rated) << type;
    EXPECT_EQ(s.rank, Key::RESULTRANK_C) << type;
    EXPECT_EQ(s.levelGain, 0) << type;
    EXPECT_EQ(SynGame_GetKeyInfo(uid)->clear, 1) << type;
    // Only the clear mark may change; the part that belongs to the kind must stay the same byte
    // for byte.
    EXPECT_EQ(std::memcmp(&SynGame_GetKeyInfo(uid)->scenario, &before.scenario, sizeof before.scenario), 0) << type;
  }
}

TEST_F(MissionResultSettle, CustomKeyGainsWithinItsKindsMaximum) {
  TableFiles files;
  romgen::SecondKeywordTblWriter second;
  romgen::SecondKeywordRow row;
  row.resultRate = kRateBattles;
  second.set(4, row);
  files.write("SecondKeywordTbl.bin", second.bytes());
  Key::ReadAllData();

  const unsigned uid = SynGame_AddKey(Key::kCustom, 0);  // material 0: at most level 40
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  key->custom.second_keyword_id = 4;
  key->custom.level = 39;
  // 50 hours, 99 turns and 9 fallen would each rate badly, but the keyword asks for battles alone
  // and there were none, which rates S.
  const Settlement s = SettleSuccess(uid, LimitQuestRecord(span(50, 0, 0), 99, 0, 9));
  EXPECT_EQ(s.rank, Key::RESULTRANK_S);
  EXPECT_EQ(s.flags, kRateBattles);
  // At level 39 S draws 5 to 7 levels, and the maximum of 40 leaves room for only 1.
  EXPECT_EQ(s.levelGain, 1);
  EXPECT_EQ(SynGame_GetKeyInfo(uid)->custom.level, 40);
  Key::ClearAllData();
}

}  // namespace
