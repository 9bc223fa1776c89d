#pragma once

#include <memory>

#include "Scene/SceneBase.h"

namespace Corvane {
namespace Scene {

// The first title scene (save check, logos, sign-in, then the title). Its screens are not
// built yet: it goes on to the title at once.
class TitleSelect : public Vop::SceneBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create();

  bool OnInitialize() override;
  void OnUpdate() override;

private:
  bool m_left = false;
};

}  // namespace Scene
}  // namespace Corvane
