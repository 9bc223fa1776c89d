/*
 * Holds one process-wide density value, stored and returned without checks.
 */
#include "tovix2d/platform/Device.h"

namespace tovix2d {

namespace {
int g_dpi = 160;
}

int Device::getDPI() { return g_dpi; }

void Device::setDPI(int dpi) { g_dpi = dpi; }

}  // namespace tovix2d
