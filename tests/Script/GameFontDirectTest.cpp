// Glyphs placed one label each at the pen, in the colours of the message colour table.
#include <gtest/gtest.h>

#include <filesystem>

#include "../SampleData.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Node.h"
#include "Script/GameFontDirect.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Vop::Mobile::Color8;

// Tests drive m_font and look at the result through glyphs(), which reads the labels the font
// placed under m_node. The fonts on disk are shared by the suite, while the node and the font are
// new for each test, so pen, colour and size start from their defaults.
class GameFontDirectTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The macro leaves the set-up when building the data fails, so the root folder is then not
    // pointed at it.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-font-", {"fonts"}, &s_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(s_out);
    // FileUtils is shared by the whole process, so it must not go on pointing at the folder just
    // removed.
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  void SetUp() override {
    m_node = tovix2d::Node::create();
    m_font.setTarget(m_node.get());
  }
  // Makes the font give up its container while m_node still exists.
  void TearDown() override { m_font.setTarget(nullptr); }
  // Lists the labels in child order, which is the order of printing here, so glyphs()[1] is the
  // second letter. Without a container the list is empty, and a child that is not a label would
  // appear as null.
  std::vector<tovix2d::Label*> glyphs() const {
    std::vector<tovix2d::Label*> out;
    if (m_font.Container() == nullptr) return out;
    for (tovix2d::Node* n : m_font.Container()->getChildren()) out.push_back(dynamic_cast<tovix2d::Label*>(n));
    return out;
  }
  static std::filesystem::path s_out;
  tovix2d::RefPtr<tovix2d::Node> m_node;
  GameFontDirect m_font;
};
std::filesystem::path GameFontDirectTest::s_out;

TEST_F(GameFontDirectTest, PrintOneKeepsThePenAndPrintStrMovesIt) {
  m_font.SetPosition(100, 50);
  // printOne leaves the pen alone, so both letters land on (100, 50), one over the other.
  m_font.printOne(u'A');
  m_font.printOne(u'B');
  ASSERT_EQ(glyphs().size(), 2u);
  EXPECT_EQ(glyphs()[0]->getPosition(), glyphs()[1]->getPosition());
  EXPECT_EQ(glyphs()[0]->getPosition().x, 100);
  EXPECT_EQ(glyphs()[0]->getPosition().y, 50);
  m_font.Clear();
  EXPECT_TRUE(glyphs().empty());
  // The position is given again so that the second half starts from a known pen.
  m_font.SetPosition(100, 50);
  m_font.printStr(u"AB");
  ASSERT_EQ(glyphs().size(), 2u);
  // Only the second letter shows the advance: A stays at x 100 and B stands at 100 plus the width
  // of A.
  const int advance = m_font.GetGlyphWidth(u'A');
  EXPECT_GT(advance, 0);
  EXPECT_EQ(glyphs()[1]->getPosition().x, 100 + advance);
  // The advance is the letter's own width: the outline around each glyph does not push the
  // next one away, so a typed line reads as a word, not as letters apart.
  const int outlined = static_cast<int>(glyphs()[0]->getContentSize().width);
  EXPECT_GT(glyphs()[0]->getOutlineSize(), 0.0f);
  // The label's content width includes the outline on both sides. With a width of 30 and an
  // outline of 2, for example, the advance would be 30 - 2 * 2 = 26.
  EXPECT_EQ(advance, outlined - 2 * static_cast<int>(glyphs()[0]->getOutlineSize()));
}

TEST_F(GameFontDirectTest, ColourTableEntriesAndInstantRecolouring) {
  // Odd entries are opaque and even ones have alpha 0: entry 7 is 2 * 3 + 1, so it gives the
  // colour at index 3, red, while entry 8 draws an invisible glyph.
  m_font.SetColor(7);
  m_font.printOne(u'x');
  EXPECT_EQ(glyphs()[0]->getTextColor(), tovix2d::Color4B(255, 0, 0, 255));
  m_font.SetColor(8);
  m_font.printOne(u'y');
  EXPECT_EQ(glyphs()[1]->getTextColor().a, 0);
  // SetColorInstantly also changes glyphs already placed, the invisible one included. Entry 13 is
  // 2 * 6 + 1, the light blue at index 6.
  m_font.SetColorInstantly(GameFontDirect::getColorTBL(13));
  for (auto* g : glyphs()) EXPECT_EQ(g->getTextColor(), tovix2d::Color4B(41, 202, 255, 255));
  // The message colours, each odd entry: white, grey, yellow, red, green, brown, light blue, pink.
  const tovix2d::Color4B colours[8] = {{255, 255, 255, 255}, {144, 144, 144, 255}, {255, 250, 20, 255},
                                       {255, 0, 0, 255},     {0, 200, 87, 255},    {128, 64, 0, 255},
                                       {41, 202, 255, 255},  {237, 74, 132, 255}};
  for (int c = 0; c < 8; ++c) {
    // Clearing before each print keeps the glyph under test at index 0.
    m_font.Clear();
    m_font.SetColor(2 * c + 1);
    m_font.printOne(u'z');
    ASSERT_EQ(glyphs().size(), 1u);
    EXPECT_EQ(glyphs()[0]->getTextColor(), colours[c]) << "colour " << c;
    m_font.Clear();
    m_font.SetColor(2 * c);
    m_font.printOne(u'z');
    EXPECT_EQ(glyphs()[0]->getTextColor().a, 0) << "entry " << 2 * c;
  }
}

TEST_F(GameFontDirectTest, PrintfDrawsEveryGlyphAndNoTargetDrawsNothing) {
  // The text has 20 characters with its space, so the count also shows that a space gets its own
  // label.
  m_font.Printf(L"%ls", L"twenty characters!!!");
  EXPECT_EQ(glyphs().size(), 20u);
  // Taking the target away removes the container from the node, so the following print has nowhere
  // to put labels and must not create a container of its own.
  m_font.setTarget(nullptr);
  m_font.printStr(u"abc");
  EXPECT_EQ(m_font.Container(), nullptr);
  EXPECT_EQ(m_node->getChildrenCount(), 0u);
}

TEST_F(GameFontDirectTest, ThePenAndColourStartAtTheOriginInWhiteAndCarryBetweenPrints) {
  m_font.printOne(u'A');
  ASSERT_EQ(glyphs().size(), 1u);
  EXPECT_EQ(glyphs()[0]->getPosition().x, 0);
  EXPECT_EQ(glyphs()[0]->getPosition().y, 0);
  EXPECT_EQ(glyphs()[0]->getTextColor(), tovix2d::Color4B(255, 255, 255, 255));
  // A position is taken once: the next print goes on from where the last one ended.
  m_font.Clear();
  m_font.SetPosition(10, 20);
  m_font.printStr(u"A");
  // No position is set between the two prints, so B starts at 10 plus the width of A and keeps y
  // at 20.
  m_font.printStr(u"B");
  ASSERT_EQ(glyphs().size(), 2u);
  EXPECT_EQ(glyphs()[1]->getPosition().x, 10 + m_font.GetGlyphWidth(u'A'));
  EXPECT_EQ(glyphs()[1]->getPosition().y, 20);
}

TEST_F(GameFontDirectTest, MeasuringFollowsTheFontSizeAndZeroMeasuresTheWideKana) {
  // Code 0 stands in for U+3042 when measuring. The comparison with a narrow i shows that widths
  // differ by letter, so the first equality is not met by one fixed width.
  EXPECT_EQ(m_font.GetGlyphWidth(0), m_font.GetGlyphWidth(u'\u3042'));
  EXPECT_NE(m_font.GetGlyphWidth(0), m_font.GetGlyphWidth(u'i'));
  const int small = m_font.GetGlyphWidth(u'M');
  // The new size applies to measuring at once, without anything being printed in between.
  m_font.setFontSize(52);
  EXPECT_GT(m_font.GetGlyphWidth(u'M'), small);
}

TEST_F(GameFontDirectTest, ANewTargetTakesTheGlyphsAwayFromTheOldOne) {
  m_font.printStr(u"ab");
  ASSERT_EQ(glyphs().size(), 2u);
  tovix2d::RefPtr<tovix2d::Node> other = tovix2d::Node::create();
  // Changing the target drops the old container with its two glyphs and makes an empty one under
  // the new node. The glyphs are not carried over.
  m_font.setTarget(other.get());
  EXPECT_EQ(m_node->getChildrenCount(), 0u) << "the old container is gone";
  ASSERT_NE(m_font.Container(), nullptr);
  EXPECT_EQ(m_font.Container()->getParent(), other.get());
  EXPECT_TRUE(glyphs().empty());
  m_font.printOne(u'c');
  EXPECT_EQ(other->getChildrenCount(), 1u);
  EXPECT_EQ(glyphs().size(), 1u);
  // The local node is released when this body ends, before TearDown runs, so the font has to let
  // go of it here.
  m_font.setTarget(nullptr);
}

}  // namespace
