#pragma once

#include <cstdint>

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {

// The custom monster maker's root menu. It writes the made monster and the result (1 made,
// 2 back) into PlayerSetting and then closes. Its windows and 3D stage are not built: a tap
// on it makes a fixed sample monster.
class Main : public ::Corvane::Menu::Base {
public:
  enum eCreateType : int32_t {
    eCreateType_NewGame = 0,
    eCreateType_First = 1,
    eCreateType_Again = 2,  // uses up an orb
  };

  static tovix2d::RefPtr<Main> create(int32_t createType);

  virtual int32_t getCreateType() const = 0;

protected:
  Main() = default;
};

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
