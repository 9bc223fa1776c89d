/*
 * Runs a menu's frame, loads and releases its layout, plays its sounds and handles its pop-up
 * windows and slides. A frame goes through OnUpdate, then key input unless the manager is in a
 * transition, then OnPostUpdate; lower menus update their help and floating windows after that. A
 * layout is reached through two handles, one for the resource and one for the layout made from it,
 * and release goes in the reverse order of loading. Upper menus hold a frame counter that MoveWork
 * advances and CalcSlidePos turns into a horizontal offset. The plane menus at the end load fixed
 * layouts on top of this.
 */
#include "OldMenu/MenuBase.h"

#include "App/BackupSupporter.h"
#include "App/MainSlots.h"
#include "App/SceneField.h"
#include "App/StaticInstance.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MenuWidgets.h"
#include "OldMenu/tirro/LayoutManager.h"
#include "Script/FloatingWindow.h"
#include "Script/HelpWindow.h"
#include "Script/sScript.h"
#include "tovix2d/base/StringUtils.h"

namespace {

// Indexed by the eMENU_SE value, so the order matters and does not follow the ids: entry 1 is
// 0x010002CF and entry 2 is 0x010002CD.
constexpr uint32_t kMenuSe[MenuBase::kSeNum] = {0x010002D1, 0x010002CF, 0x010002CD, 0x010002CE, 0x010002D0,
                                                0x010002D2, 0x010002D9, 0x010002D8, 0x010002DA, 0x010002D7};
// The enum names no single sounds, hence the cast; entry 5 of kMenuSe is 0x010002D2.
constexpr MenuBase::eMENU_SE kSeFloatingOpen = static_cast<MenuBase::eMENU_SE>(5);
constexpr float kScreenWidth = 750.0f;

// A template because lower and upper menus each have a GetChild of their own type. The walk starts
// at the first child, so a menu does not count as its own child, and a null m gives false. The
// links must end in null, or a search for a menu that is not among them would not end.
template <class Menu>
bool isChildOf(const Menu* self, const Menu* m) {
  for (const Menu* c = self->GetChild(); c != nullptr; c = c->GetChild()) {
    if (c == m) return true;
  }
  return false;
}

}  // namespace

// --- MenuBase ---

MenuBase::MenuBase(tirro::LayoutManager* layoutManager)
    : m_layoutManager(layoutManager), m_buttonGuide(std::make_unique<MenuButtonGuide>()) {}

// The layout goes before the resource it was made from. After ReleaseLayout both handles are back
// at kNoLayoutHandle, so nothing is freed twice.
MenuBase::~MenuBase() {
  m_buttonGuide->Exit();
  if (m_layoutManager != nullptr) {
    if (m_layoutHandle != kNoLayoutHandle) m_layoutManager->DestroyLayout(m_layoutHandle);
    if (m_layoutResource != kNoLayoutHandle) m_layoutManager->UnloadLayoutResource(m_layoutResource);
  }
}

// OnUpdate and OnPostUpdate run on every call, also while a transition holds back the keys. The
// result of KeyInput is not used here; it matters to overrides that call the base version.
void MenuBase::Update() {
  OnUpdate();
  if (CanKeyInput()) KeyInput();
  OnPostUpdate();
}

bool MenuBase::CanKeyInput() const {
  // Without a manager there is no transition to wait for, so keys are allowed.
  if (m_manager == nullptr) return true;
  return !m_manager->IsChangeUpper() && !m_manager->IsLocalSlideUpper() && !m_manager->IsChangeLower();
}

bool MenuBase::KeyInput() {
  const BackupSupporter* save = StaticInstance::mBackupSupporter.get();
  // True means the save supporter exists and is busy; no supporter counts as not busy.
  return save != nullptr && save->IsBusy();
}

tirro::LayoutBase* MenuBase::LoadLayout(const char16_t* path, const char* name, bool f1, bool f2, bool f3) {
  if (m_layoutManager == nullptr) return nullptr;
  // The resource handle is stored before the layout is made, so ReleaseLayout can still unload it
  // if that fails. A second load overwrites both handles, so call ReleaseLayout first.
  m_layoutResource = m_layoutManager->LoadLayoutResource(path, false);
  return LoadLayoutFromResource(m_layoutResource, name, f1, f2, f3) ? m_layout : nullptr;
}

tirro::LayoutBase* MenuBase::LoadLayoutFromLayoutResource(tirro::LayoutResource* resource, const char* name, bool f1,
                                                          bool f2, bool f3) {
  if (m_layoutManager == nullptr) return nullptr;
  // Registering gives a handle like that of a loaded resource, and from here on it is kept and
  // unloaded in the same way.
  m_layoutResource = m_layoutManager->RegistOuterLayoutResource(resource);
  return LoadLayoutFromResource(m_layoutResource, name, f1, f2, f3) ? m_layout : nullptr;
}

bool MenuBase::LoadLayoutFromResource(unsigned handle, const char* name, bool /*f1*/, bool /*f2*/, bool f3) {
  // Catches a failed load before CreateLayout is asked to use the handle.
  if (m_layoutManager == nullptr || m_layoutManager->GetResource(handle) == nullptr) return false;
  m_layoutHandle = m_layoutManager->CreateLayout(handle, name, f3);
  m_layout = m_layoutManager->GetLayout(m_layoutHandle);
  return m_layout != nullptr;
}

bool MenuBase::ReleaseLayout() {
  m_buttonGuide->Exit();
  if (m_layoutManager != nullptr) {
    if (m_layoutHandle != kNoLayoutHandle) m_layoutManager->DestroyLayout(m_layoutHandle);
    if (m_layoutResource != kNoLayoutHandle) m_layoutManager->UnloadLayoutResource(m_layoutResource);
    // Resetting the handles makes a second call, or the destructor after this one, skip the freed
    // layout. The pointer is cleared too because it belonged to the destroyed layout.
    m_layoutHandle = kNoLayoutHandle;
    m_layoutResource = kNoLayoutHandle;
    m_layout = nullptr;
  }
  return true;
}

void MenuBase::SetPaneName(const char* const* table, unsigned count) {
  // Only the pointer is kept, so the table must outlive the menu; static arrays do.
  m_paneNames = table;
  m_paneCount = count;
}

void MenuBase::SetGroupName(const char* const* table, unsigned count) {
  m_groupNames = table;
  m_groupCount = count;
}

// No pane is touched; the result just tells whether index i has a name in the table.
bool MenuBase::SetPaneVisible(unsigned i, bool /*on*/) { return GetPaneName(i) != nullptr; }

bool MenuBase::SetPaneVisible(const char* /*name*/, bool on) { return on; }

bool MenuBase::SetLytAnimFlg(bool on) {
  if (m_layout == nullptr) return false;
  m_layout->SetAnimFlg(on);
  return true;
}

void MenuBase::SetVisible(bool on) {
  if (m_layout != nullptr) m_layout->SetVisible(on);
  // Set before the hook, so GetVisible already gives the new value inside OnSetVisible. The flag
  // is kept even when there is no layout to show.
  m_visible = on;
  OnSetVisible();
}

void MenuBase::SetActive(bool on) {
  // SetVisible is virtual, so an override's work, such as asking for an upper menu slide, is done
  // before OnActive or OnInactive runs.
  SetVisible(on);
  if (on) {
    OnActive();
  } else {
    OnInactive();
  }
}

uint32_t MenuBase::GetSeId(eMENU_SE se) {
  // Zero stands for no sound, and both callers below test for it. Value 9 gives 0x010002D7, while
  // 10 is out of range and gives 0.
  return se >= 0 && se < kSeNum ? kMenuSe[se] : 0;
}

void MenuBase::PlayMenuSe(eMENU_SE se) {
  const uint32_t id = GetSeId(se);
  if (::SoundPlayer* player = Main::SoundPlayer(); player != nullptr && id != 0) player->sePlay(id);
}

bool MenuBase::IsPlayMenuSe(eMENU_SE se) {
  const uint32_t id = GetSeId(se);
  const ::SoundPlayer* player = Main::SoundPlayer();
  return player != nullptr && id != 0 && player->checkPlaySame(id);
}

void MenuBase::ChangeUpper(eMENU_ID_U id) {
  if (m_manager != nullptr) m_manager->ChangeUpper(id, true);
}

void MenuBase::ChangeLower(eMENU_ID_L id) {
  if (m_manager != nullptr) m_manager->ChangeLower(id, true);
}

void MenuBase::ChangeScene(std::unique_ptr<Vop::SceneBase> (*creator)()) {
  if (m_manager != nullptr) m_manager->ChangeScene(creator);
}

void MenuBase::ChangeSceneShopToField() {
  // Does nothing without a manager, yet the script's menu wait below is ended either way.
  ChangeScene(&SceneField::Create);
  if (sScript* script = StaticInstance::mScript.get()) script->EndMenuWait();
}

// --- MenuLower ---

MenuLower::MenuLower(eMENU_ID_L id)
    : MenuBase(StaticInstance::mLayoutLower.get()),
      m_id(id),
      m_helpWindow(std::make_unique<HelpWindow>()),
      m_floatingWindow(std::make_unique<FloatingWindow>()) {}

// Defined here because the two window types are complete in this file, which unique_ptr needs to
// delete them.
MenuLower::~MenuLower() = default;

void MenuLower::Update() {
  // The windows come after the menu's own frame, so a window opened in OnUpdate or KeyInput gets
  // its first Update in the same frame, unless the floating window is locked.
  MenuBase::Update();
  m_helpWindow->Update();
  if (!m_floatingLock) m_floatingWindow->Update();
}

// The help window comes first: while it is open the result is false, whatever the floating window
// holds. An open floating window answers with its own IsSelect, and the base check is reached with
// neither open.
bool MenuLower::KeyInput() {
  if (m_helpWindow->IsOpen()) return false;
  if (m_floatingWindow->IsOpen()) return m_floatingWindow->IsSelect();
  return MenuBase::KeyInput();
}

bool MenuLower::LockUpperKeyInput(eMENU_ID_U id, bool lock) {
  MenuManager* manager = GetManager();
  MenuUpper* upper = manager != nullptr ? manager->GetUpper() : nullptr;
  // The id test keeps a lower menu from locking some other upper menu that has taken the place of
  // the expected one.
  if (upper == nullptr || upper->GetId() != id) return false;
  upper->LockKeyInput(lock);
  return true;
}

void MenuLower::OnCloseHelpWindow() {
  // Closing comes first, so a callback that opens a new help window does not have it closed again
  // by this call.
  m_helpWindow->Close();
  if (m_helpCallback != nullptr) m_helpCallback->OnCloseHelp();
}

bool MenuLower::OpenHelpWindow(uint8_t group, uint8_t section, uint16_t number, uint8_t titleGroup,
                               uint8_t titleSection, uint16_t titleNumber) {
  const bool opened = m_helpWindow->Open(group, section, number, titleGroup, titleSection, titleNumber);
  // The hook runs only after a successful open; the overloads below keep to the same rule.
  if (opened) OnOpenHelpWindow();
  return opened;
}

bool MenuLower::OpenHelpWindow(uint8_t group, uint8_t section, uint16_t number, const char16_t* title) {
  const bool opened = m_helpWindow->Open(group, section, number, title);
  if (opened) OnOpenHelpWindow();
  return opened;
}

bool MenuLower::OpenHelpWindow(const unsigned char* text, const unsigned char* title) {
  const bool opened = m_helpWindow->Open(text, title);
  if (opened) OnOpenHelpWindow();
  return opened;
}

bool MenuLower::OpenHelpWindow(const unsigned char* text, const char16_t* title) {
  const bool opened = m_helpWindow->Open(text, title);
  if (opened) OnOpenHelpWindow();
  return opened;
}

bool MenuLower::OpenHelpWindow(const unsigned char* text, const char* title) {
  std::u16string wide;
  // A null title becomes an empty string. The UTF-16 overload does the opening and runs the hook,
  // so it must not be called here as well.
  tovix2d::StringUtils::UTF8ToUTF16(title != nullptr ? title : "", wide);
  return OpenHelpWindow(text, wide.c_str());
}

// Every OpenFloatingWindow overload ends here. The common step follows the virtual hook and clears
// the selected flag, so a value that an override of OnOpenFloatingWindow puts there does not last.
bool MenuLower::afterFloatingOpen(bool opened) {
  if (opened) {
    OnOpenFloatingWindow();
    OnOpenFloatingWindowCommon();
  }
  return opened;
}

void MenuLower::OnOpenFloatingWindowCommon() {
  if (m_openSe) PlayMenuSe(kSeFloatingOpen);
  m_floatingSelected = false;
}

bool MenuLower::OpenFloatingWindow(uint8_t group, uint8_t section, uint16_t number, int select) {
  return afterFloatingOpen(m_floatingWindow->Open(group, section, number, select, m_floatingOption));
}

bool MenuLower::OpenFloatingWindow(uint8_t group, uint8_t section, uint16_t number) {
  return afterFloatingOpen(m_floatingWindow->Open(group, section, number, m_floatingOption));
}

bool MenuLower::OpenFloatingWindow(const unsigned char* text, int select) {
  return afterFloatingOpen(m_floatingWindow->Open(text, select, m_floatingOption));
}

bool MenuLower::OpenFloatingWindow(const unsigned char* text) {
  return afterFloatingOpen(m_floatingWindow->Open(text, m_floatingOption));
}

bool MenuLower::OpenFloatingWindowWithIcon(uint8_t group, uint8_t section, uint16_t number, int select) {
  const bool opened = OpenFloatingWindow(group, section, number, select);
  if (opened) {
    // One Update is run between opening and adding the icon, even if the floating window is
    // locked. It comes on top of the regular one in MenuLower::Update.
    m_floatingWindow->Update();
    m_floatingWindow->AddIcon();
  }
  return opened;
}

bool MenuLower::OpenFloatingWindowWithIcon(uint8_t group, uint8_t section, uint16_t number) {
  // Goes through the overload with a selection, passing kNoSelect, so the icon step is written
  // once.
  return OpenFloatingWindowWithIcon(group, section, number, FloatingWindow::kNoSelect);
}

void MenuLower::OnCloseFloatingWindow() { m_floatingWindow->Close(); }

void MenuLower::CloseFloatingWindow() { m_floatingWindow->Close(); }

bool MenuLower::IsOpenWindow() const { return m_helpWindow->IsOpen() || m_floatingWindow->IsOpen(); }

int MenuLower::GetFloatingWindowSelectNo() const { return m_floatingWindow->GetSelectNo(); }

bool MenuLower::IsChild(const MenuLower* m) const { return isChildOf(this, m); }

// --- MenuUpper ---

MenuUpper::MenuUpper(eMENU_ID_U id) : MenuBase(StaticInstance::mLayoutUpper.get()), m_id(id) {}

void MenuUpper::SlideIn(int frames, MOVE_DIR dir) {
  // A length of zero or less is ignored and leaves a running slide as it is. A valid call restarts
  // the count, even in the middle of another slide.
  if (frames <= 0) return;
  m_slideFrames = frames;
  m_slideCount = 0;
  m_slideState = kSlideIn;
  m_dir = dir;
}

void MenuUpper::SlideOut(int frames, MOVE_DIR dir) {
  if (frames <= 0) return;
  m_slideFrames = frames;
  m_slideCount = 0;
  m_slideState = kSlideOut;
  m_dir = dir;
}

// The state is cleared one call after the last frame is counted. With 3 frames, calls one to three
// raise the count to 3, and the fourth sets kSlideNone.
void MenuUpper::MoveWork() {
  if (m_slideState != kSlideNone && m_slideFrames > 0 && m_slideCount < m_slideFrames && GetLayout() != nullptr) {
    ++m_slideCount;
  } else {
    m_slideState = kSlideNone;
  }
}

bool MenuUpper::IsMoveEnd() const {
  return m_slideState == kSlideNone || m_slideFrames <= 0 || m_slideCount >= m_slideFrames;
}

void MenuUpper::CalcSlidePos(Vop::Mobile::Vector2* pos) const {
  if (pos == nullptr) return;
  if (m_slideState == kSlideIn && m_slideFrames > 0) {
    // Runs from 750 down to 0: at frame 5 of 10 it gives 750 - 375 = 375.
    pos->x = kScreenWidth - static_cast<float>(m_slideCount) * kScreenWidth / static_cast<float>(m_slideFrames);
  } else if (m_slideState == kSlideOut && m_slideFrames > 0) {
    // Runs from 0 to -750, so frame 5 of 10 gives -375. With kMoveDirMirror that becomes 375 and
    // the menu leaves on the other side.
    pos->x = static_cast<float>(m_slideCount) * -kScreenWidth / static_cast<float>(m_slideFrames);
  }
  if (m_dir == kMoveDirMirror) pos->x = -pos->x;
}

bool MenuUpper::IsChild(const MenuUpper* m) const { return isChildOf(this, m); }

// Leaves out the layout test of MenuUpper::MoveWork, which would end the slide on the first call
// for a menu that loads no layout.
void MenuUpperEmpty::MoveWork() {
  if (IsMoveEnd()) {
    m_slideState = kSlideNone;
  } else {
    ++m_slideCount;
  }
}

// --- plane menus ---

bool MenuLowerPlaneBG::OnCreate() {
  LoadLayout(u"rom:/data/Layout/common/common_lower_bg.arc", "common_lower_bg", true, false, false);
  return true;
}

bool MenuPlaneL::OnCreate() {
  // Asked of the shim with or without a manager object.
  using LM = tirro::LayoutManager;
  // These handles are the menu's own, apart from those in MenuBase. GetLayout therefore stays
  // null, and ReleaseLayout does not free this layout; OnDestroy does.
  m_resource = LM::LoadLayoutResource(u"rom:/data/Layout/common/plane.arc", false);
  m_handle = LM::CreateLayout(m_resource, "plane", false);
  m_planeLayout = LM::GetLayout(m_handle);
  m_pos = Vop::Mobile::Vector2(0.0f, 0.0f);
  return true;
}

bool MenuPlaneL::OnDestroy() {
  tirro::LayoutManager::DestroyLayout(m_handle);
  tirro::LayoutManager::UnloadLayoutResource(m_resource);
  m_planeLayout = nullptr;
  return true;
}

MenuPlaneU::MenuPlaneU(eMENU_ID_U id) : MenuUpper(id) {
  tirro::LayoutManager::LoadLayoutResource(u"rom:/data/Layout/common/plane.arc", false);
  m_pos = Vop::Mobile::Vector2(0.0f, 0.0f);
}
