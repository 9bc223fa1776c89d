/*
 * Tests how threads attach to the Java VM through Jni::VMHelper and how Jni::EnvHelper looks up
 * classes and reports Java exceptions. Holders taken on one thread share one helper; on a worker
 * thread the first attaches it and the release of the last detaches it. Classes found by one
 * thread can be used by others for as long as some helper that looked them up is alive. Several
 * tests therefore depend on the exact order in which holders are taken and dropped and threads are
 * joined.
 */
#include "Jni/EnvHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ErrorText.h"
#include "Jni/ClassId.h"
#include "Jni/ClassObject.h"
#include "Jni/VMHelper.h"
#include "platform/android/JavaVmFixture.h"

namespace {

constexpr int kJniVersion = 0x10004;

// GetEnv only asks for the state and does not attach the thread, so this check cannot change what
// it measures.
bool attached(JavaVM& vm) {
  void* env = nullptr;
  return vm.GetEnv(&env, kJniVersion) == JNI_OK;
}

class EnvHelperTest : public ::testing::Test {
protected:
  // Must stay above helper, whose initialiser uses it.
  JavaVM& vm = JavaVmFixture::vm();
  Jni::VMHelper helper{vm, kJniVersion};
};

TEST_F(EnvHelperTest, MainThreadReusesOneHelperAndNeverDetaches) {
  {
    Jni::EnvHelperHolder first = helper.envHelper();
    Jni::EnvHelperHolder second = helper.envHelper();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->env(), &JavaVmFixture::env());
  }
  // The VM started on this thread: releasing every holder must leave it attached.
  EXPECT_TRUE(attached(vm));
}

TEST_F(EnvHelperTest, WorkerAttachesOnFirstUseAndDetachesWithItsLastHolder) {
  // Held until after the join: it keeps the class behind fixture alive while the worker, which has
  // not looked it up itself, calls through it.
  Jni::EnvHelperHolder mainHolder = helper.envHelper();
  Jni::ClassId& fixture = mainHolder->classId("jnitest/Fixture");
  std::thread worker([&] {
    EXPECT_FALSE(attached(vm));
    Jni::EnvHelperHolder first = helper.envHelper();
    EXPECT_TRUE(attached(vm));
    {
      // A copy and a fresh request both share the helper of first. When the block ends, first is
      // the only holder left and the thread must still be attached.
      Jni::EnvHelperHolder second = first;
      Jni::EnvHelperHolder third = helper.envHelper();
      EXPECT_EQ(third.get(), first.get());
    }
    EXPECT_TRUE(attached(vm));
    // Assigning an empty pointer drops the last holder, which detaches the thread at once rather
    // than at its end.
    first = std::shared_ptr<Jni::EnvHelper>();
    EXPECT_FALSE(attached(vm));

    // A call without a pinned holder attaches around itself only.
    EXPECT_EQ(fixture.callStaticMethod<std::string>("echo", "short"), "short");
    EXPECT_FALSE(attached(vm));
    // A thread that has been detached can attach again. This holder is released when the lambda
    // returns.
    Jni::EnvHelperHolder again = helper.envHelper();
    EXPECT_TRUE(attached(vm));
  });
  worker.join();
}

TEST_F(EnvHelperTest, ClearKeepsTheHelperAndItsAttachment) {
  std::thread worker([&] {
    Jni::EnvHelperHolder holder = helper.envHelper();
    Jni::EnvHelper* before = holder.get();
    holder->classId("jnitest/FixtureException");
    holder.clear();
    EXPECT_EQ(holder.get(), before);
    EXPECT_TRUE(attached(vm));
    const Jni::EnvHelperHolder& same = holder;
    // Assigning a holder to itself must not release first: this is the only holder here, so the
    // release would detach the thread.
    holder = same;  // the same helper: nothing happens
    EXPECT_TRUE(attached(vm));
  });
  worker.join();
}

TEST_F(EnvHelperTest, UnsupportedVersionIsReportedOnStderrAndRaised) {
  // Building the helper with an unknown version raises nothing; the version is first checked in
  // envHelper(). 0x7fff0000 is 2147418112 in decimal, the number expected in the message.
  Jni::VMHelper future{vm, 0x7fff0000};
  ::testing::internal::CaptureStderr();
  const std::string text = errorText([&] { future.envHelper(); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "JNI version 2147418112not support.\n");
  EXPECT_THAT(text, ::testing::HasSubstr("getOrAttachEnv(jni_version)"));
}

TEST_F(EnvHelperTest, JavaExceptionBecomesRuntimeErrorNamedAfterItsClass) {
  Jni::EnvHelperHolder holder = helper.envHelper();
  Jni::ClassId& fixture = holder->classId("jnitest/Fixture");
  auto instance = fixture.newObject("pip");
  // A call that makes Java throw, with the expected text: the dotted class name, " : " and the
  // message. A null message leaves nothing after the separator.
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"static, own class", [&] { fixture.callStaticMethod<void>("fail", "boom"); }, "jnitest.FixtureException : boom"},
      {"null message", [&] { fixture.callStaticMethod<void>("failWithoutMessage"); },
       "java.lang.IllegalStateException : "},
      {"instance method", [&] { instance->callMethod<std::string>("failAsInstance", "late"); },
       "jnitest.FixtureException : pip: late"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errorText(c.call), c.expected) << c.what;
    // The exception must be cleared once converted, or the next JNI call on this thread would run
    // with it pending.
    EXPECT_FALSE(holder->env()->ExceptionCheck()) << c.what;
    // The environment is usable again right away.
    EXPECT_EQ(fixture.callStaticMethod<std::string>("echo", "next"), "next") << c.what;
  }
}

TEST_F(EnvHelperTest, MissingClassIsReportedLeavesNothingPendingAndIsTriedAgain) {
  Jni::EnvHelperHolder holder = helper.envHelper();
  // The second pass shows that a failed lookup leaves no entry that would later pass for a found
  // class.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::string text = errorText([&] { holder->classId("jnitest/Missing"); });
    EXPECT_THAT(text, ::testing::HasSubstr("cond: class_id == nullptr\njnitest/Missing class not found"));
    EXPECT_FALSE(holder->env()->ExceptionCheck());
  }
}

TEST_F(EnvHelperTest, ClassLookupThatRaisesReleasesTheTableLock) {
  // A lock left held would hang the test, so the whole body runs under a time limit.
  JavaVmFixture::runWithin(std::chrono::seconds(60), [&] {
    Jni::EnvHelperHolder holder = helper.envHelper();
    // Converting the initialiser's error looks classes up again, on this same thread.
    EXPECT_THAT(errorText([&] { holder->classId("jnitest/BrokenInit"); }),
                ::testing::StartsWith("java.lang.ExceptionInInitializerError : "));
    // The check needs a second thread: if the lock can be taken again by its owner, this thread
    // would not notice that it was never released.
    std::thread other([&] {
      Jni::EnvHelperHolder otherHolder = helper.envHelper();
      EXPECT_NO_THROW(otherHolder->classId("java/lang/StringBuilder"));
    });
    other.join();
    // Once failed, the class is gone for good: the VM reports it as not found.
    EXPECT_THAT(errorText([&] { holder->classId("jnitest/BrokenInit"); }),
                ::testing::HasSubstr("jnitest/BrokenInit class not found"));
  });
}

TEST_F(EnvHelperTest, ClassStaysWhileAnyHelperThatLookedItUpLives) {
  Jni::EnvHelperHolder holder = helper.envHelper();
  std::promise<Jni::ClassId*> foundByWorker;
  // Makes the worker keep its holder until the main thread has looked the class up too. Otherwise
  // the class could be dropped in between and the two addresses could differ.
  std::promise<void> mainLookedUp;
  std::thread worker([&] {
    Jni::EnvHelperHolder workerHolder = helper.envHelper();
    foundByWorker.set_value(&workerHolder->classId("java/lang/StringBuilder"));
    mainLookedUp.get_future().wait();
  });
  Jni::ClassId* first = foundByWorker.get_future().get();
  Jni::ClassId& mine = holder->classId("java/lang/StringBuilder");
  EXPECT_EQ(&mine, first);
  mainLookedUp.set_value();
  // After the join the worker's holder is certainly gone, so the call below rests on this thread's
  // lookup alone.
  worker.join();
  // The finder's helper is gone; this thread's reference still holds.
  EXPECT_EQ(mine.newObject("kept")->callMethod<std::string>("toString"), "kept");
}

// Worker threads of the online client enter the library while the main thread does: every
// table (environments, classes, methods) takes concurrent first insertions.
TEST_F(EnvHelperTest, WorkersLookUpAndCallConcurrently) {
  Jni::EnvHelperHolder holder = helper.envHelper();
  // Looked up once here and shared by the workers; holder keeps it valid until they are joined.
  Jni::ClassId& fixture = holder->classId("jnitest/Fixture");
  constexpr int kWorkers = 8;
  constexpr int kRounds = 100;
  // The workers count mismatches in an atomic, and the main thread checks the total once after
  // joining them.
  std::atomic<int> wrong{0};
  // Holds the workers back until all of them exist, so that their first lookups overlap.
  std::atomic<bool> go{false};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    // w is captured by value because the loop changes it while earlier threads are already
    // running.
    workers.emplace_back([&, w] {
      while (!go) {
        std::this_thread::yield();
      }
      // Pins the attachment for all rounds; without it each call would attach and detach around
      // itself.
      Jni::EnvHelperHolder mineHolder = helper.envHelper();
      for (int r = 0; r < kRounds; ++r) {
        // Unique for each worker and round, for example "w3r17", so 8 workers with 100 rounds
        // insert 800 different missing method names.
        const std::string text = "w" + std::to_string(w) + "r" + std::to_string(r);
        if (fixture.callStaticMethod<std::string>("echo", text) != text) {
          ++wrong;
        }
        // Distinct missing names: each one is a new, empty cache entry.
        if (errorText([&] { fixture.methodId(true, "absent" + text, "()V"); }).find("method not found") ==
            std::string::npos) {
          ++wrong;
        }
        if (errorText([&] { mineHolder->classId("jnitest/Absent" + text); }).find("class not found") ==
            std::string::npos) {
          ++wrong;
        }
        if (mineHolder->classId("java/lang/Integer").get() == nullptr) {
          ++wrong;
        }
        // Cache hits while other threads insert.
        for (int hit = 0; hit < 20; ++hit) {
          if (fixture.methodId(true, "echo", "(Ljava/lang/String;)Ljava/lang/String;") == nullptr) {
            ++wrong;
          }
        }
      }
    });
  }
  go = true;
  for (auto& t : workers) {
    t.join();
  }
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
