#pragma once

#include <memory>

#include "GameData/MonsterInfo.h"
#include "OldMenu/MenuGetFlowProcBase.h"

namespace Corvane {
class SequenceAfterMonsterJoin;
}

// A monster joining: stored at once while fewer than 1000 are kept, else the player may release
// monsters in the farm member list; a monster that cannot be declined waits until there is room.
class MenuGetMonsterFlowProcL : public MenuGetFlowProcBase {
public:
  static constexpr int kMonsterMax = 1000;
  // The farm member list, where monsters can be released.
  static constexpr int kFarmMemberShop = 5;
  enum eState {
    Init = 0,
    RetSelectChangeMsg,
    RetForceMemberOutMsg,
    RetSelectYesMemberOut,
    RetWaitYesMemberOut,
    RetSelectReplayMemberOut,
    RetImpossibleMsg,
    RetGetNoMsg,
    GetMemberIn,
    End,
    EndWait,
  };

  MenuGetMonsterFlowProcL(MenuManager* manager, const MONSTER_INFO* monster, bool cannotDecline);
  ~MenuGetMonsterFlowProcL() override;

  bool IsGetFlowEnd() const override { return State() == EndWait; }
  void OnUpdate() override;
  void OnCloseFloatingWindow(int row) override;

  // The stored monster's uid, 0 until it is stored.
  unsigned AddMonster();
  unsigned StoredUid() const { return mpMonster->uid; }

private:
  void nameToMacro() const;

  std::unique_ptr<MONSTER_INFO> mpMonster;
  bool mCannotDecline;
  std::unique_ptr<Corvane::SequenceAfterMonsterJoin> mpSequence;
  bool mStored = false;
};
