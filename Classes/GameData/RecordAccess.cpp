/*
 * Reads and writes single fields of the game record and hands out pointers to its larger parts.
 * Every call fetches the record anew through SynGame_GetGameData or SynGame_GetSaveData, so
 * nothing is cached here and a change is seen by the next getter. The results are used without a
 * null check, so the records must exist before any of these calls. The player's outfit is the one
 * value written to two places.
 */
#include "GameData/RecordAccess.h"

namespace {

// Returns a reference into the live record, so the setters below change it in place.
TERA_INFO& Tera() { return SynGame_GetGameData()->fld_info.teraData; }

}  // namespace

// Flags given as bool are stored as 1 or 0, and their getters treat any nonzero value as true.
void SynGame_SetTeraVisible(bool visible) { Tera().visible = visible ? 1 : 0; }
bool SynGame_GetTeraVisible() { return Tera().visible != 0; }
void SynGame_SetTeraArrival(bool arrival) { Tera().arrival = arrival ? 1 : 0; }
bool SynGame_GetTeraArrival() { return Tera().arrival != 0; }
void SynGame_SetTeraMoveCnt(int count) { Tera().move_cnt = count; }
int SynGame_GetTeraMoveCnt() { return Tera().move_cnt; }
void SynGame_SetTeraAnimFrame(float frame) { Tera().anim_frame = frame; }
float SynGame_GetTeraAnimFrame() { return Tera().anim_frame; }
// Passed through as a number and not reduced to 0 or 1, unlike the bool flags, so values above 1
// survive.
void SynGame_SetDedazaduziAppear(unsigned char appear) { Tera().dedazaduzi_appear = appear; }
unsigned char SynGame_GetDedazaduziAppear() { return Tera().dedazaduzi_appear; }
void SynGame_SetDedazaduziPoint(unsigned char point) { Tera().dedazaduzi_point = point; }
unsigned char SynGame_GetDedazaduziPoint() { return Tera().dedazaduzi_point; }
void SynGame_SetBibanHutOasisEnter(bool enter) { Tera().biban_oasis_enter = enter ? 1 : 0; }
bool SynGame_IsBibanHutOasisEnter() { return Tera().biban_oasis_enter != 0; }
void SynGame_SetGigaSerpentAppear(unsigned char appear) { Tera().gigaserpent_appear = appear; }
unsigned char SynGame_GetGigaSerpentAppear() { return Tera().gigaserpent_appear; }
void SynGame_SetGigaSerpentPoint(unsigned char point) { Tera().gigaserpent_point = point; }
unsigned char SynGame_GetGigaSerpentPoint() { return Tera().gigaserpent_point; }
void SynGame_SetGigaSerpentBridgeTime(float time) { Tera().gigaserpent_bridge_time = time; }
float SynGame_GetGigaSerpentBridgeTime() { return Tera().gigaserpent_bridge_time; }
void SynGame_SetGigaSerpentLevitationTime(float time) { Tera().gigaserpent_levitation_time = time; }
float SynGame_GetGigaSerpentLevitationTime() { return Tera().gigaserpent_levitation_time; }
void SynGame_SetYukiyaMammothAppear(unsigned char appear) { Tera().yukiyamammoth_appear = appear; }
unsigned char SynGame_GetYukiyaMammothAppear() { return Tera().yukiyamammoth_appear; }
void SynGame_SetYukiyaMammothPoint(unsigned char point) { Tera().yukiyamammoth_point = point; }
unsigned char SynGame_GetYukiyaMammothPoint() { return Tera().yukiyamammoth_point; }

// Stored unsigned and cast back by the getter, so a negative level returns unchanged: -1 is kept
// as 4294967295 and read as -1.
void SynGame_SetDizavDecayLevel(int level) {
  SynGame_GetGameData()->fld_info.dizavDecayLevel = static_cast<uint32_t>(level);
}
int SynGame_GetDizavDecayLevel() { return static_cast<int>(SynGame_GetGameData()->fld_info.dizavDecayLevel); }

// Keeps 16 bits, where the player's own outfit below keeps 8. PlayerUtil::SubPlayerClothesRandom
// stores its draw through this setter.
void SynGame_SetSubPlayerClothes(unsigned short clothes) { SynGame_GetGameData()->fld_info.subPlayerClothes = clothes; }
unsigned short SynGame_GetSubPlayerClothes() { return SynGame_GetGameData()->fld_info.subPlayerClothes; }

void SynGame_SetPlayerClothes(int clothes) {
  // An argument of 261 ends up as outfit 5. Both copies get the same reduced value, so the saved
  // profile and the online one agree after the call.
  const auto outfit = static_cast<uint8_t>(clothes & 0xFF);
  SynGame_GetSaveData()->profile_data.playersPersonalData.clothes = outfit;
  SynGame_GetGameData()->online_foreign_master.player.profile.clothes_id = outfit;
}
// Reads the saved profile's copy; a write made straight to the online copy would not show here.
int SynGame_GetPlayerClothes() { return SynGame_GetSaveData()->profile_data.playersPersonalData.clothes; }

void SynGame_SetToramanaDist(float distance) { SynGame_GetGameData()->player.toramana_dist = distance; }
float SynGame_GetToramanaDist() { return SynGame_GetGameData()->player.toramana_dist; }

int SynGame_GetEndContentsBossType() { return SynGame_GetGameData()->end_contents_dungeon.boss_type; }

// Points into the same fld_info that SynGame_GetFldInfo returns, so changes through either pointer
// are seen through both.
NAVIMAP_DATA* SynGame_GetMaviMapData() { return &SynGame_GetGameData()->fld_info.naviData; }

int SynGame_GetFldSearchRate(int world) {
  const NAVIMAP_DATA& navi = SynGame_GetGameData()->fld_info.naviData;
  switch (world) {
    case 1:
      return navi.desert.search_rate;
    case 2:
      return navi.water.search_rate;
    case 3:
      return navi.snow_ice.search_rate;
    case 4:
      return navi.sky.search_rate;
    case 6:
      return navi.parasite.search_rate;
    // World 5 also ends here, as do 0 and negative numbers.
    default:
      return 0;
  }
}

// These pointers lead into the game record itself: writing through them changes the game state,
// and the caller must not free them.
FLD_INFO* SynGame_GetFldInfo() { return &SynGame_GetGameData()->fld_info; }
CROSS_INFO* SynGame_GetCrossInfo() { return &SynGame_GetGameData()->cross_info; }
CONVERT_INFO* SynGame_GetConvertInfo() { return &SynGame_GetGameData()->convert_info; }
GAMEDATA::FAST_ADVENTURE_INFO* SynGame_GetFastAdventureInfo() { return &SynGame_GetGameData()->fast_adventure_info; }
AUTOCOUPLING_INFO* SynGame_GetAutocouplingInfo() { return &SynGame_GetGameData()->autocoupling_info; }
