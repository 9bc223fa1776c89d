#include "Script/MsgAnalysis.h"

#include <algorithm>

#include "Script/ResponseTbl.h"
#include "Text/Utf16String.h"

namespace {

constexpr unsigned char kPageE0 = 0xE0;
constexpr unsigned char kPageE1 = 0xE1;
constexpr unsigned char kIcon = 0xE2;
constexpr unsigned char kControl = 0xE3;
constexpr unsigned char kRaw = 0xE4;
constexpr unsigned char kEnd = 0x1B;
constexpr unsigned char kLineBreak = 0x15;
constexpr char16_t kMarker = 0x8000;

char16_t entry(unsigned index) { return index < kResponseTblSize ? ResponseTbl_utf16[index] : 0; }

// Bytes of the argument that follows a control code.
unsigned argumentBytes(unsigned char code) {
  switch (code) {
    case 0x0B:
    case 0x1C:
    case 0x1D:
      return 1;
    case 0x11:
      return 2;
    default:
      return 0;
  }
}

// Reads one whole code at a time: the message must end with its end code.
class Analysis {
public:
  explicit Analysis(bool plain) : m_plain(plain) {}

  void run(const unsigned char* p) {
    if (p == nullptr) return;
    while (p[0] != 0 && !full()) {
      const unsigned char b = p[0];
      if (b == kControl) {
        if (p[1] == kEnd) return;
        p = control(p);
      } else if (b == kPageE0 || b == kPageE1 || b == kIcon) {
        const unsigned base = b == kPageE0 ? 230 : (b == kPageE1 ? 280 : 391);
        put(entry(base + p[1]));
        p += 2;
      } else if (b == kRaw) {
        put(static_cast<char16_t>((p[1] << 8) | p[2]));
        p += 3;
      } else {
        put(entry(b - 1u));
        ++p;
      }
    }
  }

  const std::u16string& text() const { return m_text; }

private:
  // Macros and names have no source here; they add nothing.
  const unsigned char* control(const unsigned char* p) {
    const unsigned char code = p[1];
    const unsigned args = argumentBytes(code);
    if (m_plain) {
      if (code == kLineBreak) put(u'\n');
    } else if (code != 0 && code < 0x20 && code != 0x0B && code != 0x01) {
      put(kMarker);
      put(code);
      if (code == 0x11) put(static_cast<char16_t>(p[2] | (p[3] << 8)));
      if (code == 0x1C) put(static_cast<char16_t>(2 * p[2] + 1));
      if (code == 0x1D) put(p[2]);
    }
    return p + 2 + args;
  }

  bool full() const { return m_text.size() >= kAnalysisBufferUnits - 1; }
  void put(char16_t c) {
    if (!full()) m_text.push_back(c);
  }

  bool m_plain;
  std::u16string m_text;
};

}  // namespace

std::u16string CreateAnalysisMessage(const unsigned char* message, char16_t* out, bool plain) {
  Analysis analysis(plain);
  analysis.run(message);
  if (out == nullptr) return analysis.text();
  const std::u16string& text = analysis.text();
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
  return {};
}

std::string CreateAnalysisMessageUtf8(const unsigned char* message, bool plain) {
  return Corvane::Utility::String::toUtf8(CreateAnalysisMessage(message, nullptr, plain));
}

unsigned GetAnalysisLength(const char16_t* text) {
  if (text == nullptr) return 0;
  for (unsigned n = 0; n < kAnalysisBufferUnits; ++n) {
    if (text[n] == 0) return n;
  }
  return 0;
}
