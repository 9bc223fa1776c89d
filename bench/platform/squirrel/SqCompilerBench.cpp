// A 1 MB constant table (10,000 rows of mixed values): compiling it, compiling and running it,
// restoring it from its compiled bytes, against Lua 5.4 loading the same data.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <lua.hpp>
#include <squirrel.h>

#include "Script/ConstRes.h"

namespace {

constexpr int kRows = 10000;

std::string row(int i, bool lua) {
  std::string r = "  { id = " + std::to_string(i) + ", name = \"monster_" + std::to_string(i) + "\", rate = " +
                  std::to_string(i % 97) + ".125, hp = 0x" + std::to_string(1000 + i % 9000) + ", flags = " +
                  (lua ? "{" : "[") + std::to_string(i % 2) + ", 0, 1, " + std::to_string(i % 5) + (lua ? "}" : "]") +
                  ", on = " + (i % 3 == 0 ? "true" : "false") + ", grp = " + (lua ? "99" : "'c'") +
                  ", [7] = -" + std::to_string(i % 13) + ".5 },\n";
  return r;
}

const std::string& squirrelScript() {
  static const std::string s = [] {
    std::string t = "Rows <- [\n";
    for (int i = 0; i < kRows; ++i) t += row(i, false);
    return t + "]\n";
  }();
  return s;
}

const std::string& luaScript() {
  static const std::string s = [] {
    std::string t = "Rows = {\n";
    for (int i = 0; i < kRows; ++i) t += row(i, true);
    return t + "}\n";
  }();
  return s;
}

const std::vector<char>& compiledBytes() {
  static const std::vector<char> b = [] {
    Vop::ConstRes t;
    t.Load(squirrelScript().data(), squirrelScript().size());
    std::vector<char> out(static_cast<std::size_t>(t.CalcSerializedSize()));
    t.Serialize(out.data(), out.size());
    return out;
  }();
  return b;
}

void SquirrelCompile(benchmark::State& state) {
  const std::string& s = squirrelScript();
  HSQUIRRELVM v = sq_open(1024);
  for (auto _ : state) {
    if (SQ_FAILED(sq_compilebuffer(v, s.data(), static_cast<SQInteger>(s.size()), "rows", SQTrue))) state.SkipWithError("compile");
    sq_settop(v, 0);
  }
  sq_close(v);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

void LuaLoad(benchmark::State& state) {
  const std::string& s = luaScript();
  lua_State* L = luaL_newstate();
  for (auto _ : state) {
    if (luaL_loadbuffer(L, s.data(), s.size(), "rows") != LUA_OK) state.SkipWithError("load");
    lua_settop(L, 0);
  }
  lua_close(L);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

void SquirrelCompileAndRun(benchmark::State& state) {
  const std::string& s = squirrelScript();
  for (auto _ : state) {
    Vop::ConstRes t;
    if (!t.Load(s.data(), s.size())) state.SkipWithError("load");
    benchmark::DoNotOptimize(t.SizeOfArray("Rows"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

void SquirrelDeserializeAndRun(benchmark::State& state) {
  const std::vector<char>& b = compiledBytes();
  for (auto _ : state) {
    Vop::ConstRes t;
    if (!t.Deserialize(b.data(), b.size())) state.SkipWithError("deserialize");
    benchmark::DoNotOptimize(t.SizeOfArray("Rows"));
  }
  state.counters["bytes"] = static_cast<double>(b.size());
}

void LuaLoadAndRun(benchmark::State& state) {
  const std::string& s = luaScript();
  for (auto _ : state) {
    lua_State* L = luaL_newstate();
    if (luaL_loadbuffer(L, s.data(), s.size(), "rows") != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
      state.SkipWithError("run");
    }
    lua_getglobal(L, "Rows");
    benchmark::DoNotOptimize(lua_rawlen(L, -1));
    lua_close(L);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

}  // namespace

BENCHMARK(SquirrelCompile)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(SquirrelCompileAndRun)->Unit(benchmark::kMillisecond);
BENCHMARK(SquirrelDeserializeAndRun)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaLoadAndRun)->Unit(benchmark::kMillisecond);
