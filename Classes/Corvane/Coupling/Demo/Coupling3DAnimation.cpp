/*
 * Plays the 3D scene of a breeding demo in one of four types, showing a monster model with camera,
 * spot and crest effects. The monster must be given before setup, which builds the scene from it.
 * After that update runs once a frame and steps m_state, and finish is called repeatedly until it
 * returns true. Setup notes how the screen looked, the first update hides it and the last step of
 * finish brings it back. Effects are reached through m_handles, one handle per slot, and two
 * placement tables give scale and position by kind and size.
 */
#include "Corvane/Coupling/Demo/Coupling3DAnimation.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "App/MainFile.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Base/DataFileReport.h"
#include "Battle/BtlMns.h"
#include "BattleView/BattleMapID.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Coupling/Demo/CameraTable.h"
#include "Corvane/Coupling/Demo/PlacementTable.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/Screen.h"
#include "GameData/CharacterID.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/EnmyKind.h"
#include "GameData/ParamFile.h"
#include "Graphics/BlurManager.h"
#include "Graphics/EffectManager.h"
#include "Graphics/LensFlareManager.h"
#include "Graphics/MultiModel.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/RenderNodeMobile.h"
#include "Mobile/SpecConfig.h"
#include "Resource/EnvSettingAnalysis.h"
#include "Resource/Manager.h"
#include "Tovix2dEx/File.h"
#include "Tovix2dEx/RenderTextureHistory.h"
#include "Tovix2dEx/Utility.h"
#include "Tovix2dEx/ViewportNode.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/platform/GLView.h"

namespace Corvane {
namespace Coupling {
namespace Demo {

namespace {

using Vop::Mobile::Vector3;

constexpr int kFadeFrames = 10;
constexpr uint32_t kOpaque = 0x000000FFu;
constexpr int kShowMonsterFrame = 50;
constexpr int kMixTail = 30;
constexpr int kSecretBookTail = 90;
constexpr int kCrestEffectBase = 946;
constexpr int kSpotEffect = 316;
constexpr int kCameraAnimIndex = 20;
constexpr unsigned short kRitualCameraFlag = 256;
constexpr unsigned short kCameraFlag = 128;
constexpr float kViewAngle = 50.0f;
constexpr float kNear = 1.0f;
constexpr float kFar = 10000.0f;
constexpr int kBattleMap = 0;
constexpr const char* kBattleMapRoot = "3D/map/battle";
constexpr const char* kBackgroundPlane = "3D/object/o_bgplane01/o_bgplane01";
constexpr char16_t kSpotLightTable[] = u"rom:/data/Field/Table/coupling_spot_light.csv";
constexpr char16_t kCrestEffectTable[] = u"rom:/data/Field/Table/crest_effect.csv";
constexpr const char* kRitualNode = "node_taizyu_all";
// The values index m_handles, and startEffect also tells a camera effect from a world effect by
// the slot.
enum Slot { kCameraSlot = 0, kSpotSlot = 1, kCrestSlot = 2, kSlotNum = 3 };

Common::GameFade* fade() { return StaticInstance::GetGameFadeMain(); }
// No fade object counts as ended, otherwise the states that wait for it would not go on.
bool fadeEnded() { return fade() == nullptr || fade()->isEnd(); }
void startFade(uint32_t to) {
  if (Common::GameFade* f = fade()) f->startFromCurrent(to, kFadeFrames);
}
// The demo itself hangs in eLAYER_FRONT_3D, so hiding eLAYER_3D does not hide it.
void showLayer0(bool visible) {
  if (!StaticInstance::mSceneRenderTree) return;
  if (auto* layer = StaticInstance::mSceneRenderTree->getLayer(System::SceneRenderTree::eLAYER_3D)) {
    layer->setVisible(visible);
  }
}
Tovix2dEx::RenderTextureHistory* blurHistory() {
  return StaticInstance::mBlurManager ? StaticInstance::mBlurManager->GetRenderTextureHistory() : nullptr;
}

// A table with an unended last row is reported, but the rows read from it stay in use; an unread
// file leaves the table as the caller passed it.
void readTable(PlacementTable& table, const char16_t* path) {
  const std::string name(path, path + std::char_traits<char16_t>::length(path));
  Main::FileRPtr file = ParamFile::ReadWhole(path);
  if (const unsigned char* bytes = ParamFile::Bytes(file.get())) {
    // Every row ends, the last too: a table without that end was cut short.
    const std::size_t size = file->BufSize();
    if (!table.read(bytes, size)) {
      Vop::ReportDataFile(name, "is no placement table (no rows it can read; damaged)");
    } else if (bytes[size - 1] != '\n') {
      Vop::ReportDataFile(name, "is no placement table (its last row has no end; cut short)");
    }
  } else {
    Vop::ReportDataFile(name, Vop::WhyUnread(name));
  }
  Main::FileDestroy(file);
}

// Size units of the battle scale by size rank 0-11; 0 beyond.
int sizeUnitsOfRank(int rank) {
  static constexpr int kUnits[PlacementTable::kSlotNum] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  return rank >= 0 && rank < PlacementTable::kSlotNum ? kUnits[rank] : 0;
}

class Coupling3DAnimationImpl final : public Coupling3DAnimation {
public:
  // The view angle shrinks as the view gets wider: aspect 1.25 gives 50 / 1.25 = 40 degrees. An
  // aspect of zero or less becomes 1 before it is divided by.
  Coupling3DAnimationImpl(eType type, unsigned char crest) : m_type(type), m_crest(crest) {
    m_aspect = Screen::get3DViewAspect();
    if (m_aspect <= 0.0f) m_aspect = 1.0f;
    m_fovDegrees = kViewAngle / m_aspect;
  }

  // May run after a complete finish or without one: each node is removed only while it still has a
  // parent.
  ~Coupling3DAnimationImpl() override {
    if (m_renderTexture && m_renderTexture->getParent() != nullptr) m_renderTexture->removeFromParent();
    if (m_effects) m_effects->releaseAllRes();
    releaseModel();
    // A demo dropped before its closing leaves nothing of its scene in the render tree.
    if (m_render && m_render->getParent() != nullptr) m_render->removeFromParentAndCleanup(true);
  }

  // The model's running actions hold it until it is cleaned up.
  void releaseModel() {
    if (!m_model) return;
    if (m_model->getParent() != nullptr) m_model->removeFromParent();
    m_model->cleanup();
    m_model = nullptr;
  }

  // The order matters. The render node comes before setupCamera, which hands it the camera; the
  // camera before the viewport and the model that use it; the fog before the model's attachEnv;
  // and the spot table before the background plane that is placed by it.
  bool setup() override {
    m_state = 0;
    m_countdown = 0;
    m_end = false;
    m_closeStep = 0;
    m_modelLoaded = false;
    m_monsterShown = false;
    m_cameraOffset = Vector3(0.0f, -30.0f, -125.0f);
    rememberScreen();
    const unsigned short flag = cameraFlag();

    // Ritual has no viewport of its own; its picture goes through the texture made in
    // attachRenderTexture.
    if (m_type != Ritual) {
      m_viewport = Tovix2dEx::ViewportNode::create();
      tovix2d::GLView* view = tovix2d::Director::getInstance()->getOpenGLView();
      const tovix2d::Rect gl = view != nullptr ? view->getViewPortRect() : tovix2d::Rect();
      m_viewport->setViewport(viewportOf(gl, Screen::get3DViewHeightRate(), m_aspect));
      m_viewport->set3D(true);
    }
    m_render = Vop::Mobile::RenderNodeMobile::Create();
    if (m_viewport) m_render->addChild(m_viewport.get());
    if (StaticInstance::mSceneRenderTree) {
      StaticInstance::mSceneRenderTree->attach(System::SceneRenderTree::eLAYER_FRONT_3D, m_render.get());
    } else {
      addChild(m_render.get());
    }

    setupCamera(flag);
    if (m_viewport) drawIntoViewport();
    m_effects = std::make_unique<EffectManager>();
    setupEnvironment(flag);
    m_fog = Vop::Mobile::Base::FogBase::create(nullptr, 0);
    m_fog->cameraMask = flag;
    m_fog->setCameraMask(flag);
    m_render->addChild(m_fog.get());

    m_spotTable.clear();
    readTable(m_spotTable, kSpotLightTable);
    m_crestTable.clear();
    if (m_type == Crest) readTable(m_crestTable, kCrestEffectTable);

    setupModel();
    setupBackground();
    // Done last, when the model and the plane are in the tree too, so that one flag covers them
    // all.
    m_render->setCameraMask(flag, true);
    m_state = 0;
    return true;
  }

  void update() override {
    if (!m_effects) return;  // not set up
    const float dt = tovix2d::Director::getInstance()->getDeltaTime();
    if (m_camera) m_camera->Update(dt);
    if (m_effects) m_effects->update(dt, m_camera.get(), m_fog.get());
    // Mix goes 0, 1, 2, 3, 4, 6, 7; SecretBook 0, 5, 6, 7; Crest 0, 9, 10. Ritual goes from 0 to
    // 8, which has no case, so isEnd stays false and its owner has to decide when to finish.
    switch (m_state) {
      case 0:
        hideScreen();
        startFade(0);
        if (m_type == Mix) {
          m_state = 1;
        } else if (m_type == SecretBook) {
          startEffect(kSpotEffect, Vector3(), kSpotSlot);
          startEffect(m_cameraEffectId, Vector3(), kCameraSlot);
          // The camera effect is started but kept invisible, and the monster is shown at once
          // instead of at a cue.
          m_effects->setEffectVisible(m_handles[kCameraSlot], false);
          placeSpotEffect();
          m_state = 5;
        } else {
          startEffect(kSpotEffect, Vector3(), kSpotSlot);
          placeSpotEffect();
          m_state = m_type == Crest ? 9 : 8;
        }
        break;
      case 1:
        // The effects start only after the fade, so the frames counted in state 3 begin with a
        // visible picture.
        if (fadeEnded()) {
          startEffect(m_cameraEffectId, Vector3(), kCameraSlot);
          startEffect(kSpotEffect, Vector3(), kSpotSlot);
          // Loaded now but hidden until state 3 places it together with the monster.
          m_effects->setEffectVisible(m_handles[kSpotSlot], false);
          m_state = 2;
        }
        break;
      case 2:
        if (::SoundPlayer* sound = Main::SoundPlayer()) sound->sePlay(kMixSe);
        m_state = 3;
        break;
      case 3:
        // An effect shorter than the cue, or one that did not load, would hold the demo forever.
        if (m_effects->getEffectFrame(m_handles[kCameraSlot]) >= kShowMonsterFrame ||
            m_effects->isEffectEnd(m_handles[kCameraSlot])) {
          placeSpotEffect();
          m_state = 4;
        }
        break;
      case 4:
        if (m_effects->isEffectEnd(m_handles[kCameraSlot])) {
          // State 6 counts down before it tests, so 30 set here ends the demo on the 30th update
          // after this one.
          m_countdown = kMixTail;
          m_state = 6;
        }
        break;
      case 5:
        if (fadeEnded()) {
          m_countdown = kSecretBookTail;
          m_state = 6;
        }
        break;
      case 6:
        if (--m_countdown <= 0) {
          m_end = true;
          m_state = 7;
        }
        break;
      case 9:
        if (fadeEnded()) {
          Corvane::Menu::Se::playCrestCouplingDemoStart();
          startEffect(kCrestEffectBase + m_crest, Vector3(), kCrestSlot);
          const SizePlacement p = m_crestTable.lookup(m_kind, sizeRank());
          m_effects->multEffectScale(m_handles[kCrestSlot], p.scale);
          m_effects->setEffectTranslate(m_handles[kCrestSlot], p.x, p.y, p.z);
          m_state = 10;
        }
        break;
      case 10:
        if (m_effects->isEffectEnd(m_handles[kCrestSlot])) m_end = true;
        break;
      default:
        break;
    }
  }

  bool isEnd() const override { return m_end; }

  // The two pointers are kept and their data is not copied. They are read in setup and again when
  // update places the spot effect, so the data has to live until then; a change after setup does
  // not swap the model.
  void setMonster(int kind, const OPTIONAL_FEAT* feat, const CUSTOMMONSTER_PARAM* custom) override {
    m_kind = kind;
    m_feat = feat;
    m_custom = custom;
  }

  // Takes one step per call, so it must be called every frame. With no fade object the first and
  // second call return false and the third returns true; with one, the second step is repeated
  // until the fade has ended. Later calls return true and do nothing.
  bool finish() override {
    switch (m_closeStep) {
      case 0:
        startFade(kOpaque);
        m_closeStep = 1;
        return false;
      case 1:
        if (fadeEnded()) {
          if (m_modelLoaded && m_model) {
            // Hidden only behind the finished fade, so the monster does not vanish in view.
            m_model->setVisible(false);
            if (m_model->getParent() == m_render.get()) m_render->Detach(m_model.get());
          }
          m_monsterShown = false;
          if (m_effects) {
            m_effects->setEffectVisible(m_handles[kCameraSlot], false);
            m_effects->setEffectVisible(m_handles[kSpotSlot], false);
          }
          m_closeStep = 2;
        }
        return false;
      case 2:
        if (m_effects) m_effects->releaseAllRes();
        releaseModel();
        m_modelLoaded = false;
        if (m_render && m_render->getParent() != nullptr) m_render->removeFromParentAndCleanup(true);
        // The screen comes back after the demo's nodes are gone, so the two are not drawn
        // together.
        restoreScreen();
        m_closeStep = 3;
        return true;
      default:
        return true;
    }
  }

  // Read when update starts the camera effect, so a later call does not change the effect already
  // playing.
  void setCameraEffectId(int id) override { m_cameraEffectId = id; }

  // Call it after setup, since without a camera nothing is attached. The texture takes the
  // holder's size and its sprite is centred: a holder of 200 by 100 puts it at (100, 50).
  void attachRenderTexture(const tovix2d::RefPtr<tovix2d::Node>& node) override {
    tovix2d::Node& holder = Tovix2dEx::child(*node, kRitualNode);
    if (!m_camera || m_camera->GetEngineCamera() == nullptr) return;
    const tovix2d::Size size = holder.getContentSize();
    m_renderTexture = Tovix2dEx::RenderTextureHistory::create(
        static_cast<int>(size.width), static_cast<int>(size.height), *m_camera->GetEngineCamera(), 1,
        tovix2d::Texture2D::PixelFormat::RGB888, tovix2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    // The texture node goes into the running scene while its sprite goes into the layout; the
    // destructor takes the node out of the scene again.
    if (tovix2d::Scene* scene = tovix2d::Director::getInstance()->getRunningScene()) {
      scene->addChild(m_renderTexture.get());
    }
    tovix2d::Sprite* sprite = m_renderTexture->sprite(0);
    sprite->setPosition(size.width / 2.0f, size.height / 2.0f);
    holder.addChild(sprite);
  }

  int cameraEffectId() const override { return m_cameraEffectId; }
  eType type() const override { return m_type; }
  int32_t state() const override { return m_state; }
  bool monsterShown() const override { return m_monsterShown; }
  int shownKind() const override { return m_kind; }
  int crestEffectId() const override { return m_type == Crest ? kCrestEffectBase + m_crest : 0; }
  int effectHandle(int slot) const override {
    return slot >= 0 && slot < kSlotNum ? m_handles[static_cast<std::size_t>(slot)] : 0;
  }
  EffectManager* effectManager() const override { return m_effects.get(); }
  Vop::Mobile::Base::CameraBase* camera() const override { return m_camera.get(); }
  Vop::Mobile::RenderNodeMobile* renderNode() const override { return m_render.get(); }
  Vop::Mobile::ModelBasic* monsterModel() const override { return m_model.get(); }
  Vop::Mobile::ModelBasic* backgroundPlane() const override { return m_plane.get(); }
  bool hasEnvironment() const override { return m_env != nullptr; }

private:
  // Camera, fog, lights and nodes must carry the same flag, as a camera draws only nodes whose
  // mask shares its bit.
  unsigned short cameraFlag() const { return m_type == Ritual ? kRitualCameraFlag : kCameraFlag; }
  int sizeRank() const { return SynGame_GetMonsterSize(m_kind, m_feat); }

  // Has to run before hideScreen, or the hidden state would be remembered as the one to restore.
  // m_hasBlur and m_hasFlare say whether there is anything to put back.
  void rememberScreen() {
    m_blurVisible = {false, false};
    m_hasBlur = false;
    if (Tovix2dEx::RenderTextureHistory* h = blurHistory()) {
      m_hasBlur = true;
      for (int i = 0; i < 2; ++i) m_blurVisible[static_cast<std::size_t>(i)] = h->sprite(i)->isVisible();
    }
    m_hasFlare = StaticInstance::mLensFlareManager != nullptr;
    m_flareVisible = m_hasFlare && StaticInstance::mLensFlareManager->IsVisible();
  }
  void hideScreen() {
    // The history must have existed at setup and still exist now; one made in between has no
    // remembered state.
    if (Tovix2dEx::RenderTextureHistory* h = blurHistory(); h != nullptr && m_hasBlur) {
      for (int i = 0; i < 2; ++i) h->sprite(i)->setVisible(false);
    }
    if (m_hasFlare && StaticInstance::mLensFlareManager) StaticInstance::mLensFlareManager->SetVisible(false);
    showLayer0(false);
  }
  void restoreScreen() {
    if (Tovix2dEx::RenderTextureHistory* h = blurHistory(); h != nullptr && m_hasBlur) {
      for (int i = 0; i < 2; ++i) h->sprite(i)->setVisible(m_blurVisible[static_cast<std::size_t>(i)]);
    }
    if (m_hasFlare && StaticInstance::mLensFlareManager) StaticInstance::mLensFlareManager->SetVisible(m_flareVisible);
    showLayer0(true);
  }

  // A name N leads to Battle/Camera/N/N_20.json. If the name is empty or the file is missing or
  // unreadable, the camera is still created but keeps the place it was created with.
  void setupCamera(unsigned short flag) {
    std::unique_ptr<CameraTable> table = CameraTable::Create(static_cast<unsigned>(m_kind), m_feat, m_custom);
    const std::string name = table->resourceName();
    char path[Resource::Manager::kPathBufferSize];
    std::snprintf(path, sizeof path, "Battle/Camera/%s/%s_%02d.json", name.c_str(), name.c_str(), kCameraAnimIndex);
    std::shared_ptr<Resource::CameraAnimSettingAnalysis> setting;
    if (!name.empty() && Tovix2dEx::isFileExist(path)) {
      std::unique_ptr<Tovix2dEx::FileR> file = Tovix2dEx::fileReadSync(path, 0);
      if (file != nullptr && file->result() == Tovix2dEx::File::kSucceeded && file->buf() != nullptr) {
        std::string text(static_cast<const char*>(file->buf()), static_cast<std::size_t>(file->fileSize()));
        setting = Resource::CameraAnimSettingAnalysis::create();
        // A failed parse drops the object, so half-read values do not place the camera.
        if (!setting->analysisFromString(text)) setting = nullptr;
      }
      Tovix2dEx::fileDestroy(file);
    }
    m_camera.reset(Vop::Mobile::Base::CameraBase::Create(m_fovDegrees, m_aspect, kNear, kFar));
    if (setting) {
      // The same offset moves position and target, which keeps the viewing direction: position (0,
      // 50, 200) and target (0, 40, 0) with offset (0, 10, 0) become (0, 60, 200) and (0, 50, 0).
      const Vector3 offset = table->offset();
      m_camera->SetPosition(Vector3(setting->position.x, setting->position.y, setting->position.z) + offset);
      m_camera->SetTarget(
          Vector3(setting->targetPosition.x, setting->targetPosition.y, setting->targetPosition.z) + offset);
    }
    if (tovix2d::Camera* engine = m_camera->GetEngineCamera()) {
      engine->setCameraFlagBits(flag);
      engine->setDepth(static_cast<std::int8_t>(Vop::Mobile::Base::depth(static_cast<Vop::Mobile::Base::eFlag>(flag))));
    }
    m_camera->Update(0.0f);
    m_render->SetCamera(m_camera.get());
  }

  // The camera's pass lands on the demo's own viewport, whose shape its projection was made
  // for; over the whole view the picture would be squeezed to the view's shape.
  void drawIntoViewport() {
    tovix2d::Camera* engine = m_camera ? m_camera->GetEngineCamera() : nullptr;
    tovix2d::GLView* view = tovix2d::Director::getInstance()->getOpenGLView();
    if (engine == nullptr || view == nullptr) return;
    const tovix2d::Rect gl = view->getViewPortRect();
    if (gl.size.width <= 0.0f || gl.size.height <= 0.0f) return;
    const tovix2d::Rect r = m_viewport->getViewport();
    // The engine camera takes fractions of the view: in a view of 1000 by 2000 at the origin, a
    // viewport at (0, 1000) of 1000 by 800 becomes (0, 0.5, 1, 0.4). The size test above keeps the
    // divisions from zero.
    engine->setViewport(tovix2d::Vec4((r.origin.x - gl.origin.x) / gl.size.width, (r.origin.y - gl.origin.y) / gl.size.height,
                                      r.size.width / gl.size.width, r.size.height / gl.size.height));
  }

  // Lights are optional: after each early return the demo runs without them, and m_env is then
  // null unless only the light set failed.
  void setupEnvironment(unsigned short flag) {
    m_env = nullptr;
    m_lights.reset();
    Resource::Manager* res = StaticInstance::mResourceMgr.get();
    char path[kEnvPathSize];
    if (res == nullptr || !environmentPath(BattleMapID::DirName(kBattleMap), BattleMapID::ModelName(kBattleMap), path)) {
      return;
    }
    m_env = std::dynamic_pointer_cast<Resource::EnvSettingAnalysis>(res->loadSetting(Resource::ENV, path));
    // Only a file that was read is kept by the manager.
    if (!m_env || !res->searchSettingAnalysisPtr(Resource::ENV, path)) {
      m_env = nullptr;
      return;
    }
    m_lights = Vop::Mobile::Base::LightSet::Create(&m_env->light);
    if (!m_lights) return;
    const auto add = [this, flag](tovix2d::Node* light) {
      if (light == nullptr) return;
      light->setCameraMask(flag);
      m_render->addChild(light);
    };
    add(m_lights->GetAmbient());
    for (int i = 0; i < m_lights->GetDirectionNum(); ++i) add(m_lights->GetDirection(i));
  }

  void setupModel() {
    const bool culling = Vop::SpecConfig::IsEnableCullingSprite3D();
    // Off only while the model is made; the old value is put back before the null test, so a
    // failed creation restores it too.
    Vop::SpecConfig::EnableCullingSprite3D(false);
    const int scaleKind = m_kind < 1 ? 1 : m_kind;
    m_characterId = characterIdOfKind(m_kind);
    if (m_custom != nullptr) {
      tovix2d::RefPtr<MultiModel> model = MultiModel::create(
          CharacterID::GetCustomMonster_ChrId(m_custom, 0), CharacterID::GetCustomMonster_ChrId(m_custom, 1),
          CharacterID::GetCustomMonster_ChrId(m_custom, 2), CharacterID::GetCustomMonster_ChrId(m_custom, 3),
          CharacterID::GetCustomMonster_Effect_ChrId(m_custom));
      if (model) {
        std::array<Vop::Mobile::FloatColor, 4> colors;
        for (int i = 0; i < 4; ++i) {
          const tovix2d::Color4F c = CustomMonsterData::GetColor(m_custom, i);
          colors[static_cast<std::size_t>(i)] = Vop::Mobile::FloatColor(c.r, c.g, c.b, c.a);
        }
        model->setPartsColor(colors[0], colors[1], colors[2], colors[3]);
        m_model = model.get();
      }
    } else {
      char folder[128];
      CharacterID::ModelPath<128>(m_characterId, folder);
      const std::string name = CharacterID::ModelName(m_characterId);
      m_model = Vop::Mobile::ModelBasic::create(StaticInstance::mResourceMgr.get(), Resource::MONSTER, folder,
                                                name.c_str());
    }
    Vop::SpecConfig::EnableCullingSprite3D(culling);
    if (!m_model) return;
    // The size rank becomes size units first: rank 5 gives 2, rank 9 gives 4.
    const float scale = BtlMns_GetBtlScaleSize(scaleKind, sizeUnitsOfRank(sizeRank()), m_custom);
    m_model->setScale(scale);
    m_model->attachAnim(0, 0);
    m_model->attachEnv(m_fog.get(), m_camera.get());
    m_render->Attach(m_model.get());
    // Stays hidden until placeSpotEffect, so it appears together with its light.
    m_model->setVisible(false);
    m_modelLoaded = true;
  }

  void setupBackground() {
    m_plane = Vop::Mobile::ModelBasic::create(StaticInstance::mResourceMgr.get(), Resource::OBJECT, kBackgroundPlane);
    if (!m_plane) return;
    const SizePlacement p = m_spotTable.lookup(m_kind, sizeRank());
    // x and z grow with the scale and y does not. Scale 2 with x 10, y 5, z 30 gives (20, 5, 60 -
    // 800 = -740), and the plane is scaled by 128.
    m_plane->setPosition3D(tovix2d::Vec3(p.scale * p.x, p.y, p.scale * p.z - 400.0f * p.scale));
    m_plane->setScale(64.0f * p.scale);
    m_render->Attach(m_plane.get());
  }

  // On a failed load the slot keeps its old handle, 0 if nothing ran there. pos counts only for
  // world effects; a camera effect takes the address of m_cameraOffset.
  void startEffect(int id, const Vector3& pos, int slot) {
    m_lastEffect = id;
    if (!m_effects->loadRes(id)) return;
    const int handle = slot == kCameraSlot
                           ? m_effects->setCameraEffect(id, &m_cameraOffset, m_render.get(), m_camera.get())
                           : m_effects->setWorldEffect(id, m_render.get(), pos.x, pos.y, pos.z, m_camera.get());
    m_handles[static_cast<std::size_t>(slot)] = handle;
  }

  // Shows light and monster in one step; each path through update comes here once. m_monsterShown
  // becomes true even without a model, so it tells the phase and not that a model is visible.
  void placeSpotEffect() {
    const SizePlacement p = m_spotTable.lookup(m_kind, sizeRank());
    const int h = m_handles[kSpotSlot];
    m_effects->multEffectScale(h, p.scale);
    m_effects->setEffectTranslate(h, p.x, p.y, p.z);
    m_effects->setEffectVisible(h, true);
    if (m_model) m_model->setVisible(true);
    m_monsterShown = true;
  }

  eType m_type;
  unsigned char m_crest;
  int m_kind = 0;
  const OPTIONAL_FEAT* m_feat = nullptr;
  const CUSTOMMONSTER_PARAM* m_custom = nullptr;
  float m_aspect = 1.0f;
  float m_fovDegrees = kViewAngle;
  std::unique_ptr<Vop::Mobile::Base::CameraBase> m_camera;
  std::unique_ptr<EffectManager> m_effects;
  std::shared_ptr<Vop::Mobile::Base::LightSet> m_lights;
  std::shared_ptr<Resource::EnvSettingAnalysis> m_env;
  tovix2d::RefPtr<Vop::Mobile::Base::FogBase> m_fog;
  tovix2d::RefPtr<Tovix2dEx::ViewportNode> m_viewport;
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> m_render;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_model;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_plane;
  tovix2d::RefPtr<Tovix2dEx::RenderTextureHistory> m_renderTexture;
  std::array<int, kSlotNum> m_handles{};
  int m_lastEffect = 0;
  int m_cameraEffectId = kDefaultCameraEffect;
  Vector3 m_cameraOffset{0.0f, -30.0f, -125.0f};
  std::array<bool, 2> m_blurVisible{};
  bool m_hasBlur = false;
  bool m_hasFlare = false;
  bool m_flareVisible = false;
  int32_t m_state = 0;
  int32_t m_countdown = 0;
  bool m_end = false;
  // Counts the steps of finish apart from m_state, so closing can begin in any state.
  int32_t m_closeStep = 0;
  bool m_modelLoaded = false;
  bool m_monsterShown = false;
  int m_characterId = 0;
  PlacementTable m_spotTable;
  PlacementTable m_crestTable;
};

}  // namespace

// Directory d and model m give 3D/map/battle/d/m/m_L.json. snprintf returns the length without the
// end byte, so a length equal to the buffer size already means a cut.
bool Coupling3DAnimation::environmentPath(const char* dir, const char* model, char (&out)[kEnvPathSize]) {
  const int n = std::snprintf(out, sizeof out, "%s/%s/%s/%s_L%s", kBattleMapRoot, dir, model, model, ".json");
  // A cut path would name another file: none is loaded.
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof out) {
    out[0] = '\0';
    return false;
  }
  return true;
}

// The box is centred across and, if wider than the view, shrunk with its aspect kept. View 1000 by
// 2000 at the origin, rate 0.5, aspect 1.25: h = 1000, w = 1250, k = 0.8, so the rect is (0, 1000,
// 1000, 800). y uses h before the shrink, so the lower edge stays in place and the gap is at the
// top.
tovix2d::Rect Coupling3DAnimation::viewportOf(const tovix2d::Rect& gl, float heightRate, float aspect) {
  const float h = gl.size.height * heightRate;
  const float w = h * aspect;
  const float k = w > gl.size.width ? gl.size.width / w : 1.0f;
  return tovix2d::Rect(gl.origin.x + (gl.size.width - w * k) / 2.0f, gl.origin.y + gl.size.height - h, w * k, h * k);
}

// Kind 5 gives 141; kinds below 1 are taken as 1 and give 137.
int Coupling3DAnimation::characterIdOfKind(int kind) { return (kind < 1 ? 1 : kind) + 136; }

tovix2d::RefPtr<Coupling3DAnimation> Coupling3DAnimation::createMix() {
  return Tovix2dEx::createNode<Coupling3DAnimationImpl, Coupling3DAnimation>(Mix, 0);
}
tovix2d::RefPtr<Coupling3DAnimation> Coupling3DAnimation::createSecretBook() {
  return Tovix2dEx::createNode<Coupling3DAnimationImpl, Coupling3DAnimation>(SecretBook, 0);
}
tovix2d::RefPtr<Coupling3DAnimation> Coupling3DAnimation::createCrest(unsigned char crest) {
  return Tovix2dEx::createNode<Coupling3DAnimationImpl, Coupling3DAnimation>(Crest, crest);
}
tovix2d::RefPtr<Coupling3DAnimation> Coupling3DAnimation::createRitual() {
  return Tovix2dEx::createNode<Coupling3DAnimationImpl, Coupling3DAnimation>(Ritual, 0);
}

}  // namespace Demo
}  // namespace Coupling
}  // namespace Corvane
