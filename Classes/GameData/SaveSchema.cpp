/*
 * Names the saved fields of the game records and walks a tree of nodes by these names, with the
 * same code for writing and reading. The overload for a record opens one child node per array
 * element and hands each listed member to the overload of its type, down to the plain values. The
 * second half, in Corvane, works on the tree and not on the structs: its patches add zero fields
 * and drop others, using the names of the lists above as literals. Patch 2 of the game data must
 * run before patch 3, which removes a value that patch 2 adds.
 */
#include "GameData/SaveSchema.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "Data/VersionSave/VersionSave.h"

namespace SaveStructFunc {

namespace {

// A record child: added when writing (or reused when it is there already), looked up when
// reading.
Node openChild(Node& parent, const char* name, int index) {
  // An empty parent gives empty children, so a whole missing branch is passed over without a test
  // at each level.
  if (parent.IsEmpty()) return {};
  // A lookup only: adding here would put records into a tree that is merely being read.
  if (parent.GetSave()->GetMode() == Vop::VersionSave::MODE_READ) return parent.GetChild(name, index);
  Node child = parent.AddChild(name, index);
  return child.IsEmpty() ? parent.GetChild(name, index) : child;
}

// Passes the plain values first to end - 1 to the node under one name. data is the start of the
// whole array, not of the range: first 2 and end 5 hand over data + 2 and a count of 3. An empty
// range, a negative start or a null pointer does nothing. The mode is not asked here, as the same
// call serves both directions.
template <class T>
void values(Node& node, const char* name, int first, int end, T* data, Node::TYPE type) {
  if (node.IsEmpty() || name == nullptr || data == nullptr || first < 0 || end <= first) return;
  // An array of length 1 takes the form without a count, just like a member that is no array.
  if (end - first == 1) {
    node.PrivateSaveValue(name, type, data + first);
  } else {
    node.PrivateSaveValue(name, type, data + first, end - first);
  }
}

// Visits records first to end - 1, each under a child node with the same name and its own array
// index. Indices are absolute: first 5 and end 7 use children 5 and 6 for records[5] and
// records[6], so part of a list lands at the same place as in a full pass. fields gets the child
// node and the record and must suit both directions.
template <class T, class Fields>
void forEach(Node& node, const char* name, int first, int end, T* records, Fields fields) {
  if (node.IsEmpty() || name == nullptr || records == nullptr || first < 0) return;
  for (int i = first; i < end; ++i) {
    Node child = openChild(node, name, i);
    // A record without a node is skipped and keeps what it held before the read.
    if (!child.IsEmpty()) fields(child, records[i]);
  }
}

// A single member is a range of one: a plain value goes on to values, a record to forEach with
// index 0. The overload follows from the member's type at compile time, so a type without a
// SaveStructRecordFunc does not build.
template <class T>
void field(Node& node, const char* name, T& value) {
  SaveStructRecordFunc(node, name, 0, 1, &value);
}

// Chosen for array members. The length comes from the declaration, so all N elements are walked,
// used or not, and a new array size in a struct changes what is saved without any edit here.
template <class T, std::size_t N>
void field(Node& node, const char* name, T (&values)[N]) {
  SaveStructRecordFunc(node, name, 0, static_cast<int>(N), values);
}

}  // namespace

// The field's own name is the name it is saved under.
#define F(member) field(n, #member, r.member)

// The C++ type of a member fixes the stored type: turning an int16_t member into int32_t moves it
// from TYPE_S16 to TYPE_S32 under the same name.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, int8_t* data) {
  values(node, name, first, end, data, Node::TYPE_S8);
}
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, int16_t* data) {
  values(node, name, first, end, data, Node::TYPE_S16);
}
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, int32_t* data) {
  values(node, name, first, end, data, Node::TYPE_S32);
}
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, int64_t* data) {
  values(node, name, first, end, data, Node::TYPE_S64);
}
// Also takes the byte arrays, such as the name of a party set and the reserve buffers; each goes
// in whole as one value.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, uint8_t* data) {
  values(node, name, first, end, data, Node::TYPE_U8);
}
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, uint16_t* data) {
  values(node, name, first, end, data, Node::TYPE_U16);
}
// Bit sets such as found and nakama pass through here as whole 32-bit words; no single bit is
// looked at.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, uint32_t* data) {
  values(node, name, first, end, data, Node::TYPE_U32);
}
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, uint64_t* data) {
  values(node, name, first, end, data, Node::TYPE_U64);
}
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, float* data) {
  values(node, name, first, end, data, Node::TYPE_FLOAT);
}
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, double* data) {
  values(node, name, first, end, data, Node::TYPE_DOUBLE);
}
// char is a type of its own in C++, apart from int8_t and uint8_t, so it needs its own overload
// and has its own stored type.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, char* data) {
  values(node, name, first, end, data, Node::TYPE_CHAR);
}
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, char16_t* data) {
  values(node, name, first, end, data, Node::TYPE_CHAR16);
}
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, bool* data) {
  values(node, name, first, end, data, Node::TYPE_BOOL);
}

// The list for a whole image. F relies on the lambda's parameters being called n and r, here and
// in the lists below. The filler reserved_4 is not listed, so the tree does not carry it.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SAVEDATA* records) {
  forEach(node, name, first, end, records, [](Node& n, SAVEDATA& r) {
    F(save_version);
    F(game_data);
    // All 1000 slots are walked under their slot index, free ones with uid 0 included, so a
    // monster returns to the slot it had.
    F(monster);
    F(wifi_data);
    F(profile_data);
    F(extra_data);
  });
}

// A record of one field still gets its own node: the number is found at save_version, then
// version.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SAVEDATA::SAVE_VERSION* records) {
  forEach(node, name, first, end, records, [](Node& n, SAVEDATA::SAVE_VERSION& r) { F(version); });
}

// Follows the order of the struct, but children are looked up by name and index, not by position.
// Of the filler members only reserve_buffer is listed; those named reserved_ with an offset are
// not. A member added to GAMEDATA is not carried by the tree until it is listed here.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA* records) {
  forEach(node, name, first, end, records, [](Node& n, GAMEDATA& r) {
    F(system);
    F(player);
    F(monster_record);
    F(feat_record);
    F(action_record);
    F(skill_record);
    F(item_record);
    F(partyset_record);
    F(endlessbtl_record);
    F(event_flg);
    F(fld_info);
    F(common_flg);
    F(custommonster_param);
    F(cross_info);
    F(wireless_info);
    F(shop_info);
    F(my_community_info);
    F(introduce_community_info);
    F(community_join_info);
    F(community_entry_info);
    F(convert_info);
    F(key);
    F(equip);
    F(boss_data_info);
    F(qen_user_data);
    F(online_foreign_master);
    F(network_marriage_meeting);
    F(network_present_box);
    F(network_history_list);
    F(end_contents_dungeon);
    F(blue_tooth_swap_data);
    F(operator_information_data);
    F(fast_adventure_info);
    // The spelling is part of the saved format, as with neo_nakama_recored and master_patry below:
    // a corrected name would not match the one in trees written before.
    F(check_tropy_info);
    F(autocoupling_info);
    // When a new member takes bytes from this buffer, the value saved here gets shorter than its
    // 208 bytes, and the new member has a name that earlier trees lack.
    F(reserve_buffer);
  });
}

// Each set is one value of 64 words, not 64 child nodes, as its elements are plain numbers.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::MONSTER_RECORD* records) {
  forEach(node, name, first, end, records, [](Node& n, GAMEDATA::MONSTER_RECORD& r) {
    F(nakama);
    F(encount);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::FEAT_RECORD* records) {
  forEach(node, name, first, end, records, [](Node& n, GAMEDATA::FEAT_RECORD& r) { F(found); });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::ACTION_RECORD* records) {
  forEach(node, name, first, end, records, [](Node& n, GAMEDATA::ACTION_RECORD& r) { F(found); });
}

// level keeps its packing: the word for skills 8 to 15 is saved as it stands, with skill 13 at
// bits 20 to 23. Another packing would change the meaning of saved trees although names and types
// stay the same.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::SKILL_RECORD* records) {
  forEach(node, name, first, end, records, [](Node& n, GAMEDATA::SKILL_RECORD& r) {
    F(found);
    F(level);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::ITEM_RECORD* records) {
  forEach(node, name, first, end, records, [](Node& n, GAMEDATA::ITEM_RECORD& r) {
    F(newFg);
    F(getNew);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::COMMON_FLG* records) {
  forEach(node, name, first, end, records, [](Node& n, GAMEDATA::COMMON_FLG& r) { F(bit_flg); });
}

// The box adds a level of its own: a present is found at network_present_box, then presents with
// an index from 0 to 127.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::NETWORK_PRESENT_BOX* records) {
  forEach(node, name, first, end, records, [](Node& n, GAMEDATA::NETWORK_PRESENT_BOX& r) { F(presents); });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::BLUETOOTH_SWAP_DATA* records) {
  forEach(node, name, first, end, records, [](Node& n, GAMEDATA::BLUETOOTH_SWAP_DATA& r) {
    F(date);
    F(cnt);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GAMEDATA::FAST_ADVENTURE_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, GAMEDATA::FAST_ADVENTURE_INFO& r) {
    F(date);
    F(time);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PARTYSET_RECORD* records) {
  forEach(node, name, first, end, records, [](Node& n, PARTYSET_RECORD& r) {
    F(name);
    F(party);
  });
}

// Lies outside the game record, so the kinds joined at step 0 and at step 1 are in different
// branches: game_data, monster_record, nakama and extra_data, neo_nakama_recored.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, EXTRA_DATA* records) {
  forEach(node, name, first, end, records, [](Node& n, EXTRA_DATA& r) {
    F(cloud_upload_time);
    F(neo_nakama_recored);
    F(reserve_buffer);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CloudUploadTime* records) {
  forEach(node, name, first, end, records, [](Node& n, CloudUploadTime& r) {
    F(year);
    F(month);
    F(day);
    F(hour);
    F(minutes);
    F(seconds);
  });
}

// addZeroDate below writes the same three names by hand. A field added or renamed here must be
// changed there as well, or patched keys lack it.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, DATE_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, DATE_INFO& r) {
    F(year);
    F(month);
    F(day);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, TIME_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, TIME_INFO& r) {
    F(hour);
    F(minute);
    F(second);
    F(padding);
  });
}

// Plain members become values of the monster's node, members of record type open nodes below it.
// The image has 1000 slots, so each field added here is added a thousand times to a full tree.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, MONSTER_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, MONSTER_INFO& r) {
    F(name);
    F(uid);
    F(kind);
    F(step);
    F(sex);
    F(optional_feat);
    F(individual_param);
    F(couple_plus);
    F(guest_flg);
    F(couple_count);
    F(sleep_flg);
    F(prm);
    F(family);
    F(skill);
    F(icon);
    F(favorite_act);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, OPTIONAL_FEAT* records) {
  forEach(node, name, first, end, records, [](Node& n, OPTIONAL_FEAT& r) {
    F(oldFeat);
    F(newFeat);
    F(demeritFeat);
    F(crest_id);
    F(sp_feat);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, INDIVIDUAL_PARAM* records) {
  forEach(node, name, first, end, records, [](Node& n, INDIVIDUAL_PARAM& r) {
    F(param);
    F(padding);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, MONSTER_PARAM* records) {
  forEach(node, name, first, end, records, [](Node& n, MONSTER_PARAM& r) {
    F(hpmax);
    F(mpmax);
    F(hp);
    F(mp);
    F(attack);
    F(defense);
    F(quick);
    F(wise);
    F(level);
    F(padding);
    F(is_const);
    F(tactics);
    F(death);
    F(field_status);
    F(exp);
    F(next_exp);
    F(skill_point);
    F(power);
    F(actSetUse);
    F(equip_info);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, EQUIP_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, EQUIP_INFO& r) {
    F(uid);
    F(item_id);
    F(grade);
    F(effect);
  });
}

// The ancestors are flat fields told apart by a name suffix, and no uid is kept, so the family
// data does not depend on a parent still being in the monster slots.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, MONSTER_FAMILY* records) {
  forEach(node, name, first, end, records, [](Node& n, MONSTER_FAMILY& r) {
    F(kind_papa);
    F(kind_mama);
    F(kind_grandpapa);
    F(kind_grandmama);
    F(kind_great_grandparents);
    F(level_papa);
    F(level_mama);
    F(step_papa);
    F(step_mama);
    F(step_grandpapa);
    F(step_grandmama);
    F(name_papa);
    F(name_mama);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, MONSTER_SKILL* records) {
  forEach(node, name, first, end, records, [](Node& n, MONSTER_SKILL& r) {
    F(id);
    F(value);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Tarno::SYSTEM_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, Tarno::SYSTEM_INFO& r) {
    F(play_time);
    F(monster_uid_cnt);
    F(key_uid_cnt);
    F(equip_uid_cnt);
    F(user_time_offset_seconds);
    F(bgm_volume);
    F(se_volume);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PLAYER_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, PLAYER_INFO& r) {
    F(name);
    F(gold);
    F(deposit);
    F(party);
    F(standby);
    F(item);
    F(menu_item);
    F(plSkill_menu);
    F(battleWinCount);
    F(scoutSuccessCount);
    F(couplingCount);
    F(reqGetMenuItem);
    F(magazine_flg);
    F(shopPartsCount);
    F(toramana_dist);
    F(btlQuickLevel);
    F(playerType);
    F(cooperationCount);
    F(keyGetCount);
    F(keyClearCount);
    F(sendMedalCount);
    F(useSmithCount);
    F(shortcutTag);
    F(keyCreateCount);
    F(crestUseCount);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, ENDLESSBTL_WINS* records) {
  forEach(node, name, first, end, records, [](Node& n, ENDLESSBTL_WINS& r) {
    F(max_winsnum);
    F(last_winsnum);
    F(date_info);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, EVENT_FLG* records) {
  forEach(node, name, first, end, records, [](Node& n, EVENT_FLG& r) {
    F(num_flg);
    F(bit_flg);
    F(guide_flg);
    F(guide_new_flg);
    F(trophy_flg);
    F(trophy_new_flg);
    F(egg_info);
    F(evt_date);
  });
}

// The date is flat here, from second up to year, beside the egg's own fields. DATE_INFO and
// TIME_INFO are not used, so no date node occurs below an egg.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, EGG_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, EGG_INFO& r) {
    F(egg_kind);
    F(adorn1);
    F(adorn2);
    F(adorn3);
    F(exp);
    F(mons_kind);
    F(level);
    F(couple_plus);
    F(skill_id);
    F(_pad);
    F(second);
    F(minute);
    F(hour);
    F(day);
    F(month);
    F(year);
  });
}

// The same type stands in the upload, so one list serves both trees and a field added here goes
// into both.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, FLD_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, FLD_INFO& r) {
    F(worldId);
    F(randSeed);
    F(mapId);
    F(startRoute);
    F(itemRandSeed);
    F(startPosType);
    F(pos);
    F(dir);
    F(time);
    F(fixedTime);
    F(weatherWait);
    F(weatherState);
    F(nextWeatherState);
    F(bgmId);
    F(rangeBgmId);
    F(dizavDecayLevel);
    F(naviData);
    F(fldItemFlg);
    F(fldMnsEncountIdx);
    F(fldMnsEncountFlg);
    F(eventtimer);
    F(eventtimermax);
    F(commontimer);
    F(teraData);
    F(keyUid);
    F(subPlayerClothes);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NAVIMAP_DATA* records) {
  forEach(node, name, first, end, records, [](Node& n, NAVIMAP_DATA& r) {
    F(desert);
    F(water);
    F(snow_ice);
    F(sky);
    F(parasite);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NAVI_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, NAVI_INFO& r) {
    F(cloud_flag);
    F(search_rate);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, TERA_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, TERA_INFO& r) {
    F(visible);
    F(arrival);
    F(move_cnt);
    F(anim_frame);
    F(dedazaduzi_appear);
    F(dedazaduzi_point);
    F(biban_oasis_enter);
    F(gigaserpent_appear);
    F(gigaserpent_point);
    F(gigaserpent_bridge_time);
    F(gigaserpent_levitation_time);
    F(yukiyamammoth_appear);
    F(yukiyamammoth_point);
  });
}

// addZeroCustomParam below writes the same seven names, with 4 elements each for parts_id,
// parts_color and no_parts. The two lists must be changed together.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CUSTOMMONSTER_PARAM* records) {
  forEach(node, name, first, end, records, [](Node& n, CUSTOMMONSTER_PARAM& r) {
    F(parts_id);
    F(parts_color);
    F(no_parts);
    F(character);
    F(kind);
    F(sex);
    F(_a);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CROSS_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, CROSS_INFO& r) {
    F(crossEggInfo);
    F(total_cnt);
    F(battle_cnt);
    F(win_cnt);
    F(lose_cnt);
    F(start_step);
    F(flags);
    F(encount_flags);
    F(boss_serial_id);
    F(padding);
    F(total_cnt_for_pelgrin);
    F(total_cnt_for_vantu);
    F(total_cnt_for_balek);
    F(win_cnt_for_prize);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CROSS_EGG_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, CROSS_EGG_INFO& r) {
    F(offerings);
    F(salutation);
    F(eggKind);
    F(padding);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CROSS_EGG_OFFERING* records) {
  forEach(node, name, first, end, records, [](Node& n, CROSS_EGG_OFFERING& r) {
    F(monsterKind);
    F(sex);
    F(flags);
    F(skillSelect);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIRELESS_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, WIRELESS_INFO& r) {
    F(battle_win);
    F(battle_lose);
    F(battle_draw);
    F(padding);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SHOP_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, SHOP_INFO& r) {
    F(item_list);
    F(service_end);
    F(firstGetWeek);
    F(firstGetTime);
    F(offsetTime);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, DateTimeParameters* records) {
  forEach(node, name, first, end, records, [](Node& n, DateTimeParameters& r) {
    F(year);
    F(month);
    F(day);
    F(week);
    F(hour);
    F(minute);
    F(second);
    F(milliSecond);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, COMMUNITY_MYPACK* records) {
  forEach(node, name, first, end, records, [](Node& n, COMMUNITY_MYPACK& r) {
    F(padding1);
    F(mCode);
    F(mNexID);
    F(mPrincipalID);
    F(mGatheringID);
    F(padding2);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, COMMUNITY_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, COMMUNITY_INFO& r) {
    F(mCode);
    F(mIsPassWord);
    F(padding);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, JOIN_COMMUNITY_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, JOIN_COMMUNITY_INFO& r) {
    F(gid);
    F(last_member_num);
    F(last_matchmake_num);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, COMMUNITY_ENTRY_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, COMMUNITY_ENTRY_INFO& r) {
    F(last_date);
    F(last_time);
    F(entry_count);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CONVERT_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, CONVERT_INFO& r) {
    F(date);
    F(seconds);
    F(mons_cnt);
    F(date_change);
    F(is_first);
    F(padding);
  });
}

// The five kinds of key data, scenario to endcontents, are walked for every key in this order,
// without asking type, so an unused slot has the same fields as a used one. addZeroKeyInfo below
// builds the same subtree by hand for the profiles of the foreign masters: a field added here is
// missing from patched profiles until it is added there.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, KEY_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, KEY_INFO& r) {
    F(uid);
    F(type);
    F(material);
    F(clear);
    F(date);
    F(time);
    F(scenario);
    F(special);
    F(network);
    F(custom);
    F(endcontents);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SCENARIO_KEY_DATA* records) {
  forEach(node, name, first, end, records, [](Node& n, SCENARIO_KEY_DATA& r) {
    F(world_id);
    F(padding);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SPECIAL_KEY_DATA* records) {
  forEach(node, name, first, end, records, [](Node& n, SPECIAL_KEY_DATA& r) {
    F(special_key_id);
    F(padding);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NETWORK_KEY_DATA* records) {
  forEach(node, name, first, end, records, [](Node& n, NETWORK_KEY_DATA& r) {
    F(network_key_id);
    F(level);
    F(symbol_enemy_kind);
    F(enemy_param_id);
    F(prize_param_id);
    F(rare_prize_param_id);
    F(rare_get_probability);
    F(key_name_id);
    F(vivedudiz_type);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CUSTOM_KEY_DATA* records) {
  forEach(node, name, first, end, records, [](Node& n, CUSTOM_KEY_DATA& r) {
    F(first_keyword_id);
    F(second_keyword_id);
    F(level);
    F(rand_seed);
    F(log_name);
    F(log_date);
    F(log_hometown);
    F(log_count);
  });
}

// Close to the custom kind but not the same: kind stands in place of level, dummy_name in place of
// log_name, and log_time in place of log_hometown and log_count.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, END_CONTENTS_KEY_DATA* records) {
  forEach(node, name, first, end, records, [](Node& n, END_CONTENTS_KEY_DATA& r) {
    F(first_keyword_id);
    F(second_keyword_id);
    F(kind);
    F(rand_seed);
    F(dummy_name);
    F(log_date);
    F(log_time);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, BOSS_DATA_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, BOSS_DATA_INFO& r) {
    F(present_id);
    F(marriage_id);
    F(cross_id);
    F(reserve);
  });
}

// stage_num does not limit the walk: stage_data is saved in its full declared size, so entries
// past the count are carried along.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          Corvane::EndContents::DungeonData* records) {
  forEach(node, name, first, end, records, [](Node& n, Corvane::EndContents::DungeonData& r) {
    F(stage_num);
    F(stage_data);
    F(boss_type);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          Corvane::EndContents::StageData* records) {
  forEach(node, name, first, end, records, [](Node& n, Corvane::EndContents::StageData& r) {
    F(middle_boss);
    F(first_keyword_id);
    F(second_keyword_id);
    F(rand_seed);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, CheckTrophyInfo* records) {
  forEach(node, name, first, end, records, [](Node& n, CheckTrophyInfo& r) {
    F(auto_coupling_count);
    F(swap_monster_count);
    F(network_marriage_meeting_count);
    F(change_size_other_to_t);
    F(change_size_t_to_other);
    F(hatched_egg);
    F(size_t_monster_add_count);
    F(endcontents_key_clear_count);
    F(_pad);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, AUTOCOUPLING_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, AUTOCOUPLING_INFO& r) {
    F(monster);
    F(_0);
    F(item);
    F(time);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          AUTOCOUPLING_INFO::COMPENSATION_INFO* records) {
  forEach(node, name, first, end, records, [](Node& n, AUTOCOUPLING_INFO::COMPENSATION_INFO& r) {
    F(id);
    F(rank);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, AUTOCOUPLING_INFO::TIME* records) {
  forEach(node, name, first, end, records, [](Node& n, AUTOCOUPLING_INFO::TIME& r) {
    F(second);
    F(minute);
    F(hour);
    F(day);
    F(month);
    F(year);
  });
}

// The 5 filler bytes that follow this record in GAMEDATA are not listed there, so the tree ends
// with is_reregistered.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, QenUserData* records) {
  forEach(node, name, first, end, records, [](Node& n, QenUserData& r) {
    F(uuid);
    F(friend_code);
    F(friend_code_for_display);
    F(support_code);
    F(is_reregistered);
  });
}

namespace Fm = Corvane::OnlineForeignMaster::Data;

// eachProfile below follows these four names by hand to reach the profiles. Renaming one, or
// adding a fifth holder of a profile, needs the same change there, or the patches pass it by.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Fm::Save* records) {
  forEach(node, name, first, end, records, [](Node& n, Fm::Save& r) {
    F(player);
    F(other_players);
    F(official_npc);
    F(invitation_master);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Fm::Player* records) {
  forEach(node, name, first, end, records, [](Node& n, Fm::Player& r) {
    F(profile);
    F(record);
  });
}

// The patches below bring earlier profiles to this list: the first function adds key_info and
// avatar_type to key_get_count, the second change_looks to dummy_param. A further field added here
// is in no earlier tree, so it needs a patch of its own in the same manner.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Fm::Profile* records) {
  forEach(node, name, first, end, records, [](Node& n, Fm::Profile& r) {
    F(name);
    F(fame_point);
    F(play_sec);
    F(monster_nakama);
    F(free_comment);
    F(trophy);
    F(key_info);
    F(number_of_won);
    F(stage_point);
    F(ranking);
    F(highest_ranking);
    F(danbattle_of_won);
    F(party);
    F(avatar_type);
    F(clothes_id);
    F(battle_win_count);
    F(coupling_count);
    F(key_get_count);
    F(change_looks);
    F(master_of_won);
    F(custom_param);
    F(wifi_battle_free_comment);
    F(dummy_param);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Fm::Party* records) {
  forEach(node, name, first, end, records, [](Node& n, Fm::Party& r) {
    F(party_monster_infos);
    F(standby_monster_infos);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Fm::Record* records) {
  forEach(node, name, first, end, records, [](Node& n, Fm::Record& r) {
    F(number_of_won);
    F(number_of_battle);
    F(official_npc_historys);
    F(updated_unix_time);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Fm::OfficialNpcHistory* records) {
  forEach(node, name, first, end, records, [](Node& n, Fm::OfficialNpcHistory& r) {
    F(unique_id);
    F(updated_unix_time);
    F(is_won);
    F(entry_count);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Fm::OtherPlayer* records) {
  forEach(node, name, first, end, records, [](Node& n, Fm::OtherPlayer& r) {
    F(profile);
    F(is_battled);
    F(is_won);
  });
}

// Puts other_player between the npc and its profile, which makes this path one node longer than
// the others in eachProfile.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, Fm::OfficialNpc* records) {
  forEach(node, name, first, end, records, [](Node& n, Fm::OfficialNpc& r) {
    F(unique_id);
    F(avatar_id);
    F(entry_count);
    F(reward_monster_kind);
    F(other_player);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NetworkMarriageMeetingSaveData* records) {
  forEach(node, name, first, end, records, [](Node& n, NetworkMarriageMeetingSaveData& r) {
    F(is_marriaged);
    F(monsters);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NetworkMarriageMeetingMonsters* records) {
  forEach(node, name, first, end, records, [](Node& n, NetworkMarriageMeetingMonsters& r) { F(monster); });
}

// Not the shape of a MONSTER_INFO: the parameters are flat, and the names differ, as with max_hp
// here and hpmax in MONSTER_PARAM, so nodes of the one cannot be read as the other.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NetworkMarriageMeetingMonster* records) {
  forEach(node, name, first, end, records, [](Node& n, NetworkMarriageMeetingMonster& r) {
    F(name);
    F(kind);
    F(plus);
    F(sex);
    F(level);
    F(max_hp);
    F(max_mp);
    F(attack);
    F(defense);
    F(quick);
    F(wise);
    F(skill);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NetworkPresent* records) {
  forEach(node, name, first, end, records, [](Node& n, NetworkPresent& r) {
    F(item_id);
    F(num);
    F(message_header);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, NetworkHistory* records) {
  forEach(node, name, first, end, records, [](Node& n, NetworkHistory& r) {
    F(user_id);
    F(user_name);
  });
}

// The last five bytes of a notice, from reserved_20227 on, are not listed, in line with the
// constructor of GAMEDATA, which leaves them alone. All 50 notices are walked, read or not.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, OperatorInformationData* records) {
  forEach(node, name, first, end, records, [](Node& n, OperatorInformationData& r) {
    F(begin_date_time);
    F(end_date_time);
    F(is_read);
    F(is_force);
    F(category);
    F(title);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PRESENT_BTL_LAST_PLAY_DATE* records) {
  forEach(node, name, first, end, records, [](Node& n, PRESENT_BTL_LAST_PLAY_DATE& r) {
    F(year);
    F(month);
    F(day);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PRESENT_KEY_LAST_PLAY_DATE* records) {
  forEach(node, name, first, end, records, [](Node& n, PRESENT_KEY_LAST_PLAY_DATE& r) {
    F(year);
    F(month);
    F(day);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PRESENT_KEY_DATE_TIME* records) {
  forEach(node, name, first, end, records, [](Node& n, PRESENT_KEY_DATE_TIME& r) {
    F(year);
    F(month);
    F(day);
    F(hour);
    F(min);
    F(sec);
  });
}

// Serves the image and the upload alike, as both hold this type under the name wifi_data. It lists
// no marriage_data, the child that wiFiDataSavePatch3 removes.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFIDATA* records) {
  forEach(node, name, first, end, records, [](Node& n, WIFIDATA& r) {
    F(qen_friendcode);
    F(anybody_result);
    F(friend_result);
    F(anybody_dan_result);
    F(dan_stage_info);
    F(gp_entry_status);
    F(gp_ranking_entry_status);
    F(gp_grade_ranking_record);
    F(gp_limit_ranking_record);
    F(master_patry);
    F(offset_time);
    F(largest_serial_id);
    F(gp_update_date);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, QenFriendCode* records) {
  forEach(node, name, first, end, records, [](Node& n, QenFriendCode& r) { F(code); });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_BTL_TYPE* records) {
  forEach(node, name, first, end, records, [](Node& n, WIFI_BTL_TYPE& r) {
    F(win);
    F(lose);
    F(draw);
    F(history);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_DAN_STAGE* records) {
  forEach(node, name, first, end, records, [](Node& n, WIFI_DAN_STAGE& r) {
    F(point);
    F(dan_stage);
    F(padding_8);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_GP_ENTRY_STATUS* records) {
  forEach(node, name, first, end, records, [](Node& n, WIFI_GP_ENTRY_STATUS& r) {
    F(mDefUserData);
    F(mIsGetMemberesPresent);
    F(mIsChangeLegacy_Action);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_GP_ENTRY_STATUS::DefUserData* records) {
  forEach(node, name, first, end, records, [](Node& n, WIFI_GP_ENTRY_STATUS::DefUserData& r) {
    F(mIsValid);
    F(mTeamName);
    F(mCountry);
    F(mHometown);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_GP_RANKING_ENTRY_STATUS* records) {
  forEach(node, name, first, end, records, [](Node& n, WIFI_GP_RANKING_ENTRY_STATUS& r) {
    F(mIsContestOnceResultUploadEnd);
    F(mIsChangeLegacy_Register);
    F(mIsOnceRegisterEnd);
    F(IsFirstAggregateEnd);
    F(mIsGetReward);
    F(mIsGetContestPrizeOnly);
    F(mIsGet1DayPrize);
    F(mServerProcDate);
    F(mContestTimes);
    F(mContestCountTimes);
    F(mContestCountTimesForMembers);
    F(mTodayInfo);
    F(mIsAwayCheckDifferenceExist);
    F(mAwayCheckBonusScore);
    F(mPrevScore);
  });
}

// Types declared inside another struct need an overload of their own too; it is found by the
// member's type, not by the nesting.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo* records) {
  forEach(node, name, first, end, records, [](Node& n, WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo& r) {
    F(mIsBattleEntry);
    F(mIsBattleEnd);
    F(mBattleWinNum);
    F(mBattleCount);
    F(mUserData);
    F(mMaster);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo::Master* records) {
  forEach(node, name, first, end, records, [](Node& n, WIFI_GP_RANKING_ENTRY_STATUS::TodayInfo::Master& r) {
    F(mStoredMonster);
    F(mBtlRet);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          WIFI_GP_RANKING_ENTRY_STATUS::PrevScore* records) {
  forEach(node, name, first, end, records, [](Node& n, WIFI_GP_RANKING_ENTRY_STATUS::PrevScore& r) {
    F(mIsUpdateNow);
    F(mIsValid);
    F(mGradeKind);
    F(mWorldOrder);
    F(mHometownOrder);
    F(mWinCount);
    F(mLoseCount);
    F(mWinPoint);
    F(mPowerPoint);
    F(mMonsterPoint);
    F(mEvaluationPoint);
    F(mBonus);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, GpMenuUserDataStruct* records) {
  forEach(node, name, first, end, records, [](Node& n, GpMenuUserDataStruct& r) {
    F(mTeamName);
    F(mCountry);
    F(mHometown);
    F(mMember);
    F(mCustomParam);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SynGameWiFiStoredMonster* records) {
  forEach(node, name, first, end, records, [](Node& n, SynGameWiFiStoredMonster& r) {
    F(header);
    F(monster_team);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SynGameWiFiOpponentHeader* records) {
  forEach(node, name, first, end, records, [](Node& n, SynGameWiFiOpponentHeader& r) { F(user_info); });
}

// Shares ten names with WIFI_OPPONENT_HEADER below, such as grade, order and date, but has ID,
// area and place where that one has hometownid and the figure fields, so their nodes cannot be
// exchanged.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SynGameWiFiOpponentHeader::DATA* records) {
  forEach(node, name, first, end, records, [](Node& n, SynGameWiFiOpponentHeader::DATA& r) {
    F(ID);
    F(grade);
    F(area);
    F(place);
    F(order);
    F(point);
    F(custom_param);
    F(team);
    F(beginner);
    F(use_figure);
    F(avatar_id);
    F(cloth);
    F(date);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, SynGameWiFiDateInfo* records) {
  forEach(node, name, first, end, records, [](Node& n, SynGameWiFiDateInfo& r) {
    F(year);
    F(month);
    F(day);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WiFiGPMonsterTeam* records) {
  forEach(node, name, first, end, records, [](Node& n, WiFiGPMonsterTeam& r) { F(monster); });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_GP_RANKING_RECORD* records) {
  forEach(node, name, first, end, records, [](Node& n, WIFI_GP_RANKING_RECORD& r) {
    F(mIsValid);
    F(mDidGetRunnerUp);
    F(mCurWinNum);
    F(mCurLoseNum);
    F(mCurTotalPoint);
    F(mBestWorldOrder);
    F(mCurEntryTimes);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_OPPONENT_HEADER* records) {
  forEach(node, name, first, end, records, [](Node& n, WIFI_OPPONENT_HEADER& r) {
    F(grade);
    F(hometownid);
    F(order);
    F(point);
    F(custom_param);
    F(team);
    F(beginner);
    F(use_figure);
    F(avatar_id);
    F(cloth);
    F(date);
    F(figure_data);
    F(is_figure_data);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_MASTER_PARTY* records) {
  forEach(node, name, first, end, records, [](Node& n, WIFI_MASTER_PARTY& r) {
    F(header);
    F(monster);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WIFI_MARRIAGE_DATA* records) {
  forEach(node, name, first, end, records, [](Node& n, WIFI_MARRIAGE_DATA& r) {
    F(mIsValid);
    F(mIsMarried);
    F(mGetBossID);
    F(mMonster);
    F(mPrevTimeOffset);
    F(mPrevTime);
    F(mPrevDataTime);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end,
                          Corvane::ChangeCode::DummyFigStoreData* records) {
  forEach(node, name, first, end, records, [](Node& n, Corvane::ChangeCode::DummyFigStoreData& r) { F(data); });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PROFILE_DATA* records) {
  forEach(node, name, first, end, records, [](Node& n, PROFILE_DATA& r) {
    F(playersPersonalData);
    F(profile_pool);
    F(figData_player);
    F(figData_pool);
    F(transferableIdInTimingWhichWroteSendData);
    F(npcIdStock);
    F(sendKeyInfo);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PROFILE_PERSONAL_DATA* records) {
  forEach(node, name, first, end, records, [](Node& n, PROFILE_PERSONAL_DATA& r) {
    F(masterTypeSecond);
    F(hometown);
    F(avatarKind);
    F(masterType);
    F(trophy);
    F(clothes);
  });
}

// Results are flat here, as in wifi_win, wifi_lose and wifi_draw, while WIFI_BTL_TYPE keeps win,
// lose and draw in a node of their own.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PROFILE_ENTRY* records) {
  forEach(node, name, first, end, records, [](Node& n, PROFILE_ENTRY& r) {
    F(pname_c8);
    F(playtime);
    F(gold);
    F(libraryRate);
    F(personalData);
    F(partyMonster);
    F(custommonster_param);
    F(library);
    F(cross_counter);
    F(masterTournament_win);
    F(masterTournament_lose);
    F(masterTournament_point);
    F(masterTournament_times);
    F(themeTournament_win);
    F(themeTournament_lose);
    F(themeTournament_point);
    F(themeTournament_times);
    F(bestRank_ultimate);
    F(bestRank_theme);
    F(wifi_win);
    F(wifi_lose);
    F(wifi_draw);
    F(wireless_win);
    F(wireless_lose);
    F(wireless_draw);
    F(passing_win);
    F(passing_lose);
    F(passing_draw);
    F(trophy_gold);
    F(trophy_silver);
    F(trophy_bronze);
    F(keyGetCount);
    F(keyClearCount);
    F(battleWinCount);
    F(cooperationCount);
    F(scoutSuccessCount);
    F(couplingCount);
    F(dan_stage_info);
    F(log);
    F(sendCount);
    F(flags);
    F(community);
    F(sendKeyInfo);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PROFILE_LIBRARY* records) {
  forEach(node, name, first, end, records, [](Node& n, PROFILE_LIBRARY& r) {
    F(type);
    F(exclude_secret_type);
    F(skill);
    F(action);
    F(feat);
    F(item);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PROFILE_MONSTER_TYPE_NUM* records) {
  forEach(node, name, first, end, records, [](Node& n, PROFILE_MONSTER_TYPE_NUM& r) {
    F(slime);
    F(dragon);
    F(natural);
    F(evilbeast);
    F(material);
    F(devil);
    F(zombie);
    F(unknown);
  });
}

void SaveStructRecordFunc(Node& node, const char* name, int first, int end, PROFILE_SEND_LOG* records) {
  forEach(node, name, first, end, records, [](Node& n, PROFILE_SEND_LOG& r) {
    F(dateTime);
    F(hometown);
    F(name);
  });
}

// game_data has the same name as in a whole image but fewer fields, so the two branches must not
// be taken for each other.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WiFiUploadSaveData* records) {
  forEach(node, name, first, end, records, [](Node& n, WiFiUploadSaveData& r) {
    F(game_data);
    F(wifi_data);
  });
}

// Twelve of the GAMEDATA fields under the same names, each handled by the same overload as there,
// so a node such as player has one shape in both trees. The two fillers of the struct are not
// listed.
void SaveStructRecordFunc(Node& node, const char* name, int first, int end, WiFiUploadSaveData::DATA* records) {
  forEach(node, name, first, end, records, [](Node& n, WiFiUploadSaveData::DATA& r) {
    F(system);
    F(player);
    F(monster_record);
    F(feat_record);
    F(skill_record);
    F(item_record);
    F(endlessbtl_record);
    F(event_flg);
    F(fld_info);
    F(cross_info);
    F(wireless_info);
    F(shop_info);
  });
}

#undef F

}  // namespace SaveStructFunc

namespace Corvane {

namespace {

using Node = Vop::VersionSaveNode;

// Counts elements, not bytes, and holds for every wifi_battle_free_comment a patch adds, on the
// game record and on the profiles alike.
constexpr int kFreeCommentLength = 92;
constexpr int kDummyParamCount = 10;

// One value to add: its name and its number of elements, 1 for a single value.
struct ZeroValue {
  const char* name;
  int count;
};

// Adds count zeros under one name; count must be at least 1. They are TYPE_S32 for every field,
// whatever type the lists above give it.
void addZeros(Node& node, const char* name, int count) {
  const int32_t zero = 0;
  // The last argument is count - 1: 0 for a single value, 11 for the 12 elements of log_name.
  node.PrivateAddValue(name, &zero, Node::TYPE_S32, count - 1);
}

// Like openChild but without asking the mode, so a patch tries to add its nodes in a save opened
// for reading as well. A child that is there already is taken over.
Node addChild(Node& parent, const char* name) {
  Node child = parent.AddChild(name);
  return child.IsEmpty() ? parent.GetChild(name) : child;
}

Node addZeroChild(Node& parent, const char* name, std::initializer_list<ZeroValue> values) {
  Node child = addChild(parent, name);
  for (const ZeroValue& v : values) addZeros(child, v.name, v.count);
  return child;
}

void addZeroDate(Node& parent, const char* name) {
  addZeroChild(parent, name, {{"year", 1}, {"month", 1}, {"day", 1}});
}

// The names are literals here, so the compiler does not notice when they differ from the TIME_INFO
// list; padding is a listed field there and is needed too.
void addZeroTime(Node& parent, const char* name) {
  addZeroChild(parent, name, {{"hour", 1}, {"minute", 1}, {"second", 1}, {"padding", 1}});
}

// The fields the KEY_INFO writer gives, every one of them 0.
void addZeroKeyInfo(Node& profile) {
  Node key = addZeroChild(profile, "key_info", {{"uid", 1}, {"type", 1}, {"material", 1}, {"clear", 1}});
  addZeroDate(key, "date");
  addZeroTime(key, "time");
  addZeroChild(key, "scenario", {{"world_id", 1}, {"padding", 2}});
  addZeroChild(key, "special", {{"special_key_id", 1}, {"padding", 2}});
  addZeroChild(key, "network",
               {{"network_key_id", 1},
                {"level", 1},
                {"symbol_enemy_kind", 1},
                {"enemy_param_id", 4},
                {"prize_param_id", 1},
                {"rare_prize_param_id", 1},
                {"rare_get_probability", 1},
                {"key_name_id", 1},
                {"vivedudiz_type", 1}});
  Node custom = addZeroChild(
      key, "custom", {{"first_keyword_id", 1}, {"second_keyword_id", 1}, {"level", 1}, {"rand_seed", 1}, {"log_name", 12}});
  // Keeps the order of the CUSTOM_KEY_DATA list, where the date comes before the last two values;
  // these therefore stand apart from the braces above.
  addZeroDate(custom, "log_date");
  addZeros(custom, "log_hometown", 1);
  addZeros(custom, "log_count", 1);
  Node endcontents = addZeroChild(
      key, "endcontents", {{"first_keyword_id", 1}, {"second_keyword_id", 1}, {"kind", 1}, {"rand_seed", 1}, {"dummy_name", 12}});
  addZeroDate(endcontents, "log_date");
  addZeroTime(endcontents, "log_time");
}

// Follows the CUSTOMMONSTER_PARAM list: seven values with 4 + 4 + 4 + 1 + 1 + 1 + 1 = 16 zeros.
void addZeroCustomParam(Node& profile) {
  addZeroChild(profile, "custom_param",
               {{"parts_id", 4}, {"parts_color", 4}, {"no_parts", 4}, {"character", 1}, {"kind", 1}, {"sex", 1}, {"_a", 1}});
}

// The profile nodes of the foreign-masters section of a game record.
template <class Step>
void eachProfile(Node& gameData, Step step) {
  // These are lookups: no missing node is created. The step runs for a missing profile too and
  // must return on an empty one, as both profile functions do.
  Node section = gameData.GetChild("online_foreign_master");
  // Kept in a named variable because step takes a Node&, to which a temporary cannot bind.
  Node player = section.GetChild("player").GetChild("profile");
  step(player);
  // With the player, the npc and the invited master this makes 1 + 10 + 1 + 1 = 13 profiles per
  // game record.
  for (int i = 0; i < 10; ++i) {
    Node other = section.GetChild("other_players", i).GetChild("profile");
    step(other);
  }
  Node npc = section.GetChild("official_npc").GetChild("other_player").GetChild("profile");
  step(npc);
  Node invited = section.GetChild("invitation_master").GetChild("profile");
  step(invited);
}

}  // namespace

// The profile part of patch 2. It answers 1 in every case, as do the other patches here, so the
// result does not tell whether anything was changed.
int onlineForeignMasterProfileFunc1(Vop::VersionSaveNode& profile) {
  if (profile.IsEmpty()) return 1;
  // Dropped without a copy: nothing of custom_key goes over into key_info, which starts as all
  // zeros.
  profile.RemoveChild("custom_key");
  addZeroKeyInfo(profile);
  for (const char* name : {"avatar_type", "clothes_id", "battle_win_count", "coupling_count", "key_get_count"}) {
    addZeros(profile, name, 1);
  }
  return 1;
}

// The profile part of patch 3, for a profile that has been through the first function: it adds
// just the later fields, so one that skipped the first would still lack key_info and the five
// values added there.
int onlineForeignMasterProfileFunc2(Vop::VersionSaveNode& profile) {
  if (profile.IsEmpty()) return 1;
  addZeros(profile, "change_looks", 1);
  addZeros(profile, "master_of_won", 1);
  addZeroCustomParam(profile);
  // The same function that patch 2 uses on the game record, so the text has 92 elements in both
  // places.
  WiFiBattleFreeCommentFunc1(profile);
  addZeros(profile, "dummy_param", kDummyParamCount);
  return 1;
}

// Works on either kind of node: patch 2 calls it for the game record, the second profile function
// for a profile. An empty node is left alone.
int WiFiBattleFreeCommentFunc1(Vop::VersionSaveNode& node) {
  if (!node.IsEmpty()) addZeros(node, "wifi_battle_free_comment", kFreeCommentLength);
  return 1;
}

int WiFiBattleFreeCommentFunc2(Vop::VersionSaveNode& node) {
  node.RemoveValue("wifi_battle_free_comment");
  return 1;
}

// Removes the whole branch with all that lies below it; no part of it is kept elsewhere.
int WiFiDataMarriageDataFunc1(Vop::VersionSaveNode& node) {
  node.RemoveChild("marriage_data");
  return 1;
}

// Adds the key data and five single values to the profiles, and the free comment to the game
// record itself. Without a GameData node nothing is done. That name is a literal and differs from
// the game_data that F gives inside a whole image, so the root handed in must hold its game record
// directly under GameData.
int gameDataSavePatch2(Vop::VersionSaveNode& root) {
  Node gameData = root.GetChild("GameData");
  if (gameData.IsEmpty()) return 1;
  eachProfile(gameData, [](Node& profile) { onlineForeignMasterProfileFunc1(profile); });
  // The GAMEDATA list names no such field, so that list does not read the value put here; patch 3
  // takes it away again.
  WiFiBattleFreeCommentFunc1(gameData);
  return 1;
}

// Must come after patch 2: run the other way round, the free comment that patch 2 adds would stay
// on the game record.
int gameDataSavePatch3(Vop::VersionSaveNode& root) {
  Node gameData = root.GetChild("GameData");
  if (gameData.IsEmpty()) return 1;
  eachProfile(gameData, [](Node& profile) { onlineForeignMasterProfileFunc2(profile); });
  // The text moves in place but not in content: each profile starts with 92 zeros, and what stood
  // on the game record is dropped.
  WiFiBattleFreeCommentFunc2(gameData);
  return 1;
}

// Touches the branch under WifiData alone. The game record has a patch 3 of its own, so a save
// with both branches needs both functions.
int wiFiDataSavePatch3(Vop::VersionSaveNode& root) {
  Node wifiData = root.GetChild("WifiData");
  WiFiDataMarriageDataFunc1(wifiData);
  return 1;
}

}  // namespace Corvane
