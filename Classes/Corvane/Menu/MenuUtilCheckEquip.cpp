/*
 * Answers whether a monster may use a weapon type: its kind is asked first, and only on a no are
 * its traits gathered and searched for 27; no monster means no.
 */
#include "Corvane/Menu/MenuUtilCheckEquip.h"

#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/MonsterInfo.h"

namespace MenuUtil {

bool CheckEquip(const MONSTER_INFO* monster, unsigned char weaponKind) {
  if (monster == nullptr) return false;
  if (EnmyKind_CheckEquip(monster->kind, weaponKind)) return true;
  FEAT feat = {};
  Feat_SetMasterFeature(monster->kind, monster->step, monster->couple_plus, &monster->optional_feat,
                        &monster->prm.equip_info, monster, &feat);
  return Feat_GetMasterFeatureNum(27, &feat) != 0;
}

}  // namespace MenuUtil
