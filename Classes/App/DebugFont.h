#pragma once

// The debug font of the development builds. Nothing in the game makes one, so its slot stays
// empty; the type only gives the slot its owner.
class DebugFont {
public:
  DebugFont() = default;
  virtual ~DebugFont() = default;
  DebugFont(const DebugFont&) = delete;
  DebugFont& operator=(const DebugFont&) = delete;
};
