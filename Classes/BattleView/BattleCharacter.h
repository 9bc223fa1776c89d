#pragma once

#include <map>

#include "Graphics/MotionParam.h"

// The battle model of a monster. The characters and their manager are not built yet: the
// model keeps what the engine sets on it (shown, transparency) so that tests can read it.
class BattleCharacter {
public:
  BattleCharacter(int side, int slot, int kind) : m_side(side), m_slot(slot), m_kind(kind) {}
  void SetDisp(bool on) { m_disp = on; }
  bool IsDisp() const { return m_disp; }
  void SetAlpha(int alpha) { m_alpha = alpha; }
  int GetAlpha() const { return m_alpha; }
  int Side() const { return m_side; }
  int Slot() const { return m_slot; }
  int Kind() const { return m_kind; }
  // The parameter block of a motion, null when the model has none for it.
  const MOTPRM* GetMotPrm(int motion) const {
    const auto it = m_motPrm.find(motion);
    return it == m_motPrm.end() ? nullptr : &it->second;
  }
  // The frame of the last command of a kind in a motion, 0 when there is none.
  int GetMotPrmCmdLastFrame(int motion, int kind) const {
    int last = 0;
    if (const MOTPRM* p = GetMotPrm(motion)) {
      for (const MOTPRM_FRMPRM& c : p->frmprm) {
        if (c.kind == kind && c.frame > last) last = c.frame;
      }
    }
    return last;
  }
  // What the model's motion files would give.
  void SetMotPrm(int motion, const MOTPRM& prm) { m_motPrm[motion] = prm; }

private:
  int m_side;
  int m_slot;
  int m_kind;
  bool m_disp = false;
  int m_alpha = 31;
  std::map<int, MOTPRM> m_motPrm;
};
