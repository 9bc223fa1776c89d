// Another player's search and withdrawal while many searches are held, each wanting a player
// who is not searching (so none meets): held by as many accounts, or all by one account (which
// keeps only its last). On the catalogue itself, without the HTTPS round trip.
#include <benchmark/benchmark.h>

#include <string>

#include "services/Catalogue.h"

namespace {

using services::Fields;

void BM_SearchAndWithdrawAmongHeld(benchmark::State& state) {
  const auto held = static_cast<int>(state.range(0));
  const bool oneAccount = state.range(1) == 1;
  services::Store store(":memory:");
  services::Catalogue catalogue([] { return int64_t{1700000000}; });
  const auto ask = [&](const std::string& me, const std::string& path, const Fields& in, Fields& out) {
    services::RequestContext context{me, store};
    return catalogue.handle(path, in, out, context);
  };
  Fields wish{{"Type", "1"},         {"Display-Friend-Code", "000000000"}, {"Expand-Search", "0"},
              {"Time-Out", "600"},   {"Battle-Name", "held"}};
  Fields out;
  for (int i = 0; i < held; ++i) {
    wish["Type"] = std::to_string(1 + i % 3);
    ask(oneAccount ? std::string("holder") : "holder" + std::to_string(i), "corvane/requestrival", wish, out);
  }
  const Fields mine{{"Type", "1"},       {"Display-Friend-Code", ""}, {"Expand-Search", "0"},
                    {"Time-Out", "30"},  {"Battle-Name", "mine"}};
  for (auto _ : state) {
    ask("another", "corvane/requestrival", mine, out);
    const std::string id = out["Request-Id"];
    ask("another", "corvane/cancelrival", {{"Request-Id", id}}, out);
  }
  state.SetLabel(oneAccount ? "held by one account" : "one held by each account");
}
BENCHMARK(BM_SearchAndWithdrawAmongHeld)
    ->ArgsProduct({{0, 11200, 100000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
