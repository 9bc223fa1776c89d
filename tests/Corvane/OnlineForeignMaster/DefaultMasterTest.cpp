/*
 * Loads numbered profile files from Param/OnlineForeignMaster through DefaultMaster::create and
 * checks which of them end up in the list, in what order and with what log lines. Profiles are
 * built as plain structs, turned into bytes by MasterProfileWriter and read back through
 * Serialize, so writer and reader are held against each other. Tests that need their own files
 * call files(), which moves the root folder shared by the whole process to a temporary one.
 * TearDown moves it back, so each later test starts from the sample masters again.
 */
#include "Corvane/OnlineForeignMaster/DefaultMaster.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Corvane/OnlineForeignMaster/Data/Check.h"
#include "GameData/FieldText.h"
#include "GameData/WireLayouts.h"
#include "SampleMasters.h"
#include "romgen/MasterProfileWriter.h"
#include "romgen/MessageCompiler.h"
#include "tovix2d/platform/FileUtils.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
namespace Data = Corvane::OnlineForeignMaster::Data;
using Corvane::OnlineForeignMaster::DefaultMaster;
using romgen::MasterProfileWriter;

// A profile with one monster in party slot 0 and the rest at the writer's defaults; it passes the
// check, as the tests that load it show. The first stat fills both hpmax and hp (50) and the
// second mp (10).
MasterProfileWriter::Profile named(const std::string& name) {
  MasterProfileWriter::Profile p;
  p.name = name;
  p.party[0].uid = 11;
  p.party[0].kind = 2;
  p.party[0].level = 5;
  p.party[0].stats = {50, 10, 20, 20, 20, 20};
  return p;
}

// The braces value-initialise the profile, so a plain field that the restorer did not reach would
// compare as zero and not as garbage.
Data::Profile read(const std::vector<unsigned char>& bytes) {
  Data::Profile p{};
  Serialize::Restorer restorer(bytes.data(), bytes.size());
  Serialize::Processor processor(restorer);
  Serialize::process(processor, p);
  return p;
}

class DefaultMasterTest : public SampleMastersTest {
protected:
  // m_files stays empty in tests that use only the sample masters, so there is nothing to remove
  // for them. The root folder is set back in either case, because the FileUtils instance outlives
  // the test.
  void TearDown() override {
    if (!m_files.empty()) fs::remove_all(m_files);
    tovix2d::FileUtils::getInstance()->setRootFolder(root().string());
  }
  // A data root of this test's own holding just these masters.
  void files(const std::vector<std::pair<int, std::vector<unsigned char>>>& masters) {
    // A second call within one test must not see the first call's files, so the old folder goes
    // and a new one is made. The Param/OnlineForeignMaster folder exists even when no masters are
    // given.
    corvane_test::removeTempFolder(m_files);
    m_files = corvane_test::makeTempFolder("default-masters");
    fs::create_directories(m_files / "Param" / "OnlineForeignMaster");
    for (const auto& [n, bytes] : masters) {
      char name[32];
      // The number is padded to two digits: 0 gives default_00.bin and 7 gives default_07.bin.
      std::snprintf(name, sizeof name, "default_%02d.bin", n);
      std::ofstream out(m_files / "Param" / "OnlineForeignMaster" / name, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The file names repeat from one call to the next and only the root differs, so cached lookups
    // are dropped together with the change of root.
    tovix2d::FileUtils::getInstance()->setRootFolder(m_files.string());
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  fs::path m_files;
};

TEST_F(DefaultMasterTest, TheSampleMastersLoadInFileOrderAndPassTheCheck) {
  const std::unique_ptr<DefaultMaster> set = DefaultMaster::create();
  ASSERT_NE(set, nullptr);
  const std::vector<Data::Profile>& list = set->profiles();
  // Fatal on purpose: the loop below indexes the five names by the list's size, and a longer list
  // would run past them.
  ASSERT_EQ(list.size(), 5u);
  const char* names[] = {"Orla Fenwick", "Tamsin Roe", "Bram Ashdown", "Wren Calloway", "Ivo Marsh"};
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(FieldText::View(list[i].name), names[i]);
    EXPECT_EQ(Data::Check::profile(list[i]), std::nullopt) << names[i];
    EXPECT_EQ(list[i].key_info.type, 4);
  }
  // The indices follow the names above: 3 is Wren Calloway, 4 is Ivo Marsh and 2 is Bram Ashdown.
  EXPECT_EQ(list[3].custom_param.kind, 1);
  EXPECT_EQ(list[3].party.party_monster_infos[0].kind, 705);
  EXPECT_EQ(list[4].party.standby_monster_infos[0].prm.level, 60);
  EXPECT_EQ(list[2].key_info.custom.level, 55);
}

// The masters the loopback service offers reach the player only when they pass the check.
TEST_F(DefaultMasterTest, TheServicesSampleMastersAndOfficialMasterPassTheCheck) {
  const auto bytes = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::vector<unsigned char> masters = bytes(root() / "service" / "master.bin");
  // Each record is four bytes followed by one profile, so record n has its profile at n * kRanked
  // + 4.
  constexpr std::size_t kRanked = 4 + MasterProfileWriter::kSize;
  ASSERT_EQ(masters.size() % kRanked, 0u);
  // This also catches a file that could not be opened: it reads as no bytes, and 0 % kRanked is 0,
  // which passes the line before.
  ASSERT_GE(masters.size() / kRanked, 8u);
  for (std::size_t at = 0; at < masters.size(); at += kRanked) {
    const Data::Profile p = read(std::vector<unsigned char>(masters.begin() + static_cast<long>(at + 4),
                                                            masters.begin() + static_cast<long>(at + kRanked)));
    EXPECT_EQ(Data::Check::profile(p), std::nullopt) << FieldText::View(p.name);
  }
  const std::vector<unsigned char> officials = bytes(root() / "service" / "npc_master.bin");
  ASSERT_EQ(officials.size(), 12 + MasterProfileWriter::kOfficialSize);
  // The profile starts at offset 28, after 12 bytes at the head of the file and 16 at the head of
  // the record. The exact size asserted above keeps this iterator within the vector.
  const Data::Profile warden = read(std::vector<unsigned char>(officials.begin() + 12 + 16, officials.end()));
  EXPECT_EQ(Data::Check::profile(warden), std::nullopt);
  EXPECT_EQ(FieldText::View(warden.name), "Warden Ashe");
}

TEST_F(DefaultMasterTest, TheFirstMissingNumberEndsTheList) {
  std::vector<std::pair<int, std::vector<unsigned char>>> masters;
  // Numbers 5 and 6 are left out. Loading counts up from 0 and stops at 5, so 7 is not reached
  // although its file is good.
  for (int n : {0, 1, 2, 3, 4, 7}) masters.emplace_back(n, MasterProfileWriter::bytes(named("M" + std::to_string(n))));
  files(masters);
  const std::unique_ptr<DefaultMaster> set = DefaultMaster::create();
  ASSERT_EQ(set->profiles().size(), 5u) << "default_07 lies behind the gap";
  for (int n = 0; n < 5; ++n) EXPECT_EQ(FieldText::View(set->profiles()[static_cast<std::size_t>(n)].name), "M" + std::to_string(n));

  files({});
  EXPECT_TRUE(DefaultMaster::create()->profiles().empty()) << "no default_00: an empty set";
}

// The two kinds of bad file act differently. File 0 is kept, 1 fails the check and is skipped, 2
// is kept, 3 is too short and stops the loading, and 4 is never listed although it is good. That
// leaves two profiles.
TEST_F(DefaultMasterTest, AShortFileEndsTheListAndAFailingOneIsLeftOut) {
  std::vector<unsigned char> shortFile = MasterProfileWriter::bytes(named("Short"));
  // 3000 bytes fall short of the 3492 that one written profile takes.
  shortFile.resize(3000);
  MasterProfileWriter::Profile bad = named("Bad");
  // Copying the good monster first leaves the kind as the ground on which the check refuses this
  // profile.
  bad.party[1] = bad.party[0];
  bad.party[1].kind = 1999;  // no such kind in the table
  std::vector<unsigned char> longer = MasterProfileWriter::bytes(named("Longer"));
  longer.resize(longer.size() + 10, 0xAB);  // bytes after the profile are ignored
  files({{0, MasterProfileWriter::bytes(named("First"))}, {1, MasterProfileWriter::bytes(bad)}, {2, longer},
         {3, shortFile}, {4, MasterProfileWriter::bytes(named("Never"))}});
  // The refusals are logged while create() runs, so the capture has to begin before it and is read
  // right after it.
  testing::internal::CaptureStderr();
  const std::unique_ptr<DefaultMaster> set = DefaultMaster::create();
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(set->profiles().size(), 2u);
  EXPECT_EQ(FieldText::View(set->profiles()[0].name), "First");
  EXPECT_EQ(FieldText::View(set->profiles()[1].name), "Longer");
  EXPECT_NE(log.find("default_01.bin\" refused: monster kind 1999"), std::string::npos) << log;
  EXPECT_NE(log.find("default_03.bin\" refused: shorter than one profile"), std::string::npos) << log;
}

TEST(MasterProfileWriter, WritesWhatTheReaderReads) {
  MasterProfileWriter::Profile p = named("Writer");
  p.comment = "hello";
  p.battleComment = "go";
  p.famePoint = 12345;
  p.playSeconds = 777;
  p.joinedKinds = {1, 33, 2047};
  p.trophy = 3;
  // In order: uid, material, first and second keyword id, level and random seed. The type is not
  // among them, yet it reads back as 4, so it does not come from this test.
  p.key = {0xA1B2C3D4, 2, 5, 6, 70, 0x01020304};
  // The counters take running numbers from 8 to 16, so two fields swapped between writer and
  // reader would show up as a mismatch.
  p.wins = 8;
  p.stagePoint = 9;
  p.ranking = 10;
  p.highestRanking = 11;
  p.rankedWins = 12;
  p.standby[3] = p.party[0];
  p.standby[3].uid = 99;
  p.standby[3].skills = {{4, 20}, {5, 0}};
  p.standby[3].sex = 2;
  p.standby[3].plus = 50;
  p.standby[3].name = romgen::compileMessage("Bo");
  p.avatar = 255;
  p.clothes = 4;
  p.battleWinCount = 13;
  p.couplingCount = 14;
  p.keyGetCount = 15;
  p.changeLooks = 1;
  p.masterWins = 16;
  p.custom = {{1, 2, 3, 4}, {5, 6, 7, 8}, {0, 1, 0, 1}, 6, 5, 2};
  const std::vector<unsigned char> bytes = MasterProfileWriter::bytes(p);
  // A literal and not kSize, so that a change of the layout's size fails here even if the constant
  // moves along with it.
  ASSERT_EQ(bytes.size(), 3492u);
  const Data::Profile r = read(bytes);
  EXPECT_EQ(FieldText::View(r.name), "Writer");
  EXPECT_EQ(FieldText::View(r.free_comment), "hello");
  EXPECT_EQ(FieldText::View(r.wifi_battle_free_comment), "go");
  EXPECT_EQ(r.fame_point, 12345u);
  EXPECT_EQ(r.play_sec, 777u);
  // Each kind is one bit, in word kind / 32 at position kind % 32: 1 is word 0 bit 1, 33 is word 1
  // bit 1, and 2047 is word 63 bit 31, the last bit of the 64 words.
  EXPECT_EQ(r.monster_nakama[0], 1u << 1);
  EXPECT_EQ(r.monster_nakama[1], 1u << 1);
  EXPECT_EQ(r.monster_nakama[63], 1u << 31);
  EXPECT_EQ(r.trophy, 3);
  EXPECT_EQ(r.key_info.uid, 0xA1B2C3D4u);
  EXPECT_EQ(r.key_info.type, 4);
  EXPECT_EQ(r.key_info.material, 2);
  EXPECT_EQ(r.key_info.custom.first_keyword_id, 5);
  EXPECT_EQ(r.key_info.custom.second_keyword_id, 6);
  EXPECT_EQ(r.key_info.custom.level, 70);
  EXPECT_EQ(r.key_info.custom.rand_seed, 0x01020304u);
  EXPECT_EQ(r.number_of_won, 8u);
  EXPECT_EQ(r.stage_point, 9u);
  EXPECT_EQ(r.ranking, 10u);
  EXPECT_EQ(r.highest_ranking, 11u);
  EXPECT_EQ(r.danbattle_of_won, 12u);
  const MONSTER_INFO& first = r.party.party_monster_infos[0];
  EXPECT_EQ(first.uid, 11u);
  EXPECT_EQ(first.kind, 2);
  EXPECT_EQ(first.prm.level, 5);
  EXPECT_EQ(first.prm.hpmax, 50);
  EXPECT_EQ(first.prm.hp, 50);
  EXPECT_EQ(first.prm.mp, 10);
  EXPECT_EQ(first.prm.wise, 20);
  // No favourite act was set above: an unset entry is stored as -1, not 0.
  EXPECT_EQ(first.favorite_act[55], -1);
  // A party slot that was not filled reads back with uid 0.
  EXPECT_EQ(r.party.party_monster_infos[1].uid, 0u);
  const MONSTER_INFO& last = r.party.standby_monster_infos[3];
  EXPECT_EQ(last.uid, 99u);
  EXPECT_EQ(last.sex, 2);
  EXPECT_EQ(last.couple_plus, 50);
  EXPECT_EQ(last.skill[0].id, 4);
  EXPECT_EQ(last.skill[0].value, 20);
  EXPECT_EQ(last.skill[1].id, 5);
  // Two skills were given, so the third slot holds id 0.
  EXPECT_EQ(last.skill[2].id, 0);
  EXPECT_EQ(last.name[0], romgen::compileMessage("Bo")[0]);
  EXPECT_EQ(r.avatar_type, 255);
  EXPECT_EQ(r.clothes_id, 4);
  EXPECT_EQ(r.battle_win_count, 13);
  EXPECT_EQ(r.coupling_count, 14);
  EXPECT_EQ(r.key_get_count, 15);
  EXPECT_EQ(r.change_looks, 1);
  EXPECT_EQ(r.master_of_won, 16u);
  EXPECT_EQ(r.custom_param.parts_id[3], 4);
  EXPECT_EQ(r.custom_param.parts_color[0], 5);
  EXPECT_EQ(r.custom_param.no_parts[3], 1);
  EXPECT_EQ(r.custom_param.character, 6);
  EXPECT_EQ(r.custom_param.kind, 5);
  EXPECT_EQ(r.custom_param.sex, 2);

  MasterProfileWriter::Profile tooLong;
  // A name of 53 characters is refused with an exception; it is not cut to fit.
  tooLong.name = std::string(53, 'x');
  EXPECT_THROW(MasterProfileWriter::bytes(tooLong), std::invalid_argument);
}

}  // namespace
