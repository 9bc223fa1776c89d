/*
 * Lays out monsters, keys, profiles and dates for transfer, with one function per record serving
 * both directions. A Processor either writes a value or reads into it, so the order of the calls
 * is itself the format, and a change to it has to reach both ends. Records nest by calling each
 * other: a profile processes its key and party, a party its monsters, a monster its feats,
 * parameters, family and skills. KEY_INFO alone branches on its own data, choosing a payload by
 * its type byte.
 */
#include "GameData/WireLayouts.h"

using Serialize::Processor;
using Scope = Serialize::Log::ScopeIndent;

namespace {

// Matches case 4 in KEY_INFO::process, the one that transfers custom. The two have to change
// together, or a profile would go out with a different payload or none.
constexpr uint8_t kCustomKeyType = 4;

// The helpers in this namespace serve records that travel here only inside a MONSTER_INFO. Scope
// is a named object, so it lives to the end of the function and encloses nested records as well.
void processOptionalFeat(Processor& p, OPTIONAL_FEAT& f) {
  Scope scope(p, "OPTIONAL_FEAT");
  Serialize::process(p, f.oldFeat);
  Serialize::process(p, f.newFeat);
  Serialize::process(p, f.demeritFeat);
  Serialize::process(p, f.crest_id);
  Serialize::process(p, f.sp_feat);
}

void processIndividualParam(Processor& p, INDIVIDUAL_PARAM& ip) {
  Scope scope(p, "INDIVIDUAL_PARAM");
  Serialize::process(p, ip.param);
}

// Reserved members are transferred like the others because they take up room in the stream. If one
// side left out reserved_7, the values after it would be read from the wrong place.
void processEquipInfo(Processor& p, EQUIP_INFO& e) {
  Scope scope(p, "EQUIP_INFO");
  Serialize::process(p, e.uid);
  Serialize::process(p, e.item_id);
  Serialize::process(p, e.grade);
  Serialize::process(p, e.reserved_7);
  Serialize::process(p, e.effect);
  Serialize::process(p, e.reserved_11);
}

// A member that is not listed does not travel. Listing a new one lengthens each monster and,
// through the two party rows, a profile eight times over.
void processMonsterParam(Processor& p, MONSTER_PARAM& m) {
  Scope scope(p, "MONSTER_PARAM");
  Serialize::process(p, m.hpmax);
  Serialize::process(p, m.mpmax);
  Serialize::process(p, m.hp);
  Serialize::process(p, m.mp);
  Serialize::process(p, m.attack);
  Serialize::process(p, m.defense);
  Serialize::process(p, m.quick);
  Serialize::process(p, m.wise);
  Serialize::process(p, m.level);
  Serialize::process(p, m.reserved_17);
  Serialize::process(p, m.tactics);
  Serialize::process(p, m.death);
  Serialize::process(p, m.field_status);
  Serialize::process(p, m.reserved_23);
  Serialize::process(p, m.exp);
  Serialize::process(p, m.next_exp);
  Serialize::process(p, m.skill_point);
  Serialize::process(p, m.power);
  Serialize::process(p, m.actSetUse);
  Serialize::process(p, m.reserved_52);
  processEquipInfo(p, m.equip_info);
}

void processMonsterFamily(Processor& p, MONSTER_FAMILY& f) {
  Scope scope(p, "MONSTER_FAMILY");
  Serialize::process(p, f.kind_papa);
  Serialize::process(p, f.kind_mama);
  Serialize::process(p, f.kind_grandpapa);
  Serialize::process(p, f.kind_grandmama);
  Serialize::process(p, f.kind_great_grandparents);
  Serialize::process(p, f.level_papa);
  Serialize::process(p, f.level_mama);
  Serialize::process(p, f.step_papa);
  Serialize::process(p, f.step_mama);
  Serialize::process(p, f.step_grandpapa);
  Serialize::process(p, f.step_grandmama);
  Serialize::process(p, f.name_papa);
  Serialize::process(p, f.name_mama);
}

void processMonsterSkill(Processor& p, MONSTER_SKILL& s) {
  Scope scope(p, "MONSTER_SKILL");
  Serialize::process(p, s.id);
  Serialize::process(p, s.value);
}

}  // namespace

namespace Serialize {

// A specialization has to be declared before its first use, which WireLayouts.h does for its
// callers.
template <>
void process(Processor& p, MONSTER_INFO& m) {
  Scope scope(p, "MONSTER_INFO");
  process(p, m.name);
  process(p, m.uid);
  process(p, m.kind);
  process(p, m.step);
  process(p, m.sex);
  processOptionalFeat(p, m.optional_feat);
  processIndividualParam(p, m.individual_param);
  process(p, m.couple_plus);
  process(p, m.guest_flg);
  process(p, m.couple_count);
  process(p, m.sleep_flg);
  processMonsterParam(p, m.prm);
  processMonsterFamily(p, m.family);
  // No element count is transferred, so both sides depend on skill having the same length.
  for (MONSTER_SKILL& s : m.skill) processMonsterSkill(p, s);
  process(p, m.icon);
  process(p, m.favorite_act);
}

template <>
void process(Processor& p, DATE_INFO& d) {
  Scope scope(p, "DATE_INFO");
  process(p, d.year);
  process(p, d.month);
  process(p, d.day);
}

template <>
void process(Processor& p, CUSTOM_KEY_DATA& k) {
  Scope scope(p, "CUSTOM_KEY_DATA");
  process(p, k.first_keyword_id);
  process(p, k.second_keyword_id);
  process(p, k.level);
  process(p, k.reserved_3);
  process(p, k.rand_seed);
  process(p, k.log_name);
  process(p, k.log_date);
  process(p, k.log_hometown);
  process(p, k.log_count);
}

// The two rows together hold eight monsters: 8 times 356 bytes make the 2,848 of a party, with no
// room for a count between or in front of them.
template <>
void process(Processor& p, Corvane::OnlineForeignMaster::Data::Party& party) {
  Scope scope(p, "Party");
  process(p, party.party_monster_infos);
  process(p, party.standby_monster_infos);
}

template <>
void process(Processor& p, Corvane::OnlineForeignMaster::Data::Profile& v) {
  Scope scope(p, "Profile");
  process(p, v.name);
  process(p, v.fame_point);
  process(p, v.play_sec);
  process(p, v.monster_nakama);
  process(p, v.free_comment);
  process(p, v.trophy);
  // Changes the caller's record even when writing. With type 4 in place, KEY_INFO::process sends
  // the custom payload whatever key the profile held before. When reading, the type byte from the
  // stream replaces this value before the payload is chosen.
  v.key_info.type = kCustomKeyType;
  process(p, v.key_info);
  process(p, v.number_of_won);
  process(p, v.stage_point);
  process(p, v.ranking);
  process(p, v.highest_ranking);
  process(p, v.danbattle_of_won);
  process(p, v.party);
  process(p, v.avatar_type);
  process(p, v.clothes_id);
  process(p, v.battle_win_count);
  process(p, v.coupling_count);
  process(p, v.key_get_count);
  process(p, v.change_looks);
  process(p, v.master_of_won);
  process(p, v.custom_param);
  process(p, v.wifi_battle_free_comment);
  process(p, v.dummy_param);
}

template <>
void process(Processor& p, Corvane::OnlineForeignMaster::Data::OfficialNpc& v) {
  Scope scope(p, "OfficialNpc");
  process(p, v.unique_id);
  // A 32-bit copy, since passing avatar_id itself would transfer it at its own width. When
  // writing, the copy carries the member's value out; when reading, its first value is
  // overwritten.
  uint32_t avatar = v.avatar_id;
  process(p, avatar);
  // Keeps the low 16 bits: 7 is stored as 7, and so is 65,543 (65,536 + 7). When writing, the
  // member is left alone.
  if (p.isReading()) v.avatar_id = static_cast<uint16_t>(avatar);
  process(p, v.reward_monster_kind);
  process(p, v.other_player.profile);
}

}  // namespace Serialize

void TIME_INFO::process(Processor& p) {
  Scope scope(p, "TIME_INFO");
  // The call is qualified because the member process() hides the free function of that name inside
  // the class; an unqualified call with two arguments would not compile. The same holds for the
  // members below.
  Serialize::process(p, hour);
  Serialize::process(p, minute);
  Serialize::process(p, second);
}

void CUSTOMMONSTER_PARAM::process(Processor& p) {
  Scope scope(p, "CUSTOMMONSTER_PARAM");
  Serialize::process(p, parts_id);
  Serialize::process(p, parts_color);
  Serialize::process(p, no_parts);
  Serialize::process(p, character);
  Serialize::process(p, kind);
  Serialize::process(p, sex);
}

void WIRELESS_INFO::process(Processor& p) {
  Scope scope(p, "WIRELESS_INFO");
  Serialize::process(p, battle_win);
  Serialize::process(p, battle_lose);
  Serialize::process(p, battle_draw);
}

void PROFILE_PERSONAL_DATA::process(Processor& p) {
  Scope scope(p, "PROFILE_PERSONAL_DATA");
  // The order is not the one the names suggest: masterTypeSecond goes first and masterType fourth.
  // Sorting them on one side only would mix up the values.
  Serialize::process(p, masterTypeSecond);
  Serialize::process(p, hometown);
  Serialize::process(p, avatarKind);
  Serialize::process(p, masterType);
  Serialize::process(p, trophy);
  Serialize::process(p, clothes);
}

void PROFILE_MONSTER_TYPE_NUM::process(Processor& p) {
  Scope scope(p, "PROFILE_MONSTER_TYPE_NUM");
  Serialize::process(p, slime);
  Serialize::process(p, dragon);
  Serialize::process(p, natural);
  Serialize::process(p, evilbeast);
  Serialize::process(p, material);
  Serialize::process(p, devil);
  Serialize::process(p, zombie);
  Serialize::process(p, unknown);
}

void PROFILE_LIBRARY::process(Processor& p) {
  Scope scope(p, "PROFILE_LIBRARY");
  Serialize::process(p, type);
  Serialize::process(p, exclude_secret_type);
  Serialize::process(p, skill);
  Serialize::process(p, action);
  Serialize::process(p, feat);
  Serialize::process(p, item);
}

void WIFI_DAN_STAGE::process(Processor& p) {
  Scope scope(p, "WIFI_DAN_STAGE");
  Serialize::process(p, point);
  Serialize::process(p, dan_stage);
}

void COMMUNITY_INFO::process(Processor& p) {
  Scope scope(p, "COMMUNITY_INFO");
  Serialize::process(p, mCode);
  Serialize::process(p, mIsPassWord);
}

void PROFILE_SEND_LOG::process(Processor& p) {
  Scope scope(p, "PROFILE_SEND_LOG");
  Serialize::process(p, dateTime);
  Serialize::process(p, hometown);
  Serialize::process(p, name);
}

void SCENARIO_KEY_DATA::process(Processor& p) {
  Scope scope(p, "SCENARIO_KEY_DATA");
  Serialize::process(p, world_id);
  Serialize::process(p, reserved_1);
}

void SPECIAL_KEY_DATA::process(Processor& p) {
  Scope scope(p, "SPECIAL_KEY_DATA");
  Serialize::process(p, special_key_id);
  Serialize::process(p, reserved_1);
}

void NETWORK_KEY_DATA::process(Processor& p) {
  Scope scope(p, "NETWORK_KEY_DATA");
  Serialize::process(p, network_key_id);
  Serialize::process(p, level);
  Serialize::process(p, symbol_enemy_kind);
  Serialize::process(p, enemy_param_id);
  Serialize::process(p, prize_param_id);
  Serialize::process(p, rare_prize_param_id);
  Serialize::process(p, rare_get_probability);
  Serialize::process(p, reserved_17);
  Serialize::process(p, key_name_id);
  Serialize::process(p, vivedudiz_type);
}

// Starts like CUSTOM_KEY_DATA, with two keyword ids, one more value, reserved_3 and rand_seed, but
// ends differently: dummy_name, log_date and log_time against log_name, log_date, log_hometown and
// log_count. One cannot be read as the other.
void END_CONTENTS_KEY_DATA::process(Processor& p) {
  Scope scope(p, "END_CONTENTS_KEY_DATA");
  Serialize::process(p, first_keyword_id);
  Serialize::process(p, second_keyword_id);
  Serialize::process(p, kind);
  Serialize::process(p, reserved_3);
  Serialize::process(p, rand_seed);
  Serialize::process(p, dummy_name);
  Serialize::process(p, log_date);
  Serialize::process(p, log_time);
}

// Seven common members come first, then at most one payload, so the length varies with the type,
// and a reader cannot tell where the key ends without it.
void KEY_INFO::process(Processor& p) {
  Scope scope(p, "KEY_INFO");
  Serialize::process(p, uid);
  Serialize::process(p, type);
  Serialize::process(p, material);
  Serialize::process(p, clear);
  Serialize::process(p, reserved_7);
  Serialize::process(p, date);
  Serialize::process(p, time);
  // Read in order, so the type byte is known here on both sides; an unknown type carries no
  // data and leaves the reading record's data area as it was.
  switch (type) {
    case 1:
      Serialize::process(p, scenario);
      break;
    case 2:
      Serialize::process(p, special);
      break;
    case 3:
      Serialize::process(p, network);
      break;
    case 4:
      Serialize::process(p, custom);
      break;
    case 5:
      Serialize::process(p, endcontents);
      break;
    // For a type such as 0 the key ends with time, and the next value in the stream belongs to
    // whatever record holds the key.
    default:
      break;
  }
}

// process gets a value and not its member's name, so two counters of the same type listed in a
// different order on one side would be read into each other's place without an error.
void PROFILE_ENTRY::process(Processor& p) {
  Scope scope(p, "PROFILE_ENTRY");
  Serialize::process(p, pname_c8);
  Serialize::process(p, playtime);
  Serialize::process(p, gold);
  Serialize::process(p, libraryRate);
  Serialize::process(p, personalData);
  Serialize::process(p, partyMonster);
  Serialize::process(p, custommonster_param);
  Serialize::process(p, library);
  Serialize::process(p, cross_counter);
  Serialize::process(p, masterTournament_win);
  Serialize::process(p, masterTournament_lose);
  Serialize::process(p, masterTournament_point);
  Serialize::process(p, masterTournament_times);
  Serialize::process(p, themeTournament_win);
  Serialize::process(p, themeTournament_lose);
  Serialize::process(p, themeTournament_point);
  Serialize::process(p, themeTournament_times);
  Serialize::process(p, bestRank_ultimate);
  Serialize::process(p, bestRank_theme);
  Serialize::process(p, wifi_win);
  Serialize::process(p, wifi_lose);
  Serialize::process(p, wifi_draw);
  Serialize::process(p, wireless_win);
  Serialize::process(p, wireless_lose);
  Serialize::process(p, wireless_draw);
  Serialize::process(p, passing_win);
  Serialize::process(p, passing_lose);
  Serialize::process(p, passing_draw);
  Serialize::process(p, trophy_gold);
  Serialize::process(p, trophy_silver);
  Serialize::process(p, trophy_bronze);
  Serialize::process(p, keyGetCount);
  Serialize::process(p, keyClearCount);
  Serialize::process(p, battleWinCount);
  Serialize::process(p, cooperationCount);
  Serialize::process(p, scoutSuccessCount);
  Serialize::process(p, couplingCount);
  Serialize::process(p, dan_stage_info);
  Serialize::process(p, log);
  Serialize::process(p, sendCount);
  Serialize::process(p, flags);
  Serialize::process(p, community);
  // Being last, the key can vary in length with its type without shifting the other members of the
  // entry.
  Serialize::process(p, sendKeyInfo);
}
