#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "Graphics/ModelUtil.h"
#include "Tarno/Field/FieldObject.h"

class FieldNpcData;
class FieldResManager;

// A person standing in the field: townspeople, monsters shown as people, the follower and the
// custom monsters. Visibility by distance, the talk, walk-around and path actions, following
// the player, talk and gesture start and the shared step-sound buffer live here; the model
// itself comes with the models (without one an NPC stays detached and draws nothing).
class FieldNpc : public FieldObject {
public:
  static constexpr float DEFAULT_MOVE_HIT_SIZE = 2.0f;
  static constexpr float DEFAULT_ROT_SPEED = 0.2f;
  static constexpr float NPC_TALK_LENGTH = 18.0f;
  static constexpr float NPC_TALK_ANGLE = 3.14159265358979323846f / 3.0f;
  static constexpr float MOTION_WALK_SE_DIST = 250.0f;
  static constexpr float NPCOUT_CAM_DIST_MAX = 500.0f;
  static constexpr float NPC_CAMERAOUT_LOST_DIST = 100.0f;
  static constexpr float NPC_GESTURE_DIST = 70.0f;
  static constexpr float CHASE_LENGTH = 7.5f;
  static constexpr float CHASE_ADD_SPEED = 0.6f;
  static constexpr float CHASE_SUB_SPEED = -1.8f;
  static constexpr float CHASE_MAX_SPEED = 2.2f;
  static constexpr float CHASE_SET_POS_LENGHT = 8.0f;
  // The last NPC number with a parameter row; numbers above it are monsters shown as people.
  static constexpr int kLastPersonNo = 147;
  static constexpr int kSeSlots = 4;
  // The talk camera type of the field camera.
  static constexpr int kTalkCameraType = 5;
  // The player's action state while it talks.
  static constexpr int kPlayerTalkState = 9;
  // The floor sound that raises dust, and the dust's bone effect.
  static constexpr uint32_t kDustFloorSE = 16777965;
  static constexpr int kDustEffect = 492;
  // The NPC whose model swells with the satiety callback.
  static constexpr int kSatietyNpcNo = 399;

  enum Role { ROLE_PERSON = 0, ROLE_MONSTER = 1, ROLE_FOLLOWER = 2, ROLE_CUSTOM = 3 };
  enum Action { ACTION_NONE = -1, ACTION_TALK = 0, ACTION_WALK_AROUND = 1, ACTION_PATH_MOVE = 2 };

  struct SeRequest {
    uint32_t id = 0;
    float volume = 0.0f;
    float pan = 0.0f;
  };

  // What an NPC asks of the event scripts, the field input and the player (the field fills
  // them in).
  struct Services {
    std::function<bool()> scriptRuns;
    std::function<bool()> gestureInput;
    // A search input aimed at the NPC.
    std::function<bool(const FieldNpc&)> searchInputAt;
    std::function<void(const FieldNpc&)> startTalk;
    std::function<void(const FieldNpc&)> startGesture;
    // (walk speed, size) of a person's row when the field has no NPC data; absent → the defaults.
    std::function<bool(int npcNo, float* speed, float* size)> npcParam;
    // The player: its auto-run stop, its talk (partner, action state, talk camera; the end of
    // a talk hands null, 0, -1), its current talk partner and its talk camera.
    std::function<void()> stopAutoRun;
    std::function<void(FieldNpc* partner, int state, int camera)> playerTalk;
    std::function<const FieldNpc*()> playerTalkPartner;
    std::function<void(int camera)> setPlayerTalkCamera;
    // The player crosses an area change (a follower is silent meanwhile).
    std::function<bool()> playerAreaMove;
    // The event scripts take up the path move again after a talk.
    std::function<void(FieldNpc&)> resumePathMove;
  };
  static void SetServices(Services services);

  // What the field core lends every NPC: its NPC data and resource manager (either null).
  struct Links {
    const FieldNpcData* npcData = nullptr;
    FieldResManager* resMan = nullptr;
  };
  static void SetLinks(const Links& links);

  FieldNpc();
  explicit FieldNpc(int npc);

  // Makes the model from the resource slot and places it under the field's rules.
  void init(int resourceId) override;
  void exit() override;
  void update() override;
  void initPos(const Vop::Mobile::Vector3& p, bool onFloor) override;
  void setMotion(int motion) override;
  void playMotionSE() override;
  float getCameraDir() const override;
  Vop::Mobile::Vector3 getCameraTarget() const override;
  Vop::Mobile::Vector3 getCameraOfsEye() const override;
  Vop::Mobile::Vector3 getCameraOfsTarget() const override;
  float calculateAlpha() override;

  virtual void ThinkUpdate();
  virtual void SetTalkAction(FieldObject* talker, int camera);
  virtual void SetTalkActionKeep(FieldObject* talker, int camera);
  virtual void SetWalkAroundAction();
  virtual void ChangeMotion(int motion);
  // False without a model.
  virtual bool CheckInsideCamView(bool useSphere);
  virtual void SetupPriorityOffset();
  virtual void SetOfsRenderPriority();
  virtual void SetDefRenderPriority();
  // Answers whether the talk ended this frame.
  virtual bool ActionTalk();
  virtual void ActionWalkAround();
  virtual bool CheckWalkRoundOver();

  int GetNpcNo() const { return m_npcNo; }
  int GetRole() const { return m_role; }
  void SetRole(int role) { m_role = role; }
  bool IsSubPlayer() const { return m_role == ROLE_FOLLOWER; }
  int GetCurrentMotion() const { return m_currentMotion; }
  int GetActionKind() const { return m_actionKind; }
  int GetActionStep() const { return m_actionStep; }
  float GetTalkLength() const { return m_talkLength; }
  void SetTalkLength(float length) { m_talkLength = length; }
  float GetWalkSpeed() const { return m_walkSpeed; }
  float GetTargetHeading() const { return m_targetHeading; }
  const Vop::Mobile::Vector3& GetHomePos() const { return m_homePos; }
  void SetWalkRadius(float r) { m_walkRadius = r; }
  void SetCheckGesture(bool on) { m_checkGesture = on ? 1 : 0; }
  bool IsCheckGesture() const { return m_checkGesture != 0; }
  bool IsChasing() const { return m_chasing != 0; }
  float GetChaseSpeed() const { return m_chaseSpeed; }
  void SetTalkTurn(bool on) { m_talkTurn = on ? 1 : 0; }
  void SetFieldTalkCamera(int c) { m_fieldTalkCamera = c; }
  void SetEventTalkCamera(int c) { m_eventTalkCamera = c; }
  int GetTalkCamera() const { return m_talkCamera; }
  // Scripts steer a talk: its camera kind, and the heading the NPC turns back to.
  void SetTalkCameraKind(int c) { m_talkCamera = c; }
  void SetReturnDir(float heading) { m_savedHeading = heading; }
  float GetReturnDir() const { return m_savedHeading; }
  void SetTalkEndRequest() { m_talkEndRequest = 1; }
  void SetAutoDisappear(bool on) { m_autoDisappear = on ? 1 : 0; }
  bool IsAutoDisappear() const { return m_autoDisappear != 0; }
  void SetDemoPlaced(bool on) { m_demoPlaced = on ? 1 : 0; }
  void SetBackupOverBattle(bool on) { m_backupOverBattle = on ? 1 : 0; }
  void SetMotionFixed(bool on) { m_motionFixed = on ? 1 : 0; }
  bool IsMotionFixed() const { return m_motionFixed != 0; }
  void SetCameraOffset(const Vop::Mobile::Vector3& o) { m_cameraOffset = o; }
  const Vop::Mobile::Vector3& GetCameraOffset() const { return m_cameraOffset; }
  // The talk camera's bone: "Effect2" for the follower, "Effect1" for the others.
  void CalcCameraOffset();

  void SetWalkSpeed(float rate);
  void SetRunSpeed(float rate);
  void SetSpeedRate(float rate);
  void SetComMode(int mode);
  int GetComMode() const { return m_comMode; }

  // Hides the model by distance and view, or shows it again.
  void CheckPlayerMove();
  bool CheckDetachModelLod();
  void SetLodModelVisible(bool visible);
  void UpdatePriority();
  // The render-priority offset in use; -1 at the default priority.
  int GetRenderPriorityOffset() const { return m_priorityOffset; }

  bool DoAction(FieldObject* actor);
  bool CheckTalkStart(FieldObject* actor);
  bool CheckGestureStart(FieldObject* actor);
  bool isTalkLength(const FieldObject* actor);

  void SetChasePlayer(bool chase, bool placeBehind = false);
  void ChasePlayer();

  // Around a battle, for numbered NPCs kept over it: the model and its resources are released
  // and loaded again, the active state kept.
  void PreDeleteProc();
  void DeleteProc();
  void RenewProc();

  // The shared step-sound buffer: a request takes the first slot that is empty or quieter.
  static void SetNpcSE(uint32_t id, float volume, float pan);
  // The event scripts' positional sound at this NPC.
  void SetNpcSE_Script(uint32_t id);
  static const SeRequest& GetNpcSE(int slot);
  // Hands each buffered request to the player in slot order and empties the buffer.
  static void PlayNpcSE(const std::function<void(const SeRequest&)>& play);
  static void ClearNpcSE();

  // The model layer reports the end of a one-shot motion.
  void SetMotionEnded(bool ended) { m_motionEnded = ended; }
  bool IsMotionEnded() const { return m_motionEnded; }

protected:
  // Priority offsets the custom monster applies to its parts.
  void setPriorityOffsetValue(int offset) { m_priorityOffset = offset; }
  // Whether the model has the skeletal animation (without a model: the motion table holds it).
  virtual bool hasSkeletalAnim(int motion) const;
  bool motionEnded() const { return m_motionEnded; }

private:
  // Angle of the NPC from the actor's heading, brought once into [-pi, pi].
  float angleFromHeading(const FieldObject& actor) const;
  void InitConstruct();
  void InitModelParameter(int motion);
  void endTalk();
  // One walk-around choice: a random heading (walking) or standing.
  void chooseWalk(int step);

  int32_t m_currentMotion = 0;
  int32_t m_actionKind = ACTION_NONE;
  int32_t m_actionStep = -1;
  int32_t m_walkTimer = 0;
  uint8_t m_talkTurn = 1;
  uint8_t m_keepTalk = 0;
  int32_t m_fieldTalkCamera = 4;
  int32_t m_eventTalkCamera = 1;
  int32_t m_talkCamera = 1;
  uint8_t m_talkEndRequest = 0;
  float m_savedHeading = 0.0f;
  float m_savedSpeedRate = 1.0f;
  float m_savedStepFrame = 1.0f;
  int32_t m_savedMotion = 0;
  float m_targetHeading = 0.0f;
  float m_walkRadius = 30.0f;
  Vop::Mobile::Vector3 m_homePos;
  int32_t m_comMode = 0;
  float m_walkSpeed = 0.5f;
  float m_runSpeed = 2.2f;
  float m_talkLength = NPC_TALK_LENGTH;
  uint8_t m_autoDisappear = 0;
  uint8_t m_demoPlaced = 0;
  uint8_t m_chasing = 0;
  uint8_t m_checkGesture = 1;
  uint8_t m_backupOverBattle = 0;
  uint8_t m_savedActive = 0;
  int32_t m_chaseState = 0;
  float m_chaseSpeed = 0.0f;
  std::deque<Vop::Mobile::Vector3> m_chaseTrail;
  int32_t m_role = ROLE_PERSON;
  int32_t m_npcNo = -1;
  int32_t m_priorityOffset = -1;
  uint8_t m_motionFixed = 0;
  Vop::Mobile::Vector3 m_cameraOffset;
  bool m_motionEnded = false;
  // The render priority of the model while it is near the camera; set up with the model.
  ModelUtil::PriorityOffset m_priority;
  bool m_prioritySetUp = false;
};
