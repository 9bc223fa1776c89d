#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Value.h"
#include "tovix2d/ui/RichElement.h"
#include "tovix2d/ui/Widget.h"

namespace tovix2d {
namespace ui {

// Text in several styles with images, laid out in lines: measured with the fonts' real
// metrics and wrapped at the content width when adapting to the content is off. It can be
// built from XML markup (read with the SAX parser): font (face, size, color), b, i, u, del,
// small, big, a (href), br, img (src, width, height, type 1 for a sprite frame), outline
// (color, size), shadow (color, offsetWidth, offsetHeight, blurRadius) and glow (color);
// text outside any tag takes the defaults. The layout is kept as lines of fragments.
class RichText : public Widget {
public:
  enum class WrapMode { WRAP_PER_WORD, WRAP_PER_CHAR };
  enum class HorizontalAlignment { LEFT, CENTER, RIGHT };
  using OpenUrlHandler = std::function<void(const std::string&)>;

  struct Fragment {
    std::size_t element = 0;
    std::string text;
    Rect rect;
  };
  struct Line {
    std::vector<Fragment> fragments;
    float width = 0.0f;
    float height = 0.0f;
  };

  static RichText* create();
  // None when the markup is malformed.
  static RichText* createWithXML(const std::string& xml, const ValueMap& defaults = ValueMap(),
                                 const OpenUrlHandler& handleOpenUrl = nullptr);
  bool init() override;
  // Replaces the elements with those of the markup; false when it is malformed (the elements
  // read before the fault are kept). Defaults given here override the current ones; the
  // node's other properties stay as they are.
  virtual bool initWithXML(const std::string& xml, const ValueMap& defaults = ValueMap(),
                           const OpenUrlHandler& handleOpenUrl = nullptr);

  void pushBackElement(RichElement* element);
  void insertElement(RichElement* element, int index);
  void removeElement(int index);
  void removeElement(RichElement* element);
  void removeAllElements();
  std::size_t getElementCount() const { return m_elements.size(); }
  RichElement* getElement(std::size_t index) const;

  void setWrapMode(WrapMode mode);
  WrapMode getWrapMode() const { return m_wrapMode; }
  void setHorizontalAlignment(HorizontalAlignment alignment);
  HorizontalAlignment getHorizontalAlignment() const { return m_alignment; }
  void setVerticalSpace(float space);
  float getVerticalSpace() const { return m_verticalSpace; }
  // "#rrggbb".
  void setFontColor(const std::string& color) { m_fontColor = color; }
  const std::string& getFontColor() const { return m_fontColor; }
  void setFontSize(float size) { m_fontSize = size; }
  float getFontSize() const { return m_fontSize; }
  // A font file, or a system font name.
  void setFontFace(const std::string& face) { m_fontFace = face; }
  const std::string& getFontFace() const { return m_fontFace; }
  void setAnchorFontColor(const std::string& color) { m_anchorFontColor = color; }
  const std::string& getAnchorFontColor() const { return m_anchorFontColor; }
  // Keys "fontColor", "fontSize", "fontFace", "anchorFontColor", "verticalSpace",
  // "wrapMode" (0 or 1) and "horizontalAlignment" (0 to 2).
  void setDefaults(const ValueMap& defaults);
  ValueMap getDefaults() const;
  void setOpenUrlHandler(const OpenUrlHandler& handler) { m_openUrlHandler = handler; }
  void openUrl(const std::string& url);

  void formatText();
  const std::vector<Line>& getLines() const { return m_lines; }
  void ignoreContentAdaptWithSize(bool ignore) override;

  // "#rrggbb" (or "#rgb") as a colour; white for anything else.
  static Color3B color3BWithString(const std::string& color);

protected:
  void onSizeChanged() override;

private:
  std::vector<RefPtr<RichElement>> m_elements;
  std::vector<Line> m_lines;
  WrapMode m_wrapMode = WrapMode::WRAP_PER_WORD;
  HorizontalAlignment m_alignment = HorizontalAlignment::LEFT;
  float m_verticalSpace = 0.0f;
  std::string m_fontColor = "#ffffff";
  float m_fontSize = 12.0f;
  std::string m_fontFace = "Verdana";
  std::string m_anchorFontColor = "#0000FF";
  OpenUrlHandler m_openUrlHandler;
  bool m_formatting = false;
};

}  // namespace ui
}  // namespace tovix2d
