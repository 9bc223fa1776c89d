#pragma once

namespace Vop {
namespace Mobile {

// Four floats; the field's collision writes minimum x, minimum z, maximum x, maximum z.
struct Rect {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
};
static_assert(sizeof(Rect) == 16, "four floats");

}  // namespace Mobile
}  // namespace Vop
