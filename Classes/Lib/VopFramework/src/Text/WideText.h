#pragma once

#include <string>

namespace Vop {

// Narrow (UTF-8, the platform's multibyte form) to wide text and back, through the C library's
// multibyte conversion in a UTF-8 locale whatever the process locale is. The input is a
// zero-terminated text; null or a text that does not convert leaves out empty.
std::wstring& Char2WChar(std::wstring& out, const char* in);
std::string& WChar2Char(std::string& out, const wchar_t* in);

}  // namespace Vop
