/*
 * Tests player and monster names by length and against the banned-word filter. The word check
 * takes no argument: it reads the player name stored in the save data, so a test must load a word
 * list and set the name before it asks. Both kinds of check answer with an int, but a length check
 * gives 1 for a refused name while the word check gives 0 for a banned one.
 */
#include "GameData/SynGameNameCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AccessFixture.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/System/WordListFile.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/GameDataHooks.h"
#include "GameData/SynGamePlayer.h"
#include "Script/MsgHooks.h"
#include "Text/Utf16String.h"
#include "romgen/NGWordListWriter.h"

namespace {

class SynGameNameCheckTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    ConnectMessageHooks();
  }
  static void setName(const std::string& utf8) {
    const std::vector<unsigned char> code = Corvane::Ui::Utils::utf8toMes(utf8);
    unsigned char name[28] = {};
    // At most 28 bytes are copied; a shorter name leaves the rest of the buffer zero from its
    // initialiser.
    std::memcpy(name, code.data(), std::min(code.size(), sizeof(name)));
    SynGame_SetPlayerName(name);
  }
  void banWords(std::initializer_list<std::u16string> words) {
    romgen::NGWordListWriter w;
    for (const std::u16string& word : words) w.add(word, true, true);
    m_words.write(w);
  }

  WordListFile m_words;
};

TEST_F(SynGameNameCheckTest, NamesHoldOneToEightUnits) {
  // Length is counted in UTF-16 units and not in bytes: eight kana take 24 bytes in UTF-8 and
  // still pass, while nine are refused.
  struct Case {
    const char* utf8;
    int refused;
  } cases[] = {
      {"", 1}, {"a", 0}, {"abcdefgh", 0}, {"abcdefghi", 1}, {"ぴよぴよぴよぴよ", 0}, {"ぴよぴよぴよぴよぴ", 1},
      {"\xC3", 1},  // not UTF-8
  };
  for (const Case& c : cases) {
    const std::u16string u16 = Corvane::Utility::String::toUtf16(std::string(c.utf8));
    EXPECT_EQ(SynGame_CheckPlayerNameNgLength(reinterpret_cast<const signed char*>(c.utf8)), c.refused) << c.utf8;
    // Input that is not UTF-8 converts to nothing, so only its UTF-8 form can be tested. The truly
    // empty name goes on and must be refused in every form.
    if (u16.empty() && c.utf8[0] != 0) continue;
    EXPECT_EQ(SynGame_CheckPlayerNameNgLength(u16.c_str()), c.refused) << c.utf8;
    EXPECT_EQ(SynGame_CheckMonsterNameNgLength(u16.c_str()), c.refused) << c.utf8;
    EXPECT_EQ(SynGame_CheckMonsterNameNgLength(Corvane::Ui::Utils::utf8toMes(c.utf8).data()), c.refused) << c.utf8;
  }
  EXPECT_EQ(SynGame_CheckPlayerNameNgLength(static_cast<const signed char*>(nullptr)), 1);
  EXPECT_EQ(SynGame_CheckPlayerNameNgLength(static_cast<const char16_t*>(nullptr)), 1);
  EXPECT_EQ(SynGame_CheckMonsterNameNgLength(static_cast<const char16_t*>(nullptr)), 1);
  EXPECT_EQ(SynGame_CheckMonsterNameNgLength(static_cast<const unsigned char*>(nullptr)), 1);
}

// "Not found" also covers a name refused for its length, so that answer alone does not make a name
// acceptable.
TEST_F(SynGameNameCheckTest, BannedWordGivesZeroOnlyInANameOfValidLength) {
  banWords({u"bad"});
  struct Case {
    const char* name;
    int answer;
  } cases[] = {
      {"badguy", kPlayerNameNgWordFound},
      {"goodguy", kPlayerNameNgWordNotFound},
      {"badbadbad", kPlayerNameNgWordNotFound},  // nine units: refused by length, answers 1
      {"", kPlayerNameNgWordNotFound},
  };
  for (const Case& c : cases) {
    setName(c.name);
    EXPECT_EQ(SynGame_CheckPlayerNameNgWord(), c.answer) << c.name;
  }
}

TEST_F(SynGameNameCheckTest, TheCheckAsksTheFilterOfTheNameMenus) {
  banWords({u"bad", u"ugly"});
  for (const char* name : {"badguy", "uglyone", "goodguy", "nice"}) {
    setName(name);
    EXPECT_EQ(SynGame_CheckPlayerNameNgWord() == kPlayerNameNgWordFound, Corvane::NGWord::create()->isNG(name)) << name;
  }
  // Without a filter to ask, every valid name counts as banned.
  const GameDataHooks kept = g_gameDataHooks;
  // The hooks are global, so the copy taken above must be put back before the test ends.
  g_gameDataHooks.nameBanned = nullptr;
  setName("goodguy");
  EXPECT_EQ(SynGame_CheckPlayerNameNgWord(), kPlayerNameNgWordFound);
  g_gameDataHooks = kept;
}

TEST_F(SynGameNameCheckTest, WithoutAWordListEveryValidNameIsBanned) {
  setName("goodguy");
  EXPECT_EQ(SynGame_CheckPlayerNameNgWord(), kPlayerNameNgWordFound);
}

// The same name and list give "not found" in the test above, so the banned answer here comes from
// the avatar kind alone.
TEST_F(SynGameNameCheckTest, AvatarOfKindTwoIsNotExamined) {
  banWords({u"bad"});
  SynGame_GetSaveData()->profile_data.playersPersonalData.avatarKind = 2;
  setName("goodguy");
  EXPECT_EQ(SynGame_CheckPlayerNameNgWord(), kPlayerNameNgWordFound);
}

}  // namespace
