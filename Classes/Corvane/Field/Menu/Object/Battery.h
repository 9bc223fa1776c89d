#pragma once

#include <cstdint>
#include <functional>

namespace Corvane {
namespace Field {
namespace Menu {
namespace Object {

// The battery gauge of the field display: a bar, a percentage and twenty segments, red at 20 %
// or less, with a charging icon. It asks the device twice a second.
class Battery {
public:
  static constexpr int kSegments = 20;
  static constexpr int kLowLevel = 20;
  static constexpr float kInterval = 0.5f;

  struct Colour {
    uint8_t r, g, b;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
  };
  static constexpr Colour kRed{255, 0, 0};
  static constexpr Colour kGaugeNormal{255, 119, 52};
  static constexpr Colour kLabelNormal{255, 255, 255};
  static constexpr Colour kSegmentNormal{255, 155, 105};

  // The device's answers; by default the Java activity ("getBatteryLevel", "isChargingBattery").
  struct Source {
    std::function<int()> level;
    std::function<bool()> charging;
  };
  static int batteryLevel();
  static bool isBatteryCharging();

  explicit Battery(Source source = {});

  // dt in seconds; hidden is event flag 1705 (the settings hide the clock and battery).
  void update(float dt, bool hidden);

  bool isVisible() const { return m_visible; }
  bool isChargeIconShown() const { return m_charging; }
  int getLevel() const { return m_level; }
  float getGaugeScale() const { return static_cast<float>(m_level) / 100.0f; }
  // "%d%%" of the level.
  const char* getLabel() const { return m_label; }
  // Segment n (1..20) shows when level / 5 is at least n - 1: 0 % still shows one.
  bool isSegmentShown(int n) const { return n >= 1 && n <= kSegments && m_level / 5 >= n - 1; }
  bool isLow() const { return m_low; }
  Colour gaugeColour() const { return m_low ? kRed : kGaugeNormal; }
  Colour labelColour() const { return m_low ? kRed : kLabelNormal; }
  Colour segmentColour() const { return m_low ? kRed : kSegmentNormal; }
  // How often the colours were set; a redraw within one side of the threshold keeps them.
  int getRecolourCount() const { return m_recolours; }

private:
  void draw(int level);
  void colour(bool low);

  Source m_source;
  bool m_visible = true;
  bool m_charging = false;
  int m_level = 0;
  bool m_low = false;
  int m_recolours = 0;
  float m_elapsed = 0.0f;
  char m_label[16] = {};
};

}  // namespace Object
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
