#pragma once

#include <memory>

#include "Scene/SceneBase.h"

namespace Corvane {
namespace Scene {

// The first title scene (save check, logos, sign-in, then the title). The title menus are not
// built yet: the scene is entered and then waits there.
class TitleSelect : public Vop::SceneBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create();

  bool OnInitialize() override;
  void OnUpdate() override;
};

}  // namespace Scene
}  // namespace Corvane
