// The giant monsters: the data reader, the monster's motion numbers, the manager's view without
// and with a controller, the controller base's toolbox and the Dedazaduzi controller of AWA01.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Battle/BtlDat.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "SampleData.h"
#include "Script/ConstRes.h"
#include "Tarno/Field/FieldBattleDlvr.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldTeraControllerADD.h"
#include "Tarno/Field/FieldTeraControllerAWA01.h"
#include "Tarno/Field/FieldTeraControllerBWA01.h"
#include "BoxModel.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/ModelBasic.h"
#include "tovix2d/2d/NodeSlots.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/3d/Skeleton3D.h"
#include "Tarno/Field/FieldTeraControllerCWA01.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldTeraManager.h"
#include "Tarno/Field/FieldTeraMonster.h"
#include "Tarno/Field/FieldTeraMonsterData.h"
#include "tovix2d/platform/FileUtils.h"

using Vop::Mobile::Vector3;

namespace {

// The player of these tests. It is a FieldObject of the player type whose init and exit do
// nothing, so its position and direction are exactly what a test or a service link last set.
class Walker : public FieldObject {
public:
  Walker() : FieldObject(OBJECT_TYPE_PLAYER) {}
  void init(int) override {}
  void exit() override {}
};

// Script text shared by the reader tests and the AWA01 fixture. A common row holds the monster
// kind, two enemy parties and then the values 3 to 7, numbered by their place in the row. Some
// entries are odd on purpose of the checks below: nine hit bone names for eight radii, no AWA01
// quake times, no CWA01 row, fractional effect levels and a group maximum of 40.
const char kTable[] = R"(
AWA01 <- [901, 40, 41, 2.0, 1.5, 30.0, 20.0, 1.0];
MAA10 <- [7, 8, 9, 1.0, 2.0, 3.0, 4.0, 5.0];
AWA01_APPEAR_POINT <- [30, 40];
AWA01_SLEEP_POINT <- [50, 50];
AWA01_APPEAR_ADD_FRAME <- 600.0;
AWA01_APPEAR_RANGE_FRAME <- 1800.0;
AWA01_APPEAR_RADIUS <- 25.0;
AWA01_APPEAR_DELETE_DIST <- 40.0;
AWA01_SLEEP_DELETE_DIST <- 30.0;
AWA01_FOOT_BONE_NAME <- ["FootL", "FootR", "HandL", "HandR"];
AWA01_FOOT_WALK_FRAME <- [0.0, 10.0, 20.0, 30.0];
AWA01_EARTH_QUAKE_POWER <- [4, 3, 2, 1];
AWA01_EARTH_QUAKE_DIST <- [20, 40, 60, 80];
PLAYER_POS_NUM <- 2;
PLAYER_CORRECT_DIST <- 10.0;
AWA01_HIT_BONE_NAME <- ["Hip", "Head", "", "", "", "", "", "", "Extra"];
AWA01_HIT_RADIUS <- [5.0, 4.0, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0];
BWA01 <- [902, 42, 43, 1.0, 0.0, 10.0, 5.0, 1.0];
BWA01_DIVE_EFFECT <- [1, 2, 9];
BWA01_DIVE_EFFECT_START <- [5.0, 6.0, 7.0];
BWA01_DIVE_EFFECT_LEVEL <- [2.9, 1.0, -1.5];
BWA01_DIVE_EFFECT_ROT_Y <- [90.0, 0.0, 0.0];
BWA01_JUMP_EFFECT_ROT_Y <- [45.0];
BWA01_S_GRP_MIN <- 3;
BWA01_S_GRP_MAX <- 40;
)";

TEST(FieldTeraMonsterDataTest, ReadsTheCommonRowAndTheAreaBlockByType) {
  FieldTeraMonsterData d;
  // The size leaves out the terminating zero that the literal adds, so the reader gets the script
  // text and nothing behind it.
  ASSERT_TRUE(d.Load("AWA01", kTable, sizeof kTable - 1));
  EXPECT_EQ(d.monsterKind, 901);
  EXPECT_EQ(d.enemyParty[0], 40);
  EXPECT_EQ(d.enemyParty[1], 41);
  EXPECT_FLOAT_EQ(d.value[3], 2.0f);
  EXPECT_FLOAT_EQ(d.value[7], 1.0f);
  ASSERT_NE(d.awa01, nullptr);
  EXPECT_EQ(d.bwa01, nullptr);
  EXPECT_EQ(d.awa01->appearPoint[1], 40);
  EXPECT_FLOAT_EQ(d.awa01->quakePower[0], 4.0f) << "integer powers become floats";
  EXPECT_EQ(d.awa01->footBoneName[3], "HandR");
  EXPECT_EQ(d.awa01->hitBoneName[1], "Head");
  EXPECT_EQ(d.awa01->quakeTime[0], 0) << "a missing array stays 0";
}

// MAA10 has a common row but no area block, so the block pointers stay null. A key the reader does
// not know is no failure: Load returns true and the data keeps its zeros. Load returns false when
// the text does not compile, as with the unclosed array at the end.
TEST(FieldTeraMonsterDataTest, Maa10ReadsItsCommonRowOnlyAndOtherKeysNothing) {
  FieldTeraMonsterData d;
  ASSERT_TRUE(d.Load("MAA10", kTable, sizeof kTable - 1));
  EXPECT_EQ(d.monsterKind, 7);
  EXPECT_FLOAT_EQ(d.value[6], 4.0f);
  EXPECT_EQ(d.awa01, nullptr);
  EXPECT_EQ(d.add01, nullptr);
  EXPECT_EQ(d.cwa01, nullptr);

  FieldTeraMonsterData none;
  ASSERT_TRUE(none.Load("CDC01", kTable, sizeof kTable - 1));
  EXPECT_EQ(none.monsterKind, 0);

  // A map without its common row keeps 0 there and still reads its block.
  FieldTeraMonsterData cwa;
  ASSERT_TRUE(cwa.Load("CWA01", kTable, sizeof kTable - 1));
  EXPECT_EQ(cwa.monsterKind, 0);
  EXPECT_NE(cwa.cwa01, nullptr);

  FieldTeraMonsterData bad;
  // 14 is the exact length of the text, which breaks off inside the array. The failed load must
  // leave no half-filled area block behind.
  EXPECT_FALSE(bad.Load("AWA01", "AWA01 <- [1, 2", 14));
  EXPECT_EQ(bad.awa01, nullptr);
}

TEST(FieldTeraMonsterDataTest, EffectRecordsTakeIntegerLevelsAndRotationsAndTheGroupCountIsClamped) {
  FieldTeraMonsterData d;
  ASSERT_TRUE(d.Load("BWA01", kTable, sizeof kTable - 1));
  ASSERT_NE(d.bwa01, nullptr);
  // A level is cut to an integer towards zero, so 2.9 becomes 2 and -1.5 becomes -1. Rounding down
  // would give -2 for the last one.
  EXPECT_EQ(d.bwa01->dive[0].level, 2);
  EXPECT_EQ(d.bwa01->dive[2].level, -1) << "towards zero";
  EXPECT_FLOAT_EQ(d.bwa01->dive[0].rotY, 90.0f);
  // The script does set a jump rotation of 45, yet the record keeps 0: that array is not read for
  // the jump group.
  EXPECT_FLOAT_EQ(d.bwa01->jump[0].rotY, 0.0f) << "the jump group has no rotation";
  EXPECT_EQ(d.bwa01->sGrpMin, 3);
  // The script says 40. The maximum is cut to 10 because it later bounds how many entries of a
  // ten-entry order are used.
  EXPECT_EQ(d.bwa01->sGrpMax, 10) << "the order of the spat-out groups has ten entries";
}

// The sample table as a map reads it at its start: every area finds its row and block.
TEST(FieldTeraMonsterDataTest, TheSampleTableHoldsEveryArea) {
  std::filesystem::path rom;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("tera_monster_", {"files"}, &rom));
  // The root folder belongs to the one shared FileUtils. It is saved here and put back, with the
  // cached entries purged after each switch, before the first ASSERT on the data: a failing ASSERT
  // leaves the function at once and would otherwise leave later tests on a removed folder.
  const std::string oldRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
  tovix2d::FileUtils::getInstance()->setRootFolder(rom.string());
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  FieldTeraMonsterData awa, bwa, cwa, add02, maa;
  awa.Init("AWA01");
  bwa.Init("BWA01");
  cwa.Init("CWA01");
  add02.Init("ADD02");
  maa.Init("MAA10");
  tovix2d::FileUtils::getInstance()->setRootFolder(oldRoot);
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  std::filesystem::remove_all(rom);
  ASSERT_NE(awa.awa01, nullptr);
  EXPECT_NE(awa.monsterKind, 0);
  EXPECT_EQ(awa.awa01->playerPosNum, 2);
  EXPECT_FALSE(awa.awa01->hitBoneName[7].empty());
  ASSERT_NE(bwa.bwa01, nullptr);
  EXPECT_EQ(bwa.bwa01->sGrpMin, 3);
  EXPECT_EQ(bwa.bwa01->sGrpMax, 6);
  EXPECT_EQ(bwa.bwa01->levi[12].level, 0);
  ASSERT_NE(cwa.cwa01, nullptr);
  EXPECT_EQ(cwa.cwa01->sleepHeadBone, "Head");
  ASSERT_NE(add02.add02, nullptr);
  EXPECT_FLOAT_EQ(add02.add02->upParam[0], 40.0f);
  EXPECT_EQ(maa.awa01, nullptr);
}

TEST(FieldTeraMonsterTest, MotionNumbersComeFromTheEighthCharacterAndTheLaterAnimationWins) {
  struct Case {
    const char* name;
    int motion;
  } cases[] = {{"dz023a", 0}, {"dz023a_", 0}, {"dz023a_10", 10}, {"dz023a_15x", 15}, {"dz023a_", 0}};
  // The number is read from the eighth character on and ends at the first non-digit, so
  // "dz023a_15x" gives 15. A name of seven characters or fewer has no number and counts as motion
  // 0.
  for (const Case& c : cases) EXPECT_EQ(FieldTeraMonster::MotionNumberOfName(c.name), c.motion) << c.name;
  const std::vector<std::string> names = {"dz023a_10", "dz023a_11", "xx023a_10", "short"};
  // Only the number decides, not the letters before it: "dz023a_10" and "xx023a_10" both carry
  // motion 10, and the later one, index 2, wins. "short" is too short for a number, so it answers
  // for motion 0. A motion without an animation gives -1.
  EXPECT_EQ(FieldTeraMonster::FindMotionIndex(names, 10), 2);
  EXPECT_EQ(FieldTeraMonster::FindMotionIndex(names, 0), 3);
  EXPECT_EQ(FieldTeraMonster::FindMotionIndex(names, 12), -1);

  FieldTeraMonster m(901, 10);
  m.ChangeMotion(13);
  EXPECT_EQ(m.GetMotion(), 13) << "a motion no animation carries is still the current one";
}

TEST(FieldTeraMonsterTest, HitBoneNamesBeyondTheSpheresAreDropped) {
  FieldTeraMonster m(901, 10);
  // The spheres come before the names, because a name is taken only for an index that has a
  // sphere. After this call the indexes 0 and 1 are accepted and index 2 is dropped.
  m.addHitSphere(1);
  m.SetHitBoneName(0, "Hip");
  m.SetHitBoneName(1, "Head");
  m.SetHitBoneName(2, "Extra");
  ASSERT_EQ(m.GetHitBoneNames().size(), 2u);
  EXPECT_EQ(m.GetHitBoneNames()[1], "Head");
}

// A controller that counts what the manager forwards.
class CountingController : public FieldTeraControllerBase {
public:
  using FieldTeraControllerBase::FieldTeraControllerBase;
  bool InitMap() override { return true; }
  // The comma operator counts the call and then returns true, so the manager sees an area that
  // started well.
  bool InitArea() override { return ++areas, true; }
  void ExitMap() override {}
  void ExitArea() override {}
  void Update() override { ++updates; }
  // Lets a test hold the field back: while ready is false the manager's ReturnScene has to answer
  // false too.
  bool ReturnScene(int) override { return ready; }
  int updates = 0, areas = 0;
  bool ready = false;
};

TEST(FieldTeraManagerTest, AMapOutsideTheTableHasNoGiantMonster) {
  FieldTeraManager man;
  man.links().mapKey = [] { return "CDC01"; };
  // InitMap succeeds although it makes no controller. Every query after it must then give a
  // neutral answer: point -1, the zero position, no hit, and a ReturnScene of true, since a false
  // there would keep the field waiting for a monster that does not exist.
  ASSERT_TRUE(man.InitMap());
  EXPECT_EQ(man.GetController(), nullptr);
  man.Update();
  EXPECT_EQ(man.GetTeraAppearPoint(), -1);
  EXPECT_TRUE(man.GetTeraPos().equals(Vector3()));
  EXPECT_TRUE(man.GetNaviPos().equals(Vector3()));
  EXPECT_FALSE(man.IsHitTeraMonster(Vector3(), true));
  EXPECT_TRUE(man.ReturnScene(0));
  Vector3 pos;
  EXPECT_FALSE(man.GetOutTeraPos(&pos));
  man.PlayerPositionCorrect();
  man.ExitMap();
}

TEST(FieldTeraManagerTest, OtherKeyWorldsGetNoControllerAndLeaveTheVisibleFlag) {
  struct Case {
    bool keyInUse, scenario, controller, visible;
  } cases[] = {{true, false, false, false}, {true, true, true, true}, {false, false, true, true}};
  for (const Case& c : cases) {
    // Cleared for each case, so a true afterwards can only come from this InitMap. In another key
    // world without the scenario key the flag has to stay as it was.
    SynGame_SetTeraVisible(false);
    FieldTeraManager man;
    man.links().mapKey = [] { return "MAA10"; };
    man.links().keyInUse = [&] { return c.keyInUse; };
    man.links().scenarioKey = [&] { return c.scenario; };
    ASSERT_TRUE(man.InitMap());
    EXPECT_EQ(man.GetController() != nullptr, c.controller) << c.keyInUse << c.scenario;
    EXPECT_EQ(SynGame_GetTeraVisible(), c.visible);
    ASSERT_TRUE(man.InitArea());
    man.ExitMap();
    EXPECT_EQ(man.GetController(), nullptr);
    // A controller an area starts with is started only outside the other key worlds.
    auto counting = std::make_unique<CountingController>(nullptr, &man.services());
    // SetController takes the ownership, so a plain pointer is kept to read the counters. It is
    // valid as long as the manager holds the controller.
    CountingController* held = counting.get();
    man.SetController(std::move(counting));
    ASSERT_TRUE(man.InitArea());
    EXPECT_EQ(held->areas, c.controller ? 1 : 0) << c.keyInUse << c.scenario;
  }
}

TEST(FieldTeraManagerTest, NaviMapOnlyForAdd02AndAStoppedFieldDoesNotUpdate) {
  // The key is compared as a whole: a shorter "ADD0" and a longer "ADD02x" both fail, and so does
  // a null key, tested below.
  for (const char* key : {"ADD01", "ADD03", "AWA01", "ADD0", "", "ADD02x"}) EXPECT_FALSE(FieldTeraManager::IsTeraNaviMap(key)) << key;
  EXPECT_FALSE(FieldTeraManager::IsTeraNaviMap(nullptr));
  EXPECT_TRUE(FieldTeraManager::IsTeraNaviMap("ADD02"));
  EXPECT_EQ(FieldTeraManager::GetTeraMapID("CWA01"), 5);
  EXPECT_EQ(FieldTeraManager::GetTeraMapID("MAA10"), 6);

  FieldTeraManager man;
  bool running = false;
  man.links().running = [&] { return running; };
  auto c = std::make_unique<CountingController>(nullptr, &man.services());
  CountingController* counting = c.get();
  man.SetController(std::move(c));
  // While the field is not running, Update stops in the manager and the controller's count stays
  // 0. The link is asked again at each Update, so setting running is enough to let the next one
  // through.
  man.Update();
  EXPECT_EQ(counting->updates, 0);
  running = true;
  man.Update();
  EXPECT_EQ(counting->updates, 1);
  EXPECT_FALSE(man.ReturnScene(0)) << "the field waits for the controller";
  counting->ready = true;
  EXPECT_TRUE(man.ReturnScene(0));
  // An id without a controller is refused before the present one is touched. Were the old
  // controller dropped first, counting would point to freed memory in the next line.
  EXPECT_FALSE(man.CreateTeraController(7));
  EXPECT_EQ(man.GetController(), counting) << "an unknown id leaves the controller";
}

// A base on hand-made points: point i at (10 i, 0, 0) with radius 2.
class FieldTeraBaseTest : public ::testing::Test {
protected:
  // Connects the services to members of the fixture, so that a controller acts on them and a test
  // can read the outcome. The controllers get a pointer to svc, which lets a test replace a single
  // link later, even after a controller was made.
  void SetUp() override {
    for (int i = 0; i < 8; ++i) addPoint(Vector3(10.0f * static_cast<float>(i), 0.0f, 0.0f), 0.0f, 2.0f);
    svc.posData = &pos;
    svc.objects = &objects;
    svc.battle = &dlvr;
    svc.scheduleTime = [this] { return now; };
    // The player is looked up at each call, not captured, because it is added only at the end of
    // this function. The return type is written out so that the link yields a plain FieldObject
    // pointer.
    svc.player = [this]() -> FieldObject* { return objects.GetPlayer(); };
    svc.placePlayer = [this](const Vector3& p) { objects.GetPlayer()->setPos(p); };
    svc.startPos = [this] { return start; };
    svc.setStartPos = [this](const Vector3& p) { start = p; };
    svc.normalEncount = [this](const BTLDAT_PARTY& p, const BTLDAT_PARTY&) { party = p.id[0]; };
    // Notes whether automatic battle is allowed, one entry for each battle, and checks on the way
    // that no giant-monster battle asks for the music to be stopped.
    svc.fieldChangeBattle = [this](bool stopBgm, bool allowAuto) {
      battles.push_back(allowAuto);
      EXPECT_FALSE(stopBgm);
    };
    // The handle is the number of effects started so far. The first is 1, so a handle can never be
    // mistaken for the -1 that stands for no effect.
    svc.worldEffect = [this](int id, const Vector3&, float, float) {
      effects.push_back(id);
      return static_cast<int>(effects.size());
    };
    objects.AddPlayer(std::make_unique<Walker>(), 0);
    data.enemyParty[0] = 40;
    data.enemyParty[1] = 41;
    // Event flag 477 chooses between the first and the second battle. It is global, so it is
    // cleared here for tests that expect the first.
    SynGame_SetEvtBitFlg(477, 0);
  }
  // Appends one point, so the order of the calls gives the point numbers. The heading in degrees
  // goes into rot.y and the radius into the scale, which is where the controllers take them from.
  void addPoint(const Vector3& at, float angle, float radius) {
    FieldObjectPosData::OBJECT_POS_DATA d;
    d.pos = at;
    d.rot = Vector3(0.0f, angle, 0.0f);
    d.scale = Vector3(radius, radius, radius);
    pos.teraNulls.push_back(d);
  }

  FieldObjectPosData pos;
  FieldObjectManager objects;
  FieldBattleDlvr dlvr;
  FieldTeraServices svc;
  FieldTeraMonsterData data;
  float now = 0.0f;
  // The zero vector means that no start position is set; a correction then leaves it alone.
  Vector3 start;
  // Differs from the party numbers used in the tests, so a missing battle cannot pass for one.
  int party = -2;
  std::vector<bool> battles;
  std::vector<int> effects;
};

TEST_F(FieldTeraBaseTest, AppearPointsAndElapsedTimeAcrossMidnight) {
  EXPECT_EQ(FieldTeraControllerBase::GetNextAppearPoint(1, 2), 0);
  EXPECT_EQ(FieldTeraControllerBase::GetNextAppearPoint(0, 2), 1);
  FieldTeraControllerMAA10 c(&data, &svc);
  // The timer starts at 21000 and runs 1800. Past midnight the day length of 21600 is added: at
  // 300 the time gone is 300 + 21600 - 21000 = 900. At 1200 it is exactly 1800, which does not
  // count as elapsed yet; at 1300 it is 1900 and does.
  struct Case {
    float now;
    bool elapsed;
  } cases[] = {{300.0f, false}, {1000.0f, false}, {1200.0f, false}, {1300.0f, true}, {21500.0f, false}};
  for (const Case& k : cases) {
    now = k.now;
    EXPECT_EQ(c.IsElapsedTime(21000.0f, 1800.0f), k.elapsed) << k.now;
  }
  EXPECT_FLOAT_EQ(FieldTeraControllerBase::ElapsedTime(21500.0f, 21000.0f), 500.0f);
  EXPECT_FLOAT_EQ(FieldTeraControllerBase::ElapsedTime(300.0f, 21000.0f), 900.0f);
}

TEST_F(FieldTeraBaseTest, TheFirstBattleIsABossBattleWithoutAutoAndTheSecondIsNot) {
  FieldTeraControllerMAA10 c(&data, &svc);
  c.ChangeBattleByFlag();
  EXPECT_EQ(party, 40);
  EXPECT_EQ(dlvr.mBossFlg, 1);
  // The rule is a bit mask, and the first battle sets bits 0, 3 and 30 and no other. The second
  // battle below leaves it at 0.
  EXPECT_EQ(dlvr.mRule, (uint64_t{1} << 0) | (uint64_t{1} << 3) | (uint64_t{1} << 30));
  EXPECT_EQ(dlvr.mBgm, FieldTeraControllerBase::kBattleBgm);
  EXPECT_EQ(dlvr.mTransitionKind, 2);
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_FALSE(battles[0]);

  // The second battle fills a fresh record. With the first one reused, boss flag and rules left
  // over from before could hide that the second battle sets none.
  FieldBattleDlvr second;
  svc.battle = &second;
  SynGame_SetEvtBitFlg(477, 1);
  c.ChangeBattleByFlag();
  EXPECT_EQ(party, 41);
  EXPECT_EQ(second.mBossFlg, 0);
  EXPECT_EQ(second.mRule, 0u);
  ASSERT_EQ(battles.size(), 2u);
  EXPECT_TRUE(battles[1]);
  SynGame_SetEvtBitFlg(477, 0);
}

TEST_F(FieldTeraBaseTest, AnEffectPlaysOnlyOnItsExactFrameAtItsLevelAndOnlyForKnownIndexes) {
  FieldTeraControllerMAA10 c(&data, &svc);
  c.CreateTeraMonster(std::make_unique<FieldTeraMonster>(901, 10));
  ASSERT_NE(c.GetMonster(), nullptr);
  // The monster without a model stands at frame 0.
  TeraMonsDataDefs::EFC_COOP records[5];
  // The call below asks for quality level 1, and a record plays when its level is at least that
  // and its start is the present frame. Record 0 meets both and starts effect 613. Record 1 starts
  // a frame later, record 2 has too low a level, and records 3 and 4 fail by their index and their
  // past frame.
  records[0].effect = 1, records[0].start = 0.0f, records[0].level = 1;
  records[1].effect = 2, records[1].start = 1.0f, records[1].level = 3;
  records[2].effect = 3, records[2].start = 0.0f, records[2].level = 0;
  records[3].effect = 7, records[3].start = 0.0f, records[3].level = 3;
  records[4].effect = 2, records[4].start = -1.0f, records[4].level = 3;  // its frame has passed
  FieldTeraControllerBase::EFC_INFO infos[5];
  // An effect that starts stores its handle in the info of the same index. The infos of the others
  // keep -1.
  c.CoopEffect(infos, records, 5, 1);
  EXPECT_EQ(effects, std::vector<int>({613}));
  EXPECT_EQ(infos[0].handle, 1);
  EXPECT_EQ(infos[1].handle, -1);
  EXPECT_EQ(infos[3].handle, -1) << "effect index 7 is outside the table";
  EXPECT_EQ(infos[4].handle, -1) << "a frame already past plays nothing";
  // Sound index 4 is outside the cue table, so the answer is kNoSound; no playSe link is even set
  // at this point.
  EXPECT_EQ(c.PlaySe(4, 1.0f, 0.0f), FieldTeraControllerBase::kNoSound);
  // Deleting goes through the object manager too: its giant-monster entry must become null, or the
  // field would still hold the dead object.
  c.DeleteTeraMonster();
  EXPECT_EQ(objects.GetTera(), nullptr);
}

TEST_F(FieldTeraBaseTest, EachSoundIndexPlaysItsCueTheThirdAsTheLoopAndEveryStopFades) {
  struct Call {
    uint32_t cue;
    bool loop;
    int fade;
  };
  std::vector<Call> played, stopped;
  svc.playSe = [&played](uint32_t cue, float, float, bool loop) { played.push_back({cue, loop, 0}); };
  svc.stopSe = [&stopped](uint32_t cue, bool loop, int fade) { stopped.push_back({cue, loop, fade}); };
  FieldTeraControllerMAA10 c(&data, &svc);
  // Index 2 is the one looping sound, and its stop has to pass the same loop value as its start.
  // PlaySe returns the index itself as the handle, which is what StopSe takes back.
  const struct Case {
    int index;
    uint32_t cue;
    bool loop;
  } cases[] = {{0, 16778028, false}, {1, 16778039, false}, {2, 16778040, true}, {3, 16778041, false}};
  for (const Case& k : cases) {
    played.clear();
    stopped.clear();
    EXPECT_EQ(c.PlaySe(k.index, 0.5f, 0.0f), k.index);
    c.StopSe(k.index);
    ASSERT_EQ(played.size(), 1u) << k.index;
    ASSERT_EQ(stopped.size(), 1u) << k.index;
    EXPECT_EQ(played[0].cue, k.cue) << k.index;
    EXPECT_EQ(played[0].loop, k.loop) << k.index;
    EXPECT_EQ(stopped[0].cue, k.cue) << k.index;
    EXPECT_EQ(stopped[0].loop, k.loop) << k.index;
    EXPECT_EQ(stopped[0].fade, 4) << k.index;
  }
  played.clear();
  stopped.clear();
  // Indexes on either side of the table, 4 and -1, must reach neither link.
  EXPECT_EQ(c.PlaySe(4, 0.5f, 0.0f), FieldTeraControllerBase::kNoSound);
  c.StopSe(-1);
  EXPECT_TRUE(played.empty());
  EXPECT_TRUE(stopped.empty());
}

TEST_F(FieldTeraBaseTest, CorrectionsByRangeAndToTheStartPosition) {
  FieldTeraControllerMAA10 c(&data, &svc);
  // The search covers count points beginning at first, here 1 to 3. Point 2 at (20, 0, 0) is about
  // 1.41 away on the ground; it is found with range -1 although the position is 5 higher, and
  // missed with a range of 0.5. A count of 0 finds nothing, even right on point 1.
  EXPECT_EQ(c.GetInRangeNullIdx(1, 3, -1.0f, Vector3(21.0f, 5.0f, 1.0f)), 2);
  EXPECT_EQ(c.GetInRangeNullIdx(1, 3, 0.5f, Vector3(21.0f, 0.0f, 1.0f)), -1);
  EXPECT_EQ(c.GetInRangeNullIdx(1, 0, -1.0f, Vector3(10.0f, 0.0f, 0.0f)), -1);

  FieldTeraControllerBase::CORRECT_INFO always;
  // A negative point range switches the distance test off, so the player is fetched from (500, 0,
  // 500) to point 5 at (50, 0, 0).
  always.pointRange = -1.0f;
  always.first = 5;
  objects.GetPlayer()->setPos(Vector3(500.0f, 0.0f, 500.0f));
  c.PlayerPositionCorrect(always);
  EXPECT_TRUE(objects.GetPlayer()->getPos().equals(Vector3(50.0f, 0.0f, 0.0f)));

  FieldTeraControllerBase::CORRECT_INFO toStart = always;
  // With this set, the start position is corrected in place of the player. It moves only when one
  // is given: the zero vector stays zero, while (1, 0, 0) becomes the position of point 5.
  toStart.toStartPos = true;
  c.PlayerPositionCorrect(toStart);
  EXPECT_TRUE(start.equals(Vector3())) << "no start position to correct";
  start = Vector3(1.0f, 0.0f, 0.0f);
  c.PlayerPositionCorrect(toStart);
  EXPECT_TRUE(start.equals(Vector3(50.0f, 0.0f, 0.0f)));
}

TEST_F(FieldTeraBaseTest, ARideCorrectionMarksThePlayerOnlyWhenItFindsATarget) {
  FieldTeraControllerMAA10 c(&data, &svc);
  int rides = 0;
  std::vector<Vector3> marker;
  svc.setPlayerRide = [&rides] { ++rides; };
  svc.naviTargetPos = [&marker](const Vector3& p) { marker.push_back(p); };
  start = Vector3(1.0f, 0.0f, 0.0f);
  struct Case {
    bool ride, toStart;
    float playerX;  // point 1 (10, 0, 0) with range 5, candidates 3-4 with their own radius 2
    int rides;
    // The correction applies within 5 of point 1 at x = 10. A player at 16 is 6 away and one at
    // 200 much farther, so neither is marked as riding nor moved. In the third case the target is
    // found for the start position: the ride is marked, but the player and the map marker stay.
    bool moved;
  } cases[] = {{true, false, 10.0f, 1, true},  {false, false, 10.0f, 0, true}, {true, true, 10.0f, 1, false},
               {true, false, 200.0f, 0, false}, {true, false, 16.0f, 0, false}};
  for (const Case& k : cases) {
    rides = 0;
    marker.clear();
    objects.GetPlayer()->setPos(Vector3(k.playerX, 0.0f, 0.0f));
    // Follows the player's place in each case, so the start-position case is tested at the same
    // distance. It is never the zero vector, which would count as no start at all.
    start = Vector3(k.playerX, 0.0f, 0.0f);
    FieldTeraControllerBase::CORRECT_INFO info;
    info.point = 1, info.pointRange = 5.0f, info.first = 1, info.count = 3, info.range = -1.0f;
    info.ride = k.ride, info.toStartPos = k.toStart;
    c.PlayerPositionCorrect(info);
    EXPECT_EQ(rides, k.rides) << k.ride << k.toStart << k.playerX;
    // The player (or the start) lands on point 1, and the map's marker jumps with a moved player.
    EXPECT_EQ(marker.size(), k.moved ? 1u : 0u) << k.ride << k.toStart << k.playerX;
    if (k.moved) {
      EXPECT_TRUE(marker[0].equals(Vector3(10.0f, 0.0f, 0.0f)));
    }
  }
}

// The Dedazaduzi on points 0 (0,0,0) and 1 (100,0,0); correction points 2-5.
class FieldTeraAwa01Test : public FieldTeraBaseTest {
protected:
  // Replaces the points of the base fixture by six of its own and sets the global Dedazaduzi
  // record back. All points carry a heading of 90 degrees. The player waits at (50, 0, 300), far
  // from both monster points, so that a test has to bring it near on purpose.
  void SetUp() override {
    FieldTeraBaseTest::SetUp();
    pos.teraNulls.clear();
    for (float x : {0.0f, 100.0f, 12.0f, 15.0f, 112.0f, 115.0f}) addPoint(Vector3(x, 0.0f, 0.0f), 90.0f, 2.0f);
    ASSERT_TRUE(data.Load("AWA01", kTable, sizeof kTable - 1));
    // Every draw gives the same roll, whatever the range, so a test chooses the appearance by
    // setting roll before InitMap.
    svc.randInt = [this](int) { return roll; };
    svc.isLoadMonster = [](int kind) { return kind == 901; };
    svc.changeEventAllowed = [] { return true; };
    svc.finishMode = [this] { return finish; };
    SynGame_SetDedazaduziAppear(0);
    SynGame_SetDedazaduziPoint(0);
    SynGame_SetTeraMoveCnt(0);
    SynGame_SetTeraAnimFrame(0.0f);
    // These event flags are written by the controller and outlive it, so each test begins with
    // them cleared.
    for (int f : {98, 100, 101, 102, 105, 106, 107}) SynGame_SetEvtBitFlg(f, 0);
    objects.GetPlayer()->setPos(Vector3(50.0f, 0.0f, 300.0f));
  }
  int roll = 0;
  int finish = 0;
};

TEST_F(FieldTeraAwa01Test, TheAppearChancesSplitTheRoll) {
  // The chances are stacked: 0 to 29 gives point 0, 30 to 69 gives point 1, and from 70 on no
  // monster appears, which is -1.
  const int32_t chances[2] = {30, 40};
  struct Case {
    int r, point;
  } cases[] = {{0, 0}, {29, 0}, {30, 1}, {69, 1}, {70, -1}, {99, -1}};
  for (const Case& c : cases) EXPECT_EQ(FieldTeraControllerAWA01::CalcAppearPoint(c.r, chances), c.point) << c.r;

  now = 16000.0f;  // inside the walking window: the walking chances (30, 40)
  roll = 70;
  FieldTeraControllerAWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  EXPECT_EQ(c.GetState(), FieldTeraControllerAWA01::kAbsent);
  // Without a monster the stored point is 255. The stored appearance is still 1, so the roll has
  // been made and recorded even though nothing appears.
  EXPECT_EQ(SynGame_GetDedazaduziPoint(), 255);
  EXPECT_EQ(SynGame_GetDedazaduziAppear(), 1);
  EXPECT_EQ(objects.GetTera(), nullptr);
}

// The monster hides the sun inside the upright rectangle along its length: half length from
// common value 5, height from common value 6, turned with its heading.
TEST_F(FieldTeraAwa01Test, TheWalkingWindowHoldsBothItsEnds) {
  FieldTeraControllerAWA01 c(&data, &svc);
  // Night from 15120, plus 600, for 1800.
  const struct {
    float t;
    bool in;
  } cases[] = {{15719.0f, false}, {15720.0f, true}, {17520.0f, true}, {17521.0f, false}};
  for (const auto& k : cases) EXPECT_EQ(c.IsWalkWindow(k.t), k.in) << k.t;
}

// The waking event is the seen one when the point is in view or the player stands near it.
TEST_F(FieldTeraAwa01Test, TheWakingIsSeenWhenThePointIsInViewOrThePlayerNear) {
  const struct {
    bool visible;
    float playerX;
    int flag;
  } cases[] = {{false, 50.0f, 102}, {true, 50.0f, 100}, {false, 105.0f, 100}};
  // The monster first has to walk to point 1 and fall asleep, since the choice between the two
  // waking events is made from the sleeping state. Flag 100 marks the seen waking and flag 102 the
  // unseen one. Point 1 is at x = 100: a player at 50 is far from it and one at 105 is near.
  for (const auto& k : cases) {
    int events = 0;
    bool visible = false;
    svc.visibleSphere = [&visible](const Vector3&, float) { return visible; };
    svc.startFlagEvent = [&events] { ++events; };
    // Walk from point 0 to point 1 and fall asleep there (no gimmick generator: at once).
    SynGame_SetDedazaduziAppear(1);
    SynGame_SetDedazaduziPoint(0);
    objects.GetPlayer()->setPos(Vector3(50.0f, 0.0f, 300.0f));
    now = 16000.0f;
    FieldTeraControllerAWA01 c(&data, &svc);
    ASSERT_TRUE(c.InitMap());
    // The walk is 100 long at speed 2, about 50 updates. The limit of 100 ends the loop if the
    // monster never falls asleep, and the ASSERT after it reports that.
    for (int i = 0; i < 100 && c.GetState() != FieldTeraControllerAWA01::kAsleep; ++i) c.Update();
    ASSERT_EQ(c.GetState(), FieldTeraControllerAWA01::kAsleep);
    ASSERT_EQ(c.GetAppearPoint(), 1);
    for (int f : {100, 102}) SynGame_SetEvtBitFlg(f, 0);
    visible = k.visible;
    objects.GetPlayer()->setPos(Vector3(k.playerX, 0.0f, 0.0f));
    // Each Update takes one step: from asleep to kWake while the time is still in the walking
    // window, then to kWakeEvent, where the flag is set and the event is started once, then to
    // kWalk with a new monster and flag 98.
    c.Update();
    ASSERT_EQ(c.GetState(), FieldTeraControllerAWA01::kWake) << "still in the window";
    EXPECT_EQ(SynGame_GetDedazaduziAppear(), 1);
    c.Update();
    EXPECT_EQ(c.GetState(), FieldTeraControllerAWA01::kWakeEvent);
    EXPECT_EQ(SynGame_GetEvtBitFlg(k.flag), 1) << k.visible << " " << k.playerX;
    EXPECT_EQ(SynGame_GetEvtBitFlg(k.flag == 100 ? 102 : 100), 0) << k.visible << " " << k.playerX;
    EXPECT_EQ(events, 1);
    c.Update();
    EXPECT_EQ(c.GetState(), FieldTeraControllerAWA01::kWalk);
    EXPECT_NE(c.GetMonster(), nullptr);
    EXPECT_EQ(SynGame_GetEvtBitFlg(98), 1);
    // The monster is registered in the object manager that all cases share, so it is removed
    // before the next case makes its own controller.
    c.DeleteTeraMonster();
  }
}

// A landing foot shakes the camera by the first distance bound the player is within, and raises
// dust only nearer than the effect distance.
TEST_F(FieldTeraAwa01Test, AFootShakesTheCameraByTheFirstBoundAndRaisesDustNearOnly) {
  std::vector<int> quakes;
  std::vector<float> dust;
  svc.earthQuake = [&quakes](int time, int, float) { quakes.push_back(time); };
  svc.boneEffect = [&dust](int id, FieldTeraMonster&, const char*, float angle) {
    EXPECT_EQ(id, 521);
    dust.push_back(angle);
  };
  const int times[4] = {40, 30, 20, 10};
  // The script gives no quake times, so they would be 0. Four different values let the recorded
  // time tell which bound was chosen.
  for (int k = 0; k < 4; ++k) data.awa01->quakeTime[k] = times[k];
  data.awa01->footEffectDist = 30.0f;
  const struct {
    float d;
    int quake;  // -1 none
    bool dust;
  } cases[] = {{10.0f, 40, true}, {29.0f, 30, true}, {30.0f, 30, false}, {79.0f, 10, false}, {80.0f, -1, false}};
  // The bounds are 20, 40, 60 and 80, and the player must be nearer than a bound. At 29 the second
  // applies and gives time 30, at 79 the last gives 10, and at exactly 80 nothing shakes. The dust
  // limit of 30 is strict in the same way: 29 raises dust, 30 does not.
  for (const auto& k : cases) {
    const float walk[4] = {0.0f, 10.0f, 20.0f, 30.0f};
    // The walk frames are put back for every case, because the previous one overwrote them further
    // down.
    for (int i = 0; i < 4; ++i) data.awa01->footWalkFrame[i] = walk[i];
    SynGame_SetDedazaduziAppear(1);
    SynGame_SetDedazaduziPoint(0);
    now = 16000.0f;
    FieldTeraControllerAWA01 c(&data, &svc);
    ASSERT_TRUE(c.InitMap());
    ASSERT_NE(c.GetMonster(), nullptr);
    // Frame 0 (no model) now lies in the third foot's window only; the second's is empty.
    const float later[4] = {0.0f, 0.0f, 0.0f, 10.0f};
    for (int i = 0; i < 4; ++i) data.awa01->footWalkFrame[i] = later[i];
    // InitMap may already have used the links, so the records are emptied just before the step
    // under test.
    quakes.clear();
    dust.clear();
    c.GetMonster()->setPos(Vector3());
    objects.GetPlayer()->setPos(Vector3(0.0f, 0.0f, k.d));
    c.MoveProduction();
    EXPECT_FALSE(c.IsFootLanded(1)) << "an empty window";
    EXPECT_TRUE(c.IsFootLanded(2));
    EXPECT_FALSE(c.IsFootLanded(3));
    ASSERT_EQ(quakes.size(), k.quake < 0 ? 0u : 1u) << k.d;
    if (k.quake >= 0) {
      EXPECT_EQ(quakes[0], k.quake) << k.d;
    }
    ASSERT_EQ(dust.size(), k.dust ? 1u : 0u) << k.d;
    if (k.dust) {
      EXPECT_NEAR(dust[0], 1.5707964f, 1e-5f) << "turned to the point's angle";
    }
    // The monster still stands on the same frame, so this second call must not count the same foot
    // as landing again.
    c.MoveProduction();
    EXPECT_EQ(quakes.size(), k.quake < 0 ? 0u : 1u) << "a foot lands once a cycle";
    c.DeleteTeraMonster();
  }
}

TEST_F(FieldTeraAwa01Test, TheMonsterHidesTheSunOnlyInsideItsUprightRectangle) {
  // Shortens the half length from the script's 30 to 10 and keeps the height at 20. A line of
  // sight at z = 8 then meets the body and one at z = 12 passes its end; at a height of 18 it is
  // blocked and at 22 it is free.
  data.value[5] = 10.0f;
  data.value[6] = 20.0f;
  FieldTeraControllerAWA01 c(&data, &svc);
  EXPECT_TRUE(c.IsLensFlare(Vector3(-50.0f, 5.0f, 0.0f), Vector3(50.0f, 5.0f, 0.0f))) << "no monster yet";
  c.CreateTeraMonster(std::make_unique<FieldTeraMonster>(901, 10));
  ASSERT_NE(c.GetMonster(), nullptr);
  c.GetMonster()->setPos(Vector3(0.0f, 0.0f, 0.0f));
  struct Case {
    float heading;
    Vector3 eye, to;
    bool flare;
  } cases[] = {
      {0.0f, {-50.0f, 5.0f, 0.0f}, {50.0f, 5.0f, 0.0f}, false},    // straight through the body
      {0.0f, {-50.0f, 5.0f, 8.0f}, {50.0f, 5.0f, 8.0f}, false},    // near its end
      {0.0f, {-50.0f, 5.0f, 12.0f}, {50.0f, 5.0f, 12.0f}, true},   // past its length
      {0.0f, {-50.0f, 18.0f, 0.0f}, {50.0f, 18.0f, 0.0f}, false},  // under its top
      {0.0f, {-50.0f, 22.0f, 0.0f}, {50.0f, 22.0f, 0.0f}, true},   // over its top
      {0.0f, {50.0f, 5.0f, 0.0f}, {100.0f, 5.0f, 0.0f}, true},     // the sun lies the other way
      {1.5707964f, {0.0f, 5.0f, -50.0f}, {0.0f, 5.0f, 50.0f}, false},  // turned: the length lies along x
      {1.5707964f, {15.0f, 5.0f, -50.0f}, {15.0f, 5.0f, 50.0f}, true},  // and past its length there
  };
  for (const Case& k : cases) {
    // Turning the monster by a quarter lays its length along x. The rectangle has to turn with it:
    // a sight line along z is blocked at x = 0 and free at x = 15.
    c.GetMonster()->setDir(k.heading);
    EXPECT_EQ(c.IsLensFlare(k.eye, k.to), k.flare)
        << "heading " << k.heading << " eye " << k.eye.x << "," << k.eye.y << "," << k.eye.z;
  }
  c.DeleteTeraMonster();
}

TEST_F(FieldTeraAwa01Test, TheWalkingMonsterStartsItsBattleInStatesFourAndFive) {
  now = 16000.0f;
  // A roll of 10 is below 30, the chance of point 0, so the monster sets out from there towards
  // point 1.
  roll = 10;
  FieldTeraControllerAWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  ASSERT_EQ(c.GetState(), FieldTeraControllerAWA01::kWalk);
  ASSERT_NE(c.GetMonster(), nullptr);
  EXPECT_TRUE(c.IsOut());
  EXPECT_EQ(SynGame_GetEvtBitFlg(98), 1);
  EXPECT_EQ(c.GetMonster()->getHitSphereCount(), 8u);
  EXPECT_EQ(c.GetMonster()->GetHitBoneNames().size(), 8u) << "the ninth bone name has no sphere";
  // The touch is set by hand. The Update after it starts the battle and still takes the walking
  // step of that frame, from x = 0 to x = 2.
  c.GetMonster()->SetTouching(true);
  c.Update();
  EXPECT_TRUE(c.IsBattleStarted());
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(party, 40);
  EXPECT_NEAR(c.GetMonster()->getPos().x, 2.0f, 1e-4f) << "one step at speed 2";
  EXPECT_EQ(c.GetMoveCount(), 1);

  // A defeat changes nothing.
  finish = 2;
  EXPECT_TRUE(c.ReturnScene(0));
  EXPECT_TRUE(c.IsBattleStarted());
  EXPECT_EQ(c.GetState(), FieldTeraControllerAWA01::kWalk);

  c.GetMonster()->SetTouching(false);
  // The remaining 98 take 49 updates at speed 2, so 60 are enough. The touch was ended first, so
  // that the walk starts no second battle.
  for (int i = 0; i < 60 && c.GetState() == FieldTeraControllerAWA01::kWalk; ++i) c.Update();
  ASSERT_EQ(c.GetState(), FieldTeraControllerAWA01::kSleepEvent) << "no gimmick generator: straight to sleep";
  EXPECT_EQ(c.GetAppearPoint(), 1);
  // The new place and the sleeping state are already stored while the event runs, one Update
  // before the monster itself is removed and flag 98 cleared.
  EXPECT_EQ(SynGame_GetDedazaduziAppear(), 2);
  EXPECT_EQ(SynGame_GetDedazaduziPoint(), 1);
  c.Update();
  EXPECT_EQ(c.GetState(), FieldTeraControllerAWA01::kAsleep);
  EXPECT_EQ(c.GetMonster(), nullptr);
  EXPECT_FALSE(c.IsHitTeraMonster(Vector3(100.0f, 0.0f, 0.0f), true)) << "the sleeping gimmick is no monster";
  EXPECT_EQ(SynGame_GetEvtBitFlg(98), 0);
  c.Update();
  EXPECT_EQ(battles.size(), 1u) << "asleep: no battle";
}

TEST_F(FieldTeraAwa01Test, BattleResultsByFinishMode) {
  SynGame_SetDedazaduziAppear(1);
  SynGame_SetDedazaduziPoint(0);
  now = 16000.0f;
  FieldTeraControllerAWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  ASSERT_EQ(c.GetState(), FieldTeraControllerAWA01::kWalk);
  // The radius for a hit is 25 here, from the appear radius in the script: 10 away touches and 30
  // away does not.
  EXPECT_TRUE(c.IsHitTeraMonster(Vector3(10.0f, 0.0f, 0.0f), true));
  EXPECT_FALSE(c.IsHitTeraMonster(Vector3(30.0f, 0.0f, 0.0f), true));

  // Mode 3: the player stands at the monster's horizontal position and it keeps walking.
  c.GetMonster()->SetTouching(true);
  c.Update();
  c.GetMonster()->SetTouching(false);
  finish = 3;
  ASSERT_TRUE(c.ReturnScene(0));
  EXPECT_NEAR(objects.GetPlayer()->getPos().x, c.GetMonster()->getPos().x, 1e-4f);
  EXPECT_FLOAT_EQ(objects.GetPlayer()->getPos().y, 0.0f);
  EXPECT_EQ(c.GetState(), FieldTeraControllerAWA01::kWalk);

  // A won battle removes it for good.
  c.GetMonster()->SetTouching(true);
  c.Update();
  finish = 1;
  ASSERT_TRUE(c.ReturnScene(0));
  // After a win the monster is gone, the stored appearance is 3 and flags 105 and 107 are set.
  // Mode 4 further down also ends with 3, but it sets flag 106 and leaves those two clear.
  EXPECT_EQ(c.GetState(), FieldTeraControllerAWA01::kAbsent);
  EXPECT_EQ(c.GetMonster(), nullptr);
  EXPECT_EQ(SynGame_GetDedazaduziAppear(), 3);
  EXPECT_EQ(SynGame_GetEvtBitFlg(107), 1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(105), 1);
  EXPECT_FALSE(c.IsBattleStarted());

  // Mode 4 sends it away too, with its own flag and not for good.
  SynGame_SetEvtBitFlg(107, 0);
  SynGame_SetEvtBitFlg(105, 0);
  // The win left 3 in the global record, and a controller started from that would have no walking
  // monster. Writing 1 lets the second controller begin with a walk again.
  SynGame_SetDedazaduziAppear(1);
  FieldTeraControllerAWA01 again(&data, &svc);
  ASSERT_TRUE(again.InitMap());
  ASSERT_EQ(again.GetState(), FieldTeraControllerAWA01::kWalk);
  again.GetMonster()->SetTouching(true);
  again.Update();
  finish = 4;
  ASSERT_TRUE(again.ReturnScene(0));
  EXPECT_EQ(again.GetState(), FieldTeraControllerAWA01::kAbsent);
  EXPECT_EQ(again.GetMonster(), nullptr);
  EXPECT_EQ(SynGame_GetDedazaduziAppear(), 3);
  EXPECT_EQ(SynGame_GetEvtBitFlg(106), 1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(107), 0);
  EXPECT_EQ(SynGame_GetEvtBitFlg(105), 0);
  EXPECT_FALSE(again.IsBattleStarted());
}

TEST_F(FieldTeraAwa01Test, APointTheSaveHoldsButTheMapLacksPlacesNothing) {
  SynGame_SetDedazaduziAppear(1);
  SynGame_SetDedazaduziPoint(1);
  // The record names point 1, but the list now ends after point 0. The controller has to test the
  // number against the list before reading it, and ends up absent with no monster registered.
  pos.teraNulls.resize(1);  // point 1 is missing
  FieldTeraControllerAWA01 walk(&data, &svc);
  ASSERT_TRUE(walk.InitMap());
  EXPECT_EQ(walk.GetState(), FieldTeraControllerAWA01::kAbsent);
  EXPECT_EQ(objects.GetTera(), nullptr);
}

TEST_F(FieldTeraAwa01Test, AFailedSleepingGimmickLoadLeavesTheAreaInert) {
  // 2 is the stored sleeping state. Sleeping needs a gimmick, and this fixture offers no generator
  // for one, so InitMap succeeds and leaves the area without a monster.
  SynGame_SetDedazaduziAppear(2);
  SynGame_SetDedazaduziPoint(0);
  FieldTeraControllerAWA01 asleep(&data, &svc);
  ASSERT_TRUE(asleep.InitMap());
  EXPECT_EQ(asleep.GetState(), FieldTeraControllerAWA01::kAbsent) << "no sleeping gimmick could be loaded";
}

TEST_F(FieldTeraAwa01Test, TheStartPositionNearThePointMovesToTheNearestCorrectionPoint) {
  SynGame_SetDedazaduziAppear(1);
  SynGame_SetDedazaduziPoint(0);
  // The start lies 5 from point 0, within the correction distance of 10. It is moved to point 2 at
  // x = 12, the nearest of the two correction points that belong to point 0.
  start = Vector3(5.0f, 0.0f, 0.0f);
  FieldTeraControllerAWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  EXPECT_TRUE(start.equals(Vector3(12.0f, 0.0f, 0.0f)));
  EXPECT_EQ(c.GetPlayerCorrectNum(0, Vector3(11.0f, 0.0f, 0.0f)), -1) << "beyond the correction distance";
  // The correction points count within twice that distance.
  EXPECT_EQ(c.GetPlayerCorrectNum(0, Vector3(-5.0f, 0.0f, 0.0f)), 2);
  EXPECT_EQ(c.GetPlayerCorrectNum(0, Vector3(-9.0f, 0.0f, 0.0f)), -1);
}

// A walk the record left half done resumes where it had got to: ten frames at speed 2.
TEST_F(FieldTeraAwa01Test, AResumedWalkStandsWhereItsMoveCountLeftIt) {
  SynGame_SetDedazaduziAppear(1);
  SynGame_SetDedazaduziPoint(0);
  SynGame_SetTeraMoveCnt(10);
  now = 16000.0f;
  FieldTeraControllerAWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  ASSERT_NE(c.GetMonster(), nullptr);
  EXPECT_EQ(c.GetMoveCount(), 10);
  EXPECT_NEAR(c.GetMonster()->getPos().x, 20.0f, 1e-3f);
  // The count goes on from the stored 10 and is written back to the global record in the same
  // Update, so that a walk left at any frame resumes at the right place.
  c.Update();
  EXPECT_EQ(c.GetMoveCount(), 11);
  EXPECT_EQ(SynGame_GetTeraMoveCnt(), 11);
}

// Script for the two walking back maps. In each MOVE_ACTION row the first number is the frame on
// which that phase ends: waiting to 10, sinking to 20, keeping to 25 and rising to 40. The second
// number is the change of height per frame. The step test below depends on these frames.
const char kBack[] = R"(
ADD02 <- [1120, 20, 21, 2.0, -40.0, 0.0, 0.0, 1.0];
ADD02_POINT_DIR <- [0.0, 90.0];
ADD02_EARTH_QUAKE_FRAME <- 3;
ADD02_EARTH_QUAKE_TIME <- 10;
ADD02_CAM_EARTH_QUAKE_TIME <- 8;
ADD02_MOVE_ACTION_WAIT_PARAM <- [10.0, 0.0, 1.0];
ADD02_MOVE_ACTION_DOWN_PARAM <- [20.0, 0.5, 0.1];
ADD02_MOVE_ACTION_KEEP_PARAM <- [25.0, 0.0, 0.0];
ADD02_MOVE_ACTION_UP_PARAM <- [40.0, 0.5, 1.0];
ADD03 <- [1120, 20, 21, 0.0, 0.0, 0.0, 0.0, 1.0];
ADD03_PRODUCTION_FRAME <- 5;
)";

// The back of the Dedazaduzi: points 0 (0,0,0) and 1 (60,0,0).
class FieldTeraBackTest : public FieldTeraBaseTest {
protected:
  // Puts the journey on two points 60 apart and records camera and scenery shakes in separate
  // lists. The stored point, move count and arrival mark are global and decide where a journey
  // starts, so all three are set back.
  void SetUp() override {
    FieldTeraBaseTest::SetUp();
    pos.teraNulls.clear();
    addPoint(Vector3(0.0f, 0.0f, 0.0f), 0.0f, 2.0f);
    addPoint(Vector3(60.0f, 0.0f, 0.0f), 0.0f, 2.0f);
    svc.stopWait = [this] { return stopWait; };
    svc.earthQuake = [this](int time, int, float) { cameraQuakes.push_back(time); };
    svc.sceneryQuake = [this](int time, int, float) { sceneryQuakes.push_back(time); };
    svc.startFlagEvent = [this] { ++events; };
    svc.insideHut = [this] { return inside; };
    SynGame_SetDedazaduziPoint(0);
    SynGame_SetTeraMoveCnt(0);
    SynGame_SetTeraArrival(false);
    for (int f : {98, 103, 348, 349}) SynGame_SetEvtBitFlg(f, 0);
  }
  bool stopWait = false;
  bool inside = false;
  int events = 0;
  std::vector<int> cameraQuakes, sceneryQuakes;
};

TEST_F(FieldTeraBackTest, StepsLandEveryFourthFrameAndTheCycleCompletesOnFrame41) {
  ASSERT_TRUE(data.Load("ADD02", kBack, sizeof kBack - 1));
  FieldTeraControllerADD02 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  EXPECT_TRUE(c.IsPlayerGimmickRide());
  EXPECT_EQ(SynGame_GetEvtBitFlg(348), 1);
  EXPECT_EQ(SynGame_GetDedazaduziAppear(), 1);
  EXPECT_FLOAT_EQ(c.GetSceneryPos().y, -40.0f);
  std::vector<int> landed;
  std::vector<float> speeds;
  int completedOn = -1;
  for (int frame = 1; frame <= 41; ++frame) {
    // A landing is seen by the growth of the camera list during this one call. With a quake frame
    // of 3 the step lands on the call after it and the count starts over, which gives frames 4, 8,
    // 12 and so on.
    const std::size_t before = cameraQuakes.size();
    const bool done = c.MoveProduction(true);
    if (cameraQuakes.size() != before) landed.push_back(frame);
    speeds.push_back(c.GetScenerySpeed());
    if (done && completedOn < 0) completedOn = frame;
  }
  EXPECT_EQ(std::vector<int>(landed.begin(), landed.begin() + 3), std::vector<int>({4, 8, 12}));
  EXPECT_EQ(sceneryQuakes.size(), cameraQuakes.size());
  EXPECT_EQ(completedOn, 41);
  // The indexes are one less than the frame numbers. During the sinking phase the speed starts
  // again at a tenth of 2.0 and grows by 0.2 each frame until it is back at 2.0 on frame 20.
  EXPECT_FLOAT_EQ(speeds[9], 2.0f);    // frame 10: V
  EXPECT_NEAR(speeds[10], 0.2f, 1e-5f);  // frame 11: V x 0.1
  EXPECT_NEAR(speeds[19], 2.0f, 1e-5f);  // frame 20: V x 1.0
  EXPECT_NEAR(speeds[24], 2.0f, 1e-5f);  // frame 25: kept
  EXPECT_FLOAT_EQ(speeds[39], 2.0f);     // frame 40: V x 1
  EXPECT_NEAR(c.GetSceneryPos().y, -40.0f - 5.0f + 7.5f, 1e-3f) << "sank 10 x 0.5, rose 15 x 0.5";
}

TEST_F(FieldTeraBackTest, TheJourneyEndsOnlyAtTheTargetWithACompletedCycleAndNeverInStopWait) {
  ASSERT_TRUE(data.Load("ADD02", kBack, sizeof kBack - 1));
  FieldTeraControllerADD02 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  stopWait = true;
  // 400 updates are far more than a way of 60 needs. The scenery therefore waits within one step
  // of the target, and it is the stop alone that holds the arrival back.
  for (int i = 0; i < 400; ++i) c.Update();
  EXPECT_EQ(c.GetState(), FieldTeraControllerADD02::kTravel) << "no arrival in stop-wait";
  EXPECT_EQ(events, 0);
  EXPECT_NEAR(c.GetSceneryPos().x, c.GetSceneryTarget().x, 2.0f);
  stopWait = false;
  int frames = 0;
  // Arriving also needs the end of a step cycle, so it may take up to a whole cycle of 41 frames
  // after the stop is lifted. The limit of 100 covers that and still ends the loop.
  while (c.GetState() != FieldTeraControllerADD02::kArrived && frames < 100) {
    c.Update();
    ++frames;
  }
  ASSERT_EQ(c.GetState(), FieldTeraControllerADD02::kArrived);
  // The arrival happens once. It starts a single event, sets flag 103, stores the other point with
  // the sleeping state and clears the move count, so that a later journey begins at 0.
  EXPECT_EQ(events, 1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(103), 1);
  EXPECT_EQ(SynGame_GetDedazaduziPoint(), 1);
  EXPECT_EQ(SynGame_GetDedazaduziAppear(), 2);
  EXPECT_EQ(c.GetMoveCount(), 0);
  EXPECT_NEAR(c.GetNaviPos().x, 60.0f, 2.5f) << "the navigation marker travelled with it";
  c.ExitMap();
  EXPECT_EQ(SynGame_GetEvtBitFlg(348), 0);
}

TEST_F(FieldTeraBackTest, Add01RestsWakesOnlyInsideItsNightWindowAndFillsTheOasisByTheClock) {
  // The first number is written as an integer and the second as a float; both have to be read as
  // frames. The window is then 15120 + 600 = 15720 to 15720 + 1200 = 16920.
  const char kRest[] = R"(
ADD01 <- [1120, 20, 21, 0.0, -40.0, 0.0, 0.0, 1.0];
ADD01_APPEAR_ADD_FRAME <- 600;
ADD01_APPEAR_RANGE_FRAME <- 1200.0;
ADD01_OASIS_TRANS <- 0.01;
ADD01_OASIS_WATER_LEVEL <- [0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0];
)";
  ASSERT_TRUE(data.Load("ADD01", kRest, sizeof kRest - 1));
  bool pending = false;
  svc.subPending = [&pending] { return pending; };
  // Leaves the record as a walk would, with appearance 1 and flag 98 set, so that the change to
  // the resting state must come from InitMap.
  SynGame_SetDedazaduziAppear(1);
  SynGame_SetEvtBitFlg(98, 1);
  FieldTeraControllerADD01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  EXPECT_EQ(SynGame_GetDedazaduziAppear(), 2) << "the Dedazaduzi rests";
  EXPECT_EQ(SynGame_GetEvtBitFlg(98), 0);

  const struct {
    float t, level;
  } levels[] = {{0.0f, 0.0f}, {5620.0f, 56.1f}, {21599.0f, 215.7f}};
  for (const auto& l : levels) EXPECT_NEAR(c.OasisWaterLevel(l.t), l.level, 1e-3f) << l.t;

  // Both ends of the window belong to it: 15720 and 16920 start the event, while one frame before
  // or after does not. A pending sub scene blocks it even in the middle of the window.
  const struct {
    float t;
    bool pending;
    int events;
  } windows[] = {{15719.0f, false, 0}, {15720.0f, false, 1}, {16920.0f, false, 1}, {16921.0f, false, 0},
                 {15800.0f, true, 0}};
  for (const auto& w : windows) {
    events = 0;
    // Cleared for each case, since the flag set by an earlier case would otherwise count for this
    // one.
    SynGame_SetEvtBitFlg(100, 0);
    now = w.t;
    pending = w.pending;
    c.Update();
    EXPECT_EQ(events, w.events) << w.t;
    EXPECT_EQ(SynGame_GetEvtBitFlg(100), w.events) << w.t;
  }
  SynGame_SetEvtBitFlg(100, 0);
}

TEST_F(FieldTeraBackTest, AnArrivalSetByTheScriptStartsTheJourneyAtItsEnd) {
  ASSERT_TRUE(data.Load("ADD02", kBack, sizeof kBack - 1));
  // The arrival mark must win over a stored count: the journey starts at 2551 and not at 7. The
  // mark is used up by InitMap, so a later visit does not jump to the end again.
  SynGame_SetTeraMoveCnt(7);
  SynGame_SetTeraArrival(true);
  FieldTeraControllerADD02 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  EXPECT_EQ(c.GetMoveCount(), 2551);
  EXPECT_FALSE(SynGame_GetTeraArrival());
}

TEST_F(FieldTeraBackTest, Add03StepsSoundAtTheirVolumeAndPanAndNotFromInsideTheHut) {
  const char kHut[] = R"(
ADD03 <- [1120, 20, 21, 0.0, 0.0, 0.0, 0.0, 1.0];
ADD03_PRODUCTION_FRAME <- 2;
ADD03_FOOT_SE_VOL <- 80;
ADD03_FOOT_SE_PAN <- -20;
)";
  ASSERT_TRUE(data.Load("ADD03", kHut, sizeof kHut - 1));
  struct Played {
    uint32_t cue;
    float volume, pan;
  };
  std::vector<Played> played;
  svc.footSe = [](int) { return 77u; };
  svc.playSe = [&played](uint32_t cue, float volume, float pan, bool) { played.push_back({cue, volume, pan}); };
  // Inside the hut InitMap leaves flag 348 clear. The second controller starts outside and sets
  // it, and its ExitMap takes it away again.
  inside = true;
  FieldTeraControllerADD03 hut(&data, &svc);
  ASSERT_TRUE(hut.InitMap());
  EXPECT_EQ(SynGame_GetEvtBitFlg(348), 0) << "inside the hut the back does not walk";
  inside = false;
  FieldTeraControllerADD03 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  EXPECT_EQ(SynGame_GetEvtBitFlg(348), 1);
  // With a production frame of 2, two updates land exactly one step. The volume 80 and the pan -20
  // are integers in the script and reach the sound link unchanged as floats.
  c.Update();
  c.Update();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].cue, 77u);
  EXPECT_FLOAT_EQ(played[0].volume, 80.0f);
  EXPECT_FLOAT_EQ(played[0].pan, -20.0f);
  c.ExitMap();
  EXPECT_EQ(SynGame_GetEvtBitFlg(348), 0);
}

TEST_F(FieldTeraBackTest, Add03StepsByItsFrameOutsideTheHutOnly) {
  ASSERT_TRUE(data.Load("ADD03", kBack, sizeof kBack - 1));
  FieldTeraControllerADD03 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  EXPECT_EQ(c.GetAppearPoint(), 0);
  // Ten updates with a production frame of 5 give two steps. The next ten are made inside the hut
  // and add none.
  for (int i = 0; i < 10; ++i) c.Update();
  EXPECT_EQ(cameraQuakes.size(), 2u);
  inside = true;
  EXPECT_FALSE(c.IsPlayerGimmickRide());
  for (int i = 0; i < 10; ++i) c.Update();
  EXPECT_EQ(cameraQuakes.size(), 2u);

  data.add03->productionFrame = 0;
  inside = false;
  FieldTeraControllerADD03 never(&data, &svc);
  for (int i = 0; i < 50; ++i) never.Update();
  EXPECT_EQ(cameraQuakes.size(), 2u) << "a production frame of 0 never lands a step";
}

// The chances are 0 or 100 and the fixture's draws are 0, so each decision of CalcTearAction is
// settled beforehand. A test changes one chance to steer the serpent another way. The row names 42
// and 43 as the two ordinary parties, and 26 is the party of the full serpent.
const char kSerpent[] = R"(
BWA01 <- [902, 42, 43, 1.0, 0.0, 10.0, 5.0, 1.0];
BWA01_SATUETY_ENEMY_ID <- 26;
BWA01_JUMP_RAND <- 100;
BWA01_JUMP_DIST <- 10;
BWA01_DIVI_WALK_RAND <- 0;
BWA01_WALK_RAND <- 100;
BWA01_WALK_ENCOUNT_RADIUS <- 10.0;
BWA01_MOTION_FRAME <- 100;
BWA01_WALK_MNS_HIT_RADIUS <- 20.0;
)";

// The serpent on point 0 (0,0,0); the player far away.
class FieldTeraBwa01Test : public FieldTeraBaseTest {
protected:
  // Keeps the eight points of the base fixture, so the serpent starts at the origin, with the
  // player 500 away. The time 16000 lies in the night. Weather, finish mode and battle-end reason
  // are read from members at each call, which lets a test change them between two steps.
  void SetUp() override {
    FieldTeraBaseTest::SetUp();
    ASSERT_TRUE(data.Load("BWA01", kSerpent, sizeof kSerpent - 1));
    svc.isLoadMonster = [](int kind) { return kind == 902; };
    svc.weather = [this] { return weather; };
    svc.finishMode = [this] { return finish; };
    svc.battleEndReason = [this] { return reason; };
    svc.randInt = [](int) { return 0; };
    SynGame_SetGigaSerpentAppear(0);
    for (int f : {109, 117, 118, 121, 122, 126, 127, 145, 147, 163, 164, 172, 173}) SynGame_SetEvtBitFlg(f, 0);
    objects.GetPlayer()->setPos(Vector3(0.0f, 0.0f, 500.0f));
    now = 16000.0f;
  }
  int weather = 0, finish = 0, reason = 0;
};

// The stored appearance alone decides how the serpent starts. The values 3 and 9 share state 9 and
// motion 15, but just 9 makes it full. For 6, 8 and 10 no serpent is out, and the monster pointer
// has to be null. Flag 163 is set and flag 164 is clear after each start.
TEST_F(FieldTeraBwa01Test, EachStoredAppearanceStartsItsStateMotionAndLook) {
  const struct {
    int appear, state;
    bool full;
    int motion;  // -1: no serpent out
  } cases[] = {{2, 2, false, 10}, {3, 9, false, 15}, {4, 5, false, 11}, {5, 6, false, 12},
               {9, 9, true, 15},  {6, 7, false, -1}, {8, 15, false, -1}, {10, 15, false, -1}};
  for (const auto& k : cases) {
    SynGame_SetGigaSerpentAppear(static_cast<unsigned char>(k.appear));
    FieldTeraControllerBWA01 c(&data, &svc);
    ASSERT_TRUE(c.InitMap());
    EXPECT_EQ(c.GetState(), k.state) << k.appear;
    EXPECT_EQ(c.IsFull(), k.full) << k.appear;
    EXPECT_EQ(c.IsOut(), k.motion >= 0) << k.appear;
    if (k.motion >= 0) {
      ASSERT_NE(c.GetMonster(), nullptr) << k.appear;
      EXPECT_EQ(c.GetMonster()->GetMotion(), k.motion) << k.appear;
    } else {
      EXPECT_EQ(c.GetMonster(), nullptr) << k.appear;
    }
    EXPECT_EQ(SynGame_GetEvtBitFlg(163), 1) << k.appear;
    EXPECT_EQ(SynGame_GetEvtBitFlg(164), 0) << k.appear;
  }
}

TEST_F(FieldTeraBwa01Test, AtNightInTheEatingWeatherTheFullSerpentWaitsUnderWater) {
  // The record says 0, so it is the night together with weather 1 that makes the serpent full.
  // InitArea then stores this as appearance 9.
  weather = 1;
  FieldTeraControllerBWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  EXPECT_EQ(c.GetState(), 9);
  EXPECT_TRUE(c.IsFull());
  ASSERT_NE(c.GetMonster(), nullptr);
  EXPECT_EQ(c.GetMonster()->GetMotion(), 15);
  EXPECT_EQ(SynGame_GetEvtBitFlg(126), 1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(163), 1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(164), 0);
  ASSERT_TRUE(c.InitArea());
  EXPECT_EQ(SynGame_GetGigaSerpentAppear(), 9);
  // Full: it never surfaces and never leaps.
  for (int i = 0; i < 5; ++i) {
    c.CalcTearAction(9);
    EXPECT_EQ(c.GetState(), 9);
  }
  // Its battle is the full serpent's, always of the first kind.
  c.GetMonster()->SetTouching(true);
  // For an ordinary serpent this flag would choose the second party, 43, and allow automatic
  // battle. The full one ignores it and meets the player with party 26, without automatic battle.
  SynGame_SetEvtBitFlg(477, 1);
  EXPECT_TRUE(c.CheckEncount());
  EXPECT_EQ(party, 26);
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_FALSE(battles[0]);
  SynGame_SetEvtBitFlg(477, 0);
}

TEST_F(FieldTeraBwa01Test, ALeapIsNeverDecidedTwiceInARowAndAFullSerpentDivesFromTheSurface) {
  SynGame_SetGigaSerpentAppear(2);
  SynGame_SetEvtBitFlg(126, 1);
  FieldTeraControllerBWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  ASSERT_EQ(c.GetState(), 2);
  // The jump chance is 100, so the first decision is a leap: state 5 now and state 4 after it. The
  // next decision may not leap, and with the dive chance raised to 100 it goes under water through
  // state 10 to state 9. That frees the following one to leap again.
  c.CalcTearAction(2);
  EXPECT_EQ(c.GetState(), 5);
  EXPECT_EQ(c.GetNextState(), 4);
  data.bwa01->diviWalkRand = 100;
  c.CalcTearAction(2);
  EXPECT_EQ(c.GetState(), 10) << "no second leap in a row: under water instead";
  EXPECT_EQ(c.GetNextState(), 9);
  c.CalcTearAction(2);
  EXPECT_EQ(c.GetNextState(), 4) << "after another decision it may leap again";

  // A full serpent on the surface always goes under water.
  weather = 1;
  SynGame_SetGigaSerpentAppear(9);
  FieldTeraControllerBWA01 full(&data, &svc);
  // The first controller must give up its serpent before the second one places its own, as both
  // use the same object manager.
  c.ExitMap();
  ASSERT_TRUE(full.InitMap());
  ASSERT_TRUE(full.IsFull());
  // With a dive chance of 0 an ordinary serpent would not dive here, so going to state 10 shows
  // that being full decides it.
  data.bwa01->diviWalkRand = 0;
  full.CalcTearAction(2);
  EXPECT_EQ(full.GetState(), 10);
  EXPECT_EQ(full.GetNextState(), 9);
}

TEST_F(FieldTeraBwa01Test, ADefeatChangesNothingAndASpittingBattleSendsItAway) {
  weather = 1;
  FieldTeraControllerBWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  // The hit radius for motion 15 is 20 here: 15 away touches and 25 away does not, whichever value
  // the second argument has in these two calls.
  EXPECT_TRUE(c.IsHitTeraMonster(Vector3(15.0f, 0.0f, 0.0f), false));
  EXPECT_FALSE(c.IsHitTeraMonster(Vector3(25.0f, 0.0f, 0.0f), true));
  c.GetMonster()->SetTouching(true);
  ASSERT_TRUE(c.CheckEncount());
  finish = 2;
  ASSERT_TRUE(c.ReturnScene(0));
  EXPECT_TRUE(c.IsBattleStarted());
  EXPECT_EQ(c.GetState(), 9);
  EXPECT_TRUE(c.IsFull());

  // Finish mode 5 with reason 2 is the battle in which the player is spat out. The serpent goes
  // away as appearance 6, and the time of 300 is stored for its return. Flag 121 asks the next
  // InitArea to place the spat-out monsters, and a draw of two picks either flag 172 or 173.
  finish = 5;
  reason = 2;
  now = 300.0f;
  ASSERT_TRUE(c.ReturnScene(0));
  EXPECT_FALSE(c.IsBattleStarted());
  EXPECT_FALSE(c.IsFull());
  EXPECT_EQ(SynGame_GetGigaSerpentAppear(), 6);
  EXPECT_FLOAT_EQ(SynGame_GetGigaSerpentLevitationTime(), 300.0f);
  EXPECT_EQ(SynGame_GetEvtBitFlg(121), 1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(172), 0) << "RandInt(2) gave 0";
  EXPECT_EQ(SynGame_GetEvtBitFlg(173), 1);
}

// After a battle that ends in the water (finish mode 3) the player leaves the water before it is put
// on an eddy point, and takes its landing motion after the camera and its marker moved.
TEST_F(FieldTeraBwa01Test, AfterAWaterBattleThePlayerLeavesTheWaterThenLandsOnAnEddyPoint) {
  // Each link adds its name, so the comparison checks the order as well as the calls themselves.
  // The placing also notes x, which tells the eddy point at 40 from the one at 80.
  std::vector<std::string> calls;
  svc.eddyPoints = [] { return std::vector<Vector3>{Vector3(40.0f, 0.0f, 40.0f), Vector3(80.0f, 0.0f, 0.0f)}; };
  svc.playerLeaveWater = [&] { calls.push_back("leave"); };
  svc.placePlayer = [&](const Vector3& p) {
    calls.push_back("place " + std::to_string(static_cast<int>(p.x)));
    objects.GetPlayer()->setPos(p);
  };
  svc.moveCameraDirect = [&] { calls.push_back("camera"); };
  svc.naviTargetPos = [&](const Vector3&) { calls.push_back("marker"); };
  svc.playerLandMotion = [&] { calls.push_back("land"); };
  svc.playerNearMonsterDelete = [&] { calls.push_back("clear"); };
  weather = 1;
  FieldTeraControllerBWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  c.GetMonster()->SetTouching(true);
  ASSERT_TRUE(c.CheckEncount());
  // Starting the map and the battle may have used the same links; only the calls made by
  // ReturnScene are to be compared.
  calls.clear();
  finish = 3;
  ASSERT_TRUE(c.ReturnScene(0));
  const std::vector<std::string> want = {"leave", "place 40", "camera", "marker", "land", "clear"};
  EXPECT_EQ(calls, want);
  EXPECT_FALSE(c.IsBattleStarted());
}

TEST_F(FieldTeraBwa01Test, TheQualityLevelGatesTheEffectsButNotTheSplashSound) {
  std::vector<uint32_t> played, stopped;
  svc.playSe = [&played](uint32_t cue, float, float, bool) { played.push_back(cue); };
  svc.stopSe = [&stopped](uint32_t cue, bool, int) { stopped.push_back(cue); };
  bool visible = true;
  svc.visibleSphere = [&visible](const Vector3&, float) { return visible; };
  auto& a = *data.bwa01;
  // Within 10 the quality level is 0, within 100 it is 1 and beyond that 2. A serpent out of sight
  // has level 3 however near it is, as the last case shows with a distance of 5.
  a.animSkipRadius = 5.0f;
  a.animSkipDist[0] = 100.0f;
  a.animSkipDist[1] = 10.0f;
  a.headSeId = 1, a.headSeDist = 1000;
  a.diveSeId = 2, a.diveSeDist = 1000;
  // Walking record 0 is a splash on frame 0, where a serpent without a model stands, and it is
  // meant for level 0 only. The other seven are moved to frame 50 so that they cannot start here.
  a.walk[0].effect = 1, a.walk[0].start = 0.0f, a.walk[0].level = 0;  // a splash
  for (int i = 1; i < 8; ++i) a.walk[i].start = 50.0f;
  SynGame_SetGigaSerpentAppear(2);
  FieldTeraControllerBWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  ASSERT_NE(c.GetMonster(), nullptr);
  ASSERT_EQ(c.GetMonster()->GetMotion(), 10);

  const struct {
    float playerZ;
    bool visible;
    int level;
  } levels[] = {{5.0f, true, 0}, {50.0f, true, 1}, {150.0f, true, 2}, {5.0f, false, 3}};
  for (const auto& l : levels) {
    objects.GetPlayer()->setPos(Vector3(0.0f, 0.0f, l.playerZ));
    visible = l.visible;
    EXPECT_EQ(c.GetQualityLevel(), l.level) << l.playerZ << " " << l.visible;
    // The middle distance thins the animation once, far or unseen twice.
    c.CheckAnimationSkip(l.level);
    EXPECT_EQ(c.GetMonster()->isAnimationSkip(1), l.level == 1) << l.level;
    EXPECT_EQ(c.GetMonster()->isAnimationSkip(2), l.level >= 2) << l.level;
  }

  // A level-0 splash at quality 1: its sound, no effect; at quality 0 both.
  c.MotionEffect(1);
  c.MotionSE();
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(played, std::vector<uint32_t>({FieldTeraControllerBase::kSoundCues[1]}));
  c.MotionEffect(0);
  EXPECT_EQ(effects, std::vector<int>({613, FieldTeraControllerBWA01::RIPPLE_EFFECT})) << "and the ripple";
  c.MotionEffect(2);
  EXPECT_EQ(effects.size(), 2u) << "far away no effect starts";
  EXPECT_TRUE(stopped.empty()) << "no swimming sound to stop";

  // The full serpent swims under water: one swimming sound, stopped once it surfaces.
  weather = 1;
  SynGame_SetGigaSerpentAppear(0);
  c.ExitMap();
  FieldTeraControllerBWA01 full(&data, &svc);
  ASSERT_TRUE(full.InitMap());
  ASSERT_EQ(full.GetMonster()->GetMotion(), 15);
  played.clear();
  // Called twice on purpose: the first call starts the swimming sound and keeps its handle, and
  // the second one finds the handle and starts nothing.
  full.MotionSE();
  full.MotionSE();
  EXPECT_EQ(played, std::vector<uint32_t>({FieldTeraControllerBase::kSoundCues[2]}));
  EXPECT_NE(full.GetSwimSe(), FieldTeraControllerBase::kNoSound);
  // While it swims, the playing sound follows it: nearer the camera is louder, out of range it
  // is left be.
  std::vector<std::pair<uint32_t, float>> volumes;
  svc.setSeVolume = [&volumes](uint32_t cue, float volume, float) { volumes.emplace_back(cue, volume); };
  const Vector3 serpent = full.GetMonster()->getPos();
  a.diveSeUpdateRate = 3;  // frame 0 is a multiple
  // The range is 1000, from diveSeDist. At 900 and at 100 the volume is set again, louder for the
  // nearer camera. At 5000 no update is sent, and the sound is neither stopped nor restarted.
  objects.SetCameraEye(serpent + Vector3(0.0f, 0.0f, 900.0f));
  full.MotionSE();
  objects.SetCameraEye(serpent + Vector3(0.0f, 0.0f, 100.0f));
  full.MotionSE();
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_EQ(volumes[0].first, FieldTeraControllerBase::kSoundCues[2]);
  EXPECT_LT(volumes[0].second, volumes[1].second);
  objects.SetCameraEye(serpent + Vector3(0.0f, 0.0f, 5000.0f));
  full.MotionSE();
  EXPECT_EQ(volumes.size(), 2u) << "out of range";
  EXPECT_EQ(played.size(), 1u) << "one sound, never started again";
  // A rate of -1 updates on each frame, and a positive rate on its multiples. A rate of 0 gives
  // true on frame 0 and false on frame 1, so it must not be used as a divisor, and -2 gives no
  // update even on frame 0.
  const struct {
    int rate, frame;
    bool update;
  } rates[] = {{-1, 7, true}, {0, 0, true}, {0, 1, false}, {4, 8, true}, {4, 9, false}, {-2, 0, false}};
  for (const auto& r : rates)
    EXPECT_EQ(FieldTeraControllerBWA01::IsSwimSeUpdateFrame(r.rate, r.frame), r.update) << r.rate << " " << r.frame;
  full.DeleteTeraMonster();
  // Puts the serpent back in motion 10, which is on the surface. The swimming sound belongs to
  // motion 15, so the next MotionSE has to stop it and forget the handle.
  ASSERT_TRUE(full.PlacementTera(0, 10, true, false));
  full.MotionSE();
  EXPECT_EQ(stopped, std::vector<uint32_t>({FieldTeraControllerBase::kSoundCues[2]}));
  EXPECT_EQ(full.GetSwimSe(), FieldTeraControllerBase::kNoSound);

  // A player walking out of the map silences it.
  bool changing = false;
  svc.playerChangingMap = [&changing] { return changing; };
  full.DeleteTeraMonster();
  ASSERT_TRUE(full.PlacementTera(0, 15, true, true));
  objects.SetCameraEye(full.GetMonster()->getPos() + Vector3(0.0f, 0.0f, 100.0f));
  full.MotionSE();
  ASSERT_NE(full.GetSwimSe(), FieldTeraControllerBase::kNoSound);
  stopped.clear();
  // With the field in stop-wait the serpent's own work rests, yet Update still looks at the
  // player. The sound is left alone until the player is changing maps and is stopped then, so it
  // cannot go on into the next map.
  svc.stopWait = [] { return true; };
  full.Update();
  EXPECT_TRUE(stopped.empty()) << "not while the player stays";
  changing = true;
  full.Update();
  EXPECT_EQ(stopped, std::vector<uint32_t>({FieldTeraControllerBase::kSoundCues[2]}));
  EXPECT_EQ(full.GetSwimSe(), FieldTeraControllerBase::kNoSound);
}

// The full look on a model of bones "root", "body" and "head".
class FieldTeraSatietyTest : public Tovix2dEx::test::EngineTest {
protected:
  // The model is cleaned up and the animation cache emptied while the engine is still up; the base
  // class takes the engine down last.
  void TearDown() override {
    if (model != nullptr) model->cleanup();
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }
  Resource::Manager manager;
  Vop::Mobile::ModelBasic* model = nullptr;
};

TEST_F(FieldTeraSatietyTest, TheFullLookWidensItsBonesAndASecondCallAddsNoHook) {
  boxmodel::write([this](const std::string& n, const std::string& b) { writeFile(n, b); });
  model = Vop::Mobile::ModelBasic::create(manager, Resource::MONSTER, boxmodel::kFolder, "m_box");
  ASSERT_NE(model, nullptr);
  TeraMonsDataDefs::BWA01_DATA a;
  a.satietyBoneName[0] = "body";
  a.satietyBoneName[1] = "head";
  a.satietyBoneName[2] = "tail";  // the model lacks it
  a.satietyScale[0] = 1.5f;
  a.satietyScale[1] = 2.0f;
  // The first call hangs an update hook on the model and returns true. A second call returns false
  // and passes its new scales to the hook already there, so the widening is not applied twice.
  EXPECT_TRUE(FieldTeraControllerBWA01::SetSatietyScale(*model, a));
  tovix2d::UpdateSlot* hook = model->getUpdateSlot();
  ASSERT_NE(hook, nullptr);
  a.satietyScale[0] = 1.25f;
  EXPECT_FALSE(FieldTeraControllerBWA01::SetSatietyScale(*model, a));
  EXPECT_EQ(model->getUpdateSlot(), hook) << "the same hook, new scales";
  // The scales reach the bones when the hook runs, not when they are set. It is invoked by hand
  // here, since no frame is drawn.
  hook->Invoke();
  const tovix2d::Skeleton3D* skeleton = model->getSkeleton();
  ASSERT_NE(skeleton, nullptr);
  const tovix2d::Bone3D* body = skeleton->getBoneByName("body");
  const tovix2d::Bone3D* head = skeleton->getBoneByName("head");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(head, nullptr);
  ASSERT_NE(body->getScaleHook(), nullptr);
  ASSERT_NE(head->getScaleHook(), nullptr);
  // 1.25 is the value of the second call, so the first one's 1.5 has been replaced. Just x and y
  // are widened; z stays 1. A bone that is not listed, such as the root, gets no scale hook at
  // all.
  EXPECT_FLOAT_EQ(body->getScaleHook()->x, 1.25f);
  EXPECT_FLOAT_EQ(body->getScaleHook()->y, 1.25f);
  EXPECT_FLOAT_EQ(body->getScaleHook()->z, 1.0f) << "the bones keep their length";
  EXPECT_FLOAT_EQ(head->getScaleHook()->x, 2.0f);
  EXPECT_EQ(skeleton->getBoneByName("root")->getScaleHook(), nullptr);
}

TEST_F(FieldTeraBwa01Test, TheRippleGrowsOnceLoopsWhileNearAndPlaysOutWhenFar) {
  int frame = 0;
  bool ended = false;
  std::vector<float> jumps;
  // Frame, end and jumps of the ripple are all under the test's control, so each phase can be
  // reached without an effect being played.
  svc.effectFrame = [&frame](int) { return frame; };
  svc.setEffectFrame = [&jumps](int, float f) { jumps.push_back(f); };
  svc.effectEnded = [&ended](int) { return ended; };
  for (auto& r : data.bwa01->walk) r.start = 50.0f;  // no walking effect at frame 0
  SynGame_SetGigaSerpentAppear(2);
  FieldTeraControllerBWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  c.MotionEffect(1);
  EXPECT_EQ(c.GetRipplePhase(), FieldTeraControllerBWA01::RIPPLE_NONE) << "no ripple starts at a distance";
  c.MotionEffect(0);
  EXPECT_EQ(effects, std::vector<int>({616}));
  EXPECT_EQ(c.GetRipplePhase(), FieldTeraControllerBWA01::RIPPLE_START);
  // Frame 60 ends the growing part. From there the ripple loops up to frame 149, where it is set
  // back to 60, so the growth is seen once.
  frame = 60;
  c.MotionEffect(0);
  EXPECT_EQ(c.GetRipplePhase(), FieldTeraControllerBWA01::RIPPLE_LOOP);
  frame = 149;
  c.MotionEffect(0);
  EXPECT_EQ(jumps, std::vector<float>({60.0f})) << "the loop's end goes back to its start";
  EXPECT_EQ(effects.size(), 1u) << "one ripple at a time";
  // The quality level is now 1, so the ripple goes to its last phase. The frame is still 149, but
  // an ending ripple is not set back any more.
  c.MotionEffect(1);
  EXPECT_EQ(c.GetRipplePhase(), FieldTeraControllerBWA01::RIPPLE_END);
  EXPECT_EQ(jumps.size(), 1u) << "an ending ripple plays out";
  // When the effect reports its end, the phase and the handle are cleared. Without that, the near
  // serpent of the next call could not start a new ripple.
  ended = true;
  c.MotionEffect(1);
  EXPECT_EQ(c.GetRipplePhase(), FieldTeraControllerBWA01::RIPPLE_NONE);
  EXPECT_EQ(c.GetRippleHandle(), -1);
  c.MotionEffect(0);
  EXPECT_EQ(effects.size(), 2u) << "near again: a new ripple";
}

TEST_F(FieldTeraBwa01Test, TheSpatOutGroupsStandAroundThePlayerAndLeaveTogether) {
  // Points 12-22 of the map: i metres ahead of the origin.
  pos.teraNulls.resize(12);
  for (int i = 0; i < 11; ++i) addPoint(Vector3(0.0f, 0.0f, static_cast<float>(i + 1)), 0.0f, 1.0f);
  auto& a = *data.bwa01;
  a.gGrpId[0] = 70, a.gGrpId[1] = 71;
  for (int i = 0; i < 10; ++i) a.sGrpId[i] = 80 + i;
  a.sGrpMin = 3, a.sGrpMax = 6;
  a.hpOfs = 1.5f;
  weather = 2;
  std::vector<FieldMonsterGenerator::GENERATE_DATA> placed;
  svc.addGenerateData = [&placed](const FieldMonsterGenerator::GENERATE_DATA& g) { placed.push_back(g); };
  std::vector<std::pair<int, bool>> deleted;
  svc.deleteGenerateData = [&deleted](int point, bool fade) { deleted.emplace_back(point, fade); };
  objects.GetPlayer()->setPos(Vector3(100.0f, 0.0f, 0.0f));
  objects.GetPlayer()->setDir(1.5707964f);  // facing +X

  // Minimum 3, maximum 6: the roll gives 3 to 5 small groups.
  for (int roll : {0, 2}) {
    // The number of small groups is the minimum plus a draw from the range 6 - 3 = 3, so rolls of
    // 0 and 2 give 3 and 5 groups. All other draws are 0.
    svc.randInt = [roll](int n) { return n == 3 ? roll : 0; };
    SynGame_SetEvtBitFlg(121, 1);
    SynGame_SetEvtBitFlg(127, roll == 2 ? 1 : 0);
    // The spat-out points are appended to the map's monster points, so the list is emptied to let
    // them start at index 0 in each pass.
    pos.monsterNulls.clear();
    placed.clear();
    FieldTeraControllerBWA01 c(&data, &svc);
    ASSERT_TRUE(c.InitMap());
    ASSERT_TRUE(c.InitArea());
    EXPECT_EQ(SynGame_GetEvtBitFlg(121), 0);
    ASSERT_EQ(c.GetSpitPoints().size(), 11u);
    ASSERT_EQ(pos.monsterNulls.size(), 11u);
    const Vector3 first = pos.monsterNulls[0].pos;
    // Point 12 is one metre ahead of the origin along z. The player stands at x = 100 and faces
    // +X, so after turning and moving the point it lies at (101, 0, 0).
    EXPECT_NEAR(first.x, 101.0f, 1e-4f) << "the points turn with the player";
    EXPECT_NEAR(first.z, 0.0f, 1e-4f);
    // One leader and 3 + roll small groups: four entries in the first pass and six in the second.
    ASSERT_EQ(placed.size(), static_cast<std::size_t>(1 + 3 + roll));
    EXPECT_EQ(placed[0].pointIndex, c.GetSpitPoints()[0]);
    EXPECT_EQ(placed[0].groupMonsterId, roll == 2 ? 71 : 70) << "flag 127 picks the leader";
    EXPECT_EQ(placed[0].weatherState, 2);
    EXPECT_FLOAT_EQ(placed[0].hpRate, 1.5f);
    // Each group's own schedule: appearing, waiting in either weather, the leader facing the player.
    for (const FieldMonsterGenerator::GENERATE_DATA& g : placed) {
      EXPECT_EQ(g.schedule.appearType, 1);
      EXPECT_EQ(g.schedule.mainAIFine, 1);
      EXPECT_EQ(g.schedule.mainAIBad, 1);
      EXPECT_EQ(g.encountId, -1);
    }
    // The player looks along 90 degrees, and the leader stands in front of it, so facing the
    // player means 270.
    EXPECT_NEAR(placed[0].schedule.direction, 270.0f, 1e-3f);
    EXPECT_FLOAT_EQ(placed[1].schedule.direction, 0.0f) << "a small group takes a drawn direction";
    std::vector<int> smallPoints;
    for (std::size_t j = 1; j < placed.size(); ++j) {
      EXPECT_EQ(placed[j].groupMonsterId, 80);
      EXPECT_NE(placed[j].pointIndex, c.GetSpitPoints()[0]);
      smallPoints.push_back(placed[j].pointIndex);
    }
    std::sort(smallPoints.begin(), smallPoints.end());
    EXPECT_EQ(std::unique(smallPoints.begin(), smallPoints.end()), smallPoints.end()) << "one group a point";
    deleted.clear();
    c.DeleteSpitMonster(true);
    // All eleven points are given back, including those that got no group, and the fade argument
    // is passed on for each.
    ASSERT_EQ(deleted.size(), 11u);
    EXPECT_EQ(deleted[0], std::make_pair(c.GetSpitPoints()[0], true));
  }

  // Each small group draws its group, then its direction, whatever the compiler.
  std::vector<std::pair<int, int>> draws;  // (range, result)
  svc.randInt = [&draws](int n) {
    // The results differ from draw to draw, so a group that took its two draws in the wrong order
    // would get other values than the ones compared below.
    const int v = static_cast<int>(draws.size() + 1) % n;
    draws.emplace_back(n, v);
    return v;
  };
  SynGame_SetEvtBitFlg(121, 1);
  pos.monsterNulls.clear();
  placed.clear();
  {
    FieldTeraControllerBWA01 c(&data, &svc);
    ASSERT_TRUE(c.InitMap());
    ASSERT_TRUE(c.InitArea());
  }
  std::vector<std::pair<int, int>> groupDraws;
  // Ranges 10 and 360 belong to the small groups' monster and direction. Draws of other ranges,
  // such as the number of groups, are left out, so what remains is exactly two for each small
  // group.
  for (const auto& d : draws)
    if (d.first == 10 || d.first == 360) groupDraws.push_back(d);
  ASSERT_GE(placed.size(), 2u);
  ASSERT_EQ(groupDraws.size(), 2 * (placed.size() - 1));
  // Counting starts at 1 because entry 0 is the leader, which makes neither of these draws. Group
  // j therefore owns the draws 2j - 2 for its monster and 2j - 1 for its direction.
  for (std::size_t j = 1; j < placed.size(); ++j) {
    EXPECT_EQ(groupDraws[2 * j - 2].first, 10) << j;
    EXPECT_EQ(placed[j].groupMonsterId, 80 + groupDraws[2 * j - 2].second) << j;
    EXPECT_FLOAT_EQ(placed[j].schedule.direction, static_cast<float>(groupDraws[2 * j - 1].second)) << j;
  }

  // Without the spit points on the map nothing is placed.
  pos.teraNulls.resize(8);
  placed.clear();
  SynGame_SetEvtBitFlg(121, 1);
  FieldTeraControllerBWA01 bare(&data, &svc);
  ASSERT_TRUE(bare.InitMap());
  ASSERT_TRUE(bare.InitArea());
  EXPECT_TRUE(placed.empty());
  SynGame_SetEvtBitFlg(127, 0);
}

TEST_F(FieldTeraBwa01Test, TheSpatOutMonstersGoAfterABattleOrWhenTheSerpentRisesUnlessKept) {
  pos.teraNulls.resize(12);
  for (int i = 0; i < 11; ++i) addPoint(Vector3(0.0f, 0.0f, static_cast<float>(i + 1)), 0.0f, 1.0f);
  data.bwa01->levitationTime = 1.0f;
  svc.addGenerateData = [](const FieldMonsterGenerator::GENERATE_DATA&) {};
  std::vector<std::pair<int, bool>> deleted;
  svc.deleteGenerateData = [&deleted](int point, bool fade) { deleted.emplace_back(point, fade); };
  // Flag 145 keeps them through a battle only; the risen serpent takes them whenever 122 is clear.
  const struct {
    bool battle, kept;
    std::size_t deleted;
    bool fade;
  } cases[] = {{true, false, 11, false}, {true, true, 0, false}, {false, false, 11, true}, {false, true, 11, true}};
  for (const auto& k : cases) {
    // The serpent begins away, as appearance 6 since time 21000. At 100 just 700 frames have gone,
    // so it stays away while InitArea puts out the monsters that flag 121 asks for.
    SynGame_SetGigaSerpentAppear(6);
    SynGame_SetGigaSerpentLevitationTime(21000.0f);
    SynGame_SetEvtBitFlg(121, 1);
    SynGame_SetEvtBitFlg(145, k.kept ? 1 : 0);
    pos.monsterNulls.clear();
    deleted.clear();
    now = 100.0f;
    FieldTeraControllerBWA01 c(&data, &svc);
    ASSERT_TRUE(c.InitMap());
    ASSERT_TRUE(c.InitArea());
    ASSERT_EQ(c.GetSpitPoints().size(), 11u);
    ASSERT_EQ(SynGame_GetEvtBitFlg(122), 0);
    if (k.battle) {
      EXPECT_TRUE(c.ReturnScene(0));
    } else {
      // Now 1900 frames have gone by. The first Update ends the waiting and the second brings the
      // serpent up, and that removes the monsters with a fade. After a battle they go without one.
      now = 1300.0f;
      c.Update();
      c.Update();
      ASSERT_EQ(c.GetState(), 6) << "risen";
    }
    ASSERT_EQ(deleted.size(), k.deleted) << k.battle << k.kept;
    if (k.deleted > 0) {
      EXPECT_EQ(deleted[0], std::make_pair(c.GetSpitPoints()[0], k.fade));
    }
    // Flag 122 records that the monsters were taken away. It stays clear in the one case that
    // keeps them, a battle with flag 145 set.
    EXPECT_EQ(SynGame_GetEvtBitFlg(122), k.kept && k.battle ? 0 : 1);
  }
  SynGame_SetEvtBitFlg(145, 0);
}

TEST_F(FieldTeraBwa01Test, AwayAfterSpittingItRisesAgainOnceTheLevitationTimeHasPassed) {
  SynGame_SetGigaSerpentAppear(6);
  SynGame_SetGigaSerpentLevitationTime(21000.0f);
  data.bwa01->levitationTime = 1.0f;
  FieldTeraControllerBWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  EXPECT_EQ(c.GetState(), 7);
  EXPECT_EQ(c.GetMonster(), nullptr);
  // Counted across midnight, 1000 means 1600 frames since 21000, which is not enough, while 1300
  // means 1900. The serpent then passes through state 8 for one Update and surfaces in state 6.
  // Its stored time is cleared and the appearance becomes 5.
  now = 1000.0f;
  c.Update();
  EXPECT_EQ(c.GetState(), 7);
  now = 1300.0f;
  c.Update();
  EXPECT_EQ(c.GetState(), 8);
  c.Update();
  EXPECT_EQ(c.GetState(), 6);
  ASSERT_NE(c.GetMonster(), nullptr);
  EXPECT_EQ(SynGame_GetGigaSerpentAppear(), 5);
  EXPECT_FLOAT_EQ(SynGame_GetGigaSerpentLevitationTime(), 0.0f);
}

TEST_F(FieldTeraBwa01Test, TheSwimmingCorrectionRidesInStateTwoOrWhenThePlayerAlreadyRides) {
  // InitMap is not needed here: the answer follows from the state passed in and from the ride
  // mark, which is read afresh at each call.
  FieldTeraControllerBWA01 c(&data, &svc);
  bool marked = false;
  svc.playerRideMark = [&marked] { return marked; };
  const struct {
    int state;
    bool marked, ride;
  } cases[] = {{2, false, true}, {9, false, false}, {9, true, true}, {0, false, false}, {0, true, true}, {2, true, true}};
  for (const auto& k : cases) {
    marked = k.marked;
    EXPECT_EQ(c.GetCorrectInfo(k.state).ride, k.ride) << k.state << " " << k.marked;
  }
}

TEST_F(FieldTeraBwa01Test, ARecordSoundPlaysForItsEffectIndexOnItsExactFrame) {
  std::vector<uint32_t> played;
  svc.playSe = [&played](uint32_t cue, float, float, bool) { played.push_back(cue); };
  SynGame_SetGigaSerpentAppear(2);
  FieldTeraControllerBWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  ASSERT_NE(c.GetMonster(), nullptr);
  // The serpent without a model stands at frame 0.
  TeraMonsDataDefs::EFC_COOP records[4];
  records[0].effect = 1, records[0].start = 0.0f;
  records[1].effect = 2, records[1].start = 0.0f;
  records[2].effect = 1, records[2].start = 5.0f;
  records[3].effect = 1, records[3].start = 0.0f;
  const struct {
    int effectIndex, sound, range, count;
    std::size_t plays;
  } cases[] = {{1, 3, 1000, 4, 2}, {2, 0, 1000, 4, 1}, {1, 3, 1000, 3, 1}, {3, 3, 1000, 4, 0}, {1, 7, 1000, 4, 0}};
  for (const auto& k : cases) {
    played.clear();
    c.MotionEffect_PlaySE(records, k.count, k.sound, k.effectIndex, k.range);
    ASSERT_EQ(played.size(), k.plays) << k.effectIndex << " " << k.count;
    for (uint32_t cue : played) EXPECT_EQ(cue, FieldTeraControllerBase::kSoundCues[k.sound]);
  }
  played.clear();
  c.MotionEffect_PlaySE(nullptr, 4, 1, 1, 1000);
  EXPECT_TRUE(played.empty());
}

// Script for the mammoth. The inhale distances run from the outside in, 60, 40 and 20, and each
// speed belongs to the distance of the same index. The bone names and offsets are all different,
// so the effect test can tell which entry an effect was made from.
const char kMammoth[] = R"(
CWA01 <- [903, 44, 45, 1.0, 0.0, 10.0, 5.0, 1.0];
CWA01_APPEAR_RADIUS <- 6.0;
CWA01_INHALE_DIST <- [60.0, 40.0, 20.0];
CWA01_INHALE_SPEED <- [0.2, 0.4, 0.7];
CWA01_SLEEP_FRAME <- 3;
CWA01_INHALE_FRAME <- 4;
CWA01_MNS_HIT_RADIUS <- 22.0;
CWA01_SLEEP_HEAD_BONE <- "Head";
CWA01_SLEEP_HEAD_OFFSET <- [1.0, 2.0, 3.0];
CWA01_SLEEP_HEAD_SCALE <- 1.5;
CWA01_SLEEP_NOSE_BONE <- "Nose";
CWA01_SLEEP_NOSE_OFFSET <- [0.0, -1.0, 0.0];
CWA01_INHALE_BONE <- "Mouth";
CWA01_INHALE_OFFSET <- [0.0, 0.0, 4.0];
CWA01_ANIM_SKIP_RADIUS <- 5.0;
CWA01_ANIM_SKIP_DIST <- [100.0, 10.0];
)";

// The mammoth: day place 0 at (0,0,0) asleep at point 2 (0,0,100); inhale areas 12-14 around
// (0,0,150) with radius 80, inhale point 18 at (0,0,100) with radius 5; hide area 20.
class FieldTeraCwa01Test : public FieldTeraBaseTest {
protected:
  // All 21 points start near (1000, 0, 1000), out of reach of everything the tests do, and those
  // that matter are then moved into place. The stored appearance 6 is an awake mammoth at place 0.
  void SetUp() override {
    FieldTeraBaseTest::SetUp();
    pos.teraNulls.clear();
    for (int i = 0; i < 21; ++i) addPoint(Vector3(1000.0f + 10.0f * static_cast<float>(i), 0.0f, 1000.0f), 0.0f, 2.0f);
    pos.teraNulls[0].pos = Vector3();
    pos.teraNulls[2].pos = Vector3(0.0f, 0.0f, 100.0f);
    for (int i = 12; i < 15; ++i) pos.teraNulls[i].pos = Vector3(0.0f, 0.0f, 150.0f), pos.teraNulls[i].scale = Vector3(80.0f, 80.0f, 80.0f);
    pos.teraNulls[18].pos = Vector3(0.0f, 0.0f, 100.0f);
    pos.teraNulls[18].scale = Vector3(5.0f, 5.0f, 5.0f);
    pos.teraNulls[20].pos = Vector3(-500.0f, 0.0f, 0.0f);
    pos.teraNulls[20].scale = Vector3(30.0f, 30.0f, 30.0f);
    ASSERT_TRUE(data.Load("CWA01", kMammoth, sizeof kMammoth - 1));
    svc.isLoadMonster = [](int kind) { return kind == 903; };
    svc.groundAttr = [this] { return attr; };
    svc.timeAdvance = [this] { return advancing; };
    // Writes the same member that timeAdvance reads, so the controller sees the clock it has
    // stopped itself and can start it again.
    svc.setTimeAdvance = [this](bool on) { advancing = on; };
    svc.changeEventAllowed = [] { return true; };
    SynGame_SetYukiyaMammothAppear(6);
    SynGame_SetYukiyaMammothPoint(0);
    for (int f : {175, 176, 350, 351, 353, 356, 364}) SynGame_SetEvtBitFlg(f, 0);
    objects.GetPlayer()->setPos(Vector3(0.0f, 0.0f, 800.0f));
  }
  int attr = 0;
  bool advancing = true;
};

TEST_F(FieldTeraCwa01Test, AStartInsideTheHideAreaShowsNoMammothThatVisit) {
  // This is about 14 from the hide area's centre at (-500, 0, 0), inside its radius of 30. State 9
  // then lasts for the visit, even when night comes. The second start is 100 away, and that
  // mammoth is shown.
  start = Vector3(-510.0f, 0.0f, 10.0f);
  FieldTeraControllerCWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  EXPECT_EQ(c.GetState(), 9);
  EXPECT_EQ(c.GetMonster(), nullptr);
  now = 16000.0f;
  for (int i = 0; i < 5; ++i) c.Update();
  EXPECT_EQ(c.GetState(), 9);

  start = Vector3(-400.0f, 0.0f, 0.0f);
  FieldTeraControllerCWA01 shown(&data, &svc);
  // The object manager is shared, so the first visit is closed before the second one places its
  // mammoth.
  c.ExitMap();
  ASSERT_TRUE(shown.InitMap());
  EXPECT_EQ(shown.GetState(), 0);
  EXPECT_NE(shown.GetMonster(), nullptr);
}

TEST_F(FieldTeraCwa01Test, OnTheSliderSurfacesTheClockStops) {
  FieldTeraControllerCWA01 c(&data, &svc);
  struct Case {
    int attr;
    bool advancingBefore, ride;
  } cases[] = {{709, true, false}, {710, true, true}, {713, true, true}, {714, true, false},
               {-1, true, false},  {-1, false, true}};
  for (const Case& k : cases) {
    attr = k.attr;
    advancing = k.advancingBefore;
    EXPECT_EQ(c.IsPlayerGimmickRide(), k.ride) << k.attr;
  }
  ASSERT_TRUE(c.InitMap());
  // Stepping on the slider stops the clock within one Update, and leaving it sets the clock going
  // again.
  attr = 711;
  advancing = true;
  c.Update();
  EXPECT_FALSE(advancing);
  attr = 0;
  c.Update();
  EXPECT_TRUE(advancing);
}

TEST_F(FieldTeraCwa01Test, InhalingPullsThePlayerAndItsEndClearsEveryMonstersFlag) {
  // The distance is passed squared. Beyond 60 the pull is the outer 0.2. A distance of 30 is
  // already inside the 40 ring and gets 0.7, and inside the last ring, at 10, the pull stays 0.7.
  EXPECT_FLOAT_EQ(FieldTeraControllerCWA01(&data, &svc).InhalePull(70.0f * 70.0f), 0.2f);
  EXPECT_FLOAT_EQ(FieldTeraControllerCWA01(&data, &svc).InhalePull(30.0f * 30.0f), 0.7f);
  EXPECT_FLOAT_EQ(FieldTeraControllerCWA01(&data, &svc).InhalePull(10.0f * 10.0f), 0.7f) << "innermost: the innermost pull";

  auto group = std::make_unique<FieldMonsterGroup>();
  // The group owns its monsters; the plain pointers stay usable after the group is moved into the
  // object manager, which then keeps it alive.
  FieldMonster* inside = group->AddMonster(0, 1.0f, 1.0f);
  FieldMonster* outside = group->AddMonster(0, 1.0f, 1.0f);
  ASSERT_NE(inside, nullptr);
  ASSERT_NE(outside, nullptr);
  inside->setActive(true);
  outside->setActive(true);
  inside->setPos(Vector3(0.0f, 0.0f, 140.0f));
  outside->setPos(Vector3(0.0f, 0.0f, 900.0f));
  // Set beforehand on the monster out of reach, so the test sees that the flag is taken off it as
  // well as put on the one inside the area.
  outside->mFlags |= FieldMonster::FLAG_INHALE;
  objects.AddMonsterGroup(std::move(group));

  SynGame_SetYukiyaMammothAppear(2);
  FieldTeraControllerCWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  EXPECT_EQ(c.GetState(), 9) << "no slider gimmick to sleep under: empty this visit";

  // Asleep with its slider missing is inert; run the inhaling phase from the awake one instead.
  objects.GetPlayer()->setPos(Vector3(0.0f, 0.0f, 180.0f));
  SynGame_SetYukiyaMammothAppear(6);
  FieldTeraControllerCWA01 awake(&data, &svc);
  c.ExitMap();
  ASSERT_TRUE(awake.InitMap());
  awake.SetInhalePos(0);
  EXPECT_TRUE(awake.IsInRangeInhale(0));
  EXPECT_NEAR(objects.GetPlayer()->getPos().z, 180.0f - 0.2f, 1e-4f) << "80 away: the outer pull";
  EXPECT_NE(inside->mFlags & FieldMonster::FLAG_INHALE, 0u);
  EXPECT_EQ(outside->mFlags & FieldMonster::FLAG_INHALE, 0u);
  // Marked again by hand: the reset has to clear the flag on all monsters, not just on those
  // standing in the area at that moment.
  outside->mFlags |= FieldMonster::FLAG_INHALE;
  awake.ResetInhaleMonster();
  EXPECT_EQ(inside->mFlags & FieldMonster::FLAG_INHALE, 0u);
  EXPECT_EQ(outside->mFlags & FieldMonster::FLAG_INHALE, 0u);
}

TEST_F(FieldTeraCwa01Test, TheStompShakesByDistanceAndShowsItsEffectOnlyNear) {
  std::vector<uint32_t> played;
  std::vector<int> quakes;
  svc.visibleSphere = [](const Vector3&, float) { return true; };
  svc.footSe = [](int) { return 77u; };
  svc.playSe = [&played](uint32_t cue, float, float, bool) { played.push_back(cue); };
  svc.earthQuake = [&quakes](int time, int, float) { quakes.push_back(time); };
  auto& a = *data.cwa01;
  // The mammoth has no model and stands at frame 0, so the stomp falls on this very frame. Setting
  // 1 at the end of the test makes it miss.
  a.runawayEffectFrame = 0;
  a.animSkipRadius = 5.0f, a.animSkipDist[0] = 100.0f, a.animSkipDist[1] = 10.0f;
  a.footSeDist = 1000.0f;
  const int dist[3] = {10, 100, 1000};
  // Bounds 10, 100 and 1000 with times 1, 2 and 3: a player at 50 is past the first and gets 2. At
  // 5000 no bound holds and the camera is not shaken, although the sound link is still called.
  for (int k = 0; k < 3; ++k) a.quakeDist[k] = dist[k], a.quakeTime[k] = k + 1;
  FieldTeraControllerCWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  ASSERT_NE(c.GetMonster(), nullptr);

  const struct {
    float playerZ;
    int level, quake;
    bool effect;
  } cases[] = {{5.0f, 0, 1, true}, {50.0f, 1, 2, false}, {500.0f, 2, 3, false}, {5000.0f, 2, 0, false}};
  for (const auto& k : cases) {
    objects.GetPlayer()->setPos(Vector3(0.0f, 0.0f, k.playerZ));
    effects.clear(), played.clear(), quakes.clear();
    const int q = c.GetQualityLevel(true);
    EXPECT_EQ(q, k.level) << k.playerZ;
    c.SetRunawayProduction(q);
    EXPECT_EQ(effects, k.effect ? std::vector<int>({618}) : std::vector<int>()) << k.playerZ;
    EXPECT_EQ(played, std::vector<uint32_t>({77u})) << "the stomp is heard at every level";
    EXPECT_EQ(quakes, k.quake != 0 ? std::vector<int>({k.quake}) : std::vector<int>()) << k.playerZ;
  }
  svc.visibleSphere = [](const Vector3&, float) { return false; };
  // Out of sight the level is 3. With the sight test switched off, the player's distance of 5000
  // decides and gives 2.
  EXPECT_EQ(c.GetQualityLevel(true), 3);
  EXPECT_EQ(c.GetQualityLevel(false), 2) << "without the sight test";
  a.runawayEffectFrame = 1;
  played.clear();
  c.SetRunawayProduction(0);
  EXPECT_TRUE(played.empty()) << "only on the stomp frame";
}

TEST_F(FieldTeraCwa01Test, TheAwakeMammothFightsAndAWinRemovesItForGood) {
  FieldTeraControllerCWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  ASSERT_NE(c.GetMonster(), nullptr);
  EXPECT_TRUE(c.IsHitTeraMonster(Vector3(20.0f, 0.0f, 0.0f), false));
  c.GetMonster()->SetTouching(true);
  c.Update();
  EXPECT_TRUE(c.IsBattleStarted());
  EXPECT_EQ(party, 44);
  // Finish mode 1 is a win. The mammoth is deleted, the area goes to state 9, and appearance 4
  // together with flag 364 is stored.
  svc.finishMode = [] { return 1; };
  ASSERT_TRUE(c.ReturnScene(0));
  EXPECT_EQ(c.GetState(), 9);
  EXPECT_EQ(c.GetMonster(), nullptr);
  EXPECT_EQ(SynGame_GetYukiyaMammothAppear(), 4);
  EXPECT_EQ(SynGame_GetEvtBitFlg(364), 1);
}

// The bone effects of the mammoth as the field starts them.
struct BoneFx {
  int id;
  std::string bone;
  Vector3 offset;
  float scale;
  bool loop;
};

TEST_F(FieldTeraCwa01Test, TheSleepingEffectsShowByQualityLevelOnTheirBones) {
  std::vector<BoneFx> started;
  std::vector<int> deleted;
  svc.boneEffectAt = [&started](int id, FieldTeraMonster&, const char* bone, const Vector3& offset, float scale,
                                bool loop) {
    started.push_back({id, bone, offset, scale, loop});
    // Handles count up from 41, so they differ from the -1 that means no effect and show which
    // start they come from.
    return 40 + static_cast<int>(started.size());
  };
  svc.deleteEffect = [&deleted](int handle) { deleted.push_back(handle); };
  bool visible = true;
  svc.visibleSphere = [&visible](const Vector3&, float) { return visible; };
  FieldTeraControllerCWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  ASSERT_NE(c.GetMonster(), nullptr);

  // The head: only at the middle distance, started once and looping; any other level removes it.
  const struct {
    int level;
    std::size_t started;
    int handle;
    std::vector<int> deleted;
  } head[] = {{0, 0, -1, {}}, {1, 1, 41, {}}, {1, 1, 41, {}}, {2, 1, -1, {41}}, {3, 1, -1, {41}}, {1, 2, 42, {41}}};
  for (const auto& k : head) {
    c.SetSleepHeadEffect(k.level);
    EXPECT_EQ(started.size(), k.started) << k.level;
    EXPECT_EQ(c.GetHeadEffect(), k.handle) << k.level;
    EXPECT_EQ(deleted, k.deleted) << k.level;
  }
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].id, FieldTeraControllerCWA01::HEAD_EFFECT);
  EXPECT_EQ(started[0].bone, "Head");
  EXPECT_TRUE(started[0].offset.equals(Vector3(1.0f, 2.0f, 3.0f)));
  EXPECT_FLOAT_EQ(started[0].scale, 1.5f);
  EXPECT_TRUE(started[0].loop);

  // The snore and the breath: near and middle distance only; out of sight the breath still
  // shows to a player near enough.
  const struct {
    int level;
    float playerZ;
    bool nose, inhale;
  } once[] = {{0, 5.0f, true, true}, {1, 50.0f, true, true}, {2, 500.0f, false, false},
              {3, 5.0f, false, true}, {3, 500.0f, false, false}};
  for (const auto& k : once) {
    started.clear();
    objects.GetPlayer()->setPos(Vector3(0.0f, 0.0f, k.playerZ));
    // The breath tests sight and distance on its own, so the visibility has to agree with the
    // level passed in. At level 3 a player at 5 still gets the breath, while one at 500 gets
    // neither effect.
    visible = k.level != 3;
    c.SetSleepNoseEffect(k.level);
    c.SetInhaleEffect(k.level);
    std::vector<int> ids;
    for (const BoneFx& f : started) ids.push_back(f.id);
    std::vector<int> want;
    if (k.nose) want.push_back(FieldTeraControllerCWA01::NOSE_EFFECT);
    if (k.inhale) want.push_back(FieldTeraControllerCWA01::INHALE_EFFECT);
    EXPECT_EQ(ids, want) << k.level << " " << k.playerZ;
    for (const BoneFx& f : started) {
      EXPECT_FALSE(f.loop);
      EXPECT_EQ(f.bone, f.id == FieldTeraControllerCWA01::NOSE_EFFECT ? "Nose" : "Mouth");
      EXPECT_TRUE(f.offset.equals(f.id == FieldTeraControllerCWA01::NOSE_EFFECT ? Vector3(0.0f, -1.0f, 0.0f)
                                                                               : Vector3(0.0f, 0.0f, 4.0f)));
    }
  }

  // Leaving removes the head effect with the mammoth.
  c.SetSleepHeadEffect(1);
  ASSERT_NE(c.GetHeadEffect(), -1);
  deleted.clear();
  // The head effect is a loop and would not end by itself, so leaving the map has to delete it,
  // exactly once, and clear its handle.
  c.ExitMap();
  EXPECT_EQ(c.GetHeadEffect(), -1);
  EXPECT_EQ(deleted.size(), 1u);
}

TEST_F(FieldTeraCwa01Test, EachFrameThinsOutTheAnimationByItsQualityLevel) {
  bool visible = true;
  svc.visibleSphere = [&visible](const Vector3&, float) { return visible; };
  FieldTeraControllerCWA01 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  ASSERT_EQ(c.GetState(), 0);
  FieldTeraMonster* m = c.GetMonster();
  ASSERT_NE(m, nullptr);
  const struct {
    float playerZ;
    bool visible;
    bool skip1, skip2;
  } cases[] = {{5.0f, true, false, false}, {50.0f, true, true, false}, {500.0f, true, false, true},
               {5.0f, false, false, true}};
  for (const auto& k : cases) {
    objects.GetPlayer()->setPos(Vector3(0.0f, 0.0f, k.playerZ));
    visible = k.visible;
    // The level is worked out inside Update here, from the player's distance and the sight link.
    // Of the two thinning steps just one is ever on, so a change of level has to switch the other
    // off.
    c.Update();
    EXPECT_EQ(m->isAnimationSkip(1), k.skip1) << k.playerZ << " " << k.visible;
    EXPECT_EQ(m->isAnimationSkip(2), k.skip2) << k.playerZ << " " << k.visible;
  }
  // Not while the field waits in a stop.
  svc.stopWait = [] { return true; };
  // This distance would give level 0 and no thinning. The second step stays on because Update does
  // not get that far in stop-wait.
  objects.GetPlayer()->setPos(Vector3(0.0f, 0.0f, 5.0f));
  visible = true;
  c.Update();
  EXPECT_TRUE(m->isAnimationSkip(2)) << "left as the last running frame set it";
}

}  // namespace
