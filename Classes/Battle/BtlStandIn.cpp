#include "Battle/BtlStandIn.h"

#include "Battle/BtlMns.h"

namespace {

struct State {
  BtlStandIn::Config config;
  std::vector<std::string> calls;
  int appearFrame = 0;
  int appeal[2] = {0, 0};
};

State& st() {
  static State s;
  return s;
}

void record(std::string call) { st().calls.push_back(std::move(call)); }

const BtlStandIn::Config& config() { return st().config; }

}  // namespace

namespace BtlStandIn {

Config& config() { return st().config; }

void Reset() {
  st() = State{};
  BtlSeqStandIn::Reset();
}

const std::vector<std::string>& calls() { return st().calls; }

}  // namespace BtlStandIn

// The follow-up of a kind outside the giant table.
unsigned short BtlAtck_GetTeraAct(const BTLMNS* /*m*/) { return 344; }

// --- battle actions not built yet ---
bool BtlCombo_CheckComboAct(int /*act*/) { return false; }
bool BtlTkg_UsedPartyChange(int /*side*/) { return false; }

// --- skill targets ---
int BtlTkg_GetPnoSubstitute(const BTLMNS* target, int /*act*/, bool /*reflected*/) {
  return target != nullptr ? target->slot : 0;
}

// --- scouting, endless battles, trait duel, appearance ---
void BtlSct_InitStart() {}
void BtlSct_SetRule() {}
void BtlSct_CopySctToDlvr(int /*finMode*/) { record("BtlSct_CopySctToDlvr"); }
void BtlSTDuel_Term() {}
void BtlAppr_Init() { record("BtlAppr_Init"); }
int BtlAppr_Main() {
  if (++st().appearFrame < config().appearFrames) return 0;
  st().appearFrame = 0;
  return 1;
}
void BtlAppr_Term() {}

// --- presentation ---
void BtlCam_Init() {}
void BtlCam_Term() {}
void BtlCam_Update() {}
void BtlCam_SetMove(int /*move*/, int /*flag*/) {}
void BtlHuman_Init() {}
void BtlHuman_CopyDlvrToHuman() {}
void BtlHuman_ReadData() {}
void BtlHuman_ReleaseData() {}
void BtlHuman_Arrange() {}
void BtlHuman_Update() {}
void BtlHuman_SetDisp(int /*side*/, bool /*on*/) {}
void BtlHuman_SetMotAnim(int /*side*/, int /*motion*/, int /*loop*/) {}
void BtlCam_StartBreathPulse(int /*length*/, int /*step*/, int /*amplitude*/) {}
void BtlCam_StartBreathShake(int /*length*/, int /*step*/, int /*amplitude*/) {}
int BtlCombo_GetSide() { return -1; }
void BtlAtck_ClearStealGold() {}
int BtlCine_GetAppealPoint(int side) { return side == 0 || side == 1 ? st().appeal[side] : 0; }
void BtlCine_AddAppealPoint(int side, int points) {
  if (side == 0 || side == 1) st().appeal[side] += points;
}
