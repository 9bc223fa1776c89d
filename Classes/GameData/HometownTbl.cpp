/*
 * Holds the domestic hometowns as constant tables, one per area, and converts between the single
 * hometown id and the pair of an other number and a domestic number. In the pair a non-zero other
 * number wins and the domestic one is ignored. The message id is the hometown id unchanged. The
 * tables are compile-time constants, so the group pointers handed out stay valid for the whole
 * run.
 */
#include "GameData/HometownTbl.h"

namespace {

constexpr uint16_t kAreaTag = 526;
constexpr uint16_t kHometownTag = 14;
// The last domestic number: other number 1 becomes 47, the first id past the domestic range. It
// has to stay one below kDomesticNum.
constexpr unsigned kOtherBase = 46;

constexpr HOMETOWN_ENTRY area(uint32_t n) { return {n, kAreaTag, static_cast<uint16_t>(n)}; }
constexpr HOMETOWN_ENTRY town(uint32_t n) { return {n, kHometownTag, static_cast<uint16_t>(n)}; }

constexpr HOMETOWN_ENTRY kAreas[] = {area(0), area(1), area(2), area(3), area(4), area(5), area(6), area(7), area(8)};
// The numbers run on from area to area without a gap, 0 to 46.
constexpr HOMETOWN_ENTRY kArea0[] = {town(0), town(1), town(2), town(3), town(4), town(5), town(6)};
constexpr HOMETOWN_ENTRY kArea1[] = {town(7), town(8), town(9), town(10), town(11), town(12), town(13)};
constexpr HOMETOWN_ENTRY kArea2[] = {town(14), town(15), town(16)};
constexpr HOMETOWN_ENTRY kArea3[] = {town(17), town(18), town(19)};
constexpr HOMETOWN_ENTRY kArea4[] = {town(20), town(21), town(22), town(23)};
constexpr HOMETOWN_ENTRY kArea5[] = {town(24), town(25), town(26), town(27), town(28), town(29)};
constexpr HOMETOWN_ENTRY kArea6[] = {town(30), town(31), town(32), town(33), town(34)};
constexpr HOMETOWN_ENTRY kArea7[] = {town(35), town(36), town(37), town(38)};
constexpr HOMETOWN_ENTRY kArea8[] = {town(39), town(40), town(41), town(42), town(43), town(44), town(45), town(46)};

template <std::size_t N>
constexpr HOMETOWN_GROUP group(const HOMETOWN_ENTRY (&entries)[N]) {
  return {entries, static_cast<int>(N)};
}

constexpr HOMETOWN_GROUP kGroups[HometownTbl::kAreaNum + 1] = {
    group(kAreas), group(kArea0), group(kArea1), group(kArea2), group(kArea3),
    group(kArea4), group(kArea5), group(kArea6), group(kArea7), group(kArea8),
};

}  // namespace

const HOMETOWN_GROUP* HometownTbl::GetHometownAreaGroup() { return &kGroups[0]; }

const HOMETOWN_GROUP* HometownTbl::GetHometownGroup(int /*unused*/, int area) {
  if (area < 0 || area >= kAreaNum) return nullptr;
  return &kGroups[area + 1];
}

// The 0 for a bad area or entry is also the number of area 0's first hometown, so the result alone
// does not show a failure. Area 2 with entry 1 gives 15.
unsigned HometownTbl::GetHometownId(int unused, int area, int i) {
  const HOMETOWN_GROUP* g = GetHometownGroup(unused, area);
  if (g == nullptr || i < 0 || i >= g->count) return 0;
  return g->entries[i].number;
}

HOMETOWNID HometownTbl::GetHOMETOWNID(unsigned other, unsigned domestic) {
  return other != 0 ? kOtherBase + other : domestic;
}

HOMETOWNID HometownTbl::GetHOMETOWNID(unsigned other, int area, int i) {
  return GetHOMETOWNID(other, GetHometownId(0, area, i));
}

// Reverses GetHOMETOWNID: id 50 gives other 4 and domestic 0, id 20 gives other 0 and domestic 20.
// Either pointer may be null.
void HometownTbl::GetHometownId(unsigned* other, unsigned* domestic, HOMETOWNID id) {
  const unsigned o = id < kDomesticNum ? 0 : id - kOtherBase;
  const unsigned d = id < kDomesticNum ? id : 0;
  if (other != nullptr) *other = o;
  if (domestic != nullptr) *domestic = d;
}

bool HometownTbl::IsValidHometownId(unsigned other, unsigned domestic) {
  const HOMETOWNID id = GetHOMETOWNID(other, domestic);
  return id != 241 && id != 242;
}

unsigned HometownTbl::GetHometownMsgId(unsigned other, unsigned domestic) { return GetHOMETOWNID(other, domestic); }

unsigned HometownTbl::GetHometownMsgId(HOMETOWNID id) { return id; }
