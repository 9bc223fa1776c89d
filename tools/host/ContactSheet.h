#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tovix2d/renderer/PngImage.h"

namespace host {

// One picture of a run's screenshots side by side in frame order, rows from the top left,
// so a reviewer sees the whole run at once. Each shot is shrunk by a whole factor to about
// kThumbWidth pixels across (a box filter); a sheet that would pass the PNG side limit takes
// no more shots, and says so.
class ContactSheet {
public:
  static constexpr int kThumbWidth = 135;
  static constexpr int kColumns = 8;
  static constexpr int kGap = 4;

  // False once the sheet is full (the shot is not kept).
  bool add(const tovix2d::Image& shot);
  std::size_t count() const { return m_thumbs.size(); }
  bool full() const { return m_full; }
  // The sheet: dark grey gaps between the shots; empty without a shot.
  tovix2d::Image compose() const;

  // `image` shrunk by `factor` (>= 1) in each direction, each pixel the mean of its block.
  static tovix2d::Image shrink(const tovix2d::Image& image, int factor);

private:
  std::vector<tovix2d::Image> m_thumbs;
  bool m_full = false;
};

}  // namespace host
