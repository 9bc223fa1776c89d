/*
 * Drives FieldSound with small script texts and with the sample data, and checks the cue ids,
 * volumes and flags it answers with. Built compiles a text held in memory, while the sample test
 * lets Init read its table through tovix2d::FileUtils under a temporary root folder. A lookup goes
 * from a map key, time of day and weather to a cue name and then to a number, and ChooseBgmId puts
 * a flag row in front of the plain table. The event bit flags are global and are read at the
 * moment of the lookup, so a test sets the flags it depends on and clears them before it ends.
 */
#include "Tarno/Field/FieldSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "../../SampleData.h"
#include "GameData/SynGameFlag.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// The sound outlives the text: callers pass literals whose temporary string dies with the
// statement, so Build must not keep pointers into it.
FieldSound Built(const std::string& text) {
  FieldSound sound;
  sound.Build(text.data(), text.size());
  return sound;
}

TEST(FieldSoundTest, BgmNamesTurnIntoCueIds) {
  struct Case {
    const char* name;
    uint32_t id;
  };
  // In the names that resolve, BGM_n gives 0x1000000 + n - 1 and BG_AMBI_n gives 0x1000031 + n, so
  // BGM_020 is 0x1000013. Gaps in the list (021, 014) give 0, as do the empty name and a
  // lower-case one.
  const Case cases[] = {
      {"BGM_003", 0x1000002}, {"BGM_020", 0x1000013}, {"BGM_021", 0},          {"BGM_026", 0x1000019},
      {"BGM_031", 0x100001E}, {"BG_AMBI_001", 0x1000032}, {"BG_AMBI_013", 0x100003E}, {"BG_AMBI_014", 0},
      {"BG_AMBI_017", 0x1000042}, {"BG_AMBI_019", 0x1000044}, {"", 0},           {"bgm_003", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldSound::GetBgmIdFromList(FieldSound::BgmNameList(), c.name), c.id) << c.name;
  }
  EXPECT_EQ(FieldSound::GetBgmIdFromList(FieldSound::BgmNameList(), nullptr), 0u);
  struct Flag {
    const char* name;
    int32_t number;
  };
  for (const Flag& f : {Flag{"BFG_SCENARIO_CLEAR_ALL", 477}, Flag{"BFG_SCENARIO_CLEAR_GAP", 475},
                        Flag{"BFG_BGM_QUEST_KEY", 1401}, Flag{"BFG_BGM_GIGASERPENT", 1400},
                        Flag{"BFG_BGM_CRISIS_DIZAV", 1402}, Flag{"BFG_BGM_ELDER_BETWEEN_DEMO", 1403},
                        Flag{"NOT_A_FLAG", -1}, Flag{"", -1}}) {
    EXPECT_EQ(FieldSound::FlagNumber(f.name), f.number) << f.name;
  }
}

TEST(FieldSoundTest, ColumnsFollowDayAndWeatherAndTheFirstRowOfAKeyWins) {
  // A full row has nine entries: the key, four names, four volumes. The second MAP row repeats a
  // key and SHORT stops after two entries, which is why one row is counted below.
  const FieldSound sound = Built(
      "BgmTable <- [\n"
      "  \"MAP\", \"BGM_003\", \"BGM_004\", \"BGM_005\", \"BGM_006\", 1.0, 0.5, 0.25, 0.125,\n"
      "  \"MAP\", \"BGM_010\", \"BGM_010\", \"BGM_010\", \"BGM_010\", 0.0, 0.0, 0.0, 0.0,\n"
      "  \"SHORT\", \"BGM_003\",\n"
      "]\n"
      "AutoPlayTable <- [\"MAP\", true, \"MAP\", false, \"OFF\", false]\n");
  struct Case {
    bool day;
    bool clear;
    uint32_t id;
    float volume;
  };
  // The columns run clear day, clear night, bad-weather day, bad-weather night; names and volumes
  // share that order.
  const Case cases[] = {
      {true, true, 0x1000002, 1.0f}, {false, true, 0x1000003, 0.5f},
      {true, false, 0x1000004, 0.25f}, {false, false, 0x1000005, 0.125f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sound.GetBgmId("MAP", c.day, c.clear), c.id) << c.day << c.clear;
    EXPECT_FLOAT_EQ(sound.GetBgmVolume("MAP", c.day, c.clear), c.volume) << c.day << c.clear;
  }
  EXPECT_EQ(sound.BgmRowCount(), 1u);
  EXPECT_EQ(sound.GetBgmId("SHORT", true, true), 0u);
  EXPECT_EQ(sound.GetBgmId("NONE", true, true), 0u);
  EXPECT_FLOAT_EQ(sound.GetBgmVolume("NONE", true, true), 0.0f);
  EXPECT_TRUE(sound.GetAutoPlayEnabled("MAP"));
  EXPECT_FALSE(sound.GetAutoPlayEnabled("OFF"));
  EXPECT_FALSE(sound.GetAutoPlayEnabled("NONE"));
  EXPECT_TRUE(FieldSound::IsDay(15119.9f));
  EXPECT_FALSE(FieldSound::IsDay(15120.0f));
}

TEST(FieldSoundTest, KeysAgreeingInFifteenCharactersShareARow) {
  // The two long keys differ from the sixteenth character on, so they meet in one row; the
  // 14-letter key differs within the fifteen and finds nothing.
  const FieldSound sound = Built(
      "BgmTable <- [\"ABCDEFGHIJKLMNO_one\", \"BGM_007\", \"\", \"\", \"\", 1.0, 1.0, 1.0, 1.0]\n");
  EXPECT_EQ(sound.GetBgmId("ABCDEFGHIJKLMNO_two", true, true), 0x1000006u);
  EXPECT_EQ(sound.GetBgmId("ABCDEFGHIJKLMNO", true, true), 0x1000006u);
  EXPECT_EQ(sound.GetBgmId("ABCDEFGHIJKLMN", true, true), 0u);
}

TEST(FieldSoundTest, AFlagRowWithAnEmptyFlagAlwaysAppliesAndHidesLaterRows) {
  const FieldSound sound = Built(
      "FlagBgmTable <- [\n"
      "  \"A\", \"BFG_BGM_QUEST_KEY\", \"BGM_012\",\n"
      "  \"A\", \"\", \"BGM_013\",\n"
      "  \"A\", \"BFG_BGM_GIGASERPENT\", \"BGM_014\",\n"
      "  \"B\", \"BFG_BGM_GIGASERPENT\", \"BGM_015\",\n"
      "]\n"
      "BgmTable <- [\"B\", \"BGM_003\", \"BGM_003\", \"BGM_003\", \"BGM_003\", 1.0, 1.0, 1.0, 1.0]\n");
  // With 1401 clear the first A row is passed over and the empty-flag row answers with BGM_013.
  // The BGM_014 row is not reached, although its flag 1400 is set.
  SynGame_SetEvtBitFlg(1401, 0);
  SynGame_SetEvtBitFlg(1400, 1);
  EXPECT_EQ(sound.GetFlagBgmId("A"), 0x100000Cu);
  EXPECT_EQ(sound.GetFlagBgmId("B"), 0x100000Eu);
  EXPECT_EQ(sound.ChooseBgmId("B", true, true), 0x100000Eu);
  SynGame_SetEvtBitFlg(1401, 1);
  EXPECT_EQ(sound.GetFlagBgmId("A"), 0x100000Bu);
  // Without its flag B has no flag cue, and ChooseBgmId falls back on BgmTable.
  SynGame_SetEvtBitFlg(1400, 0);
  EXPECT_EQ(sound.GetFlagBgmId("B"), 0u);
  EXPECT_EQ(sound.ChooseBgmId("B", true, true), 0x1000002u);
  SynGame_SetEvtBitFlg(1401, 0);
}

TEST(FieldSoundTest, TextThatDoesNotCompileOrIsMissingGivesEmptyTables) {
  for (const std::string& text : {std::string("BgmTable <- [\"A\", "), std::string("\x01\x02\xff", 3), std::string()}) {
    const FieldSound sound = Built(text);
    EXPECT_EQ(sound.BgmRowCount(), 0u);
    EXPECT_EQ(sound.FlagRowCount(), 0u);
    EXPECT_EQ(sound.ChooseBgmId("A", true, true), 0u);
  }
  // 1e39 lies beyond the largest finite float, about 3.4e38, so a bare conversion would yield
  // infinity; the stored volume has to be finite.
  const FieldSound nan = Built("BgmTable <- [\"A\", \"BGM_003\", \"\", \"\", \"\", 1e39, 1.0, 1.0, 1.0]\n");
  EXPECT_TRUE(std::isfinite(nan.GetBgmVolume("A", true, true)));
}

TEST(FieldSoundSampleTest, TheSampleTableGivesTheSampleMapsTheirBgm) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("field_sound_sample_", {"files"}, &out));
  const std::string oldRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  FieldSound sound;
  sound.Init();
  tovix2d::FileUtils::getInstance()->setRootFolder(oldRoot);
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  // The tables are in memory after Init, so the root can be restored and the folder removed before
  // the lookups.
  fs::remove_all(out);
  EXPECT_EQ(sound.GetBgmId("MAA08", true, true), 0x1000009u);
  EXPECT_EQ(sound.GetBgmId("MAA09", false, true), 0x1000042u);
  EXPECT_TRUE(sound.GetAutoPlayEnabled("MAA08"));
  EXPECT_FALSE(sound.GetAutoPlayEnabled("MAA09"));
  SynGame_SetEvtBitFlg(1402, 1);
  EXPECT_EQ(sound.ChooseBgmId("MAA09", true, true), 0x100001Eu);
  SynGame_SetEvtBitFlg(1402, 0);
  EXPECT_EQ(sound.ChooseBgmId("MAA09", true, true), 0x1000019u);
}

}  // namespace
