#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace romgen {

// Writes an event script ".e": the magic "SCR\0", the table of 1024 block starts (-1 for an
// absent block) and the records, as one gzip stream. Records are appended in order; targets
// may name labels that are placed later.
class EventScriptWriter {
public:
  static constexpr int kBlockNum = 1024;

  // Operand kinds of a value: variable, register, event parameter; any other is an immediate.
  enum Kind : int32_t { kVar = 0, kReg = 1, kPrm = 3, kImm = 2 };
  struct Value {
    int32_t kind;
    float value;
  };
  static Value var(int n) { return {kVar, static_cast<float>(n)}; }
  static Value reg(int n) { return {kReg, static_cast<float>(n)}; }
  static Value prm(int n) { return {kPrm, static_cast<float>(n)}; }
  static Value imm(float v) { return {kImm, v}; }

  EventScriptWriter();

  // Offset of the next record in the record area.
  uint32_t here() const { return static_cast<uint32_t>(m_records.size()); }
  // Block n starts at the next record.
  void block(int n);
  // A raw block table word, for damaged fixtures.
  void blockStart(int n, int32_t start);
  void label(const std::string& name);

  // A record of this opcode with these operand bytes; its length is 8 + their size unless given.
  void record(uint32_t opcode, const std::vector<uint8_t>& operands = {}, int64_t length = -1);
  void words(uint32_t opcode, const std::vector<int32_t>& words);
  // A game command (below 1024), optionally with an inline NUL-terminated text.
  void command(uint32_t opcode, const std::string& text = std::string());
  void commandText(uint32_t opcode, const std::vector<uint8_t>& text);

  void end();
  void call(const std::string& target);
  void task(const std::string& target);
  void jmp(const std::string& target);
  void je(const std::string& target);
  void jne(const std::string& target);
  // Target as a raw offset, for damaged fixtures.
  void jumpTo(uint32_t opcode, int32_t offset);
  void wait(Value frames);
  // 1039-1044: eq, ne, gt, lt, ge, le.
  void cmp(uint32_t opcode, Value a, Value b);
  void mov(Value dst, Value src);
  // 1046-1053: add, sub, mul, div, mod, and, or, xor.
  void arith(uint32_t opcode, Value dst, Value a, Value b);

  // The inflated image; throws std::runtime_error for a label that was never placed.
  std::vector<unsigned char> image() const;
  // The file: the image as one gzip stream.
  std::vector<unsigned char> bytes() const;

private:
  void target(uint32_t opcode, const std::string& name);
  static void put(std::vector<uint8_t>& out, uint32_t w);
  static void putValue(std::vector<uint8_t>& out, Value v);

  int32_t m_blocks[kBlockNum];
  std::vector<uint8_t> m_records;
  std::map<std::string, uint32_t> m_labels;
  std::vector<std::pair<uint32_t, std::string>> m_fixups;  // operand offset, label
};

}  // namespace romgen
