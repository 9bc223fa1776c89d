#include <benchmark/benchmark.h>

#include "android/JavaVm.h"
#include "android/JniGlue.h"

namespace {

constexpr const char* kHelper = "org/tovix2dx/lib/Tovix2dxHelper";

JNIEnv* env() {
  static JavaVM* const vm = tovix2d::JavaVm::start(tovix2d::JavaVm::standInJar());
  (void)vm;
  return tovix2d::JniGlue::getEnv();
}

// The stand-in records every call; its record is emptied now and then (both loops alike),
// or the VM's small heap fills.
void clearRecord(unsigned& calls) {
  if ((++calls & 4095u) == 0) tovix2d::JniGlue::callStaticVoidMethod("standin/Recorder", "clear");
}

// What the director asks every frame.
void BM_IsShowDialogKept(benchmark::State& state) {
  if (env() == nullptr) {
    state.SkipWithError("no Java VM");
    return;
  }
  unsigned calls = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovix2d::JniGlue::callStaticBooleanMethod(kHelper, "isShowDialog"));
    clearRecord(calls);
  }
}
BENCHMARK(BM_IsShowDialogKept);

// The peer: the class and the method found again for every call.
void BM_IsShowDialogLookedUp(benchmark::State& state) {
  JNIEnv* e = env();
  if (e == nullptr) {
    state.SkipWithError("no Java VM");
    return;
  }
  unsigned calls = 0;
  for (auto _ : state) {
    jclass cls = e->FindClass(kHelper);
    jmethodID id = e->GetStaticMethodID(cls, "isShowDialog", "()Z");
    benchmark::DoNotOptimize(e->CallStaticBooleanMethod(cls, id));
    e->DeleteLocalRef(cls);
    clearRecord(calls);
  }
}
BENCHMARK(BM_IsShowDialogLookedUp);

}  // namespace
