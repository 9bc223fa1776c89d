#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace romgen {

// Writes the engine stand-in's model files (".c3b", layout in platform/tovix2d/3d/ModelFormat.md):
// meshes of interleaved float vertices with their parts, the node tree with its skeleton,
// materials and bone animations. bytes() refuses (std::runtime_error) what the reader would.
class ModelFileWriter {
public:
  using Mat = std::array<float, 16>;  // column-major
  static constexpr Mat kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  // Attribute kinds, as the engine numbers them.
  enum Kind : std::uint32_t { POSITION = 0, COLOR = 1, TEX_COORD = 2, NORMAL = 6, BLEND_WEIGHT = 7, BLEND_INDEX = 8 };
  struct Attrib {
    std::uint32_t size;  // floats
    std::uint32_t kind;
  };
  struct Part {
    std::string id;
    std::vector<std::uint16_t> indices;
  };
  struct Mesh {
    std::vector<Attrib> attribs;
    std::vector<float> vertices;
    std::vector<Part> parts;
  };
  struct Bone {
    std::string name;
    Mat invBindPose = kIdentity;
  };
  struct ModelPart {
    std::string partId;
    std::string materialId;
    std::vector<Bone> bones;
  };
  struct Node {
    std::string id;
    bool skeleton = false;
    Mat transform = kIdentity;
    std::vector<ModelPart> parts;
    std::vector<Node> children;
  };
  struct Texture {
    std::string id;
    std::string file;
    std::uint32_t usage = 2;  // diffuse
    std::uint32_t wrapS = 0x812F;
    std::uint32_t wrapT = 0x812F;
  };
  struct Material {
    std::string id;
    std::vector<Texture> textures;
  };
  struct Key {
    float time;
    std::array<float, 4> value;  // x, y, z (and w for rotations)
  };
  struct Curve {
    std::string bone;
    std::vector<Key> translation;
    std::vector<Key> rotation;
    std::vector<Key> scale;
  };
  struct Animation {
    std::string id;
    float duration = 0.0f;
    std::vector<Curve> curves;
  };

  // Appends a box of 24 vertices (4 a face, outward normals, a unit square of texture
  // coordinates each) and its 12 triangles as one part. The mesh must have position, normal
  // and texture coordinates, optionally blend weight and index (all of the box to `bone`).
  static void addBox(Mesh& mesh, const std::string& partId, const std::array<float, 3>& center,
                     const std::array<float, 3>& size, int bone = -1);
  static Mat translation(float x, float y, float z);

  std::vector<Mesh> meshes;
  std::vector<Node> nodes;
  std::vector<Material> materials;
  std::vector<Animation> animations;

  std::vector<unsigned char> bytes() const;
};

}  // namespace romgen
