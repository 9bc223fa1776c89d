#pragma once

#include <array>
#include <functional>
#include <memory>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/MapModel.h"

namespace Vop::Mobile {
class RenderNodeMobile;
namespace Base {
class CameraBase;
class FogBase;
}  // namespace Base
}  // namespace Vop::Mobile
struct FieldTeraServices;

// The land around the Dedazaduzi's back: the map models of area "AWA01" loaded as scenery, one
// model per loaded scenery slot and the extra one of the area's ground, placed, shaken and
// updated together. Filled into the scenery hooks of the giant-monster controllers.
class FieldTeraScenery {
public:
  static constexpr int kModelNum = FieldResManager::kSceneryNum;
  static constexpr int kExtraResource = FieldResManager::kSlotSceneryGround;
  static constexpr const char* kArea = "AWA01";
  static constexpr int kLevel = 1;

  // What the field lends the scenery; every hook may be empty or give null.
  struct Links {
    std::function<FieldResManager*()> res;
    std::function<Vop::Mobile::RenderNodeMobile*()> layer;
    std::function<const Vop::Mobile::Base::FogBase*()> fog;
    std::function<Vop::Mobile::Base::CameraBase*()> camera;
  };

  explicit FieldTeraScenery(Links links);
  ~FieldTeraScenery();
  FieldTeraScenery(const FieldTeraScenery&) = delete;
  FieldTeraScenery& operator=(const FieldTeraScenery&) = delete;

  // Loads the scenery and makes the models; nothing while they exist.
  void Create();
  // Every model at the position, turned by rotY (radians) about the vertical axis.
  void Place(const Vop::Mobile::Vector3& pos, float rotY);
  void StartEarthQuake(int time, int cycle, float power);
  void Update();
  // Destroys the models and releases the scenery's resources.
  void Release();
  // The extra model's position, else the first scenery model's; false without models.
  bool GetPos(Vop::Mobile::Vector3* pos) const;

  bool IsCreated() const { return m_extra != nullptr; }
  // The scenery models made (the extra one not counted).
  int GetModelNum() const;
  const MapModel* GetModel(int slot) const;
  const MapModel* GetExtraModel() const { return m_extra.get(); }

  // The scenery hooks of the services call the scenery, which they keep alive.
  static void Bind(const std::shared_ptr<FieldTeraScenery>& scenery, FieldTeraServices& services);

private:
  template <typename F>
  void forEach(F&& f);

  Links m_links;
  std::array<std::unique_ptr<MapModel>, kModelNum> m_models;
  std::unique_ptr<MapModel> m_extra;
};
