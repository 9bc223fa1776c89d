#pragma once

#include "Graphics/EarthQuake.h"
#include "Mobile/MathType.h"
#include "tovix2d/base/RefPtr.h"

namespace Vop::Mobile {
class ModelBasic;
class RenderNodeMobile;
namespace Base {
class CameraBase;
class FogBase;
}  // namespace Base
}  // namespace Vop::Mobile
class ResGraphicsManager;

// One extra model on the map that an earthquake shakes up and down (the giant-monster
// controllers place them).
class MapModel {
public:
  MapModel() = default;
  virtual ~MapModel();
  MapModel(const MapModel&) = delete;
  MapModel& operator=(const MapModel&) = delete;

  // Clones the resource into the layer when no model exists yet; the float is not used.
  bool CreateModel(ResGraphicsManager* res, Vop::Mobile::RenderNodeMobile* layer, int resId, float unused);
  void DestroyModel();
  // The fog and camera go to the model (none without a fog).
  void Update(const Vop::Mobile::Base::FogBase* fog, Vop::Mobile::Base::CameraBase* camera);
  void UpdateEarthQuake();
  void StartEarthQuake(int frames, int period, float amplitude, bool decay) {
    m_earthQuake.Start(frames, period, amplitude, decay);
  }
  void StopEarthQuake() { m_earthQuake.Stop(); }

  Vop::Mobile::Vector3 m_pos;
  Vop::Mobile::Vector3 m_rot;
  Vop::Mobile::ModelBasic* GetModel() const { return m_model; }
  const EarthQuake& GetEarthQuake() const { return m_earthQuake; }

private:
  EarthQuake m_earthQuake;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_model;
};
