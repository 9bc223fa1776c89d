/*
 * Keeps the rules of scouting and builds the monster that joins. The switches, meat, gauge and
 * joining record sit in one Module, which the scout action also reads and writes through mod().
 * Meat and gauge feed the rolls; after a won roll BtlSct_SetSctMns fills the record from the
 * battle monster, BtlSct_ScoutRegist turns it into a saved monster, and BtlSct_CopySctToDlvr
 * passes on its slot and uid. Those three must run in that order, since each uses what the one
 * before left in the Module.
 */
#include "Battle/BtlSct.h"

#include <algorithm>
#include <cstring>

#include "Battle/ActDmg.h"
#include "Battle/Btl.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlDlvrUtil.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSctLocal.h"
#include "Battle/FeatBtl.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/Feat.h"
#include "GameData/Item.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynRnd.h"

namespace {
// Kept outside the Module, so BtlSct_InitStart leaves the chosen slot as it is.
int sTargetPartyNo = -1;
}  // namespace

int BtlSct_GetTargetPartyNo() { return sTargetPartyNo; }
void BtlSct_SetTargetPartyNo(int slot) { sTargetPartyNo = slot; }

namespace {

// Indexed by the candidate's place in the row, not by the number of skills taken so far.
constexpr int kCandidateChance[4] = {100, 20, 10, 2};

}  // namespace

// One h serves all six parameters, so a weakened monster keeps its proportions before the floor.
// With battle 200, bonus 15 and h 94, 94 x 215 / 100 gives 202; a default of 210 would raise that
// to 210. The random draw is made only without keep. Level, experience and skill points are left
// to the caller.
void BtlSct_SetMnsPrm(MONSTER_PARAM* out, const SCT_MNS_PARAM* battle, const SCT_MNS_PARAM* bonus, int kind, int keep) {
  if (out == nullptr || battle == nullptr || bonus == nullptr) return;
  const int h = keep != 0 ? 100 : 90 + SynRnd_GetRand(11);
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  int16_t* fields[6] = {&out->hpmax, &out->mpmax, &out->attack, &out->defense, &out->quick, &out->wise};
  for (int i = 0; i < 6; ++i) {
    const int16_t sum = static_cast<int16_t>(battle->prm[i] + bonus->prm[i]);
    int v = h * sum / 100;
    if (v < row->def_param[i]) v = row->def_param[i];
    *fields[i] = static_cast<int16_t>(v);
  }
  out->hp = out->hpmax;
  out->mp = out->mpmax;
}

int BtlSct_SetMnsSkill(MONSTER_SKILL* out, const BTLENMYPRM* row, short kind) {
  if (out == nullptr) return 0;
  out[0] = {EnmyKind_GetEnmyKindInfo(kind)->skill, 0};
  int n = 1;
  if (row == nullptr) return n;
  for (int c = 0; c < 4; ++c) {
    // An empty candidate is passed over without a roll, while a failed roll ends the search. With
    // {12, 0, 30, 31}, 12 is always taken, 30 has its 10 in 100, and 31 is tried only if 30 was
    // taken.
    if (row->skill_cand[c] == 0) continue;
    if (SynRnd_GetRand(100) >= kCandidateChance[c]) break;
    out[n++] = {row->skill_cand[c], 0};
  }
  return n;
}

// The rules around the scout action.

namespace BtlSctDetail {

namespace {
Module g_mod{};
}  // namespace

Module& mod() { return g_mod; }

}  // namespace BtlSctDetail

using BtlSctDetail::kGaugeFull;
using BtlSctDetail::kKeepFull;
using BtlSctDetail::mod;
using BtlSctDetail::Module;

// Clears everything in the Module, the record and uid included. BtlSct_Init resets only the state,
// so anger and meat last from one scout action to the next until this is called.
void BtlSct_InitStart() { mod() = BtlSctDetail::Module{}; }

void BtlSct_SetRule() { mod().disabled = Btl_GetRule(1) != 0; }

void BtlSct_SetEnable() {
  mod().disabled = false;
  mod().enableChanged = true;
}

bool BtlSct_GetEnableChanged() { return mod().enableChanged; }

int BtlSct_CheckScoutEnable(bool ignoreAngry) {
  if (mod().disabled || (mod().angry && !ignoreAngry)) return 1;
  if (SynGame_GetMonsterNum() >= kKeepFull) return 5;
  return 0;
}

// The general refusals come first and hide the reasons tied to the enemy. Besides the codes of the
// general form, 3 means the enemy carries the no-scout flag. An empty slot is not a reason by
// itself and can answer 0.
int BtlSct_CheckScoutEnable(uint16_t slot, bool ignoreAngry) {
  const int base = BtlSct_CheckScoutEnable(ignoreAngry);
  if (base != 0) return base;
  const BTLMNS* m = BtlMns_GetBtlMns(1, slot);
  // Under rule 0x100 an enemy of rank 7 or more is refused unless the current battle item has
  // effect_sub 51.
  if (m != nullptr && m->info != nullptr && Btl_GetRule(0x100) != 0 &&
      EnmyKind_GetRank(m->info->kind, 0, m->info->couple_plus) >= 7) {
    const uint16_t item = BtlItem_GetInfo().item;
    const ITEMTBL_STRC* row = item != 0 ? Item_GetItemInfo(item) : nullptr;
    if (row == nullptr || row->effect_sub != 51) return 1;
  }
  const int type = Btl_GetBtlType();
  if (Btl_IsDuel() || (type >= 5 && type <= 7)) return 1;
  if (m != nullptr && m->info != nullptr && EnmyKind_CheckCustomMonster(m->info->kind)) return 6;
  if (m != nullptr && (m->btl_flg & BTLMNS_FLG_NO_SCOUT) != 0) return 3;
  return 0;
}

// 255 sets the meat straight to 1000, other values add up. The sum is later multiplied by the
// enemy's sct_rate: values 2 and 3 make 5, which at rate 20 is worth 100 gauge points.
void BtlSct_CalcMeat(uint8_t value) {
  mod().meat = value == 255 ? kGaugeFull : mod().meat + value;
  mod().meatUsed = true;
}

// A call with a chance rolls against the chance stored by the call before, then stores its own.
// After 30 and then 50, the second call has rolled at 30, and the first could not win because the
// stored chance was still 0. Once full is set it stays set, and a chance of 0 only asks for it.
bool BtlSct_CheckFullMeat(uint8_t chance) {
  if (chance != 0) {
    bool roll = false;
    if (!mod().disabled && !mod().angry && SynGame_GetMonsterNum() < kKeepFull) {
      roll = SynRnd_GetRand(100) < mod().meatChance;
    }
    mod().meatChance = chance;
    mod().full = mod().full || roll;
  }
  return mod().full;
}

void BtlSct_SetAngry() { mod().angry = true; }

// Each stretch above 200 counts for less: 4/5, 3/5, 2/5 and finally 1/5 of the excess. So 250
// gives 240 and 1000 gives 480.
int BtlSct_CompressGain(int x) {
  if (x <= 200) return x;
  if (x <= 300) return 40 + 4 * x / 5;
  if (x <= 400) return 100 + 3 * x / 5;
  if (x <= 500) return 180 + 2 * x / 5;
  return 280 + x / 5;
}

// A zero amount gains nothing, not even the couple_plus share. Worked through: amount 120,
// sct_rate 20 and sct_value 50 give 24000 / 200 = 120, which compression leaves alone. At half HP
// this becomes 180, and couple_plus 10 shared by 4 members adds 2, making 182. The sum is divided
// by kind_num + 1, so a kind_num of 1 leaves 91.
int BtlSct_CalcGaugeGain(int amount, const BTLMNS* member, BTLMNS* target) {
  if (amount == 0 || target == nullptr || target->info == nullptr) return 0;
  const BTLMNSINFO& t = *target->info;
  // The amount sums every hit of a motion, so the product is taken in 64 bits.
  const int64_t raw = static_cast<int64_t>(amount) * t.sct_rate * 10 / (std::max<int>(t.sct_value, 1) * 4);
  const int x = BtlSct_CompressGain(static_cast<int>(std::clamp<int64_t>(raw, INT32_MIN, INT32_MAX)));
  const int hpmax = BtlMns_GetPrmHpMax(target, true, true);
  const int hp = BtlMns_GetPrmHp(target);
  const int members = BtlMns_GetPrtyNum(0);
  const int c = members > 0 && member != nullptr && member->info != nullptr ? member->info->couple_plus / members : 0;
  const float missing = hpmax > 0 ? static_cast<float>(hpmax - hp) / static_cast<float>(hpmax) : 0.0f;
  const float gain = (static_cast<float>(x) * (1.0f + missing) + static_cast<float>(c)) / static_cast<float>(t.kind_num + 1);
  return std::clamp(static_cast<int>(gain), 0, kGaugeFull);
}

// The draw is made even when the rate already decides. Since it is compared with <=, an empty
// gauge still wins on a draw of 0, gauge 500 wins 51 times in 100, and 990 or more cannot fail.
bool BtlSct_JudgeScout(int gauge, int rate) {
  const int r = SynRnd_GetRand(100);
  return rate != 0 && (rate == 255 || r <= gauge / 10);
}

// Needs a gauge below 1000, a last gain of at least 50 and the member's last attack of the turn.
// The trait roll comes last, so a member who fails an earlier test uses up no random number.
bool BtlSct_CheckAssist(BTLMNS* member, const BTLMNS* target) {
  if (member == nullptr || member->info == nullptr || target == nullptr || target->info == nullptr) return false;
  const Module& s = mod();
  if (s.gauge > 999 || target->info->sct_rate == 0 || s.lastGain10 < 5) return false;
  const FEAT* feat = &member->info->feat;
  if (Feat_GetMasterFeatureNum(51, feat) <= 0 && Feat_GetMasterFeatureNum(78, feat) <= 0 &&
      Feat_GetMasterFeatureNum(89, feat) <= 0) {
    return false;
  }
  if (s.atckCnt != s.actCnt) return false;
  return FeatBtl_Rand(member, 10, 1, false);
}

// With several assist traits 78 counts before 51, and 51 before 89. The member must have passed
// BtlSct_CheckAssist, because info is read without a test.
int BtlSctDetail::AssistBonus(const BTLMNS* member) {
  const FEAT* feat = &member->info->feat;
  const int k = Feat_GetMasterFeatureNum(78, feat) > 0 ? 20 : Feat_GetMasterFeatureNum(51, feat) > 0 ? 10 : 5;
  return (ActDmg_GetRand(k, 0) + 1) * 10;
}

bool BtlSct_IsGetUp(const BTLMNS* m) {
  if (m == nullptr || m->info == nullptr) return false;
  // Anger is ignored here: a failed scout does not keep an enemy from getting up.
  if (Btl_GetRule(1) != 0 || !BtlDlvr_IsGetupFlag() || BtlSct_CheckScoutEnable(m->slot, true) != 0) return false;
  if (m->info->always_getup != 0) return true;
  if (m->info->kind_num != 0) return false;
  Module& s = mod();
  // This overwrites the scout action's gauge and last gain, so that the gauge and gain tests of
  // BtlSct_CheckAssist pass.
  s.gauge = 0;
  s.lastGain10 = 10;
  int bonus = 0;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* a = BtlMns_GetBtlMns(0, slot);
    if (!BtlMns_CheckExsit(a) || !BtlSct_CheckAssist(a, m)) continue;
    bonus += BtlSctDetail::AssistBonus(a);
  }
  const int rate = m->info->sct_rate;
  // Rate 20 with meat 3 and a bonus of 80 gives 20 + 60 + 80 = 160, a chance of 160 in 1000. Rate
  // 255 always succeeds.
  const int t = rate == 255 ? 1000 : rate + s.meat * rate + bonus;
  return SynRnd_GetRand(1000) < t;
}

// The joining record.

namespace {

constexpr int kSkillNum = 6;
constexpr int kSkillPointMax = 999;
constexpr int kNeoLineFlag = 1250;  // the new breeding line is open

// Without the loaded table, or outside levels 1 to 100, a level is worth 0, so GetSkillPoint adds
// nothing for it.
int spOf(int level) {
  if (!BtlDat_IsLoadedSkillPointTbl() || level < 1 || level > 100) return 0;
  return BtlDat_GetSkillPoint(level);
}

}  // namespace

int GetSkillPoint(int points, int level, int skillCount) {
  for (int v = 1; v <= level; ++v) {
    // Adding 4 before dividing rounds up: SP 3 with one skill gives 1 point, with two skills 2.
    points += (spOf(v) * skillCount + 4) / 5;
    if (points > kSkillPointMax) points = kSkillPointMax;
  }
  return points;
}

namespace {
BtlSctKeyPrizeSkills& keyPrizeSkills() {
  static BtlSctKeyPrizeSkills source;
  return source;
}
bool customKeyWorld() { return keyPrizeSkills() && keyPrizeSkills()(nullptr); }
}  // namespace

void BtlSct_SetKeyPrizeSkills(BtlSctKeyPrizeSkills source) { keyPrizeSkills() = std::move(source); }

// The key works on a whole monster, so a default one is built as a scratch copy and only its skill
// ids are taken over. Empty slots are copied too but not counted.
int BtlSct_SetCustomMnsSkill(MONSTER_SKILL* out, short kind, int level) {
  if (out == nullptr || !customKeyWorld()) return 0;
  MONSTER_INFO info{};
  BtlDlvrUtil::SetupDefaultMonsterInfo(kind, 0, level, &info, true);
  keyPrizeSkills()(&info);
  int n = 0;
  for (int i = 0; i < kSkillNum; ++i) {
    out[i] = MONSTER_SKILL{info.skill[i].id, 0};
    if (info.skill[i].id != 0) ++n;
  }
  return n;
}

int BtlSct_SetMeetAgainMnsSkill(MONSTER_SKILL* out, short kind, int level) {
  if (out == nullptr) return 0;
  out[0] = {EnmyKind_GetEnmyKindInfo(kind)->skill, static_cast<uint16_t>(GetSkillPoint(0, level, 1))};
  return 1;
}

// The record is cleared first, so a missing monster leaves it invalid. Type 8 and passing battles
// keep the monster's own name, experience, skills and lineage; otherwise experience and skills are
// worked out anew for the joining kind.
void BtlSct_SetSctMns(BTLMNS* m) {
  Module& s = mod();
  s.record = SCT_MNS_INFO{};
  if (m == nullptr || m->info == nullptr) return;
  SCT_MNS_INFO& r = s.record;
  const BTLMNSINFO& e = *m->info;
  const bool keep = Btl_GetBtlType() == 8 || Btl_IsPassing();
  r.valid = true;
  s.prepared = true;
  const int scoutKind = EnmyKind_GetScoutKind(e.kind);
  // A scout kind of 0 means the enemy joins as its own kind. When the two differ, the parameter
  // floor below still uses the enemy's kind, while experience and skills use the joining one.
  r.kind = static_cast<int16_t>(scoutKind != 0 ? scoutKind : e.kind);
  r.slot = m->slot;
  r.sex = e.sex;
  const SCT_MNS_PARAM battle = {{m->prm.hpmax, m->prm.mpmax, m->prm.attack, m->prm.defense, m->prm.quick, m->prm.wise}};
  BtlSct_SetMnsPrm(&r.prm, &battle, &e.sct_prm, e.kind, keep ? 1 : 0);
  r.prm.level = m->prm.level;
  if (keep) {
    std::memcpy(r.name, e.name, sizeof(r.name));
    r.prm.exp = m->prm.exp;
    r.prm.next_exp = m->prm.next_exp;
    r.prm.skill_point = m->prm.skill_point;
    int n = 0;
    while (n < kSkillNum && e.skill[n].id != 0) ++n;
    std::memcpy(r.skill, e.skill, sizeof(r.skill));
    r.skill_num = static_cast<uint8_t>(n);
    r.family = e.family;
    r.step = e.step;
    r.couple_count = e.couple_count;
    r.couple_plus = e.couple_plus;
    if (e.step == 1) r.optional_feat = e.optional_feat;
    r.individual_param = e.individual_param;
  } else {
    const int type = EnmyKind_GetExpType(r.kind, r.step);
    r.prm.exp = MnsPrm_GetLevelExp(type, r.prm.level);
    r.prm.next_exp = MnsPrm_GetLevelExp(type, r.prm.level + 1);
    if (customKeyWorld()) {
      // The key's prize skills; the skill points stay 0.
      r.skill_num = static_cast<uint8_t>(BtlSct_SetCustomMnsSkill(r.skill, r.kind, r.prm.level));
    } else if (Btl_GetBtlType() == 11) {
      r.skill_num = static_cast<uint8_t>(BtlSct_SetMeetAgainMnsSkill(r.skill, r.kind, r.prm.level));
    } else {
      // One id is enough, the other three places stay at -1. The row is used before the table is
      // released, as it belongs to that table.
      BTLDAT_PARTY ids = {{BtlDlvr_GetPartyEnmyId(m->slot), -1, -1, -1}};
      BtlDat_ReadEnmyTbl(ids);
      r.skill_num = static_cast<uint8_t>(BtlSct_SetMnsSkill(r.skill, BtlDat_GetEnmyTbl(0), r.kind));
      BtlDat_ReleaseEnmyTbl();
      r.prm.skill_point = static_cast<int16_t>(GetSkillPoint(r.prm.skill_point, r.prm.level, r.skill_num));
    }
  }
}

SCT_MNS_INFO* BtlSct_GetScoutMonsterInfo() { return mod().record.valid ? &mod().record : nullptr; }

// The order of the writes matters: family, optional_feat and individual_param go into the saved
// monster before the maxima are computed from them, and the traits are set before HP and MP are
// filled.
void BtlSct_ScoutRegist() {
  Module& s = mod();
  if (!s.prepared || !s.record.valid) return;
  SCT_MNS_INFO& r = s.record;
  // A full keep gives no uid: nothing is written, and no monster is reported as scouted.
  const unsigned uid = SynGame_AddMonster(r.kind, r.step);
  s.scoutedUid = uid;
  if (uid == 0) return;
  SynGame_SetMonsterParam(uid, &r.prm);
  for (int i = 0; i < r.skill_num && i < kSkillNum; ++i) SynGame_SetMonsterSkill(uid, static_cast<signed char>(i), &r.skill[i]);
  SynGame_SetMonsterSex(uid, r.sex);
  const int type = Btl_GetBtlType();
  MONSTER_INFO* mi = SynGame_GetMonsterInfo(uid);
  if (type == 3 || type == 4 || type == 8) {
    SynGame_SetMonsterFamily(uid, &r.family);
    SynGame_SetMonsterCouplePlus(uid, r.couple_plus);
    if (type == 3 && mi != nullptr) mi->individual_param = r.individual_param;
  }
  SynGame_SetMonsterCoupleCount(uid, r.couple_count);
  if (mi == nullptr) return;
  mi->optional_feat = r.optional_feat;
  using MaxFn = uint32_t (*)(int, int, int, const OPTIONAL_FEAT*, const INDIVIDUAL_PARAM*, const MONSTER_FAMILY*, bool);
  static const MaxFn kMax[6] = {EnmyKind_GetHpMax,      EnmyKind_GetMpMax,       EnmyKind_GetKougekiMax,
                                EnmyKind_GetSyubiMax,   EnmyKind_GetSubayasaMax, EnmyKind_GetKashikosaMax};
  MONSTER_PARAM& p = mi->prm;
  int16_t* fields[6] = {&p.hpmax, &p.mpmax, &p.attack, &p.defense, &p.quick, &p.wise};
  const ENMYKINDTBL_STRC* kindRow = EnmyKind_GetEnmyKindInfo(mi->kind);
  for (int i = 0; i < 6; ++i) {
    int v = std::max<int>(*fields[i], kindRow->def_param[i]);
    const int limit = static_cast<int16_t>(kMax[i](mi->kind, mi->step, mi->couple_plus, &mi->optional_feat,
                                                   &mi->individual_param, &mi->family, false));
    // The limit is applied after the default floor and therefore wins: 80 with a default of 100
    // and a limit of 95 ends at 95.
    v = std::min(v, limit);
    *fields[i] = static_cast<int16_t>(v);
  }
  p.hp = p.hpmax;
  p.mp = p.mpmax;
  FEAT feat = {};
  Feat_SetMasterFeature(mi->kind, mi->step, mi->couple_plus, &mi->optional_feat, &p.equip_info, mi, &feat);
  // HP and MP are filled again, now to the maxima that take the traits and equipment just set into
  // account; hpmax and mpmax keep their plain values.
  p.hp = static_cast<int16_t>(MnsPrm_GetHpMax(&p, &feat));
  p.mp = static_cast<int16_t>(MnsPrm_GetMpMax(&p, &feat));
  if (Btl_GetRule(0x10) != 0) {
    SynGame_SetMonsterGuestFlg(uid, 1);
    if (Btl_IsPassing()) SynGame_ClearMonsterFamilyName(mi);
  }
  // A monster of the new breeding line enters the trait record only once that line is open.
  const bool neo = mi->step == 1 && mi->couple_plus == 100;
  if (!neo || SynGame_GetEvtBitFlg(kNeoLineFlag) != 0) SynGame_SetMnsFeatRecord(mi);
}

unsigned BtlSct_GetScoutMnsUID() { return mod().scoutedUid; }

// Finish mode 4 passes even without a prepared record. The uid handed over is 0 unless
// BtlSct_ScoutRegist has already run and found room.
bool BtlSct_CopySctToDlvr(int finMode) {
  const Module& s = mod();
  if (finMode != 4 && !s.prepared) return false;
  BtlDlvr_SetSctResult(s.record.slot, s.scoutedUid);
  return true;
}

namespace BtlSctView {
int state() { return mod().state; }
int gauge() { return mod().gauge; }
bool angry() { return mod().angry; }
bool meatUsed() { return mod().meatUsed; }
}  // namespace BtlSctView
