#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/3d/Bundle3DData.h"
#include "tovix2d/3d/Mesh.h"
#include "tovix2d/3d/Skeleton3D.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Transform3D.h"
#include "tovix2d/renderer/BlendFunc.h"

namespace tovix2d {

class BaseLight;
class Bundle3D;
class GLProgram;
struct RenderLighting;
class Texture2D;

// A 3D model node. Built from a model file: the meshes of skinned parts belong to this
// sprite, every other node of the file becomes a child sprite of its name holding its parts'
// meshes. Drawing a mesh sends its uniforms and counts a draw call; while the renderer
// records, it also hands over the mesh with what its program got.
class Sprite3D : public Node {
public:
  static Sprite3D* create();
  // A model file the file utilities resolve; none when it cannot be read.
  static Sprite3D* create(const std::string& modelPath);
  // A model already read (the shared model file of the extensions).
  static Sprite3D* createFromData(const MeshDatas& meshes, const NodeDatas& nodes, const MaterialDatas& materials,
                                  const std::string& modelPath = "");

  bool init() override;
  bool initWithFile(const std::string& modelPath);
  bool initFrom(const MeshDatas& meshes, const NodeDatas& nodes, const MaterialDatas& materials,
                const std::string& modelPath);

  const std::string& getModelPath() const { return m_modelPath; }
  std::size_t getMeshCount() const { return m_meshes.size(); }
  Mesh* getMeshByIndex(std::size_t index) const;
  Mesh* getMeshByName(const std::string& name) const;
  std::vector<Mesh*> getMeshArrayByName(const std::string& name) const;
  const std::vector<RefPtr<Mesh>>& getMeshes() const { return m_meshes; }
  Skeleton3D* getSkeleton() const { return m_skeleton.get(); }
  void addMesh(Mesh* mesh);

  // Every mesh (-1) or one.
  void setMaterial(Material* material, int meshIndex = -1);
  void setTexture(Texture2D* texture);
  void setTexture(const std::string& path);
  void setBlendFunc(const BlendFunc& f);
  const BlendFunc& getBlendFunc() const { return m_blendFunc; }

  // The box of the meshes in the sprite's space (the merged box when one was given).
  AABB getAABB() const;
  // Poses the skinned meshes' boxes from the bones as they are now; marks the box changed.
  void calculateAABB();
  // --- the makers' additions ---
  void setRenderPriority(int priority) { m_renderPriority = priority; }
  int getRenderPriority() const { return m_renderPriority; }
  // A culled sprite outside the visiting camera's view is not drawn.
  void setCullingEnabled(bool on) { m_culling = on; }
  bool isCullingEnabled() const { return m_culling; }
  void setReWriteZorder(bool on) { m_reWriteZorder = on; }
  bool isReWriteZorder() const { return m_reWriteZorder; }
  void setMergeAABB(const AABB& box);
  bool hasMergeAABB() const { return m_hasMergeAABB; }
  void setAABBChanged(bool changed) { m_aabbChanged = changed; }
  bool isAABBChanged() const { return m_aabbChanged; }
  void setLightMask(unsigned int mask) { m_lightMask = mask; }
  unsigned int getLightMask() const { return m_lightMask; }
  // --- end makers' additions ---

  // The file's local transform of a child sprite, applied after the node's own.
  void setBaseTransform(const Mat4& m);
  const Mat4& getNodeToParentTransform() const override;

  void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
  std::uint64_t getCulledCount() const { return m_culled; }

  // The programs the model files' meshes draw with, shared by all sprites.
  static GLProgram* defaultProgram(bool skinned);

private:
  void buildNode(const NodeData& node, Sprite3D* parent, const std::vector<std::shared_ptr<const MeshData>>& meshes,
                 const MaterialDatas& materials, bool root);
  void addPartMeshes(const NodeData& node, Sprite3D* owner, const std::vector<std::shared_ptr<const MeshData>>& meshes,
                     const MaterialDatas& materials);
  bool inView(const Mat4& world) const;
  void recordMesh(Renderer& renderer, const Mesh& mesh, const Mat4& world, const Mat4& modelView,
                  const Mat4& projection, const RenderLighting& lighting, const Vec4& color,
                  bool dummyPalette) const;

  std::string m_modelPath;
  std::vector<RefPtr<Mesh>> m_meshes;
  RefPtr<Skeleton3D> m_skeleton;
  BlendFunc m_blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  int m_renderPriority = 0;
  bool m_culling = true;
  bool m_reWriteZorder = false;
  bool m_hasMergeAABB = false;
  AABB m_mergeAABB;
  bool m_aabbChanged = false;
  unsigned int m_lightMask = 0xFFFFFFFFu;
  bool m_hasBaseTransform = false;
  Mat4 m_baseTransform;
  mutable Mat4 m_localWithBase;
  std::uint64_t m_skeletonFrame = 0;
  std::uint64_t m_culled = 0;
  // Kept between draws for their storage.
  std::vector<BaseLight*> m_drawLights;
  std::vector<Vec4> m_drawPalette;
};

}  // namespace tovix2d
