#pragma once

#include <string>
#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/2d/TMXLayer.h"
#include "tovix2d/2d/TMXMapInfo.h"

namespace tovix2d {

// A map of tiles read from a tile-map file: one child TMXLayer per tile layer, in file order,
// plus the map's tilesets, object groups and properties. Its content size is the map size
// times the tile size.
class TMXTiledMap : public Node {
public:
  // None when the file cannot be read or is malformed.
  static TMXTiledMap* create(const std::string& tmxFile);
  bool init() override;
  virtual bool initWithTMXFile(const std::string& tmxFile);

  const std::string& getResourceFile() const { return m_tmxFile; }
  const Size& getMapSize() const { return m_info.getMapSize(); }
  const Size& getTileSize() const { return m_info.getTileSize(); }
  TMXMapInfo::Orientation getMapOrientation() const { return m_info.getOrientation(); }
  const std::vector<TMXTilesetInfo>& getTilesets() const { return m_info.getTilesets(); }
  const std::vector<TMXObjectGroup>& getObjectGroups() const { return m_info.getObjectGroups(); }
  const TMXObjectGroup* getObjectGroup(const std::string& name) const;
  const ValueMap& getProperties() const { return m_info.getProperties(); }
  Value getProperty(const std::string& name) const;
  TMXLayer* getLayer(const std::string& layerName) const;
  std::size_t getLayerCount() const;

private:
  std::string m_tmxFile;
  TMXMapInfo m_info;
};

}  // namespace tovix2d
