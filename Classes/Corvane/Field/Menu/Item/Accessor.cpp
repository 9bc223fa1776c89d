/*
 * Decides whether an item can be used outside battle and carries out the use. The check functions
 * grey out list rows and targets, useItemToMonster serves items with a chosen monster, and
 * useItemAll serves those without one. Both use paths end in useItemReduce, which their failure
 * returns skip, so a refused use costs nothing. Effects are computed from the monster's record
 * together with traits rebuilt for each call.
 */
#include "Corvane/Field/Menu/Item/Accessor.h"

#include <cstring>

#include "App/StaticInstance.h"
#include "Battle/BtlFin.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Menu/Se.h"
#include "GameData/Feat.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Script/MenuWndMsg.h"
#include "Script/MsgMacro.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Item {

namespace {

enum EffectKind { kNeverAll = 20, kMagazine = 24, kSkillBook = 26, kFieldItem = 43, kLevelUp = 48 };

constexpr int kKeyItem = 484;
constexpr int kWalkItem = 269;
constexpr int kDungeonItem = 268;
constexpr int kFineItem = 410;
constexpr int kNoEffectItem = 44;
// The party holds four slots; the standby row four more.
constexpr int kPartySlots = 4;
constexpr int kStandbySlots = 4;
constexpr int kSkillSlots = 6;

// The row is read without a null test, so the item must have one.
int effectKind(int item) { return Item_GetItemInfo(item)->effect_kind; }

// Built anew from the record, worn piece included, so the traits follow any change made to the
// monster since the last use.
FEAT traitsOf(const MONSTER_INFO* m) {
  FEAT feat = {};
  Feat_SetMasterFeature(m->kind, m->step, m->couple_plus, &m->optional_feat, &m->prm.equip_info, m, &feat);
  return feat;
}

// Each monster of the party, then of the standby row, until f answers false.
template <typename F>
void forEachPartyMonster(F f) {
  // An empty slot is skipped and does not end the walk. When f answers false the whole function
  // returns, so the standby row is not visited either.
  for (int slot = 0; slot < kPartySlots; ++slot) {
    MONSTER_INFO* m = SynGame_GetPartyMonsterInfo(slot);
    if (m != nullptr && !f(*m)) return;
  }
  for (int slot = 0; slot < kStandbySlots; ++slot) {
    MONSTER_INFO* m = SynGame_GetStandbyMonsterInfo(slot);
    if (m != nullptr && !f(*m)) return;
  }
}

bool anyMonsterAffected(int item) {
  bool found = false;
  forEachPartyMonster([&](MONSTER_INFO& m) {
    const FEAT feat = traitsOf(&m);
    found = Accessor::fldItem_CheckUseEfficacy(&m, &feat, item);
    // Stops at the first monster that would benefit; going on would let a later monster overwrite
    // the true answer.
    return !found;
  });
  return found;
}

// A true answer also proves that mFieldMain is set, which lets callers dereference it without
// another test.
bool hasNaviMap() {
  const FieldMain* field = StaticInstance::mFieldMain.get();
  return field != nullptr && field->GetNaviMap() != nullptr;
}

void setItemNameMacro(int item) {
  const unsigned char* name = Item_GetItemName(item);
  if (name != nullptr) SetMcrMesBuf_ExitMsg(name, 0);
}

bool fieldItemUsable(int item) {
  if (!hasNaviMap()) return false;
  if (item == kWalkItem) {
    // The floor's switch C allows the walking item.
    const FieldFloorData* floor = StaticInstance::mFieldMain->GetFloorData();
    return floor != nullptr && floor->GetCommonInfo().switchC != 0;
  }
  if (item == kDungeonItem) {
    const char* key = FieldMap::GetMapKey(FieldMap::GetCurrentMapId());
    // The test for an empty key comes first, so that key[1] is at worst the terminator and never
    // lies past the end.
    return key != nullptr && key[0] != '\0' && key[1] == 'D';
  }
  return true;
}

}  // namespace

// For skill books the equip_attack column holds the skill number. The cast keeps it within 0 to
// 65535.
int Accessor::taughtSkill(int item) { return static_cast<uint16_t>(Item_GetItemInfo(item)->equip_attack); }

bool Accessor::isWholeParty(int item) { return Item_GetItemInfo(item)->range == 1; }

bool Accessor::checkUseItemAll(int item) {
  // Answered before the item's own flag is looked at. Without any key held, the item goes through
  // the ordinary rules below.
  if (item == kKeyItem && SynGame_GetKeyNum() > 0) return true;
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  if ((row->item_flag & 1) == 0) return false;
  const int kind = row->effect_kind;
  if (isWholeParty(item)) {
    if (kind == kNeverAll) return false;
    if (kind == kFieldItem) return fieldItemUsable(item);
    return anyMonsterAffected(item);
  }
  // An item of category 14 is dropped here unless it has one of these four kinds. Items of other
  // categories go straight to the monster test.
  if (row->category == 14 && kind != kNeverAll && kind != kMagazine && kind != kSkillBook && kind != kFieldItem) {
    return false;
  }
  return anyMonsterAffected(item);
}

bool Accessor::checkUseItem(unsigned uid, int item) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return false;
  if (effectKind(item) == kSkillBook) {
    // A full skill list is not tested here. Such a monster can be picked, but checkEffect then
    // answers -1 and the book is kept.
    return SynGame_CheckHaveMonsterSkill(uid, static_cast<unsigned short>(taughtSkill(item))) == 0 && m->prm.death == 0;
  }
  const FEAT feat = traitsOf(m);
  return fldItem_CheckUseEfficacy(m, &feat, item);
}

bool Accessor::useItemToMonster(int& amount, unsigned uid, int item, int count) {
  amount = 0;
  MONSTER_INFO* target = SynGame_GetMonsterInfo(uid);
  // Even a whole-party item needs a uid with a record, although the effect does not depend on that
  // monster.
  if (target == nullptr) return false;
  const int kind = effectKind(item);
  int result = -1;
  if (isWholeParty(item)) {
    forEachPartyMonster([&](MONSTER_INFO& m) {
      // Each monster is checked first, so those that cannot benefit are left out. The result is
      // that of the last monster treated, not a sum: gains of 30 and then 20 give 20.
      if (checkUseItem(m.uid, item)) result = checkEffect(&m, m.uid, item, count, kind);
      return true;
    });
  } else {
    result = checkEffect(target, uid, item, count, kind);
  }
  if (result == -1) return false;
  // Called once with count, so a whole-party item is not charged per monster.
  useItemReduce(item, count);
  amount = result;
  return true;
}

int Accessor::checkEffect(MONSTER_INFO* monster, unsigned uid, int item, int count, int kind) {
  if (kind == kSkillBook) {
    const int skill = taughtSkill(item);
    // The number of held skills is also the index of the next free slot: with 3 held, the new
    // skill goes into slot 3, the fourth. Both the monster's own limit and the 6 slots of the
    // record bound it.
    const int held = SynGame_GetHaveNumMonsterSkill(uid);
    if (SynGame_CheckHaveMonsterSkill(uid, static_cast<unsigned short>(skill)) != 0 ||
        held >= SynGame_GetHaveSkillNum(monster->kind, &monster->optional_feat) || held >= kSkillSlots) {
      return -1;
    }
    MONSTER_SKILL taught = {static_cast<uint16_t>(skill), 0};
    SynGame_SetMonsterSkill(uid, static_cast<signed char>(held), &taught);
    return 1;
  }
  const FEAT feat = traitsOf(monster);
  return fldItem_SetUseEfficacy(monster, &feat, item, true, count);
}

int Accessor::fldItem_SetUseEfficacy(MONSTER_INFO* monster, const FEAT* feat, int item, bool test, int count) {
  // Levels are raised directly, not through the item effect function, and the amount is the number
  // of levels: a count of 3 returns 3. There must be a real monster to raise.
  if (effectKind(item) == kLevelUp) {
    if (monster == nullptr) return -1;
    for (int i = 0; i < count; ++i) BtlFin_LevelUpOutside(monster, true);
    Corvane::Menu::Se::playUseItem();
    return count;
  }
  Corvane::Menu::Se::playUseItem();
  // Items without a target come in with a null monster. A zeroed local record takes its place and
  // is thrown away on return.
  MONSTER_INFO empty = {};
  MONSTER_INFO* m = monster != nullptr ? monster : &empty;
  FEAT noTraits = {};
  const FEAT* traits = feat != nullptr ? feat : &noTraits;
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    const int gain = Item_SetUseEfficacy(m, traits, item, nullptr, test ? 1 : 0);
    // A later use that finds nothing to change adds nothing; without any effect the use fails,
    // so that nothing is consumed.
    if (gain == -1) return i == 0 ? -1 : sum;
    // Gains of 30 and 10 followed by -1 return 40.
    sum += gain;
  }
  return sum;
}

bool Accessor::fldItem_CheckUseEfficacy(MONSTER_INFO* monster, const FEAT* feat, int item) {
  // A given monster is passed on with feat as it is; the zeroed traits replace a null feat just
  // when there is no monster.
  if (monster != nullptr) return Item_CheckUseEfficacy(monster, feat, item, nullptr);
  MONSTER_INFO empty = {};
  FEAT noTraits = {};
  return Item_CheckUseEfficacy(&empty, feat != nullptr ? feat : &noTraits, item, nullptr);
}

void Accessor::useItemReduce(int item, int count) {
  // One roll decides for the whole count: with a count of 3, either all three are removed or none.
  if (Item_JudgeBreak(item)) SynGame_AddItem(item, static_cast<short>(-count));
}

bool Accessor::useItemAll(int item, uint16_t& message) {
  message = kMessageNone;
  // Item 0 is refused before its row is read.
  if (item == 0) return false;
  const int kind = effectKind(item);
  if (kind == kMagazine) {
    // An amount of 0 is taken to mean that the effect is already running, so the player gets that
    // message and keeps the item.
    if (fldItem_SetUseEfficacy(nullptr, nullptr, item, true, 1) == 0) {
      setItemNameMacro(item);
      message = kMessageStillActive;
      return false;
    }
    if (item < 30 || item > 32) return false;
    // Items 30, 31 and 32 give the icons 39, 40 and 41; the range test above keeps other numbers
    // out of this sum.
    SetMsgBufData_Icon(item + 9, 0);
    message = kMessageMagazine;
  } else if (kind == kFieldItem) {
    if (!hasNaviMap()) return false;
    FieldMain& field = *StaticInstance::mFieldMain;
    if (item == kNoEffectItem) {
      message = kMessageNoEffect;
      return false;
    }
    if (item == kFineItem) {
      // A running count is not topped up: the item is refused until the count is back to 0.
      if (field.GetFineCount() > 0) {
        setItemNameMacro(item);
        message = kMessageStillActive;
        return false;
      }
      field.SetFineCount(10);
      message = kMessageFine;
    } else if (item == kWalkItem) {
      // The same rule as for the count above: any distance left refuses the item, so two uses
      // never add up.
      if (SynGame_GetToramanaDist() > 0.0f) {
        setItemNameMacro(item);
        message = kMessageStillActive;
        return false;
      }
      SynGame_SetToramanaDist(4000.0f);
      message = kMessageWalk;
    }
  } else {
    // Whether any monster would gain is not tested here; checkUseItemAll answers that question
    // beforehand.
    forEachPartyMonster([item](MONSTER_INFO& m) {
      const FEAT feat = traitsOf(&m);
      Item_SetUseEfficacy(&m, &feat, item, nullptr, 1);
      return true;
    });
  }
  useItemReduce(item, 1);
  return true;
}

}  // namespace Item
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
