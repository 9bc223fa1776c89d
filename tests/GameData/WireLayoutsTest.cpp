/*
 * Checks the exact bytes in which game records are exchanged, and that reading them back touches
 * only the fields that travel. Writing, dumping and reading go through the same
 * Serialize::process; toWire, dumpOf and fromWire differ only in what they attach to the processor
 * or take from it. Expected layouts are lists of offset and length in memory, built up from those
 * of nested records and checked by expectOnlyRangesTravel. Further tests cover payloads cut short,
 * the text dump and the master records, whose writing differs in places from their memory layout.
 */
#include "GameData/WireLayouts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GameData/FieldText.h"

namespace {

using Bytes = std::vector<signed char>;
using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;  // offset, length

template <class T>
Bytes toWire(T& record) {
  // The processor passes the record's fields to this converter, which gathers the bytes. The
  // record is not const because processing may change it: a master profile has its key type set
  // while being written.
  Serialize::Converter converter;
  Serialize::Processor processor(converter);
  Serialize::process(processor, record);
  return converter.bytes();
}

template <class T>
std::string dumpOf(T& record) {
  // The converter logs each scope and field as text while it writes, so the dump comes from the
  // same pass as toWire and not from a separate printer.
  Serialize::Converter converter;
  Serialize::Processor processor(converter);
  Serialize::process(processor, record);
  return converter.log().text();
}

template <class T>
void fromWire(const Bytes& bytes, T& record) {
  // Throws std::out_of_range when the bytes run out. Fields read before that point keep their new
  // values, so a caller that catches the error holds a partly filled record.
  Serialize::Restorer restorer(bytes);
  Serialize::Processor processor(restorer);
  Serialize::process(processor, record);
}

void fill(void* p, std::size_t n, unsigned seed) {
  auto* b = static_cast<unsigned char*>(p);
  // Neighbouring bytes differ by 37, so a field read from the wrong offset shows up. Because 37 is
  // odd, the values repeat only after 256 bytes, and the added i >> 8 moves the pattern on there:
  // with seed 1, byte 0 is 1 and byte 256 is 2.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(seed + i * 37 + (i >> 8));
}

template <class T>
T filled(unsigned seed) {
  T record{};
  // The pattern covers padding too, so padding that wrongly travels can be told from the reader's
  // 0xEE. Fields that choose a layout, such as a key's type, also get pattern values and must be
  // set afterwards where the test depends on them.
  fill(&record, sizeof record, seed);
  return record;
}

uint32_t u32At(const Bytes& b, std::size_t at) {
  // Each signed byte is made unsigned before widening; otherwise a byte such as 0xFE would fill
  // the upper bits with ones. There is no range check, so at + 4 must not exceed the size.
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Writes source, reads it into a record holding 0xEE everywhere, and checks that exactly the
// given byte ranges came over: everything else keeps what the reading record held. The wire
// itself is those ranges one after another, in the order given (little-endian as in memory),
// unless the record widens a field on the wire.
template <class T>
void expectOnlyRangesTravel(T& source, const Ranges& ranges, std::size_t wireSize, bool wireIsTheRanges = true) {
  // Writing comes first because it may alter the source, as with a master's key type. Both
  // comparisons below then use the record as it was really sent.
  const Bytes wire = toWire(source);
  ASSERT_EQ(wire.size(), wireSize);
  Bytes inOrder;
  for (const auto& r : ranges) {
    const auto* from = reinterpret_cast<const signed char*>(&source) + r.first;
    inOrder.insert(inOrder.end(), from, from + r.second);
  }
  // With a widened field the wire has bytes that no memory range holds, so only the size and the
  // result of reading are checked.
  if (wireIsTheRanges) {
    ASSERT_EQ(inOrder.size(), wire.size());
    for (std::size_t i = 0; i < wire.size(); ++i) ASSERT_EQ(wire[i], inOrder[i]) << "wire offset " << i;
  }
  T read;
  // memset and memcpy set padding as well, which makes the final comparison of whole objects
  // meaningful: an untouched byte must still be 0xEE.
  std::memset(static_cast<void*>(&read), 0xEE, sizeof read);
  T expected;
  std::memcpy(static_cast<void*>(&expected), &read, sizeof expected);
  for (const auto& r : ranges) {
    // The expected object is the reader's own content with just the listed ranges replaced from
    // the source.
    std::memcpy(reinterpret_cast<unsigned char*>(&expected) + r.first,
                reinterpret_cast<const unsigned char*>(&source) + r.first, r.second);
  }
  fromWire(wire, read);
  const auto* got = reinterpret_cast<const unsigned char*>(&read);
  const auto* want = reinterpret_cast<const unsigned char*>(&expected);
  // This runs over the full size of the type, so it catches a field missing from the wire as well
  // as one that should have stayed behind.
  for (std::size_t i = 0; i < sizeof(T); ++i) ASSERT_EQ(got[i], want[i]) << "memory offset " << i;
}

// Turns the ranges of a record into those of the same record embedded at offset by.
Ranges shifted(const Ranges& ranges, std::size_t by) {
  Ranges out;
  for (const auto& r : ranges) out.emplace_back(r.first + by, r.second);
  return out;
}

// Order is kept, not sorted, because the list also states the order of the bytes on the wire.
Ranges operator+(Ranges a, const Ranges& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Everything but padding and is_const of the parameters and the padding of the individual values.
const Ranges kMonsterRanges = {{0, 58}, {60, 22}, {84, 276}};

Ranges keyRanges(int type) {
  // All keys share 15 bytes. Byte 15 is skipped and the data chosen by the type begins at offset
  // 16, so type 3 takes 15 + 20 = 35 bytes; a type without a case, such as 0 or 9, has only the
  // shared part.
  Ranges r = {{0, 15}};
  switch (type) {
    case 1:
    case 2:
      r.emplace_back(16, 2);
      break;
    case 3:
      r.emplace_back(16, 20);
      break;
    case 4:
      r.emplace_back(16, 40);
      break;
    case 5:
      r.emplace_back(16, 39);
      break;
    default:
      break;
  }
  return r;
}

Ranges profileRanges(int keyType) {
  Ranges r = {{0, 72}};
  // Each monster takes 360 bytes in memory but 356 on the wire (58 + 22 + 276).
  for (std::size_t k = 0; k < 4; ++k) r = r + shifted(kMonsterRanges, 72 + 360 * k);
  r = r + Ranges{{1512, 15}, {1528, 40}, {1568, 64}, {1632, 5}};
  // Ten entries lie 40 bytes apart, and the first 36 bytes of each travel.
  for (std::size_t k = 0; k < 10; ++k) r.emplace_back(1640 + 40 * k, 36);
  r = r + Ranges{{2040, 4}, {2048, 9}};
  // The ranges before the key add up to 72 + 4 * 356 + 124 + 360 + 13 = 1993 bytes. The key
  // therefore starts at wire offset 1993 although it lies at 2064 in memory.
  return r + shifted(keyRanges(keyType), 2064);
}

TEST(WireLayouts, SmallRecordsTravelTheirStatedFields) {
  // Each record gets a seed of its own, so no two are filled with the same pattern.
  auto custom = filled<CUSTOMMONSTER_PARAM>(1);
  auto wireless = filled<WIRELESS_INFO>(2);
  auto personal = filled<PROFILE_PERSONAL_DATA>(3);
  auto typeNum = filled<PROFILE_MONSTER_TYPE_NUM>(4);
  auto library = filled<PROFILE_LIBRARY>(5);
  auto dan = filled<WIFI_DAN_STAGE>(6);
  auto community = filled<COMMUNITY_INFO>(7);
  auto time = filled<TIME_INFO>(8);
  auto date = filled<DATE_INFO>(9);
  auto log = filled<PROFILE_SEND_LOG>(10);
  auto network = filled<NETWORK_KEY_DATA>(11);
  auto customKey = filled<CUSTOM_KEY_DATA>(12);
  auto endKey = filled<END_CONTENTS_KEY_DATA>(13);
  auto scenario = filled<SCENARIO_KEY_DATA>(14);
  {
    // The helper's assertions report a position inside the helper, so the trace names the record
    // that failed.
    SCOPED_TRACE("CUSTOMMONSTER_PARAM");
    expectOnlyRangesTravel(custom, {{0, 15}}, 15);
  }
  {
    SCOPED_TRACE("WIRELESS_INFO");
    expectOnlyRangesTravel(wireless, {{0, 6}}, 6);
  }
  {
    SCOPED_TRACE("PROFILE_PERSONAL_DATA");
    expectOnlyRangesTravel(personal, {{0, 8}}, 8);
  }
  {
    SCOPED_TRACE("PROFILE_MONSTER_TYPE_NUM");
    expectOnlyRangesTravel(typeNum, {{0, 16}}, 16);
  }
  {
    SCOPED_TRACE("PROFILE_LIBRARY");
    expectOnlyRangesTravel(library, {{0, 40}}, 40);
  }
  {
    SCOPED_TRACE("WIFI_DAN_STAGE");
    expectOnlyRangesTravel(dan, {{0, 5}}, 5);
  }
  {
    SCOPED_TRACE("COMMUNITY_INFO");
    expectOnlyRangesTravel(community, {{0, 9}}, 9);
  }
  {
    SCOPED_TRACE("TIME_INFO");
    expectOnlyRangesTravel(time, {{0, 3}}, 3);
  }
  {
    SCOPED_TRACE("DATE_INFO");
    expectOnlyRangesTravel(date, {{0, 4}}, 4);
  }
  {
    SCOPED_TRACE("PROFILE_SEND_LOG");
    expectOnlyRangesTravel(log, {{0, 36}}, 36);
  }
  {
    SCOPED_TRACE("NETWORK_KEY_DATA");
    expectOnlyRangesTravel(network, {{0, 20}}, 20);
  }
  {
    SCOPED_TRACE("CUSTOM_KEY_DATA");
    expectOnlyRangesTravel(customKey, {{0, 40}}, 40);
  }
  {
    SCOPED_TRACE("END_CONTENTS_KEY_DATA");
    expectOnlyRangesTravel(endKey, {{0, 39}}, 39);
  }
  {
    SCOPED_TRACE("SCENARIO_KEY_DATA");
    expectOnlyRangesTravel(scenario, {{0, 2}}, 2);
  }
}

TEST(WireLayouts, CustomMonsterLeavesItsLastByteBehind) {
  CUSTOMMONSTER_PARAM param{};
  param._a = 7;
  param.sex = 1;
  CUSTOMMONSTER_PARAM read{};
  // The byte set to 7 is not sent, so the reader keeps its own 0, while sex arrives.
  fromWire(toWire(param), read);
  EXPECT_EQ(read._a, 0);
  EXPECT_EQ(read.sex, 1);
}

TEST(WireLayouts, KeptMonsterIs356BytesInLayoutOrder) {
  auto monster = filled<MONSTER_INFO>(21);
  monster.uid = 0x11223344;
  monster.prm.exp = 0x01020304;
  expectOnlyRangesTravel(monster, kMonsterRanges, 356);

  const Bytes wire = toWire(monster);
  // The first range starts at 0 without a gap, so up to byte 58 wire and memory offsets agree.
  EXPECT_EQ(u32At(wire, 28), 0x11223344u);  // little-endian, right after the name
  // exp follows the 22 parameter bytes that remain of the first 24.
  EXPECT_EQ(u32At(wire, 62 + 22), 0x01020304u);
}

TEST(WireLayouts, KeyCarriesTheDataOfItsType) {
  struct Case {
    int type;
    std::size_t wireSize;
  };
  // Types 1 and 2 have the same size, and type 9 shows that an unknown type writes just the shared
  // 15 bytes instead of failing.
  for (const Case& c : {Case{0, 15}, Case{1, 17}, Case{2, 17}, Case{3, 35}, Case{4, 55}, Case{5, 54}, Case{9, 15}}) {
    SCOPED_TRACE(c.type);
    auto key = filled<KEY_INFO>(30 + c.type);
    // Set after filling, because the pattern would otherwise leave an arbitrary type and with it a
    // different length.
    key.type = static_cast<uint8_t>(c.type);
    expectOnlyRangesTravel(key, keyRanges(c.type), c.wireSize);
  }
}

TEST(WireLayouts, ProfileEntryWithEachKeyType) {
  struct Case {
    int keyType;
    std::size_t wireSize;
  };
  for (const Case& c : {Case{0, 2008}, Case{1, 2010}, Case{3, 2028}, Case{4, 2048}, Case{5, 2047}}) {
    SCOPED_TRACE(c.keyType);
    auto entry = filled<PROFILE_ENTRY>(40 + c.keyType);
    entry.sendKeyInfo.type = static_cast<uint8_t>(c.keyType);
    entry.sendKeyInfo.uid = 0xCAFEF00D;
    expectOnlyRangesTravel(entry, profileRanges(c.keyType), c.wireSize);
    // The key's uid is at the same offset for each key type, since only the data at the very end
    // varies in length.
    EXPECT_EQ(u32At(toWire(entry), 1993), 0xCAFEF00Du);
  }
}

TEST(WireLayouts, ShortPayloadRaisesInsteadOfReadingPastIt) {
  auto entry = filled<PROFILE_ENTRY>(50);
  entry.sendKeyInfo.type = 4;
  Bytes wire = toWire(entry);
  ASSERT_EQ(wire.size(), 2048u);
  // The key begins at 1993, so 2000 bytes end seven bytes into it.
  wire.resize(2000);

  PROFILE_ENTRY read{};
  EXPECT_THROW(fromWire(wire, read), std::out_of_range);
  // Everything up to the key came over; the key stopped after its uid and first three bytes.
  EXPECT_EQ(read.community.mCode, entry.community.mCode);
  EXPECT_EQ(read.sendKeyInfo.uid, entry.sendKeyInfo.uid);
  EXPECT_EQ(read.sendKeyInfo.clear, entry.sendKeyInfo.clear);
  // The reader started zeroed, so 0 here shows that nothing was written beyond the cut.
  EXPECT_EQ(read.sendKeyInfo.reserved_7, 0);

  // One byte short of any record is an error too.
  auto monster = filled<MONSTER_INFO>(51);
  Bytes m = toWire(monster);
  m.pop_back();
  MONSTER_INFO readMonster{};
  EXPECT_THROW(fromWire(m, readMonster), std::out_of_range);
  auto key = filled<KEY_INFO>(52);
  key.type = 5;
  Bytes k = toWire(key);
  // Type 5 takes 54 bytes, so the missing byte belongs to the data chosen by the type and not to
  // the shared part.
  k.pop_back();
  KEY_INFO readKey{};
  EXPECT_THROW(fromWire(k, readKey), std::out_of_range);
  EXPECT_THROW(fromWire(Bytes{}, readKey), std::out_of_range);
}

TEST(WireLayouts, DumpNamesTheRecordAndItsParts) {
  auto monster = filled<MONSTER_INFO>(60);
  const std::string monsterDump = dumpOf(monster);
  // These scopes are nested, so they are searched for anywhere in the text, while the later loop
  // requires the record's own name at the very start.
  for (const char* scope : {"MONSTER_INFO {", "INDIVIDUAL_PARAM {", "MONSTER_PARAM {", "EQUIP_INFO {",
                            "MONSTER_FAMILY {", "MONSTER_SKILL {", "OPTIONAL_FEAT {"}) {
    EXPECT_NE(monsterDump.find(scope), std::string::npos) << scope;
  }
  // Every record's dump opens with a scope of its exact type name.
  auto custom = filled<CUSTOMMONSTER_PARAM>(62);
  auto wireless = filled<WIRELESS_INFO>(63);
  auto personal = filled<PROFILE_PERSONAL_DATA>(64);
  auto typeNum = filled<PROFILE_MONSTER_TYPE_NUM>(65);
  auto library = filled<PROFILE_LIBRARY>(66);
  auto dan = filled<WIFI_DAN_STAGE>(67);
  auto community = filled<COMMUNITY_INFO>(68);
  auto sendLog = filled<PROFILE_SEND_LOG>(69);
  auto scenario = filled<SCENARIO_KEY_DATA>(70);
  auto special = filled<SPECIAL_KEY_DATA>(71);
  auto network = filled<NETWORK_KEY_DATA>(72);
  auto customKey = filled<CUSTOM_KEY_DATA>(73);
  auto entry = filled<PROFILE_ENTRY>(74);
  const std::pair<std::string, const char*> opened[] = {
      {dumpOf(custom), "CUSTOMMONSTER_PARAM {\n"},   {dumpOf(wireless), "WIRELESS_INFO {\n"},
      {dumpOf(personal), "PROFILE_PERSONAL_DATA {\n"}, {dumpOf(typeNum), "PROFILE_MONSTER_TYPE_NUM {\n"},
      {dumpOf(library), "PROFILE_LIBRARY {\n"},       {dumpOf(dan), "WIFI_DAN_STAGE {\n"},
      {dumpOf(community), "COMMUNITY_INFO {\n"},     {dumpOf(sendLog), "PROFILE_SEND_LOG {\n"},
      {dumpOf(scenario), "SCENARIO_KEY_DATA {\n"},   {dumpOf(special), "SPECIAL_KEY_DATA {\n"},
      {dumpOf(network), "NETWORK_KEY_DATA {\n"},     {dumpOf(customKey), "CUSTOM_KEY_DATA {\n"},
      {dumpOf(entry), "PROFILE_ENTRY {\n"},
  };
  // rfind with position 0 can match only at the start of the text, which makes this a test for a
  // prefix.
  for (const auto& [dump, first] : opened) EXPECT_EQ(dump.rfind(first, 0), 0u) << first;

  auto key = filled<KEY_INFO>(61);
  // The type decides which key data is processed, so 5 is needed for the END_CONTENTS_KEY_DATA
  // scope to appear.
  key.type = 5;
  const std::string keyDump = dumpOf(key);
  for (const char* scope : {"KEY_INFO {", "DATE_INFO {", "TIME_INFO {", "END_CONTENTS_KEY_DATA {"}) {
    EXPECT_NE(keyDump.find(scope), std::string::npos) << scope;
  }
}

// A master's profile in memory: everything but its two padding runs, with a custom key.
Ranges masterProfileRanges() {
  Ranges r = {{0, 409}};
  // Type 4 is fixed here because a master's key is written as a custom key whatever type it had
  // before.
  r = r + shifted(keyRanges(4), 412);
  r.emplace_back(468, 20);
  for (std::size_t k = 0; k < 8; ++k) r = r + shifted(kMonsterRanges, 488 + 360 * k);
  // The total is 409 + 55 + 20 + 8 * 356 + 160 = 3492 bytes on the wire.
  return r + Ranges{{3368, 9}, {3380, 4}, {3384, 15}, {3400, 132}};
}

namespace Master = Corvane::OnlineForeignMaster::Data;

TEST(WireLayouts, MasterRecordsTravelTheirStatedFields) {
  auto profile = filled<Master::Profile>(70);
  {
    SCOPED_TRACE("Profile");
    expectOnlyRangesTravel(profile, masterProfileRanges(), 3492);
  }
  auto party = filled<Master::Party>(71);
  {
    SCOPED_TRACE("Party");
    Ranges r;
    for (std::size_t k = 0; k < 8; ++k) r = r + shifted(kMonsterRanges, 360 * k);
    // Eight monsters of 356 bytes each, with nothing around them.
    expectOnlyRangesTravel(party, r, 2848);
  }
  auto official = filled<Master::OfficialNpc>(72);
  {
    SCOPED_TRACE("OfficialNpc");
    // entry_count (10) and the battle marks (16 + 3532) stay the reading record's.
    expectOnlyRangesTravel(official, Ranges{{0, 10}, {12, 4}} + shifted(masterProfileRanges(), 16), 3508, false);
  }
}

TEST(WireLayouts, MasterKeyIsAlwaysWrittenAsACustomKey) {
  struct Case {
    uint8_t type;
    uint32_t uid;
  };
  // Other types and an empty key with uid 0 are included, since the result must not depend on what
  // the key held.
  for (const Case& c : {Case{0, 0}, Case{1, 9}, Case{3, 9}, Case{5, 9}, Case{4, 9}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Master::Profile profile{};
    profile.key_info.type = c.type;
    profile.key_info.uid = c.uid;
    const Bytes wire = toWire(profile);
    EXPECT_EQ(wire.size(), 3492u) << "the custom key's 55 bytes";
    EXPECT_EQ(profile.key_info.type, 4) << "the source record's type is set too";
    // The first 409 bytes of the profile are sent without gaps, so the key starts at wire offset
    // 409 and its type is four bytes further on, after the uid.
    EXPECT_EQ(wire[409 + 4], 4);
    EXPECT_EQ(u32At(wire, 409), c.uid);
  }
}

TEST(WireLayouts, OfficialMasterWidensItsFigureAndKeepsItsOwnMarks) {
  Master::OfficialNpc sent{};
  // With all 16 bits set, a widening that copied the sign would put 0xFFFFFFFF on the wire instead
  // of 65535.
  sent.avatar_id = 65535;
  sent.unique_id = 0x0102030405060708ULL;
  sent.entry_count = 3;
  sent.other_player.is_battled = 1;
  const Bytes wire = toWire(sent);
  ASSERT_EQ(wire.size(), 3508u);
  EXPECT_EQ(u32At(wire, 8), 65535u);
  // The low half of the 64-bit id comes first.
  EXPECT_EQ(u32At(wire, 0), 0x05060708u);

  Master::OfficialNpc read{};
  // These values differ from the sent ones, so the checks below can tell a field left alone from
  // one that was overwritten.
  read.entry_count = 77;
  read.other_player.is_battled = 0;
  read.other_player.is_won = 1;
  fromWire(wire, read);
  EXPECT_EQ(read.avatar_id, 65535);
  EXPECT_EQ(read.unique_id, sent.unique_id);
  EXPECT_EQ(read.entry_count, 77);
  EXPECT_EQ(read.other_player.is_battled, 0);
  EXPECT_EQ(read.other_player.is_won, 1);
}

TEST(WireLayouts, MasterProfileCutInsideARecordRaises) {
  auto sent = filled<Master::Profile>(73);
  const Bytes whole = toWire(sent);
  struct Case {
    std::size_t keep;
    const char* where;
  };
  // The cuts fall at the start, inside the first 409 bytes, 16 bytes into the first monster (which
  // starts at 409 + 55 + 20 = 484), and one byte before the full 3492.
  for (const Case& c : {Case{0, "empty"}, Case{60, "in the joined kinds"}, Case{500, "in the first monster"},
                        Case{3491, "last byte"}}) {
    SCOPED_TRACE(c.where);
    Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.keep));
    Master::Profile read{};
    EXPECT_THROW(fromWire(cut, read), std::out_of_range);
    // The empty input delivers no field at all, so the values are compared only where the cut
    // comes after them.
    if (c.keep >= 56) {
      EXPECT_EQ(read.fame_point, sent.fame_point) << "fields before the cut keep their new values";
      EXPECT_EQ(read.play_sec, sent.play_sec);
    }
  }
}

TEST(WireLayouts, ReceivedNameWithoutNulIsReadWithinItsField) {
  PROFILE_ENTRY sent{};
  std::memset(sent.pname_c8, 'Z', sizeof sent.pname_c8);
  // These four bytes are the letter Z too, so a reader that ran on from the name into them would
  // find no terminator there and report more than 52 characters.
  sent.playtime = 0x5A5A5A5A;
  PROFILE_ENTRY received{};
  fromWire(toWire(sent), received);
  EXPECT_EQ(FieldText::Length(received.pname_c8), 52u);
  EXPECT_EQ(FieldText::View(received.pname_c8), std::string(52, 'Z'));
}

}  // namespace
