#include "App/SceneCustom.h"

#include "GameData/EnmyKindMax.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"

namespace {

void lowerTo(int16_t& value, uint32_t max) {
  const auto limit = static_cast<int32_t>(max);
  if (static_cast<int32_t>(value) > limit) value = static_cast<int16_t>(limit);
}

}  // namespace

void SceneCustom::CheckCustomMonsterParamMax(unsigned uid) {
  MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
  if (monster == nullptr) return;
  MONSTER_PARAM& p = monster->prm;
  const uint32_t hp = EnmyKind_GetHpMaxByMonsterInfo(monster);
  const uint32_t mp = EnmyKind_GetMpMaxByMonsterInfo(monster);
  const uint32_t attack = EnmyKind_GetKougekiMaxByMonsterInfo(monster);
  const uint32_t defense = EnmyKind_GetSyubiMaxByMonsterInfo(monster);
  const uint32_t quick = EnmyKind_GetSubayasaMaxByMonsterInfo(monster);
  const uint32_t wise = EnmyKind_GetKashikosaMaxByMonsterInfo(monster);
  lowerTo(p.hpmax, hp);
  lowerTo(p.hp, hp);
  lowerTo(p.mpmax, mp);
  lowerTo(p.mp, mp);
  lowerTo(p.attack, attack);
  lowerTo(p.defense, defense);
  lowerTo(p.quick, quick);
  lowerTo(p.wise, wise);
}
