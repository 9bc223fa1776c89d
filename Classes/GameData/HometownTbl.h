#pragma once

#include <cstddef>
#include <cstdint>

// A hometown id: 0-46 a domestic hometown, 46 + a for the other hometown number a (a >= 1).
using HOMETOWNID = unsigned;

// One entry of the built-in hometown list: an area or a domestic hometown.
struct HOMETOWN_ENTRY {
  uint32_t number;
  uint16_t tag;  // 526 areas, 14 hometowns
  uint16_t msg;  // equal to the number
};
static_assert(sizeof(HOMETOWN_ENTRY) == 8, "HOMETOWN_ENTRY");
static_assert(offsetof(HOMETOWN_ENTRY, tag) == 4, "HOMETOWN_ENTRY.tag");
static_assert(offsetof(HOMETOWN_ENTRY, msg) == 6, "HOMETOWN_ENTRY.msg");

struct HOMETOWN_GROUP {
  const HOMETOWN_ENTRY* entries;
  int count;
};

// The built-in list of domestic hometowns grouped into nine areas: group 0 lists the areas,
// group a + 1 the hometowns of area a. The first argument of the group accessors plays no part.
class HometownTbl {
 public:
  static constexpr int kAreaNum = 9;
  static constexpr HOMETOWNID kDomesticNum = 47;

  static const HOMETOWN_GROUP* GetHometownAreaGroup();
  // Null for an area outside 0-8.
  static const HOMETOWN_GROUP* GetHometownGroup(int unused, int area);
  // The number of entry i of the area's group; 0 for an area or entry outside the list.
  static unsigned GetHometownId(int unused, int area, int i);
  static HOMETOWNID GetHOMETOWNID(unsigned other, unsigned domestic);
  static HOMETOWNID GetHOMETOWNID(unsigned other, int area, int i);
  static void GetHometownId(unsigned* other, unsigned* domestic, HOMETOWNID id);
  static bool IsValidHometownId(unsigned other, unsigned domestic);
  static unsigned GetHometownMsgId(unsigned other, unsigned domestic);
  static unsigned GetHometownMsgId(HOMETOWNID id);
};
