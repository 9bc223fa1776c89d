/*
 * Packs small parameter archives in memory, loads them through FieldParam and checks which members
 * come out. Load, the member getters and Release are tried in that order on one object, and three
 * bad cases show how a failed load looks. The last test reads an archive built from the sample
 * data, for which it points the shared FileUtils at another root folder for a while.
 */
#include "Tarno/Field/FieldParam.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../SampleData.h"
#include "ParamArchiveTest.h"
#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

class FieldParamTest : public ParamArchiveTest {
protected:
  FieldParamTest() : ParamArchiveTest("field_param_") {}
};

TEST_F(FieldParamTest, MembersOfTheArchive) {
  romgen::XbbWriter xbb;
  xbb.add("FieldEffect.bin", std::vector<unsigned char>(12, 1));
  xbb.add("MonsterHit.bin", std::vector<unsigned char>(24, 2));
  // The members are packed as an xbb archive first and gzipped second.
  writeArchive(romgen::writeGzip(xbb.bytes()));
  FieldParam param;
  ASSERT_TRUE(param.Load());
  const FieldParam::File effect = param.GetMonsterEffectOffset();
  const FieldParam::File hit = param.GetMonsterHitOffset();
  ASSERT_TRUE(effect);
  ASSERT_TRUE(hit);
  EXPECT_EQ(effect.size, 12u);
  EXPECT_EQ(hit.size, 24u);
  // The last byte of the 24 shows that the data belongs to the right member as well as its size:
  // MonsterHit.bin is filled with 2, FieldEffect.bin with 1.
  EXPECT_EQ(static_cast<const unsigned char*>(hit.data)[23], 2);
  EXPECT_FALSE(param.GetFile("Other.bin"));
  param.Release();
  EXPECT_FALSE(param.GetMonsterHitOffset());
}

TEST_F(FieldParamTest, NoArchiveOrABadOneGivesNoMembers) {
  struct Case {
    const char* what;
    bool write;
    std::vector<unsigned char> bytes;
    bool exists;
  };
  const std::vector<unsigned char> notGzip{'n', 'o', 't', ' ', 'g', 'z', 'i', 'p'};
  const std::vector<unsigned char> notXbb = romgen::writeGzip(std::vector<unsigned char>(64, 7));
  const Case cases[] = {
      {"missing", false, {}, false},
      {"not gzip", true, notGzip, true},
      {"not an archive", true, notXbb, true},
  };
  // Load answers true as soon as the file exists, even with unreadable contents. IsLoaded is what
  // tells whether there is an archive to read.
  for (const Case& c : cases) {
    fs::remove(m_root / "Param" / "FieldMonsterParam.xbb.gz_kiv");
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    if (c.write) writeArchive(c.bytes);
    FieldParam param;
    EXPECT_EQ(param.Load(), c.exists) << c.what;
    EXPECT_FALSE(param.IsLoaded()) << c.what;
    EXPECT_FALSE(param.GetMonsterEffectOffset()) << c.what;
    EXPECT_FALSE(param.GetMonsterHitOffset()) << c.what;
  }
}

TEST(FieldParamSampleTest, TheSampleArchiveHoldsTwoMembersOfAllKinds) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("field_param_sample_", {"param"}, &out));
  const std::string oldRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  FieldParam param;
  const bool loaded = param.Load();
  const FieldParam::File effect = param.GetMonsterEffectOffset();
  const FieldParam::File hit = param.GetMonsterHitOffset();
  float kindOneHit = 0.0f;
  // The bytes are copied because the member may not be aligned for a float. With 3 values of 4
  // bytes to a kind, byte 12 begins kind 1.
  if (hit) std::memcpy(&kindOneHit, static_cast<const unsigned char*>(hit.data) + 12, sizeof kindOneHit);
  // Root and folder are put back before the first ASSERT, which would leave the function and skip
  // the cleanup.
  tovix2d::FileUtils::getInstance()->setRootFolder(oldRoot);
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  fs::remove_all(out);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(effect.size, 2048u * 3u * 4u);
  EXPECT_EQ(hit.size, 2048u * 3u * 4u);
  EXPECT_FLOAT_EQ(kindOneHit, 0.8f);
}

}  // namespace
