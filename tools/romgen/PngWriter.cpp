/*
 * Builds PNG images in memory from 0xRRGGBBAA colours. The flat-colour writePng fills a pixel
 * vector and hands it to the other overload, which lays out the rows, compresses them with zlib
 * and frames the result through chunk(). blendOver works on two colours of the same layout and
 * shares no state with the writers.
 */
#include "romgen/PngWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include <zlib.h>

namespace romgen {

namespace {

// Most significant byte first, as PNG wants; the put32 of ParamBytes.h stores the other way round
// and takes an offset.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v >> 24));
  out.push_back(static_cast<unsigned char>(v >> 16));
  out.push_back(static_cast<unsigned char>(v >> 8));
  out.push_back(static_cast<unsigned char>(v));
}

void chunk(std::vector<unsigned char>& out, const char type[4], const std::vector<unsigned char>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so the start is taken after the
  // length is out.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<unsigned char> writePng(std::uint32_t width, std::uint32_t height, bool alpha, std::uint32_t rgba) {
  // Checked here as well as in the other overload, because the pixel vector is allocated before
  // that one runs.
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    throw std::runtime_error("png: size out of range: " + std::to_string(width) + "x" + std::to_string(height));
  }
  return writePng(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, rgba), alpha);
}

std::vector<unsigned char> writePng(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& pixels,
                                    bool alpha) {
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    throw std::runtime_error("png: size out of range: " + std::to_string(width) + "x" + std::to_string(height));
  }
  if (pixels.size() != static_cast<std::size_t>(width) * height) {
    throw std::runtime_error("png: " + std::to_string(pixels.size()) + " pixels given for " + std::to_string(width) +
                             "x" + std::to_string(height));
  }
  const std::size_t channels = alpha ? 4 : 3;
  std::vector<unsigned char> raw;
  raw.reserve((width * channels + 1) * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    // Each row starts with its filter type; 0 means the samples are stored as they are.
    raw.push_back(0);
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t rgba = pixels[static_cast<std::size_t>(y) * width + x];
      const unsigned char pixel[4] = {static_cast<unsigned char>(rgba >> 24), static_cast<unsigned char>(rgba >> 16),
                                      static_cast<unsigned char>(rgba >> 8), static_cast<unsigned char>(rgba)};
      raw.insert(raw.end(), pixel, pixel + channels);
    }
  }
  // compressBound gives the worst case for the buffer; compress2 then puts the real length into
  // packedSize, and the resize below drops the unused tail.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
    throw std::runtime_error("png: compression failed");
  }
  packed.resize(packedSize);

  std::vector<unsigned char> ihdr;
  put32(ihdr, width);
  put32(ihdr, height);
  ihdr.push_back(8);
  ihdr.push_back(alpha ? 6 : 2);
  // Compression method, filter method and interlacing: 0 is deflate, the standard filters and no
  // interlace.
  ihdr.push_back(0);
  ihdr.push_back(0);
  ihdr.push_back(0);

  std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return out;
}

// Colours are not premultiplied, so the weighted sum is divided by the resulting alpha.
// Half-transparent red 0xFF000080 over opaque blue 0x0000FFFF gives red 128, blue 127 and alpha
// 255: 0x80007FFF.
std::uint32_t blendOver(std::uint32_t under, std::uint32_t over) {
  const float a = static_cast<float>(over & 0xFFu) / 255.0f;
  const float b = static_cast<float>(under & 0xFFu) / 255.0f;
  const float out = a + b * (1.0f - a);
  // Both colours are fully transparent; leaving here avoids a division by zero below.
  if (out <= 0.0f) return 0;
  std::uint32_t result = 0;
  for (int shift = 24; shift >= 8; shift -= 8) {
    const float top = static_cast<float>((over >> shift) & 0xFFu);
    const float bottom = static_cast<float>((under >> shift) & 0xFFu);
    const auto c = static_cast<std::uint32_t>(std::lround((top * a + bottom * b * (1.0f - a)) / out));
    // The cap stops a value rounded above 255 from spilling into the next channel.
    result |= std::min(c, 255u) << shift;
  }
  return result | static_cast<std::uint32_t>(std::lround(out * 255.0f));
}

}  // namespace romgen
