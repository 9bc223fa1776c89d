#pragma once

#include <cstdint>

#include "OldMenu/MenuBaseMonsterFormation.h"

struct MONSTER_INFO;

// What the four families of older formation screens share: the screen state, the cursor
// (region and index), the last panel row, the family filter and the list page.
template <class Pane>
class MonsterFormationScreen : public Pane {
public:
  enum STATE {
    STATE_IDLE = 0,
    STATE_EXIT = 3,
    STATE_MSG_CLOSED = 4,
    STATE_SCROLL = 5,
    STATE_INACTIVE = 6,
    STATE_HELP = 7,
    STATE_HELP_OPEN = 8,
  };
  // A message the screen asked the lower floating window for (that window never opens here).
  struct Message {
    int group = -1;
    int section = -1;
    int number = -1;
  };
  static constexpr int kMsgGroup = 4;
  static constexpr int kPanelRows = 4;

  using Pane::Pane;

  int GetState() const { return m_state; }
  int GetRegion() const { return m_region; }
  int GetIndex() const { return m_index; }
  int GetPage() const { return m_page; }
  int GetPageNum() const { return m_pageNum; }
  int GetFilterNo() const { return m_filter; }
  const Message& GetLastMessage() const { return m_message; }
  void SetCursorPos(int region, int index) {
    m_region = region;
    m_index = index;
  }

protected:
  static void se(int n) { MenuBase::PlayMenuSe(static_cast<MenuBase::eMENU_SE>(n)); }
  void showMessage(int section, int number) {
    m_message = Message{kMsgGroup, section, number};
    this->OpenFloatingWindow(static_cast<uint8_t>(kMsgGroup), static_cast<uint8_t>(section),
                             static_cast<uint16_t>(number));
  }
  // A message closed or the help opened last frame; a drag on the slider scrolls the list.
  void stepState() {
    if (m_state == STATE_MSG_CLOSED) {
      m_state = STATE_IDLE;
    } else if (m_state == STATE_HELP_OPEN) {
      m_state = STATE_HELP;
    }
    if (m_state == STATE_IDLE || m_state == STATE_SCROLL) {
      int page = m_page;
      const bool dragging = this->GetScroll()->TouchWork(&page, m_pageNum);
      m_state = dragging ? STATE_SCROLL : STATE_IDLE;
      if (page != m_page && page >= 0 && page < m_pageNum) {
        m_page = page;
        se(0);
      }
    }
  }
  static int pagesOf(int size, int add, int perPage) {
    const int pages = (size + add) / perPage;
    return pages < 1 ? 1 : pages;
  }

  int m_state = STATE_IDLE;
  int m_region = 0;
  int m_index = 0;
  int m_lastRegion = 0;
  int m_lastRow = 0;
  int m_filter = 0;
  int m_page = 0;
  int m_pageNum = 1;
  Message m_message;
};

namespace MonsterFormation {
// Whether a record names a kept monster that can still fight.
bool IsAlive(const MONSTER_INFO* monster);
bool AnyAlive(MONSTER_INFO* const* four);
// Copies every kept monster's sleep flag out, or writes the copies back.
void SaveSleepFlags(uint8_t* flags);
void RestoreSleepFlags(const uint8_t* flags);

// One monster slot whose death flag the screen shows overridden.
struct DeathBackup {
  MONSTER_INFO* monster = nullptr;
  uint8_t death = 0;
};
// Shows each party and standby monster as dead when the battle monster of its slot takes part
// and is dead; the flags as they were go to backup (8 entries).
void OverrideDeathFromBattle(MONSTER_INFO* const* party, MONSTER_INFO* const* standby, DeathBackup* backup);
void RestoreDeath(DeathBackup* backup);
void SaveDeath(MONSTER_INFO* const* party, MONSTER_INFO* const* standby, DeathBackup* backup);
}  // namespace MonsterFormation

// The cursor of the screens with panels, family tabs, a paged grid of 3 x 4 and buttons (A
// and D): the regions' numbers differ between the two.
template <class Pane>
class MonsterFormationGridScreen : public MonsterFormationScreen<Pane> {
public:
  using Base = MonsterFormationScreen<Pane>;
  static constexpr int kCols = 3;
  static constexpr int kRows = 4;
  static constexpr int kTabs = 9;
  struct Regions {
    int panelFirst;
    int panelLast;
    int tabs;
    int grid;
    int buttons;
  };

  using Base::Base;

  virtual bool SetFilter(int filter) = 0;
  virtual int GetBtnNum() const { return 2; }
  int CancelButton() const { return GetBtnNum() == 2 ? 1 : 2; }

protected:
  virtual Regions regions() const = 0;

  bool isPanel(int region) const { return region >= regions().panelFirst && region <= regions().panelLast; }
  void leavePanel() {
    this->m_lastRegion = this->m_region;
    this->m_lastRow = this->m_index;
  }
  void toButton(int index) {
    this->m_region = regions().buttons;
    this->m_index = index;
  }

  bool moveRight(bool right) {
    const Regions r = regions();
    int& region = this->m_region;
    int& index = this->m_index;
    if (isPanel(region)) {
      if (right ? region < r.panelLast : region > r.panelFirst) {
        region += right ? 1 : -1;
      } else if (right) {
        leavePanel();
        region = r.grid;
        index = (index % kRows) * kCols;
      } else {
        leavePanel();
        region = r.tabs;
        index = this->m_filter;
      }
    } else if (region == r.grid) {
      const int col = index % kCols;
      const int row = index / kCols;
      if (right && col < kCols - 1) {
        ++index;
      } else if (!right && col > 0) {
        --index;
      } else if (right) {
        region = r.tabs;
        index = this->m_filter;
      } else {
        region = r.panelLast;
        index = row;
      }
    } else if (region == r.tabs) {
      if (right) {
        region = r.panelFirst;
        index = this->m_lastRow;
      } else {
        region = r.grid;
        index = kCols - 1;
      }
    } else if (region == r.buttons) {
      if (GetBtnNum() != 2) return false;
      index = index == 0 ? 1 : 0;
    } else {
      return false;
    }
    return true;
  }

  bool moveUp(bool up) {
    const Regions r = regions();
    int& region = this->m_region;
    int& index = this->m_index;
    const int d = up ? -1 : 1;
    if (isPanel(region)) return false;
    if (region == r.tabs) {
      index = (index + d + kTabs) % kTabs;
      SetFilter(index);
      return true;
    }
    if (region == r.grid) {
      const int col = index % kCols;
      int row = index / kCols + d;
      if (row < 0 || row >= kRows) {
        const int page = this->m_page + d;
        if (page < 0 || page >= this->m_pageNum) {
          toButton(CancelButton());
          return true;
        }
        this->m_page = page;
        row = up ? kRows - 1 : 0;
        Base::se(0);
      }
      index = row * kCols + col;
      return true;
    }
    if (region == r.buttons) {
      if (index == 1) {
        region = r.grid;
        this->m_page = up ? this->m_pageNum - 1 : 0;
        index = up ? (kRows - 1) * kCols : 0;
      } else {
        region = isPanel(this->m_lastRegion) ? this->m_lastRegion : r.panelFirst;
        index = up ? kRows - 1 : 0;
      }
      return true;
    }
    return false;
  }
};
