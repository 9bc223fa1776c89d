/*
 * Compiles short event script sources and checks either the error they raise or the bytes they
 * produce. Good sources go through an EventScriptWriter, whose image holds a leading word, a table
 * of block offsets from byte 4 and the records from byte 4100. Each record opens with its opcode
 * and its length in bytes, both little-endian words, and its operands follow.
 */
#include "romgen/EventScriptCompiler.h"
#include "romgen/MessageCompiler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(EventScriptCompilerTest, ABadSourceIsRefusedWithItsLineAndReason) {
  struct Case {
    const char* source;
    const char* message;
  };
  const Case cases[] = {
      {"block 0\n Frobnicate\n", "test.evs line 2: unknown statement \"Frobnicate\""},
      {"block 2000\n", "line 1: bad block number"},
      {"block 0\n Mov 3, v1\n", "line 2: bad destination \"3\""},
      {"block 0\n Add v0, v1\n", "line 2: Add takes 3 operands, not 2"},
      {"block 0\n Wait x9\n", "line 2: bad value \"x9\""},
      {"block 0\n Jmp nowhere\n", "label \"nowhere\" is never placed"},
      {"a:\na:\n", "line 2: label \"a\" placed twice"},
      {"block 0\n AddGold 5\n", "line 2: AddGold takes no operands but a quoted text"},
  };
  for (const Case& c : cases) {
    try {
      romgen::compileEventScript(c.source, "test.evs");
      ADD_FAILURE() << c.source;
    } catch (const std::runtime_error& e) {
      // Only a part of the message is looked for, so most cases leave out the file name that the
      // first one includes.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(EventScriptCompilerTest, StatementsBecomeRecordsOfTheirLayout) {
  romgen::EventScriptWriter w;
  romgen::compileEventScript("block 3 # the block\n Nop\n AddGold\n ChangeMap \"m01\"\n op 700 1 -2\n"
                             " Wait r2\n Mov v1, 2.5\n Add _, p1, 3\n Jmp 4\n4:\n End\n",
                             "test.evs", w);
  const std::vector<unsigned char> image = w.image();
  // Reads a little-endian word. The top byte is widened to unsigned before its shift, as a byte of
  // 0x80 or more would not fit a signed int there.
  auto word = [&](std::size_t at) {
    return static_cast<uint32_t>(image[at]) | image[at + 1] << 8 | image[at + 2] << 16 |
           static_cast<uint32_t>(image[at + 3]) << 24;
  };
  constexpr std::size_t kArea = 4100;
  EXPECT_EQ(word(0), 0x00524353u);
  // Block 3's entry is at byte 16 and holds 0, its offset from the start of the records; block 0
  // is not in the source, so its entry is all ones.
  EXPECT_EQ(word(4 + 4 * 3), 0u);
  EXPECT_EQ(word(4), 0xFFFFFFFFu);
  struct Rec {
    uint32_t opcode, length;
  };
  std::size_t at = kArea;
  // Lengths count the 8-byte head: Nop is 8, and ChangeMap is 12 with the four bytes of "m01" and
  // its ending zero.
  for (const Rec& r : {Rec{1024, 8}, Rec{219, 8}, Rec{99, 12}, Rec{700, 16}, Rec{1035, 16}, Rec{1045, 24},
                       Rec{1046, 32}, Rec{1036, 12}, Rec{1026, 8}}) {
    EXPECT_EQ(word(at), r.opcode);
    EXPECT_EQ(word(at + 4), r.length) << r.opcode;
    at += r.length;
  }
  EXPECT_EQ(at, image.size());
  EXPECT_EQ(word(kArea + 8 + 8 + 12 + 8), 1u);
  EXPECT_EQ(word(kArea + 8 + 8 + 12 + 12), 0xFFFFFFFEu);
  // The Jmp record starts at 116 and its operand holds 128, the offset of End, where label 4 is
  // placed.
  EXPECT_EQ(word(kArea + 8 + 8 + 12 + 16 + 16 + 24 + 32 + 8), 8u + 8 + 12 + 16 + 16 + 24 + 32 + 12) << "the jump target";
}

TEST(EventScriptCompilerTest, MessageTextsAreWrittenInTheGamesMessageCode) {
  // A shown text is message code ended by E3 1B, as the window reads it; a name stays plain.
  struct Case {
    const char* statement;
    std::vector<unsigned char> operands;
  };
  const std::string line = "The stone reads: keep away.";
  std::vector<unsigned char> plain = {'m', '0', '1', 0};
  for (const Case& c : {Case{"ShowMessage", romgen::compileMessage(line)},
                        Case{"SetScreenMessage", romgen::compileMessage(line)},
                        Case{"ChangeMap", plain}}) {
    romgen::EventScriptWriter w;
    const std::string text = std::string(c.statement) == "ChangeMap" ? "m01" : line;
    romgen::compileEventScript("block 0\n " + std::string(c.statement) + " \"" + text + "\"\n", "test.evs", w);
    const std::vector<unsigned char> image = w.image();
    constexpr std::size_t kArea = 4100;
    ASSERT_GE(image.size(), kArea + 8 + c.operands.size()) << c.statement;
    const std::vector<unsigned char> got(image.begin() + kArea + 8, image.begin() + kArea + 8 + c.operands.size());
    EXPECT_EQ(got, c.operands) << c.statement;
  }
  // The loop takes its expected bytes from compileMessage itself, so the code's ending and first
  // byte are checked here on their own.
  const std::vector<unsigned char> code = romgen::compileMessage(line);
  ASSERT_GE(code.size(), 2u);
  EXPECT_EQ(code[code.size() - 2], 0xE3);
  EXPECT_EQ(code.back(), 0x1B);
  EXPECT_NE(code[0], static_cast<unsigned char>('T')) << "characters are the font table's codes";
}

}  // namespace
