#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "Graphics/MotionParam.h"

// The battle model of a monster. The drawn model is not built yet: the character keeps what
// the engine sets on it (shown, transparency, the motion parameters its model would give, its
// motion table) and the rules that do not need the model (shadow casting, motion choice, motion
// sound frames, the quick motion parameters of combos).
class BattleCharacter {
public:
  static constexpr int kQuickMotionNum = 5;
  using QuickMotPrm = std::array<MOTPRM, kQuickMotionNum>;
  // One motion number's animations; negative material and visibility ids mean none.
  struct AnimEntry {
    int skeletal;
    int material;
    int visibility;
  };

  BattleCharacter(int side, int slot, int kind) : m_side(side), m_slot(slot), m_kind(kind) {}
  virtual ~BattleCharacter() = default;
  BattleCharacter(const BattleCharacter&) = delete;
  BattleCharacter& operator=(const BattleCharacter&) = delete;

  // Leaves an empty character: no motion table, no quick parameters.
  virtual void Exit();
  // The per-frame step; it moves only a drawn model.
  virtual void Update() {}
  // Starts a motion; false when it is already running (unless forced) or the model has no
  // such motion.
  virtual bool SetMotAnim(int motion, bool force);
  int GetMotion() const { return m_motion; }
  // The loop flag the motion's parameters last gave.
  bool IsLoop() const { return m_loop; }
  float GetStepFrame() const { return m_stepFrame; }
  void SetStepFrameScale(float scale) { m_stepFrameScale = scale > 0.0f ? scale : 1.0f; }
  // What the model's animation list gives, one entry per motion number.
  void SetAnimTable(std::vector<AnimEntry> table) { m_anim = std::move(table); }
  int GetAnimTableSize() const { return static_cast<int>(m_anim.size()); }
  // Re-applies the shadow wanted: a hidden character casts none.
  void SetDisp(bool on);
  bool IsDisp() const { return m_disp; }
  // 0 to 31; at 14 or below the character casts no shadow.
  void SetAlpha(int alpha);
  int GetAlpha() const { return m_alpha; }
  void SetShadow(bool on);
  // Casting: wanted, shown and alpha above 14.
  bool IsShadowCasting() const { return m_shadowCasting; }
  int Side() const { return m_side; }
  int Slot() const { return m_slot; }
  int Kind() const { return m_kind; }

  // The parameter block of a motion, null when the model has none for it. While a combo runs
  // the quick parameters stand in for the model's.
  const MOTPRM* GetMotPrm(int motion) const;
  // The frame of the last command of a kind in a motion, 0 when there is none.
  int GetMotPrmCmdLastFrame(int motion, int kind) const;
  // What the model's motion files would give.
  void SetMotPrm(int motion, const MOTPRM& prm) { m_motPrm[motion] = prm; }
  // Builds the combo parameters from motion 1's hits: large monsters (data size 2) hit every
  // 18 frames from 20, the others every 4.
  void SetQuickMotPrm(bool large);
  static QuickMotPrm MakeQuickMotPrm(const MOTPRM* base, bool large);
  // Motion sounds play only while the step frame truncates to 1.
  static bool PlaysMotionSound(float stepFrame) { return static_cast<int>(stepFrame) == 1; }

private:
  int m_side;
  int m_slot;
  int m_kind;
  bool m_disp = false;
  int m_alpha = 31;
  bool m_shadowWanted = false;
  bool m_shadowCasting = false;
  int m_motion = 0;
  bool m_loop = false;
  float m_stepFrame = 1.0f;
  float m_stepFrameScale = 1.0f;
  std::vector<AnimEntry> m_anim;
  std::map<int, MOTPRM> m_motPrm;
  std::unique_ptr<QuickMotPrm> m_quick;
};
