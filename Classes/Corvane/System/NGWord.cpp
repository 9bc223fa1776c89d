/*
 * Finds banned words in names and messages and overwrites them in place. create reads and decodes
 * the word file, and the checker prepares each word once, adding Latin spellings. A text to be
 * checked is folded to the same comparison form, in which letter case, width, kana kind and
 * voicing no longer differ, with a table leading back to the original characters. The public
 * overloads convert their input to UTF-16 and end in isNGImpl or filterImpl. Replacement swaps one
 * UTF-16 unit for one, so lengths in UTF-16 stay the same.
 */
#include "Corvane/System/NGWord.h"

#include <boost/make_unique.hpp>

#include <algorithm>
#include <array>
#include <cstring>

#include "App/MainFile.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/GameDataHooks.h"
#include "GameData/KeyRecords.h"
#include "GameData/MonsterInfo.h"
#include "GameData/OnlineRecords.h"
#include "Script/MsgText.h"
#include "tovix2d/base/StringUtils.h"

namespace Corvane {

namespace {

constexpr char16_t kLineEnd = u'\n';
constexpr char16_t kStar = u'*';
// The full-width question mark is itself an ignored character, so a replaced run separates what
// stands on either side of it.
constexpr char16_t kDefaultReplacement = u'\uFF1F';
constexpr char kDefaultReplacementUtf8[] = "\xEF\xBC\x9F";
constexpr std::size_t kKeyNameUnits = 12;

using RangePair = NGWord::Checker::RangePair;
using CharacterPair = NGWord::Checker::CharacterPair;

// Characters are shifted by their offset in the range: U+30AB lies 10 after U+30A1 and becomes
// U+304B, 10 after U+3041.
const std::vector<RangePair>& characterRanges() {
  static const std::vector<RangePair> ranges = {
      {{0x30A1, 0x30F3}, {0x3041, 0x3093}},  // katakana to hiragana
      {{0x0041, 0x005A}, {0x0061, 0x007A}},
      {{0xFF21, 0xFF3A}, {0x0061, 0x007A}},
      {{0xFF41, 0xFF5A}, {0x0061, 0x007A}},
      {{0xFF10, 0xFF19}, {0x0030, 0x0039}},
  };
  return ranges;
}

// The characters of the two strings correspond by position, so an edit to one needs the same edit
// in the other. Small and voiced kana fall together with their plain form; ヴ is listed because
// U+30F4 lies just past the katakana range above.
const std::vector<CharacterPair>& characterPairs() {
  static const std::vector<CharacterPair> pairs = {
      {u"ぁぃぅぇぉゃゅょっがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽヴ",
       u"あいうえおやゆよつかきくけこさしすせそたちつてとはひふへほはひふへほう"},
      {u"ｦｧｨｩｪｫｬｭｮｯ", u"をあいうえおやゆよつ"},
      {u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ",
       u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん"},
  };
  return pairs;
}

// Punctuation, symbols and spaces: dropped from the compared form, kept as segment boundaries.
// The apostrophe, full stop and grave accent are compared like letters.
const std::u16string& ignoredCharacters() {
  // Built once from the ranges, both ends included. The long vowel mark U+30FC is among them, so
  // ラーメン is compared as らめん.
  static const std::u16string ignored = [] {
    static constexpr char16_t kRanges[][2] = {
        {0x0009, 0x000A}, {0x000D, 0x000D}, {0x0020, 0x0026}, {0x0028, 0x002D}, {0x002F, 0x002F},
        {0x003A, 0x0040}, {0x005B, 0x005F}, {0x007B, 0x007E}, {0x00A7, 0x00A8}, {0x00B0, 0x00B1},
        {0x00B4, 0x00B4}, {0x00B6, 0x00B6}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x2010, 0x2010},
        {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2020, 0x2021}, {0x2025, 0x2026}, {0x2030, 0x2030},
        {0x2032, 0x2033}, {0x203B, 0x203B}, {0x2103, 0x2103}, {0x212B, 0x212B}, {0x2190, 0x2193},
        {0x21D2, 0x21D2}, {0x21D4, 0x21D4}, {0x2200, 0x2200}, {0x2202, 0x2203}, {0x2207, 0x2208},
        {0x220B, 0x220B}, {0x221A, 0x221A}, {0x221D, 0x221E}, {0x2220, 0x2220}, {0x2225, 0x2225},
        {0x2227, 0x222C}, {0x222E, 0x222E}, {0x2234, 0x2235}, {0x223D, 0x223D}, {0x2252, 0x2252},
        {0x2260, 0x2261}, {0x2266, 0x2267}, {0x226A, 0x226B}, {0x2282, 0x2283}, {0x2286, 0x2287},
        {0x22A5, 0x22A5}, {0x2312, 0x2312}, {0x25A0, 0x25A1}, {0x25B2, 0x25B3}, {0x25BC, 0x25BD},
        {0x25C6, 0x25C7}, {0x25CB, 0x25CB}, {0x25CE, 0x25CF}, {0x25EF, 0x25EF}, {0x2605, 0x2606},
        {0x2640, 0x2640}, {0x2642, 0x2642}, {0x266A, 0x266A}, {0x266D, 0x266D}, {0x266F, 0x266F},
        {0x3000, 0x3003}, {0x3005, 0x3015}, {0x301D, 0x301D}, {0x301F, 0x301F}, {0x309B, 0x309E},
        {0x30FB, 0x30FE}, {0x4EDD, 0x4EDD}, {0xFF01, 0xFF01}, {0xFF03, 0xFF06}, {0xFF08, 0xFF0F},
        {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF5E}, {0xFF61, 0xFF65}, {0xFF9E, 0xFF9F},
        {0xFFE0, 0xFFE3}, {0xFFE5, 0xFFE5},
    };
    std::u16string s;
    for (const auto& r : kRanges) {
      for (char32_t c = r[0]; c <= r[1]; ++c) s.push_back(static_cast<char16_t>(c));
    }
    return s;
  }();
  return ignored;
}

// One kana sound with its two Latin spellings; they are equal where the table has only one, and
// differ as in shi and si.
struct Romanization {
  const char16_t* kana;
  const char16_t* first;
  const char16_t* second;
};

// Searched in this order: the two-kana sounds come first so that they win over their first kana.
constexpr Romanization kRomanization[] = {
    {u"きゃ", u"kya", u"kya"}, {u"きゅ", u"kyu", u"kyu"}, {u"きょ", u"kyo", u"kyo"},
    {u"しゃ", u"sha", u"sya"}, {u"しゅ", u"shu", u"syu"}, {u"しょ", u"sho", u"syo"},
    {u"ちゃ", u"cha", u"tya"}, {u"ちゅ", u"chu", u"tyu"}, {u"ちょ", u"cho", u"tyo"},
    {u"にゃ", u"nya", u"nya"}, {u"にゅ", u"nyu", u"nyu"}, {u"にょ", u"nyo", u"nyo"},
    {u"ひゃ", u"hya", u"hya"}, {u"ひゅ", u"hyu", u"hyu"}, {u"ひょ", u"hyo", u"hyo"},
    {u"みゃ", u"mya", u"mya"}, {u"みゅ", u"myu", u"myu"}, {u"みょ", u"myo", u"myo"},
    {u"りゃ", u"rya", u"rya"}, {u"りゅ", u"ryu", u"ryu"}, {u"りょ", u"ryo", u"ryo"},
    {u"ぎゃ", u"gya", u"gya"}, {u"ぎゅ", u"gyu", u"gyu"}, {u"ぎょ", u"gyo", u"gyo"},
    {u"じゃ", u"ja", u"zya"},  {u"じゅ", u"ju", u"zyu"},  {u"じょ", u"jo", u"zyo"},
    {u"びゃ", u"bya", u"bya"}, {u"びゅ", u"byu", u"byu"}, {u"びょ", u"byo", u"byo"},
    {u"ぴゃ", u"pya", u"pya"}, {u"ぴゅ", u"pyu", u"pyu"}, {u"ぴょ", u"pyo", u"pyo"},
    {u"あ", u"a", u"a"},       {u"い", u"i", u"i"},       {u"う", u"u", u"u"},
    {u"え", u"e", u"e"},       {u"お", u"o", u"o"},       {u"か", u"ka", u"ka"},
    {u"き", u"ki", u"ki"},     {u"く", u"ku", u"ku"},     {u"け", u"ke", u"ke"},
    {u"こ", u"ko", u"ko"},     {u"さ", u"sa", u"sa"},     {u"し", u"shi", u"si"},
    {u"す", u"su", u"su"},     {u"せ", u"se", u"se"},     {u"そ", u"so", u"so"},
    {u"た", u"ta", u"ta"},     {u"ち", u"chi", u"ti"},    {u"つ", u"tsu", u"tu"},
    {u"て", u"te", u"te"},     {u"と", u"to", u"to"},     {u"な", u"na", u"na"},
    {u"に", u"ni", u"ni"},     {u"ぬ", u"nu", u"nu"},     {u"ね", u"ne", u"ne"},
    {u"の", u"no", u"no"},     {u"は", u"ha", u"ha"},     {u"ひ", u"hi", u"hi"},
    {u"ふ", u"fu", u"hu"},     {u"へ", u"he", u"he"},     {u"ほ", u"ho", u"ho"},
    {u"ま", u"ma", u"ma"},     {u"み", u"mi", u"mi"},     {u"む", u"mu", u"mu"},
    {u"め", u"me", u"me"},     {u"も", u"mo", u"mo"},     {u"や", u"ya", u"ya"},
    {u"ゆ", u"yu", u"yu"},     {u"よ", u"yo", u"yo"},     {u"ら", u"ra", u"ra"},
    {u"り", u"ri", u"ri"},     {u"る", u"ru", u"ru"},     {u"れ", u"re", u"re"},
    {u"ろ", u"ro", u"ro"},     {u"わ", u"wa", u"wa"},     {u"を", u"o", u"wo"},
    {u"ん", u"n", u"n"},       {u"が", u"ga", u"ga"},     {u"ぎ", u"gi", u"gi"},
    {u"ぐ", u"gu", u"gu"},     {u"げ", u"ge", u"ge"},     {u"ご", u"go", u"go"},
    {u"ざ", u"za", u"za"},     {u"じ", u"ji", u"zi"},     {u"ず", u"zu", u"zu"},
    {u"ぜ", u"ze", u"ze"},     {u"ぞ", u"zo", u"zo"},     {u"だ", u"da", u"da"},
    {u"ぢ", u"ji", u"di"},     {u"づ", u"zu", u"du"},     {u"で", u"de", u"de"},
    {u"ど", u"do", u"do"},     {u"ば", u"ba", u"ba"},     {u"び", u"bi", u"bi"},
    {u"ぶ", u"bu", u"bu"},     {u"べ", u"be", u"be"},     {u"ぼ", u"bo", u"bo"},
    {u"ぱ", u"pa", u"pa"},     {u"ぴ", u"pi", u"pi"},     {u"ぷ", u"pu", u"pu"},
    {u"ぺ", u"pe", u"pe"},     {u"ぽ", u"po", u"po"},
};
static_assert(sizeof(kRomanization) / sizeof(kRomanization[0]) == 104, "romanization table");

// Returns the first row whose kana stand at this place, or null. compare shortens the range at the
// end of the word, so a final き does not match きゃ. The place must not lie past the end, where
// compare throws.
const Romanization* romanizationAt(const std::u16string& word, std::size_t at) {
  for (const Romanization& r : kRomanization) {
    const std::size_t n = std::char_traits<char16_t>::length(r.kana);
    if (word.compare(at, n, r.kana) == 0) return &r;
  }
  return nullptr;
}

// A romanized variant, with the places where a small "っ" stood.
struct Variant {
  std::u16string text;
  std::vector<bool> placeholder;

  void append(const char16_t* units) {
    for (; *units != 0; ++units) push(*units, false);
  }
  void push(char16_t c, bool isPlaceholder) {
    text.push_back(c);
    placeholder.push_back(isPlaceholder);
  }
  // Each "っ" becomes the unit that follows it, so that a doubled consonant stands for it; a
  // trailing one has none and is dropped.
  std::u16string doubled() const {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!placeholder[i]) {
        out.push_back(text[i]);
        continue;
      }
      // Runs of っ look past each other: かっぱ gives kappa, かっっぱ gives kapppa, and あっ gives a.
      std::size_t next = i + 1;
      while (next < text.size() && placeholder[next]) ++next;
      if (next < text.size()) out.push_back(text[next]);
    }
    return out;
  }
};

// A star stands for free text on its side, so only a side without one has to meet a segment edge:
// "ab*" must start a segment, "*ab" must end one.
NGWord::eMatching matchingOf(bool leadingStar, bool trailingStar) {
  if (leadingStar && trailingStar) return NGWord::eMatching_Anywhere;
  if (trailingStar) return NGWord::eMatching_SegmentStart;
  if (leadingStar) return NGWord::eMatching_SegmentEnd;
  return NGWord::eMatching_WholeSegment;
}

// Bit 1 marks the first character of a segment and bit 2 the last, so the start is read from the
// first matched character and the end from the last one. A segment of a single character carries
// both, value 3.
bool accepts(NGWord::eMatching matching, uint32_t firstMark, uint32_t lastMark) {
  const bool start = (firstMark & 1u) != 0;
  const bool end = (lastMark & 2u) != 0;
  switch (matching) {
    case NGWord::eMatching_Anywhere:
      return true;
    case NGWord::eMatching_SegmentStart:
      return start;
    case NGWord::eMatching_SegmentEnd:
      return end;
    case NGWord::eMatching_WholeSegment:
      return start && end;
  }
  return false;
}

// Undoes a byte chain: each plain byte is the XOR of the stored byte and the stored byte before
// it, after an offset is taken from each; the first uses a fixed start value. The casts bring the
// differences back to 0-255. As the key comes from stored bytes, not plain ones, a damaged byte
// affects only itself and the next.
std::vector<unsigned char> descramble(const unsigned char* stored, std::size_t size) {
  std::vector<unsigned char> plain(size);
  for (std::size_t i = 0; i < size; ++i) {
    const auto key = static_cast<unsigned char>(
        i == 0 ? NGWord::kFileChainStart : stored[i - 1] - NGWord::kFileOffsetPrevious);
    plain[i] = static_cast<unsigned char>(key ^ static_cast<unsigned char>(stored[i] - NGWord::kFileOffsetCurrent));
  }
  return plain;
}

// Lines are "[*]word[*]\n". Lines without a word (empty, or a lone star) are skipped.
std::vector<NGWord::Word> parseWords(const std::vector<unsigned char>& bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  // Gives the last line an end too, so a file without a final line end still yields its last word.
  if (units.empty() || units.back() != kLineEnd) units.push_back(kLineEnd);

  std::vector<NGWord::Word> words;
  words.reserve(static_cast<std::size_t>(std::count(units.begin(), units.end(), kLineEnd)));
  std::size_t e = 0;
  // For the lines "*ab*" and "cd", the first word is units 1 to 2 and matches anywhere; the next
  // line starts at unit 5 and gives "cd" as a whole segment.
  while (e < units.size()) {
    const bool leadingStar = units[e] == kStar;
    const std::size_t start = leadingStar ? e + 1 : e;
    if (start >= units.size()) break;
    if (units[start] == kLineEnd) {
      e = start + 1;
      continue;
    }
    // The first unit of a word is never a line end or a star.
    std::size_t end = start + 1;
    while (end < units.size() && units[end] != kStar && units[end] != kLineEnd) ++end;
    const bool trailingStar = end < units.size() && units[end] == kStar;
    NGWord::Word word;
    word.word = units.substr(start, end - start);
    word.matching = matchingOf(leadingStar, trailingStar);
    words.push_back(std::move(word));
    // The unit after a trailing star is taken to be its line end.
    e = trailingStar ? end + 2 : end + 1;
  }
  return words;
}

// A failed read, an empty file or an odd size gives an empty list, and create then builds a filter
// that bans everything.
std::vector<NGWord::Word> readWordFile() {
  const Main::FileRPtr file = Main::FileReadSync(u"Test/data.bin", 4, 3);
  if (!file || file->State() != Vop::Mobile::FileR::kFinished || file->Buf() == nullptr) return {};
  const std::size_t size = file->BufSize();
  if (size == 0 || size % 2 != 0) return {};
  return parseWords(descramble(static_cast<const unsigned char*>(file->Buf()), size));
}

// Names in message code come from saves and from other players: read them only inside their
// field. The zeros behind the copy end the text, also after a code cut off at the field's end.
template <std::size_t N>
std::string fieldToUtf8(const uint8_t (&field)[N]) {
  std::array<unsigned char, N + 8> text{};
  std::memcpy(text.data(), field, N);
  return Ui::Utils::mesToUtf8(text.data());
}

// Cut after the last whole character that leaves room for the end code; the rest is zero.
template <std::size_t N>
void utf8ToField(uint8_t (&field)[N], const std::string& utf8) {
  const std::vector<unsigned char> code = Ui::Utils::utf8toMes(utf8);
  std::memset(field, 0, N);
  MsgCpyCut(field, static_cast<unsigned>(N), code.data());
}

// The field is encoded again only when the filter reports a change; otherwise it keeps its exact
// bytes.
template <std::size_t N>
bool filterNameField(NGWord& filter, uint8_t (&field)[N]) {
  std::string name = fieldToUtf8(field);
  if (!filter.filter(name)) return false;
  utf8ToField(field, name);
  return true;
}

template <std::size_t N>
bool filterTextField(NGWord& filter, char (&field)[N]) {
  return filter.filter(field, static_cast<int>(N));
}

class NGWordImpl final : public NGWord {
public:
  void setChecker(std::unique_ptr<Checker> checker) { m_checker = std::move(checker); }
  bool hasWordList() const override { return m_checker != nullptr; }

  bool filterMonsterInfo(MONSTER_INFO& info) override {
    if (info.uid == 0) return false;
    bool changed = filterNameField(*this, info.name);
    // The call stands left of || so that it runs even after an earlier change; the other way
    // round, later names would be skipped.
    changed = filterNameField(*this, info.family.name_papa) || changed;
    changed = filterNameField(*this, info.family.name_mama) || changed;
    return changed;
  }

  bool filterProfile(OnlineForeignMaster::Data::Profile& profile) override {
    bool changed = filterTextField(*this, profile.name);
    for (MONSTER_INFO& m : profile.party.party_monster_infos) changed = filterMonsterInfo(m) || changed;
    for (MONSTER_INFO& m : profile.party.standby_monster_infos) changed = filterMonsterInfo(m) || changed;
    changed = filterTextField(*this, profile.free_comment) || changed;
    changed = filterTextField(*this, profile.wifi_battle_free_comment) || changed;
    changed = filterKeyInfo(profile.key_info) || changed;
    return changed;
  }

  // Only a custom key holds a name there; in the other key types the same bytes are key
  // parameters, which filtering would overwrite.
  bool filterKeyInfo(KEY_INFO& key) override {
    if (key.type != 4) return false;
    uint16_t* units = key.custom.log_name;
    std::u16string name;
    // Stops at a zero or after 12 units, so a name that fills the field needs no terminator.
    for (std::size_t i = 0; i < kKeyNameUnits && units[i] != 0; ++i) name.push_back(static_cast<char16_t>(units[i]));
    if (!filterImpl(name, std::nullopt)) return false;
    // Fits without a bound check, because filtering keeps the number of units.
    for (std::size_t i = 0; i < name.size(); ++i) units[i] = static_cast<uint16_t>(name[i]);
    return true;
  }

protected:
  bool isNGImpl(const std::u16string& text) override { return m_checker == nullptr || m_checker->isNG(text); }

  bool filterImpl(std::u16string& text, std::optional<char16_t> replacement) override {
    const char16_t with = replacement.value_or(kDefaultReplacement);
    if (m_checker == nullptr) {
      std::fill(text.begin(), text.end(), with);
      return true;
    }
    return m_checker->filter(text, with);
  }

private:
  std::unique_ptr<Checker> m_checker;  // none without words: then every text is banned
};

}  // namespace

// Each call reads and prepares the list again. The checker is made only from a non-empty list;
// without one the object is still returned, not null.
std::unique_ptr<NGWord> NGWord::create() {
  auto impl = boost::make_unique<NGWordImpl>();
  const std::vector<Word> words = readWordFile();
  if (!words.empty()) {
    impl->setChecker(boost::make_unique<Checker>(words, characterRanges(), characterPairs(), ignoredCharacters()));
  }
  return impl;
}

NGWord::~NGWord() = default;

// Null is treated as an empty text, which is banned only when there is no word list.
bool NGWord::isNG(const char16_t* text) { return isNGImpl(text != nullptr ? std::u16string(text) : std::u16string()); }

bool NGWord::isNG(const char* utf8) { return isNG(std::string(utf8 != nullptr ? utf8 : "")); }

bool NGWord::isNG(const std::string& utf8) {
  std::u16string text;
  if (!tovix2d::StringUtils::UTF8ToUTF16(utf8, text)) return true;
  return isNGImpl(text);
}

bool NGWord::filter(char16_t* text, std::optional<char16_t> replacement) {
  if (text == nullptr) return false;
  std::u16string copy(text);
  if (!filterImpl(copy, replacement)) return false;
  std::copy(copy.begin(), copy.end(), text);
  return true;
}

bool NGWord::filter(std::string& utf8, std::optional<char16_t> replacement) {
  std::u16string text;
  if (!tovix2d::StringUtils::UTF8ToUTF16(utf8, text)) return true;
  if (!filterImpl(text, replacement)) return false;
  // The text can grow here: the default replacement takes three bytes in UTF-8, so two replaced
  // ASCII letters become six bytes.
  tovix2d::StringUtils::UTF16ToUTF8(text, utf8);
  return true;
}

bool NGWord::filter(char* buffer, int size, std::optional<char16_t> replacement) {
  if (buffer == nullptr || size <= 0) return false;
  const std::size_t room = static_cast<std::size_t>(size);
  std::string text(buffer, strnlen(buffer, room));
  if (!filter(text, replacement)) return false;
  // In a buffer of 8 bytes, a fully banned "abc" would need nine bytes plus a terminator, so the
  // whole text gives way to a single ？. That fallback is used whatever replacement was asked for.
  if (text.size() <= room - 1) {
    std::memcpy(buffer, text.c_str(), text.size() + 1);
  } else if (sizeof(kDefaultReplacementUtf8) <= room) {
    std::memcpy(buffer, kDefaultReplacementUtf8, sizeof(kDefaultReplacementUtf8));
  } else {
    // Too small even for "？": leave an empty text rather than write past the buffer.
    buffer[0] = '\0';
  }
  return true;
}

// text, marks and positions describe the same characters by the same index and have to be changed
// together.
NGWord::Checker::CheckableString::CheckableString(std::size_t capacity) {
  text.reserve(capacity);
  marks.reserve(capacity);
  positions.reserve(capacity);
}

NGWord::Checker::Checker(const std::vector<Word>& words, std::vector<RangePair> ranges,
                         std::vector<CharacterPair> pairs, std::u16string ignored)
    : m_ranges(std::move(ranges)), m_pairs(std::move(pairs)), m_ignored(std::move(ignored)) {
  // Done in the body, because preparing the words already uses the three tables set in the
  // initializer list.
  m_words = makeNGWords(words);
}

// Yields up to three entries per word: すし becomes すし, sushi and susi. All are folded like the
// texts they are compared with. The table holds hiragana only, so a word in katakana gets no Latin
// spellings.
std::vector<NGWord::Word> NGWord::Checker::makeNGWords(const std::vector<Word>& words) const {
  std::vector<Word> prepared;
  prepared.reserve(words.size());
  auto append = [&](const std::u16string& text, eMatching matching) {
    Word w;
    w.word = convertToCheckableString(text).text;
    w.matching = matching;
    // A word of ignored characters only has no first or last character to bind.
    if (!w.word.empty()) prepared.push_back(std::move(w));
  };
  for (const Word& word : words) {
    Variant first;
    Variant second;
    for (std::size_t i = 0; i < word.word.size();) {
      // Works on the word as written, since folding would already have turned っ into つ and が into
      // か.
      if (const Romanization* r = romanizationAt(word.word, i)) {
        first.append(r->first);
        second.append(r->second);
        i += std::char_traits<char16_t>::length(r->kana);
        continue;
      }
      const bool smallTsu = word.word[i] == u'っ';
      first.push(word.word[i], smallTsu);
      second.push(word.word[i], smallTsu);
      ++i;
    }
    const std::u16string one = first.doubled();
    const std::u16string two = second.doubled();
    append(word.word, word.matching);
    if (one != word.word) {
      append(one, word.matching);
      if (two != one) append(two, word.matching);
    }
  }
  return prepared;
}

bool NGWord::Checker::isIgnored(char16_t c) const { return m_ignored.find(c) != std::u16string::npos; }

bool NGWord::Checker::isNG(const std::u16string& text) const { return findNGWord(text, Found()); }

// Searches word by word. With a callback, each hit must remove characters from checkable: the
// search then starts over with the first word, and only the shrinking text makes it end. Starting
// over matters because a removal joins what stood on both sides: with "*ab*" in the list, "aabb"
// loses its inner "ab", the remaining "ab" is found next, and all four letters are replaced.
bool NGWord::Checker::findNGWord(const std::u16string& text, const Found& found) const {
  CheckableString checkable = convertToCheckableString(text);
  bool any = false;
  bool restart = true;
  while (restart) {
    restart = false;
    for (const Word& word : m_words) {
      std::size_t from = 0;
      std::size_t at = 0;
      while ((at = checkable.text.find(word.word, from)) != std::u16string::npos) {
        // Cannot fall below at, since makeNGWords keeps no empty word.
        const std::size_t last = at + word.word.size() - 1;
        if (accepts(word.matching, checkable.marks[at], checkable.marks[last])) break;
        // A refused place moves on by one character only, so overlapping occurrences are tried as
        // well.
        from = at + 1;
      }
      if (at == std::u16string::npos) continue;
      if (!found) return true;
      found(word, checkable, at);
      any = true;
      restart = true;
      break;
    }
  }
  return any;
}

// Replaces in the original text while erasing from the comparison form. Ignored characters inside
// a word stay: in "a-b" the word "ab" has positions 0 and 2, and the result is "？-？".
bool NGWord::Checker::filter(std::u16string& text, const char16_t& replacement) const {
  const std::u16string given = text;
  const bool replacementIgnored = isIgnored(replacement);
  return findNGWord(given, [&](const Word& word, CheckableString& checkable, std::size_t at) {
    for (std::size_t n = 0; n < word.word.size(); ++n) {
      // at stays the same throughout, because each erase moves the next character of the word into
      // its place.
      text[checkable.positions[at]] = replacement;
      checkable.text.erase(at, 1);
      checkable.marks.erase(checkable.marks.begin() + static_cast<std::ptrdiff_t>(at));
      checkable.positions.erase(checkable.positions.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // As if the replaced run had been ignored characters in a fresh conversion.
    if (replacementIgnored) {
      // In "xaby", replacing "ab" with ？ makes y the start of a segment, so a listed whole word
      // "y" is now found, as it would be in "x？？y".
      if (at > 0) checkable.marks[at - 1] |= 2u;
      if (at < checkable.marks.size()) checkable.marks[at] |= 1u;
    }
  });
}

// Drops ignored characters but remembers where they stood: "a-bc" gives the text "abc", the marks
// 3, 1, 2 and the positions 0, 2, 3. So "bc" can match as a whole segment, while "ab" cannot, as b
// ends none.
NGWord::Checker::CheckableString NGWord::Checker::convertToCheckableString(const std::u16string& text) const {
  CheckableString checkable(text.size() + 1);
  std::u16string kept;
  kept.reserve(text.size());
  bool segmentStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (isIgnored(c)) {
      if (!checkable.marks.empty()) checkable.marks.back() |= 2u;
      segmentStart = true;
      continue;
    }
    kept.push_back(c);
    checkable.marks.push_back(segmentStart ? 1u : 0u);
    checkable.positions.push_back(static_cast<uint32_t>(i));
    segmentStart = false;
  }
  if (!checkable.marks.empty()) checkable.marks.back() |= 2u;
  convertToEqualityCharacter(checkable.text, kept);
  return checkable;
}

// Turns each unit into exactly one, which keeps the result in step with marks and positions. The
// ranges run before the pairs, and each step works on the result of the last: ガ becomes が by range
// and then か by pair. output is cleared first, so it must not be the same string as input.
void NGWord::Checker::convertToEqualityCharacter(std::u16string& output, const std::u16string& input) const {
  output.clear();
  output.reserve(input.size());
  for (char16_t c : input) {
    for (const RangePair& r : m_ranges) {
      if (c >= r.first.first && c <= r.first.last) c = static_cast<char16_t>(r.second.first + (c - r.first.first));
    }
    for (const CharacterPair& p : m_pairs) {
      const std::size_t at = p.first.find(c);
      if (at != std::u16string::npos && at < p.second.size()) c = p.second[at];
    }
    output.push_back(c);
  }
}

}  // namespace Corvane

namespace {

// The player's name check in the game state below asks this filter.
[[maybe_unused]] const bool g_nameBannedHookFilled = [] {
  // Set while globals are initialized; the word file is read later, anew for each name checked.
  g_gameDataHooks.nameBanned = [](const char* utf8) { return Corvane::NGWord::create()->isNG(utf8); };
  return true;
}();

}  // namespace
