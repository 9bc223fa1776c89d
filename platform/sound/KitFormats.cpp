/*
 * Parses the kit's three binary file forms from memory into plain structs. Each reader lets
 * readHead check the start, demands the exact size its record count implies, then checks records
 * one by one into a local struct. That struct is moved to the caller's only at the end, so a
 * refused file leaves out untouched. The strict id order enforced here is what the lookup in
 * AcbData::find relies on.
 */
#include "sound/KitFormats.h"

#include <algorithm>
#include <cstring>

namespace crikit {

namespace {

// Built byte by byte, so neither the machine's byte order nor the alignment of p matters: bytes 44
// 01 in hex give 0x0144, which is 324.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const std::uint8_t* p) {
  // Each byte is widened to unsigned first, since shifting a promoted int by 24 could reach its
  // sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool fail(std::string* why, const char* text) {
  // The reason is optional. The false returned lets a reader refuse and leave in one statement.
  if (why != nullptr) *why = text;
  return false;
}

// Magic, version and the count that follows; the header size is checked by the caller.
bool readHead(const std::uint8_t* bytes, std::size_t size, std::size_t headerSize, const char* magic,
              std::uint16_t& count, std::string* why) {
  // The header size must be at least 8, because the magic, version and count below read bytes 0 to
  // 7.
  if (bytes == nullptr || size < headerSize) return fail(why, "shorter than its header");
  if (std::memcmp(bytes, magic, 4) != 0) return fail(why, "bad magic");
  if (u16(bytes + 4) != kFormatVersion) return fail(why, "unknown version");
  count = u16(bytes + 6);
  return true;
}

}  // namespace

const CueRecord* AcbData::find(std::uint16_t cue_id) const {
  // A binary search, right only while cues are ascending. It stops at the first id not below the
  // one asked for, so equality is still to be checked.
  const auto it = std::lower_bound(cues.begin(), cues.end(), cue_id,
                                   [](const CueRecord& c, std::uint16_t id) { return c.cue_id < id; });
  return it != cues.end() && it->cue_id == cue_id ? &*it : nullptr;
}

bool AcfData::hasCategory(std::uint16_t id) const {
  return std::any_of(categories.begin(), categories.end(), [id](const AcfCategory& c) { return c.id == id; });
}

bool readAcb(const std::uint8_t* bytes, std::size_t size, AcbData& out, std::string* why) {
  std::uint16_t count = 0;
  if (!readHead(bytes, size, kAcbHeaderSize, "CACB", count, why)) return false;
  // An exact match, so trailing bytes are refused too: 3 cues need 16 + 3 * 8 = 40 bytes. This is
  // also what keeps the loop within the buffer.
  if (size != kAcbHeaderSize + count * kCueRecordSize) return fail(why, "size does not match the cue count");
  if (u32(bytes + 12) != 0) return fail(why, "reserved word not 0");
  AcbData data;
  data.bank_id = u32(bytes + 8);
  data.cues.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = bytes + kAcbHeaderSize + i * kCueRecordSize;
    const CueRecord cue{u16(p), p[2], p[3], u32(p + 4)};
    if ((cue.flags & ~kCueLoops) != 0) return fail(why, "unknown cue flags");
    // Equal ids fail as well, so an id names at most one cue.
    if (!data.cues.empty() && cue.cue_id <= data.cues.back().cue_id) return fail(why, "cue ids not ascending");
    data.cues.push_back(cue);
  }
  out = std::move(data);
  return true;
}

bool readAwb(const std::uint8_t* bytes, std::size_t size, AwbData& out, std::string* why) {
  std::uint16_t count = 0;
  if (!readHead(bytes, size, kAwbHeaderSize, "CAWB", count, why)) return false;
  if (size != kAwbHeaderSize + count * std::size_t{2}) return fail(why, "size does not match the wave count");
  AwbData data;
  data.bank_id = u32(bytes + 8);
  // A sheet uses 0 to say it has no bank, so a bank may not carry it.
  if (data.bank_id == 0) return fail(why, "wave bank id 0");
  data.cue_ids.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t id = u16(bytes + kAwbHeaderSize + i * 2);
    if (!data.cue_ids.empty() && id <= data.cue_ids.back()) return fail(why, "wave cue ids not ascending");
    data.cue_ids.push_back(id);
  }
  out = std::move(data);
  return true;
}

bool readAcf(const std::uint8_t* bytes, std::size_t size, AcfData& out, std::string* why) {
  std::uint16_t count = 0;
  if (!readHead(bytes, size, kAcfHeaderSize, "CACF", count, why)) return false;
  if (size != kAcfHeaderSize + count * kAcfCategoryRecordSize) return fail(why, "size does not match the category count");
  AcfData data;
  data.categories.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = bytes + kAcfHeaderSize + i * kAcfCategoryRecordSize;
    const std::uint16_t id = u16(p);
    if (u16(p + 2) != 0) return fail(why, "reserved half-word not 0");
    if (!data.categories.empty() && id <= data.categories.back().id) return fail(why, "category ids not ascending");
    // This is the value that marks a cue without a category, so a real category with it could not
    // be told apart.
    if (id == kNoCategory) return fail(why, "category id 255 is reserved");
    const char* name = reinterpret_cast<const char*>(p + 4);
    // The search stops at the field's end, so a name that fills all 16 bytes is refused instead of
    // being read into the next record.
    const void* end = std::memchr(name, 0, kAcfNameSize);
    if (end == nullptr) return fail(why, "category name not terminated");
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - name);
    if (length == 0) return fail(why, "category without a name");
    data.categories.push_back({id, std::string(name, length)});
  }
  out = std::move(data);
  return true;
}

}  // namespace crikit
