/*
 * Compiles short script blocks, runs them through a real script manager and checks what their
 * creator commands leave in the field: characters, gimmicks, items, monsters and keep-out walls. A
 * test writes its records and arrange points to files, lets the manager read and start them, and
 * updates it once. Commands hand a path ID, a wall key or -1 back in r0, which the script copies
 * to a v variable for the test to read and, for path IDs, to look up in the path table. The path
 * table and the object manager persist over the runs of one test, so expected IDs depend on what
 * was made before. Script variables, custom monster records, event flags and the key play status
 * are global, so tests preset or restore them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventFiles.h"
#include "GameData/CharacterID.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameFlag.h"
#include "ScriptFieldStandIns.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptWorldControl.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldHitInfoRect.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldCustomMonster.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "romgen/EventArrangeWriter.h"
#include "romgen/EventScriptCompiler.h"
#include "romgen/FloorTableWriter.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"

namespace {

using Vop::Mobile::Vector3;

constexpr float kPi = 3.14159265f;

// The variables are static and outlast a run. A value stored by one block can be read by the next
// one, and an old result stays visible when a command writes nothing.
float& var(int i) { return ScriptProcessor::Process::m_var[i]; }

// The script manager on a field of its own: an object manager, a map collision without ground
// and the player in entry 0.
class ScriptProcessorCreateTest : public ::testing::Test {
protected:
  // The order matters: the map table is written before the floor is initialised from it, the
  // collision is built on that floor, and the links are handed over once what they point to is set
  // up.
  void SetUp() override {
    // The keep-out grid spans the map's width, which the floor data tells.
    romgen::CommonMapInfoWriter info;
    romgen::CommonMapInfoWriter::Map m;
    m.name = "AWA01";
    m.cellSize = 1500;
    m.cellCount = 5;
    info.add(m);
    const std::vector<unsigned char> bytes = info.bytes();
    files.writeData("Param/CommonMapInfo.bin", std::string(bytes.begin(), bytes.end()));
    floor.Init("AWA01", false);
    mapHit = std::make_unique<FieldMapHit>(&floor);
    script.InitProcesParameter();
    sScript::FieldLinks links;
    links.objects = &objects;
    // Looks the collision up at each call instead of keeping the pointer, so a test that resets
    // mapHit makes the field appear to have no map.
    links.mapHit = [this]() { return mapHit.get(); };
    links.gimmicks = &gimmicks;
    // Both generators put what they make into the same object manager that the script links use,
    // so the tests can count the results there.
    gimmicks.SetObjectManager(&objects);
    items.SetObjectManager(&objects);
    links.items = &items;
    script.SetFieldLinks(std::move(links));
    // The player takes entry 0, which is why the first object a script makes in a test is expected
    // at path 1.
    ASSERT_EQ(script.SetPathObject(&hero), 0);
  }
  // Replaces the links while the fixture is still whole, because the mapHit link captures this and
  // the others point to members.
  void TearDown() override { script.SetFieldLinks({}); }
  // Runs the records as block 143 of map "m07" with the arrange points given; true while it runs.
  bool run(const std::string& records) {
    // Both files are written again for each run, so arrange points added between two runs are
    // there for the later one. End is appended here, so the records passed in must not bring their
    // own.
    files.write("Field/m07.e", romgen::compileEventScript("block 143\n" + records + " End\n", "m07"));
    files.write("Field/m07.xbb.gz_kiv", arrange.archive("m07.bin"));
    EXPECT_TRUE(script.ReadData("m07"));
    script.StartFieldScript_StartNewArea();
    EXPECT_TRUE(script.IsRunning());
    // Updates once. A block without a wait is finished by then and gives false, which is why most
    // tests expect false; a block with Wait gives true and leaves its processor available.
    return script.UpdateScript();
  }
  // The gimmicks of the object manager's list, empty places skipped.
  std::vector<FieldGimmick*> allGimmicks() const {
    std::vector<FieldGimmick*> out;
    for (std::size_t i = 0; i < objects.GetGimmickCount(); ++i) {
      // The cast also drops objects that merely carry the gimmick type, such as a RecordingObject.
      if (auto* g = dynamic_cast<FieldGimmick*>(objects.GetGimmick(static_cast<int>(i)))) out.push_back(g);
    }
    return out;
  }
  // The type is checked before the static cast, so an empty entry, the player or an item gives
  // null instead of a wrongly typed pointer.
  FieldNpc* npcAt(int path) const {
    FieldObject* o = script.GetPathObject(path);
    return o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_NPC ? static_cast<FieldNpc*>(o) : nullptr;
  }

  EventFiles files;
  romgen::EventArrangeWriter arrange;
  FieldObjectManager objects;
  FieldGimmickGenerator gimmicks;
  FieldItemGenerator items;
  FieldFloorData floor;
  // Declared after floor, which it keeps a pointer to, so it is destroyed first.
  std::unique_ptr<FieldMapHit> mapHit;
  sScript script;
  // The type is passed explicitly because a RecordingObject is a gimmick by default.
  RecordingObject hero{FieldObject::OBJECT_TYPE_PLAYER};
};

// Covers the ranges of character numbers: 1 and negatives give a follower, 2 and 3 the custom
// monsters, and higher ones a person or monster whose NPC number is 3 less. So 150 becomes person
// 147 and 151 becomes monster 148, on either side of the boundary.
TEST_F(ScriptProcessorCreateTest, SetNpcMakesTheCharacterOfItsNumberActivePlacedAndTurned) {
  struct Case {
    // Wider than int because -3000000000 lies below the 32-bit range; the case checks that such a
    // register value still counts as a negative character.
    long long chara;
    int role;
    int npcNo;
  } cases[] = {
      {1, FieldNpc::ROLE_FOLLOWER, -1},
      {-4, FieldNpc::ROLE_FOLLOWER, -1},
      {-3000000000LL, FieldNpc::ROLE_FOLLOWER, -1},
      {2, FieldNpc::ROLE_CUSTOM, -1},
      {3, FieldNpc::ROLE_CUSTOM, -1},
      {10, FieldNpc::ROLE_PERSON, 7},
      {150, FieldNpc::ROLE_PERSON, 147},
      {151, FieldNpc::ROLE_MONSTER, 148},
      {160, FieldNpc::ROLE_MONSTER, 157},
  };
  // Nothing frees an entry between the cases, so each new character is expected one path further
  // on.
  int path = 1;
  for (const Case& c : cases) {
    EXPECT_FALSE(run(" Mov r0, " + std::to_string(c.chara) +
                     "\n Mov r1, 4\n Mov r2, 5\n Mov r3, 6\n Mov r4, 90\n SetNpc\n Mov v1, r0\n"));
    EXPECT_EQ(var(1), static_cast<float>(path)) << c.chara;
    const FieldNpc* npc = npcAt(path);
    ASSERT_NE(npc, nullptr) << c.chara;
    EXPECT_EQ(npc->GetRole(), c.role) << c.chara;
    // A case with -1 leaves the NPC number unchecked.
    if (c.npcNo >= 0) {
      EXPECT_EQ(npc->GetNpcNo(), c.npcNo) << c.chara;
    }
    EXPECT_TRUE(npc->isActive()) << c.chara;
    EXPECT_EQ(npc->getPos().x, 4.0f) << c.chara;
    EXPECT_EQ(npc->getPos().z, 6.0f) << c.chara;
    // r4 is in degrees and the rotation in radians: 90 becomes pi / 2.
    EXPECT_NEAR(npc->getRot().y, kPi / 2.0f, 1e-5f) << c.chara;
    ++path;
  }
  EXPECT_EQ(objects.GetNpcList().size(), std::size(cases)) << "each went to the object manager";
  EXPECT_TRUE(npcAt(1)->IsSubPlayer()) << "character 1 is the other hero";
}

TEST_F(ScriptProcessorCreateTest, StoredMasterStandsAsItsFigureOrItsLookWithItsKey) {
  auto& masters = SynGame_GetGameData()->online_foreign_master;
  // The stored masters are global game data, so they are cleared first. Master 4 relies on this:
  // its avatar type stays 0 and it has no key.
  masters = {};
  auto& figure = masters.other_players[1].profile;
  figure.avatar_type = 1;
  figure.clothes_id = 3;
  figure.key_info.uid = 5;
  figure.key_info.type = 5;
  auto& look = masters.other_players[2].profile;
  look.change_looks = 1;
  // Carries the same key as the figure, so the only reason left for its pose not being fixed is
  // the changed look.
  look.key_info = figure.key_info;
  masters.other_players[3].profile.clothes_id = 22;
  masters.other_players[4].profile.clothes_id = 2;

  // Places stored master number index as character chara at (4, 5, 6) and returns its path ID, or
  // -1 when nothing was made.
  const auto place = [this](int chara, int index) {
    EXPECT_FALSE(run(" Mov r0, " + std::to_string(chara) + "\n Mov r1, 4\n Mov r2, 5\n Mov r3, 6\n Mov r4, " +
                     std::to_string(index) + "\n SetOnlineForeignMasterNpc\n Mov v1, r0\n"));
    return static_cast<int>(var(1));
  };
  const int keyed = place(0, 1);
  ASSERT_NE(npcAt(keyed), nullptr);
  // Avatar type 1 counts its outfits from 481, so outfit 3 is NPC 484. Type 0 counts from 460, so
  // outfit 2 below is NPC 462.
  EXPECT_EQ(npcAt(keyed)->GetNpcNo(), 481 + 3) << "the second avatar's outfit 3";
  EXPECT_EQ(npcAt(keyed)->getPos().x, 4.0f);
  EXPECT_TRUE(npcAt(keyed)->IsMotionFixed()) << "a valid key: the figure keeps its key pose";

  const int looks = place(13, 2);
  ASSERT_NE(npcAt(looks), nullptr);
  EXPECT_EQ(npcAt(looks)->GetNpcNo(), 10) << "the look's character, r0 - 3";
  EXPECT_FALSE(npcAt(looks)->IsMotionFixed()) << "a changed look shows no key";

  const int plain = place(0, 4);
  ASSERT_NE(npcAt(plain), nullptr);
  EXPECT_EQ(npcAt(plain)->GetNpcNo(), 460 + 2);
  EXPECT_FALSE(npcAt(plain)->IsMotionFixed()) << "no key";

  // Taken before the two refused calls, to show that they leave no NPC behind in the object
  // manager either.
  const std::size_t placed = objects.GetNpcList().size();
  EXPECT_EQ(place(0, 3), -1) << "an outfit past the figures";
  EXPECT_EQ(place(0, 10), -1) << "no such stored master";
  EXPECT_EQ(objects.GetNpcList().size(), placed);
}

TEST_F(ScriptProcessorCreateTest, DemoCharactersTakeTheStepSoundOfTheirKind) {
  arrange.add("pos001", 4.0f, 5.0f, 6.0f, 90.0f);
  SynGame_GetCustomMonsterData(0)->kind = 4;
  SynGame_GetCustomMonsterData(1)->kind = 6;
  // Makes the character at point 1 and returns its step sound. -2 stands for no object, so a
  // failed creation is not mistaken for a character with its default sound.
  const auto place = [this](int chara) {
    EXPECT_FALSE(run(" Mov r0, " + std::to_string(chara) + "\n Mov r1, 1\n DemoInitCharPoint\n Mov v1, r0\n"));
    FieldObject* o = script.GetPathObject(static_cast<int>(var(1)));
    return o != nullptr ? o->getStepSeId() : -2;
  };
  // An ordinary person gives the default sound that the cases without a table row are compared
  // with.
  const int before = place(10);
  EXPECT_NE(before, -2);
  EXPECT_EQ(place(2), 0x1000000 + 765) << "custom monster 0 of type 4";
  EXPECT_EQ(place(3), before) << "a type past the table keeps the object's own sound";
  EXPECT_EQ(place(160), before) << "a monster character without a row keeps it too";
  // The records are global, so the kinds are set back for the tests that follow.
  SynGame_GetCustomMonsterData(0)->kind = 0;
  SynGame_GetCustomMonsterData(1)->kind = 0;
}

TEST_F(ScriptProcessorCreateTest, DemoCharactersStandAtTheirPointFacingItsYaw) {
  // A yaw of 270 degrees: a quarter turn the other way once normalised; the other angles are not the yaw.
  arrange.add({"pos002", {10.0f, 270.0f, 20.0f}, {0.0f, 0.0f, 0.0f}, {4.0f, 5.0f, 6.0f}});
  struct Case {
    int chara;
    int role;  // -1: the player is placed
    int npcNo;
  } cases[] = {
      {0, -1, -1}, {-2, -1, -1}, {1, FieldNpc::ROLE_FOLLOWER, -1}, {10, FieldNpc::ROLE_PERSON, 7},
  };
  for (const Case& c : cases) {
    // Moves the player back to the origin with heading 0, so that a placement left by the case
    // before cannot satisfy this one.
    hero.initPos(Vector3(), true);
    hero.setDir(0.0f);
    // A value the command does not return here, so a run that fails to store r0 is noticed: path 0
    // is a real result in this test.
    var(1) = -5.0f;
    EXPECT_FALSE(run(" Mov r0, " + std::to_string(c.chara) + "\n Mov r1, 2\n DemoInitCharPoint\n Mov v1, r0\n"));
    const FieldObject* o = script.GetPathObject(static_cast<int>(var(1)));
    ASSERT_NE(o, nullptr) << c.chara;
    EXPECT_EQ(o->getPos(), Vector3(4.0f, 5.0f, 6.0f)) << c.chara;
    // The player is turned through the normalised heading; a new character takes it as made.
    EXPECT_NEAR(o->getRot().y, c.role < 0 ? -kPi / 2.0f : 1.5f * kPi, 1e-5f) << c.chara;
    if (c.role < 0) {
      // Characters 0 and -2 both mean the player, whose path is 0, so no new entry is used.
      EXPECT_EQ(var(1), 0.0f) << c.chara;
      continue;
    }
    const FieldNpc* npc = npcAt(static_cast<int>(var(1)));
    ASSERT_NE(npc, nullptr) << c.chara;
    EXPECT_EQ(npc->GetRole(), c.role) << c.chara;
    if (c.npcNo >= 0) {
      EXPECT_EQ(npc->GetNpcNo(), c.npcNo) << c.chara;
    }
    EXPECT_EQ(hero.getPos(), Vector3()) << "the player stays where it was";
  }
  // A placed object moves to the point and turns the same way.
  RecordingObject other;
  const int path = script.SetPathObject(&other);
  // Path 0 would be the player; the object must have an entry of its own for DemoSetCharPoint to
  // address.
  ASSERT_GT(path, 0);
  EXPECT_FALSE(run(" Mov r0, " + std::to_string(path) + "\n Mov r1, 2\n DemoSetCharPoint\n"));
  EXPECT_EQ(other.getPos(), Vector3(4.0f, 5.0f, 6.0f));
  EXPECT_NEAR(other.getRot().y, -kPi / 2.0f, 1e-5f);
}

// A model without a file, standing in for the application's multi-part model.
class PartsModel : public Vop::Mobile::ModelBasic {
public:
  static tovix2d::RefPtr<PartsModel> make() {
    // adoptRef takes over the reference the new object starts with instead of adding one, so the
    // model is freed when the last RefPtr lets go.
    tovix2d::RefPtr<PartsModel> m = tovix2d::adoptRef(new PartsModel());
    m->init();
    return m;
  }
};

TEST_F(ScriptProcessorCreateTest, ACustomMonsterOfAScriptGetsItsModelFromTheManagersMaker) {
  std::vector<tovix2d::RefPtr<PartsModel>> made;
  std::vector<std::vector<int>> asked;
  FieldObjectManager::CustomModelMaker maker;
  // Notes the part IDs asked for and keeps a second reference to each model, so that both can be
  // compared with the NPCs after the run.
  maker.create = [&](const int* parts, const Vop::Mobile::FloatColor* colours) {
    EXPECT_NE(colours, nullptr);
    // Copies the whole array of kPartIdNum IDs, as the checks come after the call has returned.
    asked.emplace_back(parts, parts + FieldCustomMonster::kPartIdNum);
    made.push_back(PartsModel::make());
    return tovix2d::RefPtr<Vop::Mobile::ModelBasic>(made.back());
  };
  objects.SetCustomModelMaker(maker);
  // Character 2 is the first custom monster, 3 the second: their kinds tell them apart.
  SynGame_GetCustomMonsterData(0)->kind = 1;
  // Different kinds make the two requests distinguishable: part 5 is the animation ID, the base
  // plus the kind, so base + 1 and base + 4.
  SynGame_GetCustomMonsterData(1)->kind = 4;
  EXPECT_FALSE(run(" Mov r0, 2\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n SetNpc\n Mov v1, r0\n"
                   " Mov r0, 3\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n SetNpc\n Mov v2, r0\n"));
  ASSERT_EQ(made.size(), 2u) << "one model for each custom monster";
  EXPECT_EQ(asked[0][5], CharacterID::kCustomAnimationBase + 1) << "the first record's motions";
  EXPECT_EQ(asked[1][5], CharacterID::kCustomAnimationBase + 4) << "the second record's motions";
  SynGame_GetCustomMonsterData(0)->kind = 0;
  SynGame_GetCustomMonsterData(1)->kind = 0;
  for (int i = 0; i < 2; ++i) {
    const FieldNpc* monster = npcAt(static_cast<int>(var(1 + i)));
    ASSERT_NE(monster, nullptr) << i;
    EXPECT_EQ(monster->getModelKind(), 2) << i;
    // v1 and v2 hold the paths in the order of creation, which is also the order of made.
    EXPECT_EQ(monster->getCustomModel(), made[i].get()) << i;
    EXPECT_EQ(monster->getModel(), made[i].get()) << i;
  }
  // make() initialises each model, and this is the matching clean-up.
  for (auto& m : made) m->cleanup();
}

TEST_F(ScriptProcessorCreateTest, CreatorsMakeNothingWhenTheTableIsFullOrTheFieldLendsNoManager) {
  std::vector<std::unique_ptr<RecordingObject>> fillers;
  // Entry 0 already holds the player, so filling starts at 1 and leaves no entry free. The fillers
  // own the objects while the table points to them.
  for (int i = 1; i < sScript::kPathNum; ++i) {
    fillers.push_back(std::make_unique<RecordingObject>());
    ASSERT_EQ(script.SetPathObject(fillers.back().get()), i);
  }
  EXPECT_FALSE(run(" Mov r0, 10\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n SetNpc\n Mov v1, r0\n"));
  EXPECT_EQ(var(1), -1.0f);
  EXPECT_TRUE(objects.GetNpcList().empty()) << "no NPC is left in the field without a path ID";

  // Frees one entry first, so the second refusal comes from the missing object manager and not
  // from a full table.
  script.InitializePath(7);
  script.SetFieldLinks({});
  EXPECT_FALSE(run(" Mov r0, 10\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n SetNpc\n Mov v1, r0\n"));
  EXPECT_EQ(var(1), -1.0f);
  // The freed entry must still be empty: a failed creator may not reserve it.
  EXPECT_EQ(script.GetPathObject(7), nullptr);
}

TEST_F(ScriptProcessorCreateTest, ArrangeNpcStandsAtItsPointFacingAwayAndAMissingPointMakesNothing) {
  arrange.add("npc03", 1.0f, 2.0f, 3.0f, 90.0f);
  // The number in r2 picks the point by name: 3 finds npc03, while 4 has no npc04 and gives -1.
  EXPECT_FALSE(run(" Mov r0, 10\n Mov r1, 0\n Mov r2, 3\n ArrangeNpc\n Mov v1, r0\n"
                   " Mov r0, 10\n Mov r1, 0\n Mov r2, 4\n ArrangeNpc\n Mov v2, r0\n"));
  EXPECT_EQ(var(1), 1.0f);
  EXPECT_EQ(var(2), -1.0f);
  const FieldNpc* npc = npcAt(1);
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->getPos().x, 1.0f);
  EXPECT_EQ(npc->getPos().z, 3.0f);
  // 90 + 180 = 270 degrees, which is 1.5 pi.
  EXPECT_NEAR(npc->getRot().y, 1.5f * kPi, 1e-5f) << "its yaw plus a half turn";
  EXPECT_EQ(npc->GetNpcNo(), 7) << "character 10 is NPC 7";
  EXPECT_EQ(objects.GetNpcList().size(), 1u);
}

TEST_F(ScriptProcessorCreateTest, NpcsOfAFloorThatAsksForItWatchThePlayersMovement) {
  arrange.add("npc03", 1.0f, 2.0f, 3.0f, 90.0f);
  bool floorAsks = false;
  // Starts from a copy of the present links, so the object manager and the others stay in place
  // and just the view callback is added.
  sScript::FieldLinks links = script.GetFieldLinks();
  links.view.npcsAutoDisappear = [&floorAsks] { return floorAsks; };
  script.SetFieldLinks(links);
  // The same records run with the floor's answer both ways, for SetNpc and for ArrangeNpc, so a
  // difference can come from the floor alone. The last case checks that a custom monster follows
  // the rule too.
  struct Case {
    const char* records;
    bool asks;
  } cases[] = {
      {" Mov r0, 10\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n SetNpc\n Mov v1, r0\n", false},
      {" Mov r0, 10\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n SetNpc\n Mov v1, r0\n", true},
      {" Mov r0, 10\n Mov r1, 0\n Mov r2, 3\n ArrangeNpc\n Mov v1, r0\n", false},
      {" Mov r0, 10\n Mov r1, 0\n Mov r2, 3\n ArrangeNpc\n Mov v1, r0\n", true},
      {" Mov r0, 2\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n SetNpc\n Mov v1, r0\n", true},
  };
  for (const Case& c : cases) {
    // The callback reads this variable by reference, so changing it before the run is enough and
    // the links need not be set again.
    floorAsks = c.asks;
    EXPECT_FALSE(run(c.records));
    const FieldNpc* npc = npcAt(static_cast<int>(var(1)));
    ASSERT_NE(npc, nullptr) << c.records;
    EXPECT_EQ(npc->IsAutoDisappear(), c.asks) << c.records;
  }
  // A failed creator touches nothing (r0 is -1).
  EXPECT_FALSE(run(" Mov r0, 10\n Mov r1, 0\n Mov r2, 9\n ArrangeNpc\n Mov v1, r0\n"));
  EXPECT_EQ(var(1), -1.0f);
}

TEST_F(ScriptProcessorCreateTest, NoEntryWallsGoIntoTheMapCollisionAndOutAgain) {
  // Corners of wall 1 in the arrange data, out of order.
  const float corners[4][3] = {{10, 0, 10}, {0, 0, 0}, {0, 0, 10}, {10, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    // Gives the names ea_01_00 to ea_01_03: the wall number, then the corner number.
    arrange.add("ea_01_0" + std::to_string(i), corners[i][0], corners[i][1], corners[i][2]);
  }
  // Wall 2 gets a single corner, which makes it the incomplete wall for the third command.
  arrange.add("ea_02_00", 0, 0, 0);
  // r0 to r11 are four corners of three coordinates each and r12 is the wall's flag. The arranged
  // walls take a wall number in r0 and the flag in r1.
  EXPECT_FALSE(run(" Mov r0, 0\n Mov r1, 0\n Mov r2, 0\n Mov r3, 10\n Mov r4, 0\n Mov r5, 0\n Mov r6, 10\n"
                   " Mov r7, 0\n Mov r8, 10\n Mov r9, 0\n Mov r10, 0\n Mov r11, 10\n Mov r12, 1\n SetNoEntry\n"
                   " Mov v1, r0\n Mov r0, 1\n Mov r1, 0\n ArrangeNoEntry2\n Mov v2, r0\n"
                   " Mov r0, 2\n Mov r1, 0\n ArrangeNoEntry\n Mov v3, r0\n"));
  // Keys count up from 1000 in the order the walls are added.
  EXPECT_EQ(var(1), 1000.0f);
  EXPECT_EQ(var(2), 1001.0f);
  EXPECT_EQ(var(3), -1.0f) << "a wall with missing corners is not added";
  // Points into mapHit, so it must not be used once mapHit is reset further down.
  FieldHitInfoRect* keepOut = mapHit->KeepOutList();
  EXPECT_TRUE(keepOut->IsExistModelIdx(1000));
  EXPECT_TRUE(keepOut->IsExistModelIdx(1001));
  // The two flags of each wall's triangles: SetNoEntry's second is set, SetNoEntry2's is not.
  EXPECT_FALSE(run(" Mov r0, 0\n Mov r1, 0\n Mov r2, 0\n Mov r3, 10\n Mov r4, 0\n Mov r5, 0\n Mov r6, 10\n"
                   " Mov r7, 0\n Mov r8, 10\n Mov r9, 0\n Mov r10, 0\n Mov r11, 10\n Mov r12, 0\n SetNoEntry2\n"
                   " Mov v4, r0\n"));
  struct Wall {
    int key;
    int flagA;
    int flagB;
  } walls[] = {{1000, 1, 1}, {static_cast<int>(var(4)), 0, 0}};
  for (const Wall& w : walls) {
    int triangles = 0;
    for (int i = 0; i < keepOut->GetPrimCapacity(); ++i) {
      const FieldHitInfo::PrimParam& param = keepOut->Prim(i).param;
      // The list holds the triangles of several walls side by side; the key tells whose they are.
      if (param.key != w.key) continue;
      ++triangles;
      EXPECT_EQ(param.flagA, w.flagA) << w.key;
      EXPECT_EQ(param.flagB, w.flagB) << w.key;
    }
    // A rectangular wall is stored as two triangles, which both carry its key and flags.
    EXPECT_EQ(triangles, 2) << w.key;
  }
  // The flags of a wall's triangles: its operand flag, then whether it is the first kind of wall.
  const auto flagsOf = [keepOut](int key) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < keepOut->GetPrimCapacity(); ++i) {
      const FieldHitInfo::PrimParam& param = keepOut->Prim(i).param;
      // Skips free places, whose parameters say nothing about a present wall.
      if (keepOut->IsUsed(i) && param.key == key) out.push_back({param.flagA, param.flagB});
    }
    return out;
  };
  EXPECT_EQ(flagsOf(1001), (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}})) << "the second kind";
  // 0.5 would become 0 if it were cut to an integer; the expected flag of 1 shows that anything
  // like 0.5 counts as set.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 0.5\n ArrangeNoEntry\n Mov v3, r0\n"));
  const int arranged = static_cast<int>(var(3));
  EXPECT_GT(arranged, 1001);
  EXPECT_EQ(flagsOf(arranged), (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}})) << "a flag: 0.5 is yes";
  // v3 still holds the key from the run before, since the variables outlast a block.
  EXPECT_FALSE(run(" Mov r0, v3\n DelNoEntry\n"));
  EXPECT_FALSE(run(" Mov r0, 1000\n DelNoEntry\n"));
  EXPECT_FALSE(keepOut->IsExistModelIdx(1000));
  // Deletion goes by key, so the neighbouring wall stays.
  EXPECT_TRUE(keepOut->IsExistModelIdx(1001));

  // From here on the link returns null. Both commands must cope with that, and the block must
  // still run to its end.
  mapHit.reset();
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 0\n ArrangeNoEntry\n Mov v1, r0\n Mov r0, 1001\n DelNoEntry\n"));
  EXPECT_EQ(var(1), -1.0f) << "no map, no wall";
}

TEST_F(ScriptProcessorCreateTest, ObjectSurfacesNeedTheirModelAndClearingItemsEmptiesTheirEntries) {
  EXPECT_FALSE(run(" Mov r0, 3\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n SetObjectSurface\n Mov v1, r0\n"));
  EXPECT_EQ(var(1), -1.0f) << "without a resource manager there is no model to make it from";

  auto item = std::make_unique<RecordingObject>(FieldObject::OBJECT_TYPE_ITEM);
  // Kept because ownership moves to the object manager in the next line. After ClearItemAll the
  // object is gone and the pointer must not be followed.
  RecordingObject* kept = item.get();
  objects.AddItem(std::move(item), 0);
  RecordingObject other;
  ASSERT_EQ(script.SetPathObject(kept), 1);
  ASSERT_EQ(script.SetPathObject(&other), 2);
  EXPECT_FALSE(run(" ClearItemAll\n"));
  EXPECT_EQ(objects.GetItem(0), nullptr);
  EXPECT_EQ(script.GetPathObject(1), nullptr) << "the entry let go of the deleted item";
  // This object is not in the manager's item list, so its entry is left alone.
  EXPECT_EQ(script.GetPathObject(2), &other);
}

TEST_F(ScriptProcessorCreateTest, PausingAllStepSoundsReachesEveryObjectOfTheField) {
  EXPECT_FALSE(run(" Mov r0, 10\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n SetNpc\n"
                   " Mov r0, 11\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n SetNpc\n"));
  ASSERT_EQ(objects.GetNpcList().size(), 2u);
  // Sound 7 is given to both NPCs. A paused NPC reports 0, and it reports 7 again once resumed, so
  // the ID is remembered during the pause.
  for (const auto& npc : objects.GetNpcList()) npc->setStepSE(7, 10.0f);
  EXPECT_FALSE(run(" Mov r0, 1\n PauseAllNpcStepSE\n"));
  for (const auto& npc : objects.GetNpcList()) EXPECT_EQ(npc->getStepSeId(), 0);
  EXPECT_FALSE(run(" Mov r0, 0\n PauseAllNpcStepSE\n"));
  for (const auto& npc : objects.GetNpcList()) EXPECT_EQ(npc->getStepSeId(), 7);
}

TEST_F(ScriptProcessorCreateTest, AGimmickIsArrangedOnlyWhenItsPathEntryIsSure) {
  // The arguments are type 4, resource 7, the position and the yaw. The yaw is already in radians
  // here, so 0.5 is stored unchanged.
  EXPECT_EQ(script.CreatePath_Gimmick(4, 7, 1.0f, 2.0f, 3.0f, 0.5f), 1);
  ASSERT_EQ(allGimmicks().size(), 1u);
  const FieldGimmick* g = allGimmicks()[0];
  EXPECT_EQ(script.GetPathObject(1), g);
  EXPECT_EQ(g->GetResource(), 7);
  EXPECT_EQ(g->getPos().z, 3.0f);
  EXPECT_EQ(g->getRot().y, 0.5f);

  // Entry 0 is the player and entry 1 the gimmick, so filling from 2 uses up the table.
  std::vector<std::unique_ptr<RecordingObject>> fillers;
  for (int i = 2; i < sScript::kPathNum; ++i) {
    fillers.push_back(std::make_unique<RecordingObject>());
    ASSERT_EQ(script.SetPathObject(fillers.back().get()), i);
  }
  EXPECT_EQ(script.CreatePath_Gimmick(4, 7, 0.0f, 0.0f, 0.0f, 0.0f), -1);
  EXPECT_EQ(allGimmicks().size(), 1u) << "no gimmick is left in the field without a path ID";
}

TEST_F(ScriptProcessorCreateTest, GimmickCommandsSwitchGimmicksAndLeaveOtherObjectsAlone) {
  ASSERT_EQ(script.CreatePath_Gimmick(4, 7, 0.0f, 0.0f, 0.0f, 0.0f), 1);
  RecordingObject plain;  // of the gimmick kind, but no gimmick
  ASSERT_EQ(script.SetPathObject(&plain), 2);
  const FieldGimmick* g = allGimmicks()[0];
  // Path 1 is the gimmick, 2 an object without gimmick parts and 9 an empty entry, so the same
  // commands meet a valid target and two they must pass over. The Demo commands address gimmicks
  // by type, here 4, instead of by path.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 0\n SetVisible\n Mov r0, 1\n Mov r1, 300\n SetState\n"
                   " Mov r0, 1\n RemoveObjectAtari\n Mov r0, 2\n Mov r1, 0\n SetVisible\n Mov r0, 2\n"
                   " Mov r1, 3\n SetState\n Mov r0, 9\n Mov r1, 1\n SetVisible\n"
                   " Mov r0, 4\n Mov r1, 5\n DemoSetObjAnimStatus\n Mov r0, 4\n Mov r1, 0\n DemoSetVisibleObj\n"
                   " Mov r0, 4\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n SetObject\n Mov v1, r0\n"));
  EXPECT_FALSE(g->IsEnable());
  // 300 - 256 = 44. The demo status of 5 set later in the block does not replace it.
  EXPECT_EQ(g->GetState(), 44) << "the low eight bits of the state";
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 428\n SetState\n"));
  // 428 - 256 = 172, which is above 127 and would turn negative if the state were read as a signed
  // byte.
  EXPECT_EQ(g->GetState(), 172) << "all eight low bits, the top one too";
  EXPECT_EQ(g->GetHitIndex(), -1);
  // SetVisible clears the enable flag checked above but leaves the object active.
  EXPECT_TRUE(g->isActive());
  EXPECT_FALSE(g->IsVisibleByte()) << "every gimmick of the type is hidden for the demo";
  EXPECT_EQ(var(1), -1.0f) << "without its model no gimmick is made";
  EXPECT_EQ(allGimmicks().size(), 1u);
}

// The post-game treasure: a fixed box on map 233 that remembers its flag and stands empty once
// the flag is set; the third place faces a quarter turn away.
TEST_F(ScriptProcessorCreateTest, EndContentsTreasuresAreBoxesEmptyOnceTheirFlagIsSet) {
  // A waiting block keeps its processor.
  EXPECT_TRUE(run(" Wait 100\n"));
  ScriptProcessor* p = script.GetProcessor();
  ASSERT_NE(p, nullptr);
  // Event flags are global, so both are cleared first: 853 belongs to kind 1 at index 2 and 855 to
  // kind 4 at index 1.
  SynGame_SetEvtBitFlg(855, 0);
  SynGame_SetEvtBitFlg(853, 0);
  ASSERT_EQ(p->CreateItemEndContents(1, 2, 5.0f, 0.0f, 7.0f), 0);
  ASSERT_EQ(objects.GetObjectCount(FieldObjectScene::LIST_ITEM), 1u);
  const auto* box = dynamic_cast<const FieldItem*>(objects.GetItem(0));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetType(), 9);
  EXPECT_EQ(box->GetCreateType(), FieldItemGenerator::CREATE_FIX);
  EXPECT_EQ(items.GetItemData(box->GetDataIndex())->mapId, 233);
  EXPECT_EQ(box->GetEventFlag(), 853) << "851 + index";
  EXPECT_NEAR(box->getRot().y, -kPi / 2.0f, 1e-5f);
  EXPECT_EQ(box->getPos(), Vop::Mobile::Vector3(5, 0, 7));

  // Set before the box is made, because the flag is looked at during creation to decide whether
  // the box is empty.
  SynGame_SetEvtBitFlg(855, 1);
  ASSERT_EQ(p->CreateItemEndContents(4, 1, 0.0f, 0.0f, 0.0f), 0);
  const auto* taken = dynamic_cast<const FieldItem*>(objects.GetItem(1));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->GetEventFlag(), 855) << "854 + index for kind 4";
  EXPECT_EQ(taken->GetItemId(), -1) << "taken already: shown opened";
  EXPECT_EQ(taken->GetItemVal(), 0);
  EXPECT_EQ(taken->getRot().y, 0.0f);
  // Puts the global flag back so that other tests find the treasure untaken.
  SynGame_SetEvtBitFlg(855, 0);
  objects.DeleteItemAll();
}

TEST_F(ScriptProcessorCreateTest, AnItemIsNotMadeOnThePlayerAndArrangedItemsFaceTheirPoint) {
  // The name is built from the group in r1 and the number in r2, so 3 and 7 find this point and 3
  // and 8 find none.
  arrange.add("i_03_07", 50.0f, 0.0f, 60.0f, 90.0f);
  // A treasure box (symbol 9) reaches 10 + 3 around it; the glitter (0) has no hit at all.
  EXPECT_FALSE(run(" Mov r0, 9\n Mov r1, 12\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n Mov r5, 200\n Mov r6, 2\n"
                   " SetItem\n Mov v1, r0\n"
                   " Mov r0, 9\n Mov r1, 14\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n Mov r5, 200\n Mov r6, 2\n"
                   " SetItem\n Mov v2, r0\n"
                   " Mov r0, 0\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n Mov r4, 0\n Mov r5, 5\n Mov r6, 1\n"
                   " SetItem\n Mov v3, r0\n"
                   " Mov r0, 6\n Mov r1, 3\n Mov r2, 7\n Mov r3, 31\n Mov r4, 4\n Mov r5, 2\n ArrangeItemEx\n"
                   " Mov v4, r0\n Mov r0, 6\n Mov r1, 3\n Mov r2, 8\n Mov r3, 31\n Mov r4, 4\n ArrangeItem\n"
                   " Mov v5, r0\n"));
  // The player stands at the origin: 12 is within the reach of 13 and is refused, while 14 is
  // outside it.
  EXPECT_EQ(var(1), -1.0f) << "inside the player's reach";
  // The refused box used no entry, so the second box is the first object to get one.
  EXPECT_EQ(var(2), 1.0f);
  EXPECT_EQ(var(3), 2.0f) << "an item without a hit may lie anywhere";
  EXPECT_EQ(var(4), 3.0f);
  EXPECT_EQ(var(5), -1.0f) << "no such arrange point";
  const auto* box = dynamic_cast<const FieldItem*>(script.GetPathObject(1));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetItemId(), 200);
  EXPECT_EQ(box->GetItemVal(), 2);
  // SetItem takes no grade and the item gets 1, whereas ArrangeItemEx takes its grade from r5,
  // here 2.
  EXPECT_EQ(box->GetItemGrade(), 1);
  const auto* pod = dynamic_cast<const FieldItem*>(script.GetPathObject(3));
  ASSERT_NE(pod, nullptr);
  EXPECT_EQ(pod->GetItemGrade(), 2);
  EXPECT_EQ(pod->getPos().z, 60.0f);
  EXPECT_NEAR(pod->getRot().y, kPi / 2.0f, 1e-5f) << "its yaw, without a half turn";

  EXPECT_FALSE(run(" ClearItemAll\n"));
  // Paths 1 to 3 held the three items made above; clearing the items must empty them as well.
  for (int path = 1; path <= 3; ++path) EXPECT_EQ(script.GetPathObject(path), nullptr) << path;
}

// The symbol is a script register: only the known symbols make an item.
TEST_F(ScriptProcessorCreateTest, AnItemOfAnUnknownSymbolIsNotMade) {
  // 12 is accepted and 13 is just past it. The two large values check that a number far out of
  // range, even beyond a 32-bit int, is refused instead of being wrapped into a known symbol.
  struct Case {
    const char* symbol;
    float path;
  } cases[] = {{"12", 1.0f}, {"13", -1.0f}, {"-1", -1.0f}, {"1100000000", -1.0f}, {"3000000000", -1.0f}};
  for (const Case& c : cases) {
    // The item lies at (500, 0, 500), well away from the player, so a refusal can come from the
    // symbol alone.
    EXPECT_FALSE(run(std::string(" Mov r0, ") + c.symbol +
                     "\n Mov r1, 500\n Mov r2, 0\n Mov r3, 500\n Mov r4, 0\n Mov r5, 5\n Mov r6, 1\n"
                     " SetItem\n Mov v1, r0\n"));
    EXPECT_EQ(var(1), c.path) << c.symbol;
    // Empties the item list and path 1 before the next case.
    EXPECT_FALSE(run(" ClearItemAll\n"));
  }
}

// A group of field monsters whose members the test holds.
class StandInGroup : public FieldMonsterGroup {
public:
  // Holds plain pointers without owning them: the test keeps the monsters, so the group may not be
  // asked for them after the test body ends.
  StandInGroup(std::vector<FieldObject*> members, bool active) : m_members(std::move(members)), m_active(active) {}
  bool IsGroupActive() const override { return m_active; }
  std::size_t GetMonsterCount() const override { return m_members.size(); }
  FieldObject* GetMonster(std::size_t i) const override { return i < m_members.size() ? m_members[i] : nullptr; }

private:
  std::vector<FieldObject*> m_members;
  bool m_active;
};

TEST_F(ScriptProcessorCreateTest, DeletingFieldMonstersHidesTheVisitedGroupsButTheKeptOne) {
  RecordingObject a(FieldObject::OBJECT_TYPE_MONSTER), b(FieldObject::OBJECT_TYPE_MONSTER),
      c(FieldObject::OBJECT_TYPE_MONSTER);
  // All three start active, so a monster found inactive later was hidden by the command.
  for (RecordingObject* m : {&a, &b, &c}) m->setActive(true);
  objects.AddMonsterGroup(std::make_unique<StandInGroup>(std::vector<FieldObject*>{&a, &b}, true));
  objects.AddMonsterGroup(std::make_unique<StandInGroup>(std::vector<FieldObject*>{&c}, false));
  // Registers one monster of the active group, so that the script can name it as the one to keep.
  ASSERT_EQ(script.SetPathObject(&a), 1);
  EXPECT_FALSE(run(" Mov r0, 1\n DeleteFieldMonster\n"));
  EXPECT_TRUE(a.isActive()) << "the monster of the path is kept";
  EXPECT_FALSE(b.isActive());
  EXPECT_TRUE(c.isActive()) << "a group whose flag is clear is not visited";
  // Path 0 is the player's entry, and here it means that no monster is spared, so the one kept
  // before is hidden too.
  EXPECT_FALSE(run(" Mov r0, 0\n DeleteFieldMonster\n"));
  EXPECT_FALSE(a.isActive()) << "path 0 keeps nothing";
}

TEST_F(ScriptProcessorCreateTest, EndContentsMonstersStandAtTheirPlaces) {
  // The wait keeps the block running, so that the processor is there to be called directly.
  EXPECT_TRUE(run(" Wait 5\n"));
  ScriptProcessor* p = script.GetProcessor();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->CreateBossMonsterEndContents(1), -1) << "no NPC arrange point, no boss";
  EXPECT_EQ(p->CreateMiddleMonsterEndContents(2), 1);
  ASSERT_NE(npcAt(1), nullptr);
  EXPECT_EQ(npcAt(1)->GetNpcNo(), 439);
  EXPECT_EQ(npcAt(1)->getPos().z, 50.0f);

  // Ends the waiting block so that the next run reads the arrange data again, now with npc00 in
  // it.
  script.ForceEnd();
  arrange.add("npc00", 10.0f, 0.0f, 400.0f, 0.0f);
  EXPECT_TRUE(run(" Wait 5\n"));
  // The processor is fetched anew after the restart instead of using p from the first run. The
  // result is 2 because the middle monster still holds path 1.
  EXPECT_EQ(script.GetProcessor()->CreateBossMonsterEndContents(1), 2);
  ASSERT_NE(npcAt(2), nullptr);
  EXPECT_EQ(npcAt(2)->GetNpcNo(), 428);
  EXPECT_EQ(npcAt(2)->getPos().z, 250.0f) << "150 before the point";
  EXPECT_NEAR(npcAt(2)->getRot().y, kPi, 1e-5f);
  script.ForceEnd();
}

// A field whose post-game key is in use, on a floor of a given kind and party.
class EndContentsField : public ScriptFieldControl, public ScriptWorldControl {
public:
  // Serves as both the field control and the world control, so the link to this one object is
  // enough for the command to reach the floor kind and party.
  ScriptWorldControl* World() override { return this; }
  int UseKeyKind() const override { return 5; }
  int EndContentsFloorKind() const override { return floorKind; }
  int EndContentsPartyId() const override { return party; }
  int floorKind = 0;
  int party = 0;
};

TEST_F(ScriptProcessorCreateTest, EndContentsEntryBossPlacesTheMonsterOfTheFloorKindOffACheckPoint) {
  // Kind 2 calls for the middle boss and kind 3 for the boss. The same two kinds on a check point,
  // and kind 0, must place nothing.
  struct Case {
    bool checkPoint;
    int floorKind;
    int npcNo;  // -1: nothing placed
    float z;
  };
  // The middle boss stands at its fixed place, the boss 150 before the NPC spot at z 400.
  const Case cases[] = {{false, 2, 439, 50.0f}, {false, 3, 428, 250.0f}, {true, 2, -1, 0.0f}, {true, 3, -1, 0.0f},
                        {false, 0, -1, 0.0f}};
  EndContentsField field;
  // Builds a full set of links, because SetFieldLinks replaces the fixture's set, and adds the
  // control.
  sScript::FieldLinks links;
  links.objects = &objects;
  links.mapHit = [this]() { return mapHit.get(); };
  links.gimmicks = &gimmicks;
  links.items = &items;
  links.control = &field;
  script.SetFieldLinks(std::move(links));
  arrange.add("npc00", 10.0f, 0.0f, 400.0f, 0.0f);
  // Counts the monsters made so far. Their entries are not freed between cases, so the newest is
  // at path placed and the next would be at placed + 1.
  int placed = 0;
  for (const Case& c : cases) {
    FieldKeyPlayStatus::Current().SetMiddleBoss(c.checkPoint);
    field.floorKind = c.floorKind;
    // Party 2 is the middle boss's, 1 the boss's.
    field.party = c.floorKind == 2 ? 2 : 1;
    EXPECT_FALSE(run(" EndContentsEntryBoss\n"));
    if (c.npcNo < 0) {
      // A case that places nothing must leave the next entry empty.
      EXPECT_EQ(npcAt(placed + 1), nullptr) << c.floorKind << " " << c.checkPoint;
      continue;
    }
    ++placed;
    const FieldNpc* npc = npcAt(placed);
    ASSERT_NE(npc, nullptr) << c.floorKind;
    EXPECT_EQ(npc->GetNpcNo(), c.npcNo) << c.floorKind;
    EXPECT_EQ(npc->getPos().z, c.z) << c.floorKind;
  }
  // The play status is shared by the whole program, so it goes back to its defaults for the other
  // tests.
  FieldKeyPlayStatus::Current() = FieldKeyPlayStatus{};
}

}  // namespace
