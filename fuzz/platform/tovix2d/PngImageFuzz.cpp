// Any bytes as a texture's PNG file: refused with a reason, or a picture that encodes and
// decodes back to itself; never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tovix2d/renderer/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool premultiply = (data[0] & 1) != 0;
  tovix2d::Image image;
  std::string error;
  if (!tovix2d::PngImage::decode(data + 1, size - 1, premultiply, image, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) std::abort();
  std::vector<std::uint8_t> again;
  if (!tovix2d::PngImage::encode(image, again, &error)) std::abort();
  tovix2d::Image back;
  if (!tovix2d::PngImage::decode(again.data(), again.size(), false, back, &error) || back.pixels != image.pixels) std::abort();
  return 0;
}
