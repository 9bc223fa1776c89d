/*
 * Builds effect parameter archives with the romgen writers, reads them through EffectParam and
 * looks the records up by id. Most tests write the archive into the fixture's folder and read it
 * directly or by polling once a frame; one hands the bytes straight to SetArchive, and the last
 * reads a generated sample archive. EffectParam is reached through static functions, so what it
 * has read outlives a test and is released between tests. Reads that fail must leave no record
 * behind.
 */
#include "Graphics/EffectParam.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "Graphics/MotionParam.h"
#include "../SampleData.h"
#include "FrameFixture.h"
#include "android/LogSink.h"
#include "android/log.h"
#include "romgen/EffectParamWriter.h"
#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"

namespace {

using Writer = romgen::EffectParamWriter;

class EffectParamTest : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    director->runWithScene(tovix2d::Scene::create());
  }
  void TearDown() override {
    // Without this the next test would start with this test's index and see IsRead already true.
    EffectParam::Release();
    FrameTest::TearDown();
  }
  // Tests write this same path several times, so the cached file entries are dropped after each
  // write to make the next read look at the new file.
  void archive(const std::vector<unsigned char>& bytes) {
    write("Param/EffectParam.xbb.gz_kiv", bytes);
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  // Polls the background read once a frame, as the game does.
  int readAsync() {
    // This call may start the read, and the loop then asks at most 200 more times. If the read
    // never ends, the helper returns -1 and the caller's check fails instead of hanging.
    int answer = EffectParam::ReadAsync();
    for (int i = 0; i < 200 && answer == -1; ++i) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      answer = EffectParam::ReadAsync();
    }
    return answer;
  }

  // A record with one command, whose three values come back as frame, kind and param of frmprm[0].
  static Writer::Record loopingAt(uint16_t frame) {
    Writer::Record r;
    r.attr = 1;
    r.type = 2;
    r.commands = {{frame, 3, 0x1000001}};
    return r;
  }
};

TEST_F(EffectParamTest, IndexSpansTheHighestIdAndHoldsOnlyMembers) {
  Writer w;
  w.set(1, loopingAt(10));
  w.set(250, Writer::Record{});
  archive(w.bytes());

  ASSERT_TRUE(EffectParam::Read());
  EXPECT_EQ(EffectParam::IndexSize(), 251u);
  // Runs to 251, one past the last slot, so the id just beyond the index must also answer null.
  // The index size is the highest id plus one: 250 gives 251.
  for (int id = 0; id <= 251; ++id) {
    EXPECT_EQ(EffectParam::Get(id) != nullptr, id == 1 || id == 250) << id;
  }
  EXPECT_EQ(EffectParam::Get(-1), nullptr);
  const MOTPRM* p = EffectParam::Get(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->attr, 1);
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->frmprm[0].frame, 10);
  EXPECT_EQ(p->frmprm[0].kind, 3);
  EXPECT_EQ(p->frmprm[0].param, 0x1000001u);

  // Pointers from Get, such as p above, are not used after this point, since Release empties the
  // index.
  EffectParam::Release();
  for (int id : {1, 250}) EXPECT_EQ(EffectParam::Get(id), nullptr) << id;
  EXPECT_FALSE(EffectParam::IsRead());
  ASSERT_TRUE(EffectParam::Read()) << "a new read fills the index again";
  EXPECT_NE(EffectParam::Get(250), nullptr);
}

TEST_F(EffectParamTest, AsyncReadAnswersPendingUntilTheFileCame) {
  // ReadAsync answers -1 while the read is pending and 1 once it has ended.
  Writer w;
  w.set(7, loopingAt(0));
  archive(w.bytes());
  EXPECT_EQ(EffectParam::ReadAsync(), -1) << "the first call only starts the read";
  EXPECT_EQ(EffectParam::ReadAsync(), -1) << "nothing came in the same frame";
  ASSERT_EQ(readAsync(), 1);
  EXPECT_NE(EffectParam::Get(7), nullptr);
  EXPECT_EQ(EffectParam::ReadAsync(), 1) << "already there";
}

TEST_F(EffectParamTest, UnreadableArchivesLeaveEveryIdWithoutRecord) {
  struct Case {
    const char* what;
    std::vector<unsigned char> file;
  };
  Writer good;
  good.set(3, loopingAt(0));
  // Half of the compressed file still starts like a good one but stops before its end.
  std::vector<unsigned char> cut = good.bytes();
  cut.resize(cut.size() / 2);
  // The writer's archive() gives the bytes before compression, where bytes() gives the finished
  // file.
  const std::vector<unsigned char> notGzip = good.archive();
  const Case cases[] = {
      {"cut short", cut},
      {"not compressed", notGzip},
      {"gzip of no archive", romgen::writeGzip(std::vector<unsigned char>(64, 0x5A))},
      {"empty archive", romgen::writeGzip(romgen::XbbWriter().bytes())},
  };
  std::vector<std::string> lines;
  // Collects only warnings, so other log output can't upset the comparison below.
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    if (priority == ANDROID_LOG_WARN) lines.push_back(text);
  });
  for (const Case& c : cases) {
    archive(c.file);
    EXPECT_FALSE(EffectParam::Read()) << c.what;
    EXPECT_EQ(EffectParam::Get(3), nullptr) << c.what;
    EXPECT_EQ(EffectParam::IndexSize(), 0u) << c.what;
  }
  // The handler holds a reference to the local vector, so it has to go before the test returns.
  // The missing file below is therefore not part of the comparison either.
  tovix2d::setAndroidLogHandler(nullptr);
  // Said once for the run, however often it is read.
  EXPECT_EQ(lines, std::vector<std::string>{
                       "Param/EffectParam.xbb.gz_kiv: is no effect parameter archive (cut short or damaged)"});
  std::filesystem::remove(root / "Param" / "EffectParam.xbb.gz_kiv");
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  EXPECT_FALSE(EffectParam::Read()) << "missing";
  // 1 means that the read ended, not that it worked; whether records are there is for IsRead to
  // say.
  EXPECT_EQ(readAsync(), 1) << "a failed background read ends too";
  EXPECT_FALSE(EffectParam::IsRead());
}

TEST_F(EffectParamTest, ShortNamesAndShortMembersAreNoRecords) {
  romgen::XbbWriter xbb;
  xbb.add("EFC_002.ep", Writer::recordBytes(loopingAt(0)));
  xbb.add("EFC_004.ep", std::vector<unsigned char>(135, 0));  // one byte short of a record
  xbb.add("EFC", std::vector<unsigned char>(136, 0));         // too short to carry an id
  xbb.add("EFC_9x9.ep", std::vector<unsigned char>(136, 0));  // digits stop at the x: id 9
  xbb.add("unnamed", Writer::recordBytes(loopingAt(0)), false);
  const std::vector<unsigned char> file = romgen::writeGzip(xbb.bytes());
  ASSERT_TRUE(EffectParam::SetArchive(file.data(), file.size()));
  // The size follows the highest id parsed from a name: EFC_9x9.ep gives 9, so 10 slots, although
  // slot 9 has no record.
  EXPECT_EQ(EffectParam::IndexSize(), 10u);
  EXPECT_NE(EffectParam::Get(2), nullptr);
  EXPECT_EQ(EffectParam::Get(4), nullptr);
  EXPECT_EQ(EffectParam::Get(9), nullptr) << "no member is named EFC_009.ep";
}

TEST_F(EffectParamTest, SampleArchiveHoldsTheDemoEffectsAndEveryCommandKind) {
  std::filesystem::path sample;
  // A fatal failure inside a helper only leaves the helper, so this macro is needed to stop the
  // test as well.
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-effectparam-", {"param"}, &sample));
  tovix2d::FileUtils::getInstance()->setRootFolder(sample.string());
  // The result is only kept here and asserted after the root folder is restored and the sample
  // deleted. An ASSERT at this point would return early and skip both.
  const bool read = EffectParam::Read();
  tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
  std::error_code ignored;
  std::filesystem::remove_all(sample, ignored);
  ASSERT_TRUE(read);
  for (int id : {316, 434, 508, 946, 947, 948, 949, 950}) EXPECT_NE(EffectParam::Get(id), nullptr) << id;
  // Kinds run from 1 to 4 and index the array directly, so element 0 stays unused.
  int kinds[5] = {};
  for (int id = 0; id < static_cast<int>(EffectParam::IndexSize()); ++id) {
    const MOTPRM* p = EffectParam::Get(id);
    for (unsigned short k = 1; k <= 4 && p != nullptr; ++k) kinds[k] += MotionParam::GetCmdNum(p, k);
  }
  for (int k = 1; k <= 4; ++k) EXPECT_GT(kinds[k], 0) << "command kind " << k;
  EXPECT_EQ(MotionParam::GetCmdApplyFrame(EffectParam::Get(316), 3, 0), 10);
}

}  // namespace
