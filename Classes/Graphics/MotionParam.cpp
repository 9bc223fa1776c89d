#include "Graphics/MotionParam.h"

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"

namespace {
constexpr unsigned short kCmdSound = 2;
}  // namespace

void MotionParam::SoundPlay(const MOTPRM* p, int frame) {
  if (p == nullptr) return;
  ::SoundPlayer* player = Main::SoundPlayer();
  if (player == nullptr) return;
  for (const MOTPRM_FRMPRM& c : p->frmprm) {
    if (c.frame == frame && c.kind == kCmdSound && c.param != 0) player->sePlay(c.param);
  }
}
