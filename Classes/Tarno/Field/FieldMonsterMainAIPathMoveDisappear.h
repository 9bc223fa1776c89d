#pragma once

// The path walk that ends out of sight, kept here until its steps exist: the constants the formation
// moves read.
class FieldMonsterMainAIPathMoveDisappear {
public:
  static constexpr float VERTICAL_SPEED = 0.25f;
  static constexpr float HEIGHT_OFFSET = -15.0f;
};
