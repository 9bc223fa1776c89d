/*
 * Checks the field's clock and weather: how time wraps and stops, when the weather switches, how
 * its look follows and what carries over to the next map. The map tests write a floor's tables,
 * call InitMap and usually InitArea, then Update once per frame with a FrameInfo describing the
 * player's situation. Two weather states run side by side: the logical one, which the timer
 * switches, and the look, a FieldWeather that blends from 0 for fine to 1 for bad. Chances of 0 or
 * 1 make the weather draws certain.
 */
#include "Tarno/Field/FieldEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>

#include "FloorFiles.h"
#include "RecordingEffects.h"
#include "Tarno/Field/FieldMap.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldKey.h"
#include "romgen/FloorTableWriter.h"

namespace {

using Env = FieldEnvironment;

// A floor with the clock and weather switched on and its weather chances from the table.
class FieldEnvironmentTest : public ::testing::Test {
protected:
  // The save data is one global block, so it is zeroed before and after each test to keep values
  // from reaching the next one.
  FieldEnvironmentTest() : files("field_env_") {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
  ~FieldEnvironmentTest() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }

  // The last three arguments are chances from 0 to 1: that a start is fine, that fine turns bad
  // and that bad turns fine. They go into map.nut in that order.
  void writeFloor(bool time, bool weather, float startFine, float fineToBad, float badToFine) {
    romgen::CommonMapInfoWriter w;
    romgen::CommonMapInfoWriter::Map m;
    m.name = "AWA01";
    m.time = time;
    m.weather = weather;
    w.add(m);
    files.write("Param/CommonMapInfo.bin", w.bytes());
    romgen::MeshParamWriter meshes;
    files.write("Param/MeshParam.bin", meshes.bytes());
    files.write("Field/Table/map.nut", "Weather_Setting <- [\"AWA01\", " + std::to_string(startFine) + ", " +
                                           std::to_string(fineToBad) + ", " + std::to_string(badToFine) + "];\n");
    ASSERT_TRUE(floor.Init("AWA01", false));
  }

  // Clock and weather running, the player on a spot where the weather shows.
  static Env::FrameInfo onChangeable() {
    Env::FrameInfo f;
    f.hasPlayer = true;
    f.playerOnChangeable = true;
    return f;
  }

  FloorFiles files;
  FieldFloorData floor;
};

TEST(FieldEnvironmentRules, TwilightAndEffectiveWait) {
  // The day is 21600 frames long. One twilight runs from 14220 up to 16020, the other from 20700
  // across the wrap up to 900; the upper ends are already outside.
  struct Case {
    float t;
    bool twilight;
  } cases[] = {{20699, false}, {20700, true}, {0, true}, {899.5f, true}, {900, false}, {14219, false},
               {14220, true}, {16019, true}, {16020, false}, {7560, false}};
  for (const auto& c : cases) EXPECT_EQ(Env::IsTwilight(c.t), c.twilight) << c.t;

  // A fresh 900-frame change to bad counts after 720 frames, to fine after 180; past the point
  // already, the rest counts; under one frame there is nothing to wait for.
  EXPECT_FLOAT_EQ(Env::EffectiveWait(900, 0, Env::WEATHER_BAD), 720);
  // The blend falls from 1 here and passes 0.8 after a fifth of the way, which is why fine counts
  // so much sooner than bad.
  EXPECT_NEAR(Env::EffectiveWait(900, 0, Env::WEATHER_FINE), 180, 1e-3);
  // 100 of the 900 frames are left, and the result is 0.8 of them.
  EXPECT_FLOAT_EQ(Env::EffectiveWait(900, 800, Env::WEATHER_BAD), 80);
  EXPECT_FLOAT_EQ(Env::EffectiveWait(1, 0, Env::WEATHER_BAD), -1);
}

TEST(FieldEnvironmentRules, WorldFlags) {
  // A result of -1 means the world has no such flag. The start-bad flags stop before world 4, the
  // time-stop flags before world 6.
  EXPECT_EQ(Env::GetTimeStopFlag(0), 70);
  EXPECT_EQ(Env::GetWeatherStopFlag(5), 375);
  EXPECT_EQ(Env::GetScenarioClearFlag(3), 474);
  EXPECT_EQ(Env::GetStartBadFlag(3), 80);
  EXPECT_EQ(Env::GetStartBadFlag(4), -1);
  EXPECT_EQ(Env::GetTimeStopFlag(6), -1);
  EXPECT_EQ(Env::GetWeatherStopFlag(-1), -1);
}

TEST(FieldWeatherLook, ReversalContinuesFromTheSameLook) {
  // A look starts as a finished fine one, as the area set-up leaves it.
  FieldWeather w;
  // ChangeWeather takes the target, 0 for fine or 1 for bad, and the length in frames; it returns
  // how many of those frames count as done.
  w.ChangeWeather(0, 1);
  w.Update(true);
  w.ChangeWeather(1, 100);
  for (int i = 0; i < 30; ++i) w.Update(true);
  EXPECT_NEAR(w.GetBlend(), 0.3f, 1e-5);
  // Back to fine at 30 % done: the new transition starts at 70 % of its length.
  EXPECT_NEAR(w.ChangeWeather(0, 200), 140.0f, 1e-4);
  // Frame 141 of 200 is a progress of 0.705; on the way to fine the blend is one minus that,
  // 0.295.
  w.Update(true);
  EXPECT_NEAR(w.GetBlend(), 1.0f - 141.0f / 200.0f, 1e-5);
  // The same target on a new length keeps its progress.
  EXPECT_NEAR(w.ChangeWeather(0, 100), 70.5f, 1e-4);
  w.Update(false);
  EXPECT_NEAR(w.GetProgress(), 0.705f, 1e-5);
  // The visual state turns bad only above 0.8.
  FieldWeather v;
  v.ChangeWeather(0, 1);
  v.Update(true);
  v.ChangeWeather(1, 10);
  // Eight of ten frames give 0.8, which is not yet above the limit; the ninth gives 0.9.
  for (int i = 0; i < 8; ++i) v.Update(true);
  EXPECT_EQ(v.GetVisualState(), 0);
  v.Update(true);
  EXPECT_EQ(v.GetVisualState(), 1);
  // A zero length completes at once instead of dividing by zero.
  FieldWeather z;
  z.ChangeWeather(1, 0);
  z.Update(true);
  EXPECT_EQ(z.GetBlend(), 1.0f);
}

TEST_F(FieldEnvironmentTest, ClockWrapsAndSchedulePoints) {
  writeFloor(true, false, 1, 0, 0);
  Env env;
  Env::Stored s;
  s.time = 21599.5f;
  env.InitMap(s, &floor, nullptr, 0);
  env.InitArea(&floor, onChangeable());
  env.Update(onChangeable());
  EXPECT_FLOAT_EQ(env.GetTime(), 0.5f);
  // A point is 3600 frames, a minute 1800 and a second 30, with points counted from 1. For 15119
  // that makes point 4 + 1, minute 8 and 719 / 30 = 23 seconds.
  struct Case {
    float t;
    int point, minute, second;
  } cases[] = {{0, 1, 0, 0}, {3599, 1, 1, 59}, {3600, 2, 2, 0}, {15119, 5, 8, 23}, {21599, 6, 11, 59}};
  for (const auto& c : cases) {
    s.time = c.t;
    env.InitMap(s, &floor, nullptr, 0);
    EXPECT_EQ(env.GetScheduleTime_Point(), c.point) << c.t;
    EXPECT_EQ(env.GetScheduleTime_Min(), c.minute) << c.t;
    EXPECT_EQ(env.GetScheduleTime_Sec(), c.second) << c.t;
  }
}

TEST_F(FieldEnvironmentTest, ClockStandsStillWhenHeld) {
  writeFloor(true, true, 1, 0, 0);
  Env env;
  Env::Stored s;
  s.time = 100;
  s.weatherTimer = 50;
  env.InitMap(s, &floor, nullptr, 2);
  env.InitArea(&floor, onChangeable());
  Env::FrameInfo held = onChangeable();
  held.clockHeld = true;
  Env::FrameInfo demo = onChangeable();
  demo.demo = true;
  Env::FrameInfo menu = onChangeable();
  menu.playerControl = false;
  for (const auto& f : {held, demo, menu}) env.Update(f);
  env.SetTimeRunning(false);
  env.Update(onChangeable());
  EXPECT_EQ(env.GetTime(), 100.0f);
  // The switch is on again before the world's flag is set, so the flag alone explains the next
  // standstill.
  env.SetTimeRunning(true);
  SynGame_SetEvtBitFlg(Env::GetTimeStopFlag(2), 1);
  env.Update(onChangeable());
  EXPECT_EQ(env.GetTime(), 100.0f);
  SynGame_SetEvtBitFlg(Env::GetTimeStopFlag(2), 0);
  // Five held updates came before, and the first of them already applied the weather, so this
  // frame takes the timer from 50 straight to 49.
  env.Update(onChangeable());
  EXPECT_EQ(env.GetTime(), 101.0f);
  // The weather timer ran only on the one frame the clock did.
  EXPECT_EQ(env.GetWeatherTimer(), 49.0f);
  // The world's weather stop holds the weather timer while the clock goes on.
  SynGame_SetEvtBitFlg(Env::GetWeatherStopFlag(2), 1);
  env.Update(onChangeable());
  EXPECT_EQ(env.GetTime(), 102.0f);
  EXPECT_EQ(env.GetWeatherTimer(), 49.0f);
  SynGame_SetEvtBitFlg(Env::GetWeatherStopFlag(2), 0);
  env.Update(onChangeable());
  EXPECT_EQ(env.GetWeatherTimer(), 48.0f);
}

TEST_F(FieldEnvironmentTest, DisabledClockShowsTheFixedTime) {
  writeFloor(false, false, 1, 0, 0);
  Env env;
  Env::Stored s;
  s.time = 5000;
  s.fixedTime = 16000;
  s.weatherState = 1;
  env.InitMap(s, &floor, nullptr, 0);
  env.InitArea(&floor, onChangeable());
  env.Update(onChangeable());
  EXPECT_EQ(env.GetTime(), 5000.0f);
  EXPECT_EQ(env.GetShownTime(), 16000.0f);
  // The point follows the shown time: 16000 falls in point 5, while the stored 5000 would give 2.
  EXPECT_EQ(env.GetScheduleTime_Point(), 5);
  // Weather off: fine whatever the state holds, and the timer stands.
  EXPECT_EQ(env.GetWeatherState(env.GetWeatherEnabled(), 0), 0);
  // Passing false as the first argument gives fine whatever is stored; the second picks the
  // logical state with 0 and the look with 1.
  EXPECT_EQ(env.GetWeatherState(true, 0), 1);
  EXPECT_EQ(env.GetWeatherTimer(), 3600.0f);
}

TEST_F(FieldEnvironmentTest, KeyWorldsOtherThanScenarioStopTheClock) {
  writeFloor(true, true, 1, 0, 0);
  KEY_INFO info{};
  // Type 4 stops clock and weather on a floor that has both switched on, while type 1 or no key
  // leaves the floor's setting in force.
  info.type = 4;
  FieldKey custom(info);
  info.type = 1;
  FieldKey scenario(info);
  EXPECT_FALSE(Env::GetTimeEnabled(&floor, &custom));
  EXPECT_FALSE(Env::GetWeatherEnabled(&floor, &custom));
  EXPECT_TRUE(Env::GetTimeEnabled(&floor, &scenario));
  EXPECT_TRUE(Env::GetWeatherEnabled(&floor, nullptr));
  EXPECT_FALSE(Env::GetTimeEnabled(nullptr, nullptr));
  EXPECT_EQ(Env::GetStartFixedTime(&floor, &scenario, 7, 123), 123.0f);
  // With the clock stopped the passed 123 is not used; the result is 1600, the same as the start
  // time of world 7.
  EXPECT_EQ(Env::GetStartFixedTime(&floor, &custom, 7, 123), 1600.0f);
}

TEST_F(FieldEnvironmentTest, StartTimesAndStartWeather) {
  writeFloor(true, true, 0, 0, 0);  // every draw that happens starts bad
  EXPECT_EQ(Env::GetStartTime(7), 1600.0f);
  EXPECT_EQ(Env::GetStartTime(0), 7560.0f);
  SynGame_SetEvtBitFlg(Env::GetScenarioClearFlag(4), 1);
  // The clear flag acts by world: 4 keeps its fixed start, while 1 then draws between 7560 and
  // 15120.
  EXPECT_FALSE(Env::CheckInitChangeTime(4));
  EXPECT_EQ(Env::GetStartTime(4), 7560.0f);
  SynGame_SetEvtBitFlg(Env::GetScenarioClearFlag(1), 1);
  ASSERT_TRUE(Env::CheckInitChangeTime(1));
  bool day = false, night = false;
  // Both times must turn up; with even odds, 64 draws would miss one of them about once in 2^63
  // runs.
  for (int i = 0; i < 64; ++i) {
    const float t = Env::GetStartTime(1);
    ASSERT_TRUE(t == 7560.0f || t == 15120.0f) << t;
    (t == 7560.0f ? day : night) = true;
  }
  EXPECT_TRUE(day && night);

  // The chance of a fine start is 0, so a fine result here shows that no draw took place.
  EXPECT_EQ(Env::GetStartWeatherState(&floor, 2), 0) << "start-bad flag clear";
  // Sets more flags than GetStartBadFlag gives out, so the fine results for worlds 4, 6 and 7
  // cannot come from a clear flag.
  for (int w = 0; w < 8; ++w) SynGame_SetEvtBitFlg(77 + w, 1);
  EXPECT_EQ(Env::GetStartWeatherState(&floor, 2), 1);
  for (int world : {4, 6, 7}) EXPECT_EQ(Env::GetStartWeatherState(&floor, world), 0) << world;
  EXPECT_FALSE(Env::CheckInitChangeWeather(4));
}

TEST_F(FieldEnvironmentTest, NextWeatherDrawsByTheChances) {
  writeFloor(true, true, 1, 1, 0);
  EXPECT_EQ(Env::NextWeatherState(&floor, 0), 1);
  EXPECT_EQ(Env::NextWeatherState(&floor, 1), 1);
  // Indexed by the current state, each entry is the chance to leave it: fine stays fine and bad
  // turns fine.
  const float toFine[2] = {0, 1};
  EXPECT_EQ(Env::NextWeatherState(toFine, 1), 0);
  EXPECT_EQ(Env::NextWeatherState(toFine, 0), 0);
}

TEST_F(FieldEnvironmentTest, WeatherSwitchesAndWaitsOutTwilight) {
  writeFloor(true, true, 1, 1, 0);
  Env env;
  Env::Stored s;
  s.time = 7560;
  s.weatherTimer = 10;
  s.nextWeatherState = 1;
  env.InitMap(s, &floor, nullptr, 0);
  env.InitArea(&floor, onChangeable());
  // The first update only applies the weather; the timer runs from the next.
  for (int i = 0; i < 11; ++i) env.Update(onChangeable());
  EXPECT_EQ(env.GetWeatherState(true, 0), 1);
  EXPECT_EQ(env.GetWeatherTimer(), 3600.0f);
  EXPECT_EQ(env.GetNextWeatherState(), 1);

  // In twilight the switch is put off by a whole interval.
  Env dusk;
  // 14500 lies in the twilight from 14220 to 16020. The wait is the 1 frame left plus 3600, which
  // moves the switch to about 18100, outside it.
  s.time = 14500;
  s.weatherTimer = 1;
  s.weatherState = 0;
  dusk.InitMap(s, &floor, nullptr, 0);
  dusk.InitArea(&floor, onChangeable());
  EXPECT_EQ(dusk.GetNextWeatherWait(), 3601.0f);
  dusk.Update(onChangeable());
  dusk.Update(onChangeable());
  EXPECT_EQ(dusk.GetWeatherState(true, 0), 0);
  EXPECT_EQ(dusk.GetWeatherTimer(), 3600.0f);
}

TEST_F(FieldEnvironmentTest, LookTurnsHalfATransitionBeforeTheSwitch) {
  writeFloor(true, true, 1, 1, 0);
  Env env;
  Env::Stored s;
  s.time = 7560;
  s.weatherTimer = 460;
  s.nextWeatherState = 1;
  env.InitMap(s, &floor, nullptr, 0);
  env.InitArea(&floor, onChangeable());
  env.Update(onChangeable());  // applies the shown weather
  EXPECT_FALSE(env.IsChangeEffectiveWeather());
  // Nine frames bring the timer from 460 to 451, where the look still aims at fine; the next one
  // reaches 450 and turns it.
  for (int i = 0; i < 9; ++i) env.Update(onChangeable());
  EXPECT_EQ(env.GetWeather()->GetTarget(), 0);
  env.Update(onChangeable());  // 450 left: half of 900
  EXPECT_EQ(env.GetWeather()->GetTarget(), 1);
  EXPECT_TRUE(env.IsChangeEffectiveWeather());
  EXPECT_FLOAT_EQ(env.GetNextEffectiveWeatherWait(), 720.0f);
  // At the logical switch the blend is near 450 / 900 = 0.5, short of the 0.8 the look needs to
  // count as bad; 400 frames more bring it to about 0.94.
  for (int i = 0; i < 450; ++i) env.Update(onChangeable());
  EXPECT_EQ(env.GetWeatherState(true, 0), 1) << "logical switch";
  EXPECT_EQ(env.GetWeatherState(true, 1), 0) << "the look is halfway";
  for (int i = 0; i < 400; ++i) env.Update(onChangeable());
  EXPECT_EQ(env.GetWeatherState(true, 1), 1);

  // A switch that would fall in twilight is an interval away: the look waits for it too.
  Env dusk;
  s.time = 14500;
  s.weatherState = 0;
  s.weatherTimer = 460;
  dusk.InitMap(s, &floor, nullptr, 0);
  dusk.InitArea(&floor, onChangeable());
  // The timer reaches 450 here too, but it would run out at about 14960, still in twilight, so the
  // wait becomes 450 + 3600 = 4050.
  for (int i = 0; i < 11; ++i) dusk.Update(onChangeable());
  EXPECT_EQ(dusk.GetNextWeatherWait(), 4050.0f);
  EXPECT_EQ(dusk.GetWeather()->GetTarget(), 0);
  EXPECT_FALSE(dusk.IsChangeEffectiveWeather());
}

TEST_F(FieldEnvironmentTest, LeavingTheChangeableSpotsShowsFine) {
  writeFloor(true, true, 1, 0, 1);
  Env env;
  Env::Stored s;
  // The current and the next state are both bad, so the timer brings no change and the look turns
  // only with the player's place.
  s.weatherState = 1;
  s.nextWeatherState = 1;
  env.InitMap(s, &floor, nullptr, 0);
  env.InitArea(&floor, onChangeable());
  EXPECT_EQ(env.GetWeather()->GetBlend(), 1.0f);
  env.Update(onChangeable());
  Env::FrameInfo off = onChangeable();
  off.playerOnChangeable = false;
  env.Update(off);
  EXPECT_EQ(env.GetWeather()->GetTarget(), 0);
  // 0.3 of 900 frames, and the first of them done this frame.
  for (int i = 0; i < 269; ++i) env.Update(off);
  EXPECT_EQ(env.GetWeather()->GetBlend(), 0.0f);
  EXPECT_EQ(env.GetWeatherState(true, 0), 1);
  // Coming back shows the stored weather again over the same 0.3 of 900 frames.
  env.Update(onChangeable());
  EXPECT_EQ(env.GetWeather()->GetTarget(), 1);
  // One frame is done already, so these reach 269 of 270 and the update after them completes the
  // blend.
  for (int i = 0; i < 268; ++i) env.Update(onChangeable());
  EXPECT_LT(env.GetWeather()->GetBlend(), 1.0f);
  env.Update(onChangeable());
  EXPECT_EQ(env.GetWeather()->GetBlend(), 1.0f);
  // No switch is drawn apart: the wait runs past the next interval.
  EXPECT_EQ(env.GetNextWeatherWait(), env.GetWeatherTimer() + 3600.0f);

  // An area entered off the changeable spots in bad weather shows fine from its first frame.
  Env away;
  away.InitMap(s, &floor, nullptr, 0);
  away.InitArea(&floor, off);
  EXPECT_EQ(away.GetWeather()->GetBlend(), 0.0f);
  EXPECT_EQ(away.GetWeatherState(true, 0), 1);

  // With the clock held the look stands still, unless the event lets the weather visuals run.
  Env held;
  held.InitMap(s, &floor, nullptr, 0);
  held.InitArea(&floor, onChangeable());
  held.Update(onChangeable());
  off.clockHeld = true;
  // A held frame still sets the new target, but the blend does not move until flag 377 is set.
  held.Update(off);
  ASSERT_EQ(held.GetWeather()->GetTarget(), 0);
  EXPECT_EQ(held.GetWeather()->GetBlend(), 1.0f);
  SynGame_SetEvtBitFlg(377, 1);
  held.Update(off);
  EXPECT_LT(held.GetWeather()->GetBlend(), 1.0f);
}

TEST_F(FieldEnvironmentTest, ScriptChangeTogglesAndAppliesNextFrame) {
  writeFloor(true, true, 1, 0, 0);
  Env env;
  env.InitMap(Env::Stored(), &floor, nullptr, 0);
  env.InitArea(&floor, onChangeable());
  env.Update(onChangeable());
  // Both change chances are 0 on this floor, so the turn to bad comes from the toggle and not from
  // a draw. The logical state changes at once, the look's target with the next update.
  env.ChangeWeather(30, true);
  EXPECT_EQ(env.GetWeatherState(true, 0), 1);
  EXPECT_EQ(env.GetWeatherTimer(), 3600.0f);
  env.Update(onChangeable());
  EXPECT_EQ(env.GetWeather()->GetTarget(), 1);
  env.ChangeWeather(30, false);
  EXPECT_EQ(env.GetWeatherState(true, 0), 0);
  // This form names its target instead of toggling. After the quick update one frame is enough for
  // the look to count as bad.
  env.ChangeWeather(Env::WEATHER_BAD, 1, false);
  env.UpdateWeather_Quick();
  env.Update(onChangeable());
  EXPECT_EQ(env.GetWeatherState(true, 1), 1);
}

TEST_F(FieldEnvironmentTest, AmbientEffectByKeyAndMapAndGoneWithTheArea) {
  writeFloor(true, true, 1, 0, 0);
  KEY_INFO info{};
  info.type = 4;
  const FieldKey custom(info);
  struct Case {
    const char* map;
    const FieldKey* key;
    int kind;  // 0: none
  } cases[] = {{"AWA01", &custom, 545}, {"FWA05", nullptr, 546}, {"AWA01", nullptr, 0}};
  for (const Case& c : cases) {
    // The floor stays AWA01; only the current map id and the key differ. The id is held outside
    // the fixture, so it is set back to -1 after the loop.
    FieldMap::SetCurrentMapId(FieldMap::GetMapId(c.map));
    // Declared outside env's block so that it outlives env; the last check can then tell whether
    // destroying env deleted the effect a second time.
    RecordingEffects fx;
    {
      Env env;
      env.SetEffectPlayer(&fx);
      env.InitMap(Env::Stored(), &floor, c.key, 0);
      env.InitArea(&floor, onChangeable());
      if (c.kind == 0) {
        EXPECT_TRUE(fx.sets.empty()) << c.map;
        EXPECT_EQ(env.GetEnvEffect(), -1);
        continue;
      }
      ASSERT_EQ(fx.sets.size(), 1u) << c.map;
      EXPECT_EQ(fx.sets[0].kind, c.kind);
      EXPECT_EQ(fx.loaded, std::vector<int>{c.kind});
      EXPECT_EQ(env.GetEnvEffect(), fx.sets[0].handle);
      env.Pause(true);
      EXPECT_TRUE(fx.paused[fx.sets[0].handle]);
      env.ExitArea();
      EXPECT_EQ(fx.deleted, std::vector<int>{fx.sets[0].handle});
      EXPECT_EQ(fx.released, std::vector<int>{c.kind});
      EXPECT_EQ(env.GetEnvEffect(), -1);
    }
    EXPECT_EQ(fx.deleted.size(), 1u) << "the exit already took it";
  }
  FieldMap::SetCurrentMapId(-1);
}

TEST_F(FieldEnvironmentTest, StoredValuesAreWhatTheNextMapStartsFrom) {
  writeFloor(true, true, 1, 1, 0);
  Env env;
  Env::Stored s;
  s.time = 21599.5f;
  s.fixedTime = 300;
  s.weatherTimer = 5;
  s.weatherState = 1;
  s.nextWeatherState = 0;
  env.InitMap(s, &floor, nullptr, 0);
  env.InitArea(&floor, onChangeable());
  env.Update(onChangeable());
  env.Update(onChangeable());
  const Env::Stored out = env.GetStored();
  // Two frames pass for the clock, 21601.5 - 21600 = 1.5, but only one for the weather timer,
  // since the first update just applies the weather.
  EXPECT_FLOAT_EQ(out.time, 1.5f);
  EXPECT_FLOAT_EQ(out.fixedTime, 300.0f);
  EXPECT_FLOAT_EQ(out.weatherTimer, 4.0f);
  EXPECT_EQ(out.weatherState, 1);
  Env next;
  next.InitMap(out, &floor, nullptr, 0);
  EXPECT_FLOAT_EQ(next.GetTime(), 1.5f);
  EXPECT_FLOAT_EQ(next.GetWeatherTimer(), 4.0f);
  EXPECT_EQ(next.GetWeatherState(true, 0), 1);
}

}  // namespace
