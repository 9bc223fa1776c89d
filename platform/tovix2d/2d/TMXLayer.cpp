/*
 * Builds a node from one parsed layer and answers tile lookups by coordinate. initWithInfo copies
 * the tiles and properties, so later tile edits stay in this node. Reading and writing a tile both
 * go through indexOf, which turns a coordinate into a slot of the row-by-row tile vector or
 * refuses it.
 */
#include "tovix2d/2d/TMXLayer.h"

#include <cmath>

namespace tovix2d {

TMXLayer* TMXLayer::create(const TMXLayerInfo& info, const Size& mapTileSize) {
  return createAutoreleasedBy<TMXLayer>([&](TMXLayer& l) { return l.initWithInfo(info, mapTileSize); });
}

bool TMXLayer::init() { return initWithInfo(TMXLayerInfo(), Size::ZERO); }

bool TMXLayer::initWithInfo(const TMXLayerInfo& info, const Size& mapTileSize) {
  if (!Node::init()) return false;
  const double cells = static_cast<double>(info.layerSize.width) * static_cast<double>(info.layerSize.height);
  // The tile list must fill width times height exactly, since indexOf computes slots from the
  // layer size.
  if (cells != static_cast<double>(info.tiles.size())) return false;
  m_layerName = info.name;
  m_layerSize = info.layerSize;
  m_mapTileSize = mapTileSize;
  m_tiles = info.tiles;
  m_properties = info.properties;
  setName(info.name);
  setVisible(info.visible);
  setOpacity(static_cast<std::uint8_t>(std::lround(info.opacity * 255.0f)));
  setPosition(info.offset.x, -info.offset.y);
  setContentSize(Size(m_layerSize.width * mapTileSize.width, m_layerSize.height * mapTileSize.height));
  return true;
}

Value TMXLayer::getProperty(const std::string& name) const {
  auto it = m_properties.find(name);
  return it != m_properties.end() ? it->second : Value();
}

bool TMXLayer::indexOf(const Vec2& p, std::size_t& index) const {
  // The negated form refuses NaN as well, which fails every comparison.
  if (!(p.x >= 0 && p.y >= 0 && p.x < m_layerSize.width && p.y < m_layerSize.height)) return false;
  const auto x = static_cast<std::size_t>(p.x);
  const auto y = static_cast<std::size_t>(p.y);
  // In a layer 10 wide, (3.7, 2) gives 2 * 10 + 3 = 23.
  index = y * static_cast<std::size_t>(m_layerSize.width) + x;
  return index < m_tiles.size();
}

std::uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoordinate) const {
  std::size_t index = 0;
  if (!indexOf(tileCoordinate, index)) return 0;
  return m_tiles[index] & ~kFlipFlags;
}

void TMXLayer::setTileGID(std::uint32_t gid, const Vec2& tileCoordinate) {
  std::size_t index = 0;
  if (indexOf(tileCoordinate, index)) m_tiles[index] = gid;
}

Vec2 TMXLayer::getPositionAt(const Vec2& p) const {
  // Rows count downwards while y grows upwards: with 5 rows of 32 by 32 tiles, (2, 0) gives (64,
  // 128).
  return Vec2(std::floor(p.x) * m_mapTileSize.width, (m_layerSize.height - std::floor(p.y) - 1) * m_mapTileSize.height);
}

}  // namespace tovix2d
