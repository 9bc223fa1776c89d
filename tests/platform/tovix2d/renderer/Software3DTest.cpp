// The software renderer's 3D side: models drawn per camera, z-buffered, textured, skinned and
// lit, over and under 2D by camera order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "../../../SampleData.h"
#include "DrawFixture.h"
#include "romgen/ModelFileWriter.h"
#include "romgen/PngWriter.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/ClippingNode.h"
#include "tovix2d/2d/DrawNode.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/3d/Animate3D.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/3d/Light.h"
#include "tovix2d/3d/Sprite3D.h"
#include "tovix2d/renderer/FrameBuffer.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Material.h"

namespace tovix2d::test {

namespace {

constexpr unsigned short kModelFlag = static_cast<unsigned short>(CameraFlag::USER1);

bool samePixel(const std::uint8_t* a, const std::uint8_t* b) {
  for (int k = 0; k < 4; ++k) {
    if (std::abs(static_cast<int>(a[k]) - static_cast<int>(b[k])) > 2) return false;
  }
  return true;
}

int differingPixels(const Image& a, const Image& b) {
  int n = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) n += samePixel(a.at(x, y), b.at(x, y)) ? 0 : 1;
  }
  return n;
}

bool isBackground(const std::uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

}  // namespace

class Draw3DTest : public DrawTest {
protected:
  void TearDown() override {
    Animation3D::clearCache();
    DrawTest::TearDown();
    if (!sample.empty()) std::filesystem::remove_all(sample);
  }

  // A camera of its own flag looking at `target`, added to the scene.
  Camera* addCamera(const Vec3& eye, const Vec3& target, std::int8_t depth) {
    Camera* camera = Camera::createPerspective(40.0f, 1.0f, 0.1f, 100.0f);
    camera->setCameraFlagBits(kModelFlag);
    camera->setDepth(depth);
    camera->setPosition3D(eye);
    camera->lookAt(target);
    scene->addChild(camera);
    return camera;
  }

  // The boxes' textures: "one.png" of a single blue, "checks.png" of two colours, one of them
  // half transparent.
  void writeBoxTextures() {
    writeFile("one.png", romgen::writePng(8, 8, true, 0x30A0F0FFu));
    std::vector<std::uint32_t> checks(64);
    for (std::size_t i = 0; i < checks.size(); ++i) checks[i] = ((i / 8 + i) % 2 == 0) ? 0xF04010FFu : 0x20E060C0u;
    writeFile("checks.png", romgen::writePng(8, 8, checks));
  }

  void addLights() {
    scene->addChild(DirectionLight::create(Vec3(-1.0f, -2.0f, -1.5f), Color3B(255, 255, 255)));
    scene->addChild(AmbientLight::create(Color3B(70, 70, 70)));
  }

  // The box monster of the sample data, built by the data builder.
  Sprite3D* boxMonster() {
    buildSampleData("corvane-draw3d-", {"models"}, &sample);
    FileUtils::getInstance()->setRootFolder(sample.string());
    Sprite3D* monster = Sprite3D::create("3D/chara/m_box/m_box.c3b");
    if (monster != nullptr) {
      monster->setCameraMask(kModelFlag, true);
      scene->addChild(monster);
    }
    return monster;
  }

  // One untextured box of the given size around the origin.
  Sprite3D* plainBox(const std::string& name, float size, const Color3B& color) {
    return plainBox(name, {size, size, size}, color);
  }
  // With a texture file, the box's material takes it (repeated when asked); each face's
  // coordinates from 0 to 1 become (u, v) * scale + offset of `texMap` {su, sv, ou, ov}. A
  // `bend` tilts each corner's normal by its position times it: a face's corners then take
  // different light.
  Sprite3D* plainBox(const std::string& name, const std::array<float, 3>& size, const Color3B& color,
                     const std::string& texture = {}, bool repeat = false,
                     const std::array<float, 4>& texMap = {1.0f, 1.0f, 0.0f, 0.0f}, float bend = 0.0f) {
    using W = romgen::ModelFileWriter;
    W w;
    W::Mesh mesh;
    mesh.attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}};
    W::addBox(mesh, "part", {0, 0, 0}, size);
    for (std::size_t i = 6; i + 1 < mesh.vertices.size(); i += 8) {
      mesh.vertices[i] = mesh.vertices[i] * texMap[0] + texMap[2];
      mesh.vertices[i + 1] = mesh.vertices[i + 1] * texMap[1] + texMap[3];
      for (std::size_t k = 0; k < 3; ++k) mesh.vertices[i - 3 + k] += bend * mesh.vertices[i - 6 + k];
    }
    w.meshes.push_back(mesh);
    W::Node node{"box", false, W::kIdentity, {}, {}};
    node.parts.push_back({"part", "plain", {}});
    w.nodes.push_back(node);
    W::Material material{"plain", {}};
    if (!texture.empty()) {
      W::Texture t;
      t.id = "skin";
      t.file = texture;
      if (repeat) t.wrapS = t.wrapT = 0x2901;
      material.textures.push_back(t);
    }
    w.materials.push_back(material);
    writeFile(name + ".c3b", w.bytes());
    Sprite3D* box = Sprite3D::create(name + ".c3b");
    if (box == nullptr) return nullptr;
    box->setCascadeColorEnabled(true);
    box->setColor(color);
    box->setCameraMask(kModelFlag, true);
    scene->addChild(box);
    return box;
  }

  std::filesystem::path sample;
};

TEST_F(Draw3DTest, TheBoxMonsterUnderAPerspectiveCameraIsLitFaceByFace) {
  addCamera(Vec3(2.5f, 2.2f, 4.0f), Vec3(0.0f, 0.8f, 0.0f), 1);
  addLights();
  ASSERT_NE(boxMonster(), nullptr);
  const Image& image = draw();
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  expectMatchesGolden(image, "box_monster_lit");
  // The corners stay clear; the body in the middle is its green, the faces the light meets
  // at other angles in other brightnesses.
  EXPECT_TRUE(isBackground(pixel(image, 0, 0)));
  EXPECT_TRUE(isBackground(pixel(image, 63, 63)));
  const std::uint8_t* front = pixel(image, 28, 40);
  EXPECT_GT(front[1], front[0]);
  EXPECT_GT(front[1], front[2]);
  int shades = 0;
  std::vector<int> seen;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const std::uint8_t* p = pixel(image, x, y);
      if (isBackground(p) || p[1] <= p[0]) continue;
      if (std::find(seen.begin(), seen.end(), p[1]) == seen.end()) {
        seen.push_back(p[1]);
        ++shades;
      }
    }
  }
  EXPECT_GE(shades, 3);
}

TEST_F(Draw3DTest, AModelIsLitByEveryLightItsMaskTakes) {
  // A white box seen face on; the light flags are 1 and 2, the box takes flag 2 only.
  addCamera(Vec3(0.0f, 0.0f, 6.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
  Sprite3D* box = plainBox("box", 2.0f, Color3B(255, 255, 255));
  ASSERT_NE(box, nullptr);
  box->setLightMask(2);
  for (Node* child : box->getChildren()) {
    if (auto* part = dynamic_cast<Sprite3D*>(child)) part->setLightMask(2);
  }
  struct Light {
    bool ambient;
    std::uint8_t grey;
    unsigned int flag;
    float directionZ;  // -1 shines from the camera onto the box, 1 from behind it
  };
  constexpr Light front{false, 80, 2, -1.0f};
  struct Case {
    const char* name;
    std::vector<Light> lights;
    int expected;
  };
  const Case cases[] = {
      {"one directional light", {front}, 80},
      {"two directional lights add up", {front, {false, 60, 2, -1.0f}}, 140},
      {"a light whose flag the mask excludes does not light", {front, {false, 60, 1, -1.0f}, {true, 50, 1, 0.0f}}, 80},
      {"ambient lights add up with the directional ones", {{true, 30, 2, 0.0f}, front, {true, 20, 2, 0.0f}}, 130},
      {"a light from behind takes nothing away", {front, {false, 100, 2, 1.0f}}, 80},
      {"past four directional lights the first ones light", {front, front, front, {false, 10, 2, -1.0f}, front}, 250},
      {"no light at all draws unlit", {{false, 80, 1, -1.0f}}, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeChildByName("lights");
    Node* holder = Node::create();
    holder->setName("lights");
    for (const Light& l : c.lights) {
      const Color3B grey(l.grey, l.grey, l.grey);
      BaseLight* light = l.ambient ? static_cast<BaseLight*>(AmbientLight::create(grey))
                                   : DirectionLight::create(Vec3(0.0f, 0.0f, l.directionZ), grey);
      light->setLightFlagBits(l.flag);
      holder->addChild(light);
    }
    scene->addChild(holder);
    const std::uint8_t* p = pixel(draw(), 32, 32);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.expected, 1) << "channel " << k;
  }
}

TEST_F(Draw3DTest, ASkinnedPoseMovesTheMeshesWithTheirBones) {
  addCamera(Vec3(0.0f, 1.2f, 5.0f), Vec3(0.0f, 0.8f, 0.0f), 1);
  addLights();
  Sprite3D* monster = boxMonster();
  ASSERT_NE(monster, nullptr);
  const Image bind = draw();
  Animation3D* attack = Animation3D::create("3D/chara/m_box/m_box.c3b", "attack");
  ASSERT_NE(attack, nullptr);
  Animate3D* pose = Animate3D::create(attack);
  pose->retain();
  pose->startWithTarget(monster);
  pose->step(0.0f);
  pose->step(0.3f);
  const Image& posed = draw();
  pose->release();
  expectMatchesGolden(posed, "box_monster_attack_pose");
  // The arms turned and the body leant forward: whole regions moved.
  EXPECT_GT(differingPixels(bind, posed), 40);
}

TEST_F(Draw3DTest, TheNearerOfTwoOverlappingMeshesShowsWhicheverDrawsFirst) {
  addCamera(Vec3(0.0f, 0.0f, 6.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
  struct Case {
    bool nearFirst;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.nearFirst ? "near box added first" : "far box added first");
    scene->removeChildByName("near");
    scene->removeChildByName("far");
    Sprite3D* nearBox = nullptr;
    Sprite3D* farBox = nullptr;
    if (c.nearFirst) nearBox = plainBox("near", 1.0f, Color3B(255, 0, 0));
    farBox = plainBox("far", 2.0f, Color3B(0, 0, 255));
    if (!c.nearFirst) nearBox = plainBox("near", 1.0f, Color3B(255, 0, 0));
    ASSERT_NE(nearBox, nullptr);
    ASSERT_NE(farBox, nullptr);
    nearBox->setName("near");
    farBox->setName("far");
    nearBox->setPosition3D(Vec3(0.4f, 0.4f, 1.0f));
    farBox->setPosition3D(Vec3(-0.4f, -0.4f, -1.0f));
    const Image& image = draw();
    expectMatchesGolden(image, "depth_two_boxes");
    // The overlap is the near box's red; the far box shows beside it.
    const std::uint8_t* overlap = pixel(image, 32, 32);
    EXPECT_EQ(overlap[0], 255);
    EXPECT_EQ(overlap[2], 0);
    const std::uint8_t* farOnly = pixel(image, 18, 46);
    EXPECT_EQ(farOnly[0], 0);
    EXPECT_EQ(farOnly[2], 255);
  }
}

TEST_F(Draw3DTest, A2DSpriteLiesOverTheModelsOfAnEarlierCameraAndUnderALaterOne) {
  writePng("white.png", 24, 24);
  Camera* camera = addCamera(Vec3(0.0f, 0.0f, 6.0f), Vec3(0.0f, 0.0f, 0.0f), -1);
  Sprite3D* box = plainBox("box", 2.0f, Color3B(255, 0, 0));
  ASSERT_NE(box, nullptr);
  Sprite* sprite = Sprite::create("white.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(Vec2(40, 24));
  scene->addChild(sprite);
  struct Case {
    std::int8_t depth;
    bool spriteOnTop;
    const char* golden;
  };
  for (const Case c : {Case{-1, true, "sprite_over_3d"}, Case{1, false, "3d_over_sprite"}}) {
    SCOPED_TRACE(c.golden);
    camera->setDepth(c.depth);
    const Image& image = draw();
    expectMatchesGolden(image, c.golden);
    const std::uint8_t* shared = pixel(image, 36, 36);
    if (c.spriteOnTop) {
      EXPECT_EQ(shared[1], 255);
    } else {
      EXPECT_EQ(shared[0], 255);
      EXPECT_EQ(shared[1], 0);
    }
    // Each camera's commands sit in its own group, only the nodes it sees.
    const Renderer& r = *director->getRenderer();
    ASSERT_EQ(r.cameraPasses().size(), 2u);
    const std::size_t modelPass = c.depth < 0 ? 0 : 1;
    const auto& groups = r.groups();
    const auto& modelGroup = groups[static_cast<std::size_t>(r.cameraPasses()[modelPass].group)];
    const auto& spriteGroup = groups[static_cast<std::size_t>(r.cameraPasses()[1 - modelPass].group)];
    ASSERT_EQ(modelGroup.size(), 1u);
    EXPECT_EQ(r.commands()[modelGroup[0]].kind, RenderCommand::Kind::MESH);
    ASSERT_EQ(spriteGroup.size(), 1u);
    EXPECT_EQ(r.commands()[spriteGroup[0]].kind, RenderCommand::Kind::TRIANGLES);
  }
}

TEST_F(Draw3DTest, TransparentMeshesBlendFromTheFarthestOn) {
  addCamera(Vec3(0.0f, 0.0f, 6.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
  for (const bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near box added first" : "far box added first");
    scene->removeChildByName("near");
    scene->removeChildByName("far");
    Sprite3D* boxes[2] = {plainBox(nearFirst ? "near" : "far", 1.0f, nearFirst ? Color3B(255, 0, 0) : Color3B(0, 0, 255)),
                          plainBox(nearFirst ? "far" : "near", 1.0f, nearFirst ? Color3B(0, 0, 255) : Color3B(255, 0, 0))};
    for (Sprite3D* box : boxes) {
      ASSERT_NE(box, nullptr);
      box->setName(box->getColor().r == 255 ? "near" : "far");
      box->setPosition3D(Vec3(0.0f, 0.0f, box->getColor().r == 255 ? 1.0f : -1.0f));
      box->setCascadeOpacityEnabled(true);
      box->setOpacity(128);
      // The file's node is a child sprite holding the mesh.
      for (Node* child : box->getChildren()) {
        auto* part = dynamic_cast<Sprite3D*>(child);
        ASSERT_NE(part, nullptr);
        for (const auto& mesh : part->getMeshes()) mesh->setTransparent(true);
      }
    }
    const Image& image = draw();
    // Half of the near red over half of the far blue over black.
    const std::uint8_t* p = pixel(image, 32, 32);
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_NEAR(p[2], 64, 2);
  }
}

TEST_F(Draw3DTest, WithoutRecordingAModelOnlySendsItsUniforms) {
  addCamera(Vec3(0.0f, 0.0f, 6.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
  ASSERT_NE(plainBox("box", 1.0f, Color3B(255, 0, 0)), nullptr);
  director->getRenderer()->setRecording(false);
  frame();
  const Renderer& r = *director->getRenderer();
  EXPECT_EQ(r.drawCalls(), 1u);
  EXPECT_TRUE(r.meshes().empty());
  EXPECT_TRUE(r.cameraPasses().empty());
}

TEST_F(Draw3DTest, ACameraWithAViewportDrawsOnlyInsideIt) {
  Camera* camera = addCamera(Vec3(0.0f, 0.0f, 3.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
  // The left half of the view, from the bottom up.
  camera->setViewport(Vec4(0.0f, 0.0f, 0.5f, 1.0f));
  ASSERT_NE(plainBox("box", 4.0f, Color3B(255, 0, 0)), nullptr);
  const Image& image = draw();
  EXPECT_EQ(pixel(image, 10, 32)[0], 255);
  EXPECT_EQ(pixel(image, 31, 10)[0], 255);
  EXPECT_TRUE(isBackground(pixel(image, 32, 32)));
  EXPECT_TRUE(isBackground(pixel(image, 60, 5)));
}

TEST_F(Draw3DTest, AModelReachingBehindTheCameraIsCutAtTheNearPlane) {
  // A long bar under the camera, from far ahead to far behind it; a bad transform beside it.
  addCamera(Vec3(0.0f, 0.0f, 3.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
  Sprite3D* bar = plainBox("bar", {1.0f, 1.0f, 40.0f}, Color3B(255, 0, 0));
  ASSERT_NE(bar, nullptr);
  bar->setPosition3D(Vec3(0.0f, -1.0f, 0.0f));
  Sprite3D* broken = plainBox("broken", 1.0f, Color3B(0, 255, 0));
  ASSERT_NE(broken, nullptr);
  broken->setCullingEnabled(false);
  broken->setPosition3D(Vec3(std::nanf(""), 0.0f, 0.0f));
  const Image& image = draw();
  // The bar's top runs from the bottom edge to its far end below the middle.
  EXPECT_EQ(pixel(image, 32, 63)[0], 255);
  EXPECT_EQ(pixel(image, 32, 40)[0], 255);
  EXPECT_TRUE(isBackground(pixel(image, 32, 20)));
  EXPECT_TRUE(isBackground(pixel(image, 2, 2)));
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) ASSERT_NE(pixel(image, x, y)[1], 255) << x << "," << y;
  }
}

// The direct paths draw the same 3D picture as the general one, byte for byte: the textured,
// skinned and lit box monster, a half-transparent box, one with blending off and one with no
// alpha at all in front of it.
TEST_F(Draw3DTest, FastPathsDrawTheSameModels) {
  addCamera(Vec3(2.5f, 2.2f, 4.0f), Vec3(0.0f, 0.8f, 0.0f), 1);
  addLights();
  struct Box {
    const char* name;
    float x;
    std::uint8_t opacity;
    BlendFunc blend;
  };
  const Box boxes[] = {{"half", -1.2f, 128, BlendFunc::ALPHA_NON_PREMULTIPLIED},
                       {"solid", 1.2f, 200, BlendFunc::DISABLE},
                       {"clear", 0.0f, 0, BlendFunc::ALPHA_NON_PREMULTIPLIED}};
  for (const Box& b : boxes) {
    Sprite3D* box = plainBox(b.name, 0.8f, Color3B(200, 90, 30));
    ASSERT_NE(box, nullptr);
    box->setPosition3D(Vec3(b.x, 0.6f, 1.0f));
    box->setCascadeOpacityEnabled(true);
    box->setOpacity(b.opacity);
    for (Node* child : box->getChildren()) {
      auto* part = dynamic_cast<Sprite3D*>(child);
      ASSERT_NE(part, nullptr);
      for (const auto& mesh : part->getMeshes()) {
        mesh->setTransparent(b.opacity < 255 && b.blend != BlendFunc::DISABLE);
        mesh->setBlendFunc(b.blend);
      }
    }
  }
  // The monster last: the sample's folder becomes the files' root.
  ASSERT_NE(boxMonster(), nullptr);
  EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
  const Image& fast = drawing.frame();
  int drawn = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) drawn += !isBackground(pixel(fast, x, y));
  }
  EXPECT_GT(drawn, 400) << "the models are on the picture";
}

// The same for textured boxes: one of a single colour (drawn without fetching), a two-colour
// one clamped and repeated, tinted and lit, each face at its own angle.
TEST_F(Draw3DTest, FastPathsDrawTheSameTexturedBoxes) {
  addCamera(Vec3(2.0f, 2.5f, 4.0f), Vec3(0.0f, 0.5f, 0.0f), 1);
  addLights();
  writeBoxTextures();
  struct Box {
    const char* name;
    const char* texture;
    bool repeat;
    float x;
    Color3B tint;
  };
  const Box boxes[] = {{"one", "one.png", false, -1.3f, Color3B(255, 255, 255)},
                       {"clamped", "checks.png", false, 0.0f, Color3B(200, 150, 255)},
                       {"repeated", "checks.png", true, 1.3f, Color3B(255, 255, 255)}};
  for (const Box& b : boxes) {
    Sprite3D* box = plainBox(b.name, {0.9f, 1.1f, 0.8f}, b.tint, b.texture, b.repeat);
    ASSERT_NE(box, nullptr);
    box->setPosition3D(Vec3(b.x, 0.5f, 0.0f));
    box->setRotation3D(Vec3(10.0f, 25.0f, 0.0f));
  }
  EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
  const Image& fast = drawing.frame();
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  // Each box is on the picture: the one-colour box in its blue, the others with both colours.
  int blue = 0;
  int red = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const std::uint8_t* p = pixel(fast, x, y);
      blue += p[2] > p[0] + 60;
      red += p[0] > p[1] + 60 && p[0] > p[2] + 60;
    }
  }
  EXPECT_GT(blue, 40);
  EXPECT_GT(red, 40);
}

// Texels fetched four pixels at a time give the general path's bytes, by one thread and by
// bands: pictures of sizes that are not powers of two (and ones that are) repeated and
// clamped, filtered and nearest, coordinates far below 0 and far past the picture, boxes
// under a perspective view at angles and thin ones whose faces are a few pixels wide.
TEST_F(Draw3DTest, FastPathsFetchTheSameTexelsOfEveryWrap) {
  useView(160, 160);
  addCamera(Vec3(1.5f, 2.5f, 5.5f), Vec3(0.0f, 0.2f, 0.0f), 1);
  addLights();
  // Every texel of its own colour and alpha, so each weight and wrap shows in the bytes.
  const auto picture = [&](const std::string& file, std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < texels.size(); ++i) {
      const auto k = static_cast<std::uint32_t>(i);
      texels[i] = ((k * 97u + 13u) & 0xFFu) << 24 | ((k * 53u + 200u) & 0xFFu) << 16 | ((k * 31u + 7u) & 0xFFu) << 8 |
                  (k % 3u == 0 ? 0xFFu : 0x60u + (k * 41u & 0x7Fu));
    }
    writeFile(file, romgen::writePng(w, h, texels));
  };
  struct Box {
    const char* name;
    std::uint32_t w, h;
    bool repeat;
    bool nearest;
    std::array<float, 4> texMap;
    std::array<float, 3> size;
    Vec3 at;
    Vec3 turn;
  };
  const Box boxes[] = {
      {"odd_repeat", 5, 3, true, false, {3.7f, 2.2f, -0.3f, 0.4f}, {0.9f, 0.9f, 0.9f}, Vec3(-1.6f, 1.2f, 0.0f), Vec3(10, 35, 0)},
      {"odd_clamp", 7, 6, false, false, {1.6f, 1.4f, -0.3f, -0.2f}, {0.9f, 0.9f, 0.9f}, Vec3(-0.5f, 1.2f, 0.0f), Vec3(-20, 15, 5)},
      {"far_below", 6, 5, true, false, {2.5f, 3.1f, -183.4f, -77.9f}, {0.9f, 0.9f, 0.9f}, Vec3(0.6f, 1.2f, 0.0f), Vec3(30, -25, 0)},
      {"far_past", 9, 4, true, false, {1.9f, 2.7f, 215.6f, 96.3f}, {0.9f, 0.9f, 0.9f}, Vec3(1.7f, 1.2f, 0.0f), Vec3(5, 60, 10)},
      {"far_clamped", 3, 7, false, false, {4.0f, 3.0f, -41.0f, 17.5f}, {0.9f, 0.9f, 0.9f}, Vec3(-1.6f, -0.2f, 0.0f), Vec3(15, 20, 0)},
      {"near_repeat", 5, 7, true, true, {3.3f, 2.9f, -12.2f, 8.6f}, {0.9f, 0.9f, 0.9f}, Vec3(-0.5f, -0.2f, 0.0f), Vec3(-10, 40, 0)},
      {"near_clamp", 6, 3, false, true, {1.8f, 1.5f, -0.4f, -0.3f}, {0.9f, 0.9f, 0.9f}, Vec3(0.6f, -0.2f, 0.0f), Vec3(25, 10, 0)},
      {"square_repeat", 8, 4, true, false, {5.5f, 4.5f, -9.7f, 31.2f}, {0.9f, 0.9f, 0.9f}, Vec3(1.7f, -0.2f, 0.0f), Vec3(0, 30, 20)},
      {"thin_odd", 5, 6, true, false, {1.3f, 7.7f, -3.1f, 2.9f}, {0.07f, 2.4f, 0.06f}, Vec3(-1.1f, 0.5f, 1.5f), Vec3(0, 30, 12)},
      {"thin_near", 7, 5, false, true, {2.1f, 9.2f, -0.6f, -4.3f}, {2.6f, 0.05f, 0.08f}, Vec3(0.0f, 0.5f, 1.7f), Vec3(10, 20, -8)},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    const std::string file = std::string(b.name) + ".png";
    picture(file, b.w, b.h);
    Sprite3D* box = plainBox(b.name, b.size, Color3B(230, 210, 250), file, b.repeat, b.texMap);
    ASSERT_NE(box, nullptr);
    box->setPosition3D(b.at);
    box->setRotation3D(b.turn);
    int textured = 0;
    for (Node* child : box->getChildren()) {
      auto* part = dynamic_cast<Sprite3D*>(child);
      ASSERT_NE(part, nullptr);
      for (const auto& mesh : part->getMeshes()) {
        ASSERT_NE(mesh->getTexture(), nullptr);
        if (b.nearest) mesh->getTexture()->setAliasTexParameters();
        ++textured;
      }
    }
    EXPECT_GT(textured, 0);
  }
  EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  // The boxes cover much of the picture, in many colours.
  const Image& fast = drawing.frame();
  int drawn = 0;
  std::vector<std::uint32_t> colours;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 160; ++x) {
      const std::uint8_t* p = pixel(fast, x, y);
      if (isBackground(p)) continue;
      ++drawn;
      colours.push_back(static_cast<std::uint32_t>(p[0]) | p[1] << 8 | p[2] << 16);
    }
  }
  std::sort(colours.begin(), colours.end());
  colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  EXPECT_GT(drawn, 4000) << "the boxes are on the picture";
  EXPECT_GT(colours.size(), 1000u) << "the texels show";
  for (const int threads : {2, 3, 4}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    EXPECT_EQ(bytesTheBandsDiffer(threads, true), 0) << "bytes that differ from one thread's";
  }
}

// Boxes seen straight on by an orthographic camera whose corners land on pixel centres: the
// rows and columns of centres on a box's edges (and on its faces' diagonals) each go to one
// triangle, so a box of w by h pixels covers w * h of them, the same by both paths.
TEST_F(Draw3DTest, FastPathsGiveThePixelsOnAnEdgeToOneTriangle) {
  Camera* camera = Camera::createOrthographic(64.0f, 64.0f, 0.0f, 10.0f);
  ASSERT_NE(camera, nullptr);
  camera->setCameraFlagBits(kModelFlag);
  camera->setDepth(1);
  scene->addChild(camera);
  struct Box {
    const char* name;
    float w, h;
    Vec3 centre;
    Color3B colour;
  };
  // Corners at x.5: the box's columns start at its left corner's, its rows at its top's.
  const Box boxes[] = {{"square", 20.0f, 20.0f, Vec3(20.5f, 30.5f, -5.0f), Color3B(200, 90, 30)},
                       {"wide", 24.0f, 12.0f, Vec3(40.5f, 12.5f, -5.0f), Color3B(30, 200, 90)},
                       {"tall", 6.0f, 18.0f, Vec3(55.5f, 45.5f, -5.0f), Color3B(90, 30, 200)}};
  for (const Box& b : boxes) {
    Sprite3D* box = plainBox(b.name, {b.w, b.h, 2.0f}, b.colour);
    ASSERT_NE(box, nullptr);
    box->setPosition3D(b.centre);
  }
  EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
  const Image& fast = drawing.frame();
  int drawn = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) drawn += !isBackground(pixel(fast, x, y));
  }
  EXPECT_EQ(drawn, 20 * 20 + 24 * 12 + 6 * 18) << "pixels the boxes cover";
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    const int left = static_cast<int>(b.centre.x - b.w / 2.0f);
    const int top = static_cast<int>(64.0f - b.centre.y - b.h / 2.0f);
    EXPECT_FALSE(isBackground(pixel(fast, left, top))) << "its top left pixel";
    EXPECT_FALSE(isBackground(pixel(fast, left + static_cast<int>(b.w) - 1, top + static_cast<int>(b.h) - 1)))
        << "its bottom right pixel";
  }
}

// Runs of one opaque colour drawn eight pixels at a time (where the CPU has the lanes) give
// the bytes of four at a time: boxes half hidden by a nearer one drawn first, with blending
// on and off, and a textured box and a plain one of another colour over the same faces of a
// plain one, whose pixels show only where their depths equal the first box's to the last bit.
TEST_F(Draw3DTest, WideLanesDrawTheMeshesOfFourLanes) {
  useView(128, 128);
  addCamera(Vec3(2.5f, 2.2f, 4.0f), Vec3(0.0f, 0.5f, 0.0f), 1);
  addLights();
  writeBoxTextures();
  struct Box {
    const char* name;
    std::array<float, 3> size;
    Vec3 at;
    const char* texture;
    BlendFunc blend;
    Color3B colour;
  };
  const Color3B tan(200, 120, 60);
  const Color3B green(40, 190, 70);
  const Box boxes[] = {{"front", {0.7f, 0.7f, 0.7f}, Vec3(0.3f, 0.6f, 1.2f), "", BlendFunc::DISABLE, tan},
                       {"behind", {1.6f, 1.2f, 1.0f}, Vec3(-0.2f, 0.4f, -0.4f), "", BlendFunc::ALPHA_PREMULTIPLIED, tan},
                       {"plain", {1.0f, 0.6f, 0.8f}, Vec3(-1.3f, 0.3f, 0.6f), "", BlendFunc::DISABLE, tan},
                       {"skin", {1.0f, 0.6f, 0.8f}, Vec3(-1.3f, 0.3f, 0.6f), "checks.png", BlendFunc::DISABLE, tan},
                       {"under", {0.9f, 0.5f, 0.6f}, Vec3(1.2f, -0.4f, 0.2f), "", BlendFunc::DISABLE, tan},
                       {"over", {0.9f, 0.5f, 0.6f}, Vec3(1.2f, -0.4f, 0.2f), "", BlendFunc::DISABLE, green}};
  for (const Box& b : boxes) {
    Sprite3D* box = plainBox(b.name, b.size, b.colour, b.texture);
    ASSERT_NE(box, nullptr);
    box->setPosition3D(b.at);
    box->setRotation3D(Vec3(5.0f, 20.0f, 0.0f));
    for (Node* child : box->getChildren()) {
      auto* part = dynamic_cast<Sprite3D*>(child);
      ASSERT_NE(part, nullptr);
      for (const auto& mesh : part->getMeshes()) mesh->setBlendFunc(b.blend);
    }
  }
  for (const int threads : {1, 3}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    drawing.setDrawThreads(threads);
    EXPECT_EQ(bytesTheLanesDiffer(), 0) << "bytes that differ between eight lanes and four";
    const Image& wide = drawing.frame();
    // The textured box's two colours cover the plain one's faces, the green box the other's,
    // and the others show.
    int red = 0;
    int greens = 0;
    int drawn = 0;
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        const std::uint8_t* p = pixel(wide, x, y);
        drawn += !isBackground(p);
        red += p[0] > p[1] + 60 && p[0] > p[2] + 60 && p[0] > 120;
        greens += p[1] > p[0] + 60 && p[1] > p[2] + 60;
      }
    }
    EXPECT_GT(drawn, 3000) << "the boxes are on the picture";
    EXPECT_GT(red, 200) << "the texture's red over the plain box";
    EXPECT_GT(greens, 200) << "the green box over the one of its faces";
  }
}

// Each row's run found for eight rows side by side (where the CPU has the lanes) gives the
// bytes of four rows: faces wider than one stretch of columns at an angle (runs that go on
// into the next stretch, rows entering and leaving in different ones), slivers a pixel or two
// wide that only some rows of eight meet, boxes past the view's sides, plain and textured, by
// one thread and by bands; and the general path's bytes.
TEST_F(Draw3DTest, WideLanesFindEachRowsRunAsFourLanes) {
  useView(240, 240);
  addCamera(Vec3(1.0f, 1.8f, 4.5f), Vec3(0.0f, 0.3f, 0.0f), 1);
  addLights();
  writeBoxTextures();
  struct Box {
    const char* name;
    std::array<float, 3> size;
    Vec3 at;
    Vec3 turn;
    const char* texture;
  };
  const Box boxes[] = {{"wide", {2.6f, 0.9f, 1.4f}, Vec3(0.2f, -0.4f, -0.6f), Vec3(8.0f, 33.0f, 11.0f), ""},
                       {"skin", {1.8f, 0.8f, 0.3f}, Vec3(-0.1f, 1.0f, 0.4f), Vec3(-6.0f, -21.0f, 4.0f), "checks.png"},
                       {"sliver", {0.02f, 2.6f, 0.02f}, Vec3(0.9f, 0.5f, 1.2f), Vec3(0.0f, 0.0f, 17.0f), ""},
                       {"flat_sliver", {2.4f, 0.015f, 0.02f}, Vec3(0.0f, 1.6f, 1.0f), Vec3(0.0f, 10.0f, 3.0f), ""},
                       {"past_left", {1.0f, 1.0f, 1.0f}, Vec3(-2.6f, 0.2f, 0.0f), Vec3(0.0f, 40.0f, 0.0f), "one.png"},
                       {"past_right", {1.0f, 1.4f, 1.0f}, Vec3(1.8f, 1.3f, 0.2f), Vec3(20.0f, 10.0f, 0.0f), ""}};
  for (const Box& b : boxes) {
    Sprite3D* box = plainBox(b.name, b.size, Color3B(210, 140, 90), b.texture, true);
    ASSERT_NE(box, nullptr);
    box->setPosition3D(b.at);
    box->setRotation3D(b.turn);
  }
  EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
  for (const int threads : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    drawing.setDrawThreads(threads);
    EXPECT_EQ(bytesTheLanesDiffer(), 0) << "bytes that differ between eight rows and four";
    const Image& wide = drawing.frame();
    // A row of the wide box longer than a stretch, and boxes at both sides.
    int longest = 0;
    int sides[2] = {0, 0};
    for (int y = 0; y < 240; ++y) {
      int length = 0;
      for (int x = 0; x < 240; ++x) {
        length = isBackground(pixel(wide, x, y)) ? 0 : length + 1;
        longest = std::max(longest, length);
      }
      sides[0] += !isBackground(pixel(wide, 0, y));
      sides[1] += !isBackground(pixel(wide, 239, y));
    }
    EXPECT_GT(longest, 140) << "the longest run of a row";
    EXPECT_GT(sides[0], 10) << "rows whose first pixel is drawn";
    EXPECT_GT(sides[1], 10) << "rows whose last pixel is drawn";
  }
}

// Runs of one opaque colour whose depths leave 0..1 past the far plane, and a box so far away
// that its 1/w is below the bounds within which a triangle's pixels all take its colour (the
// stretch is found again for the four-pixel steps): by eight lanes the bytes of four.
TEST_F(Draw3DTest, WideLanesDrawRunsPastTheFarPlaneAndOfTiny1OverWAsFourLanes) {
  useView(96, 96);
  struct Case {
    const char* name;
    float nearPlane, farPlane;
    Vec3 eye, target;
    std::array<float, 3> size;
    Vec3 at;
    int least;
  };
  const Case cases[] = {{"far_cut", 0.1f, 4.5f, Vec3(0.5f, 1.0f, 3.0f), Vec3(0.0f, 0.0f, 0.0f), {0.9f, 0.7f, 6.0f},
                         Vec3(0.0f, 0.0f, -1.0f), 1500},
                        {"far_away", 1.0f, 1e33f, Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, -1.0f), {1e31f, 1e31f, 1e31f},
                         Vec3(0.0f, 0.0f, -3e31f), 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* camera = Camera::createPerspective(40.0f, 1.0f, c.nearPlane, c.farPlane);
    ASSERT_NE(camera, nullptr);
    camera->setName("camera");
    camera->setCameraFlagBits(kModelFlag);
    camera->setDepth(1);
    camera->setPosition3D(c.eye);
    camera->lookAt(c.target);
    scene->addChild(camera);
    Sprite3D* box = plainBox("box", c.size, Color3B(90, 160, 220));
    ASSERT_NE(box, nullptr);
    box->setName("box");
    box->setPosition3D(c.at);
    box->setRotation3D(Vec3(15.0f, 35.0f, 0.0f));
    EXPECT_EQ(bytesTheLanesDiffer(), 0) << "bytes that differ between eight lanes and four";
    const Image& wide = drawing.frame();
    int drawn = 0;
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 96; ++x) drawn += !isBackground(pixel(wide, x, y));
    }
    EXPECT_GT(drawn, c.least) << "the box is on the picture";
    EXPECT_LT(drawn, 96 * 96 - 500) << "and not all of it";
    scene->removeChildByName("camera");
    scene->removeChildByName("box");
  }
}

// Faces of one opaque colour searched by what is known of their depths (cut at the near
// plane, where a corner's depth may round below zero; past the far plane; wholly in view), each drawn under a
// textured twin and over another: a twin shows only where the depths are equal to the last
// bit. By eight lanes the bytes of four.
TEST_F(Draw3DTest, WideLanesKeepTheDepthsOfFacesCutAtTheNearPlaneAndWhole) {
  useView(96, 96);
  writeBoxTextures();
  struct Case {
    const char* name;
    Vec3 eye;
    float spread;
    float farPlane;
  };
  const Case cases[] = {{"near_cut", Vec3(0.0f, 0.6f, 0.0f), 0.7f, 20.0f},
                        {"far_cut", Vec3(0.0f, 1.2f, 12.0f), 0.8f, 14.0f},
                        {"whole", Vec3(0.0f, 1.5f, 4.0f), 1.4f, 20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* camera = Camera::createPerspective(40.0f, 1.0f, 0.5f, c.farPlane);
    ASSERT_NE(camera, nullptr);
    camera->setName("camera");
    camera->setCameraFlagBits(kModelFlag);
    camera->setDepth(1);
    camera->setPosition3D(c.eye);
    camera->lookAt(Vec3(0.0f, 0.0f, -1.0f));
    scene->addChild(camera);
    // Left: plain, then the textured twin; right: the other way round.
    const struct {
      const char* name;
      float x;
      bool textured;
    } boxes[] = {{"a_plain", -c.spread, false}, {"a_skin", -c.spread, true}, {"b_skin", c.spread, true}, {"b_plain", c.spread, false}};
    for (const auto& b : boxes) {
      Sprite3D* box = b.textured ? plainBox(b.name, {1.2f, 0.6f, 5.0f}, Color3B(255, 255, 255), "checks.png")
                                 : plainBox(b.name, {1.2f, 0.6f, 5.0f}, Color3B(60, 120, 220));
      ASSERT_NE(box, nullptr);
      box->setName(b.name);
      box->setPosition3D(Vec3(b.x, 0.0f, -0.5f));
      box->setRotation3D(Vec3(0.0f, 12.0f, 0.0f));
    }
    EXPECT_EQ(bytesTheLanesDiffer(), 0) << "bytes that differ between eight lanes and four";
    const Image& wide = drawing.frame();
    int twin = 0;
    int plain = 0;
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 96; ++x) {
        const std::uint8_t* p = pixel(wide, x, y);
        (x < 48 ? twin : plain) += p[2] > p[0] + 60;
      }
    }
    EXPECT_LT(twin, plain / 4) << "the plain box's blue under its twin on the left";
    EXPECT_GT(plain, 100) << "the plain box's blue over its twin on the right";
    for (const auto& b : boxes) scene->removeChildByName(b.name);
    scene->removeChildByName("camera");
  }
}

// A model of one colour whose channels lie on the middle between two bytes, under a
// perspective view at an angle: each pixel rounds its own way, the same by both paths.
TEST_F(Draw3DTest, FastPathsRoundAColourBetweenTwoBytesAsTheGeneralOne) {
  useView(96, 96);
  addCamera(Vec3(2.0f, 1.5f, 3.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
  Sprite3D* box = plainBox("box", 1.6f, Color3B(255, 255, 255));
  ASSERT_NE(box, nullptr);
  box->setRotation3D(Vec3(15.0f, 30.0f, 0.0f));
  GLProgramState* state = GLProgramState::create(GLProgram::create("tinted", {"u_color", "u_constant_color1"}));
  // 127.5, 0.5 and 254.5 of 255.
  state->setUniformCallback("u_constant_color1", [](GLProgramState& s, const std::string& name) {
    s.setUniformVec4(name, Vec4(0.5f, 0.5f / 255.0f, 254.5f / 255.0f, 1.0f));
  });
  Material* material = Material::createWithGLStateProgram(state);
  box->setMaterial(material);
  for (Node* child : box->getChildren()) {
    if (auto* part = dynamic_cast<Sprite3D*>(child)) part->setMaterial(material);
  }
  EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
  const Image& fast = drawing.frame();
  int drawn = 0;
  // Pixels of red 127 and 128, of blue 254 and 255: the rounding goes both ways.
  int ways[4] = {0, 0, 0, 0};
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      const std::uint8_t* p = pixel(fast, x, y);
      if (isBackground(p)) continue;
      ++drawn;
      ways[0] += p[0] == 127;
      ways[1] += p[0] == 128;
      ways[2] += p[2] == 254;
      ways[3] += p[2] == 255;
    }
  }
  EXPECT_GT(drawn, 1000) << "the box is on the picture";
  for (const int n : ways) EXPECT_GT(n, 50);
}

// Models big enough to be drawn by bands of rows on several threads draw the bytes one thread
// draws, by the direct paths and by the general one, on a 256 x 256 frame: the lit and skinned
// box monster, a half-transparent box, one with blending off, a clear one, textured boxes of
// one colour, clamped and repeated, a bar cut at the near plane, all depth-tested together.
TEST_F(Draw3DTest, BandsOfRowsDrawTheModelsOneThreadDraws) {
  useView(256, 256);
  addCamera(Vec3(2.5f, 2.2f, 4.0f), Vec3(0.0f, 0.8f, 0.0f), 1);
  addLights();
  writeBoxTextures();
  struct Box {
    const char* name;
    const char* texture;
    bool repeat;
    Vec3 at;
    std::uint8_t opacity;
    BlendFunc blend;
  };
  const Box boxes[] = {{"half", "", false, Vec3(-1.2f, 0.6f, 1.0f), 128, BlendFunc::ALPHA_NON_PREMULTIPLIED},
                       {"solid", "", false, Vec3(1.2f, 0.6f, 1.0f), 200, BlendFunc::DISABLE},
                       {"clear", "", false, Vec3(0.0f, 0.6f, 1.0f), 0, BlendFunc::ALPHA_NON_PREMULTIPLIED},
                       {"one", "one.png", false, Vec3(-1.3f, 1.5f, 0.0f), 255, BlendFunc::ALPHA_NON_PREMULTIPLIED},
                       {"clamped", "checks.png", false, Vec3(0.0f, 1.8f, -0.5f), 255, BlendFunc::ALPHA_NON_PREMULTIPLIED},
                       {"repeated", "checks.png", true, Vec3(1.3f, 1.5f, 0.0f), 255, BlendFunc::ALPHA_NON_PREMULTIPLIED}};
  for (const Box& b : boxes) {
    Sprite3D* box = plainBox(b.name, {0.9f, 1.1f, 0.8f}, Color3B(200, 150, 255), b.texture, b.repeat);
    ASSERT_NE(box, nullptr);
    box->setPosition3D(b.at);
    box->setRotation3D(Vec3(10.0f, 25.0f, 0.0f));
    box->setCascadeOpacityEnabled(true);
    box->setOpacity(b.opacity);
    for (Node* child : box->getChildren()) {
      auto* part = dynamic_cast<Sprite3D*>(child);
      ASSERT_NE(part, nullptr);
      for (const auto& mesh : part->getMeshes()) {
        mesh->setTransparent(b.opacity < 255 && b.blend != BlendFunc::DISABLE);
        mesh->setBlendFunc(b.blend);
      }
    }
  }
  Sprite3D* bar = plainBox("bar", {0.6f, 0.6f, 40.0f}, Color3B(255, 0, 0));
  ASSERT_NE(bar, nullptr);
  bar->setPosition3D(Vec3(0.3f, -0.4f, 0.0f));
  // The monster last: the sample's folder becomes the files' root.
  ASSERT_NE(boxMonster(), nullptr);
  struct Case {
    int threads;
    bool fastSpans;
  };
  const Case cases[] = {{2, true}, {3, true}, {4, true}, {5, true}, {8, true}, {4, false}, {2, false}, {8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.threads << " threads, " << (c.fastSpans ? "direct" : "general") << " paths");
    EXPECT_EQ(bytesTheBandsDiffer(c.threads, c.fastSpans), 0) << "bytes that differ from one thread's";
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  const Image& banded = drawing.frame();
  int drawn = 0;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) drawn += !isBackground(pixel(banded, x, y));
  }
  EXPECT_GT(drawn, 16384) << "the models cover many bands";
}

// The depth a frame drew over most of a big view is cleared by the bands as by one thread: a box
// near the camera over a wall, shrunk aside, grown back and hidden, each frame drawn by renderers
// of 2, 3 and 8 threads kept beside one of one thread.
TEST_F(Draw3DTest, DepthClearedByBandsLeavesWhatOneThreadLeaves) {
  useView(384, 384);
  addCamera(Vec3(0.0f, 0.0f, 4.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
  addLights();
  Sprite3D* wall = plainBox("wall", {8.0f, 8.0f, 0.5f}, Color3B(255, 0, 0));
  ASSERT_NE(wall, nullptr);
  wall->setPosition3D(Vec3(0.0f, 0.0f, -3.0f));
  Sprite3D* near = plainBox("near", 2.0f, Color3B(200, 150, 255));
  ASSERT_NE(near, nullptr);
  near->setRotation3D(Vec3(10.0f, 25.0f, 0.0f));
  std::vector<Beside> others = renderersOf({2, 3, 8});
  drawing.setDrawThreads(1);
  struct Step {
    const char* what;
    std::function<void()> change;
    int minNear, maxNear;
  };
  const Step steps[] = {
      {"over most of the view", [] {}, 65536, 147456},
      {"shrunk aside",
       [&] {
         near->setScale(0.3f);
         near->setPosition3D(Vec3(0.8f, 0.8f, 0.0f));
       },
       100, 16384},
      {"grown back",
       [&] {
         near->setScale(1.0f);
         near->setPosition3D(Vec3(0.0f, 0.0f, 0.0f));
       },
       65536, 147456},
      {"hidden", [&] { near->setVisible(false); }, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const Image& image = draw();
    expectTheSameFrameBeside(others);
    // The wall is red wherever the box is not: lit boxes of the near one's colour have blue.
    int nearPixels = 0;
    for (int y = 0; y < 384; ++y) {
      for (int x = 0; x < 384; ++x) nearPixels += pixel(image, x, y)[2] > 0;
    }
    EXPECT_GE(nearPixels, step.minNear);
    EXPECT_LE(nearPixels, step.maxNear);
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Depth is cleared row by row only where each row was drawn: small boxes at opposite corners
// of the view, turned and moved each frame, then a wall behind where they stood. Every frame
// shows, byte for byte, what a renderer that never drew before shows, by one thread and by bands.
TEST_F(Draw3DTest, DepthClearedRowByRowLeavesNothingOfTheFrameBefore) {
  useView(320, 320);
  addCamera(Vec3(0.0f, 0.0f, 4.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
  addLights();
  Sprite3D* wall = plainBox("wall", {8.0f, 8.0f, 0.5f}, Color3B(255, 0, 0));
  ASSERT_NE(wall, nullptr);
  wall->setPosition3D(Vec3(0.0f, 0.0f, -3.0f));
  std::array<Sprite3D*, 2> corners{plainBox("top", 0.5f, Color3B(40, 200, 255)),
                                   plainBox("bottom", 0.7f, Color3B(200, 150, 255))};
  ASSERT_NE(corners[0], nullptr);
  ASSERT_NE(corners[1], nullptr);
  std::vector<Beside> others = renderersOf({3});
  drawing.setDrawThreads(1);
  struct Step {
    float x, y, turn;
    bool wall;
  };
  const Step steps[] = {{1.3f, 1.2f, 10.0f, false}, {1.1f, 1.3f, 35.0f, true}, {1.4f, 0.9f, 60.0f, false},
                        {0.6f, 1.4f, 80.0f, false}, {0.6f, 1.4f, 80.0f, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "boxes at " << step.x << ", " << step.y << (step.wall ? " with the wall" : ""));
    wall->setVisible(step.wall);
    corners[0]->setPosition3D(Vec3(-step.x, step.y, 0.5f));
    corners[1]->setPosition3D(Vec3(step.y, -step.x, 0.0f));
    for (Sprite3D* box : corners) box->setRotation3D(Vec3(step.turn, 2.0f * step.turn, 0.0f));
    const Image& drawn = draw();
    expectTheSameFrameBeside(others);
    EXPECT_EQ(bytesANewRendererDiffers(drawn), 0) << "bytes that differ from a new renderer's";
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// A model inside a clip lands only where the stencil is, the same bytes by both paths: a bar
// across a round stencil, plain, half see-through and textured.
// An opaque picture over the whole view hides the models drawn before it, but not from the
// depth a model drawn after it (in a clip) is tested against: the near box stays drawn, and
// the far box behind it stays hidden where the two overlap.
TEST_F(Draw3DTest, ACoverHidesModelsUnderItUnlessALaterModelReadsTheirDepth) {
  addCamera(Vec3(0.0f, 0.0f, 6.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
  writeFile("opaque.png", romgen::writePng(8, 8, true, 0x503010FFu));
  Sprite3D* nearBox = plainBox("near", 1.0f, Color3B(255, 0, 0));
  ASSERT_NE(nearBox, nullptr);
  nearBox->setPosition3D(Vec3(0.4f, 0.4f, 1.0f));
  Sprite* cover = Sprite::create("opaque.png");
  ASSERT_NE(cover, nullptr);
  cover->setPosition(Vec2(32, 32));
  cover->setScale(9.0f);
  cover->setCameraMask(kModelFlag, true);
  scene->addChild(cover);
  EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths, the cover last";
  EXPECT_EQ(pixel(drawing.frame(), 32, 32)[0], 0x50);
  DrawNode* whole = DrawNode::create();
  whole->drawSolidRect(Vec2(0, 0), Vec2(64, 64), Color4F(1, 1, 1, 1));
  ClippingNode* clip = ClippingNode::create(whole);
  Sprite3D* farBox = plainBox("far", 2.0f, Color3B(0, 0, 255));
  ASSERT_NE(farBox, nullptr);
  farBox->setPosition3D(Vec3(-0.4f, -0.4f, -1.0f));
  farBox->retain();
  farBox->removeFromParent();
  clip->addChild(farBox);
  farBox->release();
  clip->setCameraMask(kModelFlag, true);
  scene->addChild(clip);
  EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths, a model after the cover";
  const std::uint8_t* overlap = pixel(drawing.frame(), 32, 32);
  EXPECT_EQ(overlap[0], 0x50) << "the far box hidden behind the near one's depth";
  const std::uint8_t* farOnly = pixel(drawing.frame(), 18, 46);
  EXPECT_EQ(farOnly[2], 255) << "the far box over the cover beside it";
}

TEST_F(Draw3DTest, AModelInsideAClipIsCutToItsStencilByBothPaths) {
  addCamera(Vec3(0.0f, 0.0f, 4.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
  addLights();
  writeBoxTextures();
  struct Case {
    const char* name;
    const char* texture;
    std::uint8_t opacity;
  };
  const Case cases[] = {{"plain", "", 255}, {"half", "", 128}, {"checked", "checks.png", 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite3D* bar = plainBox(c.name, {1.6f, 0.5f, 0.5f}, Color3B(220, 120, 40), c.texture);
    ASSERT_NE(bar, nullptr);
    bar->setRotation3D(Vec3(15.0f, 20.0f, 0.0f));
    bar->setCascadeOpacityEnabled(true);
    bar->setOpacity(c.opacity);
    const Image& whole = draw();
    ASSERT_FALSE(isBackground(pixel(whole, 47, 32))) << "the bar reaches past the stencil";
    bar->retain();
    bar->removeFromParent();
    DrawNode* circle = DrawNode::create();
    circle->drawSolidCircle(Vec2(32.0f, 32.0f), 9.0f, 0.0f, 48, Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(circle);
    clip->addChild(bar);
    bar->release();
    clip->setCameraMask(kModelFlag, true);
    circle->setCameraMask(kModelFlag, true);
    scene->addChild(clip);
    EXPECT_EQ(bytesThePathsDiffer(), 0) << "bytes that differ between the two paths";
    const Image& fast = drawing.frame();
    EXPECT_FALSE(isBackground(pixel(fast, 32, 32))) << "the bar inside the stencil";
    EXPECT_TRUE(isBackground(pixel(fast, 47, 32))) << "the bar cut outside it";
    clip->removeFromParent();
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Two targets of one size drawn in turn, as a picture passed between frames is: each frame
// the camera draws a moving box into the other one, which starts from the buffers the first
// gave up. What it shows, byte for byte, is what a renderer that never drew before shows:
// nothing of the box where it stood, in the picture or in the depth.
TEST_F(Draw3DTest, TargetsDrawnInTurnShowWhatANewRendererShows) {
  std::array<RefPtr<FrameBuffer>, 2> buffers;
  std::array<RenderTarget*, 2> targets{};
  for (std::size_t i = 0; i < 2; ++i) {
    buffers[i] = FrameBuffer::create(static_cast<unsigned>(i + 1), 64, 64);
    ASSERT_TRUE(buffers[i]);
    targets[i] = RenderTarget::create(64, 64);
    ASSERT_TRUE(buffers[i]->attachRenderTarget(targets[i]));
    buffers[i]->setClearColor(Color4F(0.0f, 0.0f, 0.4f, 1.0f));
  }
  Camera* camera = addCamera(Vec3(0.0f, 1.5f, 4.0f), Vec3(0.0f, 0.5f, 0.0f), -1);
  addLights();
  Sprite3D* box = plainBox("moving", 0.9f, Color3B(220, 120, 40));
  ASSERT_NE(box, nullptr);
  Sprite* shown = Sprite::createWithTexture(targets[0]->getTexture());
  shown->setFlippedY(true);
  shown->setPosition(Vec2(32, 32));
  scene->addChild(shown);
  std::vector<std::uint8_t> before;
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    const std::size_t turn = static_cast<std::size_t>(frame % 2);
    camera->setFrameBufferObject(buffers[turn].get());
    shown->setTexture(targets[turn]->getTexture());
    box->setPosition3D(Vec3(-1.2f + 0.5f * static_cast<float>(frame), 0.5f, frame % 3 == 0 ? 0.5f : -0.5f));
    const Image& drawn = draw();
    EXPECT_EQ(bytesANewRendererDiffers(drawn), 0) << "bytes that differ from a new renderer's";
    EXPECT_NE(drawn.pixels, before) << "the box moved";
    before = drawn.pixels;
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// A target only meshes draw into is cleared row by row where they drew: boxes at opposite
// corners, moved each frame, its clear colour changed in between and the boxes hidden. What it
// shows is, byte for byte, what a renderer that never drew before shows.
TEST_F(Draw3DTest, ATargetOnlyMeshesDrawIsClearedAsANewRendererShowsIt) {
  RefPtr<FrameBuffer> buffer = FrameBuffer::create(1, 96, 96);
  ASSERT_TRUE(buffer);
  RenderTarget* target = RenderTarget::create(96, 96);
  ASSERT_TRUE(buffer->attachRenderTarget(target));
  Camera* camera = addCamera(Vec3(0.0f, 0.0f, 4.0f), Vec3(0.0f, 0.0f, 0.0f), -1);
  camera->setFrameBufferObject(buffer.get());
  addLights();
  std::array<Sprite3D*, 2> corners{plainBox("top", 0.5f, Color3B(40, 200, 255)),
                                   plainBox("bottom", 0.6f, Color3B(220, 120, 40))};
  ASSERT_NE(corners[0], nullptr);
  ASSERT_NE(corners[1], nullptr);
  Sprite* shown = Sprite::createWithTexture(target->getTexture());
  shown->setFlippedY(true);
  shown->setPosition(Vec2(32, 32));
  scene->addChild(shown);
  struct Step {
    float x, y;
    float blue;
    bool boxes;
  };
  const Step steps[] = {{1.2f, 1.1f, 0.4f, true}, {1.0f, 1.3f, 0.4f, true}, {1.3f, 0.8f, 0.8f, true},
                        {0.9f, 1.2f, 0.8f, false}, {1.1f, 1.0f, 0.2f, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "boxes at " << step.x << ", " << step.y << " over blue " << step.blue);
    buffer->setClearColor(Color4F(0.0f, 0.0f, step.blue, 1.0f));
    corners[0]->setPosition3D(Vec3(-step.x, step.y, 0.5f));
    corners[1]->setPosition3D(Vec3(step.y, -step.x, 0.0f));
    for (Sprite3D* box : corners) {
      box->setVisible(step.boxes);
      box->setRotation3D(Vec3(30.0f * step.x, 40.0f * step.y, 0.0f));
    }
    const Image& drawn = draw();
    EXPECT_EQ(bytesANewRendererDiffers(drawn), 0) << "bytes that differ from a new renderer's";
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The same with two targets drawn in turn, a sprite drawn into the first one besides the box in
// the first frame only (on its own, or inside a clip with the box): the buffers that target
// gives up and takes back clear what the sprite left, though only the box draws into them then.
TEST_F(Draw3DTest, ATargetTakingBuffersASpriteDrewIntoShowsWhatANewRendererShows) {
  writeFile("green.png", romgen::writePng(40, 40, true, 0x5AE63CFFu));
  Camera* camera = addCamera(Vec3(0.0f, 1.5f, 4.0f), Vec3(0.0f, 0.5f, 0.0f), -1);
  addLights();
  for (const bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "in a clip" : "on its own");
    std::array<RefPtr<FrameBuffer>, 2> buffers;
    std::array<RenderTarget*, 2> targets{};
    for (std::size_t i = 0; i < 2; ++i) {
      buffers[i] = FrameBuffer::create(static_cast<unsigned>(i + (clipped ? 3 : 1)), 64, 64);
      ASSERT_TRUE(buffers[i]);
      targets[i] = RenderTarget::create(64, 64);
      ASSERT_TRUE(buffers[i]->attachRenderTarget(targets[i]));
      buffers[i]->setClearColor(Color4F(0.0f, 0.0f, 0.4f, 1.0f));
    }
    Sprite3D* box = plainBox(clipped ? "clipped" : "moving", 0.6f, Color3B(220, 120, 40));
    ASSERT_NE(box, nullptr);
    Sprite* inside = Sprite::create("green.png");
    ASSERT_NE(inside, nullptr);
    inside->setPosition(Vec2(24, 40));
    Node* holder = nullptr;
    if (clipped) {
      DrawNode* circle = DrawNode::create();
      circle->drawSolidCircle(Vec2(32.0f, 32.0f), 28.0f, 0.0f, 48, Color4F(1, 1, 1, 1));
      ClippingNode* clip = ClippingNode::create(circle);
      box->retain();
      box->removeFromParent();
      clip->addChild(box);
      box->release();
      clip->addChild(inside);
      clip->setCameraMask(kModelFlag, true);
      circle->setCameraMask(kModelFlag, true);
      scene->addChild(clip);
      holder = clip;
    } else {
      scene->addChild(inside);
      inside->setCameraMask(kModelFlag, true);
    }
    Sprite* shown = Sprite::createWithTexture(targets[0]->getTexture());
    shown->setFlippedY(true);
    shown->setPosition(Vec2(32, 32));
    scene->addChild(shown);
    for (int frame = 0; frame < 5; ++frame) {
      SCOPED_TRACE(testing::Message() << "frame " << frame);
      const std::size_t turn = static_cast<std::size_t>(frame % 2);
      camera->setFrameBufferObject(buffers[turn].get());
      shown->setTexture(targets[turn]->getTexture());
      inside->setVisible(frame == 0);
      box->setPosition3D(Vec3(1.2f - 0.4f * static_cast<float>(frame), 0.3f, 0.0f));
      const Image& drawn = draw();
      EXPECT_EQ(bytesANewRendererDiffers(drawn), 0) << "bytes that differ from a new renderer's";
    }
    shown->removeFromParent();
    inside->removeFromParent();
    (clipped ? holder : static_cast<Node*>(box))->removeFromParent();
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// A model of two parts sharing one list of vertices, each part taking only its own, draws what
// two models of one part each draw: every vertex a part's triangles take is placed and lit.
TEST_F(Draw3DTest, APartOfAModelTakesItsOwnVerticesOfTheSharedList) {
  addCamera(Vec3(0.0f, 0.0f, 4.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
  addLights();
  using W = romgen::ModelFileWriter;
  const std::array<float, 3> centres[2] = {{-0.6f, 0.3f, 0.0f}, {0.5f, -0.4f, 0.2f}};
  const auto model = [&](const std::string& name, const std::vector<int>& boxes) {
    W w;
    W::Mesh mesh;
    mesh.attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}};
    W::Node node{"boxes", false, W::kIdentity, {}, {}};
    for (const int b : boxes) {
      const std::string part = "part" + std::to_string(b);
      W::addBox(mesh, part, centres[b], {0.7f, 0.6f, 0.8f});
      node.parts.push_back({part, "plain", {}});
    }
    w.meshes.push_back(mesh);
    w.nodes.push_back(node);
    w.materials.push_back(W::Material{"plain", {}});
    writeFile(name + ".c3b", w.bytes());
    Sprite3D* sprite = Sprite3D::create(name + ".c3b");
    if (sprite == nullptr) return sprite;
    sprite->setCascadeColorEnabled(true);
    sprite->setColor(Color3B(200, 150, 90));
    sprite->setRotation3D(Vec3(20.0f, 35.0f, 0.0f));
    sprite->setCameraMask(kModelFlag, true);
    scene->addChild(sprite);
    return sprite;
  };
  Sprite3D* shared = model("shared", {0, 1});
  ASSERT_NE(shared, nullptr);
  const Image together = draw();
  shared->removeFromParent();
  Sprite3D* first = model("first", {0});
  Sprite3D* second = model("second", {1});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const Image& apart = draw();
  ASSERT_EQ(together.pixels.size(), apart.pixels.size());
  int differ = 0;
  for (std::size_t i = 0; i < apart.pixels.size(); ++i) differ += together.pixels[i] != apart.pixels[i];
  EXPECT_EQ(differ, 0) << "bytes that differ from the boxes drawn as models of their own";
  int drawn = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) drawn += !isBackground(pixel(apart, x, y));
  }
  EXPECT_GT(drawn, 500) << "the boxes are on the picture";
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// A box's face seen face on shows its texture across it: a texture of a red and a blue half
// shows red on one side of the face and blue on the other, by both paths.
TEST_F(Draw3DTest, ATexturedFaceShowsItsTexelsAcrossIt) {
  std::vector<std::uint32_t> halves(64);
  for (std::size_t i = 0; i < halves.size(); ++i) halves[i] = i % 8 < 4 ? 0xFF0000FFu : 0x0000FFFFu;
  writeFile("halves.png", romgen::writePng(8, 8, halves));
  addCamera(Vec3(0.0f, 0.0f, 6.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
  ASSERT_NE(plainBox("box", {2.0f, 2.0f, 2.0f}, Color3B(255, 255, 255), "halves.png"), nullptr);
  for (const bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "direct paths" : "general path");
    drawing.setFastSpans(fast);
    const Image& image = draw();
    const std::uint8_t* left = pixel(image, 26, 32);
    const std::uint8_t* right = pixel(image, 38, 32);
    const auto red = [](const std::uint8_t* p) { return p[0] > 200 && p[2] < 50; };
    const auto blue = [](const std::uint8_t* p) { return p[2] > 200 && p[0] < 50; };
    EXPECT_TRUE((red(left) && blue(right)) || (blue(left) && red(right)))
        << "left " << int(left[0]) << "," << int(left[2]) << " right " << int(right[0]) << "," << int(right[2]);
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// A target is kept while its models' lights turn without changing a byte of it: a triangle
// whose corners leave each channel one byte shows that byte wherever the light puts its
// corners' colours within it. One whose corners' colours spread over several bytes is drawn
// again for the least turn, and so is any triangle the light moves to another byte. Each
// frame shows what a renderer drawing every target afresh shows.
TEST_F(Draw3DTest, ATargetIsKeptWhileItsLightsTurnWithinEachTrianglesBytes) {
  struct Turn {
    const char* what;
    Vec3 direction;
    int drawn;
  };
  struct Case {
    const char* name;
    float bend;
    std::vector<Turn> turns;
  };
  const Vec3 start(-1.0f, -2.0f, -1.5f);
  const Case cases[] = {
      {"faces of one colour each",
       0.0f,
       {{"the first frame", start, 1},
        {"nothing changed", start, 0},
        {"the light turned a little", Vec3(-1.0f, -2.0f, -1.5002f), 0},
        {"a little more", Vec3(-1.0001f, -2.0f, -1.5004f), 0},
        {"the light turned far", Vec3(1.0f, -2.0f, -0.5f), 1},
        {"nothing changed after it", Vec3(1.0f, -2.0f, -0.5f), 0}}},
      {"faces shaded from corner to corner",
       0.6f,
       {{"the first frame", start, 1},
        {"nothing changed", start, 0},
        {"the light turned a little", Vec3(-1.0f, -2.0f, -1.5002f), 1},
        {"the light turned far", Vec3(1.0f, -2.0f, -0.5f), 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    RefPtr<FrameBuffer> buffer = FrameBuffer::create(1, 64, 64);
    ASSERT_TRUE(buffer);
    RenderTarget* target = RenderTarget::create(64, 64);
    ASSERT_TRUE(buffer->attachRenderTarget(target));
    buffer->setClearColor(Color4F(0.0f, 0.0f, 0.4f, 1.0f));
    Camera* camera = addCamera(Vec3(2.0f, 1.5f, 3.0f), Vec3(0.0f, 0.0f, 0.0f), -1);
    camera->setFrameBufferObject(buffer.get());
    DirectionLight* sun = DirectionLight::create(start, Color3B(150, 150, 150));
    scene->addChild(sun);
    scene->addChild(AmbientLight::create(Color3B(70, 70, 70)));
    Sprite3D* box = plainBox("box", {1.6f, 1.6f, 1.6f}, Color3B(220, 120, 40), {}, false, {1.0f, 1.0f, 0.0f, 0.0f}, c.bend);
    ASSERT_NE(box, nullptr);
    box->setRotation3D(Vec3(15.0f, 30.0f, 0.0f));
    Sprite* shown = Sprite::createWithTexture(target->getTexture());
    shown->setFlippedY(true);
    shown->setPosition(Vec2(32, 32));
    scene->addChild(shown);
    SoftwareRenderer kept;
    SoftwareRenderer afresh;
    afresh.setReuseTargets(false);
    std::vector<std::uint8_t> before;
    for (const Turn& turn : c.turns) {
      SCOPED_TRACE(turn.what);
      sun->setDirection(turn.direction);
      frame();
      kept.render(*director->getRenderer(), *view);
      EXPECT_EQ(kept.targetPassesDrawn(), turn.drawn);
      afresh.render(*director->getRenderer(), *view);
      ASSERT_EQ(kept.frame().pixels.size(), afresh.frame().pixels.size());
      int differ = 0;
      for (std::size_t i = 0; i < kept.frame().pixels.size(); ++i) differ += kept.frame().pixels[i] != afresh.frame().pixels[i];
      EXPECT_EQ(differ, 0) << "bytes that differ from a renderer drawing afresh";
      if (std::string(turn.what).find("far") != std::string::npos) {
        EXPECT_NE(kept.frame().pixels, before) << "the light shows";
      }
      before = kept.frame().pixels;
    }
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// A program that declares the constant colour multiplies the model's colour by what was sent
// last (a callback at the draw, as the game's models send it); undeclared, the value is ignored.
TEST_F(Draw3DTest, AProgramsConstantColourTintsTheModel) {
  struct Case {
    bool declared;
    bool sent;
    std::array<int, 3> expected;
  };
  for (const Case& c : {Case{true, true, {0, 255, 0}}, Case{true, false, {255, 255, 0}},
                        Case{false, true, {255, 255, 0}}}) {
    SCOPED_TRACE(testing::Message() << "declared " << c.declared << " sent " << c.sent);
    scene->removeAllChildren();
    addCamera(Vec3(0.0f, 0.0f, 3.0f), Vec3(0.0f, 0.0f, 0.0f), 1);
    Sprite3D* box = plainBox("box", 4.0f, Color3B(255, 255, 0));
    ASSERT_NE(box, nullptr);
    std::vector<std::string> uniforms{"u_color"};
    if (c.declared) uniforms.push_back("u_constant_color1");
    GLProgramState* state = GLProgramState::create(GLProgram::create("tinted", uniforms));
    if (c.sent) {
      state->setUniformCallback("u_constant_color1", [](GLProgramState& s, const std::string& name) {
        s.setUniformVec4(name, Vec4(0.0f, 1.0f, 0.5f, 1.0f));
      });
    }
    // The part's mesh sits in a sprite of its node under the box.
    Material* material = Material::createWithGLStateProgram(state);
    box->setMaterial(material);
    for (Node* child : box->getChildren()) {
      if (auto* part = dynamic_cast<Sprite3D*>(child)) part->setMaterial(material);
    }
    const Image& image = draw();
    const std::uint8_t* p = pixel(image, 32, 32);
    EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), c.expected);
  }
}

}  // namespace tovix2d::test
