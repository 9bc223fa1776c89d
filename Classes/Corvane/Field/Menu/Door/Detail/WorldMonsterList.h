#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "GameData/KeyRecords.h"

// The monsters that a key's detail pages list: for scenario keys read from the world's
// archive "rom:/data/Param/WorldMonsterList/NAME.xbb.gz_kiv" (member "NAME.bin", an array of
// little-endian 16-bit monster kinds).
namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {
namespace Detail {

constexpr int kWorldMonsterListNum = 8;
// The placeholder row of a world without a list.
constexpr int16_t kNoMonsterKind = -1;
// Rows of one monster page.
constexpr unsigned kMonsterNameListMax = 16;

// The archive name of scenario world 0-7 ("Maruta" .. "Last"); null for any other world.
const char* worldMonsterListName(int worldId);

// The kinds of an archive's member, in file order (a trailing odd byte is dropped); false,
// and out emptied, when the bytes are no gzip of an archive holding that member.
bool parseWorldMonsterArchive(const unsigned char* bytes, std::size_t size, const char* member,
                              std::vector<uint16_t>& out);
// Reads and unpacks the archive of a scenario world; false when it is missing or unsound.
bool readWorldMonsterList(int worldId, std::vector<uint16_t>& out);

// The kinds of a file kept as the list keeps them: each valid kind (one with a library
// number) once, in file order; the placeholder alone when none is.
std::vector<int16_t> keepValidKinds(const std::vector<uint16_t>& kinds);
// Sorted by family, then by library number.
void sortByFamily(std::vector<int16_t>& kinds);

// The sorted kinds of a key: post-game keys the placeholder, scenario keys of worlds 0-7 their
// archive's (the placeholder when it is missing), custom keys the kinds their world chose,
// every other key none.
std::vector<int16_t> makeMonsterKindList(const KEY_INFO* info);

// Monster pages for a kind count: a page more than the whole pages, so an empty list has one.
inline unsigned monsterPageCount(std::size_t kinds) { return static_cast<unsigned>(kinds / kMonsterNameListMax) + 1; }

}  // namespace Detail
}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
