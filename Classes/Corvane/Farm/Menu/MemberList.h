#pragma once

#include <cstdint>

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {

// The farm's list of kept monsters, where the player releases monsters to make room. Kept here
// until the farm menus exist: it shows nothing and closes on a tap.
class MemberList : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<MemberList> create(int32_t mode);

  virtual int32_t getMode() const = 0;

protected:
  MemberList() = default;
};

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
