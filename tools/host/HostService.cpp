/*
 * Connects a run to its online service through a module loaded with dlopen on first use. open()
 * has the module start or check the service, starts the Java VM, and then passes the resulting
 * endpoint to the Java client, the games helper and the game's login settings. The destructor
 * takes the login settings back before it closes the service. The activity's natives and the games
 * helper's job control are free functions, which need no HostService object.
 */
#include "HostService.h"

#include <dlfcn.h>

#include <cstdint>
#include <exception>
#include <iterator>

#include "Corvane/Network/Qen.h"
#include "HostServiceModule.h"
#include "android/JavaVm.h"
#include "android/JniGlue.h"

extern "C" {
// Only declared here, so that bindActivityNatives() can take their addresses. The parameters after
// JNIEnv* and jclass must agree with the signature strings there.
void Java_org_tovix2dx_cpp_AppActivity_nativeOnSignIn(JNIEnv*, jclass, jboolean);
void Java_org_tovix2dx_cpp_AppActivity_nativeOnOpenAchievement(JNIEnv*, jclass, jboolean, jint, jint);
void Java_org_tovix2dx_cpp_AppActivity_nativeOnShowCloudSaveUI(JNIEnv*, jclass, jboolean, jint, jint);
void Java_org_tovix2dx_cpp_AppActivity_nativeOnReadCloudSaveData(JNIEnv*, jclass, jboolean, jbyteArray, jstring);
void Java_org_tovix2dx_cpp_AppActivity_nativeOnWriteCloudSaveData(JNIEnv*, jclass, jboolean);
void Java_org_tovix2dx_cpp_AppActivity_nativeOnFinishCommon(JNIEnv*, jclass);
void Java_org_tovix2dx_cpp_AppActivity_nativeOnActivityResult(JNIEnv*, jclass, jint, jint, jobject);
}

namespace host {

bool bindActivityNatives(std::string* error) {
  JNIEnv* env = tovix2d::JniGlue::getEnv();
  jclass activity = env != nullptr ? env->FindClass("org/tovix2dx/cpp/AppActivity") : nullptr;
  if (activity == nullptr) {
    // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed until
    // it is cleared.
    if (env != nullptr) env->ExceptionClear();
    *error = "the activity class is not in the stand-in jar";
    return false;
  }
  // JNI's struct has non-const char pointers; the casts only fit the literals to it.
  auto native = [](const char* name, const char* signature, void* fn) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), fn};
  };
  // Each signature lists the Java parameters without the environment and class:
  // "(Z[BLjava/lang/String;)V" is a boolean, a byte array and a String, returning nothing. A name
  // or signature the Java class does not declare makes the registration fail.
  const JNINativeMethod natives[] = {
      native("nativeOnSignIn", "(Z)V", reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnSignIn)),
      native("nativeOnOpenAchievement", "(ZII)V",
             reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnOpenAchievement)),
      native("nativeOnShowCloudSaveUI", "(ZII)V",
             reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnShowCloudSaveUI)),
      native("nativeOnReadCloudSaveData", "(Z[BLjava/lang/String;)V",
             reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnReadCloudSaveData)),
      native("nativeOnWriteCloudSaveData", "(Z)V",
             reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnWriteCloudSaveData)),
      native("nativeOnFinishCommon", "()V",
             reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnFinishCommon)),
      native("nativeOnActivityResult", "(IILjava/lang/Object;)V",
             reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnActivityResult)),
  };
  const bool ok = env->RegisterNatives(activity, natives, static_cast<jint>(std::size(natives))) == JNI_OK;
  // Released by hand, because a local reference made outside a Java call is not freed by a return
  // to Java. JNI permits this call even with an exception pending.
  env->DeleteLocalRef(activity);
  if (!ok) {
    env->ExceptionClear();
    *error = "the activity's natives could not be bound";
  }
  return ok;
}

namespace {
constexpr const char* kGamesHelper = "googleplay/services/game/helper/GameServicesClientHelper";
}  // namespace

void holdGamesJobs(bool on) { tovix2d::JniGlue::callStaticVoidMethod(kGamesHelper, "holdJobsUntilSettled", on); }

void settleGamesJobs() { tovix2d::JniGlue::callStaticVoidMethod(kGamesHelper, "settle"); }

namespace {
// The module is loaded by its full build path, as the Java stand-ins are found; it stays
// loaded: its TLS library keeps state until the process ends.
void* serviceFunction(const char* name, std::string* error) {
  // The static runs dlopen once per process and keeps a failure as well, so later calls do not try
  // again. RTLD_NOW makes unresolved functions fail here instead of at their first call.
  static void* const module = ::dlopen(CORVANE_HOST_SERVICE_MODULE, RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    // dlerror hands out a message once, so a later call after the same failure may get null and
    // report "unknown reason".
    const char* why = ::dlerror();
    *error = std::string("--service: the service module cannot be loaded: ") + (why != nullptr ? why : "unknown reason");
    return nullptr;
  }
  void* function = ::dlsym(module, name);
  if (function == nullptr) *error = std::string("--service: the service module has no function ") + name;
  return function;
}
}  // namespace

HostService::HostService() = default;

HostService::~HostService() {
  // m_url is set only once the module has opened and the VM runs, so a run without a service
  // leaves the login settings alone.
  if (!m_url.empty()) Corvane::Network::Qen::setLoginSettings({});
  if (m_service != nullptr) {
    std::string ignored;
    // The handle was allocated inside the module, so the module's own function deletes it.
    if (auto* close = reinterpret_cast<void (*)(void*)>(serviceFunction("corvaneHostServiceClose", &ignored))) {
      close(m_service);
    }
  }
}

bool HostService::open(const HostOptions& options, Trace& trace, std::string* error) {
  if (options.service.empty()) {
    return true;
  }
  using Open = void* (*)(const HostOptions*, ServiceEndpoint*, std::string*);
  // dlsym checks no types: Open must match the declaration of corvaneHostServiceOpen in
  // HostServiceModule.h.
  auto* openService = reinterpret_cast<Open>(serviceFunction("corvaneHostServiceOpen", error));
  if (openService == nullptr) return false;
  ServiceEndpoint endpoint;
  // Null means failure only. For a running service's URL the module also answers a handle, one
  // that holds no service. From here on a failed step just returns false, and the destructor
  // closes what was opened.
  m_service = openService(&options, &endpoint, error);
  if (m_service == nullptr) return false;
  try {
    // The VM must run before the JniGlue calls below.
    tovix2d::JavaVm::start(tovix2d::JavaVm::standInClasses());
  } catch (const std::exception& e) {
    *error = std::string("--service: ") + e.what();
    return false;
  }
  m_url = endpoint.url;
  const std::string& certificate = endpoint.certificate;
  tovix2d::JniGlue::callStaticVoidMethod("com/harlo_vinte/qen/QEN", "setTrustedCertificate", certificate);
  // Only a service started here gets the seed, which also draws that service's friend codes.
  // Widened to 64 bits, a seed above 2147483647 stays positive in Java's signed types.
  if (endpoint.startedHere) {
    tovix2d::JniGlue::callStaticVoidMethod("com/harlo_vinte/qen/QEN", "pinUuids", static_cast<int64_t>(options.seed));
  }
  // The function's message names no option, so the prefix is added here.
  if (!bindActivityNatives(error)) {
    *error = "--service: " + *error;
    return false;
  }
  tovix2d::JniGlue::callStaticVoidMethod("googleplay/services/game/helper/GameServicesClientHelper", "configure",
                                         m_url, certificate, endpoint.clientKey, endpoint.clientSecret,
                                         endpoint.interfaceVersion);
  Corvane::Network::Qen::LoginSettings login;
  // Without the settings the client stays offline.
  login.url = endpoint.titleCode.empty() ? std::string() : m_url;
  login.titleCode = endpoint.titleCode;
  // The normal and the development pair get the same key and secret, so it does not matter which
  // one the client uses.
  login.clientKey = login.developmentClientKey = endpoint.clientKey;
  login.clientSecret = login.developmentClientSecret = endpoint.clientSecret;
  login.interfaceVersion = endpoint.interfaceVersion;
  Corvane::Network::Qen::setLoginSettings(login);
  trace.line("service: " + m_url + (endpoint.startedHere ? " (started here)" : " (running)") + ", certificate " +
             certificate);
  return true;
}

}  // namespace host
