#pragma once

#include <string>
#include <vector>

#include "tovix2d/base/Color.h"
#include "tovix2d/math/Vec2.h"

namespace creator {

// One key of a property track: the value at a time on the clip's time line (seconds), and how
// the segment that starts here is shaped (a named easing, a Bezier timing, both or neither).
template <class Value, int Property>
struct AnimKeyFrame {
  float time = 0.0f;
  Value value{};
  // Empty, or x1, y1, x2, y2.
  std::vector<float> bezierPoints;
  std::string easingName;
};

using AnimPropRotation = AnimKeyFrame<float, 0>;
using AnimPropPosition = AnimKeyFrame<tovix2d::Vec2, 1>;
using AnimPropPositionX = AnimKeyFrame<float, 2>;
using AnimPropPositionY = AnimKeyFrame<float, 3>;
using AnimPropScaleX = AnimKeyFrame<float, 4>;
using AnimPropScaleY = AnimKeyFrame<float, 5>;
using AnimPropSkewX = AnimKeyFrame<float, 6>;
using AnimPropSkewY = AnimKeyFrame<float, 7>;
using AnimPropAnchorX = AnimKeyFrame<float, 8>;
using AnimPropAnchorY = AnimKeyFrame<float, 9>;
using AnimPropColor = AnimKeyFrame<tovix2d::Color3B, 10>;
using AnimPropOpacity = AnimKeyFrame<float, 11>;
using AnimPropWidth = AnimKeyFrame<float, 12>;
using AnimPropHeight = AnimKeyFrame<float, 13>;

// The tracks of one animated node, each in ascending time. path is empty for the node that owns
// the clip, else the name path of one of its descendants.
struct AnimProperties {
  std::vector<AnimPropRotation> rotation;
  std::vector<AnimPropPosition> position;
  std::vector<AnimPropPositionX> positionX;
  std::vector<AnimPropPositionY> positionY;
  std::vector<AnimPropScaleX> scaleX;
  std::vector<AnimPropScaleY> scaleY;
  std::vector<AnimPropSkewX> skewX;
  std::vector<AnimPropSkewY> skewY;
  std::vector<AnimPropAnchorX> anchorX;
  std::vector<AnimPropAnchorY> anchorY;
  std::vector<AnimPropColor> color;
  std::vector<AnimPropOpacity> opacity;
  // Carried for the layout tool; never applied.
  std::vector<AnimPropWidth> width;
  std::vector<AnimPropHeight> height;
  std::string path;
};

}  // namespace creator
