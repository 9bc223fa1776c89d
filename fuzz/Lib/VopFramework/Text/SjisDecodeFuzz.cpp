/*
 * Decodes the input as Shift-JIS and aborts if a step stalls, overruns or miscounts its bytes, or
 * if a two-byte code fails to encode back.
 */
#include "Text/CharConv.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Empty input points here, so begin equals end without being null and the loop never runs.
  static const unsigned char kNothing = 0;
  const unsigned char* begin = size ? data : &kNothing;
  const unsigned char* end = begin + size;
  const CharConv cv;
  for (const unsigned char* p = begin; p < end;) {
    const unsigned char* before = p;
    int n = 0;
    const unsigned short code = cv.decodeSJIS(&p, end, &n);
    if (p <= before || p > end || p - before != n || n > 2) std::abort();
    // Every code that decodes from two bytes encodes back to the same two bytes.
    if (n == 2 && code != 0) {
      unsigned char out[2];
      unsigned char* w = out;
      if (cv.encodeSJIS(&w, out + 2, code) != 2 || out[0] != before[0] || out[1] != before[1]) std::abort();
    }
  }
  return 0;
}
