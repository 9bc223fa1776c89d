/*
 * Counts one monster's experience gain up on a level gauge and then reports a level-up page by
 * page. RegistExp sets the amount, Update moves the gauge by m_speed per call, and RequestNext
 * steps through the pages afterwards. The SetExpGauge overloads turn a total, a fraction or the
 * next step into an experience position, from which milestones decides whether the gain is used up
 * or a level is crossed.
 */
#include "OldMenu/MenuBattleResultExp.h"

#include <algorithm>
#include <string>

#include "App/StaticInstance.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlPrm.h"
#include "Corvane/Common/GameFade.h"
#include "GameData/MnsPrm.h"
#include "OldMenu/tirro/LayoutManager.h"
#include "Script/MsgMacro.h"

const char* const MenuBattleResultExp::NAME[kPaneNum] = {
    "battle_result", "battle_result_parts_001", "battle_result_parts_002", "battle_result_parts_003",
    "battle_result_parts_004", "Window_00", "tb_standby_mon", "set_S1", "set_S2", "set_S3", "set_S4", "set_G1",
    "set_S1_G1", "set_G1_S1", "set_M1", "set_M2", "set_M1_S1", "set_S1_M1", "set_M1_S2", "set_S2_M1",
    "set_S1_M1_S1", "set_T1", "_LEVELUP",
};

const char* const MenuBattleResultExp::MonsterPanel::NAME[kPaneNum] = {
    "Null_mons_00", "tb_00", "tb_01", "tb_02", "tb_03", "tb_04", "gage_blue", "gage_max",
    "level_up_00", "txt_levelup", "txt_parameter", "tb_05", "tb_06", "tb_07", "tb_08", "_LEVELUP",
};

MenuBattleResultExp::MenuBattleResultExp(eMENU_ID_L id) : MenuLower(id) { SetPaneName(NAME, kPaneNum); }

namespace {
// Keeps a gauge fraction that should be whole from rounding below it.
constexpr float kEpsilon = 1.0f / 8388608.0f;
// The message macro slots the gains are written to.
constexpr int kSlot[4] = {0, 32, 64, 96};

bool lowerFadeEnded() {
  const Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeSub();
  return fade == nullptr || fade->isEnd();
}
}  // namespace

using Panel = MenuBattleResultExp::MonsterPanel;

Panel::MonsterPanel(tirro::LayoutBase* layout, const char* prefix, MonsterIconPane*, BTLMNS* monster)
    : m_layout(layout), m_monster(monster) {
  if (m_monster != nullptr) {
    m_level = m_monster->prm.level;
    m_table = GetNextLevelUpTbl(m_monster);
    m_tableSize = m_table != nullptr ? kLevelNum : 0;
  }
  if (layout != nullptr) layout->AddAnimation((std::string(prefix != nullptr ? prefix : "") + "_LEVELUP").c_str(), true);
  SetExpGauge(cur());
}

// The total before the gain. m_counted and m_target are offsets from it, so prm.exp must keep its
// old value until the count is over, or the gain would count twice.
int Panel::cur() const { return m_monster != nullptr ? m_monster->prm.exp : 0; }

int Panel::Start() const {
  const int i = m_level - 1;
  return i >= 0 && i < m_tableSize ? m_table[i] : 0;
}

int Panel::Next() const {
  // Past the table (the top level) the span is empty: the bar stays full.
  return m_level >= 0 && m_level < m_tableSize ? m_table[m_level] : Start();
}

int Panel::levelCap() const {
  const int cap = m_monster != nullptr && m_monster->info != nullptr ? SynGame_GetLevelLimit(m_monster->info->couple_plus)
                                                                       : 0;
  return cap > 0 && cap < kLevelNum ? cap : kLevelNum;
}

void Panel::RegistExp(int exp) {
  if (!m_disabled) m_target = exp;
}

// position is a total, and m_counted moves only to a level boundary or to the target. With a table
// of 0, 10, 30, cur() 4, level 1 and a target of 10, position 5 changes nothing, position 10 sets
// m_counted to 6 and the level to 2, and position 14 sets m_counted to 10, which ends the count.
void Panel::milestones(int position) {
  int increment = position - (cur() + m_counted);
  if (m_counted + increment >= m_target) {
    m_counted = m_target;
    increment = 0;
  }
  // No level beyond the table or the cap: there is no next level to reach.
  if (m_level >= 0 && m_level < m_tableSize && m_level < levelCap() && cur() + m_counted + increment >= Next()) {
    // This can pull m_counted back below the target set just above: an overshooting position
    // crosses one level per call, and the rest is counted in the next level.
    m_counted = Next() - cur();
    ++m_level;
    m_levelledUp = true;
  }
}

float Panel::SetExpGauge(int exp) {
  if (m_disabled) return static_cast<float>(m_gauge);
  const int span = Next() - Start();
  const int gauge = span > 0 ? static_cast<int>(static_cast<float>(kGaugeFull) * static_cast<float>(exp - Start()) /
                                                static_cast<float>(span))
                             : kGaugeFull;
  m_gauge = std::clamp(gauge, 0, kGaugeFull);
  // Comes after the gauge is computed, because it may raise the level: a total equal to Next()
  // shows 80 of the old level, not 0 of the new one.
  milestones(exp);
  return static_cast<float>(m_gauge);
}

void Panel::SetExpGauge(float fraction) {
  if (m_disabled) return;
  milestones(Start() + static_cast<int>((fraction + kEpsilon) * static_cast<float>(Next() - Start())));
}

void Panel::SetExpGauge() {
  if (m_disabled) return;
  int position;
  if (m_gauge >= kGaugeFull) {
    m_gauge = 0;
    position = Start();
  } else {
    m_gauge += m_speed;
    if (m_gauge >= kGaugeFull) {
      m_gauge = kGaugeFull;
      position = Next();
    } else {
      const float fraction = static_cast<float>(m_gauge) / static_cast<float>(kGaugeFull) + kEpsilon;
      position = Start() + static_cast<int>(fraction * static_cast<float>(Next() - Start()));
    }
  }
  milestones(position);
}

bool Panel::Update() {
  if (m_counted < m_target && !m_disabled && lowerFadeEnded()) SetExpGauge();
  // Tested again because the step may have ended the count. The result is also false while a fade
  // runs, so IsLowerExpEnd is the test for a finished count.
  return m_counted < m_target && !m_disabled && lowerFadeEnded();
}

void Panel::ExpSkip() {
  if (m_disabled) return;
  m_counted = m_target;
  int level = kLevelNum;
  for (int i = 0; i < kLevelNum && i < m_tableSize; ++i) {
    // The first entry above the total gives the level: a total of 14 against 0, 10, 30 stops at
    // index 2, the level that runs from 10 to 30.
    if (cur() + m_target < m_table[i]) {
      level = i;
      break;
    }
  }
  level = std::min(level, levelCap());
  if (m_monster != nullptr && level != m_monster->prm.level) m_levelledUp = true;
  m_level = level;
  SetExpGauge(cur() + m_target);
}

bool Panel::RequestNext() {
  if (!m_levelledUp || m_reportEnd) {
    m_reportEnd = true;
    return false;
  }
  ++m_page;
  return ShowParam();
}

// Pages 1 and 2 write two and four parameters from slot 0 up, so each page overwrites the one
// before. Without skill points the report ends on page 2, with them on page 3; a disabled panel
// goes on to page 4.
bool Panel::ShowParam() {
  const int skillPoints = m_monster != nullptr ? m_monster->skill_point_add : 0;
  switch (m_page) {
    case 1:
      if (m_monster != nullptr) {
        for (int i = 0; i < 2; ++i) SetMcrMesBuf_Num(m_monster->btlparam.prm[i], kSlot[i]);
      }
      return true;
    case 2:
      if (m_monster != nullptr) {
        for (int i = 0; i < 4; ++i) SetMcrMesBuf_Num(m_monster->btlparam.prm[i + 2], kSlot[i]);
      }
      if (skillPoints <= 0 && !m_disabled) m_reportEnd = true;
      return true;
    case 3:
      if (skillPoints > 0) SetMcrMesBuf_Num(skillPoints, kSlot[0]);
      if (!m_disabled) m_reportEnd = true;
      return skillPoints > 0;
    case 4:
      m_reportEnd = true;
      return m_disabled;
    default:
      return false;
  }
}
