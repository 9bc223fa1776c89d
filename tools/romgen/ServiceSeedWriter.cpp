/*
 * Builds complete seed file bodies in memory, as CSV text or as binary records, and leaves writing
 * them to the caller. Each function checks its input while it appends and throws on the first bad
 * item, so a partial body is never returned. Binary records have fixed sizes and follow each other
 * without separators.
 */
#include "romgen/ServiceSeedWriter.h"

#include <algorithm>
#include <stdexcept>

#include "romgen/MasterProfileWriter.h"

namespace romgen {

namespace {

// Shifting makes the result independent of the host's byte order: 0x0102 in 4 bytes gives 02 01 00
// 00.
void little(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string ServiceSeedWriter::csv(const std::vector<Row>& rows) {
  std::string out;
  for (const Row& row : rows) {
    // The line break is appended with the last cell, so an empty row would vanish without a trace.
    if (row.empty()) throw std::invalid_argument("a seed row without cells");
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Cell& cell = row[i];
      // Bytes of UTF-8 text from 0x80 up are accepted: where char is signed they are negative, and
      // the c >= 0 test keeps them from counting as control characters.
      if (cell.quoted) {
        // The reader splits on every comma and takes no escaped quote.
        if (std::any_of(cell.value.begin(), cell.value.end(),
                        [](char c) { return c == '"' || c == ',' || (c >= 0 && c < 0x20); })) {
          throw std::invalid_argument("the text \"" + cell.value + "\" holds a quote, comma or control character");
        }
        out += "\"" + cell.value + "\"";
      } else {
        out += cell.value;
      }
      out += i + 1 < row.size() ? "," : "\n";
    }
  }
  return out;
}

std::string ServiceSeedWriter::masters(const std::vector<RankedMaster>& masters) {
  std::string out;
  for (const auto& [rank, profile] : masters) {
    if (rank < 1 || rank > 8) throw std::invalid_argument("a master's party rank outside 1-8");
    if (profile.size() != MasterProfileWriter::kSize) throw std::invalid_argument("a master profile of the wrong size");
    little(out, rank, 4);
    out.append(profile.begin(), profile.end());
  }
  return out;
}

std::string ServiceSeedWriter::officialMasters(uint64_t entryCount,
                                               const std::vector<std::vector<unsigned char>>& officials) {
  std::string out;
  little(out, entryCount, 8);
  little(out, officials.size(), 4);
  for (const std::vector<unsigned char>& record : officials) {
    if (record.size() != MasterProfileWriter::kOfficialSize) {
      throw std::invalid_argument("an official master record of the wrong size");
    }
    out.append(record.begin(), record.end());
  }
  return out;
}

}  // namespace romgen
