// The digest of what a target's pass reads, by which a picture that would be drawn the same is
// kept (KeptTargets.cpp); only types without padding go in by their bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "tovix2d/3d/Bundle3DData.h"
#include "tovix2d/renderer/Renderer.h"

namespace tovix2d::soft {

// A running 64-bit digest of what a target's pass reads: equal digests stand for the same
// drawing. Values go in by their bytes, so only types without padding go in whole.
struct Digest {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;

  void word(std::uint64_t w) {
    h ^= w * 0xFF51AFD7ED558CCDull;
    h = ((h << 27) | (h >> 37)) * 0xC4CEB9FE1A85EC53ull + 0x52DCE729u;
  }
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    if (n >= 64) {
      // A long run (a mesh's vertices) by four chains side by side, which overlap in time.
      Digest lanes[4];
      for (std::uint64_t k = 0; k < 4; ++k) lanes[k].h = h + k * 0x9E3779B97F4A7C15ull;
      for (; i + 32 <= n; i += 32) {
        for (std::size_t k = 0; k < 4; ++k) {
          std::uint64_t w;
          std::memcpy(&w, p + i + 8 * k, 8);
          lanes[k].word(w);
        }
      }
      for (const Digest& lane : lanes) word(lane.h);
    }
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      word(w);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p + i, n - i);
    word(tail ^ (static_cast<std::uint64_t>(n) << 56));
  }
  template <class T>
  void value(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>, "digested by its bytes");
    bytes(&v, sizeof v);
  }
  template <class T>
  void values(const std::vector<T>& v) {
    static_assert(std::is_trivially_copyable_v<T>, "digested by its bytes");
    word(v.size());
    if (!v.empty()) bytes(v.data(), v.size() * sizeof(T));
  }
  void text(const std::string& s) { bytes(s.data(), s.size()); }
};
static_assert(sizeof(RenderVertex) == 20 && sizeof(RenderGlyph) == 12 && sizeof(Mat4) == 64 && sizeof(Vec4) == 16 &&
                  sizeof(Vec3) == 12 && sizeof(MeshVertexAttrib) == 16 && sizeof(BlendFunc) == 8,
              "digested types carry no padding");

}  // namespace tovix2d::soft
