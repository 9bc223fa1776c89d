#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace creator {
class AnimationManager;
}
namespace tovix2d {
class Node;
class Touch;
}
namespace Tovix2dEx {
class EventListenerTouchOneByOne;
}
namespace tovix2d {
struct Vec2;
}
namespace Corvane::Field::Menu::Object {
class MapScene;
}

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {

// The navigation map window of the field display over "node_map_area": a scroll view onto the
// navigation map task's map scene, kept on the player's point while closed. A touch on it opens
// the map (the field's navigation pause, input state 2, the dark filter in and the location plate
// out) and the finger drags it; a touch anywhere else, a stopped field or an encounter closes it.
class NaviMap {
public:
  // Field units of the navigation map task to map pixels.
  static float getMapObjectScale() { return 2.0f; }

  static std::unique_ptr<NaviMap> create(tovix2d::Node& mapArea, tovix2d::Node& mapLocation,
                                         creator::AnimationManager* animation);

  virtual ~NaviMap() = default;

  // Once a display update.
  virtual void update() = 0;
  // Every touch that begins anywhere; one on the map and on no priority button keeps it open.
  virtual void cancelTouch(const tovix2d::Touch& touch) = 0;
  virtual void endCancelTouch() = 0;
  virtual void resetTouch() = 0;
  virtual void setHierarchyText(const std::string& text) = 0;
  // Buttons that keep their touch over the map (the display's toggles).
  virtual void setPriorityListeners(std::vector<Tovix2dEx::EventListenerTouchOneByOne*> listeners) = 0;
  virtual void createDarkFilter(tovix2d::Node& parent) = 0;
  virtual bool isOpen() const = 0;
  // Rebuilds the window around the navigation map task's current scene (none: an empty window).
  virtual void resetMapScene() = 0;
  virtual Object::MapScene* getMapScene() const = 0;
  virtual void setPlayerArrowPosition(const tovix2d::Vec2& p) = 0;
  virtual void setPlayerArrowRotation(float degrees) = 0;
  // The scroll view's inner container (its position is the scroll); none without a scene.
  virtual tovix2d::Node* getScrollContent() const = 0;

protected:
  NaviMap() = default;
};

}  // namespace Top
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
