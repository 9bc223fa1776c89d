#pragma once

#include <cstdint>

#include "Tarno/Field/FieldInit.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {
class Main;
}
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane

// The field controller. The field is not built yet: the controller holds no stage, its state
// stays 0 and a field frame asks to stay.
class FieldMain {
public:
  FieldMain();
  virtual ~FieldMain();
  FieldMain(const FieldMain&) = delete;
  FieldMain& operator=(const FieldMain&) = delete;

  void InitStaticData();
  void ExitStaticData();
  // One field frame: below 0 stay, else the code of the next scene.
  int Update();
  // Leaves the field at once.
  void ForceExit();
  void OpenTopMenu();
  void CloseTopMenu();
  // The field's top menu when one is open.
  Corvane::Field::Menu::Top::Main* getFieldTop() const { return nullptr; }

  int32_t mState = 0;
  uint8_t mDemoFlag = 0;
  // Used at the next stage start.
  FieldInit::StageInit mNextStageInit;
  FieldInit::MapInit mNextMapInit;
};
