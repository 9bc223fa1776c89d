// The part of a monster's frame that shows on its model: its pause, its motions back to idle,
// the large-over hiding, the effects of its statuses and their visibility.
#include <algorithm>
#include <cstring>

#include "Battle/BtlCam.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlStsTbl.h"
#include "BattleView/BattleCharacter.h"

namespace {

constexpr int kEfcSlotNum = 22;
constexpr uint16_t kRowFlagPauseIdle = 0x100;
constexpr int kSoulLink = 52;

bool validSlot(int s) { return s >= 0 && s < kEfcSlotNum; }

int levelOf(const BTLMNS* m, int id) { return m->sts.level[id]; }

// The eight bytes at both equal.
bool sameBytesAt(const int8_t* a, const int8_t* b) {
  uint64_t x;
  uint64_t y;
  std::memcpy(&x, a, 8);
  std::memcpy(&y, b, 8);
  return x == y;
}

// The first kBtlStsNum bytes of both equal, a word at a time (the last word overlapping the
// one before): inline, as the call of memcmp cost more than the compare each frame.
bool sameBytes(const int8_t* a, const int8_t* b) {
  constexpr std::size_t n = kBtlStsNum;
  static_assert(n >= 8, "a word of statuses");
  uint64_t differ = 0;
  const auto word = [](const int8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  };
  for (std::size_t i = 0; i + 8 <= n; i += 8) differ |= word(a + i) ^ word(b + i);
  differ |= word(a + n - 8) ^ word(b + n - 8);
  return differ == 0;
}

bool pausesIdle(int id) {
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
  return row != nullptr && (row->sts_flag & kRowFlagPauseIdle) != 0;
}

void clearSlot(BTLMNS* m, int s) {
  if (m->sts_efc_hdl[s] >= 0) BtlEfc_DeleteEffect(m->sts_efc_hdl[s]);
  m->sts_efc_hdl[s] = -1;
}

// Stops the effect a status showed at its old level, unless another status still on uses
// the same slot.
void stopEffect(BTLMNS* m, int id, int oldLevel) {
  const int s = BtlSts_GetEfcFromSts(id, oldLevel);
  if (validSlot(s)) {
    bool shared = false;
    for (int other = 0; other < kBtlStsNum && !shared; ++other) {
      if (other != id && levelOf(m, other) != 0 && BtlSts_GetEfcFromSts(other, levelOf(m, other)) == s) shared = true;
    }
    if (!shared) clearSlot(m, s);
  }
  if (id == kSoulLink) {
    for (int link = 16; link <= 19; ++link) clearSlot(m, link);
  }
  bool anyPause = false;
  for (int other = 0; other < kBtlStsNum && !anyPause; ++other) anyPause = levelOf(m, other) != 0 && pausesIdle(other);
  if (!anyPause) m->btl_flg = static_cast<uint16_t>(m->btl_flg & ~BTLMNS_FLG_PAUSE_IDLE);
}

// Starts the effect of a status at its new level; false when the effect could not start, so
// that it is tried again next frame.
bool startEffect(BTLMNS* m, int id, int level) {
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
  if (row == nullptr) return true;
  if ((row->sts_flag & kRowFlagPauseIdle) != 0) m->btl_flg = static_cast<uint16_t>(m->btl_flg | BTLMNS_FLG_PAUSE_IDLE);
  const int effect = level < 0 && row->efc_minus != 0 ? row->efc_minus : row->efc_plus;
  const int s = BtlSts_GetEfcFromSts(id, level);
  if (effect == 0 || (validSlot(s) && m->sts_efc_hdl[s] >= 0)) return true;
  const int h = BtlEfc_SetEffectObject(effect, m, 0xFF);
  if (h < 0) return false;
  if (validSlot(s) && BtlEfc_GetEffectPrmLoop(effect)) m->sts_efc_hdl[s] = static_cast<int8_t>(h);
  return true;
}

bool motionEnded(const BattleCharacter* c) { return c->GetNowMotAnimFrame() >= c->GetMotAnimMaxFrame(); }

bool frontCamera() {
  const int cam = BtlCam_GetCurCam();
  return cam == 20 || cam == 21 || cam == 22;
}

// A small monster close to the front camera fades so that it does not fill the picture.
void fadeCloseToCamera(BTLMNS* m) {
  const Vop::Mobile::Vector3 d = m->chr->GetBonePos(BattleCharacter::BONE_EFFECT2) - BtlCam_GetEye();
  const int size = BtlMns_GetMonsterSize(m);
  const float reach = size == 2 ? 40.0f : size == 1 ? 35.0f : 30.0f;
  const int alpha = std::clamp(static_cast<int>(d.length() - reach), 0, 31);
  m->chr->SetAlpha(static_cast<unsigned char>(alpha));
  if (alpha >= 31) return;
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* o = BtlMns_GetBtlMns(side, slot);
      if (o != nullptr && o->chr != nullptr) o->chr->setReWriteZorder(true);
    }
  }
}

// The models this module paused, so that it lifts only its own pause.
bool& pausedHere(const BTLMNS* m) {
  static bool paused[kBtlMnsSideNum][kBtlMnsSlotNum] = {};
  return paused[m->side % kBtlMnsSideNum][m->slot % kBtlMnsSlotNum];
}

}  // namespace

void BtlMns_UpdatePause(BTLMNS* m) {
  if (m == nullptr || m->chr == nullptr) return;
  const bool pause = (m->btl_flg & BTLMNS_FLG_PAUSE) != 0 || ((m->btl_flg & BTLMNS_FLG_PAUSE_IDLE) != 0 && m->chr->GetMotion() == 0);
  bool& mine = pausedHere(m);
  if (pause) {
    m->chr->Pause(true);
    mine = true;
  } else if (mine) {
    m->chr->Pause(false);
    mine = false;
  }
}

void BtlMns_UpdateLargeOverDisp(const BTLMNS* m) {
  if (!BtlMns_CheckExsit(m) || m->chr == nullptr) return;
  // The motion first: most frames no monster attacks, and it is read far quicker than the size.
  const int motion = m->chr->GetMotion();
  if (motion < 1 || motion > 3 || !BtlMns_CheckLargeOverAtck(m)) return;
  for (int slot = 0; slot < kBtlMnsSlotNum; ++slot) {
    BTLMNS* o = BtlMns_GetBtlMns(m->side, slot);
    if (BtlMns_CheckExsit(o) && o->chr != nullptr && BtlMns_GetMonsterDataSize(o) == 0) o->chr->SetDisp(false);
  }
  BtlHuman_SetDisp(0, false);
  BtlHuman_SetDisp(1, false);
}

void BtlMns_UpdateMotion(BTLMNS* m) {
  if (!BtlMns_CheckExsit(m) || m->chr == nullptr || (m->btl_flg & BTLMNS_FLG_PAUSE) != 0) return;
  BattleCharacter* c = m->chr;
  if (c->GetMotion() == 1) {
    // Only a monster in its first motion asks for its size, not every one every frame.
    const bool front = frontCamera() && BtlMns_GetMonsterDataSize(m) == 0;
    if (front) fadeCloseToCamera(m);
    if (motionEnded(c)) {
      if (front && c->GetAlpha() <= 30) c->SetDisp(false);
      c->SetMotAnim(0, true);
      c->SetLoop(true);
    }
  } else if (c->GetMotion() == 4 && motionEnded(c)) {
    c->SetMotAnim(0, true);
    c->SetLoop(true);
  }
  if (m->mot_wait > 0 && --m->mot_wait == 0) {
    c->SetMotAnim(m->mot_reserve, true);
    c->SetLoop(false);
  }
}

void BtlMns_ClearEffectHandles(BTLMNS* m) {
  if (m == nullptr) return;
  for (int8_t& h : m->sts_efc_hdl) h = -1;
  m->efc_hdl = -1;
}

void BtlMns_UpdateStatusEffect(BTLMNS* m) {
  if (m == nullptr || m->exist == 0) return;
  // Every frame asks; most frames nothing changed, which one compare of the rows tells.
  static_assert(sizeof m->sts_efc == kBtlStsNum && sizeof m->sts.level >= kBtlStsNum, "one byte a status");
  if (sameBytes(m->sts.level, m->sts_efc)) return;
  // An effect that could not start is tried again each frame while its status lasts: only the
  // words of statuses that differ are looked at byte by byte.
  for (int id = 0; id < kBtlStsNum; ++id) {
    if (id % 8 == 0 && id + 8 <= kBtlStsNum && sameBytesAt(m->sts.level + id, m->sts_efc + id)) {
      id += 7;
      continue;
    }
    const int now = levelOf(m, id);
    const int old = m->sts_efc[id];
    if (now == old) continue;
    if (now == 0) {
      stopEffect(m, id, old);
      m->sts_efc[id] = 0;
      continue;
    }
    // A level whose sign changed shows the other effect.
    if (old != 0 && (old < 0) != (now < 0)) stopEffect(m, id, old);
    if (startEffect(m, id, now)) m->sts_efc[id] = static_cast<int8_t>(now);
  }
}

void BtlMns_UpdateEffectDisp(BTLMNS* m) {
  if (m == nullptr || m->exist == 0) return;
  const bool shown = BtlMns_CheckExsit(m) && m->chr != nullptr && m->chr->IsDisp() && m->chr->GetAlpha() > 0;
  // Most frames hold no status effect: the handles' sign bits are read eight at a time, the
  // last word overlapping the one before (read straight from the handles: a word put together
  // on the stack from two stores waits for both).
  constexpr std::size_t kHandles = sizeof(m->sts_efc_hdl);
  static_assert(kHandles > 16 && kHandles <= 24, "status effect handles");
  uint64_t words[3];
  std::memcpy(&words[0], m->sts_efc_hdl, 8);
  std::memcpy(&words[1], m->sts_efc_hdl + 8, 8);
  std::memcpy(&words[2], m->sts_efc_hdl + kHandles - 8, 8);
  constexpr uint64_t kSigns = 0x8080808080808080ull;
  if ((words[0] & words[1] & words[2] & kSigns) != kSigns) {
    for (int8_t h : m->sts_efc_hdl) {
      if (h >= 0) BtlEfc_SetDisp(h, shown);
    }
  }
  if (m->efc_hdl >= 0) BtlEfc_SetDisp(m->efc_hdl, shown);
}

void BtlMns_SetMotAnim(BTLMNS* m, int motion, bool loop) {
  if (m == nullptr || m->chr == nullptr) return;
  if (m->chr->GetMotion() == 1) m->chr->SetAlpha(31);
  m->chr->SetMotAnim(motion, true);
  m->chr->SetLoop(loop);
}

int BtlMns_GetMotAnim(const BTLMNS* m) { return m != nullptr && m->chr != nullptr ? m->chr->GetMotion() : 0; }

void BtlMns_SetMotAnimAll(int motion, bool loop) {
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < BtlMns_GetPrtyNum(side) && slot < kBtlMnsSlotNum; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      if (BtlMns_CheckExsit(m)) BtlMns_SetMotAnim(m, motion, loop);
    }
  }
}

void BtlMns_SetMotAnimReserve(BTLMNS* m, int motion, int frames) {
  if (m == nullptr) return;
  m->mot_reserve = static_cast<uint8_t>(motion);
  m->mot_wait = static_cast<int8_t>(std::clamp(frames, 0, 127));
}

void BtlMns_SetAlpha(BTLMNS* m, int alpha) {
  if (m != nullptr && m->chr != nullptr) m->chr->SetAlpha(static_cast<unsigned char>(std::clamp(alpha, 0, 31)));
}

int BtlMns_GetAlpha(const BTLMNS* m) { return m != nullptr && m->chr != nullptr ? m->chr->GetAlpha() : 0; }

void BtlMns_SetDisp(BTLMNS* m, bool show) {
  if (m != nullptr && m->chr != nullptr) m->chr->SetDisp(show && BtlMns_CheckExsit(m));
}

bool BtlMns_GetDisp(const BTLMNS* m) { return m != nullptr && m->chr != nullptr && m->chr->IsDisp(); }

int BtlMns_IsAllWait(int side) {
  for (int slot = 0; slot < kBtlMnsSlotNum; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (BtlMns_CheckExsit(m) && m->chr != nullptr && m->chr->GetMotion() != 0) return 0;
  }
  return 1;
}

bool BtlMns_IsAnimSameStepFrame(const BTLMNS* m, int now, int frame) {
  if (frame < 0) return false;
  // Without a model nothing plays: every frame counts as reached.
  if (m == nullptr || m->chr == nullptr) return true;
  if (now == frame) return true;
  const int step = m->chr->GetAnimStepFrame();
  return now < frame && now > frame - step;
}
