/*
 * Holds the teleport destinations as constant tables and answers questions about them from event
 * flags. GetDispType() turns the player's place into an index for the area tables, and
 * CheckKeyWorld() picks between two world tables. Because the table is chosen anew on each call,
 * an index means something only for the world the player is in at that moment. Releasing and
 * visiting only set flags; nothing here clears one.
 */
#include "Corvane/Field/Menu/Skill/DodozData.h"

#include <array>

#include "App/StaticInstance.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "Script/MsgData.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {

namespace {

constexpr unsigned char kNameFile = 27;
// Marks placeholder rows: isReleased() refuses an area row with this number even if the flag
// itself is set.
constexpr uint32_t kNeverFlag = 478;
constexpr uint32_t kKeyHubFlag = 498;
constexpr uint32_t kHubPointFlag = 505;
constexpr uint32_t kWorldHubFlag = 530;
constexpr uint32_t kClosableWorldFlag = 484;
constexpr int kClosingFlag = 64;
constexpr int kWorldChangeFlag = 610;
constexpr int kDispTypes = 10;
constexpr int kWorldRows = 8;
constexpr int32_t kStart = FieldMap::START_DODOZ_POINT;

constexpr DodozPoint kType0[] = {
    {"AWA01", 0, 26, 507, 538}, {"AWA01", 1, 27, 508, 539}, {"AWA01", 2, 28, 509, 540},
    {"AWA01", 3, 49, 566, 586}, {"AWA01", 4, 50, 567, 587}, {"AWA01", 5, 51, 568, 588},
};
constexpr DodozPoint kType1[] = {
    {"BWA01", 0, 29, 510, 541}, {"BWA01", 1, 30, 511, 542}, {"BWA01", 2, 31, 512, 543},
    {"BDB01", 0, 52, 569, 589}, {"BWA01", 4, 32, 513, 544}, {"BDA01", 0, 33, 514, 545},
    {"BWA01", 5, 53, 570, 590}, {"BDE01", 0, 55, 572, 592}, {"BWA01", 9, 56, 573, 593},
};
constexpr DodozPoint kType2[] = {
    {"CWA01", 0, 34, 515, 546}, {"CWA01", 1, 35, 516, 547}, {"CWA01", 2, 36, 517, 548},
    {"CWA01", 3, 57, 574, 594}, {"CWA01", 4, 37, 518, 549}, {"CWA01", 6, 38, 519, 550},
    {"CWA01", 5, 39, 520, 551}, {"CWA01", 7, 58, 575, 595}, {"CWA01", 8, 40, 521, 552},
    {"CWA01", 9, 59, 576, 596}, {"CWA01", 10, 60, 577, 597},
};
constexpr DodozPoint kType3[] = {
    {"DWA01", 0, 41, 522, 553}, {"DWA01", 1, 42, 523, 554}, {"DWA01", 2, 43, 524, 555},
    {"DWA01", 8, 67, 584, 604}, {"DWA01", 3, 44, 525, 556}, {"DWA01", 4, 63, 580, 600},
    {"DWA01", 5, 64, 581, 601}, {"DWA01", 6, 65, 582, 602}, {"DWA01", 7, 66, 583, 603},
};
constexpr DodozPoint kType4[] = {{"EDA01", 0, 69, 563, 564}};
constexpr DodozPoint kType5[] = {
    {"FWA01", 0, 45, 526, 557}, {"FTA01", 0, 46, 527, 558}, {"FWA04", 0, 70, 651, 652}, {"FWA07", 0, 48, 529, 560},
};
constexpr DodozPoint kPlaceholder[] = {{"", 0, 80, kNeverFlag, 479}};
constexpr DodozPoint kType7[] = {
    {"MAA24", 0, 24, 505, 536}, {"MAA21", 0, 68, 499, 562}, {"MAA01", 0, 19, 500, 531}, {"MAA08", 0, 20, 501, 532},
    {"MAA04", 0, 25, 506, 537}, {"MAA31", 0, 21, 502, 533}, {"MAA32", 0, 22, 503, 534}, {"MAA33", 0, 23, 504, 535},
};
// The key-world list and the regular list of key worlds.
constexpr DodozPoint kKeyTable[] = {{"MAA24", 0, 80, kKeyHubFlag, kKeyHubFlag}};
constexpr DodozPoint kWorldTable[kWorldRows] = {
    {"MAA24", 0, 71, 530, 561},      {"AWA01", kStart, 72, 480, 490}, {"BWA01", kStart, 73, 481, 491},
    {"CWA01", kStart, 74, 482, 492}, {"DWA01", kStart, 75, 483, 493}, {"EDA01", kStart, 76, 484, 494},
    {"FWA01", kStart, 77, 485, 495}, {"GDA01", kStart, 78, 486, 496},
};

// Indexed by GetDispType(), so the order is fixed: 0 to 7 follow the world id, 8 is for key worlds
// and 9 for unknown ids. Types 6 and 9 share the placeholder.
constexpr std::array<const DodozPoint*, kDispTypes> kAreaTables = {kType0, kType1, kType2,       kType3,   kType4,
                                                                   kType5, kPlaceholder, kType7, kKeyTable, kPlaceholder};
// Must match kAreaTables entry by entry, since loops over a table trust these counts. The
// assertion below covers the area tables with more than one row.
constexpr std::array<int, kDispTypes> kAreaCounts = {6, 9, 11, 9, 1, 4, 1, 8, 1, 1};
static_assert(sizeof(kType0) / sizeof(DodozPoint) == 6 && sizeof(kType1) / sizeof(DodozPoint) == 9 &&
                  sizeof(kType2) / sizeof(DodozPoint) == 11 && sizeof(kType3) / sizeof(DodozPoint) == 9 &&
                  sizeof(kType5) / sizeof(DodozPoint) == 4 && sizeof(kType7) / sizeof(DodozPoint) == 8,
              "row counts");

// Null when there is no field or the field has no key; both callers then treat the player as being
// outside a key world.
const FieldKey* fieldKey() {
  const FieldMain* field = StaticInstance::mFieldMain.get();
  return field != nullptr ? field->mpFieldKey.get() : nullptr;
}

bool flag(uint32_t bit) { return SynGame_GetEvtBitFlg(static_cast<int>(bit)) != 0; }
void setFlag(uint32_t bit) { SynGame_SetEvtBitFlg(static_cast<int>(bit), 1); }

// The index is not checked here. Callers keep it below getDodozDataNum() for the same isArea
// value.
const DodozPoint& row(int index, bool isArea) {
  return (isArea ? DodozData::getDodozData() : DodozData::getWorldDodozData())[index];
}

bool alwaysOpen(uint32_t releaseFlag) { return releaseFlag == kWorldHubFlag || releaseFlag == kHubPointFlag; }

}  // namespace

// The key is tested before the world id, so a key world gives 8 whatever its id. Otherwise 0 and
// -1 both give 0, 1 to 7 give themselves, and an id such as 12 gives 9.
int DodozData::GetDispType() {
  if (const FieldKey* key = fieldKey()) {
    if (key->IsCustomKey() || key->IsCustomOrEndContentsKey() || key->IsNetworkKey() || key->IsSpecialKey()) return 8;
  }
  const int world = FieldMap::GetWorldId();
  if (world == 0 || world == -1) return 0;
  if (world >= 1 && world <= 7) return world;
  return 9;
}

// Narrower than the test in GetDispType(): a key for which only IsCustomKey() holds gets area type
// 8 but keeps the eight-row world list.
bool DodozData::CheckKeyWorld() {
  const FieldKey* key = fieldKey();
  return key != nullptr && (key->IsCustomOrEndContentsKey() || key->IsNetworkKey() || key->IsSpecialKey());
}

const DodozPoint* DodozData::getDodozData() { return kAreaTables[static_cast<std::size_t>(GetDispType())]; }

const DodozPoint* DodozData::getWorldDodozData() { return CheckKeyWorld() ? kKeyTable : kWorldTable; }

int DodozData::getDodozDataNum(bool isArea) {
  if (isArea) return kAreaCounts[static_cast<std::size_t>(GetDispType())];
  return CheckKeyWorld() ? 1 : kWorldRows;
}

bool DodozData::isReleased(int index, bool isArea) {
  if (!isArea) return isVisibleWorldDodozPoint(index);
  const DodozPoint& p = row(index, true);
  return p.releaseFlag != kNeverFlag && flag(p.releaseFlag);
}

bool DodozData::isVisibleWorldDodozPoint(int index) {
  const DodozPoint& p = row(index, false);
  // The world the player is already in is not offered, even when its flag is set.
  if (FieldMap::GetMapKeyToWorldId(p.mapKey) == FieldMap::GetWorldId()) return false;
  if (!flag(p.releaseFlag)) return false;
  if (CheckKeyWorld()) return p.releaseFlag == kKeyHubFlag || p.releaseFlag == kWorldHubFlag;
  // Outside key worlds one world can close again: the row with flag 484 is hidden while flag 64 is
  // set, although it stays released.
  return !(p.releaseFlag == kClosableWorldFlag && flag(kClosingFlag));
}

// The flag means visited, so a clear flag means new. The first row of kType0 is new until select()
// sets flag 538.
bool DodozData::isDodozNewPoint(int index, bool isArea) { return !flag(row(index, isArea).newFlag); }

std::string DodozData::getDispName(int index, bool isArea) {
  // A name without text gives an empty string instead of passing null on to the conversion.
  const unsigned char* text = GetMessageStartPoint(4, kNameFile, static_cast<unsigned short>(row(index, isArea).name));
  return text != nullptr ? Ui::Utils::mesToUtf8(text) : std::string();
}

void DodozData::select(int index, bool isArea) { setFlag(row(index, isArea).newFlag); }

// Only the two hub destinations raise the world change flag; other choices leave it as it was.
void DodozData::setAfterSelect(int index, bool isArea) {
  const uint32_t release = row(index, isArea).releaseFlag;
  if (release == kWorldHubFlag || release == kKeyHubFlag) setFlag(kWorldChangeFlag);
}

// Opens the destinations that need no progress. It can run again without harm, as it only sets
// flags. Flag 505 stands in the table for type 7 alone, so that point opens only when this runs in
// that world.
void DodozData::setDefaultRelease() {
  setFlag(kKeyHubFlag);
  const DodozPoint* area = getDodozData();
  for (int i = 0, n = getDodozDataNum(true); i < n; ++i) {
    if (alwaysOpen(area[i].releaseFlag)) setFlag(area[i].releaseFlag);
  }
  const DodozPoint* worlds = getWorldDodozData();
  for (int i = 0, n = getDodozDataNum(false); i < n; ++i) {
    if (alwaysOpen(worlds[i].releaseFlag)) setFlag(worlds[i].releaseFlag);
  }
}

// The cast turns a negative category into a huge number, so one comparison accepts just 0 to 9.
bool DodozData::isUsableDodozMap() { return static_cast<unsigned>(FieldMap::GetMapCategoryId()) < 10u; }

// Applies the same closing rules as isVisibleWorldDodozPoint() to a bare flag number, without
// asking whether that flag is set or where the player is.
bool DodozData::CheckActive(int releaseFlag) {
  if (CheckKeyWorld()) return releaseFlag == static_cast<int>(kKeyHubFlag) || releaseFlag == static_cast<int>(kWorldHubFlag);
  return !(releaseFlag == static_cast<int>(kClosableWorldFlag) && flag(kClosingFlag));
}

// Gives 82 only for the closable world while it is closed, and -1 in other cases.
int DodozData::CheckTellDisable(int releaseFlag) {
  return releaseFlag == static_cast<int>(kClosableWorldFlag) && flag(kClosingFlag) ? 82 : -1;
}

}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
