#pragma once

#include <array>
#include <memory>

#include "OldMenu/MenuBase.h"

struct MONSTER_INFO;
class MenuCornerCursor;
class MonsterList;

// The slider beside a paged list: answers where the knob stands for a page and where a touch
// lies against it. Integer arithmetic; the range is the track height less the knob height.
class ScrollController {
public:
  ScrollController() = default;
  virtual ~ScrollController() = default;

  bool Init() { return false; }
  void Exit();
  bool SetSlider(int, int) { return false; }
  bool TouchWork(int*, int) { return false; }
  // The top of the knob for page index of count.
  int GetPosY(int index, int count) const;
  // 0 on the knob, -1 above it, 1 otherwise.
  int GetSliderPos(int tx, int ty, int page, int pages) const;
  // 0 inside the band around the knob of page, -1 at or above its low edge, 1 otherwise.
  int GetSliderPage(int tx, int ty, int page, int pages) const;

  void SetGeometry(int x, int y, int knobWidth, int knobHeight, int trackHeight);
  int GetKnobWidth() const { return m_knobWidth; }
  int GetKnobHeight() const { return m_knobHeight; }
  int GetTrackHeight() const { return m_trackHeight; }

private:
  int range() const { return m_trackHeight - m_knobHeight; }

  int m_x = 0;
  int m_y = 0;
  [[maybe_unused]] int m_word0 = 0;
  [[maybe_unused]] int m_word1 = 0;
  int m_knobWidth = 0;
  int m_knobHeight = 0;
  int m_trackHeight = 0;
  [[maybe_unused]] int m_word2 = 0;
  [[maybe_unused]] int m_word3 = 0;
};

// A lower-screen pane of the older formation screens: a layout, a paged monster list with its
// slider, corner cursors and the monster the upper screen should show.
class MenuBaseMonsterFormation : public MenuLower {
public:
  static constexpr int kCursorNum = 4;
  static constexpr eMENU_ID_U kStatusUpper = 8;

  explicit MenuBaseMonsterFormation(eMENU_ID_L id);
  ~MenuBaseMonsterFormation() override;

  bool OnCreate() override { return true; }
  bool OnDestroy() override;
  void OnUpdate() override;
  void OnActiveUpperMenu(MenuUpper* upper) override;
  void SetVisible(bool show) override;
  virtual bool InputPad() { return false; }
  virtual bool UpdateUpperMenu();
  // Shows the corner cursors of a cursor kind; false for a kind the pane has not.
  virtual bool SetCursor(int kind, int) { (void)kind; return false; }
  virtual void SetCursorAnimation(bool) {}

  MonsterList* GetList() const { return m_list.get(); }
  ScrollController* GetScroll() const { return m_scroll.get(); }
  MenuCornerCursor* GetCursor(int i) const;
  // The screen owns the cursors it makes through the pane.
  void SetCursorObject(int i, std::unique_ptr<MenuCornerCursor> cursor);
  void SetShownMonster(MONSTER_INFO* monster) { m_shown = monster; }
  MONSTER_INFO* GetShownMonster() const { return m_shown; }
  MONSTER_INFO* GetSentMonster() const { return m_sent; }
  void SetSlideUpper(bool on) { m_slideUpper = on; }
  bool IsSlideUpper() const { return m_slideUpper; }
  void SetRecover(bool on) { m_recover = on; }
  bool IsRecover() const { return m_recover; }

protected:
  void deleteCursors();
  void showCursor(int i, bool on);
  void animateCursor(int i, bool on);
  // Loads the pane's layout and puts its cursors on kind 0.
  bool createPane(const char16_t* path, const char* name);

private:
  std::array<std::unique_ptr<MenuCornerCursor>, kCursorNum> m_cursors;
  MONSTER_INFO* m_shown = nullptr;
  MONSTER_INFO* m_sent = nullptr;
  std::unique_ptr<ScrollController> m_scroll;
  std::unique_ptr<MonsterList> m_list;
  bool m_slideUpper = true;
  bool m_recover = true;
};

class MenuBaseMonsterFormation001 : public MenuBaseMonsterFormation {
public:
  static constexpr unsigned kPaneNum = 71;
  static constexpr unsigned kGroupNum = 11;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  static const char* const GROUP_NAME_TBL[kGroupNum];

  explicit MenuBaseMonsterFormation001(eMENU_ID_L id);
  bool OnCreate() override;
  bool OnDestroy() override;
  bool SetCursor(int kind, int) override;
  void SetCursorAnimation(bool on) override;
};

class MenuBaseMonsterFormation002 : public MenuBaseMonsterFormation {
public:
  static constexpr unsigned kPaneNum = 17;
  static constexpr unsigned kGroupNum = 7;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  static const char* const GROUP_NAME_TBL[kGroupNum];

  explicit MenuBaseMonsterFormation002(eMENU_ID_L id);
  bool OnCreate() override;
  bool OnDestroy() override;
  bool SetCursor(int kind, int) override;
  void SetCursorAnimation(bool on) override;
};

class MenuBaseMonsterFormation003 : public MenuBaseMonsterFormation {
public:
  static constexpr unsigned kPaneNum = 24;
  static constexpr unsigned kGroupNum = 5;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  static const char* const GROUP_NAME_TBL[kGroupNum];

  explicit MenuBaseMonsterFormation003(eMENU_ID_L id);
  bool OnCreate() override;
  bool OnDestroy() override;
  bool SetCursor(int kind, int) override;
  void SetCursorAnimation(bool on) override;
};

class MenuBaseMonsterFormation004 : public MenuBaseMonsterFormation {
public:
  static constexpr unsigned kPaneNum = 33;
  static constexpr unsigned kGroupNum = 11;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  static const char* const GROUP_NAME_TBL[kGroupNum];

  explicit MenuBaseMonsterFormation004(eMENU_ID_L id);
  bool OnCreate() override;
  bool OnDestroy() override;
  bool SetCursor(int kind, int) override;
  void SetCursorAnimation(bool on) override;
};

