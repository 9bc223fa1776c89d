/*
 * Builds the definition of one field map from two binary record files and a script table, then
 * answers cell, mesh and start-point queries from its own copy. The sources sit in static counted
 * holders shared by all instances; Init takes a reference, copies out what belongs to the map and
 * lets go again. The common record has to be read before the area tables, because its cell count
 * sizes them. Mesh queries look up an id-keyed map, while position queries work from cell size and
 * count, with the world origin in the middle of the grid.
 */
#include "Tarno/Field/FieldFloorData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Base/DataFileReport.h"
#include "App/MainFile.h"
#include "BattleView/BattleMapID.h"
#include "Mobile/MathAngle.h"
#include "Mobile/MathIntersect.h"
#include "Mobile/MathMatrix.h"
#include "Script/ConstRes.h"

using Vop::Mobile::Vector3;

const char* const FieldFloorData::kDefaultStartPoint = "デフォルト";

namespace {

constexpr int kArchive = 3;

// Put together byte by byte, so neither the alignment of p nor the host's byte order matters. The
// cast restores the sign: bytes FE FF give 65534, which becomes -2.
int16_t S16(const unsigned char* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
// Copies the bit pattern through memcpy, since reading the integer through a float pointer would
// break the aliasing rules.
float F32(const unsigned char* p) {
  const uint32_t u = U32(p);
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// One shared source: the bytes and the number of holders.
struct Shared {
  std::vector<unsigned char> bytes;
  // Above 0 exactly while bytes holds a loaded source; a failed load leaves both as they were,
  // empty and 0.
  int refs = 0;
};

// A function-local static is built on first call, so these holders do not depend on the
// initialisation order of other globals.
Shared& commonInfo() {
  static Shared s;
  return s;
}
Shared& meshParams() {
  static Shared s;
  return s;
}
Shared& constTable() {
  static Shared s;
  return s;
}

std::vector<unsigned char> readWhole(const char16_t* path) {
  return Main::FileReadWhole(path, kArchive);
}

// Keeps the low byte of each character, which is enough for the plain ASCII paths used below.
std::string narrow(const char16_t* path) {
  std::string out;
  for (const char16_t* c = path; *c != 0; ++c) out.push_back(static_cast<char>(*c));
  return out;
}

// A record array that is missing, empty or not a whole number of records is refused whole and
// said once: a ragged tail means the file was cut short, so its last records are not to be trusted.
void readRecords(Shared* s, const char16_t* path, std::size_t recordSize) {
  // A further holder just raises the count; the file is not read again.
  if (s->refs >= 1) {
    ++s->refs;
    return;
  }
  std::vector<unsigned char> bytes = readWhole(path);
  const std::string file = narrow(path);
  // A failed read takes no reference, so the next call tries the file again and the matching
  // release does nothing.
  if (bytes.empty()) {
    Vop::ReportDataFile(file, Vop::WhyUnread(file));
    return;
  }
  // With records of 132 bytes, 264 bytes are two records and pass, while 300 leave a tail of 36
  // and are refused.
  if (bytes.size() % recordSize != 0) {
    Vop::ReportDataFile(file, "is cut short (" + std::to_string(bytes.size()) + " bytes, not whole records of " +
                                  std::to_string(recordSize) + ")");
    return;
  }
  s->bytes = std::move(bytes);
  s->refs = 1;
}

void release(Shared* s) {
  if (s->refs <= 0) return;
  // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
  if (--s->refs == 0) std::vector<unsigned char>().swap(s->bytes);
}

// Compares exactly five characters. A name shorter than five never matches, even against a record
// padded with zeros, and whatever follows the fifth character of a longer name is ignored.
bool nameMatches(const unsigned char* record, const char* name) {
  for (int i = 0; i < 5; ++i) {
    if (record[i] != static_cast<unsigned char>(name[i])) return false;
    // Stops at the terminator, so nothing past the end of a short name is read.
    if (name[i] == '\0') return false;
  }
  return true;
}

}  // namespace

FieldFloorData::FieldFloorData() {
  const Vector3 up(0.0f, 1.0f, 0.0f);
  // GetSplitAreaNo turns its probe by these two matrices. Exit leaves them alone, so they are
  // built once and serve every later Init.
  Vop::Mobile::Math::MTX34RotAxisRad(m_rotPlus45, up, Vop::Mobile::Math::kDeg2Rad * 45.0f);
  Vop::Mobile::Math::MTX34RotAxisRad(m_rotMinus45, up, Vop::Mobile::Math::kDeg2Rad * -45.0f);
  Exit();
}

FieldFloorData::~FieldFloorData() { Exit(); }

// Parses the script table and shares it as a flat serialized image, from which each Init rebuilds
// its own table. Every early return leaves the count at 0, so a later call tries again.
void FieldFloorData::ReadData() {
  Shared& s = constTable();
  if (!s.bytes.empty()) {
    ++s.refs;
    return;
  }
  const std::vector<unsigned char> text = readWhole(u"rom:/data/Field/Table/map.nut");
  if (text.empty()) {
    Vop::ReportDataFile("Field/Table/map.nut", Vop::WhyUnread("Field/Table/map.nut"));
    return;
  }
  Vop::ConstRes table;
  if (!table.Load(text.data(), text.size())) {
    Vop::ReportDataFile("Field/Table/map.nut", "is no script table (cut short or damaged)");
    return;
  }
  // The image is allocated to the size the table reports, so that size has to be known and
  // positive before Serialize runs.
  const int size = table.CalcSerializedSize();
  if (size <= 0) return;
  std::vector<unsigned char> image(static_cast<std::size_t>(size));
  if (!table.Serialize(image.data(), image.size())) return;
  s.bytes = std::move(image);
  s.refs = 1;
}

void FieldFloorData::ReleaseData() { release(&constTable()); }
void FieldFloorData::ReadCommonMapInfo() {
  readRecords(&commonInfo(), u"rom:/data/Param/CommonMapInfo.bin", kCommonMapInfoSize);
}
void FieldFloorData::ReleaseCommonMapInfo() { release(&commonInfo()); }
void FieldFloorData::ReadMeshParam() { readRecords(&meshParams(), u"rom:/data/Param/MeshParam.bin", kMeshParamSize); }
void FieldFloorData::ReleaseMeshParam() { release(&meshParams()); }
int FieldFloorData::DataRefCount() { return constTable().refs; }
int FieldFloorData::CommonMapInfoRefCount() { return commonInfo().refs; }
int FieldFloorData::MeshParamRefCount() { return meshParams().refs; }

bool FieldFloorData::GetCommonMapInfo(const char* name, CommonMapInfo* out) {
  const std::vector<unsigned char>& bytes = commonInfo().bytes;
  FindCommonMapInfo(bytes.data(), bytes.size(), name, out);
  return true;
}

bool FieldFloorData::FindCommonMapInfo(const unsigned char* bytes, std::size_t size, const char* name,
                                       CommonMapInfo* out) {
  using R = COMMON_MAP_INFO_RECORD;
  if (bytes == nullptr || name == nullptr) return false;
  // Both operands are unsigned, so at < size is tested first to keep the subtraction from
  // wrapping. The second test stops at a tail shorter than one record.
  for (std::size_t at = 0; at < size && size - at >= kCommonMapInfoSize; at += kCommonMapInfoSize) {
    const unsigned char* r = bytes + at;
    if (!nameMatches(r, name)) continue;
    // Filled in a local and copied out at the end, so out changes only on a match.
    CommonMapInfo c;
    c.areaParts = r[offsetof(R, areaParts)] != 0;
    c.skyModel = S16(r + offsetof(R, skyModel));
    c.skyModelKey = S16(r + offsetof(R, skyModelKey));
    c.envData = S16(r + offsetof(R, envData));
    c.envDataKey = S16(r + offsetof(R, envDataKey));
    // Turned from degrees to radians here (180 becomes about 3.14), whereas naviMapRot below stays
    // in degrees.
    c.skyRot = F32(r + offsetof(R, skyRotDeg)) * Vop::Mobile::Math::kDeg2Rad;
    c.skyPos = Vector3(F32(r + 0x14), F32(r + 0x18), F32(r + 0x1C));
    c.naviMapNo = S16(r + offsetof(R, naviMapNo));
    c.naviMapScale = F32(r + offsetof(R, naviMapScale));
    c.naviMapRot = F32(r + offsetof(R, naviMapRotDeg));
    c.valueA = F32(r + offsetof(R, valueA));
    c.cellSize = S16(r + offsetof(R, cellSize));
    c.cellCount = S16(r + offsetof(R, cellCount));
    c.valueB = S16(r + offsetof(R, valueB));
    c.dof = r[offsetof(R, dof)] != 0;
    c.lensFlare = r[offsetof(R, lensFlare)] != 0;
    c.time = r[offsetof(R, time)] != 0;
    c.weather = r[offsetof(R, weather)] != 0;
    c.weatherEffect = r[offsetof(R, weatherEffect)] != 0;
    c.ladderSe = S16(r + offsetof(R, ladderSe));
    c.switchC = r[offsetof(R, switchC)];
    c.toneOffByTime = r[offsetof(R, toneOffByTime)];
    c.toneOffByWeather = r[offsetof(R, toneOffByWeather)];
    c.switchD = r[offsetof(R, switchD)];
    c.shadowDistance = static_cast<float>(S16(r + offsetof(R, shadowDistance)));
    *out = c;
    return true;
  }
  return false;
}

// With commonOnly set, just the common record is read: meshes, tables and the stored map name stay
// as they were. Otherwise the steps run in this order because InitMapTable needs the cell count
// and areaParts flag from the first one.
bool FieldFloorData::Init(const char* name, bool commonOnly) {
  InitCommonMapInfo(name);
  if (commonOnly) return true;
  InitMeshParam(name);
  ReadData();
  Vop::ConstRes table;
  const std::vector<unsigned char>& image = constTable().bytes;
  // image refers to the shared bytes, so the table is rebuilt before ReleaseData, which may free
  // them. If the source could not be loaded, the steps below work on an empty table.
  if (!image.empty()) table.Deserialize(image.data(), image.size());
  ReleaseData();
  InitAreaInitPos(table);
  InitWeatherSetting(name, table);
  InitMapStartPoint(name, table);
  InitMapTable(name, table);
  // Five characters, the length nameMatches compares, plus the terminator fill m_name exactly.
  std::snprintf(m_name, sizeof m_name, "%.5s", name);
  return true;
}

bool FieldFloorData::InitCommonMapInfo(const char* name) {
  ReadCommonMapInfo();
  GetCommonMapInfo(name, &m_common);
  ReleaseCommonMapInfo();
  return true;
}

bool FieldFloorData::InitMeshParam(const char* name) {
  ReadMeshParam();
  const std::vector<unsigned char>& bytes = meshParams().bytes;
  // Records are copied into m_meshParams, so the shared source can be released straight
  // afterwards.
  ReadMeshParamRecords(bytes.data(), bytes.size(), name, &m_meshParams);
  ReleaseMeshParam();
  return true;
}

void FieldFloorData::ReadMeshParamRecords(const unsigned char* bytes, std::size_t size, const char* name,
                                          std::map<int, MeshParam>* out) {
  using R = MESH_PARAM_RECORD;
  if (bytes == nullptr || name == nullptr) return;
  for (std::size_t at = 0; at < size && size - at >= kMeshParamSize; at += kMeshParamSize) {
    const unsigned char* r = bytes + at;
    if (!nameMatches(r, name)) continue;
    MeshParam m;
    m.mapHitType = U32(r + offsetof(R, mapHitType));
    m.hitPrimSeId = U16(r + offsetof(R, seId));
    m.hitPrimEffectId = U16(r + offsetof(R, effectId));
    m.badStatus = U16(r + offsetof(R, badStatus));
    for (int set = 0; set < 2; ++set) {
      // Two sets of three floats lie back to back: set 1, colour 2 is at 0x14 + 12 + 8 = 0x28 in
      // the record.
      for (int c = 0; c < 3; ++c) m.toneRate[set][c] = F32(r + offsetof(R, toneRate) + 12 * set + 4 * c);
    }
    m.weatherChangable = r[offsetof(R, weatherChangable)] != 0;
    for (int i = 0; i < kBattleBacks; ++i) {
      // The name is read within its ten bytes, whether or not they end it.
      char bb[11] = {};
      std::memcpy(bb, r + offsetof(R, battleBack) + 10 * i, 10);
      // -1 marks a slot without a battle background; it is kept apart from the 0 that
      // GetBattleBack answers for an unknown mesh.
      m.battleBack[i] = std::strcmp(bb, "bf_none") == 0 ? -1 : BattleMapID::ModelNameToId(bb);
    }
    (*out)[S16(r + offsetof(R, meshId))] = m;
  }
}

// The array is laid out as the enable flag at 0, the position at 1 to 3 and one further value at
// 4.
bool FieldFloorData::InitAreaInitPos(const Vop::ConstRes& table) {
  m_areaInitEnabled = table.BoolFromArray("AreaInitPos", 0);
  m_areaInitPos = Vector3(table.FloatFromArray("AreaInitPos", 1), table.FloatFromArray("AreaInitPos", 2),
                          table.FloatFromArray("AreaInitPos", 3));
  m_areaInitValue = table.FloatFromArray("AreaInitPos", 4);
  return true;
}

bool FieldFloorData::InitWeatherSetting(const char* name, const Vop::ConstRes& table) {
  const int size = table.SizeOfArray("Weather_Setting");
  if (size <= 3) return true;
  // Entries come in groups of four: map name, then three rates. Ten entries make two groups and
  // the last two are ignored. The first group with the name wins; without one the rates keep their
  // earlier values, which after Exit are 1, 1 and 0.
  for (int g = 0; g < size / 4; ++g) {
    if (std::strcmp(table.StrFromArray("Weather_Setting", 4 * g), name) != 0) continue;
    m_weatherP = table.FloatFromArray("Weather_Setting", 4 * g + 1);
    m_weatherA = table.FloatFromArray("Weather_Setting", 4 * g + 2);
    m_weatherB = table.FloatFromArray("Weather_Setting", 4 * g + 3);
    break;
  }
  return true;
}

// Named points are taken only for a map listed in StartPointMap, from the array called after it,
// such as abcde_StartPoint for abcde. The default point is added last in either case, so the list
// is not empty afterwards.
bool FieldFloorData::InitMapStartPoint(const char* name, const Vop::ConstRes& table) {
  m_startPoints.clear();
  const int maps = table.SizeOfArray("StartPointMap");
  for (int i = 0; i < maps; ++i) {
    if (std::strcmp(table.StrFromArray("StartPointMap", i), name) != 0) continue;
    char key[128];
    std::snprintf(key, sizeof key, "%s_StartPoint", name);
    const int n = table.SizeOfArray(key);
    for (int j = 0; j < n; ++j) m_startPoints.emplace_back(table.StrFromArray(key, j));
    break;
  }
  m_startPoints.emplace_back(kDefaultStartPoint);
  return true;
}

// Needs m_common filled first. Maps with areaParts set read one array per level; the others mark a
// single cell on all three levels.
bool FieldFloorData::InitMapTable(const char* name, const Vop::ConstRes& table) {
  const int n = m_common.cellCount;
  // A grid wider than any map keeps no area tables: the count comes from a file, and N x N
  // bits of it could exhaust memory.
  m_tableSize = n > 0 && n <= kMaxTableSide ? n * n : 0;
  // All three levels get the same length, which lets IsAreaParts check a cell against m_tableSize
  // alone.
  for (auto& bits : m_parts) bits.assign(static_cast<std::size_t>(m_tableSize), false);
  if (m_common.areaParts) {
    for (int level = 1; level <= 3; ++level) {
      char key[128];
      std::snprintf(key, sizeof key, "%s_L%d_Parts", name, level);
      // Cells past the array's end read 0: only the array's own entries are asked, or a damaged
      // grid size would cost a look-up for each of a million cells.
      const int given = std::min(m_tableSize, table.SizeOfArray(key));
      for (int i = 0; i < given; ++i) m_parts[level - 1][i] = table.IntFromArray(key, i) == 1;
    }
  } else if (m_tableSize > 0) {
    // For an odd side this is the central cell: with 3 x 3 cells, 9 / 2 = 4 is column 1 of row 1.
    for (auto& bits : m_parts) bits[m_tableSize / 2] = true;
  }
  m_level1Cells.clear();
  // Collects the set cells of level 1 in ascending order, so callers need not scan the whole grid.
  for (int i = 0; i < m_tableSize; ++i) {
    if (m_parts[0][i]) m_level1Cells.push_back(i);
  }
  return true;
}

// Returns every map-dependent field to its default and, by swapping, frees the cell tables. The
// constructor uses it too, so a new object and an emptied one are in the same state.
void FieldFloorData::Exit() {
  m_common = CommonMapInfo();
  m_meshParams.clear();
  m_tableSize = 0;
  m_weatherP = 1.0f;
  m_weatherA = 1.0f;
  m_weatherB = 0.0f;
  for (auto& bits : m_parts) std::vector<bool>().swap(bits);
  std::vector<int>().swap(m_level1Cells);
  m_startPoints.clear();
  m_areaInitEnabled = false;
  m_areaInitPos = Vector3();
  m_areaInitValue = 0.0f;
  std::memset(m_name, 0, sizeof m_name);
}

// Half the side of the grid, which is the distance from the world origin to the first cell's edge:
// 5 cells of 100 give 250.
int FieldFloorData::GetMapPosOffsetX() const {
  return static_cast<int>(static_cast<float>(m_common.cellSize) * 0.5f * static_cast<float>(m_common.cellCount));
}
int FieldFloorData::GetMapPosOffsetY() const { return GetMapPosOffsetX(); }

void FieldFloorData::GetWeatherRate(float out[2]) const {
  out[0] = m_weatherA;
  out[1] = m_weatherB;
}

// The pointer belongs to the stored string, so it is valid only until the start points are rebuilt
// or cleared.
const char* FieldFloorData::GetStartPointName(int index) const {
  if (index < 0 || index >= static_cast<int>(m_startPoints.size())) return "";
  return m_startPoints[index].c_str();
}

bool FieldFloorData::IsAreaParts(int level, int cell) const {
  if (level < 1 || level > 3 || cell < 0 || cell >= m_tableSize) return false;
  return m_parts[level - 1][cell];
}

// Null for a mesh without a record. The pointer refers into the map and goes stale when Exit
// clears it.
const FieldFloorData::MeshParam* FieldFloorData::FindMeshParam(int id) const {
  auto it = m_meshParams.find(id);
  return it == m_meshParams.end() ? nullptr : &it->second;
}

uint32_t FieldFloorData::GetMapHitType(int id) const {
  const MeshParam* m = FindMeshParam(id);
  return m ? m->mapHitType : 0;
}

// Changes an existing entry only; an unknown id is ignored and does not create one.
void FieldFloorData::SetMapHitType(int id, uint32_t value) {
  auto it = m_meshParams.find(id);
  if (it != m_meshParams.end()) it->second.mapHitType = value;
}

uint16_t FieldFloorData::GetBadStatus(int id) const {
  const MeshParam* m = FindMeshParam(id);
  return m ? m->badStatus : 0;
}

uint16_t FieldFloorData::GetHitPrimSeId(int id) const {
  const MeshParam* m = FindMeshParam(id);
  return m ? m->hitPrimSeId : 0;
}

uint16_t FieldFloorData::GetHitPrimEffectId(int id) const {
  const MeshParam* m = FindMeshParam(id);
  return m ? m->hitPrimEffectId : 0;
}

bool FieldFloorData::GetWeatherChangable(int id) const {
  const MeshParam* m = FindMeshParam(id);
  return m ? m->weatherChangable : false;
}

// A set other than 0 or 1 takes the null path, so toneRate is not indexed out of range and the
// outputs become 0.
void FieldFloorData::GetColorToneRate(float* r, float* g, float* b, int id, int set) const {
  const MeshParam* m = set == 0 || set == 1 ? FindMeshParam(id) : nullptr;
  if (r) *r = m ? m->toneRate[set][0] : 0.0f;
  if (g) *g = m ? m->toneRate[set][1] : 0.0f;
  if (b) *b = m ? m->toneRate[set][2] : 0.0f;
}

int FieldFloorData::GetBattleBack(int index, int id) const {
  if (index < 0 || index >= kBattleBacks) return 0;
  const MeshParam* m = FindMeshParam(id);
  return m ? m->battleBack[index] : 0;
}

void FieldFloorData::SetBattleBack(int index, int id, int value) {
  if (index < 0 || index >= kBattleBacks) return;
  auto it = m_meshParams.find(id);
  if (it != m_meshParams.end()) it->second.battleBack[index] = value;
}

// Gathers each effect id once, in the order its first mesh id comes up. An id of 0 is listed like
// the others.
void FieldFloorData::GetGroundEffectList(std::vector<uint16_t>* list) const {
  list->clear();
  for (const auto& [id, m] : m_meshParams) {
    if (std::find(list->begin(), list->end(), m.hitPrimEffectId) == list->end()) list->push_back(m.hitPrimEffectId);
  }
}

// Shifts the position by half the grid and divides by the cell size; cells run along x first, then
// z. With 4 x 4 cells of 100, x = 50 and z = -150 become 250 and 50, so column 2, row 0, cell 2.
int FieldFloorData::PosToIndex(float x, float z) const {
  const int s = m_common.cellSize;
  const int n = m_common.cellCount;
  // Without a grid there is no cell to answer (and nothing to divide by).
  if (s <= 0 || n <= 0 || std::isnan(x) || std::isnan(z)) return -1;
  const float half = static_cast<float>(GetMapPosOffsetX());
  const auto axis = [&](float v) {
    // The clamp keeps the value small enough for the cast to int. At the far edge, 400 / 100 gives
    // column 4, which the range test below turns into -1.
    const float u = std::clamp(half + v, 0.0f, static_cast<float>(s) * static_cast<float>(n));
    return static_cast<int>(u) / s;
  };
  const int column = axis(x);
  const int row = axis(z);
  if (column < 0 || column >= n || row < 0 || row >= n) return -1;
  return column + row * n;
}

// The reverse of PosToIndex at height 0: in the same grid cell 2 gives x = 200 + 50 - 200 = 50 and
// z = 0 + 50 - 200 = -150. Without a grid it returns a default vector.
Vector3 FieldFloorData::GetAreaCenterPos(int cell) const {
  const int s = m_common.cellSize;
  const int n = m_common.cellCount;
  if (s <= 0 || n <= 0) return Vector3();
  const float half = static_cast<float>(GetMapPosOffsetX());
  // Wraps the column into 0 to n - 1 even for a negative cell, since % keeps the sign of its left
  // operand.
  const int column = std::clamp(((cell % n) + n) % n, 0, n - 1);
  const int row = std::clamp(cell / n, 0, n - 1);
  const float fs = static_cast<float>(s);
  return Vector3(static_cast<float>(column) * fs + fs / 2.0f - half, 0.0f,
                 static_cast<float>(row) * fs + fs / 2.0f - half);
}

// Numbers the quadrants by sign: 0 for +x +z, 1 for -x +z, 2 for +x -z and 3 for -x -z. Zero
// counts as negative on both axes.
int FieldFloorData::GetSplitAreaNo(float x, float z) {
  if (x > 0.0f) return z > 0.0f ? 0 : 2;
  return z > 0.0f ? 1 : 3;
}

// Sends two rays from p, 45 degrees to either side of the facing, against the edges of the cell
// around c. The nearer crossing and the facing together choose the quadrant.
int FieldFloorData::GetSplitAreaNo(const Vector3& p, const Vector3& c, float angle) const {
  const float s = static_cast<float>(m_common.cellSize);
  const float h = static_cast<float>(static_cast<int>(s * 0.5f));
  // Angle 0 faces +z and the angle grows towards +x.
  const Vector3 d(std::sin(angle), 0.0f, std::cos(angle));
  // Two cell sides are longer than the cell's diagonal of about 1.41, so a ray from inside reaches
  // past the border.
  const Vector3 probe = d * (2.0f * s);
  Vector3 rays[2];
  Vop::Mobile::Math::VEC3Transform(rays[0], m_rotPlus45, probe);
  Vop::Mobile::Math::VEC3Transform(rays[1], m_rotMinus45, probe);
  const Vector3 edges[4][2] = {{c + Vector3(-h, 0, -h), Vector3(2 * h, 0, 0)},
                               {c + Vector3(-h, 0, h), Vector3(2 * h, 0, 0)},
                               {c + Vector3(-h, 0, -h), Vector3(0, 0, 2 * h)},
                               {c + Vector3(h, 0, -h), Vector3(0, 0, 2 * h)}};
  Vector3 cross[2];
  bool side[2] = {false, false};
  for (int r = 0; r < 2; ++r) {
    bool hit = false;
    for (int e = 0; e < 2 && !hit; ++e) hit = Vop::Mobile::Math::IntersectLine2LineXZ(&cross[r], p, rays[r], edges[e][0], edges[e][1]);
    // Edges 2 and 3 run along z, at the left and right of the cell; side records that the ray left
    // through one of them.
    for (int e = 2; e < 4 && !hit; ++e) {
      hit = Vop::Mobile::Math::IntersectLine2LineXZ(&cross[r], p, rays[r], edges[e][0], edges[e][1]);
      side[r] = hit;
    }
  }
  const auto dist2 = [&](const Vector3& v) {
    const Vector3 w = v - p;
    return w.x * w.x + w.y * w.y + w.z * w.z;
  };
  const int pick = dist2(cross[0]) < dist2(cross[1]) ? 0 : 1;
  const Vector3 toCross = cross[pick] - p;
  // On a left or right edge the crossing settles x and the facing settles z; otherwise it is the
  // other way round. A crossing 30 to the +x side while facing +z gives quadrant 0.
  if (side[pick]) return GetSplitAreaNo(toCross.x, d.z);
  return GetSplitAreaNo(d.x, toCross.z);
}
