// Online foreign master commands: the player's own master record and profile, and the stored
// masters by event number or by index. Stored masters are outside data: numbers out of range
// read nothing.
#include <algorithm>
#include <cstring>
#include <string>

#include "App/MainSlots.h"
#include "Corvane/OnlineForeignMaster/EventFlag.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "GameData/EnmyKind.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/MonsterJoin.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameTally.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"
#include "Script/MsgMacro.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"
#include "Script/ScriptWorldControl.h"
#include "Tarno/Field/FieldBattleDlvr.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;
namespace Data = Corvane::OnlineForeignMaster::Data;
namespace EventFlag = Corvane::OnlineForeignMaster::EventFlag;

constexpr int kFlagFirstContact = 799;
constexpr int kFlagMasterKey = 1253;
constexpr int kMemberNum = 4;
constexpr uint8_t kNoJoinBit = 8;

float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }
float yes(bool b) { return b ? 1.0f : 0.0f; }

ScriptWorldControl& world(ScriptProcessor* p) {
  static ScriptWorldControl none;
  ScriptWorldControl* w = p->m_control != nullptr ? p->m_control->World() : nullptr;
  return w != nullptr ? *w : none;
}

Data::Save& masters() { return SynGame_GetGameData()->online_foreign_master; }

// The profile of a master number; null for a number naming none.
Data::Profile* masterProfile(int master) {
  Data::Save& s = masters();
  if (master >= 0 && master < EventFlag::kOtherPlayerNum) return &s.other_players[master].profile;
  if (master == EventFlag::officialNpcMasterNo()) return &s.official_npc.other_player.profile;
  if (master == EventFlag::invitationMasterNo()) return &s.invitation_master.profile;
  return nullptr;
}

Data::Profile* profileByEvent(int event) { return masterProfile(EventFlag::numToMasterNo(event)); }

Data::Profile* profileByIndex(int index) {
  return index >= 0 && index < EventFlag::kOtherPlayerNum ? &masters().other_players[index].profile : nullptr;
}

bool present(const MONSTER_INFO& m) { return m.uid != 0; }

bool partyValid(const Data::Profile* profile) {
  if (profile == nullptr) return false;
  const MONSTER_INFO* party = profile->party.party_monster_infos;
  return std::any_of(party, party + kMemberNum, present);
}

// A text field of a stored profile, read only within its bytes (another player's record need
// not end its text).
std::string fieldText(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

void macroText(int slot, const std::string& utf8) { SetMcrMesBuf8_ExitMsg(utf8.c_str(), E::GetMacroOfs(slot)); }

bool cannotJoin(int kind) {
  const auto* row = reinterpret_cast<const uint8_t*>(EnmyKind_GetEnmyKindInfo(kind));
  return (row != nullptr && (row[14] & kNoJoinBit) != 0) || EnmyKind_CheckCustomMonster(kind);
}

// A 16-bit value of the kind's table row; 0 for a kind without a row.
int16_t kindValue(int kind, std::size_t offset) {
  const auto* row = reinterpret_cast<const uint8_t*>(EnmyKind_GetEnmyKindInfo(kind));
  if (row == nullptr || offset + 2 > sizeof(ENMYKINDTBL_STRC)) return 0;
  return static_cast<int16_t>(row[offset] | (row[offset + 1] << 8));
}

// The kind's level-1 state: its base values, no experience, no skill points.
void levelOneState(MONSTER_INFO* m) {
  MONSTER_PARAM& prm = m->prm;
  prm.hpmax = prm.hp = kindValue(m->kind, 58);
  prm.mpmax = prm.mp = kindValue(m->kind, 60);
  prm.attack = kindValue(m->kind, 62);
  prm.defense = kindValue(m->kind, 64);
  prm.quick = kindValue(m->kind, 66);
  prm.wise = kindValue(m->kind, 68);
  prm.level = 1;
  prm.exp = 0;
  prm.next_exp = MnsPrm_GetLevelExp(EnmyKind_GetExpType(m->kind, m->step), 2);
  prm.skill_point = 0;
}

}  // namespace

void ExtendScriptCommands::JoinOnlineForeignMasterMonsterHoubi(ScriptProcessor* p, SCROPR_STRC* rec) {
  const unsigned uid = MonsterJoin_BtlEnmyPrm(ri(0), 0);
  if (MONSTER_INFO* m = SynGame_GetMonsterInfo(uid)) {
    m->sex = static_cast<uint8_t>(EnmyKind_GetMonsterSex(m->kind));
    levelOneState(m);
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
  if (master >= 0 && dlvr != nullptr) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->bgmStop(8);
    StartBattleParam(p);
    dlvr->SetOnlineForeignMaster(master);
    p->m_control->ChangeBattle(false, false);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::ApplyOnlineForeignMasterBattleResult(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptWorldControl& w = world(p);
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
    const uint32_t reward = masters().official_npc.reward_monster_kind;
    for (int i = 0; i < kMemberNum && result < 0; ++i) {
      const MONSTER_INFO& m = profile->party.party_monster_infos[i];
      if (present(m) && static_cast<uint32_t>(static_cast<uint16_t>(m.kind)) == reward) result = i;
    }
  } else if (profile != nullptr) {
    int members[kMemberNum];
    int count = 0;
    for (int i = 0; i < kMemberNum; ++i) {
      const MONSTER_INFO& m = profile->party.party_monster_infos[i];
      if (present(m) && m.kind != 0) members[count++] = i;
    }
    if (count > 0) {
      const int drawn = members[std::clamp(SynRnd_GetRand(count), 0, count - 1)];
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
  uint32_t& points = masters().player.profile.fame_point;
  const long long sum = static_cast<long long>(points) + ri(0);
  // Held within the field's range: a negative gift takes no more than is held.
  points = static_cast<uint32_t>(std::clamp<long long>(sum, 0, UINT32_MAX));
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
  macroText(ri(0), profile != nullptr ? fieldText(profile->free_comment, sizeof profile->free_comment) : "");
  p->Advance(rec);
}

void ExtendScriptCommands::SetMacroOnlineForeignMasterPlayerName(ScriptProcessor* p, SCROPR_STRC* rec) {
  const Data::Profile* profile = profileByEvent(ri(1));
  macroText(ri(0), profile != nullptr ? fieldText(profile->name, sizeof profile->name) : "");
  p->Advance(rec);
}

void ExtendScriptCommands::IsUploadedOnlineForeignMasterProfile(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = yes(partyValid(&masters().player.profile));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMacroOnlineForeignMasterFameRank(ScriptProcessor* p, SCROPR_STRC* rec) {
  macroText(ri(0), world(p).FameRankName(ri(1)));
  p->Advance(rec);
}

void ExtendScriptCommands::GetOnlineForeignMasterNextFamePoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  const long long points = ri(0);
  const int rank = ri(1);
  ScriptWorldControl& w = world(p);
  long long missing = 0;
  if (rank < w.FameRankMax()) missing = std::max(0LL, static_cast<long long>(w.FamePointAtRank(rank + 1)) - points);
  r(0) = static_cast<float>(missing);
  p->Advance(rec);
}

void ExtendScriptCommands::GetFirstContact(ScriptProcessor* p, SCROPR_STRC* rec) {
  const bool met = SynGame_GetEvtBitFlg(kFlagFirstContact) != 0;
  if (!met) SynGame_SetEvtBitFlg(kFlagFirstContact, 1);
  r(0) = yes(met);
  p->Advance(rec);
}

void ExtendScriptCommands::IsGetOnlineForeignMasterKey(ScriptProcessor* p, SCROPR_STRC* rec) {
  const Data::Profile* profile = profileByEvent(ri(0));
  r(0) = yes(profile != nullptr && SynGame_GetEvtBitFlg(kFlagMasterKey) == 1 && profile->key_info.custom.level != 0);
  p->Advance(rec);
}
