#include "romgen/EncountDataWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"

namespace romgen {
namespace {

void put16(std::vector<unsigned char>& out, std::size_t at, int v) {
  if (v < -32768 || v > 65535) throw std::runtime_error("encounter value " + std::to_string(v) + " is not 16-bit");
  out[at] = static_cast<unsigned char>(v & 0xFF);
  out[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

}  // namespace

std::vector<unsigned char> EncountDataWriter::singleMonsterBytes() const {
  std::vector<unsigned char> out(m_single.size() * 80, 0);
  for (std::size_t i = 0; i < m_single.size(); ++i) {
    put16(out, i * 80 + 2, m_single[i].param);
    put16(out, i * 80 + 4, m_single[i].kind);
    put16(out, i * 80 + 50, static_cast<int>(m_single[i].flag));
  }
  return out;
}

std::vector<unsigned char> EncountDataWriter::bytes() const {
  XbbWriter xbb;
  xbb.add("SingleMonster.bin", singleMonsterBytes());
  return writeGzip(xbb.bytes());
}

}  // namespace romgen
