#include "Corvane/Ui/TextField.h"

#include <cstring>

namespace Corvane {
namespace Ui {
namespace Utils {

std::string cutUtf8(const std::string& text, std::size_t capacity) {
  const std::string upToNul = text.substr(0, text.find('\0'));
  if (capacity == 0) return std::string();
  if (upToNul.size() < capacity) return upToNul;
  std::size_t end = capacity - 1;
  // Back off over continuation bytes to the start of the character that does not fit.
  while (end > 0 && (static_cast<unsigned char>(upToNul[end]) & 0xC0) == 0x80) --end;
  return upToNul.substr(0, end);
}

void copyUtf8(char* field, std::size_t capacity, const std::string& text) {
  const std::string cut = cutUtf8(text, capacity);
  std::memset(field, 0, capacity);
  std::memcpy(field, cut.data(), cut.size());
}

}  // namespace Utils
}  // namespace Ui
}  // namespace Corvane
