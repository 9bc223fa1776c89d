#pragma once

#include <vector>

namespace tovix2d {
namespace GL {

struct ViewportCall {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ViewportCall& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// There is no GL here: the state records what was asked of it, in order.
void viewport(int x, int y, int width, int height);
const std::vector<ViewportCall>& viewportCalls();
void clearRecordedCalls();

}  // namespace GL
}  // namespace tovix2d
