/*
 * Checks the texts that explain a key: the status and field explanations, and the macro buffer
 * that receives a quest's target, count and prize. Set-up writes small message files whose lines
 * carry their own prefix and number, so an expected text such as "C4" tells both which file and
 * which line was read. Calculators with settable answers then drive the macro calls, and the
 * results are read back from the shared macro buffer. That buffer is global, so it is cleared
 * before and after each test.
 */
#include "OldMenu/KeyStatusUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameData/GameDataHooks.h"
#include "GameData/KeyRecords.h"
#include "GameData/KeyTable.h"
#include "GameData/SaveData.h"
#include "MenuDataFixture.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "romgen/SecondKeywordTblWriter.h"

namespace {

// A calculator that answers what the test sets.
class SetCalculator : public FieldCustomKeyCalculator {
public:
  // The type handed to the base decides how the target is chosen: the tests use 3 for a custom key
  // and 4 for end contents, where the boss can replace the mission's own target.
  explicit SetCalculator(int type) : FieldCustomKeyCalculator(type) {}
  int GetMissionType() const override { return mission; }
  int GetSubdueTargetMonsterKind() const override { return targetKind; }
  int GetMopUpTargetMonsterKind() const override { return targetKind; }
  int GetMopUpNum() const override { return num; }
  int GetItemCollectNum() const override { return num; }
  int GetExpNum() const override { return num; }
  int GetGoldNum() const override { return num; }
  int GetScoutTargetMonsterKind() const override { return targetKind; }
  int GetScoutTargetMonsterNum() const override { return num; }
  int GetDanceNum() const override { return num; }
  int GetPartyId() const override { return party; }
  // Only the first prize slot is filled after the reset, and the rank is ignored, so the prize
  // text depends on nothing but the two fields below.
  void GetPrizeSetting(Key::PrizeSetting* out, Key::RESULTRANK) const override {
    out->reset();
    out->prize[0].kind = prizeKind;
    out->prize[0].value = prizeValue;
  }
  // Mission and party start at -1 so that a test which sets neither does not hit mission 0 or
  // party 0, both of which are real values.
  int mission = -1, targetKind = 0, num = 0, party = -1, prizeKind = 0, prizeValue = 0;
};

class SetNetworkCalculator : public FieldNetworkKeyCalculator {
public:
  int GetBossSymbolMonsterKind() const override { return boss; }
  int GetRarePrizeMonsterKindId() const override { return rare; }
  int boss = 0, rare = 0;
};

std::vector<std::string> numbered(const std::string& prefix, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

class KeyStatusUtilTest : public MenuDataTest {
protected:
  void SetUp() override {
    MenuDataTest::SetUp();
    ClearMcrMesBuf();
    // The index is the number of the file within group 21, and files not named here stay empty.
    // The prefixes differ from file to file so that reading the wrong one changes the expected
    // text.
    std::vector<std::vector<std::string>> files(26);
    files[3] = numbered("Trophy", 3);
    files[8] = numbered("S", 10);
    files[9] = numbered("P", 10);
    files[10] = numbered("C", 10);
    files[11] = numbered("N", 10);
    files[12] = numbered("E", 10);
    files[13] = {"Prize:", "Gold", "Experience", "Plain"};
    files[14] = numbered("F", 10);
    files[15] = numbered("G", 10);
    files[23] = {"Stage"};
    files[24] = numbered("Boss", 3);
    files[25] = numbered("Party", 3);
    messages(21, files);
    // Items and monsters share small tables: item 2 is "Herb", monsters 1 and 2 are "Slime" and
    // "Drake", and index 0 is an empty name.
    messages(3, {{"", "", "Herb"}});
    messages(2, {{"", "Slime", "Drake"}});
    romgen::SecondKeywordTblWriter w;
    romgen::SecondKeywordRow row;
    row.missionType = 4;
    w.set(7, row);
    writeFile("Param/SecondKeywordTbl.bin", w.bytes());
    // The key tables are read after the file has been written; the other way round the keyword row
    // would be absent.
    Key::ReadAllData();
  }
  void TearDown() override {
    Key::ClearAllData();
    ClearMcrMesBuf();
    MenuDataTest::TearDown();
  }
  // Builds a zeroed record and sets three raw bytes, because their meaning depends on the key
  // type: byte 16 holds the id for types 1 to 3, byte 17 the second keyword for type 4, and byte
  // 18 the kind for type 5.
  static KEY_INFO key(int type, uint8_t byte16 = 0, uint8_t byte17 = 0, uint8_t byte18 = 0) {
    KEY_INFO k;
    std::memset(&k, 0, sizeof(k));
    k.uid = 1;
    k.type = static_cast<uint8_t>(type);
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&k);
    bytes[16] = byte16;
    bytes[17] = byte17;
    bytes[18] = byte18;
    return k;
  }
  static std::u16string plain(const unsigned char* message) {
    // A null message becomes a visible word, so that a table can expect "no message" separately
    // from an empty one.
    if (message == nullptr) return u"(none)";
    std::vector<char16_t> out(kAnalysisBufferUnits, 0);
    CreateAnalysisMessage(message, out.data(), true);
    return std::u16string(out.data());
  }
  static std::u16string target() { return std::u16string(GetMcrMesBuf16()); }
  // The target starts at unit 0 of the 16-bit buffer and the prize at unit 32, each ended by a
  // zero.
  static std::u16string prize() { return std::u16string(GetMcrMesBuf16() + 32); }
  // Reads the count from the coded buffer, where a digit is stored as its value plus one, until
  // the two-unit end code or 16 codes. For 120 the codes are 2, 3, 1, and the value grows 1, 12,
  // 120. An empty count also gives 0, so the two cannot be told apart here.
  static int count() {
    const unsigned char* codes = GetMcrMesBuf();
    int value = 0;
    for (unsigned i = 0; i < 16 && !(codes[i] == kMsgEndCode0 && codes[i + 1] == kMsgEndCode1); ++i)
      value = value * 10 + (codes[i] - 1);
    return value;
  }
};

TEST_F(KeyStatusUtilTest, StatusAndFieldTextsByKeyType) {
  struct Case {
    const char* what;
    KEY_INFO key;
    std::u16string status;
    std::u16string field;
  };
  const Case cases[] = {
      {"scenario world 2", key(1, 2), u"S2", u"(none)"},
      {"special 1", key(2, 1), u"P1", u"(none)"},
      {"network 3", key(3, 3), u"N3", u"(none)"},
      {"custom by its second keyword's mission", key(4, 0, 7), u"C4", u"F4"},
      {"end contents kind 2", key(5, 0, 7, 2), u"E1", u"G1"},
      {"end contents kind 0", key(5, 0, 7, 0), u"E5", u"G5"},
      {"end contents kind 1", key(5, 0, 7, 1), u"E0", u"G0"},
      {"end contents kind 3", key(5, 0, 7, 3), u"E0", u"G0"},
      {"type 0", key(0, 2), u"(none)", u"(none)"},
      {"type 6", key(6, 2), u"(none)", u"(none)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plain(KeyStatusUtil::GetStatusExplain(&c.key)), c.status) << c.what;
    std::vector<char16_t> out(kAnalysisBufferUnits, u'?');
    // The buffer now reads as "?", so the check after a null result shows that nothing was
    // written. It has to come before MakeFieldExplain, which is given the same buffer.
    out[1] = 0;
    const char16_t* made = KeyStatusUtil::MakeStatusExplain(&c.key, out.data());
    EXPECT_EQ(made != nullptr ? std::u16string(made) : u"(none)", c.status) << c.what;
    if (made == nullptr) {
      EXPECT_EQ(std::u16string(out.data()), u"?") << c.what << ": nothing written";
    }
    const char16_t* field = KeyStatusUtil::MakeFieldExplain(&c.key, out.data());
    EXPECT_EQ(field != nullptr ? std::u16string(field) : u"(none)", c.field) << c.what;
  }
  EXPECT_EQ(plain(KeyStatusUtil::GetStage()), u"Stage");
  EXPECT_EQ(KeyStatusUtil::GetStatusExplain(nullptr), nullptr);
}

TEST_F(KeyStatusUtilTest, CustomQuestTargetAndCount) {
  struct Case {
    int mission, targetKind, num, party;
    std::u16string target;
    int count;
  };
  // Unused answers are set to values that would show if they were read: missions 2, 7 and 9 have a
  // monster, a number and a party, yet leave target and count empty. Mission 10 names the party,
  // while mission 11 uses the same party id to name a boss. Kind 0 and party -1 mean no name.
  // Mission 3 has no target here because set-up defines no item with the number it looks up.
  const Case cases[] = {
      {2, 1, 5, 1, u"", 0},         {7, 1, 5, 1, u"", 0},         {9, 1, 5, 1, u"", 0},
      {0, 1, 5, 1, u"Slime", 0},    {0, 0, 5, 1, u"", 0},         {1, 2, 4, -1, u"Drake", 4},
      {1, 0, 4, -1, u"", 0},        {3, 0, 12, -1, u"", 12},      {4, 0, 120, -1, u"", 120},
      {6, 1, 2, -1, u"Slime", 2},   {8, 0, 9, -1, u"", 9},        {10, 0, 0, 2, u"Party2", 0},
      {11, 0, 0, 1, u"Boss1", 0},   {11, 0, 0, -1, u"", 0},
  };
  for (const Case& c : cases) {
    SetCalculator calc(3);
    calc.mission = c.mission;
    calc.targetKind = c.targetKind;
    calc.num = c.num;
    calc.party = c.party;
    KeyStatusUtil::InitCustomKeyMacros(calc, KeyStatusUtil::ADDMSG_NONE, false);
    EXPECT_EQ(target(), c.target) << "mission " << c.mission;
    EXPECT_EQ(count(), c.count) << "mission " << c.mission;
    EXPECT_EQ(prize(), u"") << "prize mode 0 leaves the prize empty";
  }
}

TEST_F(KeyStatusUtilTest, PrizeTexts) {
  struct Case {
    KeyStatusUtil::QUEST_KEY_MACRO_ADDMSG add;
    int kind, value;
    std::u16string prize;
  };
  // Mode PRIZE adds the fixed line after the heading whatever the prize is, while PRIZE_NAME
  // chooses by kind: gold, experience, a trophy for 5, and an item for 2, 3 and 6. An unknown kind
  // such as 7 leaves the heading alone.
  const Case cases[] = {
      {KeyStatusUtil::ADDMSG_NONE, 0, 0, u""},
      {KeyStatusUtil::ADDMSG_PRIZE, 0, 0, u"Prize:Plain"},
      {KeyStatusUtil::ADDMSG_PRIZE_NAME, 0, 0, u"Prize:Gold"},
      {KeyStatusUtil::ADDMSG_PRIZE_NAME, 1, 0, u"Prize:Experience"},
      {KeyStatusUtil::ADDMSG_PRIZE_NAME, 3, 2, u"Prize:Herb"},
      {KeyStatusUtil::ADDMSG_PRIZE_NAME, 5, 1, u"Prize:Trophy1"},
      {KeyStatusUtil::ADDMSG_PRIZE_NAME, 2, 2, u"Prize:Herb"},
      {KeyStatusUtil::ADDMSG_PRIZE_NAME, 6, 2, u"Prize:Herb"},
      {KeyStatusUtil::ADDMSG_PRIZE_NAME, 7, 2, u"Prize:"},
  };
  for (const Case& c : cases) {
    SetCalculator calc(3);
    calc.prizeKind = c.kind;
    calc.prizeValue = c.value;
    KeyStatusUtil::InitCustomKeyMacros(calc, c.add, false);
    EXPECT_EQ(prize(), c.prize) << c.add << " " << c.kind;
  }
}

TEST_F(KeyStatusUtilTest, EndContentsTargetIsTheBoss) {
  SynGame_GetGameData()->end_contents_dungeon.boss_type = 2;
  SetCalculator calc(4);
  // Mission 0 with monster 1 would name "Slime", so "Boss2" proves that the boss type took its
  // place.
  calc.mission = 0;
  calc.targetKind = 1;
  for (auto add : {KeyStatusUtil::ADDMSG_NONE, KeyStatusUtil::ADDMSG_PRIZE}) {
    KeyStatusUtil::InitCustomKeyMacros(calc, add, false);
    EXPECT_EQ(target(), u"Boss2") << add;
  }
  SetCalculator custom(3);
  custom.mission = 0;
  custom.targetKind = 1;
  KeyStatusUtil::InitCustomKeyMacros(custom, KeyStatusUtil::ADDMSG_NONE, false);
  EXPECT_EQ(target(), u"Slime") << "a custom key keeps its target";

  // In the key's world without a prize text the mission's own target stays; boss type 0 is a boss.
  struct Case {
    bool inUse;
    KeyStatusUtil::QUEST_KEY_MACRO_ADDMSG add;
    int boss;
    std::u16string target;
  };
  // The boss wins outside the key's world, or inside it once a prize text is asked for. Boss type
  // -1 means there is none, and then the mission's target stays.
  const Case cases[] = {
      {true, KeyStatusUtil::ADDMSG_NONE, 2, u"Slime"},  {true, KeyStatusUtil::ADDMSG_PRIZE, 2, u"Boss2"},
      {false, KeyStatusUtil::ADDMSG_NONE, 0, u"Boss0"}, {false, KeyStatusUtil::ADDMSG_NONE, -1, u"Slime"},
  };
  // The hooks are global and are put back by hand at the end. The loop uses EXPECT rather than
  // ASSERT, since a fatal failure would leave the function before the restore.
  const GameDataHooks saved = g_gameDataHooks;
  for (const Case& c : cases) {
    // The plus turns the lambda into a plain function pointer, which the conditional needs to
    // share a type with nullptr. A null hook counts as "not in use".
    g_gameDataHooks.fieldKeyInUse = c.inUse ? +[] { return true; } : nullptr;
    SynGame_GetGameData()->end_contents_dungeon.boss_type = c.boss;
    KeyStatusUtil::InitCustomKeyMacros(calc, c.add, false);
    EXPECT_EQ(target(), c.target) << "in use " << c.inUse << " add " << c.add << " boss " << c.boss;
  }
  g_gameDataHooks = saved;
}

// A monster prize is named with its type icon, whatever the icon flag of the quest.
TEST_F(KeyStatusUtilTest, MonsterPrizeCarriesItsTypeIcon) {
  // Monster 2 is given family 3, and the name is expected with icon 15 in front. The last argument
  // is false, so the icon does not depend on it.
  kinds({{2, kindOfFamily(3)}});
  SetCalculator calc(3);
  calc.prizeKind = 4;
  calc.prizeValue = 2;
  KeyStatusUtil::InitCustomKeyMacros(calc, KeyStatusUtil::ADDMSG_PRIZE_NAME, false);
  EXPECT_EQ(prize(), u"Prize:" + std::u16string(1, icon(15)) + u"Drake");
}

// The collection quest names its item.
TEST_F(KeyStatusUtilTest, CollectionQuestNamesItsItem) {
  // Item 408 is the one that mission 3 looks up, so the list needs 409 entries with the name in
  // the last. This replaces the item names from set-up, "Herb" included.
  std::vector<std::string> names(409, "");
  names[408] = "Ore";
  messages(3, {names});
  SetCalculator calc(3);
  calc.mission = 3;
  calc.num = 6;
  KeyStatusUtil::InitCustomKeyMacros(calc, KeyStatusUtil::ADDMSG_NONE, false);
  EXPECT_EQ(target(), u"Ore");
  EXPECT_EQ(count(), 6);
}

TEST_F(KeyStatusUtilTest, NetworkQuestNamesItsBoss) {
  SetNetworkCalculator calc;
  KeyStatusUtil::InitNetworkKeyMacros(calc, KeyStatusUtil::ADDMSG_PRIZE, false);
  EXPECT_EQ(target(), u"");
  EXPECT_EQ(prize(), u"Prize:Plain");
  calc.boss = 2;
  calc.rare = 1;
  // The first call left a prize in the buffer, so the empty prize after this one shows that each
  // call starts the macros anew instead of adding to them.
  KeyStatusUtil::InitNetworkKeyMacros(calc, KeyStatusUtil::ADDMSG_NONE, false);
  EXPECT_EQ(target(), u"Drake");
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(prize(), u"");
  KeyStatusUtil::InitNetworkKeyMacros(calc, KeyStatusUtil::ADDMSG_PRIZE_NAME, false);
  EXPECT_EQ(prize(), u"Prize:Slime") << "kind 1 is of type 0: no icon";
}

}  // namespace
