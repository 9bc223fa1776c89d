#pragma once

#include <cstddef>
#include <cstdint>

// The placement file of a map: an int32 count, then that many 68-byte records, little-endian.
namespace FBXPosDataFormat {

struct POS_DATA_RECORD {
  char name[32];
  float rot[3];
  float scale[3];
  float pos[3];
};
static_assert(sizeof(POS_DATA_RECORD) == 68, "placement record is 68 bytes");
static_assert(offsetof(POS_DATA_RECORD, rot) == 32, "rotation at 32");
static_assert(offsetof(POS_DATA_RECORD, scale) == 44, "scale at 44");
static_assert(offsetof(POS_DATA_RECORD, pos) == 56, "position at 56");

constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kRecordSize = sizeof(POS_DATA_RECORD);

// A member as loaded: the bytes stay with their owner.
struct FILE_FORMAT {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
};

// The number of records the member holds: 0 when the count is below 1 or the member is
// shorter than 4 + 68 x count (such a member is refused whole).
int RecordCount(const FILE_FORMAT& member);
// Record i (0 <= i < RecordCount) decoded from its bytes; the name always ends in a NUL
// within its 32 bytes.
POS_DATA_RECORD ReadRecord(const FILE_FORMAT& member, int i);

}  // namespace FBXPosDataFormat
