/*
 * Checks the manager that creates, runs and removes the schemes of a field map. LoadMap chooses
 * schemes from the map key, key kind and demo state; InitMap then starts them, and ExitMap ends
 * and deletes them. The village scheme draws two spots on the first visit and stores them in the
 * global save data, so the fixture clears that data around each test. Logging schemes added by
 * hand show the order of the calls.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldSchemeManager.h"

namespace {

// A scheme that records its steps into a shared log under its name.
class LoggingScheme : public FieldScheme {
public:
  // The log is borrowed, and the destructor still writes to it, so it has to outlive the scheme.
  // Tests declare it before the manager for that reason.
  LoggingScheme(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
  ~LoggingScheme() override { m_log->push_back(m_name + " deleted"); }
  void InitMap() override { m_log->push_back(m_name + " InitMap"); }
  void ExitFloor() override { m_log->push_back(m_name + " ExitFloor"); }
  void ExitMap() override { m_log->push_back(m_name + " ExitMap"); }
  void Update() override { m_log->push_back(m_name + " Update"); }

private:
  std::string m_name;
  std::vector<std::string>* m_log;
};

class FieldSchemeManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // With all flags at zero the village counts as not visited yet, which makes InitMap draw new
    // spots.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    // Routes 2601-2604: one point each, at x = 10 * spot.
    for (int g = 0; g < 4; ++g) {
      FieldObjectPosData::OBJECT_POS_DATA d;
      d.pointId = static_cast<int16_t>(2601 + g);
      d.pos = Vop::Mobile::Vector3(10.0f * static_cast<float>(g), 0.0f, 1.0f);
      d.rot.y = 0.5f;
      pos.AddNullData(d);
    }
  }
  void TearDown() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }

  // The getters are called later by the manager and read the fixture's own members through this,
  // so a manager must not outlive the fixture.
  FieldSchemeManager::Links links(const char* map, int keyKind = 0, bool demo = false) {
    FieldSchemeManager::Links l;
    l.mapKey = [map] { return map; };
    l.keyKind = [keyKind] { return keyKind; };
    l.demo = [demo] { return demo; };
    l.posData = [this] { return &pos; };
    l.gimmicks = [this] { return &gimmicks; };
    return l;
  }
  // The spots the village drew: monster spot from bits 180-183, gimmick spot from 184-187.
  static int bitSpot(int base) {
    int found = -1;
    for (int i = 0; i < 4; ++i) {
      if (SynGame_GetEvtBitFlg(base + i) != 0) {
        EXPECT_EQ(found, -1) << "one bit of " << base;
        found = i;
      }
    }
    return found;
  }

  FieldObjectPosData pos;
  FieldGimmickGenerator gimmicks;
};

TEST_F(FieldSchemeManagerTest, VillageSchemeByMapKeyAndKeyKind) {
  struct Case {
    const char* map;
    int keyKind;
    bool demo;
    int schemes;
  };
  // Key kinds 0 and 1 give the scheme and kinds 2 to 5 do not. A demo blocks it even with the
  // right map and kind 0.
  const Case cases[] = {
      {"DWA01", 0, false, 1}, {"XDWA01B", 0, false, 1},  // anywhere in the key
      {"DWA02", 0, false, 0}, {"DWA01", 1, false, 1},    // a scenario key is the normal map
      {"DWA01", 2, false, 0}, {"DWA01", 3, false, 0}, {"DWA01", 4, false, 0}, {"DWA01", 5, false, 0},
      {"DWA01", 0, true, 0},
  };
  for (const Case& c : cases) {
    FieldSchemeManager manager(links(c.map, c.keyKind, c.demo));
    manager.LoadMap();
    EXPECT_EQ(manager.GetCount(), c.schemes) << c.map << " key " << c.keyKind << " demo " << c.demo;
    manager.ExitMap();
    EXPECT_EQ(manager.GetCount(), 0);
  }
}

TEST_F(FieldSchemeManagerTest, FirstVisitDrawsTheSpotsLaterVisitsKeepThem) {
  for (unsigned seed : {1u, 2u, 3u, 77u, 1000u, 123456u}) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    // The monster spot is drawn first, then the gimmick's offset from it.
    Vop::Random::SetSeed(seed);
    const int drawnMonster = Vop::Random::RandInt(4);
    // The offset is 1 to 3, so adding it modulo 4 can't lead back to the monster's spot. With
    // monster 2 and a second draw of 1, the gimmick gets (2 + 1 + 1) % 4 = 0.
    const int drawnGimmick = (drawnMonster + Vop::Random::RandInt(3) + 1) % 4;
    Vop::Random::SetSeed(seed);
    FieldSchemeManager manager(links("DWA01"));
    manager.LoadMap();
    manager.InitMap();
    const int m = SynGame_GetEvtNumFlg(29);
    const int g = SynGame_GetEvtNumFlg(30);
    // Flags hold the spot plus one, which leaves 0 for "not drawn". Spots 2 and 0 are stored as 3
    // and 1, while the event bits count from 0: bits 182 and 184.
    EXPECT_EQ(m, drawnMonster + 1) << "seed " << seed;
    EXPECT_EQ(g, drawnGimmick + 1) << "seed " << seed;
    ASSERT_GE(m, 1);
    ASSERT_LE(m, 4);
    ASSERT_GE(g, 1);
    ASSERT_LE(g, 4);
    EXPECT_NE(m, g) << "the gimmick never stands on the monster's spot";
    EXPECT_EQ(bitSpot(180), m - 1);
    EXPECT_EQ(bitSpot(184), g - 1);
    // Without a resource manager the gimmick's model cannot load, so none is placed.
    std::vector<FieldGimmick*> made;
    gimmicks.GetGimmick(133, made);
    EXPECT_TRUE(made.empty());
    manager.ExitMap();

    // The next visit draws nothing and keeps the spots.
    Vop::Random::SetSeed(seed + 1);
    // The generator's state changes with a draw, so an equal seed after InitMap proves that none
    // was made.
    const unsigned before = Vop::Random::Seed();
    FieldSchemeManager again(links("DWA01"));
    again.LoadMap();
    again.InitMap();
    EXPECT_EQ(Vop::Random::Seed(), before);
    EXPECT_EQ(SynGame_GetEvtNumFlg(29), m);
    EXPECT_EQ(SynGame_GetEvtNumFlg(30), g);
  }
}

TEST_F(FieldSchemeManagerTest, SavedSpotsOutsideTheirRangeAreDrawnAnew) {
  struct Case {
    int monster, gimmick;
  };
  // Each row has one value outside 1 to 4: the monster's in the first and last, the gimmick's in
  // the others. One bad value is enough for a new draw, and no seed is set, so range and
  // difference are checked instead of exact spots.
  const Case cases[] = {{5, 2}, {2, 0}, {2, 9}, {200, 1}};
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynGame_SetEvtNumFlg(29, static_cast<unsigned char>(c.monster));
    SynGame_SetEvtNumFlg(30, static_cast<unsigned char>(c.gimmick));
    FieldSchemeManager manager(links("DWA01"));
    manager.LoadMap();
    manager.InitMap();
    EXPECT_GE(SynGame_GetEvtNumFlg(29), 1);
    EXPECT_LE(SynGame_GetEvtNumFlg(29), 4);
    EXPECT_GE(SynGame_GetEvtNumFlg(30), 1);
    EXPECT_LE(SynGame_GetEvtNumFlg(30), 4);
    EXPECT_NE(SynGame_GetEvtNumFlg(29), SynGame_GetEvtNumFlg(30));
  }
}

TEST_F(FieldSchemeManagerTest, ExitsRunInReverseOrderAndEmptyTheList) {
  std::vector<std::string> log;
  FieldSchemeManager manager;
  // Add takes ownership and returns the index, which Get accepts from 0 to count - 1.
  EXPECT_EQ(manager.Add(std::make_unique<LoggingScheme>("a", &log)), 0);
  EXPECT_EQ(manager.Add(std::make_unique<LoggingScheme>("b", &log)), 1);
  EXPECT_NE(manager.Get(1), nullptr);
  EXPECT_EQ(manager.Get(2), nullptr);
  EXPECT_EQ(manager.Get(-1), nullptr);
  EXPECT_TRUE(manager.InitMap());
  manager.Update();
  manager.ExitFloor();
  manager.ExitMap();
  // InitMap and Update go forwards, the exits backwards. Both ExitMap calls come before the first
  // deletion, so a scheme can still reach the others while it leaves the map.
  const std::vector<std::string> expected = {"a InitMap", "b InitMap", "a Update",  "b Update", "b ExitFloor",
                                             "a ExitFloor", "b ExitMap", "a ExitMap", "b deleted", "a deleted"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(manager.GetCount(), 0);
}

}  // namespace
