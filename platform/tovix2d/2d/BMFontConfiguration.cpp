/*
 * Turns the text of a bitmap font description into lookup tables for glyphs and kerning pairs.
 * create resolves the path, consults a cache keyed by full path and otherwise reads the file and
 * hands it to parse. parse walks the text line by line: splitLine yields a tag with its fields,
 * number checks each numeric field, and fail records the reason for a rejection. Checks that span
 * several lines, such as glyphs naming a declared page, wait until all lines are read.
 */
#include "tovix2d/2d/BMFontConfiguration.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tovix2d/platform/FileUtils.h"

namespace tovix2d {

namespace {

// A function-local static is built on first use, so the cache does not depend on the order in
// which globals are initialized.
std::unordered_map<std::string, std::shared_ptr<BMFontConfiguration>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<BMFontConfiguration>> c;
  return c;
}

// The key=value pairs of one line; quoted values keep their spaces.
bool splitLine(const std::string& line, std::string& tag, std::unordered_map<std::string, std::string>& fields) {
  fields.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
  const std::size_t tagStart = i;
  while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
  tag = line.substr(tagStart, i - tagStart);
  while (i < n) {
    while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= n) break;
    const std::size_t keyStart = i;
    while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    // A word without '=' makes the whole line malformed, and so does a space between a key and its
    // '='.
    if (i >= n || line[i] != '=') return false;
    const std::string key = line.substr(keyStart, i - keyStart);
    ++i;
    std::string value;
    // For file="my font.png" the value runs from after the first quote to before the next one,
    // giving my font.png. There is no escape for a quote inside a value.
    if (i < n && line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return false;
      value = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      const std::size_t valueStart = i;
      while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
      value = line.substr(valueStart, i - valueStart);
    }
    if (key.empty()) return false;
    // When a key occurs twice on a line, the last value wins.
    fields[key] = value;
  }
  return true;
}

// A missing optional field succeeds and leaves out untouched, so callers set their default
// beforehand. A field that is present must be valid even when it is optional.
bool number(const std::unordered_map<std::string, std::string>& fields, const char* key, long& out, bool required) {
  auto it = fields.find(key);
  if (it == fields.end()) return !required;
  const std::string& s = it->second;
  // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // The end pointer must reach the end of the string, so "12px" fails where strtol alone would
  // give 12. The limit of one million either way keeps later conversions to int and float exact.
  if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || v < -1000000 || v > 1000000) return false;
  out = v;
  return true;
}

bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

}  // namespace

// Failures are not cached, so a file that was missing or malformed is tried again on the next
// call.
std::shared_ptr<BMFontConfiguration> BMFontConfiguration::create(const std::string& fntFile) {
  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fntFile);
  if (fullPath.empty()) return nullptr;
  auto it = cache().find(fullPath);
  if (it != cache().end()) return it->second;
  const Data data = FileUtils::getInstance()->getDataFromFile(fullPath);
  if (data.isNull()) return nullptr;
  auto config = std::make_shared<BMFontConfiguration>();
  if (!parse(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), *config)) return nullptr;
  const std::size_t slash = fullPath.find_last_of('/');
  // The slash stays with the folder: "fonts/a.fnt" gives "fonts/", and page "a.png" becomes
  // "fonts/a.png". Indexing page 0 is valid because parse succeeds only when that page is
  // declared.
  const std::string folder = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
  config->m_atlasName = folder + config->m_pages[0];
  cache()[fullPath] = config;
  return config;
}

// Only the cache lets go here; descriptions still held elsewhere live on, and a later create reads
// the file anew.
void BMFontConfiguration::releaseAll() { cache().clear(); }

bool BMFontConfiguration::parse(const char* data, std::size_t size, BMFontConfiguration& out, std::string* error) {
  out = BMFontConfiguration();
  if (data == nullptr || size == 0) return fail(error, "empty description");
  if (std::memchr(data, '\0', size) != nullptr) return fail(error, "zero byte in the description");
  // The result is built aside and moved to out at the very end, so a failed parse leaves out in
  // its default state and never half filled.
  BMFontConfiguration config;
  bool haveCommon = false;
  // -1 means that no page count is known yet, which switches off the check of page ids against it.
  long pageCount = -1;
  std::vector<bool> pageSeen;
  std::string tag;
  std::unordered_map<std::string, std::string> fields;
  std::size_t pos = 0;
  int lineNumber = 0;
  while (pos < size) {
    const char* lineEnd = static_cast<const char*>(std::memchr(data + pos, '\n', size - pos));
    const std::size_t end = lineEnd ? static_cast<std::size_t>(lineEnd - data) : size;
    std::string line(data + pos, end - pos);
    // For a last line without a newline this gives size + 1, which also ends the loop.
    pos = end + 1;
    ++lineNumber;
    // Files with CRLF line ends leave a carriage return here, which would otherwise become part of
    // the last value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (!splitLine(line, tag, fields)) return fail(error, where + "malformed");
    if (tag.empty()) continue;
    if (tag == "info") {
      long fontSize = 0;
      if (!number(fields, "size", fontSize, true)) return fail(error, where + "bad info size");
      // The size may be given as a negative number; only its magnitude is kept.
      config.m_fontSize = static_cast<float>(std::labs(fontSize));
    } else if (tag == "common") {
      long lineHeight = 0, base = 0;
      if (!number(fields, "lineHeight", lineHeight, true) || !number(fields, "base", base, false) ||
          !number(fields, "pages", pageCount, false) || lineHeight < 0) {
        return fail(error, where + "bad common line");
      }
      if (pageCount < -1 || pageCount > static_cast<long>(kMaxPages)) return fail(error, where + "too many pages");
      config.m_commonHeight = static_cast<float>(lineHeight);
      config.m_base = static_cast<float>(base);
      haveCommon = true;
    } else if (tag == "page") {
      long id = 0;
      if (!number(fields, "id", id, true) || id < 0 || id >= static_cast<long>(kMaxPages)) {
        return fail(error, where + "bad page id");
      }
      if (pageCount >= 0 && id >= pageCount) return fail(error, where + "page beyond the page count");
      auto file = fields.find("file");
      if (file == fields.end() || file->second.empty()) return fail(error, where + "page without a file");
      const auto index = static_cast<std::size_t>(id);
      // Pages may come in any order. If id 2 comes first, both vectors grow to 3 and entries 0 and
      // 1 stay unseen until their own lines arrive.
      if (config.m_pages.size() <= index) {
        config.m_pages.resize(index + 1);
        pageSeen.resize(index + 1, false);
      }
      config.m_pages[index] = file->second;
      pageSeen[index] = true;
    } else if (tag == "char") {
      long id = 0, x = 0, y = 0, w = 0, h = 0, xo = 0, yo = 0, xa = 0, page = 0;
      if (!number(fields, "id", id, true) || !number(fields, "x", x, true) || !number(fields, "y", y, true) ||
          !number(fields, "width", w, true) || !number(fields, "height", h, true) ||
          !number(fields, "xoffset", xo, false) || !number(fields, "yoffset", yo, false) ||
          !number(fields, "xadvance", xa, false) || !number(fields, "page", page, false)) {
        return fail(error, where + "bad char line");
      }
      // 0x10FFFF is the highest Unicode code point.
      if (id < 0 || id > 0x10FFFF || w < 0 || h < 0 || page < 0 || page >= static_cast<long>(kMaxPages)) {
        return fail(error, where + "char out of range");
      }
      // The limit is tested before the insertion, so once the table is full even a repeated id is
      // refused. Below the limit, a repeated id replaces the earlier glyph.
      if (config.m_glyphs.size() >= kMaxGlyphs) return fail(error, where + "too many chars");
      Glyph g;
      g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
      g.xOffset = static_cast<float>(xo);
      g.yOffset = static_cast<float>(yo);
      g.xAdvance = static_cast<float>(xa);
      g.page = static_cast<int>(page);
      config.m_glyphs[static_cast<char32_t>(id)] = g;
    } else if (tag == "kerning") {
      long first = 0, second = 0, amount = 0;
      if (!number(fields, "first", first, true) || !number(fields, "second", second, true) ||
          !number(fields, "amount", amount, true) || first < 0 || first > 0x10FFFF || second < 0 ||
          second > 0x10FFFF) {
        return fail(error, where + "bad kerning line");
      }
      if (config.m_kerning.size() >= kMaxGlyphs) return fail(error, where + "too many kerning pairs");
      // The key is an ordered pair: the amount for "AV" says nothing about "VA". Lines with other
      // tags fall through unread, but they still have to split cleanly.
      config.m_kerning[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] = static_cast<float>(amount);
    }
  }
  if (!haveCommon) return fail(error, "no common line");
  if (config.m_pages.empty() || !pageSeen[0]) return fail(error, "no page 0");
  // Done after the last line because a char line may come before the page line it refers to.
  for (const auto& entry : config.m_glyphs) {
    const auto page = static_cast<std::size_t>(entry.second.page);
    if (page >= config.m_pages.size() || !pageSeen[page]) return fail(error, "char on a page that is not declared");
  }
  // Without an info line, or with size 0, the line height stands in for the font size.
  if (config.m_fontSize <= 0.0f) config.m_fontSize = config.m_commonHeight;
  out = std::move(config);
  return true;
}

// The pointer leads into this description's own table, so it must not outlive the description.
const BMFontConfiguration::Glyph* BMFontConfiguration::getGlyph(char32_t character) const {
  auto it = m_glyphs.find(character);
  return it != m_glyphs.end() ? &it->second : nullptr;
}

float BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
  auto it = m_kerning.find({first, second});
  return it != m_kerning.end() ? it->second : 0.0f;
}

}  // namespace tovix2d
