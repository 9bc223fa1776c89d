#pragma once

#include <string>
#include <vector>

namespace romgen {

// Writes CommonMapInfo.bin: one 132-byte little-endian record per map, no header.
class CommonMapInfoWriter {
 public:
  struct Map {
    std::string name;  // five characters
    bool areaParts = false;
    int sky = -1, skyKey = -1, env = -1, envKey = -1;
    float skyRotDeg = 0;
    float skyPos[3] = {0, 0, 0};
    int naviMapNo = 0;
    float naviMapScale = 0, naviMapRotDeg = 0, valueA = 0;
    int cellSize = 0, cellCount = 0, valueB = 1;
    bool dof = false, lensFlare = false, time = false, weather = false, weatherEffect = false;
    int ladderSe = 0;
    int switchC = 0, toneOffByTime = 0, toneOffByWeather = 0, switchD = 0;
    int shadowDistance = 1000;
  };

  // A name that is not five characters, or a value its field cannot hold, is refused
  // (std::invalid_argument).
  void add(const Map& map);
  std::vector<unsigned char> bytes() const;

 private:
  std::vector<Map> m_maps;
};

// Writes MeshParam.bin: one 100-byte little-endian record per collision mesh of a map.
class MeshParamWriter {
 public:
  struct Mesh {
    std::string map;  // five characters
    int meshId = 0;
    unsigned mapHitType = 0;
    int seId = 0, effectId = 0, badStatus = 0;
    float toneRate[2][3] = {{0, 0, 0}, {0, 0, 0}};
    bool weatherChangable = false;
    std::string battleBack[5] = {"bf_none", "bf_none", "bf_none", "bf_none", "bf_none"};
  };

  // Battle background names longer than 10 characters are refused (std::invalid_argument).
  void add(const Mesh& mesh);
  std::vector<unsigned char> bytes() const;

 private:
  std::vector<Mesh> m_meshes;
};

}  // namespace romgen
