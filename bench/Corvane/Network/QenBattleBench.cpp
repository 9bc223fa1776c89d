#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchTempFolder.h"
#include "Corvane/Network/Qen.h"
#include "Corvane/Network/QenBattle.h"
#include "FakeQen.h"
#include "GameData/SynGameOnline.h"
#include "android/JavaVm.h"
#include "android/JniGlue.h"
#include "services/Catalogue.h"
#include "services/Service.h"
#include "tovix2d/base/AsyncTaskPool.h"

namespace {

using Corvane::Network::Qen;
using Corvane::Network::QenBattle;

constexpr const char* kTitle = "20261230";
constexpr const char* kKey = "bench-key-543210";
constexpr const char* kSecret = "bench-secret";
constexpr const char* kVersion = "1.0";

services::Service& service() {
  static std::unique_ptr<services::Service> s_service = [] {
    services::ServiceSettings settings;
    settings.titleCode = kTitle;
    settings.clientKey = kKey;
    settings.clientSecret = kSecret;
    settings.interfaceVersion = kVersion;
    settings.certificateFolder = BenchTemp::makeFolder("battle-service");
    auto s = std::make_unique<services::Service>(settings);
    services::addCatalogue(*s, [] { return static_cast<int64_t>(std::time(nullptr)); });
    s->start();
    return s;
  }();
  return *s_service;
}

uint64_t g_frame = 0;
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

void waitIdle(Qen& qen) {
  while (!qen.isIdle()) frame();
}

// One packet list through the service and back, the way the transport carries it: sent, its
// id listed, then fetched.
void BM_MessageRoundTripOnLoopback(benchmark::State& state) {
  auto qen = client();
  const std::vector<int8_t> body =
      Corvane::Network::writePacketList({QenBattle::Packet{QenBattle::Data, std::vector<int8_t>(72, 1)}});
  unsigned long sendTime = 1;
  std::vector<Qen::MessageId> ids;
  Qen::ReceiveMessageResult result;
  for (auto _ : state) {
    qen->sendMessage(qen->friendCode(), body, sendTime++);
    waitIdle(*qen);
    qen->getMessageId(ids);
    waitIdle(*qen);
    if (ids.empty()) {
      state.SkipWithError("the message was not listed");
      break;
    }
    qen->receiveMessage(result, ids.front().messageId);
    waitIdle(*qen);
    if (!result.received) {
      state.SkipWithError("the message was not fetched");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MessageRoundTripOnLoopback)->Unit(benchmark::kMicrosecond);

// A connected transport with nothing to do: what one frame of it costs.
void BM_IdleConnectionFrame(benchmark::State& state) {
  FakeQen::FrameClock clock;
  FakeQen::Service fake;
  fake.config.messagePollInterval = 6;
  fake.config.matchingPollInterval = 1;
  fake.scriptedOpponent = "peer";
  auto qen = std::make_shared<FakeQen::Client>(fake, "self");
  auto transport = QenBattle::create(qen);
  transport->startMatching("self", Qen::MATCHING_TYPE_ANYBODY, 0, 0, "", false, 30);
  for (int i = 0; i < 600 && !transport->isConnected(); ++i) {
    clock.step();
    transport->update();
  }
  if (!transport->isConnected()) state.SkipWithError("not connected");
  // Opponent traffic keeps the connection alive; the frames between are the idle ones.
  uint64_t stamp = 1000;
  int frames = 0;
  for (auto _ : state) {
    clock.step();
    transport->update();
    if (++frames % 300 == 0) {
      state.PauseTiming();
      fake.post("peer", "self", ++stamp, {QenBattle::Packet{QenBattle::KeepAlive, {}}});
      fake.sent.clear();
      state.ResumeTiming();
    }
  }
  if (transport->hasFinished()) state.SkipWithError("the connection ended");
}
BENCHMARK(BM_IdleConnectionFrame);

// Frames from the last word of the opponent to the end of the connection, against the
// 20-second time-out (60 frames a second).
void BM_TimeOutAccuracy(benchmark::State& state) {
  double late = 0.0;
  for (auto _ : state) {
    FakeQen::FrameClock clock;
    FakeQen::Service fake;
    fake.config.messagePollInterval = 6;
    fake.config.matchingPollInterval = 1;
    fake.scriptedOpponent = "peer";
    auto qen = std::make_shared<FakeQen::Client>(fake, "self");
    auto transport = QenBattle::create(qen);
    transport->startMatching("self", Qen::MATCHING_TYPE_ANYBODY, 0, 0, "", false, 30);
    while (!transport->isConnected()) {
      clock.step();
      transport->update();
    }
    const double from = clock.now();
    while (!transport->hasFinished()) {
      clock.step();
      transport->update();
    }
    late = clock.now() - from - 20.0;
  }
  state.counters["late_ms"] = late * 1000.0;
}
BENCHMARK(BM_TimeOutAccuracy)->Unit(benchmark::kMillisecond);

}  // namespace
