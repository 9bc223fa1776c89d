/*
 * Finds open menus by type in the field top's manager and switches their visibility together with
 * the top display's, on for the menus when the demo is off and the reverse.
 */
#include "Corvane/Coupling/Menu/DemoMode.h"

#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Coupling/Menu/Coupling/Main.h"
#include "Corvane/Coupling/Menu/Coupling/NetworkMarriageMeetingPartnerSelect.h"
#include "Corvane/Coupling/Menu/Main.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Tarno/Field/FieldMain.h"

namespace Corvane {
namespace Coupling {
namespace Menu {

namespace {
// Walks the manager from index 0 and returns the first menu that is a T or derives from it, or
// null. Callers test the result, since a given menu need not be open.
template <class T>
Corvane::Menu::Base* firstOf(const Corvane::Menu::Manager& manager) {
  for (int32_t i = 0; i < manager.getMenuCount(); ++i) {
    Corvane::Menu::Base* menu = manager.getMenu(i);
    if (dynamic_cast<T*>(menu) != nullptr) return menu;
  }
  return nullptr;
}
}  // namespace

void setDemoMode(bool on, bool marriageMeeting) {
  Corvane::Field::Menu::Top::Main* top =
      StaticInstance::mFieldMain ? StaticInstance::mFieldMain->getFieldTop() : nullptr;
  if (top == nullptr) return;
  const bool visible = !on;
  top->setVisibleAlsoToFadeNode(visible);
  const Corvane::Menu::Manager& manager = ::refOfThrow(
      top->getMenuManager(), "top_menu.get()->getMenuManager()", __FILE__, __LINE__, "setDemoMode");
  if (!marriageMeeting) {
    if (Corvane::Menu::Base* menu = firstOf<Main>(manager)) menu->setVisibleAlsoToFadeNode(visible);
    return;
  }
  // The demo is drawn inside the flow root, so only its fade layer goes.
  if (Corvane::Menu::Base* root = firstOf<Coupling::Main>(manager)) {
    root->setVisibleAlsoToFadeNode(visible);
    // Must follow the call above, which with the demo on has just hidden the root as well; the
    // other order would leave the demo's parent node invisible.
    root->setVisible(true);
  }
  if (Corvane::Menu::Base* select = firstOf<Coupling::NetworkMarriageMeetingPartnerSelect>(manager))
    select->setVisibleAlsoToFadeNode(visible);
}

}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
