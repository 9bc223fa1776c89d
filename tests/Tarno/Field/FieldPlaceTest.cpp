/*
 * Feeds locator names and matrices to FieldPlace and checks the points it makes of them: map
 * changes, warps, ladders, slides, waterfalls, bridges, holes, ledges and eddies. The name decides
 * what a point is, and the matrix gives its position, facing and size. Points that belong together
 * are linked by a separate Check call after they have been added, and links are indices into the
 * list of their kind. The current map id and the save data are shared by the whole program, so the
 * fixture resets them around each test. The last test reads the points from sample model files
 * instead.
 */
#include "Tarno/Field/FieldPlace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Graphics/NullModel.h"
#include "SampleData.h"
#include "Tovix2dEx/Bundle3DFile.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldMap.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Vop::Mobile::Matrix44;
using Vop::Mobile::Vector3;
constexpr float kPi = 3.14159265358979f;

// A locator: translation, turned by angle about the vertical axis, x and z axes scaled.
Matrix44 locator(const Vector3& pos, float angle = 0.0f, float sx = 1.0f, float sz = 1.0f) {
  // Elements 0 to 2 hold the x axis, 8 to 10 the z axis and 12 to 14 the translation; the others
  // keep the default of Matrix44. For angle pi / 2, sx 10 and sz 7 the x axis becomes (0, 0, -10)
  // and the z axis (7, 0, 0), so the point faces +x.
  Matrix44 m;
  const float c = std::cos(angle), s = std::sin(angle);
  m.m[0] = sx * c;
  m.m[2] = -sx * s;
  m.m[8] = sz * s;
  m.m[10] = sz * c;
  m.m[12] = pos.x;
  m.m[13] = pos.y;
  m.m[14] = pos.z;
  return m;
}

class FieldPlaceTest : public ::testing::Test {
protected:
  FieldPlaceTest() {
    // Event flags live in the save data. Without the reset a flag set by one test, such as 1515
    // below, would still steer the warps of the next.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    FieldMap::SetCurrentMapId(FieldMap::GetMapId("MAA08"));
    place.InitMap();
  }
  // The map id is static and outlives the fixture, so it goes back to -1.
  ~FieldPlaceTest() override { FieldMap::SetCurrentMapId(-1); }
  void add(const char* name, const Matrix44& m) { place.AddMapChangeInfo(name, &m); }
  FieldPlace place;
};

TEST_F(FieldPlaceTest, AMapWithoutChangePointsStartsAboveTheOrigin) {
  // The nines differ from the expected start, so the checks fail if GetStartInfo leaves its
  // outputs alone.
  Vector3 pos(9, 9, 9);
  float dir = 9.0f;
  place.GetStartInfo(&pos, &dir);
  EXPECT_EQ(pos, Vector3(0, 50, 0));
  EXPECT_EQ(dir, 0.0f);
  // Both outputs are optional: a null pointer must be accepted.
  place.GetStartInfo(nullptr, nullptr);
}

TEST_F(FieldPlaceTest, APlayerArrivesDepthAndFifteenBehindThePointLookingAway) {
  // For a sphere the depth comes from the x scale, here 10. The point faces +z, so the player
  // stands 10 + 15 = 25 behind it at z -25.
  add("w_MAA08ASst_000", locator(Vector3(100, 0, 0), 0.0f, 10.0f));
  ASSERT_EQ(place.GetMapChangeInfoNum(), 1);
  const FieldPlace::ChangeInfo* p = place.GetMapChangeInfo(0);
  EXPECT_EQ(p->hit.GetKind(), HitObj::KIND_SPHERE);
  EXPECT_FLOAT_EQ(p->depth, 10.0f);
  Vector3 pos;
  float dir = 0.0f;
  place.GetStartInfo(&pos, &dir);
  EXPECT_NEAR(pos.x, 100.0f, 1e-4f);
  EXPECT_NEAR(pos.y, 0.0f, 1e-4f);
  EXPECT_NEAR(pos.z, -25.0f, 1e-4f);
  // Looking away is half a turn, and pi and -pi are the same direction, hence the absolute value.
  EXPECT_NEAR(std::fabs(dir), kPi, 1e-5f);
}

TEST_F(FieldPlaceTest, LocatorNamesGiveTheirPointOrNone) {
  struct Case {
    const char* name;
    bool added;
    const char* target;
    int entry, kind, motion, sound, hitKind;
  };
  // A name reads as w_, five characters of map, an entry letter (A is 0, B is 1, C is 2), a shape
  // letter (L or S), a two-letter code and a number. The code gives kind and motion, the number
  // gives the sound. So w_MAA08BLru_053 is entry 1, a line, kind 1, motion 1 and sound 0x1000143.
  // An unknown code or number gives zeros, but an unknown map or a bad or absent shape letter
  // gives no point. The code hd makes a sphere even after L.
  const Case cases[] = {
      {"w_MAA08BLru_053", true, "MAA08", 1, 1, 1, 0x1000143, HitObj::KIND_LINE},
      {"w_MAA08ASdr_043", true, "MAA08", 0, 2, 9, 0x1000141, HitObj::KIND_SPHERE},
      {"w_MAA08aSwm_101", true, "MAA08", 0, 8, 26, 0x100014B, HitObj::KIND_SPHERE},
      {"w_MAA08CLhu_999", true, "MAA08", 2, 5, 4, 0, HitObj::KIND_SPHERE},
      {"w_MAA08ALzz_154", true, "MAA08", 0, 0, 0, 0x100015D, HitObj::KIND_LINE},
      {"w_MAA08ALst_172", true, "MAA08", 0, 3, 0, 0x1000165, HitObj::KIND_LINE},
      {"w_MAA08ALfa_173", true, "MAA08", 0, 4, 0, 0x1000166, HitObj::KIND_LINE},
      {"w_MAA08ASef_043", true, "MAA08", 0, 7, 0, 0x1000141, HitObj::KIND_SPHERE},
      {"w_MAA08ALsm_000", true, "MAA08", 0, 10, 19, 0, HitObj::KIND_LINE},
      {"w_MAA08ALhd_044", true, "MAA08", 0, 6, 7, 0, HitObj::KIND_SPHERE},
      // Positions past the end read as absent: no code, no sound.
      {"w_MAA08AS", true, "MAA08", 0, 0, 0, 0, HitObj::KIND_SPHERE},
      {"w_MAA08BXru_053", false, nullptr, 0, 0, 0, 0, 0},
      {"w_MAA08B", false, nullptr, 0, 0, 0, 0, 0},
      {"w_MA", false, nullptr, 0, 0, 0, 0, 0},
      {"w_ZZZ99ASru_053", false, nullptr, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A new object for each name keeps the point under test at index 0.
    FieldPlace fresh;
    // The scales differ so that the radius check can tell them apart: it expects 4, the x scale,
    // and not 6.
    const Matrix44 m = locator(Vector3(1, 2, 3), 0.5f, 4.0f, 6.0f);
    fresh.AddMapChangeInfo(c.name, &m);
    ASSERT_EQ(fresh.GetMapChangeInfoNum(), c.added ? 1 : 0) << c.name;
    if (!c.added) continue;
    const FieldPlace::ChangeInfo* p = fresh.GetMapChangeInfo(0);
    EXPECT_EQ(p->targetMap, FieldMap::GetMapId(c.target)) << c.name;
    EXPECT_EQ(p->entry, c.entry) << c.name;
    EXPECT_EQ(p->kind, c.kind) << c.name;
    EXPECT_EQ(p->motion, c.motion) << c.name;
    EXPECT_EQ(p->soundId, c.sound) << c.name;
    EXPECT_EQ(p->hit.GetKind(), c.hitKind) << c.name;
    // Warp number 0 marks an ordinary map change; rows of the warp table count from 1.
    EXPECT_EQ(p->warpNo, 0) << c.name;
    EXPECT_TRUE(p->enabled) << c.name;
    EXPECT_STREQ(p->name, c.name);
    EXPECT_NEAR(p->angle, 0.5f, 1e-5f) << c.name;
    EXPECT_NEAR(p->radius, 4.0f, 1e-5f) << c.name;
  }
}

TEST_F(FieldPlaceTest, ALinePointIsACapsuleAcrossItsFacingAndArrivesByItsDepth) {
  // The two scales have different uses for a line: x scale 10 is half its length, so it runs from
  // -10 to 10, and z scale 7 is its depth.
  add("w_MAA08ALru_000", locator(Vector3(0, 0, 0), kPi / 2.0f, 10.0f, 7.0f));
  const FieldPlace::ChangeInfo* p = place.GetMapChangeInfo(0);
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->hit.GetLineRadius(), 5.0f);
  // Facing +x, so the line runs along z.
  EXPECT_NEAR(p->hit.GetLine(0).startZ, -10.0f, 1e-4f);
  EXPECT_NEAR(p->hit.GetLine(0).endZ, 10.0f, 1e-4f);
  EXPECT_NEAR(p->hit.GetLine(0).startX, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(p->depth, 7.0f);
  Vector3 pos;
  FieldPlace::GetMapChangeStartInfoForPlayer(&pos, nullptr, p);
  // The arrival distance is again depth plus fifteen: 7 + 15 = 22, taken against the facing, which
  // is +x here.
  EXPECT_NEAR(pos.x, -22.0f, 1e-4f);
}

TEST_F(FieldPlaceTest, WarpNamesTakeTheirRowAndRowsOneTwoThirteenSixteenTwentyFourStartDisabled) {
  const Matrix44 m = locator(Vector3(0, 0, 0), 0.0f, 3.0f, 2.0f);
  // Row 0 is left out because it stands for no warp.
  for (int row = 1; row < FieldPlace::kWarpRows; ++row) {
    FieldPlace fresh;
    // The added ending shows that a locator name need only begin with the row's name to match.
    const std::string name = std::string(FieldPlace::WARP_TABLE[row].name) + "_more";
    fresh.AddMapChangeInfo(name.c_str(), &m);
    ASSERT_EQ(fresh.GetMapChangeInfoNum(), 1) << name;
    const FieldPlace::ChangeInfo* p = fresh.GetMapChangeInfo(0);
    EXPECT_EQ(p->warpNo, row) << name;
    // A warp point has neither target map nor entry of its own. GetTargetChangeInfo works out the
    // destination from the row number.
    EXPECT_EQ(p->targetMap, -1) << name;
    EXPECT_EQ(p->entry, -1) << name;
    // Row 14 is the exception in shape: a sphere where the other rows make a line.
    EXPECT_EQ(p->hit.GetKind(), row == 14 ? HitObj::KIND_SPHERE : HitObj::KIND_LINE) << name;
    const bool disabled = row == 1 || row == 2 || row == 13 || row == 16 || row == 24;
    EXPECT_EQ(p->enabled, !disabled) << name;
  }
  FieldPlace fresh;
  fresh.AddMapChangeInfo("w_home_gate_north", &m);
  EXPECT_EQ(fresh.GetMapChangeInfo(0)->kind, 2);
  EXPECT_EQ(fresh.GetMapChangeInfo(0)->soundId, 0x1000143);
}

TEST_F(FieldPlaceTest, EnableByNameRemoveByTargetAndEntryAndIndexChecks) {
  const Matrix44 m = locator(Vector3(0, 0, 0));
  // The order of these five fixes the indices used below: two gates at 0 and 1, then entry A at 2,
  // entry B at 3 and entry A again at 4. The gates start disabled.
  add("w_home_gate", m);
  add("w_home_gate", m);
  add("w_MAA08ASru_000", m);
  add("w_MAA08BSru_000", m);
  add("w_MAA08ALdr_043", m);
  place.SetMapChangeNullEnable("w_home_gate", true);
  EXPECT_TRUE(place.GetMapChangeInfo(0)->enabled);
  EXPECT_FALSE(place.GetMapChangeInfo(1)->enabled) << "only the first of that name";
  // An unknown name must be ignored without harm.
  place.SetMapChangeNullEnable("w_nothing", true);
  // The text is matched as map plus entry letter, so both points of entry A go, whatever their
  // shape or code. The gates and entry B remain, which moves entry B from index 3 to 2.
  place.RemoveMapChangeInfo("w_MAA08A");
  ASSERT_EQ(place.GetMapChangeInfoNum(), 3);
  EXPECT_STREQ(place.GetMapChangeInfo(2)->name, "w_MAA08BSru_000");
  // These are the two values just outside the valid range 0 to 2.
  for (int i : {-1, 3}) {
    EXPECT_EQ(place.GetMapChangeInfo(i), nullptr) << i;
    EXPECT_FALSE(place.IsValidMapChangeIdx(i)) << i;
  }
  Vector3 pos(1, 1, 1);
  // The route lookup takes a map and an entry number. Entry 1 is the B point that survived, so the
  // position must change; entry 0 was removed and gives null.
  place.GetMapChangeStartInfo_Route(&pos, nullptr, FieldMap::GetMapId("MAA08"), 1);
  EXPECT_NE(pos, Vector3(1, 1, 1));
  EXPECT_EQ(place.GetMapChangeStartInfo_Route(FieldMap::GetMapId("MAA08"), 0), nullptr);
  place.ExitMap();
  EXPECT_EQ(place.GetMapChangeInfoNum(), 0);
}

TEST_F(FieldPlaceTest, PostGameKeysDisablePointsAndTheQuestGoalComesFromTheKey) {
  bool postGame = true;
  FieldPlace::Links links;
  // The hook holds a reference to postGame and is asked when points are added, so the variable
  // must outlive their creation.
  links.pointsStartDisabled = [&postGame] { return postGame; };
  links.keyQuestGoal = [](Vector3* pos, float* radius) {
    *pos = Vector3(1, 2, 3);
    *radius = 4.0f;
    return true;
  };
  FieldPlace keyed(std::move(links));
  const Matrix44 m = locator(Vector3(0, 0, 0));
  keyed.AddMapChangeInfo("w_MAA08ASru_000", &m);
  keyed.AddMapChangeInfo("w_goto_OAA01", &m);
  // The hook applies to ordinary map changes and to warps alike.
  EXPECT_FALSE(keyed.GetMapChangeInfo(0)->enabled);
  EXPECT_FALSE(keyed.GetMapChangeInfo(1)->enabled);
  Vector3 goal;
  float radius = 0.0f;
  EXPECT_TRUE(keyed.GetKeyQuestGoal(&goal, &radius));
  EXPECT_EQ(goal, Vector3(1, 2, 3));
  EXPECT_FALSE(place.GetKeyQuestGoal(&goal, &radius)) << "no key, no goal";

  // A numbered start arrives in front of the warp point of that number.
  Vector3 pos(9, 9, 9);
  // The point found is w_goto_OAA01, row 4 of the warp table. Its depth is 1, so the player
  // arrives at z -(1 + 15) = -16. Being disabled does not keep a point from serving as an arrival.
  keyed.GetMapChangeStartInfo_ExtraChange(&pos, nullptr, 4);
  EXPECT_NEAR(pos.z, -16.0f, 1e-4f);
  pos = Vector3(9, 9, 9);
  keyed.GetMapChangeStartInfo_ExtraChange(&pos, nullptr, 5);
  EXPECT_EQ(pos, Vector3(9, 9, 9)) << "no such point: untouched";
}

TEST_F(FieldPlaceTest, StartNumbersGivePositionKinds) {
  struct Case {
    int start, kind;
  };
  // Start numbers 1 to 25 match the rows of the warp table: the ones tried here give 4, except 14,
  // which gives 5. The numbers just outside, 0 and 26, and a negative one give 1.
  for (const Case& c : {Case{14, 5}, Case{7, 4}, Case{1, 4}, Case{25, 4}, Case{0, 1}, Case{26, 1}, Case{-3, 1}}) {
    EXPECT_EQ(FieldPlace::GetNextPlayerPosType(c.start), c.kind) << c.start;
  }
}

// Runs a row's destination lookup on a fresh info, so a field that the row's handler does not set
// shows its default. A target map of -1 means that the row leads nowhere.
FieldPlace::TargetChangeInfo take(int row) {
  FieldPlace::TargetChangeInfo info;
  info.warpNo = row;
  FieldPlace::GetTargetChangeInfo(row, &info);
  return info;
}

TEST_F(FieldPlaceTest, ArrivalOnlyWarpsLeadNowhere) {
  // These rows exist in the table but serve as places to arrive at. The next line tries numbers
  // with no row at all, which must answer the same way.
  for (int row : {1, 13, 16, 24, 25}) EXPECT_EQ(take(row).targetMap, -1) << row;
  for (int row : {0, 26, -1}) EXPECT_EQ(take(row).targetMap, -1) << "no row " << row;
}

// Every row of the warp table: its kind, motion and sound, and where its handler leads (null for
// a destination decided by state, tested below).
TEST_F(FieldPlaceTest, EachWarpRowTakesItsKindMotionSoundAndDestination) {
  struct Case {
    int row, kind, motion, sound;
    const char* target;
    int start;
  };
  const Case cases[] = {
      {1, 2, 9, 0x1000143, nullptr, 0},      {2, 2, 9, 0x1000143, "MAA24", 1},    {3, 1, 1, 0x1000141, nullptr, 0},
      {4, 1, 1, 0x1000141, "OAA01", 3},      {5, 1, 1, 0x1000141, "ADD01", 6},    {6, 1, 1, 0x1000141, "AWA01", 5},
      {7, 2, 9, 0x1000165, "ADD03", 9},      {8, 2, 9, 0x1000165, "ADD03", 9},    {9, 2, 9, 0x1000165, nullptr, 0},
      {10, 1, 1, 0x1000141, nullptr, 0},     {11, 1, 1, 0x1000141, "EDA03", 10},  {12, 9, 1, 0x1000165, "BDA01", 13},
      {13, 9, 1, 0x1000165, nullptr, 0},     {14, 7, 0, 0x1000141, "KAA05", 14},  {15, 11, 26, 0x1000147, "CDE02", 16},
      {16, 8, 26, 0x1000147, nullptr, 0},    {17, 7, 0, 0x100015D, "ADB03", 21},  {18, 7, 0, 0x100015D, "BDF03", 21},
      {19, 7, 0, 0x100015D, "CDD05", 21},    {20, 2, 9, 0x1000143, "FWA01", 22},  {21, 7, 0, 0x100015D, nullptr, 0},
      {22, 2, 9, 0x1000143, "OAB01", 20},    {23, 12, 4, 0x1000141, "CTC03", 24}, {24, 12, 0, 0x1000141, nullptr, 0},
      {25, 7, 34, 0x1000142, nullptr, 0},
  };
  for (const Case& c : cases) {
    const FieldPlace::WarpRow& row = FieldPlace::WARP_TABLE[c.row];
    EXPECT_EQ(row.kind, c.kind) << row.name;
    EXPECT_EQ(row.motion, c.motion) << row.name;
    EXPECT_EQ(row.soundId, c.sound) << row.name;
    // Rows without a target here are of two sorts: 1, 13, 16, 24 and 25 lead nowhere, while 3, 9,
    // 10 and 21 depend on the map, the flags or an earlier warp.
    if (c.target == nullptr) continue;
    const FieldPlace::TargetChangeInfo info = take(c.row);
    EXPECT_EQ(info.targetMap, FieldMap::GetMapId(c.target)) << row.name;
    EXPECT_EQ(info.startNo, c.start) << row.name;
    // Rows 2 to 12 set their kind, so that a borrowed handler (the eddy's) leads with it too.
    EXPECT_EQ(info.kind, c.row >= 2 && c.row <= 12 ? c.kind : 0) << row.name;
  }
  // Row 21 is the way back from rows 17, 18 and 19, which lead to ADB03, BDF03 and CDD05. On one
  // of those maps its start number is the row that led there: 19 for CDD05, 17 for ADB03.
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("CDD05"));
  EXPECT_EQ(take(21).startNo, 19);
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("ADB03"));
  EXPECT_EQ(take(21).startNo, 17);
}

TEST_F(FieldPlaceTest, WarpHandlersChooseTheirDestination) {
  // The hut remembers the side it was entered from.
  take(7);
  FieldPlace::TargetChangeInfo back = take(9);
  EXPECT_EQ(back.targetMap, FieldMap::GetMapId("ADD01"));
  EXPECT_EQ(back.startNo, 7);
  take(8);
  back = take(9);
  EXPECT_EQ(back.targetMap, FieldMap::GetMapId("ADD02"));
  EXPECT_EQ(back.startNo, 8);

  // Off its three maps the stone return leads to the route start.
  const FieldPlace::TargetChangeInfo stone = take(21);
  EXPECT_EQ(stone.targetMap, FieldMap::GetMapId("OAB01"));
  EXPECT_EQ(stone.startNo, 0);
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("BDF03"));
  EXPECT_EQ(take(21).startNo, 18);

  // The shrine entrance leads to the first map of the world it stands in.
  struct World {
    const char* here;
    int world;
    const char* entrance;
  };
  for (const World& w : {World{"AWA01", 0, "AWA01"}, World{"BWA01", 1, "BWA01"}, World{"CWA01", 2, "CWA01"},
                         World{"DWA01", 3, "DWA01"}, World{"EDA03", 4, "EDA01"}, World{"FWA01", 5, "FTA01"},
                         World{"GDA01", 6, "GDA01"}}) {
    FieldMap::SetCurrentMapId(FieldMap::GetMapId(w.here));
    // The world number is checked first, so a wrong map table is not mistaken for a wrong warp.
    // Worlds 4 and 5 show that the target is chosen by world: EDA03 leads to EDA01 and FWA01 to
    // FTA01.
    ASSERT_EQ(FieldMap::GetWorldId(), w.world) << w.here;
    EXPECT_EQ(take(3).targetMap, FieldMap::GetMapId(w.entrance)) << w.here;
  }
  // World 7 has its own case: the entrance leads to MAA24 with start number 4.
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("MAA08"));
  ASSERT_EQ(FieldMap::GetWorldId(), 7);
  const FieldPlace::TargetChangeInfo shrine = take(3);
  EXPECT_EQ(shrine.targetMap, FieldMap::GetMapId("MAA24"));
  EXPECT_EQ(shrine.startNo, 4);
  EXPECT_EQ(shrine.kind, 1);

  const FieldPlace::TargetChangeInfo gate = take(2);
  EXPECT_EQ(gate.stageChange, 1);
  EXPECT_EQ(gate.targetMap, FieldMap::GetMapId("MAA24"));
  EXPECT_EQ(gate.startNo, 1);

  EXPECT_EQ(take(10).targetMap, FieldMap::GetMapId("EDA09"));
  // Row 10 reads this event flag at each lookup. It has to be tried clear before it is set, and
  // the fixture's zeroed save data makes sure that it starts clear.
  SynGame_SetEvtBitFlg(1515, 1);
  EXPECT_EQ(take(10).targetMap, FieldMap::GetMapId("EDA10"));
  EXPECT_EQ(take(17).stageChange, 1) << "ADB03 lies in another world than MAA08";
  EXPECT_EQ(take(17).startNo, 21);
}

TEST_F(FieldPlaceTest, ThreeLadderEndsOfOnePairNumber) {
  // The z scale 4 becomes the ladder's radius.
  const Matrix44 m = locator(Vector3(0, 0, 0), 0.0f, 1.0f, 4.0f);
  place.AddLadderInfo("d_ladder_07", &m, false);
  place.AddLadderInfo("u_ladder_07", &m, true);
  place.AddLadderInfo("u_ladder_07b", &m, true);
  place.AddLadderInfo("d_ladder_08", &m, false);
  // Pairing goes by number and uses the first end as the partner of each later one. The second end
  // links to 0 and 0 to it; then the third links to 0 and takes over the link of 0. The end
  // numbered 8 has no partner and stays at -1.
  place.CheckLadderPair();
  EXPECT_EQ(place.GetLadderInfo(0)->link, 2) << "the first now points to the third";
  EXPECT_EQ(place.GetLadderInfo(1)->link, 0);
  EXPECT_EQ(place.GetLadderInfo(2)->link, 0);
  EXPECT_EQ(place.GetLadderInfo(3)->link, -1);
  // The low byte of last holds the flag given when the end was added: 1 for the u_ ends, added
  // with true.
  EXPECT_EQ(place.GetLadderInfo(1)->last & 0xFF, 1);
  EXPECT_FLOAT_EQ(place.GetLadderInfo(0)->radius, 4.0f);
  EXPECT_EQ(place.GetLadderInfo(0)->group, 7);
  EXPECT_EQ(place.GetLadderInfo(4), nullptr);
  // Removal goes by number and not by full name, so all three ends of number 7 go and number 8
  // remains.
  place.RemoveLadderInfo("d_ladder_07");
  EXPECT_EQ(place.GetLadderInfoNum(), 1);
}

TEST_F(FieldPlaceTest, SlidesLinkStartRelaysEndLanding) {
  // The z scale 2 serves as radius where the call passes 0.
  const Matrix44 m = locator(Vector3(0, 0, 0), 0.0f, 1.0f, 2.0f);
  // Group 1 with two relays; group 2 without relays; group 3 whose second relay is missing.
  place.AddSliderInfo("e_slider_001", &m, 3, 0.0f);
  // The records of group 1 are added out of order on purpose: the chain must come from names and
  // kinds, not from the order in the list. Kind 0 is a start, 1 a relay, 2 the end where the slide
  // is jumped off and 3 the landing.
  place.AddSliderInfo("r_slider_001_002", &m, 1, 0.0f);
  place.AddSliderInfo("j_slider_001", &m, 2, 0.0f);
  place.AddSliderInfo("s_slider_001", &m, 0, 0.0f);
  place.AddSliderInfo("r_slider_001_001", &m, 1, 5.0f);
  place.AddSliderInfo("s_slider_002", &m, 0, 0.0f);
  place.AddSliderInfo("j_slider_002", &m, 2, 0.0f);
  place.AddSliderInfo("r_slider_003_001", &m, 1, 0.0f);
  place.AddSliderInfo("j_slider_003", &m, 2, 0.0f);
  // Malformed numbers are skipped.
  place.AddSliderInfo("s_slider_0x1", &m, 0, 0.0f);
  place.AddSliderInfo("r_slider_001_", &m, 1, 0.0f);
  place.AddSliderInfo("s_sl", &m, 0, 0.0f);
  // Nine of the twelve calls count; the three malformed names add nothing, so indices 0 to 8
  // follow the order of the good ones.
  ASSERT_EQ(place.GetSliderInfoNum(), 9);
  place.CheckSliderPair();
  auto next = [&](int i) { return place.GetSliderInfo(i)->link; };
  // Group 1 runs start 3, relay one 4, relay two 1, end 2, landing 0, and stops there.
  EXPECT_EQ(next(3), 4);
  EXPECT_EQ(next(4), 1);
  EXPECT_EQ(next(1), 2);
  EXPECT_EQ(next(2), 0);
  EXPECT_EQ(next(0), -1);
  EXPECT_EQ(next(5), 6) << "without relays the start links to the end";
  EXPECT_EQ(next(7), 8) << "a relay without its successor links to the end";
  EXPECT_EQ(next(6), -1) << "an end without a landing of its group links nowhere";
  // A radius passed in, 5 here, wins over the z scale; index 3 passed 0 and has 2.
  EXPECT_FLOAT_EQ(place.GetSliderInfo(4)->radius, 5.0f);
  EXPECT_FLOAT_EQ(place.GetSliderInfo(3)->radius, 2.0f);
  // For a relay, last is its number within the group; a start has none and holds -1.
  EXPECT_EQ(place.GetSliderInfo(4)->last, 1);
  EXPECT_EQ(place.GetSliderInfo(3)->last, -1);

  // A removal takes the group of the digit at position 11; none there reads as group 0.
  place.AddSliderInfo("s_slider_000", &m, 0, 0.0f);
  struct Removal {
    const char* name;
    int left;
  };
  // Ten records are there before the loop. The 3 of x_slider_023 takes both records of group 3 and
  // leaves 8. x_slider_01 ends at position 10, so it reads as group 0 and takes s_slider_000,
  // leaving 7. x_sl finds group 0 already empty. The last takes the five of group 1.
  const Removal removals[] = {{"x_slider_023", 8}, {"x_slider_01", 7}, {"x_sl", 7}, {"x_slider_001", 2}};
  for (const Removal& r : removals) {
    place.RemoveSliderInfo(r.name);
    EXPECT_EQ(place.GetSliderInfoNum(), r.left) << r.name;
  }
  EXPECT_EQ(place.GetSliderInfo(0)->group, 2) << "group 2 stays";
}

TEST_F(FieldPlaceTest, WaterfallLettersChainInOrder) {
  const Matrix44 m = locator(Vector3(0, 0, 0), 0.0f, 6.0f);
  place.AddWaterFallSlider("wf_003_c", &m);
  place.AddWaterFallSlider("wf_003_a", &m);
  place.AddWaterFallSlider("wf_001_a", &m);
  place.AddWaterFallSlider("wf_003_b", &m);
  // A name without number and letter is still kept as a point, with -1 for both.
  place.AddWaterFallSlider("wf_", &m);
  // This call also reorders the list: wf_ was added last and is at index 0 afterwards. Indices
  // taken before the call must not be used after it.
  place.CheckWaterFallRelay();
  ASSERT_EQ(place.GetWaterFallInfoNum(), 5);
  EXPECT_EQ(place.GetWaterFallInfo(0)->group, -1) << "a name too short has no group";
  EXPECT_EQ(place.GetWaterFallInfo(0)->letter, -1);
  // With two arguments the lookup takes a group and a letter, where a is 0. With one argument it
  // takes an index and follows the chain.
  const int a = place.GetNextRelayWaterFallInfo(3, 0);
  ASSERT_GE(a, 0);
  const int b = place.GetNextRelayWaterFallInfo(a);
  ASSERT_GE(b, 0);
  EXPECT_EQ(place.GetWaterFallInfo(b)->letter, 1);
  const int c = place.GetNextRelayWaterFallInfo(b);
  ASSERT_GE(c, 0);
  EXPECT_EQ(place.GetWaterFallInfo(c)->letter, 2);
  EXPECT_EQ(place.GetNextRelayWaterFallInfo(c), -1) << "the last has no next";
  for (int i = 0; i < place.GetWaterFallInfoNum(); ++i) {
    if (place.GetWaterFallInfo(i)->group == 1) {
      EXPECT_EQ(place.GetNextRelayWaterFallInfo(i), -1) << "group 1's only point leads into no other group";
    }
  }
  EXPECT_EQ(place.GetNextRelayWaterFallInfo(99), 0) << "an index beyond the list";
  // The x scale gives half the width.
  EXPECT_FLOAT_EQ(place.GetWaterFallInfo(a)->halfWidth, 6.0f);
  EXPECT_EQ(FieldPlace::GetWaterFallPoint("wf_012_a"), 12);
  EXPECT_EQ(FieldPlace::GetWaterFallPoint("wf_0"), -1);
  // The letter plays no part in removal: there is no x in group 3, yet its three points go.
  place.RemoveWaterFallSlider("wf_003_x");
  EXPECT_EQ(place.GetWaterFallInfoNum(), 2);
}

TEST_F(FieldPlaceTest, BridgeHolesLedgesEddiesAndCraters) {
  const Matrix44 near = locator(Vector3(10, 0, 10));
  const Matrix44 far = locator(Vector3(100, 0, 100));
  place.AddDragonBridge("db_bridge_2", &near);
  ASSERT_NE(place.GetBridgeEnd(), nullptr);
  // Without a terminal the end point exists but lies at the origin. It is added again below, once
  // there are terminals, and then lies on the far one.
  EXPECT_EQ(*place.GetBridgeEnd(), Vector3(0, 0, 0)) << "no terminal";
  place.AddBridgeTerminal(&far);
  place.AddBridgeTerminal(&near);
  place.AddDragonBridge("db_bridge_2", &far);
  EXPECT_EQ(*place.GetBridgeEnd(), Vector3(100, 0, 100));
  // The number at the end of the name tells the two ends apart: 1 is the start and 2 the end.
  place.AddDragonBridge("db_bridge_1", &near);
  EXPECT_EQ(*place.GetBridgeStart(), Vector3(10, 0, 10));
  // Null is how callers learn that the map has no bridge start.
  place.RemoveDragonBridge("db_bridge_1");
  EXPECT_EQ(place.GetBridgeStart(), nullptr);

  const Matrix44 hole = locator(Vector3(0, 0, 0), 0.0f, 1.0f, 8.0f);
  place.AddDownWalkInfo("i_hole_3", &hole);
  place.AddDownWalkInfo("o_hole_3", &hole);
  place.AddJumpOutInfo("f_jump_4", &hole);
  place.CheckDownWalkPair();
  // The link is the index of the partner, so the i_ end at 0 points to the o_ end at 1. The o_ end
  // is the one that carries flag 1.
  EXPECT_EQ(place.GetDownWalkInfo(0)->link, 1);
  EXPECT_EQ(place.GetDownWalkInfo(0)->number, 3) << "the pair number from position 7";
  EXPECT_EQ(place.GetDownWalkInfo(1)->flag, 1);
  EXPECT_EQ(place.GetDownWalkInfo(0)->hit.GetKind(), HitObj::KIND_LINE);
  EXPECT_EQ(place.GetJumpOutInfo(0)->number, 4);
  EXPECT_EQ(place.GetJumpOutInfo(0)->flag, -1);
  // A ledge takes its sphere radius from the z scale, 8.
  EXPECT_FLOAT_EQ(place.GetJumpOutInfo(0)->hit.GetSphere(0).radius, 8.0f);

  // The number picks one of three lists, 1 to 3 for indices 0 to 2, and a final e marks an end.
  // Number 4 has no list, and fp_ has no number, so neither is stored.
  place.AddEddyingPoint("fp_eddy_1s", &near);
  place.AddEddyingPoint("fp_eddy_3e", &near);
  place.AddEddyingPoint("fp_eddy_4s", &near);
  place.AddEddyingPoint("fp_", &near);
  const auto& eddies = place.GetEddyingPointAry();
  ASSERT_EQ(eddies.size(), 3u);
  EXPECT_EQ(eddies[0].size(), 1u);
  EXPECT_EQ(eddies[2].size(), 1u);
  EXPECT_TRUE(eddies[2][0].end);
  // The bare prefix empties the lists. eddies is a reference to the object's own array, so it
  // shows the change without another call.
  place.RemoveEddyingPoint("fp_eddy");
  EXPECT_TRUE(eddies[0].empty() && eddies[2].empty());

  place.AddMeteorCratorPoint(&far);
  EXPECT_TRUE(place.IsValidMeteorCratorIdx(0));
  EXPECT_FALSE(place.IsValidMeteorCratorIdx(1));
  place.ExitMap();
  EXPECT_EQ(place.GetBridgeEnd(), nullptr);
  EXPECT_EQ(place.GetDownWalkInfoNum(), 0);
}

TEST_F(FieldPlaceTest, TheMammothCarriesTheLandingOfEitherGroup) {
  const Matrix44 m = locator(Vector3(0, 0, 0));
  place.AddSliderInfo("j_slider_005", &m, 2, 0.0f);
  place.AddSliderInfo("e_slider_006", &m, 3, 0.0f);
  place.SetYukiyaMammothSliderPair(5, 6);
  // The landing was added as group 6 and now belongs to group 5, the group of the slide's end. The
  // call links the two by itself, without CheckSliderPair.
  EXPECT_EQ(place.GetSliderInfo(1)->group, 5);
  EXPECT_EQ(place.GetSliderInfo(0)->link, 1);
  // A second mammoth: only the end of its own group leads to its landing.
  place.AddSliderInfo("j_slider_008", &m, 2, 0.0f);
  place.AddSliderInfo("e_slider_009", &m, 3, 0.0f);
  // Both pairs are now in the list. A search by kind alone would find the first end or landing, so
  // the groups have to be compared.
  place.SetYukiyaMammothSliderPair(8, 9);
  EXPECT_EQ(place.GetSliderInfo(3)->group, 8);
  EXPECT_EQ(place.GetSliderInfo(2)->link, 3);
  EXPECT_EQ(place.GetSliderInfo(0)->link, 1) << "the first mammoth's end keeps its landing";
}

TEST(FieldPlaceSampleTest, TheSampleMapsLinkTheirPlaces) {
  std::filesystem::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-places-", {"models"}, &out));
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("MAA08"));
  {
    // The file, the locators and the place live until the end of this block, so they are gone
    // before the folder is removed below.
    auto file = Tovix2dEx::sharedBundle3DFile("3D/map/field/MapData/MAA08/MAA08_null/MAA08_null.c3b");
    ASSERT_TRUE(file->isReady());
    NullModel locators;
    ASSERT_TRUE(locators.Create(file.get()));
    FieldPlace place;
    place.InitMap();
    place.ReadLocators(locators);
    ASSERT_EQ(place.GetMapChangeInfoNum(), 2);
    // The map given is the one that the point leads to, not the current one.
    const FieldPlace::ChangeInfo* route = place.GetMapChangeStartInfo_Route(FieldMap::GetMapId("MAA09"), 0);
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->kind, 1);
    EXPECT_NEAR(route->radius, 30.0f, 1e-4f);
    EXPECT_NEAR(route->depth, 12.0f, 1e-4f);
    bool gate = false;
    // The gate is looked up by its warp number, so the test does not depend on the order of the
    // locators in the model.
    for (int i = 0; i < place.GetMapChangeInfoNum(); ++i) {
      if (place.GetMapChangeInfo(i)->warpNo == 1) gate = !place.GetMapChangeInfo(i)->enabled;
    }
    EXPECT_TRUE(gate) << "the home gate starts disabled";
    ASSERT_EQ(place.GetLadderInfoNum(), 2);
    EXPECT_EQ(place.GetLadderInfo(0)->link, 1);
    // The ladder faces half a turn round, where pi and -pi are equal.
    EXPECT_NEAR(std::fabs(place.GetLadderInfo(0)->angle), kPi, 1e-4f);
    ASSERT_EQ(place.GetSliderInfoNum(), 4);
    int start = -1;
    for (int i = 0; i < place.GetSliderInfoNum(); ++i) {
      if (place.GetSliderInfo(i)->kind == 0) start = i;
    }
    ASSERT_GE(start, 0);
    std::vector<int> kinds;
    // Follows the links from the start and notes the kinds. The limit of 8 steps ends the walk
    // even if the links form a loop, and the comparison then fails instead of the test hanging.
    for (int i = start, n = 0; i >= 0 && n < 8; i = place.GetSliderInfo(i)->link, ++n) kinds.push_back(place.GetSliderInfo(i)->kind);
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(place.GetWaterFallInfoNum(), 3);
    EXPECT_EQ(place.GetNextRelayWaterFallInfo(0), 1);
    EXPECT_EQ(place.GetNextRelayWaterFallInfo(2), -1);
  }
  {
    auto file = Tovix2dEx::sharedBundle3DFile("3D/map/field/MapData/MAA09/MAA09_null/MAA09_null.c3b");
    NullModel locators;
    ASSERT_TRUE(locators.Create(file.get()));
    FieldPlace place;
    place.InitMap();
    place.ReadLocators(locators);
    // Coming back from MAA09 the player arrives in front of the point that leads there.
    EXPECT_NE(place.GetMapChangeStartInfo_Route(FieldMap::GetMapId("MAA08"), 0), nullptr);
    EXPECT_NE(place.GetMapChangeStartInfo_Route(FieldMap::GetMapId("MAA08"), 1), nullptr);
  }
  FieldMap::SetCurrentMapId(-1);
  // The instance still holds the sample folder as its root, so it is dropped before the folder is
  // deleted.
  tovix2d::FileUtils::destroyInstance();
  std::filesystem::remove_all(out);
}

}  // namespace
