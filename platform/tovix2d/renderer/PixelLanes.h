// The exact per-channel sums every drawing path shares: GL blend factors, lerps, the over
// blends and tints, by the pixel and in lanes of four (SSE2) and eight (AVX2, chosen at run
// time by cpuHasWideLanes; those functions carry their own target attribute).
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TOVIX2D_WIDE_LANES 1
#endif

namespace tovix2d::soft {

// GL blend factor numbers.
enum : unsigned {
  kZero = 0,
  kOne = 1,
  kSrcColor = 0x300,
  kOneMinusSrcColor = 0x301,
  kSrcAlpha = 0x302,
  kOneMinusSrcAlpha = 0x303,
  kDstAlpha = 0x304,
  kOneMinusDstAlpha = 0x305,
  kDstColor = 0x306,
  kOneMinusDstColor = 0x307,
};

inline unsigned mul255(unsigned a, unsigned b) { return (a * b + 127) / 255; }

inline unsigned factor(unsigned f, const unsigned s[4], const std::uint8_t d[4], int ch, bool isSource) {
  switch (f) {
    case kZero: return 0;
    case kOne: return 255;
    case kSrcColor: return s[ch];
    case kOneMinusSrcColor: return 255 - s[ch];
    case kSrcAlpha: return s[3];
    case kOneMinusSrcAlpha: return 255 - s[3];
    case kDstAlpha: return d[3];
    case kOneMinusDstAlpha: return 255u - d[3];
    case kDstColor: return d[ch];
    case kOneMinusDstColor: return 255u - d[ch];
    default: return isSource ? 255 : 0;
  }
}

// Pixels packed as loaded from memory (R in the low byte); two channels per multiply.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "packed pixels take R from the low byte");
inline std::uint32_t load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// (a * (256 - f) + b * f) / 256 per channel, f from 0 to 256.
inline std::uint32_t lerp32(std::uint32_t a, std::uint32_t b, unsigned f) {
  const unsigned g = 256 - f;
  const std::uint32_t rb = (((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
  const std::uint32_t ag = (((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
  return rb | ag;
}

// The two lerps of a bilinear fetch, the channels side by side in 16-bit lanes where the
// machine has them: per channel (a * (256 - f) + b * f) >> 8 stays below 65536, so the lanes
// give lerp32's bytes exactly.
inline std::uint32_t bilerp32(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, unsigned fx,
                              unsigned fy) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const auto pair = [&](std::uint32_t a, std::uint32_t b) {
    return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b))),
                             zero);
  };
  const auto weights = [](unsigned f) {
    const short g = static_cast<short>(256 - f);
    const short h = static_cast<short>(f);
    return _mm_set_epi16(h, h, h, h, g, g, g, g);
  };
  const auto halves = [](__m128i v) { return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_si128(v, 8)), 8); };
  const __m128i wx = weights(fx);
  const __m128i top = halves(_mm_mullo_epi16(pair(p00, p10), wx));
  const __m128i bottom = halves(_mm_mullo_epi16(pair(p01, p11), wx));
  const __m128i r = halves(_mm_mullo_epi16(_mm_unpacklo_epi64(top, bottom), weights(fy)));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(r, r)));
#else
  return lerp32(lerp32(p00, p10, fx), lerp32(p01, p11, fx), fy);
#endif
}

// The straight over blend of a texel: per channel min(255, (s * a + d * (255 - a) + 127) / 255),
// a the source's alpha. The sum stays below 65536 and its quotient within 255; (x * 0x8081) >> 23
// is x / 255 for every such x.
inline std::uint32_t straightOver32(std::uint32_t source, std::uint32_t dest) {
  const unsigned a = source >> 24;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i s16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(source)), zero);
  const __m128i d16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dest)), zero);
  const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, _mm_set1_epi16(static_cast<short>(a))),
                                                  _mm_mullo_epi16(d16, _mm_set1_epi16(static_cast<short>(255 - a)))),
                                    _mm_set1_epi16(127));
  const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(sum, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(q, q)));
#else
  std::uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    const unsigned sk = (source >> (8 * k)) & 0xFFu;
    const unsigned dk = (dest >> (8 * k)) & 0xFFu;
    out |= std::min(255u, (sk * a + dk * (255 - a) + 127) / 255) << (8 * k);
  }
  return out;
#endif
}

// Every channel times k / 256, k from 0 to 256.
inline std::uint32_t scale32(std::uint32_t a, unsigned k) {
  return (((a & 0xFF00FFu) * k >> 8) & 0xFF00FFu) | ((((a >> 8) & 0xFF00FFu) * k) & 0xFF00FF00u);
}

#if defined(__SSE2__)
// Four pixels' weights (0 to 256, one per 32-bit lane) in 16-bit lanes beside their channels:
// the first two pixels' in low, the last two's in high.
inline void weightLanes(__m128i f, __m128i& low, __m128i& high) {
  const __m128i halves = _mm_packs_epi32(f, f);
  const __m128i pairs = _mm_unpacklo_epi16(halves, halves);
  low = _mm_unpacklo_epi32(pairs, pairs);
  high = _mm_unpackhi_epi32(pairs, pairs);
}

// Four lerp32s side by side: per channel (a * (256 - f) + b * f) >> 8, below 65536 in its lane.
inline __m128i lerpLanes(__m128i a, __m128i b, __m128i fLow, __m128i fHigh) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(256);
  const auto half = [&](__m128i a16, __m128i b16, __m128i f) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a16, _mm_sub_epi16(full, f)), _mm_mullo_epi16(b16, f)), 8);
  };
  return _mm_packus_epi16(half(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), fLow),
                          half(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), fHigh));
}

// Whether each of four pixels' four texels are one (all lanes set): their lerps give it back.
inline bool allEqualLanes(__m128i p00, __m128i p10, __m128i p01, __m128i p11) {
  const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(p00, p10), _mm_cmpeq_epi32(p01, p11)),
                                     _mm_cmpeq_epi32(p00, p01));
  return _mm_movemask_epi8(same) == 0xFFFF;
}

// Four texels times a colour per channel as mul255 does: (t * c + 127) / 255, below 65536, and
// (x * 0x8081) >> 23 is x / 255 for every such x. The colour is in 16-bit lanes, twice.
inline __m128i tintLanes(__m128i t, __m128i colour) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(127);
  const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
  const auto times = [&](__m128i t16) {
    return _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(t16, colour), half), by255), 7);
  };
  return _mm_packus_epi16(times(_mm_unpacklo_epi8(t, zero)), times(_mm_unpackhi_epi8(t, zero)));
}
#endif

#if defined(__SSE2__)
// Four sources of their own laid over four pixels by the over blends, each lane doing the
// per-pixel loop's sums as overConstant's lanes do them; the pixels set in `kept` stay.
template <bool kPremultiplied>
inline void overLanes(std::uint8_t* p, __m128i source, __m128i kept, bool keepsAny) {
  const __m128i ones = _mm_set1_epi8(-1);
  const __m128i zero = _mm_setzero_si128();
  const int alphas = _mm_movemask_epi8(_mm_cmpeq_epi8(source, ones)) & 0x8888;
  // Opaque: the source as it is (colours are within an alpha of 255).
  if (alphas == 0x8888 && !keepsAny) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), source);
    return;
  }
  // Clear: the frame keeps its own.
  if constexpr (kPremultiplied) {
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(source, zero)) == 0xFFFF) return;
  } else {
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(source, zero)) & 0x8888) == 0x8888) return;
  }
  const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i half = _mm_set1_epi16(127);
  const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i full = _mm_set1_epi16(255);
  const auto alphaOf = [](__m128i s16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF); };
  const __m128i sLow = _mm_unpacklo_epi8(source, zero);
  const __m128i sHigh = _mm_unpackhi_epi8(source, zero);
  const __m128i dLow = _mm_unpacklo_epi8(dest, zero);
  const __m128i dHigh = _mm_unpackhi_epi8(dest, zero);
  __m128i out;
  if constexpr (kPremultiplied) {
    // Within their alpha: s + d * k / 256 (scale32); else min(255, s + (d * keep + 127) / 255),
    // the min in the pack.
    const auto within = [&](__m128i s16, __m128i d16) {
      const __m128i keep = _mm_sub_epi16(full, alphaOf(s16));
      return _mm_add_epi16(s16, _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_add_epi16(keep, _mm_srli_epi16(keep, 7))), 8));
    };
    const auto past = [&](__m128i s16, __m128i d16) {
      const __m128i keep = _mm_sub_epi16(full, alphaOf(s16));
      return _mm_add_epi16(s16, _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(d16, keep), half), by255), 7));
    };
    out = _mm_packus_epi16(within(sLow, dLow), within(sHigh, dHigh));
    // A pixel's colours are within its alpha where the largest of them and the alpha is the alpha.
    __m128i alpha = _mm_srli_epi32(source, 24);
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 8));
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i inside = _mm_cmpeq_epi32(_mm_cmpeq_epi8(_mm_max_epu8(source, alpha), alpha), ones);
    if (_mm_movemask_epi8(inside) != 0xFFFF) {
      const __m128i other = _mm_packus_epi16(past(sLow, dLow), past(sHigh, dHigh));
      out = _mm_or_si128(_mm_and_si128(inside, out), _mm_andnot_si128(inside, other));
    }
  } else {
    const auto over = [&](__m128i s16, __m128i d16) {
      const __m128i a = alphaOf(s16);
      const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a))), half);
      return _mm_srli_epi16(_mm_mulhi_epu16(sum, by255), 7);
    };
    out = _mm_packus_epi16(over(sLow, dLow), over(sHigh, dHigh));
  }
  if (keepsAny) out = _mm_or_si128(_mm_and_si128(kept, dest), _mm_andnot_si128(kept, out));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
}
#endif

#if defined(TOVIX2D_WIDE_LANES)
// lerpLanes over eight pixels: the same sums in each 128-bit half, whose unpacks and pack keep
// the pixels' order.
__attribute__((target("avx2"), always_inline)) inline __m256i lerpSixteens(__m256i a16, __m256i b16, __m256i f) {
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(a16, _mm256_sub_epi16(_mm256_set1_epi16(256), f)), _mm256_mullo_epi16(b16, f)), 8);
}

__attribute__((target("avx2"), always_inline)) inline __m256i lerpEights(__m256i a, __m256i b, __m256i fLow, __m256i fHigh) {
  const __m256i zero = _mm256_setzero_si256();
  return _mm256_packus_epi16(lerpSixteens(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), fLow),
                             lerpSixteens(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), fHigh));
}

// Each of eight pixels' weights (0 to 256, one per 32-bit lane) beside its channels, as
// weightLanes puts them, in each half.
__attribute__((target("avx2"), always_inline)) inline void weightEights(__m256i f, __m256i& low, __m256i& high) {
  const __m256i halves = _mm256_packs_epi32(f, f);
  const __m256i pairs = _mm256_unpacklo_epi16(halves, halves);
  low = _mm256_unpacklo_epi32(pairs, pairs);
  high = _mm256_unpackhi_epi32(pairs, pairs);
}

// Straight over per channel in 16-bit lanes: (s * a + d * (255 - a) + 127) / 255.
__attribute__((target("avx2"), always_inline)) inline __m256i overSixteens(__m256i s16, __m256i d16) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
  const __m256i sum = _mm256_add_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(s16, a), _mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a))),
      _mm256_set1_epi16(127));
  return _mm256_srli_epi16(_mm256_mulhi_epu16(sum, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// The straight over blend of overLanes<false> over eight pixels, nothing kept.
__attribute__((target("avx2"), always_inline)) inline void overEights(std::uint8_t* p, __m256i source) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphas = _mm256_srli_epi32(source, 24);
  // Opaque: the source as it is; clear: the frame keeps its own.
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, _mm256_set1_epi32(255))) == -1) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), source);
    return;
  }
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) return;
  const __m256i dest = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i out = _mm256_packus_epi16(overSixteens(_mm256_unpacklo_epi8(source, zero), _mm256_unpacklo_epi8(dest, zero)),
                                          overSixteens(_mm256_unpackhi_epi8(source, zero), _mm256_unpackhi_epi8(dest, zero)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), out);
}

// Texels of eight pixels at offsets `at` (0 to 15) from the sixteen in `low` and `high`.
__attribute__((target("avx2"), always_inline)) inline __m256i pickEights(__m256i low, __m256i high, __m256i at) {
  return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, at), _mm256_permutevar8x32_epi32(high, at),
                            _mm256_cmpgt_epi32(at, _mm256_set1_epi32(7)));
}

// The left texels and right neighbours of eight pixels at `lefts` and `rights` from `texels`:
// where every right one is the texel after its left and no offset is past 7, one read and one
// a texel on, else the sixteen from there.
__attribute__((target("avx2"), always_inline)) inline void pickEights(const std::uint8_t* texels, bool within8, __m256i lefts,
                                                                      __m256i rights, __m256i& left, __m256i& right) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels));
  if (within8) {
    left = _mm256_permutevar8x32_epi32(low, lefts);
    right = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + 4)), lefts);
    return;
  }
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + 32));
  left = pickEights(low, high, lefts);
  right = pickEights(low, high, rights);
}

// tintLanes over eight pixels, the colour's 16-bit lanes twice in each half.
__attribute__((target("avx2"), always_inline)) inline __m256i tintSixteens(__m256i t16, __m256i colour) {
  const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(t16, colour), _mm256_set1_epi16(127));
  return _mm256_srli_epi16(_mm256_mulhi_epu16(sum, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// A colour's four channels as tintSixteens takes them: 16-bit lanes, once for each pixel of a half.
__attribute__((target("avx2"), always_inline)) inline __m256i tintOf(const unsigned* colour) {
  return _mm256_set1_epi64x(static_cast<long long>(std::uint64_t{colour[0]} | std::uint64_t{colour[1]} << 16 |
                                                   std::uint64_t{colour[2]} << 32 | std::uint64_t{colour[3]} << 48));
}

// Eight texels tinted by `tint` (from tintOf).
__attribute__((target("avx2"), always_inline)) inline __m256i tintEights(__m256i texels, __m256i tint) {
  const __m256i zero = _mm256_setzero_si256();
  return _mm256_packus_epi16(tintSixteens(_mm256_unpacklo_epi8(texels, zero), tint),
                             tintSixteens(_mm256_unpackhi_epi8(texels, zero), tint));
}
#endif

#if defined(TOVIX2D_WIDE_LANES)
// Whether this CPU has eight-float lanes (the build targets four).
inline bool cpuHasWideLanes() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace tovix2d::soft
