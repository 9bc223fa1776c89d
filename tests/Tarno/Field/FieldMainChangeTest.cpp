/*
 * Drives a FieldMain frame by frame and checks how it changes maps and stages: which music plays
 * and how loud, where the player arrives, which flags survive, and how the warp, clock and stealth
 * performances run. The fixture's build brings a field to its running state with a known BGM
 * table; many tests then call a change method and read the request it leaves in mNextMapInit,
 * mNextStageInit and the exit, and some go on to run frames until the field is rebuilt. Event
 * flags, saved keys, the script object and the map list are shared by the whole process, so the
 * fixture sets them up anew and several loops put back what would leak into their next case. Many
 * expected frame counts are exact, so one Update more or less can fail a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "../../SampleData.h"
#include "App/StaticInstance.h"
#include "GameData/PlayerRecords.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameInit.h"
#include "GameData/SynGameKey.h"
#include "Script/GameFontDirect.h"
#include "Script/MessageWindow.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldSound.h"
#include "Tarno/Field/FieldSubWarp.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// Day and night differ on AWA01, the weathers share their BGM; MAA09 plays no BGM by itself.
const char kTable[] =
    "AutoPlayTable <- [ \"AWA01\", true, \"MAA08\", true, \"MAA09\", false ];\n"
    "BgmTable <- [\n"
    "  \"AWA01\", \"BGM_003\", \"BGM_004\", \"BGM_003\", \"BGM_004\", 1.0, 0.8, 1.0, 0.8,\n"
    "  \"MAA08\", \"BGM_010\", \"BGM_010\", \"BGM_010\", \"BGM_010\", 1.0, 1.0, 1.0, 1.0,\n"
    "  \"MAA09\", \"BGM_026\", \"BGM_026\", \"BGM_026\", \"BGM_026\", 1.0, 1.0, 1.0, 1.0,\n"
    "];\n"
    "FlagBgmTable <- [];\n";

// The StaticInstance script, the game data, the map list and the sleeper outlive a single
// FieldMain. They are therefore handled here around every test, and the tests themselves can
// create as many fields as they like.
class FieldChangeTest : public ::testing::Test {
protected:
  // The script is dropped before the game data is initialised, so a test starts without one and
  // has to create its own sScript if it needs script requests or BGM locks.
  void SetUp() override {
    StaticInstance::mScript.reset();
    SynGame_Init();
    FieldMap::ClearMaps();
    // A sleeper that does nothing lets the loops below run hundreds of frames without spending
    // real time on them.
    FieldMain::SetSleeper([](int) {});
  }
  // Undoes SetUp's global changes, including a script that a test created, so that nothing here
  // reaches a test outside this fixture.
  void TearDown() override {
    FieldMain::SetSleeper(nullptr);
    FieldMap::ClearMaps();
    StaticInstance::mScript.reset();
  }
  // A running field on the map with the test's BGM table.
  void build(FieldMain& field, const char* key) {
    // The first Update has to come before the table is loaded, because the field's sound object is
    // checked for only after it. Asking for the map by its key keeps the tests independent of map
    // numbers.
    field.mNextMapInit.mapId = FieldMap::GetMapId(key);
    field.Update();
    ASSERT_NE(field.GetFieldSound(), nullptr);
    // The size leaves out the string's terminating zero, so the script text ends at its last
    // newline.
    field.GetFieldSound()->Build(kTable, sizeof(kTable) - 1);
    // The map is built again so that its area build chooses from the table.
    field.mNextMapInit.mapId = FieldMap::GetMapId(key);
    // A second build is requested through an exit, the same way a change in the game leaves its
    // request. The three updates that follow must be enough to reach the running state, which the
    // last assertion checks.
    field.SetNextExit(FieldMain::MakeExit(1, -1));
    field.SetSeqExit();
    field.Update();
    field.Update();
    field.Update();
    ASSERT_EQ(field.mState, FieldMain::kStateRunning);
  }
  // Moves the clock of the field's current map, not of the next map record. The ASSERT macros can
  // only be used in a function returning void, so this one reports a missing map or environment as
  // a test failure and returns nothing.
  static void setTime(FieldMain& field, float time) {
    ASSERT_NE(field.GetMap(), nullptr);
    ASSERT_NE(field.GetMap()->GetEnvironment(), nullptr);
    field.GetMap()->GetEnvironment()->SetTime(time);
  }
  // Runs frames until the pending change has rebuilt the field.
  static void runChange(FieldMain& field) {
    // The first loop plays the change's performance to its end, the second gives the rebuild up to
    // four frames. Both have a limit, so a change that gets stuck ends in the caller's failed
    // expectations and not in an endless loop.
    for (int i = 0; i < 400 && field.HasSubState(); ++i) field.Update();
    for (int i = 0; i < 4 && field.mState != FieldMain::kStateRunning; ++i) field.Update();
  }
};

TEST_F(FieldChangeTest, TheVolumeFallsOverTheLast360UnitsBeforeNightAndTheNightBgmStartsFull) {
  FieldMain field;
  build(field, "AWA01");
  struct Case {
    float time;
    float volume;
    uint32_t bgm;
  };
  // Night begins at 15120. At 14940 there are 180 of the 360 units left, so the volume is 180 /
  // 360 = 0.5; at 15119.9 it is about 0.0003, which the tolerance accepts as 0. The night music
  // starts at its table volume of 0.8 and fades towards the end of the day at 21600: at 21500 it
  // is 0.8 * 100 / 360, about 0.22.
  const Case cases[] = {{14000.0f, 1.0f, 0x1000002u}, {14940.0f, 0.5f, 0x1000002u}, {15119.9f, 0.0f, 0x1000002u},
                        {15120.0f, 0.8f, 0x1000003u}, {21500.0f, 0.8f * 100.0f / 360.0f, 0x1000003u}};
  for (const Case& c : cases) {
    setTime(field, c.time);
    EXPECT_NEAR(field.GetBgmVolume(), c.volume, 1e-3f) << c.time;
    EXPECT_EQ(field.GetBgmId(), c.bgm) << c.time;
  }
  // Both weathers play the same BGM on MAA08: no weather fade, whatever the weather wait.
  FieldMain other;
  build(other, "MAA08");
  // One unit before nightfall a map with two different tracks would be almost silent, so full
  // volume here shows that the fade depends on the track really changing.
  setTime(other, 15119.0f);
  EXPECT_FLOAT_EQ(other.GetBgmVolume(), 1.0f) << "day and night share a BGM too";
  // With another BGM for the rain the music fades over the last 150 units before the weather turns.
  const char rainy[] =
      "AutoPlayTable <- [ \"MAA08\", true ];\n"
      "BgmTable <- [ \"MAA08\", \"BGM_010\", \"BGM_010\", \"BGM_011\", \"BGM_011\", 1.0, 1.0, 1.0, 1.0 ];\n"
      "FlagBgmTable <- [];\n";
  // Replacing the table on the running field is enough here, because GetBgmVolume is asked
  // directly and no rebuild is needed. In the table the first two names are day and night for one
  // weather, the last two for the other.
  other.GetFieldSound()->Build(rainy, sizeof(rainy) - 1);
  FieldEnvironment* env = other.GetMap()->GetEnvironment();
  // The wait is turned into clock units at about 0.2 units a count, so dividing by that factor
  // sets the distance directly. A wait of about 1500 is 300 units, outside the fade; a wait of
  // about 375 is 75 units, which gives 75 / 150 = 0.5.
  env->SetEffectiveWeatherWait(300.0f / 0.19999999f, 0.0f, 0);
  EXPECT_NEAR(other.GetBgmVolume(), 1.0f, 1e-3f) << "the change is farther than 150 units";
  env->SetEffectiveWeatherWait(75.0f / 0.19999999f, 0.0f, 0);
  EXPECT_NEAR(other.GetBgmVolume(), 0.5f, 1e-3f) << "half of the 150 units left";
}

TEST_F(FieldChangeTest, TheAreaBuildPlaysTheMapsBgmAndTheFrameSwitchesItAtNight) {
  FieldMain field;
  build(field, "AWA01");
  setTime(field, 1000.0f);
  // InitBgm is the step of the area build that starts the music, so the time has to be set first
  // for the day track to be chosen. Later switches come from UpdateBgm, which compares the playing
  // track with the one wanted now.
  field.InitBgm();
  EXPECT_TRUE(field.GetBgmAutoPlay());
  EXPECT_EQ(field.GetCurrentBgm(), 0x1000002u);
  // 16000 is past nightfall at 15120 and well before the last 360 units of the day, so it lies
  // plainly in the night.
  setTime(field, 16000.0f);
  field.UpdateBgm();
  EXPECT_EQ(field.GetCurrentBgm(), 0x1000003u) << "the night BGM";
  FieldMain quiet;
  build(quiet, "MAA09");
  quiet.InitBgm();
  EXPECT_FALSE(quiet.GetBgmAutoPlay());
  EXPECT_EQ(quiet.GetCurrentBgm(), 0u) << "a map without auto-play starts nothing";
}

// Walks through the range BGM's states: -1 is inactive, 0 fades the present music out, 1 has
// finished the fade, 2 has stopped the music and 3 plays the range's own track. Every step after
// the fade takes one update of its own.
TEST_F(FieldChangeTest, ARangeBgmFadesOutStopsAndStartsAndIgnoresItsOwnNumberAndZero) {
  FieldMain field;
  build(field, "AWA01");
  field.RangeBgmPlay(0);
  EXPECT_FALSE(field.IsRangeBgmActive()) << "0 asks for nothing";
  field.RangeBgmPlay(5);
  EXPECT_TRUE(field.IsRangeBgmActive());
  EXPECT_EQ(field.GetRangeBgmState(), 0);
  // The loop ends exactly with the fade. With 19 updates the state would still be 0, with 21 the
  // music would already be stopped.
  for (int i = 0; i < 20; ++i) field.UpdateRangeBgm();
  EXPECT_EQ(field.GetRangeBgmState(), 1) << "faded out over 20 frames";
  field.UpdateRangeBgm();
  EXPECT_EQ(field.GetRangeBgmState(), 2);
  EXPECT_EQ(field.GetCurrentBgm(), 0u) << "stopped";
  field.UpdateRangeBgm();
  EXPECT_EQ(field.GetRangeBgmState(), 3);
  EXPECT_EQ(field.GetCurrentBgm(), 0x1000004u) << "number 5 plays cue 4";
  field.RangeBgmPlay(5);
  EXPECT_EQ(field.GetRangeBgmState(), 3) << "the playing number does nothing";
  field.RangeBgmStop();
  // Leaving the range takes the 20 frames of the fade-out and two more updates until it is
  // inactive. Only then may UpdateBgm bring back the map's track.
  for (int i = 0; i < 22; ++i) field.UpdateRangeBgm();
  EXPECT_FALSE(field.IsRangeBgmActive());
  field.UpdateBgm();
  EXPECT_EQ(field.GetCurrentBgm(), field.GetBgmId()) << "the map's BGM comes back";
}

TEST_F(FieldChangeTest, ARangeFadeLowersTheVolumeAndAPausedFieldStartsNoBgm) {
  FieldMain field;
  build(field, "AWA01");
  setTime(field, 1000.0f);
  field.InitBgm();
  // The starting volume is asserted first, because the 0.5 expected below is only meaningful when
  // the map itself plays at full volume.
  ASSERT_NEAR(field.GetBgmVolume(), 1.0f, 1e-4f);
  field.RangeBgmPlay(5);
  // UpdateBgm alone is called, so this also shows that it moves the range's fade on. Ten of 20
  // frames leave 1 - 10 / 20 = 0.5.
  for (int i = 0; i < 10; ++i) field.UpdateBgm();
  EXPECT_NEAR(field.GetAppliedBgmVolume(), 0.5f, 1e-4f) << "half of the range's 20-frame fade-out";
  FieldMain paused;
  build(paused, "AWA01");
  // The music is stopped before the pause, so a current BGM of 0 after BgmPlay can only mean that
  // the pause refused the start. Releasing the pause with the same second argument lets the same
  // call succeed.
  paused.BgmStop();
  paused.BgmPause(true, 8);
  paused.BgmPlay();
  EXPECT_EQ(paused.GetCurrentBgm(), 0u) << "a paused field starts no map BGM";
  paused.BgmPause(false, 8);
  paused.BgmPlay();
  EXPECT_EQ(paused.GetCurrentBgm(), paused.GetBgmId());
}

TEST_F(FieldChangeTest, AFadeWithStopEndsTheBgmAndAutoPlayUntilTheNextAreaBuild) {
  FieldMain field;
  build(field, "AWA01");
  field.InitBgm();
  ASSERT_NE(field.GetCurrentBgm(), 0u);
  // ArrangeBgmFade only prepares the fade and its stop; StartBgmFade sets it running. Without the
  // second call the updates below would have no fade to count down.
  field.ArrangeBgmFade(true);
  field.StartBgmFade();
  // After 19 of 20 frames one twentieth of the volume is left and the fade still counts as
  // running. The twentieth update ends it, stops the music and switches auto-play off together.
  for (int i = 0; i < 19; ++i) field.UpdateBgm();
  EXPECT_TRUE(field.IsBgmFadeRunning());
  EXPECT_NEAR(field.GetAppliedBgmVolume(), 1.0f / 20.0f, 1e-4f);
  field.UpdateBgm();
  EXPECT_FALSE(field.IsBgmFadeRunning());
  EXPECT_EQ(field.GetCurrentBgm(), 0u);
  EXPECT_FALSE(field.GetBgmAutoPlay());
  // An ordinary update would start the map's track again if auto-play were still on, so this extra
  // call proves that the silence lasts.
  field.UpdateBgm();
  EXPECT_EQ(field.GetCurrentBgm(), 0u) << "auto-play stays off";
  field.InitBgm();
  EXPECT_TRUE(field.GetBgmAutoPlay());
  EXPECT_NE(field.GetCurrentBgm(), 0u);
}

TEST_F(FieldChangeTest, TheAreaBuildKeepsAWarpsMusicStartsAPendingRangeAndStopsOnAMapWithoutBgm) {
  // Each area build finds cue 5 playing by day on AWA01, whose own day BGM is cue 2.
  struct Case {
    const char* name;
    bool warp;
    bool lobby;
    int32_t pending;
    bool silentMap;
    uint32_t current;
    bool range;
  };
  const Case cases[] = {
      {"plain build", false, false, -1, false, 0x1000002u, false},
      {"warp keeps the music", true, false, -1, false, 0x1000005u, false},
      {"warp into the lobby", true, true, -1, false, 0x1000002u, false},
      {"pending range", false, false, 6, false, 0x1000006u, true},
      {"warp onto a map without BGM", true, false, -1, true, 0u, false},
  };
  const char silent[] =
      "AutoPlayTable <- [ \"AWA01\", true ];\n"
      "BgmTable <- [ \"AWA01\", \"\", \"\", \"\", \"\", 1.0, 1.0, 1.0, 1.0 ];\n"
      "FlagBgmTable <- [];\n";
  for (const Case& c : cases) {
    FieldMain field;
    build(field, "AWA01");
    if (c.silentMap) {
      field.GetFieldSound()->Build(silent, sizeof(silent) - 1);
      // The map's BGM is stored in its map record when the area is built, so changing the table
      // alone would leave the old track there. The rebuild refreshes the record, and the assertion
      // makes sure that this case really starts with bgmId 0.
      field.mNextMapInit.mapId = FieldMap::GetMapId("AWA01");
      field.SetNextExit(FieldMain::MakeExit(1, -1));
      field.SetSeqExit();
      for (int i = 0; i < 3; ++i) field.Update();
      ASSERT_EQ(field.GetMapInit().bgmId, 0) << c.name;
    }
    setTime(field, 1000.0f);
    field.BgmPlay(0x1000005u);
    // Flag 631 marks an arrival by warp and flag 1851 one that concerns the lobby. Both are read
    // by InitBgm, so they must be set before it.
    SynGame_SetEvtBitFlg(631, c.warp ? 1 : 0);
    SynGame_SetEvtBitFlg(1851, c.lobby ? 1 : 0);
    field.SetPendingRangeBgm(c.pending);
    EXPECT_EQ(field.CheckBgmFade(field.GetCurrentBgm()), c.pending >= 0) << c.name << ": a pending range fades a change";
    field.InitBgm();
    // The flags are global and would decide the next case too, so they are cleared before its
    // field is built.
    SynGame_SetEvtBitFlg(631, 0);
    SynGame_SetEvtBitFlg(1851, 0);
    EXPECT_EQ(field.GetCurrentBgm(), c.current) << c.name;
    EXPECT_EQ(field.IsRangeBgmActive(), c.range) << c.name;
    if (c.range) {
      EXPECT_EQ(field.GetRangeBgmState(), 3) << c.name;
    }
  }
}

// Start points 1 to 25 are taken as given. Anything outside, tried here with 0 and 26, makes the
// next map record name the map being left as prevMap and sets its start point to 0, so the player
// arrives where the two maps connect.
TEST_F(FieldChangeTest, AMapChangeArrivesByTheWayBackOutsideTheStartPoints) {
  struct Case {
    int startPoint;
    bool byWayBack;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{25, false}, Case{26, true}}) {
    FieldMain field;
    build(field, "MAA08");
    const int from = field.GetMapInit().mapId;
    const int to = FieldMap::GetMapId("MAA09");
    field.ChangeMap(to, 2, 1, c.startPoint);
    // Level 1 is the exit of a plain map change, while the stage changes further down leave level
    // 0. The exit must be read before the frames run, since it is the request for them.
    EXPECT_EQ(FieldMain::ExitKeepLevel(field.GetNextExit()), 1) << c.startPoint;
    EXPECT_EQ(field.mNextMapInit.prevMap, c.byWayBack ? from : -1) << c.startPoint;
    EXPECT_EQ(field.mNextMapInit.startPoint, c.byWayBack ? 0 : c.startPoint) << c.startPoint;
    // BGM names count from one and cues from zero, so BGM_026 is cue 25, which is 0x19 in the low
    // part of the id.
    EXPECT_EQ(field.mNextMapInit.bgmId, 0x1000019) << "MAA09's BGM_026";
    runChange(field);
    EXPECT_EQ(field.GetMapInit().mapId, to) << c.startPoint;
    EXPECT_EQ(field.GetMapInit().startRoute, 2);
  }
}

TEST_F(FieldChangeTest, WarpPoint99AlwaysChangesTheStage) {
  FieldMain field;
  build(field, "MAA08");
  field.ChangeMapPoint("MAA09", 5, false);
  EXPECT_EQ(FieldMain::ExitKeepLevel(field.GetNextExit()), 1) << "same world, ordinary point";
  // The same map and the same world as in the call before, so the point alone turns the map change
  // into a stage change. It also sets flag 631, the warp mark that InitBgm looks at.
  field.ChangeMapPoint("MAA09", FieldMap::START_DODOZ_POINT, false);
  EXPECT_EQ(FieldMain::ExitKeepLevel(field.GetNextExit()), 0) << "point 99";
  EXPECT_EQ(SynGame_GetEvtBitFlg(631), 1);
  // The exit of the previous call is kept for comparison, because the refused call must leave an
  // earlier request standing and not clear it.
  const FieldMain::FieldExit before = field.GetNextExit();
  field.ChangeMapPoint("NOPE9", 1, false);
  EXPECT_EQ(field.GetNextExit(), before) << "an unknown map changes nothing";
}

// Two kinds of reset are told apart. The stage's event flags go on each stage change, while field
// item flags, the event numbers 29 and 30 and the Tera move count are lost only when the target
// belongs to another world.
TEST_F(FieldChangeTest, AStageChangeResetsByWorld) {
  struct Case {
    const char* target;
    bool otherWorld;
  };
  for (const Case& c : {Case{"MAA09", false}, Case{"AWA01", true}}) {
    FieldMain field;
    build(field, "MAA08");
    SynGame_SetFldItemFlg(3, true);
    SynGame_SetEvtNumFlg(29, 5);
    SynGame_SetEvtNumFlg(30, 6);
    SynGame_SetTeraMoveCnt(4);
    SynGame_SetEvtBitFlg(1525, 1);
    // The stage's own flags, by the ends of their ranges, and their neighbours that stay.
    struct Flag {
      int32_t number;
      bool cleared;
    };
    // The ranges cleared are 1519 to 1538, 1575 to 1580 and 1590 to 1606, and the single flags
    // 1503, 1850 and 637. Each range is tested at both ends and one number beyond, so an
    // off-by-one in a bound shows up: 1538 must go and 1539 must stay.
    const Flag flags[] = {{1518, false}, {1519, true}, {1538, true}, {1539, false}, {1574, false},
                          {1575, true},  {1580, true}, {1581, false}, {1589, false}, {1590, true},
                          {1606, true},  {1607, false}, {1503, true}, {1850, true}, {637, true}};
    // All flags are set again for the second target, since the first change has already cleared
    // some of them.
    for (const Flag& f : flags) SynGame_SetEvtBitFlg(f.number, 1);
    field.ChangeStage(FieldMap::GetMapId(c.target), 0, 3);
    for (const Flag& f : flags) EXPECT_EQ(SynGame_GetEvtBitFlg(f.number) == 0, f.cleared) << "flag " << f.number;
    EXPECT_EQ(FieldMain::ExitKeepLevel(field.GetNextExit()), 0) << c.target;
    EXPECT_EQ(field.mNextMapInit.posKind, FieldInit::ePLAYER_POS_STAGE_POINT) << c.target;
    EXPECT_EQ(SynGame_GetFldItemFlg(3) != 0, !c.otherWorld) << c.target;
    EXPECT_EQ(SynGame_GetEvtNumFlg(29), c.otherWorld ? 0 : 5) << c.target;
    EXPECT_EQ(SynGame_GetEvtNumFlg(30), c.otherWorld ? 0 : 6) << c.target;
    EXPECT_EQ(SynGame_GetTeraMoveCnt(), c.otherWorld ? 0 : 4) << c.target;
    EXPECT_EQ(SynGame_GetEvtBitFlg(1525), 0) << "the crates close on every stage change";
  }
}

TEST_F(FieldChangeTest, AStageChangeToAStagePointArrivesInFrontOfThatChangePoint) {
  constexpr int kHomeGate = 1;  // the warp number of "w_home_gate"
  FieldMain field;
  build(field, "MAA09");
  field.ChangeStage(FieldMap::GetMapId("MAA08"), 0, kHomeGate);
  // The change has to be finished first, because the place and the player's start position belong
  // to the newly built map.
  runChange(field);
  ASSERT_EQ(field.GetMapInit().posKind, FieldInit::ePLAYER_POS_STAGE_POINT);
  FieldPlace* place = field.GetMap()->GetPlace();
  ASSERT_NE(place, nullptr);
  // The map's start is in front of its first change point, another one than the gate.
  Vop::Mobile::Matrix44 shrine;
  // Elements 12 and 14 of the matrix hold the x and z of the change point's position. Any other
  // point would do here, as long as it is not the gate the player is meant to reach.
  shrine.m[12] = 300.0f;
  place->AddMapChangeInfo("w_shrine_gate", &shrine);
  Vop::Mobile::Vector3 mapStart;
  place->GetStartInfo(&mapStart, nullptr);
  Vop::Mobile::Vector3 pos;
  float dir = 0.0f;
  // The position is worked out when it is asked for, from the change points registered so far.
  // That is why the same call can fall back to the map's start now and find the gate after it has
  // been added.
  field.GetPlayer()->GetStartPosInfo(&pos, &dir);
  EXPECT_FLOAT_EQ(pos.x, mapStart.x) << "without the gate: the map's start";
  EXPECT_FLOAT_EQ(pos.z, mapStart.z);
  Vop::Mobile::Matrix44 gate;
  gate.m[12] = -120.0f;
  gate.m[14] = -60.0f;
  place->AddMapChangeInfo("w_home_gate", &gate);
  Vop::Mobile::Vector3 front;
  float frontDir = 0.0f;
  place->GetMapChangeStartInfo_ExtraChange(&front, &frontDir, kHomeGate);
  // If the gate's front were the same spot as the map's start, the checks below would pass even
  // without the gate being used.
  ASSERT_FALSE(front.x == mapStart.x && front.z == mapStart.z);
  field.GetPlayer()->GetStartPosInfo(&pos, &dir);
  EXPECT_FLOAT_EQ(pos.x, front.x);
  EXPECT_FLOAT_EQ(pos.z, front.z);
  EXPECT_FLOAT_EQ(dir, frontDir);
}

// Records what a warp does to the object it shrinks.
class RecordingTarget : public FieldMain::SubWarp::Target {
public:
  void SetScale(const Vop::Mobile::Vector3& s) override { scale = s; }
  void SetAlphaFactor(float a) override { alpha = a; }
  void SetShown(bool s) override { shown = s; }
  int FramesLeft() const override { return 0; }
  void DodozMotion() override { ++dodoz; }
  void End() override { ++ended; }
  Vop::Mobile::Vector3 scale{1.0f, 1.0f, 1.0f};
  float alpha = 1.0f;
  bool shown = true;
  int dodoz = 0;
  int ended = 0;
};

TEST_F(FieldChangeTest, ADodozWarpWaits30FramesThen30MoreBeforeThePlayerShrinks) {
  FieldMain field;
  FieldMain::SubWarp warp;
  warp.kind = 1;
  RecordingTarget target;
  int frame = 0;
  // The frame number is counted through both loops and never reset, so the second expectation
  // gives the whole time up to the shrink: 30 + 1 + 30 + 1 = 62 frames. The limits only keep a
  // broken warp from running forever.
  while (target.dodoz == 0 && frame < 100) {
    warp.Main(target, field);
    ++frame;
  }
  EXPECT_EQ(frame, 30) << "the effect loads after 30 frames";
  EXPECT_EQ(FieldMain::SubWarp::GetEffectId(1), 248);
  while (target.scale.x >= 1.0f && frame < 200) {
    warp.Main(target, field);
    ++frame;
  }
  EXPECT_EQ(frame, 30 + 1 + 30 + 1) << "one frame starts the effect, 30 wait, then the shrink";
  int guard = 0;
  // Main returns true on the frame that finishes the warp, and End must have been called exactly
  // once by then.
  while (!warp.Main(target, field) && ++guard < 100) {
  }
  EXPECT_EQ(target.ended, 1);
  EXPECT_FLOAT_EQ(target.scale.x, 1.0f) << "back to its size at the end";
  EXPECT_FALSE(target.shown) << "without fade colours the model stays hidden";
  FieldMain::SubWarp object;
  object.kind = 2;
  RecordingTarget other;
  // A single call already brings this kind to step 10, because it has no wait in front of its
  // effect.
  object.Main(other, field);
  EXPECT_EQ(other.dodoz, 0) << "a warp object loads at once and takes no Dodoz motion";
  EXPECT_EQ(object.step, 10);
}

// Only a change's fade-out and the warps hold the warp's end; a change without a fade does not.
TEST_F(FieldChangeTest, TheWarpEndWaitsForTheFadeOutAndTheWarpsOnly) {
  struct Case {
    int kind;
    bool ended;
  };
  // The question is asked directly after the change is requested, before any frame runs. Kind 6
  // has nothing to wait for and is ended at once; the other kinds still have their fade-out or
  // warp ahead of them.
  for (const Case& c : {Case{6, true}, Case{2, false}, Case{1, false}, Case{0, false}}) {
    FieldMain field;
    build(field, "MAA08");
    FieldInit::MapInit next;
    next.mapId = FieldMap::GetMapId("MAA08");
    field.ChangeStageCommon(7, next, c.kind, false);
    EXPECT_EQ(field.IsEndWarpEffect(), c.ended) << c.kind;
  }
}

// Each warp kind has its start and load sounds, its effect and its wait; the Dodoz kinds take
// the Dodoz motion. The shrink speeds up by 0.05 a frame.
TEST_F(FieldChangeTest, EachWarpKindHasItsSoundsEffectAndWait) {
  struct Case {
    int kind;
    uint32_t start, load;
    int effect, wait;
    bool dodoz;
  };
  // A load sound or effect of 0 means that the kind has none. Kinds 1 and 5 share effect 248 and
  // the Dodoz motion, but only kind 1 waits 30 frames for it.
  const Case cases[] = {{1, 0x1000127u, 0x1000142u, 248, 30, true}, {2, 0x100015Du, 0, 258, 0, false},
                        {3, 0x1000142u, 0, 259, 0, false},          {4, 0x1000142u, 0, 260, 0, false},
                        {5, 0x100033Eu, 0x100033Eu, 248, 0, true},  {9, 0x1000142u, 0, 0, 0, false}};
  FieldMain field;
  for (const Case& c : cases) {
    EXPECT_EQ(FieldMain::SubWarp::GetStartSeId(c.kind), c.start) << c.kind;
    EXPECT_EQ(FieldMain::SubWarp::GetSeId(c.kind), c.load) << c.kind;
    EXPECT_EQ(FieldMain::SubWarp::GetEffectId(c.kind), c.effect) << c.kind;
    EXPECT_EQ(FieldMain::SubWarp::GetWaitCount(c.kind), c.wait) << c.kind;
    FieldMain::SubWarp warp;
    warp.kind = static_cast<uint8_t>(c.kind);
    RecordingTarget target;
    int frames = 0;
    while (warp.step == 0 && frames < 100) {
      warp.Main(target, field);
      ++frames;
    }
    // Leaving step 0 takes one call of Main even without a wait, hence the lower bound of 1 for
    // kinds whose wait is 0.
    EXPECT_EQ(frames, std::max(c.wait, 1)) << c.kind;
    EXPECT_EQ(target.dodoz, c.dodoz ? 1 : 0) << c.kind;
  }
  FieldMain::SubWarp warp;
  warp.kind = 2;
  RecordingTarget target;
  // The loop stops on the first frame that makes the target narrower, so widths begins with the
  // first shrink step. The steps are 0.1, 0.15 and 0.2, giving 0.9, 0.75 and 0.55, and the height
  // gains what the width loses: 1 + 0.45 = 1.45.
  for (int i = 0; i < 100 && target.scale.x >= 1.0f; ++i) warp.Main(target, field);
  std::vector<float> widths{target.scale.x};
  for (int i = 0; i < 2; ++i) {
    warp.Main(target, field);
    widths.push_back(target.scale.x);
  }
  ASSERT_EQ(widths.size(), 3u);
  EXPECT_NEAR(widths[0], 0.9f, 1e-5f);
  EXPECT_NEAR(widths[1], 0.75f, 1e-5f);
  EXPECT_NEAR(widths[2], 0.55f, 1e-5f);
  EXPECT_NEAR(target.scale.y, 1.45f, 1e-5f) << "it stretches as it narrows";
}

TEST_F(FieldChangeTest, AWarpOnThePlayerShrinksAndFadesItsModelAndRestoresIt) {
  FieldMain field;
  build(field, "MAA08");
  FieldPlayer& player = *field.GetPlayer();
  field.SetWarpEffect(1, nullptr, false);
  float smallest = 1.0f;
  float faintest = 1.0f;
  bool dodoz = false;
  // The extremes are collected after each frame, because the warp restores scale and alpha when it
  // ends. Looking only at the final values could not tell a complete warp from one that never
  // touched the model.
  for (int i = 0; i < 300 && !field.IsEndWarpEffect(); ++i) {
    field.Update();
    smallest = std::min(smallest, player.getScale().x);
    faintest = std::min(faintest, player.getAlphaRate());
    dodoz = dodoz || player.mMotion == 34;
  }
  EXPECT_TRUE(field.IsEndWarpEffect());
  EXPECT_TRUE(dodoz) << "the player takes its Dodoz motion";
  EXPECT_FLOAT_EQ(smallest, 0.0f) << "the player shrinks to nothing";
  EXPECT_FLOAT_EQ(faintest, 0.0f) << "and fades out";
  EXPECT_FLOAT_EQ(player.getScale().x, 1.0f) << "back to its size at the end";
  EXPECT_FLOAT_EQ(player.getAlphaRate(), 1.0f);
}

TEST_F(FieldChangeTest, ImportRefusesABlockThatCannotPlaceThePlayer) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int16_t mapId;
    float time;
    float x;
    bool applied;
  };
  // One good block is followed by blocks with a single bad value each: a map number below or above
  // the accepted ones, a time that is not a number, and an infinite coordinate. One such value
  // refuses the whole block.
  const Case cases[] = {{12, 100.0f, 1.0f, true},     {-1, 100.0f, 1.0f, false},  {234, 100.0f, 1.0f, false},
                        {12, nan, 1.0f, false},       {12, 100.0f, INFINITY, false}};
  for (const Case& c : cases) {
    FieldMain field;
    FLD_INFO info{};
    info.worldId = 2;
    info.mapId = c.mapId;
    info.time = c.time;
    info.pos[0] = c.x;
    field.Import(&info);
    if (c.applied) {
      EXPECT_EQ(field.mNextMapInit.mapId, 12);
      EXPECT_EQ(field.mNextStageInit.world, 2);
    } else {
      // A refused block leaves the new game's start in place, with its own map, world and a finite
      // time. World 2 from the block must not be taken over by itself, or map and world would no
      // longer match.
      EXPECT_EQ(field.mNextMapInit.mapId, FieldMap::GetMapId("MAA08")) << c.mapId << " " << c.time;
      EXPECT_EQ(field.mNextStageInit.world, 7) << "the new game's world";
      EXPECT_TRUE(std::isfinite(field.mNextMapInit.time[0]));
    }
  }
}

TEST_F(FieldChangeTest, ScenarioSkipToAnotherKindBeforeAnyChoiceTakesKindZero) {
  struct Case {
    int first;
    int second;
    const char* target;
  };
  // Kinds 0 to 5 each have a target map. A value outside that range keeps the kind chosen before,
  // so 2 followed by 9 stays with CWA01, 4 followed by -1 with EDA03 and 3 followed by 6 with
  // DWA01. With 9 twice nothing was ever chosen and kind 0's AWA01 is taken.
  for (const Case& c : {Case{9, 9, "AWA01"}, Case{2, 9, "CWA01"}, Case{4, -1, "EDA03"}, Case{1, 1, "BWA01"},
                        Case{3, 6, "DWA01"}, Case{5, 5, "FWA01"}}) {
    FieldMain field;
    field.RangeBgmPlay(3);
    ASSERT_TRUE(field.IsRangeBgmActive());
    field.ChangeFastAdventureDodoz(c.first);
    field.ChangeFastAdventureDodoz(c.second);
    EXPECT_EQ(field.mNextMapInit.mapId, FieldMap::GetMapId(c.target)) << c.first << " " << c.second;
    EXPECT_EQ(SynGame_GetEvtBitFlg(1282), 1);
    EXPECT_FALSE(field.IsRangeBgmActive()) << "the skip switches the range BGM off";
    EXPECT_EQ(field.GetRangeBgmState(), -1);
  }
}

TEST_F(FieldChangeTest, AMapChangeClearsTheAreaFlagsAndAWarpIntoQaa05ArrangesNoBgmFade) {
  struct Case {
    const char* target;
    bool warp;
    int32_t fadeCount;
  };
  // A plain map change arranges no fade by itself and a warp arranges one of 20 frames. QAA05 is
  // the exception among the warp targets tried here.
  for (const Case& c : {Case{"MAA09", false, 0}, Case{"MAA09", true, 20}, Case{"QAA05", true, 0}}) {
    FieldMain field;
    build(field, "AWA01");
    // 1590 and 1606 are the ends of the range cleared on a map change; 1589 and 1607 lie just
    // outside and must survive.
    for (int flag : {1589, 1590, 1606, 1607}) SynGame_SetEvtBitFlg(flag, 1);
    const int mapId = FieldMap::GetMapId(c.target);
    ASSERT_GE(mapId, 0) << c.target;
    if (c.warp) {
      field.ChangeMapDodoz(mapId, 1, false, false, true);
    } else {
      field.ChangeMap(mapId, 0, 0, 0);
    }
    EXPECT_EQ(field.GetBgmFadeCount(), c.fadeCount) << c.target << " " << c.warp;
    EXPECT_EQ(SynGame_GetEvtBitFlg(1589), 1) << c.target;
    EXPECT_EQ(SynGame_GetEvtBitFlg(1590), 0) << c.target;
    EXPECT_EQ(SynGame_GetEvtBitFlg(1606), 0) << c.target;
    EXPECT_EQ(SynGame_GetEvtBitFlg(1607), 1) << c.target;
    // These two are the flags the change leaves set, so the test clears them itself before the
    // next case.
    SynGame_SetEvtBitFlg(1589, 0);
    SynGame_SetEvtBitFlg(1607, 0);
  }
}

TEST_F(FieldChangeTest, TheWayBackFromADemoStopsOrKeepsTheBgmByItsRequest) {
  StaticInstance::mScript = std::make_unique<sScript>();
  struct Case {
    int32_t bgm;
    int32_t expected;
    bool stopped;
  };
  // The BGM request has three meanings: 0 stops the music, -1 makes no request and takes the
  // target map's own track, and an id is passed on as it is. In the last two cases the present
  // music goes on playing for now.
  for (const Case& c : {Case{0, 0, true}, Case{-1, 0x1000019, false}, Case{0x1000005, 0x1000005, false}}) {
    FieldMain field;
    build(field, "MAA08");
    field.InitBgm();
    ASSERT_NE(field.GetCurrentBgm(), 0u);
    sScript& s = *StaticInstance::mScript;
    s.m_return_map = FieldMap::GetMapId("MAA09");
    s.m_return_bgm = c.bgm;
    // The demo may have locked the BGM. ChangeField has to lift the lock, or the field could not
    // control its music after the return.
    s.m_bgm_lock[0] = s.m_bgm_lock[1] = 1;
    field.ChangeField();
    EXPECT_EQ(field.mNextMapInit.bgmId, c.expected) << c.bgm;
    EXPECT_EQ(field.GetCurrentBgm() == 0, c.stopped) << c.bgm;
    EXPECT_EQ(FieldMain::ExitNextScene(field.GetNextExit()), 8);
    EXPECT_EQ(s.m_return_map, -1) << "each request is read once";
    EXPECT_EQ(s.m_return_bgm, -1);
    EXPECT_EQ(s.m_bgm_lock[0], 0);
  }
}

// The way back from a demo reads each request into the next map record: a start point, a
// position, a weather flip; the stored decay level comes back.
TEST_F(FieldChangeTest, TheWayBackFromADemoPlacesThePlayerByItsRequests) {
  StaticInstance::mScript = std::make_unique<sScript>();
  struct Case {
    const char* name;
    int point;
    bool position;
    bool flip;
    int posKind;
  };
  // A posKind of -1 in the last row means that the kind of position is not checked there, since
  // that case makes no request for a place.
  const Case cases[] = {{"point", 3, false, false, FieldInit::ePLAYER_POS_POINT},
                        {"position", -1, true, false, FieldInit::ePLAYER_POS_STORED},
                        {"weather flip", -1, false, true, -1}};
  for (const Case& c : cases) {
    FieldMain field;
    build(field, "MAA08");
    // Level 3 is stored and then overwritten with 0, so finding 3 again after ChangeField shows
    // that it came from the stored state and was not simply left alone.
    SynGame_SetDizavDecayLevel(3);
    field.Store_FieldState();
    SynGame_SetDizavDecayLevel(0);
    sScript& s = *StaticInstance::mScript;
    s.m_return_map = FieldMap::GetMapId("MAA09");
    s.m_return_point = c.point;
    s.m_return_pos_set = c.position ? 1 : 0;
    s.m_return_pos = Vop::Mobile::Vector3(1.0f, 2.0f, 3.0f);
    s.m_return_dir = 0.5f;
    s.m_return_flip_weather = c.flip ? 1 : 0;
    // The weather is read before the change, because the flip is judged against it: state 0
    // becomes 1 and any other state becomes 0. The new weather then gets a time of 3600 and no
    // successor.
    const int weather = field.GetMapInit().weatherState;
    field.ChangeField();
    const FieldInit::MapInit& next = field.mNextMapInit;
    EXPECT_EQ(next.mapId, FieldMap::GetMapId("MAA09")) << c.name;
    EXPECT_FLOAT_EQ(next.time[0], field.GetMapInit().time[0]) << "no world: the current map's clock, " << c.name;
    if (c.posKind >= 0) {
      EXPECT_EQ(next.posKind, c.posKind) << c.name;
    }
    if (c.point >= 0) {
      EXPECT_EQ(next.warpPoint, c.point) << c.name;
    }
    if (c.position) {
      EXPECT_FLOAT_EQ(next.pos[2], 3.0f) << c.name;
      EXPECT_FLOAT_EQ(next.dir, 0.5f) << c.name;
    }
    if (c.flip) {
      EXPECT_EQ(next.weatherState, weather == 0 ? 1 : 0) << c.name;
      EXPECT_FLOAT_EQ(next.weather[0], 3600.0f) << c.name;
      EXPECT_EQ(next.nextWeather, -1) << c.name;
    }
    EXPECT_EQ(SynGame_GetDizavDecayLevel(), 3) << c.name;
    EXPECT_EQ(FieldMain::ExitKeepLevel(field.GetNextExit()), 0) << c.name;
  }
}

// A field block taken from the save, or the lobby's way back, rebuilds the whole field.
TEST_F(FieldChangeTest, AFieldBlockOrTheLobbysWayBackRebuildsTheWholeField) {
  // The two ways differ in where the block comes from: the lobby's return reads the one in the
  // game data, while ChangeByFieldInfo takes a pointer. Both must leave level 0 and next scene 8,
  // but only the return may clear flag 1851.
  for (const bool lobby : {false, true}) {
    FieldMain field;
    build(field, "MAA08");
    SynGame_SetEvtBitFlg(1851, 1);
    FLD_INFO info{};
    info.worldId = 2;
    info.mapId = static_cast<int16_t>(FieldMap::GetMapId("MAA09"));
    if (lobby) {
      *SynGame_GetFldInfo() = info;
      field.ReturnToField_FromNetworkLobby();
    } else {
      field.ChangeByFieldInfo(&info);
    }
    EXPECT_EQ(field.mNextMapInit.mapId, info.mapId) << lobby;
    EXPECT_EQ(FieldMain::ExitKeepLevel(field.GetNextExit()), 0) << lobby;
    EXPECT_EQ(FieldMain::ExitNextScene(field.GetNextExit()), 8) << lobby;
    EXPECT_EQ(SynGame_GetEvtBitFlg(1851), lobby ? 0 : 1) << "the lobby's mark ends with its way back";
    SynGame_SetEvtBitFlg(1851, 0);
  }
}

}  // namespace

namespace {

TEST_F(FieldChangeTest, LanaloutaRunsTheClockFastToTheOtherPartOfTheDay) {
  struct Case {
    float start;
    float target;
    int frames;  // with the first frame's own step of 1
  };
  // By day the target is nightfall at 15120, by night it is 7560 on the next day. From 15000 the
  // steps are 1, 100 and 19. From 20000 there are 1600 units to the end of the day and 7560 after
  // it, 9160 in all: 1, then 91 steps of 100, then 59, which makes 93 frames.
  for (const Case& c : {Case{15000.0f, 15120.0f, 3}, Case{15100.0f, 15120.0f, 2}, Case{20000.0f, 7560.0f, 93}}) {
    FieldMain field;
    build(field, "AWA01");
    setTime(field, c.start);
    FieldMain::SubLanalouta step;
    // Two calls are needed before the target is set, and neither may report the end yet.
    ASSERT_FALSE(step.Main(false, field));
    ASSERT_FALSE(step.Main(false, field));
    EXPECT_FLOAT_EQ(step.target, c.target) << c.start;
    FieldEnvironment* env = field.GetMap()->GetEnvironment();
    // Each frame the clock moves by the step the performance set (1 before it set one).
    int frames = 0;
    bool done = false;
    while (!done && frames < 200) {
      // The test moves the clock itself in place of the environment's own frame, so that the
      // performance's rate is the only thing deciding the step. The wrap at DAY_LENGTH is what
      // lets the third case reach a target smaller than its start.
      float next = env->GetTime() + env->GetTimeRate();
      if (next >= FieldEnvironment::DAY_LENGTH) next -= FieldEnvironment::DAY_LENGTH;
      setTime(field, next);
      EXPECT_LE(env->GetTimeRate(), 100.0f);
      done = step.Main(false, field);
      ++frames;
    }
    EXPECT_FLOAT_EQ(env->GetTimeRate(), 1.0f) << "the clock runs normally again";
    const float t = env->GetTime();
    EXPECT_TRUE(done) << c.start;
    EXPECT_FLOAT_EQ(t, c.target) << c.start;
    EXPECT_EQ(frames, c.frames) << c.start << ": at most 100 units a frame, through the end of the day";
  }
  // A clock that went past the target ends the run instead of going round the day again.
  FieldMain field;
  build(field, "AWA01");
  setTime(field, 15000.0f);
  FieldMain::SubLanalouta step;
  step.Main(false, field);
  step.Main(false, field);
  // 15130 is 10 units beyond the target. Waiting for an exact hit from there would need almost
  // another whole day.
  setTime(field, 15130.0f);
  EXPECT_TRUE(step.Main(false, field)) << "past the target";
  EXPECT_FLOAT_EQ(field.GetMap()->GetEnvironment()->GetTimeRate(), 1.0f);
}

TEST_F(FieldChangeTest, LeavingStealthInAFrozenMotionStopsOnlyTheStep) {
  struct Case {
    int32_t motion;
    bool enter;
    bool frozen;
  };
  // Motions 20 and 50 freeze the player only on leaving stealth; entering with motion 20 is
  // treated like any other motion. A frozen player has its animation step set to 0 and keeps its
  // motion, while otherwise it goes into waiting.
  for (const Case& c : {Case{20, false, true}, Case{50, false, true}, Case{4, false, false}, Case{20, true, false}}) {
    FieldMain field;
    field.GetPlayer()->mMotion = c.motion;
    field.GetPlayer()->setAnimStepFrame(1.0f);
    EXPECT_EQ(field.CheckChangeMotFromStealth(c.enter), !c.frozen) << c.motion;
    // The step is set back to 1 so that the result below comes from ChangeStealth alone and not
    // from the check before it.
    field.GetPlayer()->setAnimStepFrame(1.0f);
    field.ChangeStealth(c.enter);
    EXPECT_EQ(field.GetPlayer()->mAnimStep, c.frozen ? 0.0f : 1.0f) << c.motion;
    EXPECT_EQ(field.GetPlayer()->IsWaiting(), !c.frozen) << "otherwise the player stops";
    EXPECT_TRUE(field.HasSubState());
  }
}

TEST_F(FieldChangeTest, TheFrameEntersTheWantedStealthThroughAFlash) {
  FieldMain field;
  build(field, "AWA01");
  field.SetWantStealth(true);
  // The flag is only a wish; the field's frame picks it up and starts the performance. The first
  // loop runs until the player's state changes, the second until the performance has let go of the
  // field.
  for (int i = 0; i < 120 && field.GetPlayer()->mStealth == 0; ++i) field.Update();
  EXPECT_EQ(field.GetPlayer()->mStealth, 1);
  for (int i = 0; i < 120 && field.HasSubState(); ++i) field.Update();
  EXPECT_FALSE(field.HasSubState());
  EXPECT_EQ(field.GetStopCount(), 0) << "the hold ends with the performance";
}

// Swimming, the player keeps floating instead of stopping and the performance waits 30 frames.
TEST_F(FieldChangeTest, ASwimmingPlayerFloatsThroughTheStealthPerformance) {
  int footFrames = 0;
  // The walking case must come first, because it measures the frame count that the swimming case
  // is compared with.
  for (const uint8_t swimming : {uint8_t{0}, uint8_t{1}}) {
    FieldMain field;
    build(field, "AWA01");
    FieldPlayer* player = field.GetPlayer();
    player->mSwimming = swimming;
    player->mMotion = 4;
    field.SetWantStealth(true);
    field.ChangeStealth(true);
    EXPECT_EQ(player->IsWaiting(), swimming == 0) << "on foot the player stops";
    EXPECT_EQ(player->mMotion == FieldPlayer::MOT_FLOAT, swimming != 0) << "swimming it floats";
    int frames = 0;
    for (; frames < 200 && player->mStealth == 0; ++frames) field.Update();
    EXPECT_EQ(player->mStealth, 1) << int(swimming);
    if (swimming == 0) {
      footFrames = frames;
    } else {
      // On foot the wait ends on its first frame, swimming on its thirtieth.
      EXPECT_EQ(frames, footFrames + 29) << "the performance waits 30 frames";
    }
  }
}

TEST_F(FieldChangeTest, LanarionOnAMapWithoutWeatherDoesNothing) {
  FieldMain field;
  build(field, "MAA08");
  const FieldEnvironment* env = field.GetMap()->GetEnvironment();
  ASSERT_NE(env, nullptr);
  field.ChangeWeatherLanarion();
  // The expectation follows the map's own weather setting, so the performance and its sub-state
  // must run exactly when the weather is enabled.
  EXPECT_EQ(field.HasSubState(), env->GetWeatherEnabled());
  EXPECT_EQ(field.IsLanarionRunning(), env->GetWeatherEnabled());
}

}  // namespace

namespace {

TEST_F(FieldChangeTest, AKeyDoorToAnUnknownKeyChangesNothing) {
  FieldMain field;
  build(field, "MAA08");
  field.ChangeStage_FromWonderDoor(123456, 0);
  // An exit of -1 means that no change is requested. The exit used by build must therefore have
  // been taken back by the time the field runs.
  EXPECT_EQ(field.GetNextExit(), -1);
  EXPECT_FALSE(field.HasSubState() && FieldMain::ExitKeepLevel(field.GetNextExit()) == 0);
}

}  // namespace

namespace {

TEST_F(FieldChangeTest, AChangeDoesNotWaitForAFadeTheBgmControlCannotRun) {
  StaticInstance::mScript = std::make_unique<sScript>();
  FieldMain field;
  build(field, "AWA01");
  field.InitBgm();
  const uint32_t playing = field.GetCurrentBgm();
  ASSERT_NE(playing, 0u);
  // The lock is set only after the music has started, because it would get in the way of starting
  // it.
  StaticInstance::mScript->m_bgm_lock[0] = 1;
  field.ChangeMap(FieldMap::GetMapId("MAA09"), 0, 0, 0);
  // The fade is arranged on top of the running change, which would normally wait for it. Under the
  // lock the fade never progresses, so waiting would hold the change forever and the loop would
  // reach its limit of 200.
  field.ArrangeBgmFade(true);
  int frames = 0;
  while (field.HasSubState() && ++frames < 200) field.Update();
  EXPECT_LT(frames, 200) << "the change ends under the script's BGM lock";
  StaticInstance::mScript->m_bgm_lock[0] = 0;
}

}  // namespace

namespace {

// The end message needs the window's scene and fonts.
class FieldToramanaTest : public FieldChangeTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-toramana-", {"fonts", "scenes"}, &s_out));
    // File lookups go through one global root folder, so it points to the sample data for this
    // suite and is set back to the working folder afterwards.
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(s_out);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  void SetUp() override {
    FieldChangeTest::SetUp();
    StaticInstance::mGameFontDirect = std::make_unique<GameFontDirect>();
    StaticInstance::mMessageFontDirect = std::make_unique<GameFontDirect>();
  }
  void TearDown() override {
    // The base class goes first and clears the maps and the script while the fonts still exist;
    // the fonts are then released in the reverse order of their creation.
    FieldChangeTest::TearDown();
    StaticInstance::mMessageFontDirect.reset();
    StaticInstance::mGameFontDirect.reset();
  }
  static std::filesystem::path s_out;
};
// A static data member that is not inline needs this one definition outside its class.
std::filesystem::path FieldToramanaTest::s_out;

// The protected walk counts down; the end comes only when it is used up, and waits for the window.
TEST_F(FieldToramanaTest, TheToramanaEndsWhenItsWalkIsUsedUpAndWaitsForAClosedWindow) {
  // The distance is set before the field is built, since the area build looks at it to decide
  // whether to watch for the end.
  SynGame_SetToramanaDist(100.0f);
  FieldMain field;
  build(field, "AWA01");
  ASSERT_TRUE(field.IsToramanaCheck()) << "the area build arms the check";
  ASSERT_NE(field.GetPlayer(), nullptr);
  ASSERT_NE(field.GetMessageWindow(), nullptr);
  field.Update();
  EXPECT_FLOAT_EQ(SynGame_GetToramanaDist(), 100.0f) << "distance left: the spell goes on";
  // The player's trap callback is how walked distance reaches the game data: 100 - 40 leaves 60.
  // Calling it directly saves moving the player.
  field.GetPlayer()->GetTrapCallback()(40.0f);
  EXPECT_FLOAT_EQ(SynGame_GetToramanaDist(), 60.0f);
  field.Update();
  EXPECT_TRUE(field.IsToramanaCheck());

  field.GetMessageWindow()->RequestOpenWindow(0, true);
  // These 60 use up the walk exactly, yet the stored distance stays above 0 while the window is
  // open. The 0 is written only when the end is really carried out, together with the message.
  field.GetPlayer()->GetTrapCallback()(60.0f);
  field.Update();
  EXPECT_TRUE(field.IsToramanaCheck()) << "an open window keeps the check for a later frame";
  EXPECT_GT(SynGame_GetToramanaDist(), 0.0f);

  field.GetMessageWindow()->ForceClose();
  // Nor while the field's input is not in its normal state.
  ASSERT_NE(field.GetInput(), nullptr);
  // Window and input are checked one after the other, so each condition is seen blocking the end
  // by itself before both are released.
  field.GetInput()->SetInputState(1);
  EXPECT_FALSE(field.ToramanaOverAble()) << "input not normal";
  field.GetInput()->SetInputState(0);
  field.Update();
  EXPECT_FALSE(field.IsToramanaCheck());
  EXPECT_FLOAT_EQ(SynGame_GetToramanaDist(), 0.0f);
  EXPECT_TRUE(field.GetMessageWindow()->IsOpen()) << "the end message";
  EXPECT_EQ(field.GetPlayer()->mState, 0);
}

}  // namespace

namespace {

// Adds a key of type 5 with zeroed contents to the saved keys and returns its id. An id of 0 means
// that no key was added, which is why the callers assert on it.
unsigned addPostGameKey() {
  END_CONTENTS_KEY_DATA data{};
  const unsigned uid = SynGame_AddKey(5, 3);
  SynGame_SetEndContentsKey(uid, &data);
  return uid;
}

// Leaving the rest floor moves the count on; any other floor leaves it to the floor's script.
TEST_F(FieldChangeTest, AMapChangeFromAPostGameRestFloorMovesTheStageCountOn) {
  FieldMain field;
  build(field, "AWA01");
  const unsigned uid = addPostGameKey();
  ASSERT_NE(uid, 0u);
  // The field is given its key directly, as if the player had entered through a key door, so that
  // ChangeMap finds a play status to update.
  field.mpFieldKey = std::make_unique<FieldKey>(*SynGame_GetKeyInfo(uid));
  ASSERT_TRUE(field.mpFieldKey->IsEndContentsKey());
  struct Case {
    bool rest;
    int count, newCount;
  };
  // Count 4 with the rest mark becomes 5 and loses the mark. Without the mark the count of 3 must
  // stay, since adding one here as well would count the floor twice.
  for (const Case& c : {Case{true, 4, 5}, Case{false, 3, 3}}) {
    FieldKeyPlayStatus& status = field.mpFieldKey->GetPlayStatus();
    status.EndContentsParamUpdate(7);
    status.SetStageCount(c.count);
    status.SetMiddleBoss(c.rest);
    field.ChangeMap(FieldMap::GetMapId("MAA08"), 0, 0, 1);
    EXPECT_EQ(status.GetStageCount(), c.newCount) << c.rest;
    EXPECT_FALSE(status.IsMiddleBoss());
    // The change is played to its end so that the next case does not begin in the middle of one.
    runChange(field);
  }
  field.mpFieldKey.reset();
}

// The key door writes the stage the player has reached into the saved key before entering.
TEST_F(FieldChangeTest, APostGameKeyDoorMovesTheSavedKeyToTheReachedStage) {
  FieldMain field;
  build(field, "AWA01");
  const unsigned uid = addPostGameKey();
  ASSERT_NE(uid, 0u);
  // Current returns a reference to a status shared beyond this field, so the setters act on the
  // very object that the key door reads.
  FieldKeyPlayStatus& status = FieldKeyPlayStatus::Current();
  status.SetUse(true);
  SynGame_GetGameData()->end_contents_dungeon.stage_num = 7;
  status.EndContentsParamUpdate(7);
  status.SetStageCount(2);
  status.SetMiddleBoss(false);
  field.ChangeStage_FromWonderDoor(static_cast<int>(uid), 6);
  // The key was added with zeroed contents, so a kind of 2 can only have been written by the door.
  EXPECT_EQ(SynGame_GetKeyInfo(uid)->endcontents.kind, 2) << "count 2 is the middle boss";
  // Assigning through the reference puts the shared status back to its defaults; otherwise later
  // tests would find a post-game key in use.
  status = FieldKeyPlayStatus{};
}

}  // namespace

namespace {

// The common gate map belongs to no world: the next stage takes the scenario key's own world.
TEST_F(FieldChangeTest, AScenarioKeyDoorEntersTheKeysOwnWorld) {
  struct Case {
    uint8_t index;
    int world;
  };
  // The key's world_id counts from one while the field's worlds count from zero: 1 gives 0, 3
  // gives 2 and 7 gives 6. The value 0 wraps round to world 7.
  for (const Case& c : {Case{1, 0}, Case{0, 7}, Case{3, 2}, Case{7, 6}}) {
    FieldMain field;
    build(field, "MAA08");
    const unsigned uid = SynGame_AddKey(1, 0);
    ASSERT_NE(uid, 0u);
    // The world is written into the saved key before the door is used, because the door is given
    // only the key's id and looks the rest up.
    SynGame_GetKeyInfo(uid)->scenario.world_id = c.index;
    field.ChangeStage_FromWonderDoor(static_cast<int>(uid), 6);
    EXPECT_EQ(field.mNextStageInit.world, c.world) << int{c.index};
    EXPECT_EQ(field.mNextStageInit.keyUid, static_cast<int>(uid));
  }
}

}  // namespace
