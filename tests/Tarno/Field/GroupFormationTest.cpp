/*
 * Checks where each group formation places its members relative to the leader, using monsters of
 * one known radius so that every spacing is a fixed number. Init takes an array of monster
 * pointers and a count, and GetFormation(i) then gives the offset of member i. The row, file, V
 * and circle are compared with exact positions; the scattered GroupFormationBase draws from
 * Vop::Random, so it is checked by range over many seeds and by the number and order of its draws.
 */
#include "Tarno/Field/GroupFormation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Math/Random.h"
#include "Tarno/Field/FieldMonster.h"

namespace {

using Vop::Mobile::Vector3;

// Members whose first hit sphere has radius 1: the fixed formations step 19, scattered cells 7.
struct Members {
  // The raw pointers stay valid while owned grows, because each monster sits in its own heap
  // block. Members must outlive the formations built from it.
  explicit Members(int n) {
    for (int i = 0; i < n; ++i) {
      owned.push_back(std::make_unique<FieldMonster>(i));
      owned.back()->addHitSphere(1);
      owned.back()->setHitSphere(0, Vector3(), 1.0f);
      raw.push_back(owned.back().get());
    }
  }
  std::vector<std::unique_ptr<FieldMonster>> owned;
  std::vector<FieldMonster*> raw;
};

void expectNear(const Vector3& got, const Vector3& want, int i) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << "member " << i;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << "member " << i;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << "member " << i;
}

TEST(GroupFormationTest, FixedFormationsStepFourRadiiAndFifteen) {
  Members m(5);
  GroupFormationRow row;
  row.Init(m.raw.data(), 5);
  // The step is 4 * 1 + 15 = 19. Odd members go to -x and even ones to +x, each pair one step
  // further out.
  const Vector3 rowWant[] = {Vector3(0, 0, 0), Vector3(-19, 0, 0), Vector3(19, 0, 0), Vector3(-38, 0, 0), Vector3(38, 0, 0)};
  for (int i = 0; i < 5; ++i) expectNear(row.GetFormation(i), rowWant[i], i);
  // Length counts depth along z, not width, so a row has none. A file of n has (n - 1) * 19: 38
  // for three, 57 for four.
  EXPECT_FLOAT_EQ(row.GetLength(), 0.0f);

  GroupFormationI file;
  file.Init(m.raw.data(), 4);
  expectNear(file.GetFormation(3), Vector3(0, 0, -57), 3);
  GroupFormationI three;
  three.Init(m.raw.data(), 3);
  EXPECT_FLOAT_EQ(three.GetLength(), 38.0f);
  three.Add(*m.raw[3]);
  EXPECT_EQ(three.GetSize(), 4);
  EXPECT_FLOAT_EQ(three.GetLength(), 57.0f) << "a joining member extends the length";

  GroupFormationV v;
  v.Init(m.raw.data(), 3);
  // Each arm runs back at 45 degrees, so the first member on it is 19 from the leader, about 13.4
  // on each axis.
  const float d = 19.0f * std::sqrt(0.5f);
  expectNear(v.GetFormation(1), Vector3(d, 0, -d), 1);
  expectNear(v.GetFormation(2), Vector3(-d, 0, -d), 2);
}

TEST(GroupFormationTest, CircleOfFourStandsAtQuarterTurns) {
  Members m(4);
  GroupFormationCircle circle(4, 19.0f);
  circle.Init(m.raw.data(), 4);
  // No member stands in the centre: member 0 is on the circle at +x and the next ones turn towards
  // -z.
  const Vector3 want[] = {Vector3(19, 0, 0), Vector3(0, 0, -19), Vector3(-19, 0, 0), Vector3(0, 0, 19)};
  for (int i = 0; i < 4; ++i) expectNear(circle.GetFormation(i), want[i], i);
  EXPECT_EQ(circle.GetType(), GroupFormationBase::FORMATION_CIRCLE);
}

TEST(GroupFormationTest, ScatteredCellsStayInsideTheirRanges) {
  Members m(10);
  struct Range {
    int xa, xb, za, zb;  // from a towards b, a included, b excluded
  };
  const Range ranges[10] = {{0, 0, 0, 0},     {-7, -21, -7, -21}, {7, 21, -7, -21}, {21, 35, -7, -21},  {-21, -35, 7, 21},
                            {-7, -21, 7, 21}, {7, 21, 7, 21},     {21, 35, 7, 21},  {-21, -35, -7, -21}, {21, -21, 35, 35}};
  auto inside = [](float v, int a, int b) {
    // Equal bounds mean a fixed coordinate, compared after truncation; the exact 35 of member 9 is
    // checked separately below.
    if (a == b) return static_cast<int>(v) == a;
    return a < b ? v >= static_cast<float>(a) && v < static_cast<float>(b) : v <= static_cast<float>(a) && v > static_cast<float>(b);
  };
  for (unsigned seed = 1; seed <= 40; ++seed) {
    Vop::Random::SetSeed(seed);
    GroupFormationBase scattered;
    scattered.Init(m.raw.data(), 10);
    for (int i = 0; i < 10; ++i) {
      const Vector3 o = scattered.GetFormation(i);
      EXPECT_TRUE(inside(o.x, ranges[i].xa, ranges[i].xb)) << "seed " << seed << " member " << i << " x " << o.x;
      EXPECT_TRUE(inside(o.z, ranges[i].za, ranges[i].zb)) << "seed " << seed << " member " << i << " z " << o.z;
      EXPECT_EQ(o.x, std::trunc(o.x));
    }
    EXPECT_FLOAT_EQ(scattered.GetFormation(9).z, 35.0f);
  }
  // Two draws per member after the leader, whatever the cell.
  Vop::Random::SetSeed(5);
  GroupFormationBase a;
  a.Init(m.raw.data(), 10);
  const unsigned after = Vop::Random::Seed();
  Vop::Random::SetSeed(5);
  // Nine members after the leader make 18 draws, member 9 included although its z is fixed. Only
  // the number of draws matters here, not the bound of 1000.
  for (int i = 0; i < 18; ++i) Vop::Random::RandInt(1000);
  EXPECT_EQ(Vop::Random::Seed(), after);

  // The side is drawn before the depth: member 1 of cell 7 takes the first draw for x.
  Vop::Random::SetSeed(11);
  const int fx = Vop::Random::RandInt(14);
  const int fz = Vop::Random::RandInt(14);
  ASSERT_NE(fx, fz) << "pick a seed whose two draws differ";
  Vop::Random::SetSeed(11);
  GroupFormationBase b;
  b.Init(m.raw.data(), 2);
  // With draws of 3 and 9, for example, member 1 would stand at (-10, 0, -16); swapped draws would
  // give (-16, 0, -10).
  expectNear(b.GetFormation(1), Vector3(static_cast<float>(-7 - fx), 0, static_cast<float>(-7 - fz)), 1);
}

}  // namespace
