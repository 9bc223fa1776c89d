/*
 * Builds monsters from a row of the enemy parameter table, from the defaults of a kind or from an
 * egg, and keeps them in the player's records. The two row builders differ only in how they gather
 * parameters and skills; both then hand over to commonBuild, which adds the record, works out the
 * skill points up to the row's level and stores the result. A monster is added first, because the
 * setters need its uid, and HP and MP are refilled last, because their maxima depend on what was
 * stored before. Filling a loose MONSTER_INFO adds no monster.
 */
#include "GameData/MonsterJoin.h"

#include <cstring>

#include "GameData/BattleRecords.h"
#include "GameData/EggHatchingUtil.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindName.h"
#include "GameData/Feat.h"
#include "GameData/GameDataHooks.h"
#include "GameData/MessageHooks.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/ParamFile.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"

namespace {

constexpr char16_t kSkillPointPath[] = u"rom:/data/Param/SkillPointTbl.bin";
constexpr int kSkillSlotNum = 6;
constexpr int kSkillPointMax = 999;
constexpr int kFurtherSkillNum = 5;

struct JoinSkills {
  MONSTER_SKILL skill[kSkillSlotNum] = {};
  int count = 0;
};

// An id outside the enemy table reads as an empty row, as the battle's table answers.
const BTLENMYPRM kEmptyRow = {};

// Ids count from 1 and rows from 0, so id 1 reads row 0. Callers must test the answer for null
// before using it.
const BTLENMYPRM* validRow(int id) { return GameData_EnemyParamRow(id - 1); }

// step_tactics packs two values: 0x32 holds step 2 in the low four bits and tactics 3 in the high
// ones.
int stepOf(const BTLENMYPRM* row) { return row->step_tactics & 0x0F; }

// The skill points a level-up to `level` is worth: a byte per level of the skill-point file.
int skillPointOfLevel(const unsigned char* table, uint32_t size, int level) {
  // Level 1 is byte 0. Without a table, or past its end, a level is worth nothing and the build
  // still goes on.
  if (table == nullptr || level < 1 || static_cast<uint32_t>(level) > size) return 0;
  return table[level - 1];
}

void healToMaxima(unsigned uid) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return;
  FEAT feat = {};
  // The maxima take the traits as well as the parameters, so the trait list is worked out from the
  // stored record first. Whatever feeds either must be stored before this runs.
  Feat_SetMasterFeature(m->kind, m->step, m->couple_plus, &m->optional_feat, &m->prm.equip_info, m, &feat);
  m->prm.hp = static_cast<int16_t>(MnsPrm_GetHpMax(&m->prm, &feat));
  m->prm.mp = static_cast<int16_t>(MnsPrm_GetMpMax(&m->prm, &feat));
}

// Adds the levels above param.level up to the row's level. Both callers pass level 0, so level 1
// earns points too.
unsigned commonBuild(const BTLENMYPRM* row, MONSTER_PARAM param, JoinSkills& skills, int sex) {
  const int kind = row->kind;
  const int step = stepOf(row);
  const unsigned uid = SynGame_AddMonster(kind, step);
  if (uid == 0) return 0;
  for (int s = 0; s < skills.count && s < kSkillSlotNum; ++s) {
    SynGame_SetMonsterSkill(uid, static_cast<signed char>(s), &skills.skill[s]);
  }

  Main::FileRPtr file = ParamFile::ReadWhole(kSkillPointPath);
  // The table points into the bytes the file holds, so the file may be destroyed only after the
  // loop.
  const unsigned char* table = ParamFile::Bytes(file.get());
  const uint32_t size = table != nullptr ? file->FileSize() : 0;
  int points = param.skill_point;
  for (int level = param.level + 1; level <= row->level; ++level) {
    param.level = static_cast<uint8_t>(level);
    const int p = skillPointOfLevel(table, size, level);
    // A level's points are scaled by the filled skill slots out of six and rounded up: 4 points
    // with 3 skills give (12 + 5) / 6 = 2, with 6 skills the full 4.
    points += (p * skills.count + 5) / 6;
    if (points > kSkillPointMax) points = kSkillPointMax;
  }
  param.skill_point = static_cast<int16_t>(points);
  Main::FileDestroy(file);

  const int type = EnmyKind_GetExpType(kind, step);
  // These read the level the loop ended on, so they have to follow it.
  param.exp = MnsPrm_GetLevelExp(type, param.level);
  param.next_exp = MnsPrm_GetLevelExp(type, param.level + 1);
  SynGame_SetMonsterParam(uid, &param);
  SynGame_SetMonsterSex(uid, static_cast<unsigned char>(sex));
  healToMaxima(uid);
  return uid;
}

// The order of the six values is that of the prm arrays in the rows and of def_param.
void setSix(MONSTER_PARAM& p, const int (&v)[6]) {
  p.hpmax = static_cast<int16_t>(v[0]);
  p.mpmax = static_cast<int16_t>(v[1]);
  p.attack = static_cast<int16_t>(v[2]);
  p.defense = static_cast<int16_t>(v[3]);
  p.quick = static_cast<int16_t>(v[4]);
  p.wise = static_cast<int16_t>(v[5]);
}

}  // namespace

unsigned MonsterJoin_BtlEnmyPrm(int id, int sex) {
  const BTLENMYPRM* row = validRow(id);
  if (row == nullptr) return 0;
  MONSTER_PARAM param = {};
  int six[6];
  for (int i = 0; i < 6; ++i) six[i] = row->prm[i] + row->sct_prm.prm[i];
  setSix(param, six);
  JoinSkills skills;
  skills.skill[skills.count++] = {EnmyKind_GetEnmyKindInfo(row->kind)->skill, 0};
  // The candidates end at the first 0. With the inherent skill, five of them fill the six slots
  // exactly.
  for (int c = 0; c < kFurtherSkillNum && row->skill_cand[c] != 0; ++c) {
    skills.skill[skills.count++] = {row->skill_cand[c], 0};
  }
  return commonBuild(row, param, skills, sex);
}

unsigned MonsterJoin_BtlEnmyPrmInField(int id, int sex) {
  const BTLENMYPRM* row = validRow(id);
  if (row == nullptr) return 0;
  MONSTER_PARAM param = {};
  SCT_MNS_PARAM base = {};
  for (int i = 0; i < 6; ++i) base.prm[i] = row->prm[i];
  GameData_ScoutParams(&param, &base, &row->sct_prm, row->kind, 0);
  // Starts the level count over, while skill points already in param are kept and added to.
  param.level = 0;
  JoinSkills skills;
  skills.count = GameData_ScoutSkills(skills.skill, row, static_cast<short>(row->kind));
  return commonBuild(row, param, skills, sex);
}

void MonsterJoin_GetMonsterInfoFromID(int id, MONSTER_INFO* info, int sex, int level) {
  if (info == nullptr) return;
  const BTLENMYPRM* row = validRow(id);
  // An invalid id still fills the record, with kind 0, so the caller never sees stale contents.
  if (row == nullptr) row = &kEmptyRow;
  std::memset(info, 0, sizeof(*info));
  info->kind = static_cast<int16_t>(row->kind);
  info->step = static_cast<uint8_t>(stepOf(row));
  info->sex = static_cast<uint8_t>(sex);
  EnmyKind_GetName(info->name, info->kind, info->step);
  info->prm.tactics = static_cast<uint8_t>(row->step_tactics >> 4);
  info->skill[0] = {EnmyKind_GetEnmyKindInfo(row->kind)->skill, 0};
  // Unlike the kept monster, this copies all five candidates, zeros included.
  for (int c = 0; c < kFurtherSkillNum; ++c) info->skill[c + 1] = {row->skill_cand[c], 0};
  if (level == -1) {
    MONSTER_PARAM& p = info->prm;
    p.level = row->level;
    int six[6];
    for (int i = 0; i < 6; ++i) six[i] = row->prm[i];
    setSix(p, six);
    // The base maxima are taken directly, without any trait.
    p.hp = p.hpmax;
    p.mp = p.mpmax;
    SynGame_SetupMonsterExp(info);
  } else {
    info->prm.level = static_cast<uint8_t>(level);
    GameData_MonsterBattleParameters(info, true);
  }
}

int MonsterJoin_BtlEnmyKind(int id) {
  const BTLENMYPRM* row = validRow(id);
  return row != nullptr ? row->kind : 0;
}

unsigned MonsterJoin_EnmyKindDefPrm(int kind) {
  const unsigned uid = SynGame_AddMonster(kind, 0);
  if (uid == 0) return 0;
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  MONSTER_PARAM param = {};
  int six[6];
  for (int i = 0; i < 6; ++i) six[i] = row->def_param[i];
  setSix(param, six);
  param.level = 1;
  SynGame_SetMonsterParam(uid, &param);
  // Works on the kept record, so the level has to be stored there beforehand.
  SynGame_SetupMonsterExp(SynGame_GetMonsterInfo(uid));
  MONSTER_SKILL inherent = {row->skill, 0};
  SynGame_SetMonsterSkill(uid, 0, &inherent);
  SynGame_SetMonsterSex(uid, static_cast<unsigned char>(EnmyKind_GetMonsterSex(kind)));
  healToMaxima(uid);
  return uid;
}

unsigned MonsterJoin_EggHatching() {
  const int place = EggHatchingUtil::GetHatchedMenuIndex();
  const EGG_INFO* egg = SynGame_GetEggInfo(place);
  if (egg == nullptr || egg->egg_kind == EggHatchingUtil::kEmpty) return 0;
  SynGame_SetHatchedEgg(egg->egg_kind);
  const unsigned uid = SynGame_AddMonster(EggHatchingUtil::GetHatchingEggMonsterKind(place), 0);
  // With no free record the egg stays, so that it can hatch later.
  if (uid == 0) return 0;
  // The status is read by egg place, so it must be set before FinishHatchingEgg empties that
  // place.
  EggHatchingUtil::SetHatchedMonsterStatus(place, uid);
  EggHatchingUtil::FinishHatchingEgg(place);
  return uid;
}

void MosnterJoin_SetMonsterName_TopTwo(unsigned uid) {
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return;
  unsigned char name[72] = {};
  EnmyKind_GetName(name, m->kind, m->step);
  const unsigned length = GameData_MsgLen(name);
  if (length > 1) {
    unsigned at = 0;
    // A character can take more than one code unit, so the cut advances by each character's own
    // size instead of by a fixed two.
    for (int c = 0; c < 2 && at < length; ++c) at += static_cast<unsigned>(GameData_MsgCodeSize(name[at]));
    // A last character whose size reaches past the text must not push the end mark beyond it.
    if (at > length) at = length;
    name[at] = kMsgEndCode0;
    name[at + 1] = kMsgEndCode1;
  }
  SynGame_SetMonsterName(uid, name);
}
