/*
 * Builds the JSON text of one camera move by streaming it together from raw string pieces. The
 * start positions are written once as a static pose and again as frame 0 of the curves, both from
 * the same Move, so the pose and the animation agree.
 */
#include "romgen/BattleCameraWriter.h"

#include <sstream>

namespace romgen {

namespace {

// Two linear keys describe the whole move of one axis: from 0 to 6 over 60 frames passes 3 at
// frame 30.
std::string curve(const std::string& camera, const char* axis, float from, float to, int frames) {
  std::ostringstream s;
  s << R"({"CamName": ")" << camera << R"(", "FloatCurve": ")" << axis << R"(", "StartFrame": 0, "EndFrame": )"
    << frames << R"(, "Frames": [{"Frame": 0, "Value": )" << from << R"(, "Type": "Linear"}, {"Frame": )" << frames
    << R"(, "Value": )" << to << R"(, "Type": "Linear"}]})";
  return s.str();
}

std::string curves(const std::string& camera, const BattleCameraWriter::Point& from,
                   const BattleCameraWriter::Point& to, int frames) {
  static const char* kAxes[3] = {"X", "Y", "Z"};
  std::string out;
  for (int i = 0; i < 3; ++i) {
    // The separator goes before every curve but the first, since JSON allows no trailing comma.
    if (i > 0) out += ", ";
    out += curve(camera, kAxes[i], from[static_cast<std::size_t>(i)], to[static_cast<std::size_t>(i)], frames);
  }
  return out;
}

}  // namespace

std::string BattleCameraWriter::text(const Move& m) {
  std::ostringstream s;
  s << R"({"Name": ")" << m.name << R"(", "Translate": [{"X": )" << m.eyeFrom[0] << R"(, "Y": )" << m.eyeFrom[1]
    << R"(, "Z": )" << m.eyeFrom[2] << R"(}], "AimTargetPosition": [{"X": )" << m.targetFrom[0] << R"(, "Y": )"
    << m.targetFrom[1] << R"(, "Z": )" << m.targetFrom[2] << "}],\n"
    << R"( "CameraAnimations": [{"ViewUpdater.TargetPosition": [)" << curves(m.name, m.targetFrom, m.targetTo, m.frames)
    << "],\n" << R"(  "Transform": [)" << curves(m.name, m.eyeFrom, m.eyeTo, m.frames) << "]}]}\n";
  return s.str();
}

}  // namespace romgen
