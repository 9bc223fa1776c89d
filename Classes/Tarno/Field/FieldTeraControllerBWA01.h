#pragma once

#include "Tarno/Field/FieldTeraControllerBase.h"

namespace Vop::Mobile {
class ModelBasic;
}

// The Vevi Ridedar of map "BWA01": a sea serpent asleep as a gimmick by day, swimming through
// its motions at night; in one weather it eats and a battle may make it spit and leave; event
// scripts turn it into a bridge for a time. Contact, asleep or awake, starts its battle.
class FieldTeraControllerBWA01 : public FieldTeraControllerBase {
public:
  static constexpr int SLEEP_GIMMICK_POINT = 8;
  static constexpr int NO_BRIDGE = 9;
  static constexpr int FLAG_GONE = 109, FLAG_MODE4 = 117, FLAG_WON = 118, FLAG_EAT = 119, FLAG_BRIDGE_END = 120,
                       FLAG_SPIT = 121, FLAG_SPIT_DONE = 122, FLAG_WAKE = 123, FLAG_SLEEP = 124, FLAG_UNSEEN = 125,
                       FLAG_EAT_DECIDED = 126, FLAG_LEADER = 127, FLAG_SPIT_KEEP = 145, FLAG_NEXT_LEADER = 147,
                       FLAG_AWAKE = 163, FLAG_ASLEEP = 164, FLAG_LEADER_A = 172, FLAG_LEADER_B = 173;

  using FieldTeraControllerBase::FieldTeraControllerBase;

  bool InitMap() override;
  bool InitArea() override;
  void ExitMap() override;
  void ExitArea() override;
  void Update() override;
  bool ReturnScene(int kind) override;
  Vop::Mobile::Vector3 GetTeraPos() const override;
  bool IsHitTeraMonster(const Vop::Mobile::Vector3& pos, bool byDistance) const override;
  bool IsLensFlare(const Vop::Mobile::Vector3&, const Vop::Mobile::Vector3&) const override { return true; }
  void PlayerPositionCorrect() override { PlayerPositionCorrect(m_state, false); }

  CORRECT_INFO GetCorrectInfo(int state) const;
  void PlayerPositionCorrect(int state, bool toStart);
  bool IsPlayerPositionCorrect(int state) const;
  bool PlacementTera(int point, int motion, bool active, bool full);
  void SetTeraHitInfo(const CORRECT_INFO& info);
  bool CheckEncount();
  void CalcTearAction(int state);
  bool UpdateSinkFloat();
  void BattleReturn();
  void SetCrushTeraMonster();
  static bool IsAppearTime(float t) { return t >= kNightStart; }
  // 0 near and visible, 1 middle distance, 2 far, 3 not visible or no serpent.
  int GetQualityLevel() const;
  void CheckAnimationSkip(int level);
  void MotionEffect(int level);
  void MotionSE();
  // The swimming sound follows the serpent every frame (rate -1), on frame 0 (rate 0) or on
  // every rate-th frame.
  static bool IsSwimSeUpdateFrame(int rate, int frame) {
    return rate == -1 || (rate == 0 && frame == 0) || (rate > 0 && frame % rate == 0);
  }
  // The sound of every record of the group with this effect index on its start frame.
  void MotionEffect_PlaySE(const TeraMonsDataDefs::EFC_COOP* records, int count, int sound, int effectIndex, int range);
  // The player motion that ends a bridge for the day: the next map start decides anew.
  static constexpr int PLAYER_MOTION_DODOZ = 34;
  // The ripple on the water: none, starting, looping, ending.
  enum { RIPPLE_NONE = 0, RIPPLE_START = 1, RIPPLE_LOOP = 2, RIPPLE_END = 3 };
  static constexpr int RIPPLE_EFFECT = 616, RIPPLE_LOOP_START = 60, RIPPLE_LOOP_END = 149;
  int GetRipplePhase() const { return m_ripplePhase; }
  int GetRippleHandle() const { return m_ripple; }
  int GetSwimSe() const { return m_swimSe; }
  // The groups it spat out: a leader facing the player and small groups around it, on
  // placement points added around the player.
  // The full look: eight bones widened by an update hook on the model's node, made once.
  void SetTeraSatietyScale();
  // The hook on a model: true when this call made it.
  static bool SetSatietyScale(Vop::Mobile::ModelBasic& model, const TeraMonsDataDefs::BWA01_DATA& a);
  void PlacementSpitMonster();
  void DeleteSpitMonster(bool fade);
  const std::vector<int>& GetSpitPoints() const { return m_spitPoints; }

  int GetState() const override { return m_state; }
  int GetNextState() const { return m_nextState; }
  bool IsFull() const { return m_full; }
  bool IsWillEat() const { return m_willEat; }
  bool IsBattleStarted() const { return m_battleStarted; }
  FieldGimmick* GetSleepGimmick() const { return m_sleepGimmick; }
  int GetBridgePlacement() const { return m_bridgePlacement; }

private:
  const TeraMonsDataDefs::BWA01_DATA* area() const { return m_data != nullptr ? m_data->bwa01.get() : nullptr; }
  int kind() const { return m_data != nullptr ? m_data->monsterKind : 0; }
  FieldObject* hitObject() const;
  bool createSleepGimmick();
  void startTransition(int sinkStart, int sinkEnd, int sinkOffset, int motionAfter, int floatFrames, int floatOffset);
  void playerBattleCorrect();
  void setMotion(int motion, bool loop);
  bool motionEnded() const;

  int32_t m_state = 15;
  int32_t m_nextState = 15;
  bool m_battleStarted = false;
  bool m_full = false;
  bool m_willEat = false;
  bool m_divedLast = false;
  int32_t m_swimSe = kNoSound;
  uint8_t m_transition = 0;
  int32_t m_sinkStart = 0, m_sinkEnd = 0;
  float m_sinkOffset = 0.0f;
  int32_t m_floatFrames = 0;
  float m_floatOffset = 0.0f;
  int32_t m_motionAfterSink = 0;
  bool m_onBridge = false;
  int32_t m_bridgePlacement = NO_BRIDGE;
  FieldGimmick* m_bridge = nullptr;
  FieldGimmick* m_sleepGimmick = nullptr;
  int32_t m_transitionCounter = 0;
  void ripple(int level);

  std::vector<int> m_spitPoints;
  int32_t m_ripple = -1;
  int32_t m_ripplePhase = RIPPLE_NONE;
  EFC_INFO m_walkFx[8], m_diveFx[3], m_leviFx[13], m_jumpFx[4];
};
