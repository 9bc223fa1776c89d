/*
 * Writes one fixed set of opening, closing and touch settings into a screen; the tactics screens
 * apply it just before pushing.
 */
#include "Corvane/Field/Menu/SubScreenSettings.h"

namespace Corvane {
namespace Field {
namespace Menu {

void setSubScreenSettings(Corvane::Menu::Base& screen) {
  screen.m_menuId = 0;
  screen.m_closeTargetId = 1;
  screen.m_openEffect = 1;
  screen.m_closeEffect = 1;
  screen.m_keepLowerVisible = false;
  screen.m_isPreset = false;
  screen.m_forceBackButton = false;
  screen.m_ownTouchBlock = true;
}

}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
