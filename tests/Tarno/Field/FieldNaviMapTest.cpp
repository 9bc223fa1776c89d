#include "Tarno/Field/FieldNaviMap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldMap.h"

namespace {

using Vop::Mobile::Vector2;
using Vop::Mobile::Vector3;

TEST(FieldNaviMap, WorldToMapAndArrow) {
  const Vector2 p = FieldNaviMap::GetFieldPos(0.5f, 0, {Vector2(100, 50)}, Vector3(10.7f, 0, -20.2f));
  EXPECT_FLOAT_EQ(p.x, 110);
  EXPECT_FLOAT_EQ(p.y, 70);
  // Turned a quarter: east on the ground is up on the map; every origin adds.
  const Vector2 q = FieldNaviMap::GetFieldPos(0.5f, 90, {Vector2(1, 1), Vector2(2, 2)}, Vector3(10, 0, 0));
  EXPECT_NEAR(q.x, 3, 1e-4);
  EXPECT_NEAR(q.y, -7, 1e-4);
  EXPECT_NEAR(FieldNaviMap::GetPlayerDirDeg(0, 90), -270, 1e-3);
  EXPECT_NEAR(FieldNaviMap::GetPlayerDirDeg(3.14159265f, 0), -180, 1e-3);
  EXPECT_EQ(FieldNaviMap::GetPlayerDirDeg(NAN, 0), 0.0f);
}

TEST(FieldNaviMap, DragAndScroll) {
  FieldNaviMap map;
  map.UpdateMovableRange(true, false, Vector2(0, 0), Vector2(1000, 500));  // x within +-185
  map.StartTouch(Vector2(10, 0));
  map.UpdateTouch(Vector2(4, 0));
  EXPECT_FLOAT_EQ(map.GetScrollTarget().x, 6);
  EXPECT_FLOAT_EQ(map.GetScrollPos().x, 6);
  map.UpdateTouch(Vector2(-500, 30));
  EXPECT_FLOAT_EQ(map.GetScrollTarget().x, 185) << "held inside the picture";
  EXPECT_FLOAT_EQ(map.GetScrollTarget().y, 0) << "no vertical scroll";
  map.SetScrollLock(true);
  map.UpdateTouch(Vector2(100, 0));
  EXPECT_FLOAT_EQ(map.GetScrollTarget().x, 185);

  Vector2 pos(0, 0);
  const Vector2 target(25, 0);
  float steps[3];
  for (float& s : steps) {
    const Vector2 next = FieldNaviMap::StepScroll(pos, target);
    s = next.x - pos.x;
    pos = next;
  }
  EXPECT_EQ(steps[0], 10);
  EXPECT_EQ(steps[1], 10);
  EXPECT_EQ(steps[2], 5);
}

TEST(FieldNaviMap, FootprintsRingOfTen) {
  FieldNaviMap map;
  map.InitFootPrints(Vector2(0, 0));
  map.UpdateFootPrints(Vector2(0, 0), 0.5f, 1);
  const int first = map.GetFootPrintIndex();
  EXPECT_TRUE(map.GetFootPrint(first).shown);
  EXPECT_FLOAT_EQ(map.GetFootPrint(first).opacity, 218.5f);  // 3 x 0.5 off each frame at scale 0.5
  map.UpdateFootPrints(Vector2(15, 0), 0.5f, 1);
  EXPECT_EQ(map.GetFootPrintIndex(), first) << "within 20 units";
  for (int i = 1; i <= 10; ++i) map.UpdateFootPrints(Vector2(21.0f * i, 0), 0.5f, 1);
  // The eleventh footprint took the slot of the first.
  EXPECT_EQ(map.GetFootPrintIndex(), first);
  EXPECT_FLOAT_EQ(map.GetFootPrint(first).pos.x, 210);
  // Fading hides a footprint at 0.
  for (int i = 0; i < 600; ++i) map.UpdateFootPrints(Vector2(210, 0), 0.5f, 1);
  int shown = 0;
  for (int i = 0; i < FieldNaviMap::FOOTPRINTS; ++i) shown += map.GetFootPrint(i).shown ? 1 : 0;
  EXPECT_LE(shown, 1);
}

TEST(FieldNaviMap, IconsNamesAndSavedPoints) {
  EXPECT_STREQ(FieldNaviMap::GetGimmickIconName(423), "navi_ic_warp");
  EXPECT_EQ(FieldNaviMap::GetGimmickIconName(44), nullptr);
  EXPECT_STREQ(FieldNaviMap::GetGimmickIconName(425), "navi_ic_ex_ma");
  EXPECT_STREQ(FieldNaviMap::GetIconImage("navi_ic_goal"), "goal.png");
  EXPECT_EQ(FieldNaviMap::GetIconImage("navi_ic_none"), nullptr);

  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  const int cwa = FieldMap::GetMapId("CWA01");
  EXPECT_EQ(FieldNaviMap::GetNaviName(cwa, 3), "C_03_01");
  SynGame_SetEvtBitFlg(1555, 1);
  EXPECT_EQ(FieldNaviMap::GetNaviName(cwa, 3), "C_03_02");
  EXPECT_EQ(FieldNaviMap::GetNaviName(FieldMap::GetMapId("MAA08"), 12), "M_12");
  EXPECT_EQ(FieldNaviMap::GetNaviName(999, 1), "");
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));

  EXPECT_TRUE(FieldNaviMap::IsBridgePointShown(5));
  EXPECT_FALSE(FieldNaviMap::IsBridgePointShown(6));
  EXPECT_TRUE(FieldNaviMap::IsMammothPointShown(1));
  EXPECT_FALSE(FieldNaviMap::IsMammothPointShown(2));
  EXPECT_FALSE(FieldNaviMap::IsMammothPointShown(-1));
}

}  // namespace
