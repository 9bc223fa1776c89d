/*
 * Turns script text into tokens, one per call to next(), which overwrites the shared tok with
 * kind, position and value. next() first steps over blanks and comments, notes where the token
 * starts, then picks a routine by the first character, with m_p as the common cursor and m_end as
 * its limit. Names and string literals become string values through the State, while operators
 * carry just their kind. Bad input leaves by a thrown CompileError, so there is no error token to
 * test for. Literals with escapes or doubled quotes are built in m_buf, which is reused from one
 * literal to the next.
 */
#include "SqLexer.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstring>

#include "SqState.h"

namespace sq {

namespace {

// Bit flags, so one table byte can place a character in several classes: 'b' is identifier start,
// identifier part and hex digit at once.
enum : uint8_t { C_SPACE = 1, C_DIGIT = 2, C_IDSTART = 4, C_IDPART = 8, C_HEX = 16 };

// Class byte for each of the 256 char values, built at compile time. '\n' is left out of C_SPACE
// because it needs line counting, and bytes from 0x80 up have no class, so outside strings and
// comments they end as unexpected characters.
struct CharClass {
  uint8_t c[256] = {};
  constexpr CharClass() {
    c[static_cast<unsigned char>(' ')] = C_SPACE;
    c[static_cast<unsigned char>('\t')] = C_SPACE;
    c[static_cast<unsigned char>('\r')] = C_SPACE;
    c[static_cast<unsigned char>('\f')] = C_SPACE;
    c[static_cast<unsigned char>('\v')] = C_SPACE;
    for (int i = '0'; i <= '9'; ++i) c[i] = C_DIGIT | C_IDPART | C_HEX;
    for (int i = 'a'; i <= 'z'; ++i) c[i] = C_IDSTART | C_IDPART;
    for (int i = 'A'; i <= 'Z'; ++i) c[i] = C_IDSTART | C_IDPART;
    // Must come after the letter loops above: those assign with = and would wipe the hex bit set
    // here with |=.
    for (int i = 'a'; i <= 'f'; ++i) c[i] |= C_HEX;
    for (int i = 'A'; i <= 'F'; ++i) c[i] |= C_HEX;
    c[static_cast<unsigned char>('_')] = C_IDSTART | C_IDPART;
  }
};
constexpr CharClass kClass;

// The cast matters where char is signed: a byte such as 0xE9 would otherwise index the table with
// a negative number.
inline bool is(char ch, uint8_t cls) { return (kClass.c[static_cast<unsigned char>(ch)] & cls) != 0; }

// Expects a character already checked as C_HEX; anything else would fall through to the last line
// and give a meaningless value.
int hexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return ch - 'A' + 10;
}

struct Keyword {
  std::string_view text;
  Tok tok;
};

// Words of the language outside what the data scripts use are refused by name.
constexpr Keyword kKeywords[] = {
    {"local", K_LOCAL},       {"const", K_CONST},       {"enum", K_ENUM},         {"function", K_FUNCTION},
    {"if", K_IF},             {"else", K_ELSE},         {"while", K_WHILE},       {"do", K_DO},
    {"for", K_FOR},           {"foreach", K_FOREACH},   {"in", K_IN},             {"return", K_RETURN},
    {"break", K_BREAK},       {"continue", K_CONTINUE}, {"null", K_NULL},         {"true", K_TRUE},
    {"false", K_FALSE},       {"this", K_THIS},         {"typeof", K_TYPEOF},     {"base", K_RESERVED},
    {"case", K_RESERVED},     {"catch", K_RESERVED},    {"class", K_RESERVED},    {"clone", K_RESERVED},
    {"default", K_RESERVED},  {"delete", K_RESERVED},   {"extends", K_RESERVED},  {"instanceof", K_RESERVED},
    {"parent", K_RESERVED},   {"resume", K_RESERVED},   {"static", K_RESERVED},   {"switch", K_RESERVED},
    {"throw", K_RESERVED},    {"try", K_RESERVED},      {"vargc", K_RESERVED},    {"vargv", K_RESERVED},
    {"yield", K_RESERVED},
};

// Keywords by first letter: most identifiers are told apart by one table read.
struct KeywordIndex {
  // Keywords starting with letter i occupy order[first[i]] up to first[i] + count[i] - 1. None
  // starts with 'a', so the two for 'b' (break, base) fill order[0] and order[1], and 'c' begins
  // at 2.
  uint8_t first[26] = {};
  uint8_t count[26] = {};
  uint8_t order[sizeof(kKeywords) / sizeof(kKeywords[0])] = {};
  constexpr KeywordIndex() {
    std::size_t n = 0;
    for (int letter = 0; letter < 26; ++letter) {
      first[letter] = static_cast<uint8_t>(n);
      for (std::size_t k = 0; k < sizeof(kKeywords) / sizeof(kKeywords[0]); ++k) {
        // Stores an index into kKeywords, so the table may stay unsorted. A keyword not starting
        // with a lowercase letter would match no bucket and never be found.
        if (kKeywords[k].text[0] == 'a' + letter) order[n++] = static_cast<uint8_t>(k);
      }
      count[letter] = static_cast<uint8_t>(n - first[letter]);
    }
  }
};
constexpr KeywordIndex kKeywordIndex;

Tok keyword(const char* s, std::size_t n) {
  // The bounds are the shortest and longest entries, "if" and "instanceof"; a longer keyword needs
  // the limit raised. The letter test also keeps the bucket index within 0 to 25.
  if (n < 2 || n > 10 || s[0] < 'a' || s[0] > 'z') return T_IDENT;
  const int letter = s[0] - 'a';
  for (int i = 0; i < kKeywordIndex.count[letter]; ++i) {
    const Keyword& k = kKeywords[kKeywordIndex.order[kKeywordIndex.first[letter] + i]];
    if (k.text.size() == n && std::memcmp(k.text.data(), s, n) == 0) return k.tok;
  }
  return T_IDENT;
}

}  // namespace

Lexer::Lexer(State& ss, const char* text, std::size_t length) : m_ss(ss), m_p(text), m_end(text + length), m_lineStart(text) {
  // A NUL byte ends the script early, even when length reaches further.
  if (const void* nul = std::memchr(text, 0, length)) m_end = static_cast<const char*>(nul);
}

// Reports the start of the current token, so a bad escape deep inside a string is placed at its
// opening quote.
void Lexer::error(const std::string& message) const { throw CompileError{message, tok.line, tok.column}; }

void Lexer::errorAt(const std::string& message, uint32_t line, uint32_t col) const {
  throw CompileError{message, line, col};
}

void Lexer::skipSpaceAndComments() {
  // Cleared once per token, then set by a newline passed on the way, including one inside a block
  // comment.
  tok.newlineBefore = false;
  while (m_p < m_end) {
    const char c = *m_p;
    if (is(c, C_SPACE)) {
      ++m_p;
    } else if (c == '\n') {
      ++m_p;
      ++m_line;
      m_lineStart = m_p;
      tok.newlineBefore = true;
    } else if (c == '#' || (c == '/' && m_p + 1 < m_end && m_p[1] == '/')) {
      while (m_p < m_end && *m_p != '\n') ++m_p;
    } else if (c == '/' && m_p + 1 < m_end && m_p[1] == '*') {
      // tok still holds the previous token's position here, so the comment's own start is kept for
      // the error about a missing end.
      const uint32_t line = m_line, col = column();
      m_p += 2;
      for (;;) {
        if (m_p >= m_end) errorAt("missing */ of a comment", line, col);
        if (*m_p == '*' && m_p + 1 < m_end && m_p[1] == '/') {
          m_p += 2;
          break;
        }
        if (*m_p == '\n') {
          ++m_line;
          // m_p is still on the newline, hence the + 1; the plain newline branch above has already
          // moved past it.
          m_lineStart = m_p + 1;
          tok.newlineBefore = true;
        }
        ++m_p;
      }
    } else {
      return;
    }
  }
}

void Lexer::next() {
  skipSpaceAndComments();
  // Set before any lexing, because error() reads these fields and a verbatim string may move
  // m_line on.
  tok.line = m_line;
  tok.column = column();
  if (m_p >= m_end) {
    tok.t = T_EOF;
    return;
  }
  const char c = *m_p;
  if (is(c, C_IDSTART)) return lexIdent();
  if (is(c, C_DIGIT)) return lexNumber();
  // Looks ahead without passing m_end; the '\0' it gives there matches no operator, so an operator
  // at the very end of the text is still read correctly.
  auto at = [&](std::size_t k) { return m_p + k < m_end ? m_p[k] : '\0'; };
  auto take = [&](Tok t, std::size_t n) {
    tok.t = t;
    m_p += n;
  };
  switch (c) {
    case '"': return lexString('"');
    case '\'': return lexString('\'');
    case '@':
      if (at(1) == '"') return lexVerbatim();
      // error() throws, so control doesn't run on into the next case.
      error("unexpected character '@'");
    case '(': return take(P_LPAREN, 1);
    case ')': return take(P_RPAREN, 1);
    case '[': return take(P_LBRACK, 1);
    case ']': return take(P_RBRACK, 1);
    case '{': return take(P_LBRACE, 1);
    case '}': return take(P_RBRACE, 1);
    case ',': return take(P_COMMA, 1);
    case ';': return take(P_SEMI, 1);
    case '.': return take(P_DOT, 1);
    case '?': return take(P_QUESTION, 1);
    case '~': return take(P_BNOT, 1);
    case '^': return take(P_BXOR, 1);
    case ':': return at(1) == ':' ? take(P_DCOLON, 2) : take(P_COLON, 1);
    case '=': return at(1) == '=' ? take(P_EQ, 2) : take(P_ASSIGN, 1);
    case '!': return at(1) == '=' ? take(P_NE, 2) : take(P_NOT, 1);
    case '+':
      if (at(1) == '+') return take(P_INC, 2);
      return at(1) == '=' ? take(P_PLUSEQ, 2) : take(P_PLUS, 1);
    case '-':
      if (at(1) == '-') return take(P_DEC, 2);
      return at(1) == '=' ? take(P_MINUSEQ, 2) : take(P_MINUS, 1);
    case '*': return at(1) == '=' ? take(P_MULEQ, 2) : take(P_MUL, 1);
    // Comments are already skipped by now, so a slash here is a division.
    case '/': return at(1) == '=' ? take(P_DIVEQ, 2) : take(P_DIV, 1);
    case '%': return at(1) == '=' ? take(P_MODEQ, 2) : take(P_MOD, 1);
    case '&': return at(1) == '&' ? take(P_AND, 2) : take(P_BAND, 1);
    case '|': return at(1) == '|' ? take(P_OR, 2) : take(P_BOR, 1);
    case '<':
      // The longest operator wins whatever was meant: a<-1 reads as a, <-, 1, and a comparison
      // with minus one needs a space after the <.
      if (at(1) == '-') return take(P_NEWSLOT, 2);
      if (at(1) == '<') return take(P_SHL, 2);
      if (at(1) == '=') return at(2) == '>' ? take(P_CMP3, 3) : take(P_LE, 2);
      return take(P_LT, 1);
    case '>':
      if (at(1) == '>') return at(2) == '>' ? take(P_USHR, 3) : take(P_SHR, 2);
      return at(1) == '=' ? take(P_GE, 2) : take(P_GT, 1);
    default: {
      const unsigned char u = static_cast<unsigned char>(c);
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", u);
      error(std::string("unexpected character ") + hex);
    }
  }
}

void Lexer::lexIdent() {
  const char* start = m_p;
  ++m_p;
  while (m_p < m_end && is(*m_p, C_IDPART)) ++m_p;
  const std::size_t n = static_cast<std::size_t>(m_p - start);
  tok.t = keyword(start, n);
  if (tok.t == T_IDENT) tok.s = m_ss.newString(std::string_view(start, n));
  else if (tok.t == K_RESERVED) tok.word = std::string_view(start, n);
}

void Lexer::lexNumber() {
  const char* start = m_p;
  if (*m_p == '0' && m_p + 1 < m_end && (m_p[1] == 'x' || m_p[1] == 'X')) {
    m_p += 2;
    uint64_t v = 0;
    int digits = 0;
    while (m_p < m_end && is(*m_p, C_HEX)) {
      // Sixteen digits fill 64 bits exactly, so the shift below never pushes out a set bit.
      if (++digits > 16) error("too many digits for a hex number");
      v = (v << 4) | static_cast<uint64_t>(hexValue(*m_p++));
    }
    if (digits == 0) error("hex digits expected after 0x");
    if (m_p < m_end && is(*m_p, C_IDPART)) error("malformed number");
    tok.t = T_INT;
    tok.i = static_cast<SQInteger>(v);
    return;
  }
  // A 0 followed by octal digits is an octal number, as in C (08 and 09 stay decimal).
  if (*m_p == '0' && m_p + 1 < m_end && m_p[1] >= '0' && m_p[1] <= '7') {
    ++m_p;
    uint64_t v = 0;
    while (m_p < m_end && *m_p >= '0' && *m_p <= '7') {
      // Checked before the shift, while the top three bits can still be seen to be clear. For 017
      // the loop goes 0, 1, 15.
      if (v > (UINT64_MAX >> 3)) error("integer literal too large");
      v = (v << 3) | static_cast<uint64_t>(*m_p++ - '0');
    }
    if (m_p < m_end && is(*m_p, C_DIGIT)) error("invalid octal number");
    if (m_p < m_end && is(*m_p, C_IDSTART)) error("malformed number");
    tok.t = T_INT;
    tok.i = static_cast<SQInteger>(v);
    return;
  }
  bool isFloat = false;
  bool negExponent = false;
  while (m_p < m_end && is(*m_p, C_DIGIT)) ++m_p;
  // "1." is the float 1 as in the language; "1.name" is left to member access.
  if (m_p < m_end && *m_p == '.' && (m_p + 1 >= m_end || !is(m_p[1], C_IDSTART) || exponentAt(m_p + 1))) {
    // In 1.e5 the dot is taken because exponentAt() sees a full exponent; in 1.e it is not,
    // leaving the integer 1 followed by a member access.
    isFloat = true;
    ++m_p;
    while (m_p < m_end && is(*m_p, C_DIGIT)) ++m_p;
  }
  if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
    const char* q = m_p + 1;
    if (q < m_end && (*q == '+' || *q == '-')) {
      negExponent = *q == '-';
      ++q;
    }
    if (q >= m_end || !is(*q, C_DIGIT)) error("malformed number: exponent expected");
    isFloat = true;
    m_p = q;
    while (m_p < m_end && is(*m_p, C_DIGIT)) ++m_p;
  }
  if (m_p < m_end && is(*m_p, C_IDSTART)) error("malformed number");
  if (!isFloat) {
    uint64_t v = 0;
    for (const char* q = start; q < m_p; ++q) {
      const uint64_t d = static_cast<uint64_t>(*q - '0');
      // Tests v * 10 + d against INT64_MAX without overflowing. For 9223372036854775807 the last
      // step has v = 922337203685477580 and d = 7, which just passes; a final 8 lowers the limit
      // by one and is refused. A minus sign is a separate token, so it does not widen the range.
      if (v > (static_cast<uint64_t>(INT64_MAX) - d) / 10) error("integer literal too large");
      v = v * 10 + d;
    }
    tok.t = T_INT;
    tok.i = static_cast<SQInteger>(v);
    return;
  }
  double d = 0;
  const auto r = std::from_chars(start, m_p, d);
  // from_chars leaves d untouched when out of range, so the exponent's sign decides: 1e-999
  // becomes 0 and 1e999 infinity.
  if (r.ec == std::errc::result_out_of_range) d = negExponent ? 0.0 : HUGE_VAL;
  tok.t = T_FLOAT;
  tok.f = d > 3.4028234663852886e38 ? static_cast<SQFloat>(INFINITY) : static_cast<SQFloat>(d);
}

bool Lexer::exponentAt(const char* p) const {
  if (p >= m_end || (*p != 'e' && *p != 'E')) return false;
  ++p;
  if (p < m_end && (*p == '+' || *p == '-')) ++p;
  return p < m_end && is(*p, C_DIGIT);
}

// Needs at least one digit and stops after most, leaving the rest as ordinary text: \x414 is the
// byte 0x41 followed by the character 4. Eight digits is the widest that fits the result.
uint32_t Lexer::hexDigits(int most, const char* what) {
  if (m_p >= m_end || !is(*m_p, C_HEX)) error(std::string("hexadecimal digits expected after ") + what);
  uint32_t v = 0;
  for (int n = 0; n < most && m_p < m_end && is(*m_p, C_HEX); ++n) v = v * 16 + static_cast<uint32_t>(hexValue(*m_p++));
  return v;
}

// Writes one to four bytes by size of the code point; 0x20AC becomes E2 82 AC.
void Lexer::appendUtf8(uint32_t cp) {
  // Beyond the last code point nothing is written, as the language does.
  if (cp < 0x80) {
    m_buf.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    m_buf.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    m_buf.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    m_buf.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    m_buf.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    m_buf.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x110000) {
    m_buf.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    m_buf.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    m_buf.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    m_buf.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Returns the one byte the escape stands for, or kEscapeWritten when the bytes are already in
// m_buf and the caller must add nothing.
int Lexer::escape() {
  // At the backslash.
  ++m_p;
  if (m_p >= m_end) error("unfinished string");
  const char c = *m_p++;
  switch (c) {
    case 't': return '\t';
    case 'a': return '\a';
    case 'b': return '\b';
    case 'n': return '\n';
    case 'r': return '\r';
    case 'v': return '\v';
    case 'f': return '\f';
    case '0': return 0;
    case '\\': return '\\';
    case '"': return '"';
    case '\'': return '\'';
    case 'x': return static_cast<int>(hexDigits(2, "\\x"));
    case 'u':
    case 'U': {
      // A code point of up to four (\\u) or eight (\\U) hex digits, written as UTF-8.
      const uint32_t cp = hexDigits(c == 'u' ? 4 : 8, c == 'u' ? "\\u" : "\\U");
      appendUtf8(cp);
      return kEscapeWritten;
    }
    default:
      error(std::string("unknown escape sequence \\") + c);
  }
}

void Lexer::lexString(char quote) {
  ++m_p;
  m_buf.clear();
  // Start of the plain characters not yet copied. A string without escapes never touches m_buf and
  // is taken straight from the script text.
  const char* run = m_p;
  bool copied = false;
  for (;;) {
    if (m_p >= m_end) error("unfinished string");
    const char c = *m_p;
    if (c == quote) break;
    if (c == '\n') error("newline in a constant");
    if (c == '\\') {
      m_buf.append(run, static_cast<std::size_t>(m_p - run));
      const int e = escape();
      if (e != kEscapeWritten) m_buf.push_back(static_cast<char>(e));
      run = m_p;
      copied = true;
      continue;
    }
    ++m_p;
  }
  std::string_view text(run, static_cast<std::size_t>(m_p - run));
  if (copied) {
    m_buf.append(text);
    // The view is taken after the last append, which could have moved the buffer.
    text = m_buf;
  }
  ++m_p;
  if (quote == '\'') {
    if (text.size() != 1) error(text.empty() ? "empty char constant" : "too many characters in a char constant");
    tok.t = T_INT;
    // Going through unsigned char keeps the value within 0 to 255: 'A' is 65 and '\xff' is 255.
    tok.i = static_cast<unsigned char>(text[0]);
    return;
  }
  tok.t = T_STRING;
  tok.s = m_ss.newString(text);
}

// Backslashes are ordinary here and newlines are kept; a doubled quote stands for one, so @"a""b"
// gives a"b.
void Lexer::lexVerbatim() {
  m_p += 2;
  m_buf.clear();
  for (;;) {
    if (m_p >= m_end) error("unfinished verbatim string");
    const char c = *m_p++;
    if (c == '"') {
      if (m_p < m_end && *m_p == '"') {
        m_buf.push_back('"');
        ++m_p;
        continue;
      }
      break;
    }
    if (c == '\n') {
      // Lines inside the literal must be counted too, or the positions of later tokens would be
      // off.
      ++m_line;
      m_lineStart = m_p;
    }
    m_buf.push_back(c);
  }
  tok.t = T_STRING;
  tok.s = m_ss.newString(m_buf);
}

}  // namespace sq
