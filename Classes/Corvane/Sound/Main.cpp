#include "Corvane/Sound/Main.h"

#include "Base/CallRecorder.h"

namespace Corvane {
namespace Sound {

void Main::finalize() { Vop::CallRecorder::record("Sound::Main::finalize"); }

uint32_t Main::getSoundId(int /*handle*/) { return 0; }

}  // namespace Sound
}  // namespace Corvane
