// The banned-word list "Test/data.bin" from data/sample/ngword/words.txt: one word a line in
// UTF-8, "*" before or after it where anything may touch it; "#" starts a comment line.
#include <fstream>
#include <stdexcept>
#include <string>

#include "Text/Utf16String.h"
#include "romgen/Builders.h"
#include "romgen/NGWordListWriter.h"

namespace romgen {

namespace fs = std::filesystem;

void buildNGWord(const fs::path& source, const fs::path& out) {
  const fs::path path = source / "ngword" / "words.txt";
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  NGWordListWriter writer;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "words.txt line " + std::to_string(number);
    const bool before = line.front() == '*';
    const bool after = line.size() > 1 && line.back() == '*';
    const std::string word = line.substr(before ? 1 : 0, line.size() - (before ? 1 : 0) - (after ? 1 : 0));
    const std::u16string units = Corvane::Utility::String::toUtf16(word);
    if (units.empty()) throw std::runtime_error(where + ": no word, or not UTF-8");
    if (units.find(u'*') != std::u16string::npos) throw std::runtime_error(where + ": \"*\" inside the word");
    writer.add(units, before, after);
  }
  writeFile(out / "Test" / "data.bin", writer.bytes());
}

}  // namespace romgen
