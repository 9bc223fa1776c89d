#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Mobile/MathType.h"

namespace Vop {
class ConstRes;
}

// The definition of the map the player is on: its common settings and cell grid
// (CommonMapInfo.bin), the parameters of its collision meshes (MeshParam.bin) and its entries of
// the field constant table (map.nut). The three shared sources are loaded on first use and freed
// on last release.
class FieldFloorData {
public:
  // One row of CommonMapInfo.bin as the file lays it out (little-endian, no header).
  struct COMMON_MAP_INFO_RECORD {
    char name[5];
    uint8_t areaParts;
    int16_t skyModel;
    int16_t skyModelKey;
    int16_t envData;
    int16_t envDataKey;
    uint8_t reserved0[2];
    float skyRotDeg;
    float skyPos[3];
    int16_t naviMapNo;
    uint8_t reserved1[2];
    float naviMapScale;
    float naviMapRotDeg;
    float valueA;
    int16_t cellSize;
    int16_t cellCount;
    int16_t valueB;
    uint8_t dof;
    uint8_t lensFlare;
    uint8_t time;
    uint8_t weather;
    uint8_t weatherEffect;
    uint8_t reserved2;
    int16_t ladderSe;
    uint8_t switchC;
    uint8_t toneOffByTime;
    uint8_t toneOffByWeather;
    uint8_t switchD;
    int16_t shadowDistance;
    uint8_t reserved3[64];
  };

  // One row of MeshParam.bin.
  struct MESH_PARAM_RECORD {
    char name[6];
    int16_t meshId;
    uint32_t mapHitType;
    uint16_t seId;
    uint16_t effectId;
    uint16_t badStatus;
    uint8_t reserved0[2];
    float toneRate[2][3];
    uint8_t weatherChangable;
    uint8_t reserved1[3];
    char battleBack[5][10];
    uint8_t reserved2[2];
  };

  static constexpr std::size_t kCommonMapInfoSize = 132;
  static constexpr std::size_t kMeshParamSize = 100;
  static constexpr int kBattleBacks = 5;
  // The widest grid (cells per side) whose area tables are kept.
  static constexpr int kMaxTableSide = 1024;
  // The last start point of every map.
  static const char* const kDefaultStartPoint;

  struct CommonMapInfo {
    bool areaParts = false;
    int32_t skyModel = -1;
    int32_t skyModelKey = -1;
    int32_t envData = -1;
    int32_t envDataKey = -1;
    float skyRot = 0.0f;  // radians
    Vop::Mobile::Vector3 skyPos;
    int32_t naviMapNo = 0;
    float naviMapScale = 0.0f;
    float naviMapRot = 0.0f;  // degrees
    float valueA = 0.0f;
    int32_t cellSize = 0;   // S
    int32_t cellCount = 0;  // N
    int32_t valueB = 1;
    bool dof = false;
    bool lensFlare = false;
    bool time = false;
    bool weather = false;
    bool weatherEffect = false;
    int32_t ladderSe = 0;
    uint8_t switchC = 0;
    uint8_t toneOffByTime = 0;
    uint8_t toneOffByWeather = 0;
    uint8_t switchD = 0;
    float shadowDistance = 1000.0f;
  };

  struct MeshParam {
    uint32_t mapHitType = 0;
    uint16_t hitPrimSeId = 0;
    uint16_t hitPrimEffectId = 0;
    uint16_t badStatus = 0;
    float toneRate[2][3] = {{0, 0, 0}, {0, 0, 0}};
    bool weatherChangable = false;
    int32_t battleBack[kBattleBacks] = {-1, -1, -1, -1, -1};
  };

  FieldFloorData();
  virtual ~FieldFloorData();
  FieldFloorData(const FieldFloorData&) = delete;
  FieldFloorData& operator=(const FieldFloorData&) = delete;

  // References on the shared sources; a file that cannot be read leaves its source empty.
  static void ReadData();
  static void ReleaseData();
  static void ReadCommonMapInfo();
  static void ReleaseCommonMapInfo();
  static void ReadMeshParam();
  static void ReleaseMeshParam();
  static int DataRefCount();
  static int CommonMapInfoRefCount();
  static int MeshParamRefCount();
  // The first record of the map; out stays as it was when none matches.
  static bool GetCommonMapInfo(const char* name, CommonMapInfo* out);
  // The same over record bytes (whole records only; a trailing part is not read): false when no
  // record matches.
  static bool FindCommonMapInfo(const unsigned char* bytes, std::size_t size, const char* name, CommonMapInfo* out);
  // Every record of the map, by mesh id, a later record of an id over an earlier one.
  static void ReadMeshParamRecords(const unsigned char* bytes, std::size_t size, const char* name,
                                   std::map<int, MeshParam>* out);

  bool Init(const char* name, bool commonOnly);
  bool InitCommonMapInfo(const char* name);
  bool InitMeshParam(const char* name);
  bool InitAreaInitPos(const Vop::ConstRes& table);
  bool InitWeatherSetting(const char* name, const Vop::ConstRes& table);
  bool InitMapStartPoint(const char* name, const Vop::ConstRes& table);
  bool InitMapTable(const char* name, const Vop::ConstRes& table);
  void Exit();

  const CommonMapInfo& GetCommonInfo() const { return m_common; }
  bool GetSkyModelEnabled() const { return m_common.skyModel != -1; }
  bool GetEnvDataEnabled() const { return m_common.envData != -1; }
  bool GetDofEnabled() const { return m_common.dof; }
  bool GetLensFlareEnabled() const { return m_common.lensFlare; }
  bool GetTimeEnabled() const { return m_common.time; }
  bool GetWeatherEnabled() const { return m_common.weather; }
  int GetLadderSeType() const { return m_common.ladderSe; }
  int GetMapPosOffsetX() const;
  int GetMapPosOffsetY() const;
  int GetEffectId() const { return 0; }

  void GetWeatherRate(float out[2]) const;
  float GetWeatherProbability() const { return m_weatherP; }
  // Indices 0 to the count of named points; any other gives "".
  const char* GetStartPointName(int index) const;
  int GetStartPointCount() const { return static_cast<int>(m_startPoints.size()); }
  bool GetAreaInitPosEnabled() const { return m_areaInitEnabled; }
  const Vop::Mobile::Vector3& GetAreaInitPos() const { return m_areaInitPos; }
  float GetAreaInitValue() const { return m_areaInitValue; }
  int GetTableSize() const { return m_tableSize; }
  // Level 1 to 3; false for other levels and cells.
  bool IsAreaParts(int level, int cell) const;
  const std::vector<int>& GetLevel1Cells() const { return m_level1Cells; }
  const char* GetMapName() const { return m_name; }

  uint32_t GetMapHitType(int id) const;
  void SetMapHitType(int id, uint32_t value);
  uint16_t GetBadStatus(int id) const;
  uint16_t GetHitPrimSeId(int id) const;
  uint16_t GetHitPrimEffectId(int id) const;
  bool GetWeatherChangable(int id) const;
  const MeshParam* FindMeshParam(int id) const;
  // Rate set 0 or 1; another set reads as no entry. Null outputs are skipped.
  void GetColorToneRate(float* r, float* g, float* b, int id, int set) const;
  int GetBattleBack(int index, int id) const;
  void SetBattleBack(int index, int id, int value);
  void GetGroundEffectList(std::vector<uint16_t>* list) const;
  // The floor's own Toramana switch; the floor tables hold no such byte, so no floor refuses it.
  bool IsToramanaDisable() const { return false; }
  // Switch D of the common map info: stealth may be used, and is kept across areas.
  bool IsStealthEnable() const { return m_common.switchD != 0; }

  // -1 outside the grid, and for a map without a grid.
  int PosToIndex(float x, float z) const;
  Vop::Mobile::Vector3 GetAreaCenterPos(int cell) const;
  static int GetSplitAreaNo(float x, float z);
  int GetSplitAreaNo(const Vop::Mobile::Vector3& position, const Vop::Mobile::Vector3& cellCentre, float angle) const;

private:
  CommonMapInfo m_common;
  std::map<int, MeshParam> m_meshParams;
  int32_t m_tableSize = 0;
  float m_weatherP = 1.0f;
  float m_weatherA = 1.0f;
  float m_weatherB = 0.0f;
  std::vector<bool> m_parts[3];
  std::vector<int> m_level1Cells;
  std::vector<std::string> m_startPoints;
  Vop::Mobile::Matrix34 m_rotPlus45;
  Vop::Mobile::Matrix34 m_rotMinus45;
  bool m_areaInitEnabled = false;
  Vop::Mobile::Vector3 m_areaInitPos;
  float m_areaInitValue = 0.0f;
  char m_name[6] = {};
};

static_assert(sizeof(FieldFloorData::COMMON_MAP_INFO_RECORD) == FieldFloorData::kCommonMapInfoSize, "map info row");
static_assert(offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, areaParts) == 0x05 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, skyModel) == 0x06 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, skyModelKey) == 0x08 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, envData) == 0x0A &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, envDataKey) == 0x0C &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, skyRotDeg) == 0x10 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, skyPos) == 0x14 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, naviMapNo) == 0x20 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, naviMapScale) == 0x24 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, naviMapRotDeg) == 0x28 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, valueA) == 0x2C &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, cellSize) == 0x30 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, cellCount) == 0x32 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, valueB) == 0x34 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, dof) == 0x36 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, weatherEffect) == 0x3A &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, ladderSe) == 0x3C &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, switchC) == 0x3E &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, switchD) == 0x41 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, shadowDistance) == 0x42 &&
                  offsetof(FieldFloorData::COMMON_MAP_INFO_RECORD, reserved3) == 0x44,
              "map info fields");
static_assert(sizeof(FieldFloorData::MESH_PARAM_RECORD) == FieldFloorData::kMeshParamSize, "mesh param row");
static_assert(offsetof(FieldFloorData::MESH_PARAM_RECORD, meshId) == 0x06 &&
                  offsetof(FieldFloorData::MESH_PARAM_RECORD, mapHitType) == 0x08 &&
                  offsetof(FieldFloorData::MESH_PARAM_RECORD, seId) == 0x0C &&
                  offsetof(FieldFloorData::MESH_PARAM_RECORD, effectId) == 0x0E &&
                  offsetof(FieldFloorData::MESH_PARAM_RECORD, badStatus) == 0x10 &&
                  offsetof(FieldFloorData::MESH_PARAM_RECORD, toneRate) == 0x14 &&
                  offsetof(FieldFloorData::MESH_PARAM_RECORD, weatherChangable) == 0x2C &&
                  offsetof(FieldFloorData::MESH_PARAM_RECORD, battleBack) == 0x30 &&
                  offsetof(FieldFloorData::MESH_PARAM_RECORD, reserved2) == 0x62,
              "mesh param fields");
