#include "Battle/BtlFin.h"

#include <algorithm>

#include "Battle/BtlDat.h"
#include "Battle/BtlPrm.h"
#include "Battle/BtlStandIn.h"
#include "GameData/EnmyKind.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"

namespace {

constexpr int kLevelMax = 100;
constexpr int kParamMax = 9999;

int gain(const MONSTER_INFO& m, int parameter, int growth, int level, bool bonus) {
  const int base = BtlPrm_GetAbilityUp(growth, level);
  return bonus ? static_cast<int>(base * BtlPrm_GetLevelUpBonus(&m, parameter)) : base;
}

int16_t raised(int16_t value, int add) { return static_cast<int16_t>(std::min(value + add, kParamMax)); }

uint8_t sFinMode = 0;

}  // namespace

uint8_t BtlFin_SetFinMode(uint8_t mode) {
  const uint8_t before = sFinMode;
  sFinMode = mode;
  return before;
}

uint8_t BtlFin_GetFinMode() { return sFinMode; }

void BtlFin_InitStaticVariable() { sFinMode = 0; }

void BtlFin_LevelUpOutside(MONSTER_INFO* monster, bool bonus) {
  if (monster == nullptr) return;
  MONSTER_INFO& m = *monster;
  MONSTER_PARAM& p = m.prm;
  const int type = EnmyKind_GetExpType(m.kind, m.step);
  if (p.level >= kLevelMax || p.level >= SynGame_GetLevelLimit(m.couple_plus)) return;
  p.exp = MnsPrm_GetLevelExp(type, p.level + 1);
  const int level = std::max<int>(p.level + 1, MnsPrm_GetLevel(type, p.exp, m.couple_plus));
  p.level = static_cast<uint8_t>(std::min(level, kLevelMax));
  p.next_exp = MnsPrm_GetLevelExp(type, p.level + 1);

  int skills = 0;
  for (const MONSTER_SKILL& s : m.skill) skills += s.id != 0 ? 1 : 0;
  if (BtlDat_IsLoadedSkillPointTbl()) {
    p.skill_point = static_cast<int16_t>(p.skill_point + (BtlDat_GetSkillPoint(p.level) * skills + 4) / 5);
  }

  const int lv = p.level;
  p.hpmax = raised(p.hpmax, gain(m, PARAM_HPMAX, EnmyKind_GetGrowHpMax(m.kind, lv), lv, bonus));
  p.mpmax = raised(p.mpmax, gain(m, PARAM_MPMAX, EnmyKind_GetGrowMpMax(m.kind, lv), lv, bonus));
  p.attack = raised(p.attack, gain(m, PARAM_ATTACK, EnmyKind_GetGrowAttack(m.kind, lv), lv, bonus));
  p.defense = raised(p.defense, gain(m, PARAM_DEFENSE, EnmyKind_GetGrowDefense(m.kind, lv), lv, bonus));
  p.quick = raised(p.quick, gain(m, PARAM_QUICK, EnmyKind_GetGrowQuick(m.kind, lv), lv, bonus));
  p.wise = raised(p.wise, gain(m, PARAM_WISE, EnmyKind_GetGrowWise(m.kind, lv), lv, bonus));
  if (p.hp > 0 && p.death == 0) {
    p.hp = p.hpmax;
    p.mp = p.mpmax;
  }
}

void BtlFin_Init() {}

int BtlFin_Main() { return BtlStandIn::config().finResult; }

void BtlFin_Rele() {}
