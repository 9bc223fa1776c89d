/*
 * Converts colours between byte and float channels, where 255 corresponds to 1.0.
 */
#include "tovix2d/base/Color.h"

#include <algorithm>
#include <cmath>

namespace tovix2d {

namespace {
// Clamps before scaling, so out-of-range input can't wrap; 0.5 gives 127.5, which rounds to 128.
std::uint8_t toByte(float f) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

Color4F::Color4F(const Color4B& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

}  // namespace tovix2d
