/*
 * Reads XML from memory in one pass and reports elements and text to a SAXDelegator as it goes.
 * SAXParser::parse checks the bytes and hands them to a Reader, whose run loop picks a routine by
 * the characters at m_p; the routine moves m_p past what it used or fails with a reason. Names of
 * open elements wait on m_stack for their end tags. Events go out before later errors are found,
 * so a failed parse may already have reported part of the document. The pointers given to a
 * callback are good only during it.
 */
#include "tovix2d/platform/SAXParser.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tovix2d/base/StringUtils.h"
#include "tovix2d/platform/FileUtils.h"

namespace tovix2d {

namespace {

// A fixed set that does not depend on the locale and takes negative char values, which
// std::isspace must not be given.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A numeric reference "#65" or "#x41"; false for anything that is not a character.
bool parseCharRef(const char* b, const char* e, std::uint32_t& cp) {
  if (b == e || *b != '#') return false;
  ++b;
  int base = 10;
  if (b != e && (*b == 'x' || *b == 'X')) {
    base = 16;
    ++b;
  }
  if (b == e) return false;
  std::uint32_t v = 0;
  for (; b != e; ++b) {
    int digit;
    const unsigned char c = static_cast<unsigned char>(*b);
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && std::isxdigit(c)) {
      digit = std::tolower(c) - 'a' + 10;
    } else {
      return false;
    }
    v = v * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    // Tested after each digit, so v is at most 0x10FFFF before the next multiplication and a long
    // run of digits cannot wrap around.
    if (v > 0x10FFFF) return false;
  }
  // Surrogates are not characters, and a zero would cut short the attribute values, which are
  // passed on as C strings.
  if (v == 0 || (v >= 0xD800 && v <= 0xDFFF)) return false;
  cp = v;
  return true;
}

// Unknown or malformed references are kept as written.
void decodeEntities(const char* b, const char* e, std::string& out) {
  out.clear();
  // A decoded reference is never longer than its written form, so this room is enough.
  out.reserve(static_cast<std::size_t>(e - b));
  while (b < e) {
    if (*b != '&') {
      out.push_back(*b++);
      continue;
    }
    // Looks at no more than 11 characters after the '&', so a stray one costs little. The longest
    // plain form, "&#x10FFFF;", has 10 characters and fits.
    const char* limit = std::min(e, b + 12);
    const char* semi = std::find(b + 1, limit, ';');
    if (semi == limit) {
      out.push_back(*b++);
      continue;
    }
    const std::size_t n = static_cast<std::size_t>(semi - (b + 1));
    const char* name = b + 1;
    const char* replacement = nullptr;
    if (n == 2 && std::memcmp(name, "lt", 2) == 0) replacement = "<";
    else if (n == 2 && std::memcmp(name, "gt", 2) == 0) replacement = ">";
    else if (n == 3 && std::memcmp(name, "amp", 3) == 0) replacement = "&";
    else if (n == 4 && std::memcmp(name, "quot", 4) == 0) replacement = "\"";
    else if (n == 4 && std::memcmp(name, "apos", 4) == 0) replacement = "'";
    if (replacement) {
      out += replacement;
      // Goes on behind the ';', so a result is not decoded a second time: "&amp;lt;" becomes
      // "&lt;" and stays so.
      b = semi + 1;
      continue;
    }
    std::uint32_t cp = 0;
    std::string encoded;
    if (parseCharRef(name, semi, cp) &&
        StringUtils::UTF32ToUTF8(std::u32string(1, static_cast<char32_t>(cp)), encoded)) {
      out += encoded;
      b = semi + 1;
      continue;
    }
    // Copies just the '&'; the rest follows as ordinary characters, so "&foo;" comes out
    // unchanged.
    out.push_back(*b++);
  }
}

// Serves a single document. m_scratch and m_attPtrs are reused from event to event, so a delegator
// has to copy what it wants to keep.
class Reader {
public:
  Reader(const char* begin, const char* end, SAXDelegator* delegator, void* ctx)
      : m_p(begin), m_end(end), m_delegator(delegator), m_ctx(ctx) {}

  bool run(std::string& error);

private:
  bool startsWith(const char* s) const {
    const std::size_t n = std::strlen(s);
    return static_cast<std::size_t>(m_end - m_p) >= n && std::memcmp(m_p, s, n) == 0;
  }
  // The first occurrence of s at or after from, or m_end.
  const char* find(const char* from, const char* s) const {
    const std::size_t n = std::strlen(s);
    // Without this, last would lie before from.
    if (static_cast<std::size_t>(m_end - from) < n) return m_end;
    const char* last = m_end - n;
    for (const char* q = from; q <= last; ++q) {
      if (std::memcmp(q, s, n) == 0) return q;
    }
    return m_end;
  }
  bool fail(const char* what) {
    m_error = what;
    return false;
  }

  void text(const char* b, const char* e) {
    // With no delegator the document is still checked for its form.
    if (b == e || !m_delegator) return;
    decodeEntities(b, e, m_scratch);
    if (!m_scratch.empty()) m_delegator->textHandler(m_ctx, m_scratch.data(), m_scratch.size());
  }
  void start(const std::string& name, const std::vector<std::string>& atts) {
    if (!m_delegator) return;
    m_attPtrs.clear();
    // Laid out as name, value, name, value and a closing null; an element without attributes gets
    // the null alone. The pointers belong to the strings in atts.
    for (const auto& a : atts) m_attPtrs.push_back(a.c_str());
    m_attPtrs.push_back(nullptr);
    m_delegator->startElement(m_ctx, name.c_str(), m_attPtrs.data());
  }
  void end(const std::string& name) {
    if (m_delegator) m_delegator->endElement(m_ctx, name.c_str());
  }
  bool open(const std::string& name, const std::vector<std::string>& atts, bool selfClosing) {
    // Self-closing elements never enter the stack, so they are allowed even at the greatest depth.
    if (!selfClosing && m_stack.size() >= SAXParser::kMaxDepth) return fail("elements nested too deeply");
    start(name, atts);
    if (selfClosing) {
      end(name);
    } else {
      m_stack.push_back(name);
    }
    return true;
  }

  bool skipSpecial();
  bool endTag();
  bool startTag();

  const char* m_p;
  const char* m_end;
  SAXDelegator* m_delegator;
  void* m_ctx;
  std::vector<std::string> m_stack;
  std::vector<const char*> m_attPtrs;
  std::string m_scratch;
  std::string m_error;
};

bool Reader::run(std::string& error) {
  bool ok = true;
  while (ok && m_p < m_end) {
    // Text outside the elements and blanks between them are reported as well; judging them is left
    // to the delegator.
    if (*m_p != '<') {
      const char* lt = std::find(m_p, m_end, '<');
      text(m_p, lt);
      m_p = lt;
      continue;
    }
    if (startsWith("<!--") || startsWith("<![CDATA[") || startsWith("<?") || startsWith("<!")) {
      ok = skipSpecial();
    } else if (startsWith("</")) {
      // Must come before startTag, which would take the '/' for a missing name.
      ok = endTag();
    } else {
      ok = startTag();
    }
  }
  // An empty document passes, since no root element is demanded.
  if (ok && !m_stack.empty()) ok = fail("element not closed at the end of the document");
  error = m_error;
  return ok;
}

bool Reader::skipSpecial() {
  // Comments and CDATA sections also begin with "<!", so they have to be tried before the general
  // declaration at the end.
  if (startsWith("<!--")) {
    const char* close = find(m_p + 4, "-->");
    if (close == m_end) return fail("comment not closed");
    m_p = close + 3;
    return true;
  }
  if (startsWith("<![CDATA[")) {
    const char* body = m_p + 9;
    const char* close = find(body, "]]>");
    if (close == m_end) return fail("CDATA section not closed");
    if (m_delegator && close != body) {
      // Passed on without decoding: "&lt;" in a CDATA section stays four characters.
      m_delegator->textHandler(m_ctx, body, static_cast<std::size_t>(close - body));
    }
    m_p = close + 3;
    return true;
  }
  if (startsWith("<?")) {
    const char* close = find(m_p + 2, "?>");
    if (close == m_end) return fail("processing instruction not closed");
    m_p = close + 2;
    return true;
  }
  // A declaration such as <!DOCTYPE ...>, whose internal subset may hold brackets and quotes.
  int brackets = 0;
  // A '>' inside quotes or brackets does not end the declaration, and a bracket inside quotes is
  // not counted.
  char quote = 0;
  for (const char* q = m_p + 2; q < m_end; ++q) {
    const char c = *q;
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      ++brackets;
    } else if (c == ']') {
      // An unmatched ']' is ignored; a negative count would keep the closing '>' from being seen.
      if (brackets > 0) --brackets;
    } else if (c == '>' && brackets == 0) {
      m_p = q + 1;
      return true;
    }
  }
  return fail("declaration not closed");
}

bool Reader::endTag() {
  const char* b = m_p + 2;
  const char* close = std::find(b, m_end, '>');
  if (close == m_end) return fail("end tag not closed");
  const char* e = close;
  while (b < e && isSpace(*b)) ++b;
  while (e > b && isSpace(e[-1])) --e;
  if (b == e) return fail("end tag without a name");
  const std::string name(b, e);
  if (m_stack.empty()) return fail("end tag without a start tag");
  const std::string& top = m_stack.back();
  // An element opened in the short form "color=red" is closed by plain "color": the names agree up
  // to the '='.
  const bool matches = top == name || (top.size() > name.size() && top.compare(0, name.size(), name) == 0 &&
                                       top[name.size()] == '=');
  if (!matches) return fail("end tag does not match the open element");
  m_p = close + 1;
  m_stack.pop_back();
  // The delegator gets the name from the end tag, so "color" here even if the start was reported
  // as "color=red". After the pop, top no longer refers to anything.
  end(name);
  return true;
}

bool Reader::startTag() {
  const char* b = m_p + 1;
  const char* q = b;
  while (q < m_end && !isSpace(*q) && *q != '/' && *q != '>' && *q != '=') ++q;
  if (q == b) return fail("element without a name");
  if (q < m_end && *q == '=') {
    // In the short form everything up to the '>' is the name, blanks included, and there are no
    // attributes: "size=20" is reported whole.
    const char* close = std::find(q, m_end, '>');
    if (close == m_end) return fail("start tag not closed");
    // The '=' lies before close, so this looks at a character inside the tag.
    const bool selfClosing = close[-1] == '/';
    const std::string name(b, selfClosing ? close - 1 : close);
    m_p = close + 1;
    return open(name, {}, selfClosing);
  }
  const std::string name(b, q);
  m_p = q;
  std::vector<std::string> atts;
  // Each round either ends the tag or reads one attribute, so atts holds complete pairs.
  for (;;) {
    while (m_p < m_end && isSpace(*m_p)) ++m_p;
    if (m_p >= m_end) return fail("start tag not closed");
    if (*m_p == '>') {
      ++m_p;
      return open(name, atts, false);
    }
    if (*m_p == '/') {
      if (m_p + 1 < m_end && m_p[1] == '>') {
        m_p += 2;
        return open(name, atts, true);
      }
      return fail("stray '/' in a start tag");
    }
    const char* an = m_p;
    while (m_p < m_end && !isSpace(*m_p) && *m_p != '=' && *m_p != '>' && *m_p != '/') ++m_p;
    // Blanks, '>' and '/' are dealt with above, so only a leading '=' can bring this about.
    if (m_p == an) return fail("attribute without a name");
    std::string attName(an, m_p);
    while (m_p < m_end && isSpace(*m_p)) ++m_p;
    if (m_p >= m_end || *m_p != '=') return fail("attribute without a value");
    ++m_p;
    while (m_p < m_end && isSpace(*m_p)) ++m_p;
    if (m_p >= m_end || (*m_p != '"' && *m_p != '\'')) return fail("attribute value not quoted");
    const char quote = *m_p++;
    // Only the same kind of quote closes the value; the other kind and a '>' may stand inside it.
    const char* closeQuote = std::find(m_p, m_end, quote);
    if (closeQuote == m_end) return fail("attribute value not closed");
    std::string value;
    decodeEntities(m_p, closeQuote, value);
    m_p = closeQuote + 1;
    atts.push_back(std::move(attName));
    atts.push_back(std::move(value));
  }
}

}  // namespace

bool SAXParser::init(const char* encoding) {
  // The encoding is only checked by name, in upper or lower case, and not stored. Null is
  // accepted.
  if (encoding == nullptr) return true;
  std::string e(encoding);
  for (char& c : e) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return e == "UTF-8" || e == "UTF8";
}

bool SAXParser::parse(const char* xmlData, std::size_t dataLength) {
  m_lastError.clear();
  if (xmlData == nullptr) {
    m_lastError = "no data";
    return false;
  }
  while (dataLength > 0 && xmlData[dataLength - 1] == '\0') --dataLength;
  // Zero bytes at the end were dropped above, so a buffer that counts its terminator is accepted.
  // One further in would cut short the names passed as C strings.
  if (std::memchr(xmlData, '\0', dataLength) != nullptr) {
    m_lastError = "zero byte inside the document";
    return false;
  }
  // The parser itself is the context that each callback receives as its first argument.
  Reader reader(xmlData, xmlData + dataLength, m_delegator, this);
  return reader.run(m_lastError);
}

bool SAXParser::parse(const std::string& filename) {
  const Data data = FileUtils::getInstance()->getDataFromFile(filename);
  // The file utilities give empty data for a missing, unreadable or empty file, so the message
  // cannot tell these apart.
  if (data.isNull()) {
    m_lastError = "cannot read " + filename;
    return false;
  }
  return parse(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

// The buffer is read in place and left unchanged, as parse takes it as const.
bool SAXParser::parseIntrusive(char* xmlData, std::size_t dataLength) { return parse(xmlData, dataLength); }

}  // namespace tovix2d
