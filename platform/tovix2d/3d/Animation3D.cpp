/*
 * Loads key-framed animations from model files and samples their curves at a given time. create
 * looks in a shared map first and reads the file through a Bundle3D on a miss, while
 * createWithData leaves the map alone. sample runs one key search over translation, rotation and
 * scale, each with its own way of blending.
 */
#include "tovix2d/3d/Animation3D.h"

#include <algorithm>

#include "tovix2d/3d/Bundle3D.h"
#include "tovix2d/platform/FileUtils.h"

namespace tovix2d {

namespace {
std::map<std::string, RefPtr<Animation3D>>& cache() {
  static std::map<std::string, RefPtr<Animation3D>> c;
  return c;
}

template <class T, class Lerp>
bool sampleKeys(const std::vector<Animation3DData::Key<T>>& keys, float time, bool interpolate, T* out, Lerp lerp) {
  // With no keys the output stays as it was, and the false result becomes the pose's cleared has
  // flag.
  if (keys.empty()) return false;
  if (time <= keys.front().time) {
    *out = keys.front().value;
    return true;
  }
  if (time >= keys.back().time) {
    *out = keys.back().value;
    return true;
  }
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Animation3DData::Key<T>& k) { return t < k.time; });
  // Times at or beyond either end have returned above, so next has a key before it. With keys at
  // 0, 1 and 2 s, time 1 gives next at 2 s and prev at 1 s.
  const auto prev = next - 1;
  if (!interpolate) {
    *out = prev->value;
    return true;
  }
  const float span = next->time - prev->time;
  const float f = span > 0.0f ? (time - prev->time) / span : 0.0f;
  *out = lerp(prev->value, next->value, f);
  return true;
}
}  // namespace

Animation3D* Animation3D::create(const std::string& modelPath, const std::string& animationName) {
  const std::string full = FileUtils::getInstance()->fullPathForFilename(modelPath);
  // An empty animation name makes a key of its own, so the first animation is held twice if it is
  // also asked for by name.
  const std::string key = full + "#" + animationName;
  auto& c = cache();
  if (auto it = c.find(key); it != c.end()) return it->second.get();
  std::unique_ptr<Bundle3D, void (*)(Bundle3D*)> bundle(Bundle3D::createBundle(), Bundle3D::destroyBundle);
  Animation3DData data;
  if (full.empty() || !bundle->load(full) || !bundle->loadAnimationData(animationName, &data)) return nullptr;
  Animation3D* animation = createWithData(data);
  // Failures are not stored, so the next call tries the file again.
  if (animation) c[key] = animation;
  return animation;
}

Animation3D* Animation3D::createWithData(const Animation3DData& data) {
  return createAutoreleasedBy<Animation3D>([&](Animation3D& a) {
    a.m_data = data;
    return data.duration > 0.0f;
  });
}

Animation3D::Pose Animation3D::sample(const Animation3DData::Curve& curve, float time, bool interpolate) const {
  Pose p;
  const auto lerp3 = [](const Vec3& a, const Vec3& b, float f) { return a + (b - a) * f; };
  p.hasTranslation = sampleKeys(curve.translation, time, interpolate, &p.translation, lerp3);
  p.hasRotation = sampleKeys(curve.rotation, time, interpolate, &p.rotation, Quaternion::slerp);
  p.hasScale = sampleKeys(curve.scale, time, interpolate, &p.scale, lerp3);
  return p;
}

void Animation3D::clearCache() { cache().clear(); }

}  // namespace tovix2d
