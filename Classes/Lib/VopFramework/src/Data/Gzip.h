#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Vop {

// Inflates one gzip member that lies whole in memory, into a buffer sized from the
// trailer's length field. One object serves one inflation.
class Gzip {
public:
  // The largest inflated size accepted from a trailer; deflate also cannot grow data more
  // than about 1032 times, so a trailer claiming more than that of its input is refused too.
  static constexpr std::size_t kMaxInfSize = 256u * 1024u * 1024u;

  Gzip();
  virtual ~Gzip();
  Gzip(const Gzip&) = delete;
  Gzip& operator=(const Gzip&) = delete;

  // Remembers the bytes (the caller keeps them alive) and reads the trailer's length.
  void SetGzipData(const void* data, std::uint64_t size);
  void ReleaseGzipData();
  const void* GzipData() const;
  std::uint64_t GzipSize() const;
  int InfSize() const;
  // Whether the input could produce InfSize bytes: a caller sizing its own buffer asks first.
  bool InfSizePlausible() const;

  // Into buffer, which holds room bytes; with a null buffer into one of InfSize bytes that
  // the object owns. False for every zlib failure, for a trailer size the input cannot
  // produce or that exceeds kMaxInfSize, and for a buffer smaller than InfSize.
  bool Inflate(void* buffer, std::size_t room);
  const void* InfData() const;

  class Impl;

private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Vop
