/*
 * Fills the hand-over record from the game state before a battle and writes the ally side back
 * afterwards. BtlDlvr_Init comes first, because it clears the record and permits the next
 * write-back; the party and standby fillers then choose their source by Btl_GetBtlType, so the
 * type must be set before they run. Kept monsters and masters' monsters pass through one copy
 * routine that also derives features, actions, tolerances and the menu list. Other enemy sides
 * receive only ids or kinds here. At the end monsters are matched to their kept records by uid.
 */
#include "Battle/BtlDlvr.h"

#include <cstdlib>
#include <cstring>

#include "Battle/Action.h"
#include "Battle/ActionSet.h"
#include "Battle/BattleHooks.h"
#include "Battle/Btl.h"
#include "Battle/Communication.h"
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/OnlineRecords.h"
#include "GameData/ProfileData.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameProfile.h"
#include "GameData/SynGameTally.h"

// The hand-over record against the game state: clearing it, filling its slots by battle type,
// the tamers, and the write-back at the end of a battle.

namespace {

constexpr int kSlots = 4;
constexpr int kStandardActions = 8;
constexpr int kFavoriteActs = 56;
// Equals the length of act_list. Eight standard actions and 56 favourites fill it exactly.
constexpr int kActList = 64;

// The monsters go back once per battle; the result screens may write them back earlier.
bool sMonstersReturned = false;

BTLDLVR& dlvr() { return *BtlDlvr_GetBtlDlvr(); }

// Touches kind alone; the uid and the rest of the slot keep their old content, so kind has to be
// checked before reading them.
void clearSide(BTLDLVR_PARTY (&side)[kSlots]) {
  for (BTLDLVR_PARTY& slot : side) slot.info.kind = -1;
}

// The table entry is read directly, so the id must be one the action table knows.
int actionSort(int16_t id) { return Action_GetActInfo(id)->sort; }

// Order callback for qsort. Actions with equal sort values may end up in either order, as qsort is
// not stable.
int compareActions(const void* a, const void* b) {
  const int sa = actionSort(*static_cast<const int16_t*>(a));
  const int sb = actionSort(*static_cast<const int16_t*>(b));
  return sa < sb ? -1 : sa > sb ? 1 : 0;
}

// Zero is also the id of a standard action, so a single zero says nothing; only a list made up
// entirely of zeros counts as never set.
bool favouritesAllZero(const MONSTER_INFO& m) {
  for (int16_t a : m.favorite_act) {
    if (a != 0) return false;
  }
  return true;
}

// Standard actions 0-7 of the action set, then the favourites up to the first invalid one,
// sorted by the action table's sort value; -1 after.
void buildActList(BTLMNSINFO& info, const MONSTER_INFO& monster, bool withFavourites) {
  // Example: with bits 0 and 2 set in the low byte of act_flg[0] and favourites 40 and 12 before
  // an invalid one, n ends at 4, entries 4 to 63 become -1 and the first four are sorted.
  int n = 0;
  for (int a = 0; a < kStandardActions; ++a) {
    if ((info.act_flg[0] >> a) & 1u) info.act_list[n++] = static_cast<int16_t>(a);
  }
  for (int i = 0; withFavourites && i < kFavoriteActs && n < kActList; ++i) {
    const int16_t act = monster.favorite_act[i];
    if (Action_IsInvalid(act)) break;
    info.act_list[n++] = act;
  }
  for (int i = n; i < kActList; ++i) info.act_list[i] = -1;
  // Sorts only the n real entries. This keeps the -1 fill at the end and out of the action table
  // lookup.
  std::qsort(info.act_list, static_cast<size_t>(n), sizeof(info.act_list[0]), compareActions);
}

void fillFromGame(BTLDLVR_PARTY (&side)[kSlots], MONSTER_INFO* (*member)(int)) {
  // A null from member marks that slot empty. param_id is not written.
  for (int i = 0; i < kSlots; ++i) BtlDlvr_CopyDlvrPartyFromMonsterInfo(&side[i], member(i));
}

void storeIds(BTLDLVR_PARTY (&side)[kSlots], const int (&ids)[kSlots]) {
  // Stores only the ids, cut to 16 bits; the monster data in info is left as it was.
  for (int i = 0; i < kSlots; ++i) side[i].param_id = static_cast<int16_t>(ids[i]);
}

void storeKinds(BTLDLVR_PARTY (&side)[kSlots], const int (&kinds)[kSlots]) {
  for (int i = 0; i < kSlots; ++i) side[i].info.kind = static_cast<int16_t>(kinds[i]);
}

// A master's party: its monsters with a uid move up from the front, at full HP and MP.
void fillMaster(int number, const MONSTER_INFO* monsters) {
  // Cleared up front so that slots left over after packing read as empty, and so that a master
  // without monsters still leaves an empty party carrying its number.
  clearSide(dlvr().enmy_party);
  dlvr().enmy_party[0].param_id = number;
  if (monsters == nullptr) return;
  // Next free slot. Uids 7, 0, 9, 0 land in slots 0 and 1, while slots 2 and 3 stay at kind -1.
  int next = 0;
  for (int i = 0; i < kSlots; ++i) {
    if (monsters[i].uid == 0) continue;
    BTLMNSINFO& info = dlvr().enmy_party[next].info;
    BtlDlvr_CopyDlvrPartyFromMonsterInfo(&dlvr().enmy_party[next], &monsters[i]);
    // The maxima are computed from prm and feat, so this has to follow the copy that fills both.
    info.prm.hp = static_cast<int16_t>(MnsPrm_GetHpMax(&info.prm, &info.feat));
    info.prm.mp = static_cast<int16_t>(MnsPrm_GetMpMax(&info.prm, &info.feat));
    ++next;
  }
}

// The types whose ally side is the player's party and standby; the online duel's starter (2)
// and types from 12 fill it themselves.
bool allyFromGame(int type) { return type >= 0 && type <= 11 && type != 2 && type != 5; }

// Holds the same table as the helper in BtlDlvr.cpp; the two must change together, or one avatar
// would get different models depending on the battle.
int tamerModel(int avatar) {
  static const int kModels[] = {3, 2, 0, 53, 54, 1, 55};
  return avatar >= 0 && avatar < 7 ? kModels[avatar] : 0;
}

void returnSlot(const BTLDLVR_PARTY& slot) {
  MONSTER_INFO* kept = SynGame_GetMonsterInfo(slot.info.uid);
  // A uid the game state does not hold has nothing to write back to.
  if (kept == nullptr) return;
  const int assign = SynGame_GetMonsterAssign(slot.info.uid);
  // In online battles the kept parameters are not overwritten, though the step below still
  // applies.
  if (!g_battleHooks.online()) kept->prm = slot.info.prm;
  // Monsters assigned to neither 0 nor 1 are recovered and lose their equipment. This follows the
  // write-back, which would otherwise overwrite the result.
  if (assign != 0 && assign != 1) {
    SynGame_RecoverMonster(kept);
    SynGame_RemoveEquip(kept);
  }
}

}  // namespace

void BtlDlvr_Init() {
  BTLDLVR& d = dlvr();
  // Leaves kind 0, meaning no monster, in all slots; the non-zero defaults must therefore be set
  // after it.
  std::memset(&d, 0, sizeof(d));
  for (float& f : d.enmy_offset_hp) f = 1.0f;
  d.ally_human.model = static_cast<uint8_t>(SynGame_GetPlayerType() == 0 ? 3 : 2);
  d.ally_human.outfit = static_cast<uint8_t>(SynGame_GetPlayerClothes());
  // The name is fetched into unsigned short and copied unit by unit, since that is a different
  // type from the record's char16_t.
  unsigned short name[kBtlDlvrTeamNameUnits] = {};
  SynGame_GetPlayerNameU16(name, kBtlDlvrTeamNameUnits);
  for (int i = 0; i < kBtlDlvrTeamNameUnits; ++i) d.team_name[0][i] = name[i];
  const int custom = SynGame_GetUseCustomMonsterNo();
  // -1 means that no custom monster is in use; the record then stays zeroed.
  if (custom != -1) {
    const CUSTOMMONSTER_PARAM* record = SynGame_GetCustomMonsterData(custom);
    if (record != nullptr) d.ally_custom_monster = *record;
  }
  d.drop_item_flg = 1;
  d.getup_flg = 1;
  // Without this reset the monsters of the next battle would not be written back.
  sMonstersReturned = false;
}

// Answers 1 when the slot was filled, 0 for a null slot or monster. Fields not assigned here, such
// as exp, gold and first_meet, keep what the slot held.
int BtlDlvr_CopyDlvrPartyFromMonsterInfo(BTLDLVR_PARTY* slot, const MONSTER_INFO* monster) {
  if (slot == nullptr) return 0;
  BTLMNSINFO& info = slot->info;
  if (monster == nullptr) {
    info.kind = -1;
    return 0;
  }
  info.uid = monster->uid;
  info.kind = monster->kind;
  info.icon = monster->icon;
  info.step = monster->step;
  info.optional_feat = monster->optional_feat;
  info.individual_param = monster->individual_param;
  info.kind_num = static_cast<uint8_t>(SynGame_GetMonsterKindNum(monster->kind, monster->step));
  info.skill_num = static_cast<uint8_t>(SynGame_GetMonsterSkillNum(monster));
  info.guest_flg = monster->guest_flg;
  info.sex = monster->sex;
  info.family = monster->family;
  info.prm = monster->prm;
  // Has to run before the action and tolerance calls, which both take info.feat. It is handed the
  // slot's optional_feat, which is why that was copied above.
  Feat_SetMasterFeature(monster->kind, monster->step, monster->couple_plus, &info.optional_feat,
                        &monster->prm.equip_info, monster, &info.feat);
  Action_SetMasterAction(monster->skill, &info.feat, info.act_flg);
  Toler_SetMasterTolerance(monster->kind, monster->step, monster->couple_plus, &monster->prm.equip_info, &info.feat,
                           &info.toler);
  info.couple_plus = monster->couple_plus;
  // Copies 26 of the 28 bytes; the last two keep their former value, zero after BtlDlvr_Init.
  std::memcpy(info.name, monster->name, 26);
  std::memcpy(info.skill, monster->skill, sizeof(info.skill));
  info.couple_count = monster->couple_count;

  // Favourites never set read as "none": the kept record is repaired in the game state, and a
  // record from elsewhere (another player's monster) is read as having none.
  MONSTER_INFO* kept = SynGame_GetMonsterInfo(monster->uid);
  if (kept != nullptr && SynGame_Check_MonsterFavoriteActAllZero(kept) != 0) {
    SynGame_ResetMonsterFavoriteAct(monster->uid);
  }
  // Comes after the repair, so a monster pointing at the kept record is read in its repaired
  // state. It also needs act_flg filled by Action_SetMasterAction.
  buildActList(info, *monster, !favouritesAllZero(*monster));
  return 1;
}

void BtlDlvr_SetAllyParty() {
  const int type = Btl_GetBtlType();
  // Type 5 starts with an empty party and no gold. Type 2 and types from 12 match neither branch,
  // so party and gold stay as they are.
  if (type == 5) {
    clearSide(dlvr().ally_party);
    dlvr().gold = 0;
  } else if (allyFromGame(type)) {
    fillFromGame(dlvr().ally_party, SynGame_GetPartyMonsterInfo);
    dlvr().gold = SynGame_GetGold();
  }
}

void BtlDlvr_SetAllyStandby() {
  const int type = Btl_GetBtlType();
  // Follows the same choice of types as BtlDlvr_SetAllyParty but leaves gold alone.
  if (type == 5) {
    clearSide(dlvr().ally_standby);
  } else if (allyFromGame(type)) {
    fillFromGame(dlvr().ally_standby, SynGame_GetStandbyMonsterInfo);
  }
}

void BtlDlvr_SetEnmyParty(int a, int b, int c, int d) {
  // What the four arguments mean depends on the type: parameter ids for 0, 2, 4 and 10, kinds for
  // 9 and 11, and for 3 and 8 only the first counts, as the master's number. Types 3 and 8 leave
  // enemy_think unchanged.
  const int args[kSlots] = {a, b, c, d};
  switch (Btl_GetBtlType()) {
    case 0:
    case 2:
    case 4:
    case 10:
      dlvr().enemy_think = 0;
      storeIds(dlvr().enmy_party, args);
      break;
    case 5:
      clearSide(dlvr().enmy_party);
      dlvr().enemy_think = 0;
      break;
    case 9:
    case 11:
      dlvr().enemy_think = 0;
      storeKinds(dlvr().enmy_party, args);
      break;
    case 8: {
      const WIFI_MASTER_PARTY* party = SynGame_GetWiFiMasterPatry(a);
      fillMaster(a, party != nullptr ? party->monster : nullptr);
      break;
    }
    case 3: {
      const Corvane::OnlineForeignMaster::Data::OtherPlayer* master =
          g_battleHooks.foreignMaster != nullptr ? g_battleHooks.foreignMaster(a) : nullptr;
      // Without a hook or a master the party is emptied, but the number is still recorded in slot
      // 0.
      if (master == nullptr) {
        fillMaster(a, nullptr);
        break;
      }
      // The master's custom monster is installed before the copy and reset right after it, so it
      // is in force only while this party is being filled.
      dlvr().enmy_custom_monster = master->profile.custom_param;
      EnmyKind_SetCustomMonsterData(&dlvr().enmy_custom_monster);
      fillMaster(a, master->profile.party.party_monster_infos);
      EnmyKind_ResetCustomMonsterData();
      break;
    }
    default: break;
  }
}

void BtlDlvr_SetEnmyStandby(int a, int b, int c, int d) {
  const int args[kSlots] = {a, b, c, d};
  // Runs for every battle type, so types without a case below end with a zeroed standby, which
  // reads as no monster.
  std::memset(dlvr().enmy_standby, 0, sizeof(dlvr().enmy_standby));
  switch (Btl_GetBtlType()) {
    case 0:
    case 4:
    case 5:
    case 10: storeIds(dlvr().enmy_standby, args); break;
    case 9:
    case 11: storeKinds(dlvr().enmy_standby, args); break;
    case 8: clearSide(dlvr().enmy_standby); break;
    default: break;
  }
}

void BtlDlvr_SetEnmyFirstMeet(int f0, int f1, int f2, int f3) {
  const int flags[kSlots] = {f0, f1, f2, f3};
  // Only type 0 uses the flags; other types store 0. Filling the enemy party from ids, kinds or a
  // master does not write first_meet, so either call may come first.
  const bool encounter = Btl_GetBtlType() == 0;
  for (int i = 0; i < kSlots; ++i)
    dlvr().enmy_party[i].info.first_meet = static_cast<uint8_t>(encounter ? flags[i] : 0);
}

void BtlDlvr_SettingCommunicationBtlHuman(const Communication::PLAYER_DATA* ally,
                                          const Communication::PLAYER_DATA* enemy) {
  auto human = [](const Communication::PLAYER_DATA* p, BTLDLVR_HUMAN& out) {
    // A missing player or one not in use gets model 0 and outfit 0, replacing the values of an
    // earlier battle.
    if (p == nullptr || !p->in_use) {
      out.model = 0;
      out.outfit = 0;
      return;
    }
    out.model = static_cast<uint8_t>(tamerModel(p->profile.personalData.avatarKind));
    out.outfit = p->profile.personalData.clothes;
  };
  human(ally, dlvr().ally_human);
  human(enemy, dlvr().enmy_human);
}

void BtlDlvr_SettingCommunicationBtlHuman() {
  BtlDlvr_SettingCommunicationBtlHuman(Communication::GetPlayerData(0), Communication::GetPlayerData(1));
}

void BtlDlvr_SettingProfileBtlHuman(int avatar, int outfit, const Corvane::ChangeCode::DummyFigStoreData* figure) {
  // When reversed, the player's own tamer goes to the enemy side and the opponent to the ally
  // side. The 64-bit constant is needed because bit 34 does not fit in 32 bits.
  const bool reversed = !Btl_IsNotReverse() && !Btl_GetRule(1ull << 34);
  const PROFILE_DATA* own = SynGame_GetProfileData();
  const int ownAvatar = own->playersPersonalData.avatarKind;
  const int ownOutfit = own->playersPersonalData.clothes;
  // Avatar 2 maps to model 0, which takes its look from figure_info, so its figure must go to the
  // same side as its tamer. Reversed, with own avatar 2 against avatar 0, figure_info[1] gets the
  // player's figure, the enemy model is 0 and the ally model 3.
  if (ownAvatar == 2) dlvr().figure_info[reversed ? 1 : 0] = own->figData_player;
  if (avatar == 2 && figure != nullptr) dlvr().figure_info[reversed ? 0 : 1] = *figure;
  const int playerModel = tamerModel(ownAvatar);
  const int opponentModel = tamerModel(avatar);
  if (reversed) {
    BtlDlvr_SetAllyHuman(opponentModel, outfit);
    BtlDlvr_SetEnmyHuman(playerModel, ownOutfit);
  } else {
    BtlDlvr_SetAllyHuman(playerModel, ownOutfit);
    BtlDlvr_SetEnmyHuman(opponentModel, outfit);
  }
}

void BtlDlvr_SettingProfileBtlHuman(const PROFILE_PERSONAL_DATA* opponent,
                                    const Corvane::ChangeCode::DummyFigStoreData* figure) {
  // A null opponent leaves both tamers and figures as they were.
  if (opponent == nullptr) return;
  BtlDlvr_SettingProfileBtlHuman(opponent->avatarKind, opponent->clothes, figure);
}

void BtlDlvr_ReturnToGameData() {
  BtlDlvr_ReturnToGameDataMonster();
  BtlDlvr_ReturnToGameDataOther();
}

void BtlDlvr_ReturnToGameDataMonster() {
  if (sMonstersReturned) return;
  // Set before the type check, so a free battle also uses up its one write-back until
  // BtlDlvr_Init.
  sMonstersReturned = true;
  // A free battle fights with copies: the kept monsters stay as they were.
  if (Btl_GetBtlType() == 6) return;
  for (const BTLDLVR_PARTY& slot : dlvr().ally_party) returnSlot(slot);
  for (const BTLDLVR_PARTY& slot : dlvr().ally_standby) returnSlot(slot);
}

void BtlDlvr_ReturnToGameDataOther() {
  // Has no once-only guard, unlike the monsters: each call writes the gold the record holds at
  // that moment.
  SynGame_SetGold(dlvr().gold);
  SynGame_SetMagazineFlg(0);
}
