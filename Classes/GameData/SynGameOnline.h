#pragma once

#include <memory>

#include "GameData/GpMenuDefs.h"
#include "GameData/SaveData.h"

// The online records of the save image: the online battle block, the online-service user
// record, communities and the history of online opponents. Numbers outside a record's count
// read none and write nothing.

namespace Corvane {
namespace ChangeCode {
enum QEN_FRIEND_CODE_TYPE : int { QEN_FRIEND_CODE_TYPE_NUM = 2 };
}  // namespace ChangeCode
}  // namespace Corvane

WIFIDATA* SynGame_GetWiFiData();
WIFI_BTL_TYPE* SynGame_GetWiFiAnybodyResult();
WIFI_BTL_TYPE* SynGame_GetWiFiFriendResult();
WIFI_BTL_TYPE* SynGame_GetWiFiAnybodyDanStageResult();
WIFI_DAN_STAGE* SynGame_GetWiFiDanStageInfo();
WIFI_GP_ENTRY_STATUS* SynGame_GetWiFiGpEntryStatus();
WIFI_GP_RANKING_ENTRY_STATUS* SynGame_GetWiFiGpRankingEntryStatus(GpMenuDefs::RankingKind kind);
// Kind 0: the second grade record; any other kind: the limited record.
WIFI_GP_RANKING_RECORD* SynGame_GetWiFiGpRankingRecord(GpMenuDefs::RankingKind kind);
DATE_INFO* SynGame_GetWiFiGpUpdateDate();
WIFI_MASTER_PARTY* SynGame_GetWiFiMasterPatry(int i);
int64_t* SynGame_GetPresentKeyAcessOffset();
void SynGame_SetPresentKeyAcessOffset(long offset);
QenUserData* SynGame_GetQenUserData();
Corvane::OnlineForeignMaster::Data::Save* SynGame_GetOnlineForeignMaster();
NetworkMarriageMeetingSaveData* SynGame_GetNetworkMarriageMeeting();
GAMEDATA::NETWORK_PRESENT_BOX* SynGame_GetNetworkPresentBox();
GAMEDATA::BLUETOOTH_SWAP_DATA* SynGame_GetBluetoothSwapUserData();
WIRELESS_INFO* SynGame_GetWirelessInfo();
SHOP_INFO* SynGame_GetShopInfo();
CloudUploadTime* SynGame_GetCloudUploadTime();
void SynGame_SetCloudUploadTime(const CloudUploadTime& time);

void SynGame_SetIsGet1DayPrize(GpMenuDefs::RankingKind kind, bool got);
bool SynGame_GetIsGet1DayPrize(GpMenuDefs::RankingKind kind);
void SynGame_SetIsGetContestPrizeOnly(GpMenuDefs::RankingKind kind, bool got);
bool SynGame_GetIsGetContestPrizeOnly(GpMenuDefs::RankingKind kind);
// Every byte of the day's record to 0.
void SynGame_ResetWiFiGpTodayInfo(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo* today);

// Copies the 20 code bytes; null changes nothing.
void SynGame_SetQenFriendCode(const QenFriendCode* code, Corvane::ChangeCode::QEN_FRIEND_CODE_TYPE type);
// Null for a type above 1 or a code that is not set (20 zero bytes).
const QenFriendCode* SynGame_GetQenFriendCode(Corvane::ChangeCode::QEN_FRIEND_CODE_TYPE type);

// Own communities: four codes (0 = empty slot) with their gathering ids.
int SynGame_SetMyCommunityInfo(unsigned long code, unsigned gatheringId, bool refuse);
void SynGame_DeleteMyCommunityInfo(unsigned long code);
void SynGame_DeleteMyCommunityInfoAll();
void SynGame_ResetMyCommunityInfo();
unsigned long SynGame_GetMyCommunityCode(int i);
unsigned SynGame_GetMyCommunityGatheringID(int i);
// A community to show, drawn with the game's random numbers: an own one, else an introduced
// one; 0 with a cleared record when there is none.
int SynGame_GetMyCommunityInfo(COMMUNITY_INFO* out);

// Introduced communities: 32 entries kept packed, oldest first; a full list drops its oldest.
int SynGame_SetIntroduceCommunityInfo(const COMMUNITY_INFO* info);
// Only a code that is not 0 and not yet listed.
int SynGame_CopyIntroduceCommunityInfo(const COMMUNITY_INFO* info);
bool SynGame_IsIntroduceCommunityInfoExist(unsigned long code);
void SynGame_DeleteIntroduceCommunityCode(unsigned long code);
// The first free entry's index; with none free, drops the oldest and answers 31.
int SynGame_DeleteIntroduceCommunityInfo();
void SynGame_ResetIntroduceCommunityInfo();
COMMUNITY_INFO* SynGame_GetIntroduceCommunityInfo(int i);
int SynGame_GetIntroduceCommunityNum();
// A test aid: fills all 32 entries with fixed test codes.
void SynGame_Debug_SetIntroduceCommunity();

// Joined communities: 16 slots, gid 0 = empty.
JOIN_COMMUNITY_INFO* SynGame_GetJoinCommunityInfo();
JOIN_COMMUNITY_INFO* SynGame_GetJoinCommunityInfo(unsigned gid);
JOIN_COMMUNITY_INFO* SynGame_GetEmptyJoinCommunityInfo();
JOIN_COMMUNITY_INFO* SynGame_AddJoinCommunityInfo(unsigned gid);
int SynGame_SetJoinCommunityInfo(JOIN_COMMUNITY_INFO* info);
int SynGame_DelJoinCommunityInfo(unsigned gid);
int SynGame_GetJoinCommunityInfoNum();
void SynGame_SetOfficialCommunityEntryInfo(COMMUNITY_ENTRY_INFO* info);
COMMUNITY_ENTRY_INFO* SynGame_GetOfficialCommunityEntryInfo();

// Online opponents, most recent first; told apart by user id.
int SynGame_GetEnableNetworkHistoryNum();
// Raises std::out_of_range ("array::at") for an index of 10 or more.
NetworkHistory* SynGame_GetNetworkHistory(unsigned i);
void SynGame_PushNetworkHistory(NetworkHistory& history);
// Only an opponent not yet listed.
void SynGame_NewAddNetworkHistory(NetworkHistory& history);

bool SynGame_IsValidMonsterKind(int kind);
bool SynGame_IsValidEnemyId(int id);
bool SynGame_IsValidItemId(int id);

// The upload record of the game part and the online battle block, owned by the caller.
std::unique_ptr<WiFiUploadSaveData> SynGame_CreateWiFiUploadSaveData();
