/*
 * Turns markup or single elements into lines of positioned fragments. MarkupReader receives the
 * parser's events and appends elements, and formatText measures them, breaks them into m_lines and
 * sets the node's size. Methods that change the elements or the layout settings end by calling
 * formatText, except setDefaults, which only stores values. The m_formatting flag makes formatText
 * return at once, both while markup is being read and while a layout is already running.
 */
#include "tovix2d/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tovix2d/2d/FontFreeType.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/base/StringUtils.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/platform/SAXParser.h"
#include "tovix2d/renderer/TextureCache.h"

namespace tovix2d {
namespace ui {

namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Each of these characters forms a piece of its own in formatText, so a line may break between any
// two of them without a space.
bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool readFloat(const std::string& s, float& out) {
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // The whole string must be a finite number: "12.5" passes, "12px" does not. An empty string
  // needs its own test because strtof then stops exactly at the end. On failure out is left as it
  // was.
  if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::shared_ptr<FontFreeType> fontFor(const std::string& face, float size) {
  // A face that is not an existing file falls back to the system font.
  const bool isFile = !face.empty() && FileUtils::getInstance()->isFileExist(face);
  return FontFreeType::create(isFile ? face : FontFreeType::getSystemFontFile(), size);
}

// Builds the elements of a rich text from its markup.
class MarkupReader : public SAXDelegator {
public:
  struct Attributes {
    RichElementText::Style style;
    Color3B color = Color3B::WHITE;
  };

  // The base attributes sit at the bottom of the stack, so back() is valid from the first event
  // on.
  MarkupReader(RichText& text, Attributes base) : m_text(text) { m_stack.push_back(std::move(base)); }

  void startElement(void*, const char* name, const char** atts) override {
    // Each start tag copies the attributes in force, changes the copy and pushes it, and the end
    // tag restores the former ones. In <b>x<i>y</i></b>, y has the flags 2 | 1 = 3, and after </i>
    // they are 2 again.
    Attributes a = m_stack.back();
    const std::string tag(name);
    auto attribute = [atts](const char* key, std::string& out) {
      // The array alternates names and values and ends with a null pointer.
      for (std::size_t i = 0; atts && atts[i] && atts[i + 1]; i += 2) {
        if (std::strcmp(atts[i], key) == 0) {
          out = atts[i + 1];
          return true;
        }
      }
      return false;
    };
    std::string value;
    float number = 0;
    if (tag == "font") {
      if (attribute("face", value)) a.style.fontName = value;
      // A size that is malformed, zero or negative leaves the inherited size in place.
      if (attribute("size", value) && readFloat(value, number) && number > 0) a.style.fontSize = number;
      if (attribute("color", value)) a.color = RichText::color3BWithString(value);
    } else if (tag == "b") {
      a.style.flags |= RichElementText::BOLD_FLAG;
    } else if (tag == "i") {
      a.style.flags |= RichElementText::ITALICS_FLAG;
    } else if (tag == "u") {
      a.style.flags |= RichElementText::UNDERLINE_FLAG;
    } else if (tag == "del") {
      a.style.flags |= RichElementText::STRIKETHROUGH_FLAG;
    } else if (tag == "small") {
      // The factors of small and big cancel out when nested: 20 becomes 16, and 16 * 1.25 is 20
      // again.
      a.style.fontSize *= 0.8f;
    } else if (tag == "big") {
      a.style.fontSize *= 1.25f;
    } else if (tag == "a") {
      a.style.flags |= RichElementText::URL_FLAG | RichElementText::UNDERLINE_FLAG;
      if (attribute("href", value)) a.style.url = value;
      // The link colour replaces the inherited one, but a font tag inside the link can still
      // change it.
      a.color = RichText::color3BWithString(m_text.getAnchorFontColor());
    } else if (tag == "outline") {
      a.style.flags |= RichElementText::OUTLINE_FLAG;
      if (attribute("color", value)) a.style.outlineColor = RichText::color3BWithString(value);
      if (attribute("size", value) && readFloat(value, number)) a.style.outlineSize = static_cast<int>(number);
    } else if (tag == "shadow") {
      a.style.flags |= RichElementText::SHADOW_FLAG;
      if (attribute("color", value)) a.style.shadowColor = RichText::color3BWithString(value);
      if (attribute("offsetWidth", value) && readFloat(value, number)) a.style.shadowOffset.width = number;
      if (attribute("offsetHeight", value) && readFloat(value, number)) a.style.shadowOffset.height = number;
      if (attribute("blurRadius", value) && readFloat(value, number)) a.style.shadowBlurRadius = static_cast<int>(number);
    } else if (tag == "glow") {
      a.style.flags |= RichElementText::GLOW_FLAG;
      if (attribute("color", value)) a.style.glowColor = RichText::color3BWithString(value);
    } else if (tag == "br") {
      m_text.pushBackElement(RichElementNewLine::create(0, a.color, 255));
    } else if (tag == "img") {
      std::string src;
      attribute("src", src);
      std::string type;
      attribute("type", type);
      // The inherited url goes along, so an image inside a link carries that link.
      RichElementImage* image = RichElementImage::create(0, a.color, 255, src, a.style.url,
                                                         type == "1" ? TextureResType::PLIST : TextureResType::LOCAL);
      if (attribute("width", value) && readFloat(value, number)) image->setWidth(static_cast<int>(number));
      if (attribute("height", value) && readFloat(value, number)) image->setHeight(static_cast<int>(number));
      m_text.pushBackElement(image);
    }
    // Unknown tags and tags without content push a copy too, since endElement pops for every tag
    // alike.
    m_stack.push_back(std::move(a));
  }

  void endElement(void*, const char*) override {
    // The base entry is never popped.
    if (m_stack.size() > 1) m_stack.pop_back();
  }

  void textHandler(void*, const char* s, std::size_t len) override {
    const Attributes& a = m_stack.back();
    // Each run of text becomes its own element. Words are measured per element, so in ab<b>cd</b>
    // a line may break between ab and cd.
    m_text.pushBackElement(RichElementText::create(0, a.color, 255, std::string(s, len), a.style));
  }

private:
  RichText& m_text;
  std::vector<Attributes> m_stack;
};

}  // namespace

RichText* RichText::create() { return createAutoreleased<RichText>(); }

RichText* RichText::createWithXML(const std::string& xml, const ValueMap& defaults, const OpenUrlHandler& handleOpenUrl) {
  return createAutoreleasedBy<RichText>(
      [&](RichText& r) { return r.init() && r.initWithXML(xml, defaults, handleOpenUrl); });
}

bool RichText::init() {
  if (!Widget::init()) return false;
  // The size follows the text and nothing wraps until this is turned off and a width is set.
  m_ignoreSize = true;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

bool RichText::initWithXML(const std::string& xml, const ValueMap& defaults, const OpenUrlHandler& handleOpenUrl) {
  // Must come before parsing: the base attributes and the link colour are read from these fields.
  setDefaults(defaults);
  m_openUrlHandler = handleOpenUrl;
  // Holds back the layout that pushBackElement would otherwise run for every element read. It is
  // cleared before the one formatText call below, which would return at once if it were still set.
  m_formatting = true;
  m_elements.clear();
  MarkupReader::Attributes base;
  base.style.fontName = m_fontFace;
  base.style.fontSize = m_fontSize;
  base.color = color3BWithString(m_fontColor);
  MarkupReader reader(*this, base);
  SAXParser parser;
  parser.setDelegator(&reader);
  const bool ok = parser.parse(xml.data(), xml.size());
  m_formatting = false;
  formatText();
  // After a parse error the elements read so far stay and are laid out, and the result is false.
  return ok;
}

void RichText::pushBackElement(RichElement* element) {
  if (element == nullptr) return;
  m_elements.emplace_back(element);
  formatText();
}

void RichText::insertElement(RichElement* element, int index) {
  if (element == nullptr) return;
  // With 3 elements, an index of 10 appends at 3 and -5 inserts at 0.
  const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(m_elements.size()));
  m_elements.insert(m_elements.begin() + at, RefPtr<RichElement>(element));
  formatText();
}

void RichText::removeElement(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_elements.size()) return;
  m_elements.erase(m_elements.begin() + index);
  formatText();
}

void RichText::removeElement(RichElement* element) {
  auto it = std::find_if(m_elements.begin(), m_elements.end(),
                         [element](const RefPtr<RichElement>& e) { return e.get() == element; });
  // An element added twice loses only its first entry.
  if (it == m_elements.end()) return;
  m_elements.erase(it);
  formatText();
}

void RichText::removeAllElements() {
  m_elements.clear();
  formatText();
}

RichElement* RichText::getElement(std::size_t index) const {
  return index < m_elements.size() ? m_elements[index].get() : nullptr;
}

void RichText::setWrapMode(WrapMode mode) {
  m_wrapMode = mode;
  formatText();
}

void RichText::setHorizontalAlignment(HorizontalAlignment alignment) {
  m_alignment = alignment;
  formatText();
}

void RichText::setVerticalSpace(float space) {
  m_verticalSpace = space;
  formatText();
}

// Keys that are absent leave their settings alone. Elements already made keep their style, and new
// layout settings show only at the next formatText.
void RichText::setDefaults(const ValueMap& defaults) {
  auto get = [&defaults](const char* key) -> const Value* {
    auto it = defaults.find(key);
    return it != defaults.end() ? &it->second : nullptr;
  };
  if (const Value* v = get("fontColor")) m_fontColor = v->asString();
  if (const Value* v = get("fontSize")) m_fontSize = v->asFloat();
  if (const Value* v = get("fontFace")) m_fontFace = v->asString();
  if (const Value* v = get("anchorFontColor")) m_anchorFontColor = v->asString();
  if (const Value* v = get("verticalSpace")) m_verticalSpace = v->asFloat();
  // Just the value 1 selects wrapping per character; any other number means per word.
  if (const Value* v = get("wrapMode")) m_wrapMode = v->asInt() == 1 ? WrapMode::WRAP_PER_CHAR : WrapMode::WRAP_PER_WORD;
  if (const Value* v = get("horizontalAlignment")) {
    const int a = v->asInt();
    m_alignment = a == 1 ? HorizontalAlignment::CENTER : a == 2 ? HorizontalAlignment::RIGHT : HorizontalAlignment::LEFT;
  }
}

ValueMap RichText::getDefaults() const {
  ValueMap m;
  m["fontColor"] = Value(m_fontColor);
  m["fontSize"] = Value(m_fontSize);
  m["fontFace"] = Value(m_fontFace);
  m["anchorFontColor"] = Value(m_anchorFontColor);
  m["verticalSpace"] = Value(m_verticalSpace);
  m["wrapMode"] = Value(m_wrapMode == WrapMode::WRAP_PER_CHAR ? 1 : 0);
  m["horizontalAlignment"] = Value(static_cast<int>(m_alignment));
  return m;
}

void RichText::openUrl(const std::string& url) {
  if (m_openUrlHandler) m_openUrlHandler(url);
}

// Accepts #RRGGBB and #RGB; any other form, or a bad digit, gives white. In the short form a digit
// d stands for dd, which is d * 17: #f80 gives 255, 136, 0.
Color3B RichText::color3BWithString(const std::string& color) {
  if (color.size() == 7 && color[0] == '#') {
    int v[6];
    for (int i = 0; i < 6; ++i) {
      v[i] = hexDigit(color[static_cast<std::size_t>(i + 1)]);
      if (v[i] < 0) return Color3B::WHITE;
    }
    return Color3B(static_cast<std::uint8_t>(v[0] * 16 + v[1]), static_cast<std::uint8_t>(v[2] * 16 + v[3]),
                   static_cast<std::uint8_t>(v[4] * 16 + v[5]));
  }
  if (color.size() == 4 && color[0] == '#') {
    int v[3];
    for (int i = 0; i < 3; ++i) {
      v[i] = hexDigit(color[static_cast<std::size_t>(i + 1)]);
      if (v[i] < 0) return Color3B::WHITE;
    }
    return Color3B(static_cast<std::uint8_t>(v[0] * 17), static_cast<std::uint8_t>(v[1] * 17),
                   static_cast<std::uint8_t>(v[2] * 17));
  }
  return Color3B::WHITE;
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
  // The base call comes first because formatText reads the flag it is given.
  Widget::ignoreContentAdaptWithSize(ignore);
  formatText();
}

void RichText::onSizeChanged() {
  // When the size follows the text, it is a result of the layout and not an input to it.
  if (!m_ignoreSize) formatText();
}

void RichText::formatText() {
  if (m_formatting) return;
  m_formatting = true;
  m_lines.assign(1, Line());
  // Zero means no limit, which also covers a fixed size without a width.
  const float maxWidth = !m_ignoreSize && m_customSize.width > 0 ? m_customSize.width : 0.0f;
  float x = 0.0f;

  auto newLine = [&] {
    m_lines.emplace_back();
    x = 0.0f;
  };
  // Places a piece of `width` by `height`, breaking the line first when it does not fit.
  auto place = [&](std::size_t element, const std::string& text, float width, float height, bool breakable) {
    // The test x > 0 keeps a piece wider than the line from breaking an empty line. With a limit
    // of 100 and x at 80, a word of 30 would reach 110, so it starts the next line and ends at 30.
    if (breakable && maxWidth > 0 && x > 0 && x + width > maxWidth) newLine();
    Line& line = m_lines.back();
    // Neighbouring pieces of one text element on a line are joined into one fragment. Images and
    // nodes pass an empty text and so always get their own.
    if (!line.fragments.empty() && line.fragments.back().element == element && !text.empty()) {
      Fragment& f = line.fragments.back();
      f.text += text;
      f.rect.size.width += width;
      f.rect.size.height = std::max(f.rect.size.height, height);
    } else {
      // The x kept here is relative to the line's start; alignment and y are added in the last
      // pass.
      line.fragments.push_back(Fragment{element, text, Rect(x, 0, width, height)});
    }
    x += width;
    line.width = std::max(line.width, x);
    line.height = std::max(line.height, height);
  };

  for (std::size_t i = 0; i < m_elements.size(); ++i) {
    RichElement* element = m_elements[i].get();
    switch (element->getType()) {
      case RichElement::Type::NEWLINE:
        newLine();
        break;
      case RichElement::Type::CUSTOM: {
        Node* node = static_cast<RichElementCustomNode*>(element)->getCustomNode();
        // An element without a node takes up no room.
        const Size s = node ? Size(node->getContentSize().width * node->getScaleX(),
                                   node->getContentSize().height * node->getScaleY())
                            : Size::ZERO;
        place(i, std::string(), s.width, s.height, true);
        break;
      }
      case RichElement::Type::IMAGE: {
        auto* image = static_cast<RichElementImage*>(element);
        Size s;
        if (image->getTextureType() == TextureResType::PLIST) {
          if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(image->getFilePath())) {
            s = frame->getOriginalSize();
          }
        } else if (Texture2D* t = TextureCache::getInstance()->addImage(image->getFilePath())) {
          s = t->getContentSize();
        }
        // Both values set the size outright; one alone scales the other side to keep the
        // proportions. A 200 by 100 image with only a height of 50 becomes 100 by 50. An image
        // that could not be found has no proportions, so one value alone leaves it without a size.
        if (image->getWidth() > 0 && image->getHeight() > 0) {
          s = Size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight()));
        } else if (image->getHeight() > 0 && s.height > 0) {
          s = Size(s.width * static_cast<float>(image->getHeight()) / s.height, static_cast<float>(image->getHeight()));
        } else if (image->getWidth() > 0 && s.width > 0) {
          s = Size(static_cast<float>(image->getWidth()), s.height * static_cast<float>(image->getWidth()) / s.width);
        }
        place(i, std::string(), s.width, s.height, true);
        break;
      }
      case RichElement::Type::TEXT: {
        auto* textElement = static_cast<RichElementText*>(element);
        const auto& style = textElement->getStyle();
        std::shared_ptr<FontFreeType> font = fontFor(style.fontName, style.fontSize);
        // Without a font, characters have no width and the line height is the font size.
        const float height = font ? font->getLineHeight() : style.fontSize;
        const std::u32string text = StringUtils::UTF8ToUTF32Lenient(textElement->getText());
        auto advance = [&font](char32_t c) { return font ? font->getGlyph(c).advance : 0.0f; };
        std::size_t k = 0;
        while (k < text.size()) {
          if (text[k] == U'\n') {
            newLine();
            ++k;
            continue;
          }
          std::size_t end = k + 1;
          // A word runs up to the next space, line break or CJK character. In per-character mode,
          // and for spaces and CJK characters, the piece is one character long.
          if (m_wrapMode == WrapMode::WRAP_PER_WORD && !isSpace(text[k]) && !isCjk(text[k])) {
            while (end < text.size() && text[end] != U'\n' && !isSpace(text[end]) && !isCjk(text[end])) ++end;
          }
          float width = 0;
          for (std::size_t m = k; m < end; ++m) width += advance(text[m]);
          std::string piece;
          // A word too wide for any line is split by character, starting at the current x. With a
          // limit of 100, x at 40 and 15 characters of 10, six fit up to exactly 100 and nine go
          // on the next line.
          if (maxWidth > 0 && width > maxWidth) {
            for (std::size_t m = k; m < end; ++m) {
              StringUtils::UTF32ToUTF8(text.substr(m, 1), piece);
              place(i, piece, advance(text[m]), height, true);
            }
          } else {
            StringUtils::UTF32ToUTF8(text.substr(k, end - k), piece);
            // A space never starts a new line: it may run past the limit, and the next word then
            // breaks.
            place(i, piece, width, height, !isSpace(text[k]));
          }
          k = end;
        }
        // A text that is empty or ends in a line break has placed nothing on the last line, which
        // still gets the height of its font.
        if (m_lines.back().height < height) m_lines.back().height = height;
        break;
      }
    }
  }
  // Nothing was placed, so the starting line is dropped and the measured text size is zero.
  if (m_lines.size() == 1 && m_lines.front().fragments.empty()) m_lines.clear();

  float textWidth = 0.0f;
  float textHeight = 0.0f;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    textWidth = std::max(textWidth, m_lines[i].width);
    textHeight += m_lines[i].height + (i > 0 ? m_verticalSpace : 0.0f);
  }
  const Size size = m_ignoreSize ? Size(textWidth, textHeight) : m_customSize;
  // Lines go from the top down with y pointing up. Heights of 20 and 30 with a spacing of 5 make
  // 55: the first line sits at 55 - 20 = 35, top drops to 30, and the second sits at 0.
  float top = size.height;
  for (Line& line : m_lines) {
    float left = 0.0f;
    // In a width of 200, a line of 120 starts at 40 when centred and at 80 when aligned right.
    if (m_alignment == HorizontalAlignment::CENTER) left = (size.width - line.width) / 2;
    if (m_alignment == HorizontalAlignment::RIGHT) left = size.width - line.width;
    for (Fragment& f : line.fragments) f.rect.origin = Vec2(left + f.rect.origin.x, top - line.height);
    top -= line.height + m_verticalSpace;
  }
  // The flag is still set here, so an onSizeChanged raised by this call does not start another
  // layout.
  Node::setContentSize(size);
  m_formatting = false;
}

}  // namespace ui
}  // namespace tovix2d
