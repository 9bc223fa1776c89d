#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tovix2d/math/Mat4.h"
#include "tovix2d/math/Quaternion.h"
#include "tovix2d/math/Transform3D.h"
#include "tovix2d/math/Vec3.h"

namespace tovix2d {

// The engine's model data as a model file gives it: what the 3D bundle loads and a 3D
// sprite is built from.

// Attribute kinds of interleaved vertices.
enum class VertexAttrib : std::uint32_t {
  POSITION = 0,
  COLOR = 1,
  TEX_COORD = 2,
  TEX_COORD1 = 3,
  TEX_COORD2 = 4,
  TEX_COORD3 = 5,
  NORMAL = 6,
  BLEND_WEIGHT = 7,
  BLEND_INDEX = 8,
  MAX = 9,
};

constexpr std::uint32_t kGLFloat = 0x1406;

struct MeshVertexAttrib {
  std::uint32_t size = 0;  // components
  std::uint32_t type = kGLFloat;
  VertexAttrib vertexAttrib = VertexAttrib::POSITION;
  std::uint32_t attribSizeBytes = 0;
};

struct MeshData {
  std::vector<float> vertex;
  std::vector<MeshVertexAttrib> attribs;
  std::vector<std::vector<std::uint16_t>> subMeshIndices;
  std::vector<std::string> subMeshIds;
  std::vector<AABB> subMeshAABB;

  // Floats per vertex.
  std::size_t getPerVertexSize() const;
  std::size_t getVertexCount() const;
  // The float offset of an attribute inside a vertex, or -1 when the mesh lacks it.
  int attribOffset(VertexAttrib kind) const;
  bool hasVertexAttrib(VertexAttrib kind) const { return attribOffset(kind) >= 0; }
};

struct MeshDatas {
  std::vector<std::unique_ptr<MeshData>> meshDatas;
};

// A drawn part of a node: which mesh part, which material, and the bones that skin it.
struct ModelData {
  std::string subMeshId;
  std::string materialId;
  std::vector<std::string> bones;
  std::vector<Mat4> invBindPose;
};

struct NodeData {
  std::string id;
  Mat4 transform;
  std::vector<std::unique_ptr<ModelData>> modelNodeDatas;
  std::vector<std::unique_ptr<NodeData>> children;
};

struct NodeDatas {
  std::vector<std::unique_ptr<NodeData>> skeleton;
  std::vector<std::unique_ptr<NodeData>> nodes;
};

struct NTextureData {
  enum class Usage : std::uint32_t { Unknown = 0, None, Diffuse, Emissive, Ambient, Specular, Shininess, Normal, Bump,
                                     Transparency, Reflection };
  std::string id;
  std::string filename;
  Usage type = Usage::Unknown;
  std::uint32_t wrapS = 0x812F;
  std::uint32_t wrapT = 0x812F;
};

struct NMaterialData {
  std::string id;
  std::vector<NTextureData> textures;
  const NTextureData* getTextureData(NTextureData::Usage usage) const;
};

struct MaterialDatas {
  std::vector<NMaterialData> materials;
  const NMaterialData* getMaterialData(const std::string& id) const;
};

// Key frames of one bone; times in seconds from the animation's start, ascending.
struct Animation3DData {
  template <class T>
  struct Key {
    float time;
    T value;
  };
  struct Curve {
    std::vector<Key<Vec3>> translation;
    std::vector<Key<Quaternion>> rotation;
    std::vector<Key<Vec3>> scale;
  };
  std::string id;
  float duration = 0.0f;
  std::map<std::string, Curve> curves;
};

}  // namespace tovix2d
