// Online foreign master commands: the player's own master record and profile, and the stored
// masters by event number or by index. Stored masters are outside data: numbers out of range
// read nothing.
#include <algorithm>
#include <cstring>
#include <string>

#include "App/MainSlots.h"
#include "Corvane/OnlineForeignMaster/EventFlag.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "GameData/EnmyKind.h"
#include "GameData/KeyName.h"
#include "GameData/KeyRule.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/MonsterJoin.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameTally.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"
#include "Mobile/ModelBasic.h"
#include "Script/FieldObjectConstrainCallback.h"
#include "Script/MsgMacro.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptObjectHost.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"
#include "Script/ScriptWorldControl.h"
#include "Tarno/Field/FieldBattleDlvr.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObject.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;
namespace Data = Corvane::OnlineForeignMaster::Data;
using Corvane::OnlineForeignMaster::EventFlag;

// Lets scripts read the player's online master record, look up visiting masters, fight them, and
// take over their monsters and keys. An event number is first mapped to a master number and then
// to a stored profile, while other commands take a slot index directly; both ways give null when
// there is no such master, and callers test for it. Answers go to register 0. Joining copies a
// stored monster into a newly added one, brings it back to level 1 and then updates the records.
// Adding a key is spread over several turns of the script process.
constexpr int kFlagFirstContact = 799;
constexpr int kFlagMasterKey = 1253;
constexpr int kMemberNum = 4;
constexpr uint8_t kNoJoinBit = 8;

float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }
float yes(bool b) { return b ? 1.0f : 0.0f; }

ScriptWorldControl& world(ScriptProcessor* p) {
  // One shared default object stands in when there is no field control or no world, so callers can
  // use the reference without a null check.
  static ScriptWorldControl none;
  ScriptWorldControl* w = p->m_control != nullptr ? p->m_control->World() : nullptr;
  return w != nullptr ? *w : none;
}

// A reference into the game data itself, so a change made through it changes the save.
Data::Save& masters() { return SynGame_GetGameData()->online_foreign_master; }

// The profile of a master number; null for a number naming none.
Data::Profile* masterProfile(int master) {
  Data::OtherPlayer* other = Data::SaveAccessor::Root().findOtherPlayer(master);
  return other != nullptr ? &other->profile : nullptr;
}

Data::Profile* profileByEvent(int event) { return masterProfile(EventFlag::numToMasterNo(event)); }

// The other players' slots 0-9 only.
Data::Profile* profileByIndex(int index) {
  // The count is taken from the array, so the bound follows if its size changes.
  constexpr int kSlots = sizeof(Data::Save::other_players) / sizeof(Data::Save::other_players[0]);
  return index >= 0 && index < kSlots ? &masters().other_players[index].profile : nullptr;
}

bool present(const MONSTER_INFO& m) { return m.uid != 0; }

bool partyValid(const Data::Profile* profile) {
  // The null test must come first, because the accessor needs a real party.
  return profile != nullptr && Data::SaveAccessor::Party(profile->party).isValid();
}

// A text field of a stored profile, read only within its bytes (another player's record need
// not end its text).
std::string fieldText(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

// The slot is turned into an offset by GetMacroOfs: slot 2 writes at 64.
void macroText(int slot, const std::string& utf8) { SetMcrMesBuf8_ExitMsg(utf8.c_str(), E::GetMacroOfs(slot)); }

bool cannotJoin(int kind) {
  const auto* row = reinterpret_cast<const uint8_t*>(EnmyKind_GetEnmyKindInfo(kind));
  // Two grounds for refusal: the bit in byte 14 of the kind's table row, or being a custom
  // monster. A kind without a row is judged by the second alone.
  return (row != nullptr && (row[14] & kNoJoinBit) != 0) || EnmyKind_CheckCustomMonster(kind);
}

// A 16-bit value of the kind's table row; 0 for a kind without a row.
int16_t kindValue(int kind, std::size_t offset) {
  const auto* row = reinterpret_cast<const uint8_t*>(EnmyKind_GetEnmyKindInfo(kind));
  // Both bytes of the value must lie inside the row.
  if (row == nullptr || offset + 2 > sizeof(ENMYKINDTBL_STRC)) return 0;
  // The low byte comes first: bytes 0x2C and 0x01 give 300.
  return static_cast<int16_t>(row[offset] | (row[offset + 1] << 8));
}

// The kind's level-1 state: its base values, no experience, no skill points.
void levelOneState(MONSTER_INFO* m) {
  MONSTER_PARAM& prm = m->prm;
  // Current and maximum value are set together, so the monster starts at full strength.
  prm.hpmax = prm.hp = kindValue(m->kind, 58);
  prm.mpmax = prm.mp = kindValue(m->kind, 60);
  prm.attack = kindValue(m->kind, 62);
  prm.defense = kindValue(m->kind, 64);
  prm.quick = kindValue(m->kind, 66);
  prm.wise = kindValue(m->kind, 68);
  prm.level = 1;
  prm.exp = 0;
  // The monster is at level 1, so the next goal is the experience for level 2.
  prm.next_exp = MnsPrm_GetLevelExp(EnmyKind_GetExpType(m->kind, m->step), 2);
  prm.skill_point = 0;
}

}  // namespace

void ExtendScriptCommands::JoinOnlineForeignMasterMonsterHoubi(ScriptProcessor* p, SCROPR_STRC* rec) {
  const unsigned uid = MonsterJoin_BtlEnmyPrm(ri(0), 0);
  // The details are filled in only if the new uid leads to a record. Register 0 receives the uid
  // in either case.
  if (MONSTER_INFO* m = SynGame_GetMonsterInfo(uid)) {
    m->sex = static_cast<uint8_t>(EnmyKind_GetMonsterSex(m->kind));
    levelOneState(m);
    // The records are updated after the monster has its final values.
    SynGame_SetMonsterNakamaRecord(m->kind, m->step);
    SynGame_UpdateMnsSkillRecord();
    SynGame_UpdateMnsFeatRecord();
  }
  r(0) = static_cast<float>(uid);
  p->Advance(rec);
}

void ExtendScriptCommands::StartOnlineForeignMasterBattle(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int master = EventFlag::numToMasterNo(ri(0));
  FieldBattleDlvr* dlvr = p->m_control != nullptr ? p->m_control->GetBattleDlvr() : nullptr;
  // An event number naming no stored master starts no battle: the battle would read a party
  // that does not exist.
  if (masterProfile(master) != nullptr && dlvr != nullptr) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->bgmStop(8);
    // The battle parameters and the master number are set before ChangeBattle is called.
    StartBattleParam(p);
    dlvr->SetOnlineForeignMaster(master);
    p->m_control->ChangeBattle(false, false);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::ApplyOnlineForeignMasterBattleResult(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptWorldControl& w = world(p);
  // Read from the world control, so this command belongs after the battle has finished.
  const int mode = w.LastFinishMode();
  // Finish mode 1 is a win, 2 and 3 losses; any other mode leaves no result.
  const int won = mode == 1 ? 1 : mode == 2 || mode == 3 ? 0 : -1;
  w.ApplyMasterBattleResult(EventFlag::numToMasterNo(ri(0)), won);
  p->Advance(rec);
}

void ExtendScriptCommands::GetOnlineForeignMasterBattleNum(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(masters().player.record.number_of_battle);
  p->Advance(rec);
}

void ExtendScriptCommands::GetOnlineForeignMasterWinNum(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(masters().player.record.number_of_won);
  p->Advance(rec);
}

void ExtendScriptCommands::GetOnlineForeignMasterFamePoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(masters().player.profile.fame_point);
  p->Advance(rec);
}

void ExtendScriptCommands::GetOnlineForeignMasterFameRank(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(world(p).FameRank(masters().player.profile.fame_point));
  p->Advance(rec);
}

void ExtendScriptCommands::GetOnlineForeignMasterMonsterkind(ScriptProcessor* p, SCROPR_STRC* rec) {
  const Data::Profile* profile = profileByEvent(ri(0));
  const int member = ri(1);
  // 0 is the answer for an unknown master, a member outside 0-3 and an empty place alike.
  float kind = 0.0f;
  if (profile != nullptr && member >= 0 && member < kMemberNum) {
    const MONSTER_INFO& m = profile->party.party_monster_infos[member];
    if (present(m)) kind = static_cast<float>(m.kind);
  }
  r(0) = kind;
  p->Advance(rec);
}

void ExtendScriptCommands::GetOnlineForeignMasterJoinMonsterNo(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int master = EventFlag::numToMasterNo(ri(0));
  const Data::Profile* profile = masterProfile(master);
  // A master naming none, or a party with nothing to draw, gives no member.
  int result = -1;
  if (profile != nullptr && master == EventFlag::officialNpcMasterNo()) {
    // The official master's monster is not drawn by chance: the first party member of the reward
    // kind is taken.
    const uint32_t reward = masters().official_npc.reward_monster_kind;
    for (int i = 0; i < kMemberNum && result < 0; ++i) {
      const MONSTER_INFO& m = profile->party.party_monster_infos[i];
      // Going through uint16_t keeps the kind from being sign-extended: the bits 0xFFFF compare as
      // 65535, not as 4294967295.
      if (present(m) && static_cast<uint32_t>(static_cast<uint16_t>(m.kind)) == reward) result = i;
    }
  } else if (profile != nullptr) {
    int members[kMemberNum];
    int count = 0;
    for (int i = 0; i < kMemberNum; ++i) {
      const MONSTER_INFO& m = profile->party.party_monster_infos[i];
      // Gathers the places that hold a monster, so that the draw below cannot land on an empty
      // one.
      if (present(m) && m.kind != 0) members[count++] = i;
    }
    if (count > 0) {
      // With monsters in places 0 and 2 the list is {0, 2} and the count 2; a draw of 1 gives
      // place 2. The clamp keeps the draw inside the list.
      const int drawn = members[std::clamp(SynRnd_GetRand(count), 0, count - 1)];
      // -2 says that a monster was drawn but cannot join, while -1 says there was none to draw.
      // There is no second draw.
      result = cannotJoin(profile->party.party_monster_infos[drawn].kind) ? -2 : drawn;
    }
  }
  r(0) = static_cast<float>(result);
  p->Advance(rec);
}

void ExtendScriptCommands::GetOnlineForeignMasterOfficialNpcCharId(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(masters().official_npc.avatar_id);
  p->Advance(rec);
}

void ExtendScriptCommands::AddOnlineForeignMasterFamePoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  Data::SaveAccessor::Profile(masters().player.profile).addFamePoint(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::IsVisitingOnlineForeignMaster(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = yes(partyValid(profileByIndex(ri(0))));
  p->Advance(rec);
}

void ExtendScriptCommands::IsVisitingOnlineForeignMasterOfficialNpc(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = yes(partyValid(masterProfile(EventFlag::officialNpcMasterNo())));
  p->Advance(rec);
}

void ExtendScriptCommands::IsVisitingOnlineForeignMasterInvitation(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = yes(partyValid(masterProfile(EventFlag::invitationMasterNo())));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMacroOnlineForeignMasterFreeComment(ScriptProcessor* p, SCROPR_STRC* rec) {
  const Data::Profile* profile = profileByEvent(ri(1));
  // An unknown master still writes the slot, with empty text, so no text from an earlier message
  // remains in its place.
  macroText(ri(0), profile != nullptr ? fieldText(profile->free_comment, sizeof profile->free_comment) : "");
  p->Advance(rec);
}

void ExtendScriptCommands::SetMacroOnlineForeignMasterPlayerName(ScriptProcessor* p, SCROPR_STRC* rec) {
  const Data::Profile* profile = profileByEvent(ri(1));
  macroText(ri(0), profile != nullptr ? fieldText(profile->name, sizeof profile->name) : "");
  p->Advance(rec);
}

void ExtendScriptCommands::IsUploadedOnlineForeignMasterProfile(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Having a valid party in the player's own profile is what counts as uploaded.
  r(0) = yes(partyValid(&masters().player.profile));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMacroOnlineForeignMasterFameRank(ScriptProcessor* p, SCROPR_STRC* rec) {
  macroText(ri(0), world(p).FameRankName(ri(1)));
  p->Advance(rec);
}

void ExtendScriptCommands::GetOnlineForeignMasterNextFamePoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Held in 64 bits so that the subtraction below cannot overflow, even with the most negative
  // 32-bit number of points.
  const long long points = ri(0);
  const int rank = ri(1);
  ScriptWorldControl& w = world(p);
  long long missing = 0;
  // At the highest rank nothing is missing. Below it, 250 points with the next rank at 400 leave
  // 150, and points already past the goal give 0 and not a negative number.
  if (rank < w.FameRankMax()) missing = std::max(0LL, static_cast<long long>(w.FamePointAtRank(rank + 1)) - points);
  r(0) = static_cast<float>(missing);
  p->Advance(rec);
}

void ExtendScriptCommands::GetFirstContact(ScriptProcessor* p, SCROPR_STRC* rec) {
  const bool met = SynGame_GetEvtBitFlg(kFlagFirstContact) != 0;
  // The flag is set on the first call, but the answer is the state before it: 0 the first time, 1
  // from then on.
  if (!met) SynGame_SetEvtBitFlg(kFlagFirstContact, 1);
  r(0) = yes(met);
  p->Advance(rec);
}

void ExtendScriptCommands::IsGetOnlineForeignMasterKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  const Data::Profile* profile = profileByEvent(ri(0));
  // The profile is tested first because the last condition reads it. A custom level of 0 counts as
  // no key.
  r(0) = yes(profile != nullptr && SynGame_GetEvtBitFlg(kFlagMasterKey) == 1 && profile->key_info.custom.level != 0);
  p->Advance(rec);
}

namespace {

namespace Accessor = Data::SaveAccessor;

// A stored party valued with its master's custom monster as the current one.
template <typename F>
int withCustomMonster(const Data::Profile& profile, F value) {
  // The custom monster data is set for the whole game, so it must be reset before returning. The
  // value is worked out between the two calls, and nothing may leave this function in between.
  EnmyKind_SetCustomMonsterData(&profile.custom_param);
  const int v = value(Accessor::Party(profile.party));
  EnmyKind_ResetCustomMonsterData();
  return v;
}

// The copy ends where favorite_act begins. What follows is not taken from the stored record, and
// favorite_act itself is filled in by hand.
constexpr std::size_t kCopiedBytes = offsetof(MONSTER_INFO, favorite_act);
constexpr std::size_t kEquipClearedBytes = 6;
constexpr std::size_t kFirstSkillOffset = 130;
constexpr int kStepNeo = 1;
constexpr uint8_t kPlusWithoutNeo = 99;
// The player figures: one character block per avatar, one character per outfit.
constexpr int kAvatarCharaFirst = 460;
constexpr int kAvatarCharaSecond = 481;
// Outfit numbers must stay below this. SetOnlineForeignMasterNpc places nobody for a larger one.
constexpr int kClothesNum = 22;
constexpr int kKeyMotion = 55;
constexpr int kKeyEffectMaterialBase = 148;
constexpr int kKeyEffectOther = 152;
constexpr int kKeyEffectMaterials = 4;

// The record of stored member `member` as a kept monster of its own: its values back at level
// 1, its skills without points.
void copyMember(MONSTER_INFO* m, const MONSTER_INFO& member, bool neoUnlocked) {
  // The target was just added under its own uid. The copy overwrites it with that of the stored
  // monster, so it is kept here and put back.
  const uint32_t uid = m->uid;
  std::memcpy(m, &member, kCopiedBytes);
  m->uid = uid;
  std::fill(std::begin(m->favorite_act), std::end(m->favorite_act), static_cast<int16_t>(-1));
  // The stored monster's equipment does not come along.
  std::memset(&m->prm.equip_info, 0, kEquipClearedBytes);
  // Without the unlock, a monster of this step falls back to step 0 with a plus value of 99 and no
  // optional feats. This has to come before levelOneState and the skill count, which read the step
  // and the feats.
  if (m->step == kStepNeo && !neoUnlocked) {
    m->step = 0;
    m->couple_plus = kPlusWithoutNeo;
    m->optional_feat = OPTIONAL_FEAT{};
  }
  // The crest and special feats are dropped even when the step is kept.
  m->optional_feat.crest_id = 0;
  std::fill(std::begin(m->optional_feat.sp_feat), std::end(m->optional_feat.sp_feat), 0);
  levelOneState(m);
  // Counted after the feats have settled, and clamped to the six skill places.
  const int have = std::clamp(SynGame_GetHaveSkillNum(m->kind, &m->optional_feat), 0, 6);
  for (int i = 0; i < 6; ++i) {
    m->skill[i].value = 0;
    // With 4 skills, places 0 to 3 keep their skill and places 4 and 5 are emptied. All six lose
    // their points.
    if (i >= have) m->skill[i].id = 0;
  }
}

}  // namespace

void ExtendScriptCommands::GetOnlineForeignMasterBattledPartyRank(ScriptProcessor* p, SCROPR_STRC* rec) {
  const Data::Profile* profile = profileByEvent(ri(0));
  // The rank is worked out with the master's own custom monster in force. An unknown master gives
  // 0.
  r(0) = profile != nullptr ? static_cast<float>(withCustomMonster(*profile, [](const Accessor::Party& party) {
    return party.rank();
  }))
                            : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::GetOnlineForeignMasterPartyPower(ScriptProcessor* p, SCROPR_STRC* rec) {
  const Data::Profile* profile = profileByIndex(ri(0));
  int power = 0;
  // An empty slot or a party that is not valid keeps the power at 0.
  if (profile != nullptr && Accessor::Party(profile->party).isValid())
    power = withCustomMonster(*profile, [](const Accessor::Party& party) { return party.power(); });
  r(0) = static_cast<float>(power);
  p->Advance(rec);
}

void ExtendScriptCommands::JoinOnlineForeignMasterMonster(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int master = EventFlag::numToMasterNo(ri(0));
  const Data::Profile* profile = masterProfile(master);
  const int member = ri(1);
  // A stored master is outside data: no such master, member or monster joins nobody.
  float result = -1.0f;
  if (profile != nullptr && member >= 0 && member < kMemberNum) {
    const MONSTER_INFO& source = profile->party.party_monster_infos[member];
    // An empty place or a kind of 0 adds no monster and leaves the uid at 0. Otherwise a fresh
    // monster of the same kind and step is added first, and the record is filled in afterwards.
    const unsigned uid = present(source) && source.kind != 0 ? SynGame_AddMonster(source.kind, source.step) : 0;
    if (MONSTER_INFO* m = SynGame_GetMonsterInfo(uid)) {
      // From the official master only kind and step are taken over; the sex is set anew, and the
      // first skill comes from the kind's table row. From other masters the stored record is
      // copied.
      if (master == EventFlag::officialNpcMasterNo()) {
        m->sex = static_cast<uint8_t>(EnmyKind_GetMonsterSex(m->kind));
        levelOneState(m);
        m->skill[0].id = static_cast<uint16_t>(kindValue(m->kind, kFirstSkillOffset));
      } else {
        copyMember(m, source, world(p).NeoCouplingUnlocked());
      }
      // Uses the kind and step of the finished record, since copyMember may have lowered the step.
      SynGame_SetMonsterNakamaRecord(m->kind, m->step);
      SynGame_UpdateMnsSkillRecord();
      SynGame_UpdateMnsFeatRecord();
      result = static_cast<float>(uid);
    }
  }
  r(0) = result;
  p->Advance(rec);
}

void ExtendScriptCommands::SetMacroOnlineForeignMasterKeyName(ScriptProcessor* p, SCROPR_STRC* rec) {
  const Data::Profile* profile = profileByEvent(ri(1));
  // The buffer starts as zeros, so c_str() below is an empty name when there is no master.
  std::u16string name(Key::kKeyTextUnits, u'\0');
  if (profile != nullptr) Key::MakeCustomKeyNameAddLevel(&profile->key_info, false, false, name.data());
  SetMcrMesBuf16_ExitMsg(name.c_str(), E::GetMacroOfs(ri(0)));
  p->Advance(rec);
}

// Runs over several turns. Step 0 starts the key flow and stops the process on this same record;
// step 1 asks at each turn whether the flow is done, and only then goes on.
void ExtendScriptCommands::AddOnlineForeignMasterKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  Process& slot = p->Current();
  ScriptFieldControl* c = p->m_control;
  const Data::Profile* profile = profileByEvent(ri(0));
  // Without a field or a master there is no flow to wait for.
  if (c == nullptr || (slot.m_step == 0 && profile == nullptr)) {
    p->Advance(rec);
    return;
  }
  if (slot.m_step == 0) {
    const KEY_INFO& key = profile->key_info;
    c->StartKeyFlow(key.type, key.material, &key.custom);
    // While this is set, ChangeMenuWait holds its process too, so it must be cleared when the flow
    // ends.
    p->m_menu_wait = 1;
    slot.m_step = 1;
    slot.m_stop = 1;
    return;
  }
  if (!c->UpdateKeyFlow()) {
    // The stop is set again on each turn for as long as the flow is running.
    slot.m_stop = 1;
    return;
  }
  // Nothing else ends this wait: the flow is no screen the field closes.
  p->m_menu_wait = 0;
  p->Advance(rec);
}

void ExtendScriptCommands::SetOnlineForeignMasterNpc(ScriptProcessor* p, SCROPR_STRC* rec) {
  const Data::Profile* profile = profileByIndex(ri(4));
  int path = -1;
  FieldNpc* npc = nullptr;
  // With changed looks the figure is given by register 0, less 3, and not by the outfit. npc stays
  // null on this path, so no key is shown over such a figure.
  if (profile != nullptr && profile->change_looks != 0) {
    path = p->CreateNpc(ri(0) - 3, r(1), r(2), r(3), 0.0f);
  } else if (profile != nullptr && profile->clothes_id < kClothesNum) {
    // An outfit past the figures' table names another character: nobody is placed.
    const int chara = (profile->avatar_type == 0 ? kAvatarCharaFirst : kAvatarCharaSecond) + profile->clothes_id;
    // The character is the avatar's first number plus the outfit: avatar type 0 with outfit 5 is
    // 465.
    path = p->CreateNpc(chara, r(1), r(2), r(3), 0.0f);
    FieldObject* o = p->m_objects != nullptr && path >= 0 ? p->m_objects->GetPathObject(path) : nullptr;
    // The type test makes the static_cast valid. Anything else in the path table leaves npc null.
    npc = o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_NPC ? static_cast<FieldNpc*>(o) : nullptr;
  }
  if (path >= 0 && p->m_objects != nullptr) {
    FieldObject* o = p->m_objects->GetPathObject(path);
    auto* placed = o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_NPC ? static_cast<FieldNpc*>(o) : nullptr;
    // npcsAutoDisappear may be unset, so it is tested before it is called.
    if (placed != nullptr && p->m_field.npcsAutoDisappear && p->m_field.npcsAutoDisappear())
      placed->SetAutoDisappear(true);
  }
  // The master's key floats over its figure, which keeps its pose when talked to.
  if (npc != nullptr && Key::IsValidKeyInfo(&profile->key_info)) {
    npc->setAnimStepFrame(1.0f);
    npc->setMotion(kKeyMotion);
    const int material = profile->key_info.material;
    // Materials 0 to 3 have surfaces of their own, 148 to 151, so material 2 uses 150. All higher
    // ones share 152.
    const int surface = material < kKeyEffectMaterials ? kKeyEffectMaterialBase + material : kKeyEffectOther;
    const int effectPath = p->CreateObjectSurface(surface, 0.0f, 0.0f, 0.0f, 0.0f);
    // m_objects needs no test here, because npc was itself found through it.
    FieldObject* effect = effectPath >= 0 ? p->m_objects->GetPathObject(effectPath) : nullptr;
    Vop::Mobile::ModelBasic* model = npc->getModel();
    // -1 stands for a figure without a model, in which case the effect is not attached.
    const int bone = model != nullptr ? model->getBonesIndex("Effect1") : -1;
    // The effect was created at the origin. It is tied to the bone only when both models and the
    // bone exist, since the callback is given all of them.
    if (effect != nullptr && effect->getModel() != nullptr && bone >= 0)
      effect->getModel()->connectUpdateSlot(std::make_unique<FieldObjectConstrainCallback>(model, bone, effect));
    npc->SetMotionFixed(true);
  }
  // The path number lets the script address the figure later. -1 means that nobody was placed.
  r(0) = static_cast<float>(path);
  p->Advance(rec);
}
