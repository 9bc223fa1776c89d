// Floor tables and collision of the sample maps, from data/sample/floor/:
// - common_map_info.csv (a header row naming the columns, one map a row) -> Param/CommonMapInfo.bin;
// - mesh_param.csv (one collision mesh a row) -> Param/MeshParam.bin;
// - hit/<MAP>.csv, one triangle or quad a row, "list,attr,x0,y0,z0,x1,y1,z1,x2,y2,z2[,x3,y3,z3]"
//   with list "field", "camera", "keepout" or "additional" -> Field/HitData/<MAP>_HIT.xbb: member 0
//   the field hit data, member 1 the camera hit data, then the keep-out zones and additional
//   floors as vertex arrays for the vertex-array import (what gimmicks add while the map runs).
// Columns left out of a table take the game's defaults; "#" starts a comment.
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Builders.h"
#include "CsvSource.h"
#include "FloorTableWriter.h"
#include "HitDataWriter.h"
#include "XbbWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

using csv::readRows;

// One row of a table with a header: values by column name, with errors naming file and line.
class Row {
 public:
  // Pairs fields with header names by position. A row may be shorter than the header, and the
  // columns it leaves out are then absent from m_values; a longer row is refused because header[i]
  // would run past the end.
  Row(const fs::path& file, int line, const std::vector<std::string>& header, const std::vector<std::string>& fields)
      : m_where(file.string() + ":" + std::to_string(line)) {
    if (fields.size() > header.size()) fail("more fields than the header names");
    for (std::size_t i = 0; i < fields.size(); ++i) m_values[header[i]] = fields[i];
  }
  [[noreturn]] void fail(const std::string& what) const { throw std::runtime_error(m_where + ": " + what); }
  // An empty cell counts as missing, so the middle column of "a,,b" gets its default just as a
  // column cut off at the end of the row does.
  bool has(const char* key) const {
    auto it = m_values.find(key);
    return it != m_values.end() && !it->second.empty();
  }
  std::string text(const char* key, const std::string& fallback) const {
    return has(key) ? m_values.at(key) : fallback;
  }
  // Accepts a cell only if all of it is a number: stof stops at the first character it cannot use,
  // so "12abc" gives used = 2 against a size of 5. That case and the exceptions of stof both fall
  // through to fail(), which never returns, so no return is needed after it.
  float number(const char* key, float fallback) const {
    if (!has(key)) return fallback;
    const std::string& t = m_values.at(key);
    try {
      std::size_t used = 0;
      const float v = std::stof(t, &used);
      if (used == t.size()) return v;
    } catch (const std::exception&) {
    }
    fail(std::string(key) + " \"" + t + "\" is not a number");
  }
  // Base 0 lets the prefix choose the radix: 0x1F is 31, but 010 is octal and gives 8. The long
  // long result leaves room for unsigned 32-bit masks such as 0xFFFFFFFF.
  long long integer(const char* key, long long fallback) const {
    if (!has(key)) return fallback;
    const std::string& t = m_values.at(key);
    try {
      std::size_t used = 0;
      const long long v = std::stoll(t, &used, 0);
      if (used == t.size()) return v;
    } catch (const std::exception&) {
    }
    fail(std::string(key) + " \"" + t + "\" is not an integer");
  }
  int i(const char* key, int fallback) const { return static_cast<int>(integer(key, fallback)); }
  // A missing or empty cell is false and a nonzero integer is true; a word such as "yes" is
  // refused by integer().
  bool flag(const char* key) const { return integer(key, 0) != 0; }

 private:
  std::string m_where;
  std::map<std::string, std::string> m_values;
};

// Runs the callback on each data row, taking the first row from readRows() as the header. Rows are
// pairs of line number and fields, which is how errors can name the line in the source.
template <typename Each>
void eachRow(const fs::path& file, Each&& each) {
  const auto rows = readRows(file);
  if (rows.empty()) return;
  const std::vector<std::string>& header = rows.front().second;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const Row row(file, rows[r].first, header, rows[r].second);
    // The table writers throw invalid_argument without knowing where the value came from, so it is
    // rethrown here with file and line. Errors from Row::fail() are runtime_error, already carry
    // both and pass through unchanged.
    try {
      each(row);
    } catch (const std::invalid_argument& e) {
      row.fail(e.what());
    }
  }
}

// Writes one record per data row, in file order. The output is written only after the whole table
// has passed the checks in add(), so a bad row stops the build before writeFile() is reached.
void buildCommonMapInfo(const fs::path& file, const fs::path& out) {
  CommonMapInfoWriter w;
  eachRow(file, [&](const Row& r) {
    CommonMapInfoWriter::Map m;
    // The empty fallback is refused by add(), which makes this column required.
    m.name = r.text("name", "");
    m.areaParts = r.flag("areaParts");
    m.sky = r.i("sky", -1);
    m.skyKey = r.i("skyKey", -1);
    m.env = r.i("env", -1);
    m.envKey = r.i("envKey", -1);
    m.skyRotDeg = r.number("skyRot", 0);
    m.skyPos[0] = r.number("skyX", 0);
    m.skyPos[1] = r.number("skyY", 0);
    m.skyPos[2] = r.number("skyZ", 0);
    m.naviMapNo = r.i("naviMap", 0);
    m.naviMapScale = r.number("naviScale", 0);
    m.naviMapRotDeg = r.number("naviRot", 0);
    m.valueA = r.number("valueA", 0);
    m.cellSize = r.i("cellSize", 0);
    m.cellCount = r.i("cellCount", 0);
    m.valueB = r.i("valueB", 1);
    m.dof = r.flag("dof");
    m.lensFlare = r.flag("lensFlare");
    m.time = r.flag("time");
    m.weather = r.flag("weather");
    m.weatherEffect = r.flag("weatherEffect");
    m.ladderSe = r.i("ladderSe", 0);
    m.switchC = r.i("switchC", 0);
    m.toneOffByTime = r.i("toneOffByTime", 0);
    m.toneOffByWeather = r.i("toneOffByWeather", 0);
    m.switchD = r.i("switchD", 0);
    m.shadowDistance = r.i("shadowDistance", 1000);
    w.add(m);
  });
  writeFile(out / "Param" / "CommonMapInfo.bin", w.bytes());
}

void buildMeshParam(const fs::path& file, const fs::path& out) {
  MeshParamWriter w;
  eachRow(file, [&](const Row& r) {
    MeshParamWriter::Mesh m;
    m.map = r.text("map", "");
    m.meshId = r.i("mesh", 0);
    // Read as long long because the upper half of the unsigned 32-bit range, such as 0x80000000,
    // does not fit an int. The range test has to come before the cast, which would silently wrap.
    const long long hit = r.integer("hitType", 0);
    if (hit < 0 || hit > 0xFFFFFFFFll) r.fail("hitType is outside 32 bits");
    m.mapHitType = static_cast<unsigned>(hit);
    m.seId = r.i("se", 0);
    m.effectId = r.i("effect", 0);
    m.badStatus = r.i("badStatus", 0);
    const char* tones[2][3] = {{"tone0R", "tone0G", "tone0B"}, {"tone1R", "tone1G", "tone1B"}};
    for (int s = 0; s < 2; ++s) {
      for (int c = 0; c < 3; ++c) m.toneRate[s][c] = r.number(tones[s][c], 0);
    }
    m.weatherChangable = r.flag("weatherChangable");
    const char* backs[5] = {"bb0", "bb1", "bb2", "bb3", "bb4"};
    // The assignment overwrites the default held in Mesh, so the fallback has to repeat it.
    for (int k = 0; k < 5; ++k) m.battleBack[k] = r.text(backs[k], "bf_none");
    w.add(m);
  });
  writeFile(out / "Param" / "MeshParam.bin", w.bytes());
}

// Sorts the rows of one map's file into four lists and packs them as four members of one archive.
// The map name is the file name without its extension: abc01.csv gives abc01_HIT.xbb. Unlike the
// two tables above, the file has no header, so its first row is already data.
void buildHitArchive(const fs::path& file, const fs::path& out) {
  const std::string map = file.stem().string();
  // The grids of the field and camera lists.
  HitDataWriter field(7500.0f, 5, 200.0f);
  // Cells are 7500 / 20 = 375 units wide here, against 7500 / 5 = 1500 for the field list. The
  // last argument widens each primitive's bounds when it is assigned to cells.
  HitDataWriter camera(7500.0f, 20, 70.0f);
  std::vector<HitDataWriter::Point> keepOut, additional;
  int additionalAttr = -1;
  for (const auto& [line, f] : readRows(file)) {
    const std::string where = file.string() + ":" + std::to_string(line);
    // 11 fields are the list, the attribute and three corners of three numbers; 14 add a fourth
    // corner. The code below relies on this when it reads c[0] to c[2] unchecked.
    if (f.size() != 11 && f.size() != 14) throw std::runtime_error(where + ": expected list,attr and 3 or 4 corners");
    std::vector<float> v;
    for (std::size_t k = 1; k < f.size(); ++k) {
      try {
        std::size_t used = 0;
        v.push_back(std::stof(f[k], &used));
        // This throw lands in the catch just below, so trailing characters and unreadable text
        // give the same message.
        if (used != f[k].size()) throw std::invalid_argument(f[k]);
      } catch (const std::exception&) {
        throw std::runtime_error(where + ": \"" + f[k] + "\" is not a number");
      }
    }
    // The attribute is parsed as a float like the coordinates, so a fraction is cut off: 3.7
    // becomes 3.
    const int attr = static_cast<int>(v[0]);
    std::vector<HitDataWriter::Point> c;
    // v[0] is the attribute, so corners start at index 1: with ten values k takes 1, 4 and 7.
    for (std::size_t k = 1; k + 2 < v.size(); k += 3) c.push_back({v[k], v[k + 1], v[k + 2]});
    std::vector<HitDataWriter::Point> tris{c[0], c[1], c[2]};
    // Splits a quad along the diagonal from corner 0 to corner 2. Both halves keep the quad's
    // winding, provided its corners are listed in order around the edge.
    if (c.size() == 4) tris.insert(tris.end(), {c[0], c[2], c[3]});
    const std::string& list = f[0];
    if (list == "field" || list == "camera") {
      HitDataWriter& w = list == "field" ? field : camera;
      for (std::size_t k = 0; k < tris.size(); k += 3) w.addTriangle(tris[k], tris[k + 1], tris[k + 2], attr);
    } else if (list == "keepout") {
      // This list is written with the attribute -1, so the attr column, though it must be a
      // number, has no effect here.
      keepOut.insert(keepOut.end(), tris.begin(), tris.end());
    } else if (list == "additional") {
      additional.insert(additional.end(), tris.begin(), tris.end());
      // A vertex array carries one attribute for all its triangles, so the last row decides: rows
      // with 4 and then 7 give 7 for the whole array. With no such row it stays -1.
      additionalAttr = attr;
    } else {
      throw std::runtime_error(where + ": list \"" + list + "\" is not field, camera, keepout or additional");
    }
  }
  // All four members are added even when their lists are empty, which keeps the positions fixed: 0
  // field, 1 camera, 2 keep-out, 3 additional.
  XbbWriter archive;
  archive.add(map + "_HIT.bin", field.bytes());
  archive.add(map + "_CAM.bin", camera.bytes());
  archive.add(map + "_KEEPOUT.bin", HitDataWriter::vertexArray(keepOut, -1));
  archive.add(map + "_ADD.bin", HitDataWriter::vertexArray(additional, additionalAttr));
  writeFile(out / "Field" / "HitData" / (map + "_HIT.xbb"), archive.bytes());
}

}  // namespace

// Each input is optional: a missing folder or table is skipped without an error, and its output is
// not written.
void buildFloor(const fs::path& source, const fs::path& out) {
  const fs::path root = source / "floor";
  if (!fs::exists(root)) return;
  if (fs::exists(root / "common_map_info.csv")) buildCommonMapInfo(root / "common_map_info.csv", out);
  if (fs::exists(root / "mesh_param.csv")) buildMeshParam(root / "mesh_param.csv", out);
  if (!fs::exists(root / "hit")) return;
  // The iteration order is unspecified, which does no harm because each file produces its own
  // archive. Subfolders are not entered.
  for (const auto& e : fs::directory_iterator(root / "hit")) {
    if (e.is_regular_file() && e.path().extension() == ".csv") buildHitArchive(e.path(), out);
  }
}

}  // namespace romgen
