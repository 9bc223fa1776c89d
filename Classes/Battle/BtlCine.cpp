#include "Battle/BtlCine.h"

#include <memory>
#include <optional>

#include "Battle/Btl.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlMain.h"
#include "BattleView/Battle2DEffectManager.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Battle/Menu/MainHud.h"
#include "Corvane/Battle/Menu/Object/On3D.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"

namespace {

using Corvane::Battle::Menu::Object::On3D;

struct Module {
  // Owned by the battle's 2D effect manager once registered.
  BlackCurtainEffect* curtain = nullptr;
  std::shared_ptr<On3D> hud;
};

Module& mod() {
  static Module m;
  return m;
}

// The HUD, fetched while none is held: only from a top menu that is the command menus' main
// screen. Another screen on top (the result, a status window) leaves the HUD calls idle.
On3D* hud() {
  Module& md = mod();
  if (md.hud) return md.hud.get();
  BattleMain* view = BattleMain::GetInstance();
  Corvane::Menu::Manager* menus = view != nullptr ? view->getMenuMan() : nullptr;
  if (menus == nullptr || menus->getMenuCount() <= 0) return nullptr;
  tovix2d::Node* top = menus->getMenu(menus->getMenuCount() - 1);
  auto* main = dynamic_cast<Corvane::Battle::Menu::MainHud*>(top);
  if (main != nullptr) md.hud = main->getOn3D();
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
  if (On3D* h = hud()) h->resetJudgePoints();
}

void BtlCine_ChangeInit() {
  if (mod().curtain != nullptr) mod().curtain->ChangeInit();
}

void BtlCine_Term() { mod().hud.reset(); }
void BtlCine_ForgetHud() { mod().hud.reset(); }

int BtlCine_Update() { return 0; }
int BtlCine_Normal() { return 0; }

int BtlCine_Cinesco() {
  if (On3D* h = hud()) {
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
  if (On3D* h = hud()) h->setFieldStatus(BtlCine_FldAttrMessage(code), turns);
}

void BtlCine_UpdateTimeCountDown() {
  if (mod().curtain != nullptr && BtlMain_CheckTimeUpRule()) mod().curtain->SetTimeCountDown(BtlMain_GetBtlCmdRestTime());
}

void BtlCine_AddAppealPoint(int side, int points) {
  if (On3D* h = hud()) h->addJudgePoint(side, points);
}

int BtlCine_GetAppealPoint(int side) {
  On3D* h = hud();
  return h != nullptr ? h->getJudgePoint(side) : 0;
}

void BtlCine_StartJudgeAnim() {
  if (On3D* h = hud()) h->startJudgeResult();
}

// Without a HUD there is no animation to wait for.
bool BtlCint_IsJudgeAnimEnd() {
  On3D* h = hud();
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
