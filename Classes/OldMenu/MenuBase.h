/*
 * Defines the common base of the older menus, the lower and upper families built on it, and a few
 * simple menus of each. The manager is attached after construction with SetManager, and the base
 * then forwards menu and scene changes to it. Derived menus change behaviour through the virtual
 * hooks, while the base keeps the layout handles, name tables and flags. Lower menus add two
 * pop-up windows that take over key input while open; upper menus add a slide counted in frames.
 * Parent and child links are plain pointers within one family and own nothing.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Mobile/MathType.h"

// Forward declarations are enough for the pointers here, but MenuBase and MenuLower own some of
// these types through unique_ptr, so their constructors and destructors have to stay in the source
// file.
class FloatingWindow;
class HelpWindow;
class MenuButtonGuide;
class MenuManager;
class MenuUpper;
namespace tirro {
class LayoutBase;
class LayoutManager;
class LayoutResource;
}  // namespace tirro
namespace Vop {
class SceneBase;
}

// Ids of upper and lower menus; -1 is none.
using eMENU_ID_U = int;
using eMENU_ID_L = int;
constexpr int kMenuIdNone = -1;
// All bits set means no handle, so 0 counts as a real handle and is released like the others.
constexpr uint32_t kNoLayoutHandle = 0xFFFFFFFFu;

// An older menu: a plain object run by the menu manager, with a layout through the layout
// shim (always none here), per-frame hooks, key hooks, sounds, visibility and a delete flag.
class MenuBase {
public:
  // Names only the number of sounds. The sounds themselves are the plain values 0 to 9, cast to
  // this type; kSeNum sizes the id table and bounds GetSeId.
  enum eMENU_SE { kSeNum = 10 };

  explicit MenuBase(tirro::LayoutManager* layoutManager);
  virtual ~MenuBase();
  // A copy would hold the same layout handles, and both objects would release them.
  MenuBase(const MenuBase&) = delete;
  MenuBase& operator=(const MenuBase&) = delete;

  // An override should call the base version, as MenuLower does, or the update hooks and key input
  // stop.
  virtual void Update();
  virtual bool OnCreate() { return true; }
  virtual bool OnDestroy() { return true; }
  virtual void SetVisible(bool on);
  virtual void SetActive(bool on);
  virtual bool SetLytAnimFlg(bool on);
  // Records the flag for IsKeyLock. A lower menu sets it on the current upper menu through
  // LockUpperKeyInput.
  virtual void LockKeyInput(bool on) { m_keyLock = on; }
  // The base has no key source: it only asks whether the save supporter is busy.
  virtual bool KeyInput();
  virtual void OnUpdate() {}
  virtual void OnPostUpdate() {}
  virtual void OnSetVisible() {}
  // Neither MenuBase::KeyInput nor MenuLower::KeyInput calls these key hooks, so a menu that
  // relies on them needs a KeyInput, or some other caller, that does.
  virtual bool OnDecide() { return false; }
  virtual bool OnCancel() { return false; }
  virtual bool OnUp() { return false; }
  virtual bool OnDown() { return false; }
  virtual bool OnLeft() { return false; }
  virtual bool OnRight() { return false; }
  virtual bool OnL() { return false; }
  virtual bool OnR() { return false; }
  virtual bool OnX() { return false; }
  virtual bool OnY() { return false; }
  virtual bool OnStart() { return false; }
  virtual bool OnKey() { return false; }
  virtual void OnActive() {}
  virtual void OnInactive() {}
  // Null when there is no layout manager, or when the resource or the layout cannot be had. Of the
  // three flags only f3 has an effect: it is passed on to CreateLayout.
  virtual tirro::LayoutBase* LoadLayout(const char16_t* path, const char* name, bool f1, bool f2, bool f3);
  virtual tirro::LayoutBase* LoadLayoutFromLayoutResource(tirro::LayoutResource* resource, const char* name, bool f1,
                                                          bool f2, bool f3);
  virtual bool LoadLayoutFromResource(unsigned handle, const char* name, bool f1, bool f2, bool f3);

  bool CanKeyInput() const;
  bool ReleaseLayout();

  void SetPaneName(const char* const* table, unsigned count);
  void SetGroupName(const char* const* table, unsigned count);
  // Without a table the count is 0, so each index gives null and the null table is not read.
  const char* GetPaneName(unsigned i) const { return i < m_paneCount ? m_paneNames[i] : nullptr; }
  const char* GetGroupName(unsigned i) const { return i < m_groupCount ? m_groupNames[i] : nullptr; }
  bool SetPaneVisible(unsigned i, bool on);
  bool SetPaneVisible(const char* name, bool on);
  void SetGroupPaneVisible(unsigned, bool) {}

  bool GetVisible() const { return m_visible; }
  void SetDeleteFlg(bool on) { m_delete = on; }
  bool IsDelete() const { return m_delete; }
  bool IsFadeUpdate() const { return m_fadeUpdate; }
  bool IsKeyLock() const { return m_keyLock; }

  static uint32_t GetSeId(eMENU_SE se);
  static void PlayMenuSe(eMENU_SE se);
  static bool IsPlayMenuSe(eMENU_SE se);

  // Shortcuts to the manager the menu runs on; nothing without one.
  void ChangeUpper(eMENU_ID_U id);
  void ChangeLower(eMENU_ID_L id);
  void ChangeScene(std::unique_ptr<Vop::SceneBase> (*creator)());
  void ChangeSceneShopToField();

  void ClearTextPaneBuffer(tirro::LayoutBase*) {}
  void SetButtonGuideX() {}
  void SetButtonGuideY() {}
  void SetButtonGuideStart() {}

  MenuManager* GetManager() const { return m_manager; }
  void SetManager(MenuManager* manager) { m_manager = manager; }
  uint32_t GetLayoutResource() const { return m_layoutResource; }
  uint32_t GetLayoutHandle() const { return m_layoutHandle; }
  tirro::LayoutBase* GetLayout() const { return m_layout; }
  tirro::LayoutManager* GetLayoutManager() const { return m_layoutManager; }

private:
  // Null until SetManager is called, and so during construction. Work that needs the manager
  // belongs in later hooks such as OnCreate.
  MenuManager* m_manager = nullptr;
  uint32_t m_layoutResource = kNoLayoutHandle;
  uint32_t m_layoutHandle = kNoLayoutHandle;
  // Borrowed from the layout manager and valid only as long as m_layoutHandle is.
  tirro::LayoutBase* m_layout = nullptr;
  // Not owned and may be null, so each use tests it. If set, it must outlive the menu, because the
  // destructor releases the layout through it.
  tirro::LayoutManager* m_layoutManager;
  const char* const* m_paneNames = nullptr;
  unsigned m_paneCount = 0;
  const char* const* m_groupNames = nullptr;
  unsigned m_groupCount = 0;
  bool m_visible = true;
  bool m_fadeUpdate = false;
  // Starts true: IsDelete reports true until SetDeleteFlg(false) is called.
  bool m_delete = true;
  bool m_keyLock = false;
  // Made in the constructor and kept for the menu's whole life, so Exit is called on it without a
  // null test.
  std::unique_ptr<MenuButtonGuide> m_buttonGuide;
};

// Told when a lower menu's help window closes.
class HelpCallbackClass {
public:
  virtual ~HelpCallbackClass() = default;
  // Called by MenuLower::OnCloseHelpWindow once the window has been told to close.
  virtual void OnCloseHelp() = 0;
};

// Owns its help window and floating window from construction to destruction, which is why the
// accessors can return references. While either is open, KeyInput answers for that window and the
// save check of the base is not reached.
class MenuLower : public MenuBase {
public:
  explicit MenuLower(eMENU_ID_L id);
  ~MenuLower() override;

  void Update() override;
  bool KeyInput() override;

  // Sets one side of the link only; the parent's child pointer has to be set by its own SetChild
  // call.
  virtual void SetParent(MenuLower* parent) { m_parent = parent; }
  virtual void SetChild(MenuLower* child) { m_child = child; }
  virtual void OnActiveUpperMenu(MenuUpper*) {}
  // True only when the manager's current upper menu has this id and was given the lock state.
  virtual bool LockUpperKeyInput(eMENU_ID_U id, bool lock);
  virtual void OnCloseHelpWindow();
  virtual void OnOpenHelpWindow() {}
  virtual void OnCloseFloatingWindow();
  virtual void OnOpenFloatingWindow() { m_floatingSelected = false; }
  // A locked window gets no Update from the menu, but if open it still holds the key input.
  virtual void LockFloatingWindow(bool on) { m_floatingLock = on; }

  bool OpenHelpWindow(uint8_t group, uint8_t section, uint16_t number, uint8_t titleGroup, uint8_t titleSection,
                      uint16_t titleNumber);
  bool OpenHelpWindow(uint8_t group, uint8_t section, uint16_t number, const char16_t* title);
  bool OpenHelpWindow(const unsigned char* text, const unsigned char* title);
  bool OpenHelpWindow(const unsigned char* text, const char16_t* title);
  bool OpenHelpWindow(const unsigned char* text, const char* title);

  bool OpenFloatingWindow(uint8_t group, uint8_t section, uint16_t number, int select);
  bool OpenFloatingWindow(uint8_t group, uint8_t section, uint16_t number);
  bool OpenFloatingWindow(const unsigned char* text, int select);
  bool OpenFloatingWindow(const unsigned char* text);
  bool OpenFloatingWindowWithIcon(uint8_t group, uint8_t section, uint16_t number, int select);
  bool OpenFloatingWindowWithIcon(uint8_t group, uint8_t section, uint16_t number);
  void OnOpenFloatingWindowCommon();
  // Closes the window without going through the virtual OnCloseFloatingWindow, so extra work in an
  // override is not run.
  void CloseFloatingWindow();

  bool IsOpenWindow() const;
  int GetFloatingWindowSelectNo() const;

  MenuLower* GetParent() const { return m_parent; }
  MenuLower* GetChild() const { return m_child; }
  // Whether m is found down this menu's child links.
  bool IsChild(const MenuLower* m) const;
  eMENU_ID_L GetId() const { return m_id; }

  // Not owned. The callback must outlive its registration; pass null to remove it.
  void SetHelpCallback(HelpCallbackClass* callback) { m_helpCallback = callback; }
  void SetOpenSe(bool on) { m_openSe = on; }
  // Handed to the window as the last argument when it opens, so set it before the call; a later
  // change waits for the next opening.
  void SetFloatingOption(bool on) { m_floatingOption = on; }
  bool IsFloatingSelected() const { return m_floatingSelected; }
  void SetFloatingSelected(bool on) { m_floatingSelected = on; }
  HelpWindow& GetHelpWindow() { return *m_helpWindow; }
  FloatingWindow& GetFloatingWindow() { return *m_floatingWindow; }

private:
  bool afterFloatingOpen(bool opened);

  eMENU_ID_L m_id;
  HelpCallbackClass* m_helpCallback = nullptr;
  std::unique_ptr<HelpWindow> m_helpWindow;
  std::unique_ptr<FloatingWindow> m_floatingWindow;
  MenuLower* m_parent = nullptr;
  MenuLower* m_child = nullptr;
  bool m_openSe = false;
  bool m_floatingSelected = false;
  bool m_floatingLock = false;
  bool m_floatingOption = false;
};

// Adds a slide driven by frame count. SlideIn or SlideOut starts it, MoveWork must be called once
// per frame, and CalcSlidePos reads the offset without changing the state.
class MenuUpper : public MenuBase {
public:
  enum MOVE_DIR { kMoveDirNormal = 0, kMoveDirMirror = 1 };
  enum { kSlideNone = 0, kSlideIn = 1, kSlideOut = 2 };

  explicit MenuUpper(eMENU_ID_U id);

  virtual void SetParent(MenuUpper* parent) { m_parent = parent; }
  virtual void SetChild(MenuUpper* child) { m_child = child; }
  virtual void SlideIn(int frames, MOVE_DIR dir);
  virtual void SlideOut(int frames, MOVE_DIR dir);
  // Counts one frame of a slide; without a layout a slide ends at once.
  virtual void MoveWork();
  // Can still be true when IsMoveEnd is already true: after the last counted frame the state stays
  // set until the next MoveWork.
  virtual bool IsMove() const { return m_slideState != kSlideNone; }
  virtual bool IsLocalSlide() const { return false; }

  bool IsMoveEnd() const;
  void CalcSlidePos(Vop::Mobile::Vector2* pos) const;
  void CalcSlidePos(tirro::LayoutBase*) const {}

  MenuUpper* GetParent() const { return m_parent; }
  MenuUpper* GetChild() const { return m_child; }
  bool IsChild(const MenuUpper* m) const;
  eMENU_ID_U GetId() const { return m_id; }

protected:
  // Protected rather than private because MenuUpperEmpty advances the slide itself.
  int m_slideState = kSlideNone;
  MOVE_DIR m_dir = kMoveDirNormal;
  int m_slideFrames = 0;
  // Stays between 0 and m_slideFrames: each start resets it, and MoveWork stops counting at the
  // limit.
  int m_slideCount = 0;

private:
  eMENU_ID_U m_id;
  MenuUpper* m_parent = nullptr;
  MenuUpper* m_child = nullptr;
};

// Lower menu 49: nothing of its own.
class MenuLowerEmpty : public MenuLower {
public:
  explicit MenuLowerEmpty(eMENU_ID_L id) : MenuLower(id) {}
};

// An upper menu whose slide runs its frames without a layout.
class MenuUpperEmpty : public MenuUpper {
public:
  explicit MenuUpperEmpty(eMENU_ID_U id) : MenuUpper(id) {}
  void MoveWork() override;
};

// Keeps its layout in the handles of MenuBase, so the base destructor releases it and no OnDestroy
// is needed here.
class MenuLowerPlaneBG : public MenuLower {
public:
  explicit MenuLowerPlaneBG(eMENU_ID_L id) : MenuLower(id) {}
  bool OnCreate() override;
};

// Lower menu 3: the plain plane.
class MenuPlaneL : public MenuLower {
public:
  explicit MenuPlaneL(eMENU_ID_L id) : MenuLower(id) {}
  bool OnCreate() override;
  bool OnDestroy() override;
  void SetAlpha(float alpha) { m_alpha = alpha; }
  float GetAlpha() const { return m_alpha; }
  void Black(bool) {}
  const Vop::Mobile::Vector2& GetPos() const { return m_pos; }

private:
  Vop::Mobile::Vector2 m_pos;
  float m_alpha = 1.0f;
  // Kept apart from the handles in MenuBase, whose destructor does not know them; OnDestroy has to
  // run to free them.
  unsigned m_resource = kNoLayoutHandle;
  unsigned m_handle = kNoLayoutHandle;
  tirro::LayoutBase* m_planeLayout = nullptr;
};

class MenuPlaneU : public MenuUpper {
public:
  explicit MenuPlaneU(eMENU_ID_U id);
  void SetAlpha(float alpha) { m_alpha = alpha; }
  float GetAlpha() const { return m_alpha; }
  void Black(bool) {}
  const Vop::Mobile::Vector2& GetPos() const { return m_pos; }

private:
  Vop::Mobile::Vector2 m_pos;
  float m_alpha = 1.0f;
};
