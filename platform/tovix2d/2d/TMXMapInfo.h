#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tovix2d/base/Value.h"
#include "tovix2d/math/Geometry.h"

namespace tovix2d {

struct TMXLayerInfo {
  std::string name;
  Size layerSize;
  // One global tile id per tile, row by row from the top; 0 is no tile.
  std::vector<std::uint32_t> tiles;
  float opacity = 1.0f;
  bool visible = true;
  Vec2 offset;
  ValueMap properties;
};

struct TMXTilesetInfo {
  std::string name;
  std::uint32_t firstGid = 1;
  Size tileSize;
  float spacing = 0.0f;
  float margin = 0.0f;
  std::string sourceImage;
  Size imageSize;
  // Set for a tileset kept in a file of its own, which is not read.
  std::string source;
};

struct TMXObjectGroup {
  std::string name;
  ValueMap properties;
  // Each object's attributes (name, type, x, y, width, height, ...) and properties.
  ValueVector objects;
};

// What a tile-map file (".tmx", XML) holds: map size and tile size, tilesets, layers with
// their tiles (plain, CSV or base64 data, raw or zlib or gzip compressed), object groups and
// properties. Every number, size and tile count is checked; a malformed file is refused.
class TMXMapInfo {
public:
  enum class Orientation { ORTHOGONAL = 0, HEXAGONAL = 1, ISOMETRIC = 2, STAGGERED = 3 };
  // Maps with more tiles than this in one layer are refused.
  static constexpr std::size_t kMaxTiles = std::size_t{1} << 22;

  // Names inside the file are taken beside `resourcePath` (the file's own path).
  bool parse(const char* data, std::size_t size, const std::string& resourcePath);
  bool parseFile(const std::string& tmxFile);
  const std::string& getLastError() const { return m_error; }

  Orientation getOrientation() const { return m_orientation; }
  const Size& getMapSize() const { return m_mapSize; }
  const Size& getTileSize() const { return m_tileSize; }
  const std::vector<TMXLayerInfo>& getLayers() const { return m_layers; }
  const std::vector<TMXTilesetInfo>& getTilesets() const { return m_tilesets; }
  const std::vector<TMXObjectGroup>& getObjectGroups() const { return m_objectGroups; }
  const ValueMap& getProperties() const { return m_properties; }

private:
  friend class TMXReader;

  Orientation m_orientation = Orientation::ORTHOGONAL;
  Size m_mapSize;
  Size m_tileSize;
  std::vector<TMXLayerInfo> m_layers;
  std::vector<TMXTilesetInfo> m_tilesets;
  std::vector<TMXObjectGroup> m_objectGroups;
  ValueMap m_properties;
  std::string m_error;
};

}  // namespace tovix2d
