#pragma once

#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Base;
}
namespace Title {
namespace Menu {

// The title menu that SceneTitle pushes once its demo's field is ready. Without a stored save a
// tap anywhere on it starts a new game; with one it offers the continue (the load screen over
// the loaded save) and a new game. Its other screens are not built.
class Main {
public:
  static tovix2d::RefPtr<Corvane::Menu::Base> create();
};

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
