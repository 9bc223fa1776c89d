/*
 * Decodes placement records byte by byte, so the data needs no alignment and the host's byte order
 * does not matter. RecordCount has to be asked first, because ReadRecord checks neither the
 * pointer nor the index.
 */
#include "Tarno/Field/FBXPosDataFormat.h"

#include <cstring>

namespace FBXPosDataFormat {

namespace {
uint32_t readU32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

float readF32(const unsigned char* p) {
  const uint32_t bits = readU32(p);
  float f;
  // Copying the bits keeps within the aliasing rules, which a pointer cast would break.
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
}  // namespace

int RecordCount(const FILE_FORMAT& member) {
  // The size test comes first so that the unsigned subtraction below cannot wrap. A member of 140
  // bytes has room for (140 - 4) / 68 = 2 records.
  if (member.data == nullptr || member.size < kHeaderSize) return 0;
  const int32_t n = static_cast<int32_t>(readU32(member.data));
  if (n < 1) return 0;
  // A count the member cannot hold means the member is broken, not short by a few records.
  if (static_cast<uint64_t>(n) > (member.size - kHeaderSize) / kRecordSize) return 0;
  return n;
}

POS_DATA_RECORD ReadRecord(const FILE_FORMAT& member, int i) {
  const unsigned char* p = member.data + kHeaderSize + static_cast<std::size_t>(i) * kRecordSize;
  POS_DATA_RECORD r;
  std::memcpy(r.name, p, sizeof r.name);
  r.name[sizeof r.name - 1] = '\0';
  for (int k = 0; k < 3; ++k) {
    r.rot[k] = readF32(p + 32 + 4 * k);
    r.scale[k] = readF32(p + 44 + 4 * k);
    r.pos[k] = readF32(p + 56 + 4 * k);
  }
  return r;
}

}  // namespace FBXPosDataFormat
