/*
 * Flattens the collected kinds into bytes, packs them as the single member of an archive and gzips
 * that archive.
 */
#include "romgen/WorldMonsterListWriter.h"

#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"

namespace romgen {

std::vector<unsigned char> WorldMonsterListWriter::memberBytes() const {
  std::vector<unsigned char> out;
  out.reserve(m_kinds.size() * 2);
  for (uint16_t kind : m_kinds) {
    // Low byte first: kind 0x0102 becomes 02 01.
    out.push_back(static_cast<unsigned char>(kind & 0xFF));
    out.push_back(static_cast<unsigned char>(kind >> 8));
  }
  return out;
}

std::vector<unsigned char> WorldMonsterListWriter::bytes() const {
  XbbWriter xbb;
  xbb.add(m_name + ".bin", memberBytes());
  return writeGzip(xbb.bytes());
}

}  // namespace romgen
