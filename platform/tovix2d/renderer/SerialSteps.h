#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace tovix2d {

// The values of a float stepped by serial adds (x, x + s, (x + s) + s, ...), the same floats
// without the chain of adds where it can: while the values stay within one binade of positive
// floats, every add rounds s to that binade's grid the same way, so the k-th value is x + k * r
// exactly, r being s so rounded. A tie in that rounding goes by x's last bit, and a value
// leaving the binade takes another grid: those groups take the adds.
class SerialSteps {
public:
  explicit SerialSteps(float step) : m_step(step) {}

  // Whether the kCount values from x are x + k * rounded(), k from 0; then `after` is the value
  // after them.
  template <int kCount>
  bool exact(float x, float& after) {
    static_assert(kCount > 0 && kCount <= 16, "a group is a few lanes");
    std::uint32_t bits;
    std::memcpy(&bits, &x, 4);
    const std::uint32_t binade = bits >> 23;
    if (binade != m_binade) rule(binade);
    if (!m_exact) return false;
    after = x + static_cast<float>(kCount) * m_rounded;
    std::uint32_t afterBits;
    std::memcpy(&afterBits, &after, 4);
    // Still within the binade, and not at its first value, which a falling step can reach by
    // rounding on the finer grid below it.
    return afterBits >> 23 == binade && (afterBits & 0x7FFFFFu) != 0;
  }
  float rounded() const { return m_rounded; }
  float step() const { return m_step; }

  // The kCount values from x into `out`; returns the value after them.
  template <int kCount>
  float next(float x, float* out) {
    float after;
    if (exact<kCount>(x, after)) {
      for (int k = 0; k < kCount; ++k) out[k] = x + static_cast<float>(k) * m_rounded;
      return after;
    }
    for (int k = 0; k < kCount; ++k) {
      out[k] = x;
      x += m_step;
    }
    return x;
  }

private:
  // How adds within `binade` (the values' sign and exponent bits) round the step.
  void rule(std::uint32_t binade) {
    m_binade = binade;
    m_exact = false;
    // Positive normal values whose grid (2^(e - 23)) is itself a normal float.
    if (binade <= 23 || binade >= 255) return;
    const std::uint32_t gridBits = (binade - 23) << 23;
    float grid;
    std::memcpy(&grid, &gridBits, 4);
    // Scaled by a power of two: exact. A step of 2^22 grid steps or more, or not finite, is
    // left to the adds.
    const std::uint32_t perGridBits = (127u + 127u - (binade - 23)) << 23;
    float perGrid;
    std::memcpy(&perGrid, &perGridBits, 4);
    const float units = m_step * perGrid;
    if (!(std::fabs(units) < 4194304.0f)) return;
    // The nearest whole number, by adding and taking away 1.5 * 2^23.
    const float whole = (units + 12582912.0f) - 12582912.0f;
    if (std::fabs(units - whole) == 0.5f) return;
    m_rounded = whole * grid;
    m_exact = true;
  }

  float m_step;
  std::uint32_t m_binade = ~0u;
  bool m_exact = false;
  float m_rounded = 0.0f;
};

}  // namespace tovix2d
