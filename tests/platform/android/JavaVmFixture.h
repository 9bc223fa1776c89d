#pragma once

#include <jni.h>

#include <chrono>
#include <functional>

// The tests' Java VM: the stand-in jar and the test's own classes (CORVANE_TEST_CLASS_PATH)
// on the class path. Started on first use, on the calling thread (the test's main thread),
// and kept for the whole process: a process can start only one.
namespace JavaVmFixture {

JavaVM& vm();
JNIEnv& env();

// Runs fn on a new thread and ends the process when it takes longer than the limit, so that
// a lock that is never released fails the test instead of hanging it.
void runWithin(std::chrono::seconds limit, const std::function<void()>& fn);

}  // namespace JavaVmFixture
