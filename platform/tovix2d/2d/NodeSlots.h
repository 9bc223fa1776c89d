#pragma once

#include "tovix2d/math/Mat4.h"
#include "tovix2d/math/Vec3.h"

namespace tovix2d {

class Camera;

// The makers' slots on a node, owned by the node (connecting a new one destroys the old).

// Asked for the transform a 3D sprite draws its meshes with: it starts as the identity and
// the updater writes it from the visiting camera and the sprite's world and local transforms.
class BillboardUpdater {
public:
  virtual ~BillboardUpdater() = default;
  virtual void Invoke(Mat4* out, const Camera* camera, const Mat4& world, const Mat4& local) = 0;
  // True when the meshes are told to draw with a neutral matrix instead of their own.
  virtual bool useDummyMatrix() const { return false; }
};

// Run while a camera whose flag is in the node's mask visits it, before its transform is
// computed; the node then treats its transform as changed.
class UpdateSlot {
public:
  enum Mode : int {
    // parent transform x slot matrix x the node's own local transform
    MODE_MATRIX = 0,
    // the first three floats of the matrix are the node's rotation in degrees about X, Y, Z
    MODE_ROTATION = 1,
    MODE_NONE = 2,
  };

  virtual ~UpdateSlot() = default;
  virtual void Invoke() = 0;
  virtual void setOffset(const Vec3* /*offset*/) {}

  Mat4 matrix;
  int mode = MODE_NONE;
  // The camera of the visit that runs Invoke; none outside a visit.
  const Camera* visitingCamera = nullptr;
};

}  // namespace tovix2d
