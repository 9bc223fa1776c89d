/*
 * Collects NPC rows in whatever order they arrive and prints them by NPC number. add() keeps the
 * numbers unique and in range, which lets text() search the rows for each number up to the highest
 * one given.
 */
#include "romgen/NpcParamWriter.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace romgen {

namespace {

std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
  std::string s(buf);
  // A whole number keeps its point so the script reads a float.
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

}  // namespace

void NpcParamWriter::add(const Row& row) {
  if (row.npcNo < 0 || row.npcNo > kLastNpcNo) {
    throw std::invalid_argument("NPC number " + std::to_string(row.npcNo) + " outside 0-147");
  }
  for (const Row& r : m_rows) {
    if (r.npcNo == row.npcNo) throw std::invalid_argument("NPC number " + std::to_string(row.npcNo) + " given twice");
  }
  m_rows.push_back(row);
}

std::string NpcParamWriter::text() const {
  // Without rows this stays -1, so the loop is skipped and the array is empty.
  int last = -1;
  for (const Row& r : m_rows) last = std::max(last, r.npcNo);
  std::string out = "NpcParameter <- [\n";
  for (int n = 0; n <= last; ++n) {
    // A fresh row holds zeros, which is what a gap prints.
    Row row;
    for (const Row& r : m_rows) {
      if (r.npcNo == n) row = r;
    }
    out += "  " + number(row.walkSpeed) + ", " + number(row.size) + (n == last ? "" : ",") + "  // " + std::to_string(n) + "\n";
  }
  return out + "];\n";
}

}  // namespace romgen
