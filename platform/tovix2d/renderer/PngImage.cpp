/*
 * Converts between PNG bytes and RGBA8 pictures in memory, with thin file wrappers on top. Reading
 * runs from readFile into decode, which checks signature, dimensions and a plausible length before
 * it allocates pixels. Writing runs from writeFile into encode, so a picture that cannot be
 * encoded never touches the disk. Failures come back as false plus a reason, and the error pointer
 * may be null.
 */
#include "tovix2d/renderer/PngImage.h"

#include <png.h>

#include <fstream>
#include <iterator>

namespace tovix2d {
namespace PngImage {

namespace {
// The simplified interface keeps libpng's long jumps inside the library.
struct ReadImage {
  // Must start zeroed with the version set, or libpng refuses the structure; the destructor then
  // releases libpng's state on every return path of decode.
  png_image image{};
  ReadImage() {
    image.version = PNG_IMAGE_VERSION;
  }
  ~ReadImage() { png_image_free(&image); }
};

std::string reasonOf(const png_image& image, const char* fallback) {
  return image.message[0] != '\0' ? std::string(image.message) : std::string(fallback);
}
}  // namespace

// Fills a local picture and moves it to `out` last, so a failed call leaves the caller's picture
// as it was.
bool decode(const std::uint8_t* bytes, std::size_t size, bool premultiply, Image& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // The size test comes before png_sig_cmp because that call reads eight bytes.
  if (bytes == nullptr || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return fail("not a PNG file");
  ReadImage r;
  if (!png_image_begin_read_from_memory(&r.image, bytes, size)) return fail(reasonOf(r.image, "unreadable header"));
  // Both limits count: 16384x4096 is exactly kMaxPixels and passes, 16384x4097 does not. The
  // product is taken in 64 bits.
  if (r.image.width == 0 || r.image.height == 0 || r.image.width > kMaxSide || r.image.height > kMaxSide ||
      static_cast<std::uint64_t>(r.image.width) * r.image.height > kMaxPixels) {
    return fail("image size " + std::to_string(r.image.width) + "x" + std::to_string(r.image.height) +
                " is out of range");
  }
  // Deflate packs at most about 1032 to 1, and no row holds less than a bit a pixel: a file
  // too short for the size it claims is refused before its picture is allocated.
  const std::uint64_t leastRaw = static_cast<std::uint64_t>(r.image.height) * (1 + (r.image.width + 7) / 8);
  if (leastRaw > static_cast<std::uint64_t>(size) * 1032) {
    return fail("image data too short for " + std::to_string(r.image.width) + "x" + std::to_string(r.image.height));
  }
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it.
  r.image.format = PNG_FORMAT_RGBA;
  Image image;
  image.width = static_cast<int>(r.image.width);
  image.height = static_cast<int>(r.image.height);
  image.pixels.resize(PNG_IMAGE_SIZE(r.image));
  if (!png_image_finish_read(&r.image, nullptr, image.pixels.data(), 0, nullptr)) {
    return fail(reasonOf(r.image, "damaged image data"));
  }
  if (premultiply) {
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
      const unsigned a = image.pixels[i + 3];
      // Adding 127 rounds to nearest: colour 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255
      // keeps the colour, alpha 0 makes it black.
      for (std::size_t k = 0; k < 3; ++k) image.pixels[i + k] = static_cast<std::uint8_t>((image.pixels[i + k] * a + 127) / 255);
    }
  }
  out = std::move(image);
  return true;
}

bool encode(const Image& image, std::vector<std::uint8_t>& out, std::string* error) {
  if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    if (error) *error = "no picture to write";
    return false;
  }
  png_image w{};
  w.version = PNG_IMAGE_VERSION;
  w.width = static_cast<png_uint_32>(image.width);
  w.height = static_cast<png_uint_32>(image.height);
  w.format = PNG_FORMAT_RGBA;
  // Screenshots are written every frame of a series: speed over size.
  w.flags = PNG_IMAGE_FLAG_FAST;
  // One pass into a buffer of the largest size the picture can take.
  out.resize(PNG_IMAGE_PNG_SIZE_MAX(w));
  // Goes in as the buffer's capacity and comes back as the bytes written, to which `out` is then
  // cut.
  png_alloc_size_t size = out.size();
  const bool ok = png_image_write_to_memory(&w, out.data(), &size, 0, image.pixels.data(), 0, nullptr) != 0;
  if (!ok && error) *error = reasonOf(w, "cannot encode");
  out.resize(ok ? size : 0);
  png_image_free(&w);
  return ok;
}

bool writeFile(const std::string& path, const Image& image, std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!encode(image, bytes, error)) return false;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the one test below catches a failed open, write or flush.
  f.close();
  if (!f) {
    if (error) *error = "cannot write \"" + path + "\"";
    return false;
  }
  return true;
}

bool readFile(const std::string& path, bool premultiply, Image& out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = "cannot read \"" + path + "\"";
    return false;
  }
  // An empty file yields no bytes and is refused by decode. The extra parentheses keep this from
  // parsing as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return decode(bytes.data(), bytes.size(), premultiply, out, error);
}

}  // namespace PngImage
}  // namespace tovix2d
