/*
 * Loads the item table, answers questions about its rows and applies an item's effect to a
 * monster. Both readers publish the rows through adopt, and every rule then fetches its row with
 * Item_GetItemInfo. Using an item has two halves that branch on the same effect kind: usable
 * decides whether it would do anything, and Item_SetUseEfficacy writes the result into the
 * monster's parameters. The overloads taking a MONSTER_INFO, and the battle check, only unpack
 * their monster into the long parameter lists.
 */
#include "Battle/ItemTbl.h"

#include "Battle/BtlMns.h"

#include "Base/Exception.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/MessageHooks.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/ParamFile.h"
#include "GameData/SynRnd.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"

namespace {

const char16_t kPath[] = u"rom:/data/Param/ItemTbl.bin";
Main::FileRPtr sFile;
Main::FileRPtr sPending;

int adopt(Main::FileRPtr file) {
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  uint32_t rows = 0;
  if (bytes == nullptr || !ParamFile::CountedRowsFit(bytes, file->FileSize(), sizeof(ITEMTBL_STRC), &rows)) return 0;
  sFile = std::move(file);
  // The rows begin 8 bytes into the file, and the top bit of the row count is masked off so that
  // it stays positive as an int.
  Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(bytes + 8), static_cast<int>(rows & 0x7FFFFFFF));
  return 1;
}

// The values the rules read of a kept monster.
struct Values {
  int hp;
  int hpmax;
  int mp;
  int mpmax;
};

// A battle monster takes precedence over prm, so its HP and MP come from the battle getters. With
// neither, all four values are 0 and the monster counts as fallen.
Values values(MONSTER_PARAM* prm, const FEAT* feat, BTLMNS* monster) {
  if (monster != nullptr) {
    return {BtlMns_GetPrmHp(monster), BtlMns_GetPrmHpMax(monster, true, true), BtlMns_GetPrmMp(monster),
            BtlMns_GetPrmMpMax(monster, true, true)};
  }
  if (prm == nullptr) return {0, 0, 0, 0};
  return {MnsPrm_GetHp(prm, feat), MnsPrm_GetHpMax(prm, feat), MnsPrm_GetMp(prm, feat), MnsPrm_GetMpMax(prm, feat)};
}

// Bundles what the stat limits depend on. The pointers are borrowed from the caller and must
// outlive the object, which lives for one call only.
struct Limits {
  int kind;
  int step;
  int plus;
  const OPTIONAL_FEAT* o;
  const INDIVIDUAL_PARAM* ind;
  const MONSTER_FAMILY* family;

  // The limit of the stat that seed kind k (13-18) raises; callers keep the low 16 bits.
  int of(int k) const {
    uint32_t v = 0;
    switch (k) {
      case 13: v = EnmyKind_GetHpMax(kind, step, plus, o, ind, family, false); break;
      case 14: v = EnmyKind_GetMpMax(kind, step, plus, o, ind, family, false); break;
      case 15: v = EnmyKind_GetKougekiMax(kind, step, plus, o, ind, family, false); break;
      case 16: v = EnmyKind_GetSyubiMax(kind, step, plus, o, ind, family, false); break;
      case 17: v = EnmyKind_GetSubayasaMax(kind, step, plus, o, ind, family, false); break;
      case 18: v = EnmyKind_GetKashikosaMax(kind, step, plus, o, ind, family, false); break;
      default: break;
    }
    return static_cast<int>(v & 0xFFFF);
  }
};

// Must cover the same kinds as Limits::of, since callers dereference the result without a test;
// any kind outside 13 to 18 gives null.
int16_t* seedField(MONSTER_PARAM* prm, int k) {
  switch (k) {
    case 13: return &prm->hpmax;
    case 14: return &prm->mpmax;
    case 15: return &prm->attack;
    case 16: return &prm->defense;
    case 17: return &prm->quick;
    case 18: return &prm->wise;
    default: return nullptr;
  }
}

// Tells whether the item would have an effect now, without changing anything. The first switch
// works out the condition that the monster is alive, the second combines it with the rule of the
// kind.
bool usable(MONSTER_PARAM* prm, const Limits& limits, const FEAT* feat, int id, BTLMNS* monster) {
  const ITEMTBL_STRC* item = Item_GetItemInfo(id);
  const int k = item->effect_kind;
  const Values v = values(prm, feat, monster);
  const bool inBattle = BtlMns_CheckExsit(monster);
  const int8_t* lv = monster != nullptr ? monster->sts.level : nullptr;
  // Stays true for kinds missing from the switch below, so these do not depend on HP.
  bool base = true;
  switch (k) {
    case 1:
    case 2:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 26:
    case 48: base = v.hp != 0; break;
    default: break;
  }
  const int fieldStatus = prm != nullptr ? prm->field_status : 0;
  switch (k) {
    case 1: return v.hp != v.hpmax && base;
    case 2: return v.mp != v.mpmax && base;
    case 3:
      // Sub-kind 1 needs HP below the maximum, any other a fallen monster. A battle monster with
      // level 70 set refuses both.
      return (item->effect_sub == 1 ? v.hp < v.hpmax : v.hp <= 0) && (monster == nullptr || monster->sts.level[70] == 0);
    // In battle a status is read from its level, outside from the one field status number, so each
    // cure kind names both: level 6 goes with field status 1.
    case 4: return inBattle ? lv[6] != 0 : fieldStatus == 1;
    case 5: return inBattle ? lv[9] != 0 : fieldStatus == 2;
    case 6:
      if (inBattle) {
        for (int id2 = 0; id2 < kBtlStsNum; ++id2) {
          if (BtlSts_IsInflStatus(&monster->sts, id2)) return true;
        }
        return false;
      }
      return fieldStatus != 0;
    case 7:
    case 8:
    case 9:
    case 10:
    case 23: return inBattle;
    case 30: return inBattle && monster->info->sct_bonus <= 0;
    case 12: return prm != nullptr && prm->skill_point != 999 && base;
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    // Strictly below the limit: a stat already at it makes the seed unusable.
    case 18: return prm != nullptr && *seedField(prm, k) < limits.of(k) && base;
    case 31: return inBattle ? lv[10] != 0 || lv[11] != 0 : fieldStatus == 3 || fieldStatus == 4;
    case 32: return inBattle ? lv[10] != 0 : fieldStatus == 4;
    case 33: return inBattle ? lv[11] != 0 : fieldStatus == 3;
    case 48: return prm != nullptr && MnsPrm_CheckCanNextLevelUp(prm, limits.plus) && base;
    case 19:
    case 20:
    case 21:
    case 22:
    case 25:
    case 27:
    case 28:
    case 29:
    case 49:
    case 50: return false;
    // Kinds 34 to 47 work only in battle. What is left passes, 0 and 24 included, except that 26
    // still needs HP.
    default: return (k >= 34 && k <= 47) ? inBattle : base;
  }
}

// Draws from value_min to value_max with both ends included: 30 and 40 give n = 11. When the
// maximum lies below the minimum, nothing is drawn and value_min is the answer.
int amount(const ITEMTBL_STRC* item) {
  const int n = item->value_max - item->value_min + 1;
  return item->value_min + (n > 0 ? SynRnd_GetRand(n) : 0);
}

}  // namespace

bool Item_ReadItemTbl(int8_t /*flag*/) {
  sPending.reset();
  return adopt(ParamFile::ReadWhole(kPath)) == 1;
}

int Item_ReadItemTblAsync() { return ParamFile::PollRead(sPending, kPath, adopt); }

bool Item_ReleaseTbl() {
  if (!sFile) return false;
  Main::FileDestroy(sFile);
  Item_ReleaseItemTbl();
  sFile.reset();
  return true;
}

// Drops only a pending read; a table already adopted stays published.
void Item_Init() {
  sPending.reset();
}

int Item_GetKind(int id) {
  const ITEMTBL_STRC* item = Item_GetItemInfo(id);
  switch (item->category) {
    case 0:
    case 6:
    case 14: return 5;
    // Category 2 is split by the lowest flag bit: set, it answers 0 like an unlisted category,
    // clear, it answers 2.
    case 2: return (item->item_flag & 1) != 0 ? 0 : 2;
    case 5:
    case 15: return 1;
    case 7: return 6;
    case 9:
    case 10:
    case 12: return 2;
    case 11:
    case 13: return 3;
    case 16: return 7;
    default: return 0;
  }
}

uint32_t Item_GetBuyPrice(int id) { return Item_GetItemInfo(id)->buy_price; }

uint16_t Item_GetNameSortId(int id) { return Item_GetItemInfo(id)->name_sort_id; }

int Item_Getseibetu(int /*id*/) { return 0; }

bool Item_JudgeBreak(int id) { return SynRnd_GetRand(100) < Item_GetItemInfo(id)->break_rate; }

// The chance is value_min, for category 8 only; -1 marks an item of another category and differs
// from a chance of 0.
int Item_GetReviveProb(int id) {
  const ITEMTBL_STRC* item = Item_GetItemInfo(id);
  return item->category == 8 ? item->value_min : -1;
}

uint8_t ItemMsg_GetIconCode(uint8_t iconKind) {
  static const uint8_t kCode[17] = {32, 33, 25, 26, 30, 31, 27, 28, 29, 64, 63, 62, 86, 67, 66, 65, 72};
  return iconKind < 17 ? kCode[iconKind] : 0;
}

const unsigned char* Item_GetItemName(int id) {
  // Without the range test the cast would wrap, and id 65536 would fetch the name of item 0.
  if (id < 0 || id > 0xFFFF) return nullptr;
  return GameData_Message(3, 0, static_cast<unsigned short>(id));
}

bool Item_CheckUseEfficacy(MONSTER_PARAM* prm, int kind, int step, int couplePlus, const OPTIONAL_FEAT* optionalFeat,
                           const INDIVIDUAL_PARAM* individual, const FEAT* feat, int id, BTLMNS* monster,
                           const MONSTER_FAMILY* family) {
  return usable(prm, Limits{kind, step, couplePlus, optionalFeat, individual, family}, feat, id, monster);
}

bool Item_CheckUseEfficacy(MONSTER_INFO* info, const FEAT* feat, int id, BTLMNS* monster) {
  return Item_CheckUseEfficacy(&info->prm, info->kind, info->step, info->couple_plus, &info->optional_feat,
                               &info->individual_param, feat, id, monster, &info->family);
}

// Applies the item to prm. The answer is -1 when it is refused or its kind is not handled, -2 for
// a status cure on a battle monster, and otherwise a number that depends on the kind. With check 0
// the usability test is skipped, so the caller must have made it. The test reads a battle
// monster's own values, while the changes go to prm.
int Item_SetUseEfficacy(MONSTER_PARAM* prm, int kind, int step, int couplePlus, const OPTIONAL_FEAT* optionalFeat,
                        const INDIVIDUAL_PARAM* individual, const FEAT* feat, int id, BTLMNS* monster, int check,
                        const MONSTER_FAMILY* family) {
  const Limits limits{kind, step, couplePlus, optionalFeat, individual, family};
  if (check != 0 && !usable(prm, limits, feat, id, monster)) return -1;
  const ITEMTBL_STRC* item = Item_GetItemInfo(id);
  // Read as a signed byte, so a kind of 128 or more turns negative and ends in the -1 at the
  // bottom.
  const int k = static_cast<int8_t>(item->effect_kind);
  if (prm == nullptr) return -1;
  switch (k) {
    case 1:
    case 2: {
      int16_t& value = k == 1 ? prm->hp : prm->mp;
      const int max = k == 1 ? MnsPrm_GetHpMax(prm, feat) : MnsPrm_GetMpMax(prm, feat);
      // A minimum of 255 means a full refill, and the answer is then 255 instead of the points
      // gained.
      if (item->value_min == 255) {
        value = static_cast<int16_t>(max);
        return 255;
      }
      const int gain = amount(item);
      const int next = value + gain;
      // The stored value is capped but the answer is the rolled amount: 90 of 100 HP with a roll
      // of 30 stores 100 and returns 30.
      value = static_cast<int16_t>(next < max ? next : max);
      return gain;
    }
    case 3: {
      // Only a fallen monster rolls against value_min as a percentage. A failed roll writes
      // nothing and answers value_max.
      if (prm->hp <= 0 && SynRnd_GetRand(100) >= item->value_min) return item->value_max;
      MnsPrm_SetDeadRecover(prm, item->value_max, feat);
      if (prm->hp < MnsPrm_GetHpMax(prm, feat)) prm->hp = static_cast<int16_t>(prm->hp + 1);
      return prm->hp;
    }
    case 4:
    case 5:
    case 6:
    case 31:
    case 32:
    case 33:
      // A battle monster's status is not touched here; -2 comes back before anything is written.
      if (monster != nullptr) return -2;
      prm->field_status = 0;
      return 1;
    case 12: {
      const int before = prm->skill_point;
      const int next = before + amount(item);
      prm->skill_point = static_cast<int16_t>(next < 999 ? next : 999);
      // Unlike HP and MP, the answer is what was really added: 990 points with a roll of 20 become
      // 999 and return 9.
      return prm->skill_point - before;
    }
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18: {
      int16_t* field = seedField(prm, k);
      const int limit = limits.of(k);
      const int next = *field + amount(item);
      int gain = (next < limit ? next : limit) - *field;
      // A stat already above its limit would give a negative gain, 250 against 240 giving -10; the
      // floor of 0 keeps a seed from lowering it.
      if (gain < 0) gain = 0;
      *field = static_cast<int16_t>(*field + gain);
      // Current HP rises with the maximum, so 80 of 100 with a gain of 5 becomes 85 of 105. MP
      // follows the same rule.
      if (k == 13) prm->hp = static_cast<int16_t>(prm->hp + gain);
      if (k == 14) prm->mp = static_cast<int16_t>(prm->mp + gain);
      return gain;
    }
    case 24: SynGame_SetMagazineFlg(item->value_min); return item->value_min;
    default: break;
  }
  // Among the kinds without a case above, -1 marks those outside the handled ranges, while 0 means
  // the kind is known but nothing was written here.
  if (k <= 0 || (k >= 44 && k <= 47) || k >= 51) return -1;
  return 0;
}

int Item_SetUseEfficacy(MONSTER_INFO* info, const FEAT* feat, int id, BTLMNS* monster, int check) {
  return Item_SetUseEfficacy(&info->prm, info->kind, info->step, info->couple_plus, &info->optional_feat,
                             &info->individual_param, feat, id, monster, check, &info->family);
}

// Removes all n or none: with 2 held and n = 3 the bag is unchanged and 2 is returned.
int throwItemReduce(int id, int16_t n) {
  const int held = SynGame_GetItemNum(id);
  if (held < n) return held;
  return SynGame_AddItem(id, -n);
}

bool canThrowItemReduce(int id, int16_t n) { return SynGame_GetItemNum(id) >= n; }

bool BtlItem_CheckUseEfficacy(BTLMNS* monster, int item) {
  // Item ids reach here from menus fed by saves and peers: an id without a row (the table
  // answers its one empty row for those) names no item, and no item works.
  if (monster == nullptr || monster->info == nullptr || Item_GetItemInfo(item) == Item_GetItemInfo(-1)) return false;
  BTLMNSINFO& info = *monster->info;
  return Item_CheckUseEfficacy(&monster->prm, info.kind, info.step, info.couple_plus, &info.optional_feat,
                               &info.individual_param, &info.feat, item, monster, &info.family);
}
