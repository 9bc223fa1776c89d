/*
 * Turns a loaded model file into flat lists of shapes and meshes, and reads vertex positions
 * through small views on it. ResModel::build numbers every mesh part as a shape, then walks the
 * node tree to pair each drawn part with a shape and a material. The views carry just the shared
 * file and a few indices and look the data up again at each call. VertexStreamInfo follows these
 * views once, in Init, and keeps raw pointers into the file's arrays, so those arrays must not be
 * resized while it is in use.
 */
#include "Mobile/ResModel.h"

#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

#include "Base/Exception.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Material.h"

namespace Vop {
namespace Mobile {

namespace {

// Rejects a negative index before the conversion to an unsigned type would wrap it to a huge
// value; the upper end is left to the container's at().
std::size_t guarded(int i) {
  if (i < 0) throw std::out_of_range("index below 0");
  return static_cast<std::size_t>(i);
}

// Saturates at the largest int, so an oversized count cannot turn negative.
int clampToInt(std::size_t n) {
  return n > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(n);
}

}  // namespace

ResWithMeshIndex::ResWithMeshIndex(const ResBase& base, MeshIndex index)
    : ResBase(base), m_mesh_index(index.mesh), m_part_index(index.part) {}

ResWithMeshIndex::ResWithMeshIndex(const ResBase& base, int mesh, int part)
    : ResBase(base), m_mesh_index(mesh), m_part_index(part) {}

// The reference leads into the shared file, even from a const view: a change made through it is
// seen by every view of that file.
tovix2d::MeshData& ResWithMeshIndex::meshData() const {
  VOP_THROW_IF(!m_file);
  tovix2d::MeshDatas& list = m_file->meshData();
  return ::refOfThrow(list.meshDatas.at(guarded(m_mesh_index)).get(), "meshDatas().meshDatas.at(m_mesh_index)",
                      __FILE__, __LINE__, __func__);
}

std::vector<std::uint16_t>& ResWithMeshIndex::indexArray() const {
  return meshData().subMeshIndices.at(guarded(m_part_index));
}

// These four steps ignore their argument, as each level has exactly one entry; they pass the same
// mesh and part pair on under another view type.
ResPrimitiveSet ResSeparateDataShape::GetPrimitiveSets(int) const { return ResPrimitiveSet(*this); }
ResVertexAttribute ResSeparateDataShape::GetVertexAttributes(int) const { return ResVertexAttribute(*this); }
ResPrimitive ResPrimitiveSet::GetPrimitives(int) const { return ResPrimitive(*this); }
ResIndexStream ResPrimitive::GetIndexStreams(int) const { return ResIndexStream(*this); }

// The pointer belongs to the file's vector, not to this view, and ends with the file or when the
// vector reallocates.
const std::uint16_t* ResIndexStream::GetStream() const { return indexArray().data(); }

int ResIndexStream::GetStreamCount() const {
  const std::size_t count = indexArray().size();
  // Six indices give 12 bytes. Doubling is checked first so it cannot wrap, and clearing the
  // lowest bit keeps a clamped result a whole number of two-byte indices: 2147483647 becomes
  // 2147483646.
  const std::size_t bytes =
      count > std::numeric_limits<std::size_t>::max() / 2 ? std::numeric_limits<std::size_t>::max() : count * 2;
  return clampToInt(bytes) & ~1;
}

const unsigned char* ResInterleavedVertexStream::GetStream() const {
  return reinterpret_cast<const unsigned char*>(meshData().vertex.data());
}

std::size_t ResInterleavedVertexStream::GetStreamSize() const { return meshData().vertex.size() * sizeof(float); }

int ResInterleavedVertexStream::GetVertexStreamsCount() const { return clampToInt(meshData().attribs.size()); }

// Attributes of 3, 3 and 2 components give a stride of 8. The sum is 64 bits wide so that it can
// be clamped instead of overflowing.
int ResInterleavedVertexStream::GetStride() const {
  long long sum = 0;
  for (const tovix2d::MeshVertexAttrib& a : meshData().attribs) sum += a.size;
  return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

ResVertexStream ResInterleavedVertexStream::GetVertexStreams(int i) const { return ResVertexStream(*this, i); }

const tovix2d::MeshVertexAttrib& ResVertexStream::attrib() const {
  return meshData().attribs.at(guarded(m_attribute));
}

int ResVertexStream::GetUsage() const {
  switch (attrib().vertexAttrib) {
    case tovix2d::VertexAttrib::POSITION: return 0;
    case tovix2d::VertexAttrib::NORMAL: return 1;
    case tovix2d::VertexAttrib::COLOR: return 3;
    default: return 23;
  }
}

// With sizes 3, 3 and 2, attribute 0 starts at component 0 and attribute 2 at component 6.
int ResVertexStream::GetOffset() const {
  const std::vector<tovix2d::MeshVertexAttrib>& attribs = meshData().attribs;
  long long sum = 0;
  for (std::size_t i = 0; i < guarded(m_attribute); ++i) sum += attribs.at(i).size;
  return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

int ResVertexStream::GetFormatType() const { return static_cast<int>(attrib().type); }

const char* ResMaterial::GetName() const {
  VOP_THROW_IF(!m_file);
  return m_file->materialData().materials.at(guarded(m_index)).id.c_str();
}

ResModel::ResModel(std::shared_ptr<Tovix2dEx::Bundle3DFile> file) : ResBase(std::move(file)) { build(); }

ResModel& ResModel::operator=(const ResGraphicsFile& file) {
  // Built aside first: if the file's data makes build throw, this model keeps its old contents.
  ResModel rebuilt(file.file());
  *this = std::move(rebuilt);
  return *this;
}

// Shapes must be complete before the node walk, because shapeOf searches them. A model without a
// file ends up with both lists empty.
void ResModel::build() {
  m_meshes.clear();
  m_shapes.clear();
  if (!m_file) return;
  const tovix2d::MeshDatas& meshes = m_file->meshData();
  // Null meshes are skipped but still use up their index: two parts in mesh 0, a null mesh 1 and
  // one part in mesh 2 give the shapes (0,0), (0,1) and (2,0).
  for (std::size_t i = 0; i < meshes.meshDatas.size(); ++i) {
    const tovix2d::MeshData* mesh = meshes.meshDatas[i].get();
    if (mesh == nullptr) continue;
    for (std::size_t j = 0; j < mesh->subMeshIndices.size(); ++j) {
      m_shapes.push_back(MeshIndex{clampToInt(i), clampToInt(j)});
    }
  }
  const std::vector<tovix2d::NMaterialData>& materials = m_file->materialData().materials;
  // Finds the first shape whose part id matches and falls back to shape 0. The dereference holds
  // because null meshes never entered m_shapes; the size check covers meshes with fewer ids than
  // index arrays.
  auto shapeOf = [&](const std::string& partId) {
    for (std::size_t s = 0; s < m_shapes.size(); ++s) {
      const tovix2d::MeshData& mesh = *meshes.meshDatas[static_cast<std::size_t>(m_shapes[s].mesh)];
      const auto part = static_cast<std::size_t>(m_shapes[s].part);
      if (part < mesh.subMeshIds.size() && mesh.subMeshIds[part] == partId) return clampToInt(s);
    }
    return 0;
  };
  // Same rule for materials: the first match wins, and an unknown id gives 0.
  auto materialOf = [&](const std::string& materialId) {
    for (std::size_t m = 0; m < materials.size(); ++m) {
      if (materials[m].id == materialId) return clampToInt(m);
    }
    return 0;
  };
  // Depth first, a node's own parts before its children's, which fixes the numbering GetMeshes
  // uses. A null part is skipped, whereas a null node is an error. The stored part pointer is
  // owned by the file, which this model keeps alive.
  std::function<void(const tovix2d::NodeData&)> visit = [&](const tovix2d::NodeData& node) {
    for (const auto& part : node.modelNodeDatas) {
      if (!part) continue;
      m_meshes.push_back(Mesh{part.get(), shapeOf(part->subMeshId), materialOf(part->materialId)});
    }
    for (const auto& child : node.children) {
      visit(::refOfThrow(child.get(), "child", __FILE__, __LINE__, "operator()"));
    }
  };
  for (const auto& node : m_file->nodeData().nodes) {
    visit(::refOfThrow(node.get(), "node", __FILE__, __LINE__, "makeMeshDatas"));
  }
}

ResShape ResModel::GetShapes(int i) const { return ResShape(*this, m_shapes.at(guarded(i))); }

// The index counts drawn parts in node order, not shapes; several meshes may refer to the same
// shape.
ResMesh ResModel::GetMeshes(int i) const {
  const Mesh& mesh = m_meshes.at(guarded(i));
  return ResMesh(*this, mesh.shape, mesh.material);
}

int ResModel::GetMaterialsCount() const {
  return m_file ? clampToInt(m_file->materialData().materials.size()) : 0;
}

// Gives null as soon as the material, the technique or the pass is absent, so callers must check
// the result.
tovix2d::GLProgramState* getGLProgramStateFromMaterial(tovix2d::Material* material) {
  if (material == nullptr) return nullptr;
  tovix2d::Technique* technique = material->getTechniqueByName("normal");
  if (technique == nullptr) return nullptr;
  tovix2d::Pass* pass = technique->getPassByIndex(0);
  return pass ? pass->getGLProgramState() : nullptr;
}

const char* getUniformNameTextureCoordOfs(int i) {
  static const std::array<const char*, 4> names{"u_texture_coord_ofs_uv", "u_texture_coord1_ofs_uv",
                                                "u_texture_coord2_ofs_uv", "u_texture_coord3_ofs_uv"};
  return names.at(guarded(i));
}

const char* getUniformNameTextureCoordMatrix(int i) {
  static const std::array<const char*, 4> names{"u_texture_coord_matrix", "u_texture_coord1_matrix",
                                                "u_texture_coord2_matrix", "u_texture_coord3_matrix"};
  return names.at(guarded(i));
}

const char* getUniformNameMaterialColor(int i) {
  static const std::array<const char*, 3> names{"u_material_color_diffuse", "u_constant_color0",
                                                "u_constant_color1"};
  return names.at(guarded(i));
}

}  // namespace Mobile
}  // namespace Vop

using Vop::Mobile::Vector3;

// The model is held by value to keep the file alive behind the raw pointers that Init stores. A
// mesh index outside the model's meshes raises std::out_of_range here.
VertexStreamInfo::VertexStreamInfo(Vop::Mobile::ResModel model, int meshIndex)
    : m_model(std::move(model)), m_meshIndex(meshIndex) {
  Init();
}

VertexStreamInfo::~VertexStreamInfo() = default;

void VertexStreamInfo::Init() {
  const Vop::Mobile::ResMesh mesh = m_model.GetMeshes(m_meshIndex);
  const Vop::Mobile::ResSeparateDataShape shape(m_model.GetShapes(mesh.GetShapeIndex()));
  const Vop::Mobile::ResIndexStream index = shape.GetPrimitiveSets(0).GetPrimitives(0).GetIndexStreams(0);
  // Stops at the first attribute that yields a position stream. If none does, m_position keeps its
  // null data and GetVertexPos reports failure.
  for (int i = 0; i < shape.GetVertexAttributesCount(); ++i) {
    Vop::Mobile::ResVertexAttribute attribute = shape.GetVertexAttributes(i);
    if (GetVertexStreamInfo(&attribute, &m_position)) break;
  }
  m_indexWidth = GetIndexStreamStrid(index.GetFormatType());
  m_indexData = reinterpret_cast<const unsigned char*>(index.GetStream());
  const int bytes = index.GetStreamCount();
  m_indexBytes = static_cast<std::size_t>(bytes);
  // The stream count is in bytes, so 12 bytes at width 2 make 6 indices.
  m_indexCount = m_indexWidth != 0 ? bytes / m_indexWidth : 0;
}

// Here n counts entries of the index stream, not distinct vertices: entry n names the vertex whose
// position is then read.
bool VertexStreamInfo::GetVertex(Vector3* out, int n) const {
  unsigned index = 0;
  if (!GetVertexIndex(&index, n, static_cast<unsigned>(m_indexWidth), m_indexData)) return false;
  return GetVertexPos(out, index, &m_position);
}

void VertexStreamInfo::GetShapePositionOffset(Vector3* out) const {
  if (out != nullptr) *out = Vector3(0.0f, 0.0f, 0.0f);
}

// Bytes per index for a type code. Init passes 5123 and so gets 2; an unlisted code counts as one
// byte.
int VertexStreamInfo::GetIndexStreamStrid(int format) const {
  switch (format) {
    case 5122:
    case 5123: return 2;
    case 5124:
    case 5125:
    case 5126: return 4;
    default: return 1;
  }
}

// Fills info from the first stream with usage 0 (position) and leaves it untouched when there is
// none. Offset and stride are stored in components, which GetVertexPos turns into bytes.
bool VertexStreamInfo::GetVertexStreamInfo(Vop::Mobile::ResVertexAttribute* attribute, VERTEX_STREAM_INFO* info) const {
  if (attribute == nullptr || info == nullptr || (attribute->GetFlags() & 2) == 0) return false;
  const Vop::Mobile::ResInterleavedVertexStream stream(*attribute);
  for (int i = 0; i < stream.GetVertexStreamsCount(); ++i) {
    const Vop::Mobile::ResVertexStream vs = stream.GetVertexStreams(i);
    if (vs.GetUsage() != 0) continue;
    info->data = stream.GetStream();
    info->size = stream.GetStreamSize();
    info->scale = vs.GetScale();
    info->offset = vs.GetOffset();
    info->stride = stream.GetStride();
    info->type = vs.GetFormatType();
    return true;
  }
  return false;
}

bool VertexStreamInfo::GetVertexIndex(unsigned* out, int n, unsigned width, const unsigned char* data) const {
  if (out == nullptr || data == nullptr || n < 0 || (width != 1 && width != 2 && width != 4)) return false;
  // Bounded by the stream this info was built on.
  const std::uint64_t end = (static_cast<std::uint64_t>(n) + 1) * width;
  // With 12 bytes of width 2, entry 5 ends at 12 and passes, while entry 6 would end at 14 and
  // fails.
  if (end > m_indexBytes) return false;
  const unsigned char* p = data + static_cast<std::size_t>(n) * width;
  switch (width) {
    case 1: *out = *p; break;
    case 2: {
      std::uint16_t v;
      // Copied bytewise because the data pointer need not be aligned for the wider type.
      std::memcpy(&v, p, sizeof v);
      *out = v;
      break;
    }
    default: {
      std::uint32_t v;
      std::memcpy(&v, p, sizeof v);
      *out = v;
      break;
    }
  }
  return true;
}

namespace {

// Reads three consecutive values of T and scales each. The caller must have checked that 3 *
// sizeof(T) bytes are there; memcpy avoids any alignment demand on p.
template <class T>
Vector3 readThree(const unsigned char* p, float scale) {
  T v[3];
  std::memcpy(v, p, sizeof v);
  return Vector3(static_cast<float>(v[0]) * scale, static_cast<float>(v[1]) * scale, static_cast<float>(v[2]) * scale);
}

}  // namespace

bool VertexStreamInfo::GetVertexPos(Vector3* out, unsigned index, const VERTEX_STREAM_INFO* info) const {
  if (out == nullptr || info == nullptr || info->data == nullptr || info->offset < 0 || info->stride < 0) return false;
  std::uint64_t width = 0;
  switch (info->type) {
    case 5121: width = 1; break;
    case 5123: width = 2; break;
    case 5125:
    case 5126: width = 4; break;
    default: return false;
  }
  // Offset and stride count components, so both scale by the element width.
  const std::uint64_t start =
      (static_cast<std::uint64_t>(info->offset) + static_cast<std::uint64_t>(index) * static_cast<std::uint64_t>(info->stride)) * width;
  // Three components must fit. For 4-byte elements, offset 0, stride 8 and index 2, the read
  // starts at byte 64 and needs a size of at least 76.
  if (start + 3 * width > info->size) return false;
  const unsigned char* p = info->data + start;
  switch (info->type) {
    case 5121: *out = readThree<std::int8_t>(p, info->scale); break;
    case 5123: *out = readThree<std::int16_t>(p, info->scale); break;
    case 5125: *out = readThree<std::int32_t>(p, info->scale); break;
    // Only 5126 gets here, as the first switch has already turned other codes away.
    default: *out = readThree<float>(p, info->scale); break;
  }
  return true;
}
