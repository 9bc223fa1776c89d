#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {

// The backdrop the online top puts under its menus; its scene file is all it shows.
class Background : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Background> create();

protected:
  Background() = default;
};

}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
