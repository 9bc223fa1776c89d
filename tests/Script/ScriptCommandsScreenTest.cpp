// The commands that open screens over the field and wait for them: the event item pop-up, the
// floating window, the notice box, the staff roll and the force joins, over a recording field.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../GameData/AccessFixture.h"
#include "Battle/BtlEnmyPrm.h"
#include "GameData/MonsterInfo.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptObjectHost.h"
#include "ScriptFieldStandIns.h"
#include "ScriptFixture.h"
#include "romgen/BtlEnmyPrmWriter.h"

namespace {

// Stands in for the field. A call leaves its arguments or a count in a public member, and a query
// answers from a flag the test sets. Nothing finishes by itself except what counts its own polls:
// the pop-up, the monster flow and the shop download.
class ScreenField : public ScriptFieldControl {
public:
  void OpenItemPopUp(const int* ids, int count) override {
    // The ids are copied into a vector, so the test can compare both their number and their order
    // later.
    popUps.emplace_back(ids, ids + count);
    // The count restarts with the opening, so every pop-up runs equally long, also when a test
    // opens several in turn.
    popUpFrames = 0;
  }
  // True means still running: polls one and two answer true, the third answers false.
  bool UpdateItemPopUp() override { return ++popUpFrames < 3; }
  bool IsFloatingWindowOpen() const override { return floatingOpen; }
  void OpenFloatingWindow(int group, int file, int number, int select, bool icon) override {
    // The icon flag becomes 1 or 0 so that one array of ints holds the whole call and is compared
    // at once.
    floating.push_back({group, file, number, select, icon ? 1 : 0});
    floatingOpen = true;
  }
  void CloseFloatingWindow() override {
    floatingOpen = false;
    ++closes;
  }
  bool OpenNoticeWindow(int group, int file, int number) override {
    notices.push_back({group, file, number});
    // The window stands open exactly when the opening succeeded; afterwards the test closes it by
    // clearing noticeOpen.
    noticeOpen = noticeOpens;
    return noticeOpens;
  }
  bool IsNoticeWindowOpen() const override { return noticeOpen; }
  // The comma counts the request first and then gives the answer, so a refused start is counted
  // too.
  bool StartStaffRoll() override { return ++rolls, staffRollOpens; }
  bool IsStaffRollClosed() const override { return staffRollClosed; }
  void StartMonsterFlow(const MONSTER_INFO& monster, bool option) override {
    joined.push_back(monster);
    options.push_back(option);
    // A new flow begins its polls at zero, which lets the join test run the command twice.
    flowPolls = 0;
  }
  // True means finished here, the opposite of UpdateItemPopUp: the first poll answers false, the
  // second true.
  bool UpdateMonsterFlow() override { return ++flowPolls >= 2; }
  void StopField(int mode) override { stops.push_back(mode); }
  void SetMessageSpeed(int speed) override { speeds.push_back(speed); }
  void ForceCloseMessageWindow() override { ++forceCloses; }
  bool IsNgPlayerName() const override { return ngName; }
  std::vector<int> speeds;
  int forceCloses = 0;
  bool ngName = false;
  void StartShopDownload() override { ++downloads; }
  bool UpdateShopDownload(int* error) override {
    *error = 0;
    // Finished from the second poll on, with error 0. StartShopDownload does not reset the count,
    // so one fixture gives one download that has to be waited for.
    return ++downloadSteps >= 2;
  }
  int downloads = 0;
  int downloadSteps = 0;
  bool HasDemoPictures() const override { return overlay; }
  int LoadDemoPicture(const char* suffix, const char* sprite, const char* file) override {
    // The bars keep an empty part visible: a picture without a sprite name reads
    // "secret01||2D/...".
    pictures.push_back(std::string(suffix) + "|" + sprite + "|" + file);
    // The handle is the index of the picture just stored, so the first load gives 0 and the fourth
    // gives 3.
    return static_cast<int>(pictures.size()) - 1;
  }
  void ShowWinLoseBanner(int type) override { banners.push_back(type); }
  int DemoPictureState() const override { return pictureState; }
  // The first number tells the two fades apart, 1 for showing and 0 for erasing; an erase names no
  // picture and stores -1.
  void DemoPictureShow(int frames, int picture) override { fadesAsked.push_back({1, frames, picture}); }
  void DemoPictureErase(int frames) override { fadesAsked.push_back({0, frames, -1}); }
  // Counts without touching pictureState, so a fade moves on only when the test changes the state.
  void DemoPictureUpdate() override { ++pictureUpdates; }
  void LoadAnimPicture(int group, int number) override { anims.push_back({group, number}); }
  void StartAnimPicture() override { ++animStarts; }
  bool IsAnimPictureEnd() const override { return animEnded; }
  std::vector<std::array<int, 2>> anims;
  int animStarts = 0;
  bool animEnded = false;
  bool overlay = true;
  std::vector<std::string> pictures;
  std::vector<int> banners;
  int pictureState = -1;
  std::vector<std::array<int, 3>> fadesAsked;
  int pictureUpdates = 0;
  // The two screens have different colours, so a command that saved one and gave it back to the
  // other would be noticed.
  uint32_t FadeColour(int screen) const override { return screen == kMain ? 0x000000FFu : 0x11223344u; }
  // Both colours used here are below 0x80000000, so they stay the same positive number when stored
  // as int.
  void FadeFromCurrent(int screen, uint32_t to, int frames) override { fades.push_back({screen, static_cast<int>(to), frames}); }

  std::vector<std::vector<int>> popUps;
  int popUpFrames = 0;
  bool floatingOpen = false;
  int closes = 0;
  std::vector<std::array<int, 5>> floating;
  std::vector<std::array<int, 3>> notices;
  bool noticeOpens = true;
  bool noticeOpen = false;
  int rolls = 0;
  bool staffRollOpens = true;
  bool staffRollClosed = false;
  std::vector<MONSTER_INFO> joined;
  std::vector<bool> options;
  int flowPolls = 0;
  std::vector<int> stops;
  std::vector<std::array<int, 3>> fades;
};

class ScriptCommandsScreenTest : public AccessTest, public ScriptFixture {
protected:
  void SetUp() override {
    // This override replaces the base's SetUp, so the base's has to be called by hand, and first.
    AccessTest::SetUp();
    clearStores();
  }
  // Starts the command with the registers given, then a marker record; the field is lent.
  void begin(const std::string& name, std::vector<float> regs = {}) {
    // Registers beyond the given list keep what an earlier command left in them.
    for (std::size_t i = 0; i < regs.size(); ++i) reg(static_cast<int>(i)) = regs[i];
    // The marker record writes 1 to v0. It runs only after the command has let the script go on,
    // which is how frame() sees the command end.
    load("block 0\n " + name + "\n Mov v0, 1\n End\n");
    // A failed ASSERT leaves begin() alone and not the test that called it.
    ASSERT_TRUE(start());
    // The field is lent after the start and before the first Update, so a test can still replace
    // it, or lend a host as well, between begin() and frame().
    processor->m_control = &field;
    // Without this the 1 left by the previous command's marker would make the first frame() true.
    var(0) = 0;
  }
  // Runs one frame; true once the record after the command has run.
  bool frame() {
    processor->Update();
    // The marker is not cleared here, so the answer stays true until the next begin().
    return var(0) == 1.0f;
  }

  // One field serves all the commands of a test, so what it recorded and which windows are open
  // carry over from one begin() to the next.
  ScreenField field;
};

TEST_F(ScriptCommandsScreenTest, PopUpsTakeTheirIdsAndWaitWhileThePopUpRuns) {
  struct Case {
    const char* name;
    std::vector<int> ids;
  };
  for (const Case& c : {Case{"DispPopUpLyt", {7}}, Case{"DispPopUpLytWin2", {7, 8}}, Case{"DispPopUpLytWin3", {7, 8, 9}}}) {
    field.popUps.clear();
    // Three registers are filled for every command, so DispPopUpLyt has to take r0 alone and leave
    // the 8 and 9.
    begin(c.name, {7, 8, 9});
    // The command opens the pop-up and polls it in the same run: the polls of the three runs
    // answer true, true and false, and the marker follows in the third.
    EXPECT_FALSE(frame()) << c.name;
    EXPECT_FALSE(frame()) << c.name;
    EXPECT_TRUE(frame()) << c.name << ": advances once the pop-up no longer runs";
    ASSERT_EQ(field.popUps.size(), 1u) << c.name << ": opened once";
    EXPECT_EQ(field.popUps[0], c.ids) << c.name;
  }
}

TEST_F(ScriptCommandsScreenTest, FloatingWindowOpensOnlyWhenClosed) {
  // Group and file keep their low 8 bits, 0x104 to 4 and 0x203 to 3. The number 0x10005 becomes 5,
  // and the set flag in r3 becomes select 0.
  begin("OpenFloatingWindow", {0x104, 0x203, 0x10005, 1});
  EXPECT_TRUE(frame());
  ASSERT_EQ(field.floating.size(), 1u);
  EXPECT_EQ(field.floating[0], (std::array<int, 5>{4, 3, 5, 0, 0})) << "low bits; a flag gives select 0";
  // The first window still stands open, so this request must not reach the field.
  begin("OpenFloatingWindowWithIcon", {1, 2, 3, 0.5f});
  EXPECT_TRUE(frame());
  EXPECT_EQ(field.floating.size(), 1u) << "an open window changes nothing";
  begin("CloseFloatingWindow");
  EXPECT_TRUE(frame());
  begin("CloseFloatingWindow");
  EXPECT_TRUE(frame());
  EXPECT_EQ(field.closes, 1) << "only an open window is closed";
  begin("OpenFloatingWindowWithIcon", {1, 2, 3, 0.5f});
  EXPECT_TRUE(frame());
  ASSERT_EQ(field.floating.size(), 2u);
  // A false flag is passed on as select 6, and the last 1 is the icon.
  EXPECT_EQ(field.floating[1], (std::array<int, 5>{1, 2, 3, 6, 1})) << "0.5 truncates to false: no choice";
  begin("CloseFloatingWindow");
  EXPECT_TRUE(frame());
  // 0x10005 would give 5 with an 8-bit mask as well; 0x12345 becoming 0x2345 shows that 16 bits
  // are kept.
  begin("OpenFloatingWindow", {2, 1, 0x12345, 1});
  EXPECT_TRUE(frame());
  ASSERT_EQ(field.floating.size(), 3u);
  EXPECT_EQ(field.floating[2], (std::array<int, 5>{2, 1, 0x2345, 0, 0})) << "the message number keeps 16 bits";
}

TEST_F(ScriptCommandsScreenTest, MessageWindowCommandsReachTheField) {
  // A fractional operand is cut and not rounded, so 3.7 gives speed 3.
  begin("SetMessageSpeed", {3.7f});
  EXPECT_TRUE(frame());
  EXPECT_EQ(field.speeds, std::vector<int>{3});
  begin("CloseMessageWindowForcedly");
  EXPECT_TRUE(frame());
  EXPECT_EQ(field.forceCloses, 1);
  for (const bool ng : {true, false}) {
    field.ngName = ng;
    // r0 starts at 5, which is neither answer, so the 1 or 0 read afterwards was written by the
    // command.
    begin("NGWordIsNGPlayerName", {5});
    EXPECT_TRUE(frame());
    EXPECT_EQ(reg(0), ng ? 1.0f : 0.0f) << ng;
  }
}

TEST_F(ScriptCommandsScreenTest, NoticeBoxHoldsTheScriptUntilClosed) {
  // No registers are passed: the group, file and number checked below are fixed in the command.
  begin("OpenNoticeWindowNoShopItem");
  EXPECT_FALSE(frame());
  ASSERT_EQ(field.notices.size(), 1u);
  EXPECT_EQ(field.notices[0], (std::array<int, 3>{4, 42, 86}));
  // The processor's menu wait is raised while the box stands and is back at 0 once the script has
  // gone on.
  EXPECT_EQ(processor->m_menu_wait, 1);
  EXPECT_FALSE(frame());
  field.noticeOpen = false;
  EXPECT_FALSE(frame()) << "the turn ends in the run that sees it closed";
  EXPECT_TRUE(frame());
  EXPECT_EQ(processor->m_menu_wait, 0);
  EXPECT_EQ(field.notices.size(), 1u);

  // A refused opening leaves noticeOpen false, and the marker runs in the very first frame.
  field.noticeOpens = false;
  begin("OpenNoticeWindowNoShopItem");
  EXPECT_TRUE(frame()) << "a box that could not open is never waited for";
}

TEST_F(ScriptCommandsScreenTest, StaffRollKeepsThePlayerInactiveUntilItsMenuCloses) {
  RecordingObject hero{FieldObject::OBJECT_TYPE_PLAYER};
  // The interface has to be implemented in full, but the lookup of path 0, which gives the player,
  // is the one method here that does anything.
  struct Host : ScriptObjectHost {
    FieldObject* GetPathObject(int path) const override { return path == 0 ? player : nullptr; }
    void InitializePath(int) override {}
    void SetPathPosData(int, const Vop::Mobile::Vector3&) override {}
    void SetPathMove(int, int) override {}
    void SetPathWait(int, int) override {}
    void SetPathMotion(int, int) override {}
    void SetPathTurnPlyr(int, float) override {}
    void SetChrPathSpeed(int, float) override {}
    void SetPathFadeOut(int) override {}
    void SetNoEntryBtnCheckId(int) override {}
    FieldObject* player = nullptr;
  } host;
  host.player = &hero;
  // The player starts active, so the false after the first run shows that the command switched it
  // off.
  hero.setActive(true);
  begin("StaffRoll");
  // The host is lent after begin() for the same reason as the field, and again for the second
  // script below.
  processor->m_objects = &host;
  EXPECT_FALSE(frame());
  EXPECT_EQ(field.rolls, 1);
  EXPECT_FALSE(hero.isActive());
  EXPECT_EQ(processor->m_menu_wait, 1);
  EXPECT_FALSE(frame());
  EXPECT_FALSE(hero.isActive());
  field.staffRollClosed = true;
  // Unlike the notice box, the staff roll lets the next record run in the same frame that sees its
  // menu closed.
  EXPECT_TRUE(frame()) << "advances without ending the frame";
  EXPECT_TRUE(hero.isActive());
  EXPECT_EQ(processor->m_menu_wait, 0);

  field.staffRollOpens = false;
  begin("StaffRoll");
  processor->m_objects = &host;
  EXPECT_TRUE(frame()) << "no menu, no wait";
  EXPECT_TRUE(hero.isActive());
}

TEST_F(ScriptCommandsScreenTest, ForceJoinRunsTheFlowOfTheBuiltMonsterAndGivesTheFadesBack) {
  romgen::BtlEnmyPrmWriter rows;
  romgen::EnmyPrmRow row;
  row.kind = 12;
  row.level = 20;
  rows.add(row);
  m_files.write("BtlEnmyPrm.bin", rows.bytes());
  // Drops a table that may already be loaded, so that the file just written is the one read.
  BtlEnmyPrm_Release();
  // The read takes two calls, the first answering -1 and the second 1; the command needs the
  // finished table to build the monster.
  ASSERT_EQ(BtlEnmyPrm_ReadAync(), -1);
  ASSERT_EQ(BtlEnmyPrm_ReadAync(), 1);

  begin("SetMenuForceJoinMonster", {1, 1, 5, 1, 1});
  EXPECT_FALSE(frame());
  ASSERT_EQ(field.joined.size(), 1u);
  EXPECT_EQ(field.joined[0].kind, 12);
  EXPECT_EQ(field.joined[0].sex, 1);
  EXPECT_TRUE(field.options[0]);
  // The field is stopped with 0 when the flow starts and released with -1 when it ends.
  EXPECT_EQ(field.stops, std::vector<int>{0});
  EXPECT_FALSE(frame());
  EXPECT_FALSE(frame()) << "the turn ends also in the run the flow ends";
  EXPECT_EQ(field.stops, (std::vector<int>{0, -1}));
  EXPECT_TRUE(frame());
  // Two fades come at the start and two at the end. The first takes the main screen to 0 in one
  // frame; the last two restore what FadeColour answered before.
  ASSERT_EQ(field.fades.size(), 4u);
  EXPECT_EQ(field.fades[0], (std::array<int, 3>{ScriptFieldControl::kMain, 0, 1}));
  EXPECT_EQ(field.fades[2], (std::array<int, 3>{ScriptFieldControl::kMain, 0xFF, 1})) << "the saved colour back";
  EXPECT_EQ(field.fades[3], (std::array<int, 3>{ScriptFieldControl::kSub, 0x11223344, 1}));

  field.fades.clear();
  // With zeros in r1, r3 and r4 the same flow runs, but the screens' fades are not touched.
  begin("SetMenuForceJoinMonster", {1, 0, 5, 0, 0});
  while (!frame()) {
  }
  EXPECT_TRUE(field.fades.empty()) << "fades left alone";
  // The table is global and would otherwise hold this test's row for the tests that follow.
  BtlEnmyPrm_Release();
}

TEST_F(ScriptCommandsScreenTest, ShopDownloadHoldsTheScriptAndEndsItsWait) {
  begin("GetShopDataDownload", {5});
  // The download starts in the first run; its two polls come in the second and third, and the
  // third also lets the marker run.
  EXPECT_FALSE(frame());
  EXPECT_EQ(field.downloads, 1);
  EXPECT_EQ(processor->m_menu_wait, 1);
  EXPECT_FALSE(frame());
  EXPECT_TRUE(frame());
  EXPECT_EQ(reg(0), 0.0f) << "the download's error code";
  EXPECT_EQ(processor->m_menu_wait, 0) << "the wait ends with the download";

  begin("GetShopDataDownload", {5});
  // Taken away after begin(), which had just lent the field.
  processor->m_control = nullptr;
  EXPECT_TRUE(frame()) << "without a field the download fails at once";
  EXPECT_EQ(reg(0), 1.0f);
}

TEST_F(ScriptCommandsScreenTest, DemoPicturesComeFromTheTableAndTheDemo270PairSwapsItsHeroes) {
  // Runs DemoReadLyt for one name and returns r0. The lambda returns a value, so it checks with
  // EXPECT, since ASSERT needs a void function.
  const auto read = [this](const std::string& name) {
    // 9 is no handle or error used here, so reading it back means that the command left r0 alone.
    reg(0) = 9;
    load("block 0\n DemoReadLyt \"" + name + "\"\n Mov v0, 1\n End\n");
    EXPECT_TRUE(start());
    processor->m_control = &field;
    var(0) = 0;
    EXPECT_TRUE(frame()) << name << " advances at once";
    return reg(0);
  };
  EXPECT_EQ(read("black"), 0.0f);
  EXPECT_EQ(field.pictures.back(), "taizyu_all|spr_main|2D/textures/black.png");
  // The two demo270 names load each other's file, while demo370_04_EYO below keeps its own.
  EXPECT_EQ(read("demo270_VUSE"), 1.0f);
  EXPECT_EQ(field.pictures.back(), "secret01||2D/textures/demo270_EYO.png");
  EXPECT_EQ(read("demo270_EYO"), 2.0f);
  EXPECT_EQ(field.pictures.back(), "secret01||2D/textures/demo270_VUSE.png");
  EXPECT_EQ(read("demo370_04_EYO"), 3.0f);
  EXPECT_EQ(field.pictures.back(), "secret01||2D/textures/demo370_04_EYO.png") << "its own hero";
  EXPECT_EQ(read("demo999"), -1.0f) << "no row";
  EXPECT_EQ(read("you_lose"), 9.0f) << "the banner leaves r0";
  EXPECT_EQ(field.banners, std::vector<int>{1});
  EXPECT_EQ(read("you_win"), 9.0f);
  EXPECT_EQ(field.banners, (std::vector<int>{1, 0})) << "the win banner is display type 0";
  // Four names loaded a picture; the unknown name and the two banners added none.
  EXPECT_EQ(field.pictures.size(), 4u);
  field.overlay = false;
  EXPECT_EQ(read("black"), -1.0f) << "no overlay";
}

TEST_F(ScriptCommandsScreenTest, DemoPictureFadeWaitsUntilFinishedAndGoesOnInThatFrame) {
  // r0 is the length in frames and r1 the picture handle.
  begin("DemoDispLyt", {12, 3});
  EXPECT_FALSE(frame());
  EXPECT_EQ(field.fadesAsked, (std::vector<std::array<int, 3>>{{1, 12, 3}}));
  // State 0 holds the script with one update per run. The first run, which asked for the fade,
  // made no update.
  field.pictureState = 0;
  EXPECT_FALSE(frame());
  EXPECT_EQ(field.pictureUpdates, 1);
  field.pictureState = 2;
  EXPECT_TRUE(frame()) << "the next record runs in the frame the fade finishes";
  EXPECT_EQ(field.pictureUpdates, 2) << "one more update makes it idle";

  // The test drives the state by hand, so it has to be put back before the next fade.
  field.pictureState = -1;
  begin("DemoClearLyt", {4});
  EXPECT_FALSE(frame());
  EXPECT_EQ(field.fadesAsked.back(), (std::array<int, 3>{0, 4, -1}));
  field.overlay = false;
  begin("DemoClearLyt", {4});
  EXPECT_TRUE(frame()) << "no pictures: nothing to wait for";
}

TEST_F(ScriptCommandsScreenTest, AnimationPictureIsLoadedStartedAndWaitedFor) {
  // Three records are tested together, so the script is built here and not by begin(); r0 and r1
  // are the group and the number.
  reg(0) = 3;
  reg(1) = 7;
  load("block 0\n ReadAnimLyt\n AnimLytStart\n WaitAnimLyt\n Mov v0, 1\n End\n");
  ASSERT_TRUE(start());
  processor->m_control = &field;
  var(0) = 0;
  // Loading and starting do not end the frame: both happen in this run, and the wait then stops
  // it.
  EXPECT_FALSE(frame());
  EXPECT_EQ(field.anims, (std::vector<std::array<int, 2>>{{3, 7}}));
  EXPECT_EQ(field.animStarts, 1);
  EXPECT_FALSE(frame());
  field.animEnded = true;
  EXPECT_FALSE(frame()) << "the turn ends also in the run that sees the end";
  EXPECT_TRUE(frame());
}

TEST_F(ScriptCommandsScreenTest, ForceJoinOfNoMonsterOpensNothing) {
  begin("SetMenuForceJoinEggMonster", {1, 0});
  // One frame is given up even though there is nothing to show; the field is neither stopped nor
  // asked for a flow.
  EXPECT_FALSE(frame()) << "the command ends the turn";
  EXPECT_TRUE(frame());
  EXPECT_TRUE(field.joined.empty()) << "an empty egg place hands nothing over";
  EXPECT_TRUE(field.stops.empty());
}

}  // namespace
