#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "Base/CallRecorder.h"
#include "Tarno/Field/FieldObject.h"

// A person standing in the field: townspeople, monsters shown as people, the follower and the
// custom monsters. Talk and gesture start, following the player and the shared step-sound
// buffer live here; the model side comes with the models.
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

  enum Role { ROLE_PERSON = 0, ROLE_MONSTER = 1, ROLE_FOLLOWER = 2, ROLE_CUSTOM = 3 };

  struct SeRequest {
    uint32_t id = 0;
    float volume = 0.0f;
    float pan = 0.0f;
  };

  // What an NPC asks of the event scripts and the field input, kept here until those exist.
  struct Services {
    std::function<bool()> scriptRuns;
    std::function<bool()> gestureInput;
    // A search input aimed at the NPC.
    std::function<bool(const FieldNpc&)> searchInputAt;
    std::function<void(const FieldNpc&)> startTalk;
    std::function<void(const FieldNpc&)> startGesture;
    // (walk speed, size) of a person's row; absent → the defaults.
    std::function<bool(int npcNo, float* speed, float* size)> npcParam;
  };
  static void SetServices(Services services);

  FieldNpc();
  explicit FieldNpc(int npc);

  void init(int) override {}
  void exit() override {}
  void setMotion(int motion) override;
  void playMotionSE() override;
  float calculateAlpha() override;

  // Overridden by the model layer; answers whether the NPC is in the camera's view.
  virtual bool CheckInsideCamView(bool useSphere);
  virtual void ChangeMotion(int motion);

  int GetNpcNo() const { return m_npcNo; }
  int GetRole() const { return m_role; }
  void SetRole(int role) { m_role = role; }
  bool IsSubPlayer() const { return m_role == ROLE_FOLLOWER; }
  int GetCurrentMotion() const { return m_currentMotion; }
  float GetTalkLength() const { return m_talkLength; }
  float GetWalkSpeed() const { return m_walkSpeed; }
  void SetCheckGesture(bool on) { m_checkGesture = on ? 1 : 0; }
  bool IsCheckGesture() const { return m_checkGesture != 0; }
  bool IsChasing() const { return m_chasing != 0; }
  float GetChaseSpeed() const { return m_chaseSpeed; }

  bool DoAction(FieldObject* actor);
  bool CheckTalkStart(FieldObject* actor);
  bool CheckGestureStart(FieldObject* actor);
  bool isTalkLength(const FieldObject* actor);

  void SetChasePlayer(bool chase);
  void ChasePlayer();

  // Kept until the NPC models exist: the resource steps around a battle are recorded.
  void RenewProc() { Vop::CallRecorder::record("FieldNpc::RenewProc " + std::to_string(m_npcNo)); }
  void PreDeleteProc() { Vop::CallRecorder::record("FieldNpc::PreDeleteProc " + std::to_string(m_npcNo)); }
  void DeleteProc() { Vop::CallRecorder::record("FieldNpc::DeleteProc " + std::to_string(m_npcNo)); }

  // The shared step-sound buffer: a request takes the first slot that is empty or quieter.
  static void SetNpcSE(uint32_t id, float volume, float pan);
  static const SeRequest& GetNpcSE(int slot);
  // Hands each buffered request to the player in slot order and empties the buffer.
  static void PlayNpcSE(const std::function<void(const SeRequest&)>& play);
  static void ClearNpcSE();

private:
  // Angle of the NPC from the actor's heading, brought once into [-pi, pi].
  float angleFromHeading(const FieldObject& actor) const;

  int32_t m_currentMotion = 0;
  int32_t m_actionKind = -1;
  int32_t m_actionStep = -1;
  int32_t m_talkCamera = 1;
  float m_walkSpeed = 0.5f;
  float m_talkLength = NPC_TALK_LENGTH;
  uint8_t m_chasing = 0;
  uint8_t m_checkGesture = 1;
  int32_t m_chaseState = 0;
  float m_chaseSpeed = 0.0f;
  std::deque<Vop::Mobile::Vector3> m_chaseTrail;
  int32_t m_role = ROLE_PERSON;
  int32_t m_npcNo = -1;
};
