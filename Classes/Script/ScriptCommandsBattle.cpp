// Battle, endless battle and lost-gold commands: they fill the field's battle hand-over and ask
// the field to change to battle; the field performs the change in its following frames.
#include <vector>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlEndless.h"
#include "GameData/EnemyParty.h"
#include "GameData/SynGameCounter.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"
#include "Tarno/Field/FieldBattleDlvr.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

constexpr uint32_t kCueBase = 0x1000000;
constexpr uint32_t kEndlessBgm = kCueBase + 24;

// Returns a reference, so the same registers carry a command's arguments in and its result out;
// writing r(0) overwrites the first argument.
float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }

// Without a control on the processor, every caller shares one default-built static object. The
// reference is therefore usable at once, and commands test GetBattleDlvr() for null instead.
ScriptFieldControl& control(ScriptProcessor* p) {
  static ScriptFieldControl none;
  return p->m_control != nullptr ? *p->m_control : none;
}

}  // namespace

// Fills the hand-over from the party's table rows. Both rows are looked up before the first write,
// so a missing one leaves the hand-over as it was.
void ExtendScriptCommands::StartBattleParam(ScriptProcessor* p, int party) {
  ScriptFieldControl& c = control(p);
  FieldBattleDlvr* dlvr = c.GetBattleDlvr();
  if (dlvr == nullptr) return;
  const ENEMYPARTY_DATA* members = EnemyParty::GetEnemyPartyData(party);
  const ENEMYPARTY_BTLRULE* rule = EnemyParty::GetBattleRuleData(party);
  if (members == nullptr || rule == nullptr) return;
  std::vector<int32_t> ids;
  // A slot of -1 is empty: it is copied to keep the positions but left out of the ids to load. A
  // row of 12, -1, 7, -1 loads 12 and 7.
  for (int i = 0; i < 4; ++i) {
    if (members->enemy[i] != -1) ids.push_back(members->enemy[i]);
    dlvr->mEnmyParty[i] = members->enemy[i];
  }
  c.ReadEnemyParamData(ids);
  dlvr->mMapId = rule->map_id;
  dlvr->mMapSub = rule->map_sub;
  dlvr->SetEnmyMaster(0, rule->enemy_master);
  dlvr->mBgm = kCueBase + rule->bgm;
  dlvr->mTransitionKind = rule->encount;
  dlvr->mStayAfterDefeat = rule->lose_stay;
  dlvr->mDispPrm = 0;
  dlvr->mPreAtckUp = 4;
  dlvr->mBossFlg = rule->boss;
  // The switch's position picks the rule, not its value: any nonzero rule[k] adds
  // kBattleRuleOfSwitch[k].
  for (int k = 0; k < 8; ++k)
    if (rule->rule[k] != 0) dlvr->AddBtlRule(static_cast<uint64_t>(EnemyParty::kBattleRuleOfSwitch[k]));
}

// Takes the settings from registers 1 to 9 and leaves mEnmyParty alone. It neither requests the
// battle nor advances the script; both are left to the caller.
void ExtendScriptCommands::StartBattleParam(ScriptProcessor* p) {
  FieldBattleDlvr* dlvr = control(p).GetBattleDlvr();
  if (dlvr == nullptr) return;
  dlvr->mMapId = ri(1);
  dlvr->mMapSub = ri(2);
  dlvr->SetEnmyMaster(0, static_cast<uint8_t>(ri(3)));
  dlvr->mBgm = kCueBase + static_cast<uint32_t>(ri(4));
  dlvr->mTransitionKind = ri(5);
  dlvr->mBossFlg = ri(6) != 0 ? 1 : 0;
  dlvr->mStayAfterDefeat = ri(7);
  dlvr->mSpareGold = ri(8);
  dlvr->mDispPrm = ri(9) != 0 ? 1 : 0;
  dlvr->mPreAtckUp = 4;
}

// Raises m_menu_wait once, then holds the script on this command until the flag is cleared
// elsewhere. Without the m_step guard each run would raise the flag again and the wait would never
// end.
void ExtendScriptCommands::ChangeKatinuki(ScriptProcessor* p, SCROPR_STRC* rec) {
  Process& slot = p->Current();
  if (slot.m_step == 0) {
    p->m_menu_wait = 1;
    slot.m_step = 1;
  }
  if (p->m_menu_wait != 0) {
    slot.m_stop = 1;
    return;
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetKatinukiWinCount(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_SetMaxWinsNum(static_cast<uint16_t>(ri(0)));
  p->Advance(rec);
}

void ExtendScriptCommands::StartBattle(ScriptProcessor* p, SCROPR_STRC* rec) {
  const bool stopBgm = r(1) != 0.0f;
  const int party = ri(0);
  // A number naming no party in use starts no battle: its empty row would be a battle without
  // enemies.
  if (EnemyParty::IsValidPartyData(party)) StartScriptedBattle(p, party, stopBgm);
  p->Advance(rec);
}

// The hand-over is filled before the change is requested. StartBattleParam reports no failure, so
// callers check the party number first, as StartBattle does.
void ExtendScriptCommands::StartScriptedBattle(ScriptProcessor* p, int party, bool stopBgm) {
  StartBattleParam(p, party);
  ScriptFieldControl& c = control(p);
  c.ChangeBattle(stopBgm, false);
  c.SetCurrentRandomBattle(false);
}

void ExtendScriptCommands::GetKatinukiWinCount(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(GetEndlBtlWinsNum());
  p->Advance(rec);
}

void ExtendScriptCommands::GetBattleFinMode(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The int8_t cast keeps the sign: a byte of 0xFF reaches the script as -1, not 255.
  r(0) = static_cast<float>(static_cast<int8_t>(BtlDlvr_GetFinMode()));
  p->Advance(rec);
}

void ExtendScriptCommands::GetTouchMonster(ScriptProcessor* p, SCROPR_STRC* rec) {
  const FieldBattleDlvr* dlvr = control(p).GetBattleDlvr();
  // -1 means no touched group, the value ClearTouchMonster stores; a missing hand-over reads the
  // same.
  r(0) = static_cast<float>(dlvr != nullptr ? dlvr->mTouchGroup : -1);
  p->Advance(rec);
}

void ExtendScriptCommands::GetKatinukiWinCountMax(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(SynGame_GetMaxWinsNum());
  p->Advance(rec);
}

void ExtendScriptCommands::ClearTouchMonster(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (FieldBattleDlvr* dlvr = control(p).GetBattleDlvr()) dlvr->mTouchGroup = -1;
  p->Advance(rec);
}

void ExtendScriptCommands::GetBattleTurnCount(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The count is shifted by one, so a stored 0 reads as 1. The sum is done in int, so 65535 gives
  // 65536 instead of wrapping.
  r(0) = static_cast<float>(static_cast<uint16_t>(BtlDlvr_GetTurnCnt()) + 1);
  p->Advance(rec);
}

void ExtendScriptCommands::KatinukiWinCountNewRecord(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = GetEndlBtlMaxWinsNumFg() ? 1.0f : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::SetBattleRule(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Going through uint32_t prevents sign extension: -1 becomes 0xFFFFFFFF, with the upper 32 bits
  // clear.
  if (FieldBattleDlvr* dlvr = control(p).GetBattleDlvr()) dlvr->AddBtlRule(static_cast<uint64_t>(static_cast<uint32_t>(ri(0))));
  p->Advance(rec);
}

void ExtendScriptCommands::InitKatinukiData(ScriptProcessor* p, SCROPR_STRC* rec) {
  SetEndlBtlMaxWinsNumFg(false);
  p->Advance(rec);
}

// All settings are written before ChangeBattle. With no hand-over, no battle is requested, yet the
// script still advances.
void ExtendScriptCommands::StartEndlessBtl(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  if (FieldBattleDlvr* dlvr = c.GetBattleDlvr()) {
    dlvr->mBtlType = 7;
    dlvr->SetBtlEndlessNum(static_cast<uint16_t>(ri(0)));
    dlvr->mDispPrm = 0;
    dlvr->mStayAfterDefeat = 1;
    dlvr->mSpareGold = 1;
    for (uint64_t rule : {0u, 1u, 5u}) dlvr->AddBtlRule(rule);
    dlvr->mBgm = kEndlessBgm;
    c.ChangeBattle(false, false);
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetLoseMoney(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The sense is inverted: a nonzero register means gold is lost, so mSpareGold becomes 0.
  // StartEndlessBtl sets it back to 1, overriding an earlier call.
  if (FieldBattleDlvr* dlvr = control(p).GetBattleDlvr()) dlvr->mSpareGold = r(0) != 0.0f ? 0 : 1;
  p->Advance(rec);
}
