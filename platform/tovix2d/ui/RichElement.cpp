/*
 * Builds the pieces that a RichText lays out. Each create fills in the fields of its own class
 * inside the builder lambda and ends with the shared init, which stores the type, tag, colour and
 * opacity. The type passed there must name the class being built, since readers of an element cast
 * by it.
 */
#include "tovix2d/ui/RichElement.h"

namespace tovix2d {
namespace ui {

bool RichElement::init(Type type, int tag, const Color3B& color, std::uint8_t opacity) {
  m_type = type;
  m_tag = tag;
  m_color = color;
  m_opacity = opacity;
  // Values are stored unchecked, so init cannot fail.
  return true;
}

RichElementText* RichElementText::create(int tag, const Color3B& color, std::uint8_t opacity, const std::string& text,
                                         const std::string& fontName, float fontSize, std::uint32_t flags,
                                         const std::string& url) {
  // Outline, shadow and glow keep the defaults of Style; the other overload is needed to set them.
  Style style;
  style.fontName = fontName;
  style.fontSize = fontSize;
  style.flags = flags;
  style.url = url;
  return create(tag, color, opacity, text, style);
}

RichElementText* RichElementText::create(int tag, const Color3B& color, std::uint8_t opacity, const std::string& text,
                                         const Style& style) {
  return createAutoreleasedBy<RichElementText>([&](RichElementText& e) {
    e.m_text = text;
    e.m_style = style;
    return e.init(Type::TEXT, tag, color, opacity);
  });
}

RichElementImage* RichElementImage::create(int tag, const Color3B& color, std::uint8_t opacity,
                                           const std::string& filePath, const std::string& url, TextureResType type) {
  return createAutoreleasedBy<RichElementImage>([&](RichElementImage& e) {
    e.m_filePath = filePath;
    e.m_url = url;
    e.m_textureType = type;
    // Width and height are not parameters: they stay at -1 until the setters are called.
    return e.init(Type::IMAGE, tag, color, opacity);
  });
}

RichElementNewLine* RichElementNewLine::create(int tag, const Color3B& color, std::uint8_t opacity) {
  return createAutoreleasedBy<RichElementNewLine>(
      [&](RichElementNewLine& e) { return e.init(Type::NEWLINE, tag, color, opacity); });
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const Color3B& color, std::uint8_t opacity,
                                                     Node* customNode) {
  return createAutoreleasedBy<RichElementCustomNode>([&](RichElementCustomNode& e) {
    // The element takes its own reference to the node.
    e.m_customNode = customNode;
    return e.init(Type::CUSTOM, tag, color, opacity);
  });
}

}  // namespace ui
}  // namespace tovix2d
