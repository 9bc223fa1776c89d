/*
 * Drives the criAtomEx calls as a game would and checks them three ways: the value returned, the
 * error or arguments in the last entry of crikit::calls(), and the snapshots given by
 * crikit::state() and crikit::players(). The usual order is to register the configuration, load a
 * cue sheet, create a player, set its cue, prepare it and release it with Pause(CRI_FALSE). Time
 * moves only when a test advances the fixture's clock, so playback positions are exact to the
 * millisecond. The calls share state inside one library context, which the fixture holds in
 * m_context and one test takes down early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "sound/cri_atom_ex.h"
#include "tovix2d/platform/DataFileReport.h"

namespace {

TEST_F(KitTest, CueSheetsLoadOnlyWithTheConfigurationAndTheirOwnWaveBank) {
  // A file the kit cannot use is said once, by its name (here past the fixture's folder).
  std::vector<std::string> said;
  // The sink holds a reference to the local vector, so it has to be taken out again before this
  // test returns; a later report would otherwise write to a dead object.
  tovix2d::setDataFileSink([&](const char*, const std::string& line) {
    // Searching backwards from the first colon keeps slashes in the message itself out of play:
    // "dir/none.acf: cannot read the file" becomes "none.acf: cannot read the file". Without a
    // slash, npos + 1 wraps to 0 and the whole line is kept.
    said.push_back(line.substr(line.find_last_of('/', line.find(':')) + 1));
  });
  // Has to come before registerAcf(), since a sheet is refused only while no configuration is
  // there.
  EXPECT_EQ(loadA(), nullptr);
  EXPECT_EQ(crikit::calls().back().error, "no configuration registered");
  EXPECT_FALSE(criAtomEx_RegisterAcfFile(nullptr, path("none.acf").c_str(), nullptr, 0));
  ASSERT_TRUE(registerAcf());
  EXPECT_FALSE(registerAcf()) << "one configuration at a time";

  struct Case {
    const char* acb;
    const char* awb;
    const char* error;  // empty: loads
  };
  // Sheet A depends on a bank and B does not, so the same missing bank is an error for one and
  // nothing for the other. The rows run in order against one context, and the sheets that load
  // stay loaded until the check of the sheet list below.
  const Case cases[] = {
      {"A.acb", "A.awb", ""},
      {"B.acb", "", ""},
      {"B.acb", "A.awb", ""},  // a sheet without a bank takes no notice of one
      {"A.acb", "", "the sheet needs its wave bank"},
      {"A.acb", "none.awb", "cannot read the wave bank"},
      {"C.acb", "A.awb", "the wave bank belongs to another sheet"},
      {"D.acb", "", "cue 1 in an unknown category"},
      {"none.acb", "", "cannot read the cue sheet"},
      {"Corvane.acf", "", "bad cue sheet: bad magic"},
  };
  for (const Case& c : cases) {
    // An absent bank must stay an empty string; passing it through path() would name the fixture's
    // folder instead.
    const std::string awb = c.awb[0] != '\0' ? path(c.awb) : std::string();
    CriAtomExAcbHn acb = criAtomExAcb_LoadAcbFile(nullptr, path(c.acb).c_str(), nullptr, awb.c_str(), nullptr, 0);
    EXPECT_EQ(acb == nullptr, c.error[0] != '\0') << c.acb << " " << c.awb;
    // A successful load leaves an empty error in its log entry, so this one comparison covers both
    // outcomes.
    EXPECT_EQ(crikit::calls().back().error, c.error) << c.acb << " " << c.awb;
  }
  // D.acb fails here for the second time, now with a null bank path instead of an empty one. The
  // list below still holds one line for it, which is what proves that repeats are dropped.
  EXPECT_EQ(criAtomExAcb_LoadAcbFile(nullptr, path("D.acb").c_str(), nullptr, nullptr, nullptr, 0), nullptr);
  tovix2d::setDataFileSink(nullptr);
  EXPECT_EQ(said, (std::vector<std::string>{"none.acf: cannot read the file", "none.awb: cannot read the wave bank",
                                            "A.awb: the wave bank belongs to another sheet",
                                            "D.acb: cue 1 in an unknown category", "none.acb: cannot read the cue sheet",
                                            "Corvane.acf: bad cue sheet: bad magic"}))
      << "no configuration yet, or a sheet without its bank, is the caller's; a file is said once";
  // Three rows of the table succeed: A with its bank, and B twice. Loading B again adds a second
  // entry instead of sharing the first, and the failed loads leave nothing behind.
  EXPECT_EQ(crikit::state().sheets, (std::vector<std::string>{"A", "B", "B"}));
  criAtomExAcb_ReleaseAll();
  EXPECT_TRUE(crikit::state().sheets.empty());
}

// Follows one playback of cue 1, which lasts 1000 ms, through its states. Only time spent released
// and unpaused counts: 600 ms before the pause, then 399 and 1 after it.
TEST_F(KitTest, APlaybackIsPreparedThenPlaysForTheCuesLengthAndEnds) {
  ASSERT_TRUE(registerAcf());
  CriAtomExAcbHn acb = loadA();
  CriAtomExPlayerHn player = newPlayer();
  EXPECT_EQ(criAtomExPlayer_GetStatus(player), CRIATOMEXPLAYER_STATUS_STOP);
  criAtomExPlayer_SetCueId(player, acb, 1);
  const CriAtomExPlaybackId id = criAtomExPlayer_Prepare(player);
  ASSERT_NE(id, CRIATOMEX_INVALID_PLAYBACK_ID);
  // These 400 ms pass while the playback is only prepared, so they must not shorten the cue.
  clock.advanceMs(400);
  EXPECT_EQ(criAtomExPlayer_GetStatus(player), CRIATOMEXPLAYER_STATUS_PREP) << "held until released";
  EXPECT_EQ(criAtomExPlayback_GetTime(id), 0);
  criAtomExPlayer_Pause(player, CRI_FALSE);
  EXPECT_EQ(criAtomExPlayer_GetStatus(player), CRIATOMEXPLAYER_STATUS_PLAYING);
  clock.advanceMs(600);
  EXPECT_EQ(criAtomExPlayback_GetTime(id), 600);
  criAtomExPlayer_Pause(player, CRI_TRUE);
  clock.advanceMs(5000);
  EXPECT_EQ(criAtomExPlayer_GetStatus(player), CRIATOMEXPLAYER_STATUS_PLAYING) << "a paused playback still plays";
  EXPECT_EQ(criAtomExPlayback_GetTime(id), 600) << "paused time does not count";
  // The resume mode selects which hold is lifted. This one leaves a pause in force, so the next
  // 1000 ms are lost and the position stays at 600.
  criAtomExPlayer_Resume(player, CRIATOMEX_RESUME_PREPARED_PLAYBACK);
  clock.advanceMs(1000);
  EXPECT_EQ(criAtomExPlayback_GetTime(id), 600) << "only the prepared start is released";
  criAtomExPlayer_Resume(player, CRIATOMEX_RESUME_PAUSED_PLAYBACK);
  // 600 + 399 = 999 ms, one short of the end; the single millisecond after it reaches 1000 and
  // tips the status to PLAYEND.
  clock.advanceMs(399);
  EXPECT_EQ(criAtomExPlayer_GetStatus(player), CRIATOMEXPLAYER_STATUS_PLAYING);
  clock.advanceMs(1);
  EXPECT_EQ(criAtomExPlayer_GetStatus(player), CRIATOMEXPLAYER_STATUS_PLAYEND);
  // An id whose playback has ended answers -1, which keeps it apart from 0, the time of a prepared
  // one.
  EXPECT_EQ(criAtomExPlayback_GetTime(id), -1);

  // The player is used again straight from PLAYEND, without a Stop in between.
  criAtomExPlayer_SetCueId(player, acb, 2);
  criAtomExPlayer_Prepare(player);
  criAtomExPlayer_Pause(player, CRI_FALSE);
  clock.advanceMs(60000);
  EXPECT_EQ(criAtomExPlayer_GetStatus(player), CRIATOMEXPLAYER_STATUS_PLAYING) << "a looping cue goes on";
  criAtomExPlayer_Stop(player);
  EXPECT_EQ(criAtomExPlayer_GetStatus(player), CRIATOMEXPLAYER_STATUS_STOP);
  criAtomExPlayer_Destroy(player);
}

TEST_F(KitTest, AStartThatCannotBeMadeReportsAnError) {
  ASSERT_TRUE(registerAcf());
  CriAtomExAcbHn acb = loadA();
  CriAtomExPlayerHn player = newPlayer();
  // Setting a cue the sheet does not have is not checked here; the failure is looked for at
  // Prepare, which also puts the player in the ERROR state.
  criAtomExPlayer_SetCueId(player, acb, 9);
  EXPECT_EQ(criAtomExPlayer_Prepare(player), CRIATOMEX_INVALID_PLAYBACK_ID);
  EXPECT_EQ(criAtomExPlayer_GetStatus(player), CRIATOMEXPLAYER_STATUS_ERROR);
  criAtomExPlayer_SetCueId(player, nullptr, 1);
  EXPECT_EQ(crikit::calls().back().error, "no cue sheet");
  EXPECT_EQ(criAtomExPlayer_Prepare(player), CRIATOMEX_INVALID_PLAYBACK_ID);
  // ERROR is not final: a valid cue makes the same player usable again.
  criAtomExPlayer_SetCueId(player, acb, 1);
  EXPECT_NE(criAtomExPlayer_Prepare(player), CRIATOMEX_INVALID_PLAYBACK_ID);
  // The player still refers to this sheet. Releasing it must both stop the prepared playback and
  // clear the player's cue, or the next Prepare would use a sheet that is gone.
  criAtomExAcb_Release(acb);
  EXPECT_EQ(criAtomExPlayer_GetStatus(player), CRIATOMEXPLAYER_STATUS_STOP) << "its sheet released";
  EXPECT_EQ(criAtomExPlayer_Prepare(player), CRIATOMEX_INVALID_PLAYBACK_ID) << "the released sheet is forgotten";
  criAtomExPlayer_Destroy(player);
  criAtomExPlayer_Destroy(player);
  EXPECT_EQ(crikit::calls().back().error, "unknown player");
}

TEST_F(KitTest, SettingsReachThePlaybackAtUpdateAndCategoriesKeepTheirVolume) {
  ASSERT_TRUE(registerAcf());
  CriAtomExAcbHn acb = loadA();
  CriAtomExPlayerHn player = newPlayer();
  criAtomExPlayer_SetVolume(player, 0.25f);
  criAtomExPlayer_SetCueId(player, acb, 2);
  criAtomExPlayer_Prepare(player);
  // Set after Prepare, these three values wait in the player. The playback goes on with 0.25 and
  // no pitch until UpdateAll hands them over.
  criAtomExPlayer_SetVolume(player, 0.5f);
  criAtomExPlayer_SetPitch(player, -1200.0f);
  criAtomExPlayer_SetPan3dAngle(player, 90.0f);
  crikit::PlayerView view = crikit::players().back();
  EXPECT_EQ(view.volume, 0.25f) << "the start took the volume set before it";
  EXPECT_EQ(view.pitch, 0.0f);
  criAtomExPlayer_UpdateAll(player);
  // The view is a copy taken at one moment, so it has to be fetched again to see the update.
  view = crikit::players().back();
  EXPECT_EQ(view.sheet, "A");
  EXPECT_EQ(view.cue, 2);
  EXPECT_EQ(view.volume, 0.5f);
  EXPECT_EQ(view.pitch, -1200.0f);
  EXPECT_EQ(view.pan, 90.0f);
  EXPECT_EQ(view.config.max_aisacs, 8);

  criAtomExCategory_SetVolumeById(1, 0.3f);
  // An unknown category is reported, and the two known ones keep their values: 0.3 just set, and
  // 1.0 for category 0, which was not touched.
  criAtomExCategory_SetVolumeById(9, 0.3f);
  EXPECT_EQ(crikit::calls().back().error, "unknown category");
  EXPECT_EQ(crikit::categoryVolume(1), 0.3f);
  EXPECT_EQ(crikit::categoryVolume(0), 1.0f);
  criAtomExPlayer_Destroy(player);
}

// A category volume scales the cues of that category only, at once for what already plays; the
// log carries the volume each preparation and update leaves audible.
TEST_F(KitTest, ACategoryVolumeScalesItsOwnCuesOnly) {
  ASSERT_TRUE(registerAcf());
  CriAtomExAcbHn acb = loadA();
  CriAtomExPlayerHn se = newPlayer();
  CriAtomExPlayerHn bgm = newPlayer();
  criAtomExPlayer_SetVolume(se, 0.5f);
  criAtomExPlayer_SetCueId(se, acb, 1);
  criAtomExPlayer_SetCueId(bgm, acb, 2);
  // Cue 1 belongs to category 1 and cue 2 to category 0. The audible volume is the product of both
  // settings, here 0.5 * 0.5 = 0.25.
  criAtomExCategory_SetVolumeById(1, 0.5f);
  const CriAtomExPlaybackId first = criAtomExPlayer_Prepare(se);
  EXPECT_EQ(crikit::calls().back().args, std::to_string(first) + " volume 0.25");
  criAtomExPlayer_Pause(se, CRI_FALSE);
  criAtomExPlayer_Prepare(bgm);
  criAtomExPlayer_Pause(bgm, CRI_FALSE);
  criAtomExCategory_SetVolumeById(0, 0.0f);
  const struct {
    CriAtomExPlayerHn player;
    float heard;
    const char* logged;
  } cases[] = {{se, 0.25f, "volume 0.25"}, {bgm, 0.0f, "volume 0"}};
  // The index serves both the table and crikit::players(), so the rows must stand in the order in
  // which the players were created: se, then bgm.
  for (std::size_t i = 0; i < 2; ++i) {
    // Changing a category writes no volume line for a player; the update is what puts one in the
    // log to compare.
    criAtomExPlayer_UpdateAll(cases[i].player);
    EXPECT_EQ(crikit::calls().back().args, cases[i].logged) << i;
    const crikit::PlayerView view = crikit::players()[i];
    EXPECT_EQ(view.volume, i == 0 ? 0.5f : 1.0f) << "the player's own volume stays";
    EXPECT_EQ(view.effective_volume, cases[i].heard) << i;
  }
  // No UpdateAll follows, so the next check shows the category reaching a running playback by
  // itself.
  criAtomExCategory_SetVolumeById(0, 1.0f);
  EXPECT_EQ(crikit::players()[1].effective_volume, 1.0f);
  criAtomExPlayer_Destroy(se);
  criAtomExPlayer_Destroy(bgm);
}

TEST_F(KitTest, TheBackgroundHoldsEveryPlayback) {
  ASSERT_TRUE(registerAcf());
  CriAtomExAcbHn acb = loadA();
  CriAtomExPlayerHn player = newPlayer();
  criAtomExPlayer_SetCueId(player, acb, 1);
  const CriAtomExPlaybackId id = criAtomExPlayer_Prepare(player);
  criAtomExPlayer_Pause(player, CRI_FALSE);
  clock.advanceMs(100);
  m_context->procBackground();
  EXPECT_TRUE(crikit::state().background);
  // Ten seconds in the background add nothing: the position is 100 before and 200 after the next
  // 100 ms in the foreground.
  clock.advanceMs(10000);
  EXPECT_EQ(criAtomExPlayback_GetTime(id), 100);
  m_context->procForeground();
  clock.advanceMs(100);
  EXPECT_EQ(criAtomExPlayback_GetTime(id), 200);
  criAtomExPlayer_Destroy(player);
}

TEST_F(KitTest, TheLibraryContextIsOneAtATimeAndTakesItsStateWithIt) {
  // The fixture's own context is alive at this point, so a second one must be refused.
  EXPECT_EQ(criplugin::LibraryContext::create(criplugin::makeLibraryConfig(1, 2, 3, 4, 5)), nullptr);
  ASSERT_TRUE(registerAcf());
  loadA();
  CriAtomExStandardVoicePoolConfig pool{0, 10, {2, 48000, CRI_TRUE, 2, 0}};
  EXPECT_NE(criAtomExVoicePool_AllocateStandardVoicePool(&pool, nullptr, 0), nullptr);
  EXPECT_EQ(crikit::calls().back().args, "id 0 voices 10 channels 2 rate 48000 streaming 1 renderer 2 latency 0");
  EXPECT_EQ(crikit::state().pool_voices, 10);
  // Destroys the context with a configuration, a sheet and a voice pool still in it. None of them
  // is released by hand, so the empty state below is the work of the context's end.
  m_context.reset();
  const crikit::KitView after = crikit::state();
  EXPECT_FALSE(after.up);
  EXPECT_FALSE(after.acf_registered);
  EXPECT_EQ(after.voice_pools, 0);
  EXPECT_TRUE(after.sheets.empty());
  EXPECT_EQ(newPlayer(), nullptr);
  EXPECT_EQ(crikit::calls().back().error, "library not initialised");
}

// Uses plain TEST, so no fixture sets up a library context first. Both names come back unchanged.
TEST(KitResourcePathTest, NamesTheEnginesFullPathOrTheNameItself) {
  EXPECT_EQ(criplugin::resourcePath("Sound/none.acf"), "Sound/none.acf");
  EXPECT_EQ(criplugin::resourcePath("/"), "/");
}

}  // namespace
