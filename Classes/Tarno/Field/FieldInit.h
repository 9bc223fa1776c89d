#pragma once

#include <cstdint>

// The records from which the field starts its next stage and map.
namespace FieldInit {

struct StageInit {
  int32_t world = 0;
  void Reset() { *this = StageInit{}; }
};

struct MapInit {
  int32_t mapId = 0;
  float time[2] = {0.0f, 0.0f};
  float weather[2] = {0.0f, 0.0f};
  // How the player is placed: 2 at the stored position.
  int32_t posKind = 0;
  void Reset() { *this = MapInit{}; }
};

}  // namespace FieldInit
