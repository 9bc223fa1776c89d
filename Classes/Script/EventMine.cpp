/*
 * Tests whether an object is inside a mine's sphere, and picks the nearest mine in front of a
 * gesturing player.
 */
#include "Script/EventMine.h"

#include <cmath>

#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldObject.h"

const float EventMine::MINE_GESTURE_ANGLE = 30.0f * 3.14159265358979f / 180.0f;

bool EventMine::CollisionCheck(const FieldObject& object, bool requireSearch, const FieldInput* input) const {
  if (IsFree()) return false;
  // With requireSearch set, a button mine fails on null input; a mine with m_search 0 needs no
  // input.
  if (requireSearch && m_search != 0 && (input == nullptr || !input->IsSearchInputFromEventMine(false, this)))
    return false;
  return CheckPos(object.getPos());
}

bool EventMine::ButtonActionCollisionCheck(const FieldObject& object) const {
  if (IsFree() || m_search == 0) return false;
  return CheckPos(object.getPos());
}

int EventMine::GetHitMineGestureAct(const FieldObject& player, const EventMine* mines, int count, bool scriptRuns,
                                    const FieldInput* input) {
  if (scriptRuns || input == nullptr || !input->IsGestureInput()) return -1;
  constexpr float kPi = 3.14159265358979f;
  int best = -1;
  float bestDist = MINE_GESTURE_DIST;
  for (int i = 0; i < count && mines[i].m_id != -1; ++i) {
    const Vop::Mobile::Vector3 d = player.getPos() - mines[i].m_pos;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (dist > MINE_GESTURE_DIST) continue;
    // d points from the mine to the player, hence the minus signs. Subtracting the facing can
    // leave 350 degrees, which wraps to -10 and passes the 30 degree limit.
    float bearing = std::atan2(-d.x, -d.z) - player.getRot().y;
    if (bearing > kPi) bearing -= 2.0f * kPi;
    else if (bearing < -kPi) bearing += 2.0f * kPi;
    if (std::fabs(bearing) > MINE_GESTURE_ANGLE) continue;
    // Of mines equally far away, the lowest index wins.
    if (dist < bestDist) {
      bestDist = dist;
      best = i;
    }
  }
  return best;
}
