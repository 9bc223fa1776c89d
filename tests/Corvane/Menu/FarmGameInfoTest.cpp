/*
 * Writes a small farm scene file, creates the info panel on it and reads the panel's labels back.
 * The panel takes its values from the game data when it is created and again on refreshRecords(),
 * so a test sets its data before it calls panel(). The family counts also need the kind table and
 * the library flags, which have to be loaded by then. SetUp writes the scene once per test, and
 * each panel() call builds a fresh scene from it.
 */
#include "Corvane/Menu/FarmGameInfo.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Corvane/Menu/Utils.h"
#include "GameData/LibParam.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameTally.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/MonsLibFlagsWriter.h"
#include "romgen/SceneFileWriter.h"
#include "tovix2d/2d/Label.h"
#include "MonsterPlateFixture.h"

namespace {

using Corvane::Menu::FarmGameInfo;

// Relative to the sample data root: SetUp writes the file there, and FarmScene loads it by the
// same string.
constexpr const char* kScene = "2D/scene/farm/kz_test_farm_info.ccreator";

// A stand-in for the farm menu's scene: its upper window holds the panel's nodes.
class FarmScene final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return kScene; }
};

// A named node with one label below it. The label starts empty, so whatever a test reads from it
// was put there by the panel.
std::string labelNode(const std::string& node, const std::string& label) {
  return "{ object_type: \"Node\", object: { name: \"" + node + "\" }, children: [ { object_type: \"Label\", object: { node: "
         "{ name: \"" + label + "\" }, labelText: \"\", fontName: \"2D/font/TBUDRGothicH.ttf\", fontSize: 20, "
         "fontType: 2 }, children: [] } ] }";
}

class FarmGameInfoTest : public MonsterPlateTest {
protected:
  void SetUp() override {
    MonsterPlateTest::SetUp();
    std::string nodes = labelNode("node_play_time", "lab_number") + ", " + labelNode("node_battle", "lab_number") + ", " +
                        labelNode("node_scout", "lab_number") + ", " + labelNode("node_combination", "lab_number") + ", " +
                        labelNode("node_monster_limit", "lab_number02") + ", " +
                        labelNode("node_complete", "lab_number02") + ", " +
                        labelNode("node_friend_tribe", "lab_number02");
    // Families are numbered from 1 and padded to two digits: family 3 is node_tribe03.
    for (int family = 1; family <= 8; ++family) {
      char name[16];
      std::snprintf(name, sizeof(name), "node_tribe%02d", family);
      nodes += ", " + labelNode(name, "lab_number");
    }
    const std::vector<unsigned char> bytes = romgen::SceneFileWriter::fromJson(
        "{ version: \"1.0\", root: { object_type: \"Node\", object: { name: \"farm\" }, children: [ "
        "{ object_type: \"Node\", object: { name: \"node_root\" }, children: [ "
        "{ object_type: \"Node\", object: { name: \"node_window_up\" }, children: [ " + nodes + " ] } ] } ] } }",
        "farm scene");
    std::filesystem::create_directories((s_root / kScene).parent_path());
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before a scene loads it.
    std::ofstream(s_root / kScene, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Forgets earlier file lookups, so that the scene just written is found.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  void TearDown() override {
    m_farm = nullptr;
    // The library flags are shared beyond one test; releasing them keeps the delivered kind of one
    // test out of the next.
    LibParam::ReleaseLibFlags();
    MonsterPlateTest::TearDown();
  }
  // The panel takes its node over: each one gets a farm scene of its own.
  tovix2d::RefPtr<FarmGameInfo> panel() {
    // m_farm keeps the scene and its animation manager for the panel returned; the next call
    // replaces them.
    m_farm = Tovix2dEx::createNode<FarmScene>();
    return FarmGameInfo::create(
        FarmGameInfo::InitializationParameter(Tovix2dEx::child(*m_farm, "node_window_up"), *m_farm->animationManager()));
  }
  static std::string value(FarmGameInfo& info, const std::string& node, const char* label = "lab_number") {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(info, node), label).getString();
  }
  // Kinds 1 to 16 listed, two of each family; the ones joined are given.
  static void joinKinds(const std::vector<int>& joined) {
    romgen::EnmyKindTblWriter kinds;
    for (int kind = 1; kind <= 16; ++kind) {
      romgen::EnmyKindRow row;
      row.rank = 1;
      // Two kinds to a family: kinds 1 and 2 give 1, kind 5 gives 3, kinds 15 and 16 give 8.
      row.family = static_cast<unsigned>((kind + 1) / 2);
      row.libraryNo = static_cast<unsigned>(kind);
      kinds.set(kind, row);
    }
    writeParam("EnmyKindTbl.bin", kinds.bytes());
    // The table has to be loaded from the file just written before kinds are recorded as joined or
    // counted.
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    for (int kind : joined) SynGame_SetMonsterNakamaRecord(kind, 0);
  }

  tovix2d::RefPtr<FarmScene> m_farm;
};

TEST_F(FarmGameInfoTest, RecordsAndPlayTimeAreFilledWhenBuilt) {
  struct Case {
    unsigned seconds;
    const char* shown;
  };
  // 18187 seconds are 5 hours, 3 minutes and 7 seconds. Hours are neither padded nor cut to two
  // digits, minutes and seconds have two. The literals are split after each separator because a
  // digit following \x9A would be read as part of the escape.
  const Case times[] = {{5 * 3600 + 3 * 60 + 7, "5\xEF\xBC\x9A" "03\xEF\xBC\x9A" "07"},
                        {0, "0\xEF\xBC\x9A" "00\xEF\xBC\x9A" "00"},
                        {123 * 3600 + 59 * 60 + 59, "123\xEF\xBC\x9A" "59\xEF\xBC\x9A" "59"}};
  for (const Case& c : times) {
    SynGame_GetGameData()->system.play_time = c.seconds;
    tovix2d::RefPtr<FarmGameInfo> info = panel();
    EXPECT_EQ(value(*info, "node_play_time"), c.shown) << c.seconds;
  }
  // The largest 16-bit value must appear in full.
  SynGame_SetBattleWinCount(65535);
  SynGame_SetScoutSuccessCount(12);
  SynGame_SetCouplingCount(3);
  tovix2d::RefPtr<FarmGameInfo> info = panel();
  EXPECT_EQ(value(*info, "node_battle"), "65535");
  EXPECT_EQ(value(*info, "node_scout"), "12");
  EXPECT_EQ(value(*info, "node_combination"), "3");
  EXPECT_EQ(value(*info, "node_complete", "lab_number02"), Corvane::Menu::Utils::getMonsterKindCompletionPercentage().second);
  // A later change shows once the owner refreshes.
  SynGame_SetScoutSuccessCount(13);
  // The existing panel does not follow the counter by itself; it shows 12 until it is refreshed.
  EXPECT_EQ(value(*info, "node_scout"), "12");
  info->refreshRecords();
  EXPECT_EQ(value(*info, "node_scout"), "13");
}

TEST_F(FarmGameInfoTest, FreePlacesAreWhatTheThousandKeptLeave) {
  struct Case {
    int kept;
    const char* free;
  };
  for (const Case& c : {Case{0, "1000"}, Case{1, "999"}, Case{1000, "0"}}) {
    MONSTER_INFO* all = SynGame_GetAllMonsterInfo();
    // A uid of 0 marks a free place, hence i + 1 for the kept ones. Every place is rewritten, so
    // no monster carries over from the previous case: with one kept, only the first has a uid and
    // 999 are free.
    for (int i = 0; i < 1000; ++i) all[i].uid = i < c.kept ? static_cast<uint32_t>(i + 1) : 0;
    tovix2d::RefPtr<FarmGameInfo> info = panel();
    EXPECT_EQ(value(*info, "node_monster_limit", "lab_number02"), c.free) << c.kept;
  }
}

TEST_F(FarmGameInfoTest, TheFamilyTotalIsTheSumOfTheEightFamilies) {
  // Families 1 (both kinds), 3, 8 (both, one of them delivered and not counted); none of the others.
  ASSERT_NO_FATAL_FAILURE(joinKinds({1, 2, 5, 15, 16}));
  // Kind 15 is the delivered one. The flags must be loaded before the panel is created, as it
  // counts while it is built.
  writeParam("MonsLibFlags.bin", romgen::MonsLibFlagsWriter::bytes({}, {15}));
  ASSERT_TRUE(LibParam::ReadLibFlags());
  tovix2d::RefPtr<FarmGameInfo> info = panel();
  // Kinds 1 and 2 give family 1 its 2, kind 5 gives family 3 its 1, and of kinds 15 and 16 only 16
  // counts for family 8.
  const char* expected[] = {"2", "0", "1", "0", "0", "0", "0", "1"};
  int sum = 0;
  for (int family = 1; family <= 8; ++family) {
    char name[16];
    std::snprintf(name, sizeof(name), "node_tribe%02d", family);
    EXPECT_EQ(value(*info, name), expected[family - 1]) << family;
    sum += std::stoi(value(*info, name));
  }
  EXPECT_EQ(value(*info, "node_friend_tribe", "lab_number02"), std::to_string(sum));
  // The sum was read from the panel's own labels, so the fixed 4 catches family counts and a total
  // that are wrong together.
  EXPECT_EQ(sum, 4);
}

}  // namespace
