#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventFiles.h"
#include "ScriptFieldStandIns.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "romgen/EventArrangeWriter.h"
#include "romgen/EventScriptCompiler.h"
#include "romgen/ItemPtnSimpleWriter.h"

namespace {

// Records the get-equipment flow it is asked for; the flow runs for a given number of polls.
class EquipField : public ScriptFieldControl {
public:
  void StartEquipFlow(int item, int grade, bool option) override {
    started.push_back({item, grade, option ? 1 : 0});
  }
  // With polls at 3 the first three calls answer -1 and the fourth 0. The count goes on falling
  // below zero, so the answer stays 0.
  int UpdateEquipFlow() override { return polls-- > 0 ? -1 : 0; }
  std::vector<std::vector<int>> started;
  int polls = 3;
};

float& var(int i) { return ScriptProcessor::Process::m_var[i]; }

// The script manager on a field of its own: an object manager, the item generator and the
// player in entry 0.
class ScriptCommandsItemFieldTest : public ::testing::Test {
protected:
  // The assert holds the player to entry 0, the number the scripts use for it; if it fails, the
  // test body is not run.
  void SetUp() override {
    script.InitProcesParameter();
    sScript::FieldLinks links;
    links.objects = &objects;
    items.SetObjectManager(&objects);
    links.items = &items;
    script.SetFieldLinks(std::move(links));
    ASSERT_EQ(script.SetPathObject(&hero), 0);
  }
  void TearDown() override { script.SetFieldLinks({}); }
  // Loads and starts the block without running a record. That leaves room to preset a variable
  // between start and the first UpdateScript.
  void start(const std::string& records) {
    files.write("Field/m07.e", romgen::compileEventScript("block 143\n" + records + " End\n", "m07"));
    ASSERT_TRUE(script.ReadData("m07"));
    script.StartFieldScript_StartNewArea();
  }
  // Runs the records to their end; true when they ended within the frames.
  bool run(const std::string& records, int frames = 10) {
    start(records);
    // The frame limit turns a script that never ends into a false result instead of an endless
    // loop.
    for (int i = 0; i < frames && script.IsRunning(); ++i) script.UpdateScript();
    return !script.IsRunning();
  }
  // A box 50 ahead of the player (out of its reach) in a path entry.
  FieldItem* box(int* path) {
    // SetItem answers with the path entry of the new item in r0; the copy in v1 is a float and is
    // cast back below.
    EXPECT_TRUE(run(" Mov r0, 9\n Mov r1, 0\n Mov r2, 0\n Mov r3, 50\n Mov r4, 0\n Mov r5, 17\n Mov r6, 1\n"
                    " SetItem\n Mov v1, r0\n"));
    *path = static_cast<int>(var(1));
    FieldObject* o = script.GetPathObject(*path);
    // The result is null for an empty entry and also for an object that is no FieldItem, so
    // callers assert on it.
    return o != nullptr ? dynamic_cast<FieldItem*>(o) : nullptr;
  }

  EventFiles files;
  // Declared ahead of items and script, which are given pointers to it, so it is destroyed after
  // both.
  FieldObjectManager objects;
  FieldItemGenerator items;
  sScript script;
  RecordingObject hero{FieldObject::OBJECT_TYPE_PLAYER};
};

TEST_F(ScriptCommandsItemFieldTest, TheCommandsReachTheItemOfTheirEntry) {
  int path = -1;
  FieldItem* item = box(&path);
  ASSERT_NE(item, nullptr);
  // Each run loads the entry again, since commands such as OpenItem put their answer into r0.
  const std::string p = " Mov r0, " + std::to_string(path) + "\n";
  EXPECT_TRUE(run(p + " Mov r1, 0\n SetItemPlayerGet\n"));
  EXPECT_FALSE(item->IsHitEnable());
  EXPECT_TRUE(run(p + " Mov r1, 1\n SetItemPlayerGet\n"));
  EXPECT_TRUE(item->IsHitEnable());
  EXPECT_TRUE(run(p + " Mov r1, 0.5\n SetItemPlayerGet\n"));
  EXPECT_FALSE(item->IsHitEnable()) << "a fraction is truncated to 0 first";
  EXPECT_TRUE(run(p + " Mov r1, 2\n SetItemState\n"));
  EXPECT_EQ(item->GetState(), 2);
  item->SetState(FieldItem::STATE_CLOSED);
  EXPECT_TRUE(run(p + " OpenItem\n Mov v2, r0\n"));
  EXPECT_EQ(var(2), 1.0f);
  EXPECT_TRUE(item->IsOpening());
  // The item is still opening from the run before, and the command answers 1 all the same.
  EXPECT_TRUE(run(p + " Mov r1, 3\n OpenItemMessage\n Mov v2, r0\n"));
  EXPECT_EQ(var(2), 1.0f);
  EXPECT_TRUE(item->IsOpening());
  item->SetState(FieldItem::STATE_CLOSED);
  start(p + " OpenItem\n Mov v2, 7\n");
  // Preset after start, so a 7 can only come from the record behind OpenItem, and the frame in
  // which it appears shows when that record ran.
  var(2) = 0.0f;
  script.UpdateScript();
  EXPECT_EQ(var(2), 0.0f) << "the opening ends the slot's turn";
  script.UpdateScript();
  EXPECT_EQ(var(2), 7.0f);
}

TEST_F(ScriptCommandsItemFieldTest, AnItemMessageOpeningShowsTheFieldMessageOfItsChoice) {
  std::vector<int> messages;  // group x 10000 + section x 100 + number
  FieldItem::Services s;
  s.player = [this]() -> FieldObject* { return &hero; };
  // Packs a message into one number: group 12, section 4, number 3 gives 120403.
  s.openMessage = [&messages](int g, int sec, int n, int, bool) { messages.push_back(g * 10000 + sec * 100 + n); };
  FieldItem::SetServices(s);
  struct Case {
    int choice;
    bool fieldMessage;  // else the item's own contents message
  };
  // Choice 0 is a real choice and gives 120400; the negative one makes the item show its own
  // contents message.
  for (const Case& c : {Case{3, true}, Case{0, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.choice);
    messages.clear();
    int path = -1;
    FieldItem* item = box(&path);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(run(" Mov r0, " + std::to_string(path) + "\n Mov r1, " + std::to_string(c.choice) +
                    "\n OpenItemMessage\n"));
    // Script frames do not move the item in this fixture, so the test updates it by hand, for 200
    // frames at most.
    for (int f = 0; f < 200 && item->IsOpening(); ++f) item->update();
    ASSERT_EQ(messages.size(), 1u);
    if (c.fieldMessage) {
      EXPECT_EQ(messages[0], 120400 + c.choice);
    } else {
      // The integer division drops the message number and leaves group and section, 120403
      // becoming 1204.
      EXPECT_NE(messages[0] / 100, 1204) << messages[0];
    }
  }
  // The services are static and the recorder refers to the local vector, so it is taken out before
  // the vector goes.
  FieldItem::SetServices({});
}

TEST_F(ScriptCommandsItemFieldTest, WaitOpenItemEndHoldsUntilTheOpeningHasFinished) {
  int path = -1;
  FieldItem* item = box(&path);
  ASSERT_NE(item, nullptr);
  // The entry is loaded a second time because OpenItem has overwritten r0 with its answer.
  start(" Mov r0, " + std::to_string(path) + "\n OpenItem\n Mov r0, " + std::to_string(path) +
        "\n WaitOpenItemEnd\n Mov v3, 7\n");
  var(3) = 0.0f;
  // The item is not updated in these frames, so the opening cannot finish by itself and the wait
  // has to hold.
  for (int i = 0; i < 5; ++i) script.UpdateScript();
  EXPECT_TRUE(script.IsRunning()) << "the opening is under way";
  EXPECT_EQ(var(3), 0.0f);
  item->SetState(FieldItem::STATE_OPENING);
  item->ForceEndTouchItemOpen();
  script.UpdateScript();
  EXPECT_EQ(var(3), 7.0f) << "the record after the wait runs in the frame that sees the opening end";
  for (int i = 0; i < 3 && script.IsRunning(); ++i) script.UpdateScript();
  EXPECT_FALSE(script.IsRunning());
  EXPECT_EQ(var(3), 7.0f);
}

TEST_F(ScriptCommandsItemFieldTest, EntriesWithoutAFieldItemAreLeftAlone) {
  // An object of the item kind that is no field item, the player, an empty entry, one out of range.
  RecordingObject notAnItem{FieldObject::OBJECT_TYPE_ITEM};
  const int other = script.SetPathObject(&notAnItem);
  ASSERT_GT(other, 0);
  for (int path : {other, 0, 40, 77, -1}) {
    const std::string p = " Mov r0, " + std::to_string(path) + "\n";
    // 5 is no answer of the command, so the 0 read afterwards must have been written by it.
    var(2) = 5.0f;
    EXPECT_TRUE(run(p + " OpenItem\n Mov v2, r0\n")) << path;
    EXPECT_EQ(var(2), 0.0f) << path;
    var(2) = 5.0f;
    EXPECT_TRUE(run(p + " Mov r1, -1\n OpenItemMessage\n Mov v2, r0\n")) << path;
    EXPECT_EQ(var(2), 0.0f) << path;
    // These three give no answer; the check is that the block ends, so WaitOpenItemEnd must not
    // hold on an entry without a field item.
    EXPECT_TRUE(run(p + " Mov r1, 0\n SetItemPlayerGet\n" + p + " Mov r1, 3\n SetItemState\n" + p +
                    " WaitOpenItemEnd\n"))
        << path;
  }
  // SetItemPlayerGet with 0 would have switched the hit off on a field item; this object keeps its
  // own.
  EXPECT_TRUE(notAnItem.isHitEnabled());
}

TEST_F(ScriptCommandsItemFieldTest, DemoSetItemPointPlacesTheItemAtItsPointUnlessThePlayerStandsThere) {
  romgen::EventArrangeWriter arrange;
  // Operand 3 in r3 selects pos003. The last value is the angle in degrees, so 90 is read back as
  // half of pi.
  arrange.add("pos003", 30.0f, 0.0f, 60.0f, 90.0f);
  arrange.add("pos004", 0.0f, 0.0f, 1.0f, 0.0f);
  files.write("Field/m07.xbb.gz_kiv", arrange.archive("m07.bin"));
  EXPECT_TRUE(run(" Mov r0, 9\n Mov r1, 511\n Mov r2, 2\n Mov r3, 3\n DemoSetItemPoint\n Mov v1, r0\n"));
  // The answer is the item's path entry; 0 belongs to the player, so a placed item has at least 1,
  // and -1 means nothing was placed.
  ASSERT_GE(var(1), 1.0f);
  FieldObject* o = script.GetPathObject(static_cast<int>(var(1)));
  ASSERT_NE(o, nullptr);
  const auto* item = dynamic_cast<FieldItem*>(o);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getPos(), Vop::Mobile::Vector3(30.0f, 0.0f, 60.0f));
  EXPECT_NEAR(item->getRot().y, 3.14159265f / 2.0f, 1e-5f) << "the point's angle in radians";
  EXPECT_EQ(item->GetItemId(), 511);
  EXPECT_EQ(item->GetItemVal(), 2);
  EXPECT_TRUE(run(" Mov r0, 9\n Mov r1, 511\n Mov r2, 2\n Mov r3, 4\n DemoSetItemPoint\n Mov v1, r0\n"));
  EXPECT_EQ(var(1), -1.0f) << "over the player";
  EXPECT_TRUE(run(" Mov r0, 9\n Mov r1, 511\n Mov r2, 2\n Mov r3, 8\n DemoSetItemPoint\n Mov v1, r0\n"));
  EXPECT_EQ(var(1), -1.0f) << "no such point";
}

TEST_F(ScriptCommandsItemFieldTest, GetItemRandomDrawsFromTheSimpleTable) {
  romgen::ItemPtnSimpleWriter s;
  // One row in pattern 4 leaves the draw a single outcome, so the test needs no control over
  // chance.
  s.add(4, {{511, 30, 100}});
  const std::vector<unsigned char> bytes = s.bytes();
  files.writeData("Param/ItemPtnSimple.bin", std::string(bytes.begin(), bytes.end()));
  // Loads the table, so it has to come after the file is written.
  items.ItemSetting();
  EXPECT_TRUE(run(" Mov r0, 4\n GetItemRandom\n Mov v4, r0\n Mov v5, r1\n"));
  EXPECT_EQ(var(4), 511.0f);
  EXPECT_EQ(var(5), 30.0f);
  EXPECT_TRUE(run(" Mov r0, 5\n GetItemRandom\n Mov v4, r0\n Mov v5, r1\n"));
  EXPECT_EQ(var(4), -1.0f) << "no such pattern";
  EXPECT_EQ(var(5), -1.0f);
}

TEST_F(ScriptCommandsItemFieldTest, SetMenuDeleteEquipWaitsForTheFlowOnce) {
  EquipField field;
  sScript::FieldLinks links;
  // SetFieldLinks takes a whole set of links, so the objects and items are given again beside the
  // control.
  links.objects = &objects;
  links.items = &items;
  links.control = &field;
  script.SetFieldLinks(std::move(links));
  start(" Mov r0, 700\n Mov r1, -1\n Mov r2, 1\n SetMenuDeleteEquip\n Mov v6, 9\n");
  var(6) = 0.0f;
  for (int i = 0; i < 3; ++i) script.UpdateScript();
  EXPECT_TRUE(script.IsRunning()) << "the flow still runs";
  EXPECT_EQ(var(6), 0.0f);
  for (int i = 0; i < 5 && script.IsRunning(); ++i) script.UpdateScript();
  EXPECT_FALSE(script.IsRunning());
  EXPECT_EQ(var(6), 9.0f);
  // A single row shows that the waiting command polls the flow without starting it again; the last
  // 1 is the option read as true.
  EXPECT_EQ(field.started, (std::vector<std::vector<int>>{{700, -1, 1}})) << "started once";
}

}  // namespace
