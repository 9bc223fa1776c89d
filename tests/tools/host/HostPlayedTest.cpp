// The played run: a new game fought through the battle's command menu (a scout that fails, a
// skill, an item, an attack) to a won battle whose monster gets up and joins, named, with a
// level-up whose skill points are given to a skill set, the root menu and a save (played.replay), then a continue from the title that
// saves again at once (played_continue.replay), the same continue online, through the
// title's forced notice, present box and notices list (played_presents.replay), and from the
// same save a visit to the breeder that breeds a child (played_breeding.replay). What the first part saved is read
// back through the game's save reader; each continue must hold the same party, gold, bag, event
// flags and position; the
// pictures of each step stay near the kept ones; with drawing off the run costs under a
// hundredth of its play time. The key world part (played_keyworld.replay) goes from the same save
// through the key door into the held key's world, where the game is not written.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameData/BackupOperator.h"
#include "GameData/MnsPrm.h"
#include "GameData/PlayerRecords.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"
#include "SaveFolder.h"
#include "tovix2d/renderer/PngImage.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSproutTonic = 1;
constexpr int kDewDraught = 2;
constexpr int kEmberHide = 10;
constexpr int kPuddlewig = 1;
// The service's welcome gift: five Sprout Tonics, offered once the title fetches presents (the
// low byte of event number 13, which the opening sets).
constexpr int kWelcomeTonics = 5;
constexpr int kPresentsEvent = 13;

int runHost(const std::string& options, const fs::path& save) {
  const std::string command = std::string("\"") + CORVANE_HOST + "\" --data \"" + CORVANE_SAMPLE_ROM + "\" --save \"" +
                              save.string() + "\" --trace off " + options + " >/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string replay(const char* file) { return std::string("--replay \"") + file + "\""; }

// The frames a replay file runs (its "frames N" line).
int replayFrames(const char* file) {
  std::ifstream in(file);
  std::string word;
  while (in >> word) {
    if (word == "frames") {
      int n = 0;
      in >> n;
      return n;
    }
  }
  return 0;
}

// Each step's picture in SHOTS against the kept golden/played_NAME.png: at most one pixel in 200
// off by more than 24 in a channel (the 3D views may shift a little with the renderer), and not
// nearly black. CORVANE_UPDATE_GOLDEN=1 keeps the new pictures instead.
void expectLooksAsKept(const fs::path& shots, const std::vector<const char*>& names) {
  const char* update = std::getenv("CORVANE_UPDATE_GOLDEN");
  const bool updating = update != nullptr && std::string(update) == "1";
  for (const char* name : names) {
    const fs::path shot = shots / (std::string(name) + ".png");
    const fs::path kept = fs::path(CORVANE_GOLDEN_DIR) / (std::string("played_") + name + ".png");
    if (updating) {
      fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
      continue;
    }
    tovix2d::Image actual;
    tovix2d::Image expected;
    std::string error;
    ASSERT_TRUE(tovix2d::PngImage::readFile(shot.string(), false, actual, &error)) << error;
    ASSERT_TRUE(tovix2d::PngImage::readFile(kept.string(), false, expected, &error)) << kept << ": " << error;
    ASSERT_EQ(actual.width, expected.width) << name;
    ASSERT_EQ(actual.height, expected.height) << name;
    int lit = 0;
    int off = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); i += 4) {
      lit += (actual.pixels[i] | actual.pixels[i + 1] | actual.pixels[i + 2]) > 16;
      bool differs = false;
      for (int c = 0; c < 3; ++c) differs = differs || std::abs(actual.pixels[i + c] - expected.pixels[i + c]) > 24;
      off += differs;
    }
    const int pixels = actual.width * actual.height;
    EXPECT_GT(lit, pixels / 20) << name << ": the picture is nearly black";
    EXPECT_LE(off, pixels / 200) << name << ": " << off << " pixels differ from " << kept;
  }
}

// What the test compares of a save.
struct Saved {
  unsigned uid = 0;
  int level = 0;
  int32_t exp = 0;
  int gold = 0;
  int tonics = 0;
  int draughts = 0;
  int mapId = 0;
  float pos[3] = {};
  int freePoints = 0;
  int emberHide = -1;  // the points given to the Ember Hide set, -1 without the set
  std::vector<uint32_t> flags;  // the event bit flag words
  int monsters = 0;
  int scouts = 0;
  int breedings = 0;
  int joinedKind = -1;     // the party's second monster, -1 without one
  std::string joinedName;  // its name's bytes as kept
  int joinedLevel = 0;
  int joinedSex = -1;
  int sex = -1;  // the party's first monster's
  int presentsEvent = 0;  // the low byte of the event number that opens the title's presents
  int presentsLeft = 0;   // filled slots of the present box
  int kind = -1;
  std::string name;  // its name's bytes as kept
  int papa = -1;  // its parents' kinds
  int mama = -1;
  int skillSets = 0;  // its skill slots that hold a set
  int partySize = 0;
};

// The first part's steps and the frames their pictures are taken at.
struct FirstPartStep {
  int frame;
  const char* name;
};
const std::vector<FirstPartStep> kFirstPartSteps = {
    {204, "title"},         {304, "hero"},       {334, "hero_chosen"},  {389, "hero_name"},    {424, "hero_confirm"},
    {479, "maker"},         {907, "field"},      {947, "walk"},         {1147, "command_menu"}, {1190, "scout"}, {1300, "scout_gauge"},
    {1647, "skill"},        {1847, "item_list"}, {1897, "item_target"}, {2307, "result"},      {2647, "level_up"},
    {2787, "skill_points"}, {3567, "allocation"}, {3707, "allocated"},  {4000, "join"},        {4200, "join_name"},
    {4317, "field_after"},  {4637, "root_menu"}, {4697, "items"},       {4837, "equipment"},   {4977, "status"},
    {5087, "save"},
};

class HostPlayedTest : public ::testing::Test {
protected:
  // The first part is played once for the whole suite, with its steps' pictures; every test
  // continues from a copy of the save it wrote.
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/corvane-played-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    firstPart = made;
    fs::create_directories(firstPart / "save");
    fs::create_directories(firstPart / "shots");
    std::string options = replay(CORVANE_PLAYED_REPLAY);
    for (const FirstPartStep& s : kFirstPartSteps) {
      options += " --screenshot " + std::to_string(s.frame) + ":\"" + (firstPart / "shots" / s.name).string() + ".png\"";
    }
    firstPartStatus = runHost(options, firstPart / "save");
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(firstPart, ignored);
  }
  static fs::path firstPartShots() { return firstPart / "shots"; }

  void TearDown() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }

  // The save folder SAVE as the first part left it.
  ::testing::AssertionResult afterFirstPart(const fs::path& save) {
    if (firstPartStatus != 0) return ::testing::AssertionFailure() << "played.replay exited with " << firstPartStatus;
    fs::remove_all(save);
    fs::copy(firstPart / "save", save, fs::copy_options::recursive);
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult read(Saved& out) {
    markImage(5);
    BackupOperator op(disk);
    if (op.LoadSaveData() != 0 || !op.IsInnerDataValid()) return ::testing::AssertionFailure() << "the save was refused";
    const PLAYER_INFO* player = SynGame_GetPlayerInfo();
    out.uid = player->party[0];
    const MONSTER_INFO* m = SynGame_GetMonsterInfo(out.uid);
    if (m == nullptr) return ::testing::AssertionFailure() << "no monster in the party's first place";
    out.level = m->prm.level;
    out.sex = m->sex;
    out.kind = m->kind;
    for (std::size_t i = 0; i < sizeof(m->name) && m->name[i] != 0; ++i) out.name += static_cast<char>(m->name[i]);
    out.papa = m->family.kind_papa;
    out.mama = m->family.kind_mama;
    for (const MONSTER_SKILL& set : m->skill) out.skillSets += set.id != 0;
    for (unsigned u : player->party) out.partySize += u != 0;
    out.exp = m->prm.exp;
    out.freePoints = m->prm.skill_point;
    for (const MONSTER_SKILL& set : m->skill) {
      if (set.id == kEmberHide) out.emberHide = set.value;
    }
    out.gold = SynGame_GetGold();
    out.monsters = SynGame_GetMonsterNum();
    out.scouts = SynGame_GetScoutSuccessCount();
    out.breedings = SynGame_GetCouplingCount();
    if (const MONSTER_INFO* second = player->party[1] != 0 ? SynGame_GetMonsterInfo(player->party[1]) : nullptr) {
      out.joinedKind = second->kind;
      out.joinedLevel = second->prm.level;
      out.joinedSex = second->sex;
      for (std::size_t i = 0; i < sizeof(second->name) && second->name[i] != 0; ++i) out.joinedName += static_cast<char>(second->name[i]);
    }
    out.tonics = static_cast<int16_t>(SynGame_GetItemNum(kSproutTonic));
    out.draughts = static_cast<int16_t>(SynGame_GetItemNum(kDewDraught));
    const FLD_INFO* field = SynGame_GetFldInfo();
    out.mapId = field->mapId;
    for (int i = 0; i < 3; ++i) out.pos[i] = field->pos[i];
    out.presentsEvent = SynGame_GetEvtNumFlg(kPresentsEvent) & 0xFF;
    for (const NetworkPresent& present : SynGame_GetNetworkPresentBox()->presents) out.presentsLeft += present.item_id != 0;
    const EVENT_FLG& flags = SynGame_GetGameData()->event_flg;
    out.flags.assign(std::begin(flags.bit_flg), std::end(flags.bit_flg));
    return ::testing::AssertionSuccess();
  }

  SaveFolder folder;
  RoomyDevice disk;

private:
  static fs::path firstPart;
  static int firstPartStatus;
};

fs::path HostPlayedTest::firstPart;
int HostPlayedTest::firstPartStatus = -1;

TEST_F(HostPlayedTest, TheWonBattleIsSavedAndTheContinueKeepsPartyGoldBagAndPlace) {
  const fs::path save = fs::path(folder.path("savedata")).parent_path();
  ASSERT_TRUE(afterFirstPart(save));
  Saved first;
  ASSERT_TRUE(read(first));
  // The opening's Thornhop (level 9 at the start of it) won 400 experience: one level up, to the
  // parents' level of the breeding.
  EXPECT_EQ(first.level, 10);
  EXPECT_GE(first.exp, MnsPrm_GetLevelExp(2, 9) + 400);
  // 120 from the opening and the battle's 19.
  EXPECT_EQ(first.gold, 139);
  // A Dew Draught of two was used in the battle; the party found a Sprout Tonic beside its three.
  EXPECT_EQ(first.draughts, 1);
  EXPECT_EQ(first.tonics, 4);
  // The level-up's skill points went through the allocation: Ember Hide took the 4 of its
  // first level out of the free 10.
  EXPECT_EQ(first.emberHide, 4);
  EXPECT_EQ(first.freePoints, 6);
  // The scout in the first round failed (no success is counted); the Puddlewig that got up after
  // the win joined, named "Pip" in the name entry.
  EXPECT_EQ(first.scouts, 0);
  EXPECT_EQ(first.monsters, 2);
  EXPECT_EQ(first.joinedKind, kPuddlewig);
  EXPECT_FALSE(first.joinedName.empty()) << "the name typed in the name entry";
  // The grass's Puddlewig is a female of level 10, so the pair can breed.
  EXPECT_EQ(first.joinedLevel, 10);
  EXPECT_EQ(first.joinedSex, 1);
  EXPECT_EQ(first.sex, 0);
  // The opening opened the title's presents; none has come yet.
  EXPECT_EQ(first.presentsEvent, 1);
  EXPECT_EQ(first.presentsLeft, 0);

  // The same save continued online (played_presents.replay) starts from a copy.
  const fs::path online = save.string() + "_online";
  fs::remove_all(online);
  fs::copy(save, online, fs::copy_options::recursive);

  ASSERT_EQ(runHost(replay(CORVANE_PLAYED_CONTINUE_REPLAY), save), 0);
  Saved again;
  ASSERT_TRUE(read(again));
  auto expectKept = [&first](const Saved& again, int tonicsGiven) {
    EXPECT_EQ(again.uid, first.uid);
    EXPECT_EQ(again.level, first.level);
    EXPECT_EQ(again.exp, first.exp);
    EXPECT_EQ(again.gold, first.gold);
    EXPECT_EQ(again.tonics, first.tonics + tonicsGiven);
    EXPECT_EQ(again.draughts, first.draughts);
    EXPECT_EQ(again.emberHide, first.emberHide);
    EXPECT_EQ(again.freePoints, first.freePoints);
    EXPECT_EQ(again.monsters, first.monsters);
    EXPECT_EQ(again.joinedName, first.joinedName);
    EXPECT_EQ(again.mapId, first.mapId);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(again.pos[i], first.pos[i], 0.01f) << "position axis " << i;
    EXPECT_EQ(again.flags, first.flags);
  };
  expectKept(again, 0);

  // Online, the title's notices reach the save, each read once shown; the welcome gift came into
  // the present box and Receive all put it in the bag once (the second Receive all found the box
  // empty), so the box is empty in the save; the continue keeps the rest as saved.
  // Its pictures: the box holding the gift, the receipt's notice, the box emptied.
  const std::vector<std::pair<int, const char*>> boxSteps = {
      {400, "presents_box"}, {460, "presents_received"}, {510, "presents_empty"}};
  const fs::path shots = save.parent_path() / (save.filename().string() + "-presents-shots");
  fs::create_directories(shots);
  std::string options = replay(CORVANE_PLAYED_PRESENTS_REPLAY) + " --service-settings \"" + CORVANE_SERVICE_SETTINGS + "\"";
  for (const auto& [frame, name] : boxSteps) {
    options += " --screenshot " + std::to_string(frame) + ":\"" + (shots / name).string() + ".png\"";
  }
  ASSERT_EQ(runHost(options, online), 0);
  std::vector<const char*> boxNames;
  for (const auto& step : boxSteps) boxNames.push_back(step.second);
  expectLooksAsKept(shots, boxNames);
  fs::remove_all(shots);
  fs::copy_file(online / "savedata", save / "savedata", fs::copy_options::overwrite_existing);
  fs::remove_all(online);
  Saved served;
  ASSERT_TRUE(read(served));
  SCOPED_TRACE("the continue online");
  expectKept(served, kWelcomeTonics);
  EXPECT_EQ(served.presentsLeft, 0) << "the received present stays in the box";
  EXPECT_EQ(served.presentsEvent, 1);
  std::vector<std::string> read;
  for (const OperatorInformationData& notice : SynGame_GetGameData()->operator_information_data) {
    if (notice.title[0] == '\0') continue;
    read.push_back(std::string(notice.title) + (notice.is_read ? " (read)" : ""));
  }
  std::sort(read.begin(), read.end());
  EXPECT_EQ(read, (std::vector<std::string>{"Arena season opens (read)", "Service hours (read)"}));
}

// The visit to the breeder from the first part's save: walking up to the breeder opens the
// breeding, whose parents' choice holds the two kept monsters, both of the parents' level; the
// player takes the Thornhop as father and Pip as mother and breeds their first candidate, a male
// Thornhop with three inherited skill sets, named "Bram" and put into the party, and saves by
// the breeder. Both parents are gone; the child alone is kept, at level 1, and one breeding is
// counted.
TEST_F(HostPlayedTest, TheBreederBreedsAChildThatTakesBothParentsPlaces) {
  const fs::path save = fs::path(folder.path("savedata")).parent_path();
  ASSERT_TRUE(afterFirstPart(save));
  Saved first;
  ASSERT_TRUE(read(first));
  const unsigned mother = SynGame_GetPlayerInfo()->party[1];
  ASSERT_NE(mother, 0u);
  ASSERT_EQ(runHost(replay(CORVANE_PLAYED_BREEDING_REPLAY), save), 0);
  Saved bred;
  ASSERT_TRUE(read(bred));
  EXPECT_EQ(bred.monsters, 1);
  EXPECT_EQ(bred.breedings, 1);
  EXPECT_EQ(bred.partySize, 1);
  EXPECT_EQ(SynGame_GetMonsterInfo(first.uid), nullptr) << "the father is still kept";
  EXPECT_EQ(SynGame_GetMonsterInfo(mother), nullptr) << "the mother is still kept";
  EXPECT_NE(bred.uid, first.uid);
  EXPECT_NE(bred.uid, mother);
  EXPECT_EQ(bred.kind, first.kind);
  EXPECT_EQ(bred.papa, first.kind);
  EXPECT_EQ(bred.mama, kPuddlewig);
  EXPECT_EQ(bred.level, 1);
  EXPECT_EQ(bred.sex, 0);
  // Named in the name entry (its bytes in the game's text code).
  EXPECT_FALSE(bred.name.empty());
  EXPECT_NE(bred.name, first.joinedName);
  EXPECT_EQ(bred.skillSets, 3);
  EXPECT_EQ(bred.gold, first.gold);
  EXPECT_EQ(bred.mapId, first.mapId);
  // The breeder's ring: 80 around (260, 150).
  EXPECT_LT(std::hypot(bred.pos[0] - 260.0f, bred.pos[2] - 150.0f), 120.0f) << bred.pos[0] << ", " << bred.pos[2];
}

// Each step's picture against the kept one: the first part's, then those of the continue and the
// breeding visit, each from the save the first part wrote.
TEST_F(HostPlayedTest, EveryStepLooksAsKept) {
  struct Step {
    const char* replay;
    int frame;
    const char* name;
  };
  const std::vector<Step> steps = {
      {CORVANE_PLAYED_CONTINUE_REPLAY, 180, "continue_presents_offline"},
      {CORVANE_PLAYED_CONTINUE_REPLAY, 204, "continue_title"},
      {CORVANE_PLAYED_CONTINUE_REPLAY, 325, "continue_field"},
      {CORVANE_PLAYED_CONTINUE_REPLAY, 375, "continue_root_menu"},
      {CORVANE_PLAYED_BREEDING_REPLAY, 530, "breeding_menu"},
      {CORVANE_PLAYED_BREEDING_REPLAY, 630, "breeding_parents"},
      {CORVANE_PLAYED_BREEDING_REPLAY, 790, "breeding_parents_chosen"},
      {CORVANE_PLAYED_BREEDING_REPLAY, 850, "breeding_child"},
      {CORVANE_PLAYED_BREEDING_REPLAY, 900, "breeding_sex"},
      {CORVANE_PLAYED_BREEDING_REPLAY, 1230, "breeding_skills"},
      {CORVANE_PLAYED_BREEDING_REPLAY, 1330, "breeding_check"},
      {CORVANE_PLAYED_BREEDING_REPLAY, 1440, "breeding_demo"},
      {CORVANE_PLAYED_BREEDING_REPLAY, 1650, "breeding_formation"},
      {CORVANE_PLAYED_BREEDING_REPLAY, 1750, "breeding_again"},
      {CORVANE_PLAYED_BREEDING_REPLAY, 1920, "breeding_save"},
  };
  const fs::path save = fs::path(folder.path("savedata")).parent_path();
  // Beside this test's own save folder (which the replays check): runs side by side never share
  // their pictures; a failed run keeps them to look at.
  const fs::path shots = save.parent_path() / (save.filename().string() + "-shots");
  fs::create_directories(shots);
  for (const char* file : {CORVANE_PLAYED_CONTINUE_REPLAY, CORVANE_PLAYED_BREEDING_REPLAY}) {
    ASSERT_TRUE(afterFirstPart(save));
    std::string options = replay(file);
    for (const Step& s : steps) {
      if (s.replay == file) options += " --screenshot " + std::to_string(s.frame) + ":\"" + (shots / s.name).string() + ".png\"";
    }
    ASSERT_EQ(runHost(options, save), 0) << file;
  }
  // Whatever the kept pictures hold: the battle's item list shows the usable Dew Draught as a
  // framed blue button with its name.
  {
    tovix2d::Image list;
    std::string error;
    ASSERT_TRUE(tovix2d::PngImage::readFile((firstPartShots() / "item_list.png").string(), false, list, &error)) << error;
    int blue = 0;
    int light = 0;
    for (int y = 255; y < 298; ++y) {
      for (int x = 280; x < 505; ++x) {
        const auto* p = list.at(x, y);
        blue += p[2] > 150 && p[0] < 90;
        light += x >= 310 && x < 440 && y >= 265 && y < 290 && p[0] > 200 && p[1] > 200 && p[2] > 200;
      }
    }
    EXPECT_GT(blue, 225 * 43 / 2) << "the Dew Draught row's button";
    EXPECT_GT(light, 40) << "the Dew Draught row's name";
  }
  // The breeding demo's camera sees the child: more than the dark backdrop plane.
  {
    tovix2d::Image demo;
    std::string error;
    ASSERT_TRUE(tovix2d::PngImage::readFile((shots / "breeding_demo.png").string(), false, demo, &error)) << error;
    int lit = 0;
    for (int y = 200; y < 760; ++y) {
      for (int x = 100; x < 440; ++x) {
        const auto* p = demo.at(x, y);
        lit += std::max({p[0], p[1], p[2]}) > 110;
      }
    }
    EXPECT_GT(lit, 340 * 560 / 20) << "the monster of the breeding demo";
    // It draws into the 3D view's band at the top (48% of the height), not over the whole screen.
    int below = 0;
    for (int y = 470; y < 960; ++y) {
      for (int x = 0; x < 540; ++x) below += std::max({demo.at(x, y)[0], demo.at(x, y)[1], demo.at(x, y)[2]}) > 40;
    }
    EXPECT_EQ(below, 0) << "the breeding demo outside its viewport";
  }
  std::vector<const char*> first;
  for (const FirstPartStep& s : kFirstPartSteps) first.push_back(s.name);
  expectLooksAsKept(firstPartShots(), first);
  std::vector<const char*> names;
  for (const Step& s : steps) names.push_back(s.name);
  expectLooksAsKept(shots, names);
  fs::remove_all(shots);
}

// The key world part's steps against the kept pictures (as above), and the save: the key world
// writes nothing, so the save still stands on MAA08 and holds the opening's sample key ("Sunny"
// and "Meadow", level 1), which the door's list showed.
TEST_F(HostPlayedTest, TheKeyDoorEntersTheHeldKeysWorldAndLeavesTheSaveAsItWas) {
  struct Step {
    int frame;
    const char* name;
  };
  const std::vector<Step> steps = {
      {665, "key_door"},    {700, "key_detail"}, {760, "key_choice"},   {800, "key_choice_ok"},
      {900, "key_world"},   {960, "key_walk"},   {1040, "key_root_menu"},
  };
  const fs::path save = fs::path(folder.path("savedata")).parent_path();
  const fs::path shots = save.parent_path() / (save.filename().string() + "-keyshots");
  fs::create_directories(shots);
  ASSERT_TRUE(afterFirstPart(save));
  Saved first;
  ASSERT_TRUE(read(first));
  std::string options = replay(CORVANE_PLAYED_KEYWORLD_REPLAY);
  for (const Step& s : steps) options += " --screenshot " + std::to_string(s.frame) + ":\"" + (shots / s.name).string() + ".png\"";
  ASSERT_EQ(runHost(options, save), 0);

  Saved after;
  ASSERT_TRUE(read(after));
  EXPECT_EQ(after.mapId, first.mapId);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(after.pos[i], first.pos[i], 0.01f) << "position axis " << i;
  EXPECT_EQ(after.gold, first.gold);
  const KEY_INFO* keys = SynGame_GetAllKeyInfo();
  int sample = 0;
  for (int i = 0; i < kKeyNum; ++i) {
    const KEY_INFO& k = keys[i];
    sample += k.uid != 0 && k.type == 4 && k.custom.first_keyword_id == 1 && k.custom.second_keyword_id == 3 &&
              k.custom.level == 1;
  }
  EXPECT_EQ(sample, 1) << "the opening's sample key";

  std::vector<const char*> names;
  for (const Step& s : steps) names.push_back(s.name);
  expectLooksAsKept(shots, names);
  fs::remove_all(shots);
}

// Drawing off, the host's wall time for the whole first part against its play time at 30
// frames a second: a headless run neither draws nor sleeps.
TEST_F(HostPlayedTest, RunsAHundredTimesFasterThanRealTimeWithDrawingOff) {
  const fs::path save = fs::path(folder.path("savedata")).parent_path();
  const double played = replayFrames(CORVANE_PLAYED_REPLAY) / 30.0;
  ASSERT_GT(played, 60.0);
  // A loaded machine can push one run just over the line; a run that sleeps is far over it,
  // so only a near miss is tried again, and the fastest of three tries counts.
  double wall = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    fs::remove_all(save);
    fs::create_directories(save);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(runHost(replay(CORVANE_PLAYED_REPLAY), save), 0);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    wall = attempt == 0 ? took : std::min(wall, took);
    if (wall * 100.0 < played || wall * 100.0 > 3 * played) break;
  }
  EXPECT_LT(wall * 100.0, played) << "the run took " << wall << " s for " << played << " s of play";
}

// Pixels of the talk icon's blue in the box where it stands over the player's head (the 3D
// view's ground behind it is dark olive, the sky above the box).
int iconPixels(const fs::path& shot) {
  tovix2d::Image image;
  std::string error;
  if (!tovix2d::PngImage::readFile(shot.string(), false, image, &error)) return -1;
  int count = 0;
  for (int y = 205; y < 280; ++y) {
    for (int x = 220; x < 320; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
      const int r = image.pixels[i], g = image.pixels[i + 1], b = image.pixels[i + 2];
      count += b > r + 40 && b > g + 20;
    }
  }
  return count;
}

// Beside the townsperson the talk icon floats over the player's head, drawn in the field's
// view; before the townsperson comes near it is not there.
TEST_F(HostPlayedTest, TheTalkIconShowsOverThePlayerBesideTheTownsperson) {
  const fs::path save = fs::path(folder.path("savedata")).parent_path();
  ASSERT_TRUE(afterFirstPart(save));
  const fs::path shots = save.parent_path() / (save.filename().string() + "-talk-shots");
  fs::remove_all(shots);
  fs::create_directories(shots);
  const std::string options = std::string("--seed 1 --frames 870 --input \"") + CORVANE_PLAYED_TALK_INPUT +
                              "\" --screenshot 700:\"" + (shots / "talk_far").string() + ".png\" --screenshot 860:\"" +
                              (shots / "talk_icon").string() + ".png\"";
  ASSERT_EQ(runHost(options, save), 0);
  EXPECT_EQ(iconPixels(shots / "talk_far.png"), 0) << "no icon while the townsperson is away";
  EXPECT_GT(iconPixels(shots / "talk_icon.png"), 400) << "the icon over the player's head";
  expectLooksAsKept(shots, {"talk_icon"});
  fs::remove_all(shots);
}

// The played run's segments after its first part's save: the shop and the encyclopedia. Each
// starts from the save played.replay writes.
struct SegmentStep {
  int frame;
  const char* name;
};

// Plays the first part into the save folder, then the segment with its pictures, and compares
// each with the kept golden/played_NAME.png.
void expectSegmentLooksAsKept(const char* file, const std::vector<SegmentStep>& steps, const fs::path& folder,
                              const fs::path& firstPart) {
  // A save folder of its own beside the test's, emptied for each segment.
  const fs::path save = folder.parent_path() / (folder.filename().string() + "-segment");
  const fs::path shots = folder.parent_path() / (folder.filename().string() + "-segment-shots");
  fs::remove_all(save);
  fs::copy(firstPart, save, fs::copy_options::recursive);
  fs::create_directories(shots);
  std::string options = replay(file);
  for (const SegmentStep& s : steps) {
    options += " --screenshot " + std::to_string(s.frame) + ":\"" + (shots / s.name).string() + ".png\"";
  }
  ASSERT_EQ(runHost(options, save), 0) << file;
  std::vector<const char*> names;
  for (const SegmentStep& s : steps) names.push_back(s.name);
  expectLooksAsKept(shots, names);
  fs::remove_all(shots);
  fs::remove_all(save);
}

// The shopkeeper's ring opens the item shop; two Sprout Tonics for 10 gold each are bought and
// the root menu's save keeps them: the gold is 20 less, the bag two more, the rest as it was.
TEST_F(HostPlayedTest, TheShopsBuyIsSavedWithLessGoldAndMoreInTheBag) {
  const fs::path save = fs::path(folder.path("savedata")).parent_path();
  ASSERT_TRUE(afterFirstPart(save));
  Saved first;
  ASSERT_TRUE(read(first));
  ASSERT_EQ(runHost(replay(CORVANE_PLAYED_SHOP_REPLAY), save), 0);
  Saved bought;
  ASSERT_TRUE(read(bought));
  EXPECT_EQ(bought.gold, first.gold - 20);
  EXPECT_EQ(bought.tonics, first.tonics + 2);
  EXPECT_EQ(bought.draughts, first.draughts);
  EXPECT_EQ(bought.uid, first.uid);
  EXPECT_EQ(bought.level, first.level);
  EXPECT_EQ(bought.mapId, first.mapId);
  // Saved beside the shopkeeper, west of the start.
  EXPECT_LT(bought.pos[0], -150.0f);
  EXPECT_LT(bought.pos[2], 0.0f);
}

TEST_F(HostPlayedTest, TheShopAndTheEncyclopediaLookAsKept) {
  const fs::path save = fs::path(folder.path("savedata")).parent_path();
  ASSERT_TRUE(afterFirstPart(save));
  expectSegmentLooksAsKept(CORVANE_PLAYED_SHOP_REPLAY,
                           {{780, "shop_top"}, {880, "shop_buy"}, {1000, "shop_count"}, {1060, "shop_bought"},
                            {1210, "shop_save"}},
                           save, save);
  expectSegmentLooksAsKept(CORVANE_PLAYED_LIBRARY_REPLAY,
                           {{420, "library_top"}, {500, "library_grid"}, {590, "library_monster"},
                            {960, "library_skills"}, {1070, "library_field"}},
                           save, save);
}

}  // namespace
