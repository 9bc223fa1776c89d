#pragma once

namespace Corvane {
namespace Menu {
namespace Texture {

// Keeps the sprite sheets of the menus' common pictures in the engine's frame cache for as
// long as any instance lives; all instances share one use count.
class ResidentTexturePack {
public:
  ResidentTexturePack();
  virtual ~ResidentTexturePack();
  ResidentTexturePack(const ResidentTexturePack&) = delete;
  ResidentTexturePack& operator=(const ResidentTexturePack&) = delete;

  // How many instances hold the sheets.
  static int useCount();
};

}  // namespace Texture
}  // namespace Menu
}  // namespace Corvane
