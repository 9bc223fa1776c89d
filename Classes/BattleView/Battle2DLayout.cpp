/*
 * Turns plain values into what the pop-ups, the chain multiplier and the scout gauge draw: digits,
 * colours, file names and node names. The functions keep no changing state, and input out of range
 * is clamped or given a default rather than refused. popDigits fills a PopDigits whose count then
 * selects the node names, so digitNode and minusNode belong after it.
 */
#include "BattleView/Battle2DLayout.h"

#include <algorithm>
#include <cstdlib>

namespace Battle2DLayout {

namespace {

constexpr std::array<std::array<uint8_t, 3>, 8> kPopColours = {{{255, 220, 30},
                                                                 {255, 220, 30},
                                                                 {180, 60, 255},
                                                                 {128, 200, 100},
                                                                 {100, 220, 255},
                                                                 {255, 128, 255},
                                                                 {0, 130, 255},
                                                                 {255, 255, 255}}};

const std::array<std::string, 8>& iconFiles() {
  static const std::array<std::string, 8> files = {
      "icon_bt_damage_01.png",   "icon_bt_damage_02.png",   "icon_bt_damage_03.png", "icon_bt_recovery_01.png",
      "icon_bt_recovery_02.png", "icon_bt_damage_04.png", "icon_bt_damage_05.png", "icon_bt_damage_01.png"};
  return files;
}

}  // namespace

std::string PopDigits::digitNode(int i) const {
  if (count == 0) return "node_digit_0_01";
  return "node_digit_" + std::to_string(count) + "_0" + std::to_string(i + 1);
}

std::string PopDigits::minusNode() const { return "node_minus_digit_" + std::to_string(count); }

PopDigits popDigits(int value, int kind) {
  PopDigits d;
  // Taken apart on the magnitude: the sign is drawn only by kind 6.
  const long magnitude = std::min<long>(std::labs(static_cast<long>(value)), kPopMaxValue);
  const int v = static_cast<int>(magnitude);
  d.count = v <= 9 ? 1 : v <= 99 ? 2 : v <= 999 ? 3 : 4;
  int rest = v;
  // Fills from the last place back, so the highest digit lands at index 0: 507 gives count 3 and
  // digits 5, 0, 7.
  for (int i = d.count - 1; i >= 0; --i) {
    d.digits[static_cast<std::size_t>(i)] = rest % 10;
    rest /= 10;
  }
  const bool recoveryClip = kind >= 3 && kind <= 6;
  // The loop has already stored the single digit 0; count 0 only switches the names to the zero
  // layout, where digitNode ignores i.
  if (kind == 6 && v == 0) {
    d.count = 0;
    d.clip = "i_damage_num_df";
  } else {
    // For kind 6 the minus does not depend on the sign of value: 25 and -25 both get it, 1234 does
    // not.
    d.minus = kind == 6 && d.count < 4;
    d.clip = recoveryClip ? "i_damage_num_df" : "i_damage_num0" + std::to_string(d.count);
  }
  d.group = "node_number_digit_" + std::to_string(d.count);
  return d;
}

std::array<uint8_t, 3> popColour(int kind) {
  return kind >= 0 && kind < 8 ? kPopColours[static_cast<std::size_t>(kind)] : kPopColours[7];
}

const std::string& popIconFile(int kind) { return iconFiles()[static_cast<std::size_t>(kind >= 0 && kind < 8 ? kind : 0)]; }

std::array<int, 2> chainDigits(unsigned value) {
  const unsigned v = std::min(value, kChainMax);
  return {static_cast<int>(v / 10), static_cast<int>(v % 10)};
}

std::array<uint8_t, 3> scoutColour(int value) {
  if (value < 1) return {255, 255, 255};
  if (value <= 300) return {0, 255, 255};
  if (value <= 700) return {0, 255, 0};
  if (value <= 999) return {255, 128, 0};
  return {255, 68, 37};
}

int scoutLitCount(int value) {
  if (value < 1) return 0;
  // Integer division rounds down before the 1 is added: 1 lights 0 + 1 = 1 segment, 500 lights 11
  // + 1 = 12.
  return std::min((std::min(value, kScoutMax) * 23) / 1000 + 1, kScoutSegments);
}

ScoutCount scoutCount(int value) {
  const int v = std::clamp(value, 0, kScoutMax);
  ScoutCount c;
  // Per mille read as a percentage with one decimal: 456 gives ten 4, one 5, tenth 6, and 56 gives
  // 5.6 with ten hidden.
  c.tenth = v % 10;
  c.one = (v / 10) % 10;
  c.ten = (v / 100) % 10;
  c.tenShown = c.ten > 0;
  return c;
}

}  // namespace Battle2DLayout
