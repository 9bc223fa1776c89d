/*
 * Keeps the clouds over a 32 x 32 grid: open flags give each cell a target alpha, and Update fades
 * the cells near the player toward it. Setup comes first and picks where the flags live, in the
 * save record or in a shared spare block, so walking on a world map writes straight to the record.
 * After a flag changes, UpdateCloudAlphaCount has to run before UpdateCloudAlpha, because the
 * target depends on the counts. Table files supply the flags of key worlds and the check points
 * behind the search rate.
 */
#include "Tarno/Field/FieldNaviCloud.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "App/MainFile.h"
#include "GameData/RecordAccess.h"
#include "Script/ConstRes.h"

namespace {

// Static, so instances share it. Setup points at it without clearing it; its flags stay until
// ClearSpareCloudFlags or a custom area table overwrites them.
uint32_t sSpareCloudFlags[FieldNaviCloud::GRID];

// The opening window around the player's cell, rows and columns -5 to +5.
const char* const kMask[11] = {
    "....###....", "..#######..", ".#########.", ".#########.", "###########", "###########",
    "###########", ".#########.", ".#########.", "..#######..", "....###....",
};

struct World {
  const char* key;
  const char* name;
  NAVI_INFO NAVIMAP_DATA::*info;
};
const World kWorlds[] = {
    {"AWA01", "desert", &NAVIMAP_DATA::desert}, {"BWA01", "water", &NAVIMAP_DATA::water},
    {"CWA01", "snow_ice", &NAVIMAP_DATA::snow_ice}, {"DWA01", "sky", &NAVIMAP_DATA::sky},
    {"FWA01", "parasite", &NAVIMAP_DATA::parasite},
};

const World* FindWorld(const char* key) {
  if (key == nullptr) return nullptr;
  for (const auto& w : kWorlds) {
    if (std::strcmp(w.key, key) == 0) return &w;
  }
  return nullptr;
}

}  // namespace

FieldNaviCloud::FieldNaviCloud() { std::fill(std::begin(m_alpha), std::end(m_alpha), uint8_t{255}); }

void FieldNaviCloud::ClearSpareCloudFlags() { std::fill(std::begin(sSpareCloudFlags), std::end(sSpareCloudFlags), 0u); }

const char* FieldNaviCloud::GetWorldName(const char* mapKey) {
  const World* w = FindWorld(mapKey);
  return w != nullptr ? w->name : nullptr;
}

bool FieldNaviCloud::CalcCloudPos(float w, float h, float px, float py, float* column, float* row) {
  // Negated so that a NaN size is refused too. For w = 320, px = 0 gives column 32 * 160 / 320 =
  // 16; py = h / 2 gives row 0, and rows grow as py falls.
  if (!(w > 0.0f && h > 0.0f) || column == nullptr || row == nullptr) return false;
  *column = GRID * (px + w / 2.0f) / w;
  *row = GRID * (h / 2.0f - py) / h;
  return true;
}

void FieldNaviCloud::Off() {
  m_flags = nullptr;
  m_searchRate = nullptr;
  m_checkPoints.clear();
}

void FieldNaviCloud::Setup(const char* mapKey, bool keyWorld) {
  m_keyWorld = keyWorld;
  m_searchRate = nullptr;
  m_checkPoints.clear();
  m_flags = sSpareCloudFlags;
  if (!keyWorld) {
    if (const World* w = FindWorld(mapKey)) {
      NAVI_INFO& info = SynGame_GetMaviMapData()->*(w->info);
      m_flags = info.cloud_flag;
      m_searchRate = &info.search_rate;
    }
  }
  UpdateCloudAlphaCount();
  for (int r = 0; r < GRID; ++r) {
    for (int c = 0; c < GRID; ++c) {
      m_alpha[CloudImageIndex(c, r, GRID)] = static_cast<uint8_t>(TargetAlpha(GetCloudOpenFlag(c, r), m_count[r][c]));
    }
  }
}

bool FieldNaviCloud::GetCloudOpenFlag(int bit) const {
  if (m_flags == nullptr || bit < 0 || bit >= CELLS) return false;
  // One word holds one row: column 3 of row 2 is bit 67, so word 2, bit 3. SetCloudOpenFlag
  // indexes by row directly, which holds while GRID is 32.
  return (m_flags[bit >> 5] >> (bit & 31) & 1u) != 0;
}

bool FieldNaviCloud::GetCloudOpenFlag(int column, int row) const {
  // Tested before the flat index is built: column 32 of row 0 would otherwise read column 0 of row
  // 1.
  if (column < 0 || column >= GRID || row < 0 || row >= GRID) return false;
  return GetCloudOpenFlag(row * GRID + column);
}

void FieldNaviCloud::SetCloudOpenFlag(int column, int row, bool open) {
  if (m_flags == nullptr || column < 0 || column >= GRID || row < 0 || row >= GRID) return;
  const uint32_t bit = 1u << column;
  m_flags[row] = open ? (m_flags[row] | bit) : (m_flags[row] & ~bit);
}

// Counts the open cells among the cell itself and its neighbours one row before, one column before
// and diagonally before, so 0 to 4. A closed cell reaches at most 3, which puts its lowest target
// alpha at 255 - 84 = 171.
void FieldNaviCloud::UpdateCloudAlphaCount() {
  for (int r = 0; r < GRID; ++r) {
    for (int c = 0; c < GRID; ++c) {
      int n = 0;
      for (int rr = std::max(r - 1, 0); rr <= r; ++rr) {
        for (int cc = std::max(c - 1, 0); cc <= c; ++cc) n += GetCloudOpenFlag(cc, rr) ? 1 : 0;
      }
      m_count[r][c] = static_cast<uint8_t>(n);
    }
  }
}

bool FieldNaviCloud::UpdateCloudOpenFlag(float x, float y) {
  if (m_flags == nullptr) return false;
  bool opened = false;
  for (int i = 0; i < 11; ++i) {
    for (int j = 0; j < 11; ++j) {
      if (kMask[i][j] != '#') continue;
      const float fr = y + static_cast<float>(i - 5);
      const float fc = x + static_cast<float>(j - 5);
      // Positions far outside the grid are dropped before the cast.
      if (!(fr > -1.0f && fr < GRID && fc > -1.0f && fc < GRID)) continue;
      // The cast cuts toward zero, so -0.5 becomes 0 and a position just outside still opens the
      // edge cell.
      const int row = static_cast<int>(fr);
      const int col = static_cast<int>(fc);
      if (!GetCloudOpenFlag(col, row)) {
        SetCloudOpenFlag(col, row, true);
        opened = true;
      }
    }
  }
  if (opened) UpdateCloudAlphaCount();
  return opened;
}

bool FieldNaviCloud::UpdateCloudAlpha(uint8_t step, bool all, float x, float y) {
  int r0 = 0, r1 = GRID, c0 = 0, c1 = GRID;
  if (!all) {
    // Clamped because casting a float beyond the int range is undefined. X = 10 gives columns 3 to
    // 16, X = 0 gives 0 to 6 and X = 30 gives 23 to 31.
    const int X = static_cast<int>(std::clamp(x, -1e6f, 1e6f));
    const int Y = static_cast<int>(std::clamp(y, -1e6f, 1e6f));
    r0 = std::max(Y, 7) - 7;
    r1 = std::min(Y, 25) + 7;
    c0 = std::max(X, 7) - 7;
    c1 = std::min(X, 25) + 7;
  }
  bool changed = false;
  for (int r = std::max(r0, 0); r < std::min(r1, GRID); ++r) {
    for (int c = std::max(c0, 0); c < std::min(c1, GRID); ++c) {
      uint8_t& a = m_alpha[CloudImageIndex(c, r, GRID)];
      const int target = TargetAlpha(GetCloudOpenFlag(c, r), m_count[r][c]);
      // Falls by step but not below the target: at step 10 a cell goes from 255 to 0 in 26 calls.
      // An alpha below its target jumps up to it at once.
      const int next = std::max(target, static_cast<int>(a) - static_cast<int>(step));
      if (next != a) {
        a = static_cast<uint8_t>(next);
        changed = true;
      }
    }
  }
  return changed;
}

// Stores the percentage of open check points cut to a whole number, so 1 of 3 gives 33; without
// check points it stores 0.
float FieldNaviCloud::UpdateFieldSearchRate() {
  if (m_searchRate == nullptr) return 0.0f;
  const int n = static_cast<int>(m_checkPoints.size());
  int opened = 0;
  for (int bit : m_checkPoints) opened += GetCloudOpenFlag(bit) ? 1 : 0;
  *m_searchRate = n > 0 ? static_cast<int32_t>(static_cast<double>(opened) / n * 100.0) : 0;
  return static_cast<float>(*m_searchRate);
}

// Changes the flags alone; the caller still has to refresh counts and alphas. The key world test
// keeps a table from overwriting the save record.
void FieldNaviCloud::SetCustomAreaCloud(const std::vector<int>& cloud) {
  if (!m_keyWorld) return;
  const int n = std::min(static_cast<int>(cloud.size()), CELLS);
  for (int i = 0; i < n; ++i) SetCloudOpenFlag(i % GRID, i / GRID, cloud[static_cast<size_t>(i)] != 0);
}

void FieldNaviCloud::SetFieldSearchCheckPoint(const std::vector<int>& table) {
  if (m_searchRate == nullptr) return;
  m_checkPoints.clear();
  const int n = std::min(static_cast<int>(table.size()), CELLS);
  for (int i = 0; i < n; ++i) {
    if (table[static_cast<size_t>(i)] != 0) m_checkPoints.push_back(i);
  }
}

bool FieldNaviCloud::Update(float x, float y) {
  if (!m_keyWorld) UpdateCloudOpenFlag(x, y);
  const bool changed = UpdateCloudAlpha(10, false, x, y);
  UpdateFieldSearchRate();
  return changed;
}

void FieldNaviCloud::SetCustomAreaCloud(int areaDataId) {
  std::vector<int> cloud;
  if (m_keyWorld && ReadCustomAreaTable(areaDataId, &cloud)) SetCustomAreaCloud(cloud);
}

void FieldNaviCloud::SetFieldSearchCheckPoint(const char* world) {
  if (m_searchRate == nullptr) return;
  // Dropped before the read, so a missing or refused table leaves an empty list and the next
  // search rate is 0.
  m_checkPoints.clear();
  std::vector<int> table;
  if (ReadWorldMapTable(world, &table)) SetFieldSearchCheckPoint(table);
}

bool FieldNaviCloud::ParseTable(const void* text, std::size_t size, const char* array, std::vector<int>* out,
                                std::string* error) {
  const auto refuse = [error](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (array == nullptr || out == nullptr) return refuse("no array named");
  Vop::ConstRes table;
  if (!table.Load(text, size)) return refuse("the text does not load");
  const int n = table.SizeOfArray(array);
  if (n <= 0) return refuse(std::string("no array \"") + array + "\"");
  if (n != CELLS) return refuse(std::string("array \"") + array + "\" has " + std::to_string(n) + " entries, not 1024");
  // Reached after the last check has passed, so a refused text leaves the caller's vector as it
  // was.
  out->assign(static_cast<std::size_t>(CELLS), 0);
  for (int i = 0; i < CELLS; ++i) (*out)[static_cast<std::size_t>(i)] = table.IntFromArray(array, i);
  return true;
}

namespace {

bool readTable(const std::string& path, const char* array, std::vector<int>* out) {
  const std::u16string wide(path.begin(), path.end());
  const std::vector<unsigned char> text = Main::FileReadWhole(wide.c_str(), 3);
  if (text.empty()) return false;
  std::string error;
  if (FieldNaviCloud::ParseTable(text.data(), text.size(), array, out, &error)) return true;
  std::fprintf(stderr, "navigation map table \"%s\" refused: %s\n", path.c_str(), error.c_str());
  return false;
}

}  // namespace

bool FieldNaviCloud::ReadCustomAreaTable(int areaDataId, std::vector<int>* cloud) {
  char path[96];
  std::snprintf(path, sizeof path, "rom:/data/Field/Table/NaviMap/custom_area_%03d.nut", areaDataId);
  return readTable(path, "cloud", cloud);
}

bool FieldNaviCloud::ReadWorldMapTable(const char* world, std::vector<int>* checkPoint) {
  if (world == nullptr) return false;
  return readTable(std::string("rom:/data/Field/Table/NaviMap/world_map_") + world + ".nut", "check_point", checkPoint);
}
