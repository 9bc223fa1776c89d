/*
 * Passes camera effect calls on to the effect manager; without one, loading answers false,
 * starting an effect answers -1 and the other calls do nothing.
 */
#include "Tarno/Field/FieldCameraEffects.h"

#include <utility>

#include "Graphics/EffectManager.h"

FieldCameraEffects::FieldCameraEffects(EffectManager* effects, tovix2d::Node* root, CameraQuery camera)
    : m_effects(effects), m_root(root), m_camera(std::move(camera)) {}

bool FieldCameraEffects::LoadRes(int kind) { return m_effects != nullptr && m_effects->loadRes(kind); }

void FieldCameraEffects::ReleaseRes(int kind) {
  if (m_effects != nullptr) m_effects->releaseRes(kind);
}

int FieldCameraEffects::SetCameraEffect(int kind, Vop::Mobile::Vector3* offset) {
  if (m_effects == nullptr) return -1;
  // The camera is asked for at each start, so an effect gets the one current then, or null when no
  // query was given.
  const int handle = m_effects->setCameraEffect(kind, offset, m_root, m_camera ? m_camera() : nullptr);
  return m_effects->isValidHandle(handle) ? handle : -1;
}

void FieldCameraEffects::DeleteEffect(int handle) {
  if (m_effects != nullptr) m_effects->deleteEffect(handle);
}

void FieldCameraEffects::SetAlpha(int handle, float alpha) {
  if (m_effects != nullptr) m_effects->setConstantColor(handle, 0, 1.0f, 1.0f, 1.0f, alpha);
}

void FieldCameraEffects::PauseEffect(int handle, bool pause) {
  if (m_effects != nullptr) m_effects->pauseEffect(handle, pause);
}
