/*
 * Compares String::toUtf16 with a bare decoding loop on the same mixed UTF-8 text. The text is
 * built once from whole pieces, so it is well-formed, as the bare loop requires. The two outputs
 * are checked for equality before the bare loop is timed, and both speeds are in bytes of UTF-8
 * input.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Text/Utf16String.h"

namespace {

// About 1 MiB of mixed text: ASCII, Latin, kana and a few characters outside the BMP.
const std::string& sampleText() {
  static const std::string s = [] {
    const std::string pieces[] = {"monster ", "caf\xC3\xA9 ", "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86 ",
                                  "\xF0\x9F\x98\x80 "};
    std::string t;
    std::uint32_t x = 2463534242u;
    // Appending whole pieces never splits a character; the text may pass 1 MiB by a few bytes.
    while (t.size() < (1u << 20)) {
      x ^= x << 13, x ^= x >> 17, x ^= x << 5;
      t += pieces[x % 4];
    }
    return t;
  }();
  return s;
}

// The plain reference: decodes well-formed input with no checks at all.
std::u16string plainUtf8ToUtf16(const std::string& s) {
  std::u16string out;
  // UTF-16 never needs more units than UTF-8 has bytes (1 to 3 bytes give one unit, 4 bytes give
  // two), so the string does not grow again.
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    char32_t c;
    if (*p < 0x80) {
      c = *p++;
    } else if (*p < 0xE0) {
      // The bytes C3 A9 give 0x03 << 6 | 0x29 = 0xE9.
      c = (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
      p += 2;
    } else if (*p < 0xF0) {
      c = (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
      p += 3;
    } else {
      c = (p[0] & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
      p += 4;
    }
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      // Characters from 0x10000 up become a surrogate pair. For 0x1F600 the rest is 0xF600: its
      // upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  return out;
}

void BM_ToUtf16(benchmark::State& state) {
  const std::string& s = sampleText();
  for (auto _ : state) benchmark::DoNotOptimize(Corvane::Utility::String::toUtf16(s));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(s.size()));
}
BENCHMARK(BM_ToUtf16);

void BM_PlainLoopUtf8ToUtf16(benchmark::State& state) {
  const std::string& s = sampleText();
  if (plainUtf8ToUtf16(s) != Corvane::Utility::String::toUtf16(s)) state.SkipWithError("outputs differ");
  for (auto _ : state) benchmark::DoNotOptimize(plainUtf8ToUtf16(s));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(s.size()));
}
BENCHMARK(BM_PlainLoopUtf8ToUtf16);

}  // namespace
