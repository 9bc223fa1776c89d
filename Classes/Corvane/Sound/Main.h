#pragma once

#include <cstdint>

namespace Corvane {
namespace Sound {

// The sound set behind the game's sound front. Without the audio kit there is nothing to set
// up or tear down.
class Main {
public:
  static void finalize();
  // The id playing on a handle of the sound front; 0 while nothing plays or without one.
  static uint32_t getSoundId(int handle);
};

}  // namespace Sound
}  // namespace Corvane
