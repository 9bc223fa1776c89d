#pragma once

#include <functional>

#include "Tarno/Field/FieldWeather.h"

class EffectManager;
namespace tovix2d {
class Node;
}
namespace Vop::Mobile::Base {
class CameraBase;
}

// The weather's and the clock's camera effects played by the field's effect manager, under the
// field's 3D root and on the field camera of the moment.
class FieldCameraEffects : public FieldWeather::EffectPlayer {
public:
  using CameraQuery = std::function<Vop::Mobile::Base::CameraBase*()>;

  FieldCameraEffects(EffectManager* effects, tovix2d::Node* root, CameraQuery camera);

  bool LoadRes(int kind) override;
  void ReleaseRes(int kind) override;
  int SetCameraEffect(int kind, Vop::Mobile::Vector3* offset) override;
  void DeleteEffect(int handle) override;
  void SetAlpha(int handle, float alpha) override;
  void PauseEffect(int handle, bool pause) override;

private:
  EffectManager* m_effects;
  tovix2d::Node* m_root;
  CameraQuery m_camera;
};
