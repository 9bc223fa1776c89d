#include "Corvane/Sound/Main.h"

#include "App/MainSlots.h"
#include "Base/CallRecorder.h"
#include "Corvane/Sound/SoundPlayer.h"

namespace Corvane {
namespace Sound {

void Main::finalize() { Vop::CallRecorder::record("Sound::Main::finalize"); }

uint32_t Main::getSoundId(int handle) {
  const ::SoundPlayer* player = ::Main::SoundPlayer();
  return player == nullptr ? 0 : player->getSoundId(handle);
}

}  // namespace Sound
}  // namespace Corvane
