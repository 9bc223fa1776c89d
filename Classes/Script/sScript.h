#pragma once

#include <cstdint>

// The script manager: field and demo scripts and the processor that runs them. No script is
// loaded yet, so none ever runs: the manager is idle, and every step answers "not running".
class sScript {
public:
  sScript();
  virtual ~sScript();
  sScript(const sScript&) = delete;
  sScript& operator=(const sScript&) = delete;

  // Resets the manager and reads the common script.
  void Initialize();
  // One step of the running script; true while it still runs.
  bool UpdateScript();
  // Stops the running script and its processor at once.
  void ForceEnd();
  // The demo skip: the script and its processor stop, and the demo is to end at once.
  void Shutdown();
  void EndMenuWait();
  // Places the player on the current script path.
  void SetPlayerPath();
  // Starts a demo as the title's attract demo.
  void StartDemoScript_Title(int demoNo);
  // True when the running script may be skipped.
  bool IsSkippable() const { return IsRunning() && mSkippable != 0; }
  // A script runs while the manager holds one.
  bool IsRunning() const { return mpCurrentScript != nullptr; }

  const void* mpCurrentScript = nullptr;
  // -1 when the demo names no world.
  int32_t mDemoWorld = -1;
  int32_t mDemoMap = -1;
  // When set, the demo ends at once.
  uint8_t mEndFlag = 0;
  // Written by the demo's skip command; the changed flag tells that the first was written.
  uint8_t mSkipDisable = 0;
  uint8_t mSkipSettingChanged = 0;
  // Non-zero while the processor still works after its script has stopped.
  int32_t mProcessorBusy = 0;
  // Whether the loaded demo allows skipping.
  uint8_t mSkippable = 0;

private:
  // The processor's termination, shared by the ways a script stops.
  void TerminateProcessor();
};
