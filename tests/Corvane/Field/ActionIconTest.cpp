/*
 * Drives an ActionIcon by hand from hidden through appearing, shown, pressed and deciding back to
 * hidden, and checks state, scale and visibility along the way. The press and decision animations
 * move one step per update(), so the tests count their calls. The first tests use an icon without
 * a model, where a hit can come from the state alone; the fixture further down gives the icon a
 * real box model and sends rays at it. An icon that lets a model go also stops its scheduled
 * update, which has to happen while the engine still runs.
 */
#include "Corvane/Field/ActionIcon.h"

#include <gtest/gtest.h>

#include <utility>

#include "BoxModel.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/SpecConfig.h"
#include "Tarno/Field/FieldObject.h"
#include "tovix2d/base/Scheduler.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

using Corvane::Field::ActionIcon;

// One update() after show() is enough to reach STATE_SHOWN, because nothing holds the appearing
// back with setAppearEnded(false). The base scale is 2 rather than 1, so a factor applied to it
// can be told from an absolute scale.
ActionIcon shownIcon() {
  ActionIcon icon(Corvane::Field::eACTION_ICON_OBJECT);
  icon.setScaleBoth(2.0f);
  icon.show();
  icon.update();
  return icon;
}

TEST(ActionIconTest, ShowAppearsThenShows) {
  ActionIcon icon;
  EXPECT_FALSE(icon.isVisible());
  // Holds the icon in STATE_APPEARING: update() moves on to STATE_SHOWN once the flag is true
  // again, not before.
  icon.setAppearEnded(false);
  icon.show();
  EXPECT_TRUE(icon.isVisible());
  EXPECT_EQ(icon.getState(), ActionIcon::STATE_APPEARING);
  icon.update();
  EXPECT_EQ(icon.getState(), ActionIcon::STATE_APPEARING);
  icon.setAppearEnded(true);
  icon.update();
  EXPECT_EQ(icon.getState(), ActionIcon::STATE_SHOWN);
  EXPECT_TRUE(icon.isShown());
}

TEST(ActionIconTest, PressReachesItsFactorInFourUpdates) {
  ActionIcon icon = shownIcon();
  icon.press();
  ASSERT_TRUE(icon.isPressed());
  // With base 2 an update takes off 0.1, a twentieth of the base, until the factor 0.8 is reached
  // on the fourth: 2 * 0.8 = 1.6. The last two entries show that the scale then stays there while
  // the press lasts.
  const float want[] = {1.9f, 1.8f, 1.7f, 1.6f, 1.6f, 1.6f};
  for (float w : want) {
    icon.update();
    EXPECT_FLOAT_EQ(icon.getScale(), w);
  }
  // Letting go restores the full scale at once, with no update() between.
  icon.release();
  EXPECT_EQ(icon.getState(), ActionIcon::STATE_SHOWN);
  EXPECT_FLOAT_EQ(icon.getScale(), 2.0f);
}

TEST(ActionIconTest, DecisionSwellsOnTheFourthAndHidesOnTheFifth) {
  ActionIcon icon = shownIcon();
  icon.press();
  icon.update();
  EXPECT_FALSE(icon.isDecided()) << "a press alone decides nothing";
  // The icon stands at 1.9 after one pressed update, yet the swell counts from the base: the next
  // update gives 2.25, not 2.15.
  icon.decide();
  ASSERT_TRUE(icon.isDeciding());
  // The steps are 2.25, 2.5, 2.75 and 3.0, which is one and a half times the base.
  for (int i = 1; i <= 4; ++i) {
    icon.update();
    EXPECT_FLOAT_EQ(icon.getScale(), 2.0f + 0.25f * static_cast<float>(i));
    EXPECT_TRUE(icon.isVisible());
    EXPECT_TRUE(icon.isDecided()) << "the field input sees the decision while the icon swells";
  }
  EXPECT_FLOAT_EQ(icon.getScale(), 3.0f);
  // The fifth update hides the icon and drops the decision with it, so code that asks isDecided()
  // has to do so during the four before.
  icon.update();
  EXPECT_FALSE(icon.isVisible());
  EXPECT_FALSE(icon.isDecided());
  EXPECT_EQ(icon.getState(), ActionIcon::STATE_HIDDEN);
}

TEST(ActionIconTest, TransitionsOutOfTheirStateDoNothing) {
  ActionIcon hidden;
  hidden.press();
  hidden.decide();
  hidden.release();
  EXPECT_EQ(hidden.getState(), ActionIcon::STATE_HIDDEN);
  EXPECT_FALSE(hidden.hitTest(true));

  // show() must not restart an icon that is pressed or deciding, and release() must not take a
  // decision back. hide() still works from there.
  ActionIcon pressed = shownIcon();
  pressed.press();
  pressed.show();
  EXPECT_TRUE(pressed.isPressed());
  pressed.decide();
  pressed.show();
  pressed.release();
  EXPECT_TRUE(pressed.isDeciding());
  pressed.hide();
  EXPECT_FALSE(pressed.isVisible());

  ActionIcon shown = shownIcon();
  shown.decide();  // only a pressed icon decides
  EXPECT_TRUE(shown.isShown());
  // True skips the box test, so the state alone answers: a shown icon is hit, the hidden one above
  // is not.
  EXPECT_TRUE(shown.hitTest(true));
  EXPECT_FALSE(shown.hitTest(false));  // no boxes without the model
}

// setScale() stores the base and leaves the current scale at 1 until show() applies it.
TEST(ActionIconTest, VectorScaleSetsOnlyTheBase) {
  ActionIcon icon;
  icon.setScale(3.0f);
  EXPECT_FLOAT_EQ(icon.getBaseScale(), 3.0f);
  EXPECT_FLOAT_EQ(icon.getScale(), 1.0f);
  icon.show();
  EXPECT_FLOAT_EQ(icon.getScale(), 3.0f);
}

// An icon over the box model, placed at the offset (no follow target) with scale 2.
class ActionIconModelTest : public Tovix2dEx::test::EngineTest {
protected:
  // The box model's files are written before create(), which loads them by folder and name.
  void SetUp() override {
    EngineTest::SetUp();
    Vop::SpecConfig::EnableCullingSprite3D(false);
    boxmodel::write([this](const std::string& name, const std::string& bytes) { writeFile(name, bytes); });
    model = tovix2d::RefPtr<Vop::Mobile::ModelBasic>(
        Vop::Mobile::ModelBasic::create(manager, Resource::MONSTER, boxmodel::kFolder, "m_box"));
    ASSERT_TRUE(model);
    ASSERT_GT(model->getAABBNum(), 0);
    icon.setModel(model.get());
    icon.setOffset(tovix2d::Vec3(0.0f, 20.0f, 0.0f));
    icon.setScaleBoth(2.0f);
  }
  // The icon is a member and is destroyed after TearDown(), so it has to drop the model here,
  // before the engine goes. The model can be null if SetUp() stopped early.
  void TearDown() override {
    icon.setModel(nullptr);
    if (model) model->cleanup();
    model = nullptr;
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }
  // The centre of the first box as the icon stands (offset, scale 2).
  tovix2d::Vec3 boxCentre() const {
    // Scale comes before offset: a box centre at height 10 would stand at 10 * 2 + 20 = 40.
    return model->getAABBForIndex(0).center() * 2.0f + tovix2d::Vec3(0.0f, 20.0f, 0.0f);
  }
  // Starts 500 in front of the target and looks down the z axis. A sideways shift moves the start
  // but not the direction, so the ray passes beside the target in parallel.
  Corvane::Field::Ray rayTowards(const tovix2d::Vec3& target, float sideways) const {
    Corvane::Field::Ray ray;
    ray.origin = tovix2d::Vec3(target.x + sideways, target.y, target.z + 500.0f);
    ray.direction = tovix2d::Vec3(0.0f, 0.0f, -1.0f);
    return ray;
  }
  Resource::Manager manager;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> model;
  ActionIcon icon{Corvane::Field::eACTION_ICON_TALK};
};

TEST_F(ActionIconModelTest, TheRayMeetsTheModelsBoxesWhereTheIconStands) {
  EXPECT_FALSE(model->isVisible()) << "a hidden icon's model is not drawn";
  const tovix2d::Vec3 centre = boxCentre();
  EXPECT_FALSE(icon.hitTest(rayTowards(centre, 0.0f), false)) << "hidden";
  icon.show();
  icon.update();
  EXPECT_TRUE(model->isVisible());
  EXPECT_EQ(icon.getPosition(), tovix2d::Vec3(0.0f, 20.0f, 0.0f));
  EXPECT_TRUE(icon.hitTest(rayTowards(centre, 0.0f), false));
  EXPECT_FALSE(icon.hitTest(rayTowards(centre, 1000.0f), false)) << "beside the boxes";
  Corvane::Field::Ray away = rayTowards(centre, 0.0f);
  away.direction = tovix2d::Vec3(0.0f, 0.0f, 1.0f);
  EXPECT_FALSE(icon.hitTest(away, false)) << "the boxes lie behind the ray's start";
  EXPECT_TRUE(icon.hitTest(rayTowards(centre, 1000.0f), true)) << "skipping the boxes";
  EXPECT_FALSE(icon.hitTest(Corvane::Field::Ray{}, false)) << "a ray without a direction meets nothing";

  // The icon stands where its offset puts it: a ray at the untransformed box misses once it is
  // lifted far enough.
  icon.setOffset(tovix2d::Vec3(0.0f, 5000.0f, 0.0f));
  // The centre was worked out for height 20, so after this update the icon stands 4980 above the
  // ray.
  icon.update();
  EXPECT_FALSE(icon.hitTest(rayTowards(centre, 0.0f), false));
  icon.hide();
  EXPECT_FALSE(model->isVisible());
}

// A field object standing still.
class Target : public FieldObject {
public:
  // The test needs its position alone; the overrides do nothing or return zeros.
  Target() : FieldObject(OBJECT_TYPE_GIMMICK) {}
  void init(int) override {}
  void exit() override {}
  float getCameraDir() const override { return 0.0f; }
  Vop::Mobile::Vector3 getCameraTarget() const override { return Vop::Mobile::Vector3(0, 0, 0); }
  Vop::Mobile::Vector3 getCameraOfsEye() const override { return Vop::Mobile::Vector3(0, 0, 0); }
  Vop::Mobile::Vector3 getCameraOfsTarget() const override { return Vop::Mobile::Vector3(0, 0, 0); }
};

// The icon stands over its target at the offset.
TEST_F(ActionIconModelTest, ItFollowsItsTargetAtTheOffset) {
  Target target;
  target.setPos(Vop::Mobile::Vector3(100.0f, 3.0f, -50.0f));
  icon.setFollowTarget(&target);
  icon.show();
  icon.update();
  // The offset is added as it is, 3 + 20 = 23; the icon's scale of 2 does not multiply it.
  EXPECT_EQ(icon.getPosition(), tovix2d::Vec3(100.0f, 23.0f, -50.0f));
  // The target is a local and the icon outlives it, so the icon must forget it before the test
  // returns.
  icon.setFollowTarget(nullptr);
}

// The cloned model's scheduled update holds it: the icon that lets it go (a new model, or the
// icon's end) cleans it up, or it would outlive the engine.
TEST_F(ActionIconModelTest, LettingTheModelGoCleansItUp) {
  tovix2d::Scheduler* scheduler = model->getScheduler();
  ASSERT_NE(scheduler, nullptr);
  EXPECT_TRUE(scheduler->isScheduledUpdate(model.get()));
  // Setting the model it already has must not count as letting it go, or the model in use would
  // lose its update.
  icon.setModel(model.get());
  EXPECT_TRUE(scheduler->isScheduledUpdate(model.get())) << "the same model stays";
  {
    // The moved-to icon ends with this block and takes the model's update with it. The emptied one
    // has no model left to clean up in TearDown().
    ActionIcon moved(std::move(icon));
    EXPECT_EQ(moved.getModel(), model.get());
    EXPECT_EQ(icon.getModel(), nullptr);
    EXPECT_TRUE(scheduler->isScheduledUpdate(model.get())) << "a move hands it over";
  }
  EXPECT_FALSE(scheduler->isScheduledUpdate(model.get())) << "the icon's end";

  tovix2d::RefPtr<Vop::Mobile::ModelBasic> second(
      Vop::Mobile::ModelBasic::create(manager, Resource::MONSTER, boxmodel::kFolder, "m_box"));
  ASSERT_TRUE(second);
  ActionIcon other{Corvane::Field::eACTION_ICON_OBJECT};
  other.setModel(second.get());
  // Dropping the model is what ends its update; the test makes no cleanup() call of its own for
  // it.
  other.setModel(nullptr);
  EXPECT_FALSE(scheduler->isScheduledUpdate(second.get())) << "a new model";
}

}  // namespace
