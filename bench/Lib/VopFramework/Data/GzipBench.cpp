/*
 * Compares Vop::Gzip with zlib's uncompress on the same 10 MiB of generated text. The text is made
 * once and shared; each benchmark compresses it before its loop, with a gzip or a zlib wrapper,
 * and then inflates it into a buffer of exactly the plain size. Speeds are given in inflated
 * bytes, not compressed ones.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <zlib.h>

#include "Data/Gzip.h"

namespace {

constexpr std::size_t kSize = 10u * 1024u * 1024u;

// Text-like bytes that compress about as well as game scripts and parameter files.
std::vector<unsigned char> sampleBytes() {
  static const char* const words[] = {"slime ", "dragon ", "farm ", "egg ", "key ", "world ", "battle ",
                                      "HP=120 ", "MP=45 ", "skill_07 ", "\n", "0x1F, ", "trait "};
  std::vector<unsigned char> out;
  out.reserve(kSize);
  // The start value is fixed, so the text is the same in every run. It must not be zero, since
  // these shifts and xors would then yield zero for ever.
  std::uint32_t x = 2463534242u;
  while (out.size() < kSize) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    const std::string w = words[x % (sizeof words / sizeof words[0])];
    out.insert(out.end(), w.begin(), w.end());
  }
  // The last word may run past kSize, so the tail is cut off.
  out.resize(kSize);
  return out;
}

// The same deflate stream in either wrapper: 15 + 16 for gzip, 15 for zlib.
std::vector<unsigned char> deflateWith(const std::vector<unsigned char>& in, int windowBits) {
  z_stream s{};
  if (deflateInit2(&s, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("init");
  // The bound is asked for after the init, so it takes the chosen wrapper into account. With that
  // much room one Z_FINISH call completes the stream, and any result but Z_STREAM_END is an error.
  std::vector<unsigned char> out(deflateBound(&s, in.size()));
  s.next_in = const_cast<Bytef*>(in.data());
  s.avail_in = static_cast<uInt>(in.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  if (deflate(&s, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

const std::vector<unsigned char>& plain() {
  static const std::vector<unsigned char> bytes = sampleBytes();
  return bytes;
}

void BM_VopGzipInflate(benchmark::State& state) {
  const std::vector<unsigned char> gz = deflateWith(plain(), 15 + 16);
  std::vector<unsigned char> out(plain().size());
  for (auto _ : state) {
    // A new object in each pass, so its setup and release count towards the time.
    Vop::Gzip g;
    g.SetGzipData(gz.data(), gz.size());
    if (!g.Inflate(out.data(), out.size())) state.SkipWithError("inflate failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(BM_VopGzipInflate)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompress(benchmark::State& state) {
  const std::vector<unsigned char> z = deflateWith(plain(), 15);
  std::vector<unsigned char> out(plain().size());
  for (auto _ : state) {
    // uncompress reads the buffer's capacity from n and writes the produced length back, so n is
    // set again in each pass.
    uLongf n = out.size();
    if (uncompress(out.data(), &n, z.data(), z.size()) != Z_OK) state.SkipWithError("uncompress failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);

}  // namespace
