#pragma once

#include <cstdint>
#include <memory>

// The free-battle object: while it exists free battles are in progress.
class VirtualBattleGlobalData {
public:
  static std::unique_ptr<VirtualBattleGlobalData> msInstance;

  // A new instance in place of any earlier one.
  static void Construct();
  static void Destroy();

  uint8_t mQuitRequest = 0;  // set when the free-battle top menu closes
};
