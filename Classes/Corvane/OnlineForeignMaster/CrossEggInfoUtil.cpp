/*
 * Keeps the altar egg and its ten offerings in the save, and turns an offering into a kept
 * monster. Code outside sees kinds 0 to 4, while the save holds the kind plus one, so a zeroed
 * record means no egg. The functions ending in ToSynGame or FromSynGame fetch the live save record
 * and mostly pass it to the plain ones, which work on whatever record they are given. A hatching
 * first adds the monster to get a uid, then applies the offering to that uid while the egg is
 * still set, and clears the egg last.
 */
#include "Corvane/OnlineForeignMaster/CrossEggInfoUtil.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Battle/BtlDlvrUtil.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/RecordAccess.h"
#include "GameData/RegionalMonster.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Math/Random.h"

namespace Cross {
namespace Egg {
namespace InfoUtil {
namespace {

// Indexed directly by EGG_KIND, so the row order must follow the enum. Kind 2, for example, is
// item 266 with parameters times 4 and a plus value from 0 to 24.
constexpr EggParam kEggTable[EGG_KIND_NUM] = {
    {264, 264, 1, 0, 4}, {265, 265, 2, 10, 3}, {266, 266, 4, 25, 2}, {267, 267, 8, 50, 2}, {600, 600, 16, 75, 2},
};

// Column n is the skill given at stage n. Rows below kFirstDefenseRow belong to the attack course
// and the rest to defence, so a row moved across that border changes its course.
constexpr uint16_t kEggSkillTable[kEggSkillRowNum][kEggSkillStageNum] = {
    {86, 224, 122, 376},  {99, 225, 119, 377},  {101, 226, 141, 135}, {96, 41, 251, 372},   {100, 203, 125, 237},
    {76, 227, 126, 129},  {106, 221, 127, 130}, {75, 222, 123, 131},  {77, 214, 124, 132},  {78, 215, 246, 133},
    {110, 5, 253, 136},   {79, 239, 219, 378},  {109, 35, 217, 379},  {142, 143, 144, 179}, {89, 14, 250, 370},
    {59, 26, 285, 134},   {145, 146, 147, 180}, {148, 149, 150, 181}, {151, 152, 153, 182}, {74, 197, 283, 186},
    {60, 291, 254, 183},  {73, 220, 252, 184},  {102, 8, 287, 185},   {63, 11, 290, 260},   {66, 2, 255, 261},
    {20, 23, 232, 373},   {69, 70, 289, 374},   {256, 257, 223, 375}, {258, 259, 275, 177}, {71, 17, 294, 178},
};
constexpr int kFirstDefenseRow = 15;

// A damaged save must not hatch a kind the game does not know.
bool kindIsKnown(int kind) { return kind != 0 && EnmyKind_CheckValid(kind); }

// The product is formed in int because it can leave the int16_t range: 9000 times 16 is 144000,
// which is stored as 32767 instead of wrapping to some unrelated value.
int16_t multiplied(int16_t value, int factor) {
  const int product = static_cast<int>(value) * factor;
  return static_cast<int16_t>(std::clamp<int>(product, std::numeric_limits<int16_t>::min(),
                                              std::numeric_limits<int16_t>::max()));
}

}  // namespace

// The check comes before the indexing, so EGG_KIND_INVALID (255) gives null and never reads past
// the five rows. Callers must test the result.
const EggParam* GetEggParam(EGG_KIND kind) { return IsValidEggKind(kind) ? &kEggTable[kind] : nullptr; }

EGG_KIND EggKindOfItem(int itemId) {
  for (int k = 0; k < EGG_KIND_NUM; ++k) {
    if (kEggTable[k].itemId == itemId) return static_cast<EGG_KIND>(k);
  }
  return EGG_KIND_INVALID;
}

// The ranges overlap on purpose of the table, not by exclusion: rank 5 suits kinds 1, 2 and 3,
// while rank 7 suits kinds 2, 3 and 4. An invalid kind accepts nothing.
bool EggAcceptsRank(EGG_KIND kind, unsigned rank) {
  switch (kind) {
    case EGG_KIND_0: return rank < 4;
    case EGG_KIND_1: return rank < 7;
    case EGG_KIND_2: return rank >= 3 && rank <= 7;
    case EGG_KIND_3: return rank >= 5;
    case EGG_KIND_4: return rank >= 7;
    default: return false;
  }
}

bool HasAnyEggItem() {
  for (const EggParam& row : kEggTable) {
    if (SynGame_GetItemNum(row.itemId) > 0) return true;
  }
  return false;
}

// One lucky master earns no more than none: counts 0 and 1 give stage 0, 2 gives 1, 3 gives 2, and
// 4 or more give 3, the last column of the skill table.
int SkillStageOfLuckyCount(int n) {
  if (n < 2) return 0;
  if (n >= 4) return 3;
  return n - 1;
}

// A row or stage outside the table answers 0, an id that no table cell holds.
uint16_t EggSkillId(int row, int stage) {
  if (row < 0 || row >= kEggSkillRowNum || stage < 0 || stage >= kEggSkillStageNum) return 0;
  return kEggSkillTable[row][stage];
}

bool EggSkillRowIsDefense(int row) { return row >= kFirstDefenseRow && row < kEggSkillRowNum; }

// Points into the save's own record, not to a copy, so a write through it changes the save data at
// once.
CROSS_EGG_INFO* CrossEggInfoFromSynGame::Get() { return &SynGame_GetCrossInfo()->crossEggInfo; }
const CROSS_EGG_INFO* CrossEggInfoFromSynGame::Get() const { return &SynGame_GetCrossInfo()->crossEggInfo; }

void InitializeCrossEggInfo(CROSS_EGG_INFO* info) { std::memset(static_cast<void*>(info), 0, sizeof(*info)); }

// The enum's underlying type is unsigned, so testing the upper bound is enough.
bool IsValidEggKind(EGG_KIND kind) { return kind < EGG_KIND_NUM; }

EGG_KIND GetEggKind(const CROSS_EGG_INFO& info) {
  // Undoes the plus one of SetEggKind. A stored 0 wraps to 255, which is EGG_KIND_INVALID, and a
  // stored 6 becomes 5 and is refused by the next line.
  const EGG_KIND kind = static_cast<EGG_KIND>(static_cast<uint8_t>(info.eggKind - 1));
  return IsValidEggKind(kind) ? kind : EGG_KIND_INVALID;
}

bool EggIsSet(const CROSS_EGG_INFO& info) { return IsValidEggKind(GetEggKind(info)); }

void SetEggKind(CROSS_EGG_INFO* info, EGG_KIND kind) {
  // An invalid kind is stored as 0 and so removes the egg.
  info->eggKind = IsValidEggKind(kind) ? static_cast<uint8_t>(kind + 1) : 0;
}

// Takes away the egg only; the offerings stay, unlike in ClearEggToSynGame.
void ResetEgg(CROSS_EGG_INFO* info) { info->eggKind = 0; }

bool EggIsSetToSynGame() {
  CrossEggInfoFromSynGame guard;
  return EggIsSet(*guard.Get());
}

EGG_KIND GetEggKindFromSynGame() {
  CrossEggInfoFromSynGame guard;
  return GetEggKind(*guard.Get());
}

void SetEggKindToSynGame(EGG_KIND kind) {
  CrossEggInfoFromSynGame guard;
  SetEggKind(guard.Get(), kind);
}

void SetEggKindToSynGame(int kind) {
  // The range is tested on the int because the enum holds eight bits: 256 cast straight away would
  // become kind 0 and set an egg.
  SetEggKindToSynGame(kind >= 0 && kind < EGG_KIND_NUM ? static_cast<EGG_KIND>(kind) : EGG_KIND_INVALID);
}

void ResetEggToSynGame() {
  CrossEggInfoFromSynGame guard;
  ResetEgg(guard.Get());
}

bool EggIsDream() {
  CrossEggInfoFromSynGame guard;
  const CROSS_EGG_INFO& info = *guard.Get();
  // Looks only at the monster kinds; neither the flags nor the egg itself is consulted.
  return std::all_of(std::begin(info.offerings), std::end(info.offerings),
                     [](const CROSS_EGG_OFFERING& o) { return kindIsKnown(o.monsterKind); });
}

void GetOfferingData(const CROSS_EGG_INFO& info, OfferingData* data) {
  for (int i = 0; i < kOfferingNum; ++i) {
    const CROSS_EGG_OFFERING& entry = info.offerings[i];
    Offering& o = data->offerings[i];
    o = Offering{};
    // A skipped entry leaves an empty offering at its own index, so the others keep their places.
    // `selected` is not touched here; the overload returning a value starts it at 0.
    if ((entry.flags & kOfferingPresent) == 0 || !kindIsKnown(entry.monsterKind)) continue;
    o.monsterKind = entry.monsterKind;
    o.sex = entry.sex;
    o.skillSelect = entry.skillSelect;
    o.flags = static_cast<uint8_t>(entry.flags & 7u);
  }
}

OfferingData GetOfferingData(const CROSS_EGG_INFO& info) {
  OfferingData data{};
  GetOfferingData(info, &data);
  return data;
}

// Nothing outside the hub's fill may write the offerings of the save.
void SetOfferingData(CROSS_EGG_INFO*, const OfferingData&) {}

int OfferingData::CountNum() const {
  return static_cast<int>(std::count_if(std::begin(offerings), std::end(offerings),
                                        [](const Offering& o) { return (o.flags & kOfferingPresent) != 0; }));
}

bool OfferingData::IsFull() const { return CountNum() == kOfferingNum; }

void OfferingData::Clear() {
  for (Offering& o : offerings) o = Offering{};
}

void OfferingData::Add(const Offering& offering) {
  // An offering without the present bit would not be counted, and the next Add would land on the
  // same index, so it is dropped.
  if ((offering.flags & kOfferingPresent) == 0) return;
  const int n = CountNum();
  // The count serves as the next free index, which relies on the present offerings being packed
  // from index 0: with three present, the new one goes to index 3. A full set ignores the
  // addition.
  if (n < kOfferingNum) offerings[n] = offering;
}

int OfferingData::SkillStage() const {
  const int lucky = static_cast<int>(std::count_if(std::begin(offerings), std::end(offerings),
                                                   [](const Offering& o) { return (o.flags & kOfferingLucky) != 0; }));
  return SkillStageOfLuckyCount(lucky);
}

// Judges by the first offering alone. Skill 59 is found in row 15, so it answers true; an id
// missing from the table answers false.
bool OfferingData::SkillIsDefenseCourse() const {
  // The offering holds a skill id, not a row: find the row that gives it.
  const uint32_t skill = offerings[0].skillSelect;
  for (int row = 0; row < kEggSkillRowNum; ++row) {
    for (int stage = 0; stage < kEggSkillStageNum; ++stage) {
      if (kEggSkillTable[row][stage] == skill) return EggSkillRowIsDefense(row);
    }
  }
  return false;
}

unsigned AddHatchMonsterToSynGame(int kind, MONSTER_INFO* record) {
  BtlDlvrUtil::SetupDefaultMonsterInfo(kind, 0, 1, record, false);
  // Stored after the set-up, so that the record carries the uid the keep assigned.
  record->uid = SynGame_AddMonster(kind, 0);
  return record->uid;
}

// Reads the egg from the save, so it must run before ClearEggToSynGame; with no egg set the factor
// is 1 and the plus value 0. The record is scaled in place, so a second call with the same record
// would multiply the parameters again.
void ApplyHatchToSynGame(unsigned uid, MONSTER_INFO& record, const Offering& offering) {
  const EggParam* egg = GetEggParam(GetEggKindFromSynGame());
  const int factor = egg != nullptr ? egg->paramFactor : 1;
  MONSTER_PARAM& p = record.prm;
  for (int16_t* value : {&p.hpmax, &p.mpmax, &p.attack, &p.defense, &p.quick, &p.wise}) {
    *value = multiplied(*value, factor);
  }
  SynGame_SetMonsterParam(uid, &record.prm);
  // Only the maxima were scaled, not current HP and MP, so the recovery has to follow the
  // parameter write to work from the raised values.
  SynGame_RecoverMonster(uid);
  SynGame_SetMonsterFamily(uid, &record.family);
  SynGame_SetMonsterSex(uid, static_cast<unsigned char>(offering.sex));
  SynGame_SetMonsterCouplePlus(uid, static_cast<unsigned char>(egg != nullptr ? Vop::Random::RandInt(egg->plusRange) : 0));
  SynGame_SetMonsterIndividualParam(uid, &record.individual_param);
  SynGame_SetMonsterSkill(uid, 0, &record.skill[0]);
  // The chosen skill goes to slot 1 only when slot 0 does not hold it already, which keeps the
  // monster from having it twice.
  if (offering.skillSelect != record.skill[0].id) {
    record.skill[1].id = static_cast<uint16_t>(offering.skillSelect);
    SynGame_SetMonsterSkill(uid, 1, &record.skill[1]);
  }
  SynGame_AddSkillToRegionalMonster(uid, false);
}

void ClearEggToSynGame() {
  CrossEggInfoFromSynGame guard;
  CROSS_EGG_INFO* info = guard.Get();
  info->eggKind = 0;
  std::memset(static_cast<void*>(info->offerings), 0, sizeof(info->offerings));
}

}  // namespace InfoUtil
}  // namespace Egg
}  // namespace Cross
