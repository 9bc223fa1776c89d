/*
 * Checks how encounter tables are decoded from their binary records and how the lookups work on
 * them. Some tests write a whole area archive and let Init read it through the resource manager,
 * which also collects the enemy rows that the singles refer to. Others hand raw record bytes or
 * finished structs straight to the Add methods, to pin down offsets, signedness and record counts.
 * Encounters name a group by id, groups name singles, and singles name enemy rows, so most lookups
 * follow that chain. The enemy table has to be loaded before Init for rows to be found.
 */
#include "Tarno/Field/FieldEncountData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "../../GameData/TableFiles.h"
#include "../../SampleData.h"
#include "Battle/BtlEnmyPrm.h"
#include "Tarno/Field/FieldResManager.h"
#include "romgen/BtlEnmyPrmWriter.h"
#include "romgen/EncountDataWriter.h"

namespace {

// An area archive written by the data builder and read through the resource manager, over an
// enemy table of three rows (ids 1-3; row 2 holds kind 0).
class FieldEncountTablesTest : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::BtlEnmyPrmWriter enemies;
    // Rows get their ids by position from 1, so id 1 has kind 7, id 2 kind 0 and id 3 kind 9.
    for (unsigned kind : {7u, 0u, 9u}) {
      romgen::EnmyPrmRow row;
      row.kind = kind;
      row.level = 5;
      enemies.add(row);
    }
    m_files.write("BtlEnmyPrm.bin", enemies.bytes());
    int state = -1;
    // The read is asynchronous and is polled while it returns -1, at most 100 times, so a read
    // that does not finish fails the assertion below instead of hanging.
    for (int i = 0; i < 100 && state == -1; ++i) state = BtlEnmyPrm_ReadAync();
    ASSERT_EQ(state, 1);
  }
  // The enemy table is global, so it is released after each test.
  void TearDown() override { BtlEnmyPrm_Release(); }

  // Writes the archive under the name that Init builds from the key TST01, then reads it back. The
  // result comes back by value, apart from the archive.
  FieldEncountData load(const romgen::EncountDataWriter& w) {
    m_files.write("EncountData/Encount_TST01.xbb.gz_kiv", w.bytes());
    FieldEncountData data;
    data.Init("TST01", &m_res);
    return data;
  }

  TableFiles m_files;
  FieldResManager m_res;
};

TEST_F(FieldEncountTablesTest, SinglesDecodeWithTheirBehaviourIdsAndSpeeds) {
  romgen::EncountDataWriter w;
  romgen::SingleMonsterRecord s;
  s.id = 4;
  s.param = 1;
  s.kind = 7;
  // The writer takes the complete id. In the file the escape id is held without its base of 100,
  // which the reader adds again; the large AI works the same way with 400.
  s.escapeAI = 103;
  s.largeAI = 402;
  s.cautStep = 1.25f;
  s.cautMove = -0.5f;
  // Companions are triples in a flat array of nine, so entry 1 lands at indices 3 to 5.
  s.companion[1] = {3, 9, 40};
  s.joinThreshold = 6;
  s.react[1] = true;
  s.dropKind = 2;
  s.dropAmount = 3;
  s.dropChance = 75;
  w.add(s);
  romgen::EncountRecord e;
  e.id = 2;
  e.group = 5;
  e.schedule[0].direction = -90.0f;
  w.add(e);
  romgen::GroupRecord g;
  g.id = 5;
  // Members 0 and 2 are filled and member 1 stays empty, so the list of singles must skip the gap
  // and give 5 and 7.
  g.member[0].single = 5;
  g.member[2].single = 7;
  w.add(g);
  const FieldEncountData data = load(w);

  ASSERT_EQ(data.GetSingleNum(), 1);
  const FieldEncountData::SINGLE_MONSTER_DATA* single = data.GetSingleMonsterData(4);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->escapeAIType, 103);
  EXPECT_EQ(single->largeAIType, 402);
  EXPECT_FLOAT_EQ(single->cautStepBase, 1.25f);
  EXPECT_FLOAT_EQ(single->cautMoveSpeed, -0.5f);
  EXPECT_EQ(single->companion[3], 3);
  EXPECT_EQ(single->companion[4], 9);
  EXPECT_EQ(single->companion[5], 40);
  EXPECT_EQ(single->joinThreshold, 6);
  EXPECT_TRUE(single->joinFlag);
  EXPECT_FALSE(single->reactFlag0);
  EXPECT_TRUE(single->reactDance);
  EXPECT_EQ(single->dropKind, 2);
  EXPECT_EQ(single->dropAmount, 3);
  EXPECT_EQ(single->dropChance, 75);
  EXPECT_EQ(data.GetKindToSingleID(7), 4);
  EXPECT_EQ(data.GetKindToSingleID(8), -1);
  // The argument is the record's id 2, not its position, which is 0.
  EXPECT_FLOAT_EQ(data.GetEncountMonsterData(2)->schedule[0].direction, -90.0f);

  std::vector<short> ids;
  data.GetEncountSingleID(2, &ids);
  EXPECT_EQ(ids, (std::vector<short>{5, 7}));
  // The list is appended to and not cleared, so the two ids of the call before remain.
  data.GetEncountSingleID(3, &ids);
  EXPECT_EQ(ids.size(), 2u) << "no encounter record 3: nothing appended";

  // The count itself is the first index past the end; it and -1 both give null.
  EXPECT_EQ(data.GetSingleMonsterDataIdx(data.GetSingleNum()), nullptr);
  EXPECT_EQ(data.GetSingleMonsterDataIdx(-1), nullptr);
  EXPECT_EQ(data.GetSingleMonsterData(-1), nullptr);
}

// A record whose 16-bit word at byte o holds 40000 + o: every value at or above 32768.
std::vector<unsigned char> highWords(std::size_t size) {
  std::vector<unsigned char> r(size);
  for (std::size_t o = 0; o + 1 < size; o += 2) {
    const unsigned v = 40000u + static_cast<unsigned>(o);
    // Words are stored low byte first: 40000 is 0x9C40 and becomes 0x40, 0x9C.
    r[o] = static_cast<unsigned char>(v & 0xFF);
    r[o + 1] = static_cast<unsigned char>(v >> 8);
  }
  return r;
}

TEST(FieldEncountDataTest, UnsignedFieldsKeepValuesFrom32768) {
  FieldEncountData data;
  // Each buffer is exactly one record long, so every table ends up with a single entry at index 0.
  const std::vector<unsigned char> e = highWords(FieldEncountData::kEncountFileSize);
  const std::vector<unsigned char> g = highWords(FieldEncountData::kGroupFileSize);
  const std::vector<unsigned char> s = highWords(FieldEncountData::kSingleFileSize);
  data.AddEncountBytes(e.data(), e.size());
  data.AddGroupBytes(g.data(), g.size());
  data.AddSingleBytes(s.data(), s.size());
  const FieldEncountData::ENCOUNT_TABLE_DATA& en = *data.GetEncountMonsterDataIdx(0);
  const FieldEncountData::GROUP_MONSTER_DATA& gr = *data.GetGroupMonsterDataIdx(0);
  const FieldEncountData::SINGLE_MONSTER_DATA& si = *data.GetSingleMonsterDataIdx(0);
  struct Case {
    const char* field;
    // A long holds 40000 without wrapping, so a field that was read as signed would show up as a
    // negative number.
    long value;
    int offset;
    int added;  // the id base the record stores on top of the file's value
  };
  // Entries from later array elements, such as schedule[1] or member[3], also pin down the stride
  // of the nested records.
  const Case cases[] = {
      {"encount id", en.id, 0, 0},
      {"stage condition", en.eventFlag, 2, 0},
      {"value B", en.encountFlag, 4, 0},
      {"appear chance", en.appearRate, 10, 0},
      {"reincarnation id", en.reincarnationKind, 12, 0},
      {"appear maximum", en.reincarnationMax, 14, 0},
      {"group id", en.groupMonsterId, 16, 0},
      {"place id", en.route, 18, 0},
      {"appear type", en.schedule[1].appearType, 28, 0},
      {"main AI fine", en.schedule[1].mainAIFine, 32, 0},
      {"main AI bad", en.schedule[1].mainAIBad, 34, 0},
      {"group", gr.id, 0, 0},
      {"second formation", gr.waitFormation, 2, 0},
      {"first formation", gr.moveFormation, 4, 0},
      {"group value", gr.moveRadius, 8, 0},
      {"member single", gr.member[3].singleId, 24, 0},
      {"ecology value", gr.hostile[1].kind, 56, 0},
      {"ecology AI", gr.hostile[1].ecologyAI, 58, 200},
      {"single id", si.id, 0, 0},
      {"enemy id", si.enemyPrmId, 2, 0},
      {"kind", si.kind, 4, 0},
      {"caution search", si.cautSearchType, 6, 0},
      {"ecology search", si.ecoSearchType, 8, 0},
      {"caution value", si.cautionAIType, 10, 0},
      {"turns into", si.linkSingleIdx, 16, 0},
      {"special motion", si.spMotion, 18, 0},
      {"escape AI", si.escapeAIType, 20, 100},
      {"move hit", si.moveType, 22, 0},
      {"height", si.heightOfs, 24, 0},
      {"large AI", si.largeAIType, 26, 400},
      {"reincarnation", si.reincarnationId, 28, 0},
      {"companion chance", si.companion[8], 46, 0},
      {"join threshold", si.joinThreshold, 48, 0},
      {"value D", si.valueD[2], 56, 0},
      {"join tag", si.joinTag[2], 62, 0},
      {"drop kind", si.dropKind, 72, 0},
      {"drop item", si.dropItem, 74, 0},
      {"drop amount", si.dropAmount, 76, 0},
      {"drop chance", si.dropChance, 78, 0},
  };
  // The ecology AI at byte 58 has the base 200, for example, so it must read 40000 + 58 + 200 =
  // 40258.
  for (const Case& c : cases) EXPECT_EQ(c.value, 40000 + c.offset + c.added) << c.field;
  // The signed values stay signed.
  EXPECT_LT(en.schedule[0].direction, 0.0f);
  // A float's sign is the top bit of its upper word. Every word here is at least 0x9C40 and has
  // that bit set, so all floats come out negative.
  EXPECT_LT(gr.speed, 0.0f);
  EXPECT_LT(si.cautStepBase, 0.0f);
  EXPECT_LT(gr.member[3].scale, 0.0f);
  // Lookups by such ids find their records.
  EXPECT_EQ(data.GetSingleMonsterData(40000), &si);
  // The kind is at byte 4 and therefore reads 40004, while the id at byte 0 reads 40000.
  EXPECT_EQ(data.GetKindToSingleID(40004), 40000);
  std::vector<short> ids;
  // As a short, 40000 becomes -25536, so the id has to be matched with this wrapping in mind.
  data.GetEncountSingleID(static_cast<short>(40000), &ids);
  EXPECT_EQ(data.GetEncountMonsterData(40000), &en);
  ASSERT_EQ(ids.size(), 0u) << "the group id 40016 names no group record";
}

// Every flag word reads true only for the value 1, each at its own offset.
TEST(FieldEncountDataTest, FlagWordsAreTrueOnlyForOneAtTheirOwnOffset) {
  using Data = FieldEncountData;
  struct Case {
    const char* flag;
    std::size_t recordSize;
    int offset;
    // A plain function pointer is enough because the lambdas below capture nothing.
    bool (*read)(const Data&);
  };
  const Case cases[] = {
      {"flag 1", Data::kEncountFileSize, 6, [](const Data& d) -> bool { return d.GetEncountMonsterDataIdx(0)->fineWeather; }},
      {"flag 2", Data::kEncountFileSize, 8, [](const Data& d) -> bool { return d.GetEncountMonsterDataIdx(0)->badWeather; }},
      {"group flag", Data::kGroupFileSize, 10, [](const Data& d) -> bool { return d.GetGroupMonsterDataIdx(0)->reducedAnim; }},
      {"join flag", Data::kSingleFileSize, 50, [](const Data& d) -> bool { return d.GetSingleMonsterDataIdx(0)->joinFlag; }},
      {"reaction 0", Data::kSingleFileSize, 64, [](const Data& d) -> bool { return d.GetSingleMonsterDataIdx(0)->reactFlag0; }},
      {"dance", Data::kSingleFileSize, 66, [](const Data& d) -> bool { return d.GetSingleMonsterDataIdx(0)->reactDance; }},
      {"shock", Data::kSingleFileSize, 68, [](const Data& d) -> bool { return d.GetSingleMonsterDataIdx(0)->reactShock; }},
      {"whistle", Data::kSingleFileSize, 70, [](const Data& d) -> bool { return d.GetSingleMonsterDataIdx(0)->reactWhistle; }},
  };
  for (const Case& c : cases) {
    // 257 is 0x0101: its low byte alone would look like 1, so the value proves that the whole word
    // is compared. 2 shows that nonzero is not enough.
    for (const unsigned value : {0u, 1u, 2u, 257u}) {
      std::vector<unsigned char> r(c.recordSize, 0);
      r[static_cast<std::size_t>(c.offset)] = static_cast<unsigned char>(value & 0xFF);
      r[static_cast<std::size_t>(c.offset) + 1] = static_cast<unsigned char>(value >> 8);
      Data data;
      // The record size doubles as the tag for the table, which works only while the three sizes
      // differ.
      if (c.recordSize == Data::kEncountFileSize) data.AddEncountBytes(r.data(), r.size());
      else if (c.recordSize == Data::kGroupFileSize) data.AddGroupBytes(r.data(), r.size());
      else data.AddSingleBytes(r.data(), r.size());
      EXPECT_EQ(c.read(data), value == 1) << c.flag << " = " << value;
    }
  }
}

// Every group record with the id adds its members, in table order.
TEST(FieldEncountDataTest, EveryGroupRecordOfTheIdAddsItsMembers) {
  FieldEncountData data;
  // The braces zero every field, and members left at 0 add nothing to the list.
  FieldEncountData::GROUP_MONSTER_DATA g{};
  g.id = 3;
  g.member[0].singleId = 5;
  g.member[2].singleId = 7;
  data.AddGroupMonsterData(g);
  FieldEncountData::GROUP_MONSTER_DATA other{};
  other.id = 4;
  other.member[0].singleId = 9;
  data.AddGroupMonsterData(other);
  // A second record with id 3, after one with id 4, shows that the search does not stop at the
  // first match or at a different id.
  FieldEncountData::GROUP_MONSTER_DATA again{};
  again.id = 3;
  again.member[1].singleId = 8;
  data.AddGroupMonsterData(again);
  std::vector<short> ids;
  data.GetGroupSingleID(3, &ids);
  EXPECT_EQ(ids, (std::vector<short>{5, 7, 8}));
}

TEST_F(FieldEncountTablesTest, EnemyRowsComeFromTheSinglesAndTheirCompanionsLeavingOutInvalidIds) {
  romgen::EncountDataWriter w;
  romgen::SingleMonsterRecord a;
  a.id = 1;
  // This single refers to enemy row 3, whose kind is 9.
  a.param = 3;
  // The first number of the triple is the enemy row, so row 1 with kind 7 is collected as well.
  a.companion[0] = {1, 7, 10};
  a.companion[2] = {9, 0, 10};  // past the table
  w.add(a);
  romgen::SingleMonsterRecord b;
  b.id = 2;
  b.param = 0;  // the kind is handed instead
  b.kind = 12;
  w.add(b);
  const FieldEncountData data = load(w);

  // Rows 3 and 1 remain. Row 9 is past the table and 0 is no valid id, so neither is counted.
  EXPECT_EQ(data.GetEnemyNum(), 2);
  ASSERT_NE(data.GetEnemyPrmData(3), nullptr);
  EXPECT_EQ(data.GetEnemyPrmData(3)->kind, 9);
  ASSERT_NE(data.GetEnemyPrmData(1), nullptr);
  EXPECT_EQ(data.GetEnemyPrmData(1)->kind, 7);
  EXPECT_EQ(data.GetEnemyPrmData(9), nullptr) << "no valid row: left out";
  EXPECT_EQ(data.GetEnemyPrmData(0), nullptr);
  // Init copies what it needs and then lets the archive go, so its members have no size any more.
  EXPECT_EQ(m_res.GetEncountDataSize("SingleMonster.bin"), 0u) << "the archive is released";
}

TEST_F(FieldEncountTablesTest, MemberSizesGiveTheCountsAndAMissingArchiveGivesNone) {
  romgen::EncountDataWriter w;
  for (int id : {1, 2}) {
    romgen::GroupRecord g;
    g.id = id;
    w.add(g);
  }
  std::vector<unsigned char> groups = w.groupBytes();
  // Two records of 60 bytes make 120; the extra byte is not a whole record and is dropped.
  groups.push_back(0);  // 121 bytes
  FieldEncountData data;
  data.AddGroupBytes(groups.data(), groups.size());
  EXPECT_EQ(data.GetGroupNum(), 2);
  // One byte short of two 80-byte records, so only one counts.
  std::vector<unsigned char> singles(159, 0);
  data.AddSingleBytes(singles.data(), singles.size());
  EXPECT_EQ(data.GetSingleNum(), 1);
  data.Exit();
  EXPECT_EQ(data.GetGroupNum() + data.GetSingleNum() + data.GetEnemyNum(), 0);

  FieldEncountData none;
  // Neither a key without an archive nor a null key is an error: the tables just stay empty.
  none.Init("NONE1", &m_res);
  none.Init(nullptr, &m_res);
  EXPECT_EQ(none.GetEncountNum() + none.GetGroupNum() + none.GetSingleNum() + none.GetEnemyNum(), 0);
}

// The sample map of reactions names every caution and escape id in its singles and every
// ecology id in its groups' hostile pairs.
TEST_F(FieldEncountTablesTest, TheSampleReactionMapCoversEveryReactionId) {
  std::filesystem::path out;
  // Only the scenarioskip part of the sample data is built, into a folder whose path comes back in
  // out.
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane_eco_", {"scenarioskip"}, &out));
  std::ifstream in(out / "Param" / "EncountData" / "Encount_ECO01.xbb.gz_kiv", std::ios::binary);
  ASSERT_TRUE(in.good());
  // The bytes are all read into memory before the built folder is removed.
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(out);
  // The archive moves to the test's own files, so Init reads it like any other area.
  m_files.write("EncountData/Encount_ECO01.xbb.gz_kiv", bytes);
  FieldEncountData data;
  data.Init("ECO01", &m_res);
  // Sets are used because several records may name the same id; the checks below only ask whether
  // it occurs.
  std::set<int> cautions, escapes, ecologies;
  for (int i = 0; i < data.GetSingleNum(); ++i) {
    const FieldEncountData::SINGLE_MONSTER_DATA* s = data.GetSingleMonsterDataIdx(i);
    ASSERT_NE(s, nullptr);
    cautions.insert(s->cautionAIType);
    escapes.insert(s->escapeAIType);
  }
  for (int i = 0; i < data.GetGroupNum(); ++i) {
    const FieldEncountData::GROUP_MONSTER_DATA* g = data.GetGroupMonsterDataIdx(i);
    ASSERT_NE(g, nullptr);
    // Pairs without a kind are unused and are left out, since the reader adds 200 to their ecology
    // id all the same.
    for (const auto& h : g->hostile)
      if (h.kind > 0) ecologies.insert(h.ecologyAI);
  }
  for (int id = 1; id <= 29; ++id) EXPECT_EQ(cautions.count(id), 1u) << "caution " << id;
  // These ids include the base that the reader adds: 1 to 6 in the file become 101 to 106, and the
  // ecology ids start from 201 in the same way.
  for (int id = 101; id <= 106; ++id) EXPECT_EQ(escapes.count(id), 1u) << "escape " << id;
  for (int id = 201; id <= 212; ++id) EXPECT_EQ(ecologies.count(id), 1u) << "ecology " << id;
  EXPECT_EQ(data.GetEncountNum(), 12);
}

}  // namespace
