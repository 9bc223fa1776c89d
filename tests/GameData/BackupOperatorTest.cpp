/*
 * Checks how the game's save file is written, loaded, refused and recovered, down to a process
 * killed halfway through a write. The running image is staged with a header and sums in a
 * BackupOperator's buffer, written to savedata_temp and renamed to savedata; a load checks the
 * file before it touches the image. The image is global, so tests stamp it with markImage, save,
 * stamp it differently and load, which tells a loaded image from one left alone. The disk handed
 * to the operator decides what goes wrong: it may work on real files, fail one operation, lose
 * power or kill the process.
 */
#include "GameData/BackupOperator.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "CuttableDisk.h"
#include "SaveFolder.h"
#include "GameData/SynGameFlag.h"
#include "android/LogSink.h"
#include "android/log.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

constexpr std::size_t kFileSize = InnerSaveData::kBufferSize;

// A save file as this system writes it, of the running image.
std::vector<unsigned char> savedFile(SaveFolder& folder, RoomyDevice& disk) {
  // Leaves the file in the folder as well as returning its bytes, so a caller that wants another
  // savedata has to write it afterwards. The check is an EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  BackupOperator op(disk);
  op.SetupInnerSaveData();
  EXPECT_EQ(op.StartBackup(), 0);
  return folder.read("savedata");
}

// A view of the vector's own bytes, not a copy. It goes stale when the vector reallocates, and
// calls that work on the whole record need kFileSize bytes behind it.
InnerSaveData* asRecord(std::vector<unsigned char>& bytes) { return reinterpret_cast<InnerSaveData*>(bytes.data()); }

// Cuts a file to `length` bytes and makes its header name that length, with sums over what is
// left: the form of a shorter file written by an earlier release.
std::vector<unsigned char> shortened(std::vector<unsigned char> file, std::size_t length) {
  // The record calls work on a full-size buffer, so the file is padded with zeros first and cut to
  // its length only after the sums are stored. `length` must not exceed the input's size or
  // kFileSize, or the copy overruns.
  std::vector<unsigned char> padded(kFileSize, 0);
  std::memcpy(padded.data(), file.data(), length);
  InnerSaveData* r = asRecord(padded);
  // The size goes in before the sums, because the header that holds it is summed too.
  r->SetMagicVersionSize(3, static_cast<uint32_t>(length));
  r->StoreSums();
  padded.resize(length);
  return padded;
}

class BackupOperatorTest : public ::testing::Test {
protected:
  void SetUp() override { markImage(1); }
  // The auto save and the save image are globals; clearing them keeps one test's state out of the
  // next.
  void TearDown() override {
    StaticInstance::s_auto_save.reset();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }

  SaveFolder folder;
  RoomyDevice disk;
};

TEST_F(BackupOperatorTest, SaveAndLoadRoundTrip) {
  // Reserved ranges are carried as they are, whatever they hold.
  GAMEDATA& game = *SynGame_GetGameData();
  std::memset(game.reserved_6728, 0xA5, sizeof(game.reserved_6728));
  std::memset(game.reserved_1331248, 0x5A, sizeof(game.reserved_1331248));
  // Taken after the two fills, so the comparison below covers the reserved ranges too.
  const std::vector<unsigned char> saved = imageBytes();
  BackupOperator op(disk);
  ASSERT_EQ(op.BackupSaveData(), 0);
  EXPECT_EQ(folder.read("savedata").size(), kFileSize);
  EXPECT_FALSE(folder.exists("savedata_temp"));
  EXPECT_TRUE(op.CheckExistSaveFile());

  markImage(2);
  // A second operator starts with its own buffer, so what it applies must have come from the file.
  BackupOperator fresh(disk);
  EXPECT_EQ(fresh.LoadSaveData(), 0);
  EXPECT_EQ(imageBytes(), saved);
  EXPECT_TRUE(fresh.IsInnerDataValid());
  // The file holds the buffer byte for byte, header included.
  EXPECT_EQ(fresh.GetInnerSaveData(), folder.read("savedata"));
}

TEST_F(BackupOperatorTest, NoFileLoadsNothing) {
  const std::vector<unsigned char> before = imageBytes();
  BackupOperator op(disk);
  EXPECT_FALSE(op.CheckExistSaveFile());
  EXPECT_EQ(op.LoadSaveData(), BackupOperator::kNoFile);
  EXPECT_EQ(imageBytes(), before);
  PlayerData summary{};
  EXPECT_FALSE(op.GetSavedPlayerData(summary));
}

// StartLoad returns 0 even with no file, but it must drop the image staged before it. The 2 from
// the next call shows that nothing was left to apply.
TEST_F(BackupOperatorTest, LoadWithoutFileNeverAppliesAStagedImage) {
  BackupOperator op(disk);
  op.SetupInnerSaveData();
  ASSERT_TRUE(op.IsInnerDataValid());
  const std::vector<unsigned char> before = imageBytes();
  EXPECT_EQ(op.StartLoad(), 0);
  EXPECT_EQ(op.AppliInnerSaveData(), 2);
  EXPECT_EQ(imageBytes(), before);
}

TEST_F(BackupOperatorTest, ShortAndOddFilesLoadOnlyWhenTheyCheck) {
  const std::vector<unsigned char> full = savedFile(folder, disk);
  struct Case {
    const char* name;
    std::vector<unsigned char> file;
    bool loads;
  };
  std::vector<unsigned char> badImageSum = shortened(full, 1000000);
  // Flips a bit of the last byte after the sums were stored, so the sum has to reach the very end
  // of a short file.
  badImageSum[999999] ^= 1;
  std::vector<unsigned char> fullSizeField = full;
  // The header still names all 1780856 bytes while only 1000000 are there.
  fullSizeField.resize(1000000);
  std::vector<unsigned char> version1 = full;
  asRecord(version1)->SetMagicVersionSize(1, kFileSize);
  // Fresh sums leave the version as the only reason to refuse this file; the version 4 case does
  // the same.
  asRecord(version1)->StoreSums();
  std::vector<unsigned char> version4 = full;
  asRecord(version4)->SetMagicVersionSize(4, kFileSize);
  asRecord(version4)->StoreSums();
  std::vector<unsigned char> longer = full;
  longer.push_back(0);
  const Case cases[] = {
      {"full file", full, true},
      {"short, size field and sums over its bytes", shortened(full, 1000000), true},
      {"short, ending inside a word", shortened(full, 1000001), true},
      {"short, header only", shortened(full, InnerSaveData::kHeaderSize), true},
      {"short with a changed image bit", badImageSum, false},
      {"short with the full size in its header", fullSizeField, false},
      {"shorter than the header", std::vector<unsigned char>(full.begin(), full.begin() + 183), false},
      {"empty", {}, false},
      {"version 1 at full size", version1, false},
      {"version 4 at full size", version4, false},
      {"longer than the buffer", longer, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.write("savedata", c.file);
    // Mark 9 differs from the mark 1 in the files, so an image that was loaded cannot be confused
    // with one left alone.
    markImage(9);
    const std::vector<unsigned char> before = imageBytes();
    BackupOperator op(disk);
    const int result = op.LoadSaveData();
    if (c.loads) {
      EXPECT_EQ(result, 0);
      EXPECT_TRUE(op.IsInnerDataValid());
      // What the file lacks reads as zero.
      std::vector<unsigned char> expected(c.file.begin() + InnerSaveData::kHeaderSize, c.file.end());
      expected.resize(sizeof(SAVEDATA), 0);
      EXPECT_EQ(imageBytes(), expected);
    } else {
      // A refused file must leave the running image exactly as it was.
      EXPECT_EQ(result, 2);
      EXPECT_EQ(imageBytes(), before);
    }
  }
}

TEST_F(BackupOperatorTest, DamagedSaveIsKeptAsideNotOverwritten) {
  std::vector<unsigned char> damaged = savedFile(folder, disk);
  damaged[500000] ^= 0x10;
  folder.write("savedata", damaged);

  BackupOperator op(disk);
  EXPECT_EQ(op.LoadSaveData(), 2);
  // A refused file is moved, not copied, so from here on the game sees no save.
  EXPECT_FALSE(op.CheckExistSaveFile());
  EXPECT_EQ(folder.read("savedata_bad"), damaged);

  // The title then writes a new game; the damaged bytes stay.
  ASSERT_EQ(op.BackupSaveData(), 0);
  EXPECT_TRUE(op.CheckExistSaveFile());
  EXPECT_EQ(folder.read("savedata_bad"), damaged);
}

// A file from a newer release, refused and kept aside, must survive a damaged file refused
// after it, and so must every other refused file.
TEST_F(BackupOperatorTest, EveryRefusedSaveIsKeptUnderItsOwnNumberedName) {
  const std::vector<unsigned char> good = savedFile(folder, disk);
  std::vector<unsigned char> newer = good;
  // The sums are valid for the new version number, so the version alone gets this file refused.
  asRecord(newer)->SetMagicVersionSize(InnerSaveData::kVersion + 1, InnerSaveData::kBufferSize);
  asRecord(newer)->StoreSums();
  std::vector<unsigned char> damaged = good;
  damaged[500000] ^= 0x10;
  // Half of 1780856 is 890428, the figure the warning must quote.
  std::vector<unsigned char> cut(good.begin(), good.begin() + good.size() / 2);

  struct Case {
    const char* name;
    const std::vector<unsigned char>* file;
    const char* keptAs;
    const char* why;
  };
  // The order matters: each refused file takes the first free name after those left by earlier
  // rounds. The last case repeats the second's bytes and still gets a name of its own.
  const Case cases[] = {
      {"newer version", &newer, "savedata_bad", "is of the newer version 4"},
      {"damaged", &damaged, "savedata_bad1", "is damaged (its contents fail their sum)"},
      {"cut in half", &cut, "savedata_bad2", "is cut short (890428 of the 1780856 bytes its header names)"},
      {"damaged again", &damaged, "savedata_bad3", "is damaged (its contents fail their sum)"},
  };
  std::vector<std::string> warnings;
  // The handler holds a reference to the local list, so it has to be removed before the test
  // returns.
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    if (priority >= ANDROID_LOG_WARN) warnings.push_back(text);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.write("savedata", *c.file);
    BackupOperator op(disk);
    // Cleared just before the load, so the count of one below covers that call alone.
    warnings.clear();
    EXPECT_EQ(op.LoadSaveData(), BackupOperator::kRefused);
    EXPECT_FALSE(folder.exists("savedata"));
    EXPECT_EQ(folder.read(c.keptAs), *c.file);
    // One line names the file, why and where it went.
    ASSERT_EQ(warnings.size(), 1u);
    const std::string dir = tovix2d::FileUtils::getInstance()->getSavedataPath();
    EXPECT_EQ(warnings[0], "save file " + dir + "savedata " + c.why + "; kept aside as " + dir + c.keptAs);
    // A second load finds no file: it never reads as a loaded one.
    EXPECT_EQ(op.LoadSaveData(), BackupOperator::kNoFile);
    // The game then saves anew; nothing kept aside changes.
    ASSERT_EQ(op.BackupSaveData(), 0);
  }
  tovix2d::setAndroidLogHandler(nullptr);
  // Read again after all the rounds, to show that no later refusal wrote over an earlier file.
  EXPECT_EQ(folder.read("savedata_bad"), newer);
  EXPECT_EQ(folder.read("savedata_bad1"), damaged);
  EXPECT_EQ(folder.read("savedata_bad2"), cut);
  EXPECT_EQ(folder.read("savedata_bad3"), damaged);
}

// A refused file's line says the first check it fails, whether it has the whole length or the
// shorter one an earlier release wrote and its header names.
TEST_F(BackupOperatorTest, RefusedSaveSaysWhichCheckItFails) {
  const std::vector<unsigned char> full = savedFile(folder, disk);
  constexpr std::size_t kShort = 1334040;
  const std::vector<unsigned char> shorter = shortened(full, kShort);
  // `whole` picks the full file or the shorter one, and `damage` then alters a copy of it. The
  // lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    const char* name;
    bool whole;
    void (*damage)(std::vector<unsigned char>&);
    std::string why;
  };
  // The sums are not renewed after the damage. A changed magic or version therefore also spoils
  // the header sum, and the expected texts show that those two are checked before it. Byte 4 is
  // the low byte of the version, so writing 4 there turns 3 into 4.
  const Case cases[] = {
      {"magic", true, [](std::vector<unsigned char>& f) { f[0] ^= 1; }, "is no save (it does not start with \"stsk\")"},
      {"magic", false, [](std::vector<unsigned char>& f) { f[0] ^= 1; }, "is no save (it does not start with \"stsk\")"},
      {"newer version", true, [](std::vector<unsigned char>& f) { f[4] = 4; }, "is of the newer version 4"},
      {"newer version", false, [](std::vector<unsigned char>& f) { f[4] = 4; }, "is of the newer version 4"},
      {"older version", true, [](std::vector<unsigned char>& f) { f[4] = 2; }, "is of the older version 2"},
      {"cut", true, [](std::vector<unsigned char>& f) { f.resize(f.size() - 8); },
       "is cut short (1780848 of the 1780856 bytes its header names)"},
      {"cut", false, [](std::vector<unsigned char>& f) { f.resize(f.size() - 8); },
       "is cut short (1334032 of the 1334040 bytes its header names)"},
      {"longer than its header", false, [](std::vector<unsigned char>& f) { f.resize(f.size() + 8, 0); },
       "is longer than its header names (1334048 bytes, 1334040 named)"},
      {"header byte", true, [](std::vector<unsigned char>& f) { f[20] ^= 0x10; }, "is damaged (its header fails its sum)"},
      {"header byte", false, [](std::vector<unsigned char>& f) { f[20] ^= 0x10; }, "is damaged (its header fails its sum)"},
      {"image byte", true, [](std::vector<unsigned char>& f) { f[500000] ^= 0x10; },
       "is damaged (its contents fail their sum)"},
      {"image byte", false, [](std::vector<unsigned char>& f) { f[kShort - 1] ^= 0x10; },
       "is damaged (its contents fail their sum)"},
  };
  std::vector<std::string> warnings;
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    if (priority >= ANDROID_LOG_WARN) warnings.push_back(text);
  });
  const std::string dir = tovix2d::FileUtils::getInstance()->getSavedataPath();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.whole ? ", whole length" : ", shorter length"));
    std::vector<unsigned char> file = c.whole ? full : shorter;
    c.damage(file);
    folder.write("savedata", file);
    // Frees the plain name, so every case is kept as savedata_bad and not under a number. Removing
    // a file that is absent is no error.
    std::filesystem::remove(dir + "savedata_bad");
    warnings.clear();
    EXPECT_EQ(BackupOperator(disk).LoadSaveData(), BackupOperator::kRefused);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "save file " + dir + "savedata " + c.why + "; kept aside as " + dir + "savedata_bad");
  }
  tovix2d::setAndroidLogHandler(nullptr);
}

TEST_F(BackupOperatorTest, SummaryNeedsACheckedHeader) {
  // Set before the file is made, so the value reaches the summary in its header.
  SynGame_GetGameData()->system.play_time = 4242;
  const std::vector<unsigned char> good = savedFile(folder, disk);
  BackupOperator op(disk);
  PlayerData summary{};
  folder.write("savedata", good);
  ASSERT_TRUE(op.GetSavedPlayerData(summary));
  EXPECT_EQ(summary.play_time, 4242u);

  struct Case {
    const char* name;
    std::size_t at;
    bool freshSums;  // so that only the changed field can fail
  };
  // Byte 9 is the second byte of the size: flipping 0x04 there turns 1780856 into 1779832. The
  // last three cases keep their old sums, so the header sum has to catch them.
  const Case cases[] = {{"magic", 1, true},
                        {"size", 9, true},
                        {"summary byte", 20, false},
                        {"reserved byte", 168, false},
                        {"header sum", 177, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> bad = good;
    bad[c.at] ^= 0x04;
    if (c.freshSums) asRecord(bad)->StoreSums();
    folder.write("savedata", bad);
    EXPECT_FALSE(op.GetSavedPlayerData(summary));
  }
  // The image sum is not needed for the summary.
  std::vector<unsigned char> badImage = good;
  // The change lies far behind the header. A full load would refuse this file, but the summary
  // reads the header alone.
  badImage[300000] ^= 1;
  folder.write("savedata", badImage);
  EXPECT_TRUE(op.GetSavedPlayerData(summary));
}

TEST_F(BackupOperatorTest, CloudHandOverTakesOnlyLoadableRecords) {
  const std::vector<unsigned char> file = savedFile(folder, disk);
  BackupOperator op(disk);
  op.SetupInnerSaveData();
  // Every target below stages the same running image, so this is also what a target must still
  // hold after it refuses a record.
  const std::vector<unsigned char> held = op.GetInnerSaveData();

  struct Case {
    const char* name;
    uint32_t version;
    std::size_t flip;  // 0: none
    bool accepted;
  };
  const Case cases[] = {
      {"valid", 3, 0, true},          {"version 0", 0, 0, false},     {"version 2", 2, 0, false},
      {"version 4", 4, 0, false},     {"image bit", 3, 700000, false}, {"header bit", 3, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> received = file;
    received[100] ^= 0x20;  // a different game from the one held
    asRecord(received)->SetMagicVersionSize(c.version, kFileSize);
    asRecord(received)->StoreSums();
    // Flipped after the sums were stored, so a sum must fail. Since 0 means no flip, byte 0 cannot
    // be a case here.
    if (c.flip != 0) received[c.flip] ^= 1;
    BackupOperator target(disk);
    target.SetupInnerSaveData();
    EXPECT_EQ(target.SetInnerSaveData(*asRecord(received)), c.accepted);
    EXPECT_EQ(target.GetInnerSaveData(), c.accepted ? received : held);
  }

  // An accepted download is written unchanged and loads.
  std::vector<unsigned char> received = file;
  received[100] ^= 0x20;
  asRecord(received)->StoreSums();
  ASSERT_TRUE(op.SetInnerSaveData(*asRecord(received)));
  // StartBackup writes the buffer as it stands. BackupSaveData would stage the running image first
  // and lose the download.
  ASSERT_EQ(op.StartBackup(), 0);
  EXPECT_EQ(folder.read("savedata"), received);
  EXPECT_EQ(op.LoadSaveData(), 0);
}

TEST_F(BackupOperatorTest, EventFlagsOfTheBuffer) {
  SynGame_SetEvtBitFlg(0, 1);
  SynGame_SetEvtBitFlg(477, 1);
  SynGame_SetEvtBitFlg(2655, 1);
  BackupOperator op(disk);
  op.SetupInnerSaveData();
  // Cleared in the running image after staging; the buffer must go on answering 1, which shows
  // that the two are separate.
  SynGame_SetEvtBitFlg(477, 0);
  EXPECT_EQ(op.GetInnerSaveEvtBitFlg(0), 1);
  EXPECT_EQ(op.GetInnerSaveEvtBitFlg(477), 1);
  EXPECT_EQ(op.GetInnerSaveEvtBitFlg(478), 0);
  EXPECT_EQ(op.GetInnerSaveEvtBitFlg(2655), 1);
  // One past the highest flag set here, and then below zero: both answer 0.
  EXPECT_EQ(op.GetInnerSaveEvtBitFlg(2656), 0);
  EXPECT_EQ(op.GetInnerSaveEvtBitFlg(-1), 0);
}

TEST_F(BackupOperatorTest, DeleteRemovesTheSaveAndAnUnfinishedOne) {
  BackupOperator op(disk);
  ASSERT_EQ(op.BackupSaveData(), 0);
  // A complete temporary file counts as a save, so one left behind would bring the deleted game
  // back.
  folder.write("savedata_temp", folder.read("savedata"));
  op.DeleteSaveData();
  EXPECT_FALSE(folder.exists("savedata"));
  EXPECT_FALSE(folder.exists("savedata_temp"));
  EXPECT_FALSE(op.CheckExistSaveFile());
  EXPECT_EQ(op.WaitFormat(), 0);
  EXPECT_EQ(op.IsBusyForSave(), 0);
  EXPECT_EQ(op.IsBusyForLoad(), 0);
}

TEST_F(BackupOperatorTest, ReadingTheSaveTellsTheAutoSave) {
  // The operator finds the auto save through this global, so it has to be in place before
  // StartLoad.
  StaticInstance::s_auto_save = std::make_unique<Corvane::Menu::SaveLoad::AutoSave>();
  BackupOperator op(disk);
  // With no file to read, the auto save must not be told of a load.
  op.StartLoad();
  EXPECT_FALSE(StaticInstance::s_auto_save->isLoadingAfter()) << "no file was read";
  ASSERT_EQ(op.BackupSaveData(), 0);
  op.StartLoad();
  EXPECT_TRUE(StaticInstance::s_auto_save->isLoadingAfter());
}

TEST_F(BackupOperatorTest, UnfinishedSaveIsTakenUpWhenComplete) {
  const std::vector<unsigned char> older = savedFile(folder, disk);
  markImage(5);
  const std::vector<unsigned char> newerImage = imageBytes();
  const std::vector<unsigned char> newer = savedFile(folder, disk);
  // Making the newer file replaced savedata, so the older one is put back to set up the
  // interrupted state.
  folder.write("savedata", older);

  // Stopped after the temporary file was complete: it is the newer save.
  folder.write("savedata_temp", newer);
  markImage(9);
  BackupOperator op(disk);
  EXPECT_EQ(op.LoadSaveData(), 0);
  EXPECT_EQ(imageBytes(), newerImage);
  EXPECT_FALSE(folder.exists("savedata_temp"));

  // Stopped while writing it: the old save stays.
  folder.write("savedata", older);
  // Only 900000 of the 1780856 bytes arrived, so this file cannot pass and is removed.
  folder.write("savedata_temp", std::vector<unsigned char>(newer.begin(), newer.begin() + 900000));
  EXPECT_EQ(op.LoadSaveData(), 0);
  EXPECT_EQ(folder.read("savedata"), older);
  EXPECT_FALSE(folder.exists("savedata_temp"));

  // Complete in length but damaged: it never replaces the old save.
  std::vector<unsigned char> damaged = newer;
  // The length is right and one image bit is wrong, so only the image sum can tell.
  damaged[890000] ^= 1;
  folder.write("savedata_temp", damaged);
  EXPECT_EQ(op.LoadSaveData(), 0);
  EXPECT_EQ(folder.read("savedata"), older);
  EXPECT_FALSE(folder.exists("savedata_temp"));

  // The first save of all was stopped after its temporary file was complete.
  std::filesystem::remove(folder.path("savedata"));
  folder.write("savedata_temp", newer);
  // No savedata exists now; the complete temporary file alone is enough to count as a save.
  EXPECT_TRUE(op.CheckExistSaveFile());
}

// --- failing disks ---

// The device's files, with one operation failing.
class FailingDisk : public RoomyDevice {
public:
  // One value for each step of a save that can go wrong; the other steps run on the real files.
  enum class Fail { kNone, kDirectory, kSpace, kCreate, kWrite, kSync, kClose, kRename };
  explicit FailingDisk(Fail fail) : m_fail(fail) {}

  bool CreateDirectory(const std::string& dir) override {
    return m_fail != Fail::kDirectory && RoomyDevice::CreateDirectory(dir);
  }
  bool HasFreeSpace(const std::string&, uint32_t) override { return m_fail != Fail::kSpace; }
  std::unique_ptr<Writer> Create(const std::string& path) override {
    // A null writer is how a disk reports that the file could not be made.
    if (m_fail == Fail::kCreate) return nullptr;
    return std::make_unique<FailingWriter>(RoomyDevice::Create(path), m_fail);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return m_fail != Fail::kRename && RoomyDevice::Rename(from, to);
  }

private:
  class FailingWriter : public Writer {
  public:
    FailingWriter(std::unique_ptr<Writer> inner, Fail fail) : m_inner(std::move(inner)), m_fail(fail) {}
    bool Write(const void* bytes, std::size_t size) override {
      if (m_fail == Fail::kWrite) {
        // Half the bytes do reach the file before the failure is reported, so there is a partial
        // file for the operator to clear up.
        m_inner->Write(bytes, size / 2);
        return false;
      }
      return m_inner->Write(bytes, size);
    }
    bool Sync() override { return m_fail != Fail::kSync && m_inner->Sync(); }
    // The inner file is closed first, even when a failure is to be reported, so no handle stays
    // open.
    bool Close() override { return m_inner->Close() && m_fail != Fail::kClose; }

  private:
    std::unique_ptr<Writer> m_inner;
    Fail m_fail;
  };

  Fail m_fail;
};

TEST_F(BackupOperatorTest, FailedWriteKeepsTheOldSaveAndSaysWhyInOneLine) {
  const std::vector<unsigned char> old = savedFile(folder, disk);
  struct Case {
    FailingDisk::Fail fail;
    int result;
    const char* why;
  };
  // The results fall into two groups: 4 for no space or a failed write, sync or close, and 2 for a
  // folder, file or name that cannot be made.
  const Case cases[] = {
      {FailingDisk::Fail::kDirectory, 2, "its folder cannot be made"},
      {FailingDisk::Fail::kSpace, 4, "no room on the device"},
      {FailingDisk::Fail::kCreate, 2, "its folder cannot be written"},
      {FailingDisk::Fail::kWrite, 4, "the write failed"},
      {FailingDisk::Fail::kSync, 4, "the write failed"},
      {FailingDisk::Fail::kClose, 4, "the write failed"},
      {FailingDisk::Fail::kRename, 2, "the new file cannot take its name"},
  };
  std::vector<std::string> warnings;
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    if (priority >= ANDROID_LOG_WARN) warnings.push_back(text);
  });
  const std::string file = tovix2d::FileUtils::getInstance()->getSavedataPath() + "savedata";
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fail));
    // Differs from the saved mark 1, so any byte that slipped into savedata would show in the
    // comparison below.
    markImage(7);
    FailingDisk failing(c.fail);
    BackupOperator op(failing);
    // Each failed save is said again: the second is no repeat of a data file's report.
    for (int round = 0; round < 2; ++round) {
      warnings.clear();
      EXPECT_EQ(op.BackupSaveData(), c.result);
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_EQ(warnings[0], "save: " + file + " not saved (" + c.why + "); the file there is kept");
    }
    EXPECT_EQ(folder.read("savedata"), old);
    // A failed save also clears away its temporary file, which a later load might otherwise take
    // up.
    EXPECT_FALSE(folder.exists("savedata_temp"));
  }
  tovix2d::setAndroidLogHandler(nullptr);
}

// --- interrupted saves ---

TEST_F(BackupOperatorTest, InterruptedSaveLeavesTheOldImageOrTheNewOne) {
  markImage(1);
  const std::vector<unsigned char> oldImage = imageBytes();
  markImage(2);
  const std::vector<unsigned char> newImage = imageBytes();

  // Stays -1 until a save runs through uncut. Each round moves the cut one step later, so every
  // step is hit in turn.
  int completedAt = -1;
  for (int cut = 0; completedAt < 0; ++cut) {
    ASSERT_LT(cut, 100) << "the save never completes";
    // Each cut is tried with both ways for the medium to come back, chosen by the argument to
    // PowerBack.
    for (bool torn : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "cut at step " << cut << (torn ? ", torn" : ""));
      CuttableDisk medium;
      markImage(1);
      ASSERT_EQ(BackupOperator(medium).BackupSaveData(), 0);

      markImage(2);
      // Armed only after the old save is in place, so the cut can strike only the second save.
      medium.CutAt(cut);
      // Still -1 when the power cut is thrown, since the assignment never happens.
      int result = -1;
      try {
        result = BackupOperator(medium).BackupSaveData();
      } catch (const PowerCut&) {
      }
      const bool cutHappened = medium.WasCut();
      medium.PowerBack(torn);

      markImage(9);
      // A new operator on the same medium, as after a restart: nothing but the files carries over.
      BackupOperator afterCut(medium);
      ASSERT_EQ(afterCut.LoadSaveData(), 0);
      const std::vector<unsigned char> loaded = imageBytes();
      EXPECT_TRUE(loaded == oldImage || loaded == newImage) << "neither the old save nor the new one";
      // Without a cut the old image is no longer acceptable: the save must report success and the
      // new image must load.
      if (!cutHappened) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(loaded, newImage);
        completedAt = cut;
      }
    }
  }
  // Completion at step 7 means that cuts 0 to 6 all struck.
  EXPECT_GE(completedAt, 7) << "every step of the write was interrupted once";
}

// The device's files, with the saving process killed before one step.
class KillingDisk : public RoomyDevice {
public:
  explicit KillingDisk(int killAt) : m_killAt(killAt) {}

  bool CreateDirectory(const std::string& dir) override { return step() && RoomyDevice::CreateDirectory(dir); }
  bool HasFreeSpace(const std::string& dir, uint32_t bytes) override {
    return step() && RoomyDevice::HasFreeSpace(dir, bytes);
  }
  std::unique_ptr<Writer> Create(const std::string& path) override {
    // The result can be ignored: step() either returns true or does not return.
    step();
    return std::make_unique<KillingWriter>(*this, RoomyDevice::Create(path));
  }
  bool Rename(const std::string& from, const std::string& to) override { return step() && RoomyDevice::Rename(from, to); }
  bool SyncDirectory(const std::string& dir) override { return step() && RoomyDevice::SyncDirectory(dir); }
  bool Remove(const std::string& path) override { return step() && RoomyDevice::Remove(path); }

private:
  class KillingWriter : public Writer {
  public:
    KillingWriter(KillingDisk& disk, std::unique_ptr<Writer> inner) : m_disk(disk), m_inner(std::move(inner)) {}
    bool Write(const void* bytes, std::size_t size) override {
      // Counts for itself instead of calling step(), because the kill belongs in the middle of the
      // write: half the bytes go out, then the process dies.
      if (m_disk.m_steps++ == m_disk.m_killAt) {
        m_inner->Write(bytes, size / 2);
        raise(SIGKILL);
      }
      return m_inner->Write(bytes, size);
    }
    bool Sync() override { return m_disk.step() && m_inner->Sync(); }
    bool Close() override { return m_disk.step() && m_inner->Close(); }

  private:
    // The writer counts on the disk's own counter, so the operations of both form one sequence.
    // The disk must outlive its writers.
    KillingDisk& m_disk;
    std::unique_ptr<Writer> m_inner;
  };

  // Steps count from 0, so a killAt of 0 dies before the first operation. SIGKILL cannot be
  // caught, so no destructor or clean-up runs. The true lets callers chain the real operation with
  // &&.
  bool step() {
    if (m_steps++ == m_killAt) raise(SIGKILL);
    return true;
  }

  int m_killAt;
  int m_steps = 0;
};

TEST_F(BackupOperatorTest, KilledSaverLeavesTheOldImageOrTheNewOne) {
  markImage(1);
  const std::vector<unsigned char> oldImage = imageBytes();
  markImage(2);
  const std::vector<unsigned char> newImage = imageBytes();

  bool completed = false;
  for (int kill = 0; !completed; ++kill) {
    ASSERT_LT(kill, 100) << "the save never completes";
    SCOPED_TRACE(::testing::Message() << "killed before step " << kill);
    markImage(1);
    // Every round starts again from a complete old save, written by a disk that does not kill.
    ASSERT_EQ(BackupOperator(disk).BackupSaveData(), 0);

    // The kill has to take a child process, not the test. The child has its own copy of memory, so
    // its markImage(2) does not touch the parent's image, while the files are common to both.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      markImage(2);
      KillingDisk killing(kill);
      // _exit ends the child without running exit handlers, flushing output buffers copied from
      // the parent or returning into the test framework. The save's result travels as the exit
      // status.
      _exit(BackupOperator(killing).BackupSaveData());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False when a signal ended the child. The first round whose kill number lies past the last
    // step exits normally and ends the loop.
    completed = WIFEXITED(status);
    if (completed) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    // The parent's image gets a third mark, so a match with either expected image must come from
    // the file.
    markImage(9);
    ASSERT_EQ(BackupOperator(disk).LoadSaveData(), 0);
    const std::vector<unsigned char> loaded = imageBytes();
    EXPECT_TRUE(loaded == oldImage || loaded == newImage) << "neither the old save nor the new one";
    // A child that ran to its end must have left the new save, not merely a valid one.
    if (completed) {
      EXPECT_EQ(loaded, newImage);
    }
  }
}

}  // namespace
