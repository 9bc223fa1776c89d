/*
 * Passes nonzero sound parameters to the game's hook on an exact frame match, so a skipped frame
 * loses its sounds.
 */
#include "Graphics/MotionParam.h"

#include "Graphics/GraphicsHooks.h"

namespace {
constexpr unsigned short kCmdSound = 2;
}  // namespace

void MotionParam::SoundPlay(const MOTPRM* p, int frame) {
  if (p == nullptr) return;
  if (!g_graphicsHooks.sePlay) return;
  for (const MOTPRM_FRMPRM& c : p->frmprm) {
    if (c.frame == frame && c.kind == kCmdSound && c.param != 0) g_graphicsHooks.sePlay(c.param);
  }
}
