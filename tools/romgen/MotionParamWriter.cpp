/*
 * Turns motion records into fixed-size members and packs them into an archive. add() serialises
 * its record at once, addRaw() takes bytes unchecked, and bytes() hands both to XbbWriter in the
 * order they were added.
 */
#include "romgen/MotionParamWriter.h"

#include <stdexcept>

#include "romgen/XbbWriter.h"

namespace romgen {

namespace {

void add16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(static_cast<unsigned char>(v & 0xFF));
  b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void add32(std::vector<unsigned char>& b, uint32_t v) {
  add16(b, v & 0xFFFF);
  add16(b, v >> 16);
}

}  // namespace

std::vector<unsigned char> MotionParamWriter::recordBytes(const Record& record) {
  if (record.commands.size() > 16) throw std::runtime_error("a motion holds at most 16 commands");
  std::vector<unsigned char> out;
  add32(out, 0);
  add32(out, record.flags);
  for (std::size_t i = 0; i < 16; ++i) {
    // Unused slots are written as zeros, so the record is 8 + 16 * 8 = 136 bytes however many
    // commands it has.
    const Command c = i < record.commands.size() ? record.commands[i] : Command{};
    add16(out, c.frame);
    add16(out, c.kind);
    add32(out, c.value);
  }
  return out;
}

void MotionParamWriter::add(const std::string& member, const Record& record) {
  m_members.emplace_back(member, recordBytes(record));
}

void MotionParamWriter::addRaw(const std::string& member, const std::vector<unsigned char>& bytes) {
  m_members.emplace_back(member, bytes);
}

std::vector<unsigned char> MotionParamWriter::bytes() const {
  XbbWriter archive;
  for (const auto& [name, data] : m_members) archive.add(name, data);
  return archive.bytes();
}

}  // namespace romgen
