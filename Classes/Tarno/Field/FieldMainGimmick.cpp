// What the gimmicks reach of the field beyond their generator's own set-up: effects on their
// models, the 3D fade, the player's whirlpool flag and the whirlpool's map change, the last
// battle's enemy party, the monster generator's bound monsters and the giant monster's position.
#include "App/StaticInstance.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/Common/GameFade.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/ModelBasic.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldGimmick.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldPlayer.h"
#include "Tarno/Field/FieldTeraManager.h"

namespace {
// An enemy kind compared with party entries; the event flag of the same number in the display code
// is a separate thing.
constexpr int kKingKind = 861;
// The warp row whose destination a whirlpool's exit point borrows.
constexpr int kEddyExitRow = 12;
constexpr int kFallCaution = 28;
}  // namespace

// Fills the generator's links in place through the reference. The callbacks that capture this need
// the field to outlive their use. They test player, camera and managers when called, so a part
// that appears or goes later is handled.
void FieldMain::ConnectGimmickField(FieldGimmickGenerator& gen) {
  FieldGimmickGenerator::Links& g = gen.links();
  // Returns the effect's handle, or -1 when there is no effect manager, no model or no valid
  // effect. The gimmick keeps the handle, as deleteEffect needs it.
  g.attachEffect = [this](int effect, FieldGimmick& gimmick, int attach) {
    Vop::Mobile::ModelBasic* model = gimmick.getModel();
    if (!m_effectManager || model == nullptr) return -1;
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    const int handle = m_effectManager->setBoneEffectFromAttach(effect, model, attach,
                                                                stereo != nullptr ? stereo->GetCamera() : nullptr);
    if (!m_effectManager->isValidHandle(handle)) return -1;
    // Looping keeps the effect on the model until it is removed through deleteEffect.
    m_effectManager->setEffectLoop(handle, true);
    return handle;
  };
  g.deleteEffect = [this](int handle) {
    if (m_effectManager && m_effectManager->isValidHandle(handle)) m_effectManager->deleteEffect(handle);
  };
  // Touches only the 3D fade. The signed value is reread as 32 colour bits, so -1 becomes
  // 0xFFFFFFFF.
  g.fade = [](int value, int frames) {
    if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain3D())
      fade->startFromCurrent(static_cast<uint32_t>(value), frames);
  };
  // A missing fade counts as ended, or a gimmick waiting on it would never go on.
  g.fadeEnd = [] {
    const Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain3D();
    return fade == nullptr || fade->isEnd();
  };
  // Reads the enemy party held by the battle hand-over, so the answer is about the battle last set
  // up. One matching slot out of the four is enough, and empty slots are skipped.
  g.kingBattle = [] {
    for (int slot = 0; slot < 4; ++slot) {
      const BTLDLVR_PARTY* p = BtlDlvr_GetPartyEnmyInfo(slot);
      if (p != nullptr && p->info.kind == kKingKind) return true;
    }
    return false;
  };
  g.whirlpoolFlag = [this](bool on) {
    if (mpPlayer) mpPlayer->mMenuLock = on ? 1 : 0;
  };
  // Builds a warp by hand: the whirlpool gives the position, the table row the kind, motion and
  // sound, and GetTargetChangeInfo is asked for the destination.
  g.eddyExit = [this](const Vop::Mobile::Vector3& at) {
    const FieldPlace::WarpRow& row = FieldPlace::WARP_TABLE[kEddyExitRow];
    FieldPlace::TargetChangeInfo t;
    t.position = at;
    t.kind = row.kind;
    t.motion = row.motion;
    t.soundId = row.soundId;
    FieldPlace::GetTargetChangeInfo(kEddyExitRow, &t);
    // A negative map means no destination was found; the player stays where it is and no map
    // change is requested.
    if (t.targetMap < 0) return;
    ChangeMap(t.targetMap, t.entry, t.pointOption, t.startNo);
    if (mpPlayer) mpPlayer->SetChangeMapInfo(t.motion, t.kind, t.direction, t.soundId);
  };
  g.placeMonster = [this](int kind, const Vop::Mobile::Vector3& at, float dir, int appear, int second) {
    FieldMonsterGenerator* monsters = GetMonsterGen();
    if (monsters == nullptr) return -1;
    // Fields not set here keep the structure's defaults. The result is the generator's own return
    // value, or -1 when there is no generator.
    FieldMonsterGenerator::ADDITIONAL_DATA d;
    d.groupMonsterId = kind;
    d.pos = at;
    d.dir = dir;
    d.appearType = appear;
    d.mainAI = static_cast<int16_t>(second);
    d.useEncountFlag = true;
    return monsters->AddPlacementMonsterList(d);
  };
  // Returns a fresh list of serial numbers and positions. The positions are copies from the time
  // of the call, so a caller following a monster has to ask again.
  g.appearMonsters = [this] {
    std::vector<FieldGimmickGenerator::Links::AppearMonster> out;
    const FieldObjectManager* objects = GetObjMan();
    for (std::size_t i = 0; objects != nullptr && i < objects->GetMonsterGroupCount(); ++i) {
      const FieldMonsterGroup* group = objects->GetMonsterGroup(static_cast<int>(i));
      // Only active groups whose current schedule has appear type 9 are listed, each by its first
      // member, which must also be accessible.
      if (group == nullptr || !group->IsGroupActive() || group->GetCurrentScheduleAppearType() != 9) continue;
      const FieldMonster* first = group->GetMember(0);
      if (first == nullptr || !first->CheckAccess()) continue;
      out.push_back({static_cast<int>(group->GetSerialNo()), first->getPos()});
    }
    return out;
  };
  // Acts on member 0 of the group; a group whose first monster is gone is ignored.
  g.cautionMonster = [](int group) {
    if (FieldMonster* m = FieldMonster::GetMonster(static_cast<unsigned>(group), 0)) m->SetCaution(true, kFallCaution, true);
  };
  // On false without a manager the position is left unwritten, so the result must be tested before
  // it is read.
  g.teraPos = [this](Vop::Mobile::Vector3* pos) {
    const FieldTeraManager* tera = GetTeraMan();
    return tera != nullptr && tera->GetOutTeraPos(pos);
  };
}
