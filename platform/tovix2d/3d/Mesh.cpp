/*
 * Builds skins and drawn mesh parts, and works out the bone palettes and posed boxes that drawing
 * and culling read. Palette and box both go through getSkinMatrix, which multiplies a bone's
 * current world matrix by the inverse bind pose at the same index. Nothing here moves the bones,
 * so the skeleton must be updated before either is asked for.
 */
#include "tovix2d/3d/Mesh.h"

#include <algorithm>

#include "tovix2d/renderer/Texture2D.h"

namespace tovix2d {

MeshSkin* MeshSkin::create(Skeleton3D* skeleton, const std::vector<std::string>& boneNames,
                           const std::vector<Mat4>& invBindPose) {
  return createAutoreleasedBy<MeshSkin>([&](MeshSkin& s) {
    // The two lists are later read with one index, so unequal lengths fail here.
    if (skeleton == nullptr || boneNames.size() != invBindPose.size()) return false;
    for (const std::string& name : boneNames) {
      Bone3D* bone = skeleton->getBoneByName(name);
      if (bone == nullptr) return false;
      s.m_bones.push_back(bone);
    }
    // The bones are kept as plain pointers; this reference to the skeleton that owns them keeps
    // them valid.
    s.m_skeleton = skeleton;
    s.m_invBindPose = invBindPose;
    return true;
  });
}

Mat4 MeshSkin::getSkinMatrix(std::size_t bone) const {
  if (bone >= m_bones.size()) return Mat4::IDENTITY;
  // The inverse bind pose acts first, taking a vertex into the bone's space, and the world matrix
  // then puts it where the bone is now.
  return m_bones[bone]->getWorldMat() * m_invBindPose[bone];
}

std::vector<Vec4> MeshSkin::getMatrixPalette() const {
  std::vector<Vec4> palette;
  writeMatrixPalette(&palette);
  return palette;
}

std::vector<Vec4> MeshSkin::getDummyMatrixPalette() const {
  std::vector<Vec4> palette;
  writeDummyMatrixPalette(&palette);
  return palette;
}

void MeshSkin::writeMatrixPalette(std::vector<Vec4>* out) const {
  out->clear();
  out->reserve(m_bones.size() * 3);
  for (std::size_t i = 0; i < m_bones.size(); ++i) {
    const Mat4 m = getSkinMatrix(i);
    // The matrix is stored by columns, so row 0 is elements 0, 4, 8 and 12, with the translation
    // last.
    for (int row = 0; row < 3; ++row) out->emplace_back(m.m[row], m.m[4 + row], m.m[8 + row], m.m[12 + row]);
  }
}

void MeshSkin::writeDummyMatrixPalette(std::vector<Vec4>* out) const {
  out->clear();
  out->reserve(m_bones.size() * 3);
  for (std::size_t i = 0; i < m_bones.size(); ++i) {
    out->emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
    out->emplace_back(0.0f, 1.0f, 0.0f, 0.0f);
    out->emplace_back(0.0f, 0.0f, 1.0f, 0.0f);
  }
}

Mesh* Mesh::create(std::shared_ptr<const MeshData> data, std::size_t part, const std::string& name,
                   const std::string& materialId, MeshSkin* skin) {
  return createAutoreleasedBy<Mesh>([&](Mesh& m) {
    // The accessors index the part lists without a check and rely on this one.
    if (!data || part >= data->subMeshIds.size()) return false;
    m.m_data = std::move(data);
    m.m_part = part;
    m.m_name = name;
    m.m_materialId = materialId;
    m.m_skin = skin;
    return true;
  });
}

GLProgramState* Mesh::getGLProgramState() const {
  if (!m_material) return nullptr;
  Technique* t = m_material->getTechnique();
  Pass* p = t ? t->getPassByIndex(0) : nullptr;
  return p ? p->getGLProgramState() : nullptr;
}

void Mesh::setTexture(Texture2D* texture) {
  // Kept for a mesh without material too, but setMaterial does not pass it on, so set the material
  // first.
  m_texture = texture;
  if (m_material) m_material->setTexture(texture);
}

void Mesh::calculateAABB() {
  // Emptied first, so that the early returns below leave getAABB with the file's box.
  m_posedAABB = AABB{};
  if (!m_skin) return;
  const MeshData& d = *m_data;
  const std::size_t stride = d.getPerVertexSize();
  const int position = d.attribOffset(VertexAttrib::POSITION);
  const int weights = d.attribOffset(VertexAttrib::BLEND_WEIGHT);
  const int indices = d.attribOffset(VertexAttrib::BLEND_INDEX);
  if (weights < 0 || indices < 0) return;
  // At most four pairs are read, fewer if either attribute is narrower: 2 weights beside 4 indices
  // give 2 pairs.
  std::size_t weightCount = 4;
  for (const MeshVertexAttrib& a : d.attribs) {
    if (a.vertexAttrib == VertexAttrib::BLEND_WEIGHT || a.vertexAttrib == VertexAttrib::BLEND_INDEX) {
      weightCount = std::min<std::size_t>(weightCount, a.size);
    }
  }
  for (std::uint16_t i : getIndices()) {
    const float* v = &d.vertex[i * stride];
    const Vec3 p(v[position], v[position + 1], v[position + 2]);
    Vec3 posed;
    float total = 0.0f;
    for (std::size_t k = 0; k < weightCount; ++k) {
      const float w = v[static_cast<std::size_t>(weights) + k];
      const float bone = v[static_cast<std::size_t>(indices) + k];
      // Bones past the skin do not count.
      if (w <= 0.0f || bone < 0.0f || static_cast<std::size_t>(bone) >= m_skin->getBoneCount()) continue;
      posed += m_skin->getSkinMatrix(static_cast<std::size_t>(bone)).transformPoint(p) * w;
      total += w;
    }
    // Dividing by the weights that counted makes up for skipped bones: 0.5 and 0.25 act as 2/3 and
    // 1/3. A vertex without a usable bone stays where the file has it.
    m_posedAABB.add(total > 0.0f ? posed / total : p);
  }
}

void Mesh::noteDraw(const Mat4& transform, unsigned short cameraFlag) {
  m_lastTransform = transform;
  m_lastCameraFlag = cameraFlag;
  ++m_draws;
}

}  // namespace tovix2d
