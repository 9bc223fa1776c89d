#pragma once

#include <string>

class FieldFloorData;

// Per-map tables looked up by exact map key: names, decay textures, sky and environment choices.
namespace FieldMapDefs {

// The numbers of the area and habitat name texts of a map, -1 for a key the table does not hold.
int GetAreaName(const char* mapKey);
int GetHabitatName(const char* mapCode);
// The decay texture number of the current decay level, -1 for a map without a row.
int GetTexNo_DizavDecay(const char* mapKey);
int GetTexNo_DizavDecay(const char* mapKey, int decayLevel);
// The invasion map's stage: 3, 2, 1 by the latest of event flags 1588, 1587, 1586; 0 before any.
int GetInvasionStage();
// -1 when the floor has no sky model (environment data). Built with the field map.
int GetSkyModelNo(const char* mapKey, const FieldFloorData* floor, bool keyWorld);
int GetEnvDataNo(const char* mapKey, const FieldFloorData* floor, bool keyWorld);
bool IsExtraShadowSetting(const char* mapKey);
bool IsDererizeInvasionMap_EndAndSky(const char* mapKey);
bool IsWeatherStateFineArea(int mapId, int entry);

// A habitat name for a code outside the table; answers before it.
void RegisterHabitatName(const std::string& mapCode, int name);
// Forgets every name given so far.
void ClearHabitatNames();

}  // namespace FieldMapDefs
