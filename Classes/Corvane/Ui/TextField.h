#pragma once

#include <cstddef>
#include <string>

// Texts into the fixed fields of records (names, comments), which hold UTF-8 ended by a NUL.
namespace Corvane {
namespace Ui {
namespace Utils {

// The text, up to a NUL, that fits a zero-ended field of that many bytes: never half a
// character.
std::string cutUtf8(const std::string& text, std::size_t capacity);
// The field cleared, then that text copied in.
void copyUtf8(char* field, std::size_t capacity, const std::string& text);

}  // namespace Utils
}  // namespace Ui
}  // namespace Corvane
