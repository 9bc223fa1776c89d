/*
 * Checks how the player picks what to offer on the stick's buttons, and also covers move sounds,
 * gesture effects, the outfit swap and the start position. Most tests run on one fixture that
 * replaces the player's link callbacks with lambdas reading fixture members or test locals. A test
 * sets those values, calls the player, then compares its state with what the recording callbacks
 * collected. Because the lambdas read the values at call time, a change shows up only after the
 * player is called again. The last test needs no player and feeds placement data straight to
 * static functions.
 */
#include <algorithm>
#include <functional>
#include <map>

#include "Script/EventMine.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldPlayerFixture.h"

namespace {

// A target of the candidate lists.
class Target : public RecordingObject {
public:
  Target(eOBJECT_TYPE type, const Vop::Mobile::Vector3& at) : RecordingObject(type) { setPos(at); }
};

// Adds candidate lists and switchable answers to the base fixture. Between two calls of
// SetSearchEffect a test changes a member such as itemKind or scriptRuns, with no need to install
// a link again.
class FieldPlayerSearchTest : public PlayerMovesTest {
protected:
  void SetUp() override {
    // The base set-up runs first, so the links and the autoRun value assigned below are the ones
    // in force when a test starts.
    PlayerMovesTest::SetUp();
    FieldPlayer::Links& l = player.GetLinks();
    l.hasStick = [this] { return hasStick; };
    // The number is used as an index without a range check, so it has to stay within 0 to 2: 0 is
    // talk, 1 is action and 2 is jump.
    l.stickButton = [this](int32_t button, bool on) { buttons[button] = on; };
    l.scriptRuns = [this] { return scriptRuns; };
    l.candidates = [this](int32_t list) {
      std::vector<const FieldObject*> out;
      // The player gets raw pointers while lists keeps ownership. Indexing a list that was never
      // filled creates an empty one, so an unused list yields no candidates.
      for (const auto& t : lists[list]) out.push_back(t.get());
      return out;
    };
    // Each target counts as inside its action area, which leaves distance and list order to decide
    // the choice.
    l.inActionArea = [](int32_t, const FieldObject&) { return true; };
    l.itemKind = [this](const FieldObject&) { return itemKind; };
    l.airPlate = [this](const FieldObject&) { return airPlate; };
    autoRun = false;
  }
  // Puts the target on the x axis, so the value is its distance from the origin. The returned
  // pointer stays valid until the list is cleared; the unique_ptr keeps the object in place when
  // the vector grows.
  const FieldObject* add(int32_t list, FieldObject::eOBJECT_TYPE type, float distance) {
    lists[list].push_back(std::make_unique<Target>(type, Vector3(distance, 0.0f, 0.0f)));
    return lists[list].back().get();
  }

  std::map<int32_t, std::vector<std::unique_ptr<Target>>> lists;
  bool hasStick = true;
  bool scriptRuns = false;
  // Holds the last value sent for each button. Nothing resets it between calls, so expecting false
  // after an earlier true also proves that the player withdrew the offer.
  bool buttons[3] = {false, false, false};
  int32_t itemKind = 1;
  bool airPlate = false;
};

// The rows pair equal distances with unequal ones: an NPC and a master both at 10 give the NPC,
// but a master at 5 beats it.
TEST_F(FieldPlayerSearchTest, TheNearestTargetWinsAndEquallyNearOnesGoByListOrder) {
  struct Case {
    const char* name;
    float npc, master, gimmick, item;  // 0: none in the list
    int32_t expectList;
    int32_t kind;
    bool talk;
  };
  const Case cases[] = {
      {"npc before master", 10.0f, 10.0f, 0.0f, 0.0f, FieldPlayer::LIST_NPC, 0, true},
      {"nearer master", 10.0f, 5.0f, 0.0f, 0.0f, FieldPlayer::LIST_MASTER, 0, true},
      {"npc before gimmick", 10.0f, 0.0f, 10.0f, 0.0f, FieldPlayer::LIST_NPC, 0, true},
      {"nearer gimmick", 10.0f, 0.0f, 5.0f, 0.0f, FieldPlayer::LIST_GIMMICK, FieldPlayer::SEARCH_GIMMICK, false},
      {"gimmick before item", 0.0f, 0.0f, 5.0f, 5.0f, FieldPlayer::LIST_GIMMICK, FieldPlayer::SEARCH_GIMMICK, false},
      {"nearest item", 10.0f, 0.0f, 5.0f, 2.0f, FieldPlayer::LIST_ITEM, FieldPlayer::SEARCH_ITEM, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lists.clear();
    const FieldObject* want = nullptr;
    // The order must match the LIST_ constants, since the loop index is used as the list number
    // and compared with expectList. Masters are created with the NPC object type, so the list
    // alone tells them apart.
    const float d[4] = {c.npc, c.master, c.gimmick, c.item};
    const FieldObject::eOBJECT_TYPE types[4] = {FieldObject::OBJECT_TYPE_NPC, FieldObject::OBJECT_TYPE_NPC,
                                                FieldObject::OBJECT_TYPE_GIMMICK, FieldObject::OBJECT_TYPE_ITEM};
    for (int32_t list = 0; list < 4; ++list) {
      if (d[list] == 0.0f) continue;
      const FieldObject* t = add(list, types[list], d[list]);
      // Remembers the pointer of the expected winner. In the last row the distances are 10, none,
      // 5 and 2, so the item from list 3 is wanted.
      if (list == c.expectList) want = t;
    }
    player.SetSearchEffect();
    EXPECT_EQ(player.getActionTarget(), want);
    EXPECT_EQ(player.mSearchKind, c.kind);
    EXPECT_EQ(buttons[0], c.talk);
    EXPECT_EQ(buttons[1], !c.talk);
    EXPECT_EQ(player.GetActionIcon(0)->isShown(), c.talk);
    EXPECT_FALSE(buttons[2]) << "no jump without auto-run";
  }
}

// An item of kind 8 is still found as the search result, but is not offered and does not stop the
// auto-run. Kind 3 at the same place does both, so the kind alone makes the difference.
TEST_F(FieldPlayerSearchTest, AutoRunKeepsItemsOfKindEightAndTheAirPlateFromTheActionButton) {
  autoRun = true;
  add(FieldPlayer::LIST_ITEM, FieldObject::OBJECT_TYPE_ITEM, 5.0f);
  itemKind = 8;
  player.SetSearchEffect();
  EXPECT_EQ(player.mSearchKind, FieldPlayer::SEARCH_ITEM);
  EXPECT_FALSE(buttons[1]);
  EXPECT_TRUE(buttons[2]) << "nothing offered: the jump shows";
  EXPECT_FALSE(player.CheckNearItem_StopAutoRun());
  itemKind = 3;
  player.SetSearchEffect();
  EXPECT_TRUE(buttons[1]);
  EXPECT_FALSE(buttons[2]) << "an offer hides the jump";
  EXPECT_TRUE(player.CheckNearItem_StopAutoRun());
  // Clearing destroys the targets, so SetSearchEffect has to run again before the player's target
  // is used.
  lists.clear();
  add(FieldPlayer::LIST_GIMMICK, FieldObject::OBJECT_TYPE_GIMMICK, 5.0f);
  airPlate = true;
  player.SetSearchEffect();
  EXPECT_FALSE(buttons[1]);
  EXPECT_FALSE(player.CheckNearGimmick_StopAutoRun());
  airPlate = false;
  player.SetSearchEffect();
  EXPECT_TRUE(buttons[1]);
  EXPECT_TRUE(player.CheckNearGimmick_StopAutoRun());
}

// The NPC stays in range through the first checks, so each missing offer comes from the script,
// the hold or the stick and not from an empty list.
TEST_F(FieldPlayerSearchTest, AScriptAStoppedFieldOrNoStickLeaveNothingOffered) {
  add(FieldPlayer::LIST_NPC, FieldObject::OBJECT_TYPE_NPC, 5.0f);
  autoRun = true;
  scriptRuns = true;
  player.SetSearchEffect();
  EXPECT_EQ(player.mSearchKind, FieldPlayer::SEARCH_SCRIPT);
  EXPECT_FALSE(buttons[0] || buttons[1] || buttons[2]);
  EXPECT_FALSE(player.GetActionIcon(0)->isShown());
  scriptRuns = false;
  held = true;
  player.SetSearchEffect();
  EXPECT_EQ(player.mSearchKind, FieldPlayer::SEARCH_STOPPED);
  EXPECT_FALSE(buttons[0] || buttons[1] || buttons[2]);
  held = false;
  hasStick = false;
  player.SetSearchEffect();
  EXPECT_EQ(player.getActionTarget(), nullptr) << "without the stick the target stays none";
  hasStick = true;
  player.SetSearchEffect();
  EXPECT_NE(player.getActionTarget(), nullptr);
  // An offer would hide the jump button, so the lists are emptied before the states are tried.
  lists.clear();
  // The jump shows while standing with the auto-run on, never in a jump, a hole or the water.
  struct Case {
    int32_t state;
    bool jump;
  };
  for (const Case& c : {Case{0, true}, Case{14, false}, Case{15, false}, Case{16, false}, Case{18, false}}) {
    player.mState = c.state;
    player.SetSearchEffect();
    EXPECT_EQ(buttons[2], c.jump) << "state " << c.state;
  }
  player.mState = 0;
  player.mAreaChangeMove = 1;
  player.SetSearchEffect();
  EXPECT_FALSE(buttons[2]) << "no jump during an area change";
  player.mAreaChangeMove = 0;
}

// A button mine offers talk or action by its own kind, and the icon points at the nearest mine.
TEST_F(FieldPlayerSearchTest, AButtonMineOffersItsTalkOrActionAtTheNearestMine) {
  // The NPC at 5 would win a normal search; expecting SEARCH_MINE below shows that a button mine
  // goes before the candidates.
  add(FieldPlayer::LIST_NPC, FieldObject::OBJECT_TYPE_NPC, 5.0f);
  EventMine mine;
  bool mineTalk = false;
  // The links capture locals of this test by reference, so they may be called only while its body
  // runs.
  player.GetLinks().buttonMine = [&mineTalk](bool* talk) {
    *talk = mineTalk;
    return true;
  };
  player.GetLinks().nearestButtonMine = [&mine] { return &mine; };
  autoRun = true;
  player.SetSearchEffect();
  EXPECT_EQ(player.mSearchKind, FieldPlayer::SEARCH_MINE);
  EXPECT_FALSE(buttons[0]);
  EXPECT_TRUE(buttons[1]);
  EXPECT_FALSE(buttons[2]);
  EXPECT_TRUE(player.GetActionIcon(1)->isTargetMine(&mine));
  EXPECT_EQ(scene.autoRunStops, 0);

  // The action icon goes while the mine stays: the auto-run stops at it.
  mineTalk = true;
  player.SetSearchEffect();
  EXPECT_TRUE(buttons[0]);
  EXPECT_FALSE(buttons[1]);
  EXPECT_TRUE(player.GetActionIcon(0)->isTargetMine(&mine));
  EXPECT_FALSE(player.GetActionIcon(1)->isShown());
  EXPECT_EQ(scene.autoRunStops, 1);
}

TEST_F(FieldPlayerSearchTest, MoveSoundsPlayOnTheirFrameAndStopTheLastOne) {
  std::vector<std::pair<int32_t, bool>> played;
  std::vector<int32_t> stopped;
  FieldPlayer::Links& l = player.GetLinks();
  l.playSeHandle = [&played](int32_t id, bool loop) {
    played.push_back({id, loop});
    return 3;
  };
  // Reports a sound as playing whatever it is asked, so the later change of CheckStopNowGestureSe
  // to false must come from StopNowGesutureSe.
  l.sePlays = [](int32_t, int32_t) { return true; };
  l.seStop = [&stopped](int32_t handle) { stopped.push_back(handle); };
  player.mState = 11;
  player.PlayMoveSE(false, 11.0f);
  EXPECT_TRUE(played.empty()) << "the motion is not at frame 11";
  player.PlayMoveSE(false, 0.0f);
  player.mState = 10;
  player.PlayMoveSE(true, 0.0f);
  const std::vector<std::pair<int32_t, bool>> want = {{16777577, false}, {16777578, true}};
  EXPECT_EQ(played, want);
  // Handle 3 is what playSeHandle returned for the first sound. One entry means that first play
  // had nothing to stop; the check comes before the explicit stop below, which could add another.
  EXPECT_EQ(stopped, std::vector<int32_t>{3}) << "the shock's sound stops for the dance's";
  EXPECT_TRUE(player.CheckStopNowGestureSe());
  player.StopNowGesutureSe();
  EXPECT_FALSE(player.CheckStopNowGestureSe());
  player.mState = 13;
  player.PlayMoveSE(false, 0.0f);
  EXPECT_EQ(played.size(), 2u) << "sitting has no sound";
  for (int32_t state : {14, 15, 17}) EXPECT_EQ(FieldPlayer::MoveSeId(state), 16777568) << state;
  // Indexed by ladder type; type 3 has no sound and gives 0.
  const int32_t ladder[] = {16777967, 16777996, 16778009, 0};
  for (int32_t type = 0; type < 4; ++type) EXPECT_EQ(FieldPlayer::LadderSeId(type), ladder[type]);
}

TEST_F(FieldPlayerSearchTest, GestureEffectsAttachByStateAndOnlyTheDanceLoops) {
  struct Case {
    int32_t state, effect, point;
    bool loop;
  };
  const Case cases[] = {{10, 520, 0, true}, {11, 518, 2, false}, {12, 519, 0, false}};
  for (const Case& c : cases) {
    // Emptied for each row so that the size check counts just the effect of this state.
    effects.clear();
    player.mState = c.state;
    // The loop flag goes in from the row and is expected back unchanged, while effect and attach
    // point follow from the state: state 11 gives effect 518 at point 2.
    player.SetGestureEffect(c.loop);
    ASSERT_EQ(effects.size(), 1u) << c.state;
    EXPECT_EQ(effects[0].id, c.effect);
    EXPECT_EQ(effects[0].point, c.point);
    EXPECT_EQ(effects[0].loop, c.loop);
  }
  calls.clear();
  player.mState = 0;
  player.update();
  EXPECT_EQ(calls, std::vector<std::string>{"effect delete 1"}) << "leaving the gesture deletes its effect";
  effects.clear();
  player.SetGestureEffect(false);
  EXPECT_TRUE(effects.empty()) << "no effect outside the gestures";
}

TEST_F(FieldPlayerSearchTest, TheOutfitSwapReleasesTheOldAndLoadsTheNewOrKeepsTheOld) {
  std::vector<std::string> res;
  FieldPlayer::Links& l = player.GetLinks();
  l.releaseClothes = [&res](int32_t c) { res.push_back("release " + std::to_string(c)); };
  l.loadClothes = [&res](int32_t c) {
    res.push_back("load " + std::to_string(c));
    // Loading fails for each outfit, including the old one that is loaded again, yet mClothes must
    // still end as 2.
    return -1;  // no outfit model in the data
  };
  player.mClothes = 2;
  SynGame_SetPlayerClothes(5);
  // The swap is spread over calls: the first one locks the input with -1, and by the end of the
  // second the release, both loads and the unlock with 0 have happened.
  EXPECT_FALSE(player.UpdateChangeClothes(true));
  EXPECT_EQ(inputStates, std::vector<int32_t>{-1}) << "the first frame locks the input";
  EXPECT_FALSE(player.UpdateChangeClothes(true));
  EXPECT_EQ(res, (std::vector<std::string>{"release 2", "load 5", "load 2"}));
  EXPECT_EQ(player.mClothes, 2) << "the new outfit cannot be made: the player keeps what it wears";
  EXPECT_EQ(inputStates, (std::vector<int32_t>{-1, 0})) << "and the input is free again";
  player.mState = 5;
  EXPECT_FALSE(player.IsChangeClothesAble());
  player.mState = 12;
  EXPECT_TRUE(player.IsChangeClothesAble());
  struct Case {
    int32_t state;
    bool able;
  };
  const Case cases[] = {{0, true},  {1, false}, {2, true},   {3, true},   {4, true},  {9, false},
                        {10, true}, {13, true}, {14, false}, {18, false}, {22, false}};
  for (const Case& c : cases) {
    player.mState = c.state;
    EXPECT_EQ(player.IsChangeClothesAble(), c.able) << "state " << c.state;
  }
}

TEST_F(FieldPlayerSearchTest, StartKindsZeroThreeAndFiveAskThePlacementOrFallBackToTheMapStart) {
  Vop::Mobile::Matrix44 m = locator(Vector3(1.0f, 2.0f, 3.0f), 1.0f);
  place.AddMapChangeInfo("w_start_000", &m);
  int32_t kind = 3;
  bool found = true;
  FieldPlayer::Links& l = player.GetLinks();
  l.startKind = [&kind] { return kind; };
  // The three start links write their outputs even when they return false. In the row with kind 3
  // and found false the link writes x 30, but the map start is expected, so values from a failed
  // link must not get through.
  l.dodozStart = [&found](Vector3* pos, float* dir) {
    *pos = Vector3(30.0f, 0.0f, 0.0f);
    *dir = 0.5f;
    return found;
  };
  l.keyStart = [&found](Vector3* pos, float* dir) {
    *pos = Vector3(50.0f, 0.0f, 0.0f);
    *dir = 1.5f;
    return found;
  };
  // Kind 0: the extra generator's player point, when the start index named one.
  l.pointStart = [&found](Vector3* pos, float* dir) {
    *pos = Vector3(70.0f, 0.0f, 0.0f);
    *dir = 2.5f;
    return found;
  };
  Vector3 mapStart;
  float mapDir = 0.0f;
  // The fallback values are read from the placement itself, so those rows follow whatever it makes
  // of the registered matrix.
  place.GetStartInfo(&mapStart, &mapDir);
  struct Case {
    int32_t kind;
    bool found;
    float x, dir;
  };
  const Case cases[] = {{3, true, 30.0f, 0.5f},        {5, true, 50.0f, 1.5f},        {0, true, 70.0f, 2.5f},
                        {3, false, mapStart.x, mapDir}, {5, false, mapStart.x, mapDir}, {0, false, mapStart.x, mapDir}};
  for (const Case& c : cases) {
    kind = c.kind;
    found = c.found;
    Vector3 pos;
    // A value no row expects, so a direction left unwritten fails the comparison.
    float dir = -9.0f;
    player.GetStartPosInfo(&pos, &dir);
    EXPECT_FLOAT_EQ(pos.x, c.x) << c.kind << c.found;
    EXPECT_FLOAT_EQ(dir, c.dir);
    // Both outputs may be null; the call only has to return without writing through them.
    player.GetStartPosInfo(nullptr, nullptr);
  }
}

// Placement points keep their heading in degrees (the reader's +180 included); the player
// arrives turned by it in radians.
TEST(FieldPlayerStartPoints, DodozAndKeyPointsTurnThePlayerByTheirHeadingInRadians) {
  FieldObjectPosData data;
  FieldObjectPosData::OBJECT_POS_DATA point;
  point.pos = Vop::Mobile::Vector3(10.0f, 0.0f, 20.0f);
  point.rot = Vop::Mobile::Vector3(0.0f, 270.0f, 0.0f);
  point.index = 4;
  // The point is copied in, so changing its heading below leaves this entry at 270 degrees.
  data.dodozNulls.push_back(point);
  data.adjustPlayerNulls.resize(2);
  point.rot.y = 180.0f;
  data.adjustPlayerNulls[1].push_back(point);
  Vop::Mobile::Vector3 pos;
  float dir = 0.0f;
  // Points are found by their index field and not by their place in the vector: the single entry
  // sits at place 0, yet 4 finds it. Its 270 degrees become 1.5 times pi.
  ASSERT_TRUE(FieldPlayer::DodozStart(data, 4, &pos, &dir));
  EXPECT_FLOAT_EQ(pos.z, 20.0f);
  EXPECT_NEAR(dir, 1.5f * 3.14159265f, 1e-5f);
  EXPECT_FALSE(FieldPlayer::DodozStart(data, 3, &pos, &dir)) << "no Dodoz point numbered 3";
  // Group 0 is empty, so the point must come from group 1. It succeeds although the point's index
  // is 4, so neither argument is matched against that field; 180 degrees give pi.
  ASSERT_TRUE(FieldPlayer::KeyStart(data, 1, 0, &pos, &dir));
  EXPECT_NEAR(dir, 3.14159265f, 1e-5f);
}

}  // namespace
