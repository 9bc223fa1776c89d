#pragma once

#include "tovix2d/base/Ref.h"
#include "tovix2d/math/Vec2.h"

namespace tovix2d {

// One finger on the screen. Locations are in the engine's world space (design units, y up);
// "in view" locations are the same points measured from the top left, y down.
class Touch : public Ref {
public:
  Touch() = default;

  // The first report of a finger: start, previous and current location become this point.
  void setTouchInfo(int id, const Vec2& location, const Vec2& locationInView);
  // A later report: the current location becomes the previous one.
  void moveTo(const Vec2& location, const Vec2& locationInView);

  int getID() const { return m_id; }
  Vec2 getLocation() const { return m_location; }
  Vec2 getPreviousLocation() const { return m_previousLocation; }
  Vec2 getStartLocation() const { return m_startLocation; }
  Vec2 getDelta() const { return m_location - m_previousLocation; }
  Vec2 getLocationInView() const { return m_locationInView; }
  Vec2 getPreviousLocationInView() const { return m_previousLocationInView; }
  Vec2 getStartLocationInView() const { return m_startLocationInView; }

private:
  int m_id = 0;
  Vec2 m_location;
  Vec2 m_previousLocation;
  Vec2 m_startLocation;
  Vec2 m_locationInView;
  Vec2 m_previousLocationInView;
  Vec2 m_startLocationInView;
};

}  // namespace tovix2d
