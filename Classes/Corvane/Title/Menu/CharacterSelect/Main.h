#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CharacterSelect {

// The hero and name choice of a new game. It writes the player type, the name and the result
// (1 decided, 2 back to the title) into PlayerSetting and then closes. Its screens are not
// built: a tap on it chooses the first hero with a fixed sample name.
class Main : public ::Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<Main> create();

protected:
  Main() = default;
};

}  // namespace CharacterSelect
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
