// The part of a monster's frame that shows on its model: its motions back to idle, the
// effects of its statuses and their visibility.
#include <algorithm>

#include "Battle/BtlCam.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlStsTbl.h"
#include "BattleView/BattleCharacter.h"

namespace {

constexpr int kEfcSlotNum = 22;
constexpr uint16_t kRowFlagPauseIdle = 0x100;
constexpr int kSoulLink = 52;

bool validSlot(int s) { return s >= 0 && s < kEfcSlotNum; }

int levelOf(const BTLMNS* m, int id) { return m->sts.level[id]; }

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

}  // namespace

void BtlMns_UpdateMotion(BTLMNS* m) {
  if (!BtlMns_CheckExsit(m) || m->chr == nullptr || (m->btl_flg & BTLMNS_FLG_PAUSE) != 0) return;
  BattleCharacter* c = m->chr;
  const bool front = frontCamera() && BtlMns_GetMonsterDataSize(m) == 0;
  if (c->GetMotion() == 1) {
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
  for (int id = 0; id < kBtlStsNum; ++id) {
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
  for (int8_t h : m->sts_efc_hdl) {
    if (h >= 0) BtlEfc_SetDisp(h, shown);
  }
  if (m->efc_hdl >= 0) BtlEfc_SetDisp(m->efc_hdl, shown);
}
