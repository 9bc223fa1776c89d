#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace StaffRoll {

// The staff roll over the field. Kept here until the title area exists: a menu node that
// takes its closed state (-300) on a tap.
class Main : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<Main> create();

  void setup() override;

  // Made through create; public for the node factory.
  Main() = default;
};

}  // namespace StaffRoll
}  // namespace Corvane
