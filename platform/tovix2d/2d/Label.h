#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tovix2d/2d/LabelTypes.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {

class BMFontConfiguration;
class FontFreeType;
class Sprite;

// A node that shows text in a TrueType font, a bitmap font or a system font (measured with
// the system-font file of FontFreeType). Text is laid out for real: FreeType or the bitmap
// font gives every advance and kerning, lines break at "\n" and, with wrap on and a maximum
// line width, at word boundaries (or anywhere in CJK text and in a word longer than a line).
// The layout sets the content size (the dimensions when given; the text's extent plus the
// outline on each side otherwise) and the place of every letter; getLetter hands out a child
// sprite per letter that follows the layout. Nothing is rasterised.
class Label : public Node {
public:
  enum class LabelType { TTF, BMFONT, CHARMAP, STRING_TEXTURE };
  enum class Overflow { NONE = 0, CLAMP = 1, SHRINK = 2, RESIZE_HEIGHT = 3 };
  enum class LabelEffect { NORMAL, OUTLINE, SHADOW, GLOW, ITALICS, BOLD, UNDERLINE, STRIKETHROUGH, ALL };

  // One letter of the layout, in the label's space.
  struct LetterInfo {
    char32_t character = 0;
    // False for line breaks and for characters the font cannot measure.
    bool valid = false;
    // False for letters that overflow clamps away.
    bool visible = false;
    int lineIndex = 0;
    Rect rect;
  };

  static Label* create();
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                     TextVAlignment vAlignment = TextVAlignment::TOP);
  // None when the font cannot be read.
  static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                              const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                              TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0.0f);
  // None when the description or its texture cannot be read.
  static Label* createWithBMFont(const std::string& bmfontPath, const std::string& text,
                                 TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0.0f,
                                 const Vec2& imageOffset = Vec2::ZERO);

  Label();
  ~Label() override;
  bool init() override;

  // --- font ---
  // The configuration is kept even when its font cannot be read (false); the label then
  // measures nothing until a readable font is set.
  virtual bool setTTFConfig(const TTFConfig& config);
  const TTFConfig& getTTFConfig() const { return m_ttfConfig; }
  virtual bool setBMFontFilePath(const std::string& bmfontFilePath, const Vec2& imageOffset = Vec2::ZERO,
                                 float fontSize = 0.0f);
  const std::string& getBMFontFilePath() const { return m_bmFontPath; }
  virtual void setBMFontSize(float fontSize);
  float getBMFontSize() const { return m_bmFontSize; }
  virtual void setSystemFontName(const std::string& fontName);
  const std::string& getSystemFontName() const { return m_systemFontName; }
  virtual void setSystemFontSize(float fontSize);
  float getSystemFontSize() const { return m_systemFontSize; }
  LabelType getLabelType() const { return m_labelType; }
  // Whether the current font could be read, so that the layout measures real glyphs.
  bool hasFont() const;

  // --- text ---
  virtual void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  int getStringLength() const { return static_cast<int>(m_utf32.size()); }
  int getStringNumLines() const { return m_numberOfLines; }

  // --- look ---
  virtual void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return m_textColor; }
  // A negative size keeps the current outline size.
  virtual void enableOutline(const Color4B& outlineColor, int outlineSize = -1);
  virtual void enableShadow(const Color4B& shadowColor = Color4B::BLACK, const Size& offset = Size(2, -2),
                            int blurRadius = 0);
  virtual void enableGlow(const Color4B& glowColor);
  void enableItalics();
  void enableBold();
  void enableUnderline();
  void enableStrikethrough();
  virtual void disableEffect();
  virtual void disableEffect(LabelEffect effect);
  LabelEffect getLabelEffectType() const { return m_currentEffect; }
  float getOutlineSize() const { return m_outlineSize; }
  // The outline colour.
  Color4F getEffectColor() const { return m_effectColor; }
  bool isShadowEnabled() const { return m_shadowEnabled; }
  Size getShadowOffset() const { return m_shadowOffset; }
  float getShadowBlurRadius() const { return m_shadowBlurRadius; }
  Color4F getShadowColor() const { return m_shadowColor; }
  bool isGlowEnabled() const { return m_glowEnabled; }
  bool isItalics() const { return m_italics; }
  bool isBold() const { return m_bold; }
  bool isUnderline() const { return m_underline; }
  bool isStrikethrough() const { return m_strikethrough; }

  // --- layout ---
  void setAlignment(TextHAlignment hAlignment);
  void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
  void setHorizontalAlignment(TextHAlignment hAlignment);
  void setVerticalAlignment(TextVAlignment vAlignment);
  TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
  TextVAlignment getVerticalAlignment() const { return m_vAlignment; }
  void setMaxLineWidth(float maxLineWidth);
  float getMaxLineWidth() const { return m_maxLineWidth; }
  // A width above 0 also becomes the maximum line width.
  void setDimensions(float width, float height);
  Size getDimensions() const { return Size(m_labelWidth, m_labelHeight); }
  void setWidth(float width) { setDimensions(width, m_labelHeight); }
  void setHeight(float height) { setDimensions(m_labelWidth, height); }
  float getWidth() const { return m_labelWidth; }
  float getHeight() const { return m_labelHeight; }
  void setOverflow(Overflow overflow);
  Overflow getOverflow() const { return m_overflow; }
  void enableWrap(bool enable);
  bool isWrapEnabled() const { return m_enableWrap; }
  void setLineBreakWithoutSpace(bool breakWithoutSpace);
  // Above 0 replaces the font's line height (TrueType and bitmap fonts).
  void setLineHeight(float height);
  float getLineHeight() const;
  void setLineSpacing(float spacing);
  float getLineSpacing() const { return m_lineSpacing; }
  void setAdditionalKerning(float space);
  float getAdditionalKerning() const { return m_additionalKerning; }
  // The size the text is drawn at; below the font size when overflow shrinks it.
  float getRenderingFontSize() const;

  const std::vector<LetterInfo>& getLetterInfos() const { return m_letters; }
  const std::vector<float>& getLineWidths() const { return m_lineWidths; }
  // The child sprite of a letter (made on first request); none for a line break, a letter the
  // font cannot measure or an index out of range.
  virtual Sprite* getLetter(int letterIndex);

  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

private:
  struct Metrics;
  void updateContent();
  void layoutAt(float scale, const Metrics& metrics);
  bool fits() const;
  void updateLetterSprites();
  void drawBitmapFont(Renderer* renderer, const Mat4& transform);
  float fontSizeOfType() const;

  LabelType m_labelType = LabelType::STRING_TEXTURE;
  std::string m_text;
  std::u32string m_utf32;

  TTFConfig m_ttfConfig;
  std::shared_ptr<FontFreeType> m_font;
  std::string m_bmFontPath;
  std::shared_ptr<BMFontConfiguration> m_bmFont;
  float m_bmFontSize = 0.0f;
  std::string m_systemFontName = "Helvetica";
  float m_systemFontSize = 12.0f;

  Color4B m_textColor = Color4B::WHITE;
  LabelEffect m_currentEffect = LabelEffect::NORMAL;
  float m_outlineSize = 0.0f;
  Color4F m_effectColor = Color4F::BLACK;
  bool m_shadowEnabled = false;
  Size m_shadowOffset;
  float m_shadowBlurRadius = 0.0f;
  Color4F m_shadowColor = Color4F::BLACK;
  bool m_glowEnabled = false;
  Color4F m_glowColor;
  bool m_italics = false;
  bool m_bold = false;
  bool m_underline = false;
  bool m_strikethrough = false;

  TextHAlignment m_hAlignment = TextHAlignment::LEFT;
  TextVAlignment m_vAlignment = TextVAlignment::TOP;
  float m_maxLineWidth = 0.0f;
  float m_labelWidth = 0.0f;
  float m_labelHeight = 0.0f;
  Overflow m_overflow = Overflow::NONE;
  bool m_enableWrap = true;
  bool m_lineBreakWithoutSpace = false;
  float m_lineHeight = 0.0f;
  float m_lineSpacing = 0.0f;
  float m_additionalKerning = 0.0f;
  float m_renderScale = 1.0f;

  std::vector<LetterInfo> m_letters;
  std::vector<float> m_lineWidths;
  int m_numberOfLines = 0;
  float m_textWidth = 0.0f;
  float m_textHeight = 0.0f;
  std::map<int, RefPtr<Sprite>> m_letterSprites;
};

}  // namespace tovix2d
