/*
 * Clones a model, derives a motion table from the animations it finds, and registers the object
 * with the scene as a shadow receiver. m_receiver remembers that registration so that exit can
 * undo it.
 */
#include "Tarno/Field/FieldObjectSurface.h"

FieldObjectSurface::FieldObjectSurface() : FieldObject(OBJECT_TYPE_SURFACE) {}

FieldObjectSurface::~FieldObjectSurface() = default;

bool FieldObjectSurface::hasAnim(AnimKind kind, int i) const {
  const Vop::Mobile::ModelBasic* model = getModel();
  if (model == nullptr) return false;
  switch (kind) {
    case ANIM_SKELETAL: return model->isSkeletalAnim(i);
    case ANIM_MATERIAL: return model->isMaterialAnim(i);
    case ANIM_VISIBILITY: return model->isVisibilityAnim(i);
  }
  return false;
}

bool FieldObjectSurface::createModel(int resourceId, bool blend) {
  m_resourceId = resourceId;
  m_modelKind = blend ? 1 : 0;
  cloneModel(resourceId, m_modelKind);
  // A model with skeletal animations 0 and 1 and material animation 0 gives {0, 0, -1} and {1, -1,
  // -1}, then stops at 2. With no model, hasAnim is false at once and no motion is added.
  for (int i = 0;; ++i) {
    const bool skeletal = hasAnim(ANIM_SKELETAL, i);
    const bool material = hasAnim(ANIM_MATERIAL, i);
    const bool visibility = hasAnim(ANIM_VISIBILITY, i);
    if (!skeletal && !material && !visibility) break;
    Motion m;
    m.skeletal = skeletal ? i : 0;
    m.material = material ? i : -1;
    m.visibility = visibility ? i : -1;
    addMotion(m);
  }
  return true;
}

void FieldObjectSurface::init(int resourceId) {
  createModel(resourceId, false);
  AddShadowReceiver();
}

void FieldObjectSurface::AddShadowReceiver() {
  // The flag guards against registering twice; with no scene it stays false, so a later call can
  // still register.
  if (scene() != nullptr && !m_receiver) m_receiver = scene()->SetShadowReceiver(*this, true);
}

void FieldObjectSurface::exit() {
  // The shadow map would otherwise keep drawing onto a model that is gone.
  if (m_receiver && scene() != nullptr) scene()->SetShadowReceiver(*this, false);
  m_receiver = false;
  detachGfxScene();
}
