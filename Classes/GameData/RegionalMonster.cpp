/*
 * Gives certain monster kinds an extra skill, drawn from a table in a script file.
 * SynGame_ReadRegionalMonsterID fills a map from kind to candidate skills, and
 * SynGame_AddSkillToRegionalMonster looks a monster up in it, so the read has to come first. With
 * an empty map the second call does nothing.
 */
#include "GameData/RegionalMonster.h"

#include <cstdint>
#include <map>
#include <vector>

#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/ParamFile.h"
#include "GameData/Skill.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynRnd.h"
#include "Script/ConstRes.h"
#include "Utility/RomFile.h"

namespace {

constexpr char16_t kPath[] = u"rom:/data/Menu/regional_monster.nut";
constexpr int kEndOfList = -1;
constexpr int kEndOfGroup = 0;
constexpr int kSkillMax = 4;

std::map<int16_t, std::vector<int16_t>>& regionalMap() {
  static std::map<int16_t, std::vector<int16_t>> map;
  return map;
}

// Pairs each kind with the next group of a flat variation list. KindId 10, 20, -1 with variations
// 101, 102, 0, 201, 0, -1 gives 10 the skills of 101 and 102, and 20 the skill of 201.
void readMap(const Vop::ConstRes& table, std::map<int16_t, std::vector<int16_t>>& map) {
  // The arrays end at their -1, and also where they end without one.
  const int kinds = table.SizeOfArray("KindId");
  const int variations = table.SizeOfArray("KindIdOfVariation");
  // Lives outside the loop, so each kind goes on where the previous group ended.
  int j = 0;
  for (int i = 0; i < kinds; ++i) {
    const int k = table.IntFromArray("KindId", i);
    if (k == kEndOfList) return;
    std::vector<int16_t> skills;
    for (;;) {
      if (j >= variations) return;
      const int v = table.IntFromArray("KindIdOfVariation", j++);
      // Leaves before the emplace below, so a group without its closing 0 is not stored.
      if (v == kEndOfList) return;
      if (v == kEndOfGroup) break;
      skills.push_back(static_cast<int16_t>(EnmyKind_GetEnmyKindInfo(v)->skill));
    }
    // A kind listed twice keeps its first group, though its second one is still consumed.
    map.emplace(static_cast<int16_t>(k), std::move(skills));
  }
}

}  // namespace

bool SynGame_ReadRegionalMonsterID() {
  std::map<int16_t, std::vector<int16_t>>& map = regionalMap();
  // Cleared before reading, so a failed read leaves no old entries behind.
  map.clear();
  Main::FileRPtr file = ParamFile::ReadWhole(kPath);
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  bool compiled = false;  // and holds its list
  if (bytes != nullptr) {
    Vop::ConstRes table;
    // A file cut before its list still compiles: without the list it is not the table.
    compiled = table.Load(bytes, file->BufSize()) && table.SizeOfArray("KindId") > 0;
    if (compiled) readMap(table, map);
  }
  Main::FileDestroy(file);
  return compiled;
}

void SynGame_AddSkillToRegionalMonster(unsigned monsterUid, bool /*flag*/) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(monsterUid);
  if (m == nullptr) return;
  const auto found = regionalMap().find(m->kind);
  // The empty check also guarantees that the random draw below gets a size of at least 1.
  if (found == regionalMap().end() || found->second.empty()) return;
  const std::vector<int16_t>& skills = found->second;
  const int n = SynGame_GetHaveNumMonsterSkill(monsterUid);
  if (n > kSkillMax) return;
  // Runs from the back so that no skill is overwritten before it is copied. Skills A, B, C become
  // A, new, B, C: slot 0 stays in place. With fewer than two skills nothing moves.
  for (int i = n; i >= 2; --i) m->skill[i] = m->skill[i - 1];
  const int16_t skill = skills[static_cast<std::size_t>(SynRnd_GetRand(static_cast<int>(skills.size())))];
  m->skill[1] = {static_cast<uint16_t>(skill), 0};
  Skill_UpdateRecord(static_cast<int>(monsterUid), m->step, static_cast<uint16_t>(skill), 0);
}
