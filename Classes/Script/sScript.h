#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Script/EventMine.h"
#include "Script/ScriptReader.h"

class ScriptProcessor;

// The script manager: the scripts of the current field map and demo, and the one processor
// that runs an event block of them.
class sScript {
public:
  static constexpr int kMineNum = 32;
  static constexpr int kEventPrmNum = 4;
  // Blocks the manager starts itself.
  static constexpr int kBlockSkip = 249;
  static constexpr int kBlockDemo = 250;
  static constexpr int kBlockPreCheck = 251;
  static constexpr int kBlockDemoEnd = 254;

  sScript();
  virtual ~sScript();
  sScript(const sScript&) = delete;
  sScript& operator=(const sScript&) = delete;

  // At game start: ends what runs and resets the demo and return state.
  void Initialize();
  void InitProcesParameter();
  // The script and arrange data of a field map; false (and nothing read) while a demo is loaded.
  bool ReadData(const char* map);
  void ReadFieldScriptData(const char* map);
  void ReadFieldArrangeData(const char* map);
  void ReleaseData();

  // Starts an event block of the demo (block 250) or field script; nothing when neither has it.
  void CreateProcessor(int block);
  void TerminateProcessor();
  void StartPreCheckDemo();
  // The field's own blocks; each starts nothing while a block runs.
  void StartFieldScript_EventStartOperate() { StartFieldBlock(139); }
  void StartFieldScript_StartNewArea() { StartFieldBlock(143); }
  void StartFieldScript_EventBeforeChangeStageComm() { StartFieldBlock(146); }
  void StartFieldScript_EventSetupQuestMap() { StartFieldBlock(147); }
  void StartFieldScript_EndBattle() { StartFieldBlock(243); }
  void StartFieldScript_StartKeyQuest() { StartFieldBlock(245); }
  void StartFieldScript_FinishKeyQuest() { StartFieldBlock(246); }
  void StartFieldScript_StartEndContents() { StartFieldBlock(252); }
  void StartFieldScript_FinishEndContents() { StartFieldBlock(253); }
  // Block 247 with the joining monster's path id, kind, enemy id and sex.
  void StartFieldScript_EventFieldMonsterJoin(int pathId, int kind, int enemyId, int sex);

  void CommonSetDemo(int demoNo);
  // Starts a demo as the title's attract demo.
  void StartDemoScript_Title(int demoNo);

  // One frame of the running block; true while it still runs.
  bool UpdateScript();
  // Stops the running block at once (the demo's end block runs once with parameter 1).
  void ForceEnd();
  // The demo skip: the demo's skip block runs at once, then the demo ends.
  void Shutdown();
  void EndMenuWait();
  bool IsMenuWait() const;
  bool isProcessorActive() const;
  // Places the player on the current script path.
  void SetPlayerPath();
  // The field enters an area: the script parameters start afresh and the player is on path 0.
  void AreaChangeInit();
  // The field leaves an area: a running block ends. Both do nothing while a demo is loaded.
  void AreaChangeRelease();
  // True when the running script may be skipped.
  bool IsSkippable() const { return IsRunning() && mSkippable != 0; }
  // A script runs while the manager holds one.
  bool IsRunning() const { return mpCurrentScript != nullptr; }

  ScriptProcessor* GetProcessor() const { return m_processor.get(); }
  const ScriptReader& GetDemoReader() const { return m_demo_reader; }
  const ScriptReader& GetFieldReader() const { return m_field_reader; }
  // Why the last block stopped on a damaged script; empty when none did.
  const std::string& GetLastError() const { return m_last_error; }

  // The record area of the running block; null when none runs.
  const void* mpCurrentScript = nullptr;
  // -1 when the demo names no world.
  int32_t mDemoWorld = -1;
  int32_t mDemoMap = -1;
  // Set when a demo was skipped: the demo ends at once.
  uint8_t mEndFlag = 0;
  // Written by the demo's skip command; the changed flag tells that the first was written.
  uint8_t mSkipDisable = 0;
  uint8_t mSkipSettingChanged = 0;
  // Non-zero while the processor still works after its script has stopped.
  int32_t mProcessorBusy = 0;
  // Whether the loaded demo allows skipping.
  uint8_t mSkippable = 0;

  int32_t m_start_block = 0;
  int32_t m_event_prm[kEventPrmNum] = {0, 0, 0, 0};
  int32_t m_return_world = -1;
  int32_t m_return_map = -1;
  int32_t m_return_point = -1;
  int32_t m_return_bgm = -1;
  int32_t m_demo_no = -1;
  int32_t m_next_demo = -1;
  int32_t m_demo_end_block = -1;
  uint8_t m_dof_off = 0;
  int32_t m_return_transition = 0;
  // The map-change point a script command chose for the next change; -1 none.
  int32_t m_map_change_point = -1;
  EventMine m_mine[kMineNum];

private:
  void StartFieldBlock(int block) {
    if (!m_processor) CreateProcessor(block);
  }
  void EndRunning();
  void DemoParamReset();
  // Restarts slot 0 at the demo's end block with parameter 0 and runs one frame.
  void RunDemoEndBlock(int param);
  // Keeps the reason of a processor that stopped on a damaged script and reports it once.
  void NoteError();
  bool DemoLoaded() const { return m_demo_no != -1; }

  ScriptReader m_demo_reader;
  ScriptReader m_field_reader;
  std::unique_ptr<ScriptProcessor> m_processor;
  std::string m_demo_name;
  std::string m_last_error;
};
