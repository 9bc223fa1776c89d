#include "Tovix2dEx/Sprite3DHelper.h"

#include "tovix2d/3d/Mesh.h"
#include "tovix2d/3d/Skeleton3D.h"
#include "tovix2d/3d/Sprite3D.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/renderer/Material.h"

namespace Tovix2dEx {

namespace {

// The n-th mesh of that name below the node, counted in pre-order. The walk holds copies of
// the lists it runs over, so what it finds stays alive while it runs.
bool findNthMesh(tovix2d::Node& node, const char* meshName, int n, int& count, MeshInfo& found) {
  if (auto* sprite = dynamic_cast<tovix2d::Sprite3D*>(&node)) {
    const std::vector<tovix2d::RefPtr<tovix2d::Mesh>> meshes = sprite->getMeshes();
    for (std::size_t i = 0; i < meshes.size(); ++i) {
      if (meshName != nullptr && meshes[i]->getName() != meshName) continue;
      if (count == n) {
        found = {sprite, static_cast<uint32_t>(i)};
        return true;
      }
      ++count;
    }
  }
  std::vector<tovix2d::RefPtr<tovix2d::Node>> children;
  for (tovix2d::Node* c : node.getChildren()) children.emplace_back(c);
  for (const auto& c : children) {
    if (findNthMesh(*c, meshName, n, count, found)) return true;
  }
  return false;
}

tovix2d::Mesh* meshOf(const MeshInfo& info) { return info.sprite->getMeshByIndex(info.mesh_index); }

template <class Fn>
void eachMesh(tovix2d::Node* node, const char* meshName, Fn&& fn) {
  if (node == nullptr) return;
  for (int n = 0;; ++n) {
    int count = 0;
    MeshInfo info{nullptr, 0};
    if (!findNthMesh(*node, meshName, n, count, info)) return;
    fn(info);
  }
}

}  // namespace

bool GetMeshInfoFromSprite3D(std::vector<MeshInfo>& out, tovix2d::Node* node, const char* meshName) {
  eachMesh(node, meshName, [&](const MeshInfo& info) { out.push_back(info); });
  return !out.empty();
}

bool GetMeshInfoFromSprite3D(std::vector<MeshInfo>& out, tovix2d::Node* node, const char* meshName,
                             const char* materialName) {
  if (materialName == nullptr) return !out.empty();
  eachMesh(node, meshName, [&](const MeshInfo& info) {
    if (meshOf(info)->getMaterialId() == materialName) out.push_back(info);
  });
  return !out.empty();
}

bool SetSprite3DMaterialClone(tovix2d::Node* node, const char* meshName, const char* materialName,
                              tovix2d::Material* material) {
  std::vector<MeshInfo> meshes;
  if (material == nullptr || !GetMeshInfoFromSprite3D(meshes, node, meshName, materialName)) return false;
  return SetMeshInfoMaterialClone(meshes, material);
}

bool SetMeshInfoMaterialClone(const std::vector<MeshInfo>& meshes, tovix2d::Material* material) {
  if (material == nullptr) return true;
  for (const MeshInfo& info : meshes) {
    info.sprite->setMaterial(material->clone(), static_cast<int>(info.mesh_index));
  }
  return true;
}

bool SetSprite3DTexture(tovix2d::Node* node, const char* meshName, const char* materialName,
                        tovix2d::Texture2D* texture) {
  std::vector<MeshInfo> meshes;
  if (!GetMeshInfoFromSprite3D(meshes, node, meshName, materialName)) return false;
  for (const MeshInfo& info : meshes) meshOf(info)->setTexture(texture);
  return true;
}

int GetBoneIndexFromSprite3D(const tovix2d::Sprite3D* sprite, const char* boneName) {
  const tovix2d::Skeleton3D* skeleton = sprite != nullptr ? sprite->getSkeleton() : nullptr;
  if (skeleton == nullptr || boneName == nullptr) return -1;
  for (std::size_t i = 0; i < skeleton->getBoneCount(); ++i) {
    if (skeleton->getBoneByIndex(i)->getName() == boneName) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace Tovix2dEx
