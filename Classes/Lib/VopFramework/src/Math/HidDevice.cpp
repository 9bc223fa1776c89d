/*
 * Turns raw input readings into state for each step: edges, hold times, auto-repeat pulses and
 * scaled axis values. Every update call asks the status methods for the current readings by index
 * and folds them into the stored mechanisms; the versions here report nothing pressed, centred
 * axes and no touches. Analog buttons are scaled first and then share the edge and repeat logic of
 * the digital ones. Touches are matched by id with those of the step before, through a scratch
 * list, m_raw, refilled for each group. The index addMechanism returns is the one the config,
 * state and status calls of that kind take.
 */
#include "Math/HidDevice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace Hid {

namespace {

// An auto-repeat pulse for a hold time going from t0 to t1: one when the delay is reached,
// then one each time a whole interval is crossed.
bool repeatPulse(float t0, float t1, float delay, float interval) {
  if (t1 < delay) return false;
  // Without an interval every step from the delay on pulses, and the divisions below never see a
  // zero divisor.
  if (interval <= 0) return true;
  if (t0 < delay) return true;
  // Whole intervals since the delay are counted before and after: with delay 20 and interval 5,
  // going from 24 to 25 moves the count from 0 to 1 and pulses, while 25 to 26 stays at 1. A step
  // that crosses several intervals still gives a single pulse.
  const float before = std::trunc(std::trunc(t0 - delay) / interval);
  const float after = std::trunc(std::trunc(t1 - delay) / interval);
  return before != after;
}

void updateButton(DigitalButton& b, bool now, float step) {
  const bool was = b.pressed;
  const float t0 = b.time;
  b.triggered = !was && now;
  b.released = was && !now;
  // An edge restarts the time, so it measures the hold while pressed and the rest while up.
  b.time = was != now ? 0 : t0 + step;
  if (was && now) {
    b.repeat = repeatPulse(t0, b.time, b.config.repeatDelay, b.config.repeatInterval);
  } else {
    // The press itself counts as the first pulse; repeatPulse takes over from the next held step.
    b.repeat = b.triggered;
  }
  b.pressed = now;
}

// The share of the span from inner to outer that length covers, 0 to 1.
float saturate(float length, float inner, float outer) {
  // Equal or reversed limits act as a plain threshold at inner, which also avoids a division by
  // zero.
  if (outer <= inner) return length > inner ? 1.0f : 0.0f;
  return std::fabs(std::min(outer, std::max(inner, length)) - inner) / (outer - inner);
}

template <class V>
V& at(std::vector<V>& list, int index) {
  // A negative index is replaced by the list's size, so at() throws std::out_of_range for it just
  // as for an index past the end.
  return list.at(static_cast<std::size_t>(index < 0 ? list.size() : static_cast<std::size_t>(index)));
}

template <class V>
const V& at(const std::vector<V>& list, int index) {
  return list.at(static_cast<std::size_t>(index < 0 ? list.size() : static_cast<std::size_t>(index)));
}

void reserveTouches(std::vector<Touch>& list, int count) {
  if (count > 0) list.reserve(static_cast<std::size_t>(count));
}

}  // namespace

// The result points into the touches vector, which update erases from and appends to, so it must
// not be kept across an update.
const Touch* Touches::find(int id) const {
  for (const Touch& t : touches) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

Device::~Device() = default;

int Device::addMechanism(const Config::DigitalButton& config) {
  DigitalButton b;
  b.config = config;
  m_digitalButtons.push_back(b);
  return static_cast<int>(m_digitalButtons.size()) - 1;
}

int Device::addMechanism(const Config::AnalogButton& config) {
  AnalogButton b;
  b.config = config;
  // updateButton reads the repeat times from the inner button, so they are copied there; setConfig
  // has to do the same.
  b.button.config = {config.repeatDelay, config.repeatInterval};
  m_analogButtons.push_back(b);
  return static_cast<int>(m_analogButtons.size()) - 1;
}

int Device::addMechanism(const Config::TwoAxis& config) {
  TwoAxis a;
  a.config = config;
  m_twoAxes.push_back(a);
  return static_cast<int>(m_twoAxes.size()) - 1;
}

int Device::addMechanism(const Config::ThreeAxis& config) {
  ThreeAxis a;
  a.config = config;
  m_threeAxes.push_back(a);
  return static_cast<int>(m_threeAxes.size()) - 1;
}

int Device::addMechanism(const Config::Touch& config) {
  Touches group;
  group.config = config;
  if (config.maxTouches > 0) {
    // Twice the maximum, because touches that have just ended stay listed for a step beside the
    // new ones.
    reserveTouches(group.touches, config.maxTouches * 2);
    m_raw.reserve(static_cast<std::size_t>(config.maxTouches));
  }
  m_touches.push_back(std::move(group));
  return static_cast<int>(m_touches.size()) - 1;
}

// Replaces the settings only; the pressed state and hold time carry on.
void Device::setConfig(int index, const Config::DigitalButton& config) { at(m_digitalButtons, index).config = config; }

void Device::setConfig(int index, const Config::AnalogButton& config) {
  AnalogButton& b = at(m_analogButtons, index);
  b.config = config;
  b.button.config = {config.repeatDelay, config.repeatInterval};
}

void Device::setConfig(int index, const Config::TwoAxis& config) { at(m_twoAxes, index).config = config; }
void Device::setConfig(int index, const Config::ThreeAxis& config) { at(m_threeAxes, index).config = config; }

void Device::setConfig(int index, const Config::Touch& config) {
  Touches& group = at(m_touches, index);
  group.config = config;
  reserveTouches(group.touches, config.maxTouches);
}

const DigitalButton& Device::digitalButton(int index) const { return at(m_digitalButtons, index); }
const AnalogButton& Device::analogButton(int index) const { return at(m_analogButtons, index); }
const TwoAxis& Device::twoAxis(int index) const { return at(m_twoAxes, index); }
const ThreeAxis& Device::threeAxis(int index) const { return at(m_threeAxes, index); }
const Touches& Device::touches(int index) const { return at(m_touches, index); }
const Touch* Device::touch(int group, int id) const { return touches(group).find(id); }

bool Device::digitalButtonMechanismStatus(int) { return false; }
float Device::analogButtonMechanismStatus(int) { return 0.0f; }
std::array<float, 2> Device::twoAxisMechanismStatus(int) { return {0.0f, 0.0f}; }
std::array<float, 3> Device::threeAxisMechanismStatus(int) { return {0.0f, 0.0f, 0.0f}; }
void Device::touchMechanismStatus(MechanismStatus::Touches&, int) {}

void Device::update(float step) {
  for (std::size_t i = 0; i < m_digitalButtons.size(); ++i) {
    updateButton(m_digitalButtons[i], digitalButtonMechanismStatus(static_cast<int>(i)), step);
  }

  for (std::size_t i = 0; i < m_analogButtons.size(); ++i) {
    AnalogButton& b = m_analogButtons[i];
    b.raw = analogButtonMechanismStatus(static_cast<int>(i));
    const float span = b.config.upper - b.config.lower;
    const float clamped = std::min(b.config.upper, std::max(b.config.lower, b.raw));
    // With limits 10 and 30 a reading of 25 gives 15 / 20 = 0.75; equal limits give 0 instead of a
    // division by zero.
    b.value = span != 0 ? std::fabs(clamped - b.config.lower) / span : 0.0f;
    updateButton(b.button, b.value >= b.config.threshold, step);
  }

  for (std::size_t i = 0; i < m_twoAxes.size(); ++i) {
    TwoAxis& a = m_twoAxes[i];
    const std::array<float, 2> raw = twoAxisMechanismStatus(static_cast<int>(i));
    a.rawX = raw[0];
    a.rawY = raw[1];
    const float length = std::sqrt(a.rawX * a.rawX + a.rawY * a.rawY);
    if (length > 0) {
      // The limits act on the length and the direction is kept: (3, 4) has length 5, which with
      // inner 0 and outer 10 is a share of 0.5, so the result is (0.3, 0.4).
      const float scale = saturate(length, a.config.inner, a.config.outer) / length;
      a.x = a.rawX * scale;
      a.y = a.rawY * scale;
    } else {
      a.x = a.y = 0;
    }
    a.time = (a.x != 0 || a.y != 0) ? a.time + step : 0;
  }

  for (std::size_t i = 0; i < m_threeAxes.size(); ++i) {
    ThreeAxis& a = m_threeAxes[i];
    const std::array<float, 3> raw = threeAxisMechanismStatus(static_cast<int>(i));
    a.rawX = raw[0];
    a.rawY = raw[1];
    a.rawZ = raw[2];
    const float length = std::sqrt(a.rawX * a.rawX + a.rawY * a.rawY + a.rawZ * a.rawZ);
    if (length > 0) {
      const float scale = saturate(length, a.config.inner, a.config.outer) / length;
      a.x = a.rawX * scale;
      a.y = a.rawY * scale;
      a.z = a.rawZ * scale;
    } else {
      a.x = a.y = a.z = 0;
    }
    // Counts only while the scaled vector is non-zero, so falling back within the inner limit
    // restarts it.
    a.time = (a.x != 0 || a.y != 0 || a.z != 0) ? a.time + step : 0;
  }

  for (std::size_t j = 0; j < m_touches.size(); ++j) {
    Touches& group = m_touches[j];
    m_raw.clear();
    touchMechanismStatus(m_raw, static_cast<int>(j));

    std::vector<Touch>& list = group.touches;
    // An ended touch stays listed until the next update so that its end can be seen. It goes
    // before the matching, so a new touch with the same id starts afresh.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Touch& t) { return t.ended || t.lost; }),
               list.end());

    for (Touch& t : list) {
      auto it = std::find_if(m_raw.begin(), m_raw.end(),
                             [&](const MechanismStatus::Touch& r) { return r.id == t.id; });
      // A touch missing from the readings ends here, marked lost to set it apart from one reported
      // as ending; its last position stays.
      if (it == m_raw.end()) {
        t.ended = true;
        t.lost = true;
        t.moved = false;
        t.repeat = false;
        t.dx = t.dy = 0;
        continue;
      }
      t.began = false;
      t.lost = false;
      t.ended = it->ending;
      t.dx = it->x - t.x;
      t.dy = it->y - t.y;
      // A small move leaves x and y where they were, so slow drift adds up: with threshold 3, two
      // readings each 2 further right give dx 0 and then 4.
      if (std::sqrt(t.dx * t.dx + t.dy * t.dy) <= group.config.moveThreshold) {
        t.moved = false;
        t.dx = t.dy = 0;
      } else {
        t.moved = true;
        t.x = it->x;
        t.y = it->y;
      }
      const float t0 = t.time;
      t.time += step;
      t.repeat = repeatPulse(t0, t.time, group.config.repeatDelay, group.config.repeatInterval);
      // Matched readings are taken out, so what is left after this loop are the touches not yet
      // listed.
      m_raw.erase(it);
    }

    for (const MechanismStatus::Touch& r : m_raw) {
      // A touch first seen when already ending is not listed at all, so no end appears without a
      // beginning.
      if (r.ending) continue;
      Touch t;
      t.id = r.id;
      t.x = t.startX = r.x;
      t.y = t.startY = r.y;
      t.began = true;
      t.repeat = true;
      list.push_back(t);
    }
  }
}

}  // namespace Hid
