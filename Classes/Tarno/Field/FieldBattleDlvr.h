#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Mobile/MathType.h"

struct BTLDAT_PARTY;
struct BTLDLVR_PARTY;
struct FEAT;
struct MONSTER_INFO;
struct WIFI_MASTER_PARTY;
class FieldEncountData;
class FieldKey;
class FieldMonsterGroup;

// Collects while the field runs what a coming battle needs, and turns it into the battle
// engine's hand-over record when the field changes to battle. Writers set the members directly.
class FieldBattleDlvr {
public:
  // Six fixed skills (the first zero ends them) and six extra skills (zeros skipped).
  struct SkillList {
    uint16_t fixed[6];
    uint16_t extra[6];
  };

  // What the filler asks of the field; every link may be unset (then: no key, no background
  // under the player, clear weather, clock 0, no map, no world).
  struct Links {
    std::function<const FieldKey*()> key;
    // The battle background of the ground under the player for a background type; -1 none.
    std::function<int(int type)> battleBack;
    std::function<int()> weatherState;
    std::function<float()> clock;
    std::function<std::string()> mapKey;
    std::function<int()> worldId;
    // The group vanishes from the field (the group's delete sequence).
    std::function<void(FieldMonsterGroup*)> eraseGroup;
    // The encounter tables of the map in use (the monster generator's); read when no tables
    // were set directly, so they follow the map's loads and releases.
    std::function<const FieldEncountData*()> encountData;
  };

  FieldBattleDlvr();
  virtual ~FieldBattleDlvr() = default;
  FieldBattleDlvr(const FieldBattleDlvr&) = delete;
  FieldBattleDlvr& operator=(const FieldBattleDlvr&) = delete;

  void SetLinks(Links links) { m_links = std::move(links); }
  // The encounter tables whose enemy rows name the kinds of enemy ids; none: no rows.
  void SetEncountData(const FieldEncountData* data) { m_encount = data; }

  // Encounter setters.
  void SetNormalEncount(const BTLDAT_PARTY& party, const BTLDAT_PARTY& standby);
  void SetCustomKeyEncount(const BTLDAT_PARTY& party, const BTLDAT_PARTY& standby);
  void SetMeetAgainEncount(const BTLDAT_PARTY& party);
  void SetNetworkKeyEncount(const BTLDAT_PARTY& party);
  // Inline: the script commands below the field set it.
  void SetOnlineForeignMaster(int index) {
    mTouchGroup = -1;
    mBtlType = 3;
    mEnmyParty[0] = index;
    mEnmyParty[1] = mEnmyParty[2] = mEnmyParty[3] = -1;
  }
  void SetWifiMaster(int index);
  void SetScriptEncountGroupID(int group, int);
  void SetScriptEncount(int) {}

  // The initial values again, except the touched group.
  void Reset();
  bool IsSetupBattle() const { return mSetup; }
  // Fills the battle engine's hand-over record.
  void SetupBattleDlvr(bool autoBattle);

  void AddBtlRule(uint64_t rule) { mRule |= uint64_t{1} << (rule % 64); }
  // Inline: the field monsters' library sets it without linking the hand-over.
  void SetOffsetHPAll(float m) {
    for (float& f : mOffsetHP) f = m;
  }
  void SetFieldStatusAll(int8_t s);
  void SetItemInfo(int item, int value, const Vop::Mobile::Vector3& pos, float dir);
  // Below 100 the start comes down to 0, 50, 60, 70, 80 or 90.
  void SetBtlEndlessNum(uint16_t n) { mEndlessNum = n >= 100 ? n : n < 50 ? 0 : static_cast<uint16_t>(n / 10 * 10); }
  // Indexes above 3 are ignored.
  void SetAllyMaster(int i, uint8_t m) {
    if (i >= 0 && i <= 3) mMaster[i] = m;
  }
  uint8_t GetAllyMaster(int i) const { return i >= 0 && i <= 3 ? mMaster[i] : 0; }
  void SetEnmyMaster(int i, uint8_t m) {
    if (i >= 0 && i <= 3) mMaster[4 + i] = m;
  }
  uint8_t GetEnmyMaster(int i) const { return i >= 0 && i <= 3 ? mMaster[4 + i] : 0; }
  void AddEraseMnsGroup(FieldMonsterGroup* g);
  void EraseMonsterGroup();
  static int GetPlayerTypeToMasterID();
  int GetBattleBackType() const;
  // Battle maps 99 and 101 give way to their decayed forms from decay level 2.
  static int GetDecayMap(int id);
  static void CheckDecayMap(int* id);
  static int GetCalcMonsterSex(int kind);
  static int GetKeyMonsterLevel(uint8_t level, uint8_t material, bool subdue, bool suite, bool apply);
  static int GetCustomKeyEnemyExp(int kind);
  static int GetCustomKeyEnemyGold(int kind);
  static bool IsOverLapSkill(const uint16_t* six, uint16_t id);
  static void SetCustomKeyEnemyCouplePlus(MONSTER_INFO* monster, int material);
  static void SetCustomKeyEnemyFeat(MONSTER_INFO* monster, FEAT* feat);
  const MONSTER_INFO* GetAvoidMonsInfoData(uint32_t uid) const;

  // The key enemy builder: fills one slot from a kind at a level; role 1 boss, 2 suite,
  // 3 scout target, 0 other.
  void SetKeyEnemy(BTLDLVR_PARTY* slot, int kind, int position, int level, int role, int plusIndex, int keyLevel,
                   const SkillList& skills) const;
  // The held skills of the scratch record with their points; answers how many are held.
  static int SetKeyEnemySkill(MONSTER_INFO* monster, int level, const SkillList& skills);
  static void SetKeyEnemyParam(MONSTER_INFO* monster, const FEAT* feat, int level, bool boss);

  bool mSetup = false;
  int32_t mEnmyParty[4] = {-1, -1, -1, -1};
  int32_t mEnmyStandby[4] = {-1, -1, -1, -1};
  int32_t mPreAtckUp = 0;
  uint8_t mBossFlg = 0;
  int32_t mReserved = -1;
  // The group record of the touched monster; the reset leaves it.
  int32_t mTouchGroup = -1;
  // Below 0 the set-up works the battle map out.
  int32_t mMapId = -1;
  int32_t mMapSub = -1;
  // Ally masters 0-3, then enemy masters 0-3.
  uint8_t mMaster[8] = {};
  uint32_t mBgm = 0x1000014;
  uint8_t mDispPrm = 1;
  // How the encounter is shown: 0 none, 2 rotating blur, 3 bars, any other a zooming blur.
  int32_t mTransitionKind = 1;
  // Non-zero: a defeat leaves the player where it is.
  int32_t mStayAfterDefeat = 0;
  // Non-zero: a defeat keeps the gold.
  int32_t mSpareGold = 0;
  uint64_t mRule = 0;
  int32_t mBtlType = 0;
  float mOffsetHP[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int8_t mFieldStatus[4] = {0, 0, 0, 0};
  uint16_t mEndlessNum = 0;
  uint8_t mDropItem = 1;
  uint8_t mItemMonster = 0;
  int32_t mItemId = 0;
  int32_t mItemValue = 0;
  Vop::Mobile::Vector3 mItemPos{};
  float mItemDir = 0.0f;
  bool mItemSet = false;
  std::vector<FieldMonsterGroup*> mEraseGroups;
  const MONSTER_INFO* mAvoidMonsInfo = nullptr;
  const WIFI_MASTER_PARTY* mWifiMasterParty = nullptr;
  // The auto-battle choice of the last set-up.
  bool mAuto = false;
  // No auto-save after the battle.
  bool mNoAutoSave = false;
  int32_t mBattleIndex = -1;

private:
  const FieldKey* key() const { return m_links.key ? m_links.key() : nullptr; }
  const FieldEncountData* encount() const {
    return m_encount != nullptr ? m_encount : m_links.encountData ? m_links.encountData() : nullptr;
  }
  // The kind of an enemy id's row in the encounter tables; 0 when the tables hold no row.
  int enemyKind(int id) const;
  void setFirstMeet(bool withKinds) const;
  void rebuildKeyEnemies(int kind) const;
  void setCustomKeyEnemy(BTLDLVR_PARTY* slot, int kind, int position) const;
  void setNetworkKeyEnemy(BTLDLVR_PARTY* slot, int id, int position) const;
  void setMeetAgainEnemy(BTLDLVR_PARTY* slot, int kind, int position) const;
  void setNormalEnemy(BTLDLVR_PARTY* slot, int id, int position) const;
  void setParties(const BTLDAT_PARTY& party, const BTLDAT_PARTY* standby);

  Links m_links;
  const FieldEncountData* m_encount = nullptr;
};
