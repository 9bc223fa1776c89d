#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "OldMenu/MenuStatus.h"

struct BTLMNS;
struct MONSTER_INFO;
class MenuPlaneU;

// The status conditions of one monster in battle, bad and good, each ordered for display, and
// the message text of one of them.
class MenuBattleStatusCondition {
public:
  enum CONDITION_SIDE { SIDE_BAD = 0, SIDE_GOOD = 1 };
  struct Entry {
    int16_t status;
    int16_t level;
    int16_t turns;
  };
  static constexpr int kTextSize = 128;
  // Message group and section of the condition texts.
  static constexpr int kMsgGroup = 4;
  static constexpr int kMsgSection = 3;

  MenuBattleStatusCondition() = default;
  virtual ~MenuBattleStatusCondition() = default;

  void Ready(const BTLMNS* monster);
  void DeleteCondition();
  int GetConditionNum(CONDITION_SIDE side) const;
  static bool GetConditionGood(const BTLMNS* monster, int status);
  bool IsStatus(short status) const;
  // The text of entry n of a side, in a buffer of kTextSize bytes always ended by the end
  // code; an entry outside the list gives the empty text.
  const unsigned char* GetCondition(CONDITION_SIDE side, int n);
  // Appends value in message digits; a negative value appends nothing.
  void CatNum(short value);
  const unsigned char* GetText() const { return m_text; }
  const std::vector<Entry>& GetList(CONDITION_SIDE side) const { return side == SIDE_BAD ? m_bad : m_good; }
  bool IsReady() const { return m_ready; }
  void ClearText();
  void CatMessage(unsigned short number);

private:
  std::vector<Entry> m_bad;
  std::vector<Entry> m_good;
  unsigned char m_text[kTextSize] = {};
  bool m_ready = false;
};

// The old status screen of a monster in battle: the kept-monster status with condition pages,
// parameters and tolerances from the battle, no family tree, and the details of enemies in
// some battles hidden.
class MenuBattleStatus : public MenuStatus {
public:
  static constexpr int PAGE_CONDITION = 5;
  static constexpr int kConditionsPerPage = 11;
  static constexpr int kEntryCondition = 8;

  explicit MenuBattleStatus(eMENU_ID_U id);
  ~MenuBattleStatus() override;

  bool OnCreate() override;
  bool OnDestroy() override;
  bool IsLoadResourceFile(int index) override { return index != 0 && index != 4; }
  void LoadResourceList() override;
  void ChangeStatusPage() override;
  unsigned SelectLytId() override;
  void DrawStatus() override;
  bool CheckDrawQuestion() override;
  int GetTolerLevel(unsigned char* levels, int i) override;

  void CreateMonsInfo();
  void DeleteMonsInfo();
  MONSTER_INFO* GetMonsInfo() const { return m_record.get(); }
  void ChangeStatusBtlMns(BTLMNS* monster);
  bool IsEncountMonsterMenu() const;
  unsigned NormalMnsSelectLytId();
  unsigned EncountMnsSelectLytId();
  void JoutaiInfo();
  void ParamUpDownTextArrow(int) {}
  BTLMNS* GetBtlMons() const;
  int GetParam(int kind) const;
  int GetStatus(int i) const;

  MenuBattleStatusCondition* GetCondition() const { return m_condition.get(); }
  bool IsEnemy() const { return m_enemy; }
  int GetConditionPage() const { return m_conditionPage; }
  int GetConditionPageLast() const { return m_conditionPageLast; }

  // Whether enemies of the battle type show only their base and condition pages.
  static bool IsEncountBattleType(int type);

private:
  void drawPage();
  unsigned layoutOfEntry() const;

  std::unique_ptr<MONSTER_INFO> m_record;
  std::unique_ptr<MenuBattleStatusCondition> m_condition;
  bool m_enemy = false;
  int m_conditionPageLast = 0;
  int m_conditionPage = 0;
  std::unique_ptr<MenuPlaneU> m_plane;
};
