// The player's search targets and per-frame offers: NPCs, roaming masters, gimmicks and field
// items of the object manager, and the dragon-bridge gimmick that carries a crossing.
#include <utility>

#include "App/StaticInstance.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/ModelBasic.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldGimmick.h"
#include "Tarno/Field/FieldGimmickAirPlate.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPlayer.h"

namespace {
// The type tag is tested before the static_cast, so null and objects of another type both give
// null and callers need a single check.
FieldGimmick* asGimmick(FieldObject* o) {
  return o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_GIMMICK ? static_cast<FieldGimmick*>(o) : nullptr;
}
FieldItem* asItem(FieldObject* o) {
  return o != nullptr && o->getType() == FieldObject::OBJECT_TYPE_ITEM ? static_cast<FieldItem*>(o) : nullptr;
}
}  // namespace

// Builds one table of callbacks and hands it to FieldNpc as a class-wide set, not per NPC. Several
// callbacks capture this FieldMain, so they must not run after it is gone. Those that need the
// player, the input or the script test for it at each call and do nothing, or answer false or
// null, without it.
void FieldMain::ConnectNpcs() {
  FieldNpc::Services s;
  s.scriptRuns = [] {
    const sScript* script = StaticInstance::mScript.get();
    return script != nullptr && script->IsRunning();
  };
  // A talk needs the player turned to this NPC and a search (a tap on the stick or its icon).
  s.searchInputAt = [this](const FieldNpc& npc) {
    // The null tests come first in the chain, as the later terms dereference both the player and
    // the input.
    return mpPlayer && mpInput && mpPlayer->getActionTarget() == &npc && mpInput->IsSearchInputFromFieldObject(false, &npc);
  };
  s.startTalk = [](const FieldNpc& npc) {
    if (sScript* script = StaticInstance::mScript.get()) script->StartFieldScript_TalkNPC(const_cast<FieldNpc*>(&npc));
  };
  s.gestureInput = [this] { return mpInput && mpInput->IsGestureInput(); };
  s.startGesture = [](const FieldNpc& npc) {
    if (sScript* script = StaticInstance::mScript.get()) script->StartFieldScript_GestureActNPC(const_cast<FieldNpc*>(&npc));
  };
  s.stopAutoRun = [this] {
    if (mpPlayer) mpPlayer->StopAutoRun(false);
  };
  // The talking NPC gives the player its pose (action state) and the camera the field camera
  // takes for the talk; the end of a talk hands none, 0 and -1.
  s.playerTalk = [this](FieldNpc* partner, int state, int camera) {
    if (!mpPlayer) return;
    // The three fields describe one talk and are written together, so a partner never stands
    // beside the pose or camera of an earlier talk.
    mpPlayer->mTalkPartner = partner;
    mpPlayer->mState = state;
    mpPlayer->mTalkKind = camera;
  };
  // Only a talking NPC is ever the player's partner.
  s.playerTalkPartner = [this]() -> const FieldNpc* {
    return mpPlayer ? static_cast<const FieldNpc*>(mpPlayer->mTalkPartner) : nullptr;
  };
  s.setPlayerTalkCamera = [this](int camera) {
    if (mpPlayer) mpPlayer->mTalkKind = camera;
  };
  s.playerAreaMove = [this] { return mpPlayer && mpPlayer->mAreaChangeMove != 0; };
  s.resumePathMove = [](FieldNpc& npc) {
    if (sScript* script = StaticInstance::mScript.get()) script->SetNowPathMove(&npc);
  };
  FieldNpc::SetServices(std::move(s));
}

// Fills the link table inside the player, so mpPlayer must exist before this is called. The
// callbacks fetch the object manager at each call and treat a missing one as an empty field.
void FieldMain::ConnectPlayerTargets() {
  FieldPlayer::Links& links = mpPlayer->GetLinks();
  // Builds a new vector at each call. It holds plain pointers without ownership, so the result
  // should be used at once and not kept across a change of objects. An unknown list number gives
  // an empty vector.
  links.candidates = [this](int32_t list) {
    std::vector<const FieldObject*> out;
    FieldObjectManager* objects = GetObjMan();
    if (objects == nullptr) return out;
    switch (list) {
      case FieldPlayer::LIST_NPC:
        for (const std::unique_ptr<FieldNpc>& npc : objects->GetNpcList()) out.push_back(npc.get());
        break;
      case FieldPlayer::LIST_MASTER:
        for (std::size_t i = 0; i < objects->GetForeignMasterCount(); ++i)
          if (FieldObject* o = objects->GetForeignMaster(static_cast<int>(i))) out.push_back(o);
        break;
      case FieldPlayer::LIST_GIMMICK:
        for (std::size_t i = 0; i < objects->GetGimmickCount(); ++i)
          if (FieldGimmick* g = asGimmick(objects->GetGimmick(static_cast<int>(i)))) out.push_back(g);
        break;
      case FieldPlayer::LIST_ITEM:
        for (std::size_t i = 0; i < objects->GetItemCount(); ++i)
          if (FieldItem* item = asItem(objects->GetItem(static_cast<int>(i)))) out.push_back(item);
        break;
      default:
        break;
    }
    return out;
  };
  // The list number must be the one the object was taken from: for NPCs and masters the object is
  // cast to FieldNpc without a check, while gimmicks and items are tested by type first.
  links.inActionArea = [this](int32_t list, const FieldObject& object) {
    FieldObject& o = const_cast<FieldObject&>(object);
    switch (list) {
      case FieldPlayer::LIST_NPC:
      case FieldPlayer::LIST_MASTER:
        return static_cast<FieldNpc&>(o).isTalkLength(mpPlayer.get());
      case FieldPlayer::LIST_GIMMICK:
        return asGimmick(&o) != nullptr && asGimmick(&o)->IsActionArea(mpPlayer.get());
      case FieldPlayer::LIST_ITEM:
        return asItem(&o) != nullptr && asItem(&o)->IsActionArea(mpPlayer.get());
      default:
        return false;
    }
  };
  // Gives -1 for an object that is not an item, so the caller can ask about any candidate without
  // sorting the lists first.
  links.itemKind = [](const FieldObject& object) {
    FieldItem* item = asItem(const_cast<FieldObject*>(&object));
    return item != nullptr ? item->GetType() : -1;
  };
  links.airPlate = [](const FieldObject& object) {
    FieldGimmick* g = asGimmick(const_cast<FieldObject*>(&object));
    return g != nullptr && g->GetClassType() == FieldGimmick::CLASS_AIR_PLATE;
  };
  // Each list is offered the player in order; the first that acts ends the offer.
  links.offerGimmicks = [this]() -> int32_t {
    FieldObjectManager* objects = GetObjMan();
    if (objects == nullptr) return 0;
    for (std::size_t i = 0; i < objects->GetGimmickCount(); ++i) {
      FieldGimmick* g = asGimmick(objects->GetGimmick(static_cast<int>(i)));
      // The answer has three values: 0 when no gimmick acted, 1 when one acted and the player's
      // auto-run check returned true, 2 when one acted and the check returned false. The check
      // runs after DoAction and only for the gimmick that acted.
      if (g != nullptr && g->DoAction(mpPlayer.get())) return mpPlayer->CheckNearGimmick_StopAutoRun() ? 1 : 2;
    }
    return 0;
  };
  // NPCs are offered before the masters, so when an NPC acts no master gets its turn in that call.
  links.offerNpcs = [this] {
    FieldObjectManager* objects = GetObjMan();
    if (objects == nullptr) return false;
    for (const std::unique_ptr<FieldNpc>& npc : objects->GetNpcList())
      if (npc && npc->DoAction(mpPlayer.get())) return true;
    for (std::size_t i = 0; i < objects->GetForeignMasterCount(); ++i) {
      FieldObject* o = objects->GetForeignMaster(static_cast<int>(i));
      if (o != nullptr && static_cast<FieldNpc*>(o)->DoAction(mpPlayer.get())) return true;
    }
    return false;
  };
  // Uses the same codes as the gimmick offer: 0 for no action, then 1 or 2 by the player's
  // auto-run check for items.
  links.offerItems = [this]() -> int32_t {
    FieldObjectManager* objects = GetObjMan();
    if (objects == nullptr) return 0;
    for (std::size_t i = 0; i < objects->GetItemCount(); ++i) {
      FieldItem* item = asItem(objects->GetItem(static_cast<int>(i)));
      if (item != nullptr && item->DoAction(mpPlayer.get())) return mpPlayer->CheckNearItem_StopAutoRun() ? 1 : 2;
    }
    return 0;
  };
  // The crossing keeps the bridge's slot, not a pointer: the gimmick may go with its floor.
  auto bridgeSlot = std::make_shared<int>(-1);
  // Turns the slot back into a gimmick at each call and checks its class again, since the slot may
  // be empty or hold something else by now. The lambdas share one integer through the shared_ptr,
  // so a slot written by bridgeFind is seen by the others.
  const auto bridge = [this, bridgeSlot]() -> FieldGimmick* {
    FieldObjectManager* objects = GetObjMan();
    FieldGimmick* g = objects != nullptr && *bridgeSlot >= 0 ? asGimmick(objects->GetGimmick(*bridgeSlot)) : nullptr;
    return g != nullptr && g->GetClassType() == FieldGimmick::CLASS_DRAGON_BRIDGE ? g : nullptr;
  };
  // The slot is cleared before the search, so a failed search leaves -1 and the other bridge calls
  // do not go on with an earlier bridge. With several bridges the one with the lowest index is
  // taken.
  links.bridgeFind = [this, bridgeSlot] {
    *bridgeSlot = -1;
    FieldObjectManager* objects = GetObjMan();
    if (objects == nullptr) return false;
    for (std::size_t i = 0; i < objects->GetGimmickCount(); ++i) {
      FieldGimmick* g = asGimmick(objects->GetGimmick(static_cast<int>(i)));
      if (g == nullptr || g->GetClassType() != FieldGimmick::CLASS_DRAGON_BRIDGE) continue;
      *bridgeSlot = static_cast<int>(i);
      // The motion is put back to 0 without looping, so the frames that bridgeFrame reports belong
      // to a single run of it.
      g->ChangeMotion(0);
      g->setLoop(false);
      return true;
    }
    return false;
  };
  // Gives -1 once the bridge can no longer be found, which lets the crossing tell a lost bridge
  // from frame 0.
  links.bridgeFrame = [bridge]() -> int32_t {
    FieldGimmick* g = bridge();
    return g != nullptr ? g->getAnimFrame() : -1;
  };
  // A dynamic_cast of null is null, so a missing bridge and an object of another class end in the
  // same single test in the callers.
  const auto dragon = [bridge]() { return dynamic_cast<FieldGimmickDragonBridge*>(bridge()); };
  links.bridgeRide = [dragon](Vop::Mobile::Vector3* pos, float* dir) {
    const FieldGimmickDragonBridge* g = dragon();
    return g != nullptr && g->GetRidePoint(pos, dir);
  };
  links.bridgeCamera = [dragon](Vop::Mobile::Vector3* eye, Vop::Mobile::Vector3* target) {
    const FieldGimmickDragonBridge* g = dragon();
    return g != nullptr && g->GetCameraPoint(eye, target);
  };
  // Returns the handle of a looping effect on the ride bone, or -1. The effect manager and the
  // bridge's model are required; without a camera the effect is still requested, with a null
  // camera.
  links.bridgeEffect = [this, dragon](int32_t effect) -> int32_t {
    const FieldGimmickDragonBridge* g = dragon();
    Vop::Mobile::ModelBasic* model = g != nullptr ? g->getModel() : nullptr;
    if (!m_effectManager || model == nullptr) return -1;
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    const Vop::Mobile::Vector3 offset(0.0f, 0.0f, -5.0f);
    const int handle = m_effectManager->setBoneEffectFromName(effect, model, FieldGimmickDragonBridge::kRideBone,
                                                              stereo != nullptr ? stereo->GetCamera() : nullptr, &offset);
    // The handle is checked before it is used for the loop setting, and an invalid one is reported
    // as -1, the same value as for a missing model.
    if (!m_effectManager->isValidHandle(handle)) return -1;
    m_effectManager->setEffectLoop(handle, true);
    return handle;
  };
}
