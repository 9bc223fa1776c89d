/*
 * Declares three picture classes that track their own loading and a family of frames that differ
 * only in layout, tables and, for MenuBaseFrame005, the moment of loading. A picture is created
 * first and then driven by its caller, through the animation calls or through a result type. A
 * frame has no state of its own: it passes its static tables to MenuUpper, and the constants here
 * give the table sizes that the definitions must match.
 */
#pragma once

#include "OldMenu/MenuBase.h"

// Upper-screen pictures and frames of the older menus: each names one layout file and its
// panes. Nothing opens them by id.

class MenuBaseBattleStart : public MenuUpper {
public:
  // Sound id that StartAnim passes to sePlay; PlayAnimation starts the animation without it.
  static constexpr uint32_t kStartSe = 0x01000304;
  explicit MenuBaseBattleStart(eMENU_ID_U id) : MenuUpper(id) {}
  bool OnCreate() override;
  bool OnDestroy() override;
  void Update() override { MenuUpper::Update(); }
  void Load();
  // Does exactly what StopAnimation does: it switches the animation off and makes no call to
  // rewind it.
  void ResetAnim() { setAnim(false); }
  void StopAnimation() { setAnim(false); }
  void PlayAnimation() { setAnim(true); }
  void StartAnim();
  // Constant, so a caller that waits for the end goes on at once, even while the animation runs.
  bool IsAnimEnd() const { return true; }
  bool IsLoaded() const { return m_loaded; }

private:
  void setAnim(bool on);

  [[maybe_unused]] int32_t m_value = 0;
  // Tells that OnCreate has asked for the picture, not that a layout exists; GetLayout can still
  // give null.
  bool m_loaded = false;
};

class MenuGpLogo : public MenuUpper {
public:
  explicit MenuGpLogo(eMENU_ID_U id) : MenuUpper(id) {}
  bool OnCreate() override;
  bool OnDestroy() override;
  void Load();
  bool IsLoaded() const { return m_loaded; }

private:
  bool m_loaded = false;
};

// Creation and loading are separate steps here: OnCreate only notes that the menu exists, and the
// picture comes with Load.
class MenuGpResult : public MenuUpper {
public:
  // The values index the path and name tables in Load, so a new one needs an entry in both and a
  // wider range check there.
  enum ResultType { RESULT_TYPE_0 = 0, RESULT_TYPE_1 = 1, RESULT_TYPE_2 = 2 };
  explicit MenuGpResult(eMENU_ID_U id) : MenuUpper(id) {}
  bool OnCreate() override;
  bool OnDestroy() override;
  // A type outside 0 to 2 loads nothing.
  void Load(ResultType type);
  bool IsLoaded() const { return m_loaded; }
  bool IsCreated() const { return m_created; }

private:
  // Stays false after a Load with a type out of range, so a valid type can still follow.
  bool m_loaded = false;
  // Follows OnCreate and OnDestroy only and says nothing about the picture.
  bool m_created = false;
};

class MenuBaseFrame005 : public MenuUpper {
public:
  // Both the declared size of PANE_NAME_TBL and the count given to SetPaneName, so the two cannot
  // drift apart. The same holds for this constant in the frames below.
  static constexpr unsigned kPaneNum = 21;
  // The arrays of unknown bound get their length from the literals in the source file, so sizeof
  // cannot be used on them from this declaration.
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  explicit MenuBaseFrame005(eMENU_ID_U id);
  // The only frame with its own OnCreate, because its constructor does not load the layout.
  bool OnCreate() override;
};

// Constructing this frame already starts the load of its layout, as for the frames after it;
// create one only when the layout is wanted.
class MenuBaseFrame006 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 19;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  explicit MenuBaseFrame006(eMENU_ID_U id);
};

class MenuBaseFrame012 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 38;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  explicit MenuBaseFrame012(eMENU_ID_U id);
};

class MenuBaseFrame013 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 56;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  explicit MenuBaseFrame013(eMENU_ID_U id);
};

class MenuBaseFrame014 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 44;
  // Size of GROUP_NAME_TBL and the count given to SetGroupName; frames without this constant
  // register no groups.
  static constexpr unsigned kGroupNum = 2;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  static const char* const GROUP_NAME_TBL[kGroupNum];
  explicit MenuBaseFrame014(eMENU_ID_U id);
};

class MenuBaseFrame015 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 18;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  explicit MenuBaseFrame015(eMENU_ID_U id);
};

class MenuBaseFrame016 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 4;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  explicit MenuBaseFrame016(eMENU_ID_U id);
};

class MenuBaseFrame018 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 43;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  explicit MenuBaseFrame018(eMENU_ID_U id);
};

class MenuBaseFrame019 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 6;
  static constexpr unsigned kGroupNum = 1;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  static const char* const GROUP_NAME_TBL[kGroupNum];
  explicit MenuBaseFrame019(eMENU_ID_U id);
};

class MenuBaseFrame020 : public MenuUpper {
public:
  // The largest table here, mostly ten rows of seven panes: 1 + 70 + 5 gives 76.
  static constexpr unsigned kPaneNum = 76;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  explicit MenuBaseFrame020(eMENU_ID_U id);
};

class MenuBaseFrame026 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 33;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  explicit MenuBaseFrame026(eMENU_ID_U id);
};

class MenuBaseFrame027 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 38;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  explicit MenuBaseFrame027(eMENU_ID_U id);
};

class MenuBaseFrame029 : public MenuUpper {
public:
  // An odd count, since the last of the seven rows has no colon: 2 + 7 + 7 + 6 + 1 gives 23.
  static constexpr unsigned kPaneNum = 23;
  static constexpr unsigned kGroupNum = 1;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  static const char* const GROUP_NAME_TBL[kGroupNum];
  explicit MenuBaseFrame029(eMENU_ID_U id);
};

class MenuBaseFrame036 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 31;
  static constexpr unsigned kGroupNum = 1;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  static const char* const GROUP_NAME_TBL[kGroupNum];
  explicit MenuBaseFrame036(eMENU_ID_U id);
};

class MenuBaseFrame037 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 29;
  static constexpr unsigned kGroupNum = 1;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  static const char* const GROUP_NAME_TBL[kGroupNum];
  explicit MenuBaseFrame037(eMENU_ID_U id);
};

// Like MenuBaseFrame005, its table does not begin with RootPane, so index 0 is not the root in
// every frame.
class MenuBaseFrame058 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 5;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  explicit MenuBaseFrame058(eMENU_ID_U id);
};

class MenuBaseFrame064 : public MenuUpper {
public:
  static constexpr unsigned kPaneNum = 3;
  static const char16_t LYT_PATH[];
  static const char LYT_NAME[];
  static const char* const PANE_NAME_TBL[kPaneNum];
  explicit MenuBaseFrame064(eMENU_ID_U id);
};

