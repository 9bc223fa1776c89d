#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {

// The background behind the free battle's windows: the menus' backdrop scene, doing nothing
// on its own.
class Top : public Corvane::Menu::Base {
public:
  // The flag is not used.
  static tovix2d::RefPtr<Top> create(bool flag);
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_background.ccreator"; }

protected:
  Top() = default;
};

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
