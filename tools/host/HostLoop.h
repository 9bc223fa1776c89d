#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "InputScript.h"
#include "Trace.h"

class FieldMain;

namespace tovix2d {
class Application;
class Scene;
}  // namespace tovix2d

namespace host {

// Exit codes of the host.
enum HostExit : int {
  kExitOk = 0,
  kExitUsage = 1,      // bad options or input script, no data or save folder, no Java VM
  kExitException = 2,  // an exception escaped a frame or an input event
  kExitLaunch = 3,     // the launch hook answered false
  kExitHalted = 4,     // the director stopped running frames by itself
  kExitTrace = 5,      // the trace or the summary could not be written
  kExitReplayDiffers = 6,  // the state differs from the replay's, or the run ended before its last hash
};

class ReplaySession;

// SIGINT and SIGTERM end the run at the next frame's start, as its last frame would (the
// summary, the service's folder removed); the process then ends by that signal.
void takeStopSignals();
// The stop signal taken, 0 before one.
int stopSignal();
// Ends the process by the signal, with its default action, once the output is flushed.
[[noreturn]] void endBySignal(int signal);

// The platform glue of the phone, played on Linux: it sets up the engine's files and window,
// starts the Java VM, creates the application (the library's own delegate, or the built-in
// demo when asked for or when the library registered none), launches it and drives its
// frames, feeding the scripted input and tracing the game's log.
class HostLoop {
public:
  HostLoop(HostOptions options, std::vector<InputEvent> input, Trace& trace);
  ~HostLoop();
  HostLoop(const HostLoop&) = delete;
  HostLoop& operator=(const HostLoop&) = delete;

  int run();
  // Hashes, records or replays the run; the session outlives the loop.
  void setReplay(ReplaySession* session) { m_replay = session; }

private:
  bool applyInput(const InputEvent& event);
  void noteScene();
  void noteBattleEnd();
  std::string battleEndLine() const;
  // The battle mode: the battle scene asked for once the title stands; false once the battle
  // asks for what follows it, which ends the run.
  bool stepBattleMode();
  // Traces the field controller's state and build level when they change, and counts its
  // running frames.
  void noteField();
  void noteDisplay(const FieldMain& field);
  void noteOnline();
  void noteTitle();
  // The title's resource step: traced as it goes, and the phone's downloader played.
  void noteResources();
  void noteBattleMenu();
  void noteDuel();
  void noteTrophies(const FieldMain& field);
  void noteMonsters(const FieldMain& field);
  void noteGiant(const FieldMain& field);
  void noteNaviMap(const FieldMain& field);
  void noteMap(const FieldMain& field);
  void notePlayer(const FieldMain& field);
  void shutDown();

  HostOptions m_options;
  std::vector<InputEvent> m_input;
  Trace& m_trace;
  std::unique_ptr<tovix2d::Application> m_app;
  const tovix2d::Scene* m_lastScene = nullptr;
  ReplaySession* m_replay = nullptr;
  bool m_background = false;
  bool m_demo = false;
  int m_messageBoxes = 0;
  std::vector<std::string> m_scenesEntered;
  // Scenes entered up to here were looked at for a battle's end.
  std::size_t m_scenesSeen = 0;
  // The battle mode: 0 waiting for the title, 1 the battle scene asked for, 2 in it, 3 over.
  int m_battleStage = 0;
  // Frames of the first title screen in battle mode, which the host taps through.
  int m_battleIntroFrames = 0;
  // The type and text of an exception the game's main loop showed, headless.
  std::string m_fatal;
  int m_fieldState = -1;
  int m_fieldLevel = -2;
  int m_playerState = -1;
  int m_fieldFrames = 0;
  int m_fieldLevelMax = -1;
  std::string m_mapLine;
  std::string m_displayLine;
  std::string m_onlineLine;
  std::string m_titleLine;
  std::string m_battleMenuLine;
  std::size_t m_duelTurns = 0;  // exchanged turns traced
  int m_duelTurn = -1;
  bool m_duelAi = false;
  bool m_duelMenuReady = false;
  std::string m_duelSeated;  // the seated kinds last traced
  std::string m_trophyLine;
  std::string m_monstersLine;
  std::string m_giantKey;
  std::string m_naviLine;
  int m_resourceState = -1;
  bool m_resourceStep = false;  // the title has gone past its first check
  int m_downloadPercent = 0;
};

}  // namespace host
