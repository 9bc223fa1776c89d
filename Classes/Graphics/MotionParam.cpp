#include "Graphics/MotionParam.h"

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"

namespace {
constexpr unsigned short kCmdSound = 2;
constexpr int kNoFrame = 65535;
}  // namespace

void MotionParam::SoundPlay(const MOTPRM* p, int frame) {
  if (p == nullptr) return;
  ::SoundPlayer* player = Main::SoundPlayer();
  if (player == nullptr) return;
  for (const MOTPRM_FRMPRM& c : p->frmprm) {
    if (c.frame == frame && c.kind == kCmdSound && c.param != 0) player->sePlay(c.param);
  }
}

int MotionParam::GetCmdApplyFrame(const MOTPRM* p, unsigned short kind, int from) {
  if (p == nullptr) return -1;
  int best = kNoFrame;
  for (const MOTPRM_FRMPRM& c : p->frmprm) {
    if (c.kind == kind && c.frame >= from && c.frame < best) best = c.frame;
  }
  return best == kNoFrame ? -1 : best;
}

int MotionParam::GetCmdLastFrame(const MOTPRM* p, unsigned short kind) {
  if (p == nullptr) return 0;
  int last = 0;
  for (const MOTPRM_FRMPRM& c : p->frmprm) {
    if (c.kind == kind && c.frame > last) last = c.frame;
  }
  return last;
}

int MotionParam::GetCmdNum(const MOTPRM* p, unsigned short kind) {
  if (p == nullptr) return 0;
  int n = 0;
  for (const MOTPRM_FRMPRM& c : p->frmprm) n += c.kind == kind ? 1 : 0;
  return n;
}
