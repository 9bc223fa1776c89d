#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Mobile/MathType.h"

struct BTLDAT_PARTY;
class FieldBattleDlvr;
class FieldCustomKeyCalculator;
class FieldKey;
class FieldMonster;
class FieldMonsterGroup;
class FieldNetworkKeyCalculator;

// The encounter object of a field monster: when the player touches the monster it records the
// meeting, builds the enemy party (the monster, its companions, monsters nearby that join and
// copies of the touched one) and fills the field's battle hand-over.
class FieldMonsterEncounter {
public:
  static constexpr float SEARCH_RADIUS = 400.0f;
  static constexpr float SEARCH_RADIUS_CUSTOM = 100.0f;
  static constexpr int PARTY_UNITS = 4;
  static constexpr uint32_t BGM_DEFAULT = 16777236;
  static constexpr uint32_t BGM_BOSS = 16777237;
  static constexpr uint64_t BOSS_RULE = 4097;

  // How the parties go to the hand-over.
  enum PartyKind { PARTY_NORMAL, PARTY_MEET_AGAIN, PARTY_NETWORK_KEY, PARTY_CUSTOM_KEY };

  // What the field controller answers for every encounter; an unset entry answers nothing.
  // The hand-over's plain fields are written through battleDlvr, its set-ups through the hooks.
  struct Services {
    std::function<void()> closeMessage;
    std::function<bool(int missionType)> questPerformed;
    // The key in use (null none) and its calculators (null for another kind of key).
    std::function<const FieldKey*()> key;
    std::function<const FieldCustomKeyCalculator*()> customCalc;
    std::function<const FieldNetworkKeyCalculator*()> networkCalc;
    std::function<FieldBattleDlvr*()> battleDlvr;
    // The party with an empty standby party.
    std::function<void(PartyKind, const BTLDAT_PARTY&)> setParty;
    std::function<void(FieldMonsterGroup*)> eraseGroup;
  };
  static void SetServices(Services services);
  static const Services& services();

  FieldMonsterEncounter(FieldMonster* monster, int encountKind);
  virtual ~FieldMonsterEncounter() = default;
  FieldMonsterEncounter(const FieldMonsterEncounter&) = delete;
  FieldMonsterEncounter& operator=(const FieldMonsterEncounter&) = delete;

  void EncountBattleSetUp(float hpRate);
  void CheckReincarnateMonster();
  void SetBattleMonster();
  void SetBgm();
  // 3 dancing, 1 the player came from behind, 2 the monster came from behind, else 0.
  int GetBattlePreUp() const;
  uint16_t GetCalcSuiteNum() const;
  void CreateBattleParty(BTLDAT_PARTY* party);
  void CreateBossBattleParty(BTLDAT_PARTY* party);
  void AddCustomSubBattleParty(BTLDAT_PARTY* party);
  void AddBattleParty(BTLDAT_PARTY* party, uint16_t* count, uint16_t maxCount, uint16_t* units, uint16_t progress,
                      FieldMonster* candidate, const uint16_t* categories);
  // Whether the kind still fits into the party; adds its units when it does.
  bool CheckBattlePartyCount(int kind, uint16_t* units) const;
  // Every monster of the field's groups within the radius, active or not, nearest first.
  void GetSearchHitMonsterList(const Vop::Mobile::Vector3& centre, float radius, std::vector<FieldMonster*>& out) const;
  bool IsHostilityTarget(const std::vector<int>& kinds, int kind) const;
  bool IsSameCategory(const uint16_t* a, const uint16_t* b) const;
  // The role of a monster in a custom-key quest: 0-4, or 5 outside custom keys.
  int GetCustomMonsterType(const FieldMonster* m) const;

  // The progress value of the suite draw, kept in the table's range 0-5.
  static int GetProgress();
  static int UnitsOf(int kind);
  // The calculator's enemy for party slot i of n network-key enemies.
  static int NetworkSlot(int n, int i);

  FieldMonster* mMonster;
  int32_t mEncountKind;
  int32_t mSuiteNum = 0;
  float mSearchRadius;

private:
  FieldBattleDlvr* dlvr() const;
  const FieldKey* key() const;
  const FieldCustomKeyCalculator* customCalc() const;
  void eraseGroup(FieldMonsterGroup* g) const;
  int entryOf(const FieldMonster& m) const;
  int interruptId() const;
};

// How a group lets its members appear: all together (this base) or one after another.
class FieldMonsterAppearanceBase {
public:
  virtual ~FieldMonsterAppearanceBase() = default;
  // True when every member has appeared.
  virtual bool Update(FieldMonster** members, int count);

protected:
  bool mStarted = false;
};

// Starts one member, then each further one 31 calls after the one before.
class FieldMonsterAppearanceEffect : public FieldMonsterAppearanceBase {
public:
  static constexpr int START_INTERVAL = 30;
  bool Update(FieldMonster** members, int count) override;

private:
  int mStartedNum = 0;
  int mFrame = START_INTERVAL;
};
