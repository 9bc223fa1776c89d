/*
 * Checks how event scripts and arrange lists are loaded from files and looked up. The tests write
 * their input through EventFiles, mostly with bytes built by the romgen writers, then let a
 * ScriptReader load it and ask for block starts or arrange records. A reader holds one script at a
 * time, so several tests load a second file into the same reader to see what is left of the first.
 * Arrange data goes on to a ScriptProcessor, whose lists and searches are compared with the names
 * written.
 */
#include "Script/ScriptReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EventFiles.h"
#include "ScriptFixture.h"
#include "romgen/EventArrangeWriter.h"
#include "romgen/EventScriptCompiler.h"
#include "romgen/GzipWriter.h"

namespace {

std::vector<unsigned char> script(const std::string& source) { return romgen::compileEventScript(source, "test.evs"); }

// An end command takes 8 bytes, so block 7 starts at offset 8. Its first command takes 16, a
// header of 8 and two 4-byte words, and with the last end the area is 32 bytes long. Block 11 is
// told to start at 28, where 8 bytes would run to 36. Block 1 was given no start at all.
TEST(ScriptReaderTest, BlockStartsComeFromTheTableAndNegativeOrOutsideWordsAreAbsent) {
  EventFiles files;
  romgen::EventScriptWriter w;
  w.block(0);
  w.end();
  w.block(7);
  w.words(5, {1, 2});
  w.end();
  w.blockStart(9, -5);
  w.blockStart(10, 100000);
  w.blockStart(11, static_cast<int32_t>(w.here()) - 4);  // a header would end past the area
  files.write("Field/m01.e", w.bytes());
  ScriptReader reader;
  ASSERT_NE(reader.ReadScriptFile("Field/m01.e"), nullptr);
  struct Case {
    int block;
    int32_t start;
  };
  for (const Case& c : {Case{0, 0}, Case{7, 8}, Case{1, -1}, Case{9, -1}, Case{10, -1}, Case{11, -1}, Case{-1, -1},
                        Case{1024, -1}}) {
    EXPECT_EQ(reader.GetStartScriptCounter(c.block), c.start) << c.block;
    EXPECT_EQ(reader.ExistEventBlock(c.block), c.start >= 0) << c.block;
  }
  EXPECT_EQ(reader.GetScriptSize(), 8u + 16u + 8u);
  EXPECT_EQ(SCROPR_STRC::Word(reader.GetScriptPtr() + 8), 5u);
}

// Block 143 is in the default script alone and block 1 in the first one alone, so the two queries
// tell which script is held. The bad file has the gzip magic but breaks off soon after, and must
// lead to the same fallback as a missing file.
TEST(ScriptReaderTest, AnUnreadableScriptFallsBackToTheDefaultScriptAndFreesTheFirst) {
  EventFiles files;
  files.write("Field/DEFAULT.e", script("block 143\n End\n"));
  files.write("Field/m01.e", script("block 1\n End\n"));
  files.write("Field/bad.e", {0x1F, 0x8B, 0x08, 0, 1, 2, 3});
  ScriptReader reader;
  reader.ReadScriptFile("Field/m01.e");
  EXPECT_TRUE(reader.ExistEventBlock(1));
  for (const char* name : {"Field/none.e", "Field/bad.e"}) {
    reader.ReadScriptFile(name);
    EXPECT_FALSE(reader.ExistEventBlock(1)) << name;
    EXPECT_TRUE(reader.ExistEventBlock(143)) << name;
  }
  // With the default gone as well the read gives null, and the default loaded before must not
  // linger: block 143 is no longer found.
  files.remove("Field/DEFAULT.e");
  EXPECT_EQ(reader.ReadScriptFile("Field/none.e"), nullptr);
  EXPECT_EQ(reader.GetScriptPtr(), nullptr);
  EXPECT_FALSE(reader.ExistEventBlock(143));
}

TEST(ScriptReaderTest, AnImageWithoutTheMagicOrItsBlockTableHasNoBlocks) {
  EventFiles files;
  std::vector<unsigned char> image = romgen::EventScriptWriter().image();
  std::memset(image.data() + 4, 0, 4);  // block 0 at 0
  // Eight more bytes give block 0 room for a header at offset 0. The full image is loaded last to
  // show that it does have the block, so the refusals before it come from the changed first byte
  // and from the cut to 100 bytes.
  image.resize(image.size() + 8, 0);
  std::vector<unsigned char> wrongMagic = image;
  wrongMagic[0] = 'X';
  const std::vector<unsigned char> shortImage(image.begin(), image.begin() + 100);
  ScriptReader reader;
  for (const auto& bytes : {wrongMagic, shortImage}) {
    files.write("Field/x.e", romgen::writeGzip(bytes));
    reader.ReadScriptFile("Field/x.e");
    EXPECT_EQ(reader.GetStartScriptCounter(0), -1);
    EXPECT_EQ(reader.GetScriptPtr(), nullptr);
  }
  files.write("Field/x.e", romgen::writeGzip(image));
  reader.ReadScriptFile("Field/x.e");
  EXPECT_EQ(reader.GetStartScriptCounter(0), 0);
}

TEST(ScriptReaderTest, ArrangePointsAreSortedIntoListsByTheirNames) {
  EventFiles files;
  romgen::EventArrangeWriter a;
  for (const char* name : {"Eye001", "eye002", "EYE003", "Pxx", "pos007a", "pos007b", "tgt010", "EA_01_02", "EE_05_counter",
                           "EE_06", "EI01", "EM_02", "EO03", "EP_04", "EZ01", "ib02_05", "NPC03", "ob01_03", "eOx07", "En_08", "EyE009", "Tgt011", "pos123"}) {
    a.add(name, 1, 2, 3, 90);
  }
  files.write("Demo/demo005.xbb.gz_kiv", a.archive("demo005.bin"));
  ScriptReader reader;
  reader.ReadArrangeFile("Demo/demo005.xbb.gz_kiv", "demo005.bin");
  ASSERT_EQ(reader.GetArrangeData().Count(), 23u);
  EventMine mines[32];
  ScriptProcessor p(mines);
  p.SetArrangeData(reader.GetArrangeData());
  // The sizes expected here add up to 18 for 23 records, so at least five names end up in no list.
  EXPECT_EQ(p.m_eye_point.size(), 2u);
  EXPECT_EQ(p.m_demo_pos.size(), 3u);
  EXPECT_EQ(p.m_target_point.size(), 1u);
  EXPECT_EQ(p.m_no_entry_point.size(), 1u);
  EXPECT_EQ(p.m_mine_point.size(), 2u);
  EXPECT_EQ(p.m_item_point.size(), 2u);
  EXPECT_EQ(p.m_npc_point.size(), 3u);
  EXPECT_EQ(p.m_object_point.size(), 3u);
  EXPECT_EQ(p.m_player_point.size(), 1u);
  EXPECT_NE(p.GetDemoEyePointData(1), nullptr);
  EXPECT_EQ(p.GetDemoEyePointData(3), nullptr) << "\"EYE\" goes nowhere";
  EXPECT_EQ(p.GetDemoEyePointData(9), nullptr) << "nor does \"EyE\"";
  ASSERT_NE(p.GetDemoPositionData(7), nullptr);
  EXPECT_EQ(p.GetDemoPositionData(7), p.m_demo_pos[0].pos) << "the first in file order";
  EXPECT_NE(p.GetDemoTargetPointData(10), nullptr);
  EXPECT_EQ(p.GetDemoTargetPointData(11), nullptr) << "an upper-case \"T\" goes nowhere";
  EXPECT_NE(p.GetDemoPositionData(123), nullptr) << "three digits weigh 100, 10 and 1";
  EXPECT_NE(p.GetNoEntryPositionData(1, 2), nullptr);
  EXPECT_EQ(p.GetNoEntryPositionData(1, 3), nullptr);
  bool counter = false;
  EXPECT_NE(p.SearchEventMinePoint(5, &counter), nullptr);
  EXPECT_TRUE(counter);
  // The flag is still true from record 5, so the search has to write false itself for a name
  // without the counter suffix.
  EXPECT_NE(p.SearchEventMinePoint(6, &counter), nullptr);
  EXPECT_FALSE(counter);
  EXPECT_NE(p.SearchObjectPoint(1, 3), nullptr);
  EXPECT_EQ(p.SearchObjectPoint(1, 4), nullptr);
  EXPECT_NE(p.SearchItemPoint(2, 5), nullptr);
  EXPECT_NE(p.SearchObjectSurfacePoint(7), nullptr);
  EXPECT_NE(p.SearchObjectPoint(9, 7), nullptr) << "an \"e\" name matches by its number, whatever the group";
  EXPECT_NE(p.SearchNpcPoint(3), nullptr);
  EXPECT_NE(p.SearchNpcPoint(2), nullptr);
  EXPECT_NE(p.SearchNpcPoint(8), nullptr) << "an \"n\" after the \"E\" is an NPC too";
  float pos[3];
  float yaw = 0;
  // The yaw was written as 90 degrees and comes back in radians, pi / 2.
  ASSERT_TRUE(p.GetPlayerPosData(4, pos, &yaw));
  EXPECT_NEAR(yaw, 1.5707964f, 1e-6f);
  EXPECT_FALSE(p.GetPlayerPosData(5, pos, &yaw));
}

TEST(ScriptReaderTest, AnArrangeListLongerThanItsMemberKeepsOnlyWholeRecords) {
  romgen::EventArrangeWriter a;
  a.add("N01", 0, 0, 0);
  a.add("N02", 0, 0, 0);
  std::vector<unsigned char> bytes = a.bytes();
  // The count now claims 200 records, but two were written and the second loses its last byte,
  // which leaves one whole record.
  bytes[0] = 200;
  bytes.resize(bytes.size() - 1);
  EXPECT_EQ((ScriptArrangeData{bytes.data(), static_cast<uint32_t>(bytes.size())}.Count()), 1u);
  bytes[3] = 0x80;  // a negative count
  EXPECT_EQ((ScriptArrangeData{bytes.data(), static_cast<uint32_t>(bytes.size())}.Count()), 0u);
  EventFiles files;
  ScriptReader reader;
  reader.ReadArrangeFile("Demo/none.xbb.gz_kiv", "none.bin");
  EXPECT_TRUE(reader.GetArrangeData().empty());
  files.write("Demo/demo001.xbb.gz_kiv", a.archive("other.bin"));
  reader.ReadArrangeFile("Demo/demo001.xbb.gz_kiv", "demo001.bin");
  EXPECT_TRUE(reader.GetArrangeData().empty()) << "the archive lacks the member";
}

}  // namespace
