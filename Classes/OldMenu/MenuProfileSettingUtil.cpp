/*
 * Holds a shared working profile and a cancel flag at file scope. GetProf answers null until
 * CreateProfInst has run, and DestroyProfInst invalidates the pointers it gave out.
 */
#include "OldMenu/MenuProfileSettingUtil.h"

#include <cstring>
#include <memory>

#include "GameData/SynGameProfile.h"
#include "OldMenu/MenuBase.h"
#include "OldMenu/MenuManager.h"

namespace {

std::unique_ptr<MenuProfileSettingUtil::PROF> sProf;
bool sCancelEnable = false;

}  // namespace

void MenuProfileSettingUtil::CreateProfInst() {
  // An existing profile is kept with its edits, so a second call does not restore the defaults;
  // DestroyProfInst has to run first for that.
  if (sProf) return;
  sProf = std::make_unique<PROF>();
  std::memset(static_cast<void*>(sProf.get()), 0, sizeof(PROF));
  SynGame_CreateDefaultProfileEntry(&sProf->entry);
}

void MenuProfileSettingUtil::DestroyProfInst() { sProf.reset(); }

MenuProfileSettingUtil::PROF* MenuProfileSettingUtil::GetProf() { return sProf.get(); }

bool MenuProfileSettingUtil::UpdateUpperProfile(MenuManager* manager, UpdateUpperMode /*mode*/,
                                                const PROFILE_ENTRY* entry,
                                                const Corvane::ChangeCode::DummyFigStoreData* figure) {
  // A null entry and a null figure are accepted together as long as the working profile exists.
  if (manager == nullptr || (entry == nullptr && figure == nullptr && !sProf)) return false;
  for (MenuUpper* menu = manager->GetUpper(); menu != nullptr; menu = menu->GetParent()) {
    if (menu->GetId() == kProfileUpperId) return true;
  }
  return false;
}

void MenuProfileSettingUtil::SetCancelEnable_SubMenu(bool enable) { sCancelEnable = enable; }

bool MenuProfileSettingUtil::GetCancelEnable_SubMenu() { return sCancelEnable; }
