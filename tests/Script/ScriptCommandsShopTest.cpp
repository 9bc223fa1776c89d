/*
 * Runs small event scripts through a whole sScript and checks what their commands ask of the field
 * and when the script goes on. A test's records are compiled into an event file, read back and
 * started, and one UpdateScript call is one frame, whose answer tells whether the block still
 * runs. The commands reach a recording field that also supplies the answers they poll. Screens
 * hold the script by a menu wait, which the test ends as the closing screen would. Results come
 * back in r0, and the scripts copy them to variables that are static and so outlast a script and a
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "EventFiles.h"
#include "GameData/SaveHooks.h"
#include "Script/MsgMacro.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMap.h"
#include "romgen/EventScriptCompiler.h"

namespace {

// A field that records the shops and map changes asked of it; a shop ends the script's menu
// wait when the test closes it, or at once for an index the test marks as opening nothing.
class ShopField : public ScriptFieldControl {
public:
  bool IsFadeinWait() const override { return fadingIn; }
  void ChangeShop(int index) override {
    shops.push_back(index);
    // The wait is ended inside the command's own call, so this works only if the command began its
    // wait before asking.
    if (index == nothingIndex && script != nullptr) script->EndMenuWait();
  }
  bool HasNaviMap() const override { return hasNavi; }
  bool IsNaviMapVisible() const override { return naviVisible; }
  void SetNaviMapVisible(bool visible) override {
    naviVisible = visible;
    // Calls made by the test itself are recorded too, so expected lists have to include them.
    naviSets.push_back(visible);
  }
  void SetMapChangePoint(int p) override { point = p; }
  int TakeMapChangePoint() override {
    const int p = point;
    // Taking the point clears it, so a second map change gets -1, meaning no point.
    point = -1;
    return p;
  }
  void ChangeMapPoint(const char* name, int p, bool dodoz) override { changes.push_back({name, p, dodoz}); }
  void ChangePlayerNameInput() override { calls.push_back("name input"); }
  // Calls without arguments worth comparing go into one list as words, which also keeps their
  // order across different methods.
  void ChangeMissionResult(bool success) override { calls.push_back(success ? "result success" : "result failure"); }
  void ChangeTitle(bool fade) override { calls.push_back(fade ? "title fade" : "title"); }
  void InitNaviMapPos() override { calls.push_back("navi pos"); }
  void ExportFieldInfo() override { calls.push_back("export"); }
  void SetMarriageFromField(bool on) override { fromField = on; }
  bool IsMarriageFromField() const override { return fromField; }
  int GetMarriageReturnMode() const override { return returnMode; }
  bool IsMarriageEnable() const override { return marriageEnable; }
  bool marriageEnable = false;
  bool fromField = false;
  int returnMode = 1;
  void SetGrayPlanes(bool visible, float alpha) override { planes.push_back({visible, alpha}); }
  void StopField(int mode) override { stops.push_back(mode); }
  struct Planes {
    bool visible;
    float alpha;
  };
  std::vector<Planes> planes;
  std::vector<int> stops;
  // Copies exactly three bytes, so any text given must be at least that long; the shortest one,
  // the empty text E3 1B 00, just fits.
  void SetWindowMessage(const unsigned char* text) override { shown.emplace_back(text, text + 3); }
  void SetNameTag(const unsigned char* tag) override { tags.emplace_back(tag, tag + 3); }
  void SetScreenMsg(const unsigned char* text) override { screens.emplace_back(text, text + 3); }
  std::vector<std::vector<unsigned char>> tags, screens;
  bool IsTouchedAnywhereScreen() const override { return touched; }
  void StartScreenMsg() override { calls.push_back("screen start"); }
  void EndScreenMsg() override { calls.push_back("screen end"); }
  void PrintScreenMsg(const unsigned char* text, uint32_t colour) override {
    printed.push_back(colour);
    // Copied and not kept as a pointer, so the bytes are those seen at the time of printing.
    printedText.assign(text, text + 4);
  }
  void SetGameMsgColorInstantly(uint32_t colour) override {
    // The colour is RGB in the upper three bytes and alpha in the lowest. Setting the alpha bits
    // must give all ones, which proves white; the alpha alone is then recorded.
    EXPECT_EQ(colour | 0xFFu, 0xFFFFFFFFu) << "white";
    alphas.push_back(static_cast<int>(colour & 0xFF));
  }
  bool IsScreenMsgTap() const override { return touched; }
  void ForceCloseMessageWindow() override { calls.push_back("window force close"); }
  void ForceCloseItemOpen() override { calls.push_back("item open close"); }
  void RequestOpenMessageWindow(int closeTime, bool fade) override {
    calls.push_back("open " + std::to_string(closeTime) + (fade ? " fade" : ""));
    // Opening puts the chosen row back to 0, so a preset row lasts only when it is set after the
    // opening.
    selectResult = 0;
  }
  bool CloseMessageWindowWait() override { return windowClosed; }
  bool MessageKeyInputWait() override { return keyConfirmed; }
  int GetSelectResult() const override { return selectResult; }
  void SetSelectResult(int row) override { selectResult = row; }
  // Both window polls answer true by default, so a wait ends at its first poll unless a test
  // clears the flag.
  bool windowClosed = true;
  bool keyConfirmed = true;
  int selectResult = 0;
  std::vector<std::vector<unsigned char>> shown;
  std::vector<int> alphas;
  std::vector<uint32_t> printed;
  std::vector<unsigned char> printedText;
  bool touched = false;

  struct Change {
    std::string name;
    int point;
    bool dodoz;
  };
  sScript* script = nullptr;
  bool fadingIn = false;
  bool hasNavi = false;
  bool naviVisible = true;
  // An index that no test passes to ChangeShop, so a shop opens unless the test chooses another
  // value.
  int nothingIndex = -100;
  int point = -1;
  std::vector<int> shops;
  std::vector<bool> naviSets;
  std::vector<Change> changes;
  std::vector<std::string> calls;
};

class ScriptCommandsShopTest : public ::testing::Test {
protected:
  void SetUp() override {
    script.InitProcesParameter();
    sScript::FieldLinks links;
    links.control = &field;
    // The links are handed over before any script starts, since the first frame may already call
    // the field.
    script.SetFieldLinks(std::move(links));
    field.script = &script;
  }
  // The field goes before the script: a block still running must not reach it.
  void TearDown() override { script.SetFieldLinks({}); }
  // Runs the records' first frame; true while the block still runs.
  bool run(const std::string& records) {
    // The same file is written anew on every call, so a test can run several scripts one after
    // another on one sScript.
    files.write("Field/m06.e", romgen::compileEventScript("block 143\n" + records + " End\n", "m06"));
    // EXPECT is used because run() returns a value, which ASSERT does not allow.
    EXPECT_TRUE(script.ReadData("m06"));
    script.StartFieldScript_StartNewArea();
    return script.UpdateScript();
  }

  // Members are destroyed in reverse order, so the field is gone while the script still exists.
  // That is why TearDown takes the links away first.
  EventFiles files;
  sScript script;
  ShopField field;
};

TEST_F(ScriptCommandsShopTest, GotoShopWaitsForTheFadeInThenForTheShopToClose) {
  field.fadingIn = true;
  // The first two frames only wait for the fade-in: no shop is asked for and no menu wait has
  // begun.
  ASSERT_TRUE(run(" Mov r0, 28\n GotoShop\n"));
  EXPECT_TRUE(script.UpdateScript());
  EXPECT_TRUE(field.shops.empty()) << "nothing opens during the fade-in";
  EXPECT_FALSE(script.IsMenuWait());

  field.fadingIn = false;
  EXPECT_TRUE(script.UpdateScript());
  // The index comes from r0, and the shop is asked for in the first frame without a fade-in.
  ASSERT_EQ(field.shops, std::vector<int>{28});
  EXPECT_TRUE(script.IsMenuWait());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(script.UpdateScript()) << "the shop is open";
  EXPECT_EQ(field.shops.size(), 1u) << "asked once";

  // Plays the part of the closing shop; until this call the script would stay held.
  script.EndMenuWait();
  EXPECT_FALSE(script.UpdateScript()) << "the block goes on to its end in the same frame";
}

TEST_F(ScriptCommandsShopTest, AShopThatOpensNothingDoesNotHoldTheScript) {
  field.nothingIndex = 13;
  // The first frame ends after the request although the wait is already over, so the block needs
  // one more frame to finish.
  ASSERT_TRUE(run(" Mov r0, 13\n GotoShop\n"));
  EXPECT_FALSE(script.IsMenuWait()) << "the field ended the wait while it was asked";
  EXPECT_FALSE(script.UpdateScript());
}

TEST_F(ScriptCommandsShopTest, TheNavigationMapGetsBackItsVisibilityAfterTheShop) {
  struct Case {
    bool hasNavi, visible;
    std::vector<bool> sets;
  };
  // The present menu is a shop of the field too and keeps the map's visibility the same way.
  for (const char* command : {" Mov r0, 21\n GotoShop\n", " BossExecutePresent\n"}) {
    // Each list holds the test's own change and then the command's restoring call. For a hidden
    // map that is true, then false; without a navigation map nothing is called at all.
    for (const Case& c : {Case{true, false, {true, false}}, Case{true, true, {false, true}}, Case{false, true, {}}}) {
      field.hasNavi = c.hasNavi;
      field.naviVisible = c.visible;
      field.naviSets.clear();
      ASSERT_TRUE(run(command));
      // The shop's screen changes the map's visibility; the command puts the remembered one back.
      if (c.hasNavi) field.SetNaviMapVisible(!c.visible);
      // The restoring call comes in the frame after the wait ends, so the map has to be changed
      // before this.
      script.EndMenuWait();
      EXPECT_FALSE(script.UpdateScript());
      EXPECT_EQ(field.naviSets, c.sets) << command << " navigation map " << c.hasNavi << " visible " << c.visible;
    }
  }
}

TEST_F(ScriptCommandsShopTest, AMapChangeUsesTheDodozPointOnce) {
  // The first ChangeMap takes point 3, so the second finds -1. The later point 5 goes to
  // ChangeMapDodoz, which also passes the flag. None of these commands holds the script, so one
  // frame runs them all.
  EXPECT_FALSE(run(" Mov r0, 3\n SetDodozPoint\n ChangeMap \"MAA02\"\n ChangeMap \"MAA03\"\n"
                   " Mov r0, 5\n SetDodozPoint\n ChangeMapDodoz \"MAB01\"\n"));
  ASSERT_EQ(field.changes.size(), 3u);
  const struct {
    const char* name;
    int point;
    bool dodoz;
  } expected[] = {{"MAA02", 3, false}, {"MAA03", -1, false}, {"MAB01", 5, true}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(field.changes[i].name, expected[i].name);
    EXPECT_EQ(field.changes[i].point, expected[i].point) << expected[i].name;
    EXPECT_EQ(field.changes[i].dodoz, expected[i].dodoz) << expected[i].name;
  }
  // The last map change took the point as well; nothing is left for a later one.
  EXPECT_EQ(field.point, -1);
}

TEST_F(ScriptCommandsShopTest, SetNavimapVisibleActsOnlyWithANavigationMap) {
  // The record runs and the block ends normally, but without a navigation map the field is not
  // called.
  EXPECT_FALSE(run(" Mov r0, 0\n SetNavimapVisible\n"));
  EXPECT_TRUE(field.naviSets.empty());
  field.hasNavi = true;
  EXPECT_FALSE(run(" Mov r0, 0\n SetNavimapVisible\n Mov r0, 1\n SetNavimapVisible\n"));
  EXPECT_EQ(field.naviSets, (std::vector<bool>{false, true}));
}

TEST_F(ScriptCommandsShopTest, ScreenCommandsEndTheFrameAndWaitUntilTheScreenHasClosed) {
  struct Case {
    const char* records;
    const char* call;
  };
  // The operand 0 of StartQuestResult means success and the 3 used here means failure.
  for (const Case& c : {Case{" StartPlayerNameInput\n", "name input"},
                        Case{" Mov r0, 0\n StartQuestResult\n", "result success"},
                        Case{" Mov r0, 3\n StartQuestResult\n", "result failure"}}) {
    field.calls.clear();
    // Asking for the screen ends the frame, so the block is still running here.
    ASSERT_TRUE(run(c.records)) << c.call;
    EXPECT_EQ(field.calls, std::vector<std::string>{c.call});
    EXPECT_TRUE(script.IsMenuWait()) << c.call;
    EXPECT_TRUE(script.UpdateScript()) << c.call << " is still open";
    script.EndMenuWait();
    EXPECT_FALSE(script.UpdateScript()) << c.call << ": the block goes on in the same frame";
    EXPECT_EQ(field.calls.size(), 1u) << c.call << " asked once";
  }
}

TEST_F(ScriptCommandsShopTest, GotoTitleFadesAndInitNavimapPosNeedsANavigationMap) {
  // InitNavimapPos comes first in the script and yet leaves no entry, because the field has no
  // navigation map at that point.
  EXPECT_FALSE(run(" InitNavimapPos\n GotoTitle\n"));
  EXPECT_EQ(field.calls, std::vector<std::string>{"title fade"});
  field.calls.clear();
  field.hasNavi = true;
  EXPECT_FALSE(run(" InitNavimapPos\n"));
  EXPECT_EQ(field.calls, std::vector<std::string>{"navi pos"});
}

TEST_F(ScriptCommandsShopTest, ReserveAutoSaveWritesTheFieldBlockAndEndsTheFrameWithTheResult) {
  // No auto-save in this test: the save answers 1 on the first ask.
  ASSERT_TRUE(run(" Mov r0, 1\n Mov r1, 0\n ReserveAutoSave\n Mov v0, r0\n"));
  EXPECT_EQ(field.calls, std::vector<std::string>{"export"});
  // Cleared because the variable is static; a value left by another script could pass for the
  // result.
  ScriptProcessor::Process::m_var[0] = 0;
  // The first run exported the field. This one receives the answer and still ends the frame, so
  // the copy of r0 to v0 waits for the third.
  EXPECT_TRUE(script.UpdateScript()) << "the frame ends also when the save has finished";
  EXPECT_EQ(ScriptProcessor::Process::m_var[0], 0.0f);
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_EQ(ScriptProcessor::Process::m_var[0], 1.0f);
}

// The save's state as the test sets it.
SaveHooks::AutoSave s_saveState = SaveHooks::AutoSave::kNone;

TEST_F(ScriptCommandsShopTest, ReserveAutoSaveWaitsWhileTheSaveRunsAndGivesAFailure) {
  // The hooks are global, so they are copied here and put back at the end for the tests that
  // follow.
  const SaveHooks kept = g_saveHooks;
  g_saveHooks.runAutoSave = nullptr;
  // The lambda captures nothing and reads a variable outside the test, so the state can be changed
  // between two frames.
  g_saveHooks.autoSaveState = [] { return s_saveState; };
  s_saveState = SaveHooks::AutoSave::kRunning;
  ASSERT_TRUE(run(" Mov r0, 1\n Mov r1, 0\n ReserveAutoSave\n Mov v0, r0\n"));
  ScriptProcessor::Process::m_var[0] = 0;
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(script.UpdateScript()) << "the save still runs";
  // The failure is noticed in the next run, which ends its frame as a success does; r0 is then 2
  // where a finished save gives 1.
  s_saveState = SaveHooks::AutoSave::kFailed;
  EXPECT_TRUE(script.UpdateScript());
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_EQ(ScriptProcessor::Process::m_var[0], 2.0f) << "the failed save's answer";
  g_saveHooks = kept;
}

TEST_F(ScriptCommandsShopTest, SetReturnMapTakesTheIdOfTheNamedMap) {
  struct Case {
    const char* name;
    int id;
  };
  for (const Case& c : {Case{"MAA01", FieldMap::GetMapId("MAA01")}, Case{"ZZZ99", -1}}) {
    // 5 is neither expected result in the unknown case nor a default, so the -1 must have been
    // written by the command.
    script.m_return_map = 5;
    EXPECT_FALSE(run(std::string(" SetReturnMap \"") + c.name + "\"\n")) << c.name;
    EXPECT_EQ(script.m_return_map, c.id) << c.name;
  }
  // If the map were unknown, both cases would expect -1 and the first would prove nothing.
  EXPECT_GE(FieldMap::GetMapId("MAA01"), 0);
}

TEST_F(ScriptCommandsShopTest, ThePresentMenuIsTheMarriageMeetingFromTheFieldOnce) {
  field.returnMode = 0;
  // Four answers are collected from one script: r0 is copied to its own variable after each
  // command, before the next one overwrites it.
  ASSERT_TRUE(run(" BossExecutePresent\n Mov v0, r0\n WiFiMarriagePopIsReturn\n Mov v1, r0\n"
                  " WiFiMarriagePopIsReturn\n Mov v2, r0\n BossGuidelineCheck\n Mov v3, r0\n"));
  // The command takes no operand: it always asks for shop 11 and marks the meeting as opened from
  // the field.
  EXPECT_EQ(field.shops, std::vector<int>{11});
  EXPECT_TRUE(field.fromField);
  EXPECT_TRUE(script.UpdateScript()) << "the menu is open";
  script.EndMenuWait();
  // Changed while the menu is open, so the 1 found in v0 was written after the wait and is not an
  // older value.
  ScriptProcessor::Process::m_reg[0] = 5.0f;
  EXPECT_FALSE(script.UpdateScript()) << "the boss check ends at once";
  const float* v = ScriptProcessor::Process::m_var;
  EXPECT_EQ(v[0], 1.0f) << "return mode 0";
  EXPECT_EQ(v[1], 1.0f);
  // Asking whether the player has returned uses the answer up: the first query gives 1 and the
  // second 0.
  EXPECT_EQ(v[2], 0.0f) << "given once";
  EXPECT_EQ(v[3], 0.0f) << "no boss";
}

TEST_F(ScriptCommandsShopTest, SetGrayFadeTakesSixRunsInStepsOfAFifth) {
  for (bool in : {true, false}) {
    SCOPED_TRACE(in ? "in" : "out");
    field.planes.clear();
    field.stops.clear();
    ASSERT_TRUE(run(std::string(" Mov r0, ") + (in ? "1" : "0") + "\n SetGrayFade\n Mov v0, 7\n"));
    // The marker sets v0 to 7 once the fade is over; clearing it after the first run removes what
    // the previous direction left.
    ScriptProcessor::Process::m_var[0] = 0;
    int runs = 1;
    // run() has already done the first run, hence the start at 1; the bound of 20 ends the loop if
    // the marker never comes.
    while (ScriptProcessor::Process::m_var[0] == 0.0f && runs < 20) {
      script.UpdateScript();
      ++runs;
    }
    std::vector<float> alphas;
    for (const ShopField::Planes& p : field.planes) alphas.push_back(p.alpha);
    std::vector<float> expected = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    // Fading out runs the other way and then hides the planes.
    if (!in) expected = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f};
    ASSERT_EQ(alphas.size(), expected.size());
    // Fifths have no exact binary value, so the alphas are compared with a small tolerance.
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(alphas[k], expected[k], 1e-6f) << k;
    EXPECT_EQ(field.planes.back().visible, in);
    // After a fade-in the field stays stopped with 0; after a fade-out it is released with -1.
    EXPECT_EQ(field.stops.back(), in ? 0 : -1);
    // Fading out makes seven calls in six runs, since the last run also hides the planes; that
    // extra call is subtracted.
    EXPECT_EQ(field.planes.size() - (in ? 0 : 1), 6u) << "six runs";
  }
}

// E3 F5 10 E3 1B E3 F6 11 E3 1B: the first hero's text, then the second's.
constexpr const char* kHeroText = " op 67 3809539555 301392667 7139\n";

TEST_F(ScriptCommandsShopTest, AnInlineTextWithoutItsEndCodeInTheRecordIsReadAsEmpty) {
  // 10 10 10 10: no end code within the record; 10 E3 1B 00: a text that ends.
  const std::vector<unsigned char> empty = {0xE3, 0x1B, 0x00}, ended = {0x10, 0xE3, 0x1B};
  struct Case {
    const char* word;
    std::vector<unsigned char> expected;
  };
  // The operand is the record's four bytes in little-endian order: 1827600 is 0x001BE310, which
  // gives 10 E3 1B 00.
  for (const Case& c : {Case{"269488144", empty}, Case{"1827600", ended}}) {
    field.shown.clear();
    field.tags.clear();
    field.screens.clear();
    const std::string w = c.word;
    // One word goes to three commands: op 67 is the window message, op 133 the name tag and op 135
    // the screen message.
    run(" op 67 " + w + "\n op 133 " + w + "\n op 135 " + w + "\n");
    script.UpdateScript();  // the message ends its frame
    ASSERT_EQ(field.shown.size(), 1u) << w;
    // The field keeps three bytes, enough to tell E3 1B 00 from 10 E3 1B.
    EXPECT_EQ(field.shown[0], c.expected) << "the message of " << w;
    ASSERT_EQ(field.tags.size(), 1u) << w;
    EXPECT_EQ(field.tags[0], c.expected) << "the name tag of " << w;
    ASSERT_EQ(field.screens.size(), 1u) << w;
    EXPECT_EQ(field.screens[0], c.expected) << "the screen message of " << w;
    // Stops whatever is left of this block before the next case reads a new file into the same
    // script.
    script.ForceEnd();
  }
}

TEST_F(ScriptCommandsShopTest, MarriageMeetingQueriesReadTheMenuAndMarryingWritesTheSave) {
  struct Case {
    bool enable;
    int mode;
  };
  // The two cases differ in both values, so a fixed answer would fail one of them.
  for (const Case& c : {Case{true, 0}, Case{false, 2}}) {
    field.marriageEnable = c.enable;
    field.returnMode = c.mode;
    EXPECT_FALSE(run(" BossIsMarrigeEnable\n Mov v1, r0\n WiFiMarriageGetReturnMode\n Mov v2, r0\n"));
    EXPECT_EQ(ScriptProcessor::Process::m_var[1], c.enable ? 1.0f : 0.0f) << c.enable;
    EXPECT_EQ(ScriptProcessor::Process::m_var[2], static_cast<float>(c.mode));
  }
  NetworkMarriageMeetingSaveData* meeting = SynGame_GetNetworkMarriageMeeting();
  ASSERT_NE(meeting, nullptr);
  // The test writes to the save itself, so the record is copied here and restored afterwards.
  const NetworkMarriageMeetingSaveData kept = *meeting;
  // Cleared first, so the 1 below can come from nothing but the command.
  meeting->is_marriaged = 0;
  EXPECT_FALSE(run(" WiFiMarriageSetMarried\n"));
  EXPECT_EQ(meeting->is_marriaged, 1);
  *meeting = kept;
}

TEST_F(ScriptCommandsShopTest, OnlineCommandsWithoutAServiceGiveTheirFixedAnswers) {
  struct Case {
    const char* command;
    float answer;
  } cases[] = {
      {"GetPlayerPathID", 0.0f},   {"BossIsRegistedTask", 0.0f},   {"BossLoadNewPresent", 1.0f},
      {"BossGetPresentKind", 3.0f}, {"BossGetPresentItemID", 0.0f}, {"BossIsExsistPresentWords", 0.0f},
      {"BossIsServiceTerminated", 0.0f}, {"WiFiShopIsSavedList", 0.0f}, {"BossGuidelineCheck", 0.0f},
      {"BossUnRegistTask", 0.0f},   {"BossRegistTaskBG", 0.0f},     {"BossGetPresentNum", 0.0f},
      {"BossGetPresentMonsterID", 0.0f},
  };
  for (const Case& c : cases) {
    // r0 starts at 7, which is none of the expected answers, so a command that left it untouched
    // would be seen. The run must also finish in its first frame.
    EXPECT_FALSE(run(std::string(" Mov r0, 7\n ") + c.command + "\n Mov v1, r0\n")) << c.command << " advances at once";
    EXPECT_EQ(ScriptProcessor::Process::m_var[1], c.answer) << c.command;
  }
  // The present words are an empty text in macro slot 0.
  SetMcrMesBuf8_ExitMsg("Aa", 0);
  // Shows that the slot was filled beforehand; otherwise finding it empty after the command would
  // mean nothing.
  ASSERT_EQ(GetMcrMesBuf16()[0], u'A');
  EXPECT_FALSE(run(" BossSetPresentWords\n"));
  EXPECT_EQ(GetMcrMesBuf16()[0], u'\0') << "slot 0 holds the empty text";
  // The macro buffers are shared, so they are left empty for other tests.
  ClearMcrMesBuf();
}

TEST_F(ScriptCommandsShopTest, ShopRecordQueriesReadTheListAndTheEndFlag) {
  SHOP_INFO* shop = SynGame_GetShopInfo();
  ASSERT_NE(shop, nullptr);
  const SHOP_INFO kept = *shop;
  *shop = SHOP_INFO{};
  // The cleared record is the base case: the service has not ended and the list holds no item.
  EXPECT_FALSE(run(" WiFiShopIsServiceTerminated\n Mov v1, r0\n IsShopData\n Mov v2, r0\n"));
  EXPECT_EQ(ScriptProcessor::Process::m_var[1], 0.0f);
  EXPECT_EQ(ScriptProcessor::Process::m_var[2], 0.0f);
  shop->service_end = 1;
  // Only the last of the list's words is set, so a search that stopped one short would answer 0.
  shop->item_list[31] = 9;
  EXPECT_FALSE(run(" WiFiShopIsServiceTerminated\n Mov v1, r0\n IsShopData\n Mov v2, r0\n"));
  EXPECT_EQ(ScriptProcessor::Process::m_var[1], 1.0f);
  EXPECT_EQ(ScriptProcessor::Process::m_var[2], 1.0f) << "the last word of the list counts";
  *shop = kept;
}

TEST_F(ScriptCommandsShopTest, PlayerTagChoosesByTheHeroAndTheTruncatedOperand) {
  const std::vector<unsigned char> a = {0xD7, 0xB0, 0xE3}, b = {0xA8, 0xD7, 0xE3};
  struct Case {
    int hero;
    const char* operand;
    // Text a belongs to hero 0 with operand 1 and to the other heroes with operand 0; the opposite
    // pairs give b. The operand 0.5 is cut to 0, and hero 2 is treated like hero 1.
    std::vector<unsigned char> expected;
  } cases[] = {{0, "1", a}, {1, "1", b}, {0, "0", b}, {1, "0", a}, {0, "0.5", b}, {2, "1", b}, {2, "0", a}};
  for (const Case& c : cases) {
    SynGame_SetPlayerType(static_cast<signed char>(c.hero));
    field.tags.clear();
    run(std::string(" Mov r0, ") + c.operand + "\n SetPlayerTag\n");
    ASSERT_EQ(field.tags.size(), 1u) << c.hero << " " << c.operand;
    EXPECT_EQ(field.tags[0], c.expected) << c.hero << " " << c.operand;
  }
  // The hero type is global, so it returns to 0 for the tests that follow.
  SynGame_SetPlayerType(0);
}

TEST_F(ScriptCommandsShopTest, AHeroTextKeepsTheVersionChosenWhenItWasFirstShown) {
  SynGame_SetPlayerType(0);
  ASSERT_TRUE(run(kHeroText)) << "the text ends the frame";
  EXPECT_FALSE(script.UpdateScript());
  SynGame_SetPlayerType(1);
  // The script is started again without ReadData, so it runs over the same bytes as before; run()
  // would have read a fresh record.
  script.StartFieldScript_StartNewArea();
  EXPECT_TRUE(script.UpdateScript());
  const std::vector<unsigned char> first = {0x10, 0xE3, 0x1B};
  ASSERT_EQ(field.shown.size(), 2u);
  EXPECT_EQ(field.shown[0], first);
  // Hero 1 would get the second text from an unchanged record. Showing the first again means that
  // choosing had rewritten the record.
  EXPECT_EQ(field.shown[1], first) << "the record was cut in place";
  SynGame_SetPlayerType(0);
}

TEST_F(ScriptCommandsShopTest, ButtonWaitEndsTheFrameAlsoWhenTheTouchComes) {
  // No touch is set yet, so this frame and the next one just wait.
  ASSERT_TRUE(run(" ButtonWait\n Mov v0, 1\n"));
  EXPECT_TRUE(script.UpdateScript());
  field.touched = true;
  ScriptProcessor::Process::m_var[0] = 0;
  // A touch costs one more frame: this run sees it and stops, and the next one runs the marker.
  EXPECT_TRUE(script.UpdateScript()) << "the touch is seen; the frame still ends";
  EXPECT_EQ(ScriptProcessor::Process::m_var[0], 0.0f);
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_EQ(ScriptProcessor::Process::m_var[0], 1.0f);
}

TEST_F(ScriptCommandsShopTest, TheScreenMessageTextOutlivesTheScriptThatSetIt) {
  // The text 467866386 is 0x1BE31312, so its bytes are 12 13 E3 1B. Fade lengths and hold of 1
  // keep the later display short.
  EXPECT_FALSE(run(" op 90 467866386\n Mov r0, 1\n Mov r1, 1\n SetScreenMessageEx_FadeSet\n Mov r0, 1\n"
                   " SetScreenMessageEx_WaitSet\n"));
  // Another script is read over the first one's bytes before the message is shown.
  field.printedText.clear();
  // This script holds no text of its own, so what is printed must have been kept by the earlier
  // commands.
  ASSERT_TRUE(run(" ShowScreenMessageEx\n"));
  // The bound ends the loop even if the message never finishes.
  int guard = 0;
  while (script.UpdateScript() && guard++ < 20) {
  }
  EXPECT_EQ(field.printedText, (std::vector<unsigned char>{0x12, 0x13, 0xE3, 0x1B}));
}

TEST_F(ScriptCommandsShopTest, OpeningTheWindowClosesWhatStandsAndAPresetRowFollowsIt) {
  field.selectResult = 4;
  // The preset row comes after OpenMessageWindow on purpose, because opening puts the chosen row
  // back to 0.
  ASSERT_TRUE(run(" OpenMessageWindow\n Mov v0, 1\n Mov r0, 2\n SetSelectDesideNo\n GetSelectDesideNo\n Mov v1, r0\n"));
  // A standing message window and an open item box are closed before the new window is requested,
  // which is done with close time 0 and a fade.
  EXPECT_EQ(field.calls, (std::vector<std::string>{"window force close", "item open close", "open 0 fade"}));
  EXPECT_EQ(ScriptProcessor::Process::m_var[0], 0.0f) << "the opening ends the frame";
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_EQ(ScriptProcessor::Process::m_var[0], 1.0f);
  // The old 4 is gone and the preset 2 stands; GetSelectDesideNo reads the same value back.
  EXPECT_EQ(field.selectResult, 2);
  EXPECT_EQ(ScriptProcessor::Process::m_var[1], 2.0f);
}

TEST_F(ScriptCommandsShopTest, WindowWaitsHoldUntilTheirPollAndEndTheFrameAlsoThen) {
  struct Case {
    const char* command;
    // Points to the flag of ShopField that answers this command's poll, so one loop can test both
    // waits.
    bool ShopField::*done;
  };
  for (const Case& c : {Case{"WaitMessageEnd", &ShopField::keyConfirmed}, Case{"CloseMessageWindow", &ShopField::windowClosed}}) {
    SCOPED_TRACE(c.command);
    // The dot in c.done binds tighter than the operator before it, so this selects the member that
    // c.done points to.
    field.*c.done = false;
    // Cleared for each case, as the previous command's marker left 1 here.
    ScriptProcessor::Process::m_var[0] = 0;
    ASSERT_TRUE(run(std::string(" ") + c.command + "\n Mov v0, 1\n"));
    EXPECT_TRUE(script.UpdateScript());
    field.*c.done = true;
    // Three runs pass before the marker: two with the poll unanswered, then this one, which sees
    // the answer but stops.
    EXPECT_TRUE(script.UpdateScript()) << "the poll is answered; the frame still ends";
    EXPECT_EQ(ScriptProcessor::Process::m_var[0], 0.0f);
    EXPECT_FALSE(script.UpdateScript());
    EXPECT_EQ(ScriptProcessor::Process::m_var[0], 1.0f);
  }
}

TEST_F(ScriptCommandsShopTest, TheScreenMessageFadesInHoldsAndFadesOut) {
  struct Case {
    int autoClose;  // 0: a tap ends the hold
    int holdRuns;  // runs shown at the full fade-in alpha before the fade-out
  };
  // Without auto-close the test taps in the fourth hold run. With auto-close 4 the message holds
  // for five runs and needs no tap.
  for (const Case& c : {Case{0, 4}, Case{4, 5}}) {
    SCOPED_TRACE(c.autoClose);
    field.alphas.clear();
    field.printed.clear();
    field.calls.clear();
    field.touched = false;
    ASSERT_TRUE(run(" op 90 467866386\n Mov r0, 30\n Mov r1, 30\n SetScreenMessageEx_FadeSet\n Mov r0, " +
                    std::to_string(c.autoClose) + "\n SetScreenMessageEx_WaitSet\n ShowScreenMessageEx\n"));
    // run() has done one frame, so these make 32 in all: 31 for the fade-in and one for the hold.
    for (int i = 0; i < 31; ++i) script.UpdateScript();  // the fade-in and the first hold run
    // Without auto-close the hold waits for a tap, seen here in its fourth run.
    for (int i = 1; i < c.holdRuns; ++i) {
      // The tap is set just before the last hold run; setting it earlier would shorten the hold
      // and move the fade-out forward.
      if (c.autoClose == 0 && i == c.holdRuns - 1) field.touched = true;
      script.UpdateScript();
    }
    int guard = 0;
    while (script.UpdateScript() && guard++ < 100) {
    }
    // 31 fade-in runs, 30 fade-out runs and the closing one are the least possible; the check also
    // protects the indexing below.
    ASSERT_GE(field.alphas.size(), 62u);
    EXPECT_EQ(field.alphas[0], 0);
    EXPECT_EQ(field.alphas[30], 246) << "29 x 255 / 30";
    // The fade-in stops at 246 and never reaches 255, so the first 255 in the list marks the start
    // of the fade-out.
    EXPECT_EQ(*std::max_element(field.alphas.begin(), field.alphas.begin() + 31), 246);
    const auto firstOut = std::find(field.alphas.begin(), field.alphas.end(), 255);
    ASSERT_NE(firstOut, field.alphas.end()) << "the first fade-out run shows 255";
    // With a hold of 4 the first 255 stands at index 35, with a hold of 5 at index 36.
    EXPECT_EQ(firstOut - field.alphas.begin(), 31 + c.holdRuns) << "runs held";
    // One thirtieth of 255 is 8.5, cut to 8.
    EXPECT_EQ(field.alphas.back(), 8) << "a fade-out of 30 ends at 8";
    EXPECT_EQ(field.calls, (std::vector<std::string>{"screen start", "screen end"}));
    // Printed once, transparent; each run recolours it, the run that ends it too.
    EXPECT_EQ(field.printed, std::vector<uint32_t>{0xFFFFFF00u});
    // Exactly one colour per run: 31 + 4 + 30 + 1 = 66 for the tap and 67 for the auto-close.
    EXPECT_EQ(field.alphas.size(), 31u + static_cast<std::size_t>(c.holdRuns) + 30u + 1u);
  }
}

}  // namespace
