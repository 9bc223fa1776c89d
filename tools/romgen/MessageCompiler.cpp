/*
 * Compiles UTF-8 text with {codes} in braces into the byte form of a message. compileMessage
 * gathers plain text until a code or the end, converts that run to UTF-16 and passes each unit to
 * putChar, which picks the shortest form the character table allows. A code goes to putCode, which
 * writes a lead byte and any argument, with number checking the arguments. The output ends with E3
 * 1B, so "{br}" alone becomes E3 15 E3 1B. Bad input throws std::runtime_error.
 */
#include "romgen/MessageCompiler.h"

#include <array>
#include <stdexcept>

#include "Script/ResponseTbl.h"
#include "Text/Utf16String.h"

namespace romgen {

namespace {

constexpr unsigned char kE3 = 0xE3;

// Lowest code of each character, as the game's own search finds it.
int entryOf(char16_t c) {
  // The search stops before the table's last entry, so a character found only there counts as
  // missing and returns -1.
  for (std::size_t i = 0; i + 1 < kResponseTblSize; ++i) {
    if (ResponseTbl_utf16[i] == c) return static_cast<int>(i);
  }
  return -1;
}

void putChar(std::vector<unsigned char>& out, char16_t c) {
  const int e = entryOf(c);
  // Bytes E0 to E4 are leads, so entries whose e + 1 would land on them (0xDF to 0xE3) are kept
  // out of both one-byte ranges and end in the E4 form.
  if (e >= 0 && e <= 0xDE) {
    out.push_back(static_cast<unsigned char>(e + 1));
  } else if (e >= 0xE4 && e <= 0xFE) {
    out.push_back(static_cast<unsigned char>(e + 1));
  } else if (e >= 230 && e < 230 + 256) {
    out.push_back(0xE0);
    // Entries up to 0xFE were taken above, so this form serves 255 to 485: entry 300 becomes E0
    // 46.
    out.push_back(static_cast<unsigned char>(e - 230));
  } else if (e >= 280 && e < 280 + 256) {
    // The ranges overlap and the E0 form wins, which leaves 486 to 535 here: entry 500 becomes E1
    // DC.
    out.push_back(0xE1);
    out.push_back(static_cast<unsigned char>(e - 280));
  } else {
    // Any other character is written as its UTF-16 unit, high byte first.
    out.push_back(0xE4);
    out.push_back(static_cast<unsigned char>(c >> 8));
    out.push_back(static_cast<unsigned char>(c & 0xFF));
  }
}

long number(const std::string& arg, const std::string& code, int base, long hi) {
  std::size_t used = 0;
  long v = -1;
  try {
    v = std::stol(arg, &used, base);
  } catch (const std::exception&) {
    used = 0;
  }
  // used has to cover the whole argument, so "12x" fails with 2 of 3 characters read. An overflow
  // arrives here with used set to 0.
  if (used != arg.size() || arg.empty() || v < 0 || v > hi) {
    throw std::runtime_error("{" + code + "}: argument \"" + arg + "\" is not a number from 0 to " + std::to_string(hi));
  }
  return v;
}

void putCode(std::vector<unsigned char>& out, const std::string& body) {
  const std::size_t space = body.find(' ');
  // With no space, substr takes the whole body as the name and the argument is empty.
  const std::string name = body.substr(0, space);
  const std::string arg = space == std::string::npos ? std::string() : body.substr(space + 1);
  struct Plain {
    const char* name;
    unsigned char code;
  };
  static const Plain kPlain[] = {{"br", 0x15},   {"page", 0x12}, {"cursor", 0x0C}, {"rest", 0x13},
                                 {"top", 0x14},  {"center", 0x1F}, {"mark", 0x1E}, {"yesno", 0x09},
                                 {"player", 0x0F}, {"v0", 0x22},  {"v32", 0x24},   {"v64", 0x25},
                                 {"v96", 0x26},  {"item", 0x28}, {"monster", 0x38}};
  for (const Plain& p : kPlain) {
    if (name == p.name) {
      if (!arg.empty()) throw std::runtime_error("{" + name + "} takes no argument");
      out.push_back(kE3);
      out.push_back(p.code);
      return;
    }
  }
  struct WithByte {
    const char* name;
    unsigned char lead;
    unsigned char code;  // 0: the lead alone carries the argument
  };
  static const WithByte kByte[] = {{"choice", kE3, 0x1D}, {"color", kE3, 0x1C}, {"value", kE3, 0x0B},
                                   {"text", kE3, 0xF4},   {"icon", 0xE2, 0}};
  for (const WithByte& w : kByte) {
    if (name == w.name) {
      const long v = number(arg, name, 10, 255);
      out.push_back(w.lead);
      if (w.code != 0) out.push_back(w.code);
      out.push_back(static_cast<unsigned char>(v));
      return;
    }
  }
  if (name == "pause") {
    const long v = number(arg, name, 10, 0xFFFF);
    // The pause length goes low byte first, unlike the character in {u}: {pause 300} becomes E3 11
    // 2C 01.
    out.insert(out.end(), {kE3, 0x11, static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)});
    return;
  }
  if (name == "code") {
    const long v = number(arg, name, 16, 0xFF);
    // E3 1B is the pair compileMessage puts at the end of a message.
    if (v == 0x1B) throw std::runtime_error("{code 1B} would end the message early");
    out.push_back(kE3);
    out.push_back(static_cast<unsigned char>(v));
    return;
  }
  if (name == "u") {
    const long v = number(arg, name, 16, 0xFFFF);
    out.insert(out.end(), {0xE4, static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v & 0xFF)});
    return;
  }
  throw std::runtime_error("unknown code {" + body + "}");
}

}  // namespace

std::vector<unsigned char> compileMessage(const std::string& utf8) {
  std::vector<unsigned char> out;
  std::size_t i = 0;
  std::string plain;
  // Text is converted in whole runs because a single byte may be just part of a UTF-8 character. A
  // run that is not empty but yields no units is taken as a failed conversion.
  auto flush = [&]() {
    if (plain.empty()) return;
    const std::u16string units = Corvane::Utility::String::toUtf16(plain);
    if (units.empty()) throw std::runtime_error("text is not UTF-8: \"" + plain + "\"");
    for (char16_t c : units) {
      if (c == 0) throw std::runtime_error("a 0 character would end the message early");
      putChar(out, c);
    }
    plain.clear();
  };
  while (i < utf8.size()) {
    // Has to come before the test for a single brace, or "{{" would be read as the start of a
    // code. A lone "}" needs no doubling and stays plain text.
    if (utf8[i] == '{' && i + 1 < utf8.size() && utf8[i + 1] == '{') {
      plain += '{';
      i += 2;
      continue;
    }
    if (utf8[i] == '{') {
      // The text before the code has to be written first, or the code would land ahead of it.
      flush();
      const std::size_t close = utf8.find('}', i);
      if (close == std::string::npos) throw std::runtime_error("\"{\" without \"}\"");
      putCode(out, utf8.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    plain += utf8[i++];
  }
  flush();
  out.push_back(kE3);
  out.push_back(0x1B);
  return out;
}

}  // namespace romgen
