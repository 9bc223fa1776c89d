/*
 * Runs one battle as a scene: InitScene builds the battle's objects and starts the engine, Update
 * steps the engine and then the view, and ExitScene takes both down in a fixed order. The objects
 * live in Impl, so a null m_impl means no battle and makes most getters return null. The
 * characters, the display flag and the random-battle choice belong to the view itself and exist
 * outside a battle too. What the surrounding game provides arrives as optional callables and
 * pointers in m_services. The engine reaches the view through the single instance.
 */
#include "BattleView/BattleMain.h"

#include "Battle/BattleHooks.h"
#include "Battle/Btl.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMain.h"
#include "BattleView/Battle2DEffects.h"
#include "BattleView/BattleAnimCamera.h"
#include "BattleView/BattleCamera.h"
#include "BattleView/BattleCameraResManager.h"
#include "BattleView/BattleCharacterResManager.h"
#include "BattleView/BattleEffectPort.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/ShadowCamera.h"
#include "Graphics/ShadowMapManager.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/SpecConfig.h"
#include "Tovix2dEx/Utility.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMap.h"
#include "BattleView/BattleStaticVariable.h"

namespace {
// Set by the constructor and not owned; the view constructed last is the one found.
BattleMain* sInstance = nullptr;
constexpr int kExitFadeFrames = 10;
// The view advances by the engine's fixed frame, not by the measured time.
constexpr float kFrameSeconds = 1.0f / 30.0f;
// A battle draws far less than the field.
constexpr int kRenderCommandBufferSize = 0x80000;
constexpr float kShadowCameraDistance = 900.0f;

// Calls a service only if it is set, so the game can leave out those it doesn't need.
template <class Fn, class... Args>
void run(const Fn& fn, Args&&... args) {
  if (fn) fn(std::forward<Args>(args)...);
}
}  // namespace

class BattleMain::Impl {
public:
  // Initialisation follows the order in which the members are declared, not this list. cameraRes
  // must stay declared before animCameras, which is given its pointer; effects stays null when the
  // game supplies no factory.
  explicit Impl(const Services& s)
      : root(Tovix2dEx::createNode<GfxRenderRoot>(kRenderCommandBufferSize)),
        shadowCamera(std::make_unique<ShadowCamera>(Vop::Mobile::Vector3{0.0f, 50.0f, 0.0f},
                                                    Vop::Mobile::Vector3{0.0f, 0.0f, 0.0f},
                                                    Vop::Mobile::Vector3{0.0f, 0.0f, 1.0f}, 1.0f, 1000.0f, 510.0f)),
        shadowMaps(s.shadowMaps),
        fade(std::make_unique<BattleFade>(s.subArea, s.fadeMain, s.fadeSub, s.fadeMain3D)),
        characterRes(std::make_unique<BattleCharacterResManager>(BattleCharacterResManager::FromResources(s.resources))),
        map(std::make_unique<BattleMap>()),
        camera(std::make_unique<BattleCamera>(s.viewAspect)),
        cameraRes(std::make_unique<BattleCameraResManager>()),
        animCameras(std::make_unique<BattleAnimCameraManager>(cameraRes.get())),
        statics(std::make_unique<BattleStaticVariableManager>()),
        effects(s.makeEffects ? s.makeEffects() : nullptr),
        effects2DFactory(s.effects2D),
        effects2D(std::make_unique<Battle2DEffectManager>()),
        effectData(std::make_unique<Battle2DEffectData>()) {}

  // Members are released in the reverse of this order.
  tovix2d::RefPtr<GfxRenderRoot> root;
  std::unique_ptr<ShadowCamera> shadowCamera;
  // Borrowed from the services: the battle initialises and finalises it but never deletes it.
  ShadowMapManager* shadowMaps;
  std::unique_ptr<BattleFade> fade;
  std::unique_ptr<BattleCharacterResManager> characterRes;
  std::unique_ptr<BattleMap> map;
  std::unique_ptr<BattleCamera> camera;
  std::unique_ptr<BattleCameraResManager> cameraRes;
  std::unique_ptr<BattleAnimCameraManager> animCameras;
  std::unique_ptr<BattleStaticVariableManager> statics;
  std::unique_ptr<BattleEffectPort> effects;
  // Shared with m_services, so it may live on after the battle.
  std::shared_ptr<Battle2DEffectFactory> effects2DFactory;
  std::unique_ptr<Battle2DEffectManager> effects2D;
  std::unique_ptr<Battle2DEffectData> effectData;
  std::unique_ptr<BattleMenuPort> menus;
  // Released before the menus: it holds the screen it pushed.
  std::unique_ptr<BattleResult> result;
  // A copy of the view's m_disp that starts false with each battle; Update reads this one.
  bool displayed = false;
  bool exitRequested = false;
  bool btlComDeleted = false;
  bool changeMade = false;
  // The engine has answered 0: the battle is over and is not run again.
  bool ended = false;
};

BattleMain::BattleMain() {
  sInstance = this;
}

BattleMain::~BattleMain() {
  // Done while sInstance still points here, so the view can be found through GetInstance as the
  // battle's objects are destroyed.
  m_impl.reset();
  // A newer view may have registered itself since; its pointer must not be cleared.
  if (sInstance == this) sInstance = nullptr;
}

BattleMain* BattleMain::GetInstance() { return sInstance; }

int BattleMain::InitScene() {
  // A scene that is still set up is dropped first, so the new battle never shares objects with the
  // old one.
  m_impl.reset();
  m_calls.clear();
  Vop::SpecConfig::EnableCullingSprite3D(false);
  // Saved before the battle starts fades of its own; ExitScene calls the matching restore.
  run(m_services.saveFadeStates);
  run(m_services.releaseCaches);
  // Assigned before the remaining set-up, because getMenuMan, getMenuPort and pushCommandMenu
  // below all look through m_impl.
  m_impl = std::make_unique<Impl>(m_services);
  Impl& d = *m_impl;
  if (d.shadowMaps != nullptr) {
    d.shadowMaps->Initialize(false);
    d.shadowMaps->SetShadowCamera(d.shadowCamera.get());
    d.root->SetShadowMapManager(d.shadowMaps);
  }
  d.shadowCamera->GetDefaultUpdater().m_distance = kShadowCameraDistance;
  // Set ahead of Btl_Init, so an effect placed while the engine starts already finds the battle's
  // root as its parent.
  SetGfxRoot(d.root.get());
  if (m_services.makeMenuMan) d.menus = m_services.makeMenuMan();
  // Tested after the battle's own menus are made, since getMenuMan prefers those and falls back to
  // the manager in the services.
  if (m_services.makeResultScreen && getMenuMan() != nullptr) {
    d.result = std::make_unique<BattleResult>(getMenuPort(), m_services.makeResultScreen, m_services.makeSkillPick);
  }
  m_impl->characterRes->Init();
  m_characters.Init();
  m_impl->camera->Init();
  m_impl->animCameras->Init();
  // The managers are ready by now, so requests the engine makes of the view while starting find
  // them.
  Btl_Init();
  // Can only turn the choice off: one carried over from earlier stays on if both checks allow it,
  // but it is never switched on here.
  m_randomBattle = m_randomBattle && isCanDefaultRandomBattle() && isCanRandomBattleForSystem();
  pushCommandMenu();
  run(m_services.setUpBlurAndDof, d.camera->GetCurrentCamera(), *d.root);
  // The 3D and sub screens start cleared.
  m_impl->fade->Start(BattleFade::eScreen_Main3D, BattleFade::eFADE_Out, 0, 1);
  // Starting the sub screen's fade also limits its rectangle to the sub area.
  m_impl->fade->Start(BattleFade::eScreen_Sub, BattleFade::eFADE_Out, 0, 1);
  run(m_services.releaseSounds, false);
  return 1;
}

// Returns the engine's answer for the frame, and 0 when there is no battle, when the engine has
// finished, or when a forced exit has faded out. If it is called again after the engine's 0, the
// view still updates but Btl_Main is not run.
int BattleMain::Update() {
  if (!m_impl) return 0;
  Impl& d = *m_impl;
  int r = 0;
  if (!d.ended) {
    r = Btl_Main();
    if (r == 0) d.ended = true;
  }
  // The online transport and the background check, in every battle.
  if (g_battleHooks.exchangeUpdateAllFrame != nullptr) g_battleHooks.exchangeUpdateAllFrame();
  // Read after Btl_Main, so a SetDisp made by the engine takes effect in the same frame. While the
  // display is off, none of the view moves, the fades included.
  if (d.displayed) {
    run(m_services.updateEffects, kFrameSeconds, d.camera->GetCurrentCamera(), getFog());
    // The effect models take the battle's camera and fog, as the characters do.
    if (d.effects) d.effects->update(d.camera->GetCurrentCamera(), getFog());
    m_characters.Update();
    d.map->Update();
    // The animated cameras step before the battle camera, and shadow, depth of field and root
    // follow, so whatever these take from the camera belongs to this frame.
    d.animCameras->Update(kFrameSeconds);
    d.camera->Update();
    d.map->UpdateShadow();
    d.map->UpdateDepthOfField();
    d.root->Update();
    if (d.camera->GetStereo() != nullptr) d.camera->GetStereo()->UpdateMatrix();
    d.shadowCamera->UpdateCameraMatrix();
    if (d.menus) d.menus->update();
    // After the menus: the result reads the gauges as the screen's update left them this frame.
    if (d.result) d.result->Update();
    d.effects2D->Update();
    d.fade->Update();
  }
  // Tested after the fade's step of this frame. A main screen without a fade counts as ended, so a
  // forced exit then finishes at the next test.
  if (d.exitRequested && d.fade->CheckEnd(BattleFade::eScreen_Main)) return 0;
  // An online battle that breaks off is handled once: the exit then runs its fade.
  if (!d.exitRequested && g_battleHooks.onlineBreakOff != nullptr && g_battleHooks.onlineBreakOff()) ForceExitOrder();
  return r;
}

// The order matters throughout: first the engine's loop and the menus, then the engine, then the
// managers' contents, and last the objects. A second call finds no m_impl and does nothing.
void BattleMain::ExitScene() {
  if (!m_impl) return;
  // A battle cut off inside its turn loop still gets the loop's clean-up.
  BmsTerm();
  run(m_services.restoreFadeStates);
  // Goes before popAll, as the result still holds the screen it pushed on these menus.
  m_impl->result.reset();
  if (m_impl->menus) {
    m_impl->menus->popAll();
    m_impl->menus->detach();
    m_impl->menus = nullptr;
  }
  if (Btl_IsEndless()) run(m_services.finalizeBlur);
  run(m_services.stopSubBgm);
  // Needs m_impl alive: only then does SetDisp take the battle's root away from the 3D display,
  // which must happen before the root is released below.
  SetDisp(false);
  m_impl->exitRequested = false;
  // The engine ends while the managers still exist, so its clean-up can still call the view.
  Btl_Term();
  // Every byte the engine registered this battle gets its initial value back.
  m_impl->statics->Clear();
  m_impl->animCameras->Exit();
  m_impl->cameraRes->Exit();
  m_impl->camera->Exit();
  m_characters.Exit();
  m_impl->characterRes->Exit();
  m_impl->effects2D->Clear();
  m_impl->effectData->DestroyLayoutData();
  m_impl->map->Release();
  // The battle's objects go before the passes they drew through, and those before the root.
  Impl& d = *m_impl;
  d.statics.reset();
  d.effectData.reset();
  d.effects2D.reset();
  // Holds the raw pointer to cameraRes it was built with, so it goes first.
  d.animCameras.reset();
  d.cameraRes.reset();
  d.camera.reset();
  d.map.reset();
  d.characterRes.reset();
  d.effects.reset();
  run(m_services.finalizeDof);
  if (d.shadowMaps != nullptr) {
    // The shadow maps outlive the battle, so they must let go of the camera before it is destroyed
    // below.
    d.shadowMaps->SetShadowCamera(nullptr);
    d.shadowMaps->Finalize();
  }
  d.shadowCamera.reset();
  if (d.root->GetDofManager() != nullptr) d.root->SetDofManager(nullptr);
  // Another root may have been set in the meantime; that one is left in place.
  if (m_gfxRoot == d.root.get()) SetGfxRoot(nullptr);
  // Gives up the battle's reference only; the node is destroyed once nobody else holds one.
  d.root = nullptr;
  d.fade.reset();
  m_impl.reset();
  run(m_services.releaseSounds, true);
  run(m_services.releaseCaches);
}

void BattleMain::ForceExitOrder() {
  if (!m_impl) return;
  m_impl->exitRequested = true;
  // With red in the highest byte and alpha in the lowest, 255 is 0x000000FF, opaque black. The
  // fade runs from the current colour over kExitFadeFrames, and Update returns 0 once it has
  // ended.
  m_impl->fade->Start(BattleFade::eScreen_Main, BattleFade::eFADE_Out, 255, kExitFadeFrames);
}

void BattleMain::SetDisp(bool on) {
  // Kept outside Impl too, so IsDisp still answers when no battle is set up. The 3D root changes
  // only during a battle.
  m_disp = on;
  if (m_impl) m_impl->displayed = on;
  if (m_impl) run(m_services.set3DRoot, on ? m_impl->root.get() : nullptr);
  m_calls.push_back(on ? "SetDisp 1" : "SetDisp 0");
}

bool BattleMain::IsDisp() const { return m_disp; }

// The command menus are made again for the new members.
void BattleMain::MnsChangeReset() {
  m_calls.emplace_back("MnsChangeReset");
  // The old menus go first, so the new command menu is not stacked on top of them.
  if (m_impl && m_impl->menus) m_impl->menus->popAll();
  BtlCine_ForgetHud();
  pushCommandMenu();
}

// Set up by the manager on the first shown frame, once the engine has seated the monsters.
void BattleMain::pushCommandMenu() {
  if (!m_impl || !m_impl->menus || !m_services.makeCommandMenu) return;
  // A factory that returns null pushes nothing.
  if (tovix2d::RefPtr<tovix2d::Node> menu = m_services.makeCommandMenu()) m_impl->menus->push(menu);
}

// The battle's own menus come first; without them, or outside a battle, the caller gets the port
// from the services, which may be null.
BattleMenuPort* BattleMain::getMenuPort() const {
  if (m_impl && m_impl->menus) return m_impl->menus.get();
  return m_services.menuMan;
}

Corvane::Menu::Manager* BattleMain::getMenuMan() const {
  BattleMenuPort* menus = getMenuPort();
  return menus != nullptr ? menus->manager() : nullptr;
}

tovix2d::Node* BattleMain::getMenuLayer() const {
  BattleMenuPort* menus = getMenuPort();
  return menus != nullptr ? menus->layer() : nullptr;
}

BattleResult* BattleMain::GetBattleResult() const { return m_impl ? m_impl->result.get() : nullptr; }

bool BattleMain::DestoryBtlCom(int) {
  if (!m_impl) return false;
  // Returns whether the deletion was already recorded: false on the first call of a battle, true
  // on later ones. The flag starts afresh with the next battle's Impl.
  const bool before = m_impl->btlComDeleted;
  m_impl->btlComDeleted = true;
  return before;
}

void BattleMain::recordAlreadyChange() {
  // Lasts for the rest of this battle and is never taken back; a new Impl starts without it.
  if (m_impl) m_impl->changeMade = true;
}

bool BattleMain::isAlreadyChange() const { return m_impl && m_impl->changeMade; }

BattleFade* BattleMain::GetFade() const { return m_impl ? m_impl->fade.get() : nullptr; }
GfxRenderRoot* BattleMain::GetRenderRoot() const { return m_impl ? m_impl->root.get() : nullptr; }

const Vop::Mobile::Base::FogBase* BattleMain::getFog() const { return m_impl ? m_impl->map->GetFog() : nullptr; }

// Like the other getters, returns a borrowed pointer that must not be kept past ExitScene.
Vop::Mobile::Base::CameraBase* BattleMain::GetCurrentCamera() const {
  return m_impl ? m_impl->camera->GetCurrentCamera() : nullptr;
}

BattleCamera* BattleMain::GetCamera() const { return m_impl ? m_impl->camera.get() : nullptr; }

ShadowCamera* BattleMain::GetShadowCamera() const { return m_impl ? m_impl->shadowCamera.get() : nullptr; }

BattleCharacterResManager* BattleMain::GetCharacterResMan() const {
  return m_impl ? m_impl->characterRes.get() : nullptr;
}
BattleMap* BattleMain::GetMap() const { return m_impl ? m_impl->map.get() : nullptr; }
BattleCameraResManager* BattleMain::GetCameraResMan() const { return m_impl ? m_impl->cameraRes.get() : nullptr; }
BattleAnimCameraManager* BattleMain::GetAnimCameraMan() const { return m_impl ? m_impl->animCameras.get() : nullptr; }
BattleStaticVariableManager* BattleMain::GetStaticVariableMan() const {
  return m_impl ? m_impl->statics.get() : nullptr;
}

Battle2DEffectManager* BattleMain::Get2DEfcMan() const { return m_impl ? m_impl->effects2D.get() : nullptr; }
Battle2DEffectData* BattleMain::Get2DEfcData() const { return m_impl ? m_impl->effectData.get() : nullptr; }
Battle2DEffectFactory* BattleMain::Get2DEfcFactory() const {
  return m_impl ? m_impl->effects2DFactory.get() : nullptr;
}
BattleEffectPort* BattleMain::GetEffectMan() const { return m_impl ? m_impl->effects.get() : nullptr; }

bool BattleMain::isCanRandomBattleForSystem() { return Btl_GetBtlType() != 2 && !Btl_IsBtlAuto(); }

bool BattleMain::isCanDefaultRandomBattle() { return BtlDlvr_GetBossFlg() == 0; }

void BattleMain::setCurrentRandomBattle(bool on) {
  // Switching off is always accepted, and a refused switch-on leaves the earlier choice alone. The
  // boss flag is not asked here, only in InitScene: a boss battle starts with the choice off but
  // can still be switched on later.
  if (on && !isCanRandomBattleForSystem()) return;
  m_randomBattle = on;
}

void BattleMain::SetFadeInstant(int screen, int value) {
  m_calls.push_back("SetFadeInstant " + std::to_string(screen) + " " + std::to_string(value));
  // The bits of the value are taken as a colour: 255 is opaque black, and -1 becomes 0xFFFFFFFF,
  // opaque white.
  if (m_impl) m_impl->fade->SetInstant(screen, static_cast<uint32_t>(value));
}

void BattleMain::ReadMap(int map) {
  m_calls.push_back("ReadMap " + std::to_string(map));
  if (!m_impl) return;
  m_impl->map->Read(map);
  // The camera sets follow the map's arrangements.
  m_impl->cameraRes->Init(m_impl->map->LargeCamaraNum());
}

void BattleMain::ReleaseMap() {
  m_calls.emplace_back("ReleaseMap");
  if (m_impl) m_impl->map->Release();
}

BattleCharacter* BattleMain::CreateMonster(int side, int slot, int chrId) {
  // The characters belong to the view and not to Impl, so they can be made and fetched without a
  // battle set up; ExitScene clears them.
  return m_characters.CreateMonster(side, slot, chrId);
}

BattleCharacter* BattleMain::CreateCustomMonster(int side, int slot, const CUSTOMMONSTER_PARAM* param) {
  return m_characters.CreateCustomMonster(side, slot, param);
}

void BattleMain::DeleteMonster(int side, int slot) {
  m_characters.DeleteMonster(side, slot);
}

BattleCharacter* BattleMain::GetMonster(int side, int slot) {
  // Null for an empty place as well as for one outside the table. The view keeps ownership.
  return m_characters.GetMonster(side, slot);
}
