/*
 * Checks the rules by which Account runs one job at a time and delivers its results. Most tests
 * start a job, let settle run frames until the account is idle, and then look at the callback and
 * at the recorded Java calls. Where the moment of delivery matters they use drain and
 * updateForDummy separately, or call the report methods themselves. Faults set on the helper
 * produce refused sign-ins, damaged reads, failed writes and missing reports.
 */
#include "Corvane/Title/Account.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AccountFixture.h"

namespace {

using namespace accountfixture;
using tovix2d::JniGlue;

class AccountTest : public AccountFixture {};

TEST_F(AccountTest, OneAccountLivesWhileItIsOwned) {
  EXPECT_EQ(Account::sharedOrNew(config()), account);
  // The config counts only when an account has to be created; a living one is returned even for an
  // empty config.
  EXPECT_EQ(Account::sharedOrNew(Account::AndroidConfig{}), account);
  // The held reference becomes the only owner after the reset, and is enough to keep the account
  // alive until hold(nullptr).
  Account::hold(account);
  account.reset();
  EXPECT_NE(Account::sharedOrNew(Account::AndroidConfig{}), nullptr);
  Account::hold(nullptr);
  EXPECT_EQ(Account::sharedOrNew(Account::AndroidConfig{}), nullptr);
  // A report with nobody to take it is dropped.
  Java_org_tovix2dx_cpp_AppActivity_nativeOnSignIn(&JavaVmFixture::env(), nullptr, JNI_TRUE);
  // If the report above had been kept for a later account, this new one would be signed in after
  // its first frame.
  account = Account::sharedOrNew(config());
  account->updateForDummy();
  EXPECT_FALSE(account->isSignedIn());
}

TEST_F(AccountTest, SigninOnceThenNoJavaWhileSignedIn) {
  EXPECT_TRUE(account->signin());
  EXPECT_TRUE(account->isWaitingSignin());
  EXPECT_TRUE(account->signin());  // the same job runs
  EXPECT_EQ(count("GameServicesClientHelper.connect()"), 1);
  settle();
  EXPECT_TRUE(account->isSignedIn());
  // Cleared so that the empty list below proves that the second sign-in made no Java call.
  JniGlue::callStaticVoidMethod(kRecorder, "clear");
  EXPECT_TRUE(account->signin());
  EXPECT_FALSE(account->isWaiting());
  EXPECT_TRUE(calls().empty());
}

TEST_F(AccountTest, ReportsRunOnTheMainThreadAtTheNextFrame) {
  signIn();
  write({9, 8, 7}, true);
  Read read;
  ASSERT_TRUE(account->readCloudSaveData("savedata", reading(read)));
  // Only waits for the helper and runs no frame, which separates the arrival of a report from its
  // delivery.
  drain();
  EXPECT_EQ(read.calls, 0);  // arrived on the helper's thread, not yet run
  EXPECT_TRUE(account->isReadingCloudSaveData());
  account->updateForDummy();
  EXPECT_EQ(read.calls, 1);
  EXPECT_EQ(read.thread, std::this_thread::get_id());
  EXPECT_FALSE(account->isWaiting());
}

TEST_F(AccountTest, SigninDuringAReadIsRefusedAndASecondReadOnlyReplacesTheCallback) {
  signIn();
  write({4, 5, 6}, true);
  Read first;
  Read second;
  ASSERT_TRUE(account->readCloudSaveData("savedata", reading(first)));
  EXPECT_FALSE(account->signin());
  // Returns true because a read is already running, not because a second download starts. The new
  // callback takes the place of the first, which is then never called.
  EXPECT_TRUE(account->readCloudSaveData("savedata", reading(second)));
  // A write is a different kind of job, so it is refused while the read runs.
  EXPECT_FALSE(account->writeCloudSaveData("savedata", {1}, "savedata", {}, [](bool) {}, false));
  EXPECT_EQ(count("GameServicesClientHelper.downloadSavedata(savedata)"), 1);
  settle();
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(second.success);
  EXPECT_EQ(second.data, (Bytes{4, 5, 6}));
}

TEST_F(AccountTest, ReadWithARefusedSigninFailsOnceAndEndsTheJob) {
  fault("REFUSE_SIGNIN");
  Read read;
  ASSERT_TRUE(account->readCloudSaveData("savedata", reading(read)));
  // The read is the current job from the start, even though its first step is a sign-in.
  EXPECT_TRUE(account->isReadingCloudSaveData());  // the sign-in runs under the read
  settle();
  EXPECT_EQ(read.calls, 1);
  EXPECT_FALSE(read.success);
  EXPECT_FALSE(account->isSignedIn());
  EXPECT_EQ(count("GameServicesClientHelper.downloadSavedata"), 0);
}

TEST_F(AccountTest, WriteWithARefusedSigninFailsOnceAndUploadsNothing) {
  fault("REFUSE_SIGNIN");
  // The helper method checks that the callback ran exactly once and reported failure.
  write({6, 6}, false);
  EXPECT_FALSE(account->isWaiting());
  EXPECT_FALSE(account->isSignedIn());
  EXPECT_EQ(count("GameServicesClientHelper.uploadSavedata"), 0);
}

TEST_F(AccountTest, ReadAfterASigninStartsTheDownload) {
  write({1, 1, 2, 3, 5}, true);  // signs in first
  EXPECT_TRUE(account->isSignedIn());
  Read read;
  ASSERT_TRUE(account->readCloudSaveData("savedata", reading(read)));
  settle();
  EXPECT_EQ(read.calls, 1);
  EXPECT_EQ(read.data, (Bytes{1, 1, 2, 3, 5}));
}

TEST_F(AccountTest, ReadFaultsReachTheCallback) {
  const Bytes saved = {10, 20, 30, 40, 50};
  signIn();
  write(saved, true);
  struct Case {
    const char* fault;
    bool success;
    std::size_t size;
    bool same;
  };
  // SHORT_BYTES and DAMAGED_SUMS still arrive as successful reads: four of the five saved bytes,
  // or five bytes that differ. Success alone does not tell a caller that the data is whole, so the
  // content has to be checked after the callback.
  const Case cases[] = {
      {nullptr, true, 5, true},
      {"NO_BYTES", false, 0, false},  // reported as success, without bytes
      {"SHORT_BYTES", true, 4, false},
      {"DAMAGED_SUMS", true, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault != nullptr ? c.fault : "none");
    // A fault stays set, so each case starts by removing the one before it.
    JniGlue::callStaticVoidMethod(kHelper, "clearFaults");
    if (c.fault != nullptr) fault(c.fault);
    Read read;
    ASSERT_TRUE(account->readCloudSaveData("savedata", reading(read)));
    settle();
    EXPECT_EQ(read.calls, 1);
    EXPECT_EQ(read.success, c.success);
    EXPECT_EQ(read.data.size(), c.size);
    EXPECT_EQ(read.data == saved, c.same);
  }
}

TEST_F(AccountTest, AMissingSavedGameIsAFailedRead) {
  signIn();
  Read read;
  // Nothing was written in this test, so there is no saved game to find. The callback must still
  // come once, as a failure.
  ASSERT_TRUE(account->readCloudSaveData("savedata", reading(read)));
  settle();
  EXPECT_EQ(read.calls, 1);
  EXPECT_FALSE(read.success);
}

TEST_F(AccountTest, FailedWriteReportsFailureAndKeepsTheOldCopy) {
  signIn();
  write({7, 7}, true);
  fault("FAILED_WRITE");
  write({8, 8}, false);
  // The read has to run without faults, so that its bytes show what the failed write left behind.
  JniGlue::callStaticVoidMethod(kHelper, "clearFaults");
  Read read;
  ASSERT_TRUE(account->readCloudSaveData("savedata", reading(read)));
  settle();
  EXPECT_EQ(read.data, (Bytes{7, 7}));
  // Both writes passed their 3-byte cover image, so the failing one got as far as the image before
  // it failed.
  EXPECT_EQ(count("GameServicesClientHelper.setCoverImageData(3 bytes)"), 2);
}

TEST_F(AccountTest, AJobWithoutAReportStaysCurrent) {
  fault("NO_REPORT");
  ASSERT_TRUE(account->signin());
  // Two frames without a report change nothing: the account does not end a job on its own after a
  // few frames, and goes on refusing other jobs.
  frame();
  frame();
  EXPECT_TRUE(account->isWaitingSignin());
  EXPECT_FALSE(account->readCloudSaveData("savedata", [](bool, const Bytes&, const std::string&,
                                                           const std::string&, bool) {}));
  // The platform's late report ends it.
  Java_org_tovix2dx_cpp_AppActivity_nativeOnSignIn(&JavaVmFixture::env(), nullptr, JNI_FALSE);
  account->updateForDummy();
  EXPECT_FALSE(account->isWaiting());
}

TEST_F(AccountTest, UnlockActsOnlyWhenSignedInAndIdle) {
  const char* unlocked = "GameServicesClientHelper.unlockAchievement(CgkIexampleAchv01)";
  account->unlockAchievement("CgkIexampleAchv01");
  EXPECT_FALSE(account->isWaiting());
  EXPECT_TRUE(calls().empty());  // no sign-in, no unlock
  signIn();
  EXPECT_TRUE(account->isLockedAchievement("CgkIexampleAchv01"));
  // Signed in, but a read of the cloud copy runs: nothing is unlocked, nothing queued.
  Read read;
  // This read only keeps the account busy. Its reports have arrived after drain but wait for a
  // frame, so the account is still waiting.
  ASSERT_TRUE(account->readCloudSaveData("nothing", reading(read)));
  drain();
  ASSERT_TRUE(account->isWaiting());
  account->unlockAchievement("CgkIexampleAchv01");
  drain();
  EXPECT_EQ(count(unlocked), 0);
  // Calling the two report methods directly ends the read at once on this thread, without a frame.
  account->OnReadCloudSaveData(true, {1}, "nothing", "", false);
  account->OnFinishCommon();
  ASSERT_FALSE(account->isWaiting());
  drain();
  EXPECT_EQ(count(unlocked), 0) << "a refused unlock is not made up later";
  // Now signed in and idle, so the call goes through. It starts no job to wait for, which is why
  // the account is idle right after it.
  account->unlockAchievement("CgkIexampleAchv01");
  EXPECT_FALSE(account->isWaiting());
  drain();
  EXPECT_EQ(count(unlocked), 1);
}

TEST_F(AccountTest, ScreensEndOnTheirReportAndARefusedSigninCallsNothing) {
  int shown = 0;
  fault("REFUSE_SIGNIN");
  // Unlike reads and writes, which report a refused sign-in as failure, this screen's callback is
  // not called at all; the counter would also count a failure.
  ASSERT_TRUE(account->showCloudSaveUI(false, true, 5, "title", [&](bool, const std::string&) { ++shown; }));
  settle();
  EXPECT_EQ(shown, 0);
  ASSERT_TRUE(account->showAchievementUI(5000));
  settle();
  EXPECT_EQ(count("GameServicesClientHelper.openAchievementUI()"), 0);

  JniGlue::callStaticVoidMethod(kHelper, "clearFaults");
  signIn();
  // Adds 1 only for a successful report, so the value 1 below means exactly one success.
  ASSERT_TRUE(account->showCloudSaveUI(false, true, 5, "title", [&](bool ok, const std::string&) { shown += ok; }));
  EXPECT_TRUE(account->isShowingCloudSaveUI());
  settle();
  EXPECT_EQ(shown, 1);
  ASSERT_TRUE(account->showAchievementUI(5000));
  EXPECT_TRUE(account->isShowingAchievementUI());
  settle();
  // The recorder was not cleared in this test, so a count of one also shows that the refused
  // attempts opened nothing.
  EXPECT_EQ(count("GameServicesClientHelper.showSavedGamesUI(title)"), 1);
  EXPECT_EQ(count("GameServicesClientHelper.openAchievementUI()"), 1);
}

TEST_F(AccountTest, AJobWithAMissingJavaMethodIsRefusedWholeAndReportsFailure) {
  signIn();
  JniGlue::callStaticVoidMethod(kRecorder, "clear");
  // A class without the helper's methods.
  AccountInternal::helperClass() = kActivity;
  Read read;
  EXPECT_FALSE(account->readCloudSaveData("savedata", reading(read)));
  EXPECT_FALSE(account->isWaiting());
  int written = 0;
  // Starts as true, so only a callback that reports failure can make the check below pass.
  bool result = true;
  EXPECT_FALSE(account->writeCloudSaveData("savedata", {1, 2}, "savedata", {}, [&](bool ok) {
    ++written;
    result = ok;
  }, false));
  EXPECT_FALSE(account->isWaiting());
  EXPECT_FALSE(account->showAchievementUI(5000));
  EXPECT_FALSE(account->isWaiting());
  // The refusal is returned at once, but the failure report waits for the next frame like other
  // reports. A caller's callback therefore does not run inside the call that was refused.
  EXPECT_EQ(read.calls, 0);
  account->updateForDummy();
  EXPECT_EQ(read.calls, 1);
  EXPECT_FALSE(read.success);
  EXPECT_EQ(written, 1);
  EXPECT_FALSE(result);
  EXPECT_TRUE(calls().empty());  // nothing half done, no upload without data
}

TEST_F(AccountTest, ReadStaysCurrentUntilTheOperationEnds) {
  signIn();
  Read read;
  ASSERT_TRUE(account->readCloudSaveData("nothing", reading(read)));
  drain();
  // The data report runs the callback immediately but does not end the job. Only OnFinishCommon
  // makes the account idle, so a new job cannot start between the two.
  account->OnReadCloudSaveData(true, {1}, "nothing", "", false);
  EXPECT_EQ(read.calls, 1);
  EXPECT_TRUE(account->isReadingCloudSaveData());
  account->OnFinishCommon();
  EXPECT_FALSE(account->isWaiting());
  account->updateForDummy();  // the helper's own reports find no callback
  EXPECT_EQ(read.calls, 1);
}

TEST_F(AccountTest, AndroidLeavesTheAchievementListAlone) {
  // Neither call starts a job or reaches Java. The list counts as loaded although it is empty, so
  // code that waits for loading does not hang, and signout also succeeds without a Java call.
  account->clearAllAchievement();
  account->loadAllAchievement();
  EXPECT_FALSE(account->isWaiting());
  EXPECT_TRUE(account->isLoadedAllAchievement());
  EXPECT_TRUE(account->getAllAchievement().empty());
  EXPECT_TRUE(account->signout());
  EXPECT_TRUE(account->canShowCloudSaveUI());
  EXPECT_TRUE(calls().empty());
}

}  // namespace
