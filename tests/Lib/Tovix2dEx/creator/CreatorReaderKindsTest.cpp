/*
 * Builds scenes of a single node, one widget kind at a time, and checks the engine object that
 * CreatorReader makes of it. The fixture writes small images and caches three sprite frames cut
 * from one sheet. Its helper only<T>() then writes the scene file, loads it, builds the tree and
 * returns the root's first child cast to T. Expected sizes and scales follow from the image and
 * frame sizes chosen in SetUp, so a change there shifts numbers in many tests. The pointers handed
 * back are plain ones, and the tests hold no reference to them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../EngineFixture.h"
#include "../SceneJson.h"
#include "Tovix2dEx/creator/CreatorReader.h"
#include "romgen/PngWriter.h"
#include "tovix2d/2d/ClippingNode.h"
#include "tovix2d/2d/DrawNode.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/ParticleSystemQuad.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/TMXTiledMap.h"
#include "tovix2d/ui/Button.h"
#include "tovix2d/ui/CheckBox.h"
#include "tovix2d/ui/EditBox.h"
#include "tovix2d/ui/ImageView.h"
#include "tovix2d/ui/LoadingBar.h"
#include "tovix2d/ui/PageView.h"
#include "tovix2d/ui/RadioButtonGroup.h"
#include "tovix2d/ui/RichText.h"
#include "tovix2d/ui/ScrollView.h"
#include "tovix2d/ui/Slider.h"
#include "tovix2d/ui/VideoPlayer.h"
#include "tovix2d/ui/WebView.h"

namespace {

using creator::CreatorReader;
using Tovix2dEx::test::kind;
using Tovix2dEx::test::sceneFile;
using tovix2d::Node;
using tovix2d::Rect;
using tovix2d::Vec2;
namespace ui = tovix2d::ui;

// The label tests copy this system font into the test's own tree. Where it is not installed,
// copy_file throws and those tests fail.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class CreatorReaderKindsTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    writeFile("sheet.png", romgen::writePng(64, 32));
    writeFile("ball.png", romgen::writePng(8, 4));
    writeFile("bar_bg.png", romgen::writePng(16, 4));
    tovix2d::Texture2D* sheet = tovix2d::TextureCache::getInstance()->addImage("sheet.png");
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without its
    // frames.
    ASSERT_NE(sheet, nullptr);
    // Tiles of 20 by 10 are the unit for the tiling tests; the 40 by 30 frame serves for slicing
    // and for telling button images apart.
    addFrame(sheet, "tile.png", Rect(0, 0, 20, 10));
    addFrame(sheet, "win.png", Rect(20, 0, 40, 30));
    // A frame with no width, for the test of a tile that cannot be repeated.
    addFrame(sheet, "flat.png", Rect(0, 20, 0, 10));
  }
  static void addFrame(tovix2d::Texture2D* texture, const std::string& name, const Rect& rect) {
    tovix2d::SpriteFrameCache::getInstance()->addSpriteFrame(tovix2d::SpriteFrame::createWithTexture(texture, rect),
                                                             name);
  }
  // The root's first child of a scene holding this one node, as T (null when not built).
  template <class T>
  T* only(const std::string& nodeJson, const std::string& extra = "") {
    // Each call overwrites the same path, so a test can build several scenes in a row only if the
    // reader takes the file's contents anew each time.
    writeScene("2D/scene/test/kz_kinds.ccreator", sceneFile(nodeJson, extra));
    CreatorReader* reader = CreatorReader::createWithFilename("2D/scene/test/kz_kinds.ccreator");
    // Null has several causes: the file was refused, no tree or child was built, or the child is
    // of another class than T. A failing null check does not tell which.
    if (reader == nullptr) return nullptr;
    Node* root = reader->createTree();
    if (root == nullptr || root->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(root->getChildren()[0]);
  }
};

TEST_F(CreatorReaderKindsTest, TiledSpriteOfTwoAndAHalfTilesMakesThreeQuadsTheLastHalfWide) {
  // After the C++ and JSON escapes the file holds ui\tile.png. The reader has to cut at the
  // backslash to reach the cached frame tile.png.
  auto* sprite = only<tovix2d::Sprite>(
      kind("Sprite", "node: { name: \"spr\", contentSize: { width: 50, height: 10 } }, "
                     "spriteFrameName: \"ui\\\\tile.png\", spriteType: 2"));
  ASSERT_NE(sprite, nullptr);
  ASSERT_EQ(sprite->getRenderMode(), tovix2d::Sprite::RenderMode::POLYGON);
  const tovix2d::PolygonInfo& poly = sprite->getPolygonInfo();
  // 50 / 20 = 2.5 tiles, rounded up to 3 quads of 4 vertices each. The height of 10 is exactly one
  // row.
  ASSERT_EQ(poly.vertices.size(), 12u);
  // Quad k takes the triangles 4k + (0, 1, 2) and 4k + (3, 2, 1). They share the edge from bottom
  // left to top right and wind the same way.
  EXPECT_EQ(poly.indices,
            (std::vector<unsigned short>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5, 8, 9, 10, 11, 10, 9}));
  // Vertices per quad: top left, bottom left, top right, bottom right.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const float left = 20.0f * static_cast<float>(k);
    // The last quad runs from 40 to 50, the earlier ones over a full 20.
    const float right = k < 2 ? left + 20.0f : left + 10.0f;
    EXPECT_EQ(poly.vertices[4 * k + 1].vertices, tovix2d::Vec3(left, 0, 0));
    EXPECT_EQ(poly.vertices[4 * k + 3].vertices, tovix2d::Vec3(right, 0, 0));
    EXPECT_EQ(poly.vertices[4 * k + 0].vertices, tovix2d::Vec3(left, 10, 0));
    EXPECT_EQ(poly.vertices[4 * k + 2].vertices, tovix2d::Vec3(right, 10, 0));
  }
  // Bottom right less bottom left, first for quad 0 and then for quad 2. The cut tile must show
  // half of the image at its normal scale, not the whole image squeezed into half the width.
  const float fullWidth = poly.vertices[3].texCoords.u - poly.vertices[1].texCoords.u;
  const float lastWidth = poly.vertices[11].texCoords.u - poly.vertices[9].texCoords.u;
  EXPECT_GT(fullWidth, 0.0f);
  EXPECT_FLOAT_EQ(lastWidth, fullWidth / 2.0f);
  // The right side of the cut quad stays vertical in the texture, and its top matches an uncut
  // tile's because only the width was cut.
  EXPECT_FLOAT_EQ(poly.vertices[10].texCoords.u, poly.vertices[11].texCoords.u);
  EXPECT_EQ(poly.vertices[10].texCoords.v, poly.vertices[2].texCoords.v);
}

// Tiles of 20 x 10: whole tiles where the content reaches past them, a cut one where it ends.
TEST_F(CreatorReaderKindsTest, TiledSpriteQuadsCoverTheContentSize) {
  struct Case {
    float width;
    float height;
    std::vector<Vec2> quadSizes;  // row by row
  };
  // An exact multiple must not add an empty quad: 40 wide gives two, not three. A size of 30 by 20
  // gives two rows, each with a whole tile followed by one cut to 10. At 20 by 15 the cut row, 5
  // high, comes second.
  const std::vector<Case> cases = {
      {40, 10, {Vec2(20, 10), Vec2(20, 10)}},
      {10, 10, {Vec2(10, 10)}},
      {20, 15, {Vec2(20, 10), Vec2(20, 5)}},
      {30, 20, {Vec2(20, 10), Vec2(10, 10), Vec2(20, 10), Vec2(10, 10)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    auto* sprite = only<tovix2d::Sprite>(kind("Sprite", "node: { contentSize: { width: " + std::to_string(c.width) +
                                                            ", height: " + std::to_string(c.height) +
                                                            " } }, spriteFrameName: \"tile.png\", spriteType: 2"));
    ASSERT_NE(sprite, nullptr);
    const tovix2d::PolygonInfo& poly = sprite->getPolygonInfo();
    ASSERT_EQ(poly.vertices.size(), 4 * c.quadSizes.size());
    for (std::size_t k = 0; k < c.quadSizes.size(); ++k) {
      // Vertices 1 and 2 of a quad are opposite corners, so their difference is its size.
      const tovix2d::Vec3& bottomLeft = poly.vertices[4 * k + 1].vertices;
      const tovix2d::Vec3& topRight = poly.vertices[4 * k + 2].vertices;
      EXPECT_EQ(Vec2(topRight.x - bottomLeft.x, topRight.y - bottomLeft.y), c.quadSizes[k]) << "quad " << k;
    }
  }
}

TEST_F(CreatorReaderKindsTest, TiledSpriteWithAZeroTileSideStaysASimpleSprite) {
  // With a tile width of 0 there is no finite number of tiles across 50, so the reader must not
  // try to tile.
  auto* sprite = only<tovix2d::Sprite>(kind(
      "Sprite", "node: { contentSize: { width: 50, height: 10 } }, spriteFrameName: \"flat.png\", spriteType: 2"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_NE(sprite->getRenderMode(), tovix2d::Sprite::RenderMode::POLYGON);
}

TEST_F(CreatorReaderKindsTest, SlicedSpriteTakesTheLastMatchingCentreRectangle) {
  // The second entry's name only begins with the sprite's name, yet it matches and, coming later,
  // replaces the first. The third matches too but has no rectangle, so it changes nothing, and the
  // fourth is another frame. That leaves x 10, width 20 and height 10.
  auto* sprite = only<tovix2d::Sprite>(
      kind("Sprite", "node: { name: \"spr\" }, spriteFrameName: \"common/win.png\", spriteType: 1"),
      "spriteFrames: [ { frameName: \"common/win.png\", centerRect: { x: 1, y: 1, width: 2, height: 2 } },"
      " { frameName: \"common/win.png.alt\", centerRect: { x: 10, y: 5, width: 20, height: 10 } },"
      " { frameName: \"common/win.png.none\" }, { frameName: \"other.png\", centerRect: { x: 0, y: 0, width: 1, height: 1 } } ]");
  ASSERT_NE(sprite, nullptr);
  const Rect centre = sprite->getCenterRect();
  EXPECT_FLOAT_EQ(centre.origin.x, 10.0f);
  EXPECT_FLOAT_EQ(centre.size.width, 20.0f);
  EXPECT_FLOAT_EQ(centre.size.height, 10.0f);
  // The rectangle is set on the cached frame itself, so it outlives this sprite and other sprites
  // of win.png see it.
  const tovix2d::SpriteFrame* frame = tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("win.png");
  EXPECT_TRUE(frame->hasCenterRect());

  // The shared frame keeps its centre, but a simple sprite of it is drawn whole, not sliced.
  auto* simple = only<tovix2d::Sprite>(kind("Sprite", "node: { name: \"spr\" }, spriteFrameName: \"common/win.png\""));
  ASSERT_NE(simple, nullptr);
  // The normalized rectangle (0, 0, 1, 1) is the whole image, which means no slicing.
  EXPECT_EQ(simple->getCenterRectNormalized(), Rect(0, 0, 1, 1));
  EXPECT_EQ(simple->getRenderMode(), tovix2d::Sprite::RenderMode::QUAD);
}

TEST_F(CreatorReaderKindsTest, SpriteWithoutItsFrameIsBuiltWithoutImageAndTakesItsBlend) {
  auto* sprite = only<tovix2d::Sprite>(
      kind("Sprite", "node: { name: \"spr\" }, spriteFrameName: \"missing.png\", srcBlend: 1, dstBlend: 772"));
  ASSERT_NE(sprite, nullptr);
  // A missing frame does not cost the node: it is still built and still takes its other fields.
  EXPECT_EQ(sprite->getTexture(), nullptr);
  // The two blend numbers go into BlendFunc unchanged.
  EXPECT_EQ(sprite->getBlendFunc(), (tovix2d::BlendFunc{1, 772}));
}

TEST_F(CreatorReaderKindsTest, TrueTypeLabelUsesTheGameFontWithABlackOutline) {
  // The JSON names Other.ttf, but the label is expected to use CreatorReader::ttf_font_file, so a
  // real font has to exist in the test's tree before the label is built.
  std::filesystem::create_directories(path("2D/font"));
  std::filesystem::copy_file(kFontFile, path("2D/font/TBUDRGothicH.ttf"));
  auto* label = only<tovix2d::Label>(kind("Label",
                                          "node: { name: \"lab\" }, labelText: \"Hello\", fontName: \"Other.ttf\", "
                                          "fontSize: 24, fontType: 2, horizontalAlignment: 1, verticalAlignment: 2, "
                                          "overflow: 2, enableWrap: true"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Hello");
  EXPECT_EQ(label->getTTFConfig().fontFilePath, CreatorReader::ttf_font_file);
  EXPECT_EQ(label->getTTFConfig().fontSize, 24.0f);
  // No outline field appears in the JSON; the reader adds the outline of size 2 by itself.
  EXPECT_EQ(label->getLabelEffectType(), tovix2d::Label::LabelEffect::OUTLINE);
  EXPECT_EQ(label->getOutlineSize(), 2.0f);
  // The file's numbers select by value: horizontal 1 is centre, vertical 2 is bottom, overflow 2
  // is shrink.
  EXPECT_EQ(label->getHorizontalAlignment(), tovix2d::TextHAlignment::CENTER);
  EXPECT_EQ(label->getVerticalAlignment(), tovix2d::TextVAlignment::BOTTOM);
  EXPECT_EQ(label->getOverflow(), tovix2d::Label::Overflow::SHRINK);
  EXPECT_TRUE(label->isWrapEnabled());
}

// The layout's box of a label that clamps, shrinks, grows or wraps is the label's own: a long
// text wraps or shrinks into it, every letter inside; without overflow or wrap the box follows
// the text.
TEST_F(CreatorReaderKindsTest, ALabelKeepsItsLayoutBoxWhenItsOverflowOrWrapNeedsOne) {
  std::filesystem::create_directories(path("2D/font"));
  std::filesystem::copy_file(kFontFile, path("2D/font/TBUDRGothicH.ttf"));
  struct Case {
    int overflow;
    bool wrap;
    float boxWidth;  // the dimensions the label must have
    // Whether the font must end up drawn smaller than the 24 asked for.
    bool shrunk;
    int lines;  // 0: any
  };
  // With neither overflow nor wrap the dimensions are 0 and the text stays on one line. Overflow 1
  // keeps the box and the font size, overflow 2 keeps the box and shrinks the font. Wrapping alone
  // breaks this text into four lines at size 24, a count that depends on the font copied above.
  // Wrapping with shrinking leaves the line count open, since it varies with the size the label
  // settles on.
  for (const Case& c : {Case{0, false, 0.0f, false, 1}, Case{1, false, 120.0f, false, 1}, Case{2, false, 120.0f, true, 1},
                        Case{0, true, 120.0f, false, 4}, Case{2, true, 120.0f, true, 0}}) {
    const std::string what = "overflow " + std::to_string(c.overflow) + (c.wrap ? " wrapped" : "");
    auto* label = only<tovix2d::Label>(kind(
        "Label", "node: { name: \"lab\", contentSize: { width: 120, height: 90 } }, labelText: \"All monsters here and there\", "
                 "fontSize: 24, fontType: 2, horizontalAlignment: 1, verticalAlignment: 1, overflow: " +
                     std::to_string(c.overflow) + (c.wrap ? ", enableWrap: true" : "")));
    ASSERT_NE(label, nullptr) << what;
    EXPECT_EQ(label->getDimensions().width, c.boxWidth) << what;
    // Compares two truth values, so a label that should not shrink fails if it does.
    EXPECT_EQ(label->getRenderingFontSize() < 24.0f, c.shrunk) << what;
    if (c.lines > 0) {
      EXPECT_EQ(label->getStringNumLines(), c.lines) << what;
    }
    // Without a box there is nothing for the letters to stay inside.
    if (c.boxWidth == 0.0f) continue;
    EXPECT_EQ(label->getContentSize().width, 120.0f) << what;
    // Only a wrapped label without overflow may run past its box's foot.
    for (const auto& letter : label->getLetterInfos()) {
      // Unwrapped at full size, this text is wider than 120, so under overflow 1 the letters past
      // the edge have to be hidden ones. Only those that are drawn must lie inside.
      if (!letter.visible) continue;
      // The 0.01 on each side allows for rounding in the letter positions.
      EXPECT_GE(letter.rect.getMinX(), -0.01f) << what;
      EXPECT_LE(letter.rect.getMaxX(), 120.01f) << what;
      if (c.overflow == 0) continue;
      EXPECT_GE(letter.rect.getMinY(), -0.01f) << what;
      EXPECT_LE(letter.rect.getMaxY(), 90.01f) << what;
    }
  }
}

TEST_F(CreatorReaderKindsTest, ButtonScalingOnPressZoomsByTheScaleLessOne) {
  auto* absent = only<ui::Button>(kind("Button", "node: { name: \"b\" }, transition: 3"));
  ASSERT_NE(absent, nullptr);
  // An absent zoomScale reads as 0, and the reader stores the value less one: 0 - 1 = -1.
  EXPECT_EQ(absent->getZoomScale(), -1.0f);
  EXPECT_TRUE(absent->isPressedActionEnabled());
  // The layout's size holds unless the file says the images' own size does.
  EXPECT_FALSE(absent->isIgnoreContentAdaptWithSize());
  auto* given = only<ui::Button>(
      kind("Button", "node: { name: \"b\" }, transition: 3, zoomScale: 1.2, ignoreContentAdaptWithSize: true"));
  // 1.2 - 1 is not exactly 0.2 in float, hence the comparison with tolerance.
  EXPECT_FLOAT_EQ(given->getZoomScale(), 0.2f);
  EXPECT_TRUE(given->isIgnoreContentAdaptWithSize());
  auto* plain = only<ui::Button>(kind("Button", "node: { name: \"b\" }, transition: 1, zoomScale: 1.2"));
  // Only the scaling transition, 3, turns the pressed action on; a zoomScale beside another
  // transition does not.
  EXPECT_FALSE(plain->isPressedActionEnabled());
}

// Frames are cached under their bare file names: a widget's image path in a folder still finds its frame.
TEST_F(CreatorReaderKindsTest, WidgetImagesFindTheirFramesByTheBareFileName) {
  // The path mixes both separators, so the cut has to come after whichever is last.
  auto* button = only<ui::Button>(kind("Button", "node: { name: \"b\" }, spriteFrameNormal: \"ui/sub\\\\win.png\""));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isNormalTextureLoaded());
  // 40 by 30 is the size of the win.png frame, which shows that this frame was found and not
  // another.
  EXPECT_EQ(button->getNormalTextureSize(), tovix2d::Size(40, 30));
  auto* mask = only<tovix2d::ClippingNode>(
      kind("Mask", "node: { contentSize: { width: 40, height: 20 } }, maskType: 2, spriteFrame: \"ui/tile.png\""));
  ASSERT_NE(mask, nullptr);
  auto* stencil = dynamic_cast<tovix2d::Sprite*>(mask->getStencil());
  ASSERT_NE(stencil, nullptr);
  // Compares pointers: the stencil has to use the cached frame itself, not an equal one.
  EXPECT_EQ(stencil->getSpriteFrame(), tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("tile.png"));
}

TEST_F(CreatorReaderKindsTest, ScrollViewAnchoredTopLeftJumpsToZeroAndMinusNinetyNinePercent) {
  auto* view = only<ui::ScrollView>(kind(
      "ScrollView",
      "node: { name: \"sv\", contentSize: { width: 100, height: 100 }, anchorPoint: { x: 0, y: 1 } }, "
      "direction: 3, bounceEnabled: true, innerContainerSize: { width: 200, height: 300 }"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getDirection(), ui::ScrollView::Direction::BOTH);
  // The inner container, 200 by 300, is larger than the 100 by 100 view both ways, so there is
  // room to scroll in each direction.
  EXPECT_EQ(view->getInnerContainerSize().height, 300.0f);
  EXPECT_FLOAT_EQ(view->getScrolledPercentHorizontal(), 0.0f);
  // The start position is derived from the node's anchor: x of 0 gives 0 percent across and y of 1
  // gives -99 percent down. That dependence is why a scroll view needs an anchorPoint in its file.
  EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), -99.0f);
}

TEST_F(CreatorReaderKindsTest, ToggleKeepsItsStateUnlessDisabledAndUnchecked) {
  struct Case {
    const char* fields;
    bool touch;
    bool selected;
  };
  // interactable alone decides touch. The checked state is lost only when interactable is false
  // and uncheckWhenDisabled is true, as in the second case; the third, without that flag, stays
  // checked.
  const Case cases[] = {
      {"interactable: true, uncheckWhenDisabled: true, isChecked: true", true, true},
      {"interactable: false, uncheckWhenDisabled: true, isChecked: true", false, false},
      {"interactable: false, isChecked: true", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    auto* toggle = only<ui::CheckBox>(kind("Toggle", std::string("node: { name: \"t\" }, zoomScale: 1.1, ") + c.fields));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->isTouchEnabled(), c.touch);
    EXPECT_EQ(toggle->isSelected(), c.selected);
    // Unlike a button, a toggle stores its zoomScale whole: 1.1 stays 1.1.
    EXPECT_FLOAT_EQ(toggle->getZoomScale(), 1.1f);
    EXPECT_FALSE(toggle->isIgnoreContentAdaptWithSize());
  }
}

TEST_F(CreatorReaderKindsTest, ToggleGroupHoldsItsRadioButtons) {
  auto* group = only<ui::RadioButtonGroup>(
      kind("ToggleGroup", "node: { name: \"g\" }, allowSwitchOff: true, toggles: [ "
                          "{ node: { name: \"r0\" }, interactable: true, zoomScale: 1.3 }, "
                          "{ node: { name: \"r1\" }, isChecked: true }, "
                          "{ node: { name: \"r2\" }, isChecked: true, uncheckWhenDisabled: true } ]"));
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->isAllowedNoSelection());
  ASSERT_EQ(group->getChildrenCount(), 3u);
  EXPECT_EQ(group->getRadioButtonByIndex(0)->getName(), "r0");
  EXPECT_TRUE(group->getRadioButtonByIndex(0)->isTouchEnabled());
  EXPECT_FLOAT_EQ(group->getRadioButtonByIndex(0)->getZoomScale(), 1.3f);
  // interactable is absent here and reads as false. Being disabled does not uncheck r1, while r2
  // also sets uncheckWhenDisabled and so loses its check.
  EXPECT_FALSE(group->getRadioButtonByIndex(1)->isTouchEnabled());
  EXPECT_TRUE(group->getRadioButtonByIndex(1)->isSelected());
  EXPECT_FALSE(group->getRadioButtonByIndex(2)->isSelected());
}

TEST_F(CreatorReaderKindsTest, ProgressBarTakesItsPercentDirectionAndBackground) {
  auto* bar = only<ui::LoadingBar>(kind("ProgressBar",
                                        "node: { name: \"bar\", contentSize: { width: 80, height: 6 } }, percent: 40, "
                                        "backgroundSpriteFile: \"bar_bg.png\", reverse: true, barType: 1"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), 40.0f);
  EXPECT_TRUE(bar->isScale9Enabled());
  EXPECT_EQ(bar->getDirection(), ui::LoadingBar::Direction::RIGHT);
  ASSERT_EQ(bar->getChildrenCount(), 1u);
  const Node& background = *bar->getChildren()[0];
  // A negative order puts the background behind the bar, and the zero anchor lines up their bottom
  // left corners.
  EXPECT_EQ(background.getLocalZOrder(), -1);
  EXPECT_EQ(background.getAnchorPoint(), Vec2(0, 0));
  // The background takes the bar's width in place of its image's own 16.
  EXPECT_EQ(background.getContentSize().width, bar->getContentSize().width);
}

TEST_F(CreatorReaderKindsTest, MaskStencilFollowsTheMaskType) {
  // An absent maskType reads as 0, the rectangle. It is drawn from the origin to the node's
  // content size.
  auto* rect = only<tovix2d::ClippingNode>(
      kind("Mask", "node: { name: \"m\", contentSize: { width: 40, height: 20 } }, inverted: true"));
  ASSERT_NE(rect, nullptr);
  EXPECT_TRUE(rect->isInverted());
  auto* drawn = dynamic_cast<tovix2d::DrawNode*>(rect->getStencil());
  ASSERT_NE(drawn, nullptr);
  ASSERT_EQ(drawn->getPrimitives().size(), 1u);
  EXPECT_EQ(drawn->getPrimitives()[0].points,
            (std::vector<Vec2>{Vec2(0, 0), Vec2(40, 0), Vec2(40, 20), Vec2(0, 20)}));

  auto* ellipse = only<tovix2d::ClippingNode>(
      kind("Mask", "node: { contentSize: { width: 40, height: 20 } }, maskType: 1, segments: 12"));
  auto* circle = dynamic_cast<tovix2d::DrawNode*>(ellipse->getStencil());
  ASSERT_NE(circle, nullptr);
  // Half of the 20 height, so a 40 by 20 node gets a true circle at its left end, centred at (10,
  // 10), and not an ellipse over its full width.
  EXPECT_EQ(circle->getPrimitives()[0].radius, 10.0f);
  // Centred at (r, r): the first of its 12 points lies at angle 2 pi, on the right.
  ASSERT_EQ(circle->getPrimitives()[0].points.size(), 12u);
  EXPECT_NEAR(circle->getPrimitives()[0].points[0].x, 20.0f, 1e-4f);
  EXPECT_NEAR(circle->getPrimitives()[0].points[0].y, 10.0f, 1e-4f);

  auto* image = only<tovix2d::ClippingNode>(kind(
      "Mask", "node: { contentSize: { width: 40, height: 20 } }, maskType: 2, alphaThreshold: 0.5, spriteFrame: \"tile.png\""));
  ASSERT_NE(dynamic_cast<tovix2d::Sprite*>(image->getStencil()), nullptr);
  // The tile frame is only 20 wide, so the stencil was resized to the mask's content size.
  EXPECT_EQ(image->getStencil()->getContentSize().width, 40.0f);
  EXPECT_EQ(image->getAlphaThreshold(), 0.5f);
}

TEST_F(CreatorReaderKindsTest, InputAndMediaWidgetsTakeTheirFields) {
  auto* box = only<ui::EditBox>(kind(
      "EditBox", "node: { name: \"e\", contentSize: { width: 200, height: 40 } }, backgroundImage: \"tile.png\", "
                 "inputMode: 2, maxLength: 8, fontColor: { r: 1, g: 2, b: 3 }, placeholder: \"name\", "
                 "placeholderFontColor: { r: 4, g: 5, b: 6 }, text: \"abc\""));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getInputMode(), ui::EditBox::InputMode::NUMERIC);
  EXPECT_EQ(box->getMaxLength(), 8);
  EXPECT_EQ(box->getPlaceHolder(), "name");
  // The JSON colour has no alpha, so it has to come out opaque, not as 0.
  EXPECT_EQ(box->getPlaceholderFontColor(), tovix2d::Color4B(4, 5, 6, 255));
  EXPECT_EQ(box->getText(), "abc");
  // The node's size wins over the 20 by 10 of the background tile.
  EXPECT_EQ(box->getContentSize().width, 200.0f);

  auto* video = only<ui::VideoPlayer>(kind("VideoPlayer", "node: { name: \"v\" }, isLocal: true, url: \"movie.mp4\", "
                                                      "fullScreenEnabled: true, keepAspectRatioEnabled: true"));
  ASSERT_NE(video, nullptr);
  // isLocal makes the reader treat url as a file name.
  EXPECT_EQ(video->getFileName(), "movie.mp4");
  EXPECT_TRUE(video->isFullScreenEnabled());
  EXPECT_TRUE(video->isKeepAspectRatioEnabled());
  auto* web = only<ui::WebView>(kind("WebView", "node: { name: \"w\" }, url: \"https://example.invalid/\""));
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->getLoadedURL(), "https://example.invalid/");

  auto* slider = only<ui::Slider>(kind("Slider", "node: { name: \"s\" }, percent: 30, normalTexturePath: \"ball.png\", "
                                                 "ballSize: { width: 16, height: 16 }, barTexturePath: \"bar_bg.png\", "
                                                 "barCapInsetSize: { width: 6, height: 2 }"));
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->getPercent(), 30);
  EXPECT_EQ(slider->getMaxPercent(), 100);
  // The file gives only a size for the cap inset; the rectangle starts at the origin.
  EXPECT_EQ(slider->getCapInsetsBarRenderer(), Rect(0, 0, 6, 2));
  EXPECT_TRUE(slider->isScale9Enabled());
  // The ball image is 8 by 4 and ballSize is 16 by 16: 16 / 8 = 2 across and 16 / 4 = 4 up. The
  // ball is scaled on each axis by itself.
  EXPECT_FLOAT_EQ(slider->getBallRenderer()->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(slider->getBallRenderer()->getScaleY(), 4.0f);

  auto* pages = only<ui::PageView>(kind(
      "PageView", "node: { name: \"p\", contentSize: { width: 100, height: 50 } }, "
                  "inertia: false, direction: 1, indicator: { spriteFrame: \"tile.png\", isSpriteFrame: true, "
                  "positionAnchor: { x: 0.25, y: 0.9 }, spacing: 7 }, "
                  "background: { image: \"tile.png\", isSpriteFrame: true }, "
                  "pages: [ { node: { name: \"p0\" }, texture: \"tile.png\", isSpriteFrame: true, scale9Enabled: true }, "
                  "{ node: { name: \"p1\" }, texture: \"sheet.png\" } ]"));
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->getItems().size(), 2u);
  EXPECT_EQ(pages->getItems()[1]->getName(), "p1");
  EXPECT_TRUE(pages->getIndicatorEnabled());
  EXPECT_FALSE(pages->isInertiaScrollEnabled());  // the engine glides by default
  EXPECT_FLOAT_EQ(pages->getIndicatorSpaceBetweenIndexNodes(), 7.0f);
  EXPECT_EQ(pages->getIndicatorPositionAsAnchorPoint(), Vec2(0.25f, 0.9f));
  // The JSON has no scale9 field for the background; having an image there is enough to turn it
  // on.
  EXPECT_TRUE(pages->isBackGroundImageScale9Enabled());
  EXPECT_TRUE(dynamic_cast<ui::ImageView*>(pages->getItems()[0])->isScale9Enabled());
  // For pages the flag is set one by one, and an absent one reads as false.
  EXPECT_FALSE(dynamic_cast<ui::ImageView*>(pages->getItems()[1])->isScale9Enabled());
  EXPECT_EQ(pages->getDirection(), ui::ScrollView::Direction::VERTICAL);
  // Here the indicator and background tables are present but empty. Presence alone must not switch
  // either on; that takes an image.
  auto* bare = only<ui::PageView>(kind("PageView", "node: { name: \"q\" }, indicator: {}, background: {}, pages: []"));
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->getIndicatorEnabled());
  EXPECT_FALSE(bare->isBackGroundImageScale9Enabled()) << "no background image";

  // Text that wraps inside its box keeps the box; text that does not sizes itself.
  auto* wrapped = only<ui::RichText>(kind("RichText", "node: { name: \"r\" }, text: \"hi\", maxLineWidth: 90"));
  ASSERT_NE(wrapped, nullptr);
  EXPECT_FALSE(wrapped->isIgnoreContentAdaptWithSize());
  auto* loose = only<ui::RichText>(kind("RichText", "node: { name: \"r\" }, text: \"hi\""));
  ASSERT_NE(loose, nullptr);
  EXPECT_TRUE(loose->isIgnoreContentAdaptWithSize());

  // A map of 48 by 16 scaled to 96 by 8, on top of the scale the node asked for.
  writeFile("maps/kz.tmx",
            "<?xml version=\"1.0\"?><map version=\"1.0\" orientation=\"orthogonal\" width=\"3\" height=\"2\" "
            "tilewidth=\"16\" tileheight=\"8\"><tileset firstgid=\"1\" name=\"g\" tilewidth=\"16\" tileheight=\"8\">"
            "<image source=\"../sheet.png\" width=\"64\" height=\"32\"/></tileset>"
            "<layer name=\"a\" width=\"3\" height=\"2\"><data encoding=\"csv\">1,2,3,4,5,6</data></layer></map>");
  // The tileset's image path is relative to the map's folder, so ../sheet.png leads to the 64 by
  // 32 sheet that SetUp wrote.
  auto* map = only<tovix2d::TMXTiledMap>(kind(
      "TileMap", "node: { name: \"t\", scaleX: 3 }, tmxFilename: \"maps/kz.tmx\", "
                 "desiredContentSize: { width: 96, height: 8 }"));
  ASSERT_NE(map, nullptr);
  // Across: 3 tiles of 16 make 48, 96 / 48 = 2, times the node's own 3 gives 6. Down: 2 tiles of 8
  // make 16, 8 / 16 = 0.5, times the default 1 gives 0.5.
  EXPECT_FLOAT_EQ(map->getScaleX(), 6.0f);
  EXPECT_FLOAT_EQ(map->getScaleY(), 0.5f);

  // The file's texture, when it names one, replaces the description's own.
  writeFile("particles/spark.png", romgen::writePng(4, 4));
  writeFile("particles/spark.plist",
            "<plist><dict><key>maxParticles</key><integer>4</integer><key>duration</key><real>-1</real>"
            "<key>particleLifespan</key><real>1</real><key>textureFileName</key><string>spark.png</string>"
            "</dict></plist>");
  tovix2d::TextureCache& textures = *tovix2d::TextureCache::getInstance();
  auto* own = only<tovix2d::ParticleSystemQuad>(
      kind("Particle", "node: { name: \"p\" }, particleFilename: \"particles/spark.plist\""));
  ASSERT_NE(own, nullptr);
  // addImage returns the cached texture for a file already loaded, so equal pointers mean the same
  // image. The description names plain spark.png, which is looked up beside the description.
  EXPECT_EQ(own->getTexture(), textures.addImage("particles/spark.png"));
  auto* swapped = only<tovix2d::ParticleSystemQuad>(kind(
      "Particle", "node: { name: \"p\" }, particleFilename: \"particles/spark.plist\", texturePath: \"ball.png\""));
  ASSERT_NE(swapped, nullptr);
  EXPECT_EQ(swapped->getTexture(), textures.addImage("ball.png"));
}

TEST_F(CreatorReaderKindsTest, ArmatureBuildsNoNodeOnThisEngine) {
  // Asking for Node accepts any class the reader might have built, so the null does not come from
  // a failed cast. It holds with the skeleton fields filled in as well as with none of them.
  EXPECT_EQ(only<Node>(kind("DragonBones", "node: { name: \"d\" }, boneDataPath: \"a_ske.json\", "
                                           "boneDataName: \"a\", textureDataPath: \"a_tex.json\", armature: \"Armature\"")),
            nullptr);
  EXPECT_EQ(only<Node>(kind("DragonBones", "node: { name: \"d\" }")), nullptr);
}

}  // namespace
