#pragma once

#include <cstdint>
#include <vector>

namespace romgen {

// A complete PNG of one flat colour: signature, IHDR, one zlib IDAT of unfiltered rows and
// IEND, each chunk with its CRC. Colour type 6 (RGBA) with alpha, else 2 (RGB); 8 bits.
std::vector<unsigned char> writePng(std::uint32_t width, std::uint32_t height, bool alpha = true,
                                    std::uint32_t rgba = 0xFFFFFFFFu);

// A PNG of the given pixels: `pixels` holds width x height colours 0xRRGGBBAA, rows from the
// top. The alpha byte is dropped without alpha.
std::vector<unsigned char> writePng(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& pixels,
                                    bool alpha = true);

// `over` laid over `under`, both 0xRRGGBBAA as the writer takes them.
std::uint32_t blendOver(std::uint32_t under, std::uint32_t over);

}  // namespace romgen
