#pragma once

#include <cstddef>
#include <cstdint>

struct OPTIONAL_FEAT;
struct CUSTOMMONSTER_PARAM;

// One row of the monster kind table "EnmyKindTbl.bin", used in place.
struct ENMYKINDTBL_STRC {
  uint8_t head[12];            // bytes 2-11: the battle scale by size band, hundredths (read by the battle)
  uint16_t sex_ratio;          // percent chance of sex 1
  uint8_t rank_family;         // bits 0-3 rank (0 = kind not in use), bits 4-7 family
  uint8_t size_flags;          // bits 0-3 size class; bit 5 holy beast; bit 6 egg kind; bit 7 ritual kind
  uint16_t library_no;         // bits 0-12 library number; bits 13-15 giant camera type
  uint16_t scout_kind;
  uint16_t size_change_ofs;
  uint8_t large_no;
  uint8_t farm_pos;
  uint8_t camera_id[4];        // by size band
  uint16_t z_offset[4];        // hundredths, by size band
  uint16_t motion_scale[4];    // hundredths, by size band
  uint8_t force_camera;
  uint8_t unused45;
  uint16_t base_max[6];        // HP, MP, attack, defence, agility, wisdom
  uint16_t def_param[6];
  uint8_t toler[15];           // thirty packed 4-bit grades
  uint8_t weapon_type;         // bit n: weapon type n may be equipped
  uint16_t feat[8];            // trait slots
  uint8_t exp_type;
  uint8_t unused103[3];
  uint8_t grow[6][4];          // per stat, per level band
  uint16_t skill;              // inherent skill
  uint8_t foot_se;
  uint8_t unused133;
  uint16_t drop_item1;
  uint16_t drop_value1;
  uint16_t drop_item2;
  uint16_t drop_value2;
  char model_name[8];
};
static_assert(sizeof(ENMYKINDTBL_STRC) == 150, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, sex_ratio) == 12, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, rank_family) == 14, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, size_flags) == 15, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, library_no) == 16, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, scout_kind) == 18, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, size_change_ofs) == 20, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, large_no) == 22, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, farm_pos) == 23, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, camera_id) == 24, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, z_offset) == 28, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, motion_scale) == 36, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, force_camera) == 44, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, base_max) == 46, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, def_param) == 58, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, toler) == 70, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, weapon_type) == 85, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, feat) == 86, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, exp_type) == 102, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, grow) == 106, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, skill) == 130, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, foot_se) == 132, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, drop_item1) == 134, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, drop_value1) == 136, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, drop_item2) == 138, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, drop_value2) == 140, "kind row");
static_assert(offsetof(ENMYKINDTBL_STRC, model_name) == 142, "kind row");

constexpr int kEnmyKindNum = 2048;
constexpr int kEnmyKindHeaderSize = 8;
constexpr int kCustomMonsterKind0 = 705;
constexpr int kCustomMonsterKind1 = 706;

// Reading and release. A file with fewer than 2048 rows is refused (0).
int EnmyKind_ReadEnmyKindTbl();
int EnmyKind_ReadEnmyKindTblAsync();
int EnmyKind_ReleaseEnmyKindTbl();

// A kind outside the loaded rows reads as an all-zero row (rank 0: not in use).
const ENMYKINDTBL_STRC* EnmyKind_GetEnmyKindInfo(int kind);
const ENMYKINDTBL_STRC* EnmyKind_GetEnmyKindTbl(int* count);
bool EnmyKind_CheckValid(int kind);
int EnmyKind_GetRank(int kind, int step, int plus);
int EnmyKind_GetDispStringRank(int rank);
int EnmyKind_GetDefStep(int kind);
bool EnmyKind_CheckHolyBeast(int kind);
int EnmyKind_GetExpType(int kind, int step);
int EnmyKind_GetScoutKind(int kind);
int EnmyKind_GetLargeNo(int kind);
int EnmyKind_GetForceCamera(int kind);
const char* EnmyKind_GetModelName(int kind);
int EnmyKind_GetCharaIdTblNo(int kind, int slot);
bool EnmyKind_CheckEquip(int kind, int weaponType);
int EnmyKind_GetGrowHpMax(int kind, int level);
int EnmyKind_GetGrowMpMax(int kind, int level);
int EnmyKind_GetGrowAttack(int kind, int level);
int EnmyKind_GetGrowDefense(int kind, int level);
int EnmyKind_GetGrowQuick(int kind, int level);
int EnmyKind_GetGrowWise(int kind, int level);
uint32_t EnmyKind_GetFootSe(int kind);
int SyncPHP_GetMonsterInfoSize();

// Size.
int EnmyKind_GetDataSize9Rank(int kind);
int EnmyKind_GetDataSize(int kind);
int SynGame_GetMonsterSize(int kind, const OPTIONAL_FEAT* optionalFeat);
int SynGame_GetMonsterDataSize(int kind, const OPTIONAL_FEAT* optionalFeat);
// The size class a size trait gives, or -1 when the trait is not one.
int EnmyKind_SizeOfSizeFeat(int feat);

// Camera and model.
int EnmyKind_GetCameraID(int kind, const OPTIONAL_FEAT* optionalFeat);
int EnmyKind_GetLargeNo(int kind, const OPTIONAL_FEAT* optionalFeat, const CUSTOMMONSTER_PARAM* custom);
float EnmyKind_GetMonsterZOffsetPos(int kind, const OPTIONAL_FEAT* optionalFeat);
float EnmyKind_GetMonsterMotionScale(int kind, const OPTIONAL_FEAT* optionalFeat);
int EnmyKind_GetFarmPos(int kind, const OPTIONAL_FEAT* optionalFeat);

// Sex rolls.
int EnmyKind_GetMonsterSex(int kind);
int EnmyKind_GetCouplingSex(int kind);

// Custom monsters and library books.
bool EnmyKind_CheckCustomMonster(int kind);
bool EnmyKind_CheckCustomMonsterPersonalityKind(int kind);
const CUSTOMMONSTER_PARAM* EnmyKind_SetCustomMonsterData(const CUSTOMMONSTER_PARAM* custom);
void EnmyKind_ResetCustomMonsterData();
// The custom record that kind lookups of kinds 705 and 706 use, or null.
const CUSTOMMONSTER_PARAM* EnmyKind_GetUseCustomMonsterData(int kind);
int EnmyKind_GetKindToPersonalityKind(int kind);
bool EnmyKind_CheckDemonBook(int kind);
bool EnmyKind_CheckNormalDemonBook(int kind);
bool EnmyKind_CheckGoldenDemonBook(int kind);
