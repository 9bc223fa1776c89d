/*
 * Builds the common window of the save and load screens from child parts placed in named nodes of
 * the scene. setup() creates title, save panel, buttons and help, and then calls setupCallback()
 * so that a derived menu can fill them. enable() passes its state on to the buttons and the back
 * key.
 */
#include "Corvane/Menu/SaveLoad/MenuBase.h"

#include "Base/Exception.h"
#include "Corvane/Menu/Icon/Chara.h"
#include "Corvane/Menu/Modal/ButtonSet.h"
#include "Corvane/Menu/Modal/Help.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/System/BackKeyCallback.h"
#include "GameData/SynRnd.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Menu {
namespace SaveLoad {

namespace {

void addAdjusted(tovix2d::Node& slot, tovix2d::Node& node) {
  slot.addChild(&node);
  // Position adjustment is skipped when the slot is itself a scene.
  if (dynamic_cast<tovix2d::Scene*>(&slot) == nullptr) Tovix2dEx::adjustPosition(node);
}

}  // namespace

MenuBase::MenuBase(SaveInfo::eLayoutType layout) : m_layout(layout), m_backKey(System::BackKeyCallback::create()) {}

// Defined here because the header merely forward-declares the types held by unique_ptr, and
// deleting them needs the full types.
MenuBase::~MenuBase() = default;

void MenuBase::setup() {
  setupCloseButton(true, hasCloseButton());
  m_title = Title::Main::create();
  addAdjusted(Tovix2dEx::child(*this, "node_header"), VOP_REF_OF_THROW(m_title->getRootNode()));
  m_title->setTitleName(titleName());
  m_saveInfo = SaveInfo::create(m_layout);
  Tovix2dEx::child(*this, "node_win_save").addChild(m_saveInfo->getInsertNode());
  m_buttonSet = Modal::ButtonSet::create();
  Tovix2dEx::child(*this, "node_button_set").addChild(m_buttonSet.get());
  // The helper of the day is drawn from the game's own random numbers, so a replay matches.
  m_help = Modal::Help::create(static_cast<Icon::eChara>(SynRnd_GetRand(10)));
  Tovix2dEx::child(*this, "node_help").addChild(m_help.get());
  m_help->setText(message());
  m_help->setVisibleChara(false);
  // Must follow the creation of all four parts, since derived menus use them here without null
  // checks.
  setupCallback();
  m_backKey->set([this] { onCancelBack(); }, 3);
}

void MenuBase::enable(bool enable) {
  WindowBase::enable(enable);
  // The button set is null until setup() has run, so an earlier enable() skips it.
  if (m_buttonSet) m_buttonSet->setEnable(enable);
  enableCallback(enable);
}

void MenuBase::enableCallback(bool enable) {
  if (enable) {
    m_backKey->enable();
  } else {
    m_backKey->disable();
  }
}

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
