/*
 * Keeps the settings and records of a scripted battle in one static state, and supplies the turn's
 * command when no menu does. The Note functions write counts and a trait log or pass an action to
 * the configured callback, and the query functions read the records back. The skill number and the
 * last message are asked of other modules instead.
 */
#include "Battle/BtlSeqStandIn.h"

#include <algorithm>

#include "Battle/Action.h"
#include "Battle/BtlAI.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSct.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Battle/Menu/MainHud.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"

namespace {

struct State {
  BtlSeqStandIn::Config config;
  BtlSeqStandIn::Counts counts{};
  int featLog[32] = {};
  int featLogNum = 0;
};

State& st() {
  static State s;
  return s;
}

}  // namespace

namespace BtlSeqStandIn {
Config& config() { return st().config; }
// Also puts the configuration back to its defaults, callback included, so settings have to be made
// after this call.
void Reset() { st() = State{}; }
const Counts& counts() { return st().counts; }
int lastTkgNo() { return BtlTkgView::skill(); }
int featEfcLog(int* out, int max) {
  int n = 0;
  for (; n < st().featLogNum && n < max; ++n) out[n] = st().featLog[n];
  return n;
}
void NoteAttackStart() { ++st().counts.atck; }
void NoteSkillStart(int) { ++st().counts.tkg; }
void NoteAction(const ActionEvent& e) {
  const Config& c = st().config;
  if (c.onAction != nullptr) c.onAction(e, c.user);
}
void NoteFeat(int feat) {
  State& s = st();
  // A full log keeps the first 32 traits and drops later ones.
  if (s.featLogNum < 32) s.featLog[s.featLogNum++] = feat;
}
void lastMsg(int* group, int* file, int* number, int* palette) { D2BtlGetLastWndMsg(group, file, number, palette); }
}  // namespace BtlSeqStandIn

// --- battle menus ---
// The command menus on the battle's HUD decide the turn themselves; runs without them (engine
// tests, the headless battle tool) take the scripted command.
void BtlMenu_CommandInput() {
  const BattleMain* view = BattleMain::GetInstance();
  const Corvane::Menu::Manager* menus = view != nullptr ? view->getMenuMan() : nullptr;
  for (int32_t i = 0; menus != nullptr && i < menus->getMenuCount(); ++i) {
    tovix2d::Node* menu = menus->getMenu(i);
    if (dynamic_cast<Corvane::Battle::Menu::MainHud*>(menu) != nullptr) return;
  }
  // With the default command 2 the kind goes from 1 to 2, and a kind other than 1 is left as it
  // is.
  if (BtlMain_GetCmdKind() == 1 && st().config.command != 0) {
    BtlMain_SetCmdKind(static_cast<unsigned char>(st().config.command));
  }
}

