#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tovix2d/3d/Bundle3DData.h"
#include "tovix2d/3d/Skeleton3D.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec4.h"
#include "tovix2d/renderer/BlendFunc.h"
#include "tovix2d/renderer/Material.h"

namespace tovix2d {

class Texture2D;

// The bones that deform one mesh, with their inverse bind poses.
class MeshSkin : public Ref {
public:
  // None when a bone name is not in the skeleton.
  static MeshSkin* create(Skeleton3D* skeleton, const std::vector<std::string>& boneNames,
                          const std::vector<Mat4>& invBindPose);

  std::size_t getBoneCount() const { return m_bones.size(); }
  Bone3D* getBoneByIndex(std::size_t index) const { return index < m_bones.size() ? m_bones[index] : nullptr; }
  Skeleton3D* getSkeleton() const { return m_skeleton.get(); }
  // Three rows per bone of world x inverse bind pose, as the skinning shader takes them.
  std::vector<Vec4> getMatrixPalette() const;
  // The same size with the identity for every bone.
  std::vector<Vec4> getDummyMatrixPalette() const;
  // As above, into `out` (its storage reused by a draw that sends one every frame).
  void writeMatrixPalette(std::vector<Vec4>* out) const;
  void writeDummyMatrixPalette(std::vector<Vec4>* out) const;
  Mat4 getSkinMatrix(std::size_t bone) const;

private:
  RefPtr<Skeleton3D> m_skeleton;
  std::vector<Bone3D*> m_bones;
  std::vector<Mat4> m_invBindPose;
};

// One drawn part of a model: a part of a mesh's index data with its material and skin.
class Mesh : public Ref {
public:
  static Mesh* create(std::shared_ptr<const MeshData> data, std::size_t part, const std::string& name,
                      const std::string& materialId, MeshSkin* skin);

  const std::string& getName() const { return m_name; }
  // The material id the model file gave the part (the makers keep it).
  const std::string& getMaterialId() const { return m_materialId; }
  const MeshData& getMeshData() const { return *m_data; }
  // The shared vertex data, for a drawing back end to keep while it draws.
  const std::shared_ptr<const MeshData>& getSharedMeshData() const { return m_data; }
  std::size_t getPartIndex() const { return m_part; }
  const std::vector<std::uint16_t>& getIndices() const { return m_data->subMeshIndices[m_part]; }
  const std::string& getPartId() const { return m_data->subMeshIds[m_part]; }
  // The file's box, or the posed one after calculateAABB.
  const AABB& getAABB() const { return m_posedAABB.empty ? m_data->subMeshAABB[m_part] : m_posedAABB; }
  // Recomputes the box from the part's vertices as the skin poses them now (a mesh without
  // skin keeps the file's box).
  void calculateAABB();
  MeshSkin* getSkin() const { return m_skin.get(); }

  void setMaterial(Material* material) { m_material = material; }
  Material* getMaterial() const { return m_material.get(); }
  // The program state of the current technique's first pass.
  GLProgramState* getGLProgramState() const;
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return m_texture.get(); }

  void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible; }
  void setTransparent(bool transparent) { m_transparent = transparent; }
  bool isTransparent() const { return m_transparent; }
  void setBlendFunc(const BlendFunc& f) { m_blendFunc = f; }
  const BlendFunc& getBlendFunc() const { return m_blendFunc; }
  // The makers' additions.
  void setShadowCaster(bool on) { m_shadowCaster = on; }
  bool isShadowCaster() const { return m_shadowCaster; }
  // A view matrix the mesh's drawing reads (not owned; none to use the visiting camera's).
  void setCameraViewMatrix(const Mat4* view) { m_cameraView = view; }
  const Mat4* getCameraViewMatrix() const { return m_cameraView; }

  // What the last draw used: transform, camera flag and how many draws reached it.
  const Mat4& getLastDrawTransform() const { return m_lastTransform; }
  unsigned short getLastDrawCameraFlag() const { return m_lastCameraFlag; }
  std::uint64_t getDrawCount() const { return m_draws; }
  void noteDraw(const Mat4& transform, unsigned short cameraFlag);

private:
  std::shared_ptr<const MeshData> m_data;
  std::size_t m_part = 0;
  std::string m_name;
  std::string m_materialId;
  RefPtr<MeshSkin> m_skin;
  RefPtr<Material> m_material;
  RefPtr<Texture2D> m_texture;
  bool m_visible = true;
  bool m_transparent = false;
  bool m_shadowCaster = false;
  BlendFunc m_blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  const Mat4* m_cameraView = nullptr;
  Mat4 m_lastTransform;
  unsigned short m_lastCameraFlag = 0;
  std::uint64_t m_draws = 0;
  AABB m_posedAABB;
};

}  // namespace tovix2d
