// Packs each folder data/sample/xbb/<name>/ into one archive. The folder's "xbb.txt" says
// where it goes and how:
//   out = Dir/name.xbb     (path under the out folder; default <name>.xbb)
//   mode = 0               (index mode; 0 and 1 carry the sorted hash table)
//   seed = 0               (hash seed)
//   compressed = 1         (write Dir/name.xbb.gz_kiv, the gzip form, instead)
// Every other file in the folder is packed in path order, named by its path inside it.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Builders.h"
#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

const char kManifest[] = "xbb.txt";

// Stripping "\r" lets a manifest with Windows line endings parse the same on other platforms. A
// blank string returns early because there is no last character to measure to.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// A manifest that can't be opened gives an empty map, so packFolder falls back to its defaults. A
// repeated key keeps its last value, and an unknown key throws, so a misspelt one can't pass
// unnoticed.
std::map<std::string, std::string> readManifest(const fs::path& path) {
  std::map<std::string, std::string> keys;
  std::ifstream f(path);
  if (!f) return keys;
  std::string line;
  int number = 0;
  while (std::getline(f, line)) {
    ++number;
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first "=", so a value may itself contain that character.
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": expected key = value");
    }
    const std::string key = trim(line.substr(0, eq));
    if (key != "out" && key != "mode" && key != "seed" && key != "compressed") {
      throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": unknown key " + key);
    }
    keys[key] = trim(line.substr(eq + 1));
  }
  return keys;
}

// An absent key counts as 0, but a key with an empty value throws. Base 0 lets the prefix choose
// the radix: "16" and "0x10" both give 16, while "010" gives 8.
unsigned int number(const std::map<std::string, std::string>& keys, const char* key, const fs::path& where) {
  const auto it = keys.find(key);
  if (it == keys.end()) return 0;
  try {
    std::size_t used = 0;
    const unsigned long v = std::stoul(it->second, &used, 0);
    // Comparing the used length rejects trailing text such as "12abc", and the range check matters
    // where unsigned long is 64 bits wide. The throw lands in the catch below, so each failure
    // ends in the same message.
    if (used != it->second.size() || v > 0xFFFFFFFFul) throw std::out_of_range(key);
    return static_cast<unsigned int>(v);
  } catch (const std::exception&) {
    throw std::runtime_error(where.string() + ": " + key + " is not a 32-bit number: " + it->second);
  }
}

std::vector<unsigned char> readBytes(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path.string());
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void packFolder(const fs::path& folder, const fs::path& out) {
  const fs::path manifest = folder / kManifest;
  const auto keys = readManifest(manifest);
  XbbWriter writer(number(keys, "mode", manifest), number(keys, "seed", manifest));

  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    // Compares whole paths, so just the top-level manifest is left out; an "xbb.txt" in a
    // subfolder is packed like other files.
    if (e.is_regular_file() && e.path() != manifest) files.push_back(e.path());
  }
  // Directory iteration order is unspecified; sorting keeps the member order the same from run to
  // run.
  std::sort(files.begin(), files.end());
  // generic_string uses forward slashes on each platform, which keeps the stored name and its hash
  // the same everywhere.
  for (const auto& f : files) writer.add(fs::relative(f, folder).generic_string(), readBytes(f));

  const auto outKey = keys.find("out");
  fs::path target = out / (outKey != keys.end() ? outKey->second : folder.filename().string() + ".xbb");
  const std::vector<unsigned char> archive = writer.bytes();
  if (number(keys, "compressed", manifest) != 0) {
    // Appends to the file name without a path separator: "a.xbb" becomes "a.xbb.gz_kiv".
    target += ".gz_kiv";
    writeFile(target, writeGzip(archive));
  } else {
    writeFile(target, archive);
  }
}

}  // namespace

// A missing "xbb" folder means there is nothing to pack and is no error. Loose files directly
// under it are ignored.
void buildXbb(const fs::path& source, const fs::path& out) {
  const fs::path root = source / "xbb";
  if (!fs::exists(root)) return;
  std::vector<fs::path> folders;
  for (const auto& e : fs::directory_iterator(root)) {
    if (e.is_directory()) folders.push_back(e.path());
  }
  std::sort(folders.begin(), folders.end());
  for (const auto& folder : folders) packFolder(folder, out);
}

}  // namespace romgen
