#pragma once

#include <cstdint>
#include <memory>

#include "App/SceneMenuBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
}  // namespace Corvane

// The custom monster maker that the field selects: makes the first or second custom monster,
// or makes one again, then goes back to the field.
class SceneCustom : public SceneMenuBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create();

  SceneCustom();
  ~SceneCustom() override;
  bool OnInitialize() override;
  void OnUpdate() override;

  // Lowers the kept monster's parameters to its kind's maxima.
  static void CheckCustomMonsterParamMax(unsigned uid);

private:
  // Acts once, on the first back or close of the maker.
  int32_t m_done = 0;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_menuManager;
};
