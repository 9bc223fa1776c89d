/*
 * Answers questions about outfits and the health of party and standby monsters, and keeps no data
 * of its own: the state sits behind the SynGame calls. Owning an outfit means that its event bit
 * flag is set. GetClothesList turns those flags into a list, GetClothes draws one number from it,
 * and SubPlayerClothesRandom stores that draw.
 */
#include "GameData/PlayerUtil.h"

#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameParty.h"
#include "Math/Random.h"

namespace {

constexpr int kOutfitNum = 21;
// Indexed by outfit number and not in flag order: outfit 6 has flag 211, while outfit 12 has flag
// 206.
constexpr int kOutfitFlag[kOutfitNum] = {200, 201, 202, 203, 204, 205, 211, 209, 208, 210, 207,
                                         212, 206, 213, 214, 215, 216, 217, 218, 219, 220};

bool owned(int outfit) { return SynGame_GetEvtBitFlg(kOutfitFlag[outfit]) != 0; }

// Outfits 0, 9 and 19 are left out, so the trophy count can reach 18 of the 21.
bool isTrophyOutfit(int outfit) { return outfit != 0 && outfit != 9 && outfit != 19; }

bool lacks(MONSTER_INFO* m) {
  // An absent monster counts as unhurt, so it does not make IsDamagePartyAll return 1.
  if (m == nullptr) return false;
  // Must be filled before the comparisons, because the current and maximum HP and MP calls all
  // take it.
  FEAT feat = {};
  Feat_SetMasterFeature(m->kind, m->step, m->couple_plus, &m->optional_feat, &m->prm.equip_info, m, &feat);
  return MnsPrm_GetHp(&m->prm, &feat) < MnsPrm_GetHpMax(&m->prm, &feat) ||
         MnsPrm_GetMp(&m->prm, &feat) < MnsPrm_GetMpMax(&m->prm, &feat);
}

}  // namespace

void PlayerUtil::GetClothesList(std::vector<int>& out) {
  // Keeps the list from being empty when no flag is set, so GetClothes has an element to draw.
  // With flag 200 set, 0 stands in the list twice.
  out.push_back(0);
  for (int outfit = 0; outfit < kOutfitNum; ++outfit) {
    if (owned(outfit)) out.push_back(outfit);
  }
}

int PlayerUtil::GetClothes() {
  std::vector<int> list;
  GetClothesList(list);
  return list[static_cast<std::size_t>(Vop::Random::RandInt(static_cast<int>(list.size())))];
}

void PlayerUtil::SubPlayerClothesRandom() { SynGame_SetSubPlayerClothes(static_cast<unsigned short>(GetClothes())); }

int PlayerUtil::GetTrophyClothesCount() {
  int count = 0;
  for (int outfit = 0; outfit < kOutfitNum; ++outfit) count += isTrophyOutfit(outfit) && owned(outfit) ? 1 : 0;
  return count;
}

void PlayerUtil::RecoverAll() {
  SynGame_RecoverAllParty();
  SynGame_RecoverAllStandby();
  SynGame_ClearFldStatusAllParty();
  SynGame_ClearFldStatusAllStandby();
}

int PlayerUtil::IsDamagePartyAll() {
  for (int i = 0; i < SynGame_GetPartyMonsterNum(); ++i) {
    if (lacks(SynGame_GetPartyMonsterInfo(i))) return 1;
  }
  for (int i = 0; i < SynGame_GetStandbyMonsterNum(); ++i) {
    if (lacks(SynGame_GetStandbyMonsterInfo(i))) return 1;
  }
  return 0;
}
