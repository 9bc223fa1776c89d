#pragma once

#include <cstdint>

#include "Mobile/MathType.h"

class FieldInput;
class FieldObject;

// An invisible trigger sphere that starts an event block when walked into, searched in or
// gestured at.
class EventMine {
public:
  // The reach of a gesture and its half angle (30 degrees).
  static constexpr float MINE_GESTURE_DIST = 180.0f;
  static const float MINE_GESTURE_ANGLE;

  void Arrange(int32_t id, float x, float y, float z, float radius, bool needsSearch, bool talk) {
    m_id = id;
    m_pos = Vop::Mobile::Vector3(x, y, z);
    m_radius = radius;
    m_search = needsSearch ? 1 : 0;
    m_talk = talk ? 1 : 0;
    m_icon = 1;
    m_stop = 1;
  }
  void Remove() { m_id = -1; }
  void Free() { *this = EventMine(); }
  bool IsFree() const { return m_id < 0; }
  // Strictly inside: a point on the surface is outside.
  bool CheckPos(const Vop::Mobile::Vector3& p) const {
    const Vop::Mobile::Vector3 d = p - m_pos;
    return d.x * d.x + d.y * d.y + d.z * d.z < m_radius * m_radius;
  }
  // A button mine passes only with a search press aimed at it when requireSearch is set.
  bool CollisionCheck(const FieldObject& object, bool requireSearch, const FieldInput* input) const;
  bool ButtonActionCollisionCheck(const FieldObject& object) const;
  // The index of the mine of the first 32 a gesture of the player aims at, or -1. The search
  // ends at the first mine that was never placed or was removed.
  static int GetHitMineGestureAct(const FieldObject& player, const EventMine* mines, int count, bool scriptRuns,
                                  const FieldInput* input);

  int32_t m_id = -1;
  uint8_t m_search = 1;
  int32_t m_icon = 0;
  Vop::Mobile::Vector3 m_pos;
  float m_radius = 0.0f;
  uint8_t m_stop = 1;
  uint8_t m_talk = 0;
};
