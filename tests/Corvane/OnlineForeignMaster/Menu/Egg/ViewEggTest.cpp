#include "Corvane/OnlineForeignMaster/Menu/Egg/ViewEgg.h"

#include <gtest/gtest.h>

#include <vector>

#include "Corvane/OnlineForeignMaster/Menu/Egg/Actors.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/DirectionFunc.h"
#include "EggViewFixture.h"

namespace {

namespace Info = Cross::Egg::InfoUtil;
namespace Dir = Egg::DirectionFunc;

TEST_F(ViewEggTest, EveryModelLoadsHiddenBelowTheAltarAndTheCameraStartsAtItsInitialPlace) {
  ASSERT_NE(view->altarModel(), nullptr);
  for (int id = 0; id < Egg::EGG_MODEL_NUM; ++id) {
    ASSERT_NE(view->getEggModel(id), nullptr) << Egg::ViewEgg::modelFileName(id);
    EXPECT_EQ(y(id), Egg::kHiddenY) << id;
    EXPECT_TRUE(view->getEggModel(id)->isVisible()) << "hidden by place, not by node visibility";
  }
  EXPECT_STREQ(Egg::ViewEgg::modelFileName(0), "o_egg01");
  EXPECT_STREQ(Egg::ViewEgg::modelFileName(1), "o_egg12");
  EXPECT_STREQ(Egg::ViewEgg::modelFileName(5), "o_egg02");
  EXPECT_STREQ(Egg::ViewEgg::modelFileName(13), "o_egg10");
  EXPECT_STREQ(Egg::ViewEgg::modelFileName(14), "o_egg11");
  EXPECT_STREQ(Egg::ViewEgg::modelFileName(15), "o_egg_cloud");
  EXPECT_EQ(view->eye(), Vop::Mobile::Vector3(0, 12, 38));
  EXPECT_EQ(view->target(), Vop::Mobile::Vector3(0, 8, 0));
  EXPECT_NE(view->getSprite(), nullptr);
}

TEST_F(ViewEggTest, SelectingAnEggShowsOnlyItAndSelectingTheShownEggAgainMovesNothing) {
  view->setSelectEgg(3);
  EXPECT_EQ(shown(), (std::vector<int>{3}));
  view->setVisible(7, true);
  view->setSelectEgg(3);
  EXPECT_EQ(shown(), (std::vector<int>{3, 7})) << "the shown egg again: nothing moves";
  view->setSelectEgg(7);
  EXPECT_EQ(shown(), (std::vector<int>{7}));
  view->setVisible(15, true);
  view->setSelectEgg(13);
  EXPECT_EQ(shown(), (std::vector<int>{13, 15})) << "the cloud is not one of the eggs";
}

TEST_F(ViewEggTest, AHiddenModelStillAnimates) {
  ASSERT_TRUE(view->setAnimation(2, Egg::EGG_ANIM_APPEAR, 0));
  Vop::Mobile::ModelBasic* model = view->getEggModel(2);
  EXPECT_EQ(model->getCurrentSkeletalAnimTotalFrame(), 59);
  step(10);
  EXPECT_EQ(y(2), Egg::kHiddenY);
  EXPECT_GT(model->getCurrentSkeletalAnimProgressFrame(), 0);
}

// The egg of type 8 changes its look by a material animation that runs beside its moves.
TEST_F(ViewEggTest, TheEggOfTypeEightRunsItsMaterialAnimationBesideItsMoves) {
  Vop::Mobile::ModelBasic* model = view->getEggModel(Egg::EGG_MODEL_TYPE_2 + 6);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->getCurrentMaterialAnimTypeNum(), 0);
  EXPECT_GE(model->getMaterialAnimId("o_eg_09"), 0);
  ASSERT_TRUE(view->setAnimation(Egg::EGG_MODEL_TYPE_2 + 6, Egg::EGG_ANIM_APPEAR, 0));
  EXPECT_GT(model->getCurrentMaterialAnimTypeNum(), 0);
  EXPECT_GT(model->getCurrentMaterialAnimTotalFrame(), 0);
  ASSERT_TRUE(view->setAnimation(2, Egg::EGG_ANIM_APPEAR, 0));
  EXPECT_EQ(view->getEggModel(2)->getCurrentMaterialAnimTypeNum(), 0) << "the other eggs have none";
}

TEST_F(ViewEggTest, StageStartShowsTheSetEggIdlingAndNothingWithoutAnEgg) {
  Dir::stageStart(*view, Info::EGG_KIND_INVALID);
  step();
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(view->actors().activeActors().empty());
  Dir::stageStart(*view, Info::EGG_KIND_2);
  EXPECT_TRUE(view->directionIsEnd()) << "the idle egg does not hold the direction";
  step();
  EXPECT_EQ(shown(), (std::vector<int>{2}));
  EXPECT_EQ(view->getEggModel(2)->getCurrentSkeletalAnimTotalFrame(), 139);
}

TEST_F(ViewEggTest, ChangingFromNoEggPlaysOnlyTheNewEggsArrival) {
  Dir::startChangeEgg(*view, Info::EGG_KIND_INVALID, Info::EGG_KIND_1);
  EXPECT_FALSE(view->directionIsEnd());
  step();
  EXPECT_EQ(shown(), (std::vector<int>{1}));
  const int frames = framesToRest();
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 62);
  step(2);
  EXPECT_EQ(shown(), (std::vector<int>{1})) << "the egg stays, idling";
  EXPECT_EQ(view->getEggModel(1)->getCurrentSkeletalAnimTotalFrame(), 139);
}

TEST_F(ViewEggTest, ChangingAnEggLetsTheOldOneLeaveWhileTheNewOneArrives) {
  Dir::stageStart(*view, Info::EGG_KIND_0);
  step();
  Dir::startChangeEgg(*view, Info::EGG_KIND_0, Info::EGG_KIND_4);
  step();
  EXPECT_EQ(shown(), (std::vector<int>{0, 4}));
  EXPECT_EQ(view->getEggModel(0)->getCurrentSkeletalAnimTotalFrame(), 9) << "the leave animation";
  step(12);
  EXPECT_EQ(y(0), Egg::kHiddenY) << "the old egg left";
  ASSERT_GT(framesToRest(), 0);
  EXPECT_EQ(shown(), (std::vector<int>{4}));
}

TEST_F(ViewEggTest, TheCloudArrivesWithTheCameraRaisedAndReturnsWithTheCameraBack) {
  const Info::OfferingData none{};
  Dir::startResultStart(*view, none);
  const int in = framesToRest();
  EXPECT_GE(in, 50);
  EXPECT_LE(in, 53);
  EXPECT_EQ(shown(), (std::vector<int>{15}));
  EXPECT_EQ(view->eye(), Vop::Mobile::Vector3(0, 15, 57));
  EXPECT_EQ(view->target(), Vop::Mobile::Vector3(0, 15, 0));
  Dir::startReturnCloud(*view, 0, Info::EGG_KIND_0, none, 1, false, false, false);
  ASSERT_GT(framesToRest(), 0);
  step(2);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(view->eye(), Vop::Mobile::Vector3(0, 12, 38));
  EXPECT_EQ(view->target(), Vop::Mobile::Vector3(0, 8, 0));
}

TEST_F(ViewEggTest, HatchingHoldsTheDirectionForItsSixtyFramesAndKillingByCategoryEndsIdleActors) {
  Dir::startHatch(*view);
  step();
  EXPECT_EQ(shown(), (std::vector<int>{14}));
  // The deleter kills on the update where its waiter of 59 frames is done.
  EXPECT_EQ(1 + framesToRest(), 59);
  EXPECT_EQ(shown(), (std::vector<int>{14})) << "a kill only marks";
  step();
  EXPECT_TRUE(shown().empty()) << "gone at the next update";

  Dir::stageStart(*view, Info::EGG_KIND_3);
  step();
  view->killAllActorInSameCategory(Egg::kCategoryEgg);
  EXPECT_EQ(shown(), (std::vector<int>{3})) << "a kill only marks";
  step();
  EXPECT_TRUE(shown().empty());
}

TEST_F(ViewEggTest, TheChosenEggWaitsFourteenFramesThenPlaysItsPreHatchingAndShines) {
  Info::OfferingData offerings{};
  for (Info::Offering& o : offerings.offerings) o = Info::Offering{1, 0, 0, Info::kOfferingPresent, {}};
  offerings.offerings[4].flags |= Info::kOfferingFiller;
  Dir::startRouletteResult_2(*view, offerings, 4);
  step();
  EXPECT_EQ(shown(), (std::vector<int>{13})) << "a filler shows the hidden egg";
  step(14);
  EXPECT_EQ(shown(), (std::vector<int>{13}));
  EXPECT_EQ(view->getEggModel(13)->getCurrentSkeletalAnimTotalFrame(), 30) << "the pre-hatching animation";
  ASSERT_GT(framesToRest(), 0);
  step(15);
  EXPECT_EQ(shown(), (std::vector<int>{14})) << "the egg left, the shine stays";
}

TEST(EggDirectionModelTest, EggsAndOfferedMonstersMapToTheirModels) {
  using Info::EGG_KIND;
  struct Kind {
    EGG_KIND kind;
    int model;
  };
  for (const Kind& c : {Kind{Info::EGG_KIND_0, 0}, Kind{Info::EGG_KIND_1, 1}, Kind{Info::EGG_KIND_4, 4},
                        Kind{Info::EGG_KIND_INVALID, 0}, Kind{static_cast<EGG_KIND>(5), 0}}) {
    EXPECT_EQ(Dir::EggModelIdOf(c.kind), c.model) << int(c.kind);
  }
  struct Type {
    unsigned type;
    bool hidden;
    int model;
  };
  for (const Type& c : {Type{0, false, 5}, Type{1, false, 5}, Type{2, false, 6}, Type{5, false, 9}, Type{8, false, 12},
                        Type{9, false, 5}, Type{15, false, 5}, Type{2, true, 13}, Type{9, true, 13}}) {
    EXPECT_EQ(Dir::EggModelIdOfMonsterType(c.type, c.hidden), c.model) << c.type << " " << c.hidden;
  }
  EXPECT_EQ(Dir::CharacterSideOf(3), 1u);
  EXPECT_EQ(Dir::CharacterSideOf(4), 0u);
}

}  // namespace
