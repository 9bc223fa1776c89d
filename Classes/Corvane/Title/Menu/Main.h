#pragma once

#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Base;
}
namespace Title {
namespace Menu {

// The title menu that SceneTitle pushes once its demo's field is ready. Its screens are not
// built: a tap anywhere on it starts a new game.
class Main {
public:
  static tovix2d::RefPtr<Corvane::Menu::Base> create();
};

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
