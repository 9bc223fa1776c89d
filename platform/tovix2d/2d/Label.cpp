/*
 * Turns a string into placed letters for one of three font sources, then hands them to the
 * renderer as text or textured quads. Setters that affect measurement store their value and run
 * updateContent, which measures through Metrics, lays out with layoutAt, repeats at smaller scales
 * for shrinking overflow, and finally moves the letter sprites. Drawing measures nothing again: it
 * reads the letter rectangles and render scale left by the last layout. A setter that changes an
 * input of the layout must therefore end in updateContent, or the drawn text and content size stay
 * stale.
 */
#include "tovix2d/2d/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tovix2d/2d/BMFontConfiguration.h"
#include "tovix2d/2d/FontFreeType.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/StringUtils.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/renderer/Renderer.h"
#include "tovix2d/renderer/TextureCache.h"

namespace tovix2d {

namespace {

// Slack in points for comparisons against a limit, so that rounding in summed advances does not
// break a line that just fits: with a limit of 100, 100.005 fits and 100.02 does not.
constexpr float kEpsilon = 0.01f;

// The line break is left out because layoutAt handles it before it forms words.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Each of these characters is a word of its own in layoutAt, so a line can break on either side of
// it without a space.
bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

}  // namespace

// How the current font measures, at the label's own size.
struct Label::Metrics {
  // Borrowed from the label's shared pointers for the length of one updateContent call. When both
  // fonts are set, this one wins.
  FontFreeType* font = nullptr;
  const BMFontConfiguration* bmFont = nullptr;
  // Label size over the size the bitmap font was made at: 48 over 32 gives 1.5.
  float bmScale = 1.0f;
  float lineHeight = 0.0f;

  // A FreeType font always answers true, since a character it lacks is measured as a box; a bitmap
  // font answers false for a missing glyph and leaves the advance untouched, so the caller has to
  // reset it.
  bool measure(char32_t c, float& advance) const {
    if (font) {
      advance = font->getGlyph(c).advance;
      return true;
    }
    if (bmFont) {
      const auto* g = bmFont->getGlyph(c);
      if (!g) return false;
      advance = g->xAdvance * bmScale;
      return true;
    }
    return false;
  }
  float kerning(char32_t a, char32_t b) const {
    if (font) return font->getKerning(a, b);
    if (bmFont) return bmFont->getKerning(a, b) * bmScale;
    return 0.0f;
  }
};

Label* Label::create() { return createAutoreleased<Label>(); }

// A missing font does not make this fail, unlike the TrueType and bitmap variants. Alignment and
// dimensions are stored before the font and text are set, because those two calls run the layout
// that reads them.
Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return createAutoreleasedBy<Label>([&](Label& l) {
    if (!l.init()) return false;
    l.m_systemFontName = font;
    l.m_systemFontSize = fontSize;
    l.m_hAlignment = hAlignment;
    l.m_vAlignment = vAlignment;
    l.m_labelWidth = dimensions.width;
    l.m_labelHeight = dimensions.height;
    // The box width doubles as the wrapping limit; 0 means that lines are not limited.
    l.m_maxLineWidth = dimensions.width;
    l.setSystemFontName(font);
    l.setString(text);
    return true;
  });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return createAutoreleasedBy<Label>([&](Label& l) {
    if (!l.init()) return false;
    l.m_hAlignment = hAlignment;
    l.m_vAlignment = vAlignment;
    l.m_labelWidth = dimensions.width;
    l.m_labelHeight = dimensions.height;
    l.m_maxLineWidth = dimensions.width;
    // The setter keeps an unreadable configuration and only reports it, so creation has to give up
    // here itself.
    if (!l.setTTFConfig(TTFConfig(fontFilePath, fontSize))) return false;
    l.setString(text);
    return true;
  });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            float maxLineWidth) {
  return createAutoreleasedBy<Label>([&](Label& l) {
    if (!l.init()) return false;
    l.m_hAlignment = hAlignment;
    l.m_maxLineWidth = maxLineWidth;
    if (!l.setTTFConfig(config)) return false;
    l.setString(text);
    return true;
  });
}

Label* Label::createWithBMFont(const std::string& bmfontPath, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth, const Vec2& imageOffset) {
  return createAutoreleasedBy<Label>([&](Label& l) {
    if (!l.init()) return false;
    l.m_hAlignment = hAlignment;
    l.m_maxLineWidth = maxLineWidth;
    if (!l.setBMFontFilePath(bmfontPath, imageOffset)) return false;
    l.setString(text);
    return true;
  });
}

Label::Label() = default;
Label::~Label() = default;

bool Label::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  // Loads a font at the default size at once, so a label made without any font call can already
  // measure text.
  setSystemFontName(m_systemFontName);
  return true;
}

// --- font ---

bool Label::setTTFConfig(const TTFConfig& config) {
  m_ttfConfig = config;
  m_labelType = LabelType::TTF;
  // Only one font source may stay set, because measuring and drawing choose by which pointer is
  // non-null and not by label type.
  m_bmFont.reset();
  m_font = FontFreeType::create(config.fontFilePath, config.fontSize);
  m_outlineSize = static_cast<float>(std::max(0, config.outlineSize));
  // A size of 0 leaves the current effect as it was; draw tests the size as well before it
  // outlines.
  if (m_outlineSize > 0) m_currentEffect = LabelEffect::OUTLINE;
  m_italics = config.italics;
  m_bold = config.bold;
  m_underline = config.underline;
  m_strikethrough = config.strikethrough;
  // Runs for an unreadable font too: the letters become invalid and the sizes of the former font
  // do not linger.
  updateContent();
  return m_font != nullptr;
}

bool Label::setBMFontFilePath(const std::string& bmfontFilePath, const Vec2&, float fontSize) {
  std::shared_ptr<BMFontConfiguration> config = BMFontConfiguration::create(bmfontFilePath);
  // Both checks come before the first member changes, so on failure the label keeps its former
  // font and layout.
  if (!config) return false;
  if (TextureCache::getInstance()->addImage(config->getAtlasName()) == nullptr) return false;
  m_bmFont = config;
  m_bmFontPath = bmfontFilePath;
  // No size given means the font's own size, which makes the glyph scale 1.
  m_bmFontSize = fontSize > 0 ? fontSize : config->getFontSize();
  // Must be cleared, since a FreeType font would take precedence over the bitmap font in Metrics
  // and in draw.
  m_font.reset();
  m_labelType = LabelType::BMFONT;
  updateContent();
  return true;
}

void Label::setBMFontSize(float fontSize) {
  // Written as a negated comparison so that NaN is refused along with 0 and negative sizes; the
  // second test refuses infinity.
  if (!(fontSize > 0) || !std::isfinite(fontSize)) return;
  m_bmFontSize = fontSize;
  updateContent();
}

void Label::setSystemFontName(const std::string& fontName) {
  m_systemFontName = fontName;
  // For other label types the name is only remembered and the font in use is not disturbed.
  if (m_labelType != LabelType::STRING_TEXTURE) return;
  // A font file of that name is used when there is one; platform font names fall back.
  const bool isFile = !fontName.empty() && FileUtils::getInstance()->isFileExist(fontName);
  m_font = FontFreeType::create(isFile ? fontName : FontFreeType::getSystemFontFile(), m_systemFontSize);
  updateContent();
}

void Label::setSystemFontSize(float fontSize) {
  m_systemFontSize = fontSize;
  // A font object is tied to one size, so a new size needs a new lookup; setting the same name
  // again does that and lays the text out.
  if (m_labelType == LabelType::STRING_TEXTURE) setSystemFontName(m_systemFontName);
}

bool Label::hasFont() const { return m_font != nullptr || m_bmFont != nullptr; }

float Label::fontSizeOfType() const {
  switch (m_labelType) {
    case LabelType::TTF: return m_ttfConfig.fontSize;
    case LabelType::BMFONT: return m_bmFontSize;
    default: return m_systemFontSize;
  }
}

// --- text ---

void Label::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  // Letter indices and the string length count these code points, line breaks included, not bytes:
  // a letter stored as two UTF-8 bytes is one entry.
  m_utf32 = StringUtils::UTF8ToUTF32Lenient(text);
  updateContent();
}

// --- look ---

void Label::setTextColor(const Color4B& color) { m_textColor = color; }

void Label::enableOutline(const Color4B& outlineColor, int outlineSize) {
  m_effectColor = Color4F(outlineColor);
  if (outlineSize >= 0) {
    m_outlineSize = static_cast<float>(outlineSize);
    // Keeps the configuration in step with the label, so reading it back and setting it again does
    // not lose the outline.
    if (m_labelType == LabelType::TTF) m_ttfConfig.outlineSize = outlineSize;
  }
  if (m_outlineSize > 0) m_currentEffect = LabelEffect::OUTLINE;
  // The outline adds a margin on each side of the text, so a new size changes the content size and
  // letter positions.
  updateContent();
}

void Label::enableShadow(const Color4B& shadowColor, const Size& offset, int blurRadius) {
  // No layout is needed here: the shadow takes no part in the content size.
  m_shadowEnabled = true;
  m_shadowColor = Color4F(shadowColor);
  m_shadowOffset = offset;
  m_shadowBlurRadius = static_cast<float>(blurRadius);
}

void Label::enableGlow(const Color4B& glowColor) {
  m_glowEnabled = true;
  m_glowColor = Color4F(glowColor);
  // The current effect holds a single value, so glow displaces the outline, which draw paints only
  // while OUTLINE is current.
  m_currentEffect = LabelEffect::GLOW;
}

// This flag and the three below are mirrored in the configuration and do not enter the layout, so
// nothing is measured again.
void Label::enableItalics() { m_italics = m_ttfConfig.italics = true; }
void Label::enableBold() { m_bold = m_ttfConfig.bold = true; }
void Label::enableUnderline() { m_underline = m_ttfConfig.underline = true; }
void Label::enableStrikethrough() { m_strikethrough = m_ttfConfig.strikethrough = true; }

void Label::disableEffect() { disableEffect(LabelEffect::ALL); }

void Label::disableEffect(LabelEffect effect) {
  const bool all = effect == LabelEffect::ALL;
  if (all || effect == LabelEffect::OUTLINE) {
    m_outlineSize = 0;
    m_ttfConfig.outlineSize = 0;
  }
  if (all || effect == LabelEffect::SHADOW) m_shadowEnabled = false;
  if (all || effect == LabelEffect::GLOW) m_glowEnabled = false;
  if (all || effect == LabelEffect::ITALICS) m_italics = m_ttfConfig.italics = false;
  if (all || effect == LabelEffect::BOLD) m_bold = m_ttfConfig.bold = false;
  if (all || effect == LabelEffect::UNDERLINE) m_underline = m_ttfConfig.underline = false;
  if (all || effect == LabelEffect::STRIKETHROUGH) m_strikethrough = m_ttfConfig.strikethrough = false;
  // Turning off an effect that is not the current one leaves the current one standing.
  if (all || effect == m_currentEffect) m_currentEffect = LabelEffect::NORMAL;
  updateContent();
}

// --- layout ---

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
  m_hAlignment = hAlignment;
  m_vAlignment = vAlignment;
  // Alignment is baked into the letter rectangles, so changing it needs a full layout.
  updateContent();
}

void Label::setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_vAlignment); }

void Label::setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(m_hAlignment, vAlignment); }

void Label::setMaxLineWidth(float maxLineWidth) {
  m_maxLineWidth = std::max(0.0f, maxLineWidth);
  updateContent();
}

void Label::setDimensions(float width, float height) {
  m_labelWidth = std::max(0.0f, width);
  m_labelHeight = std::max(0.0f, height);
  // Replaces a limit set by setMaxLineWidth; a width of 0 also lifts the limit.
  m_maxLineWidth = m_labelWidth;
  updateContent();
}

void Label::setOverflow(Overflow overflow) {
  m_overflow = overflow;
  // Wrapping stays on when another overflow mode is chosen later.
  if (overflow == Overflow::RESIZE_HEIGHT) m_enableWrap = true;
  updateContent();
}

void Label::enableWrap(bool enable) {
  m_enableWrap = enable;
  updateContent();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
  m_lineBreakWithoutSpace = breakWithoutSpace;
  updateContent();
}

void Label::setLineHeight(float height) {
  m_lineHeight = std::max(0.0f, height);
  updateContent();
}

float Label::getLineHeight() const {
  // An explicit line height does not apply to system fonts, which keep the height of the font.
  if (m_lineHeight > 0 && m_labelType != LabelType::STRING_TEXTURE) return m_lineHeight;
  if (m_font) return m_font->getLineHeight();
  // Scaled like the glyphs: a common height of 40 made at size 32 and shown at 48 gives 60.
  if (m_bmFont) return m_bmFont->getCommonHeight() * (m_bmFontSize / m_bmFont->getFontSize());
  return 0.0f;
}

void Label::setLineSpacing(float spacing) {
  m_lineSpacing = spacing;
  updateContent();
}

void Label::setAdditionalKerning(float space) {
  m_additionalKerning = space;
  updateContent();
}

float Label::getRenderingFontSize() const { return fontSizeOfType() * m_renderScale; }

// --- layout ---

void Label::updateContent() {
  Metrics metrics;
  metrics.font = m_font.get();
  metrics.bmFont = m_bmFont.get();
  if (m_bmFont && m_bmFont->getFontSize() > 0) metrics.bmScale = m_bmFontSize / m_bmFont->getFontSize();
  metrics.lineHeight = getLineHeight();

  // The first pass is at full size, so text that fits is never shrunk, and the scale of an earlier
  // text does not carry over.
  m_renderScale = 1.0f;
  layoutAt(1.0f, metrics);
  const bool bounded = m_labelWidth > 0 || m_labelHeight > 0;
  if (m_overflow == Overflow::SHRINK && bounded && !fits()) {
    float lo = 0.0f;
    float hi = 1.0f;
    // Halves the range between a scale that fits and one that does not. If 0.6 is the limit, 0.5
    // fits, 0.75 and 0.625 do not, 0.5625 fits, and so on; twenty rounds narrow the range to about
    // a millionth.
    for (int i = 0; i < 20; ++i) {
      const float mid = (lo + hi) / 2.0f;
      layoutAt(mid, metrics);
      if (fits()) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    m_renderScale = lo;
    // The last scale tried may have been one that did not fit, so the layout is made again at the
    // best fitting one.
    layoutAt(lo, metrics);
  }
  // Has to come last, since the sprites copy the final rectangles.
  updateLetterSprites();
}

bool Label::fits() const {
  // While wrapping, layoutAt already breaks lines at the limit, so only the height can show that
  // the text is too large.
  const bool wrapping = m_enableWrap && m_maxLineWidth > 0;
  if (m_labelWidth > 0 && !wrapping && m_textWidth > m_labelWidth + kEpsilon) return false;
  if (m_labelHeight > 0 && m_textHeight > m_labelHeight + kEpsilon) return false;
  return true;
}

// Works in two passes. The first breaks lines and gives each letter an x counted from the start of
// its line; the second, once line widths and total height are known, shifts letters to their
// aligned place in the label.
void Label::layoutAt(float scale, const Metrics& metrics) {
  const std::size_t n = m_utf32.size();
  const float lineHeight = metrics.lineHeight * scale;
  const float maxWidth = m_maxLineWidth;
  const bool wrapping = m_enableWrap && maxWidth > 0;
  m_letters.assign(n, LetterInfo());
  m_lineWidths.assign(1, 0.0f);

  int line = 0;
  float x = 0.0f;
  char32_t previous = 0;
  auto advanceOf = [&](std::size_t i, float& advance) {
    if (!metrics.measure(m_utf32[i], advance)) {
      advance = 0;
      return false;
    }
    // Additional kerning is not scaled: an advance of 20 at scale 0.5 with 2 extra gives 12.
    advance = advance * scale + m_additionalKerning;
    return true;
  };
  auto newLine = [&] {
    ++line;
    m_lineWidths.push_back(0.0f);
    x = 0.0f;
    // Zero means no left neighbour, so no kerning is applied across a line break.
    previous = 0;
  };
  auto place = [&](std::size_t i, bool countWidth) {
    float advance = 0;
    const bool valid = advanceOf(i, advance);
    // Kerning moves the start of the letter and is not part of its rectangle's width.
    if (valid && previous != 0) x += metrics.kerning(previous, m_utf32[i]) * scale;
    LetterInfo& l = m_letters[i];
    l.character = m_utf32[i];
    l.valid = valid;
    l.lineIndex = line;
    l.rect = Rect(x, 0, advance, lineHeight);
    x += advance;
    // The maximum keeps the width already reached when strongly negative additional kerning moves
    // x backwards.
    if (countWidth) m_lineWidths[static_cast<std::size_t>(line)] = std::max(m_lineWidths[static_cast<std::size_t>(line)], x);
    previous = valid ? m_utf32[i] : 0;
  };

  std::size_t i = 0;
  while (i < n) {
    const char32_t c = m_utf32[i];
    if (c == U'\n') {
      m_letters[i].character = c;
      m_letters[i].lineIndex = line;
      newLine();
      ++i;
      continue;
    }
    // Such a character forms a word alone; others are gathered up to the next space, CJK character
    // or line break, so "ab cd" becomes "ab", " " and "cd".
    const bool single = isSpace(c) || isCjk(c) || m_lineBreakWithoutSpace;
    std::size_t j = i + 1;
    if (!single) {
      while (j < n && m_utf32[j] != U'\n' && !isSpace(m_utf32[j]) && !isCjk(m_utf32[j])) ++j;
    }
    float wordWidth = 0;
    for (std::size_t k = i; k < j; ++k) {
      float a = 0;
      advanceOf(k, a);
      wordWidth += a;
    }
    // With a limit of 100, x at 70 and a word of 40, the sum of 110 moves the word down. At the
    // start of a line x is 0 and the word stays, as moving it would only leave an empty line.
    if (wrapping && x > 0 && x + wordWidth > maxWidth + kEpsilon) {
      if (isSpace(c)) {
        // A space at the break stays at the end of its line without widening it.
        place(i, false);
        newLine();
        // Only this one space is absorbed; a second one would begin the new line and take up width
        // there.
        i = j;
        continue;
      }
      newLine();
    }
    // A word too long for a whole line is broken between letters, with at least one letter on each
    // line however narrow the limit.
    if (wrapping && wordWidth > maxWidth + kEpsilon) {
      for (std::size_t k = i; k < j; ++k) {
        float a = 0;
        advanceOf(k, a);
        if (x > 0 && x + a > maxWidth + kEpsilon) newLine();
        place(k, true);
      }
    } else {
      for (std::size_t k = i; k < j; ++k) place(k, true);
    }
    i = j;
  }

  // A trailing line break counts the empty line after it, so "a\n" has two lines, while empty text
  // has none.
  m_numberOfLines = n == 0 ? 0 : line + 1;
  if (n == 0) m_lineWidths.clear();
  m_textWidth = 0;
  for (float w : m_lineWidths) m_textWidth = std::max(m_textWidth, w);
  // Spacing goes only between lines and is not scaled: three lines of 20 with a spacing of 5 give
  // 70.
  m_textHeight = m_numberOfLines > 0
                     ? static_cast<float>(m_numberOfLines) * lineHeight + static_cast<float>(m_numberOfLines - 1) * m_lineSpacing
                     : 0.0f;

  const float outline = m_outlineSize > 0 ? m_outlineSize : 0.0f;
  const float width = m_labelWidth > 0 ? m_labelWidth : m_textWidth + 2 * outline;
  const float height =
      m_labelHeight > 0 && m_overflow != Overflow::RESIZE_HEIGHT ? m_labelHeight : m_textHeight + 2 * outline;
  // Upper edge of the first line, with y pointing up. Centred text 40 high in a box of 100 gets
  // (100 + 40) / 2 = 70, leaving 30 above and below.
  float top;
  switch (m_vAlignment) {
    case TextVAlignment::CENTER: top = (height + m_textHeight) / 2.0f; break;
    case TextVAlignment::BOTTOM: top = m_textHeight + outline; break;
    default: top = height - outline; break;
  }
  const bool clamp = m_overflow == Overflow::CLAMP && (m_labelWidth > 0 || m_labelHeight > 0);
  for (LetterInfo& l : m_letters) {
    const auto lineIndex = static_cast<std::size_t>(l.lineIndex);
    const float lineWidth = lineIndex < m_lineWidths.size() ? m_lineWidths[lineIndex] : 0.0f;
    float left;
    switch (m_hAlignment) {
      case TextHAlignment::CENTER: left = (width - lineWidth) / 2.0f; break;
      case TextHAlignment::RIGHT: left = width - lineWidth - outline; break;
      default: left = outline; break;
    }
    // Lower edge of the letter's line: with top at 70, line height 20 and spacing 5, the first
    // line lies at 50 and the second at 25.
    const float y = top - static_cast<float>(l.lineIndex + 1) * lineHeight - static_cast<float>(l.lineIndex) * m_lineSpacing;
    l.rect.origin = Vec2(left + l.rect.origin.x, y);
    l.visible = l.valid;
    if (clamp && l.valid) {
      // A letter must lie wholly inside the box; one that is partly outside is hidden, not cut.
      l.visible = l.rect.getMinX() >= -kEpsilon && l.rect.getMaxX() <= width + kEpsilon &&
                  l.rect.getMinY() >= -kEpsilon && l.rect.getMaxY() <= height + kEpsilon;
    }
  }
  setContentSize(Size(width, height));
}

void Label::updateLetterSprites() {
  for (auto it = m_letterSprites.begin(); it != m_letterSprites.end();) {
    const auto index = static_cast<std::size_t>(it->first);
    Sprite* sprite = it->second.get();
    // Sprites are bound to an index, not to a character, so after a text change a sprite follows
    // whatever letter now has its index. It is dropped when that letter is gone or cannot be
    // measured, or when the sprite has left this label.
    if (index >= m_letters.size() || !m_letters[index].valid || sprite->getParent() != this) {
      if (sprite->getParent() == this) removeChild(sprite, true);
      it = m_letterSprites.erase(it);
      continue;
    }
    const LetterInfo& l = m_letters[index];
    sprite->setContentSize(l.rect.size);
    sprite->setPosition(Vec2(l.rect.getMidX(), l.rect.getMidY()));
    // Overwrites a visibility set by the holder of the sprite, which therefore lasts only until
    // the next layout.
    sprite->setVisible(l.visible);
    ++it;
  }
}

Sprite* Label::getLetter(int letterIndex) {
  if (letterIndex < 0 || static_cast<std::size_t>(letterIndex) >= m_letters.size()) return nullptr;
  const LetterInfo& l = m_letters[static_cast<std::size_t>(letterIndex)];
  if (!l.valid) return nullptr;
  auto it = m_letterSprites.find(letterIndex);
  if (it != m_letterSprites.end()) {
    if (it->second->getParent() == this) return it->second.get();
    // A sprite that was removed from the label is forgotten, and a new one takes its place below.
    m_letterSprites.erase(it);
  }
  RefPtr<Sprite> sprite(Sprite::create());
  if (!sprite) return nullptr;
  sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  sprite->setContentSize(l.rect.size);
  sprite->setPosition(Vec2(l.rect.getMidX(), l.rect.getMidY()));
  sprite->setVisible(l.visible);
  addChild(sprite.get());
  m_letterSprites[letterIndex] = sprite;
  return sprite.get();
}

void Label::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
  if (!renderer || !hasFont() || m_utf32.empty()) return;
  // Outside recording, the label only counts as one draw call and builds no glyphs.
  if (!renderer->isRecording()) {
    renderer->addDrawCall();
    return;
  }
  if (!m_font) {
    drawBitmapFont(renderer, transform);
    return;
  }
  const float scale = m_renderScale;
  // Serves to centre the font in its line box: a natural height of 24 in a box of 30 lowers the
  // baseline by 3.
  const float naturalLine = m_font->getLineHeight() * scale;
  std::vector<RenderGlyph> glyphs;
  glyphs.reserve(m_letters.size());
  for (std::size_t i = 0; i < m_letters.size(); ++i) {
    const LetterInfo& l = m_letters[i];
    if (!l.visible || isSpace(l.character)) continue;
    // A letter sprite handed out decides whether its letter shows.
    auto sprite = m_letterSprites.find(static_cast<int>(i));
    if (sprite != m_letterSprites.end() && !sprite->second->isVisible()) continue;
    // The font's own line sits in the middle of a taller or shorter line box.
    const float baseline = l.rect.getMaxY() - m_font->getAscender() * scale - (l.rect.size.height - naturalLine) / 2.0f;
    glyphs.push_back(RenderGlyph{l.character, l.rect.getMinX(), baseline});
  }
  // Multiplies two channels as fractions of 255, rounded to the nearest: 128 by 128 gives 64, and
  // 255 leaves the other value unchanged.
  const auto times = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
  RenderCommand c;
  c.globalZ = m_globalZOrder;
  c.transform = transform;
  c.fontFile = m_font->getFontFile();
  c.fontSize = m_font->getFontSize() * scale;
  c.textColor = Color4B(times(m_textColor.r, m_displayedColor.r), times(m_textColor.g, m_displayedColor.g),
                        times(m_textColor.b, m_displayedColor.b), times(m_textColor.a, m_displayedOpacity));
  if (m_currentEffect == LabelEffect::OUTLINE && m_outlineSize > 0) {
    const Color4B outline(m_effectColor);
    // The outline, like the shadow below, fades with the node's opacity but is not tinted by its
    // colour.
    c.outlineColor = Color4B(outline.r, outline.g, outline.b, times(outline.a, m_displayedOpacity));
    c.outlineSize = m_outlineSize * scale;
  }
  if (m_shadowEnabled) {
    const Color4B shadow(m_shadowColor);
    c.shadowColor = Color4B(shadow.r, shadow.g, shadow.b, times(shadow.a, m_displayedOpacity));
    c.shadowOffset = Vec2(m_shadowOffset.width, m_shadowOffset.height);
  }
  renderer->addText(std::move(c), glyphs);
}

// Each letter is its rectangle of the font's page texture, placed from the top of its line.
void Label::drawBitmapFont(Renderer* renderer, const Mat4& transform) {
  if (!m_bmFont || m_bmFont->getFontSize() <= 0 || m_bmFont->getPageFiles().empty()) return;
  const float scale = m_bmFontSize / m_bmFont->getFontSize() * m_renderScale;
  const std::string& atlas = m_bmFont->getAtlasName();
  // Keeps the trailing slash. Without a slash, the search result plus one wraps to 0 and the
  // folder is empty.
  const std::string folder = atlas.substr(0, atlas.find_last_of('/') + 1);
  std::vector<RenderVertex> vertices;
  std::vector<unsigned short> indices;
  Texture2D* current = nullptr;
  // Sends the gathered quads as one batch with the blend mode of their texture, so it has to run
  // before the current texture changes.
  auto flush = [&] {
    if (current && !indices.empty()) {
      const bool premultiplied = current->hasPremultipliedAlpha();
      renderer->addTriangles(current, premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED,
                             m_globalZOrder, vertices.data(), vertices.size(), indices.data(), indices.size());
    }
    vertices.clear();
    indices.clear();
  };
  for (std::size_t i = 0; i < m_letters.size(); ++i) {
    const LetterInfo& l = m_letters[i];
    if (!l.visible) continue;
    auto sprite = m_letterSprites.find(static_cast<int>(i));
    if (sprite != m_letterSprites.end() && !sprite->second->isVisible()) continue;
    const BMFontConfiguration::Glyph* g = m_bmFont->getGlyph(l.character);
    // A glyph without an area, such as a space, has an advance but nothing to draw.
    if (g == nullptr || g->rect.size.width <= 0 || g->rect.size.height <= 0) continue;
    const auto page = static_cast<std::size_t>(g->page);
    if (page >= m_bmFont->getPageFiles().size()) continue;
    Texture2D* texture = TextureCache::getInstance()->addImage(page == 0 ? atlas : folder + m_bmFont->getPageFiles()[page]);
    if (texture == nullptr || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) continue;
    // Indices are 16 bits wide: at 65532 vertices another quad would make 65536, so a new batch
    // starts.
    if (texture != current || vertices.size() + 4 > 65535) {
      flush();
      current = texture;
    }
    Color4B c(m_displayedColor, m_displayedOpacity);
    // Premultiplied blending expects colour already scaled by alpha: 200 at alpha 128 becomes 100.
    if (texture->hasPremultipliedAlpha()) {
      c.r = static_cast<std::uint8_t>(c.r * c.a / 255);
      c.g = static_cast<std::uint8_t>(c.g * c.a / 255);
      c.b = static_cast<std::uint8_t>(c.b * c.a / 255);
    }
    const float x0 = l.rect.getMinX() + g->xOffset * scale;
    // The font counts its offset down from the line's top while y points up, hence the
    // subtraction. A top of 60, offset 4, height 20 and scale 1.5 put the glyph between 54 and 24.
    const float y1 = l.rect.getMaxY() - g->yOffset * scale;
    const float x1 = x0 + g->rect.size.width * scale;
    const float y0 = y1 - g->rect.size.height * scale;
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    const float u0 = g->rect.getMinX() / tw, u1 = g->rect.getMaxX() / tw;
    const float v0 = g->rect.getMinY() / th, v1 = g->rect.getMaxY() / th;
    const auto base = static_cast<unsigned short>(vertices.size());
    // Corners go in as top left, bottom left, top right, bottom right, already transformed because
    // addTriangles is given no matrix. The upper corners take the smaller v, as the font's
    // rectangles count rows from the top.
    vertices.push_back({transform.transformPoint(Vec2(x0, y1)), c, {u0, v0}});
    vertices.push_back({transform.transformPoint(Vec2(x0, y0)), c, {u0, v1}});
    vertices.push_back({transform.transformPoint(Vec2(x1, y1)), c, {u1, v0}});
    vertices.push_back({transform.transformPoint(Vec2(x1, y0)), c, {u1, v1}});
    // Two triangles, 0-1-2 and 3-2-1, share the diagonal and wind the same way.
    indices.insert(indices.end(), {base, static_cast<unsigned short>(base + 1), static_cast<unsigned short>(base + 2),
                                   static_cast<unsigned short>(base + 3), static_cast<unsigned short>(base + 2),
                                   static_cast<unsigned short>(base + 1)});
  }
  // Sends the last batch, which no change of texture has flushed.
  flush();
}

}  // namespace tovix2d
