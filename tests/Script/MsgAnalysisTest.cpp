// Message codes into analysed text: characters, markers, macros, line breaking and numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgIcon.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Script/ResponseTbl.h"
#include "romgen/MessageCompiler.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::u16string analyse(const Bytes& bytes, bool plain = false) { return CreateAnalysisMessage(bytes.data(), nullptr, plain); }
std::u16string analyse(const std::string& text, bool plain = false) { return analyse(romgen::compileMessage(text), plain); }
char16_t code(unsigned c) { return ResponseTbl_utf16[c - 1]; }

// Every glyph as wide as the font's fixed advance.
class FixedFont : public MsgFontMetrics {
public:
  explicit FixedFont(int width) : m_width(width) {}
  int GetGlyphWidth(char16_t) override { return m_width; }

private:
  int m_width;
};

class MsgAnalysisTest : public ::testing::Test {
protected:
  void SetUp() override { ClearMcrMesBuf(); }
};

TEST_F(MsgAnalysisTest, ControlCodesBecomeMarkersOrNothingInPlainMode) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::u16string marked;
    std::u16string plain;
  } cases[] = {
      {"timed pause", {0xE3, 0x11, 0x0A, 0x00, 0xE3, 0x1B}, {0x8000, 0x11, 10}, u""},
      {"colour", {0xE3, 0x1C, 0x03, 0xE3, 0x1B}, {0x8000, 0x1C, 7}, u""},
      {"line break", {0x02, 0xE3, 0x15, 0x03, 0xE3, 0x1B}, {code(2), 0x8000, 0x15, code(3)}, {code(2), u'\n', code(3)}},
      {"choice", {0xE3, 0x1D, 0x05, 0xE3, 0x1B}, {0x8000, 0x1D, 5}, u""},
      {"page end", {0xE3, 0x12, 0xE3, 0x1B}, {0x8000, 0x12}, u""},
      {"no effect", {0xE3, 0x01, 0x02, 0xE3, 0x1B}, {code(2)}, {code(2)}},
      {"end in the middle", {0x02, 0xE3, 0x1B, 0x03, 0x04}, {code(2)}, {code(2)}},
      {"zero byte ends", {0x02, 0x00, 0x03}, {code(2)}, {code(2)}},
      {"E0 page", {0xE0, 0x05, 0xE3, 0x1B}, {GetCodeData_Utf16(235)}, {GetCodeData_Utf16(235)}},
      {"E1 page", {0xE1, 0x05, 0xE3, 0x1B}, {GetCodeData_Utf16(285)}, {GetCodeData_Utf16(285)}},
      {"highlight", {0x02, 0xE3, 0x1E, 0x03, 0xE3, 0x1B}, {code(2), 0x8000, 0x1E, code(3)}, {code(2), code(3)}},
      {"icon", {0xE2, 0x0B, 0xE3, 0x1B}, {GetIconUtf16(11)}, {GetIconUtf16(11)}},
      {"unit given directly", {0xE4, 0x4E, 0x2D, 0xE3, 0x1B}, {0x4E2D}, {0x4E2D}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(analyse(c.bytes), c.marked) << c.what;
    EXPECT_EQ(analyse(c.bytes, true), c.plain) << c.what;
  }
}

// A code cut by the end code (a fixed field cut behind it) does nothing, and nothing behind the
// end code is read: each text sits in a buffer that ends with its end code.
TEST_F(MsgAnalysisTest, CodeCutByTheEndCodeAddsNothingAndStopsThere) {
  struct Case {
    const char* what;
    Bytes cut;
  } cases[] = {
      {"value, after the code", {0xE3, 0x0B}},
      {"timed pause, after the code", {0xE3, 0x11}},
      {"timed pause, mid-argument", {0xE3, 0x11, 0x0A}},
      {"colour, after the code", {0xE3, 0x1C}},
      {"choice, after the code", {0xE3, 0x1D}},
      {"text macro, after the code", {0xE3, 0xF4}},
      {"control code, after the E3", {0xE3}},
      {"E0 page, after the lead byte", {0xE0}},
      {"E1 page, after the lead byte", {0xE1}},
      {"icon, after the lead byte", {0xE2}},
      {"unit, after the lead byte", {0xE4}},
      {"unit, mid-unit", {0xE4, 0x4E}},
  };
  for (const Case& c : cases) {
    Bytes text{0x02};
    text.insert(text.end(), c.cut.begin(), c.cut.end());
    text.insert(text.end(), {0xE3, 0x1B});
    std::unique_ptr<unsigned char[]> exact(new unsigned char[text.size()]);
    std::copy(text.begin(), text.end(), exact.get());
    EXPECT_EQ(CreateAnalysisMessage(exact.get(), nullptr, false), std::u16string{code(2)}) << c.what;
    EXPECT_EQ(CreateAnalysisMessage(exact.get(), nullptr, true), std::u16string{code(2)}) << c.what;
  }
}

TEST_F(MsgAnalysisTest, ValueFromInsideAnEntryStopsAtACodeCutByTheEndCode) {
  // The unit E4 E3 1C read from its second byte is a colour cut by the entry's end code.
  SetMcrMesBuf_ExitMsg(Bytes{0xE4, 0xE3, 0x1C, 0xE3, 0x1B}.data(), 0);
  EXPECT_EQ(analyse(Bytes{0x02, 0xE3, 0x0B, 0x01, 0xE3, 0x1B}), std::u16string{code(2)});
  EXPECT_EQ(analyse(Bytes{0x02, 0xE3, 0x0B, 0x00, 0xE3, 0x1B}), (std::u16string{code(2), 0xE31C}));
}

TEST_F(MsgAnalysisTest, ValueMacrosExpandTheSnapshotTakenWhenTheAnalysisStarts) {
  SetMcrMesBuf_Num(305, 32);
  EXPECT_EQ(analyse(Bytes{0xE3, 0x24, 0xE3, 0x1B}), (std::u16string{code(4), code(1), code(6)}));
  SetMcrMesBuf_ExitMsg(romgen::compileMessage("Ann{br}{color 2}x").data(), 0);
  EXPECT_EQ(analyse(std::string("{v0}")), (u"Ann" + std::u16string{0x8000, 0x15, 0x8000, 0x1C, 5} + u"x"));
  EXPECT_EQ(analyse(Bytes{0xE3, 0x0B, 32, 0xE3, 0x1B}, true), (std::u16string{code(4), code(1), code(6)}));
  // An analysed text keeps its values when the buffer changes afterwards.
  const std::u16string before = analyse(std::string("{v32}"));
  SetMcrMesBuf_Num(7, 32);
  EXPECT_EQ(before, u"305");
  EXPECT_EQ(analyse(std::string("{v32}")), u"7");
  // The four value macros, each with its own slot; a highlight inside a value stays one, even
  // in plain mode.
  SetMcrMesBuf_Num(1, 0);
  SetMcrMesBuf_Num(2, 32);
  SetMcrMesBuf_Num(3, 64);
  SetMcrMesBuf_ExitMsg(Bytes{0x05, 0xE3, 0x1E, 0x06, 0xE3, 0x1B}.data(), 96);
  struct Case {
    unsigned char macro;
    std::u16string expected;
  };
  for (const Case& c : {Case{0x22, {code(2)}}, Case{0x24, {code(3)}}, Case{0x25, {code(4)}},
                        Case{0x26, {code(5), 0x8000, 0x1E, code(6)}}}) {
    EXPECT_EQ(analyse(Bytes{0xE3, c.macro, 0xE3, 0x1B}), c.expected) << int{c.macro};
    EXPECT_EQ(analyse(Bytes{0xE3, c.macro, 0xE3, 0x1B}, true), c.expected) << int{c.macro};
  }
}

TEST_F(MsgAnalysisTest, CustomMonsterNamesAreTheirKindsKeptMonsterAtMostEightCharacters) {
  MONSTER_INFO* all = SynGame_GetAllMonsterInfo();
  const MONSTER_INFO saved[2] = {all[0], all[1]};
  const auto keep = [](MONSTER_INFO& m, unsigned uid, int16_t kind, const std::string& name) {
    m = MONSTER_INFO{};
    m.uid = uid;
    m.kind = kind;
    const Bytes codes = romgen::compileMessage(name);
    std::copy(codes.begin(), codes.end(), m.name);
  };
  keep(all[0], 11, 706, "Pippa");
  keep(all[1], 12, 705, "Bartholomew");
  EXPECT_EQ(analyse(Bytes{0xE3, 0xF7, 0xE3, 0x1B}), u"\x8000\xF7" u"Bartholo");
  EXPECT_EQ(analyse(Bytes{0xE3, 0xF8, 0xE3, 0x1B}), u"\x8000\xF8" u"Pippa");
  EXPECT_EQ(analyse(Bytes{0xE3, 0xF8, 0xE3, 0x1B}, true), u"Pippa");
  all[0].kind = 1;
  EXPECT_EQ(analyse(Bytes{0xE3, 0xF8, 0xE3, 0x1B}, true), u"???") << "none kept: the default name";
  all[0] = saved[0];
  all[1] = saved[1];
}

TEST_F(MsgAnalysisTest, AMacroSlotTakesAtMostItsThirtyTwoBytes) {
  // Another player's name or comment of any length stays within its own slot.
  const Bytes longName = romgen::compileMessage(std::string(60, 'x'));
  SetMcrMesBuf_Num(42, 32);
  SetMcrMesBuf(longName.data(), static_cast<int>(longName.size() - 2), 0);
  EXPECT_EQ(analyse(std::string("{v0}")), std::u16string(30, u'x'));
  EXPECT_EQ(analyse(std::string("{v32}")), u"42");
  SetMcrMesBuf_ExitMsg(longName.data(), 20);
  EXPECT_EQ(analyse(std::string("{value 20}")), std::u16string(10, u'x'));
  EXPECT_EQ(analyse(std::string("{v32}")), u"42");
  // Offsets beyond the buffer write nothing.
  SetMcrMesBuf_ExitMsg(longName.data(), kMcrMesBufSize);
  SetMcrMesBuf_Num(1, -3);
}

TEST_F(MsgAnalysisTest, TextMacroInsertsTheSixteenBitBufferUpToItsEnd) {
  SetMcrMesBuf16_ExitMsg(u"Tamsin", 10);
  EXPECT_EQ(analyse(std::string("Hi {text 10}!")), u"Hi Tamsin!");
  SetMcrMesBuf16(u"abcdef", 3, 0);
  EXPECT_EQ(analyse(std::string("{text 0}")), u"abc");
  SetMcrMesBuf8_ExitMsg("\xC3\xA9t\xC3\xA9", 100);
  EXPECT_EQ(analyse(std::string("{text 100}")), u"\u00E9t\u00E9");
}

TEST_F(MsgAnalysisTest, LineBreakerBreaksAtTheLastNearSpaceOrAfterTheOverflow) {
  FixedFont font(10);
  // 10 cells x 8 = 80 pixels: the eighth glyph reaches the limit.
  struct Case {
    const char* what;
    std::string text;
    std::u16string expected;
  } cases[] = {
      {"after the last space", "abc defgh", u"abc " + std::u16string{0x8000, 0x15} + u"defgh"},
      {"directly after the overflow", "abcdefghij", u"abcdefgh" + std::u16string{0x8000, 0x15} + u"ij"},
      {"pause never split", "abcdefg{pause 60}h", u"abcdefg" + std::u16string{0x8000, 0x11, 60} + u"h"},
      {"own line end kept", "abcdefgh{br}ij", u"abcdefgh" + std::u16string{0x8000, 0x15} + u"ij"},
      {"short line untouched", "abc", u"abc"},
  };
  for (const Case& c : cases) {
    const Bytes bytes = romgen::compileMessage(c.text);
    EXPECT_EQ(CreateAnalysisMessage(bytes.data(), nullptr, &font, 10, 0, 0, false), c.expected) << c.what;
  }
  // A space further than 20 units back is not used.
  const std::string far = "a " + std::string(45, 'b');
  const Bytes bytes = romgen::compileMessage(far);
  FixedFont narrow(2);
  const std::u16string broken = CreateAnalysisMessage(bytes.data(), nullptr, &narrow, 10, 0, 0, false);
  const std::u16string expected = u"a " + std::u16string(38, u'b') + std::u16string{0x8000, 0x15} + std::u16string(7, u'b');
  EXPECT_EQ(broken, expected);
  EXPECT_EQ(GetAnalysisRow(broken.c_str()), 2u);
  // The boundary: a space 20 units back is used, one 21 units back is not (40 glyphs a line).
  struct Back {
    int before;  // letters before the space
    std::u16string expected;
  };
  const std::u16string br{0x8000, 0x15};
  const Back backs[] = {
      {19, std::u16string(19, u'a') + u" " + br + std::u16string(30, u'b')},
      {18, std::u16string(18, u'a') + u" " + std::u16string(21, u'b') + br + std::u16string(9, u'b')},
  };
  for (const Back& b : backs) {
    const Bytes line = romgen::compileMessage(std::string(static_cast<std::size_t>(b.before), 'a') + " " + std::string(30, 'b'));
    EXPECT_EQ(CreateAnalysisMessage(line.data(), nullptr, &narrow, 10, 0, 0, false), b.expected)
        << "space " << 39 - b.before << " units back";
  }
  // Margin 255 leaves the text as analysed.
  EXPECT_EQ(CreateAnalysisMessage(bytes.data(), nullptr, &font, 10, 0, 255, false).size(), 47u);
}

TEST_F(MsgAnalysisTest, AnalysisStopsAtTheBufferWhateverTheInput) {
  Bytes huge(10000, 0x02);
  huge.push_back(0xE3);
  huge.push_back(0x1B);
  const std::u16string text = analyse(huge);
  EXPECT_EQ(text.size(), kAnalysisBufferUnits - 1);
  std::vector<char16_t> out(kAnalysisBufferUnits, 1);
  CreateAnalysisMessage(huge.data(), out.data(), true);
  EXPECT_EQ(GetAnalysisLength(out.data()), kAnalysisBufferUnits - 1);
  std::vector<char16_t> unended(kAnalysisBufferUnits, u'a');
  EXPECT_EQ(GetAnalysisLength(unended.data()), 0u);
}

TEST_F(MsgAnalysisTest, NumbersAsMessageCodesAndAsAlignedText) {
  unsigned char digits[34];
  NumToMsg(digits, 0);
  EXPECT_EQ(Bytes(digits, digits + 3), (Bytes{0x01, 0xE3, 0x1B}));
  NumToMsg(digits, 2019);
  EXPECT_EQ(Bytes(digits, digits + 6), (Bytes{0x03, 0x01, 0x02, 0x0A, 0xE3, 0x1B}));
  char16_t out[32];
  EXPECT_EQ(std::u16string(MsgChange_NumToStr(5, out, 64, 3)), u"\u3000\u30005");
  EXPECT_EQ(std::u16string(MsgChange_NumToStr_Zero(5, out, 64, 3)), u"005");
  EXPECT_EQ(std::u16string(MsgChange_NumToStr(1234, out, 64, 0)), u"1234");
  // Widths 1 to 7 align; a wider one is the plain number.
  EXPECT_EQ(std::u16string(MsgChange_NumToStr(5, out, 64, 7)), std::u16string(6, u'\u3000') + u"5");
  EXPECT_EQ(std::u16string(MsgChange_NumToStr(5, out, 64, 8)), u"5");
  EXPECT_EQ(std::u16string(MsgChange_NumToStr_Zero(5, out, 64, 7)), u"0000005");
}

TEST_F(MsgAnalysisTest, MarkerHelpersKnowTheCodesWithArguments) {
  for (char16_t c : {0x0B, 0x11, 0x1C, 0x1D}) {
    EXPECT_EQ(GetMsgMacroCodeStrNum(c), 2);
    EXPECT_TRUE(CheckAddSettingMacro(c));
  }
  EXPECT_EQ(GetMsgMacroCodeStrNum(0x15), 1);
  for (char16_t c : {0x0A, 0x14, 0x15}) EXPECT_TRUE(CheckRetMacro(c));
  EXPECT_FALSE(CheckRetMacro(0x12));
}

}  // namespace

// Text helpers measure in whole characters; a wide character cut by the end code ends the text
// there. Each case sits in a buffer of exactly its bytes, so a read past it shows under ASan.
TEST(MsgTextTest, AWideCharacterCutByTheEndCodeEndsTheText) {
  struct Case {
    Bytes text;
    unsigned length;
  };
  const Case cases[] = {
      {{0x41, 0xE0, 0x42, 0xE3, 0x1B}, 3},  // whole wide character
      {{0x41, 0xE0, 0xE3, 0x1B}, 1},        // two-byte character cut
      {{0xE4, 0x10, 0xE3, 0x1B}, 0},        // three-byte character cut after its second byte
      {{0xE4, 0xE3, 0x1B}, 0},
      {{0x41, 0xE1, 0x00}, 1},              // cut by a NUL
      {{0xE3, 0x1B}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    auto text = std::make_unique<unsigned char[]>(c.text.size());
    std::copy(c.text.begin(), c.text.end(), text.get());
    EXPECT_EQ(MsgLen(text.get()), c.length);

    unsigned char copy[16] = {};
    EXPECT_EQ(MsgCpyCut(copy, sizeof copy, text.get()), c.length);
    EXPECT_EQ(copy[c.length], kMsgEndCode0);

    MsgCut(text.get(), 8);  // fewer characters than asked: left as it is
    EXPECT_EQ(MsgLen(text.get()), c.length);
  }
}

// A copy into a short buffer keeps whole characters and room for the end code; the buffer is
// exactly its bytes, so a write past it shows under ASan.
TEST(MsgTextTest, ACutCopyLeavesRoomForTheEndCodeAndSplitsNoCode) {
  struct Case {
    Bytes text;
    unsigned size, length;
  };
  const Case cases[] = {
      {{0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0xE3, 0x1B}, 5, 3},
      {{0x41, 0x42, 0xE0, 0x43, 0xE3, 0x1B}, 5, 2},  // the wide character does not fit
      {{0x41, 0xE3, 0x1B}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    auto copy = std::make_unique<unsigned char[]>(c.size);
    EXPECT_EQ(MsgCpyCut(copy.get(), c.size, c.text.data()), c.length);
    EXPECT_EQ(copy[c.length], kMsgEndCode0);
    EXPECT_EQ(copy[c.length + 1], kMsgEndCode1);
  }
  // Whole codes: E3 11 carries two argument bytes, E3 0B, 1C, 1D and F4 one.
  const struct {
    Bytes code;
    int size;
  } codes[] = {{{0xE3, 0x11}, 4}, {{0xE3, 0x0B}, 3}, {{0xE3, 0x1C}, 3}, {{0xE3, 0x1D}, 3}, {{0xE3, 0xF4}, 3},
               {{0xE3, 0x10}, 2}, {{0xE4, 0x00}, 3}, {{0xE2, 0x00}, 2}, {{0x41, 0x00}, 1}};
  for (const auto& c : codes) EXPECT_EQ(MsgWholeCodeSize(c.code.data()), c.size) << testing::PrintToString(c.code);
}
