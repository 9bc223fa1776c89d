// Draw nodes, clipping nodes, particle emitters and tile maps.
#include <string>
#include <vector>

#include <zlib.h>

#include "WidgetsFixture.h"
#include "tovix2d/2d/ClippingNode.h"
#include "tovix2d/2d/DrawNode.h"
#include "tovix2d/2d/ParticleSystemQuad.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/TMXTiledMap.h"

namespace tovix2d::test {
namespace {

using NodesTest = WidgetTest;

// Four draw calls are made but three primitives are expected, because the circle with zero
// segments must record nothing. The rest of the test reads the points that each call stored, in
// call order.
TEST_F(NodesTest, DrawNodeRecordsShapesWithTheirPoints) {
  DrawNode* d = DrawNode::create(2.0f);
  const Vec2 square[4] = {Vec2(0, 0), Vec2(40, 0), Vec2(40, 20), Vec2(0, 20)};
  d->drawPolygon(square, 4, Color4F::WHITE, 1.0f, Color4F::WHITE);
  // The start angle is a full turn, so the first point lies at angle 0: x = 10 + 10 = 20. With 8
  // segments each step is 45 degrees, so point 2 stands at 90 degrees and has y = 10 + 10 = 20.
  d->drawSolidCircle(Vec2(10, 10), 10, 6.2831855f, 8, Color4F::WHITE);
  d->drawCircle(Vec2(0, 0), 5, 0, 4, true, Color4F::BLACK);
  d->drawSolidCircle(Vec2(0, 0), 5, 0, 0, Color4F::WHITE);
  ASSERT_EQ(d->getPrimitives().size(), 3u);
  const auto& polygon = d->getPrimitives()[0];
  EXPECT_EQ(polygon.kind, DrawNode::Kind::POLYGON);
  EXPECT_EQ(polygon.points.size(), 4u);
  EXPECT_EQ(polygon.borderWidth, 1.0f);
  // The line width comes from the argument to create(), while the border width comes from the
  // drawPolygon call.
  EXPECT_EQ(polygon.lineWidth, 2.0f);
  const auto& circle = d->getPrimitives()[1];
  ASSERT_EQ(circle.points.size(), 8u);
  EXPECT_NEAR(circle.points[0].x, 20.0f, 1e-4);
  EXPECT_NEAR(circle.points[2].y, 20.0f, 1e-4);
  // The line to the centre is one more point.
  EXPECT_EQ(d->getPrimitives()[2].points.size(), 5u);
  d->clear();
  EXPECT_TRUE(d->getPrimitives().empty());
}

// The stencil is no child of the clipping node, yet it has to follow that node's entering and
// leaving of the running scene. Both directions are checked through isRunning().
TEST_F(NodesTest, ClippingNodeKeepsItsStencilOutOfTheChildrenAndRunsItWithItself) {
  DrawNode* stencil = DrawNode::create();
  ClippingNode* clip = ClippingNode::create(stencil);
  ASSERT_NE(clip, nullptr);
  clip->setInverted(true);
  clip->setAlphaThreshold(0.25f);
  EXPECT_EQ(clip->getStencil(), stencil);
  EXPECT_TRUE(clip->getChildren().empty());
  EXPECT_FALSE(clip->hasContent());
  scene->addChild(clip);
  EXPECT_TRUE(stencil->isRunning());
  clip->removeFromParent();
  EXPECT_FALSE(stencil->isRunning());
  Node* placed = Node::create();
  scene->addChild(placed);
  // A node that already has a parent is refused as a stencil, and the former stencil stays in
  // place. Passing null is the way to clear it.
  clip->setStencil(placed);
  EXPECT_EQ(clip->getStencil(), stencil);
  clip->setStencil(nullptr);
  EXPECT_EQ(clip->getStencil(), nullptr);
}

// Writes an image and a description, loads the emitter from them and then lets it run out. The
// emission rate is not in the file: it is derived as maxParticles / particleLifespan, 30 / 2 = 15.
TEST_F(NodesTest, ParticleSystemReadsItsDescriptionAndEndsAfterItsDuration) {
  // The description names the texture as plain "spark.png", so the image is written beside the
  // plist and is looked up relative to it.
  writePng("particles/spark.png", 8, 8);
  writeFile("particles/spark.plist",
            "<plist><dict><key>maxParticles</key><integer>30</integer>"
            "<key>duration</key><real>0.5</real><key>particleLifespan</key><real>2</real>"
            "<key>angle</key><real>90</real><key>speed</key><real>100</real>"
            "<key>gravityx</key><real>0</real><key>gravityy</key><real>-10</real>"
            "<key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>"
            "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>"
            "<key>textureFileName</key><string>spark.png</string></dict></plist>");
  // Held here: the emitter leaves the tree, and so its last other owner, when it ends.
  RefPtr<ParticleSystemQuad> p(ParticleSystemQuad::create("particles/spark.plist"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getTotalParticles(), 30);
  EXPECT_FLOAT_EQ(p->getEmissionRate(), 15.0f);
  EXPECT_EQ(p->getGravity(), Vec2(0, -10));
  EXPECT_EQ(p->getBlendFunc(), (BlendFunc{770, 1}));
  ASSERT_NE(p->getTexture(), nullptr);
  // Without this the emitter would stay in the scene after finishing, and the check for a null
  // parent at the end would fail.
  p->setAutoRemoveOnFinish(true);
  scene->addChild(p.get());
  EXPECT_TRUE(p->isActive());
  // The 16 frames together have to cover the duration of 0.5; a longer duration in the description
  // needs more frames here.
  frames(16);
  EXPECT_FALSE(p->isActive());
  EXPECT_EQ(p->getParent(), nullptr);
}

// Each case must yield null instead of a half-built emitter: no particles at all, a count far too
// large, a document that breaks off after a key, and a file that was never written.
TEST_F(NodesTest, ParticleSystemRefusesUnreadableDescriptions) {
  writeFile("particles/none.plist", "<plist><dict><key>maxParticles</key><integer>0</integer></dict></plist>");
  writeFile("particles/huge.plist", "<plist><dict><key>maxParticles</key><integer>99999999</integer></dict></plist>");
  writeFile("particles/cut.plist", "<plist><dict><key>maxParticles</key>");
  for (const char* file : {"particles/none.plist", "particles/huge.plist", "particles/cut.plist", "particles/x.plist"}) {
    EXPECT_EQ(ParticleSystemQuad::create(file), nullptr) << file;
  }
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits. One or two bytes left over
// are padded with '=' to a full group of four, and empty input gives an empty string.
std::string base64(const std::string& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 < size, not i < size - 2, because the unsigned subtraction would wrap for
  // inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts to unsigned char matter where char is signed: a byte such as 0x80 would otherwise
    // extend its sign into the upper bits and give an index outside the digit table.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += {digits[v >> 18], digits[(v >> 12) & 63], digits[(v >> 6) & 63], digits[v & 63]};
  }
  if (i + 1 == bytes.size()) {
    // Eight bits fill two digits, the second padded with zero bits. The byte 0x05 gives digits 1
    // and 16, so "BQ==".
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += {digits[v >> 18], digits[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    // Sixteen bits fill three digits; the last one carries four data bits and two zero bits.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += {digits[v >> 18], digits[(v >> 12) & 63], digits[(v >> 6) & 63], '='};
  }
  return out;
}

// Lays out each tile number as four bytes, lowest first, as TMX binary layers need. Shifting keeps
// the order independent of the host: 0x80000005 becomes 05 00 00 80.
std::string gids(const std::vector<std::uint32_t>& tiles) {
  std::string bytes;
  for (std::uint32_t t : tiles) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((t >> (8 * k)) & 0xFF));
  }
  return bytes;
}

std::string zlibbed(const std::string& bytes) {
  // size goes in as the capacity for the worst case, and compress2 overwrites it with the length
  // really written.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            static_cast<uLong>(bytes.size()), 9);
  // Cuts off the unused tail, which would otherwise be encoded as zero bytes after the stream.
  out.resize(size);
  return out;
}

// Wraps the given layer markup in a map of 3 x 2 tiles with one tileset, one map property and one
// object group. Layers that state no size of their own take the map's, so they need exactly six
// tiles.
std::string tmx(const std::string& layers) {
  return "<?xml version=\"1.0\"?><map version=\"1.0\" orientation=\"orthogonal\" width=\"3\" height=\"2\" "
         "tilewidth=\"16\" tileheight=\"8\"><properties><property name=\"area\" value=\"farm\"/></properties>"
         "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"16\" tileheight=\"8\">"
         "<image source=\"ground.png\" width=\"64\" height=\"64\"/></tileset>" +
         layers +
         "<objectgroup name=\"spots\"><object name=\"door\" x=\"8\" y=\"4\" width=\"16\" height=\"8\">"
         "<properties><property name=\"to\" value=\"house\"/></properties></object></objectgroup></map>";
}

// Stores the same six tiles as CSV, raw base64, zlib in base64 and XML elements, then expects the
// same answers from all four layers.
TEST_F(NodesTest, TileMapReadsLayersInEveryEncoding) {
  // Rows run from the top, three tiles each, so the last entry is column 2, row 1. Its top bit is
  // a TMX flip flag; 2147483653 in the CSV layer is the same number.
  const std::vector<std::uint32_t> tiles = {1, 2, 3, 4, 0, 0x80000005u};
  writeFile("maps/all.tmx",
            tmx("<layer name=\"csv\" width=\"3\" height=\"2\"><data encoding=\"csv\">1,2,3,\n4,0,2147483653</data></layer>"
                "<layer name=\"raw\" width=\"3\" height=\"2\" opacity=\"0.5\" visible=\"0\"><data encoding=\"base64\">" +
                base64(gids(tiles)) +
                "</data></layer>"
                "<layer name=\"zlib\"><data encoding=\"base64\" compression=\"zlib\">" + base64(zlibbed(gids(tiles))) +
                "</data></layer>"
                "<layer name=\"xml\"><data><tile gid=\"1\"/><tile gid=\"2\"/><tile gid=\"3\"/><tile gid=\"4\"/>"
                "<tile gid=\"0\"/><tile gid=\"5\"/></data></layer>"));
  TMXTiledMap* map = TMXTiledMap::create("maps/all.tmx");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getContentSize(), Size(48, 16));
  EXPECT_EQ(map->getMapSize(), Size(3, 2));
  EXPECT_EQ(map->getTileSize(), Size(16, 8));
  EXPECT_EQ(map->getLayerCount(), 4u);
  EXPECT_EQ(map->getProperty("area").asString(), "farm");
  ASSERT_EQ(map->getTilesets().size(), 1u);
  const std::string image = map->getTilesets()[0].sourceImage;
  // The path may have a prefix in front, so just the last 15 characters, the length of
  // "maps/ground.png", are compared.
  EXPECT_EQ(image.substr(image.size() - 15), "maps/ground.png");
  const TMXObjectGroup* spots = map->getObjectGroup("spots");
  ASSERT_NE(spots, nullptr);
  ASSERT_EQ(spots->objects.size(), 1u);
  EXPECT_EQ(spots->objects[0].asValueMap().at("name").asString(), "door");
  EXPECT_EQ(spots->objects[0].asValueMap().at("properties").asValueMap().at("to").asString(), "house");
  for (const char* name : {"csv", "raw", "zlib", "xml"}) {
    TMXLayer* layer = map->getLayer(name);
    ASSERT_NE(layer, nullptr) << name;
    EXPECT_EQ(layer->getTileGIDAt(Vec2(0, 0)), 1u) << name;
    // The flip flag must be stripped, leaving 5, which is also what the XML layer states directly.
    EXPECT_EQ(layer->getTileGIDAt(Vec2(2, 1)), 5u) << name;
    // Column 3 is outside the row. Without a range check, index 3 would wrap to the next row and
    // return tile 4.
    EXPECT_EQ(layer->getTileGIDAt(Vec2(3, 0)), 0u) << name;
    EXPECT_EQ(layer->getTileGIDAt(Vec2(-1, 0)), 0u) << name;
  }
  EXPECT_FALSE(map->getLayer("raw")->isVisible());
  // 0.5 * 255 = 127.5, rounded up to 128.
  EXPECT_EQ(map->getLayer("raw")->getOpacity(), 128);
  // Tile rows count from the top but positions from the bottom: row 0 of 2 lies at y = (2 - 1 - 0)
  // * 8 = 8, and column 1 at x = 16.
  EXPECT_EQ(map->getLayer("csv")->getPositionAt(Vec2(1, 0)), Vec2(16, 8));
}

TEST_F(NodesTest, TileMapRefusesFilesWhoseNumbersDoNotAddUp) {
  const std::string fine = "<layer name=\"a\"><data encoding=\"csv\">1,2,3,4,5,6</data></layer>";
  // The map holds six tiles, so five or seven are refused, as are numbers that are no plain tile
  // ids. The base64 case has 12 bytes where 24 are needed, and "AAAA" decodes to three zero bytes,
  // which are no zlib stream. The last entries break the layer size, the map size, a required
  // attribute and the root element.
  const std::vector<std::string> bad = {
      tmx("<layer name=\"a\"><data encoding=\"csv\">1,2,3,4,5</data></layer>"),
      tmx("<layer name=\"a\"><data encoding=\"csv\">1,2,3,4,5,6,7</data></layer>"),
      tmx("<layer name=\"a\"><data encoding=\"csv\">1,2,x,4,5,6</data></layer>"),
      tmx("<layer name=\"a\"><data encoding=\"csv\">1,2,-3,4,5,6</data></layer>"),
      tmx("<layer name=\"a\"><data encoding=\"base64\">" + base64(gids({1, 2, 3})) + "</data></layer>"),
      tmx("<layer name=\"a\"><data encoding=\"base64\" compression=\"zlib\">AAAA</data></layer>"),
      tmx("<layer name=\"a\"><data encoding=\"hex\">00</data></layer>"),
      tmx("<layer name=\"a\" width=\"70000\" height=\"1\"><data encoding=\"csv\">1</data></layer>"),
      "<map width=\"0\" height=\"2\" tilewidth=\"16\" tileheight=\"8\"></map>",
      "<map width=\"4096\" height=\"4096\" tilewidth=\"16\" tileheight=\"8\"></map>",
      "<map width=\"3\" height=\"2\" tileheight=\"8\"></map>",
      "<layer/>",
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    writeFile("maps/bad" + std::to_string(i) + ".tmx", bad[i]);
    EXPECT_EQ(TMXTiledMap::create("maps/bad" + std::to_string(i) + ".tmx"), nullptr) << bad[i];
  }
  // The counterpart: the same wrapper with six good numbers loads, so the refusals above that use
  // it come from their layers.
  writeFile("maps/fine.tmx", tmx(fine));
  EXPECT_NE(TMXTiledMap::create("maps/fine.tmx"), nullptr);
}

}  // namespace
}  // namespace tovix2d::test
