// The model file reader over files of the data builder's writer: what loads back, and what a
// damaged file is refused for.
#include <cstring>

#include "Fixture3D.h"
#include "tovix2d/3d/Bundle3D.h"

namespace tovix2d::test {
namespace {

using ModelFileTest = Engine3DTest;

// Holds what was read up to the first failure; parts after it stay empty.
struct Loaded {
  MeshDatas meshes;
  NodeDatas nodes;
  MaterialDatas materials;
  Animation3DData move;
  bool ok = false;
  std::string error;
};

Loaded loadAll(const std::vector<unsigned char>& bytes) {
  Loaded l;
  // The bundle goes back through destroyBundle on return, so the error text is copied out before
  // that.
  std::unique_ptr<Bundle3D, void (*)(Bundle3D*)> b(Bundle3D::createBundle(), Bundle3D::destroyBundle);
  // The chain stops at the first step that fails, so getError gives that step's reason and no
  // later load can replace it.
  l.ok = b->loadFromMemory(bytes.data(), bytes.size()) && b->loadMeshDatas(l.meshes) && b->loadNodes(l.nodes) &&
         b->loadMaterials(l.materials) && b->loadAnimationData("move", &l.move);
  l.error = b->getError();
  return l;
}

TEST_F(ModelFileTest, LoadsBackTheMeshesBonesMaterialsAndAnimationsWritten) {
  const romgen::ModelFileWriter w = skinnedModel();
  const Loaded l = loadAll(w.bytes());
  ASSERT_TRUE(l.ok) << l.error;

  ASSERT_EQ(l.meshes.meshDatas.size(), 1u);
  const MeshData& mesh = *l.meshes.meshDatas[0];
  EXPECT_EQ(mesh.vertex, w.meshes[0].vertices);
  ASSERT_EQ(mesh.attribs.size(), 5u);
  // Counted in floats: 3 + 3 + 2 + 4 + 4 = 16. The blend indices follow the first four attributes,
  // at 3 + 3 + 2 + 4 = 12.
  EXPECT_EQ(mesh.getPerVertexSize(), 16u);
  // Six faces of four corners; corners are not shared between faces.
  EXPECT_EQ(mesh.getVertexCount(), 24u);
  EXPECT_EQ(mesh.attribOffset(VertexAttrib::BLEND_INDEX), 12);
  ASSERT_EQ(mesh.subMeshIds, std::vector<std::string>{"tip_part"});
  EXPECT_EQ(mesh.subMeshIndices[0], w.meshes[0].parts[0].indices);
  // The box is centred at y 1 with edges of 0.5, so y runs from 0.75 to 1.25 and x and z from
  // -0.25 to 0.25.
  EXPECT_TRUE(near(mesh.subMeshAABB[0].min, Vec3(-0.25f, 0.75f, -0.25f)));
  EXPECT_TRUE(near(mesh.subMeshAABB[0].max, Vec3(0.25f, 1.25f, 0.25f)));

  // The tree marked as bones comes back as the skeleton, and "body", which carries the mesh part,
  // as an ordinary node.
  ASSERT_EQ(l.nodes.skeleton.size(), 1u);
  EXPECT_EQ(l.nodes.skeleton[0]->id, "root");
  ASSERT_EQ(l.nodes.skeleton[0]->children.size(), 1u);
  EXPECT_EQ(l.nodes.skeleton[0]->children[0]->transform.getTranslation(), Vec3(0, 1, 0));
  ASSERT_EQ(l.nodes.nodes.size(), 1u);
  const ModelData& part = *l.nodes.nodes[0]->modelNodeDatas.at(0);
  EXPECT_EQ(part.subMeshId, "tip_part");
  EXPECT_EQ(part.materialId, "skin");
  EXPECT_EQ(part.bones, (std::vector<std::string>{"root", "tip"}));
  // The inverse of the tip's bind position one up, in the same order as the bone names.
  EXPECT_EQ(part.invBindPose.at(1).getTranslation(), Vec3(0, -1, 0));

  ASSERT_EQ(l.materials.materials.size(), 1u);
  const NTextureData* tex = l.materials.materials[0].getTextureData(NTextureData::Usage::Diffuse);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->filename, "tex/skin.png");
  EXPECT_EQ(tex->wrapS, 0x2901u);

  EXPECT_EQ(l.move.id, "move");
  EXPECT_FLOAT_EQ(l.move.duration, 2.0f);
  ASSERT_EQ(l.move.curves.count("tip"), 1u);
  ASSERT_EQ(l.move.curves.at("tip").translation.size(), 2u);
  EXPECT_EQ(l.move.curves.at("tip").translation[1].value, Vec3(0, 3, 0));
}

TEST_F(ModelFileTest, RefusesDamagedFilesWithAReasonAndNoCrash) {
  const std::vector<unsigned char> good = skinnedModel().bytes();
  // Overwrites bytes in a copy without changing its length, so the size stated in the header stays
  // right and the intended check is reached. The patch must fit inside the file.
  auto patch = [&](std::size_t at, std::vector<unsigned char> bytes) {
    std::vector<unsigned char> b = good;
    std::memcpy(&b[at], bytes.data(), bytes.size());
    return b;
  };
  // Offsets into the file: header 16, MESH section header 8, mesh count 4, attribute count 4.
  const std::size_t firstAttrib = 16 + 8 + 4 + 4;
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* reason;
  };
  std::vector<unsigned char> cut = good;
  cut.resize(good.size() - 7);
  // The file size is stated at offset 8. Correcting it gets the shortened file past the size
  // comparison, so the reader has to notice the missing bytes when it comes to them.
  std::vector<unsigned char> cutRestated = cut;
  const std::uint32_t n = static_cast<std::uint32_t>(cut.size());
  std::memcpy(&cutRestated[8], &n, 4);
  std::vector<unsigned char> badIndex = good;
  {
    // The first index of the part sits after the vertex floats and the part id.
    const std::size_t floats = 24 * 16;
    // Adds up to 32 + 80 + 4 + 1536 + 4 + 2 + 8 + 4 = 1670. The 8 is the length of "tip_part", so
    // renaming the part or changing the attributes moves this offset.
    const std::size_t at = firstAttrib + 5 * 16 + 4 + floats * 4 + 4 + 2 + 8 + 4;
    // The box has 24 vertices, so 23 is the highest valid index.
    badIndex[at] = 200;
  }
  // The reasons are parts of the error text, and each must come from its own check. The attribute
  // count becomes 0x7FFFFFFF, which has to be compared with the section before anything is sized
  // by it.
  const std::vector<Case> cases = {
      {"empty", {}, "shorter than the header"},
      {"bad magic", patch(0, {'C', '3', 'B', 'Y'}), "bad magic"},
      {"other version", patch(4, {2, 0}), "version 2"},
      {"cut short", cut, "differs from"},
      {"cut short, size restated", cutRestated, "runs past"},
      {"attribute count too large", patch(firstAttrib - 4, {0xFF, 0xFF, 0xFF, 0x7F}), "exceeds the section"},
      {"unknown attribute kind", patch(firstAttrib + 8, {42, 0, 0, 0}), "unknown attribute kind"},
      {"index past the vertices", badIndex, "past its vertices"},
  };
  for (const Case& c : cases) {
    const Loaded l = loadAll(c.bytes);
    EXPECT_FALSE(l.ok) << c.name;
    EXPECT_NE(l.error.find(c.reason), std::string::npos) << c.name << ": " << l.error;
  }
}

TEST_F(ModelFileTest, RefusesAnimationKeysOutsideTheDuration) {
  std::vector<unsigned char> bytes = skinnedModel().bytes();
  // The file ends with "idle": its one key (time, x, y, z) then empty rotation and scale lists.
  const float five = 5.0f;
  // The key takes 16 bytes and the two empty lists 4 each, so 24 from the end is the key's time.
  // It becomes 5 s in an animation lasting 1 s.
  std::memcpy(&bytes[bytes.size() - 24], &five, 4);
  std::unique_ptr<Bundle3D, void (*)(Bundle3D*)> b(Bundle3D::createBundle(), Bundle3D::destroyBundle);
  // Loading still succeeds, because the damage comes to light when the animations are read.
  ASSERT_TRUE(b->loadFromMemory(bytes.data(), bytes.size()));
  Animation3DData a;
  EXPECT_FALSE(b->loadAnimationData("move", &a)) << "a damaged animation is found whichever is asked for";
  EXPECT_NE(b->getError().find("key time outside"), std::string::npos) << b->getError();
  // A failed load leaves the caller's data untouched.
  EXPECT_TRUE(a.id.empty());
}

TEST_F(ModelFileTest, BuildsASkinnedSpriteAndAPropFromFilesOnDisk) {
  writeFile("3D/chara/two/two.c3b", skinnedModel().bytes());
  Sprite3D* sprite = Sprite3D::create("3D/chara/two/two.c3b");
  // The test writes the model but not the texture it names, so a missing image must not stop the
  // sprite from being created.
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->getSkeleton(), nullptr);
  EXPECT_EQ(sprite->getSkeleton()->getBoneCount(), 2u);
  ASSERT_EQ(sprite->getMeshCount(), 1u);
  // The skinned mesh belongs to the sprite itself, under the name of its node; the prop's mesh
  // further down sits on a child.
  Mesh* mesh = sprite->getMeshByName("body");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->getMaterialId(), "skin");
  ASSERT_NE(mesh->getSkin(), nullptr);
  EXPECT_EQ(mesh->getSkin()->getBoneCount(), 2u);
  // The bind pose: world x inverse bind is the identity for every bone.
  EXPECT_TRUE(mesh->getSkin()->getSkinMatrix(1).isIdentity());
  EXPECT_EQ(Sprite3D::create("3D/chara/none.c3b"), nullptr);

  using W = romgen::ModelFileWriter;
  W prop;
  W::Mesh m;
  m.attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}};
  W::addBox(m, "crate_part", {0, 0.5f, 0}, {1, 1, 1});
  prop.meshes.push_back(m);
  // The part lists no bones, and its material "wood" is not in the file; the sprite must be
  // created all the same.
  prop.nodes.push_back({"crate", false, W::translation(2, 0, 0), {{"crate_part", "wood", {}}}, {}});
  writeFile("3D/map/crate.c3b", prop.bytes());
  Sprite3D* crate = Sprite3D::create("3D/map/crate.c3b");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->getSkeleton(), nullptr);
  // The node becomes a child sprite because its own translation has to be kept, here 2 along x.
  auto* child = crate->getChildByName<Sprite3D>("crate");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->getNodeToParentTransform().getTranslation(), Vec3(2, 0, 0));
  ASSERT_EQ(child->getMeshCount(), 1u);
  EXPECT_EQ(child->getMeshByIndex(0)->getSkin(), nullptr);
}

}  // namespace
}  // namespace tovix2d::test
