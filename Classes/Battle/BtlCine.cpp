#include "Battle/BtlCine.h"

#include <memory>
#include <optional>

#include "Battle/BattleHooks.h"
#include "Battle/Btl.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlHud.h"
#include "Battle/BtlMain.h"
#include "BattleView/Battle2DEffectManager.h"
#include "BattleView/BattleMain.h"

namespace {

struct Module {
  // Owned by the battle's 2D effect manager once registered.
  BlackCurtainEffect* curtain = nullptr;
  std::shared_ptr<BtlHud> hud;
};

Module& mod() {
  static Module m;
  return m;
}

// The HUD, fetched while none is held: only from a top menu that is the command menus' main
// screen. Another screen on top (the result, a status window) leaves the HUD calls idle.
BtlHud* hud() {
  Module& md = mod();
  if (md.hud) return md.hud.get();
  if (g_battleHooks.commandHud != nullptr) md.hud = g_battleHooks.commandHud();
  return md.hud.get();
}

}  // namespace

void BtlCine_Init() {
  Module& md = mod();
  md.curtain = nullptr;
  // A new battle never reaches the HUD of one before it.
  md.hud.reset();
  BattleMain* view = BattleMain::GetInstance();
  if (Battle2DEffectManager* effects = view != nullptr ? view->Get2DEfcMan() : nullptr) {
    auto curtain = std::make_unique<BlackCurtainEffect>(6);
    md.curtain = curtain.get();
    effects->RegistEffect(std::move(curtain));
  }
  if (BtlHud* h = hud()) h->resetJudgePoints();
}

void BtlCine_ChangeInit() {
  if (mod().curtain != nullptr) mod().curtain->ChangeInit();
}

void BtlCine_Term() { mod().hud.reset(); }
void BtlCine_ForgetHud() { mod().hud.reset(); }

int BtlCine_Update() { return 0; }
int BtlCine_Normal() { return 0; }

int BtlCine_Cinesco() {
  if (BtlHud* h = hud()) {
    const bool endless = Btl_IsEndless();
    h->setRoundTotal(endless, endless ? std::optional<int32_t>(GetEndlBtlWinsNum() + 1) : std::nullopt);
  }
  return 0;
}

int BtlCine_GetState() {
  static const int kState[6] = {1, 2, 1, 1, 3, 0};
  const BlackCurtainEffect* c = mod().curtain;
  const int index = c != nullptr ? c->State() : -1;
  return index >= 0 && index < 6 ? kState[index] : 0;
}

bool BtlCine_IsStartCommand() { return mod().curtain == nullptr || mod().curtain->IsStartCommand(); }

int BtlCine_FldAttrMessage(int code) {
  switch (code) {
    case 44: return 219;
    case 54: return 231;
    case 60: return 259;
    case 61: return 260;
    case 78: return 310;
    case 45: return 226;
    case 58: return 257;
    default: return 0xFFFF;
  }
}

void BtlCine_SetFldAttr(int code, int turns) {
  if (BtlHud* h = hud()) h->setFieldStatus(BtlCine_FldAttrMessage(code), turns);
}

void BtlCine_UpdateTimeCountDown() {
  if (mod().curtain != nullptr && BtlMain_CheckTimeUpRule()) mod().curtain->SetTimeCountDown(BtlMain_GetBtlCmdRestTime());
}

void BtlCine_AddAppealPoint(int side, int points) {
  if (BtlHud* h = hud()) h->addJudgePoint(side, points);
}

int BtlCine_GetAppealPoint(int side) {
  BtlHud* h = hud();
  return h != nullptr ? h->getJudgePoint(side) : 0;
}

void BtlCine_StartJudgeAnim() {
  if (BtlHud* h = hud()) h->startJudgeResult();
}

// Without a HUD there is no animation to wait for.
bool BtlCint_IsJudgeAnimEnd() {
  BtlHud* h = hud();
  return h == nullptr || h->isJudgeResultDone();
}

void BtlCine_SetAllVisible(bool on) {
  if (mod().curtain != nullptr) mod().curtain->SetVisible(on);
}

void BtlCine_SetAppealVisible(bool on) {
  if (mod().curtain != nullptr) mod().curtain->SetVisibleBtlAppeal(on);
}

void BtlCine_SetJudgePlayerNameVisible(bool on) {
  if (mod().curtain != nullptr) mod().curtain->SetVisibleJudgePlayerName(on);
}
