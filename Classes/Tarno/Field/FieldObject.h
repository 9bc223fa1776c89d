#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "Graphics/HitObj.h"
#include "Mobile/MathType.h"
#include "Mobile/ModelBasic.h"
#include "Tarno/Field/FieldMapHitDefs.h"
#include "tovix2d/base/RefPtr.h"

class FieldObject;
class ResGraphicsManager;
namespace Vop::Mobile {
class RenderNodeMobile;
}
namespace tovix2d {
class Mesh;
}

// What an object asks of the field around it: the map collision of a step, the objects it may
// touch and the camera eye. The object manager answers for the running field.
class FieldObjectScene {
public:
  enum ObjectList { LIST_NPC = 0, LIST_FOREIGN_MASTER, LIST_MONSTER, LIST_ITEM, LIST_PLAYER };

  // Outcome of one near move of the map collision.
  struct MoveResult {
    bool ok = false;
    int failureFlags = 0;
    int failureKey = 0;
  };

  virtual ~FieldObjectScene() = default;
  // The map collision's near move, its failure record cleared first.
  virtual MoveResult MoveHitNear(const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& move, uint32_t mask,
                                 Vop::Mobile::Vector3* out, FieldMapHitDefs::HIT_PRIM_ID* prim) = 0;
  virtual std::size_t GetObjectCount(ObjectList list) const = 0;
  // Null for an empty place.
  virtual FieldObject* GetObject(ObjectList list, std::size_t index) const = 0;
  // The first object of a list, in index order, that accept answers true for (given the
  // object, null for an empty place, and its index); null when none does. One walk of the
  // list, where asking place by place may walk it again for each place.
  template <class Accept>
  FieldObject* FindObject(ObjectList list, Accept&& accept) const {
    using Fn = std::remove_reference_t<Accept>;
    return FindObject(list, [](void* a, FieldObject* o, std::size_t i) { return (*static_cast<Fn*>(a))(o, i); },
                      const_cast<void*>(static_cast<const void*>(&accept)));
  }
  using FindCallback = bool (*)(void* accept, FieldObject* object, std::size_t index);
  virtual FieldObject* FindObject(ObjectList list, FindCallback callback, void* accept) const;
  // As FindObject for a hit check within a box: objects whose kept move-hit box lies apart
  // from it may be passed over, so accept must turn those down itself.
  template <class Accept>
  FieldObject* FindObjectNear(ObjectList list, const HitObj::BoxParam& box, Accept&& accept) const {
    using Fn = std::remove_reference_t<Accept>;
    return FindObjectNear(list, box,
                          [](void* a, FieldObject* o, std::size_t i) { return (*static_cast<Fn*>(a))(o, i); },
                          const_cast<void*>(static_cast<const void*>(&accept)));
  }
  virtual FieldObject* FindObjectNear(ObjectList list, const HitObj::BoxParam&, FindCallback callback,
                                      void* accept) const {
    return FindObject(list, callback, accept);
  }
  // An object's kept move-hit box changed or was lost.
  virtual void MoveHitBoundsChanged(FieldObject&) {}
  // The item kind of an item of the item list (0 for others).
  virtual int GetItemType(std::size_t index) const = 0;
  virtual Vop::Mobile::Vector3 GetCameraEye() const = 0;
  // The model's animation id of an extra motion name; -1 when the model has none of that name.
  virtual int GetExtAnimId(const FieldObject& object, const char* name) const = 0;
  // The player's no-entry code, set when it walks into a keyed keep-out zone.
  virtual void SetPlayerNoEntryCode(int key) = 0;
  // The camera: where it looks, its sphere and model visibility tests and the offsets of a
  // camera type (5 the talk camera). A field without a view sees everything from its eye.
  virtual Vop::Mobile::Vector3 GetCameraTarget() const { return GetCameraEye() + Vop::Mobile::Vector3(0.0f, 0.0f, 1.0f); }
  virtual bool IsVisibleSphere(const Vop::Mobile::Vector3&, float) const { return true; }
  virtual bool IsVisible(const FieldObject&) const { return true; }
  // While a demo scene plays every object keeps the alpha it had.
  virtual bool IsAlphaFrozen() const { return false; }
  virtual Vop::Mobile::Vector3 GetCameraOfsTarget(int) const { return Vop::Mobile::Vector3(); }
  virtual Vop::Mobile::Vector3 GetCameraOfsEye(int) const { return Vop::Mobile::Vector3(); }
  // The render root's shadow map: registers or withdraws a shadow-receiving model; false
  // without a shadow map.
  virtual bool SetShadowReceiver(FieldObject&, bool) { return false; }
  // The step sound of a floor primitive; 0 for none.
  virtual uint32_t GetHitPrimSE(const FieldMapHitDefs::HIT_PRIM_ID&) const { return 0; }
  // The bad status of a floor primitive; 0 for none.
  virtual int GetBadStatus(const FieldMapHitDefs::HIT_PRIM_ID&) const { return 0; }
  // The map collision of an initial placement: whether the point stands on a floor, and the
  // floor reached from it. Without a map nothing stands.
  virtual bool CheckStandPos(const Vop::Mobile::Vector3&, uint32_t, FieldMapHitDefs::HIT_PRIM_ID*) { return false; }
  virtual bool MoveHit(const Vop::Mobile::Vector3&, const Vop::Mobile::Vector3&, uint32_t, Vop::Mobile::Vector3*,
                       FieldMapHitDefs::HIT_PRIM_ID*) {
    return false;
  }
  // Where models come from and where they are drawn; without them objects stay model-less.
  virtual ResGraphicsManager* GetResGraphics() const { return nullptr; }
  virtual Vop::Mobile::RenderNodeMobile* GetRenderRoot() const { return nullptr; }
  // Hands a model the area's fog and the field camera.
  virtual void AttachModelEnv(Vop::Mobile::ModelBasic&) const {}
  // Switches the player's auto-run off when it is on.
  virtual void StopAutoRun(bool) {}
  // Starts a one-shot effect on a bone of the model.
  virtual void StartBoneEffect(int, Vop::Mobile::ModelBasic&, int) {}
  // The custom monster's model: put together from six part ids (the sixth unused) in four part
  // colours (colours may be null), its part models 0-3 (null when absent), its motion, which
  // plays on every body part, and its alpha. Without a maker no custom model is made.
  virtual tovix2d::RefPtr<Vop::Mobile::ModelBasic> CreateCustomModel(const int*, const Vop::Mobile::FloatColor*) {
    return nullptr;
  }
  virtual Vop::Mobile::ModelBasic* GetCustomModelPart(Vop::Mobile::ModelBasic&, int) const { return nullptr; }
  virtual void SetCustomModelMotion(Vop::Mobile::ModelBasic&, int, int) {}
  // The diffuse alpha of the custom model and all its parts.
  virtual void SetCustomModelAlpha(Vop::Mobile::ModelBasic& model, float alpha) { model.setDiffuseAlpha(alpha, nullptr); }
  // The camera's visibility test of one model.
  virtual bool IsVisibleModel(const Vop::Mobile::ModelBasic&) const { return true; }
};

// The base of everything that stands in the field: position, heading, hit shapes, the
// collision-checked move search and the camera-distance alpha.
class FieldObject {
public:
  enum eOBJECT_TYPE : int32_t {
    OBJECT_TYPE_PLAYER = 0,
    OBJECT_TYPE_MONSTER = 1,
    OBJECT_TYPE_GIMMICK = 2,
    OBJECT_TYPE_NPC = 3,
    OBJECT_TYPE_ITEM = 4,
    OBJECT_TYPE_SURFACE = 5,
  };

  static constexpr int MOVE_CHECK_WIDE_DEG = 10;
  static constexpr int MOVE_CHECK_WIDE_NUM = 8;
  static constexpr float NEAR_FADE_START_DIST = 27.0f;
  static constexpr float NEAR_FADE_END_DIST = 15.0f;
  static constexpr float NEAR_FADE_ALPHA_MIN = 0.3f;
  static constexpr int MOT_BLEND_FRAME = 4;
  static constexpr int DEFAULT_HIT_SPHERE_NUM = 1;
  static constexpr float FAR_FADE_START_DIST = 350.0f;
  static constexpr float FAR_FADE_END_DIST = 450.0f;

  // Hit target bits.
  static constexpr uint32_t HIT_PLAYER = 1, HIT_MONSTER = 2, HIT_NPC = 8, HIT_ITEM = 16, HIT_ITEM_SPECIAL = 32;

  static constexpr int EXT_MOTION_NUM = 30;
  static constexpr int EXT_MOTION_NAME_NUM = 764;

  struct Motion {
    int32_t skeletal = 0;
    int32_t material = -1;
    int32_t visibility = -1;
  };

  struct SphereParam {
    Vop::Mobile::Vector3 offset;
    float radius = 0.0f;
  };

  class MoveCallback {
  public:
    virtual ~MoveCallback() = default;
    virtual void operator()(float distance) = 0;
  };

  explicit FieldObject(eOBJECT_TYPE type);
  virtual ~FieldObject();
  FieldObject(const FieldObject&) = delete;
  FieldObject& operator=(const FieldObject&) = delete;

  virtual void init(int) = 0;
  virtual void exit() = 0;
  // Places, scales and attaches the model; nothing without one or while far away.
  virtual void update();
  // Freezes the model's animations without losing the step frame.
  virtual void pause(bool on);
  // Once a frame from the manager: the alpha of the camera distance, unless it is locked.
  virtual void updateAlpha();
  virtual void setDir(float heading) { m_rot.y = heading; }
  // The first rotation component; scripts tilt objects with it.
  void setPitch(float pitch) { m_rot.x = pitch; }
  void setRoll(float roll) { m_rot.z = roll; }
  virtual void setActive(bool on);
  virtual void setDisp(bool on) { setActive(on); }
  virtual void movePos(const Vop::Mobile::Vector3& move, bool turn) { movePos(move, 0.0f, turn); }
  virtual void moveFront(float yAdd) { movePos(getDirection(), yAdd, false); }
  virtual void moveDirect(const Vop::Mobile::Vector3& move, bool turn) { moveDirect(move, 0.0f, turn); }
  virtual void playMotionSE() {}
  virtual float getCameraDir() const;
  virtual Vop::Mobile::Vector3 getCameraTarget() const { return m_pos; }
  virtual Vop::Mobile::Vector3 getCameraOfsEye() const { return Vop::Mobile::Vector3(); }
  virtual Vop::Mobile::Vector3 getCameraOfsTarget() const { return Vop::Mobile::Vector3(); }
  virtual float calculateAlpha() { return camDistFade(); }
  virtual void setDodozMotion() { setMotion(0); }
  // Generator parameters; objects without any ignore them.
  virtual void setParamGene(float, float, float, float, float, float) {}
  // The object the player's action aims at; none for most objects.
  virtual FieldObject* getActionTarget() const { return nullptr; }
  // The multi-part model of a custom monster (modelKind 2); none for every other model.
  virtual Vop::Mobile::ModelBasic* getCustomModel() const { return m_modelKind == 2 ? m_model.get() : nullptr; }
  virtual float camDistFade();
  // A motion outside the motion table changes nothing.
  virtual void setMotion(int motion);
  virtual float getAnimStepFrame() const { return m_animStepFrame; }
  virtual void setAnimStepFrame(float f);
  virtual bool moveNext(const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& move, Vop::Mobile::Vector3* out);
  // Places the object on the floor below the point (the point itself off any floor).
  virtual void initPos(const Vop::Mobile::Vector3& p, bool) { initPos(p, 0.0f, false); }
  void initPos(const Vop::Mobile::Vector3& p, float yAdd, bool);
  // Answers whether the point stands on a floor; out is the floor point, else the point.
  bool getInitialPlacement(Vop::Mobile::Vector3* out, const Vop::Mobile::Vector3& at, float yAdd, bool);
  // The bad status of the floor the object stands on; 0 for no trap.
  uint16_t getStatusTrap() const;
  void StopAutoRun(bool b) {
    if (m_scene != nullptr) m_scene->StopAutoRun(b);
  }
  // The model side: whether there is one, and its attachment to the render root.
  virtual Vop::Mobile::ModelBasic* getModel() const { return m_model.get(); }
  virtual bool hasModel() const { return m_model.get() != nullptr; }
  // A copy of the model of the resource slot, with its animation set 0 and a motion for every
  // skeletal animation from 0 on; false when the slot holds no model.
  virtual bool createModel(int resourceId, bool blend);
  void destroyModel();
  // The custom monster's multi-part model (modelKind 2) from the scene's maker; false without one.
  bool createCustomModel(int p0, int p1, int p2, int p3, int p4, int p5, const Vop::Mobile::FloatColor* colours);
  // Part 0-3 of the model: the model itself as part 0 unless it is a custom model; null when absent.
  Vop::Mobile::ModelBasic* getPartModel(int part) const;
  virtual void attachGfxScene();
  virtual void detachGfxScene();
  // Hands a model that goes with this object (an icon over it) the fog and camera of its scene.
  void attachSceneEnv(Vop::Mobile::ModelBasic& model) const {
    if (m_scene != nullptr) m_scene->AttachModelEnv(model);
  }
  // With the shadow map present the model is required (the run-time error otherwise).
  virtual void setShadowCaster(bool on);
  // The meshes that cast shadows: the visible ones.
  static bool isShadowMesh(const tovix2d::Mesh& mesh);

  // The field around the object; not owned, outlives the object.
  // The scene left is told, so an index it keeps of the object's box stops trusting it.
  void setScene(FieldObjectScene* scene) {
    FieldObjectScene* left = m_scene;
    m_scene = scene;
    if (left != nullptr && left != scene) left->MoveHitBoundsChanged(*this);
  }

  eOBJECT_TYPE getType() const { return m_objectType; }
  const char* getTypeStrDebug() const;
  static const char* getTypeStrDebug(int type);
  // Added to y before the distance to the camera is measured.
  static float cameraHeightOffset(int type);

  const Vop::Mobile::Vector3& getPos() const { return m_pos; }
  const Vop::Mobile::Vector3& getRot() const { return m_rot; }
  bool isActive() const { return m_active != 0; }
  bool isMoveBlocked() const { return m_moveBlocked != 0; }
  FieldObject* getLastHitObject() const { return m_lastHitObject; }
  const FieldMapHitDefs::HIT_PRIM_ID& getFloorPrimId() const { return m_floorPrimId; }

  void setPos(const Vop::Mobile::Vector3& p);
  void movePos(const Vop::Mobile::Vector3& move, float yAdd, bool turn);
  void updatePos(const Vop::Mobile::Vector3& dirVec, const Vop::Mobile::Vector3& newPos, bool turn);
  void moveDirect(const Vop::Mobile::Vector3& move, float yAdd, bool turn);
  void moveFrontDirect(float yAdd) { moveDirect(getDirection(), yAdd, false); }
  Vop::Mobile::Vector3 getDirection() const;
  static Vop::Mobile::Vector3 getSlideMove(const Vop::Mobile::Vector3& v, int step, int side);
  static Vop::Mobile::Vector3 getSlideMove(const Vop::Mobile::Vector3& v, float degrees);
  void addMoveCallback(MoveCallback* callback) { m_moveCallbacks.push_back(callback); }
  void setMoveSpeed(float speed) { m_moveSpeed = speed; }
  void setSpeedRate(float rate) { m_speedRate = rate; }
  float getMoveSpeed() const { return m_moveSpeed; }
  float getSpeedRate() const { return m_speedRate; }

  void setDirTarget(const Vop::Mobile::Vector3& p);
  bool setDirLimit(float target, float limit);
  static bool calcDirLimit(float current, float target, float limit, float& out);
  bool setDirLimitTarget(const Vop::Mobile::Vector3& p, float limit);

  void updateMoveHit();
  // Null while hits are switched off.
  const HitObj* getMoveHit() const;
  void setHitObjSphere(HitObj* hit, const Vop::Mobile::Vector3& pos) const;
  void setHitObjLine(const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b, float r);
  void addHitSphere(int count);
  void setHitSphere(int index, const Vop::Mobile::Vector3& offset, float radius);
  void resetHitSphere();
  std::size_t getHitSphereCount() const { return m_hitSpheres.size(); }
  float getHitSphereRadius(std::size_t index) const {
    return index < m_hitSpheres.size() ? m_hitSpheres[index].radius : 0.0f;
  }
  // A zero shape outside the list.
  SphereParam getHitSphereParam(std::size_t index) const {
    return index < m_hitSpheres.size() ? m_hitSpheres[index] : SphereParam();
  }
  void setHitTargetMask(uint32_t mask) { m_hitTargetMask = mask; }
  uint32_t getHitTargetMask() const { return m_hitTargetMask; }
  void setHitEnabled(bool on) { m_hitEnabled = on ? 1 : 0; }
  bool isHitEnabled() const { return m_hitEnabled != 0; }
  uint32_t getFloorHitMask() const { return m_floorHitMask; }
  void setFloorHitMask(uint32_t mask) { m_floorHitMask = mask; }
  int checkFieldObjHit(const Vop::Mobile::Vector3& p);
  // The box kept around the move hit; null while it has none.
  const HitObj::BoxParam* moveHitBounds() const { return m_hasMoveHitBounds ? &m_moveHitBounds : nullptr; }
  // The scene's own number for the object (its place in the scene's hit index), -1 for none.
  int sceneSlot() const { return m_sceneSlot; }
  bool isInScene(const FieldObjectScene* scene) const { return m_scene == scene; }
  void setSceneSlot(int slot) { m_sceneSlot = slot; }
  bool checkMoveObstacle(const Vop::Mobile::Vector3& move) const;

  bool isAttached() const { return m_attached != 0; }
  bool isLodVisible() const { return m_lodVisible != 0; }
  void setLodVisible(bool on) { m_lodVisible = on ? 1 : 0; }
  bool isShadowCaster() const;
  // Volume 1 - d / range of a sound at src heard from the camera and its pan (-1 to 1) against
  // the view direction; false beyond the range, the outputs untouched. pan may be null.
  bool getSeVolume(const Vop::Mobile::Vector3& src, float range, float* volume, float* pan) const;

  float getAlpha() const { return m_alpha; }
  void setNearFade(bool on) { m_nearFade = on ? 1 : 0; }
  void setFarFade(bool on) { m_farFade = on ? 1 : 0; }
  void setNearFadeStartDist(float d) { m_nearFadeStartDist = d; }
  float getNearFadeStartDist() const;
  void SetParamCalcAlphaCamFar(Vop::Mobile::Vector3* pos, float* farStart, Vop::Mobile::Vector3* cam) const;
  float GetAlphaObjectCamDist(const Vop::Mobile::Vector3& cam, Vop::Mobile::Vector3* pos, float farStart, float farEnd,
                              float nearStart) const;
  static float calcAlphaByNearCamera(float nearStart, float dist);
  static float calcAlphaByFarCamera(float farStart, float farEnd, float dist);
  // Sets the alpha; answers whether it rose from exactly 0, when the model must be drawn at
  // once for a couple of frames so it does not pop in with a stale pose.
  bool setAlphaValue(float a);
  void setAlphaLocked(bool on) { m_alphaLocked = on ? 1 : 0; }
  void setAlpha(float a, bool updateNow, bool selfOnly);
  // Hands alpha x alphaRate to the model when it changed, unless a forced update meets a frame
  // whose animation is skipped.
  virtual void updateMaterial(bool force);
  void setAlphaRate(float r) { m_alphaRate = r; }
  float getAlphaRate() const { return m_alphaRate; }
  void setMaterialDirty() { m_materialDirty = 1; }
  // Frames the model is drawn at once after fading in from nothing.
  int getForcedUpdateCount() const { return m_forcedUpdate; }
  void setPosOffset(const Vop::Mobile::Vector3& o) { m_posOffset = o; }
  const Vop::Mobile::Vector3& getPosOffset() const { return m_posOffset; }
  void setScale(const Vop::Mobile::Vector3& s) { m_scale = s; }
  const Vop::Mobile::Vector3& getScale() const { return m_scale; }

  // The player's model: its animation set 0 and one motion for animation 0, with the 64-entry
  // motion map prepared; false without a model or when animation 0 has none of the three kinds.
  bool createPlayerModel(int resourceId);
  const std::vector<int32_t>& getPlayerMotionMap() const { return m_playerMotionMap; }
  // The motion of the model's animation i of each kind; false when it has none of them.
  bool getMotionData(int i, Motion* out) const;
  // The single steps of a motion for a raw animation id (material and visibility: -1 clears).
  void setSkeletalAnim(int id);
  void setMaterialAnim(int id);
  void setVisibilityAnim(int id);
  // Motions: the table entries come from the model's animations, which the model layer adds.
  void addMotion(int index);
  void addMotion(const Motion& motion) { m_motions.push_back(motion); }
  // Null outside the table.
  const Motion* getMotion(int index) const;
  std::size_t getMotionCount() const { return m_motions.size(); }
  int getAnimMotionId() const { return m_animMotionId; }
  bool isLoop() const { return m_loopFlag != 0; }
  void setLoop(bool on);
  void setUseModelMode(bool on) { m_useModelMode = on ? 1 : 0; }
  bool isUseModelMode() const { return m_useModelMode != 0; }
  int getModelKind() const { return m_modelKind; }
  // Scripts set the motion mode: 0 takes a new motion without blending.
  void setMotionMode(int mode) { m_modelKind = mode; }
  // Frames over which a blended model fades into the next motion; below 0 counts as 0.
  void setMotionBlendFrame(int frames) { m_motionBlendFrame = frames > 0 ? frames : 0; }
  int getMotionBlendFrame() const { return m_motionBlendFrame; }
  // True without a model.
  bool isMotionEnd() const;
  int getAnimFrame() const;
  int getAnimTotalFrame() const;
  void setAnimFrame(float f);
  // False for a slot outside 0-29 or a name index outside the name table; a name the model
  // lacks binds the slot to motion 0.
  bool addExtMotion(int slot, int nameIndex);
  // A slot outside 0-29 changes nothing.
  void setExtMotion(int slot);
  int getExtMotion(int slot) const;
  static bool getExtMotionName(int index, char* out, std::size_t size);
  void setStepSE(int id, float interval);
  int getStepSeId() const { return m_stepSeId; }
  int getStepSeInterval() const { return m_stepSeInterval; }
  // Silences the step sounds, keeping the id for the resume; pausing twice keeps the silence.
  void pauseStepSE(bool on) {
    if (on) {
      m_pausedStepSeId = m_stepSeId;
      m_stepSeId = 0;
    } else {
      m_stepSeId = m_pausedStepSeId;
    }
  }
  bool isMotionSeFrame() const;
  // Bits 0-2; another bit raises the run-time error.
  void setAnimationSkipFlag(int bit, bool on);
  bool isAnimationSkip(int bit) const;
  void resetAnimationSkipCnt();
  // Answers whether the model skips its animation this frame.
  bool updateAnimationSkip();
  bool isAnimSkipping() const { return m_animSkipping; }

  // Squared camera distance over 75²: below 1 a showing-through object is drawn above its neighbours.
  float GetLenPrioOfs() const;
  // The render-priority offset of that measure: `base` far off, up to base + 10 at the camera;
  // -1 outside (0, 1), where the default priority holds.
  int32_t GetLenPrioOffset(int32_t base) const;

  static float checkAreaLengthAdujst(float x) { return x * 1.35f; }
  static float checkAreaDegAdujst(float x) { return x * 2.0f; }

protected:
  FieldObjectScene* scene() const { return m_scene; }
  // For objects with a move search of their own.
  void setMoveBlocked(bool on) { m_moveBlocked = on ? 1 : 0; }
  void setLastHitObject(FieldObject* o) { m_lastHitObject = o; }
  void setFloorPrimId(const FieldMapHitDefs::HIT_PRIM_ID& id) { m_floorPrimId = id; }
  // What the model reports of its skeletal animation: the frame reached and whether the
  // progress (0 to 1) crossed the rate in the last update. Without a model: 0 and no.
  virtual float currentSkeletalFrame() const;
  virtual bool isUpdatedAnimProgress(float rate) const;
  // Takes a copy of the slot's model; false without one.
  bool cloneModel(int resourceId, int kind);
  void setModelKind(int kind) { m_modelKind = kind; }
  // For objects that put their model into the scene their own way.
  void setAttached(bool on) { m_attached = on ? 1 : 0; }
  // The caster flag and the model's user flag 1, without the shadow map's steps.
  void setShadowCasterFlag(bool on);

private:
  void boundMoveHit();
  void detachModel();
  void releaseModel();
  void setAnimSkipping(bool on);

  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_model;
  Vop::Mobile::Vector3 m_posOffset;
  Vop::Mobile::Vector3 m_scale{1.0f, 1.0f, 1.0f};
  int32_t m_modelKind = 0;
  uint8_t m_useModelMode = 1;
  uint8_t m_materialDirty = 0;
  float m_alphaRate = 1.0f;
  int32_t m_forcedUpdate = 0;

  eOBJECT_TYPE m_objectType;
  FieldObjectScene* m_scene = nullptr;
  Vop::Mobile::Vector3 m_pos;
  Vop::Mobile::Vector3 m_rot;
  uint8_t m_active = 0;
  FieldMapHitDefs::HIT_PRIM_ID m_floorPrimId;
  std::unique_ptr<HitObj> m_moveHit;
  // The box around m_moveHit, kept with it: most pairs of a frame's hit checks stop at it.
  HitObj::BoxParam m_moveHitBounds{};
  bool m_hasMoveHitBounds = false;
  int32_t m_sceneSlot = -1;
  int32_t m_hitShape = 0;
  Vop::Mobile::Vector3 m_lineStart;
  Vop::Mobile::Vector3 m_lineEnd;
  float m_lineRadius = 0.0f;
  uint32_t m_hitTargetMask = 0;
  uint8_t m_hitEnabled = 1;
  uint32_t m_floorHitMask = 255;
  float m_alpha = 0.0f;
  float m_moveSpeed = 1.0f;
  float m_speedRate = 1.0f;
  std::vector<MoveCallback*> m_moveCallbacks;
  FieldObject* m_lastHitObject = nullptr;
  uint8_t m_moveBlocked = 0;
  uint8_t m_attached = 0;
  uint8_t m_lodVisible = 1;
  uint8_t m_shadowCaster = 0;
  std::vector<SphereParam> m_hitSpheres;
  uint8_t m_nearFade = 1;
  uint8_t m_farFade = 1;
  uint8_t m_alphaLocked = 0;
  float m_nearFadeStartDist = -1.0f;
  std::vector<Motion> m_motions;
  std::vector<int32_t> m_playerMotionMap;
  int32_t m_extMotion[EXT_MOTION_NUM];
  int32_t m_animMotionId = 0;
  float m_animStepFrame = 1.0f;
  uint8_t m_loopFlag = 0;
  int32_t m_stepSeId = -1;
  int32_t m_pausedStepSeId = -1;
  int32_t m_stepSeInterval = -1;
  uint8_t m_animSkipFlags = 0;
  int32_t m_animSkipCounter = 0;
  int32_t m_animSkipInterval = 0;
  bool m_animSkipping = false;
  int32_t m_motionBlendFrame = MOT_BLEND_FRAME;
};
