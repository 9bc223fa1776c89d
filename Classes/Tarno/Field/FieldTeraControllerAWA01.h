#pragma once

#include "Tarno/Field/FieldTeraControllerBase.h"

// The Dedazaduzi of map "AWA01": it walks between its two appear points in a night window and
// sleeps at one of them (as a gimmick) the rest of the time; touching it starts its battle.
class FieldTeraControllerAWA01 : public FieldTeraControllerBase {
public:
  enum State { kAsleep = 0, kWake = 1, kWakeEvent = 2, kSleepEvent = 3, kWalk = 4, kArrived = 5, kAbsent = 6 };
  // Event flags of the area.
  static constexpr int FLAG_OUT = 98, FLAG_WAKE = 100, FLAG_SLEEP = 101, FLAG_UNSEEN = 102, FLAG_WON = 105,
                       FLAG_MODE4 = 106, FLAG_GONE = 107;
  static constexpr int FOOT_EFFECT = 521;
  static constexpr unsigned char kNoPoint = 255;

  using FieldTeraControllerBase::FieldTeraControllerBase;

  bool InitMap() override;
  bool InitArea() override { return true; }
  void ExitMap() override;
  void ExitArea() override {}
  void Update() override;
  bool ReturnScene(int kind) override;
  bool IsHitTeraMonster(const Vop::Mobile::Vector3& pos, bool byDistance) const override;
  void PlayerPositionCorrect() override { PlayerPositionCorrect(m_appearPoint, false, false); }
  using FieldTeraControllerBase::PlayerPositionCorrect;

  // 0 when r < c0, 1 when r < c0 + c1, -1 otherwise.
  static int CalcAppearPoint(int r, const int32_t (&chances)[2]);
  bool IsWalkWindow(float t) const;
  void PlacementTera(int point, float animFrame, bool active);
  void PlacementObject(int point);
  void SetTargetMove(int moveCount);
  bool TargetMove();
  int GetPlayerCorrectNum(int point, const Vop::Mobile::Vector3& pos) const;
  void PlayerPositionCorrect(int point, bool toStart, bool checkStartKind);
  void MoveProduction();
  void CheckAnimationSkip();
  void BattleReturn();

  int GetState() const override { return m_state; }
  int GetMoveCount() const { return m_moveCount; }
  bool IsBattleStarted() const { return m_battleStarted; }
  bool IsFootLanded(int i) const { return i >= 0 && i < 4 && m_footLanded[i]; }

private:
  const TeraMonsDataDefs::AWA01_DATA* area() const { return m_data != nullptr ? m_data->awa01.get() : nullptr; }
  int kind() const { return m_data != nullptr ? m_data->monsterKind : 0; }
  bool nearPoint(int point) const;
  void startBattle();
  void removeForGood();

  int32_t m_state = kAsleep;
  int32_t m_moveCount = 0;
  bool m_battleStarted = false;
  bool m_footLanded[4] = {};
};
