/*
 * Checks how the engine's file layer finds, reads, writes and remembers files, against a real
 * folder tree built afresh for the tests. The fixture lays out a root and a writable folder in
 * which one name exists in three places with different text, so the text read back tells which
 * place won. Lookups go through the search paths and are then remembered, which is why tests that
 * alter the disk directly must purge before they look again. Asynchronous reads and writes are
 * answered from a later frame, so those tests pump frames until a flag set by the callback turns
 * true.
 */
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

#include "EngineFixture.h"
#include "TempFolder.h"

namespace tovix2d::test {
namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public EngineTest {
protected:
  // The tree is written before the roots are set, so no lookup can be remembered as missing while
  // the files are still being made.
  void SetUp() override {
    EngineTest::SetUp();
    dir = corvane_test::makeTempFolder("tovix2d_files");
    fs::create_directories(dir / "rom" / "Android");
    fs::create_directories(dir / "save" / "download");
    put("rom/Param/Table.bin", "root-table");
    put("rom/Android/only.txt", "android");
    put("rom/shadowed.txt", "from root");
    put("rom/Android/shadowed.txt", "from android");
    put("save/download/shadowed.txt", "downloaded");
    put("rom/empty.bin", "");
    files = FileUtils::getInstance();
    files->setRootFolder((dir / "rom").string());
    files->setWritablePath((dir / "save").string());
    // The download folder is derived from the writable path, so this has to follow
    // setWritablePath. "Android" is relative and resolves under the root set two calls earlier.
    files->setSearchPaths({files->getDownloadResourcesPath(), "Android"});
  }
  // The engine is torn down first and the tree deleted afterwards, so the folders still exist
  // while the engine shuts down.
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(dir);
  }
  // Makes missing parent folders first, since an ofstream does not create them. Binary mode keeps
  // the byte count equal to the text length, and empty text still leaves a file of zero bytes. The
  // stream is a temporary, so the file is flushed and closed when the statement ends.
  void put(const std::string& rel, const std::string& text) {
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel, std::ios::binary) << text;
  }
  // Null data becomes an empty string without its pointer being touched. The size is passed
  // explicitly, so zero bytes inside the data are kept.
  static std::string text(const Data& d) {
    return d.isNull() ? std::string() : std::string(reinterpret_cast<const char*>(d.getBytes()), d.getSize());
  }
  // Runs frames until done() holds, for at most a few seconds of real time.
  template <class Pred>
  int framesUntil(Pred done) {
    // A steady clock keeps the limit of 20 seconds immune to changes of the system time. The
    // condition is tested before a frame is run, so a condition that already holds returns 0.
    // Running out of time also just returns the count, so callers must check their own flag
    // afterwards.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int n = 0;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // Gives worker threads real time to finish; frames alone could spin through without the read
      // or write getting done.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      frame();
      ++n;
    }
    return n;
  }

  fs::path dir;
  // Borrowed from getInstance and not deleted here.
  FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, SearchPathsRunDownloadsFirstThenAndroidThenTheRoot) {
  // Two paths were set, yet three come back: the root is appended as the last resort. The entries
  // are absolute and end in a slash, which lets a relative name be appended directly.
  const auto& paths = files->getSearchPaths();
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[0], (dir / "save" / "download").string() + "/");
  EXPECT_EQ(paths[1], (dir / "rom" / "Android").string() + "/");
  EXPECT_EQ(paths[2], (dir / "rom").string() + "/");
  EXPECT_EQ(files->getStringFromFile("shadowed.txt"), "downloaded");
  EXPECT_EQ(files->getStringFromFile("only.txt"), "android");
  EXPECT_EQ(files->getStringFromFile("Param/Table.bin"), "root-table");
  // Deleted directly on disk, so the remembered answer would still name the downloaded copy. After
  // the purge the search runs again and the next path in order, Android, supplies the text.
  fs::remove(dir / "save" / "download" / "shadowed.txt");
  files->purgeCachedEntries();
  EXPECT_EQ(files->getStringFromFile("shadowed.txt"), "from android");
}

// What the host is given on its command line: roots relative to the working folder must
// find and open the same files as absolute ones.
TEST_F(FileUtilsTest, RelativeAndAbsoluteRootsFindAndOpenTheSameFiles) {
  struct Case {
    const char* name;
    bool relative;
  };
  // Kept so the loop can leave the temporary folder again; the working folder belongs to the whole
  // process and would otherwise carry over into later tests.
  const fs::path before = fs::current_path();
  for (const Case c : {Case{"absolute", false}, Case{"relative", true}}) {
    SCOPED_TRACE(c.name);
    // Must come before the roots are set, because "rom" and "save" are resolved against the
    // working folder of that moment. Both rounds then expect identical absolute paths.
    fs::current_path(dir);
    files->setRootFolder(c.relative ? "rom" : (dir / "rom").string());
    files->setWritablePath(c.relative ? "save" : (dir / "save").string());
    files->setSearchPaths({files->getDownloadResourcesPath(), "Android"});
    EXPECT_EQ(files->getDownloadResourcesPath(), (dir / "save" / "download").string() + "/");
    EXPECT_EQ(files->getWritablePath(), (dir / "save").string() + "/");
    EXPECT_EQ(files->getSearchPaths().front(), (dir / "save" / "download").string() + "/");
    EXPECT_EQ(files->getStringFromFile("shadowed.txt"), "downloaded");
    EXPECT_EQ(files->getStringFromFile("only.txt"), "android");
    // A full path found once is opened as it stands, not looked up under the root again.
    const std::string full = files->fullPathForFilename("Param/Table.bin");
    EXPECT_EQ(full, (dir / "rom" / "Param" / "Table.bin").string());
    EXPECT_TRUE(files->isFileExist(full));
    // The size is in bytes: "root-table" has 10 characters.
    EXPECT_EQ(files->getFileSize(full), 10);
    EXPECT_EQ(files->getStringFromFile(full), "root-table");
    // The working folder may change later; the roots stay where they were.
    fs::current_path(before);
    EXPECT_EQ(files->getStringFromFile("Param/Table.bin"), "root-table");
    files->purgeCachedEntries();
    // The purge forces a fresh search while the working folder is elsewhere. It succeeds only if
    // the relative root was turned into an absolute one when it was set; the read before the purge
    // could have been served from memory.
    EXPECT_EQ(files->getStringFromFile("Param/Table.bin"), "root-table");
  }
}

TEST_F(FileUtilsTest, MissingEmptyAndFolderNamesReadAsNoData) {
  // Failure is reported by value, not by exception: an empty path, null data or a size of -1. Null
  // data alone does not mean the file is missing, since an empty file exists and still reads as
  // null; isFileExist tells the two apart. A folder is not a file, so it needs isDirectoryExist.
  EXPECT_EQ(files->fullPathForFilename("nothing.bin"), "");
  EXPECT_FALSE(files->isFileExist("nothing.bin"));
  EXPECT_TRUE(files->getDataFromFile("nothing.bin").isNull());
  EXPECT_TRUE(files->isFileExist("empty.bin"));
  EXPECT_TRUE(files->getDataFromFile("empty.bin").isNull());
  EXPECT_FALSE(files->isFileExist("Param"));
  EXPECT_TRUE(files->isDirectoryExist("Param"));
  EXPECT_TRUE(files->getDataFromFile("Param").isNull());
  EXPECT_EQ(files->getFileSize("Param/Table.bin"), 10);
  EXPECT_EQ(files->getFileSize("nothing.bin"), -1);
  EXPECT_TRUE(files->getDataFromFile("").isNull());
}

// A name looked up is remembered found or not, so a probe costs no second look; whatever
// changes what a name can resolve to (search paths, the root, a write or a removal through
// here, a purge) forgets it and moves the look-up generation on.
TEST_F(FileUtilsTest, LookUpsAreRememberedFoundOrMissingUntilPathsOrFilesChange) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::string late = "late/file.txt";
  // The search path and root entries for "new search paths" and "a new root" set the values
  // already in force, and must still drop what was remembered. The added path names a folder that
  // is not made, and the written file is unrelated to the probed names, so the change itself is
  // what counts.
  const Case cases[] = {
      {"a purge", [&] { files->purgeCachedEntries(); }},
      {"new search paths", [&] { files->setSearchPaths({files->getDownloadResourcesPath(), "Android"}); }},
      {"an added search path", [&] { files->addSearchPath("late-path"); }},
      {"a new root", [&] { files->setRootFolder((dir / "rom").string()); }},
      {"a write through here", [&] { files->writeStringToFile("x", (dir / "save" / "written.txt").string()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes away what the previous round created, then purges so that the two probes below start
    // from the disk. They prime one remembered miss and one remembered hit.
    fs::remove_all(dir / "rom" / "late");
    files->purgeCachedEntries();
    EXPECT_FALSE(files->isFileExist(late));
    EXPECT_TRUE(files->isFileExist("only.txt"));
    // Made behind the engine's back: both answers are the remembered ones.
    put("rom/" + late, "late");
    fs::remove(dir / "rom" / "Android" / "only.txt");
    EXPECT_FALSE(files->isFileExist(late));
    EXPECT_EQ(files->fullPathForFilename(late), "");
    EXPECT_TRUE(files->isFileExist("only.txt"));
    // Read after the probes and right before the change, so the difference can come from the
    // change alone. The test asks for a different value and not for a larger one.
    const std::uint64_t before = files->getLookupGeneration();
    c.change();
    EXPECT_NE(files->getLookupGeneration(), before);
    EXPECT_TRUE(files->isFileExist(late));
    EXPECT_EQ(files->getStringFromFile(late), "late");
    EXPECT_FALSE(files->isFileExist("only.txt"));
    // Restores the file for the next round, which begins by expecting to find it.
    put("rom/Android/only.txt", "android");
  }
}

TEST_F(FileUtilsTest, SaveDataPathIsTheWritablePathWithTheEnginesSizeFigure) {
  EXPECT_EQ(files->getWritablePath(), (dir / "save").string() + "/");
  EXPECT_EQ(files->getSavedataPath(), files->getWritablePath());
  EXPECT_EQ(files->getSavedataSize(), 1024000);
}

TEST_F(FileUtilsTest, WrittenFilesReadBackAndFoldersAreMadeOnRequest) {
  // The writable path already ends in a slash, so the folder name is joined without one. Two
  // levels are asked for at once, and neither exists yet.
  const std::string folder = files->getWritablePath() + "a/b";
  EXPECT_TRUE(files->createDirectory(folder));
  Data d;
  // The zero in the middle would cut the data short if it were handled as a C string, and 255
  // would come back as -1 if the bytes were signed.
  const unsigned char bytes[] = {1, 2, 0, 255};
  d.copy(bytes, sizeof bytes);
  const std::string path = folder + "/x.bin";
  ASSERT_TRUE(files->writeDataToFile(d, path));
  const Data back = files->getDataFromFile(path);
  ASSERT_EQ(back.getSize(), 4u);
  EXPECT_EQ(back.getBytes()[3], 255);
  EXPECT_TRUE(files->renameFile(path, folder + "/y.bin"));
  EXPECT_FALSE(files->isFileExist(path));
  EXPECT_TRUE(files->removeFile(folder + "/y.bin"));
  // Writing does not create missing folders; it returns false. Callers have to use createDirectory
  // first, as above.
  EXPECT_FALSE(files->writeDataToFile(d, files->getWritablePath() + "missing/folder/z.bin"));
}

TEST_F(FileUtilsTest, AsyncReadCompletesOnTheMainThreadInALaterFrame) {
  const auto mainThread = std::this_thread::get_id();
  bool done = false;
  std::string got;
  std::uint64_t requestedIn = 0, completedIn = 0;
  Node* n = Node::create();
  scene->addChild(n);
  // The read is requested from inside a frame so that the frame numbers can be compared. An answer
  // delivered within the same frame would make both numbers equal and fail the last check.
  n->scheduleOnce(
      [&](float) {
        requestedIn = director->getTotalFrames();
        files->getDataFromFile("Param/Table.bin", [&](Data data) {
          EXPECT_EQ(std::this_thread::get_id(), mainThread);
          got = text(data);
          completedIn = director->getTotalFrames();
          done = true;
        });
        // A worker that finishes at once must still wait for the next frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      },
      0.0f, "read");
  // The callback writes to locals by reference, so the test has to stay here until it has run.
  framesUntil([&] { return done; });
  ASSERT_TRUE(done);
  EXPECT_EQ(got, "root-table");
  EXPECT_GT(completedIn, requestedIn);
}

// An archive answers relative names before the search paths; absolute names and names it does
// not hold still come from the folders, and removing it restores them.
TEST_F(FileUtilsTest, AnArchiveAnswersRelativeNamesFirst) {
  const std::string absolute = (dir / "rom" / "Param" / "Table.bin").string();
  // Claims two names: one that also exists on disk, to show that the archive wins, and one that
  // does not, to show that it can add files. The text returned contains the requested name, so the
  // test also sees which name reached the reader.
  FileUtils::Archive archive;
  archive.has = [](const std::string& name) { return name == "Param/Table.bin" || name == "inside.txt"; };
  archive.read = [](const std::string& name, std::vector<unsigned char>& out) {
    const std::string text = "archived " + name;
    out.assign(text.begin(), text.end());
    return true;
  };
  files->setArchive(archive);
  EXPECT_TRUE(files->isFileExist("inside.txt"));
  EXPECT_EQ(text(files->getDataFromFile("inside.txt")), "archived inside.txt");
  EXPECT_EQ(text(files->getDataFromFile("Param/Table.bin")), "archived Param/Table.bin");
  // An absolute path names the same file but bypasses the archive, so the text on disk comes back.
  EXPECT_EQ(text(files->getDataFromFile(absolute)), "root-table");
  EXPECT_EQ(text(files->getDataFromFile("only.txt")), "android");

  bool done = false;
  std::string got;
  files->getDataFromFile("inside.txt", [&](Data data) {
    got = text(data);
    done = true;
  });
  framesUntil([&] { return done; });
  EXPECT_EQ(got, "archived inside.txt");

  // An archive without functions counts as none. The lookup of inside.txt was answered with yes
  // before, so this also shows that removing the archive discards that answer.
  files->setArchive({});
  EXPECT_FALSE(files->isFileExist("inside.txt"));
  EXPECT_EQ(text(files->getDataFromFile("Param/Table.bin")), "root-table");
}

TEST_F(FileUtilsTest, AsyncReadOfAMissingFileAndAsyncWriteBothAnswer) {
  bool missingDone = false, writeDone = false, wrote = false;
  files->getDataFromFile("nothing.bin", [&](Data data) {
    missingDone = true;
    EXPECT_TRUE(data.isNull());
  });
  Data payload;
  payload.copy(reinterpret_cast<const unsigned char*>("abc"), 3);
  // The payload is moved into the request, so the bytes travel with it and the local must not be
  // read afterwards.
  files->writeDataToFile(std::move(payload), files->getWritablePath() + "w.bin", [&](bool ok) {
    writeDone = true;
    wrote = ok;
  });
  // Neither callback may run inside the call that requested it, not even for a missing file whose
  // answer could be known at once. Code that sets up state after the request relies on this.
  EXPECT_FALSE(missingDone);
  EXPECT_FALSE(writeDone);
  framesUntil([&] { return missingDone && writeDone; });
  EXPECT_TRUE(missingDone);
  EXPECT_TRUE(wrote);
  EXPECT_EQ(files->getStringFromFile(files->getWritablePath() + "w.bin"), "abc");
}

TEST_F(FileUtilsTest, StoppedQueueStillAnswersAsyncReadsInALaterFrame) {
  // With the queue for file work stopped, the read cannot be done, but the caller is still
  // answered: null data in the next frame, even though the file exists. Without that answer a
  // caller waiting on the callback would hang. One frame is enough, so no waiting loop is needed.
  AsyncTaskPool::getInstance()->stopTasks(AsyncTaskPool::TaskType::TASK_IO);
  bool done = false;
  files->getDataFromFile("Param/Table.bin", [&](Data data) {
    done = true;
    EXPECT_TRUE(data.isNull());
  });
  EXPECT_FALSE(done);
  frame();
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace tovix2d::test
