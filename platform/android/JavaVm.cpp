#include "android/JavaVm.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "android/JniGlue.h"
#include "android/log.h"

namespace tovix2d {

namespace {
const char* const kActivityClass = "org/tovix2dx/cpp/AppActivity";

void handOver(JavaVM* vm, JNIEnv* env) {
  JniGlue::setJavaVM(vm);
  if (JniGlue::getActivity() != nullptr) {
    return;
  }
  jclass cls = env->FindClass(kActivityClass);
  if (cls == nullptr) {
    env->ExceptionClear();
    throw std::runtime_error(std::string("Java VM: no activity class ") + kActivityClass + " on the class path");
  }
  jmethodID init = env->GetMethodID(cls, "<init>", "()V");
  jobject activity = init != nullptr ? env->NewObject(cls, init) : nullptr;
  const bool failed = JniGlue::checkAndClearException(env) || activity == nullptr;
  env->DeleteLocalRef(cls);
  if (failed) {
    throw std::runtime_error("Java VM: the activity could not be made");
  }
  JniGlue::setActivity(activity);
  env->DeleteLocalRef(activity);
}

// The build's archive, or empty with a warning when it is missing or empty: without one the
// VM shares nothing at all, not even the JDK's own start-up classes, which it does map
// without an archive of its own.
std::string usableArchive() {
  const std::string archive = JavaVm::standInArchive();
  std::error_code sizeError;
  const auto size = std::filesystem::file_size(archive, sizeError);
  if (!sizeError && size > 0) return archive;
  __android_log_print(ANDROID_LOG_WARN, "JavaVm",
                      "the class-data-sharing archive %s is missing or empty: the Java VM starts without it, slower "
                      "(build the target corvane_java_archive)",
                      archive.c_str());
  return std::string();
}
}  // namespace

JavaVM* JavaVm::start(const std::string& classPath) {
  JavaVM* vm = nullptr;
  jsize count = 0;
  if (JNI_GetCreatedJavaVMs(&vm, 1, &count) == JNI_OK && count > 0) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) {
      throw std::runtime_error("Java VM: already running, and this thread is not attached to it");
    }
    handOver(vm, static_cast<JNIEnv*>(env));
    return vm;
  }

  std::string cp = "-Djava.class.path=" + classPath;
  std::vector<JavaVMOption> options;
  auto add = [&options](const char* text) { options.push_back(JavaVMOption{const_cast<char*>(text), nullptr}); };
  add(cp.c_str());
  add("-Xrs");                  // leaves SIGINT, SIGTERM and SIGQUIT to the process
  add("-XX:-UsePerfData");      // no files in the temporary folder
  add("-Xmx64m");               // a small heap for a few stand-in classes
  add("-Djava.awt.headless=true");
  // A pooled connection is dropped well before the service's idle timeout closes it, so a
  // request never goes out on a connection the service is just closing (a POST is not retried).
  add("-Djdk.httpclient.keepalive.timeout=2");
  add("-XX:+DisableAttachMechanism");  // no attach listener thread: nothing attaches to the host
  // Start-up is most of what the VM does here. The build's archive of the JDK's start-up
  // classes is mapped in place of loading them; its archived objects need the G1
  // collector, and the heap size and collector it was dumped with (ShareArchive.cmake), or
  // they are relocated. One collector thread and the quick compiler alone keep the threads few.
  // The archive is mapped where it was dumped when that address is free, and only relocated
  // when it is not: relocating it at every start, the default, costs a third of the start.
  const std::string archive = usableArchive();
  const std::string shared = "-XX:SharedArchiveFile=" + archive;
  if (!archive.empty()) add(shared.c_str());
  add("-XX:+UseG1GC");
  add("-XX:ParallelGCThreads=1");
  add("-XX:ConcGCThreads=1");
  add("-XX:TieredStopAtLevel=1");
  // The phone's HTTPS, TLS and crypto code is compiled ahead; here it is interpreted until hot.
  // Compiled after a twentieth of the usual calls, it is ready by the end of the login, instead
  // of being compiled and interpreted through a duel's first turns (most of their processor
  // time); the offline game hardly calls it.
  add("-XX:CompileCommand=quiet");
  add("-XX:CompileCommand=CompileThresholdScaling,jdk.internal.net.http.*::*,0.05");
  add("-XX:CompileCommand=CompileThresholdScaling,java.util.concurrent.*::*,0.05");
  add("-XX:CompileCommand=CompileThresholdScaling,sun.security.ssl.*::*,0.05");
  add("-XX:CompileCommand=CompileThresholdScaling,sun.nio.ch.*::*,0.05");
  add("-XX:CompileCommand=CompileThresholdScaling,com.sun.crypto.provider.*::*,0.05");
  add("-XX:CompileCommand=CompileThresholdScaling,javax.crypto.*::*,0.05");
  add("-XX:CompileCommand=CompileThresholdScaling,java.nio.*::*,0.05");
  add("-XX:CompileCommand=CompileThresholdScaling,java.net.*::*,0.05");
  add("-XX:+UnlockDiagnosticVMOptions");
  add("-XX:ArchiveRelocationMode=0");

  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;

  void* env = nullptr;
  const jint rc = JNI_CreateJavaVM(&vm, &env, &args);
  if (rc != JNI_OK) {
    throw std::runtime_error("Java VM: JNI_CreateJavaVM failed with " + std::to_string(rc));
  }
  handOver(vm, static_cast<JNIEnv*>(env));
  return vm;
}

std::string JavaVm::standInJar() { return CORVANE_JAVA_STANDIN_JAR; }

std::string JavaVm::standInClasses() {
  std::string path = standInJar();
  const std::size_t dot = path.rfind(".jar");
  if (dot != std::string::npos && dot + 4 == path.size()) path.erase(dot);
  return path;
}

std::string JavaVm::standInArchive() { return standInClasses() + ".jsa"; }

}  // namespace tovix2d
