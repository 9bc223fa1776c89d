#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace romgen {

// One 80-byte record of "SingleMonster.bin": the enemy parameter number, the monster kind and
// the flag at offset 50 (0 keeps the record out of the scenario skip's draw).
struct SingleMonsterRecord {
  int param = 0;
  int kind = 0;
  unsigned flag = 1;
};

// An area's encounter archive "Param/EncountData/Encount_AREA.xbb.gz_kiv": the gzip of an
// archive holding "SingleMonster.bin".
class EncountDataWriter {
public:
  void add(const SingleMonsterRecord& record) { m_single.push_back(record); }
  std::vector<unsigned char> singleMonsterBytes() const;
  std::vector<unsigned char> bytes() const;

private:
  std::vector<SingleMonsterRecord> m_single;
};

}  // namespace romgen
