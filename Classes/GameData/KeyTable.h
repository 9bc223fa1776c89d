#pragma once

#include <cstddef>
#include <cstdint>

struct CUSTOM_KEY_DATA;

// The seven key tables of "rom:/data/Param/": fixed rows, no header, each kept in a fixed
// buffer that stays zero when its file cannot be read. Keyword ids are row numbers.
namespace Key {

// "TrophyDataTbl.bin", row i for trophy i.
struct TrophyData {
  uint8_t grade;    // 0 bronze, 1 silver, 2 gold; 3 marks a row that is not a trophy
  uint8_t side;     // keyword unlocked: 0 first keyword, 1 second keyword
  uint8_t keyword;  // keyword id, 0 = none
  uint8_t use;      // non-zero while the row is in use
  int32_t price;    // gold the keyword adds to a key made with it
};
static_assert(sizeof(TrophyData) == 8, "trophy row");
static_assert(offsetof(TrophyData, side) == 1, "trophy row");
static_assert(offsetof(TrophyData, keyword) == 2, "trophy row");
static_assert(offsetof(TrophyData, use) == 3, "trophy row");
static_assert(offsetof(TrophyData, price) == 4, "trophy row");

// "FirstKeywordTbl.bin".
struct FirstKeywordData {
  uint8_t family_mask;  // bit f - 1 admits kinds of family f
  uint8_t type_mask;    // areas and kinds sharing a bit with it
  uint8_t name_sort;
  uint8_t unused3;
};
static_assert(sizeof(FirstKeywordData) == 4, "first keyword row");
static_assert(offsetof(FirstKeywordData, type_mask) == 1, "first keyword row");
static_assert(offsetof(FirstKeywordData, name_sort) == 2, "first keyword row");

// "SecondKeywordTbl.bin".
struct SecondKeywordData {
  uint8_t result_rate_flag;  // bit 0 clear time, 1 turns, 2 battles, 3 monsters fallen
  uint8_t size_mask;         // bit s admits areas of size s
  uint8_t mission_type;
  uint8_t prize_kind[2];
  uint8_t special_prize_odds;
  uint16_t mission_value;
  uint16_t prize_value[2];
  uint8_t prize_odds;  // of the second prize
  uint8_t name_sort;
  uint16_t special_prize;
};
static_assert(sizeof(SecondKeywordData) == 16, "second keyword row");
static_assert(offsetof(SecondKeywordData, size_mask) == 1, "second keyword row");
static_assert(offsetof(SecondKeywordData, mission_type) == 2, "second keyword row");
static_assert(offsetof(SecondKeywordData, prize_kind) == 3, "second keyword row");
static_assert(offsetof(SecondKeywordData, special_prize_odds) == 5, "second keyword row");
static_assert(offsetof(SecondKeywordData, mission_value) == 6, "second keyword row");
static_assert(offsetof(SecondKeywordData, prize_value) == 8, "second keyword row");
static_assert(offsetof(SecondKeywordData, prize_odds) == 12, "second keyword row");
static_assert(offsetof(SecondKeywordData, name_sort) == 13, "second keyword row");
static_assert(offsetof(SecondKeywordData, special_prize) == 14, "second keyword row");

// "KeyAreaTbl.bin".
struct AreaData {
  uint8_t id;  // row number + 1
  uint8_t unused1;
  uint8_t size;  // 0-3
  uint8_t unused3[2];
  char name[4];  // map key, zero-terminated; empty: row not in use
  uint8_t section;
  uint8_t type_mask;
  uint8_t post_flag;
};
static_assert(sizeof(AreaData) == 12, "key area row");
static_assert(offsetof(AreaData, size) == 2, "key area row");
static_assert(offsetof(AreaData, name) == 5, "key area row");
static_assert(offsetof(AreaData, section) == 9, "key area row");
static_assert(offsetof(AreaData, type_mask) == 10, "key area row");
static_assert(offsetof(AreaData, post_flag) == 11, "key area row");

// "KeyMonsterTbl.bin", row k for monster kind k.
struct MonsterData {
  uint8_t flags;  // bit 0 never in a key world; bits 1 and 2 only with the matching option
  uint8_t type_mask;
  uint8_t unused2[2];
  uint32_t exp;
  uint32_t gold;
};
static_assert(sizeof(MonsterData) == 12, "key monster row");
static_assert(offsetof(MonsterData, type_mask) == 1, "key monster row");
static_assert(offsetof(MonsterData, exp) == 4, "key monster row");
static_assert(offsetof(MonsterData, gold) == 8, "key monster row");

// "KeyItemMonsterTbl.bin".
struct ItemMonsterData {
  int16_t field_monster;  // 0 or less: row not in use
  int16_t enemy[20];      // enemy parameter id by key level stage, 0 = none
};
static_assert(sizeof(ItemMonsterData) == 42, "key item-monster row");
static_assert(offsetof(ItemMonsterData, enemy) == 2, "key item-monster row");

// "KeyMapTbl.bin".
struct MapData {
  char name[6];  // map key, zero-terminated
  uint8_t section;
  uint8_t placement;
};
static_assert(sizeof(MapData) == 8, "key map row");
static_assert(offsetof(MapData, section) == 6, "key map row");
static_assert(offsetof(MapData, placement) == 7, "key map row");

// One prize of a key quest: kind 0 gold, 1 experience, 2 equipment, 3 material, 4 monster,
// 5 trophy, 6 magic-stone item.
struct PrizeData {
  int32_t kind;
  int32_t value;
  int32_t count;

  void reset() { *this = PrizeData{}; }
};

struct PrizeSetting {
  PrizeData prize[2];
  float base_odds;
  float final_odds;
  uint8_t won;
  uint8_t magic_stone;  // prize 1 is a magic-stone item

  void reset() { *this = PrizeSetting{}; }
};

// The rank of a key quest result.
enum RESULTRANK : int { RESULTRANK_C = 0, RESULTRANK_B = 1, RESULTRANK_A = 2, RESULTRANK_S = 3 };

constexpr int kTrophyNum = 256;
constexpr int kFirstKeywordNum = 256;
constexpr int kSecondKeywordNum = 256;
constexpr int kAreaNum = 256;
constexpr int kMonsterNum = 2048;
constexpr int kItemMonsterNum = 20;
constexpr int kMapNum = 256;

// Reads the seven files in order, each synchronously into its buffer; a file that cannot be
// read, or is shorter than its table, leaves that table zero. True when all seven loaded.
bool ReadAllData();
// Puts every table back to zero.
void ClearAllData();

bool IsValidTrophyData(int i);
// Row accessors take a row number the caller knows to be inside the table.
const TrophyData* GetTrophyData(int i);
const TrophyData* GetTrophyData_fromKeyword(int side, int id);
const FirstKeywordData* GetFirstKeywordData(int i);
const SecondKeywordData* GetSecondKeywordData(int i);
const AreaData* GetAreaData(int i);
const MonsterData* GetMonsterData(int i);
const ItemMonsterData* GetItemMonsterData(int i);
// The first row with that map key and section, or null.
const MapData* GetMapData(const char* name, int n);

// Material 0-3: items 323, 324, 325, 406.
int GetMaterialItemID(int material);
int ItemToMaterial(int item);

// Random keywords of a post-game key, drawn from the game's random numbers; -1 when no row
// qualifies.
int MakeFirstKeywordEndContents();
int MakeSecondKeywordEndContents();
// False, with the record cleared, when a keyword list is empty.
bool MakeKeywordEndContents(CUSTOM_KEY_DATA* data);

}  // namespace Key
