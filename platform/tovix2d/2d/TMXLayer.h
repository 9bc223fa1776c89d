#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/2d/TMXMapInfo.h"

namespace tovix2d {

// One tile layer of a tile map: its tiles by global id, the tile coordinates counted from
// the top left.
class TMXLayer : public Node {
public:
  // Flags that tile-map tools keep in the top bits of a global id.
  static constexpr std::uint32_t kFlipFlags = 0xE0000000u;

  static TMXLayer* create(const TMXLayerInfo& info, const Size& mapTileSize);
  bool init() override;
  virtual bool initWithInfo(const TMXLayerInfo& info, const Size& mapTileSize);

  const std::string& getLayerName() const { return m_layerName; }
  const Size& getLayerSize() const { return m_layerSize; }
  const Size& getMapTileSize() const { return m_mapTileSize; }
  const std::vector<std::uint32_t>& getTiles() const { return m_tiles; }
  const ValueMap& getProperties() const { return m_properties; }
  Value getProperty(const std::string& name) const;

  // 0 outside the layer; the flip flags are removed.
  std::uint32_t getTileGIDAt(const Vec2& tileCoordinate) const;
  // Ignored outside the layer.
  void setTileGID(std::uint32_t gid, const Vec2& tileCoordinate);
  void removeTileAt(const Vec2& tileCoordinate) { setTileGID(0, tileCoordinate); }
  // The lower left corner of a tile in the layer's space (orthogonal maps).
  Vec2 getPositionAt(const Vec2& tileCoordinate) const;

private:
  bool indexOf(const Vec2& tileCoordinate, std::size_t& index) const;

  std::string m_layerName;
  Size m_layerSize;
  Size m_mapTileSize;
  std::vector<std::uint32_t> m_tiles;
  ValueMap m_properties;
};

}  // namespace tovix2d
