#pragma once

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

// A rule window's own hand-over record, a base made before the window base, which keeps a
// reference to it.
struct OwnDelivery {
  Corvane::Battle::Menu::Rule::Delivery delivery;
};

// Closes a held box without its actions and lets go of it.
inline void closeHeldNotice(tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow>& box) {
  if (!box) return;
  box->setCallback(nullptr);
  box->setCallbackClose(nullptr);
  box->close();
  box = nullptr;
}

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
