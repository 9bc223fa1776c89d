/*
 * Lays out a message file in one pass: bytes() reserves the count and offset tables as zeros, then
 * appends each message and fills in its table entry.
 */
#include "romgen/MessageFileWriter.h"

#include <cstdint>
#include <stdexcept>

namespace romgen {

namespace {

void put32(std::vector<unsigned char>& out, std::size_t at, uint64_t v) {
  if (v > UINT32_MAX) throw std::runtime_error("message file larger than 4 GiB");
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace

void MessageFileWriter::addSection(std::vector<Message> messages) { m_sections.push_back(std::move(messages)); }

std::vector<unsigned char> MessageFileWriter::bytes() const {
  std::size_t total = 0;
  for (const auto& s : m_sections) total += s.size();
  const std::size_t tables = 4 + 4 * m_sections.size();
  // Sections of 1 and 2 messages give 12 bytes of counts and 12 of offsets, so the first message
  // starts at 24.
  std::vector<unsigned char> out(tables + 4 * total, 0);
  put32(out, 0, m_sections.size());
  std::size_t entry = tables;
  for (std::size_t i = 0; i < m_sections.size(); ++i) {
    put32(out, 4 + 4 * i, m_sections[i].size());
    for (const Message& m : m_sections[i]) {
      // The size before the append is this message's offset, so this must come before the insert.
      put32(out, entry, out.size());
      entry += 4;
      out.insert(out.end(), m.begin(), m.end());
    }
  }
  return out;
}

}  // namespace romgen
