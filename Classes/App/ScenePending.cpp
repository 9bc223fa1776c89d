#include "App/ScenePending.h"

#include "App/ChangeScene.h"
#include "App/SceneField.h"
#include "Battle/Btl.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "android/log.h"

void ScenePending::OnUpdate() {
  if (m_left) return;
  m_left = true;
  __android_log_print(ANDROID_LOG_WARN, "corvane", "%s is not built yet; back to the field", m_name);
  Main::ChangeScene(SceneField::Create, true);
}

SceneWiFiTop::SceneWiFiTop() : ScenePending("SceneWiFiTop") { Btl_SetReturnScene(4); }

SceneWiFiBattleFriend::SceneWiFiBattleFriend() : ScenePending("SceneWiFiBattleFriend") { Btl_SetReturnScene(5); }

SceneVirtualBattle::SceneVirtualBattle() : ScenePending("SceneVirtualBattle") { Btl_SetReturnScene(7); }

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
