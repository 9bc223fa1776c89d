#pragma once

#include <cstdint>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Mission {

// The result of a key quest. A success settles the key (cleared, rated, its level raised) and
// walks through the record and prize windows, the reward screen and the notices by taps; a
// failure shows its banner and one notice. The screen closes itself.
class Result : public WindowBase {
public:
  static tovix2d::RefPtr<Result> create(bool success);

  virtual bool isSuccess() const = 0;
  // The step of the sequence the screen is at.
  virtual int32_t getState() const = 0;

protected:
  Result() = default;
};

}  // namespace Mission
}  // namespace Menu
}  // namespace Corvane
