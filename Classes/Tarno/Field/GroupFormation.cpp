#include "Tarno/Field/GroupFormation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Math/Random.h"
#include "Tarno/Field/FieldMonster.h"

using Vop::Mobile::Vector3;

namespace {
constexpr float kPi = 3.14159265358979323846f;

// (0, 0, s) turned about the vertical axis by a.
Vector3 ahead(float s, float a) { return Vector3(s * std::sin(a), 0.0f, s * std::cos(a)); }
}  // namespace

float GroupFormationBase::Spacing(const FieldMonster& member) { return 4.0f * member.getHitSphereRadius(0) + 15.0f; }

void GroupFormationBase::Init(FieldMonster* const* members, int count) {
  mOffsets.clear();
  if (members != nullptr && count > 0) {
    mOffsets.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      if (members[i] != nullptr) mOffsets.push_back(CalculatePosition(i, *members[i]));
    }
  }
  CalculateFormationLength();
}

void GroupFormationBase::Add(const FieldMonster& m) {
  mOffsets.push_back(CalculatePosition(static_cast<int>(mOffsets.size()), m));
  CalculateFormationLength();
}

void GroupFormationBase::CalculateFormationLength() {
  if (mOffsets.empty()) {
    mLength = 0.0f;
    return;
  }
  auto z = std::minmax_element(mOffsets.begin(), mOffsets.end(), [](const Vector3& a, const Vector3& b) { return a.z < b.z; });
  mLength = z.second->z - z.first->z;
}

Vector3 GroupFormationBase::GetFormation(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < mOffsets.size() ? mOffsets[static_cast<std::size_t>(i)] : Vector3();
}

Vector3 GroupFormationBase::CalculatePosition(int index, const FieldMonster& member) const {
  if (index <= 0) return Vector3();
  const float b = 2.0f * member.getHitSphereRadius(0) + 5.0f;
  const int q = index / 4, k = index % 4;
  const int g = (q == 2 && k == 0) ? 1 : q + 1;
  const bool special = k == 1 && g == 3;
  const int x2 = static_cast<int>(k <= 1 ? b * static_cast<float>(2 * (k - 1) - 3) : b * static_cast<float>(2 * (k + 1) - 3));
  const int x1 = special ? -x2 : static_cast<int>(b * static_cast<float>(2 * k - 3));
  const int z1 = static_cast<int>(b * static_cast<float>(2 * g - 3));
  const int z2 = static_cast<int>(g <= 1 ? b * static_cast<float>(2 * (g - 1) - 3) : b * static_cast<float>(2 * (g + 1) - 3));
  // Both draws always happen, in this order, so the random sequence does not depend on the cell.
  const int fx = Vop::Random::RandInt(std::abs(x2 - x1));
  const int fz = Vop::Random::RandInt(std::abs(z2 - z1));
  const int x = x2 >= x1 ? x1 + fx : x1 - fx;
  const int z = special ? z2 : (z2 >= z1 ? z1 + fz : z1 - fz);
  return Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z));
}

Vector3 GroupFormationI::CalculatePosition(int index, const FieldMonster& member) const {
  return Vector3(0.0f, 0.0f, -Spacing(member) * static_cast<float>(index));
}

Vector3 GroupFormationRow::CalculatePosition(int index, const FieldMonster& member) const {
  const float s = Spacing(member);
  if (index == 0) return Vector3();
  if (index % 2 != 0) return Vector3(-s * static_cast<float>((index + 1) / 2), 0.0f, 0.0f);
  return Vector3(s * static_cast<float>(index / 2), 0.0f, 0.0f);
}

Vector3 GroupFormationV::CalculatePosition(int index, const FieldMonster& member) const {
  if (index == 0) return Vector3();
  const float s = Spacing(member);
  const float deg135 = kPi * 0.75f;
  Vector3 o = index % 2 != 0 ? ahead(s, deg135) * static_cast<float>((index + 1) / 2) : ahead(s, -deg135) * static_cast<float>(index / 2);
  o.y = 0.0f;
  return o;
}

Vector3 GroupFormationCircle::CalculatePosition(int index, const FieldMonster&) const {
  if (mCircleCount <= 0) return Vector3();
  return ahead(mCircleRadius, 2.0f * kPi / static_cast<float>(mCircleCount) * static_cast<float>(index + 1));
}
