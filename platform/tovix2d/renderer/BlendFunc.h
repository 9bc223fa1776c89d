#pragma once

namespace tovix2d {

// Source and destination blend factors, as GL numbers them.
struct BlendFunc {
  unsigned int src = 1;
  unsigned int dst = 771;

  constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
  constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

  static const BlendFunc DISABLE;
  // For textures whose colours carry their alpha already.
  static const BlendFunc ALPHA_PREMULTIPLIED;
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;
  static const BlendFunc ADDITIVE;
};

inline constexpr BlendFunc BlendFunc::DISABLE{1, 0};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 771};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{770, 771};
inline constexpr BlendFunc BlendFunc::ADDITIVE{770, 1};

}  // namespace tovix2d
