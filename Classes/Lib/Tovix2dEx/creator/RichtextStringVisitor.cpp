#include "Tovix2dEx/creator/RichtextStringVisitor.h"

namespace creator {

namespace {
// Text and attribute values go back into XML.
void appendEscaped(std::string& out, const char* s, std::size_t len) {
  for (std::size_t i = 0; i < len; ++i) {
    switch (s[i]) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += s[i]; break;
    }
  }
}
}  // namespace

void RichtextStringVisitor::startElement(void* /*ctx*/, const char* name, const char** atts) {
  m_output += '<';
  m_output += name != nullptr ? name : "";
  for (const char** a = atts; a != nullptr && a[0] != nullptr && a[1] != nullptr; a += 2) {
    m_output += ' ';
    m_output += a[0];
    m_output += "=\"";
    appendEscaped(m_output, a[1], std::char_traits<char>::length(a[1]));
    m_output += '"';
  }
  m_output += '>';
}

void RichtextStringVisitor::endElement(void* /*ctx*/, const char* name) {
  m_output += "</";
  m_output += name != nullptr ? name : "";
  m_output += '>';
}

void RichtextStringVisitor::textHandler(void* /*ctx*/, const char* s, std::size_t len) {
  if (s != nullptr) appendEscaped(m_output, s, len);
}

}  // namespace creator
