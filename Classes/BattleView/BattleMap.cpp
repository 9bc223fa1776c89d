#include "BattleView/BattleMap.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "GameData/ParamFile.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;

const char16_t kStandPath[] = u"rom:/data/Param/BtlPosTbl.bin";
const char16_t kArrangePath[] = u"rom:/data/Param/BtlPosGTbl.bin";

int16_t s16(const unsigned char* p) { return static_cast<int16_t>(ParamFile::U16(p)); }

}  // namespace

const Vop::Mobile::Vector3 BattleMap::EFFECT_POS[2] = {Vop::Mobile::Vector3(0.0f, 0.0f, 64.0f),
                                                        Vop::Mobile::Vector3(0.0f, 0.0f, -64.0f)};

void BattleMap::ParseStandPoints(const unsigned char* bytes, std::size_t size, StandPoint (&out)[kStandPointNum]) {
  // At most the ten records; points the file does not reach stay at the origin.
  for (int n = 0; n < kStandPointNum; ++n) {
    out[n] = StandPoint{};
    const std::size_t at = kStandPointSize * static_cast<std::size_t>(n);
    if (bytes == nullptr || at + kStandPointSize > size) continue;
    out[n].x = s16(bytes + at);
    out[n].z = s16(bytes + at + 2);
    out[n].dir = s16(bytes + at + 4);
  }
}

std::vector<BattleMap::Arrangement> BattleMap::ParseArrangements(const unsigned char* bytes, std::size_t size) {
  std::vector<Arrangement> out;
  if (bytes == nullptr) return out;
  for (std::size_t at = 0; at + kArrangementSize <= size; at += kArrangementSize) {
    const unsigned char* r = bytes + at;
    if (r[0] == 0) break;
    Arrangement a{};
    // The name is read within its 22 bytes; one without a terminator is cut at 21.
    std::memcpy(a.name, r, sizeof a.name - 1);
    a.largeA = s16(r + 22);
    a.largeB = s16(r + 24);
    a.pairA = s16(r + 26);
    a.pairB = s16(r + 28);
    a.tamerZ = s16(r + 30);
    out.push_back(a);
  }
  return out;
}

int BattleMap::Read(int mapId) {
  m_mapId = mapId;
  {
    const Main::FileRPtr file = ParamFile::ReadWhole(kStandPath);
    const unsigned char* bytes = ParamFile::Bytes(file.get());
    ParseStandPoints(bytes, bytes != nullptr ? file->FileSize() : 0, m_points);
  }
  const Main::FileRPtr file = ParamFile::ReadWhole(kArrangePath);
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  m_arrangements = ParseArrangements(bytes, bytes != nullptr ? file->FileSize() : 0);
  return 1;
}

void BattleMap::Release() {
  m_arrangements.clear();
  for (StandPoint& p : m_points) p = StandPoint{};
}

Vop::Mobile::Vector3 BattleMap::GetMapPos(int side, int n) const {
  if (n < 0 || n >= kStandPointNum) return Vop::Mobile::Vector3();
  const StandPoint& p = m_points[n];
  return Vop::Mobile::Vector3(p.x, 0.0f, side == 1 ? -static_cast<float>(p.z) : p.z);
}

float BattleMap::GetMapDir(int side) { return side == 0 ? kPi : 0.0f; }

float BattleMap::GetMapDir(int side, int n) const {
  const float dir = n >= 0 && n < kStandPointNum ? m_points[n].dir : 0.0f;
  return (side == 0 ? dir + 180.0f : dir) * kDegToRad;
}

Vop::Mobile::Vector3 BattleMap::GetHumanMapPos(int side, int n) const {
  if (n < 0 || n >= LargeCamaraNum()) return Vop::Mobile::Vector3();
  const float z = m_arrangements[static_cast<std::size_t>(n)].tamerZ;
  return Vop::Mobile::Vector3(0.0f, 0.0f, side == 1 ? -z : z);
}

Vop::Mobile::Vector3 BattleMap::PosSmallLarge(int side, int dataSize, int n, eGSPOS which) const {
  if (n < 0 || n >= LargeCamaraNum()) return Vop::Mobile::Vector3();
  const Arrangement& r = m_arrangements[static_cast<std::size_t>(n)];
  const bool large = dataSize == 2;
  const float a = large ? r.largeA : r.pairA;
  const float b = large ? r.largeB : r.pairB;
  const float depth = m_points[large ? 9 : 6].z;
  float x = 0.0f;
  if (side == 1) {
    x = which == eGSPOS_A ? a : which == eGSPOS_B ? b : 0.0f;
    return Vop::Mobile::Vector3(x, 0.0f, -depth);
  }
  x = which == eGSPOS_A ? -b : which == eGSPOS_B ? -a : 0.0f;
  return Vop::Mobile::Vector3(x, 0.0f, depth);
}

std::string BattleMap::LargeCamaraName(int n) const {
  if (n < 0 || n >= LargeCamaraNum()) return std::string();
  return m_arrangements[static_cast<std::size_t>(n)].name;
}

Vop::Mobile::Vector3 BattleMap::GetMapEffectPos(int side) { return EFFECT_POS[side == 1 ? 1 : 0]; }

bool BattleMap::HasWorldEffect(int mapId) {
  // The c and d forms of the four DWA stages (bf_DWA011c ... bf_DWA014d).
  static const int kMaps[] = {73, 74, 77, 78, 81, 82, 85, 86};
  return std::find(std::begin(kMaps), std::end(kMaps), mapId) != std::end(kMaps);
}
