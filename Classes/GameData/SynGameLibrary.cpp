/*
 * Reads and writes the bit records of monsters, traits, actions and skills, and the packed skill
 * levels, directly in the save data. Each access passes through a range check, so a number outside
 * its record cannot touch neighbouring data. Monster kinds are first turned into their scout kind.
 * The encounter record of custom monsters depends on the joined records, so joining has to be
 * recorded before meeting.
 */
#include "GameData/SynGameLibrary.h"

#include "GameData/BitWords.h"
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"

namespace {

constexpr unsigned kKindNum = kEnmyKindNum;
constexpr unsigned kFeatFoundNum = 500;
constexpr unsigned kActionNum = 512;
constexpr unsigned kSkillNum = 512;

// The cast turns a negative number into a huge one, so a single comparison rejects both ends: -1
// becomes 4294967295.
bool inRange(int n, unsigned count) { return static_cast<unsigned>(n) < count; }

uint32_t* nakama() { return SynGame_GetGameData()->monster_record.nakama; }
uint32_t* neoNakama() { return SynGame_GetExtraData()->neo_nakama_recored; }
uint32_t* encount() { return SynGame_GetGameData()->monster_record.encount; }

// A table answer of 0 means the kind has no scout kind of its own.
int scoutKind(int kind) {
  const int s = EnmyKind_GetScoutKind(kind);
  return s != 0 ? s : kind;
}

int getBit(const uint32_t* words, unsigned count, int n) {
  return inRange(n, count) ? BitWords::Get(words, static_cast<unsigned>(n)) : 0;
}

int setBit(uint32_t* words, unsigned count, int n) {
  return inRange(n, count) ? BitWords::Set(words, static_cast<unsigned>(n), true) : 0;
}

int joinedBit(int s, int which) {
  if (which == 0) return getBit(nakama(), kKindNum, s);
  if (which == 1) return getBit(neoNakama(), kKindNum, s);
  return getBit(nakama(), kKindNum, s) | getBit(neoNakama(), kKindNum, s);
}

}  // namespace

// Any which other than 0 or 1 records nothing and just answers whether either bit is set.
int SynGame_SetMonsterNakamaRecord(int kind, int which) {
  const int s = scoutKind(kind);
  const int before = joinedBit(scoutKind(s), which);
  if (which == 0) setBit(nakama(), kKindNum, s);
  if (which == 1) setBit(neoNakama(), kKindNum, s);
  return before;
}

int SynGame_GetMonsterNakamaRecord(int kind, int which) { return joinedBit(scoutKind(kind), which); }

int SynGame_SetMonsterEncountRecord(int kind) {
  const int s = scoutKind(kind);
  const int t = scoutKind(s);
  const int before = getBit(encount(), kKindNum, t);
  // Both joined records count here. SynGame_AddMonster sets the joined bit first for steps 0 and
  // 1, so a custom monster just gained passes this test.
  if (EnmyKind_CheckCustomMonster(s) && joinedBit(t, 2) == 0) return before;
  setBit(encount(), kKindNum, s);
  return before;
}

int SynGame_GetMonsterEncountRecord(int kind) { return getBit(encount(), kKindNum, scoutKind(kind)); }

void SynGame_SetMnsFeatRecord(MONSTER_INFO* monster) {
  if (monster == nullptr) return;
  // Starts zeroed, so entries that are not filled in hold 0 and not stray values when all of them
  // are scanned.
  FEAT feat = {};
  Feat_SetMasterFeature(monster->kind, monster->step, monster->couple_plus, &monster->optional_feat,
                        &monster->prm.equip_info, monster, &feat);
  for (int i = 0; i < kFeatScanNum; ++i) SynGame_SetFeatFoundRecord(feat.id[i]);
}

int SynGame_GetFeatFoundRecord(int id) { return getBit(SynGame_GetGameData()->feat_record.found, kFeatFoundNum, id); }

int SynGame_SetFeatFoundRecord(int id) { return setBit(SynGame_GetGameData()->feat_record.found, kFeatFoundNum, id); }

int SynGame_GetActionFoundRecord(int id) { return getBit(SynGame_GetGameData()->action_record.found, kActionNum, id); }

int SynGame_SetActionFoundRecord(int id) { return setBit(SynGame_GetGameData()->action_record.found, kActionNum, id); }

int SynGame_GetSkillFoundRecord(int id) { return getBit(SynGame_GetGameData()->skill_record.found, kSkillNum, id); }

int SynGame_SetSkillFoundRecord(int id) { return setBit(SynGame_GetGameData()->skill_record.found, kSkillNum, id); }

// Eight levels share a word: skill 10 is in word 1 at shift 8, that is bits 8-11.
int SynGame_GetSkillLevelRecord(int id) {
  if (!inRange(id, kSkillNum)) return 0;
  const unsigned shift = 4u * (static_cast<unsigned>(id) % 8);
  return static_cast<int>((SynGame_GetGameData()->skill_record.level[id / 8] >> shift) & 0xFu);
}

int SynGame_SetSkillLevelRecord(int id, unsigned level) {
  if (!inRange(id, kSkillNum)) return 0;
  const int before = SynGame_GetSkillLevelRecord(id);
  const unsigned shift = 4u * (static_cast<unsigned>(id) % 8);
  uint32_t& word = SynGame_GetGameData()->skill_record.level[id / 8];
  // Clears the skill's four bits, then puts the new ones in. Masking the level keeps it out of the
  // next skill's bits, so 18 is stored as 2.
  word = (word & ~(0xFu << shift)) | ((level & 0xFu) << shift);
  return before;
}
