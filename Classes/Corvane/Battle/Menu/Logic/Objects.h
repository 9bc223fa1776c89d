#pragma once

#include <memory>

#include "Corvane/Menu/Button/BackKeyBase.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {

namespace Object {
class Status;
}

namespace Logic {

// What the command menu root hands to each command sequence. Copies retain every node; the
// menu root itself is only pointed at (it outlives the sequences).
struct Objects {
  // The dark layer over the 3D area while the player is to touch a plate, with the scene
  // nodes it is fitted to.
  struct ToDarkForSelectMonster {
    tovix2d::RefPtr<tovix2d::Node> layer;
    tovix2d::RefPtr<tovix2d::Node> node3d;
    tovix2d::RefPtr<tovix2d::Node> wall;
  };

  std::shared_ptr<Object::Status> status;
  // The help text window under "node_window_help".
  tovix2d::RefPtr<tovix2d::Node> helpWindow;
  // Shared by all sequences; it answers the device back key too.
  tovix2d::RefPtr<Corvane::Menu::Button::Back> backButton;
  tovix2d::RefPtr<tovix2d::Node> listDark;
  tovix2d::Node* menuRoot = nullptr;
  ToDarkForSelectMonster toDarkForSelectMonster;
};

}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
