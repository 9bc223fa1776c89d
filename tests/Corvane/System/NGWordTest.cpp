/*
 * Builds small banned-word lists, loads each into a filter and checks which texts it reports and
 * how it rewrites them. Matching works on segments of letters, with kana, width and case folded,
 * and a star on a list line lets other letters adjoin the word on that side. The same filter is
 * then run over UTF-8 strings, UTF-16 text, fixed buffers and the game's monster, profile and key
 * records. A filter without a usable list bans everything, so a failed load never lets text
 * through.
 */
#include "Corvane/System/NGWord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "Corvane/Ui/Utils.h"
#include "GameData/KeyRecords.h"
#include "GameData/MonsterInfo.h"
#include "GameData/OnlineRecords.h"
#include "Script/MsgText.h"
#include "WordListFile.h"
#include "romgen/NGWordListWriter.h"

namespace {

using Corvane::NGWord;

// One list entry. A true flag lets letters stand directly before or after the word: "bar" with
// anyAfter alone is found in "barxx" but not in "xbar".
struct Line {
  std::u16string word;
  bool anyBefore = false;
  bool anyAfter = false;
};

class NGWordTest : public ::testing::Test {
protected:
  // The file must be written before create(), which reads it. A later call overwrites the file but
  // does not affect filters already made.
  std::unique_ptr<NGWord> filterWith(std::initializer_list<Line> lines) {
    romgen::NGWordListWriter writer;
    for (const Line& l : lines) writer.add(l.word, l.anyBefore, l.anyAfter);
    m_file.write(writer);
    return NGWord::create();
  }

  WordListFile m_file;
};

struct Case {
  const char* text;
  bool banned;
};

void expectCases(NGWord& filter, std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(filter.isNG(c.text), c.banned) << c.text;
}

// Zeroes the field first so that no old bytes follow a short name. A code longer than the field is
// cut at N bytes, even inside a character.
template <std::size_t N>
void setName(uint8_t (&field)[N], const std::string& utf8) {
  const std::vector<unsigned char> code = Corvane::Ui::Utils::utf8toMes(utf8);
  std::memset(field, 0, N);
  std::memcpy(field, code.data(), std::min(code.size(), N));
}

template <std::size_t N>
std::string nameOf(const uint8_t (&field)[N]) {
  return Corvane::Ui::Utils::mesToUtf8(field);
}

TEST_F(NGWordTest, StarsBindWordsToSegmentBoundaries) {
  // The four words cover the four combinations of stars. A symbol ends a segment, so "a-qux-b"
  // contains the unstarred "qux" while "quxx" does not.
  auto filter = filterWith({{u"foo", true, true}, {u"bar", false, true}, {u"baz", true, false}, {u"qux"}});
  expectCases(*filter, {
                           {"foo", true},      {"xxfooxx", true},  {"bar", true},      {"barxx", true},
                           {"xbar", false},    {"x barx", true},   {"baz", true},      {"xxbaz", true},
                           {"bazx", false},    {"bazx baz", true}, {"qux", true},      {"a qux!", true},
                           {"a-qux-b", true},  {"quxx", false},    {"xqux", false},    {"plain", false},
                           // a segment's last letter is no segment start, its first no segment end
                           {"xb ar", false},   {"ba zx", false},
                       });
}

TEST_F(NGWordTest, FoldedKanaWidthAndCaseAreFound) {
  // Voicing marks and small kana are folded as well: "はか" and "ぱか" both match "ばか", and "っゃ"
  // matches "つや". "ばかな" passes because the word has no star and a letter follows it.
  auto filter = filterWith({{u"ばか"}, {u"badword", true, true}, {u"つや"}});
  expectCases(*filter, {
                           {"ばか", true},       {"バカ", true},   {"ﾊﾞｶ", true},      {"ぱか", true},
                           {"はか", true},       {"ばかな", false}, {"ＢａｄＷｏｒｄ", true}, {"BADWORDS", true},
                           {"っゃ", true},       {"ツヤ", true},   {"ｂａｄ", false},
                       });
}

TEST_F(NGWordTest, HiraganaWordsAreFoundInBothRomanizations) {
  // Each word is spelled in two romanizations, such as "shakkin" and "syakkin". The doubled
  // consonant for the small tsu is required, so "shakin" passes.
  auto filter = filterWith({{u"しゃっきん"}, {u"ちち", false, true}, {u"を"}});
  expectCases(*filter, {
                           {"shakkin", true}, {"SYAKKIN", true}, {"shakin", false}, {"しゃっきん", true},
                           {"chichiue", true}, {"titi", true},   {"o", true},        {"wo", true},
                           {"シャッキン", true},
                       });
}

TEST_F(NGWordTest, SpacesInsideAWordStayOutOfItsRomanizedForm) {
  auto filter = filterWith({{u"ばか やろう"}});
  expectCases(*filter, {{"baka yarou", true}, {"bakayarou", true}, {"bakayyarou", false}});
}

TEST_F(NGWordTest, SymbolsNeitherHideAWordNorGetReplaced) {
  auto filter = filterWith({{u"badword", true, true}});
  // The hyphens, stars and space between the letters are skipped when matching and kept when
  // replacing, so exactly the seven letters of the word change.
  std::string text = "b-a-d w*o*r*d!";
  EXPECT_TRUE(filter->isNG(text));
  EXPECT_TRUE(filter->filter(text));
  EXPECT_EQ(text, "？-？-？ ？*？*？*？!");
}

TEST_F(NGWordTest, PeriodAndApostropheCountAsLetters) {
  auto filter = filterWith({{u"o'k"}, {u"a.b"}});
  // Unlike a hyphen, these two characters are part of the word: dropping them from the text, or
  // putting a space there, prevents the match.
  expectCases(*filter, {{"o'k", true}, {"ok", false}, {"o k", false}, {"a.b", true}, {"ab", false}});
}

TEST_F(NGWordTest, FilterReplacesEveryBannedWordWhateverTheListOrder) {
  auto filter = filterWith({{u"cat", true, true}, {u"dog", true, true}});
  std::u16string text = u"dogs and cats";
  // This overload rewrites the text in place, one unit for one unit, so the length of the string
  // stays valid.
  EXPECT_TRUE(filter->filter(text.data()));
  EXPECT_EQ(text, u"？？？s and ？？？s");
}

TEST_F(NGWordTest, ReplacedRunBecomesABoundaryOnlyForAnIgnoredReplacement) {
  auto filter = filterWith({{u"xx", true, true}, {u"yy"}});
  // "xx" is replaced first. With "？", which counts as a symbol, "yy" then stands in a segment of
  // its own and is banned too. With 'z' the text reads "zzyy", where a letter touches "yy", so it
  // stays.
  std::string byDefault = "xxyy";
  EXPECT_TRUE(filter->filter(byDefault));
  EXPECT_EQ(byDefault, "？？？？");

  std::string byLetter = "xxyy";
  EXPECT_TRUE(filter->filter(byLetter, u'z'));
  EXPECT_EQ(byLetter, "zzyy");
}

TEST_F(NGWordTest, EmptyTextPassesAWordList) {
  auto filter = filterWith({{u"foo", true, true}});
  EXPECT_TRUE(filter->hasWordList());
  std::string text;
  EXPECT_FALSE(filter->isNG(text));
  EXPECT_FALSE(filter->filter(text));
  // A null pointer is treated like empty text: nothing is banned and nothing is written.
  EXPECT_FALSE(filter->isNG(static_cast<const char16_t*>(nullptr)));
  EXPECT_FALSE(filter->filter(static_cast<char16_t*>(nullptr)));
}

TEST_F(NGWordTest, WithoutAUsableListEveryTextIsBanned) {
  romgen::NGWordListWriter oneWord;
  oneWord.add(u"foo");
  std::vector<unsigned char> odd = oneWord.bytes();
  // Dropping one byte leaves half of a 16-bit unit at the end of the file.
  odd.pop_back();
  struct File {
    const char* what;
    bool present;
    std::vector<unsigned char> bytes;
  } files[] = {
      {"missing", false, {}},
      {"empty", true, {}},
      {"odd length", true, odd},
      {"no word on any line", true, [] {
         romgen::NGWordListWriter w;
         w.addRaw(u"\n*\n\n");
         return w.bytes();
       }()},
  };
  for (const File& f : files) {
    WordListFile own;
    if (f.present) own.write(f.bytes);
    auto filter = NGWord::create();
    // Start-up reports this as a list that did not load.
    EXPECT_FALSE(filter->hasWordList()) << f.what;
    EXPECT_TRUE(filter->isNG("hello")) << f.what;
    EXPECT_TRUE(filter->isNG("")) << f.what;
    std::string text = "ab c";
    EXPECT_TRUE(filter->filter(text)) << f.what;
    // Without a list the space is replaced too, so the four characters of "ab c" give four marks.
    EXPECT_EQ(text, "？？？？") << f.what;
    std::string empty;
    // The result is true although there is nothing to replace, the reverse of what empty text
    // gives with a loaded list.
    EXPECT_TRUE(filter->filter(empty)) << f.what;
  }
}

TEST_F(NGWordTest, FileLinesParseAsTheWriterLaysThemOut) {
  romgen::NGWordListWriter writer;
  // The unit after a trailing star is taken for its line end, so "Q" is skipped; a word's
  // first unit is never its end, so "**ij" is the word "*ij" after a leading star; the last
  // line has no line end.
  writer.addRaw(u"\n*\nab*Qcd\n*ef*\n**ij\ngh");
  m_file.write(writer);
  auto filter = NGWord::create();
  // "abzz" shows the trailing star of "ab", and "zcd" passes because "cd" has no star. "ijz"
  // passes since its word has only the leading one.
  expectCases(*filter, {{"abzz", true}, {"cd", true}, {"zcd", false}, {"zzefzz", true}, {"gh", true},
                        {"ghz", false}, {"Q", false}, {"zzij", true}, {"ijz", false}});
}

TEST_F(NGWordTest, TextThatIsNotUtf8IsBannedAndLeftAsItIs) {
  auto filter = filterWith({{u"foo", true, true}});
  // The byte C3 opens a two-byte UTF-8 sequence that never finishes. filter() returns true here
  // without changing the text, so a true result does not prove that the text was cleaned.
  std::string bad = "ab\xC3";
  EXPECT_TRUE(filter->isNG(bad));
  EXPECT_TRUE(filter->filter(bad));
  EXPECT_EQ(bad, "ab\xC3");
}

TEST_F(NGWordTest, BufferTooSmallForTheFilteredTextGetsAQuestionMark) {
  auto filter = filterWith({{u"abc", true, true}});
  struct BufferCase {
    const char* text;
    int size;
    const char* expected;
    bool changed;
  } cases[] = {
      {"abc", 16, "？？？", true},  // 9 bytes fit
      {"abc", 9, "？", true},       // 9 bytes and the 0 do not
      {"abc", 3, "", true},         // not even "？" fits: left empty, nothing written past the buffer
      {"xyz", 16, "xyz", false},
  };
  for (const BufferCase& c : cases) {
    // Four extra '#' bytes behind the stated size act as a guard that must survive the call.
    std::vector<char> buffer(static_cast<std::size_t>(c.size) + 4, '#');
    // At most size bytes are copied, so "abc" in a buffer of 3 arrives without its terminator.
    std::memcpy(buffer.data(), c.text, std::min(std::strlen(c.text) + 1, static_cast<std::size_t>(c.size)));
    EXPECT_EQ(filter->filter(buffer.data(), c.size), c.changed) << c.text << " in " << c.size;
    EXPECT_STREQ(buffer.data(), c.expected) << c.text << " in " << c.size;
    for (std::size_t i = static_cast<std::size_t>(c.size); i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '#');
  }
}

TEST_F(NGWordTest, BufferIsReadNoFurtherThanItsSize) {
  auto filter = filterWith({{u"abcd", true, true}});
  // The banned word covers positions 1 to 4. The result would need 1 + 4 * 3 + 1 = 14 bytes plus
  // the terminator, which 6 cannot hold, so the single "？" replaces everything.
  char buffer[6] = {'x', 'a', 'b', 'c', 'd', 'e'};  // no terminator
  EXPECT_TRUE(filter->filter(buffer, 6));
  EXPECT_STREQ(buffer, "？");
}

TEST_F(NGWordTest, MonsterNamesAreFilteredInMessageCode) {
  auto filter = filterWith({{u"ばか"}, {u"ab", true, true}});
  MONSTER_INFO m = {};
  // A uid other than 0 marks the record as in use. The second record below keeps uid 0, and its
  // banned name is left alone.
  m.uid = 7;
  setName(m.name, "ばか");
  setName(m.family.name_papa, "ぴよ");
  setName(m.family.name_mama, "xaby");
  EXPECT_TRUE(filter->filterMonsterInfo(m));
  EXPECT_EQ(nameOf(m.name), "？？");
  EXPECT_EQ(nameOf(m.family.name_papa), "ぴよ");
  EXPECT_EQ(nameOf(m.family.name_mama), "x？？y");

  MONSTER_INFO free = {};
  setName(free.name, "ばか");
  EXPECT_FALSE(filter->filterMonsterInfo(free));
  EXPECT_EQ(nameOf(free.name), "ばか");
}

TEST_F(NGWordTest, FilteredNameThatGrowsIsCutAtAWholeCharacterInsideItsField) {
  auto filter = filterWith({{u"a", true, true}});
  MONSTER_INFO m = {};
  m.uid = 1;
  // Thirteen one-byte letters become thirteen two-byte "？": 28 bytes for a 26-byte field.
  setName(m.family.name_papa, "aaaaaaaaaaaaa");
  const MONSTER_INFO before = m;
  EXPECT_TRUE(filter->filterMonsterInfo(m));
  EXPECT_EQ(nameOf(m.family.name_papa), "？？？？？？？？？？？？");
  // Twelve marks take 24 of the 26 bytes. A thirteenth would fill the field and leave no room for
  // the end code.
  EXPECT_EQ(MsgLen(m.family.name_papa), 24u);
  // The other parent's name is compared byte for byte to catch a write past the end of the field.
  EXPECT_EQ(0, std::memcmp(m.family.name_mama, before.family.name_mama, sizeof(m.family.name_mama)));
}

TEST_F(NGWordTest, NameWithoutEndCodeIsReadOnlyInsideItsField) {
  // Found only if the 28 "A" of the field ran on into the "A" bytes behind it.
  auto filter = filterWith({{std::u16string(29, u'A'), true, true}});
  MONSTER_INFO m = {};
  std::memset(m.name, 13, sizeof(m.name));  // code 13 is "A"; no end code
  // Each byte of this uid is 0x0D, which is 13, so it reads as another "A". It also makes the
  // record count as in use, without which the name would not be examined.
  m.uid = 0x0D0D0D0D;
  EXPECT_FALSE(filter->filterMonsterInfo(m));
}

TEST_F(NGWordTest, ProfileFiltersNamesCommentsMonstersAndKey) {
  auto filter = filterWith({{u"bad", true, true}});
  Corvane::OnlineForeignMaster::Data::Profile p = {};
  std::strcpy(p.name, "badboy");
  std::strcpy(p.free_comment, "so bad");
  std::strcpy(p.wifi_battle_free_comment, "fine");
  // A monster further down the party is used, so a filter that handled only the first one would
  // fail.
  p.party.standby_monster_infos[3].uid = 5;
  setName(p.party.standby_monster_infos[3].name, "bad");
  p.key_info.type = 4;
  const char16_t creator[] = u"badkey";
  // The terminating 0 is left out of the copy. The rest of the field is already zero because the
  // profile was value-initialized.
  std::copy(std::begin(creator), std::end(creator) - 1, p.key_info.custom.log_name);
  EXPECT_TRUE(filter->filterProfile(p));
  EXPECT_STREQ(p.name, "？？？boy");
  EXPECT_STREQ(p.free_comment, "so ？？？");
  EXPECT_STREQ(p.wifi_battle_free_comment, "fine");
  EXPECT_EQ(nameOf(p.party.standby_monster_infos[3].name), "？？？");
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(p.key_info.custom.log_name), 6), u"？？？key");
}

TEST_F(NGWordTest, KeyNameIsFilteredOnlyInCustomKeys) {
  auto filter = NGWord::create();  // no list: every name would be replaced
  KEY_INFO custom = {};
  custom.type = 4;
  for (uint16_t& u : custom.custom.log_name) u = u'k';  // a full field without a 0 unit
  EXPECT_TRUE(filter->filterKeyInfo(custom));
  // 0xFF1F is the UTF-16 unit of "？". Every unit must change, which shows that the name is read to
  // the end of its field when no 0 stops it.
  for (uint16_t u : custom.custom.log_name) EXPECT_EQ(u, 0xFF1F);

  KEY_INFO network = {};
  network.type = 3;
  network.network.prize_param_id = 0x1234;
  network.network.key_name_id = 9;
  // The raw copy reveals any write to a key that is not custom, whichever field it hits.
  const KEY_INFO before = network;
  EXPECT_FALSE(filter->filterKeyInfo(network));
  EXPECT_EQ(0, std::memcmp(&network, &before, sizeof(KEY_INFO)));
}

TEST_F(NGWordTest, EachFilterReadsTheListWhenMade) {
  auto first = filterWith({{u"one", true, true}});
  // Both calls write through the same m_file, so the first filter can still know "one" only
  // because it loaded its words when it was made.
  auto second = filterWith({{u"two", true, true}});
  EXPECT_TRUE(first->isNG("one"));
  EXPECT_FALSE(first->isNG("two"));
  EXPECT_TRUE(second->isNG("two"));
  EXPECT_FALSE(second->isNG("one"));
}

}  // namespace
