#pragma once

#include <string>

// The field's maps. The map table is not built yet: names answer -1 until a map is named with
// its id and category, and no map is current (category 0) until one is entered.
class FieldMap {
public:
  // The teleport point that stands for a map's start point.
  static constexpr int START_DODOZ_POINT = 99;

  static int GetMapId(const std::string& name);
  // The category of the current map.
  static int GetMapCategoryId();

  // The event flag set once the player has entered the map's area; -1 for an unknown map.
  static int GetAreaEnteredFlg(int mapId);

  // The world of the current map, and of a named map; -1 when unknown.
  static int GetWorldId();
  static int GetMapKeyToWorldId(const std::string& name);

  static void RegisterMap(const std::string& name, int id, int category);
  static void RegisterWorld(const std::string& name, int world);
  static void RegisterAreaEnteredFlg(int mapId, int flag);
  static void SetCurrentMapId(int id);
  // Forgets every map named so far.
  static void ClearMaps();
};
