/*
 * Rewrites rich-text markup while it is being parsed: the parser callbacks append their pieces to
 * one output string, which is complete once parsing ends. A start tag pushes a flag telling
 * whether it was written as a font element, and the end tag pops that flag to choose the matching
 * close. Attributes pass through the convert functions first and are escaped afterwards. The
 * output is not cleared between parses, so a second text run through the same object is added to
 * the first.
 */
#include "Tovix2dEx/creator/RichtextStringVisitor.h"

namespace creator {

const std::string RichtextStringVisitor::COLOR_FLAG = "color=";
const std::string RichtextStringVisitor::SIZE_FLAG = "size=";
const std::string RichtextStringVisitor::IMG_FLAG = "img";
const std::map<std::string, std::string> RichtextStringVisitor::COLOR_MAP = {
    {"white", "#ffffff"}, {"silver", "#c0c0c0"}, {"gray", "#808080"},  {"black", "#000000"},
    {"red", "#ff0000"},   {"maroon", "#800000"}, {"yellow", "#ffff00"}, {"olive", "#808000"},
    {"lime", "#00ff00"},  {"green", "#00ff00"},  {"aqua", "#00ffff"},   {"teal", "#008080"},
    {"blue", "#0000ff"},  {"navy", "#000080"},   {"fuchsia", "#ff00ff"}, {"purple", "#800080"},
};

namespace {
// Compares the char itself, so bytes of multi-byte text, which may be negative, match nothing.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

std::string RichtextStringVisitor::convertColorString2Hex(const std::string& colorString) const {
  if (!colorString.empty() && colorString[0] == '#') return colorString;
  // The lookup is exact and case-sensitive: red gives #ff0000, while Red or an empty string falls
  // back to white.
  const auto it = COLOR_MAP.find(colorString);
  return it != COLOR_MAP.end() ? it->second : COLOR_MAP.at("white");
}

std::string RichtextStringVisitor::convertAttributeName(const std::string& element,
                                                        const std::string& attribute) const {
  // An outline's width=2 comes out as size=2; width on another element keeps its name.
  if (element == "outline" && attribute == "width") return "size";
  return attribute;
}

std::string RichtextStringVisitor::convertAttributeValue(const std::string& element, const std::string& attribute,
                                                         const std::string& value) const {
  if (attribute == "color") return convertColorString2Hex(value);
  // The source is given without its extension: coin becomes coin.png.
  if (element == IMG_FLAG && attribute == "src") return value + ".png";
  return value;
}

void RichtextStringVisitor::startElement(void* /*ctx*/, const char* name, const char** atts) {
  const std::string element = name != nullptr ? name : "";
  // The value is part of the element name, not an attribute: for color=red the loop starts after
  // the six characters of the flag, drops white space and passes on red.
  if (const std::size_t at = element.find(COLOR_FLAG); at != std::string::npos) {
    (void)at;
    std::string colour;
    for (std::size_t i = COLOR_FLAG.size(); i < element.size(); ++i) {
      if (!isSpace(element[i])) colour += element[i];
    }
    m_output += "<font color=\"" + convertColorString2Hex(colour) + "\">";
    m_tagStack.push(true);
    return;
  }
  if (element.find(SIZE_FLAG) != std::string::npos) {
    m_output += "<font size=\"" + element.substr(SIZE_FLAG.size()) + "\">";
    m_tagStack.push(true);
    return;
  }
  m_output += '<';
  m_output += element;
  // Names and values alternate and a null ends the list, hence the step of two.
  for (const char** a = atts; a != nullptr && a[0] != nullptr && a[1] != nullptr; a += 2) {
    m_output += ' ';
    m_output += convertAttributeName(element, a[0]);
    m_output += "=\"";
    const std::string value = convertAttributeValue(element, a[0], a[1]);
    appendEscaped(m_output, value.data(), value.size());
    m_output += '"';
  }
  if (element == IMG_FLAG) m_output += " type='1' ";
  m_output += '>';
  // Each path through this method must push exactly once, or later end tags would close with the
  // wrong kind.
  m_tagStack.push(false);
}

void RichtextStringVisitor::endElement(void* /*ctx*/, const char* name) {
  // An end without a start (the parser's own tolerance) closes as a plain element.
  bool font = false;
  if (!m_tagStack.empty()) {
    font = m_tagStack.top();
    m_tagStack.pop();
  }
  if (font) {
    // The name is ignored here, since it would still be something like color=red.
    m_output += "</font>";
    return;
  }
  m_output += "</";
  m_output += name != nullptr ? name : "";
  m_output += '>';
}

// The parser hands text and values over decoded; the output is parsed again as markup, where
// a bare "<" or "&" would swallow the text after it.
void RichtextStringVisitor::textHandler(void* /*ctx*/, const char* s, std::size_t len) {
  if (s != nullptr) appendEscaped(m_output, s, len);
}

void RichtextStringVisitor::appendEscaped(std::string& out, const char* s, std::size_t len) {
  // Works on bytes up to len, so the text needs no terminator.
  for (std::size_t i = 0; i < len; ++i) {
    switch (s[i]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += s[i];
        break;
    }
  }
}

}  // namespace creator
