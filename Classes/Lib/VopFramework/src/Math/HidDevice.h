#pragma once

#include <array>
#include <vector>

// An input device as lists of mechanisms. Each update polls every mechanism through the
// status functions, which a platform back-end overrides (the base reports nothing pressed and
// nothing touching), and turns the readings into the frame's states. Times are in the unit of
// the update's step; the repeat arithmetic counts whole units of it.
namespace Hid {

namespace Config {
struct DigitalButton {
  float repeatDelay = 0;
  float repeatInterval = 0;
};
struct AnalogButton {
  float repeatDelay = 0;
  float repeatInterval = 0;
  float threshold = 0;
  float lower = 0;
  float upper = 0;
};
struct TwoAxis {
  float inner = 0;  // dead zone
  float outer = 0;  // saturation
};
struct ThreeAxis {
  float inner = 0;
  float outer = 0;
};
struct Touch {
  int maxTouches = 0;  // only reserves room
  float moveThreshold = 0;
  float repeatDelay = 0;
  float repeatInterval = 0;
};
}  // namespace Config

struct DigitalButton {
  bool pressed = false;
  Config::DigitalButton config;
  bool triggered = false;
  bool released = false;
  bool repeat = false;
  float time = 0;  // since the pressed state last changed
};

struct AnalogButton {
  float raw = 0;
  DigitalButton button;
  Config::AnalogButton config;
  float value = 0;  // normalised, 0 to 1
};

struct TwoAxis {
  float rawX = 0, rawY = 0;
  Config::TwoAxis config;
  float x = 0, y = 0;
  float time = 0;  // how long the output has been non-zero
};

struct ThreeAxis {
  float rawX = 0, rawY = 0, rawZ = 0;
  Config::ThreeAxis config;
  float x = 0, y = 0, z = 0;
  float time = 0;
};

struct Touch {
  int id = 0;
  float x = 0, y = 0;  // anchor: where the touch last counted as moved
  bool ended = false;
  bool began = false;
  bool moved = false;
  bool lost = false;
  bool repeat = false;
  float startX = 0, startY = 0;
  float dx = 0, dy = 0;  // movement of this update
  float time = 0;
};

struct Touches {
  Config::Touch config;
  std::vector<Touch> touches;

  const Touch* find(int id) const;
};

namespace MechanismStatus {
struct Touch {
  int id = 0;
  float x = 0, y = 0;
  bool ending = false;
};
using Touches = std::vector<Touch>;
}  // namespace MechanismStatus

class Device {
public:
  Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  virtual ~Device();

  virtual void update(float step);

  // Each answers the new mechanism's index.
  int addMechanism(const Config::DigitalButton& config);
  int addMechanism(const Config::AnalogButton& config);
  int addMechanism(const Config::TwoAxis& config);
  int addMechanism(const Config::ThreeAxis& config);
  int addMechanism(const Config::Touch& config);

  // An index outside the list throws std::out_of_range, as do the accessors below.
  void setConfig(int index, const Config::DigitalButton& config);
  void setConfig(int index, const Config::AnalogButton& config);
  void setConfig(int index, const Config::TwoAxis& config);
  void setConfig(int index, const Config::ThreeAxis& config);
  void setConfig(int index, const Config::Touch& config);

  const DigitalButton& digitalButton(int index) const;
  const AnalogButton& analogButton(int index) const;
  const TwoAxis& twoAxis(int index) const;
  const ThreeAxis& threeAxis(int index) const;
  const Touches& touches(int index) const;
  const Touch* touch(int group, int id) const;  // null when the group has no such touch

protected:
  virtual bool digitalButtonMechanismStatus(int index);
  virtual float analogButtonMechanismStatus(int index);
  virtual std::array<float, 2> twoAxisMechanismStatus(int index);
  virtual std::array<float, 3> threeAxisMechanismStatus(int index);
  virtual void touchMechanismStatus(MechanismStatus::Touches& raw, int group);

private:
  std::vector<DigitalButton> m_digitalButtons;
  std::vector<AnalogButton> m_analogButtons;
  std::vector<TwoAxis> m_twoAxes;
  std::vector<ThreeAxis> m_threeAxes;
  std::vector<Touches> m_touches;
  MechanismStatus::Touches m_raw;
};

}  // namespace Hid
