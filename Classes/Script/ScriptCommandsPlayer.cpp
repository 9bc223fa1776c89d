// Player commands: place and turn the field's player, read its direction, state and clothes,
// end its gestures and actions, the bridge crossing and the clothes kept in the save. Without
// a field player the commands that need one do nothing and read 0.
#include <cstdint>

#include "GameData/PlayerUtil.h"
#include "GameData/RecordAccess.h"
#include "Math/Angle.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptProcessor.h"
#include "Tarno/Field/FieldPlayer.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

// Connects scripts to the field's player and to the clothes kept in the save. Arguments and
// results share the static registers, so a read replaces the argument in register 0. Placing,
// turning and state commands work on the processor's m_player and check it for null, while the
// clothes setters and the sub player's clothes go through save functions and need no field player.
// Each command finishes in one run.
float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }

}  // namespace

void ExtendScriptCommands::SetPlayerPosData(ScriptProcessor* p, SCROPR_STRC* rec) {
  float pos[3];
  float dir = 0.0f;
  // pos has no value until the lookup succeeds, so it is used only inside this branch; an unknown
  // position leaves the player where it was.
  if (p->m_player != nullptr && p->GetPlayerPosData(ri(0), pos, &dir)) {
    p->m_player->setPos(Vop::Mobile::Vector3(pos[0], pos[1], pos[2]));
    p->m_player->setDir(FieldPlayer::StoredDir(dir));
  }
  p->Advance(rec);
}

void ExtendScriptCommands::GetPlayerDir(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Scripts get degrees, while the player works in radians: half of pi reads 90.
  r(0) = p->m_player != nullptr ? Vop::Rad2Deg(p->m_player->GetDir()) : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::GetPlayerStatus(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = p->m_player != nullptr ? static_cast<float>(p->m_player->mState) : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::GetPlayerClothes(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Read as an unsigned byte, so a stored -1 would reach the script as 255.
  r(0) = p->m_player != nullptr ? static_cast<float>(static_cast<uint8_t>(p->m_player->mClothes)) : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::ResetPlayerGesture(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Acts only during a gesture, so another action in progress is left alone; ResetPlayerAction
  // below has no such check.
  if (FieldPlayer* player = p->m_player; player != nullptr && player->CheckGestureMove()) {
    player->ResetPlayerAction();
    player->DeleteGestureEffect();
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SubPlayerClothesRand(ScriptProcessor* p, SCROPR_STRC* rec) {
  PlayerUtil::SubPlayerClothesRandom();
  p->Advance(rec);
}

void ExtendScriptCommands::SetPlayerBridge(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_player != nullptr) p->m_player->SetPlayerBridge();
  p->Advance(rec);
}

void ExtendScriptCommands::ResetPlayerAction(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_player != nullptr) p->m_player->ResetPlayerActionExt();
  p->Advance(rec);
}

void ExtendScriptCommands::ResetPlayerStealth(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The stealth request is held apart from the player's own state. Both are cleared, and the
  // request is dropped even when there is no player.
  if (p->m_want_stealth != nullptr) *p->m_want_stealth = 0;
  if (p->m_player != nullptr) p->m_player->mStealth = 0;
  p->Advance(rec);
}

void ExtendScriptCommands::SetPlayerClothes(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_SetPlayerClothes(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::SetSubPlayerClothes(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Keeps the low 16 bits, so -1 is stored as 65535.
  SynGame_SetSubPlayerClothes(static_cast<unsigned short>(ri(0) & 0xFFFF));
  p->Advance(rec);
}

void ExtendScriptCommands::GetSubPlayerClothes(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Only the low byte reaches the script: 258 would read 2.
  r(0) = static_cast<float>(SynGame_GetSubPlayerClothes() & 0xFF);
  p->Advance(rec);
}
