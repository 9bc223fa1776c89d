#pragma once

#include <cstdint>
#include <memory>

#include "Mobile/MathType.h"
#include "Script/MsgAnalysis.h"

namespace tovix2d {
class Node;
}

// Draws UTF-16 text glyph by glyph at explicit positions: each glyph is one text label in a
// container under the target node, so the labels are part of the scene. Two live for the
// whole run (the game font and the message font drawers of StaticInstance). Main thread only.
class GameFontDirect : public MsgFontMetrics {
public:
  class Impl;

  GameFontDirect();
  ~GameFontDirect() override;
  GameFontDirect(const GameFontDirect&) = delete;
  GameFontDirect& operator=(const GameFontDirect&) = delete;

  // The pen position taken by the next print.
  void SetPosition(int x, int y);
  void SetColor(Vop::Mobile::Color8 colour);
  void SetColorDirect(Vop::Mobile::Color8 colour);
  // Entry index of the colour table (message colour c is entry 2c + 1).
  void SetColor(int index);
  static Vop::Mobile::Color8 getColorTBL(int index);
  // Also recolours every glyph already placed.
  void SetColorInstantly(Vop::Mobile::Color8 colour);
  // One glyph at the pen; the pen stays.
  void printOne(char16_t c);
  void printOneNC(char16_t c);
  // The glyphs of a zero-terminated text, the pen moving by each advance.
  void printStr(const char16_t* text);
  // Formats with wide-character conversions. Message text is never passed as the format.
  void Printf(const wchar_t* format, ...);
  void PrintfNC(const wchar_t* format, ...);
  void Clear();
  void ClearNC();
  // Advance width in the drawer's font and size; 0 measures U+3042.
  int GetGlyphWidth(char16_t c) override;
  void setTarget(tovix2d::Node* node);
  void setFontSize(float size);
  void Draw(int screen);

  // Free units of the first text buffer.
  int RemainSize() const;
  // The glyph container under the target (none without a target), for tests and the engine.
  tovix2d::Node* Container() const;
  Vop::Mobile::Color8 CurrentColor() const;

private:
  std::unique_ptr<Impl> m_impl;
};

// The older font interface: nothing to load or free.
class GameFont {
public:
  int Init() { return 0; }
  void Exit() {}
  void LoadFont(int /*id*/, int /*flag*/) {}
  void UnloadFont(int /*id*/) {}
};
