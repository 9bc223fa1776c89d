#pragma once

// A button's caption picture: its words in white with a dark outline on a clear ground, one
// line centred in the picture, as large as fits it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace romgen {

// The RRGGBBAA pixels, rows from the top, of a width x height caption drawn with the font file.
// Throws naming the caption when the font cannot be read, a character is missing from it or
// the words cannot fit the picture.
std::vector<std::uint32_t> drawCaption(const std::filesystem::path& font, const std::string& text, int width,
                                       int height);

}  // namespace romgen
