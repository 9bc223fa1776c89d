#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldEncountData.h"
#include "Tarno/Field/FieldObject.h"

class FieldMonsterAIBase;
class FieldMonsterEncounter;
class FieldMonsterGenerator;
class FieldMonsterGroup;
class FieldMonsterHitParam;
class FieldItemGenerator;
class FieldBattleDlvr;
class FieldObjectManager;

// A monster roaming the field: a field object of type 1 with a model, a main behaviour and at
// most one interrupt behaviour, an encounter object and its running effects.
class FieldMonster : public FieldObject {
public:
  static constexpr float DEF_MNS_HITSIZE = 10.0f;
  static constexpr int MOTION_RUN_SE_TIMING = 12;
  static constexpr float MOTION_RUN_SE_DIST = 250.0f;
  static constexpr float HIT_OFF_ALPHA = 0.5f;
  static constexpr int INTERRUPT_INTERVAL = 45;
  static constexpr int DEFAULT_FADE_FRAME = 20;
  static constexpr int MOTION_NAME_LENGTH = 7;
  static constexpr int MOTION_NAME_CUT_LEN = 5;
  static constexpr int MOTION_NAME_NUM = 4;
  static constexpr float SPRING_AMPLITUDE_WIDTH = 0.5f;
  static constexpr int SPRING_AMPLITUDE_HEIGHT = 1;
  static constexpr int SPRING_FRAME_LIMIT = 1;
  static constexpr int EFFECT_MAX = 3;
  static constexpr float INFLUENCE_DIST_DANCE = 100.0f;
  static constexpr float INFLUENCE_DIST_SHOCK = 100.0f;
  static constexpr float INFLUENCE_DIST_WHISTLE = 200.0f;
  static constexpr int MOTION_NUM = 23;
  static constexpr uint32_t HIT_TARGET_MONSTER = 42;

  // Motion numbers named by the code; the others come from the models.
  enum eMOTION : int32_t { MOTION_RUN = 9, MOTION_RUN2 = 10, MOTION_STAND = 12 };

  // State bits of mFlags.
  enum : uint64_t {
    FLAG_ESCAPE = 1u << 0,
    FLAG_CAUTION = 1u << 1,
    FLAG_ECOLOGY = 1u << 2,
    FLAG_PREYED = 1u << 3,
    FLAG_GESTURE = 1u << 4,
    FLAG_LARGE = 1u << 5,
    FLAG_IN_PARTY = 1u << 6,
    FLAG_MOVE_FAIL = 1u << 8,
    FLAG_FORCE_FADE_OUT = 1u << 9,
    FLAG_NOT_HIT = 1u << 10,
    FLAG_DROPPED = 1u << 11,
    FLAG_INHALE = 1u << 12,
    FLAG_LOOP_ENABLE = 1u << 13,
    FLAG_LOOP_FORCED = 1u << 14,
  };

  // What the player shows the monsters this frame.
  struct PlayerState {
    bool present = false;
    Vop::Mobile::Vector3 pos;
    float dir = 0.0f;
    const HitObj* moveHit = nullptr;
    bool moveHitOn = true;
    bool areaMove = false;
    int action = 0;
    int motion = 0;
    float animFrame = 0.0f;
    bool stealth = false;
    FieldMapHitDefs::HIT_PRIM_ID prim;
  };

  // What the field controller answers for every monster; an unset entry answers nothing.
  struct Services {
    std::function<bool()> sceneChangePending;
    std::function<bool()> isStopWait;
    std::function<FieldMonster*()> tamedMonster;
    std::function<void(FieldMonster*)> setTamedMonster;
    std::function<void(bool stopBgm, bool allowAuto)> changeBattle;
    // The current map's five-character key and world (-1 none).
    std::function<const char*()> mapKey;
    std::function<int()> worldId;
    std::function<PlayerState()> player;
    std::function<bool(const Vop::Mobile::Vector3&, bool)> teraHit;
    // The dance on a custom or end-contents key whose mission is the dance quest.
    std::function<bool()> danceQuest;
    // Effects: a bone or world effect's handle, its loop, scale, end and deletion.
    std::function<int(int id, Vop::Mobile::ModelBasic* model, int bone, int kind)> boneEffect;
    std::function<int(int id, const Vop::Mobile::Vector3& pos)> worldEffect;
    std::function<void(int handle, bool loop)> effectLoop;
    std::function<void(int handle, float scale)> effectScale;
    std::function<bool(int handle)> effectEnded;
    // An effect's current and end frame; false when the handle is unknown.
    std::function<bool(int handle, float* frame, float* endFrame)> effectFrame;
    // The map's swim effect for the floor the monster is on (0 none).
    std::function<int(const FieldMapHitDefs::HIT_PRIM_ID&)> swimEffectId;
    std::function<void(int handle)> deleteEffect;
    std::function<int(const FieldMapHitDefs::HIT_PRIM_ID&)> groundEffectId;
    std::function<void(uint32_t se, float volume, int fade, float pan)> sePlay;
    // The after-battle item of the battle hand-over.
    std::function<void(int item, int amount, const Vop::Mobile::Vector3& pos, float dir)> setAfterBattleItem;
    // The party strength the flee test compares with.
    std::function<int()> playerEscapeParameter;
    // An effect's frame set or held.
    std::function<void(int handle, float frame)> setEffectFrame;
    std::function<void(int handle, bool pause)> pauseEffect;
    // Whether an effect id is a model effect.
    std::function<bool(int id)> isModelEffect;
    // The field camera: its horizontal angle, its type and its earthquake.
    std::function<float()> cameraAngle;
    std::function<void(int type)> setCameraType;
    std::function<void(int frames, int period, float amplitude, bool decay)> earthQuake;
    // The key world in use: whether its key is a meet-again key, and its quest value.
    std::function<bool()> keyMeetAgain;
    std::function<void(int add)> addQuestValue;
    // The schedule time point of the map's environment.
    std::function<int()> schedulePoint;
    // The giant monster: its position, the inhale point and range, and its "Nose6" bone (the
    // bone's index in the giant's model, -1 without one, and its world position).
    std::function<Vop::Mobile::Vector3()> teraPos;
    std::function<Vop::Mobile::Vector3()> inhalePos;
    std::function<float()> inhaleRange;
    std::function<int(Vop::Mobile::Vector3*)> teraNoseBone;
  };
  // The field parts every monster reads (any may be null).
  struct Links {
    FieldMonsterGenerator* generator = nullptr;
    FieldObjectManager* objects = nullptr;
    FieldItemGenerator* items = nullptr;
    const FieldMonsterHitParam* hitParam = nullptr;
  };
  static void SetServices(Services services);
  static void SetLinks(const Links& links);
  static const Services& services();
  static const Links& links();

  explicit FieldMonster(int memberIdx);
  ~FieldMonster() override;

  // --- life cycle ---
  bool MonsterInit(int singleDataIdx);
  void init(int modelResId) override;
  bool SetModel();
  void exit() override;
  void update() override;
  void MonsterUpdate(bool updateAI, bool updateFade);
  void FadeUpdate();
  bool CheckFade();
  void CheckFadeDefault();
  void CheckFadeSpecial();
  bool CheckFadeDist() const;
  bool PreAppearance();
  bool UpdateAppearance();
  void ResourceBackUp();
  void ResourceRestoration();
  bool Transmigration();
  void setDisp(bool show) override;

  // --- behaviour slots ---
  void SetMainAI(int id);
  void InitMainAI();
  void SetNextMainAI(int id);
  bool ChangeNextMainAI();
  void SetCautionAI(int id);
  void SetEscapeAI(int id);
  void SetEcorogyAI(int id);
  void SetGestureAI(int id);
  void SetLargeAI(int id);
  void SetNextInterruptAI(int id);
  bool ChangeNextInterruptAI();
  void SetEscape(bool on, int id, bool withEffect);
  void SetCaution(bool on, int id, bool withEffect);
  void SetEcology(bool on, int id, const FieldMonster* target);
  void SetGesture(bool on, int id);
  void SetLarge(bool on, int id);
  void InterruptAIOff();
  void ExitAI();
  bool IsAILock() const;
  bool IsTamed() const;
  bool CheckEscape() const;
  bool CheckChangeEcology() const;
  FieldMonsterAIBase* GetMainAI() const { return mMainAI.get(); }
  FieldMonsterAIBase* GetInterruptAI() const { return mInterruptAI.get(); }
  // The running behaviour: the interrupt one when set, else the main one.
  FieldMonsterAIBase* GetRunningAI() const;

  // --- queries ---
  bool IsCollisionPlayer() const;
  bool CheckAccess() const;
  bool CheckFrustumCulling() const;
  bool CheckInsideCamViewCenter() const { return CheckFrustumCulling(); }
  static bool CheckInsideCamView(const Vop::Mobile::Vector4& pos, const Vop::Mobile::Matrix44& viewProj);
  float GetCautSearchDist() const { return mCautSearchDist; }
  float GetCautSearchAngle() const { return mCautSearchAngle; }
  float GetCautSearchHeight() const { return mCautSearchHeight; }
  float GetEcoSearchDist() const { return mEcoSearchDist; }
  float GetEcoSearchAngle() const { return mEcoSearchAngle; }
  float GetEcoSearchHeight() const { return mEcoSearchHeight; }
  float GetMainAnimMoveSpeed() const;
  void SetMainAnimMoveSpeed();
  void SetCautAnimMoveSpeed();
  void SetDefaultMoveHitType();
  static float GetMonsterMoveHitSize(int kind);
  int GetDepthBury() const { return GetMonsterDepthBury(mKind); }
  static int GetMonsterDepthBury(int kind);
  static float GetMonsterDepthBuryFloat(int kind);
  float GetMoveEffectScaleSize() const;
  static float GetMonsterSearchDist(int type);
  static float GetMonsterSearchAngle(int type);
  static float GetMonsterSearchHeight(int type);
  static uint32_t GetMonsterMoveType(int type);
  static int GetMonsterEspaceParameter(int singleDataIdx);
  static int GetPlayerEspaceParameter();
  void InitOfsHeight();
  int GetEcologyType() const { return (mFlags & FLAG_ECOLOGY) != 0 ? mEcologyType : 0; }
  void GetDropItemData(int& item, int& amount, int& chance) const;
  bool IsMonsterNotHit() const { return (mFlags & FLAG_NOT_HIT) != 0; }
  void SetMotionLoopEnable() { mFlags |= FLAG_LOOP_ENABLE; }
  void ResetMotionLoopEnable();
  float GetInfluenceDist_Dance() const { return INFLUENCE_DIST_DANCE; }
  float GetInfluenceDist_Shock() const { return INFLUENCE_DIST_SHOCK; }
  float GetInfluenceDist_Whistle() const { return INFLUENCE_DIST_WHISTLE; }
  const FieldEncountData::SINGLE_MONSTER_DATA* GetSingleData() const;

  // --- motions ---
  void setMotion(int n) override;
  void ChangeMotion(int n, bool noBlend);
  bool NextMotion(int n);
  int MotionIDToMotionIdx(int n) const;
  // The length in frames of clip i of the model; 0 without it.
  virtual float GetMotionClipLength(int i) const;
  void SetMaterialAnimList();
  void EnableMaterialAnim();
  void DisableMaterialAnim();
  void updateMaterial(bool refresh) override;
  int GetMotionId() const { return mMotionId; }
  // The clip playing: whether it ended (true without one), its frame and its length.
  virtual bool IsMotionEnd() const { return isMotionEnd(); }
  virtual int GetAnimFrame() const { return getAnimFrame(); }
  virtual int GetAnimTotalFrame() const { return getAnimTotalFrame(); }
  // The world position of a bone of the own model; false without the bone (or at index 0).
  virtual bool GetBonePos(const char* name, Vop::Mobile::Vector3* out) const;

  // --- collision with other monsters ---
  bool CollisionMonsterHit(const Vop::Mobile::Vector3& pos);
  bool CheckMonsterHit(const Vop::Mobile::Vector3& pos);
  void StartMonsterNotHit(int frames);
  void UpdateMonsterNotHit();
  void EndMonsterNotHit();

  // --- movement, burial, summoning and links ---
  void initPos(const Vop::Mobile::Vector3& pos, bool flag) override;
  bool moveNext(const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& stepDir, Vop::Mobile::Vector3* out) override;
  void movePos(const Vop::Mobile::Vector3& stepDir, bool flag) override;
  void moveFront(float) override;
  bool SetMoveNext(const Vop::Mobile::Vector3& target, Vop::Mobile::Vector3* out);
  void SetMovePos(const Vop::Mobile::Vector3& target, bool flag);
  void MovePosDiving(const Vop::Mobile::Vector3& stepDir, float height);
  void MovePosVertical();
  void UpdateHightOffset(float step);
  bool BendTowardTarget(const Vop::Mobile::Vector3& target, float turnLimit);
  Vop::Mobile::Vector3 GetFrontVec() const;
  bool HasNextTarget() const;
  bool AddTargetIndex();
  void ResetTargetIndex();
  Vop::Mobile::Vector3 GetTargetPos() const;
  Vop::Mobile::Vector3 GetGroupPos() const;
  bool IsMoveArea() const;
  bool Sprout();
  bool Buried(bool disappear);
  bool BuriedAndDisappear() { return Buried(true); }
  void InitSpring();
  void SetGround();
  void SetBury();
  Vop::Mobile::Vector3 GetGroundPos() const;
  // Whether a point is standable for a move-hit type.
  bool CheckStandPoint(const Vop::Mobile::Vector3& pos, uint32_t type) const;
  // The ground below a standable point (searched from 100 above it), which becomes the floor
  // the monster stands on; false when the point is not standable or has no ground.
  bool FindLandingPoint(const Vop::Mobile::Vector3& pos, Vop::Mobile::Vector3* ground);
  FieldMonster* Summon(const Vop::Mobile::Vector3& pos, float dir);
  static FieldMonster* GetMonster(unsigned groupId, int memberIdx);
  FieldMonster* GetEnemyMonster() const { return GetMonster(static_cast<unsigned>(mEnemyGroupId), mEnemyMemberIdx); }
  FieldMonster* GetHostileMonster() const;
  bool IsTargettedEnemy(const FieldMonster* other) const;
  void SetCapturedMonster(const FieldMonster* m);
  FieldMonster* GetCapturedMonster() const {
    return GetMonster(static_cast<unsigned>(mCapturedGroupId), mCapturedMemberIdx);
  }
  void ResetCapturedMonster() { mCapturedGroupId = mCapturedMemberIdx = 0; }

  // --- effects, sounds and items ---
  int SetEffect(int effectId, bool loop, int bone);
  int SetWorldEffect(int effectId, const Vop::Mobile::Vector3& pos, bool loop);
  int SetWorldEffect(int effectId, bool loop) { return SetWorldEffect(effectId, getPos(), loop); }
  void DeleteEffect(int effectId);
  void deleteAllEffect();
  void UpdateEffectParam();
  void UpdateMoveEffect();
  void SetCautionEffect();
  void SetEcorogyEffect();
  void SePlay(uint32_t se, float volume, float pan);
  bool GetMonsterSeVolume(float range, float* volume, float* pan) const;
  void playMotionSE() override;
  static void SetMonsterSE(uint32_t se, float volume, float pan);
  static void PlayMonsterSE();
  void SetEncountBgmStop();
  bool DropItem(const Vop::Mobile::Vector3& pos, bool useChance);
  bool DropItemSub(const Vop::Mobile::Vector3& pos, bool useChance);
  void CreateShoulderItem();
  void UpdateShoulderItem();
  void DeleteShoulderItem();
  void SetAfterBattleItem();

  struct SeSlot {
    uint32_t se = 0;
    float volume = 0.0f;
    float pan = 0.0f;
  };
  static SeSlot sSeBuf[4];

  struct Effect {
    int32_t id;
    int32_t handle;
  };

  // Fields in their stated order.
  uint64_t mFlags = 0;
  int32_t mModelResId = -1;
  int32_t mMotionId = MOTION_STAND;
  int32_t mInterruptInterval = 0;
  std::vector<Effect> mEffectList;
  FieldMonsterGroup* mGroup = nullptr;
  std::unique_ptr<FieldMonsterAIBase> mMainAI;
  std::unique_ptr<FieldMonsterAIBase> mInterruptAI;
  int32_t mEscapeAIType = 101;
  int32_t mCautionAIType = 0;
  int32_t mEcologyType = 0;
  int32_t mLargeAIType = 401;
  Vop::Mobile::Vector3 mShoulderItemOfs;
  Vop::Mobile::Vector3 mFormationOfs;
  // The member's shift from the group's path points.
  Vop::Mobile::Vector3 mPathOfs;
  int32_t mSingleDataIdx = 0;
  int32_t mMemberIdx;
  int32_t mKind = 0;
  int32_t mFootSe = 0;
  bool mIsEncountBgmStop = false;
  float mOfsHeight = 0.0f;
  float mOfsHeightPrev = 0.0f;
  float mOfsHeightBase = 0.0f;
  float mBattleHpRate = 1.0f;
  int32_t mMoveEffectCount = 0;
  int32_t mMaterialAnimIdx[MOTION_NUM];
  int32_t mEnemyGroupId = 0, mEnemyMemberIdx = 0;
  int32_t mCapturedGroupId = 0, mCapturedMemberIdx = 0;
  float mBackupAnimFrame = 0.0f;
  float mBackupAlpha = 0.0f;
  Vop::Mobile::Vector3 mBackupScale;
  bool mBackupActive = false, mBackupDisp = false, mBackupLoop = false;
  int16_t mTargetIdx = 1;
  int32_t mNotHitCount = 0;
  int32_t mNotHitFrame = 0;
  int32_t mFadeDir = 0;
  int32_t mFadeCount = 0;
  int32_t mFadeFrame = DEFAULT_FADE_FRAME;
  int32_t mFadeFrameReq = DEFAULT_FADE_FRAME;
  bool mIsBury = false;
  int32_t mSpringSign = 1;
  int32_t mSpringStep = 0;
  int32_t mSpringCount = 0;
  int32_t mSpringState = 0;
  Vop::Mobile::Vector3 mSpringBasePos;
  Vop::Mobile::Vector3 mSpringDir{1.0f, 0.0f, 0.0f};
  bool mIsRouteFinish = false;
  bool mIsAppearance = false;
  bool mIsDanceReady = true;
  bool mIsDisguise = false;
  bool mIsInCamView = false;
  bool mIsObjHit = false;
  float mPlayerDist = 0.0f;
  float mWallDir = 0.0f;
  float mCautSearchDist = 0.0f, mCautSearchAngle = 0.0f, mCautSearchHeight = 0.0f;
  float mEcoSearchDist = 0.0f, mEcoSearchAngle = 0.0f, mEcoSearchHeight = 0.0f;
  int32_t mShoulderItemIdx = -1;
  std::unique_ptr<FieldMonsterEncounter> mEncounter;

  // What the join event of a tamed monster is started with: the record's enemy id and the sex.
  int32_t mEnemyId = 0;
  int32_t mSex = 0;

protected:
  // The name of skeletal animation i of the model, false past the last one; extra motions
  // are not motion numbers.
  virtual bool GetAnimName(int i, std::string* name, bool* isExtra) const;
  // Hit flags of a kind: its data size (2 for the largest field monsters).
  virtual int GetDataSize() const;

private:
  void replaceAI(std::unique_ptr<FieldMonsterAIBase>& slot, std::unique_ptr<FieldMonsterAIBase> next);
  void setGroupSpeedAndInitMain();
  void familyOff(uint64_t bit, bool ecology);
  bool familyOnPrepare(uint64_t bit, bool on);
  void setCautionSpeeds();
  void setGroupRecordSpeeds();
  std::unique_ptr<FieldMonsterAIBase> makeMainAI(int id);
  std::unique_ptr<FieldMonsterAIBase> makeCautionAI(int id);
  std::unique_ptr<FieldMonsterAIBase> makeEscapeAI(int id);
  std::unique_ptr<FieldMonsterAIBase> makeEcologyAI(int id);
  std::unique_ptr<FieldMonsterAIBase> makeGestureAI(int id);
  std::unique_ptr<FieldMonsterAIBase> makeLargeAI(int id);
  bool mapKeyIs(const char* key) const;
  bool mapKeyHas(const char* key) const;
  int sizeRank() const;
  void shakeStep(float height);

  // Behaviours replaced while a monster step runs: they may still be inside their own Update.
  std::vector<std::unique_ptr<FieldMonsterAIBase>> mRetiredAI;
  int mStepDepth = 0;
};
