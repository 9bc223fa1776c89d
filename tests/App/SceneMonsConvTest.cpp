/*
 * Checks the conversion scene, which creates one shared conversion object and opens its lower
 * menu, along with the upper-screen fade and the two sources of field model names. The scene tests
 * start from a finished black fade, so any fade seen running later was started by the code under
 * test. The conversion object is made in the first update and not by the constructor, and it goes
 * with the scene.
 */
#include "App/SceneMonsConv.h"

#include <gtest/gtest.h>


#include "App/ModelViewerResManager.h"
#include "Corvane/Common/GameFade.h"
#include "OldMenu/MenuUtil.h"
#include "SceneWorld.h"
#include "Tarno/Field/FieldResManager.h"

namespace {

class SceneMonsConvTest : public SceneWorldTest {
protected:
  // The upper screen as a battle or a scene change leaves it: black.
  static Corvane::Common::GameFade* blackMainFade() {
    Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain();
    // Black to black in one frame, then one update: the fade has ended and its colour is opaque
    // black.
    fade->start(0x000000FFu, 0x000000FFu, 1, false);
    fade->update(1);
    return fade;
  }
};

TEST_F(SceneMonsConvTest, ConversionLivesFromTheFirstInitialisationToTheSceneEnd) {
  Corvane::Common::GameFade* fade = blackMainFade();
  auto scene = std::make_unique<SceneMonsConv>();
  EXPECT_EQ(MonsConvInst::GetInst(), nullptr);
  scene->Update();
  ASSERT_NE(MonsConvInst::GetInst(), nullptr);
  EXPECT_TRUE(MonsConvInst::GetInst()->IsInfoMsg());
  const MenuManager* menus = StaticInstance::mMenuManager.get();
  EXPECT_TRUE(menus->IsChangeLower());
  EXPECT_FALSE(menus->IsChangeUpper());
  EXPECT_EQ(menus->GetLowerMenuIdNext(), 302);
  EXPECT_TRUE(menus->IsLowerFade());
  EXPECT_FALSE(fade->isEnd()) << "the upper screen fades in";
  // Destroying the scene is what releases the conversion and both menu screens; no further update
  // is needed.
  scene.reset();
  EXPECT_EQ(MonsConvInst::GetInst(), nullptr);
  EXPECT_FALSE(StaticInstance::mMenuManager->IsActive()) << "both screens released";
}

TEST_F(SceneMonsConvTest, AConversionAlreadyUnderWayIsKept) {
  MonsConvInst::Create();
  MonsConvInst* before = MonsConvInst::GetInst();
  // A new conversion has this flag set, as the test above shows. Cleared here, it tells a kept
  // object from one made again, even at the same address.
  before->SetInfoMsg(false);
  SceneMonsConv scene;
  scene.Update();
  EXPECT_EQ(MonsConvInst::GetInst(), before);
  EXPECT_FALSE(before->IsInfoMsg());
}

TEST_F(SceneMonsConvTest, UpperScreenFadesToClearOverTenFrames) {
  Corvane::Common::GameFade* fade = blackMainFade();
  MenuUtil::FadeInUpper();
  for (int i = 0; i < 9; ++i) fade->update(1);
  EXPECT_FALSE(fade->isEnd());
  // The mask picks the alpha byte: after nine of ten frames the screen is still partly covered.
  EXPECT_NE(fade->getColor() & 0xFFu, 0u);
  fade->update(1);
  EXPECT_TRUE(fade->isEnd());
  EXPECT_EQ(fade->getColor(), 0x00000000u);
}

TEST_F(SceneMonsConvTest, UpperFadeWithoutFadesDoesNothing) {
  // The manager taken out of the game keeps its black fade: nothing may reach it, and no
  // manager is made in its place.
  Corvane::Common::GameFade* fade = blackMainFade();
  // The moved pointer keeps the manager and its fades alive, so the fade can still be read below.
  auto removed = std::move(StaticInstance::m_fade_manager);
  MenuUtil::FadeInUpper();
  EXPECT_EQ(StaticInstance::m_fade_manager, nullptr);
  EXPECT_EQ(StaticInstance::GetGameFadeMain(), nullptr);
  EXPECT_TRUE(fade->isEnd());
  EXPECT_EQ(fade->getColor(), 0x000000FFu);
  // Ten frames are the length of the fade-in, so one started by mistake would have cleared the
  // colour by now.
  fade->update(10);
  EXPECT_EQ(fade->getColor(), 0x000000FFu) << "no fade was started on the removed manager";
}

TEST(NpcViewerResManagerTest, ListsTheFieldNpcsOneToOneHundredFortyFour) {
  NpcViewerResManager viewer;
  ModelViewerResManager& base = viewer;
  EXPECT_TRUE(base.Init());
  EXPECT_EQ(base.GetNumModel(), 144);
  for (int i = 0; i < base.GetNumModel(); ++i) {
    EXPECT_EQ(base.SelectToChrID(i), i + 1);
    const char16_t* name = base.ModelName(i);
    ASSERT_NE(name, nullptr) << i;
    // Compares addresses and not text: the viewer must hand out the very name the field manager
    // holds. Index 0 stands for id 1 and index 143 for id 144.
    EXPECT_EQ(name, FieldResManager::GetNpcModelFileName(i + 1)) << i;
    EXPECT_FALSE(std::u16string(name).empty()) << i;
    EXPECT_EQ(base.Read(i), 0);
  }
  base.Exit();
}

TEST(FieldResManagerTest, NpcModelNamesAreStableAndBounded) {
  struct Case {
    int npc;
    bool named;
  };
  // Tests both edges of the range: 0 and 501 have a name, while -1 and 502 give null.
  for (const Case& c : {Case{-1, false}, Case{0, true}, Case{1, true}, Case{501, true}, Case{502, false}}) {
    EXPECT_EQ(FieldResManager::GetNpcModelFileName(c.npc) != nullptr, c.named) << c.npc;
  }
  EXPECT_EQ(std::u16string(FieldResManager::GetNpcModelFileName(0)), u"m524");
  // Made into strings because comparing the pointers would not compare the text.
  EXPECT_NE(std::u16string(FieldResManager::GetNpcModelFileName(1)),
            std::u16string(FieldResManager::GetNpcModelFileName(2)));
}

}  // namespace
