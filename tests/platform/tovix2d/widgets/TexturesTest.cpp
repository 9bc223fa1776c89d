// Textures from PNG headers, sprite sheets and the geometry of sprites.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "WidgetsFixture.h"
#include "romgen/SpriteSheetWriter.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/renderer/TextureCache.h"

namespace tovix2d::test {
namespace {

using TextureCacheTest = WidgetTest;

// Both images have unequal sides, so swapped width and height would show. The last argument of
// writePng decides the alpha channel and with it the expected pixel format.
TEST_F(TextureCacheTest, SizesTexturesFromThePngHeaderAndSharesThem) {
  writePng("2D/textures/a.png", 64, 32, true);
  writePng("2D/textures/b.png", 5, 7, false);
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* a = cache->addImage("2D/textures/a.png");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getPixelsWide(), 64);
  EXPECT_EQ(a->getPixelsHigh(), 32);
  EXPECT_TRUE(a->hasPremultipliedAlpha());
  EXPECT_EQ(a->getPixelFormat(), Texture2D::PixelFormat::RGBA8888);
  // The same name gives back the same object, so the count below is two after three addImage
  // calls.
  EXPECT_EQ(cache->addImage("2D/textures/a.png"), a);
  EXPECT_EQ(cache->getTextureForKey("2D/textures/a.png"), a);
  Texture2D* b = cache->addImage("2D/textures/b.png");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getPixelFormat(), Texture2D::PixelFormat::RGB888);
  EXPECT_EQ(cache->getCachedTextureCount(), 2u);
}

TEST_F(TextureCacheTest, GivesNoTextureForMissingOrBrokenImages) {
  writeFile("2D/textures/text.png", std::string("not a png at all, just text"));
  auto png = romgen::writePng(8, 8);
  // Twenty bytes hold the 8-byte signature, the header chunk's length and type (8) and the width
  // (4). The data ends just before the height, so the signature is right but the size cannot be
  // read.
  png.resize(20);
  writeFile("2D/textures/cut.png", png);
  TextureCache* cache = TextureCache::getInstance();
  EXPECT_EQ(cache->addImage("2D/textures/none.png"), nullptr);
  EXPECT_EQ(cache->addImage("2D/textures/text.png"), nullptr);
  EXPECT_EQ(cache->addImage("2D/textures/cut.png"), nullptr);
  EXPECT_EQ(cache->addImage(""), nullptr);
  // Failures leave no entry behind, not even an empty one.
  EXPECT_EQ(cache->getCachedTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadAnswersAtOnceWhenCachedOrMissingAndLaterOtherwise) {
  writePng("cached.png", 4, 4);
  writePng("fresh.png", 10, 20);
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* cached = cache->addImage("cached.png");
  std::vector<std::string> log;
  // Both callbacks run inside the addImageAsync call: the log is compared without a frame in
  // between. A missing file is answered with a null texture.
  cache->addImageAsync("cached.png", [&](Texture2D* t) { log.push_back(t == cached ? "cached" : "wrong"); });
  cache->addImageAsync("missing.png", [&](Texture2D* t) { log.push_back(t ? "wrong" : "missing"); });
  EXPECT_EQ(log, (std::vector<std::string>{"cached", "missing"}));

  Texture2D* got[2] = {nullptr, nullptr};
  cache->addImageAsync("fresh.png", [&](Texture2D* t) { got[0] = t; });
  // The second request joins the load already under way for that name, so one load is pending
  // although two callbacks wait.
  cache->addImageAsync("fresh.png", [&](Texture2D* t) { got[1] = t; });
  EXPECT_EQ(cache->getPendingLoadCount(), 1u);
  EXPECT_EQ(got[0], nullptr);
  // The read runs on a worker; its completion comes in a later frame.
  for (int i = 0; i < 2000 && got[1] == nullptr; ++i) {
    // The frame lets a finished read be delivered and the sleep gives the worker time. The loop
    // gives up after 2000 rounds, so a load that never completes fails the assertion below instead
    // of hanging.
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);
  EXPECT_EQ(got[0]->getPixelsHigh(), 20);
  EXPECT_EQ(cache->getTextureForKey("fresh.png"), got[0]);
}

// Covers two ways a pending callback can lose its target: being unbound by its key, and the cache
// being destroyed while the load may still be running.
TEST_F(TextureCacheTest, AsyncLoadOutlivingItsCacheOrItsCallbackIsDroppedSafely) {
  writePng("one.png", 4, 4);
  writePng("two.png", 4, 4);
  bool called = false;
  TextureCache::getInstance()->addImageAsync("one.png", [&](Texture2D*) { called = true; }, "key");
  TextureCache::getInstance()->unbindImageAsync("key");
  TextureCache::getInstance()->addImageAsync("two.png", [&](Texture2D*) { called = true; });
  TextureCache::destroyInstance();
  // Without these frames a late completion would have no chance to arrive, and the check below
  // would pass without proving anything.
  frames(60);
  EXPECT_FALSE(called);
}

class SpriteFrameCacheTest : public WidgetTest {
protected:
  // Writes a sheet of two frames with its image beside it. The first is trimmed, upright and has
  // an alias; the second is untrimmed and stored turned. The format number is passed on to the
  // sheet writer.
  void writeSheet(const std::string& name, int format) {
    romgen::SpriteSheetWriter w(name + ".png", format);
    w.setTextureSize(256, 128);
    romgen::SpriteSheetWriter::Frame f;
    f.name = "btn_ok.png";
    f.x = 2;
    f.y = 4;
    f.width = 100;
    f.height = 40;
    f.sourceWidth = 110;
    f.sourceHeight = 44;
    f.offsetX = 1;
    f.offsetY = -1;
    f.aliases = {"ok_alias.png"};
    w.add(f);
    // The same Frame object is reused, so y stays 4 and whatever must not carry over is reset
    // below. The new x of 120 lies clear of the first frame's right edge at 2 + 100 = 102.
    f.name = "icon_turned.png";
    f.x = 120;
    f.width = 30;
    f.height = 20;
    f.rotated = true;
    // With a source size of zero the loaded frame reports its own 30 by 20 as the original size.
    f.sourceWidth = f.sourceHeight = 0;
    f.offsetX = f.offsetY = 0;
    f.aliases.clear();
    w.add(f);
    writeFile("2D/texture_pack/" + name + ".plist", w.text());
    // The size repeats the one given to setTextureSize, so image and sheet agree.
    writePng("2D/texture_pack/" + name + ".png", 256, 128);
  }
};

TEST_F(SpriteFrameCacheTest, LoadsASheetAndFindsFramesByName) {
  for (int format : {2, 3}) {
    const std::string name = "sheet" + std::to_string(format);
    writeSheet(name, format);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("2D/texture_pack/" + name + ".plist")) << format;
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("2D/texture_pack/" + name + ".plist"));
    SpriteFrame* ok = cache->getSpriteFrameByName("btn_ok.png");
    ASSERT_NE(ok, nullptr) << format;
    EXPECT_EQ(ok->getRect(), Rect(2, 4, 100, 40));
    EXPECT_EQ(ok->getOriginalSize(), Size(110, 44));
    EXPECT_EQ(ok->getOffset(), Vec2(1, -1));
    EXPECT_FALSE(ok->isRotated());
    ASSERT_NE(ok->getTexture(), nullptr);
    EXPECT_EQ(ok->getTexture()->getPixelsWide(), 256);
    SpriteFrame* turned = cache->getSpriteFrameByName("icon_turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOriginalSize(), Size(30, 20));
    // Aliases are found only with format 3; a format 2 sheet yields just the frame's own name.
    EXPECT_EQ(cache->getSpriteFrameByName("ok_alias.png") != nullptr, format == 3);
    EXPECT_EQ(cache->getSpriteFrameByName("nothing.png"), nullptr);
    // Both passes use the same frame names, so without this removal the second could find frames
    // left by the first.
    cache->removeSpriteFramesFromFile("2D/texture_pack/" + name + ".plist");
    EXPECT_EQ(cache->getSpriteFrameByName("btn_ok.png"), nullptr);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("2D/texture_pack/" + name + ".plist"));
  }
}

TEST_F(SpriteFrameCacheTest, SkipsFramesWithBrokenGeometryAndKeepsTheRest) {
  writePng("2D/texture_pack/bad.png", 64, 64);
  // Each entry after good.png breaks in its own way: a size with one number, a negative width,
  // letters for numbers, and no frame key at all.
  writeFile("2D/texture_pack/bad.plist",
            "<plist><dict><key>frames</key><dict>"
            "<key>good.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>"
            "<key>short.png</key><dict><key>frame</key><string>{{0,0},{8}}</string></dict>"
            "<key>negative.png</key><dict><key>frame</key><string>{{0,0},{-8,8}}</string></dict>"
            "<key>words.png</key><dict><key>frame</key><string>{{a,b},{c,d}}</string></dict>"
            "<key>none.png</key><dict></dict>"
            "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
            "<key>textureFileName</key><string>bad.png</string></dict></dict></plist>");
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  // Loading still succeeds, as a broken entry costs only itself.
  ASSERT_TRUE(cache->addSpriteFramesWithFile("2D/texture_pack/bad.plist"));
  EXPECT_NE(cache->getSpriteFrameByName("good.png"), nullptr);
  EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, AddsNothingWithoutItsTextureOrFromAnUnreadableSheet) {
  writeSheet("lost", 2);
  // Only the image goes; the sheet itself stays readable, so the failure comes from the texture
  // alone.
  std::filesystem::remove(root / "2D/texture_pack/lost.png");
  writeFile("2D/texture_pack/broken.plist", std::string("<plist><dict><key>frames</key>"));
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  EXPECT_FALSE(cache->addSpriteFramesWithFile("2D/texture_pack/lost.plist"));
  EXPECT_FALSE(cache->addSpriteFramesWithFile("2D/texture_pack/broken.plist"));
  EXPECT_FALSE(cache->addSpriteFramesWithFile("2D/texture_pack/absent.plist"));
  EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, UnusedFramesGoAndHeldOnesStay) {
  writeSheet("held", 2);
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithFile("2D/texture_pack/held.plist"));
  // This reference is what sets the frame apart from icon_turned.png, which only the cache holds
  // once the pool has let go.
  RefPtr<SpriteFrame> kept(cache->getSpriteFrameByName("btn_ok.png"));
  frame();  // the new frames leave the autorelease pool
  cache->removeUnusedSpriteFrames();
  EXPECT_EQ(cache->getSpriteFrameByName("btn_ok.png"), kept.get());
  EXPECT_EQ(cache->getSpriteFrameByName("icon_turned.png"), nullptr);
  // A sheet that lost frames loads again.
  EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("2D/texture_pack/held.plist"));
  // Loading again brings back the dropped frame, which works only because the sheet no longer
  // counts as loaded.
  EXPECT_TRUE(cache->addSpriteFramesWithFile("2D/texture_pack/held.plist"));
  EXPECT_NE(cache->getSpriteFrameByName("icon_turned.png"), nullptr);
}

using SpriteTest = WidgetTest;

TEST_F(SpriteTest, FromFileTakesTheImageSizeAndAMissingFileGivesNoSprite) {
  writePng("2D/textures/pic.png", 40, 30);
  Sprite* s = Sprite::create("2D/textures/pic.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(40, 30));
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 40, 30));
  EXPECT_EQ(s->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
  // writePng adds alpha by default, hence the premultiplied blending.
  EXPECT_EQ(s->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
  EXPECT_EQ(Sprite::create("2D/textures/none.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("unknown.png"), nullptr);
  // A sprite without a texture is valid, unlike one whose file is missing. Setting a missing file
  // on it afterwards leaves it with no size.
  Sprite* empty = Sprite::create();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getTexture(), nullptr);
  empty->setTexture("2D/textures/none.png");
  EXPECT_EQ(empty->getContentSize(), Size::ZERO);
}

TEST_F(SpriteTest, TextureRectSetsQuadCoordinatesAndFlipsSwapThem) {
  writePng("atlas.png", 200, 100);
  // In the 200 by 100 texture, u runs from 50/200 = 0.25 to 150/200 = 0.75 and v from 20/100 = 0.2
  // to 60/100 = 0.6. Texture rows count downwards, so the bottom corners have the larger v.
  Sprite* s = Sprite::create("atlas.png", Rect(50, 20, 100, 40));
  ASSERT_NE(s, nullptr);
  const auto& q = s->getQuad();
  EXPECT_FLOAT_EQ(q.bl.texCoords.u, 0.25f);
  EXPECT_FLOAT_EQ(q.bl.texCoords.v, 0.6f);
  EXPECT_FLOAT_EQ(q.tr.texCoords.u, 0.75f);
  EXPECT_FLOAT_EQ(q.tr.texCoords.v, 0.2f);
  EXPECT_EQ(q.tr.vertices, Vec3(100, 40, 0));
  s->setFlippedX(true);
  EXPECT_FLOAT_EQ(s->getQuad().bl.texCoords.u, 0.75f);
  EXPECT_FLOAT_EQ(s->getQuad().br.texCoords.u, 0.25f);
  s->setFlippedY(true);
  EXPECT_FLOAT_EQ(s->getQuad().bl.texCoords.v, 0.2f);
  // With stretching on, the quad fills the whole content size.
  s->setContentSize(Size(200, 80));
  EXPECT_EQ(s->getQuad().tr.vertices, Vec3(200, 80, 0));
  // Without stretching the rectangle keeps its 100 by 40 and is centred in 200 by 80: (200 - 100)
  // / 2 = 50 and (80 - 40) / 2 = 20 give the lower left corner.
  s->setStretchEnabled(false);
  EXPECT_EQ(s->getQuad().bl.vertices, Vec3(50, 20, 0));
  EXPECT_EQ(s->getQuad().tr.vertices, Vec3(150, 60, 0));
}

TEST_F(SpriteTest, TrimmedAndRotatedFramesKeepTheirUntrimmedSize) {
  writePng("sheet.png", 128, 128);
  Texture2D* t = TextureCache::getInstance()->addImage("sheet.png");
  Sprite* trimmed = Sprite::createWithSpriteFrame(
      SpriteFrame::createWithTexture(t, Rect(0, 0, 20, 10), false, Vec2(3, 1), Size(30, 16)));
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->getContentSize(), Size(30, 16));
  // The offset counts from centre to centre, so half the trimmed space is added: (30 - 20) / 2 = 5
  // and (16 - 10) / 2 = 3. Flipping negates only the offset on that axis, not the half space.
  EXPECT_EQ(trimmed->getOffsetPosition(), Vec2(3 + 5, 1 + 3));
  trimmed->setFlippedX(true);
  EXPECT_EQ(trimmed->getOffsetPosition(), Vec2(-3 + 5, 1 + 3));

  Sprite* rotated =
      Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(t, Rect(64, 0, 32, 16), true, Vec2::ZERO, Size(32, 16)));
  ASSERT_NE(rotated, nullptr);
  // Stored turned: the 32 wide rectangle runs 32 pixels down the texture.
  EXPECT_FLOAT_EQ(rotated->getQuad().br.texCoords.u, 0.5f);
  // The stored area is 16 wide and 32 high from x 64, so u spans 64/128 = 0.5 to 80/128 = 0.625
  // and v reaches 32/128 = 0.25. The sprite's bottom right lies at the area's lower left, its top
  // left on the right-hand side.
  EXPECT_FLOAT_EQ(rotated->getQuad().br.texCoords.v, 0.25f);
  EXPECT_FLOAT_EQ(rotated->getQuad().tl.texCoords.u, 0.625f);
}

TEST_F(SpriteTest, CentreRectSlicesTheContentIntoNineKeepingTheCorners) {
  writePng("panel.png", 30, 30);
  Sprite* s = Sprite::create("panel.png");
  ASSERT_NE(s, nullptr);
  s->setCenterRect(Rect(10, 10, 10, 10));
  EXPECT_EQ(s->getRenderMode(), Sprite::RenderMode::SLICE9);
  EXPECT_EQ(s->getCenterRectNormalized(), Rect(1.0f / 3, 1.0f / 3, 1.0f / 3, 1.0f / 3));
  s->setContentSize(Size(100, 50));
  const PolygonInfo& p = s->getPolygonInfo();
  // Four columns by four rows make 16 vertices; nine cells of two triangles need 9 * 6 = 54
  // indices.
  ASSERT_EQ(p.vertices.size(), 16u);
  EXPECT_EQ(p.indices.size(), 54u);
  EXPECT_TRUE(p.isValid());
  // Rows from the bottom, columns from the left: borders 10 wide, the middle stretched.
  const float xs[4] = {0, 10, 90, 100};
  // The far border starts at the size less 10, so at 50 - 10 = 40 here and 100 - 10 = 90 across.
  const float ys[4] = {0, 10, 40, 50};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      EXPECT_FLOAT_EQ(p.vertices[i * 4 + j].vertices.x, xs[j]);
      EXPECT_FLOAT_EQ(p.vertices[i * 4 + j].vertices.y, ys[i]);
    }
  }
  // Vertex 1 sits 10 pixels into the 30-pixel image, so the corner is drawn unstretched.
  EXPECT_NEAR(p.vertices[1].texCoords.u, 1.0f / 3, 1e-6);
  // Two borders of 10 do not fit into 10, so they shrink to 5 each instead of overlapping.
  s->setContentSize(Size(10, 10));
  EXPECT_FLOAT_EQ(s->getPolygonInfo().vertices[1].vertices.x, 5.0f);
  // A centre covering the whole image leaves no borders, and the sprite returns to a plain quad.
  s->setCenterRectNormalized(Rect(0, 0, 1, 1));
  EXPECT_EQ(s->getRenderMode(), Sprite::RenderMode::QUAD);
}

TEST_F(SpriteTest, PolygonsReplaceTheQuadAndInvalidOnesAreRefused) {
  writePng("poly.png", 16, 16);
  Sprite* s = Sprite::create("poly.png");
  ASSERT_NE(s, nullptr);
  PolygonInfo bad;
  bad.vertices.resize(3);
  // Index 3 points past the three vertices, so the polygon is refused and the sprite keeps its
  // quad.
  bad.indices = {0, 1, 3};
  s->setPolygonInfo(bad);
  EXPECT_EQ(s->getRenderMode(), Sprite::RenderMode::QUAD);
  PolygonInfo good;
  good.vertices.resize(4);
  // Two triangles that share the edge between vertices 1 and 2.
  good.indices = {0, 1, 2, 3, 2, 1};
  s->setPolygonInfo(good);
  EXPECT_EQ(s->getRenderMode(), Sprite::RenderMode::POLYGON);
  EXPECT_EQ(s->getPolygonInfo().getTrianglesCount(), 2u);
  // Colour and opacity are set after the polygon, so they must reach its vertices too, not just
  // the quad's.
  s->setColor(Color3B(255, 0, 0));
  s->setOpacity(128);
  // Premultiplied: the colour carries the opacity.
  EXPECT_EQ(s->getPolygonInfo().vertices[0].colors, Color4B(128, 0, 0, 128));
}

TEST_F(SpriteTest, BlendFunctionFollowsTheTextureUntilSet) {
  writePng("opaque.png", 4, 4, false);
  Sprite* s = Sprite::create("opaque.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
  // Setting a function by hand ends the automatic choice: alpha.png would otherwise switch the
  // sprite to premultiplied blending.
  s->setBlendFunc(BlendFunc{770, 1});
  writePng("alpha.png", 4, 4, true);
  s->setTexture("alpha.png");
  EXPECT_EQ(s->getBlendFunc(), (BlendFunc{770, 1}));
}

}  // namespace
}  // namespace tovix2d::test
