#pragma once

#include <cstdint>

#include "GameData/MonsterInfo.h"
#include "OldMenu/FullPower.h"

// The worker behind FullPower: a working copy of the travelling monsters (party first, then
// the standby row) and the fixed strategy that picks casters and targets. All effects are
// written straight into the stored monster records.
class MenuFullPower {
public:
  static constexpr int kMemberNum = 8;
  static constexpr int kSkillNum = 10;
  static constexpr unsigned char kNone = 255;
  // The recovery actions, in the order of DUMMY_MEMBER::skill.
  static constexpr int kActions[kSkillNum] = {47, 48, 49, 50, 51, 54, 55, 57, 58, 246};

  struct DUMMY_SKILL {
    int16_t amount;
    int16_t cost;
  };
  struct DUMMY_MEMBER {
    uint8_t alive;
    int16_t hp;
    int16_t hpmax;
    int16_t mp;
    int16_t mpmax;
    uint8_t field_status;
    DUMMY_SKILL skill[kSkillNum];
    FEAT feat;
  };
  struct DUMMY_PARTY {
    DUMMY_MEMBER member[kMemberNum];
  };

  static MenuFullPower* Create();
  static MenuFullPower* Get();
  static void Destroy();
  static MenuFullPower* mInstance;

  int CheckEnable();
  int Recovery();

  // refreshOnly keeps the skills and trait copies of the entries.
  void CreateDummyPartyData(DUMMY_PARTY* party, const bool& refreshOnly);
  // Null refreshes and uses the working party. 255 when nobody can cast the action.
  unsigned char GetActor(const int& action, DUMMY_PARTY* party);
  unsigned char GetDeadMonster();
  unsigned char GetDamagedMonster(const DUMMY_PARTY* party);
  int GetDamagedMonsterNum(const DUMMY_PARTY* party);
  unsigned char GetPoisonedMonster();
  // kind 2 or 4 asks for that status, anything else for either.
  unsigned char GetHeldMonster(int kind);
  unsigned char GetConfusedMonster();
  int Revive();
  int FullPowerRevive(const int& action, DUMMY_PARTY* copy, MONSTER_INFO* target);
  int CureSick(const FullPower::CURE_SKILL& cure);
  int Heal();
  // True when the action was cast.
  bool HealSimpleOne(int action, unsigned char target);
  bool HealWide(int action);

  const DUMMY_PARTY& party() const { return mParty; }

private:
  MenuFullPower() = default;
  int memberNum() const;
  MONSTER_INFO* record(int index) const;
  unsigned char lowestHpWithStatus(int statusA, int statusB);
  void payMp(unsigned char caster, int action);

  DUMMY_PARTY mParty{};
};
