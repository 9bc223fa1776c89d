#pragma once

#include <string>
#include <vector>

namespace romgen {

// Writes the banned-word list "Test/data.bin": UTF-16 little-endian lines ended by U+000A,
// each an optional "*" (anything may precede the word), the word and an optional "*"
// (anything may follow it); the bytes scrambled by the word file's byte chain.
class NGWordListWriter {
public:
  void add(const std::u16string& word, bool anyBefore = false, bool anyAfter = false);
  // Units as they stand, for lines the game must cope with (no word, no line end).
  void addRaw(const std::u16string& units);
  std::vector<unsigned char> bytes() const;

  // The byte chain over any bytes, also an odd number of them.
  static std::vector<unsigned char> scramble(const std::vector<unsigned char>& plain);

private:
  std::u16string m_text;
};

}  // namespace romgen
