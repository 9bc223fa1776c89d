#include "Corvane/Menu/Se.h"

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"

namespace Corvane {
namespace Menu {
namespace Se {

void playOpenWindow() {
  constexpr uint32_t kOpenWindow = 16777938;
  if (SoundPlayer* player = Main::SoundPlayer()) player->sePlay(kOpenWindow);
}

}  // namespace Se
}  // namespace Menu
}  // namespace Corvane
