#pragma once

#include <cstdint>

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
namespace Battle {
namespace Menu {
namespace Rule {

class WindowBase;

// A frame that opens a rule window on a menu manager of its own and leaves (back) once that
// manager has no menu left. It owns the Delivery its windows edit.
class SelectBase : public Corvane::Menu::Blank {
public:
  ~SelectBase() override;

  void setup() override;
  int32_t update() override;
  virtual tovix2d::RefPtr<WindowBase> createRuleWindow() = 0;

  Delivery& delivery() { return m_delivery; }
  Corvane::Menu::Manager* menuManager() const { return m_manager.get(); }

protected:
  SelectBase();

private:
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  Delivery m_delivery;
};

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
