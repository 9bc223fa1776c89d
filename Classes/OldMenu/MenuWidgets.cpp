/*
 * Implements small layout widgets for the older menus, chiefly the monster plates and the manager
 * that holds up to four of them. The manager loads one plate resource in Init and lends it, with
 * its icon pane, to the plates it makes, so Init comes before AddCreatePlate. A plate can also
 * load a resource of its own, and a flag records which case applies at release. Plates have to go
 * before the shared resource is unloaded.
 */
#include "OldMenu/MenuWidgets.h"

#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "OldMenu/IconPane.h"

using LM = tirro::LayoutManager;

// --- MenuPageIcon ---

MenuPageIcon::MenuPageIcon()
    : m_resource(std::make_unique<tirro::LayoutResource>()),
      m_set(tirro::LayoutResource::LoadAndAdd(u"rom:/data/Layout/common/page_icon.arc")) {}

MenuPageIcon::~MenuPageIcon() = default;

// --- MenuPlateTextBase ---

MenuPlateTextBase::~MenuPlateTextBase() { ReleaseLayout(); }

// Loads the resource itself and marks it as owned, so ReleaseLayout will unload it. The two
// unnamed flags have no effect here.
bool MenuPlateTextBase::LoadLayout(const char16_t* path, const char* name, bool, bool) {
  m_resource = LM::LoadLayoutResource(path, false);
  m_handle = LM::CreateLayout(m_resource, name, false);
  m_layout = LM::GetLayout(m_handle);
  m_ownResource = true;
  return m_layout != nullptr;
}

bool MenuPlateTextBase::LoadLayoutFromResource(unsigned resource, const char* name, bool, bool) {
  m_resource = resource;
  m_handle = LM::CreateLayout(resource, name, false);
  m_layout = LM::GetLayout(m_handle);
  // The resource belongs to the caller and may serve other plates, so release destroys the layout
  // and leaves the resource loaded.
  m_ownResource = false;
  return m_layout != nullptr;
}

void MenuPlateTextBase::ReleaseLayout() {
  // A null layout means there is nothing to release. This makes a second call harmless, which
  // matters because the derived destructor and the base destructor both call it.
  if (m_layout == nullptr) return;
  // The layout goes before the resource it was created from.
  LM::DestroyLayout(m_handle);
  if (m_ownResource) LM::UnloadLayoutResource(m_resource);
  m_layout = nullptr;
}

// --- MenuPlateText_004 ---

const char16_t* const MenuPlateText_004::LYT_PATH = u"rom:/data/Layout/menu/plate_text_004.arc";
const char* const MenuPlateText_004::LYT_NAME = "plate_text_004";
// The order is fixed by position, and the count of 22 is repeated in the constructor as
// m_paneCount; change both together.
const char* const MenuPlateText_004::PANE_NAME_TBL[22] = {
    "iconbase_red_00", "iconbase_blue_00", "iconbase_red_01", "iconbase_blue_01", "iconbase_red_02", "iconbase_blue_02",
    "iconbase_red_03", "iconbase_blue_03", "Null_mons_00",    "tb_name",          "df_lv",            "ft_lv_nmb_00",
    "df_rank",         "ft_rk_nmb_00",     "tb_tactics",      "Null_tactics_00",  "Null_set",         "Null_s",
    "Null_m",          "Null_g",           "Null_t",          "tb_sex"};

MenuPlateText_004::MenuPlateText_004(tirro::LayoutManager* manager, unsigned resource, MonsterIconPaneEx* icons)
    : MenuPlateTextBase(manager),
      m_icons(icons),
      m_font0(std::make_unique<MenuDesignFont>()),
      m_font1(std::make_unique<MenuDesignFont>()),
      m_paneNames(PANE_NAME_TBL),
      m_paneCount(22) {
  // Without a shared resource the plate loads and owns one; otherwise it borrows the one given.
  if (resource == kNoLayoutHandle) {
    LoadLayout(LYT_PATH, LYT_NAME, false, false);
  } else {
    LoadLayoutFromResource(resource, LYT_NAME, false, false);
  }
}

MenuPlateText_004::~MenuPlateText_004() {
  m_font0.reset();
  m_font1.reset();
  ReleaseLayout();
}

void MenuPlateText_004::SetIcon(const MONSTER_INFO* monster) {
  if (monster == nullptr) return;
  const int size = SynGame_GetMonsterDataSize(monster->kind, &monster->optional_feat);
  // Stores just the size class, 0 to 3. A value outside that range, like a null monster, leaves
  // the earlier size in place.
  if (size >= 0 && size < 4) m_size = size;
}

// --- MenuPlateText_001Ex ---

MenuPlateText_001Ex::MenuPlateText_001Ex()
    : m_font0(std::make_unique<MenuDesignFont>()), m_font1(std::make_unique<MenuDesignFont>()) {}

bool MenuPlateText_001Ex::Init(tirro::LayoutManager* manager, unsigned resource, MonsterIconPaneEx* icons) {
  m_icons = icons;
  m_layoutManager = manager;
  LM::GetResource(resource);
  m_layout = LM::GetLayout(m_handle);
  // The plate starts hidden, and a missing layout does not make Init fail.
  if (m_layout != nullptr) m_layout->SetVisible(false);
  return true;
}

void MenuPlateText_001Ex::Exit() {
  m_font0.reset();
  m_font1.reset();
}

// --- MenuPlateText004Manager ---

MenuPlateText004Manager::MenuPlateText004Manager() : m_icons(std::make_unique<MonsterIconPaneEx>()) {}

MenuPlateText004Manager::~MenuPlateText004Manager() {
  // The plates borrow m_resource and point at m_icons, so they are destroyed while both still
  // exist.
  DeletePlateAll();
  LM::UnloadLayoutResource(m_resource);
}

void MenuPlateText004Manager::Init(tirro::LayoutManager* manager) {
  m_layoutManager = manager;
  m_resource = LM::LoadLayoutResource(MenuPlateText_004::LYT_PATH, false);
}

// Maps sizes 0, 1, 2 and 3 to the S, M, G and T plates and anything else to null. The plate gets a
// plain pointer to the icon pane, which the manager keeps owning.
std::unique_ptr<MenuPlateText_004> MenuPlateText004Manager::CreatePlate(unsigned char size) const {
  MonsterIconPaneEx* icons = m_icons.get();
  switch (size) {
    case 0:
      return std::make_unique<MenuPlateText_004S>(m_layoutManager, m_resource, icons);
    case 1:
      return std::make_unique<MenuPlateText_004M>(m_layoutManager, m_resource, icons);
    case 2:
      return std::make_unique<MenuPlateText_004G>(m_layoutManager, m_resource, icons);
    case 3:
      return std::make_unique<MenuPlateText_004T>(m_layoutManager, m_resource, icons);
    default:
      return nullptr;
  }
}

// Makes a plate of the monster's size, fills it and stores it in the next slot. Answers the slot
// index for GetPlate, or -1 for a null monster, a full table or an unknown size.
int MenuPlateText004Manager::AddCreatePlate(const MONSTER_INFO* monster) {
  // Four slots: a fifth plate is not made (it would land past them).
  if (monster == nullptr || m_count >= kPlateNum) return -1;
  const int size = SynGame_GetMonsterDataSize(monster->kind, &monster->optional_feat);
  // With the size held to 0 to 3, CreatePlate cannot answer null, so the plate is used below
  // without a check.
  if (size < 0 || size > 3) return -1;
  std::unique_ptr<MenuPlateText_004> plate = CreatePlate(static_cast<unsigned char>(size));
  plate->SetIcon(monster);
  plate->SetLv(monster);
  plate->SetRank(monster);
  plate->SetName(monster);
  plate->SetTactics(monster);
  plate->SetSex(monster);
  m_plates[m_count] = std::move(plate);
  // Answers the slot just filled and then counts it: the first plate gives 0 and leaves m_count at
  // 1.
  return m_count++;
}

MenuPlateText_004* MenuPlateText004Manager::GetPlate(int i) const {
  // Checked against the table size, not the count, so a slot not yet filled answers null. The
  // manager still owns the plate, and the pointer ends with DeletePlateAll.
  return i >= 0 && i < kPlateNum ? m_plates[i].get() : nullptr;
}

void MenuPlateText004Manager::SetVisibleAll(bool on) {
  for (int i = 0; i < m_count; ++i) {
    if (m_plates[i]) m_plates[i]->SetVisible(on);
  }
}

void MenuPlateText004Manager::SetPlateColorR() {
  for (int i = 0; i < m_count; ++i) {
    if (m_plates[i]) m_plates[i]->SetVisibleBaseColorR();
  }
}

void MenuPlateText004Manager::UpdateRelease() { m_icons->UpdateRelease(); }

void MenuPlateText004Manager::DeletePlateAll() {
  for (auto& plate : m_plates) plate.reset();
  // Resetting the count lets new plates start at slot 0 again. The shared resource and the icon
  // pane stay loaded for them.
  m_count = 0;
}

// --- MenuPresentKeyU ---

bool MenuPresentKeyU::OnCreate() {
  LoadLayout(u"rom:/data/Layout/picture/present_02.arc", "present_02", false, false, false);
  return true;
}

bool MenuPresentKeyU::OnDestroy() {
  // This menu's layout is released before the base class cleans up. The base result is not used,
  // and the answer is true in any case.
  ReleaseLayout();
  MenuUpper::OnDestroy();
  return true;
}
