/*
 * Fills the four-place rows of the battle hand-over data from monster records, and builds whole
 * monster records from a species number or an enemy parameter row. One pair of clear and fill
 * helpers serves every row, with a function pointer choosing the row. Filling empties the row
 * first, then copies the accepted records and derives features, action flags and tolerances from
 * them. The builders write species, step, level and skills before they compute parameters and
 * skill points, because the later steps read the earlier fields.
 */
#include "Battle/BtlDlvrUtil.h"

#include <algorithm>
#include <cstring>

#include "Battle/Action.h"
#include "Battle/ActionSet.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlEnmyPrm.h"
#include "Battle/BtlFin.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindName.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/MonsterPower.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/Toler.h"

namespace {

// Places in one row. A position in the source list maps to the same position in the row, so gaps
// are kept.
constexpr int kSlots = 4;
constexpr int kSkillPointMax = 999;
constexpr int kLevelMax = 100;

using SlotOf = BTLDLVR_PARTY* (*)(int);

// A kind of -1 marks an empty place. The other fields keep their former values, so kind has to be
// tested before they are read.
void clearRow(SlotOf slot) {
  for (int i = 0; i < kSlots; ++i) slot(i)->info.kind = -1;
}

void copyInto(BTLMNSINFO& info, const MONSTER_INFO& m) {
  info.kind = m.kind;
  info.uid = m.uid;
  std::memcpy(info.name, m.name, sizeof(info.name));
  info.icon = m.icon;
  info.step = m.step;
  info.sex = m.sex;
  info.optional_feat = m.optional_feat;
  info.individual_param = m.individual_param;
  info.couple_plus = m.couple_plus;
  info.couple_count = m.couple_count;
  info.guest_flg = m.guest_flg;
  std::memcpy(info.skill, m.skill, sizeof(info.skill));
  info.family = m.family;
  info.prm = m.prm;
  // The skill count is taken from the source record, after which the derived tables below are
  // built.
  info.skill_num = static_cast<uint8_t>(SynGame_GetMonsterSkillNum(&m));
  // Features come first because the action flags and the tolerances are both worked out from
  // info.feat. Moving this call down would make them read the features of the place's previous
  // occupant.
  Feat_SetMasterFeature(m.kind, m.step, m.couple_plus, &info.optional_feat, &m.prm.equip_info, &m, &info.feat);
  Action_SetMasterAction(m.skill, &info.feat, info.act_flg);
  Toler_SetMasterTolerance(m.kind, m.step, m.couple_plus, &info.prm.equip_info, &info.feat, &info.toler);
}

void fillRow(SlotOf slot, const MONSTER_INFO* const* m, int n) {
  // Clearing comes before the null test, so a null list leaves an empty row rather than the old
  // one.
  clearRow(slot);
  if (m == nullptr) return;
  int places = 0;
  for (int i = 0; i < n && i < kSlots; ++i) {
    const MONSTER_INFO* record = m[i];
    if (record == nullptr) continue;
    // A monster left out still takes its places, so every later one is left out too.
    places += SynGame_GetMonsterDataSize(record->kind, &record->optional_feat) + 1;
    // Data sizes 0, 2, 0 use 1, 4 and then 5 places, so the third monster is dropped. The total is
    // raised before kind is tested, so a record with no valid kind is skipped after its size has
    // been counted.
    if (places > kSlots || record->kind <= 0) continue;
    copyInto(slot(i)->info, *record);
  }
}

void fillFromGame(SlotOf slot, int count, MONSTER_INFO* (*member)(int)) {
  const MONSTER_INFO* m[kSlots] = {};
  for (int i = 0; i < count && i < kSlots; ++i) m[i] = member(i);
  // Passing the full slot count is fine with fewer members, since the remaining pointers are null
  // and fillRow skips them.
  fillRow(slot, m, kSlots);
}

// Adds up the points of levels 1 to level. Each level gives the skill count times its table value,
// divided by six and rounded up: 3 skills and a value of 4 give (12 + 5) / 6 = 2. Without skills a
// level gives 0. The sum stops at 999 and levels past 100 add nothing.
int skillPointsAt(const MONSTER_INFO& m, int level) {
  const int n = SynGame_GetMonsterSkillNum(&m);
  int points = 0;
  for (int l = 1; l <= level && l <= kLevelMax && points < kSkillPointMax; ++l) {
    points = std::min(kSkillPointMax, points + (n * BtlDat_GetSkillPoint(l) + 5) / 6);
  }
  return points;
}

// Reads kind and step, so both must be set before the call.
void copyName(MONSTER_INFO& m) { EnmyKind_GetName(m.name, m.kind, m.step); }

}  // namespace

void BtlDlvrUtil::SetPlayerPartyMember(const MONSTER_INFO* const* m, int n) { fillRow(BtlDlvr_GetPartyAllyInfo, m, n); }
void BtlDlvrUtil::SetPlayerStnbyPartyMember(const MONSTER_INFO* const* m, int n) {
  fillRow(BtlDlvr_GetStnbyAllyInfo, m, n);
}
void BtlDlvrUtil::SetEnemyPartyMember(const MONSTER_INFO* const* m, int n) { fillRow(BtlDlvr_GetPartyEnmyInfo, m, n); }
void BtlDlvrUtil::SetEnemyStnbyPartyMember(const MONSTER_INFO* const* m, int n) {
  fillRow(BtlDlvr_GetStnbyEnmyInfo, m, n);
}

void BtlDlvrUtil::ClearPlayerPartyMember() { clearRow(BtlDlvr_GetPartyAllyInfo); }
void BtlDlvrUtil::ClearPlayerStnbyPartyMember() { clearRow(BtlDlvr_GetStnbyAllyInfo); }
void BtlDlvrUtil::ClearEnemyPartyMember() { clearRow(BtlDlvr_GetPartyEnmyInfo); }
void BtlDlvrUtil::ClearEnemyStnbyPartyMember() { clearRow(BtlDlvr_GetStnbyEnmyInfo); }

void BtlDlvrUtil::SetPlayerPartyMemberByPartyMonster() {
  fillFromGame(BtlDlvr_GetPartyAllyInfo, SynGame_GetPartyMonsterNum(), SynGame_GetPartyMonsterInfo);
}

void BtlDlvrUtil::SetPlayerStnbyMemberByStnbyMonster() {
  fillFromGame(BtlDlvr_GetStnbyAllyInfo, SynGame_GetStandbyMonsterNum(), SynGame_GetStandbyMonsterInfo);
}

void BtlDlvrUtil::SetupDefaultMonsterInfo(int kind, MONSTER_INFO* m, bool plain) {
  SetupDefaultMonsterInfo(kind, 0, 1, m, plain);
}

void BtlDlvrUtil::SetupDefaultMonsterInfo(int kind, int step, int level, MONSTER_INFO* m, bool plain) {
  if (m == nullptr) return;
  std::memset(m, 0, sizeof(*m));
  m->kind = static_cast<int16_t>(kind);
  m->step = static_cast<uint8_t>(step);
  m->uid = 0;
  // Limits the level before it is narrowed to eight bits, so a negative one cannot wrap round. A
  // result of 0 still ends as a level 1 monster, because SetupMonsBattleParameter starts from
  // level 1.
  m->prm.level = static_cast<uint8_t>(std::max(0, std::min(level, SynGame_GetLevelLimit(0))));
  m->sex = static_cast<uint8_t>(EnmyKind_GetMonsterSex(kind));
  copyName(*m);
  // The skill has to be in place before the parameters are built, as the skill points depend on
  // the number of skills.
  m->skill[0].id = EnmyKind_GetEnmyKindInfo(kind)->skill;
  SetupMonsBattleParameter(m, !plain);
  // Set again after the level-ups and the recovery, so nothing those calls leave in these fields
  // survives.
  m->prm.tactics = 0;
  m->prm.death = 0;
  m->prm.field_status = 0;
  m->prm.power = 0;
  std::memset(m->prm.actSetUse, 0, sizeof(m->prm.actSetUse));
  std::memset(&m->prm.equip_info, 0, sizeof(m->prm.equip_info));
}

void BtlDlvrUtil::SetupMonsterInfo(int no, MONSTER_INFO* m) { SetupMonsterInfo(no, m, -1); }

void BtlDlvrUtil::SetupMonsterInfo(int no, MONSTER_INFO* m, int level) {
  if (m == nullptr) return;
  const BTLENMYPRM* row = BtlEnmyPrm_Info(no - 1);
  std::memset(m, 0, sizeof(*m));
  m->kind = static_cast<int16_t>(row->kind);
  m->uid = 0;
  // One byte holds two values: 0x32 gives step 2 from the low four bits and tactics 3 from the
  // high four.
  m->step = static_cast<uint8_t>(row->step_tactics & 0x0F);
  m->prm.tactics = static_cast<uint8_t>(row->step_tactics >> 4);
  // A row value of 0 asks for the species' own sex; other values are stored one higher than the
  // sex they mean.
  m->sex = static_cast<uint8_t>(row->sex != 0 ? row->sex - 1 : EnmyKind_GetMonsterSex(m->kind));
  copyName(*m);
  m->skill[0].id = EnmyKind_GetEnmyKindInfo(m->kind)->skill;
  // The row's five candidates go behind the species skill in place 0, which fills six places.
  for (int i = 0; i < 5; ++i) m->skill[i + 1].id = row->skill_cand[i];
  if (level == -1) {
    MONSTER_PARAM& p = m->prm;
    p.level = row->level;
    p.hpmax = p.hp = row->prm[0];
    p.mpmax = p.mp = row->prm[1];
    p.attack = row->prm[2];
    p.defense = row->prm[3];
    p.quick = row->prm[4];
    p.wise = row->prm[5];
    // Experience is set up after the level is written, and the skill points need both the level
    // and the skills above.
    SynGame_SetupMonsterExp(m);
    p.skill_point = static_cast<int16_t>(skillPointsAt(*m, p.level));
  } else {
    m->prm.level = static_cast<uint8_t>(level);
    SetupMonsBattleParameter(m, true);
  }
  SynGame_RecoverMonster(m);
}

// Grows the monster instead of looking its values up: it takes the species' starting values at
// level 1 and applies one level-up after another. A target of 5 runs four level-ups, and a target
// of 0 or 1 runs none. Any earlier parameters are overwritten.
void BtlDlvrUtil::SetupMonsBattleParameter(MONSTER_INFO* m, bool /*plain*/) {
  if (m == nullptr) return;
  // The wanted level is saved here because p.level, the same field, is reset to 1 below.
  const int target = m->prm.level;
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(m->kind);
  MONSTER_PARAM& p = m->prm;
  p.level = 1;
  p.hpmax = static_cast<int16_t>(row->def_param[0]);
  p.mpmax = static_cast<int16_t>(row->def_param[1]);
  p.attack = static_cast<int16_t>(row->def_param[2]);
  p.defense = static_cast<int16_t>(row->def_param[3]);
  p.quick = static_cast<int16_t>(row->def_param[4]);
  p.wise = static_cast<int16_t>(row->def_param[5]);
  SynGame_SetupMonsterExp(m);
  p.skill_point = static_cast<int16_t>(skillPointsAt(*m, 1));
  for (int l = 1; l < target; ++l) BtlFin_LevelUpOutside(m, true);
  SynGame_RecoverMonster(m);
}

void BtlDlvrUtil::SetupMonsterSkill(MONSTER_INFO* m, unsigned short s0, unsigned short s1, unsigned short s2,
                                    unsigned short s3, unsigned short s4, unsigned short s5) {
  if (m == nullptr) return;
  const unsigned short ids[6] = {s0, s1, s2, s3, s4, s5};
  for (int i = 0; i < 6; ++i) m->skill[i] = MONSTER_SKILL{ids[i], 0};
  // The points follow the new skill count and the level already in the record, so set the level
  // before calling this.
  m->prm.skill_point = static_cast<int16_t>(skillPointsAt(*m, m->prm.level));
}

int BtlDlvrUtil::GetPlayerPartyPowerValue() {
  int sum = 0;
  for (int i = 0; i < kSlots; ++i) sum += GetMonsterPower(SynGame_GetPartyMonsterInfo(i), nullptr, nullptr, nullptr);
  return sum;
}

int BtlDlvrUtil::GetPlayerPartyPowerStar() { return GetPowerStar(GetPlayerPartyPowerValue()); }
