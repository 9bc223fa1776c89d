#pragma once

#include <array>
#include <cstdint>
#include <string>

// What the battle's 2D overlays show for a value, apart from their nodes: the digits of a
// number pop-up, the chain multiplier and the scout gauge. The scene forms apply these.
namespace Battle2DLayout {

// Pop-up digits. Digit 10 is the minus sign of the number files.
constexpr int kPopMaxValue = 9999;
constexpr int kMinusDigit = 10;
struct PopDigits {
  int count = 0;            // 0 is the zero layout of kind 6, else 1 to 4 digits
  std::array<int, 4> digits{};  // highest first; the first one is drawn large
  bool minus = false;       // kind 6 with one to three digits
  std::string group;        // "node_number_digit_<count>"
  std::string clip;
  // The node of digit i: "node_digit_<count>_0<i+1>"; the minus goes to "node_minus_digit_<count>".
  std::string digitNode(int i) const;
  std::string minusNode() const;
};
// Values beyond four digits show 9999 rather than their lowest four.
PopDigits popDigits(int value, int kind);
// The digit colour of a pop-up kind 0-7 (white outside).
std::array<uint8_t, 3> popColour(int kind);
// The icon file of a pop-up kind 0-7.
const std::string& popIconFile(int kind);

// The chain multiplier shows 0 to 99; larger values hold at 99.
constexpr unsigned kChainMax = 99;
std::array<int, 2> chainDigits(unsigned value);

// The scout gauge, value in per mille (1000 the maximum).
constexpr int kScoutMax = 1000;
constexpr int kScoutSegments = 24;
std::array<uint8_t, 3> scoutColour(int value);
// Lit segments: none below 1, else value x 23 / 1000 + 1, at most 24.
int scoutLitCount(int value);
struct ScoutCount {
  int tenth = 0;
  int one = 0;
  int ten = 0;
  bool tenShown = false;
};
ScoutCount scoutCount(int value);

// A message window widens by this much a frame, to its text width plus the margin.
constexpr int kWindowStep = 60;
constexpr int kWindowMargin = 80;
constexpr int kWindowHeight = 50;
constexpr int kWindowOverlap = 40;
constexpr float kRowBudget = 30.0f;

}  // namespace Battle2DLayout
