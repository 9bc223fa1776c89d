// Visibility curves switching the force-invisible switch of the nodes they name.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Mobile/Animation/CurveFixture.h"
#include "Mobile/Animation/VisibilityAnim.h"
#include "Resource/AnimSettingAnalysis.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/AutoreleasePool.h"
#include "tovix2d/base/RefPtr.h"

namespace {

using Vop::Mobile::VisibilityAnim;
using Vop::Mobile::VisibilityAnimManager;

constexpr float kFrame = Resource::kFrameToSecond;

// Counts destructions, which lets a test see the moment at which the manager lets go of a curve.
class CountedAnim : public VisibilityAnim {
public:
  CountedAnim(Resource::AnimSettingBase* s, int* destroyed) : VisibilityAnim(s, false, -1.0f), m_destroyed(destroyed) {}
  ~CountedAnim() override { ++*m_destroyed; }

private:
  int* m_destroyed;
};

// Two nodes share each curve made by add, so every check covers the whole target list. The
// settings belong to the fixture and outlive the managers local to the tests.
class VisibilityAnimTest : public ::testing::Test {
protected:
  Resource::AnimSettingBase* curve(std::initializer_list<KeySpec> keys, float endFrame = 30, const char* name = "arm") {
    m_settings.push_back(makeCurve<Resource::VisibilityAnimSetting>(name, endFrame, keys));
    return m_settings.back().get();
  }
  void add(VisibilityAnimManager& manager, Resource::AnimSettingBase* setting) {
    auto anim = std::make_unique<VisibilityAnim>(setting, false, -1.0f);
    // Nodes are attached before the curve moves into the manager, after which the local pointer is
    // empty.
    for (auto& n : nodes) anim->pushBack(n.get());
    manager.pushBack(std::move(anim));
  }
  // Not the opposite of allShown: with one node hidden and one shown, both are false.
  bool allHidden() const { return nodes[0]->isForceInvisible() && nodes[1]->isForceInvisible(); }
  bool allShown() const { return !nodes[0]->isForceInvisible() && !nodes[1]->isForceInvisible(); }

  tovix2d::AutoreleasePool pool{"visibility-anim"};
  std::vector<tovix2d::RefPtr<tovix2d::Node>> nodes{tovix2d::Node::create(), tovix2d::Node::create()};
  std::vector<std::unique_ptr<Resource::AnimSettingBase>> m_settings;
};

TEST_F(VisibilityAnimTest, StepKeysSwitchOnlyWhenANewKeyIsEntered) {
  VisibilityAnimManager manager;
  add(manager, curve({{0, 0, 1}, {20, 0, 0}}));
  // Starting hidden proves that entering the first key actively shows the nodes, rather than
  // leaving them as they were.
  for (auto& n : nodes) n->setForceInvisible(true);
  manager.update(kFrame);
  EXPECT_TRUE(allShown());
  // Hidden by other code in between: the curve touches nothing until its next key.
  nodes[1]->setForceInvisible(true);
  // Frames 2 to 19 lie inside the first key's span, so the node hidden by hand stays hidden and
  // the other stays shown.
  for (int f = 2; f < 20; ++f) {
    manager.update(kFrame);
    ASSERT_FALSE(nodes[0]->isForceInvisible()) << f;
    ASSERT_TRUE(nodes[1]->isForceInvisible()) << f;
  }
  // Frame 20 enters the second key, whose value 0 hides both nodes.
  manager.update(kFrame);
  EXPECT_TRUE(allHidden());
  EXPECT_EQ(manager.typeNum(), 0);
}

TEST_F(VisibilityAnimTest, LinearCurveStaysShownUntilExactlyZero) {
  VisibilityAnimManager manager;
  // The value falls by 1/20 a frame. At frame 19 it is still about 0.05, which counts as shown,
  // and it reaches 0 at frame 20.
  add(manager, curve({{0, 1, 1}, {20, 1, 0}}));
  for (int f = 1; f < 20; ++f) {
    manager.update(kFrame);
    ASSERT_TRUE(allShown()) << f;
  }
  manager.update(kFrame);
  EXPECT_TRUE(allHidden());
}

TEST_F(VisibilityAnimTest, SecondCurveOfANameReplacesTheFirstAndOtherCurvesAreDropped) {
  int destroyed = 0;  // outlives the manager, whose curves count into it
  VisibilityAnimManager manager;
  // These curves get no nodes, so their values cannot reach the fixture's nodes.
  manager.pushBack(std::make_unique<CountedAnim>(curve({{0, 0, 1}}), &destroyed));
  manager.pushBack(std::make_unique<CountedAnim>(curve({{0, 0, 0}}), &destroyed));
  EXPECT_EQ(destroyed, 1);
  // Not a visibility setting.
  m_settings.push_back(makeCurve<Resource::AnimSettingBase>("arm", 30, {{0, 0, 1}}));
  manager.pushBack(std::make_unique<CountedAnim>(m_settings.back().get(), &destroyed));
  // One destroyed by replacement and one refused for its setting type. The second curve is still
  // held by the manager.
  EXPECT_EQ(destroyed, 2);
  // A curve naming no node has none and changes nothing.
  EXPECT_NO_THROW(manager.update(0.0f));
  // The remaining curve has the value 0, which would hide its targets, but it has none and the
  // nodes stay shown.
  EXPECT_TRUE(allShown());
}

}  // namespace
