/*
 * Stops the menu music, or does nothing when there is no sound player.
 */
#include "OldMenu/MenuUtil.h"

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"

namespace MenuUtil {

void BgmStop() {
  if (SoundPlayer* player = Main::SoundPlayer()) player->bgmStop(8);
}

}  // namespace MenuUtil
