#pragma once

#include <cstdint>
#include <vector>

#include "Mobile/MathType.h"

struct MONSTER_INFO;
class FieldBattleDlvr;
class FieldObject;
class ScriptWorldControl;

// What the fade, screen effect, effect, BGM and field-flow commands ask of the field. The field
// controller fills it in; without a field every command does nothing and reads the defaults.
class ScriptFieldControl {
public:
  enum Screen : int { kMain = 0, kSub = 1, kMain3D = 2 };
  virtual ~ScriptFieldControl() = default;

  // Game fades; colours are RRGGBBAA. A screen without a fade has always ended.
  virtual void FadeStart(int /*screen*/, uint32_t /*from*/, uint32_t /*to*/, int /*frames*/) {}
  virtual void FadeFromCurrent(int /*screen*/, uint32_t /*to*/, int /*frames*/) {}
  virtual bool IsFadeEnd(int /*screen*/) const { return true; }
  virtual uint32_t FadeColour(int /*screen*/) const { return 0; }
  // 2 black, 3 white.
  virtual void SetFadeColourKind(int /*screen*/, int /*kind*/) {}

  virtual void LensFlareDisp(bool /*visible*/) {}
  virtual void LensFlareSetting(float /*alpha*/, const Vop::Mobile::Vector3& /*source*/) {}
  virtual void SetBlur(bool /*on*/) {}
  // The weather state, 0 where the area has no weather; the clock the area shows.
  virtual int GetWeather() const { return 0; }
  virtual float GetClock() const { return 0.0f; }
  virtual void SetWeather(int /*state*/, float /*value*/) {}
  // The area's fog; each answers the value before (0 without a fog).
  virtual float SetFogDensity(float /*density*/) { return 0.0f; }
  virtual float SetFogMaxDepth(float /*depth*/) { return 0.0f; }

  virtual void SetWarpEffect(int /*kind*/, FieldObject* /*object*/, bool /*fadeWhite*/) {}
  virtual bool IsEndWarpEffect() const { return true; }

  // Effects of the field's effect manager by handle; -1 when none started.
  virtual void LoadEffect(int /*id*/) {}
  virtual int SetWorldEffect(int /*id*/, const Vop::Mobile::Vector3& /*pos*/) { return -1; }
  virtual int SetBoneEffect(int /*id*/, FieldObject* /*object*/, int /*bone*/) { return -1; }
  virtual int SetCameraEffect(int /*id*/, float /*value*/) { return -1; }
  virtual void DeleteEffect(int /*handle*/) {}
  virtual void DeleteAllEffect() {}
  virtual void SetEffectScale(int /*handle*/, float /*scale*/) {}
  virtual void SetEffectLoop(int /*handle*/, bool /*loop*/) {}
  virtual void SetEffectRotateY(int /*handle*/, float /*radians*/) {}
  virtual Vop::Mobile::Vector3 GetEffectTranslate(int /*handle*/) const { return {}; }
  virtual void SetEffectTranslate(int /*handle*/, const Vop::Mobile::Vector3& /*pos*/) {}
  virtual void SetDelEffectChangeMap(int /*handle*/, bool /*on*/) {}
  virtual void StopEffectEmitter(int /*handle*/) {}
  virtual void SetEffectPlaySe(bool /*on*/) {}

  virtual void BgmPause(bool /*pause*/, int /*frames*/) {}
  virtual void RangeBgmPlay(uint32_t /*number*/) {}
  virtual void RangeBgmStop() {}
  virtual uint32_t GetBgmId() const { return 0; }

  virtual void ReturnToFieldFromNetworkLobby() {}
  // The point the next map-change command passes on.
  virtual void SetMapChangePoint(int /*point*/) {}
  virtual void SetMapChangeNullEnable(const char* /*name*/, bool /*disabled*/) {}
  virtual int GetBeforeMoveMapId() const { return -1; }
  virtual void ReserveAutoSave() {}
  virtual void ReserveAutoSaveContinue() {}
  virtual void CheckEventTrophy() {}
  // The key world, post-game and world-state side; none without a field.
  virtual ScriptWorldControl* World() { return nullptr; }

  // Shops and map changes. Without a navigation map the map counts as visible.
  virtual bool IsFadeinWait() const { return false; }
  virtual void ChangeShop(int /*index*/) {}
  virtual bool HasNaviMap() const { return false; }
  virtual bool IsNaviMapVisible() const { return true; }
  virtual void SetNaviMapVisible(bool /*visible*/) {}
  // The point the map-change commands pass on; taking it clears it.
  virtual int TakeMapChangePoint() { return -1; }
  virtual void ChangeMapPoint(const char* /*name*/, int /*point*/, bool /*dodoz*/) {}

  // Battles: the field's hand-over filler (none without a field) and the change to battle.
  virtual FieldBattleDlvr* GetBattleDlvr() { return nullptr; }
  virtual void ChangeBattle(bool /*stopBgm*/, bool /*allowAuto*/) {}
  virtual void SetCurrentRandomBattle(bool /*random*/) {}
  // The enemy rows of a scripted battle join the area's encounter tables.
  virtual void ReadEnemyParamData(const std::vector<int32_t>& /*ids*/) {}
  // Screens and scene exits; the script's menu wait ends when the opened screen has closed.
  virtual void ChangePlayerNameInput() {}
  virtual void ChangeMissionResult(bool /*success*/) {}
  virtual void ChangeTitle(bool /*fade*/) {}
  // Puts the navigation map's player mark at the player on the current map.
  virtual void InitNaviMapPos() {}
  // Writes the field's state into the save's field block.
  virtual void ExportFieldInfo() {}
  // A kept monster joins through the field's join screens; false when none opened.
  virtual bool ShowMonsterJoin(uint32_t /*uid*/, bool /*nameEntry*/) { return false; }
  virtual void SetOmiaiMonster(int /*id*/) {}
  // The online marriage meeting's menu values: opened from the field, and how it was left.
  virtual bool IsMarriageEnable() const { return false; }
  virtual void SetMarriageFromField(bool /*fromField*/) {}
  virtual bool IsMarriageFromField() const { return false; }
  virtual int GetMarriageReturnMode() const { return 1; }
  // The field's message window and grey menu planes.
  virtual void SetNameTag(const unsigned char* /*tag*/) {}
  virtual void ForceCloseMessageWindow() {}
  virtual void SetMessageSpeed(int /*speed*/) {}
  virtual void SetGrayPlanes(bool /*visible*/, float /*alpha*/) {}
  // FieldMain::Stop: 0 pauses the field, -1 lets it run.
  virtual void StopField(int /*mode*/) {}
  // The player's name holds a banned word; the check sits above this area.
  virtual bool IsNgPlayerName() const { return false; }
  // The message window's requests and polls; without a window every wait has ended.
  virtual bool HasMessageWindow() const { return false; }
  virtual void RequestOpenMessageWindow(int /*closeTime*/, bool /*fade*/) {}
  virtual bool CloseMessageWindowWait() { return true; }
  virtual bool MessageKeyInputWait() { return true; }
  virtual void SetWindowMessage(const unsigned char* /*text*/) {}
  virtual int GetSelectResult() const { return 0; }
  virtual void SetSelectResult(int /*row*/) {}
  virtual void ForceCloseItemOpen() {}
  // The get-equipment flow (grade -1: a random one): started, then polled, -1 while it runs.
  virtual void StartEquipFlow(int /*item*/, int /*grade*/, bool /*option*/) {}
  virtual int UpdateEquipFlow() { return 0; }
  // The get-key flow of a key's type, material and 40 bytes of key data: started (replacing
  // one still held), then polled until it reports its end (true; also without a flow).
  virtual void StartKeyFlow(int /*type*/, int /*material*/, const void* /*data*/) {}
  virtual bool UpdateKeyFlow() { return true; }
  // The monster-join flow of the older menus for a new monster (the option is the flow's own):
  // started, then polled until it reports its end (true; also without a flow).
  virtual void StartMonsterFlow(const MONSTER_INFO& /*monster*/, bool /*option*/) {}
  virtual bool UpdateMonsterFlow() { return true; }
  // The staff roll menu on the field's top menu node; false when none opened. Closed once it
  // reports its closed state (also when it is gone).
  virtual bool StartStaffRoll() { return false; }
  virtual bool IsStaffRollClosed() const { return true; }
  // The event item pop-up under the field top's "node_root" for 1-3 ids, opened and started;
  // polled while it runs (false once it no longer does, also without one).
  virtual void OpenItemPopUp(const int* /*ids*/, int /*count*/) {}
  virtual bool UpdateItemPopUp() { return false; }
  // The field's floating window with a message (select: its selection kind), its icon added.
  virtual bool IsFloatingWindowOpen() const { return false; }
  virtual void OpenFloatingWindow(int /*group*/, int /*file*/, int /*number*/, int /*select*/, bool /*icon*/) {}
  virtual void CloseFloatingWindow() {}
  // The standard notice box with one button and a message; open until the player closes it.
  // False when none opened.
  virtual bool OpenNoticeWindow(int /*group*/, int /*file*/, int /*number*/) { return false; }
  virtual bool IsNoticeWindowOpen() const { return false; }
  // Demo pictures, on the demo overlay: a node "node_" + suffix with its sprite and texture
  // loaded as the next picture (its number, -1 without an overlay or such a node), and the
  // win/lose banner with the player's figure (0 win, 1 lose). The pictures fade one at a time:
  // state -1 idle, 0 and 1 fading in and out, 2 finished (idle after the next update).
  virtual bool HasDemoPictures() const { return false; }
  // The field leaves for the demo scene once a demo script is set up.
  virtual void ChangeDemo() {}
  virtual int LoadDemoPicture(const char* /*suffix*/, const char* /*sprite*/, const char* /*file*/) { return -1; }
  virtual void ShowWinLoseBanner(int /*type*/) {}
  virtual int DemoPictureState() const { return -1; }
  virtual void DemoPictureShow(int /*frames*/, int /*picture*/) {}
  virtual void DemoPictureErase(int /*frames*/) {}
  virtual void DemoPictureUpdate() {}
  // The animated event picture: loaded, started on the "node_root" of the demo overlay or the
  // field top, and its clip's end (also without a picture).
  virtual void LoadAnimPicture(int /*group*/, int /*number*/) {}
  virtual void StartAnimPicture() {}
  virtual bool IsAnimPictureEnd() const { return true; }
  virtual void PauseAnimPicture(bool /*pause*/) {}
  // The demo pictures, the animated picture and the item pop-up belong to one block: they go
  // when its processor does, so none stays on screen or numbered on into the next block.
  virtual void ReleaseBlockLayouts() {}
  // The online shop list download: started, then stepped once a frame; true once it has
  // finished, with its error code (0 when it worked). Without a field it fails at once.
  virtual void StartShopDownload() {}
  virtual bool UpdateShopDownload(int* error) {
    *error = 1;
    return true;
  }
  // The screen was tapped anywhere this frame.
  virtual bool IsTouchedAnywhereScreen() const { return false; }
  // The full-screen message.
  virtual void StartScreenMsg() {}
  virtual void PrintScreenMsg(const unsigned char* /*text*/, uint32_t /*colour*/) {}
  // Recolours the text already printed, so a fade needs no second print.
  virtual void SetGameMsgColorInstantly(uint32_t /*colour*/) {}
  virtual void EndScreenMsg() {}
  virtual bool IsScreenMsgTap() const { return false; }
  virtual void SetScreenMsg(const unsigned char* /*text*/) {}
  virtual void ClearScreenMsg() {}
};

// The script manager's requests and switches the commands write, reached through pointers to
// the manager's own values (the commands need nothing of the manager's type, which lives in
// another area). Each may be none: the command then writes nothing.
struct ScriptFlowRequests {
  int32_t* returnWorld = nullptr;
  int32_t* returnPoint = nullptr;
  int32_t* returnMap = nullptr;
  uint8_t* returnPosSet = nullptr;
  Vop::Mobile::Vector3* returnPos = nullptr;
  float* returnDir = nullptr;
  uint8_t* returnStandTest = nullptr;
  uint8_t* returnFlipWeather = nullptr;
  int32_t* demoWorld = nullptr;
  int32_t* demoMap = nullptr;
  // The demo a script asked for; the manager sets it up after the frame's run.
  int32_t* nextDemo = nullptr;
  // The transition the field plays when it is rebuilt after the demo.
  int32_t* returnTransition = nullptr;
  // Two bytes: [0] the field leaves its BGM alone, [1] lift that on the return.
  uint8_t* bgmLock = nullptr;
  // The next map change stops the BGM.
  uint8_t* bgmStopRequest = nullptr;
  uint8_t* skipDisable = nullptr;
  // Set with the first and never cleared by a script.
  uint8_t* skipDisableSticky = nullptr;
  uint8_t* skipSettingChanged = nullptr;
  int32_t* mapChangePoint = nullptr;
  uint8_t* dofOff = nullptr;
};
