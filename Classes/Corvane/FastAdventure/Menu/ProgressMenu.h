#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {

// The full-screen tap after the white flash: the white fades away, a chime plays, and a tap
// once the music is quiet moves on to the results.
class ProgressMenu : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<ProgressMenu> create();

protected:
  ProgressMenu() = default;
};

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
