/*
 * Runs save requests as icon menus on a private menu stack. run drops an ordinary request while a
 * condition forbids saving, whereas a forced one skips every check; accepted requests go to push,
 * which creates the menu, keeps its result and stacks it. The owner has to call update for the
 * stack to advance.
 */
#include "Corvane/Menu/SaveLoad/AutoSave.h"

#include "App/StaticInstance.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/SaveLoad/AutoSaveMenu.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "Tarno/Field/FieldMain.h"
#include "tovix2d/2d/Layer.h"

namespace Corvane {
namespace Menu {
namespace SaveLoad {

bool IsReleasedSave() { return SynGame_GetMonsterNum() > 0; }

namespace {

bool flag(int bit) { return SynGame_GetEvtBitFlg(bit) != 0; }

bool keyHoldsSaveBack() {
  const FieldMain* field = StaticInstance::mFieldMain.get();
  // With no field or no key object nothing holds the save back.
  if (field == nullptr || !field->mpFieldKey) return false;
  const FieldKey& key = *field->mpFieldKey;
  return key.IsEnabledSubCommands() || key.IsEndContentsKey();
}

}  // namespace

AutoSave::AutoSave() : m_manager(Manager::create()) {
  // Without a render tree (tools, tests of the save code) the stack runs unseen.
  if (StaticInstance::mSceneRenderTree) {
    if (tovix2d::Node* hud = StaticInstance::mSceneRenderTree->getHudLayer()) hud->addChild(m_manager.get(), 1);
  }
}

AutoSave::~AutoSave() {
  if (m_manager) {
    // The menus are popped while the manager is still in the scene, and only then is it taken off
    // the HUD layer.
    m_manager->popAll();
    m_manager->removeFromParent();
  }
}

Manager* AutoSave::getMenuManager() const { return m_manager.get(); }

void AutoSave::update() { m_manager->update(); }

void AutoSave::run(bool noWrite, float displaySeconds, bool force, bool exportField) {
  if (!force) {
    if (SynGame_GetMonsterNum() <= 0 || flag(617) || flag(611) || keyHoldsSaveBack() || flag(348) || m_loadingAfter) {
      return;
    }
  }
  // push takes force first and noWrite third, the reverse of run; both are bools, so the compiler
  // would not notice a swap.
  push(force, displaySeconds, noWrite, exportField);
}

void AutoSave::runTitle() { push(true, 0.0f, false, false); }

void AutoSave::push(bool force, float displaySeconds, bool noWrite, bool exportField) {
  tovix2d::RefPtr<AutoSaveMenu> menu = AutoSaveMenu::create(displaySeconds, noWrite, force, exportField);
  // The result can be read straight after create. A menu that saved nothing leaves the result of
  // the last real write in place.
  if (menu->getResultKind() != AutoSaveMenu::NotSaved) m_lastSaveResult = menu->getSaveResult();
  // An icon still shown stays visible under the next one.
  menu->m_keepLowerVisible = true;
  m_manager->push(menu);
}

bool AutoSave::isRunAutoSave() const {
  // The whole stack is searched, since a new icon may lie over an older one.
  for (int32_t i = 0; i < m_manager->getMenuCount(); ++i) {
    if (dynamic_cast<AutoSaveMenu*>(m_manager->getMenu(i)) != nullptr) return true;
  }
  return false;
}

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
