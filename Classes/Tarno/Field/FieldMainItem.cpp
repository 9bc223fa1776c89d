// The controller's side of the field items and roaming masters: it lends the item generator,
// the item manager, the items and the master generator the stage's parts and the running field.
#include <memory>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Battle/BtlEnmyPrm.h"
#include "BattleView/BattleMain.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameParty.h"
#include "Graphics/GfxRenderRoot.h"
#include "Mobile/MathMatrix.h"
#include "OldMenu/MenuGetEquipFlowProcL.h"
#include "Script/MessageWindow.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldEncountData.h"
#include "Tarno/Field/FieldForeignMasterGenerator.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldItemManager.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldKeyProcess.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldPlayer.h"
#include "Tarno/Field/FieldResManager.h"

namespace {

// The player's move state while it talks to a person.
constexpr int32_t kPlayerTalkState = 9;
// The music of a battle against a roaming master.
constexpr uint32_t kMasterBattleBgm = 16777240;

// Gives null when the map task is absent or is another type; callers test for that.
FieldMap* itemMapTask(const FieldMain& field) { return dynamic_cast<FieldMap*>(field.GetTask(FieldMain::TASK_MAP)); }

// The get-equipment flow of a box or a master's prize: one runs at a time, shared by both.
struct EquipFlowState {
  // Null while no flow runs, which updateEquipFlow reads as nothing taken.
  std::unique_ptr<MenuGetEquipFlowProcL> flow;
  bool room = false;  // the store had room: the flow stores the piece at once
};
using EquipFlow = std::shared_ptr<EquipFlowState>;

// Room is measured before the flow exists, because a flow that stores its piece would change the
// count. One piece below kEquipMax still gives room; at kEquipMax the flow has to settle what is
// given up. A flow still held in the state is replaced.
void startEquipFlow(const EquipFlow& state, int item, int grade) {
  state->room = SynGame_GetEquipNum() < MenuGetEquipFlowProcL::kEquipMax;
  state->flow = std::make_unique<MenuGetEquipFlowProcL>(nullptr, item, grade, false);
  state->flow->OnCreate();
}

// -1 while it runs, then 1 when the piece was taken, 0 when it was given up.
int updateEquipFlow(const EquipFlow& state) {
  // The flow is destroyed as soon as its result is handed out, so a further call returns 0 even
  // after a piece was taken. The caller must act on the first answer that is not -1.
  if (!state->flow) return 0;
  state->flow->Update();
  if (!state->flow->IsGetFlowEnd()) return -1;
  // With room the piece counts as taken without asking the flow. IsGot has to be read before the
  // reset below destroys the flow.
  const int got = state->room || state->flow->IsGot() ? 1 : 0;
  state->flow.reset();
  return got;
}

}  // namespace

// Connects the item generator, the item manager, the items and the monsters' drop record. The
// object manager and the position data are fetched now and handed over as pointers, so this has to
// run again when the stage replaces them.
void FieldMain::ConnectItems() {
  FieldItemGenerator* items = GetItemGen();
  if (items != nullptr) {
    // Works on a copy of the current links, so that entries not set here survive the SetLinks
    // below.
    FieldItemGenerator::Links links = items->GetLinks();
    links.objects = GetObjMan();
    if (FieldMap* map = itemMapTask(*this)) links.points = map->GetPosData();
    links.stageWorld = [this] {
      // World 0 is valid; only a negative world falls back to the one the map id belongs to.
      return m_stageInit.world >= 0 ? m_stageInit.world : FieldMap::GetMapIdToWorldId(m_mapInit.mapId);
    };
    items->SetLinks(links);
    items->SetResManager(GetResMan());
    // Passed on even when no key world is in use, so that the defaults overwrite what an earlier
    // key world left in the generator.
    FieldItemGenerator::KeyWorld key;
    if (mpFieldKey && mpFieldKey->IsCustomOrEndContentsKey()) {
      key.use = true;
      key.level = Key::GetKeyLevel(mpFieldKey->GetUseKeyInfo());
      // The calculator may be missing while the key is in use; the level is then set and the quest
      // fields keep their defaults.
      if (const FieldCustomKeyCalculator* calc = mpFieldKey->GetCustomKeyCalculator_WithEndContents()) {
        key.questMode = calc->GetQuestMode();
        key.missionType = calc->GetMissionType();
        key.collectNum = calc->GetItemCollectNum();
        key.useMapId = calc->GetUseMapId();
        key.section = calc->GetUseMapSectionNo();
      }
    }
    items->SetKeyWorld(key);
  }
  if (FieldItemManager* manager = GetItemMan()) {
    manager->SetLinks(items, GetObjMan());
    // The manager gets a new snapshot per call instead of pointers to the player and camera.
    // Without a player hasPlayer keeps its default, which tells that case from a player standing
    // at the origin.
    manager->SetFrameSource([this] {
      FieldItemManager::Frame f;
      f.leavingForDemo = mDemoFlag != 0;
      // Items run only when there is no stop, no navigation pause and no stop wait; one of them is
      // enough to halt them.
      f.running = m_stopMode == eSTOP_NONE && !IsPause_navi() && !IsStopWait();
      if (mpPlayer) {
        f.hasPlayer = true;
        f.player = mpPlayer->getPos();
      }
      if (FieldObjectManager* objects = GetObjMan()) {
        f.eye = objects->GetCameraEye();
        f.target = objects->GetCameraTarget();
      }
      return f;
    });
  }
  // Both callbacks below share this state, and the shared pointer keeps it alive after this method
  // returns, for as long as the services hold them.
  const EquipFlow flow = std::make_shared<EquipFlowState>();
  FieldItem::Services s;
  s.startEquipFlow = [flow](int item, int grade) { startEquipFlow(flow, item, grade); };
  s.updateEquipFlow = [flow] { return updateEquipFlow(flow); };
  s.player = [this]() -> FieldObject* { return mpPlayer.get(); };
  // A searched item's own opening holds the field (stop 1); only a full stop blocks it.
  s.openBlocked = [this] {
    const bool talking = mpPlayer && mpPlayer->mState == kPlayerTalkState;
    // A pending change of scene, a full stop, a pause or a talk each blocks opening. -1 from
    // ExitNextScene means that no change is pending.
    return ExitNextScene(GetNextExit()) != -1 || m_stopMode == eSTOP_ALL || IsPause_navi() || talking;
  };
  s.stopField = [this](int kind) { Stop(kind); };
  s.setInputState = [this](int state) {
    if (mpInput) mpInput->SetInputState(state);
  };
  s.searchInput = [this](bool allowAutoRun, const FieldObject* item) {
    return mpInput && mpInput->IsSearchInputFromFieldObject(allowAutoRun, item);
  };
  // The message address takes 8-bit group and section and a 16-bit number, so larger values would
  // wrap: group 256 would read group 0. The last argument is not used.
  s.openMessage = [this](int group, int section, int number, int time, bool) {
    if (!mpMessageWindow) return;
    mpMessageWindow->SetMessage(GetMessageStartPoint(static_cast<unsigned char>(group), static_cast<unsigned char>(section),
                                                     static_cast<unsigned short>(number)));
    mpMessageWindow->RequestOpenWindow(time, false);
  };
  s.forceCloseMessage = [this] {
    if (mpMessageWindow) mpMessageWindow->ForceClose();
  };
  // A missing or closed window counts as a key press, so an item waiting for the player cannot
  // hang on a message that is not there.
  s.messageKeyInput = [this] { return !mpMessageWindow || !mpMessageWindow->IsOpen() || mpMessageWindow->KeyInputWait() == 1; };
  // Likewise, a missing window counts as closed.
  s.messageClosed = [this] { return !mpMessageWindow || mpMessageWindow->CloseWindowWait() == 1; };
  s.setMacroNum = [](int position, int value) { SetMcrMesBuf_Num(value, position); };
  s.setMacroItemName = [](int position, int item) {
    // Item names are looked up by a 16-bit number. Without the range test 65536 would wrap to 0
    // and name another item; out of range, the macro keeps its old text.
    if (item >= 0 && item <= 0xFFFF) SetMcrMesBuf_ExitMsg(GetMessageStartPoint(3, 0, static_cast<unsigned short>(item)), position);
  };
  // Gold counts towards the quest only in mission type 5. A calculator can only come from an
  // existing key, so testing it also covers the use of mpFieldKey.
  s.addQuestGold = [this](int amount) {
    const FieldCustomKeyCalculator* calc = mpFieldKey ? mpFieldKey->GetCustomKeyCalculator_WithEndContents() : nullptr;
    if (calc != nullptr && calc->GetMissionType() == 5) mpFieldKey->GetPlayStatus().AddQuestValue(amount);
  };
  s.goldQuestRunning = [this] {
    const FieldCustomKeyCalculator* calc = mpFieldKey ? mpFieldKey->GetCustomKeyCalculator_WithEndContents() : nullptr;
    // Stricter than addQuestGold: the quest must also be under way and its mode must be 0.
    return calc != nullptr && IsQuestPerformed(5) && calc->GetQuestMode() == 0;
  };
  s.playSe = [](uint32_t id) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->sePlay(id);
  };
  s.worldEffect = [this](int effect, const Vop::Mobile::Vector3& at) {
    FieldEffectManager* fx = GetEffectManager();
    FieldCamera* fieldCamera = GetCamera();
    Vop::Mobile::CameraStereo* stereo = fieldCamera != nullptr ? fieldCamera->GetCameraStereo() : nullptr;
    // The effect needs both a manager and a render root, but not a camera: without one, null is
    // passed on.
    if (fx != nullptr && GetRenderRoot() != nullptr)
      fx->setWorldEffect(effect, GetRenderRoot(), at.x, at.y, at.z, stereo != nullptr ? stereo->GetCamera() : nullptr);
  };
  s.turnCamera = [this](float dir) {
    if (mpCamera) mpCamera->SetDir(dir);
  };
  s.startTouchScript = [](FieldItem* item) {
    if (sScript* script = StaticInstance::mScript.get())
      script->StartFieldScript_TouchItem(item, item->GetItemId(), item->GetItemVal(), item->GetType());
  };
  // Adds a camera obstacle for an item's model and returns its id, which removeCamHit takes back.
  // -1 means that nothing was added, because a manager was missing or the resource had no model.
  s.addCamHit = [this](int resource, float dirY, const Vop::Mobile::Vector3& at) {
    FieldMapHit* hit = GetMapHit();
    FieldResManager* res = GetResMan();
    Vop::Mobile::ResModel model;
    if (hit == nullptr || res == nullptr || !FieldMapHit::ResID2ResModel(*res, resource, &model)) return -1;
    Vop::Mobile::Matrix34 place;
    // The matrix is built as a turn about the vertical axis in radians, and the position is then
    // written into its last column. Setting the position first would risk losing it to the call.
    Vop::Mobile::Math::MTX34RotXYZRad(&place, 0.0f, dirY, 0.0f);
    place.m03 = at.x;
    place.m13 = at.y;
    place.m23 = at.z;
    return hit->AddCamHitList(model, place, -1);
  };
  s.removeCamHit = [this](int id) {
    if (FieldMapHit* hit = GetMapHit()) hit->RemoveCamHitList(id);
  };
  s.updateKeyPlayStatus = [this] {
    if (FieldKeyProcess* process = GetKeyProcess()) process->UpdateKeyPlayStatus();
  };
  // Without a key process there is no quest to finish, so the answer is false.
  s.questEndFulfilled = [this] {
    FieldKeyProcess* process = GetKeyProcess();
    return process != nullptr && process->IsEndConditionFulfilled();
  };
  // Holds back the quest's end check while an item's message plays. ChangeBattle lifts the hold
  // itself, since a battle can cut the message short.
  s.questSuspend = [this](bool on) {
    if (FieldKeyProcess* process = GetKeyProcess()) process->SetSuspend(on);
  };
  s.questProgressMessage = [this] {
    if (FieldKeyProcess* process = GetKeyProcess()) process->SetAdditonalMessageForQuestProcessMessage();
  };
  s.questGoldText = [this]() -> const unsigned char* {
    const FieldKeyProcess* process = GetKeyProcess();
    return process != nullptr ? process->GetAdditionalQuestGoldMessage() : nullptr;
  };
  s.questItemText = [this](int item) -> const unsigned char* {
    const FieldKeyProcess* process = GetKeyProcess();
    return process != nullptr ? process->GetAdditionalQuestItemMessage(item) : nullptr;
  };
  s.showText = [this](const unsigned char* text) {
    if (mpMessageWindow) mpMessageWindow->SetMessage(text);
  };
  s.playerEndOfMove = [this] {
    if (mpPlayer) mpPlayer->EndOfMove();
  };
  // The services are set on the type, not on one item, so later items use them too. They capture
  // this field and must be replaced before it goes away.
  FieldItem::SetServices(s);

  // A monster carrying an item records it in the hand-over when its battle starts.
  FieldMonster::Services monsters = FieldMonster::services();
  // Fills the item fields of the hand-over that PlaceItemsAfterBattle reads once the battle is
  // won.
  monsters.setAfterBattleItem = [this](int item, int amount, const Vop::Mobile::Vector3& pos, float dir) {
    m_battleDlvr.SetItemInfo(item, amount, pos, dir);
  };
  FieldMonster::SetServices(std::move(monsters));
}

// Called by ReturnBattle after a win only, so a defeat places nothing. The record is passed on
// even when no item was set; the present field tells the generator which case it is.
void FieldMain::PlaceItemsAfterBattle() {
  FieldItemGenerator* items = GetItemGen();
  if (items == nullptr) return;
  FieldItemGenerator::AfterBattleItem after;
  after.itemId = m_battleDlvr.mItemId;
  after.value = m_battleDlvr.mItemValue;
  after.pos = m_battleDlvr.mItemPos;
  after.dir = m_battleDlvr.mItemDir;
  after.present = m_battleDlvr.mItemSet;
  items->SetMonsterItemAfterBattle(after);
}

// Gives the generator its context and the masters their services. Without a generator it returns
// before either, and the masters' earlier services stay in place.
void FieldMain::ConnectMasters() {
  FieldForeignMasterGenerator* masters = GetMasterGen();
  if (masters == nullptr) return;
  FieldForeignMasterGenerator::Context ctx;
  ctx.objects = GetObjMan();
  // -1 stands for a missing resource manager, here and in waitLoadNpc.
  ctx.startLoadNpc = [this](int npc, bool async) {
    FieldResManager* res = GetResMan();
    return res != nullptr ? res->StartLoadNpc(npc, async) : -1;
  };
  ctx.waitLoadNpc = [this](int npc) {
    FieldResManager* res = GetResMan();
    return res != nullptr ? res->WaitLoadNpc(npc) : -1;
  };
  ctx.releaseNpcs = [this] {
    if (FieldResManager* res = GetResMan()) {
      res->ReleaseNpcAll();
      res->ReleaseAddMotion();
      res->ReleaseCustomParts();
      res->ReleaseSubPlayer();
    }
  };
  // Looks the map up on each call, unlike ConnectItems, which hands over a stored pointer; a
  // replaced map task is therefore picked up by itself.
  ctx.points = [this]() -> const FieldObjectPosData* {
    FieldMap* map = itemMapTask(*this);
    return map != nullptr ? map->GetPosData() : nullptr;
  };
  ctx.worldId = [] { return FieldMap::GetWorldId(); };
  ctx.currentMap = [] { return FieldMap::GetCurrentMapId(); };
  ctx.scenarioClear = [](int world) { return FieldMap::IsScenarioClearWorld(world); };
  ctx.keyWorld = [this] { return mpFieldKey && mpFieldKey->IsCustomOrEndContentsKey(); };
  // Needs mission type 2 and the free mode off. The masters' duelKey below tests the type alone,
  // so in free mode the two differ.
  ctx.duelMission = [this] {
    const FieldCustomKeyCalculator* calc = mpFieldKey ? mpFieldKey->GetCustomKeyCalculator_WithEndContents() : nullptr;
    return calc != nullptr && calc->GetMissionType() == 2 && m_stageInit.customKeyFreeMode == 0;
  };
  ctx.customMasterNo = [this] {
    const FieldCustomKeyCalculator* calc = mpFieldKey ? mpFieldKey->GetCustomKeyCalculator_WithEndContents() : nullptr;
    return calc != nullptr ? calc->GetMasterNpcId() : 0;
  };
  // On false the position is left untouched, so the result has to be tested first.
  ctx.playerPos = [this](Vop::Mobile::Vector3* pos) {
    if (!mpPlayer) return false;
    *pos = mpPlayer->getPos();
    return true;
  };
  // The fade-in stop mode is tested as well because SubFadeInWait applies it when the fade ends: a
  // full stop waiting there already holds placement back.
  ctx.placementRunning = [this] { return m_stopMode != eSTOP_ALL && m_fadeInStopMode != eSTOP_ALL && m_stopCount == 0; };
  masters->SetContext(std::move(ctx));

  const EquipFlow flow = std::make_shared<EquipFlowState>();
  FieldForeignMaster::Services s;
  s.startEquipFlow = [flow](int item, int grade) { startEquipFlow(flow, item, grade); };
  s.updateEquipFlow = [flow] { return updateEquipFlow(flow); };
  s.hasWindow = [this] { return mpMessageWindow != nullptr; };
  // Without a window the selection is 0, the same as the first choice; hasWindow tells the two
  // apart.
  s.windowSelection = [this] { return mpMessageWindow ? mpMessageWindow->GetSelect() : 0; };
  s.setMacroNum = [](int position, int value) { SetMcrMesBuf_Num(value, position); };
  s.setMacroItemName = [](int position, int item) {
    if (item >= 0 && item <= 0xFFFF) SetMcrMesBuf_ExitMsg(GetMessageStartPoint(3, 0, static_cast<unsigned short>(item)), position);
  };
  // Covers the party and the standby members alike, first their recovery and then their field
  // statuses.
  s.heal = [] {
    SynGame_RecoverAllParty();
    SynGame_RecoverAllStandby();
    SynGame_ClearFldStatusAllParty();
    SynGame_ClearFldStatusAllStandby();
  };
  s.duelKey = [this] {
    const FieldCustomKeyCalculator* calc = mpFieldKey ? mpFieldKey->GetCustomKeyCalculator_WithEndContents() : nullptr;
    return calc != nullptr && calc->GetMissionType() == 2;
  };
  s.changeShop = [this](int shop) { ChangeShop(shop); };
  // A talk may begin only in the running state, with no sub-state active and no shop open.
  s.talkAllowed = [this] { return !HasSubState() && mState == kStateRunning && !IsShopMode(); };
  // The fade-in mode is set too, because SubFadeInWait ends with Stop(m_fadeInStopMode) and would
  // otherwise replace the stop asked for here.
  s.stopField = [this](int kind) {
    Stop(kind);
    SetFadeInStopMode(kind);
  };
  s.showMessage = [this](int section, int line) {
    if (!mpMessageWindow) return;
    mpMessageWindow->SetRangeMsgWindow(
        GetMessageStartPoint(12, static_cast<unsigned char>(section), static_cast<unsigned short>(line)));
  };
  s.messageKeyInput = [this] { return !mpMessageWindow || !mpMessageWindow->IsOpen() || mpMessageWindow->KeyInputWait() == 1; };
  s.messageClosed = [this] { return !mpMessageWindow || mpMessageWindow->CloseWindowWait() == 1; };
  s.forceCloseMessage = [this] {
    if (mpMessageWindow) mpMessageWindow->ForceClose();
  };
  s.forceCloseItemOpen = [this] {
    if (FieldItemGenerator* items = GetItemGen()) items->ForceCloseItemOpen();
  };
  // The master's talk never runs the NPC's own end of talk: the player leaves its talk pose
  // here, or it would keep a master that leaves and is deleted as its camera's partner.
  s.endPlayerTalk = [this] {
    // State, partner and kind are cleared only when the player is still in its talk state, so
    // another action that has begun is not cut off. The input state is reset in either case.
    if (mpPlayer && mpPlayer->mState == FieldNpc::kPlayerTalkState) {
      mpPlayer->mState = 0;
      mpPlayer->mTalkPartner = nullptr;
      mpPlayer->mTalkKind = -1;
    }
    if (mpInput) mpInput->SetInputState(0);
  };
  // The master's parties, its trapped statuses and its rules go into the battle hand-over; a
  // defeat against a master neither sends the player home nor costs gold.
  s.startBattle = [this](const FieldForeignMaster::BattleStart& b) {
    // An empty party, with -1 in its four entries. It fills the second place for a normal battle
    // and for a duel without a second party.
    const BTLDAT_PARTY none{{-1, -1, -1, -1}};
    if (b.party != nullptr && b.duel) {
      m_battleDlvr.SetCustomKeyEncount(*b.party, b.second != nullptr ? *b.second : none);
      m_battleDlvr.AddBtlRule(0);
    } else if (b.party != nullptr) {
      m_battleDlvr.SetNormalEncount(*b.party, none);
    }
    m_battleDlvr.mPreAtckUp = 4;
    m_battleDlvr.mBossFlg = 0;
    m_battleDlvr.SetOffsetHPAll(1.0f);
    for (int i = 0; i < 4; ++i) m_battleDlvr.mFieldStatus[i] = static_cast<int8_t>(b.status[i]);
    // ReturnBattle reads these two after the battle: this one keeps goHome false, and mSpareGold
    // skips SynGame_HalfGold.
    m_battleDlvr.mStayAfterDefeat = 1;
    m_battleDlvr.mSpareGold = 1;
    m_battleDlvr.mBgm = kMasterBattleBgm;
    m_battleDlvr.AddBtlRule(3);
    m_battleDlvr.SetEnmyMaster(0, static_cast<uint8_t>(b.enemyMaster));
    if (BattleMain* battle = BattleMain::GetInstance()) battle->setCurrentRandomBattle(false);
    // The second argument rules out auto battle, whatever the player's setting.
    ChangeBattle(true, false);
  };
  // A master's monster of that enemy row: its kind's tolerances with its traits, as a master's.
  s.tolerance = [this](int enemyId, int byte) {
    const FieldMonsterGenerator* gen = GetMonsterGen();
    const FieldEncountData* encounters = gen != nullptr ? gen->GetEncountData() : nullptr;
    const BTLENMYPRM* row = encounters != nullptr ? encounters->GetEnemyPrmData(enemyId) : nullptr;
    // An enemy id without a row, or missing encounter data, gives tolerance 0.
    if (row == nullptr) return 0;
    // Only the low four bits of step_tactics are passed: 0x5A gives 10.
    return FieldForeignMaster::StatusTrapMoveCallback::GetMasterTolerance(row->kind, row->step_tactics & 0x0F, byte);
  };
  // Copied into the effect callbacks below and evaluated when they run, so they use the camera of
  // that moment, or null.
  const auto camera = [this]() -> Vop::Mobile::Base::CameraBase* {
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    return stereo != nullptr ? stereo->GetCamera() : nullptr;
  };
  // Attaches at point 0 and returns the handle, or -1 on failure. Looping is switched off for a
  // one-time effect and otherwise left as the manager set it, whereas the gimmicks' attachEffect
  // switches it on.
  s.attachEffect = [this, camera](FieldForeignMaster* master, int effect, bool once) {
    Vop::Mobile::ModelBasic* model = master != nullptr ? master->getModel() : nullptr;
    if (!m_effectManager || model == nullptr) return -1;
    const int handle = m_effectManager->setBoneEffectFromAttach(effect, model, 0, camera());
    if (!m_effectManager->isValidHandle(handle)) return -1;
    if (once) m_effectManager->setEffectLoop(handle, false);
    return handle;
  };
  s.showEffect = [this](int handle) {
    if (m_effectManager && m_effectManager->isValidHandle(handle)) m_effectManager->setEffectVisible(handle, true);
  };
  s.deleteEffect = [this](int handle) {
    if (m_effectManager && m_effectManager->isValidHandle(handle)) m_effectManager->deleteEffect(handle);
  };
  s.loadEffect = [this](int effect) {
    if (m_effectManager) m_effectManager->loadRes(effect);
  };
  // Plays a one-time effect above the spot where the player stands now; it does not follow the
  // player. At height 2.0 with a raise of 1.5 it appears at 3.5.
  s.playerWorldEffect = [this, camera](int effect, float raise, float scale) {
    if (!m_effectManager || !m_renderRoot || !mpPlayer) return;
    const Vop::Mobile::Vector3 at = mpPlayer->getPos();
    const int handle = m_effectManager->setWorldEffect(effect, m_renderRoot.get(), at.x, at.y + raise, at.z, camera());
    if (!m_effectManager->isValidHandle(handle)) return;
    m_effectManager->setEffectLoop(handle, false);
    m_effectManager->setEffectScale(handle, scale);
  };
  s.loadAddMotion = [this](int motion) {
    if (FieldResManager* res = GetResMan()) res->LoadAddMotion(motion);
  };
  // True only in the fully shown state, so a window still opening does not count.
  s.messageShown = [this] { return mpMessageWindow && mpMessageWindow->GetState() == MessageWindow::kShown; };
  s.startWarp = [this](FieldForeignMaster* master) { SetWarpEffect(1, master, false); };
  // Tests for any sub-state, not for the warp itself, so another sub-state also reads as pending.
  s.warpPending = [this] { return HasSubState(); };
  s.goAway = [this] {
    if (FieldForeignMasterGenerator* g = GetMasterGen()) g->GoAwayMaster();
  };
  FieldForeignMaster::SetServices(s);
}
