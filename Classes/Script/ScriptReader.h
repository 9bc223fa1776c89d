#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Tarno/Field/FBXPosDataFormat.h"

// One record of the record area. Records follow one another by their length with no
// alignment, so the words are kept as bytes and read little-endian.
struct SCROPR_STRC {
  uint8_t opcode[4];
  uint8_t length[4];

  uint32_t Opcode() const { return Word(opcode); }
  // Header included.
  uint32_t Length() const { return Word(length); }
  // The operand bytes, from offset 8 to the end of the record.
  const uint8_t* Operands() const { return reinterpret_cast<const uint8_t*>(this) + 8; }
  uint8_t* Operands() { return reinterpret_cast<uint8_t*>(this) + 8; }
  uint32_t OperandSize() const { return Length() - 8; }
  // Word at a byte offset from the record start; the caller has checked the length.
  uint32_t WordAt(uint32_t offset) const { return Word(reinterpret_cast<const uint8_t*>(this) + offset); }
  int32_t IntAt(uint32_t offset) const { return static_cast<int32_t>(WordAt(offset)); }
  float FloatAt(uint32_t offset) const {
    const uint32_t w = WordAt(offset);
    float f;
    std::memcpy(&f, &w, sizeof f);
    return f;
  }

  static uint32_t Word(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
  }
};
static_assert(sizeof(SCROPR_STRC) == 8, "SCROPR_STRC header");
static_assert(offsetof(SCROPR_STRC, length) == 4, "SCROPR_STRC.length");
static_assert(alignof(SCROPR_STRC) == 1, "records lie at any byte");

// The arrange member as found in the archive: a record count and its records, checked to lie
// inside the member.
struct ScriptArrangeData {
  const uint8_t* data = nullptr;
  uint32_t size = 0;

  bool empty() const { return data == nullptr; }
  // Records that lie whole in the member (0 for a negative count).
  uint32_t Count() const;
  // Record i of Count(), copied out since the member may lie at any byte.
  FBXPosDataFormat::POS_DATA_RECORD Record(uint32_t i) const;
};

// Loads one event script image and one arrange member and answers where blocks start.
class ScriptReader {
public:
  static constexpr uint32_t kMagic = 0x00524353;  // "SCR\0"
  static constexpr int kBlockNum = 1024;
  static constexpr uint32_t kHeaderSize = 4 + 4 * kBlockNum;

  ScriptReader() = default;
  ~ScriptReader();
  ScriptReader(const ScriptReader&) = delete;
  ScriptReader& operator=(const ScriptReader&) = delete;

  // "rom:/data/Event/" + name, or "Field/DEFAULT.e" when that gives nothing. The image, or null.
  void* ReadScriptFile(const char* name);
  // A whole gzip file inflated into memory the reader's caller owns (free()); null when the
  // file is missing, empty, not gzip or its inflated size is refused.
  static void* ReadDecompAlloc(const char* name, uint32_t* size);
  void ReadArrangeFile(const char* archive, const char* member);

  // Takes an image already in memory (malloc'ed; the reader frees it), as the file read does.
  void SetScriptImage(void* image, uint32_t size);

  // The record area, null without a sound image.
  uint8_t* GetScriptPtr() const;
  uint32_t GetScriptSize() const;
  // -1 for an absent block, a block number outside 0-1023, or a start outside the record area.
  int32_t GetStartScriptCounter(int block) const;
  bool ExistEventBlock(int block) const { return GetStartScriptCounter(block) >= 0; }
  const ScriptArrangeData& GetArrangeData() const { return m_arrange; }

  void ReleaseScriptFile();
  void ReleaseArrangeFile();
  void Release();

private:
  bool Sound() const;

  uint8_t* m_script = nullptr;
  uint32_t m_script_size = 0;
  ScriptArrangeData m_arrange;
  void* m_arrange_image = nullptr;
};
