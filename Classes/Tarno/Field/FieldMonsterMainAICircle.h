#pragma once

#include <cmath>

#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldMonsterAIBase.h"

// Walks a half circle out from the target, then circles the target at half the move radius.
class FieldMonsterMainAICircle : public FieldMonsterAIBase {
public:
  static constexpr int SEQ_PATH_MOVE = 3, SEQ_START = 4, SEQ_LOITER = 5, SEQ_CURVE = 6, SEQ_FORMATION = 7;
  static constexpr int MOTION_WALK = 10, MOTION_STAND = 12;

  FieldMonsterMainAICircle(FieldMonster* monster, int id) : FieldMonsterAIBase(monster, id) {}

  bool Init() override;
  void Update() override;
  void StartCircle();
  void Curve();
  void Loiter();
  void FormationMove();
  void PathMove();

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

  Vop::Mobile::Vector3 mCircleCentre;
  Vop::Mobile::Vector3 mCircleExit;

private:
  bool isFormation() const;
  float radius() const;
  float step() const;
};
