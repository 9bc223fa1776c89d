#pragma once

#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

struct CUSTOMMONSTER_PARAM;

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {

// The last question of the maker; its decision hands the record and result 1 to PlayerSetting
// and ends the maker. The record belongs to the stage.
class Confirmed : public ::Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Confirmed> create(Main::eCreateType createType, const CUSTOMMONSTER_PARAM& record);

  static std::string textOf(Main::eCreateType createType, const CUSTOMMONSTER_PARAM& record);
  virtual void decide() = 0;

protected:
  Confirmed() = default;
};

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
