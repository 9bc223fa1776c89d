/*
 * Works out what a battle pays in experience, gold and items, and puts experience into monsters in
 * and outside battle. The victory figures come from the dead enemies on side 1, pass through the
 * rules, the party's traits and the fine and combo multiplier, and are then paid out by a separate
 * call to the party (side 0), the standby (side 2) and the kept monsters. Monsters in battle level
 * up through gainExp and LevelUpAbilityPoint, which also records the gains in the BTLMNS; kept
 * monsters are changed directly in their MONSTER_INFO. The six parameters keep one index order
 * throughout.
 */
#include <algorithm>
#include <limits>

#include "Battle/AbilityPoint.h"
#include "Battle/Btl.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlPrm.h"
#include "Battle/EquipBtl.h"
#include "Battle/FeatBtl.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynRnd.h"

namespace {

// Below 2^24, so BtlFin_CalcPartyExp can turn a clamped total into a float without losing a digit.
constexpr int kExpMax = 9999999;
constexpr int kGoldMax = 999999;
constexpr int kSkillPointMax = 999;
constexpr int kLevelMax = 100;
// BtlFin_AddKeptMonsterExp walks this many records, so the array from SynGame_GetAllMonsterInfo
// must hold at least as many.
constexpr int kKeptMonsterNum = 1000;

// Takes 64 bits so that sums and multiplied rewards are cut before they are narrowed to int. Only
// the upper end is bounded.
int clampExp(long long v) { return static_cast<int>(std::min<long long>(v, kExpMax)); }
int clampGold(long long v) { return static_cast<int>(std::min<long long>(v, kGoldMax)); }

// Must hold before info is dereferenced; a slot can be in use or not independently of its pointer
// being set.
bool exists(const BTLMNS* m) { return m != nullptr && m->exist != 0 && m->info != nullptr; }

// An enemy slot that pays out: in use and dead.
bool counts(const BTLMNS* m) { return exists(m) && m->prm.death != 0; }

// Without a loaded table a level is worth 0 points, so level-ups still work but add no skill
// points.
int skillPoint(int level) { return BtlDat_IsLoadedSkillPointTbl() ? BtlDat_GetSkillPoint(level) : 0; }

int skillSlots(const MONSTER_SKILL* skills) {
  int n = 0;
  for (int i = 0; i < 6; ++i) n += skills[i].id != 0 ? 1 : 0;
  return n;
}

// Index order: HP maximum, MP maximum, attack, defense, quickness, wisdom. BTLPARAM::prm and both
// limit tables below are indexed the same way, so a change of order has to be made in all of them.
// i must be 0 to 5.
int16_t* paramField(MONSTER_PARAM& p, int i) {
  int16_t* f[6] = {&p.hpmax, &p.mpmax, &p.attack, &p.defense, &p.quick, &p.wise};
  return f[i];
}

int16_t add16(int16_t v, int add) { return static_cast<int16_t>(v + add); }

// One level's gains, with the equipment bonus of that level.
void levelGains(BTLPARAM* gains, const MONSTER_INFO* monster, int level, bool bonus, const EQUIP_INFO* equip) {
  // The level's own gains are gathered apart and then added to what gains already holds. Callers
  // can therefore sum several levels in one BTLPARAM, but must start from a zeroed one.
  BTLPARAM own{};
  AddAbilityPoint(&own, monster, level, bonus);
  for (int p = 0; p < 6; ++p) {
    gains->prm[p] = static_cast<uint16_t>(gains->prm[p] + own.prm[p] + Equip_GetFeatAbilityBonus(level, p, equip));
  }
}

uint32_t battleLimit(const BTLMNSINFO& i, int p) {
  using Limit = uint32_t (*)(int, int, int, const OPTIONAL_FEAT*, const INDIVIDUAL_PARAM*, const MONSTER_FAMILY*);
  constexpr Limit kLimit[6] = {BtlPrm_GetHpMaxLimit,   BtlPrm_GetMpMaxLimit,   BtlPrm_GetAttackLimit,
                               BtlPrm_GetDefenseLimit, BtlPrm_GetQuickLimit, BtlPrm_GetWiseLimit};
  return kLimit[p](i.kind, i.step, i.couple_plus, &i.optional_feat, &i.individual_param, &i.family);
}

uint32_t keptLimit(const MONSTER_INFO* m, int p) {
  using Limit = uint32_t (*)(const MONSTER_INFO*);
  constexpr Limit kLimit[6] = {EnmyKind_GetHpMaxByMonsterInfo,    EnmyKind_GetMpMaxByMonsterInfo,
                               EnmyKind_GetKougekiMaxByMonsterInfo, EnmyKind_GetSyubiMaxByMonsterInfo,
                               EnmyKind_GetSubayasaMaxByMonsterInfo, EnmyKind_GetKashikosaMaxByMonsterInfo};
  return kLimit[p](m);
}

// The experience at which the level limit for this plus value is reached. Cutting to it keeps a
// monster at its limit from piling up experience beyond it.
int levelLimitExp(int type, int plus) { return MnsPrm_GetLevelExp(type, SynGame_GetLevelLimit(static_cast<unsigned char>(plus))); }

// HP and MP filled to the maxima with the traits rebuilt from the kept monster.
void fillHpMp(BTLMNS* m) {
  // A dead monster or one without HP is left as it is, so a level-up does not revive it.
  if (m->prm.hp < 1 || m->prm.death != 0) return;
  BTLMNSINFO& i = *m->info;
  FEAT traits{};
  Feat_SetMasterFeature(i.kind, i.step, i.couple_plus, &i.optional_feat, &m->prm.equip_info,
                        SynGame_GetMonsterInfo(i.uid), &traits);
  m->prm.hp = static_cast<int16_t>(MnsPrm_GetHpMax(&m->prm, &traits));
  m->prm.mp = static_cast<int16_t>(MnsPrm_GetMpMax(&m->prm, &traits));
}

void fillHpMpOutside(MONSTER_INFO* m) {
  if (m->prm.hp <= 0 || m->prm.death != 0) return;
  FEAT traits{};
  Feat_SetMasterFeature(m->kind, m->step, m->couple_plus, &m->optional_feat, &m->prm.equip_info, m, &traits);
  m->prm.hp = static_cast<int16_t>(MnsPrm_GetHpMax(&m->prm, &traits));
  m->prm.mp = static_cast<int16_t>(MnsPrm_GetMpMax(&m->prm, &traits));
}

// Experience into a monster in battle, cut to its level limit; true when it levelled up.
bool gainExp(BTLMNS* m, int e, bool setFlag) {
  BTLMNSINFO& i = *m->info;
  const int type = EnmyKind_GetExpType(i.kind, i.step);
  const long long sum = static_cast<long long>(m->prm.exp) + e;
  // The sum is formed in 64 bits and cut first, since the level below is derived from the stored
  // experience.
  m->prm.exp = static_cast<int32_t>(std::min<long long>(sum, levelLimitExp(type, i.couple_plus)));
  const int level = MnsPrm_GetLevel(type, m->prm.exp, i.couple_plus);
  const bool up = level > m->prm.level;
  if (up) {
    // Receives the old level and raises prm.level itself. The refill has to follow it, because it
    // reads the maxima that the level-up has just raised.
    LevelUpAbilityPoint(m, m->prm.level, level, setFlag);
    fillHpMp(m);
  }
  m->prm.next_exp = MnsPrm_GetLevelExp(type, level + 1);
  return up;
}

// Party and standby monsters get their shares through their BTLMNS, so the kept-monster pass uses
// this to avoid paying them twice.
bool inLineUp(unsigned uid) {
  for (int i = 0; i < 4; ++i) {
    if (SynGame_GetPartyMonsterUid(i) == uid || SynGame_GetStandbyMonsterUid(i) == uid) return true;
  }
  return false;
}

// Each trait's bonus is taken from the same base, not from the running sum, so bonuses add up and
// do not compound. The order of the party slots makes no difference to that.
int prizeExp(int base) {
  int c = base;
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* m = BtlMns_GetBtlMns(0, i);
    if (exists(m)) c += FeatBtl_PrizeExp(&m->info->feat, base);
  }
  return c;
}

int prizeGold(int base) {
  int c = base;
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* m = BtlMns_GetBtlMns(0, i);
    if (exists(m)) c += FeatBtl_PrizeGold(&m->info->feat, base);
  }
  return c;
}

// The party's living size; a wiped-out party still divides by 1.
int aliveSize() { return std::max(1, BtlMns_GetAlivePrtySize(0)); }

uint16_t dropCandidate(BTLMNS* m, bool steal) {
  const BTLMNSINFO& i = *m->info;
  // An item the monster carries is handed over without a roll. Otherwise the rare drop is rolled
  // before the common one: rule 0x10000 makes a common roll outside stealing succeed, and rolled
  // first it would shut out the rare drop. 0 means nothing drops.
  if (i.item != 0) return i.item;
  if (i.drop[1].item != 0 && BtlFin_DropRoll(i.drop[1].rarity, steal, true)) return i.drop[1].item;
  if (i.drop[0].item != 0 && BtlFin_DropRoll(i.drop[0].rarity, steal, false)) return i.drop[0].item;
  return 0;
}

}  // namespace

int BtlFin_CalcPartyExp(int total) {
  // Adding 0.9 before cutting the fraction rounds a share up: 100 for three living monsters is
  // 33.33, then 34.23, so 34. The largest party is four, where the smallest fraction, 0.25, still
  // passes the next whole number.
  return static_cast<int>(static_cast<float>(total) / static_cast<float>(aliveSize()) + 0.9f);
}

int BtlFin_CalcStandbyExp(int total, int mode) {
  // Whole-number division rounded up: a total of 100 gives 13 as an eighth, or 9 as a twelfth in
  // reduced mode.
  return mode == BTL_EXP_MODE_REDUCED ? (total + 11) / 12 : (total + 7) / 8;
}

BtlFinRewards BtlFin_CalcVictoryRewards(bool comboEnd) {
  BtlFinRewards r = BtlFin_CalcBaseVictoryRewards();
  // The fine bonus and the combo each count one step, and the factor is twice the steps: one gives
  // 2 times, both together give 4 times. With neither, the base figures stay as they are.
  const int u = (BtlDlvr_GetFineCount() > 0 ? 1 : 0) + (comboEnd ? 1 : 0);
  if (u > 0) {
    r.partyExp = clampExp(2LL * u * r.partyExp);
    r.gold = clampGold(2LL * u * r.gold);
    r.total = clampExp(2LL * u * r.total);
  }
  return r;
}

BtlFinRewards BtlFin_CalcBaseVictoryRewards() {
  long long exp = 0;
  long long gold = 0;
  for (int s = 0; s < 4; ++s) {
    const BTLMNS* m = BtlMns_GetBtlMns(1, s);
    if (!counts(m)) continue;
    exp += m->info->exp;
    gold += m->info->gold + std::max(0, m->info->gold_extra);
  }
  // The rules multiply the enemies' sum before the traits are applied, while BtlFin_CalcExp and
  // BtlFin_CalcGold apply the traits first and the rule afterwards.
  if (Btl_GetRule(0x8000)) gold *= 10;
  if (Btl_GetRule(0x2000)) exp *= 5;
  int total = clampExp(exp);
  // The gold is capped once, after the trait bonus, which counts on the whole sum.
  const int g = static_cast<int>(std::min<long long>(gold, std::numeric_limits<int>::max() / 2));
  const int share = BtlFin_CalcPartyExp(total);
  long long e2 = share;
  long long g2 = g;
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* m = BtlMns_GetBtlMns(0, i);
    if (!exists(m)) continue;
    // Trait experience is taken from the rounded party share and goes to that share alone; total,
    // from which standby and kept monsters are paid, stays without it.
    e2 += FeatBtl_PrizeExp(&m->info->feat, share);
    g2 += FeatBtl_PrizeGold(&m->info->feat, g);
  }
  return BtlFinRewards{clampExp(e2), clampGold(g2), total};
}

bool BtlFin_ApplyVictoryExp(int partyExp, int total) {
  bool up = false;
  for (int i = 0; i < 4; ++i) {
    BTLMNS* m = BtlMns_GetBtlMns(0, i);
    // gainExp stands on the left of the || so that it runs for each monster; the other way round,
    // the first level-up would stop the remaining ones from being paid. Dead party monsters are
    // paid too, though the share was divided by the living.
    if (exists(m)) up = gainExp(m, partyExp, true) || up;
  }
  BtlFin_AddKeptMonsterExp(total, BTL_EXP_MODE_NORMAL);
  for (int i = 0; i < 4; ++i) {
    BTLMNS* m = BtlMns_GetBtlMns(2, i);
    if (exists(m) && m->prm.death == 0) gainExp(m, (total + 7) / 8, false);
  }
  return up;
}

void BtlFin_AddKeptMonsterExp(int total, int mode) {
  // A sixteenth, or a twenty-fourth in reduced mode, rounded up: a total of 100 gives 7 or 5.
  const int share = mode == BTL_EXP_MODE_REDUCED ? (total + 23) / 24 : (total + 15) / 16;
  MONSTER_INFO* all = SynGame_GetAllMonsterInfo();
  if (all == nullptr) return;
  for (int k = 0; k < kKeptMonsterNum; ++k) {
    MONSTER_INFO& m = all[k];
    // A uid of 0 marks an empty record.
    if (m.uid == 0 || m.sleep_flg != 0 || inLineUp(m.uid)) continue;
    MONSTER_PARAM& p = m.prm;
    const int type = EnmyKind_GetExpType(m.kind, m.step);
    p.exp = static_cast<int32_t>(
        std::min<long long>(static_cast<long long>(p.exp) + share, levelLimitExp(type, m.couple_plus)));
    const int target = MnsPrm_GetLevel(type, p.exp, m.couple_plus);
    const int n = skillSlots(m.skill);
    // Levels are taken one at a time, with the limits applied after each, so that every step's
    // gain in HP and MP is the one left after the cut.
    while (p.level < target) {
      ++p.level;
      BTLPARAM gains{};
      levelGains(&gains, &m, p.level, true, &p.equip_info);
      int g[6];
      for (int i = 0; i < 6; ++i) {
        g[i] = gains.prm[i];
        *paramField(p, i) = add16(*paramField(p, i), g[i]);
      }
      // One fifth of the level's points for each filled skill slot, rounded up: 6 points and 3
      // skills give 22 / 5 = 4. The equipment bonus is then worked out from this figure.
      const int s = (skillPoint(p.level) * n + 4) / 5;
      p.skill_point = static_cast<int16_t>(p.skill_point + s);
      p.skill_point = static_cast<int16_t>(
          std::min(p.skill_point + Equip_GetFeatSkillBonus(&p.equip_info, s), kSkillPointMax));
      if (s > 0) Btl_SetGuideBitFlg(12);
      for (int i = 0; i < 6; ++i) {
        const int limit = static_cast<int>(keptLimit(&m, i));
        if (*paramField(p, i) > limit) {
          // Reduces the gain by what the limit took: a maximum of 995 gaining 12 under a limit of
          // 1000 is cut by 7, leaving 5, and 5 is what HP rises by below.
          g[i] -= *paramField(p, i) - limit;
          *paramField(p, i) = static_cast<int16_t>(limit);
        }
      }
      p.hp = add16(p.hp, g[0]);
      p.mp = add16(p.mp, g[1]);
    }
    if (p.level == target && target != kLevelMax) {
      int length = 0;
      const int32_t* table = MnsPrm_GetLevelUpTbl(type, &length);
      // Level 100 has no next level, and the length check keeps the index inside the table.
      if (table != nullptr && p.level < length) p.next_exp = table[p.level];
    }
  }
}

void LevelUpAbilityPoint(BTLMNS* monster, int fromLevel, int toLevel, bool setFlag) {
  if (!exists(monster)) return;
  BTLMNS& m = *monster;
  BTLMNSINFO& info = *m.info;
  // The record is cleared first, so afterwards it describes this call's level-ups only, summed
  // over all levels from fromLevel + 1 to toLevel.
  m.btlparam = BTLPARAM{};
  m.lvup_cnt = 0;
  m.skill_point_add = 0;
  const MONSTER_INFO* kept = SynGame_GetMonsterInfo(info.uid);
  int skillGain = 0;
  for (int v = fromLevel + 1; v <= toLevel; ++v) {
    levelGains(&m.btlparam, kept, v, true, &m.prm.equip_info);
    ++m.lvup_cnt;
    const int value = (skillPoint(v) * info.skill_num + 4) / 5;
    skillGain += value;
    skillGain += Equip_GetFeatSkillBonus(&m.prm.equip_info, value);
  }
  for (int i = 0; i < 6; ++i) *paramField(m.prm, i) = add16(*paramField(m.prm, i), m.btlparam.prm[i]);
  m.prm.level = static_cast<uint8_t>(m.prm.level + m.lvup_cnt);
  // With 990 points and a gain of 15, uncut is 1005 and cut is 999; the 6 lost points leave 9 as
  // the gain in skill_point_add.
  const int uncut = m.prm.skill_point + skillGain;
  const int cut = std::min(uncut, kSkillPointMax);
  // What the 999 limit cut off is not shown as gained.
  m.skill_point_add = static_cast<uint16_t>(std::max(0, skillGain - (uncut - cut)));
  m.prm.skill_point = static_cast<int16_t>(cut);
  if (uncut > 0) Btl_SetGuideBitFlg(12);
  for (int i = 0; i < 6; ++i) {
    const int limit = static_cast<int>(battleLimit(info, i));
    if (*paramField(m.prm, i) > limit) {
      // The recorded gain shrinks with the parameter, so that btlparam holds what was really
      // added.
      m.btlparam.prm[i] = static_cast<uint16_t>(m.btlparam.prm[i] - (*paramField(m.prm, i) - limit));
      *paramField(m.prm, i) = static_cast<int16_t>(limit);
    }
  }
  if (m.skill_point_add != 0 && setFlag) BtlDlvr_SetLevelUpFg(m.slot);
}

bool BtlFin_AddExp(BTLMNS* monster, int exp) {
  if (!exists(monster)) return false;
  return gainExp(monster, exp, true);
}

bool BtlFin_AddMonsterExp(bool* partyUp, bool* standbyUp, int total, bool fineBonus, int mode) {
  int per = BtlFin_CalcPartyExp(total);
  // Doubles the share after rounding, and only for the party: 100 for three living monsters gives
  // 34, then 68. The standby and kept monsters are paid from the plain total.
  if (fineBonus && BtlDlvr_GetFineCount() > 0) per *= 2;
  bool party = false;
  for (int i = 0; i < 4; ++i) party = BtlFin_AddExp(BtlMns_GetBtlMns(0, i), per) || party;
  const int standbyShare = BtlFin_CalcStandbyExp(total, mode);
  bool standby = false;
  for (int i = 0; i < 4; ++i) standby = BtlFin_AddExp(BtlMns_GetBtlMns(2, i), standbyShare) || standby;
  BtlFin_AddKeptMonsterExp(total, mode);
  if (partyUp != nullptr) *partyUp = party;
  if (standbyUp != nullptr) *standbyUp = standby;
  return party || standby;
}

int BtlFin_CalcExp(bool defeatedOnly) {
  long long b = 0;
  for (int s = 0; s < 4; ++s) {
    const BTLMNS* m = BtlMns_GetBtlMns(1, s);
    if (m == nullptr || m->info == nullptr) continue;
    // With defeatedOnly false, living enemies pay as well, which is how the compensation is worked
    // out.
    if (defeatedOnly && !counts(m)) continue;
    b += m->info->exp;
  }
  long long c = prizeExp(static_cast<int>(std::min<long long>(b, kExpMax)));
  if (Btl_GetRule(0x2000)) c *= 5;
  return clampExp(c);
}

int BtlFin_CalcGold(bool defeatedOnly) {
  long long b = 0;
  for (int s = 0; s < 4; ++s) {
    const BTLMNS* m = BtlMns_GetBtlMns(1, s);
    if (m == nullptr || m->info == nullptr) continue;
    if (defeatedOnly && !counts(m)) continue;
    b += m->info->gold + std::max(0, m->info->gold_extra);
  }
  long long c = prizeGold(static_cast<int>(std::min<long long>(b, kGoldMax)));
  if (Btl_GetRule(0x8000)) c *= 10;
  return clampGold(c);
}

bool BtlFin_AddCompensationWithBonus() {
  // Experience has to be paid before the fine count is lowered below, since BtlFin_AddMonsterExp
  // reads the same count to decide on doubling.
  const bool up = BtlFin_AddMonsterExp(nullptr, nullptr, BtlFin_CalcExp(false), true, BTL_EXP_MODE_NORMAL);
  const int g = BtlFin_CalcGold(false);
  if (BtlDlvr_GetFineCount() <= 0) {
    BtlDlvr_SetGold(g + SynGame_GetGold());
  } else {
    BtlDlvr_SetGold(std::min(2 * g, kGoldMax) + SynGame_GetGold());
    BtlDlvr_SetFineCount(BtlDlvr_GetFineCount() - 1);
  }
  return up;
}

bool BtlFin_DropRoll(int rarity, bool steal, bool rare) {
  int r = rarity;
  if (!steal) {
    for (int i = 0; i < 4; ++i) {
      const BTLMNS* m = BtlMns_GetBtlMns(0, i);
      // Each party monster's trait works on the rarity left by the one before. The special traits
      // follow, and the first that changes the rarity ends the search. Stealing uses the plain
      // rarity.
      if (exists(m)) r = FeatBtl_ItemDropUp(&m->info->feat, r);
    }
    for (int i = 0; i < 4; ++i) {
      const BTLMNS* m = BtlMns_GetBtlMns(0, i);
      if (!exists(m)) continue;
      const int sp = FeatBtl_ItemDropUp_SP(&m->info->feat, r);
      if (sp != r) {
        r = sp;
        break;
      }
    }
  }
  int v = 1;
  // Rarity 0 is certain for a drop and fails for a steal; 7 fails for both. From 1 to 6 the range
  // doubles with each step: 8 for 1, 32 for 3, 256 for 6. A drop needs exactly 0, a steal anything
  // below 4.
  if (r == 0) {
    v = steal ? 255 : 0;
  } else if (r >= 1 && r <= 6) {
    v = SynRnd_GetRand(8 << (r - 1));
  } else if (r == 7) {
    v = 9999;
  }
  if (steal) return v < 4;
  if (rare) return v == 0;
  return v == 0 || Btl_GetRule(0x10000) != 0;
}

uint16_t BtlFin_CheckItem(BTLMNS* monster, bool steal) {
  if (!BtlDlvr_IsDropItemFlag() || monster == nullptr || monster->info == nullptr) return 0;
  return dropCandidate(monster, steal);
}

int BtlFin_DecideDrops(uint16_t list[5]) {
  for (int i = 0; i < 5; ++i) list[i] = 0;
  // Only equipment uses up room. When it is full, further equipment is passed over, but later
  // slots can still add other items. Four enemy slots at most fill four entries, so the fifth
  // stays 0 and ends the list.
  int room = 100 - SynGame_GetEquipNum();
  int n = 0;
  for (int s = 0; s < 4 && BtlDlvr_IsDropItemFlag(); ++s) {
    BTLMNS* m = BtlMns_GetBtlMns(1, s);
    if (!counts(m)) continue;
    const uint16_t item = dropCandidate(m, false);
    if (item == 0) continue;
    if (SynGame_IsEquip(item)) {
      if (room < 1) continue;
      --room;
    }
    list[n++] = item;
  }
  return n;
}

// Lists the drops without regard to room for equipment, unlike BtlFin_DecideDrops.
int BtlFin_CalcDropItem(uint16_t list[5], bool defeatedOnly) {
  for (int i = 0; i < 5; ++i) list[i] = 0;
  int n = 0;
  for (int s = 0; s < 4 && BtlDlvr_IsDropItemFlag(); ++s) {
    BTLMNS* m = BtlMns_GetBtlMns(1, s);
    if (m == nullptr || m->info == nullptr) continue;
    if (defeatedOnly && !counts(m)) continue;
    const uint16_t item = dropCandidate(m, false);
    if (item != 0) list[n++] = item;
  }
  return n;
}

bool BtlFin_isPlaySeSctGageup() {
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* m = BtlMns_GetBtlMns(0, i);
    if (!exists(m) || m->prm.death != 0) continue;
    // One living party monster below its level limit is enough, as it can still gain a level.
    if (m->prm.level < SynGame_GetLevelLimit(m->info->couple_plus)) return true;
  }
  return false;
}

void recoveryLevelUpMonster(MONSTER_INFO* monster, MONSTER_PARAM& prm) {
  if (monster == nullptr || prm.hp <= 0 || prm.death != 0) return;
  FEAT traits{};
  // The traits come from the monster's own equipment, while the maxima are read from prm and the
  // result is written there, so prm may be a separate copy.
  Feat_SetMasterFeature(monster->kind, monster->step, monster->couple_plus, &monster->optional_feat,
                        &monster->prm.equip_info, monster, &traits);
  prm.hp = static_cast<int16_t>(MnsPrm_GetHpMax(&prm, &traits));
  prm.mp = static_cast<int16_t>(MnsPrm_GetMpMax(&prm, &traits));
}

void BtlFin_LevelUpOutside(MONSTER_INFO* monster, bool bonus) {
  if (monster == nullptr) return;
  MONSTER_INFO& m = *monster;
  MONSTER_PARAM& p = m.prm;
  if (p.level >= kLevelMax || p.level >= SynGame_GetLevelLimit(m.couple_plus)) return;
  const int type = EnmyKind_GetExpType(m.kind, m.step);
  // Sets the experience to the exact threshold of the next level, dropping progress beyond nothing
  // else: the call is worth one level whatever the monster had.
  p.exp = MnsPrm_GetLevelExp(type, p.level + 1);
  const int level = std::max<int>(p.level + 1, MnsPrm_GetLevel(type, p.exp, m.couple_plus));
  p.level = static_cast<uint8_t>(std::min(level, kLevelMax));
  p.next_exp = MnsPrm_GetLevelExp(type, p.level + 1);
  BTLPARAM gains{};
  levelGains(&gains, &m, p.level, bonus, &p.equip_info);
  const int s = (skillPoint(p.level) * skillSlots(m.skill) + 4) / 5;
  p.skill_point = static_cast<int16_t>(p.skill_point + s + Equip_GetFeatSkillBonus(&p.equip_info, s));
  for (int i = 0; i < 6; ++i) *paramField(p, i) = add16(*paramField(p, i), gains.prm[i]);
  // Fills HP and MP from the raised maxima; the cut that follows then brings parameters, HP, MP
  // and skill points back within their limits, so it has to come last.
  fillHpMpOutside(&m);
  BtlFin_StatusLimitCutOff(&m);
}

bool BtlFin_AddExpOutside(MONSTER_INFO* monster, int exp) {
  if (monster == nullptr) return false;
  MONSTER_INFO& m = *monster;
  MONSTER_PARAM& p = m.prm;
  const int type = EnmyKind_GetExpType(m.kind, m.step);
  p.exp = static_cast<int32_t>(std::min<long long>(static_cast<long long>(p.exp) + exp, INT32_MAX));
  const int level = std::min(MnsPrm_GetLevel(type, p.exp, m.couple_plus), kLevelMax);
  p.exp = std::min<int32_t>(p.exp, levelLimitExp(type, m.couple_plus));
  // Without a level-up the added experience is still kept; only the parameters and next_exp stay
  // untouched.
  if (level <= p.level) return false;
  const int n = skillSlots(m.skill);
  BTLPARAM gains{};
  int sum = 0;
  for (int v = p.level + 1; v <= level; ++v) {
    levelGains(&gains, &m, v, true, &p.equip_info);
    const int s = (skillPoint(v) * n + 4) / 5;
    sum += s + Equip_GetFeatSkillBonus(&p.equip_info, s);
  }
  for (int i = 0; i < 6; ++i) *paramField(p, i) = add16(*paramField(p, i), gains.prm[i]);
  p.level = static_cast<uint8_t>(level);
  if (p.skill_point + sum > 0) Btl_SetGuideBitFlg(12);
  p.skill_point = static_cast<int16_t>(std::min(p.skill_point + sum, kSkillPointMax));
  fillHpMpOutside(&m);
  p.next_exp = MnsPrm_GetLevelExp(type, level + 1);
  BtlFin_StatusLimitCutOff(&m);
  return true;
}

void BtlFin_StatusLimitCutOff(MONSTER_INFO* monster) {
  if (monster == nullptr) return;
  MONSTER_INFO& m = *monster;
  MONSTER_PARAM& p = m.prm;
  FEAT traits{};
  Feat_SetMasterFeature(m.kind, m.step, m.couple_plus, &m.optional_feat, &p.equip_info, &m, &traits);
  // The maximum is cut before the current value, because MnsPrm_GetHpMax works from p; in the
  // other order HP would be measured against the uncut maximum. MP follows the same order.
  p.hpmax = static_cast<int16_t>(std::min<int>(p.hpmax, static_cast<int>(keptLimit(&m, 0))));
  p.hp = static_cast<int16_t>(std::min<int>(p.hp, MnsPrm_GetHpMax(&p, &traits)));
  p.mpmax = static_cast<int16_t>(std::min<int>(p.mpmax, static_cast<int>(keptLimit(&m, 1))));
  p.mp = static_cast<int16_t>(std::min<int>(p.mp, MnsPrm_GetMpMax(&p, &traits)));
  for (int i = 2; i < 6; ++i) {
    *paramField(p, i) = static_cast<int16_t>(std::min<int>(*paramField(p, i), static_cast<int>(keptLimit(&m, i))));
  }
  p.skill_point = static_cast<int16_t>(std::min<int>(p.skill_point, kSkillPointMax));
}
