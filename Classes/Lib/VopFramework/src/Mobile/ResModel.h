#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Mobile/MathType.h"
#include "Tovix2dEx/Bundle3DFile.h"

namespace tovix2d {
class GLProgramState;
class Material;
}  // namespace tovix2d

namespace Vop {
namespace Mobile {

// Shape-oriented views into a loaded model file. Every view shares ownership of the file, so
// it stays valid while the view exists. Indices marked guarded raise std::out_of_range.

class ResBase {
public:
  ResBase() = default;
  explicit ResBase(std::shared_ptr<Tovix2dEx::Bundle3DFile> file) : m_file(std::move(file)) {}
  const std::shared_ptr<Tovix2dEx::Bundle3DFile>& file() const { return m_file; }

protected:
  std::shared_ptr<Tovix2dEx::Bundle3DFile> m_file;
};

struct MeshIndex {
  std::int32_t mesh;
  std::int32_t part;
};
static_assert(sizeof(MeshIndex) == 8, "mesh index: two 32-bit ints");

class ResWithMeshIndex : public ResBase {
public:
  ResWithMeshIndex(const ResBase& base, MeshIndex index);
  ResWithMeshIndex(const ResBase& base, int mesh, int part);

  // The mesh data at the mesh index (guarded); a null entry is a run-time error.
  tovix2d::MeshData& meshData() const;
  // That mesh data's index array of the part (guarded).
  std::vector<std::uint16_t>& indexArray() const;
  int meshIndex() const { return m_mesh_index; }
  int partIndex() const { return m_part_index; }

protected:
  std::int32_t m_mesh_index;
  std::int32_t m_part_index;
};

class ResShape : public ResWithMeshIndex {
public:
  using ResWithMeshIndex::ResWithMeshIndex;
};

class ResIndexStream;
class ResPrimitive;
class ResPrimitiveSet;
class ResVertexAttribute;

class ResSeparateDataShape : public ResWithMeshIndex {
public:
  explicit ResSeparateDataShape(const ResShape& shape) : ResWithMeshIndex(shape) {}
  int GetPrimitiveSetsCount() const { return 1; }
  ResPrimitiveSet GetPrimitiveSets(int) const;
  int GetVertexAttributesCount() const { return 1; }
  ResVertexAttribute GetVertexAttributes(int) const;
  Vector3 GetPositionOffset() const { return Vector3(0.0f, 0.0f, 0.0f); }
};

class ResPrimitiveSet : public ResWithMeshIndex {
public:
  explicit ResPrimitiveSet(const ResSeparateDataShape& shape) : ResWithMeshIndex(shape) {}
  int GetPrimitivesCount() const { return 1; }
  ResPrimitive GetPrimitives(int) const;
};

class ResPrimitive : public ResWithMeshIndex {
public:
  explicit ResPrimitive(const ResPrimitiveSet& set) : ResWithMeshIndex(set) {}
  int GetIndexStreamsCount() const { return 1; }
  ResIndexStream GetIndexStreams(int) const;
};

class ResIndexStream : public ResWithMeshIndex {
public:
  explicit ResIndexStream(const ResPrimitive& primitive) : ResWithMeshIndex(primitive) {}
  const std::uint16_t* GetStream() const;
  // In bytes: two per index.
  int GetStreamCount() const;
  int GetFormatType() const { return 5123; }
};

class ResInterleavedVertexStream;
class ResVertexStream;

class ResVertexAttribute : public ResWithMeshIndex {
public:
  explicit ResVertexAttribute(const ResSeparateDataShape& shape) : ResWithMeshIndex(shape) {}
  // 2: interleaved.
  int GetFlags() const { return 2; }
};

class ResInterleavedVertexStream : public ResWithMeshIndex {
public:
  explicit ResInterleavedVertexStream(const ResVertexAttribute& attribute) : ResWithMeshIndex(attribute) {}
  const unsigned char* GetStream() const;
  // The vertex data's length in bytes, which bounds every read through GetStream.
  std::size_t GetStreamSize() const;
  int GetVertexStreamsCount() const;
  // In components: the sum over all attributes.
  int GetStride() const;
  ResVertexStream GetVertexStreams(int i) const;
};

class ResVertexStream : public ResWithMeshIndex {
public:
  ResVertexStream(const ResInterleavedVertexStream& stream, int attribute)
      : ResWithMeshIndex(stream), m_attribute(attribute) {}
  // Guarded.
  const tovix2d::MeshVertexAttrib& attrib() const;
  // 0 position, 1 normal, 3 colour, 23 every other kind.
  int GetUsage() const;
  float GetScale() const { return 1.0f; }
  // In components: the sum over the attributes before this one.
  int GetOffset() const;
  int GetFormatType() const;

private:
  std::int32_t m_attribute;
};

class ResMesh : public ResBase {
public:
  ResMesh(const ResBase& base, int shape, int material) : ResBase(base), m_shape(shape), m_material(material) {}
  int GetShapeIndex() const { return m_shape; }
  int GetMaterialIndex() const { return m_material; }

private:
  std::int32_t m_shape;
  std::int32_t m_material;
};

class ResMaterial : public ResBase {
public:
  ResMaterial(const ResBase& base, int index) : ResBase(base), m_index(index) {}
  // The material's id (guarded).
  const char* GetName() const;

private:
  std::int32_t m_index;
};

// The handle in which model files are passed around.
class ResGraphicsFile {
public:
  ResGraphicsFile() = default;
  explicit ResGraphicsFile(std::shared_ptr<Tovix2dEx::Bundle3DFile> file) : m_file(std::move(file)) {}
  const std::shared_ptr<Tovix2dEx::Bundle3DFile>& file() const { return m_file; }

private:
  std::shared_ptr<Tovix2dEx::Bundle3DFile> m_file;
};

class ResModel : public ResBase {
public:
  struct Mesh {
    const tovix2d::ModelData* part;
    std::int32_t shape;
    std::int32_t material;
  };

  ResModel() = default;
  explicit ResModel(std::shared_ptr<Tovix2dEx::Bundle3DFile> file);
  ResModel& operator=(const ResGraphicsFile& file);

  int GetShapesCount() const { return static_cast<int>(m_shapes.size()); }
  ResShape GetShapes(int i) const;
  int GetMeshesCount() const { return static_cast<int>(m_meshes.size()); }
  ResMesh GetMeshes(int i) const;
  int GetMaterialsCount() const;
  ResMaterial GetMaterials(int i) const { return ResMaterial(*this, i); }

  const std::vector<Mesh>& meshes() const { return m_meshes; }
  const std::vector<MeshIndex>& shapes() const { return m_shapes; }

private:
  void build();

  std::vector<Mesh> m_meshes;
  std::vector<MeshIndex> m_shapes;
};

// Pass 0 of the material's technique "normal", or none.
tovix2d::GLProgramState* getGLProgramStateFromMaterial(tovix2d::Material* material);

// Uniform names that model drawing and material animation send; other indices raise
// std::out_of_range.
const char* getUniformNameTextureCoordOfs(int i);     // 0 to 3
const char* getUniformNameTextureCoordMatrix(int i);  // 0 to 3
const char* getUniformNameMaterialColor(int i);       // 0 to 2

}  // namespace Mobile
}  // namespace Vop

// Positions and indices of one mesh of a model, read through the views. Every read is bounded
// by its data: an index or vertex beyond it reports failure and leaves the output unchanged.
class VertexStreamInfo {
public:
  struct VERTEX_STREAM_INFO {
    const unsigned char* data = nullptr;
    float scale = 1.0f;
    int type = 0;     // OpenGL type code
    int stride = 0;   // components
    int offset = 0;   // components
    std::size_t size = 0;  // bytes from data
  };

  VertexStreamInfo(Vop::Mobile::ResModel model, int meshIndex);
  virtual ~VertexStreamInfo();

  int GetVertexNum() const { return m_indexCount; }
  bool GetVertex(Vop::Mobile::Vector3* out, int n) const;
  void GetShapePositionOffset(Vop::Mobile::Vector3* out) const;
  int GetIndexStreamStrid(int format) const;
  bool GetVertexStreamInfo(Vop::Mobile::ResVertexAttribute* attribute, VERTEX_STREAM_INFO* info) const;
  bool GetVertexIndex(unsigned* out, int n, unsigned width, const unsigned char* data) const;
  bool GetVertexPos(Vop::Mobile::Vector3* out, unsigned index, const VERTEX_STREAM_INFO* info) const;

  const VERTEX_STREAM_INFO& positionInfo() const { return m_position; }
  int indexWidth() const { return m_indexWidth; }

private:
  void Init();

  Vop::Mobile::ResModel m_model;
  int m_meshIndex;
  VERTEX_STREAM_INFO m_position;
  const unsigned char* m_indexData = nullptr;
  int m_indexWidth = 0;
  int m_indexCount = 0;
  std::size_t m_indexBytes = 0;
};
