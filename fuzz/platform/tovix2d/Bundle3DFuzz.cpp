/*
 * Loads the input as a model bundle and reads its meshes, nodes, materials and animation, going on
 * to the next even when one fails to load. It traps on a mesh index at or past the vertex count
 * and on a loaded animation without a positive duration.
 */
#include <cstddef>
#include <cstdint>

#include "tovix2d/3d/Bundle3D.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovix2d::Bundle3D* bundle = tovix2d::Bundle3D::createBundle();
  if (bundle->loadFromMemory(data, size)) {
    tovix2d::MeshDatas meshes;
    tovix2d::NodeDatas nodes;
    tovix2d::MaterialDatas materials;
    tovix2d::Animation3DData animation;
    if (bundle->loadMeshDatas(meshes)) {
      // A mesh that reads has only indices inside its vertices.
      for (const auto& m : meshes.meshDatas) {
        const std::size_t vertices = m->getVertexCount();
        for (const auto& part : m->subMeshIndices) {
          for (std::uint16_t i : part) {
            if (i >= vertices) __builtin_trap();
          }
        }
      }
    }
    bundle->loadNodes(nodes);
    bundle->loadMaterials(materials);
    // The negated comparison also traps on a NaN duration, which a test for <= 0 would let
    // through.
    if (bundle->loadAnimationData("", &animation) && !(animation.duration > 0.0f)) __builtin_trap();
  }
  tovix2d::Bundle3D::destroyBundle(bundle);
  return 0;
}
