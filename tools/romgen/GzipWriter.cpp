/*
 * Compresses a buffer with a single deflate call, which can finish in one go because the output is
 * sized for the worst case beforehand; zlib failures become runtime_error.
 */
#include "romgen/GzipWriter.h"

#include <climits>
#include <stdexcept>

#include <zlib.h>

namespace romgen {

std::vector<unsigned char> writeGzip(const void* data, std::size_t size, int level) {
  // avail_in is an unsigned int, so a larger size would be cut off by the cast below.
  if (size > UINT_MAX) throw std::runtime_error("gzip: input larger than 4 GiB");
  z_stream s{};
  // 15 is the largest window size; adding 16 makes zlib write a gzip header and trailer instead of
  // its own.
  if (deflateInit2(&s, level, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("gzip: deflateInit2 failed");
  }
  std::vector<unsigned char> out(deflateBound(&s, static_cast<uLong>(size)));
  s.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(data));
  s.avail_in = static_cast<uInt>(size);
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  // Called before the result is tested, so the stream's memory is released on failure too.
  deflateEnd(&s);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip: deflate did not finish");
  return out;
}

}  // namespace romgen
