#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Mission {

// The result of a key quest. A success settles the key (cleared, rated, its level raised);
// the result windows are not built yet: a tap anywhere closes the screen.
class Result : public Base {
public:
  static tovix2d::RefPtr<Result> create(bool success);

  virtual bool isSuccess() const = 0;
};

}  // namespace Mission
}  // namespace Menu
}  // namespace Corvane
