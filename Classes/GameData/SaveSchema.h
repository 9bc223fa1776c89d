/*
 * Declares one overloaded function name that moves save data between memory and a named tree, the
 * static type of the pointer picking the layout. A call passes a node, a name and a half-open
 * index range, and the mode of the tree, not the signature, decides the direction, which is why
 * the record pointers are not const. The patch functions at the end work on trees alone and take
 * no record. SaveData.h has to be included in full, because nested types such as
 * GAMEDATA::ITEM_RECORD cannot be named from a forward declaration of the outer struct.
 */
#pragma once

#include <cstdint>

#include "Data/VersionSave/VersionSaveNode.h"
#include "GameData/SaveData.h"

// The named description of the save image: one writer per saved record type, writing each
// field of records[first] .. records[end - 1] by name into the child name:index of a node of
// the versioned save tree. Basic types write one value for a count of 1, a run otherwise.
// On a tree in read mode the same calls read the fields back.
// Nothing in the game calls it, nor does the data builder: it names the image's layout for
// tools that turn an image into a named tree, and tests/GameData/SaveSchemaTest.cpp, its one
// caller here, holds it to the image's fields.
namespace SaveStructFunc {

using Node = Vop::VersionSaveNode;

// The pointer is the start of the array and first indexes from it. For records the child's number
// follows the same index: an array passed with first 5 and end 6 covers records[5] alone under
// name:5, while the address of that element passed with 0 and 1 reaches the same memory under
// name:0.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, int8_t* data);
// Pointers to different integer types do not convert to one another, so the overload is matched on
// the exact type. Changing a field from int16_t to int32_t still compiles, but moves it to the
// next overload and so changes the type of the stored value.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, int16_t* data);
// The count is end - first. With first 0 and end 1 an int32_t array of one element takes the same
// single-value form as a plain field; with end 4 it is a run of four.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, int32_t* data);
// int64_t is long on some platforms and long long on others. A field declared with the other of
// the two finds no overload even at the same width, so 64-bit fields, signed or unsigned, need the
// fixed-width names.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, int64_t* data);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, uint8_t* data);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, uint16_t* data);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, uint32_t* data);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, uint64_t* data);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, float* data);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, double* data);
// char is a type of its own in C++, distinct from both int8_t and uint8_t, so byte text needs this
// overload. The range counts chars and is the only length passed.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, char* data);
// char16_t has the width of uint16_t on common platforms but is a separate type. The range counts
// 16-bit units, not bytes: a buffer of 10 units takes end 10, not 20.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, char16_t* data);
// A bool pointer does not convert to uint8_t*, so flags need their own overload. Turning a bool
// field into a uint8_t one picks another writer without a compile error.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, bool* data);

// The image and the game record.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SAVEDATA* records);
// A struct and its first member can share an address, so the address alone cannot tell one record
// type from another. The pointer's type does: a cast to the wrong type would apply another
// record's field names and offsets to the same bytes.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SAVEDATA::SAVE_VERSION* records);
// Argument-dependent lookup searches the namespaces of the node and of the record, not
// SaveStructFunc. Code outside this namespace therefore has to qualify the call or bring the name
// in with a using-declaration.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA* records);
// With every overload declared ahead of the bodies, the bodies can stand in any order, and the
// writer of an outer record can call the writer of an inner one that is defined after it.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::MONSTER_RECORD* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::FEAT_RECORD* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::ACTION_RECORD* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::SKILL_RECORD* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::ITEM_RECORD* records);
// In read mode the records must already exist: the pointer is passed by value, so a writer cannot
// hand newly allocated storage back. The caller supplies at least end elements and knows the count
// beforehand.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::COMMON_FLG* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::NETWORK_PRESENT_BOX* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::BLUETOOTH_SWAP_DATA* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::FAST_ADVENTURE_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PARTYSET_RECORD* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, EXTRA_DATA* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CloudUploadTime* records);
// DATE_INFO, TIME_INFO, DateTimeParameters and AUTOCOUPLING_INFO::TIME are separate types with
// separate overloads. A field switched from one to another still compiles, but is then written
// under the other type's field names.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, DATE_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, TIME_INFO* records);

// The monster record.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, MONSTER_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, OPTIONAL_FEAT* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, INDIVIDUAL_PARAM* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, MONSTER_PARAM* records);
// A member added to a struct in SaveData.h does not reach the tree by itself. The writer of that
// record has to name it too, or the image and the tree stop matching.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, EQUIP_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, MONSTER_FAMILY* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, MONSTER_SKILL* records);

// Player, flag and field records.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Tarno::SYSTEM_INFO* records);
// Because one call serves both writing and reading, its name string is the key in both directions.
// After a change to such a string, trees written earlier still hold the old name and no longer
// match on reading.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PLAYER_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, ENDLESSBTL_WINS* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, EVENT_FLG* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, EGG_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, FLD_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NAVIMAP_DATA* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NAVI_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, TERA_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CUSTOMMONSTER_PARAM* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CROSS_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CROSS_EGG_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CROSS_EGG_OFFERING* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIRELESS_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SHOP_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, DateTimeParameters* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, COMMUNITY_MYPACK* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, COMMUNITY_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, JOIN_COMMUNITY_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, COMMUNITY_ENTRY_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CONVERT_INFO* records);

// Keys and later-game records.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, KEY_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SCENARIO_KEY_DATA* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SPECIAL_KEY_DATA* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NETWORK_KEY_DATA* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CUSTOM_KEY_DATA* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, END_CONTENTS_KEY_DATA* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, BOSS_DATA_INFO* records);
// Corvane types are spelled with their full scope here, as SaveStructFunc is not nested in Corvane
// and would not find the short names.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Corvane::EndContents::DungeonData* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Corvane::EndContents::StageData* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CheckTrophyInfo* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, AUTOCOUPLING_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, AUTOCOUPLING_INFO::COMPENSATION_INFO* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, AUTOCOUPLING_INFO::TIME* records);

// Online records of the game record.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, QenUserData* records);
// Save, Player, Party and Record are common words that only the enclosing Data scope makes
// distinct, so the qualifier has to stay on each.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Corvane::OnlineForeignMaster::Data::Save* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Corvane::OnlineForeignMaster::Data::Player* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Corvane::OnlineForeignMaster::Data::Profile* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Corvane::OnlineForeignMaster::Data::Party* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Corvane::OnlineForeignMaster::Data::Record* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          Corvane::OnlineForeignMaster::Data::OfficialNpcHistory* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          Corvane::OnlineForeignMaster::Data::OtherPlayer* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          Corvane::OnlineForeignMaster::Data::OfficialNpc* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NetworkMarriageMeetingSaveData* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NetworkMarriageMeetingMonsters* records);
// This type and NetworkMarriageMeetingMonsters differ by one letter. The compiler picks the
// overload from the argument's type, so a slip in a declaration elsewhere changes the layout
// without changing the call.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NetworkMarriageMeetingMonster* records);
// The text body is left out.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NetworkPresent* records);
// For NetworkPresent above and OperatorInformationData below, the text body is absent from the
// tree. Reading such a tree back cannot restore it, so the text has to come from somewhere else.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NetworkHistory* records);
// The text body is left out.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, OperatorInformationData* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PRESENT_BTL_LAST_PLAY_DATE* records);
// This struct and PRESENT_BTL_LAST_PLAY_DATE must stay separate types. Were one made an alias of
// the other, both declarations would name the same function and two bodies for it would not
// compile.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PRESENT_KEY_LAST_PLAY_DATE* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PRESENT_KEY_DATE_TIME* records);

// Online and profile blocks.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFIDATA* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, QenFriendCode* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_BTL_TYPE* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_DAN_STAGE* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_GP_ENTRY_STATUS* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_GP_ENTRY_STATUS::DefUserData* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_GP_RANKING_ENTRY_STATUS* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo::Master* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          WIFI_GP_RANKING_ENTRY_STATUS::PrevScore* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GpMenuUserDataStruct* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SynGameWiFiStoredMonster* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SynGameWiFiOpponentHeader* records);
// WiFiUploadSaveData has a nested DATA as well; the enclosing struct keeps the two overloads
// apart.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SynGameWiFiOpponentHeader::DATA* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SynGameWiFiDateInfo* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WiFiGPMonsterTeam* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_GP_RANKING_RECORD* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_OPPONENT_HEADER* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_MASTER_PARTY* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_MARRIAGE_DATA* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          Corvane::ChangeCode::DummyFigStoreData* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PROFILE_DATA* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PROFILE_PERSONAL_DATA* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PROFILE_ENTRY* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PROFILE_LIBRARY* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PROFILE_MONSTER_TYPE_NUM* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PROFILE_SEND_LOG* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WiFiUploadSaveData* records);
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WiFiUploadSaveData::DATA* records);

}  // namespace SaveStructFunc

// Patches that carry a save tree of an earlier layout forward; each takes the top node of
// the tree and answers 1. Every value they add is a signed 32-bit 0.
namespace Corvane {

// The reference is not const: the patch changes the caller's own tree, so a caller that still
// needs the earlier layout has to copy it first. As the answer is 1 in each case, it does not tell
// whether the tree needed the patch.
int gameDataSavePatch2(Vop::VersionSaveNode& root);
// The patches share one signature, so the compiler cannot catch a call with the wrong tree or in
// the wrong order. The caller has to match the patch to the tree.
int gameDataSavePatch3(Vop::VersionSaveNode& root);
int wiFiDataSavePatch3(Vop::VersionSaveNode& root);

// The per-profile steps of patches 2 and 3, on one foreign-master profile node.
int onlineForeignMasterProfileFunc1(Vop::VersionSaveNode& profile);
// This takes a single profile node, although the top node has the same C++ type and would compile
// here too.
int onlineForeignMasterProfileFunc2(Vop::VersionSaveNode& profile);
// Adds the 92 zero entries of wifi_battle_free_comment to a node, or removes that value.
int WiFiBattleFreeCommentFunc1(Vop::VersionSaveNode& node);
// The order of the pair decides the outcome: adding and then removing leaves the node without the
// value, while removing and then adding leaves 92 zeros, 368 bytes of 32-bit data.
int WiFiBattleFreeCommentFunc2(Vop::VersionSaveNode& node);
// Removes the child marriage_data of a node.
int WiFiDataMarriageDataFunc1(Vop::VersionSaveNode& node);

}  // namespace Corvane
