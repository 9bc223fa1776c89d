// Views into model files and the vertex streams of one mesh, over models the data builder's
// writer makes.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "ModelFiles.h"
#include "Mobile/ResModel.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using modelfiles::W;
using Vop::Mobile::ResModel;
using Vop::Mobile::Vector3;

// Two parts in one mesh (position, normal, texture coordinates) and a second mesh; the node
// tree names a part and a material that do not exist.
W twoPartModel(std::vector<W::Attrib> attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}}) {
  W w;
  W::Mesh mesh;
  mesh.attribs = attribs;
  // Shapes are numbered in the order they are added, across meshes: body_part is 0, head_part 1
  // and tail_part 2. The body box spans y from 0 to 1, which the position test relies on.
  W::addBox(mesh, "body_part", {0, 0.5f, 0}, {1, 1, 1});
  W::addBox(mesh, "head_part", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
  w.meshes.push_back(mesh);
  W::Mesh second;
  second.attribs = attribs;
  W::addBox(second, "tail_part", {0, 0, -1}, {0.2f, 0.2f, 0.2f});
  w.meshes.push_back(second);
  // Names head_part before body_part, the reverse of the mesh order, so that a mesh index and a
  // shape index cannot be mixed up unnoticed.
  w.nodes.push_back(modelfiles::node("body", {modelfiles::node("tail", {}, {{"tail_part", "skin", {}}})},
                                     {{"head_part", "skin", {}}, {"body_part", "fur", {}}}));
  w.nodes.push_back(modelfiles::node("ghost", {}, {{"no_part", "no_material", {}}}));
  w.materials = {{"fur", {}}, {"skin", {}}};
  return w;
}

class ResModelTest : public ::testing::Test {
protected:
  void TearDown() override { tovix2d::FileUtils::destroyInstance(); }
  // Named after the running test, so tests of this fixture use different folder names. As a member
  // it is destroyed after TearDown has run.
  modelfiles::Folder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(ResModelTest, ShapesMeshesAndMaterialsFollowTheFile) {
  ResModel model(folder.load("two.c3b", twoPartModel()));
  ASSERT_EQ(model.GetShapesCount(), 3);
  struct ShapeCase {
    int shape, mesh, part;
  };
  // The part index starts again in each mesh: shape 2 is the third shape overall but part 0 of
  // mesh 1.
  for (const ShapeCase& c : {ShapeCase{0, 0, 0}, ShapeCase{1, 0, 1}, ShapeCase{2, 1, 0}}) {
    EXPECT_EQ(model.GetShapes(c.shape).meshIndex(), c.mesh) << c.shape;
    EXPECT_EQ(model.GetShapes(c.shape).partIndex(), c.part) << c.shape;
  }
  // Depth first, a node's parts before its children; unmatched part and material give 0.
  struct MeshCase {
    int shape, material;
  };
  // In walk order: head_part with skin, body_part with fur, tail_part with skin, then the ghost
  // node. There are four entries for three shapes, because an unmatched part still yields a mesh
  // and falls back to shape 0.
  const MeshCase meshes[] = {{1, 1}, {0, 0}, {2, 1}, {0, 0}};
  ASSERT_EQ(model.GetMeshesCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(model.GetMeshes(i).GetShapeIndex(), meshes[i].shape) << i;
    EXPECT_EQ(model.GetMeshes(i).GetMaterialIndex(), meshes[i].material) << i;
  }
  EXPECT_EQ(model.GetMaterialsCount(), 2);
  EXPECT_STREQ(model.GetMaterials(1).GetName(), "skin");
  EXPECT_THROW(model.GetMaterials(2).GetName(), std::out_of_range);
  EXPECT_THROW(model.GetShapes(3), std::out_of_range);
  EXPECT_THROW(model.GetMeshes(-1), std::out_of_range);

  // Rebuilt from a handle.
  ResModel other;
  EXPECT_EQ(other.GetShapesCount(), 0);
  // Assigning a handle to a default-built model, which counts 0 shapes, makes it answer for that
  // file.
  other = Vop::Mobile::ResGraphicsFile(model.file());
  EXPECT_EQ(other.GetMeshesCount(), 4);
}

TEST_F(ResModelTest, StreamsGiveCountsStridesOffsetsAndUsages) {
  ResModel model(folder.load("streams.c3b",
                             twoPartModel({{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}, {4, W::BLEND_WEIGHT},
                                           {4, W::BLEND_INDEX}, {4, W::COLOR}})));
  const Vop::Mobile::ResSeparateDataShape shape(model.GetShapes(0));
  const Vop::Mobile::ResIndexStream index = shape.GetPrimitiveSets(0).GetPrimitives(0).GetIndexStreams(0);
  // The count is in bytes: 36 indices of 2 bytes each give 72.
  EXPECT_EQ(index.GetStreamCount(), 72);  // a box: 36 indices
  EXPECT_EQ(index.GetFormatType(), 5123);
  const Vop::Mobile::ResInterleavedVertexStream stream(shape.GetVertexAttributes(0));
  // Stride and offsets count floats, not bytes. The sizes 3 + 3 + 2 + 4 + 4 + 4 make 20, and each
  // offset is the sum of the sizes before it, so the colour starts at 16.
  EXPECT_EQ(stream.GetStride(), 20);
  EXPECT_EQ(stream.GetVertexStreamsCount(), 6);
  struct Case {
    int attribute, usage, offset;
  };
  // Position, normal and colour have usages of their own (0, 1 and 3), while texture coordinates,
  // blend weight and blend index share 23.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 3}, Case{2, 23, 6}, Case{3, 23, 8}, Case{4, 23, 12}, Case{5, 3, 16}}) {
    EXPECT_EQ(stream.GetVertexStreams(c.attribute).GetUsage(), c.usage) << c.attribute;
    EXPECT_EQ(stream.GetVertexStreams(c.attribute).GetOffset(), c.offset) << c.attribute;
    EXPECT_EQ(stream.GetVertexStreams(c.attribute).GetFormatType(), 5126) << c.attribute;
  }
  EXPECT_THROW(stream.GetVertexStreams(6).GetUsage(), std::out_of_range);

  ResModel plain(folder.load("plain.c3b", twoPartModel()));
  EXPECT_EQ(Vop::Mobile::ResInterleavedVertexStream(
                Vop::Mobile::ResSeparateDataShape(plain.GetShapes(0)).GetVertexAttributes(0))
                .GetStride(),
            8);
}

TEST_F(ResModelTest, NullMeshDataRaisesTheViewsError) {
  ResModel model(folder.load("null.c3b", twoPartModel()));
  // Empties the pointer but keeps its slot, so the mesh index is still in range and the failure
  // comes from the null data.
  model.file()->meshData().meshDatas[0].reset();
  // Caught by hand because the message is checked too. A std::out_of_range is a logic_error and
  // would not land in this handler.
  try {
    model.GetShapes(0).meshData();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("meshDatas().meshDatas.at(m_mesh_index)"), std::string::npos) << e.what();
  }
}

TEST_F(ResModelTest, VertexStreamInfoReadsPositionsWhereverThePositionSits) {
  // Position after the normal: its offset of 3 floats is 12 bytes.
  for (const auto& attribs : {std::vector<W::Attrib>{{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}},
                              std::vector<W::Attrib>{{3, W::NORMAL}, {3, W::POSITION}, {2, W::TEX_COORD}}}) {
    ResModel model(folder.load("order.c3b", twoPartModel(attribs)));
    // The second argument is a mesh index, not a shape index: mesh 1 refers to shape 0, the
    // body_part. Shape 1 would be the head box, whose y values lie near 2.
    VertexStreamInfo info(model, 1);  // body_part: a unit box around (0, 0.5, 0)
    // Counts entries of the index list, so corners shared by triangles are counted again, and n
    // below is a place in that list.
    EXPECT_EQ(info.GetVertexNum(), 36);
    EXPECT_EQ(info.indexWidth(), 2);
    for (int n = 0; n < info.GetVertexNum(); ++n) {
      Vector3 p;
      ASSERT_TRUE(info.GetVertex(&p, n));
      EXPECT_FLOAT_EQ(std::abs(p.x), 0.5f) << n;
      EXPECT_TRUE(p.y == 0.0f || p.y == 1.0f) << n << " " << p.y;
      EXPECT_FLOAT_EQ(std::abs(p.z), 0.5f) << n;
    }
    // Starts at ones so that an offset left unwritten would sum to 3 and fail.
    Vector3 offset(1, 1, 1);
    info.GetShapePositionOffset(&offset);
    EXPECT_EQ(offset.x + offset.y + offset.z, 0.0f);
  }
}

TEST_F(ResModelTest, ReadsBeyondTheDataFailAndLeaveTheOutputUnchanged) {
  ResModel model(folder.load("bounds.c3b", twoPartModel()));
  tovix2d::MeshData& mesh = *model.file()->meshData().meshDatas[0];
  // Breaks one entry of body_part's index list. Reading place 5 must fail while place 4 still
  // works, so a bad index spoils only its own vertex.
  mesh.subMeshIndices[0][5] = 60000;  // past the vertices
  VertexStreamInfo info(model, 1);
  const Vector3 untouched(7, 8, 9);
  Vector3 p = untouched;
  EXPECT_FALSE(info.GetVertex(&p, 5));
  // Valid places run from 0 to 35, so 36 is the first one past the end.
  EXPECT_FALSE(info.GetVertex(&p, 36));
  EXPECT_FALSE(info.GetVertex(&p, -1));
  EXPECT_EQ(p, untouched);
  EXPECT_TRUE(info.GetVertex(&p, 4));

  unsigned index = 99;
  const unsigned char bytes[4] = {1, 2, 3, 4};
  EXPECT_FALSE(info.GetVertexIndex(&index, 0, 3, bytes));  // no such width
  EXPECT_EQ(index, 99u);

  // Another element type than float reads whole numbers of its width.
  VertexStreamInfo::VERTEX_STREAM_INFO bytesInfo;
  const signed char raw[6] = {1, -2, 3, 4, 5, 6};
  bytesInfo.data = reinterpret_cast<const unsigned char*>(raw);
  bytesInfo.size = sizeof raw;
  bytesInfo.type = 5121;
  bytesInfo.stride = 3;
  bytesInfo.scale = 0.5f;
  // Vertex 1 starts at element 1 * 3 and reads 4, 5, 6, which the scale of 0.5 turns into 2, 2.5,
  // 3. Vertex 2 would start at byte 6, where the data ends.
  ASSERT_TRUE(info.GetVertexPos(&p, 1, &bytesInfo));
  EXPECT_EQ(p, Vector3(2, 2.5f, 3));
  EXPECT_FALSE(info.GetVertexPos(&p, 2, &bytesInfo));
  bytesInfo.type = 5124;
  EXPECT_FALSE(info.GetVertexPos(&p, 0, &bytesInfo));
}

// Each element type reads its own width and sign; offset and stride count elements.
TEST_F(ResModelTest, VertexPositionsReadEachElementType) {
  ResModel model(folder.load("types.c3b", twoPartModel()));
  const VertexStreamInfo info(model, 0);
  // The zeros in front make a wrong start visible. The values in the wider arrays, such as -300
  // and -70000, do not fit the next smaller integer type, so a read that is too narrow shows up as
  // well.
  const std::int8_t s8[8] = {0, 0, 0, 0, 0, -3, 4, 5};
  const std::int16_t s16[8] = {0, 0, 0, 0, 0, -300, 400, 500};
  const std::int32_t s32[8] = {0, 0, 0, 0, 0, -70000, 80000, 90000};
  const float f32[8] = {0, 0, 0, 0, 0, -1.5f, 2.5f, 3.5f};
  struct Case {
    int type;
    const void* data;
    std::size_t size;
    Vector3 expected;
  };
  const Case cases[] = {
      {5121, s8, sizeof s8, {-3, 4, 5}},
      {5123, s16, sizeof s16, {-300, 400, 500}},
      {5125, s32, sizeof s32, {-70000, 80000, 90000}},
      {5126, f32, sizeof f32, {-1.5f, 2.5f, 3.5f}},
  };
  for (const Case& c : cases) {
    VertexStreamInfo::VERTEX_STREAM_INFO at;
    at.data = static_cast<const unsigned char*>(c.data);
    at.size = c.size;
    at.type = c.type;
    // Vertex 1 starts at element 1 + 1 * 4 = 5 and takes the last three of the eight, ending
    // exactly at the end of the data. In bytes that start is 5, 10 or 20, depending on the type.
    at.offset = 1;
    at.stride = 4;
    Vector3 p;
    ASSERT_TRUE(info.GetVertexPos(&p, 1, &at)) << c.type;
    EXPECT_EQ(p, c.expected) << c.type;
  }
}

TEST_F(ResModelTest, MeshWithoutPositionLeavesTheInfoAtItsStart) {
  ResModel model(folder.load("nopos.c3b", twoPartModel()));
  // Attribute 0 is the position in the default layout. Giving it another meaning leaves the data
  // and sizes alone but no position to find, so building the info succeeds and later reads return
  // false.
  model.file()->meshData().meshDatas[0]->attribs[0].vertexAttrib = tovix2d::VertexAttrib::TEX_COORD1;
  VertexStreamInfo info(model, 1);
  EXPECT_EQ(info.positionInfo().data, nullptr);
  EXPECT_EQ(info.positionInfo().scale, 1.0f);
  EXPECT_EQ(info.positionInfo().stride, 0);
  Vector3 p(1, 2, 3);
  EXPECT_FALSE(info.GetVertex(&p, 0));
  EXPECT_EQ(p, Vector3(1, 2, 3));
}

TEST_F(ResModelTest, IndexWidthsAndUniformNames) {
  // An empty model has no mesh 0, and here the constructor itself throws, unlike the missing
  // position above.
  EXPECT_THROW(VertexStreamInfo(ResModel(), 0), std::out_of_range);
  ResModel model(folder.load("names.c3b", twoPartModel()));
  const VertexStreamInfo info(model, 0);
  struct Width {
    int format, width;
  };
  // Format 0 stands for an unknown one: it gets width 1 and raises no error.
  for (const Width& c : {Width{5121, 1}, Width{5122, 2}, Width{5123, 2}, Width{5124, 4}, Width{5125, 4},
                         Width{5126, 4}, Width{0, 1}}) {
    EXPECT_EQ(info.GetIndexStreamStrid(c.format), c.width) << c.format;
  }
  // Coordinate set 3 has its number in the name, whereas set 0 of the matrix has none. Material
  // colours are shifted by one, index 1 giving the name that ends in 0. An index outside the names
  // throws, negative ones included.
  EXPECT_STREQ(Vop::Mobile::getUniformNameTextureCoordOfs(3), "u_texture_coord3_ofs_uv");
  EXPECT_STREQ(Vop::Mobile::getUniformNameTextureCoordMatrix(0), "u_texture_coord_matrix");
  EXPECT_STREQ(Vop::Mobile::getUniformNameMaterialColor(1), "u_constant_color0");
  EXPECT_THROW(Vop::Mobile::getUniformNameMaterialColor(3), std::out_of_range);
  EXPECT_THROW(Vop::Mobile::getUniformNameTextureCoordMatrix(-1), std::out_of_range);
}

}  // namespace
