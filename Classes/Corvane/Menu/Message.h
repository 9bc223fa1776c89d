#pragma once

#include <string>

#include "tovix2d/2d/Label.h"
#include "tovix2d/math/Vec2.h"

namespace Corvane {

// The drawing end of the direct text printer: a label never shown itself, the template of one
// small label per character, placed at a moving pen under a glyph node on the given target.
class Message : public tovix2d::Label {
public:
  // Autoreleased; a failed initialisation is a run-time error.
  static Message* create();

  virtual void setDrawPosition(const tovix2d::Vec2& position) = 0;
  virtual tovix2d::Vec2 getDrawPosition() const = 0;
  virtual float getGlyphWidth(char16_t c) = 0;
  virtual float getGlyphHeight(char16_t c) = 0;
  // At the pen, which stays.
  virtual void printOne(char16_t c) = 0;
  // Each character at the pen, which then moves on by its width; nothing wraps.
  virtual void printStr(const std::u16string& text) = 0;
  virtual void clear() = 0;
  // Glyphs go under a fresh node on the target; null draws nothing from now on.
  virtual void setTarget(tovix2d::Node* target) = 0;
  virtual tovix2d::Node* getGlyphNode() const = 0;

protected:
  Message() = default;
};

}  // namespace Corvane
