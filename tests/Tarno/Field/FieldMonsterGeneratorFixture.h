/*
 * Extends the monster fixture with a generator that has a map loaded, three placement points and
 * hooks answering from plain fields. SetUp builds the points, installs the sources for scheduler,
 * group and generator, and loads the map last. A test then calls addTables for encounter data,
 * takes a request from record() and either adds it to the list and drives the generator's passes
 * itself, or lets build() carry it through to a standing group. The count and recordOf helpers
 * read the resulting record states.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "FieldMonsterFixture.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterPlaceListBase.h"
#include "Tarno/Field/FieldMonsterResManager.h"
#include "Tarno/Field/FieldMonsterScheduler.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldResManager.h"

namespace generator_test {

using monster_test::kKindRank0;
using monster_test::MonsterFixture;
using Vop::Mobile::Vector3;
using Gen = FieldMonsterGenerator;

// A map with a route of three monster points (tagged 1, untagged, 2) at x = 0, 100, 200, one
// group record of n members of kind 10 (singles 1-4) and one encounter row whose schedule is
// appear type 1 everywhere (or 8 at schedule point 1).
class GeneratorTest : public MonsterFixture {
protected:
  void SetUp() override {
    // The base goes first: kinds, links and services must exist before the generator is used
    // below.
    MonsterFixture::SetUp();
    for (int i = 0; i < 3; ++i) {
      FieldObjectPosData::OBJECT_POS_DATA d;
      d.pos = Vector3(100.0f * static_cast<float>(i), 0, 0);
      d.pointId = 4;
      // Gives posId 1, -1 and 2 for points 0, 1 and 2.
      d.posId = static_cast<int16_t>(i == 0 ? 1 : (i == 2 ? 2 : -1));
      d.area = 0;
      pos.monsterNulls.push_back(d);
    }
    FieldMonsterScheduler::Source src;
    // Returns the fixture's own object, so points a test adds later are seen without setting the
    // source again.
    src.posData = [this] { return &pos; };
    src.timePoint = [this] { return clock; };
    FieldMonsterScheduler::SetSource(src);
    FieldMonsterGroup::Field gf;
    gf.weatherState = [this] { return weather; };
    FieldMonsterGroup::SetField(gf);

    Gen::Field f;
    f.objects = &objects;
    f.posData = [this] { return &pos; };
    f.res = &res;
    f.playerPos = [this] { return playerPos; };
    f.playerArea = [] { return 0; };
    f.schedulePoint = [this] { return clock; };
    f.weatherState = [this] { return weather; };
    // At most one flag counts as met. The default metFlag of -1 matches no flag number from 0 up.
    f.encountFlag = [this](int flag) { return flag == metFlag; };
    f.placeListChoice = [this] { return choice; };
    generator.SetField(f);
    // Has to follow SetField, because loading the map asks the hooks, placeListChoice among them.
    generator.LoadMap();
  }
  // Undoes SetUp from the inside out: groups before the map, then the static sources whose lambdas
  // point into this fixture, and the base last because it drops the links.
  void TearDown() override {
    objects.DeleteMonsterGroupAll();
    generator.ExitMap();
    FieldMonsterScheduler::SetSource(FieldMonsterScheduler::Source());
    FieldMonsterGroup::SetField(FieldMonsterGroup::Field());
    MonsterFixture::TearDown();
  }

  // The ids chain together: row 3 names group 7, whose members name singles 1 to `members`. Four
  // singles exist, so `members` should stay within 0 to 4. The row's appearance rate is left at 0;
  // tests that want it drawn raise it.
  void addTables(int members, int appearAtOne = 1) {
    FieldEncountData* data = generator.GetEncountData();
    for (int i = 1; i <= 4; ++i) {
      FieldEncountData::SINGLE_MONSTER_DATA s = monster_test::record(kKindRank0);
      s.id = static_cast<int16_t>(i);
      data->AddSingleMonsterData(s);
    }
    FieldEncountData::GROUP_MONSTER_DATA g{};
    g.id = 7;
    g.waitFormation = 5;
    g.moveFormation = 2;
    g.speed = 2.0f;
    g.moveRadius = 100;
    for (int i = 0; i < members; ++i) g.member[i] = {static_cast<uint16_t>(i + 1), 1.0f};
    data->AddGroupMonsterData(g);
    FieldEncountData::ENCOUNT_TABLE_DATA row{};
    row.id = 3;
    row.groupMonsterId = 7;
    row.route = 4;
    for (auto& b : row.schedule) b = {1, 90.0f, 1, 1};
    // Entry 0 belongs to schedule point 1, which is where `clock` starts.
    row.schedule[0].appearType = static_cast<uint16_t>(appearAtOne);
    data->AddEncountData(row);
  }
  // Uses the ids of addTables, so the two must be changed together. It shares its name with the
  // single-monster builder, which is why that one is called with its namespace. A point of -1
  // means no placement point.
  Gen::GENERATE_DATA record(int point = 0) const {
    Gen::GENERATE_DATA r;
    r.pointIndex = point;
    r.route = 4;
    r.encountId = 3;
    r.groupMonsterId = 7;
    r.schedulePoint = 1;
    r.weatherState = 0;
    return r;
  }
  // Builds a record at once, as an area set-up does; answers its group.
  FieldMonsterGroup* build(Gen::GENERATE_DATA r) {
    // Goes through the real list, so a full list shows up as a failed expectation.
    EXPECT_TRUE(generator.AddGenerateDataList(r));
    generator.LoadMonsterResource(false);
    for (Gen::GENERATE_DATA& g : generator.GenerateDataList()) {
      // Takes the first placed record, not necessarily r. A record still in STATE_PLACED earlier
      // in the list would be built instead, so call this with no other one waiting.
      if (g.state != Gen::STATE_PLACED) continue;
      g.objectIndex = generator.MonsterGenerate(g);
      if (g.objectIndex != -1) g.state = Gen::STATE_BUILT;
      return objects.GetMonsterGroup(g.objectIndex);
    }
    return nullptr;
  }
  // Writes the distances by member index; the group must have at least d.size() members. A later
  // CheckGenerateDataList measures again and replaces them.
  static void setDist(FieldMonsterGroup* g, std::vector<float> d) {
    for (std::size_t i = 0; i < d.size(); ++i) g->GetMember(i)->mPlayerDist = d[i];
  }
  // The pointer goes into the generator's list: rebuilding or sorting the list may put another
  // record behind it. Null if no record has the state.
  const Gen::GENERATE_DATA* recordOf(int state) const {
    for (const Gen::GENERATE_DATA& r : generator.GetGenerateDataList())
      if (r.state == state) return &r;
    return nullptr;
  }
  int count(int state) const {
    int n = 0;
    for (const Gen::GENERATE_DATA& r : generator.GetGenerateDataList()) n += r.state == state ? 1 : 0;
    return n;
  }

  FieldObjectPosData pos;
  FieldResManager res;
  int clock = 1;
  int weather = 0;
  int metFlag = -1;
  Vector3 playerPos;
  Gen::PlaceListChoice choice;
};

}  // namespace generator_test
