/*
 * Starts a local service once per process and connects the game's client to it over its base URL.
 * client() takes the address and certificate from service(), logs in, and returns when the client
 * is idle. Replies arrive only while frames are run, so callers follow each request with
 * waitIdle(), which keeps calling frame().
 */
#pragma once

#include <cstring>
#include <ctime>
#include <memory>

#include "BenchTempFolder.h"
#include "Corvane/Network/Qen.h"
#include "GameData/SynGameOnline.h"
#include "android/JavaVm.h"
#include "android/JniGlue.h"
#include "services/Catalogue.h"
#include "services/Service.h"
#include "tovix2d/base/AsyncTaskPool.h"

// The loopback service of one benchmark run and the game's client logged in to it, polled once
// a frame as the screens do.
namespace LoopbackClient {

inline services::Service& service() {
  static std::unique_ptr<services::Service> s_service = [] {
    services::ServiceSettings settings;
    settings.titleCode = "20261229";
    settings.clientKey = "bench-key-012345";
    settings.clientSecret = "bench-secret";
    settings.interfaceVersion = "1.0";
    settings.certificateFolder = BenchTemp::makeFolder("client-service");
    auto s = std::make_unique<services::Service>(settings);
    services::addCatalogue(*s, [] { return static_cast<int64_t>(std::time(nullptr)); });
    s->start();
    return s;
  }();
  return *s_service;
}

// One frame of the game as far as the client sees it.
inline void frame() {
  // Counts on for the whole process and is raised before use, so the first dispatch gets 1 and no
  // number comes twice.
  static uint64_t s_frame = 0;
  tovix2d::AsyncTaskPool::dispatchCompletions(++s_frame);
}

// Has no time limit: it returns once the client reports idle, and at once if it already is.
inline void waitIdle(Corvane::Network::Qen& qen) {
  while (!qen.isIdle()) frame();
}

inline std::shared_ptr<Corvane::Network::Qen> client() {
  using Corvane::Network::Qen;
  // The order matters: the Java machine must run before the certificate call, and certificate and
  // login settings must be in place before initialize().
  JavaVM* vm = tovix2d::JavaVm::start(tovix2d::JavaVm::standInJar());
  tovix2d::JniGlue::setJavaVM(vm);
  tovix2d::JniGlue::callStaticVoidMethod("com/harlo_vinte/qen/QEN", "setTrustedCertificate",
                                         service().certificatePath());
  Qen::LoginSettings login;
  login.url = service().baseUrl();
  login.titleCode = "20261229";
  login.clientKey = login.developmentClientKey = "bench-key-012345";
  login.clientSecret = login.developmentClientSecret = "bench-secret";
  login.interfaceVersion = "1.0";
  Qen::setLoginSettings(login);
  std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
  auto qen = Qen::sharedOrNew();
  qen->initialize();
  waitIdle(*qen);
  return qen;
}

}  // namespace LoopbackClient
