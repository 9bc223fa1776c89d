/*
 * Exercises reading and writing through request objects, both at once and through the task pool. A
 * request carries its result, buffer and sizes; a synchronous one is finished on return, while an
 * accepted asynchronous one stays pending until settle() has run frames. Reads either allocate a
 * block that the request owns or fill a window of the caller's buffer, which the request does not
 * own.
 */
#include "Tovix2dEx/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

using Tovix2dEx::File;
using Tovix2dEx::FileR;

class FileTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    writeFile("data/ten.bin", std::string("0123456789"));
    writeFile("data/empty.bin", std::string());
  }
};

// The length is passed in because the bytes of a file carry no terminating zero.
std::string text(const void* p, std::size_t n) { return std::string(static_cast<const char*>(p), n); }

TEST_F(FileTest, WholeFileReadOwnsItsBlockAndReleaseBufHandsItOver) {
  auto r = Tovix2dEx::fileReadSync("data/ten.bin", 0);
  ASSERT_EQ(r->result(), File::kSucceeded);
  EXPECT_EQ(text(r->buf(), 10), "0123456789");
  EXPECT_EQ(r->bufSize(), 10);
  EXPECT_EQ(r->fileSize(), 10);
  EXPECT_TRUE(r->ownsBuf());

  // After the hand-over the request forgets the block, so destroying it frees nothing and the
  // caller must call std::free.
  void* block = r->releaseBuf();
  EXPECT_EQ(r->buf(), nullptr);
  EXPECT_EQ(r->fileSize(), 0);
  EXPECT_FALSE(r->ownsBuf());
  Tovix2dEx::fileDestroy(r);
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(text(block, 10), "0123456789");  // still ours after the request went
  std::free(block);
}

// An empty file counts as a failure, just like a missing one, and there is no block to free in
// either case.
TEST_F(FileTest, MissingAndEmptyFilesFailAndReleaseNothing) {
  for (const char* name : {"data/empty.bin", "data/none.bin"}) {
    SCOPED_TRACE(name);
    auto r = Tovix2dEx::fileReadSync(name, 0);
    EXPECT_EQ(r->result(), File::kFailed);
    EXPECT_EQ(r->releaseBuf(), nullptr);
    EXPECT_EQ(r->fileSize(), 0);
  }
  EXPECT_TRUE(Tovix2dEx::isFileExist("data/ten.bin"));
  EXPECT_FALSE(Tovix2dEx::isFileExist("data/none.bin"));
  EXPECT_FALSE(Tovix2dEx::isFileExist(nullptr));
}

// The file is always read from its first byte; offset and size only place it in the buffer.
TEST_F(FileTest, WindowReadsPlaceTheFileStartInTheWindow) {
  struct Case {
    const char* name;
    std::int64_t offset, size;
    std::string after;
    std::int64_t window;
  };
  const Case cases[] = {
      {"longer file fills the window", 2, 4, "..0123..........", 4},
      {"shorter file leaves the rest", 1, 14, ".0123456789.....", 14},
      {"size 0 takes the rest", 10, 0, "..........012345", 6},
      {"negative size takes the rest", 12, -3, "............0123", 4},
      {"window cut at the buffer's end", 13, 50, ".............012", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string buf(16, '.');
    auto r = Tovix2dEx::fileReadSync("data/ten.bin", buf.data(), 16, c.offset, c.size);
    ASSERT_EQ(r->result(), File::kSucceeded);
    EXPECT_EQ(buf, c.after);
    EXPECT_EQ(r->buf(), buf.data() + c.offset);
    // bufSize is the window and not the bytes copied: offset 1 with size 14 reports 14 though the
    // file has 10. With offset 13 and size 50 only 16 - 13 = 3 bytes remain. fileSize stays 10
    // even when the window holds less.
    EXPECT_EQ(r->bufSize(), c.window);
    EXPECT_EQ(r->fileSize(), 10);
    EXPECT_FALSE(r->ownsBuf());
  }
}

TEST_F(FileTest, WindowOutsideTheBufferFailsWithoutTouchingIt) {
  // Offset 16 is one past the last byte. 1 << 40 has only zeros in its low 32 bits, so an offset
  // cut to 32 bits would look like a valid 0.
  for (std::int64_t offset : {std::int64_t{-1}, std::int64_t{16}, std::int64_t{1} << 40}) {
    SCOPED_TRACE(offset);
    std::string buf(16, '.');
    auto r = Tovix2dEx::fileReadSync("data/ten.bin", buf.data(), 16, offset, 4);
    EXPECT_EQ(r->result(), File::kFailed);
    EXPECT_EQ(buf, std::string(16, '.'));
    auto a = Tovix2dEx::fileRead("data/ten.bin", buf.data(), 16, offset, 4);
    // A bad window is refused at once, with no frame run, so the request is never pending.
    EXPECT_EQ(a->result(), File::kFailed);
  }
  std::string buf(4, '.');
  EXPECT_EQ(Tovix2dEx::fileReadSync("data/empty.bin", buf.data(), 4, 0, 0)->result(), File::kFailed);
  EXPECT_EQ(buf, "....");
}

TEST_F(FileTest, AsyncReadCompletesOnTheMainThreadInALaterFrame) {
  auto whole = Tovix2dEx::fileRead("data/ten.bin", 0);
  std::string buf(4, '.');
  auto window = Tovix2dEx::fileRead("data/ten.bin", buf.data(), 4, 0, 0);
  auto missing = Tovix2dEx::fileRead("data/none.bin", 0);
  // No frame has run since the requests were made, so even the missing file has not been reported
  // yet.
  EXPECT_EQ(whole->result(), File::kPending);
  EXPECT_EQ(window->result(), File::kPending);
  settle();
  ASSERT_EQ(whole->result(), File::kSucceeded);
  EXPECT_EQ(text(whole->buf(), 10), "0123456789");
  EXPECT_EQ(window->result(), File::kSucceeded);
  EXPECT_EQ(buf, "0123");
  EXPECT_EQ(window->fileSize(), 10);
  EXPECT_EQ(missing->result(), File::kFailed);
}

// The completion must not reach a request whose owner let it go (ASan would see the write).
TEST_F(FileTest, AsyncRequestDestroyedBeforeCompletionIsLeftAlone) {
  std::vector<char> buf(16, '.');
  auto window = Tovix2dEx::fileRead("data/ten.bin", buf.data(), 16, 0, 0);
  auto whole = Tovix2dEx::fileRead("data/ten.bin", 0);
  auto write = Tovix2dEx::fileWrite(path("data/out.bin").c_str(), "abc", 3, 0);
  window.reset();
  whole.reset();
  write.reset();
  // Same length as before, so the vector keeps its storage and a late copy into the old pointer
  // would replace some of the marks.
  buf.assign(16, '#');
  settle();
  EXPECT_EQ(std::string(buf.begin(), buf.end()), std::string(16, '#'));
  // Dropping the request does not cancel the write; the bytes still reach the disk.
  EXPECT_EQ(readFile("data/out.bin"), std::vector<unsigned char>({'a', 'b', 'c'}));
}

TEST_F(FileTest, WritesCopyFromOffsetToSize) {
  const std::string data = "0123456789";
  // The size is the end position in the data and not a count: size 7 with offset 3 writes 7 - 3 =
  // 4 bytes, "3456".
  auto sync = Tovix2dEx::fileWriteSync(path("data/sync.bin").c_str(), data.data(), 7, 3);
  EXPECT_EQ(sync->result(), File::kSucceeded);
  EXPECT_EQ(readFile("data/sync.bin"), std::vector<unsigned char>({'3', '4', '5', '6'}));

  auto async = Tovix2dEx::fileWrite(path("data/async.bin").c_str(), data.data(), 10, 0);
  EXPECT_EQ(async->result(), File::kPending);
  settle();
  EXPECT_EQ(async->result(), File::kSucceeded);
  EXPECT_EQ(readFile("data/async.bin").size(), 10u);

  // An offset beyond the size is not a range of the data.
  EXPECT_EQ(Tovix2dEx::fileWriteSync(path("data/bad.bin").c_str(), data.data(), 3, 5)->result(), File::kFailed);
  EXPECT_EQ(Tovix2dEx::fileWrite(path("data/bad.bin").c_str(), nullptr, 3, 0)->result(), File::kFailed);
  // Both refused writes leave no file behind, so the arguments are checked before anything is
  // created.
  EXPECT_FALSE(std::filesystem::exists(path("data/bad.bin")));
}

TEST(FileWindowTest, BufferPointerAndReadSize) {
  char buf[8];
  EXPECT_EQ(Tovix2dEx::calcBufferPtr(buf, 3), buf + 3);
  EXPECT_EQ(Tovix2dEx::calcReadSize(8, 3, 2), 2);
  // Zero or a negative size means the rest of the buffer, 8 - 3 = 5.
  EXPECT_EQ(Tovix2dEx::calcReadSize(8, 3, 0), 5);
  EXPECT_EQ(Tovix2dEx::calcReadSize(8, 3, -1), 5);
}

}  // namespace
