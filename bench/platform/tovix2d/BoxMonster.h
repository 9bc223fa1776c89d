#pragma once

#include <string>

#include "romgen/ModelFileWriter.h"

namespace bench {

// The sample box monster's skeleton: a root, the body, and the head and two arms on the body.
inline const char* const kBoxMonsterBones[] = {"root", "body", "head", "arm_l", "arm_r"};

inline void addBoxMonsterSkeleton(romgen::ModelFileWriter& w) {
  using W = romgen::ModelFileWriter;
  W::Node root{"root", true, W::kIdentity, {}, {}};
  W::Node body{"body", true, W::translation(0, 0.5f, 0), {}, {}};
  body.children.push_back({"head", true, W::translation(0, 0.7f, 0), {}, {}});
  body.children.push_back({"arm_l", true, W::translation(0.6f, 0.1f, 0), {}, {}});
  body.children.push_back({"arm_r", true, W::translation(-0.6f, 0.1f, 0), {}, {}});
  root.children.push_back(body);
  w.nodes.push_back(root);
}

// A box skinned to bone `bone` (1 to 4), as one part of `model` bound to every bone.
inline void addBoxMonsterPart(romgen::ModelFileWriter::Mesh& mesh, romgen::ModelFileWriter::Node& model, int bone,
                              float x, float y, float z, float size) {
  using W = romgen::ModelFileWriter;
  const std::string name = std::string(kBoxMonsterBones[bone]) + "_part";
  W::addBox(mesh, name, {x, y, z}, {size, size, size}, bone);
  W::ModelPart part{name, "mat", {}};
  for (const char* b : kBoxMonsterBones) part.bones.push_back({b, W::kIdentity});
  model.parts.push_back(part);
}

}  // namespace bench
