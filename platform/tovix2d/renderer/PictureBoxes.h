// Where a picture, its depth or a mask was written: boxes of pixels, boxes kept row by row, and
// their clears by the bands of rows (Bands.h) that share big ones.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tovix2d/renderer/Bands.h"

namespace tovix2d::soft {

// A rectangle of pixels, x1 and y1 past its end; empty when x0 >= x1.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  void add(int ax0, int ay0, int ax1, int ay1) {
    if (empty()) {
      *this = {ax0, ay0, ax1, ay1};
      return;
    }
    x0 = std::min(x0, ax0);
    y0 = std::min(y0, ay0);
    x1 = std::max(x1, ax1);
    y1 = std::max(y1, ay1);
  }
};

// A box kept with each row's own stretch [x0, x1) of it: what was added, row by row, so that a
// clear of a long diagonal of small pieces leaves the box's empty corners alone.
struct RowBox {
  Box box;
  std::vector<std::array<int, 2>> rows;
  void add(int ax0, int ay0, int ax1, int ay1) {
    if (ax0 >= ax1 || ay0 >= ay1) return;
    box.add(ax0, ay0, ax1, ay1);
    if (rows.size() < static_cast<std::size_t>(ay1)) rows.resize(static_cast<std::size_t>(ay1), {0, 0});
    for (int y = ay0; y < ay1; ++y) {
      std::array<int, 2>& r = rows[static_cast<std::size_t>(y)];
      if (r[0] >= r[1]) {
        r = {ax0, ax1};
      } else {
        r[0] = std::min(r[0], ax0);
        r[1] = std::max(r[1], ax1);
      }
    }
  }
  // Each row's stretch copied from the same stretch of `line` (a row of the values it takes),
  // in the rows the band draws.
  template <class T>
  void fill(std::vector<T>& values, int width, int perPixel, const T* line, int band, int bandCount) const {
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(perPixel);
    for (int y = box.y0; y < box.y1; ++y) {
      if (!Bands::owns(y, band, bandCount)) continue;
      const std::array<int, 2>& r = rows[static_cast<std::size_t>(y)];
      if (r[0] >= r[1]) continue;
      const std::size_t from = static_cast<std::size_t>(r[0]) * static_cast<std::size_t>(perPixel);
      std::memcpy(values.data() + static_cast<std::size_t>(y) * stride + from, line + from,
                  static_cast<std::size_t>(r[1] - r[0]) * static_cast<std::size_t>(perPixel) * sizeof(T));
    }
  }
  std::int64_t pixels() const {
    std::int64_t n = 0;
    for (int y = box.y0; y < box.y1; ++y) {
      const std::array<int, 2>& r = rows[static_cast<std::size_t>(y)];
      n += std::max(0, r[1] - r[0]);
    }
    return n;
  }
  void reset() {
    for (int y = box.y0; y < box.y1; ++y) rows[static_cast<std::size_t>(y)] = {0, 0};
    box = Box();
  }
};

// The rows of the box that are the band's (all of them with one band), the first of them by
// pixels and the others copied from it.
template <class T>
void fillBox(std::vector<T>& values, int width, const Box& box, const T* value, int perPixel, int band = 0,
             int bandCount = 1) {
  if (box.empty()) return;
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(perPixel);
  const std::size_t count = static_cast<std::size_t>(box.x1 - box.x0) * static_cast<std::size_t>(perPixel);
  T* const left = values.data() + static_cast<std::size_t>(box.x0) * static_cast<std::size_t>(perPixel);
  const T* first = nullptr;
  for (int y = box.y0; y < box.y1; ++y) {
    if (!Bands::owns(y, band, bandCount)) continue;
    T* const row = left + static_cast<std::size_t>(y) * stride;
    if (first == nullptr) {
      for (std::size_t i = 0; i < count; i += static_cast<std::size_t>(perPixel)) std::copy(value, value + perPixel, row + i);
      first = row;
    } else {
      std::memcpy(row, first, count * sizeof(T));
    }
  }
}

}  // namespace tovix2d::soft
