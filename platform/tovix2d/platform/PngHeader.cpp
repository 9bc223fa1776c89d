/*
 * Checks the first 33 bytes of a PNG in file order: signature, chunk length and type, checksum,
 * then the fields. The first mismatch ends the reading with its reason. Fields are gathered in a
 * local header and copied out once they have all passed, so a failure leaves out at its defaults.
 */
#include "tovix2d/platform/PngHeader.h"

#include <cstring>

#include <zlib.h>

namespace tovix2d {

namespace {

const unsigned char kSignature[PngHeader::kSignatureSize] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t readBigEndian32(const unsigned char* p) {
  // Widened before the shift, since a byte of 0x80 or more shifted by 24 would overflow int. The
  // bytes 0, 0, 1, 0 give 256.
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

bool depthAllowed(std::uint8_t colourType, std::uint8_t depth) {
  switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

bool fail(std::string* error, const char* what) {
  if (error) *error = what;
  return false;
}

}  // namespace

bool PngHeader::read(const unsigned char* bytes, std::size_t size, PngHeader& out, std::string* error) {
  out = PngHeader();
  // This one length check covers each fixed offset below, up to the stored checksum in bytes 29 to
  // 32.
  if (bytes == nullptr || size < kMinimumSize) return fail(error, "too short for a PNG header");
  if (std::memcmp(bytes, kSignature, kSignatureSize) != 0) return fail(error, "no PNG signature");
  const unsigned char* chunk = bytes + kSignatureSize;
  if (readBigEndian32(chunk) != kIhdrDataSize) return fail(error, "IHDR chunk of the wrong length");
  if (std::memcmp(chunk + 4, "IHDR", 4) != 0) return fail(error, "first chunk is not IHDR");
  const unsigned char* data = chunk + 8;
  const std::uint32_t storedCrc = readBigEndian32(data + kIhdrDataSize);
  // The checksum covers the chunk's type and data, 17 bytes, but not its length field.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk + 4, static_cast<uInt>(4 + kIhdrDataSize));
  if (static_cast<std::uint32_t>(crc) != storedCrc) return fail(error, "IHDR checksum mismatch");

  PngHeader h;
  h.width = readBigEndian32(data);
  h.height = readBigEndian32(data + 4);
  h.bitDepth = data[8];
  h.colourType = data[9];
  const std::uint8_t compression = data[10];
  const std::uint8_t filter = data[11];
  h.interlace = data[12];
  if (h.width == 0 || h.height == 0 || h.width > 0x7FFFFFFFu || h.height > 0x7FFFFFFFu) {
    return fail(error, "image size out of range");
  }
  if (!depthAllowed(h.colourType, h.bitDepth)) return fail(error, "bad colour type or bit depth");
  if (compression != 0 || filter != 0 || h.interlace > 1) return fail(error, "unknown compression, filter or interlace");
  out = h;
  return true;
}

}  // namespace tovix2d
