#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Corvane/Field/ActionIcon.h"
#include "Graphics/ModelUtil.h"
#include "Tarno/Field/FieldObject.h"
#include "Tarno/Field/FieldObjectPosData.h"

class EventMine;
class FieldPlace;

// The player of the field: a field object with an action state machine, its walk, the
// map-change points it touches, its moves into and out of an area, and the rules of its place
// moves, water, traps, gestures, clothes and search targets.
class FieldPlayer : public FieldObject {
public:
  static constexpr float MOVE_SPEED = 2.2f;
  static constexpr float LADDER_MOVE_SPEED = 0.88f;
  static constexpr float HOLE_MOVE_SPEED = 0.8f;
  // The radius of the player's move hit.
  static constexpr float MOVE_HIT_RADIUS = 3.0f;
  // People and items stand in the player's way (monsters do not).
  static constexpr uint32_t HIT_TARGETS = HIT_NPC | HIT_ITEM | HIT_ITEM_SPECIAL;
  static constexpr float SHOCK_START_FRAME = 11.0f;
  static constexpr float WHISTLE_START_FRAME = 25.0f;
  // The highest alpha step; stealth caps the player at kStealthAlpha.
  static constexpr int32_t kAlphaMax = 31;
  static constexpr int32_t kStealthAlpha = 12;
  static constexpr int32_t kClothesCount = 21;
  // Trap floors hurt again after this much walking.
  static constexpr float kTrapStep = 60.0f;
  // An upper ladder end starts this far below the top.
  static constexpr float kLadderTopDrop = 10.0f;
  // The base's type value of the player (NPCs set 59).
  static constexpr int32_t kTypeValue = 56;
  // The effect the effect exit vanishes in.
  static constexpr int32_t kEffectExitEffect = 258;

  enum eMOTION : int32_t {
    MOT_STAND = 0,
    MOT_RUN = 1,
    MOT_LADDER_UP = 4,
    MOT_LADDER_DOWN = 7,
    MOT_DOOR_TURN = 9,
    MOT_HOLE_START = 19,
    MOT_HOLE_WALK = 20,
    MOT_HOLE_END = 21,
    MOT_SWIM = 26,
    MOT_BLOWN = 33,
    MOT_DODOZ = 34,
    MOT_SIT = 49,
    MOT_FLOAT = 60,
  };

  // The area-change kinds of a map-change point or a gimmick's throw.
  enum eAREA_CHANGE : int32_t {
    AREA_NONE = 0, AREA_RUN, AREA_DOOR, AREA_STAND, AREA_FALL, AREA_HU, AREA_HD, AREA_EF,
    AREA_BUBBLE, AREA_BLOW, AREA_SM, AREA_BA, AREA_HUST,
  };

  // What the player asks of the field around it; every hook may be empty (then it answers
  // no, none or nothing). The field controller sets them.
  struct Links {
    std::function<bool()> exitPending;
    std::function<bool()> scriptRuns;
    // Both ready flags are set and the field is neither stopped nor waiting.
    std::function<bool()> mapMoveAllowed;
    std::function<const FieldPlace*()> place;
    std::function<void(int32_t map, int32_t route, int32_t pointOption, int32_t point)> changeMap;
    std::function<void(int32_t stage, int32_t option, int32_t point)> changeStage;
    std::function<void(int32_t id)> playSe;
    std::function<void()> closeMessage;
    // The offers of 11.167: gimmicks answer 0 none, 1 a near gimmick (not the air plate), 2 another.
    std::function<int32_t()> offerGimmicks;
    std::function<bool()> offerNpcs;
    // Items answer 0 none, 1 a near item of a kind other than 8, 2 another.
    std::function<int32_t()> offerItems;
    std::function<bool()> placeMove;
    std::function<void(int32_t id)> noEntry;
    std::function<void()> searchEffect;
    std::function<bool()> actionIconShown;
    // A jump touched a hole, a slide or a ladder.
    std::function<bool()> jumpTouchesPlace;
    std::function<void(const FieldPlayer&)> eventMineNonStop;
    std::function<void(const FieldPlayer&)> eventMineUpdate;
    // No script runs and the move hit touches an event mine.
    std::function<bool(const FieldPlayer&)> eventMineHit;
    std::function<void(const Vop::Mobile::Vector3&)> naviPos;
    std::function<int32_t(const Vop::Mobile::Vector3&)> standAreaId;
    // The start of an area: the map start record's kind (0-5), route, entry and written place.
    std::function<int32_t()> startKind;
    std::function<int32_t()> startRoute;
    std::function<int32_t()> startEntry;
    std::function<bool(Vop::Mobile::Vector3*, float*)> startWritten;
    std::function<bool(Vop::Mobile::Vector3*, float*)> extraStart;
    std::function<bool(const Vop::Mobile::Vector3&)> onWater;
    // The camera during area moves.
    std::function<void(float dir)> cameraReset;
    std::function<float()> cameraDir;
    std::function<void(float dir)> cameraSetDir;
    std::function<void()> cameraFix;
    std::function<void(int32_t mode, int32_t type)> cameraMode;
    std::function<void()> cameraNormal;
    std::function<void(int32_t mode)> stop;
    std::function<bool()> fadeInEnded;
    std::function<void(int32_t effect, const Vop::Mobile::Vector3&)> worldEffect;
    // Start kinds 0 (the extra generator's player point), 3 (the Dodoz point) and 5 (the key
    // quest): false leaves the map's start record.
    std::function<bool(Vop::Mobile::Vector3*, float*)> pointStart;
    std::function<bool(Vop::Mobile::Vector3*, float*)> dodozStart;
    std::function<bool(Vop::Mobile::Vector3*, float*)> keyStart;

    // Place moves, water and recovery (field input, camera, fades, sounds, effects).
    std::function<void(int32_t state)> inputState;
    // The stick in its own frame (x right, z toward the viewer), zero without input.
    std::function<Vop::Mobile::Vector3()> stick;
    std::function<bool()> autoRun;
    std::function<bool()> messageOpen;
    std::function<bool()> inputMenuMode;
    std::function<void(float dir, int32_t frames)> cameraDirFrame;
    std::function<void(int32_t mode)> cameraModeOnly;
    std::function<void(bool on)> cameraMapHit;
    std::function<void(const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& target)> cameraEyeTarget;
    std::function<void()> fadeOut;
    std::function<void()> fadeIn;
    std::function<bool()> fadeEnded;
    // A search press aimed at the player this frame.
    std::function<bool()> searchPress;
    // The dragon-bridge gimmick (class 11): found (and its ride started), its frame, the bones.
    std::function<bool()> bridgeFind;
    std::function<int32_t()> bridgeFrame;
    std::function<bool(Vop::Mobile::Vector3* pos, float* dir)> bridgeRide;
    std::function<bool(Vop::Mobile::Vector3* eye, Vop::Mobile::Vector3* target)> bridgeCamera;
    // The ride's effect on the bridge's rider bone, looping (handle, -1 none).
    std::function<int32_t(int32_t effect)> bridgeEffect;
    // Sounds with handles (-1 none): the player's channel, plain, looping, stop, still playing.
    std::function<int32_t(int32_t id)> playerSe;
    std::function<void(int32_t channel)> playerSeStop;
    std::function<int32_t(int32_t id, bool loop)> playSeHandle;
    std::function<void(int32_t handle)> seStop;
    std::function<bool(int32_t handle, int32_t id)> sePlays;
    std::function<void(int32_t handle, float volume, float pan)> seVolumePan;
    // Effects on the player's model (handle, -1 none).
    std::function<int32_t(int32_t effect, int32_t point, bool loop)> modelEffect;
    std::function<bool(int32_t handle)> effectLive;
    std::function<void(int32_t handle)> effectDelete;
    // The floor under the player: its hit sound, the player's ground effect, the ladder sound type,
    // the attribute (-1 without hit data).
    std::function<int32_t()> floorSe;
    std::function<int32_t()> floorEffect;
    std::function<int32_t()> ladderSeType;
    std::function<int32_t()> floorAttribute;
    std::function<bool()> demoLoaded;
    // Recovery: some monster lacks HP or MP; heal all; the message; item openings closed.
    std::function<bool()> partyHurt;
    std::function<void()> recoverAll;
    std::function<bool()> recoveryMessage;
    // The Toramana distance (0 none) and its end; the trap's party damage.
    std::function<float()> toramanaDistance;
    std::function<void(float)> setToramanaDistance;
    std::function<void()> toramanaOver;
    std::function<bool()> fieldReady;
    std::function<void(float rate)> damageParty;
    // A party member took trap damage: the navigation map shakes its icon.
    std::function<void(int32_t slot)> partyIconShake;
    // Clothes: the resources of an outfit (the extra generator's player base + clothes).
    std::function<void(int32_t clothes)> releaseClothes;
    // The loaded outfit's model resource id, -1 when it cannot be loaded.
    std::function<int32_t(int32_t clothes)> loadClothes;
    // The floor's ground effects as the player's effect ids; their loading and release.
    std::function<std::vector<int32_t>()> groundEffects;
    std::function<bool(int32_t id)> loadEffect;
    std::function<void(int32_t id)> releaseEffect;
    // Search targets (11.167).
    std::function<bool()> hasStick;
    std::function<void(int32_t button, bool on)> stickButton;
    std::function<bool(bool* talk)> buttonMine;
    std::function<const EventMine*()> nearestButtonMine;
    std::function<std::vector<const FieldObject*>(int32_t list)> candidates;
    std::function<bool(int32_t list, const FieldObject&)> inActionArea;
    std::function<int32_t(const FieldObject&)> itemKind;
    std::function<bool(const FieldObject&)> airPlate;
  };

  FieldPlayer();
  ~FieldPlayer() override;
  FieldPlayer(const FieldPlayer&) = delete;
  FieldPlayer& operator=(const FieldPlayer&) = delete;

  Links& GetLinks() { return m_links; }

  // Object life: the model and the player's set-up; false (and nothing else done) without a model.
  void init(int resourceId) override { InitPlayer(resourceId); }
  bool InitPlayer(int resourceId);
  void exit() override;
  // Deletes the recovery spot's effect while it is live.
  void DeleteEffect();
  // Loads the floor's ground effects (the ones of the last floor are released first).
  int InitFloor();
  void ExitFloor() {}
  const std::vector<int32_t>& GetGroundEffects() const { return mGroundEffects; }
  int InitArea();
  void ExitArea();
  // The start of the area by the map start record's kind; either output may be null.
  void GetStartPosInfo(Vop::Mobile::Vector3* pos, float* dir) const;
  // A placement point's position and heading (degrees there) as a start; false for none.
  static bool StartAt(const FieldObjectPosData::OBJECT_POS_DATA* point, Vop::Mobile::Vector3* pos, float* dir);
  // The Dodoz point of a start record's point id (-1 none) and the key quest's arrival point.
  static bool DodozStart(const FieldObjectPosData& data, int32_t point, Vop::Mobile::Vector3* pos, float* dir);
  static bool KeyStart(const FieldObjectPosData& data, int32_t section, int32_t index, Vop::Mobile::Vector3* pos,
                       float* dir);
  void InitStandAreaId();
  void UpdateStandAreaId();
  int32_t CalcStandAreaId() const;
  int32_t GetStandAreaId() const { return mStandAreaId; }
  int32_t GetPrevStandAreaId() const { return mPrevStandAreaId; }

  // One field frame.
  void update() override;

  // Puts the player into the wait state: the float motion in water when asked, else standing.
  void Wait(bool keepWater);
  bool IsWaiting() const { return m_waiting; }
  void SetDisp(bool disp) {
    m_disp = disp;
    setDisp(disp);
  }
  bool IsDisp() const { return m_disp; }

  // Set while the player is taken by an action.
  bool IsBusy() const { return mBusy != 0; }
  int32_t GetState() const { return mState; }
  float GetDir() const { return getRot().y; }

  // Set while the player crosses an area change.
  uint8_t mAreaChangeMove = 0;
  int32_t mAreaChangeKind = 0;
  float mAreaChangeDir = 0.0f;
  // A door's sound kept for the turn or the fade-out's end.
  int32_t mAreaChangeSe = 0;
  int32_t mAreaMoveStep = 0;
  int32_t mAreaMoveCount = 0;
  uint8_t mAreaMoveCamera = 1;
  uint8_t mBusy = 0;
  int32_t mState = 0;
  // The stealth state the player is in.
  uint8_t mStealth = 0;
  uint8_t mSwimming = 0;
  // Set by the NPC that starts a talk (state 9); -1 and none outside a talk.
  int32_t mTalkKind = -1;
  const FieldObject* mTalkPartner = nullptr;
  // The no-entry hit of this frame's move (1000 or more), -1 none.
  int32_t mNoEntryId = -1;
  int32_t mPlaceIndex = -1;
  // While 0 the base update is skipped at the end of the frame.
  uint8_t mBaseUpdate = 1;
  uint8_t mMenuLock = 0;

  // Motions: every change compares with the motion last set.
  void setMotion(int32_t motion) override;
  void ChangeMotion(int32_t motion) {
    if (motion != mMotion) setMotion(motion);
  }
  void ChangeMotion_NotBlend(int32_t motion);
  void SetMotion_NotBlend(int32_t motion);
  void setDodozMotion() override { setMotion(MOT_DODOZ); }
  void setMotionLoop(bool loop) {
    mLoop = loop;
    setLoop(loop);
  }
  void setAnimStepFrame(float step) override {
    mAnimStep = step;
    FieldObject::setAnimStepFrame(step);
  }
  void setAnimSpeed(float speed) { mAnimSpeed = speed; }
  float calculateAlpha() override;
  // While the player shows through (near the camera, in stealth) it draws later the nearer it
  // stands to the camera, so that what stands behind it is not drawn over it.
  void UpdatePriority();
  void SetupPriorityOffset();
  void DropPriorityOffset();
  void SetOfsRenderPriority();
  void SetDefRenderPriority();
  int32_t GetRenderPriorityOffset() const { return m_priorityOffset; }

  // One step of walking or swimming, then the map-change points.
  void Move(const Vop::Mobile::Vector3& v);
  void Move(float x, float y, float z) { Move(Vop::Mobile::Vector3(x, y, z)); }
  void CheckMapMove();
  void EndOfMove();
  void SetMotionEndState();
  // Whether the player stands on the key quest goal.
  bool IsKeyQuestGoal() const;
  bool CheckDoGesture() const;
  bool CheckGestureMove() const { return mState >= 10 && mState <= 13; }
  bool CheckJumpMove() const { return mState == 14 || mState == 15; }
  bool IsEventMineCollision() const { return mInEventMine || (m_links.eventMineHit && m_links.eventMineHit(*this)); }
  void SetSubAction(int32_t sub) { mSubAction = sub; }
  void StopNowGesutureSe();
  bool NpcDoAction();
  // Reports the no-entry wall touched (or -1, which ends the last touch) and then lets the event
  // mines fire for the player; run every frame the player is free.
  void NoEntryDoAction();
  // The move sound of the state; with a frame above 0 only on that motion frame.
  void PlayMoveSE(bool loop, float frame);
  void DeleteGestureEffect();
  void SetGestureEffect(bool loop);
  void CheckEventCollision_RunJump();
  void ResetPlayerAction();
  // In water only the float motion is set.
  void ResetPlayerActionExt();
  void SetCameraDir();
  static float GetRotatedDir(float from, float to, float limit);
  bool IsOpenMenuAble() const;
  bool IsRotateWithCamera() const;
  bool IsToramanaOverAble() const;
  // 61/62 while event flag 131 is set, else 44/45, by the dance's sub-action; 0 outside it.
  int32_t GetDanceMotionNum() const;

  int32_t mMotion = 0;
  bool mLoop = true;
  int32_t mSubAction = 0;
  // The step inside the current action state (2: climbing a ladder or walking down a hole).
  int32_t mSubStep = 0;
  bool mMayGesture = true;
  bool mInEventMine = false;
  bool mGestureEffect = false;
  bool mLadderReversed = false;
  float mHoleStep[3] = {0.0f, 0.0f, 1.0f};
  float mAnimStep = 1.0f;
  float mAnimSpeed = 1.0f;

  // Area moves, called by the field controller's fade waits.
  void SetChangeMapInfo(int32_t motion, int32_t kind, float direction, int32_t sound);
  void ChangeAreaMoveSe(int32_t sound);
  void ChangeAreaMoveOut();
  void ChangeAreaMoveOutEnd();
  void ChangeAreaMoveIn();
  void ChangeAreaMoveInEnd();
  // Set while a move out holds the controller's fade wait (the effect exit, holes, the Ba swim).
  bool IsAreaMoveHeld() const { return mAreaHold; }
  Vop::Mobile::Vector3 GetChangeAreaVec() const;
  Vop::Mobile::Vector3 GetChangeInfoPos_Hit() const;
  void ChangeAreaMoveCameraRotate(bool reset);
  void ChangeAreaMovePlayerRotate(bool instant);

  // The stick turned into the world by the camera direction + pi; false without input or on
  // a ladder with auto-run.
  bool IsStickInput(float stickX, float stickY, float cameraDir, bool autoRun, float out[2]) const;
  // The alpha step the model is drawn with (talk kind 0 hides the player).
  int32_t calculateAlphaStep() const;

  // Holes, slides and ladders of a jump (state 14) become state 15.
  void CheckJumpPlaceMove(bool placeTouched);
  bool ItemsOffered() const { return true; }
  bool EventMinesOffered() const { return mState != 15; }

  // Ladder start. partner < 0 (a link naming no record) ends the move: standing, input free.
  enum class LadderEnd { Lower, Upper };
  bool StartLadder(LadderEnd end, float angle, float top, int32_t partner);
  // Speed share of a jump out of water by frame; below 20 under the ledge the drop stays constant.
  static float JumpOutSpeed(int32_t frame);
  static float JumpOutDrop(float drop, float depthUnderLedge, float lastDrop);

  // Water needs event flag 2.
  static bool CanSwim();
  // One frame of walking on a trap floor; answers the damage dealt (0 none). The Toramana
  // distance above 0 takes the walk.
  int32_t TrapWalk(float walked, float toramanaDistance, int32_t baseMaxHp, int32_t* hp);
  void ResetTrap() { mTrapWalked = -1.0f; }
  static int32_t TrapDamage(int32_t baseMaxHp);
  // A recovery spot works with attribute 998 and a hurt monster.
  static bool CanRecover(int32_t attribute, bool anyHurt) { return attribute == 998 && anyHurt; }

  // No gesture in an area change, a run jump or water.
  bool MayStartGesture(bool inWater) const;
  // The effect point of a gesture state and whether its motion loops.
  static int32_t GestureEffectPoint(int32_t state) { return state == 11 ? 2 : 0; }
  static bool GestureLoops(int32_t state) { return state == 10; }

  // Clothes: the save holds the outfit; values outside 0-20 are refused.
  bool SetClothesFromSave(int32_t clothes);
  // Called once a frame; the change takes two frames. Answers true on the frame it ends.
  // swapModel, when given, releases the old outfit's model and makes the new one (false when
  // the new one cannot be made: the player keeps what it wears).
  bool UpdateChangeClothes(bool fieldReady, const std::function<bool(int32_t clothes)>& swapModel = nullptr);
  bool IsChangeClothes() const;
  int32_t mClothes = 0;
  int32_t mClothesPhase = 0;
  bool mModelPaused = false;

  // Search targets: the nearest wins; equal distances go NPC, master, gimmick, item.
  enum class TargetKind { Npc = 0, Master = 1, Gimmick = 2, Item = 3 };
  struct Target {
    TargetKind kind;
    float distance;
    int32_t itemKind;  // items only
    bool water, land, airPlate;
  };
  static int32_t PickSearchTarget(const std::vector<Target>& targets, bool autoRun);
  bool IsJumpButtonOffered(bool inWater, bool inHole, bool autoRun, bool offer) const;

  // The door sound plays at frame 8 of the turn or at the fade-out's end.
  static bool DoorSoundDue(int32_t turnFrame, bool fadeOutEnded) { return turnFrame >= 8 || fadeOutEnded; }
  // The effect exit hides the player after 50 frames.
  void UpdateEffectExit();
  int32_t mEffectExitFrame = -1;

  // A stored direction brought into -pi..pi.
  static float StoredDir(float dir);

  // The dragon bridge: a crossing on a map without its gimmick ends at once.
  bool StartBridgeCrossing(bool gimmickOnMap);
  // Change points: the first enabled one touched is taken (-1 none); its sound plays at once
  // unless the kind is 2 or 3.
  static int32_t PickChangePoint(const std::vector<bool>& enabled, const std::vector<bool>& touched);
  static bool ChangeSoundAtOnce(int32_t kind) { return kind != 2 && kind != 3; }

  float mTrapWalked = -1.0f;

  // Talk (0), object (1) and jump (2) icons over the player; null for another index.
  Corvane::Field::ActionIcon* GetActionIcon(int index);
  bool IsAnyActionIconShown() const;
  // The first shown icon, in type order, that the touch ray meets; none.
  Corvane::Field::ActionIcon* checkActionIconTouch(const Corvane::Field::Ray& ray, bool skipBoxes);

  // --- place moves: ladders, slides, holes, ledges, the run jump's end, the dragon bridge ---
  static constexpr float kSearchAngle = 3.1415927f / 2.0f;
  bool IsMoveDirTarget(const Vop::Mobile::Vector3& target) const;
  bool CheckLadderMove();
  bool CheckSliderMove(const Vop::Mobile::Vector3& pos);
  bool CheckDownWalkMove(const Vop::Mobile::Vector3& pos);
  bool CheckJumpOutMove();
  void LadderUpdate();
  void SliderUpdate();
  void DownWalkUpdate();
  void JumpOutUpdate();
  void CrossBridgeUpdate();
  void SetNearLadder(bool);
  bool isHasigoAreaIn(int32_t motion) const;
  void CleanupLadderMove();
  void SliderMove(const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b, bool init);
  void SliderMoveByJump();
  bool SliderIsActionArea() const;
  void ParamSetDownWalkMove(int32_t kind);
  void SetUpDownWalkMove();
  void ParamSetJumpOutMove(int32_t kind);
  void SetJumpOutMovePos();
  void SetJumpMotionEndState();
  bool IsLadderCollision() const;
  bool IsSliderCollision() const;
  bool IsDownWalkCollision() const;
  void SetPlayerBridge();
  int32_t mSlideRecord = -1;
  int32_t mSlideFrame = 0;
  int32_t mSlideJumpFrame = 0;
  int32_t mSlideSe = -1;
  int32_t mSlideGroup = -1;
  uint8_t mHoleForward = 1;
  int32_t mFrameCount = 0;
  int32_t mJumpOutFrame = 0;
  Vop::Mobile::Vector3 mJumpOutVel;
  Vop::Mobile::Vector3 mJumpOutGround;
  uint8_t mFalling = 0;
  float mFallStep = 0.0f;
  Vop::Mobile::Vector3 mBridgeStart;
  int32_t mBridgeEffect = -1;
  int32_t mBridgeFrame = 0;
  bool mBridgeGimmick = false;

  // --- water, waterfalls, recovery spots, trap floors ---
  bool CheckWaterMove();
  void WaterMoveUpdate();
  void SetupWaterMove();
  void CleanupWaterMove();
  bool CheckWaterMoveEnd();
  bool WaterMoveBeginIsActionArea();
  bool WaterMoveEndIsActionArea();
  bool WaterMoveIsActionArea(int32_t mode, Vop::Mobile::Vector3* out) const;
  bool CheckWaterFall();
  void SetUpState_WaterFall(int32_t index, float angle);
  void WaterFallUpdate();
  bool CheckNextRelayHit();
  bool CheckRecoverySpot();
  bool IsRecoverySpot() const;
  void SetUpState_Recovery();
  void RecoveryUpdate();
  void CleanUpState_Recovery();
  void ToramanaOver();
  // Hurts each party monster with HP by its base maximum HP x rate (at least 1), never below 1 HP;
  // each hurt monster's icon shakes on the navigation map.
  void DamageMyMainParty(float rate);
  class StatusTrapMoveCallback : public FieldObject::MoveCallback {
  public:
    explicit StatusTrapMoveCallback(FieldPlayer& player) : m_player(player) {}
    void operator()(float distance) override;
    static int32_t GetSeId(int8_t kind);
    float mCountdown = 0.0f;

  private:
    FieldPlayer& m_player;
  };
  StatusTrapMoveCallback& GetTrapCallback() { return m_trap; }
  int32_t mSearchKind = 0;
  Vop::Mobile::Vector3 mWaterTarget;
  Vop::Mobile::Vector3 mWaterDelta;
  int32_t mRecoveryEffect = -1;

  // --- gesture and move sounds, motion sounds, floor effects, clothes ---
  static int32_t MoveSeId(int32_t state);
  static int32_t LadderSeId(int32_t type);
  bool CheckStopNowGestureSe() const;
  void playMotionSE() override;
  void SetPlayerStepPanSE();
  void PlaySeStandPrim();
  void EffectStandPrim();
  bool ChangeClothes(int32_t clothes);
  bool IsChangeClothesAble() const;
  int32_t mGestureSeHandle = -1;
  int32_t mGestureSeId = -1;
  int32_t mGestureEffectHandle = -1;

  // --- search targets and icons ---
  enum eSEARCH_KIND : int32_t {
    SEARCH_NONE = 0, SEARCH_SCRIPT, SEARCH_NOT_READY, SEARCH_STOPPED, SEARCH_MINE, SEARCH_GIMMICK, SEARCH_ITEM,
    SEARCH_WATER_IN, SEARCH_WATER_OUT,
  };
  // Candidate lists of the object manager.
  enum eSEARCH_LIST : int32_t { LIST_NPC = 0, LIST_MASTER, LIST_GIMMICK, LIST_ITEM };
  void SetSearchEffect();
  void DeleteSearchEffect();
  FieldObject* getActionTarget() const override { return const_cast<FieldObject*>(mActionTarget); }
  bool npcIsTalkArea(const FieldObject*& best) const;
  bool GimmickIsActionArea(const FieldObject*& best) const;
  bool ItemIsActionArea(const FieldObject*& best) const;
  bool LadderIsActionArea(const FieldObject*&) const { return false; }
  bool CheckNearGimmick_StopAutoRun() const;
  bool CheckNearItem_StopAutoRun() const;
  const FieldObject* mActionTarget = nullptr;
  int32_t mActionTargetList = -1;

private:
  bool SearchList(int32_t list, const FieldObject*& best) const;
  bool TouchesRecord(const HitObj& hit) const;
  bool TouchesRecordHitOn(const HitObj& hit);
  void Approach(const Vop::Mobile::Vector3& to, bool direct);
  bool FieldHeld() const;
  void WaterFallForward();
  void DefaultStep();
  void HideIcons();
  // The icons' frame: each is updated and put into the render root while the player is shown,
  // taken out of it while not.
  void UpdateIcons();
  void DetachIcon(Vop::Mobile::ModelBasic& model);
  void JumpEnd();
  void ChangeAreaMoveOutEf();
  void ChangeAreaMoveOutSm();
  void ChangeAreaMoveOutBa();
  void ChangeAreaMoveInSm();
  void PlayAreaSe();

  Links m_links;
  StatusTrapMoveCallback m_trap{*this};
  const std::function<bool(int32_t)>* m_clothesSwap = nullptr;
  std::vector<int32_t> mGroundEffects;
  ModelUtil::PriorityOffset m_priority;
  bool m_prioritySetUp = false;
  int32_t m_priorityOffset = -1;
  bool m_clothesFieldReady = true;
  bool mAreaHold = false;
  bool m_waiting = false;
  bool m_disp = true;
  int32_t mStandAreaId = 0;
  int32_t mPrevStandAreaId = 0;
  Corvane::Field::ActionIcon m_actionIcons[3] = {Corvane::Field::ActionIcon(Corvane::Field::eACTION_ICON_TALK),
                                                  Corvane::Field::ActionIcon(Corvane::Field::eACTION_ICON_OBJECT),
                                                  Corvane::Field::ActionIcon(Corvane::Field::eACTION_ICON_JUMP)};
};
