/*
 * Drives a FieldObjectManager with objects that write the calls they receive into a string log,
 * then compares that log, the returned slot numbers, the icon flag and hit results with expected
 * values. Objects are mostly handed over by unique_ptr, so later checks reach them through raw
 * pointers taken beforehand or through the manager's getters. The log has to outlive the manager,
 * because objects still held write their exit lines while it is destroyed. The early tests cover
 * slots, visiting order and ownership; the later ones cover move hits and the two searches of the
 * monster list, which must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPlayer.h"

namespace {

using Log = std::vector<std::string>;

// Records what the manager asks of it, under its own name.
class RecordingObject : public FieldObject {
public:
  // The log is borrowed, so it has to outlive this object and the manager that holds it.
  RecordingObject(eOBJECT_TYPE type, std::string name, Log* log)
      : FieldObject(type), m_name(std::move(name)), m_log(log) {}
  // The argument is the number given when the object was added: AddPlayer(owned, 4) logs "init
  // lent 4".
  void init(int arg) override { m_log->push_back("init " + m_name + " " + std::to_string(arg)); }
  void exit() override { m_log->push_back("exit " + m_name); }
  void update() override { m_log->push_back("update " + m_name); }
  void pause(bool on) override { m_log->push_back(std::string(on ? "pause " : "resume ") + m_name); }
  void updateAlpha() override { m_log->push_back("alpha " + m_name); }

private:
  std::string m_name;
  Log* m_log;
};

// Logs by the number a FieldNpc already carries instead of a name. The init argument and the pause
// flag are dropped, so its lines cannot tell pausing from resuming.
class RecordingNpc : public FieldNpc {
public:
  RecordingNpc(int no, Log* log) : FieldNpc(no), m_log(log) {}
  void init(int) override { m_log->push_back("init npc " + std::to_string(GetNpcNo())); }
  void exit() override { m_log->push_back("exit npc " + std::to_string(GetNpcNo())); }
  void update() override { m_log->push_back("update npc " + std::to_string(GetNpcNo())); }
  void pause(bool) override { m_log->push_back("pause npc " + std::to_string(GetNpcNo())); }
  void updateAlpha() override { m_log->push_back("alpha npc " + std::to_string(GetNpcNo())); }

private:
  Log* m_log;
};

// Sets the active state before the manager sees the object. An inactive one is passed over by the
// frame passes unless it is added as the player or the giant monster.
std::unique_ptr<RecordingObject> object(FieldObject::eOBJECT_TYPE type, const std::string& name, Log* log,
                                        bool active = true) {
  auto o = std::make_unique<RecordingObject>(type, name, log);
  o->setActive(active);
  return o;
}

std::unique_ptr<RecordingNpc> npc(int no, Log* log, bool active = true) {
  auto o = std::make_unique<RecordingNpc>(no, log);
  o->setActive(active);
  return o;
}

TEST(FieldObjectManagerTest, DeletedSlotIsTakenAgainBeforeTheListGrows) {
  Log log;
  FieldObjectManager manager;
  EXPECT_EQ(manager.AddNpc(npc(10, &log), 0), 0);
  EXPECT_EQ(manager.AddNpc(npc(11, &log), 0), 1);
  EXPECT_EQ(manager.AddNpc(npc(12, &log), 0), 2);
  // Leaves a hole instead of closing the gap: 12 keeps slot 2, so numbers handed out earlier stay
  // valid. The next NPC fills slot 1, and with no hole left the one after goes to slot 3.
  manager.DeleteNpc(1);
  EXPECT_EQ(manager.GetNpc(1), nullptr);
  EXPECT_EQ(manager.AddNpc(npc(13, &log), 0), 1);
  EXPECT_EQ(manager.AddNpc(npc(14, &log), 0), 3);
  EXPECT_EQ(manager.GetNpc(1)->GetNpcNo(), 13);
  EXPECT_EQ(manager.GetNpc(2)->GetNpcNo(), 12);
  // The deletion itself ran exit; putting 13 into the slot must not run it a second time.
  EXPECT_EQ(std::count(log.begin(), log.end(), "exit npc 11"), 1);
  // The front slot is searched too.
  manager.DeleteNpc(0);
  EXPECT_EQ(manager.AddNpc(npc(15, &log), 0), 0);
  ASSERT_NE(manager.GetNpc(0), nullptr);
  EXPECT_EQ(manager.GetNpc(0)->GetNpcNo(), 15);
}

TEST(FieldObjectManagerTest, DeletingAnEmptyOrForeignSlotChangesNothingButItemsStillMarkTheIcons) {
  struct Case {
    int slot;
  };
  // A slot already vacated, one below the range, one just past the two entries, and one far beyond
  // them.
  const Case cases[] = {{1}, {-1}, {2}, {99}};
  for (const Case& c : cases) {
    Log log;
    FieldObjectManager manager;
    manager.AddNpc(npc(1, &log), 0);
    manager.AddNpc(npc(2, &log), 0);
    manager.AddItem(object(FieldObject::OBJECT_TYPE_ITEM, "item0", &log), 0);
    manager.AddItem(object(FieldObject::OBJECT_TYPE_ITEM, "item1", &log), 0);
    // Vacates slot 1 in both lists, so the first case meets a hole while slot 0 stays filled as a
    // witness.
    manager.DeleteNpc(1);
    manager.DeleteItem(1);
    log.clear();
    // The flag lives outside the manager and would carry over from the setup above and from the
    // case before.
    SynGame_SetEvtBitFlg(FieldObjectManager::kObjectIconFlag, 0);
    manager.DeleteNpc(c.slot);
    EXPECT_EQ(SynGame_GetEvtBitFlg(FieldObjectManager::kObjectIconFlag), 0) << c.slot;
    // The item deletion comes second on purpose: it raises the flag even when it removes nothing,
    // after which the NPC deletion could no longer be shown to leave it alone.
    manager.DeleteItem(c.slot);
    EXPECT_EQ(SynGame_GetEvtBitFlg(FieldObjectManager::kObjectIconFlag), 1) << c.slot;
    EXPECT_TRUE(log.empty()) << c.slot;
    EXPECT_NE(manager.GetNpc(0), nullptr);
    EXPECT_NE(manager.GetItem(0), nullptr);
  }
}

TEST(FieldObjectManagerTest, AddingGimmicksItemsAndGroupsMarksTheIconsNpcsDoNot) {
  struct Case {
    const char* kind;
    bool marks;
  };
  const Case cases[] = {{"gimmick", true}, {"item", true},     {"group", true},
                        {"npc", false},    {"surface", false}, {"master", false}};
  for (const Case& c : cases) {
    Log log;
    FieldObjectManager manager;
    // A new manager does not reset this shared flag, so without the line a marking kind would make
    // the next case look marked too.
    SynGame_SetEvtBitFlg(FieldObjectManager::kObjectIconFlag, 0);
    const std::string kind = c.kind;
    if (kind == "gimmick") manager.AddGimmick(object(FieldObject::OBJECT_TYPE_GIMMICK, "g", &log), 4);
    if (kind == "item") manager.AddItem(object(FieldObject::OBJECT_TYPE_ITEM, "i", &log), 4);
    if (kind == "group") manager.AddMonsterGroup(std::make_unique<FieldMonsterGroup>());
    if (kind == "npc") manager.AddNpc(npc(1, &log), 4);
    if (kind == "surface") manager.AddObjectSurface(object(FieldObject::OBJECT_TYPE_SURFACE, "s", &log), 4);
    if (kind == "master") manager.AddForeignMaster(object(FieldObject::OBJECT_TYPE_NPC, "m", &log), 4);
    EXPECT_EQ(SynGame_GetEvtBitFlg(FieldObjectManager::kObjectIconFlag), c.marks ? 1 : 0) << kind;
  }
}

// A manager filled with one active object of several kinds plus an idle gimmick and an idle NPC.
// The log is declared before the manager because members are destroyed in reverse order and the
// objects write to it on exit. The running query captures this, so a Stage must not be copied or
// moved.
struct Stage {
  Log log;
  FieldObjectManager manager;
  bool running = true;

  Stage() {
    // Reads the member at the time of the call, so a test can stop the stage after construction by
    // setting running to false.
    manager.SetRunningQuery([this] { return running; });
    manager.AddPlayer(object(FieldObject::OBJECT_TYPE_PLAYER, "player", &log, false), 0);
    manager.AddGimmick(object(FieldObject::OBJECT_TYPE_GIMMICK, "gimmick", &log), 0);
    manager.AddGimmick(object(FieldObject::OBJECT_TYPE_GIMMICK, "idle-gimmick", &log, false), 0);
    manager.AddNpc(npc(7, &log), 0);
    manager.AddNpc(npc(8, &log, false), 0);
    manager.AddForeignMaster(object(FieldObject::OBJECT_TYPE_NPC, "master", &log), 0);
    manager.AddItem(object(FieldObject::OBJECT_TYPE_ITEM, "item", &log), 0);
    manager.AddObjectSurface(object(FieldObject::OBJECT_TYPE_SURFACE, "surface", &log), 0);
    // Drops the init lines, so a test sees just what its own calls cause.
    log.clear();
  }
};

TEST(FieldObjectManagerTest, FrameVisitsActiveObjectsInKindOrderAndThePlayerAlways) {
  Stage stage;
  // The giant monster, inactive, is visited as the player is.
  stage.manager.AddTera(object(FieldObject::OBJECT_TYPE_MONSTER, "tera", &stage.log, false));
  // The idle gimmick and NPC 8 leave no line, while the equally inactive player and giant monster
  // do.
  stage.manager.Update();
  EXPECT_EQ(stage.log, (Log{"update player", "update tera", "update gimmick", "update npc 7", "update master",
                            "update item", "update surface"}));
  stage.log.clear();
  // Fading and pausing take the item before the master and skip the surface, whereas the update
  // takes the master first and includes the surface.
  stage.manager.UpdateAlpha();
  EXPECT_EQ(stage.log,
            (Log{"alpha player", "alpha tera", "alpha gimmick", "alpha npc 7", "alpha item", "alpha master"}));
  stage.log.clear();
  stage.manager.Pause(true);
  EXPECT_EQ(stage.log,
            (Log{"pause player", "pause tera", "pause gimmick", "pause npc 7", "pause item", "pause master"}));
}

// Asks for a step sound each time it is updated.
class SoundingNpc : public RecordingNpc {
public:
  using RecordingNpc::RecordingNpc;
  // Logs the update first, then files the request. The request is not played here: the manager
  // passes it to the NPC sound player later in the same Update.
  void update() override {
    RecordingNpc::update();
    SetNpcSE(5, 0.5f, 0.0f);
  }
};

// Fixes where sounds fall within a frame. Monster sounds come before the gimmicks, and the
// callback runs even though this stage has no monsters. The request made by NPC 9 is held until
// the foreign masters are updated, so "npc sound 5" follows "update master".
TEST(FieldObjectManagerTest, CollectedSoundsPlayOnceTheirKindsAreUpdated) {
  Stage stage;
  stage.manager.SetMonsterSePlayer([&stage] { stage.log.push_back("monster sounds"); });
  stage.manager.SetNpcSePlayer(
      [&stage](const FieldNpc::SeRequest& r) { stage.log.push_back("npc sound " + std::to_string(r.id)); });
  auto sounding = std::make_unique<SoundingNpc>(9, &stage.log);
  // Without this the update pass would skip the NPC and no sound would be requested.
  sounding->setActive(true);
  stage.manager.AddNpc(std::move(sounding), 0);
  stage.log.clear();
  stage.manager.Update();
  EXPECT_EQ(stage.log, (Log{"update player", "monster sounds", "update gimmick", "update npc 7", "update npc 9",
                            "update master", "npc sound 5", "update item", "update surface"}));
}

TEST(FieldObjectManagerTest, ALentPlayerIsListedFadedAndPausedButUpdatedAndKeptByItsOwner) {
  Log log;
  // Declared outside the inner scope, so it outlives the manager it is lent to.
  RecordingObject owned(FieldObject::OBJECT_TYPE_PLAYER, "lent", &log);
  {
    FieldObjectManager manager;
    manager.SetRunningQuery([] { return true; });
    // Passing a reference instead of a unique_ptr lends the object: the manager runs init and exit
    // on it but must not delete it.
    manager.AddPlayer(owned, 4);
    EXPECT_EQ(manager.GetPlayer(), &owned);
    EXPECT_EQ(manager.GetObject(FieldObjectScene::LIST_PLAYER, 0), &owned);
    // The query answers true, so the missing update line comes from the lending and not from a
    // stopped stage.
    manager.Update();
    manager.UpdateAlpha();
    manager.Pause(true);
    EXPECT_EQ(log, (Log{"init lent 4", "alpha lent", "pause lent"}));
    log.clear();
    manager.DeletePlayer();
    EXPECT_EQ(log, (Log{"exit lent"}));
    EXPECT_EQ(manager.GetPlayer(), nullptr);
    // Lent again, it is let go with the manager too.
    manager.AddPlayer(owned, 5);
    log.clear();
  }
  EXPECT_EQ(log, (Log{"exit lent"}));
  // The object sits on the stack, so the manager's end may exit it but must leave its lifetime to
  // this test.
  EXPECT_EQ(owned.getType(), FieldObject::OBJECT_TYPE_PLAYER) << "still alive";
}

TEST(FieldObjectManagerTest, TheAlphaPassTellsItsObjectsWhetherADemoPlays) {
  Stage stage;
  // The second pass, with false, shows that the state follows the latest call and does not stick
  // once set.
  for (bool demo : {true, false}) {
    stage.manager.UpdateAlpha(demo);
    EXPECT_EQ(stage.manager.IsAlphaFrozen(), demo);
  }
}

TEST(FieldObjectManagerTest, WhileStoppedOnlyPauseActs) {
  Stage stage;
  stage.running = false;
  stage.manager.Update();
  stage.manager.UpdateAlpha();
  EXPECT_TRUE(stage.log.empty());
  stage.manager.Pause(false);
  // Five lines: player, gimmick, NPC 7, item and master. The idle two are skipped and the surface
  // takes no part in pausing.
  EXPECT_EQ(stage.log.size(), 5u);
}

TEST(FieldObjectManagerTest, AfterTheFloorEndsTheNextSurfaceTakesSlotZero) {
  Log log;
  FieldObjectManager manager;
  manager.AddObjectSurface(object(FieldObject::OBJECT_TYPE_SURFACE, "s0", &log), 0);
  manager.AddObjectSurface(object(FieldObject::OBJECT_TYPE_SURFACE, "s1", &log), 0);
  manager.AddNpc(npc(3, &log), 0);
  log.clear();
  manager.ExitFloor();
  // Surfaces leave from the back of the list to the front.
  EXPECT_EQ(log, (Log{"exit s1", "exit s0"}));
  // Tells a cleared list from one full of vacated slots, which would hand out slot 0 as well.
  EXPECT_TRUE(manager.GetObjectSurfaceList().empty());
  EXPECT_NE(manager.GetNpc(0), nullptr);
  EXPECT_EQ(manager.AddObjectSurface(object(FieldObject::OBJECT_TYPE_SURFACE, "s2", &log), 0), 0);
}

TEST(FieldObjectManagerTest, DestructionExitsKindsInItsOrder) {
  Log log;
  {
    FieldObjectManager manager;
    manager.AddPlayer(object(FieldObject::OBJECT_TYPE_PLAYER, "player", &log), 0);
    manager.AddItem(object(FieldObject::OBJECT_TYPE_ITEM, "item", &log), 0);
    manager.AddGimmick(object(FieldObject::OBJECT_TYPE_GIMMICK, "gimmick", &log), 0);
    manager.AddNpc(npc(1, &log), 0);
    manager.AddNpc(npc(2, &log), 0);
    manager.AddObjectSurface(object(FieldObject::OBJECT_TYPE_SURFACE, "surface", &log), 0);
    log.clear();
  }
  // The order is fixed by kind, not by adding: the player was added first yet exits after the NPCs
  // and gimmicks. Within a kind the last one added goes first.
  EXPECT_EQ(log, (Log{"exit npc 2", "exit npc 1", "exit gimmick", "exit player", "exit item", "exit surface"}));
}

TEST(FieldObjectManagerTest, MovesOfItsObjectsTestTheOthersItHolds) {
  Log log;
  FieldObjectManager manager;
  auto walker = std::make_unique<FieldNpc>(1);
  auto standing = std::make_unique<FieldNpc>(2);
  for (FieldNpc* n : {walker.get(), standing.get()}) {
    n->setActive(true);
    n->setHitTargetMask(FieldObject::HIT_NPC);
    // Two spheres of radius 1 touch up to a distance of 2. The other NPC stands at z 1.5, so a
    // test at the origin hits; from z -1 the distance is 2.5 and it misses.
    n->setHitSphere(0, Vop::Mobile::Vector3(), 1.0f);
  }
  standing->setPos(Vop::Mobile::Vector3(0.0f, 0.0f, 1.5f));
  // Taken before the moves below empty the unique_ptrs; they stay valid because the manager keeps
  // the objects.
  FieldNpc* w = walker.get();
  FieldNpc* s = standing.get();
  // Neither NPC is given a scene by hand: adding them is what lets their hit checks find each
  // other.
  manager.AddNpc(std::move(walker), 0);
  manager.AddNpc(std::move(standing), 0);
  EXPECT_EQ(w->checkFieldObjHit(Vop::Mobile::Vector3()), 3);
  EXPECT_EQ(w->getLastHitObject(), s);
  EXPECT_EQ(w->checkFieldObjHit(Vop::Mobile::Vector3(0.0f, 0.0f, -1.0f)), -1);
  // Without map collision every move fails and the mover stays.
  Vop::Mobile::Vector3 out;
  EXPECT_FALSE(w->moveNext(Vop::Mobile::Vector3(), Vop::Mobile::Vector3(0.0f, 0.0f, -1.0f), &out));
  EXPECT_TRUE(w->isMoveBlocked());
}

// The player and a townsperson in its way meet each other's move hits: the player walking at
// the person stops, and the person's own moves find the player.
TEST(FieldObjectManagerTest, ThePlayerAndTownspeopleStandInEachOthersWay) {
  FieldObjectManager manager;
  auto player = std::make_unique<FieldPlayer>();
  auto person = std::make_unique<FieldNpc>(1);
  player->setActive(true);
  player->setHitSphere(0, Vop::Mobile::Vector3(), FieldPlayer::MOVE_HIT_RADIUS);
  person->setActive(true);
  person->setHitSphere(0, Vop::Mobile::Vector3(), 2.0f);
  person->setPos(Vop::Mobile::Vector3(0.0f, 0.0f, 4.0f));
  FieldPlayer* p = player.get();
  FieldNpc* n = person.get();
  manager.AddPlayer(std::move(player), 0);
  manager.AddNpc(std::move(person), 0);
  // Here 0 is a hit, the answer for a player; a miss is -1, so the result must not be tested as a
  // boolean.
  EXPECT_EQ(n->checkFieldObjHit(n->getPos()), 0);
  EXPECT_EQ(p->checkFieldObjHit(Vop::Mobile::Vector3()), 3);
  EXPECT_EQ(p->getLastHitObject(), n);
  // The distance is now 6, against 4 at the origin. With the person's radius of 2, both results
  // hold when MOVE_HIT_RADIUS lies between 2 and 4.
  EXPECT_EQ(p->checkFieldObjHit(Vop::Mobile::Vector3(0.0f, 0.0f, -2.0f)), -1);
  // Walking straight at the person is no move at all.
  Vop::Mobile::Vector3 out;
  EXPECT_FALSE(p->moveNext(Vop::Mobile::Vector3(), Vop::Mobile::Vector3(0.0f, 0.0f, 0.5f), &out));
}

// A group of plain objects standing in for monsters.
class StandingGroup : public FieldMonsterGroup {
public:
  // The group owns its members, so raw pointers to them last as long as the group does. Members
  // can still be appended after the manager has taken the group.
  std::vector<std::unique_ptr<FieldObject>> members;
  std::size_t GetMonsterCount() const override { return members.size(); }
  // Gives null past the end, so an index out of range never reaches the vector.
  FieldObject* GetMonster(std::size_t i) const override { return i < members.size() ? members[i].get() : nullptr; }
};

// The monsters of all groups are one list, group by group: a walk of it meets each once, at
// the index asking place by place gives it, and a mover's hit check finds the one it touches,
// a long capsule whose ends reach it included.
TEST(FieldObjectManagerTest, MonsterListIsWalkedGroupByGroupAndHitsFindTheirMonster) {
  FieldObjectManager manager;
  std::vector<FieldObject*> made;
  // The empty group in the middle must take up no index: the third group's monsters follow
  // directly at 2, 3 and 4.
  for (std::size_t count : {2u, 0u, 3u}) {
    auto group = std::make_unique<StandingGroup>();
    for (std::size_t i = 0; i < count; ++i) {
      auto m = std::make_unique<FieldNpc>(static_cast<int>(made.size()) + 1);
      m->setActive(true);
      m->setHitTargetMask(FieldObject::HIT_MONSTER);
      // Puts the monsters at x 0, 100, 200, 300 and 400, far enough apart that a mover of radius 1
      // touches at most one.
      m->setPos(Vop::Mobile::Vector3(static_cast<float>(made.size()) * 100.0f, 0.0f, 0.0f));
      m->setHitSphere(0, Vop::Mobile::Vector3(), 1.0f);
      made.push_back(m.get());
      group->members.push_back(std::move(m));
    }
    manager.AddMonsterGroup(std::move(group));
  }
  ASSERT_EQ(manager.GetObjectCount(FieldObjectScene::LIST_MONSTER), made.size());
  std::vector<FieldObject*> walked;
  const FieldObjectScene& scene = manager;
  EXPECT_EQ(scene.FindObject(FieldObjectScene::LIST_MONSTER,
                             [&](FieldObject* o, std::size_t i) {
                               EXPECT_EQ(o, manager.GetObject(FieldObjectScene::LIST_MONSTER, i)) << i;
                               walked.push_back(o);
                               // Refusing each object keeps the walk going to the end, which is
                               // why the search itself returns null.
                               return false;
                             }),
            nullptr);
  EXPECT_EQ(walked, made);
  // Index 3 is the second monster of the third group: two from the first, none from the second,
  // then one more.
  EXPECT_EQ(scene.FindObject(FieldObjectScene::LIST_MONSTER, [](FieldObject*, std::size_t i) { return i == 3; }),
            made[3]);

  FieldNpc mover(9);
  mover.setActive(true);
  mover.setHitTargetMask(FieldObject::HIT_MONSTER);
  mover.setHitSphere(0, Vop::Mobile::Vector3(), 1.0f);
  // The mover is not added to the manager, so it gets its scene by hand.
  mover.setScene(&manager);
  EXPECT_EQ(mover.checkFieldObjHit(Vop::Mobile::Vector3(300.0f, 0.0f, 1.5f)), 1);
  EXPECT_EQ(mover.getLastHitObject(), made[3]);
  // Halfway between the monsters at 200 and 300, 50 away from both.
  EXPECT_EQ(mover.checkFieldObjHit(Vop::Mobile::Vector3(250.0f, 0.0f, 0.0f)), -1);
  // The monster at 400 swings a capsule back to 250: it reaches the mover though it stands far off.
  made[4]->setHitObjLine(Vop::Mobile::Vector3(-150.0f, 0.0f, 0.0f), Vop::Mobile::Vector3(), 1.0f);
  EXPECT_EQ(mover.checkFieldObjHit(Vop::Mobile::Vector3(250.0f, 0.0f, 0.0f)), 1);
  EXPECT_EQ(mover.getLastHitObject(), made[4]);
}

// A crowded field's near walk finds, for any box, the same first monster as the plain walk,
// while monsters move across cells, swing long capsules, step off the map's range, leave the
// scene (whose box changes it then no longer hears of), and groups come or grow.
TEST(FieldObjectManagerTest, NearWalkFindsWhatThePlainWalkFinds) {
  FieldObjectManager manager;
  const FieldObjectScene& scene = manager;
  // A fixed seed with its own generator repeats the same positions and boxes on each run, so a
  // failing query number can be found again.
  uint32_t seed = 12345;
  const auto next = [&seed](float lo, float hi) {
    // Unsigned arithmetic wraps by definition. Sixteen bits of the result are scaled so that 0
    // gives lo and 65535 gives hi: for -300 to 300 those are the two edges.
    seed = seed * 1103515245u + 12345u;
    return lo + (hi - lo) * static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
  };
  std::vector<FieldObject*> made;
  std::vector<StandingGroup*> groups;
  const auto addGroup = [&](int count) {
    auto group = std::make_unique<StandingGroup>();
    groups.push_back(group.get());
    for (int i = 0; i < count; ++i) {
      auto m = std::make_unique<FieldNpc>(static_cast<int>(made.size()) + 1);
      m->setScene(&manager);
      m->setActive(true);
      m->setPos(Vop::Mobile::Vector3(next(-300.0f, 300.0f), 0.0f, next(-300.0f, 300.0f)));
      m->setHitSphere(0, Vop::Mobile::Vector3(), next(1.0f, 8.0f));
      made.push_back(m.get());
      group->members.push_back(std::move(m));
    }
    manager.AddMonsterGroup(std::move(group));
  };
  // Five groups of eight and an empty one, 40 monsters in all. Group 2 is left empty so that a
  // later step can grow it from nothing.
  for (int g = 0; g < 6; ++g) addGroup(g == 2 ? 0 : 8);

  int compared = 0, found = 0;
  const auto compare = [&](const char* when) {
    for (int q = 0; q < 40; ++q) {
      // Centres reach past the 300 within which monsters are placed, so some boxes lie at the
      // edge. Every tenth query may have a half width of up to 200 instead of 20 and so cover a
      // large part of the field.
      const float x = next(-320.0f, 320.0f), z = next(-320.0f, 320.0f), r = next(0.5f, q % 10 == 0 ? 200.0f : 20.0f);
      const HitObj::BoxParam box{x - r, -r, z - r, x + r, r, z + r};
      // Does the exact overlap test and copes with null objects or missing bounds. The near walk
      // may therefore offer surplus candidates without harm, but it must not miss one or offer
      // them in another order.
      const auto accept = [&box](FieldObject* o, std::size_t) {
        const HitObj::BoxParam* b = o != nullptr ? o->moveHitBounds() : nullptr;
        return b != nullptr && HitObj::IsBoundsOverlap(box, *b);
      };
      FieldObject* plain = scene.FindObject(FieldObjectScene::LIST_MONSTER, accept);
      // A failed ASSERT inside a lambda leaves just this lambda, so the later comparisons still
      // run.
      ASSERT_EQ(scene.FindObjectNear(FieldObjectScene::LIST_MONSTER, box, accept), plain) << when << " query " << q;
      ++compared;
      found += plain != nullptr;
    }
  };
  compare("placed");
  for (int step = 0; step < 30; ++step) {
    for (FieldObject* m : made) m->setPos(m->getPos() + Vop::Mobile::Vector3(next(-40.0f, 40.0f), 0.0f, next(-40.0f, 40.0f)));
    compare("walked");
  }
  made[3]->setHitObjLine(Vop::Mobile::Vector3(-250.0f, 0.0f, 0.0f), Vop::Mobile::Vector3(0.0f, 0.0f, 180.0f), 2.0f);
  made[9]->setPos(Vop::Mobile::Vector3(5.0e8f, 0.0f, 0.0f));
  // Sends the monster far out and brings it straight back, so the near walk must find it at its
  // last position.
  made[10]->setPos(Vop::Mobile::Vector3(-5.0e8f, 0.0f, 0.0f));
  made[10]->setPos(Vop::Mobile::Vector3(1.0f, 0.0f, 1.0f));
  compare("capsule and far off");
  // The group still holds this monster, so the plain walk keeps meeting it at its new place. The
  // near walk has to find it there too, although the move is no longer reported.
  made[20]->setScene(nullptr);
  made[20]->setPos(Vop::Mobile::Vector3(-2.0f, 0.0f, 3.0f));
  compare("left the scene");
  addGroup(5);
  compare("a group came");
  auto late = std::make_unique<FieldNpc>(99);
  late->setScene(&manager);
  late->setActive(true);
  late->setPos(Vop::Mobile::Vector3(0.0f, 0.0f, 0.0f));
  late->setHitSphere(0, Vop::Mobile::Vector3(), 30.0f);
  // Goes straight into the group with no call to the manager, so the near walk has to notice the
  // growth itself. It also shifts the groups behind: made[16] moves from list index 16 to 17.
  groups[2]->members.push_back(std::move(late));
  compare("a group grew");
  // This group owns made[8] to made[15], so those pointers must not be used from here on.
  manager.DeleteMonsterGroup(1);
  compare("a group went");
  // The walks met monsters as well as none, so both answers were tried.
  EXPECT_GT(found, compared / 10);
  // 36 rounds of 40 queries make 1440 comparisons, so found has to end above 144 and below 1440.
  EXPECT_LT(found, compared);
}

}  // namespace
