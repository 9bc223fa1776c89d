/*
 * Inflates a gzip member held in memory with one zlib call, after judging the size its last four
 * bytes claim. SetGzipData comes first: it borrows the input and fills infSize, which the later
 * checks and Inflate rely on. The output pointer refers either to the caller's buffer or to one
 * allocated here, and the owned flag decides whether the object frees it.
 */
#include "Data/Gzip.h"

#include <climits>
#include <cstdlib>

#include <zlib.h>

namespace Vop {

namespace {
// Deflate's best case is 258 bytes out of about two bits in; gzip adds at least 18 bytes.
constexpr std::uint64_t kMaxRatio = 1032;
}  // namespace

class Gzip::Impl {
public:
  ~Impl() { freeOwn(); }

  void CheckInfSize();
  bool plausible() const;
  // Leaves output pointing at the freed block, so Inflate overwrites the pointer after calling
  // this.
  void freeOwn() {
    if (owned) std::free(output);
    owned = false;
  }

  const unsigned char* data = nullptr;
  std::uint64_t size = 0;
  unsigned char* output = nullptr;
  std::int32_t infSize = 0;
  bool owned = false;
};

// Reads the trailer as little-endian: 00 01 00 00 is 256. A claim of 2 GiB or more turns negative,
// and plausible refuses it.
void Gzip::Impl::CheckInfSize() {
  infSize = 0;
  if (data == nullptr || size < 4) return;
  const unsigned char* t = data + size - 4;
  const std::uint32_t v = static_cast<std::uint32_t>(t[0]) | static_cast<std::uint32_t>(t[1]) << 8 |
                          static_cast<std::uint32_t>(t[2]) << 16 | static_cast<std::uint32_t>(t[3]) << 24;
  infSize = static_cast<std::int32_t>(v);
}

// The trailer comes from outside: it only sizes a buffer when the input could produce it.
bool Gzip::Impl::plausible() const {
  if (infSize < 0) return false;
  const auto n = static_cast<std::uint64_t>(infSize);
  // With 20 input bytes the second limit is 20 * 1032 = 20640.
  return n <= kMaxInfSize && n <= size * kMaxRatio;
}

Gzip::Gzip() : m_impl(std::make_unique<Impl>()) {}

Gzip::~Gzip() = default;

void Gzip::SetGzipData(const void* data, std::uint64_t size) {
  m_impl->data = static_cast<const unsigned char*>(data);
  m_impl->size = data ? size : 0;
  m_impl->CheckInfSize();
}

// Keeps infSize and any inflated output, so InfData still answers after the input is let go.
void Gzip::ReleaseGzipData() {
  m_impl->data = nullptr;
  m_impl->size = 0;
}

const void* Gzip::GzipData() const { return m_impl->data; }

std::uint64_t Gzip::GzipSize() const { return m_impl->size; }

int Gzip::InfSize() const { return m_impl->infSize; }

bool Gzip::InfSizePlausible() const { return m_impl->data != nullptr && m_impl->size >= 4 && m_impl->plausible(); }

const void* Gzip::InfData() const { return m_impl->output; }

bool Gzip::Inflate(void* buffer, std::size_t room) {
  Impl& d = *m_impl;
  if (d.data == nullptr || d.size < 4 || !d.plausible()) return false;
  const auto outSize = static_cast<std::size_t>(d.infSize);
  if (buffer != nullptr && room < outSize) return false;

  z_stream stream{};
  stream.next_in = const_cast<Bytef*>(d.data);
  stream.avail_in = d.size > UINT_MAX ? UINT_MAX : static_cast<uInt>(d.size);
  // 15 is the largest window and 16 selects the gzip wrapper, so zlib or raw deflate data fails.
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return false;

  // Placed after the checks, so a call they refuse leaves the earlier output in place.
  d.freeOwn();
  if (buffer == nullptr) {
    // One byte at least, so that an empty member still has an address to report.
    buffer = std::malloc(outSize == 0 ? 1 : outSize);
    if (buffer == nullptr) {
      inflateEnd(&stream);
      d.output = nullptr;
      return false;
    }
    d.owned = true;
  }
  d.output = static_cast<unsigned char*>(buffer);

  stream.next_out = d.output;
  stream.avail_out = static_cast<uInt>(outSize);
  // A single Z_FINISH call reaches Z_STREAM_END only if the output fits the claimed size and the
  // trailer's CRC and length match.
  const bool ok = inflate(&stream, Z_FINISH) == Z_STREAM_END;
  if (!ok) {
    d.freeOwn();
    d.output = nullptr;
  }
  inflateEnd(&stream);
  return ok;
}

}  // namespace Vop
