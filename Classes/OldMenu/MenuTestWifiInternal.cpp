/*
 * Runs two test menus in which an outer menu holds a second menu and passes its events on. Each
 * outer class builds its Impl in the constructor with the same id, so the forwarding calls use it
 * without a null check. Each Impl loads its layout in OnCreate, steps the layout manager in
 * OnUpdate and gives the layout up in OnDestroy, so create and destroy belong in pairs.
 */
#include "OldMenu/MenuTestWifiInternal.h"

#include "OldMenu/MenuWidgets.h"
#include "OldMenu/tirro/LayoutManager.h"

class MenuTestWifi_Internal_Top::Impl : public MenuLower {
public:
  explicit Impl(eMENU_ID_L id) : MenuLower(id) {}
  bool OnCreate() override {
    tirro::LayoutBase* layout = LoadLayout(u"rom:/data/Layout/menu/bar_select_006.arc", "bar_select_006", true, false, false);
    // The cursor is built on the layout just loaded, so this has to follow LoadLayout.
    mpCursor = std::make_unique<MenuCornerCursor>(layout);
    mpCursor->SetVisible(true);
    mpCursor->EnableAnimation(true);
    return true;
  }
  void OnUpdate() override { tirro::LayoutManager::Update(); }
  bool OnDecide() override { return true; }
  bool OnUp() override { return true; }
  bool OnDown() override { return true; }
  bool OnDestroy() override {
    // The cursor goes first because it was made from the layout that ReleaseLayout gives up.
    mpCursor.reset();
    ReleaseLayout();
    return true;
  }

private:
  std::unique_ptr<MenuCornerCursor> mpCursor;
};

class MenuTestWifi_Internal_Main::Impl : public MenuLower {
public:
  explicit Impl(eMENU_ID_L id) : MenuLower(id) {}
  bool OnCreate() override {
    LoadLayout(u"rom:/data/Layout/menu/bar_select_001.arc", "bar_select_001", true, false, false);
    return true;
  }
  void OnUpdate() override { tirro::LayoutManager::Update(); }
  bool OnDestroy() override {
    ReleaseLayout();
    return true;
  }
};

MenuTestWifi_Internal_Top::MenuTestWifi_Internal_Top(eMENU_ID_L id)
    : MenuTestWifi_Internal_Base(id), mpImpl(std::make_unique<Impl>(id)) {}
// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
MenuTestWifi_Internal_Top::~MenuTestWifi_Internal_Top() = default;
bool MenuTestWifi_Internal_Top::OnCreate() { return mpImpl->OnCreate(); }
void MenuTestWifi_Internal_Top::OnUpdate() { mpImpl->OnUpdate(); }
bool MenuTestWifi_Internal_Top::OnDestroy() { return mpImpl->OnDestroy(); }
bool MenuTestWifi_Internal_Top::OnDecide() { return mpImpl->OnDecide(); }
bool MenuTestWifi_Internal_Top::OnUp() { return mpImpl->OnUp(); }
bool MenuTestWifi_Internal_Top::OnDown() { return mpImpl->OnDown(); }

MenuTestWifi_Internal_Main::MenuTestWifi_Internal_Main(eMENU_ID_L id)
    : MenuTestWifi_Internal_Base(id), mpImpl(std::make_unique<Impl>(id)) {}
MenuTestWifi_Internal_Main::~MenuTestWifi_Internal_Main() = default;
bool MenuTestWifi_Internal_Main::OnCreate() { return mpImpl->OnCreate(); }
void MenuTestWifi_Internal_Main::OnUpdate() { mpImpl->OnUpdate(); }
bool MenuTestWifi_Internal_Main::OnDestroy() { return mpImpl->OnDestroy(); }
