#pragma once

#include <vector>

// The older game code's random numbers: a thin layer over the one framework sequence
// (Vop::Random), so a caller that sets the seed gets a reproducible series. Main thread only.

// Seeds the sequence from the engine's clock in milliseconds (cut to 32 bits).
void SynRnd_Init();
// The engine's clock in milliseconds, for callers that keep their own seed.
long long SynRnd_TimeSeed();
// 0 to n - 1; 0 without a draw for n = 0.
int SynRnd_GetRand(int n);
// From the smaller to the larger of a and b, both included.
int SynRnd_GetBetweenRand(int a, int b);
float SynRnd_GetRandFloat();
unsigned int SynRnd_GetRandSeed();
// Answers the seed held before.
unsigned int SynRnd_SetRandSeed(unsigned int seed);
// The draw log: between StartLog and StopLog every SynRnd_GetRand call records its bound and its
// result, in order. Rules of online duels must draw alike on both peers; tests compare logs.
struct SynRndDraw {
  int bound;
  int result;
  bool operator==(const SynRndDraw& o) const { return bound == o.bound && result == o.result; }
};
void SynRnd_StartLog();
void SynRnd_StopLog();
const std::vector<SynRndDraw>& SynRnd_GetLog();
