/*
 * Keeps the winning streak and builds the enemy party of the next endless battle, all in one
 * shared State. SetEndlessBtlMonster lists the kinds the mask allows, draws some until the four
 * places are filled or nothing fits, generates each monster and copies the result into the
 * hand-over slots. The win count feeds strength, level and couple_plus, so it has to be set before
 * that call. The getters read what the last generation left behind.
 */
#include "Battle/BtlEndless.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Battle/Action.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlDlvr.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/EnmyKindName.h"
#include "GameData/Feat.h"
#include "GameData/KeyTable.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/Skill.h"
#include "GameData/SynRnd.h"
#include "GameData/Toler.h"

namespace {

constexpr int kKindNum = 2048;
constexpr int kSkillSetNum = 511;
// Skill draws before the list is taken as it stands: a skill table with too few distinct
// usable rows would otherwise keep drawing.
constexpr int kSkillDrawMax = 4096;

// picked, monsters, feats and strength share the index 0-3 and fill from the front; unused entries
// are zero. excluded holds kinds only while the candidates are being gathered.
struct State {
  uint16_t wins = 0;
  bool newRecord = false;
  int16_t level = -1;
  uint32_t mask = 0;
  uint32_t picked[4] = {};
  MONSTER_INFO monsters[4] = {};
  FEAT feats[4] = {};
  uint16_t strength[4] = {};
  int usedPlaces = 0;
  std::vector<uint32_t> excluded;
};

State& st() {
  static State s;
  return s;
}

int sizeClass(int kind) { return SynGame_GetMonsterDataSize(kind, nullptr); }

// The mask must allow size, family and rank together: size 1, family 2 and rank 3 need bits 1, 5
// and 14, or 0x4022. Values outside the ranges are refused first, so none can land on another
// group's bits.
bool allowed(int kind, uint32_t mask) {
  const int size = sizeClass(kind);
  const int family = EnmyKind_GetEnmyKindInfo(kind)->rank_family >> 4;
  const int rank = EnmyKind_GetRank(kind, 0, 0);
  if (size < 0 || size > 3 || family < 1 || family > 8 || rank < 1 || rank > 8) return false;
  return (mask >> size & 1u) != 0 && (mask >> (family + 3) & 1u) != 0 && (mask >> (rank + 11) & 1u) != 0;
}

// Places a size class takes, or 0 when it does not fit beside the places used.
int fits(int size, int used) {
  // After one size 1 monster two places are used: another size 1 still fits, a size 2 does not.
  switch (size) {
    case 0: return used < 4 ? 1 : 0;
    case 1: return used < 3 ? 2 : 0;
    case 2: return used < 2 ? 3 : 0;
    case 3: return used == 0 ? 4 : 0;
    default: return 0;
  }
}

bool hasSkill(const MONSTER_INFO& m, int n, int skill) {
  for (int i = 0; i < n; ++i) {
    if (m.skill[i].id == skill) return true;
  }
  return false;
}

// Gives size + 3 skills, so 3 to 6. The kind, step and couple_plus of m must already be set, since
// the first skill and the traits are derived from them.
void setSkills(MONSTER_INFO& m, FEAT& feat, int size, int strength, int base) {
  const int n = size >= 0 && size <= 3 ? size + 3 : 0;
  if (n == 0) return;
  m.skill[0].id = EnmyKind_GetEnmyKindInfo(m.kind)->skill;
  int have = 1;
  for (int draws = 0; have < n && draws < kSkillDrawMax; ++draws) {
    const int k = SynRnd_GetRand(kSkillSetNum) + 1;
    const SKILLTBL_STRC* row = Skill_GetSkillTblData(k);
    // A row is usable when its first level has an action or its first trait is set. Repeats are
    // drawn again.
    if (row == nullptr || (row->lv[0].act == 0 && row->feat[0] == 0) || hasSkill(m, have, k)) continue;
    m.skill[have++].id = static_cast<uint16_t>(k);
  }
  double p = 0;
  if (strength != 0 && BtlDat_IsLoadedSkillPointTbl()) {
    int sum = 0;
    for (int lv = 1; lv <= std::min(strength, 100); ++lv) sum += BtlDat_GetSkillPoint(lv);
    p = static_cast<double>(n) * sum;
  }
  // Three fifths of the table's points, rounded up, plus base: 4 skills with a sum of 100 give
  // 400, then 240. At strength 150 the total is then multiplied by 1.5, giving 360 with base 0.
  long long points = static_cast<long long>(std::ceil(p / 5.0 * 3.0)) + base;
  if (strength >= 101) points = static_cast<long long>(static_cast<double>(points) * ((strength - 100) * 0.01 + 1.0));
  points = std::max<long long>(0, std::min<long long>(points, 32767));
  m.prm.skill_point = static_cast<int16_t>(points);
  // The points are shared evenly and the remainder goes to the first skills: 14 points over 4
  // skills give 4, 4, 3, 3. No skill passes 255, though skill_point keeps the full total.
  const long long q = std::min<long long>(points / n, 255);
  for (int i = 0; i < n; ++i) m.skill[i].value = static_cast<uint16_t>(q);
  const long long extra = points - n * (points / n);
  for (int i = 0; i < extra && i < n; ++i) {
    if (m.skill[i].value < 255) ++m.skill[i].value;
  }
  Feat_SetMasterFeature(m.kind, m.step, m.couple_plus, &m.optional_feat, nullptr, &m, &feat);
}

// Takes strength as a percentage of value: factor 1, strength 50 and value 401 give 200.5, rounded
// up to 201. Past 100 there is a further half percent per point, and the cap keeps the result
// within int16_t.
int16_t scaled(float f, int strength, uint32_t value) {
  float v = std::ceil(f * (static_cast<float>(strength) * static_cast<float>(value) / 100.0f));
  if (strength >= 101) v = std::ceil(v * (static_cast<float>(strength - 100) * 0.005f + 1.0f));
  return static_cast<int16_t>(std::min(v, 32767.0f));
}

void generate(int j, uint32_t kind, uint16_t wins) {
  State& s = st();
  MONSTER_INFO& m = s.monsters[j];
  EnmyKind_GetName(m.name, static_cast<int>(kind), 0);
  m.uid = static_cast<uint32_t>(j + 1);
  m.kind = static_cast<int16_t>(kind);
  m.step = 0;
  m.sex = static_cast<uint8_t>(SynRnd_GetRand(3));
  m.couple_plus = wins < 50 ? 0 : wins < 100 ? 25 : wins < 150 ? 50 : 100;
  int strength;
  int base = 0;
  // Without a given level, 0 wins mean strength 10 and level 10, and 95 wins mean strength 105
  // while the level stops at 100. A given level replaces the 10 and is also added to the skill
  // points.
  if (s.level == -1) {
    strength = std::min(wins + 10, 9999);
    m.prm.level = static_cast<uint8_t>(std::min(wins + 10, 100));
  } else {
    const uint16_t sum = static_cast<uint16_t>(wins + s.level);
    strength = std::min<int>(sum, 9999);
    m.prm.level = static_cast<uint8_t>(std::min<int>(sum, 100));
    base = s.level;
  }
  s.strength[j] = static_cast<uint16_t>(std::max(1, strength));
  setSkills(m, s.feats[j], sizeClass(static_cast<int>(kind)), strength, base);
  const uint32_t maxima[6] = {EnmyKind_GetHpMaxByMonsterInfo(&m),      EnmyKind_GetMpMaxByMonsterInfo(&m),
                              EnmyKind_GetKougekiMaxByMonsterInfo(&m),  EnmyKind_GetSyubiMaxByMonsterInfo(&m),
                              EnmyKind_GetSubayasaMaxByMonsterInfo(&m), EnmyKind_GetKashikosaMaxByMonsterInfo(&m)};
  // One roll serves all six values, so a monster is above or below par as a whole.
  const float f = static_cast<float>(SynRnd_GetRand(20) + 90) / 100.0f;
  MONSTER_PARAM& p = m.prm;
  p.hpmax = scaled(f, strength, maxima[0]);
  p.mpmax = scaled(f, strength, maxima[1]);
  p.attack = scaled(f, strength, maxima[2]);
  p.defense = scaled(f, strength, maxima[3]);
  p.quick = scaled(f, strength, maxima[4]);
  p.wise = scaled(f, strength, maxima[5]);
  const FEAT& feat = s.feats[j];
  // The base values must be in p by now, because these calls read them together with the traits.
  // hpmax and mpmax keep the base and the results go to hp and mp; the other four are overwritten
  // by their results.
  p.hp = static_cast<int16_t>(MnsPrm_GetHpMax(&p, &feat));
  p.mp = static_cast<int16_t>(MnsPrm_GetMpMax(&p, &feat));
  p.attack = static_cast<int16_t>(MnsPrm_GetAttack(&p, &feat));
  p.defense = static_cast<int16_t>(MnsPrm_GetDefense(&p, &feat));
  p.quick = static_cast<int16_t>(MnsPrm_GetQuick(&p, &feat));
  p.wise = static_cast<int16_t>(MnsPrm_GetWise(&p, &feat));
}

// An empty slot is known by kind -1 and a uid of all ones, not by zeros.
void markEmpty(BTLDLVR_PARTY* slot) {
  std::memset(static_cast<void*>(&slot->info), 0, sizeof slot->info);
  slot->info.kind = -1;
  slot->info.uid = 0xFFFFFFFFu;
}

// The slot is emptied first, so the early return for a place without a monster leaves it properly
// marked.
void fillSlot(BTLDLVR_PARTY* slot, int j) {
  markEmpty(slot);
  const MONSTER_INFO& m = st().monsters[j];
  if (m.kind == 0) return;
  BTLMNSINFO& info = slot->info;
  std::memcpy(info.name, m.name, std::min(sizeof info.name, sizeof m.name));
  // The slot's uid is the kind, not the place number that generate() gave the monster.
  info.uid = static_cast<uint32_t>(m.kind);
  info.kind = m.kind;
  info.icon = m.icon;
  info.step = m.step;
  info.couple_plus = m.couple_plus;
  info.sex = m.sex;
  std::memcpy(info.skill, m.skill, sizeof info.skill);
  info.family = m.family;
  info.prm = m.prm;
  info.feat = st().feats[j];
  for (int16_t& a : info.act_list) a = -1;
  // Skills and traits have to be copied before this, as the action flags and tolerances are worked
  // out from the slot's own data.
  Action_SetMasterAction(info.skill, &info.feat, info.act_flg);
  Toler_SetMasterTolerance(info.kind, info.step, info.couple_plus, nullptr, &info.feat, &info.toler);
}

}  // namespace

void SetEndlBtlWinsNum(uint16_t count) {
  if (count <= 9999) st().wins = count;
}

int AddEndlBtlWinsNum() {
  if (st().wins <= 9998) ++st().wins;
  return st().wins;
}

int GetEndlBtlWinsNum() { return st().wins; }
void SetEndlBtlMaxWinsNumFg(bool on) { st().newRecord = on; }
bool GetEndlBtlMaxWinsNumFg() { return st().newRecord; }

uint32_t GetEndlessBtlPickedKind(int j) { return j >= 0 && j < 4 ? st().picked[j] : 0; }
const MONSTER_INFO* GetEndlessBtlMonster(int j) { return j >= 0 && j < 4 ? &st().monsters[j] : nullptr; }
int GetEndlessBtlUsedPlaces() { return st().usedPlaces; }

// The row of a kind sits at kind - 1, so the loop starts at 1 and kind 0 is never looked up.
void SetUpCheckMnsID() {
  std::vector<uint32_t>& list = st().excluded;
  list.clear();
  list.reserve(256);
  for (int kind = 1; kind < kKindNum; ++kind) {
    if ((Key::GetMonsterData(kind - 1)->flags & 1u) != 0) list.push_back(static_cast<uint32_t>(kind));
  }
}

// Answers false for every kind unless SetUpCheckMnsID has filled the list.
bool CheckMnsID(uint32_t kind) {
  const std::vector<uint32_t>& list = st().excluded;
  return std::find(list.begin(), list.end(), kind) != list.end();
}

// Swapping with an empty vector gives the memory back, which clear() would not.
void CleanCheckMnsID() { std::vector<uint32_t>().swap(st().excluded); }

void SetEndlessBtlMonster(int level, uint32_t mask) {
  State& s = st();
  const uint16_t wins = s.wins;
  s.level = static_cast<int16_t>(level == 0xFFFF ? -1 : level);
  s.mask = mask;
  SetUpCheckMnsID();
  std::vector<uint32_t> candidates;
  for (int kind = 0; kind < kKindNum; ++kind) {
    if ((EnmyKind_GetEnmyKindInfo(kind)->library_no & 0x1FFFu) == 0 || CheckMnsID(static_cast<uint32_t>(kind))) {
      continue;
    }
    if (allowed(kind, mask)) candidates.push_back(static_cast<uint32_t>(kind));
  }
  CleanCheckMnsID();

  for (uint32_t& k : s.picked) k = 0;
  int used = 0;
  int taken = 0;
  while (used < 4) {
    // Draw only while some candidate still fits: a mask or table without a small enough kind
    // would otherwise draw for ever.
    const bool any = std::any_of(candidates.begin(), candidates.end(),
                                 [&](uint32_t k) { return fits(sizeClass(static_cast<int>(k)), used) != 0; });
    if (!any) break;
    const uint32_t kind = candidates[static_cast<std::size_t>(SynRnd_GetRand(static_cast<int>(candidates.size())))];
    const int places = fits(sizeClass(static_cast<int>(kind)), used);
    // A kind too large for the places left is drawn again. Candidates are not removed, so one kind
    // can be picked more than once.
    if (places == 0) continue;
    used += places;
    s.picked[taken++] = kind;
  }
  s.usedPlaces = used;

  // All four are cleared, not just those taken, so that fillSlot() finds kind 0 in the unused
  // ones.
  for (int j = 0; j < 4; ++j) {
    s.monsters[j] = MONSTER_INFO{};
    s.feats[j] = FEAT{};
    s.strength[j] = 0;
  }
  Skill_ReadSkillEvoTblData();
  for (int j = 0; j < taken; ++j) generate(j, s.picked[j], wins);
  Skill_ReleaseSkillEvoTblData();

  // Every slot is rewritten, which clears the previous party, and the standby slots are always
  // left empty.
  for (int j = 0; j < 4; ++j) {
    fillSlot(BtlDlvr_GetPartyEnmyInfo(j), j);
    markEmpty(BtlDlvr_GetStnbyEnmyInfo(j));
  }
}
