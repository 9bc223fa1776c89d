#pragma once

#include <string>
#include <vector>

namespace romgen {

// Writes an archive ".xbb": header, entry table, the sorted (hash, index) table in index
// modes 0 and 1, the stored names, then the file data (each file 4-byte aligned).
class XbbWriter {
public:
  explicit XbbWriter(unsigned int mode = 0, unsigned int seed = 0);

  // Adds the next file in index order; its name is stored unless storeName is false
  // (the entry's name offset is then 0).
  void add(const std::string& name, const std::vector<unsigned char>& data, bool storeName = true);
  // The same with a hash given in place of the name's, for archives that need exact hashes.
  void addWithHash(const std::string& name, unsigned int hash, const std::vector<unsigned char>& data,
                   bool storeName = true);

  std::vector<unsigned char> bytes() const;

private:
  struct File {
    std::string name;
    unsigned int hash;
    std::vector<unsigned char> data;
    bool storeName;
  };
  unsigned int m_mode;
  unsigned int m_seed;
  std::vector<File> m_files;
};

}  // namespace romgen
