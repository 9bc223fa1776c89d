#pragma once

// A button's caption picture: its words in white with a dark outline on a clear ground, one
// line centred in the picture, as large as fits it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace romgen {

// A font opened once for the many captions a build draws with it.
class CaptionFont {
 public:
  // Throws when the font file cannot be read.
  explicit CaptionFont(const std::filesystem::path& font);
  ~CaptionFont();
  CaptionFont(const CaptionFont&) = delete;
  CaptionFont& operator=(const CaptionFont&) = delete;

  // As drawCaption below.
  std::vector<std::uint32_t> draw(const std::string& text, int width, int height) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// The RRGGBBAA pixels, rows from the top, of a width x height caption drawn with the font file.
// Throws naming the font when it cannot be read, and naming the caption when a character is
// missing from the font or the words cannot fit the picture.
std::vector<std::uint32_t> drawCaption(const std::filesystem::path& font, const std::string& text, int width,
                                       int height);

}  // namespace romgen
