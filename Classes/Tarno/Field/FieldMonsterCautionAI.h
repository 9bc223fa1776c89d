#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"
#include "Tarno/Field/FieldMonsterDiving.h"
#include "Tarno/Field/FieldMonsterEscapeAIDefault.h"
#include "Tarno/Field/FieldMonsterEscapeAIDisappear.h"
#include "Tarno/Field/FieldMonsterEscapeAILook.h"

// The caution behaviours: what a monster does once it has noticed the player. Each ends by its
// Exit (the caution is over), by a hand-over to another caution id, or with its monster.
class FieldMonsterCautionAI {
public:
  static constexpr int LOST_PLAYER = 27;
  static constexpr int CHASE = 1;
  static constexpr int DASH = 3;
  // The standard end: the caution is over and the main behaviour resumes.
  static void End(FieldMonsterAIBase& ai);
  // Replaces the running caution by another without ending the caution state.
  static void HandOver(FieldMonsterAIBase& ai, int id);
  // One chase step: run, turn toward the player by at most 0.1, step forward.
  static void ChaseStep(FieldMonsterAIBase& ai);
  // The player is in sight and the monster in its move area.
  static bool HasContact(const FieldMonsterAIBase& ai);
};

class FieldMonsterCautionAIChase : public FieldMonsterAIBase {
public:
  FieldMonsterCautionAIChase(FieldMonster* monster, int id) : FieldMonsterAIBase(monster, id) { mSeq = 4; }
  void Exit() override { FieldMonsterCautionAI::End(*this); }
  void Update() override;
  virtual void TurnRound();
  virtual void Chase();
};

// Chases while sinking to the ground.
class FieldMonsterCautionAIChaseDescending : public FieldMonsterCautionAIChase {
public:
  static constexpr float HEIGHT_OFFSET = 0.0f;
  static constexpr float DESCENDING_SPEED = 0.75f;
  explicit FieldMonsterCautionAIChaseDescending(FieldMonster* monster);
  void Chase() override;
};

// Freezes in its stop motion while the player looks toward it.
class FieldMonsterCautionAIRedLightGreenLight : public FieldMonsterCautionAIChase {
public:
  explicit FieldMonsterCautionAIRedLightGreenLight(FieldMonster* monster);
  void Chase() override;
  // The player faces the monster (the monster in the player's front half-space).
  bool IsPlayerLooking() const;
  int32_t mStopMotion = 0;
};

// Charges along the direction to the player for 60 steps.
class FieldMonsterCautionAIDash : public FieldMonsterAIBase {
public:
  static constexpr int DASH_FRAME = 61;
  FieldMonsterCautionAIDash(FieldMonster* monster, int id);
  void Exit() override { FieldMonsterCautionAI::End(*this); }
  void Update() override;
  virtual void Dash();
};

// A charge that, in half the cases, stops on its 31st frame to play the special motion.
class FieldMonsterCautionAIDashSpMotion : public FieldMonsterCautionAIDash {
public:
  static constexpr int ESC_TIME = 60;
  explicit FieldMonsterCautionAIDashSpMotion(FieldMonster* monster);
  void Update() override;
  void Dash() override;
  bool mIsSpMotion = false;
  int32_t mSpMotion = 0;
};

// Swoops down through the player's position and climbs away on the far side.
class FieldMonsterCautionAIDive : public FieldMonsterAIBase {
public:
  static constexpr float SKY_FRAME = 24.0f;
  static constexpr int CURVE_CALLS = 25;
  FieldMonsterCautionAIDive(FieldMonster* monster, int id);
  void Exit() override;
  void Update() override;
  Vop::Mobile::Vector3 mStartPos;
  Vop::Mobile::Vector3 mTargetPos;
  FieldMonsterDiving mDiving;
};

// Flees, dropping up to five items behind it, then fades out.
class FieldMonsterCautionAIEscapeDropItem : public FieldMonsterAIBase {
public:
  static constexpr int ITEM_CREATE_TIME = 30;
  static constexpr int ITEM_CREATE_MAX = 5;
  static constexpr float ITEM_CREATE_DIST = 15.0f;
  static constexpr int MEDAL_RAND = 10;
  static const float ITEM_CREATE_ANGLE;
  explicit FieldMonsterCautionAIEscapeDropItem(FieldMonster* monster);
  void Exit() override { FieldMonsterCautionAI::End(*this); }
  void Update() override;
  void DropStep();
  int32_t mItemCount = 0;
};

// Pulses from scale 1 to 1.5 and back over 17 frames while fading in, then charges.
class FieldMonsterCautionAIFadeChase : public FieldMonsterAIBase {
public:
  static constexpr int FADE_IN_FRAME = 15;
  static constexpr float SCALE_OFFSET_MAX = 0.5f;
  explicit FieldMonsterCautionAIFadeChase(FieldMonster* monster);
  void Update() override;
  bool CheckFade() override;
  int32_t mScaleCount = 0;
  float mScaleRate = 1.0f;
  Vop::Mobile::Vector3 mBaseScale;
};

// Drops from a height and lands, then resumes with loitering schedules.
class FieldMonsterCautionAIFall : public FieldMonsterAIBase {
public:
  FieldMonsterCautionAIFall(FieldMonster* monster, int id);
  void Exit() override { FieldMonsterCautionAI::End(*this); }
  void Update() override;
  Vop::Mobile::Vector3 mFallStart;
};

class FieldMonsterCautionAIFallChase : public FieldMonsterCautionAIFall {
public:
  explicit FieldMonsterCautionAIFallChase(FieldMonster* monster);
  void Exit() override { FieldMonsterCautionAI::HandOver(*this, FieldMonsterCautionAI::CHASE); }
};

// Lets go of its hold, then chases while sinking.
class FieldMonsterCautionAIHangChase : public FieldMonsterAIBase {
public:
  static constexpr float HEIGHT_OFFSET = 0.0f;
  explicit FieldMonsterCautionAIHangChase(FieldMonster* monster);
  void Exit() override { FieldMonsterCautionAI::End(*this); }
  void Update() override;
};

// Jumps out of the ground to a point in front of the player, then chases.
class FieldMonsterCautionAIJump : public FieldMonsterAIBase {
public:
  static constexpr float SKY_FRAME = 21.0f;
  static constexpr float JUMP_DIST = 40.0f;
  explicit FieldMonsterCautionAIJump(FieldMonster* monster);
  void Exit() override { FieldMonsterCautionAI::End(*this); }
  void Update() override;
  bool FindLandingPoint();
  Vop::Mobile::Vector3 mStartPos;
  Vop::Mobile::Vector3 mTargetPos;
  int32_t mRetryCount = 0;
};

// Shows that it lost the player and stands until the mark has played.
class FieldMonsterCautionAILostPlayer : public FieldMonsterAIBase {
public:
  static constexpr int EFFECT_ID = 604;
  explicit FieldMonsterCautionAILostPlayer(FieldMonster* monster);
  void Exit() override { FieldMonsterCautionAI::End(*this); }
  void Update() override;
  int32_t mEffectHandle = -1;
};

// Takes off (motion 22) facing the player, then chases.
class FieldMonsterCautionAISkyDragonChase : public FieldMonsterAIBase {
public:
  explicit FieldMonsterCautionAISkyDragonChase(FieldMonster* monster);
  void Update() override;
};

// Plays the special motion once.
class FieldMonsterCautionAISpMotion : public FieldMonsterAIBase {
public:
  explicit FieldMonsterCautionAISpMotion(FieldMonster* monster);
  void Exit() override { FieldMonsterCautionAI::End(*this); }
  void Update() override;
};

// Vanishes, travels unseen toward the player, reappears and chases, over and over.
class FieldMonsterCautionAIWarpChase : public FieldMonsterAIBase {
public:
  static constexpr float FADE_FRAME = 10.0f;
  static constexpr float MOVE_SPEED = 6.0f;
  explicit FieldMonsterCautionAIWarpChase(FieldMonster* monster);
  void Exit() override { FieldMonsterCautionAI::End(*this); }
  void Update() override;
  bool CheckFade() override;
};

class FieldMonsterCautionAIEscape : public FieldMonsterEscapeAIDefault {
public:
  explicit FieldMonsterCautionAIEscape(FieldMonster* monster) : FieldMonsterEscapeAIDefault(monster, 4) {}
  void Exit() override { FieldMonsterCautionAI::End(*this); }
};

class FieldMonsterCautionAIEscapeDisappear : public FieldMonsterEscapeAIDisappear {
public:
  explicit FieldMonsterCautionAIEscapeDisappear(FieldMonster* monster) : FieldMonsterEscapeAIDisappear(monster, 23) {}
  void Exit() override { FieldMonsterCautionAI::End(*this); }
};

class FieldMonsterCautionAILook : public FieldMonsterEscapeAILook {
public:
  explicit FieldMonsterCautionAILook(FieldMonster* monster) : FieldMonsterEscapeAILook(monster, 17) {}
  void Exit() override { FieldMonsterCautionAI::End(*this); }
  bool CheckChangeAI() override;
};

// --- the group, summoning and appearance cautions ---

// Rouses the group's members one every 11 frames, then chases.
class FieldMonsterCautionAIMuster : public FieldMonsterAIBase {
public:
  static constexpr int INTERVAL = 10;
  FieldMonsterCautionAIMuster(FieldMonster* monster, int nextCaution);
  void Exit() override;
  void Update() override;
  bool InciteMonster(FieldMonster* member);
  int32_t mInciteIndex = 0;
  int32_t mNextCautionAI;
};

// The group gathers on its leader and fuses into one monster.
class FieldMonsterCautionAIFuse : public FieldMonsterAIBase {
public:
  static constexpr int CHANGE_AI_INTERVAL = 5;
  static constexpr int GATHER_TIME = 900;
  static constexpr int IDLE_TIME = 300;
  static constexpr int EFFECT_ID = 517;
  explicit FieldMonsterCautionAIFuse(FieldMonster* monster);
  void Exit() override;
  void Update() override;
  bool HasThisAIMonster() const;
  bool HasNotThisAIMonster() const;
  bool IsPlacedPosAllMonster() const;
  bool ChangeInterruptAI(FieldMonster* member);
  int32_t mInviteIndex = 0;
  int32_t mEffectHandle = -1;
  bool mIsTransmigrated = false;

private:
  void setMemberSeq(int leaderSeq, int otherSeq);
  void exitOthers();
};

// Casts a spell and calls the linked kind beside it.
class FieldMonsterCautionAISummon : public FieldMonsterAIBase {
public:
  FieldMonsterCautionAISummon(FieldMonster* monster, int id, int effectId, int nextCaution);
  void Exit() override { FieldMonsterCautionAI::End(*this); }
  void Update() override;
  Vop::Mobile::Vector3 mSummonPos;
  float mSummonDir = 0.0f;
  float mSummonFrame = 60.0f;
  int32_t mEffectHandle = -1;
  int32_t mEffectId;
  int32_t mNextCautionAI;
};

// Rears up and sinks away into the ground.
class FieldMonsterCautionAISatujinIkari : public FieldMonsterAIBase {
public:
  explicit FieldMonsterCautionAISatujinIkari(FieldMonster* monster);
  void Exit() override { FieldMonsterCautionAI::End(*this); }
  void Update() override;
  Vop::Mobile::Vector3 mStartPos;
};

// Bursts out, and the group burrows from then on.
class FieldMonsterCautionAIGushOut : public FieldMonsterAIBase {
public:
  explicit FieldMonsterCautionAIGushOut(FieldMonster* monster);
  void Update() override;
};

// A large one-time appearance after which the monster takes no notice of the player.
class FieldMonsterCautionAIAppearanceMatigaeru : public FieldMonsterAIBase {
public:
  explicit FieldMonsterCautionAIAppearanceMatigaeru(FieldMonster* monster);
  void Exit() override;
  void Update() override;
};
