/*
 * Runs an Account against a Java helper and a local service, and gives tests the means to step it
 * by hand. SetUp binds the native callbacks, points the helper at the service and creates the
 * account; TearDown waits for open jobs before it lets the account go. In between, the helper does
 * its jobs on its own thread and their reports are queued until updateForDummy runs them. The
 * drain, frame and settle methods control that path, while the recorder lists the Java calls that
 * were made.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Corvane/Title/Account.h"
#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"
#include "platform/services/ServiceFixture.h"
#include "services/GamesServices.h"

extern "C" {
// Declared here so that bindNatives can take their addresses and tests can send a report directly,
// as the platform would.
void Java_org_tovix2dx_cpp_AppActivity_nativeOnSignIn(JNIEnv*, jclass, jboolean);
void Java_org_tovix2dx_cpp_AppActivity_nativeOnOpenAchievement(JNIEnv*, jclass, jboolean, jint, jint);
void Java_org_tovix2dx_cpp_AppActivity_nativeOnShowCloudSaveUI(JNIEnv*, jclass, jboolean, jint, jint);
void Java_org_tovix2dx_cpp_AppActivity_nativeOnReadCloudSaveData(JNIEnv*, jclass, jboolean, jbyteArray, jstring);
void Java_org_tovix2dx_cpp_AppActivity_nativeOnWriteCloudSaveData(JNIEnv*, jclass, jboolean);
void Java_org_tovix2dx_cpp_AppActivity_nativeOnFinishCommon(JNIEnv*, jclass);
void Java_org_tovix2dx_cpp_AppActivity_nativeOnActivityResult(JNIEnv*, jclass, jint, jint, jobject);
}

namespace accountfixture {

using tovix2d::JniGlue;

constexpr const char* kHelper = "googleplay/services/game/helper/GameServicesClientHelper";
constexpr const char* kActivity = "org/tovix2dx/cpp/AppActivity";
constexpr const char* kRecorder = "standin/Recorder";

using Bytes = std::vector<unsigned char>;

// What one read callback saw.
struct Read {
  // A count and not a flag, so that tests can tell a callback that never ran from one that ran
  // twice.
  int calls = 0;
  bool success = false;
  Bytes data;
  std::thread::id thread;
};

// The activity's natives, bound as the VM binds them by name when the library is loaded.
inline void bindNatives() {
  // The initialiser of the static runs once per process; later calls only look at its result.
  static const bool bound = [] {
    JNIEnv& env = JavaVmFixture::env();
    jclass activity = env.FindClass(kActivity);
    // Each signature must match the C parameters after the first two. For example
    // (Z[BLjava/lang/String;)V stands for jboolean, jbyteArray and jstring with no result. The
    // const_casts are there because the struct may declare its text fields as plain char pointers.
    JNINativeMethod natives[] = {
        {const_cast<char*>("nativeOnSignIn"), const_cast<char*>("(Z)V"),
         reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnSignIn)},
        {const_cast<char*>("nativeOnOpenAchievement"), const_cast<char*>("(ZII)V"),
         reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnOpenAchievement)},
        {const_cast<char*>("nativeOnShowCloudSaveUI"), const_cast<char*>("(ZII)V"),
         reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnShowCloudSaveUI)},
        {const_cast<char*>("nativeOnReadCloudSaveData"), const_cast<char*>("(Z[BLjava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnReadCloudSaveData)},
        {const_cast<char*>("nativeOnWriteCloudSaveData"), const_cast<char*>("(Z)V"),
         reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnWriteCloudSaveData)},
        {const_cast<char*>("nativeOnFinishCommon"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnFinishCommon)},
        {const_cast<char*>("nativeOnActivityResult"), const_cast<char*>("(IILjava/lang/Object;)V"),
         reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnActivityResult)},
    };
    // The 7 must equal the number of entries above, or some natives stay unbound or the call reads
    // past the table.
    const bool ok = activity != nullptr && env.RegisterNatives(activity, natives, 7) == JNI_OK;
    env.DeleteLocalRef(activity);
    return ok;
  }();
  ASSERT_TRUE(bound);
}

// The account over the games-services stand-in and a running service, on top of the test
// fixture Base (the screens' tests put it over a running engine).
template <class Base = ::testing::Test>
class AccountFixtureOver : public Base {
protected:
  // The order matters: the VM must exist before natives are bound, and the natives before a job
  // can report back. The helper needs the service's address and certificate before the account
  // uses it.
  void SetUp() override {
    Base::SetUp();
    JavaVmFixture::vm();
    bindNatives();
    services::addGamesServices(*service);
    JniGlue::callStaticVoidMethod(kHelper, "configure", service->baseUrl(), service->certificatePath(),
                                  std::string(servicefixture::kClientKey), std::string(servicefixture::kClientSecret),
                                  std::string(servicefixture::kInterfaceVersion));
    // Faults and recorded calls are kept on the Java side and outlast a test, so both are cleared
    // before the account is made.
    JniGlue::callStaticVoidMethod(kHelper, "clearFaults");
    JniGlue::callStaticVoidMethod(kRecorder, "clear");
    AccountInternal::helperClass() = kHelper;
    account = Account::sharedOrNew(config());
    ASSERT_NE(account, nullptr);
  }
  // Jobs are drained first so that none is still running when the account goes. Both owners, the
  // fixture's pointer and the held one, must be released before the check below.
  void TearDown() override {
    drain();
    account.reset();
    Account::hold(nullptr);
    // An empty config cannot create an account, so a non-null result would mean that somebody
    // still owns the old one.
    EXPECT_EQ(Account::sharedOrNew(Account::AndroidConfig{}), nullptr) << "the account outlived its owners";
    AccountInternal::helperClass() = kHelper;
    JniGlue::callStaticVoidMethod(kHelper, "clearFaults");
    Base::TearDown();
  }

  static Account::AndroidConfig config() {
    Account::AndroidConfig c;
    c.vm = &JavaVmFixture::vm();
    c.activity = JniGlue::getActivity();
    return c;
  }

  // Waits for the helper's jobs, then runs their reports as the main loop does.
  void drain() { ASSERT_TRUE(JniGlue::callStaticBooleanMethod(kHelper, "drain", int64_t{20000})); }
  // Waiting for the helper first makes a frame repeatable: reports of the jobs started so far have
  // arrived when updateForDummy runs them on the calling thread.
  void frame() {
    drain();
    account->updateForDummy();
  }
  // Frames until the account is idle (a sign-in first needs one to start the job behind it).
  void settle() {
    // The limit of four frames turns a job that never reports into a failed test instead of an
    // endless loop.
    for (int i = 0; i < 4 && account->isWaiting(); ++i) frame();
    ASSERT_FALSE(account->isWaiting());
  }
  void signIn() {
    ASSERT_TRUE(account->signin());
    settle();
    ASSERT_TRUE(account->isSignedIn());
  }
  // A fault stays set until clearFaults is called, so it also applies to later jobs of the same
  // test.
  void fault(const char* name) { JniGlue::callStaticVoidMethod(kHelper, "setFault", std::string(name)); }
  // The recorder returns its calls as one text with a call on each line, which is split here.
  static std::vector<std::string> calls() {
    std::istringstream in(JniGlue::callStaticStringMethod(kRecorder, "calls"));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // Compares only the start of each line. A name without its arguments therefore counts the calls
  // whatever they were given.
  static int count(const std::string& prefix) {
    int n = 0;
    for (const std::string& c : calls()) n += c.compare(0, prefix.size(), prefix) == 0;
    return n;
  }
  // The callback keeps a reference to the Read, so that object must live until the callback has
  // run or been dropped.
  static Account::ReadCallback reading(Read& into) {
    return [&into](bool success, const Bytes& data, const std::string&, const std::string&, bool) {
      ++into.calls;
      into.success = success;
      into.data = data;
      into.thread = std::this_thread::get_id();
    };
  }
  void write(const Bytes& data, bool expect) {
    int calls = 0;
    // Starts as the opposite of what is expected, so the check fails if the callback never sets
    // it.
    bool result = !expect;
    ASSERT_TRUE(account->writeCloudSaveData("savedata", data, "savedata", Bytes{1, 2, 3},
                                            [&](bool ok) {
                                              ++calls;
                                              result = ok;
                                            },
                                            false));
    // Must finish before this method returns, because the callback refers to the two locals above.
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, expect);
  }

  servicefixture::RunningService service;
  std::shared_ptr<Account> account;
};

using AccountFixture = AccountFixtureOver<>;

}  // namespace accountfixture
