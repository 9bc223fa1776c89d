#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Graphics/EarthQuake.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Frustum.h"
#include "Mobile/MathType.h"
#include "Tarno/Field/FieldTask.h"

class FieldMapHit;
class FieldObject;
namespace Vop::Mobile {
class ModelBasic;
}

// The camera of the field: once a frame it places the goal eye and target around the player
// (or a fixed target, straight-line moves or a place move's mode), damps the camera toward
// them, adds the earthquake's shake and updates the view. It also owns the view-frustum test.
class FieldCamera : public FieldTask {
public:
  enum eCAMERA_MODE : int32_t {
    MODE_NORMAL = 0, MODE_FIX = 1, MODE_LINEAR = 2, MODE_PLAYER_DIR = 3, MODE_JUMP_OUT = 4, MODE_EYE_HEIGHT = 5,
    MODE_DIRECT = 6, MODE_FREE = 7, MODE_SLIDE = 8
  };
  enum eCAMERA_TYPE : int32_t { TYPE_NORMAL = 0, TYPE_LOW = 1, TYPE_HIGH = 2, TYPE_CLOSE_LOW = 3, TYPE_CLOSE = 4, TYPE_LOW_DOWN = 5 };
  static constexpr int kTypeNum = 6;

  // What the camera reads of the player this frame.
  struct PlayerView {
    bool exists = false;
    Vop::Mobile::Vector3 pos;
    float dir = 0.0f;
    int32_t actionState = 0;
    int32_t talkKind = -1;
    const FieldObject* talkPartner = nullptr;
  };
  // What the field lends the camera; every hook may be empty.
  struct Links {
    // The field's stop mode and navigation pause are both not 0.
    std::function<bool()> running;
    std::function<PlayerView()> player;
    std::function<FieldMapHit*()> mapHit;
    // The camera angle of the current map record, relative to the player.
    std::function<float()> mapCameraAngle;
    // The 3D view's aspect and the whole screen's (the title's).
    std::function<float()> viewAspect;
    std::function<float()> screenAspect;
    // Hands the new camera to the field's render root.
    std::function<void(Vop::Mobile::Base::CameraBase*)> attach;
  };

  static const Vop::Mobile::Vector3 EYE_POS[kTypeNum];
  static const Vop::Mobile::Vector3 TARGET_POS[kTypeNum];

  FieldCamera();
  explicit FieldCamera(Links links);
  ~FieldCamera() override;
  FieldCamera(const FieldCamera&) = delete;
  FieldCamera& operator=(const FieldCamera&) = delete;

  Links& GetLinks() { return m_links; }

  bool InitFloor() override;
  bool InitArea() override;
  void ExitArea() override;
  void ExitFloor() override;

  void Update();

  void SetDir(float dir);
  void Rot(float delta);
  void SetDirFrame(float dir, int frames);
  void resetPositionWithPlayerDir(float dir);
  void UpdateRotate();
  void ResetDir(float dir);
  float GetDir() const { return m_dir; }
  // The camera's turn, radians (the stored field state keeps it).
  float GetAngle() const { return m_dir; }

  void SetCameraMode(int32_t mode) { m_mode = mode; }
  int32_t GetCameraMode() const { return m_mode; }
  void SetCameraType(int32_t type) { m_type = type; }
  int32_t GetCameraType() const { return m_type; }
  void ReturnNormalCamera();
  // Types outside 0-5 read row 0.
  static const Vop::Mobile::Vector3* GetOfsEye(int32_t type);
  static const Vop::Mobile::Vector3* GetOfsTarget(int32_t type);

  void ResetEye(float x, float y, float z);
  void ResetTarget(float x, float y, float z);
  // The vector must outlive its use; an object's position is copied each frame instead (see
  // SetDefTargetObject).
  void SetDefTarget(const Vop::Mobile::Vector3* target);
  // The fixed camera follows the object while it lives; a deleted object leaves the last place.
  void SetDefTargetObject(std::function<bool(Vop::Mobile::Vector3*)> position);
  void SetFixCamera(const Vop::Mobile::Vector3& target, const Vop::Mobile::Vector3& eye);
  void ResetFixCamera(const Vop::Mobile::Vector3& target, const Vop::Mobile::Vector3& eye);
  void SetLinearCameraEye(const Vop::Mobile::Vector3& eye, int frames);
  void SetLinearCameraTarget(const Vop::Mobile::Vector3& target, int frames);
  void SetCalcNormCamera(const Vop::Mobile::Vector3& base, float dir);
  void CalcRotCamera(float angle);
  void MoveDirect();
  void SetCameraFov(float fov);
  void SetCameraNear(float nearPlane);
  void SetCameraFar(float farPlane);
  void resetCameraForTitle();
  void StartEarthQuake(int frames, int period, float amplitude, bool decay);
  // Recomputes the view from the camera's eye and target at once.
  void UpdateMatrix();

  void CalcNormalCamera(float* dir, Vop::Mobile::Vector3* eye, Vop::Mobile::Vector3* target);
  void CalcNormalCamera(float dir, const Vop::Mobile::Vector3& base, const Vop::Mobile::Vector3& eyeOfs,
                        const Vop::Mobile::Vector3& tgtOfs, Vop::Mobile::Vector3* eye, Vop::Mobile::Vector3* target,
                        bool hitCheck);
  void UpdateLimitMove(Vop::Mobile::Vector3 eye, Vop::Mobile::Vector3 target, float rate);
  static void LimitMove(const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& to, Vop::Mobile::Vector3* out,
                        float rate);
  void UpdateLinearMove();
  void UpdateMove();
  void UpdateEarthQuake();

  bool IsVisible(const Vop::Mobile::ModelBasic* model) const;
  bool IsVisibleSphere(const Vop::Mobile::Vector3& centre, float radius) const;

  Vop::Mobile::CameraStereo* GetCameraStereo() const { return m_camera.get(); }
  Vop::Mobile::Base::CameraBase* GetCameraBase() const { return m_camera ? m_camera->GetCamera() : nullptr; }
  const Vop::Mobile::FrustumCullingFunctor* GetCulling() const { return m_culling.get(); }
  const FieldObject* GetTalkPartner() const { return m_talkPartner; }
  int32_t GetTurnFrames() const { return m_turnFrames; }
  const EarthQuake& GetQuake() const { return m_quake; }
  PlayerView Player() const { return m_links.player ? m_links.player() : PlayerView(); }

  std::unique_ptr<Vop::Mobile::CameraStereo> m_camera;
  std::unique_ptr<Vop::Mobile::FrustumCullingFunctor> m_culling;
  float m_dir = 0.0f;
  Vop::Mobile::Vector3 m_eye;
  Vop::Mobile::Vector3 m_target;
  bool m_hitCheck = true;
  float m_rotRadius = 0.0f;

private:
  void RebuildCulling();
  void SetAtOnce(const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& target);
  Vop::Mobile::Vector3 CameraEye() const;
  Vop::Mobile::Vector3 CameraTarget() const;
  void SetCameraEye(const Vop::Mobile::Vector3& eye);
  void SetCameraTarget(const Vop::Mobile::Vector3& target);
  Vop::Mobile::Vector3 DefTarget();

  Links m_links;
  int32_t m_mode = 0;
  int32_t m_type = 0;
  const FieldObject* m_talkPartner = nullptr;
  Vop::Mobile::Vector3 m_fixTarget;
  const Vop::Mobile::Vector3* m_defTarget = nullptr;
  std::function<bool(Vop::Mobile::Vector3*)> m_defTargetObject;
  EarthQuake m_quake;
  Vop::Mobile::Vector3 m_linEyeStep;
  int32_t m_linEyeFrames = 0;
  Vop::Mobile::Vector3 m_linTgtStep;
  int32_t m_linTgtFrames = 0;
  float m_goalDir = 0.0f;
  int32_t m_turnFrames = 0;
};
