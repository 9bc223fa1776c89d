#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Corvane/Network/Qen.h"
#include "LoopbackClient.h"

namespace {

using Corvane::Network::Qen;

using LoopbackClient::client;
using LoopbackClient::frame;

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
