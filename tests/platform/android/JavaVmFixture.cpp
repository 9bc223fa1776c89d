/*
 * Gives the tests one Java VM per process, started on first use, and the JNI environment of the
 * calling thread. It also runs a test step under a time limit, ending the process if the step
 * hangs.
 */
#include "JavaVmFixture.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "android/JavaVm.h"

// The VM keeps its allocations (its own, and those of its jar reading through zlib) in memory
// the leak checker does not scan.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjli.so\nleak:libzip.so\nleak:libz.so\n";
}

namespace JavaVmFixture {

JavaVM& vm() {
  static JavaVM* const s_vm = [] {
    std::string classPath = tovix2d::JavaVm::standInJar();
    const std::string own = CORVANE_TEST_CLASS_PATH;
    if (!own.empty()) {
      classPath += ":" + own;
    }
    return tovix2d::JavaVm::start(classPath);
  }();
  return *s_vm;
}

JNIEnv& env() {
  // A JNIEnv belongs to one thread, so it is looked up on each call. A step inside runWithin runs
  // on a new thread and must attach before calling this.
  void* e = nullptr;
  if (vm().GetEnv(&e, JNI_VERSION_1_4) != JNI_OK) {
    std::fputs("JavaVmFixture::env() on a thread that is not attached\n", stderr);
    std::abort();
  }
  return *static_cast<JNIEnv*>(e);
}

void runWithin(std::chrono::seconds limit, const std::function<void()>& fn) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread worker([fn, done] {
    try {
      fn();
      done->set_value();
    } catch (...) {
      done->set_exception(std::current_exception());
    }
  });
  if (finished.wait_for(limit) != std::future_status::ready) {
    std::fprintf(stderr, "test step did not finish within %lld s (a lock held?)\n",
                 static_cast<long long>(limit.count()));
    std::fflush(stderr);
    // A stuck worker cannot be joined, and destroying a joinable std::thread would terminate.
    std::_Exit(1);
  }
  worker.join();
  // Rethrows in the caller whatever the step threw.
  finished.get();
}

}  // namespace JavaVmFixture
