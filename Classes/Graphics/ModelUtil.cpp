/*
 * Sets play speed and looping on a model, and moves its render priority between a remembered
 * default and a clamped offset. Setup records the default that the other methods return to, so it
 * has to come first. The Priority methods write on each call, while the Change methods skip a
 * switch already made.
 */
#include "Graphics/ModelUtil.h"

#include <algorithm>
#include <cmath>

#include "Mobile/ModelBasic.h"

void ModelUtil::SetAnimStepFrame(Vop::Mobile::ModelBasic* m, float step) {
  if (m == nullptr) return;
  m->setSkeletalAnimStepFrame(step, 0);
  m->setMaterialAnimStepFrame(step, -1);
  m->setVisibilityAnimStepFrame(step, 0);
  // True only for a fractional step: 1.5 differs from its whole part 1, while 2.0 does not.
  m->setCurrentSkeletalAnimQuality(step != std::trunc(step));
}

void ModelUtil::SetLoop(Vop::Mobile::ModelBasic* m, bool loop) {
  if (m != nullptr) m->setLoop(loop);
}

bool ModelUtil::PriorityOffset::Setup(Vop::Mobile::ModelBasic* m, int offset, int lower, int upper) {
  m_model = m;
  m_offset = offset;
  m_lower = lower;
  m_upper = upper;
  m_atDefault = true;
  // Only reads the priority; the model keeps it until a later call applies the offset.
  if (m != nullptr) m_default = m->getRenderPriority();
  return m != nullptr;
}

void ModelUtil::PriorityOffset::applyDefault() {
  if (m_default < m_lower || m_default > m_upper) return;
  m_model->setRenderPriority(m_default);
}

void ModelUtil::PriorityOffset::applyOffset(int o) {
  if (m_default < m_lower || m_default > m_upper) return;
  // A default of 5 with offset 10 and limits 0 to 12 gives 12.
  m_model->setRenderPriority(std::min(std::max(m_default + o, m_lower), m_upper));
}

void ModelUtil::PriorityOffset::Cleanup() {
  if (m_model != nullptr) applyDefault();
  m_model = nullptr;
  m_atDefault = true;
  m_offset = m_lower = m_upper = 0;
  m_default = -1;
}

void ModelUtil::PriorityOffset::PriorityDef() {
  if (m_model != nullptr) applyDefault();
  m_atDefault = true;
}

void ModelUtil::PriorityOffset::PriorityOfs() {
  if (m_model != nullptr) applyOffset(m_offset);
  m_atDefault = false;
}

void ModelUtil::PriorityOffset::PriorityOfs(int o) {
  if (m_model == nullptr) return;
  // Used for this call only; unlike ChangeToOfs(int), it does not replace the stored offset.
  applyOffset(o);
  m_atDefault = false;
}

void ModelUtil::PriorityOffset::ChangeToDef() {
  if (m_atDefault || m_model == nullptr) return;
  applyDefault();
  m_atDefault = true;
}

void ModelUtil::PriorityOffset::ChangeToOfs() {
  if (!m_atDefault || m_model == nullptr) return;
  applyOffset(m_offset);
  m_atDefault = false;
}

void ModelUtil::PriorityOffset::ChangeToOfs(int o) {
  if (!m_atDefault && o == m_offset) return;
  if (m_model != nullptr) {
    applyOffset(o);
    m_atDefault = false;
  }
  m_offset = o;
}
