#include "BattleView/BattleCharacter.h"

#include "Battle/Btl.h"
#include "Battle/BtlMain.h"

namespace {
constexpr int kShadowAlphaMin = 15;
}  // namespace

void BattleCharacter::Exit() {
  m_quick.reset();
  m_anim.clear();
  m_motion = 0;
}

bool BattleCharacter::SetMotAnim(int motion, bool force) {
  if (motion == m_motion && !force) return false;
  // The number comes from action data: one the model does not have would index past its table.
  if (motion < 0 || motion >= GetAnimTableSize()) return false;
  if (const MOTPRM* p = GetMotPrm(motion)) m_loop = (p->attr & 1) != 0;
  m_motion = motion;
  SetShadow(m_shadowWanted);
  m_stepFrame = Btl_GetQuickLevelToFrame() * m_stepFrameScale;
  return true;
}

void BattleCharacter::SetDisp(bool on) {
  m_disp = on;
  SetShadow(m_shadowWanted);
}

void BattleCharacter::SetAlpha(int alpha) {
  m_alpha = alpha;
  SetShadow(m_shadowWanted);
}

void BattleCharacter::SetShadow(bool on) {
  m_shadowWanted = on;
  m_shadowCasting = on && m_disp && m_alpha >= kShadowAlphaMin;
}

const MOTPRM* BattleCharacter::GetMotPrm(int motion) const {
  if (m_quick && BtlMain_GetCombo() && motion >= 0 && motion < kQuickMotionNum) {
    return &(*m_quick)[static_cast<std::size_t>(motion)];
  }
  const auto it = m_motPrm.find(motion);
  return it == m_motPrm.end() ? nullptr : &it->second;
}

int BattleCharacter::GetMotPrmCmdLastFrame(int motion, int kind) const {
  int last = 0;
  if (const MOTPRM* p = GetMotPrm(motion)) {
    for (const MOTPRM_FRMPRM& c : p->frmprm) {
      if (c.kind == kind && c.frame > last) last = c.frame;
    }
  }
  return last;
}

BattleCharacter::QuickMotPrm BattleCharacter::MakeQuickMotPrm(const MOTPRM* base, bool large) {
  QuickMotPrm q{};
  int hits = 0;
  if (base != nullptr) {
    for (const MOTPRM_FRMPRM& c : base->frmprm) hits += c.kind == 1 ? 1 : 0;
  }
  q[0].attr = 1;
  for (int i = 0; i < hits && i < kMotPrmFrmNum; ++i) {
    q[1].frmprm[i] = {static_cast<uint16_t>(20 + (large ? 18 : 4) * i), 1, 0};
  }
  q[2].frmprm[0] = {10, 3, 0};
  q[3].frmprm[0] = {10, 3, 0};
  return q;
}

void BattleCharacter::SetQuickMotPrm(bool large) {
  const auto it = m_motPrm.find(1);
  m_quick = std::make_unique<QuickMotPrm>(MakeQuickMotPrm(it == m_motPrm.end() ? nullptr : &it->second, large));
}
