#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The clouds over the unexplored part of a world map: a 32 x 32 grid of open flags (kept in the
// save record for the five worlds), the alpha picture the cloud shader draws, and the search
// rate. The navigation map's cloud shader draws `GetAlpha()`.
class FieldNaviCloud {
public:
  static constexpr int GRID = 32;
  static constexpr int CELLS = GRID * GRID;

  FieldNaviCloud();
  FieldNaviCloud(const FieldNaviCloud&) = delete;
  FieldNaviCloud& operator=(const FieldNaviCloud&) = delete;

  // Clears the block that stands in for the save record on maps without one.
  static void ClearSpareCloudFlags();
  // The world's save record for "AWA01", "BWA01", "CWA01", "DWA01", "FWA01"; null otherwise.
  static const char* GetWorldName(const char* mapKey);

  // Picks the flags for the map and sets every alpha to its target. `keyWorld` is a custom or
  // end-contents key: the flags come from the custom area table and nothing opens by walking.
  void Setup(const char* mapKey, bool keyWorld);
  void Off();

  bool GetCloudOpenFlag(int bit) const;
  bool GetCloudOpenFlag(int column, int row) const;
  void SetCloudOpenFlag(int column, int row, bool open);
  void UpdateCloudAlphaCount();
  // Opens the cells under the mask centred on grid position (x, y); true when any opened.
  bool UpdateCloudOpenFlag(float x, float y);
  // Fades the cells near (x, y), or all of them; true when any alpha changed.
  bool UpdateCloudAlpha(uint8_t step, bool all, float x, float y);
  float UpdateFieldSearchRate();
  // Entry 32 x row + column; non-zero opens the cell. Only under a key world.
  void SetCustomAreaCloud(const std::vector<int>& cloud);
  // Every non-zero entry is a check point. Only with a search rate.
  void SetFieldSearchCheckPoint(const std::vector<int>& table);
  // The same from the tables: "custom_area_%03d.nut" of the key's area data and
  // "world_map_<world>.nut". A missing or refused table changes nothing.
  void SetCustomAreaCloud(int areaDataId);
  void SetFieldSearchCheckPoint(const char* world);
  // One frame: opening (not under a key world), fading and the search rate.
  bool Update(float x, float y);

  // The grid position (column, row) of map position `p` on a cloud sprite of size (w, h); false,
  // and nothing written, for a sprite without a size.
  static bool CalcCloudPos(float w, float h, float px, float py, float* column, float* row);
  // The named array of a navigation-map table text: CELLS integers, entry 32 x row + column.
  // False, with the reason in `error`, for text that does not load, or an array that is
  // missing or of another length.
  static bool ParseTable(const void* text, std::size_t size, const char* array, std::vector<int>* out,
                         std::string* error);
  // "rom:/data/Field/Table/NaviMap/custom_area_%03d.nut" (array "cloud") and
  // "world_map_%s.nut" (array "check_point"); false for a missing file, and for a refused one
  // with a line on the error stream.
  static bool ReadCustomAreaTable(int areaDataId, std::vector<int>* cloud);
  static bool ReadWorldMapTable(const char* world, std::vector<int>* checkPoint);
  static int CloudImageIndex(int x, int y, int width) { return y * width + x; }
  static int TargetAlpha(bool open, int count) { return open ? 0 : 255 - 28 * count; }

  const uint8_t* GetAlpha() const { return m_alpha; }
  int GetCount(int column, int row) const { return m_count[row][column]; }
  bool HasSearchRate() const { return m_searchRate != nullptr; }
  const std::vector<int>& GetCheckPoints() const { return m_checkPoints; }

private:
  uint32_t* m_flags = nullptr;
  int32_t* m_searchRate = nullptr;
  bool m_keyWorld = false;
  uint8_t m_count[GRID][GRID] = {};
  uint8_t m_alpha[CELLS] = {};
  std::vector<int> m_checkPoints;
};
