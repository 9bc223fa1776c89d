#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Mobile/MathType.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptReader.h"

class EventMine;
class ScriptObjectHost;
class FieldCamera;
class FieldMap;
class ShadowCamera;
class FieldPlayer;

// Runs one event block with four task slots: slot 0 the block, slots 1-3 child tasks.
class ScriptProcessor {
public:
  static constexpr int kProcessNum = 4;
  static constexpr int kRetNum = 64;
  static constexpr int kVarNum = 256;
  static constexpr int kRegNum = 16;
  static constexpr int kPrmNum = 8;
  static constexpr int kMineNum = 32;
  // A slot that runs this many records in one turn never yields: the script is taken as broken.
  static constexpr int kMaxRecordsPerTurn = 100000;

  struct Process {
    int32_t m_pc;
    int32_t m_call_depth;
    uint8_t m_active;
    uint8_t m_stop;
    int32_t m_wait;
    int32_t m_step;
    int32_t m_ret[kRetNum];

    // The stores of the script language, shared by every processor and slot.
    static float m_var[kVarNum];
    static float m_reg[kRegNum];
    static float m_prm[kPrmNum];
    static void ClearStores();

    void DbgCheckStackOver() {}
  };

  // An arrange record as the point lists keep it.
  using SCRIPT_POS_DATA = FBXPosDataFormat::POS_DATA_RECORD;

  explicit ScriptProcessor(EventMine* mines);
  virtual ~ScriptProcessor();
  ScriptProcessor(const ScriptProcessor&) = delete;
  ScriptProcessor& operator=(const ScriptProcessor&) = delete;

  // The record area (its size bounds every record read) and, when start >= 0, slot 0's start.
  void SetScriptData(uint8_t* area, uint32_t size, int32_t start);
  void SetArrangeData(const ScriptArrangeData& member);

  // One frame; true once the block has finished.
  bool Update();
  // The record at the current slot's counter, once.
  void OperationProcess();
  int CreateChildTask(int32_t start);
  int GetEmptyPrcs() const;
  void ForceEnd();
  void ClearWaitCount();
  void Shutdown(int32_t start);
  // Holds or resumes the block's animated picture.
  void Pause(bool pause);

  // Stops the block for good: every slot ends and the reason is kept.
  void Fail(const std::string& why);
  bool HasError() const { return !m_error.empty(); }
  const std::string& GetError() const { return m_error; }

  // The current slot; the handlers touch only this one.
  Process& Current() { return m_process[m_cur]; }
  // Advance: next record, phase back to 0.
  void Advance(const SCROPR_STRC* record);
  // A jump target in the record area; a target outside it fails the block.
  bool JumpTo(int32_t target);

  // Arrange point lookups; null (or false) when nothing matches.
  const float* GetDemoEyePointData(int n) const;
  const float* GetDemoTargetPointData(int n) const;
  const float* GetDemoPositionData(int n) const;
  const float* GetDemoPointDirData(int n) const;
  const SCRIPT_POS_DATA* SearchNpcPoint(int n) const;
  const SCRIPT_POS_DATA* SearchObjectPoint(int group, int n) const;
  const SCRIPT_POS_DATA* SearchObjectSurfacePoint(int n) const;
  const SCRIPT_POS_DATA* SearchItemPoint(int group, int n) const;
  const SCRIPT_POS_DATA* SearchEventMinePoint(int n, bool* counter) const;
  bool GetPlayerPosData(int n, float pos[3], float* yaw) const;
  const float* GetNoEntryPositionData(int wall, int corner) const;

  // Event mines: placing takes the first free mine (nothing when all are taken); the others
  // act on every mine of the id.
  void SetEventMine(int id, float x, float y, float z, float radius, bool needsSearch, bool talk);
  void CreateEventMineFromArchive(int id, int ignored, int number, float radius, bool needsSearch);
  void DeleteEventMine(int id);
  void SetIconUse(int id, int flag);
  void SetShouldStop(int id, bool flag);
  // The first mine of the id; zero when there is none.
  Vop::Mobile::Vector3 GetMinePos(int id) const;

  // Creators: each answers the new path ID, or -1 when nothing was made. A character of 0 or -1
  // makes a custom monster (record 0 for -1, else 1), one below -1 the second hero, any other
  // the NPC of that number; the object is activated, placed on the floor and turned.
  int CreateNpc(int chara, float x, float y, float z, float direction);
  int CreateCustomMonster(int which);
  // At the NPC arrange point of the number, facing away from its yaw.
  int CreateNpcFromArchive(int chara, int ignored, int number);
  int CreateObjectSurface(int number, float x, float y, float z, float direction);
  // A gimmick by its id; -1 when its model does not load or nothing could be made.
  int CreateGimmick(int gimmick, float x, float y, float z, float direction);
  int CreateGimmickFromArchive(int gimmick, int group, int number);
  // None when the item would stand on the player: within its hit size and the player's.
  int CreateItem(int symbol, float x, float y, float z, float direction, int a, int b, int c);
  // At the item arrange point, facing its yaw.
  int CreateItemFromArchive(int symbol, int group, int number, int a, int b, int c);
  int CreateObjectSurfaceArchive(int number, int point);
  // The end-contents floors' monsters as NPCs: the boss n (NPC n + 427) 150 before the first NPC
  // arrange point, none without one; the middle monster n (NPC n + 437) at a fixed place.
  int CreateBossMonsterEndContents(int n);
  int CreateMiddleMonsterEndContents(int n);
  // The post-game treasure of a check-point floor: a box of the drawn prize, empty once its flag
  // (854 + index for kind 4, else 851 + index) is set. 0 when made, -1 when not.
  int CreateItemEndContents(int kind, int index, float x, float y, float z);
  // Activates, places and turns the object of the path; answers the path.
  int CreateObjectSetUp(int path, float x, float y, float z, float direction);

  // A no-entry wall through the map's collision: its keep-out id, -1 without a map or room.
  int CreateNoEntryObject(const Vop::Mobile::Vector3& p0, const Vop::Mobile::Vector3& p1,
                          const Vop::Mobile::Vector3& p2, const Vop::Mobile::Vector3& p3, bool flag1, bool flag2);
  void ReleaseNoEntryObject(int id);

  // The two triangles of a no-entry wall, q0 q1 q2 q0 q2 q3: the near corners (z below the
  // centre's) by ascending x, then the far ones by descending x, whatever order they came in.
  static void OrderNoEntryCorners(const Vop::Mobile::Vector3 corners[4], Vop::Mobile::Vector3 out[6]);

  // The standing move and turn request of a path ID, carried out after each frame's slots.
  struct MoveRequest {
    float speed = 0.0f;
    float vertical = 0.0f;
    float turn = 0.0f;
    float tilt = 0.0f;
    uint8_t direct = 0;
    uint8_t toPoint = 0;
    uint8_t turnToPoint = 0;
    uint8_t run = 0;
    Vop::Mobile::Vector3 target;
  };
  static constexpr int kPathNum = 50;
  // Null outside 0-49.
  MoveRequest* GetMoveRequest(int path) { return path >= 0 && path < kPathNum ? &m_move_request[path] : nullptr; }

  uint8_t* m_script = nullptr;
  uint32_t m_script_size = 0;
  int32_t m_state = 2;
  int32_t m_cur = -1;
  Process m_process[kProcessNum];
  StandardScriptCommands m_std_cmd;
  ExtendScriptCommands m_ext_cmd;
  EventMine* m_mine;
  std::vector<SCRIPT_POS_DATA> m_eye_point;
  std::vector<SCRIPT_POS_DATA> m_target_point;
  std::vector<SCRIPT_POS_DATA> m_demo_pos;
  std::vector<SCRIPT_POS_DATA> m_no_entry_point;
  std::vector<SCRIPT_POS_DATA> m_mine_point;
  std::vector<SCRIPT_POS_DATA> m_item_point;
  std::vector<SCRIPT_POS_DATA> m_npc_point;
  std::vector<SCRIPT_POS_DATA> m_object_point;
  std::vector<SCRIPT_POS_DATA> m_player_point;
  int32_t m_fade_plane = 3;
  uint8_t m_me_wait = 0;
  uint8_t m_menu_wait = 0;
  MoveRequest m_move_request[kPathNum];
  // The path table the object commands work on; null when no manager lent one.
  ScriptObjectHost* m_objects = nullptr;
  // The running manager's BGM for the way back after a demo; null when no manager lent it. A
  // plain value, so the commands need nothing of the manager's type (it lives in another area).
  int32_t* m_return_bgm = nullptr;
  // The field's player and the controller's wanted stealth (a plain value, as above); null
  // without a field.
  FieldPlayer* m_player = nullptr;
  uint8_t* m_want_stealth = nullptr;
  // What the camera, map display and time commands drive; each may be none (no field).
  struct FieldView {
    FieldCamera* camera = nullptr;
    std::function<FieldMap*()> map;
    ShadowCamera* shadowCamera = nullptr;
    // The first value of the floor's common map information: NPCs made by scripts then hide
    // by their distance from the player (none: they do not).
    std::function<bool()> npcsAutoDisappear;
  };
  FieldView m_field;
  // The field controller's side of the fade, effect, BGM and field-flow commands (none: no
  // field) and the manager's requests they write.
  ScriptFieldControl* m_control = nullptr;
  ScriptFlowRequests m_flow;

private:
  // The record at the current slot's counter when it lies whole in the area; else fails.
  SCROPR_STRC* FetchRecord();
  void Dispatch(SCROPR_STRC* record);
  void RunTurn(Process& slot);

  std::string m_error;
};
