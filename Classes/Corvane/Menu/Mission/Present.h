#pragma once

#include <cstdint>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Mission {

// The prize of a cleared key handed over: a present opens, in its special form when the
// special prize was drawn, with its musical effect; then a tap prompt. The result screen adds
// it to its overlay, updates it and decides when to move on.
class Present : public WindowBase {
public:
  static tovix2d::RefPtr<Present> create(bool special);

  // True once the opening clip has ended; false while none was started.
  virtual bool isOpeningEnded() const = 0;
  virtual void showNextTap() = 0;

protected:
  Present() = default;
};

}  // namespace Mission
}  // namespace Menu
}  // namespace Corvane
