/*
 * Gathers what the next battle needs and passes it to the battle side in one go. A setter picks
 * the battle type and fills the enemy ids, and SetupBattleDlvr later sends everything on in a
 * fixed order. What an enemy id means depends on the type: types 9 and 11 hold monster kinds,
 * types 0 and 10 hold ids of rows in the encounter tables. For types 9 to 12 the enemy slots are
 * then rebuilt here, with level, skills and strength worked out from the field's key or from fixed
 * values and random draws.
 */
#include "Tarno/Field/FieldBattleDlvr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlPrm.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/EnmyKindName.h"
#include "GameData/Feat.h"
#include "GameData/KeyTable.h"
#include "GameData/MnsPrm.h"
#include "GameData/RecordAccess.h"
#include "GameData/Skill.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynRnd.h"
#include "GameData/Toler.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldEncountData.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"

namespace {

// Both bonus tables are indexed by key material. With material 2, a key of level 40 gives the
// subdue target level 70 and a suite monster level 55.
constexpr int kSubdueBonus[4] = {10, 20, 30, 40};
constexpr int kSuiteBonus[4] = {5, 10, 15, 20};
// Turns a material or plus index of 0 to 3 into the plus value stored with the monster.
constexpr int kPlusOfIndex[4] = {0, 25, 50, 100};
// While this flag is set the get-up flag is sent as 0, whatever the world.
constexpr int kFlagNoGetup = 1810;
constexpr int kFlagWorldGetup = 471;  // worlds 0-6: flags 471-477
// The AI byte by rank (0-9) and monster size (0-3).
constexpr uint8_t kRankAi[10][4] = {{0, 0, 0, 0},   {100, 50, 34, 0}, {90, 45, 30, 0}, {80, 40, 27, 0},
                                    {60, 30, 20, 0}, {50, 25, 17, 0},  {40, 20, 14, 0}, {10, 5, 4, 0},
                                    {5, 3, 2, 0},    {5, 3, 2, 0}};
// Decay replacements of battle maps 99 and 101 by decay level 0-4; -1 none.
constexpr int kDecayMap[2][5] = {{99, -1, 149, 150, 151}, {101, -1, 152, 153, 154}};

const Key::MonsterData* keyMonster(int kind) {
  return kind >= 1 && kind < Key::kMonsterNum ? Key::GetMonsterData(kind) : nullptr;
}

// The clamp keeps the result usable as a column of kRankAi and limits a key enemy to between 3 and
// 6 skills.
int monsterSize(int kind) { return std::clamp(SynGame_GetMonsterDataSize(kind, nullptr), 0, 3); }

int roundUp(double v) { return static_cast<int>(std::ceil(v)); }

}  // namespace

FieldBattleDlvr::FieldBattleDlvr() { Reset(); }

void FieldBattleDlvr::Reset() {
  mSetup = false;
  for (int i = 0; i < 4; ++i) {
    mEnmyParty[i] = mEnmyStandby[i] = -1;
    mOffsetHP[i] = 1.0f;
    mFieldStatus[i] = 0;
  }
  mPreAtckUp = 0;
  mBossFlg = 0;
  mReserved = -1;
  // A negative map id leaves the choice to SetupBattleDlvr, which stores its result here. A later
  // set-up keeps that map until the id is reset.
  mMapId = mMapSub = -1;
  std::memset(mMaster, 0, sizeof mMaster);
  mMaster[0] = static_cast<uint8_t>(GetPlayerTypeToMasterID());
  mBgm = 0x1000014;
  mDispPrm = 1;
  mTransitionKind = 1;
  mStayAfterDefeat = 0;
  mSpareGold = 0;
  mRule = 0;
  mBtlType = 0;
  mEndlessNum = 0;
  mDropItem = 1;
  mItemMonster = 0;
  mItemId = mItemValue = 0;
  mItemPos = Vop::Mobile::Vector3{};
  mItemDir = 0.0f;
  mItemSet = false;
  mEraseGroups.clear();
  mWifiMasterParty = nullptr;
  mAuto = false;
  mNoAutoSave = false;
}

// A null standby party leaves the standby ids as they are rather than clearing them.
void FieldBattleDlvr::setParties(const BTLDAT_PARTY& party, const BTLDAT_PARTY* standby) {
  for (int i = 0; i < 4; ++i) {
    mEnmyParty[i] = party.id[i];
    if (standby != nullptr) mEnmyStandby[i] = standby->id[i];
  }
}

// Leaves mTouchGroup alone, while the setters for types 8 to 11 put it to -1.
void FieldBattleDlvr::SetNormalEncount(const BTLDAT_PARTY& party, const BTLDAT_PARTY& standby) {
  mBtlType = 0;
  setParties(party, &standby);
}

void FieldBattleDlvr::SetCustomKeyEncount(const BTLDAT_PARTY& party, const BTLDAT_PARTY& standby) {
  mTouchGroup = -1;
  mBtlType = 9;
  setParties(party, &standby);
  const FieldKey* k = key();
  const FieldCustomKeyCalculator* calc = k != nullptr ? k->GetCustomKeyCalculator_WithEndContents() : nullptr;
  // mItemMonster has to be set before this call, since it decides here whether the item-monster
  // table is consulted at all.
  if (calc == nullptr || mItemMonster == 0) return;
  const int stage = calc->GetKeyLevelStage();
  // The stage is used as an index into the 20 stage entries of a row.
  if (stage < 0 || stage >= 20) return;
  for (int r = 0; r < Key::kItemMonsterNum; ++r) {
    const Key::ItemMonsterData* row = Key::GetItemMonsterData(r);
    if (row == nullptr || row->field_monster <= 0 || row->field_monster != party.id[0]) continue;
    // The table gives an encounter id in place of a kind, so the type changes to 0, whose set-up
    // does not rebuild the slots from kinds. The first matching row ends the search even if it has
    // no enemy for this stage.
    if (row->enemy[stage] > 0) {
      mEnmyParty[0] = row->enemy[stage];
      mBtlType = 0;
    }
    return;
  }
}

void FieldBattleDlvr::SetMeetAgainEncount(const BTLDAT_PARTY& party) {
  mTouchGroup = -1;
  mBtlType = 11;
  setParties(party, nullptr);
}

void FieldBattleDlvr::SetNetworkKeyEncount(const BTLDAT_PARTY& party) {
  mTouchGroup = -1;
  mBtlType = 10;
  setParties(party, nullptr);
}

void FieldBattleDlvr::SetWifiMaster(int index) {
  mTouchGroup = -1;
  mBtlType = 8;
  mEnmyParty[0] = index;
  mEnmyParty[1] = mEnmyParty[2] = mEnmyParty[3] = -1;
  // A non-null party makes SetupBattleDlvr describe the opponent from it instead of from
  // mMaster[4].
  mWifiMasterParty = SynGame_GetWiFiMasterPatry(index);
}

// Only the group is kept. With every id at -1, set-up marks no enemy as met for the first time.
void FieldBattleDlvr::SetScriptEncountGroupID(int group, int) {
  mTouchGroup = group;
  mBtlType = 0;
  for (int32_t& e : mEnmyParty) e = -1;
}

void FieldBattleDlvr::SetFieldStatusAll(int8_t s) {
  for (int8_t& f : mFieldStatus) f = s;
}

void FieldBattleDlvr::SetItemInfo(int item, int value, const Vop::Mobile::Vector3& pos, float dir) {
  mItemId = item;
  mItemValue = value;
  mItemPos = pos;
  mItemDir = dir;
  mItemSet = true;
}

// Each group is listed once, so the erase callback is not run twice for the same pointer. The
// groups must stay alive until EraseMonsterGroup, which empties the list even when no callback is
// set.
void FieldBattleDlvr::AddEraseMnsGroup(FieldMonsterGroup* g) {
  if (std::find(mEraseGroups.begin(), mEraseGroups.end(), g) == mEraseGroups.end()) mEraseGroups.push_back(g);
}

void FieldBattleDlvr::EraseMonsterGroup() {
  for (FieldMonsterGroup* g : mEraseGroups)
    if (g != nullptr && m_links.eraseGroup) m_links.eraseGroup(g);
  mEraseGroups.clear();
}

int FieldBattleDlvr::GetPlayerTypeToMasterID() { return SynGame_GetPlayerType() == 0 ? 3 : 2; }

// Custom and end-contents keys give 4. Otherwise bit 1 stands for a non-zero weather state and bit
// 0 for a clock of 15120 or more, so both together give 3; a missing callback leaves its bit
// clear.
int FieldBattleDlvr::GetBattleBackType() const {
  const FieldKey* k = key();
  if (k != nullptr && k->IsCustomOrEndContentsKey()) return 4;
  int type = 0;
  if (m_links.weatherState && m_links.weatherState() != 0) type |= 2;
  if (m_links.clock && m_links.clock() >= 15120.0f) type |= 1;
  return type;
}

int FieldBattleDlvr::GetDecayMap(int id) {
  const int row = id == 99 ? 0 : id == 101 ? 1 : -1;
  if (row < 0) return id;
  // Walks down from the decay level to the nearest one with a replacement. Map 99 becomes 149 at
  // level 2 and stays 99 at level 1, whose entry is -1; levels above 4 use the last column.
  for (int level = std::min(SynGame_GetDizavDecayLevel(), 4); level >= 1; --level)
    if (kDecayMap[row][level] != -1) return kDecayMap[row][level];
  return id;
}

void FieldBattleDlvr::CheckDecayMap(int* id) {
  if (id != nullptr) *id = GetDecayMap(*id);
}

// A magazine flag of 1 to 3 fixes the result at 0 to 2. Otherwise a draw below the kind's
// sex_ratio gives 1, and a kind without a row counts as ratio 0.
int FieldBattleDlvr::GetCalcMonsterSex(int kind) {
  const int magazine = BtlDlvr_GetMagazineFlg();
  if (magazine >= 1 && magazine <= 3) return magazine - 1;
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  const int female = row != nullptr ? row->sex_ratio : 0;
  return SynRnd_GetRand(100) < female ? 1 : 0;
}

// Bonuses add up if both marks are set. A material above 3 has no table entry and leaves the level
// unchanged.
int FieldBattleDlvr::GetKeyMonsterLevel(uint8_t level, uint8_t material, bool subdue, bool suite, bool apply) {
  int out = level;
  if (!apply || material > 3) return out;
  if (subdue) out += kSubdueBonus[material];
  if (suite) out += kSuiteBonus[material];
  return out;
}

int FieldBattleDlvr::GetCustomKeyEnemyExp(int kind) {
  const Key::MonsterData* row = keyMonster(kind);
  return row != nullptr ? static_cast<int>(row->exp) : 0;
}

int FieldBattleDlvr::GetCustomKeyEnemyGold(int kind) {
  const Key::MonsterData* row = keyMonster(kind);
  return row != nullptr ? static_cast<int>(row->gold) : 0;
}

bool FieldBattleDlvr::IsOverLapSkill(const uint16_t* six, uint16_t id) {
  for (int i = 0; six != nullptr && i < 6; ++i)
    if (six[i] == id) return true;
  return false;
}

void FieldBattleDlvr::SetCustomKeyEnemyCouplePlus(MONSTER_INFO* monster, int material) {
  if (monster != nullptr && material >= 0 && material <= 3) monster->couple_plus = static_cast<uint8_t>(kPlusOfIndex[material]);
}

// Kind, step and plus are read from the monster, so they must be filled in before this call.
void FieldBattleDlvr::SetCustomKeyEnemyFeat(MONSTER_INFO* monster, FEAT* feat) {
  if (monster == nullptr || feat == nullptr) return;
  Feat_SetMasterFeature(monster->kind, monster->step, monster->couple_plus, &monster->optional_feat,
                        &monster->prm.equip_info, monster, feat);
}

// The table is taken to have 1000 entries, and the result points into it, so it is valid only as
// long as the table.
const MONSTER_INFO* FieldBattleDlvr::GetAvoidMonsInfoData(uint32_t uid) const {
  if (mAvoidMonsInfo == nullptr) return nullptr;
  for (int i = 0; i < 1000; ++i)
    if (mAvoidMonsInfo[i].uid == uid) return &mAvoidMonsInfo[i];
  return nullptr;
}

int FieldBattleDlvr::enemyKind(int id) const {
  const FieldEncountData* tables = encount();
  if (id <= 0 || tables == nullptr) return 0;
  const BTLENMYPRM* row = tables->GetEnemyPrmData(id);
  return row != nullptr ? row->kind : 0;
}

// With withKinds the ids are kinds already; without it each one is looked up in the encounter
// tables first. A mark is set when the player's record for that kind is 0.
void FieldBattleDlvr::setFirstMeet(bool withKinds) const {
  bool marks[4] = {};
  for (int i = 0; i < 4; ++i) {
    const int value = mEnmyParty[i];
    if (value <= 0) continue;
    // An id the tables hold no row for names no kind: its slot gets no mark.
    const int kind = withKinds ? value : enemyKind(value);
    marks[i] = kind > 0 && SynGame_GetMonsterEncountRecord(kind) == 0;
  }
  BtlDlvr_SetEnmyFirstMeet(marks[0], marks[1], marks[2], marks[3]);
}

void FieldBattleDlvr::SetupBattleDlvr(bool autoBattle) {
  Btl_SetBtlType(mBtlType);
  Btl_SetRule(mRule);
  Btl_SetBtlAuto(autoBattle);
  BtlDlvr_Init();
  if (mMapId < 0) {
    // The callback's value is cut to a byte before the decay replacement, and without a callback
    // map 0 is used.
    const int back = m_links.battleBack ? m_links.battleBack(GetBattleBackType()) : 0;
    const int replaced = GetDecayMap(static_cast<uint8_t>(back));
    mMapId = replaced < 0 ? 0 : replaced;
  }
  BtlDlvr_SetMapId(mMapId);
  BtlDlvr_SetPreAtckUp(mPreAtckUp);
  BtlDlvr_SetAllyHuman(mMaster[0], SynGame_GetPlayerClothes());
  if (mWifiMasterParty != nullptr) BtlDlvr_SettingWifiMasterEnmyHuman(mWifiMasterParty);
  else BtlDlvr_SetEnmyHuman(mMaster[4], 0);
  // Has to come before the rebuild below, because GetCalcMonsterSex reads this flag back.
  BtlDlvr_SetMagazineFlg(SynGame_GetMagazineFlg());
  BtlDlvr_SetBgm(mBgm);
  BtlDlvr_SetDispPrm(mDispPrm);
  BtlDlvr_SetAllyParty();
  BtlDlvr_SetAllyStandby();
  BtlDlvr_SetEnmyParty(mEnmyParty[0], mEnmyParty[1], mEnmyParty[2], mEnmyParty[3]);
  BtlDlvr_SetEnmyStandby(mEnmyStandby[0], mEnmyStandby[1], mEnmyStandby[2], mEnmyStandby[3]);
  // The rebuild zeroes whole slots, so it must follow the party calls above, and anything meant to
  // stay in a slot must be written after it. Types 3 and 8 get no first-meeting marks from here,
  // and type 11 marks all four enemies.
  switch (mBtlType) {
    case 3: case 8: break;
    case 9: rebuildKeyEnemies(9); setFirstMeet(true); break;
    case 10: rebuildKeyEnemies(10); setFirstMeet(false); break;
    case 11: rebuildKeyEnemies(11); BtlDlvr_SetEnmyFirstMeet(true, true, true, true); break;
    case 12: rebuildKeyEnemies(12); break;
    default:
      setFirstMeet(false);
      if (mBtlType == 7) SetEndlBtlWinsNum(mEndlessNum);
      break;
  }
  BtlDlvr_SetBossFlg(mBossFlg);
  BtlDlvr_SetEnmyOffsetHP(mOffsetHP[0], mOffsetHP[1], mOffsetHP[2], mOffsetHP[3]);
  BtlDlvr_SetEnmyFieldStatus(mFieldStatus[0], mFieldStatus[1], mFieldStatus[2], mFieldStatus[3]);
  BtlDlvr_SetDropItemFlag(mDropItem);
  bool getup = true;
  const FieldKey* k = key();
  const int world = m_links.worldId ? m_links.worldId() : -1;
  // A scenario key in worlds 0 to 6 needs that world's own flag, for example 473 for world 2. In
  // other cases this condition counts as met, and auto battle or flag 1810 can still turn the
  // result off below.
  if (k != nullptr && k->IsScenarioKey() && world >= 0 && world <= 6)
    getup = SynGame_GetEvtBitFlg(kFlagWorldGetup + world) != 0;
  BtlDlvr_SetGetupFlag(getup && SynGame_GetEvtBitFlg(kFlagNoGetup) == 0 && !autoBattle ? 1 : 0);
  mAuto = autoBattle;
  mSetup = true;
}

// The values come from the filler's own slots: the record keeps no kinds for kind 12.
void FieldBattleDlvr::rebuildKeyEnemies(int kind) const {
  // Kinds 9 and 12 number the front row 1, 3, 5, 7 and the standby row 2, 4, 6, 8, so no two
  // enemies share a uid. The other kinds rebuild the front row only and number it 1 to 4.
  for (int i = 0; i < 4; ++i) {
    BTLDLVR_PARTY* slot = BtlDlvr_GetPartyEnmyInfo(i);
    if (slot == nullptr) continue;
    const int value = mEnmyParty[i];
    // The fillers write only part of a slot, so the rest must not keep what the party calls left
    // there.
    std::memset(static_cast<void*>(slot), 0, sizeof *slot);
    if (kind == 9 || kind == 12) setCustomKeyEnemy(slot, value, 1 + 2 * i);
    else if (kind == 10) setNetworkKeyEnemy(slot, value, 1 + i);
    else setMeetAgainEnemy(slot, value, 1 + i);
  }
  if (kind != 9 && kind != 12) return;
  for (int i = 0; i < 4; ++i) {
    BTLDLVR_PARTY* slot = BtlDlvr_GetStnbyEnmyInfo(i);
    if (slot == nullptr) continue;
    const int value = mEnmyStandby[i];
    std::memset(static_cast<void*>(slot), 0, sizeof *slot);
    setCustomKeyEnemy(slot, value, 2 + 2 * i);
  }
}

namespace {

// The slot was just zeroed; -1 in both fields states outright that nobody stands there.
void markEmpty(BTLDLVR_PARTY* slot) {
  slot->info.kind = -1;
  slot->param_id = -1;
}

int indexOf(int kind, int count, const std::function<int(int)>& kindAt) {
  for (int i = 0; i < count; ++i)
    if (kind == kindAt(i)) return i;
  return -1;
}

}  // namespace

// Turns a kind into a full enemy from the field's key: a substitute from the item-monster table
// goes first, otherwise role, level and skills are worked out and passed to SetKeyEnemy. Without a
// calculator the enemy gets level 1, role 0 and only its kind's own skill.
void FieldBattleDlvr::setCustomKeyEnemy(BTLDLVR_PARTY* slot, int kind, int position) const {
  if (kind <= 0) return markEmpty(slot);
  const FieldKey* k = key();
  const FieldCustomKeyCalculator* calc = k != nullptr ? k->GetCustomKeyCalculator_WithEndContents() : nullptr;
  if (mItemMonster != 0 && calc != nullptr) {
    const int stage = calc->GetKeyLevelStage();
    for (int r = 0; r < Key::kItemMonsterNum && stage >= 0 && stage < 20; ++r) {
      const Key::ItemMonsterData* row = Key::GetItemMonsterData(r);
      if (row == nullptr || row->field_monster <= 0 || row->field_monster != kind) continue;
      // An entry of 0 for this stage leaves the slot empty, since setNormalEnemy refuses ids below
      // 1.
      return setNormalEnemy(slot, row->enemy[stage], position);
    }
  }
  const int suiteNum = calc != nullptr ? calc->GetSuiteMonsterNum() : 0;
  const int suite = calc != nullptr ? indexOf(kind, suiteNum, [calc](int i) { return calc->GetSuiteMonsterKind(i); }) : -1;
  // Role 1 is the subdue target, 2 a suite monster, 3 the scout target and 0 anything else. Later
  // tests win: a subdue target that is also in the suite gets 1, while mission type 2 gives
  // everyone 2, so nobody there has the role 1 strength.
  int role = suite >= 0 ? 2 : 0;
  if (calc != nullptr && kind == calc->GetSubdueTargetMonsterKind()) role = 1;
  else if (calc != nullptr && kind == calc->GetScoutTargetMonsterKind()) role = 3;
  const int mission = calc != nullptr ? calc->GetMissionType() : -1;
  if (mission == 2) role = 2;
  const int material = calc != nullptr ? calc->GetKeyMaterial() : 0;
  // Key levels and materials are bytes of the key record.
  const int level = GetKeyMonsterLevel(static_cast<uint8_t>(calc != nullptr ? calc->GetKeyLevel() : 1),
                                       static_cast<uint8_t>(material), role == 1, role == 2,
                                       mission == 0 || mission == 2);
  SkillList skills{};
  const ENMYKINDTBL_STRC* kindRow = EnmyKind_GetEnmyKindInfo(kind);
  skills.fixed[0] = kindRow != nullptr ? kindRow->skill : 0;
  if (calc != nullptr) {
    // A kind in the use list takes its skills from there alone, whatever the mission type; the
    // branches below serve the others.
    const int use = indexOf(kind, calc->GetUseMonsterNum(), [calc](int i) { return calc->GetUseMonsterKind(i); });
    for (int s = 0; s < 6; ++s) {
      int id = 0;
      if (use >= 0) {
        id = calc->GetUseMonsterSkill(use, s);
      } else if (mission == 0) {
        if (kind == calc->GetSubdueTargetMonsterKind()) id = calc->GetBossMonsterSkill(s);
        else if (suite >= 0) id = calc->GetSubdueSuiteMonsterSkill(suite, s);
      } else if (mission == 1) {
        id = calc->GetMopUpTargetMonsterSkill(s);
      } else if (mission == 2) {
        const int sub = indexOf(kind, calc->GetSecondSuiteMonsterNum(),
                                [calc](int i) { return calc->GetSecondSuiteMonsterKind(i); });
        // The second party is searched first. Its main monster keeps whatever that gives, even 0,
        // while any other kind falls back to the first party's main or suite skills when it has
        // found none.
        if (kind == calc->GetSecondMainMonsterKind()) id = calc->GetDuelMainMonsterSkill(false, s);
        if (id == 0 && kind != calc->GetSecondMainMonsterKind() && sub >= 0) id = calc->GetDuelSubMonsterSkill(false, sub, s);
        if (id == 0 && kind != calc->GetSecondMainMonsterKind()) {
          if (kind == calc->GetTargetMonsterKind()) id = calc->GetDuelMainMonsterSkill(true, s);
          else if (suite >= 0) id = calc->GetDuelSubMonsterSkill(true, suite, s);
        }
      } else if (mission == 6) {
        id = calc->GetScoutTargetMonsterSkill(s);
      }
      // A 0 means no skill for this place and is passed over later by SetKeyEnemySkill.
      skills.extra[s] = static_cast<uint16_t>(id);
    }
  }
  SetKeyEnemy(slot, kind, position, level, role, material, calc != nullptr ? calc->GetKeyLevel() : 0, skills);
}

void FieldBattleDlvr::setNetworkKeyEnemy(BTLDLVR_PARTY* slot, int id, int position) const {
  if (id <= 0) return markEmpty(slot);
  // An id the tables hold no row for leaves the slot empty rather than reading a missing row.
  const BTLENMYPRM* row = encount() != nullptr ? encount()->GetEnemyPrmData(id) : nullptr;
  if (row == nullptr || row->kind == 0) return markEmpty(slot);
  SkillList skills{};
  // The row has five candidates, so the sixth fixed place stays 0. An earlier 0 among them ends
  // the list in SetKeyEnemySkill.
  for (int s = 0; s < 5; ++s) skills.fixed[s] = row->skill_cand[s];
  const FieldKey* k = key();
  const FieldNetworkKeyCalculator* calc = k != nullptr ? k->GetNetworkKeyCalculator() : nullptr;
  const int keyLevel = calc != nullptr ? calc->GetKeyLevel() : 0;
  const bool boss = calc != nullptr && calc->IsBossMonster(id);
  // At key level 40 a boss fights at level 60 in role 1 and the others at level 50 in role 2. Plus
  // index 3 gives them all a plus of 100.
  SetKeyEnemy(slot, row->kind, position, keyLevel + (boss ? 20 : 10), boss ? 1 : 2, 3, keyLevel, skills);
  // SetKeyEnemy does not write the parameter id, so the table id is stored here, and only for a
  // filled slot.
  slot->param_id = id;
}

void FieldBattleDlvr::setMeetAgainEnemy(BTLDLVR_PARTY* slot, int kind, int position) const {
  if (kind <= 0) return markEmpty(slot);
  SkillList skills{};
  const ENMYKINDTBL_STRC* kindRow = EnmyKind_GetEnmyKindInfo(kind);
  skills.fixed[0] = kindRow != nullptr ? kindRow->skill : 0;
  // Each draw takes a valid skill not drawn yet; with fewer valid skills left the draws stop.
  int left = 0;
  for (int c = 1; c <= 511; ++c) left += Skill_IsValid(c) ? 1 : 0;
  for (int s = 0; s < 6 && left > 0; ++s, --left) {
    int id = 0;
    while (id == 0) {
      const int c = SynRnd_GetRand(511) + 1;
      if (Skill_IsValid(c) && !IsOverLapSkill(skills.extra, static_cast<uint16_t>(c))) id = c;
    }
    skills.extra[s] = static_cast<uint16_t>(id);
  }
  SetKeyEnemy(slot, kind, position, 20, 0, 0, 0, skills);
  // SetKeyEnemy has just worked out both rewards from the kind, so they can be cleared only after
  // it.
  slot->info.exp = 0;
  slot->info.gold = 0;
}

void FieldBattleDlvr::setNormalEnemy(BTLDLVR_PARTY* slot, int id, int position) const {
  const BTLENMYPRM* row = encount() != nullptr ? encount()->GetEnemyPrmData(id) : nullptr;
  if (id <= 0 || row == nullptr || row->kind == 0) return markEmpty(slot);
  BTLMNSINFO& info = slot->info;
  slot->param_id = id;
  info.kind = static_cast<int16_t>(row->kind);
  // The upper four bits of step_tactics are the intelligence level.
  info.intel_level = static_cast<uint8_t>(row->step_tactics >> 4);
  info.ai_type = row->ai_type;
  info.kind_num = static_cast<uint8_t>(SynGame_GetMonsterKindNum(row->kind, 0));
  info.uid = static_cast<uint32_t>(position);
  // A non-zero sex in the row is one too high, so 2 is stored as 1; 0 asks for a random one.
  info.sex = row->sex != 0 ? static_cast<uint8_t>(row->sex - 1) : static_cast<uint8_t>(GetCalcMonsterSex(row->kind));
  BtlPrm_CopyEnmyPtmToEnmyDlvr(slot, row);
  BtlPrm_CopyAiActEncTbl(slot, row);
  // Features come before tolerances, because the tolerance call takes the finished features as
  // input.
  Feat_SetMasterFeature(info.kind, info.step, info.couple_plus, nullptr, nullptr, nullptr, &info.feat);
  Toler_SetMasterTolerance(info.kind, info.step, info.couple_plus, nullptr, &info.feat, &info.toler);
  EnmyKind_GetName(info.name, info.kind, info.step);
}

// Fills a slot in steps that build on each other: skills, then features from the skills, then
// strength from the features, and last the tolerances, AI byte and rewards. The slot is expected
// to be zeroed, since not every field is written here.
void FieldBattleDlvr::SetKeyEnemy(BTLDLVR_PARTY* slot, int kind, int position, int level, int role, int plusIndex,
                                  int keyLevel, const SkillList& skills) const {
  if (slot == nullptr) return;
  if (kind <= 0) return markEmpty(slot);
  BTLMNSINFO& info = slot->info;
  info.kind = static_cast<int16_t>(kind);
  EnmyKind_GetName(info.name, kind, 0);
  info.step = static_cast<uint8_t>(EnmyKind_GetDefStep(kind));
  info.kind_num = static_cast<uint8_t>(SynGame_GetMonsterKindNum(kind, info.step));
  info.sex = static_cast<uint8_t>(GetCalcMonsterSex(kind));
  info.uid = static_cast<uint32_t>(position);
  const int plus = plusIndex >= 0 && plusIndex <= 3 ? kPlusOfIndex[plusIndex] : 0;
  info.couple_plus = static_cast<uint8_t>(plus);

  // The skill and strength helpers work on a MONSTER_INFO, so a temporary one collects their
  // results, which are then copied into the slot.
  MONSTER_INFO scratch{};
  scratch.kind = static_cast<int16_t>(kind);
  info.skill_num = static_cast<uint8_t>(SetKeyEnemySkill(&scratch, level, skills));
  std::memcpy(info.skill, scratch.skill, sizeof info.skill);
  FEAT feat{};
  Feat_SetMasterFeature(kind, 0, plus, nullptr, nullptr, &scratch, &feat);
  info.feat = feat;
  SetKeyEnemyParam(&scratch, &info.feat, level, role == 1);
  info.prm = scratch.prm;
  Action_SetMasterAction(info.skill, &info.feat, info.act_flg);
  Toler_SetMasterTolerance(kind, info.step, plus, nullptr, &info.feat, &info.toler);
  if (role == 1) {
    // Raised after the tolerance call, which receives the same structure as its output.
    for (int t : {6, 9, 12, 13, 15, 16, 17, 18}) info.toler.grade[t] = 5;
  }

  const std::string map = m_links.mapKey ? m_links.mapKey() : std::string();
  // The map is tested before the role, so on this map even a role 1 enemy gets AI byte 1 instead
  // of 0.
  if (map == "KAA06") {
    info.ai_type = 1;
  } else if (role == 1) {
    info.ai_type = 0;
  } else if (role == 3) {
    // The value falls as the key level rises: level 50 gives 26 and level 100 gives 1.
    info.ai_type = static_cast<uint8_t>((102 - keyLevel) / 2);
  } else {
    const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
    const int rank = row != nullptr ? (row->rank_family & 0xF) : 0;
    // The lower four bits of rank_family can reach 15 but the table has ten rows, so ranks above 9
    // give 0. Rank 4 with size 1 gives 30.
    info.ai_type = rank <= 9 ? kRankAi[rank][monsterSize(kind)] : 0;
  }
  const int mult = role == 1 ? 5 : 1;
  // Fractions are dropped before the fivefold reward of role 1: a base of 3 at level 3 makes 2.25,
  // then 2, then 10. The full level counts here, not the capped one stored below.
  info.exp = static_cast<int32_t>(GetCustomKeyEnemyExp(kind) * static_cast<double>(level) * 0.25) * mult;
  info.gold = static_cast<int32_t>(GetCustomKeyEnemyGold(kind) * static_cast<double>(level) * 0.1) * mult;
  // Must follow the copy of scratch.prm, which would overwrite it. The stored level stops at 50,
  // although strength and rewards were worked out with the real one.
  info.prm.level = static_cast<uint8_t>(std::min(level, 50));
}

int FieldBattleDlvr::SetKeyEnemySkill(MONSTER_INFO* monster, int level, const SkillList& skills) {
  const int n = 3 + monsterSize(monster->kind);
  int held = 0;
  // Fixed skills fill the first places and stop at the first 0, so a gap hides those behind it.
  for (int i = 0; i < 6 && held < n && skills.fixed[i] != 0; ++i) monster->skill[held++].id = skills.fixed[i];
  // Extra skills take the places left over, and only the first n of them are looked at. Unknown
  // skills and ones already held are skipped, so fewer than n may be held at the end.
  for (int k = 0; held < n && k < n && k < 6; ++k) {
    const uint16_t id = skills.extra[k];
    if (id == 0 || !Skill_IsValid(id)) continue;
    bool have = false;
    for (int i = 0; i < held; ++i) have = have || monster->skill[i].id == id;
    if (!have) monster->skill[held++].id = id;
  }
  // Points for levels 1 to 100 are summed, multiplied by the number of places and cut to three
  // fifths, rounded up. A sum of 50 with 4 places gives 200, then 120; at level 150 the extra half
  // makes it 180. The product passes through 16 bits first.
  int sum = 0;
  for (int l = 1; l <= std::min(level, 100); ++l) sum += BtlDat_GetSkillPoint(l);
  int total = roundUp(static_cast<double>(static_cast<int16_t>(sum * n)) / 5.0 * 3.0);
  if (level > 100) total = static_cast<int>(total * (1.0 + (level - 100) * 0.01));
  monster->prm.skill_point = static_cast<int16_t>(total);
  // Shares are counted per place, not per held skill, so empty places leave their share unused. A
  // total of 122 over 4 places gives 30 each, and the remainder of 2 raises the first two skills
  // to 31.
  for (int i = 0; i < held; ++i) monster->skill[i].value = static_cast<uint16_t>(std::min(total / n, 100));
  for (int i = 0; i < total % n && i < held; ++i)
    if (monster->skill[i].value < 255) ++monster->skill[i].value;
  return held;
}

// Starts from the kind's highest values, scales them by level and a random factor, strengthens a
// boss and finally applies the features. The monster's kind must be set before the call.
void FieldBattleDlvr::SetKeyEnemyParam(MONSTER_INFO* monster, const FEAT* feat, int level, bool boss) {
  MONSTER_PARAM& p = monster->prm;
  p.hpmax = static_cast<int16_t>(EnmyKind_GetHpMaxByMonsterInfo(monster));
  p.mpmax = static_cast<int16_t>(EnmyKind_GetMpMaxByMonsterInfo(monster));
  p.attack = static_cast<int16_t>(EnmyKind_GetKougekiMaxByMonsterInfo(monster));
  p.defense = static_cast<int16_t>(EnmyKind_GetSyubiMaxByMonsterInfo(monster));
  p.quick = static_cast<int16_t>(EnmyKind_GetSubayasaMaxByMonsterInfo(monster));
  p.wise = static_cast<int16_t>(EnmyKind_GetKashikosaMaxByMonsterInfo(monster));
  p.hp = p.hpmax;
  p.mp = p.mpmax;
  // One draw serves all six values, so an enemy is stronger or weaker as a whole.
  const double f = (SynRnd_GetRand(21) + 90) / 100.0;
  int16_t* values[6] = {&p.hpmax, &p.mpmax, &p.attack, &p.defense, &p.quick, &p.wise};
  for (int16_t* v : values) {
    // With a factor of 1.0, a maximum of 400 becomes 200 at level 50. At level 150 it becomes 600,
    // and the extra step raises that by a quarter to 750.
    int x = roundUp(*v * static_cast<double>(level) / 100.0 * f);
    if (level > 100) x = roundUp(x * (1.0 + (level - 100) * 0.005));
    *v = static_cast<int16_t>(std::clamp(x, -32768, 32767));
  }
  if (boss) {
    // The product is an int, so it can be limited before it goes back into 16 bits.
    p.hpmax = static_cast<int16_t>(std::min(p.hpmax * 4, 32767));
    p.mpmax = static_cast<int16_t>(std::min(p.mpmax * 4, 32767));
  }
  // Each feature function reads the whole parameter set, so all six get the same unchanged copy;
  // otherwise a new maximum would feed into the values after it.
  const MONSTER_PARAM before = p;
  p.hpmax = static_cast<int16_t>(MnsPrm_GetHpMax(&before, feat));
  p.mpmax = static_cast<int16_t>(MnsPrm_GetMpMax(&before, feat));
  p.attack = static_cast<int16_t>(MnsPrm_GetAttack(&before, feat));
  p.defense = static_cast<int16_t>(MnsPrm_GetDefense(&before, feat));
  p.quick = static_cast<int16_t>(MnsPrm_GetQuick(&before, feat));
  p.wise = static_cast<int16_t>(MnsPrm_GetWise(&before, feat));
  // The current values still hold the unscaled maxima from the start, so they are filled up again
  // to the final ones.
  p.hp = p.hpmax;
  p.mp = p.mpmax;
}
