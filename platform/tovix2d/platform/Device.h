#pragma once

namespace tovix2d {

// What the engine tells of the device. Headless there is no screen to ask: the density is
// 160 dots per inch (the baseline density) unless the host states another.
class Device {
public:
  static int getDPI();
  static void setDPI(int dpi);
};

}  // namespace tovix2d
