#include "HostService.h"

#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <thread>

#include "Corvane/Network/Qen.h"
#include "android/JavaVm.h"
#include "android/JniGlue.h"
#include "services/Catalogue.h"
#include "services/GamesServices.h"
#include "services/Service.h"
#include "services/Settings.h"
#include "tovix2d/base/Clock.h"

extern "C" {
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
    if (env != nullptr) env->ExceptionClear();
    *error = "the activity class is not in the stand-in jar";
    return false;
  }
  auto native = [](const char* name, const char* signature, void* fn) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), fn};
  };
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

HostService::HostService() = default;

HostService::~HostService() {
  if (!m_url.empty()) Corvane::Network::Qen::setLoginSettings({});
  m_service.reset();
  if (!m_folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
}

bool HostService::open(const HostOptions& options, Trace& trace, std::string* error) {
  if (options.service.empty()) {
    return true;
  }
  std::string certificate = options.serviceCertificate;
  // The online client logs in, and the games helper signs in, with the deployment settings of
  // the service they speak to.
  services::ServiceSettings settings;
  try {
    if (options.service == "start") {
      settings = services::readSettings(options.serviceSettings);
      std::string pattern = (std::filesystem::temp_directory_path() / "corvane-host-service-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) {
        *error = "--service start: no folder for the certificate";
        return false;
      }
      m_folder = pattern;
      settings.certificateFolder = m_folder;
      // Settings naming no seeds take those the data builder wrote beside the game's data.
      const std::filesystem::path seeds = std::filesystem::path(options.dataRoot) / "service";
      if (settings.seedFolder.empty() && std::filesystem::is_directory(seeds)) settings.seedFolder = seeds.string();
      m_service = std::make_unique<services::Service>(settings);
      // The service here keeps the run's time (pinned as the game's: which notices stand, the
      // server time the game stores) and the run's seed draws the account the game saves, so
      // the same input and seed run the same, and a replay repeats its hashes.
      const auto clock = [] { return static_cast<int64_t>(tovix2d::Clock::nowSeconds()); };
      m_service->setClock(clock);
      auto codes = std::make_shared<std::mt19937>(options.seed);
      m_service->setFriendCodeSource([codes] {
        std::string code;
        std::uniform_int_distribution<int> digit(0, 9);
        for (int i = 0; i < 12; ++i) code.push_back(static_cast<char>('0' + digit(*codes)));
        return code;
      });
      services::addGamesServices(*m_service);
      services::addCatalogue(*m_service, clock, settings.seedFolder);
      m_service->start();
      m_url = m_service->baseUrl();
      certificate = m_service->certificatePath();
    } else {
      if (options.service.rfind("https://", 0) != 0) {
        *error = "--service wants start or an https:// URL, not \"" + options.service + "\"";
        return false;
      }
      if (certificate.empty() || !std::ifstream(certificate)) {
        *error = "--service " + options.service + " needs --service-certificate with the service's PEM file";
        return false;
      }
      m_url = options.service;
      // The games helper signs in with the client settings when they are at hand; without
      // them the running service refuses its sign-in.
      if (std::ifstream(options.serviceSettings)) settings = services::readSettings(options.serviceSettings);
    }
    tovix2d::JavaVm::start(tovix2d::JavaVm::standInJar());
  } catch (const std::exception& e) {
    *error = std::string("--service: ") + e.what();
    return false;
  }
  tovix2d::JniGlue::callStaticVoidMethod("com/harlo_vinte/qen/QEN", "setTrustedCertificate", certificate);
  if (m_service) tovix2d::JniGlue::callStaticVoidMethod("com/harlo_vinte/qen/QEN", "pinUuids", static_cast<int64_t>(options.seed));
  if (!bindActivityNatives(error)) {
    *error = "--service: " + *error;
    return false;
  }
  tovix2d::JniGlue::callStaticVoidMethod("googleplay/services/game/helper/GameServicesClientHelper", "configure",
                                         m_url, certificate, settings.clientKey, settings.clientSecret,
                                         settings.interfaceVersion);
  Corvane::Network::Qen::LoginSettings login;
  // Without the settings the client stays offline.
  login.url = settings.titleCode.empty() ? std::string() : m_url;
  login.titleCode = settings.titleCode;
  login.clientKey = login.developmentClientKey = settings.clientKey;
  login.clientSecret = login.developmentClientSecret = settings.clientSecret;
  login.interfaceVersion = settings.interfaceVersion;
  Corvane::Network::Qen::setLoginSettings(login);
  trace.line("service: " + m_url + (m_service ? " (started here)" : " (running)") + ", certificate " + certificate);
  return true;
}

}  // namespace host
