#pragma once

#include <cstdint>

#include "OldMenu/MenuGetFlowProcBase.h"
#include "tovix2d/base/RefPtr.h"

// A received piece of equipment: stored at once while the store has room, else the player may
// throw a piece away in the equipment menu or give the new one up.
class MenuGetEquipFlowProcL : public MenuGetFlowProcBase {
public:
  static constexpr int kEquipMax = 100;
  enum eState {
    Init = 0,
    RetSelectChangeMsg,
    RetSelectYesEquipOut,
    RetWaitYesEquipOut,
    RetSelectReplayMsg,
    RetGetYesMsg,
    RetGetNoMsg,
    End,
    EndWait,
  };

  // grade -1 asks for a random grade.
  MenuGetEquipFlowProcL(MenuManager* manager, int itemId, int grade, bool flag);
  MenuGetEquipFlowProcL(MenuManager* manager, int itemId);
  ~MenuGetEquipFlowProcL() override;

  bool IsGetFlowEnd() const override { return State() == EndWait; }
  void OnUpdate() override;
  void OnCloseFloatingWindow(int row) override;

  // The manager to push the equipment menu on when the field has none.
  void setExtraMenuManager(Corvane::Menu::Manager* manager);
  bool IsGot() const { return mGot != 0; }
  bool HostFlag() const { return mHostFlag != 0; }

private:
  void add();
  void message(int number, bool choice);
  Corvane::Menu::Manager* menuManager() const;

  int16_t mItemId;
  int16_t mGrade;
  uint8_t mGot = 0;
  uint8_t mHostFlag;
  tovix2d::RefPtr<Corvane::Menu::Manager> mExtraManager;
};
