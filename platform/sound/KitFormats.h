#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The kit's files in this stand-in's own small forms, little-endian throughout:
//
//   cue sheet (.acb)   "CACB", u16 version 1, u16 cue count, u32 wave bank id (0: none),
//                      u32 0, then one CueRecord per cue, ids ascending
//   wave bank (.awb)   "CAWB", u16 version 1, u16 wave count, u32 wave bank id, then one u16
//                      cue id per wave, ascending; it holds a wave for every cue of its sheet
//   configuration      "CACF", u16 version 1, u16 category count, then one AcfCategory
//   (.acf)             record per category, ids ascending
//
// A reader takes the whole file and answers false with a reason for anything it does not
// expect; it never reads past the bytes it was given.
namespace crikit {

constexpr std::uint16_t kFormatVersion = 1;
constexpr std::size_t kAcbHeaderSize = 16;
constexpr std::size_t kAwbHeaderSize = 12;
constexpr std::size_t kAcfHeaderSize = 8;
constexpr std::size_t kAcfNameSize = 16;
// Category of a cue that belongs to none.
constexpr std::uint8_t kNoCategory = 0xFF;

enum CueFlag : std::uint8_t {
  kCueLoops = 1,  // plays until stopped; the length is one pass
};

struct CueRecord {
  std::uint16_t cue_id;
  std::uint8_t flags;
  std::uint8_t category;  // id of a configuration category, or kNoCategory
  std::uint32_t length_ms;
};
static_assert(sizeof(CueRecord) == 8, "cue record");
constexpr std::size_t kCueRecordSize = 8;

struct AcfCategory {
  std::uint16_t id;
  std::string name;  // up to 15 bytes in the file, NUL-padded
};
constexpr std::size_t kAcfCategoryRecordSize = 4 + kAcfNameSize;

struct AcbData {
  std::uint32_t bank_id = 0;
  std::vector<CueRecord> cues;
  // The cue of an id, or nullptr.
  const CueRecord* find(std::uint16_t cue_id) const;
};

struct AwbData {
  std::uint32_t bank_id = 0;
  std::vector<std::uint16_t> cue_ids;
};

struct AcfData {
  std::vector<AcfCategory> categories;
  bool hasCategory(std::uint16_t id) const;
};

bool readAcb(const std::uint8_t* bytes, std::size_t size, AcbData& out, std::string* why = nullptr);
bool readAwb(const std::uint8_t* bytes, std::size_t size, AwbData& out, std::string* why = nullptr);
bool readAcf(const std::uint8_t* bytes, std::size_t size, AcfData& out, std::string* why = nullptr);

}  // namespace crikit
