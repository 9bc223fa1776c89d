/*
 * Answers the script's key, post-game and world-state commands from the field's live objects, and
 * packs FieldMain's state into callback sets for two of its helpers. ScriptWorld keeps a reference
 * to the field and a key detail panel, and looks up the key, map, message window and managers anew
 * on each command, so a replaced object is picked up without notice. A missing object gives a
 * neutral answer or skips the work. FieldMain creates ScriptWorld on first request and owns it,
 * and the scheme and trophy links capture the field itself, so they are usable only while it
 * lives.
 */
#include <string>

#include "App/MainSlots.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/Coupling/CouplingUtil.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/EndContents/TableData.h"
#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "Corvane/Field/Menu/Door/QuestKeyPanel.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "OldMenu/KeyStatusUtil.h"
#include "Script/MessageWindow.h"
#include "Script/ScriptWorldControl.h"
#include "Graphics/GfxRenderRoot.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldKeyProcess.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldTeraManager.h"

// The field's side of the key, post-game and world-state commands.
class FieldMain::ScriptWorld : public ScriptWorldControl {
public:
  explicit ScriptWorld(FieldMain& field) : m_field(field) {}

  const KEY_INFO* UseKeyInfo() const override { return key() != nullptr ? key()->GetUseKeyInfo() : nullptr; }
  // The calculator type is shifted up by one so that 0 stays free for "no key in use": type 0 is
  // reported as 1, type 2 as 3. A key that exists but is not in use also gives 0.
  int UseKeyKind() const override {
    const FieldKeyCalculator* calc = key() != nullptr && key()->IsUse() ? key()->GetKeyCalculator() : nullptr;
    return calc != nullptr ? calc->GetCalculatorType() + 1 : 0;
  }
  int CustomQuestMode() const override {
    // The key kind is tested before the calculator is fetched, and -1 rather than 0 marks the
    // missing case, so mode 0 remains a distinct answer.
    const FieldCustomKeyCalculator* calc =
        key() != nullptr && key()->IsCustomKey() ? key()->GetCustomKeyCalculator() : nullptr;
    return calc != nullptr ? calc->GetQuestMode() : -1;
  }
  bool IsKeyTimeUp() const override {
    const FieldKeyProcess* process = m_field.GetKeyProcess();
    return process != nullptr && process->IsTimeUp();
  }
  int StoredWorldId() const override { return m_field.GetStoredFieldState().world; }

  void ChangeStageFromWonderDoor(int keyUid, int kind) override { m_field.ChangeStage_FromWonderDoor(keyUid, kind); }
  void ReturnToHomeFromWonderDoor() override { m_field.ReturnToHome_FromWonderDoor(); }
  void ChangeStageReturnToHome() override { m_field.ChangeStage_ReturnToHome(); }

  // This query and the next two answer 0 when the current key is absent or of another kind, so 0
  // alone does not tell the script that a post-game key is active.
  int EndContentsFloorKind() const override { return endContents() != nullptr ? endContents()->GetState() : 0; }
  int EndContentsPartyId() const override { return endContents() != nullptr ? endContents()->GetPartyId() : 0; }
  int EndContentsBossType() const override { return endContents() != nullptr ? endContents()->GetBossType() : 0; }
  std::string EndContentsMapKey() const override {
    const char* name = endContents() != nullptr ? FieldMap::GetMapKey(endContents()->GetUseMapId()) : nullptr;
    // Building a std::string from a null pointer is undefined, so a missing key or a map id
    // without a name becomes the empty string here.
    return name != nullptr ? name : "";
  }
  // Both pointers are written unconditionally, so callers must pass valid ones. Without a
  // post-game key the boss type is 0 and the row for type 0 is read.
  void EndContentsBossMine(float* radius, float* shift) const override {
    const Corvane::EndContents::EndTableRow& row = Corvane::EndContents::getEndTable(EndContentsBossType());
    *radius = row.boss_mine_radius;
    *shift = row.boss_mine_shift;
  }
  void UpdateEndContentsKey(int stageCount, int state) override {
    if (key() != nullptr) key()->UpdateEndContentsKey(stageCount, state);
  }
  void ChangeMapWarp(const char* mapKey, int point, bool warpEffect) override {
    m_field.ChangeMapPoint(mapKey, point, warpEffect);
  }
  // On false, *pos is left untouched, so the caller must test the result before using the
  // position.
  bool MapChangePosition(int i, Vop::Mobile::Vector3* pos) const override {
    const FieldMap* map = m_field.GetMap();
    const FieldPlace* place = map != nullptr ? map->GetPlace() : nullptr;
    const FieldPlace::ChangeInfo* info = place != nullptr ? place->GetMapChangeInfo(i) : nullptr;
    if (info == nullptr) return false;
    *pos = info->position;
    return true;
  }
  void KeyDetailPanelOpen() override {
    // Assigning to the RefPtr drops this object's reference to the panel of an earlier command.
    // The pointer is kept because KeyDetailPanelReady polls it on later calls.
    m_panel = Corvane::Field::Menu::Door::QuestKeyPanel::create();
    if (!m_panel) return;
    m_panel->setupKeyInfo(UseKeyInfo());
    m_panel->slideIn();
  }
  void KeyDetailMessage() override {
    const KEY_INFO* info = UseKeyInfo();
    // A non-null info also proves that key() is non-null, which is why the calls through key()
    // below need no check of their own.
    if (info == nullptr) return;
    const unsigned char* text = KeyStatusUtil::GetStatusExplain(info);
    // The custom calculator is tried first and the network one only if there is none, so one macro
    // set at most is filled in. This comes before SetMessage, so the macros are in place when the
    // window receives the text.
    if (const FieldCustomKeyCalculator* custom = key()->GetCustomKeyCalculator_WithEndContents()) {
      KeyStatusUtil::InitCustomKeyMacros(*custom, KeyStatusUtil::ADDMSG_NONE, false);
    } else if (const FieldNetworkKeyCalculator* network = key()->GetNetworkKeyCalculator()) {
      KeyStatusUtil::InitNetworkKeyMacros(*network, KeyStatusUtil::ADDMSG_NONE, false);
    }
    if (MessageWindow* window = m_field.GetMessageWindow(); window != nullptr && text != nullptr) window->SetMessage(text);
  }
  // With no panel the answer is true, so a script waiting on it is not held up when creation
  // failed. Otherwise each poll passes the message window's state to the panel, with 0 standing in
  // for a missing window.
  bool KeyDetailPanelReady() override {
    const MessageWindow* window = m_field.GetMessageWindow();
    return !m_panel || m_panel->slideUpdate(window != nullptr ? window->GetState() : 0);
  }
  void ShowStageMessage() override {
    if (MessageWindow* window = m_field.GetMessageWindow()) window->SetMessage(KeyStatusUtil::GetStage());
  }

  float MapTimeOfDay() const override {
    const FieldMap* map = m_field.GetMap();
    const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
    return env != nullptr ? env->GetShownTime() : 0.0f;
  }
  void UpdateYukiyaMammothNavi() override {
    // The cast filters by type: a null pointer or a navigation map of another class yields null
    // and the command does nothing.
    if (auto* navi = dynamic_cast<FieldNaviMap*>(m_field.GetNaviMap())) navi->SetYukiyaMammoth();
  }
  void TeraPlayerPositionCorrect() override {
    if (FieldTeraManager* tera = m_field.GetTeraMan()) tera->PlayerPositionCorrect();
  }
  void MonsterBackUpAlpha() override {
    if (FieldMonsterGenerator* gen = m_field.GetMonsterGen()) gen->SetBackUpAlpha();
  }
  void MonsterRestoreAlpha() override {
    if (FieldMonsterGenerator* gen = m_field.GetMonsterGen()) gen->SetRestoreAlpha();
  }

  int FameRank(uint32_t points) const override {
    return Corvane::OnlineForeignMaster::Data::SaveAccessor::Profile::fameRank(points);
  }
  int FameRankMax() const override { return Corvane::OnlineForeignMaster::Data::SaveAccessor::Profile::fameRankMax(); }
  uint32_t FamePointAtRank(int rank) const override {
    return Corvane::OnlineForeignMaster::Data::SaveAccessor::Profile::famePointAtRank(rank);
  }
  int LastFinishMode() const override { return BtlDlvr_GetFinMode(); }
  void ApplyMasterBattleResult(int master, int won) override {
    const Corvane::OnlineForeignMaster::Data::SaveAccessor::Root root;
    // A number naming no master records nothing.
    if (root.findOtherPlayer(master) == nullptr) return;
    // The script's integer carries three outcomes: -1 becomes an empty optional, 0 becomes false,
    // and 1 or any other positive number becomes true.
    root.applyBattleResult(master, won < 0 ? std::nullopt : std::optional<bool>(won != 0));
  }
  std::string FameRankName(int rank) const override {
    return Corvane::OnlineForeignMaster::Data::SaveAccessor::Profile::fameRankMessageForUTF8(rank);
  }
  bool NeoCouplingUnlocked() const override { return CouplingUtil::UnLockCheckNeoCoupling(); }

private:
  FieldKey* key() const { return m_field.mpFieldKey.get(); }
  // Null covers both "no key" and "a key of another kind", so the queries above need a single
  // test.
  Corvane::Field::EndContentsKeyCalculator* endContents() const {
    return key() != nullptr && key()->IsEndContentsKey() ? key()->GetEndContentsKeyCalculator() : nullptr;
  }

  // The field owns this object through m_scriptWorld, so the reference stays valid for as long as
  // the object exists.
  FieldMain& m_field;
  // Stays after the command: the panel's own touch closes it.
  tovix2d::RefPtr<Corvane::Field::Menu::Door::QuestKeyPanel> m_panel;
};

// The caller borrows the pointer and must not delete it. The same object is returned each time,
// which lets the key panel survive from one command to the next.
ScriptWorldControl* FieldMain::GetScriptWorld() {
  if (!m_scriptWorld) m_scriptWorld = std::make_unique<ScriptWorld>(*this);
  return m_scriptWorld.get();
}

// The lambdas read the field when they are called, not when the links are made, so later changes
// of demo flag, map or key are seen.
FieldSchemeManager::Links FieldMain::MakeSchemeLinks() {
  FieldSchemeManager::Links l;
  l.demo = [this] { return mDemoFlag != 0; };
  l.keyKind = [this] { return GetScriptWorld()->UseKeyKind(); };
  // The map id comes from the init data instead of GetMap(), so this link does not depend on a map
  // object being present.
  l.mapKey = [this] { return FieldMap::GetMapKey(m_mapInit.mapId); };
  l.posData = [this]() -> FieldObjectPosData* {
    const FieldMap* map = GetMap();
    return map != nullptr ? map->GetPosData() : nullptr;
  };
  l.resMan = [this] { return GetResMan(); };
  l.gimmicks = [this] { return GetGimmickGen(); };
  return l;
}

FieldTrophyWindow::Links FieldMain::MakeTrophyLinks() {
  FieldTrophyWindow::Links l;
  l.demo = [this] { return mDemoFlag != 0; };
  l.encountWait = [this] { return IsDuringEncountWait(); };
  l.shopMode = [this] { return IsShopMode(); };
  l.messageOpen = [this] { return mpMessageWindow && mpMessageWindow->IsOpen(); };
  l.ready = [this] { return mState == kStateRunning; };
  // A stop that is still being waited for counts as stopped too, not only one already in force.
  l.stopped = [this] { return m_stopMode != eSTOP_NONE || IsStopWait(); };
  // Input state 1: a field menu is open.
  l.inputMenuMode = [this] { return mpInput && mpInput->GetInputState() == 1; };
  // Without an effect manager the result is -1. A missing camera does not prevent the effect: it
  // is requested with a null camera instead.
  l.cameraEffect = [this](int id, float value) {
    EffectManager* fx = GetEffectManager();
    FieldCamera* fieldCamera = GetCamera();
    Vop::Mobile::CameraStereo* stereo = fieldCamera != nullptr ? fieldCamera->GetCameraStereo() : nullptr;
    return fx != nullptr ? fx->setCameraEffect(id, value, GetRenderRoot(), stereo != nullptr ? stereo->GetCamera() : nullptr)
                         : -1;
  };
  l.removeEffect = [this](int handle) {
    EffectManager* fx = GetEffectManager();
    // A handle whose effect has already ended is left alone. A running one is hidden first and
    // then deleted.
    if (fx == nullptr || fx->isEffectEnd(handle)) return;
    fx->setEffectVisible(handle, false);
    fx->deleteEffect(handle);
  };
  // Captures nothing, because the sound player is reached through Main and not through the field.
  l.sePlay = [](uint32_t id) {
    if (SoundPlayer* player = Main::SoundPlayer()) player->sePlay(id);
  };
  return l;
}
