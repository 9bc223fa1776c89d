#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "Graphics/MotionParam.h"
#include "Mobile/MathType.h"
#include "tovix2d/base/RefPtr.h"

struct CUSTOMMONSTER_PARAM;
struct OPTIONAL_FEAT;

namespace Vop::Mobile {
class ModelBasic;
}
namespace tovix2d {
class Node;
}

// The 3D model of one battle participant: a monster, a custom monster built of parts, or a
// tamer. It plays motions by number with their material and visibility animations, applies
// the motion parameters (loop flag, command frames, motion sounds) and answers the engine the
// positions of three named points, transparency, shadow casting, pausing and animation skip.
class BattleCharacter {
public:
  static constexpr int kQuickMotionNum = 5;
  using QuickMotPrm = std::array<MOTPRM, kQuickMotionNum>;
  enum BONE { BONE_EFFECT1 = 0, BONE_EFFECT2 = 1, BONE_CAMERA = 2, BONE_NUM = 3 };
  enum KIND { KIND_NORMAL = 0, KIND_PLAYER = 1, KIND_CUSTOM = 2 };
  // One motion number's animations; negative material and visibility ids mean none.
  struct AnimEntry {
    int skeletal;
    int material;
    int visibility;
  };
  // The model's user flags the character drives.
  static constexpr unsigned kUserFlagShadow = 1;
  static constexpr unsigned kUserFlagSkip = 16;

  // An empty character of a model id; Init builds its model. Side and slot are its place.
  BattleCharacter(int side, int slot, int chrId);
  virtual ~BattleCharacter();
  BattleCharacter(const BattleCharacter&) = delete;
  BattleCharacter& operator=(const BattleCharacter&) = delete;

  // A monster or human model; 1 even when the model files are missing (nothing is drawn).
  virtual int Init(int chrId, bool unused);
  // False when the first part id is not positive.
  virtual bool Init_Custom(const CUSTOMMONSTER_PARAM* param);
  virtual void Init_Player(int chrId);
  // Detaches and releases the model; leaves an empty character.
  virtual void Exit();
  virtual void Update();
  // Starts a motion; false when it is already running (unless forced) or the model has no
  // such motion.
  virtual bool SetMotAnim(int motion, bool force);
  // Re-applies the shadow wanted: a hidden character casts none.
  virtual void SetDisp(bool on);
  virtual void SetShadow(bool on);
  virtual void SetAnimationSkipFlag(bool on);

  bool IsAnimationSkip() const { return m_skipOn; }
  void UpdateAnimationSkip();
  void ResetAnimationSkipCnt();
  void SetupBones();
  Vop::Mobile::Vector3 GetBonePos(BONE b) const;
  int GetBoneIndex(BONE b) const { return m_bones[b]; }
  // Returns the direction before.
  float AddDir(float radians);
  void SetLoop(bool loop);
  // 0 to 31; at 14 or below the character casts no shadow.
  void SetAlpha(unsigned char level);
  int GetAlpha() const { return m_alpha; }
  void SetAnimStepFrame(float step);
  int GetAnimStepFrame() const;
  float GetStepFrame() const { return m_stepFrame; }
  void Pause(bool on);
  bool IsPaused() const { return m_paused; }
  int GetNowMotAnimFrame() const;
  void SetNowMotAnimFrame(int frame);
  int GetMotAnimMaxFrame() const;
  int GetMotNo(const char* name) const;
  void setReWriteZorder(bool on);

  int GetMotion() const { return m_motion; }
  // The loop flag the motion's parameters last gave.
  bool IsLoop() const { return m_loop; }
  bool IsDisp() const { return m_disp; }
  // Casting: wanted, shown and alpha above 14.
  bool IsShadowCasting() const { return m_shadowCasting; }
  int Side() const { return m_side; }
  int Slot() const { return m_slot; }
  // 0 monster or human, 1 player, 2 custom monster.
  int Kind() const { return m_kind; }
  int GetModelId() const { return m_modelId; }
  int GetMotionId() const { return m_motionId; }
  float GetScale() const { return m_scale; }
  float GetStepFrameScale() const { return m_stepFrameScale; }
  // The custom model for kind 2, else the model; null when none was built.
  Vop::Mobile::ModelBasic* GetDrawnModel() const;
  Vop::Mobile::ModelBasic* GetModel() const { return m_model.get(); }
  // The game's model of parts, held as the model it is.
  Vop::Mobile::ModelBasic* GetCustomModel() const { return m_custom.get(); }
  // What Init takes from the model's animation list, one entry per motion number.
  void SetAnimTable(std::vector<AnimEntry> table) { m_anim = std::move(table); }
  const std::vector<AnimEntry>& GetAnimTable() const { return m_anim; }
  int GetAnimTableSize() const { return static_cast<int>(m_anim.size()); }

  // The parameter block of a motion (-1: the current one), null when there is none. While a
  // combo runs the quick parameters stand in for the model's. Humans have none.
  const MOTPRM* GetMotPrm(int motion) const;
  // -1 when there are no parameters or no command of that kind at or after `from`.
  int GetMotPrmCmdApplyFrame(int motion, unsigned short kind, int from) const;
  // The frame of the last command of a kind in a motion, 0 when there is none.
  int GetMotPrmCmdLastFrame(int motion, int kind) const;
  // Records handed in directly win over the resource manager's (the engine tests and the
  // auto battle run without archives).
  void SetMotPrm(int motion, const MOTPRM& prm) { m_motPrm[motion] = prm; }
  // Builds the combo parameters from motion 1's hits: large monsters (data size 2) hit every
  // 18 frames from 20, the others every 4. Only plain monsters get them.
  void SetQuickMotPrm(const OPTIONAL_FEAT* traits);
  void SetQuickMotPrm(bool large);
  static QuickMotPrm MakeQuickMotPrm(const MOTPRM* base, bool large);
  void SetStepFrameScale(int kind, const OPTIONAL_FEAT* traits);
  void SetStepFrameScale(float scale) { m_stepFrameScale = scale > 0.0f ? scale : 1.0f; }
  static float GetOptionalScale(int kind, const OPTIONAL_FEAT* traits, const CUSTOMMONSTER_PARAM* custom);
  void SetOptionalScale(int kind, const OPTIONAL_FEAT* traits, const CUSTOMMONSTER_PARAM* custom);
  // The scale index of a monster size 1 to 11; 0 for any other.
  static int ScaleIndexOfSize(int size);
  // Motion sounds play only while the step frame truncates to 1.
  static bool PlaysMotionSound(float stepFrame) { return static_cast<int>(stepFrame) == 1; }

  // Read and written by the engine directly.
  Vop::Mobile::Vector3 position;
  Vop::Mobile::Vector3 rotation;

private:
  void fillAnimTable();
  // Detached from the root and cleaned up.
  void dropDrawn();
  void attachDrawn();
  void applyAlpha();
  void applyStepFrame(float step);
  bool isHuman() const;

  int m_side;
  int m_slot;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_model;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_custom;
  // Held by the custom model: 0 itself, 4 its effect.
  std::array<Vop::Mobile::ModelBasic*, 5> m_customParts{};
  std::unique_ptr<QuickMotPrm> m_quick;
  float m_scale = 1.0f;
  int m_modelId;
  int m_motionId;
  int m_motion = 0;
  std::array<int, BONE_NUM> m_bones{};
  float m_stepFrame = 1.0f;
  float m_stepFrameScale = 1.0f;
  std::array<tovix2d::RefPtr<tovix2d::Node>, BONE_NUM> m_points;
  unsigned char m_alpha = 31;
  std::vector<AnimEntry> m_anim;
  int m_kind = KIND_NORMAL;
  int m_skipCnt = 0;
  int m_skipPeriod = 0;
  bool m_skipOn = false;
  bool m_disp = true;
  bool m_shadowWanted = false;
  bool m_paused = false;
  bool m_shadowCasting = false;
  bool m_loop = false;
  std::map<int, MOTPRM> m_motPrm;
};
