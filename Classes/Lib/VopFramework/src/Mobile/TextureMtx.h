#pragma once

#include "Mobile/MathType.h"

namespace Vop {
namespace Mobile {

// How a sampler's texture matrix is built (0, 1 or 2); the model's drawing tells them apart.
using TEXTURE_MATRIX_MODE = int;

// The texture-coordinate transform of one sampler of one mesh. The matrix stays zero until the
// drawing builds it from the other fields; z of translation and scale is not read.
struct TextureMtx {
  // The model writes the mode when it loads the mesh's settings.
  TEXTURE_MATRIX_MODE mode = 0;
  Matrix44 matrix;
  Vector3 translation{0.0f, 0.0f, 0.0f};
  float rotation = 0.0f;
  Vector3 scale{1.0f, 1.0f, 1.0f};
};

}  // namespace Mobile
}  // namespace Vop
