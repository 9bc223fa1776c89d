// The record the setting scenes share and the menus they push, as the headless game runs them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "App/StaticInstance.h"
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/System/RunningScreenFixture.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Graphics/GfxRenderRoot.h"
#include "OldMenu/PlayerSetting.h"
#include "tovix2d/tovix2d.h"

namespace {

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
  PlayerSetting::DestroyInstance();
}

class SettingMenuTapTest : public RunningScreenTest {
protected:
  void SetUp() override {
    RunningScreenTest::SetUp();
    PlayerSetting::CreateInstance();
  }
  void TearDown() override {
    PlayerSetting::DestroyInstance();
    RunningScreenTest::TearDown();
  }
};

TEST_F(SettingMenuTapTest, TapOnAShownMenuDecidesAndClosesIt) {
  struct Case {
    const char* menu;
    std::function<tovix2d::RefPtr<Corvane::Menu::Base>()> create;
    std::function<void(const PlayerSetting&)> check;
  };
  const Case cases[] = {
      {"maker",
       [] { return tovix2d::RefPtr<Corvane::Menu::Base>(Corvane::Common::Menu::CharacterMake::Main::create(0)); },
       [](const PlayerSetting& s) {
         const CUSTOMMONSTER_PARAM& m = *s.mCustomMonster;
         EXPECT_LE(m.kind, 5);
         EXPECT_LE(m.character, 6);
         EXPECT_LE(m.sex, 1);
         for (int p = 0; p < 4; ++p) {
           EXPECT_LE(m.parts_id[p], 6) << p;
           EXPECT_LE(m.parts_color[p], 11) << p;
         }
       }},
  };
  for (const Case& c : cases) {
    PlayerSetting::CreateInstance();
    tovix2d::RefPtr<Corvane::Menu::Base> hidden = c.create();
    hidden->setVisible(false);
    scene->addChild(hidden.get());
    director->mainLoop();
    tap(1, 300, 600);
    EXPECT_EQ(hidden->update(), 0) << c.menu << ": a hidden menu takes no tap";
    EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 0) << c.menu;
    hidden->removeFromParent();

    tovix2d::RefPtr<Corvane::Menu::Base> menu = c.create();
    scene->addChild(menu.get());
    director->mainLoop();
    tap(2, 300, 600);
    EXPECT_EQ(menu->update(), Corvane::Menu::Base::Close) << c.menu;
    EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 1) << c.menu;
    c.check(*PlayerSetting::GetInstance());
    menu->removeFromParent();
  }
}

}  // namespace
