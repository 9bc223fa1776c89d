/*
 * Checks the custom monster's own rules on hits, motions, draw priority and the view test without
 * loading a model. A subclass stands in for the assembled model and answers which parts exist and
 * which are visible. Most tests hand the monster to a FieldObjectManager, which takes ownership
 * and sets it up, and keep a raw pointer to examine it. The view test needs the manager's camera
 * view when it works with spheres, and the part flags decide the rest.
 */
#include "Tarno/Field/FieldCustomMonster.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Tarno/Field/FieldObjectManager.h"

using Vop::Mobile::Vector3;

namespace {

// A custom monster whose assembled model has the listed parts (walk motion 5, stand 0) and
// whose parts the camera sees as the test says.
class PartsMonster : public FieldCustomMonster {
public:
  // Only parts 0 and 1 exist by default, so each test also covers absent parts.
  bool parts[kPartNum] = {true, true, false, false};
  bool visible[kPartNum] = {false, false, false, false};
  bool made = false;

  bool hasModel() const override { return made; }

protected:
  // Runs the base version first, then adds motion 5 and reports success whatever the base
  // returned. Setting made is what turns on hasModel and hasPart.
  bool createCustomModel(const int* ids, const Vop::Mobile::FloatColor* colours) override {
    FieldCustomMonster::createCustomModel(ids, colours);
    addMotion(5);
    made = true;
    return true;
  }
  bool hasPart(int i) const override { return made && parts[i]; }
  bool isPartVisible(int i) const override { return visible[i]; }
};

// All six ids differ, so a part id read from the wrong slot would show.
const int kParts[6] = {10, 11, 12, 13, 14, 15};

TEST(FieldCustomMonsterTest, InitSetsUpItsHitsAndOnlyThePartsItHas) {
  FieldObjectManager manager;
  auto owned = std::make_unique<PartsMonster>();
  // The pointer is taken before the move, since owned is empty afterwards.
  PartsMonster* monster = owned.get();
  const Vop::Mobile::FloatColor colours[4];
  EXPECT_EQ(manager.AddCustomMonster(std::move(owned), kParts, colours), 0);
  EXPECT_EQ(manager.GetNpc(0), monster) << "custom monsters share the NPC list";
  EXPECT_EQ(monster->GetRole(), FieldNpc::ROLE_CUSTOM);
  EXPECT_EQ(monster->GetNpcNo(), -1);
  EXPECT_EQ(monster->getHitTargetMask(), 27u);
  EXPECT_EQ(monster->getFloorHitMask(), 1u);
  EXPECT_FLOAT_EQ(monster->getHitSphereRadius(0), FieldNpc::DEFAULT_MOVE_HIT_SIZE);
  EXPECT_TRUE(monster->isShadowCaster());
  EXPECT_EQ(monster->GetPartId(5), 15);
  const int expected[4] = {-1, -1, -2, -2};  // parts 2 and 3 are absent
  for (int i = 0; i < 4; ++i) EXPECT_EQ(monster->GetPartPriorityOffset(i), expected[i]) << i;
}

TEST(FieldCustomMonsterTest, TwoModelMotionsAndTheWalkRestartsWhenEnded) {
  PartsMonster monster;
  monster.Init(kParts, nullptr);
  struct Case {
    int asked;
    bool ended;
    int model;
  };
  // One monster runs through the rows in order, so each row switches away from the motion of the
  // row before.
  const Case cases[] = {{3, false, 5}, {1, false, 0}, {3, false, 5}, {9, false, 0}};
  for (const Case& c : cases) {
    monster.ChangeMotion(c.asked);
    EXPECT_EQ(monster.getAnimMotionId(), c.model) << c.asked;
    EXPECT_EQ(monster.GetCurrentMotion(), c.model);
    EXPECT_TRUE(monster.isLoop());
  }
  monster.ChangeMotion(3);
  monster.ChangeMotion(3);
  EXPECT_EQ(monster.getAnimMotionId(), 5) << "the same running motion is left alone";
  // With the ended flag set, asking for the same motion is no longer ignored: it is set again,
  // which clears the flag.
  monster.SetMotionEnded(true);
  monster.ChangeMotion(3);
  EXPECT_EQ(monster.getAnimMotionId(), 5);
  EXPECT_FALSE(monster.IsMotionEnded()) << "an ended walk is set again";
  EXPECT_TRUE(monster.isLoop());
  // Without the animation nothing changes.
  FieldCustomMonster bare;
  bare.ChangeMotion(3);
  EXPECT_EQ(bare.GetCurrentMotion(), 0);
}

TEST(FieldCustomMonsterTest, PartsAreDrawnTwoAboveAnOrdinaryNpc) {
  struct Case {
    float dist;
    int offset;
  };
  // The offset shrinks with distance, from 14 at 1 to 8 at 60, and at 80 the parts keep the
  // default -1.
  const Case cases[] = {{37.5f, 12}, {60.0f, 8}, {1.0f, 14}, {80.0f, -1}};
  for (const Case& c : cases) {
    FieldObjectManager manager;
    auto owned = std::make_unique<PartsMonster>();
    PartsMonster* monster = owned.get();
    monster->setPos(Vector3(0.0f, 0.0f, c.dist));
    manager.AddCustomMonster(std::move(owned), kParts, nullptr);
    monster->SetOfsRenderPriority();
    EXPECT_EQ(monster->GetPartPriorityOffset(0), c.offset) << c.dist;
    EXPECT_EQ(monster->GetPartPriorityOffset(1), c.offset) << c.dist;
    EXPECT_EQ(monster->GetPartPriorityOffset(2), -2) << "an absent part has none";
    monster->SetDefRenderPriority();
    EXPECT_EQ(monster->GetPartPriorityOffset(0), -1);
  }
}

TEST(FieldCustomMonsterTest, AnyPartInViewPassesTheViewTest) {
  struct Case {
    bool v0, v1, v2;
    bool inView;
  };
  // Any visible part that exists is enough. In the last row only part 2 is visible, and hasPart
  // rules it out.
  const Case cases[] = {{false, false, false, false}, {true, false, false, true}, {false, true, false, true},
                        {false, false, true, false}};  // part 2 is absent
  for (const Case& c : cases) {
    FieldObjectManager manager;
    auto owned = std::make_unique<PartsMonster>();
    PartsMonster* monster = owned.get();
    manager.AddCustomMonster(std::move(owned), kParts, nullptr);
    monster->visible[0] = c.v0;
    monster->visible[1] = c.v1;
    monster->visible[2] = c.v2;
    EXPECT_EQ(monster->CheckInsideCamView(false), c.inView) << c.v0 << c.v1 << c.v2;
  }
  FieldCustomMonster bare;
  EXPECT_FALSE(bare.CheckInsideCamView(false)) << "no model";

  // With the spheres: a third of the hit radius, at the feet and at the camera's target offset;
  // either one seen lets the parts decide.
  struct SphereCase {
    bool feet, target;
    bool inView;
  };
  // At least one sphere has to be seen before the parts are asked.
  const SphereCase spheres[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const SphereCase& c : spheres) {
    FieldObjectManager manager;
    std::vector<float> radii;
    FieldObjectManager::CameraView view;
    view.visibleSphere = [&](const Vector3& p, float r) {
      radii.push_back(r);
      // The feet are at y 0 and the target point at y 3 through talkOfsTarget, so the height tells
      // which sphere is being tested.
      return p.y == 0.0f ? c.feet : c.target;
    };
    view.talkOfsTarget = Vector3(0.0f, 3.0f, 0.0f);
    manager.SetCameraView(std::move(view));
    auto owned = std::make_unique<PartsMonster>();
    PartsMonster* monster = owned.get();
    manager.AddCustomMonster(std::move(owned), kParts, nullptr);
    // A visible part in every row leaves the result to the spheres alone.
    monster->visible[1] = true;
    EXPECT_EQ(monster->CheckInsideCamView(true), c.inView) << c.feet << c.target;
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(radii.empty());
    for (float r : radii) EXPECT_FLOAT_EQ(r, FieldNpc::DEFAULT_MOVE_HIT_SIZE / 3.0f);
  }
}

}  // namespace
