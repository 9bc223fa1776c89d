#pragma once

#include <cmath>

#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldMonsterAIBase.h"

// The circling main behaviour, kept here until its steps exist: the circle step the formation moves use.
class FieldMonsterMainAICircle : public FieldMonsterAIBase {
public:
  FieldMonsterMainAICircle(FieldMonster* monster, int id) : FieldMonsterAIBase(monster, id) {}

  // The next point on a circle about the centre, one step of `speed` along it from the point's
  // own angle; answers that angle and the flat unit direction toward it.
  static float CircleMotion(const Vop::Mobile::Vector3& point, float speed, const Vop::Mobile::Vector3& centre,
                            float radius, Vop::Mobile::Vector3& dir) {
    const float a0 = Vop::Mobile::Math::Atan2Rad(point.x - centre.x, point.z - centre.z);
    const float twoPi = 6.2831855f;
    const float angle = twoPi / (twoPi * radius / speed) + a0;
    const Vop::Mobile::Vector3 next(centre.x + radius * std::sin(angle), centre.y, centre.z + radius * std::cos(angle));
    Vop::Mobile::Vector3 d(next.x - point.x, 0.0f, next.z - point.z);
    const float len = d.length();
    dir = len > 0.0f ? d * (1.0f / len) : d;
    return angle;
  }
};
