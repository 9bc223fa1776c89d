#pragma once

#include <cstdint>
#include <map>

struct MONSTER_PARAM;
struct MONSTER_SKILL;
struct MONSTER_INFO;

// The action-set use of a monster: 64 two-bit entries in actSetUse, addressed by the action's
// place in the monster's sorted action list. Entries 0-2 belong to the basic actions 0, 1 and
// 2; an action of id 8 or more at place p of the skill action map has entry p + 3.

// Callers pass i below 64 and values 0-3; an entry outside 0-63 is ignored (reads 0).
void SynGame_SetActSetUse(MONSTER_PARAM* prm, unsigned short i, int value);
int SynGame_GetActSetUse(const MONSTER_PARAM* prm, unsigned short i);
// The places of the actions of id 8-511 that the skills give, in display order.
void SynGame_MakeMonsterActionList(std::map<unsigned short, int>* list, const MONSTER_SKILL* skills);
// Raises std::out_of_range for an action the skills do not give.
void SynGame_SetActSetUseBySkillUid(MONSTER_PARAM* prm, const MONSTER_SKILL* skills, unsigned short actionId,
                                    int value);
// The same; an action the skills do not give changes nothing.
void SynGame_InsertActSetUseBySkillUid(MONSTER_PARAM* prm, const MONSTER_SKILL* skills, unsigned short actionId,
                                       int value);
void SynGame_SetActSetUseBySkillUid(MONSTER_PARAM* prm, int position, int value);
// -1 when the skills do not give the action.
int SynGame_GetActSetUseBySkillUid(const MONSTER_PARAM* prm, const MONSTER_SKILL* skills, unsigned short actionId);
// Skill entries with a non-zero id; -1 for null.
int SynGame_GetMonsterSkillNum(const MONSTER_INFO* monster);

// Keeps a monster's settings by action across a change of its skills: build it, change the
// skills, then Convert.
class MonsterActSetConvert {
 public:
  explicit MonsterActSetConvert(MONSTER_INFO* monster);
  ~MonsterActSetConvert();
  MonsterActSetConvert(const MonsterActSetConvert&) = delete;
  MonsterActSetConvert& operator=(const MonsterActSetConvert&) = delete;

  void CreateActList();
  void Convert();

 private:
  static constexpr int kListMax = 64;

  MONSTER_INFO* m_monster;
  std::map<int, int> m_settings;
  uint16_t m_list[kListMax] = {};
  uint16_t m_count = 0;
};
