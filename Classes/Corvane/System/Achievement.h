#pragma once

#include <cstdint>
#include <string>

namespace Corvane {

// The platform achievements: one is checked per field frame, in rotation.
class Achievement {
public:
  static constexpr int kNum = 11;

  static void checkUnlock();
  // Whether the game record meets the rule of achievement i (0-10).
  static bool isConditionMet(int i);
  // The identifier of achievement i for an application package; empty for an unknown package.
  static std::string identifierFor(const std::string& packageName, int i);
  static uint32_t rotationCounter();
  static void resetRotationCounter();
};

}  // namespace Corvane
