/*
 * Stores a two-bit setting per action of a monster, packed by the action's place in the sorted
 * list rather than by its id. The lookups by action rebuild that list from the skills on every
 * call, so a setting only makes sense together with the skills it was written under. A change of
 * skills moves the places, and MonsterActSetConvert carries the settings over by holding them by
 * action id in between.
 */
#include "Battle/ActionSet.h"

#include "Battle/Action.h"
#include "Battle/ActionOrder.h"
#include "GameData/MonsterInfo.h"

namespace {

constexpr int kEntries = 64;
constexpr int kFirstSkillAction = 8;
constexpr int kBasicEntries = 3;

bool hasAction(const uint32_t* set, int a) { return ((set[a / 32] >> (a % 32)) & 1u) != 0; }

// Action ids of the set from `from` up, ascending, at most `capacity`.
int listActions(const MONSTER_SKILL* skills, int from, unsigned short* out, int capacity) {
  uint32_t set[kActSetWords];
  Action_SetMasterAction(skills, nullptr, set);
  int n = 0;
  for (int a = from; a < kActNum && n < capacity; ++a) {
    if (hasAction(set, a)) out[n++] = static_cast<unsigned short>(a);
  }
  return n;
}

}  // namespace

void SynGame_SetActSetUse(MONSTER_PARAM* prm, unsigned short i, int value) {
  if (prm == nullptr || i >= kEntries) return;
  // Sixteen entries share a word: i = 18 lands in word 1 at shift 4, bits 4-5. The value is not
  // masked, so anything above 3 would spill into the neighbouring entries.
  const int shift = 2 * (i % 16);
  uint32_t& word = prm->actSetUse[i / 16];
  word = (static_cast<uint32_t>(value) << shift) | (word & ~(3u << shift));
}

int SynGame_GetActSetUse(const MONSTER_PARAM* prm, unsigned short i) {
  if (prm == nullptr || i >= kEntries) return 0;
  return static_cast<int>((prm->actSetUse[i / 16] >> (2 * (i % 16))) & 3u);
}

void SynGame_MakeMonsterActionList(std::map<unsigned short, int>* list, const MONSTER_SKILL* skills) {
  if (list == nullptr) return;
  list->clear();
  unsigned short ids[kActNum];
  const int n = listActions(skills, kFirstSkillAction, ids, kActNum);
  if (n == 0) return;
  MenuUtil::SortActionList(static_cast<unsigned>(n), ids);
  for (int j = 0; j < n; ++j) (*list)[ids[j]] = j;
}

void SynGame_SetActSetUseBySkillUid(MONSTER_PARAM* prm, const MONSTER_SKILL* skills, unsigned short actionId,
                                    int value) {
  std::map<unsigned short, int> list;
  SynGame_MakeMonsterActionList(&list, skills);
  SynGame_SetActSetUse(prm, static_cast<unsigned short>(list.at(actionId) + kBasicEntries), value);
}

void SynGame_InsertActSetUseBySkillUid(MONSTER_PARAM* prm, const MONSTER_SKILL* skills, unsigned short actionId,
                                       int value) {
  std::map<unsigned short, int> list;
  SynGame_MakeMonsterActionList(&list, skills);
  const auto it = list.find(actionId);
  if (it != list.end()) SynGame_SetActSetUse(prm, static_cast<unsigned short>(it->second + kBasicEntries), value);
}

void SynGame_SetActSetUseBySkillUid(MONSTER_PARAM* prm, int position, int value) {
  // Without this check, position -1 would become entry 2 and overwrite the setting of a basic
  // action.
  if (position < 0) return;
  SynGame_SetActSetUse(prm, static_cast<unsigned short>(position + kBasicEntries), value);
}

int SynGame_GetActSetUseBySkillUid(const MONSTER_PARAM* prm, const MONSTER_SKILL* skills, unsigned short actionId) {
  std::map<unsigned short, int> list;
  SynGame_MakeMonsterActionList(&list, skills);
  const auto it = list.find(actionId);
  if (it == list.end()) return -1;
  return SynGame_GetActSetUse(prm, static_cast<unsigned short>(it->second + kBasicEntries));
}

int SynGame_GetMonsterSkillNum(const MONSTER_INFO* monster) {
  if (monster == nullptr) return -1;
  int n = 0;
  for (const MONSTER_SKILL& s : monster->skill) n += s.id != 0 ? 1 : 0;
  return n;
}

// Must run while the old skills are still in place, since it pairs each listed action with the
// entry at its old position. A null monster gives an empty list, so prm is not touched.
MonsterActSetConvert::MonsterActSetConvert(MONSTER_INFO* monster) : m_monster(monster) {
  CreateActList();
  for (int j = 0; j < m_count; ++j) {
    m_settings.emplace(m_list[j], SynGame_GetActSetUse(&m_monster->prm, static_cast<unsigned short>(j)));
  }
}

MonsterActSetConvert::~MonsterActSetConvert() {
  m_settings.clear();
  m_count = 0;
}

void MonsterActSetConvert::CreateActList() {
  m_count = 0;
  if (m_monster == nullptr) return;
  const int n = listActions(m_monster->skill, 0, m_list, kListMax);
  m_count = static_cast<uint16_t>(n);
  // Ids below 8 sort to the front, so with just the basic actions 0, 1 and 2 there, index j here
  // equals the entry number that the other functions reach as place + 3.
  MenuUtil::SortActionList(m_count, m_list);
}

void MonsterActSetConvert::Convert() {
  CreateActList();
  for (int k = 0; k < m_count; ++k) {
    const auto it = m_settings.find(m_list[k]);
    // An action that was not in the list at construction starts at 0 instead of inheriting what
    // its new position held before.
    SynGame_SetActSetUse(&m_monster->prm, static_cast<unsigned short>(k), it != m_settings.end() ? it->second : 0);
  }
}
