// The game data's message hooks as the script area connects them, and the table left empty.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameData/MessageHooks.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgData.h"
#include "Script/MsgHooks.h"
#include "Script/MsgIcon.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "romgen/MessageCompiler.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Each text ends with the end code E3 1B, so even the empty one has a first byte for t[0] to read.
// The last is written as bytes: E4 30 42 is the single unit 0x3042, followed by the one-byte code
// 0x13.
std::vector<Bytes> texts() {
  return {romgen::compileMessage("Hello"), romgen::compileMessage(""), romgen::compileMessage("AB{br}CD"),
          {0xE4, 0x30, 0x42, 0x13, 0xE3, 0x1B}};
}

// Both macro buffers after one fill from cleared buffers.
template <typename Fill>
std::pair<Bytes, std::u16string> macroAfter(Fill fill) {
  ClearMcrMesBuf();
  fill();
  // Copies, not pointers: both sides of a comparison fill the same global buffers, and the second
  // call clears what the first one wrote.
  Bytes codes(GetMcrMesBuf(), GetMcrMesBuf() + kMcrMesBufSize);
  std::u16string units(GetMcrMesBuf16(), GetMcrMesBuf16() + kMcrMesBuf16Size);
  return {codes, units};
}

TEST(MsgHooksTest, ConnectedHooksAnswerAsTheEngine) {
  ConnectMessageHooks();
  // Compares addresses, so the hook must hand out the very same message, not an equal copy.
  EXPECT_EQ(GameData_Message(0, 0, 0), GetMessageStartPoint(0, 0, 0));
  EXPECT_EQ(GameData_MessageIcon(5), GetIconUtf16(5));
  EXPECT_EQ(GameData_AnalysisLength(u"abc"), 3u);
  for (const Bytes& t : texts()) {
    SCOPED_TRACE(testing::PrintToString(t));
    EXPECT_EQ(GameData_MsgLen(t.data()), MsgLen(t.data()));
    EXPECT_EQ(GameData_MsgCodeSize(t[0]), MsgCodeSize(t[0]));
    for (bool plain : {false, true}) {
      EXPECT_EQ(GameData_AnalyseMessageText(t.data(), plain), CreateAnalysisMessage(t.data(), nullptr, plain));
      EXPECT_EQ(GameData_AnalyseMessageUtf8(t.data(), plain), CreateAnalysisMessageUtf8(t.data(), plain));
      // Prefilled with 1 and compared in full, so a difference in what is written behind the
      // text's end shows as well.
      std::vector<char16_t> viaHook(kAnalysisBufferUnits, 1), direct(kAnalysisBufferUnits, 1);
      GameData_AnalyseMessage(t.data(), viaHook.data(), plain);
      CreateAnalysisMessage(t.data(), direct.data(), plain);
      EXPECT_EQ(viaHook, direct);
    }
    // A buffer that cuts the longer texts; the appended text behind one character.
    Bytes a(5, 0xAA), b(5, 0xAA);
    // Five bytes hold three of text plus the two-byte end code: "Hello" keeps three letters, and
    // the last text keeps its E4 unit but loses 0x13.
    EXPECT_EQ(GameData_MsgCpyCut(a.data(), 5, t.data()), MsgCpyCut(b.data(), 5, t.data()));
    EXPECT_EQ(a, b);
    Bytes c = {0x10, 0xE3, 0x1B, 0xAA, 0xAA, 0xAA}, d = c;
    EXPECT_EQ(GameData_MsgCatCut(c.data(), 6, t.data()), MsgCatCut(d.data(), 6, t.data()));
    EXPECT_EQ(c, d);
    EXPECT_EQ(macroAfter([&] { GameData_SetMacroMessage(t.data(), 32); }),
              macroAfter([&] { SetMcrMesBuf_ExitMsg(t.data(), 32); }));
  }
  EXPECT_EQ(macroAfter([] { GameData_SetMacroNumber(407, 64); }), macroAfter([] { SetMcrMesBuf_Num(407, 64); }));
  EXPECT_EQ(macroAfter([] { GameData_SetMacroText16(u"name", 16); }),
            macroAfter([] { SetMcrMesBuf16_ExitMsg(u"name", 16); }));
  ClearMcrMesBuf();
}

TEST(MsgHooksTest, EmptyTableAnswersEmptyTexts) {
  // The table is global, so it is put back before the first assertion: a failing ASSERT_NE leaves
  // the function at once and would otherwise leave the table empty for later tests. Results are
  // therefore gathered in locals first.
  const MessageHooks kept = g_messageHooks;
  g_messageHooks = MessageHooks{};
  const Bytes hello = romgen::compileMessage("Hello");
  const unsigned char* empty = GameData_Message(1, 2, 3);
  char16_t out[2] = {u'x', u'y'};
  GameData_AnalyseMessage(hello.data(), out, false);
  // One byte is still free behind the end code, so an unchanged buffer comes from the empty table
  // and not from a lack of room.
  Bytes copied(4, 0xAA), appended = {0x10, 0xE3, 0x1B, 0xAA};
  const unsigned copiedBytes = GameData_MsgCpyCut(copied.data(), 4, hello.data());
  const unsigned appendedBytes = GameData_MsgCatCut(appended.data(), 4, hello.data());
  const auto macros = macroAfter([&] {
    GameData_SetMacroMessage(hello.data(), 0);
    GameData_SetMacroNumber(5, 32);
    GameData_SetMacroText16(u"a", 0);
  });
  const bool textsEmpty = GameData_AnalyseMessageText(hello.data(), false).empty() &&
                          GameData_AnalyseMessageUtf8(hello.data(), false).empty();
  const unsigned measured = GameData_MsgLen(hello.data()) + GameData_AnalysisLength(u"abc");
  // 0xE4 leads a three-byte code, so the 1 expected below is a fixed answer; a caller stepping by
  // it still moves forward.
  const int codeSize = GameData_MsgCodeSize(0xE4);
  const char16_t icon = GameData_MessageIcon(5);
  g_messageHooks = kept;

  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(Bytes(empty, empty + 2), (Bytes{kMsgEndCode0, kMsgEndCode1}));
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], u'y');
  EXPECT_TRUE(textsEmpty);
  EXPECT_EQ(measured, 0u);
  EXPECT_EQ(codeSize, 1);
  EXPECT_EQ(icon, 0);
  EXPECT_EQ(copiedBytes, 0u);
  // The copy still writes an end code, so the target is a valid empty text, and the bytes behind
  // it stay untouched.
  EXPECT_EQ(copied, (Bytes{kMsgEndCode0, kMsgEndCode1, 0xAA, 0xAA}));
  EXPECT_EQ(appendedBytes, 0u);
  EXPECT_EQ(appended, (Bytes{0x10, 0xE3, 0x1B, 0xAA}));
  // A fill that does nothing gives the cleared buffers as the reference.
  EXPECT_EQ(macros, macroAfter([] {}));
}

}  // namespace
