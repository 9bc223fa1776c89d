/*
 * Follows the NPC parameter table from the writer that produces its text, through the loader that
 * reads it, to the NPCs that take speed and size from it. FieldNpcData is fed strings first, then
 * a file below the root folder, and is asked for rows by NPC number. The root folder and the links
 * of FieldNpc are shared static state, so a test that sets them puts them back before it ends.
 */
#include "Tarno/Field/FieldNpcData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FloorFiles.h"
#include "SampleData.h"
#include "Tarno/Field/FieldNpc.h"
#include "romgen/NpcParamWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using romgen::NpcParamWriter;

// The rows go through the real writer, so the loader is tested against the writer's own format and
// not a hand-made copy of it.
std::string table(std::initializer_list<NpcParamWriter::Row> rows) {
  NpcParamWriter w;
  for (const auto& r : rows) w.add(r);
  return w.text();
}

TEST(FieldNpcDataTest, LoadRefusesTextWithoutTheArray) {
  struct Case {
    std::string text;
    bool ok;
    const char* error;
  };
  const Case cases[] = {
      {table({{0, 0.5f, 1.0f}, {3, 0.8f, 2.0f}}), true, ""},
      {"NpcParameter <- 3;\n", false, "no array \"NpcParameter\""},
      {"Other <- [1.0, 2.0];\n", false, "no array \"NpcParameter\""},
      {"NpcParameter <- [1.0, ", false, "does not load"},
      {"", false, "does not load"},
  };
  for (const Case& c : cases) {
    FieldNpcData data;
    std::string error;
    EXPECT_EQ(data.Load(c.text.data(), c.text.size(), &error), c.ok) << c.text;
    // For the good case the expected error is "", which find locates at position 0 in whatever
    // string it searches, so this check only bites on the refused texts.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(data.IsLoaded(), c.ok) << c.text;
  }
}

TEST(FieldNpcDataTest, RowsByNumberAndZeroOutsideTheTable) {
  const std::string text = table({{0, 0.5f, 1.0f}, {3, 0.8f, 2.0f}, {147, 1.25f, 0.5f}});
  FieldNpcData data;
  ASSERT_TRUE(data.Load(text.data(), text.size()));
  struct Case {
    int npcNo;
    float speed, size;
  };
  const Case cases[] = {{0, 0.5f, 1.0f}, {3, 0.8f, 2.0f}, {147, 1.25f, 0.5f},
                        {1, 0.0f, 0.0f},  // no row
                        {148, 0.0f, 0.0f}, {-1, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    const FieldNpcData::Setting s = data.GetNpcSettingParam(c.npcNo);
    EXPECT_FLOAT_EQ(s.walkSpeed, c.speed) << c.npcNo;
    EXPECT_FLOAT_EQ(s.size, c.size) << c.npcNo;
  }
  // A table cut short answers 0 past its end rather than reading on.
  const std::string shortText = "NpcParameter <- [0.5, 1.0, 0.7];\n";
  // A second Load on the same object replaces the first table. Rows are pairs of speed and size,
  // so row 1 starts at the third value: 0.7 is its speed and its size is missing.
  ASSERT_TRUE(data.Load(shortText.data(), shortText.size()));
  EXPECT_FLOAT_EQ(data.GetNpcSettingParam(1).walkSpeed, 0.7f);
  EXPECT_FLOAT_EQ(data.GetNpcSettingParam(1).size, 0.0f);
  EXPECT_FLOAT_EQ(data.GetNpcSettingParam(40).walkSpeed, 0.0f);
}

TEST(FieldNpcDataTest, WriterRefusesNumbersOutsideThePersonRows) {
  NpcParamWriter w;
  EXPECT_THROW(w.add({148, 1.0f, 1.0f}), std::invalid_argument);
  EXPECT_THROW(w.add({-1, 1.0f, 1.0f}), std::invalid_argument);
  w.add({2, 1.0f, 1.0f});
  // Number 2 is already taken, so a second row is refused even though its speed differs.
  EXPECT_THROW(w.add({2, 0.5f, 1.0f}), std::invalid_argument);
}

// The sample table as the field reads it at stage set-up, and what an NPC takes from it.
TEST(FieldNpcDataTest, SampleTableGivesTheNpcsTheirSpeedsAndTalkReach) {
  std::filesystem::path rom;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("npc_param_", {"npc"}, &rom));
  const std::string oldRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
  tovix2d::FileUtils::getInstance()->setRootFolder(rom.string());
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  FieldNpcData data;
  data.ReadNpcParamFile();
  // The root and cache are restored before the assertion below, because a failed ASSERT returns at
  // once and later tests would read from the removed folder.
  tovix2d::FileUtils::getInstance()->setRootFolder(oldRoot);
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  std::filesystem::remove_all(rom);
  ASSERT_TRUE(data.IsLoaded());

  FieldNpc::Links links;
  links.npcData = &data;
  FieldNpc::SetLinks(links);
  const FieldNpc walker(7), post(6), monster(148);
  // The getters below run with the links already cleared, so the NPCs must have taken their values
  // while being constructed. Clearing also drops the pointer to the local table.
  FieldNpc::SetLinks({});
  EXPECT_FLOAT_EQ(walker.GetWalkSpeed(), 0.7f);
  EXPECT_FLOAT_EQ(walker.GetTalkLength(), 22.0f);
  EXPECT_FLOAT_EQ(walker.getHitSphereRadius(0), 4.0f);
  EXPECT_FLOAT_EQ(post.GetTalkLength(), 0.0f) << "a size of 0 cannot be talked to";
  EXPECT_FLOAT_EQ(monster.GetTalkLength(), FieldNpc::NPC_TALK_LENGTH) << "monsters keep the defaults";
}

TEST(FieldNpcDataTest, MissingFileLeavesTheTableUnloaded) {
  FloorFiles files("npc_param_missing_");
  FieldNpcData data;
  data.ReadNpcParamFile();
  EXPECT_FALSE(data.IsLoaded());
  EXPECT_FLOAT_EQ(data.GetNpcSettingParam(0).walkSpeed, 0.0f);
}

}  // namespace
