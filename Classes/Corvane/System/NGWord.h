#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct MONSTER_INFO;
struct KEY_INFO;

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
struct Profile;
}  // namespace Data
}  // namespace OnlineForeignMaster

// The banned-word filter over names and comments that players type or receive. Texts and
// words are compared in a folded form (kana, width and case folded, symbols dropped but kept
// as segment boundaries); each hiragana word is also compared in two romanizations.
class NGWord {
public:
  // How a word is bound to the boundaries of a segment (a run of characters between ignored
  // characters or the ends of the text).
  enum eMatching : int32_t {
    eMatching_Anywhere = 0,
    eMatching_SegmentStart = 1,
    eMatching_SegmentEnd = 2,
    eMatching_WholeSegment = 3,
  };

  struct Word {
    std::u16string word;
    eMatching matching = eMatching_WholeSegment;
  };

  struct CharacterRange {
    char16_t first;
    char16_t last;
  };

  class Checker;

  // The word file "Test/data.bin" is a byte chain: plain byte i is (stored byte i - 1 minus
  // kFileOffsetPrevious, or kFileChainStart for byte 0) XOR (stored byte i minus
  // kFileOffsetCurrent). It only keeps the list from being read at a glance; the data
  // builder writes it with the same three values.
  static constexpr uint8_t kFileChainStart = 0x5A;
  static constexpr uint8_t kFileOffsetPrevious = 0x3C;
  static constexpr uint8_t kFileOffsetCurrent = 0xA7;

  // Reads and prepares the word list; every call reads the file again. A missing, empty or
  // odd-length file gives a filter that bans every text.
  static std::unique_ptr<NGWord> create();
  // False when the word list did not load (the filter then bans every text).
  virtual bool hasWordList() const = 0;

  NGWord() = default;
  NGWord(const NGWord&) = delete;
  NGWord& operator=(const NGWord&) = delete;
  virtual ~NGWord();

  // Null is taken as the empty text.
  bool isNG(const char16_t* text);
  // A text that is not UTF-8 counts as banned.
  bool isNG(const char* utf8);
  bool isNG(const std::string& utf8);

  // The replacement is "？" (U+FF1F) unless given. Answers whether the text changed; its
  // length stays the same.
  bool filter(char16_t* text, std::optional<char16_t> replacement = std::nullopt);
  // A text that is not UTF-8 answers true and is left as it is.
  bool filter(std::string& utf8, std::optional<char16_t> replacement = std::nullopt);
  // A zero-terminated UTF-8 text in a buffer of size bytes (read no further than the buffer).
  // A filtered text that no longer fits becomes "？".
  bool filter(char* buffer, int size, std::optional<char16_t> replacement = std::nullopt);

  // The names of a kept monster (its own and its parents'); nothing for a free record.
  virtual bool filterMonsterInfo(MONSTER_INFO& info) = 0;
  // Name, party and standby monsters, both comments and the key of another player's profile.
  virtual bool filterProfile(OnlineForeignMaster::Data::Profile& profile) = 0;
  // The creator name kept in a custom key.
  virtual bool filterKeyInfo(KEY_INFO& key) = 0;

protected:
  virtual bool isNGImpl(const std::u16string& text) = 0;
  virtual bool filterImpl(std::u16string& text, std::optional<char16_t> replacement) = 0;
};

// The prepared word list with the folding tables.
class NGWord::Checker {
public:
  // The folded form of one text: only the characters that are not ignored, each with its
  // boundary mark (bit 0 first of a segment, bit 1 last of a segment) and its index in the
  // given text. The three always have the same length.
  struct CheckableString {
    explicit CheckableString(std::size_t capacity);

    std::u16string text;
    std::vector<uint32_t> marks;
    std::vector<uint32_t> positions;
  };

  using RangePair = std::pair<CharacterRange, CharacterRange>;
  using CharacterPair = std::pair<std::u16string, std::u16string>;
  // Called for an accepted match at index `at` of the checkable string; it may change the
  // string, and the search then starts again from the first word.
  using Found = std::function<void(const Word& word, CheckableString& checkable, std::size_t at)>;

  Checker(const std::vector<Word>& words, std::vector<RangePair> ranges, std::vector<CharacterPair> pairs,
          std::u16string ignored);

  bool isNG(const std::u16string& text) const;
  bool findNGWord(const std::u16string& text, const Found& found) const;
  bool filter(std::u16string& text, const char16_t& replacement) const;
  CheckableString convertToCheckableString(const std::u16string& text) const;
  void convertToEqualityCharacter(std::u16string& output, const std::u16string& input) const;
  // Each word in its folded form and in its two romanizations; words whose folded form is
  // empty are left out.
  std::vector<Word> makeNGWords(const std::vector<Word>& words) const;

private:
  bool isIgnored(char16_t c) const;

  std::vector<RangePair> m_ranges;
  std::vector<CharacterPair> m_pairs;
  std::u16string m_ignored;
  std::vector<Word> m_words;
};

}  // namespace Corvane
