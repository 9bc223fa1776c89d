#pragma once

#include "Tarno/Field/FieldTeraControllerBase.h"

// The Yukiya Mammoth of map "CWA01": a day place and a night place where it sleeps (snoring,
// then inhaling the player and the monsters near it) or stands awake; it leaves when the time
// of day changes and comes back awake at the new place. Touching it awake starts its battle.
class FieldTeraControllerCWA01 : public FieldTeraControllerBase {
public:
  static constexpr int START_STATE_FRAME = 1;
  static constexpr int FLAG_PLACE0 = 175, FLAG_PLACE1 = 176, FLAG_RIDE0 = 350, FLAG_RIDE1 = 351, FLAG_LEAVE = 353,
                       FLAG_BACK = 354, FLAG_UNSEEN = 355, FLAG_INHALED = 356, FLAG_WON = 362, FLAG_MODE4 = 363,
                       FLAG_GONE = 364;
  static constexpr int HIDE_POINT = 20;

  using FieldTeraControllerBase::FieldTeraControllerBase;

  bool InitMap() override;
  bool InitArea() override;
  void ExitMap() override;
  void ExitArea() override;
  void Update() override;
  // 0 near and in sight, 1 middle distance, 2 far, 3 out of sight (tested only when asked) or
  // no mammoth.
  int GetQualityLevel(bool visibility) const;
  // The awake mammoth's stomp on its stomp frame: effect (near only), footstep, camera shake.
  void SetRunawayProduction(int level);
  static constexpr int RUNAWAY_EFFECT = 618;
  // The sleeping mammoth's effects: the looping one over its head (middle distance only), the
  // snore at its nose and the breath drawn in, each on its bone.
  static constexpr int HEAD_EFFECT = 624, NOSE_EFFECT = 623, INHALE_EFFECT = 619;
  void SetSleepHeadEffect(int level);
  void SetSleepNoseEffect(int level);
  void SetInhaleEffect(int level);
  void DeleteHeadEffect();
  int GetHeadEffect() const { return m_headEffect; }
  // Thins out the animation by the quality level; shadows only when not nearest.
  void CheckAnimationSkip(int level);
  bool ReturnScene(int kind) override;
  bool IsHitTeraMonster(const Vop::Mobile::Vector3& pos, bool byDistance) const override;
  bool IsPlayerGimmickRide() const override;
  void PlayerPositionCorrect() override { PlayerPositionCorrect(false, false); }

  void PlayerPositionCorrect(bool afterBattle, bool toStart);
  bool PlacementTera(int point, int motion, float frame, bool active);
  bool IsInRangeHide() const;
  bool IsPlayerPositionCorrect() const;
  bool IsInRangeInhale(int place);
  // The pull of a player at squared horizontal distance h from the inhale point.
  float InhalePull(float h) const;
  void SetInhalePos(int place);
  void ResetInhaleMonster();
  bool CheckEncount();
  void BattleReturn();
  void SetCrushTeraMonster();
  int GetPosPoint() const { return ScheduleTime() >= kNightStart ? 1 : 0; }

  int GetState() const override { return m_state; }
  int GetPlace() const { return m_place; }
  bool IsBattleStarted() const { return m_battleStarted; }
  int GetPhaseCounter() const { return m_phase; }

private:
  const TeraMonsDataDefs::CWA01_DATA* area() const { return m_data != nullptr ? m_data->cwa01.get() : nullptr; }
  int kind() const { return m_data != nullptr ? m_data->monsterKind : 0; }
  bool timeChanged() const { return m_place != GetPosPoint(); }
  bool seenOrNear() const;
  void setInhaleFlags(int place, bool clearAll);
  void leave();

  int32_t m_state = 9;
  int32_t m_place = -1;
  bool m_battleStarted = false;
  FieldGimmick* m_slider = nullptr;
  int32_t m_phase = -1;
  int32_t m_awaySince = -1;
  int32_t m_headEffect = -1;
};
