/*
 * Moves a cursor around a ring of slots in equal sub-steps and turns it into the slot to show or a
 * fractional position. init() sets the ring up, step() advances it and setPosition() places it
 * freely; slot index, sub-step and fraction are kept in line by these calls.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/RouletteController.h"

#include <cmath>

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {

std::shared_ptr<RouletteController> RouletteController::create() { return std::make_shared<RouletteController>(); }

void RouletteController::init(uint32_t slots, uint32_t framesPerStep, uint32_t threshold, uint32_t start) {
  m_slotCount = slots;
  m_framesPerStep = framesPerStep;
  m_threshold = threshold;
  m_index = slots != 0 ? start % slots : start;
  m_subStep = 0;
  m_fraction = 0.0f;
}

uint32_t RouletteController::next(uint32_t index) const { return m_slotCount != 0 ? (index + 1) % m_slotCount : index; }

void RouletteController::step() {
  ++m_subStep;
  // With framesPerStep 0 this holds on every call, so each step moves a whole slot.
  if (m_subStep >= m_framesPerStep) {
    m_index = next(m_index);
    m_subStep = 0;
  }
  m_fraction = m_framesPerStep != 0 ? static_cast<float>(m_subStep) / static_cast<float>(m_framesPerStep) : 0.0f;
}

// With 10 slots, 8 frames per step, threshold 4 and m_index 9, sub-steps 0 to 4 show slot 9, and 5
// to 7 already show slot 0.
uint32_t RouletteController::currentIndex() const { return m_subStep <= m_threshold ? m_index : next(m_index); }

void RouletteController::setIndex(uint32_t index, bool reset) {
  if (reset) {
    m_index = m_slotCount != 0 ? index % m_slotCount : index;
    m_subStep = 0;
    m_fraction = 0.0f;
    return;
  }
  if (m_subStep > m_threshold && m_slotCount != 0) m_index = (m_index + m_slotCount - 1) % m_slotCount;
}

void RouletteController::setSubStep(uint32_t subStep) {
  m_subStep = m_framesPerStep != 0 ? subStep % m_framesPerStep : 0;
  m_fraction = m_framesPerStep != 0 ? static_cast<float>(m_subStep) / static_cast<float>(m_framesPerStep) : 0.0f;
}

float RouletteController::position() const { return static_cast<float>(m_index) + m_fraction; }

float RouletteController::wrap(float x) const {
  if (m_slotCount == 0) return x;
  const float slots = static_cast<float>(m_slotCount);
  // On 10 slots, 12.5 gives 2.5 and -3.5 gives 10 - 3.5 = 6.5.
  float w = x >= 0.0f ? std::fmod(x, slots) : slots - std::fmod(-x, slots);
  // -0 past a whole ring gives `slots` itself, which is slot 0 again.
  if (w >= slots) w -= slots;
  return w;
}

float RouletteController::wrappedPosition(float offset) const { return wrap(position() + offset); }

void RouletteController::setPosition(bool quantize, float position) {
  const float p = wrap(position);
  const float whole = std::floor(p);
  const float part = p - whole;
  m_index = static_cast<uint32_t>(whole);
  if (m_slotCount != 0) m_index %= m_slotCount;
  m_subStep = static_cast<uint32_t>(part * static_cast<float>(m_framesPerStep));
  if (m_framesPerStep != 0 && m_subStep >= m_framesPerStep) m_subStep = m_framesPerStep - 1;
  // Position 3.7 with 4 frames per step gives index 3 and sub-step 2. Quantized, the fraction is 2
  // / 4 and position() returns 3.5; otherwise it stays about 3.7.
  if (quantize) {
    m_fraction = m_framesPerStep != 0 ? static_cast<float>(m_subStep) / static_cast<float>(m_framesPerStep) : 0.0f;
  } else {
    m_fraction = part;
  }
}

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
