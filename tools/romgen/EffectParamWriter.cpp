/*
 * Packs effect parameter records into fixed little-endian blocks and bundles them into a
 * compressed archive. set() checks a record and stores it under its id, archive() encodes the
 * stored records in ascending id order through recordBytes(), and bytes() compresses the result.
 * Encoding waits until archive() runs, so a second set() with the same id simply replaces the
 * first.
 */
#include "romgen/EffectParamWriter.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"

namespace romgen {

namespace {
constexpr std::size_t kRecordSize = 136;
constexpr std::size_t kCommandNum = 16;
constexpr uint16_t kUnusedKind = 0xFFFF;
constexpr uint16_t kUnusedFrame = 0xFFFF;

void put16(std::vector<unsigned char>& out, std::size_t at, uint16_t v) {
  out[at] = static_cast<unsigned char>(v);
  out[at + 1] = static_cast<unsigned char>(v >> 8);
}

void put32(std::vector<unsigned char>& out, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}
}  // namespace

void EffectParamWriter::set(int id, const Record& record) {
  if (id < 0 || id > 999) throw std::runtime_error("effect parameter id " + std::to_string(id) + " outside 0..999");
  if (record.commands.size() > kCommandNum) {
    throw std::runtime_error("effect parameter " + std::to_string(id) + ": more than 16 frame commands");
  }
  m_records[id] = record;
}

std::vector<unsigned char> EffectParamWriter::recordBytes(const Record& record) {
  std::vector<unsigned char> out(kRecordSize, 0);
  put16(out, 4, record.attr);
  out[6] = record.type;
  for (std::size_t i = 0; i < kCommandNum; ++i) {
    // Commands follow an 8-byte head at 8 bytes apiece: command 2 starts at byte 24, and command
    // 15 at 128 ends exactly at 136.
    const std::size_t at = 8 + i * 8;
    if (i < record.commands.size()) {
      put16(out, at, record.commands[i].frame);
      put16(out, at + 2, record.commands[i].kind);
      put32(out, at + 4, record.commands[i].param);
    } else {
      // The param of an unused command stays zero from the initial fill.
      put16(out, at, kUnusedFrame);
      put16(out, at + 2, kUnusedKind);
    }
  }
  return out;
}

std::vector<unsigned char> EffectParamWriter::archive() const {
  XbbWriter xbb;
  for (const auto& [id, record] : m_records) {
    char name[16];
    std::snprintf(name, sizeof(name), "EFC_%03d.ep", id);
    xbb.add(name, recordBytes(record));
  }
  return xbb.bytes();
}

std::vector<unsigned char> EffectParamWriter::bytes() const { return writeGzip(archive()); }

}  // namespace romgen
