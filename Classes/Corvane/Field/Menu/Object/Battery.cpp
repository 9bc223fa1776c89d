/*
 * Polls the device for charge and charging state and keeps the label and low-level colour in step.
 * The constructor reads both at once; update repeats this after each interval and redraws only on
 * a changed level.
 */
#include "Corvane/Field/Menu/Object/Battery.h"

#include <cstdio>
#include <utility>

#include "android/JniGlue.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Object {

namespace {
constexpr const char* kActivity = "org/tovix2dx/cpp/AppActivity";
}

// A missing method answers 0 and false.
int Battery::batteryLevel() { return tovix2d::JniGlue::callStaticIntMethod(kActivity, "getBatteryLevel"); }
bool Battery::isBatteryCharging() { return tovix2d::JniGlue::callStaticBooleanMethod(kActivity, "isChargingBattery"); }

Battery::Battery(Source source) : m_source(std::move(source)) {
  if (!m_source.level) m_source.level = &Battery::batteryLevel;
  if (!m_source.charging) m_source.charging = &Battery::isBatteryCharging;
  const int level = m_source.level();
  m_charging = m_source.charging();
  draw(level);
  colour(kLowLevel >= level);
}

void Battery::update(float dt, bool hidden) {
  // Visibility follows each call, even between polls.
  m_visible = !hidden;
  m_elapsed += dt;
  if (kInterval > m_elapsed) return;
  m_elapsed = 0.0f;
  m_charging = m_source.charging();
  const int level = m_source.level();
  if (level == m_level) return;
  const int old = m_level;
  draw(level);
  // Recolours only when the threshold is crossed: 21 to 20 does, 20 to 15 does not.
  if ((kLowLevel < old) != (kLowLevel < level)) colour(kLowLevel >= level);
}

void Battery::draw(int level) {
  m_level = level;
  std::snprintf(m_label, sizeof m_label, "%d%%", level);
}

void Battery::colour(bool low) {
  m_low = low;
  ++m_recolours;
}

}  // namespace Object
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
