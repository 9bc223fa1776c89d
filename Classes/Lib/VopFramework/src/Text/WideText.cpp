#include "Text/WideText.h"

#include <clocale>
#include <cstdint>
#include <utility>
#include <cwchar>
#include <locale.h>

namespace Vop {

namespace {

// The conversions run under this locale on the calling thread only, so the process locale
// (which the host may leave at "C") never decides how UTF-8 is read.
class Utf8LocaleScope {
public:
  Utf8LocaleScope() {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8 != static_cast<locale_t>(nullptr)) m_previous = uselocale(utf8);
  }
  ~Utf8LocaleScope() {
    if (m_previous != static_cast<locale_t>(nullptr)) uselocale(m_previous);
  }
  Utf8LocaleScope(const Utf8LocaleScope&) = delete;
  Utf8LocaleScope& operator=(const Utf8LocaleScope&) = delete;

private:
  locale_t m_previous = static_cast<locale_t>(nullptr);
};

// The C library encodes values past Unicode and surrogates too; they are no text to convert.
bool allScalar(const wchar_t* s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<std::uint32_t>(s[i]);
    if (c >= 0x110000 || (c >= 0xD800 && c <= 0xDFFF)) return false;
  }
  return true;
}

}  // namespace

std::wstring& Char2WChar(std::wstring& out, const char* in) {
  out.clear();
  if (in == nullptr) return out;
  Utf8LocaleScope scope;
  std::mbstate_t state{};
  const char* src = in;
  const std::size_t n = std::mbsrtowcs(nullptr, &src, 0, &state);
  if (n == static_cast<std::size_t>(-1)) return out;
  std::wstring result(n, L'\0');
  state = std::mbstate_t{};
  src = in;
  if (std::mbsrtowcs(result.data(), &src, n + 1, &state) != n || !allScalar(result.data(), n)) return out;
  out = std::move(result);
  return out;
}

std::string& WChar2Char(std::string& out, const wchar_t* in) {
  out.clear();
  if (in == nullptr) return out;
  if (!allScalar(in, std::wcslen(in))) return out;
  Utf8LocaleScope scope;
  std::mbstate_t state{};
  const wchar_t* src = in;
  const std::size_t n = std::wcsrtombs(nullptr, &src, 0, &state);
  if (n == static_cast<std::size_t>(-1)) return out;
  std::string result(n, '\0');
  state = std::mbstate_t{};
  src = in;
  if (std::wcsrtombs(result.data(), &src, n + 1, &state) != n) return out;
  out = std::move(result);
  return out;
}

}  // namespace Vop
