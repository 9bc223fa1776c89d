/*
 * Plays the egg directions on a view, frame by frame, and checks which models are shown, how long
 * the direction is held, and what the camera, the fade, the effects and the sounds do. The
 * direction functions put actors on the view, and the actors move the models and the camera as the
 * view is stepped. A model is shown or hidden by its height and keeps animating while hidden, so
 * the tests read heights and not node visibility. Killing an actor only marks it, and a further
 * step is needed before its model goes. Expected frame counts include the steps a test has already
 * made.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/ViewEgg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "Corvane/OnlineForeignMaster/Menu/Egg/Actors.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/DirectionFunc.h"
#include "Corvane/System/FadeManager.h"
#include "EggViewFixture.h"
#include "Graphics/GfxRenderRoot.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"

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
  // The list is in order of model ID, which is not the order of the file numbers: ID 1 is o_egg12,
  // and ID 5 is o_egg02. The egg kinds take IDs 0 to 4, the monster types 5 to 12, the hidden egg
  // 13, the hatching 14 and the cloud 15.
  const char* const names[Egg::EGG_MODEL_NUM] = {"o_egg01", "o_egg12", "o_egg13", "o_egg14", "o_egg15", "o_egg02",
                                                 "o_egg03", "o_egg04", "o_egg05", "o_egg06", "o_egg07", "o_egg08",
                                                 "o_egg09", "o_egg10", "o_egg11", "o_egg_cloud"};
  for (int id = 0; id < Egg::EGG_MODEL_NUM; ++id) EXPECT_STREQ(Egg::ViewEgg::modelFileName(id), names[id]) << id;
  EXPECT_EQ(view->eye(), Vop::Mobile::Vector3(0, 12, 38));
  EXPECT_EQ(view->target(), Vop::Mobile::Vector3(0, 8, 0));
  EXPECT_NE(view->getSprite(), nullptr);
}

// The altar is seen through a 25-degree lens from 1 to 4000, and the fog takes its two projection
// values and the view's camera mask.
TEST_F(ViewEggTest, TheCameraAndTheFogTakeTheViewsLensAndProjection) {
  float fov = 0.0f, aspect = 0.0f, nearPlane = 0.0f, farPlane = 0.0f;
  view->getBaseCamera()->GetPerspective(&fov, &aspect, &nearPlane, &farPlane);
  // The lens angle comes back in radians and is turned into degrees before it is compared.
  EXPECT_NEAR(fov * 180.0f / static_cast<float>(M_PI), 25.0f, 0.01f);
  EXPECT_FLOAT_EQ(nearPlane, 1.0f);
  EXPECT_FLOAT_EQ(farPlane, 4000.0f);
  EXPECT_FLOAT_EQ(view->camera()->DepthLevel(), 100.0f);
  EXPECT_FLOAT_EQ(view->camera()->DepthRange(), 0.4f);
  Vop::Mobile::Base::FogBase* fog = nullptr;
  for (tovix2d::Node* child : view->renderRoot()->getChildren()) {
    // The fog is found by its type among the children of the render root, so the test does not
    // depend on the place it has there.
    if (auto* f = dynamic_cast<Vop::Mobile::Base::FogBase*>(child)) fog = f;
  }
  ASSERT_NE(fog, nullptr);
  EXPECT_FLOAT_EQ(fog->fieldOfView, 30.0f);
  EXPECT_FLOAT_EQ(fog->weight, 2.0f);
  EXPECT_EQ(fog->cameraMask, 128);
}

TEST_F(ViewEggTest, SelectingAnEggShowsOnlyItAndSelectingTheShownEggAgainMovesNothing) {
  view->setSelectEgg(3);
  EXPECT_EQ(shown(), (std::vector<int>{3}));
  // Egg 7 is raised without being selected. If selecting egg 3 again did any work, it would hide
  // egg 7, and the next check would show it.
  view->setVisible(7, true);
  view->setSelectEgg(3);
  EXPECT_EQ(shown(), (std::vector<int>{3, 7})) << "the shown egg again: nothing moves";
  view->setSelectEgg(7);
  EXPECT_EQ(shown(), (std::vector<int>{7}));
  // The cloud is raised by hand so that the next selection can prove it hides egg 7 but leaves
  // model 15 alone.
  view->setVisible(15, true);
  view->setSelectEgg(13);
  EXPECT_EQ(shown(), (std::vector<int>{13, 15})) << "the cloud is not one of the eggs";
}

TEST_F(ViewEggTest, AHiddenModelStillAnimates) {
  ASSERT_TRUE(view->setAnimation(2, Egg::EGG_ANIM_APPEAR, 0));
  Vop::Mobile::ModelBasic* model = view->getEggModel(2);
  EXPECT_EQ(model->getCurrentSkeletalAnimTotalFrame(), 59);
  // Ten frames pass with the model still at its hidden height. Only its animation may have moved
  // on.
  step(10);
  EXPECT_EQ(y(2), Egg::kHiddenY);
  EXPECT_GT(model->getCurrentSkeletalAnimProgressFrame(), 0);
}

// The egg of type 8 changes its look by a material animation that runs beside its moves.
TEST_F(ViewEggTest, TheEggOfTypeEightRunsItsMaterialAnimationBesideItsMoves) {
  // Type 2 has model 6, so six further on is model 12, the egg of type 8.
  Vop::Mobile::ModelBasic* model = view->getEggModel(Egg::EGG_MODEL_TYPE_2 + 6);
  ASSERT_NE(model, nullptr);
  // Loading starts no material animation. It begins together with the first move that is set on
  // the model.
  EXPECT_EQ(model->getCurrentMaterialAnimTypeNum(), 0);
  EXPECT_GE(model->getMaterialAnimId("o_eg_09"), 0);
  ASSERT_TRUE(view->setAnimation(Egg::EGG_MODEL_TYPE_2 + 6, Egg::EGG_ANIM_APPEAR, 0));
  EXPECT_GT(model->getCurrentMaterialAnimTypeNum(), 0);
  EXPECT_GT(model->getCurrentMaterialAnimTotalFrame(), 0);
  ASSERT_TRUE(view->setAnimation(2, Egg::EGG_ANIM_APPEAR, 0));
  EXPECT_EQ(view->getEggModel(2)->getCurrentMaterialAnimTypeNum(), 0) << "the other eggs have none";
}

TEST_F(ViewEggTest, StageStartShowsTheSetEggIdlingAndNothingWithoutAnEgg) {
  // With no egg set there is neither a model to show nor an actor to update.
  Dir::stageStart(*view, Info::EGG_KIND_INVALID);
  step();
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(view->actors().activeActors().empty());
  Dir::stageStart(*view, Info::EGG_KIND_2);
  // Idling has no end of its own, so if it held the direction, whoever waits for directionIsEnd()
  // would wait for ever.
  EXPECT_TRUE(view->directionIsEnd()) << "the idle egg does not hold the direction";
  step();
  EXPECT_EQ(shown(), (std::vector<int>{2}));
  // The length of the running animation tells which one it is: 139 frames for idling, 59 for an
  // arrival.
  EXPECT_EQ(view->getEggModel(2)->getCurrentSkeletalAnimTotalFrame(), 139);
}

TEST_F(ViewEggTest, ChangingFromNoEggPlaysOnlyTheNewEggsArrival) {
  Dir::startChangeEgg(*view, Info::EGG_KIND_INVALID, Info::EGG_KIND_1);
  EXPECT_FALSE(view->directionIsEnd());
  step();
  EXPECT_EQ(shown(), (std::vector<int>{1}));
  // The count starts after the one step above, and the range leaves a few frames for the actors to
  // hand over.
  const int frames = framesToRest();
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 62);
  // The direction ends with the arrival. Two more steps let the idling take over before its length
  // is read.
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
  // Leaving takes 9 frames, so 12 more steps are enough for the old egg to be gone while the new
  // one is still arriving.
  step(12);
  EXPECT_EQ(y(0), Egg::kHiddenY) << "the old egg left";
  // Thirteen frames have gone by already, 1 and then 12, and they are added below. The total has
  // to fit the arrival of the new egg, not the much shorter leave of the old one.
  const int rest = framesToRest();
  ASSERT_GT(rest, 0);
  EXPECT_GE(13 + rest, 59) << "the direction holds until the new egg has arrived";
  EXPECT_LE(13 + rest, 62);
  EXPECT_EQ(shown(), (std::vector<int>{4}));
}

TEST_F(ViewEggTest, TheCloudArrivesWithTheCameraRaisedAndReturnsWithTheCameraBack) {
  const Info::OfferingData none{};
  Dir::startResultStart(*view, none);
  // The cloud's arrival and the camera's move both have to be over when the direction ends, since
  // the eye and the target are compared exactly right after it.
  const int in = framesToRest();
  EXPECT_GE(in, 50);
  EXPECT_LE(in, 53);
  EXPECT_EQ(shown(), (std::vector<int>{15}));
  EXPECT_EQ(view->eye(), Vop::Mobile::Vector3(0, 15, 57));
  EXPECT_EQ(view->target(), Vop::Mobile::Vector3(0, 15, 0));
  Dir::startReturnCloud(*view, 0, Info::EGG_KIND_0, none, 1, false, false, false);
  ASSERT_GT(framesToRest(), 0);
  // Two steps after the direction has ended, the cloud has to be out of sight and the camera
  // exactly where it was at the start.
  step(2);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(view->eye(), Vop::Mobile::Vector3(0, 12, 38));
  EXPECT_EQ(view->target(), Vop::Mobile::Vector3(0, 8, 0));
}

TEST_F(ViewEggTest, HatchingHoldsTheDirectionForItsSixtyFramesAndKillingByCategoryEndsIdleActors) {
  Dir::startHatch(*view);
  // This step is the 1 that is added to framesToRest() below, so 58 more frames make up the 59.
  step();
  EXPECT_EQ(shown(), (std::vector<int>{14}));
  // The deleter kills on the update where its waiter of 59 frames is done.
  EXPECT_EQ(1 + framesToRest(), 59);
  EXPECT_EQ(shown(), (std::vector<int>{14})) << "a kill only marks";
  step();
  EXPECT_TRUE(shown().empty()) << "gone at the next update";

  Dir::stageStart(*view, Info::EGG_KIND_3);
  step();
  // An idling egg stays until something ends it, and it does not hold the direction, so it is
  // ended here through its category.
  view->killAllActorInSameCategory(Egg::kCategoryEgg);
  EXPECT_EQ(shown(), (std::vector<int>{3})) << "a kill only marks";
  step();
  EXPECT_TRUE(shown().empty());
}

// The hatching turns the screen white over the last fifteen frames of its sixty, once the game
// fade is idle.
TEST_F(ViewEggTest, TheHatchingFadesToWhiteOverTheLastFifteenFramesOfItsAnimation) {
  // The fade needs its manager in place before the hatching starts, because the actor looks at the
  // game fade while it runs.
  StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
  // The destructor takes the manager away on every way out of the test, also when an ASSERT
  // returns early, so the next test does not inherit it.
  struct Gone {
    ~Gone() { StaticInstance::m_fade_manager.reset(); }
  } gone;
  Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain();
  ASSERT_NE(fade, nullptr);
  // The fade has to be idle at this point, since the loop below takes the first frame on which it
  // is not as the start of the whitening.
  ASSERT_TRUE(fade->isEnd());
  Dir::startHatch(*view);
  int started = -1;
  // The loop stops on the very frame the fade begins, so the model's progress read below belongs
  // to that moment.
  for (int frame = 1; frame <= 60 && started < 0; ++frame) {
    step();
    if (!fade->isEnd()) started = frame;
  }
  Vop::Mobile::ModelBasic* model = view->getEggModel(Egg::EGG_MODEL_HATCHING);
  // Fifteen frames of animation are left when a fade of 15 frames starts, so the screen is fully
  // white just as the animation ends.
  EXPECT_EQ(model->getCurrentSkeletalAnimTotalFrame() - model->getCurrentSkeletalAnimProgressFrame(), 15)
      << "started " << started;
  const Corvane::Common::GameFade::State state = fade->getState();
  // The lowest byte is the alpha: 00 is transparent and FF opaque, while the colour is white in
  // both values.
  EXPECT_EQ(state.start, 0xFFFFFF00u) << "from transparent white";
  EXPECT_EQ(state.end, 0xFFFFFFFFu) << "to opaque white";
  EXPECT_EQ(state.length, 15);
}

TEST_F(ViewEggTest, TheChosenEggWaitsFourteenFramesThenPlaysItsPreHatchingAndShines) {
  Info::OfferingData offerings{};
  // All offerings have the same kind, so only the filler flag set on number 4 can explain why the
  // hidden egg, model 13, is shown.
  for (Info::Offering& o : offerings.offerings) o = Info::Offering{1, 0, 0, Info::kOfferingPresent, {}};
  offerings.offerings[4].flags |= Info::kOfferingFiller;
  Dir::startRouletteResult_2(*view, offerings, 4);
  step();
  EXPECT_EQ(shown(), (std::vector<int>{13})) << "a filler shows the hidden egg";
  // With the step before, 15 frames have passed: the fourteen of waiting and the first of the new
  // animation.
  step(14);
  EXPECT_EQ(shown(), (std::vector<int>{13}));
  EXPECT_EQ(view->getEggModel(13)->getCurrentSkeletalAnimTotalFrame(), 30) << "the pre-hatching animation";
  ASSERT_GT(framesToRest(), 0);
  // The egg's actor has ended by now, while the shine on model 14 does not hold the direction and
  // goes on.
  step(15);
  EXPECT_EQ(shown(), (std::vector<int>{14})) << "the egg left, the shine stays";
}

// Each arrival, the cloud, the shine, the hatching and the chosen egg play their own effect
// and sound.
TEST_F(ViewEggTest, EachMomentPlaysItsEffectAndSound) {
  ASSERT_NO_FATAL_FAILURE(useSounds());
  // Each case starts one moment and names the one effect it must play. A sound of 0 stands for no
  // sound at all, and the record must then be empty.
  struct Case {
    const char* name;
    std::function<void()> start;
    int effect;
    uint32_t sound;
  };
  const Info::OfferingData none{};
  // The lambdas refer to the view and to the empty offerings by reference. They run only in the
  // loop below, while both still exist.
  const Case cases[] = {
      {"egg kind 0 arrives", [&] { Dir::startChangeEgg(*view, Info::EGG_KIND_INVALID, Info::EGG_KIND_0); }, 961, 0x1000130},
      {"egg kind 4 arrives", [&] { Dir::startChangeEgg(*view, Info::EGG_KIND_INVALID, Info::EGG_KIND_4); }, 961, 0x1000130},
      {"other type", [&] { view->addActor(Egg::ActorEgg::Begin::create(view.get(), 5), true); }, 962, 0x1000365},
      {"type 2", [&] { view->addActor(Egg::ActorEgg::Begin::create(view.get(), 6), true); }, 963, 0x100014d},
      {"type 3", [&] { view->addActor(Egg::ActorEgg::Begin::create(view.get(), 7), true); }, 964, 0x1000065},
      {"type 4", [&] { view->addActor(Egg::ActorEgg::Begin::create(view.get(), 8), true); }, 965, 0x1000054},
      {"type 5", [&] { view->addActor(Egg::ActorEgg::Begin::create(view.get(), 9), true); }, 966, 0x1000094},
      {"type 6", [&] { view->addActor(Egg::ActorEgg::Begin::create(view.get(), 10), true); }, 967, 0x10000e1},
      {"type 7", [&] { view->addActor(Egg::ActorEgg::Begin::create(view.get(), 11), true); }, 968, 0x1000096},
      {"type 8", [&] { view->addActor(Egg::ActorEgg::Begin::create(view.get(), 12), true); }, 969, 0x1000125},
      {"hidden", [&] { view->addActor(Egg::ActorEgg::Begin::create(view.get(), 13), true); }, 970, 0x1000302},
      {"the cloud", [&] { Dir::startResultStart(*view, none); }, 987, 0x100051c},
      {"the shine", [&] { view->addActor(Egg::ActorEgg::Shine::create(view.get()), true); }, 983, 0},
      {"the hatching", [&] { Dir::startHatch(*view); }, 984, 0},
      {"the chosen egg", [&] { Dir::startRouletteResult_0(*view, none, 0); }, 988, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Effects and sounds of the case before are removed first, because the comparison is with the
    // whole list and not just with a member of it.
    view->effects()->deleteAllEffect();
    crikit::clearCalls();
    c.start();
    step(2);
    EXPECT_EQ(effects(), (std::vector<int>{c.effect}));
    EXPECT_EQ(soundkit::startedIds(), c.sound != 0 ? std::vector<uint32_t>{c.sound} : std::vector<uint32_t>{});
    // The three categories are ended and three steps are run so that the marked actors are really
    // gone. An arrival left over from one case could otherwise add its effect to the next.
    view->killAllActorInSameCategory(Egg::kCategoryEgg);
    view->killAllActorInSameCategory(Egg::kCategoryCloud);
    view->killAllActorInSameCategory(Egg::kCategoryEffect);
    step(3);
  }
  view->effects()->deleteAllEffect();
  Dir::startRouletteResult_0(*view, none, 0);
  for (int h = 1; h < EffectManager::kSlotNum; ++h) {
    // The effect is looked for by its number among the slots, since the test holds no handle to
    // it.
    if (view->effects()->getEffectId(h) != 988) continue;
    const Vop::Mobile::Vector3 at = view->effects()->getEffectTranslate(h);
    EXPECT_EQ(at, Vop::Mobile::Vector3(0, 0, 15)) << at.x << " " << at.y << " " << at.z;
  }
}

// An offered monster's egg follows its family (the kind row's high four bits), not its rank.
TEST_F(ViewEggTest, AnOfferedMonstersEggFollowsItsFamily) {
  // Family and rank differ in both kinds, so mixing them up would show. Kind 11 gives model 6 by
  // its family 2, where rank 1 would give 5. Kind 4 gives model 5 by its family 1, where rank 5
  // would give 9.
  EXPECT_EQ(Dir::EggModelIdOfMonsterKind(11, false), 6);  // family 2, rank 1
  EXPECT_EQ(Dir::EggModelIdOfMonsterKind(4, false), 5);   // family 1, rank 5
  EXPECT_EQ(Dir::EggModelIdOfMonsterKind(11, true), 13);
}

// Before hatching, the sounds follow the offered monster's type.
TEST_F(ViewEggTest, ThePreHatchingSoundsFollowTheMonstersType) {
  ASSERT_NO_FATAL_FAILURE(useSounds());
  // The sample table is searched for any kind of the wanted type, so the test names no particular
  // monster. Numbers without a row are passed over before their type is asked for, and 0 means
  // that none was found.
  auto kindOfType = [](unsigned type) {
    for (int kind = 1; kind < 1000; ++kind) {
      if (EnmyKind_GetEnmyKindInfo(kind) != nullptr && Dir::MonsterTypeOfKind(static_cast<unsigned>(kind)) == type) return kind;
    }
    return 0;
  };
  using Heard = std::vector<std::pair<int, uint32_t>>;
  struct Case {
    const char* name;
    int model;
    unsigned type;
    Heard heard;
  };
  // Each entry pairs a frame with a sound. The last case has a monster of type 1 under the hidden
  // egg and expects the list of type 2, so being hidden outweighs the monster's own type.
  const Case cases[] = {
      {"type 2", 6, 2, {{0, 0x1000131}, {0, 0x1000315}, {12, 0x1000315}}},
      {"type 6", 10, 6, {}},
      {"type 1", 5, 1, {{8, 0x100032a}}},
      {"a hidden type 1", 13, 1, {{0, 0x1000131}, {0, 0x1000315}, {12, 0x1000315}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int kind = kindOfType(c.type);
    ASSERT_NE(kind, 0) << "no sample kind of type " << c.type;
    view->addActor(Egg::ActorEgg::BeforeHatching::create(view.get(), c.model, kind), true);
    Heard heard;
    // The actor's first update is its frame 0; its 30-frame animation ends it before frame 33.
    for (int frame = 0; frame < 40; ++frame) {
      // Clearing before each step ties every sound to the frame it started on, which is what the
      // pairs compare.
      crikit::clearCalls();
      step();
      for (uint32_t id : soundkit::startedIds()) heard.emplace_back(frame, id);
    }
    EXPECT_EQ(heard, c.heard);
    // The egg and its sounds must be finished before the next case adds its own actor.
    view->killAllActorInSameCategory(Egg::kCategoryEgg);
    step(3);
  }
}

TEST(EggDirectionModelTest, EggsAndOfferedMonstersMapToTheirModels) {
  using Info::EGG_KIND;
  struct Kind {
    EGG_KIND kind;
    int model;
  };
  for (const Kind& c : {Kind{Info::EGG_KIND_0, 0}, Kind{Info::EGG_KIND_1, 1}, Kind{Info::EGG_KIND_4, 4},
                        Kind{Info::EGG_KIND_INVALID, 0}, Kind{static_cast<EGG_KIND>(5), 0}}) {
    // No egg and a number past the last kind both fall back to model 0 instead of reaching outside
    // the models.
    EXPECT_EQ(Dir::EggModelIdOf(c.kind), c.model) << int(c.kind);
  }
  struct Type {
    unsigned type;
    bool hidden;
    int model;
  };
  for (const Type& c : {Type{0, false, 5}, Type{1, false, 5}, Type{2, false, 6}, Type{5, false, 9}, Type{8, false, 12},
                        Type{9, false, 5}, Type{15, false, 5}, Type{2, true, 13}, Type{9, true, 13}}) {
    // Types 2 to 8 map to the type plus 4, so 2 gives 6 and 8 gives 12. Types 0, 1, 9 and 15 share
    // model 5. Hidden is decided first and gives 13 for any of the types tried, also for 9, which
    // has no egg of its own.
    EXPECT_EQ(Dir::EggModelIdOfMonsterType(c.type, c.hidden), c.model) << c.type << " " << c.hidden;
  }
  // The side changes between 3 and 4, so both neighbours of that border are checked.
  EXPECT_EQ(Dir::CharacterSideOf(3), 1u);
  EXPECT_EQ(Dir::CharacterSideOf(4), 0u);
}

}  // namespace
