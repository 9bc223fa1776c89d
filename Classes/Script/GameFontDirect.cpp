#include "Script/GameFontDirect.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <string>
#include <vector>

#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"
#include "Text/Utf16String.h"

namespace {

using Vop::Mobile::Color8;

constexpr int kBufferUnits = 512;
constexpr float kFontSize = 26.0f;
constexpr int kOutline = 2;
constexpr const char* kFontFile = "2D/font/TBUDRGothicH.ttf";

// Message colour c is entry 2c + 1; the even entries are transparent.
const Color8 kColorTbl[16] = {
    Color8(0, 0, 0, 0), Color8(255, 255, 255, 255), Color8(0, 0, 0, 0), Color8(144, 144, 144, 255),
    Color8(0, 0, 0, 0), Color8(255, 250, 20, 255),  Color8(0, 0, 0, 0), Color8(255, 0, 0, 255),
    Color8(0, 0, 0, 0), Color8(0, 200, 87, 255),    Color8(0, 0, 0, 0), Color8(128, 64, 0, 255),
    Color8(0, 0, 0, 0), Color8(41, 202, 255, 255),  Color8(0, 0, 0, 0), Color8(237, 74, 132, 255),
};

// A glyph's advance: its label's width without the outline on either side, which the next
// glyph's outline covers (with it the letters of a line stood apart).
int advanceOf(const tovix2d::Label& label) {
  return std::max(0, static_cast<int>(label.getContentSize().width) - 2 * kOutline);
}

tovix2d::Color4B toEngine(Color8 c) { return tovix2d::Color4B(c.GetR(), c.GetG(), c.GetB(), c.GetA()); }

std::string utf8Of(char16_t c) {
  const char16_t text[2] = {c, 0};
  return Corvane::Utility::String::toUtf8(text);
}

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
  Impl() : m_config(kFontFile, kFontSize) { m_config.outlineSize = kOutline; }

  void setTarget(tovix2d::Node* node) {
    removeGlyphs();
    if (m_container != nullptr) m_container->removeFromParent();
    m_container = nullptr;
    if (node == nullptr) return;
    m_container = tovix2d::Node::create();
    node->addChild(m_container.get());
  }

  void removeGlyphs() {
    if (m_container != nullptr) m_container->removeAllChildren();
  }

  void applyPen() {
    if (m_pendingX == -1 && m_pendingY == -1) return;
    m_penX = static_cast<float>(m_pendingX);
    m_penY = static_cast<float>(m_pendingY);
    m_pendingX = -1;
    m_pendingY = -1;
  }

  // One label at the pen; its advance.
  float addGlyph(char16_t c) {
    tovix2d::Label* label = tovix2d::Label::createWithTTF(m_config, utf8Of(c));
    if (label == nullptr) return 0;
    label->setTextColor(toEngine(m_color));
    label->setAnchorPoint(tovix2d::Vec2(0, 0.5f));
    label->setPosition(m_penX, m_penY);
    // Whole pixels, as GetGlyphWidth measures, so a printed line is as wide as measured.
    const float width = static_cast<float>(advanceOf(*label));
    if (m_container != nullptr) m_container->addChild(label);
    return width;
  }

  int measure(char16_t c) {
    tovix2d::Label* label = tovix2d::Label::createWithTTF(m_config, utf8Of(c == 0 ? char16_t(0x3042) : c));
    return label != nullptr ? advanceOf(*label) : 0;
  }

  void print(const char16_t* text) {
    applyPen();
    for (std::size_t i = 0; text != nullptr && text[i] != 0; ++i) m_penX += addGlyph(text[i]);
  }

  tovix2d::TTFConfig m_config;
  tovix2d::RefPtr<tovix2d::Node> m_container;
  TextBuffer m_buffers[2];
  Color8 m_color = Color8(255, 255, 255, 255);
  int m_pendingX = 0;
  int m_pendingY = 0;
  float m_penX = 0;
  float m_penY = 0;
};

GameFontDirect::GameFontDirect() : m_impl(std::make_unique<Impl>()) {
  m_impl->m_buffers[0].clear();
  m_impl->m_buffers[1].clear();
}

GameFontDirect::~GameFontDirect() {
  m_impl->setTarget(nullptr);
}

void GameFontDirect::SetPosition(int x, int y) {
  m_impl->m_pendingX = x;
  m_impl->m_pendingY = y;
}

void GameFontDirect::SetColor(Color8 colour) { m_impl->m_color = colour; }
void GameFontDirect::SetColorDirect(Color8 colour) { m_impl->m_color = colour; }
void GameFontDirect::SetColor(int index) { m_impl->m_color = getColorTBL(index); }

Color8 GameFontDirect::getColorTBL(int index) { return index >= 0 && index < 16 ? kColorTbl[index] : Color8(); }

void GameFontDirect::SetColorInstantly(Color8 colour) {
  m_impl->m_color = colour;
  if (m_impl->m_container == nullptr) return;
  for (tovix2d::Node* child : m_impl->m_container->getChildren()) {
    if (auto* label = dynamic_cast<tovix2d::Label*>(child)) label->setTextColor(toEngine(colour));
  }
}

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
  for (std::size_t i = 0; i < out.size() && out[i] != 0; ++i) {
    const uint32_t c = static_cast<uint32_t>(out[i]);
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

void GameFontDirect::ClearNC() {
  m_impl->m_buffers[1].clear();
  m_impl->removeGlyphs();
}

int GameFontDirect::GetGlyphWidth(char16_t c) { return m_impl->measure(c); }

void GameFontDirect::setTarget(tovix2d::Node* node) { m_impl->setTarget(node); }

void GameFontDirect::setFontSize(float size) { m_impl->m_config.fontSize = size; }

void GameFontDirect::Draw(int /*screen*/) {}

int GameFontDirect::RemainSize() const { return m_impl->m_buffers[0].remain(); }

tovix2d::Node* GameFontDirect::Container() const { return m_impl->m_container.get(); }

Color8 GameFontDirect::CurrentColor() const { return m_impl->m_color; }
