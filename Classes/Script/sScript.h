#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Script/EventMine.h"
#include "Script/ScriptObjectHost.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"

class FieldGimmickGenerator;
class FieldInput;
class FieldItemGenerator;
class FieldMapHit;
class FieldNpc;
class FieldObject;
class FieldObjectManager;
class FieldResManager;
class FieldPlayer;
class MessageWindow;
class ScriptProcessor;

// The script manager: the scripts of the current field map and demo, and the one processor
// that runs an event block of them.
class sScript : public ScriptObjectHost {
public:
  static constexpr int kMineNum = 32;
  static constexpr int kEventPrmNum = 4;
  // Blocks the manager starts itself.
  static constexpr int kBlockSkip = 249;
  static constexpr int kBlockDemo = 250;
  static constexpr int kBlockPreCheck = 251;
  static constexpr int kBlockDemoEnd = 254;
  static constexpr int kPathNum = 50;
  static constexpr int kPathPointNum = 100;
  static constexpr int kPathActionReserve = 100;
  // A non-stopping mine's block runs to its end within one call, at most this many frames.
  static constexpr int kMineRunBound = 100000;
  // Search effects on the player at a button no-entry wall: first shown, then looped.
  static constexpr int kNoEntryEffectFirst = 12;
  static constexpr int kNoEntryEffectLoop = 13;

  // One step of a path route: a kind and an integer or float value.
  struct PathAction {
    int32_t kind;
    int32_t value;
  };
  struct PathData {
    FieldObject* object = nullptr;  // not owned
    int32_t wait = 0;
    std::vector<PathAction> actions;
    int32_t current = -1;
  };
  enum PathKind : int32_t {
    PATH_MOVE = 0, PATH_WAIT = 1, PATH_MOTION = 2, PATH_TURN_PLAYER = 3, PATH_SPEED = 4, PATH_FADE_OUT = 5,
    PATH_DONE = -1,
  };

  // What the manager reaches of the running field; the field sets it and clears it at its exit.
  // The search effect on the player's model goes through the three effect functions (a
  // handle, -1 for none) until the player has its model.
  struct FieldLinks {
    FieldPlayer* player = nullptr;
    FieldObject* playerObject = nullptr;
    FieldInput* input = nullptr;
    MessageWindow* window = nullptr;
    // The objects the creators make, their model resources and the map's collision (asked
    // each time: the map makes and drops it per map).
    FieldObjectManager* objects = nullptr;
    FieldResManager* resMan = nullptr;
    std::function<FieldMapHit*()> mapHit;
    FieldGimmickGenerator* gimmicks = nullptr;
    FieldItemGenerator* items = nullptr;
    // Plays one queued NPC sound at its volume and pan.
    std::function<void(uint32_t id, float volume, float pan)> playNpcSe;
    // True while the field runs: neither stopped nor paused by the navigation map.
    std::function<bool()> fieldRunning;
    // True while the field's input task is active.
    std::function<bool()> inputTaskActive;
    std::function<int(int effect, bool loop)> showPlayerEffect;
    std::function<bool(int handle)> isEffectEnd;
    std::function<void(int handle)> deleteEffect;
    // The camera, map and shadow camera that the camera commands of each block drive.
    ScriptProcessor::FieldView view;
    // The controller's wanted stealth state.
    uint8_t* wantStealth = nullptr;
    // The field controller's side of the fade, effect, BGM and field-flow commands.
    ScriptFieldControl* control = nullptr;
  };
  void SetFieldLinks(FieldLinks links);
  const FieldLinks& GetFieldLinks() const { return m_links; }

  sScript();
  ~sScript() override;
  sScript(const sScript&) = delete;
  sScript& operator=(const sScript&) = delete;

  // At game start: ends what runs and resets the demo and return state.
  void Initialize();
  void InitProcesParameter();
  // The script and arrange data of a field map; false (and nothing read) while a demo is loaded.
  bool ReadData(const char* map);
  void ReadFieldScriptData(const char* map);
  void ReadFieldArrangeData(const char* map);
  // Path points from the field arrange records named "p"/"P" with the number at 2 and 3.
  void ReadPathPosData();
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
  // The joining monster takes the first free path entry; nothing when none is free.
  void StartFieldScript_EventFieldMonsterJoin(FieldObject* monster, int kind, int enemyId, int sex);
  // Block 131 / 134 with the NPC's path ID, -1 when it has none.
  void StartFieldScript_TalkNPC(FieldObject* npc);
  void StartFieldScript_GestureActNPC(FieldObject* npc);
  // Block 133 with the item's path ID, id, value and type; nothing for an item outside the table.
  void StartFieldScript_TouchItem(FieldObject* item, int itemId, int value, int type);
  void StartFieldScript_EventEvtTimeLimit() { StartFieldBlock(138); }
  void StartFieldScript_StartFlgEvent() { StartFieldBlock(144); }
  void StartFieldScript_EventBeforeChangeMap(int map);
  void StartFieldScript_EventSetUseDodoz(int world, int map, int point);
  void StartFieldScript_SetMonster() { StartFieldBlock(242); }

  // Event mines, asked by the player every frame.
  void EventMineUpdate(const FieldObject& player);
  void EventMineUpdateOnlyNonStop(const FieldObject& player);
  int GetHitEventMineCollision(const FieldObject& player, bool requireSearch) const;
  int GetHitEventMineCollisionNonStop(const FieldObject& player) const;
  void EventMine_GestureAct(const FieldObject& player);
  bool ButtonEventMineCheck(const FieldObject& player, bool* talk) const;
  // Every mine goes to hits or misses; true when hits is not empty.
  bool ButtonEventMineIsActionArea(const FieldObject& player, std::vector<EventMine*>* hits,
                                   std::vector<EventMine*>* misses, bool all);
  bool IsStopMine(int id) const;

  // No-entry walls: the wall the player touches this frame (-1 none), and the walls that want
  // the search button.
  void StartFieldScript_TouchNoEntry(int id);
  void SetNoEntryBtnCheckId(int id) override;
  const std::vector<int32_t>& GetNoEntryBtn() const { return m_no_entry_btn; }
  int GetNoEntryEffect() const { return m_no_entry_effect; }

  // The path table. Path IDs outside 0-49, points outside 0-99 and empty entries do nothing
  // and read as none.
  int SearchPath() const;
  void InitializePath(int path) override;
  // The path ID (1-49) of an object, or -1.
  int SearchPathID(const FieldObject* object) const;
  // Puts the object into the first free entry; its path ID, or -1.
  int SetMonsterPath(FieldObject* object) { return SetPathObject(object); }
  int SetPathObject(FieldObject* object);
  FieldObject* GetPathObject(int path) const override;
  int CreatePath_Npc(int resource, int chara) override;
  int CreatePath_NpcSubPlayer(int resource) override;
  int CreatePath_CustomMonster(const int* parts, const Vop::Mobile::FloatColor* colours) override;
  int CreatePath_ObjectSurface(int resource) override;
  int CreatePath_Gimmick(int definition, int resource, float x, float y, float z, float direction) override;
  FieldGimmickGenerator* GetGimmickGenerator() const override { return m_links.gimmicks; }
  int CreatePath_Item(int symbol, int a, int b, int c, float x, float y, float z, float direction) override;
  FieldResManager* GetResManager() const override { return m_links.resMan; }
  FieldObjectManager* GetObjectManager() const override { return m_links.objects; }
  FieldItemGenerator* GetItemGenerator() const override { return m_links.items; }
  std::pair<int, int> GetEndContentsItemData() override;
  FieldMapHit* GetMapHit() const override { return m_links.mapHit ? m_links.mapHit() : nullptr; }
  void PlayNpcSE() override;
  const PathData* GetPath(int path) const;
  void SetPathPosData(int n, const Vop::Mobile::Vector3& position) override;
  Vop::Mobile::Vector3 GetPathPosData(int n) const;
  void SetPathMove(int path, int point) override { AddPathAction(path, PATH_MOVE, point); }
  void SetPathWait(int path, int frames) override { AddPathAction(path, PATH_WAIT, frames); }
  void SetPathMotion(int path, int motion) override { AddPathAction(path, PATH_MOTION, motion); }
  void SetPathTurnPlyr(int path, float turn) override { AddPathAction(path, PATH_TURN_PLAYER, floatBits(turn)); }
  void SetChrPathSpeed(int path, float speed) override { AddPathAction(path, PATH_SPEED, floatBits(speed)); }
  void SetPathFadeOut(int path) override { AddPathAction(path, PATH_FADE_OUT, 0); }
  void InitPathMove(int path);
  void SetNowPathMove(int path);
  void SetNowPathMove(FieldObject* object);
  void SetNextPathMove(int path);
  // Once a field frame while no script runs and the field is not stopped.
  void UpdatePathAction();
  // The running block's move and turn requests, after each frame of its slots.
  void UpdateMoveRequests();
  // Move speed 2.2 running, 0.266 walking, and the speed factor.
  static void SetMovePlayerSpeed(bool run, float speed, FieldObject& object);
  static void SetMoveNpcSpeed(bool run, float speed, FieldNpc& npc);

  void CommonSetDemo(int demoNo);
  // Sets the demo up and has the field leave for the demo scene.
  void StartDemoScript(int demoNo);
  // Starts a demo as the title's attract demo; the field builds it in demo form.
  void StartDemoScript_Title(int demoNo);

  // One frame of the running block; true while it still runs. A paused script waits.
  bool UpdateScript();
  // Held while a question over the demo waits for its answer: the block and its animated
  // picture stand still and the sound is turned down (music) or held (effects).
  void Pause(bool pause);
  bool IsPaused() const { return m_paused; }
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
  // True while a demo that may be skipped is loaded.
  bool IsSkippable() const;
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
  // Set with the skip switch and never cleared by a script.
  uint8_t mSkipDisableSticky = 0;
  // Non-zero while the processor still works after its script has stopped.
  int32_t mProcessorBusy = 0;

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
  // The field leaves its BGM alone while [0] is set; [1] asks to lift that on the return.
  uint8_t m_bgm_lock[2] = {0, 0};
  // A script asked the next map change to stop the BGM; read and cleared by the change.
  uint8_t m_bgm_stop_request[2] = {0, 0};
  // Further requests of the way back after a demo, read and cleared by the field.
  uint8_t m_return_pos_set = 0;
  Vop::Mobile::Vector3 m_return_pos;
  float m_return_dir = 0.0f;
  uint8_t m_return_stand_test = 0;
  uint8_t m_return_flip_weather = 0;
  EventMine m_mine[kMineNum];
  Vop::Mobile::Vector3 m_path_point[kPathPointNum];
  PathData m_path[kPathNum];
  std::vector<int32_t> m_no_entry_btn;

private:
  static int32_t floatBits(float f);
  static float bitsFloat(int32_t v);
  void AddPathAction(int path, int32_t kind, int32_t value);
  // The first free entry from 1, for the objects scripts make; -1 when all are taken.
  int SearchCreatePath() const;
  int PutCreated(int path, FieldObject* object);
  void ClearPathActions();
  void ClearPaths();
  void NextPathAction(int path);
  bool PathActionDone(const PathData& entry) const;
  // Sets the event parameter and starts the block, when no block runs.
  void StartWithPrm(int block, int prm0);
  // A non-stopping mine's block runs to its end at once.
  void RunMineBlockToEnd(int id);
  void ForceCloseWindow();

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
  // Gives the running processor what the field lends now.
  void LendFieldLinks();

  ScriptReader m_demo_reader;
  ScriptReader m_field_reader;
  std::unique_ptr<ScriptProcessor> m_processor;
  std::string m_demo_name;
  std::string m_last_error;
  bool m_paused = false;
  FieldLinks m_links;
  int32_t m_no_entry_effect = -1;
  int32_t m_no_entry_last = -1;
};
