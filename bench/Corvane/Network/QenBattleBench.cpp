#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Corvane/Network/Qen.h"
#include "Corvane/Network/QenBattle.h"
#include "FakeQen.h"
#include "LoopbackClient.h"

namespace {

using Corvane::Network::Qen;
using Corvane::Network::QenBattle;

using LoopbackClient::client;
using LoopbackClient::waitIdle;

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
// By the wall clock: the service's threads do most of the work, and a busy machine's time
// taken from the main thread is time the player waits.
BENCHMARK(BM_MessageRoundTripOnLoopback)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A connected transport with nothing to do: what one frame of it costs.
void BM_IdleConnectionFrame(benchmark::State& state) {
  FakeQen::FrameClock clock;
  FakeQen::Service fake;
  fake.config.messagePollInterval = 6;
  fake.config.matchingPollInterval = 1;
  fake.scriptedOpponent = "peer";
  auto qen = std::make_shared<FakeQen::Client>(fake, "self");
  auto transport = QenBattle::create(qen);
  transport->startMatching("self", Qen::MATCHING_TYPE_ANY, 0, 0, "", false, 30);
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
BENCHMARK(BM_IdleConnectionFrame)->UseRealTime();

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
    transport->startMatching("self", Qen::MATCHING_TYPE_ANY, 0, 0, "", false, 30);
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
BENCHMARK(BM_TimeOutAccuracy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
