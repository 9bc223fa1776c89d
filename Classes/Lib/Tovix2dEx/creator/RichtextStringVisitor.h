#pragma once

#include <cstddef>
#include <map>
#include <stack>
#include <string>

#include "tovix2d/platform/SAXParser.h"

namespace creator {

// Turns the layout tool's rich-text markup into the engine rich text's XML while the engine's
// SAX parser walks it. The tool writes colour and size inside the tag itself (<color=red>),
// which become font elements.
class RichtextStringVisitor : public tovix2d::SAXDelegator {
public:
  static const std::string COLOR_FLAG;
  static const std::string SIZE_FLAG;
  static const std::string IMG_FLAG;
  static const std::map<std::string, std::string> COLOR_MAP;

  RichtextStringVisitor() = default;

  void startElement(void* ctx, const char* name, const char** atts) override;
  void endElement(void* ctx, const char* name) override;
  void textHandler(void* ctx, const char* s, std::size_t len) override;

  std::string getOutput() const { return m_output; }

  // "#rrggbb" passes unchanged, a colour name gives its value, anything else white.
  std::string convertColorString2Hex(const std::string& colorString) const;
  std::string convertAttributeName(const std::string& element, const std::string& attribute) const;
  std::string convertAttributeValue(const std::string& element, const std::string& attribute,
                                    const std::string& value) const;

private:
  // Markup characters of decoded text as entities.
  static void appendEscaped(std::string& out, const char* s, std::size_t len);

  std::string m_output;
  // One per open element: true when it was written as a font element.
  std::stack<bool> m_tagStack;
};

}  // namespace creator
