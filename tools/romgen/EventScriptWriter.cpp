/*
 * Builds a script image from appended records. Block starts, labels and jump operands are all byte
 * offsets from the start of the record area, not of the file. Each named jump is written with a
 * zero operand and noted in a fixup list; image() fills these in on its own copy once all labels
 * are known, and bytes() compresses that image.
 */
#include "romgen/EventScriptWriter.h"

#include <cstring>
#include <stdexcept>

#include "romgen/GzipWriter.h"

namespace romgen {

namespace {
constexpr uint32_t kMagic = 0x00524353;
constexpr uint32_t kEnd = 1026;
constexpr uint32_t kCall = 1033;
constexpr uint32_t kTask = 1034;
constexpr uint32_t kWait = 1035;
constexpr uint32_t kJmp = 1036;
constexpr uint32_t kJe = 1037;
constexpr uint32_t kJne = 1038;
constexpr uint32_t kMov = 1045;
}  // namespace

EventScriptWriter::EventScriptWriter() {
  // -1 marks a block as absent until block() sets it.
  for (int32_t& b : m_blocks) b = -1;
}

// Setting the same block again replaces its start, whereas a repeated label throws.
void EventScriptWriter::block(int n) { blockStart(n, static_cast<int32_t>(here())); }

void EventScriptWriter::blockStart(int n, int32_t start) {
  if (n < 0 || n >= kBlockNum) throw std::runtime_error("block " + std::to_string(n) + " outside 0-1023");
  m_blocks[n] = start;
}

// Labels share one namespace across all blocks of the script.
void EventScriptWriter::label(const std::string& name) {
  if (!m_labels.emplace(name, here()).second) throw std::runtime_error("label \"" + name + "\" placed twice");
}

void EventScriptWriter::put(std::vector<uint8_t>& out, uint32_t w) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

// Writes eight bytes, the kind and then the float's bits: register 5 is 01 00 00 00 00 00 A0 40.
void EventScriptWriter::putValue(std::vector<uint8_t>& out, Value v) {
  uint32_t bits;
  std::memcpy(&bits, &v.value, sizeof bits);
  put(out, static_cast<uint32_t>(v.kind));
  put(out, bits);
}

void EventScriptWriter::record(uint32_t opcode, const std::vector<uint8_t>& operands, int64_t length) {
  put(m_records, opcode);
  // The length counts the opcode and length words too, so one operand word gives 12. A
  // non-negative `length` is written as given, whatever the operands.
  put(m_records, static_cast<uint32_t>(length >= 0 ? length : static_cast<int64_t>(8 + operands.size())));
  m_records.insert(m_records.end(), operands.begin(), operands.end());
}

void EventScriptWriter::words(uint32_t opcode, const std::vector<int32_t>& ws) {
  std::vector<uint8_t> ops;
  for (int32_t w : ws) put(ops, static_cast<uint32_t>(w));
  record(opcode, ops);
}

void EventScriptWriter::command(uint32_t opcode, const std::string& text) {
  if (text.empty()) {
    record(opcode);
    return;
  }
  std::vector<uint8_t> ops(text.begin(), text.end());
  // The terminator counts in the record length: "abc" gives 8 + 4 = 12, with no padding after it.
  ops.push_back(0);
  record(opcode, ops);
}

// Appends no terminator; the text must already carry its own ending.
void EventScriptWriter::commandText(uint32_t opcode, const std::vector<uint8_t>& text) { record(opcode, text); }

void EventScriptWriter::end() { record(kEnd); }

void EventScriptWriter::target(uint32_t opcode, const std::string& name) {
  // Must run before words(), which moves here(). The 8 skips opcode and length: a record at 24 has
  // its operand at 32.
  m_fixups.emplace_back(here() + 8, name);
  words(opcode, {0});
}

void EventScriptWriter::call(const std::string& t) { target(kCall, t); }
void EventScriptWriter::task(const std::string& t) { target(kTask, t); }
void EventScriptWriter::jmp(const std::string& t) { target(kJmp, t); }
void EventScriptWriter::je(const std::string& t) { target(kJe, t); }
void EventScriptWriter::jne(const std::string& t) { target(kJne, t); }
void EventScriptWriter::jumpTo(uint32_t opcode, int32_t offset) { words(opcode, {offset}); }

void EventScriptWriter::wait(Value frames) {
  std::vector<uint8_t> ops;
  putValue(ops, frames);
  record(kWait, ops);
}

void EventScriptWriter::cmp(uint32_t opcode, Value a, Value b) {
  std::vector<uint8_t> ops;
  putValue(ops, a);
  putValue(ops, b);
  record(opcode, ops);
}

void EventScriptWriter::mov(Value dst, Value src) {
  std::vector<uint8_t> ops;
  putValue(ops, dst);
  putValue(ops, src);
  record(kMov, ops);
}

void EventScriptWriter::arith(uint32_t opcode, Value dst, Value a, Value b) {
  std::vector<uint8_t> ops;
  putValue(ops, dst);
  putValue(ops, a);
  putValue(ops, b);
  record(opcode, ops);
}

std::vector<unsigned char> EventScriptWriter::image() const {
  std::vector<uint8_t> out;
  put(out, kMagic);
  for (int32_t b : m_blocks) put(out, static_cast<uint32_t>(b));
  // Records begin after the magic and the table, at 4 + 1024 * 4 = 4100, which is added to each
  // fixup offset.
  const std::size_t area = out.size();
  out.insert(out.end(), m_records.begin(), m_records.end());
  for (const auto& [at, name] : m_fixups) {
    const auto it = m_labels.find(name);
    if (it == m_labels.end()) throw std::runtime_error("label \"" + name + "\" is never placed");
    std::vector<uint8_t> w;
    put(w, it->second);
    std::memcpy(out.data() + area + at, w.data(), 4);
  }
  return out;
}

std::vector<unsigned char> EventScriptWriter::bytes() const { return writeGzip(image()); }

}  // namespace romgen
