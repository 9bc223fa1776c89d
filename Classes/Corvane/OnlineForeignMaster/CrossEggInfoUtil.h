#pragma once

#include <cstddef>
#include <cstdint>

#include "GameData/PlayerRecords.h"

struct MONSTER_INFO;

// The egg at the foreign-master altar, kept in the cross-title record of the save, and the ten
// offerings that the other players' masters bring to it.
namespace Cross {
namespace Egg {
namespace InfoUtil {

enum EGG_KIND : uint8_t {
  EGG_KIND_0 = 0,
  EGG_KIND_1 = 1,
  EGG_KIND_2 = 2,
  EGG_KIND_3 = 3,
  EGG_KIND_4 = 4,
  EGG_KIND_NUM = 5,
  EGG_KIND_INVALID = 255,
};

constexpr int kOfferingNum = 10;
constexpr uint8_t kOfferingPresent = 1u << 0;
constexpr uint8_t kOfferingLucky = 1u << 1;
constexpr uint8_t kOfferingFiller = 1u << 2;

struct Offering {
  int32_t monsterKind;
  uint32_t sex;
  uint32_t skillSelect;
  uint8_t flags;  // bits 0 to 2 of the save entry
  uint8_t padding[3];
};
static_assert(sizeof(Offering) == 16, "Offering");

struct OfferingData {
  Offering offerings[kOfferingNum];
  uint32_t selected;  // written by the roulette only

  int CountNum() const;
  bool IsFull() const;
  void Clear();
  void Add(const Offering& offering);
  int SkillStage() const;
  bool SkillIsDefenseCourse() const;
};
static_assert(offsetof(OfferingData, selected) == 160, "OfferingData.selected");

// One row of the egg table.
struct EggParam {
  uint16_t itemId;
  uint16_t nameMessage;  // message group 3, file 0
  int16_t paramFactor;
  int plusRange;  // plus value is drawn in [0, plusRange - 1]; 0 gives 0
  uint32_t rouletteFramesPerStep;
};
// Null for a kind outside 0 to 4.
const EggParam* GetEggParam(EGG_KIND kind);
// The egg kind of one of the five egg items, EGG_KIND_INVALID for any other item.
EGG_KIND EggKindOfItem(int itemId);
// Whether a monster of rank code r is accepted by an egg of the kind.
bool EggAcceptsRank(EGG_KIND kind, unsigned rank);
// Whether the player holds any of the five egg items.
bool HasAnyEggItem();

// The skill stage of n lucky masters.
int SkillStageOfLuckyCount(int n);
constexpr int kEggSkillRowNum = 30;
constexpr int kEggSkillStageNum = 4;
// The egg skill table: skill id at (row, stage), course 0 attack, 1 defence.
uint16_t EggSkillId(int row, int stage);
bool EggSkillRowIsDefense(int row);

// Every access to the save's record goes through one of these on the stack.
class CrossEggInfoFromSynGame {
public:
  CrossEggInfoFromSynGame() {}
  ~CrossEggInfoFromSynGame() {}
  CROSS_EGG_INFO* Get();
  const CROSS_EGG_INFO* Get() const;
};

void InitializeCrossEggInfo(CROSS_EGG_INFO* info);
bool IsValidEggKind(EGG_KIND kind);
EGG_KIND GetEggKind(const CROSS_EGG_INFO& info);
bool EggIsSet(const CROSS_EGG_INFO& info);
void SetEggKind(CROSS_EGG_INFO* info, EGG_KIND kind);
void ResetEgg(CROSS_EGG_INFO* info);

bool EggIsSetToSynGame();
EGG_KIND GetEggKindFromSynGame();
void SetEggKindToSynGame(EGG_KIND kind);
void SetEggKindToSynGame(int kind);
void ResetEggToSynGame();
// All ten offerings hold a kind of the kind table.
bool EggIsDream();

void GetOfferingData(const CROSS_EGG_INFO& info, OfferingData* data);
OfferingData GetOfferingData(const CROSS_EGG_INFO& info);
// Does nothing: the offerings are written only by the hub's fill and cleared by the hatching.
void SetOfferingData(CROSS_EGG_INFO* info, const OfferingData& data);

// Sets up a level-1 monster of the kind in `record` and adds it to the keep; the uid, also
// stored in the record, is 0 when the keep is full.
unsigned AddHatchMonsterToSynGame(int kind, MONSTER_INFO* record);
// The hatching of one offering into the kept monster `uid`, whose set-up record (default
// monster with its skill prizes) is `record`: the egg's parameter factor, recovery, family,
// sex, plus value, individual values and skills go into the keep.
void ApplyHatchToSynGame(unsigned uid, MONSTER_INFO& record, const Offering& offering);
// No egg and ten empty offerings; the salutation stays.
void ClearEggToSynGame();

}  // namespace InfoUtil
}  // namespace Egg
}  // namespace Cross
