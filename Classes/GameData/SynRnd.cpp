/*
 * Draws numbers from the shared framework sequence and can record them for comparison. Every kind
 * of draw advances the same sequence, but only SynRnd_GetRand writes to the log.
 */
#include "GameData/SynRnd.h"

#include "Math/Random.h"
#include "tovix2d/base/Clock.h"

#include <climits>
#include <cstdint>

void SynRnd_Init() { Vop::Random::SetSeed(static_cast<unsigned int>(SynRnd_TimeSeed())); }

long long SynRnd_TimeSeed() { return tovix2d::Clock::nowMilliseconds(); }

namespace {

struct DrawLog {
  bool on = false;
  std::vector<SynRndDraw> draws;
};

DrawLog& drawLog() {
  // Built on first use, so a draw during the start-up of another file's globals finds a ready log.
  static DrawLog log;
  return log;
}

}  // namespace

int SynRnd_GetRand(int n) {
  const int r = n == 0 ? 0 : Vop::Random::RandInt(n);
  if (drawLog().on) drawLog().draws.push_back({n, r});
  return r;
}

int SynRnd_GetBetweenRand(int a, int b) {
  const int lo = a < b ? a : b;
  const int hi = a < b ? b : a;
  // Taken in unsigned arithmetic because hi - lo can overflow an int. For 5 and 3 the range is 3,
  // and a draw of 0 to 2 gives 3 to 5.
  const std::uint32_t range = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1u;
  if (range == 0) return lo;
  if (range <= static_cast<std::uint32_t>(INT_MAX)) return lo + Vop::Random::RandInt(static_cast<int>(range));
  // A span wider than an int: the same single draw scaled in unsigned arithmetic, so the
  // result stays between lo and hi instead of falling below lo.
  const double x = static_cast<unsigned int>(Vop::Random::Rand()) / 2147483648.0;
  const std::uint32_t t = static_cast<std::uint32_t>(x * range);
  // The unsigned sum wraps to the right int: lo -2000000000 with t 3000000000 gives 1000000000.
  return static_cast<int>(static_cast<std::uint32_t>(lo) + t);
}

float SynRnd_GetRandFloat() { return Vop::Random::RandFloat(); }

unsigned int SynRnd_GetRandSeed() { return Vop::Random::Seed(); }

unsigned int SynRnd_SetRandSeed(unsigned int seed) {
  const unsigned int before = Vop::Random::Seed();
  Vop::Random::SetSeed(seed);
  return before;
}

void SynRnd_StartLog() {
  drawLog().draws.clear();
  drawLog().on = true;
}

void SynRnd_StopLog() { drawLog().on = false; }

// This is the live list, which the next StartLog empties; copy it to compare two runs.
const std::vector<SynRndDraw>& SynRnd_GetLog() { return drawLog().draws; }
