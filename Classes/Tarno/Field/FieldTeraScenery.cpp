#include "Tarno/Field/FieldTeraScenery.h"

#include <utility>

#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldTeraControllerBase.h"

using Vop::Mobile::Vector3;

namespace {

// The float the controllers hand to a model's creation (not used by it).
constexpr float kCreateParam = 0.8f;

}  // namespace

FieldTeraScenery::FieldTeraScenery(Links links) : m_links(std::move(links)) {}

// The models leave the layer with the scenery; the resources are the field's to release.
FieldTeraScenery::~FieldTeraScenery() = default;

template <typename F>
void FieldTeraScenery::forEach(F&& f) {
  for (auto& m : m_models) {
    if (m != nullptr) f(*m);
  }
  if (m_extra != nullptr) f(*m_extra);
}

void FieldTeraScenery::Create() {
  if (IsCreated()) return;
  FieldResManager* res = m_links.res ? m_links.res() : nullptr;
  Vop::Mobile::RenderNodeMobile* layer = m_links.layer ? m_links.layer() : nullptr;
  if (res != nullptr) {
    res->StartLoadScenery(kArea, kLevel);
    res->WaitLoadScenery();
    for (int i = 0; i < kModelNum; ++i) {
      if (!res->IsLoadScenery(i)) continue;
      auto model = std::make_unique<MapModel>();
      model->CreateModel(res, layer, res->GetSceneryData(i), kCreateParam);
      m_models[static_cast<std::size_t>(i)] = std::move(model);
    }
  }
  // The extra model exists even when its resource did not load: the scenery's position is its.
  m_extra = std::make_unique<MapModel>();
  if (res != nullptr && res->IsLoaded(kExtraResource)) m_extra->CreateModel(res, layer, kExtraResource, kCreateParam);
}

// The position was turned by the rotation matrix of rotY; a model's node takes degrees and
// turns the other way round, so the land is drawn turned as its position was.
void FieldTeraScenery::Place(const Vector3& pos, float rotY) {
  const Vector3 rot(0.0f, -rotY * Vop::Mobile::Math::kRad2Deg, 0.0f);
  forEach([&](MapModel& m) {
    m.m_pos = pos;
    m.m_rot = rot;
  });
}

void FieldTeraScenery::StartEarthQuake(int time, int cycle, float power) {
  forEach([&](MapModel& m) { m.StartEarthQuake(time, cycle, power, true); });
}

void FieldTeraScenery::Update() {
  const Vop::Mobile::Base::FogBase* fog = m_links.fog ? m_links.fog() : nullptr;
  Vop::Mobile::Base::CameraBase* camera = m_links.camera ? m_links.camera() : nullptr;
  forEach([&](MapModel& m) { m.Update(fog, camera); });
}

void FieldTeraScenery::Release() {
  for (auto& m : m_models) m.reset();
  m_extra.reset();
  if (FieldResManager* res = m_links.res ? m_links.res() : nullptr) res->ReleaseScenery();
}

bool FieldTeraScenery::GetPos(Vector3* pos) const {
  const MapModel* from = m_extra.get();
  for (std::size_t i = 0; from == nullptr && i < m_models.size(); ++i) from = m_models[i].get();
  if (from == nullptr) return false;
  if (pos != nullptr) *pos = from->m_pos;
  return true;
}

int FieldTeraScenery::GetModelNum() const {
  int n = 0;
  for (const auto& m : m_models) n += m != nullptr ? 1 : 0;
  return n;
}

const MapModel* FieldTeraScenery::GetModel(int slot) const {
  return slot >= 0 && slot < kModelNum ? m_models[static_cast<std::size_t>(slot)].get() : nullptr;
}

void FieldTeraScenery::Bind(const std::shared_ptr<FieldTeraScenery>& scenery, FieldTeraServices& s) {
  if (scenery == nullptr) return;
  s.sceneryCreate = [scenery] { scenery->Create(); };
  s.sceneryPlace = [scenery](const Vector3& pos, float rotY) { scenery->Place(pos, rotY); };
  s.sceneryQuake = [scenery](int time, int cycle, float power) { scenery->StartEarthQuake(time, cycle, power); };
  s.sceneryUpdate = [scenery] { scenery->Update(); };
  s.sceneryRelease = [scenery] { scenery->Release(); };
  s.sceneryPos = [scenery](Vector3* pos) { return scenery->GetPos(pos); };
}
