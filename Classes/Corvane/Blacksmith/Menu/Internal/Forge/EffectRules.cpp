/*
 * Decides which effects the blacksmith offers and which count as new or short of materials, and
 * carries out a forge on the saved equipment. The stage flag drives the list and the badge, while
 * the weapon's effect slots, where 0 means empty, drive the forge itself. Nothing is cached
 * between calls, so answers can change right after forge or markNewEffectsSeen.
 */
#include "Corvane/Blacksmith/Menu/Internal/Forge/EffectRules.h"

#include <cstdint>
#include <utility>

#include "App/StaticInstance.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EquipEffect.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "Tarno/Field/FieldMain.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {
namespace Effect {

namespace {

constexpr int kMaterialSlots = 3;
constexpr int kMaxStage = 7;

// The flag is cut to eight bits, so a stage is 0 to 255 and never a negative shift count.
int stage() { return static_cast<uint8_t>(SynGame_GetEvtNumFlg(kStageFlag)); }
int owned(int item) { return static_cast<int16_t>(SynGame_GetItemNum(item)); }

}  // namespace

std::vector<int> getOfferedEffects() {
  std::vector<int> effects;
  const int s = stage();
  // The mask has eight bits; a stage beyond them offers nothing rather than shifting past.
  if (s > kMaxStage) return effects;
  // Effect 0 stands for an empty slot, so the walk starts at 1. At stage 3 the mask is tested with
  // 8: a mask of 12 passes, a mask of 4 does not.
  for (int e = 1; e < kEquipEffectNum; ++e) {
    if (EquipEffect_GetMaterialId(e, 0) != 0 && ((EquipEffect_GetOpenFlag(e) & 0xff) & (1 << s)) != 0) {
      effects.push_back(e);
    }
  }
  for (size_t i = 0; i < effects.size(); ++i) {
    for (size_t k = i + 1; k < effects.size(); ++k) {
      if (EquipEffect_GetKindSort(effects[k]) < EquipEffect_GetKindSort(effects[i])) std::swap(effects[i], effects[k]);
    }
  }
  return effects;
}

bool isNewEffect(int effect) {
  const int s = stage();
  if (s <= static_cast<uint8_t>(SynGame_GetEvtNumFlg(kSeenStageFlag)) || s > kMaxStage) return false;
  const int mask = EquipEffect_GetOpenFlag(effect) & 0xff;
  // The lowest set bit decides. At stage 3 with stage 2 seen, mask 8 is new, but mask 12 is not,
  // since bit 2 already offered the effect a stage earlier.
  for (int bit = 0; bit <= s; ++bit) {
    if ((mask & (1 << bit)) != 0) return bit == s;
  }
  return false;
}

void markNewEffectsSeen() {
  SynGame_SetEvtNumFlg(kSeenStageFlag, static_cast<unsigned char>(SynGame_GetEvtNumFlg(kStageFlag)));
}

bool isMaterialShort(int effect) {
  for (int k = 0; k < kMaterialSlots; ++k) {
    const int id = EquipEffect_GetMaterialId(effect, k);
    if (id != 0 && EquipEffect_GetMaterialNum(effect, k) > owned(id)) return true;
  }
  return false;
}

bool isOnWeapon(unsigned uid, int effect) {
  const EQUIP_INFO* equip = SynGame_GetEquipInfo(uid);
  if (equip == nullptr || uid == 0) return false;
  for (uint8_t e : equip->effect) {
    if (e == effect) return true;
  }
  return false;
}

bool forge(unsigned uid, int effect) {
  EQUIP_INFO* equip = SynGame_GetEquipInfo(uid);
  if (equip == nullptr || uid == 0 || effect <= 0 || effect >= kEquipEffectNum) return false;
  bool written = false;
  for (uint8_t& slot : equip->effect) {
    if (slot == 0) {
      slot = static_cast<uint8_t>(effect);
      written = true;
      break;
    }
  }
  // A full weapon keeps its materials: nothing was forged for them.
  if (!written) return false;
  for (int k = 0; k < kMaterialSlots; ++k) {
    const int id = EquipEffect_GetMaterialId(effect, k);
    // Id 0 marks an unused material slot; the count is negated because materials are taken through
    // the add call.
    if (id != 0) SynGame_AddItem(id, static_cast<short>(-EquipEffect_GetMaterialNum(effect, k)));
  }
  // This comes after the slot is written, so the wearer is given the weapon with its new effect.
  if (const unsigned monster = SynGame_GetEquipUsed(uid)) SynGame_SetEquip(monster, uid);
  SynGame_AddUseSmithCount();
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->setReserveAutoSaveContinue(true);
  return true;
}

std::string getNameBeforeForge(unsigned uid) {
  std::string name = Ui::Utils::getItemName(SynGame_GetEquipItemId(uid));
  const int n = SynGame_GetEquipEffectNum(uid);
  // When a forge has brought the count to 3 this gives "+2"; at 1 there is no suffix.
  if (n > 1) name += "+" + std::to_string(n - 1);
  return name;
}

// A grade 3 weapon with 2 effects can go on; with 3 it is full.
bool canForgeAgain(unsigned uid) { return SynGame_GetEquipEffectNum(uid) < SynGame_GetEquipGrade(uid); }

}  // namespace Effect
}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
