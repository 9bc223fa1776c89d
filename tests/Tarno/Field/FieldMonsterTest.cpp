/*
 * Checks FieldMonster against a simulated field: records, player, scene, objects and services come
 * from the fixture, and what the monster does is read back from its fields or from recorded
 * battles, effects and sounds. A test typically fills the records or hooks first, then runs
 * MonsterInit or addGroup, and then calls MonsterUpdate or a single step of it such as FadeUpdate.
 * Tables of cases run through one monster or a new one per case, so values carried from one case
 * to the next matter. Services, the footstep buffer and the save data are reached through static
 * or free functions, not through the monster, and are therefore set or emptied explicitly.
 */
#include "Tarno/Field/FieldMonster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FieldMonsterFixture.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldMonsterEncounter.h"
#include "Tarno/Field/FieldMonsterMainAICircle.h"
#include "Tarno/Field/FieldMonsterMainAILoiter.h"

using namespace monster_test;

namespace {

constexpr float kPi = 3.14159265f;

// Adds nothing of its own; the helpers and recorders come from MonsterFixture. GoogleTest builds a
// new fixture object for every TEST_F, so members changed in one test start afresh in the next.
class FieldMonsterTest : public MonsterFixture {};

TEST_F(FieldMonsterTest, MonsterInitTakesHitSizeSightAndMoveMaskFromItsRecord) {
  // The expected radius holds for an X scale of 1. Rank 9 appears twice because its radius depends
  // on the map: 500 on KAA06 and 0 on AWA01.
  struct Case {
    int kind;
    const char* map;
    float radius;
    uint32_t hitMask;
    float effectScale;
  } cases[] = {
      {kKindRank0, "AWA01", 3.6f, 42, 1.0f}, {kKindRank8, "AWA01", 120.0f, 0, 5.0f},
      {kKindRank9, "KAA06", 500.0f, 42, 0.0f}, {kKindRank9, "AWA01", 0.0f, 42, 0.0f},
      {kKindLarge, "AWA01", 80.0f, 0, 5.0f}, {kKindRank3, "AWA01", 25.0f, 42, 2.0f},
  };
  for (const Case& c : cases) {
    // Map key and record must be in place before MonsterInit, which derives radius, mask and
    // effect scale from them.
    mapKey = c.map;
    generator.mSingle[0] = record(c.kind);
    FieldMonster m(0);
    ASSERT_TRUE(m.MonsterInit(0));
    EXPECT_FLOAT_EQ(m.getHitSphereRadius(0), c.radius) << c.kind << " on " << c.map;
    EXPECT_EQ(m.getHitTargetMask(), c.hitMask) << "data size 2 keeps the default mask";
    EXPECT_FLOAT_EQ(m.GetMoveEffectScaleSize(), c.effectScale) << c.kind;
  }

  // The angles stand here in degrees while GetMonsterSearchAngle answers in radians, so 45 is
  // compared as about 0.785. Types 0 and 14 lie on either side of the valid range 1 to 13 and give
  // zero for all three values.
  struct Sight {
    int type;
    float dist, angleDeg, height;
  } sights[] = {{1, 100, 45, 50},  {2, 250, 45, 50},    {3, 100, 90, 50},  {4, 100, 180, 50}, {5, 250, 180, 50},
                {6, 100, 180, 150}, {7, 100, 45, 100},   {8, 500, 45, 50},  {9, 1000, 180, 50}, {10, 70, 45, 50},
                {11, 10, 45, 50},   {12, 0, 0, 0},       {13, 300, 180, 50}, {0, 0, 0, 0},      {14, 0, 0, 0}};
  for (const Sight& s : sights) {
    EXPECT_FLOAT_EQ(FieldMonster::GetMonsterSearchDist(s.type), s.dist) << s.type;
    EXPECT_NEAR(FieldMonster::GetMonsterSearchAngle(s.type), s.angleDeg * kPi / 180.0f, 1e-5f) << s.type;
    EXPECT_FLOAT_EQ(FieldMonster::GetMonsterSearchHeight(s.type), s.height) << s.type;
  }
  // Types 2 to 5 stand for one bit each and 7 to 13 combine them: type 7 is 4 | 8 = 12 and type 13
  // is 4 | 16 | 32 = 52. Type 6 and the types outside the table, negative ones included, give 255.
  const struct {
    int type;
    uint32_t mask;
  } moves[] = {{2, 4},   {3, 8},   {4, 32},  {5, 16},  {6, 255},  {7, 12},  {8, 36}, {9, 20},
               {10, 24}, {11, 48}, {12, 28}, {13, 52}, {1, 255}, {14, 255}, {-3, 255}};
  for (const auto& mv : moves) EXPECT_EQ(FieldMonster::GetMonsterMoveType(mv.type), mv.mask) << mv.type;

  // The burial depth by size rank; the radius follows the object's X scale.
  const struct {
    int kind, depth;
  } depths[] = {{kKindRank0, 10}, {kKindRank3, 30}, {kKindLarge, 80}, {kKindRank8, 120}, {kKindRank9, 0}};
  for (const auto& d : depths) EXPECT_EQ(FieldMonster::GetMonsterDepthBury(d.kind), d.depth) << d.kind;
  generator.mSingle[0] = record(kKindRank3);
  FieldMonster scaled(0);
  // The scale is set before MonsterInit because the radius is worked out there. Three different
  // factors tell the axes apart: rank 3 has 25, so X gives 50 where Y would give 75 and Z 100.
  scaled.setScale(Vector3(2, 3, 4));
  ASSERT_TRUE(scaled.MonsterInit(0));
  EXPECT_FLOAT_EQ(scaled.getHitSphereRadius(0), 50.0f);

  // Only in world 6 does a battle stop the field music instead of pausing it.
  int world = 6;
  FieldMonster::Services s = services();
  // The hook holds a reference to world, so a single SetServices serves all three rounds; the
  // value is looked up when MonsterInit runs.
  s.worldId = [&world] { return world; };
  FieldMonster::SetServices(s);
  for (int w : {6, 5, 7}) {
    world = w;
    FieldMonster m(0);
    ASSERT_TRUE(m.MonsterInit(0));
    EXPECT_EQ(m.mIsEncountBgmStop, w == 6) << "world " << w;
  }

  // An index without a record makes MonsterInit answer false and leaves kind 0 and no encounter
  // object, so callers have to test the result before they use the monster.
  FieldMonster missing(0);
  EXPECT_FALSE(missing.MonsterInit(99));
  EXPECT_EQ(missing.mKind, 0);
  EXPECT_EQ(missing.mEncounter, nullptr);
}

TEST_F(FieldMonsterTest, AMonsterFleesOnlyFromAPartyStrongerThanItsDoubledParameters) {
  // The enemy row: six values summing to 60, so its strength is 2 * 60 + 400.
  FieldMonsterGenerator::EnemyRow row;
  row.id = 5;
  const int16_t values[6] = {5, 10, 15, 20, 4, 6};
  for (int i = 0; i < 6; ++i) {
    // The parameters are 16-bit values stored low byte first from byte 50 on. The fourth value,
    // 20, puts 20 into byte 56 and 0 into byte 57.
    row.data[50 + 2 * i] = static_cast<unsigned char>(values[i] & 0xFF);
    row.data[51 + 2 * i] = static_cast<unsigned char>((values[i] >> 8) & 0xFF);
  }
  generator.mEnemyRows.push_back(row);
  EXPECT_EQ(FieldMonster::GetMonsterEspaceParameter(0), 520);
  // An enemyPrmId of 0 means that the record has no enemy row; the strength is then plain 0,
  // without the constant 400.
  generator.mSingle[1].enemyPrmId = 0;
  EXPECT_EQ(FieldMonster::GetMonsterEspaceParameter(1), 0) << "no enemy parameters";

  // The party's strength is read from the party itself.
  FieldMonster::Services s = services();
  // With this hook empty CheckEscape takes the strength from the save data that setParty fills
  // below.
  s.playerEscapeParameter = nullptr;
  FieldMonster::SetServices(s);
  // Builds a party with one monster per sum. The save data is zeroed first, or the members of the
  // previous case would count in the average. ASSERT macros need a function returning void, and a
  // failing one leaves this lambda but not the test around it.
  auto setParty = [](const std::vector<int>& sums) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    for (int sum : sums) {
      const unsigned uid = SynGame_AddMonster(kKindRank0, 0);
      ASSERT_NE(SynGame_AddParty(uid), 0);
      MONSTER_INFO* info = SynGame_GetMonsterInfo(uid);
      ASSERT_NE(info, nullptr);
      // Spread over the six values: 72, 74, 76, 78, then 66 and 64.
      const int16_t v[6] = {10, 20, 30, 40, static_cast<int16_t>(sum - 150), 50};
      // The five fixed values add up to 150 and the one at byte 66 carries the rest: for a sum of
      // 520 it is 370. Both arrays must keep the same order, since v[i] is copied to at[i].
      const int at[6] = {72, 74, 76, 78, 66, 64};
      for (int i = 0; i < 6; ++i) std::memcpy(reinterpret_cast<unsigned char*>(info) + at[i], &v[i], sizeof v[i]);
    }
  };
  // The monster's strength is 520 throughout. The comparison is strict and the average is cut to
  // an integer: (500 + 541) / 2 gives 520 and the monster stays, (500 + 543) / 2 gives 521 and it
  // flees.
  const struct Case {
    std::vector<int> party;
    int escapeType;
    bool flees;
  } cases[] = {
      {{520}, 102, false},        // as strong: stays
      {{521}, 102, true},         // stronger: flees
      {{500, 541}, 102, false},   // the integer average, 520
      {{500, 543}, 102, true},    // 521
      {{}, 102, false},           // no party
      {{2000}, 101, false},       // a monster without an escape never flees
  };
  for (const Case& c : cases) {
    setParty(c.party);
    FieldMonster m(0);
    ASSERT_TRUE(m.MonsterInit(0));
    m.mEscapeAIType = c.escapeType;
    EXPECT_EQ(m.CheckEscape(), c.flees) << c.party.size() << " " << (c.party.empty() ? 0 : c.party.back());
  }
  // The save data is reached through a free function and does not belong to the fixture, so the
  // party is emptied here instead of being left to later tests.
  setParty({});
}

TEST_F(FieldMonsterTest, KAA06RecordsUpToTwentyGetTheirFixedModelOffsets) {
  mapKey = "KAA06";
  // idx is the record number handed to MonsterInit. 20 is the last one with an offset and 21 the
  // first without, which fixes the upper edge of the table.
  const struct {
    int idx;
    Vector3 ofs;
  } cases[] = {{0, {0, 0, 200}}, {1, {100, 0, 500}}, {17, {0, 0, -50}}, {20, {0, 0, -50}}, {21, {0, 0, 0}}};
  for (const auto& c : cases) {
    FieldMonster m(0);
    ASSERT_TRUE(m.MonsterInit(c.idx));
    EXPECT_EQ(m.getPosOffset(), c.ofs) << c.idx;
  }
  // Record 0 has the offset (0, 0, 200) on KAA06, so the zero vector here can come from the map
  // alone.
  mapKey = "KAA07";
  FieldMonster other(0);
  ASSERT_TRUE(other.MonsterInit(0));
  EXPECT_EQ(other.getPosOffset(), Vector3()) << "only on KAA06";
}

TEST_F(FieldMonsterTest, MotionNumbersComeFromTheLastTwoDigitsOfTheClipNames) {
  TestMonster m(0);
  m.names = {"walk", "mot_a00", "m123_run10", "m0123456789", "05", "extra_x3"};
  // A number without a clip of its own may be answered by another clip: 12 gives the index of the
  // clip ending in 00 and 9 the index of the one ending in 10. For 7 there is no answer and the
  // result is -1. The eleven-character name ending in 89 is not found either.
  const struct {
    int n, idx;
  } cases[] = {{0, 1}, {10, 2}, {5, 4}, {12, 1}, {9, 2}, {7, -1}, {89, -1}};
  for (const auto& c : cases) EXPECT_EQ(m.MotionIDToMotionIdx(c.n), c.idx) << c.n;

  m.setMotion(10);
  EXPECT_EQ(m.GetMotionId(), 10);
  m.setMotion(7);
  EXPECT_EQ(m.GetMotionId(), 10) << "a motion the model lacks changes nothing";
  // The test monster counts its setMotion calls, which shows a skipped restart that the motion
  // number alone could not reveal.
  const int calls = m.setMotionCalls;
  m.ChangeMotion(10, false);
  EXPECT_EQ(m.setMotionCalls, calls) << "the current motion is not set again";
  m.ChangeMotion(5, true);
  EXPECT_EQ(m.GetMotionId(), 5);

  // A clip is finished once one more step reaches its length; only then does the next start.
  m.fakeClip = true;
  m.clipTotal = 30;
  m.setAnimStepFrame(1.0f);
  // At frame 28 one more step gives 29, short of 30, so NextMotion answers false and motion 5
  // stays. At frame 29 the step reaches 30 and motion 10 starts.
  m.clipFrame = 28;
  EXPECT_FALSE(m.NextMotion(10));
  EXPECT_EQ(m.GetMotionId(), 5);
  m.clipFrame = 29;
  EXPECT_TRUE(m.NextMotion(10));
  EXPECT_EQ(m.GetMotionId(), 10);
  const int before = m.setMotionCalls;
  // The answer is still true for the motion already playing, so true means that the clip has run
  // out, not that a new one was started.
  EXPECT_TRUE(m.NextMotion(10));
  EXPECT_EQ(m.setMotionCalls, before) << "the current motion is not set again";
  m.fakeClip = false;

  // Motion numbers past the material table have no material animation (and reach no entry).
  m.mMotionId = 30;
  // The motion number is written directly because setMotion ignores numbers the model lacks. No
  // expectation follows: both calls merely have to return, once for a number above the table and
  // once for a negative one.
  m.EnableMaterialAnim();
  m.mMotionId = -4;
  m.updateMaterial(false);
}

TEST_F(FieldMonsterTest, ShowingFadesInOverTwentyFramesAndALengthChangeKeepsTheAlpha) {
  FieldMonster m(0);
  m.setDisp(true);
  EXPECT_TRUE(m.isActive());
  // The alpha trails the calls by one: ten updates show 9/20, and full alpha takes 21 updates, as
  // the second monster below shows.
  for (int i = 0; i < 10; ++i) m.FadeUpdate();
  EXPECT_FLOAT_EQ(m.getAlpha(), 9.0f / 20.0f);
  m.mFadeFrameReq = 40;
  m.FadeUpdate();
  EXPECT_FLOAT_EQ(m.getAlpha(), 9.0f / 20.0f) << "no alpha is applied in the frame of the change";
  // The count is taken back from the alpha on screen, so the fade does not jump: 9/20 of the new
  // length 40 is 18, and the step of this frame makes it 19. The next update then shows 19/40.
  EXPECT_EQ(m.mFadeCount, 18 + 1);
  m.FadeUpdate();
  EXPECT_FLOAT_EQ(m.getAlpha(), 19.0f / 40.0f);

  FieldMonster full(0);
  full.setDisp(true);
  for (int i = 0; i < 21; ++i) full.FadeUpdate();
  EXPECT_FLOAT_EQ(full.getAlpha(), 1.0f);
  for (int i = 0; i < 5; ++i) full.FadeUpdate();
  EXPECT_FLOAT_EQ(full.getAlpha(), 1.0f) << "held at the end";

  // With the forced fade-out the count only falls, whatever the direction says.
  full.mFlags |= FieldMonster::FLAG_FORCE_FADE_OUT;
  // Direction 1 is the fade-in, the one CheckFadeDefault sets for a near player, so a falling
  // count proves that the flag outranks it.
  full.mFadeDir = 1;
  const int before = full.mFadeCount;
  full.FadeUpdate();
  EXPECT_EQ(full.mFadeCount, before - 1);

  FieldMonster hidden(0);
  // Hiding takes effect within the call: no FadeUpdate runs before the checks, whereas showing
  // needs its frames to reach full alpha.
  hidden.setDisp(false);
  EXPECT_FALSE(hidden.isActive());
  EXPECT_EQ(hidden.getMoveHit(), nullptr);
  EXPECT_NE(hidden.mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
}

// An ecology behaviour may start only on a monster that is not prey, not in a gesture, not buried
// or disguised, at least half visible and outside every no-placement circle.
TEST_F(FieldMonsterTest, AnEcologyChangeNeedsAFreeVisibleMonsterOutsideTheNoPlacementCircles) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  m->setPos(Vector3(500, 0, 500));
  const struct {
    const char* what;
    uint64_t flags;
    bool bury, disguise;
    float alpha;
    bool circle, may;
  } cases[] = {{"free", 0, false, false, 1.0f, false, true},
               {"half seen", 0, false, false, 0.5f, false, true},
               {"less than half", 0, false, false, 0.49f, false, false},
               {"prey", FieldMonster::FLAG_PREYED, false, false, 1.0f, false, false},
               {"gesture", FieldMonster::FLAG_GESTURE, false, false, 1.0f, false, false},
               {"buried", 0, true, false, 1.0f, false, false},
               {"disguised", 0, false, true, 1.0f, false, false},
               {"in a circle", 0, false, false, 1.0f, true, false}};
  for (const auto& c : cases) {
    // The flags are assigned whole, not combined, so the flag of the previous case is gone.
    m->mFlags = c.flags;
    m->mIsBury = c.bury;
    m->mIsDisguise = c.disguise;
    m->setAlpha(c.alpha, true, false);
    // The centre lies 10 from the monster and the radius is 20, so the circle covers it. Since 0
    // is a usable circle index, -1 stands for none, and the circle is erased again before the next
    // case.
    const int circle = c.circle ? generator.AddProhibitedArea(Vector3(510, 0, 500), 20) : -1;
    EXPECT_EQ(m->CheckChangeEcology(), c.may) << c.what;
    if (circle >= 0) generator.EraseProhibitedArea(circle);
  }
}

TEST_F(FieldMonsterTest, PlayerContactIsRefusedOnTheListedConditions) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  HitObj playerHit;
  playerHit.SetSphere(2.0f, 0.0f, 0.0f, 0.0f);
  player.present = true;
  player.moveHit = &playerHit;

  // Alpha 0.6 allows contact and exactly 0.5 refuses it, while CheckChangeEcology and
  // GetHostileMonster still accept 0.5. The key xMAA09 is refused too, so a key need not equal
  // MAA09 to be caught.
  struct Case {
    const char* what;
    const char* map;
    bool areaMove;
    bool tamedOther;
    float alpha;
    bool hit;
  } cases[] = {
      {"touch", "AWA01", false, false, 0.6f, true},      {"MAA09", "xMAA09", false, false, 1.0f, false},
      {"MAA10", "MAA10", false, false, 1.0f, false},     {"area move", "AWA01", true, false, 1.0f, false},
      {"tamed exists", "AWA01", false, true, 1.0f, false}, {"half alpha", "AWA01", false, false, 0.5f, false},
  };
  FieldMonster other(1);
  for (const Case& c : cases) {
    mapKey = c.map;
    player.areaMove = c.areaMove;
    // The tamed monster is a different object from the one being touched; its existence alone
    // refuses the contact.
    tamed = c.tamedOther ? &other : nullptr;
    m->setAlpha(c.alpha, true, false);
    EXPECT_EQ(m->IsCollisionPlayer(), c.hit) << c.what;
  }

  // A buried monster is touched with its sphere raised by its depth (10 for rank 0).
  mapKey = "AWA01";
  tamed = nullptr;
  m->setAlpha(1.0f, true, false);
  // The player's sphere of radius 2 now sits 10 above the ground, out of reach for rank 0, whose
  // radius is 3.6: together they span 5.6. Once the monster is buried its sphere is raised by 10
  // and the centres meet.
  playerHit.SetSphere(2.0f, 0.0f, 10.0f, 0.0f);
  EXPECT_FALSE(m->IsCollisionPlayer());
  m->mIsBury = true;
  EXPECT_TRUE(m->IsCollisionPlayer());
}

TEST_F(FieldMonsterTest, ContactStartsOneBattleAndATamedMonsterJoinsInstead) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  HitObj playerHit;
  playerHit.SetSphere(2.0f, 0.0f, 0.0f, 0.0f);
  player.present = true;
  player.moveHit = &playerHit;

  // Contact is tested even with both arguments false, so starting a battle does not depend on the
  // arguments that let a behaviour run.
  m->MonsterUpdate(false, false);
  EXPECT_EQ(battles, 1);
  EXPECT_NE(m->mFlags & FieldMonster::FLAG_IN_PARTY, 0u) << "the touched monster is in the enemy party";

  // Ecology id 211 is what makes IsTamed true. The player still touches the monster, so the same
  // update that started a battle before now registers it as the tamed one.
  m->SetEcology(true, 211, m);
  ASSERT_TRUE(m->IsTamed());
  m->MonsterUpdate(false, false);
  EXPECT_EQ(tamed, m);
  EXPECT_EQ(battles, 1) << "the tamed monster joins instead of fighting";
}

TEST_F(FieldMonsterTest, NothingRunsWhileASceneChangeIsPending) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  auto ai = std::make_unique<RecordingAI>(m, 1);
  // The monster owns the behaviour after the move below; rec is a plain pointer and stays valid
  // just as long as mMainAI holds that object.
  RecordingAI* rec = ai.get();
  m->mMainAI = std::move(ai);
  HitObj playerHit;
  playerHit.SetSphere(2.0f, 0.0f, 0.0f, 0.0f);
  player.present = true;
  player.moveHit = &playerHit;
  m->mInterruptInterval = 3;
  const int count = m->mFadeCount;

  // Behaviour, fade, contact and interrupt countdown each have a check here, because a single step
  // running ahead of the pending test would change the field before the new scene. The same call
  // afterwards lowers the countdown from 3 to 2.
  pending = true;
  m->MonsterUpdate(true, true);
  EXPECT_EQ(rec->updates, 0);
  EXPECT_EQ(m->mFadeCount, count);
  EXPECT_EQ(battles, 0);
  EXPECT_EQ(m->mInterruptInterval, 3);

  pending = false;
  m->MonsterUpdate(true, true);
  EXPECT_EQ(rec->updates, 1);
  EXPECT_EQ(battles, 1);
  EXPECT_EQ(m->mInterruptInterval, 2);
}

TEST_F(FieldMonsterTest, AStepTriesFiveTurnsAndStopsOnFailureFour) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  scene.blockAll = true;
  Vector3 out;
  EXPECT_FALSE(m->moveNext(m->getPos(), Vector3(0, 0, 1), &out));
  EXPECT_TRUE(m->isMoveBlocked());
  ASSERT_EQ(scene.askedHeadings.size(), 5u);
  // The widest turn is 80 degrees. The five tries are straight ahead, 40, 80, 40 again and 80 to
  // the other side; as the step starts along +Z, a heading of 0, the asked headings equal the
  // turns.
  const float w = 80.0f * kPi / 180.0f;
  const float turns[5] = {0.0f, 0.5f, 1.0f, 0.5f, -1.0f};
  // Absolute values are compared because the side of the first turn is left open; the two products
  // below fix the sides relative to each other.
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(std::fabs(scene.askedHeadings[i]), std::fabs(turns[i] * w), 1e-3f) << i;
  EXPECT_LT(scene.askedHeadings[1] * scene.askedHeadings[4], 0.0f) << "the last try turns the other way";
  EXPECT_GT(scene.askedHeadings[1] * scene.askedHeadings[3], 0.0f) << "the fourth repeats the half turn";

  scene.askedHeadings.clear();
  // Failure 4 ends the search after the first heading, so the remaining four turns are not asked
  // for.
  scene.failureFlags = 4;
  EXPECT_FALSE(m->moveNext(m->getPos(), Vector3(0, 0, 1), &out));
  EXPECT_EQ(scene.askedHeadings.size(), 1u);

  scene.askedHeadings.clear();
  // Failure 1 is reported through FLAG_MOVE_FAIL. The return value does not matter here, and the
  // flag is what other steps can read afterwards.
  scene.failureFlags = 1;
  m->moveNext(m->getPos(), Vector3(0, 0, 1), &out);
  EXPECT_NE(m->mFlags & FieldMonster::FLAG_MOVE_FAIL, 0u);

  scene.blockAll = false;
  EXPECT_TRUE(m->moveNext(m->getPos(), Vector3(0, 0, 1), &out));
  EXPECT_FALSE(m->isMoveBlocked());
}

TEST_F(FieldMonsterTest, BuryingToDisappearShakesTwiceAsLong) {
  // Frames before the one that finishes.
  const auto framesUntil = [](FieldMonster& m, bool disappear) {
    // Counts the calls that answer false. The limit of 1000 turns a burial that never ends into a
    // wrong number instead of a hanging test.
    int frames = 0;
    while (!m.Buried(disappear) && frames < 1000) ++frames;
    return frames;
  };
  generator.mSingle[0] = record(kKindRank3);
  FieldMonster a(0), b(0);
  ASSERT_TRUE(a.MonsterInit(0));
  ASSERT_TRUE(b.MonsterInit(0));
  const int plain = framesUntil(a, false);
  const int gone = framesUntil(b, true);
  // The start frame, then one shake step every second frame: 30 steps for rank 3.
  EXPECT_EQ(plain, 1 + 2 * 30 - 1);
  // Rank 3 has a depth of 30, which takes 60 unfinished frames; disappearing doubles the steps to
  // 60 and the frames to 120. The final offset in the plain case is the depth with a minus sign.
  EXPECT_EQ(gone, 1 + 2 * 60 - 1);
  EXPECT_TRUE(a.mIsBury);
  EXPECT_FLOAT_EQ(a.mOfsHeight, -30.0f);
  EXPECT_TRUE(a.Buried(false)) << "already buried";

  FieldMonster up(0);
  ASSERT_TRUE(up.MonsterInit(0));
  EXPECT_TRUE(up.Sprout()) << "not buried: nothing to do";
  // Monster a is still buried from above, and coming up takes the same 60 frames as going down.
  int frames = 0;
  while (!a.Sprout() && frames < 1000) ++frames;
  EXPECT_EQ(frames, 1 + 2 * 30 - 1);
  EXPECT_FALSE(a.mIsBury);

  // The depth of rank 9 is 0, and doubling it for the disappearance changes nothing. Burying still
  // ends: two calls answer false and the third answers true.
  generator.mSingle[0] = record(kKindRank9);
  FieldMonster odd(0);
  ASSERT_TRUE(odd.MonsterInit(0));
  EXPECT_EQ(framesUntil(odd, true), 1 + 2 - 1) << "a rank past the table ends after one step";
}

TEST_F(FieldMonsterTest, BendingTowardATargetAndEasingTheHeightOffset) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  m->setPos(Vector3(0, 0, 0));
  m->setDir(0.0f);
  // Speed 2 at rate 1 makes one step 2 units long, the measure for the distances below.
  m->setMoveSpeed(2.0f);
  m->setSpeedRate(1.0f);
  EXPECT_TRUE(m->BendTowardTarget(Vector3(2, 0, 0), 0.1f)) << "exactly one step away: reached";
  EXPECT_EQ(m->getRot().y, 0.0f) << "without turning";
  // Close at the side: a step after a small turn would leave it further off, so it faces the target at once.
  EXPECT_TRUE(m->BendTowardTarget(Vector3(3, 0, 0), 0.1f));
  // The limit of 0.1 does not apply here. A turn of 0.1 and a step of 2 would end near (0.2, 0,
  // 2.0), about 3.4 from the target instead of 3, so the monster turns the full quarter and counts
  // as arrived.
  EXPECT_NEAR(m->getRot().y, kPi / 2.0f, 1e-4f);
  EXPECT_EQ(m->getPos(), Vector3(0, 0, 0)) << "without a step";
  // Far ahead and a little aside: it turns by the limit and steps.
  m->setDir(0.0f);
  // The target lies about 0.1 radians aside, more than the limit of 0.05, so the turn is cut to
  // 0.05. The step of 2 then moves the monster almost 2 along Z.
  EXPECT_FALSE(m->BendTowardTarget(Vector3(10, 0, 100), 0.05f));
  EXPECT_NEAR(m->getRot().y, 0.05f, 1e-5f);
  EXPECT_GT(m->getPos().z, 1.9f);

  struct Case {
    // A step of 0 still moves the offset by 0.1. The second row would overshoot to 1.05 and is
    // held at the base of 1, the third approaches from above, and the last is already there.
    float from, base, step, expected;
  } cases[] = {{0.0f, 1.0f, 0.0f, 0.1f}, {0.95f, 1.0f, 0.1f, 1.0f}, {3.0f, 1.0f, 0.5f, 2.5f}, {1.0f, 1.0f, 0.3f, 1.0f}};
  for (const Case& c : cases) {
    m->mOfsHeight = c.from;
    m->mOfsHeightBase = c.base;
    m->UpdateHightOffset(c.step);
    EXPECT_FLOAT_EQ(m->mOfsHeight, c.expected) << c.from << " by " << c.step;
  }
}

TEST_F(FieldMonsterTest, TheRouteIndexStopsAtTheLastPoint) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  EXPECT_EQ(m->mTargetIdx, 1);
  EXPECT_TRUE(m->AddTargetIndex());
  EXPECT_EQ(m->mTargetIdx, 2);
  EXPECT_FALSE(m->AddTargetIndex());
  EXPECT_EQ(m->mTargetIdx, 2);
  // The reset goes back to index 1, the value a new member starts with, and not to point 0.
  m->ResetTargetIndex();
  EXPECT_EQ(m->mTargetIdx, 1);

  // A route of one point: point 0 turned by the schedule direction.
  g->mRoute.resize(1);
  g->mRoute[0].pos = Vector3(5, 0, 5);
  g->mScheduleDir = kPi / 2.0f;
  m->mFormationOfs = Vector3(0, 0, 10);
  // The target index is still 1 and lies outside a route of one point, so point 0 is used. The
  // schedule direction turns the formation offset (0, 0, 10) by a quarter to (10, 0, 0), which
  // added to (5, 0, 5) gives (15, 0, 5).
  const Vector3 t = m->GetTargetPos();
  EXPECT_NEAR(t.x, 15.0f, 1e-4f);
  EXPECT_NEAR(t.z, 5.0f, 1e-4f);
}

TEST_F(FieldMonsterTest, FootStepsOfAFrameMergeIntoFourSlotsByLoudness) {
  // Requests with the same sound id share one slot: of 0.3, 0.8 and 0.5 the loudest wins and
  // brings its own pan. The ids 8, 9 and 10 then fill the three slots that are left.
  FieldMonster::SetMonsterSE(7, 0.3f, -0.5f);
  FieldMonster::SetMonsterSE(7, 0.8f, 0.5f);
  FieldMonster::SetMonsterSE(7, 0.5f, 0.9f);
  FieldMonster::SetMonsterSE(8, 0.2f, 0.0f);
  FieldMonster::SetMonsterSE(9, 0.2f, 0.0f);
  FieldMonster::SetMonsterSE(10, 0.2f, 0.0f);
  FieldMonster::SetMonsterSE(11, 0.1f, 0.0f);  // no free or quieter slot: dropped
  FieldMonster::SetMonsterSE(12, 0.25f, 0.0f);  // replaces the first quieter slot (8)
  FieldMonster::PlayMonsterSE();
  ASSERT_EQ(sounds.size(), 4u);
  EXPECT_EQ(sounds[0].se, 7u);
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(sounds[0].pan, 0.5f) << "the louder sound's pan";
  EXPECT_EQ(sounds[0].fade, 0);
  // Sound 12 takes over the slot of 8, so the order of playing is 7, 12, 9, 10. Later slots do not
  // move up.
  EXPECT_EQ(sounds[1].se, 12u);
  EXPECT_EQ(sounds[2].se, 9u);
  EXPECT_EQ(sounds[3].se, 10u);
  sounds.clear();
  FieldMonster::PlayMonsterSE();
  EXPECT_TRUE(sounds.empty()) << "the buffer is emptied";
}

TEST_F(FieldMonsterTest, GroundEffectsEveryEleventhFrameInViewAndReactionMarksWithTheirSounds) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  FieldMonster::Services s = services();
  std::vector<int> bones;
  // Any ground yields effect 5 here, so whether an effect appears depends on the view and the
  // frame count.
  s.groundEffectId = [](const FieldMapHitDefs::HIT_PRIM_ID&) { return 5; };
  s.boneEffect = [this, &bones](int id, Vop::Mobile::ModelBasic*, int bone, int) {
    effects.push_back(id);
    bones.push_back(bone);
    return 100 + static_cast<int>(effects.size());
  };
  FieldMonster::SetServices(s);
  m->mIsInCamView = false;
  // These 30 updates must not count towards the next effect. If they did, the first one in view
  // would come at frame 3 instead of frame 11.
  for (int i = 0; i < 30; ++i) m->UpdateMoveEffect();
  EXPECT_TRUE(effects.empty()) << "out of view";
  m->mIsInCamView = true;
  std::vector<int> frames;
  for (int frame = 1; frame <= 22; ++frame) {
    const std::size_t before = effects.size();
    m->UpdateMoveEffect();
    if (effects.size() != before) frames.push_back(frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{11, 22}));
  EXPECT_EQ(bones, (std::vector<int>{0, 0}));

  struct Case {
    void (FieldMonster::*mark)();
    // Both marks use effect 6 on bone 1, while ground effects sit on bone 0. The two reactions
    // differ in the sound alone.
    uint32_t se;
  } cases[] = {{&FieldMonster::SetCautionEffect, 16777987u}, {&FieldMonster::SetEcorogyEffect, 16778022u}};
  for (const Case& c : cases) {
    m->deleteAllEffect();
    effects.clear();
    bones.clear();
    sounds.clear();
    (m->*c.mark)();
    EXPECT_EQ(effects, (std::vector<int>{6}));
    EXPECT_EQ(bones, (std::vector<int>{1}));
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].se, c.se);
    EXPECT_EQ(sounds[0].volume, 1.0f);
    EXPECT_EQ(sounds[0].fade, 4);
  }
}

// The chance is met when it is at least the draw of 1 to 100.
TEST_F(FieldMonsterTest, ADropByChanceNeedsTheChanceToReachTheDraw) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  unsigned seed = 1;
  int draw = 0;
  // Looks for a seed whose first draw lies between 2 and 99, so that both the draw and the draw
  // minus 1 are usable chances below 100. With a draw of 40, chance 40 drops, 39 does not and 100
  // does.
  for (; seed < 100000; ++seed) {
    Vop::Random::SetSeed(seed);
    draw = Vop::Random::RandInt(100) + 1;
    if (draw > 1 && draw < 100) break;
  }
  struct Case {
    int chance;
    bool drops;
  } cases[] = {{draw, true}, {draw - 1, false}, {100, true}};
  for (const Case& c : cases) {
    generator.mSingle[0].dropChance = static_cast<uint16_t>(c.chance);
    // Seeding again makes DropItemSub repeat the draw found above, which requires that this roll
    // is the first random number it takes. The same monster drops twice in this table, so the
    // once-only rule is not kept by DropItemSub.
    Vop::Random::SetSeed(seed);
    EXPECT_EQ(m->DropItemSub(Vector3(1, 0, 2), true), c.drops) << c.chance << " against " << draw;
  }
}

TEST_F(FieldMonsterTest, AMonsterDropsItsItemOnce) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  EXPECT_FALSE(m->DropItem(Vector3(2000, 0, 0), false)) << "a point nobody stands on";
  // A failed placement must leave FLAG_DROPPED clear, or the valid attempt that follows would be
  // refused.
  EXPECT_EQ(m->mFlags & FieldMonster::FLAG_DROPPED, 0u);
  ASSERT_TRUE(m->DropItem(Vector3(1, 0, 2), false));
  EXPECT_FALSE(m->DropItem(Vector3(1, 0, 2), false));
  const FieldItem* item = static_cast<const FieldItem*>(objects.GetItem(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetItemId(), 511);
  EXPECT_EQ(item->GetItemVal(), 30);
  EXPECT_EQ(item->GetHomePos(), Vector3(1, 0, 2));
  EXPECT_EQ(objects.GetItem(1), nullptr);

  // The second record gets a drop kind without an item, and the third argument of addGroup picks
  // that record for the new group.
  generator.mSingle[1] = record(kKindRank0);
  generator.mSingle[1].dropKind = 3;
  TestGroup* g2 = addGroup(2, 1, 1);
  EXPECT_FALSE(member(g2, 0)->DropItem(Vector3(1, 0, 2), false)) << "no item of that drop kind";
}

TEST_F(FieldMonsterTest, TheAfterBattleItemFacesThePlayer) {
  player.present = true;
  player.pos = Vector3(10, 0, 10);
  player.dir = 0.0f;
  // Unlike GetDropItemData, which writes nothing for kinds such as 0, the item after a battle
  // falls back to 511 with amount 30 when the kind is neither 1 nor 2.
  const struct {
    int dropKind;
    int item, amount;
  } cases[] = {{1, 77, 1}, {2, 511, 30}, {0, 511, 30}, {5, 511, 30}};
  uint32_t serial = 1;
  for (const auto& c : cases) {
    generator.mSingle[0].dropKind = static_cast<int16_t>(c.dropKind);
    TestGroup* g = addGroup(serial++, 1);
    TestMonster* m = member(g, 0);
    afterItem = AfterItem();
    m->SetAfterBattleItem();
    EXPECT_EQ(afterItem.item, 0) << "nothing carried, nothing recorded";
    // SetAfterBattleItem records something only while an item is carried, so the shoulder item has
    // to exist before the second call.
    m->CreateShoulderItem();
    ASSERT_GE(m->mShoulderItemIdx, 0);
    m->SetAfterBattleItem();
    EXPECT_EQ(afterItem.item, c.item) << c.dropKind;
    EXPECT_EQ(afterItem.amount, c.amount) << c.dropKind;
    // The player stands at Z 10 and faces +Z, so the item lies 20 in front of him, turned by half
    // a circle to look back.
    EXPECT_NEAR(afterItem.pos.z, 30.0f, 1e-4f);
    EXPECT_NEAR(afterItem.dir, kPi, 1e-5f);
  }
}

TEST_F(FieldMonsterTest, TheFactoriesLeaveNoneIdsAndUnknownIdsEmpty) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  // These setters share the one interrupt slot. An id that stands for none, such as 101, also has
  // to clear what the previous case left there: the caution 29 must be gone after it.
  const struct {
    void (FieldMonster::*set)(int);
    int id;
    bool made;
  } cases[] = {
      {&FieldMonster::SetCautionAI, 7, false},   {&FieldMonster::SetCautionAI, 29, true},
      {&FieldMonster::SetEscapeAI, 101, false},  {&FieldMonster::SetEscapeAI, 102, true},
      {&FieldMonster::SetLargeAI, 401, false},   {&FieldMonster::SetLargeAI, 404, true},
      {&FieldMonster::SetEcorogyAI, 213, false}, {&FieldMonster::SetGestureAI, 311, true},
  };
  for (const auto& c : cases) {
    (m->*c.set)(c.id);
    EXPECT_EQ(m->GetInterruptAI() != nullptr, c.made) << c.id;
    if (c.made) {
      EXPECT_EQ(m->GetInterruptAI()->mAIType, c.id);
    }
  }
  m->SetMainAI(4);
  ASSERT_NE(m->GetMainAI(), nullptr);
  EXPECT_EQ(m->GetMainAI()->mAIType, 4);
  m->SetMainAI(54);
  // The slot held behaviour 4 until now, so an unknown id removes the old behaviour instead of
  // keeping it.
  EXPECT_EQ(m->GetMainAI(), nullptr) << "a main id outside 1-53 leaves the slot empty";
  m->ExitAI();
  m->MonsterUpdate(true, true);  // the frame step skips the empty slots
  EXPECT_EQ(m->GetRunningAI(), nullptr);
}

TEST_F(FieldMonsterTest, CautionDuringAnEscapeFirstEndsTheEscape) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  auto main = std::make_unique<RecordingAI>(m, 1);
  RecordingAI* rec = main.get();
  m->mMainAI = std::move(main);

  // The last argument decides on the reaction mark: with false no effect appears, while the
  // caution below passes true and gets both mark and sound.
  m->SetEscape(true, 102, false);
  ASSERT_NE(m->GetInterruptAI(), nullptr);
  EXPECT_EQ(m->GetInterruptAI()->mAIType, 102);
  EXPECT_EQ(m->GetInterruptAI()->mSeq, 4);
  EXPECT_TRUE(effects.empty());
  EXPECT_FLOAT_EQ(m->getMoveSpeed(), 3.0f) << "the caution speed of the record";

  // Ending the escape comes before the caution starts. The main behaviour therefore resumes once
  // in between, and the two reaction flags are not set together.
  m->SetCaution(true, 3, true);
  EXPECT_EQ(m->mFlags & FieldMonster::FLAG_ESCAPE, 0u);
  EXPECT_NE(m->mFlags & FieldMonster::FLAG_CAUTION, 0u);
  EXPECT_EQ(m->mInterruptInterval, FieldMonster::INTERRUPT_INTERVAL);
  EXPECT_EQ(rec->inits, 1) << "the main behaviour resumed once when the escape ended";
  ASSERT_NE(m->GetInterruptAI(), nullptr);
  EXPECT_EQ(m->GetInterruptAI()->mAIType, 3);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0], 6);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].se, 16777987u);
  EXPECT_EQ(sounds[0].fade, 4);

  // A next id of another family changes nothing but answers true.
  FieldMonsterAIBase* caution = m->GetInterruptAI();
  // The running behaviour is a caution and 102 belongs to the escapes, so the switch is ignored.
  // True therefore says that a reaction is running, not that it was changed.
  m->SetNextInterruptAI(102);
  EXPECT_TRUE(m->ChangeNextInterruptAI());
  EXPECT_EQ(m->GetInterruptAI(), caution);
  // Caution 7 ends the reaction.
  m->SetNextInterruptAI(7);
  EXPECT_TRUE(m->ChangeNextInterruptAI());
  EXPECT_EQ(m->GetInterruptAI(), nullptr);
  EXPECT_EQ(m->mFlags & FieldMonster::FLAG_CAUTION, 0u);
  // The second start of the main behaviour: the first came when the escape ended, this one when
  // the caution did.
  EXPECT_EQ(rec->inits, 2);
  EXPECT_FALSE(m->ChangeNextInterruptAI()) << "nothing runs";
}

// A caution behaviour that ends itself and then still reads its own state.
class SelfEndingAI : public FieldMonsterAIBase {
public:
  SelfEndingAI(FieldMonster* m, bool* destroyed, bool* aliveAfterSwitch)
      : FieldMonsterAIBase(m, 1), mDestroyed(destroyed), mAliveAfterSwitch(aliveAfterSwitch) {}
  // Writes through the pointer into a local of the test, so the destruction can still be seen once
  // the object is gone.
  ~SelfEndingAI() override { *mDestroyed = true; }
  void Update() override {
    // Caution 7 means none, so this call ends the very behaviour whose Update is running. The
    // members read after it are valid only if the monster keeps the object until the step is over;
    // freeing it at once would already have set mDestroyed.
    mNextAIType = 7;
    mMonster->ChangeNextInterruptAI();
    *mAliveAfterSwitch = !*mDestroyed && mAIType == 1;
  }
  // Both pointers lead to locals of the test, which have to outlive the behaviour.
  bool* mDestroyed;
  bool* mAliveAfterSwitch;
};

TEST_F(FieldMonsterTest, ABehaviourThatEndsItselfLivesUntilTheStepReturns) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  m->SetMainAI(1);
  m->SetCaution(true, 1, false);
  bool destroyed = false, alive = false;
  // Replaces the behaviour after SetCaution, so the monster is in a regular caution state with a
  // main behaviour to return to, and just the running object is exchanged.
  m->mInterruptAI = std::make_unique<SelfEndingAI>(m, &destroyed, &alive);
  m->MonsterUpdate(true, false);
  EXPECT_TRUE(alive) << "still there after it switched itself off";
  EXPECT_TRUE(destroyed) << "and gone once the step returned";
  EXPECT_EQ(m->GetInterruptAI(), nullptr);
}

TEST_F(FieldMonsterTest, LinksResolveOnlyActiveMembersOfEnabledGroups) {
  TestGroup* a = addGroup(7, 2);
  TestGroup* b = addGroup(9, 1);
  // A link consists of the group number and the index in the group. Number 0, an unknown number
  // and an index past the members all resolve to null, so the result needs a null check.
  EXPECT_EQ(FieldMonster::GetMonster(7, 1), member(a, 1));
  EXPECT_EQ(FieldMonster::GetMonster(0, 0), nullptr);
  EXPECT_EQ(FieldMonster::GetMonster(8, 0), nullptr);
  EXPECT_EQ(FieldMonster::GetMonster(7, 5), nullptr);
  member(a, 1)->setActive(false);
  EXPECT_EQ(FieldMonster::GetMonster(7, 1), nullptr);
  b->active = false;
  EXPECT_EQ(FieldMonster::GetMonster(9, 0), nullptr);

  TestMonster* hunter = member(a, 0);
  // The group has to be enabled again before the hunt, because members of a disabled group do not
  // resolve.
  b->active = true;
  TestMonster* prey = member(b, 0);
  hunter->SetEcology(true, 201, prey);
  EXPECT_EQ(hunter->GetEnemyMonster(), prey);
  EXPECT_TRUE(prey->IsTargettedEnemy(hunter));
  EXPECT_EQ(hunter->GetHostileMonster(), prey);
  // From here on the prey changes while the hunter's link stays set. GetHostileMonster adds its
  // own conditions to the link: not buried, at least half visible and outside the no-placement
  // circles.
  prey->mIsBury = true;
  EXPECT_EQ(hunter->GetHostileMonster(), nullptr);
  prey->mIsBury = false;
  prey->setAlpha(0.4f, true, false);
  EXPECT_EQ(hunter->GetHostileMonster(), nullptr);
  prey->setAlpha(0.5f, true, false);
  EXPECT_EQ(hunter->GetHostileMonster(), prey) << "half faded is still there";
  prey->setAlpha(1.0f, true, false);
  generator.AddProhibitedArea(Vector3(), 5);
  EXPECT_EQ(hunter->GetHostileMonster(), nullptr) << "standing in a no-placement circle";
  hunter->SetEcology(false, 0, nullptr);
  EXPECT_EQ(hunter->GetEnemyMonster(), nullptr);
}

TEST_F(FieldMonsterTest, CircleMotionStepsAlongTheCircle) {
  Vector3 dir;
  // A step of 1 on a radius of 10 covers 0.1 radians. Starting on the +Z side, the way along the
  // circle leads almost straight towards +X.
  const float a = FieldMonsterMainAICircle::CircleMotion(Vector3(0, 0, 10), 1.0f, Vector3(), 10.0f, dir);
  EXPECT_NEAR(a, 0.1f, 1e-5f);
  EXPECT_NEAR(dir.length(), 1.0f, 1e-5f);
  EXPECT_GT(dir.x, 0.9f);
  EXPECT_FLOAT_EQ(dir.y, 0.0f);
  EXPECT_EQ(FieldMonsterMainAILoiter::WAIT_LIMIT, 30);
}

}  // namespace

namespace {

TEST_F(FieldMonsterTest, ANotHitPeriodEndsOnlyOnceTheMonsterIsClear) {
  TestGroup* g = addGroup(1, 2);
  TestMonster* a = member(g, 0);
  TestMonster* b = member(g, 1);
  // Both members stand in the same place, so the period cannot end when its two frames are over.
  // Ending it there would leave two overlapping monsters that block each other.
  a->StartMonsterNotHit(2);
  EXPECT_EQ(a->getHitTargetMask() & FieldObject::HIT_MONSTER, 0u);
  for (int i = 0; i < 5; ++i) a->UpdateMonsterNotHit();
  EXPECT_TRUE(a->IsMonsterNotHit()) << "still overlapping the other member";
  EXPECT_EQ(a->getLastHitObject(), b);
  b->setPos(Vector3(100, 0, 0));
  a->UpdateMonsterNotHit();
  EXPECT_FALSE(a->IsMonsterNotHit());
  EXPECT_EQ(a->getHitTargetMask(), FieldMonster::HIT_TARGET_MONSTER);
  a->StartMonsterNotHit(0);
  // A length of 0 selects the default of 450 frames, not an empty period.
  EXPECT_EQ(a->mNotHitFrame, 450);

  // Clear of everyone, a period of two frames is tested in the third update; until then no
  // other monster is met.
  a->StartMonsterNotHit(2);
  EXPECT_FALSE(a->CheckMonsterHit(b->getPos()));
  a->UpdateMonsterNotHit();
  a->UpdateMonsterNotHit();
  EXPECT_TRUE(a->IsMonsterNotHit());
  a->UpdateMonsterNotHit();
  EXPECT_FALSE(a->IsMonsterNotHit());
  EXPECT_TRUE(a->CheckMonsterHit(b->getPos())) << "monsters are met again";

  // An inactive monster is in nobody's way.
  a->setPos(b->getPos());
  b->setActive(false);
  // A period of n frames ends in update n + 1 at the earliest: one frame needs two updates here,
  // two frames needed three above. Although a stands exactly on b, the inactive b does not prolong
  // it.
  a->StartMonsterNotHit(1);
  a->UpdateMonsterNotHit();
  a->UpdateMonsterNotHit();
  EXPECT_FALSE(a->IsMonsterNotHit());
  EXPECT_FALSE(a->CollisionMonsterHit(b->getPos()));
}

TEST_F(FieldMonsterTest, BeyondTheFadeDistanceAMonsterFadesOutAndRestsThenComesBack) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  auto main = std::make_unique<RecordingAI>(m, 1);
  RecordingAI* rec = main.get();
  m->mMainAI = std::move(main);
  m->SetCaution(true, 1, false);
  // Without a main place list the base list's distance holds: 550 for the smallest kinds.
  ASSERT_FLOAT_EQ(generator.GetFadeDist(m->mKind), 550.0f);
  // Just past the limit of 550. Direction 2 fades out, and the test sets the alpha by hand instead
  // of running FadeUpdate, so each CheckFadeDefault call sees exactly one stage.
  m->mPlayerDist = 551.0f;
  m->CheckFadeDefault();
  EXPECT_EQ(m->mFadeDir, 2);
  EXPECT_TRUE(m->isActive()) << "not before the alpha reached 0";
  m->setAlpha(0.0f, true, false);
  m->CheckFadeDefault();
  EXPECT_FALSE(m->isActive());
  EXPECT_EQ(m->GetInterruptAI(), nullptr) << "its reactions end";
  // Two starts of the main behaviour: ending the caution resumes it once, and putting the monster
  // to rest adds the other.
  EXPECT_EQ(rec->inits, 2);

  m->mPlayerDist = 100.0f;
  m->CheckFadeDefault();
  EXPECT_EQ(m->mFadeDir, 1);
  EXPECT_FALSE(m->isActive()) << "back once the fade shows it";
  m->setAlpha(0.1f, true, false);
  m->CheckFadeDefault();
  EXPECT_TRUE(m->isActive());

  // The suspending fade parks the main behaviour and resumes it at full alpha.
  m->mPlayerDist = 551.0f;
  m->CheckFadeSpecial();
  // Sequence 2 is the parked state. The near player alone does not end it; the behaviour starts
  // again when the alpha is back at 1, which also sets the fade direction to 0.
  EXPECT_EQ(rec->mSeq, 2);
  m->mPlayerDist = 100.0f;
  m->setAlpha(1.0f, true, false);
  m->CheckFadeSpecial();
  EXPECT_EQ(m->mFadeDir, 0);
  EXPECT_EQ(rec->inits, 3);

  // A locked behaviour keeps a faded-out monster in place.
  rec->mIsLock = true;
  m->mPlayerDist = 551.0f;
  m->setAlpha(0.0f, true, false);
  // Distance and alpha would put the monster to rest as before, but the lock prevents it and the
  // main behaviour is not restarted.
  m->CheckFadeDefault();
  EXPECT_TRUE(m->isActive());
  EXPECT_EQ(rec->inits, 3);
  // A forced fade-out keeps its own length; any other fade takes 20 frames again.
  m->mFlags |= FieldMonster::FLAG_FORCE_FADE_OUT;
  m->mFadeFrameReq = 45;
  m->CheckFadeDefault();
  EXPECT_EQ(m->mFadeFrameReq, 45);
  // Widened to 64 bits before the complement, so that the mask keeps the upper half of mFlags
  // whatever the width of the enumeration.
  m->mFlags &= ~static_cast<uint64_t>(FieldMonster::FLAG_FORCE_FADE_OUT);
  m->CheckFadeDefault();
  EXPECT_EQ(m->mFadeFrameReq, 20);
  // Suspending: a locked behaviour is neither parked nor put to rest, unless already parked.
  rec->mSeq = 4;
  m->CheckFadeSpecial();
  EXPECT_EQ(rec->mSeq, 4);
  EXPECT_TRUE(m->isActive());
  // Same lock, same distance and alpha, but the behaviour is now in the parked sequence 2, so the
  // monster may go to rest.
  rec->mSeq = 2;
  m->CheckFadeSpecial();
  EXPECT_FALSE(m->isActive());
}

TEST_F(FieldMonsterTest, TheLockIsTheRunningBehavioursOwn) {
  TestGroup* g = addGroup(1, 1);
  TestMonster* m = member(g, 0);
  m->SetMainAI(1);
  m->GetMainAI()->mIsLock = true;
  EXPECT_TRUE(m->IsAILock());
  m->SetCaution(true, 1, false);
  EXPECT_FALSE(m->IsAILock()) << "the interrupt behaviour runs, unlocked";
  m->GetInterruptAI()->mIsLock = true;
  // The locks are swapped between the two behaviours, so the result follows the interrupt
  // behaviour and not any lock that happens to be set. CheckAccess refuses while that one is
  // locked.
  m->GetMainAI()->mIsLock = false;
  EXPECT_TRUE(m->IsAILock());
  EXPECT_FALSE(m->CheckAccess());
}

}  // namespace

namespace {

TEST_F(FieldMonsterTest, TheViewTestScalesByMinusOneOverW) {
  const Vop::Mobile::Matrix44& identity = Vop::Mobile::Matrix44::IDENTITY;
  // With the identity matrix the points are already projected. X and Y get a margin beyond 1: 1.2
  // is inside and 1.3 is not. Z must not be negative, and (0, 0, 2, -2) is scaled by 1/2 to Z 1,
  // still inside. A W of 0 counts as outside.
  const struct {
    Vop::Mobile::Vector4 p;
    bool inside;
  } cases[] = {
      {{0.5f, -0.5f, 0.5f, -1.0f}, true},  {{1.2f, 1.2f, 0.0f, -1.0f}, true},  {{1.3f, 0.0f, 0.5f, -1.0f}, false},
      {{0.0f, 0.0f, -0.5f, -1.0f}, false},   {{0.0f, 0.0f, 2.0f, -2.0f}, true}, {{0.0f, 0.0f, 0.0f, 0.0f}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FieldMonster::CheckInsideCamView(c.p, identity), c.inside) << c.p.x << " " << c.p.z << " " << c.p.w;
}

}  // namespace

namespace {

// A giant's inhale takes only a monster that has appeared, whose running behaviour is unlocked
// and that is not the tamed one.
TEST_F(FieldMonsterTest, AnInhaleTakesOnlyAnAppearedUnlockedUntamedMonster) {
  const struct {
    const char* what;
    bool appeared, locked, tamedSelf, inhaled;
  } cases[] = {{"free", true, false, false, true},
               {"appearing", false, false, false, false},
               {"locked", true, true, false, false},
               {"tamed", true, false, true, false}};
  uint32_t serial = 1;
  for (const auto& c : cases) {
    TestMonster* m = member(addGroup(serial++, 1), 0);
    auto main = std::make_unique<RecordingAI>(m, 1);
    main->mIsLock = c.locked;
    m->mMainAI = std::move(main);
    m->mIsAppearance = c.appeared;
    tamed = c.tamedSelf ? m : nullptr;
    // The flag is a request that the next MonsterUpdate takes up, even with both arguments false.
    // Accepted, it puts behaviour 404 into the interrupt slot.
    m->mFlags |= FieldMonster::FLAG_INHALE;
    m->MonsterUpdate(false, false);
    const FieldMonsterAIBase* ai = m->GetInterruptAI();
    EXPECT_EQ(ai != nullptr && ai->mAIType == 404, c.inhaled) << c.what;
  }
  tamed = nullptr;
}

// Around a battle the model goes and comes back; what the monster showed comes back with it,
// and its effects are gone.
TEST_F(FieldMonsterTest, ABattleBringsBackWhatEachMonsterShowedAndEndsItsEffects) {
  std::vector<int> deleted;
  FieldMonster::Services s = services();
  s.deleteEffect = [&deleted](int handle) { deleted.push_back(handle); };
  FieldMonster::SetServices(s);
  TestGroup* g = addGroup(1, 2);
  // The two members hold opposite states, so restoring fixed values instead of the saved ones
  // would fail for at least one of them.
  const struct {
    bool active, hit, loop;
    float alpha, scale;
  } states[] = {{true, true, true, 0.75f, 2.0f}, {false, false, false, 0.25f, 0.5f}};
  for (int i = 0; i < 2; ++i) {
    TestMonster* m = member(g, i);
    m->setActive(states[i].active);
    m->setHitEnabled(states[i].hit);
    m->setLoop(states[i].loop);
    m->setAlpha(states[i].alpha, true, false);
    m->setScale(Vector3(states[i].scale, states[i].scale, states[i].scale));
    // The second number is the handle; ResourceBackUp has to pass it to the delete hook, not just
    // empty the list.
    m->mEffectList.push_back({5, 200 + i});
    m->ResourceBackUp();
    EXPECT_TRUE(m->mEffectList.empty());
    // The battle leaves the other side of everything.
    m->setActive(!states[i].active);
    m->setHitEnabled(!states[i].hit);
    m->setLoop(!states[i].loop);
    m->setAlpha(0.5f, true, false);
    m->setScale(Vector3(1, 1, 1));
  }
  EXPECT_EQ(deleted, (std::vector<int>{200, 201}));
  // Restored in a loop of its own after both backups, which shows that each monster keeps its own
  // saved state.
  for (int i = 0; i < 2; ++i) {
    TestMonster* m = member(g, i);
    m->ResourceRestoration();
    EXPECT_EQ(m->isActive(), states[i].active) << i;
    EXPECT_EQ(m->isHitEnabled(), states[i].hit) << i;
    EXPECT_EQ(m->isLoop(), states[i].loop) << i;
    EXPECT_FLOAT_EQ(m->getAlpha(), states[i].alpha) << i;
    EXPECT_FLOAT_EQ(m->getScale().x, states[i].scale) << i;
  }
}

// While the field waits, a monster whose behaviour allows a loop loops; the field takes back
// only the loop it forced.
TEST_F(FieldMonsterTest, WhileTheFieldWaitsAnAllowedLoopIsForcedAndTakenBackAfter) {
  bool wait = true;
  FieldMonster::Services s = services();
  // The hook reads wait by reference, so changing the variable takes effect at the next update.
  s.isStopWait = [&wait] { return wait; };
  FieldMonster::SetServices(s);
  TestMonster* m = member(addGroup(1, 1), 0);
  const uint64_t forced = FieldMonster::FLAG_LOOP_FORCED;

  m->setLoop(false);
  m->update();
  EXPECT_FALSE(m->isLoop()) << "not allowed";
  m->SetMotionLoopEnable();
  m->update();
  EXPECT_TRUE(m->isLoop());
  EXPECT_NE(m->mFlags & forced, 0u);
  wait = false;
  m->update();
  EXPECT_FALSE(m->isLoop());
  EXPECT_EQ(m->mFlags & forced, 0u);

  // The loop permission is still set, but this loop was on before the wait began. It must not be
  // marked as forced, or the end of the wait would switch it off.
  m->setLoop(true);
  wait = true;
  m->update();
  wait = false;
  m->update();
  EXPECT_TRUE(m->isLoop()) << "a loop the field did not force stays";

  m->setLoop(false);
  wait = true;
  m->update();
  ASSERT_TRUE(m->isLoop());
  // Withdrawing the permission during the wait ends the forced loop at once, without waiting for
  // another update, and clears both flags.
  m->ResetMotionLoopEnable();
  EXPECT_FALSE(m->isLoop());
  EXPECT_EQ(m->mFlags & (forced | FieldMonster::FLAG_LOOP_ENABLE), 0u);
}

TEST_F(FieldMonsterTest, TheDropDataFollowsTheDropKind) {
  const struct {
    int dropKind;
    int item, amount, chance;
  } cases[] = {{2, 511, 30, 60}, {1, 77, 1, 60}, {0, -5, -6, -7}, {3, -5, -6, -7}};
  for (const auto& c : cases) {
    generator.mSingle[0] = record(kKindRank0);
    generator.mSingle[0].dropKind = static_cast<int16_t>(c.dropKind);
    generator.mSingle[0].dropChance = 60;
    FieldMonster m(0);
    ASSERT_TRUE(m.MonsterInit(0));
    // Start values that no case expects from a record show whether the outputs were written. Kinds
    // 0 and 3 leave all three untouched, so callers must give them sensible values first.
    int item = -5, amount = -6, chance = -7;
    m.GetDropItemData(item, amount, chance);
    EXPECT_EQ(item, c.item) << c.dropKind;
    EXPECT_EQ(amount, c.amount) << c.dropKind;
    EXPECT_EQ(chance, c.chance) << c.dropKind;
  }
}

TEST_F(FieldMonsterTest, AHiddenMonsterLetsGoOfItsCarriedItem) {
  TestMonster* m = member(addGroup(1, 1), 0);
  m->CreateShoulderItem();
  // The index is kept because mShoulderItemIdx becomes -1 on release, and the object list still
  // has to be checked at the old place.
  const int idx = m->mShoulderItemIdx;
  ASSERT_GE(idx, 0);
  ASSERT_NE(objects.GetItem(idx), nullptr);
  m->MonsterUpdate(false, false);
  EXPECT_EQ(m->mShoulderItemIdx, idx) << "carried while shown";
  m->setDisp(false);
  // The release happens in the update, which therefore has to keep handling the carried item for a
  // monster that is hidden and inactive.
  m->MonsterUpdate(false, false);
  EXPECT_EQ(m->mShoulderItemIdx, -1);
  EXPECT_EQ(objects.GetItem(idx), nullptr);
}

}  // namespace
