#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"

namespace tovix2d {
class Sprite;
}

namespace Corvane::Field::Menu::Object {

// The picture of one map floor in the navigation map window: the node tree of
// "2D/scene/map/<navi name>.ccreator" over its texture packs, and the player's arrow, which the
// navigation map task moves and turns. The task looks the scene's other parts up by name.
class MapScene : public Tovix2dEx::CreatorHelper {
public:
  static std::string FileName(int mapIndex, int naviNumber);
  // The map's scene, or the A_01 scene when the map's scene or one of its packs is missing;
  // null only when the A_01 scene is missing too.
  static tovix2d::RefPtr<MapScene> create(int mapIndex, int naviNumber);

  MapScene(std::string file, std::vector<std::string> plists) : m_file(std::move(file)), m_plists(std::move(plists)) {}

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
  // The player's arrow: the holder of the arrow sprite, under "RootPane" (or beside "Null_Player").
  tovix2d::Node* getPlayerIcon() { return getPlayerArrowNode(); }
  tovix2d::Node* getPlayerArrowNode() const { return m_arrow.get(); }
  void setPlayerArrowPosition(const tovix2d::Vec2& p);
  void setPlayerArrowRotation(float degrees);
  const std::string& GetFileName() const { return m_file; }
  const std::vector<std::string>& GetPlists() const { return m_plists; }

  InitializationParameter initializationParameter() override { return m_file; }
  // The packs go to the sprite-frame cache before the tree is read, so its sprites find their frames.
  void preInitialize() override;
  void initializeCallback() override;

private:
  std::string m_file;
  std::vector<std::string> m_plists;
  tovix2d::RefPtr<tovix2d::Node> m_arrow;
};

}  // namespace Corvane::Field::Menu::Object
