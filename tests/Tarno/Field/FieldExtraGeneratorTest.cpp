// The special populations: devil armors of "DDE03" and the trees of "CDC01", drawn at each floor
// set-up over the floor's route points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGamePlayer.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldExtraGenerator.h"
#include "Tarno/Field/FieldGimmickCrate.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldResManager.h"

using Vop::Mobile::Vector3;

namespace {

// Wires an extra generator to real gimmick, resource and route-point objects. The links for map,
// key world and player point are callbacks that read the fixture's members, so a test changes what
// the next InitFloor sees just by assigning to map, keyWorld or playerPoint.
class FieldExtraGeneratorTest : public ::testing::Test {
protected:
  void SetUp() override {
    clearFlags();
    // Reset on its own because clearFlags covers only 180 to 196; the tree tests rely on this flag
    // surviving a call of clearFlags.
    SynGame_SetEvtBitFlg(FieldExtraGenerator::kSpecialTreeFlag, 0);
    // One route number per piece: eight armor points along x from 0 to 70, then seventeen tree
    // points along z from 0 to 160. The counts 8 and 17 in the tests come from these two loops.
    for (int n = 0; n < 8; ++n) addPoint(FieldExtraGenerator::kArmorRoute + n, Vector3(10.0f * n, 0, 0));
    for (int n = 0; n < 17; ++n) addPoint(FieldExtraGenerator::kTreeRoute + n, Vector3(0, 0, 10.0f * n));
    gimmicks.links().objects = &objects;
    gimmicks.links().res = &res;
    FieldExtraGenerator::Links& l = extra.links();
    l.gimmicks = &gimmicks;
    l.res = &res;
    l.posData = [this] { return &pos; };
    l.mapKey = [this] { return map.c_str(); };
    l.customKey = [this] { return keyWorld; };
    l.playerPoint = [this] { return playerPoint; };
  }
  // The event flags are process-wide game state, so they are cleared here as well as in SetUp;
  // otherwise a monster flag would leak into the next test.
  void TearDown() override {
    gimmicks.ExitMap();
    clearFlags();
  }
  // Both populations share the flags from 180 on: the armors use 180 to 187, the trees 180 to 196.
  // Clearing seventeen covers either.
  static void clearFlags() {
    for (int f = 180; f < 180 + 17; ++f) SynGame_SetEvtBitFlg(f, 0);
  }
  // pointId has 16 bits, so a route number has to fit int16_t or the cast changes it.
  void addPoint(int route, const Vector3& at) {
    FieldObjectPosData::OBJECT_POS_DATA d;
    d.pointId = static_cast<int16_t>(route);
    d.pos = at;
    pos.AddNullData(d);
  }
  // Counts the pieces standing as monsters. The caller passes the size of the population, 8 for
  // armors or 17 for trees, since piece n has flag 180 + n.
  int flagsSet(int count) const {
    int n = 0;
    for (int f = 180; f < 180 + count; ++f) n += SynGame_GetEvtBitFlg(f) != 0 ? 1 : 0;
    return n;
  }
  std::vector<FieldGimmick*> made(int def) const {
    std::vector<FieldGimmick*> out;
    gimmicks.GetGimmick(def, out);
    return out;
  }

  // Declared before the generators that are linked to them, so objects and res are destroyed after
  // gimmicks and extra.
  FieldObjectManager objects;
  FieldResManager res;
  FieldGimmickGenerator gimmicks;
  FieldObjectPosData pos;
  FieldExtraGenerator extra;
  std::string map = "DDE03";
  bool keyWorld = false;
  bool playerPoint = true;
};

}  // namespace

TEST_F(FieldExtraGeneratorTest, DevilArmorsAreTwoOrThreeMonstersAndTheRestGimmicks) {
  // Whatever the seed, every one of the eight points is used once: 3 monsters leave 5 armor
  // gimmicks, 2 leave 6.
  for (unsigned seed : {1u, 7u, 99u, 12345u}) {
    clearFlags();
    gimmicks.ExitMap();
    Vop::Random::SetSeed(seed);
    extra.InitFloor();
    const int monsters = flagsSet(8);
    EXPECT_GE(monsters, 2) << seed;
    EXPECT_LE(monsters, 3) << seed;
    EXPECT_EQ(static_cast<int>(made(FieldExtraGenerator::kArmorDef).size()), 8 - monsters) << seed;
  }
}

// While the special flag is clear, tree 0 is held back from the monster draw and stands as the one
// tree whose end flag is kSpecialTreeFlag. Once the flag is set, no standing tree has an end flag,
// which reads as -1.
TEST_F(FieldExtraGeneratorTest, OnTheTreeMapTreeZeroIsTheSpecialTreeUntilItsFlagIsSet) {
  map = "CDC01";
  for (unsigned seed : {3u, 11u, 500u}) {
    // Flags and gimmicks both start empty for each seed, so the two counts below describe one
    // InitFloor and must add up to 17.
    clearFlags();
    gimmicks.ExitMap();
    Vop::Random::SetSeed(seed);
    extra.InitFloor();
    EXPECT_EQ(SynGame_GetEvtBitFlg(180), 0) << "tree 0 is never a monster";
    const int monsters = flagsSet(17);
    EXPECT_GE(monsters, 2) << seed;
    EXPECT_LE(monsters, 5) << seed;
    int special = 0;
    for (FieldGimmick* g : made(FieldExtraGenerator::kTreeDef)) {
      auto* tree = dynamic_cast<FieldGimmickTree*>(g);
      // Stops the test before the pointer is used if a gimmick of the tree definition is of
      // another class.
      ASSERT_NE(tree, nullptr);
      if (tree->GetEndFlag() == FieldExtraGenerator::kSpecialTreeFlag) ++special;
    }
    EXPECT_EQ(special, 1) << seed;
    EXPECT_EQ(static_cast<int>(made(FieldExtraGenerator::kTreeDef).size()), 17 - monsters) << seed;
  }
  SynGame_SetEvtBitFlg(FieldExtraGenerator::kSpecialTreeFlag, 1);
  // Leaves the special flag set while it removes the monster flags. No seed is set for this floor
  // because the expectation holds for any draw.
  clearFlags();
  gimmicks.ExitMap();
  extra.InitFloor();
  for (FieldGimmick* g : made(FieldExtraGenerator::kTreeDef)) {
    EXPECT_EQ(static_cast<FieldGimmickTree*>(g)->GetEndFlag(), -1);
  }
  SynGame_SetEvtBitFlg(FieldExtraGenerator::kSpecialTreeFlag, 0);
}

TEST_F(FieldExtraGeneratorTest, NeitherInKeyWorldsNorWithoutPlayerPoints) {
  struct Case {
    const char* map;
    // Either condition alone must stop both populations, so each map is tried once in a key world
    // and once without a player point. The last case meets both conditions but its map has no
    // population.
    bool keyWorld, playerPoint;
  } cases[] = {{"DDE03", true, true}, {"CDC01", true, true}, {"DDE03", false, false}, {"CDC01", false, false},
               {"MAA08", false, true}};
  for (const Case& c : cases) {
    map = c.map;
    keyWorld = c.keyWorld;
    playerPoint = c.playerPoint;
    extra.InitFloor();
    EXPECT_EQ(flagsSet(17), 0) << c.map;
    EXPECT_EQ(objects.GetGimmickCount(), 0u) << c.map;
  }
}

// The player type is shared game state, so the old value is kept and put back. The base is what
// the clothes number is added to: type 1 with clothes 2 gives resource 23, as the stage test below
// expects.
TEST(FieldExtraGeneratorPlayerTest, PlayerBaseResourceFollowsThePlayerType) {
  const signed char kept = SynGame_GetPlayerType();
  struct Case {
    signed char type;
    int base;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 21}}) {
    SynGame_SetPlayerType(c.type);
    EXPECT_EQ(FieldExtraGenerator::GetPlayerBaseResId(), c.base) << "type " << int(c.type);
  }
  SynGame_SetPlayerType(kept);
}

TEST_F(FieldExtraGeneratorTest, ThePlayerStartsAtTheListedPointOrTheDodozPointOfItsNumber) {
  for (int i = 0; i < 3; ++i) {
    FieldObjectPosData::OBJECT_POS_DATA p;
    p.pos = Vector3(100.0f * i, 0, 7.0f);
    pos.playerNulls.push_back(p);
  }
  FieldObjectPosData::OBJECT_POS_DATA dodoz;
  // The point's number, 14, differs from its place in the list, 0, so the checks can tell which of
  // the two GetPlayerNullIdx returns: it is the place.
  dodoz.index = 14;
  dodoz.pos = Vector3(-5, 0, -6);
  pos.dodozNulls.push_back(dodoz);
  int start = 2, kind = 1;
  FieldExtraGenerator::Links& l = extra.links();
  // Captured by reference, so changing start or kind below takes effect at the next InitFloor
  // without setting the links again.
  l.startPoint = [&start] { return start; };
  l.startKind = [&kind] { return kind; };
  // Encodes x in the area id so that the result shows which point was used: x 200 gives 1200, x -5
  // gives 995.
  l.areaOf = [](float x, float) { return static_cast<int>(x) + 1000; };
  map = "MAA08";
  extra.InitFloor();
  EXPECT_EQ(extra.GetPlayerNullIdx(), 2);
  EXPECT_EQ(extra.GetPlayerStartAreaId(), 1200) << "the area of the point's x and z";
  ASSERT_NE(extra.GetPlayerStartNull(), nullptr);
  EXPECT_EQ(extra.GetPlayerStartNull()->pos.x, 200.0f);
  std::vector<int> used{5};
  extra.GetUseNullList(&used);
  // The used index is appended; what the caller already had in the list stays in front.
  EXPECT_EQ(used, (std::vector<int>{5, 2}));

  // An index beyond the points, or none, changes nothing; leaving the floor clears both.
  for (int bad : {3, -1}) {
    start = bad;
    extra.InitFloor();
    EXPECT_EQ(extra.GetPlayerNullIdx(), 2) << bad;
  }
  extra.ExitFloor();
  EXPECT_EQ(extra.GetPlayerNullIdx(), -1);
  EXPECT_EQ(extra.GetPlayerStartAreaId(), -1);
  EXPECT_EQ(extra.GetPlayerStartNull(), nullptr);

  // The Dodoz spell arrives at the Dodoz point whose number is the start index.
  kind = 3;
  start = 14;
  extra.InitFloor();
  EXPECT_EQ(extra.GetPlayerNullIdx(), 0);
  EXPECT_EQ(extra.GetPlayerStartAreaId(), 995);
  start = 15;
  // An InitFloor that finds no point keeps the earlier result, as the loop above shows for listed
  // points. The floor is therefore left first, so that -1 can only come from the failed search for
  // 15.
  extra.ExitFloor();
  extra.InitFloor();
  EXPECT_EQ(extra.GetPlayerNullIdx(), -1) << "no Dodoz point of that number";
}

namespace {

// Stands for the field controller's player: the steps the stage takes on it, in order.
class LentPlayer : public FieldObject {
public:
  // The log is borrowed, not owned, and has to outlive the player; the test declares it first for
  // that reason.
  explicit LentPlayer(std::vector<std::string>* log) : FieldObject(OBJECT_TYPE_PLAYER), m_log(log) {}
  void init(int arg) override { m_log->push_back("make " + std::to_string(arg)); }
  void exit() override { m_log->push_back("delete"); }
  // Still calls the base after logging, since the test also asks isActive().
  void setActive(bool on) override {
    m_log->push_back(on ? "show" : "hide");
    FieldObject::setActive(on);
  }

private:
  std::vector<std::string>* m_log;
};

// Turns a slot without a path into an empty string, so loaded and released slots can be compared
// the same way.
std::string slotPath(const FieldResManager& res, int slot) { return res.getPath(slot).value_or(""); }

}  // namespace

// A stage runs LoadStage, InitStage, then InitMap and ExitMap for each map, then ExitStage.
// Loading only fills the figure's slot; the player is made once by InitStage, shown and hidden per
// map, and deleted at the end. Type 1 with clothes 2 loads figure 23 from "vuse/vuse02".
TEST_F(FieldExtraGeneratorTest, TheStageMakesThePlayerEachMapShowsItAndTheStageEndDeletesIt) {
  const signed char keptType = SynGame_GetPlayerType();
  const int keptClothes = SynGame_GetPlayerClothes();
  std::vector<std::string> log;
  LentPlayer player(&log);
  extra.links().objects = &objects;
  extra.links().player = &player;
  extra.links().playerStartFlags = [&log] { log.push_back("flags"); };
  struct Case {
    signed char type;
    int clothes;
    int figure;
  };
  // Each round is a stage: the second enters again after the first has ended.
  for (const Case& c : {Case{0, 3, 3}, Case{1, 2, 23}}) {
    SCOPED_TRACE(c.figure);
    log.clear();
    SynGame_SetPlayerType(c.type);
    SynGame_SetPlayerClothes(c.clothes);
    extra.LoadStage();
    EXPECT_EQ(extra.GetPlayerResId(), c.figure);
    EXPECT_EQ(slotPath(res, c.figure), "3D/chara/player/" + std::string(c.type == 0 ? "eyo/eyo0" : "vuse/vuse0") +
                                           std::to_string(c.clothes));
    EXPECT_TRUE(log.empty()) << "loading makes nothing yet";
    EXPECT_TRUE(extra.InitStage());
    EXPECT_EQ(slotPath(res, FieldResManager::kSlotActionIconA), "3D/object/o_actioniconA/o_actioniconA");
    EXPECT_EQ(objects.GetPlayer(), &player);
    EXPECT_EQ(objects.GetObjectCount(FieldObjectManager::LIST_PLAYER), 1u);
    // Two maps in one stage show that changing the map hides and shows the same player and does
    // not make it again.
    for (int map = 0; map < 2; ++map) {
      EXPECT_TRUE(extra.InitMap());
      EXPECT_TRUE(player.isActive());
      extra.ExitMap();
      EXPECT_FALSE(player.isActive());
    }
    extra.ExitStage();
    // The order matters as much as the steps: the start flags are set before each show, and the
    // player is hidden before it is deleted.
    const std::vector<std::string> steps = {"make " + std::to_string(c.figure), "flags", "show", "hide", "flags",
                                            "show", "hide", "delete"};
    EXPECT_EQ(log, steps);
    EXPECT_EQ(objects.GetPlayer(), nullptr) << "the lent player is let go, not destroyed";
    EXPECT_EQ(slotPath(res, c.figure), "");
    EXPECT_EQ(slotPath(res, FieldResManager::kSlotActionIconA), "");
  }
  // Without a player the map steps touch nothing.
  log.clear();
  extra.links().player = nullptr;
  EXPECT_TRUE(extra.InitMap());
  extra.ExitMap();
  extra.ExitStage();
  EXPECT_TRUE(log.empty());
  SynGame_SetPlayerType(keptType);
  SynGame_SetPlayerClothes(keptClothes);
}

// The draws decide exactly: 2 + RandInt(2) armors, a repeated armor giving way to the lowest free
// one; with flag 1560 set, 3 + RandInt(3) trees; every piece turned half a turn from its point.
TEST_F(FieldExtraGeneratorTest, TheDrawsDecideExactlyWhichStandAsMonsters) {
  int collisions = 0;
  int threes = 0;
  // Seeds spread over the range: small seeds give small first draws.
  for (unsigned n = 1; n <= 40; ++n) {
    // The step spreads the seeds from 5000011 up to 200000440, which stays below the modulus.
    const unsigned seed = n * 5000011u % 2147483647u;
    clearFlags();
    gimmicks.ExitMap();
    Vop::Random::SetSeed(seed);
    std::vector<bool> expected(8, false);
    // Repeats the generator's draws by hand in the same order, first the count of 2 or 3, then one
    // index per monster. One extra draw on either side would shift all later ones.
    const int count = Vop::Random::RandInt(2) + 2;
    threes += count == 3 ? 1 : 0;
    for (int k = 0; k < count; ++k) {
      // This n hides the loop's n; the seed was taken from the outer one before.
      const int n = Vop::Random::RandInt(8);
      if (!expected[static_cast<std::size_t>(n)]) {
        expected[static_cast<std::size_t>(n)] = true;
        continue;
      }
      ++collisions;
      // A repeated index takes the lowest free armor instead of drawing again: draws 5 and 5 give
      // armors 5 and 0.
      for (std::size_t i = 0; i < expected.size(); ++i) {
        if (!expected[i]) {
          expected[i] = true;
          break;
        }
      }
    }
    // Seeding again lets InitFloor see the same sequence that the prediction used up.
    Vop::Random::SetSeed(seed);
    extra.InitFloor();
    for (int n = 0; n < 8; ++n) EXPECT_EQ(SynGame_GetEvtBitFlg(180 + n) != 0, expected[static_cast<std::size_t>(n)]) << seed;
    for (FieldGimmick* g : made(FieldExtraGenerator::kArmorDef)) {
      // Half a turn may come out as plus or minus pi, hence the absolute value.
      EXPECT_NEAR(std::fabs(g->getRot().y), 3.14159265f, 1e-4f) << "turned half a turn from its point";
    }
  }
  // Make sure the seeds really reached both the repeated-index branch and the count of three;
  // without them the comparison could pass without testing either.
  EXPECT_GT(collisions, 0) << "some seed repeats an armor";
  EXPECT_GT(threes, 0);

  map = "CDC01";
  SynGame_SetEvtBitFlg(FieldExtraGenerator::kSpecialTreeFlag, 1);
  for (unsigned n = 1; n <= 12; ++n) {
    const unsigned seed = n * 5000011u % 2147483647u;
    clearFlags();
    gimmicks.ExitMap();
    Vop::Random::SetSeed(seed);
    // Only the number of monsters is predicted here, 3 to 5; which trees they are is left to the
    // shuffle check below.
    const int m = Vop::Random::RandInt(3) + 3;
    Vop::Random::SetSeed(seed);
    extra.InitFloor();
    EXPECT_EQ(flagsSet(17), m) << seed;
  }
  // The shuffle reaches every place: over enough floors each tree, the last one too, hides a
  // monster at least once.
  std::vector<int> hid(17, 0);
  for (unsigned n = 1; n <= 80; ++n) {
    clearFlags();
    gimmicks.ExitMap();
    Vop::Random::SetSeed(n * 7919u);
    // The second engine is seeded too, so the run repeats exactly. With at least 3 monsters a
    // floor, 80 floors give 240 or more over 17 trees, about 14 each.
    Vop::Random::Corvane::engine().seed(n * 104729u);
    extra.InitFloor();
    for (int t = 0; t < 17; ++t) hid[static_cast<std::size_t>(t)] += SynGame_GetEvtBitFlg(180 + t) != 0 ? 1 : 0;
  }
  for (int t = 0; t < 17; ++t) EXPECT_GT(hid[static_cast<std::size_t>(t)], 0) << "tree " << t;
  SynGame_SetEvtBitFlg(FieldExtraGenerator::kSpecialTreeFlag, 0);
}
