/*
 * Describes the content of a rich text as plain data, without any layout or drawing. A common base
 * carries the type, tag, colour and opacity, and each subclass adds what its kind needs.
 * RichText::formatText reads the type, casts to the subclass and measures it. Elements do not know
 * the rich text that holds them, so changing one does not lay the text out again.
 */
#pragma once

#include <cstdint>
#include <string>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Color.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/ui/Widget.h"

namespace tovix2d {
namespace ui {

// One piece of a rich text: a run of text in one style, an image, a line break or a node.
class RichElement : public Ref {
public:
  // Selects the static_cast in RichText::formatText, so a new kind needs a value here and a branch
  // there.
  enum class Type { TEXT, IMAGE, CUSTOM, NEWLINE };

  Type getType() const { return m_type; }
  int getTag() const { return m_tag; }
  const Color3B& getColor() const { return m_color; }
  std::uint8_t getOpacity() const { return m_opacity; }

protected:
  RichElement() = default;
  bool init(Type type, int tag, const Color3B& color, std::uint8_t opacity);

  // Stays TEXT until init runs, whatever the subclass, which is why elements are made through
  // create and not by the bare constructor.
  Type m_type = Type::TEXT;
  int m_tag = 0;
  Color3B m_color = Color3B::WHITE;
  std::uint8_t m_opacity = 255;
};

class RichElementText : public RichElement {
public:
  // Single bits, to be combined with or: bold and underlined is 2 | 4 = 6.
  enum : std::uint32_t {
    ITALICS_FLAG = 1u << 0,
    BOLD_FLAG = 1u << 1,
    UNDERLINE_FLAG = 1u << 2,
    STRIKETHROUGH_FLAG = 1u << 3,
    URL_FLAG = 1u << 4,
    OUTLINE_FLAG = 1u << 5,
    SHADOW_FLAG = 1u << 6,
    GLOW_FLAG = 1u << 7
  };

  // The effect fields hold values even when unused; the matching bit in flags says whether an
  // effect is wanted. Setting outlineColor alone therefore does not ask for an outline.
  struct Style {
    std::string fontName;
    float fontSize = 12.0f;
    std::uint32_t flags = 0;
    std::string url;
    Color3B outlineColor = Color3B::WHITE;
    int outlineSize = -1;
    Color3B shadowColor = Color3B::BLACK;
    Size shadowOffset{2.0f, -2.0f};
    int shadowBlurRadius = 0;
    Color3B glowColor = Color3B::WHITE;
  };

  static RichElementText* create(int tag, const Color3B& color, std::uint8_t opacity, const std::string& text,
                                 const std::string& fontName, float fontSize, std::uint32_t flags = 0,
                                 const std::string& url = "");
  static RichElementText* create(int tag, const Color3B& color, std::uint8_t opacity, const std::string& text,
                                 const Style& style);
  RichElementText() = default;

  const std::string& getText() const { return m_text; }
  const Style& getStyle() const { return m_style; }

private:
  std::string m_text;
  Style m_style;
};

class RichElementImage : public RichElement {
public:
  // Widths and heights of -1 take the image's own.
  static RichElementImage* create(int tag, const Color3B& color, std::uint8_t opacity, const std::string& filePath,
                                  const std::string& url = "", TextureResType type = TextureResType::LOCAL);
  RichElementImage() = default;

  // Takes effect at the next layout of the rich text, so set it before adding the element.
  void setWidth(int width) { m_width = width; }
  void setHeight(int height) { m_height = height; }
  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }
  void setUrl(const std::string& url) { m_url = url; }
  const std::string& getUrl() const { return m_url; }
  const std::string& getFilePath() const { return m_filePath; }
  TextureResType getTextureType() const { return m_textureType; }

private:
  std::string m_filePath;
  std::string m_url;
  TextureResType m_textureType = TextureResType::LOCAL;
  // The layout tests for values above 0, so 0 or any negative number also counts as not set.
  int m_width = -1;
  int m_height = -1;
};

class RichElementNewLine : public RichElement {
public:
  static RichElementNewLine* create(int tag, const Color3B& color, std::uint8_t opacity);
  RichElementNewLine() = default;
};

class RichElementCustomNode : public RichElement {
public:
  static RichElementCustomNode* create(int tag, const Color3B& color, std::uint8_t opacity, Node* customNode);
  RichElementCustomNode() = default;
  Node* getCustomNode() const { return m_customNode.get(); }

private:
  // Keeps the node alive as long as the element; getCustomNode lends it without passing on
  // ownership.
  RefPtr<Node> m_customNode;
};

}  // namespace ui
}  // namespace tovix2d
