/*
 * Feeds the machine small archives built in the test and compares its formation power, child kind
 * and prizes with results worked out by hand. The machine loads its tables when it is constructed,
 * so an archive has to be written before that. Draws come from one shared random generator: a test
 * seeds it, runs the machine, seeds it again and repeats the expected calls, so both the results
 * and the number and order of draws are checked. The joined records in the save data decide which
 * kinds can be drawn as never joined.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Machine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "android/LogSink.h"
#include "android/log.h"
#include "../../../../SampleData.h"
#include "../../CouplingFixture.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Info.h"
#include "GameData/RecordAccess.h"
#include "tovix2d/base/Clock.h"
#include "GameData/SynGameLibrary.h"
#include "Math/Random.h"
#include "romgen/AutoCouplingWriter.h"

using namespace kinds;
using Corvane::Coupling::Menu::AutoCoupling::Info;
using Corvane::Coupling::Menu::AutoCoupling::Machine;

namespace {

using Members = std::map<std::string, std::vector<unsigned char>>;
using Slots = romgen::LotteryWriter::Slots;


// Rank 1 kinds of the fixture with a strong number, ascending: A1, B1, E1, Metal.
class AutoCouplingMachineTest : public CouplingTest {
protected:
  // Every rank 10 points, levels 1-10 give 1 and 5-20 give 100 (the first row wins).
  static Members points() {
    romgen::RankPointWriter rank;
    for (int r = 1; r <= 9; ++r) rank.add(r, 10);
    romgen::LevelPointWriter level;
    // The rows overlap from 5 to 10 on purpose, so a level in that range shows which of them is
    // taken.
    level.add(1, 10, 1);
    level.add(5, 20, 100);
    return {{"RankPoint.bin", rank.bytes()}, {"LevelPoint.bin", level.bytes()}};
  }
  void writeArchive(const Members& members) { m_files.write("AutoCoupling.xbb", romgen::autoCouplingArchive(members)); }
  static std::vector<unsigned char> prizes(std::initializer_list<std::pair<int, int>> rows) {
    romgen::PrizeWriter w;
    for (const auto& [g, id] : rows) w.add(g, id);
    return w.bytes();
  }
  static std::vector<unsigned char> lottery(int lo, int hi, const Slots& slots) {
    romgen::LotteryWriter w;
    w.add(lo, hi, slots);
    return w.bytes();
  }
  static void joinAll(const std::vector<int>& ks) {
    // Joined kinds matter to the kind draw: once every candidate has joined, the draw out of 100
    // that may favour never-joined kinds is left out.
    for (int k : ks) SynGame_SetMonsterNakamaRecord(k, 0);
  }

  // Owns the monsters that the pointers from formation() refer to. Each call refills it, so only
  // the latest formation may be used.
  std::vector<MONSTER_INFO> m_party;
  Machine::Formation formation(std::initializer_list<std::pair<int, int>> kindLevels) {
    m_party.clear();
    for (const auto& [k, l] : kindLevels) m_party.push_back(monster(k, l));
    Machine::Formation f;
    // Addresses are taken after the vector has its final size, because a push_back that
    // reallocates would leave earlier pointers dangling.
    for (const MONSTER_INFO& m : m_party) f.push_back(&m);
    return f;
  }
};

TEST_F(AutoCouplingMachineTest, TablesTakeWholeRowsAndTheFirstMatchingRow) {
  Members m = points();
  std::vector<unsigned char> l = lottery(0, 10, {{{1, 2}}});
  std::vector<unsigned char> cut = l;
  cut.resize(30, 0xEE);  // two trailing bytes, not a row: cut short, the row still read
  m["LotteryItem.bin"] = l;
  m["LotteryEgg.bin"] = cut;
  romgen::CompensationMonstersWriter comp;
  comp.add(8, 0, 100, 6);
  comp.add(7, 20, 40, 5);
  comp.add(7, 30, 60, 4);  // behind the row before it from 30 to 40
  m["CompensationMonsters.bin"] = comp.bytes();
  writeArchive(m);
  std::vector<std::string> warnings;
  // The handler holds a reference to the local list, so it is installed just around the
  // constructor and removed before the list goes away.
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    if (priority >= ANDROID_LOG_WARN) warnings.push_back(text);
  });
  const Machine machine;
  tovix2d::setAndroidLogHandler(nullptr);
  // Exactly one warning is expected: the members left out of the archive, such as PrizeItem.bin,
  // give empty tables without a message.
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "Param/AutoCoupling.xbb (LotteryEgg.bin): is cut short (30 bytes, not whole rows); the "
                          "bytes past its last whole row are ignored"});
  const Machine::Mechanism& mech = machine.mechanism();
  EXPECT_EQ(mech.lotteryItemTable().size(), 1u);
  EXPECT_TRUE(mech.prizeItemTable().empty());  // a missing member leaves its table empty
  ASSERT_EQ(mech.lotteryEggTable().size(), 1u) << "a member of 30 bytes in a table of 28-byte rows holds one row";
  EXPECT_EQ(mech.lotteryEggTable()[0].max, 10);
  EXPECT_EQ(mech.lotteryEggTable()[0].slot[0].group, 1);
  EXPECT_EQ(mech.lotteryEggTable()[0].slot[0].count, 2);
  struct Case {
    int level;
    int points;
  } cases[] = {{0, 0}, {1, 1}, {7, 1}, {10, 1}, {11, 100}, {20, 100}, {21, 0}};
  // Levels 5 to 10 match both rows and take 1 from the first; 11 to 20 match just the second and
  // give 100. Levels 0 and 21 lie outside both and give 0.
  for (const Case& c : cases) EXPECT_EQ(mech.levelPoint(c.level), c.points) << "level " << c.level;
  EXPECT_EQ(mech.rankPoint(3), 10);
  EXPECT_EQ(mech.rankPoint(10), 0);
  // A highest rank of 9 uses the rows of rank 8; no row gives rank 1.
  EXPECT_EQ(mech.lotteryMonsterRank(8, 50), 6);
  EXPECT_EQ(mech.lotteryMonsterRank(9, 50), 6);
  EXPECT_EQ(mech.lotteryMonsterRank(8, 101), 1);
  struct RankCase {
    int highest;
    int power;
    int rank;
  } ranks[] = {{7, 19, 1}, {7, 20, 5}, {7, 40, 5}, {7, 41, 4}, {7, 60, 4}, {7, 61, 1}, {6, 30, 1}};
  // For a highest rank of 7, powers 30 to 40 match both rows and the first gives 5, so 4 begins at
  // 41. Power 19 lies below the rows and 61 above them, and a highest rank of 6 has no row, so
  // these give rank 1.
  for (const RankCase& c : ranks) {
    EXPECT_EQ(mech.lotteryMonsterRank(c.highest, c.power), c.rank) << c.highest << " " << c.power;
  }
}

TEST_F(AutoCouplingMachineTest, MissingArchiveGivesEmptyTablesAndAClearedRecord) {
  const Machine machine;
  EXPECT_TRUE(machine.mechanism().rankPoints().empty());
  EXPECT_TRUE(machine.mechanism().levelPoints().empty());
  // A known seed makes a stray draw visible: any step of the generator would be expected to move
  // it away from 77.
  Vop::Random::SetSeed(77);
  const AUTOCOUPLING_INFO info = machine.prepareAutocouplingInfo(formation({{A1, 30}, {B1, 30}}));
  EXPECT_EQ(machine.calcBoukenPower(formation({{A1, 30}})), 0);
  const AUTOCOUPLING_INFO zero = {};
  EXPECT_EQ(std::memcmp(&info, &zero, sizeof(info)), 0);
  EXPECT_EQ(Vop::Random::Seed(), 77u);  // nothing drawn
}

TEST_F(AutoCouplingMachineTest, PowerIsRankAndLevelPointsSummedOverTheFormation) {
  writeArchive(points());
  const Machine machine;
  EXPECT_EQ(machine.calcBoukenPower(formation({{A1, 3}})), 11);
  // Each rank gives 10 points. Level 3 adds 1, level 15 adds 100 and level 99 is in no row and
  // adds 0, so the sum is 11 + 110 + 10 = 131.
  EXPECT_EQ(machine.calcBoukenPower(formation({{A1, 3}, {D7, 15}, {B1, 99}})), 11 + 110 + 10);
  // The monster's own level is looked up, both ends of a row included.
  EXPECT_EQ(machine.calcBoukenPower(formation({{A1, 10}, {B1, 20}, {E1, 21}})), 11 + 110 + 10);
}

TEST_F(AutoCouplingMachineTest, KindDrawSkipsTheHundredWhenEveryCandidateHasJoined) {
  writeArchive(points());
  const Machine machine;
  // The order matters, since the drawn number is an index into this list. Without compensation
  // rows the child has rank 1, and these are that rank's kinds in ascending order.
  const std::vector<short> candidates = {A1, B1, E1, Metal};
  joinAll({A1, B1, E1, Metal});
  for (unsigned seed : {1u, 2u, 12345u}) {
    Vop::Random::SetSeed(seed);
    const AUTOCOUPLING_INFO info = machine.prepareAutocouplingInfo(formation({{A1, 3}}));
    // Has to be read before the generator is seeded again. It equals the seed after one
    // RandInt(4), which shows that no other draw was made.
    const unsigned after = Vop::Random::Seed();
    Vop::Random::SetSeed(seed);
    EXPECT_EQ(info.monster, candidates[Vop::Random::RandInt(4)]);
    EXPECT_EQ(after, Vop::Random::Seed());
    EXPECT_EQ(info.item[0].id, 0);  // no lottery tables: no prizes
  }
}

TEST_F(AutoCouplingMachineTest, OneInFiveChildrenComesFromTheNeverJoinedKinds) {
  writeArchive(points());
  const Machine machine;
  joinAll({A1, B1, Metal});  // E1 has never joined
  // Past the first seeds, go on until the draws either side of the threshold have come up.
  int nineteens = 0;
  int twenties = 0;
  for (unsigned seed = 1; seed < 60 || ((nineteens < 4 || twenties < 4) && seed < 20000); ++seed) {
    Vop::Random::SetSeed(seed);
    // Looks at the draw the machine is about to make; seeding again afterwards gives the machine
    // that same number.
    const int first = Vop::Random::RandInt(100);
    nineteens += first == 19 ? 1 : 0;
    twenties += first == 20 ? 1 : 0;
    Vop::Random::SetSeed(seed);
    const AUTOCOUPLING_INFO info = machine.prepareAutocouplingInfo(formation({{A1, 3}}));
    Vop::Random::SetSeed(seed);
    // A first draw of 19 picks from the never-joined kinds alone, here just E1, while 20 picks
    // from the full list, which contains E1 too.
    const bool unmet = Vop::Random::RandInt(100) < 20;
    const std::vector<short> list = unmet ? std::vector<short>{E1} : std::vector<short>{A1, B1, E1, Metal};
    // The second draw is made even when the list has one entry, so it has to be repeated here for
    // any list size.
    const int at = Vop::Random::RandInt(static_cast<int>(list.size()));
    EXPECT_EQ(info.monster, list[at]) << "seed " << seed;
  }
  EXPECT_GE(nineteens, 4);
  EXPECT_GE(twenties, 4);
}

TEST_F(AutoCouplingMachineTest, EggDrawsGrowWithTheFormation) {
  Members m = points();
  // All six slots can draw, so the number of eggs is limited by the formation's size and not by
  // the row.
  m["LotteryEgg.bin"] = lottery(0, 65535, {{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}});
  m["PrizeEgg.bin"] = prizes({{1, 102}});
  writeArchive(m);
  const Machine machine;
  struct Case {
    int monsters;
    int eggs;
  } cases[] = {{0, 0}, {1, 0}, {3, 0}, {4, 1}, {5, 1}, {7, 2}, {8, 3}};
  // The first egg comes with the fourth monster; seven monsters give two and eight give three.
  for (const Case& c : cases) EXPECT_EQ(machine.mechanism().lotteryEgg(10, c.monsters).size(), static_cast<std::size_t>(c.eggs)) << c.monsters;
  joinAll({A1, B1, E1, Metal});
  const AUTOCOUPLING_INFO info =
      machine.prepareAutocouplingInfo(formation({{A1, 3}, {A1, 3}, {A1, 3}, {A1, 3}, {A1, 3}, {A1, 3}, {A1, 3}, {A1, 3}}));
  EXPECT_EQ(info.item[0].id, 102);
  // The three eggs of eight monsters all draw id 102 with count 1 and merge into one entry, whose
  // rank field holds the summed count.
  EXPECT_EQ(info.item[0].rank, 3);
  EXPECT_EQ(info.item[1].id, 0);
}

TEST_F(AutoCouplingMachineTest, DrawsMergeEqualIdsAscendingAndSkipEmptySlots) {
  Members m = points();
  // Power 11 falls outside the first row: the second row serves; group 0 slots draw nothing.
  romgen::LotteryWriter items;
  // Taking this row by mistake would show up as id 60, since group 2 is used nowhere else.
  items.add(0, 5, {{{2, 9}}});
  items.add(6, 100, {{{1, 2}, {0, 0}, {1, 3}, {0, 0}, {0, 0}, {0, 0}}});
  m["LotteryItem.bin"] = items.bytes();
  m["PrizeItem.bin"] = prizes({{1, 50}, {2, 60}});
  m["LotteryMaterial.bin"] = lottery(0, 100, {{{1, 1}}});
  m["PrizeMaterial.bin"] = prizes({{1, 40}});
  // Above every row: the first row.
  m["LotteryCrest.bin"] = lottery(500, 600, {{{1, 4}}});
  m["PrizeCrest.bin"] = prizes({{1, 50}});
  writeArchive(m);
  const Machine machine;
  joinAll({A1, B1, E1, Metal});
  Vop::Random::SetSeed(5);
  const AUTOCOUPLING_INFO info = machine.prepareAutocouplingInfo(formation({{A1, 3}}));
  const unsigned after = Vop::Random::Seed();
  Vop::Random::SetSeed(5);
  // Repeats the kind draw: all four rank 1 kinds have joined, so there is no draw out of 100
  // before it.
  Vop::Random::RandInt(4);
  // Four prize draws, each from a group of one row (RandInt(1) still steps).
  for (int i = 0; i < 4; ++i) Vop::Random::RandInt(1);
  EXPECT_EQ(after, Vop::Random::Seed());
  // Entries are sorted by id and not by draw order: material 40 comes first although the items
  // were drawn before it.
  EXPECT_EQ(info.item[0].id, 40);
  EXPECT_EQ(info.item[0].rank, 1);
  EXPECT_EQ(info.item[1].id, 50);
  // Merging works across lotteries as well: the two item draws give 2 and 3 of id 50, and the
  // crest draw adds 4 for a total of 9.
  EXPECT_EQ(info.item[1].rank, 2 + 3 + 4);
  EXPECT_EQ(info.item[2].id, 0);
  // Preparing a record leaves its time empty; Info::start() stamps it later.
  EXPECT_EQ(info.time.year, 0);
}

// Groups of three rows, so each draw's number shows which lottery and which slot took it:
// the kind first, then items, materials, crests and eggs, each in slot order.
TEST_F(AutoCouplingMachineTest, DrawsFollowTheKindThenTheFourLotteriesInSlotOrder) {
  using namespace kinds;
  Members m = points();
  // One rank 9 monster (step 1) and six of rank 1, levels 1-10: power 7 * 11 = 77.
  romgen::CompensationMonstersWriter comp;
  // Power 77 must reach the row that gives rank 3. A bound taken one too low gives 7, one too high
  // gives 5, and the row for a highest rank of 7 gives 6, so each slip leads to a different child
  // rank.
  comp.add(8, 0, 76, 7);
  comp.add(7, 0, 1000, 6);  // where a highest rank of 9 read as 7 would land
  comp.add(8, 77, 77, 3);   // both ends belong to the row
  comp.add(8, 78, 1000, 5);
  m["CompensationMonsters.bin"] = comp.bytes();
  m["LotteryItem.bin"] = lottery(0, 1000, {{{1, 1}, {2, 2}, {0, 0}, {1, 3}, {2, 4}, {1, 5}}});
  // The two groups are interleaved, so a draw has to index the rows of its own group: number 1 in
  // group 2 is id 14, not the table's second row.
  m["PrizeItem.bin"] = prizes({{1, 10}, {2, 13}, {1, 11}, {2, 14}, {1, 12}, {2, 15}});
  m["LotteryMaterial.bin"] = lottery(0, 1000, {{{1, 6}, {1, 7}}});
  m["PrizeMaterial.bin"] = prizes({{1, 20}, {1, 21}, {1, 22}});
  m["LotteryCrest.bin"] = lottery(0, 1000, {{{0, 0}, {1, 8}}});
  m["PrizeCrest.bin"] = prizes({{1, 30}, {1, 31}, {1, 32}});
  // Seven monsters allow two egg draws, so the last two slots stay unused; their large counts of
  // 40 and 80 would stand out in the result.
  m["LotteryEgg.bin"] = lottery(0, 1000, {{{1, 1}, {1, 2}, {1, 40}, {1, 80}}});
  m["PrizeEgg.bin"] = prizes({{1, 40}, {1, 41}, {1, 42}});
  writeArchive(m);
  const Machine machine;
  joinAll({A2});  // B2 and E2 have never joined
  m_party.assign(7, monster(A1, 3));
  // The highest rank sits in the middle of the party, so looking at the first or last monster
  // alone would miss it. Power is unaffected, as every rank gives 10 points.
  m_party[4] = monster(A1, 3, 1);
  Machine::Formation f;
  for (const MONSTER_INFO& x : m_party) f.push_back(&x);
  ASSERT_EQ(machine.calcBoukenPower(f), 77);
  using Slot = std::pair<int, int>;  // (group, count)
  const std::map<int, std::vector<int>> ids = {{1, {10, 11, 12}}, {2, {13, 14, 15}}};
  const std::vector<std::pair<std::vector<Slot>, std::vector<int>>> draws = {
      {{{1, 1}, {2, 2}, {1, 3}, {2, 4}, {1, 5}}, {}},  // items, group 0 skipped
      {{{1, 6}, {1, 7}}, {20, 21, 22}},
      {{{1, 8}}, {30, 31, 32}},
      {{{1, 1}, {1, 2}}, {40, 41, 42}},  // seven monsters: two egg draws
  };
  for (unsigned seed : {3u, 17u, 404u, 9001u, 65537u}) {
    Vop::Random::SetSeed(seed);
    const AUTOCOUPLING_INFO info = machine.prepareAutocouplingInfo(f);
    Vop::Random::SetSeed(seed);
    const bool unmet = Vop::Random::RandInt(100) < 20;
    // These are the rank 3 kinds in ascending order. A2 has joined, so it is absent from the
    // never-joined list.
    const std::vector<short> list = unmet ? std::vector<short>{B2, E2} : std::vector<short>{A2, B2, E2};
    EXPECT_EQ(info.monster, list[Vop::Random::RandInt(static_cast<int>(list.size()))]) << "seed " << seed;
    // An ordered map gives the form the record should have: equal ids summed, ids ascending.
    std::map<int, int> expected;
    for (const auto& [slots, rows] : draws) {
      for (const auto& [group, count] : slots) {
        // The item lottery uses two groups and looks its ids up by group; the other lotteries use
        // group 1 alone and carry their three ids with them.
        const std::vector<int>& from = rows.empty() ? ids.at(group) : rows;
        expected[from[Vop::Random::RandInt(3)]] += count;
      }
    }
    std::size_t i = 0;
    for (const auto& [id, count] : expected) {
      EXPECT_EQ(info.item[i].id, id) << "seed " << seed << " entry " << i;
      EXPECT_EQ(info.item[i].rank, count) << "seed " << seed << " entry " << i;
      ++i;
    }
    // The entry after the last expected one must be empty, which catches additional prizes.
    EXPECT_EQ(info.item[i].id, 0) << "seed " << seed;
  }
}

TEST_F(AutoCouplingMachineTest, EmptyLotteryDrawsNothingAndAnEmptyGroupIsADataError) {
  EXPECT_TRUE(Machine::Mechanism::draw({}, {}, 10).empty());
  const std::vector<Corvane::Coupling::Menu::AutoCoupling::Lottery> rows = {{0, 100, {{7, 1}}}};
  // No prize row belongs to group 7, so there is nothing to choose from and the draw throws. With
  // a limit of 0 draws, the same row is never asked for a prize and the result is empty.
  EXPECT_THROW(Machine::Mechanism::draw(rows, {}, 10), std::runtime_error);
  EXPECT_TRUE(Machine::Mechanism::draw(rows, {}, 10, 0).empty());
  // A row's bounds both belong to it.
  const std::vector<Corvane::Coupling::Menu::AutoCoupling::Lottery> bounded = {{0, 10, {{1, 1}}}, {11, 20, {{2, 1}}}};
  const std::vector<Corvane::Coupling::Menu::AutoCoupling::Prize> two = {{1, 70}, {2, 80}};
  struct Case {
    int power;
    std::uint16_t id;
  };
  // Powers 10 and 11 fall on either side of the boundary between the rows. Power 21 is past both
  // and falls back to the first row, giving id 70 again.
  for (const Case& c : {Case{0, 70}, Case{10, 70}, Case{11, 80}, Case{20, 80}, Case{21, 70}}) {
    const Machine::Mechanism::Drawn drawn = Machine::Mechanism::draw(bounded, two, c.power, 1);
    ASSERT_EQ(drawn.size(), 1u) << c.power;
    EXPECT_EQ(drawn.front().first, c.id) << "power " << c.power;
  }
}

TEST_F(AutoCouplingMachineTest, RankWithoutKindsIsADataErrorAndWritesNothing) {
  Members m = points();
  romgen::CompensationMonstersWriter comp;
  // One A1 at level 3 has highest rank 1 and power 11, so this row applies and asks for a child of
  // rank 9.
  comp.add(1, 0, 1000, 9);  // no kind of rank 9 in the fixture's list
  m["CompensationMonsters.bin"] = comp.bytes();
  writeArchive(m);
  const Machine machine;
  EXPECT_THROW(machine.prepareAutocouplingInfo(formation({{A1, 3}})), std::runtime_error);
}

}  // namespace

namespace {

// The sample data: a formation sent now is finished three hours later with its child and prizes.
TEST(SampleAutoCouplingTest, FormationSentNowIsReadyThreeHoursLater) {
  std::filesystem::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-autobreed-sample-", {"param", "autocoupling"}, &out));
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  // The kind table is loaded before the machine is used and released after the inner block has
  // ended, so the machine no longer exists by then.
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(1700000000));
  {
    const Machine machine;
    // Sized up front, so the pointers stored in the formation stay valid while the loop fills the
    // monsters in.
    std::vector<MONSTER_INFO> party(4);
    Machine::Formation formation;
    for (std::size_t i = 0; i < party.size(); ++i) {
      party[i] = {};
      party[i].kind = static_cast<int16_t>(i == 0 ? 1 : 11);
      party[i].prm.level = 40;
      formation.push_back(&party[i]);
    }
    EXPECT_GT(machine.calcBoukenPower(formation), 0);
    Vop::Random::SetSeed(2026);
    AUTOCOUPLING_INFO prepared = machine.prepareAutocouplingInfo(formation);
    ASSERT_NE(prepared.monster, 0);
    EXPECT_NE(prepared.item[0].id, 0);  // at least the item lottery's first slot
    // Stamped before the copy into the save, so the stored record carries the start time that the
    // progress query reads.
    Info::start(prepared);
    *SynGame_GetAutocouplingInfo() = prepared;
    EXPECT_EQ(Info::getAutoCouplingProgress(), 1);
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(1700000000 + 10800));
    EXPECT_EQ(Info::getAutoCouplingProgress(), 2);
    // Asking for the progress before and after the end must leave the stored record unchanged.
    EXPECT_EQ(std::memcmp(SynGame_GetAutocouplingInfo(), &prepared, sizeof(prepared)), 0);
  }
  tovix2d::Clock::setNowForTesting(std::nullopt);
  EnmyKind_ReleaseEnmyKindTbl();
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::error_code ignored;
  // The error code overload keeps a failed removal of the temporary folder from throwing and
  // failing the test.
  std::filesystem::remove_all(out, ignored);
}

}  // namespace
