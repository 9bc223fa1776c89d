/*
 * Runs the field-item code end to end on small data built in memory. The romgen writers make table
 * and placement bytes, the drop tables and the generator turn them into item records, and the
 * records become FieldItem objects that the manager shows, hides or deletes. One fixture joins
 * these parts through links and a set of callbacks, which note messages, sounds and macros in
 * vectors for the tests to compare. Random results are pinned by seeding just before a draw or
 * covered by looping over many seeds. Links and callbacks have to be in place before an item is
 * made or opened.
 */
#include "Tarno/Field/FieldItem.h"

#include <gtest/gtest.h>

#include "Math/Random.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GameData/AccessFixture.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "Lib/VopFramework/src/Math/Random.h"
#include "Tarno/Field/FieldItemDropData.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldItemManager.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "romgen/FixItemTblWriter.h"
#include "romgen/ItemPatternWriter.h"
#include "romgen/ItemPtnSimpleWriter.h"
#include "romgen/PlacementWriter.h"
#include "romgen/XbbWriter.h"
#include "android/LogSink.h"
#include "android/log.h"

using Vop::Mobile::Vector3;

namespace {

constexpr float kPi = 3.14159265f;
// Lies in the range 1 to 399 that SetUp gives a stack limit of 99, so the small counts used here
// fit.
constexpr int kHerb = 3;
// Becomes a piece of equipment through makeWeapon in SetUp. Tests that look at grades or at the
// full equipment list depend on that.
constexpr int kSword = 700;

// The player as the items see it: where it stands, its facing and what it targets.
class TestPlayer : public FieldObject {
public:
  TestPlayer() : FieldObject(OBJECT_TYPE_PLAYER) {}
  void init(int) override {}
  void exit() override {}
  // Searched items ask for this in DoAction, so a test has to point target at the item before it
  // expects a search to work.
  FieldObject* getActionTarget() const override { return target; }
  // Not owned. Set it back to null before the item is deleted, or the next question for a target
  // returns a dead pointer.
  FieldObject* target = nullptr;
};

// A seed whose next RandInt(n) is the wanted value.
unsigned seedFor(int n, int wanted) {
  // Tries seeds upwards from 1 and returns the first that fits. The trial itself uses up the
  // wanted number, so the caller must pass the result to SetSeed again before the code under test
  // draws. If no seed fits, the failure is recorded and 1 is returned, so the test runs on to its
  // other checks.
  for (unsigned s = 1; s < 200000; ++s) {
    Vop::Random::SetSeed(s);
    if (Vop::Random::RandInt(n) == wanted) return s;
  }
  ADD_FAILURE() << "no seed draws " << wanted;
  return 1;
}

class FieldItemTest : public AccessTest {
protected:
  // The base class sets up first, so that the limits, the weapon and the map chosen here are laid
  // over its state.
  void SetUp() override {
    AccessTest::SetUp();
    for (int item = 1; item < 400; ++item) setStackLimit(item, 99);
    makeWeapon(kSword);
    // The same map name is passed to addPoints in the tests, so the points they add belong to the
    // current map.
    FieldMap::SetCurrentMapId(FieldMap::GetMapId("AWA01"));
    // The generator gets plain pointers to two members of this fixture: the list that receives its
    // objects and the list it reads points from.
    FieldItemGenerator::Links links;
    links.objects = &objects;
    links.points = &points;
    gen.SetLinks(links);
    manager.SetLinks(&gen, &objects);
    FieldItem::Services s;
    s.player = [this]() -> FieldObject* { return &player; };
    // Packs group, section and number into one int, so a whole message compares in one step: group
    // 12, section 1, number 2 becomes 120102. The time and the last flag are dropped here; the
    // quest fixture replaces this callback to keep the time.
    s.openMessage = [this](int g, int sec, int n, int, bool) { messages.push_back(g * 10000 + sec * 100 + n); };
    // Position and value share one int: value 5 at position 32 is logged as 3200005.
    s.setMacroNum = [this](int pos, int v) { macros.push_back(pos * 100000 + v); };
    // Takes off the bit 1 << 24 that the ids arrive with, so tests compare against the plain
    // number, such as 727.
    s.playSe = [this](uint32_t id) { sounds.push_back(static_cast<int>(id - (1u << 24))); };
    FieldItem::SetServices(s);
  }
  // The callbacks are static state of FieldItem and capture this fixture, so they are cleared
  // before the items are deleted. Deleting the leftovers then calls nothing here, and no later
  // test reaches a fixture that is gone.
  void TearDown() override {
    FieldItem::SetServices({});
    objects.DeleteItemAll();
    AccessTest::TearDown();
  }

  // Makes one item through the generator, which needs a free record in the list for the given
  // create type; the result is null when that list is full. The object belongs to the object list,
  // so the returned pointer is good until the item is deleted there or by the manager.
  FieldItem* make(int symbol, int item, int value, const Vector3& at, float dir = 0.0f, int type = 2) {
    FieldItemGenerator::ITEM_DATA d;
    d.symbol = symbol;
    d.itemId = item;
    d.value = value;
    d.createType = type;
    // Dropped items, create type 3, give up their record together with their object. For the other
    // types the record outlives the object, which the manager test relies on.
    d.deleteWithObject = type == 3 ? 1 : 0;
    FieldItem* made = gen.CreateItem(d, 0, at, dir, false);
    // No model here, so nothing shows it.
    if (made != nullptr) made->setActive(true);
    return made;
  }
  // Runs the opening until it ends (or 200 frames).
  void runOpening(FieldItem* item) {
    // The limit keeps an opening that waits for something from hanging the test. It does not
    // report the cut, so callers check the state or IsOpening afterwards. An item that is not
    // opening gets no update at all.
    for (int f = 0; f < 200 && item->IsOpening(); ++f) item->update();
  }
  // Writes the points in the placement format and hands them over under the map's id. Their order
  // matters, because records refer to a point by its index in the list.
  void addPoints(const std::string& map, const std::vector<romgen::PlacementWriter::Point>& list) {
    romgen::PlacementWriter w;
    for (const auto& p : list) w.add(p);
    const std::vector<unsigned char> bytes = w.bytes();
    // The point list is given a bare pointer into these bytes, so they are kept for the fixture's
    // lifetime. When the outer vector grows it moves the inner ones, and their buffers stay where
    // they are, so earlier pointers remain good.
    keep.push_back(bytes);
    FieldObjectPosData::FILE_FORMAT m;
    m.data = keep.back().data();
    m.size = keep.back().size();
    points.SetItemPosInfo(&m, FieldMap::GetMapId(map.c_str()));
  }
  // Sets x and z and leaves the height at the writer's default, which the fixed-item test reads
  // back as 0.
  static romgen::PlacementWriter::Point point(const std::string& name, float x, float z) {
    romgen::PlacementWriter::Point p;
    p.name = name;
    p.pos[0] = x;
    p.pos[2] = z;
    return p;
  }

  // Declared ahead of the generator and the manager, which point to it. Members are destroyed in
  // reverse order, so the list outlives both users.
  FieldObjectManager objects;
  FieldObjectPosData points;
  FieldItemGenerator gen;
  FieldItemManager manager;
  TestPlayer player;
  // Grows over the whole test. A test with several cases clears it for each one, or codes from
  // earlier cases would spoil the comparison.
  std::vector<int> messages;
  std::vector<int> macros;
  std::vector<int> sounds;
  std::vector<std::vector<unsigned char>> keep;
};

// --- drop tables ---

TEST_F(FieldItemTest, CustomPatternsServeLevelsUpToTheirIdAndSimplePatternsAreWholeRecords) {
  // Each record's group repeats its id, so reading the group back tells which of the three records
  // was chosen.
  romgen::ItemPatternWriter w;
  for (int id : {10, 20, 30}) {
    romgen::ItemPatternRecord r;
    r.id = id;
    r.group = id;
    w.add(r);
  }
  std::vector<unsigned char> bytes = w.bytes();
  struct Case {
    int level;
    int group;  // -1: none
  };
  // The first record whose id is not below the level is taken, and just that one. Level 10 still
  // gets record 10, level 11 moves on to 20, and level 31 is above the last id, so nothing is
  // loaded.
  for (const Case& c : std::vector<Case>{{1, 10}, {10, 10}, {11, 20}, {20, 20}, {21, 30}, {30, 30}, {31, -1}}) {
    FieldItemDropData d;
    d.LoadCustomKeyPatternBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), c.level);
    EXPECT_EQ(d.GetPatternNum(), c.group == -1 ? 0 : 1) << c.level;
    if (c.group != -1) {
      EXPECT_EQ(d.GetPatternWord(0, FieldItemDropData::kWordGroup), c.group) << c.level;
    }
  }
  // Cut inside the second record: only whole records count, whatever the level.
  FieldItemDropData cut;
  // Level 15 would need the record with id 20, but the size given ends 100 bytes into it. The one
  // whole record has id 10, which is below 15, so the count is 0 and not a half-read pattern.
  cut.LoadCustomKeyPatternBytes(bytes.data(), FieldItemDropData::kRecordSize + 100, 15);
  EXPECT_EQ(cut.GetPatternNum(), 0);

  romgen::ItemPtnSimpleWriter s;
  // An entry is item, value and weight; the leading number is the id that the later lookups use.
  s.add(1, {{1, 1, 30}, {2, 1, 70}});
  s.add(2, {{511, 100, 100}});
  std::vector<unsigned char> simple = s.bytes();
  // Makes the buffer 130 bytes long, so that a tail too short for a pattern follows the two real
  // ones. Any bytes added are 0x7F, and they must not be counted as a third pattern.
  simple.resize(130, 0x7F);
  // A leading entry of weight 0 is skipped even on the draw 0.
  romgen::ItemPtnSimpleWriter zero;
  zero.add(4, {{60, 1, 0}, {61, 1, 100}});
  const std::vector<unsigned char> zeroBytes = zero.bytes();
  FieldItemDropData z;
  z.LoadItemPtnSimpleBytes(zeroBytes.data(), static_cast<uint32_t>(zeroBytes.size()));
  {
    // The seed is set again here because the search for it has already consumed the draw. A draw
    // of 0 would be reached by a running sum of 0, so the weightless entry 60 has to be passed
    // over explicitly for 61 to come out.
    Vop::Random::SetSeed(seedFor(100, 0));
    int item = 0;
    int value = 0;
    ASSERT_TRUE(z.GetItem_Random(4, &item, &value));
    EXPECT_EQ(item, 61) << "weight 0 is never chosen";
  }
  FieldItemDropData d;
  d.LoadItemPtnSimpleBytes(simple.data(), static_cast<uint32_t>(simple.size()));
  EXPECT_EQ(d.GetSimpleNum(), 2) << "130 bytes hold two patterns";
  EXPECT_EQ(d.GetItemSimpleTbl(3), nullptr);
  int item = 0;
  int value = 0;
  // An id that is not in the table is refused by the draw as well as by the lookup above, which
  // returns null.
  EXPECT_FALSE(d.GetItem_Random(3, &item, &value));
  // Draws 0-30 take the first entry (31 of 100), 31-99 the second.
  for (const auto& [draw, expected] : std::vector<std::pair<int, int>>{{0, 1}, {30, 1}, {31, 2}, {99, 2}}) {
    Vop::Random::SetSeed(seedFor(100, draw));
    // The first entry whose running sum reaches the draw wins. On draw 30 the sum 30 is enough for
    // item 1; on draw 31 it takes the second sum, 100, which gives item 2.
    ASSERT_TRUE(d.GetItem_Random(1, &item, &value)) << draw;
    EXPECT_EQ(item, expected) << draw;
  }
}

// A record serves the world one below its id, so id 3 belongs to world 2 here, and id 1 to world 0
// in the tests below. Different groups show the order in which the two are kept.
TEST_F(FieldItemTest, AWorldTakesAllItsRecordsInFileOrderUntilAnIdOfZero) {
  romgen::ItemPatternWriter w;
  for (int group : {5, 6}) {
    romgen::ItemPatternRecord r;
    r.id = 3;
    r.group = group;
    w.add(r);
  }
  std::vector<unsigned char> bytes = w.bytes();
  FieldItemDropData d;
  d.LoadItemPatternBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), 2);
  ASSERT_EQ(d.GetPatternNum(), 2) << "both records of id 3 serve world 2";
  EXPECT_EQ(d.GetPatternWord(0, FieldItemDropData::kWordGroup), 5);
  EXPECT_EQ(d.GetPatternWord(1, FieldItemDropData::kWordGroup), 6);
  // An id-0 record in front hides them.
  std::vector<unsigned char> hidden(FieldItemDropData::kRecordSize, 0);
  // The record of zeros has id 0, which ends the scan at once. The two good records behind it are
  // not reached, though their bytes are whole.
  hidden.insert(hidden.end(), bytes.begin(), bytes.end());
  FieldItemDropData none;
  none.LoadItemPatternBytes(hidden.data(), static_cast<uint32_t>(hidden.size()), 2);
  EXPECT_EQ(none.GetPatternNum(), 0);
}

TEST_F(FieldItemTest, SharedBlocksAndSymbolWeights) {
  // Symbols 7 and 11 have no contents of their own and read those of 6 and 10. Each block here has
  // one entry with weight 100 and otherwise zeros, so the outcome is the same on any draw and no
  // seed is needed.
  romgen::ItemPatternRecord r;
  r.id = 1;
  r.group = 4;
  r.contents[6] = {{40, 2, 100}};
  r.contents[10] = {{41, 1, 0}, {42, 1, 100}};
  // Nine weightless entries come before the real one. Item 43 can be found only if the tenth entry
  // is read too.
  r.contents[9] = std::vector<romgen::ItemPatternRecord::Entry>(9, {1, 1, 0});
  r.contents[9].push_back({43, 1, 100});
  r.weights[6] = 55;
  romgen::ItemPatternWriter w;
  w.add(r);
  const std::vector<unsigned char> bytes = w.bytes();
  FieldItemDropData d;
  d.LoadItemPatternBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
  ASSERT_EQ(d.GetPatternNum(), 1);
  struct Case {
    int symbol;
    int item;
    int value;
  };
  for (const Case& c : std::vector<Case>{{7, 40, 2}, {6, 40, 2}, {11, 42, 1}, {9, 43, 1}}) {
    int item = 0;
    int value = 0;
    // The last argument says how the key is read: true looks for a group, false takes it as the
    // index of a pattern. Only index 0 exists here, which is why key 1 by index is refused below.
    ASSERT_TRUE(d.SetDropItem(4, c.symbol, &item, &value, true)) << c.symbol;
    EXPECT_EQ(item, c.item) << c.symbol;
    EXPECT_EQ(value, c.value) << c.symbol;
  }
  // A symbol outside 0-12 still takes one number; a pattern that is not there takes none.
  struct Refused {
    int key;
    bool byGroup;
    int symbol;
    int draws;
  };
  // The order of the checks shows in the numbers used. The pattern is looked up first, so a
  // missing group 5 with the bad symbol 13 costs nothing, while group 4 with the same symbol costs
  // one number.
  for (const Refused& c : std::vector<Refused>{{4, true, 13, 1}, {4, true, -1, 1}, {5, true, 6, 0}, {1, false, 6, 0}, {5, true, 13, 0}}) {
    Vop::Random::SetSeed(77);
    // Works out what the generator must give after the call: from the same seed, skip as many
    // numbers as the call should use and note the next one. If the call took one more or one less,
    // the later comparison would fail.
    for (int k = 0; k < c.draws; ++k) Vop::Random::RandInt(100);
    const int expected = Vop::Random::RandInt(100);
    Vop::Random::SetSeed(77);
    // A value no table gives, so the check after the call shows that a refused draw leaves the
    // output untouched. The second output may be null here.
    int item = -5;
    EXPECT_FALSE(d.SetDropItem(c.key, c.symbol, &item, nullptr, c.byGroup)) << c.key << " " << c.symbol;
    EXPECT_EQ(item, -5);
    EXPECT_EQ(Vop::Random::RandInt(100), expected) << c.key << " " << c.symbol << ": numbers taken";
  }
  EXPECT_EQ(d.GetSymbolRand(0, 6), 55);
  EXPECT_EQ(d.GetSymbolRand(0, 7), 0) << "symbol 7 has no weight of its own";

  // Every symbol its own block and weight (7 and 11 share those of 6 and 10).
  romgen::ItemPatternRecord all;
  all.id = 1;
  all.group = 5;
  // Item 100 + s and weight 20 + s differ for each symbol, so a block or weight read from the
  // wrong place shows up as a wrong number.
  for (int s = 0; s < 13; ++s) {
    if (s == 7 || s == 11) continue;
    all.contents[static_cast<std::size_t>(s)] = {{100 + s, 1, 100}};
    all.weights[static_cast<std::size_t>(s)] = 20 + s;
  }
  romgen::ItemPatternWriter every;
  every.add(all);
  const std::vector<unsigned char> allBytes = every.bytes();
  FieldItemDropData e;
  e.LoadItemPatternBytes(allBytes.data(), static_cast<uint32_t>(allBytes.size()), 0);
  ASSERT_EQ(e.GetPatternNum(), 1);
  for (int s = 0; s < 13; ++s) {
    // Contents are shared, weights are not: symbol 7 gives item 106 from the block of 6, yet its
    // own weight reads 0.
    const int own = s == 7 ? 6 : s == 11 ? 10 : s;
    int item = 0;
    int value = 0;
    ASSERT_TRUE(e.SetDropItem(5, s, &item, &value, true)) << s;
    EXPECT_EQ(item, 100 + own) << s;
    EXPECT_EQ(e.GetSymbolRand(0, s), s == 7 || s == 11 ? 0 : 20 + s) << s;
  }
}

// The contents draw is 1 to 100: with weights 60 and 40 the draw 60 still takes the first
// entry and 61 the second; a block of 70 leaves the draws 71 to 100 empty.
TEST_F(FieldItemTest, TheContentsDrawRunsFromOneToAHundred) {
  romgen::ItemPatternRecord r;
  r.id = 1;
  r.group = 4;
  r.contents[1] = {{50, 1, 60}, {51, 1, 40}};
  r.contents[2] = {{52, 1, 70}};
  romgen::ItemPatternWriter w;
  w.add(r);
  const std::vector<unsigned char> bytes = w.bytes();
  FieldItemDropData d;
  d.LoadItemPatternBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
  // A seed whose next RandInt(100) is the wanted number, found by trying.
  auto seedFor = [](int wanted) {
    // This lambda hides the function of the same name above; the range is fixed at 100 here. As
    // there, the search consumes the draw, so the loop below seeds again with the result.
    for (unsigned seed = 1; seed < 100000; ++seed) {
      Vop::Random::SetSeed(seed);
      if (Vop::Random::RandInt(100) == wanted) return seed;
    }
    ADD_FAILURE() << "no seed draws " << wanted;
    return 1u;
  };
  struct Case {
    int symbol;
    int raw;   // RandInt(100), one less than the draw
    int item;  // -1: nothing
  };
  // The draw is the raw number plus 1. For symbol 1, raw 59 is draw 60 and still within the first
  // weight of 60, while raw 60 is draw 61 and goes to item 51. For symbol 2, raw 69 is draw 70 and
  // the last hit; raw 70 passes the whole sum.
  const Case cases[] = {{1, 0, 50}, {1, 59, 50}, {1, 60, 51}, {1, 99, 51}, {2, 68, 52}, {2, 69, 52}, {2, 70, -1}};
  for (const Case& c : cases) {
    Vop::Random::SetSeed(seedFor(c.raw));
    // Starts at the mark for nothing, so one comparison covers both outcomes: a failed draw has to
    // leave it at -1.
    int item = -1;
    int value = 0;
    EXPECT_EQ(d.SetDropItem(4, c.symbol, &item, &value, true), c.item != -1) << c.symbol << " draw " << c.raw + 1;
    EXPECT_EQ(item, c.item) << c.symbol << " draw " << c.raw + 1;
  }
}

// --- the store and the placement ---

TEST_F(FieldItemTest, ListsShareOneIndexSpaceAndFullListsRefuse) {
  // GetEnd gives the last index of the list that an index falls in, and 0 for an index past them
  // all.
  EXPECT_EQ(FieldItemGenerator::GetEnd(0), 511);
  EXPECT_EQ(FieldItemGenerator::GetEnd(541), 541);
  EXPECT_EQ(FieldItemGenerator::GetEnd(600), 621);
  EXPECT_EQ(FieldItemGenerator::GetEnd(672), 0);
  struct List {
    int first, last;
  };
  // The six lists hold 512, 30, 30, 20, 30 and 50 records, 672 in all, so 671 is the last valid
  // index. Asking with either end of a list must give the same end.
  for (const List& l : {List{0, 511}, List{512, 541}, List{542, 571}, List{572, 591}, List{592, 621}, List{622, 671}}) {
    EXPECT_EQ(FieldItemGenerator::GetEnd(l.first), l.last) << l.first;
    EXPECT_EQ(FieldItemGenerator::GetEnd(l.last), l.last) << l.last;
  }
  EXPECT_EQ(gen.GetItemData(672), nullptr);
  FieldItemGenerator::ITEM_DATA d;
  // A record counts as blank while its symbol is -1. Without this line the loop below could not
  // fill the list.
  d.symbol = 0;
  EXPECT_EQ(gen.SetItemDataBlank(672, d), -1);
  // Each call takes the first blank record from the given start to the end of that list. It does
  // not run over into the next list, so the 21st call is refused although 592 is free.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(gen.SetItemDataBlank(572, d), 572 + i);
  EXPECT_EQ(gen.SetItemDataBlank(572, d), -1) << "list 3 holds 20";
  // Create type 3 goes to the list just filled, so no record can be had and no object is made
  // either.
  d.createType = 3;
  EXPECT_EQ(gen.CreateItem(d, 0), nullptr);
}

TEST_F(FieldItemTest, PlacementCountsFollowThePatternAndRepeatWithTheSeed) {
  // Nine points of group 30, the same group as the pattern below. A pattern places its items on
  // the points of its own group.
  std::vector<romgen::PlacementWriter::Point> list;
  for (int n = 1; n <= 9; ++n) list.push_back(point("i_mxxxxxxxxxx_30_0" + std::to_string(n) + "_00", 10.0f * n, 0));
  addPoints("AWA01", list);
  // Builds a table with one record for world 0 whose count limits are given. Symbol 1 carries all
  // the weight and one certain content, so the tests vary nothing but the number placed.
  auto patterns = [](int lo, int hi) {
    romgen::ItemPatternRecord r;
    r.id = 1;
    r.group = 30;
    r.minCount = lo;
    r.maxCount = hi;
    r.weights[1] = 100;
    r.contents[1] = {{kHerb, 2, 100}};
    romgen::ItemPatternWriter w;
    w.add(r);
    return w.bytes();
  };
  // Counts the used records of list 0, where items placed on points are kept.
  auto placed = [this]() {
    int n = 0;
    for (int i = 0; i < 512; ++i) n += gen.GetItemData(i)->symbol != -1 ? 1 : 0;
    return n;
  };
  m_files.write("ItemPattern.bin", patterns(4, 4));
  gen.ItemSetting();
  EXPECT_EQ(placed(), 4);
  EXPECT_EQ(gen.GetItemData(0)->symbol, 1) << "one weighted symbol needs no draw";
  EXPECT_EQ(gen.GetItemData(0)->itemId, kHerb);
  EXPECT_EQ(gen.GetItemData(0)->createType, 0);

  // The upper limit is left out of the draw: limits 2 and 5 give 2, 3 or 4. Equal limits, as in
  // the 4 and 4 above, give exactly that number.
  m_files.write("ItemPattern.bin", patterns(2, 5));
  std::set<int> counts;
  for (unsigned seed = 1; seed < 60; ++seed) {
    // The multiplication spreads neighbouring seeds far apart; it may wrap, which is defined for
    // unsigned numbers. With 59 seeds each of the three counts has ample chance to turn up.
    Vop::Random::SetSeed(seed * 2654435761u);
    gen.ItemSetting();
    counts.insert(placed());
  }
  EXPECT_EQ(counts, (std::set<int>{2, 3, 4}));

  // More than the group's points: as many as there are.
  m_files.write("ItemPattern.bin", patterns(20, 20));
  gen.ItemSetting();
  EXPECT_EQ(placed(), 9);

  m_files.write("ItemPattern.bin", patterns(2, 8));
  std::vector<FieldItemGenerator::ITEM_DATA> first;
  for (int run = 0; run < 2; ++run) {
    // The same seed is given before both runs, because SetupStage draws the count, the points and
    // the symbols from it. The second run then has to repeat the first record for record.
    SynGame_SetFldItemRandSeed(777);
    gen.SetupStage();
    std::vector<FieldItemGenerator::ITEM_DATA> now;
    for (int i = 0; i < 512; ++i) now.push_back(*gen.GetItemData(i));
    if (run == 0) {
      first = now;
      continue;
    }
    for (int i = 0; i < 512; ++i) {
      EXPECT_EQ(now[i].symbol, first[i].symbol) << i;
      EXPECT_EQ(now[i].pointIndex, first[i].pointIndex) << i;
    }
  }
}

// A point's attribute bits name its symbols (bit 3 symbol 4, bit 4 symbol 3, ...); the draw takes
// the first candidate whose weight reaches it, so a weight of 0 still wins a draw of 0.
TEST_F(FieldItemTest, AttributeBitsNameTheirSymbolsAndTheDrawReachesTheFirst) {
  romgen::ItemPatternRecord r;
  r.id = 1;
  r.group = 30;
  // With both counts at 0 nothing is placed. ItemSetting is needed all the same, since it loads
  // the pattern whose weights ConvAttr2Symbol reads.
  r.minCount = 0;
  r.maxCount = 0;
  // Symbols 1 to 12 get a weight and symbol 0 keeps 0, so the tests below can set a weightless
  // candidate against a weighted one.
  for (int sym = 1; sym < 13; ++sym) r.weights[static_cast<std::size_t>(sym)] = 10 + sym;
  romgen::ItemPatternWriter w;
  w.add(r);
  m_files.write("ItemPattern.bin", w.bytes());
  gen.ItemSetting();
  // Indexed by the bit number, so bit 5 stands for symbol 6 and bit 8 for symbol 5. Symbols 7 and
  // 11 have no bit. The loop starts at bit 1, as bit 0 alone gives -1 and is checked by itself.
  const int bySymbol[11] = {0, 1, 2, 4, 3, 6, 9, 10, 5, 8, 12};
  EXPECT_EQ(gen.ConvAttr2Symbol(0, 1u), -1) << "symbol 0 weighs nothing";
  for (int b = 1; b < 11; ++b) EXPECT_EQ(gen.ConvAttr2Symbol(0, 1u << b), bySymbol[b]) << "bit " << b;
  EXPECT_EQ(gen.ConvAttr2Symbol(1, 2u), -1) << "no such pattern";
  Vop::Random::SetSeed(77);
  gen.ConvAttr2Symbol(0, 2u);
  EXPECT_EQ(Vop::Random::Seed(), 77u) << "one candidate takes no draw";
  int zeros = 0;
  // Bits 0 and 1 make symbols 0 and 1 the candidates, with weights 0 and 11. The product stays
  // below 2147483647 up to n = 399, so the seeds are all different. An even choice would give
  // symbol 0 about 200 times; a bare hit on 0 must stay under 60.
  for (unsigned n = 1; n < 400; ++n) {
    Vop::Random::SetSeed(n * 5000011u % 2147483647u);
    const int sym = gen.ConvAttr2Symbol(0, 3u);
    EXPECT_TRUE(sym == 0 || sym == 1) << sym;
    zeros += sym == 0 ? 1 : 0;
  }
  EXPECT_GT(zeros, 0) << "a draw of 0 takes the weightless first candidate";
  EXPECT_LT(zeros, 60);
}

TEST_F(FieldItemTest, CollectMissionsPlaceTheirBoxesFirst) {
  // Two kinds of point are mixed, twenty of each: key points for the mission's boxes and ordinary
  // points for the pattern's items. Enough of both are there, so the counts below are not limited
  // by the points.
  std::vector<romgen::PlacementWriter::Point> list;
  for (int n = 0; n < 20; ++n) {
    char name[32];
    std::snprintf(name, sizeof(name), "i_key_00_%02d", n);
    list.push_back(point(name, 5.0f * n, 0));
    std::snprintf(name, sizeof(name), "i_mxxxxxxxxxx_00_%02d_00", n);
    list.push_back(point(name, 5.0f * n, 50));
  }
  addPoints("AWA01", list);
  romgen::ItemPatternRecord r;
  // The key world's level is 5, and the first custom record with an id not below it is used, which
  // is this one. Its count is fixed at 10.
  r.id = 10;
  r.minCount = 10;
  r.maxCount = 10;
  r.weights[1] = 100;
  r.contents[1] = {{kHerb, 1, 100}};
  romgen::ItemPatternWriter w;
  w.add(r);
  m_files.write("CustomItemPattern.bin", w.bytes());
  // The key world has to be set before SetupStage, which decides from it to use the custom table
  // and to place the mission's boxes.
  FieldItemGenerator::KeyWorld key;
  key.use = true;
  key.level = 5;
  key.missionType = 3;
  key.collectNum = 8;
  key.useMapId = FieldMap::GetMapId("AWA01");
  key.section = 0;
  gen.SetKeyWorld(key);
  // Sets a known state to compare with after the stage is built, since a key world draws from its
  // own sequence and must put the general one back.
  Vop::Random::SetSeed(4242);
  const unsigned int before = Vop::Random::Seed();
  gen.SetupStage();
  EXPECT_EQ(Vop::Random::Seed(), before) << "a key world's own random state comes back";
  std::set<int> boxSymbols;
  int boxes = 0;
  int others = 0;
  for (int i = 0; i < 512; ++i) {
    const auto* d = gen.GetItemData(i);
    if (d->symbol == -1) continue;
    // The counter before its increment equals the index of the record, so this demands that the
    // boxes fill records 0 to 12 without a gap and without another item between them.
    if (d->mission != 0) {
      EXPECT_EQ(i, boxes) << "mission boxes come first";
      EXPECT_EQ(d->itemId, 408);
      EXPECT_EQ(d->value, 1);
      EXPECT_GE(d->symbol, 9);
      EXPECT_LE(d->symbol, 11);
      boxSymbols.insert(d->symbol);
      ++boxes;
    } else {
      ++others;
    }
  }
  // 8 x 1.25 is 10, plus 3 makes 13. That is above the pattern's total of 10, so no place is left
  // for ordinary items.
  EXPECT_EQ(boxes, 13) << "ceil(8 x 1.25 + 3)";
  EXPECT_EQ(boxSymbols, (std::set<int>{9, 10, 11})) << "each of the three boxes drawn";
  EXPECT_EQ(others, 0) << "the mission boxes use up T = 10";
  // Leaving the stage empties both point lists and the records. Points left behind would be
  // counted twice when the next stage reads its own.
  gen.ExitStage();
  EXPECT_TRUE(points.itemNulls.empty());
  EXPECT_TRUE(points.misItemNulls.empty()) << "not read twice by the next stage";
  EXPECT_EQ(gen.GetItemData(0)->symbol, -1);
}

// A row's key has to name the current map to count; the third field then names the i_rare point by
// its number. The record is taken whether or not that point exists, but the object needs it.
TEST_F(FieldItemTest, FixedItemsMatchFiveCharactersAndKeepTheirSlot) {
  addPoints("AWA01", {point("i_rare_01", 1, 2), point("i_rare_02", 3, 4)});
  romgen::FixItemTblWriter w;
  // Row 0 names point 1, row 1 names point 2 and all further rows name point 6, which is not in
  // the list. So two rows make an object and the others merely hold a record.
  for (int i = 0; i < 31; ++i) w.add({"AWA01", -1, 1 + (i == 1 ? 1 : 0) + (i >= 2 ? 5 : 0), 9, kHerb, 1});
  std::vector<unsigned char> bytes = w.bytes();
  // A row whose key has no zero in its six bytes still matches on its five characters.
  std::vector<unsigned char> other(16, 0);
  // Fills the key's six bytes to the last one. Compared as a terminated string it would run on
  // into the rest of the row; compared on five characters it equals AWA01.
  const char key[6] = {'A', 'W', 'A', '0', '1', 'X'};
  std::copy(key, key + 6, other.begin());
  // Put in front so that it gets record 592. That makes 32 matching rows for the 30 records 592 to
  // 621, so the list fills and the rest are turned away.
  bytes.insert(bytes.begin(), other.begin(), other.end());
  gen.LoadFixItemBytes(bytes.data(), bytes.size());
  int taken = 0;
  for (int i = 592; i <= 621; ++i) taken += gen.GetItemData(i)->symbol != -1 ? 1 : 0;
  EXPECT_EQ(taken, 30) << "the 31st row of the map is dropped";
  EXPECT_EQ(gen.GetItemData(592)->pointIndex, 0) << "the unterminated key's row";
  EXPECT_EQ(objects.GetObjectCount(FieldObjectScene::LIST_ITEM), 2u) << "rows without their rare point make none";
  // The list holds the base type, so a cast is needed to reach the item's own questions. The row
  // in front makes no object, so the first object is the one at point 1.
  const auto* box = dynamic_cast<const FieldItem*>(objects.GetItem(0));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getPos(), Vector3(1, 0, 2));
  EXPECT_EQ(box->GetCreateType(), 1);
  gen.ExitMap();
  EXPECT_EQ(gen.GetItemData(592)->symbol, -1) << "list 4 is blank once the map is left";
}

// What becomes of a taken item depends on its symbol: 0 and 6 make no object, 7 comes back with
// item 0 and 9 with item -1, each in its opened look.
TEST_F(FieldItemTest, TakenPointItemsComeBackOpenedOrNotAtAll) {
  addPoints("AWA01", {point("i_mxxxxxxxxxx_01_01_00", 0, 0), point("i_mxxxxxxxxxx_01_02_00", 10, 0),
                      point("i_mxxxxxxxxxx_01_03_00", 20, 0), point("i_mxxxxxxxxxx_01_04_00", 30, 0)});
  const int map = FieldMap::GetMapId("AWA01");
  const int symbols[4] = {0, 6, 7, 9};
  for (int i = 0; i < 4; ++i) {
    FieldItemGenerator::ITEM_DATA d;
    d.symbol = symbols[i];
    d.itemId = kHerb;
    d.value = 1;
    d.mapId = map;
    d.pointIndex = i;
    d.createType = 0;
    gen.SetItemData(i, d);
    // The flag number is the record's index in list 0, so record and flag must use the same i.
    // Flags are set before PostFldItem, which reads them while making the objects.
    SynGame_SetFldItemFlg(i, true);
  }
  gen.PostFldItem();
  ASSERT_EQ(objects.GetObjectCount(FieldObjectScene::LIST_ITEM), 2u) << "the glitter and pod 6 are gone";
  const auto* pod = dynamic_cast<const FieldItem*>(objects.GetItem(0));
  const auto* box = dynamic_cast<const FieldItem*>(objects.GetItem(1));
  ASSERT_NE(pod, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(pod->GetType(), 7);
  EXPECT_EQ(pod->GetItemId(), 0) << "an empty pod";
  EXPECT_EQ(box->GetItemId(), -1) << "an opened box";
}

// Monster-item points make no item: their monster stands there until its battle; a point
// item turns to its point's rotation in degrees.
TEST_F(FieldItemTest, MonsterItemPointsPlaceTheirMonstersAndItemsTurnToTheirPoint) {
  // Points 01 to 08 become indices 0 to 7, and record i below sits on point i. All are turned by
  // 90 degrees, so the monsters and the one item can both be checked for it.
  std::vector<romgen::PlacementWriter::Point> list;
  for (int n = 0; n < 8; ++n) {
    char name[32];
    std::snprintf(name, sizeof(name), "i_mxxxxxxxxxx_01_%02d_00", n + 1);
    romgen::PlacementWriter::Point p = point(name, 10.0f * n, 0);
    p.rot[1] = 90.0f;
    list.push_back(p);
  }
  addPoints("AWA01", list);
  struct Added {
    int single, flag;
  };
  std::vector<Added> added;
  // Starts from the links already set, so the object and point lists stay joined; a fresh set
  // would drop them.
  FieldItemGenerator::Links links = gen.GetLinks();
  // Adding 10000 makes it visible which monsters went through this lookup: 10200 was asked for as
  // 200, while 999 and 998 arrive without it.
  links.encountKeyGroupId = [](int kind) { return 10000 + kind; };
  links.addItemMonster = [&added](int single, int flag, const Vector3&, float rot) {
    EXPECT_FLOAT_EQ(rot, 90.0f);
    added.push_back({single, flag});
  };
  gen.SetLinks(links);
  const int map = FieldMap::GetMapId("AWA01");
  // Items 505 to 510 each stand for a monster. The second 505, at index 6, has its flag set below
  // and must be missing from the result; the herb at index 7 is the one ordinary item.
  const int ids[8] = {505, 506, 507, 508, 509, 510, 505, kHerb};
  for (int i = 0; i < 8; ++i) {
    FieldItemGenerator::ITEM_DATA d;
    d.symbol = 6;
    d.itemId = ids[i];
    d.value = 1;
    d.mapId = map;
    d.pointIndex = i;
    d.createType = 0;
    gen.SetItemData(i, d);
  }
  SynGame_SetFldItemFlg(6, true);  // its battle was started
  gen.PostFldItem();
  std::vector<std::pair<int, int>> got;
  // Added has no comparison of its own, so the values are copied into pairs, which the test
  // library can compare and print.
  for (const Added& a : added) got.emplace_back(a.single, a.flag);
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{10200, 0}, {10212, 1}, {10564, 2}, {10639, 3}, {999, 4}, {998, 5}}));
  ASSERT_EQ(objects.GetObjectCount(FieldObjectScene::LIST_ITEM), 1u) << "only the herb is an item";
  const auto* herb = dynamic_cast<const FieldItem*>(objects.GetItem(0));
  ASSERT_NE(herb, nullptr);
  EXPECT_NEAR(herb->getRot().y, kPi / 2.0f, 1e-5f) << "90 degrees";
}

// Fixed rows: equipment keeps its value as its grade; a taken pod of symbol 7 whose second
// flag is set too stays away but holds its slot; leaving the map blanks lists 1 to 5 only.
TEST_F(FieldItemTest, FixedRowsGradeEquipmentAndATakenPodStaysAway) {
  // The rows give map, event flag, point number, symbol, item and value. The first has -1 for no
  // flag.
  addPoints("AWA01", {point("i_rare_01", 1, 2), point("i_rare_02", 3, 4)});
  romgen::FixItemTblWriter w;
  w.add({"AWA01", -1, 1, 9, kSword, 2});
  w.add({"AWA01", 1300, 2, 7, kHerb, 1});
  const std::vector<unsigned char> bytes = w.bytes();
  SynGame_SetEvtBitFlg(1300, 1);
  // A pod of symbol 7 has a second flag 1100 above its own, here 1300 and 2400. Both have to be
  // set before the rows are loaded, because loading also makes the objects.
  SynGame_SetEvtBitFlg(2400, 1);
  gen.LoadFixItemBytes(bytes.data(), bytes.size());
  EXPECT_EQ(gen.GetItemData(592)->grade, 2) << "the value is the grade of a fixed piece";
  EXPECT_NE(gen.GetItemData(593)->symbol, -1) << "the taken pod holds its slot";
  EXPECT_EQ(objects.GetObjectCount(FieldObjectScene::LIST_ITEM), 1u) << "but makes no object";
  SynGame_SetEvtBitFlg(1300, 0);
  SynGame_SetEvtBitFlg(2400, 0);

  FieldItemGenerator::ITEM_DATA d;
  d.symbol = 0;
  d.itemId = kHerb;
  // Puts a record at the start of lists 0, 1, 2, 3 and 5. List 4 is not named, since its record
  // 592 was filled by the rows loaded above.
  for (int index : {0, 512, 542, 572, 622}) gen.SetItemData(index, d);
  gen.ExitMap();
  EXPECT_EQ(gen.GetItemData(0)->symbol, 0) << "list 0 keeps its records";
  for (int index : {512, 542, 572, 592, 622}) EXPECT_EQ(gen.GetItemData(index)->symbol, -1) << index;
}

// A key world reads each map's key-world points as well.
TEST_F(FieldItemTest, AKeyWorldReadsTheKeyPointsToo) {
  // One ordinary point in the map's own entry and two in its key entry, so the total tells which
  // entries were read: 1 without a key world, 3 with it.
  romgen::PlacementWriter normal;
  normal.add(point("i_mxxxxxxxxxx_01_01_00", 5.0f, 7.0f));
  romgen::PlacementWriter extra;
  extra.add(point("i_mxxxxxxxxxx_01_02_00", 9.0f, 1.0f));
  extra.add(point("i_mxxxxxxxxxx_01_03_00", 9.0f, 3.0f));
  romgen::XbbWriter archive;
  archive.add("AWA01_I.bin", normal.bytes());
  archive.add("AWA01_I_KEY.bin", extra.bytes());
  m_files.write("../Field/ItemData/A_I.xbb", archive.bytes());
  for (bool keyWorld : {false, true}) {
    // Empties the list first, or the second round would add its points to those of the first and
    // the counts would mean nothing.
    points.ResetItemPosData();
    FieldItemGenerator::KeyWorld key;
    key.use = keyWorld;
    gen.SetKeyWorld(key);
    gen.SetupStage();
    EXPECT_EQ(points.itemNulls.size(), keyWorld ? 3u : 1u) << keyWorld;
  }
}

// --- touching, searching and opening ---

TEST_F(FieldItemTest, AGlitterIsTakenWithinTenUnitsAndNotInFlight) {
  FieldItem* glitter = make(0, kHerb, 1, Vector3());
  ASSERT_NE(glitter, nullptr);
  // The distance must be below 10; at exactly 10 the item is out of reach.
  for (const auto& [d, ok] : std::vector<std::pair<float, bool>>{{9.99f, true}, {10.0f, false}}) {
    player.initPos(Vector3(d, 0, 0), false);
    EXPECT_EQ(glitter->IsGetDist(), ok) << d;
  }
  player.initPos(Vector3(0, 0, 3), false);
  player.setDir(kPi);
  EXPECT_TRUE(glitter->DoAction(&player)) << "whatever the facing";

  // The arguments are symbol, starting state, item and value. Starting in flight, it must refuse
  // to be taken although the player is near enough to both its start and its landing place.
  FieldItem* drop = gen.CreateMonsterItemData(4, FieldItem::STATE_FLYING, 511, 30);
  ASSERT_NE(drop, nullptr);
  drop->setActive(true);
  drop->initPos(Vector3(0, 5, 0), false);
  // The home position is where the flight ends, and the item is placed there exactly once it has
  // landed.
  drop->SetHomePos(Vector3(0, 0, 2));
  // Ten updates are flight and the eleventh lands the item, so the state is read after one more
  // update outside the loop.
  for (int f = 0; f < 10; ++f) {
    EXPECT_FALSE(drop->DoAction(&player)) << f;
    drop->update();
  }
  drop->update();
  EXPECT_EQ(drop->GetState(), FieldItem::STATE_CLOSED);
  EXPECT_EQ(drop->getPos(), Vector3(0, 0, 2));
  EXPECT_TRUE(drop->DoAction(&player));
}

// A gimmick's drop flies over its own frames and gravity: the peak height follows the gravity,
// and it is taken only once landed.
TEST_F(FieldItemTest, AStartedFlightTakesItsOwnFramesAndGravity) {
  struct Case {
    int frames;
    float gravity;
  };
  // Two lengths and two gravities, so that a fixed built-in value for either one would fail in at
  // least one round.
  for (const Case& c : {Case{20, 4.9f}, Case{29, 3.1f}}) {
    FieldItem* drop = make(0, kHerb, 1, Vector3());
    ASSERT_NE(drop, nullptr);
    drop->StartFlight(Vector3(0, 200, 0), Vector3(30, 0, 0), c.frames, c.gravity);
    EXPECT_EQ(drop->GetState(), FieldItem::STATE_FLYING);
    EXPECT_EQ(drop->GetFlightFrames(), c.frames);
    // Starts far below any height, so the first frame sets it.
    float peak = -1e9f;
    for (int f = 0; f < c.frames; ++f) {
      EXPECT_FALSE(drop->DoAction(&player)) << c.frames << " frame " << f;
      drop->update();
      peak = std::max(peak, drop->getPos().y);
      // x advances by a frames-th of the way each frame.
      EXPECT_NEAR(drop->getPos().x, 30.0f / static_cast<float>(c.frames) * static_cast<float>(f + 1), 1e-3f);
    }
    // Turns the gravity into a drop per frame squared: 4.9 x 64 / 900 is about 0.348.
    const float g = c.gravity * 64.0f / 30.0f / 30.0f;
    const float n = static_cast<float>(c.frames);
    // The starting speed that brings the height to 0 after n frames. For 20 frames at 4.9 it is
    // about -6.52, and 200 - 130.3 - 69.7 gives 0.
    const float v = g * n * 0.5f + (0.0f - 200.0f) / n;
    float expectPeak = 200.0f;
    for (int k = 0; k < c.frames; ++k) expectPeak = std::max(expectPeak, 200.0f + v * k - g * k * k * 0.5f);
    EXPECT_NEAR(peak, expectPeak, 1e-2f) << c.frames;
    // As with the monster's drop, the frames of the flight are followed by one update that lands
    // the item and sets the end position exactly.
    drop->update();
    EXPECT_EQ(drop->GetState(), FieldItem::STATE_CLOSED) << c.frames;
    EXPECT_EQ(drop->getPos(), Vector3(30, 0, 0));
  }
}

TEST_F(FieldItemTest, SearchAreasByKind) {
  struct Case {
    int symbol;
    Vector3 player;
    float playerDir;
    bool ok;
    const char* what;
  };
  // The item faces +z; a player at +z looks back at it with facing pi.
  const std::vector<Case> cases = {
      {9, {0, 0, 10}, kPi, true, "box from the front"},
      {9, {0, 0, -10}, 0.0f, false, "box from behind"},
      {9, {10, 0, 0}, -kPi / 2, true, "box from the side, within 120"},
      {6, {0, 0, -8}, 0.0f, true, "pod from behind"},
      {6, {0, 0, 8}, 0.0f, false, "pod, player facing away"},
      {6, {0, 0, 8}, kPi - 1.5f, true, "pod, player within 90 of the item"},
      {12, {0, -1.9f, 10}, kPi, true, "well from below within 2"},
      {12, {0, -2.1f, 10}, kPi, false, "well from more than 2 below"},
      {9, {0, 0, 30}, kPi, false, "beyond 21 x 1.35"},
  };
  // Each round has a fresh item at the origin, and the player is moved around it. Two cases sit
  // close to a limit: pi - 1.5 is 1.5 radians, about 86 degrees, off the item, and 21 x 1.35 is
  // 28.35, just short of 30.
  for (const Case& c : cases) {
    FieldItem* item = make(c.symbol, kHerb, 1, Vector3());
    ASSERT_NE(item, nullptr);
    player.initPos(c.player, false);
    player.setDir(c.playerDir);
    EXPECT_EQ(item->IsActionArea(&player), c.ok) << c.what;
    // IsActionArea looks at place and facing alone. DoAction on a searched item also asks what the
    // player targets, so the target is set before it is called.
    player.target = item;
    EXPECT_EQ(item->DoAction(&player), c.ok) << c.what;
    // Cleared before the item is deleted, so the player does not keep a pointer to it.
    player.target = nullptr;
    gen.DeleteItem(item);
  }
}

// The per-symbol table: model, hit radius, search length (before the 1.35 adjustment), search
// half-angle, the player's opening motion and the opening sound.
TEST_F(FieldItemTest, EachSymbolsModelHitSearchMotionAndSound) {
  struct Case {
    int symbol;
    float hit, search, degrees;
    int motion;
    uint32_t se;  // 0: none
  };
  const Case cases[] = {
      {0, 0, 20, 180, 14, 800},  {5, 0, 20, 180, 14, 800},  {6, 4, 10, 180, 13, 798},   {7, 4, 10, 180, 13, 798},
      {8, 17, 24, 180, 18, 372}, {9, 10, 21, 120, 14, 292}, {11, 10, 21, 120, 14, 292}, {12, 15, 22, 180, 17, 0},
  };
  std::vector<uint32_t> played;
  // Kept so that the fixture's callbacks can be put back; the replacement below refers to a vector
  // local to this test.
  const FieldItem::Services before = FieldItem::GetServices();
  FieldItem::Services s = before;
  s.playSe = [&played](uint32_t id) { played.push_back(id); };
  FieldItem::SetServices(s);
  for (const Case& c : cases) {
    // Models take every second id: symbol 9 has 729 + 18 = 747. The id after each one is its
    // camera collision, tested further down.
    EXPECT_EQ(FieldItem::GetResId(c.symbol), 729 + 2 * c.symbol);
    EXPECT_FLOAT_EQ(FieldItem::GetHitSize(c.symbol), c.hit) << c.symbol;
    // The table length is stretched on the way out, so a box searched from 21 reaches 28.35.
    EXPECT_FLOAT_EQ(FieldItem::GetSearchLength(c.symbol), c.search * 1.35f) << c.symbol;
    EXPECT_NEAR(FieldItem::GetSearchAngle(c.symbol), c.degrees * kPi / 180.0f, 1e-5f) << c.symbol;
    FieldItem* item = make(c.symbol, kHerb, 1, Vector3());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetOpenStartPlayerAnim(), c.motion) << c.symbol;
    played.clear();
    item->OpenSePlay();
    // The callback gets the full id with the bit 1 << 24, which this test does not strip as the
    // fixture does. A sound of 0 in the table means no call at all.
    EXPECT_EQ(played, c.se == 0 ? std::vector<uint32_t>{} : std::vector<uint32_t>{(1u << 24) + c.se}) << c.symbol;
    gen.DeleteItem(item);
  }
  FieldItem::SetServices(before);
}

TEST_F(FieldItemTest, OpeningsGiveTheContentsWithTheirMessage) {
  struct Case {
    int symbol;
    int item;
    int value;
    int message;  // -1 none
    int gold;     // -1: an item
  };
  // Message 0 is for a single item, 1 for several and 2 for gold. Item 512 gives its value
  // exactly, here 100. Item 0 has no contents, so neither a message nor the get sound may come.
  const std::vector<Case> cases = {
      {6, kHerb, 5, 1, -1}, {6, kHerb, 1, 0, -1}, {9, 512, 100, 2, 100}, {0, 0, 0, -1, -1}, {6, kHerb, 2, 1, -1},
  };
  for (const Case& c : cases) {
    messages.clear();
    sounds.clear();
    // Gold and the herb count start from zero in each round, so what the player has afterwards is
    // just what this item gave.
    SynGame_SetGold(0);
    game().player.item[kHerb] = 0;
    FieldItem* item = make(c.symbol, c.item, c.value, Vector3());
    ASSERT_NE(item, nullptr);
    item->Open();
    runOpening(item);
    EXPECT_FALSE(item->IsOpening());
    EXPECT_EQ(item->GetState(), FieldItem::STATE_OPENED);
    if (c.message == -1) {
      EXPECT_TRUE(messages.empty()) << c.item;
      EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 727), 0) << "no get sound";
    } else {
      EXPECT_EQ(messages, (std::vector<int>{120100 + c.message})) << c.item;
      EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 727), 1);
    }
    if (c.gold >= 0) {
      EXPECT_EQ(SynGame_GetGold(), c.gold);
    }
    if (c.item == kHerb) {
      EXPECT_EQ(SynGame_GetItemNum(kHerb), c.value);
    }
    EXPECT_EQ(item->GetItemId(), -1) << "emptied";
    gen.DeleteItem(item);
  }
  // The macro log is not cleared between the cases, so the entry from the case with five herbs is
  // searched for rather than compared by position.
  EXPECT_NE(std::find(macros.begin(), macros.end(), 32 * 100000 + 5), macros.end()) << "the count 5 at 32";

  // Equipment names its grade: grades 0 to 3 give messages 0, 4, 5 and 6, a higher one 0.
  for (const auto& [grade, message] : std::vector<std::pair<int, int>>{{0, 0}, {1, 4}, {2, 5}, {3, 6}, {4, 0}}) {
    messages.clear();
    FieldItem* box = make(9, kSword, 1, Vector3());
    ASSERT_NE(box, nullptr);
    // The grade lives in the generator's record, not in the object, and is read during the
    // opening. It can therefore still be changed after the item was made.
    gen.GetItemData(box->GetDataIndex())->grade = grade;
    box->Open();
    runOpening(box);
    EXPECT_EQ(messages, (std::vector<int>{120100 + message})) << "grade " << grade;
    gen.DeleteItem(box);
  }

  // Gold 511 of value 100: half to one below.
  std::set<int> amounts;
  // Item 511 gives a random share of its value: from 50 up to 99 for a value of 100. It takes many
  // seeds for both ends to show up, and the ordered set then gives them as its first and last
  // element.
  for (unsigned seed = 1; seed < 400; ++seed) {
    Vop::Random::SetSeed(seed * 2654435761u);
    FieldItem* g = make(0, 511, 100, Vector3());
    // Gives the contents directly without running an opening, which keeps 399 rounds quick.
    g->AddGetItem();
    amounts.insert(g->GetGoldGot());
    gen.DeleteItem(g);
  }
  EXPECT_EQ(*amounts.begin(), 50);
  EXPECT_EQ(*amounts.rbegin(), 99);
}

// A rock without flag 1 shows message 3 and stays closed; a glitter interrupted by a battle or a
// window ends emptied, while a searched item's opening goes on.
TEST_F(FieldItemTest, AnUnbreakableRockStaysAndForcedEndsEmptyOnlyGlitters) {
  // Event flag 1 decides whether rocks can be broken. With it off, the opening ends back in the
  // closed state, so the item can be tried again and still has its contents.
  SynGame_SetEvtBitFlg(1, 0);
  FieldItem* rock = make(8, kHerb, 1, Vector3());
  rock->Open();
  runOpening(rock);
  EXPECT_EQ(messages, (std::vector<int>{120103}));
  EXPECT_EQ(rock->GetState(), FieldItem::STATE_CLOSED);
  EXPECT_EQ(rock->GetItemId(), kHerb) << "nothing given";

  // The glitter in its first opening frame, the pod waiting for its key.
  FieldItem::Services s = FieldItem::GetServices();
  // No key is ever pressed, so the pod stays at its message for as long as the test needs it.
  s.messageKeyInput = [] { return false; };
  FieldItem::SetServices(s);
  FieldItem* glitter = make(0, kHerb, 1, Vector3(5, 0, 0));
  FieldItem* pod = make(6, kHerb, 1, Vector3(9, 0, 0));
  glitter->Open();
  pod->Open();
  glitter->update();
  for (int f = 0; f < 5; ++f) pod->update();
  ASSERT_EQ(glitter->GetState(), FieldItem::STATE_OPENING);
  // The battle or window is stood in for by this one call. It goes over the items that are being
  // opened and treats the two kinds differently.
  gen.ForceCloseItemOpen();
  EXPECT_EQ(glitter->GetState(), FieldItem::STATE_OPENED);
  EXPECT_FALSE(glitter->IsOpening());
  EXPECT_FALSE(glitter->isActive());
  EXPECT_EQ(glitter->GetItemId(), -1) << "not given twice";
  EXPECT_TRUE(pod->IsOpening()) << "a searched item is not a glitter";

  // A glitter still in flight is not being opened: a forced end leaves it whole.
  FieldItem* falling = make(0, kHerb, 1, Vector3(20, 0, 0));
  // No update follows, so the item is still at the start of its flight when the forced end comes.
  falling->StartFlight(Vector3(20, 50, 0), Vector3(20, 0, 0), 10, 4.9f);
  gen.ForceCloseItemOpen();
  EXPECT_EQ(falling->GetState(), FieldItem::STATE_FLYING);
  EXPECT_EQ(falling->GetItemId(), kHerb);
  EXPECT_TRUE(falling->isActive());

  // A rock that can be broken shows its world effect 563 where it stands.
  std::vector<std::pair<int, Vector3>> effects;
  // The false answer is taken out again, so that an opening can run to its end as in the tests
  // that set no key callback.
  s.messageKeyInput = nullptr;
  s.worldEffect = [&effects](int effect, const Vector3& at) { effects.emplace_back(effect, at); };
  FieldItem::SetServices(s);
  SynGame_SetEvtBitFlg(1, 1);
  FieldItem* breakable = make(8, kHerb, 1, Vector3(30, 0, 4));
  breakable->Open();
  runOpening(breakable);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].first, 563);
  EXPECT_EQ(effects[0].second, Vector3(30, 0, 4));
  SynGame_SetEvtBitFlg(1, 0);
}

// With no room in the equipment list the opening hands over to a separate flow and waits for its
// result: 1 when the piece was taken, 0 when it was left. The taken flag may be set in the first
// case alone.
TEST_F(FieldItemTest, AFullEquipmentListTakesTheBoxOnlyWhenThePieceIsTaken) {
  // A uid other than 0 marks an equipment slot as used, so this fills the list.
  for (auto& e : game().equip) e.uid = 1;
  ASSERT_TRUE(SynGame_IsEquipMax());
  for (const int result : {0, 1}) {
    bool started = false;
    FieldItem::Services s = FieldItem::GetServices();
    s.startEquipFlow = [&started](int item, int) { started = item == kSword; };
    s.updateEquipFlow = [result] { return result; };
    // Gives the result on the first question, as if the player had decided at once.
    FieldItem::SetServices(s);
    FieldItemGenerator::ITEM_DATA d;
    d.symbol = 9;
    d.itemId = kSword;
    d.value = 1;
    d.createType = 0;
    // A point item in record 3. Its taken flag has the same number, which is the one checked
    // below.
    gen.SetItemData(3, d);
    FieldItem* box = nullptr;
    {
      // Makes the object straight from the record, since CreateItem would pick a record itself.
      // The plain pointer is taken before the object moves into the list, which owns it from then
      // on.
      auto made = std::make_unique<FieldItem>(&gen, 3);
      box = made.get();
      objects.AddItem(std::move(made), FieldItem::GetResId(9));
    }
    SynGame_SetFldItemFlg(3, false);
    box->Open();
    runOpening(box);
    EXPECT_TRUE(started);
    // The box ends opened either way; the flag alone tells whether it will count as taken when the
    // stage is built again.
    EXPECT_EQ(SynGame_GetFldItemFlg(3) != 0, result == 1) << result;
    EXPECT_EQ(box->GetState(), FieldItem::STATE_OPENED);
    // Removes the box so that the second round can reuse record 3 with a new object.
    objects.DeleteItemAll();
  }
}

// The second flag is the first plus 1100, so 1200 also sets 2300. These are the two flags that
// keep such a pod away when the fixed rows are loaded.
TEST_F(FieldItemTest, AFixedPodOfSymbolSevenMarksItselfTwice) {
  for (const int flag : {1200, -1}) {
    FieldItem* pod = make(7, kHerb, 1, Vector3(), 0.0f, 1);
    ASSERT_NE(pod, nullptr);
    pod->SetEventFlag(static_cast<int16_t>(flag));
    pod->Open();
    runOpening(pod);
    if (flag != -1) {
      EXPECT_NE(SynGame_GetEvtBitFlg(1200), 0);
      EXPECT_NE(SynGame_GetEvtBitFlg(2300), 0);
    }
    gen.DeleteItem(pod);
  }
  // With -1 for no flag the sum would be 1099. It must still be 0, which shows that the missing
  // flag is noticed before anything is added.
  EXPECT_EQ(SynGame_GetEvtBitFlg(1099), 0) << "no flag, nothing set";
}

// --- the item manager ---

TEST_F(FieldItemTest, TheManagerShowsByDistanceAndCameraAndRemovesOpenedItems) {
  // Player and camera both stand at the origin and look along +z, so a positive z is in front and
  // a negative one behind.
  FieldItemManager::Frame f;
  f.hasPlayer = true;
  f.player = Vector3(0, 0, 0);
  f.eye = Vector3(0, 0, 0);
  f.target = Vector3(0, 0, 1);
  struct Case {
    Vector3 at;
    bool shown;
  };
  // Behind the camera an item shows up to about 50 units, in front up to 550. The pairs -49.9 and
  // -50.5, and 549 and 551, close in on both limits.
  for (const Case& c : std::vector<Case>{{{0, 0, -40}, true}, {{0, 0, -60}, false}, {{0, 0, 60}, true},
                                         {{0, 0, -49.9f}, true}, {{0, 0, -50.5f}, false}, {{0, 0, 549}, true},
                                         {{0, 0, 551}, false}}) {
    FieldItem* item = make(0, kHerb, 1, c.at);
    // The item comes out of make already active, so the manager has to switch it off where it
    // should not be seen.
    manager.Update(f);
    EXPECT_EQ(item->isActive(), c.shown) << c.at.z;
    gen.DeleteItem(item);
  }
  // One being opened shows behind the camera too.
  FieldItem* opening = make(0, kHerb, 1, Vector3(0, 0, -60));
  opening->SetState(FieldItem::STATE_OPENING);
  manager.Update(f);
  EXPECT_TRUE(opening->isActive()) << "opening, 60 behind the camera";
  gen.DeleteItem(opening);

  // A well (and a rock) is left as it is, behind the camera and far away alike.
  FieldItem* well = make(12, kHerb, 1, Vector3(0, 0, -700));
  well->setActive(true);
  manager.Update(f);
  EXPECT_TRUE(well->isActive());
  gen.DeleteItem(well);

  FieldItem* monsterGlitter = gen.CreateMonsterItemData(0, 0, kHerb, 1);
  // Both glitters stand 600 away from the player, beyond the limit of 550. They differ in where
  // they came from: the monster's drop is removed, the event's item waits for the player to come
  // back.
  monsterGlitter->initPos(Vector3(600, 0, 0), false);
  FieldItem* eventGlitter = make(0, kHerb, 1, Vector3(0, 0, 600));
  // Read now, because the object is gone after the second update and only its record can be looked
  // at.
  const int monsterIndex = monsterGlitter->GetDataIndex();
  monsterGlitter->setActive(true);
  f.running = false;
  manager.Update(f);
  EXPECT_EQ(objects.GetItem(monsterGlitter->GetObjHandle()), monsterGlitter) << "kept while the field is stopped";
  EXPECT_FALSE(monsterGlitter->isActive()) << "but hidden, as any item that far";
  f.running = true;
  manager.Update(f);
  EXPECT_EQ(gen.GetItemData(monsterIndex)->symbol, -1) << "deleted with its record";
  EXPECT_FALSE(eventGlitter->isActive()) << "only hidden";

  FieldItem* box = make(9, kHerb, 1, Vector3(0, 0, 5));
  FieldItem* pod = make(6, kHerb, 1, Vector3(0, 0, 6));
  FieldItem* drop = make(0, kHerb, 1, Vector3(0, 0, 7), 0.0f, 3);
  // Handles and record numbers are noted while the objects live; after the update the pointers to
  // the pod and the drop may not be followed.
  const int podHandle = pod->GetObjHandle();
  const int podIndex = pod->GetDataIndex();
  const int dropHandle = drop->GetObjHandle();
  const int dropIndex = drop->GetDataIndex();
  for (FieldItem* it : {box, pod, drop}) {
    it->Open();
    runOpening(it);
  }
  EXPECT_FALSE(manager.IsDuringOpenItem());
  // Opened items are cleared away only while the field runs, just as far-off drops are.
  f.running = false;
  manager.Update(f);
  EXPECT_EQ(objects.GetItem(podHandle), pod) << "an opened pod stays while the field is stopped";
  f.running = true;
  manager.Update(f);
  EXPECT_NE(objects.GetItem(box->GetObjHandle()), nullptr) << "an opened box stays";
  EXPECT_EQ(objects.GetItem(podHandle), nullptr) << "an opened pod goes";
  EXPECT_EQ(gen.GetItemData(podIndex)->symbol, 6) << "its record stays";
  EXPECT_EQ(objects.GetItem(dropHandle), nullptr) << "an opened drop goes";
  EXPECT_EQ(gen.GetItemData(dropIndex)->symbol, -1) << "with its record";
}

// The world's item-point archive: a sound one says nothing; one cut short says so, naming the
// file, also where no point list takes it.
TEST_F(FieldItemTest, TheItemPointArchiveOfTheWorldIsReadAndADamagedOneSaid) {
  romgen::PlacementWriter placement;
  placement.add(point("ITEM_01", 5.0f, 7.0f));
  romgen::XbbWriter archive;
  archive.add("AWA01_I.bin", placement.bytes());
  const std::vector<unsigned char> sound = archive.bytes();
  std::vector<std::string> lines;
  // Collects the warnings alone, so other log lines cannot upset the comparison.
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    if (priority == ANDROID_LOG_WARN) lines.push_back(text);
  });
  m_files.write("../Field/ItemData/A_I.xbb", sound);
  gen.LoadItemPos();
  EXPECT_TRUE(lines.empty());
  // Ten bytes of the good archive, too few for it to be recognised as one. The warning names the
  // file and this size.
  m_files.write("../Field/ItemData/A_I.xbb", std::vector<unsigned char>(sound.begin(), sound.begin() + 10));
  // Has no links, so there is no list to put points into. The file is still read and checked, and
  // the warning must come exactly once.
  FieldItemGenerator unlinked;
  unlinked.LoadItemPos();
  // The handler writes to a vector of this test, so it is taken out before the test ends.
  tovix2d::setAndroidLogHandler(nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"Field/ItemData/A_I.xbb: is no archive (10 bytes; cut short or damaged)"}));
}

// The hand-over carries a present mark that is off by default, and without it no item is made. The
// box counts as a drop, create type 3, so it goes for good once the player is far off.
TEST_F(FieldItemTest, AfterAWonBattleABoxStandsWhereTheHandOverSays) {
  FieldItemGenerator::AfterBattleItem none;
  EXPECT_EQ(gen.SetMonsterItemAfterBattle(none), nullptr);
  FieldItemGenerator::AfterBattleItem after;
  after.present = true;
  after.itemId = kHerb;
  after.value = 2;
  after.pos = Vector3(0, 0, 20);
  after.dir = 1.0f;
  FieldItem* box = gen.SetMonsterItemAfterBattle(after);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetType(), 9);
  EXPECT_EQ(box->GetCreateType(), 3);
  EXPECT_EQ(box->getPos(), Vector3(0, 0, 20));
  FieldItemManager::Frame f;
  f.hasPlayer = true;
  // The box stands at z = 20, so this puts the player 551 away, one unit past the limit.
  f.player = Vector3(0, 0, 20 + 551);
  manager.Update(f);
  // The count is looked at first, so an empty list gives null without being asked for its first
  // item.
  EXPECT_EQ(objects.GetObjectCount(FieldObjectScene::LIST_ITEM) > 0 ? objects.GetItem(0) : nullptr, nullptr)
      << "beyond 550 the box goes";
}

TEST_F(FieldItemTest, SimpleTableDrawsAndEmptyOnesGiveTheBlankRecord) {
  romgen::ItemPtnSimpleWriter s;
  // The 2 is the entry's value. For equipment it is read as the grade, while for a plain item it
  // would be the amount.
  s.add(4, {{kSword, 2, 100}});
  m_files.write("ItemPtnSimple.bin", s.bytes());
  gen.ItemSetting();
  const FieldItemGenerator::ITEM_DATA sword = gen.GetItemDataFromSimpleTbl(4);
  EXPECT_EQ(sword.itemId, kSword);
  EXPECT_EQ(sword.grade, 2) << "equipment takes the value as its grade";
  const FieldItemGenerator::ITEM_DATA none = gen.GetItemDataFromSimpleTbl(5);
  EXPECT_EQ(none.itemId, -1);
  EXPECT_EQ(none.value, -1);
}

}  // namespace

namespace {

// --- camera collision and the object manager's item kinds ---

TEST_F(FieldItemTest, PlacedItemsLayTheirCameraCollisionWhereTheyStandAndWithdrawItAtExit) {
  // Notes what the item asked for when it was made: the collision's id, its direction and its
  // place.
  struct Laid {
    int resource;
    float dir;
    Vector3 at;
  };
  std::vector<Laid> laid;
  std::vector<int> removed;
  FieldItem::Services s = FieldItem::GetServices();
  s.addCamHit = [&laid](int resource, float dir, const Vector3& at) {
    laid.push_back({resource, dir, at});
    // Each collision needs an id for its later removal. The log is cleared for each case, so the
    // first one is 41 every time, a number unlikely to come about by chance.
    return static_cast<int>(laid.size()) + 40;
  };
  s.removeCamHit = [&removed](int id) { removed.push_back(id); };
  FieldItem::SetServices(s);
  struct Case {
    int symbol;
    int createType;
    bool laid;
  };
  // Point, fixed and event items carry it; dropped and carried items do not.
  const Case cases[] = {{9, 0, true}, {6, 1, true}, {12, 2, true}, {0, 3, false}, {8, 4, false}};
  for (const Case& c : cases) {
    laid.clear();
    removed.clear();
    FieldItem* item = make(c.symbol, kHerb, 1, Vector3(30, 0, -12), 1.5f, c.createType);
    ASSERT_NE(item, nullptr) << c.symbol;
    EXPECT_EQ(objects.GetItemType(static_cast<std::size_t>(item->GetObjHandle())), c.symbol);
    ASSERT_EQ(laid.size(), c.laid ? 1u : 0u) << c.symbol;
    if (c.laid) {
      // One above the item's model id, so symbol 9 has model 747 and collision 748.
      EXPECT_EQ(laid[0].resource, 730 + 2 * c.symbol);
      EXPECT_FLOAT_EQ(laid[0].dir, 1.5f);
      EXPECT_FLOAT_EQ(laid[0].at.x, 30.0f);
      EXPECT_FLOAT_EQ(laid[0].at.z, -12.0f);
      EXPECT_EQ(item->GetCamHit(), 41);
    }
    gen.DeleteItem(item);
    // Deleting the item must hand back the very id it was given. An item that laid nothing must
    // not ask for a removal.
    EXPECT_EQ(removed, c.laid ? std::vector<int>{41} : std::vector<int>{}) << c.symbol;
  }
  EXPECT_EQ(objects.GetItemType(500), 0) << "no item there";
}

// --- the key quest's part in the openings ---

class FieldItemQuestTest : public FieldItemTest {
protected:
  // Starts from the fixture's callbacks and adds the quest's, so sounds and macros are still
  // logged as before.
  void SetUp() override {
    FieldItemTest::SetUp();
    FieldItem::Services s = FieldItem::GetServices();
    s.openMessage = [this](int g, int sec, int n, int time, bool) {
      // The same packing as in the base fixture, but the time is kept too, since the quest changes
      // how long a message stays.
      messages.push_back(g * 10000 + sec * 100 + n);
      times.push_back(time);
    };
    s.goldQuestRunning = [this] { return goldQuest; };
    s.questEndFulfilled = [this] { return ended; };
    s.questSuspend = [this](bool on) { suspends.push_back(on); };
    s.questProgressMessage = [this] { ++progress; };
    s.questGoldText = [this]() -> const unsigned char* { return goldText; };
    // Just item 408 has a text; any other item gets null, which means the quest has nothing to
    // add.
    s.questItemText = [this](int item) -> const unsigned char* { return item == 408 ? itemText : nullptr; };
    s.showText = [this](const unsigned char* text) { shown.push_back(text); };
    s.stopField = [this](int kind) { stops.push_back(kind); };
    s.setInputState = [this](int state) { inputs.push_back(state); };
    s.playerEndOfMove = [this] { ++endOfMove; };
    // Says yes at once and counts how often it was asked. The count shows how many messages waited
    // for a key.
    s.messageKeyInput = [this] {
      ++keys;
      return true;
    };
    // The callbacks read the fields below when they are called, so a test can change the quest
    // between cases without setting them again.
    FieldItem::SetServices(s);
  }

  bool goldQuest = true;
  bool ended = false;
  // Not owned. Null means that there is no text to show.
  const unsigned char* goldText = nullptr;
  const unsigned char* itemText = nullptr;
  std::vector<int> times;
  std::vector<bool> suspends;
  std::vector<const unsigned char*> shown;
  std::vector<int> stops;
  std::vector<int> inputs;
  int progress = 0;
  int endOfMove = 0;
  int keys = 0;
};

// Three questions settle the course: whether a gold quest runs, whether it is now fulfilled, and
// whether the message has been read. The field is held only if the first two are both true.
TEST_F(FieldItemQuestTest, GoldThatEndsTheQuestHoldsTheFieldAndTheEndCheckUntilItsMessageIsRead) {
  struct Case {
    const char* what;
    bool goldQuest, ended;
    int message, time;
    bool held;  // field stopped, end check suspended, then both released
  };
  // The quest has its own gold message, group 21, section 16, number 5. It is shown with time 60
  // while the quest goes on, and with time 0 when the gold ends it. The last case shows that a
  // fulfilled quest which is not about gold changes nothing.
  const Case cases[] = {
      {"the quest goes on", true, false, 211605, 60, false},
      {"the gold ends it", true, true, 211605, 0, true},
      {"no gold quest", false, true, 120102, 60, false},
  };
  for (const Case& c : cases) {
    messages.clear();
    times.clear();
    suspends.clear();
    stops.clear();
    inputs.clear();
    progress = endOfMove = 0;
    goldQuest = c.goldQuest;
    ended = c.ended;
    FieldItem* glitter = make(0, 511, 100, Vector3());
    ASSERT_NE(glitter, nullptr);
    glitter->Open();
    runOpening(glitter);
    EXPECT_EQ(glitter->GetState(), FieldItem::STATE_OPENED) << c.what;
    EXPECT_EQ(messages, std::vector<int>{c.message}) << c.what;
    EXPECT_EQ(times, std::vector<int>{c.time}) << c.what;
    EXPECT_EQ(endOfMove, c.held ? 1 : 0) << c.what;
    // A hold is logged as a pair, the stop with 1 and its release with -1. Order and number both
    // matter: a missing release would leave the field standing still.
    EXPECT_EQ(stops, c.held ? (std::vector<int>{1, -1}) : std::vector<int>{}) << c.what;
    EXPECT_EQ(inputs, c.held ? (std::vector<int>{3, 0}) : std::vector<int>{}) << c.what;
    EXPECT_EQ(suspends, c.held ? (std::vector<bool>{true, false}) : std::vector<bool>{}) << c.what;
    EXPECT_EQ(progress, c.goldQuest ? 1 : 0) << "the quest's macros for its message: " << c.what;
    gen.DeleteItem(glitter);
  }

  // A battle cutting the held message short releases the field and the end check too.
  suspends.clear();
  stops.clear();
  FieldItem::Services s = FieldItem::GetServices();
  // The message never reports itself closed, so the glitter stays in its opening until it is cut
  // off.
  s.messageClosed = [] { return false; };
  FieldItem::SetServices(s);
  goldQuest = ended = true;
  FieldItem* glitter = make(0, 511, 100, Vector3());
  glitter->Open();
  // Enough frames to reach the held message; the state check after them makes sure that the
  // opening has not ended by itself.
  for (int f = 0; f < 5; ++f) glitter->update();
  ASSERT_EQ(glitter->GetState(), FieldItem::STATE_OPENING);
  gen.ForceCloseItemOpen();
  EXPECT_EQ(suspends, (std::vector<bool>{true, false}));
  EXPECT_EQ(stops, (std::vector<int>{1, -1}));
}

TEST_F(FieldItemQuestTest, ASearchedItemAddsTheQuestsTextAfterItsOwnAndWaitsForASecondKey) {
  // The texts are compared by address, not by their letters, so the callbacks and the expected
  // values must use these same arrays.
  static const unsigned char kCollect[] = "collect";
  static const unsigned char kGold[] = "gold";
  struct Case {
    const char* what;
    int symbol, item;
    const unsigned char* itemText;
    const unsigned char* goldText;
    const unsigned char* shown;  // null: none
  };
  // The well holds a herb, so both texts are set but neither fits it. In the last case the item
  // fits, yet its text is null, and no second message may follow.
  const Case cases[] = {
      {"a pod of the collected item", 6, 408, kCollect, nullptr, kCollect},
      {"a box of gold short of the sum", 9, 511, nullptr, kGold, kGold},
      {"a well of another item", 12, kHerb, kCollect, kGold, nullptr},
      {"the collection is complete", 6, 408, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    shown.clear();
    progress = keys = 0;
    itemText = c.itemText;
    goldText = c.goldText;
    // No gold quest runs, so the box of gold opens with the ordinary message and the text comes
    // after it as a separate step.
    goldQuest = false;
    FieldItem* item = make(c.symbol, c.item, 1, Vector3());
    ASSERT_NE(item, nullptr) << c.what;
    item->Open();
    runOpening(item);
    EXPECT_EQ(item->GetState(), FieldItem::STATE_OPENED) << c.what;
    // The quest's text brings its own wait for a key, so two questions are counted. Without a text
    // the opening ends after the first one.
    if (c.shown != nullptr) {
      EXPECT_EQ(shown, std::vector<const unsigned char*>{c.shown}) << c.what;
      EXPECT_EQ(progress, 1) << c.what;
      EXPECT_EQ(keys, 2) << "the get message, then the quest's: " << c.what;
    } else {
      EXPECT_TRUE(shown.empty()) << c.what;
      EXPECT_EQ(keys, 1) << c.what;
    }
    gen.DeleteItem(item);
  }
}

}  // namespace
