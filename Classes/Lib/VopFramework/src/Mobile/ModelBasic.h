#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Resource/AnimSettingAnalysis.h"
#include "Resource/Manager.h"
#include "Resource/ModelSettingAnalysis.h"
#include "Mobile/MathType.h"
#include "Mobile/SendBase.h"
#include "Mobile/TextureMtx.h"
#include "Mobile/Animation/MaterialAnim.h"
#include "Tovix2dEx/Sprite3DHelper.h"
#include "tovix2d/2d/Action.h"
#include "tovix2d/3d/Sprite3D.h"
#include "tovix2d/base/RefPtr.h"

namespace Tovix2dEx {
class Animate3D;
class Animate3DInterpolator;
}  // namespace Tovix2dEx

namespace Vop {
namespace Mobile {

class AnimManager;
class Skeleton;

namespace Base {
class CameraBase;
class FogBase;
}  // namespace Base

// A hook on one bone: kind 1 adds `value` to the bone's local translation; kind 0 replaces its
// height with that of the same bone of a reference skeleton (written when it is installed).
struct CalcMatrixCallback {
  uint32_t kind = 0;
  uint32_t boneIndex = 0;
  std::shared_ptr<Vector3> value = std::make_shared<Vector3>();
  tovix2d::Skeleton3D* reference = nullptr;  // kind 0, not owned
};

// The 3D model node of the game: the engine's 3D sprite with the settings read from the JSON
// file beside the model, animation slots played by name through the animation list, the
// shader values sent before every draw, and bone access.
class ModelBasic : public tovix2d::Sprite3D {
public:
  using eAddTex = int;
  using UserFlags = uint32_t;

  struct SkeletalAnim {
    bool loop = false;
    bool loopNext = false;
    tovix2d::RefPtr<Tovix2dEx::Animate3D> action;
  };

  struct MeshInfoFromMaterialName {
    std::string materialName;
    tovix2d::Sprite3D* sprite = nullptr;
    uint32_t mesh_index = 0;
    float diffuseAlpha = 1.0f;
    TextureMtxArray textureMtx;
  };

  // Autoreleased, or null when the model file, its settings or an animation file named there
  // cannot be read. The last argument has no effect.
  static ModelBasic* create(Resource::Manager& manager, Resource::eResourceSetting kind, const char* folder,
                            const char* name, eAddTex tex = 0, bool unused = true);
  static ModelBasic* create(Resource::Manager* manager, Resource::eResourceSetting kind, const char* folder,
                            const char* name, eAddTex tex = 0, bool unused = true);
  // A path with folder and without extension ("3D/object/o_x/o_x").
  static ModelBasic* create(Resource::Manager& manager, Resource::eResourceSetting kind, const char* path,
                            eAddTex tex = 0, bool unused = true);
  static ModelBasic* create(Resource::Manager* manager, Resource::eResourceSetting kind, const char* path,
                            eAddTex tex = 0, bool unused = true);
  // Two-step creation: the model file only. The model is autoreleased also when its file did
  // not load (then it has no meshes), so a caller's counted reference is its only owner.
  static ModelBasic* create_setup(const char* folder, const char* name);
  static bool create_fix(ModelBasic* model, Resource::Manager* manager, Resource::eResourceSetting kind,
                         const char* folder, const char* name, eAddTex tex = 0);
  // The settings file of a model name and texture variant (below 1 none).
  static std::string settingsPath(const char* folder, const char* name, eAddTex tex);

  ~ModelBasic() override;

  bool createModel(Resource::Manager& manager, Resource::eResourceSetting kind, const char* folder, const char* name,
                   eAddTex tex);
  bool init() override;
  std::string getFolderName() const;

  // --- animation list ---
  int getAnimId(const char* name) const;
  int getSkeletalAnimId(const char* name) const;
  int getMaterialAnimId(const char* name) const;
  int getVisibilityAnimId(const char* name) const;
  std::optional<int> getAnimListIndex(int id) const;
  std::optional<int> getAnimListId(int index) const;
  std::optional<std::string> getAnimListNameFromId(int id) const;
  bool isSkeletalAnim(int id) const;
  bool isMaterialAnim(int id) const;
  bool isVisibilityAnim(int id) const;
  int getSkeletalAnimsCount() const;
  const std::string& getSkeletalAnimName(int id) const;
  bool isSkeletalAnimIsExtMotion(int i) const;
  // Makes an external motion of `ext` (a model settings record) playable under `name`; the
  // model's id of `name`, -1 when none, 0 when an external animation file is missing.
  int getExtAnimId(const char* name, const std::shared_ptr<const Vop::Mobile::Base::SettingAnalysis>& ext,
                   Resource::Manager& manager);

  // --- virtual operations, in the model's slot order ---
  virtual void setReWriteZorder(bool on);
  virtual void setMergeAABB(const tovix2d::AABB& box);
  virtual void visit_base(tovix2d::Renderer* renderer, const tovix2d::Mat4& transform, uint32_t flags);
  virtual void attachEnv(const Base::FogBase* fog, Base::CameraBase* camera);
  virtual void setRotateAndTranslate(const Vector3& rotate, const Vector3& translate);
  virtual void setScale(float x, float y, float z);
  virtual void setLoop(bool loop);
  virtual void enableUserFlags(UserFlags bits, bool on);
  virtual int addSkeletalAnim(void*, int) { return 0; }
  virtual int addMaterialAnim(void*, int) { return 0; }
  virtual int addVisibilityAnim(void*, int) { return 0; }
  virtual void setSkeletalAnimStepFrame(float step, int);
  virtual void setMaterialAnimStepFrame(float step, int index);
  virtual void setVisibilityAnimStepFrame(float step, int);
  virtual bool isCurrentSkeletalAnim(int) const;
  virtual void setSkeletalAnim(int id, int x);
  virtual void setSkeletalAnimBlend(int id, int blendFrames, int);
  virtual void setSkeletalAnimFrame(float frame, int);
  virtual void setCurrentSkeletalAnimStepFrame(float step);
  virtual float getCurrentSkeletalAnimStepFrame() const;
  virtual bool isCurrentMaterialAnim(int) const;
  virtual void setMaterialAnim(int id, int, bool apply);
  virtual void setMaterialAnimFrame(float frame, int index);
  virtual int getCurrentMaterialAnimTypeNum() const;
  virtual void setCurrentMaterialAnimStepFrame(float step);
  virtual float getCurrentMaterialAnimStepFrame() const;
  virtual bool isCurrentVisibilityAnim(int) const;
  virtual void setVisibilityAnim(int id, int);
  virtual void setVisibilityAnimFrame(float frame, int);
  virtual void setCurrentVisibilityAnimStepFrame(float step);
  virtual float getCurrentVisibilityAnimStepFrame() const;
  virtual bool attachAnim(int id, int blendFrames);
  virtual void setUserDiffuse(Vector4& c);

  // --- engine slots ---
  using tovix2d::Sprite3D::setScale;
  void setVisible(bool visible) override { tovix2d::Sprite3D::setVisible(visible); }
  void visit(tovix2d::Renderer* renderer, const tovix2d::Mat4& parentTransform, uint32_t parentFlags) override;
  void update(float dt) override;

  // --- skeletal ---
  void setLoopCurrentSkeletalAnim(bool loop);
  int getCurrentSkeletalAnimTotalFrame() const;
  int getCurrentSkeletalAnimProgressFrame() const;
  // A progress time in seconds as a frame: a time a rounding step short counts as the frame.
  static int progressFrameOf(float seconds);
  bool isCurrentSkeletalAnimEnd() const;
  bool isUpdatedCurrentSkeletalAnim(float progress) const;
  void pauseCurrentSkeletalAnim(bool pause);
  bool isPausedSkeletalAnim() const { return m_paused; }
  void setCurrentSkeletalAnimQuality(bool high);
  bool isCurrentSkeletalAnimQualityHigh() const;
  Tovix2dEx::Animate3DInterpolator* getInterpolator() const { return m_interpolator; }

  // --- material and visibility ---
  bool isCurrentMaterialAnimEnd() const;
  int getCurrentMaterialAnimTotalFrame() const;
  int getCurrentMaterialAnimProgressFrame() const;
  void pauseCurrentMaterialAnim(bool pause);
  bool isPauseCurrentMaterialAnim() const;
  void setMaterialAnimObject(void* object, int);
  bool isCurrentVisibilityAnimEnd() const;
  int getCurrentVisibilityAnimTotalFrame() const;
  int getCurrentVisibilityAnimProgressFrame() const;
  void pauseCurrentVisibilityAnim(bool pause);
  bool isPauseCurrentVisibilityAnim() const;
  void setVisibilityAnimObject(void* object, int);
  AnimManager* currentMaterialAnim() const { return m_currentMaterial; }
  AnimManager* currentVisibilityAnim() const { return m_currentVisibility; }
  // Advances the current material, then visibility animation (the model's animation action).
  void updateAnimMaterialAndVisibility(float dt);
  // The current skeletal action's loop, else the material's, else the visibility's.
  bool isLoop() const;

  // --- drawing ---
  void calculateAabb();
  int getAABBNum() const { return static_cast<int>(m_meshInfos.size()); }
  tovix2d::AABB getAABBForIndex(int i) const;
  void addRenderPriority(int v);
  void setCulling(const char* meshName, const char* materialName, bool on);
  static bool isShadowReceiver(const tovix2d::Mesh& mesh);
  int setDiffuseAlpha(float a, const char* name);
  UserFlags getUserFlags() const { return m_userFlags; }
  // The rotation and translation of m; its scale is ignored.
  void setTransformMatrix(const Matrix44& m);
  static void setMatrixFromTextureMatrixMode(TEXTURE_MATRIX_MODE mode, Matrix44* m, float scaleS, float scaleT,
                                             float rotate, float translateS, float translateT);
  static bool setShaderSendFromMeshInfo(std::vector<std::unique_ptr<SendBase>>& senders, TYPE_SEND kind,
                                        const Tovix2dEx::MeshInfo& mesh);
  static bool setShaderSendFromMeshInfoFloatPtr(std::vector<std::unique_ptr<SendBase>>& senders, TYPE_SEND kind,
                                                const Tovix2dEx::MeshInfo& mesh, float* value);
  static bool setShaderSendFromMeshInfoAndTextureMtx(std::vector<std::unique_ptr<SendBase>>& senders,
                                                     TYPE_SEND kind, const Tovix2dEx::MeshInfo& mesh,
                                                     TextureMtx* mtx);
  static bool setShaderSendsFromMeshInfos(std::vector<std::unique_ptr<SendBase>>& senders, TYPE_SEND kind,
                                          const std::vector<Tovix2dEx::MeshInfo>& meshes);

  Vector4 constantColor4{1.0f, 1.0f, 1.0f, 1.0f};
  bool constantColor1Enabled = false;
  Vector4 constantColor1{1.0f, 1.0f, 1.0f, 1.0f};
  const Vector4& getUserDiffuse() const { return m_userDiffuse; }
  Base::CameraBase* getCamera() const { return m_camera; }
  const Base::FogBase* getFog() const;
  uint32_t getAabbCountdown() const { return m_aabbCountdown; }
  const std::vector<MeshInfoFromMaterialName>& meshInfos() const { return m_meshInfos; }
  const std::vector<std::unique_ptr<SendBase>>& senders() const { return m_senders; }
  const std::vector<tovix2d::RefPtr<tovix2d::Mesh>>& meshes() const { return m_meshes; }
  const std::shared_ptr<const Resource::ModelSettingAnalysis>& settings() const { return m_settings; }
  const std::map<std::string, SkeletalAnim>& skeletalAnims() const { return m_skeletal; }
  std::size_t materialAnimCount() const { return m_materialManagers.size(); }
  std::size_t visibilityAnimCount() const { return m_visibilityManagers.size(); }

  // --- bones ---
  int getBonesIndex(const char* name) const;
  bool isSkeletalModel() const;
  Matrix44 getBoneWorldMtrixFromIndex(int i) const;
  Matrix44 getBoneLocalMtrixFromIndex(int i) const;
  Vector3 getBonePos(int i) const;
  void clearBoneBlendState();
  tovix2d::Node* getNode(const char* name);
  void setPreCalcMatrixCallback(CalcMatrixCallback* cb);
  void setPostCalcMatrixCallback(CalcMatrixCallback* cb);
  bool setCalcMatrixCallback(CalcMatrixCallback* cb);
  void removeCalcMatrixCallback(CalcMatrixCallback* cb);
  CalcMatrixCallback* getPreCalcMatrixCallback() const { return m_preCallback.get(); }
  CalcMatrixCallback* getPostCalcMatrixCallback() const { return m_postCallback.get(); }

protected:
  ModelBasic();
  bool loadModelFile(const char* folder, const char* name);

private:
  // Binds each mesh texture's separate alpha to the passes that sample it.
  void bindAlphaTextures();
  struct Loader;
  void sendValues();
  void buildMaterialManager(const Resource::ModelAnimSettingAnalysisBase::AnimInfo& entry,
                            Resource::MaterialAnimSettingAnalysis& file, float syncDuration);
  void buildVisibilityManager(const Resource::ModelAnimSettingAnalysisBase::AnimInfo& entry,
                              Resource::VisibilityAnimSettingAnalysis& file, float syncDuration);
  float syncDurationOf(int listId, const Resource::ModelAnimListSettingAnalysis& list) const;
  Tovix2dEx::Animate3D* currentAction() const;
  const Resource::ModelAnimListSettingAnalysis::AnimList& listEntry(int id) const;
  std::size_t listCount() const;
  Resource::ModelSettingAnalysis& mutableSettings();

  std::shared_ptr<const Resource::ModelSettingAnalysis> m_settings;
  std::vector<std::shared_ptr<Resource::MaterialAnimSettingAnalysis>> m_materialSettings;
  std::vector<std::shared_ptr<Resource::VisibilityAnimSettingAnalysis>> m_visibilitySettings;
  std::vector<MeshInfoFromMaterialName> m_meshInfos;
  std::map<std::string, SkeletalAnim> m_skeletal;
  Tovix2dEx::Animate3DInterpolator* m_interpolator = nullptr;  // a child of this node
  bool m_paused = false;
  std::vector<std::unique_ptr<SendBase>> m_senders;
  std::map<std::string, std::unique_ptr<AnimManager>> m_materialManagers;
  std::map<std::string, std::unique_ptr<AnimManager>> m_visibilityManagers;
  AnimManager* m_currentMaterial = nullptr;
  AnimManager* m_currentVisibility = nullptr;
  std::unique_ptr<CalcMatrixCallback> m_preCallback;
  std::unique_ptr<CalcMatrixCallback> m_postCallback;
  Vector4 m_userDiffuse{1.0f, 1.0f, 1.0f, 1.0f};
  std::vector<tovix2d::RefPtr<tovix2d::Mesh>> m_meshes;
  std::vector<tovix2d::RefPtr<tovix2d::Sprite3D>> m_nonInheriting;
  tovix2d::RefPtr<tovix2d::Node> m_fog;
  Base::CameraBase* m_camera = nullptr;
  UserFlags m_userFlags = 0;
  uint32_t m_aabbCountdown = 0;
};

// Advances the target model's current material and visibility animations; never done.
class ModeBasicAnimAction : public tovix2d::Action {
public:
  static ModeBasicAnimAction* create();
  bool isDone() const override { return false; }
  void step(float dt) override;
  void update(float dt) override;
  ModeBasicAnimAction* clone() const override;
};

}  // namespace Mobile
}  // namespace Vop
