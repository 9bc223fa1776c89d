/*
 * Answers colour, name and path queries for a custom monster record. LoadColorData fills the
 * static table sColor once the file has passed its checks, and the colour queries index it by
 * body, shape and colour; before a successful load they read zeros, which is black. Part names and
 * paths go through the character ids of CharacterID, while effect and motion names are built
 * straight from the body letter.
 */
#include "GameData/CustomMonsterData.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "GameData/CharacterID.h"
#include "GameData/ParamFile.h"
#include "GameData/PlayerRecords.h"

namespace {

constexpr char16_t kPath[] = u"rom:/data/Param/CustomColor.bin";
constexpr int kBufferSize = 64;
constexpr int kPartNum = 4;
constexpr unsigned kColorWhole = 10000;
// A stored 10000 becomes 1.0 and 2500 becomes 0.25.
constexpr float kColorScale = kColorWhole;

uint8_t sColor[CustomMonsterData::kTableSize];
char sName[kBufferSize];
char sPath[kBufferSize];

int clampIndex(int v, int count) { return v >= 0 && v < count ? v : 0; }

// Red, green and blue of an entry in ten-thousandths; the fourth value is not read.
tovix2d::Color4F color(int body, int shape, int colour) {
  const int b = clampIndex(body, CustomMonsterData::kBodyNum);
  const int s = clampIndex(shape, CustomMonsterData::kShapeNum);
  const int c = clampIndex(colour, CustomMonsterData::kColorNum);
  // A body takes 7 shapes of 96 bytes, a shape 12 colours of 8 bytes. Body 1, shape 2, colour 3
  // starts at 672 + 192 + 24 = 888.
  const unsigned char* e = sColor + 672 * b + 96 * s + 8 * c;
  return tovix2d::Color4F(ParamFile::U16(e) / kColorScale, ParamFile::U16(e + 2) / kColorScale,
                          ParamFile::U16(e + 4) / kColorScale, 1.0f);
}

// The file has no sum; a flipped byte in a colour mostly shows as a part above the whole
// (10000). The fourth value of an entry is not read and cannot be checked.
bool soundColors(const uint8_t* bytes) {
  for (uint32_t at = 0; at + 8 <= CustomMonsterData::kTableSize; at += 8) {
    for (int v = 0; v < 3; ++v) {
      if (ParamFile::U16(bytes + at + v * 2) > kColorWhole) return false;
    }
  }
  return true;
}

const char* empty(char* buffer) {
  buffer[0] = '\0';
  return buffer;
}

char letter(const CUSTOMMONSTER_PARAM* param) { return static_cast<char>('a' + param->kind); }

}  // namespace

bool CustomMonsterData::LoadColorData() {
  // Reading into a local copy keeps a failed load from leaving sColor half overwritten.
  uint8_t staging[kTableSize];
  Main::FileRPtr file = Main::FileReadSync(kPath, staging, kTableSize, 0, 0, ParamFile::kArchive);
  // The order of the tests matters: staging starts uninitialised, so its colours are looked at
  // after the file has proved long enough. The file object is needed here and is destroyed
  // afterwards.
  const bool whole =
      ParamFile::Bytes(file.get()) != nullptr && file->FileSize() >= kTableSize && soundColors(staging);
  Main::FileDestroy(file);
  if (whole) std::memcpy(sColor, staging, kTableSize);
  return whole;
}

tovix2d::Color4F CustomMonsterData::GetColor(const CUSTOMMONSTER_PARAM* param, int part) {
  if (param == nullptr) return color(0, 0, 0);
  const int p = clampIndex(part, kPartNum);
  return color(param->kind, param->parts_id[p], param->parts_color[p]);
}

tovix2d::Color4F CustomMonsterData::getColorWithColorPatternId(const CUSTOMMONSTER_PARAM* param, int part, int colour) {
  if (param == nullptr) return color(0, 0, 0);
  const int p = clampIndex(part, kPartNum);
  // Keeps the low byte: 259 selects colour 3, and -1 becomes 255, which color() turns into colour
  // 0.
  return color(param->kind, param->parts_id[p], colour & 0xFF);
}

const char* CustomMonsterData::GetPartsName(const CUSTOMMONSTER_PARAM* param, int part) {
  if (param == nullptr || part < 0 || part >= kPartNum) return empty(sName);
  std::snprintf(sName, sizeof(sName), "%s",
                CharacterID::ModelName(CharacterID::GetCustomMonster_ChrId(param, part)).c_str());
  return sName;
}

const char* CustomMonsterData::GetPartsPath(const CUSTOMMONSTER_PARAM* param, int part) {
  if (param == nullptr || part < 0 || part >= kPartNum) return empty(sPath);
  return CharacterID::ModelPath<kBufferSize>(CharacterID::GetCustomMonster_ChrId(param, part), sPath);
}

const char* CustomMonsterData::GetEffectName(const CUSTOMMONSTER_PARAM* param) {
  if (param == nullptr) return empty(sName);
  std::snprintf(sName, sizeof(sName), "c%c", letter(param));
  return sName;
}

const char* CustomMonsterData::GetEffectPath(const CUSTOMMONSTER_PARAM* param) {
  if (param == nullptr) return empty(sPath);
  std::snprintf(sPath, sizeof(sPath), "3D/chara/custom/effect/c%c", letter(param));
  return sPath;
}

const char* CustomMonsterData::GetMotionName(const CUSTOMMONSTER_PARAM* param) {
  if (param == nullptr) return empty(sName);
  // The suffix is added here; the table in CharacterID names the animation ids without it.
  std::snprintf(sName, sizeof(sName), "c%c_an", letter(param));
  return sName;
}

int CustomMonsterData::GetMonsterKind(const CUSTOMMONSTER_PARAM* param) {
  // Bodies count on from monster kind 705, so body 2 is 707. A null record answers the same as
  // body 0.
  return param != nullptr ? 705 + param->kind : 705;
}
