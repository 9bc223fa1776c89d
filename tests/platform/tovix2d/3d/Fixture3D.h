#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../core/EngineFixture.h"
#include "romgen/ModelFileWriter.h"
#include "tovix2d/renderer/TextureCache.h"
#include "tovix2d/tovix2d.h"
#include "TempFolder.h"

namespace tovix2d::test {

// A running engine over a data folder of its own, with the model writer at hand.
class Engine3DTest : public EngineTest {
protected:
  void SetUp() override {
    root = corvane_test::makeTempFolder("tovix2d-3d");
    FileUtils::getInstance()->setRootFolder(root.string());
    EngineTest::SetUp();
  }

  void TearDown() override {
    Animation3D::clearCache();
    GLProgram::clearExtraDefines();
    TextureCache::destroyInstance();
    EngineTest::TearDown();
    std::filesystem::remove_all(root);
  }

  void writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    const auto path = root / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // A two-bone model: "root" at the origin, "tip" one up; one skinned box on "tip" and an
  // animation "move" of 2 s moving "tip" from y 1 to y 3 and "idle" keeping it at y 1.
  static romgen::ModelFileWriter skinnedModel() {
    using W = romgen::ModelFileWriter;
    W w;
    W::Mesh mesh;
    mesh.attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}, {4, W::BLEND_WEIGHT}, {4, W::BLEND_INDEX}};
    W::addBox(mesh, "tip_part", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, 1);
    w.meshes.push_back(mesh);
    W::Node root{"root", true, W::kIdentity, {}, {}};
    root.children.push_back({"tip", true, W::translation(0, 1, 0), {}, {}});
    w.nodes.push_back(root);
    W::Node body{"body", false, W::kIdentity, {}, {}};
    body.parts.push_back({"tip_part", "skin", {{"root", W::kIdentity}, {"tip", W::translation(0, -1, 0)}}});
    w.nodes.push_back(body);
    w.materials.push_back({"skin", {{"diffuse", "tex/skin.png", 2, 0x2901, 0x812F}}});
    w.animations.push_back({"move", 2.0f, {{"tip", {{0.0f, {0, 1, 0, 0}}, {2.0f, {0, 3, 0, 0}}}, {}, {}}}});
    w.animations.push_back({"idle", 1.0f, {{"tip", {{0.0f, {0, 1, 0, 0}}}, {}, {}}}});
    return w;
  }

  static bool near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) { return a.equals(b, tolerance); }

  std::filesystem::path root;
};

}  // namespace tovix2d::test
