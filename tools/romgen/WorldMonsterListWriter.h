#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace romgen {

// A world monster archive "Param/WorldMonsterList/NAME.xbb.gz_kiv": the gzip of an archive
// holding "NAME.bin", the world's monster kinds as little-endian 16-bit words in list order.
class WorldMonsterListWriter {
public:
  explicit WorldMonsterListWriter(std::string name) : m_name(std::move(name)) {}
  void add(uint16_t kind) { m_kinds.push_back(kind); }
  std::vector<unsigned char> bytes() const;
  // The member's bytes alone, for readers of the inner file.
  std::vector<unsigned char> memberBytes() const;
  const std::string& name() const { return m_name; }

private:
  std::string m_name;
  std::vector<uint16_t> m_kinds;
};

}  // namespace romgen
