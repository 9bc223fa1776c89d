// Gimmicks on the sample gimmick models and the sample placements of map CDC01: collision by hit
// type, view modes, state, children and locators, the generator's placement list and requests,
// and the kinds' rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/NullModel.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Lib/Tovix2dEx/Utility.h"
#include "Math/Random.h"
#include "Resource/Manager.h"
#include "SampleData.h"
#include "Tarno/Field/FieldGimmickAirPlate.h"
#include "Tarno/Field/FieldGimmickCrate.h"
#include "Tarno/Field/FieldGimmickEddying.h"
#include "Tarno/Field/FieldGimmickEnviron.h"
#include "Tarno/Field/FieldGimmickEvent.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldHitInfoRect.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/GimmickUtil.h"
#include "Tarno/Field/FieldFloorData.h"
#include "romgen/FloorTableWriter.h"
#include "romgen/HitDataWriter.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/3d/Bundle3DData.h"

using Vop::Mobile::Vector3;

namespace {

// A minimal player: it has no model, does nothing on init or exit, and logs each motion before
// passing it to the base class. Tests read the log to check which motions a gimmick asked for. The
// tree tests also use a plain instance as the object that createItem hands back.
class Walker : public FieldObject {
public:
  Walker() : FieldObject(OBJECT_TYPE_PLAYER) {}
  void init(int) override {}
  void exit() override {}
  // The motions asked of the player, which has no model to play them.
  void setMotion(int motion) override {
    // Motions are appended in call order and nothing here empties the log, so a test that compares
    // the whole list clears it first. The shaken tree then expects exactly {13} and the whirlpool
    // after the king's battle {32}.
    motions.push_back(motion);
    FieldObject::setMotion(motion);
  }
  std::vector<int> motions;
};

// The openMessage link fills this by position from group, section and number, so the order of the
// fields must match the order of that link's parameters.
struct Message {
  int group, section, number;
};

// Builds a generator with its object manager, resource manager, hit map and place, and answers the
// generator's links from plain members. The lambdas read those members at call time, so a test
// changes weather, clock or target and the next Update sees the new value without any wiring. Raw
// pointers run between the parts, which fixes the order in TearDown.
class FieldGimmickTest : public Tovix2dEx::test::EngineTest {
protected:
  // The sample files are built once and shared by the tests of the suite, so a test that writes
  // extra files below s_out has to remove them again. The macro makes a fatal failure inside the
  // builder count here as well, since an ASSERT in a called function only leaves that function.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-gimmick-", {"models", "files"}, &s_out));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_out); }

  void SetUp() override {
    EngineTest::SetUp();
    // File lookups are pointed at the sample directory before the resource manager is made, so
    // that models and map files resolve to the generated data.
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
    // Event flags are reached through free functions and not through the fixture, so a value left
    // by one test would be visible to the next. Flags missing from this list, such as 185 or 703,
    // are put back by the tests that use them.
    for (int f : {5, 6, 54, 146, 630, 1500, 1502, 1503, 1549, 1550, 1551, 1552, 1580, 1590, 1591, 1592, 180, 181, 182, 183,
                  184, 700})
      SynGame_SetEvtBitFlg(f, 0);
    SynGame_SetDizavDecayLevel(0);
    res = std::make_unique<FieldResManager>(&manager);
    root = Tovix2dEx::createNode<GfxRenderRoot>();
    objects = std::make_unique<FieldObjectManager>();
    objects->SetResManager(res.get());
    objects->SetRenderRoot(root.get());
    // The player goes in before any gimmick, because Update judges view distance from it and
    // player() dereferences it without a check.
    objects->AddPlayer(std::make_unique<Walker>(), 0);
    // This hit map has no floor data behind it. The mapHit link calls hit.get() on each use, so a
    // test can swap in a map built on a real floor and the generator picks it up at once.
    hit = std::make_unique<FieldMapHit>(nullptr);
    place.InitMap();
    // The reference is to the generator's own table, so assignments take effect in place. Tests
    // add the links they need later through gen.links(), for example playSe or entryPos.
    FieldGimmickGenerator::Links& l = gen.links();
    l.objects = objects.get();
    l.res = res.get();
    l.mapHit = [this] { return hit.get(); };
    l.place = [this] { return &place; };
    l.mapKey = [] { return "CDC01"; };
    l.customKey = [this] { return keyWorld; };
    l.demoLoaded = [this] { return demo; };
    l.clock = [this] { return clock; };
    l.weather = [this] { return weather; };
    l.stop = [this](int mode) { stops.push_back(mode); };
    l.openMessage = [this](int g, int s, int n) { messages.push_back({g, s, n}); };
    l.actionTarget = [this] { return target; };
    // The wide argument is logged on every call, even when the answer is false. Tests can
    // therefore check whether a plate allowed the wider search or only a tap, whatever the outcome
    // of the search.
    l.searchInput = [this](const FieldGimmick&, bool wide) {
      searchFlags.push_back(wide);
      return search;
    };
    // Plate speeds are derived from this value: with 3.0, speed pattern 03 flies at 9.0, and the
    // slowest speed while braking is 1.5.
    l.playerRunSpeed = [] { return 3.0f; };
    l.finMode = [this] { return finMode; };
  }
  // The order follows the pointers. The generator leaves the map while objects and resources still
  // exist, then the objects go, because they were given raw pointers to the render root and the
  // resource manager. The animation cache is cleared before the base class shuts the engine down.
  void TearDown() override {
    gen.ExitMap();
    objects.reset();
    root = nullptr;
    res.reset();
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }

  FieldObject& player() { return *objects->GetPlayer(); }
  void playerAt(const Vector3& p) { player().setPos(p); }

  // A gimmick of the kind on the loaded sample model, set up as the generator sets one up.
  template <typename T>
  T* add(std::unique_ptr<T> made, const char* model, const Vector3& at, int number = 0) {
    const int resource = res->LoadGimmickObjectModel(model);
    res->WaitLoadGimmickObjectModel(resource);
    // The raw pointer has to be taken here, since made is empty after the move into SetUpGimmick.
    T* g = made.get();
    FieldGimmickGenerator::ObjectPosInfo p;
    // The name follows the pattern of map placements, with a number of at least two digits: model
    // "010a" and number 1 give "g_010a_01".
    std::snprintf(p.name, sizeof p.name, "g_%s_%02d", model, number);
    p.matrix = Vop::Mobile::Matrix44(tovix2d::Mat4::translation(at));
    p.resource = resource;
    p.number = number;
    gen.SetUpGimmick(std::move(made), p);
    return g;
  }

  // Tells whether the gimmick's mesh is in the keep-out list by looking for primitives that carry
  // its hit index as their key. An index of -1 means the gimmick has no hit, so it is answered
  // first and never compared with the keys in the list.
  bool keepOutListed(const FieldGimmick& g) const {
    if (g.GetHitIndex() == -1) return false;
    int prims = 0;
    // The whole capacity is scanned and not just a leading run of entries, so a mesh is found
    // wherever its primitives sit in the list.
    for (int i = 0; i < hit->KeepOutList()->GetPrimCapacity(); ++i) prims += hit->KeepOutList()->Prim(i).param.key == g.GetHitIndex();
    return prims > 0;
  }

  static std::filesystem::path s_out;
  Resource::Manager manager;
  std::unique_ptr<FieldResManager> res;
  tovix2d::RefPtr<GfxRenderRoot> root;
  std::unique_ptr<FieldObjectManager> objects;
  std::unique_ptr<FieldMapHit> hit;
  FieldPlace place;
  FieldGimmickGenerator gen;
  // Answers the customKey link. It decides which placements InitMap turns into objects, and
  // InitFloor reads it for the whirlpools, so it has to be set before those calls.
  bool keyWorld = false;
  bool demo = false;
  float clock = 0.0f;
  int weather = 0;
  // How the last battle ended, as the whirlpools read it: in the grade test 1 and 4 lead to grade
  // 2 for a whirlpool with the king, 2 and 3 to grade 0.
  int finMode = 0;
  // The answer given to every search. It stays as set, so tests of longer actions turn it off
  // after the action has been accepted.
  bool search = false;
  FieldObject* target = nullptr;
  // Modes passed to the stop link, in order. An interaction that holds the player and lets go
  // again leaves {1, -1}, so a missing release shows up as a list that ends in 1.
  std::vector<int> stops;
  std::vector<Message> messages;
  std::vector<bool> searchFlags;
};

std::filesystem::path FieldGimmickTest::s_out;

}  // namespace

// --- base ---

TEST_F(FieldGimmickTest, HitTypeTwoKeepsItsKeepOutWhileHiddenTypeOneLosesAndRegainsIt) {
  auto* one = add(std::make_unique<FieldGimmickSimple>(1, 2), "010a", Vector3(0, 0, 0), 0);
  auto* two = add(std::make_unique<FieldGimmickSimple>(2, 2), "010a", Vector3(0, 0, 0), 1);
  ASSERT_TRUE(keepOutListed(*one));
  ASSERT_TRUE(keepOutListed(*two));
  // 3000 lies beyond the 1650 up to which view mode 2 shows a gimmick, so one Update takes both
  // out of the scene. They differ only in hit type, 1 against 2.
  playerAt(Vector3(3000, 0, 0));
  objects->Update();
  EXPECT_FALSE(one->IsEnable());
  EXPECT_FALSE(two->IsEnable());
  EXPECT_FALSE(keepOutListed(*one));
  EXPECT_EQ(one->GetHitIndex(), -1);
  EXPECT_TRUE(keepOutListed(*two)) << "hit type 2 keeps its keep-out mesh while hidden";
  playerAt(Vector3(10, 0, 0));
  objects->Update();
  EXPECT_TRUE(one->IsEnable());
  EXPECT_TRUE(keepOutListed(*one)) << "shown again, hit type 1 gets its mesh back";
}

// A hit type past the table counts as none and is reset to 0 once consulted.
TEST_F(FieldGimmickTest, AHitTypePastTheTableCountsAsNone) {
  for (const uint8_t type : {uint8_t{7}, uint8_t{200}}) {
    // The number is the type modulo 100, which keeps it to two digits: 7 stays 7 and 200 becomes
    // 0, so the two gimmicks also get different names.
    auto* g = add(std::make_unique<FieldGimmickSimple>(type, 1), "010a", Vector3(0, 0, 0), type % 100);
    EXPECT_EQ(g->GetHitType(), 0) << int{type};
    EXPECT_EQ(g->GetHitIndex(), -1) << int{type};
    EXPECT_FALSE(keepOutListed(*g)) << int{type};
  }
}

// The near radius is the square of half the model's larger extent across x and y.
TEST_F(FieldGimmickTest, TheNearRadiusIsHalfTheLargerExtentSquared) {
  auto* g = add(std::make_unique<FieldGimmickSimple>(0, 1), "041a", Vector3(0, 0, 0), 0);
  ASSERT_NE(g->getModel(), nullptr);
  const tovix2d::AABB box = g->getModel()->getAABB();
  // The extents come from x and y, yet the checks below step along z, which shows that the radius
  // applies in other directions too. Both sides are compared as squares: at 0.99 of the half
  // extent the square is about 0.98 of the limit, at 1.01 about 1.02.
  const float half = std::max(box.max.x - box.min.x, box.max.y - box.min.y) * 0.5f;
  ASSERT_GT(half, 0.0f);
  EXPECT_FLOAT_EQ(g->GetNearRadius(), half * half);
  EXPECT_TRUE(g->IsNear(Vector3(0, 0, half * 0.99f)));
  EXPECT_FALSE(g->IsNear(Vector3(0, 0, half * 1.01f)));
}

// The action cone: 60 degrees each side, widened twice by the player's search, around the
// direction from the player towards the centre.
TEST_F(FieldGimmickTest, TheActionConeIsSixtyDegreesEachSideWidenedTwice) {
  auto* spot = add(std::make_unique<FieldGimmickRecoverySpot>(), "010a", Vector3(0, 0, 0), 0);
  ASSERT_FLOAT_EQ(spot->GetActionRadius(), 15.0f);
  struct Case {
    float offDegrees;
    bool in;
  };
  // Two widenings turn 60 degrees into 120, so 115 on either side is accepted and 125 is refused.
  // The player stands 10 away, inside the action radius of 15, which leaves the angle as the only
  // thing that can decide.
  for (const Case& c : {Case{0, true}, Case{115, true}, Case{-115, true}, Case{125, false}, Case{-125, false}}) {
    playerAt(Vector3(0, 0, 10));
    // Facing the plate is a heading of pi (towards -z); turn away by the case's angle.
    player().setDir(3.14159265f + c.offDegrees * 3.14159265f / 180.0f);
    EXPECT_EQ(spot->IsActionArea(&player()), c.in) << c.offDegrees;
  }
}

// Hidden, a gimmick drops its locator nodes; shown again, it registers them once more.
TEST_F(FieldGimmickTest, HidingDropsTheLocatorsAndShowingRegistersThemAgain) {
  const int resource = res->LoadGimmickObjectModel("029a");
  res->WaitLoadGimmickObjectModel(resource);
  // Made through ArrangeCreate, because the gate's locators are what is tested here. The sample
  // model carries one map change point and a pair of ladder ends.
  FieldGimmick* gate = gen.ArrangeCreate(res->GetGimId("029a"), resource, Vector3(100, 0, 0), 0.0f, false);
  ASSERT_NE(gate, nullptr);
  ASSERT_EQ(place.GetMapChangeInfoNum(), 1);
  gate->Disable();
  EXPECT_EQ(place.GetMapChangeInfoNum(), 0);
  EXPECT_EQ(place.GetLadderInfoNum(), 0);
  gate->Enable();
  EXPECT_EQ(place.GetMapChangeInfoNum(), 1);
  EXPECT_EQ(place.GetLadderInfoNum(), 2);
  // The link is an index into the place's ladder list, and that list was emptied by Disable. The
  // pairing must therefore be worked out again when the ends are registered anew: entry 0 points
  // to entry 1.
  EXPECT_EQ(place.GetLadderInfo(0)->link, 1) << "paired again";
}

TEST_F(FieldGimmickTest, ViewModeTwoAndEventFlagsShowAtExactlyTheViewDistance) {
  // Each row sets the flag and the distance and runs one Update. At 1650 a gimmick is still shown
  // and at 1651 it is gone. With the flag set the event stays hidden even at 10, because it was
  // made to show only while its flag is clear.
  struct Case {
    float distance;
    int flag;
    bool shown;
  } cases[] = {{1650.0f, 0, true}, {1651.0f, 0, false}, {10.0f, 1, false}, {10.0f, 0, true}};
  auto* simple = add(std::make_unique<FieldGimmickSimple>(4, 2), "010a", Vector3(0, 0, 0), 0);
  auto* event = add(std::make_unique<FieldGimmickEvent>(1500, false, 1), "029a", Vector3(0, 0, 0), 1);
  for (const Case& c : cases) {
    SynGame_SetEvtBitFlg(1500, c.flag);
    playerAt(Vector3(c.distance, 0, 0));
    objects->Update();
    // The simple gimmick does not depend on flag 1500, so the expected value of the row with the
    // flag set holds for the event alone.
    if (c.flag == 0) {
      EXPECT_EQ(simple->IsEnable(), c.shown) << c.distance;
    }
    EXPECT_EQ(event->IsEnable(), c.shown) << c.distance << " flag " << c.flag;
  }
}

// View mode 1 shows at any distance, mode 0 keeps whatever it is; the icons of the navigation map.
TEST_F(FieldGimmickTest, ViewModesZeroAndOneAndTheIconDefinitions) {
  auto* always = add(std::make_unique<FieldGimmickSimple>(0, 1), "010a", Vector3(0, 0, 0), 0);
  auto* kept = add(std::make_unique<FieldGimmickSimple>(0, 0), "010a", Vector3(0, 0, 0), 1);
  playerAt(Vector3(5000, 0, 0));
  objects->Update();
  EXPECT_TRUE(always->IsEnable());
  EXPECT_TRUE(kept->IsEnable()) << "in the scene since its set-up";
  // Mode 0 never decides by itself, so the test moves the gimmick out by hand and then puts the
  // player right beside it. A rule based on distance would bring it back here.
  kept->Disable();
  playerAt(Vector3(0, 0, 0));
  objects->Update();
  EXPECT_FALSE(kept->IsEnable()) << "out of the scene it stays out";

  const std::vector<int> icons = {43, 45, 47, 49, 51, 128, 130, 177, 181, 182, 421, 422, 423, 424, 425, 428};
  // One gimmick is given each definition in turn. Running through all numbers below 430 also
  // proves that the gaps are refused, such as 44 or 426, and not only that the listed ones are
  // accepted.
  for (int def = 0; def < 430; ++def) {
    always->SetDefinition(def);
    const bool listed = std::find(icons.begin(), icons.end(), def) != icons.end();
    EXPECT_EQ(GimmickUtil::IsGimIcon(always), listed) << def;
  }
  EXPECT_FALSE(GimmickUtil::IsGimIcon(nullptr));
}

TEST_F(FieldGimmickTest, ChangeStateWithTheSameStateSetsNoFlagSetStateSetsItAgain) {
  auto* icon = add(std::make_unique<FieldGimmickSimple>(0, 1), "010a", Vector3(0, 0, 0));
  icon->SetDefinition(424);
  ASSERT_TRUE(GimmickUtil::IsGimIcon(icon));
  SynGame_SetEvtBitFlg(630, 0);
  // The gimmick is already in state 0, so ChangeState returns without touching flag 630, the one
  // tied to definition 424. SetState makes no such comparison and writes the flag even for the
  // same state, which is why the test clears it between the steps.
  icon->ChangeState(0);
  EXPECT_EQ(SynGame_GetEvtBitFlg(630), 0);
  icon->SetState(0);
  EXPECT_EQ(SynGame_GetEvtBitFlg(630), 1);
  SynGame_SetEvtBitFlg(630, 0);
  icon->ChangeState(1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(630), 1);
  EXPECT_FALSE(GimmickUtil::IsVisibleGimIcon(icon));
}

TEST_F(FieldGimmickTest, AGateRegistersItsLocatorsAndChildrenFollowItsPlacement) {
  const int resource = res->LoadGimmickObjectModel("029a");
  res->WaitLoadGimmickObjectModel(resource);
  FieldGimmick* gate = gen.ArrangeCreate(res->GetGimId("029a"), resource, Vector3(100, 0, 0), 0.0f, false);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(place.GetMapChangeInfoNum(), 1);
  EXPECT_EQ(place.GetLadderInfoNum(), 2);
  EXPECT_EQ(place.GetLadderInfo(0)->link, 1) << "the ladder ends are paired";
  ASSERT_EQ(gate->GetChildren().size(), 1u);
  FieldGimmick* child = gate->GetChildren()[0];
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetClassType(), FieldGimmick::CLASS_CRATE);
  EXPECT_EQ(child->GetParent(), gate);
  // The child sits 40 units along z from the gate in the gate's own space, so at heading 0 it
  // stands at (100, 0, 40).
  EXPECT_NEAR(child->getPos().z, 40.0f, 1e-4f);

  // Turning the gate deletes its children and makes them again at the new placement. A child
  // pointer fetched earlier is stale after this call and has to be read again from GetChildren().
  gate->setDir(1.5707963f);
  ASSERT_EQ(gate->GetChildren().size(), 1u);
  child = gate->GetChildren()[0];
  // A quarter turn moves the offset of 40 from z to x. The absolute value accepts x at 60 or at
  // 140, so the check does not depend on which way the turn goes.
  EXPECT_NEAR(std::fabs(child->getPos().x - 100.0f), 40.0f, 1e-3f) << "re-made at the turned placement";
  EXPECT_NEAR(child->getPos().z, 0.0f, 1e-3f);
  EXPECT_EQ(place.GetMapChangeInfoNum(), 1) << "re-registered, not doubled";

  objects->DeleteGimmick(child->GetObjectIndex());
  // The parent keeps its list at the same length when a child is deleted on its own. Code that
  // walks GetChildren() must therefore be ready for null entries.
  ASSERT_EQ(gate->GetChildren().size(), 1u);
  EXPECT_EQ(gate->GetChildren()[0], nullptr) << "a deleted child leaves an empty entry";
  const std::size_t before = objects->GetGimmickCount();
  objects->DeleteGimmick(gate->GetObjectIndex());
  EXPECT_EQ(place.GetMapChangeInfoNum(), 0);
  // The count is the number of slots, not of living gimmicks. Deleting empties a slot without
  // closing the gap, so the indices of other gimmicks stay valid and each entry may be null.
  EXPECT_EQ(objects->GetGimmickCount(), before);
  for (std::size_t i = 0; i < objects->GetGimmickCount(); ++i) EXPECT_EQ(objects->GetGimmick(static_cast<int>(i)), nullptr);
}

TEST_F(FieldGimmickTest, DeletingAParentDeletesItsChildren) {
  const int resource = res->LoadGimmickObjectModel("029a");
  res->WaitLoadGimmickObjectModel(resource);
  FieldGimmick* gate = gen.ArrangeCreate(res->GetGimId("029a"), resource, Vector3(), 0.0f, false);
  ASSERT_NE(gate, nullptr);
  ASSERT_EQ(gate->GetChildren().size(), 1u);
  // The slot is read while the child is alive, because the pointer cannot be used after the parent
  // has gone.
  const int childSlot = gate->GetChildren()[0]->GetObjectIndex();
  objects->DeleteGimmick(gate->GetObjectIndex());
  EXPECT_EQ(objects->GetGimmick(childSlot), nullptr);
}

TEST_F(FieldGimmickTest, AFailedLoadMakesNoGimmick) {
  // A resource of -1 stands for a load that failed. Creation has to give up before it takes a
  // slot, so the count stays at 0.
  EXPECT_EQ(gen.ArrangeCreate(4, -1, Vector3(), 0.0f, false), nullptr);
  EXPECT_EQ(objects->GetGimmickCount(), 0u);
}

// --- generator ---

TEST_F(FieldGimmickTest, GimmickIdsMapOntoDefinitions) {
  // The ids are dense while the definitions have gaps, so the distance between them grows: 17 maps
  // to 17, 18 skips to 19, 43 to 70 and 218, the last id, to 298. Numbers outside the table on
  // either side give -1.
  struct Case {
    int id, def;
  } cases[] = {{0, 0}, {17, 17}, {18, 19}, {43, 70}, {116, 149}, {139, 219}, {218, 298}, {219, -1}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(GimmickUtil::GimmickIDToDef(c.id), c.def) << c.id;
}

// The class, and for events and simple pieces their flag, hit type and view mode, by model name.
TEST_F(FieldGimmickTest, TheModelNameChoosesTheClass) {
  struct Event {
    const char* model;
    uint32_t flag;
    bool shownWhileSet;
    uint8_t hitType;
  };
  // The letter after the number can turn the rule around. 004b is shown while flag 1501 is set and
  // 004c while it is clear, both from the same flag. 126b to 126e take flags 1549 to 1552 in
  // order, the same four that the ultimate door asks for.
  for (const Event& e : {Event{"001a", 1500, false, 1}, Event{"001b", 1501, false, 4}, Event{"004b", 1501, true, 0},
                         Event{"004c", 1501, false, 4}, Event{"007a", 1501, true, 0}, Event{"007b", 1501, false, 4},
                         Event{"011a", 1511, false, 1}, Event{"011b", 1511, true, 0}, Event{"126b", 1549, true, 0},
                         Event{"126c", 1550, true, 0}, Event{"126d", 1551, true, 0}, Event{"126e", 1552, true, 0},
                         Event{"157a", 1558, false, 4}, Event{"158a", 1558, false, 4}, Event{"157b", 1558, true, 4},
                         Event{"158b", 1558, true, 4}, Event{"251a", 1513, false, 1}}) {
    // Create only picks the class and its arguments from the name. The result has no model,
    // placement or slot and dies with the unique_ptr, so the table can be long without filling the
    // object manager.
    std::unique_ptr<FieldGimmick> g = gen.Create(e.model);
    ASSERT_NE(g, nullptr) << e.model;
    ASSERT_EQ(g->GetClassType(), FieldGimmick::CLASS_EVENT) << e.model;
    auto* event = static_cast<FieldGimmickEvent*>(g.get());
    EXPECT_EQ(event->GetEventFlag(), e.flag) << e.model;
    EXPECT_EQ(event->GetHitType(), e.hitType) << e.model;
    SynGame_SetEvtBitFlg(e.flag, 1);
    EXPECT_EQ(event->CheckFlag(), e.shownWhileSet) << e.model;
    // The flag is cleared straight away, because several rows share one flag and the next row
    // would otherwise start with it set.
    SynGame_SetEvtBitFlg(e.flag, 0);
  }
  struct Simple {
    const char* model;
    uint8_t hitType, viewMode;
  };
  // The number alone does not settle hit type and view mode: 023a gives 6 and 1 but 023b gives 4
  // and 2, and among the 140 models 140l has view mode 1 while 140m has 2.
  for (const Simple& c : {Simple{"023a", 6, 1}, Simple{"023b", 4, 2}, Simple{"029a", 1, 1}, Simple{"049a", 0, 1},
                          Simple{"076b", 1, 0}, Simple{"076d", 1, 0}, Simple{"078a", 5, 2}, Simple{"135a", 4, 0},
                          Simple{"902a", 6, 2}, Simple{"006a", 4, 1}, Simple{"140a", 4, 1}, Simple{"140l", 4, 1},
                          Simple{"140m", 4, 2}, Simple{"252a", 0, 1}, Simple{"264b", 0, 1}, Simple{"999z", 4, 2}}) {
    std::unique_ptr<FieldGimmick> g = gen.Create(c.model);
    ASSERT_NE(g, nullptr) << c.model;
    ASSERT_EQ(g->GetClassType(), FieldGimmick::CLASS_SIMPLE) << c.model;
    EXPECT_EQ(g->GetHitType(), c.hitType) << c.model;
    EXPECT_EQ(g->GetViewMode(), c.viewMode) << c.model;
  }
  struct Kind {
    const char* model;
    int type;
  };
  for (const Kind& k : {Kind{"010a", FieldGimmick::CLASS_CRATE}, Kind{"023c", FieldGimmick::CLASS_APPEAR_OASIS},
                        Kind{"024d", FieldGimmick::CLASS_ENVIRON}, Kind{"067a", FieldGimmick::CLASS_ENVIRON},
                        Kind{"025a", FieldGimmick::CLASS_EDDYING}, Kind{"026b", FieldGimmick::CLASS_MANGROVE},
                        Kind{"027a", FieldGimmick::CLASS_PIRATE_SHIP}, Kind{"041a", FieldGimmick::CLASS_DRAGON_BRIDGE},
                        Kind{"056a", FieldGimmick::CLASS_TREE}, Kind{"070a", FieldGimmick::CLASS_YUKIYA_MAMMOTH},
                        Kind{"126a", FieldGimmick::CLASS_ULTIMATE_DOOR}, Kind{"351a", FieldGimmick::CLASS_WIRELESS},
                        Kind{"900a", FieldGimmick::CLASS_RECOVERY_SPOT}, Kind{"904b", FieldGimmick::CLASS_AIR_PLATE},
                        Kind{"401a", FieldGimmick::CLASS_WINDOW}, Kind{"555a", FieldGimmick::CLASS_WINDOW},
                        Kind{"700b", FieldGimmick::CLASS_KEEP_OUT}}) {
    std::unique_ptr<FieldGimmick> g = gen.Create(k.model);
    ASSERT_NE(g, nullptr) << k.model;
    EXPECT_EQ(g->GetClassType(), k.type) << k.model;
  }
  // Held back for the giant monsters' controllers, the ship outside key worlds, "7" inside only.
  for (bool inKey : {false, true}) {
    // IsInitCreate asks the customKey link on each call, so changing the member is enough to test
    // both kinds of world. A false answer only keeps the start of the map from making the object;
    // its placement stays in the list.
    keyWorld = inKey;
    for (const char* held : {"070a", "041a", "023a", "046a", "023c"}) EXPECT_FALSE(gen.IsInitCreate(held)) << held;
    EXPECT_EQ(gen.IsInitCreate("027a"), !inKey);
    EXPECT_EQ(gen.IsInitCreate("700b"), inKey);
    EXPECT_TRUE(gen.IsInitCreate("010a"));
  }
  keyWorld = false;
}

// Each decayed form from its own level of the town's decay.
// The arguments the model name gives its class: the weather a set piece answers, its hit
// type, the plate's type.
TEST_F(FieldGimmickTest, TheModelNameGivesItsClassItsArguments) {
  struct Case {
    const char* model;
    int weatherShown;  // the weather state it answers, -1 for not a set piece
    int hitType;
  };
  // A hit type of -1 means that the row does not check one. The mangrove models 026a and 026b are
  // here because their class passes the cast to FieldGimmickEnviron, so they answer the weather by
  // the same method.
  for (const Case& c : {Case{"024a", 1, 6}, Case{"024c", 1, 6}, Case{"067a", 1, 6}, Case{"026a", 1, -1}, Case{"026b", 0, -1}}) {
    std::unique_ptr<FieldGimmick> g = gen.Create(c.model);
    auto* env = dynamic_cast<FieldGimmickEnviron*>(g.get());
    ASSERT_NE(env, nullptr) << c.model;
    // Create alone does not connect the gimmick to the generator in this test, and the weather is
    // read through the generator's links, so the connection is made by hand before
    // CheckAffectedEnv is called.
    env->SetGenerator(&gen);
    for (int w : {0, 1}) {
      weather = w;
      EXPECT_EQ(env->CheckAffectedEnv(), w == c.weatherShown) << c.model << " weather " << w;
    }
    if (c.hitType >= 0) {
      EXPECT_EQ(g->GetHitType(), c.hitType) << c.model;
    }
  }
  weather = 0;
  for (const auto& [model, type] : std::vector<std::pair<const char*, int>>{{"904a", 0}, {"904b", 1}}) {
    std::unique_ptr<FieldGimmick> g = gen.Create(model);
    auto* plate = dynamic_cast<FieldGimmickAirPlate*>(g.get());
    ASSERT_NE(plate, nullptr) << model;
    EXPECT_EQ(plate->GetPlateType(), type) << model;
  }
}

// The count of set pieces starts again with every map.
TEST_F(FieldGimmickTest, TheSetPieceCountStartsAgainWithEachMap) {
  // Each call hands out the current count and then raises it. The number chooses a set piece's
  // state flag, 1575 for the first and 1576 for the second, so a count that ran on into the next
  // map would pair the same set piece with a different flag.
  EXPECT_EQ(gen.GetEnvironGimIdx(), 0);
  EXPECT_EQ(gen.GetEnvironGimIdx(), 1);
  gen.ExitMap();
  EXPECT_EQ(gen.GetEnvironGimIdx(), 0) << "after the map's exit";
  EXPECT_EQ(gen.GetEnvironGimIdx(), 1);
  ASSERT_TRUE(gen.InitMap());
  EXPECT_EQ(gen.GetEnvironGimIdx(), 0) << "at the next map's start";
}

TEST_F(FieldGimmickTest, TheTownsDecaySwapsEachPlacementFromItsLevel) {
  struct Case {
    const char* model;
    const char* replacement;
    int fromLevel;
  };
  // An empty replacement means the placement is dropped, as with 270a. The null of 275a is never
  // turned into a string, because its level of 9 lies above the highest level tried, and so it
  // stands for a model that decay leaves alone.
  const Case cases[] = {
      {"250a", "g_250b_00", 3}, {"252a", "g_252b_00", 2}, {"254a", "g_254b_00", 4}, {"257a", "g_257b_00", 4},
      {"258a", "g_258b_00", 4}, {"264a", "g_264b_00", 4}, {"804a", "g_804b_00", 4}, {"268a", "g_268b_00", 3},
      {"269a", "g_269b_00", 3}, {"270a", "", 3},          {"271a", "g_271b_00", 3}, {"272a", "g_272b_00", 3},
      {"273a", "g_273b_00", 3}, {"274a", "g_274b_00", 3}, {"275a", nullptr, 9},
  };
  for (const Case& c : cases) {
    for (int level = 0; level <= 5; ++level) {
      char name[32];
      std::snprintf(name, sizeof name, "g_%s_07", c.model);
      const std::string before = name;
      // The name is rewritten in place within the given size. The number is replaced along with
      // the model: "g_252a_07" is kept at level 1 and becomes "g_252b_00" at level 2, not
      // "g_252b_07".
      FieldGimmickGenerator::CheckCreateGimmick(name, sizeof name, level);
      EXPECT_EQ(std::string(name), level >= c.fromLevel ? std::string(c.replacement) : before) << before << " " << level;
    }
  }
}

TEST_F(FieldGimmickTest, ThePlacementListFollowsTheDecayAndTheKeyWorld) {
  struct Case {
    int decay;
    bool keyWorld;
    bool has252b, has270a, ship, keepOut;
  } cases[] = {
      {0, false, false, true, true, false},
      {2, false, true, true, true, false},
      {3, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    // Each row leaves the map first, so that the list and the objects of the row before do not
    // count. Decay level and key world must be set before InitMap, which applies both while it
    // builds the list and the first objects.
    gen.ExitMap();
    SynGame_SetDizavDecayLevel(c.decay);
    keyWorld = c.keyWorld;
    ASSERT_TRUE(gen.InitMap());
    const auto* b = gen.GetObjectPosInfo("252b", 0);
    EXPECT_EQ(b != nullptr, c.has252b) << c.decay;
    if (b != nullptr) {
      EXPECT_STREQ(b->name, "g_252b_00");
      EXPECT_EQ(b->number, 0);
    }
    // GetObjectPosInfo looks at placements and GetGimmickObject at living objects. Decay acts on
    // the first, so 270a vanishes from the list at level 3, while the key world acts on the
    // second, as the ship and the keep-out show.
    EXPECT_EQ(gen.GetObjectPosInfo("270a", 0) != nullptr, c.has270a) << c.decay;
    EXPECT_EQ(gen.GetGimmickObject("027a", 0) != nullptr, c.ship) << c.decay;
    EXPECT_EQ(gen.GetGimmickObject("700a", 0) != nullptr, c.keepOut) << c.decay;
    EXPECT_EQ(gen.GetGimmickObject("070a", 0), nullptr) << "the mammoth waits for its controller";
    EXPECT_NE(gen.GetObjectPosInfo("070a", 0), nullptr);
  }
  keyWorld = false;
}

TEST_F(FieldGimmickTest, ADemoScriptMakesEveryModelADemoGimmick) {
  EXPECT_EQ(gen.Create("900a")->GetClassType(), FieldGimmick::CLASS_RECOVERY_SPOT);
  demo = true;
  // The demo check comes before the choice by name, so the recovery spot's model gives another
  // class although nothing about the name changed. The rows below run with it off again.
  EXPECT_EQ(gen.Create("900a")->GetClassType(), FieldGimmick::CLASS_DEMO);
  demo = false;
  struct Case {
    const char* model;
    int type;
  } cases[] = {{"904b", FieldGimmick::CLASS_AIR_PLATE}, {"140l", FieldGimmick::CLASS_SIMPLE},
               {"455a", FieldGimmick::CLASS_WINDOW},    {"733a", FieldGimmick::CLASS_KEEP_OUT},
               {"026b", FieldGimmick::CLASS_MANGROVE},  {"126c", FieldGimmick::CLASS_EVENT}};
  for (const Case& c : cases) EXPECT_EQ(gen.Create(c.model)->GetClassType(), c.type) << c.model;
}

TEST_F(FieldGimmickTest, DestroyHidesAtOnceDeletesAtTheNextUpdateAndIgnoresARepeat) {
  ASSERT_TRUE(gen.InitMap());
  const int def = res->GetGimId("070a");
  ASSERT_EQ(def, 121);
  // The controller's order of calls is load, wait until IsLoadGimmickModel answers true, then
  // create. The mammoth needs this because the start of the map leaves it as a bare placement.
  ASSERT_TRUE(gen.LoadGimmickModel(def, 0));
  EXPECT_TRUE(gen.IsLoadGimmickModel(def, 0));
  gen.CreateGimmickObject(def, 0);
  FieldGimmick* mammoth = gen.GetGimmickObject(def, 0);
  ASSERT_NE(mammoth, nullptr);
  EXPECT_EQ(mammoth->GetClassType(), FieldGimmick::CLASS_YUKIYA_MAMMOTH);
  const int index = gen.GetGimmickIdx(def, 0);
  // Destroying takes the gimmick out of the scene and puts its placement in a queue, and the
  // object itself lives on until the generator's next Update. That is why the pointer can still be
  // read below, and why a second request must not queue the same placement twice.
  gen.DestroyGimmickObject(def, 0);
  gen.DestroyGimmickObject(def, 0);
  EXPECT_FALSE(mammoth->IsEnable());
  EXPECT_FALSE(mammoth->isActive());
  EXPECT_EQ(gen.GetDeleteQueue().size(), 1u) << "a repeat before the update is ignored";
  EXPECT_EQ(gen.GetGimmickObject(def, 0), mammoth);
  gen.Update();
  const auto* p = gen.GetObjectPosInfo(index);
  ASSERT_NE(p, nullptr);
  // After the deletion the placement is back to its unloaded form, with no resource, no object and
  // load state 0, so the same gimmick can be loaded and created again later.
  EXPECT_EQ(p->resource, -1);
  EXPECT_EQ(p->objectIndex, -1);
  EXPECT_EQ(p->loadState, 0);
  EXPECT_EQ(gen.GetGimmickObject(def, 0), nullptr);
  EXPECT_FALSE(gen.LoadGimmickModel(def, 7)) << "no placement has that number";
}

TEST_F(FieldGimmickTest, TheDeleteQueueNamesPlacementsFrom128On) {
  std::vector<std::unique_ptr<tovix2d::NodeData>> nodes;
  for (int i = 0; i < 140; ++i) {
    auto n = std::make_unique<tovix2d::NodeData>();
    char name[32];
    // The first 100 nodes are 029a with numbers 00 to 99, the other 40 are 010a with 00 to 39.
    // Gimmick 010a number 30 is therefore placement 100 + 30 = 130, an index that a signed byte
    // could not hold.
    std::snprintf(name, sizeof name, "g_%s_%02d", i < 100 ? "029a" : "010a", i % 100);
    n->id = name;
    n->transform = tovix2d::Mat4::translation(Vector3(static_cast<float>(i), 0, 0));
    nodes.push_back(std::move(n));
  }
  std::vector<const tovix2d::NodeData*> list;
  // The list holds bare pointers into nodes, so nodes has to stay alive until the locators have
  // been read.
  for (const auto& n : nodes) list.push_back(n.get());
  NullModel locators;
  locators.PushBackFromNodes(list);
  gen.MakeGimmickList(locators);
  ASSERT_EQ(gen.GetPlacements().size(), 140u);
  const int def = res->GetGimId("010a");
  ASSERT_TRUE(gen.LoadGimmickModel(def, 30));
  ASSERT_TRUE(gen.IsLoadGimmickModel(def, 30));
  gen.CreateGimmickObject(def, 30);
  ASSERT_NE(gen.GetGimmickObject(def, 30), nullptr);
  gen.DestroyGimmickObject(def, 30);
  ASSERT_EQ(gen.GetDeleteQueue().size(), 1u);
  EXPECT_EQ(gen.GetDeleteQueue()[0], 130);
  gen.Update();
  EXPECT_EQ(gen.GetGimmickObject(def, 30), nullptr);
  EXPECT_EQ(gen.GetObjectPosInfo(130)->loadState, 0);
}

// --- air plates ---

TEST_F(FieldGimmickTest, PlateSpeedPatternsGiveTheirTopSpeeds) {
  FieldGimmickAirPlate plate(0);
  // A plate made directly needs the generator before its speeds can be asked for, because the
  // patterns that follow the player read the running speed through its links.
  plate.SetGenerator(&gen);
  struct Case {
    int pattern;
    // With a running speed of 3.0, pattern 1 gives 3.0 and pattern 5 gives 15.0. Patterns 0, 6 and
    // -1 all give 5.0, so a name without a usable pattern still yields a speed.
    float speed;
  } cases[] = {{0, 5.0f}, {6, 5.0f}, {1, 3.0f}, {5, 15.0f}, {-1, 5.0f}};
  for (const Case& c : cases) EXPECT_EQ(plate.GetSpeed(c.pattern), c.speed) << c.pattern;
  // The plate's name carries more fields after its own number. In "g_904a_00_01_03" the plate is
  // 00, the one it flies to is 01 and the speed pattern is 03.
  EXPECT_EQ(FieldGimmickAirPlate::GetNextId("g_904a_00_01_03"), 1);
  EXPECT_EQ(FieldGimmickAirPlate::GetSpeedPattern("g_904a_00_01_03"), 3);
}

TEST_F(FieldGimmickTest, PlacementNumbersReadOnlyDigits) {
  struct Case {
    const char* name;
    std::size_t at;
    int number;
  } cases[] = {
      {"g_010a_07", 7, 7},    {"g_010a_42", 7, 42},    {"g_010a_4x", 7, 4},     {"g_010a_4!", 7, 4},
      {"g_010a_4\xE9", 7, 4}, {"g_010a_x4", 7, -1},    {"g_010a_4", 7, -1},     {"g_010a", 7, -1},
      {"g_904a_00_1_", 10, 1}, {"g_904a_00_01_9~", 13, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldGimmickGenerator::ReadNumber(c.name, c.at), c.number) << c.name;
  EXPECT_EQ(FieldGimmickGenerator::ReadNumber(nullptr, 0), -1);
}

// The mammoth's back is walkable only within 650 of the player across the ground, and never
// while it is out of the scene.
TEST_F(FieldGimmickTest, TheMammothsFloorIsOnOnlyWithin650) {
  auto* mammoth = add(std::make_unique<FieldGimmickYukiyaMammoth>(), "070a", Vector3(0, 0, 0));
  struct Case {
    Vector3 player;
    bool inScene, on;
  };
  // Height does not count: (0, 900, 649) is on. The limit itself is out, so 650 is off. On the
  // diagonal 459 gives about 649.1 and is on, 460 gives about 650.5 and is off, which rules out a
  // check made per axis.
  for (const Case& c : {Case{Vector3(649, 0, 0), true, true}, Case{Vector3(0, 900, 649), true, true},
                        Case{Vector3(650, 0, 0), true, false}, Case{Vector3(459, 0, 459), true, true}, Case{Vector3(460, 0, 460), true, false},
                        Case{Vector3(10, 0, 0), false, false}}) {
    if (c.inScene) {
      mammoth->Enable();
    } else {
      mammoth->Disable();
    }
    playerAt(c.player);
    // Only the mammoth is updated here, without a pass of the object manager that could change
    // whether it is in the scene between the setting above and the check below.
    mammoth->update();
    EXPECT_EQ(mammoth->IsFloorOn(), c.on) << c.player.x << "," << c.player.y << "," << c.player.z;
  }
}

TEST_F(FieldGimmickTest, SearchingAPlateWithItsFlagClearShowsItsMessage) {
  ASSERT_TRUE(gen.InitMap());
  // The plate comes from the map's own placements, since its name supplies the partner and the
  // speed. Its flag 5 is clear from SetUp, so a search leads to the message and not to a flight.
  auto* plate = dynamic_cast<FieldGimmickAirPlate*>(gen.GetGimmickObject("904a", 0));
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->GetNextPlate(), 1);
  EXPECT_EQ(plate->GetTopSpeed(), 5.0f) << "speed pattern 00";
  playerAt(Vector3(5, 0, 0));
  target = plate;
  search = true;
  // The first Update lets the plate notice the player on it and brings it to step 1. DoAction has
  // an effect only from there, so this pass cannot be left out.
  objects->Update();
  EXPECT_EQ(plate->GetActionStep(), 1);
  EXPECT_TRUE(plate->DoAction(&player()));
  for (int i = 0; i < 5; ++i) objects->Update();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].group, 12);
  EXPECT_EQ(messages[0].number, 6);
  EXPECT_EQ(plate->GetActionStep(), 1) << "back to waiting, the player still on it";
  EXPECT_EQ(plate->GetCurrentMotion(), 0);
  // The player is held once and released once. The flight has not begun, and the plate's motion 0
  // shows that it never lifted.
  EXPECT_EQ(stops, (std::vector<int>{1, -1}));
}

TEST_F(FieldGimmickTest, ARideFliesThroughTheHigherMidpointAndLandsOnTheTapOnly) {
  std::vector<float> cameraDirs;
  gen.links().cameraDir = [&cameraDirs](float dir) { cameraDirs.push_back(dir); };
  ASSERT_TRUE(gen.InitMap());
  // The flag is set before the first Update, in which the plate notices the player, so that this
  // search leads to a flight. The plates themselves were already made by InitMap.
  SynGame_SetEvtBitFlg(5, 1);
  auto* plate = dynamic_cast<FieldGimmickAirPlate*>(gen.GetGimmickObject("904a", 0));
  auto* partner = dynamic_cast<FieldGimmickAirPlate*>(gen.GetGimmickObject("904a", 1));
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(partner, nullptr);
  playerAt(Vector3(0, 0, 0));
  target = plate;
  search = true;
  objects->Update();
  ASSERT_TRUE(plate->DoAction(&player()));
  objects->Update();
  objects->Update();
  // The path has two points, the midpoint and the destination. The partner stands at x = 300 and
  // the higher of the two plates at height 40, which gives a midpoint of (150, 40) seen from the
  // side.
  ASSERT_EQ(plate->GetPath().size(), 2u);
  ASSERT_EQ(cameraDirs.size(), 1u) << "the camera takes the player's heading at the take-off";
  EXPECT_FLOAT_EQ(cameraDirs[0], player().getRot().y);
  EXPECT_NEAR(std::sin(cameraDirs[0]), 1.0f, 1e-3f) << "the player faces the partner, along +x";
  EXPECT_NEAR(plate->GetPath()[0].x, 150.0f, 1e-3f);
  EXPECT_NEAR(plate->GetPath()[0].y, 40.0f, 1e-3f) << "at the height of the higher plate";
  // The partner is put into a step of its own while someone flies to it, so it does not take the
  // arriving player for one who has just stepped on.
  EXPECT_EQ(partner->GetActionStep(), 10);
  // The number of passes is limited so that a ride which never ends fails the next check and does
  // not hang the suite.
  for (int i = 0; i < 400 && plate->GetActionStep() != 0; ++i) objects->Update();
  EXPECT_EQ(plate->GetActionStep(), 0);
  // The tolerance is wide because a point counts as reached 10 units early and the player moves by
  // whole steps of speed, so the landing is close to 300 but not on it.
  EXPECT_NEAR(player().getPos().x, 300.0f, 15.0f);
  EXPECT_EQ(partner->GetSearchBlock() > 0, true);
  // The log is emptied so that its last entry belongs to the partner. Its block was set by the
  // landing, and while it runs the wide search is refused; otherwise the player would be sent back
  // at once just by standing there.
  searchFlags.clear();
  target = partner;
  search = false;
  objects->Update();
  partner->DoAction(&player());
  ASSERT_FALSE(searchFlags.empty());
  EXPECT_FALSE(searchFlags.back()) << "for 60 frames only a tap on the icon counts";
  for (int i = 0; i < 60; ++i) objects->Update();
  partner->DoAction(&player());
  EXPECT_TRUE(searchFlags.back());
}

// The flight, frame by frame: it gains a fifteenth of its top speed a frame on the first leg;
// on the last it brakes by (top - half the running speed) / 15 a frame within 15 x top - 105 x
// that step; a point counts as reached 10 short of it.
TEST_F(FieldGimmickTest, ARideAcceleratesThenBrakesFrameByFrame) {
  std::vector<uint32_t> sounds;
  gen.links().playSe = [&sounds](uint32_t id) { sounds.push_back(id); };
  ASSERT_TRUE(gen.InitMap());
  SynGame_SetEvtBitFlg(5, 1);
  auto* first = dynamic_cast<FieldGimmickAirPlate*>(gen.GetGimmickObject("904a", 0));
  auto* second = dynamic_cast<FieldGimmickAirPlate*>(gen.GetGimmickObject("904a", 1));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  playerAt(first->getPos());
  // There and back: speed patterns 00 (5.0) and 03 (three times the running speed of 3.0).
  struct Ride {
    FieldGimmickAirPlate* from;
    FieldGimmickAirPlate* to;
    float top;
  };
  for (const Ride& ride : {Ride{first, second, 5.0f}, Ride{second, first, 9.0f}}) {
    SCOPED_TRACE(ride.top);
    ASSERT_FLOAT_EQ(ride.from->GetTopSpeed(), ride.top);
    // The plate the second ride starts from is the destination of the first and is still blocked.
    // The loop waits for that block to run out, since the wide search would be refused before.
    for (int i = 0; i < 100 && ride.from->GetSearchBlock() > 0; ++i) objects->Update();
    sounds.clear();
    target = ride.from;
    search = true;
    objects->Update();
    EXPECT_EQ(ride.from->GetCurrentMotion(), 1) << "the player on an activated plate";
    EXPECT_FALSE(ride.from->isLoop());
    ASSERT_TRUE(ride.from->DoAction(&player()));
    // The search is turned off once the ride is accepted, so that the answer cannot start another
    // ride when the player reaches the other plate.
    search = false;
    for (int i = 0; i < 10 && ride.from->GetActionStep() != 5; ++i) objects->Update();
    ASSERT_EQ(ride.from->GetActionStep(), 5);
    EXPECT_EQ(sounds, std::vector<uint32_t>{16778029u});
    EXPECT_EQ(ride.from->GetCurrentMotion(), 2);
    EXPECT_TRUE(ride.from->isLoop()) << "the flight motion loops";
    // The path is copied at the start of the flight, so the model below keeps its points even
    // after the plate has finished with its own.
    const std::vector<Vector3> path = ride.from->GetPath();
    ASSERT_EQ(path.size(), 2u);

    const float run = 3.0f, minimum = run / 2.0f, brakeStep = (ride.top - minimum) / 15.0f;
    // The distance is what 15 frames of braking cover when the speed drops by one step after each:
    // 0 + 1 + ... + 14 = 105 steps are lost from 15 times the top speed. With top 5.0 the step is
    // 3.5 / 15 and the distance 75 - 24.5 = 50.5; with top 9.0 the step is 0.5 and the distance
    // 82.5.
    const float brakeDistance = 15.0f * ride.top - 105.0f * brakeStep;
    // The model starts from where the player stands when step 5 begins, with speed 0, and then
    // repeats the plate's arithmetic in the same order: speed, move, check of the point. Changing
    // the order would shift the result by one frame.
    Vector3 pos = player().getPos();
    float speed = 0.0f;
    std::size_t index = 0;
    int frames = 0;
    bool braked = false;
    while (index < path.size() && frames < 500) {
      const Vector3 to = path[index] - pos;
      const float len = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
      // On the last leg the speed never rises. It is held until the rest of the way is shorter
      // than the braking distance and then falls by one step a frame, but not below half the
      // running speed, so the player cannot stop short of the plate.
      if (index + 1 == path.size()) {
        if (len * len < brakeDistance * brakeDistance) {
          speed = std::max(speed - brakeStep, minimum);
          braked = true;
        }
      } else {
        speed = std::min(speed + ride.top / 15.0f, ride.top);
      }
      const Vector3 dir = to * (1.0f / len);
      pos = pos + dir * speed;
      const Vector3 rest = path[index] - dir * 10.0f - pos;
      // The product is the signed distance left to a spot 10 units before the point. At 8 units
      // from the point it is 8 - 10 = -2, so the point is done. Testing the sign also catches a
      // frame that jumps past the spot.
      if (rest.x * dir.x + rest.y * dir.y + rest.z * dir.z <= 0.0f) ++index;
      objects->Update();
      ++frames;
      // The tolerance allows for rounding that adds up over the frames. It is far smaller than one
      // acceleration step of 0.33, so a difference of a single step would still be noticed.
      ASSERT_NEAR(player().getPos().x, pos.x, 1e-2f) << "frame " << frames;
      ASSERT_NEAR(player().getPos().y, pos.y, 1e-2f) << "frame " << frames;
      ASSERT_NEAR(player().getPos().z, pos.z, 1e-2f) << "frame " << frames;
      // Step 5 must hold up to and including the midpoint. The frame that completes the last point
      // already moves the plate on to step 6, so that frame is left to the check after the loop.
      if (index < path.size()) {
        ASSERT_EQ(ride.from->GetActionStep(), 5) << "frame " << frames;
      }
    }
    EXPECT_TRUE(braked);
    EXPECT_LT(speed, ride.top) << "slower at the landing";
    EXPECT_EQ(ride.from->GetActionStep(), 6) << "landing after the last point";
    for (int i = 0; i < 20 && ride.from->GetActionStep() != 9; ++i) objects->Update();
    ASSERT_EQ(ride.from->GetActionStep(), 9);
    // Set at the landing's end, counted down from the next update of the destination on.
    EXPECT_GE(ride.to->GetSearchBlock(), 59) << "the destination blocked for 60 frames";
    EXPECT_LE(ride.to->GetSearchBlock(), 60);
    for (int i = 0; i < 20 && ride.from->GetActionStep() != 0; ++i) objects->Update();
  }
}

// The same flight for other running speeds: pattern 03 flies at three times the running speed
// and brakes towards half of it.
TEST_F(FieldGimmickTest, ARideBrakesByTheRunningSpeed) {
  for (const float run : {2.0f, 2.5f, 3.5f, 4.5f, 5.0f}) {
    SCOPED_TRACE(run);
    // The map is left and set up again for each speed, and the link is replaced in between, so the
    // plates of this pass are made with the new running speed. Plate 1 is used because its name
    // carries pattern 03.
    gen.ExitMap();
    gen.links().playerRunSpeed = [run] { return run; };
    ASSERT_TRUE(gen.InitMap());
    SynGame_SetEvtBitFlg(5, 1);
    auto* from = dynamic_cast<FieldGimmickAirPlate*>(gen.GetGimmickObject("904a", 1));
    ASSERT_NE(from, nullptr);
    const float top = 3.0f * run;
    ASSERT_FLOAT_EQ(from->GetTopSpeed(), top);
    playerAt(from->getPos());
    target = from;
    search = true;
    objects->Update();
    ASSERT_TRUE(from->DoAction(&player()));
    search = false;
    for (int i = 0; i < 10 && from->GetActionStep() != 5; ++i) objects->Update();
    ASSERT_EQ(from->GetActionStep(), 5);
    const std::vector<Vector3> path = from->GetPath();
    ASSERT_EQ(path.size(), 2u);
    // For a running speed of 2.0 the top is 6.0, the slowest speed 1.0 and the step 1/3, which
    // gives a braking distance of 90 - 35 = 55. For 5.0 the values are 15.0, 2.5, 0.833 and 137.5.
    const float minimum = run / 2.0f, brakeStep = (top - minimum) / 15.0f;
    const float brakeDistance = 15.0f * top - 105.0f * brakeStep;
    Vector3 pos = player().getPos();
    float speed = 0.0f;
    std::size_t index = 0;
    for (int frames = 1; index < path.size() && frames < 500; ++frames) {
      const Vector3 to = path[index] - pos;
      const float len = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
      if (index + 1 == path.size()) {
        if (len * len < brakeDistance * brakeDistance) speed = std::max(speed - brakeStep, minimum);
      } else {
        speed = std::min(speed + top / 15.0f, top);
      }
      const Vector3 dir = to * (1.0f / len);
      pos = pos + dir * speed;
      const Vector3 rest = path[index] - dir * 10.0f - pos;
      if (rest.x * dir.x + rest.y * dir.y + rest.z * dir.z <= 0.0f) ++index;
      objects->Update();
      ASSERT_NEAR(player().getPos().x, pos.x, 1e-2f) << "frame " << frames;
      ASSERT_NEAR(player().getPos().y, pos.y, 1e-2f) << "frame " << frames;
      ASSERT_NEAR(player().getPos().z, pos.z, 1e-2f) << "frame " << frames;
    }
    EXPECT_EQ(from->GetActionStep(), 6);
    // The ride is played out to step 0 before the next speed, so that the map is not left with a
    // player in the middle of a landing.
    for (int i = 0; i < 40 && from->GetActionStep() != 0; ++i) objects->Update();
  }
}

// A plate of the second type with its flag clear: its own message, and a search that only a
// tap on the icon can make.
TEST_F(FieldGimmickTest, ASecondTypePlateWithItsFlagClearShowsMessageEight) {
  auto* plate = add(std::make_unique<FieldGimmickAirPlate>(1), "904b", Vector3(0, 0, 0), 0);
  // The plate type chooses the flag: type 1 answers to flag 6, while the plates of type 0 in the
  // rides above are switched on by flag 5.
  ASSERT_EQ(plate->GetEventFlag(), 6u);
  SynGame_SetEvtBitFlg(6, 0);
  playerAt(Vector3(5, 0, 0));
  target = plate;
  search = true;
  objects->Update();
  ASSERT_TRUE(plate->DoAction(&player()));
  ASSERT_FALSE(searchFlags.empty());
  EXPECT_FALSE(searchFlags.back()) << "a plate not activated admits no wider search";
  for (int i = 0; i < 5; ++i) objects->Update();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].group, 12);
  EXPECT_EQ(messages[0].section, 2);
  EXPECT_EQ(messages[0].number, 8);
  EXPECT_EQ(plate->GetCurrentMotion(), 0) << "no lift without the flag";
}

TEST_F(FieldGimmickTest, ARideWithoutItsPartnerIsRefused) {
  SynGame_SetEvtBitFlg(6, 1);
  // The plate is added without InitMap, so the generator has no list of placements in which the
  // partner could be found. With flag 6 set the ride is accepted first and fails only when the
  // path is to be built.
  auto* plate = add(std::make_unique<FieldGimmickAirPlate>(1), "904b", Vector3(0, 0, 0), 0);
  playerAt(Vector3(0, 0, 0));
  target = plate;
  search = true;
  objects->Update();
  ASSERT_TRUE(plate->DoAction(&player()));
  objects->Update();
  objects->Update();
  EXPECT_LE(plate->GetActionStep(), 1);
  EXPECT_TRUE(plate->GetPath().empty());
  // Even a refused ride has to let the player go again, since the hold was placed before the
  // missing partner was noticed.
  EXPECT_EQ(stops, (std::vector<int>{1, -1}));
}

TEST_F(FieldGimmickTest, TheDragonBridgeCarriesItsRiderAndCameraOnItsBones) {
  auto* bridge = add(std::make_unique<FieldGimmickDragonBridge>(), "041a", Vector3(100, 0, -20));
  ASSERT_NE(bridge->getModel(), nullptr);
  // Turned a quarter: the bones' local offsets (0, 30, 10) and (0, 80, -60) turn with it.
  bridge->setDir(1.5707964f);
  Vector3 pos, eye, target;
  float dir = 0.0f;
  ASSERT_TRUE(bridge->GetRidePoint(&pos, &dir));
  EXPECT_NEAR(pos.x, 110.0f, 1e-3f);
  EXPECT_NEAR(pos.y, 30.0f, 1e-3f);
  EXPECT_NEAR(pos.z, -20.0f, 1e-3f);
  EXPECT_NEAR(dir, 1.5707964f, 1e-4f) << "the rider faces along the bone";
  ASSERT_TRUE(bridge->GetCameraPoint(&eye, &target));
  EXPECT_NEAR(eye.x, 40.0f, 1e-3f);
  EXPECT_NEAR(eye.y, 80.0f, 1e-3f);
  EXPECT_NEAR(eye.z, -20.0f, 1e-3f);
  EXPECT_NEAR(target.x - eye.x, 1.0f, 1e-4f) << "the camera looks along the bone's third axis";
  EXPECT_NEAR(target.z - eye.z, 0.0f, 1e-4f);
  Vop::Mobile::Matrix44 m;
  EXPECT_FALSE(bridge->GetBoneWorld("b_cross_009", &m)) << "a bone the model lacks";
  // A bridge without its model carries nothing.
  FieldGimmickDragonBridge bare;
  EXPECT_FALSE(bare.GetRidePoint(&pos, &dir));
  EXPECT_FALSE(bare.GetCameraPoint(&eye, &target));
}

TEST_F(FieldGimmickTest, APlateLendsItsGroundsBattleBackgroundsToThePlatesAttribute) {
  // A floor whose ground (mesh 1) has its own backgrounds; the plate's attribute 600 has none.
  romgen::CommonMapInfoWriter info;
  romgen::CommonMapInfoWriter::Map m;
  m.name = "AWA01";
  m.cellSize = 1500;
  m.cellCount = 5;
  info.add(m);
  romgen::MeshParamWriter meshes;
  romgen::MeshParamWriter::Mesh ground;
  ground.map = "AWA01";
  ground.meshId = 1;
  ground.mapHitType = 1;
  ground.battleBack[0] = "bf_AWA011a";
  ground.battleBack[3] = "bf_DWA011c";
  // The plate's mesh starts as a copy of the ground and then differs only in its id and its
  // backgrounds, so nothing else can explain a difference between the two.
  romgen::MeshParamWriter::Mesh plateMesh = ground;
  plateMesh.meshId = 600;
  for (std::string& b : plateMesh.battleBack) b = "bf_none";
  meshes.add(ground);
  meshes.add(plateMesh);
  const auto write = [](const std::filesystem::path& p, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write(s_out / "Param" / "CommonMapInfo.bin", info.bytes());
  write(s_out / "Param" / "MeshParam.bin", meshes.bytes());
  // File lookups are cached, so an earlier failed or older result for these two paths has to be
  // dropped before the floor reads them.
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  FieldFloorData floor;
  floor.Init("AWA01", false);
  // The starting value matters: the plate's attribute has no background of its own, so the
  // equality checked below can only come from the copy.
  ASSERT_EQ(floor.GetBattleBack(0, 600), -1);
  hit = std::make_unique<FieldMapHit>(&floor);
  romgen::HitDataWriter w(7500, 5, 200);
  // The ground is a flat square at height 0 that reaches 1000 to each side of the origin and
  // carries mesh 1. The first plate stands in its middle, the second at (5000, 5000) well outside.
  w.addQuad({-1000, 0, -1000}, {-1000, 0, 1000}, {1000, 0, 1000}, {1000, 0, -1000}, 1);
  const std::vector<unsigned char> bytes = w.bytes();
  ASSERT_TRUE(hit->CreateFieldHitList(bytes.data(), bytes.size(), FieldMapHit::kMapHitKey));
  gen.links().floor = [&floor] { return &floor; };

  auto* plate = add(std::make_unique<FieldGimmickAirPlate>(0), "904a", Vector3(0, 0, 0));
  plate->CopyGroundBtlBack();
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(floor.GetBattleBack(slot, 600), floor.GetBattleBack(slot, 1)) << slot;
  EXPECT_NE(floor.GetBattleBack(0, 600), -1) << "a battle on the plate shows the ground under it";

  // A plate off the ground keeps the backgrounds it had.
  floor.SetBattleBack(0, 600, -1);
  auto* away = add(std::make_unique<FieldGimmickAirPlate>(1), "904b", Vector3(5000, 0, 5000), 1);
  away->CopyGroundBtlBack();
  EXPECT_EQ(floor.GetBattleBack(0, 600), -1);
  // The gimmicks and the hit map built on the local floor data are released before that data
  // leaves scope. The two parameter files are removed because later tests use the same directory
  // and would find them there.
  objects->DeleteGimmickAll();
  hit = std::make_unique<FieldMapHit>(nullptr);
  std::filesystem::remove(s_out / "Param" / "CommonMapInfo.bin");
  std::filesystem::remove(s_out / "Param" / "MeshParam.bin");
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
}

// --- crates and trees ---

TEST_F(FieldGimmickTest, ACrateWhoseOpenedFlagIsSetStartsOpened) {
  auto* crate = add(std::make_unique<FieldGimmickCrate>(), "010a", Vector3(0, 0, 0));
  EXPECT_FALSE(crate->IsConfigured());
  SynGame_SetEvtBitFlg(700, 1);
  // The first argument is the opened flag, the second the kind of content. With flag 700 already
  // set the crate goes straight to state 3, so what was taken before the map was left cannot be
  // taken again. Until this call it does not count as configured.
  crate->setParamGene(700.0f, 2.0f, 0.0f, 5.0f, 1.0f, 0.0f);
  EXPECT_TRUE(crate->IsConfigured());
  EXPECT_EQ(crate->GetState(), 3);
}

TEST_F(FieldGimmickTest, AHidingMonsterOpensTheCrateWhenThePlayerStandsInFront) {
  std::vector<FieldGimmickGenerator::Links::AppearMonster> monsters;
  gen.links().appearMonsters = [&monsters] { return monsters; };
  auto* crate = add(std::make_unique<FieldGimmickCrate>(), "010a", Vector3(0, 0, 0));
  // Content 1 makes it a monster crate, and the third argument is the flag that ties the monster
  // to it. That flag is set during the configuration itself, before anyone comes near.
  crate->setParamGene(700.0f, 1.0f, 184.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(crate->GetState(), 1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(184), 1) << "the monster flag binds the monster";
  playerAt(Vector3(0, 0, 60));
  objects->Update();
  // The player already stands inside the area, so the refusal comes from the monster alone. It is
  // looked for during Update, not in DoAction, which is why an Update follows after the monster
  // has been added.
  EXPECT_FALSE(crate->DoAction(&player())) << "no monster near yet";
  monsters.push_back({3, Vector3(10, 0, 0)});
  objects->Update();
  EXPECT_TRUE(crate->IsMonsterSeen());
  playerAt(Vector3(0, 0, 71));
  EXPECT_FALSE(crate->DoAction(&player())) << "outside the 70-unit area";
  playerAt(Vector3(0, 0, 60));
  ASSERT_TRUE(crate->DoAction(&player()));
  // DoAction only accepts the opening. The state and the opened flag 700 change in the Update
  // after it, and the flag is what keeps the crate open on a later visit.
  objects->Update();
  EXPECT_EQ(crate->GetState(), 3);
  EXPECT_EQ(SynGame_GetEvtBitFlg(700), 1);
}

// The areas in front of a crate: a monster crate's 70 units and +-45 degrees (doubled by the
// adjustment), an item crate's 50-unit base area; a monster counts within 10 units across the ground.
TEST_F(FieldGimmickTest, ACratesAreaByItsContent) {
  std::vector<FieldGimmickGenerator::Links::AppearMonster> monsters;
  gen.links().appearMonsters = [&monsters] { return monsters; };
  auto* monster = add(std::make_unique<FieldGimmickCrate>(), "010a", Vector3(0, 0, 0), 0);
  monster->setParamGene(701.0f, 1.0f, 185.0f, 0.0f, 0.0f, 0.0f);
  auto* item = add(std::make_unique<FieldGimmickCrate>(), "010a", Vector3(0, 0, 0), 1);
  item->setParamGene(702.0f, 2.0f, 0.0f, 5.0f, 1.0f, 0.0f);
  struct Case {
    float distance, degrees;
    bool monsterArea, itemArea;
  };
  // The angle is where the player stands around the crate, measured from its front at +z. The
  // monster crate takes 85 degrees and refuses 95, its 45 doubled. The item crate takes 95 and
  // refuses 125, and its reach ends between 55 and 59, short of the other's 70.
  for (const Case& c : {Case{60, 0, true, false}, Case{69.5f, 0, true, false}, Case{70.5f, 0, false, false},
                        Case{55, 0, true, true}, Case{59, 0, true, false}, Case{55, 85, true, true},
                        Case{55, 95, false, true}, Case{55, 125, false, false}}) {
    const float a = c.degrees * 3.14159265f / 180.0f;
    playerAt(Vector3(c.distance * std::sin(a), 0, c.distance * std::cos(a)));
    // The player always faces the crate, so the player's own action cone is met in each row and
    // only the crate's area decides. At 0 degrees the heading comes out as half a turn, towards
    // -z.
    player().setDir(std::atan2(-std::sin(a), -std::cos(a)));  // facing the crate
    EXPECT_EQ(monster->IsActionArea(&player()), c.monsterArea) << c.distance << " at " << c.degrees;
    EXPECT_EQ(item->IsActionArea(&player()), c.itemArea) << c.distance << " at " << c.degrees;
  }
  playerAt(Vector3(0, 0, 200));
  monsters.push_back({3, Vector3(10.5f, 0, 0)});
  objects->Update();
  EXPECT_FALSE(monster->IsMonsterSeen()) << "10.5 away";
  // Across the ground this is the root of 36 + 62.41, about 9.92, so it is just within 10. The
  // height of 500 must not count.
  monsters[0].position = Vector3(6.0f, 500.0f, 7.9f);
  objects->Update();
  EXPECT_TRUE(monster->IsMonsterSeen()) << "within 10 across the ground";
  SynGame_SetEvtBitFlg(185, 0);
}

TEST_F(FieldGimmickTest, TreeFlagsAreConsecutiveAndKeepAShakenTreeShaken) {
  // The count of living trees is shared by all trees, so the test works from its present value and
  // not from 0.
  const int before = FieldGimmickTree::LiveTrees();
  auto* a = add(std::make_unique<FieldGimmickTree>(), "056a", Vector3(0, 0, 0), 0);
  auto* b = add(std::make_unique<FieldGimmickTree>(), "056a", Vector3(100, 0, 0), 1);
  EXPECT_EQ(a->GetTreeIndex(), before);
  EXPECT_EQ(b->GetTreeIndex(), before + 1);
  EXPECT_FALSE(b->IsShaken());
  // A tree's flag is the start flag plus its index. Only the second tree's flag is set, which
  // shows after the trees are made again that each one reads its own flag and not a common one.
  SynGame_SetEvtBitFlg(FieldGimmickTree::kFlagStart + b->GetTreeIndex(), 1);
  objects->DeleteGimmickAll();
  // The count has to fall when trees are deleted. If it did not, the same trees would get higher
  // indices on the next visit and read other flags.
  EXPECT_EQ(FieldGimmickTree::LiveTrees(), before);
  a = add(std::make_unique<FieldGimmickTree>(), "056a", Vector3(0, 0, 0), 0);
  b = add(std::make_unique<FieldGimmickTree>(), "056a", Vector3(100, 0, 0), 1);
  EXPECT_FALSE(a->IsShaken());
  EXPECT_TRUE(b->IsShaken()) << "the map entered again finds the tree shaken";
  EXPECT_FALSE(b->IsActionArea(&player()));
}

TEST_F(FieldGimmickTest, FallRollsPickTheirTablesFramesAndHeights) {
  struct Case {
    int r, s, symbol, item, frames;
    // The first roll sets three things: up to 50 the symbol is 5 and table B is used, above it is
    // 0 with table A. Its last digit adds to 20 frames and takes 0.2 off the height of 4.9 for
    // each unit, so 59 gives 29 frames and 4.9 - 1.8 = 3.1.
    float height;
  } cases[] = {{50, 0, 5, 363, 20, 4.9f}, {51, 0, 0, 1, 21, 4.7f}, {59, 30, 0, 2, 29, 3.1f}, {9, 99, 5, 383, 29, 3.1f},
               // the weights in order: A 30 20 10 5 5 5 5 10 5 5, B 15 5 20 10 10 5 10 10 5 10
               {51, 59, 0, 3, 21, 4.7f}, {51, 60, 0, 20, 21, 4.7f}, {51, 79, 0, 9, 21, 4.7f},
               {51, 80, 0, 269, 21, 4.7f}, {51, 94, 0, 356, 21, 4.7f}, {51, 95, 0, 357, 21, 4.7f},
               {0, 14, 5, 363, 20, 4.9f}, {0, 15, 5, 364, 20, 4.9f}, {0, 20, 5, 365, 20, 4.9f},
               {0, 64, 5, 368, 20, 4.9f}, {0, 65, 5, 369, 20, 4.9f}, {0, 84, 5, 371, 20, 4.9f},
               {0, 85, 5, 5, 20, 4.9f}, {0, 90, 5, 383, 20, 4.9f},
               {51, 85, 0, 269, 21, 4.7f}, {51, 89, 0, 269, 21, 4.7f}, {51, 90, 0, 356, 21, 4.7f}};
  for (const Case& c : cases) {
    const FieldGimmickTree::Fall f = FieldGimmickTree::FallOf(c.r, c.s);
    EXPECT_EQ(f.symbol, c.symbol) << c.r;
    EXPECT_EQ(f.item, c.item) << c.r;
    EXPECT_EQ(f.frames, c.frames) << c.r;
    EXPECT_NEAR(f.height, c.height, 1e-5f) << c.r;
  }
}

TEST_F(FieldGimmickTest, ShakingATreeDropsItsMonsterAndItemsAndSetsItsFlags) {
  std::vector<FieldGimmickGenerator::Links::AppearMonster> monsters;
  std::vector<int> alerted;
  std::vector<FieldGimmickGenerator::Links::ItemData> items;
  std::vector<int> flights;
  Walker item;
  gen.links().placeMonster = [&](int kind, const Vector3& at, float, int appear, int second) {
    EXPECT_GE(kind, 97);
    EXPECT_LE(kind, 99);
    EXPECT_EQ(appear, 9);
    EXPECT_EQ(second, 18);
    // The monster is entered into the same list that appearMonsters returns, under group 12. When
    // the tree is shaken it looks for a monster at its seat, finds this one and passes its group
    // to cautionMonster.
    monsters.push_back({12, at});
    return 1;
  };
  gen.links().appearMonsters = [&monsters] { return monsters; };
  gen.links().cautionMonster = [&alerted](int group) { alerted.push_back(group); };
  gen.links().createItem = [&](const FieldGimmickGenerator::Links::ItemData& d, const Vector3&) {
    items.push_back(d);
    // The tree gets a pointer to a local object, which lives until the end of the test. A null
    // here would mean that no item could be made, and no flight would follow.
    return &item;
  };
  gen.links().flyItem = [&](FieldObject*, const Vector3&, const Vector3&, int frames, float) { flights.push_back(frames); };
  auto* tree = add(std::make_unique<FieldGimmickTree>(), "056a", Vector3(0, 0, 0));
  tree->SetEndFlag(1592);
  ASSERT_EQ(monsters.size(), 1u);
  EXPECT_NEAR(monsters[0].position.y, 150.0f, 1e-4f) << "the monster sits on the seat";
  EXPECT_NEAR(monsters[0].position.z, -50.0f, 1e-4f) << "behind the trunk";
  EXPECT_NEAR(tree->GetActionRadius(), 40.0f, 1e-6f);
  playerAt(Vector3(0, 0, 30));
  // The player stands at z = 30, within the tree's action radius of 40, and faces -z towards the
  // trunk. Both have to hold for the search to be accepted.
  player().setDir(3.14159265f);
  target = tree;
  search = true;
  ASSERT_TRUE(tree->DoAction(&player()));
  auto& walker = static_cast<Walker&>(player());
  walker.motions.clear();
  int swayFrames = 0;
  std::vector<float> swayX;
  for (int i = 0; i < 40 && !tree->IsShaken(); ++i) {
    // The step is read before the Update and the position after it, so a frame counts as swaying
    // when it began in step 3. The frame in which the sway ends and the tree is back at rest is
    // included, which makes twelve.
    const bool swaying = tree->GetStep() == 3;
    objects->Update();
    if (swaying) {
      ++swayFrames;
      swayX.push_back(tree->getPos().x);
    }
  }
  EXPECT_TRUE(tree->IsShaken());
  EXPECT_EQ(walker.motions, std::vector<int>{13}) << "the player shakes the tree";
  // The rest frame, ten frames of 2 units to the side and back, and the frame back at rest.
  EXPECT_EQ(swayFrames, 12);
  EXPECT_EQ(swayX, (std::vector<float>{0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 0}));
  EXPECT_EQ(tree->GetStep(), 0);
  EXPECT_EQ(alerted, (std::vector<int>{12}));
  // The number of items is drawn at random, so only the range of 1 to 3 is checked. Each item made
  // must also have been given its flight.
  EXPECT_GE(items.size(), 1u);
  EXPECT_LE(items.size(), 3u);
  EXPECT_EQ(flights.size(), items.size());
  for (const auto& d : items) EXPECT_TRUE(d.symbol == 0 || d.symbol == 5);
  EXPECT_EQ(SynGame_GetEvtBitFlg(FieldGimmickTree::kFlagStart + tree->GetTreeIndex()), 1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(1592), 1) << "the end flag";
  EXPECT_EQ(stops, (std::vector<int>{1, -1}));
  EXPECT_NEAR(tree->getPos().x, 0.0f, 1e-4f) << "back at rest after the sway";
}

// The fall of a shaken tree: one to three items, each from its own fall offset, falling from
// the tree's height raised by the offset to the offset around the tree on its ground; the
// monster is one of kinds 97 to 99.
TEST_F(FieldGimmickTest, ATreesFallUsesItsOffsetsItsCountsAndItsKinds) {
  std::set<int> kinds;
  gen.links().placeMonster = [&kinds](int kind, const Vector3&, float, int, int) {
    kinds.insert(kind);
    return 1;
  };
  Walker item;
  int made = 0;
  gen.links().createItem = [&](const FieldGimmickGenerator::Links::ItemData&, const Vector3&) {
    ++made;
    return &item;
  };
  std::set<std::vector<int>> points;
  gen.links().flyItem = [&points](FieldObject*, const Vector3& from, const Vector3& to, int, float) {
    EXPECT_NEAR(from.x, 0.0f, 1e-4f);
    EXPECT_NEAR(from.z, 0.0f, 1e-4f);
    EXPECT_NEAR(to.y, 0.0f, 1e-4f) << "lands at the tree's height";
    // The positions are rounded to whole numbers so that they can be compared exactly as set
    // entries. The tree stands at the origin, so the start height and the landing point are the
    // offset itself.
    points.insert({static_cast<int>(std::lround(to.x)), static_cast<int>(std::lround(from.y)), static_cast<int>(std::lround(to.z))});
  };
  auto* tree = add(std::make_unique<FieldGimmickTree>(), "056a", Vector3(0, 0, 0));
  std::set<int> counts;
  // A fixed seed makes the draws the same in each run. Every one of the 200 rounds drops at least
  // one item, so the nine offsets, three counts and three kinds can be expected to appear in full,
  // while a value outside the lists would also show.
  Vop::Random::SetSeed(21);
  for (int n = 0; n < 200; ++n) {
    made = 0;
    tree->SetupAndStartFallItem();
    counts.insert(made);
    tree->SetupFallMonster();
  }
  EXPECT_EQ(counts, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(kinds, (std::set<int>{97, 98, 99}));
  const std::set<std::vector<int>> offsets = {{0, 150, -50},  {-30, 100, -40}, {20, 200, -40},  {-20, 200, -30}, {20, 200, -30},
                                              {-40, 200, -20}, {50, 200, -20},  {-40, 200, -10}, {40, 200, -10}};
  EXPECT_EQ(points, offsets);
}

// Its crate's opening sound; a spot asked for state 3 plays its resting motion and stays idle.
TEST_F(FieldGimmickTest, TheCratesSoundAndTheSpotsRestingMotion) {
  std::vector<uint32_t> sounds;
  gen.links().playSe = [&sounds](uint32_t id) { sounds.push_back(id); };
  auto* crate = add(std::make_unique<FieldGimmickCrate>(), "010a", Vector3(0, 0, 0), 0);
  crate->setParamGene(703.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  // The opening is started by hand from its first step, without a player or a search. One Update
  // is enough for the sound, and the list comparison also proves that it is played only once.
  crate->SetActionStep(1);
  objects->Update();
  EXPECT_EQ(sounds, std::vector<uint32_t>{16778038u});
  SynGame_SetEvtBitFlg(703, 0);

  auto* spot = add(std::make_unique<FieldGimmickRecoverySpot>(), "900a", Vector3(0, 0, 0), 1);
  // State 3 is a request for a motion and not a state that is kept: the spot reports state 0
  // afterwards and refuses DoAction as any idle spot does, but motion 2 goes on looping.
  spot->ChangeState(3);
  EXPECT_EQ(spot->GetState(), 0);
  EXPECT_EQ(spot->GetCurrentMotion(), 2);
  EXPECT_TRUE(spot->isLoop());
  EXPECT_FALSE(spot->DoAction(&player())) << "still idle";
}

TEST_F(FieldGimmickTest, ARecoverySpotRestoresOnlyInStateOne) {
  struct Case {
    uint8_t state;
    int restores;
    int message;
  } cases[] = {{1, 1, 3}, {2, 0, 4}};
  for (const Case& c : cases) {
    int restores = 0;
    messages.clear();
    // The link is replaced in each pass, because the counter it refers to is local to that pass.
    // The effect list below is renewed for the same reason.
    gen.links().recoverParty = [&restores] { ++restores; };
    std::vector<std::pair<int, int>> effects;
    gen.links().playerEffect = [&effects](int effect, int attach) { effects.emplace_back(effect, attach); };
    auto* spot = add(std::make_unique<FieldGimmickRecoverySpot>(), "010a", Vector3(0, 0, 0));
    EXPECT_FALSE(spot->DoAction(&player())) << "idle in state 0";
    spot->ChangeState(c.state);
    // Each DoAction call moves the spot one step on, and it returns to state 0 by itself once the
    // message is done. The limit of ten ends the loop if it never gets there.
    for (int i = 0; i < 10 && spot->GetState() != 0; ++i) spot->DoAction(&player());
    EXPECT_EQ(spot->GetState(), 0);
    EXPECT_EQ(restores, c.restores);
    EXPECT_EQ(effects, c.restores == 1 ? (std::vector<std::pair<int, int>>{{130, 2}}) : (std::vector<std::pair<int, int>>{}))
        << "effect 130 at the player's attach point 2 with the restore";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, c.message);
    objects->DeleteGimmickAll();
  }
}

TEST_F(FieldGimmickTest, AWirelessDeviceFallsBackOutsideScripts) {
  bool script = true;
  gen.links().scriptRunning = [&script] { return script; };
  std::vector<std::pair<int, int>> started;  // effect, attach index
  std::vector<int> deleted;
  gen.links().attachEffect = [&started](int effect, FieldGimmick&, int attach) {
    started.emplace_back(effect, attach);
    // The handle is made from the number of effects started so far, after the new one was added,
    // so the first is 41. It cannot be mistaken for the -1 that means no effect.
    return 40 + static_cast<int>(started.size());
  };
  gen.links().deleteEffect = [&deleted](int handle) { deleted.push_back(handle); };
  auto* device = add(std::make_unique<FieldGimmickWireless>(), "010a", Vector3(0, 0, 0));
  EXPECT_TRUE(started.empty()) << "switched off at set-up";
  device->ChangeState(1);
  // The second call asks for the state the device already has and must not start another effect.
  // Otherwise the first handle would be lost and its effect could not be deleted.
  device->ChangeState(1);
  ASSERT_EQ(started.size(), 1u) << "one effect while it runs";
  EXPECT_EQ(started[0], std::make_pair(722, 1));
  EXPECT_EQ(device->GetEffect(), 41);
  objects->Update();
  EXPECT_EQ(device->GetState(), 1) << "kept while the script runs";
  script = false;
  int playerState = 9;  // talking
  gen.links().getPlayerState = [&playerState] { return playerState; };
  // Two conditions keep the device on, a running script and a talking player. Each is lifted in
  // its own step, so the fallback in the last Update shows that both are needed to be gone.
  objects->Update();
  EXPECT_EQ(device->GetState(), 1) << "kept while the player talks";
  playerState = 0;
  objects->Update();
  EXPECT_EQ(device->GetState(), 0);
  EXPECT_EQ(device->GetEffect(), -1);
  EXPECT_EQ(deleted, std::vector<int>{41});
}

// --- flags and the clock ---

TEST_F(FieldGimmickTest, ThePirateShipStaysHiddenWhileThePlayerIsNearAtNightfall) {
  SynGame_SetEvtBitFlg(1502, 1);
  auto* ship = add(std::make_unique<FieldGimmickPirateShip>(), "010a", Vector3(0, 0, 0));
  clock = 15120.0f;
  // At nightfall the distance works against the usual view rule: at 1650 the ship is held back, so
  // that it does not appear before the player's eyes, and at 1651 it comes out. Once shown it
  // stays even with the player beside it, until the clock drops below 15120.
  playerAt(Vector3(1650, 0, 0));
  objects->Update();
  EXPECT_FALSE(ship->IsEnable());
  playerAt(Vector3(1651, 0, 0));
  objects->Update();
  EXPECT_TRUE(ship->IsEnable());
  EXPECT_EQ(SynGame_GetEvtBitFlg(1503), 1);
  playerAt(Vector3(0, 0, 0));
  objects->Update();
  EXPECT_TRUE(ship->IsEnable()) << "a shown ship stays";
  clock = 15119.0f;
  objects->Update();
  EXPECT_FALSE(ship->IsEnable());
  EXPECT_EQ(SynGame_GetEvtBitFlg(1503), 0);
}

// Entering a floor: a ship still shown stays; otherwise it shows up only late, with its flag,
// and when the player does not arrive at the ship.
TEST_F(FieldGimmickTest, ThePirateShipOnEnteringAFloor) {
  struct Case {
    bool shown, late, flag, entryAtShip, enabled;
  };
  const Case cases[] = {
      {false, true, true, false, true},  {false, true, true, true, false}, {false, false, true, false, false},
      {false, true, false, false, false}, {true, false, false, true, true},
  };
  Vector3 entry;
  gen.links().entryPos = [&entry](Vector3* pos) {
    *pos = entry;
    return true;
  };
  for (const Case& c : cases) {
    // Flags, clock and entry are all set before the ship is made, so that it meets the same world
    // at its set-up as in InitFloor.
    SynGame_SetEvtBitFlg(1502, c.flag ? 1 : 0);
    SynGame_SetEvtBitFlg(1503, c.shown ? 1 : 0);
    clock = c.late ? 15120.0f : 15119.0f;
    entry = c.entryAtShip ? Vector3(0, 0, 0) : Vector3(100000, 0, 0);
    auto* ship = add(std::make_unique<FieldGimmickPirateShip>(), "010a", Vector3(0, 0, 0));
    EXPECT_TRUE(ship->InitFloor());
    EXPECT_EQ(ship->IsEnable(), c.enabled) << c.shown << c.late << c.flag << c.entryAtShip;
    EXPECT_EQ(SynGame_GetEvtBitFlg(1503), c.enabled ? 1 : 0);
  }
  // The link refers to the local entry position, so it is removed before that variable goes out of
  // scope and TearDown runs.
  gen.links().entryPos = nullptr;
}

// A shown ship is solid up to 750 from the camera and fades out towards its view distance.
TEST_F(FieldGimmickTest, ThePirateShipFadesFrom750ToItsViewDistance) {
  const struct {
    float x, alpha;
  } cases[] = {{725.0f, 1.0f}, {1200.0f, 0.5f}, {1650.0f, 0.0f}};
  for (const auto& c : cases) {
    auto* ship = add(std::make_unique<FieldGimmickPirateShip>(), "010a", Vector3(c.x, 0, 0));
    EXPECT_FLOAT_EQ(ship->camDistFade(), 0.0f) << "not in the scene: " << c.x;
    ship->Enable();
    EXPECT_NEAR(ship->camDistFade(), c.alpha, 1e-4f) << c.x;
  }
}

TEST_F(FieldGimmickTest, WindowsShowTheLateFrameFromTheNightfall) {
  auto* window = add(std::make_unique<FieldGimmickWindow>(), "010a", Vector3(0, 0, 0));
  EXPECT_FALSE(window->isLoop());
  // A step of 0 keeps the animation from running on by itself, so the frame stays the one the
  // window picked from the clock. It changes between 15119 and 15120, the same moment at which the
  // pirate ship may appear.
  EXPECT_FLOAT_EQ(window->getAnimStepFrame(), 0.0f) << "held: the clock picks the frame";
  clock = 15119.0f;
  objects->Update();
  EXPECT_EQ(window->GetShownFrame(), 0);
  clock = 15120.0f;
  objects->Update();
  EXPECT_EQ(window->GetShownFrame(), 1);
}

TEST_F(FieldGimmickTest, TheDoorStaysClosedUntilTheMapIsSetUpAgain) {
  auto* closed = add(std::make_unique<FieldGimmickUltimateDoor>(), "010a", Vector3(0, 0, 0), 0);
  for (int f = 1549; f <= 1552; ++f) SynGame_SetEvtBitFlg(f, 1);
  // The seals are read when the door is set up and not on every Update. A door already in the
  // scene therefore stays closed when the last flag is set, and a new one made with the same flags
  // is open.
  objects->Update();
  EXPECT_NE(closed->GetCurrentMotion(), 1);
  auto* open = add(std::make_unique<FieldGimmickUltimateDoor>(), "010a", Vector3(0, 0, 0), 1);
  EXPECT_EQ(open->GetCurrentMotion(), 1);
  // Every one of the four seals is needed.
  for (int missing = 1549; missing <= 1552; ++missing) {
    for (int f = 1549; f <= 1552; ++f) SynGame_SetEvtBitFlg(f, f == missing ? 0 : 1);
    // A new door is made for each missing seal, because an existing one would not look at the
    // flags again. The numbers run from 2 to 5, after the two doors above.
    auto* door = add(std::make_unique<FieldGimmickUltimateDoor>(), "010a", Vector3(0, 0, 0), 2 + missing - 1549);
    EXPECT_NE(door->GetCurrentMotion(), 1) << "seal " << missing << " missing";
  }
}

// --- whirlpools ---

TEST_F(FieldGimmickTest, AWhirlpoolPullsAtExactly100) {
  struct Case {
    float distance;
    int step;
  } cases[] = {{100.0f, 2}, {100.01f, 1}};
  for (const Case& c : cases) {
    auto* pool = add(std::make_unique<FieldGimmickEddying>(), "025a", Vector3(0, 0, 0));
    playerAt(Vector3(c.distance, 0, 0));
    objects->Update();
    // The limit itself belongs to the pull: at 100 the whirlpool goes on to step 2, at 100.01 it
    // stays at step 1, where it waits.
    EXPECT_EQ(pool->GetActionStep(), c.step) << c.distance;
    objects->DeleteGimmickAll();
  }
}

TEST_F(FieldGimmickTest, WhirlpoolGradesFollowTheKingBattleAndTheKeyWorld) {
  auto* pool = add(std::make_unique<FieldGimmickEddying>(), "025a", Vector3(0, 0, 0));
  SynGame_SetEvtBitFlg(54, 1);
  pool->SetMermaidThrow(false);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(pool->GetGrade(), 0) << "a key world throws to grade 0";
  // This gives the whirlpool the king and sets its monster flag. From here on its grade follows
  // the outcome of the battle and is no longer drawn: 2 after a win, 0 after a defeat.
  pool->SetUpMonster();
  EXPECT_EQ(SynGame_GetEvtBitFlg(pool->GetMnsEvtBitNumber()), 1);
  finMode = 1;
  EXPECT_EQ(pool->GetGrade(), 2);
  finMode = 2;
  EXPECT_EQ(pool->GetGrade(), 0);
  // The draw on its own, without chance: 4 gives grade 1 and 3 gives grade 0. This fits the rate
  // of one in five that is counted below.
  EXPECT_EQ(FieldGimmickEddying::GradeOfDraw(1, 4), 1);
  EXPECT_EQ(FieldGimmickEddying::GradeOfDraw(1, 3), 0);
  // A scouted king counts as a win, fleeing as a loss.
  struct Fin {
    int mode, grade;
  };
  for (const Fin& f : {Fin{4, 2}, Fin{3, 0}, Fin{1, 2}, Fin{2, 0}}) {
    finMode = f.mode;
    EXPECT_EQ(pool->GetGrade(), f.grade) << f.mode;
  }
  // Fleeing and losing give grade 0 even where the table could give 1.
  pool->SetMermaidThrow(true);
  for (int i = 0; i < 50; ++i) {
    for (int mode : {2, 3}) {
      finMode = mode;
      EXPECT_EQ(pool->GetGrade(), 0) << mode;
    }
  }
  finMode = 0;

  // Without the king: grade 1 about one throw in five with flag 54 and the mermaid allowed,
  // never without flag 54.
  auto* open = add(std::make_unique<FieldGimmickEddying>(), "025a", Vector3(0, 0, 0), 1);
  struct Row {
    int flag54, lowest, highest;
  };
  // Of 500 throws about 100 should have grade 1. The limits of 60 and 140 leave more than four
  // standard deviations on either side, and the seed is fixed, so the result does not change from
  // run to run.
  for (const Row& r : {Row{1, 60, 140}, Row{0, 0, 0}}) {
    SynGame_SetEvtBitFlg(54, r.flag54);
    Vop::Random::SetSeed(99);
    int ones = 0;
    for (int i = 0; i < 500; ++i) {
      const int g = open->GetGrade();
      EXPECT_TRUE(g == 0 || g == 1) << g;
      ones += g == 1 ? 1 : 0;
    }
    EXPECT_GE(ones, r.lowest) << "flag 54 " << r.flag54;
    EXPECT_LE(ones, r.highest) << "flag 54 " << r.flag54;
  }
  SynGame_SetEvtBitFlg(54, 0);

  // A whirlpool is seen from 700 away.
  for (const auto& [x, shown] : std::vector<std::pair<float, bool>>{{700.0f, true}, {701.0f, false}}) {
    playerAt(Vector3(x, 0, 0));
    objects->Update();
    EXPECT_EQ(open->IsEnable(), shown) << x;
  }
}

// The flow pulls straight in and twice as far around (the inward vector turned by +90 degrees).
TEST_F(FieldGimmickTest, AWhirlpoolsFlowTurnsInwardAndAround) {
  auto* pool = add(std::make_unique<FieldGimmickEddying>(), "025a", Vector3(0, 0, 0));
  // Seen from (10, 0, 0) the way in is (-1, 0, 0). The turned copy of it points to -z and counts
  // double, so the two together give (-1, 0, -2).
  const Vector3 step = pool->GetFlowMove(Vector3(10, 0, 0));
  EXPECT_NEAR(step.x, -1.0f, 1e-5f);
  EXPECT_NEAR(step.y, 0.0f, 1e-5f);
  EXPECT_NEAR(step.z, -2.0f, 1e-5f);

  // Right after the king's battle the pull takes the player's control away.
  std::vector<int> inputs;
  bool king = false;
  gen.links().inputState = [&inputs](int state) { inputs.push_back(state); };
  gen.links().kingBattle = [&king] { return king; };
  for (bool after : {false, true}) {
    king = after;
    inputs.clear();
    auto& walker = static_cast<Walker&>(player());
    walker.motions.clear();
    // 60 is inside the pull of 100 but far enough from the middle that the player is not swallowed
    // in this frame, so the step stays at 2 and only the effect of the king's battle differs
    // between the passes.
    playerAt(Vector3(60, 0, 0));
    pool->SetActionStep(2);
    objects->Update();
    EXPECT_EQ(pool->GetActionStep(), 2);
    EXPECT_EQ(inputs, after ? std::vector<int>{-1} : std::vector<int>{}) << after;
    EXPECT_EQ(walker.motions, after ? std::vector<int>{32} : std::vector<int>{}) << after;
  }
}

// Once the screen is dark: the message, the throw to a point of the grade, the landing.
TEST_F(FieldGimmickTest, ASwallowedPlayerReadsTheMessageAndLandsOnAPointOfTheGrade) {
  const Vop::Mobile::Matrix44 far(tovix2d::Mat4::translation(Vector3(400, 0, 300)));
  const Vop::Mobile::Matrix44 other(tovix2d::Mat4::translation(Vector3(-900, 0, 0)));
  // The place is given the addresses of the two matrices, so they are locals of the whole test and
  // outlive the throw. The two points have different suffixes, and only the first belongs to grade
  // 0.
  place.AddEddyingPoint("fp_eddy_1s", &far);
  place.AddEddyingPoint("fp_eddy_2s", &other);
  bool faded = false, key = false, boxesClosed = false, cleaned = false;
  std::vector<int> fades, cameras, inputs;
  int closes = 0;
  gen.links().fade = [&fades](int value, int frames) {
    fades.push_back(value);
    // The link checks the duration on each call, so every fade of the sequence has to take 60
    // frames. Only the values are kept for the comparison below.
    EXPECT_EQ(frames, 60);
  };
  gen.links().fadeEnd = [&faded] { return faded; };
  gen.links().messageKey = [&key] { return key; };
  gen.links().closeMessage = [&closes] { ++closes; };
  gen.links().closeItemBoxes = [&boxesClosed] { boxesClosed = true; };
  gen.links().cleanupWaterMove = [&cleaned] { cleaned = true; };
  gen.links().cameraMode = [&cameras](int mode) { cameras.push_back(mode); };
  gen.links().inputState = [&inputs](int state) { inputs.push_back(state); };
  auto* pool = add(std::make_unique<FieldGimmickEddying>(), "025a", Vector3(0, 0, 0));
  playerAt(Vector3(5, 0, 0));
  // The test starts at step 3, with the player already swallowed and the screen going dark. From
  // there each step waits for one answer: the end of the fade, then the key, then the landing.
  pool->SetActionStep(3);
  objects->Update();
  EXPECT_EQ(pool->GetActionStep(), 3) << "waits for the fade";
  EXPECT_TRUE(messages.empty());
  faded = true;
  objects->Update();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].group, 12);
  EXPECT_EQ(messages[0].section, 2);
  EXPECT_EQ(messages[0].number, 11);
  EXPECT_TRUE(boxesClosed);
  EXPECT_EQ(pool->GetActionStep(), 4);
  objects->Update();
  EXPECT_EQ(pool->GetActionStep(), 4) << "waits for the key";
  key = true;
  objects->Update();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(pool->GetActionStep(), 5);
  // The log is emptied so that it holds only the hold and release of the throw itself and not
  // those of the message before it.
  stops.clear();
  objects->Update();
  EXPECT_TRUE(cleaned);
  EXPECT_EQ(pool->GetActionStep(), 6);
  // Flag 54 is clear, so the draw cannot give grade 1 and the landing point is certain. This lets
  // the test compare the position exactly.
  EXPECT_EQ(player().getPos().x, 400.0f) << "grade 0 without flag 54";
  EXPECT_EQ(player().getPos().z, 300.0f);
  EXPECT_EQ(cameras, (std::vector<int>{6}));
  EXPECT_EQ(stops, (std::vector<int>{1}));
  EXPECT_EQ(fades, (std::vector<int>{0}));
  // The throw takes as many frames as its flight needs, so the loop runs until the step changes,
  // with a limit in case it never does. Afterwards the whirlpool is back at step 1 and can pull
  // again.
  for (int i = 0; i < 600 && pool->GetActionStep() == 6; ++i) objects->Update();
  EXPECT_EQ(pool->GetActionStep(), 1);
  EXPECT_EQ(stops, (std::vector<int>{1, -1}));
  EXPECT_EQ(cameras, (std::vector<int>{6, 0}));
  // The last input state must be 0, which gives the control back to the player. What was sent
  // before it during the throw is left open.
  EXPECT_EQ(inputs.back(), 0);
}

TEST_F(FieldGimmickTest, WithFlag146OnlyWhirlpoolsFourAndFiveHoldNoKing) {
  std::vector<FieldGimmickEddying*> pools;
  for (int i = 0; i < 5; ++i) pools.push_back(add(std::make_unique<FieldGimmickEddying>(), "025a", Vector3(), i));
  for (FieldGimmickEddying* p : pools) p->SetDefinition(39);
  // Only the fourth and fifth whirlpool are left, at indices 3 and 4. With flag 146 set neither of
  // them may be chosen, so the king has no place at all and the selection has to cope with that.
  objects->DeleteGimmick(pools[0]->GetObjectIndex());
  objects->DeleteGimmick(pools[1]->GetObjectIndex());
  objects->DeleteGimmick(pools[2]->GetObjectIndex());
  // The monster flag is 180 plus the whirlpool's number, which is why SetUp clears 180 to 184.
  ASSERT_EQ(pools[3]->GetMnsEvtBitNumber(), 183);
  SynGame_SetEvtBitFlg(146, 1);
  gen.SetUpEddyingKing();
  EXPECT_FALSE(pools[3]->HoldsKing());
  EXPECT_FALSE(pools[4]->HoldsKing());
  SynGame_SetEvtBitFlg(146, 0);

  // A key world's floor gives no whirlpool the king and lets none throw to the mermaid's points.
  keyWorld = true;
  SynGame_SetEvtBitFlg(54, 1);
  // InitFloor decides both things for the current world, so it is called again after each change
  // of keyWorld. The 50 draws with flag 54 set show that the mermaid's points are barred and not
  // just rarely drawn.
  gen.InitFloor();
  EXPECT_FALSE(pools[3]->HoldsKing());
  EXPECT_FALSE(pools[4]->HoldsKing());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(pools[3]->GetGrade(), 0);
  keyWorld = false;
  gen.InitFloor();
  // The comparison asks for exactly one holder without saying which, since the choice between the
  // two is not fixed.
  EXPECT_NE(pools[3]->HoldsKing(), pools[4]->HoldsKing()) << "outside, one of the two holds it";
  SynGame_SetEvtBitFlg(54, 0);
}

// --- weather and water ---

TEST_F(FieldGimmickTest, AnAbsentSetPieceLendsItsSecondModelsCameraHitAndDecidesOnlyFarAway) {
  SynGame_SetEvtBitFlg(FieldGimmickEnviron::kStateFlagStart, 0);
  weather = 0;
  auto* piece = add(std::make_unique<FieldGimmickEnviron>(1, 6), "024b", Vector3(0, 0, 0));
  EXPECT_EQ(piece->GetStateFlag(), FieldGimmickEnviron::kStateFlagStart);
  EXPECT_EQ(piece->GetStateFlag(), 1575) << "the map's first set piece";
  EXPECT_FALSE(piece->IsEnable());
  // A set piece that is absent still has to stop the camera in its other form. The hit of the
  // second model exists only during the absence and its index goes back to -1 when the piece
  // returns.
  EXPECT_NE(piece->GetSubCamHitIndex(), -1) << "the camera hit of \"020b\" stands in";
  weather = 1;
  playerAt(Vector3(10, 0, 0));
  // The change of weather is noticed but not acted on while the player is near, so that scenery
  // does not appear or vanish in plain sight. It takes effect at 1600, outside the border.
  objects->Update();
  EXPECT_FALSE(piece->IsEnable()) << "the weather changed beside the player: kept";
  playerAt(Vector3(1600, 0, 0));
  objects->Update();
  EXPECT_TRUE(piece->IsEnable());
  EXPECT_EQ(piece->GetSubCamHitIndex(), -1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(FieldGimmickEnviron::kStateFlagStart), 1);
  // Within the border (its near radius plus 1500 squared) the weather waits again.
  weather = 0;
  // The border is the root of the near radius plus 1500 squared, so it is always at least 1500 and
  // 1450 lies inside it.
  playerAt(Vector3(1450, 0, 0));
  objects->Update();
  EXPECT_TRUE(piece->IsEnable()) << "1450 away: kept";
  SynGame_SetEvtBitFlg(FieldGimmickEnviron::kStateFlagStart, 0);

  // A floor entered beside a set piece: absent whatever the weather.
  SynGame_SetEvtBitFlg(FieldGimmickEnviron::kStateFlagStart + 1, 0);
  Vector3 entry(0, 0, 0);
  gen.links().entryPos = [&entry](Vector3* pos) {
    *pos = entry;
    return true;
  };
  // This weather would show the piece, as it did with the first one. Only the entry position at
  // the same spot can therefore explain why it is absent.
  weather = 1;
  auto* beside = add(std::make_unique<FieldGimmickEnviron>(1, 6), "024c", Vector3(0, 0, 0), 1);
  EXPECT_EQ(beside->GetStateFlag(), FieldGimmickEnviron::kStateFlagStart + 1);
  EXPECT_FALSE(beside->IsEnable()) << "entered beside it";
  gen.links().entryPos = nullptr;
  SynGame_SetEvtBitFlg(FieldGimmickEnviron::kStateFlagStart + 1, 0);
}

TEST_F(FieldGimmickTest, AMangroveFollowsTheWeatherWithin2000AndIsAbsentBeyond) {
  auto* mangrove = add(std::make_unique<FieldGimmickMangrove>(0, 1), "010a", Vector3(0, 0, 0));
  struct Case {
    float distance;
    int weather;
    bool present;
  } cases[] = {{1600.0f, 1, true}, {1600.0f, 0, false}, {1600.0f, 1, true}, {2100.0f, 1, false}, {1400.0f, 0, false},
               {1450.0f, 1, false}, {1600.0f, 1, true}, {1990.0f, 1, true}};
  for (const Case& c : cases) {
    weather = c.weather;
    playerAt(Vector3(c.distance, 0, 0));
    objects->Update();
    EXPECT_EQ(mangrove->IsApplied(), c.present) << c.distance << " weather " << c.weather;
    EXPECT_EQ(SynGame_GetEvtBitFlg(1580), c.present ? 1 : 0);
  }
  // Enabled twice on purpose: the second call must not add the meshes to the records again, so
  // there are still two.
  mangrove->Enable();
  mangrove->Enable();
  ASSERT_EQ(mangrove->GetRecords().size(), 2u);
  // While present: meshes 700 and 702 take hit type 48 (type 0), mesh 701 hit type 0 (type 1).
  EXPECT_EQ(mangrove->GetRecords()[0].number, 700);
  EXPECT_EQ(mangrove->GetRecords()[1].number, 702);
  for (const auto& r : mangrove->GetRecords()) EXPECT_EQ(r.present, 48);
  auto* other = add(std::make_unique<FieldGimmickMangrove>(1, 0), "010a", Vector3(0, 0, 0), 1);
  ASSERT_EQ(other->GetRecords().size(), 1u);
  EXPECT_EQ(other->GetRecords()[0].number, 701);
  EXPECT_EQ(other->GetRecords()[0].present, 0);
  mangrove->Disable();
  for (const auto& r : mangrove->GetRecords()) EXPECT_EQ(r.saved, -1);
}

// The mangroves write their meshes' hit types into the floor once and give the old ones back;
// a set flag 1580 makes type 0 present and type 1 absent, and only type 0 writes the flag.
TEST_F(FieldGimmickTest, AMangroveSavesTheFloorsHitTypesOnceAndGivesThemBack) {
  romgen::CommonMapInfoWriter info;
  romgen::CommonMapInfoWriter::Map m;
  m.name = "AWA01";
  m.cellSize = 1500;
  m.cellCount = 5;
  info.add(m);
  romgen::MeshParamWriter meshes;
  // Each mesh gets a hit type of its own, so a value given back to the wrong mesh would be
  // noticed.
  for (const auto& [id, type] : std::vector<std::pair<int, unsigned>>{{700, 5}, {701, 6}, {702, 7}}) {
    romgen::MeshParamWriter::Mesh mesh;
    mesh.map = "AWA01";
    mesh.meshId = id;
    mesh.mapHitType = type;
    meshes.add(mesh);
  }
  const auto write = [](const std::filesystem::path& p, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write(s_out / "Param" / "CommonMapInfo.bin", info.bytes());
  write(s_out / "Param" / "MeshParam.bin", meshes.bytes());
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  FieldFloorData floor;
  floor.Init("AWA01", false);
  ASSERT_EQ(floor.GetMapHitType(700), 5u);
  gen.links().floor = [&floor] { return &floor; };

  weather = 0;  // neither is present by the weather
  playerAt(Vector3(1600, 0, 0));
  auto* a = add(std::make_unique<FieldGimmickMangrove>(0, 1), "010a", Vector3(0, 0, 0));
  ASSERT_FALSE(a->IsApplied());
  a->Enable();
  // A second Enable would find the value 48 in the floor. If it saved that, Disable would write 48
  // back and the original types 5 and 7 would be lost.
  a->Enable();
  EXPECT_EQ(floor.GetMapHitType(700), 48u);
  EXPECT_EQ(floor.GetMapHitType(702), 48u);
  EXPECT_EQ(floor.GetMapHitType(701), 6u);
  EXPECT_EQ(SynGame_GetEvtBitFlg(1580), 1);
  a->Disable();
  EXPECT_EQ(floor.GetMapHitType(700), 5u) << "the second Enable saved nothing over the first";
  EXPECT_EQ(floor.GetMapHitType(702), 7u);
  for (const auto& r : a->GetRecords()) EXPECT_EQ(r.saved, -1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(1580), 0);

  // The same kind of mangrove as the first one is made in the same weather, and only flag 1580 is
  // different. It was absent before and is present now, so the flag outweighs the weather at the
  // set-up.
  SynGame_SetEvtBitFlg(1580, 1);
  auto* b = add(std::make_unique<FieldGimmickMangrove>(1, 0), "010a", Vector3(0, 0, 0), 1);
  auto* c = add(std::make_unique<FieldGimmickMangrove>(0, 1), "010a", Vector3(0, 0, 0), 2);
  EXPECT_FALSE(b->IsApplied()) << "flag 1580 set: type 1 absent";
  EXPECT_TRUE(c->IsApplied()) << "flag 1580 set: type 0 present";
  b->Enable();
  EXPECT_EQ(floor.GetMapHitType(701), 0u);
  b->Disable();
  EXPECT_EQ(floor.GetMapHitType(701), 6u);
  // Type 1 was enabled and disabled in between and the flag is still 1. If it wrote the flag as
  // well, the two types would overwrite each other's state.
  EXPECT_EQ(SynGame_GetEvtBitFlg(1580), 1) << "type 1 leaves the flag alone";
  c->Disable();
  SynGame_SetEvtBitFlg(1580, 0);
  gen.links().floor = nullptr;
}

TEST_F(FieldGimmickTest, TheOasisRisesByItsRatePerVisibleFrame) {
  auto* oasis = add(std::make_unique<FieldGimmickAppearOasis>(), "025a", Vector3(0, 10, 0));
  // The level is measured from the oasis's own height, so level 0 puts the water at 10 and not at
  // 0. Four visible frames at 0.5 each add 2, which makes 12.
  oasis->SetWaterLevel(0.0f);
  EXPECT_NEAR(oasis->GetWaterMatrix().getTranslation().y, 10.0f, 1e-4f);
  oasis->mRise = 0.5f;
  for (int i = 0; i < 4; ++i) objects->Update();
  EXPECT_NEAR(oasis->GetWaterMatrix().getTranslation().y, 12.0f, 1e-4f);
  // The hidden frame must not add to the level. Otherwise the water would have jumped ahead by the
  // time the oasis is shown again.
  oasis->SetDemoVisible(false);
  objects->Update();
  EXPECT_NEAR(oasis->GetWaterMatrix().getTranslation().y, 12.0f, 1e-4f) << "still while hidden";
}
