/*
 * Collects shrunken screenshots and lays them out as one grid picture. The add method shrinks a
 * shot and keeps it only when it has the size of the first one and the sheet would stay within the
 * PNG side limit. The compose method relies on those equal sizes to place each thumb from its
 * index alone, and it changes nothing, so more shots may follow it.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace host {

namespace {
constexpr std::uint8_t kGapGrey = 48;
}  // namespace

tovix2d::Image ContactSheet::shrink(const tovix2d::Image& image, int factor) {
  tovix2d::Image out;
  factor = std::max(1, factor);
  if (image.empty()) return out;
  // The division drops what does not fill a block: a width of 1083 with factor 8 gives 135 pixels
  // and leaves out the last 3 columns. A side shorter than the factor still yields one pixel, and
  // the clipping below serves that case.
  out.width = std::max(1, image.width / factor);
  out.height = std::max(1, image.height / factor);
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      std::uint32_t sum[4] = {0, 0, 0, 0};
      std::uint32_t n = 0;
      for (int by = y * factor; by < std::min(image.height, (y + 1) * factor); ++by) {
        for (int bx = x * factor; bx < std::min(image.width, (x + 1) * factor); ++bx) {
          const std::uint8_t* p = image.at(bx, by);
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
          ++n;
        }
      }
      std::uint8_t* q = out.at(x, y);
      // Adding n / 2 rounds to the nearest value: a sum of 7 over 4 pixels gives 2, not 1.
      for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / std::max<std::uint32_t>(n, 1));
    }
  }
  return out;
}

bool ContactSheet::add(const tovix2d::Image& shot) {
  if (m_full || shot.empty()) return false;
  tovix2d::Image thumb = shrink(shot, std::max(1, shot.width / kThumbWidth));
  // A shot of another size is refused without marking the sheet full, so later shots that match
  // are still taken.
  if (!m_thumbs.empty() && (thumb.width != m_thumbs.front().width || thumb.height != m_thumbs.front().height)) {
    return false;
  }
  // Rows needed with the new shot included, rounded up: with 8 thumbs kept, (8 + 1 + 7) / 8 is 2.
  const std::size_t rows = (m_thumbs.size() + 1 + kColumns - 1) / kColumns;
  const std::uint64_t height = rows * static_cast<std::uint64_t>(thumb.height + kGap) + kGap;
  if (height > tovix2d::PngImage::kMaxSide) {
    m_full = true;
    return false;
  }
  m_thumbs.push_back(std::move(thumb));
  return true;
}

tovix2d::Image ContactSheet::compose() const {
  tovix2d::Image sheet;
  if (m_thumbs.empty()) return sheet;
  const int w = m_thumbs.front().width;
  const int h = m_thumbs.front().height;
  const int columns = static_cast<int>(std::min<std::size_t>(kColumns, m_thumbs.size()));
  const int rows = static_cast<int>((m_thumbs.size() + kColumns - 1) / kColumns);
  sheet.width = columns * (w + kGap) + kGap;
  sheet.height = rows * (h + kGap) + kGap;
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 4, kGapGrey);
  // The grey fill also wrote 48 into the alpha bytes; each fourth byte is set to make the sheet
  // opaque.
  for (std::size_t i = 3; i < sheet.pixels.size(); i += 4) sheet.pixels[i] = 255;
  for (std::size_t i = 0; i < m_thumbs.size(); ++i) {
    const int left = kGap + static_cast<int>(i % kColumns) * (w + kGap);
    const int top = kGap + static_cast<int>(i / kColumns) * (h + kGap);
    for (int y = 0; y < h; ++y) std::memcpy(sheet.at(left, top + y), m_thumbs[i].at(0, y), static_cast<std::size_t>(w) * 4);
  }
  return sheet;
}

}  // namespace host
