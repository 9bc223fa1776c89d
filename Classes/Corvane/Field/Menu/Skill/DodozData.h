#pragma once

#include <cstdint>
#include <string>

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {

// One teleport destination.
struct DodozPoint {
  const char* mapKey;  // "" in placeholder rows
  int32_t point;       // FieldMap::START_DODOZ_POINT for the map's start point
  uint32_t name;       // message number of (4, 27)
  uint32_t releaseFlag;
  uint32_t newFlag;
};

// The teleport destinations: the regular list of the world the player is in and the list of
// worlds, whose open and new states live in event flags of the save. `index` is a table row,
// trusted to be below getDodozDataNum(isArea).
class DodozData {
public:
  static int GetDispType();
  static bool CheckKeyWorld();
  static const DodozPoint* getDodozData();
  static const DodozPoint* getWorldDodozData();
  static int getDodozDataNum(bool isArea);
  static bool isReleased(int index, bool isArea);
  static bool isVisibleWorldDodozPoint(int index);
  static bool isDodozNewPoint(int index, bool isArea);
  static std::string getDispName(int index, bool isArea);
  static void select(int index, bool isArea);
  static void setAfterSelect(int index, bool isArea);
  static void setDefaultRelease();
  static bool isUsableDodozMap();
  static bool CheckActive(int releaseFlag);
  static int CheckTellDisable(int releaseFlag);

  DodozData() = delete;
};

}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
