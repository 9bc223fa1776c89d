/*
 * Steps the demo scene's state machine and checks what its states do to the field, the script, the
 * sounds and the screens. The path runs from map setting through map initialisation, fade wait and
 * fade-in to the demo process, then to the end, directly or through a state that stops the sounds.
 * toDemoProcess builds on toFadeWait; in both, the test plays the part of the finished map load
 * and of the script's fades. Field, script, fades and sound player outlive a single scene, so
 * tests that loop over cases first reset what the former case left.
 */
#include "App/SceneDemo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "Battle/Btl.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/Ui/DemoUi/NoticeWindow.h"
#include "Corvane/Ui/DemoUi/SkipButton.h"
#include "DemoSceneFixture.h"
#include "SampleData.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// Written in decimal, this is 0x10002D2, so it lies between the two ids below. The tests expect it
// among the started sounds exactly when the skip question opens.
constexpr uint32_t kOpenWindowSe = 16777938;
constexpr uint32_t kKeptSe = 0x10002CD;
constexpr uint32_t kLongStreamSe = 0x10002F2;

// The base machine alone: no field frame runs, so the test decides when the map is loaded.
class DemoOnly : public SceneDemoBase {
public:
  // One flag drives time and weather together, so a case either carries both over from the field
  // or starts both from zero: with a field time of 18.5, true puts 18.5 into the map record and
  // false puts 0. It is set here because the first step already fills that record.
  DemoOnly(bool playerDisp, bool keepTimeAndWeather) {
    SetPlayerDisp(playerDisp);
    SetTime(keepTimeAndWeather);
    SetWeather(keepTimeAndWeather);
  }
};

class SceneDemoTest : public DemoSceneTest {
protected:
  // The skip button and its question are built from the sample scenes.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-scene-demo-", {"scenes", "fonts", "messages"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    DemoSceneTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    // Emptied after the switch, so that a path looked up under the former root cannot answer for
    // the sample one.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  void TearDown() override {
    DemoSceneTest::TearDown();
    // The file lookup is shared by the whole process, so the root goes back for the suites that
    // follow.
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  // Starts a 10-frame fade from opaque black to clear on the chosen screens and leaves the others
  // as they are. After settleFades an unchosen screen therefore counts as ended, which is the
  // difference the fade wait looks at.
  static void startFades(bool main, bool sub, bool main3D) {
    using Corvane::Common::GameFade;
    for (auto [on, fade] : {std::pair<bool, GameFade*>{main, StaticInstance::GetGameFadeMain()},
                            std::pair<bool, GameFade*>{sub, StaticInstance::GetGameFadeSub()},
                            std::pair<bool, GameFade*>{main3D, StaticInstance::GetGameFadeMain3D()}}) {
      if (on) fade->start(0x000000FFu, 0, 10, false);
    }
  }
  // One call with 60 frames outlasts the 10-frame fades of startFades, so none of them is still
  // running afterwards.
  static void settleFades() { StaticInstance::m_fade_manager->update(60); }
  // Whether the skip question went up over the demo; it is taken down again.
  bool confirmationOpened() {
    // The first loop lets a scene change asked for during the step take effect. If the question is
    // up, it is popped, the script is unpaused and a second loop completes the pop, so the test
    // goes on with a running demo. If it is not up, the script is left alone.
    director->mainLoop();
    if (dynamic_cast<Corvane::Ui::DemoUi::NoticeWindow*>(director->getRunningScene()) == nullptr) return false;
    director->popScene();
    script().Pause(false);
    director->mainLoop();
    return true;
  }

  // Map setting, then map initialisation on a loaded field, with a running script.
  void toFadeWait(SceneDemoBase& s) {
    // The first step takes the map setting. The second gets through map initialisation because the
    // field is marked as running in between. Settling at the end finishes any fade that
    // initialisation started, so the fade wait begins with the screens at rest.
    runScript();
    step(s);
    field().mState = FieldMain::kStateRunning;
    step(s);
    ASSERT_EQ(s.GetSequence(), SceneDemoBase::eSeq_DemoProcessFadeWait);
    settleFades();
  }
  // On through the fade-in that the script would start.
  void toDemoProcess(SceneDemoBase& s) {
    toFadeWait(s);
    // All three fades must be running for the fade wait to let go. The first step enters the
    // fade-in; once the fades are settled, the second reaches the demo process.
    startFades(true, true, true);
    step(s);
    settleFades();
    step(s);
    ASSERT_EQ(s.GetSequence(), SceneDemoBase::eSeq_DemoProcess);
  }
  // The sound the demo keeps at its end (on handle 0) and a long one it stops (on handle 8).
  static void playDemoSes() {
    Main::SoundPlayer()->sePlay(kKeptSe);
    Main::SoundPlayer()->sePlay(kLongStreamSe);
  }
  // Whether every sound but the kept one fades out over 18 frames: the long one is still
  // heard a frame before, gone at the end, and the kept one plays on. Runs the fade to its end.
  bool seStopped() {
    // Both sounds must still sit on the handles they started on, otherwise the answer is false at
    // once and the clock does not move. A demo that asked for no stop also gives false, because
    // the long sound still plays after frame 18. The frames count from the call, so call it right
    // after the step that asks for the stop.
    SoundPlayer* sp = Main::SoundPlayer();
    if (sp->getSoundId(0) != kKeptSe || sp->getSoundId(8) != kLongStreamSe || !sp->isPlay(8)) return false;
    clock.advanceFrames(17);
    sp->update();
    const bool heard = sp->isPlay(8);
    clock.advanceFrames(1);
    sp->update();
    return heard && !sp->isPlay(8) && sp->isPlay(0);
  }
  static bool sePlayed(uint32_t id) {
    // Looks at the starts recorded so far, not at what is still heard, so a second question needs
    // a cleared record.
    const std::vector<uint32_t> ids = soundkit::startedIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  soundkit::PinnedClock clock;
  // Static because the sample folder is built once for the whole suite; the set-up of each test
  // just points the file lookup at it.
  static inline std::filesystem::path s_root;
};

// The last byte of a colour is its alpha, and 0 there means clear. A clear main screen gets a
// one-frame fade to opaque black; a coloured one is left alone, which its length of 0 shows. A
// clear sub screen takes the main's colour and fades to the same colour with alpha 0: a main of
// 0x102030FF gives 0x102030FF to 0x10203000 in one frame, and a main of 0 gives 0 to 0.
TEST_F(SceneDemoTest, InitializationDarkensAClearMainScreenAndClearsTheSubScreenToTheMainsColour) {
  struct Fade {
    uint32_t current, start, end;
    int length;
  };
  struct Case {
    const char* what;
    uint32_t main;  // the main fade's colour before
    uint32_t sub;   // the sub fade's colour before
    Fade mainAfter;
    Fade subAfter;
  };
  const Case cases[] = {
      {"both clear", 0, 0, {0, 0, 0x000000FFu, 1}, {0, 0, 0, 1}},
      {"main coloured", 0x102030FFu, 0, {0x102030FFu, 0, 0, 0}, {0x102030FFu, 0x102030FFu, 0x10203000u, 1}},
      {"sub coloured", 0x102030FFu, 0x405060FFu, {0x102030FFu, 0, 0, 0}, {0x405060FFu, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // A new manager for each case, because setColor changes just the current colour: start, end
    // and length of the former case would otherwise show up in the state. The fades are fetched
    // afterwards, since they come from the manager.
    StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
    Corvane::Common::GameFade* main = StaticInstance::GetGameFadeMain();
    Corvane::Common::GameFade* sub = StaticInstance::GetGameFadeSub();
    main->setColor(c.main);
    sub->setColor(c.sub);
    DemoOnly s(true, false);
    EXPECT_TRUE(s.OnInitialize());
    for (const auto& [fade, want] : {std::pair<Corvane::Common::GameFade*, Fade>{main, c.mainAfter},
                                     std::pair<Corvane::Common::GameFade*, Fade>{sub, c.subAfter}}) {
      const Corvane::Common::GameFade::State got = fade->getState();
      const char* which = fade == main ? "main" : "sub";
      EXPECT_EQ(got.current, want.current) << c.what << ", " << which;
      EXPECT_EQ(got.start, want.start) << c.what << ", " << which;
      EXPECT_EQ(got.end, want.end) << c.what << ", " << which;
      EXPECT_EQ(got.length, want.length) << c.what << ", " << which;
    }
  }
}

// The script's numbers are copied as they are, so -1 and 0 reach the records without a default
// taking their place. Both time slots get the same value, while the two weather slots keep their
// own.
TEST_F(SceneDemoTest, MapSettingTakesWorldAndMapFromTheScript) {
  struct Case {
    int demoWorld, demoMap;
    bool keep;
    int world;
    float time, weather0, weather1;
  };
  field().mCurrentTime = 18.5f;
  field().mCurrentWeather[0] = 0.25f;
  field().mCurrentWeather[1] = 0.75f;
  for (const Case& c : {Case{-1, 12, true, -1, 18.5f, 0.25f, 0.75f}, Case{4, 30, false, 4, 0.0f, 0.0f, 0.0f},
                        Case{0, -1, true, 0, 18.5f, 0.25f, 0.75f}}) {
    // No case expects 99, so even a world of -1 passes only if the step really wrote it.
    field().mNextStageInit.world = 99;
    script().mDemoWorld = c.demoWorld;
    script().mDemoMap = c.demoMap;
    DemoOnly s(true, c.keep);
    step(s);
    EXPECT_EQ(s.GetSequence(), SceneDemoBase::eSeq_MapInitialize);
    EXPECT_EQ(field().mNextStageInit.world, c.world) << c.demoWorld;
    EXPECT_EQ(field().mNextMapInit.mapId, c.demoMap) << c.demoWorld;
    EXPECT_EQ(field().mNextMapInit.time[0], c.time) << c.demoWorld;
    EXPECT_EQ(field().mNextMapInit.time[1], c.time) << c.demoWorld;
    EXPECT_EQ(field().mNextMapInit.weather[0], c.weather0) << c.demoWorld;
    EXPECT_EQ(field().mNextMapInit.weather[1], c.weather1) << c.demoWorld;
  }
}

TEST_F(SceneDemoTest, MapInitializationWaitsForTheLoadedFieldAndPreparesIt) {
  for (bool playerDisp : {true, false}) {
    // A new field for each case, so that a player shown and waiting from the first case cannot
    // influence the second. The move flag is raised by hand to prove that map initialisation
    // lowers it.
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    field().GetPlayer()->mAreaChangeMove = 1;
    FieldObject* player = field().GetPlayer();
    sScript::FieldLinks links;
    links.playerObject = player;
    script().SetFieldLinks(links);
    runScript();
    DemoOnly s(playerDisp, false);
    step(s);
    // The first step took the map setting; these two must change nothing, because the field is not
    // running yet.
    step(s);
    step(s);
    EXPECT_EQ(s.GetSequence(), SceneDemoBase::eSeq_MapInitialize) << "the map is not loaded yet";
    EXPECT_FALSE(field().isVisibleDemoUI());
    field().mState = FieldMain::kStateRunning;
    script().mSkipSettingChanged = 1;
    step(s);
    EXPECT_EQ(s.GetSequence(), SceneDemoBase::eSeq_DemoProcessFadeWait);
    EXPECT_EQ(field().GetPlayer()->IsWaiting(), playerDisp);
    EXPECT_EQ(field().GetPlayer()->IsDisp(), playerDisp);
    // Both sides are booleans, so a hidden player must also leave the field out of the hold mode.
    EXPECT_EQ(field().GetStopMode() == FieldMain::eSTOP_HOLD, playerDisp) << "a shown player holds the field";
    EXPECT_EQ(field().GetPlayer()->mAreaChangeMove, 0);
    EXPECT_EQ(field().GetInput()->GetInputState(), 3);
    EXPECT_EQ(field().GetCamera()->GetCameraMode(), 2);
    EXPECT_TRUE(field().isVisibleDemoUI());
    EXPECT_EQ(script().GetPathObject(0), player) << "the player walks path 0";
    // The links hold a plain pointer to the player, and the next case replaces the field that owns
    // it, so they are emptied before the pointer goes stale.
    script().SetFieldLinks({});
    EXPECT_EQ(script().mSkipSettingChanged, 0);
    EXPECT_EQ(s.GetSkipButton(), nullptr) << "the script does not allow skipping";
  }
}

// The button is made during map initialisation, but it and the back key stay dead until the demo
// process is reached. The same key press is therefore tried twice: in the fade wait it opens
// nothing, later it opens the question.
TEST_F(SceneDemoTest, SkippableScriptGetsAnInactiveSkipButtonOnTheHudThatWakesWithTheFadeIn) {
  script().m_demo_no = 5;  // a demo that may be skipped
  DemoOnly s(true, false);
  toFadeWait(s);
  Corvane::Ui::DemoUi::SkipButton* button = s.GetSkipButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getParent(), hud());
  EXPECT_EQ(button->getLocalZOrder(), 1);
  EXPECT_FALSE(button->isActive());
  EXPECT_TRUE(button->isShown()) << "nothing hides it";
  pressBack();
  step(s);
  EXPECT_FALSE(confirmationOpened()) << "the back key waits for the fade-in";

  startFades(true, true, true);
  step(s);
  EXPECT_EQ(s.GetSequence(), SceneDemoBase::eSeq_DemoProcessFadeIn);
  EXPECT_FALSE(button->isActive());
  settleFades();
  step(s);
  EXPECT_EQ(s.GetSequence(), SceneDemoBase::eSeq_DemoProcess);
  EXPECT_TRUE(button->isActive());
  pressBack();
  step(s);
  EXPECT_TRUE(confirmationOpened());
  EXPECT_TRUE(sePlayed(kOpenWindowSe));

  // The demo answers the key at level 3: over a handler of level 2, under one of level 4.
  int lower = 0;
  // The counters are declared before the callbacks that refer to them, so they are destroyed after
  // them.
  int upper = 0;
  std::unique_ptr<Corvane::System::BackKeyCallback> below = Corvane::System::BackKeyCallback::create();
  below->set([&lower] { ++lower; }, 2);
  below->enable();
  pressBack();
  step(s);
  EXPECT_TRUE(confirmationOpened());
  EXPECT_EQ(lower, 0);
  std::unique_ptr<Corvane::System::BackKeyCallback> above = Corvane::System::BackKeyCallback::create();
  above->set([&upper] { ++upper; }, 4);
  above->enable();
  pressBack();
  step(s);
  EXPECT_FALSE(confirmationOpened());
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
}

// One screen at rest is enough to hold the wait; it takes all three fading at once to end it. In
// the last case the second step stays in the fade-in, because the 10-frame fades are still under
// way.
TEST_F(SceneDemoTest, FadeWaitGoesOnOnlyOnceNoScreensFadeHasEnded) {
  struct Case {
    bool main, sub, main3D;
    SceneDemoBase::Sequence sequence;
  };
  DemoOnly s(true, false);
  toFadeWait(s);
  for (const Case& c : {Case{true, true, false, SceneDemoBase::eSeq_DemoProcessFadeWait},
                        Case{false, true, true, SceneDemoBase::eSeq_DemoProcessFadeWait},
                        Case{true, false, true, SceneDemoBase::eSeq_DemoProcessFadeWait},
                        Case{false, false, false, SceneDemoBase::eSeq_DemoProcessFadeWait},
                        Case{true, true, true, SceneDemoBase::eSeq_DemoProcessFadeIn}}) {
    // Ends the fades of the former case. Without this, the main fade left by the first case would
    // join the sub and 3D fades of the second, and the wait would end although that case expects
    // it to hold.
    settleFades();
    s.SetSequence(SceneDemoBase::eSeq_DemoProcessFadeWait);
    startFades(c.main, c.sub, c.main3D);
    step(s);
    step(s);
    EXPECT_EQ(s.GetSequence(), c.sequence) << c.main << c.sub << c.main3D;
  }
}

// A single step passes through fade wait, fade-in and demo process: the fades are still running,
// yet the missing script is noticed and the scene ends. The next scene is preset to -1, so the 8
// must come from this step.
TEST_F(SceneDemoTest, FadeInAndDemoStepRunInTheFrameTheFadeWaitEnds) {
  DemoOnly s(true, false);
  toFadeWait(s);
  startFades(true, true, true);
  script().mpCurrentScript = nullptr;  // the script ends in this frame
  field().SetNextScene(-1);
  step(s);
  EXPECT_EQ(s.GetSequence(), SceneDemoBase::eSeq_End);
  EXPECT_EQ(field().GetNextScene(), 8) << "the field is set to go back to itself";
}

// Each row gives the state after one step and after two. The end flag wins although the script
// still runs, and takes the way through the sound stop. A script that is gone ends the demo at
// once and leaves the sounds alone, but a busy processor keeps the demo going even without a
// script.
TEST_F(SceneDemoTest, DemoEndsByTheEndFlagThroughTheSoundStopOrByItselfAtOnce) {
  struct Case {
    const char* what;
    bool endFlag, running;
    int busy;
    SceneDemoBase::Sequence next, last;
    bool seStop;
  };
  const Case cases[] = {
      {"end flag", true, true, 0, SceneDemoBase::eSeq_ExitStopSe, SceneDemoBase::eSeq_End, true},
      {"script ended", false, false, 0, SceneDemoBase::eSeq_End, SceneDemoBase::eSeq_End, false},
      {"processor busy", false, false, 1, SceneDemoBase::eSeq_DemoProcess, SceneDemoBase::eSeq_DemoProcess, false},
      {"running", false, true, 0, SceneDemoBase::eSeq_DemoProcess, SceneDemoBase::eSeq_DemoProcess, false},
  };
  for (const Case& c : cases) {
    // The first row leaves the end flag raised and the third leaves the processor busy. Reset
    // here, they cannot disturb the next row on its way to the demo process.
    script().Initialize();
    script().m_demo_no = 5;  // a demo that may be skipped
    soundkit::freshSoundPlayer();
    playDemoSes();
    field().SetNextScene(-1);
    DemoOnly s(true, false);
    toDemoProcess(s);
    // The ending conditions are set only now, because the fade-in already reacts to a script that
    // has ended.
    script().mEndFlag = c.endFlag ? 1 : 0;
    if (!c.running) script().mpCurrentScript = nullptr;
    script().mProcessorBusy = c.busy;
    step(s);
    EXPECT_EQ(s.GetSequence(), c.next) << c.what;
    const bool ended = c.next != SceneDemoBase::eSeq_DemoProcess;
    EXPECT_EQ(field().GetNextScene() == 8, ended) << "the field goes back to itself: " << c.what;
    // The scene still hands out its button after the end; what changes is that the button has left
    // the HUD.
    EXPECT_EQ(s.GetSkipButton()->getParent() == nullptr, ended) << c.what;
    step(s);
    EXPECT_EQ(s.GetSequence(), c.last) << c.what;
    EXPECT_EQ(seStopped(), c.seStop) << c.what;
    pressBack();
    step(s);
    EXPECT_EQ(confirmationOpened(), !ended) << c.what;
  }
}

// The change flag is raised once, together with the disabling. It stays raised while skipping is
// off, so clearing mSkipDisable alone is enough for the next step to wake the button, and only
// then does the flag drop.
TEST_F(SceneDemoTest, ScriptSkipSettingTurnsTheSkipButtonOffAndOn) {
  script().m_demo_no = 5;  // a demo that may be skipped
  DemoOnly s(true, false);
  toDemoProcess(s);
  Corvane::Ui::DemoUi::SkipButton* button = s.GetSkipButton();
  script().mSkipDisable = 1;
  script().mSkipSettingChanged = 1;
  step(s);
  step(s);
  EXPECT_FALSE(button->isActive());
  EXPECT_EQ(script().mSkipSettingChanged, 1) << "kept while skipping stays disabled";
  pressBack();
  step(s);
  EXPECT_FALSE(confirmationOpened());
  script().mSkipDisable = 0;
  step(s);
  EXPECT_TRUE(button->isActive());
  EXPECT_EQ(script().mSkipSettingChanged, 0);
}

// A handle12 of 0 plays nothing there. The last two rows use the same handle with neighbouring
// ids, and just 0x1000020 blocks, so it is the sound's id that counts and not the handle being in
// use.
TEST_F(SceneDemoTest, SkipConfirmationWaitsForMusicalEffectsAndTheBlockingSound) {
  struct Case {
    bool me;
    uint32_t handle12;
    bool opens;
  };
  script().m_demo_no = 5;  // a demo that may be skipped
  DemoOnly s(true, false);
  toDemoProcess(s);
  for (const Case& c : {Case{false, 0, true}, Case{true, 0, false}, Case{false, 0x1000020u, false},
                        Case{false, 0x1000021u, true}}) {
    // Silences the former row; its musical effect would otherwise still block the question in the
    // next one.
    soundkit::freshSoundPlayer();
    if (c.me) Main::SoundPlayer()->mePlay(1);
    if (c.handle12 != 0) Main::SoundPlayer()->play(12, c.handle12);
    step(s);  // the button sees the sound in its frame
    // Drops the recorded calls before the key press, so that an opening sound from an earlier row
    // is not found again.
    crikit::clearCalls();
    pressBack();
    step(s);
    EXPECT_EQ(confirmationOpened(), c.opens) << c.me << " " << c.handle12;
    EXPECT_EQ(sePlayed(kOpenWindowSe), c.opens) << c.me << " " << c.handle12;
  }
}

// Skipping stops the script straight away, yet the scene leaves through the sound stop, unlike a
// script that ends by itself.
TEST_F(SceneDemoTest, SkipEndsTheDemoAndStopsItsSounds) {
  script().m_demo_no = 5;  // a demo that may be skipped
  DemoOnly s(true, false);
  toDemoProcess(s);
  playDemoSes();
  SceneDemo::Skip();
  EXPECT_FALSE(script().IsRunning());
  step(s);
  EXPECT_EQ(s.GetSequence(), SceneDemoBase::eSeq_ExitStopSe);
  step(s);
  EXPECT_EQ(s.GetSequence(), SceneDemoBase::eSeq_End);
  EXPECT_TRUE(seStopped());
}

// Uses the full scene, whose step also runs a field frame. One step therefore takes the map
// setting and loads the map, and the test does not mark the field as running by hand.
TEST_F(SceneDemoTest, DemoSceneKeepsTheFieldsTimeAndShowsThePlayer) {
  field().mCurrentTime = 6.0f;
  field().mCurrentWeather[1] = 0.25f;
  script().mDemoMap = 40;
  runScript();
  // The field came with its top menu on the HUD.
  field().OpenTopMenu();
  // This reference keeps the manager alive after the field lets go of it, so its parent and menu
  // count can still be read.
  tovix2d::RefPtr<Corvane::Menu::Manager> top = field().getMenuManager();
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->getParent(), hud());
  SceneDemo s;
  step(s);
  EXPECT_FALSE(field().IsTopMenuOpen()) << "the demo closes the field's top menu";
  EXPECT_EQ(field().getFieldTop(), nullptr);
  EXPECT_EQ(top->getParent(), nullptr) << "its manager leaves the HUD";
  EXPECT_EQ(top->getMenuCount(), 0);
  // The field's build took the demo's map record as its current one.
  EXPECT_EQ(field().GetMapInit().time[0], 6.0f);
  EXPECT_EQ(field().GetMapInit().weather[1], 0.25f) << "and its weather";
  EXPECT_EQ(field().mState, FieldMain::kStateRunning) << "the field frame loads the map";
  EXPECT_TRUE(field().isVisibleDemoUI());
  step(s);
  EXPECT_EQ(s.GetSequence(), SceneDemoBase::eSeq_DemoProcessFadeWait);
  EXPECT_TRUE(field().GetPlayer()->IsWaiting());
  EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_HOLD);
  EXPECT_TRUE(s.IsForceEnd());
}

// Code 8 goes back to the field and leaves the script running, while title and battle end it.
// Codes without a scene must leave the demo display, the script and the return scene untouched.
TEST_F(SceneDemoTest, FieldCodesOfADemoPickTheirScenes) {
  struct Case {
    int code;
    const char* scene;  // empty: no change
    bool scriptEnded;
  };
  for (const Case& c : {Case{8, "SceneField", false}, Case{1, "SceneTitle", true}, Case{0, "SceneBattle", true},
                        Case{-1, "", false}, Case{7, "", false}, Case{2, "", false}}) {
    Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
    scenes.clear();
    field().mDemoFlag = 0;
    // Raises the demo flag that was just cleared: the rows without a scene change still expect 1.
    // Of the codes listed, 8 alone brings it back to 0.
    field().ChangeDemo_Title();
    field().SetVisibleDemoUI(true);
    runScript();
    // Reset for each row, since the battle row sets it to 2 and the row after it expects 0.
    Btl_SetReturnScene(0);
    EXPECT_EQ(SceneDemo::ChangeByFieldCode(c.code), c.scene[0] != '\0') << c.code;
    managerFrames(1);
    const bool changed = c.scene[0] != '\0';
    if (changed) {
      ASSERT_EQ(scenes.size(), 1u) << c.code;
      EXPECT_EQ(scenes[0], c.scene) << c.code;
    } else {
      EXPECT_TRUE(scenes.empty()) << c.code;
    }
    EXPECT_EQ(field().isVisibleDemoUI(), !changed) << c.code;
    EXPECT_EQ(field().mDemoFlag, c.code == 8 ? 0 : 1) << c.code;
    EXPECT_EQ(script().IsRunning(), !c.scriptEnded) << c.code;
    EXPECT_EQ(Btl_GetReturnScene(), c.code == 0 ? 2 : 0) << c.code;
  }
}

}  // namespace
