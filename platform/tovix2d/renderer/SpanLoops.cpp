// The loops of the 2D spans, one instance per kind of span: the general per-pixel blend and the
// direct paths (lanes of four, and of eight where the CPU has AVX2, chosen at run time per span).
// Relies on PixelLanes.h and Texels.h, inlined into each loop.
#include "tovix2d/renderer/SpanLoops.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "tovix2d/renderer/ByteHalves.h"
#include "tovix2d/renderer/SerialSteps.h"

namespace tovix2d::soft {

namespace {

#if defined(TOVIX2D_WIDE_LANES)
// overConstant's lanes over eight pixels a step, the same sums in each 128-bit half (one colour
// in every pixel, so the halves keep their order): kWithin s + d * k / 256 (s in `a`, k in `b`),
// kPast s + (d * keep + 127) / 255, else (s * alpha + 127 + d * keep) / 255 (s * alpha + 127 in
// `a`). Returns the first pixel not drawn.
enum class OverSum { WITHIN, PAST, STRAIGHT };
template <OverSum kSum>
__attribute__((target("avx2"))) int overConstantEights(std::uint8_t* d, int count, __m256i a, __m256i b) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i by255 = _mm256_set1_epi16(static_cast<short>(0x8081));
  const __m256i half = _mm256_set1_epi16(127);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint8_t* p = d + static_cast<std::size_t>(i) * 4;
    const __m256i dest = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    __m256i out[2];
    for (int k = 0; k < 2; ++k) {
      const __m256i d16 = k == 0 ? _mm256_unpacklo_epi8(dest, zero) : _mm256_unpackhi_epi8(dest, zero);
      if constexpr (kSum == OverSum::WITHIN) {
        out[k] = _mm256_add_epi16(a, _mm256_srli_epi16(_mm256_mullo_epi16(d16, b), 8));
      } else if constexpr (kSum == OverSum::PAST) {
        const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(d16, b), half);
        out[k] = _mm256_add_epi16(a, _mm256_srli_epi16(_mm256_mulhi_epu16(sum, by255), 7));
      } else {
        out[k] = _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(a, _mm256_mullo_epi16(d16, b)), by255), 7);
      }
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_packus_epi16(out[0], out[1]));
  }
  return i;
}

template <bool kPremultiplied>
__attribute__((target("avx2"))) int overConstantEights(std::uint8_t* d, int count, std::uint32_t packed, bool within) {
  const unsigned alpha = packed >> 24;
  const unsigned keep = 255 - alpha;
  const __m256i source = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(packed)), _mm256_setzero_si256());
  const __m256i keepLanes = _mm256_set1_epi16(static_cast<short>(keep));
  if constexpr (kPremultiplied) {
    if (within) return overConstantEights<OverSum::WITHIN>(d, count, source, _mm256_set1_epi16(static_cast<short>(keep + (keep >> 7))));
    return overConstantEights<OverSum::PAST>(d, count, source, keepLanes);
  } else {
    (void)within;
    const __m256i byAlpha =
        _mm256_add_epi16(_mm256_mullo_epi16(source, _mm256_set1_epi16(static_cast<short>(alpha))), _mm256_set1_epi16(127));
    return overConstantEights<OverSum::STRAIGHT>(d, count, byAlpha, keepLanes);
  }
}
#endif

// A span of one source colour laid over the frame by the two over blends, four pixels at a
// time in 16-bit lanes where the machine has them (eight where `wide`): each lane does the
// per-pixel loop's sums (see straightOver32, scale32 and mul255), so the bytes are the same.
template <bool kPremultiplied>
void overConstant(std::uint8_t* d, int count, std::uint32_t packed, [[maybe_unused]] bool wide) {
  const unsigned s[4] = {packed & 0xFFu, (packed >> 8) & 0xFFu, (packed >> 16) & 0xFFu, packed >> 24};
  const unsigned alpha = s[3];
  const unsigned keep = 255 - alpha;
  const bool within = s[0] <= alpha && s[1] <= alpha && s[2] <= alpha;
  if (alpha == 255 && (!kPremultiplied || within)) {
    for (int i = 0; i < count; ++i) std::memcpy(d + static_cast<std::size_t>(i) * 4, &packed, 4);
    return;
  }
  if (kPremultiplied ? within && packed == 0 : alpha == 0) return;
  const auto one = [&](std::uint8_t* p) {
    if constexpr (kPremultiplied) {
      if (within) {
        const std::uint32_t out = packed + scale32(load32(p), keep + (keep >> 7));
        std::memcpy(p, &out, 4);
      } else {
        for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::min(255u, s[k] + mul255(p[k], keep)));
      }
    } else {
      const std::uint32_t out = straightOver32(packed, load32(p));
      std::memcpy(p, &out, 4);
    }
  };
  int i = 0;
#if defined(TOVIX2D_WIDE_LANES)
  if (wide) i = overConstantEights<kPremultiplied>(d, count, packed, within);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(packed)), zero);
  const __m128i byAlpha = _mm_add_epi16(_mm_mullo_epi16(source, _mm_set1_epi16(static_cast<short>(alpha))), _mm_set1_epi16(127));
  const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i scaleLanes = _mm_set1_epi16(static_cast<short>(keep + (keep >> 7)));
  const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i half = _mm_set1_epi16(127);
  const auto lanes = [&](__m128i dest) {
    if constexpr (kPremultiplied) {
      // within: s + d * k / 256; else min(255, s + (d * keep + 127) / 255), the min in the pack.
      if (within) return _mm_add_epi16(source, _mm_srli_epi16(_mm_mullo_epi16(dest, scaleLanes), 8));
      const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(dest, keepLanes), half);
      return _mm_add_epi16(source, _mm_srli_epi16(_mm_mulhi_epu16(sum, by255), 7));
    } else {
      const __m128i sum = _mm_add_epi16(byAlpha, _mm_mullo_epi16(dest, keepLanes));
      return _mm_srli_epi16(_mm_mulhi_epu16(sum, by255), 7);
    }
  };
  for (; i + 4 <= count; i += 4) {
    std::uint8_t* p = d + static_cast<std::size_t>(i) * 4;
    const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i low = lanes(_mm_unpacklo_epi8(dest, zero));
    const __m128i high = lanes(_mm_unpackhi_epi8(dest, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) one(d + static_cast<std::size_t>(i) * 4);
}

#if defined(TOVIX2D_WIDE_LANES)
// The steps rowEights has loops of its own for, from a whole u so far inside the floats that
// every add of the step is exact and every u whole: two texels a pixel halfway between texel
// centres (a picture drawn at half its size on whole pixels, every weight across 128), and half
// a texel with weights of 64 and 192 by turns (at twice its size).
enum class RowScale { ANY, HALVED, DOUBLED };

inline RowScale rowScaleOf(float u, float step, int count) {
  if (step != 512.0f && step != 128.0f) return RowScale::ANY;
  if (!(u > -65536.0f && u + step * static_cast<float>(count) < 8388608.0f)) return RowScale::ANY;
  const int tx = static_cast<int>(u);
  if (static_cast<float>(tx) != u) return RowScale::ANY;
  if (step == 512.0f) return (tx & 255) == 128 ? RowScale::HALVED : RowScale::ANY;
  return (tx & 127) == 64 ? RowScale::DOUBLED : RowScale::ANY;
}

// Each of eight pixels' four texels the same: every lerp of them is that texel.
__attribute__((target("avx2"), always_inline)) inline bool sameTexels(__m256i p00, __m256i p10, __m256i p01, __m256i p11) {
  const __m256i same =
      _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi32(p00, p10), _mm256_cmpeq_epi32(p01, p11)), _mm256_cmpeq_epi32(p00, p01));
  return _mm256_movemask_epi8(same) == -1;
}

// The lerp down by the row's weight fy (1 to 255, `f` in 16-bit lanes): by halving where it is
// a multiple of 64.
__attribute__((target("avx2"), always_inline)) inline __m256i downEights(__m256i a, __m256i b, __m256i f, unsigned fy) {
  if (fy == 128) return halveEights(a, b);
  if ((fy & 127) == 64) return quarterEights(a, b, _mm256_set1_epi32(fy == 192 ? -1 : 0));
  return lerpEights(a, b, f, f);
}

// The evens and odds of the sixteen texels from `texels`, in the order each half of a shuffle
// takes them: those of pixels 0, 1, 4, 5, then 2, 3, 6, 7.
__attribute__((target("avx2"), always_inline)) inline void evensOdds(const std::uint8_t* texels, __m256i& evens,
                                                                     __m256i& odds) {
  const __m256 low = _mm256_loadu_ps(reinterpret_cast<const float*>(texels));
  const __m256 high = _mm256_loadu_ps(reinterpret_cast<const float*>(texels + 32));
  evens = _mm256_castps_si256(_mm256_shuffle_ps(low, high, 0x88));
  odds = _mm256_castps_si256(_mm256_shuffle_ps(low, high, 0xDD));
}

// The left texels and right neighbours of a group of eight at a dedicated step, from the texels
// of its first: at HALVED the sixteen from there, evens and odds, in the order each half of a
// shuffle takes them; at DOUBLED `lefts` and `rights` of eight.
template <RowScale kScale>
__attribute__((target("avx2"), always_inline)) inline void scaledPick(const std::uint8_t* texels, __m256i lefts,
                                                                      __m256i rights, __m256i& left, __m256i& right) {
  if constexpr (kScale == RowScale::HALVED) {
    evensOdds(texels, left, right);
  } else {
    const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels));
    left = _mm256_permutevar8x32_epi32(eight, lefts);
    right = _mm256_permutevar8x32_epi32(eight, rights);
  }
}

// The lerp across at a dedicated step: by 128, or by 64 and 192 (192 where `by192`).
template <RowScale kScale>
__attribute__((target("avx2"), always_inline)) inline __m256i scaledAcross(__m256i a, __m256i b, __m256i by192) {
  if constexpr (kScale == RowScale::HALVED) {
    return halveEights(a, b);
  } else {
    return quarterEights(a, b, by192);
  }
}

// rowEights' groups at a dedicated step (RowScale::HALVED or DOUBLED): no float work per group,
// the lerps across by halving. At twice the size each group starts four texels on from the one
// before, so its pixels' texels from the group's first and their weights are the same in every
// group. At half the size the lerps take each pixel alone, so the pixels stay in the shuffles'
// order until the blend. Returns at the first group whose texels are not all in the row, u and d
// moved there.
template <bool kTinted, RowScale kScale>
__attribute__((target("avx2"), noinline)) int scaledEights(const TexelRow& row, float& u, std::uint8_t*& d, int i,
                                                           int count, const unsigned* colour) {
  constexpr bool kHalved = kScale == RowScale::HALVED;
  // u a pixel (in 256ths of a texel), and the texels a group reads from its first.
  constexpr int kStep = kHalved ? 512 : 128;
  constexpr int kReach = kHalved ? 16 : 8;
  const __m256i tint = tintOf(colour);
  const __m256i f = _mm256_set1_epi16(static_cast<short>(row.fy));
  const std::uint8_t* const row0 = row.row0;
  const std::uint8_t* const row1 = row.row1;
  const unsigned fy = row.fy;
  const int width = row.width;
  int tx = static_cast<int>(u);
  const __m256i at = _mm256_add_epi32(_mm256_set1_epi32(tx & 255), _mm256_set_epi32(896, 768, 640, 512, 384, 256, 128, 0));
  const __m256i lefts = _mm256_srli_epi32(at, 8);
  const __m256i rights = _mm256_add_epi32(lefts, _mm256_set1_epi32(1));
  const __m256i by192 = _mm256_cmpeq_epi32(_mm256_and_si256(at, _mm256_set1_epi32(128)), _mm256_set1_epi32(128));
  std::uint8_t* out = d;
  for (; i + 8 <= count; i += 8, out += 32, tx += 8 * kStep) {
    const int first = tx >> 8;
    if (first < 0 || first + kReach > width) break;
    const std::size_t x0 = static_cast<std::size_t>(first) * 4;
    __m256i p00, p10;
    scaledPick<kScale>(row0 + x0, lefts, rights, p00, p10);
    __m256i fetched;
    if (fy == 0) {
      fetched = scaledAcross<kScale>(p00, p10, by192);
    } else {
      __m256i p01, p11;
      scaledPick<kScale>(row1 + x0, lefts, rights, p01, p11);
      fetched = sameTexels(p00, p10, p01, p11)
                    ? p00
                    : downEights(scaledAcross<kScale>(p00, p10, by192), scaledAcross<kScale>(p01, p11, by192), f, fy);
    }
    if constexpr (kHalved) fetched = _mm256_permute4x64_epi64(fetched, 0xD8);
    if constexpr (kTinted) fetched = tintEights(fetched, tint);
    overEights(out, fetched);
  }
  u = static_cast<float>(tx);
  d = out;
  return i;
}

// rowEights' groups at any step, eight pixels at a time from pixel i (u at `u` there) while each
// group's texels and right neighbours, clamped to the row as fetch clamps them, lie within
// sixteen texels: they are picked out of one or two eight-texel reads per row (a picture drawn
// larger, near its size, or halved). u takes the same floats as the adds give (`steps`, the
// span's own); the lerps, tint and blend are the four-pixel loop's sums. Returns at the first
// group it cannot take: the first pixel not drawn, u and d moved there. A loop of its own, kept
// apart from the dedicated ones so that u and d stay in registers.
template <bool kTinted>
__attribute__((target("avx2"), noinline)) int rowGroups(const TexelRow& row, float& u, SerialSteps& steps, std::uint8_t*& d,
                                                        int i, int count, const unsigned* colour) {
  const __m256i tint = tintOf(colour);
  const int width = row.width;
  const __m256i f = _mm256_set1_epi16(static_cast<short>(row.fy));
  const __m256i low255 = _mm256_set1_epi32(255);
  const __m256 bias = _mm256_set1_ps(65536.0f);
  const __m256i biasI = _mm256_set1_epi32(65536);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i one = _mm256_set1_epi32(1);
  const __m256i seven = _mm256_set1_epi32(7);
  const __m256i fifteen = _mm256_set1_epi32(15);
  const __m256 lanes = _mm256_set_ps(7, 6, 5, 4, 3, 2, 1, 0);
  for (; i + 8 <= count; i += 8, d += 32) {
    float next;
    __m256 us;
    if (steps.exact<8>(u, next)) {
      us = _mm256_add_ps(_mm256_set1_ps(u), _mm256_mul_ps(lanes, _mm256_set1_ps(steps.rounded())));
    } else {
      float serial[8];
      next = steps.next<8>(u, serial);
      us = _mm256_loadu_ps(serial);
    }
    const __m256i tx = _mm256_sub_epi32(_mm256_cvttps_epi32(_mm256_add_ps(us, bias)), biasI);
    const __m256i ix = _mm256_srai_epi32(tx, 8);
    const int first = _mm256_cvtsi256_si32(tx) >> 8;
    // Offsets of 0 to 7 from a first texel with eight more after it in the row (a picture drawn
    // at or above its size): nothing clamped.
    __m256i lefts = _mm256_sub_epi32(ix, _mm256_set1_epi32(first));
    __m256i rights = lefts;
    const bool within8 = first >= 0 && first + 9 <= width &&
                         _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpgt_epi32(zero, lefts), _mm256_cmpgt_epi32(lefts, seven))) == 0;
    int from = first;
    if (!within8) {
      if (width < 16) break;
      const __m256i last = _mm256_set1_epi32(width - 1);
      from = std::clamp(first, 0, width - 16);
      const __m256i base = _mm256_set1_epi32(from);
      lefts = _mm256_sub_epi32(_mm256_min_epi32(_mm256_max_epi32(ix, zero), last), base);
      rights = _mm256_sub_epi32(_mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(ix, one), zero), last), base);
      const __m256i outside = _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi32(zero, lefts), _mm256_cmpgt_epi32(zero, rights)),
                                              _mm256_or_si256(_mm256_cmpgt_epi32(lefts, fifteen), _mm256_cmpgt_epi32(rights, fifteen)));
      if (_mm256_movemask_epi8(outside) != 0) break;
    }
    const std::size_t x0 = static_cast<std::size_t>(from) * 4;
    __m256i p00, p10;
    pickEights(row.row0 + x0, within8, lefts, rights, p00, p10);
    __m256i fetched;
    // Every pixel on a texel column (a picture drawn at its size): a lerp by 0 is the left texel.
    const bool onColumns = _mm256_testz_si256(tx, low255) != 0;
    if (row.fy == 0) {
      if (onColumns || _mm256_movemask_epi8(_mm256_cmpeq_epi32(p00, p10)) == -1) {
        fetched = p00;
      } else {
        __m256i fxLow, fxHigh;
        weightEights(_mm256_and_si256(tx, low255), fxLow, fxHigh);
        fetched = lerpEights(p00, p10, fxLow, fxHigh);
      }
    } else {
      __m256i p01, p11;
      pickEights(row.row1 + x0, within8, lefts, rights, p01, p11);
      if (sameTexels(p00, p10, p01, p11)) {
        fetched = p00;
      } else if (onColumns) {
        fetched = lerpEights(p00, p01, f, f);
      } else {
        __m256i fxLow, fxHigh;
        weightEights(_mm256_and_si256(tx, low255), fxLow, fxHigh);
        fetched = lerpEights(lerpEights(p00, p10, fxLow, fxHigh), lerpEights(p01, p11, fxLow, fxHigh), f, f);
      }
    }
    if constexpr (kTinted) fetched = tintEights(fetched, tint);
    overEights(d, fetched);
    u = next;
  }
  return i;
}

// drawSpan's ROW loop for texels laid straight over, white or tinted by `colour`, eight pixels
// at a time from pixel i (u at `u` there), by rowGroups or, at the steps they are for, by
// scaledEights with rowGroups taking the groups they stop at (a row's ends).
// Returns at the first group none can take: the first pixel not drawn, u and d moved there.
template <bool kTinted>
__attribute__((target("avx2"))) int rowEights(const TexelRow& row, float& u, SerialSteps& steps, std::uint8_t*& d, int i,
                                              int count, const unsigned* colour) {
  const RowScale scale = rowScaleOf(u, steps.step(), count - i);
  if (scale == RowScale::ANY) return rowGroups<kTinted>(row, u, steps, d, i, count, colour);
  while (i + 8 <= count) {
    i = scale == RowScale::HALVED ? scaledEights<kTinted, RowScale::HALVED>(row, u, d, i, count, colour)
                                  : scaledEights<kTinted, RowScale::DOUBLED>(row, u, d, i, count, colour);
    if (i + 8 > count) break;
    const int at = i;
    i = rowGroups<kTinted>(row, u, steps, d, i, i + 8, colour);
    if (i == at) break;
  }
  return i;
}

// drawSpan's UNSCALED loop for texels laid straight over, white or tinted by `colour`, eight
// pixels at a time from pixel i while all eight texels lie within the row (texels 0 to
// lastTexel of `source`); the tint and blend are the four-pixel loop's sums. Returns the first
// pixel not drawn, d and texelX moved there.
template <bool kTinted>
__attribute__((target("avx2"))) int unscaledEights(const std::uint8_t* source, int lastTexel, std::uintptr_t rowBytes,
                                                   int& texelX, std::uint8_t*& d, int i, int count, const unsigned* colour) {
  const __m256i tint = tintOf(colour);
  for (; i + 8 <= count && texelX >= 0 && texelX + 7 <= lastTexel; i += 8, d += 32, texelX += 8) {
    // The rows either side, as the four-pixel loop asks for them.
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(source) + static_cast<std::uintptr_t>(texelX) * 4;
    _mm_prefetch(reinterpret_cast<const char*>(at + rowBytes), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(at - rowBytes), _MM_HINT_T0);
    __m256i fetched = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + static_cast<std::size_t>(texelX) * 4));
    if constexpr (kTinted) fetched = tintEights(fetched, tint);
    overEights(d, fetched);
  }
  return i;
}
#endif

template <SpanTexture kTexture, SpanColour kColour, bool kPremultiplied, bool kMasked>
void drawSpan(Span& span) {
  std::uint8_t* d = span.dest;
  // One colour over the whole span, nothing masked: laid on in one go.
  if constexpr ((kTexture == SpanTexture::NONE || kTexture == SpanTexture::UNIFORM) && kColour != SpanColour::SHADED &&
                !kMasked) {
    const unsigned* c = span.flatColor;
    std::uint32_t packed = c[0] | c[1] << 8 | c[2] << 16 | c[3] << 24;
    if constexpr (kTexture == SpanTexture::UNIFORM) {
      packed = span.tex->uniformTexel;
      if constexpr (kColour != SpanColour::WHITE) {
        packed = mul255(packed & 0xFFu, c[0]) | mul255((packed >> 8) & 0xFFu, c[1]) << 8 |
                 mul255((packed >> 16) & 0xFFu, c[2]) << 16 | mul255(packed >> 24, c[3]) << 24;
      }
    }
    overConstant<kPremultiplied>(d, span.count, packed, span.wide);
    return;
  }
  const std::uint8_t* source = nullptr;
  int lastTexel = 0;
  std::uintptr_t rowBytes = 0;
  Texels texels;
  TexelRow row;
  if constexpr (kTexture == SpanTexture::UNSCALED) {
    source = texel(*span.tex->image, span.tex->flipped, 0, span.texelY);
    lastTexel = span.tex->image->width - 1;
    rowBytes = static_cast<std::uintptr_t>(span.tex->image->width) * 4;
  } else if constexpr (kTexture == SpanTexture::FILTERED) {
    texels = span.tex->texels();
  } else if constexpr (kTexture == SpanTexture::ROW) {
    row = TexelRow(span.tex->texels(), static_cast<int>(span.at[1] + 65536.0f) - 65536);
  }
  // Locals, as every store into the frame might otherwise change them.
  float at[6];
  float stepX[6];
  unsigned flatColor[4];
  std::copy(std::begin(span.at), std::end(span.at), std::begin(at));
  std::copy(span.stepX, span.stepX + 6, std::begin(stepX));
  std::copy(span.flatColor, span.flatColor + 4, std::begin(flatColor));
  const std::uint8_t* mask = span.mask;
  const int count = span.count;
  int texelX = span.texelX;
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time: their u (and v) stepped one by one as below, the texels fetched, then
  // tinted and laid over in lanes.
  // One colour under a mask too, kept where the mask is clear.
  constexpr bool kOneColour = (kTexture == SpanTexture::NONE || kTexture == SpanTexture::UNIFORM) && kMasked;
  if constexpr (kColour != SpanColour::SHADED && (kTexture == SpanTexture::UNSCALED || kTexture == SpanTexture::ROW ||
                                                  kTexture == SpanTexture::FILTERED || kOneColour)) {
    const __m128i colour = _mm_set_epi16(static_cast<short>(flatColor[3]), static_cast<short>(flatColor[2]),
                                         static_cast<short>(flatColor[1]), static_cast<short>(flatColor[0]),
                                         static_cast<short>(flatColor[3]), static_cast<short>(flatColor[2]),
                                         static_cast<short>(flatColor[1]), static_cast<short>(flatColor[0]));
    // Eight at a time where they can be; a group that cannot (its texels spread over more than
    // sixteen, a row narrower than that) is drawn by fours, as are the eight pixels after it
    // before eights are tried again.
    [[maybe_unused]] int eightsFrom = span.wide && !row.nearest ? 0 : count;
    [[maybe_unused]] SerialSteps steps(stepX[0]);
    for (; i + 4 <= count; i += 4, d += 16, texelX += 4) {
#if defined(TOVIX2D_WIDE_LANES)
      if constexpr (kTexture == SpanTexture::ROW && kColour != SpanColour::SHADED && !kPremultiplied && !kMasked) {
        if (i >= eightsFrom) {
          i = rowEights<kColour == SpanColour::FLAT>(row, at[0], steps, d, i, count, flatColor);
          if (i + 4 > count) break;
          eightsFrom = i + 8;
        }
      }
      if constexpr (kTexture == SpanTexture::UNSCALED && kColour != SpanColour::SHADED && !kPremultiplied && !kMasked) {
        if (i >= eightsFrom) {
          i = unscaledEights<kColour == SpanColour::FLAT>(source, lastTexel, rowBytes, texelX, d, i, count, flatColor);
          if (i + 4 > count) break;
          eightsFrom = i + 8;
        }
      }
#endif
      int tx[4];
      int ty[4];
      for (int k = 0; k < 4; ++k) {
        if constexpr (kTexture == SpanTexture::FILTERED) {
          tx[k] = static_cast<int>(at[0] + 65536.0f) - 65536;
          ty[k] = static_cast<int>(at[1] + 65536.0f) - 65536;
          at[0] += stepX[0];
          at[1] += stepX[1];
        } else if constexpr (kTexture == SpanTexture::ROW) {
          tx[k] = static_cast<int>(at[0] + 65536.0f) - 65536;
          at[0] += stepX[0];
        }
      }
      __m128i kept = _mm_setzero_si128();
      bool keepsAny = false;
      if constexpr (kMasked) {
        const std::uint32_t m = load32(mask + i);
        if (m == 0) continue;
        const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(m));
        const __m128i pairs = _mm_unpacklo_epi8(bytes, bytes);
        kept = _mm_cmpeq_epi8(_mm_unpacklo_epi16(pairs, pairs), _mm_setzero_si128());
        keepsAny = _mm_movemask_epi8(kept) != 0;
      }
      // The texels of the rows either side, which the next span most likely reads: on their way
      // while these are drawn (a picture the size of the frame is out of the caches).
      if constexpr (kTexture == SpanTexture::UNSCALED) {
        const std::uintptr_t at =
            reinterpret_cast<std::uintptr_t>(source) + static_cast<std::uintptr_t>(static_cast<std::intptr_t>(texelX) * 4);
        _mm_prefetch(reinterpret_cast<const char*>(at + rowBytes), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(at - rowBytes), _MM_HINT_T0);
      }
      __m128i fetched;
      if constexpr (kTexture == SpanTexture::NONE) {
        fetched = _mm_set1_epi32(static_cast<int>(flatColor[0] | flatColor[1] << 8 | flatColor[2] << 16 | flatColor[3] << 24));
      } else if constexpr (kTexture == SpanTexture::UNIFORM) {
        fetched = _mm_set1_epi32(static_cast<int>(span.tex->uniformTexel));
      } else if constexpr (kTexture == SpanTexture::UNSCALED) {
        if (texelX >= 0 && texelX + 3 <= lastTexel) {
          fetched = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + static_cast<std::size_t>(texelX) * 4));
        } else {
          alignas(16) std::uint32_t t[4];
          for (int k = 0; k < 4; ++k) t[k] = load32(source + static_cast<std::size_t>(std::clamp(texelX + k, 0, lastTexel)) * 4);
          fetched = _mm_load_si128(reinterpret_cast<const __m128i*>(t));
        }
      } else if constexpr (kTexture == SpanTexture::ROW) {
        fetched = row.fetch4(tx);
      } else {
        fetched = texels.fetch4(tx, ty);
      }
      if constexpr (kColour == SpanColour::FLAT && kTexture != SpanTexture::NONE) fetched = tintLanes(fetched, colour);
      overLanes<kPremultiplied>(d, fetched, kept, keepsAny);
    }
  }
#endif
  for (; i < count; ++i, d += 4, ++texelX) {
    if (!kMasked || mask[i] != 0) {
      unsigned col[4];
      if constexpr (kColour == SpanColour::SHADED) {
        for (int k = 0; k < 4; ++k) col[k] = static_cast<unsigned>(std::clamp(at[2 + k], 0.0f, 255.0f) + 0.5f);
      } else {
        for (int k = 0; k < 4; ++k) col[k] = flatColor[k];
      }
      std::uint32_t packed;
      if constexpr (kTexture == SpanTexture::NONE) {
        packed = col[0] | col[1] << 8 | col[2] << 16 | col[3] << 24;
      } else {
        if constexpr (kTexture == SpanTexture::UNIFORM) {
          packed = span.tex->uniformTexel;
        } else if constexpr (kTexture == SpanTexture::UNSCALED) {
          packed = load32(source + static_cast<std::size_t>(std::clamp(texelX, 0, lastTexel)) * 4);
        } else if constexpr (kTexture == SpanTexture::ROW) {
          packed = row.fetch(static_cast<int>(at[0] + 65536.0f) - 65536);
        } else {
          packed = texels.fetch<true>(static_cast<int>(at[0] + 65536.0f) - 65536, static_cast<int>(at[1] + 65536.0f) - 65536);
        }
        if constexpr (kColour != SpanColour::WHITE) {
          packed = mul255(packed & 0xFFu, col[0]) | mul255((packed >> 8) & 0xFFu, col[1]) << 8 |
                   mul255((packed >> 16) & 0xFFu, col[2]) << 16 | mul255(packed >> 24, col[3]) << 24;
        }
      }
      const unsigned s[4] = {packed & 0xFFu, (packed >> 8) & 0xFFu, (packed >> 16) & 0xFFu, packed >> 24};
      const unsigned keep = 255 - s[3];
      if constexpr (kPremultiplied) {
        if (s[0] <= s[3] && s[1] <= s[3] && s[2] <= s[3]) {
          // Colours within their alpha cannot carry into the next channel.
          if (s[3] == 255) {
            std::memcpy(d, &packed, 4);
          } else if (packed != 0) {
            const std::uint32_t out = packed + scale32(load32(d), keep + (keep >> 7));
            std::memcpy(d, &out, 4);
          }
        } else {
          for (int k = 0; k < 4; ++k) d[k] = static_cast<std::uint8_t>(std::min(255u, s[k] + mul255(d[k], keep)));
        }
      } else if (s[3] == 255) {
        // (s * 255 + 127) / 255 is s; with no alpha the frame keeps its own.
        std::memcpy(d, &packed, 4);
      } else if (s[3] != 0) {
        const std::uint32_t out = straightOver32(packed, load32(d));
        std::memcpy(d, &out, 4);
      }
    }
    if constexpr (kTexture == SpanTexture::FILTERED) {
      at[0] += stepX[0];
      at[1] += stepX[1];
    } else if constexpr (kTexture == SpanTexture::ROW) {
      at[0] += stepX[0];
    }
    if constexpr (kColour == SpanColour::SHADED) {
      for (int k = 2; k < 6; ++k) at[k] += stepX[k];
    }
  }
}

template <SpanTexture kTexture, SpanColour kColour>
SpanLoop spanLoop(bool premultiplied, bool masked) {
  if (premultiplied) return masked ? drawSpan<kTexture, kColour, true, true> : drawSpan<kTexture, kColour, true, false>;
  return masked ? drawSpan<kTexture, kColour, false, true> : drawSpan<kTexture, kColour, false, false>;
}

template <SpanTexture kTexture>
SpanLoop spanLoop(SpanColour colour, bool premultiplied, bool masked) {
  switch (colour) {
    case SpanColour::SHADED: return spanLoop<kTexture, SpanColour::SHADED>(premultiplied, masked);
    case SpanColour::FLAT: return spanLoop<kTexture, SpanColour::FLAT>(premultiplied, masked);
    case SpanColour::WHITE: break;
  }
  return spanLoop<kTexture, SpanColour::WHITE>(premultiplied, masked);
}

}  // namespace

SpanLoop spanLoop(SpanTexture texture, SpanColour colour, bool premultiplied, bool masked) {
  switch (texture) {
    case SpanTexture::NONE:
      // Without a texture white is one flat colour more.
      return spanLoop<SpanTexture::NONE>(colour == SpanColour::WHITE ? SpanColour::FLAT : colour, premultiplied, masked);
    case SpanTexture::UNSCALED: return spanLoop<SpanTexture::UNSCALED>(colour, premultiplied, masked);
    case SpanTexture::UNIFORM: return spanLoop<SpanTexture::UNIFORM>(colour, premultiplied, masked);
    case SpanTexture::ROW: return spanLoop<SpanTexture::ROW>(colour, premultiplied, masked);
    case SpanTexture::FILTERED: break;
  }
  return spanLoop<SpanTexture::FILTERED>(colour, premultiplied, masked);
}

}  // namespace tovix2d::soft
