#pragma once

#include <cstdint>

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
namespace Common {
namespace Menu {
namespace CharacterMake {

class CustomImageTop;

// The custom monster maker's root menu: it owns the 3D stage and its own menu manager, opens the
// first window, offers the cancel confirmation and closes with a fade. The confirmation hands the
// made monster and result 1 to PlayerSetting; the first window's back hands result 2.
class Main : public ::Corvane::Menu::Base {
public:
  enum eCreateType : int32_t {
    eCreateType_NewGame = 0,
    eCreateType_First = 1,
    eCreateType_Again = 2,  // uses up an orb
  };
  // The root's own step between the close request and the closed state.
  static constexpr int32_t kClosing = -299;
  static constexpr unsigned kBgm = 16777217;
  static constexpr int kFadeFrames = 15;

  static tovix2d::RefPtr<Main> create(eCreateType createType);

  virtual void setupCancelModal() = 0;
  virtual CustomImageTop* getCustomImageTop() const = 0;
  virtual eCreateType getCreateType() const = 0;
  virtual ::Corvane::Menu::Manager* getManager() const = 0;

protected:
  Main() = default;
};

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
