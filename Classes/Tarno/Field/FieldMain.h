#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Corvane/Menu/Manager.h"
#include "Tarno/Field/FieldBackGroundThread.h"
#include "Tarno/Field/FieldBattleDlvr.h"
#include "Tarno/Field/FieldEncountEffect.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldInit.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tarno/Field/FieldPlayer.h"
#include "Tarno/Field/FieldSchemeManager.h"
#include "Tarno/Field/FieldTaskManager.h"
#include "Tarno/Field/FieldTrophyWindow.h"

class MessageWindow;
class FloatingWindow;
class GfxRenderRoot;
class ShadowCamera;
class FieldFloorData;
class FieldCameraEffects;
class FieldEffectManager;
class FieldKeyProcess;
class FieldItemManager;
class FieldNpcData;
class FieldObjectManager;
class FieldMonster;
class FieldSound;
class FieldObject;
class ScriptFieldControl;
class ScriptWorldControl;
struct FLD_INFO;
namespace Vop::Mobile {
class RenderNodeMobile;
namespace Base {
class FogBase;
}
}  // namespace Vop::Mobile

namespace Corvane {
class SequenceAfterMonsterJoin;
namespace Field {
class PlayerNameInput;
namespace Menu {
namespace Top {
class Main;
}
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane

class FieldResManager;
class FieldMonsterHitParam;
class MenuPlaneU;
class MenuPlaneL;
class FieldMonsterGenerator;
class FieldItemGenerator;
class FieldSchemeManager;
class FieldExtraGenerator;
class FieldGimmickGenerator;
class FieldForeignMasterGenerator;
class FieldMap;
class FieldMapHit;
class FieldTeraManager;
class FieldTrophyWindow;
class FieldMeteorStream;

// The field controller. It builds the field by levels (0 resident, 1 stage, 2 map, 3 floor and
// area, 4 display) from its task list and releases down to the level an exit keeps.
// Its methods live by concern: FieldMain.cpp the frame, the scene's build, exit and return and
// the stop of the parts; FieldMainConnect.cpp its members' links; FieldMainStage.cpp the stage
// and map levels; FieldMainEncount.cpp the encounter and the return from battle;
// FieldMainEndContents.cpp the post-game stages; FieldMainDisplay.cpp the talk window, the top
// menu and the fades; FieldMainBgm.cpp the music; FieldMainChange.cpp and FieldMainScene.cpp
// the changes of map, stage and scene; FieldMainSub.cpp the stealth, time, weather and
// performance sub-states; the other FieldMain*.cpp the scripts' links, shops, items, gimmicks,
// monsters, the player's targets and the giant monster.
class FieldMain {
public:
  static constexpr int32_t kStateReturn = 0;
  static constexpr int32_t kStateBuild = 1;
  static constexpr int32_t kStateFirst = 2;
  static constexpr int32_t kStateRunning = 3;
  static constexpr int32_t kStateExit = 4;

  // The task slots, in member order; -1 when the task is absent.
  enum eTASK : int32_t {
    TASK_RES_MAN, TASK_MONSTER_GEN, TASK_ITEM_GEN, TASK_ITEM_MAN, TASK_SCHEME_MAN, TASK_EXTRA_GEN,
    TASK_GIMMICK_GEN, TASK_MASTER_GEN, TASK_MAP, TASK_CAMERA, TASK_INPUT, TASK_OBJ_MAN, TASK_NAVI_MAP,
    TASK_TERA_MAN, TASK_TROPHY_WINDOW, TASK_METEOR_STREAM, TASK_KEY_PROCESS, TASK_NUM
  };

  // -1 running, 0 full stop, 1 hold with the field still animating.
  enum eSTOP : int32_t { eSTOP_NONE = -1, eSTOP_ALL = 0, eSTOP_HOLD = 1 };
  // Keep level in the high half (what stays built), next scene in the low half (-1 none).
  using FieldExit = int64_t;
  static FieldExit MakeExit(int32_t keepLevel, int32_t scene) {
    return static_cast<FieldExit>((static_cast<uint64_t>(static_cast<uint32_t>(keepLevel)) << 32) |
                                  static_cast<uint32_t>(scene));
  }
  static int32_t ExitKeepLevel(FieldExit exit) { return static_cast<int32_t>(static_cast<uint64_t>(exit) >> 32); }
  static int32_t ExitNextScene(FieldExit exit) { return static_cast<int32_t>(static_cast<uint32_t>(exit)); }

  // Where the field was, kept to come back to the same place after a scene that released it.
  struct StoredFieldState {
    int32_t world = -1;
    int32_t keyUid = -1;
    // Valid from 0 to below the number of map keys.
    int32_t mapId = 0;
    float time = 0.0f;
    float fixedTime = 0.0f;
    float weatherWait = 0.0f;
    int32_t weather = 0;
    float pos[3] = {0.0f, 0.0f, 0.0f};
    float dir = 0.0f;
    float cameraAngle = 0.0f;
    int32_t decayLevel = 0;
    int32_t rangeBgm = -1;
    uint8_t stealth = 0;
    int32_t seed = -1;
  };

  FieldMain();
  virtual ~FieldMain();
  FieldMain(const FieldMain&) = delete;
  FieldMain& operator=(const FieldMain&) = delete;

  void InitStaticData();
  void ExitStaticData();
  // One field frame: below 0 stay, else the code of the next scene.
  int Update();
  // Leaves the field at once.
  void ForceExit();
  void OpenTopMenu();
  void CloseTopMenu();
  // Ends the field at the next Update with the pending exit value.
  void SetSeqExit() { mState = kStateExit; }
  // The exit a change operation asks for; taken by the next exit.
  void SetNextExit(FieldExit exit) { m_exitNext = exit; }
  FieldExit GetNextExit() const { return m_exitNext; }
  FieldExit GetLastExit() const { return m_exitLast; }
  int32_t GetInitLevel() const { return m_initLevel; }
  // The records the current build uses.
  const FieldInit::StageInit& GetStageInit() const { return m_stageInit; }
  const FieldInit::MapInit& GetMapInit() const { return m_mapInit; }
  int32_t GetTaskSlot(eTASK task) const { return m_taskSlot[task]; }
  // The task in the slot, or none while the slot is empty.
  FieldTask* GetTask(eTASK task) const;
  // For the field's own tests: a task of the caller's making in its slot, and the current floor.
  void SetTaskForTest(eTASK task, std::unique_ptr<FieldTask> t) { m_taskSlot[task] = m_taskManager->Add(std::move(t)); }
  void SetFloorDataForTest(std::unique_ptr<FieldFloorData> floor);
  FieldResManager* GetResMan() const;
  // Null-safe: the navigation map exists only when the top menu existed at the stage build.
  FieldTask* GetNaviMap() const { return GetTask(TASK_NAVI_MAP); }
  bool IsTopMenuOpen() const { return m_topMenuOpen; }
  // The field's top menu when one is open.
  Corvane::Field::Menu::Top::Main* getFieldTop() const { return m_fieldTop.get(); }
  // The screen was tapped anywhere during this frame.
  bool isTouchedAnywhereScreen() const;
  // A display handed in without opening the top menu (menus shown over a bare field).
  void setFieldTop(tovix2d::RefPtr<Corvane::Field::Menu::Top::Main> top);

  // Field state.
  void Store_FieldState();
  // Either record may be none; nothing changes while the stored map is not valid.
  void Restore_FieldState(FieldInit::StageInit* stage, FieldInit::MapInit* map) const;
  const StoredFieldState& GetStoredFieldState() const { return m_stored; }
  // Writes the save's field block; unless forced, nothing on category-10 maps, in end-contents
  // worlds or in the free-battle scene.
  void Export(FLD_INFO* info, bool force);
  // The next build starts from the block.
  void Import(const FLD_INFO* info);
  void ChangeByFieldInfo(const FLD_INFO* info);
  // Rebuilds the field from a kept copy of the save and the exported field state.
  void ChangeForChangedGraphicsSetting();
  void ReturnToField_FromNetworkLobby();
  bool IsApplySaveData() const { return m_applySaveData != 0; }
  // The stop mode the fade-in sub-state ends in.
  void SetFadeInStopMode(int32_t mode) { m_fadeInStopMode = mode; }
  int32_t GetFadeInStopMode() const { return m_fadeInStopMode; }
  // True while the display build's fade-in runs.
  bool IsFadeinWait() const { return m_subState && m_subId == kSubFadeInWait; }
  // Battle.
  FieldBattleDlvr& GetBattleDlvr() { return m_battleDlvr; }
  // Applies the battle's result after the return.
  void ReturnBattle();
  void KeyQuestExit(bool defeat);
  // Puts the field BGM aside: stopped and remembered, or paused; the pop brings it back.
  void BgmStopPush(bool stop);
  void BgmStopPop();
  // The next stage build enters the save's first end-contents key.
  void setEndContentsKey();
  // A post-game key on its last floor (the stage count at least the total minus one).
  bool EndContentsLastStage() const;
  // What the encounter transition takes of the field: camera, player, blur, fades and sound.
  FieldEncountEffect::Services EncountEffectServices() const;
  // Remembered for its join event only when none waits.
  void SetTamedFieldMonster(FieldMonster* monster) {
    if (m_tamedMonster == nullptr) m_tamedMonster = monster;
  }
  FieldMonster* GetTamedFieldMonster() const { return m_tamedMonster; }
  // A stage change leaves its block for the first frame in which no script runs.
  void SetBeforeStageEvent() { m_beforeStageEvent = 1; }
  // The next stage build reuses the key in use.
  void SetKeepKey(bool keep) { m_keepKey = keep ? 1 : 0; }
  // Keeps the reservation of event flag 631 for one build.
  void SetKeepAutoSaveFlag(bool keep) { m_keepAutoSaveFlag = keep ? 1 : 0; }
  int32_t GetFineCount() const { return m_fineCount; }
  void SetFineCount(int32_t count) { m_fineCount = count; }
  FieldKeyProcess* GetKeyProcess() const;
  // The key in use is a custom, end-contents or network key.
  bool IsQuestKeyWorld() const;

  // On show a fresh demo menu manager goes on the HUD; on hide it leaves the tree but stays.
  void SetVisibleDemoUI(bool visible);
  bool isVisibleDemoUI() const { return m_visibleDemoUI; }
  FieldPlayer* GetPlayer() const { return mpPlayer.get(); }
  FieldInput* GetInput() const { return mpInput.get(); }
  // May be none.
  FieldCamera* GetCamera() const { return mpCamera.get(); }
  // Only a change of mode acts: entering 0 drops the hold depth, entering 1 raises it by one.
  void Stop(int32_t mode);
  // The hold of sub-states and messages: raises the depth only from another mode.
  void EnterHold();
  // Ends every hold and the screenshot pause.
  void ReleaseHold();
  // A full stop (true) or running (false); the field parts stay paused while the navigation
  // map holds its pause.
  void Pause(bool flag);
  void Pause_update();
  void Pause_navi(bool flag);
  bool IsPause_navi() const { return m_naviPause != -1; }
  // -1 none; 0 pauses like a full stop.
  void ScreenShotMode(int32_t mode);
  int32_t GetScreenShotMode() const { return m_screenshotMode; }
  // The step a change operation leaves for the running frame; it runs once a frame until it
  // answers true.
  using SubState = std::function<bool()>;
  void SetSubState(SubState step) {
    m_subState = std::move(step);
    m_subStep = 0;
    m_subId = 0;
  }
  bool HasSubState() const { return static_cast<bool>(m_subState); }
  int32_t m_subStep = 0;
  // Frames of free play: nothing held the field.
  int32_t GetPlayCount() const { return m_playCount; }
  // The scene the field went to; read by the return.
  void SetNextScene(int32_t scene) { m_nextScene = scene; }
  // The environment's first fog, none when it has none.
  template <typename Fogs>
  static auto FirstFog(const Fogs& fogs) -> decltype(&*fogs.begin()) {
    return fogs.empty() ? nullptr : &*fogs.begin();
  }
  // The first fog of the map's environment, none without a map, environment or fog.
  const Vop::Mobile::Base::FogBase* GetEnvFog() const;
  // The most frames a block that the build runs to its end may take.
  static constexpr int kScriptLoopBound = 100000;
  int32_t GetStopMode() const { return m_stopMode; }
  int32_t GetStopCount() const { return m_stopCount; }
  FieldTaskManager* GetTaskManager() const { return m_taskManager.get(); }
  // The background loader lives from the stage build to the stage exit.
  FieldBackGroundThread* GetBackGround() const { return m_backGround.get(); }
  void CreateBackGround();
  void DeleteBackGround();
  // How a frame end sleeps while the loader exists; tests record it instead.
  using Sleeper = std::function<void(int milliseconds)>;
  static void SetSleeper(Sleeper sleeper);
  // The index names a task of the list.
  bool IsTaskActive(int index) const { return index >= 0 && index < m_taskManager->Size(); }
  // Opens the talk window and holds the field until the player has read it.
  void OpenMsgWindow(const uint8_t* text);
  // Closes an open window first; false without a window.
  bool ForceOpenMsgWindow(const uint8_t* text);
  // False without a window or while it is open.
  bool OpenNonActiveMsgWindow(const uint8_t* text);
  bool IsMsgHold() const { return m_msgHold != 0; }
  // Field fades over 20 frames. FadeIn always clears the 3D fade, with screens the main and sub
  // fades too; FadeOut acts only with screens. The last flags have no effect.
  void FadeIn(bool screens, bool unused = false);
  void FadeOut(uint32_t colour, bool screens, bool unused = false);
  // False when neither screen is asked for.
  bool IsFadeEnd(bool main, bool sub) const;
  void UpdateFade();
  // A weighted random index; 0 when no weight is positive.
  static int32_t NextRandom(const float* weights, int count);
  void setReserveAutoSave(bool reserve) { m_reserveAutoSave = reserve ? 1 : 0; }
  // Any call reserves: a continuing save is never cancelled this way.
  void setReserveAutoSaveContinue(bool) { m_reserveAutoSaveContinue = 1; }
  bool isReserveAutoSave() const { return m_reserveAutoSave != 0; }
  bool isReserveAutoSaveContinue() const { return m_reserveAutoSaveContinue != 0; }
  // The input task is in the list: true while the display is built.
  bool IsInputTaskActive() const { return IsTaskActive(m_taskSlot[TASK_INPUT]); }
  // The key in use is a custom or end-contents key whose quest has that mission type.
  bool IsQuestPerformed(int missionType) const;
  // The stealth the player should have differs from the player's.
  bool IsNeedChangeStealth() const;
  // What the clock and weather hear of this frame: it stands still in a demo, out of player
  // control, while the player acts, while an item opens and while a roaming master acts.
  FieldEnvironment::FrameInfo EnvironmentFrame() const;
  // The icon points of the navigation map: the place's, the objects' and the key quest's goal.
  void naviMarkers(const FieldNaviMap& map, std::vector<FieldNaviMap::Marker>* out) const;
  void SetWantStealth(bool stealth) { m_wantStealth = stealth ? 1 : 0; }
  bool IsWantStealth() const { return m_wantStealth != 0; }
  bool IsToramanaCheck() const { return m_toramanaCheck != 0; }
  // Set when a key world's stage is entered; the player's key-quest start clears it and hands
  // over the number of arrival points of the key's section.
  bool IsKeyStart() const { return m_keyStart != 0; }
  int32_t GetKeyStartPointCount() const { return m_keyStartPoints; }
  // The Toramana end: the frame's check, its condition and its action.
  void CheckToramanaOver();
  bool ToramanaOverAble() const;
  void ToramanaOver();
  // The player's walk used up the protected distance.
  void SetToramanaWalkOver();
  // The blur and the depth of field over the field camera's view; nothing without a camera.
  void initializeBlur();
  void initializeDof();
  // Reads the event script of the current map when the map has a key.
  void SetScriptRead();
  // The field's lower message window, from the stage build to the stage exit.
  FloatingWindow* GetFloatingWindow() const { return m_floatingWindow.get(); }
  // The field's 3D root and its shadow camera, from the stage build to the stage exit.
  GfxRenderRoot* GetRenderRoot() const { return m_renderRoot.get(); }
  ShadowCamera* GetShadowCamera() const { return m_shadowCamera.get(); }
  // Attach or detach the render root as the scene render tree's 3D root.
  void AddRenderTree();
  void RemoveRenderTree();
  // The field's effects, from the stage build to the stage exit.
  FieldEffectManager* GetEffectManager() const { return m_effectManager.get(); }
  // The floor data of the current map, from the stage build to the stage exit.
  FieldFloorData* GetFloorData() const { return m_floorData.get(); }
  FieldObjectManager* GetObjMan() const;
  FieldItemManager* GetItemMan() const;
  // The tasks of their slots; none while the slot is empty.
  FieldMonsterGenerator* GetMonsterGen() const;
  FieldItemGenerator* GetItemGen() const;
  FieldSchemeManager* GetSchemeMan() const;
  FieldExtraGenerator* GetExtraGen() const;
  FieldGimmickGenerator* GetGimmickGen() const;
  FieldForeignMasterGenerator* GetMasterGen() const;
  FieldMap* GetMap() const;
  // The map's hit mesh; none without a map or while the map has no floor.
  FieldMapHit* GetMapHit() const;
  FieldTeraManager* GetTeraMan() const;
  FieldTrophyWindow* GetTrophyWindow() const;
  FieldMeteorStream* GetMeteorStream() const;
  // The monsters' hit offsets and the NPC parameters, from the stage build to the stage exit.
  const FieldMonsterHitParam* GetMonsterHitParam() const { return m_monsterHitParam.get(); }
  const FieldNpcData* GetNpcData() const { return m_npcData.get(); }
  // The grey planes of the older menus; script commands set them up, the stage exit deletes them.
  void SetMenuPlanes(std::unique_ptr<MenuPlaneU> upper, std::unique_ptr<MenuPlaneL> lower);
  MenuPlaneU* GetMenuPlaneU() const { return m_planeU.get(); }
  MenuPlaneL* GetMenuPlaneL() const { return m_planeL.get(); }
  // The hold depth is above 0 or a script runs.
  bool IsStopWait() const;
  // True unless a warp or the fade-out of a change plays.
  bool IsEndWarpEffect() const {
    return !(m_subState && (m_subId == kSubFadeOutWait || m_subId == kSubWarp));
  }
  // The player, or none while the object manager is not in the list.
  FieldPlayer* GetSafePlayer() const { return m_taskSlot[TASK_OBJ_MAN] == -1 ? nullptr : mpPlayer.get(); }
  // The NPC loops of the object manager.
  void RenewNpcResource();
  void PreDeleteNpcResource();
  void DeleteNpcResource();
  void SetAreaEnteredFlg(int mapId);
  // Developer output; the game shows none.
  void DebugPrint() const {}
  void DebugDump() const {}
  // The encounter transition into a battle runs.
  // The bar transition is not among them.
  bool IsDuringEncountWait() const {
    return m_subState && (m_subId == kSubEncountNon || m_subId == kSubEncountZoom || m_subId == kSubEncountRotate);
  }
  // Starts the hand-over to a battle: the field exits with keep level 3 and scene 0 once the
  // encounter transition has played.
  void ChangeBattle(bool stopBgm, bool allowAuto);
  // Installs the transition step of a transition kind.
  void SetEncountSubFunc(int32_t kind);
  // Re-enters the field after a demo.
  void ChangeField();
  // Enters a demo: the demo scene starts at once and clears the flag when it hands back to the
  // field. The title's form only marks the field as in a demo.
  void ChangeDemo();
  void ChangeDemo_Title();
  // The field's 3D root, or none while the field has no 3D view. Not owned: the scene render
  // tree holds it as its 3D layer.
  Vop::Mobile::RenderNodeMobile* GetGfxRoot() const { return mpGfxRoot; }
  void SetGfxRoot(Vop::Mobile::RenderNodeMobile* root) { mpGfxRoot = root; }

  // The field's talk window, from the stage build to the stage exit.
  MessageWindow* GetMessageWindow() const { return mpMessageWindow.get(); }
  // The field's new-style menu managers, normal and over the demo overlay; none until made.
  Corvane::Menu::Manager* getMenuManager() const { return mMenuManager.get(); }
  Corvane::Menu::Manager* getDemoUIMenuManager() const { return mDemoUIMenuManager.get(); }
  // Opens the shop or service of a script's shop index (5: the farm member list): a menu over
  // the field or another scene. The script's menu wait ends when it has closed.
  void ChangeShop(int32_t index);
  // Scene entries of the shop table: 2, 3, 4, 12 open menus, 21 the custom monster maker, 23 the
  // automatic breeding; any other ends the menu wait at once.
  void ChangeSceneShop(int32_t next);
  // Opens the menu of a field shop kind over the field; a kind without a menu opens nothing.
  void ChangeFieldShop(int32_t kind);
  // The wait step of a shop: true once its menu has closed.
  bool SubShopWait();
  // Scene shop 23: holds the field, then leaves for the automatic-breeding confirmation scene.
  bool SubAutoCoupling();
  void CloseShop() { mShopKind = -1; }
  bool IsShopMode() const { return mShopKind >= 0; }
  int32_t GetShopKind() const { return mShopKind; }
  // Fades out and leaves the field for the free battle scene; the shop ends with it.
  void ChangeVirtualBattle();
  // Scene exits: each sets the pending exit and the step that leaves the field.
  void ChangeTitle(bool fade);
  void ChangeLibrary(bool stay);
  // Keeps the whole field built: scene 5 on success, 6 on failure.
  void ChangeMissionResult(bool success);
  void changeAnybodyBattle();
  void changeBluetoothBattle();
  void changeBluetoothTrade();
  // Heals and saves the party's parameters, then warps to the lobby map within the stage.
  void ChangeNetworkLobby(bool warp);
  void ChangeCross(bool) {}
  // The player's name input. The older menus have no lower menu 56 to show it: the name edit
  // screen runs on the join's manager instead, the field held until it closes.
  void ChangePlayerNameInput();
  // Waits for the hero's name edit screen to close, then lets the script go on.
  bool SubPlayerNameInputWait();
  Corvane::Field::PlayerNameInput* GetPlayerNameInput() const { return m_nameInput.get(); }
  // A kept monster joins: with a name to enter, or with its name fixed. The script's menu wait
  // ends when the join's screens have closed; a uid of no kept monster ends it at once.
  void ChangeMonsterJoin(uint32_t monsterIndex);
  void ChangeMonsterNameFixJoin(uint32_t monsterIndex);
  bool SubMonsterJoinWait();
  Corvane::SequenceAfterMonsterJoin* GetJoinSequence() const { return m_joinSequence.get(); }
  int32_t GetNextScene() const { return m_nextScene; }
  // The scenario skip to target 0-5 (another value keeps the last one): the next stage records of
  // the target's map, event bit flag 1282, and the target remembered for the scenario skip scene.
  void ChangeFastAdventureDodoz(int32_t kind);
  int32_t GetFastAdventureKind() const { return m_fastAdventureKind; }
  // Back to the home map "MAA24" from a key world or a scenario skip: the next stage records,
  // the party healed and event bit flag 610.
  void ReturnToHome_FromWonderDoor();

  int32_t mState = kStateBuild;
  uint8_t mDemoFlag = 0;
  std::unique_ptr<MessageWindow> mpMessageWindow;
  tovix2d::RefPtr<Corvane::Menu::Manager> mMenuManager;
  tovix2d::RefPtr<Corvane::Menu::Manager> mDemoUIMenuManager;
  int32_t mShopKind = -1;
  // Menus on the shop's manager before its push; the shop has closed when no more are left.
  int32_t m_shopBaseCount = 0;
  bool m_shopOnDemoManager = false;
  int32_t m_fastAdventureKind = 0;
  std::unique_ptr<Corvane::SequenceAfterMonsterJoin> m_joinSequence;
  std::unique_ptr<Corvane::Field::PlayerNameInput> m_nameInput;
  // Used at the next stage start.
  FieldInit::StageInit mNextStageInit;
  FieldInit::MapInit mNextMapInit;
  float mCurrentTime = 0.0f;
  float mCurrentWeather[2] = {0.0f, 0.0f};
  std::unique_ptr<FieldPlayer> mpPlayer;
  std::unique_ptr<FieldInput> mpInput;
  std::unique_ptr<FieldCamera> mpCamera;
  // The key world in use; none outside key worlds.
  std::unique_ptr<FieldKey> mpFieldKey;
  Vop::Mobile::RenderNodeMobile* mpGfxRoot = nullptr;

private:
  // The giant-monster manager with its links to this field (FieldMainTera.cpp).
  std::unique_ptr<FieldTeraManager> MakeTeraManager();
  class ProgressInputter;
  static constexpr int32_t kSubOther = 0;
  static constexpr int32_t kSubFadeInWait = 1;
  static constexpr int32_t kSubFadeOutWait = 2;
  static constexpr int32_t kSubEncountNon = 3;
  static constexpr int32_t kSubEncountZoom = 4;
  static constexpr int32_t kSubEncountRotate = 5;
  static constexpr int32_t kSubEncountBar = 6;
  static constexpr int32_t kSubWarp = 7;
  // A change's wait without a fade of its own: no warp plays in it.
  static constexpr int32_t kSubNoFadeOutWait = 8;
  void ConnectBattleDlvr();
  bool SubEncountWaitNon();
  bool SubEncountWait(int32_t effectKind);
  void MonsterDetach();
  void EncountEffectEndProc();
  void SetSub(int32_t id, SubState step) {
    SetSubState(std::move(step));
    m_subId = id;
  }
  bool SubFadeOutWait(bool fadeOut);
  // The end of a post-game floor on leaving it by a fade or a warp.
  void FinishEndContentsOnExit();
  bool SubFadeOutWaitBoth();
  bool SubNoFadeOutWait();
  bool SubFadeInWait();
  void EndFrame();
  bool InitScene();
  int32_t ExitScene();
  bool ReturnScene();
  void ReturnSceneSteps();
  void FirstFrameCheck();
  void RunningFrame(bool firstFrame);
  void NextInitParam();
  // Lends the script manager the player, input, message window and running state.
  void ConnectScript();
  // Lends the item generator, the item manager and the items the stage and the running field.
  void ConnectItems();
  // Lends the master generator the objects, the NPC models, the key and the player.
  void ConnectMasters();
  // The box a monster's item leaves after a won battle, from the battle hand-over.
  void PlaceItemsAfterBattle();
  // The monster generator's side of the item points and the roaming masters.
  void ConnectMonsterLinks();
  // Lends the camera the player, the running state, the map's collision and the render root.
  void ConnectCamera();
  // Lends the input the display, player, camera and the field's states.
  void ConnectInput();
  // Lends the player the places, the script manager's mines, the camera and the field's states.
  void ConnectPlayer();
  void ConnectPlayerPlaces();
  void ConnectPlayerTargets();
  // Lends the NPCs the running script, the search input aimed at them and the talk script.
  void ConnectNpcs();
  // Lends the gimmicks the 3D fade, the player's whirlpool flag and map change, the last
  // battle's enemies, the monster generator and the giant monster's position.
  void ConnectGimmickField(FieldGimmickGenerator& gen);
  // Runs the script processor until the block ends, at most kScriptLoopBound frames.
  void RunScriptToEnd(const char* what);
  void PauseParts(bool pause);
  void InitResident();
  void ExitResident();
  void BuildStage();
  void EnterEndContentsProgress();
  void UpdateEndContentsStage();
  void ChooseEndContentsArrival();
  void BuildMap();
  void BuildFloorAndArea();
  void BuildDisp();
  void ReleaseDisp();
  void ReleaseFloorAndArea();
  void ReleaseMap();
  void ReleaseStage();
  void ReleaseAll();

  uint8_t m_msgHold = 0;
  int32_t m_initLevel = -1;
  int32_t m_taskSlot[TASK_NUM];
  FieldExit m_exitLast = -1;
  FieldExit m_exitNext = -1;
  int32_t m_nextScene = -1;
  bool m_topMenuOpen = false;
  // The records the current build uses; the next ones are filled by change requests.
  FieldInit::StageInit m_stageInit;
  FieldInit::MapInit m_mapInit;

  // Before the tasks: the map's clock and weather hold on to it until they are dropped.
  std::unique_ptr<FieldCameraEffects> m_cameraEffects;
  std::unique_ptr<FieldTaskManager> m_taskManager;
  std::unique_ptr<FieldBackGroundThread> m_backGround;
  int32_t m_stopMode = eSTOP_NONE;
  int32_t m_stopCount = 0;
  int32_t m_naviPause = -1;
  int32_t m_screenshotMode = -1;
  uint8_t m_reserveAutoSave = 0;
  uint8_t m_reserveAutoSaveContinue = 0;
  bool m_visibleDemoUI = false;
  SubState m_subState;
  int32_t m_subId = 0;
  bool m_noSubState = true;
  int32_t m_fadeInStopMode = eSTOP_NONE;
  FieldBattleDlvr m_battleDlvr;
  // From the first to the last step of the encounter transition.
  std::unique_ptr<FieldEncountEffect> m_encountEffect;
  StoredFieldState m_stored;
  uint8_t m_applySaveData = 0;
  uint8_t m_keepAutoSaveFlag = 0;
  uint8_t m_keepKey = 0;
  uint8_t m_beforeStageEvent = 0;
  uint8_t m_wantStealth = 0;
  int32_t m_fineCount = 0;
  FieldMonster* m_tamedMonster = nullptr;
  // The bottom menu of the field's manager while it holds one (or a display handed in).
  tovix2d::RefPtr<Corvane::Field::Menu::Top::Main> m_fieldTop;
  std::unique_ptr<ProgressInputter> m_progressInputter;
  int32_t m_playCount = 0;
  std::unique_ptr<FieldFloorData> m_floorData;
  std::unique_ptr<FloatingWindow> m_floatingWindow;
  std::unique_ptr<FieldEffectManager> m_effectManager;
  tovix2d::RefPtr<GfxRenderRoot> m_renderRoot;
  std::unique_ptr<ShadowCamera> m_shadowCamera;
  std::unique_ptr<FieldMonsterHitParam> m_monsterHitParam;
  std::unique_ptr<FieldNpcData> m_npcData;
  std::unique_ptr<MenuPlaneU> m_planeU;
  std::unique_ptr<MenuPlaneL> m_planeL;
  // The Toramana walking check is armed; the return waits on the giant monsters.
  uint8_t m_toramanaCheck = 0;
  uint8_t m_keyStart = 0;
  int32_t m_keyStartPoints = 0;
  uint8_t m_toramanaWalkOver = 0;
  uint8_t m_returnWait = 0;

public:
  // The key-quest goal point; the key process chooses it again while the flag is set.
  int32_t m_goalIndex = 0;
  uint8_t m_chooseGoal = 0;
  // Field BGM: the map's music by time and weather, the range BGM a script puts over it and
  // the 20-frame fade of a change.
  FieldSound* GetFieldSound() const { return m_sound.get(); }
  void UpdateBgm();
  void InitBgm();
  uint32_t GetBgmId() const;
  uint32_t GetBgmId(int mapId, const FieldFloorData* floor, const FieldKey* key, float time, float fixedTime,
                    int weather, int fixedWeather) const;
  uint32_t GetBgmId(int mapId, bool night, bool rainy) const;
  float GetBgmVolume() const;
  float GetBgmVolume(int mapId, bool night, bool rainy) const;
  bool GetBgmAutoPlay() const { return m_bgmAutoPlay != 0; }
  void BgmPlay();
  void BgmPlay(uint32_t id);
  void BgmStop();
  void BgmPause(bool pause, int frames);
  void RangeBgmPlay(uint32_t number);
  void RangeBgmStop();
  void UpdateRangeBgm();
  bool CheckBgmFade(uint32_t id) const;
  // A change's fade of 20 frames; it runs once the change's fade-out starts.
  void ArrangeBgmFade(bool stop);
  void StartBgmFade() {
    if (m_bgmFadeCount > 0) m_bgmFadeRunning = 1;
  }
  bool IsBgmFadeRunning() const { return m_bgmFadeRunning != 0; }
  uint32_t GetCurrentBgm() const { return m_bgmCurrent; }
  float GetAppliedBgmVolume() const { return m_bgmVolume; }
  int32_t GetRangeBgm() const { return m_rangeBgm; }
  int32_t GetRangeBgmState() const { return m_rangeState; }
  bool IsRangeBgmActive() const { return m_rangeActive != 0; }
  float GetBgmFadeFactor() const { return m_bgmFadeFactor; }
  int32_t GetBgmFadeCount() const { return m_bgmFadeCount; }
  bool IsBgmAutoPlay() const { return m_bgmAutoPlay != 0; }
  bool IsBgmPaused() const { return m_bgmPaused != 0; }
  bool IsBgmStopAtFadeEnd() const { return m_bgmStopAtFadeEnd != 0; }
  void SetPendingRangeBgm(int32_t number) { m_rangePending = number; }
  void SetRestoreBgm(uint32_t id) { m_bgmRestore = id; }

private:
  // The day-night and weather cross-fades of the map's volume at time t and weather w.
  float BgmVolumeAt(const char* key, float t, int weather, float weatherWait) const;
  void ResetBgmBlock();
  FieldSound* Sound() const;
  std::unique_ptr<FieldSound> m_sound;
  uint32_t m_bgmCurrent = 0;
  float m_bgmVolume = 1.0f;
  float m_bgmFadeFactor = 1.0f;
  int32_t m_bgmFadeCount = 0;
  uint32_t m_bgmRestore = 0;
  uint8_t m_bgmAutoPlay = 0;
  uint8_t m_bgmFadeRunning = 0;
  uint8_t m_bgmPaused = 0;
  uint8_t m_bgmStopAtFadeEnd = 0;
  int32_t m_rangeState = -1;
  int32_t m_rangeBgm = -1;
  int32_t m_rangePending = -1;
  uint8_t m_rangeActive = 0;
  float m_rangeFactor = 1.0f;
  int32_t m_rangeCount = 0;

public:
  // Map and stage changes: each fills the next records and the pending exit and installs the
  // step that plays the transition.
  class SubWarp;
  void ChangeMap(int mapId, int startRoute, int pointOption, int startPoint);
  void ChangeMapPoint(const char* mapKey, int warpPoint, bool warpEffect);
  void ChangeMapDodoz(const char* mapKey, int warpPoint, bool warpEffect);
  void ChangeMapDodoz(int mapId, int warpPoint, bool toOtherStage, bool warpEffect, bool fadeBgm);
  void ChangeStageCommon(int worldId, const FieldInit::MapInit& next, int kind, bool fadeBgm);
  void ChangeStage(int mapId, int kind, int startPoint);
  void ChangeStage(const FieldFloorData* floor, const FieldKey* key, int worldId, int mapId, int kind, int startPoint,
                   FieldInit::ePLAYER_POS posKind);
  // Into the world of a key through a key door; an unknown key or one naming no map does nothing.
  void ChangeStage_FromWonderDoor(int keyUid, int kind);
  void ChangeStage_ReturnToHome();
  void ResetEvtFlg_ChangeStage();
  void ResetEvtFlg_OpenCrate();
  void ResetFldItem();
  // A warp effect on the player outside a change (warp gimmicks and scripts); no exit.
  void StartSubWarpEffect(int kind, bool fadeWhite);
  SubWarp* GetSubWarp() const { return m_subWarp.get(); }
  // Plays a warp effect on any field object (warp gimmicks and scripts); no exit.
  void SetWarpEffect(int kind, FieldObject* object, bool fadeWhite);
  // What the script commands reach of the field; lives as long as the controller.
  ScriptFieldControl* GetScriptControl();
  // What the key, post-game and world-state commands reach of the field; as long as the controller.
  ScriptWorldControl* GetScriptWorld();
  // What the area schemes and the trophy pop-up read of the field.
  FieldSchemeManager::Links MakeSchemeLinks();
  FieldTrophyWindow::Links MakeTrophyLinks();
  // The map's BGM for a record being filled; a fine-weather area counts as fine.
  uint32_t ChooseRecordBgm(const FieldInit::MapInit& record, const FieldFloorData* floor, bool fineArea) const;

private:
  bool SubWarpWait(int kind);
  bool SubWarpEffectWait();
  bool SubFastAdventure();
  bool SubNoWaitEnd();
  void PlayerStop();
  // The record of a change from the map's running clock and weather.
  void FillFromEnvironment(FieldInit::MapInit* record) const;
  void ChooseSubByKind(int kind);
  // False when the block cannot place the player; the next build then starts a new game's map.
  bool ImportChecked(const FLD_INFO& info);
  class ScriptControl;
  std::unique_ptr<SubWarp> m_subWarp;
  FieldObject* m_warpTarget = nullptr;
  std::unique_ptr<ScriptFieldControl> m_scriptControl;
  class ScriptWorld;
  std::unique_ptr<ScriptWorldControl> m_scriptWorld;
  // The point the next map-change command passes on; -1 none.
  int32_t m_mapChangePoint = -1;
public:
  // The field skills' performances: stealth, the Lanalouta time change and the Lanarion
  // weather change, each a sub-state with its own step record.
  struct SubStealth {
    uint8_t want = 0;
    uint8_t step = 0;
    int32_t done = 0;
    int32_t count = 0;
    bool Main(FieldMain& field);
  };
  struct SubLanalouta {
    uint8_t step = 0;
    int32_t done = 0;
    float target = 0.0f;
    int32_t count = 0;
    // One step a frame over the map's clock; true once the clock has reached the target.
    bool Main(bool bgmChanges, FieldMain& field);
  };
  struct SubLanarion {
    uint8_t step = 0;
    int32_t done = 0;
    int32_t count = 0;
    bool Main(bool bgmChanges, FieldMain& field);
  };
  void ChangeStealth(bool enter);
  bool CheckChangeMotFromStealth(bool enter);
  void ChangeTimeLanalouta();
  void ChangeWeatherLanarion();
  void SetLanarionPending() { m_lanarionPending = 1; }
  bool IsLanaloutaRunning() const { return m_lanaloutaRunning != 0; }
  bool IsLanarionRunning() const { return m_lanarionRunning != 0; }
  SubLanalouta* GetSubLanalouta() const { return m_subLanalouta.get(); }

private:
  bool SubStealthWait();
  bool SubLanaloutaWait();
  bool SubLanarionWait();
  // The performance's wait: 30 frames in the special movement, else until the motion ends.
  bool PerformanceWaitDone(int32_t* count);
  void PerformanceMotion();
  // The frame's stealth and Lanarion steps.
  void UpdateSkillSubStates();
  std::unique_ptr<SubStealth> m_subStealth;
  std::unique_ptr<SubLanalouta> m_subLanalouta;
  std::unique_ptr<SubLanarion> m_subLanarion;
  uint8_t m_lanarionPending = 0;
  uint8_t m_lanaloutaRunning = 0;
  uint8_t m_lanarionRunning = 0;
};
