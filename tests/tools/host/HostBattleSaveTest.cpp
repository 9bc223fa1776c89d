// The kept battle replay, played on a copy of the sample save save/battle, ends with the game
// saved from the field; read back through the game's own save reader, the party has earned the
// won battle's experience and gold and kept everything else of the sample. The kept join replay,
// on a copy of save/join, says yes to the monster that got up: the save holds it in the party;
// on save/join_full, where neither row has room, it takes the party place picked for it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "GameData/BackupOperator.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "SaveFolder.h"

namespace {

namespace fs = std::filesystem;

struct Party {
  std::array<int32_t, 3> exp{};
  std::array<int, 3> level{};
  int gold = 0;
};

class HostBattleSaveTest : public ::testing::Test {
protected:
  void TearDown() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }

  // Loads the folder's save file into the running image and reads the party of uids 1 to 3.
  ::testing::AssertionResult read(Party& out) {
    markImage(5);
    BackupOperator op(disk);
    if (op.LoadSaveData() != 0 || !op.IsInnerDataValid()) return ::testing::AssertionFailure() << "the save was refused";
    for (unsigned uid = 1; uid <= 3; ++uid) {
      const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
      if (m == nullptr) return ::testing::AssertionFailure() << "no monster " << uid;
      out.exp[uid - 1] = m->prm.exp;
      out.level[uid - 1] = m->prm.level;
    }
    out.gold = SynGame_GetGold();
    return ::testing::AssertionSuccess();
  }

  // Runs the host with `run` (its replay or input options) on a copy of the sample save `sample`
  // in the folder; false when it failed or did not save.
  ::testing::AssertionResult play(const std::string& sample, const std::string& run) {
    const fs::path file = folder.path("savedata");
    fs::copy_file(fs::path(CORVANE_SAMPLE_ROM) / "save" / sample / "savedata", file);
    const auto written = fs::last_write_time(file);
    const std::string command = std::string("\"") + CORVANE_HOST + "\" --data \"" + CORVANE_SAMPLE_ROM + "\" --save \"" +
                                file.parent_path().string() + "\" --trace off " + run + " >/dev/null";
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return ::testing::AssertionFailure() << command;
    if (fs::last_write_time(file) == written) return ::testing::AssertionFailure() << "the run did not save";
    return ::testing::AssertionSuccess();
  }

  SaveFolder folder;
  RoomyDevice disk;
};

TEST_F(HostBattleSaveTest, TheWonBattlesExperienceAndGoldAreSaved) {
  const fs::path sample = fs::path(CORVANE_SAMPLE_ROM) / "save" / "battle" / "savedata";
  const fs::path file = folder.path("savedata");
  fs::copy_file(sample, file);
  Party before;
  ASSERT_TRUE(read(before));
  const auto written = fs::last_write_time(file);

  const std::string command = std::string("\"") + CORVANE_HOST + "\" --data \"" + CORVANE_SAMPLE_ROM + "\" --save \"" +
                              fs::path(file).parent_path().string() + "\" --trace off --replay \"" +
                              CORVANE_BATTLE_REPLAY + "\" >/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  ASSERT_NE(fs::last_write_time(file), written) << "the run did not save";

  Party after;
  ASSERT_TRUE(read(after));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GT(after.exp[i], before.exp[i]) << "party member " << i + 1 << " earned no experience";
    EXPECT_GE(after.level[i], before.level[i]) << "party member " << i + 1;
  }
  EXPECT_GT(after.gold, before.gold) << "the battle's gold";
  EXPECT_EQ(before.gold, 120) << "the sample's gold";
}

TEST_F(HostBattleSaveTest, TheMonsterThatGotUpJoinsTheParty) {
  ASSERT_TRUE(play("join", std::string("--replay \"") + CORVANE_JOIN_REPLAY + "\""));
  markImage(5);
  BackupOperator op(disk);
  ASSERT_TRUE(op.LoadSaveData() == 0 && op.IsInnerDataValid()) << "the save was refused";
  // The sample keeps three monsters, all in the party; the party has room for the fourth.
  ASSERT_EQ(SynGame_GetMonsterNum(), 4);
  ASSERT_EQ(SynGame_GetPartyMonsterNum(), 4);
  const MONSTER_INFO* joined = SynGame_GetPartyMonsterInfo(3);
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->kind, 31) << "the grass monster's kind";
  EXPECT_NE(joined->name[0], 0) << "the name entry gave it a name";
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(SynGame_GetPartyMonsterUid(slot), static_cast<unsigned>(slot + 1));
  EXPECT_EQ(SynGame_GetStandbyMonsterNum(), 0);
}

// save/join_full has both rows full: on the organisation screen the new monster is swapped with
// the party's fourth, who joins the kept monsters outside both rows; the standby row stays.
TEST_F(HostBattleSaveTest, WithBothRowsFullTheOrganisationScreenPlacesTheMonster) {
  ASSERT_TRUE(play("join_full", std::string("--seed 1 --frames 1600 --input \"") + CORVANE_JOIN_FULL_INPUT + "\""));
  markImage(5);
  BackupOperator op(disk);
  ASSERT_TRUE(op.LoadSaveData() == 0 && op.IsInnerDataValid()) << "the save was refused";
  ASSERT_EQ(SynGame_GetMonsterNum(), 9);
  ASSERT_EQ(SynGame_GetPartyMonsterNum(), 4);
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(SynGame_GetPartyMonsterUid(slot), static_cast<unsigned>(slot + 1));
  const MONSTER_INFO* joined = SynGame_GetPartyMonsterInfo(3);
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->kind, 31) << "the grass monster took the fourth slot";
  ASSERT_EQ(SynGame_GetStandbyMonsterNum(), 4);
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(SynGame_GetStandbyMonsterUid(slot), static_cast<unsigned>(slot + 5));
  ASSERT_NE(SynGame_GetMonsterInfo(4), nullptr) << "the one swapped out is still kept";
}

}  // namespace
