#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchTempFolder.h"
#include "Corvane/Network/Qen.h"
#include "GameData/SynGameOnline.h"
#include "android/JavaVm.h"
#include "android/JniGlue.h"
#include "services/Catalogue.h"
#include "services/Service.h"
#include "tovix2d/base/AsyncTaskPool.h"

namespace {

using Corvane::Network::Qen;

constexpr const char* kTitle = "20261229";
constexpr const char* kKey = "bench-key-012345";
constexpr const char* kSecret = "bench-secret";
constexpr const char* kVersion = "1.0";

services::Service& service() {
  static std::unique_ptr<services::Service> s_service = [] {
    services::ServiceSettings settings;
    settings.titleCode = kTitle;
    settings.clientKey = kKey;
    settings.clientSecret = kSecret;
    settings.interfaceVersion = kVersion;
    settings.certificateFolder = BenchTemp::makeFolder("client-service");
    auto s = std::make_unique<services::Service>(settings);
    services::addCatalogue(*s, [] { return static_cast<int64_t>(std::time(nullptr)); });
    s->start();
    return s;
  }();
  return *s_service;
}

uint64_t g_frame = 0;

// One frame of the game as far as the client sees it.
void frame() { tovix2d::AsyncTaskPool::dispatchCompletions(++g_frame); }

std::shared_ptr<Qen> client() {
  JavaVM* vm = tovix2d::JavaVm::start(tovix2d::JavaVm::standInJar());
  tovix2d::JniGlue::setJavaVM(vm);
  tovix2d::JniGlue::callStaticVoidMethod("com/harlo_vinte/qen/QEN", "setTrustedCertificate",
                                         service().certificatePath());
  Qen::LoginSettings login;
  login.url = service().baseUrl();
  login.titleCode = kTitle;
  login.clientKey = login.developmentClientKey = kKey;
  login.clientSecret = login.developmentClientSecret = kSecret;
  login.interfaceVersion = kVersion;
  Qen::setLoginSettings(login);
  std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
  auto qen = Qen::sharedOrNew();
  qen->initialize();
  while (!qen->isIdle()) frame();
  return qen;
}

// A request started, polled once a frame until idle, as a screen does.
void BM_ServerTimeThroughTheClient(benchmark::State& state) {
  auto qen = client();
  unsigned long time = 0;
  for (auto _ : state) {
    qen->getServerUnixTime(time);
    while (!qen->isIdle()) frame();
  }
  benchmark::DoNotOptimize(time);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServerTimeThroughTheClient)->Unit(benchmark::kMicrosecond);

// What polling costs a frame while a request waits on the worker.
void BM_PollingAFrame(benchmark::State& state) {
  auto qen = client();
  std::vector<Qen::MessageId> ids;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qen->isIdle());
    frame();
    if (qen->isIdle()) {
      state.PauseTiming();
      qen->getMessageId(ids);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PollingAFrame);

}  // namespace
