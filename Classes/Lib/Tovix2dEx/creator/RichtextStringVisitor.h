#pragma once

#include <cstddef>
#include <string>

#include "tovix2d/platform/SAXParser.h"

namespace creator {

// Turns the layout tool's rich-text markup into the engine rich text's XML while the engine's
// SAX parser walks it. For now the markup is passed on as it is, elements and text alike.
class RichtextStringVisitor : public tovix2d::SAXDelegator {
public:
  RichtextStringVisitor() = default;

  void startElement(void* ctx, const char* name, const char** atts) override;
  void endElement(void* ctx, const char* name) override;
  void textHandler(void* ctx, const char* s, std::size_t len) override;

  std::string getOutput() const { return m_output; }

private:
  std::string m_output;
};

}  // namespace creator
