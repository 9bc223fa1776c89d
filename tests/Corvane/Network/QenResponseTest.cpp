/*
 * Feeds hand-built answers to the readers in QenResponse and checks what they leave in the
 * caller's structures, above all when a cell, a count or a record is bad. CSV and plain text input
 * comes from bytes(), while binary input is written by a Converter through a Processor in
 * serialized() and serializedU64(). The readers do not share one policy for bad input: some skip a
 * row, some stop there, some empty an entry and some refuse the whole answer, and the cases pin
 * which reader does which. A smaller part checks the lines built for requests.
 */
#include "Corvane/Network/QenResponse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../OnlineForeignMaster/SampleMasters.h"
#include "Data/Serialize/Converter.h"
#include "Data/Serialize/Process.h"
#include "Data/Serialize/Processor.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/WireLayouts.h"

namespace {

using Corvane::Network::Qen;
namespace R = Corvane::Network::QenResponse;
namespace Data = Corvane::OnlineForeignMaster::Data;

// Copies by the string's own length, so zero bytes inside the text are kept and no end code is
// added.
R::Bytes bytes(const std::string& s) { return R::Bytes(s.begin(), s.end()); }

// Writes the count first and then the values, in the order the list readers expect. The count is a
// separate argument, not values.size(), so a case can announce more records than follow, or a
// negative number.
template <class T>
R::Bytes serialized(std::vector<T> values, int32_t count) {
  Serialize::Converter converter;
  Serialize::Processor processor(converter);
  Serialize::process(processor, count);
  for (T& v : values) Serialize::process(processor, v);
  return R::Bytes(converter.bytes().begin(), converter.bytes().end());
}

R::Bytes serializedU64(unsigned long value) {
  Serialize::Converter converter;
  Serialize::Processor processor(converter);
  Serialize::process(processor, value);
  return R::Bytes(converter.bytes().begin(), converter.bytes().end());
}

// Zeroes the whole record first, so the skill slots after the first and every field not named here
// are 0. The values have to stay within what the record check accepts, because clean() builds on
// them.
MONSTER_INFO monster(uint32_t uid, int16_t kind) {
  MONSTER_INFO m{};
  m.uid = uid;
  m.kind = kind;
  m.prm.level = 20;
  m.prm.hpmax = m.prm.hp = 200;
  m.prm.mpmax = m.prm.mp = 50;
  m.prm.attack = m.prm.defense = m.prm.quick = m.prm.wise = 100;
  m.skill[0] = {2, 20};
  return m;
}

// A profile the check of outside records passes.
Data::Profile clean(int32_t fame) {
  Data::Profile p{};
  p.fame_point = fame;
  p.avatar_type = 255;
  p.party.party_monster_infos[0] = monster(1, 2);
  return p;
}

// Differs from clean() in one field, the level of the first party monster (200 instead of 20), so
// a refusal can be traced to that field alone.
Data::Profile broken(int32_t fame) {
  Data::Profile p = clean(fame);
  p.party.party_monster_infos[0].prm.level = 200;
  return p;
}

// The cases that run the profile check use this fixture; the plain CSV readers do without it.
class QenResponseTest : public SampleMastersTest {};

TEST(QenResponseReaders, ConfigReadsInColumnOrderAndStopsAtTheFirstUnreadableCell) {
  struct Case {
    const char* csv;
    bool pro;
    bool messageListener;
    int messagePoll;
    int matchingPoll;
    bool switch6;
    bool switch8;
  };
  // Nine columns per row: the environment name, the message listener and its interval, the
  // matching listener and its interval, then switches 5 to 8. In the first row switches 5 and 7
  // are 0 while 6 and 8 are 1, so a shift by one column would show.
  const Case cases[] = {
      {"\"pro\",1,30,0,45,0,1,0,1", true, true, 30, 45, true, true},
      {"\"prod\",1,30,0,45,0,1,0,1", false, true, 30, 45, true, true},
      // A switch is on only at 1.
      {"\"pro\",2,30,2,45,2,2,2,2", true, false, 30, 45, false, false},
      // An unquoted text cell cannot be read: nothing after it is taken either.
      {"pro,1,6,1,7,1,1,1,1", false, false, 0, 0, false, false},
      {"\"pro\",1,x,1,45,1,1,1,1", true, true, 0, 0, false, false},
      {"\"pro,1", false, false, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    // A new Config for each case: what lies after an unreadable cell is expected to keep its
    // default, false or 0.
    Qen::Config config;
    R::config(bytes(c.csv), config);
    EXPECT_EQ(config.isPro, c.pro) << c.csv;
    EXPECT_EQ(config.useMessageListener, c.messageListener) << c.csv;
    EXPECT_EQ(config.messagePollInterval, c.messagePoll) << c.csv;
    // The row with x as its interval has a 1 in this column, so false here shows that reading
    // really stopped at the x.
    EXPECT_FALSE(config.useMatchingListener) << c.csv;
    EXPECT_EQ(config.matchingPollInterval, c.matchingPoll) << c.csv;
    EXPECT_FALSE(config.switch5) << c.csv;
    EXPECT_EQ(config.switch6, c.switch6) << c.csv;
    EXPECT_FALSE(config.switch7) << c.csv;
    EXPECT_EQ(config.switch8, c.switch8) << c.csv;
  }
}

// Builds a full row of 21 columns: name, kind, plus, sex, level, six parameters 100 to 105, then
// ten skill numbers 1 to 10. The five skill ids come first and their five values after them, so
// skill[4] gets id 5 and value 10, not two neighbouring cells.
std::string marriageRow(const std::string& name, int kind, int level) {
  std::string row = "\"" + name + "\"," + std::to_string(kind) + ",1,0," + std::to_string(level);
  for (int i = 0; i < 6; ++i) row += "," + std::to_string(100 + i);
  for (int i = 0; i < 10; ++i) row += "," + std::to_string(i + 1);
  return row + "\n";
}

TEST(QenResponseReaders, MarriageMeetingFillsFiveEntriesAndClearsWhatDoesNotFit) {
  std::string csv;
  // Seven rows for five entries, so the last two must be ignored. The third has level 300, which
  // does not fit one byte.
  for (int i = 0; i < 7; ++i) csv += marriageRow("Mo", 10 + i, i == 2 ? 300 : 40);
  const std::vector<unsigned char> mo = Corvane::Ui::Utils::utf8toMes("Mo");
  // Keeps the comparison of names below from passing on an empty conversion.
  ASSERT_GE(mo.size(), 2u);
  NetworkMarriageMeetingMonsters out;
  // Fills the output with a nonzero pattern, so a field the reader forgets to write cannot pass
  // for a cleared one.
  std::memset(static_cast<void*>(&out), 0x55, sizeof out);
  R::marriageMeeting(bytes(csv), out);
  for (int i = 0; i < 5; ++i) {
    const NetworkMarriageMeetingMonster& m = out.monster[i];
    // Kind 0 marks an emptied entry. The rest of the row is still stored: the third entry keeps
    // its name and parameters, and its level becomes 300 - 256 = 44.
    EXPECT_EQ(m.kind, i == 2 ? 0 : 10 + i) << i;
    EXPECT_EQ(m.level, i == 2 ? 300 % 256 : 40) << "cut to its field";
    EXPECT_EQ(std::memcmp(m.name, mo.data(), mo.size()), 0) << "in the game's message code";
    EXPECT_EQ(m.max_hp, 100);
    EXPECT_EQ(m.wise, 105);
    EXPECT_EQ(m.skill[4].id, 5);
    EXPECT_EQ(m.skill[4].value, 10);
    EXPECT_EQ(m.skill[5].id, 0);
  }
  NetworkMarriageMeetingMonsters kinds;
  // Three rows with one fault each: a kind above 32767, a kind that is no number, and a name of 29
  // letters. They show three results: the kind alone goes to 0, the whole entry is cleared, or the
  // name alone is left empty.
  R::marriageMeeting(bytes(marriageRow("A", 40000, 1) + "\"B\",x\n" + marriageRow(std::string(29, 'n'), 7, 1)),
                     kinds);
  EXPECT_EQ(kinds.monster[0].kind, 0) << "a kind outside 16 bits";
  EXPECT_EQ(kinds.monster[0].level, 1);
  EXPECT_EQ(kinds.monster[1].kind, 0);
  EXPECT_EQ(kinds.monster[1].name[0], 0) << "an unreadable row is cleared";
  EXPECT_EQ(kinds.monster[2].kind, 7) << "reading goes on after it";
  EXPECT_EQ(kinds.monster[2].name[0], 0) << "a name over 28 bytes stays empty";
  EXPECT_EQ(kinds.monster[3].kind, 0);

  // The edges that still fit: a name of exactly 28 bytes, a negative kind, a skill id past 16 signed bits.
  auto mesLength = [](const std::vector<unsigned char>& mes) {
    // Counts up to the first zero byte, so zeros after the text are not measured.
    std::size_t n = 0;
    while (n < mes.size() && mes[n] != 0) ++n;
    return n;
  };
  // The converted name with its end code, 28 bytes in all.
  const std::size_t one = mesLength(Corvane::Ui::Utils::utf8toMes("n"));
  // The difference between one and two letters is the size of a letter, and what remains of the
  // first length is the end code. With one byte for each, the lengths are 2 and 3 and the name
  // below gets (28 - 1) / 1 = 27 letters.
  const std::size_t perLetter = mesLength(Corvane::Ui::Utils::utf8toMes("nn")) - one;
  // Must come before the division by perLetter.
  ASSERT_GT(perLetter, 0u);
  const std::string name28((28 - (one - perLetter)) / perLetter, 'n');
  const std::vector<unsigned char> mes28 = Corvane::Ui::Utils::utf8toMes(name28);
  // The division rounds down, so this confirms that the name really reaches 28 bytes and not a
  // little less.
  ASSERT_EQ(mesLength(mes28), 28u);
  NetworkMarriageMeetingMonsters edges;
  R::marriageMeeting(bytes(marriageRow(name28, 7, 1) + marriageRow("N", -5, 2) +
                           "\"S\",9,1,0,3,100,101,102,103,104,105,40000,2,3,4,5,65535,7,8,9,10\n"),
                     edges);
  EXPECT_EQ(std::memcmp(edges.monster[0].name, mes28.data(), 28), 0) << "28 bytes fit";
  EXPECT_EQ(edges.monster[1].kind, -5) << "a kind is signed";
  EXPECT_EQ(edges.monster[2].kind, 9) << "skill fields are unsigned 16 bits";
  EXPECT_EQ(edges.monster[2].skill[0].id, 40000);
  EXPECT_EQ(edges.monster[2].skill[0].value, 65535);

  // Each field's own bounds: one value past them empties the entry, the edge itself does not.
  struct Bound {
    int column;  // 2 plus, 3 sex, 4 level, 5 to 10 the parameters, 11 to 20 the skills
    long long value;
    bool kept;
  };
  // Plus and sex take 0 to 255, the parameters signed 16 bits and the skill numbers unsigned 16
  // bits. So 32768 empties the entry as a parameter, while 65536 is the first value too large for
  // a skill.
  const Bound bounds[] = {{2, 255, true},     {2, 256, false},    {3, 255, true},      {3, 256, false},
                          {3, -1, false},     {4, 0, true},       {5, 32767, true},    {5, 32768, false},
                          {10, -32768, true}, {10, -32769, false}, {16, 65536, false}, {20, -1, false}};
  for (const Bound& b : bounds) {
    // Index 0 is a placeholder, since the name is written as quoted text and the loop starts at
    // column 1. Kind 9 tells a kept entry from an emptied one.
    long long cells[21] = {0, 9, 1, 0, 3, 100, 101, 102, 103, 104, 105, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    cells[b.column] = b.value;
    std::string row = "\"B\"";
    for (int col = 1; col < 21; ++col) row += "," + std::to_string(cells[col]);
    NetworkMarriageMeetingMonsters one;
    R::marriageMeeting(bytes(row + "\n"), one);
    EXPECT_EQ(one.monster[0].kind, b.kept ? 9 : 0) << "column " << b.column << " at " << b.value;
  }
}

TEST(QenResponseReaders, RowListsSkipOrStopAsEachListSays) {
  // Starts with one element to show that the reader adds to the list and does not replace it. A
  // number may stand in quotes here, as 13 does.
  std::vector<unsigned int> shop{9};
  R::shop(bytes("12\n\"13\"\nx\n14"), shop);
  EXPECT_EQ(shop, (std::vector<unsigned int>{9, 12, 13, 14})) << "appended, the bad row skipped";

  Qen::Ranking ranking;
  // The time arrives in binary and the rows as CSV. The unquoted c spoils just the second row, so
  // rank 3 ends up at index 1.
  R::ranking(serializedU64(1700000000), bytes("1,\"a\",\"b\",900\n2,c,\"d\",800\n3,\"e\",\"f\",700"), ranking);
  EXPECT_EQ(ranking.collectedTime, 1700000000u);
  ASSERT_EQ(ranking.profiles.size(), 2u);
  EXPECT_EQ(ranking.profiles[1].rank, 3);
  EXPECT_EQ(ranking.profiles[1].text2, "f");
  EXPECT_EQ(ranking.profiles[1].point, 700);

  std::vector<Qen::PresentCondition> conditions;
  R::presentConditions(bytes("\"p1\",1,2,3\np2,1,2,3\n\"p3\",4,5,6"), conditions);
  ASSERT_EQ(conditions.size(), 2u);
  EXPECT_EQ(conditions[1].presentId, "p3");
  EXPECT_EQ(conditions[1].type, 4);
  EXPECT_EQ(conditions[1].target, 5);
  EXPECT_EQ(conditions[1].value, 6);
}

TEST(QenResponseReaders, NoticeMarkGivesForceAndCategory) {
  struct Case {
    const char* mark;
    bool force;
    int category;
  };
  // A mark counts only with exactly two characters: "1" and "123" both give no force and category
  // 0. The first character sets force, for 2 as well as for 1. The second is the category digit; x
  // gives 9 and a blank gives 0, the two ends of the digit range.
  for (const Case& c : {Case{"\"15\"", true, 5}, Case{"\"0x\"", false, 9}, Case{"\"1\"", false, 0},
                        Case{"\"0 \"", false, 0}, Case{"\"25\"", true, 5}, Case{"\"123\"", false, 0}}) {
    std::vector<Qen::Notice> notices;
    R::notices(bytes(std::string("100,200,\"T\",\"B\",") + c.mark), notices);
    ASSERT_EQ(notices.size(), 1u) << c.mark;
    EXPECT_EQ(notices[0].isForce, c.force) << c.mark;
    EXPECT_EQ(notices[0].category, c.category) << c.mark;
    EXPECT_EQ(notices[0].beginDateTime, 100u);
    EXPECT_EQ(notices[0].endDateTime, 200u);
    EXPECT_EQ(notices[0].title, "T");
  }
  // Unlike the ranking, this list does not go on past a bad row: the third row is readable and
  // still not taken.
  std::vector<Qen::Notice> stopped;
  R::notices(bytes("1,2,\"a\",\"b\",\"11\"\n1,2,c,\"d\",\"11\"\n1,2,\"e\",\"f\",\"11\""), stopped);
  EXPECT_EQ(stopped.size(), 1u) << "reading stops at the first unreadable row";
  std::vector<Qen::Notice> unquoted;
  R::notices(bytes("1,2,\"a\",\"b\",\"11\"\n1,2,\"c\",\"d\",15\n1,2,\"e\",\"f\",\"11\""), unquoted);
  EXPECT_EQ(unquoted.size(), 1u) << "a mark is a text cell: without its quotes the row cannot be read";
}

TEST(QenResponseReaders, PresentCutsItsTextsToTheirFields) {
  NetworkPresent present{};
  // Item and count are read as CSV cells, quoted or not, while header and body are taken as raw
  // text without quotes. The header is cut from 50 to 43 characters.
  R::present(bytes("42"), bytes("\"3\""), bytes(std::string(50, 'T')), bytes("body"), present);
  EXPECT_EQ(present.item_id, 42u);
  EXPECT_EQ(present.num, 3u);
  EXPECT_EQ(std::string(present.message_header), std::string(43, 'T'));
  EXPECT_EQ(std::string(present.message_body), "body");
  NetworkPresent huge{};
  R::present(bytes("1"), bytes("1"), bytes("t"), bytes(std::string(5000, 'b')), huge);
  EXPECT_EQ(std::strlen(huge.message_body), 1923u);
  NetworkPresent noItem{};
  R::present(bytes("x"), bytes("1"), bytes("title"), bytes("body"), noItem);
  EXPECT_EQ(noItem.item_id, 0u) << "no item: the present carries none";
  EXPECT_EQ(noItem.message_header[0], 0) << "reading stops";
  NetworkPresent noCount{};
  R::present(bytes("42"), bytes("x"), bytes("title"), bytes("body"), noCount);
  EXPECT_EQ(noCount.item_id, 0u) << "an unreadable count: no item either";
  // Whatever the record held before, an unreadable answer leaves no item in it.
  struct Unreadable {
    const char* item;
    const char* count;
  };
  for (const Unreadable& u : {Unreadable{"x", "1"}, Unreadable{"42", "x"}, Unreadable{"\"42", "1"},
                              Unreadable{"42", "\"1"}}) {
    NetworkPresent held{};
    // A nonzero item beforehand, so 0 afterwards shows that the reader cleared it and did not
    // merely leave it alone.
    held.item_id = 7;
    R::present(bytes(u.item), bytes(u.count), bytes("title"), bytes("body"), held);
    EXPECT_EQ(held.item_id, 0u) << u.item << " " << u.count;
    EXPECT_EQ(held.message_header[0], 0) << u.item << " " << u.count;
  }
  EXPECT_EQ(R::presentIdList({}), "");
  // Each id is followed by a comma, the last one too.
  EXPECT_EQ(R::presentIdList({"a", "b"}), "a,b,");
}

TEST(QenResponseReaders, SerializedValuesAndTextStopAtTheirBounds) {
  EXPECT_EQ(R::serializedU64(serializedU64(70000)), 70000u);
  EXPECT_EQ(R::serializedU64(bytes("abc")), std::nullopt) << "short of 8 bytes";
  // The explicit length 5 carries the bytes after the zero into the input; without it the string
  // would end at "ab" and prove nothing.
  EXPECT_EQ(R::text(bytes(std::string("ab\0cd", 5))), "ab");
  EXPECT_EQ(R::text({}), "");
}

TEST(QenResponseReaders, MatchingIdAndMessageIdsAndPoints) {
  Qen::MatchingId none;
  R::matchingId({}, none);
  EXPECT_EQ(none.id, "");
  EXPECT_EQ(none.timeStamp, 0u);
  Qen::MatchingId found;
  R::matchingId(bytes("\"m-1\",77"), found);
  EXPECT_EQ(found.id, "m-1");
  EXPECT_EQ(found.timeStamp, 77u);
  Qen::MatchingId half;
  R::matchingId(bytes("\"m-2\",x"), half);
  EXPECT_EQ(half.id, "m-2") << "what was read stays";
  EXPECT_EQ(half.timeStamp, 0u);

  std::vector<Qen::MessageId> ids;
  // The id is split into sender and send time. The time is read from the digits after the first
  // hyphen and ends at the first other character, so "12x" gives 12 and "7-E" gives 7. The second
  // column is the order stamp.
  EXPECT_TRUE(R::messageIds(bytes("\"ABC-12x\",5\n\"D-7-E\",6"), ids));
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].messageId, "ABC-12x");
  EXPECT_EQ(ids[0].sender, "ABC");
  EXPECT_EQ(ids[0].sendTime, 12u);
  EXPECT_EQ(ids[0].orderStamp, 5u);
  EXPECT_EQ(ids[1].sender, "D") << "the first hyphen parts them";
  EXPECT_EQ(ids[1].sendTime, 7u);
  std::vector<Qen::MessageId> blank;
  EXPECT_TRUE(R::messageIds(bytes("\"A-  34\",3"), blank));
  ASSERT_EQ(blank.size(), 1u);
  EXPECT_EQ(blank[0].sendTime, 34u) << "leading blanks skipped";
  struct Bad {
    const char* csv;
  };
  // Each list opens with a good row, followed by one fault: no hyphen, no digits, no second cell,
  // a time too large for 64 bits, or an unquoted id. The reader returns false but keeps the row
  // already added.
  for (const Bad& b : {Bad{"\"OK-1\",1\n\"ABC\",2"}, Bad{"\"OK-1\",1\n\"A-x\",2"}, Bad{"\"OK-1\",1\n\"A-1\""},
                       Bad{"\"OK-1\",1\n\"A-99999999999999999999\",2"}, Bad{"\"OK-1\",1\nA-1,2"}}) {
    std::vector<Qen::MessageId> list;
    EXPECT_FALSE(R::messageIds(bytes(b.csv), list)) << b.csv;
    EXPECT_EQ(list.size(), 1u) << "the ids before stay: " << b.csv;
  }

  struct Points {
    const char* stage;
    const char* change;
    std::optional<int32_t> newStage;
    std::optional<int32_t> delta;
  };
  // The first number is the old stage point and the second the change, so 1200 and -30 give 1170.
  // Both results are set or neither is: a quoted or empty stage point, a quoted change, or a sum
  // past 2147483647 leaves both without a value. Quotes that other readers accept around numbers
  // are refused here.
  for (const Points& p : {Points{"1200", "-30", 1170, -30}, Points{"\"1200\"", "-30", {}, {}},
                          Points{"1200", "\"-30\"", {}, {}}, Points{"", "-30", {}, {}},
                          Points{"2147483647", "1", {}, {}}}) {
    Qen::RecordResultResponse r;
    R::resultPoints(bytes(p.stage), bytes(p.change), r);
    EXPECT_EQ(r.stagePoint, p.newStage) << p.stage << " " << p.change;
    EXPECT_EQ(r.changePoint, p.delta) << p.stage << " " << p.change;
  }
}

TEST(QenResponseReaders, RequestLines) {
  // The first two numbers go out counted from 1 and the third unchanged, so {0, 2, 5} becomes 1,
  // 3, 5.
  EXPECT_EQ(R::partyRankLines({{0, 2, 5}, {3, 3, 1}}), "\"1\",\"3\",\"5\"\n\"4\",\"4\",\"1\"\n");
  Data::Record record{};
  // A record without any history still gives one line end, not an empty string. Once an entry is
  // filled, the untouched ones add no line, so index 1 alone gives a single row.
  EXPECT_EQ(R::npcFlagLines(record), "\n");
  record.official_npc_historys[1].unique_id = 123456789012ull;
  record.official_npc_historys[1].is_won = 1;
  record.official_npc_historys[1].entry_count = 7;
  EXPECT_EQ(R::npcFlagLines(record), "\"123456789012\",\"1\",\"7\"\n");
  // 0x1234 keeps 0x34, which is 52. The value is written unsigned, so 0xF5 below gives 245 and not
  // -11.
  EXPECT_EQ(R::scenarioFlagLine(0x1234), "\"0\",\"52\"\n");
  EXPECT_EQ(R::scenarioFlagLine(0x12F5), "\"0\",\"245\"\n") << "the low eight bits";
}

TEST_F(QenResponseTest, ProfileListsKeepOnlyCheckedRecordsAndHoldTheirCount) {
  std::vector<Qen::Profile> out;
  // A dropped record is no failure: the call still returns true, and the third record moves up to
  // index 1.
  EXPECT_TRUE(R::profiles(serialized<Qen::Profile>({clean(1), broken(2), clean(3)}, 3), out));
  ASSERT_EQ(out.size(), 2u) << "the record failing the check is dropped";
  EXPECT_EQ(out[0].fame_point, 1);
  EXPECT_EQ(out[1].fame_point, 3);

  std::vector<Qen::Profile> lying;
  EXPECT_FALSE(R::profiles(serialized<Qen::Profile>({clean(1)}, 1000000), lying)) << "count beyond the bytes";
  EXPECT_TRUE(lying.empty());
  EXPECT_FALSE(R::profiles(serialized<Qen::Profile>({}, -1), lying));
  // The first record is still whole after the cut, yet it must not be returned, because the count
  // of 2 no longer matches the bytes.
  R::Bytes cut = serialized<Qen::Profile>({clean(1), clean(2)}, 2);
  cut.resize(cut.size() - 10);
  std::vector<Qen::Profile> partial;
  EXPECT_FALSE(R::profiles(cut, partial));
  EXPECT_TRUE(partial.empty()) << "a count its bytes cannot hold reads nothing";

  Qen::Profile one = clean(0);
  R::Bytes single = serialized<Qen::Profile>({clean(9)}, 0);
  // Removes the four bytes of the count, as a single profile is sent without one.
  single.erase(single.begin(), single.begin() + 4);
  EXPECT_TRUE(R::profile(single, one));
  EXPECT_EQ(one.fame_point, 9);
  // For a single profile a failed check does make the call return false, and the caller's old
  // record has to survive it.
  Qen::Profile kept = clean(5);
  R::Bytes bad = serialized<Qen::Profile>({broken(9)}, 0);
  bad.erase(bad.begin(), bad.begin() + 4);
  EXPECT_FALSE(R::profile(bad, kept));
  EXPECT_EQ(kept.fame_point, 5) << "unchanged";
  EXPECT_FALSE(R::profile(bytes("short"), kept));
}

TEST_F(QenResponseTest, OfficialMastersGetTheirFigureAndEntryCount) {
  // The three official figures, and their neighbours on either side, which are not.
  const uint16_t avatars[] = {10003, 5, 10002, 10004, 10001, 10005};
  constexpr int kClean = 6;
  std::vector<Qen::OfficialNpc> npcs(kClean);
  for (int i = 0; i < kClean; ++i) {
    std::memset(static_cast<void*>(&npcs[i]), 0, sizeof npcs[i]);
    npcs[i].unique_id = 100 + i;
    npcs[i].avatar_id = avatars[i];
    npcs[i].other_player.profile = clean(i);
    // Both flags are set in the input, so the zeros expected below show that the reader resets
    // them.
    npcs[i].other_player.is_battled = 1;
    npcs[i].other_player.is_won = 1;
  }
  // A copy of the first master with a bad profile, placed last, so the six before it keep their
  // indices.
  npcs.push_back(npcs[0]);
  npcs.back().other_player.profile = broken(7);
  std::vector<Qen::OfficialNpc> out;
  ASSERT_TRUE(R::officialNpcs(serialized<Qen::OfficialNpc>(npcs, kClean + 1), out));
  ASSERT_EQ(out.size(), static_cast<std::size_t>(kClean)) << "the master failing the check is dropped";
  // 10002, 10003 and 10004 turn into 148, 147 and 146, falling as the ids rise; other ids, such as
  // 10001 and 10005, all get 95.
  const uint16_t shown[] = {147, 95, 148, 146, 95, 95};
  for (int i = 0; i < kClean; ++i) {
    EXPECT_EQ(out[i].avatar_id, shown[i]) << i;
    EXPECT_EQ(out[i].other_player.is_battled, 0);
    EXPECT_EQ(out[i].other_player.is_won, 0);
    EXPECT_EQ(out[i].unique_id, 100u + i);
  }
  R::entryCount(serializedU64(70000), out);
  // 70000 is held at the 16-bit maximum; wrapping round would give 4464.
  EXPECT_EQ(out[0].entry_count, 65535);
  R::entryCount(serializedU64(12), out);
  EXPECT_EQ(out[0].entry_count, 12);
  // The count belongs to the first master alone.
  EXPECT_EQ(out[1].entry_count, 0);
  R::entryCount({}, out);
  EXPECT_EQ(out[0].entry_count, 12) << "an empty field leaves it";
  std::vector<Qen::OfficialNpc> none;
  // A count without a master to carry it must leave the list empty.
  R::entryCount(serializedU64(5), none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
