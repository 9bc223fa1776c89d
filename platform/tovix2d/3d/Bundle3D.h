#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tovix2d/3d/Bundle3DData.h"

namespace tovix2d {

// Reads the engine's model files (".c3b", layout in ModelFormat.md): mesh data, the node
// tree with its skeleton, materials and animations. Every count, length and index is checked
// against the bytes; a bad file makes the call answer false with getError() naming the
// section and the fault, and leaves the output untouched.
class Bundle3D {
public:
  static constexpr std::uint16_t kVersion = 1;

  static Bundle3D* createBundle();
  static void destroyBundle(Bundle3D* bundle);

  // A path the file utilities resolve.
  bool load(const std::string& path);
  // The makers' addition: a model held in memory (the bytes are copied); the path only names it.
  bool loadFromMemory(const void* data, std::size_t size, const std::string& path = "");

  bool loadMeshDatas(MeshDatas& out);
  bool loadNodes(NodeDatas& out);
  bool loadMaterials(MaterialDatas& out);
  // The animation of that id; an empty id takes the first.
  bool loadAnimationData(const std::string& id, Animation3DData* out);

  const std::string& getPath() const { return m_path; }
  const std::string& getError() const { return m_error; }

private:
  struct Span {
    std::size_t offset = 0;
    std::size_t length = 0;
    bool present = false;
  };

  bool fail(const std::string& what);
  const Span* section(const char* tag, const char* what);

  std::string m_path;
  std::string m_error;
  std::vector<unsigned char> m_bytes;
  Span m_mesh, m_node, m_material, m_animation;
  bool m_loaded = false;
};

}  // namespace tovix2d
