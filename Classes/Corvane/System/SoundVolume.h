#pragma once

namespace Corvane {
namespace System {

// The five volume steps of the sound settings; any other step is silence.
class SoundVolume {
public:
  static float stepToVolume(int step);
  static void applyBgmVolume(int step);
  static void applySeVolume(int step);
};

}  // namespace System
}  // namespace Corvane
