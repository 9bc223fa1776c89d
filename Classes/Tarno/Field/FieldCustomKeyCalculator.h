#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "GameData/KeyTable.h"
#include "Tarno/Field/FieldKeyCalculator.h"

struct MONSTER_INFO;

// The calculator that decides the whole world of a custom key from its keywords, material and
// seed. Every draw comes from the key's seed in a fixed order and the game-wide sequence is
// restored afterwards, so one record always gives one world.
class FieldCustomKeyCalculator : public FieldKeyCalculator {
public:
  // An inclusive window of monster ranks.
  struct EkRankTable {
    uint16_t min;
    uint16_t max;
  };
  static_assert(sizeof(EkRankTable) == 4, "rank window");
  // Field monsters 0-3, bosses 4-7, escorts 8-11, each by key material.
  static const EkRankTable kRankTable[12];

  static constexpr int kFieldKindMax = 5;
  static constexpr int kSuiteMax = 3;
  static constexpr int kSkillNum = 6;
  static constexpr int kNone = -1;

  explicit FieldCustomKeyCalculator(int type);
  ~FieldCustomKeyCalculator() override = default;

  using FieldKeyCalculator::Init;
  // Decides the key's world; free mode is a key world entered without a mission.
  virtual void Init(const KEY_INFO* key, bool freeMode);
  // Decides only what the key's name needs: area, map and section.
  virtual void NameInit(const KEY_INFO* key, bool freeMode);
  void Exit();
  void ResetParam();
  // Map and section again from the chosen area, without a draw.
  void SetupUseData();

  int GetUseMapId() const override { return m_useMapId; }
  int GetUseMapSectionNo() const override { return m_useSectionNo; }
  int GetUsePlayerPosIndex() const override { return m_playerPosIndex; }
  void CheckPrint() const override {}

  // The area data id of the decided area, -1 when none is decided.
  virtual int GetUseAreaDataId() const;
  int GetUseWorldId() const;
  int GetMapSize() const;
  virtual bool CheckMapPostFlag(unsigned short bits) const;
  static int GetMapKey(const char* areaName);
  virtual int GetKeyLevel() const;
  int GetKeyLevelStage() const;
  int GetQuestMode() const { return m_questMode; }
  virtual int GetMissionType() const;
  int GetResultRateFlag() const;
  int GetKeyMaterial() const;
  uint32_t GetRandomSeed() const;
  // The keyword rows of the key; an id of 0 reads the open rows.
  Key::FirstKeywordData GetFirstKeywordData() const;
  Key::SecondKeywordData GetSecondKeywordData() const;
  virtual int GetPartyId() const { return 0; }

  // The mission's numbers and targets; virtual so the menus' tests can fix them.
  int GetMissionValue() const;
  virtual int GetMopUpNum() const { return GetMissionValue(); }
  virtual int GetScoutTargetMonsterNum() const { return GetMissionValue(); }
  virtual int GetItemCollectNum() const { return GetMissionValue(); }
  virtual int GetDanceNum() const { return GetMissionValue(); }
  virtual int GetExpNum() const;
  virtual int GetGoldNum() const;
  virtual int GetSubdueTargetMonsterKind() const;
  virtual int GetMopUpTargetMonsterKind() const;
  virtual int GetScoutTargetMonsterKind() const;
  int GetMasterNpcId() const;

  // The decided world.
  const std::vector<int>& GetAreaList() const { return m_areaList; }
  const std::vector<int>& GetFieldMonsterList() const { return m_fieldMonsterList; }
  int GetUseMonsterNum() const { return m_useMonsterNum; }
  int GetUseMonsterKind(int k) const;
  int GetTargetMonsterKind() const { return m_targetKind; }
  int GetSuiteMonsterNum() const { return m_suiteNum; }
  int GetSuiteMonsterKind(int e) const;
  int GetSecondMainMonsterKind() const { return m_secondKind; }
  int GetSecondSuiteMonsterNum() const { return m_secondSuiteNum; }
  int GetSecondSuiteMonsterKind(int e) const;
  const Key::PrizeSetting& GetPrize() const { return m_prize; }

  // Skill i (0-5) of each monster of the world.
  int GetUseMonsterSkill(int k, int i) const;
  int GetBossMonsterSkill(int i) const { return skill(m_targetSkill, i); }
  int GetMopUpTargetMonsterSkill(int i) const { return skill(m_targetSkill, i); }
  int GetScoutTargetMonsterSkill(int i) const { return skill(m_targetSkill, i); }
  int GetSubdueSuiteMonsterSkill(int e, int i) const;
  int GetDuelMainMonsterSkill(bool first, int i) const;
  int GetDuelSubMonsterSkill(bool first, int e, int i) const;

  virtual void GetPrizeSetting(Key::PrizeSetting* out, Key::RESULTRANK rank) const;
  virtual void DecideList();
  virtual void NameInitDecideList();
  virtual void PreCalcPrize();
  virtual void PostCalcPrize(Key::PrizeSetting* out, Key::RESULTRANK rank) const;

  // Tests may fix the answer of GetPrizeSetting (for every rank) until it is cleared.
  static void SetPrizeSettingAnswer(const Key::PrizeSetting* answer);
  // The answer set above into out; false, leaving out alone, when none is set.
  static bool GetPrizeSettingAnswer(Key::PrizeSetting* out);

  // Candidate lists and the parts of the decision, also used by the key searches and the
  // post-game calculator.
  static void MakeMonsterList(std::vector<int>* list, unsigned familyMask, unsigned categoryMask, bool allowHuge,
                              bool allowBossOnly, bool allowPost2, const EkRankTable& window);
  static void MakeMonsterList(std::vector<int>* list, unsigned familyMask, unsigned categoryMask, bool allowHuge,
                              bool allowBossOnly, bool allowPost2, int window);
  static int GetBossMonsterKind(unsigned familyMask, unsigned categoryMask, int material, bool allowHuge,
                                bool allowGiant, bool allowLarge, bool allowPost2, int exclude);
  static void GetSuiteMonsterList(std::vector<int>* list, unsigned familyMask, unsigned categoryMask, int material,
                                  bool allowPost2);
  // Removes every giant when removeAll, else every one after the first.
  static void DropOutGMonster(std::vector<int>* list, bool removeAll);
  static void DropOutMMonster(std::vector<int>* list);
  static void EraseTargetMonsterFromKindList(std::vector<int>* list, int kind);
  // Escorts for main until four party slots are used or no candidate fits; their count.
  static int SetupSuiteMonsterArray(const std::vector<int>& candidates, int main, int* out);
  // One random kind of the list, or -1 when it would not fit beside used slots.
  static int GetSuiteMonsterKind(const std::vector<int>& list, int used);
  // Six distinct valid skills; fewer than six valid ones give those in order, undrawn.
  static void GetRandomSkill(uint16_t* set);
  static bool IsOverLap(const uint16_t* set, int id);
  static bool IsTargetEkType(unsigned mask, int family);
  static int GetSizeClass(int kind);
  static int GetRank(int kind);
  static int GetFamily(int kind);

  // The shuffle every key world uses: position i swaps with i + j, j uniform in 0..n-1-i.
  static void KeyShuffle(std::vector<int>* list, std::mt19937& engine);
  // Uniform in 0..d from the low bits of each output, redrawn while above d.
  static uint32_t KeyUniform(std::mt19937& engine, uint32_t d);

  // Prizes.
  static void PreCalcPrize(Key::PrizeData* prize, unsigned char code, unsigned short value,
                           const Key::FirstKeywordData* first);
  static void CalcPrizeMonster(Key::PrizeData* prize, unsigned short value, const Key::FirstKeywordData* first);
  static void PreCalcPrizeEquip(Key::PrizeData* prize, unsigned short value);
  static void PreCalcPrizeMaterial(Key::PrizeData* prize, unsigned short value);
  static void PreCalcPrizeMaseki(Key::PrizeData* prize, unsigned short value, int count);
  static void CalcPrizeTrophy(Key::PrizeData* prize, unsigned short value);
  static void GetPrizeSetting(Key::PrizeSetting* setting, const Key::SecondKeywordData* second,
                              Key::RESULTRANK rank, int level);
  static void PostCalcPrize(Key::PrizeData* prize, unsigned char code, unsigned short value, Key::RESULTRANK rank,
                            int level, bool first);
  static void PostCalcPrizeEquip(Key::PrizeData* prize);
  static void PostCalcPrizeMaterial(Key::PrizeData* prize, Key::RESULTRANK rank, bool first);
  static void CalcPrizeExp(Key::PrizeData* prize, unsigned short value, Key::RESULTRANK rank, int level);
  static void CalcPrizeGold(Key::PrizeData* prize, unsigned short value, Key::RESULTRANK rank, int level);
  static float GetBasePrizeOdds(unsigned char index);
  static float GetPrizeOdds(int level, unsigned char index, Key::RESULTRANK rank);
  // Built beside the result screen: it needs the battle's skill set-up.
  static void SetUpSkillPrizeMonster(MONSTER_INFO* monster);

protected:
  const Key::AreaData* useArea() const;
  Key::PrizeSetting& prize() { return m_prize; }
  std::vector<int>& areaList() { return m_areaList; }
  // A stage on one fixed map: its area alone, the player at position 0, the given target.
  void SetFixedStage(int map, int targetKind);

private:
  static int skill(const uint16_t* set, int i) { return i >= 0 && i < kSkillNum ? set[i] : 0; }
  bool decideArea();

  std::vector<int> m_fieldMonsterList;
  std::vector<int> m_areaList;
  int m_useMonsterKind[kFieldKindMax] = {};
  int m_useMonsterNum = 0;
  int m_useMapId = kNone;
  int m_useSectionNo = kNone;
  int m_areaIndex = kNone;
  int m_playerPosIndex = kNone;
  int m_targetKind = kNone;
  int m_suiteKind[kSuiteMax] = {kNone, kNone, kNone};
  int m_suiteNum = 0;
  int m_secondKind = kNone;
  int m_secondSuiteKind[kSuiteMax] = {kNone, kNone, kNone};
  int m_secondSuiteNum = 0;
  uint16_t m_useSkill[kFieldKindMax][kSkillNum] = {};
  uint16_t m_targetSkill[kSkillNum] = {};
  uint16_t m_suiteSkill[kSuiteMax][kSkillNum] = {};
  uint16_t m_secondSkill[kSkillNum] = {};
  uint16_t m_secondSuiteSkill[kSuiteMax][kSkillNum] = {};
  Key::PrizeSetting m_prize{};
  int m_questMode = 0;
};
