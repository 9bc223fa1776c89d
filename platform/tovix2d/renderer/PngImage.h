#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tovix2d {

// An RGBA8 picture, rows from the top, four bytes a pixel.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4; }
  const std::uint8_t* at(int x, int y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
};

// PNG files through libpng: any colour type and bit depth it reads becomes RGBA8.
namespace PngImage {

// Larger pictures are refused before anything is allocated (a texture of the engine holds
// at most 16384 pixels a side).
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;

// False, with the reason, for bytes libpng refuses (damaged, truncated, absurd size).
// With `premultiply` every colour is multiplied by its alpha, as textures with alpha are
// kept by the engine.
bool decode(const std::uint8_t* bytes, std::size_t size, bool premultiply, Image& out, std::string* error);
bool encode(const Image& image, std::vector<std::uint8_t>& out, std::string* error);
bool writeFile(const std::string& path, const Image& image, std::string* error);
bool readFile(const std::string& path, bool premultiply, Image& out, std::string* error);

}  // namespace PngImage

}  // namespace tovix2d
