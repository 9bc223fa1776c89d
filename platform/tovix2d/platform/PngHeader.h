#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tovix2d {

// The image header of a PNG file: the signature and the IHDR chunk, which the format puts
// first. Enough to size a texture without decoding the pixels.
struct PngHeader {
  static constexpr std::size_t kSignatureSize = 8;
  static constexpr std::size_t kIhdrDataSize = 13;
  // Signature, chunk length and type, IHDR data, CRC.
  static constexpr std::size_t kMinimumSize = kSignatureSize + 8 + kIhdrDataSize + 4;

  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t bitDepth = 0;
  std::uint8_t colourType = 0;
  std::uint8_t interlace = 0;

  bool hasAlpha() const { return colourType == 4 || colourType == 6; }

  // False, with the reason, for bytes that are not a PNG with a valid header (a checked CRC,
  // sizes from 1 to 2^31 - 1, and a known colour type with a bit depth it allows).
  static bool read(const unsigned char* bytes, std::size_t size, PngHeader& out, std::string* error = nullptr);
};

}  // namespace tovix2d
