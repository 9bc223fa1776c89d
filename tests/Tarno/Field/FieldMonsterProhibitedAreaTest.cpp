/*
 * Checks a table of circles on the ground plane: Add() returns the slot it filled or -1 when it
 * refuses, IsPlaced() tells whether a position lies in a circle, and Erase() frees a slot for a
 * later Add().
 */
#include "Tarno/Field/FieldMonsterProhibitedArea.h"

#include <gtest/gtest.h>

namespace {

using Vop::Mobile::Vector3;

TEST(FieldMonsterProhibitedAreaTest, TheRimCountsAndHeightDoesNot) {
  FieldMonsterProhibitedArea area;
  ASSERT_EQ(area.Add(Vector3(100, 0, 100), 50), 0);
  ASSERT_EQ(area.Add(Vector3(-300, 0, 0), 0), 1);
  struct Case {
    Vector3 pos;
    bool placed;
  };
  // (130, 140) lies 30 and 40 from the centre (100, 100), exactly the radius of 50, so the rim
  // counts off the axes too. The circle of radius 0 holds just its centre, at any height.
  const Case cases[] = {
      {Vector3(150, 0, 100), true},    {Vector3(150.01f, 0, 100), false}, {Vector3(130, 0, 140), true},
      {Vector3(100, 9000, 100), true}, {Vector3(-300, 50, 0), true},      {Vector3(-300, 0, 0.5f), false},
  };
  for (const Case& c : cases) EXPECT_EQ(area.IsPlaced(c.pos), c.placed) << c.pos.x << "," << c.pos.y << "," << c.pos.z;
  area.Erase(0);
  EXPECT_FALSE(area.IsPlaced(Vector3(100, 0, 100)));
  EXPECT_EQ(area.GetArea(0).radius, -1);
}

TEST(FieldMonsterProhibitedAreaTest, NegativeRadiusAndFullTableAreRefused) {
  FieldMonsterProhibitedArea area;
  EXPECT_EQ(area.Add(Vector3(), -1), -1);
  EXPECT_FALSE(area.IsPlaced(Vector3()));
  for (int i = 0; i < FieldMonsterProhibitedArea::MAX_PROHIBITED_AREA; ++i) EXPECT_EQ(area.Add(Vector3(), 1), i);
  EXPECT_EQ(area.Add(Vector3(5000, 0, 0), 10), -1);
  EXPECT_FALSE(area.IsPlaced(Vector3(5000, 0, 0)));
  area.Erase(7);
  area.Erase(99);
  EXPECT_EQ(area.Add(Vector3(5000, 0, 0), 10), 7) << "a freed circle is taken again";
}

}  // namespace
