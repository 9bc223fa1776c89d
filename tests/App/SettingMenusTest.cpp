// The record the setting scenes share and the menus they push, as the headless game runs them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "App/StaticInstance.h"
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "OldMenu/PlayerSetting.h"

namespace {

// Sets fields of the first record to values other than the defaults, such as player type 0 where a
// fresh record has 1, so that a value carried over would show. The first pointer isn't used after
// the second CreateInstance, which replaces its record.
TEST(PlayerSettingTest, CreateInstanceReplacesTheRecordWithAFreshOne) {
  PlayerSetting* first = PlayerSetting::CreateInstance();
  first->mResult = 2;
  first->mPlayerType = 0;
  first->mName[0] = 7;
  first->mCustomMonster->kind = 3;
  first->mIsNewGame = true;
  PlayerSetting* fresh = PlayerSetting::CreateInstance();
  ASSERT_EQ(PlayerSetting::GetInstance(), fresh);
  EXPECT_EQ(fresh->mResult, 0);
  EXPECT_EQ(fresh->mPlayerType, 1);
  const unsigned char noName[PlayerSetting::kNameSize] = {};
  EXPECT_EQ(std::memcmp(fresh->mName, noName, sizeof(noName)), 0);
  const CUSTOMMONSTER_PARAM zero = {};
  ASSERT_NE(fresh->mCustomMonster, nullptr);
  EXPECT_EQ(std::memcmp(fresh->mCustomMonster.get(), &zero, sizeof(zero)), 0);
  EXPECT_FALSE(fresh->mIsNewGame);
  PlayerSetting::DestroyInstance();
  EXPECT_EQ(PlayerSetting::GetInstance(), nullptr);
}

// The slot number picks the flag: 0 reads 946, 1 reads 947, and 2 has none. Slot 1 with just 946
// set therefore gives no orb. A missing record counts as not being in a new game.
TEST(CustomUtilTest, OrbOnlyForAMadeSlotOutsideANewGame) {
  struct Case {
    bool record, newGame;
    int num;
    bool made946, made947;
    bool orb;
  };
  const Case cases[] = {
      {true, true, 0, true, true, false},    {true, false, 0, true, false, true}, {true, false, 0, false, true, false},
      {true, false, 1, false, true, true},   {true, false, 1, true, false, false}, {true, false, 2, true, true, false},
      {false, false, 0, true, false, true},
  };
  for (const Case& c : cases) {
    // Zeroing the save clears the event flags and number left by the case before.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    PlayerSetting::DestroyInstance();
    if (c.record) PlayerSetting::CreateInstance()->mIsNewGame = c.newGame;
    CustomUtil::SetMakeCustomMonsterNum(c.num);
    EXPECT_EQ(SynGame_GetEvtNumFlg(120), c.num);
    EXPECT_EQ(CustomUtil::GetMakeCustomMonsterNum(), c.num);
    SynGame_SetEvtBitFlg(946, c.made946);
    SynGame_SetEvtBitFlg(947, c.made947);
    EXPECT_EQ(CustomUtil::GetUseOrb(), c.orb) << c.record << c.newGame << c.num << c.made946 << c.made947;
  }
  // Leaves no record behind, since it is global and later tests would find it.
  PlayerSetting::DestroyInstance();
}

}  // namespace
