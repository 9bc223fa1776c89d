/*
 * Builds a Value tree from the events of SAXParser. Containers still open sit on a stack of
 * frames; a closing tag pops its frame and adds the finished value to the one below, or makes it
 * the root when the stack is empty. Scalars collect text from their start tag on and are converted
 * at their end tag. The first error stops the building, though the parser reads on, and parse
 * judges the outcome afterwards.
 */
#include "tovix2d/platform/PlistParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "tovix2d/base/Base64.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/platform/SAXParser.h"

namespace tovix2d {

namespace {

// NONE means that no text-carrying element is open, so only blank text may arrive.
enum class Scalar { NONE, KEY, STRING, INTEGER, REAL, DATE, DATA };

bool isBlank(const std::string& s) {
  for (char c : s) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return true;
}

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// A key waits in its dictionary's frame until the next finished value claims it.
class PlistBuilder : public SAXDelegator {
public:
  void startElement(void*, const char* name, const char**) override {
    if (m_failed) return;
    if (m_scalar != Scalar::NONE) return fail("element inside a value");
    if (std::strcmp(name, "plist") == 0) {
      // The wrapper is optional, as a bare dict is accepted as the root, but it may not appear
      // inside a container or after the root.
      if (!m_frames.empty() || m_done) return fail("misplaced plist element");
      return;
    }
    if (std::strcmp(name, "dict") == 0) return open(Value(ValueMap{}));
    if (std::strcmp(name, "array") == 0) return open(Value(ValueVector{}));
    // These carry no text and are added at their end tag. m_scalar stays NONE, so text inside them
    // is an error.
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) return;
    Scalar kind = Scalar::NONE;
    if (std::strcmp(name, "key") == 0) kind = Scalar::KEY;
    else if (std::strcmp(name, "string") == 0) kind = Scalar::STRING;
    else if (std::strcmp(name, "integer") == 0) kind = Scalar::INTEGER;
    else if (std::strcmp(name, "real") == 0) kind = Scalar::REAL;
    else if (std::strcmp(name, "date") == 0) kind = Scalar::DATE;
    else if (std::strcmp(name, "data") == 0) kind = Scalar::DATA;
    else return fail("unknown element");
    m_scalar = kind;
    // Otherwise the text of the previous scalar would be put in front of this one.
    m_text.clear();
  }

  void endElement(void*, const char* name) override {
    if (m_failed) return;
    if (std::strcmp(name, "plist") == 0) return;
    // The frame's type needs no check against the name, because the parser has already matched the
    // end tag to its start tag.
    if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
      if (m_frames.empty()) return fail("container closed twice");
      Frame frame = std::move(m_frames.back());
      m_frames.pop_back();
      if (frame.hasKey) return fail("key without a value");
      return add(std::move(frame.value));
    }
    if (std::strcmp(name, "true") == 0) return add(Value(true));
    if (std::strcmp(name, "false") == 0) return add(Value(false));
    const Scalar kind = m_scalar;
    m_scalar = Scalar::NONE;
    switch (kind) {
      case Scalar::KEY: return setKey();
      case Scalar::STRING:
      // Kept as written, with leading and trailing blanks; only numbers are trimmed.
      case Scalar::DATE: return add(Value(m_text));
      case Scalar::INTEGER: return addInteger();
      case Scalar::REAL: return addReal();
      case Scalar::DATA: {
        std::string bytes;
        if (!base64Decode(m_text, bytes)) return fail("bad base64 data");
        return add(Value(std::move(bytes)));
      }
      case Scalar::NONE: return fail("value closed twice");
    }
  }

  void textHandler(void*, const char* s, std::size_t len) override {
    if (m_failed) return;
    if (m_scalar != Scalar::NONE) {
      // Appended, because one value can arrive in pieces: a comment between "a" and "b" causes two
      // calls, and the value is "ab".
      m_text.append(s, len);
    } else if (!isBlank(std::string(s, len))) {
      fail("text outside a value");
    }
  }

  bool failed() const { return m_failed; }
  bool done() const { return m_done; }
  Value& root() { return m_root; }
  const std::string& error() const { return m_error; }

private:
  struct Frame {
    Value value;
    std::string key;
    bool hasKey = false;
  };

  void fail(const char* what) {
    if (!m_failed) m_error = what;
    m_failed = true;
  }

  void open(Value container) {
    if (m_done) return fail("second root value");
    // The container joins its parent only when it closes, so no frame points into another and the
    // stack may move them as it grows.
    m_frames.push_back(Frame{std::move(container), {}, false});
  }

  void setKey() {
    if (m_frames.empty() || m_frames.back().value.getType() != Value::Type::MAP) return fail("key outside a dictionary");
    Frame& top = m_frames.back();
    if (top.hasKey) return fail("two keys in a row");
    top.key = m_text;
    top.hasKey = true;
  }

  void add(Value v) {
    if (m_frames.empty()) {
      if (m_done) return fail("second root value");
      m_root = std::move(v);
      m_done = true;
      return;
    }
    Frame& top = m_frames.back();
    if (top.value.getType() == Value::Type::MAP) {
      if (!top.hasKey) return fail("dictionary value without a key");
      // A repeated key replaces the earlier value.
      top.value.asValueMap()[top.key] = std::move(v);
      top.hasKey = false;
    } else {
      top.value.asValueVector().push_back(std::move(v));
    }
  }

  void addInteger() {
    const std::string t = trim(m_text);
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(t.c_str(), &end, 10);
    // The number must use up the whole text: "12px" stops after "12" and fails.
    if (t.empty() || end != t.c_str() + t.size()) return fail("bad integer");
    if (errno == ERANGE) return fail("integer out of range");
    add(Value(static_cast<std::int64_t>(v)));
  }

  void addReal() {
    const std::string t = trim(m_text);
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // strtod also accepts "inf" and "nan" and turns 1e999 into infinity; the finite check refuses
    // all three.
    if (t.empty() || end != t.c_str() + t.size() || !std::isfinite(v)) return fail("bad real number");
    add(Value(v));
  }

  std::vector<Frame> m_frames;
  Value m_root;
  Scalar m_scalar = Scalar::NONE;
  std::string m_text;
  std::string m_error;
  bool m_failed = false;
  bool m_done = false;
};

}  // namespace

bool PlistParser::parse(const char* data, std::size_t size, Value& root, std::string* error) {
  root = Value();
  PlistBuilder builder;
  SAXParser parser;
  parser.setDelegator(&builder);
  const bool parsed = parser.parse(data, size);
  std::string why;
  // The parser's error wins: if the builder failed and the rest of the document is malformed too,
  // the malformed part is what gets reported.
  if (!parsed) {
    why = parser.getLastError();
  } else if (builder.failed()) {
    why = builder.error();
  } else if (!builder.done()) {
    // Reached by a well-formed document without content, such as an empty plist element.
    why = "no value";
  }
  // An empty reason counts as success, so each failure above has to supply a text.
  if (!why.empty()) {
    if (error) *error = why;
    return false;
  }
  root = std::move(builder.root());
  return true;
}

ValueMap PlistParser::parseDictionary(const char* data, std::size_t size) {
  Value root;
  if (!parse(data, size, root) || root.getType() != Value::Type::MAP) return {};
  return std::move(root.asValueMap());
}

ValueMap PlistParser::parseFile(const std::string& filename) {
  const Data data = FileUtils::getInstance()->getDataFromFile(filename);
  if (data.isNull()) return {};
  return parseDictionary(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

}  // namespace tovix2d
