#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "DrawFixture.h"
#include "romgen/BMFontWriter.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/ClippingNode.h"
#include "tovix2d/2d/DrawNode.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/ParticleSystemQuad.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/ByteHalves.h"
#include "tovix2d/renderer/FrameBuffer.h"
#include "tovix2d/renderer/SerialSteps.h"
#include "tovix2d/ui/Button.h"
#include "tovix2d/ui/Layout.h"

namespace tovix2d::test {

namespace {

constexpr std::uint32_t kRed = 0xFF0000FFu;
constexpr std::uint32_t kGreen = 0x00FF00FFu;
constexpr std::uint32_t kBlue = 0x0000FFFFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// A sprite of a test picture as a case places it: where, how scaled, tinted and faded, laid on
// by straight alpha or not, and flipped upside down or not.
struct SpriteCase {
  const char* file;
  float x, y, scaleX, scaleY;
  Color3B tint;
  std::uint8_t opacity;
  bool straight, flipped;
};

void addSprites(Node* scene, const std::vector<SpriteCase>& cases) {
  for (const SpriteCase& c : cases) {
    Sprite* sprite = Sprite::create(c.file);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(Vec2(c.x, c.y));
    sprite->setScaleX(c.scaleX);
    sprite->setScaleY(c.scaleY);
    sprite->setColor(c.tint);
    sprite->setOpacity(c.opacity);
    sprite->setFlippedY(c.flipped);
    if (c.straight) sprite->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    scene->addChild(sprite);
  }
}

// 16 x 8: the left half red, the right half blue, a green top row; no two quarter turns
// look alike.
std::vector<std::uint32_t> arrowPixels() {
  std::vector<std::uint32_t> p(16 * 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) p[static_cast<std::size_t>(y * 16 + x)] = y == 0 ? kGreen : (x < 8 ? kRed : kBlue);
  }
  return p;
}

// 12 x 12: a 3-pixel white border around a blue centre, for nine-slice stretching.
std::vector<std::uint32_t> framePixels() {
  std::vector<std::uint32_t> p(12 * 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool border = x < 3 || x >= 9 || y < 3 || y >= 9;
      p[static_cast<std::size_t>(y * 12 + x)] = border ? kWhite : kBlue;
    }
  }
  return p;
}

// A frame's pixel as the colours above are written.
std::uint32_t rgba(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// A PNG whose header claims another size, its checksum put right; the data stays as it was.
std::vector<unsigned char> claimingSize(std::vector<unsigned char> png, std::uint32_t w, std::uint32_t h) {
  for (int i = 0; i < 4; ++i) {
    png[static_cast<std::size_t>(16 + i)] = static_cast<unsigned char>(w >> (24 - 8 * i));
    png[static_cast<std::size_t>(20 + i)] = static_cast<unsigned char>(h >> (24 - 8 * i));
  }
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + 12, 17);
  for (int i = 0; i < 4; ++i) png[static_cast<std::size_t>(29 + i)] = static_cast<unsigned char>(crc >> (24 - 8 * i));
  return png;
}

// A rectangle of one colour handed over as it is, under the blend it is given: colours past
// their alpha under the premultiplied one too, which no node of the engine sends.
class RawRectangle : public Node {
public:
  using Node::init;
  bool init(const Color4B& colour, const BlendFunc& blend, float w, float h) {
    m_colour = colour;
    m_blend = blend;
    setContentSize(Size(w, h));
    return Node::init();
  }
  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t) override {
    const float w = m_contentSize.width;
    const float h = m_contentSize.height;
    const RenderVertex v[4] = {{transform.transformPoint(Vec2(0, 0)), m_colour, {}},
                               {transform.transformPoint(Vec2(w, 0)), m_colour, {}},
                               {transform.transformPoint(Vec2(0, h)), m_colour, {}},
                               {transform.transformPoint(Vec2(w, h)), m_colour, {}}};
    renderer->addTriangles(nullptr, m_blend, m_globalZOrder, v, 4, m_indices, 6);
  }
  // The corners of the two triangles (0 lower left, 1 lower right, 2 upper left, 3 upper right).
  void setCorners(const std::array<unsigned short, 6>& corners) { std::copy(corners.begin(), corners.end(), m_indices); }

private:
  Color4B m_colour;
  BlendFunc m_blend;
  unsigned short m_indices[6] = {0, 1, 2, 3, 2, 1};
};

// One opaque white triangle handed over as it is, its corners in design units.
class RawTriangle : public Node {
public:
  using Node::init;
  bool init(Vec2 a, Vec2 b, Vec2 c) {
    m_corners[0] = a;
    m_corners[1] = b;
    m_corners[2] = c;
    return Node::init();
  }
  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t) override {
    const Color4B white(255, 255, 255, 255);
    const RenderVertex v[3] = {{transform.transformPoint(m_corners[0]), white, {}},
                               {transform.transformPoint(m_corners[1]), white, {}},
                               {transform.transformPoint(m_corners[2]), white, {}}};
    static const unsigned short kIndices[3] = {0, 1, 2};
    renderer->addTriangles(nullptr, BlendFunc::ALPHA_PREMULTIPLIED, m_globalZOrder, v, 3, kIndices, 3);
  }

private:
  Vec2 m_corners[3];
};

}  // namespace

TEST_F(DrawTest, NothingIsRecordedUnlessAsked) {
  writePng("white.png", 8, 8);
  director->getRenderer()->setRecording(false);
  Sprite* s = Sprite::create("white.png");
  scene->addChild(s);
  frame();
  EXPECT_EQ(director->getRenderer()->drawCalls(), 1u);
  EXPECT_TRUE(director->getRenderer()->commands().empty());
  EXPECT_TRUE(director->getRenderer()->vertices().empty());
}

TEST_F(DrawTest, SpriteRotatedAQuarterTurnAboutItsAnchor) {
  writeFile("arrow.png", romgen::writePng(16, 8, arrowPixels()));
  Sprite* plain = Sprite::create("arrow.png");
  plain->setPosition(Vec2(20, 48));
  scene->addChild(plain);
  Sprite* turned = Sprite::create("arrow.png");
  turned->setAnchorPoint(Vec2(0.25f, 0.5f));
  turned->setPosition(Vec2(36, 24));
  turned->setRotation(90.0f);
  scene->addChild(turned);
  const Image& image = draw();
  // Clockwise: the sprite's left end (red) points up from the anchor, the green top row
  // faces right.
  EXPECT_EQ(pixel(image, 36, 64 - 24 - 2)[0], 255);
  EXPECT_EQ(pixel(image, 36, 64 - 24 + 8)[2], 255);
  expectMatchesGolden(image, "sprite_rotated_90");
}

TEST_F(DrawTest, NineSliceButtonAtThreeSizes) {
  useView(96, 80);
  writeFile("frame.png", romgen::writePng(12, 12, framePixels()));
  const Size sizes[] = {Size(12, 12), Size(30, 18), Size(80, 24)};
  float y = 10;
  for (const Size& size : sizes) {
    ui::Button* b = ui::Button::create("frame.png");
    ASSERT_NE(b, nullptr);
    b->setScale9Enabled(true);
    b->setCapInsets(Rect(3, 3, 6, 6));
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(size);
    b->setAnchorPoint(Vec2::ZERO);
    b->setPosition(Vec2(4, y));
    scene->addChild(b);
    y += size.height + 4;
  }
  const Image& image = draw();
  // The borders keep three pixels at every size (the middle button spans y 26 to 44); the
  // centre stretches.
  const std::uint8_t* border = pixel(image, 19, 80 - 43);
  EXPECT_EQ(border[0], 255);
  EXPECT_EQ(border[1], 255);
  const std::uint8_t* centre = pixel(image, 19, 80 - 35);
  EXPECT_EQ(centre[0], 0);
  EXPECT_EQ(centre[2], 255);
  expectMatchesGolden(image, "nine_slice_button");
}

TEST_F(DrawTest, OutlinedLabelInTwoAlignments) {
  useView(96, 48);
  LayerColor* back = LayerColor::create(Color4B(40, 60, 90, 255), 96, 48);
  scene->addChild(back);
  const TextHAlignment alignments[] = {TextHAlignment::LEFT, TextHAlignment::RIGHT};
  float y = 26;
  for (TextHAlignment alignment : alignments) {
    Label* l = Label::createWithTTF("Ab", kFontFile, 14, Size(88, 20), alignment);
    ASSERT_NE(l, nullptr);
    l->setTextColor(Color4B(255, 220, 0, 255));
    l->enableOutline(Color4B(0, 0, 0, 255), 2);
    l->setAnchorPoint(Vec2::ZERO);
    l->setPosition(Vec2(4, y));
    scene->addChild(l);
    y -= 22;
  }
  const Image& image = draw();
  expectMatchesGolden(image, "label_outline_alignments");
}

TEST_F(DrawTest, LabelShadowIsTheLettersMovedByTheOffset) {
  Label* l = Label::createWithTTF("H", kFontFile, 24);
  ASSERT_NE(l, nullptr);
  l->enableShadow(Color4B(255, 0, 0, 255), Size(4, -4));
  l->setPosition(Vec2(32, 32));
  scene->addChild(l);
  const Image& image = draw();
  // Where only the shadow shows the picture is red; the letters themselves stay white.
  double rx = 0, ry = 0, wx = 0, wy = 0;
  int reds = 0, whites = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const std::uint8_t* p = pixel(image, x, y);
      if (p[0] > 200 && p[1] < 40) {
        rx += x, ry += y, ++reds;
      } else if (p[0] > 200 && p[1] > 200) {
        wx += x, wy += y, ++whites;
      }
    }
  }
  ASSERT_GT(reds, 10);
  ASSERT_GT(whites, 10);
  // The red that shows is the shadow's part right of and below the letter.
  EXPECT_GT(rx / reds, wx / whites + 1.0);
  EXPECT_GT(ry / reds, wy / whites + 1.0);
}

// "rn" must not read as "m": at the sizes of names on small plates, wherever the pen starts
// between pixels, a blank column stays between the two letters.
TEST_F(DrawTest, SmallLettersKeepTheGapBetweenThem) {
  useView(40, 24);
  for (float size : {10.0f, 11.5f, 13.0f, 14.0f, 16.0f}) {
    for (float x : {4.0f, 4.25f, 4.5f, 4.75f}) {
      scene->removeAllChildren();
      Label* l = Label::createWithTTF("rn", kFontFile, size);
      ASSERT_NE(l, nullptr);
      l->setAnchorPoint(Vec2::ZERO);
      l->setPosition(Vec2(x, 4));
      scene->addChild(l);
      const Image& image = draw();
      // Inked columns, then the first gap, then ink again.
      int state = 0;
      for (int col = 0; col < image.width; ++col) {
        int ink = 0;
        for (int row = 0; row < image.height; ++row) ink = std::max<int>(ink, pixel(image, col, row)[0]);
        const bool inked = ink > 16;
        if (state == 0 && inked) state = 1;
        if (state == 1 && !inked) state = 2;
        if (state == 2 && inked) state = 3;
      }
      EXPECT_EQ(state, 3) << "size " << size << " at x " << x;
    }
  }
}

// A label squeezed across keeps to the width it measures: its letters move by its own scale
// along the line, not by their spacing at the mean scale.
TEST_F(DrawTest, ALabelSqueezedAcrossInksItsScaledWidth) {
  useView(160, 24);
  const auto inkedWidth = [this](float scaleX) {
    scene->removeAllChildren();
    Label* l = Label::createWithTTF("IN NO EVENT SHALL", kFontFile, 12);
    l->setAnchorPoint(Vec2::ZERO);
    l->setPosition(Vec2(2, 4));
    l->setScaleX(scaleX);
    scene->addChild(l);
    const Image& image = draw();
    int first = -1, last = -1;
    for (int col = 0; col < image.width; ++col) {
      int ink = 0;
      for (int row = 0; row < image.height; ++row) ink = std::max<int>(ink, pixel(image, col, row)[0]);
      if (ink > 16) {
        if (first < 0) first = col;
        last = col;
      }
    }
    return first < 0 ? 0 : last - first + 1;
  };
  const int whole = inkedWidth(1.0f);
  ASSERT_GT(whole, 60);
  for (float scaleX : {0.5f, 0.95f}) {
    EXPECT_NEAR(inkedWidth(scaleX), whole * scaleX, 3.0) << "scale " << scaleX;
  }
}

TEST_F(DrawTest, BitmapFontLettersAreTheirPageRectangles) {
  // Page: "A" a red 8 x 8 square, "B" a green one beside it.
  std::vector<std::uint32_t> page(16 * 8);
  for (int i = 0; i < 16 * 8; ++i) page[static_cast<std::size_t>(i)] = (i % 16) < 8 ? kRed : kGreen;
  writeFile("fonts/page.png", romgen::writePng(16, 8, page));
  romgen::BMFontWriter w("Blocks", 10, 10, 8, "page.png");
  w.add({'A', 0, 0, 8, 8, 0, 1, 10});
  w.add({'B', 8, 0, 8, 8, 0, 1, 10});
  writeFile("fonts/blocks.fnt", w.text());
  Label* l = Label::createWithBMFont("fonts/blocks.fnt", "AB");
  ASSERT_NE(l, nullptr);
  l->setAnchorPoint(Vec2::ZERO);
  l->setPosition(Vec2(10, 30));
  scene->addChild(l);
  const Image& image = draw();
  // The line spans y 30 to 40; each letter starts a pixel below its top.
  EXPECT_EQ(pixel(image, 14, 64 - 35)[0], 255);
  EXPECT_EQ(pixel(image, 24, 64 - 35)[1], 255);
  EXPECT_EQ(pixel(image, 24, 64 - 35)[0], 0);
  EXPECT_EQ(pixel(image, 14, 64 - 40)[0], 0);
}

TEST_F(DrawTest, ClippingNodeWithInvertedStencil) {
  DrawNode* circle = DrawNode::create();
  circle->drawSolidCircle(Vec2(32, 32), 16, 0, 48, Color4F(1, 1, 1, 1));
  ClippingNode* clip = ClippingNode::create(circle);
  clip->setInverted(true);
  clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 64, 64));
  scene->addChild(clip);
  const Image& image = draw();
  // A hole where the stencil is, red around it.
  EXPECT_EQ(pixel(image, 32, 32)[0], 0);
  EXPECT_EQ(pixel(image, 2, 2)[0], 255);
  expectMatchesGolden(image, "clip_inverted_stencil");
}

TEST_F(DrawTest, ClipWithAlphaThresholdCountsOnlyOpaquePixels) {
  // The stencil's left half is transparent: with a threshold only its right half clips.
  std::vector<std::uint32_t> half(16 * 16);
  for (int i = 0; i < 256; ++i) half[static_cast<std::size_t>(i)] = (i % 16) < 8 ? 0xFFFFFF00u : kWhite;
  writeFile("half.png", romgen::writePng(16, 16, half));
  const struct Case {
    float threshold;
    std::uint8_t leftRed;
  } cases[] = {{1.0f, 255}, {0.5f, 0}};
  for (const Case& c : cases) {
    scene->removeAllChildren();
    Sprite* stencil = Sprite::create("half.png");
    stencil->setPosition(Vec2(32, 32));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(c.threshold);
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 64, 64));
    scene->addChild(clip);
    const Image& image = draw();
    EXPECT_EQ(pixel(image, 28, 32)[0], c.leftRed) << c.threshold;
    EXPECT_EQ(pixel(image, 36, 32)[0], 255) << c.threshold;
    EXPECT_EQ(pixel(image, 4, 4)[0], 0) << c.threshold;
  }
}

TEST_F(DrawTest, ClippingLayoutCutsItsChildrenToItsRectangle) {
  ui::Layout* layout = ui::Layout::create();
  layout->setContentSize(Size(20, 20));
  layout->setPosition(Vec2(10, 10));
  layout->setClippingEnabled(true);
  layout->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 64, 64));
  scene->addChild(layout);
  const Image& image = draw();
  EXPECT_EQ(pixel(image, 15, 64 - 15)[1], 255);
  EXPECT_EQ(pixel(image, 35, 64 - 15)[1], 0);
  EXPECT_EQ(pixel(image, 15, 64 - 35)[1], 0);
  layout->setClippingEnabled(false);
  EXPECT_EQ(pixel(draw(), 35, 64 - 35)[1], 255);
}

TEST_F(DrawTest, OpacityCascadedThroughTwoParents) {
  writePng("white.png", 16, 16);
  Node* outer = Node::create();
  outer->setCascadeOpacityEnabled(true);
  outer->setOpacity(128);
  Node* inner = Node::create();
  inner->setCascadeOpacityEnabled(true);
  outer->addChild(inner);
  Sprite* s = Sprite::create("white.png");
  s->setPosition(Vec2(32, 32));
  s->setScale(2.0f);
  inner->addChild(s);
  scene->addChild(outer);
  const Image& image = draw();
  const std::uint8_t* p = pixel(image, 32, 32);
  EXPECT_NEAR(p[0], 128, 2);
  EXPECT_NEAR(p[1], 128, 2);
  expectMatchesGolden(image, "opacity_cascaded");
}

TEST_F(DrawTest, AdditiveBlendingOfTwoSprites) {
  writeFile("red.png", romgen::writePng(24, 24, true, 0xC00000FFu));
  writeFile("green.png", romgen::writePng(24, 24, true, 0x00C000FFu));
  Sprite* a = Sprite::create("red.png");
  a->setPosition(Vec2(24, 32));
  Sprite* b = Sprite::create("green.png");
  b->setPosition(Vec2(40, 32));
  for (Sprite* s : {a, b}) {
    s->setBlendFunc(BlendFunc::ADDITIVE);
    scene->addChild(s);
  }
  const Image& image = draw();
  const std::uint8_t* both = pixel(image, 32, 32);
  EXPECT_EQ(both[0], 0xC0);
  EXPECT_EQ(both[1], 0xC0);
  expectMatchesGolden(image, "additive_blend");
}

TEST_F(DrawTest, ShowAllLetterboxOnA540x960Window) {
  view->setFrameSize(540, 960);
  view->setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);
  LayerColor* layer = LayerColor::create(Color4B(0, 128, 255, 255), 640, 960);
  scene->addChild(layer);
  DrawNode* marks = DrawNode::create();
  marks->drawSolidRect(Vec2(0, 0), Vec2(64, 64), Color4F(1, 1, 0, 1));
  marks->drawSolidRect(Vec2(576, 896), Vec2(640, 960), Color4F(1, 0, 0, 1));
  scene->addChild(marks);
  // A layer beyond the design area stays inside the viewport.
  LayerColor* spill = LayerColor::create(Color4B(255, 255, 255, 255), 640, 200);
  spill->setPosition(Vec2(0, -100));
  scene->addChild(spill);
  const Image& image = draw();
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  // 0.84375 of the design: 810 pixels high, bars of 75 above and below.
  EXPECT_EQ(pixel(image, 270, 70)[2], 0);
  EXPECT_EQ(pixel(image, 270, 80)[2], 255);
  EXPECT_EQ(pixel(image, 270, 889)[0], 0);
  EXPECT_EQ(pixel(image, 270, 889)[2], 0);
  EXPECT_EQ(pixel(image, 270, 880)[1], 255);
  expectMatchesGolden(image, "letterbox_show_all_540x960");
}

TEST_F(DrawTest, ParticlesAreSimulatedOnlyWhileDrawnAndShowAsQuads) {
  writePng("dot.png", 8, 8);
  ValueMap d;
  d["maxParticles"] = Value(20);
  d["particleLifespan"] = Value(2.0f);
  d["speed"] = Value(30.0f);
  d["angle"] = Value(0.0f);
  d["startParticleSize"] = Value(6.0f);
  d["startColorRed"] = Value(1.0f);
  d["startColorAlpha"] = Value(1.0f);
  d["finishColorRed"] = Value(1.0f);
  d["finishColorAlpha"] = Value(1.0f);
  d["textureFileName"] = Value("dot.png");
  ParticleSystemQuad* p = ParticleSystemQuad::create(d);
  ASSERT_NE(p, nullptr);
  p->setPosition(Vec2(8, 32));
  scene->addChild(p);
  director->getRenderer()->setRecording(false);
  frames(10);
  EXPECT_EQ(p->getParticleCount(), 0u);
  director->getRenderer()->setRecording(true);
  frames(30);
  // Ten a second, each moving right at 30 points a second: a red trail from the emitter.
  EXPECT_GE(p->getParticleCount(), 9u);
  const Image& image = draw();
  EXPECT_EQ(pixel(image, 20, 32)[0], 255);
  EXPECT_EQ(pixel(image, 20, 32)[1], 0);
  EXPECT_EQ(pixel(image, 20, 50)[0], 0);
}

TEST_F(DrawTest, GlobalZThenLocalZThenArrival) {
  writeFile("red.png", romgen::writePng(20, 20, true, kRed));
  writeFile("green.png", romgen::writePng(20, 20, true, kGreen));
  writeFile("blue.png", romgen::writePng(20, 20, true, kBlue));
  Sprite* red = Sprite::create("red.png");
  Sprite* green = Sprite::create("green.png");
  Sprite* blue = Sprite::create("blue.png");
  for (Sprite* s : {red, green, blue}) s->setPosition(Vec2(32, 32));
  red->setGlobalZOrder(1.0f);
  scene->addChild(red);
  scene->addChild(blue, 1);
  scene->addChild(green, 0);
  const Image& image = draw();
  EXPECT_EQ(pixel(image, 32, 32)[0], 255);
  red->setGlobalZOrder(0.0f);
  EXPECT_EQ(pixel(draw(), 32, 32)[2], 255);
}

TEST_F(DrawTest, UnreadablePngDrawsNothingWithOneWarning) {
  std::vector<unsigned char> good = romgen::writePng(8, 8, true, kRed);
  std::vector<unsigned char> damaged = good;
  // Inside the image data, after the signature and header.
  for (std::size_t i = 41; i < damaged.size() - 16; ++i) damaged[i] ^= 0x5A;
  std::vector<unsigned char> truncated(good.begin(), good.begin() + 45);
  const struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  } cases[] = {{"damaged.png", damaged}, {"truncated.png", truncated}, {"huge.png", claimingSize(good, 20000, 20000)}};
  for (const Case& c : cases) {
    scene->removeAllChildren();
    warnings.clear();
    writeFile(c.name, c.bytes);
    Sprite* s = Sprite::create(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    s->setPosition(Vec2(32, 32));
    scene->addChild(s);
    const Image& first = draw();
    EXPECT_EQ(pixel(first, 32, 32)[0], 0) << c.name;
    draw();
    ASSERT_EQ(warnings.size(), 1u) << c.name;
    EXPECT_NE(warnings[0].find(c.name), std::string::npos) << warnings[0];
  }
}

TEST_F(DrawTest, PngDecoderRefusesAbsurdSizesAndPremultiplies) {
  Image image;
  std::string error;
  const std::vector<unsigned char> half = romgen::writePng(2, 1, {0xFF000080u, 0x00FF00FFu});
  ASSERT_TRUE(PngImage::decode(half.data(), half.size(), true, image, &error)) << error;
  EXPECT_EQ(image.at(0, 0)[0], 128);
  EXPECT_EQ(image.at(0, 0)[3], 0x80);
  EXPECT_EQ(image.at(1, 0)[1], 255);
  ASSERT_TRUE(PngImage::decode(half.data(), half.size(), false, image, &error));
  EXPECT_EQ(image.at(0, 0)[0], 255);

  const std::vector<unsigned char> wide = claimingSize(half, 16385, 1);
  EXPECT_FALSE(PngImage::decode(wide.data(), wide.size(), false, image, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(PngImage::decode(half.data(), 20, false, image, &error));
}

TEST_F(DrawTest, DrawNodeShapes) {
  DrawNode* d = DrawNode::create(2.0f);
  d->drawSolidRect(Vec2(4, 4), Vec2(20, 20), Color4F(1, 0, 0, 1));
  d->drawRect(Vec2(24, 4), Vec2(40, 20), Color4F(0, 1, 0, 1));
  d->drawSolidCircle(Vec2(52, 12), 8, 0, 32, Color4F(0, 0, 1, 1));
  d->drawCircle(Vec2(12, 40), 8, 0, 32, false, Color4F(1, 1, 0, 1));
  d->drawSegment(Vec2(24, 32), Vec2(40, 48), 2, Color4F(0, 1, 1, 1));
  const Vec2 tri[3] = {Vec2(44, 32), Vec2(60, 32), Vec2(52, 48)};
  d->drawPolygon(tri, 3, Color4F(1, 0, 1, 1), 1, Color4F(1, 1, 1, 1));
  d->drawLine(Vec2(4, 60), Vec2(60, 60), Color4F(1, 1, 1, 1));
  d->drawDot(Vec2(60, 4), 3, Color4F(1, 1, 1, 1));
  scene->addChild(d);
  const Image& image = draw();
  EXPECT_EQ(pixel(image, 12, 64 - 12)[0], 255);
  EXPECT_EQ(pixel(image, 32, 64 - 12)[1], 0);
  EXPECT_EQ(pixel(image, 24, 64 - 12)[1], 255);
  EXPECT_EQ(pixel(image, 52, 64 - 12)[2], 255);
  expectMatchesGolden(image, "draw_node_shapes");
}

TEST_F(DrawTest, RotatedFrameAndFlips) {
  // The arrow stored a quarter turn clockwise in an atlas, as sheets pack frames.
  std::vector<std::uint32_t> atlas(8 * 16);
  const std::vector<std::uint32_t> arrow = arrowPixels();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) atlas[static_cast<std::size_t>(x * 8 + (7 - y))] = arrow[static_cast<std::size_t>(y * 16 + x)];
  }
  writeFile("atlas.png", romgen::writePng(8, 16, atlas));
  writeFile("arrow.png", romgen::writePng(16, 8, arrow));
  Texture2D* texture = TextureCache::getInstance()->addImage("atlas.png");
  ASSERT_NE(texture, nullptr);
  SpriteFrame* frameOf = SpriteFrame::createWithTexture(texture, Rect(0, 0, 16, 8), true, Vec2::ZERO, Size(16, 8));
  Sprite* fromAtlas = Sprite::createWithSpriteFrame(frameOf);
  fromAtlas->setPosition(Vec2(16, 52));
  Sprite* plain = Sprite::create("arrow.png");
  plain->setPosition(Vec2(48, 52));
  Sprite* flippedX = Sprite::create("arrow.png");
  flippedX->setFlippedX(true);
  flippedX->setPosition(Vec2(16, 20));
  Sprite* flippedY = Sprite::create("arrow.png");
  flippedY->setFlippedY(true);
  flippedY->setPosition(Vec2(48, 20));
  for (Sprite* s : {fromAtlas, plain, flippedX, flippedY}) scene->addChild(s);
  const Image& image = draw();
  // The rotated frame shows as the plain image does.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      const std::uint8_t* a = pixel(image, 8 + x, 64 - 56 + y);
      const std::uint8_t* b = pixel(image, 40 + x, 64 - 56 + y);
      ASSERT_EQ(std::vector<int>(a, a + 4), std::vector<int>(b, b + 4)) << x << "," << y;
    }
  }
  EXPECT_EQ(pixel(image, 10, 64 - 20)[2], 255);   // flipped x: blue on the left
  EXPECT_EQ(pixel(image, 44, 64 - 17)[1], 255);   // flipped y: green at the bottom
  expectMatchesGolden(image, "frames_and_flips");
}

// A camera drawing into a frame buffer lands in its target's texture, not on the screen; a
// sprite of that texture shows it (rows from the bottom, as GL keeps a target: the sprite is
// flipped to stand upright). Two cameras into one target draw over each other in one frame,
// and the next frame starts from the target's clear colour.
TEST_F(DrawTest, OffscreenCameraDrawsIntoItsTargetsTexture) {
  RefPtr<FrameBuffer> fbo = FrameBuffer::create(1, 32, 32);
  ASSERT_TRUE(fbo);
  RenderTarget* target = RenderTarget::create(32, 32);
  ASSERT_TRUE(fbo->attachRenderTarget(target));
  fbo->setClearColor(Color4F(0.0f, 0.0f, 1.0f, 1.0f));
  Camera* first = Camera::create();
  first->setCameraFlag(CameraFlag::USER1);
  first->setDepth(-2);
  first->setFrameBufferObject(fbo.get());
  Camera* second = Camera::create();
  second->setCameraFlag(CameraFlag::USER2);
  second->setDepth(-1);
  second->setFrameBufferObject(fbo.get());
  scene->addChild(first);
  scene->addChild(second);
  // The lower left quarter of the design red by the first camera, the lower right green by
  // the second.
  LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 32, 32);
  red->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  LayerColor* green = LayerColor::create(Color4B(0, 255, 0, 255), 32, 32);
  green->setPosition(Vec2(32, 0));
  green->setCameraMask(static_cast<unsigned short>(CameraFlag::USER2));
  scene->addChild(red);
  scene->addChild(green);
  Sprite* shown = Sprite::createWithTexture(target->getTexture());
  shown->setFlippedY(true);
  shown->setPosition(Vec2(32, 32));
  scene->addChild(shown);

  const Image& image = draw();
  const auto expectColour = [&](int x, int y, int r, int g, int b, const char* what) {
    const std::uint8_t* p = pixel(image, x, y);
    EXPECT_NEAR(p[0], r, 2) << what;
    EXPECT_NEAR(p[1], g, 2) << what;
    EXPECT_NEAR(p[2], b, 2) << what;
  };
  // The sprite covers 16-48 across and down; its lower half holds the target's lower half.
  expectColour(20, 44, 255, 0, 0, "the first camera's red, lower left");
  expectColour(44, 44, 0, 255, 0, "the second camera's green over the same target, lower right");
  expectColour(24, 20, 0, 0, 255, "the target's clear colour, upper half");
  expectColour(4, 60, 0, 0, 0, "nothing of the cameras lands on the screen itself");

  green->removeFromParent();
  const Image& next = draw();
  const std::uint8_t* p = pixel(next, 44, 44);
  EXPECT_NEAR(p[2], 255, 2) << "a new frame clears the target";
  EXPECT_NEAR(p[1], 0, 2);
}

// A target is cleared where the frame before drew into it; a new clear colour clears it whole,
// and what was drawn in one place does not linger once drawn elsewhere.
TEST_F(DrawTest, TargetsClearWhatWasDrawnAndAllOfItForANewColour) {
  RefPtr<FrameBuffer> fbo;
  RenderTarget* target = nullptr;
  ASSERT_NE(cameraIntoTarget(fbo, target, 32, 32, Color4F(0.0f, 0.0f, 1.0f, 1.0f)), nullptr);
  LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 32, 32);
  red->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  scene->addChild(red);
  Sprite* shown = Sprite::createWithTexture(target->getTexture());
  shown->setFlippedY(true);
  shown->setPosition(Vec2(32, 32));
  scene->addChild(shown);
  struct Step {
    const char* what;
    std::function<void()> change;
    int lowerLeft[3];
    int lowerRight[3];
    int upper[3];
  };
  const Step steps[] = {
      {"red drawn lower left", [] {}, {255, 0, 0}, {0, 0, 255}, {0, 0, 255}},
      {"red moved lower right", [&] { red->setPosition(Vec2(32, 0)); }, {0, 0, 255}, {255, 0, 0}, {0, 0, 255}},
      {"a green clear, nothing drawn",
       [&] {
         red->setVisible(false);
         fbo->setClearColor(Color4F(0.0f, 1.0f, 0.0f, 1.0f));
       },
       {0, 255, 0},
       {0, 255, 0},
       {0, 255, 0}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const Image& image = draw();
    const auto expectColour = [&](int x, int y, const int (&rgb)[3]) {
      const std::uint8_t* p = pixel(image, x, y);
      EXPECT_NEAR(p[0], rgb[0], 2) << x << "," << y;
      EXPECT_NEAR(p[1], rgb[1], 2) << x << "," << y;
      EXPECT_NEAR(p[2], rgb[2], 2) << x << "," << y;
    };
    expectColour(20, 44, step.lowerLeft);
    expectColour(44, 44, step.lowerRight);
    expectColour(24, 20, step.upper);
  }
}

// Segments in the space of the camera visiting, as a 3D line node hands them on.
class SegmentsNode : public Node {
 public:
  std::vector<Vec3> points;
  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t) override {
    RenderLines lines;
    lines.points = points;
    lines.colors.assign(points.size(), Color4B(255, 255, 0, 255));
    const Camera* camera = Camera::getVisitingCamera();
    lines.modelView = camera != nullptr ? camera->getViewMatrix() * transform : transform;
    lines.projection = camera != nullptr ? camera->getProjectionMatrix() : Mat4::IDENTITY;
    renderer->addLines(std::move(lines));
  }
};

// Lines drawn into a target one frame are gone the next that draws none, as a renderer
// drawing that frame afresh shows it.
TEST_F(DrawTest, ATargetsLinesAreClearedTheFrameAfter) {
  RefPtr<FrameBuffer> fbo;
  RenderTarget* target = nullptr;
  ASSERT_NE(cameraIntoTarget(fbo, target, 32, 32, Color4F(0.0f, 0.0f, 1.0f, 1.0f)), nullptr);
  // A small square drawn too, away from the lines: what is cleared is not only its box.
  LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 6, 6);
  red->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  scene->addChild(red);
  auto* segments = new SegmentsNode();
  segments->autorelease();
  segments->points = {Vec3(10.0f, 20.0f, 0.0f), Vec3(60.0f, 50.0f, 0.0f), Vec3(30.0f, 60.0f, 0.0f), Vec3(62.0f, 12.0f, 0.0f)};
  segments->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  scene->addChild(segments);
  Sprite* shown = Sprite::createWithTexture(target->getTexture());
  shown->setFlippedY(true);
  shown->setPosition(Vec2(32, 32));
  scene->addChild(shown);
  const auto yellow = [](const Image& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) n += pixel(image, x, y)[0] > 200 && pixel(image, x, y)[1] > 200;
    }
    return n;
  };
  EXPECT_GT(yellow(draw()), 20) << "the lines are in the target";
  segments->setVisible(false);
  EXPECT_EQ(yellow(draw()), 0) << "the lines are left in the target";
  SoftwareRenderer fresh;
  EXPECT_EQ(bytesAnotherRendererDiffers(fresh), 0);
}

// A target whose drawing is what it was the frame before keeps its picture; every change to
// what it reads (a node moved or tinted, another texture, its clear colour, the picture of a
// target it shows) draws it again. The first target takes two cameras, the second reading it
// between them. Through the chain each frame shows, byte for byte, what drawing every target
// afresh shows.
TEST_F(DrawTest, KeptTargetsShowWhatDrawingThemAfreshShows) {
  writeFile("arrow.png", romgen::writePng(16, 8, arrowPixels()));
  writeFile("frame.png", romgen::writePng(12, 12, framePixels()));
  RefPtr<FrameBuffer> first = FrameBuffer::create(1, 32, 32);
  RefPtr<FrameBuffer> second = FrameBuffer::create(2, 32, 32);
  ASSERT_TRUE(first && second);
  RenderTarget* firstTarget = RenderTarget::create(32, 32);
  RenderTarget* secondTarget = RenderTarget::create(32, 32);
  ASSERT_TRUE(first->attachRenderTarget(firstTarget));
  ASSERT_TRUE(second->attachRenderTarget(secondTarget));
  first->setClearColor(Color4F(0.0f, 0.0f, 1.0f, 1.0f));
  second->setClearColor(Color4F(0.0f, 0.0f, 0.0f, 0.0f));
  Camera* intoFirst = Camera::create();
  intoFirst->setCameraFlag(CameraFlag::USER1);
  intoFirst->setDepth(-3);
  intoFirst->setFrameBufferObject(first.get());
  Camera* intoSecond = Camera::create();
  intoSecond->setCameraFlag(CameraFlag::USER2);
  intoSecond->setDepth(-2);
  intoSecond->setFrameBufferObject(second.get());
  Camera* intoFirstAgain = Camera::create();
  intoFirstAgain->setCameraFlag(CameraFlag::USER3);
  intoFirstAgain->setDepth(-1);
  intoFirstAgain->setFrameBufferObject(first.get());
  scene->addChild(intoFirst);
  scene->addChild(intoSecond);
  scene->addChild(intoFirstAgain);
  LayerColor* over = LayerColor::create(Color4B(0, 120, 0, 160), 12, 40);
  over->setPosition(Vec2(30, 10));
  over->setCameraMask(static_cast<unsigned short>(CameraFlag::USER3));
  scene->addChild(over);
  LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 20, 20);
  red->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  scene->addChild(red);
  Sprite* arrow = Sprite::create("arrow.png");
  arrow->setPosition(Vec2(40, 40));
  arrow->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  scene->addChild(arrow);
  // The first target seen through the second, half see-through, then on the screen.
  Sprite* firstShown = Sprite::createWithTexture(firstTarget->getTexture());
  firstShown->setPosition(Vec2(32, 32));
  firstShown->setOpacity(200);
  firstShown->setCameraMask(static_cast<unsigned short>(CameraFlag::USER2));
  scene->addChild(firstShown);
  Sprite* secondShown = Sprite::createWithTexture(secondTarget->getTexture());
  secondShown->setFlippedY(true);
  secondShown->setPosition(Vec2(32, 32));
  scene->addChild(secondShown);
  // The first target with both its cameras' drawing, on the screen too.
  Sprite* firstOnScreen = Sprite::createWithTexture(firstTarget->getTexture());
  firstOnScreen->setFlippedY(true);
  firstOnScreen->setScale(0.5f);
  firstOnScreen->setPosition(Vec2(12, 52));
  scene->addChild(firstOnScreen);

  SoftwareRenderer afresh;
  afresh.setReuseTargets(false);
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"the first frame", [] {}},
      {"nothing changed", [] {}},
      {"nothing changed again", [] {}},
      {"the layer moved", [&] { red->setPosition(Vec2(10, 6)); }},
      {"the layer tinted", [&] { red->setColor(Color3B(0, 255, 0)); }},
      {"the sprite given another texture", [&] { arrow->setTexture("frame.png"); }},
      {"the first target's clear colour", [&] { first->setClearColor(Color4F(1.0f, 1.0f, 0.0f, 1.0f)); }},
      {"the first target shown flipped", [&] { firstShown->setFlippedX(true); }},
      {"the first target shown fainter", [&] { firstShown->setOpacity(90); }},
      {"the layer hidden", [&] { red->setVisible(false); }},
      {"nothing changed after it", [] {}},
      {"the second camera's drawing over the first target moved", [&] { over->setPosition(Vec2(4, 30)); }},
      {"the first target no longer read between its cameras", [&] { firstShown->setVisible(false); }},
      {"nothing changed, both cameras of the first target kept", [] {}},
      {"the second camera's drawing moved again", [&] { over->setPosition(Vec2(20, 2)); }},
      {"nothing changed at the end", [] {}},
  };
  std::vector<std::uint8_t> before;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const Image& kept = draw();
    afresh.render(*director->getRenderer(), *view);
    const Image& drawn = afresh.frame();
    ASSERT_EQ(kept.width, drawn.width);
    ASSERT_EQ(kept.height, drawn.height);
    int differ = 0;
    for (std::size_t i = 0; i < kept.pixels.size(); ++i) differ += kept.pixels[i] != drawn.pixels[i];
    EXPECT_EQ(differ, 0);
    // Each change shows on the screen, so a target kept by mistake would be seen.
    const bool changed = std::string(step.what).rfind("nothing", 0) != 0 && !before.empty();
    if (changed) {
      EXPECT_NE(kept.pixels, before);
    }
    before = kept.pixels;
  }
}

// A ring of two targets of one size drawn in turn, the one not drawn dropped each frame: the
// target drawn next takes up the dropped one's buffers, and shows byte for byte what a renderer
// that never drew before shows, whatever the dropped one held or its clear colour.
TEST_F(DrawTest, TargetsDrawnInTurnShowWhatAFreshRendererShows) {
  RefPtr<FrameBuffer> ring[2] = {FrameBuffer::create(1, 32, 32), FrameBuffer::create(2, 32, 32)};
  ASSERT_TRUE(ring[0] && ring[1]);
  RenderTarget* targets[2] = {RenderTarget::create(32, 32), RenderTarget::create(32, 32)};
  ASSERT_TRUE(ring[0]->attachRenderTarget(targets[0]));
  ASSERT_TRUE(ring[1]->attachRenderTarget(targets[1]));
  Camera* camera = Camera::create();
  camera->setCameraFlag(CameraFlag::USER1);
  camera->setDepth(-1);
  scene->addChild(camera);
  LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 12, 12);
  red->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  scene->addChild(red);
  Sprite* shown = Sprite::createWithTexture(targets[0]->getTexture());
  shown->setFlippedY(true);
  shown->setPosition(Vec2(32, 32));
  scene->addChild(shown);
  struct Step {
    const char* what;
    int into;
    Vec2 at;
    Color4F clear;
  };
  const Color4F blue(0.0f, 0.0f, 1.0f, 1.0f);
  const Color4F green(0.0f, 1.0f, 0.0f, 1.0f);
  const Step steps[] = {
      {"the first target", 0, Vec2(0, 0), blue},
      {"the second target", 1, Vec2(20, 0), blue},
      {"the first again, the layer moved up", 0, Vec2(0, 20), blue},
      {"the second again, a green clear", 1, Vec2(20, 20), green},
      {"the first again, green too", 0, Vec2(10, 10), green},
      {"the second again, blue once more", 1, Vec2(4, 16), blue},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ring[step.into]->setClearColor(step.clear);
    ring[step.into]->setNeverClear(false);
    ring[1 - step.into]->setNeverClear(true);
    camera->setFrameBufferObject(ring[step.into].get());
    shown->setTexture(targets[step.into]->getTexture());
    shown->setTextureRect(Rect(0, 0, 32, 32));
    red->setPosition(step.at);
    const Image& drawn = draw();
    SoftwareRenderer fresh;
    fresh.render(*director->getRenderer(), *view);
    ASSERT_EQ(drawn.width, fresh.frame().width);
    ASSERT_EQ(drawn.height, fresh.frame().height);
    int differ = 0;
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) differ += drawn.pixels[i] != fresh.frame().pixels[i];
    EXPECT_EQ(differ, 0);
  }
}

// A ring of two targets drawn in turn, the one not drawn marked never cleared, as a history of
// past frames is: a target whose drawing is that of the last frame that drew it, two frames
// back, is kept as it is; one whose drawing changed meanwhile, or that reads the other (whose
// picture changed since), is drawn again. Each frame shows what a renderer drawing every
// target afresh shows.
TEST_F(DrawTest, TargetsDrawnInTurnAreKeptWhileTheirDrawingRepeats) {
  RefPtr<FrameBuffer> ring[2] = {FrameBuffer::create(1, 32, 32), FrameBuffer::create(2, 32, 32)};
  ASSERT_TRUE(ring[0] && ring[1]);
  RenderTarget* targets[2] = {RenderTarget::create(32, 32), RenderTarget::create(32, 32)};
  ASSERT_TRUE(ring[0]->attachRenderTarget(targets[0]));
  ASSERT_TRUE(ring[1]->attachRenderTarget(targets[1]));
  for (auto& fbo : ring) fbo->setClearColor(Color4F(0.0f, 0.0f, 1.0f, 1.0f));
  Camera* camera = Camera::create();
  camera->setCameraFlag(CameraFlag::USER1);
  camera->setDepth(-1);
  scene->addChild(camera);
  // The previous target drawn over the current one after the screen, when the history is on.
  Camera* history = Camera::create();
  history->setCameraFlag(CameraFlag::USER2);
  history->setDepth(1);
  history->setVisible(false);
  scene->addChild(history);
  // A second pass over the current target before the screen, when it is on.
  Camera* over = Camera::create();
  over->setCameraFlag(CameraFlag::USER3);
  over->setDepth(-1);
  over->setVisible(false);
  scene->addChild(over);
  LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 12, 12);
  red->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  scene->addChild(red);
  LayerColor* green = LayerColor::create(Color4B(0, 255, 0, 160), 8, 20);
  green->setPosition(Vec2(16, 4));
  green->setCameraMask(static_cast<unsigned short>(CameraFlag::USER3));
  scene->addChild(green);
  Sprite* previous = Sprite::createWithTexture(targets[1]->getTexture());
  previous->setFlippedY(true);
  previous->setOpacity(230);
  previous->setPosition(Vec2(16, 16));
  previous->setCameraMask(static_cast<unsigned short>(CameraFlag::USER2));
  scene->addChild(previous);
  Sprite* shown = Sprite::createWithTexture(targets[0]->getTexture());
  shown->setFlippedY(true);
  shown->setPosition(Vec2(32, 32));
  scene->addChild(shown);

  SoftwareRenderer afresh;
  afresh.setReuseTargets(false);
  struct Step {
    const char* what;
    std::function<void()> change;
    int drawn;
  };
  const Step steps[] = {
      {"the first target", [] {}, 1},
      {"the second target", [] {}, 1},
      {"the first again, nothing changed: kept", [] {}, 0},
      {"the second again, nothing changed: kept", [] {}, 0},
      {"the layer moved", [&] { red->setPosition(Vec2(10, 6)); }, 1},
      {"the second, whose last drawing had the layer where it was", [] {}, 1},
      {"nothing changed: kept", [] {}, 0},
      // The layer's pass gives the picture each target holds: only the history is drawn.
      {"the history on", [&] { history->setVisible(true); }, 1},
      {"the history on, the first", [] {}, 1},
      {"the history on, nothing else changed: each picture did", [] {}, 2},
      {"the history on, the first again", [] {}, 2},
      {"the history off", [&] { history->setVisible(false); }, 1},
      {"the other, last drawn with the history", [] {}, 1},
      {"nothing changed once more: kept", [] {}, 0},
      // The first pass gives the picture the target holds: only the second is drawn.
      {"a second pass over the current target", [&] { over->setVisible(true); }, 1},
      {"a second pass over the other", [] {}, 1},
      {"both passes as two frames back: kept", [] {}, 0},
      {"both passes kept again", [] {}, 0},
      {"the second pass's layer moved", [&] { green->setPosition(Vec2(2, 14)); }, 2},
      {"the other, drawn with the layer where it was", [] {}, 2},
      {"both passes kept once more", [] {}, 0},
      {"the history on again", [&] {
         over->setVisible(false);
         history->setVisible(true);
       }, 2},
      {"the history on again, the other", [] {}, 2},
      // The history's pass alone into the current target, after the screen: the screen shows
      // the picture the target held, which the history's pass two frames back drew into.
      {"the first camera hidden: the screen shows what the history left", [&] { camera->setVisible(false); }, 1},
      {"the first camera hidden, the other", [] {}, 1},
  };
  int into = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    ring[into]->setNeverClear(false);
    ring[1 - into]->setNeverClear(true);
    camera->setFrameBufferObject(ring[into].get());
    history->setFrameBufferObject(ring[into].get());
    over->setFrameBufferObject(ring[into].get());
    shown->setTexture(targets[into]->getTexture());
    shown->setTextureRect(Rect(0, 0, 32, 32));
    previous->setTexture(targets[1 - into]->getTexture());
    previous->setTextureRect(Rect(0, 0, 32, 32));
    const Image& drawn = draw();
    EXPECT_EQ(drawing.targetPassesDrawn(), step.drawn);
    afresh.render(*director->getRenderer(), *view);
    ASSERT_EQ(drawn.width, afresh.frame().width);
    ASSERT_EQ(drawn.height, afresh.frame().height);
    int differ = 0;
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) differ += drawn.pixels[i] != afresh.frame().pixels[i];
    EXPECT_EQ(differ, 0);
    into = 1 - into;
  }
}

// A target marked never cleared in a frame where no camera draws into it keeps the picture it
// was last drawn with, as a ring of past frames does; unmarked, it reads as cleared.
TEST_F(DrawTest, ATargetMarkedNeverClearedKeepsItsPictureInAFrameNoCameraDrawsIt) {
  RefPtr<FrameBuffer> fbo = FrameBuffer::create(1, 32, 32);
  ASSERT_TRUE(fbo);
  RenderTarget* target = RenderTarget::create(32, 32);
  ASSERT_TRUE(fbo->attachRenderTarget(target));
  fbo->setClearColor(Color4F(0.0f, 0.0f, 1.0f, 1.0f));
  Camera* camera = Camera::create();
  camera->setCameraFlag(CameraFlag::USER1);
  camera->setDepth(-1);
  camera->setFrameBufferObject(fbo.get());
  scene->addChild(camera);
  LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 12, 12);
  red->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  scene->addChild(red);
  Sprite* shown = Sprite::createWithTexture(target->getTexture());
  shown->setFlippedY(true);
  shown->setPosition(Vec2(32, 32));
  scene->addChild(shown);
  const std::vector<std::uint8_t> drawn = draw().pixels;
  // The camera goes, and only then is the target marked.
  camera->setFrameBufferObject(nullptr);
  camera->removeFromParent();
  fbo->setNeverClear(true);
  EXPECT_EQ(draw().pixels, drawn) << "kept while marked";
  EXPECT_EQ(draw().pixels, drawn) << "and on the frame after";
  // Unmarked, it goes at the end of the frame and reads as cleared in the next.
  fbo->setNeverClear(false);
  draw();
  EXPECT_NE(draw().pixels, drawn) << "unmarked, it reads as cleared";
}

// A pass whose target nothing reads in its frame is drawn only once a later frame needs the
// picture: read before its target is drawn again, drawn over without a clear, kept as it is,
// or lasting into a frame that never clears it; a pass reading a target that a later pass
// changes is drawn at once. Each frame shows byte for byte what a renderer drawing every pass
// at once shows.
TEST_F(DrawTest, PassesNothingReadsAreDrawnOnceAFrameNeedsThem) {
  RefPtr<FrameBuffer> source = FrameBuffer::create(1, 32, 32);
  RefPtr<FrameBuffer> unread = FrameBuffer::create(2, 32, 32);
  ASSERT_TRUE(source && unread);
  RenderTarget* sourceTarget = RenderTarget::create(32, 32);
  RenderTarget* unreadTarget = RenderTarget::create(32, 32);
  ASSERT_TRUE(source->attachRenderTarget(sourceTarget));
  ASSERT_TRUE(unread->attachRenderTarget(unreadTarget));
  source->setClearColor(Color4F(0.0f, 0.0f, 1.0f, 1.0f));
  unread->setClearColor(Color4F(0.2f, 0.2f, 0.2f, 1.0f));
  // The source drawn before and (by its second camera, once it shows) after the pass that reads
  // it, and shown on the screen.
  Camera* intoSource = Camera::create();
  intoSource->setCameraFlag(CameraFlag::USER1);
  intoSource->setDepth(-3);
  intoSource->setFrameBufferObject(source.get());
  Camera* intoSourceLater = Camera::create();
  intoSourceLater->setCameraFlag(CameraFlag::USER3);
  intoSourceLater->setDepth(-1);
  intoSourceLater->setFrameBufferObject(source.get());
  intoSourceLater->setVisible(false);
  Camera* intoUnread = Camera::create();
  intoUnread->setCameraFlag(CameraFlag::USER2);
  intoUnread->setFrameBufferObject(unread.get());
  scene->addChild(intoSource);
  scene->addChild(intoSourceLater);
  scene->addChild(intoUnread);
  LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
  red->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  scene->addChild(red);
  LayerColor* green = LayerColor::create(Color4B(0, 255, 0, 255), 8, 30);
  green->setCameraMask(static_cast<unsigned short>(CameraFlag::USER3));
  scene->addChild(green);
  Sprite* sourceInUnread = Sprite::createWithTexture(sourceTarget->getTexture());
  sourceInUnread->setFlippedY(true);
  sourceInUnread->setScale(0.5f);
  sourceInUnread->setPosition(Vec2(12, 20));
  sourceInUnread->setCameraMask(static_cast<unsigned short>(CameraFlag::USER2));
  scene->addChild(sourceInUnread);
  LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 200), 6, 6);
  white->setCameraMask(static_cast<unsigned short>(CameraFlag::USER2));
  scene->addChild(white);
  Sprite* sourceShown = Sprite::createWithTexture(sourceTarget->getTexture());
  sourceShown->setFlippedY(true);
  sourceShown->setScale(0.25f);
  sourceShown->setPosition(Vec2(60, 4));
  scene->addChild(sourceShown);
  Sprite* shown = Sprite::createWithTexture(unreadTarget->getTexture());
  shown->setFlippedY(true);
  shown->setPosition(Vec2(32, 32));
  shown->setVisible(false);
  scene->addChild(shown);

  SoftwareRenderer afresh;
  afresh.setReuseTargets(false);
  // The screen's camera has depth 0: the target's camera draws before (-2) or after (1) it.
  const auto before = [&] { intoUnread->setDepth(-2); };
  const auto after = [&] { intoUnread->setDepth(1); };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"drawn, not shown", [&] { before(); }},
      {"shown in the next frame, drawn after the screen", [&] { shown->setVisible(true); after(); white->setPosition(Vec2(20, 4)); }},
      {"still shown before its pass", [&] { white->setPosition(Vec2(4, 20)); }},
      {"not shown, and moved", [&] { shown->setVisible(false); before(); white->setPosition(Vec2(10, 10)); }},
      {"shown again, the same drawing: kept as it is", [&] { shown->setVisible(true); }},
      {"not shown, moved", [&] { shown->setVisible(false); white->setPosition(Vec2(22, 22)); }},
      {"drawn over without a clear, then shown", [&] { unread->setNeverClear(true); shown->setVisible(true); white->setPosition(Vec2(2, 2)); }},
      {"cleared again, not shown", [&] { unread->setNeverClear(false); shown->setVisible(false); white->setPosition(Vec2(14, 4)); }},
      {"its camera gone, never cleared, not shown", [&] { intoUnread->setVisible(false); unread->setNeverClear(true); }},
      {"still gone, shown", [&] { shown->setVisible(true); }},
      {"its camera back, not shown", [&] { intoUnread->setVisible(true); unread->setNeverClear(false); shown->setVisible(false); }},
      {"the source changed after the pass reads it, shown next frame", [&] { intoSourceLater->setVisible(true); red->setPosition(Vec2(16, 8)); }},
      {"shown", [&] { shown->setVisible(true); after(); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const Image& drawn = draw();
    afresh.render(*director->getRenderer(), *view);
    ASSERT_EQ(drawn.width, afresh.frame().width);
    ASSERT_EQ(drawn.height, afresh.frame().height);
    int differ = 0;
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) differ += drawn.pixels[i] != afresh.frame().pixels[i];
    EXPECT_EQ(differ, 0);
  }
  // Shown, the target is not its clear colour alone: a blank picture would match itself.
  EXPECT_NE(pixel(drawing.frame(), 12, 64 - 20)[0], 51);
}

// An orthographic camera maps its own volume over its viewport, whatever the design
// resolution: a blur pass of 270x230 into a target of that size fills it, and a smaller
// volume on a quarter viewport fills that quarter and nothing beside it.
TEST_F(DrawTest, OrthographicCameraMapsItsVolumeOverItsViewport) {
  useView(540, 960);
  struct Case {
    const char* what;
    float zoomX, zoomY;
    Vec4 viewport;
    // Fractions of the target (from its top left) that must be red, the rest blue.
    float redX0, redY0, redX1, redY1;
  };
  const Case cases[] = {
      {"the whole target", 270.0f, 230.0f, Vec4(0.0f, 0.0f, 1.0f, 1.0f), 0.0f, 0.0f, 1.0f, 1.0f},
      {"the upper right quarter", 135.0f, 115.0f, Vec4(0.5f, 0.5f, 0.5f, 0.5f), 0.5f, 0.0f, 1.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene->removeAllChildren();
    RefPtr<FrameBuffer> fbo = FrameBuffer::create(1, 270, 230);
    ASSERT_TRUE(fbo);
    RenderTarget* target = RenderTarget::create(270, 230);
    ASSERT_TRUE(fbo->attachRenderTarget(target));
    fbo->setClearColor(Color4F(0.0f, 0.0f, 1.0f, 1.0f));
    Camera* camera = Camera::createOrthographic(c.zoomX, c.zoomY, 0.0f, 1.0f);
    ASSERT_NE(camera, nullptr);
    camera->setCameraFlag(CameraFlag::USER1);
    camera->setDepth(-1);
    camera->setViewport(c.viewport);
    camera->setFrameBufferObject(fbo.get());
    scene->addChild(camera);
    // Larger than the volume: what lies outside the viewport must stay clear.
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 540, 960);
    red->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
    scene->addChild(red);
    Sprite* shown = Sprite::createWithTexture(target->getTexture());
    shown->setFlippedY(true);
    shown->setAnchorPoint(Vec2(0.0f, 0.0f));
    scene->addChild(shown);

    // The target lands at the screen's lower left: its top row is the screen's row 730.
    const Image& image = draw();
    for (int ty = 2; ty < 230; ty += 38) {
      for (int tx = 2; tx < 270; tx += 44) {
        const float fx = (static_cast<float>(tx) + 0.5f) / 270.0f;
        const float fy = (static_cast<float>(ty) + 0.5f) / 230.0f;
        const bool inRed = fx >= c.redX0 && fx < c.redX1 && fy >= c.redY0 && fy < c.redY1;
        const std::uint8_t* p = pixel(image, tx, 730 + ty);
        EXPECT_NEAR(p[0], inRed ? 255 : 0, 2) << tx << "," << ty;
        EXPECT_NEAR(p[2], inRed ? 0 : 255, 2) << tx << "," << ty;
      }
    }
  }
}


// The direct paths for opaque flat spans and unfiltered texel rows draw the same picture as the
// general per-pixel path, byte for byte: opaque and see-through colours, a sprite at its size
// with opaque, half and clear texels (upright and flipped), a turned one, a clip's mask.
TEST_F(DrawTest, FastSpansDrawWhatTheGeneralPathDraws) {
  std::vector<std::uint32_t> mixed = arrowPixels();
  for (std::size_t i = 0; i < mixed.size(); i += 3) mixed[i] = (i % 2 == 0) ? 0x80808040u : 0x00000000u;
  writeFile("mixed.png", romgen::writePng(16, 8, mixed));
  scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255), 64, 64));
  LayerColor* seeThrough = LayerColor::create(Color4B(200, 10, 10, 128), 30, 20);
  seeThrough->setPosition(Vec2(5, 5));
  scene->addChild(seeThrough);
  Sprite* plain = Sprite::create("mixed.png");
  plain->setPosition(Vec2(20, 40));
  scene->addChild(plain);
  Sprite* flipped = Sprite::create("mixed.png");
  flipped->setFlippedY(true);
  flipped->setPosition(Vec2(44, 40));
  scene->addChild(flipped);
  Sprite* turned = Sprite::create("mixed.png");
  turned->setRotation(30.0f);
  turned->setPosition(Vec2(40, 16));
  scene->addChild(turned);
  DrawNode* circle = DrawNode::create();
  circle->drawSolidCircle(Vec2(48, 48), 10, 0, 32, Color4F(1, 1, 1, 1));
  ClippingNode* clip = ClippingNode::create(circle);
  clip->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 64, 64));
  Sprite* clipped = Sprite::create("mixed.png");
  clipped->setPosition(Vec2(48, 48));
  clip->addChild(clipped);
  scene->addChild(clip);

  EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
  const Image& fast = drawing.frame();
  // The scene shows each part: not a blank frame compared with itself.
  EXPECT_EQ(pixel(fast, 60, 2)[2], 90);
  EXPECT_EQ(pixel(fast, 48, 64 - 55)[1], 255);
}

// What lies under two triangles that lay opaque pixels over the whole view is not drawn: the
// picture is the general path's, which draws everything. Each case beside one that only just
// fails a rule, whose last column, edge texels or corner wedge must still show what is under.
TEST_F(DrawTest, WhatAnOpaqueRectangleHidesIsNotDrawn) {
  // 16 x 8, see-through but for an opaque block at 4..11 across and 2..5 down; the holed
  // sheet has one half see-through texel inside the block.
  std::vector<std::uint32_t> sheet(16 * 8, 0x00000000u);
  for (int y = 2; y < 6; ++y) {
    for (int x = 4; x < 12; ++x) sheet[static_cast<std::size_t>(y * 16 + x)] = 0x1EC80AFFu;
  }
  writeFile("sheet.png", romgen::writePng(16, 8, sheet));
  sheet[3 * 16 + 7] = 0x10101080u;
  writeFile("holed.png", romgen::writePng(16, 8, sheet));
  writeFile("arrow.png", romgen::writePng(16, 8, arrowPixels()));
  // The block stretched from (x0, y0) to (x1, y1) in view pixels (y up).
  const auto block = [](const char* file, float x0, float y0, float x1, float y1) {
    Sprite* s = Sprite::create(file, Rect(4, 2, 8, 4));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(Vec2(x0, y0));
    s->setScaleX((x1 - x0) / 8.0f);
    s->setScaleY((y1 - y0) / 4.0f);
    return s;
  };
  // One colour from (x0, y0), w by h, its two triangles on the given corners.
  const auto plain = [&](float x0, float y0, float w, float h, std::uint8_t alpha = 255,
                         std::array<unsigned short, 6> corners = {0, 1, 2, 3, 2, 1}) {
    auto* r = new RawRectangle();
    r->init(Color4B(40, 80, 120, alpha), BlendFunc::ALPHA_NON_PREMULTIPLIED, w, h);
    r->autorelease();
    r->setCorners(corners);
    r->setPosition(Vec2(x0, y0));
    scene->addChild(r);
  };
  struct Case {
    const char* what;
    std::function<void()> cover;
  };
  const Case cases[] = {
      {"a stretched block past every edge", [&] { scene->addChild(block("sheet.png", -3, -3, 67, 67)); }},
      {"2 pixels past the left: the filter still weighs the see-through texels left of the block",
       [&] { scene->addChild(block("sheet.png", -2, -30, 90, 94)); }},
      {"2 pixels past the right: the filter still weighs the see-through texels right of it",
       [&] { scene->addChild(block("sheet.png", -30, -30, 66, 94)); }},
      {"a see-through texel inside", [&] { scene->addChild(block("holed.png", -3, -3, 67, 67)); }},
      {"half see-through", [&] {
         Sprite* s = block("sheet.png", -3, -3, 67, 67);
         s->setOpacity(128);
         scene->addChild(s);
       }},
      {"turned a little", [&] {
         Sprite* s = block("sheet.png", -20, -20, 84, 84);
         s->setRotation(2.0f);
         scene->addChild(s);
       }},
      {"after a smaller block of the same sheet, laid on with it",
       [&] {
         scene->addChild(block("sheet.png", 10, 10, 20, 20));
         scene->addChild(block("sheet.png", -3, -3, 67, 67));
       }},
      {"one colour past every edge", [&] { plain(-3, -3, 70, 70); }},
      {"one colour, its right edge short of the last column's centres", [&] { plain(-3, -3, 66.25f, 70); }},
      {"one colour, its top edge short of the last row's centres", [&] { plain(-3, -3, 70, 66.25f); }},
      {"one colour, half see-through", [&] { plain(-3, -3, 70, 70, 128); }},
      {"one colour, its triangles on the lower edge: a wedge above stays open",
       [&] { plain(-3, -3, 70, 70, 255, {0, 1, 2, 0, 1, 3}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene->removeAllChildren();
    // Under it: a colour, a picture and a clip; over it, a picture.
    scene->addChild(LayerColor::create(Color4B(200, 30, 30, 255), 64, 64));
    Sprite* under = Sprite::create("arrow.png");
    under->setPosition(Vec2(60, 32));
    under->setScale(2.0f);
    scene->addChild(under);
    DrawNode* shape = DrawNode::create();
    shape->drawSolidRect(Vec2(0, 0), Vec2(64, 8), Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(shape);
    clip->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 64, 64));
    scene->addChild(clip);
    c.cover();
    Sprite* over = Sprite::create("arrow.png");
    over->setPosition(Vec2(32, 32));
    scene->addChild(over);
    EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
    // The picture over the cover shows.
    EXPECT_EQ(rgba(pixel(drawing.frame(), 26, 64 - 30)), kRed);
  }
}

// A target that only a hidden picture reads is drawn once a frame shows it, as it then is.
TEST_F(DrawTest, ATargetOnlyAHiddenPictureReadsIsDrawnOnceShown) {
  writeFile("opaque.png", romgen::writePng(8, 8, std::vector<std::uint32_t>(8 * 8, 0x503010FFu)));
  RefPtr<FrameBuffer> fbo = FrameBuffer::create(1, 32, 32);
  ASSERT_TRUE(fbo);
  RenderTarget* target = RenderTarget::create(32, 32);
  ASSERT_TRUE(fbo->attachRenderTarget(target));
  fbo->setClearColor(Color4F(0.0f, 0.0f, 1.0f, 1.0f));
  Camera* into = Camera::create();
  into->setCameraFlag(CameraFlag::USER1);
  into->setDepth(-1);
  into->setFrameBufferObject(fbo.get());
  scene->addChild(into);
  LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
  red->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  scene->addChild(red);
  // Past every edge under the picture shown: a target's picture, which covers nothing.
  Sprite* wide = Sprite::createWithTexture(target->getTexture());
  wide->setPosition(Vec2(32, 32));
  wide->setScale(3.0f);
  scene->addChild(wide);
  Sprite* shown = Sprite::createWithTexture(target->getTexture());
  shown->setFlippedY(true);
  shown->setPosition(Vec2(32, 32));
  scene->addChild(shown);
  Sprite* cover = Sprite::create("opaque.png");
  cover->setPosition(Vec2(32, 32));
  cover->setScale(9.0f);
  scene->addChild(cover);

  SoftwareRenderer afresh;
  afresh.setReuseTargets(false);
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"covered", [] {}},
      {"covered, the target's drawing moved", [&] { red->setPosition(Vec2(12, 4)); }},
      {"shown", [&] { cover->setVisible(false); }},
      {"covered again, moved", [&] { cover->setVisible(true); red->setPosition(Vec2(2, 14)); }},
      {"shown as last drawn", [&] { cover->setVisible(false); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const Image& drawn = draw();
    afresh.render(*director->getRenderer(), *view);
    ASSERT_EQ(drawn.pixels.size(), afresh.frame().pixels.size());
    int differ = 0;
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) differ += drawn.pixels[i] != afresh.frame().pixels[i];
    EXPECT_EQ(differ, 0);
  }
  EXPECT_EQ(rgba(pixel(drawing.frame(), 19, 39)), kRed) << "the target shows its last drawing";
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// A triangle's rows cover the pixels whose centres lie inside its three edges, those on a top
// or left edge included: each pixel worked out alone here, against the ends the renderer works
// out per row. Slivers, steep and shallow edges, edges through pixel centres, corners far off
// to either side, spans of one pixel; by one thread and by bands of rows.
TEST_F(DrawTest, TriangleRowsCoverThePixelsInsideTheirEdges) {
  struct Case {
    const char* what;
    Vec2 a, b, c;
  };
  const Case cases[] = {
      {"a sliver along a diagonal", Vec2(2, 2), Vec2(60, 61), Vec2(60.2f, 61.9f)},
      {"a sliver of one pixel's width, upright", Vec2(20.25f, 1), Vec2(21.25f, 1), Vec2(20.75f, 63)},
      {"steep edges", Vec2(30, 0.3f), Vec2(33.7f, 63.8f), Vec2(31.2f, 63.1f)},
      {"shallow edges", Vec2(0.2f, 30), Vec2(63.9f, 33.4f), Vec2(62.1f, 35.3f)},
      {"shallow on one side, steep on the other", Vec2(3.3f, 4.1f), Vec2(61.7f, 9.6f), Vec2(7.9f, 58.2f)},
      {"edges through pixel centres", Vec2(4.5f, 4.5f), Vec2(40.5f, 22.5f), Vec2(10.5f, 58.5f)},
      {"centres again, the other way round", Vec2(58.5f, 60.5f), Vec2(20.5f, 41.5f), Vec2(50.5f, 3.5f)},
      {"corners far off to the left", Vec2(-9000, 4.3f), Vec2(60.2f, 4.1f), Vec2(50.6f, 60.3f)},
      {"corners far off to the right", Vec2(9000, 59.7f), Vec2(3.3f, 60.1f), Vec2(14.2f, 2.6f)},
      {"far off to both sides, a thin band", Vec2(-5000, 20), Vec2(5000, 21), Vec2(-5000, 22.3f)},
      {"spans of one pixel down a thin wedge", Vec2(32.2f, 2), Vec2(33.4f, 62), Vec2(32.3f, 62)},
      {"a wedge past the left side", Vec2(-30.3f, 1.7f), Vec2(12.2f, 33.1f), Vec2(-2.9f, 62.6f)},
  };
  const auto fix = [](float f) { return static_cast<std::int64_t>(std::lround(f * 256.0f)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene->removeAllChildren();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 64, 64));
    RawTriangle* triangle = new RawTriangle();
    ASSERT_TRUE(triangle->init(c.a, c.b, c.c));
    triangle->autorelease();
    scene->addChild(triangle);
    // The corners in 1/256 pixels, rows counted from the top, wound one way.
    std::int64_t X[3] = {fix(c.a.x), fix(c.b.x), fix(c.c.x)};
    std::int64_t Y[3] = {fix(64.0f - c.a.y), fix(64.0f - c.b.y), fix(64.0f - c.c.y)};
    if ((X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]) < 0) {
      std::swap(X[1], X[2]);
      std::swap(Y[1], Y[2]);
    }
    const auto inside = [&](int x, int y) {
      for (int i = 0; i < 3; ++i) {
        const int s = (i + 1) % 3;
        const int e = (i + 2) % 3;
        const std::int64_t edge = -(Y[e] - Y[s]) * (x * 256 + 128 - X[s]) + (X[e] - X[s]) * (y * 256 + 128 - Y[s]);
        const bool topOrLeft = (Y[e] == Y[s] && X[e] > X[s]) || Y[e] < Y[s];
        if (edge < (topOrLeft ? 0 : 1)) return false;
      }
      return true;
    };
    for (int threads : {1, 4}) {
      SCOPED_TRACE(threads);
      drawing.setDrawThreads(threads);
      drawing.setReuseTargets(false);
      const Image& image = draw();
      int covered = 0;
      int wrong = 0;
      for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
          const bool in = inside(x, y);
          covered += in;
          wrong += (pixel(image, x, y)[0] == 255) != in;
        }
      }
      EXPECT_EQ(wrong, 0) << "pixels covered or left against their edges";
      EXPECT_GT(covered, 20);
    }
    drawing.setDrawThreads(1);
    drawing.setReuseTargets(true);
  }
}

// The same for sprites of one colour (drawn without fetching) and for scaled, unturned ones
// (filtered along one texel row, rows of one texel not fetched): tinted, see-through, straight
// alpha, flipped, nearest, a framed picture with a plain middle stretched wide, narrow pieces of
// it, pictures at their width stretched upright, plain rows but for a texel inside.
TEST_F(DrawTest, OneColourAndOneRowSpansDrawWhatTheGeneralPathDraws) {
  writeFile("one.png", romgen::writePng(8, 8, true, 0xC08040A0u));
  std::vector<std::uint32_t> mixed = arrowPixels();
  for (std::size_t i = 0; i < mixed.size(); i += 3) mixed[i] = (i % 2 == 0) ? 0x80808040u : 0x00000000u;
  writeFile("mixed.png", romgen::writePng(16, 8, mixed));
  writeFile("upright.png", romgen::writePng(16, 8, mixed));
  // A frame of one texel around a plain middle, as a window's middle piece is cut from it.
  std::vector<std::uint32_t> framed(32 * 16, 0x604830A0u);
  for (int x = 0; x < 32; ++x) framed[static_cast<std::size_t>(x)] = framed[static_cast<std::size_t>(15 * 32 + x)] = 0xF0E0D0FFu;
  for (int y = 0; y < 16; ++y) framed[static_cast<std::size_t>(y * 32)] = framed[static_cast<std::size_t>(y * 32 + 31)] = 0x2040C0FFu;
  writeFile("framed.png", romgen::writePng(32, 16, framed));
  // Plain but for its last column, stretched far upright: many rows read the same texel rows,
  // each a little further along them than the row before as the sprite's diagonal moves.
  for (const int column : {0, 15}) {
    std::vector<std::uint32_t> edged(16 * 4, 0x604830A0u);
    for (int y = 0; y < 4; ++y) edged[static_cast<std::size_t>(y * 16 + column)] = 0xF0E0D0FFu;
    writeFile(column == 0 ? "edgedLeft.png" : "edgedRight.png", romgen::writePng(16, 4, edged));
  }
  // Plain but for one texel a row, the same in each two rows (which a filtered span reads
  // together), a little further along in the next two: rows whose ends agree and whose middle
  // does not, wherever in the row the odd texel lies.
  std::vector<std::uint32_t> spotted(48 * 8, 0x604830A0u);
  for (int y = 0; y < 8; ++y) spotted[static_cast<std::size_t>(y * 48 + 9 + 4 * (y / 2))] = 0xF0E0D0FFu;
  writeFile("spotted.png", romgen::writePng(48, 8, spotted));
  scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255), 64, 64));
  struct Case {
    const char* file;
    float x, y, scaleX, scaleY, rotation;
    Color3B tint;
    std::uint8_t opacity;
    bool straight, flipped, nearest;
  };
  const Case cases[] = {
      {"one.png", 12.3f, 50.2f, 2.6f, 1.7f, 0.0f, Color3B(255, 255, 255), 255, false, false, false},
      {"one.png", 40.0f, 48.0f, 2.0f, 2.0f, 35.0f, Color3B(90, 200, 255), 180, true, false, false},
      {"mixed.png", 20.6f, 20.4f, 2.3f, 1.6f, 0.0f, Color3B(255, 255, 255), 255, false, false, false},
      {"mixed.png", 44.2f, 22.7f, 1.4f, 3.1f, 0.0f, Color3B(250, 120, 60), 200, true, true, false},
      {"mixed.png", 30.5f, 8.3f, 2.5f, 1.2f, 0.0f, Color3B(255, 255, 255), 255, false, false, true},
      {"framed.png", 31.7f, 36.4f, 3.7f, 2.2f, 0.0f, Color3B(255, 255, 255), 255, true, false, false},
      {"framed.png", 26.2f, 58.1f, 3.1f, 0.9f, 0.0f, Color3B(120, 255, 200), 170, false, false, false},
      {"framed.png", 50.4f, 30.6f, 0.8f, 2.9f, 0.0f, Color3B(255, 255, 255), 255, false, true, true},
      // At its width on whole pixels, stretched only upright: every fetch on a texel's centre
      // across, between two rows (a picture of its own: the nearest cases set their texture's
      // filter).
      {"upright.png", 20.0f, 44.3f, 1.0f, 1.7f, 0.0f, Color3B(255, 255, 255), 255, true, false, false},
      {"upright.png", 52.0f, 12.6f, 1.0f, 2.6f, 0.0f, Color3B(200, 230, 90), 230, true, true, false},
      {"upright.png", 8.0f, 30.2f, 1.0f, 1.3f, 0.0f, Color3B(255, 255, 255), 255, false, false, false},
      {"edgedRight.png", 33.4f, 31.6f, 3.6f, 13.7f, 0.0f, Color3B(255, 255, 255), 255, false, false, false},
      {"edgedRight.png", 30.3f, 33.2f, 2.7f, -11.4f, 0.0f, Color3B(255, 255, 255), 255, true, false, false},
      {"edgedLeft.png", 32.6f, 30.1f, 3.3f, 12.6f, 0.0f, Color3B(255, 255, 255), 255, false, false, false},
      {"edgedLeft.png", 31.2f, 32.8f, 2.9f, -13.1f, 0.0f, Color3B(255, 255, 255), 255, false, false, false},
      {"spotted.png", 32.4f, 30.2f, 1.15f, 2.4f, 0.0f, Color3B(255, 255, 255), 255, false, false, false},
      {"spotted.png", 31.1f, 36.7f, 1.27f, 3.3f, 0.0f, Color3B(200, 230, 90), 210, true, false, false},
  };
  for (const Case& c : cases) {
    Sprite* sprite = std::string(c.file) == "framed.png" ? Sprite::create(c.file, Rect(2, 3, 28, 10)) : Sprite::create(c.file);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(Vec2(c.x, c.y));
    sprite->setScaleX(c.scaleX);
    sprite->setScaleY(c.scaleY);
    sprite->setRotation(c.rotation);
    sprite->setColor(c.tint);
    sprite->setOpacity(c.opacity);
    sprite->setFlippedY(c.flipped);
    if (c.straight) sprite->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    if (c.nearest) sprite->getTexture()->setAliasTexParameters();
    scene->addChild(sprite);
  }
  // Narrow pieces of the framed picture, a few pixels to a row (rows too short to be looked
  // over for one texel) and a few more: inside its plain middle, and across its frame.
  struct Narrow {
    Rect rect;
    float x, y, scaleX, scaleY;
    bool straight;
  };
  const Narrow narrows[] = {
      {Rect(4, 3, 3, 10), 4.4f, 40.2f, 1.3f, 2.7f, false},  {Rect(6, 2, 2, 12), 9.7f, 20.3f, 2.6f, 1.9f, true},
      {Rect(9, 4, 6, 8), 16.2f, 44.7f, 1.5f, 2.3f, false},  {Rect(0, 3, 4, 10), 60.3f, 44.6f, 1.7f, 2.2f, true},
      {Rect(28, 1, 4, 6), 61.1f, 10.2f, 0.9f, 3.3f, false}, {Rect(3, 0, 5, 4), 2.6f, 4.3f, 1.6f, 3.1f, false},
  };
  for (const Narrow& n : narrows) {
    Sprite* sprite = Sprite::create("framed.png", n.rect);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(Vec2(n.x, n.y));
    sprite->setScaleX(n.scaleX);
    sprite->setScaleY(n.scaleY);
    if (n.straight) sprite->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    scene->addChild(sprite);
  }
  EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
  const Image& fast = drawing.frame();
  // The one-colour sprite covers the background where it lies.
  EXPECT_NE(pixel(fast, 12, 64 - 50)[0], 30);
}

// A picture stretched tall whose texel rows turn from plain to not and back, in runs long enough
// that rows stop being looked over for one texel for a while and then are again, and pictures
// near their height whose rows are partly known plain from the row before: each row draws what
// the general path draws, plain or not, however it was found.
TEST_F(DrawTest, RowsThatTurnPlainAndBackDrawWhatTheGeneralPathDraws) {
  // 16 x 12: rows 0-2 and 8-9 differ along them (their ends agree in rows 1 and 8), the rest
  // are plain, rows 3-7 in one colour and 10-11 in another.
  std::vector<std::uint32_t> texels(16 * 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool varied = y <= 2 || y == 8 || y == 9;
      const auto c = static_cast<std::uint32_t>((x * 29 + y * 71) & 0xFF);
      std::uint32_t t = varied ? (c << 24 | 0x00C0FFu) : y < 8 ? 0x604830A0u : 0x20A040FFu;
      if (varied && (y == 1 || y == 8) && (x == 0 || x == 15)) t = 0x604830A0u;
      texels[static_cast<std::size_t>(y * 16 + x)] = t;
    }
  }
  writeFile("turning.png", romgen::writePng(16, 12, texels));
  // Plain but for one texel of one row, near where the sprite's diagonal crosses it: drawn near
  // its height, each pixel row reads the lower texel row of the one before, and a triangle's
  // rows reach some texels further along as they go down, so a row seen plain over a shorter
  // reach is not over the next one's.
  for (int column = 18; column <= 30; column += 4) {
    std::vector<std::uint32_t> once(48 * 8, 0x604830A0u);
    once[static_cast<std::size_t>(4 * 48 + column)] = 0xF0E0D0FFu;
    writeFile("once" + std::to_string(column) + ".png", romgen::writePng(48, 8, once));
  }
  // Plain in one colour above and another below: a row plain over the reach but not in the
  // colour of the row next to it.
  std::vector<std::uint32_t> two(48 * 8, 0x604830A0u);
  std::fill(two.begin() + 4 * 48, two.end(), 0x20A040FFu);
  writeFile("two.png", romgen::writePng(48, 8, two));
  useView(64, 140);
  scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255), 64, 140));
  std::vector<SpriteCase> cases = {
      {"turning.png", 20.3f, 32.4f, 2.3f, 5.2f, Color3B(255, 255, 255), 255, false, false},
      {"turning.png", 44.6f, 31.7f, 2.7f, 5.3f, Color3B(200, 230, 90), 220, true, false},
      {"turning.png", 33.2f, 30.9f, 3.6f, -4.9f, Color3B(255, 255, 255), 190, false, true},
  };
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 2; ++j) {
      const float y = 5.6f + 11.0f * static_cast<float>(i * 2 + j);
      const char* const onces[] = {"once18.png", "once22.png", "once26.png", "once30.png"};
      cases.push_back({onces[i], 31.7f, y, 1.07f, j == 0 ? 1.13f : -0.93f, Color3B(255, 255, 255), 255, j == 1, i % 2 == 0});
      if (i < 2) cases.push_back({"two.png", 31.4f, y + 92.3f, 1.09f, j == 0 ? 1.11f : -0.94f, Color3B(255, 255, 255), 255, false, i == 0});
    }
  }
  addSprites(scene, cases);
  EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
}

// Pictures laid straight over along one texel row, eight pixels a step where the CPU has the
// lanes and four where not: magnified twice, near their size (a drawn target) and halved, white
// or tinted, rows whose texels differ and rows that agree, opaque, see-through and clear
// stretches, spans that start or end on the picture's edges (clamped) and past the view's, at
// one and three threads. Each draws what the general path draws.
TEST_F(DrawTest, RowSpansDrawWhatTheGeneralPathDrawsAtEitherLaneWidth) {
  // 64 x 12: opaque texels that differ at the left, see-through ones of every alpha (none, some,
  // all) in the middle, a clear stretch at the right, one opaque row that agrees with the next.
  std::vector<std::uint32_t> texels(64 * 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 64; ++x) {
      const auto c = static_cast<std::uint32_t>((x * 37 + y * 91) & 0xFF);
      const std::uint32_t rgb = c << 24 | ((c * 5 + 60) & 0xFFu) << 16 | ((255 - c) & 0xFFu) << 8;
      const std::uint32_t alpha = x < 20 || y == 6 ? 255u : x < 44 ? static_cast<std::uint32_t>((x * 53 + y * 17) % 5 * 255 / 4) : 0u;
      texels[static_cast<std::size_t>(y * 64 + x)] = (y == 7 ? texels[static_cast<std::size_t>(6 * 64 + x)] : rgb | alpha);
    }
  }
  writeFile("row.png", romgen::writePng(64, 12, texels));
  scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255), 64, 64));
  const Color3B white(255, 255, 255);
  const std::vector<SpriteCase> cases = {
      {"row.png", 32.3f, 40.6f, 2.0f, 1.7f, white, 255, true, false},
      {"row.png", -10.6f, 20.2f, 2.0f, 2.3f, white, 255, true, false},
      {"row.png", 30.0f, 50.0f, 1.0009f, 1.0f, white, 255, true, false},
      {"row.png", 32.45f, 30.2f, 1.0009f, 0.93f, white, 255, true, false},
      {"row.png", 40.7f, 8.4f, 0.5f, 1.4f, white, 255, true, false},
      {"row.png", 17.3f, 57.6f, 0.5f, 0.5f, white, 255, true, false},
      {"row.png", 52.1f, 14.9f, 0.5003f, 2.2f, white, 255, true, false},
      {"row.png", 61.4f, 44.3f, 1.9f, 1.2f, white, 255, true, false},
      {"row.png", 28.2f, 22.7f, 1.0009f, 1.3f, Color3B(200, 90, 250), 255, true, false},
      {"row.png", 12.6f, 34.1f, 2.0f, 0.8f, Color3B(250, 240, 60), 170, true, false},
      {"row.png", 47.3f, 52.8f, 0.5f, 1.9f, Color3B(90, 200, 140), 220, true, false},
      // At its size: on texel columns and rows (white, tinted, and cut by the view's left edge),
      // on columns between rows, and half a texel off.
      {"row.png", 20.0f, 45.0f, 1.0f, 1.0f, white, 255, true, false},
      {"row.png", 44.0f, 33.0f, 1.0f, 1.0f, Color3B(250, 160, 90), 230, true, false},
      {"row.png", 9.0f, 3.0f, 1.0f, 1.0f, white, 255, true, false},
      {"row.png", 36.0f, 26.4f, 1.0f, 1.0f, Color3B(120, 250, 200), 230, true, false},
      {"row.png", 30.5f, 12.0f, 1.0f, 1.0f, white, 255, true, false},
  };
  addSprites(scene, cases);
  // At its size over more than the picture, cut by the view on both sides: the texels past its
  // right end are its last ones.
  Sprite* past = Sprite::create("row.png", Rect(0.0f, 0.0f, 75.0f, 12.0f));
  ASSERT_NE(past, nullptr);
  past->setPosition(Vec2(36.5f, 58.0f));
  past->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
  scene->addChild(past);
  // Far into a wide picture, where the coarse grid of its texel positions rounds each step.
  std::vector<std::uint32_t> wideTexels(4096 * 2);
  for (std::size_t i = 0; i < wideTexels.size(); ++i) wideTexels[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0xFFu;
  writeFile("wide.png", romgen::writePng(4096, 2, wideTexels));
  Sprite* far = Sprite::create("wide.png", Rect(3000.0f, 0.0f, 60.0f, 2.0f));
  ASSERT_NE(far, nullptr);
  far->setPosition(Vec2(31.3f, 61.2f));
  far->setScale(1.000868f, 2.0f);
  far->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
  scene->addChild(far);
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "wide lanes" : "four lanes");
    drawing.setWideLanes(wide);
    for (const int threads : {1, 3}) {
      SCOPED_TRACE(threads);
      drawing.setDrawThreads(threads);
      EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
    }
  }
  drawing.setWideLanes(true);
  drawing.setDrawThreads(1);
  // The pictures show: the opaque left of the one magnified near the view's middle.
  EXPECT_NE(rgba(pixel(drawing.frame(), 2, 64 - 41)), rgba(pixel(drawing.frame(), 2, 64 - 2)));
}

// Pictures laid straight over at half and twice their size with their edges on whole pixels,
// where every weight across is 128, or 64 and 192 by turns: down by those weights too, by none
// and by others; white and tinted, flipped, cut by the view, and from pieces that start at the
// picture's left end or reach past its right one; and halved a quarter pixel off. Each draws
// what the general path draws, at either lane width.
TEST_F(DrawTest, RowSpansAtHalfAndTwiceTheSizeOnWholePixelsDrawWhatTheGeneralPathDraws) {
  // 64 x 12: opaque texels that differ at the left, see-through ones in the middle, a clear
  // stretch at the right, and two rows that agree.
  std::vector<std::uint32_t> texels(64 * 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 64; ++x) {
      const auto c = static_cast<std::uint32_t>((x * 37 + y * 91) & 0xFF);
      const std::uint32_t rgb = c << 24 | ((c * 5 + 61) & 0xFFu) << 16 | ((255 - c) & 0xFFu) << 8;
      const std::uint32_t alpha = x < 24 ? 255u : x < 50 ? static_cast<std::uint32_t>((x * 53 + y * 17) % 7 * 255 / 6) : 0u;
      texels[static_cast<std::size_t>(y * 64 + x)] = y == 5 ? 0x50A0F0FFu : rgb | alpha;
    }
  }
  for (int x = 0; x < 64; ++x) texels[static_cast<std::size_t>(4 * 64 + x)] = texels[static_cast<std::size_t>(5 * 64 + x)];
  writeFile("halves.png", romgen::writePng(64, 12, texels));
  scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255), 64, 64));
  const Color3B white(255, 255, 255);
  const std::vector<SpriteCase> cases = {
      // Halved: down by 128, by 64 and 192, by none, by others.
      {"halves.png", 20.0f, 10.0f, 0.5f, 0.5f, white, 255, true, false},
      {"halves.png", 44.0f, 20.0f, 0.5f, 2.0f, Color3B(200, 90, 250), 230, true, false},
      {"halves.png", 24.0f, 34.0f, 0.5f, 1.0f, white, 255, true, true},
      {"halves.png", 40.0f, 50.0f, 0.5f, 1.7f, Color3B(250, 240, 60), 255, true, false},
      // Halved a quarter pixel off: every weight across 0.
      {"halves.png", 20.25f, 58.0f, 0.5f, 0.5f, white, 255, true, false},
      // Doubled, wider than the view: the same.
      {"halves.png", 40.0f, 30.0f, 2.0f, 2.0f, white, 255, true, false},
      {"halves.png", 30.0f, 54.0f, 2.0f, 1.0f, Color3B(90, 200, 140), 200, true, true},
      {"halves.png", 26.0f, 6.0f, 2.0f, 0.5f, white, 255, true, false},
      {"halves.png", 36.0f, 44.0f, 2.0f, 1.3f, white, 255, true, false},
  };
  addSprites(scene, cases);
  // Pieces: halved reaching past the right end; doubled from the left end, and reaching past
  // the right one.
  struct Piece {
    Rect rect;
    float x, y, scale;
  };
  const Piece pieces[] = {
      {Rect(1.0f, 0.0f, 64.0f, 12.0f), 30.0f, 40.0f, 0.5f},
      {Rect(0.0f, 0.0f, 16.0f, 12.0f), 20.0f, 16.0f, 2.0f},
      {Rect(40.0f, 0.0f, 30.0f, 12.0f), 32.0f, 26.0f, 2.0f},
  };
  for (const Piece& p : pieces) {
    Sprite* sprite = Sprite::create("halves.png", p.rect);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(Vec2(p.x, p.y));
    sprite->setScale(p.scale);
    sprite->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    scene->addChild(sprite);
  }
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "wide lanes" : "four lanes");
    drawing.setWideLanes(wide);
    EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
  }
  drawing.setWideLanes(true);
}

#if defined(TOVIX2D_BYTE_HALVES)
// Of every pair of bytes (a, b), those whose lerp (a * (256 - f) + b * f) >> 8 the halvings miss:
// by 128, and by 64 or 192 per pixel as `by192Lanes` (a bit a pixel) picks them.
__attribute__((target("avx2"))) int halvingsThatMissTheLerp(bool halves, int by192Lanes) {
  alignas(32) std::int32_t picks[8];
  for (int k = 0; k < 8; ++k) picks[k] = (by192Lanes >> k & 1) != 0 ? -1 : 0;
  const __m256i by192 = _mm256_load_si256(reinterpret_cast<const __m256i*>(picks));
  int missed = 0;
  for (int a = 0; a < 256; ++a) {
    for (int b0 = 0; b0 < 256; b0 += 32) {
      alignas(32) std::uint8_t bs[32];
      for (int k = 0; k < 32; ++k) bs[k] = static_cast<std::uint8_t>(b0 + k);
      const __m256i av = _mm256_set1_epi8(static_cast<char>(a));
      const __m256i bv = _mm256_load_si256(reinterpret_cast<const __m256i*>(bs));
      alignas(32) std::uint8_t out[32];
      _mm256_store_si256(reinterpret_cast<__m256i*>(out), halves ? halveEights(av, bv) : quarterEights(av, bv, by192));
      for (int k = 0; k < 32; ++k) {
        const int f = halves ? 128 : (by192Lanes >> (k / 4) & 1) != 0 ? 192 : 64;
        missed += out[k] != (a * (256 - f) + bs[k] * f) >> 8;
      }
    }
  }
  return missed;
}

// Lerps by multiples of 64 as chains of floor averages give the lerp's bytes exactly, for every
// pair of bytes, each pixel by its own weight.
TEST(ByteHalvesTest, HalvingsAreTheLerpsByMultiplesOf64) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no eight-pixel lanes on this CPU";
  struct Case {
    const char* what;
    bool halves;
    int by192Lanes;
  };
  const Case cases[] = {
      {"by 128", true, 0},
      {"every pixel by 64", false, 0x00},
      {"every pixel by 192", false, 0xFF},
      {"by turns from 64", false, 0xAA},
      {"by turns from 192", false, 0x55},
      {"mixed", false, 0x1D},
  };
  for (const Case& c : cases) EXPECT_EQ(halvingsThatMissTheLerp(c.halves, c.by192Lanes), 0) << c.what;
}
#endif

// The same for the loops made per kind of span and the clips kept to their stencil's bounds:
// tinted and scaled sprites, a straight-alpha one, a label, a clip inside a clip reaching past
// it, a clip whose content lies outside its band, a stencil cut by its alpha threshold and an
// inverted clip.
TEST_F(DrawTest, SpanLoopsAndBoundedClipsDrawWhatTheGeneralPathDraws) {
  std::vector<std::uint32_t> mixed = arrowPixels();
  for (std::size_t i = 0; i < mixed.size(); i += 3) mixed[i] = (i % 2 == 0) ? 0x80808040u : 0x00000000u;
  writeFile("mixed.png", romgen::writePng(16, 8, mixed));
  scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255), 64, 64));
  Sprite* tinted = Sprite::create("mixed.png");
  tinted->setColor(Color3B(200, 120, 40));
  tinted->setScale(1.7f);
  tinted->setPosition(Vec2(18.3f, 50.6f));
  scene->addChild(tinted);
  Sprite* straight = Sprite::create("mixed.png");
  straight->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
  straight->setOpacity(150);
  straight->setPosition(Vec2(44, 50));
  scene->addChild(straight);
  Label* label = Label::createWithTTF("Ag", kFontFile, 13);
  label->setTextColor(Color4B(250, 240, 10, 255));
  label->setPosition(Vec2(12.4f, 8.2f));
  scene->addChild(label);

  const auto band = [](float x0, float y0, float x1, float y1) {
    DrawNode* shape = DrawNode::create();
    shape->drawSolidRect(Vec2(x0, y0), Vec2(x1, y1), Color4F(1, 1, 1, 1));
    return shape;
  };
  ClippingNode* outer = ClippingNode::create(band(4, 20, 60, 40));
  outer->addChild(LayerColor::create(Color4B(0, 200, 0, 180), 64, 64));
  ClippingNode* inner = ClippingNode::create(band(30, 10, 50, 36));
  Sprite* innerSprite = Sprite::create("mixed.png");
  innerSprite->setRotation(20.0f);
  innerSprite->setPosition(Vec2(40, 30));
  inner->addChild(innerSprite);
  outer->addChild(inner);
  scene->addChild(outer);
  ClippingNode* empty = ClippingNode::create(band(0, 0, 64, 6));
  Sprite* away = Sprite::create("mixed.png");
  away->setPosition(Vec2(30, 40));
  empty->addChild(away);
  scene->addChild(empty);
  Sprite* stencilSprite = Sprite::create("mixed.png");
  stencilSprite->setPosition(Vec2(52, 12));
  ClippingNode* cut = ClippingNode::create(stencilSprite);
  cut->setAlphaThreshold(0.5f);
  cut->addChild(LayerColor::create(Color4B(255, 0, 255, 255), 64, 64));
  scene->addChild(cut);
  ClippingNode* inverted = ClippingNode::create(band(0, 58, 32, 64));
  inverted->setInverted(true);
  inverted->addChild(LayerColor::create(Color4B(10, 10, 10, 100), 64, 64));
  scene->addChild(inverted);

  drawing.setFastSpans(false);
  const Image general = draw();
  drawing.setFastSpans(true);
  const Image& fast = draw();
  ASSERT_EQ(fast.width, general.width);
  ASSERT_EQ(fast.height, general.height);
  int differ = 0;
  for (std::size_t i = 0; i < fast.pixels.size(); ++i) differ += fast.pixels[i] != general.pixels[i];
  EXPECT_EQ(differ, 0) << "bytes that differ between the two paths";
  // The clipped green band shows inside the outer clip and not above it.
  EXPECT_GT(pixel(fast, 10, 64 - 30)[1], pixel(fast, 10, 64 - 45)[1] + 60);
  // The second frame of the same renderer draws what the first did, spares and all.
  const Image again = draw();
  differ = 0;
  for (std::size_t i = 0; i < fast.pixels.size(); ++i) differ += again.pixels[i] != general.pixels[i];
  EXPECT_EQ(differ, 0) << "bytes that differ in the next frame";
}

// Triangles big enough to be drawn by bands of rows on several threads draw the bytes one
// thread draws, by the direct paths and by the general one: a 64 x 64 design on a 256 x 256
// frame, so every piece covers many bands. A full-size layer, a see-through one, a sprite
// stretched and filtered, a turned one, a label, a clip with a stencil of its own alpha and an
// inverted one, and a target's picture drawn larger over the screen, as a blur's copy is.
TEST_F(DrawTest, BandsOfRowsDrawWhatOneThreadDraws) {
  view->setFrameSize(256, 256);
  view->setDesignResolutionSize(64, 64, ResolutionPolicy::EXACT_FIT);
  std::vector<std::uint32_t> mixed = arrowPixels();
  for (std::size_t i = 0; i < mixed.size(); i += 3) mixed[i] = (i % 2 == 0) ? 0x80808040u : 0x00000000u;
  writeFile("mixed.png", romgen::writePng(16, 8, mixed));
  scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255), 64, 64));
  LayerColor* seeThrough = LayerColor::create(Color4B(200, 10, 10, 128), 50, 40);
  seeThrough->setPosition(Vec2(5, 5));
  scene->addChild(seeThrough);
  Sprite* stretched = Sprite::create("mixed.png");
  stretched->setScale(3.3f, 5.1f);
  stretched->setColor(Color3B(200, 120, 40));
  stretched->setPosition(Vec2(30.3f, 40.6f));
  scene->addChild(stretched);
  Sprite* turned = Sprite::create("mixed.png");
  turned->setRotation(33.0f);
  turned->setScale(2.5f);
  turned->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
  turned->setPosition(Vec2(36, 20));
  scene->addChild(turned);
  Label* label = Label::createWithTTF("Ag", kFontFile, 13);
  label->setTextColor(Color4B(250, 240, 10, 255));
  label->setPosition(Vec2(12.4f, 8.2f));
  scene->addChild(label);
  // Small see-through pieces over one another, each far below a banded box alone: drawn
  // together, each row must still take them in their order.
  for (int i = 0; i < 48; ++i) {
    Sprite* piece = Sprite::create("mixed.png");
    piece->setScale(0.55f + 0.05f * static_cast<float>(i % 5));
    piece->setRotation(static_cast<float>(i * 7));
    piece->setColor(Color3B(static_cast<std::uint8_t>(40 + i * 4), 200, static_cast<std::uint8_t>(250 - i * 5)));
    piece->setOpacity(static_cast<std::uint8_t>(90 + i * 3));
    if (i % 3 == 0) piece->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    piece->setPosition(Vec2(6.0f + static_cast<float>(i) * 1.1f, 58.0f - static_cast<float>(i % 12) * 1.7f));
    scene->addChild(piece);
  }
  Sprite* stencilSprite = Sprite::create("mixed.png");
  stencilSprite->setScale(3.0f);
  stencilSprite->setPosition(Vec2(32, 44));
  ClippingNode* cut = ClippingNode::create(stencilSprite);
  cut->setAlphaThreshold(0.5f);
  cut->addChild(LayerColor::create(Color4B(255, 0, 255, 200), 64, 64));
  scene->addChild(cut);
  DrawNode* circle = DrawNode::create();
  circle->drawSolidCircle(Vec2(30, 30), 22, 0, 40, Color4F(1, 1, 1, 1));
  ClippingNode* inverted = ClippingNode::create(circle);
  inverted->setInverted(true);
  inverted->addChild(LayerColor::create(Color4B(10, 10, 10, 100), 64, 64));
  scene->addChild(inverted);
  RefPtr<FrameBuffer> fbo;
  RenderTarget* target = nullptr;
  ASSERT_NE(cameraIntoTarget(fbo, target, 40, 24, Color4F(0.0f, 0.3f, 0.0f, 0.5f)), nullptr);
  LayerColor* inTarget = LayerColor::create(Color4B(250, 200, 0, 255), 30, 30);
  inTarget->setPosition(Vec2(10, 10));
  inTarget->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  scene->addChild(inTarget);
  Sprite* copy = Sprite::createWithTexture(target->getTexture());
  copy->setFlippedY(true);
  copy->setScale(1.7f, 2.3f);
  copy->setOpacity(180);
  copy->setPosition(Vec2(32, 30));
  scene->addChild(copy);

  struct Case {
    int threads;
    bool fastSpans;
  };
  const Case cases[] = {{2, true}, {3, true}, {4, true}, {7, true}, {8, true}, {4, false}, {3, false}, {8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.threads << " threads, " << (c.fastSpans ? "direct" : "general") << " paths");
    EXPECT_EQ(bytesTheBandsDiffer(c.threads, c.fastSpans), 0) << "bytes that differ from one thread's";
  }
  // The pieces are on the picture: not a blank frame compared with itself.
  const Image& image = drawing.frame();
  std::vector<std::uint32_t> colours;
  for (std::size_t i = 0; i < image.pixels.size() && colours.size() < 32; i += 4) {
    std::uint32_t c = 0;
    std::memcpy(&c, image.pixels.data() + i, 4);
    if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
  }
  EXPECT_GE(colours.size(), 32u);
  // The same renderer drawn by one thread again after several: the bytes do not drift.
  drawing.setDrawThreads(4);
  const Image banded = draw();
  drawing.setDrawThreads(1);
  EXPECT_EQ(draw().pixels, banded.pixels);
  // A renderer left to choose its count of threads tries each count in its first frames and
  // another every so often, leaving the others asleep: every frame is one thread's bytes.
  SoftwareRenderer choosing;
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    stretched->setPosition(Vec2(30.3f + static_cast<float>(i % 7), 40.6f));
    draw();
    ASSERT_EQ(bytesAnotherRendererDiffers(choosing), 0) << "bytes that differ from one thread's";
  }
}

// What the renderer says of its count of threads: the default's choice, which starts from one
// thread, until a count is set, then the count set (within 1 to 16, as the bands take it).
TEST_F(DrawTest, TellsTheCountOfThreadsItDrawsWith) {
  SoftwareRenderer drawing;
  EXPECT_EQ(drawing.drawThreads(), 1) << "the default's first choice";
  struct Case {
    int set;
    int drawn;
  } const cases[] = {{3, 3}, {1, 1}, {0, 1}, {40, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.set << " set");
    drawing.setDrawThreads(c.set);
    EXPECT_EQ(drawing.drawThreads(), c.drawn);
  }
}

// Clears big enough to be shared by the bands leave the bytes one thread leaves, frame after
// frame: renderers of 2, 3 and 8 threads kept beside one of one thread while a target's drawn
// area grows and shrinks, its clear colour changes and the screen's does.
TEST_F(DrawTest, ClearsByBandsLeaveWhatOneThreadLeaves) {
  view->setFrameSize(512, 512);
  view->setDesignResolutionSize(64, 64, ResolutionPolicy::EXACT_FIT);
  RefPtr<FrameBuffer> fbo;
  RenderTarget* target = nullptr;
  ASSERT_NE(cameraIntoTarget(fbo, target, 320, 256, Color4F(0.0f, 0.0f, 1.0f, 1.0f)), nullptr);
  LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 20, 20);
  red->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  scene->addChild(red);
  // The target over the lower left of the screen, the screen's clear beside it.
  Sprite* shown = Sprite::createWithTexture(target->getTexture());
  shown->setFlippedY(true);
  shown->setAnchorPoint(Vec2(0, 0));
  shown->setScale(0.15f, 0.2f);
  scene->addChild(shown);
  std::vector<Beside> others = renderersOf({2, 3, 8});
  drawing.setDrawThreads(1);
  const auto screenClear = [&](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    drawing.setClearColor(r, g, b, 255);
    for (Beside& other : others) other.renderer->setClearColor(r, g, b, 255);
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    // Target points (design units) at its lower left, middle and upper right; the screen's clear.
    int lowerLeft[3];
    int middle[3];
    int upperRight[3];
    int screen[3];
  };
  const Step steps[] = {
      {"red drawn lower left", [] {}, {255, 0, 0}, {0, 0, 255}, {0, 0, 255}, {0, 0, 0}},
      {"red over all of it", [&] { red->setContentSize(Size(64, 64)); }, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {0, 0, 0}},
      {"red shrunk to the upper right",
       [&] {
         red->setContentSize(Size(10, 10));
         red->setPosition(Vec2(50, 50));
       },
       {0, 0, 255},
       {0, 0, 255},
       {255, 0, 0},
       {0, 0, 0}},
      {"a green clear", [&] { fbo->setClearColor(Color4F(0.0f, 1.0f, 0.0f, 1.0f)); }, {0, 255, 0}, {0, 255, 0}, {255, 0, 0},
       {0, 0, 0}},
      {"a grey screen", [&] { screenClear(90, 90, 90); }, {0, 255, 0}, {0, 255, 0}, {255, 0, 0}, {90, 90, 90}},
      {"nothing drawn into it", [&] { red->setVisible(false); }, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}, {90, 90, 90}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const Image& image = draw();
    expectTheSameFrameBeside(others);
    const auto expectColour = [&](float x, float y, const int (&rgb)[3]) {
      const std::uint8_t* p = pixel(image, static_cast<int>(x * 8.0f), static_cast<int>((64.0f - y) * 8.0f));
      EXPECT_NEAR(p[0], rgb[0], 2) << x << "," << y;
      EXPECT_NEAR(p[1], rgb[1], 2) << x << "," << y;
      EXPECT_NEAR(p[2], rgb[2], 2) << x << "," << y;
    };
    // Target design point (x, y) lands at (0.75 x, 0.8 y) on the screen.
    expectColour(0.75f * 5.0f, 0.8f * 5.0f, step.lowerLeft);
    expectColour(0.75f * 30.0f, 0.8f * 30.0f, step.middle);
    expectColour(0.75f * 55.0f, 0.8f * 55.0f, step.upperRight);
    expectColour(60.0f, 60.0f, step.screen);
  }
}

// Spans of one colour, laid on four or eight pixels at a time, draw what the general path draws
// byte for byte: flat rectangles and one-colour sprites, opaque, see-through, clear and with
// colours past their alpha, under both over blends, a pixel to many wide (the lanes' tails),
// over a picture that differs from pixel to pixel.
TEST_F(DrawTest, OneColourSpansLaidOnTogetherDrawWhatTheGeneralPathDraws) {
  std::vector<std::uint32_t> mixed = arrowPixels();
  for (std::size_t i = 0; i < mixed.size(); i += 3) mixed[i] = (i % 2 == 0) ? 0x80808040u : 0x30C0F0E0u;
  writeFile("mixed.png", romgen::writePng(16, 8, mixed));
  writeFile("one.png", romgen::writePng(8, 8, true, 0xC08040A0u));
  Sprite* under = Sprite::create("mixed.png");
  under->setScale(4.0f, 8.0f);
  under->setPosition(Vec2(32, 32));
  scene->addChild(under);
  struct Case {
    Color4B colour;
    bool premultiplied;
    bool sprite;
  };
  const Case cases[] = {
      {Color4B(50, 150, 230, 255), true, false},  {Color4B(50, 150, 230, 255), false, false},
      {Color4B(70, 20, 100, 128), true, false},   {Color4B(230, 50, 50, 100), true, false},
      {Color4B(240, 250, 30, 255), true, false},  {Color4B(230, 200, 50, 100), false, false},
      {Color4B(230, 50, 50, 0), false, false},    {Color4B(0, 0, 0, 0), true, false},
      {Color4B(120, 120, 120, 0), true, false},   {Color4B(255, 255, 255, 1), false, false},
      {Color4B(255, 255, 255, 255), true, true},  {Color4B(200, 100, 255, 180), true, true},
      {Color4B(200, 100, 255, 180), false, true},
  };
  const float widths[] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 7.0f, 9.0f, 13.4f, 30.7f};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << int{c.colour.r} << "," << int{c.colour.g} << "," << int{c.colour.b}
                                    << "," << int{c.colour.a} << (c.premultiplied ? " premultiplied" : " straight")
                                    << (c.sprite ? " sprite" : " rectangle"));
    scene->removeChildByName("spans");
    Node* spans = Node::create();
    spans->setName("spans");
    float y = 1.3f;
    for (const float w : widths) {
      const BlendFunc blend = c.premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
      if (c.sprite) {
        Sprite* sprite = Sprite::create("one.png");
        sprite->setAnchorPoint(Vec2(0.0f, 0.0f));
        sprite->setScale(w / 8.0f, 0.6f);
        sprite->setPosition(Vec2(2.4f + y, y));
        sprite->setColor(Color3B(c.colour.r, c.colour.g, c.colour.b));
        sprite->setOpacity(c.colour.a);
        sprite->setBlendFunc(blend);
        spans->addChild(sprite);
      } else {
        auto* rect = createAutoreleased<RawRectangle>(c.colour, blend, w, 5.0f);
        ASSERT_NE(rect, nullptr);
        rect->setPosition(Vec2(2.4f + y, y));
        spans->addChild(rect);
      }
      y += 6.9f;
    }
    scene->addChild(spans);
    for (const bool wide : {true, false}) {
      SCOPED_TRACE(wide ? "wide lanes" : "four lanes");
      drawing.setWideLanes(wide);
      EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
    }
    drawing.setWideLanes(true);
  }
}

// Spans of texels, laid on four pixels at a time, draw what the general path draws byte for
// byte, in four lanes and in eight: along one texel row, turned (filtered in u and v), at their
// size on texel rows and between them, white and tinted, see-through, under both over blends, the nearest texel, a target's picture (kept bottom row
// first), inside a clip's mask, from a pixel to many wide (the lanes' tails) and reaching past
// the picture's edges. The texels hold clear ones with and without colour, opaque ones, ones
// between, colours past their alpha and runs of one texel.
TEST_F(DrawTest, TexelSpansLaidOnTogetherDrawWhatTheGeneralPathDraws) {
  useView(128, 128);
  const std::uint8_t alphas[16] = {255, 255, 255, 0, 0, 128, 200, 255, 255, 60, 255, 255, 1, 254, 255, 255};
  std::vector<std::uint32_t> texels(16 * 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      std::uint32_t r = static_cast<std::uint32_t>(16 * x + 3 * y);
      std::uint32_t g = static_cast<std::uint32_t>(255 - 12 * x);
      std::uint32_t b = static_cast<std::uint32_t>(40 + 25 * y);
      // A run of one texel over two rows: its lerps need not be done.
      if (y >= 5 && y <= 6 && x >= 7) r = g = b = 90;
      std::uint32_t texel = r << 24 | g << 16 | b << 8 | alphas[x];
      if (y == 7 && x == 3) texel = 0;
      texels[static_cast<std::size_t>(y * 16 + x)] = texel;
    }
  }
  writeFile("lanes.png", romgen::writePng(16, 8, texels));
  std::vector<std::uint32_t> mixed = arrowPixels();
  for (std::size_t i = 0; i < mixed.size(); i += 3) mixed[i] = (i % 2 == 0) ? 0x80808040u : 0x30C0F0E0u;
  writeFile("mixed.png", romgen::writePng(16, 8, mixed));

  enum class Kind { ROW, TURNED, UNSCALED };
  struct Case {
    const char* what;
    Kind kind;
    bool target;
    float scaleY;
    Color3B tint;
    std::uint8_t opacity;
    bool straight, nearest, clipped;
    // At its size: moved up by this part of a pixel, off its texel rows.
    float offRows = 0.0f;
  };
  const Color3B white(255, 255, 255);
  const Case cases[] = {
      {"a row, white", Kind::ROW, false, 1.3f, white, 255, false, false, false},
      {"a row, white, straight", Kind::ROW, false, 2.1f, white, 255, true, false, false},
      {"a row, tinted", Kind::ROW, false, 1.7f, Color3B(200, 120, 40), 255, false, false, false},
      {"a row, tinted, see-through, straight", Kind::ROW, false, 1.2f, Color3B(90, 250, 160), 140, true, false, false},
      {"a row, clear", Kind::ROW, false, 1.5f, Color3B(90, 250, 160), 0, false, false, false},
      {"a row, nearest", Kind::ROW, false, 2.3f, Color3B(255, 200, 100), 200, false, true, false},
      {"a row, clipped", Kind::ROW, false, 1.4f, Color3B(230, 80, 255), 220, false, false, true},
      {"a row, clipped, straight", Kind::ROW, false, 1.1f, white, 255, true, false, true},
      {"a row of a target", Kind::ROW, true, 1.6f, white, 255, true, false, false},
      {"a row of a target, tinted", Kind::ROW, true, 2.2f, Color3B(120, 255, 200), 170, false, false, false},
      {"a row of a target, premultiplied", Kind::ROW, true, 1.3f, white, 255, false, false, false},
      {"a row of a target, premultiplied, clipped", Kind::ROW, true, 1.8f, Color3B(250, 160, 90), 230, false, false, true},
      {"turned, white", Kind::TURNED, false, 1.3f, white, 255, false, false, false},
      {"turned, tinted, straight", Kind::TURNED, false, 1.8f, Color3B(250, 120, 60), 200, true, false, false},
      {"turned, nearest, clipped", Kind::TURNED, false, 1.4f, Color3B(100, 100, 255), 255, false, true, true},
      {"turned, a target", Kind::TURNED, true, 1.9f, Color3B(255, 230, 210), 120, true, false, false},
      {"turned, a target, premultiplied", Kind::TURNED, true, 1.5f, white, 255, false, false, false},
      {"at its size, tinted", Kind::UNSCALED, false, 1.0f, Color3B(200, 120, 40), 255, false, false, false},
      {"at its size, see-through", Kind::UNSCALED, false, 1.0f, white, 100, false, false, false},
      {"at its size, white, straight", Kind::UNSCALED, false, 1.0f, white, 255, true, false, false},
      {"at its size, tinted, straight, clipped", Kind::UNSCALED, false, 1.0f, Color3B(90, 250, 160), 180, true, false, true},
      {"between rows, white, straight", Kind::UNSCALED, false, 1.0f, white, 255, true, false, false, 0.3f},
      {"between rows, tinted", Kind::UNSCALED, false, 1.0f, Color3B(200, 120, 40), 255, false, false, false, 0.55f},
      {"between rows, see-through", Kind::UNSCALED, false, 1.0f, white, 100, false, false, false, 0.8f},
      {"between rows, tinted, straight, clipped", Kind::UNSCALED, false, 1.0f, Color3B(90, 250, 160), 180, true, false, true, 0.4f},
      {"between rows, nearest", Kind::UNSCALED, false, 1.0f, Color3B(255, 200, 100), 200, true, true, false, 0.6f},
      {"between rows of a target, straight", Kind::UNSCALED, true, 1.0f, white, 255, true, false, false, 0.3f},
      {"between rows of a target, tinted", Kind::UNSCALED, true, 1.0f, Color3B(120, 255, 200), 230, false, false, false, 0.7f},
      {"a rounding off its rows, tinted, straight", Kind::UNSCALED, false, 1.0f, Color3B(250, 160, 90), 230, true, false, false, 0.001f},
  };
  // Widths in pixels, scaled ones drawn from the whole picture, ones at their size from its left.
  const float scaledWidths[] = {1.4f, 2.3f, 3.0f, 4.6f, 5.2f, 7.7f, 9.1f, 13.4f, 17.0f, 30.7f, 45.3f, 61.0f};
  const float unscaledWidths[] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 9.0f, 11.0f, 13.0f, 15.0f, 16.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene->removeAllChildren();
    Sprite* under = Sprite::create("mixed.png");
    under->setScale(8.0f, 16.0f);
    under->setPosition(Vec2(64, 64));
    scene->addChild(under);
    Texture2D* picture = nullptr;
    RefPtr<FrameBuffer> fbo;
    if (c.target) {
      fbo = FrameBuffer::create(1, 16, 8);
      ASSERT_TRUE(fbo);
      RenderTarget* target = RenderTarget::create(16, 8);
      ASSERT_TRUE(fbo->attachRenderTarget(target));
      fbo->setClearColor(Color4F(0.1f, 0.3f, 0.8f, 0.5f));
      // The target's texels are the volume's units.
      Camera* intoTarget = Camera::createOrthographic(16.0f, 8.0f, 0.0f, 1.0f);
      ASSERT_NE(intoTarget, nullptr);
      intoTarget->setCameraFlag(CameraFlag::USER1);
      intoTarget->setDepth(-1);
      intoTarget->setFrameBufferObject(fbo.get());
      scene->addChild(intoTarget);
      Sprite* inTarget = Sprite::create("lanes.png");
      inTarget->setPosition(Vec2(10, 3));
      inTarget->setRotation(30.0f);
      inTarget->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
      scene->addChild(inTarget);
      // Written as it is: clear texels with colour, which the premultiplied blend lays past
      // their alpha, as it does the see-through clear colour's blue.
      auto* clearColour = createAutoreleased<RawRectangle>(Color4B(200, 100, 50, 0), BlendFunc::DISABLE, 5.0f, 8.0f);
      ASSERT_NE(clearColour, nullptr);
      clearColour->setPosition(Vec2(11, 0));
      clearColour->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
      scene->addChild(clearColour);
      picture = target->getTexture();
    } else {
      picture = Sprite::create("lanes.png")->getTexture();
    }
    if (c.nearest) {
      picture->setAliasTexParameters();
    } else {
      picture->setAntiAliasTexParameters();
    }
    Node* spans = Node::create();
    int n = 0;
    for (const float w : c.kind == Kind::UNSCALED ? unscaledWidths : scaledWidths) {
      Sprite* sprite = Sprite::createWithTexture(picture);
      // At its size up to the picture's right edge or from its left.
      if (c.kind == Kind::UNSCALED) sprite->setTextureRect(Rect(n % 2 == 0 ? 16.0f - w : 0.0f, 0, w, 8));
      sprite->setFlippedY(c.target);
      sprite->setAnchorPoint(Vec2(0.0f, 0.0f));
      const float x = (n % 2 == 0 ? 1.0f : 65.0f);
      const float y = 2.0f + static_cast<float>(n / 2) * 21.0f;
      if (c.kind == Kind::UNSCALED) {
        sprite->setPosition(Vec2(x + static_cast<float>(n % 3), y + c.offRows));
      } else {
        sprite->setScale(w / 16.0f, c.scaleY);
        sprite->setPosition(Vec2(x + 0.37f * static_cast<float>(n), y + 0.29f * static_cast<float>(n)));
        if (c.kind == Kind::TURNED) sprite->setRotation(7.0f + 3.0f * static_cast<float>(n));
      }
      sprite->setColor(c.tint);
      sprite->setOpacity(c.opacity);
      sprite->setBlendFunc(c.straight ? BlendFunc::ALPHA_NON_PREMULTIPLIED : BlendFunc::ALPHA_PREMULTIPLIED);
      spans->addChild(sprite);
      ++n;
    }
    if (c.clipped) {
      DrawNode* circle = DrawNode::create();
      circle->drawSolidCircle(Vec2(64, 64), 52, 0, 48, Color4F(1, 1, 1, 1));
      ClippingNode* clip = ClippingNode::create(circle);
      clip->addChild(spans);
      scene->addChild(clip);
    } else {
      scene->addChild(spans);
    }
    for (const bool wide : {true, false}) {
      SCOPED_TRACE(wide ? "wide lanes" : "four lanes");
      drawing.setWideLanes(wide);
      EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
    }
    drawing.setWideLanes(true);
  }
}

// A picture at its size on whole pixels shows its texels as they are; moved by half a pixel,
// each pixel is the filter's mean of the two texels about its centre (the first one's edge
// repeats outwards), by either path.
TEST_F(DrawTest, APictureAtItsSizeIsFilteredOffWholePixels) {
  writeFile("bars.png", romgen::writePng(4, 1, {0x000000FFu, 0xC8C8C8FFu, 0x000000FFu, 0xC8C8C8FFu}));
  struct Case {
    float x;
    int red[4];
  };
  const Case cases[] = {{8.0f, {0, 200, 0, 200}}, {8.5f, {0, 100, 100, 100}}};
  for (const bool fast : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(fast ? "direct paths" : "general path") + ", at x " + std::to_string(c.x));
      scene->removeAllChildren();
      Sprite* bars = Sprite::create("bars.png");
      bars->setAnchorPoint(Vec2(0.0f, 0.0f));
      bars->setPosition(Vec2(c.x, 10.0f));
      scene->addChild(bars);
      drawing.setFastSpans(fast);
      const Image& picture = draw();
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(pixel(picture, 8 + k, 53)[0], c.red[k], 1) << "pixel " << k;
    }
  }
  drawing.setFastSpans(true);
}

// Groups of values stepped without the chain of adds are the very floats the adds give: over
// binades crossed both ways, steps the grid rounds (and one it rounds to a tie), values too
// small for the rule, a falling step that ends a group on a binade's first value, and huge or
// non-finite ones.
TEST(SerialStepsTest, GroupsAreTheFloatsOfSerialAdds) {
  struct Case {
    const char* what;
    float start, step;
  };
  const float grid14 = std::ldexp(1.0f, -9);  // the grid of [2^14, 2^15)
  const Case cases[] = {
      {"a target drawn near its size", -128.0f, 255.787216f},
      {"whole texels", -128.0f, 256.0f},
      {"a picture drawn twice its size", -64.0f, 128.0f},
      {"halved", 130.0f, 512.0f},
      {"magnified, an odd step", 40832.0f, 94.863708f},
      {"a fine step past many binades", 0.3f, 35.573376f},
      {"falling through binades", 262100.5f, -355.750977f},
      {"rising from below zero", -3000.25f, 17.1f},
      {"a step the coarse grids drop", 16384.0f, 0.0001f},
      // 2^-10 is half the grid of [2^14, 2^15): each add rounds to even, by the value's last bit.
      {"a tie from an odd value", 16384.0f + grid14, std::ldexp(1.0f, -10)},
      {"a tie from an even value", 16384.0f, std::ldexp(1.0f, -10)},
      // The eighth add from here lands just under 1024, on the finer grid below it.
      {"a falling step onto a binade's start", 1048.0f + std::ldexp(1.0f, -10),
       -(3.0f + std::ldexp(1.0f, -13) + 0.75f * std::ldexp(1.0f, -14))},
      {"tiny values", 1.0e-39f, 1.0e-41f},
      {"near the top of the floats", 3.0e38f, 1.0e37f},
      {"a step of zero", 77.7f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const int lanes : {4, 8}) {
      SerialSteps steps(c.step);
      float serial = c.start;
      float grouped = c.start;
      float out[8];
      int differ = 0;
      for (int group = 0; group < 600; ++group) {
        grouped = lanes == 4 ? steps.next<4>(grouped, out) : steps.next<8>(grouped, out);
        for (int k = 0; k < lanes; ++k) {
          differ += std::memcmp(&out[k], &serial, 4) != 0;
          serial += c.step;
        }
        differ += std::memcmp(&grouped, &serial, 4) != 0;
        // Each group starts from the adds' value, as a span's loop goes on from its own.
        grouped = serial;
      }
      EXPECT_EQ(differ, 0) << lanes << " lanes";
    }
  }
}

}  // namespace tovix2d::test
