/*
 * Builds animation curve settings in memory from short key lists, so that tests can sample curves
 * without parsing a file.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "Resource/AnimSettingAnalysis.h"

// Curves as the settings readers leave them: keys by frame, converted to seconds.
struct KeySpec {
  float frame;
  // 0 holds the value until the next key, 1 is linear, 2 is Hermite and uses the slopes.
  int interpolation;
  float value;
  float inSlope = 0.0f;
  float outSlope = 0.0f;
};

template <class Setting = Resource::AnimSettingBase>
std::unique_ptr<Setting> makeCurve(const std::string& name, float endFrame, std::initializer_list<KeySpec> keys) {
  auto curve = std::make_unique<Setting>();
  curve->name = name;
  curve->endTime = endFrame * Resource::kFrameToSecond;
  for (const KeySpec& k : keys) {
    Resource::AnimKeyFrame key;
    key.time = k.frame * Resource::kFrameToSecond;
    key.interpolation = k.interpolation;
    key.value = k.value;
    // Slopes stay per frame although times become seconds.
    key.inSlope = k.inSlope;
    key.outSlope = k.outSlope;
    curve->keys.push_back(key);
  }
  return curve;
}
