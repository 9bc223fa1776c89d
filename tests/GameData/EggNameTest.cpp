// Names built from message texts: egg names and kind names. The test binary brings its own
// message group in place of the message engine's (nothing is loaded there until the message
// files are read).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "AccessFixture.h"
#include "GameData/EggHatchingUtil.h"
#include "GameData/EnmyKindName.h"
#include "GameData/MonsterJoin.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgData.h"
#include "Script/MsgHooks.h"
#include "Script/MsgMacro.h"

namespace {

using Key = std::tuple<int, int, int>;
using Text = std::vector<unsigned char>;

// Keyed by group, section and number. Being a local static, the map is built on first use, so
// GetMessageStartPoint can be called even before the other globals are ready.
std::map<Key, Text>& messages() {
  static std::map<Key, Text> m;
  return m;
}

// A text in message code with its end code.
Text text(std::initializer_list<unsigned char> codes) {
  Text t(codes);
  t.push_back(0xE3);
  t.push_back(0x1B);
  return t;
}

Text join(std::initializer_list<Text> parts) {
  Text out;
  // Drops the two end bytes of each part, so every part must carry its end code, as those from
  // text() do.
  for (const Text& p : parts) out.insert(out.end(), p.begin(), p.end() - 2);
  out.push_back(0xE3);
  out.push_back(0x1B);
  return out;
}

Text until_end(const unsigned char* p) {
  Text out;
  // Has no length limit: the bytes must contain the end code, or the read runs past them.
  for (std::size_t i = 0; !(p[i] == 0xE3 && p[i + 1] == 0x1B); ++i) out.push_back(p[i]);
  out.push_back(0xE3);
  out.push_back(0x1B);
  return out;
}

constexpr unsigned char kEggFile = 16;

class EggNameTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    messages().clear();
    for (int place = 0; place < EggHatchingUtil::kPlaceNum; ++place) SynGame_GetEggInfo(place)->egg_kind = 255;
    // In the egg group, section 0 holds first words, 1 middle words, 2 last words, 3 the closing
    // word and 4 the middle words of lottery eggs.
    messages()[{kEggFile, 0, 3}] = first;
    messages()[{kEggFile, 1, 8}] = middle;
    messages()[{kEggFile, 4, 2}] = lotteryMiddle;
    messages()[{kEggFile, 2, 5}] = last;
    messages()[{kEggFile, 3, 0}] = closing;
  }

  // Fills place 0, the one that name() reads.
  static EGG_INFO& egg(int kind, int a1, int a2, int a3) {
    EGG_INFO& e = *SynGame_GetEggInfo(0);
    e.egg_kind = static_cast<uint8_t>(kind);
    e.adorn1 = static_cast<uint8_t>(a1);
    e.adorn2 = static_cast<uint8_t>(a2);
    e.adorn3 = static_cast<uint8_t>(a3);
    return e;
  }
  static Text name(unsigned size = EggHatchingUtil::kNameBufferSize) {
    // Eight extra bytes of 0xAA follow the size given to GetEggName, so a write past the end shows
    // up as a changed byte.
    std::vector<unsigned char> out(size + 8, 0xAA);
    const unsigned length = EggHatchingUtil::GetEggName(out.data(), size, 0);
    for (std::size_t i = size; i < out.size(); ++i) EXPECT_EQ(out[i], 0xAA) << "byte " << i << " past the buffer";
    Text got = until_end(out.data());
    // The returned length leaves out the two bytes of the end code.
    EXPECT_EQ(length + 2, got.size());
    return got;
  }

  const Text first = text({0x10, 0x11});
  // 0xE0 begins a two-byte character, so 0xE0 and 0x05 have to stay together when a name is cut.
  const Text middle = text({0x20, 0xE0, 0x05, 0x21});
  const Text lotteryMiddle = text({0x30});
  const Text last = text({0x40, 0x41, 0x42});
  const Text closing = text({0x50, 0x51});
};

TEST_F(EggNameTest, ThePlainEggIsItsMiddleWordAndTheClosingWord) {
  // First and last words 0 stand for none, even where a text of number 0 exists.
  messages()[{kEggFile, 0, 0}] = first;
  // These texts exist on purpose: the words must be left out because their number is 0, not
  // because nothing was found.
  messages()[{kEggFile, 2, 0}] = last;
  egg(1, 0, 8, 0);
  EXPECT_EQ(name(), join({middle, closing}));
}

TEST_F(EggNameTest, AllFourWordsFollowOneAnother) {
  egg(2, 3, 8, 5);
  EXPECT_EQ(name(), join({first, middle, last, closing}));
  egg(4, 0, 2, 0);
  EXPECT_EQ(name(), join({lotteryMiddle, closing})) << "lottery eggs take their own middle words";
}

TEST_F(EggNameTest, AnEmptyPlaceIsTheClosingWordAlone) { EXPECT_EQ(name(), closing); }

TEST_F(EggNameTest, TheNameKeepsToTheBufferAndEndsWithTheEndCode) {
  egg(2, 3, 8, 5);
  struct Case {
    unsigned size;
    Text expected;
  };
  // Two bytes are kept for the end code. Size 6 leaves four, which hold 0x10, 0x11 and 0x20 but
  // not the pair after them, so one byte stays unused; size 7 fits the pair exactly.
  const Case cases[] = {
      {2, text({})},
      {4, text({0x10, 0x11})},
      // The two-byte character is not split.
      {6, text({0x10, 0x11, 0x20})},
      {7, text({0x10, 0x11, 0x20, 0xE0, 0x05})},
      {8, text({0x10, 0x11, 0x20, 0xE0, 0x05, 0x21})},
  };
  for (const Case& c : cases) EXPECT_EQ(name(c.size), c.expected) << "size " << c.size;
  // One byte cannot hold even the end code, so nothing may be written.
  unsigned char tiny[1] = {0xAA};
  EXPECT_EQ(EggHatchingUtil::GetEggName(tiny, 1, 0), 0u);
  EXPECT_EQ(tiny[0], 0xAA);
}

TEST_F(EggNameTest, MissingTextsLeaveTheirWordOut) {
  // Words 7 and 9 have no text while middle word 8 does, so a gap on either side must not stop the
  // rest.
  egg(1, 7, 8, 9);
  EXPECT_EQ(name(), join({middle, closing}));
  messages().clear();
  EXPECT_EQ(name(), text({}));
}

TEST_F(EggNameTest, TheMacroBufferReceivesTheName) {
  egg(1, 0, 8, 0);
  // 32 is the offset in the macro buffer at which the name begins.
  EggHatchingUtil::SetMcrBufEggName(0, 32);
  EXPECT_EQ(until_end(GetMcrMesBuf() + 32), join({middle, closing}));
}

TEST_F(EggNameTest, KindNamesAreCutToTheRecord) {
  Text longName;
  // Forty one-byte characters, 0x10 to 0x37, so the cut can fall at any byte and the record must
  // be filled to its last one.
  for (int i = 0; i < 40; ++i) longName.push_back(static_cast<unsigned char>(0x10 + i));
  longName.push_back(0xE3);
  longName.push_back(0x1B);
  messages()[{2, 0, 9}] = longName;
  MONSTER_INFO m = {};
  EnmyKind_GetName(m.name, 9, 0);
  const Text got = until_end(m.name);
  EXPECT_EQ(got.size(), sizeof(m.name));
  EXPECT_TRUE(std::equal(got.begin(), got.end() - 2, longName.begin()));
}

TEST_F(EggNameTest, FullNamePutsTheTitleBeforeTheKindName) {
  messages()[{2, 0, 9}] = text({0x10, 0x11});
  messages()[{2, 1, 3}] = text({0x20, 0xE4, 0x30, 0x42});
  struct Case {
    int kind;
    int title;
    std::size_t size;
    Text expected;
  };
  // The title is four bytes, one single character and one of three bytes led by 0xE4. Size 7
  // leaves five bytes after the end code: the whole title and one byte of the name.
  for (const Case& c : {Case{9, 3, 28, text({0x20, 0xE4, 0x30, 0x42, 0x10, 0x11})},
                        Case{9, 0, 28, text({0x10, 0x11})},
                        Case{9, 4, 28, text({0x10, 0x11})},  // a title with no text
                        Case{8, 3, 28, text({0x20, 0xE4, 0x30, 0x42})},
                        Case{9, 3, 7, text({0x20, 0xE4, 0x30, 0x42, 0x10})},
                        // The title cut at a whole character leaves room for the name.
                        Case{9, 3, 5, text({0x20, 0x10, 0x11})}}) {
    unsigned char buffer[28];
    std::memset(buffer, 0x7F, sizeof(buffer));
    EnmyKind_GetFullName(buffer, c.size, c.kind, c.title);
    EXPECT_EQ(until_end(buffer), c.expected) << c.kind << " " << c.title << " " << c.size;
    for (std::size_t i = c.size; i < sizeof(buffer); ++i) ASSERT_EQ(buffer[i], 0x7F) << "written past " << c.size;
  }
}

TEST_F(EggNameTest, ATwoCharacterNameKeepsWholeCharacters) {
  loadKinds({{1, kind()}, {2, kind()}, {3, kind()}});
  messages()[{2, 0, 1}] = text({0x10, 0x11, 0x12});
  // The first two characters take two and three bytes, so keeping two characters means keeping
  // five bytes.
  messages()[{2, 0, 2}] = text({0xE0, 0x05, 0xE4, 0x30, 0x42, 0x13});
  messages()[{2, 0, 3}] = text({0x10});
  struct Case {
    int kind;
    Text expected;
  };
  for (const Case& c :
       {Case{1, text({0x10, 0x11})}, Case{2, text({0xE0, 0x05, 0xE4, 0x30, 0x42})}, Case{3, text({0x10})}}) {
    const unsigned uid = SynGame_AddMonster(c.kind, 0);
    MosnterJoin_SetMonsterName_TopTwo(uid);
    EXPECT_EQ(until_end(SynGame_GetMonsterInfo(uid)->name), c.expected) << "kind " << c.kind;
  }
}

// The game state reads its names through the message engine from the messages below.
[[maybe_unused]] const bool g_messagesHooked = [] {
  // Runs during static initialization, so the hooks are connected before a test asks for a name.
  ConnectMessageHooks();
  return true;
}();

}  // namespace

// The pointer leads into the map's own bytes and is valid only until that message is replaced or
// the map cleared. A missing message gives null, which the name builders treat as a word to leave
// out.
const unsigned char* GetMessageStartPoint(unsigned char group, unsigned char section, unsigned short number) {
  const auto found = messages().find({group, section, number});
  return found != messages().end() ? found->second.data() : nullptr;
}
