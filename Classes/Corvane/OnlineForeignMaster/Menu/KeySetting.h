#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {

// The key menu of the online masters, where keys can be given up. Not built yet: a menu node
// that keeps its mode and leaves only when its process state is set from outside.
class KeySetting : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<KeySetting> create(bool fromAcquisition);

  virtual bool isFromAcquisition() const = 0;

protected:
  KeySetting() = default;
};

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
