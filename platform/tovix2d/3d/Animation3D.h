#pragma once

#include <map>
#include <memory>
#include <string>

#include "tovix2d/3d/Bundle3DData.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {

// Key-framed bone curves of one animation of a model file, shared through a cache by file
// and animation name.
class Animation3D : public Ref {
public:
  struct Pose {
    Vec3 translation;
    Quaternion rotation;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    bool hasTranslation = false, hasRotation = false, hasScale = false;
  };

  // An empty name takes the file's first animation; none when the file or the animation
  // cannot be read.
  static Animation3D* create(const std::string& modelPath, const std::string& animationName = "");
  static Animation3D* createWithData(const Animation3DData& data);

  float getDuration() const { return m_data.duration; }
  const std::string& getName() const { return m_data.id; }
  bool hasCurve(const std::string& bone) const { return m_data.curves.count(bone) != 0; }
  const std::map<std::string, Animation3DData::Curve>& getCurves() const { return m_data.curves; }
  // The pose of a bone at a time in seconds: linear between keys (rotations by slerp), the
  // first or last key outside them; `interpolate` false takes the key at or before the time.
  Pose sample(const Animation3DData::Curve& curve, float time, bool interpolate = true) const;

  static void clearCache();

private:
  Animation3DData m_data;
};

}  // namespace tovix2d
