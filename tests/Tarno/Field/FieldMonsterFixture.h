/*
 * Sets up a small in-memory world in which field monsters can run without a real map, renderer or
 * sound. MonsterFixture fills the kind table, then hands its own generator, object manager and
 * item generator to FieldMonster's static links, and gives FieldMonster services that read and
 * write the fixture's fields. A test changes those fields to steer the monsters and reads them
 * back to see what was asked for. Groups from addGroup belong to the object manager. Because links
 * and services are static, SetUp must run before any monster is built and TearDown must reset
 * them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameData/EnmyKind.h"
#include "GameData/TableFiles.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterAIBase.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "romgen/EnmyKindTblWriter.h"

namespace monster_test {

using Vop::Mobile::Vector3;

// Kinds of the fixture's kind table by size rank: 10 rank 0, 11 rank 8, 12 rank 9 (past the
// table), 13 rank 6 (data size 2), 14 rank 3.
constexpr int kKindRank0 = 10, kKindRank8 = 11, kKindRank9 = 12, kKindLarge = 13, kKindRank3 = 14;

// A field whose map lets every step through (or none), records the headings asked and stands
// points with x below 1000.
class MonsterScene : public FieldObjectScene {
public:
  // While set, MoveHitNear refuses the step and reports failureFlags as the reason; the flags are
  // ignored when steps pass.
  bool blockAll = false;
  int failureFlags = 0;
  bool visible = true;
  std::vector<float> askedHeadings;

  // Headings follow atan2(x, z), so 0 faces +z and a step along +x, such as (1, 0, 0), is recorded
  // as about 1.57.
  MoveResult MoveHitNear(const Vector3& from, const Vector3& move, uint32_t, Vector3* out,
                         FieldMapHitDefs::HIT_PRIM_ID*) override {
    // Recorded before the block check, so refused attempts show up too and a test can see which
    // ways a monster tried.
    askedHeadings.push_back(std::atan2(move.x, move.z));
    MoveResult r;
    // A refused step leaves *out unwritten, so a caller has to look at ok before using it.
    if (blockAll) {
      r.failureFlags = failureFlags;
      return r;
    }
    *out = from + move;
    r.ok = true;
    return r;
  }
  // Objects the scene lists as monsters, in the way of a mover (none unless a test adds them).
  std::vector<FieldObject*> monsters;
  // Only LIST_MONSTER has contents; a mover that looks through another list finds it empty.
  std::size_t GetObjectCount(ObjectList list) const override { return list == LIST_MONSTER ? monsters.size() : 0; }
  FieldObject* GetObject(ObjectList list, std::size_t i) const override {
    return list == LIST_MONSTER && i < monsters.size() ? monsters[i] : nullptr;
  }
  int GetItemType(std::size_t) const override { return 0; }
  Vector3 GetCameraEye() const override { return Vector3(); }
  int GetExtAnimId(const FieldObject&, const char*) const override { return -1; }
  void SetPlayerNoEntryCode(int) override {}
  bool IsVisible(const FieldObject&) const override { return visible; }
  // The bound is exclusive: x = 999 can be stood on, x = 1000 cannot.
  bool CheckStandPos(const Vector3& at, uint32_t, FieldMapHitDefs::HIT_PRIM_ID*) override { return at.x < 1000.0f; }
};

// A monster whose model has the listed animation names and that counts its motion changes.
class TestMonster : public FieldMonster {
public:
  explicit TestMonster(int member) : FieldMonster(member) {}
  std::vector<std::string> names;
  int setMotionCalls = 0;
  // Counts requests, not changes: asking twice for the same motion counts two. The base still
  // runs, so the motion state stays real.
  void setMotion(int n) override {
    ++setMotionCalls;
    FieldMonster::setMotion(n);
  }
  // A clip the test plays by hand: its frame, length and end.
  bool fakeClip = false;
  // Read only while fakeClip is true; otherwise the three getters below fall through to the real
  // animation.
  int clipFrame = 0, clipTotal = 0;
  bool clipEnded = false;
  bool IsMotionEnd() const override { return fakeClip ? clipEnded : FieldMonster::IsMotionEnd(); }
  int GetAnimFrame() const override { return fakeClip ? clipFrame : FieldMonster::GetAnimFrame(); }
  int GetAnimTotalFrame() const override { return fakeClip ? clipTotal : FieldMonster::GetAnimTotalFrame(); }

protected:
  bool GetAnimName(int i, std::string* name, bool* isExtra) const override {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. On
    // false neither output is written.
    if (i < 0 || static_cast<std::size_t>(i) >= names.size()) return false;
    *name = names[static_cast<std::size_t>(i)];
    *isExtra = false;
    return true;
  }
};

// A group owning its members.
class TestGroup : public FieldMonsterGroup {
public:
  // GetMember and GetMonster hand out raw pointers into this list, valid only as long as the
  // member stays in it.
  std::vector<std::unique_ptr<FieldMonster>> members;
  bool active = true;
  // The route and formations are set by hand, not read from encounter data.
  bool init() override { return true; }
  bool IsGroupActive() const override { return active; }
  std::size_t GetMonsterCount() const override { return members.size(); }
  FieldObject* GetMonster(std::size_t i) const override { return GetMember(i); }
  FieldMonster* GetMember(std::size_t i) const override { return i < members.size() ? members[i].get() : nullptr; }
  // Steps the members whatever `active` says; that switch only changes the answer of
  // IsGroupActive.
  void update() override {
    for (auto& m : members) m->MonsterUpdate(true, true);
  }
};

// A behaviour that counts its calls.
class RecordingAI : public FieldMonsterAIBase {
public:
  RecordingAI(FieldMonster* m, int id) : FieldMonsterAIBase(m, id) {}
  int inits = 0, updates = 0;
  // Counts and then runs the base, so its result is the real one. Update, in contrast, only
  // counts, so no base behaviour moves the monster.
  bool Init() override {
    ++inits;
    return FieldMonsterAIBase::Init();
  }
  void Update() override { ++updates; }
};

// Fields not named here are zero through the r{} initialisation. Tests change single fields
// afterwards, so a new non-zero default here reaches every test that uses the record.
inline FieldEncountData::SINGLE_MONSTER_DATA record(int kind) {
  FieldEncountData::SINGLE_MONSTER_DATA r{};
  r.kind = static_cast<int16_t>(kind);
  r.enemyPrmId = 5;
  r.cautSearchType = 1;
  r.ecoSearchType = 1;
  r.cautionAIType = 1;
  r.cautStepBase = 2.0f;
  r.cautMoveSpeed = 3.0f;
  r.escapeAIType = 101;
  r.moveType = 6;
  r.largeAIType = 401;
  r.reactDance = r.reactShock = r.reactWhistle = 1;
  r.dropKind = 2;
  r.dropItem = 77;
  r.dropAmount = 30;
  r.dropChance = 100;
  return r;
}

// Ties the pieces above to the static state of FieldMonster. Tests derive from it or use its
// fields directly; the services capture `this`, so they must not outlive the fixture.
class MonsterFixture : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::EnmyKindTblWriter w;
    const struct {
      int kind;
      unsigned rank;
    } kinds[] = {{kKindRank0, 0}, {kKindRank8, 8}, {kKindRank9, 9}, {kKindLarge, 6}, {kKindRank3, 3}};
    // Each rank goes in as the size class of its kind. footSe is the same for all five, so
    // differences between kinds come from the rank alone.
    for (const auto& k : kinds) {
      romgen::EnmyKindRow row;
      row.sizeClass = k.rank;
      row.footSe = 1;
      w.set(k.kind, row);
    }
    m_files.write("EnmyKindTbl.bin", w.bytes());
    // A failed read ends SetUp here, before any links are set.
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);

    // Indices 0 to 24 hold equal records, so addGroup may be given any singleIdx in that range and
    // still gets kind 10.
    for (int i = 0; i < 25; ++i) generator.mSingle.push_back(record(kKindRank0));
    items.SetObjectManager(&objects);
    FieldMonster::Links links;
    links.generator = &generator;
    links.objects = &objects;
    links.items = &items;
    FieldMonster::SetLinks(links);
    FieldMonster::SetServices(services());
    // The sound slots are static and would otherwise carry over from the test that ran before.
    for (FieldMonster::SeSlot& s : FieldMonster::sSeBuf) s = FieldMonster::SeSlot();
  }
  void TearDown() override {
    // The groups go first, while links and services are still in place for the monsters being
    // destroyed.
    objects.DeleteMonsterGroupAll();
    FieldMonster::SetLinks(FieldMonster::Links());
    FieldMonster::SetServices(FieldMonster::Services());
    EnmyKind_ReleaseEnmyKindTbl();
  }

  // The lambdas read the fixture's fields when called, not when made, so a test can change
  // `pending`, `player` or `teraHit` after SetUp and the next call sees it.
  FieldMonster::Services services() {
    FieldMonster::Services s;
    s.sceneChangePending = [this] { return pending; };
    s.tamedMonster = [this] { return tamed; };
    s.setTamedMonster = [this](FieldMonster* m) { tamed = m; };
    s.changeBattle = [this](bool, bool) { ++battles; };
    // The pointer is into mapKey itself and is good only until that string is next changed.
    s.mapKey = [this] { return mapKey.c_str(); };
    s.worldId = [] { return 1; };
    s.player = [this] { return player; };
    s.teraHit = [this](const Vector3&, bool) { return teraHit; };
    s.boneEffect = [this](int id, Vop::Mobile::ModelBasic*, int, int) {
      effects.push_back(id);
      // The handle is taken after the push, so the first effect gets 101, the second 102, and
      // handle minus 101 is the index in `effects`.
      return 100 + static_cast<int>(effects.size());
    };
    s.sePlay = [this](uint32_t se, float volume, int fade, float pan) { sounds.push_back({se, volume, fade, pan}); };
    s.setAfterBattleItem = [this](int item, int amount, const Vector3& pos, float dir) {
      afterItem = {item, amount, pos, dir};
    };
    s.playerEscapeParameter = [this] { return partyStrength; };
    return s;
  }

  // A group of the given serial in the manager, with n members of the record index, active
  // and visible, at the origin.
  TestGroup* addGroup(uint32_t serial, int n, int singleIdx = 0) {
    auto g = std::make_unique<TestGroup>();
    // Taken before the unique_ptr is moved away, because the caller and the members need the
    // address afterwards.
    TestGroup* group = g.get();
    g->mSerial = serial;
    g->mRoute = {{Vector3(0, 0, 0), 0.0f}, {Vector3(0, 0, 100), 0.0f}, {Vector3(100, 0, 100), 0.0f}};
    for (int i = 0; i < n; ++i) {
      auto m = std::make_unique<TestMonster>(i);
      // Group and scene are set before MonsterInit, so they are there for anything the
      // initialisation asks of them.
      m->mGroup = group;
      m->setScene(&scene);
      // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
      // function returns a pointer.
      EXPECT_TRUE(m->MonsterInit(singleIdx));
      m->setDisp(true);
      m->setAlpha(1.0f, true, false);
      // Puts the fade at its last frame, so a new member starts fully shown instead of partway
      // through fading in.
      m->mFadeCount = m->mFadeFrame;
      m->mIsAppearance = true;
      m->setPos(Vector3());
      g->members.push_back(std::move(m));
    }
    // Ownership passes to the manager here. The returned pointer lasts until the group is deleted,
    // at the latest in TearDown.
    objects.AddMonsterGroup(std::move(g));
    return group;
  }
  // The static cast holds for groups from addGroup, which makes nothing but TestMonster; the index
  // is not checked.
  TestMonster* member(TestGroup* g, int i) { return static_cast<TestMonster*>(g->members[static_cast<std::size_t>(i)].get()); }

  struct Sound {
    uint32_t se;
    float volume;
    int fade;
    float pan;
  };
  struct AfterItem {
    int item = 0, amount = 0;
    Vector3 pos;
    float dir = 0.0f;
  };

  TableFiles m_files;
  MonsterScene scene;
  FieldObjectManager objects;
  FieldItemGenerator items;
  FieldMonsterGenerator generator;
  bool pending = false;
  FieldMonster* tamed = nullptr;
  int battles = 0;
  std::string mapKey = "AWA01";
  FieldMonster::PlayerState player;
  bool teraHit = false;
  int partyStrength = 0;
  std::vector<int> effects;
  std::vector<Sound> sounds;
  AfterItem afterItem;
};

}  // namespace monster_test
