#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleCharacterManager.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMenuPort.h"
#include "BattleView/BattleResult.h"
#include "tovix2d/base/RefPtr.h"

namespace Vop::Mobile {
class ModelBasic;
class RenderNodeMobile;
namespace Base {
class CameraBase;
class FogBase;
}  // namespace Base
}  // namespace Vop::Mobile

class Battle2DEffectData;
class Battle2DEffectFactory;
class Battle2DEffectManager;
class BattleAnimCameraManager;
class BattleCamera;
class DofManager;
class BattleEffectPort;
class BattleCameraResManager;
class BattleCharacterResManager;
class GfxRenderRoot;
class ShadowCamera;
class ShadowMapManager;
class BattleMap;
class BattleStaticVariableManager;
namespace Resource {
class Manager;
}
namespace Corvane::Menu {
class Manager;
}

// The battle scene object: between InitScene and ExitScene it owns the battle's view (fade,
// character resources, map, the registry of the engine's static bytes) and runs the battle
// engine once a frame. The engine reaches the view only through its getters, which answer null
// outside a battle.
class BattleMain {
public:
  // What the game lends the view for every battle; any member may be null.
  struct Services {
    BattleFadeScreen* fadeMain = nullptr;
    BattleFadeScreen* fadeSub = nullptr;
    BattleFadeScreen* fadeMain3D = nullptr;
    // The part of the screen below the 3D view.
    BattleScreenArea subArea;
    Resource::Manager* resources = nullptr;
    // The game's one shadow map; none gives a view without shadows.
    ShadowMapManager* shadowMaps = nullptr;
    // The width over the height of the 3D view; the battle camera's lens follows it.
    float viewAspect = 1.0f;
    // Puts the shown battle's root in the scene's 3D layer; null takes it out.
    std::function<void(Vop::Mobile::RenderNodeMobile* root)> set3DRoot;
    // The sound player and the custom monster's model live above the view: the game hands
    // them in. Without them motions play silent and custom monsters are not drawn.
    std::function<void(const MOTPRM* prm, int frame)> playMotionSound;
    // A custom monster's coloured model (autoreleased) with its parts 0 to 4, 0 the model
    // itself and 4 the effect; null when the base does not load.
    using CustomParts = std::array<Vop::Mobile::ModelBasic*, 5>;
    std::function<Vop::Mobile::ModelBasic*(const CUSTOMMONSTER_PARAM* param, CustomParts& parts)> makeCustomModel;
    // The game's managers above the view, run at the steps of set-up, frame and tear-down;
    // an empty one is skipped.
    std::function<void()> saveFadeStates;
    std::function<void()> restoreFadeStates;
    // Drops cached resources nothing holds.
    std::function<void()> releaseCaches;
    // Releases the non-resident sound data; at the end of a battle the resident bank is
    // loaded again when it is missing.
    std::function<void(bool battleEnd)> releaseSounds;
    std::function<void()> stopSubBgm;
    // Blur with the battle camera, depth of field handed to the root.
    std::function<void(Vop::Mobile::Base::CameraBase* camera, GfxRenderRoot& root)> setUpBlurAndDof;
    std::function<void()> finalizeBlur;
    // On also clears the blur's texture.
    std::function<void(bool on)> setBlurEnable;
    std::function<void()> finalizeDof;
    std::function<void(DofManager* dof, float alpha)> updateDepthOfField;
    // The effect manager: a frame, and a world effect started (its handle, -1 when none) and
    // ended with its resource.
    std::function<void(float dt, Vop::Mobile::Base::CameraBase* camera, const Vop::Mobile::Base::FogBase* fog)>
        updateEffects;
    std::function<int(int id, Vop::Mobile::RenderNodeMobile* root, Vop::Mobile::Base::CameraBase* camera)>
        startWorldEffect;
    std::function<void(int id, int handle)> endWorldEffect;
    // The scene-file forms of the 2D effects; none shows no overlays.
    std::shared_ptr<Battle2DEffectFactory> effects2D;
    // Makes the battle's 3D effect manager at each set-up; none places no effects.
    std::function<std::unique_ptr<BattleEffectPort>()> makeEffects;
    // One frame of the window-message engine, which lives with the application frame.
    std::function<void()> stepMessages;
    // Direct drawing of expanded text at a screen position in a message colour, by that
    // engine's drawer; the drawing result. None draws nothing (0).
    std::function<int(int x, int y, int colour, const char16_t* text)> drawDirect;
    // The visible part of the 3D view, where pop-ups stay; none is the base screen.
    std::function<BattleScreenArea()> visible3D;
    // Makes the battle's HUD menu manager at each set-up, already on the HUD layer: the stack
    // of the battle's menus (the command menus on top during command input).
    std::function<std::unique_ptr<BattleMenuPort>()> makeMenuMan;
    // A fixed stack used when none is made (tests, a host without menus).
    BattleMenuPort* menuMan = nullptr;
    // Makes the command menus of a fight, pushed on the HUD menu manager at set-up and again
    // for each new fight in the scene; none leaves the turns to the scripted command input.
    BattleResult::MenuMaker makeCommandMenu;
    // The result screen of a won battle and the skill point pick, menus above the view.
    // Without a screen maker a victory hands out its rewards without a result screen.
    BattleResult::MenuMaker makeResultScreen;
    BattleResult::MenuMaker makeSkillPick;
    // The question whether a monster that got up may join: a message box over the battle with
    // message (group, file, number) and the buttons yes and no; `answer` gets 1 for yes and 2
    // for no. The box closes when the returned handle is let go. None answers no at once.
    std::function<std::shared_ptr<void>(int group, int file, int number, std::function<void(int)> answer)> askJoin;
    // What follows a monster's joining (its name, then its place in party, standby or farm) on
    // the battle's menus: a step run once a frame, true when over. None leaves the monster
    // among the kept monsters.
    std::function<std::function<bool()>(uint32_t uid, Corvane::Menu::Manager* menus)> makeJoinSequence;
    // The upper layout manager: a layout file loaded (its handle, 0 for none) and unloaded.
    std::function<uint32_t(const char16_t* path)> loadLayout;
    std::function<void(uint32_t handle)> unloadLayout;
  };

  BattleMain();
  virtual ~BattleMain();
  BattleMain(const BattleMain&) = delete;
  BattleMain& operator=(const BattleMain&) = delete;

  // The scene object in use, or null (the auto battle runs the engine without one).
  static BattleMain* GetInstance();
  void SetServices(const Services& services) { m_services = services; }
  const Services& GetServices() const { return m_services; }

  int InitScene();
  // This frame's engine value; 0 once the battle has ended or an ordered exit has faded out.
  int Update();
  void ExitScene();
  // Fades the main screen to black over 10 frames and ends the battle scene after it.
  void ForceExitOrder();

  void SetDisp(bool on);
  bool IsDisp() const;
  void MnsChangeReset();
  bool isinitialized() const { return m_impl != nullptr; }
  // False on the first call of a battle, true on every later one.
  bool DestoryBtlCom(int unused);
  void recordAlreadyChange();
  bool isAlreadyChange() const;

  BattleFade* GetFade() const;
  BattleCharacterResManager* GetCharacterResMan() const;
  BattleMap* GetMap() const;
  BattleCamera* GetCamera() const;
  BattleCameraResManager* GetCameraResMan() const;
  BattleAnimCameraManager* GetAnimCameraMan() const;
  BattleStaticVariableManager* GetStaticVariableMan() const;
  Battle2DEffectManager* Get2DEfcMan() const;
  Battle2DEffectData* Get2DEfcData() const;
  // Null outside a battle and when the game gave none.
  Battle2DEffectFactory* Get2DEfcFactory() const;
  BattleEffectPort* GetEffectMan() const;
  // The battle's HUD menu manager, else the fixed stack the game gave; null when neither.
  Corvane::Menu::Manager* getMenuMan() const;
  // The same stack as the view drives it.
  BattleMenuPort* getMenuPort() const;
  // The node the battle's menus hang on (the HUD layer), null without menus.
  tovix2d::Node* getMenuLayer() const;
  // The result of a won battle, made at set-up when the game gave a result screen and a menu
  // manager; null otherwise.
  BattleResult* GetBattleResult() const;
  BattleScreenArea GetVisible3DRect() const {
    return m_services.visible3D ? m_services.visible3D() : BattleScreenArea{0.0f, 0.0f, 750.0f, 1334.0f};
  }
  void StepMessages() {
    if (m_services.stepMessages) m_services.stepMessages();
  }

  bool isCurrentRandomBattle() const { return m_randomBattle; }
  static bool isCanRandomBattleForSystem();
  static bool isCanDefaultRandomBattle();
  // Setting it fails while the battle may not have random battles; clearing always works.
  void setCurrentRandomBattle(bool on);

  void SetFadeInstant(int screen, int value);
  void ReadMap(int map);
  void ReleaseMap();
  // The engine's calls, kept by side and slot: they go to the character manager.
  BattleCharacterManager& GetCharacterManager() { return m_characters; }
  BattleCharacter* CreateMonster(int side, int slot, int chrId);
  BattleCharacter* CreateCustomMonster(int side, int slot, const CUSTOMMONSTER_PARAM* param);
  void DeleteMonster(int side, int slot);
  BattleCharacter* GetMonster(int side, int slot);
  // The battle's 3D root, or none before the 3D view is made. Not owned: the scene render tree
  // holds it as its 3D layer.
  Vop::Mobile::RenderNodeMobile* GetGfxRoot() const { return m_gfxRoot; }
  // The root the set-up made, null outside a battle.
  GfxRenderRoot* GetRenderRoot() const;
  ShadowCamera* GetShadowCamera() const;
  void SetGfxRoot(Vop::Mobile::RenderNodeMobile* root) { m_gfxRoot = root; }
  // The stage's fog, null without a stage.
  const Vop::Mobile::Base::FogBase* getFog() const;
  // The camera the 3D view is drawn with, null before one is set.
  Vop::Mobile::Base::CameraBase* GetCurrentCamera() const;

  // What the engine asked, in order ("SetDisp 1", "ReadMap 3" ...): the host's trace.
  const std::vector<std::string>& Calls() const { return m_calls; }

private:
  void pushCommandMenu();

  class Impl;
  std::unique_ptr<Impl> m_impl;
  bool m_randomBattle = false;
  Services m_services;
  std::vector<std::string> m_calls;
  BattleCharacterManager m_characters;
  bool m_disp = false;
  Vop::Mobile::RenderNodeMobile* m_gfxRoot = nullptr;
};
