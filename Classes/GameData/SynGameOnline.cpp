/*
 * Reads and edits the online records in place inside the save image, reaching them through the
 * small accessors below. A record has no separate used flag: a community code, a gid or the first
 * byte of a user id that is 0 marks a free entry, and every search and count relies on that.
 * Introduced communities and the opponent history are kept in order by shifting or rebuilding the
 * list, while own and joined communities stay in their slots. The upload record is a separate copy
 * gathered from the same data.
 */
#include "GameData/SynGameOnline.h"

#include <cstring>
#include <iterator>
#include <stdexcept>

#include "Math/Random.h"

namespace {

constexpr int kMyCommunityNum = 4;
constexpr int kIntroduceNum = 32;
constexpr int kHistoryNum = 10;
constexpr int kMasterPartyNum = 5;
constexpr std::size_t kFriendCodeBytes = 20;
// A reset stops where padding2 begins, so that member and whatever follows it keep their bytes.
constexpr std::size_t kMyCommunityResetBytes = offsetof(COMMUNITY_MYPACK, padding2);

// The image is looked up again on every use and dereferenced at once, so it must exist before any
// function here is called.
GAMEDATA& game() { return *SynGame_GetGameData(); }
WIFIDATA& wifi() { return SynGame_GetSaveData()->wifi_data; }
COMMUNITY_MYPACK& mine() { return game().my_community_info; }
COMMUNITY_INFO* introduced() { return game().introduce_community_info; }
NetworkHistory* history() { return game().network_history_list; }

// The cast turns a negative number into a huge one, so one comparison rejects both ends: -1
// becomes 4294967295, which is not below 4.
bool inRange(int i, int count) { return static_cast<unsigned>(i) < static_cast<unsigned>(count); }

// Entry 0 out; the later ones move up and the last becomes free.
void dropOldestIntroduced() {
  COMMUNITY_INFO* list = introduced();
  // Source and target overlap, which memmove allows and memcpy does not. 31 entries move, from
  // 1-31 to 0-30.
  std::memmove(list, list + 1, sizeof(COMMUNITY_INFO) * (kIntroduceNum - 1));
  list[kIntroduceNum - 1] = COMMUNITY_INFO{};
}

// Because the list is packed, the first free index is also the number of used entries; -1 means
// that all 32 are taken.
int firstFreeIntroduced() {
  for (int i = 0; i < kIntroduceNum; ++i) {
    if (introduced()[i].mCode == 0) return i;
  }
  return -1;
}

// A user id is text of at most its 12 bytes.
bool sameUser(const NetworkHistory& a, const NetworkHistory& b) {
  // The bound matters: an id that fills all its bytes has no terminating zero, and an unbounded
  // compare would run on into the next field.
  return std::strncmp(a.user_id, b.user_id, sizeof(a.user_id)) == 0;
}

bool used(const NetworkHistory& h) { return h.user_id[0] != 0; }

}  // namespace

// The getters from here on hand out pointers into the save image, not copies, so writing through
// one changes the save data directly.
WIFIDATA* SynGame_GetWiFiData() { return &wifi(); }
WIFI_BTL_TYPE* SynGame_GetWiFiAnybodyResult() { return &wifi().anybody_result; }
WIFI_BTL_TYPE* SynGame_GetWiFiFriendResult() { return &wifi().friend_result; }
WIFI_BTL_TYPE* SynGame_GetWiFiAnybodyDanStageResult() { return &wifi().anybody_dan_result; }
WIFI_DAN_STAGE* SynGame_GetWiFiDanStageInfo() { return &wifi().dan_stage_info; }
WIFI_GP_ENTRY_STATUS* SynGame_GetWiFiGpEntryStatus() { return &wifi().gp_entry_status; }

WIFI_GP_RANKING_ENTRY_STATUS* SynGame_GetWiFiGpRankingEntryStatus(GpMenuDefs::RankingKind kind) {
  // Null for a kind outside the table. The prize flag functions below depend on this and then
  // write nothing or answer false.
  return inRange(kind, GpMenuDefs::RANKING_KIND_NUM) ? &wifi().gp_ranking_entry_status[kind] : nullptr;
}

WIFI_GP_RANKING_RECORD* SynGame_GetWiFiGpRankingRecord(GpMenuDefs::RankingKind kind) {
  return kind == 0 ? &wifi().gp_grade_ranking_record[1] : &wifi().gp_limit_ranking_record;
}

DATE_INFO* SynGame_GetWiFiGpUpdateDate() { return &wifi().gp_update_date; }

WIFI_MASTER_PARTY* SynGame_GetWiFiMasterPatry(int i) {
  return inRange(i, kMasterPartyNum) ? &wifi().master_patry[i] : nullptr;
}

int64_t* SynGame_GetPresentKeyAcessOffset() { return &wifi().offset_time; }
void SynGame_SetPresentKeyAcessOffset(long offset) { wifi().offset_time = offset; }
QenUserData* SynGame_GetQenUserData() { return &game().qen_user_data; }
Corvane::OnlineForeignMaster::Data::Save* SynGame_GetOnlineForeignMaster() { return &game().online_foreign_master; }
NetworkMarriageMeetingSaveData* SynGame_GetNetworkMarriageMeeting() { return &game().network_marriage_meeting; }
GAMEDATA::NETWORK_PRESENT_BOX* SynGame_GetNetworkPresentBox() { return &game().network_present_box; }
GAMEDATA::BLUETOOTH_SWAP_DATA* SynGame_GetBluetoothSwapUserData() { return &game().blue_tooth_swap_data; }
WIRELESS_INFO* SynGame_GetWirelessInfo() { return &game().wireless_info; }
SHOP_INFO* SynGame_GetShopInfo() { return &game().shop_info; }
CloudUploadTime* SynGame_GetCloudUploadTime() { return &SynGame_GetExtraData()->cloud_upload_time; }
void SynGame_SetCloudUploadTime(const CloudUploadTime& time) { SynGame_GetExtraData()->cloud_upload_time = time; }

void SynGame_SetIsGet1DayPrize(GpMenuDefs::RankingKind kind, bool got) {
  if (WIFI_GP_RANKING_ENTRY_STATUS* s = SynGame_GetWiFiGpRankingEntryStatus(kind)) s->mIsGet1DayPrize = got ? 1 : 0;
}

bool SynGame_GetIsGet1DayPrize(GpMenuDefs::RankingKind kind) {
  const WIFI_GP_RANKING_ENTRY_STATUS* s = SynGame_GetWiFiGpRankingEntryStatus(kind);
  return s != nullptr && s->mIsGet1DayPrize != 0;
}

void SynGame_SetIsGetContestPrizeOnly(GpMenuDefs::RankingKind kind, bool got) {
  if (WIFI_GP_RANKING_ENTRY_STATUS* s = SynGame_GetWiFiGpRankingEntryStatus(kind)) {
    s->mIsGetContestPrizeOnly = got ? 1 : 0;
  }
}

bool SynGame_GetIsGetContestPrizeOnly(GpMenuDefs::RankingKind kind) {
  const WIFI_GP_RANKING_ENTRY_STATUS* s = SynGame_GetWiFiGpRankingEntryStatus(kind);
  return s != nullptr && s->mIsGetContestPrizeOnly != 0;
}

void SynGame_ResetWiFiGpTodayInfo(WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo* today) {
  if (today != nullptr) std::memset(today, 0, sizeof(*today));
}

void SynGame_SetQenFriendCode(const QenFriendCode* code, Corvane::ChangeCode::QEN_FRIEND_CODE_TYPE type) {
  if (code == nullptr || !inRange(type, Corvane::ChangeCode::QEN_FRIEND_CODE_TYPE_NUM)) return;
  // Only the code bytes are copied; anything else in the stored record stays as it was.
  std::memcpy(wifi().qen_friendcode[type].code, code->code, kFriendCodeBytes);
}

const QenFriendCode* SynGame_GetQenFriendCode(Corvane::ChangeCode::QEN_FRIEND_CODE_TYPE type) {
  if (!inRange(type, Corvane::ChangeCode::QEN_FRIEND_CODE_TYPE_NUM)) return nullptr;
  const QenFriendCode& code = wifi().qen_friendcode[type];
  // One byte other than 0 is enough for the code to count as set.
  for (std::size_t i = 0; i < kFriendCodeBytes; ++i) {
    if (code.code[i] != 0) return &code;
  }
  return nullptr;
}

// Takes the first empty slot and answers 1; answers 0 when refuse is set or all four slots are
// taken. Existing codes are not compared, so adding the same code twice uses two slots.
int SynGame_SetMyCommunityInfo(unsigned long code, unsigned gatheringId, bool refuse) {
  if (refuse) return 0;
  for (int i = 0; i < kMyCommunityNum; ++i) {
    if (mine().mCode[i] == 0) {
      mine().mCode[i] = code;
      mine().mGatheringID[i] = gatheringId;
      return 1;
    }
  }
  return 0;
}

void SynGame_DeleteMyCommunityInfo(unsigned long code) {
  for (int i = 0; i < kMyCommunityNum; ++i) {
    if (mine().mCode[i] == code) {
      // Clearing the code alone frees the slot. The gathering id stays behind until
      // SynGame_SetMyCommunityInfo reuses the slot and overwrites both. The other slots do not
      // move, so gaps are normal in this list.
      mine().mCode[i] = 0;
      return;
    }
  }
}

void SynGame_DeleteMyCommunityInfoAll() {
  for (uint64_t& code : mine().mCode) code = 0;
}

void SynGame_ResetMyCommunityInfo() { std::memset(&mine(), 0, kMyCommunityResetBytes); }

unsigned long SynGame_GetMyCommunityCode(int i) { return inRange(i, kMyCommunityNum) ? mine().mCode[i] : 0; }

unsigned SynGame_GetMyCommunityGatheringID(int i) {
  return inRange(i, kMyCommunityNum) ? mine().mGatheringID[i] : 0;
}

// Own communities come first, and an introduced one is drawn only when no own slot is used. For an
// own community just the code and the password flag are written, so the other fields of out keep
// what the caller had there; the other two outcomes overwrite the whole record.
int SynGame_GetMyCommunityInfo(COMMUNITY_INFO* out) {
  if (out == nullptr) return 0;
  int own = 0;
  for (uint64_t code : mine().mCode) own += code != 0 ? 1 : 0;
  if (own > 0) {
    int r = Vop::Random::RandInt(own);
    for (uint64_t code : mine().mCode) {
      if (code == 0) continue;
      // r counts down over used slots only, because the list may have gaps. With codes {0, A, 0,
      // B} and r = 1, A lowers r to 0 and B is picked.
      if (r-- == 0) {
        out->mCode = code;
        out->mIsPassWord = 0;
        return 1;
      }
    }
  }
  // The count can serve as the range of the index only because introduced entries are packed from
  // 0; a gap would let the draw hit a free entry.
  const int n = SynGame_GetIntroduceCommunityNum();
  if (n > 0) {
    *out = introduced()[Vop::Random::RandInt(n)];
    return 1;
  }
  *out = COMMUNITY_INFO{};
  return 0;
}

// Appends behind the last used entry. When the list is full, entry 0 is dropped, the rest move up
// and the new one goes to index 31. Neither duplicates nor a code of 0 are refused here;
// SynGame_CopyIntroduceCommunityInfo is the variant that tests for them.
int SynGame_SetIntroduceCommunityInfo(const COMMUNITY_INFO* info) {
  if (info == nullptr) return 0;
  int at = firstFreeIntroduced();
  if (at < 0) {
    dropOldestIntroduced();
    at = kIntroduceNum - 1;
  }
  introduced()[at] = *info;
  return 1;
}

int SynGame_CopyIntroduceCommunityInfo(const COMMUNITY_INFO* info) {
  if (info == nullptr || info->mCode == 0 || SynGame_IsIntroduceCommunityInfoExist(info->mCode)) return 0;
  return SynGame_SetIntroduceCommunityInfo(info);
}

bool SynGame_IsIntroduceCommunityInfoExist(unsigned long code) {
  for (int i = 0; i < kIntroduceNum; ++i) {
    // Free entries hold code 0, so without the second test a search for 0 would succeed on any
    // list that is not full.
    if (introduced()[i].mCode == code && code != 0) return true;
  }
  return false;
}

void SynGame_DeleteIntroduceCommunityCode(unsigned long code) {
  if (code == 0) return;
  COMMUNITY_INFO* list = introduced();
  for (int i = 0; i < kIntroduceNum; ++i) {
    if (list[i].mCode != code) continue;
    // Closes the gap so the list stays packed and in order. For i = 29 entries 30 and 31 move up
    // by one; for i = 31 nothing moves and only the clearing below takes effect.
    std::memmove(list + i, list + i + 1, sizeof(COMMUNITY_INFO) * (kIntroduceNum - 1 - i));
    list[kIntroduceNum - 1] = COMMUNITY_INFO{};
    return;
  }
}

// Makes room without adding anything: the caller gets the index of an entry that is free on
// return.
int SynGame_DeleteIntroduceCommunityInfo() {
  const int at = firstFreeIntroduced();
  if (at >= 0) return at;
  dropOldestIntroduced();
  return kIntroduceNum - 1;
}

void SynGame_ResetIntroduceCommunityInfo() {
  for (int i = 0; i < kIntroduceNum; ++i) introduced()[i] = COMMUNITY_INFO{};
}

COMMUNITY_INFO* SynGame_GetIntroduceCommunityInfo(int i) {
  return inRange(i, kIntroduceNum) && introduced()[i].mCode != 0 ? &introduced()[i] : nullptr;
}

int SynGame_GetIntroduceCommunityNum() {
  int n = 0;
  for (int i = 0; i < kIntroduceNum; ++i) n += introduced()[i].mCode != 0 ? 1 : 0;
  return n;
}

void SynGame_Debug_SetIntroduceCommunity() {
  constexpr uint64_t kFirstTestCode = 0x0000100000000001ull;
  // Only the codes are written; the other fields of each entry keep their contents.
  for (int i = 0; i < kIntroduceNum; ++i) introduced()[i].mCode = kFirstTestCode + static_cast<uint64_t>(i);
}

// Start of the slot array, for callers that walk it themselves; the slot returned may be empty.
JOIN_COMMUNITY_INFO* SynGame_GetJoinCommunityInfo() { return &game().community_join_info[0]; }

// A gid of 0 matches the first empty slot. SynGame_GetEmptyJoinCommunityInfo is built on this, and
// null then means that no slot is free.
JOIN_COMMUNITY_INFO* SynGame_GetJoinCommunityInfo(unsigned gid) {
  for (JOIN_COMMUNITY_INFO& slot : game().community_join_info) {
    if (slot.gid == gid) return &slot;
  }
  return nullptr;
}

JOIN_COMMUNITY_INFO* SynGame_GetEmptyJoinCommunityInfo() { return SynGame_GetJoinCommunityInfo(0u); }

// Asking again for a listed gid returns its existing slot, so a gid is not entered twice. A new
// slot gets only its gid here and the caller fills in the rest. Null when all slots are taken.
JOIN_COMMUNITY_INFO* SynGame_AddJoinCommunityInfo(unsigned gid) {
  if (JOIN_COMMUNITY_INFO* slot = SynGame_GetJoinCommunityInfo(gid)) return slot;
  JOIN_COMMUNITY_INFO* slot = SynGame_GetEmptyJoinCommunityInfo();
  if (slot != nullptr) slot->gid = gid;
  return slot;
}

// Updates a slot that already carries the same gid and answers 0 when there is none, so a
// community has to be added with SynGame_AddJoinCommunityInfo first.
int SynGame_SetJoinCommunityInfo(JOIN_COMMUNITY_INFO* info) {
  if (info == nullptr) return 0;
  JOIN_COMMUNITY_INFO* slot = SynGame_GetJoinCommunityInfo(info->gid);
  if (slot == nullptr) return 0;
  *slot = *info;
  return 1;
}

int SynGame_DelJoinCommunityInfo(unsigned gid) {
  // Without the test for 0 the search would find an empty slot and report a deletion that did not
  // happen.
  JOIN_COMMUNITY_INFO* slot = gid != 0 ? SynGame_GetJoinCommunityInfo(gid) : nullptr;
  if (slot == nullptr) return 0;
  *slot = JOIN_COMMUNITY_INFO{};
  return 1;
}

int SynGame_GetJoinCommunityInfoNum() {
  int n = 0;
  for (const JOIN_COMMUNITY_INFO& slot : game().community_join_info) n += slot.gid != 0 ? 1 : 0;
  return n;
}

void SynGame_SetOfficialCommunityEntryInfo(COMMUNITY_ENTRY_INFO* info) {
  if (info != nullptr) game().community_entry_info = *info;
}

COMMUNITY_ENTRY_INFO* SynGame_GetOfficialCommunityEntryInfo() { return &game().community_entry_info; }

int SynGame_GetEnableNetworkHistoryNum() {
  int n = 0;
  for (int i = 0; i < kHistoryNum; ++i) n += used(history()[i]) ? 1 : 0;
  return n;
}

NetworkHistory* SynGame_GetNetworkHistory(unsigned i) {
  if (i >= static_cast<unsigned>(kHistoryNum)) throw std::out_of_range("array::at");
  return &history()[i];
}

// Puts the opponent at the front and keeps the others in their order, so {B, A, C} with A pushed
// becomes {A, B, C}. An older entry of the same user is left out, and when ten others are listed
// the last one falls off.
void SynGame_PushNetworkHistory(NetworkHistory& h) {
  // The new order is built in a local array because h may itself be an entry of the stored list,
  // as handed out by SynGame_GetNetworkHistory; shifting in place could overwrite it before it is
  // read.
  NetworkHistory list[kHistoryNum] = {};
  list[0] = h;
  int n = 1;
  for (int i = 0; i < kHistoryNum && n < kHistoryNum; ++i) {
    const NetworkHistory& old = history()[i];
    if (used(old) && !sameUser(old, h)) list[n++] = old;
  }
  std::memcpy(history(), list, sizeof(list));
}

// A known opponent is left where it is, with its old data; use SynGame_PushNetworkHistory to
// refresh the entry and move it to the front.
void SynGame_NewAddNetworkHistory(NetworkHistory& h) {
  for (int i = 0; i < kHistoryNum; ++i) {
    if (used(history()[i]) && sameUser(history()[i], h)) return;
  }
  SynGame_PushNetworkHistory(h);
}

bool SynGame_IsValidMonsterKind(int kind) { return kind > 0; }
bool SynGame_IsValidEnemyId(int id) { return id > 0; }
bool SynGame_IsValidItemId(int id) { return id > 0; }

std::unique_ptr<WiFiUploadSaveData> SynGame_CreateWiFiUploadSaveData() {
  auto upload = std::make_unique<WiFiUploadSaveData>();
  // Everything is zeroed first, so parts of the record that are not assigned below go out as zeros
  // and not as leftover memory. A new part of GAMEDATA reaches the upload only when it gets its
  // own line here.
  std::memset(static_cast<void*>(upload.get()), 0, sizeof(WiFiUploadSaveData));
  WiFiUploadSaveData::DATA& d = upload->game_data;
  const GAMEDATA& g = game();
  d.system = g.system;
  d.player = g.player;
  d.monster_record = g.monster_record;
  d.feat_record = g.feat_record;
  d.skill_record = g.skill_record;
  d.item_record = g.item_record;
  d.endlessbtl_record = g.endlessbtl_record;
  d.event_flg = g.event_flg;
  d.fld_info = g.fld_info;
  d.cross_info = g.cross_info;
  d.wireless_info = g.wireless_info;
  d.shop_info = g.shop_info;
  upload->wifi_data = wifi();
  return upload;
}
