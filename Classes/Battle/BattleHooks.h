#pragma once

#include <cstdint>
#include <memory>
#include <optional>

class BtlHud;

namespace Corvane::OnlineForeignMaster::Data {
struct OtherPlayer;
}

namespace Communication {
struct BTL_TRANSCMD;
}

// What the battle asks of the game above it outside BattleMain::Services: the game's sound
// front, the online battle connection and the exchange of commands over it. App fills the table where it keeps those slots; a
// hook left empty answers as if the slot were empty (nothing plays, -1 for a handle; no
// connection). Inline, so that the areas filling it link no battle code.
struct BattleHooks {
  // "No handle" in the answers of playSameHandle.
  static constexpr int kNoHandle = 18;
  // Handles 0 to kHandleCount - 1 exist.
  static constexpr int kHandleCount = 17;

  // Whether a music effect ended by the battle resumes the music behind it.
  void (*setMeResume)(bool on);
  int (*bgmSubPlay)(uint32_t id);
  void (*bgmSubStop)(int fade);
  int (*sePlay)(uint32_t id);
  // The handle playing that id, kNoHandle when none does.
  int (*playSameHandle)(uint32_t id);
  void (*seStopId)(uint32_t id, int fade);
  void (*seStopHandle)(int handle, int fade);
  void (*seStopAll)(int fade);
  int (*mePlay)(uint32_t id);
  void (*meStop)(int fade);
  bool (*mePlaying)();
  bool (*handlePlaying)(unsigned handle);

  // True while the online battle connection object exists.
  bool (*onlineConnected)();
  // The connection's parent flag, none until the peers settled it.
  std::optional<bool> (*onlineParentFlag)();

  // The exchange of an online duel: whether it has a link or connection to the peer, whether
  // this side hosts the duel, the oldest command received (false when none came), the peer
  // given up to the computer, and the seconds of command input before that happens.
  bool (*exchangeConnected)();
  bool (*exchangeParent)();
  bool (*exchangeTakeCommand)(Communication::BTL_TRANSCMD& record);
  void (*exchangeGiveUpPeer)();
  float (*exchangeCommandTimeLimit)();
  // The duel's command transfer: its start with the first fight, one exchange step of command
  // input (false while the turn must wait; an empty hook lets it go on) and the transport's
  // step in every battle frame.
  void (*exchangeInit)();
  bool (*exchangeUpdateConnection)();
  void (*exchangeUpdateAllFrame)();
  // An online battle that broke off (an error, or the peer ended at the time limit): the
  // connection is closed and true comes back once, for the view to leave the battle.
  bool (*onlineBreakOff)();

  // The time the application spent in the background: set back at a battle's start, and the
  // seconds since (0 with an empty hook).
  void (*suspendTimeReset)();
  float (*suspendTime)();

  // The HUD of the command menus' main screen while that screen is the top menu of the battle's
  // menus (none with another screen on top, or with an empty hook), and whether the main
  // screen is among those menus at all (then it decides the turn's commands itself).
  std::shared_ptr<BtlHud> (*commandHud)();
  bool (*commandMenusOpen)();

  // The record of a foreign master by master number (0-9 the other players' slots, then the
  // official and the invited master); null for a number naming none, or with an empty hook.
  const Corvane::OnlineForeignMaster::Data::OtherPlayer* (*foreignMaster)(int masterNo);

  // Auto battle's outcome: whether the own side's power estimate reaches the enemy's.
  bool (*autoVictory)();

  bool online() const { return onlineConnected != nullptr && onlineConnected(); }
  bool exchangeLinked() const { return exchangeConnected != nullptr && exchangeConnected(); }
};

inline BattleHooks g_battleHooks{};
