#pragma once

#include <memory>

#include "OldMenu/MenuBase.h"

struct MONSTER_INFO;
class MenuGetMonsterFlowProcL;

// Lower menu 294: runs the monster acquisition flow for the monster of the pending order, then
// returns the lower screen one level up.
class MenuPresentFlow : public MenuLower {
public:
  // Kept for the next present flow to be made; the monster must live until then.
  static void SetOrder(MONSTER_INFO* monster, bool a, bool b);

  explicit MenuPresentFlow(eMENU_ID_L id);
  ~MenuPresentFlow() override;
  bool OnCreate() override;
  void OnUpdate() override;
  bool OnDestroy() override;
  void Change_Menu();

  MONSTER_INFO* GetMonster() const { return mpMonster; }
  bool GetFlagA() const { return mFlagA; }
  bool GetFlagB() const { return mFlagB; }
  bool IsCreated() const { return mCreated; }
  MenuGetMonsterFlowProcL* GetFlow() const { return mpFlow.get(); }

private:
  MONSTER_INFO* mpMonster;
  bool mFlagA;
  bool mFlagB;
  bool mCreated = false;
  bool mReturned = false;
  std::unique_ptr<MenuGetMonsterFlowProcL> mpFlow;
};
