#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "android/JavaVm.h"

namespace {

// The start as it was: the JDK's own archive only, the serial collector, both compilers.
void startPlainly() {
  const std::string cp = "-Djava.class.path=" + tovix2d::JavaVm::standInJar();
  std::vector<std::string> texts = {cp, "-Xrs", "-XX:-UsePerfData", "-XX:+UseSerialGC", "-Xmx64m",
                                    "-Djava.awt.headless=true"};
  std::vector<JavaVMOption> options;
  for (std::string& t : texts) options.push_back(JavaVMOption{t.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  JavaVM* vm = nullptr;
  void* env = nullptr;
  if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) _exit(1);
  // What the host's start does besides: the activity is made.
  auto* e = static_cast<JNIEnv*>(env);
  jclass cls = e->FindClass("org/tovix2dx/cpp/AppActivity");
  jmethodID init = cls != nullptr ? e->GetMethodID(cls, "<init>", "()V") : nullptr;
  if (init == nullptr || e->NewObject(cls, init) == nullptr) _exit(1);
}

void startAsTheHost() { tovix2d::JavaVm::start(tovix2d::JavaVm::standInClasses()); }

// A process can start one VM: each start runs in a child, which reports its time.
template <void (*Start)()>
void BM_JavaVmStart(benchmark::State& state) {
  for (auto _ : state) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeFds[0]);
      const auto begin = std::chrono::steady_clock::now();
      Start();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      const bool sent = ::write(pipeFds[1], &seconds, sizeof seconds) == static_cast<ssize_t>(sizeof seconds);
      _exit(sent ? 0 : 1);
    }
    ::close(pipeFds[1]);
    double seconds = 0.0;
    const bool got = child > 0 && ::read(pipeFds[0], &seconds, sizeof seconds) == static_cast<ssize_t>(sizeof seconds);
    ::close(pipeFds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the VM did not start");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK_TEMPLATE(BM_JavaVmStart, startAsTheHost)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK_TEMPLATE(BM_JavaVmStart, startPlainly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
