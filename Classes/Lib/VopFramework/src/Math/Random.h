#pragma once

#include <random>

// The game-wide reproducible sequence: a minimal-standard generator (48271, modulus 2^31 - 1)
// whose position is readable and settable as a seed. Main thread only; no lock.
namespace Vop {
namespace Random {

int Rand();
// [0, n - 1] for n > 0, [n + 1, 0] for n < 0; 0 without a draw for n = 0.
int RandInt(int n);
// The standard uniform integer distribution over the same engine; Seed() is not updated.
int RandIntDist(int n);
float RandFloat();
float RandFloatDist();  // Seed() is not updated

// The value of the last Rand, RandInt or RandFloat draw, or the last SetSeed.
unsigned int Seed();
void SetSeed(unsigned int seed);

namespace Corvane {
// A Mersenne Twister seeded once from "/dev/urandom", for draws that need no replay.
std::mt19937& engine();
std::mt19937 engine(unsigned int seed);
}  // namespace Corvane

}  // namespace Random
}  // namespace Vop
