#pragma once

#include <array>
#include <string>

namespace romgen {

// Writes a battle camera file "Battle/Camera/<set>/<set>_NN.json": the eye and the target
// start where the file says and move in straight lines over the given frames.
class BattleCameraWriter {
public:
  using Point = std::array<float, 3>;
  struct Move {
    std::string name;
    Point eyeFrom{0, 6, 18};
    Point eyeTo{0, 6, 18};
    Point targetFrom{0, 1, 0};
    Point targetTo{0, 1, 0};
    int frames = 60;
  };

  static std::string text(const Move& move);
};

}  // namespace romgen
