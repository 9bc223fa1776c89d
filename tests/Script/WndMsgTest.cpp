// The window-message engine's records typing a message out, pausing, waiting for touches and
// taking choices.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "../SampleData.h"
#include "../SoundKit.h"
#include "Corvane/Sound/System.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Window/MessageWindow.h"
#include "Script/GameFontDirect.h"
#include "Script/MenuWndMsg.h"
#include "Script/MenuWndMsgSlot.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgIcon.h"
#include "Script/MsgMacro.h"
#include "Script/WndMsg.h"
#include "../GameData/TableFiles.h"
#include "Battle/Action.h"
#include "Battle/ActionOrder.h"
#include "GameData/EnmyKind.h"
#include "romgen/ActTblWriter.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/MessageCompiler.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// Records are global and several tests leave theirs behind, so MsgClearAll runs at both ends. In
// TearDown it comes before the drawers are freed.
class WndMsgTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-wndmsg-", {"fonts", "scenes"}, &s_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(s_out);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  void SetUp() override {
    StaticInstance::mGameFontDirect = std::make_unique<GameFontDirect>();
    StaticInstance::mMessageFontDirect = std::make_unique<GameFontDirect>();
    MsgClearAll();
  }
  void TearDown() override {
    MsgClearAll();
    StaticInstance::mMessageFontDirect.reset();
    StaticInstance::mGameFontDirect.reset();
  }
  // A field record typing the text, prepared and ready to type from the next update.
  WndMsgData* start(const std::string& text, int speed = 0) {
    // The record is given the address of m_bytes, which holds one text at a time, so a record from
    // an earlier call has to be deleted before the next one is started.
    m_bytes = romgen::compileMessage(text);
    WndMsgData* r = CreateWndMsgData_Main(WndMsgType_Field, 20, 166, 100, 8, 0, 0, 0);
    EXPECT_NE(r, nullptr);
    SetWndMsgStringDataAddr(&r->message, m_bytes.data());
    r->control |= kWndCtrlUpdate;
    SetWndMsgStat(r, 3);
    // State 3 prepares the text in this one update and leaves the record in state 4, the typing
    // state.
    UpdateWndMsg(r);
    WndMsgFunc_SetMessageSpeed(r, speed);
    return r;
  }
  static std::filesystem::path s_out;
  std::vector<unsigned char> m_bytes;
};
std::filesystem::path WndMsgTest::s_out;

// The position counts units of the prepared text. Speed 0 gives 2 and 4 after two frames. At speed
// 2 two frames pass without typing and the third types one unit, hence 0, 0, 1 and then 1, 1, 2.
TEST_F(WndMsgTest, SpeedZeroTypesTwoUnitsAFrameAndSpeedTwoOneEveryThirdFrame) {
  WndMsgData* fast = start("abcdefghij");
  UpdateWndMsg(fast);
  EXPECT_EQ(fast->message.position, 2);
  UpdateWndMsg(fast);
  EXPECT_EQ(fast->message.position, 4);
  DeleteWndMsgData_Main(fast);
  WndMsgData* slow = start("abcdefghij", 2);
  std::vector<int> positions;
  for (int i = 0; i < 6; ++i) {
    UpdateWndMsg(slow);
    positions.push_back(slow->message.position);
  }
  EXPECT_EQ(positions, (std::vector<int>{0, 0, 1, 1, 1, 2}));
  ASSERT_NE(StaticInstance::mMessageFontDirect->Container(), nullptr);
  // Two units typed give two glyphs, so the four of the fast record must have gone when it was
  // deleted.
  EXPECT_EQ(StaticInstance::mMessageFontDirect->Container()->getChildrenCount(), 2u);
}

// Eight letters and the page marker's two units make 10. Even speed 0 covers just four units in
// two frames, so reaching 10 has to come from the touch.
TEST_F(WndMsgTest, ATouchWhileTypingShowsTheRestOfThePage) {
  WndMsgData* r = start("abcdefgh{page}ij", 5);
  r->widget->tap(Corvane::Menu::Window::MessageWindow::Touch);
  UpdateWndMsg(r);  // the touch asks for the rest
  UpdateWndMsg(r);  // the rest up to the page end
  EXPECT_EQ(r->message.position, 10);
  EXPECT_EQ(GetWndMsgStat(r), 5);
}

TEST_F(WndMsgTest, TouchesInTheWaitAreIgnoredForSixFramesOverTheWholeText) {
  WndMsgData* r = start("ab{page}cd");
  // Loops like this stop as soon as the wanted state is reached, and the assertion after them
  // reports a state that did not come within the limit.
  for (int i = 0; i < 3 && GetWndMsgStat(r) != 5; ++i) UpdateWndMsg(r);
  ASSERT_EQ(GetWndMsgStat(r), 5);
  // A tap in each of the first six frames of the wait leaves the record in state 5. The tap in the
  // seventh is taken, and typing goes on in state 4 with the next page.
  for (int frame = 1; frame <= 6; ++frame) {
    r->widget->tap(Corvane::Menu::Window::MessageWindow::Touch);
    UpdateWndMsg(r);
    EXPECT_EQ(GetWndMsgStat(r), 5) << frame;
  }
  r->widget->tap(Corvane::Menu::Window::MessageWindow::Touch);
  UpdateWndMsg(r);
  EXPECT_EQ(GetWndMsgStat(r), 4);
  for (int i = 0; i < 3 && GetWndMsgStat(r) != 5; ++i) UpdateWndMsg(r);
  ASSERT_EQ(GetWndMsgStat(r), 5);
  // The second wait of the same text counts on from the first: a touch is taken at once.
  r->widget->tap(Corvane::Menu::Window::MessageWindow::Touch);
  UpdateWndMsg(r);
  EXPECT_EQ(GetWndMsgStat(r), 0);
  EXPECT_TRUE(IsMessageDispEnd(r));
}

// The counter starts at the argument and has to run out at two a frame, so 60 lasts 30 frames.
// Code 0A leaves the counter at 0 and still holds the text for two frames, so its hold is not
// measured by it.
TEST_F(WndMsgTest, TimedPausesLastHalfTheirArgumentInFrames) {
  struct Case {
    const char* text;
    int counter;  // the timed pause's half frames when it starts
    int frames;
  } cases[] = {{"a{pause 60}b", 60, 30}, {"a{code 06}b", 60, 30}, {"a{code 0A}b", 0, 2}};
  for (const Case& c : cases) {
    WndMsgData* r = start(c.text, 0);
    UpdateWndMsg(r);  // "a" and the pause marker
    // The a is one unit and a code two, which makes 3, while the pause carries its argument as one
    // more unit, which makes 4. Character 2 of the source is the p of pause or the c of code.
    ASSERT_EQ(r->message.position, c.text[2] == 'p' ? 4 : 3) << c.text;
    EXPECT_EQ(r->pauseCounter, c.counter) << c.text;
    int frames = 0;
    while (GetMacroFlag(&r->message) && frames < 100) {
      UpdateWndMsg(r);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.text;
    DeleteWndMsgData_Main(r);
  }
}

// All eight statuses are tapped on the same question, so the choice follows from the status alone.
// Status 6, for instance, is compared with expected[4] and has to select 2, and status 9 with
// expected[7], which is 0.
TEST_F(WndMsgTest, ChoiceButtonStatusesSelectTheirChoice) {
  const int expected[8] = {0, 1, 0, 1, 2, 2, 1, 0};
  for (int status = 2; status <= 9; ++status) {
    WndMsgData* r = start("Go?{yesno}");
    for (int i = 0; i < 3 && GetWndMsgStat(r) != 21; ++i) UpdateWndMsg(r);
    ASSERT_EQ(GetWndMsgStat(r), 21);
    // The widget has choice set 0 while the record waits for the answer and 7 once a choice has
    // been taken.
    EXPECT_EQ(r->widget->choiceSet(), 0);
    r->widget->tap(status);
    UpdateWndMsg(r);
    EXPECT_EQ(GetWndMsgSelPos(r), expected[status - 2]) << status;
    EXPECT_EQ(r->widget->choiceSet(), 7);
    DeleteWndMsgData_Main(r);
  }
}

// With the sample sounds and a sound front, the typing and advance sounds can be heard.
class WndMsgSoundTest : public WndMsgTest {
protected:
  // The base makes the drawers first. The sample sounds are then put in place before the sound
  // system is initialised and the player made, and TearDown undoes these steps in reverse.
  void SetUp() override {
    WndMsgTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
    Corvane::Sound::System::getInstance().init(Corvane::Sound::System::kUserSoundSet);
    soundkit::freshSoundPlayer();
  }
  void TearDown() override {
    Main::SetSoundPlayer(nullptr);
    Corvane::Sound::System::getInstance().removeData(Corvane::Sound::System::kUserSoundSet);
    WndMsgTest::TearDown();
  }
  // Types the text to its end at the speed; the ids of the sounds started on the way.
  std::vector<uint32_t> typed(const std::string& text, int speed) {
    WndMsgData* r = start(text, speed);
    // Cleared after start, so that a sound from creating or preparing the record is not counted.
    crikit::clearCalls();
    // The limit is 40 frames. A text that is still typing by then fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 40 && GetWndMsgStat(r) == 4; ++i) UpdateWndMsg(r);
    EXPECT_NE(GetWndMsgStat(r), 4) << text;
    DeleteWndMsgData_Main(r);
    return soundkit::startedIds();
  }
  soundkit::PinnedClock clock;
};

// At speed 1 a code and each letter take one step, so code 0D before "abc" gives four sounds. In
// the 07 text the code, a and b sound, then 0E turns the sound off in its own step, and c and d
// are silent. Both texts at speed 0 have nine codes and letters, yet one gives four sounds and the
// other five, so the count also depends on where the codes fall.
TEST_F(WndMsgSoundTest, TypingSoundsFollowTheirCodesAndTheFastSpeedPlaysEveryOtherPair) {
  constexpr uint32_t kType = 0x10002D4, kHigh = 0x10002D6, kLow = 0x10002D5;
  struct Case {
    const char* text;
    int speed;
    std::vector<uint32_t> expected;
  } cases[] = {
      // Off until a code turns it on; from then one a step at speed 1, the code's own step too.
      {"abcd", 1, {}},
      {"{code 0D}abc", 1, {kType, kType, kType, kType}},
      {"{code 03}ab", 1, {kHigh, kHigh, kHigh}},
      {"{code 08}ab", 1, {kLow, kLow, kLow}},
      {"{code 07}ab{code 0E}cd", 1, {kType, kType, kType}},
      {"{code 0D}abcdefgh", 0, {kType, kType, kType, kType}},
      {"{code 0D}{code 0D}{code 0D}abcdef", 0, {kType, kType, kType, kType, kType}},
  };
  for (const Case& c : cases) EXPECT_EQ(typed(c.text, c.speed), c.expected) << c.text << " at " << c.speed;
}

TEST_F(WndMsgSoundTest, TheTouchThatEndsAWaitWithTheCursorShownPlaysTheAdvanceSound) {
  WndMsgData* r = start("ab{cursor}{page}cd");
  for (int i = 0; i < 3 && GetWndMsgStat(r) != 5; ++i) UpdateWndMsg(r);
  ASSERT_EQ(GetWndMsgStat(r), 5);
  // A wait ignores touches in its first six frames, so these have to pass before the tap can
  // count. The calls are cleared after them to leave the advance sound alone in the list.
  for (int frame = 0; frame < 6; ++frame) UpdateWndMsg(r);
  crikit::clearCalls();
  r->widget->tap(Corvane::Menu::Window::MessageWindow::Touch);
  UpdateWndMsg(r);
  EXPECT_EQ(GetWndMsgStat(r), 4);
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{0x10002D0u}));
}

// Each screen has its own set of records: with all sixteen main ones taken, a sub record can still
// be made. Deleting null is accepted, and the records made here are left to TearDown.
TEST_F(WndMsgTest, ASeventeenthRecordOnOneScreenIsRefused) {
  for (int i = 0; i < kWndMsgPerScreen; ++i) ASSERT_NE(CreateWndMsgData_Main(WndMsgType_Text, 0, 0, 10, 2, 0, 0, 0), nullptr);
  EXPECT_EQ(CreateWndMsgData_Main(WndMsgType_Text, 0, 0, 10, 2, 0, 0, 0), nullptr);
  EXPECT_NE(CreateWndMsgData_Sub(WndMsgType_Text, 0, 0, 10, 2, 0, 0, 0), nullptr);
  DeleteWndMsgData_Main(nullptr);
}

TEST_F(WndMsgTest, CentredLinesStartAtHalfTheRestOfTheScreen) {
  WndMsgData* r = start("{center}ab");
  GameFontDirect& font = *StaticInstance::mMessageFontDirect;
  const int width = font.GetGlyphWidth(u'a') + font.GetGlyphWidth(u'b');
  UpdateWndMsg(r);
  UpdateWndMsg(r);
  ASSERT_GE(font.Container()->getChildrenCount(), 1u);
  EXPECT_EQ(static_cast<int>(font.Container()->getChildren()[0]->getPosition().x), (640 - width) / 2);
  DeleteWndMsgData_Main(r);
  // A line break ends the centring: the next line starts at the origin again.
  r = start("{center}ab{br}cd");
  for (int i = 0; i < 4; ++i) UpdateWndMsg(r);
  ASSERT_GE(font.Container()->getChildrenCount(), 3u);
  // Child 2 is the c, because the deleted record took its own glyphs with it and the break adds
  // none.
  EXPECT_EQ(static_cast<int>(font.Container()->getChildren()[2]->getPosition().x), 0);
}

// The offset of 30 shows how each form treats it: form 0 keeps it and form 3 adds it to the
// centring, while forms 1 and 2 ignore it. If "ab" were 40 pixels wide in the box of 800, form 1
// would give 760 and form 3 would give 30 + 380 = 410.
TEST_F(WndMsgTest, TheFormPlacesTheTextRightCentredOrAtTheLeftEdge) {
  GameFontDirect& font = *StaticInstance::mMessageFontDirect;
  const int w = font.GetGlyphWidth(u'a') + font.GetGlyphWidth(u'b');
  const int box = 100 * 8;  // the record is 100 cells wide
  struct Case {
    int form;
    int originX;
  };
  for (const Case& c : {Case{0, 30}, Case{1, box - w}, Case{2, 0}, Case{3, 30 + (box - w) / 2}}) {
    m_bytes = romgen::compileMessage("ab");
    WndMsgData* r = CreateWndMsgData_Main(WndMsgType_Field, 20, 166, 100, 8, 0, 0, 0);
    ASSERT_NE(r, nullptr);
    SetWndMsgStringDataAddr(&r->message, m_bytes.data());
    SetDrawMsgOffset(&r->message, 30, 0);
    // The origin is worked out in the preparing update, so the offset and the form have to be set
    // before it. That is why this test builds its record by hand: start runs that update itself.
    SetWndMsgForm(r, c.form);
    r->control |= kWndCtrlUpdate;
    SetWndMsgStat(r, 3);
    UpdateWndMsg(r);
    EXPECT_EQ(r->message.originX, c.originX) << "form " << c.form;
    DeleteWndMsgData_Main(r);
  }
}



// Getting an entry reserves it without a record. The record comes with CreateMenuWndMsg, which
// puts the entry in state 2. Deleting has to return both kinds to state 0, and an entry's number
// is still its place in the table afterwards.
TEST_F(WndMsgTest, MenuSlotsReserveUpToThirtySixAndFreeReservedOnesWithoutRecords) {
  InitMenuWndMsg(0);
  std::vector<_tagMenuWndMsgData*> entries;
  for (int i = 0; i < kMenuWndMsgNum; ++i) entries.push_back(GetMenuWndMsgData(0));
  for (auto* e : entries) ASSERT_NE(e, nullptr);
  EXPECT_EQ(GetMenuWndMsgData(0), nullptr);
  CreateMenuWndMsg(entries[0], 0, 0, 0, 0, 0, 10, 2, 0);
  ASSERT_NE(entries[0]->record, nullptr);
  EXPECT_EQ(entries[0]->state, 2);
  MenuWndMsg_DeleteAllData(0);
  for (auto* e : entries) EXPECT_EQ(e->state, 0);
  EXPECT_EQ(entries[1]->record, nullptr);
  for (int i = 0; i < kMenuWndMsgNum; ++i) EXPECT_EQ(entries[static_cast<std::size_t>(i)]->number, i);
}

// The range sits in the upper four bits of its byte, so range 3 is 0x30 and range 5 is 0x50. For
// kind 3, ranges 1, 3 and 4 go on to the class, where 6 gives icon 22 and 5 gives 21. Ranges 0, 5
// and 8 give 23 even with class 6, and the row of kind 0 gives 24.
TEST_F(WndMsgTest, IconsFromTheTablesFollowTheActionKindAndTheMonsterFamily) {
  // The action's own row decides the icon: its parameter kind, then range and class nibbles.
  struct Case {
    int action, prmKind;
    unsigned range, actClass;
    int icon;
  } cases[] = {
      {259, 0, 1, 6, 24},  // not a kind-3 action
      {260, 3, 0, 6, 23},  // range 0
      {261, 3, 1, 6, 22},  // range 1, class 6
      {262, 3, 1, 5, 21},  // range 1, any other class
      {263, 3, 3, 6, 22},  // bit 5 of the range is not looked at
      {264, 3, 4, 5, 21},  // range 4 passes too
      {265, 3, 5, 6, 23},  // bit 6 set with bit 4
      {266, 3, 8, 6, 23},  // bit 7
      {8, 3, 1, 6, 22},    // the first action with an icon
  };
  // The tables live in a folder of their own while they are read.
  auto files = std::make_unique<TableFiles>();
  romgen::ActTblWriter acts;
  for (const Case& c : cases) {
    romgen::ActRow row;
    row.prmKind = c.prmKind;
    row.range = c.range;
    row.actClass = c.actClass;
    acts.set(c.action, row);
  }
  files->write("ActTbl.bin", acts.bytes());
  // Row 3 is given family 5, which the monster icon case for kind 3 below turns into icon 17.
  romgen::EnmyKindTblWriter kinds;
  romgen::EnmyKindRow kind;
  kind.rank = 1;
  kind.family = 5;
  kinds.set(3, kind);
  files->write("EnmyKindTbl.bin", kinds.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  // Both tables have been read by now, so their folder can go. The root is then set back to the
  // sample data.
  files.reset();
  tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
  for (const Case& c : cases) EXPECT_EQ(GetActionNameIcon(c.action), c.icon) << c.action;

  const unsigned char message[] = {0xE3, 0x22, 0xE3, 0x1B};
  // The pair E3 22 stands for what the value buffer holds and E3 1B ends the message, so the
  // result shows what the put call before it has written.
  auto shown = [&] { return CreateAnalysisMessage(message, nullptr, false); };
  struct Put {
    const char* what;
    int (*put)(int, int);
    int arg, written, icon;
  } puts[] = {
      {"skill 8", SetMsgBufData_SkillIcon, 8, 2, 22},
      {"skill 7", SetMsgBufData_SkillIcon, 7, 0, -1},
      {"family 5", SetMsgBufData_MnsIcon, 3, 2, 17},
      {"sex 1", SetMsgBufData_SexIcon, 1, 2, 40},
      {"sex 0", SetMsgBufData_SexIcon, 0, 2, 39},
  };
  for (const Put& p : puts) {
    // Without this clear, skill 7, which writes nothing, would still show the icon left by skill
    // 8.
    ClearMcrMesBuf();
    EXPECT_EQ(p.put(p.arg, 0), p.written) << p.what;
    const std::u16string want = p.icon < 0 ? std::u16string() : std::u16string(1, GetIconUtf16(static_cast<unsigned short>(p.icon)));
    EXPECT_EQ(shown(), want) << p.what;
  }
  // The tables are global, so they are released here to keep these rows out of the tests that
  // follow.
  Action_ReleaseActTbl();
  EnmyKind_ReleaseEnmyKindTbl();
}

TEST_F(WndMsgTest, AnIconInTheValueBufferShowsInTheMessage) {
  ClearMcrMesBuf();
  EXPECT_EQ(SetMsgBufData_Icon(11, 0), 2);
  const unsigned char message[] = {0xE3, 0x22, 0xE3, 0x1B};
  EXPECT_EQ(CreateAnalysisMessage(message, nullptr, false), std::u16string(1, GetIconUtf16(11)));
  EXPECT_EQ(SetMsgBufData_SkillIcon(5, 32), 0);
  // The actions with an icon of their own, none of them read from the action table.
  struct Case {
    int action, icon;
  } cases[] = {{181, 23}, {182, 23}, {195, 24}, {210, 22}, {211, 22}, {351, 22}, {352, 22},
               {258, 21}, {286, 21}, {293, 21}, {301, 21}, {375, 21}, {380, 21}};
  for (const Case& c : cases) EXPECT_EQ(GetActionNameIcon(c.action), c.icon) << c.action;
}

TEST_F(WndMsgTest, MonsterNameDrawsItsFamilyIconThenTheNameEightPixelsOn) {
  InitMenuWndMsg(0);
  _tagMenuWndMsgData* entry = GetMenuWndMsgData(0);
  EXPECT_EQ(DrawMsgDirect_MnsName(entry, 1, nullptr, 0, 0, 1), 0);  // reserved, no record yet
  CreateMenuWndMsg(entry, 0, 0, 0, 0, 0, 20, 2, 0);
  // The drawer puts its glyphs under a target node, so it is given one before the name is drawn
  // directly. The RefPtr keeps that node alive during the test.
  tovix2d::RefPtr<tovix2d::Node> target = tovix2d::Node::create();
  StaticInstance::mMessageFontDirect->setTarget(target.get());
  const std::vector<unsigned char> name = romgen::compileMessage("Mo");
  GameFontDirect& font = *StaticInstance::mMessageFontDirect;
  const int width = DrawMsgDirect_MnsName(entry, 1, name.data(), 10, 20, 3);
  // The icon takes up eight pixels, so the width returned is both glyphs plus 8. Child 0 is the
  // icon and child 1 the M, which stands at 10 + 8 = 18.
  EXPECT_EQ(width, font.GetGlyphWidth(u'M') + font.GetGlyphWidth(u'o') + 8);
  ASSERT_EQ(font.Container()->getChildrenCount(), 3u);
  EXPECT_EQ(static_cast<int>(font.Container()->getChildren()[1]->getPosition().x), 18);
  MenuWndMsg_DeleteAllData(0);
}

// Icon and name are labels in the same container, so the colours tell them apart: the icon stays
// white while the name is grey here.
TEST_F(WndMsgTest, ItemActionAndKindNamesDrawTheirIconsInWhiteBeforeTheName) {
  InitMenuWndMsg(0);
  _tagMenuWndMsgData* entry = GetMenuWndMsgData(0);
  CreateMenuWndMsg(entry, 0, 0, 0, 0, 0, 20, 2, 0);
  WndMsgData* r = entry->record;
  ASSERT_NE(r, nullptr);
  tovix2d::RefPtr<tovix2d::Node> target = tovix2d::Node::create();
  GameFontDirect& font = *StaticInstance::mMessageFontDirect;
  font.setTarget(target.get());
  auto labels = [&] {
    std::vector<tovix2d::Label*> out;
    for (tovix2d::Node* n : font.Container()->getChildren()) out.push_back(dynamic_cast<tovix2d::Label*>(n));
    return out;
  };
  const tovix2d::Color4B white(255, 255, 255, 255), grey(144, 144, 144, 255);

  // The item's icon at the position, then the record's own message eight pixels on.
  const std::vector<unsigned char> kept = romgen::compileMessage("Mo");
  SetWndMsgStringDataAddr(&r->message, kept.data());
  const int width = DrawMsgDirect_ItemName(entry, 1, _tagD2Pos16{10, 20}, 3, true);
  EXPECT_EQ(width, font.GetGlyphWidth(u'M') + font.GetGlyphWidth(u'o') + 8);
  EXPECT_EQ(r->message.length, 3) << "the name and one more";
  // Child 0 is the icon, 10 pixels past the origin, and children 1 and 2 are the M and the o, from
  // 18 on. These pointers are used before the drawer is cleared for the next cases.
  std::vector<tovix2d::Label*> drawn = labels();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(static_cast<int>(drawn[0]->getPosition().x), r->message.originX + 10);
  EXPECT_EQ(drawn[0]->getTextColor(), white);
  EXPECT_EQ(static_cast<int>(drawn[1]->getPosition().x), r->message.originX + 18);
  EXPECT_EQ(drawn[1]->getTextColor(), grey);

  // Actions below 8 have no icon; from 8 on the name moves eight pixels right.
  struct Case {
    int action;
    std::size_t icons;
  } cases[] = {{7, 0}, {8, 1}};
  for (const Case& c : cases) {
    font.Clear();
    // Without a name the width is the icon's share alone: 0 for action 7 and 8 for action 8.
    const int w = DrawMsgDirect_ActionName(entry, c.action, _tagD2Pos16{0, 0}, 3);
    EXPECT_EQ(labels().size(), c.icons) << c.action << ": a nameless action draws only its icon";
    EXPECT_EQ(w, static_cast<int>(c.icons) * 8) << c.action;
  }

  // Here the flag decides about the icon. No kind name is drawn in this test, so without the icon
  // the container stays empty.
  for (const bool withIcon : {false, true}) {
    font.Clear();
    DrawMsgDirect_MnsKind(entry, 1, 0, 0, 0, 3, withIcon);
    EXPECT_EQ(labels().size(), withIcon ? 1u : 0u) << withIcon;
  }
  MenuWndMsg_DeleteAllData(0);
}

}  // namespace
