#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace romgen {

// Writes "FieldMonsterParam.xbb.gz_kiv": a gzip archive of "FieldEffect.bin" and
// "MonsterHit.bin", each 2048 rows (one per monster kind) of three little-endian floats.
class FieldMonsterParamWriter {
public:
  static constexpr std::size_t kRows = 2048;
  using Row = std::array<float, 3>;

  void setEffect(std::size_t kind, const Row& row);
  void setHit(std::size_t kind, const Row& row);
  std::vector<unsigned char> bytes() const;

private:
  std::array<Row, kRows> m_effect{};
  std::array<Row, kRows> m_hit{};
};

}  // namespace romgen
