/*
 * Clears what an earlier session left behind, then asks for the title selection scene.
 * OnInitialize shuts down menus, communication, field and script before it sets up fresh game
 * data. Apart from that flow, static helpers fill monster records: both Add functions make a
 * record, run SetDefaultMonsParam on it and name it, while SetCustomParam copies a fixed row
 * instead. The two parameter setters end in setExperienceAndRecover, which derives experience from
 * the level they stored.
 */
#include "App/SceneStartup.h"

#include <algorithm>
#include <cstring>

#include "App/BackupSupporter.h"
#include "App/ChangeScene.h"
#include "App/StaticInstance.h"
#include "Battle/BtlPrm.h"
#include "Battle/Communication.h"
#include "Corvane/Scene/TitleSelect.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindName.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/Skill.h"
#include "GameData/SynGameInit.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameTally.h"
#include "GameData/SynGameTimer.h"
#include "GameData/VirtualBattleGlobalData.h"
#include "GameData/VirtualSystem.h"
#include "GameData/WiFiContext.h"
#include "Math/Random.h"
#include "OldMenu/MenuManager.h"
#include "Script/MsgText.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMain.h"

namespace {

// The index v means the same ability in base_max, the growth functions, the level-up bonus and the
// custom rows, so this order must match all of them.
int16_t MONSTER_PARAM::*const kValues[6] = {&MONSTER_PARAM::hpmax,   &MONSTER_PARAM::mpmax, &MONSTER_PARAM::attack,
                                           &MONSTER_PARAM::defense, &MONSTER_PARAM::quick, &MONSTER_PARAM::wise};

// The points at which a skill is mastered; 0 for a skill without a row.
int skillMaxPoints(int skill) {
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(skill);
  return row == nullptr ? 0 : row->threshold[9];
}

// Kind, step and level must already be set: the first two select the experience curve, the level
// the point on it. Recovery comes last, once the new maxima are in place.
void setExperienceAndRecover(MONSTER_INFO& m) {
  const int type = EnmyKind_GetExpType(m.kind, m.step);
  m.prm.exp = MnsPrm_GetLevelExp(type, m.prm.level);
  m.prm.next_exp = MnsPrm_GetLevelExp(type, m.prm.level + 1);
  SynGame_RecoverMonster(&m);
}

// Keeps the level within its byte instead of letting it wrap: 300 becomes 255 and -3 becomes 0.
uint8_t levelOf(int level) { return static_cast<uint8_t>(std::clamp(level, 0, 255)); }

// The kind's name, at most eight characters, as the monster's name.
void nameAfterKind(unsigned uid, int kind) {
  // Sized like the record's own name field, and cut to length before it is handed over.
  unsigned char name[sizeof(MONSTER_INFO::name)];
  EnmyKind_GetName(name, kind, 0);
  MsgCut(name, 8);
  SynGame_SetMonsterName(uid, name);
}

struct CustomRow {
  int16_t value[6];  // HP, MP, attack, defence, agility, wisdom maxima
  uint16_t skill[2];
};
// Rows 0-3 carry one skill and a 0 in the second place; rows 4-6 name two skills each.
constexpr CustomRow kCustomRows[7] = {
    {{80, 30, 47, 45, 50, 33}, {98, 0}},       {{79, 32, 42, 58, 40, 51}, {1, 0}},
    {{73, 28, 45, 44, 53, 42}, {81, 0}},       {{42, 36, 22, 35, 48, 45}, {59, 0}},
    {{427, 324, 184, 212, 190, 234}, {294, 292}}, {{573, 228, 238, 340, 256, 244}, {290, 291}},
    {{470, 368, 244, 270, 139, 199}, {288, 289}},
};

}  // namespace

// Overwrites kind, plus, level, step, the six maxima and the first skill. Level 0 skips the growth
// loop and leaves the base values.
void SceneStartup::SetDefaultMonsParam(int kind, MONSTER_INFO* monster, int level, int plus) {
  if (kind == 0 || monster == nullptr) return;
  MONSTER_INFO& m = *monster;
  m.kind = static_cast<int16_t>(kind);
  m.couple_plus = static_cast<uint8_t>(std::clamp(plus, 0, 255));
  m.prm.level = levelOf(level);
  m.step = 0;
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  for (int v = 0; v < 6; ++v) m.prm.*kValues[v] = static_cast<int16_t>(std::min<int>(row->base_max[v], 0x7FFF));
  m.skill[0].id = row->skill;
  // Below level 20 the skill gets 10 points, from 20 on 100, but never more than its mastery
  // threshold: with a threshold of 50, level 10 gives 10 and level 20 gives 50.
  m.skill[0].value = static_cast<uint16_t>(std::min(m.prm.level < 20 ? 10 : 100, skillMaxPoints(row->skill)));
  int (*const growth[6])(int, int) = {EnmyKind_GetGrowHpMax,   EnmyKind_GetGrowMpMax, EnmyKind_GetGrowAttack,
                                      EnmyKind_GetGrowDefense, EnmyKind_GetGrowQuick, EnmyKind_GetGrowWise};
  for (int i = 1; i <= m.prm.level; ++i) {
    for (int v = 0; v < 6; ++v) {
      // The bonus is asked with the record itself, so kind, plus and step have to be stored before
      // this loop. Fractions are lost at each level, not once at the end: 80 with a gain of 2.7
      // twice goes to 82, then 84, not 85.
      const float gain = static_cast<float>(BtlPrm_GetAbilityUp(growth[v](kind, i), i)) * BtlPrm_GetLevelUpBonus(&m, v);
      // Cut toward zero after each level, as the level-up does; kept within the record.
      const float grown = std::min(static_cast<float>(m.prm.*kValues[v]) + gain, 32767.0f);
      m.prm.*kValues[v] = static_cast<int16_t>(grown);
    }
  }
  setExperienceAndRecover(m);
}

// Kind and step are taken from the record as they stand, since only the level, maxima, skills and
// perhaps tactics are written before the experience is worked out.
void SceneStartup::SetCustomParam(int flag, MONSTER_INFO* monster, int level, int pattern) {
  if (flag == 0 || monster == nullptr || pattern < 0 || pattern > 6) return;
  MONSTER_INFO& m = *monster;
  const CustomRow& row = kCustomRows[pattern];
  m.prm.level = levelOf(level);
  for (int v = 0; v < 6; ++v) m.prm.*kValues[v] = row.value[v];
  for (int s = 0; s < 2; ++s) {
    m.skill[s].id = row.skill[s];
    // The one-skill patterns start with 16 points, the others with both skills mastered.
    if (pattern <= 3) {
      m.skill[s].value = s == 0 ? 16 : 0;
    } else {
      m.skill[s].value = static_cast<uint16_t>(skillMaxPoints(row.skill[s]));
    }
  }
  if (m.kind == 4) m.prm.tactics = 3;
  setExperienceAndRecover(m);
}

unsigned SceneStartup::AddNeoMonster(int kind, int oldFeat, int newFeat) {
  const unsigned uid = SynGame_AddMonster(kind, 1);
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return 0;
  m->optional_feat.oldFeat = static_cast<uint16_t>(oldFeat);
  m->optional_feat.newFeat = static_cast<uint16_t>(newFeat);
  SetDefaultMonsParam(kind, m, 10, 100);
  // The default parameters start from step 0; the monster stays the step-1 monster it was made.
  m->step = 1;
  nameAfterKind(uid, kind);
  return uid;
}

unsigned SceneStartup::AddMonsterWithParents(int kind, int sex, int parent1, int parent2, unsigned seed) {
  const unsigned before = Vop::Random::Seed();
  // Seeding comes before the monster is made, so any draw during its creation is repeatable too.
  if (seed != 0) Vop::Random::SetSeed(seed);
  const unsigned uid = SynGame_AddMonster(kind, 0);
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m != nullptr) {
    m->sex = static_cast<uint8_t>(sex);
    m->family.kind_papa = static_cast<int16_t>(parent1);
    m->family.kind_mama = static_cast<int16_t>(parent2);
    // The order of the two draws is part of what a seed means: swapping them would give the same
    // seed another level and plus.
    const int r1 = Vop::Random::RandInt(96);
    const int r2 = Vop::Random::RandInt(91);
    SetDefaultMonsParam(kind, m, r1 + 5, r2 + 10);
    // A second draw of 90 gives plus 100 and also step 1. This must follow SetDefaultMonsParam,
    // which sets the step back to 0.
    if (r2 == 90) m->step = 1;
    nameAfterKind(uid, kind);
  }
  // Runs even when no record was obtained, so a failed call does not leave the caller's seed in
  // force.
  if (seed != 0) Vop::Random::SetSeed(before);
  return m != nullptr ? uid : 0;
}

std::unique_ptr<Vop::SceneBase> SceneStartup::Create() { return std::make_unique<SceneStartup>(); }

void SceneStartup::Terminate() {}

bool SceneStartup::OnInitialize() {
  if (MenuManager* menus = StaticInstance::mMenuManager.get()) {
    menus->ReleaseUpper();
    menus->ReleaseLower();
  }
  if (BackupSupporter* supporter = StaticInstance::mBackupSupporter.get()) supporter->ResetFunctor();
  VirtualBattleGlobalData::Destroy();
  if (Communication::IsInitialize()) {
    // Communication is ended before the context is destroyed, the same order the wireless scenes
    // use.
    Communication::Finalize();
    if (WiFiContext::msInstance) WiFiContext::Destroy();
  }
  VirtualSystem::Finalize();
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->ForceExit();
  if (sScript* script = StaticInstance::mScript.get()) script->Initialize();
  SynGame_Init();
  SynGame_InitLibraryTable();
  SynGame_StopPlyTimer(true);
  return true;
}

void SceneStartup::OnUpdate() {
  ChangeScene(Corvane::Scene::TitleSelect::Create);
}
