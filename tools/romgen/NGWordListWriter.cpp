/*
 * Collects banned words as UTF-16 text and writes them as scrambled bytes. add() checks a word and
 * puts its markers and line end around it, addRaw() appends units unchecked, and bytes() splits
 * the whole text into low and high bytes before scrambling it.
 */
#include "romgen/NGWordListWriter.h"

#include <stdexcept>

#include "Corvane/System/NGWord.h"

namespace romgen {

void NGWordListWriter::add(const std::u16string& word, bool anyBefore, bool anyAfter) {
  if (word.empty()) throw std::runtime_error("a banned word needs at least one character");
  // A leading "*" would read as the marker, and a line end would split the word in two.
  if (word.front() == u'*' || word.find(u'\n') != std::u16string::npos) {
    throw std::runtime_error("a banned word starts with no \"*\" and holds no line end");
  }
  if (anyBefore) m_text.push_back(u'*');
  m_text += word;
  if (anyAfter) m_text.push_back(u'*');
  m_text.push_back(u'\n');
}

void NGWordListWriter::addRaw(const std::u16string& units) { m_text += units; }

std::vector<unsigned char> NGWordListWriter::bytes() const {
  std::vector<unsigned char> plain;
  plain.reserve(m_text.size() * 2);
  for (char16_t c : m_text) {
    plain.push_back(static_cast<unsigned char>(c & 0xFF));
    plain.push_back(static_cast<unsigned char>(c >> 8));
  }
  return scramble(plain);
}

// The reader's chain runs over the stored bytes: byte i is unlocked with stored byte i - 1.
std::vector<unsigned char> NGWordListWriter::scramble(const std::vector<unsigned char>& plain) {
  using Corvane::NGWord;
  std::vector<unsigned char> stored(plain.size());
  // Each key after the first comes from the stored byte before it, so the bytes must be scrambled
  // in order; the casts wrap the results to one byte.
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const auto key = static_cast<unsigned char>(i == 0 ? NGWord::kFileChainStart
                                                       : stored[i - 1] - NGWord::kFileOffsetPrevious);
    stored[i] = static_cast<unsigned char>((plain[i] ^ key) + NGWord::kFileOffsetCurrent);
  }
  return stored;
}

}  // namespace romgen
