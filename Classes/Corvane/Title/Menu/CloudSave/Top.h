#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CloudSave {

// The cloud copy's choice window (upload or download) the title opens. Its screen is not built
// yet (its flows are, in CloudCopy.h): a window that closes on a tap.
class Top {
public:
  static tovix2d::RefPtr<Corvane::Menu::Base> create();
};

}  // namespace CloudSave
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
