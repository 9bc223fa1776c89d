/*
 * Checks the text, node, sprite and action helpers shared by the user interface. The text cases go
 * from Unicode to the game's message codes and back, using the font table, where a character's
 * code is its position counted from 1. The node cases need the engine fixture: they build small
 * trees and images, call one helper and read the result from the nodes. The action cases count
 * frames of 1/30 s, and the message case writes its own files before it makes the messages
 * resident.
 */
#include "Corvane/Ui/Utils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Script/ResponseTbl.h"
#include "Script/SynMsg.h"
#include "romgen/MessageCompiler.h"
#include "romgen/MessageFileWriter.h"
#include "WidgetsFixture.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrame.h"
#include "tovix2d/base/StringUtils.h"

namespace {

namespace Utils = Corvane::Ui::Utils;
using tovix2d::Node;
using tovix2d::RefPtr;
using tovix2d::Vec2;
using Bytes = std::vector<unsigned char>;

// An encoded text ends with the two bytes E3 1B, even an empty one, so the expected codes below
// are listed without them.
Bytes withEnd(Bytes b) {
  b.push_back(0xE3);
  b.push_back(0x1B);
  return b;
}

// Low codes take one byte. Codes 231 to 486 take E0 and the code minus 231: 351 - 231 = 120, or
// 0x78. From 487 on, E4 is followed by the UTF-16 unit itself, high byte first. A character
// outside the font leaves nothing behind, not even a placeholder.
TEST(UtilsTextTest, EncoderWritesOneBytePageAndRawForms) {
  struct Case {
    std::u16string text;
    Bytes code;
  } cases[] = {
      {u"", {}},
      {u"A", {13}},
      {u"5", {6}},  // the first digits, not the second set
      {u"9", {10}},
      {u"が", {0xE0, 0x01}},           // code 232
      {u"？", {0xE0, 0x78}},           // code 351
      {u"\u4E24", {0xE0, 0xFF}},       // code 486
      {u"\u4E25", {0xE4, 0x4E, 0x25}},  // code 487
      {u"\u59C2", {0xE4, 0x59, 0xC2}},  // code 3713
      {u"\uFFE5", {0xE4, 0xFF, 0xE5}},  // code 3715
      {u"A\xD83D\xDE00" u"B", {13, 14}},  // not in the font: dropped, the neighbours join
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::utf16toMes(c.text), withEnd(c.code)) << c.code.size();
  EXPECT_EQ(Utils::utf8toMes("Ab"), withEnd({13, 40}));
  // A lone lead byte is broken UTF-8; it yields the empty message, not an error.
  EXPECT_EQ(Utils::utf8toMes("\xC3"), withEnd({}));
}

// Characters are compared, not codes, because a character that stands twice in the font is encoded
// by its first position.
TEST(UtilsTextTest, EveryCharacterOfTheFontComesBackThroughTheDecoder) {
  for (std::size_t i = 0; i + 1 < kResponseTblSize; ++i) {
    const char16_t c = ResponseTbl_utf16[i];
    // Zero entries are positions without a character.
    if (c == 0) continue;
    const Bytes code = Utils::utf16toMes(std::u16string(1, c));
    // One code byte and the two end bytes make 3; a size of 2 would mean that the character was
    // dropped.
    ASSERT_GE(code.size(), 3u) << i;
    const bool oneByte = code.size() == 3;
    // The values 224 to 230 (E0 to E6) must not appear as one-byte codes, since the decoder would
    // take lead bytes such as E0, E3 and E4 for the start of a longer form.
    EXPECT_FALSE(oneByte && code[0] >= 224 && code[0] <= 230) << "code " << i + 1;
    const std::string utf8 = Utils::mesToUtf8(code.data());
    std::string expected;
    tovix2d::StringUtils::UTF16ToUTF8(std::u16string(1, c), expected);
    EXPECT_EQ(utf8, expected) << "code " << i + 1;
  }
}

// Positions count from 1, so '0' at the start of the table gives 1. 0xFFFF means not in the font,
// which is also the answer for the unit 0xFFFF itself.
TEST(UtilsTextTest, MojiIdIsTheFirstPositionInTheFont) {
  EXPECT_EQ(Utils::getMojiId(u'0'), 1);
  EXPECT_EQ(Utils::getMojiId(u'A'), 13);
  EXPECT_EQ(Utils::getMojiId(u'9'), 10);
  EXPECT_EQ(Utils::getMojiId(u'\u3000'), 12);
  EXPECT_EQ(Utils::getMojiId(0xD83D), 0xFFFF);
  EXPECT_EQ(Utils::getMojiId(0xFFFF), 0xFFFF);
}

TEST(UtilsTextTest, DecodingStopsAtTheEndCode) {
  // E3 15 is a line break and E3 1B the end, so the 15 behind it, which would be "C", is not read.
  const unsigned char text[] = {13, 0xE3, 0x15, 14, 0xE3, 0x1B, 15, 0};
  EXPECT_EQ(Utils::mesToUtf8(text), "A\nB");
  // Code 231, the second "9", is only ever read: the encoder finds the first one.
  const unsigned char pageStart[] = {0xE0, 0x00, 0xE4, 0x4E, 0x25, 0xE3, 0x1B};
  EXPECT_EQ(Utils::mesToUtf8(pageStart), "9\u4E25");
  EXPECT_EQ(Utils::mesToUtf8(nullptr), "");
}

// The limit counts UTF-16 units, not bytes: 3 units of the kana text are 9 bytes of UTF-8. A
// negative limit acts like 0, and one beyond the length keeps the whole text. Both overloads, for
// UTF-8 and for message codes, must replace the old content of out, also when the result is empty.
TEST(UtilsTextTest, ExtractMessageKeepsAtMostTheGivenUnits) {
  struct Case {
    const char* text;
    int max;
    const char* expected;
  } cases[] = {{"ぴよぴよ", 0, ""}, {"ぴよぴよ", 3, "ぴよぴ"}, {"ぴよぴよ", 10, "ぴよぴよ"}, {"ab", -1, ""}};
  for (const Case& c : cases) {
    std::string out = "old";
    Utils::extractMessage(out, std::string(c.text), c.max);
    EXPECT_EQ(out, c.expected) << c.text << " " << c.max;
    out = "old";
    Utils::extractMessage(out, Utils::utf8toMes(c.text).data(), c.max);
    EXPECT_EQ(out, c.expected) << c.text << " " << c.max;
  }
}

TEST(UtilsTextTest, ActionTextsStopAtId511) {
  EXPECT_EQ(Utils::getActionName(512), "");
  EXPECT_EQ(Utils::getActionName(-1), "");
  EXPECT_EQ(Utils::getActionHelp(512), "");
}

class UtilsNodeTest : public tovix2d::test::WidgetTest {
protected:
  // A given parent holds its own reference, so a caller may drop the returned pointer and the node
  // stays in the tree.
  static RefPtr<Node> named(const std::string& name, Node* parent = nullptr) {
    RefPtr<Node> n(Node::create());
    n->setName(name);
    if (parent != nullptr) parent->addChild(n);
    return n;
  }
  // A 64 x 32 sheet with the frame "icon.png" of 16 x 8 at (16, 8).
  void cacheIcon() {
    // The frame covers a quarter of the sheet each way and starts off its corner, so the rectangle
    // (16, 8, 16, 8) in a case proves that the frame was used and not the whole file.
    writePng("sheet.png", 64, 32);
    auto* frame = tovix2d::SpriteFrame::create("sheet.png", tovix2d::Rect(16, 8, 16, 8));
    tovix2d::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "icon.png");
  }
};

// Each part is searched at any depth below the node found for the part before: "a/deep" matches
// although "x" lies between them. One part without a match makes the whole result null.
TEST_F(UtilsNodeTest, FindNodeFollowsThePathPartByPart) {
  RefPtr<Node> root = named("root");
  RefPtr<Node> a = named("a", root);
  RefPtr<Node> deep = named("deep", named("x", a));
  RefPtr<Node> b = named("b", deep);
  named("b", root);  // a "b" outside "a/deep" is not on the path
  EXPECT_EQ(Utils::findNode(*root, "a/deep/b"), b.get());
  EXPECT_EQ(Utils::findNode(*root, "deep"), deep.get());
  EXPECT_EQ(Utils::findNode(*root, "a/missing/b"), nullptr);
  EXPECT_EQ(Utils::findNode(*root, "a/deep/missing"), nullptr);
}

TEST_F(UtilsNodeTest, LabelHelpersNeedALabel) {
  RefPtr<tovix2d::Label> label(tovix2d::Label::create());
  Utils::setLabelNum(*label, -42);
  EXPECT_EQ(label->getString(), "-42");
  Utils::setLabelColor(*label, tovix2d::Color4B(1, 2, 3, 4));
  EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(1, 2, 3, 4));
  label->enableOutline(tovix2d::Color4B::BLACK, 3);
  // Only the colour may change here; the outline size of 3 set above has to survive.
  Utils::setLabelOutlineColor(*label, tovix2d::Color4B(9, 8, 7, 255));
  EXPECT_EQ(tovix2d::Color4B(label->getEffectColor()), tovix2d::Color4B(9, 8, 7, 255));
  EXPECT_EQ(label->getOutlineSize(), 3.0f);

  RefPtr<Node> plain(Node::create());
  // A node that is not a label is refused with an exception instead of being skipped.
  EXPECT_THROW(Utils::setLabelNum(*plain, 1), std::runtime_error);
}

TEST_F(UtilsNodeTest, CascadeColorReachesEveryDescendant) {
  RefPtr<Node> root = named("root");
  RefPtr<Node> leaf = named("leaf", named("mid", root));
  Utils::setCascadeColor(*root, tovix2d::Color3B(10, 20, 30));
  for (Node* n : {root.get(), root->getChildren()[0], leaf.get()}) EXPECT_EQ(n->getColor(), tovix2d::Color3B(10, 20, 30));
}

// The copy must be a separate tree that matches the source in position, opacity, visibility,
// sprite frame, label font and outline, down to the colour of a single letter.
TEST_F(UtilsNodeTest, CloneCopiesTheTreeWithItsSpritesAndLabels) {
  cacheIcon();
  RefPtr<Node> root = named("root");
  root->setPosition(5, 6);
  root->setOpacity(100);
  // The folder is cut off at the backslash as well, which leaves "icon.png", the name of the
  // cached frame.
  RefPtr<tovix2d::Sprite> sprite = Utils::createSprite("ui\\icon.png");
  sprite->setName("spr_icon");
  sprite->setScale(2.0f, 3.0f);
  root->addChild(sprite);
  RefPtr<tovix2d::Label> label(tovix2d::Label::createWithTTF("Hi", tovix2d::test::kFontFile, 20));
  label->setName("lab_text");
  label->setTextColor(tovix2d::Color4B(200, 100, 50, 255));
  label->enableOutline(tovix2d::Color4B(1, 2, 3, 255), 2);
  label->getLetter(1)->setColor(tovix2d::Color3B(0, 255, 0));
  RefPtr<Node> group = named("node_group", root);
  group->addChild(label);
  // A hidden group is still copied with its children, and the copy is hidden too.
  group->setVisible(false);

  RefPtr<Node> copy = Utils::cloneNode(*root, true);
  EXPECT_EQ(copy->getPosition(), Vec2(5, 6));
  EXPECT_EQ(copy->getOpacity(), 100);
  auto* s = dynamic_cast<tovix2d::Sprite*>(Utils::findNode(*copy, "spr_icon"));
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s, sprite.get());
  // The sprites differ but share one texture; cloning does not duplicate the image.
  EXPECT_EQ(s->getTexture(), sprite->getTexture());
  EXPECT_EQ(s->getTextureRect(), tovix2d::Rect(16, 8, 16, 8));
  EXPECT_EQ(s->getScaleY(), 3.0f);
  Node* g = Utils::findNode(*copy, "node_group");
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(g->isVisible());
  auto* l = dynamic_cast<tovix2d::Label*>(Utils::findNode(*copy, "node_group/lab_text"));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->getString(), "Hi");
  EXPECT_EQ(l->getTextColor(), tovix2d::Color4B(200, 100, 50, 255));
  EXPECT_EQ(tovix2d::Color4B(l->getEffectColor()), tovix2d::Color4B(1, 2, 3, 255));
  EXPECT_EQ(l->getOutlineSize(), 2.0f);
  EXPECT_EQ(l->getTTFConfig().fontFilePath, tovix2d::test::kFontFile);
  EXPECT_EQ(l->getLetter(1)->getColor(), tovix2d::Color3B(0, 255, 0));
  // Letter 0 was never coloured, so it stays white: the text colour is kept apart from the letter
  // colours.
  EXPECT_EQ(l->getLetter(0)->getColor(), tovix2d::Color3B::WHITE);
}

// The lookup drops the folders and tries the cached frames first, then the file. changeSprite()
// follows the same order, so a sprite can move between a frame and a whole file in both
// directions.
TEST_F(UtilsNodeTest, SpritesComeFromCachedFramesElseFromFiles) {
  cacheIcon();
  writePng("single.png", 20, 10);
  RefPtr<tovix2d::Sprite> framed = Utils::createSprite("some/folder/icon.png");
  EXPECT_EQ(framed->getTextureRect(), tovix2d::Rect(16, 8, 16, 8));
  RefPtr<tovix2d::Sprite> single = Utils::createSprite("single.png");
  EXPECT_EQ(single->getContentSize(), tovix2d::Size(20, 10));
  Utils::changeSprite(*single, "icon.png");
  EXPECT_EQ(single->getTextureRect(), tovix2d::Rect(16, 8, 16, 8));
  Utils::changeSprite(*framed, "single.png");
  EXPECT_EQ(framed->getTextureRect(), tovix2d::Rect(0, 0, 20, 10));
  RefPtr<tovix2d::Sprite> missing = Utils::createSpriteFromSingle("missing.png");
  // A missing file still gives a sprite, only without a texture, so callers get no null pointer.
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getTexture(), nullptr);
}

TEST_F(UtilsNodeTest, AddSpriteReusesOnlyWhenAsked) {
  writePng("single.png", 20, 10);
  writePng("other.png", 4, 6);
  RefPtr<Node> parent = named("parent");
  tovix2d::Sprite& first = Utils::addSpriteFromSingle(*parent, "single.png", true, "spr_a");
  EXPECT_EQ(first.getParent(), parent.get());
  EXPECT_EQ(first.getName(), "spr_a");
  // Half of 20 x 10: the new sprite is placed with its lower left corner at the parent's origin.
  EXPECT_EQ(first.getPosition(), Vec2(10, 5));
  // With reuse on, the child of that name gets the new image and is returned, so references to it
  // stay valid.
  tovix2d::Sprite& reused = Utils::addSpriteFromSingle(*parent, "other.png", true, "spr_a");
  EXPECT_EQ(&reused, &first);
  EXPECT_EQ(first.getContentSize(), tovix2d::Size(4, 6));
  // With reuse off, a second child is added under the same name.
  tovix2d::Sprite& second = Utils::addSprite(*parent, "single.png", false, "spr_a");
  EXPECT_NE(&second, &first);
  EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST_F(UtilsNodeTest, TiledResizeCutsTheLastTileInPlaceAndTexture) {
  cacheIcon();
  RefPtr<tovix2d::Sprite> sprite = Utils::createSprite("icon.png");
  // Taken before the resize, which replaces the geometry; these corners are the reference for the
  // texture checks below.
  const tovix2d::V3F_C4B_T2F_Quad model = sprite->getQuad();
  Utils::resizeTiledSprite(*sprite, tovix2d::Size(40, 8));
  const tovix2d::PolygonInfo& p = sprite->getPolygonInfo();
  // A width of 40 over tiles of 16 gives 16 + 16 + 8, so 3 tiles with 4 vertices and 6 indices
  // each.
  ASSERT_EQ(p.getVertCount(), 12u);
  ASSERT_EQ(p.indices.size(), 18u);
  EXPECT_EQ(sprite->getContentSize(), tovix2d::Size(40, 8));
  const std::vector<unsigned short> lastIndices(p.indices.begin() + 12, p.indices.end());
  EXPECT_EQ(lastIndices, (std::vector<unsigned short>{8, 9, 10, 11, 10, 9}));
  // Tile 2 (vertices 8-11: tl, bl, tr, br) spans x 32 to 40, its texture half the frame's.
  EXPECT_EQ(p.vertices[8].vertices.x, 32.0f);
  EXPECT_EQ(p.vertices[10].vertices.x, 40.0f);
  EXPECT_EQ(p.vertices[8].vertices.y, 8.0f);
  const float halfU = model.bl.texCoords.u + 0.5f * (model.br.texCoords.u - model.bl.texCoords.u);
  EXPECT_FLOAT_EQ(p.vertices[10].texCoords.u, halfU);
  EXPECT_FLOAT_EQ(p.vertices[11].texCoords.u, halfU);
  EXPECT_FLOAT_EQ(p.vertices[8].texCoords.u, model.tl.texCoords.u);
  // Whole tiles keep the frame's texture corners.
  EXPECT_FLOAT_EQ(p.vertices[2].texCoords.u, model.tr.texCoords.u);
  EXPECT_FLOAT_EQ(p.vertices[0].texCoords.v, model.tl.texCoords.v);

  // The tiles are still measured by the frame, not by the size of the previous resize: 32 x 16 is
  // 2 x 2 whole tiles, or 16 vertices. With none cut, each u is the frame's left or right edge.
  Utils::resizeTiledSprite(*sprite, tovix2d::Size(32, 16));
  EXPECT_EQ(sprite->getPolygonInfo().getVertCount(), 16u);
  for (const auto& v : sprite->getPolygonInfo().vertices) {
    EXPECT_TRUE(v.texCoords.u == model.tl.texCoords.u || v.texCoords.u == model.tr.texCoords.u);
  }

  // One and a half rows: the upper row (vertices 4-7) ends at y 12 and shows the lower half
  // of the frame; its bottom corners keep the frame's bottom.
  Utils::resizeTiledSprite(*sprite, tovix2d::Size(16, 12));
  const tovix2d::PolygonInfo& rows = sprite->getPolygonInfo();
  ASSERT_EQ(rows.getVertCount(), 8u);
  const float halfV = model.bl.texCoords.v + 0.5f * (model.tl.texCoords.v - model.bl.texCoords.v);
  EXPECT_EQ(rows.vertices[4].vertices.y, 12.0f);
  EXPECT_EQ(rows.vertices[5].vertices.y, 8.0f);
  EXPECT_FLOAT_EQ(rows.vertices[4].texCoords.v, halfV);
  EXPECT_FLOAT_EQ(rows.vertices[6].texCoords.v, halfV);
  EXPECT_FLOAT_EQ(rows.vertices[5].texCoords.v, model.bl.texCoords.v);
  EXPECT_FLOAT_EQ(rows.vertices[0].texCoords.v, model.tl.texCoords.v);
}

// Action names and help texts by their files, which hold one message more than the 512 actions.
TEST_F(UtilsNodeTest, ActionTextsAreReadUpToId511Only) {
  for (const char* file : {"Message/msg_actionname.binJ", "Message/msg_actionhelp.binJ"}) {
    std::vector<std::vector<unsigned char>> messages;
    // Message 512 really exists in the files, so the empty result for it below comes from the
    // helper's own limit and not from a missing text.
    for (int id = 0; id <= 512; ++id) {
      messages.push_back(romgen::compileMessage(std::string(file).find("help") != std::string::npos
                                                    ? "help " + std::to_string(id)
                                                    : "name " + std::to_string(id)));
    }
    romgen::MessageFileWriter w;
    w.addSection(messages);
    writeFile(file, w.bytes());
  }
  // The files must be written before this call, which loads them.
  ASSERT_EQ(SynMsg_SetResident(), 1);
  struct Case {
    int id;
    const char* name;
    const char* help;
  };
  for (const Case& c : {Case{0, "name 0", "help 0"}, Case{511, "name 511", "help 511"}, Case{512, "", ""},
                        Case{-1, "", ""}}) {
    EXPECT_EQ(Utils::getActionName(c.id), c.name) << c.id;
    EXPECT_EQ(Utils::getActionHelp(c.id), c.help) << c.id;
  }
  SynMsg_ReleaseResident();
}

TEST_F(UtilsNodeTest, TiledResizeWithoutAFrameAreaOrWithTooManyTilesChangesNothing) {
  cacheIcon();
  RefPtr<tovix2d::Sprite> sprite = Utils::createSprite("icon.png");
  // 20,000 tiles would need 80,000 vertices, more than the 16-bit indices can address, so the
  // sprite keeps its size and plain quad.
  Utils::resizeTiledSprite(*sprite, tovix2d::Size(16 * 200, 8 * 100));  // 20,000 tiles
  EXPECT_EQ(sprite->getContentSize(), tovix2d::Size(16, 8));
  EXPECT_EQ(sprite->getPolygonInfo().getVertCount(), 0u);
  // A sprite without an image has no tile size to divide by; it is left alone.
  RefPtr<tovix2d::Sprite> empty(tovix2d::Sprite::create());
  Utils::resizeTiledSprite(*empty, tovix2d::Size(10, 10));
  EXPECT_EQ(empty->getPolygonInfo().getVertCount(), 0u);
}

// Sliding in ends at the node's position plus the offset, (10 + 1, 20 + 2), and starts to the
// right of it by half the view and half the node, here 50. Both directions take at most 6 frames,
// or 0.2 s.
TEST_F(UtilsNodeTest, SlideMovesByHalfTheViewAndHalfTheNode) {
  const float visible = director->getVisibleSize().width;
  RefPtr<Node> wide = named("wide", scene);
  wide->setContentSize(tovix2d::Size(100, 10));
  wide->setPosition(10, 20);
  Utils::createActionSlide(*wide, true, Vec2(1, 2));
  EXPECT_EQ(wide->getPosition(), Vec2(11 + visible / 2 + 50, 22));
  frames(6);
  EXPECT_TRUE(wide->getPosition().equals(Vec2(11, 22), 1e-3f));

  RefPtr<Node> empty = named("empty", scene);
  Utils::createActionSlide(*empty, false, Vec2(500, 500));
  frames(6);
  // Sliding out ignores the offset. A node without a width counts as wide as the view, so the two
  // halves add up to one full view width.
  EXPECT_TRUE(empty->getPosition().equals(Vec2(visible, 0), 1e-3f));
}

// 0.5 s is 15 frames, so the callback comes in the fifteenth and not before. The position stays at
// the origin because the move was stopped before its first frame.
TEST_F(UtilsNodeTest, FadeStopsOtherActionsAndCallsBackAtItsEnd) {
  RefPtr<Node> n = named("n", scene);
  n->runAction(tovix2d::MoveBy::create(10.0f, Vec2(100, 0)));
  int called = 0;
  Utils::createActionFade(*n, 0.5f, 0, [&] { ++called; });
  EXPECT_TRUE(n->isCascadeOpacityEnabled());
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  frames(14);
  EXPECT_EQ(called, 0);
  frame();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(n->getOpacity(), 0);
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
}

TEST_F(UtilsNodeTest, BlinkRepeatsBothFadesForever) {
  RefPtr<Node> n = named("n", scene);
  n->runAction(tovix2d::MoveBy::create(10.0f, Vec2(100, 0)));
  // With both last flags off, the blink runs beside the move and leaves cascading opacity alone.
  // One cycle is 6 frames down and 12 up.
  Utils::createActionBlink(*n, 0.2f, 0, 0.4f, 255, false, false);
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
  EXPECT_FALSE(n->isCascadeOpacityEnabled());
  for (int cycle = 0; cycle < 3; ++cycle) {
    // Frames of 1/30 s add up to the phase lengths only within float rounding.
    frames(6);
    EXPECT_NEAR(n->getOpacity(), 0, 2) << cycle;
    frames(12);
    EXPECT_NEAR(n->getOpacity(), 255, 2) << cycle;
  }
  // With both flags on, the move and the first blink are stopped, which leaves one action, and
  // cascading opacity is switched on.
  Utils::createActionBlink(*n, 0.2f, 0, 0.4f, 255, true, true);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  EXPECT_TRUE(n->isCascadeOpacityEnabled());
}

}  // namespace
