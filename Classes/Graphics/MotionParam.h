#pragma once

#include <cstddef>
#include <cstdint>

// One frame command of a motion: at `frame` (30 a second) do `kind` with `param`.
// Kind 1 is a hit, kind 2 plays sound effect `param` (0 plays nothing); effects add more.
struct MOTPRM_FRMPRM {
  uint16_t frame;
  uint16_t kind;
  uint32_t param;
};
static_assert(sizeof(MOTPRM_FRMPRM) == 8, "MOTPRM_FRMPRM");
static_assert(offsetof(MOTPRM_FRMPRM, kind) == 2 && offsetof(MOTPRM_FRMPRM, param) == 4, "MOTPRM_FRMPRM fields");

constexpr int kMotPrmFrmNum = 16;

// The parameters of one motion or one effect; all 16 commands are always present.
struct MOTPRM {
  uint8_t reserved0[4];
  uint16_t attr;  // effects: bit 0 loop, 1 size scale, 2 face camera in pitch, 3 in yaw
  uint8_t type;   // effects: the attach kind
  uint8_t reserved7;
  MOTPRM_FRMPRM frmprm[kMotPrmFrmNum];
};
static_assert(sizeof(MOTPRM) == 136, "MOTPRM");
static_assert(offsetof(MOTPRM, attr) == 4 && offsetof(MOTPRM, type) == 6 && offsetof(MOTPRM, frmprm) == 8,
              "MOTPRM fields");

// Queries on a motion's commands; a null record has none. The frame queries are inline so the
// battle view, below the sound player, can ask them.
class MotionParam {
public:
  // Plays, in command order, every sound command standing on this frame. Nothing before the
  // game's sound player exists.
  static void SoundPlay(const MOTPRM* p, int frame);
  // The first frame at or after `from` with a command of that kind; -1 when none. Frame 65535
  // means "none" in the search, so a command there never counts.
  static int GetCmdApplyFrame(const MOTPRM* p, unsigned short kind, int from) {
    constexpr int kNoFrame = 65535;
    if (p == nullptr) return -1;
    int best = kNoFrame;
    for (const MOTPRM_FRMPRM& c : p->frmprm) {
      if (c.kind == kind && c.frame >= from && c.frame < best) best = c.frame;
    }
    return best == kNoFrame ? -1 : best;
  }
  // The last frame with a command of that kind; 0 when none.
  static int GetCmdLastFrame(const MOTPRM* p, unsigned short kind) {
    if (p == nullptr) return 0;
    int last = 0;
    for (const MOTPRM_FRMPRM& c : p->frmprm) {
      if (c.kind == kind && c.frame > last) last = c.frame;
    }
    return last;
  }
  static int GetCmdNum(const MOTPRM* p, unsigned short kind) {
    if (p == nullptr) return 0;
    int n = 0;
    for (const MOTPRM_FRMPRM& c : p->frmprm) n += c.kind == kind ? 1 : 0;
    return n;
  }
};
