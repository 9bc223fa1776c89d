/*
 * Prints text onto a target node glyph by glyph through a Corvane::Message widget. Position and
 * colour are kept in Impl and reach the widget only when something is printed. Strings and
 * formatted text end in Impl::print, which advances the pen by the same measure that GetGlyphWidth
 * returns, so callers can work out a line's width beforehand. The NC variants draw through the
 * same widget.
 */
#include "Script/GameFontDirect.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <string>
#include <vector>

#include "Corvane/Menu/Message.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace {

using Vop::Mobile::Color8;

// Also the limit of formatted text: 511 wide characters and the closing zero.
constexpr int kBufferUnits = 512;
// The outline the message widget gives every glyph.
constexpr int kOutline = 2;

// Message colour c is entry 2c + 1; the even entries are transparent.
const Color8 kColorTbl[16] = {
    Color8(0, 0, 0, 0), Color8(255, 255, 255, 255), Color8(0, 0, 0, 0), Color8(144, 144, 144, 255),
    Color8(0, 0, 0, 0), Color8(255, 250, 20, 255),  Color8(0, 0, 0, 0), Color8(255, 0, 0, 255),
    Color8(0, 0, 0, 0), Color8(0, 200, 87, 255),    Color8(0, 0, 0, 0), Color8(128, 64, 0, 255),
    Color8(0, 0, 0, 0), Color8(41, 202, 255, 255),  Color8(0, 0, 0, 0), Color8(237, 74, 132, 255),
};

tovix2d::Color4B toEngine(Color8 c) { return tovix2d::Color4B(c.GetR(), c.GetG(), c.GetB(), c.GetA()); }

struct TextBuffer {
  std::vector<char16_t> units = std::vector<char16_t>(kBufferUnits, 0);
  int end = 0;
  void clear() {
    end = 0;
    units[0] = 0;
  }
  int remain() const { return kBufferUnits - end; }
};

}  // namespace

class GameFontDirect::Impl {
public:
  Impl() : m_message(Corvane::Message::create()) {}

  void setTarget(tovix2d::Node* node) { m_message->setTarget(node); }

  void removeGlyphs() { m_message->clear(); }

  void applyPen() {
    // Only -1 in both means that no position is waiting; (-1, 20) still moves the pen.
    if (m_pendingX == -1 && m_pendingY == -1) return;
    m_message->setDrawPosition(tovix2d::Vec2(static_cast<float>(m_pendingX), static_cast<float>(m_pendingY)));
    // A position is used once, so the next print goes on from the widget's own pen.
    m_pendingX = -1;
    m_pendingY = -1;
  }

  void addGlyph(char16_t c) {
    // Set for each glyph, so a colour change affects later glyphs and leaves printed ones alone.
    m_message->setTextColor(toEngine(m_color));
    m_message->printOne(c);
  }

  // A glyph's advance: its label's width without the outline on either side, which the next
  // glyph's outline covers (with it the letters of a line stood apart). Whole pixels, so a
  // printed line is as wide as measured.
  int measure(char16_t c) { return std::max(0, static_cast<int>(m_message->getGlyphWidth(c)) - 2 * kOutline); }

  // Glyph by glyph rather than the widget's own string print, whose advance keeps the outline.
  void print(const char16_t* text) {
    // Runs even for null or empty text, so a waiting position still takes effect.
    applyPen();
    for (std::size_t i = 0; text != nullptr && text[i] != 0; ++i) {
      addGlyph(text[i]);
      tovix2d::Vec2 pen = m_message->getDrawPosition();
      // A glyph 20 wide measures 16 without its outlines, so a pen at x 100 moves to 116.
      pen.x += static_cast<float>(measure(text[i]));
      m_message->setDrawPosition(pen);
    }
  }

  void setFontSize(float size) {
    // Changes a copy of the current settings, so everything but the size stays as it was.
    tovix2d::TTFConfig config = m_message->getTTFConfig();
    config.fontSize = size;
    m_message->setTTFConfig(config);
  }

  tovix2d::RefPtr<Corvane::Message> m_message;
  TextBuffer m_buffers[2];
  Color8 m_color = Color8(255, 255, 255, 255);
  // Starts at 0 and not -1, so a first print without SetPosition begins at the origin.
  int m_pendingX = 0;
  int m_pendingY = 0;
};

GameFontDirect::GameFontDirect() : m_impl(std::make_unique<Impl>()) {
  m_impl->m_buffers[0].clear();
  m_impl->m_buffers[1].clear();
}

GameFontDirect::~GameFontDirect() {
  // The widget is reference counted and may outlive this object, so its target is cleared first.
  m_impl->setTarget(nullptr);
}

void GameFontDirect::SetPosition(int x, int y) {
  m_impl->m_pendingX = x;
  m_impl->m_pendingY = y;
}

void GameFontDirect::SetColor(Color8 colour) { m_impl->m_color = colour; }
void GameFontDirect::SetColorDirect(Color8 colour) { m_impl->m_color = colour; }
void GameFontDirect::SetColor(int index) { m_impl->m_color = getColorTBL(index); }

// Takes a table entry, not a message colour: message colour 3 is entry 7, red. An index outside 0
// to 15 gives a default Color8.
Color8 GameFontDirect::getColorTBL(int index) { return index >= 0 && index < 16 ? kColorTbl[index] : Color8(); }

// Recolours the labels already printed as well; without a glyph node the colour still holds for
// later glyphs.
void GameFontDirect::SetColorInstantly(Color8 colour) {
  m_impl->m_color = colour;
  tovix2d::Node* glyphs = m_impl->m_message->getGlyphNode();
  if (glyphs == nullptr) return;
  for (tovix2d::Node* child : glyphs->getChildren()) {
    if (auto* label = dynamic_cast<tovix2d::Label*>(child)) label->setTextColor(toEngine(colour));
  }
}

// Adds no measured advance as printStr does; a caller who wants the same spacing sets the position
// for each glyph.
void GameFontDirect::printOne(char16_t c) {
  m_impl->applyPen();
  m_impl->addGlyph(c);
}

void GameFontDirect::printOneNC(char16_t c) { printOne(c); }

void GameFontDirect::printStr(const char16_t* text) { m_impl->print(text); }

namespace {

std::u16string format(const wchar_t* fmt, va_list args) {
  std::vector<wchar_t> out(kBufferUnits, 0);
  std::vswprintf(out.data(), out.size(), fmt, args);
  std::u16string text;
  // The size bound ends the loop even if the formatted text has no closing zero.
  for (std::size_t i = 0; i < out.size() && out[i] != 0; ++i) {
    const uint32_t c = static_cast<uint32_t>(out[i]);
    // Where wchar_t has 32 bits, a character above 0xFFFF is split into a surrogate pair: 0x1F600
    // becomes 0xD83D 0xDE00.
    if (c >= 0x10000) {
      text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(c));
    }
  }
  return text;
}

}  // namespace

void GameFontDirect::Printf(const wchar_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::u16string text = format(fmt, args);
  va_end(args);
  printStr(text.c_str());
}

void GameFontDirect::PrintfNC(const wchar_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::u16string text = format(fmt, args);
  va_end(args);
  printStr(text.c_str());
}

void GameFontDirect::Clear() {
  m_impl->m_buffers[0].clear();
  m_impl->removeGlyphs();
}

// Resets only the second buffer, but removes the glyphs of both variants, since they share one
// widget.
void GameFontDirect::ClearNC() {
  m_impl->m_buffers[1].clear();
  m_impl->removeGlyphs();
}

int GameFontDirect::GetGlyphWidth(char16_t c) { return m_impl->measure(c); }

void GameFontDirect::setTarget(tovix2d::Node* node) { m_impl->setTarget(node); }

void GameFontDirect::setFontSize(float size) { m_impl->setFontSize(size); }

void GameFontDirect::Draw(int /*screen*/) {}

int GameFontDirect::RemainSize() const { return m_impl->m_buffers[0].remain(); }

// Check for null before use, as SetColorInstantly does.
tovix2d::Node* GameFontDirect::Container() const { return m_impl->m_message->getGlyphNode(); }

Color8 GameFontDirect::CurrentColor() const { return m_impl->m_color; }
