/*
 * Manages the monster records of the save data: adding, deleting, sorting and finding them, and
 * setting their names, values, skills and favorite actions. A record is in use while its uid is
 * not 0, and nearly every function starts by looking the uid up. Adding and deleting end with a
 * sort that moves records, so callers should keep uids and fetch pointers anew. Adding also feeds
 * the library records, guide flags and counters. Experience thresholds come from a parameter file,
 * and icons of custom monsters are computed from their parts.
 */
#include "GameData/SynGameMonster.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/GameDataHooks.h"
#include "GameData/MessageHooks.h"
#include "GameData/MnsPrm.h"
#include "GameData/ParamFile.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynRnd.h"

namespace {

constexpr int kSkillSlotNum = 6;
constexpr int kFavoriteActNum = 56;
// Favorite actions are numbered 0-511; a value outside that range, normally -1, ends the list.
constexpr int kMaxActionId = 511;
// Both limits fit the int8_t in which the values are stored.
constexpr int kIndividualMin = -100;
constexpr int kIndividualMax = 100;
constexpr int kNeoPlus = 100;
// Breeding of neo monsters is unlocked by this event flag.
constexpr int kNeoCouplingFlag = 1250;
// Indexed by data size 1-3; entry 0 is a filler that the caller's range test never reaches.
constexpr int kSizeGuideBits[4] = {-1, 27, 28, 29};
constexpr char16_t kLevelUpTblPath[] = u"rom:/data/Param/LevelUpTbl.bin";
// One experience type takes 400 bytes, that is 100 four-byte entries.
constexpr int kLevelUpTypeBytes = 400;
// The placeholder name of an unknown parent.
constexpr unsigned char kFamilyNameGroup = 4;
constexpr unsigned char kFamilyNameSection = 13;
constexpr unsigned short kFamilyNameNumber = 56;

MONSTER_INFO* begin() { return SynGame_GetSaveData()->monster; }
MONSTER_INFO* end() { return std::end(SynGame_GetSaveData()->monster); }

// Two free records compare as equal because the first test answers false for both orders;
// std::sort requires such a consistent order.
bool usedFirstByUid(const MONSTER_INFO& a, const MONSTER_INFO& b) {
  if (a.uid == 0) return false;
  return b.uid == 0 || a.uid < b.uid;
}

bool validAction(int act) { return static_cast<unsigned>(act) <= static_cast<unsigned>(kMaxActionId); }

// The kind's row, or null when the table has no row for it.
const ENMYKINDTBL_STRC* kindRow(int kind) {
  int count = 0;
  const ENMYKINDTBL_STRC* rows = EnmyKind_GetEnmyKindTbl(&count);
  if (rows == nullptr || kind < 0 || kind >= count) return nullptr;
  return &rows[kind];
}

int computeFeat(const MONSTER_INFO* m, FEAT* feat) {
  *feat = {};
  return Feat_SetMasterFeature(m->kind, m->step, m->couple_plus, &m->optional_feat, &m->prm.equip_info, m, feat);
}

// Both conditions are needed: a step-1 monster with any other plus value does not count.
bool isNeoMonster(const MONSTER_INFO* m) { return m->step == 1 && m->couple_plus == kNeoPlus; }

// Packs the parts into one number above 2048. Indexes stay distinct while the color is below 12
// and both part ids are below 7. Kind 1 with part ids 2 and 3 and color 4 gives 168 + 588 + 36 + 4
// + 2048 = 2844. Null gives 2048, the same as parts that are all 0.
int customIcon(const CUSTOMMONSTER_PARAM* c) {
  if (c == nullptr) return 2048;
  return c->parts_id[0] * 84 + c->kind * 588 + c->parts_id[1] * 12 + c->parts_color[0] + 2048;
}

// Reads up to the first invalid entry, so whatever stands behind the end mark is ignored.
int favoriteList(const MONSTER_INFO* m, std::vector<int>* list) {
  list->clear();
  for (int i = 0; i < kFavoriteActNum && validAction(m->favorite_act[i]); ++i) list->push_back(m->favorite_act[i]);
  return static_cast<int>(list->size());
}

// Rewrites the whole array and fills the rest with -1, so no old entry survives behind a shortened
// list. Entries beyond the 56th are not stored.
void writeFavorites(MONSTER_INFO* m, const std::vector<int>& list) {
  for (int i = 0; i < kFavoriteActNum; ++i) {
    m->favorite_act[i] = static_cast<int16_t>(i < static_cast<int>(list.size()) ? list[i] : -1);
  }
}

// Copies a message up to its end code, cut to fit the field, and ends it.
void copyMessageName(uint8_t* out, size_t size, const unsigned char* text) {
  std::memset(out, 0, size);
  size_t n = 0;
  if (text != nullptr) {
    // The loop leaves two bytes for the end code: a field of 10 bytes takes at most 8 bytes of
    // text, with the code in the last two. A null text skips the loop and gives an empty name.
    for (; n + 2 < size && !(text[n] == 0xE3 && text[n + 1] == 0x1B); ++n) out[n] = text[n];
  }
  out[n] = 0xE3;
  out[n + 1] = 0x1B;
}

// Shared by the one-byte setters below; the member pointer picks the field, and an unknown uid
// changes nothing.
void setByte(unsigned uid, uint8_t MONSTER_INFO::*field, unsigned char v) {
  if (MONSTER_INFO* m = SynGame_GetMonsterInfo(uid)) m->*field = v;
}

}  // namespace

// Answers the new uid, or 0 when every record is in use.
unsigned SynGame_AddMonster(int kind, int step) {
  MONSTER_INFO* m = std::find_if(begin(), end(), [](const MONSTER_INFO& x) { return x.uid == 0; });
  if (m == end()) return 0;
  // Deleting clears only the uid, so a reused record still holds the former monster's data until
  // this point.
  std::memset(m, 0, sizeof(*m));
  uint32_t& counter = SynGame_GetGameData()->system.monster_uid_cnt;
  // A counter at its end would give uid 0, which marks a free record; a counter behind the kept
  // monsters (a save written without it) must not hand out a uid one of them holds.
  do {
    counter = counter == 0xFFFFFFFFu ? 1 : counter + 1;
  } while (SynGame_GetMonsterInfo(counter) != nullptr);
  const uint32_t uid = counter;
  // Must be set before the individual values are drawn, because that function finds the record by
  // uid.
  m->uid = uid;
  m->kind = static_cast<int16_t>(kind);
  m->step = static_cast<uint8_t>(step);
  // The icon is stored in the record, so for a custom monster it reflects the parts as they are at
  // this moment.
  m->icon = static_cast<int16_t>(SynGame_GetMonsterIconIndex(kind, false));
  SynGame_SetMonsterIndividualRandomParam(uid);

  // Steps 0 and 1 match the two joined records. This comes before the encounter record, which
  // accepts a custom monster only after it has joined.
  if (step == 0 || step == 1) SynGame_SetMonsterNakamaRecord(kind, step);
  SynGame_SetMonsterEncountRecord(kind);

  const int dataSize = SynGame_GetMonsterDataSize(kind, nullptr);
  // Sizes 1, 2 and 3 set guide bits 27, 28 and 29; size 0 has none.
  if (dataSize >= 1 && dataSize <= 3) SynGame_SetGuideBitFlg(kSizeGuideBits[dataSize], 1);
  if (dataSize == 3) SynGame_AddSizeTMonsterAddCount();

  if (!isNeoMonster(m) || SynGame_GetEvtBitFlg(kNeoCouplingFlag) != 0) SynGame_SetMnsFeatRecord(m);
  // Comes last, as afterwards m may point at a different monster.
  SynGame_SortMonster();
  return uid;
}

// Party and standby slots are not looked at, so a monster placed there should go through
// SynGame_DelMonsterAlsoFromPartyAndStandby.
int SynGame_DelMonster(unsigned uid) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return 0;
  m->uid = 0;
  SynGame_SortMonster();
  return 1;
}

// Empties the slots before the record goes, so that they do not keep the uid of a deleted monster.
// Each loop stops at its first match and so relies on a uid standing at most once in the party and
// once in standby.
int SynGame_DelMonsterAlsoFromPartyAndStandby(unsigned uid) {
  if (uid != 0 && SynGame_GetMonsterInfo(uid) != nullptr) {
    const PLAYER_INFO& player = SynGame_GetGameData()->player;
    for (int slot = 0; slot < 4; ++slot) {
      if (player.party[slot] == uid) {
        SynGame_DelParty(slot);
        break;
      }
    }
    for (int slot = 0; slot < 4; ++slot) {
      if (player.standby[slot] == uid) {
        SynGame_DelStandby(slot);
        break;
      }
    }
  }
  return SynGame_DelMonster(uid);
}

// Pointers to records taken before the call may refer to other monsters after it.
int SynGame_SortMonster() {
  std::sort(begin(), end(), usedFirstByUid);
  return 1;
}

MONSTER_INFO* SynGame_GetMonsterInfo(unsigned uid) {
  if (uid == 0) return nullptr;
  for (MONSTER_INFO* m = begin(); m != end(); ++m) {
    if (m->uid == uid) return m;
  }
  return nullptr;
}

MONSTER_INFO* SynGame_GetAllMonsterInfo() { return begin(); }

// Used records come first after a sort, so null marks the end of the monsters as well as an index
// out of range.
MONSTER_INFO* SynGame_GetMonsterInfoByArrayIndex(int i) {
  if (static_cast<unsigned>(i) >= static_cast<unsigned>(SAVEDATA::kMonsterCount)) return nullptr;
  MONSTER_INFO* m = begin() + i;
  return m->uid != 0 ? m : nullptr;
}

int SynGame_GetMonsterNum() {
  return static_cast<int>(std::count_if(begin(), end(), [](const MONSTER_INFO& m) { return m.uid != 0; }));
}

// Step 3 stands for any step.
int SynGame_GetMonsterKindNum(int kind, int step) {
  return static_cast<int>(std::count_if(begin(), end(), [kind, step](const MONSTER_INFO& m) {
    return m.uid != 0 && m.kind == kind && (step == 3 || m.step == step);
  }));
}

int SynGame_SetMonsterName(unsigned uid, const unsigned char* name) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr || name == nullptr) return 0;
  // Copies the full field whatever the length of the text, so name must point to at least that
  // many bytes.
  std::memcpy(m->name, name, sizeof(m->name));
  return 1;
}

void SynGame_SetMonsterSex(unsigned uid, unsigned char v) { setByte(uid, &MONSTER_INFO::sex, v); }
void SynGame_SetMonsterStep(unsigned uid, unsigned char v) { setByte(uid, &MONSTER_INFO::step, v); }
void SynGame_SetMonsterCoupleCount(unsigned uid, unsigned char v) { setByte(uid, &MONSTER_INFO::couple_count, v); }
void SynGame_SetMonsterCouplePlus(unsigned uid, unsigned char v) { setByte(uid, &MONSTER_INFO::couple_plus, v); }
void SynGame_SetMonsterGuestFlg(unsigned uid, unsigned char v) { setByte(uid, &MONSTER_INFO::guest_flg, v); }
void SynGame_SetMonsterSleepFlg(unsigned uid, unsigned char v) { setByte(uid, &MONSTER_INFO::sleep_flg, v); }

// A null family clears the stored one; the two setters after this treat null the same way.
void SynGame_SetMonsterFamily(unsigned uid, MONSTER_FAMILY* family) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return;
  if (family != nullptr) {
    m->family = *family;
  } else {
    m->family = {};
  }
}

// Stores the values as given. Only SynGame_SetMonsterIndividualRandomParam balances them to a sum
// of 0 first.
void SynGame_SetMonsterIndividualParam(unsigned uid, const INDIVIDUAL_PARAM* param) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return;
  if (param != nullptr) {
    m->individual_param = *param;
  } else {
    m->individual_param = {};
  }
}

void SynGame_SetMonsterOptionalFeat(unsigned uid, const OPTIONAL_FEAT* feat) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return;
  if (feat != nullptr) {
    m->optional_feat = *feat;
  } else {
    m->optional_feat = {};
  }
}

// With a null param the monster is reset to the level 1 values of its kind. A kind without a row
// answers 0 and leaves the old values alone.
int SynGame_SetMonsterParam(unsigned uid, MONSTER_PARAM* param) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return 0;
  if (param != nullptr) {
    m->prm = *param;
    return 1;
  }
  FEAT feat;
  // Has to run before the values are cleared, as the traits are worked out from the equipment
  // stored among them.
  computeFeat(m, &feat);
  const ENMYKINDTBL_STRC* row = kindRow(m->kind);
  if (row == nullptr) return 0;
  MONSTER_PARAM& p = m->prm;
  p = {};
  p.hpmax = static_cast<int16_t>(row->def_param[0]);
  p.mpmax = static_cast<int16_t>(row->def_param[1]);
  // The base maxima are set just before, because the calculation receives this same block; hp and
  // mp then start at the maxima with traits taken into account.
  p.hp = static_cast<int16_t>(MnsPrm_GetHpMax(&p, &feat));
  p.mp = static_cast<int16_t>(MnsPrm_GetMpMax(&p, &feat));
  p.attack = static_cast<int16_t>(row->def_param[2]);
  p.defense = static_cast<int16_t>(row->def_param[3]);
  p.quick = static_cast<int16_t>(row->def_param[4]);
  p.wise = static_cast<int16_t>(row->def_param[5]);
  p.level = 1;
  // The monster is at level 1, so the next threshold is that of level 2.
  p.next_exp = SynGame_GetLevelUpExp(m->kind, m->step, 2);
  return 1;
}

// Slots are 0-5. A null skill puts in the skill of the kind's row with value 0.
int SynGame_SetMonsterSkill(unsigned uid, signed char slot, MONSTER_SKILL* skill) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr || slot < 0 || slot >= kSkillSlotNum) return 0;
  if (skill != nullptr) {
    m->skill[slot] = *skill;
  } else {
    const ENMYKINDTBL_STRC* row = kindRow(m->kind);
    if (row == nullptr) return 0;
    m->skill[slot].id = row->skill;
    m->skill[slot].value = 0;
  }
  // Reads the slot after it is written, so a given skill and the default one are recorded alike.
  Skill_UpdateRecord(m->kind, m->step, m->skill[slot].id, m->skill[slot].value);
  return 1;
}

MONSTER_SKILL* SynGame_GetMonsterSkill(unsigned uid, signed char slot) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr || slot < 0 || slot >= kSkillSlotNum) return nullptr;
  return &m->skill[slot];
}

int SynGame_GetHaveNumMonsterSkill(unsigned uid) {
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  return m != nullptr ? SynGame_GetHaveNumMonsterSkill(m->skill) : 0;
}

int SynGame_GetHaveNumMonsterSkill(const MONSTER_SKILL* six) {
  if (six == nullptr) return 0;
  return static_cast<int>(std::count_if(six, six + kSkillSlotNum, [](const MONSTER_SKILL& s) { return s.id != 0; }));
}

// Empty slots hold id 0, so asking for id 0 tells whether a slot is empty.
int SynGame_CheckHaveMonsterSkill(unsigned uid, unsigned short id) {
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return 0;
  return std::any_of(std::begin(m->skill), std::end(m->skill), [id](const MONSTER_SKILL& s) { return s.id == id; })
             ? 1
             : 0;
}

// Data size 0 gives 3 skills and data size 3 gives 6, which is the number of slots in a record.
int SynGame_GetHaveSkillNum(int kind, const OPTIONAL_FEAT* feat) { return SynGame_GetMonsterDataSize(kind, feat) + 3; }

int SynGame_IsMonsterFavoriteAct(unsigned uid, short act) {
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return 0;
  for (int i = 0; i < kFavoriteActNum && validAction(m->favorite_act[i]); ++i) {
    if (m->favorite_act[i] == act) return 1;
  }
  return 0;
}

// A newly added monster has zeroed favorites. Since 0 is a valid action number, that state would
// otherwise read as 56 entries of action 0.
int SynGame_Check_MonsterFavoriteActAllZero(MONSTER_INFO* monster) {
  if (monster == nullptr) return 0;
  return std::all_of(std::begin(monster->favorite_act), std::end(monster->favorite_act),
                     [](int16_t a) { return a == 0; })
             ? 1
             : 0;
}

void SynGame_SetMonsterFavoriteAct(unsigned uid, short act, bool add) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return;
  // Turns the zeroed state into an empty list, so adding action 7 to a new monster gives 7
  // followed by -1 entries.
  if (SynGame_Check_MonsterFavoriteActAllZero(m)) writeFavorites(m, {});
  std::vector<int> list;
  favoriteList(m, &list);
  const auto at = std::find(list.begin(), list.end(), act);
  if (!add) {
    if (at != list.end()) list.erase(at);
  } else if (at == list.end()) {
    list.push_back(act);
    // The list stays in ascending order and without duplicates, since an action already present is
    // not added again.
    std::sort(list.begin(), list.end());
  }
  writeFavorites(m, list);
}

void SynGame_ResetMonsterFavoriteAct(unsigned uid) {
  if (MONSTER_INFO* m = SynGame_GetMonsterInfo(uid)) writeFavorites(m, {});
}

// Draws each value from -100 to 100 and then balances them, so strong points are paid for by weak
// ones.
void SynGame_SetMonsterIndividualRandomParam(unsigned uid) {
  INDIVIDUAL_PARAM p = {};
  for (int8_t& v : p.param) v = static_cast<int8_t>(SynRnd_GetBetweenRand(kIndividualMin, kIndividualMax));
  SynGame_NormalizeIndividualParam(&p);
  p.padding = 0;
  SynGame_SetMonsterIndividualParam(uid, &p);
}

INDIVIDUAL_PARAM* SynGame_NormalizeIndividualParam(INDIVIDUAL_PARAM* param) {
  if (param == nullptr) return nullptr;
  int8_t* v = param->param;
  for (;;) {
    int sum = 0;
    for (int i = 0; i < 6; ++i) sum += v[i];
    if (sum == 0) break;
    int pick = 0;
    for (int i = 1; i < 6; ++i) {
      // With a positive sum the largest value is lowered, with a negative sum the smallest is
      // raised; the first one wins a tie.
      if (sum > 0 ? v[i] > v[pick] : v[i] < v[pick]) pick = i;
    }
    // Takes the whole excess from one value where the limits allow: 50, 30 and four zeros sum to
    // 80, so 50 becomes -30. Six values of 100 need three rounds, with sums of 600, 400 and 200,
    // each turning one into -100.
    const int next = std::clamp(v[pick] - sum, kIndividualMin, kIndividualMax);
    v[pick] = static_cast<int8_t>(next);
  }
  return param;
}

// Turns data sizes 0-3 into 1-4; any other size gives 0.
int SynGame_GetMonsterSizeNum(int kind, const OPTIONAL_FEAT* feat) {
  const int dataSize = SynGame_GetMonsterDataSize(kind, feat);
  return dataSize >= 0 && dataSize <= 3 ? dataSize + 1 : 0;
}

// The level must be set first. The experience becomes exactly the threshold of that level, with no
// progress towards the next.
void SynGame_SetupMonsterExp(MONSTER_INFO* monster) {
  if (monster == nullptr) return;
  const int type = EnmyKind_GetExpType(monster->kind, monster->step);
  monster->prm.exp = MnsPrm_GetLevelExp(type, monster->prm.level);
  monster->prm.next_exp = MnsPrm_GetLevelExp(type, monster->prm.level + 1);
}

// Reads the table file and releases it on every call; for many lookups, read it once and use
// SynGame_GetLevelUpExpByFile.
int SynGame_GetLevelUpExp(int kind, int step, int level) {
  if (level < 1 || level > kLevelUpRowLength) return 0;
  Main::FileRPtr file = ParamFile::ReadWhole(kLevelUpTblPath);
  const int exp = SynGame_GetLevelUpExpByFile(kind, step, level, file.get());
  if (file) Main::FileDestroy(file);
  return exp;
}

int SynGame_GetLevelUpExpByFile(int kind, int step, int level, const Vop::Mobile::FileR* file) {
  if (level < 1 || level > kLevelUpRowLength) return 0;
  const unsigned char* bytes = ParamFile::Bytes(file);
  if (bytes == nullptr) return 0;
  // Type 2 at level 5 starts at 2 * 400 + 4 * 4 = 816. Levels count from 1, entries from 0.
  const uint64_t at = static_cast<uint64_t>(EnmyKind_GetExpType(kind, step)) * kLevelUpTypeBytes +
                      static_cast<uint64_t>(level - 1) * 4;
  // The whole four-byte entry must lie inside the file, so a short table gives 0.
  if (at + 4 > file->BufSize()) return 0;
  return static_cast<int32_t>(ParamFile::U32(bytes + at));
}

// An ordinary kind is its own icon index, and battleEnemy matters only for the two custom kinds.
int SynGame_GetMonsterIconIndex(int kind, bool battleEnemy) {
  const int no = SynGame_GetCustomMonsterKindToNo(kind);
  if (no < 0) return kind;
  return customIcon(battleEnemy ? GameData_BattleEnemyCustomMonster() : SynGame_GetCustomMonsterData(no));
}

CUSTOMMONSTER_PARAM* SynGame_GetCustomMonsterData(int n) {
  if (n != 0 && n != 1) return nullptr;
  return &SynGame_GetGameData()->custommonster_param[n];
}

// The -1 for ordinary kinds is also a number for which SynGame_GetCustomMonsterData answers null.
int SynGame_GetCustomMonsterKindToNo(int kind) {
  if (kind == kCustomMonsterKind0) return 0;
  if (kind == kCustomMonsterKind1) return 1;
  return -1;
}

// Gives both parents the same placeholder text; the rest of the family record is kept.
void SynGame_ClearMonsterFamilyName(MONSTER_INFO* monster) {
  if (monster == nullptr) return;
  const unsigned char* text = GameData_Message(kFamilyNameGroup, kFamilyNameSection, kFamilyNameNumber);
  copyMessageName(monster->family.name_papa, sizeof(monster->family.name_papa), text);
  copyMessageName(monster->family.name_mama, sizeof(monster->family.name_mama), text);
}
