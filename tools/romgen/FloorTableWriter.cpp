/*
 * Packs map and mesh records into two tables of fixed-size little-endian rows. Both writers work
 * alike: add() validates a record and keeps a copy, and bytes() lays out the copies in the order
 * they were added. The layout step has no range checks of its own and relies on those in add(), so
 * the two must change together. The zero fill of the output supplies the padding between fields
 * and after short strings.
 */
#include "FloorTableWriter.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace romgen {

namespace {

void put8(std::vector<unsigned char>& b, std::size_t at, int v) { b[at] = static_cast<unsigned char>(v); }
// Serves signed and unsigned fields alike, since just the low 16 bits are stored: -1 and 65535
// both give FF FF. Which range a field accepts is decided by check16() or checkU16() in add().
void put16(std::vector<unsigned char>& b, std::size_t at, int v) {
  b[at] = static_cast<unsigned char>(v & 0xFF);
  b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}
void put32(std::vector<unsigned char>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
void putF(std::vector<unsigned char>& b, std::size_t at, float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  put32(b, at, u);
}
void check16(int v, const char* what) {
  if (v < -32768 || v > 32767) throw std::invalid_argument(std::string(what) + " does not fit 16 bits");
}
void checkU16(int v, const char* what) {
  if (v < 0 || v > 65535) throw std::invalid_argument(std::string(what) + " is outside 0 to 65535");
}
void checkU8(int v, const char* what) {
  if (v < 0 || v > 255) throw std::invalid_argument(std::string(what) + " is outside 0 to 255");
}

}  // namespace

// The checks all run before push_back(), so a refused map leaves the list as it was.
void CommonMapInfoWriter::add(const Map& m) {
  if (m.name.size() != 5) throw std::invalid_argument("map name \"" + m.name + "\" is not five characters");
  check16(m.sky, "sky");
  check16(m.skyKey, "skyKey");
  check16(m.env, "env");
  check16(m.envKey, "envKey");
  check16(m.naviMapNo, "naviMapNo");
  check16(m.cellSize, "cellSize");
  check16(m.cellCount, "cellCount");
  check16(m.valueB, "valueB");
  check16(m.ladderSe, "ladderSe");
  check16(m.shadowDistance, "shadowDistance");
  checkU8(m.switchC, "switchC");
  checkU8(m.toneOffByTime, "toneOffByTime");
  checkU8(m.toneOffByWeather, "toneOffByWeather");
  checkU8(m.switchD, "switchD");
  m_maps.push_back(m);
}

std::vector<unsigned char> CommonMapInfoWriter::bytes() const {
  // The last field ends at offset 0x44, so bytes 68 to 131 of each record stay zero.
  constexpr std::size_t kSize = 132;
  std::vector<unsigned char> out(kSize * m_maps.size(), 0);
  for (std::size_t i = 0; i < m_maps.size(); ++i) {
    const Map& m = m_maps[i];
    const std::size_t r = kSize * i;
    // The name has no terminator, since areaParts follows directly at offset 5. The copy always
    // takes five bytes, which depends on the exact length enforced by add().
    std::memcpy(&out[r], m.name.data(), 5);
    put8(out, r + 0x05, m.areaParts);
    put16(out, r + 0x06, m.sky);
    put16(out, r + 0x08, m.skyKey);
    put16(out, r + 0x0A, m.env);
    put16(out, r + 0x0C, m.envKey);
    putF(out, r + 0x10, m.skyRotDeg);
    // The floats take 0x14, 0x18 and 0x1C and end where naviMapNo starts, at 0x20.
    for (int k = 0; k < 3; ++k) putF(out, r + 0x14 + 4 * k, m.skyPos[k]);
    put16(out, r + 0x20, m.naviMapNo);
    putF(out, r + 0x24, m.naviMapScale);
    putF(out, r + 0x28, m.naviMapRotDeg);
    putF(out, r + 0x2C, m.valueA);
    put16(out, r + 0x30, m.cellSize);
    put16(out, r + 0x32, m.cellCount);
    put16(out, r + 0x34, m.valueB);
    put8(out, r + 0x36, m.dof);
    put8(out, r + 0x37, m.lensFlare);
    put8(out, r + 0x38, m.time);
    put8(out, r + 0x39, m.weather);
    put8(out, r + 0x3A, m.weatherEffect);
    put16(out, r + 0x3C, m.ladderSe);
    put8(out, r + 0x3E, m.switchC);
    put8(out, r + 0x3F, m.toneOffByTime);
    put8(out, r + 0x40, m.toneOffByWeather);
    put8(out, r + 0x41, m.switchD);
    put16(out, r + 0x42, m.shadowDistance);
  }
  return out;
}

void MeshParamWriter::add(const Mesh& m) {
  if (m.map.size() != 5) throw std::invalid_argument("map name \"" + m.map + "\" is not five characters");
  check16(m.meshId, "mesh");
  checkU16(m.seId, "se");
  checkU16(m.effectId, "effect");
  checkU16(m.badStatus, "badStatus");
  for (const auto& bb : m.battleBack) {
    // A name of exactly 10 characters fills its slot with no zero after it; shorter names are
    // zero-padded.
    if (bb.size() > 10) throw std::invalid_argument("battle background \"" + bb + "\" is longer than 10 characters");
  }
  m_meshes.push_back(m);
}

std::vector<unsigned char> MeshParamWriter::bytes() const {
  constexpr std::size_t kSize = 100;
  std::vector<unsigned char> out(kSize * m_meshes.size(), 0);
  for (std::size_t i = 0; i < m_meshes.size(); ++i) {
    const Mesh& m = m_meshes[i];
    const std::size_t r = kSize * i;
    std::memcpy(&out[r], m.map.data(), 5);
    put16(out, r + 0x06, m.meshId);
    put32(out, r + 0x08, m.mapHitType);
    put16(out, r + 0x0C, m.seId);
    put16(out, r + 0x0E, m.effectId);
    put16(out, r + 0x10, m.badStatus);
    for (int s = 0; s < 2; ++s) {
      // Each set s takes 12 bytes: toneRate[1][2] lands at 0x14 + 12 + 8 = 0x28 and ends where
      // weatherChangable starts.
      for (int c = 0; c < 3; ++c) putF(out, r + 0x14 + 12 * s + 4 * c, m.toneRate[s][c]);
    }
    put8(out, r + 0x2C, m.weatherChangable);
    // Five slots of 10 bytes run from 0x30 to 0x61, leaving the last two bytes of the record zero.
    // A longer name would spill into the next slot, hence the limit in add().
    for (int k = 0; k < 5; ++k) std::memcpy(&out[r + 0x30 + 10 * k], m.battleBack[k].data(), m.battleBack[k].size());
  }
  return out;
}

}  // namespace romgen
