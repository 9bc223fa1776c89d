#pragma once

// The battle scene object. The battle view is not built yet: a battle frame reports the battle
// as ended at once.
class BattleMain {
public:
  BattleMain();
  virtual ~BattleMain();
  BattleMain(const BattleMain&) = delete;
  BattleMain& operator=(const BattleMain&) = delete;

  void InitScene();
  // 0 once the battle has ended.
  int Update();
  void ExitScene();
};
