#pragma once

#include <cstdint>

#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Manager.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The online windows' fades of the main screen, over the menus' fade length; colours are
// 0xRRGGBBAA. Without a main-screen fade nothing runs and every fade counts as done.
inline void fadeMainScreen(uint32_t to) {
  if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain()) {
    fade->startFromCurrent(to, Corvane::Menu::Manager::getFadeFrame());
  }
}

inline bool isMainScreenFadeDone() {
  const Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain();
  return fade == nullptr || fade->isEnd();
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
