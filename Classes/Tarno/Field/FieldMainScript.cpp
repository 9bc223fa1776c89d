/*
 * Carries out script commands by passing them to the running field, its parts and a number of
 * global managers and menu helpers. Longer actions are begun by one command and then polled by
 * another until it reports the end, so the objects behind them are kept here between calls: the
 * get flows, the staff roll, the item pop-up, the notice flag and the demo pictures. Where a part
 * is missing, the guarded commands do nothing or give a neutral value, chosen so that a waiting
 * script can go on. The field makes the control on first request and owns it.
 */
#include "App/StaticInstance.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Coupling/MarriageMeeting.h"
#include "GameData/ProfileUtility.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameNameCheck.h"
#include "GameData/SynGameMonster.h"
#include "Graphics/BlurManager.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/LensFlareManager.h"
#include "Mobile/ModelBasic.h"
#include "OldMenu/MenuBase.h"
#include "OldMenu/MenuGetEquipFlowProcL.h"
#include "OldMenu/MenuGetKeyFlowProcL.h"
#include "OldMenu/MenuGetMonsterFlowProcL.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Common/Menu/Result/WinLoseSuccessFailed.h"
#include "Corvane/Menu/Se.h"
#include "GameData/SynGamePlayer.h"
#include "OldMenu/AnimationPicture.h"
#include "OldMenu/OnePicture.h"
#include "Corvane/Network/Menu/WiFi/Shop/WiFiShopDownload.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/StaffRoll/Main.h"
#include "Corvane/Ui/Utils.h"
#include "Script/FloatingWindow.h"
#include "Script/Menu/ItemPopUp.h"
#include "Tovix2dEx/Utility.h"
#include "OldMenu/MenuWifiMarriageMeetingUtil.h"
#include "Script/MessageWindow.h"
#include "Script/WndMsg.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Script/ScriptFieldControl.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldObject.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldSubWarp.h"

namespace {

// A screen number outside the three known ones gives null, which the fade commands treat like a
// screen without a fade.
Corvane::Common::GameFade* fadeOf(int screen) {
  switch (screen) {
    case ScriptFieldControl::kMain: return StaticInstance::GetGameFadeMain();
    case ScriptFieldControl::kSub: return StaticInstance::GetGameFadeSub();
    case ScriptFieldControl::kMain3D: return StaticInstance::GetGameFadeMain3D();
    default: return nullptr;
  }
}

}  // namespace

// The field's side of the script commands; it reaches the controller's parts as they are at
// each call, since the stage and map levels make and drop them.
class FieldMain::ScriptControl : public ScriptFieldControl {
public:
  explicit ScriptControl(FieldMain& field) : m_field(field) {}

  void FadeStart(int screen, uint32_t from, uint32_t to, int frames) override {
    if (auto* fade = fadeOf(screen)) fade->start(from, to, frames, false);
  }
  void FadeFromCurrent(int screen, uint32_t to, int frames) override {
    if (auto* fade = fadeOf(screen)) fade->startFromCurrent(to, frames);
  }
  bool IsFadeEnd(int screen) const override {
    const auto* fade = fadeOf(screen);
    // No fade counts as a finished one; otherwise a script waiting for the end would never go on.
    return fade == nullptr || fade->isEnd();
  }
  uint32_t FadeColour(int screen) const override {
    const auto* fade = fadeOf(screen);
    return fade != nullptr ? fade->getColor() : 0;
  }
  void SetFadeColourKind(int screen, int kind) override {
    if (auto* fade = fadeOf(screen)) fade->setColorKind(kind);
  }

  void LensFlareDisp(bool visible) override {
    LensFlareManager* flare = StaticInstance::mLensFlareManager.get();
    // Without the manager the map's own switch is left alone too, so the two do not drift apart.
    if (flare == nullptr) return;
    flare->SetVisible(visible);
    if (FieldMap* map = m_field.GetMap()) map->SetLensFlareOn(visible);
  }
  void LensFlareSetting(float alpha, const Vop::Mobile::Vector3&) override {
    // The lens flare shows nothing here and keeps no source position, only its alpha.
    if (LensFlareManager* flare = StaticInstance::mLensFlareManager.get()) flare->SetAlpha(alpha);
    // The map's switch goes off whatever alpha was given, even when there is no manager to take
    // the alpha.
    if (FieldMap* map = m_field.GetMap()) map->SetLensFlareOn(false);
  }
  void SetBlur(bool on) override {
    BlurManager* blur = StaticInstance::mBlurManager.get();
    if (blur == nullptr) return;
    blur->SetEnable(on);
    // The texture is cleared only as the blur comes on, so it does not start from a picture left
    // by earlier use; switching off leaves the texture as it is.
    if (on) blur->ClearTexture();
  }
  int GetWeather() const override {
    const FieldEnvironment* env = environment();
    return env != nullptr ? env->GetWeatherState(env->GetWeatherEnabled(), 1) : 0;
  }
  float GetClock() const override {
    const FieldEnvironment* env = environment();
    // A field without a map or environment reports 0.0, which a script cannot tell from a clock
    // that really stands at 0.0.
    return env != nullptr ? env->GetShownTime() : 0.0f;
  }
  void SetWeather(int state, float value) override {
    if (FieldEnvironment* env = environment()) env->ChangeWeather(state, value, true);
  }
  float SetFogDensity(float density) override {
    FieldEnvironment* env = environment();
    return env != nullptr ? env->SetFogDensity(density) : 0.0f;
  }
  float SetFogMaxDepth(float depth) override {
    FieldEnvironment* env = environment();
    return env != nullptr ? env->SetFogMaxDepth(depth) : 0.0f;
  }

  void SetWarpEffect(int kind, FieldObject* object, bool fadeWhite) override {
    m_field.SetWarpEffect(kind, object, fadeWhite);
  }
  bool IsEndWarpEffect() const override { return m_field.IsEndWarpEffect(); }
  void ChangeDemo() override { m_field.ChangeDemo(); }

  void LoadEffect(int id) override {
    if (EffectManager* fx = effects()) fx->loadRes(id);
  }
  // Returns the handle that the scale, loop, rotate, translate and delete commands take, or -1
  // without an effect manager. The camera handed on may be null.
  int SetWorldEffect(int id, const Vop::Mobile::Vector3& pos) override {
    EffectManager* fx = effects();
    return fx != nullptr ? fx->setWorldEffect(id, m_field.GetRenderRoot(), pos.x, pos.y, pos.z, camera()) : -1;
  }
  // The effect hangs on the object's model, so an object that is null or has no model gives -1
  // before the manager is asked.
  int SetBoneEffect(int id, FieldObject* object, int bone) override {
    EffectManager* fx = effects();
    Vop::Mobile::ModelBasic* model = object != nullptr ? object->getModel() : nullptr;
    return fx != nullptr && model != nullptr ? fx->setBoneEffectFromAttach(id, model, bone, camera()) : -1;
  }
  int SetCameraEffect(int id, float value) override {
    EffectManager* fx = effects();
    return fx != nullptr ? fx->setCameraEffect(id, value, m_field.GetRenderRoot(), camera()) : -1;
  }
  void DeleteEffect(int handle) override {
    if (EffectManager* fx = effects()) fx->deleteEffect(handle);
  }
  void DeleteAllEffect() override {
    if (EffectManager* fx = effects()) fx->deleteAllEffect();
  }
  void SetEffectScale(int handle, float scale) override {
    if (EffectManager* fx = effects()) fx->setEffectScale(handle, scale);
  }
  void SetEffectLoop(int handle, bool loop) override {
    if (EffectManager* fx = effects()) fx->setEffectLoop(handle, loop);
  }
  void SetEffectRotateY(int handle, float radians) override {
    if (EffectManager* fx = effects()) fx->setEffectRotateY(handle, radians);
  }
  Vop::Mobile::Vector3 GetEffectTranslate(int handle) const override {
    const EffectManager* fx = effects();
    return fx != nullptr ? fx->getEffectTranslate(handle) : Vop::Mobile::Vector3();
  }
  void SetEffectTranslate(int handle, const Vop::Mobile::Vector3& pos) override {
    if (EffectManager* fx = effects()) fx->setEffectTranslate(handle, pos.x, pos.y, pos.z);
  }
  void SetDelEffectChangeMap(int handle, bool on) override {
    if (EffectManager* fx = effects()) fx->setDelEffectChangeMap(handle, on);
  }
  // Removes the emitter through its own call and not through deleteEffect, so DeleteEffect remains
  // the command for the whole effect.
  void StopEffectEmitter(int handle) override {
    if (EffectManager* fx = effects()) fx->deleteEffectEmitter(handle);
  }

  void BgmPause(bool pause, int frames) override { m_field.BgmPause(pause, frames); }
  void RangeBgmPlay(uint32_t number) override { m_field.RangeBgmPlay(number); }
  void RangeBgmStop() override { m_field.RangeBgmStop(); }
  uint32_t GetBgmId() const override { return m_field.GetBgmId(); }

  void ReturnToFieldFromNetworkLobby() override { m_field.ReturnToField_FromNetworkLobby(); }
  // Leaves the point in the field for TakeMapChangePoint to collect; a second call before that
  // replaces the first value.
  void SetMapChangePoint(int point) override { m_field.m_mapChangePoint = point; }
  void SetMapChangeNullEnable(const char* name, bool disabled) override {
    const FieldMap* map = m_field.GetMap();
    // The place is reached through the map, and the map may be absent between levels, so both
    // steps are tested before the name is used.
    if (FieldPlace* place = map != nullptr ? map->GetPlace() : nullptr) place->SetMapChangeNullEnable(name, disabled);
  }
  int GetBeforeMoveMapId() const override { return m_field.GetMapInit().prevMap; }
  void ReserveAutoSave() override { m_field.setReserveAutoSave(true); }
  void ReserveAutoSaveContinue() override { m_field.setReserveAutoSaveContinue(true); }
  ScriptWorldControl* World() override { return m_field.GetScriptWorld(); }
  void CheckEventTrophy() override {
    if (FieldTrophyWindow* trophies = m_field.GetTrophyWindow()) trophies->CheckLibrary();
  }

  bool IsFadeinWait() const override { return m_field.IsFadeinWait(); }
  void ChangeShop(int index) override { m_field.ChangeShop(index); }
  bool HasNaviMap() const override { return naviMap() != nullptr; }
  // A field without a map display answers true here, so a script that must know whether there is
  // one has to ask HasNaviMap first.
  bool IsNaviMapVisible() const override { return naviMap() == nullptr || naviMap()->GetVisible(); }
  void SetNaviMapVisible(bool visible) override {
    if (FieldNaviMap* navi = naviMap()) navi->SetVisible(visible);
  }
  // Reading empties the store. After SetMapChangePoint(3) the first call gives 3 and the next
  // gives -1, so one request is not acted on twice.
  int TakeMapChangePoint() override {
    const int point = m_field.m_mapChangePoint;
    m_field.m_mapChangePoint = -1;
    return point;
  }
  // The flag chooses between two ways of changing the map, and each passes its own fixed last
  // argument: true for the first, false for the second.
  void ChangeMapPoint(const char* name, int point, bool dodoz) override {
    if (dodoz)
      m_field.ChangeMapDodoz(name, point, true);
    else
      m_field.ChangeMapPoint(name, point, false);
  }

  FieldBattleDlvr* GetBattleDlvr() override { return &m_field.GetBattleDlvr(); }
  void ChangeBattle(bool stopBgm, bool allowAuto) override { m_field.ChangeBattle(stopBgm, allowAuto); }
  void ReadEnemyParamData(const std::vector<int32_t>& ids) override {
    FieldMonsterGenerator* gen = m_field.GetMonsterGen();
    // The encounter tables belong to the monster generator, so without a generator or its tables
    // the request is dropped without a sign to the script.
    if (FieldEncountData* tables = gen != nullptr ? gen->GetEncountData() : nullptr) tables->ReadEnemyParamData(ids);
  }
  void SetCurrentRandomBattle(bool random) override {
    if (BattleMain* battle = BattleMain::GetInstance()) battle->setCurrentRandomBattle(random);
  }
  void ChangePlayerNameInput() override { m_field.ChangePlayerNameInput(); }
  void ChangeMissionResult(bool success) override { m_field.ChangeMissionResult(success); }
  void ChangeTitle(bool fade) override { m_field.ChangeTitle(fade); }
  void InitNaviMapPos() override {
    FieldNaviMap* navi = naviMap();
    const FieldPlayer* player = m_field.GetPlayer();
    // Needs both the map display and the player. The map number is passed along with the position,
    // so that the display places the player on the present map.
    if (navi != nullptr && player != nullptr) navi->SetPlayerPos(m_field.GetMapInit().mapId, player->getPos());
  }
  void ExportFieldInfo() override { m_field.Export(SynGame_GetFldInfo(), false); }
  // False means there is no such monster and no join was begun, so the script should not wait.
  // True means the request was passed on, not that the join is over: the field ends the script's
  // menu wait itself. With no menu manager that wait ends at once, though the answer is still
  // true.
  bool ShowMonsterJoin(uint32_t uid, bool nameEntry) override {
    if (SynGame_GetMonsterInfo(uid) == nullptr) return false;
    if (nameEntry)
      m_field.ChangeMonsterJoin(uid);
    else
      m_field.ChangeMonsterNameFixJoin(uid);
    return true;
  }
  void SetOmiaiMonster(int id) override { Corvane::Coupling::MarriageMeeting::setMonsterId(id); }
  bool IsMarriageEnable() const override { return MenuWifiMarriageMeetingUtil::IsMarriageEnable(); }
  // The value is static in the marriage utility, not a member of this control, so it outlives the
  // field that set it.
  void SetMarriageFromField(bool fromField) override { MenuWifiMarriageMeetingUtil::mIsFromField = fromField; }
  bool IsMarriageFromField() const override { return MenuWifiMarriageMeetingUtil::mIsFromField; }
  int GetMarriageReturnMode() const override { return MenuWifiMarriageMeetingUtil::mReturnMode; }
  void SetNameTag(const unsigned char* tag) override {
    if (MessageWindow* window = m_field.GetMessageWindow()) window->SetNameTag(tag);
  }
  void ForceCloseMessageWindow() override {
    if (MessageWindow* window = m_field.GetMessageWindow()) window->ForceClose();
  }
  void SetMessageSpeed(int speed) override {
    if (MessageWindow* window = m_field.GetMessageWindow()) window->SetMsgSpeed(speed);
  }
  void SetGrayPlanes(bool visible, float alpha) override {
    // The upper and the lower plane are handled separately, so one is still set when the other is
    // missing.
    if (MenuPlaneU* upper = m_field.GetMenuPlaneU()) {
      upper->SetVisible(visible);
      upper->SetAlpha(alpha);
    }
    if (MenuPlaneL* lower = m_field.GetMenuPlaneL()) {
      lower->SetVisible(visible);
      lower->SetAlpha(alpha);
    }
  }
  void StopField(int mode) override { m_field.Stop(mode); }
  bool IsNgPlayerName() const override { return SynGame_CheckPlayerNameNgWord() != 0; }
  bool HasMessageWindow() const override { return m_field.GetMessageWindow() != nullptr; }
  void RequestOpenMessageWindow(int closeTime, bool fade) override {
    if (MessageWindow* window = m_field.GetMessageWindow()) window->RequestOpenWindow(closeTime, fade);
  }
  bool CloseMessageWindowWait() override {
    MessageWindow* window = m_field.GetMessageWindow();
    // With no window there is nothing to close, so the wait is over. The key wait below answers
    // true for the same reason.
    return window == nullptr || window->CloseWindowWait() != 0;
  }
  bool MessageKeyInputWait() override {
    MessageWindow* window = m_field.GetMessageWindow();
    return window == nullptr || window->KeyInputWait() != 0;
  }
  void SetWindowMessage(const unsigned char* text) override {
    if (MessageWindow* window = m_field.GetMessageWindow()) window->SetMessage(text);
  }
  int GetSelectResult() const override {
    const MessageWindow* window = m_field.GetMessageWindow();
    // 0 is also the answer without a window; HasMessageWindow tells the two cases apart.
    return window != nullptr ? window->GetSelect() : 0;
  }
  void SetSelectResult(int row) override {
    if (MessageWindow* window = m_field.GetMessageWindow()) window->SetSelectResult(row);
  }
  void ForceCloseItemOpen() override {
    if (FieldItemGenerator* items = m_field.GetItemGen()) items->ForceCloseItemOpen();
  }
  // Starting again while a flow is held destroys the old one, and its result is lost. OnCreate has
  // to run before UpdateEquipFlow is first called.
  void StartEquipFlow(int item, int grade, bool option) override {
    m_equipFlow = std::make_unique<MenuGetEquipFlowProcL>(nullptr, item, grade, option);
    m_equipFlow->OnCreate();
  }
  // Gives -1 while the flow runs and 0 once it has ended, unlike the key and monster flows, which
  // answer with a bool. The finished flow is dropped, so further calls also give 0.
  int UpdateEquipFlow() override {
    if (!m_equipFlow) return 0;
    m_equipFlow->Update();
    if (!m_equipFlow->IsGetFlowEnd()) return -1;
    m_equipFlow.reset();
    return 0;
  }
  void StartKeyFlow(int type, int material, const void* data) override {
    // The event script tells of the key itself: with room it is stored without a message.
    m_keyFlow = std::make_unique<MenuGetKeyFlowProcL>(nullptr, type, material, data, false);
    m_keyFlow->OnCreate();
  }
  // True means finished or never started. The flow is updated before its end is tested, so a flow
  // that ends in this update is reported in the same call.
  bool UpdateKeyFlow() override {
    if (!m_keyFlow) return true;
    m_keyFlow->Update();
    if (!m_keyFlow->IsGetFlowEnd()) return false;
    m_keyFlow.reset();
    return true;
  }
  void StartMonsterFlow(const MONSTER_INFO& monster, bool option) override {
    m_monsterFlow = std::make_unique<MenuGetMonsterFlowProcL>(nullptr, &monster, option);
    m_monsterFlow->OnCreate();
  }
  // Follows the key flow: one update per call, false while it runs, and true from the call in
  // which it ends.
  bool UpdateMonsterFlow() override {
    if (!m_monsterFlow) return true;
    m_monsterFlow->Update();
    if (!m_monsterFlow->IsGetFlowEnd()) return false;
    m_monsterFlow.reset();
    return true;
  }
  // Returns false when the top menu or its manager is missing, in which case no staff roll is made
  // and IsStaffRollClosed does not start to wait for one.
  bool StartStaffRoll() override {
    Corvane::Field::Menu::Top::Main* top = m_field.getFieldTop();
    Corvane::Menu::Manager* manager = top != nullptr ? top->getMenuManager() : nullptr;
    if (manager == nullptr) return false;
    m_staffRoll = Corvane::StaffRoll::Main::create();
    // The manager runs the screen while m_staffRoll keeps a reference of its own, so its state can
    // still be read after the manager has let go of it.
    manager->push(m_staffRoll);
    return true;
  }
  bool IsStaffRollClosed() const override {
    // True before any staff roll was started. The reference is not dropped on closing, so the
    // answer stays true until the next start.
    return !m_staffRoll || m_staffRoll->getProc() == Corvane::Menu::Base::Close;
  }
  void OpenItemPopUp(const int* ids, int count) override {
    Corvane::Field::Menu::Top::Main* top = m_field.getFieldTop();
    tovix2d::Node* root = top != nullptr ? Tovix2dEx::findChild(*top, "node_root") : nullptr;
    // The old pop-up goes before the root is checked, so after a failed open UpdateItemPopUp
    // reports nothing on show and not the earlier pop-up.
    m_popUp.reset();
    if (root == nullptr) return;
    m_popUp = Corvane::Script::Menu::ItemPopUp::create();
    m_popUp->open(ids, count, root);
    m_popUp->start(30, 20, 90);
  }
  // True means still on show, the reverse of the key and monster flows. The call that sees the end
  // drops the pop-up and returns false.
  bool UpdateItemPopUp() override {
    if (!m_popUp) return false;
    if (m_popUp->update() != 0) return true;
    m_popUp.reset();
    return false;
  }
  bool IsFloatingWindowOpen() const override {
    const FloatingWindow* window = m_field.GetFloatingWindow();
    return window != nullptr && window->IsOpen();
  }
  void OpenFloatingWindow(int group, int file, int number, int select, bool icon) override {
    FloatingWindow* window = m_field.GetFloatingWindow();
    if (window == nullptr) return;
    // The numbers are cut to the window's narrower types: group and file must lie in 0 to 255 and
    // number in 0 to 65535. A group of 256 would arrive as 0 and pick another message.
    window->Open(static_cast<uint8_t>(group), static_cast<uint8_t>(file), static_cast<uint16_t>(number), select,
                 false);
    if (icon) {
      // One update is run between opening and adding the icon, so the icon goes onto a window that
      // has already taken up its message.
      window->Update();
      window->AddIcon();
    }
  }
  void CloseFloatingWindow() override {
    if (FloatingWindow* window = m_field.GetFloatingWindow()) window->Close();
  }
  bool OpenNoticeWindow(int group, int file, int number) override {
    using Corvane::Menu::Window::NoticeWindow;
    // The sound comes before the window is made, so it is heard even when the creation fails and
    // false is returned.
    Corvane::Menu::Se::playOpenWindow();
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, true, true);
    if (!box) return false;
    box->setText(Corvane::Ui::Utils::message(static_cast<unsigned char>(group), static_cast<unsigned char>(file),
                                             static_cast<unsigned short>(number)));
    m_noticeOpen = true;
    // The callback writes into this control, so the control must live for as long as the box can
    // still close. The flag is set before the callback is registered, so the close has the last
    // word.
    box->setCallbackClose([this] { m_noticeOpen = false; });
    return true;
  }
  bool IsNoticeWindowOpen() const override { return m_noticeOpen; }
  // The demo pictures live on the demo UI's node, the overlay of the demos.
  bool HasDemoPictures() const override { return m_field.getDemoUIMenuManager() != nullptr; }
  // Returns the slot of the loaded picture, which DemoPictureShow takes, or -1 without the demo
  // overlay. A negative result of the load is passed on as it is.
  int LoadDemoPicture(const char* suffix, const char* sprite, const char* file) override {
    tovix2d::Node* overlay = m_field.getDemoUIMenuManager();
    if (overlay == nullptr) return -1;
    // ShowWinLoseBanner puts the same overlay at -1, so the order is set back to 0 before a
    // picture is loaded.
    overlay->setLocalZOrder(0);
    // The node is found by a built name: the suffix "a" gives "node_a", so the script passes just
    // the last part.
    const int picture = pictures().Load(overlay, (std::string("node_") + suffix).c_str());
    // The texture is set only for a valid slot, as a failed load leaves no picture to give it to.
    if (picture >= 0) pictures().SetTexture(picture, sprite, file);
    return picture;
  }
  void ShowWinLoseBanner(int type) override {
    using Corvane::Common::Menu::Result::WinLoseSuccessFailed;
    tovix2d::Node* overlay = m_field.getDemoUIMenuManager();
    if (overlay == nullptr) return;
    overlay->setLocalZOrder(-1);
    namespace Result = Corvane::Common::Menu::Result;
    // Type 0 shows the win banner and every other value the lose banner. The player's type and
    // clothes are read now, so the figure matches the player at this moment.
    tovix2d::RefPtr<WinLoseSuccessFailed> banner = WinLoseSuccessFailed::create(
        type == 0 ? Result::Win : Result::Lose, Profile::Utility::AvatarIdOf(static_cast<unsigned>(SynGame_GetPlayerType())),
        static_cast<unsigned char>(SynGame_GetPlayerClothes()));
    // The local reference ends with this function, so the banner has to be added to the overlay
    // here to stay on the screen.
    overlay->addChild(banner.get(), -1);
    banner->play();
  }
  // Reports idle without making the picture holder, so a script may ask before anything is loaded.
  // Show, Erase and Update go through pictures() and do make it.
  int DemoPictureState() const override { return m_pictures ? m_pictures->state() : OnePicture::kIdle; }
  void DemoPictureShow(int frames, int picture) override { pictures().Show(frames, picture); }
  void DemoPictureErase(int frames) override { pictures().Erase(frames); }
  void DemoPictureUpdate() override { pictures().Update(); }
  void LoadAnimPicture(int group, int number) override { m_animPicture.Load(group, number); }
  // Expects LoadAnimPicture to have been called first. The demo overlay is preferred and the
  // field's top menu stands in for it; if neither has a "node_root" the animation is not started.
  void StartAnimPicture() override {
    tovix2d::Node* top = m_field.getDemoUIMenuManager();
    if (top == nullptr) top = m_field.getFieldTop();
    tovix2d::Node* root = top != nullptr ? Tovix2dEx::findChild(*top, "node_root") : nullptr;
    if (root != nullptr) m_animPicture.StartAnim(root);
  }
  bool IsAnimPictureEnd() const override { return m_animPicture.IsAnimEnd(); }
  void PauseAnimPicture(bool pause) override { m_animPicture.PauseAnim(pause); }
  // The pop-up and the picture holder are destroyed, so picture slots returned earlier no longer
  // count and must be loaded again. The animation picture is a plain member and can only be
  // cleared.
  void ReleaseBlockLayouts() override {
    m_popUp.reset();
    m_pictures.reset();
    m_animPicture.Clear();
  }
  void StartShopDownload() override { Corvane::Network::Menu::WiFi::Shop::WiFiShopDownload::Create(); }
  // Create is called here to reach the download that StartShopDownload began, and one update is
  // made per call. The error code is read before Destroy, as it belongs to the download. The
  // caller's pointer is written only when true is returned and must not be null then.
  bool UpdateShopDownload(int* error) override {
    using Corvane::Network::Menu::WiFi::Shop::WiFiShopDownload;
    WiFiShopDownload* download = WiFiShopDownload::Create();
    download->update();
    if (!download->IsFinished()) return false;
    *error = download->GetErrorCode();
    WiFiShopDownload::Destroy();
    return true;
  }
  bool IsTouchedAnywhereScreen() const override { return m_field.isTouchedAnywhereScreen(); }
  // The leading :: is needed in this group: the members bear the same names as the global
  // functions, and a plain call would find the member and call itself without end.
  void StartScreenMsg() override { ::StartScreenMsg(); }
  void PrintScreenMsg(const unsigned char* text, uint32_t colour) override { ::PrintScreenMsg(text, colour); }
  void SetGameMsgColorInstantly(uint32_t colour) override { ::SetGameMsgColorInstantly(colour); }
  void EndScreenMsg() override { ::EndScreenMsg(); }
  bool IsScreenMsgTap() const override { return ::isScreenMsgTap(); }
  void SetScreenMsg(const unsigned char* text) override { ::SetScreenMsg(text); }
  void ClearScreenMsg() override { ::ClearScreenMsg(); }

private:
  // Makes the holder on first use and again after ReleaseBlockLayouts, so callers always get a
  // usable reference and must not keep it across that release.
  OnePicture& pictures() {
    if (!m_pictures) m_pictures = std::make_unique<OnePicture>(kPictureSlots);
    return *m_pictures;
  }
  // Gives null both when there is no map display and when it is of another class; every command on
  // the map display relies on that single test.
  FieldNaviMap* naviMap() const { return dynamic_cast<FieldNaviMap*>(m_field.GetNaviMap()); }
  // Asks the map each time and keeps no pointer, because the environment belongs to the map and
  // goes when the map does.
  FieldEnvironment* environment() const {
    const FieldMap* map = m_field.GetMap();
    return map != nullptr ? map->GetEnvironment() : nullptr;
  }
  EffectManager* effects() const { return m_field.GetEffectManager(); }
  // Any missing link of the chain, the field camera, its stereo pair or the camera within, ends in
  // null, and the effect commands pass that null on.
  Vop::Mobile::Base::CameraBase* camera() const {
    FieldCamera* fieldCamera = m_field.GetCamera();
    Vop::Mobile::CameraStereo* stereo = fieldCamera != nullptr ? fieldCamera->GetCameraStereo() : nullptr;
    return stereo != nullptr ? stereo->GetCamera() : nullptr;
  }

  // A plain reference without ownership: the field owns this control and so outlives it.
  FieldMain& m_field;
  // The get-equipment flow of command SetMenuDeleteEquip.
  std::unique_ptr<MenuGetEquipFlowProcL> m_equipFlow;
  // The get-key flow of command AddOnlineForeignMasterKey.
  std::unique_ptr<MenuGetKeyFlowProcL> m_keyFlow;
  // The force joins' monster flow, the staff roll, the event item pop-up and the notice box.
  std::unique_ptr<MenuGetMonsterFlowProcL> m_monsterFlow;
  tovix2d::RefPtr<Corvane::StaffRoll::Main> m_staffRoll;
  std::unique_ptr<Corvane::Script::Menu::ItemPopUp> m_popUp;
  // Set by a successful OpenNoticeWindow and cleared by the box's close callback; the box itself
  // is not kept here, so this is all the script has to wait on.
  bool m_noticeOpen = false;
  // The demo pictures, room for 20.
  static constexpr unsigned kPictureSlots = 20;
  std::unique_ptr<OnePicture> m_pictures;
  AnimationPicture m_animPicture;
};

// Made on the first call and the same object afterwards, so flows and pictures begun by one
// command are still there for the next. The pointer stays owned by the field and is valid no
// longer than the field itself.
ScriptFieldControl* FieldMain::GetScriptControl() {
  if (!m_scriptControl) m_scriptControl = std::make_unique<ScriptControl>(*this);
  return m_scriptControl.get();
}

