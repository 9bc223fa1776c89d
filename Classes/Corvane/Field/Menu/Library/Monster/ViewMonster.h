#pragma once

#include <string>

#include "Corvane/Field/Menu/Library/Monster/Base.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Monster {

// The encyclopedia's monster viewer in the menu environment; the caller adds it to the host.
class ViewMonster : public Base {
public:
  static constexpr const char* kEnvironment = "3D/map/menu/profile/ProfileEnv_L.json";

  // The model name is the last part of the model path with its leading "/".
  static tovix2d::RefPtr<ViewMonster> create(tovix2d::Node& host, const std::string& modelName,
                                             const MONSTER_INFO* monster, bool reserved);

protected:
  ViewMonster() = default;
};

}  // namespace Monster
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
