/*
 * Offers the same seeded wild battle in two forms. The runHostBattle function reads the tables
 * itself, plays the battle to its end in one call and turns the outcome into an exit code;
 * startHostBattleScene only fills the hand-over record and requests the scene, relying on tables
 * read earlier. Both take their parties from setupFor, so a seed gives the same line-up in either
 * form.
 */
#include "HostBattle.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "../battle/HeadlessBattle.h"
#include "App/ChangeScene.h"
#include "App/MainSlots.h"
#include "App/SceneBattle.h"
#include "Battle/Btl.h"
#include "HostLoop.h"
#include "tovix2d/platform/FileUtils.h"

namespace host {

namespace {

constexpr int kDefaultFrameCap = 100000;
constexpr int kEnemyRows = 25;

// Sides 0 and 2 count as the allies, any other number as the enemy.
const char* sideName(int side) { return side == 0 || side == 2 ? "ally" : "enemy"; }

struct Printer {
  Trace* trace;
  // The last turn an action was printed in, as the lines number it.
  int lastTurn;
};

void printAction(const headless::TurnReport& r, void* user) {
  auto* p = static_cast<Printer*>(user);
  // The report counts completed turns, so an action with turn 0 belongs to turn 1. The maximum is
  // kept for the outcome line.
  p->lastTurn = std::max(p->lastTurn, r.turn + 1);
  std::string text = "battle: turn " + std::to_string(r.turn + 1) + ": " + sideName(r.side) + " " +
                     std::to_string(r.slot) + " action " + std::to_string(r.action);
  if (r.targetSide >= 0) {
    text += " on " + std::string(sideName(r.targetSide)) + " " + std::to_string(r.targetSlot) + ": " +
            std::to_string(r.damage) + " damage, " + std::to_string(r.targetHp) + " HP left";
  }
  p->trace->line(text);
}

std::string rows(const int (&r)[4]) {
  std::string s;
  for (int v : r) {
    if (v > 0) s += (s.empty() ? "" : " ") + std::to_string(v);
  }
  return s;
}

headless::BattleSetup setupFor(std::uint32_t seed) {
  headless::BattleSetup setup;
  setup.seed = seed;
  // Rows are 1-based, hence the added 1 after the remainder. Seed 30 gives rows 6 and 14; seed 12
  // gives row 13 twice, so the two enemies may be alike. The last two places keep the defaults of
  // BattleSetup.
  setup.enemyRows[0] = 1 + static_cast<int>(seed % kEnemyRows);
  setup.enemyRows[1] = 1 + static_cast<int>((seed * 7u + 3u) % kEnemyRows);
  return setup;
}

void traceParties(const headless::BattleSetup& setup, Trace& trace) {
  trace.line("battle: allies from rows " + rows(setup.allyRows) + " against enemy rows " + rows(setup.enemyRows) +
             ", seed " + std::to_string(setup.seed));
}

constexpr int kReturnToField = 2;

}  // namespace

bool startHostBattleScene(std::uint32_t seed, Trace& trace) {
  const Vop::SceneManager* manager = Main::SceneManager();
  // Checked before anything is written, so a refused request leaves the hand-over record as it
  // was.
  if (manager == nullptr || manager->IsChanging()) return false;
  const headless::BattleSetup setup = setupFor(seed);
  traceParties(setup, trace);
  headless::SetUpWildBattle(setup);
  // Only the scene form needs a place to return to, so this is set here and not in the shared
  // setup.
  Btl_SetReturnScene(kReturnToField);
  return Main::ChangeScene(new_SceneBattle, true);
}

int runHostBattle(const HostOptions& options, Trace& trace) {
  std::error_code ec;
  // The overload with an error code does not throw; a path that cannot be examined counts as not
  // found.
  if (!std::filesystem::is_directory(options.dataRoot, ec)) {
    trace.error("data folder \"" + options.dataRoot + "\" not found");
    return kExitUsage;
  }
  // Must come before the tables are loaded, since they are read from this root.
  tovix2d::FileUtils::getInstance()->setRootFolder(options.dataRoot);
  std::string error;
  if (!headless::LoadBattleTables(&error)) {
    trace.error(error + " \"" + options.dataRoot + "\"");
    return kExitUsage;
  }
  const headless::BattleSetup setup = setupFor(options.seed);
  // The value of options.frames alone does not tell whether the user chose it, so the list of
  // given options decides between it and the default cap.
  const bool capGiven = std::find(options.given.begin(), options.given.end(), "--frames") != options.given.end();
  const int cap = capGiven ? options.frames : kDefaultFrameCap;
  traceParties(setup, trace);
  headless::SetUpWildBattle(setup);
  Printer printer{&trace, 0};
  const headless::BattleResult r = headless::RunBattle(cap, printAction, &printer);
  std::string characters;
  for (const std::string& c : r.characters) characters += (characters.empty() ? "" : ", ") + c;
  trace.line("battle: map " + std::to_string(r.mapId) + ", characters " + (characters.empty() ? "none" : characters));
  // The turn the battle was decided in counts, as the action lines number it.
  const int turns = std::max(r.turns, printer.lastTurn);
  const std::string outcome = "battle: finish mode " + std::to_string(r.finMode) + " after " + std::to_string(turns) +
                              " turns, " + std::to_string(r.actions) + " actions, last frame " +
                              std::to_string(r.frames);
  // A battle cut at the cap has no decision, so the same outcome text goes out as an error with
  // its own exit code.
  if (!r.finished) {
    trace.error(outcome + ": not decided within " + std::to_string(cap) + " frames");
    return kExitHalted;
  }
  trace.summary(outcome);
  return kExitOk;
}

}  // namespace host
