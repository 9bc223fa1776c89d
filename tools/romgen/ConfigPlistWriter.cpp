/*
 * Collects typed settings and prints them as an XML property list. set checks each value on entry,
 * so text can print what it finds without failing on a bad one.
 */
#include "romgen/ConfigPlistWriter.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace romgen {

namespace {

// Covers element content only, where quotes need no escape. Working character by character keeps
// the & of an inserted entity from being escaped again.
std::string escaped(const std::string& s) {
  std::string out;
  for (const char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string valueText(const ConfigPlistWriter::Setting& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "<true/>" : "<false/>";
  if (const int64_t* i = std::get_if<int64_t>(&v)) return "<integer>" + std::to_string(*i) + "</integer>";
  if (const double* d = std::get_if<double>(&v)) {
    char buf[40];
    // Seventeen significant digits bring back the same double when read: 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", *d);
    return std::string("<real>") + buf + "</real>";
  }
  return "<string>" + escaped(std::get<std::string>(v)) + "</string>";
}

}  // namespace

void ConfigPlistWriter::set(const std::string& key, Setting value) {
  if (key.empty()) throw std::runtime_error("configuration: a setting without a name");
  // An infinity or NaN would be printed as a word instead of a number.
  if (const double* d = std::get_if<double>(&value); d != nullptr && !std::isfinite(*d)) {
    throw std::runtime_error("configuration: " + key + " is not a finite number");
  }
  // Setting a key again replaces its value and may change its type.
  m_values[key] = std::move(value);
}

std::string ConfigPlistWriter::text() const {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n"
      "<key>metadata</key>\n<dict>\n<key>format</key><integer>1</integer>\n</dict>\n"
      "<key>data</key>\n<dict>\n";
  for (const auto& [key, value] : m_values) out += "<key>" + escaped(key) + "</key>" + valueText(value) + "\n";
  out += "</dict>\n</dict>\n</plist>\n";
  return out;
}

}  // namespace romgen
