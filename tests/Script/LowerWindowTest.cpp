// The older lower-screen windows: that screen does not exist here, so they never open, and
// every call that would touch a record does nothing.
#include "Script/LowerWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../SampleData.h"
#include "Script/FloatingWindow.h"
#include "Script/HelpWindow.h"
#include "Script/WndMsg.h"
#include "romgen/MessageCompiler.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// The message records live in a pool shared by the process. It is cleared before and after a test,
// so a record found missing by floatScreenFree() was taken by the windows of that same test.
class LowerWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-lowerwindow-", {"fonts"}, &s_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(s_out);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  void SetUp() override { MsgClearAll(); }
  void TearDown() override { MsgClearAll(); }

  // Compiles a message and keeps its bytes in m_texts, so the pointer stays valid for the whole
  // test. Adding more texts may move the inner vectors, but moving a vector leaves its buffer
  // where it is.
  const unsigned char* text(const std::string& source) {
    m_texts.push_back(romgen::compileMessage(source));
    return m_texts.back().data();
  }
  // Whether the float screen still has all its records.
  static bool floatScreenFree() {
    std::vector<WndMsgData*> records;
    // Asks screen 2 for as many records as a screen has. If a window still held one, the last
    // request would come back null.
    for (int i = 0; i < kWndMsgPerScreen; ++i) records.push_back(CreateWndMsgData(2, WndMsgType_Text, 0, 0, 8, 8, 0, 0, 0, false));
    bool all = true;
    for (WndMsgData* r : records) {
      all = all && r != nullptr;
      // The records are given back in the same pass as the check, so the question itself leaves
      // the pool as it found it.
      DeleteWndMsgData(2, r);
    }
    return all;
  }

  static std::filesystem::path s_out;
  std::vector<std::vector<unsigned char>> m_texts;
};
std::filesystem::path LowerWindowTest::s_out;

TEST_F(LowerWindowTest, FloatingWindowNeverOpensWhateverTheForm) {
  const unsigned char* message = text("Pick one.");
  // One case for each way of calling Open, by message numbers or by message bytes, with and
  // without a choice, since each is an overload of its own.
  struct Case {
    const char* form;
    std::function<bool(FloatingWindow&)> open;
  } cases[] = {
      {"numbers and choice", [](FloatingWindow& w) { return w.Open(4, 30, 13, 0, false); }},
      {"numbers", [](FloatingWindow& w) { return w.Open(4, 30, 13, true); }},
      {"bytes", [message](FloatingWindow& w) { return w.Open(message, false); }},
      {"bytes and choice", [message](FloatingWindow& w) { return w.Open(message, 0, true); }},
  };
  for (const Case& c : cases) {
    FloatingWindow window;
    // Open reports success although no window appears, so its result cannot be used to tell
    // whether one is open. IsOpen tells that.
    EXPECT_TRUE(c.open(window)) << c.form;
    window.Update();
    EXPECT_FALSE(window.IsOpen()) << c.form;
    EXPECT_FALSE(window.IsSelect()) << c.form;
    EXPECT_EQ(window.GetInside(), FloatingWindow::kNoSelect) << c.form;
    // There is no choice to move, so the 3 is dropped and the selection reads 0.
    window.SetSelectNo(3);
    EXPECT_EQ(window.GetSelectNo(), 0) << c.form;
    window.OnSelectCancel();
    EXPECT_EQ(window.AddIcon(), nullptr) << c.form;
    window.DelIcon();
    EXPECT_EQ(window.GetLayout(), nullptr) << c.form;
    window.Close();
    EXPECT_FALSE(window.IsOpen()) << c.form;
  }
  // The pool is not cleared between the forms, so a record kept by any of the four would be
  // missing here.
  EXPECT_TRUE(floatScreenFree());
}

TEST_F(LowerWindowTest, HelpWindowKeepsItsAnalysedTitleUntilClosed) {
  const unsigned char* message = text("How to play.");
  // The title is the one thing Open keeps. Title bytes are analysed first, so {br} becomes a
  // newline, while plain text is kept as given and a null title reads as empty. The cast on null
  // picks the text overload, since a bare nullptr would fit the byte form too.
  struct Case {
    const char* form;
    std::function<bool(HelpWindow&)> open;
    std::u16string title;
  } cases[] = {
      {"bytes and title bytes", [&](HelpWindow& w) { return w.Open(message, text("Guide{br}Two")); }, u"Guide\nTwo"},
      {"bytes and text", [&](HelpWindow& w) { return w.Open(message, u"Help"); }, u"Help"},
      {"numbers and text", [](HelpWindow& w) { return w.Open(4, 30, 13, u"Rules"); }, u"Rules"},
      {"bytes and no title", [&](HelpWindow& w) { return w.Open(message, static_cast<const char16_t*>(nullptr)); }, u""},
  };
  for (const Case& c : cases) {
    HelpWindow window;
    EXPECT_TRUE(c.open(window)) << c.form;
    EXPECT_FALSE(window.IsOpen()) << c.form;
    EXPECT_EQ(window.Title(), c.title) << c.form;
    // Close has to clear the title even though the window never counted as open.
    window.Close();
    EXPECT_EQ(window.Title(), u"") << c.form;
  }
  EXPECT_TRUE(floatScreenFree());
}

}  // namespace
