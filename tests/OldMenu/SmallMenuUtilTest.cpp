/*
 * Checks small menu helpers by setting save data, singletons or code bytes directly, calling one
 * helper and comparing the result. The save block, the singletons and the field maps belong to the
 * process, not to a test, so the fixture resets them between tests. Names and characters are byte
 * codes closed by the end code 0xE3 0x1B. In the codes used here a lead byte 0xE0 is followed by
 * one more byte and 0xE4 by two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "GameData/OnlineRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameOnline.h"
#include "OldMenu/MenuDodozUtil.h"
#include "OldMenu/MenuProfileSettingUtil.h"
#include "OldMenu/MenuTextInputMediator.h"
#include "OldMenu/MenuTrophyUtil.h"
#include "OldMenu/MenuWifiMarriageMeetingUtil.h"
#include "OldMenu/PlayerSetting.h"
#include "OldMenu/TextInputUtil.h"
#include "Tarno/Field/FieldMap.h"

namespace {

using Bytes = std::vector<unsigned char>;

class SmallMenuUtilTest : public ::testing::Test {
protected:
  void SetUp() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  // Runs after tests that created none of these instances or already destroyed them, so each
  // destroy call has to accept a missing instance.
  void TearDown() override {
    DestroyMenuTextInputMediator();
    PlayerSetting::DestroyInstance();
    MenuProfileSettingUtil::DestroyProfInst();
    FieldMap::ClearMaps();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
  // The level repeats the kind, so a comparison of the two shows whether a record was copied
  // whole. This holds for kinds up to 255, as level is one byte. The state is kept in plus.
  static NetworkMarriageMeetingMonster offer(int kind, int state) {
    NetworkMarriageMeetingMonster m{};
    m.kind = static_cast<int16_t>(kind);
    m.plus = static_cast<uint8_t>(state);
    m.level = static_cast<uint8_t>(kind);
    return m;
  }
};

TEST_F(SmallMenuUtilTest, MediatorIsOneInstanceWithEmptyNameAndFlagsSet) {
  MenuTextInputMediator* a = CreateMenuTextInputMediator();
  // A second create hands back the existing instance and does not start a new one.
  EXPECT_EQ(CreateMenuTextInputMediator(), a);
  EXPECT_EQ(GetMenuTextInputMediator(), a);
  EXPECT_TRUE(a->mFirstFlag);
  EXPECT_TRUE(a->mSecondFlag);
  unsigned char name[MenuTextInputMediator::kNameSize];
  a->GetName(name);
  EXPECT_EQ(name[0], 0xE3);
  EXPECT_EQ(name[1], 0x1B);
  DestroyMenuTextInputMediator();
  EXPECT_EQ(GetMenuTextInputMediator(), nullptr);
}

TEST_F(SmallMenuUtilTest, SetNameStaysInItsBytesAndCutsAtAWholeCode) {
  MenuTextInputMediator* m = CreateMenuTextInputMediator();
  // 59 single bytes and a two-byte code: the code no longer fits before the end code.
  Bytes longName(59, 0x10);
  // The buffer has 62 bytes, 0 to 61. The 59 single bytes fill 0 to 58; the code 0xE0 0x05 would
  // take 59 and 60 and push the end code to 61 and 62, one byte too far. So the whole code is
  // dropped, not just its second byte, and the end code lands at 59 and 60.
  longName.push_back(0xE0);
  longName.push_back(0x05);
  longName.push_back(0x11);
  longName.push_back(0xE3);
  longName.push_back(0x1B);
  m->SetName(longName.data());
  // Four spare bytes filled with 0xCC lie behind the name, so a write past its size would show at
  // index 62.
  unsigned char out[MenuTextInputMediator::kNameSize + 4];
  std::memset(out, 0xCC, sizeof(out));
  m->GetName(out);
  EXPECT_EQ(out[58], 0x10);
  EXPECT_EQ(out[59], 0xE3);
  EXPECT_EQ(out[60], 0x1B);
  EXPECT_EQ(out[MenuTextInputMediator::kNameSize], 0xCC) << "GetName writes its 62 bytes only";

  const unsigned char shortName[] = {0x12, 0xE0, 0x03, 0xE3, 0x1B};
  m->SetName(shortName);
  // A null name changes nothing: the short name set just before is still read back below,
  // including its end code.
  m->SetName(nullptr);
  m->GetName(out);
  EXPECT_EQ(Bytes(out, out + 5), Bytes(shortName, shortName + 5));
  m->GetName(nullptr);
}

TEST_F(SmallMenuUtilTest, PlayerSettingIsFreshAfterCreate) {
  PlayerSetting* first = PlayerSetting::CreateInstance();
  first->mResult = 1;
  first->mIsNewGame = true;
  // Unlike the mediator's create, a second CreateInstance does not keep the edited values: mResult
  // is 0 again and mPlayerType has its default of 1. The pointer first is not used after this
  // call.
  PlayerSetting* fresh = PlayerSetting::CreateInstance();
  EXPECT_EQ(PlayerSetting::GetInstance(), fresh);
  EXPECT_EQ(fresh->mResult, 0);
  EXPECT_EQ(fresh->mPlayerType, 1);
  EXPECT_EQ(fresh->mSecondByte, 0);
  EXPECT_EQ(fresh->mSpareByte, 0);
  EXPECT_FALSE(fresh->mIsNewGame);
  EXPECT_NE(fresh->mCustomMonster, nullptr);
}

TEST_F(SmallMenuUtilTest, MarriageFlagBlocksOffersButNotTheDownloadCheck) {
  NetworkMarriageMeetingSaveData* block = SynGame_GetNetworkMarriageMeeting();
  EXPECT_FALSE(MenuWifiMarriageMeetingUtil::IsMarriageEnable());
  EXPECT_FALSE(MenuWifiMarriageMeetingUtil::isExistDownloadData());
  // One offer in a slot other than the first is enough, so the check has to look beyond slot 0.
  block->monsters.monster[3] = offer(7, 0);
  EXPECT_TRUE(MenuWifiMarriageMeetingUtil::IsMarriageEnable());
  block->is_marriaged = 1;
  EXPECT_FALSE(MenuWifiMarriageMeetingUtil::IsMarriageEnable());
  EXPECT_TRUE(MenuWifiMarriageMeetingUtil::isExistDownloadData());
}

// State 1 offers are copied first and state 2 offers follow them when progress is above 5. With
// the list below, progress 5 gives kinds 2 and 4, and progress 6 gives 2, 4, 1, 3. The state 3
// offer is left out both times, and the remaining slots are cleared.
TEST_F(SmallMenuUtilTest, UpdateMarriageListCopiesStateTwoOnlyPastProgressFive) {
  struct Case {
    int progress;
    std::vector<int> kinds;  // the block's kinds afterwards
  };
  const Case cases[] = {{5, {2, 4, 0, 0, 0}}, {6, {2, 4, 1, 3, 0}}};
  for (const Case& c : cases) {
    NetworkMarriageMeetingSaveData* block = SynGame_GetNetworkMarriageMeeting();
    block->is_marriaged = 1;
    // The slots start full of kind 9, so a slot that is neither overwritten nor cleared would show
    // up in the comparison.
    for (auto& m : block->monsters.monster) m = offer(9, 0);
    // Progress is read from event number flag 0.
    SynGame_SetEvtNumFlg(0, static_cast<unsigned char>(c.progress));
    NetworkMarriageMeetingMonsters downloaded{};
    downloaded.monster[0] = offer(1, 2);
    downloaded.monster[1] = offer(2, 1);
    downloaded.monster[2] = offer(3, 2);
    downloaded.monster[3] = offer(4, 1);
    downloaded.monster[4] = offer(5, 3);
    MenuWifiMarriageMeetingUtil::UpdateMarriageList(downloaded);
    EXPECT_EQ(block->is_marriaged, 0);
    std::vector<int> kinds;
    for (const auto& m : block->monsters.monster) {
      kinds.push_back(m.kind);
      EXPECT_EQ(m.plus, 0) << "copies are stored with state 0";
      EXPECT_EQ(m.level, m.kind) << "a cleared slot is zero, a copy whole";
    }
    EXPECT_EQ(kinds, c.kinds) << "progress " << c.progress;
  }
}

TEST_F(SmallMenuUtilTest, TrophyOrdersAndGuides) {
  // The second number decides first: 90 with a 1 comes before 3 with a 0. With equal second
  // numbers the lower first number leads, while CompareID looks at the first number even when the
  // second ones differ.
  EXPECT_TRUE(MenuTrophyUtil::CompareOpen({90, 1}, {3, 0}));
  EXPECT_FALSE(MenuTrophyUtil::CompareOpen({3, 0}, {90, 1}));
  EXPECT_TRUE(MenuTrophyUtil::CompareOpen({3, 1}, {90, 1}));
  EXPECT_TRUE(MenuTrophyUtil::CompareID({3, 0}, {90, 1}));
  EXPECT_FALSE(MenuTrophyUtil::CompareName({3, 0}, {90, 1})) << "no rows: equal names";
  const int guides[][2] = {{0, 7}, {1, 0}, {2, 8}, {3, -1}, {-1, -1}};
  for (const auto& g : guides) EXPECT_EQ(MenuTrophyUtil::GetButtonGuideStart(g[0]), g[1]) << g[0];
}

TEST_F(SmallMenuUtilTest, DodozMapsAreTheCategoriesBelowTen) {
  // The third argument is the category, so the two maps sit on either side of the limit: 9 is
  // usable, 10 is not.
  FieldMap::RegisterMap("QAA01", 40, 9);
  FieldMap::RegisterMap("QAB01", 41, 10);
  FieldMap::SetCurrentMapId(40);
  EXPECT_TRUE(MenuDodozUtil::IsUsableDodozMap());
  FieldMap::SetCurrentMapId(41);
  EXPECT_FALSE(MenuDodozUtil::IsUsableDodozMap());
}

TEST_F(SmallMenuUtilTest, ProfileRecordAndCancelFlag) {
  EXPECT_EQ(MenuProfileSettingUtil::GetProf(), nullptr);
  MenuProfileSettingUtil::CreateProfInst();
  MenuProfileSettingUtil::PROF* p = MenuProfileSettingUtil::GetProf();
  ASSERT_NE(p, nullptr);
  // Creating again keeps the record already there, so a pointer from GetProf stays the same until
  // DestroyProfInst.
  MenuProfileSettingUtil::CreateProfInst();
  EXPECT_EQ(MenuProfileSettingUtil::GetProf(), p);
  EXPECT_TRUE(std::all_of(p->head, p->head + 32, [](unsigned char b) { return b == 0; }));
  EXPECT_EQ(p->flag, 0);
  EXPECT_FALSE(MenuProfileSettingUtil::UpdateUpperProfile(nullptr, MenuProfileSettingUtil::UPDATE_ALL, nullptr, nullptr));
  MenuProfileSettingUtil::SetCancelEnable_SubMenu(true);
  EXPECT_TRUE(MenuProfileSettingUtil::GetCancelEnable_SubMenu());
  MenuProfileSettingUtil::SetCancelEnable_SubMenu(false);
  EXPECT_FALSE(MenuProfileSettingUtil::GetCancelEnable_SubMenu());
  MenuProfileSettingUtil::DestroyProfInst();
  EXPECT_EQ(MenuProfileSettingUtil::GetProf(), nullptr);
}

TEST_F(SmallMenuUtilTest, MarkCycleOfTheNameEntry) {
  using TextInputUtil::kDakutenBase;
  struct Case {
    Bytes in;
    Bytes out;  // without the end code; empty for no form
  };
  // The cases trace steps between a plain code and its marked forms. The plain code
  // kDakutenBase[i] pairs with 0xE0 followed by i + 1, so index 20 gives 21. Some codes have a
  // second form: 16 goes on to 41, and 41 returns to index 15; 36 goes to 46, and 40 to 50, which
  // returns to index 39. Code 1 has no second form and goes straight back to index 0. 0xAA and
  // 0xDD swap with each other.
  const Case cases[] = {
      {{0xE0, 16}, {0xE0, 41}},
      {{0xE0, 41}, {kDakutenBase[15]}},
      {{0xE0, 1}, {kDakutenBase[0]}},
      {{0xE0, 36}, {0xE0, 46}},
      {{0xE0, 50}, {kDakutenBase[39]}},
      {{0xE0, 40}, {0xE0, 50}},
      {{kDakutenBase[20]}, {0xE0, 21}},
      {{0xAA}, {0xDD}},
      {{0xDD}, {0xAA}},
      {{0xE0, 51}, {}},
      {{0x10}, {}},
      {{0xE4, 1, 2}, {}},
  };
  for (const Case& c : cases) {
    // Five bytes hold the longest result expected here, two code bytes and the two end bytes. The
    // inputs carry no end code, so the call has to judge by the code's own bytes.
    unsigned char out[5] = {};
    const bool ok = TextInputUtil::GetDakutenCode(out, c.in.data());
    EXPECT_EQ(ok, !c.out.empty()) << int(c.in[0]) << " " << (c.in.size() > 1 ? int(c.in[1]) : -1);
    // When no form exists just the return value counts; out is not looked at.
    if (!ok) continue;
    Bytes expected = c.out;
    expected.push_back(0xE3);
    expected.push_back(0x1B);
    EXPECT_EQ(Bytes(out, out + expected.size()), expected);
  }
  unsigned char out[5];
  EXPECT_FALSE(TextInputUtil::GetDakutenCode(out, nullptr));
  EXPECT_FALSE(TextInputUtil::GetDakutenCode(nullptr, out));
}

TEST_F(SmallMenuUtilTest, CodeClassesAndSmallForms) {
  // 50 is the last second byte that counts as marked and 51 the first beyond it.
  const unsigned char dd[] = {0xDD}, marked[] = {0xE0, 50}, past[] = {0xE0, 51}, kanji[] = {0xE4, 1, 1};
  EXPECT_TRUE(TextInputUtil::IsDakutenCode(dd));
  EXPECT_TRUE(TextInputUtil::IsDakutenCode(marked));
  EXPECT_FALSE(TextInputUtil::IsDakutenCode(past));
  EXPECT_TRUE(TextInputUtil::IsKanjiCode(kanji));
  EXPECT_FALSE(TextInputUtil::IsKanjiCode(dd));
  const unsigned char small[] = {212}, normal[] = {211};
  EXPECT_TRUE(TextInputUtil::IsLittleCode(small));
  EXPECT_FALSE(TextInputUtil::IsLittleCode(normal));
  unsigned char out[5] = {};
  // The conversion works both ways, 211 to 212 and back, and closes the result with the end code.
  // A code without a small form, such as 0xDD, returns false.
  ASSERT_TRUE(TextInputUtil::GetLittleCharacterCode(out, normal));
  EXPECT_EQ(Bytes(out, out + 3), (Bytes{212, 0xE3, 0x1B}));
  ASSERT_TRUE(TextInputUtil::GetLittleCharacterCode(out, small));
  EXPECT_EQ(out[0], 211);
  EXPECT_FALSE(TextInputUtil::GetLittleCharacterCode(out, dd));
}

}  // namespace
