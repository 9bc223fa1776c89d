#pragma once

namespace Corvane {
namespace Menu {
namespace Texture {

// The texture packs every menu needs, loaded for as long as the object lives. No pack is
// listed yet, so there is nothing to load or release.
class ResidentTexturePack {
public:
  ResidentTexturePack();
  virtual ~ResidentTexturePack();
  ResidentTexturePack(const ResidentTexturePack&) = delete;
  ResidentTexturePack& operator=(const ResidentTexturePack&) = delete;
};

}  // namespace Texture
}  // namespace Menu
}  // namespace Corvane
