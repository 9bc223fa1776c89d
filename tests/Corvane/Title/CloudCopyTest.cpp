#include "Corvane/Title/Menu/CloudSave/CloudCopy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "Corvane/System/SignInCancelSave.h"
#include "GameData/BackupOperator.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"
#include "SaveFolder.h"

namespace {

using namespace accountfixture;
using namespace Corvane::Title::Menu::CloudSave;

// A disk whose renames fail: no save file is ever replaced.
class StuckDisk : public RoomyDevice {
public:
  bool Rename(const std::string&, const std::string&) override { return false; }
};

constexpr CloudUploadTime kJan31{124, 0, 31, 9, 5, 7};

std::tm jan31() {
  std::tm t{};
  t.tm_year = 124;
  t.tm_mon = 0;
  t.tm_mday = 31;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  return t;
}

bool sameTime(const CloudUploadTime& a, const CloudUploadTime& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class CloudCopyTest : public AccountFixture {
protected:
  void SetUp() override {
    AccountFixture::SetUp();
    markImage(3);
    SynGame_GetSystemInfo()->monster_uid_cnt = 5;
    SynGame_SetCloudUploadTime(CloudUploadTime{});
  }
  // The save file the game record makes now.
  Bytes saveFile() {
    BackupOperator op(disk);
    op.SetupInnerSaveData();
    return op.GetInnerSaveData();
  }
  void putInCloud(const Bytes& bytes) { write(bytes, true); }
  // Frames of the Top until its state settles, the account's reports run between them.
  void run(TopFlow& top, int frames, float delta = 0.25f) {
    for (int i = 0; i < frames; ++i) {
      top.update(delta);
      frame();
    }
  }

  SaveFolder folder;
  RoomyDevice disk;
};

TEST_F(CloudCopyTest, OnlyAWholeCheckedSaveFileIsACopy) {
  const Bytes good = saveFile();
  ASSERT_EQ(good.size(), 1780856u);
  Bytes damaged = good;
  damaged[good.size() / 2] ^= 0x5a;
  struct Case {
    const char* name;
    bool success;
    Bytes data;
    bool valid;
  };
  const Case cases[] = {
      {"whole", true, good, true},
      {"failed read", false, good, false},
      {"one short", true, Bytes(good.begin(), good.end() - 1), false},
      {"one long", true, [&] {
         Bytes b = good;
         b.push_back(0);
         return b;
       }(), false},
      {"damaged sum", true, damaged, false},
      {"empty", true, Bytes{}, false},
  };
  // Into a kept block: a refused read leaves it as it was, an accepted one is the read's bytes.
  auto kept = std::make_unique<InnerSaveData>();
  std::memset(kept->GetBuffer(), 0x77, InnerSaveData::kBufferSize);
  const Bytes before(kept->GetBuffer(), kept->GetBuffer() + InnerSaveData::kBufferSize);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(acceptCopy(c.success, c.data) != nullptr, c.valid);
    EXPECT_EQ(acceptCopy(c.success, c.data, *kept), c.valid);
    const Bytes after(kept->GetBuffer(), kept->GetBuffer() + InnerSaveData::kBufferSize);
    EXPECT_TRUE(after == (c.valid ? c.data : before));
    std::memcpy(kept->GetBuffer(), before.data(), before.size());
  }
}

TEST_F(CloudCopyTest, UploadTimesShowAsLocalDateAndTime) {
  EXPECT_EQ(formatUploadTime(kJan31), "2024/01/31 09:05:07");
  // A copy's fields are any values: no overflow.
  EXPECT_EQ(formatUploadTime(CloudUploadTime{2147483647, 2147483647, 1, 2, 3, 4}), "2147485547/2147483648/01 02:03:04");
  EXPECT_TRUE(sameTime(uploadTimeFrom(jan31()), kJan31));
  EXPECT_FALSE(isUploadTimeKnown(CloudUploadTime{}));
  EXPECT_FALSE(isUploadTimeKnown(CloudUploadTime{-1, 0, 0, 0, 0, -3}));
  EXPECT_TRUE(isUploadTimeKnown(CloudUploadTime{0, 0, 0, 0, 0, 1}));
}

TEST_F(CloudCopyTest, UploadRowNeedsAPlayedGame) {
  TopFlow top(account, disk);
  struct Case {
    uint32_t playTime;
    uint32_t monsters;
    bool enabled;
  };
  for (const Case& c : {Case{0, 5, false}, Case{3000, 0, false}, Case{3000, 5, true}}) {
    SynGame_GetSystemInfo()->play_time = c.playTime;
    SynGame_GetSystemInfo()->monster_uid_cnt = c.monsters;
    EXPECT_EQ(top.rowEnabled(0), c.enabled);
    EXPECT_TRUE(top.rowEnabled(1));
    EXPECT_TRUE(top.rowEnabled(2));
  }
  SynGame_GetSystemInfo()->play_time = 0;
  top.decide(0);
  top.update(2.0f);
  EXPECT_EQ(top.state(), TopFlow::kList);
  EXPECT_FALSE(top.shown().waiting);
}

TEST_F(CloudCopyTest, ABusyAccountKeepsTheWaitingBoxPastOneSecond) {
  fault("NO_REPORT");
  ASSERT_TRUE(account->signin());
  TopFlow top(account, disk);
  top.decide(1);
  run(top, 8);  // two seconds
  EXPECT_TRUE(top.shown().waiting);
  EXPECT_EQ(top.state(), TopFlow::kReadForDownload);
  EXPECT_EQ(count("GameServicesClientHelper.downloadSavedata"), 0);
  JniGlue::callStaticVoidMethod(kHelper, "clearFaults");
  Java_org_tovix2dx_cpp_AppActivity_nativeOnSignIn(&JavaVmFixture::env(), nullptr, JNI_TRUE);
  account->updateForDummy();
  putInCloud(saveFile());
  run(top, 3);
  EXPECT_EQ(top.state(), TopFlow::kDownloadPossible);
  EXPECT_TRUE(top.shown().confirmDownload);
}

TEST_F(CloudCopyTest, TheWaitingBoxStaysOneSecond) {
  signIn();
  putInCloud(saveFile());
  TopFlow top(account, disk);
  top.decide(1);
  top.update(0.5f);
  top.update(0.5f);  // one second, not more
  EXPECT_EQ(count("GameServicesClientHelper.downloadSavedata"), 0);
  top.update(0.01f);
  EXPECT_EQ(count("GameServicesClientHelper.downloadSavedata"), 1);

  // The upload waits its second too before it writes, at the frame after.
  for (int i = 0; i < 5 && account->isWaiting(); ++i) frame();
  ASSERT_FALSE(account->isWaiting());
  BackupOperator backup(disk);
  UploadFlow upload(account, backup, disk, Bytes{0x89, 'P', 'N', 'G'});
  const int before = count("GameServicesClientHelper.uploadSavedata");
  upload.start();
  upload.update(0.5f);
  upload.update(0.5f);
  upload.update(0.01f);
  EXPECT_EQ(count("GameServicesClientHelper.uploadSavedata"), before);
  upload.update(0.01f);
  EXPECT_EQ(count("GameServicesClientHelper.uploadSavedata"), before + 1);
}

TEST_F(CloudCopyTest, ReadsBeforeATransferOpenTheRightScreen) {
  SynGame_SetCloudUploadTime(kJan31);
  signIn();
  putInCloud(saveFile());
  struct Case {
    const char* fault;
    int row;
    int state;
    int failure;
    bool knownTime;
  };
  const Case cases[] = {
      {nullptr, 1, TopFlow::kDownloadPossible, 0, false},
      {"SHORT_BYTES", 1, TopFlow::kDownloadImpossible, 18, false},
      {"DAMAGED_SUMS", 1, TopFlow::kDownloadImpossible, 18, false},
      {"NO_BYTES", 1, TopFlow::kDownloadImpossible, 18, false},
      {nullptr, 0, TopFlow::kUploadWithCopy, 0, true},
      {"SHORT_BYTES", 0, TopFlow::kUploadNoCopy, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fault != nullptr ? c.fault : "none") + " row " + std::to_string(c.row));
    JniGlue::callStaticVoidMethod(kHelper, "clearFaults");
    if (c.fault != nullptr) fault(c.fault);
    Corvane::System::SignInCancelSave::store(true, disk);
    TopFlow top(account, disk);
    top.decide(c.row);
    run(top, 8);
    EXPECT_FALSE(Corvane::System::SignInCancelSave::read(disk)) << "signed in: a declined sign-in is forgotten";
    EXPECT_EQ(top.state(), c.state);
    EXPECT_EQ(top.shown().failure, c.failure);
    EXPECT_FALSE(top.shown().waiting);
    EXPECT_EQ(top.shown().openUpload, c.row == 0);
    EXPECT_EQ(isUploadTimeKnown(top.shown().uploadTime), c.knownTime);
    if (c.knownTime) {
      EXPECT_EQ(formatUploadTime(top.shown().uploadTime), "2024/01/31 09:05:07");
    }
    EXPECT_EQ(top.copy() != nullptr, c.state == TopFlow::kDownloadPossible || c.state == TopFlow::kUploadWithCopy);
  }
}

TEST_F(CloudCopyTest, ARefusedReadShowsItsFailureAndItsLateReportIsIgnored) {
  signIn();
  AccountInternal::helperClass() = kActivity;  // the helper's methods are missing
  struct Case {
    const char* what;
    bool withAccount;
  };
  for (const Case& c : {Case{"refused", true}, Case{"no account", false}}) {
    for (int row : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + " row " + std::to_string(row));
      TopFlow top(c.withAccount ? account : nullptr, disk);
      top.decide(row);
      // The screen opens each failure box it is asked for: one, however long it stays up.
      int boxes = 0;
      for (int i = 0; i < 12; ++i) {
        top.update(0.25f);
        frame();
        if (top.shown().failure != 0) {
          EXPECT_EQ(top.shown().failure, row == 0 ? 20 : 18);
          ++boxes;
        }
        top.acknowledge();
      }
      EXPECT_EQ(boxes, 1);
      EXPECT_FALSE(top.shown().openUpload);
      EXPECT_FALSE(top.shown().waiting);
      EXPECT_EQ(top.state(), TopFlow::kList);
    }
  }
}

TEST_F(CloudCopyTest, AReportAfterItsScreenIsGoneDoesNothing) {
  signIn();
  putInCloud(saveFile());
  auto top = std::make_unique<TopFlow>(account, disk);
  top->decide(1);
  top->update(0.6f);
  top->update(0.6f);
  ASSERT_EQ(count("GameServicesClientHelper.downloadSavedata"), 1);
  top.reset();
  settle();  // the read's callback finds no screen
  EXPECT_FALSE(account->isWaiting());
}

TEST_F(CloudCopyTest, UploadCarriesItsOwnTimeAndAFailureRestoresTheOldOne) {
  signIn();
  const CloudUploadTime before{120, 5, 1, 1, 1, 1};
  struct Case {
    const char* fault;
    int state;
    CloudUploadTime kept;
  };
  for (const Case& c : {Case{"FAILED_WRITE", UploadFlow::kFailed, before}, Case{nullptr, UploadFlow::kSucceeded, kJan31}}) {
    SCOPED_TRACE(c.fault != nullptr ? c.fault : "none");
    JniGlue::callStaticVoidMethod(kHelper, "clearFaults");
    if (c.fault != nullptr) fault(c.fault);
    SynGame_SetCloudUploadTime(before);
    BackupOperator backup(disk);
    UploadFlow upload(account, backup, disk, Bytes{0x89, 'P', 'N', 'G'});
    upload.setClock(&jan31);
    upload.start();
    EXPECT_TRUE(upload.waiting());
    for (int i = 0; i < 8; ++i) {
      upload.update(0.25f);
      frame();
    }
    upload.update(0.25f);
    EXPECT_EQ(upload.state(), c.state);
    EXPECT_FALSE(upload.waiting());
    EXPECT_EQ(upload.failureShown(), c.state == UploadFlow::kFailed);
    EXPECT_TRUE(sameTime(*SynGame_GetCloudUploadTime(), c.kept));
  }
  // The next read shows the time of that upload.
  TopFlow top(account, disk);
  top.decide(0);
  run(top, 8);
  EXPECT_EQ(top.state(), TopFlow::kUploadWithCopy);
  EXPECT_EQ(formatUploadTime(top.shown().uploadTime), "2024/01/31 09:05:07");
  EXPECT_FALSE(folder.exists("savedata"));  // the upload does not write the local file
}

TEST_F(CloudCopyTest, DownloadWritesThroughTheCrashSafeSaveOrKeepsEverything) {
  markImage(7);
  const Bytes cloud = saveFile();
  markImage(2);
  ASSERT_EQ(BackupOperator(disk).BackupSaveData(), 0);
  const Bytes oldFile = folder.read("savedata");
  const Bytes oldImage = imageBytes();

  StuckDisk stuck;
  BackupOperator failing(stuck);
  EXPECT_FALSE(applyDownload(failing, acceptCopy(true, cloud)));
  EXPECT_EQ(folder.read("savedata"), oldFile);
  EXPECT_EQ(imageBytes(), oldImage);
  EXPECT_FALSE(applyDownload(failing, nullptr));

  BackupOperator backup(disk);
  EXPECT_TRUE(applyDownload(backup, acceptCopy(true, cloud)));
  EXPECT_EQ(folder.read("savedata"), cloud);
  EXPECT_EQ(SynGame_GetSystemInfo()->play_time, 7000u);
}

}  // namespace
