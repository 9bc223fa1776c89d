// The field's talk window over the window-message engine: its open, show, wait and close
// steps, the touch and choice it reports, the timed close and the field input it takes.
#include "Script/MessageWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../SampleData.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Window/MessageWindow.h"
#include "Script/GameFontDirect.h"
#include "Script/WndMsg.h"
#include "Tarno/Field/FieldMain.h"
#include "romgen/MessageCompiler.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Widget = Corvane::Menu::Window::MessageWindow;

// The window works through process-wide instances: the fonts, the field's input inside FieldMain,
// and the record pool of the message engine. SetUp makes them before the window, and tests then
// step the window with Update(). The helpers until(), tap() and driveTo() carry it from state to
// state, as the field would with frames and touches.
class MessageWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-msgwindow-", {"fonts", "scenes"}, &s_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(s_out);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  void SetUp() override {
    StaticInstance::mGameFontDirect = std::make_unique<GameFontDirect>();
    StaticInstance::mMessageFontDirect = std::make_unique<GameFontDirect>();
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    MsgClearAll();
    window = std::make_unique<MessageWindow>();
  }
  void TearDown() override {
    // The window goes first, while the record pool and the field input it works with still exist.
    window.reset();
    MsgClearAll();
    StaticInstance::mFieldMain.reset();
    StaticInstance::mMessageFontDirect.reset();
    StaticInstance::mGameFontDirect.reset();
  }

  // The record keeps the address of the bytes, not a copy, which the tests check through
  // GetWndMsgStringDataAddr. The compiled text must therefore outlive the window's use of it, so
  // m_texts holds it until the test object is destroyed.
  const unsigned char* text(const std::string& source) {
    m_texts.push_back(romgen::compileMessage(source));
    return m_texts.back().data();
  }
  // A new window over a cleared pool, for one case of a table.
  void fresh() {
    // This also replaces FieldMain, so an input state or demo flag set earlier is lost. Cases have
    // to set theirs after calling fresh().
    TearDown();
    SetUp();
  }
  // The reference belongs to the current FieldMain and ends with it, so it is fetched anew at each
  // use instead of being stored.
  static FieldInput& input() { return *StaticInstance::mFieldMain->GetInput(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) window->Update();
  }
  // Runs until the window is in the state, at most n frames.
  bool until(int state, int n = 40) {
    // The state is checked before each update, so a window already in the wanted state is not
    // stepped at all. The check after the loop lets the n-th update count too.
    for (int i = 0; i < n && window->GetState() != state; ++i) window->Update();
    return window->GetState() == state;
  }
  void tap(int status = Widget::Touch) {
    // A tap needs a record, which exists only between the first update after an open request and
    // the close.
    ASSERT_NE(window->GetWndMsgData(), nullptr);
    window->GetWndMsgData()->widget->tap(status);
  }
  // Opens a talk window on the text and runs it to the state.
  void driveTo(int state, const std::string& source = "ab") {
    // Relies on the numeric order of the states: open request, opened, typing, shown, key
    // accepted, close request, closing. The early returns stop at the wanted one, and an open
    // request is left before any update, so it has no record yet.
    window->RequestOpenWindow(0, true);
    window->SetMessage(text(source));
    if (state == MessageWindow::kOpenRequest) return;
    // States from kKeyAccepted on are reached only by a touch on a finished message, so for those
    // the window is first brought to kShown.
    ASSERT_TRUE(until(state < MessageWindow::kKeyAccepted ? state : MessageWindow::kShown));
    if (state <= MessageWindow::kShown) return;
    frames(7);  // past the engine's touch guard
    tap();
    frames(1);
    // KeyInputWait does more than answer: when it returns 1 it also moves the window to
    // kKeyAccepted.
    ASSERT_EQ(window->KeyInputWait(), 1);
    if (state == MessageWindow::kKeyAccepted) return;
    // The first call only asks for the close and returns 0. The updates after it carry the window
    // through closing.
    EXPECT_EQ(window->CloseWindowWait(), 0);
    if (state == MessageWindow::kCloseRequest) return;
    ASSERT_TRUE(until(state));
  }

  static std::filesystem::path s_out;
  std::vector<std::vector<unsigned char>> m_texts;
  std::unique_ptr<MessageWindow> window;
};
std::filesystem::path MessageWindowTest::s_out;

TEST_F(MessageWindowTest, KeyInputWaitAnswersOnlyInTheFrameAfterTheLastTouch) {
  window->RequestOpenWindow(0, true);
  // The page break gives the message two waits for a touch, and only the second may count as the
  // end of the message.
  window->SetMessage(text("abcdefgh{page}ij"));
  ASSERT_TRUE(until(MessageWindow::kTyping));
  window->SetMsgSpeed(3);
  for (int i = 0; i < 5; ++i) {
    window->Update();
    EXPECT_EQ(window->KeyInputWait(), 0) << "typing, frame " << i;
  }
  ASSERT_TRUE(until(MessageWindow::kShown));
  // The touch guard has to run out first, or the tap below would be ignored.
  frames(7);
  EXPECT_EQ(window->KeyInputWait(), 0) << "the first page waits for a touch";
  tap();
  frames(1);
  // The touch on the first page only turns the page, so the script waiting on the window gets no
  // answer yet.
  EXPECT_EQ(window->KeyInputWait(), 0) << "the second page still types";
  frames(10);
  EXPECT_EQ(window->KeyInputWait(), 0) << "the last page waits for a touch";
  tap();
  frames(1);
  EXPECT_EQ(window->KeyInputWait(), 1);
  EXPECT_EQ(window->GetState(), MessageWindow::kKeyAccepted);
  EXPECT_EQ(window->KeyInputWait(), 0) << "answered once";
}

TEST_F(MessageWindowTest, AChoiceIsReadAfterTheTouchThatEndsTheMessage) {
  // The yes button reports 2 and the no button 3, while the selection counts from 0, so button 3
  // reads as selection 1.
  struct Case {
    int button;
    int selection;
  } cases[] = {{2, 0}, {3, 1}};
  for (const Case& c : cases) {
    fresh();
    driveTo(MessageWindow::kTyping, "Go?{yesno}");
    for (int i = 0; i < 20; ++i) {
      window->Update();
      EXPECT_EQ(window->KeyInputWait(), 0) << "while the choice buttons show";
    }
    ASSERT_EQ(GetWndMsgStat(window->GetWndMsgData()), 21);
    // Two touches are needed: this one picks the answer and lets the message finish, and the later
    // one ends it. KeyInputWait answers only after the second.
    tap(c.button);
    ASSERT_TRUE(until(MessageWindow::kShown));
    frames(7);
    tap();
    frames(1);
    EXPECT_EQ(window->KeyInputWait(), 1) << c.button;
    EXPECT_EQ(window->GetSelect(), c.selection) << c.button;
  }
}

TEST_F(MessageWindowTest, AWindowWithoutCloseTimeTakesTheFieldInputUntilClosed) {
  // The window saves the input state when it opens, sets 3 while it talks and puts the saved value
  // back on closing. Both 0 and -1 are tried, to show that the old value itself comes back and not
  // a fixed one.
  for (const int before : {0, -1}) {
    fresh();
    // Set after fresh(), which has just made a new input, and before the open that saves it.
    input().SetInputState(before);
    driveTo(MessageWindow::kShown);
    EXPECT_EQ(input().GetInputState(), 3) << before;
    frames(7);
    tap();
    frames(1);
    ASSERT_EQ(window->KeyInputWait(), 1);
    EXPECT_EQ(window->CloseWindowWait(), 0);
    ASSERT_TRUE(until(MessageWindow::kClosed, 10));
    // CloseWindowWait returned 0 while the close was only asked for. It returns 1 once the window
    // is closed.
    EXPECT_EQ(window->CloseWindowWait(), 1);
    EXPECT_EQ(window->GetWndMsgData(), nullptr);
    EXPECT_EQ(input().GetInputState(), before) << "the locked state comes back too";
  }
}

TEST_F(MessageWindowTest, ACloseTimeClosesAfterItsFramesOrInTheFrameAfterATouch) {
  input().SetInputState(0);
  window->RequestOpenWindow(90, false);
  window->SetMessage(text("ab"));
  ASSERT_TRUE(until(MessageWindow::kShown));
  EXPECT_EQ(input().GetInputState(), 0) << "the field input is not taken";
  int shown = 0;
  // Counts the updates that kShown lasts. The limit of 200 ends the loop if the time never runs
  // out.
  while (window->GetState() == MessageWindow::kShown && shown < 200) {
    window->Update();
    ++shown;
  }
  EXPECT_EQ(shown, 90);
  EXPECT_TRUE(until(MessageWindow::kClosed, 10));

  // The same window is opened again after its timed close, this time to be ended early by a touch.
  window->RequestOpenWindow(90, false);
  window->SetMessage(text("ab"));
  ASSERT_TRUE(until(MessageWindow::kShown));
  frames(10);
  tap();
  // With a close time, the touch alone starts the close in the next update. Neither KeyInputWait
  // nor CloseWindowWait is called.
  window->Update();
  EXPECT_EQ(window->GetState(), MessageWindow::kCloseRequest);
  EXPECT_TRUE(until(MessageWindow::kClosed, 10));
}

TEST_F(MessageWindowTest, TheWindowRecordIsPlacedAndAnyCloseTimeLeavesTheInput) {
  // Only a positive close time leaves the field input alone: with 1 it stays 0, while both 0 and
  // -5 take it and set 3. The fade flag is passed on to the record and has no effect on the input.
  struct Case {
    int closeTime;
    int input;
    bool uiFade;
  } cases[] = {{0, 3, false}, {1, 0, false}, {-5, 3, false}, {0, 3, true}};
  for (const Case& c : cases) {
    fresh();
    input().SetInputState(0);
    window->RequestOpenWindow(c.closeTime, c.uiFade);
    window->SetMessage(text("ab"));
    // One update is enough to turn the open request into a record with its place and size.
    window->Update();
    const WndMsgData* r = window->GetWndMsgData();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(input().GetInputState(), c.input) << c.closeTime;
    EXPECT_EQ(r->x, 20);
    EXPECT_EQ(r->y, 166);
    EXPECT_EQ(r->width, 100);
    EXPECT_EQ(r->height, 8);
    EXPECT_EQ(r->message.originX, 0);
    EXPECT_EQ(r->message.originY, 28);
    EXPECT_EQ(r->uiFade, c.uiFade ? 1 : 0) << c.closeTime;
  }
}

TEST_F(MessageWindowTest, KeyInputWaitTakesOnlyAnEndWithNothingPending) {
  // The flags the engine leaves on a shown message: only the bare end is the last touch taken.
  struct Case {
    uint32_t flags;
    int answer;
  } cases[] = {
      {kMsgFlagEnd, 1},
      {kMsgFlagEnd | kMsgFlagPageEnd, 0},
      {kMsgFlagEnd | kMsgFlagChoice, 0},
      {kMsgFlagEnd | kMsgFlagCursorPhase, 1},
      {0, 0},
  };
  for (const Case& c : cases) {
    fresh();
    driveTo(MessageWindow::kShown);
    WndMsgData* r = window->GetWndMsgData();
    // Only the four flags under test are cleared before the case's own are set, so anything else
    // the engine keeps in the word survives.
    r->message.flags = (r->message.flags & ~(kMsgFlagPageEnd | kMsgFlagEnd | kMsgFlagChoice | kMsgFlagCursorPhase)) |
                       c.flags;
    EXPECT_EQ(window->KeyInputWait(), c.answer) << std::hex << c.flags;
    // The state moves on exactly when the answer is 1. A refused call must leave the window in
    // kShown, so that it can be asked again.
    EXPECT_EQ(window->GetState(), c.answer ? MessageWindow::kKeyAccepted : MessageWindow::kShown) << std::hex << c.flags;
  }
}

TEST_F(MessageWindowTest, AfterTheTouchTheNextMessageTypesInTheSameWindow) {
  driveTo(MessageWindow::kKeyAccepted);
  WndMsgData* record = window->GetWndMsgData();
  // The choice the record holds once its page is done is taken while the window waits.
  SetWndMsgSelPos(record, 1);
  frames(1);
  EXPECT_EQ(window->GetSelect(), 1);
  EXPECT_EQ(window->GetState(), MessageWindow::kKeyAccepted) << "nothing to show yet";
  const unsigned char* next = text("cd");
  // Giving a new message in kKeyAccepted sends the window back to typing without closing, so the
  // record stays the same and only its text address changes.
  window->SetMessage(next);
  ASSERT_TRUE(until(MessageWindow::kShown));
  EXPECT_EQ(window->GetWndMsgData(), record);
  EXPECT_EQ(GetWndMsgStringDataAddr(&record->message), next);
}

TEST_F(MessageWindowTest, StepsWaitForTheEngineAndTheEndOfTheMessage) {
  window->RequestOpenWindow(0, true);
  window->SetMessage(text("abcdefgh"));
  // The first update creates the record, but the engine needs more frames to open it. Its status
  // stays other than 0 until then.
  window->Update();
  ASSERT_EQ(window->GetState(), MessageWindow::kOpened);
  ASSERT_NE(GetWndMsgStat(window->GetWndMsgData()), 0) << "the engine still opens the record";
  // Called directly, Show must do nothing while the engine is busy, or the text would start in a
  // window that is still opening.
  window->Show();
  EXPECT_EQ(window->GetState(), MessageWindow::kOpened) << "the message waits for the open";

  ASSERT_TRUE(until(MessageWindow::kTyping));
  window->SetMsgSpeed(3);
  // One more update at this speed leaves part of the eight letters untyped, so the close is asked
  // for in the middle of the message.
  window->Update();
  ASSERT_FALSE(IsMessageDispEnd(window->GetWndMsgData()));
  EXPECT_EQ(window->CloseWindowWait(), 0);
  EXPECT_EQ(window->GetState(), MessageWindow::kTyping) << "no close before the end of the message";
}

TEST_F(MessageWindowTest, TheRecordStaysUntilTheEngineHasClosedIt) {
  driveTo(MessageWindow::kClosing);
  const WndMsgData* record = window->GetWndMsgData();
  ASSERT_NE(record, nullptr);
  ASSERT_NE(GetWndMsgStat(record), 0) << "the close animation still runs";
  // Calling again during the close must neither restart it nor report it as done.
  EXPECT_EQ(window->CloseWindowWait(), 0);
  EXPECT_EQ(window->GetState(), MessageWindow::kClosing) << "a close under way is not asked again";
  window->Update();
  EXPECT_EQ(window->GetState(), MessageWindow::kClosing);
  // The record has to be held while its close animation runs, as the engine still works on it. It
  // is given back only on reaching kClosed.
  EXPECT_EQ(window->GetWndMsgData(), record);
  EXPECT_TRUE(until(MessageWindow::kClosed, 10));
  EXPECT_EQ(window->GetWndMsgData(), nullptr);
}

TEST_F(MessageWindowTest, ADemoClosesWithoutTheTouch) {
  struct Case {
    uint8_t demo;
    bool closes;
  } cases[] = {{0, false}, {1, true}};
  for (const Case& c : cases) {
    fresh();
    // Set after fresh(), which makes a new FieldMain, and before the window opens.
    StaticInstance::mFieldMain->mDemoFlag = c.demo;
    driveTo(MessageWindow::kShown);
    EXPECT_EQ(window->GetWndMsgData()->widget->isPriorityHighest(), c.demo != 0) << "a demo talks above all";
    EXPECT_EQ(window->CloseWindowWait(), 0);
    // The close request is accepted in both cases. Without the demo flag the window then stays
    // there, waiting for the touch that was never made, so only the demo reaches kClosed.
    EXPECT_EQ(window->GetState(), MessageWindow::kCloseRequest);
    EXPECT_EQ(until(MessageWindow::kClosed, 20), c.closes) << int(c.demo);
  }
}

TEST_F(MessageWindowTest, ForceCloseInAnyStateLeavesNoRecord) {
  // One window and pool for all states: a record left behind by one would show at the end.
  for (int state = MessageWindow::kOpenRequest; state <= MessageWindow::kClosing; ++state) {
    input().SetInputState(0);
    driveTo(state);
    ASSERT_EQ(window->GetState(), state);
    window->ForceClose();
    EXPECT_EQ(window->GetState(), MessageWindow::kClosed) << state;
    EXPECT_EQ(window->GetWndMsgData(), nullptr) << state;
    // The window had taken the input for its talk, so a forced close has to return it just as a
    // normal one does.
    EXPECT_EQ(input().GetInputState(), 0) << state;
    EXPECT_EQ(window->CloseWindowWait(), 1);
    window->Update();
    EXPECT_EQ(window->GetState(), MessageWindow::kClosed) << "stays closed";
  }
  // Every record went back to the pool.
  std::vector<WndMsgData*> records;
  // Takes as many records as the main screen has. A single one left behind in any of the states
  // would make the last of these null.
  for (int i = 0; i < kWndMsgPerScreen; ++i) records.push_back(CreateWndMsgData_Main(WndMsgType_Text, 0, 0, 8, 8, 0, 0, 0));
  for (WndMsgData* r : records) EXPECT_NE(r, nullptr);
  for (WndMsgData* r : records) DeleteWndMsgData_Main(r);
}

TEST_F(MessageWindowTest, ForceOpenReplacesTheWindowAndGivesTheInputBack) {
  input().SetInputState(2);
  driveTo(MessageWindow::kShown);
  WndMsgData* first = window->GetWndMsgData();
  const unsigned char* next = text("cd");
  // A shown window is given up at once and a new open is requested. The input goes back to 2 right
  // here, so the second open saves 2 and not the 3 of the first talk.
  window->ForceOpenMsgWindow(next);
  EXPECT_EQ(window->GetState(), MessageWindow::kOpenRequest);
  EXPECT_EQ(window->GetWndMsgData(), nullptr);
  EXPECT_EQ(input().GetInputState(), 2);
  ASSERT_TRUE(until(MessageWindow::kShown));
  EXPECT_EQ(window->GetWndMsgData(), first) << "the freed record is taken again";
  EXPECT_EQ(GetWndMsgStringDataAddr(&window->GetWndMsgData()->message), next);
  // The second close shows which value was saved. Had the input not been returned before the
  // second open, it would now stay at 3.
  window->ForceClose();
  EXPECT_EQ(input().GetInputState(), 2) << "not the talk state saved by the second open";
}

TEST_F(MessageWindowTest, OpenCallsTakeEffectOnlyInTheirStates) {
  const unsigned char* other = text("zz");
  driveTo(MessageWindow::kShown);
  WndMsgData* record = window->GetWndMsgData();
  const unsigned char* shown = GetWndMsgStringDataAddr(&record->message);
  // This call opens a window only from the closed state. While one is shown, it must not touch the
  // record or swap its text.
  window->OpenNonActiveMsgWindow(other);
  EXPECT_EQ(window->GetState(), MessageWindow::kShown);
  EXPECT_EQ(window->GetWndMsgData(), record);
  EXPECT_EQ(GetWndMsgStringDataAddr(&record->message), shown) << "an open window changes nothing";

  EXPECT_TRUE(window->DispNextMsg(other));
  EXPECT_EQ(window->GetState(), MessageWindow::kTyping);
  EXPECT_EQ(GetWndMsgStringDataAddr(&record->message), other);
  // The first call has moved the window to kTyping, so this one is refused with false and the
  // record keeps the text it has.
  EXPECT_FALSE(window->DispNextMsg(shown)) << "only while shown";
  EXPECT_EQ(window->KeyInputWait(), 0) << "only while shown";
  EXPECT_EQ(GetWndMsgStringDataAddr(&record->message), other);
  // Brings the window to kClosed, the state in which the call below does take effect.
  window->ForceClose();

  window->OpenNonActiveMsgWindow(other);
  EXPECT_EQ(window->GetState(), MessageWindow::kOpenRequest);
  ASSERT_TRUE(until(MessageWindow::kShown));
  EXPECT_EQ(GetWndMsgStringDataAddr(&window->GetWndMsgData()->message), other);
}

TEST_F(MessageWindowTest, TheNameTagIsAnalysedAndCutToItsUnits) {
  // The second name has 40 letters and is cut to 31 units.
  struct Case {
    std::string name;
    std::u16string expected;
  } cases[] = {
      {"Pim", u"Pim"},
      {std::string(40, 'x'), std::u16string(31, u'x')},
  };
  for (const Case& c : cases) {
    fresh();
    // Without a record the name has nowhere to go and is dropped, not kept for later, so it is set
    // again after the open.
    window->SetNameTag(text(c.name));
    EXPECT_EQ(std::u16string(window->GetNameTag()), u"") << "no record yet";
    // kOpened is the first state in which the window has a record.
    driveTo(MessageWindow::kOpened);
    window->SetNameTag(text(c.name));
    EXPECT_EQ(std::u16string(window->GetNameTag()), c.expected);
    const WndMsgData* r = window->GetWndMsgData();
    EXPECT_EQ(r->name, window->GetNameTag());
    EXPECT_EQ(r->nameKind, 1);
    EXPECT_EQ(r->nameForm, 3);
  }
}

TEST_F(MessageWindowTest, TheSelectionIsHandedToTheRecord) {
  // This value is lost, because the open request below sets the selection back to 0. A choice has
  // to be given after the request.
  window->SetSelectResult(2);
  window->RequestOpenWindow(0, true);
  EXPECT_EQ(window->GetSelect(), 0) << "an open request starts from 0";
  window->SetSelectResult(1);
  EXPECT_EQ(window->GetWndMsgData(), nullptr);
  // The update that creates the record also copies the waiting selection of 1 into it.
  window->Update();
  ASSERT_NE(window->GetWndMsgData(), nullptr);
  EXPECT_EQ(GetWndMsgSelPos(window->GetWndMsgData()), 1) << "the choice given before the open";
  // Once the record exists, a new selection goes into it directly, with no update needed.
  window->SetSelectResult(2);
  EXPECT_EQ(GetWndMsgSelPos(window->GetWndMsgData()), 2);
}

}  // namespace
