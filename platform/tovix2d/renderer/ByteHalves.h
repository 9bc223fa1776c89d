#pragma once

// Lerps of bytes by weights that are multiples of 64, (a * (256 - f) + b * f) >> 8, as floor
// averages of bytes, 32 at a time with no widening and no products: nested floors of halvings
// are the floor of the whole division, so f = 128 is half(a, b), 64 is half(a, half(a, b)) and
// 192 is half(b, half(a, b)). A picture drawn at half or twice its size, on whole pixels, reads
// only such weights across.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TOVIX2D_BYTE_HALVES 1

namespace tovix2d {

// floor((a + b) / 2) per byte: the average rounded up, less the odd bit it rounded.
__attribute__((target("avx2"), always_inline)) inline __m256i halveEights(__m256i a, __m256i b) {
  return _mm256_sub_epi8(_mm256_avg_epu8(a, b), _mm256_and_si256(_mm256_xor_si256(a, b), _mm256_set1_epi8(1)));
}

// Each pixel (32-bit lane) lerped by 64, or by 192 where `by192` is set (all its bytes): half
// of a, or of b, and the mean.
__attribute__((target("avx2"), always_inline)) inline __m256i quarterEights(__m256i a, __m256i b, __m256i by192) {
  return halveEights(_mm256_blendv_epi8(a, b, by192), halveEights(a, b));
}

}  // namespace tovix2d
#endif
