/*
 * Checks how a Message turns characters into glyph labels under a target node. printOne draws at
 * the pen and leaves it there, while printStr moves the pen on by each glyph's width. The glyph
 * node exists only while a target is set, so the tests that draw call setTarget first. SetUp puts
 * a font into the test's own folder before the Message is created.
 */
#include "Corvane/Menu/Message.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Lib/Tovix2dEx/EngineFixture.h"
#include "tovix2d/2d/Label.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class MessageTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(path("2D/font"));
    // copy_file throws if the system font is not installed, which fails the test here and not
    // later at a glyph check.
    std::filesystem::copy_file(kFont, path("2D/font/TBUDRGothicH.ttf"));
    message = Corvane::Message::create();
    target = tovix2d::Node::create();
    scene->addChild(target);
  }
  // The glyphs are children in the order they were printed, so index 0 is the first character; an
  // index past the last glyph is not checked.
  float x(int i) const { return message->getGlyphNode()->getChildren()[static_cast<std::size_t>(i)]->getPositionX(); }

  tovix2d::RefPtr<Corvane::Message> message;
  tovix2d::Node* target = nullptr;
};

TEST_F(MessageTest, GlyphsStartInTheGameFontAtTwentySixWithABlackOutline) {
  EXPECT_FLOAT_EQ(message->getTTFConfig().fontSize, 26.0f);
  EXPECT_EQ(message->getAnchorPoint(), tovix2d::Vec2(0.0f, 0.5f));
  EXPECT_FLOAT_EQ(message->getOutlineSize(), 2.0f);
  message->setTarget(target);
  message->printOne(u'A');
  auto* glyph = static_cast<tovix2d::Label*>(message->getGlyphNode()->getChildren()[0]);
  EXPECT_FLOAT_EQ(glyph->getTTFConfig().fontSize, 26.0f);
  EXPECT_EQ(glyph->getAnchorPoint(), tovix2d::Vec2(0.0f, 0.5f));
}

TEST_F(MessageTest, StringAdvancesThePenByEachGlyphsWidth) {
  message->setTarget(target);
  message->setDrawPosition({100, 40});
  const std::u16string text = u"iWi";
  const float w0 = message->getGlyphWidth(text[0]);
  const float w1 = message->getGlyphWidth(text[1]);
  // With equal widths the positions below would come out right even if the pen advanced by the
  // wrong glyph's width.
  ASSERT_GT(w1, w0) << "glyphs of different widths";
  message->printStr(text);
  ASSERT_EQ(message->getGlyphNode()->getChildrenCount(), 3u);
  EXPECT_FLOAT_EQ(x(0), 100);
  EXPECT_FLOAT_EQ(x(1), 100 + w0);
  EXPECT_FLOAT_EQ(x(2), 100 + w0 + w1);
  EXPECT_FLOAT_EQ(message->getDrawPosition().x, 100 + w0 + w1 + message->getGlyphWidth(text[2]));
  EXPECT_FLOAT_EQ(message->getDrawPosition().y, 40);
}

TEST_F(MessageTest, OneCharacterStaysAndColoursApplyFromNowOn) {
  message->setTarget(target);
  message->setTextColor(tovix2d::Color4B(255, 0, 0, 255));
  message->printOne(u'a');
  message->setTextColor(tovix2d::Color4B(0, 0, 255, 255));
  message->printOne(u'b');
  auto* first = dynamic_cast<tovix2d::Label*>(message->getGlyphNode()->getChildren()[0]);
  auto* second = dynamic_cast<tovix2d::Label*>(message->getGlyphNode()->getChildren()[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The pen did not move between the two calls, so the second glyph lies exactly on the first.
  EXPECT_EQ(first->getPosition(), second->getPosition());
  EXPECT_EQ(first->getTextColor(), tovix2d::Color4B(255, 0, 0, 255));
  EXPECT_EQ(second->getTextColor(), tovix2d::Color4B(0, 0, 255, 255));
  EXPECT_EQ(second->getString(), "b");
}

TEST_F(MessageTest, ClearRemovesTheGlyphsAndKeepsThePen) {
  message->setTarget(target);
  message->setDrawPosition({10, 20});
  message->printStr(u"ab");
  const tovix2d::Vec2 pen = message->getDrawPosition();
  tovix2d::Node* glyphs = message->getGlyphNode();
  message->clear();
  // clear empties the glyph node but keeps it, so a pointer taken before the call stays good for
  // the prints that follow.
  EXPECT_EQ(message->getGlyphNode(), glyphs);
  EXPECT_EQ(glyphs->getChildrenCount(), 0u);
  EXPECT_EQ(message->getDrawPosition(), pen);
  message->printOne(u'c');
  ASSERT_EQ(glyphs->getChildrenCount(), 1u);
  EXPECT_EQ(glyphs->getChildren()[0]->getPosition(), pen);
}

TEST_F(MessageTest, WithoutTargetNothingIsDrawn) {
  message->printStr(u"abc");
  EXPECT_EQ(message->getGlyphNode(), nullptr);
  message->setTarget(target);
  message->printOne(u'a');
  message->setTarget(nullptr);
  EXPECT_EQ(message->getGlyphNode(), nullptr);
  // Dropping the target must also take the glyph node off the old one, or the old text would stay
  // on screen.
  EXPECT_TRUE(target->getChildren().empty());
  message->printOne(u'a');
  // Widths can be asked for without a target. Character 0 is measured as U+3042, a full-width
  // kana.
  EXPECT_FLOAT_EQ(message->getGlyphWidth(0), message->getGlyphWidth(u'\u3042'));
}

}  // namespace
