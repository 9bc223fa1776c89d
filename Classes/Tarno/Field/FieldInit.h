#pragma once

#include <cstdint>

// The records from which the field starts its next stage and map.
namespace FieldInit {

// How the player is placed on the map.
enum ePLAYER_POS : int32_t {
  ePLAYER_POS_POINT = 0,
  ePLAYER_POS_STORED = 2,
  ePLAYER_POS_WARP = 3,
  ePLAYER_POS_STAGE_POINT = 4,
  ePLAYER_POS_KEY_WORLD = 5,
};

struct StageInit {
  // -1 none.
  int32_t world = -1;
  // The save's key whose world is entered; -1 none.
  int32_t keyUid = -1;
  uint8_t customKeyFreeMode = 0;
  void Reset() { *this = StageInit{}; }
};

// A negative value of the times, weathers, seed, BGM and option means "chosen at the build".
struct MapInit {
  int32_t mapId = 0;
  int32_t prevMap = -1;
  int32_t startPoint = 0;
  // The time of day and the fixed time.
  float time[2] = {0.0f, 0.0f};
  // The weather wait and the demo's carried weather value.
  float weather[2] = {0.0f, 0.0f};
  int32_t weatherState = -1;
  int32_t nextWeather = -1;
  uint8_t stealth = 0;
  // The player arrives swimming (waits floating).
  uint8_t swimming = 0;
  uint8_t standTested = 0;
  int32_t startPosType = -1;
  int32_t randSeed = -1;
  int32_t warpPoint = -1;
  int32_t startRoute = -1;
  // How the player is placed (ePLAYER_POS).
  int32_t posKind = 0;
  float pos[3] = {0.0f, 0.0f, 0.0f};
  float dir = 0.0f;
  // The camera's angle relative to the player's direction.
  float cameraAngle = 0.0f;
  int32_t bgmId = -1;
  int32_t rangeBgm = -1;
  int32_t pointOption = -1;
  void Reset() { *this = MapInit{}; }
};

}  // namespace FieldInit
