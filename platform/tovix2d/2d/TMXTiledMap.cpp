/*
 * Loads a tile-map file into m_info and adds one child layer for each layer found there. Layers
 * copy their tiles, so edits to a layer do not show in m_info. Properties and object groups are
 * answered from m_info, layers from the current children.
 */
#include "tovix2d/2d/TMXTiledMap.h"

namespace tovix2d {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
  return createAutoreleasedBy<TMXTiledMap>([&](TMXTiledMap& m) { return m.initWithTMXFile(tmxFile); });
}

// Plain init fails because a map needs a file; initWithTMXFile calls Node::init itself.
bool TMXTiledMap::init() { return false; }

bool TMXTiledMap::initWithTMXFile(const std::string& tmxFile) {
  if (!Node::init()) return false;
  if (!m_info.parseFile(tmxFile)) return false;
  m_tmxFile = tmxFile;
  const Size& mapSize = m_info.getMapSize();
  const Size& tileSize = m_info.getTileSize();
  setContentSize(Size(mapSize.width * tileSize.width, mapSize.height * tileSize.height));
  // The first layer in the file gets z 0, the next 1, and so on.
  int z = 0;
  for (const TMXLayerInfo& layerInfo : m_info.getLayers()) {
    TMXLayer* layer = TMXLayer::create(layerInfo, tileSize);
    if (layer == nullptr) return false;
    addChild(layer, z++, layerInfo.name);
  }
  return true;
}

// The pointer refers into m_info, so it must not be kept beyond the map's life.
const TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& name) const {
  for (const auto& group : m_info.getObjectGroups()) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

Value TMXTiledMap::getProperty(const std::string& name) const {
  const ValueMap& p = m_info.getProperties();
  auto it = p.find(name);
  return it != p.end() ? it->second : Value();
}

// Returns the first child layer of that name; children of other types are passed over.
TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const {
  for (Node* child : m_children) {
    auto* layer = dynamic_cast<TMXLayer*>(child);
    if (layer && layer->getLayerName() == layerName) return layer;
  }
  return nullptr;
}

std::size_t TMXTiledMap::getLayerCount() const {
  std::size_t count = 0;
  for (Node* child : m_children) {
    if (dynamic_cast<TMXLayer*>(child)) ++count;
  }
  return count;
}

}  // namespace tovix2d
