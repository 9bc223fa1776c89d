#pragma once

#include <map>
#include <utility>
#include <vector>

// The command list of one motion's parameter block, in frame order.
class MotionParam {
public:
  struct Cmd {
    int kind;  // 1: a damage command
    int frame;
  };
  std::vector<Cmd> cmds;

  static int GetCmdNum(const MotionParam* block, int kind) {
    if (block == nullptr) return 0;
    int n = 0;
    for (const Cmd& c : block->cmds) n += c.kind == kind ? 1 : 0;
    return n;
  }
};

// The battle model of a monster. The battle view is not built: the model keeps what the
// engine sets on it (shown, transparency) so that tests can read it.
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
  const MotionParam* GetMotPrm(int motion) const {
    const auto it = m_motPrm.find(motion);
    return it == m_motPrm.end() ? nullptr : &it->second;
  }
  // The frame of the last command of a kind in a motion, -1 when there is none.
  int GetMotPrmCmdLastFrame(int motion, int kind) const {
    int last = -1;
    if (const MotionParam* p = GetMotPrm(motion)) {
      for (const MotionParam::Cmd& c : p->cmds) {
        if (c.kind == kind && c.frame > last) last = c.frame;
      }
    }
    return last;
  }
  // What the model's motion files would give.
  void SetMotPrm(int motion, MotionParam prm) { m_motPrm[motion] = std::move(prm); }

private:
  int m_side;
  int m_slot;
  int m_kind;
  bool m_disp = false;
  int m_alpha = 31;
  std::map<int, MotionParam> m_motPrm;
};
