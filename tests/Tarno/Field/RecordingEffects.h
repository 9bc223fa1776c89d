/*
 * Stands in for the effect player and keeps each call's arguments in public containers for a test
 * to compare. Handles count up from 1 and are not reused.
 */
#pragma once

#include <map>
#include <vector>

#include "Tarno/Field/FieldWeather.h"

// Records what the weather and the clock asked of the field's camera effects.
class RecordingEffects : public FieldWeather::EffectPlayer {
public:
  struct Set {
    int kind;
    float offsetZ;
    int handle;
  };
  bool LoadRes(int kind) override {
    loaded.push_back(kind);
    return true;
  }
  void ReleaseRes(int kind) override { released.push_back(kind); }
  int SetCameraEffect(int kind, Vop::Mobile::Vector3* offset) override {
    // The handle is stored before next moves on, so sets[0] holds handle 1; a null offset is
    // recorded as z 0.
    sets.push_back({kind, offset != nullptr ? offset->z : 0.0f, next});
    alpha[next] = 1.0f;
    return next++;
  }
  void DeleteEffect(int handle) override {
    deleted.push_back(handle);
    // Only the alpha entry goes; paused keeps its last value.
    alpha.erase(handle);
  }
  void SetAlpha(int handle, float a) override { alpha[handle] = a; }
  void PauseEffect(int handle, bool pause) override { paused[handle] = pause; }

  std::vector<Set> sets;
  std::vector<int> deleted;
  std::vector<int> loaded;
  std::vector<int> released;
  std::map<int, float> alpha;
  std::map<int, bool> paused;
  int next = 1;
};
