#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "EventFiles.h"
#include "GameData/SynGameFlag.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "SoundFixture.h"
#include "romgen/EventArrangeWriter.h"
#include "romgen/EventScriptCompiler.h"

namespace {

float& reg(int i) { return ScriptProcessor::Process::m_reg[i]; }

// A field that records what the commands asked of it and answers what the test sets.
class RecordingField : public ScriptFieldControl {
public:
  // One requested fade. For a fade from the current colour the command passes no start, so from is
  // filled with the colour the test had set for that screen.
  struct Fade {
    int screen;
    bool fromCurrent;
    uint32_t from, to;
    int frames;
  };
  void FadeStart(int screen, uint32_t from, uint32_t to, int frames) override {
    fades.push_back({screen, false, from, to, frames});
  }
  void FadeFromCurrent(int screen, uint32_t to, int frames) override {
    fades.push_back({screen, true, colour[screen], to, frames});
  }
  // Wait commands poll this; a test holds a wait open by setting the screen's entry to false and
  // lets it go by setting it back to true.
  bool IsFadeEnd(int screen) const override { return ended[screen]; }
  uint32_t FadeColour(int screen) const override { return colour[screen]; }
  float GetClock() const override { return clock; }
  // Answers a fixed handle of 7, while bone effects answer 9 and camera effects 20 plus their id,
  // so that a handle found in r0 tells which call produced it.
  int SetWorldEffect(int id, const Vop::Mobile::Vector3& pos) override {
    effects.push_back("world " + std::to_string(id) + " " + std::to_string(pos.x) + " " + std::to_string(pos.y) +
                      " " + std::to_string(pos.z));
    return 7;
  }
  int SetBoneEffect(int id, FieldObject*, int bone) override {
    effects.push_back("bone " + std::to_string(id) + " " + std::to_string(bone));
    return 9;
  }
  void LoadEffect(int id) override { effects.push_back("load " + std::to_string(id)); }
  void DeleteEffect(int handle) override { effects.push_back("delete " + std::to_string(handle)); }
  void SetEffectScale(int handle, float scale) override {
    effects.push_back("scale " + std::to_string(handle) + " " + std::to_string(scale));
  }
  void SetEffectLoop(int handle, bool loop) override { loops.push_back({handle, loop}); }
  void BgmPause(bool pause, int frames) override { pauses.push_back({pause, frames}); }
  void PauseAnimPicture(bool pause) override { animPauses.push_back(pause); }
  void ReleaseBlockLayouts() override { ++released; }
  void SetEffectRotateY(int handle, float radians) override { turns.push_back({handle, radians}); }
  int SetCameraEffect(int id, float value) override {
    effects.push_back("camera " + std::to_string(id) + " " + std::to_string(value));
    return 20 + id;
  }
  // The fixed place (1, 2, 3) is the base to which AddEffectPos adds its offset, whatever handle
  // is asked for.
  Vop::Mobile::Vector3 GetEffectTranslate(int) const override { return Vop::Mobile::Vector3(1.0f, 2.0f, 3.0f); }
  void SetEffectTranslate(int handle, const Vop::Mobile::Vector3& pos) override { moves.push_back({handle, pos}); }
  void RangeBgmPlay(uint32_t number) override { range.push_back(number); }
  // GetFieldBgmNo turns this id into its cue number: 0x1000010 less 0x1000000 is 0x10, which is
  // 16.
  uint32_t GetBgmId() const override { return 0x1000010; }
  bool IsEndWarpEffect() const override { return warpEnded; }
  // Stores the new value and returns the one before, as the fog commands hand that earlier value
  // back to the script in r0. SetFogMaxDepth works the same way.
  float SetFogDensity(float v) override { return std::exchange(fogDensity, v); }
  float SetFogMaxDepth(float v) override { return std::exchange(fogDepth, v); }
  void ReserveAutoSave() override { ++saves; }
  void SetFadeColourKind(int screen, int kind) override { colourKinds.push_back({screen, kind}); }
  void SetWeather(int state, float value) override { weathers.push_back({state, value}); }
  void LensFlareDisp(bool visible) override { screen.push_back(std::string("flare ") + (visible ? "on" : "off")); }
  // The place is rounded to whole numbers because it comes from angles, and a component that is
  // only nearly 0 would otherwise spoil the text comparison.
  void LensFlareSetting(float alpha, const Vop::Mobile::Vector3& at) override {
    screen.push_back("flare " + std::to_string(alpha) + " " + std::to_string(static_cast<int>(std::lround(at.x))) +
                     " " + std::to_string(static_cast<int>(std::lround(at.y))) + " " +
                     std::to_string(static_cast<int>(std::lround(at.z))));
  }
  void SetBlur(bool on) override { screen.push_back(std::string("blur ") + (on ? "on" : "off")); }
  void SetWarpEffect(int kind, FieldObject*, bool white) override {
    screen.push_back("warp " + std::to_string(kind) + (white ? " white" : ""));
  }

  std::vector<Fade> fades;
  // Indexed by the screen constants of ScriptFieldControl. The lowest byte is the alpha:
  // 0x00000080 is black at half strength, 0x000000FF is opaque black.
  uint32_t colour[3] = {0, 0, 0};
  // True at the start, so that a wait on a fade is held up only where a test asks for it.
  bool ended[3] = {true, true, true};
  float clock = 0.0f;
  std::vector<std::pair<int, bool>> loops;
  std::vector<uint32_t> range;
  bool warpEnded = true;
  float fogDensity = 0.25f;
  float fogDepth = 900.0f;
  int saves = 0;
  std::vector<std::pair<int, int>> colourKinds;
  std::vector<std::pair<int, float>> weathers;
  std::vector<std::pair<int, float>> turns;
  std::vector<std::pair<bool, int>> pauses;
  std::vector<bool> animPauses;
  int released = 0;
  std::vector<std::pair<int, Vop::Mobile::Vector3>> moves;
  std::vector<std::string> effects;
  std::vector<std::string> screen;  // lens flare, blur and warp calls
  void DeleteAllEffect() override { effects.push_back("delete all"); }
  void SetDelEffectChangeMap(int handle, bool on) override {
    effects.push_back("map change " + std::to_string(handle) + (on ? " delete" : " keep"));
  }
  void StopEffectEmitter(int handle) override { effects.push_back("emitter " + std::to_string(handle)); }
  // The flag says disabled, so true is recorded as off. SetMapChangeNullOn therefore shows up as
  // "gate_a off" and SetMapChangeNullOff as "gate_b on".
  void SetMapChangeNullEnable(const char* name, bool disabled) override {
    flow.push_back(std::string(name) + (disabled ? " off" : " on"));
  }
  void ReserveAutoSaveContinue() override { flow.push_back("save continue"); }
  void CheckEventTrophy() override { flow.push_back("trophy"); }
  int GetBeforeMoveMapId() const override { return 42; }
  void ReturnToFieldFromNetworkLobby() override { flow.push_back("lobby"); }
  // Saves, trophies, lobby returns and map change points share one list, so a test can check their
  // order as well as their number.
  std::vector<std::string> flow;
};

// Joins a script, its event files and the recording field on top of the sound fixture. The script
// holds a plain pointer to the field, which stays a member of the fixture.
class ScriptCommandsFieldFlowTest : public SoundFixture {
protected:
  // The base fixture comes first and the fresh sound player after it, since tests reach the player
  // through Main::SoundPlayer. The links are set last, so commands find the recorder from the
  // first block on.
  void SetUp() override {
    SoundFixture::SetUp();
    soundkit::freshSoundPlayer();
    script.InitProcesParameter();
    sScript::FieldLinks links;
    links.control = &field;
    script.SetFieldLinks(std::move(links));
  }
  // Takes the player out of Main before the base fixture is torn down, so that Main keeps no
  // pointer to it after the test.
  void TearDown() override {
    Main::SetSoundPlayer(nullptr);
    SoundFixture::TearDown();
  }
  // Runs the records' first frame; true while the block still runs.
  bool run(const std::string& records) {
    // Only one block runs at a time: the one before ends first.
    for (int i = 0; i < 20 && script.IsRunning(); ++i) script.UpdateScript();
    files.write("Field/m06.e", romgen::compileEventScript("block 143\n" + records + " End\n", "m06"));
    EXPECT_TRUE(script.ReadData("m06"));
    script.StartFieldScript_StartNewArea();
    return script.UpdateScript();
  }
  // Frames the block takes to its end, at most 10.
  int framesToEnd(const std::string& records) {
    int frames = 1;
    // The frame run by run counts as 1 and each UpdateScript adds one, including the one that ends
    // the block. A block that ends at once gives 1; one that waits a single frame gives 2.
    for (bool running = run(records); running && frames < 10; ++frames) running = script.UpdateScript();
    return frames;
  }

  EventFiles files;
  sScript script;
  RecordingField field;
};

TEST_F(ScriptCommandsFieldFlowTest, AFadeOutStartsFromTheReachedAlphaOverAtLeastOneFrame) {
  struct Case {
    int frames;
    int expected;
  };
  // A length of 0 is raised to 1, while 1 and 12 pass through unchanged.
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{12, 12}}) {
    field.fades.clear();
    field.colour[ScriptFieldControl::kMain] = 0x00000080u;  // half faded
    // Here r0 = 1 asks for a fade out, r1 picks the colour (2 gives black, 3 gives white) and r2
    // is the length in frames.
    run(" Mov r0, 1\n Mov r1, 2\n Mov r2, " + std::to_string(c.frames) + "\n SetFade\n");
    ASSERT_EQ(field.fades.size(), 2u) << "the 3D and main fades; the sub fade is not touched";
    const RecordingField::Fade& main = field.fades[1];
    EXPECT_EQ(main.screen, ScriptFieldControl::kMain);
    EXPECT_EQ(main.from, 0x00000080u) << "black at the alpha already reached";
    EXPECT_EQ(main.to, 0x000000FFu);
    EXPECT_EQ(main.frames, c.expected) << c.frames;
  }
  // Plane 2: the 3D scene clears while the 2D layer turns opaque.
  field.fades.clear();
  // SetFadePlane reads r0 before SetFade does, so r0 is loaded twice in the same block.
  run(" Mov r0, 2\n SetFadePlane\n Mov r0, 1\n Mov r1, 3\n Mov r2, 10\n SetFade\n");
  ASSERT_EQ(field.fades.size(), 2u);
  EXPECT_TRUE(field.fades[0].fromCurrent);
  EXPECT_EQ(field.fades[0].to & 0xFFu, 0u);
  EXPECT_EQ(field.fades[1].to, 0xFFFFFFFFu);
}

// Each plane of a fade out: which fades go to the colour from their reached alpha, which clear.
TEST_F(ScriptCommandsFieldFlowTest, AFadeOutFadesThePlanesItsPlaneNames) {
  using F = RecordingField::Fade;
  const int k3D = ScriptFieldControl::kMain3D, k2D = ScriptFieldControl::kMain;
  struct Case {
    int plane;
    std::vector<F> fades;
  } cases[] = {
      {3, {F{k3D, false, 0xFFFFFF40u, 0xFFFFFFFFu, 6}, F{k2D, false, 0xFFFFFF80u, 0xFFFFFFFFu, 6}}},
      {2, {F{k3D, true, 0x11223340u, 0x11223300u, 6}, F{k2D, false, 0xFFFFFF80u, 0xFFFFFFFFu, 6}}},
      {1, {F{k3D, false, 0xFFFFFF40u, 0xFFFFFFFFu, 6}, F{k2D, true, 0x00000080u, 0x00000000u, 6}}},
      {0, {}},
  };
  for (const Case& c : cases) {
    field.fades.clear();
    // The two screens get different colours and alphas, so a start value taken from the wrong
    // screen would show.
    field.colour[k3D] = 0x11223340u;
    field.colour[k2D] = 0x00000080u;
    run(" Mov r0, " + std::to_string(c.plane) + "\n SetFadePlane\n Mov r0, 1\n Mov r1, 3\n Mov r2, 6\n SetFade\n");
    ASSERT_EQ(field.fades.size(), c.fades.size()) << c.plane;
    for (std::size_t i = 0; i < c.fades.size(); ++i) {
      const F& got = field.fades[i];
      const F& want = c.fades[i];
      EXPECT_EQ(got.screen, want.screen) << c.plane << " " << i;
      EXPECT_EQ(got.fromCurrent, want.fromCurrent) << c.plane << " " << i;
      // The start of a fade from the current colour is filled in by the recorder, not by the
      // command, so it proves nothing here.
      if (!want.fromCurrent) {
        EXPECT_EQ(got.from, want.from) << c.plane << " " << i;
      }
      EXPECT_EQ(got.to, want.to) << c.plane << " " << i;
      EXPECT_EQ(got.frames, want.frames) << c.plane << " " << i;
    }
  }
  // The sub fade clears in one frame and is waited for alone.
  field.fades.clear();
  field.colour[ScriptFieldControl::kSub] = 0xFFFFFFFFu;
  run(" SetFadeSub\n");
  ASSERT_EQ(field.fades.size(), 1u);
  EXPECT_EQ(field.fades[0].screen, ScriptFieldControl::kSub);
  EXPECT_EQ(field.fades[0].to & 0xFFu, 0u);
  EXPECT_EQ(field.fades[0].frames, 1);
  field.ended[k3D] = false;
  EXPECT_TRUE(run(" WaitFade\n"));
  EXPECT_TRUE(script.UpdateScript()) << "the 3D fade is waited for too";
  // The block above still waits for the 3D fade. It has to end now, or run could not finish that
  // block before it loads the next one.
  field.ended[k3D] = true;
  // Only the sub fade is left open, so the wait below can be held by nothing else.
  field.ended[ScriptFieldControl::kSub] = false;
  EXPECT_TRUE(run(" WaitFadeSub\n"));
  EXPECT_TRUE(script.UpdateScript());
  field.ended[ScriptFieldControl::kSub] = true;
  // The wait sees the ended fade and advances, yet still uses up this frame; the block's end is
  // reached in the next one.
  EXPECT_TRUE(script.UpdateScript());
  EXPECT_FALSE(script.UpdateScript());
}

// The lens flare, blur and warp commands hand the field their switch, kind and place.
TEST_F(ScriptCommandsFieldFlowTest, ScreenEffectCommandsHandTheFieldTheirOperands) {
  struct Case {
    const char* records;
    const char* call;
  } cases[] = {
      {" Mov r0, 1\n LensFlareDisp\n", "flare on"},
      {" Mov r0, 0\n LensFlareDisp\n", "flare off"},
      {" Mov r0, 0.5\n Mov r1, 90\n Mov r2, 0\n LensFlareSetting\n", "flare 0.500000 20000 0 0"},
      {" Mov r0, 1\n Mov r1, 0\n Mov r2, 0\n LensFlareSetting\n", "flare 1.000000 0 20000 0"},
      {" Mov r0, 1\n Mov r1, 90\n Mov r2, 90\n LensFlareSetting\n", "flare 1.000000 0 0 20000"},
      {" StartBlurEffect\n", "blur on"},
      {" EndBlurEffect\n", "blur off"},
      {" Mov r0, 0\n Mov r1, 1\n SetWarpEffect\n", "warp 2 white"},
      {" Mov r0, 0\n Mov r1, 0\n SetDodozEffect\n", "warp 1"},
  };
  for (const Case& c : cases) {
    field.screen.clear();
    run(c.records);
    EXPECT_EQ(field.screen, std::vector<std::string>{c.call}) << c.records;
  }
  run(" Mov r0, -1\n Mov r1, 0.5\n SetWeather\n");
  EXPECT_EQ(field.weathers.back(), (std::pair<int, float>{1, 0.5f})) << "any weather but 0 is state 1";
  // The Wait keeps the block running, so the switch is read while the script is still active.
  EXPECT_TRUE(run(" Mov r0, 1\n SetUseDepthOfField_OFF\n Wait 1\n"));
  EXPECT_EQ(script.m_dof_off, 1);
  EXPECT_TRUE(run(" Mov r0, 0\n SetUseDepthOfField_OFF\n Wait 1\n"));
  EXPECT_EQ(script.m_dof_off, 0);
}

// A fade in gives the 3D fade its base colour unless only the 3D scene fades, then clears all three.
TEST_F(ScriptCommandsFieldFlowTest, AFadeInSetsThe3DBaseColourAndClearsEveryFade) {
  struct Case {
    int plane, colour;
    std::vector<std::pair<int, int>> kinds;
  } cases[] = {
      {3, 2, {{ScriptFieldControl::kMain3D, 2}}},
      {2, 5, {{ScriptFieldControl::kMain3D, 3}}},
      {1, 2, {}},
  };
  for (const Case& c : cases) {
    field.fades.clear();
    field.colourKinds.clear();
    run(" Mov r0, " + std::to_string(c.plane) + "\n SetFadePlane\n Mov r0, 0\n Mov r1, " +
        std::to_string(c.colour) + "\n Mov r2, 8\n SetFade\n");
    EXPECT_EQ(field.colourKinds, c.kinds) << c.plane;
    // Unlike a fade out, which touches the 3D and main fades only, a fade in also clears the sub
    // fade, whatever plane was chosen.
    ASSERT_EQ(field.fades.size(), 3u) << "the 3D, the main and the sub fade";
    for (const RecordingField::Fade& f : field.fades) {
      EXPECT_EQ(f.to & 0xFFu, 0u);
      EXPECT_EQ(f.frames, 8);
    }
  }
}

TEST_F(ScriptCommandsFieldFlowTest, EffectsAreTurnedInRadiansMovedByTheirOffsetAndAnswerTheirHandle) {
  // One block runs three commands, so each handle is copied from r0 into a variable before the
  // next Mov overwrites it. The world effect gets 90 degrees in r4, which arrive as half of pi.
  run(" Mov r0, 2\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 90\n Mov r5, 0\n SetEffectWorld\n Mov v1, r0\n"
      " Mov r0, 7\n Mov r1, 0.5\n Mov r2, -1\n Mov r3, 4\n AddEffectPos\n Mov r0, 3\n Mov r1, 0.5\n"
      " SetEffectCam\n Mov v2, r0\n");
  ASSERT_EQ(field.turns.size(), 1u);
  EXPECT_EQ(field.turns[0].first, 7);
  EXPECT_NEAR(field.turns[0].second, 3.14159265f / 2.0f, 1e-6f);
  EXPECT_EQ(ScriptProcessor::Process::m_var[1], 7.0f);
  ASSERT_EQ(field.moves.size(), 1u);
  EXPECT_EQ(field.moves[0].first, 7);
  // The base (1, 2, 3) plus the offset (0.5, -1, 4) gives (1.5, 1, 7).
  EXPECT_EQ(field.moves[0].second, Vop::Mobile::Vector3(1.5f, 1.0f, 7.0f));
  // Camera effect 3 answers 20 + 3.
  EXPECT_EQ(ScriptProcessor::Process::m_var[2], 23.0f);
}

// Each command hands its own operands to the field's effects: ids and handles truncated, values as they are.
TEST_F(ScriptCommandsFieldFlowTest, EffectCommandsHandTheirOperandsToTheField) {
  struct Case {
    const char* records;
    const char* effect;
  } cases[] = {
      {" Mov r0, 12.7\n ReadEffect\n", "load 12"},
      {" Mov r0, 4\n Mov r1, 1.5\n Mov r2, -2\n Mov r3, 8\n Mov r4, 0\n Mov r5, 1\n SetEffectWorld\n",
       "world 4 1.500000 -2.000000 8.000000"},
      {" Mov r0, 1\n Mov r1, 31\n Mov r2, 3.9\n Mov r3, 0\n DemoSetEffectObject\n", "bone 31 3"},
      {" Mov r0, 1\n Mov r1, 32\n Mov r2, 2\n Mov r3, 0\n SetEffectObject\n", "bone 32 2"},
      {" Mov r0, 5\n Mov r1, 0.25\n SetEffectCam\n", "camera 5 0.250000"},
      {" Mov r0, 6.9\n DelEffect\n", "delete 6"},
      {" Mov r0, 3\n Mov r1, 2.5\n SetEffectScale\n", "scale 3 2.500000"},
  };
  for (const Case& c : cases) {
    field.effects.clear();
    run(c.records);
    // Comparing the whole list also proves that the command made no second call of this kind.
    EXPECT_EQ(field.effects, std::vector<std::string>{c.effect}) << c.records;
  }
  // At a demo point of the map's arrange data; the loop operand is tested as a float there.
  romgen::EventArrangeWriter arrange;
  // Two points are stored so that operand 4 has to pick pos004 by its number; taking the first
  // entry would give 9, 8, 7.
  arrange.add("pos003", 9.0f, 8.0f, 7.0f);
  arrange.add("pos004", 10.0f, 20.0f, 30.0f);
  // The archive must be in place before the block runs, because the point's position comes from
  // it.
  files.write("Field/m06.xbb.gz_kiv", arrange.archive("m06.bin"));
  field.effects.clear();
  field.loops.clear();
  // The loop operand 0.5 counts as on here, since it is compared with 0 as a float. SetEffectLoop
  // below truncates the same 0.5 to 0 and switches the loop off.
  run(" Mov r0, 2\n Mov r1, 4\n Mov r2, 0.5\n DemoSetEffectPoint\n Mov v3, r0\n");
  EXPECT_EQ(field.effects, std::vector<std::string>{"world 2 10.000000 20.000000 30.000000"});
  EXPECT_EQ(field.loops, (std::vector<std::pair<int, bool>>{{7, true}}));
  EXPECT_EQ(ScriptProcessor::Process::m_var[3], 7.0f) << "the handle";
  field.loops.clear();
  run(" Mov r0, 7\n Mov r1, 0.5\n SetEffectLoop\n Mov r0, 8\n Mov r1, 2\n SetEffectLoop\n");
  EXPECT_EQ(field.loops, (std::vector<std::pair<int, bool>>{{7, false}, {8, true}})) << "the loop operand is truncated";
}

TEST_F(ScriptCommandsFieldFlowTest, SetWeatherTurnsTheStateOnOrOffAndAZeroRateIsOne) {
  // State 3 becomes 1 and its rate 0 becomes 1.0; state 0 stays 0 and keeps its rate of 0.25.
  run(" Mov r0, 3\n Mov r1, 0\n SetWeather\n Mov r0, 0\n Mov r1, 0.25\n SetWeather\n");
  EXPECT_EQ(field.weathers, (std::vector<std::pair<int, float>>{{1, 1.0f}, {0, 0.25f}}));
}

TEST_F(ScriptCommandsFieldFlowTest, WaitFadeWaitsOnlyForTheMainAndThe3DFade) {
  // The sub fade never ends in this test, so a WaitFade that looked at it would miss the expected
  // frame count.
  field.ended[ScriptFieldControl::kSub] = false;
  EXPECT_EQ(framesToEnd(" WaitFade\n"), 2) << "the wait ends its frame even when the fades have ended";
  field.ended[ScriptFieldControl::kMain] = false;
  EXPECT_TRUE(run(" WaitFade\n"));
  EXPECT_TRUE(script.UpdateScript()) << "still waiting";
  field.ended[ScriptFieldControl::kMain] = true;
  EXPECT_TRUE(script.UpdateScript()) << "advances and ends the frame";
  EXPECT_FALSE(script.UpdateScript());
}

TEST_F(ScriptCommandsFieldFlowTest, DayAndNightSplitAt15120) {
  struct Case {
    float clock;
    float expected;
  };
  // The limit itself belongs to the later half: 15119.9 answers 0 and 15120 answers 1. The other
  // two values lie well inside each half.
  for (const Case& c : {Case{15119.9f, 0.0f}, Case{15120.0f, 1.0f}, Case{0.0f, 0.0f}, Case{21599.0f, 1.0f}}) {
    field.clock = c.clock;
    run(" GetDayNight\n");
    EXPECT_EQ(reg(0), c.expected) << c.clock;
  }
}

TEST_F(ScriptCommandsFieldFlowTest, LoopOperandsAreTruncatedOrTestedAsFloats) {
  // SetEffectWorld takes its loop from r5 and truncates it, while DemoSetEffectObject takes it
  // from r3 and tests the float, so the same 0.5 gives off in one and on in the other.
  run(" Mov r0, 3\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 90\n Mov r5, 0.5\n SetEffectWorld\n");
  ASSERT_EQ(field.loops.size(), 1u);
  EXPECT_FALSE(field.loops[0].second) << "r5 = 0.5 truncates to 0";
  EXPECT_EQ(reg(0), 7.0f) << "the handle";
  run(" Mov r0, 0\n Mov r1, 3\n Mov r2, 1\n Mov r3, 0.5\n DemoSetEffectObject\n");
  // The list was not cleared, so the second command's entry stands at index 1.
  ASSERT_EQ(field.loops.size(), 2u);
  EXPECT_TRUE(field.loops[1].second) << "r3 = 0.5 is non-zero";
  EXPECT_EQ(reg(0), 9.0f);
}

TEST_F(ScriptCommandsFieldFlowTest, SoundCommandsOfTheSecondRange) {
  run(" Mov r0, 1\n PlayMe\n");
  // A musical effect that was asked for starts in the player's updates, so a few are run before
  // its state is checked.
  for (int i = 0; i < 5; ++i) Main::SoundPlayer()->update();
  ASSERT_TRUE(Main::SoundPlayer()->checkPlayMe());
  run(" Mov r0, 1\n PlayMe\n");
  for (int i = 0; i < 5; ++i) Main::SoundPlayer()->update();
  const std::vector<uint32_t> ids = soundkit::startedIds();
  // Cue 1 appears in the started ids as 0x1000001. It must be there once although PlayMe ran
  // twice.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x1000001u), 1) << "the effect that plays is not started again";
  run(" Mov r0, 4\n PlayRangeBgm\n GetFieldBgmNo\n");
  ASSERT_EQ(field.range.size(), 1u);
  EXPECT_EQ(field.range[0], 5u) << "range number r0 + 1";
  EXPECT_EQ(reg(0), 16.0f) << "the field's BGM as a cue number";
  run(" Mov r0, 1\n SetBgmLock\n SetReturnBgmUnlock\n Mov r0, 1\n Mov r1, 0\n SetBeforeMoveFadeOn\n");
  EXPECT_EQ(script.m_bgm_lock[0], 1);
  EXPECT_EQ(script.m_bgm_lock[1], 1);
  EXPECT_EQ(script.m_bgm_stop_request[0], 1);

  // The operand is tested as a float, so 0.5 pauses and 0 resumes; both requests carry a length of
  // 8 frames.
  run(" Mov r0, 0.5\n PauseBgm\n Mov r0, 0\n PauseBgm\n");
  EXPECT_EQ(field.pauses, (std::vector<std::pair<bool, int>>{{true, 8}, {false, 8}}));
  // The wait on a musical effect clears the processor's flag once none plays.
  Main::SoundPlayer()->meStop(0);
  for (int i = 0; i < 5; ++i) Main::SoundPlayer()->update();
  EXPECT_TRUE(run(" Wait 1\n WaitMe\n Wait 1\n"));
  // Set by hand while the block still stands in its first Wait, so that the flag is up when WaitMe
  // is reached. The loop then gives the command up to 3 frames to clear it.
  script.GetProcessor()->m_me_wait = 1;
  for (int i = 0; i < 3 && script.GetProcessor()->m_me_wait != 0; ++i) script.UpdateScript();
  EXPECT_EQ(script.GetProcessor()->m_me_wait, 0);
}

// A notice over the field pauses the scripts: the block's animated picture holds and the sound
// goes quiet until it is answered. The block's pictures and pop-up end with the block.
TEST_F(ScriptCommandsFieldFlowTest, APauseHoldsTheBlocksPictureAndSilencesTheSoundAndItsLayoutsEndWithIt) {
  SoundPlayer& sound = *Main::SoundPlayer();
  // The long Wait keeps the block alive through the pause, so its layouts are released by ForceEnd
  // and not by the block running out.
  ASSERT_TRUE(run(" Mov r0, 1\n PlayMe\n Wait 100\n"));
  for (int i = 0; i < 5; ++i) sound.update();
  ASSERT_TRUE(sound.isPlay(SoundPlayer::kMeHandle));
  script.Pause(true);
  EXPECT_EQ(field.animPauses, std::vector<bool>{true});
  EXPECT_TRUE(sound.isPause(SoundPlayer::kMeHandle)) << "the musical effect is held";
  EXPECT_TRUE(script.IsRunning());
  script.Pause(false);
  EXPECT_EQ(field.animPauses, (std::vector<bool>{true, false}));
  EXPECT_FALSE(sound.isPause(SoundPlayer::kMeHandle)) << "and plays on";
  // A pause only holds the block; nothing is released until the block ends.
  EXPECT_EQ(field.released, 0);
  script.ForceEnd();
  EXPECT_EQ(field.released, 1) << "a block ended by force";
  // This block ends in its first frame, which is why run answers false and the count has already
  // gone up.
  EXPECT_FALSE(run(" Mov r0, 1\n"));
  EXPECT_EQ(field.released, 2) << "a block that came to its end";
}

TEST_F(ScriptCommandsFieldFlowTest, DemoReturnRequests) {
  struct Case {
    int water;
    uint8_t standTest;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 0}, Case{0, 0}}) {
    // Set to 1 before each case, so that a 0 afterwards must come from the command. Operand 1
    // leaves 1 behind, while 2 and 0 both give 0.
    script.m_return_stand_test = 1;
    run(" Mov r0, " + std::to_string(c.water) + "\n SetReturnWaterMove\n");
    EXPECT_EQ(script.m_return_stand_test, c.standTest) << c.water;
  }
  // The direction is given in degrees: 180 in r3 is kept as pi.
  run(" Mov r0, 4\n SetReturnWorld\n Mov r0, 3\n SetReturnStartPoint\n"
      " Mov r0, 1\n Mov r1, 2\n Mov r2, 3\n Mov r3, 180\n SetReturnStartPos\n Mov r0, 1\n SetReturnChangeWeather\n");
  EXPECT_EQ(script.m_return_world, 4);
  EXPECT_EQ(script.m_return_point, 3);
  EXPECT_EQ(script.m_return_pos_set, 1);
  EXPECT_FLOAT_EQ(script.m_return_pos.z, 3.0f);
  EXPECT_NEAR(script.m_return_dir, 3.14159265f, 1e-5f);
  EXPECT_EQ(script.m_return_flip_weather, 1);
  // The skip is disabled and allowed again in one block: the plain flag follows the last request,
  // the sticky one remembers the first.
  run(" Mov r0, 1\n SetDemoSkipDisable\n Mov r0, 0\n SetDemoSkipDisable\n");
  EXPECT_EQ(script.mSkipDisable, 0);
  EXPECT_EQ(script.mSkipDisableSticky, 1) << "the sticky copy stays set";
}

TEST_F(ScriptCommandsFieldFlowTest, EffectRemovalAndFlowRequestsReachTheField) {
  // SetChangeMapDeleteEffect tests r1 as a float, so 0.5 means delete and only 0 means keep. The 9
  // in r1 does not show in what StopEffectEmittion passes on.
  run(" DeleteAllEffect\n Mov r0, 5\n Mov r1, 0.5\n SetChangeMapDeleteEffect\n Mov r0, 6\n Mov r1, 0\n"
      " SetChangeMapDeleteEffect\n Mov r0, 7\n Mov r1, 9\n StopEffectEmittion\n");
  EXPECT_EQ(field.effects, (std::vector<std::string>{"delete all", "map change 5 delete", "map change 6 keep", "emitter 7"}));
  // A known value in r0 shows whether the commands that take a name, or answer nothing, overwrite
  // the register.
  reg(0) = 3.0f;
  run(" SetMapChangeNullOn \"gate_a\"\n SetMapChangeNullOff \"gate_b\"\n RequestReserveAutoSave\n CheckEventTrophy\n"
      " ReturnToFieldFromNetworkLobby\n Mov v1, r0\n GetBeforeMoveMapId\n Mov v2, r0\n");
  EXPECT_EQ(field.flow, (std::vector<std::string>{"gate_a off", "gate_b on", "save continue", "trophy", "lobby"}));
  EXPECT_EQ(field.saves, 0) << "the save goes on after the script, not the one that ends it";
  EXPECT_EQ(ScriptProcessor::Process::m_var[1], 3.0f) << "the point names leave the registers alone";
  EXPECT_EQ(ScriptProcessor::Process::m_var[2], 42.0f);
}

TEST_F(ScriptCommandsFieldFlowTest, ManagerRequestsFollowTheirOperands) {
  struct Case {
    float operand;
    uint8_t on, flip;
  };
  // The operand 0.5 tells the two readings apart: the BGM lock and stop request test the float and
  // become 1, the weather flip truncates it to 0. The operand 2 shows that the stored value is 1,
  // not the operand.
  for (const Case& c : {Case{1, 1, 1}, Case{0, 0, 0}, Case{2, 1, 1}, Case{0.5f, 1, 0}}) {
    // The 7 is a value the commands do not store, so a field that was left untouched would fail
    // the comparison.
    script.m_bgm_lock[0] = 7;
    script.m_bgm_stop_request[0] = 7;
    script.m_return_flip_weather = 7;
    run(" Mov r0, " + std::to_string(c.operand) + "\n SetBgmLock\n Mov r1, 1\n SetBeforeMoveFadeOn\n"
        " SetReturnChangeWeather\n");
    EXPECT_EQ(script.m_bgm_lock[0], c.on) << c.operand;
    EXPECT_EQ(script.m_bgm_stop_request[0], c.on) << c.operand;
    EXPECT_EQ(script.m_return_flip_weather, c.flip) << c.operand << ": truncated, then non-zero";
  }
  // The demo world lasts while the script runs (its end resets the demo values).
  EXPECT_TRUE(run(" Mov r0, 12\n Mov r1, 3\n DemoSetWorld\n Wait 5\n"));
  EXPECT_EQ(script.mDemoWorld, 12);
  // GetDodozPoint answers the map change point held by the script.
  script.m_map_change_point = 4;
  run(" GetDodozPoint\n");
  EXPECT_EQ(reg(0), 4.0f);
  // Starting from 5 proves that the command writes its 0 and does not just leave the register
  // alone.
  reg(0) = 5.0f;
  run(" GetWirelessSwitchStatus\n");
  EXPECT_EQ(reg(0), 0.0f);

  // The mines of the id stop or start again; others keep their state.
  for (const char* flag : {"0.5", "0"}) {
    // The first Wait leaves time to create the mines before SetMineStop runs; the last one keeps
    // the block running while their state is read.
    ASSERT_TRUE(run(std::string(" Wait 1\n Mov r0, 4\n Mov r1, ") + flag + "\n SetMineStop\n Wait 5\n"));
    ScriptProcessor* processor = script.GetProcessor();
    ASSERT_NE(processor, nullptr);
    // Removes the mines of the pass before, so that each pass begins with newly made ones.
    processor->DeleteEventMine(4);
    processor->DeleteEventMine(6);
    processor->SetEventMine(4, 0.0f, 0.0f, 0.0f, 1.0f, false, false);
    processor->SetEventMine(6, 9.0f, 0.0f, 0.0f, 1.0f, false, false);
    // Each mine starts the other way round, so that the change shows and mine 6 keeps its own.
    const bool stop = std::string(flag) != "0";
    // For "0.5" both mines start out running: mine 4 must then be stopped and mine 6 still run.
    // For "0" both start stopped, and only mine 4 runs again.
    processor->SetShouldStop(4, !stop);
    processor->SetShouldStop(6, !stop);
    // Three frames are enough to get past the first Wait and through SetMineStop, but not through
    // the Wait of 5.
    for (int i = 0; i < 3; ++i) script.UpdateScript();
    EXPECT_EQ(script.IsStopMine(4), stop) << flag;
    EXPECT_EQ(script.IsStopMine(6), !stop) << flag;
  }
}

TEST_F(ScriptCommandsFieldFlowTest, EndFastAdventureClearsTheSkipFlagAndReservesASave) {
  SynGame_SetEvtBitFlg(1281, 1);
  SynGame_SetEvtBitFlg(1282, 1);
  run(" EndFastAdventure\n");
  EXPECT_EQ(SynGame_GetEvtBitFlg(1282), 0);
  EXPECT_NE(SynGame_GetEvtBitFlg(1281), 0) << "only the scenario skip's flag";
  EXPECT_EQ(field.saves, 1);
  // Event flags are not part of the fixture, so the flag the command left set is cleared here for
  // the tests that follow.
  SynGame_SetEvtBitFlg(1281, 0);
}

TEST_F(ScriptCommandsFieldFlowTest, WaitsOfTheFlowCommands) {
  // The count includes the frame run by run, so 3 means two more calls of UpdateScript.
  EXPECT_EQ(framesToEnd(" StopWirelessSwitchWatcher\n"), 3) << "one frame passes, then the advance ends the next";
  field.warpEnded = false;
  EXPECT_TRUE(run(" WaitWarpEffect\n"));
  EXPECT_TRUE(script.UpdateScript());
  field.warpEnded = true;
  // As with the fades, the wait advances in this frame but still ends it, and the block is over
  // one frame later.
  EXPECT_TRUE(script.UpdateScript());
  EXPECT_FALSE(script.UpdateScript());
}

TEST_F(ScriptCommandsFieldFlowTest, FogCommandsSetTheValueAndAnswerTheOneBefore) {
  run(" Mov r0, 0.5\n SetFogSlope\n");
  // The register holds the density the recorder had before, 0.25, while the field already has the
  // new 0.5.
  EXPECT_FLOAT_EQ(reg(0), 0.25f);
  EXPECT_FLOAT_EQ(field.fogDensity, 0.5f);
  run(" Mov r0, 100\n SetMapDepth\n");
  EXPECT_FLOAT_EQ(reg(0), 900.0f);
  EXPECT_FLOAT_EQ(field.fogDepth, 100.0f);
}

TEST_F(ScriptCommandsFieldFlowTest, WithoutAFieldEveryCommandAdvancesAndReadsZero) {
  // Empty links take the recorder away from the script. The clock is still set to 20000, which
  // would answer 1 if the command could reach it, and r0 = 5 shows that the 0 is written.
  script.SetFieldLinks(sScript::FieldLinks());
  field.clock = 20000.0f;
  reg(0) = 5.0f;
  run(" GetDayNight\n");
  EXPECT_EQ(reg(0), 0.0f);
  run(" Mov r0, 2\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n Mov r5, 1\n SetEffectWorld\n");
  // The answer is -1 and not 0, so a script can tell a missing effect from a handle.
  EXPECT_EQ(reg(0), -1.0f) << "no effect started";
  run(" Mov r0, 0.5\n SetFogSlope\n");
  EXPECT_EQ(reg(0), 0.0f);
  EXPECT_TRUE(field.fades.empty());
}

}  // namespace
