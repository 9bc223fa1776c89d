/*
 * Turns a volume step into a master volume and hands it to the sound system, for music and effects
 * separately.
 */
#include "Corvane/System/SoundVolume.h"

#include "Corvane/Sound/System.h"

namespace Corvane {
namespace System {

float SoundVolume::stepToVolume(int step) {
  static constexpr float kVolumes[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  // Step 3 gives 0.75; -1 and 5 miss the table and give 0.
  return step >= 0 && step < 5 ? kVolumes[step] : 0.0f;
}

void SoundVolume::applyBgmVolume(int step) { Sound::System::getInstance().setMasterVolumeBGM(stepToVolume(step)); }

void SoundVolume::applySeVolume(int step) { Sound::System::getInstance().setMasterVolumeSE(stepToVolume(step)); }

}  // namespace System
}  // namespace Corvane
