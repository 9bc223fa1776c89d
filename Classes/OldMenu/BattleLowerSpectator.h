#pragma once

#include "OldMenu/MenuBase.h"

// The lower screen of a watched battle (lower menu 292): it only closes its floating window
// when told it may.
class BattleLowerSpectator : public MenuLower {
public:
  explicit BattleLowerSpectator(eMENU_ID_L id) : MenuLower(id) {}
  void OnUpdate() override {}
  void OnCloseFloatingWindow() override {
    if (m_fwClose) MenuLower::OnCloseFloatingWindow();
  }
  void SetFwCloseFlag(bool on) { m_fwClose = on; }

private:
  bool m_fwClose = false;
};
