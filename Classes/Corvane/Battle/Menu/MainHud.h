#pragma once

#include <memory>

namespace Corvane {
namespace Battle {
namespace Menu {

namespace Object {
class On3D;
}

// What the battle engine asks of the command menus' main screen (`Main`), which derives from
// this beside its menu base. The engine checks a top menu against this type before it takes
// a HUD from it: any other screen on top (the result, a status window) has none.
class MainHud {
public:
  virtual ~MainHud();
  virtual std::shared_ptr<Object::On3D> getOn3D() = 0;
};

}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
