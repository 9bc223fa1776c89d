#include "Corvane/OnlineForeignMaster/Menu/MasterUpdate.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../SampleMasters.h"
#include "Corvane/OnlineForeignMaster/CrossEggInfoUtil.h"
#include "Corvane/OnlineForeignMaster/DefaultMaster.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SynGameLibrary.h"

namespace {

namespace U = Corvane::OnlineForeignMaster::Menu::MasterUpdate;
using Corvane::OnlineForeignMaster::Data::OfficialNpc;
using Corvane::OnlineForeignMaster::Data::Profile;
using Corvane::OnlineForeignMaster::Data::Save;

// Powers stand in the masters' win counts; the stage points name them.
int testPower(const Profile& p) { return static_cast<int>(p.number_of_won); }
uint32_t fixedSeed() { return 7; }

class MasterUpdateTest : public SampleMastersTest {
protected:
  void SetUp() override {
    SampleMastersTest::SetUp();
    const std::unique_ptr<Corvane::OnlineForeignMaster::DefaultMaster> set =
        Corvane::OnlineForeignMaster::DefaultMaster::create();
    ASSERT_FALSE(set->profiles().empty());
    m_template = set->profiles()[0];
  }
  Profile master(int id, int power) const {
    Profile p = m_template;
    p.stage_point = static_cast<uint32_t>(id);
    p.number_of_won = static_cast<uint32_t>(power);
    return p;
  }
  static std::vector<int> slotIds(const Save& save) {
    std::vector<int> ids;
    for (const auto& slot : save.other_players) ids.push_back(static_cast<int>(slot.profile.stage_point));
    return ids;
  }
  void run(U::Downloaded& d, int rank) { U::apply(m_save, d, rank, fixedSeed, testPower); }

  Profile m_template{};
  Save m_save{};
};

TEST(MasterUpdateRules, TheRequestsAreTheThreeBandsAndThePlayersOwn) {
  struct Case {
    int rank, low, high;
  } cases[] = {{0, 0, 1}, {3, 2, 4}, {7, 6, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    const auto r = U::requests(c.rank);
    ASSERT_EQ(r.size(), 4u);
    const int fixed[3][3] = {{0, 1, 4}, {2, 5, 6}, {6, 7, 4}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(r[i].minRank, fixed[i][0]);
      EXPECT_EQ(r[i].maxRank, fixed[i][1]);
      EXPECT_EQ(r[i].count, fixed[i][2]);
    }
    EXPECT_EQ(r[3].minRank, c.low);
    EXPECT_EQ(r[3].maxRank, c.high);
    EXPECT_EQ(r[3].count, 6);
  }
}

// 2026-03-10 04:00 at UTC+9 is 2026-03-09 19:00 UTC (1773082800).
TEST(MasterUpdateRules, TheDayStartsAtFourInTheMorningAtUtcPlusNine) {
  constexpr uint64_t kFour = 1773082800;
  struct Case {
    uint64_t last, now;
    bool same;
  } cases[] = {{kFour, kFour + 86399, true},     {kFour - 1, kFour, false}, {kFour, kFour + 86400, false},
               {kFour + 3600, kFour + 7200, true}, {0, kFour, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.last) + " " + std::to_string(c.now));
    EXPECT_EQ(U::isSameDay(c.last, c.now), c.same);
  }
}

TEST_F(MasterUpdateTest, DownloadsAreTakenInOrderOnceAndSortedByPower) {
  U::Downloaded d;
  // Rank 2 band: 8,000 to 11,999.
  d.masters = {master(1, 100), master(2, 200), master(3, 300), master(4, 9000), master(5, 10000),
               master(6, 11000), master(7, 50000), master(8, 60000), master(9, 9500), master(10, 9600),
               master(11, 9700), master(12, 70000)};
  run(d, 2);
  // Weak 1, 2; middle 4, 5, 6; strong 7, 8; the band 9, 10, 11: ten, so 3 and 12 are left.
  EXPECT_EQ(slotIds(m_save), (std::vector<int>{1, 2, 4, 9, 10, 11, 5, 6, 7, 8}));
}

TEST_F(MasterUpdateTest, EachBandHoldsItsEdgePowers) {
  U::Downloaded d;
  // Listed so that a band drawn one power short takes a later master in its place: the weak
  // band 0 to 7,999, the middle 8,000 to 45,999, the strong from 46,000, rank 0's 0 to 3,999.
  d.masters = {master(1, 45999), master(2, 45998), master(3, 8000),  master(4, 0),     master(5, 7999),
               master(6, 46000), master(7, 99999), master(8, 3999),  master(9, 3998),  master(10, 3997),
               master(11, 8001), master(12, 8002), master(13, 46001), master(14, 100)};
  run(d, 0);
  EXPECT_EQ(slotIds(m_save), (std::vector<int>{4, 10, 9, 8, 5, 3, 2, 1, 6, 7}));
}

TEST_F(MasterUpdateTest, ThePlayersBandHoldsBothItsEdgesAtEveryRank) {
  struct Case {
    int rank, low, high;  // high 0: no upper edge
  } cases[] = {{0, 0, 3999},       {1, 4000, 7999},   {2, 8000, 11999}, {3, 12000, 17999},
               {4, 18000, 31999},  {5, 32000, 45999}, {6, 46000, 73999}, {7, 74000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    U::Downloaded d;
    // The three fixed bands are filled first; then the band takes its two edges and the last
    // slot the first master left, so the one outside is the one left out.
    d.masters = {master(1, 100), master(2, 100), master(3, 9000), master(4, 9000), master(5, 9000),
                 master(6, 50000), master(7, 50000)};
    const int outside = c.high != 0 ? c.high + 1 : c.low - 2;
    d.masters.insert(d.masters.end(), {master(8, c.low - 1), master(9, outside), master(10, c.low),
                                       master(11, c.high != 0 ? c.high : 2000000000)});
    Save save{};
    U::apply(save, d, c.rank, fixedSeed, testPower);
    std::vector<int> ids = slotIds(save);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
  }
}

TEST_F(MasterUpdateTest, AShortBandTakesShuffledDefaultsAndFewerThanTenLeaveTheRestCleared) {
  U::Downloaded d;
  d.masters = {master(1, 100)};
  d.defaults = {master(21, 200), master(22, 300), master(23, 400)};
  run(d, 0);
  const std::vector<int> ids = slotIds(m_save);
  EXPECT_EQ(ids[0], 1) << "the weakest first";
  std::vector<int> rest(ids.begin() + 1, ids.begin() + 4);
  std::sort(rest.begin(), rest.end());
  EXPECT_EQ(rest, (std::vector<int>{21, 22, 23}));
  for (int i = 4; i < 10; ++i) {
    EXPECT_EQ(m_save.other_players[i].profile.name[0], 0) << i;
    EXPECT_EQ(m_save.other_players[i].profile.stage_point, 0u) << i;
  }
  // The same seed gives the same draw; the defaults are drawn in shuffled order.
  Save again{};
  U::Downloaded d2;
  d2.masters = {master(1, 100)};
  d2.defaults = {master(21, 200), master(22, 300), master(23, 400)};
  U::apply(again, d2, 0, fixedSeed, testPower);
  EXPECT_EQ(slotIds(again), ids);

  // Twelve defaults of one power: the slots show the drawn order, which is not the file order
  // for every seed.
  int shuffled = 0;
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    Save drawn{};
    U::Downloaded only;
    for (int id = 1; id <= 12; ++id) only.defaults.push_back(master(id, 500));
    U::apply(drawn, only, 0, [seed] { return seed; }, testPower);
    if (slotIds(drawn) != std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) ++shuffled;
  }
  EXPECT_GT(shuffled, 0) << "the defaults are drawn in file order";
}

TEST_F(MasterUpdateTest, MastersFailingTheRecordCheckAreNotStored) {
  U::Downloaded d;
  Profile bad = master(2, 200);
  bad.key_info.type = 0;
  d.masters = {master(1, 100), bad, master(3, 300)};
  run(d, 0);
  EXPECT_EQ(slotIds(m_save), (std::vector<int>{1, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MasterUpdateTest, StoredMastersHaveTheirBannedWordsReplaced) {
  // The banned words alone, in a folder of their own: the tables are already read.
  std::filesystem::path words;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-masters-words-", {"ngword"}, &words));
  tovix2d::FileUtils::getInstance()->setRootFolder(words.string());
  U::Downloaded d;
  d.masters = {master(1, 100), master(2, 200)};
  std::snprintf(d.masters[0].name, sizeof d.masters[0].name, "%s", "ばか");
  std::snprintf(d.masters[0].free_comment, sizeof d.masters[0].free_comment, "%s", "ばか");
  std::snprintf(d.masters[1].name, sizeof d.masters[1].name, "%s", "Wren");
  run(d, 0);
  tovix2d::FileUtils::getInstance()->setRootFolder(root().string());
  std::filesystem::remove_all(words);
  ASSERT_EQ(slotIds(m_save)[0], 1);
  const std::string name(m_save.other_players[0].profile.name);
  EXPECT_NE(name, "ばか");
  EXPECT_FALSE(name.empty());
  EXPECT_NE(std::string(m_save.other_players[0].profile.free_comment), "ばか");
  EXPECT_EQ(std::string(m_save.other_players[1].profile.name), "Wren");
}

TEST_F(MasterUpdateTest, AKnownOfficialMasterKeepsItsEntryAndLosesItsWinOnlyWhenItsCountGrew) {
  auto& history = m_save.player.record.official_npc_historys;
  history[0] = {11, 500, 1, 0, 2, {}};
  history[3] = {77, 400, 1, 0, 5, {}};
  struct Case {
    uint16_t entries;
    uint8_t won;
    uint16_t count;
  } cases[] = {{5, 1, 5}, {4, 1, 5}, {6, 0, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    history[3].is_won = 1;
    U::Downloaded d;
    OfficialNpc official{};
    official.unique_id = 77;
    official.entry_count = c.entries;
    official.other_player.profile = master(90, 1);
    d.officials = {official};
    d.serverTime = 9000;
    run(d, 0);
    EXPECT_EQ(m_save.official_npc.unique_id, 77u);
    EXPECT_EQ(history[3].updated_unix_time, 9000u);
    EXPECT_EQ(history[3].is_won, c.won);
    EXPECT_EQ(history[3].entry_count, c.count);
    EXPECT_EQ(history[1].unique_id, 0u) << "no new entry";
    EXPECT_EQ(m_save.player.record.updated_unix_time, 9000u);
  }
}

TEST_F(MasterUpdateTest, ANewOfficialMasterTakesAFreeEntryOrTheOldestAndNoneMeansCleared) {
  auto& history = m_save.player.record.official_npc_historys;
  for (auto& h : history) h = {1, 800, 1, 0, 3, {}};
  history[5].updated_unix_time = 100;
  U::Downloaded d;
  OfficialNpc official{};
  official.unique_id = 42;
  official.entry_count = 1;
  official.other_player.profile = master(90, 1);
  d.officials = {official};
  d.serverTime = 9000;
  run(d, 0);
  EXPECT_EQ(history[5].unique_id, 42u) << "the oldest entry";
  EXPECT_EQ(history[5].entry_count, 1u);
  EXPECT_EQ(history[5].is_won, 0);

  // Every entry at the last time there is: none is given up for the new master.
  for (auto& h : history) h = {1, UINT64_MAX, 1, 0, 3, {}};
  official.unique_id = 43;
  d.officials = {official};
  run(d, 0);
  EXPECT_EQ(m_save.official_npc.unique_id, 43u);
  for (const auto& h : history) {
    EXPECT_EQ(h.unique_id, 1u);
    EXPECT_EQ(h.updated_unix_time, UINT64_MAX);
  }

  U::Downloaded none;
  run(none, 0);
  EXPECT_EQ(m_save.official_npc.unique_id, 0u);
}

}  // namespace

namespace {

namespace Egg = Cross::Egg::InfoUtil;

TEST(MasterUpdateRules, LuckyCountsRepeatOneDigitAndMastersWinsCountAtZeroOrTwoEqualLastDigits) {
  struct Count {
    uint16_t value;
    bool lucky;
  } counts[] = {{1000, true}, {2111, true}, {0, true}, {999, true}, {5, false}, {55, false}, {1005, false}};
  for (const Count& c : counts) EXPECT_EQ(U::isLucky(c.value), c.lucky) << c.value;
  struct Won {
    uint32_t value;
    bool luck;
  } wins[] = {{0, true}, {11, true}, {100, true}, {5, false}, {12, false}};
  for (const Won& w : wins) {
    Profile p{};
    p.battle_win_count = p.coupling_count = p.key_get_count = 5;
    p.master_of_won = w.value;
    EXPECT_EQ(U::bringsLuck(p), w.luck) << w.value;
  }
  // Any one of the three counts is enough.
  struct Counts {
    uint16_t battles, couplings, keys;
    bool luck;
  } each[] = {{2111, 5, 5, true}, {5, 3333, 5, true}, {5, 5, 444, true}, {5, 5, 5, false}};
  for (const Counts& c : each) {
    Profile p{};
    p.battle_win_count = c.battles;
    p.coupling_count = c.couplings;
    p.key_get_count = c.keys;
    p.master_of_won = 5;
    EXPECT_EQ(U::bringsLuck(p), c.luck) << c.battles << " " << c.couplings << " " << c.keys;
  }
}

class EggOfferingTest : public MasterUpdateTest {
protected:
  // Every slot's party holds one monster of the kind; no slot brings luck.
  void fillSlots(int kind) {
    for (auto& slot : m_save.other_players) {
      slot.profile = Profile{};
      slot.profile.battle_win_count = slot.profile.coupling_count = slot.profile.key_get_count = 5;
      slot.profile.master_of_won = 5;
      slot.profile.party.party_monster_infos[0].uid = 1;
      slot.profile.party.party_monster_infos[0].kind = static_cast<int16_t>(kind);
    }
  }
  static Egg::OfferingData stored() {
    Egg::CrossEggInfoFromSynGame guard;
    return Egg::GetOfferingData(*guard.Get());
  }
};

TEST_F(EggOfferingTest, WithAnOfficialMasterOfferingZeroIsAFillerAndAtMostNineComeFromSlots) {
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_0);
  fillSlots(2);
  for (const bool official : {true, false}) {
    SCOPED_TRACE(official);
    m_save.official_npc.unique_id = official ? 5001 : 0;
    U::fillOfferings(m_save, fixedSeed);
    const Egg::OfferingData data = stored();
    const int fromSlots = official ? 9 : 10;
    for (int i = 0; i < 10; ++i) {
      const Egg::Offering& o = data.offerings[i];
      if (official && i == 0) {
        EXPECT_EQ(o.flags, 5);
        // The sample's ritual kinds an egg of ranks below 4 takes.
        EXPECT_TRUE(o.monsterKind == 1 || o.monsterKind == 2 || o.monsterKind == 3 || o.monsterKind == 12 ||
                    o.monsterKind == 22)
            << o.monsterKind;
      } else {
        EXPECT_EQ(std::vector<int>({o.monsterKind, o.flags}), std::vector<int>({2, 1})) << i;
      }
    }
    EXPECT_EQ(data.CountNum(), official ? 10 : fromSlots);
  }
}

TEST_F(EggOfferingTest, KindsTheEggRefusesGiveFillersAndNoQualifyingKindLeavesThemEmpty) {
  // Rank 2 kinds refused by an egg of rank 5 or more: fillers of the ritual's kinds of that egg.
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_3);
  fillSlots(2);
  U::fillOfferings(m_save, fixedSeed);
  Egg::OfferingData data = stored();
  for (const Egg::Offering& o : data.offerings) {
    EXPECT_EQ(o.flags, 5);
    EXPECT_TRUE(o.monsterKind == 23 || o.monsterKind == 43 || o.monsterKind == 53 || o.monsterKind == 63)
        << o.monsterKind;
  }
  // The sample ritual has no kind of rank 7 or more: nothing to draw, and no endless draw.
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_4);
  U::fillOfferings(m_save, fixedSeed);
  EXPECT_EQ(stored().CountNum(), 0);
}

TEST_F(EggOfferingTest, TheSkillFollowsSlotZerosPlayTimeAndTheLuckyCount) {
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_0);
  struct Case {
    uint32_t playSeconds;
    int luckySlots;
    uint32_t skill;
  } cases[] = {{95, 0, 76}, {5, 1, 76}, {35, 3, 126}, {65, 2, 227}, {29, 10, 178}, {30, 0, 86}, {59, 0, 71}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.playSeconds) + " " + std::to_string(c.luckySlots));
    fillSlots(2);
    m_save.official_npc.unique_id = 0;
    m_save.other_players[0].profile.play_sec = c.playSeconds;
    for (int i = 0; i < c.luckySlots; ++i) m_save.other_players[i].profile.master_of_won = 0;
    U::fillOfferings(m_save, fixedSeed);
    for (const Egg::Offering& o : stored().offerings) EXPECT_EQ(o.skillSelect, c.skill);
  }
}

// A seed whose first draw in 0 to 99 gives the value: with it every draw of the fill gives it.
uint32_t seedDrawing(int value) {
  for (uint32_t seed = 1;; ++seed) {
    std::mt19937 engine(seed);
    if (std::uniform_int_distribution<int>(0, 99)(engine) == value) return seed;
  }
}

TEST_F(EggOfferingTest, WithAnOfficialMasterTheLuckyCountSkipsSlotNineAndStartsAtOneOnceInAHundred) {
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_0);
  const uint32_t luckyDraw = seedDrawing(0);
  const uint32_t plainDraw = seedDrawing(1);
  struct Case {
    bool official;
    uint32_t seed;
    std::vector<int> luckySlots;
    uint32_t skill;  // row 0 of the skill table at the stage of the count
  } cases[] = {
      {true, plainDraw, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 376},  // nine slots: stage 3
      {true, plainDraw, {6, 7, 8, 9}, 122},                 // slot 9 not looked at: three
      {true, plainDraw, {0, 9}, 86},                        // one
      {true, luckyDraw, {0}, 224},                          // one and the draw: stage 1
      {true, luckyDraw, {0, 1, 2, 9}, 376},                 // three and the draw: stage 3
      {false, plainDraw, {0, 9}, 224},                      // without one every slot counts
      {false, luckyDraw, {0}, 86},                          // and nothing is drawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.official) + " seed " + std::to_string(c.seed) + " slots " +
                 std::to_string(c.luckySlots.size()));
    fillSlots(2);
    m_save.official_npc.unique_id = c.official ? 5001 : 0;
    m_save.other_players[0].profile.play_sec = 0;
    for (int i : c.luckySlots) m_save.other_players[i].profile.battle_win_count = 2111;
    U::fillOfferings(m_save, [&c] { return c.seed; });
    for (const Egg::Offering& o : stored().offerings) EXPECT_EQ(o.skillSelect, c.skill);
  }
}

TEST_F(EggOfferingTest, CustomMonstersAndTheLargestKindsAreNotOfferedFromSlots) {
  // An egg of ranks 3 to 7 takes all of these by rank.
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_2);
  struct Case {
    int kind;
    bool offered;
  } cases[] = {{3, true}, {43, true}, {705, false}, {706, false}, {24, false}, {64, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    fillSlots(c.kind);
    m_save.official_npc.unique_id = 0;
    U::fillOfferings(m_save, fixedSeed);
    for (const Egg::Offering& o : stored().offerings) {
      EXPECT_EQ(o.flags, c.offered ? 1 : 5);
      if (c.offered) {
        EXPECT_EQ(o.monsterKind, c.kind);
      }
    }
  }
}

TEST_F(EggOfferingTest, ASlotOffersAnyOfItsPartysKindsTheEggTakes) {
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_0);
  fillSlots(2);
  m_save.official_npc.unique_id = 0;
  // Kind 2 first, kind 3 last in every party: each slot's own draw picks one of the two.
  for (auto& slot : m_save.other_players) {
    slot.profile.party.party_monster_infos[3].uid = 2;
    slot.profile.party.party_monster_infos[3].kind = 3;
  }
  uint32_t n = 0;
  U::fillOfferings(m_save, [&n] { return ++n; });
  std::set<int> kinds;
  for (const Egg::Offering& o : stored().offerings) {
    EXPECT_EQ(o.flags, 1);
    kinds.insert(o.monsterKind);
  }
  EXPECT_EQ(kinds, (std::set<int>{2, 3})) << "the party's first kind every time";
}

TEST_F(EggOfferingTest, ThreeFillersInTenAreAKindThePlayerHasMet) {
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_0);
  fillSlots(0);  // no slot offers anything
  m_save.official_npc.unique_id = 0;
  SynGame_SetMonsterNakamaRecord(12, 0);
  struct Case {
    int draw;  // the first draw in 0 to 99 of every fresh generator
    bool met;
  } cases[] = {{29, true}, {0, true}, {30, false}, {99, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    const uint32_t seed = seedDrawing(c.draw);
    U::fillOfferings(m_save, [seed] { return seed; });
    for (const Egg::Offering& o : stored().offerings) {
      EXPECT_EQ(o.flags, 5);
      // The ritual's kinds of ranks below 4 are 1, 2, 3, 12 and 22.
      if (c.met) {
        EXPECT_EQ(o.monsterKind, 12);
      } else {
        // These two seeds draw another of the five from the whole list.
        EXPECT_TRUE(o.monsterKind == 1 || o.monsterKind == 2 || o.monsterKind == 3 || o.monsterKind == 22)
            << o.monsterKind;
      }
    }
  }
}

TEST_F(EggOfferingTest, NoEggNoOfferings) {
  fillSlots(2);
  U::fillOfferings(m_save, fixedSeed);
  EXPECT_EQ(stored().CountNum(), 0);
}

}  // namespace
