/*
 * Checks the static sound table, the cue sheet list, the paths built from it and the loader that
 * keeps sheets in memory. The table tests call soundDataTableInit first and run as plain tests,
 * while the path, loader and playback tests use SoundFixture, which supplies sample files and a
 * logged kit. A sound id leads to its row, the row's cue sheet number to the sheet's name, and
 * that name to the files that are loaded. The loader tests read the kit's log to tell what was
 * really loaded or released.
 */
#include "Corvane/Sound/SoundData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Corvane/Sound/SoundHandle.h"
#include "SoundFixture.h"

namespace {

using namespace Corvane::Sound;

TEST(SoundTableTest, HoldsEveryIdOnceWithTheCountsOfEachSheet) {
  soundDataTableInit();
  const Info* rows = soundTableRows();
  std::set<uint32_t> ids;
  std::map<std::pair<int, int>, int> counts;
  std::map<int, std::set<int>> cues;
  for (uint32_t i = 0; i < kSoundCount; ++i) {
    // insert answers false for an id already in the set, so a repeated row is reported with its
    // own id and not just as a wrong total.
    EXPECT_TRUE(ids.insert(rows[i].id).second) << std::hex << rows[i].id;
    ++counts[{rows[i].cue_sheet, rows[i].type}];
    EXPECT_TRUE(cues[rows[i].cue_sheet].insert(rows[i].cue_id).second) << "cue twice in a sheet";
  }
  // The ids form two runs, 1833 up to 0x1000728 and 33 from 0x1001001, so 1866 in all, which is
  // also the sum of the per-sheet counts below. A sound added to the table needs both its range
  // here and its sheet's count changed.
  std::set<uint32_t> expected;
  for (uint32_t id = 0x1000000; id <= 0x1000728; ++id) expected.insert(id);
  for (uint32_t id = 0x1001001; id <= 0x1001021; ++id) expected.insert(id);
  EXPECT_EQ(ids, expected);
  const std::map<std::pair<int, int>, int> perSheet = {
      {{0, 1}, 1},   {{1, 1}, 34},  {{2, 1}, 15},  {{3, 1}, 30},  {{4, 0}, 56}, {{5, 1}, 925},
      {{6, 1}, 300}, {{7, 0}, 159}, {{7, 1}, 15},  {{8, 1}, 241}, {{9, 0}, 43}, {{9, 1}, 47},
  };
  EXPECT_EQ(counts, perSheet);
  // The rows do not stand in order of id, so a lookup cannot binary-search them as they are.
  EXPECT_FALSE(std::is_sorted(rows, rows + kSoundCount, [](const Info& a, const Info& b) { return a.id < b.id; }));
  for (const auto& [sheet, ids] : cues) {
    if (ids.size() > 1) {
      // A span wider than the number of cues means gaps in the cue ids: cues 1, 2 and 4 span 4 but
      // count 3. A cue id therefore cannot serve as an index within its sheet.
      EXPECT_GT(*ids.rbegin() - *ids.begin() + 1, static_cast<int>(ids.size())) << sheet;
    }
  }
}

TEST(SoundTableTest, FindsTheRowOfAnIdOrFallsBack) {
  soundDataTableInit();
  struct Case {
    uint32_t id;
    uint32_t row;  // 0: none
    const char* sheet;
    int cue;
    int type;
  };
  // Unknown ids near the known ones get the row of 0x10002DE: 0x1000729 and 0x1001000 lie in the
  // gap between the table's two runs, and 0x6000000 + 170 matches neither of the two 0x6000000
  // rows. The ids tried further away answer null.
  const Case cases[] = {
      {0x1000000, 0x1000000, "BGM_TITLE", 0, 1},
      {0x1000001, 0x1000001, "BGM", 1, 1},
      {0x1000023, 0x1000023, "ME", 27, 1},
      {0x10002DE, 0x10002DE, "SE_SYS", 68, 0},
      {0x1001021, 0x1001021, "SE_SYS", 1865, 1},
      {0x6000000, 0x6000000, "SE_SYS", 0, 0},
      {0x6000001, 0x6000001, "SE_FLD", 0, 0},
      {0x6000000 + 170, 0x10002DE, "SE_SYS", 68, 0},
      {0x1000729, 0x10002DE, "SE_SYS", 68, 0},
      {0x1001000, 0x10002DE, "SE_SYS", 68, 0},
      {0x2000000, 0, "", 0, 0},
      {0, 0, "", 0, 0},
      {0xFF000000, 0, "", 0, 0},
  };
  for (const Case& c : cases) {
    const Info* info = findSoundInfo(c.id);
    if (c.row == 0) {
      EXPECT_EQ(info, nullptr) << std::hex << c.id;
      continue;
    }
    ASSERT_NE(info, nullptr) << std::hex << c.id;
    EXPECT_EQ(info->id, c.row) << std::hex << c.id;
    EXPECT_STREQ(getSoundCueSheetInfo(info->cue_sheet).name, c.sheet) << std::hex << c.id;
    EXPECT_EQ(info->cue_id, c.cue) << std::hex << c.id;
    EXPECT_EQ(info->type, c.type) << std::hex << c.id;
  }
}

TEST(SoundTableTest, SheetsAndTheirWaveBanks) {
  const std::pair<const char*, bool> sheets[kCueSheetCount] = {
      {"BGM_TITLE", true}, {"BGM", true},     {"ME", true},     {"AMBI", true},   {"SE_BTL_COMMON", true},
      {"SE_BTL_MONSTER", true}, {"SE_DEMO", true}, {"SE_FLD", false}, {"SE_SKL", true}, {"SE_SYS", false},
  };
  for (unsigned short i = 0; i < kCueSheetCount; ++i) {
    EXPECT_STREQ(getSoundCueSheetInfo(i).name, sheets[i].first);
    EXPECT_EQ(getSoundCueSheetInfo(i).has_awb, sheets[i].second) << sheets[i].first;
  }
  // The ten sheets are numbered 0 to 9, so 10 is the first number past the end; it throws instead
  // of answering a default sheet.
  EXPECT_THROW(getSoundCueSheetInfo(10), std::runtime_error);
}

class SoundPathTest : public SoundFixture {};

TEST_F(SoundPathTest, PathsAreTheEnginesFullPathsAndNoWaveBankIsEmpty) {
  EXPECT_EQ(getFilePathAWB(getSoundCueSheetInfo(9)), "");
  const std::string bgm = getFilePathAWB(getSoundCueSheetInfo(1));
  EXPECT_EQ(bgm, tovix2d::FileUtils::getInstance()->fullPathForFilename("Sound/WorkUnit_0/BGM.awb"));
  EXPECT_NE(bgm.find("/Sound/WorkUnit_0/BGM.awb"), std::string::npos);
  EXPECT_EQ(getFilePathACB(getSoundCueSheetInfo(9)),
            tovix2d::FileUtils::getInstance()->fullPathForFilename("Sound/WorkUnit_0/SE_SYS.acb"));
  EXPECT_EQ(getFilePathACF(), tovix2d::FileUtils::getInstance()->fullPathForFilename("Sound/Corvane.acf"));
  EXPECT_EQ(inner::get_path_cuesheet({"NONE", false}, "acb"), "Sound/WorkUnit_0/NONE.acb") << "not found: as it stands";
}

class CueSheetLoaderTest : public SoundFixture {};

TEST_F(CueSheetLoaderTest, LoadsOnceAndReleasesBackToACountLastFirst) {
  std::unique_ptr<SoundCueSheetLoader> loader = SoundCueSheetLoader::create();
  EXPECT_TRUE(loader->load(9));
  EXPECT_TRUE(loader->load(9));
  EXPECT_EQ(crikit::callsOf("criAtomExAcb_LoadAcbFile").size(), 1u);
  EXPECT_EQ(loader->size(), 1);
  EXPECT_TRUE(loader->load(7));
  EXPECT_TRUE(loader->load(1));
  EXPECT_TRUE(loader->exist(7));
  EXPECT_NE(loader->getAcbHandle(1), nullptr);
  // The sheets were loaded as 9, 7, 1. Cutting back to one releases from the end, 1 and then 7,
  // and keeps the oldest, so a caller can note the size and return to it later.
  loader->removeSize(1);
  EXPECT_EQ(argsOf("criAtomExAcb_Release"), (std::vector<std::string>{"BGM", "SE_FLD"}));
  EXPECT_EQ(loader->getAcbHandle(7), nullptr);
  std::vector<unsigned short> loaded;
  loader->dbgGetLoadedCueSheets(loaded);
  EXPECT_EQ(loaded, (std::vector<unsigned short>{9}));
  loader->removeSize(5);
  EXPECT_EQ(loader->size(), 1) << "a count at or above the size releases nothing";
  loader->clear();
  EXPECT_EQ(loader->size(), 0);
  EXPECT_EQ(crikit::callsOf("criAtomExAcb_ReleaseAll").size(), 1u);
}

TEST_F(CueSheetLoaderTest, ASheetThatDoesNotLoadIsNotKept) {
  breakSheet("ME");
  std::unique_ptr<SoundCueSheetLoader> loader = SoundCueSheetLoader::create();
  EXPECT_FALSE(loader->load(2));
  EXPECT_FALSE(loader->exist(2));
  EXPECT_EQ(loader->size(), 0);
  // A failed load leaves no mark, so a later request goes back to the file instead of repeating
  // the old answer.
  EXPECT_FALSE(loader->load(2));
  EXPECT_EQ(crikit::callsOf("criAtomExAcb_LoadAcbFile").size(), 2u) << "tried again";
}

}  // namespace

namespace {

class SampleSoundTest : public SoundFixture {};

TEST_F(SampleSoundTest, EverySoundOfTheTableStartsFromTheSampleSheets) {
  std::unique_ptr<Handle> handle = Handle::create(0);
  const Info* rows = soundTableRows();
  int started = 0;
  for (uint32_t i = 0; i < kSoundTableRows; ++i) {
    crikit::clearCalls();
    EXPECT_NE(handle->play(rows[i].id), CRIATOMEX_INVALID_PLAYBACK_ID) << std::hex << rows[i].id;
    // play only prepares the cue, and no update is called here, so a sound the kit accepted stands
    // at PREP.
    if (crikit::players().back().status == CRIATOMEXPLAYER_STATUS_PREP) ++started;
  }
  EXPECT_EQ(started, static_cast<int>(kSoundTableRows));
  EXPECT_EQ(crikit::state().sheets.size(), kCueSheetCount) << "each sheet loaded once";
}

}  // namespace
