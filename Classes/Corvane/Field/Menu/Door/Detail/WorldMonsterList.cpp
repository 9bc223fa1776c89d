/*
 * Works out which monster kinds a key's world holds, in display order. A scenario key's list is
 * read from a packed data file and filtered, a custom key's comes from its calculator, and a
 * post-game key gets just the marker for no known monsters. A list file that cannot be read is
 * reported and then treated as empty, so the page still has a row to show. All results pass
 * through the same sort.
 */
#include "Corvane/Field/Menu/Door/Detail/WorldMonsterList.h"

#include <algorithm>
#include <string>

#include "App/MainFile.h"
#include "Base/DataFileReport.h"
#include "Data/Gzip.h"
#include "Data/Xbb.h"
#include "GameData/EnmyKind.h"
#include "GameData/KeyRule.h"
#include "GameData/ParamFile.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {
namespace Detail {

namespace {

const char* const kNames[kWorldMonsterListNum] = {"Maruta", "Desert", "Water", "Snow_Ice",
                                                   "Sky",    "Gap",    "Mistletoe", "Last"};

constexpr int kCustomKeyCalculatorType = 3;

// The low 13 bits hold the number, so 0x2005 gives 5; the bits above are masked off.
int libraryNumber(int kind) { return EnmyKind_GetEnmyKindInfo(kind)->library_no & 0x1FFF; }
int family(int kind) { return EnmyKind_GetEnmyKindInfo(kind)->rank_family >> 4; }

}  // namespace

const char* worldMonsterListName(int worldId) {
  return worldId >= 0 && worldId < kWorldMonsterListNum ? kNames[worldId] : nullptr;
}

bool parseWorldMonsterArchive(const unsigned char* bytes, std::size_t size, const char* member,
                              std::vector<uint16_t>& out) {
  out.clear();
  if (bytes == nullptr || member == nullptr) return false;
  Vop::Gzip gzip;
  gzip.SetGzipData(bytes, size);
  const int inflated = gzip.InfSize();
  // Checked before the buffer is allocated, since the size depends on the file's data.
  if (inflated <= 0 || !gzip.InfSizePlausible()) return false;
  std::vector<unsigned char> image(static_cast<std::size_t>(inflated));
  if (!gzip.Inflate(image.data(), image.size())) return false;
  Vop::Xbb xbb;
  if (!xbb.SetData(image.data(), image.size())) return false;
  const unsigned int i = xbb.FileID(member);
  if (!xbb.Check(i)) return false;
  const auto* file = static_cast<const unsigned char*>(xbb.FileAddress(i));
  // Two bytes make one kind; an odd last byte is dropped, so 5 bytes give 2 kinds.
  const std::size_t count = xbb.FileSize(i) / 2;
  out.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    // Low byte first: the bytes 0x34 0x12 give 0x1234, whatever the machine's byte order.
    out.push_back(static_cast<uint16_t>(file[2 * k] | (file[2 * k + 1] << 8)));
  }
  return true;
}

bool readWorldMonsterList(int worldId, std::vector<uint16_t>& out) {
  out.clear();
  const char* name = worldMonsterListName(worldId);
  if (name == nullptr) return false;
  const std::string path = std::string("rom:/data/Param/WorldMonsterList/") + name + ".xbb.gz_kiv";
  // Widening char by char is enough because the path and the world names are plain ASCII.
  const std::u16string path16(path.begin(), path.end());
  Main::FileRPtr file = ParamFile::ReadWhole(path16.c_str());
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  const std::string member = std::string(name) + ".bin";
  const bool read = bytes != nullptr && parseWorldMonsterArchive(bytes, file->BufSize(), member.c_str(), out);
  if (bytes == nullptr) {
    Vop::ReportDataFile(path, Vop::WhyUnread(path));
  } else if (!read) {
    Vop::ReportDataFile(path, "is no monster list (no whole " + member + " in it; cut short or damaged)");
  }
  Main::FileDestroy(file);
  return read;
}

std::vector<int16_t> keepValidKinds(const std::vector<uint16_t>& kinds) {
  std::vector<int16_t> out;
  for (uint16_t kind : kinds) {
    // Kinds past 16 bits signed are no table row, so the cast keeps every valid one.
    if (kind > 0x7FFF || libraryNumber(kind) == 0) continue;
    const auto k = static_cast<int16_t>(kind);
    if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
  }
  // The marker is added only to an empty list and so stands alone; the sort then has nothing to
  // compare and never looks up -1.
  if (out.empty()) out.push_back(kNoMonsterKind);
  return out;
}

void sortByFamily(std::vector<int16_t>& kinds) {
  // Family decides first, then library number: family 1 number 90 comes before family 2 number 5.
  // Full ties keep their order.
  std::stable_sort(kinds.begin(), kinds.end(), [](int16_t a, int16_t b) {
    const int fa = family(a), fb = family(b);
    if (fa != fb) return fa < fb;
    return libraryNumber(a) < libraryNumber(b);
  });
}

std::vector<int16_t> makeMonsterKindList(const KEY_INFO* info) {
  std::vector<int16_t> kinds;
  if (info == nullptr) return kinds;
  if (info->type == Key::kEndContents) {
    kinds.push_back(kNoMonsterKind);
  } else if (info->type == Key::kScenario && info->scenario.world_id < kWorldMonsterListNum) {
    std::vector<uint16_t> file;
    // The result can be ignored: on failure the list is empty and keepValidKinds turns it into the
    // marker row.
    readWorldMonsterList(info->scenario.world_id, file);
    kinds = keepValidKinds(file);
  } else if (info->type == Key::kCustom) {
    // The kinds the key's own world draws from its seed, so the page shows what the player meets.
    FieldCustomKeyCalculator calculator(kCustomKeyCalculatorType);
    calculator.Init(info, false);
    for (int k = 0; k < calculator.GetUseMonsterNum(); ++k) {
      kinds.push_back(static_cast<int16_t>(calculator.GetUseMonsterKind(k)));
    }
  }
  sortByFamily(kinds);
  return kinds;
}

}  // namespace Detail
}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
