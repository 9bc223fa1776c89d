#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tovix2d/2d/Node.h"

namespace tovix2d {
class Material;
class Sprite3D;
class Texture2D;
}  // namespace tovix2d

namespace Tovix2dEx {

// One mesh of a 3D sprite; valid while the sprite lives and its mesh list is unchanged.
struct MeshInfo {
  tovix2d::Sprite3D* sprite;
  uint32_t mesh_index;
};

// The node, then every node below it in pre-order, handing each T to fn. fn must not add or
// remove children of the nodes being walked.
template <class T, class Fn>
void foreachChildAll(tovix2d::Node& node, Fn&& fn) {
  if (auto* t = dynamic_cast<T*>(&node)) fn(*t);
  for (tovix2d::Node* c : node.getChildren()) foreachChildAll<T>(*c, fn);
}

// Every mesh of every 3D sprite from the node down, in the order of foreachChildAll.
template <class Fn>
void foreachMeshAll(tovix2d::Node& node, Fn&& fn) {
  foreachChildAll<tovix2d::Sprite3D>(node, [&](auto& s) {
    for (const auto& mesh : s.getMeshes()) fn(*mesh);
  });
}

// Appends every mesh below the node whose mesh name is `meshName` (every mesh when null), in
// pre-order of sprites and list order of meshes; true when the list is not empty afterwards.
bool GetMeshInfoFromSprite3D(std::vector<MeshInfo>& out, tovix2d::Node* node, const char* meshName);
// The same, keeping only meshes whose material name (the model file's material id) matches.
bool GetMeshInfoFromSprite3D(std::vector<MeshInfo>& out, tovix2d::Node* node, const char* meshName,
                             const char* materialName);
// Each matching mesh gets a clone of its own; true when one was changed.
bool SetSprite3DMaterialClone(tovix2d::Node* node, const char* meshName, const char* materialName,
                              tovix2d::Material* material);
bool SetMeshInfoMaterialClone(const std::vector<MeshInfo>& meshes, tovix2d::Material* material);
bool SetSprite3DTexture(tovix2d::Node* node, const char* meshName, const char* materialName,
                        tovix2d::Texture2D* texture);
// The first bone of that name in skeleton order; -1 without skeleton or such bone.
int GetBoneIndexFromSprite3D(const tovix2d::Sprite3D* sprite, const char* boneName);

}  // namespace Tovix2dEx
