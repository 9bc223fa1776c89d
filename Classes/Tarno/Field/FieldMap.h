#pragma once

#include <string>
#include <vector>

// The field's maps: the fixed table of map keys (a map's id is its place in it), their
// categories and worlds, and the shadow rules of the current map. The map task itself (area
// models, colour tone, places) is not built yet.
//
// Maps outside the table can still be named with RegisterMap / RegisterWorld /
// RegisterAreaEnteredFlg; what is named that way answers before the table.
class FieldMap {
public:
  // The teleport point that stands for a map's start point.
  static constexpr int START_DODOZ_POINT = 99;
  static constexpr int MAP_KEY_NUM = 234;
  static constexpr int AREA_ENTERED_FLG_BASE = 2350;

  // Category: the place of the key's first letter in "ABCDEFGMKOQZT"; another letter gives 0.
  enum MapCategory { CATEGORY_A = 0, CATEGORY_M = 7, CATEGORY_K = 8, CATEGORY_T = 12 };
  // Map type: the farms and the snow maps.
  enum MapType { MAP_TYPE_NORMAL = 0, MAP_TYPE_FARM1 = 1, MAP_TYPE_FARM2 = 2, MAP_TYPE_SNOW = 3 };

  // Grey levels of the shadow (1 = no shadow).
  static float SHADOW_COLOR_DAY_FINE;
  static float SHADOW_COLOR_DAY_BAD;
  static float SHADOW_COLOR_NIGHT_FINE;
  static float SHADOW_COLOR_NIGHT_BAD;
  static constexpr float SHADOW_COLOR_MARUTA = 0.7f;

  static int GetMapKeyNum() { return MAP_KEY_NUM; }
  // Null for an id outside the table (ids come from saves).
  static const char* GetMapKey(int id);
  static int GetMapId(const char* key);
  static int GetMapId(const std::string& name);
  // The first run of table keys sharing the key's first three characters.
  static int GetMapNum(const char* key);
  static int GetMapStartIndex(const char* key);

  static int GetMapCategoryId(int id);
  static int GetMapCategoryId(const char* key);
  // The category of the current map.
  static int GetMapCategoryId();
  static int GetMapCategoryIdByWorld(int world);
  static int GetMapCategoryStartIndex(int category);
  static int GetMapCategoryNum(int category);
  static int GetMapType(const char* key);

  // Worlds 0 to 7 have the key letters A to G and M; other keys have no world (-1).
  static char GetWorldKeyChar(int world);
  static int GetMapIdToWorldId(int id);
  static int GetMapKeyToWorldId(const char* key);
  static int GetMapKeyToWorldId(const std::string& name);
  // The world of the current map; -1 when unknown.
  static int GetWorldId();
  static bool IsAnotherWorld(const char* key);
  static void GetWorldId_ScenarioClear(std::vector<int>* worlds);
  static bool IsScenarioClearWorld(int world);

  // The event flag set once the player has entered the map's area; -1 for an unknown map.
  static int GetAreaEnteredFlg(int mapId);

  // The four shadow greys and the extra shadow value of a map.
  static void SetupShadowStatics(const char* key, float* extraShadowValue);
  // The radius the shadow camera covers for a view of `size` (at least 100, at most `limit`)
  // through a camera of `fovDegrees` and `aspect`.
  static float CalcShadowRadius(float size, float limit, float fovDegrees, float aspect);
  // The shadow grey at weather blend `blend` (0 fine look, 1 bad look): none halfway.
  static float CalcShadowGrey(float blend);

  static void RegisterMap(const std::string& name, int id, int category);
  static void RegisterWorld(const std::string& name, int world);
  static void RegisterAreaEnteredFlg(int mapId, int flag);
  static void SetCurrentMapId(int id);
  static int GetCurrentMapId();
  // Forgets every map named so far and the current map.
  static void ClearMaps();
};
