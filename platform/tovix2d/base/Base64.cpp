/*
 * Decodes base64 text by shifting six bits per digit into a small buffer and taking a byte out
 * whenever eight are ready.
 */
#include "tovix2d/base/Base64.h"

namespace tovix2d {

namespace {
int digitOf(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

bool base64Decode(const std::string& text, std::string& out) {
  out.clear();
  std::string result;
  result.reserve(text.size() / 4 * 3);
  unsigned int bits = 0;
  int count = 0;
  bool padding = false;
  for (unsigned char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    const int d = digitOf(c);
    if (d < 0 || padding) return false;
    // For "TQ==", the digits 19 and 16 give 0x4D0 with count 12; shifting right by 4 yields 0x4D,
    // "M", and the 4 bits left over are dropped.
    bits = ((bits << 6) | static_cast<unsigned int>(d)) & 0xFFFFFF;
    count += 6;
    if (count >= 8) {
      count -= 8;
      result.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  out.swap(result);
  return true;
}

}  // namespace tovix2d
