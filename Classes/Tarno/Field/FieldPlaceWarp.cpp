/*
 * Decides where a named warp point leads at the moment the player takes it.
 * FieldPlayer::CheckMapMove builds a TargetChangeInfo from the touched point, hands it to the
 * point's handler and then reads the result: a targetMap of 0 or more starts the move, and a
 * nonzero stageChange picks a stage change over a map change. The handlers look map ids up through
 * FieldMap by key and keep no state of their own; the hut's entrance is remembered through SynGame
 * for the way back. WARP_TABLE ties the point names to the handlers.
 */
#include <cstring>

#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldPlace.h"

// The handlers of the warp table: each decides where its point leads when it is taken.
namespace {

using Info = FieldPlace::TargetChangeInfo;

constexpr int kSoundRun = 0x1000141;
constexpr int kSoundDoor = 0x1000143;
constexpr int kSoundHut = 0x1000165;
constexpr int kSoundBubble = 0x1000147;
constexpr int kSoundStone = 0x100015D;
constexpr int kSoundDodoz = 0x1000142;
constexpr int kFlagCollectorMoved = 1515;

void lead(Info* info, int kind, const char* key, int start) {
  info->kind = kind;
  info->targetMap = FieldMap::GetMapId(key);
  info->startNo = start;
}

// Leaves info->kind as it came in, so the move plays with the kind the point already carries, for
// instance 11 from the w_goto_CDE02 row.
void leadKeepKind(Info* info, const char* key, int start) {
  info->targetMap = FieldMap::GetMapId(key);
  info->startNo = start;
}

// The stone points into the inner map change the stage when their map lies in another world.
void leadStone(Info* info, const char* key, int start) {
  info->stageChange = FieldMap::IsAnotherWorld(key) ? 1 : 0;
  leadKeepKind(info, key, start);
}

// Compares the first five characters, the length of the keys used here, so a longer current key
// with the same start also matches. Without a current key the answer is false.
bool currentMapIs(const char* key) {
  const char* now = FieldMap::GetMapKey(FieldMap::GetCurrentMapId());
  return now != nullptr && std::strncmp(now, key, 5) == 0;
}

}  // namespace

namespace FieldPlaceWarp {

void w_home_gate(Info*) {}
void w_shrine_gate(Info* info) {
  info->stageChange = 1;
  lead(info, 2, "MAA24", 1);
}
// The world id indexes the entrance list, so its order must follow the world numbers: world 4
// leads to EDA01, start 4. Outside the list targetMap keeps the value it came in with.
void w_shrine_entrance(Info* info) {
  static const char* const kWorldEntrance[8] = {"AWA01", "BWA01", "CWA01", "DWA01", "EDA01", "FTA01", "GDA01", "MAA24"};
  info->kind = 1;
  const int world = FieldMap::GetWorldId();
  // Only worlds 0 to 7 have an entrance; any other world leads nowhere.
  if (world < 0 || world > 7) return;
  lead(info, 1, kWorldEntrance[world], 4);
}
void w_goto_OAA01(Info* info) { lead(info, 1, "OAA01", 3); }
void w_oasis_enter(Info* info) { lead(info, 1, "ADD01", 6); }
void w_oasis_return(Info* info) { lead(info, 1, "AWA01", 5); }
// Table rows 7 and 8 share this handler and lead to the same start; warpNo 7 is what tells the
// entrances apart. The answer is stored because w_biban_hut_return needs it to pick between ADD01
// and ADD02.
void w_biban_hut_enter_O(Info* info) {
  SynGame_SetBibanHutOasisEnter(info->warpNo == 7);
  lead(info, 2, "ADD03", 9);
}
void w_biban_hut_return(Info* info) {
  if (SynGame_IsBibanHutOasisEnter()) lead(info, 2, "ADD01", 7);
  else lead(info, 2, "ADD02", 8);
}
void w_goto_collector(Info* info) { lead(info, 1, SynGame_GetEvtBitFlg(kFlagCollectorMoved) != 0 ? "EDA10" : "EDA09", 11); }
void w_goto_EDA03(Info* info) { lead(info, 1, "EDA03", 10); }
void w_goto_BDA01(Info* info) { lead(info, 9, "BDA01", 13); }
void w_from_eddying(Info*) {}
void w_KAA05ASef_043(Info* info) { leadKeepKind(info, "KAA05", 14); }
void w_goto_CDE02(Info* info) { leadKeepKind(info, "CDE02", 16); }
void w_from_CDE01(Info*) {}
void w_ADB03ASef_154_ex(Info* info) { leadStone(info, "ADB03", 21); }
void w_BDF03ASef_154_ex(Info* info) { leadStone(info, "BDF03", 21); }
void w_CDD05ASef_154_ex(Info* info) { leadStone(info, "CDD05", 21); }
void w_FWA01ALdr_053_ex(Info* info) { leadStone(info, "FWA01", 22); }
// Counterpart of the three stone handlers above: the map being left picks the arrival point, so
// coming from BDF03 gives start 18. From another map startNo stays as it came in.
void w_OAB01ASef_154_ex(Info* info) {
  info->stageChange = 0;
  info->targetMap = FieldMap::GetMapId("OAB01");
  if (currentMapIs("ADB03")) info->startNo = 17;
  else if (currentMapIs("BDF03")) info->startNo = 18;
  else if (currentMapIs("CDD05")) info->startNo = 19;
}
void w_OAB01ALdr_154_ex(Info* info) {
  info->stageChange = 0;
  leadKeepKind(info, "OAB01", 20);
}
void w_goto_CTC03(Info* info) { leadKeepKind(info, "CTC03", 24); }
void w_from_CTC01(Info*) {}

}  // namespace FieldPlaceWarp

using namespace FieldPlaceWarp;

// Row position matters: w_biban_hut_enter_O tests for number 7, so a row inserted before it would
// break that test. A row whose handler is empty leaves the target as the point gave it, which is
// how the last row can share w_from_CTC01.
const FieldPlace::WarpRow FieldPlace::WARP_TABLE[kWarpRows] = {
    {"", 0, 0, 0, false, nullptr},
    {"w_home_gate", 2, 9, kSoundDoor, true, w_home_gate},
    {"w_shrine_gate", 2, 9, kSoundDoor, true, w_shrine_gate},
    {"w_shrine_entrance", 1, 1, kSoundRun, false, w_shrine_entrance},
    {"w_goto_OAA01", 1, 1, kSoundRun, false, w_goto_OAA01},
    {"w_oasis_enter", 1, 1, kSoundRun, false, w_oasis_enter},
    {"w_oasis_return", 1, 1, kSoundRun, false, w_oasis_return},
    {"w_biban_hut_enter_O", 2, 9, kSoundHut, false, w_biban_hut_enter_O},
    {"w_biban_hut_enter_B", 2, 9, kSoundHut, false, w_biban_hut_enter_O},
    {"w_biban_hut_return", 2, 9, kSoundHut, false, w_biban_hut_return},
    {"w_goto_collector", 1, 1, kSoundRun, false, w_goto_collector},
    {"w_goto_EDA03", 1, 1, kSoundRun, false, w_goto_EDA03},
    {"w_goto_BDA01", 9, 1, kSoundHut, false, w_goto_BDA01},
    {"w_from_eddying", 9, 1, kSoundHut, true, w_from_eddying},
    {"w_KAA05ASef_043", 7, 0, kSoundRun, false, w_KAA05ASef_043},
    {"w_goto_CDE02", 11, 26, kSoundBubble, false, w_goto_CDE02},
    {"w_from_CDE01", 8, 26, kSoundBubble, true, w_from_CDE01},
    {"w_ADB03ASef_154_ex", 7, 0, kSoundStone, false, w_ADB03ASef_154_ex},
    {"w_BDF03ASef_154_ex", 7, 0, kSoundStone, false, w_BDF03ASef_154_ex},
    {"w_CDD05ASef_154_ex", 7, 0, kSoundStone, false, w_CDD05ASef_154_ex},
    {"w_FWA01ALdr_053_ex", 2, 9, kSoundDoor, false, w_FWA01ALdr_053_ex},
    {"w_OAB01ASef_154_ex", 7, 0, kSoundStone, false, w_OAB01ASef_154_ex},
    {"w_OAB01ALdr_154_ex", 2, 9, kSoundDoor, false, w_OAB01ALdr_154_ex},
    {"w_goto_CTC03", 12, 4, kSoundRun, false, w_goto_CTC03},
    {"w_from_CTC01", 12, 0, kSoundRun, true, w_from_CTC01},
    {"w_dodoz", 7, 34, kSoundDodoz, false, w_from_CTC01},
};
