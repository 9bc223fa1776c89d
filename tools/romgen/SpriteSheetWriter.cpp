/*
 * Collects frames and renders them as property list text in one pass, in the order they were
 * added. Small helpers build each element, and both formats draw on the same frame data under
 * different keys. The texture size is not worked out from the frames: it stays 0 by 0 until
 * setTextureSize is called, which must happen before text().
 */
#include "romgen/SpriteSheetWriter.h"

#include <cstdio>
#include <stdexcept>

namespace romgen {

namespace {

std::string number(float v) {
  char buffer[32];
  // %g drops trailing zeros and keeps six significant digits, so 32.0 becomes "32" and 0.5 stays
  // "0.5".
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

// Quotes need no escaping, because the result is only placed between tags, never inside an
// attribute.
std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c; break;
    }
  }
  return out;
}

std::string pair(float a, float b) { return "{" + number(a) + "," + number(b) + "}"; }
// Origin first, then size: a 32 x 32 frame at x 64, y 0 becomes {{64,0},{32,32}}.
std::string rect(float x, float y, float w, float h) { return "{" + pair(x, y) + "," + pair(w, h) + "}"; }
std::string key(const std::string& k) { return "<key>" + escape(k) + "</key>"; }
std::string str(const std::string& v) { return "<string>" + escape(v) + "</string>"; }
std::string flag(bool v) { return v ? "<true/>" : "<false/>"; }

}  // namespace

SpriteSheetWriter::SpriteSheetWriter(std::string textureFileName, int format)
    : m_texture(std::move(textureFileName)), m_format(format) {
  // text() treats whatever is not 2 as format 3, so it depends on this check.
  if (format != 2 && format != 3) throw std::runtime_error("sprite sheet: format must be 2 or 3");
}

void SpriteSheetWriter::add(const Frame& frame) {
  // The name becomes the frame's key in the dictionary, so it can't be empty.
  if (frame.name.empty()) throw std::runtime_error("sprite sheet: frame without a name");
  m_frames.push_back(frame);
}

void SpriteSheetWriter::setTextureSize(float width, float height) {
  m_textureWidth = width;
  m_textureHeight = height;
}

std::string SpriteSheetWriter::text() const {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n" +
      key("frames") + "\n<dict>\n";
  for (const Frame& f : m_frames) {
    // Each side falls back separately: a 20 x 30 frame with only sourceWidth 32 gets a source size
    // of 32 x 30.
    const float sw = f.sourceWidth > 0 ? f.sourceWidth : f.width;
    const float sh = f.sourceHeight > 0 ? f.sourceHeight : f.height;
    out += key(f.name) + "\n<dict>\n";
    if (m_format == 2) {
      out += key("frame") + str(rect(f.x, f.y, f.width, f.height)) + "\n";
      out += key("offset") + str(pair(f.offsetX, f.offsetY)) + "\n";
      out += key("rotated") + flag(f.rotated) + "\n";
      out += key("sourceSize") + str(pair(sw, sh)) + "\n";
    } else {
      // Aliases exist only in this format; format 2 leaves them out. The array is written even
      // when it is empty.
      out += key("aliases") + "<array>";
      for (const auto& a : f.aliases) out += str(a);
      out += "</array>\n";
      out += key("spriteOffset") + str(pair(f.offsetX, f.offsetY)) + "\n";
      out += key("spriteSize") + str(pair(f.width, f.height)) + "\n";
      out += key("spriteSourceSize") + str(pair(sw, sh)) + "\n";
      out += key("textureRect") + str(rect(f.x, f.y, f.width, f.height)) + "\n";
      out += key("textureRotated") + flag(f.rotated) + "\n";
    }
    out += "</dict>\n";
  }
  out += "</dict>\n" + key("metadata") + "\n<dict>\n";
  out += key("format") + "<integer>" + std::to_string(m_format) + "</integer>\n";
  out += key("size") + str(pair(m_textureWidth, m_textureHeight)) + "\n";
  out += key("textureFileName") + str(m_texture) + "\n";
  out += "</dict>\n</dict>\n</plist>\n";
  return out;
}

}  // namespace romgen
