#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {
class Sprite;
}

namespace Corvane::Field::Menu::Object {

// Kept here until the field top exists: the navigation map's scene, the node tree of
// "2D/scene/map/<navi name>.ccreator". The navigation map task looks its parts up by name.
class MapScene : public Tovix2dEx::CreatorHelper {
public:
  static std::string FileName(int mapIndex, int naviNumber);
  // Null when the map has no scene file.
  static tovix2d::RefPtr<MapScene> create(int mapIndex, int naviNumber);

  explicit MapScene(std::string file) : m_file(std::move(file)) {}

  // The scene file and texture packs of a map floor. category is the map's category number (-1
  // for an unknown map), firstFloorAlt event flag 1555. A missing file or an unknown category
  // takes the A_01 scene and pack, so the map window always has a picture.
  struct Resources {
    std::string scenePath;
    std::vector<std::string> plists;
  };
  static Resources resolve(const std::string& naviName, int category, int floor, bool firstFloorAlt,
                           const std::function<bool(const std::string&)>& fileExists);

  // The first node of that name anywhere in the scene, or none.
  tovix2d::Node* findNode(const std::string& name);
  // The player arrow: the scene's node "P_ARROW", or none.
  tovix2d::Node* getPlayerIcon();
  const std::string& GetFileName() const { return m_file; }

  InitializationParameter initializationParameter() override { return m_file; }

private:
  std::string m_file;
};

}  // namespace Corvane::Field::Menu::Object
