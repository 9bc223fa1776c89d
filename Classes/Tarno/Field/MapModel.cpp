#include "Tarno/Field/MapModel.h"

#include "Graphics/ResGraphicsManager.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/RenderNodeMobile.h"

MapModel::~MapModel() { DestroyModel(); }

bool MapModel::CreateModel(ResGraphicsManager* res, Vop::Mobile::RenderNodeMobile* layer, int resId, float) {
  if (m_model != nullptr || res == nullptr) return true;
  m_model = res->cloneModel(resId);
  if (m_model != nullptr && layer != nullptr) layer->Attach(m_model);
  return true;
}

void MapModel::DestroyModel() {
  m_earthQuake.Stop();
  if (m_model == nullptr) return;
  if (auto* layer = dynamic_cast<Vop::Mobile::RenderNodeMobile*>(m_model->getParent())) {
    layer->Detach(m_model);
  } else if (m_model->getParent() != nullptr) {
    m_model->removeFromParent();
  }
  // The clone is ours: cleaning up lets it go.
  m_model->cleanup();
  m_model = nullptr;
}

void MapModel::UpdateEarthQuake() {
  m_earthQuake.Update();
  m_pos.y += m_earthQuake.mOffset;
}

void MapModel::Update(const Vop::Mobile::Base::FogBase* fog, Vop::Mobile::Base::CameraBase* camera) {
  if (m_model == nullptr) return;
  UpdateEarthQuake();
  m_model->setRotation3D(m_rot);
  m_model->setPosition3D(m_pos);
  if (fog != nullptr) m_model->attachEnv(fog, camera);
}
