#pragma once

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

private:
  int m_side;
  int m_slot;
  int m_kind;
  bool m_disp = false;
  int m_alpha = 31;
};
