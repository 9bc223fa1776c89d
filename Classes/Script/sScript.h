#pragma once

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
  void Shutdown();
  void EndMenuWait();
  // Starts a demo as the title's attract demo.
  void StartDemoScript_Title(int demoNo);
  bool IsSkippable() const;
  // A script runs while the manager holds one.
  bool IsRunning() const { return mpCurrentScript != nullptr; }

  const void* mpCurrentScript = nullptr;
  int mDemoWorld = -1;
  int mDemoMap = -1;
  bool mEndFlag = false;
};
