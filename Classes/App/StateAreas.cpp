#include "App/StateAreas.h"

#include <algorithm>
#include <typeinfo>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/Btl.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Battle/Menu/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Base/StateHash.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameTimer.h"
#include "Math/Random.h"
#include "Scene/SceneManager.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tarno/Field/FieldTeraControllerBase.h"
#include "Tarno/Field/FieldTeraManager.h"

namespace Corvane {
namespace App {
namespace StateAreas {

namespace {
constexpr const char* kAreas[] = {"save-image", "scene-stack", "frame-counter", "random-seed", "field-camera", "field-player", "field-display", "field-bgm", "field-tera", "field-navimap", "battle", "menu-stack", "script-machine"};

void vector(Vop::StateHash::Writer& w, const Vop::Mobile::Vector3& v) {
  const float f[3] = {v.x, v.y, v.z};
  w.bytes(f, sizeof f);
}

// The menus of one manager, bottom first: class, id, process state and whether enabled.
void menus(Vop::StateHash::Writer& w, const Corvane::Menu::Manager* manager) {
  w.u8(manager != nullptr ? 1 : 0);
  if (manager == nullptr) return;
  w.i32(manager->getState());
  const int32_t count = manager->getMenuCount();
  w.i32(count);
  for (int32_t i = 0; i < count; ++i) {
    const Corvane::Menu::Base* menu = manager->getMenu(i);
    w.u8(menu != nullptr ? 1 : 0);
    if (menu == nullptr) continue;
    // The mangled class name is the same in every build; an address would not be.
    w.text(typeid(*menu).name());
    w.i32(menu->m_menuId);
    w.i32(menu->getProc());
    w.u8(menu->isEnable() ? 1 : 0);
  }
}
}

void add() {
  using Vop::StateHash;
  // The image is little-endian in place, so its bytes are its stated form.
  StateHash::add("save-image", [](StateHash::Writer& w) { w.bytes(SynGame_GetSaveData(), sizeof(SAVEDATA)); });
  StateHash::add("scene-stack", [](StateHash::Writer& w) {
    const Vop::SceneManager* scenes = Main::SceneManager();
    w.u8(scenes != nullptr ? 1 : 0);
    if (scenes != nullptr) scenes->WriteState(w);
  });
  StateHash::add("frame-counter", [](StateHash::Writer& w) {
    w.u32(SynGame_GetCommonTimer(0));
    w.u8(SynGame_IsPlyTimeCnt() ? 1 : 0);
  });
  StateHash::add("random-seed", [](StateHash::Writer& w) { w.u32(Vop::Random::Seed()); });
  // The field camera: mode, type, direction, goals and where the camera stands.
  StateHash::add("field-camera", [](StateHash::Writer& w) {
    const FieldCamera* camera = StaticInstance::mFieldMain ? StaticInstance::mFieldMain->GetCamera() : nullptr;
    w.u8(camera != nullptr ? 1 : 0);
    if (camera == nullptr) return;
    w.i32(camera->GetCameraMode());
    w.i32(camera->GetCameraType());
    w.bytes(&camera->m_dir, sizeof camera->m_dir);
    vector(w, camera->m_eye);
    vector(w, camera->m_target);
    if (const Vop::Mobile::Base::CameraBase* base = camera->GetCameraBase()) {
      vector(w, base->GetPosition());
      vector(w, base->GetTarget());
    }
  });
  // The field player: where it stands and faces, its action state, motion and area change.
  StateHash::add("field-player", [](StateHash::Writer& w) {
    const FieldPlayer* player = StaticInstance::mFieldMain ? StaticInstance::mFieldMain->GetPlayer() : nullptr;
    w.u8(player != nullptr ? 1 : 0);
    if (player == nullptr) return;
    vector(w, player->getPos());
    const float dir = player->GetDir();
    w.bytes(&dir, sizeof dir);
    w.i32(player->mState);
    w.i32(player->mMotion);
    w.i32(player->mSubStep);
    w.u8(player->mAreaChangeMove);
    w.i32(player->mAreaChangeKind);
  });
  // The field display: the menu it opened, the menus over it, whether its map is open, its
  // switches and what the closing menus left for it.
  StateHash::add("field-display", [](StateHash::Writer& w) {
    const FieldMain* field = StaticInstance::mFieldMain.get();
    Corvane::Field::Menu::Top::Main* top = field != nullptr ? field->getFieldTop() : nullptr;
    w.u8(top != nullptr ? 1 : 0);
    if (top == nullptr) return;
    const Corvane::Menu::Manager* menus = field->getMenuManager();
    w.i32(menus != nullptr ? menus->getMenuCount() : 0);
    w.i32(top->getOpenMenuState());
    w.i32(field->GetStopMode());
    w.u8(field->IsPause_navi() ? 1 : 0);
    w.u8(top->isAutoRun() ? 1 : 0);
    w.u8(top->isAutoRunPaused() ? 1 : 0);
    const Corvane::Field::Menu::Skill::Player::Util::SubMenuResult& r = *top->getSubMenuResult();
    w.i32(r.dodozIndex);
    w.u8(r.dodozIsArea);
    w.i32(r.skill);
    w.u8(r.autoSave);
    w.u8(r.changeMapToSelf);
    w.i32(r.fastAdventureTarget);
  });
  // The field BGM: the controller's choice, its fades and range BGM, and what the sound front plays.
  StateHash::add("field-bgm", [](StateHash::Writer& w) {
    const FieldMain* field = StaticInstance::mFieldMain.get();
    w.u8(field != nullptr ? 1 : 0);
    if (field == nullptr) return;
    w.u32(field->GetCurrentBgm());
    const float f[2] = {field->GetAppliedBgmVolume(), field->GetBgmFadeFactor()};
    w.bytes(f, sizeof f);
    w.i32(field->GetBgmFadeCount());
    w.u8(field->IsBgmAutoPlay() ? 1 : 0);
    w.u8(field->IsBgmFadeRunning() ? 1 : 0);
    w.u8(field->IsBgmPaused() ? 1 : 0);
    w.u8(field->IsBgmStopAtFadeEnd() ? 1 : 0);
    w.i32(field->GetRangeBgmState());
    w.i32(field->GetRangeBgm());
    w.u8(field->IsRangeBgmActive() ? 1 : 0);
    const SoundPlayer* sound = Main::SoundPlayer();
    w.u32(sound != nullptr ? sound->getBgmId() : 0);
  });
  // The giant monster of the map: whether the map has one, its appear point, whether it stands
  // out as a monster, where it stands, its position on the navigation map, the visible flag.
  StateHash::add("field-tera", [](StateHash::Writer& w) {
    const FieldMain* field = StaticInstance::mFieldMain.get();
    const FieldTeraManager* tera = field != nullptr ? field->GetTeraMan() : nullptr;
    const FieldTeraControllerBase* c = tera != nullptr ? tera->GetController() : nullptr;
    w.u8(c != nullptr ? 1 : 0);
    if (c == nullptr) return;
    w.i32(c->GetAppearPoint());
    w.u8(c->IsOut() ? 1 : 0);
    vector(w, c->GetTeraPos());
    vector(w, c->GetNaviPos());
    w.u8(SynGame_GetTeraVisible() ? 1 : 0);
  });
  // The running battle: the engine's scene and turn states, the round, the command kind and
  // finish mode, each seated monster's HP, MP and death, and the command menu's kind and whether
  // it waits for the player's input.
  StateHash::add("battle", [](StateHash::Writer& w) {
    const BattleMain* view = StaticInstance::mBattleMain.get();
    const bool running = view != nullptr && view->isinitialized();
    w.u8(running ? 1 : 0);
    if (!running) return;
    w.i32(Btl_GetState());
    w.i32(BtlMain_GetState());
    w.i32(Btl_GetTurnCnt());
    w.i32(BtlMain_GetCmdKind());
    w.u8(BtlFin_GetFinMode());
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < 4; ++slot) {
        const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
        const bool seated = m != nullptr && m->exist != 0;
        w.u8(seated ? 1 : 0);
        if (!seated) continue;
        w.i32(m->prm.hp);
        w.i32(m->prm.mp);
        w.u8(m->prm.death);
      }
    }
    const Corvane::Menu::Manager* menus = view->getMenuMan();
    const Corvane::Battle::Menu::Main* command = nullptr;
    for (int32_t i = 0; menus != nullptr && i < menus->getMenuCount() && command == nullptr; ++i) {
      command = dynamic_cast<const Corvane::Battle::Menu::Main*>(menus->getMenu(i));
    }
    w.u8(command != nullptr ? 1 : 0);
    if (command == nullptr) return;
    w.u8(command->commandKind());
    w.u8(command->isReadyForInput() ? 1 : 0);
  });
  // The field's menus: those over the field and those of its demo screens.
  StateHash::add("menu-stack", [](StateHash::Writer& w) {
    const FieldMain* field = StaticInstance::mFieldMain.get();
    w.u8(field != nullptr ? 1 : 0);
    if (field == nullptr) return;
    menus(w, field->mMenuManager.get());
    menus(w, field->mDemoUIMenuManager.get());
  });
  // The script machine: whether a script runs, the demo loaded and whether the field is handed
  // to it, its tasks with their counters, waits and return stacks, and the stores every task shares.
  StateHash::add("script-machine", [](StateHash::Writer& w) {
    using Process = ScriptProcessor::Process;
    w.bytes(Process::m_var, sizeof Process::m_var);
    w.bytes(Process::m_reg, sizeof Process::m_reg);
    w.bytes(Process::m_prm, sizeof Process::m_prm);
    const sScript* script = StaticInstance::mScript.get();
    w.u8(script != nullptr ? 1 : 0);
    if (script == nullptr) return;
    w.u8(script->IsRunning() ? 1 : 0);
    w.u8(script->IsMenuWait() ? 1 : 0);
    w.i32(script->m_demo_no);
    w.u8(StaticInstance::mFieldMain != nullptr ? StaticInstance::mFieldMain->mDemoFlag : 0);
    const ScriptProcessor* processor = script->GetProcessor();
    w.u8(processor != nullptr ? 1 : 0);
    if (processor == nullptr) return;
    w.i32(processor->m_state);
    w.i32(processor->m_cur);
    for (const Process& task : processor->m_process) {
      w.i32(task.m_pc);
      w.i32(task.m_call_depth);
      w.u8(task.m_active);
      w.u8(task.m_stop);
      w.i32(task.m_wait);
      w.i32(task.m_step);
      const int depth = std::clamp(task.m_call_depth, 0, ScriptProcessor::kRetNum);
      for (int i = 0; i < depth; ++i) w.i32(task.m_ret[i]);
    }
  });
  // The navigation map's icons: the player's and the giant's places, whether the giant's icon
  // animates, the boss marker, and each place icon's name, position and visibility.
  StateHash::add("field-navimap", [](StateHash::Writer& w) {
    const FieldMain* field = StaticInstance::mFieldMain.get();
    const auto* navi = field != nullptr ? dynamic_cast<const FieldNaviMap*>(field->GetNaviMap()) : nullptr;
    w.u8(navi != nullptr ? 1 : 0);
    if (navi == nullptr) return;
    w.u8(navi->GetMapScene() != nullptr ? 1 : 0);
    const float player[2] = {navi->GetPlayerPos().x, navi->GetPlayerPos().y};
    w.bytes(player, sizeof player);
    const FieldNaviMap::Orihalgon* tera = navi->GetTeraIcon();
    w.u8(tera != nullptr ? 1 : 0);
    if (tera != nullptr) {
      const float pos[2] = {navi->GetTeraPos().x, navi->GetTeraPos().y};
      w.bytes(pos, sizeof pos);
      w.u8(tera->isAnimating() ? 1 : 0);
    }
    w.u8(navi->GetBossPos().has_value() ? 1 : 0);
    if (navi->GetBossPos()) vector(w, *navi->GetBossPos());
    w.u32(static_cast<uint32_t>(navi->GetIcons().size()));
    for (const auto& icon : navi->GetIcons()) {
      w.u32(static_cast<uint32_t>(icon->getName().size()));
      w.bytes(icon->getName().data(), icon->getName().size());
      const float at[2] = {icon->getPositionX(), icon->getPositionY()};
      w.bytes(at, sizeof at);
      w.u8(icon->isVisible() ? 1 : 0);
    }
  });
}

void remove() {
  for (const char* name : kAreas) Vop::StateHash::remove(name);
}

}  // namespace StateAreas
}  // namespace App
}  // namespace Corvane
