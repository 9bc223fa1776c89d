#include "Tarno/Field/FieldMonsterEscapeAIDefault.h"

#include "Tarno/Field/FieldMonster.h"

using Vop::Mobile::Vector3;

Vector3 FieldMonsterEscapeAIDefault::FleeDir(const FieldMonster& monster, const Vector3& fallback) {
  const FieldMonster::Services& s = FieldMonster::services();
  const FieldMonster::PlayerState p = s.player ? s.player() : FieldMonster::PlayerState();
  Vector3 d(monster.getPos().x - p.pos.x, 0.0f, monster.getPos().z - p.pos.z);
  const float len = d.length();
  return len > 0.0f ? Vector3(d * (1.0f / len)) : fallback;
}

FieldMonsterEscapeAIDefault::FieldMonsterEscapeAIDefault(FieldMonster* monster, int id)
    : FieldMonsterAIBase(monster, id) {
  mWorkVec = FleeDir(*monster, Vector3());
  mSeq = 4;
}
