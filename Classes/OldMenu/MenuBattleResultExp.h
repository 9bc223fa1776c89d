#pragma once

#include <cstdint>

#include "OldMenu/MenuBase.h"

struct BTLMNS;
class MonsterIconPane;

// The older battle result lower menu. The menu itself only answers fixed values; a monster
// panel fills the experience gauge in steps of 1/80 of a level, stops at the experience gained
// and then reports the gains of a level-up page by page.
class MenuBattleResultExp : public MenuLower {
public:
  static constexpr unsigned kPaneNum = 23;
  static const char* const NAME[kPaneNum];

  class MonsterPanel {
  public:
    static constexpr int kGaugeFull = 80;
    static constexpr int kLevelNum = 100;
    static constexpr unsigned kPaneNum = 16;
    static const char* const NAME[kPaneNum];

    MonsterPanel(tirro::LayoutBase* layout, const char* prefix, MonsterIconPane* icon, BTLMNS* monster);
    virtual ~MonsterPanel() = default;
    MonsterPanel(const MonsterPanel&) = delete;
    MonsterPanel& operator=(const MonsterPanel&) = delete;

    void RegistExp(int exp);
    float SetExpGauge(int exp);
    void SetExpGauge(float fraction);
    void SetExpGauge();
    bool Update();
    void ExpSkip();
    bool IsLevelUp() const { return m_levelledUp; }
    void SetLevelUp() { m_levelledUp = true; }
    bool IsLowerExpEnd() const { return m_counted == m_target || m_disabled; }
    bool IsLowerEnd() const { return m_reportEnd; }
    bool RequestNext();
    bool ShowParam();

    void SetSpeed(int speed) { m_speed = speed; }
    void SetDisable(bool on) { m_disabled = on; }
    int GetGauge() const { return m_gauge; }
    int GetCounted() const { return m_counted; }
    int GetTarget() const { return m_target; }
    int GetLevel() const { return m_level; }
    int GetPage() const { return m_page; }
    // The total experience at the start of the shown level and at the next; a level outside
    // the table reads as a span of 0.
    int Start() const;
    int Next() const;

  private:
    int cur() const;
    // The highest level the monster may reach: its cap, within the table.
    int levelCap() const;
    void milestones(int position);

    [[maybe_unused]] tirro::LayoutBase* m_layout;
    BTLMNS* m_monster;
    int32_t m_target = 0;
    int32_t m_counted = 0;
    int32_t m_gauge = 0;
    int32_t m_level = 0;
    const int32_t* m_table = nullptr;
    int32_t m_tableSize = 0;
    int32_t m_speed = 0;
    int32_t m_page = 0;
    bool m_disabled = false;
    bool m_levelledUp = false;
    bool m_reportEnd = false;
  };

  explicit MenuBattleResultExp(eMENU_ID_L id);

  bool OnCreate() override { return true; }
  bool OnDestroy() override { return true; }
  void OnUpdate() override {}
  virtual void Exit() {}
  void Init(int) {}
  void SetExpSkip() {}
  void SetStandbyLevelUp() {}
  void RequestNext() {}
  void MoveMonsterPos(unsigned) {}
  bool IsLevelUp() const { return false; }
  bool IsLowerExpUpAnim() const { return false; }
  bool IsLowerExpEnd() const { return false; }
  bool IsLowerEnd() const { return true; }

private:
  [[maybe_unused]] int32_t m_value = 0;
  [[maybe_unused]] int64_t m_wide = 0;
  [[maybe_unused]] MonsterPanel* m_panels[4] = {};
  [[maybe_unused]] int16_t m_short = 0;
  [[maybe_unused]] bool m_flag = false;
};

// Lower menu 291.
class MenuBattleResultExp_Def : public MenuBattleResultExp {
public:
  explicit MenuBattleResultExp_Def(eMENU_ID_L id) : MenuBattleResultExp(id) {}
  void Exit() override {}
};
