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

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {

// The navigation map window of the field display over "node_map_area": a touch on it opens the
// map (the field's navigation pause, input state 2, the dark filter in and the location plate
// out); a touch anywhere else, a stopped field or an encounter closes it again.
class NaviMap {
public:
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

protected:
  NaviMap() = default;
};

}  // namespace Top
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
