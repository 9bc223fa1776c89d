/*
 * Keeps one shared mediator that holds a name between the code that sets it and the code that
 * reads it. Get answers null before Create and after Destroy, and a second Create keeps the
 * existing object with its fields.
 */
#include "OldMenu/MenuTextInputMediator.h"

#include <cstring>
#include <memory>

#include "Script/MsgText.h"

namespace {

std::unique_ptr<MenuTextInputMediator> sInstance;

}  // namespace

void MenuTextInputMediator::Create() {
  if (!sInstance) sInstance = std::make_unique<MenuTextInputMediator>();
}

MenuTextInputMediator* MenuTextInputMediator::Get() { return sInstance.get(); }

void MenuTextInputMediator::Destroy() { sInstance.reset(); }

void MenuTextInputMediator::SetName(const unsigned char* name) {
  // A null name leaves the stored one as it was.
  if (name == nullptr) return;
  MsgCpyCut(mName, kNameSize, name);
}

void MenuTextInputMediator::GetName(unsigned char* out) const {
  if (out == nullptr) return;
  std::memcpy(out, mName, kNameSize);
}

MenuTextInputMediator* CreateMenuTextInputMediator() {
  MenuTextInputMediator::Create();
  return MenuTextInputMediator::Get();
}

MenuTextInputMediator* GetMenuTextInputMediator() { return MenuTextInputMediator::Get(); }

void DestroyMenuTextInputMediator() { MenuTextInputMediator::Destroy(); }
