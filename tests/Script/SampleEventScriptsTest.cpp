// The sample event scripts as the data builder makes them: the title's demo keeps running
// until it is ended and sets its stage from its own points, the default field script has the new-area block, and the sample field's
// script lays out its townsperson, notice stone and wall, and gives a new game its opening once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../SampleData.h"
#include "Battle/BtlEnmyPrm.h"
#include "Battle/BtlGameDataHooks.h"
#include "Battle/ItemTbl.h"
#include "GameData/EnmyKind.h"
#include "GameData/MnsPrm.h"
#include "GameData/Skill.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameInit.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "Corvane/Ui/Utils.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"
#include "Script/SynMsg.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldHitInfoRect.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// Counts what the message commands ask of the field's window.
class CountingWindow : public ScriptFieldControl {
public:
  bool HasMessageWindow() const override { return true; }
  void RequestOpenMessageWindow(int, bool) override { ++opened; }
  // Null and a text whose first byte is zero are not counted, so clearing the window leaves the
  // count alone and a total of 2 means two texts with content.
  void SetWindowMessage(const unsigned char* text) override {
    if (text != nullptr && text[0] != 0) ++texts;
  }
  // Keeps the numbers in order of arrival, so comparing with a list holding just 58 fails on a
  // repeated request as well as on a wrong shop.
  void ChangeShop(int index) override { shops.push_back(index); }
  int opened = 0;
  int texts = 0;
  std::vector<int> shops;
};

TEST(SampleEventScriptsTest, TheTitleDemoRunsUntilItIsEndedAndTheDefaultScriptHasItsBlock) {
  std::filesystem::path out;
  // A fatal failure inside a helper returns from that helper alone; the wrapper ends the test too,
  // before an unbuilt folder becomes the file root.
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-events-", {"events"}, &out));
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  {
    // The inner block destroys the script and the reader before the file root is put back and the
    // built folder is deleted.
    sScript script;
    script.CommonSetDemo(197);
    ASSERT_TRUE(script.IsRunning());
    EXPECT_FALSE(script.IsSkippable());
    // Counts on frames 31, 61 and 91 make the three expected in variable 0, so 91 is the smallest
    // number of updates that gets there. The child's step of 15 fits six times, as 6 x 15 = 90.
    // The assertion also stops the test on the first frame where the demo ends by itself.
    for (int frame = 0; frame < 91; ++frame) ASSERT_TRUE(script.UpdateScript()) << frame;
    EXPECT_EQ(ScriptProcessor::Process::m_var[0], 3.0f) << "one count every 30 frames from frame 31";
    EXPECT_EQ(ScriptProcessor::Process::m_var[1], 6.0f) << "the child task counts every 15 frames";
    // The end block runs inside this call, so variable 3 can be checked without another update.
    // The variables belong to the class rather than to this script object and stay readable once
    // the script has ended.
    script.ForceEnd();
    EXPECT_EQ(ScriptProcessor::Process::m_var[3], 1.0f) << "the end block saw the forced end";
    EXPECT_TRUE(script.GetLastError().empty());

    ScriptReader reader;
    reader.ReadScriptFile("Field/DEFAULT.e");
    // Block 143 is the one that entering a new area starts, which is why the default script has to
    // hold it.
    EXPECT_TRUE(reader.ExistEventBlock(143));
  }
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::filesystem::remove_all(out);
}

// A demo overlay with one picture node: the fade reaches its end after the frames asked for.
class PictureOverlay : public ScriptFieldControl {
public:
  bool HasDemoPictures() const override { return true; }
  // Joins the suffix and the file name with a space so that one comparison checks both; the middle
  // argument is ignored. The 0 returned is also what the test expects in variable 4 when the
  // overlay is linked.
  int LoadDemoPicture(const char* suffix, const char*, const char* file) override {
    loaded = std::string(suffix) + " " + file;
    return 0;
  }
  int DemoPictureState() const override { return state; }
  void DemoPictureShow(int frames, int picture) override {
    shown = picture;
    left = frames;
    state = 0;
  }
  // A fade of 3 frames goes 2, 1, 0 and turns to state 2 on the third call. A count of zero or
  // less ends on the first call. Outside state 0 the counter is not touched, because the state is
  // tested first.
  void DemoPictureUpdate() override {
    if (state == 0 && --left <= 0) state = 2;
  }
  std::string loaded;
  // Starts at a value other than 0, so the later check for picture 0 passes only if a show was
  // asked for.
  int shown = -2;
  int left = 0;
  // Goes from -1 before any show to 0 while fading and 2 once the fade is over.
  int state = -1;
};

TEST(SampleEventScriptsTest, TheTitleDemoSetsItsStageFromItsPointsAndShowsTheLogoPicture) {
  std::filesystem::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-demo-stage-", {"events", "textures"}, &out));
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  {
    ScriptReader reader;
    // The arrangement is read here without a script first, so wrong points in the built data show
    // up apart from errors in the demo that uses them.
    reader.ReadArrangeFile("Demo/demo197.xbb.gz_kiv", "demo197.bin");
    ASSERT_EQ(reader.GetArrangeData().Count(), 2u);
    const FBXPosDataFormat::POS_DATA_RECORD first = reader.GetArrangeData().Record(0);
    EXPECT_STREQ(first.name, "pos000");
    EXPECT_EQ(first.pos[2], 120.0f);
    EXPECT_EQ(first.rot[1], 180.0f);

    // The same demo runs twice. Without the overlay it must still finish its stage task, with -1
    // in variable 4 in place of the 0 that a loaded picture gives.
    for (const bool overlay : {false, true}) {
      SCOPED_TRACE(overlay ? "with the demo overlay" : "without a field");
      // Declared before the script, so it is destroyed after it and the linked pointer stays valid
      // for the script's whole life.
      PictureOverlay pictures;
      sScript script;
      if (overlay) {
        sScript::FieldLinks links;
        links.control = &pictures;
        // The links have to be in place before the demo starts, so that its first commands already
        // find the overlay.
        script.SetFieldLinks(std::move(links));
      }
      script.CommonSetDemo(197);
      ASSERT_TRUE(script.IsRunning());
      for (int frame = 0; frame < 40; ++frame) ASSERT_TRUE(script.UpdateScript()) << frame;
      EXPECT_EQ(ScriptProcessor::Process::m_var[5], 1.0f) << "the stage task finished";
      EXPECT_EQ(ScriptProcessor::Process::m_var[4], overlay ? 0.0f : -1.0f);
      if (overlay) {
        EXPECT_EQ(pictures.loaded, "secret01 2D/textures/title_up_logo.png");
        EXPECT_EQ(pictures.shown, 0);
        // Nothing in the test steps the fade itself, so state 2 shows that running the script made
        // the update calls.
        EXPECT_EQ(pictures.state, 2);
        EXPECT_TRUE(std::filesystem::is_regular_file(out / "2D/textures/title_up_logo.png"));
      }
      script.ForceEnd();
      EXPECT_TRUE(script.GetLastError().empty()) << script.GetLastError();
      script.SetFieldLinks({});
    }
  }
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::filesystem::remove_all(out);
}

TEST(SampleEventScriptsTest, TheSampleFieldPlacesAWalkingTownspersonAMineAndAWall) {
  std::filesystem::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-field-events-", {"events", "floor"}, &out));
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  {
    FieldFloorData floor;
    floor.Init("MAA08", false);
    FieldMapHit hit(&floor);
    FieldObjectManager objects;
    sScript script;
    sScript::FieldLinks links;
    links.objects = &objects;
    // The map hit is handed over as a function that returns the local object, so it must not be
    // called after this block ends; the links are emptied at the end for that reason.
    links.mapHit = [&hit]() { return &hit; };
    CountingWindow window;
    links.control = &window;
    script.SetFieldLinks(std::move(links));
    ASSERT_TRUE(script.ReadData("MAA08"));
    script.StartFieldScript_StartNewArea();
    // The update sits in the loop condition, so the loop ends early when the script does. Ten
    // frames is only an upper bound, and the check after the loop tells a finished script from one
    // still waiting.
    for (int frame = 0; frame < 10 && script.UpdateScript(); ++frame) {
    }
    EXPECT_FALSE(script.IsRunning());
    EXPECT_TRUE(script.GetLastError().empty()) << script.GetLastError();

    // Fatal on a mismatch, because the lookups below use path ID 1 directly.
    ASSERT_EQ(ScriptProcessor::Process::m_var[10], 1.0f) << "the townsperson took the first free path ID";
    const FieldObject* o = script.GetPathObject(1);
    ASSERT_NE(o, nullptr);
    // The type has to be settled before the static cast to an NPC on the next line, which checks
    // nothing itself.
    ASSERT_EQ(o->getType(), FieldObject::OBJECT_TYPE_NPC);
    EXPECT_EQ(static_cast<const FieldNpc*>(o)->GetNpcNo(), 3);
    EXPECT_EQ(o->getPos().x, -100.0f);
    EXPECT_EQ(o->getPos().z, 300.0f);
    const sScript::PathData* route = script.GetPath(1);
    ASSERT_EQ(route->actions.size(), 4u);
    EXPECT_EQ(route->current, 0) << "the walk to point 1 started at once";
    EXPECT_EQ(script.GetPathPosData(1).x, 100.0f);

    // A mine is stored one place below its number: mine 1 in slot 0 here, and mine 3 in slot 2
    // further down.
    EXPECT_EQ(script.m_mine[0].m_id, 1);
    EXPECT_EQ(script.m_mine[0].m_pos.z, -300.0f);
    // Script variables are floats, so the wall's model index is turned back into an integer before
    // it is looked up in the keep-out list and passed to the touch event.
    const int wall = static_cast<int>(ScriptProcessor::Process::m_var[11]);
    EXPECT_GE(wall, 1000);
    EXPECT_TRUE(hit.KeepOutList()->IsExistModelIdx(wall));
    for (int block : {131, 132, 221}) EXPECT_TRUE(script.GetFieldReader().ExistEventBlock(block)) << block;
    // Talking to the townsperson and touching the wall each open the window with one text.
    script.StartFieldScript_TalkNPC(script.GetPathObject(1));
    for (int frame = 0; frame < 10 && script.UpdateScript(); ++frame) {
    }
    EXPECT_FALSE(script.IsRunning());
    script.StartFieldScript_TouchNoEntry(wall);
    for (int frame = 0; frame < 10 && script.UpdateScript(); ++frame) {
    }
    EXPECT_FALSE(script.IsRunning());
    EXPECT_TRUE(script.GetLastError().empty()) << script.GetLastError();
    // The totals cover both events, so one text each gives 2.
    EXPECT_EQ(window.opened, 2);
    EXPECT_EQ(window.texts, 2);

    // The masters' herald: its ring (mine 3) and a talk each ask the field for the hub, shop 58.
    ASSERT_EQ(ScriptProcessor::Process::m_var[12], 2.0f);
    const FieldObject* herald = script.GetPathObject(2);
    ASSERT_NE(herald, nullptr);
    EXPECT_EQ(herald->getPos().x, -214.0f);
    EXPECT_EQ(herald->getPos().z, 408.0f);
    EXPECT_EQ(script.m_mine[2].m_id, 3);
    EXPECT_EQ(script.m_mine[2].m_pos.x, -214.0f);
    script.StartFieldScript_TalkNPC(script.GetPathObject(2));
    for (int frame = 0; frame < 10 && script.UpdateScript(); ++frame) {
    }
    // The loop above uses up its ten frames here, since the talk does not end while the hub is
    // open.
    EXPECT_EQ(window.shops, std::vector<int>({58}));
    EXPECT_TRUE(script.IsRunning()) << "the script waits for the hub to close";
    EXPECT_EQ(window.opened, 2) << "no message window for the herald";
    script.SetFieldLinks({});
  }
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::filesystem::remove_all(out);
}

// A new game's first entry into the sample field is the opening: the first monster joins the
// party under its kind's whole name, with gold and items, and the encyclopedia joins the root
// menu; a later entry gives nothing again.
TEST(SampleEventScriptsTest, TheSampleFieldsOpeningGivesTheFirstMonsterOnce) {
  Btl_FillGameDataHooks();
  std::filesystem::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-opening-", {"events", "floor", "param", "messages"}, &out));
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  SynMsg_SetResident();
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  ASSERT_TRUE(Skill_ReadSkillTblData());
  ASSERT_TRUE(Item_ReadItemTbl(0));
  BtlEnmyPrm_Release();
  // The read answers -1 while it is still going on, so it is polled until another value comes; 1
  // means success. The release before it drops rows that were already loaded.
  int read = -1;
  while (read == -1) read = BtlEnmyPrm_ReadAync();
  ASSERT_EQ(read, 1);
  ASSERT_TRUE(BtlEnmyPrm_IsValid(9));
  // Starts from a fresh game, so the exact amounts below can come only from the opening.
  SynGame_Init();
  ASSERT_EQ(SynGame_IsHaveMenuItem(3), 0) << "a new game starts without the encyclopedia";
  {
    FieldFloorData floor;
    floor.Init("MAA08", false);
    FieldMapHit hit(&floor);
    FieldObjectManager objects;
    sScript script;
    sScript::FieldLinks links;
    links.objects = &objects;
    links.mapHit = [&hit]() { return &hit; };
    CountingWindow window;
    links.control = &window;
    script.SetFieldLinks(std::move(links));
    ASSERT_TRUE(script.ReadData("MAA08"));
    // Both passes expect the same numbers. A second gift would show at once, for example as 240
    // gold in place of 120, or 6 of item 1 in place of 3.
    for (int entry = 0; entry < 2; ++entry) {
      script.StartFieldScript_StartNewArea();
      for (int frame = 0; frame < 10 && script.UpdateScript(); ++frame) {
      }
      EXPECT_TRUE(script.GetLastError().empty()) << script.GetLastError();
      EXPECT_EQ(SynGame_GetMonsterNum(), 1) << "entry " << entry;
      EXPECT_EQ(SynGame_GetPartyMonsterNum(), 1) << "entry " << entry;
      EXPECT_EQ(SynGame_GetGold(), 120) << "entry " << entry;
      EXPECT_EQ(SynGame_GetItemNum(1), 3) << "entry " << entry;
      EXPECT_EQ(SynGame_GetItemNum(2), 2) << "entry " << entry;
      EXPECT_EQ(SynGame_IsHaveMenuItem(3), 1) << "entry " << entry;
      EXPECT_NE(SynGame_GetEvtBitFlg(100), 0) << "entry " << entry;
      const MONSTER_INFO* first = SynGame_GetPartyMonsterInfo(0);
      ASSERT_NE(first, nullptr) << "entry " << entry;
      // The stored name is in the message encoding and is converted to UTF-8 before it is
      // compared.
      EXPECT_EQ(Corvane::Ui::Utils::mesToUtf8(first->name), "Thornhop") << "entry " << entry;
    }
    script.SetFieldLinks({});
  }
  // Messages, enemy rows and game state are global and outlive the test, so they are released or
  // reset for the tests that follow.
  SynMsg_ReleaseResident();
  BtlEnmyPrm_Release();
  SynGame_Init();
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::filesystem::remove_all(out);
}

}  // namespace
