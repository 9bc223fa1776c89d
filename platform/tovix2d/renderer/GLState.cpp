#include "tovix2d/renderer/GLState.h"

namespace tovix2d {
namespace GL {

namespace {
std::vector<ViewportCall>& calls() {
  static std::vector<ViewportCall> list;
  return list;
}
}  // namespace

void viewport(int x, int y, int width, int height) { calls().push_back({x, y, width, height}); }

const std::vector<ViewportCall>& viewportCalls() { return calls(); }

void clearRecordedCalls() { calls().clear(); }

}  // namespace GL
}  // namespace tovix2d
