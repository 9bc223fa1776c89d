/*
 * Checks how a tamer's model and motions are chosen and played. The first two tests look at the
 * plain lookups: outfit to model id, and model id with slot to motion name. The others write a
 * model to disk, name the tamers through BtlDlvr, copy them with BtlHuman_CopyDlvrToHuman and load
 * them with BtlHuman_ReadData, in that order. Loading turns motion names into numbers of the
 * model's animation list, where 0 marks a slot without a motion.
 */
#include "Battle/BtlHuman.h"

#include <gtest/gtest.h>

#include <string>

#include "Battle/BtlDlvr.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleMain.h"
#include "BoxModel.h"
#include "GameData/CharacterID.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/RenderNodeMobile.h"
#include "Resource/Manager.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

TEST(BtlHumanTest, HeroesChangeModelByOutfitOthersKeepTheirId) {
  struct Case {
    int model;
    int outfit;
    int chr;
  };
  // Model 3 in outfit 2 becomes 77 and model 2 in outfit 1 becomes 56, while outfit 0 leaves 3 as
  // it is. Ids 49 and 51 ignore the outfit.
  const Case cases[] = {{3, 2, 77}, {3, 1, 76}, {3, 0, 3},  {2, 2, 57}, {2, 1, 56},
                        {60, 3, 58}, {49, 2, 49}, {51, 4, 51}, {1, 0, 1}};
  for (const Case& c : cases) EXPECT_EQ(BtlHuman_GetChrNo(c.model, c.outfit), c.chr) << c.model << "/" << c.outfit;
}

TEST(BtlHumanTest, MotionNamesComeFromTheModelIdsRow) {
  struct Case {
    int model;
    int slot;
    const char* name;  // null: no row, no motion
  };
  // Slot 9 still has a name but slot 10 is out of range, and ids 0, 56, 95 and -1 have no row.
  // Those lookups must return false, and the buffer is then not compared.
  const Case cases[] = {{3, 0, "eyo_36"},     {3, 8, "eyo_63"},   {3, 9, "eyo_01"},     {2, 1, "vuse_40"},
                        {49, 5, "fig_m_00_37"}, {50, 7, "fig_f_00_39"}, {1, 1, "balek_00"}, {52, 1, "balek_31"},
                        {55, 8, "elder_63"},  {10, 3, "n010_00"}, {48, 0, "m863_00"},   {0, 0, nullptr},
                        {56, 0, nullptr},     {95, 2, nullptr},   {-1, 0, nullptr},     {3, 10, nullptr}};
  for (const Case& c : cases) {
    char name[32] = "";
    const bool has = BtlHuman_GetMotionName(c.model, c.slot, name, sizeof name);
    EXPECT_EQ(has, c.name != nullptr) << c.model << " slot " << c.slot;
    if (c.name != nullptr) {
      EXPECT_STREQ(name, c.name) << c.model << " slot " << c.slot;
    }
  }
}

// A battle view lending the resource manager, with tamer models written in the box model's
// form: its animation list names the motions a tamer is asked for.
class BtlHumanModelTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    BtlDlvr_Init();
    BtlHuman_Init();
    m_view = std::make_unique<BattleMain>();
    BattleMain::Services s;
    s.resources = &m_resources;
    m_view->SetServices(s);
    root = Vop::Mobile::RenderNodeMobile::Create();
    scene->addChild(root.get());
    m_view->SetGfxRoot(root.get());
  }
  // The tamers are released and the characters dropped while the view still exists, and the root
  // leaves the scene before its last reference here goes. The animation cache is shared between
  // tests, so it is emptied to make a later test load the files it wrote itself under the same
  // paths.
  void TearDown() override {
    BtlHuman_ReleaseData();
    m_view->GetCharacterManager().Exit();
    m_view.reset();
    root->removeFromParent();
    root = nullptr;
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }

  // The model of a character with these skeletal motions: a filler first, so that no asked
  // motion is number 0; one-shots last 30 frames, loops 60.
  void writeTamer(int chr, std::initializer_list<std::pair<const char*, bool>> motions) {
    char folder[128];
    CharacterID::ModelPath<sizeof folder>(chr, folder);
    const std::string name = CharacterID::ModelName(chr);
    std::string skeletal = R"({"AnimeName": "filler", "AnimeFile": "filler", "StartFrame": 0, "EndFrame": 60, "LoopMode": "true"})";
    std::string list = R"({"Index": 0, "Name": "filler", "SkeltalAnime": "filler"})";
    // The filler has taken number 0, so the motions count from 1 in the order given, and that
    // position is the number the tests expect in BTLHUMAN's motion array.
    int index = 1;
    writeFile(std::string(folder) + "/filler.c3b", boxmodel::text(boxmodel::animation("filler", 2.0f).bytes()));
    for (const auto& [motion, loop] : motions) {
      const std::string m = motion;
      skeletal += R"(, {"AnimeName": ")" + m + R"(", "AnimeFile": ")" + m + R"(", "StartFrame": 0, "EndFrame": )" +
                  (loop ? "60" : "30") + R"(, "LoopMode": ")" + (loop ? "true" : "false") + "\"}";
      list += R"(, {"Index": )" + std::to_string(index++) + R"(, "Name": ")" + m + R"(", "SkeltalAnime": ")" + m + "\"}";
      // The clip's length has to agree with the frame range written above: 2.0 goes with 60 frames
      // and 1.0 with 30.
      writeFile(std::string(folder) + "/" + m + ".c3b", boxmodel::text(boxmodel::animation(m, loop ? 2.0f : 1.0f).bytes()));
    }
    std::string settings = boxmodel::settings();
    // Everything from the SkeletalAnime key up to the Billboard key is swapped for the lists built
    // here, so the box model's settings must hold both keys in this order. Without the first one,
    // replace throws out_of_range.
    const std::size_t from = settings.find("\"SkeletalAnime\"");
    const std::size_t to = settings.find("\"Billboard\"");
    settings.replace(from, to - from, "\"SkeletalAnime\": [" + skeletal + "],\n  \"AnimeList\": [" + list + "],\n  ");
    boxmodel::write([this](const std::string& n, const std::string& b) { writeFile(n, b); }, folder, name, settings);
  }

  // Lent to the view by pointer; being declared before m_view, it is also destroyed after it.
  Resource::Manager m_resources;
  std::unique_ptr<BattleMain> m_view;
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> root;
};

TEST_F(BtlHumanModelTest, AHeroInAnOutfitIsItsOutfitsModelWithTheHerosMotionNames) {
  writeTamer(77, {{"eyo_36", true}, {"eyo_40", false}, {"eyo_39", false}, {"eyo_63", true}});
  BtlDlvr_SetAllyHuman(3, 2);
  BtlHuman_CopyDlvrToHuman();
  EXPECT_TRUE(BtlHuman_GetHumanNum(0));
  EXPECT_FALSE(BtlHuman_GetHumanNum(1)) << "no enemy tamer";
  EXPECT_EQ(BtlHuman_ReadData(), 1);
  const BTLHUMAN* h = BtlHuman_GetHuman(0);
  ASSERT_NE(h->chr, nullptr);
  EXPECT_EQ(h->chrNo, 77);
  EXPECT_EQ(h->chr->GetModelId(), 77);
  ASSERT_NE(h->chr->GetDrawnModel(), nullptr);
  // The names asked for are those of model 3, though the files belong to 77: slot 0 is eyo_36,
  // number 1, slot 1 is eyo_40, number 2, slot 7 is eyo_39, number 3, and slot 8 is eyo_63, number
  // 4. A slot whose name is not in the list gets 0.
  const int expected[kBtlHumanMotionSlotNum] = {1, 2, 0, 0, 0, 0, 0, 3, 4, 0};
  for (int slot = 0; slot < kBtlHumanMotionSlotNum; ++slot) {
    EXPECT_EQ(h->motion[slot], expected[slot]) << "slot " << slot;
  }
  EXPECT_EQ(h->chr->GetMotion(), 1) << "standing from the start";
  BtlHuman_SetMotAnim(0, 3, 1);
  EXPECT_EQ(h->chr->GetMotion(), 1) << "item use has no motion in this model";
  // A side without a tamer reports its motion as ended, so code that waits for the end doesn't
  // wait forever.
  EXPECT_TRUE(BtlHuman_CheckMotAnimEnd(1)) << "no enemy tamer";
  EXPECT_EQ(BtlHuman_ReleaseData(), 1);
  EXPECT_EQ(BtlHuman_ReleaseData(), 0) << "released tamers no longer count";
  EXPECT_EQ(m_view->GetCharacterManager().GetHuman(0, 0), nullptr);
}

TEST_F(BtlHumanModelTest, AFigureAvatarHasNoMotions) {
  writeTamer(49, {{"fig_m_00_36", true}, {"fig_m_00_40", false}});
  BtlDlvr_SetAllyHuman(49, 1);
  BtlHuman_CopyDlvrToHuman();
  EXPECT_EQ(BtlHuman_ReadData(), 1);
  const BTLHUMAN* h = BtlHuman_GetHuman(0);
  ASSERT_NE(h->chr, nullptr);
  // The model does hold motions named in the style of this id's row, so the zeros don't come from
  // a lack of files.
  for (int slot = 0; slot < kBtlHumanMotionSlotNum; ++slot) EXPECT_EQ(h->motion[slot], 0) << "slot " << slot;
  EXPECT_TRUE(BtlHuman_CheckMotAnimEnd(0)) << "nothing to wait for";
  BtlHuman_SetMotAnim(0, 1, 1);
  EXPECT_EQ(h->chr->GetMotion(), 0);
}

// A player id past the motion table's rows reads its model but gets no motions.
TEST_F(BtlHumanModelTest, APlayerIdWithoutAMotionRowGetsNoMotions) {
  writeTamer(60, {{"n060_00", true}});
  // Id 0 means no tamer on that side, so the count of 1 below is the enemy's alone.
  BtlDlvr_SetAllyHuman(0, 0);
  BtlDlvr_SetEnmyHuman(60, 0);
  BtlHuman_CopyDlvrToHuman();
  EXPECT_EQ(BtlHuman_ReadData(), 1);
  const BTLHUMAN* h = BtlHuman_GetHuman(1);
  ASSERT_NE(h->chr, nullptr);
  for (int slot = 0; slot < kBtlHumanMotionSlotNum; ++slot) EXPECT_EQ(h->motion[slot], 0) << "slot " << slot;
  EXPECT_TRUE(BtlHuman_CheckMotAnimEnd(1));
}

TEST_F(BtlHumanModelTest, ASeriesStartsItsHoldTheFrameAfterTheStartEnds) {
  writeTamer(77, {{"eyo_36", true}, {"eyo_39", false}, {"eyo_63", true}});
  BtlDlvr_SetAllyHuman(3, 2);
  BtlHuman_CopyDlvrToHuman();
  ASSERT_EQ(BtlHuman_ReadData(), 1);
  const BTLHUMAN* h = BtlHuman_GetHuman(0);
  ASSERT_EQ(h->motion[7], 2);
  ASSERT_EQ(h->motion[8], 3);
  BtlHuman_SetMotAnimSeries(0, 7, 8, 1);
  EXPECT_EQ(h->chr->GetMotion(), 2);
  int endedAt = -1;
  int startedAt = -1;
  // The order within a pass matters: the update acts on what the previous frame() left. An end
  // seen after frame n can therefore start the hold no sooner than the update of pass n + 1.
  for (int n = 1; n <= 120 && startedAt < 0; ++n) {
    BtlHuman_Update();
    if (h->chr->GetMotion() == 3) startedAt = n;
    frame();
    if (endedAt < 0 && h->chr->GetMotion() == 2 && BtlHuman_CheckMotAnimEnd(0)) endedAt = n;
  }
  ASSERT_GT(endedAt, 0) << "the start never ended";
  EXPECT_EQ(startedAt, endedAt + 1);
  EXPECT_TRUE(h->chr->GetDrawnModel()->isCurrentSkeletalAnim(3));
  // 90 frames outlast the 60-frame loop, so a hold that played just once would have ended by now.
  for (int i = 0; i < 90; ++i) {
    BtlHuman_Update();
    frame();
  }
  EXPECT_EQ(h->chr->GetMotion(), 3) << "the hold loops";
  EXPECT_FALSE(BtlHuman_CheckMotAnimEnd(0));
}

}  // namespace
