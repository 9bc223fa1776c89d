/*
 * Checks reading through FileAccessor against files written into the engine fixture's directory.
 * Paths are first reduced to engine-relative names, then a read hands back a FileR whose state
 * moves from running to finished or failed. Synchronous and caller-buffer reads are complete on
 * return, while the plain asynchronous read needs settle() before its result can be examined. The
 * last test drives FileR directly, without an accessor.
 */
#include "Mobile/FileAccessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Lib/Tovix2dEx/EngineFixture.h"

namespace {

using Vop::Mobile::FileAccessor;
using Vop::Mobile::FileR;

// The reads work with this value, and the result does not report it back: Archive() gives -1.
const auto kArchive = static_cast<FileAccessor::Archive>(3);

class FileAccessorTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Eight bytes, the size that the later FileSize checks expect.
    writeFile("Param/ActTbl.bin", std::string("ACTIONS!"));
    writeFile("Param/empty.bin", std::string());
  }
  FileAccessor accessor;
};

TEST(FileAccessorPathTest, RomPrefixIsDroppedOtherPathsPass) {
  EXPECT_EQ(Vop::Mobile::getWCharToChar(L"rom:/data/Param/ActTbl.bin"), "Param/ActTbl.bin");
  EXPECT_EQ(Vop::Mobile::getWCharToChar(L"Param/ActTbl.bin"), "Param/ActTbl.bin");
  // The whole "rom:/data/" start has to match. Another folder under "rom:/" keeps its prefix.
  EXPECT_EQ(Vop::Mobile::getWCharToChar(L"rom:/other/x.bin"), "rom:/other/x.bin");
}

TEST_F(FileAccessorTest, SyncReadOwnsTheWholeFile) {
  std::unique_ptr<FileR> f = accessor.ReadSync(L"rom:/data/Param/ActTbl.bin", kArchive, 4);
  ASSERT_EQ(f->State(), FileR::kFinished);
  // The length comes from BufSize, so the check does not depend on a terminating zero after the
  // data.
  EXPECT_EQ(std::string(static_cast<const char*>(f->Buf()), f->BufSize()), "ACTIONS!");
  EXPECT_EQ(f->FileSize(), 8u);
  EXPECT_EQ(f->FileName(), nullptr);
  EXPECT_EQ(f->Archive(), -1);
  accessor.Destroy(std::move(f));
}

TEST_F(FileAccessorTest, MissingOrEmptyFilesFail) {
  // An empty file exists but ends as failed, just like a missing one, with a null buffer and size
  // 0.
  for (const wchar_t* path : {L"rom:/data/Param/none.bin", L"rom:/data/Param/empty.bin"}) {
    std::unique_ptr<FileR> f = accessor.ReadSync(path, kArchive, 4);
    EXPECT_EQ(f->State(), FileR::kFailed);
    EXPECT_EQ(f->Buf(), nullptr);
    EXPECT_EQ(f->BufSize(), 0u);
  }
}

TEST_F(FileAccessorTest, AsyncReadIsPolledUntilDone) {
  std::unique_ptr<FileR> f = accessor.Read(L"rom:/data/Param/ActTbl.bin", kArchive, 4);
  // The state stays at running until settle() lets the pending work finish, so the buffer must not
  // be used before then.
  EXPECT_EQ(f->State(), FileR::kRunning);
  settle();
  ASSERT_EQ(f->State(), FileR::kFinished);
  EXPECT_EQ(f->FileSize(), 8u);
  std::unique_ptr<FileR> gone = accessor.Read(L"rom:/data/Param/none.bin", kArchive, 4);
  settle();
  EXPECT_EQ(gone->State(), FileR::kFailed);
}

TEST_F(FileAccessorTest, BufferReadsCompleteAtOnceIntoTheWindow) {
  char buf[6] = {'.', '.', '.', '.', '.', '.'};
  // Offset 2 and length 3 within a 6-byte buffer: "ACT" lands in bytes 2 to 4, and the dots around
  // it prove nothing else was written. BufSize is the 3 bytes copied, FileSize the full 8.
  std::unique_ptr<FileR> f = accessor.Read(L"rom:/data/Param/ActTbl.bin", kArchive, buf, 6, 2, 3);
  ASSERT_EQ(f->State(), FileR::kFinished);
  EXPECT_EQ(std::string(buf, 6), "..ACT.");
  EXPECT_EQ(f->Buf(), buf + 2);
  EXPECT_EQ(f->BufSize(), 3u);
  EXPECT_EQ(f->FileSize(), 8u);

  // Without a buffer: the whole file.
  std::unique_ptr<FileR> whole = accessor.ReadSync(L"rom:/data/Param/ActTbl.bin", kArchive, nullptr, 0, 0, 0);
  EXPECT_EQ(whole->FileSize(), 8u);
  // Offset 9 lies beyond the 6-byte buffer, so the read fails instead of writing outside it.
  EXPECT_EQ(accessor.Read(L"rom:/data/Param/ActTbl.bin", kArchive, buf, 6, 9, 1)->State(), FileR::kFailed);
}

TEST_F(FileAccessorTest, ExistenceAndTheSaveOperationsThatDoNothing) {
  EXPECT_TRUE(accessor.Exist(L"rom:/data/Param/ActTbl.bin", kArchive));
  EXPECT_TRUE(accessor.Exist(L"Param/ActTbl.bin", kArchive));
  EXPECT_FALSE(accessor.Exist(L"rom:/data/Param/none.bin", kArchive));
  // A write gives no FileR at all, so callers must expect null here rather than a failed state.
  EXPECT_EQ(accessor.Write(L"rom:/data/Param/new.bin", kArchive, "x", 1), nullptr);
  EXPECT_EQ(accessor.WriteSync(L"rom:/data/Param/new.bin", kArchive, "x", 1), nullptr);
  EXPECT_FALSE(std::filesystem::exists(path("Param/new.bin")));
  EXPECT_FALSE(accessor.Delete(L"rom:/data/Param/ActTbl.bin", kArchive));
  EXPECT_FALSE(accessor.Try(L"rom:/data/Param/ActTbl.bin", kArchive));
  EXPECT_FALSE(accessor.IsFormatSave());
  accessor.Destroy(nullptr);
}

TEST(FileRTest, ResultsFilledByTheReadersSideKeepTheirSizes) {
  FileR owned;
  EXPECT_EQ(owned.State(), FileR::kRunning);
  auto bytes = std::make_unique<unsigned char[]>(3);
  std::memcpy(bytes.get(), "abc", 3);
  owned.finishOwned(std::move(bytes), 3);
  EXPECT_EQ(owned.State(), FileR::kFinished);
  EXPECT_EQ(owned.BufSize(), 3u);

  char window[4];
  FileR caller;
  // The caller keeps ownership of the window. The file size, 10, may exceed the 4 bytes that were
  // delivered.
  caller.finishInCaller(window, 4, 10);
  EXPECT_EQ(caller.Buf(), window);
  EXPECT_EQ(caller.FileSize(), 10u);
  // Failing after a finished read also clears the buffer pointer, so an old result cannot be
  // picked up.
  caller.fail();
  EXPECT_EQ(caller.State(), FileR::kFailed);
  EXPECT_EQ(caller.Buf(), nullptr);
}

}  // namespace
