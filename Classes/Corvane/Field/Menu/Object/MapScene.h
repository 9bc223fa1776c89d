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

// Kept here until the field top exists: draws a sprite through a 32 x 32 alpha picture. Here it
// keeps what it was given; the drawing belongs to the field top.
class CloudShader {
public:
  static constexpr int GRID = 32;

  // Start and size as fractions of the sprite's texture.
  void SetTextureWindow(float startX, float startY, float width, float height);
  void AttachTo(tovix2d::Sprite* sprite);
  void UpdateAlpha(const uint8_t* alpha);

  const float* GetWindow() const { return m_window; }
  tovix2d::Sprite* GetSprite() const { return m_sprite; }
  const std::vector<uint8_t>& GetAlpha() const { return m_alpha; }
  int GetUploads() const { return m_uploads; }

private:
  float m_window[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  tovix2d::Sprite* m_sprite = nullptr;
  std::vector<uint8_t> m_alpha = std::vector<uint8_t>(GRID * GRID, 255);
  int m_uploads = 0;
};

}  // namespace Corvane::Field::Menu::Object
