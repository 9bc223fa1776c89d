/*
 * Holds small display widgets whose setters mostly have empty bodies, along with the monster text
 * plates built on a layout. A plate either loads its own layout resource or works on one handed to
 * it, and a flag remembers which, so that release can tell them apart. MenuPlateText004Manager
 * keeps up to four such plates and the resource handle they share. Layouts, managers and monsters
 * are held as raw pointers that the widgets do not own, so those objects have to outlive them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Mobile/MathType.h"
#include "OldMenu/MenuBase.h"
#include "OldMenu/tirro/LayoutManager.h"

// Both types stay incomplete in this header: pointers to them are fine here, but code that reads a
// member or deletes one must include the full definition.
struct MONSTER_INFO;
class MonsterIconPaneEx;

// The small widgets of the older menus. On the layout shim they have nothing to draw: what
// stays is what they load, own and release, and the flags they set on a layout when they have
// one.

class MenuButtonGuide {
public:
  virtual ~MenuButtonGuide() = default;
  void Exit() {}
};

class MenuDesignFont {
public:
  virtual ~MenuDesignFont() = default;
  void Exit() {}
};

class MenuColorFrame {
public:
  // Neither pointer is owned: the default destructor frees nothing, so the layout and the resource
  // must stay alive for as long as the frame is used.
  MenuColorFrame(tirro::LayoutBase* layout, tirro::LayoutResource* resource) : m_layout(layout), m_resource(resource) {}
  virtual ~MenuColorFrame() = default;
  tirro::LayoutBase* GetLayout() const { return m_layout; }
  tirro::LayoutResource* GetResource() const { return m_resource; }

private:
  tirro::LayoutBase* m_layout;
  tirro::LayoutResource* m_resource;
};

class MenuCornerCursor {
public:
  explicit MenuCornerCursor(tirro::LayoutBase* layout) : m_layout(layout) {}
  virtual ~MenuCornerCursor() = default;
  void SetVisible(bool) {}
  void SetPos(const Vop::Mobile::Vector3&) {}
  void EnableAnimation(bool) {}
  void SetSize(unsigned, unsigned) {}
  void PlayAnimation() {
    // A cursor made without a layout is allowed; starting and stopping the animation then do
    // nothing.
    if (m_layout != nullptr) m_layout->SetAnimFlg(true);
  }
  void StopAnimation() {
    if (m_layout != nullptr) m_layout->SetAnimFlg(false);
  }

private:
  tirro::LayoutBase* m_layout;
  std::vector<Vop::Mobile::Vector3> m_corners;
};

// Reads its layout file once, when made, and frees it with itself.
class MenuPageIcon {
public:
  MenuPageIcon();
  virtual ~MenuPageIcon();
  MenuPageIcon(const MenuPageIcon&) = delete;
  MenuPageIcon& operator=(const MenuPageIcon&) = delete;
  // Empties the codes only. The resource and its set stay until the icon is destroyed, so
  // GetResourceSet still gives the same pointer after Exit.
  void Exit() { m_codes.clear(); }
  void SetPage(void* /*pane*/, int, int, int, int) {}
  // The set still belongs to the icon: the pointer must not be freed or kept past the icon's life,
  // and it is null when no set was made.
  const tirro::LayoutResource::ResourceSet* GetResourceSet() const { return m_set.get(); }

private:
  // Members are destroyed in reverse order, so with this order the set goes before the resource.
  // Keep m_resource declared first if the set relies on it.
  std::unique_ptr<tirro::LayoutResource> m_resource;
  std::unique_ptr<tirro::LayoutResource::ResourceSet> m_set;
  std::vector<uint16_t> m_codes;
};

class MenuPlateTextBase {
public:
  explicit MenuPlateTextBase(tirro::LayoutManager* manager) : m_layoutManager(manager) {}
  virtual ~MenuPlateTextBase();
  // A copy would carry the same handle together with the same ownership flag, and two plates could
  // then release one resource.
  MenuPlateTextBase(const MenuPlateTextBase&) = delete;
  MenuPlateTextBase& operator=(const MenuPlateTextBase&) = delete;

  // Keeps the pointer, not a copy of the record, so the monster must stay valid while the plate
  // can still hand it out through GetMonster.
  virtual void SetMonster(MONSTER_INFO* monster, bool flag) {
    m_monster = monster;
    m_monsterFlag = flag;
  }
  virtual void SetVisible(bool on) {
    // Without a layout the request is dropped, not remembered: hiding a plate before its layout is
    // loaded has no effect on the layout loaded later.
    if (m_layout != nullptr) m_layout->SetVisible(on);
  }
  // Answers false both for a hidden layout and for a plate that has none.
  virtual bool GetVisible() const { return m_layout != nullptr && m_layout->IsVisible(); }

  // The plate owns a resource it loads itself, not one it is given.
  bool LoadLayout(const char16_t* path, const char* name, bool, bool);
  bool LoadLayoutFromResource(unsigned resource, const char* name, bool, bool);
  void ReleaseLayout();
  tirro::LayoutBase* GetLayoutBase() const { return m_layout; }
  bool OwnsResource() const { return m_ownResource; }
  unsigned GetResourceHandle() const { return m_resource; }
  MONSTER_INFO* GetMonster() const { return m_monster; }

private:
  [[maybe_unused]] tirro::LayoutManager* m_layoutManager;
  tirro::LayoutBase* m_layout = nullptr;
  MONSTER_INFO* m_monster = nullptr;
  [[maybe_unused]] uint32_t m_word = 0;
  unsigned m_resource = kNoLayoutHandle;
  unsigned m_handle = kNoLayoutHandle;
  // Starts as true although nothing is loaded yet, so OwnsResource alone does not prove that a
  // resource exists; compare the handle with kNoLayoutHandle as well.
  bool m_ownResource = true;
  bool m_monsterFlag = false;
};

class MenuPlateText_004 : public MenuPlateTextBase {
public:
  static const char16_t* const LYT_PATH;
  static const char* const LYT_NAME;
  static const char* const PANE_NAME_TBL[22];

  // Resource kNoLayoutHandle: the plate loads its own layout file.
  MenuPlateText_004(tirro::LayoutManager* manager, unsigned resource, MonsterIconPaneEx* icons);
  ~MenuPlateText_004() override;

  // Pure in this class, so its constructor and destructor cannot rely on it: the size class is
  // known only once the subclass part exists.
  virtual int GetPlateSize() const = 0;

  void SetIcon(const MONSTER_INFO* monster);
  void SetLv(const MONSTER_INFO*) {}
  void SetName(const MONSTER_INFO*) {}
  void SetTactics(const MONSTER_INFO*) {}
  void SetSex(const MONSTER_INFO*) {}
  void SetRank(const MONSTER_INFO*) {}
  void SetPos(const Vop::Mobile::Vector3&) {}
  void SetVisibleBaseColorR() {}
  void SetVisibleBaseColorB() {}
  // Stores the table's address only. The table needs at least count entries and must outlive the
  // plate or be replaced by another call.
  void SetPaneName(const char* const* names, unsigned count) {
    m_paneNames = names;
    m_paneCount = count;
  }
  // The index is unsigned, so one check covers both ends: with 22 names, 21 is the last valid
  // index, while 22 or a converted -1 gives null.
  const char* GetPaneName(unsigned i) const { return i < m_paneCount ? m_paneNames[i] : nullptr; }
  // The size class the icon was set for.
  int GetIconSize() const { return m_size; }

private:
  [[maybe_unused]] MonsterIconPaneEx* m_icons;
  std::unique_ptr<MenuDesignFont> m_font0;
  std::unique_ptr<MenuDesignFont> m_font1;
  // Neither this pointer nor the count has a default value, so the constructor must set both
  // before GetPaneName may be called.
  const char* const* m_paneNames;
  unsigned m_paneCount;
  int m_size = 0;
};

// The four subclasses differ only in the size class they report: S is 0, M is 1, G is 2 and T is
// 3, the range CreatePlate accepts.
class MenuPlateText_004S : public MenuPlateText_004 {
public:
  using MenuPlateText_004::MenuPlateText_004;
  int GetPlateSize() const override { return 0; }
};
class MenuPlateText_004M : public MenuPlateText_004 {
public:
  using MenuPlateText_004::MenuPlateText_004;
  int GetPlateSize() const override { return 1; }
};
class MenuPlateText_004G : public MenuPlateText_004 {
public:
  using MenuPlateText_004::MenuPlateText_004;
  int GetPlateSize() const override { return 2; }
};
class MenuPlateText_004T : public MenuPlateText_004 {
public:
  using MenuPlateText_004::MenuPlateText_004;
  int GetPlateSize() const override { return 3; }
};

class MenuPlateText_001Ex {
public:
  MenuPlateText_001Ex();
  // Setup is separate from construction: until this has run, the pointers are null and the handle
  // is kNoLayoutHandle.
  bool Init(tirro::LayoutManager* manager, unsigned resource, MonsterIconPaneEx* icons);
  // The class declares no destructor. The fonts are freed with the object, but the raw layout
  // pointer and its handle are not, so destroying the object does not replace this call.
  void Exit();
  void SetIcon(const MONSTER_INFO*) {}
  void SetLv(const MONSTER_INFO*, bool) {}
  void SetRank(const MONSTER_INFO*, bool) {}
  void SetName(const MONSTER_INFO*) {}
  void SetSex(const MONSTER_INFO*) {}
  void SetVisible(bool) {}
  const char16_t* GetFilePath() const { return nullptr; }

private:
  MonsterIconPaneEx* m_icons = nullptr;
  tirro::LayoutManager* m_layoutManager = nullptr;
  tirro::LayoutBase* m_layout = nullptr;
  unsigned m_handle = kNoLayoutHandle;
  std::unique_ptr<MenuDesignFont> m_font0;
  std::unique_ptr<MenuDesignFont> m_font1;
};

// Up to four monster plates on one shared layout resource.
class MenuPlateText004Manager {
public:
  static constexpr int kPlateNum = 4;

  MenuPlateText004Manager();
  // Has to be defined where MonsterIconPaneEx is complete, because destroying m_icons deletes one.
  // An inline default here would not do.
  virtual ~MenuPlateText004Manager();
  MenuPlateText004Manager(const MenuPlateText004Manager&) = delete;
  MenuPlateText004Manager& operator=(const MenuPlateText004Manager&) = delete;

  void Init(tirro::LayoutManager* manager);
  // A plate of that size class; none outside 0 to 3.
  std::unique_ptr<MenuPlateText_004> CreatePlate(unsigned char size) const;
  // The index of the new plate; -1 (nothing made) with four plates already or a size class
  // without a plate.
  int AddCreatePlate(const MONSTER_INFO* monster);
  // Ends up in the same path as AddCreatePlate, including its -1 result, which callers have to
  // check before using the index.
  int AddCreatePlateRank(const MONSTER_INFO* monster) { return AddCreatePlate(monster); }
  MenuPlateText_004* GetPlate(int i) const;
  int GetPlateCount() const { return m_count; }
  void SetVisibleAll(bool on);
  void SetPlateColorR();
  void UpdateRelease();
  void DeletePlateAll();

private:
  std::unique_ptr<MenuPlateText_004> m_plates[kPlateNum];
  int m_count = 0;
  std::unique_ptr<MonsterIconPaneEx> m_icons;
  unsigned m_resource = kNoLayoutHandle;
  tirro::LayoutManager* m_layoutManager = nullptr;
};

// The upper menu with the key present picture.
class MenuPresentKeyU : public MenuUpper {
public:
  explicit MenuPresentKeyU(eMENU_ID_U id) : MenuUpper(id) {}
  bool OnCreate() override;
  bool OnDestroy() override;
};
