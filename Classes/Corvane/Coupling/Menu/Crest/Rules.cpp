#include "Corvane/Coupling/Menu/Crest/Rules.h"

#include <algorithm>

#include "Battle/FeatTbl.h"
#include "Corvane/Menu/MonsterStatus/Characteristic.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

namespace {

using Corvane::Menu::MonsterStatus::Characteristic;

void setSlots(OPTIONAL_FEAT& optional, const std::vector<int>& list) {
  for (int i = 0; i < kSpSlots; ++i) {
    optional.sp_feat[i] = static_cast<size_t>(i) < list.size() ? static_cast<uint16_t>(list[static_cast<size_t>(i)]) : 0;
  }
}

struct Maxima {
  int hp;
  int mp;
};

Maxima maximaOf(const MONSTER_INFO& m) {
  FEAT feat{};
  Feat_SetMasterFeature(m.kind, m.step, m.couple_plus, &m.optional_feat, nullptr, &m, &feat);
  return Maxima{MnsPrm_GetHpMax(&m.prm, &feat), MnsPrm_GetMpMax(&m.prm, &feat)};
}

}  // namespace

std::vector<int> getSelectMonsterListNoSpFeat(const MONSTER_INFO& monster) {
  std::vector<int> list = Characteristic::makeList(monster, true);
  for (int& t : list) {
    if (t > kSpOffset) t -= kSpOffset;
  }
  list.erase(std::remove_if(list.begin(), list.end(), [](int t) { return !Feat_IsChangeSpFeat(t); }), list.end());
  return list;
}

int calcCanSelectFeatNum(const MONSTER_INFO& monster, unsigned crest) {
  const CRESTDATA_STRC* data = getCrestData(static_cast<int>(crest));
  if (data == nullptr) return 0;
  // A trait listed twice (a bonus the kind has already) is chosen once, so only different
  // traits count: otherwise the trait choice could never be completed.
  std::vector<int> candidates = getSelectMonsterListNoSpFeat(monster);
  std::sort(candidates.begin(), candidates.end());
  const int different = static_cast<int>(std::unique(candidates.begin(), candidates.end()) - candidates.begin());
  return std::min(static_cast<int>(data->grade), different);
}

Preview makePreview(const MONSTER_INFO& monster, unsigned crest, const std::vector<int>& chosen) {
  MONSTER_INFO copy = monster;
  copy.optional_feat.crest_id = static_cast<uint16_t>(crest);
  setSlots(copy.optional_feat, chosen);
  Preview out;
  out.feats = Characteristic::makeList(copy, true);
  // The list builder already adds the bonus traits of a crest it knows; add only what it lacks,
  // so no bonus is shown twice.
  if (const CRESTDATA_STRC* data = getCrestData(static_cast<int>(crest))) {
    for (const uint16_t t : data->feat) {
      if (t != 0 && std::find(out.feats.begin(), out.feats.end(), t) == out.feats.end()) out.feats.push_back(t);
    }
  }
  for (int t : out.feats) {
    if (t > kSpOffset) out.strengthened.push_back(t - kSpOffset);
  }
  return out;
}

bool applyCrest(unsigned uid, unsigned crest, const std::vector<int>& strengthened) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr || getCrestData(static_cast<int>(crest)) == nullptr) return false;
  // A crest not in the bag is not given away for nothing.
  if (SynGame_GetItemNum(static_cast<int>(crest)) < 1) return false;
  const Maxima before = maximaOf(*m);
  setSlots(m->optional_feat, strengthened);
  m->optional_feat.crest_id = static_cast<uint16_t>(crest);
  const Maxima after = maximaOf(*m);
  if (after.hp > before.hp) m->prm.hp = static_cast<decltype(m->prm.hp)>(m->prm.hp + (after.hp - before.hp));
  if (after.mp > before.mp) m->prm.mp = static_cast<decltype(m->prm.mp)>(m->prm.mp + (after.mp - before.mp));
  SynGame_AddItem(static_cast<int>(crest), -1);
  SynGame_AddCrestUseCount();
  return true;
}

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
