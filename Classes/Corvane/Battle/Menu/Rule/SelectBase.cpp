/*
 * Fills the delivery for its current rule set, opens the rule window on a new manager and runs
 * that manager every frame until its menus are gone.
 */
#include "Corvane/Battle/Menu/Rule/SelectBase.h"

#include "Corvane/Battle/Menu/Rule/WindowBase.h"
#include "Corvane/Menu/Manager.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Rule {

SelectBase::SelectBase() = default;
SelectBase::~SelectBase() = default;

void SelectBase::setup() {
  Delivery& d = m_delivery;
  resetCursor(d.nowRuleTable.data(), static_cast<eRuleItem>(d.ruleItem), d.nowCursor, d.customCursor);
  m_manager = Corvane::Menu::Manager::create();
  addChild(m_manager.get());
  // Without a window the manager stays empty, and the next update answers Back.
  if (tovix2d::RefPtr<WindowBase> window = createRuleWindow()) m_manager->push(window);
}

int32_t SelectBase::update() {
  if (!m_manager) return Back;
  m_manager->update();
  return m_manager->getMenuCount() == 0 ? Back : 0;
}

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
