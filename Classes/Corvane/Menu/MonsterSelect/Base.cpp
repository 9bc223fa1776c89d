/*
 * Carries the common part of the windows in which the player picks one of up to eight monsters.
 * setup builds the title, the layout for the window type, the information panels and a plate with
 * a recovery effect for each place, then fills the plates from the party and standby uids. A tap
 * goes through picked to selectCallback, and a long press opens a status window. Plates, effects
 * and rowUid share one numbering: 0 to 3 for the party, 4 to 7 for standby. setup has to run
 * before the methods that use plates or panels.
 */
#include "Corvane/Menu/MonsterSelect/Base.h"

#include <cstdio>
#include <string>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/MonsterSkillUtil.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterSelect/ItemInfomation.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/Information.h"
#include "Corvane/Menu/Window/MonsterSkill.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace MonsterSelect {
namespace {

constexpr const char* kSource = "Classes/Corvane/Menu/MonsterSelect/Base";
// The position in this array is the numeric window type: setup shows the layout whose index equals
// m_windowType, so the order must follow that enum.
constexpr const char* kLayoutNames[] = {"node_window_large", "node_window_small", "node_window_skill"};

// Turns a null record into an error that carries the calling method's name, before the reference
// is formed.
MONSTER_INFO& need(MONSTER_INFO* info, const char* function) {
  if (info == nullptr) ::Vop::Detail::throwCondition("monsterInfo", {}, kSource, __LINE__, function);
  return *info;
}

}  // namespace

Base::Base(eWindowType windowType, MonsterPlateAndSimpleStatus::eType plateType)
    : m_windowType(windowType), m_plateType(plateType) {}

Base::~Base() = default;

void Base::setup() {
  WindowBase::setupCloseButton(useCloseButton(), false);
  tovix2d::Node& tree = nodeTree();
  m_title = Title::Main::create();
  Tovix2dEx::child(tree, "node_header").addChild(m_title->getRootNode());
  m_title->setTitleName(titleName());
  // Falls back to the node tree when there is no root node, so the layouts can be looked up either
  // way.
  tovix2d::Node& root = getRootNode() != nullptr ? *getRootNode() : tree;
  for (size_t i = 0; i < m_layouts.size(); ++i) {
    m_layouts[i] = &Tovix2dEx::child(root, kLayoutNames[i]);
    m_layouts[i]->setVisible(static_cast<int32_t>(i) == m_windowType);
  }
  tovix2d::Node& shown = *layout();
  Tovix2dEx::child<tovix2d::Label>(shown, "lab_headline").setString(headlineName());
  // The leave button is set up for the skill layout alone, which is why enable tests the listener
  // before using it.
  if (m_windowType == SkillWindow) {
    tovix2d::Node& leave = Tovix2dEx::child(shown, "node_btn_auto");
    m_leaveListener = Button::Utility::createAndAddEventListener(leave, [this](tovix2d::Node&) {
      // Asked again on each tap, because the grey look does not block the touch. A refused tap
      // plays the NG sound; an allowed one without a callback does nothing.
      if (!isEnableLeaveButton()) {
        Se::playNG();
      } else if (m_leaveCallback) {
        Se::playDecide();
        m_leaveCallback();
      }
    });
    updateLeaveButtonState();
  }
  const char* infoNodes[] = {"node_win_information01", "node_win_information02"};
  for (size_t i = 0; i < m_infomations.size(); ++i) {
    m_infomations[i] = Window::Information::create();
    Tovix2dEx::child(tree, infoNodes[i]).addChild(m_infomations[i].get());
  }
  m_monsterSkill = Window::MonsterSkill::create();
  m_monsterSkill->setVisible(false);
  Tovix2dEx::child(tree, "node_monster_skill").addChild(m_monsterSkill.get());
  tovix2d::Node& info = Tovix2dEx::child(tree, "node_info");
  m_itemInfo = ItemInfomation::create(InitializationParameter(info, *animationManager()));
  info.setVisible(true);
  m_itemInfo->setVisible(false);
  // The small window takes the panel's position from a marker node in the scene.
  if (m_windowType == Small) info.setPosition(Tovix2dEx::child(tree, "node_info_small_position").getPosition());

  std::array<tovix2d::Node*, 8> slots{};
  for (int k = 0; k < 8; ++k) {
    // Plates and effects are made for all eight places even if the layout lacks a slot, so later
    // loops can use them without a null test.
    m_plates[static_cast<size_t>(k)] = MonsterPlateAndSimpleStatus::create(m_plateType);
    m_plates[static_cast<size_t>(k)]->setTouchSe(selectMonsterIconSeId());
    m_effects[static_cast<size_t>(k)] = RecoveryEffect::create();
    m_effects[static_cast<size_t>(k)]->setVisible(false);
    char name[40];
    // Slot names count from 01: k = 0 gives node_monster_status_select01 and k = 7 gives 08.
    std::snprintf(name, sizeof(name), "node_monster_status_select%02d", k + 1);
    if (tovix2d::Node* slot = Tovix2dEx::findChild(shown, name)) {
      slot->addChild(m_plates[static_cast<size_t>(k)].get());
      slot->addChild(m_effects[static_cast<size_t>(k)].get());
      slots[static_cast<size_t>(k)] = slot;
    }
  }
  // The row's centre lies halfway between the first and fourth slot, and the spacing is the gap
  // between the first two. Slots at 100, 200, 300 and 400 give centre 250 and spacing 100. This is
  // measured before setStatusVisible, which moves the slots.
  if (slots[0] != nullptr && slots[1] != nullptr && slots[3] != nullptr) {
    m_centerX = (slots[0]->getPositionX() + slots[3]->getPositionX()) / 2;
    m_spacing = slots[1]->getPositionX() - slots[0]->getPositionX();
  }
  std::array<uint32_t, 4> party{};
  std::array<uint32_t, 4> standby{};
  for (int i = 0; i < 4; ++i) {
    party[static_cast<size_t>(i)] = SynGame_GetPartyMonsterUid(i);
    standby[static_cast<size_t>(i)] = SynGame_GetStandbyMonsterUid(i);
  }
  setStatusVisible(Party, party);
  setStatusVisible(Standby, standby);
  // Only the first standby place decides whether the label for an empty row is shown.
  Tovix2dEx::child(shown, "lab_no_monster").setVisible(standby[0] == 0);
  // Runs last, when the plates, panels and their visibility are in place for whatever the callback
  // set-up touches.
  setupCallback();
}

// Fills one row and centres the places in use. The row picks the plate range: standby entry 2 is
// plate 6. Used slots are packed to the front of shownSlots, so a gap in the uids leaves no gap on
// screen.
void Base::setStatusVisible(eFormation row, const std::array<uint32_t, 4>& uids) {
  std::array<tovix2d::Node*, 4> shownSlots{};
  int shown = 0;
  for (int i = 0; i < 4; ++i) {
    const int k = (row == Standby ? 4 : 0) + i;
    MonsterPlateAndSimpleStatus& plate = *m_plates[static_cast<size_t>(k)];
    const uint32_t uid = uids[static_cast<size_t>(i)];
    // A damaged or downloaded save may name a uid without a kept record: its place stays empty.
    if (uid == 0 || SynGame_GetMonsterInfo(uid) == nullptr) {
      plate.setVisible(false);
      continue;
    }
    plate.setVisible(true);
    plate.setCompareItem(m_itemId);
    plate.setMonsterInfo(uid);
    plate.setGrayOut(isGray(uid));
    // The place is captured along with the window, because picked needs it to find the matching
    // recovery effect.
    plate.setTapCallback([this, k](uint32_t picked) { this->picked(picked, k); });
    plate.setLongPressCallback([this](uint32_t tapped) { openStatus(tapped); });
    // A plate without a slot has no parent node and is left out of the centring.
    if (plate.getParent() != nullptr) shownSlots[static_cast<size_t>(shown++)] = plate.getParent();
  }
  if (shown > 0) Utils::centeringNodesX(shownSlots.data(), shown, m_centerX, m_spacing);
}

// Maps the shared numbering back to the save: slot 2 is party place 2, slot 5 is standby place 1.
uint32_t Base::rowUid(int slot) const {
  return slot < 4 ? SynGame_GetPartyMonsterUid(slot) : SynGame_GetStandbyMonsterUid(slot - 4);
}

// Brings the plates up to date in place. It does not itself show or hide plates, set tap handlers
// or centre the rows; setStatusVisible does that.
void Base::refreshStatus() {
  for (int i = 0; i < 4; ++i) {
    for (int k : {i, i + 4}) {
      const uint32_t uid = rowUid(k);
      // The same test as in setStatusVisible, so places left empty there are not updated here.
      if (uid == 0 || SynGame_GetMonsterInfo(uid) == nullptr) continue;
      MonsterPlateAndSimpleStatus& plate = *m_plates[static_cast<size_t>(k)];
      plate.updateMonster();
      plate.setGrayOut(isGray(uid));
      plate.resetGrayscale(uid);
    }
  }
}

void Base::picked(uint32_t uid, int slot) {
  if (!isEnable() || !canSelectIcon(uid)) return;
  if (isDispRecoveryEffect()) {
    if (isRecoveryEffectAll()) {
      for (size_t k = 0; k < m_plates.size(); ++k) {
        // Hidden plates stand for empty places and get no effect. Fallen monsters are skipped too
        // when the window asks for living ones only.
        if (!m_plates[k]->isVisible()) continue;
        if (isDispRecoveryEffectAliveOnly() && !m_plates[k]->isAlive()) continue;
        m_effects[k]->setVisible(true);
        m_effects[k]->play();
      }
    } else {
      m_effects[static_cast<size_t>(slot)]->setVisible(true);
      m_effects[static_cast<size_t>(slot)]->play();
    }
  }
  // Disabled before the callback, so further taps are refused, yet the callback can still enable
  // the window again.
  enable(false);
  selectCallback(SelectCallbackInfo{uid});
}

void Base::openStatus(uint32_t uid) {
  if (!isEnable()) return;
  // A uid without a record raises an error here, before a status window is created.
  const MONSTER_INFO& info = ::refOfThrow(SynGame_GetMonsterInfo(uid), "SynGame_GetMonsterInfo(uid)", kSource,
                                          __LINE__, "statusCallback");
  tovix2d::RefPtr<Window::TitleAndMonsterStatus> status =
      Window::TitleAndMonsterStatus::create(Menu::TitleAndMonsterStatus::Field);
  status->setMonster(info, boost::none);
  status->m_menuId = 0;
  status->m_closeTargetId = 1;
  status->m_openEffect = 3;
  status->m_closeEffect = 3;
  status->m_keepLowerVisible = true;
  status->m_forceBackButton = true;
  status->m_ownTouchBlock = true;
  // Without a menu manager the status window is not shown and is released when the method ends.
  if (getMenuManager() != nullptr) getMenuManager()->push(status);
}

// Passes the state on to the plates and the leave button. The null tests allow a call before setup
// has made them, and enableCallback comes last, when these parts already have the new state.
void Base::enable(bool on) {
  WindowBase::enable(on);
  for (auto& plate : m_plates) {
    if (plate) plate->setTouchEnabled(on);
  }
  if (m_leaveListener != nullptr) m_leaveListener->setDisable(!on, 0xFF);
  enableCallback(on);
}

// Monsters may have changed while another window was on top, so the plates and the leave button
// are read again.
void Base::returnSetup() {
  refreshStatus();
  if (m_windowType == SkillWindow) updateLeaveButtonState();
}

void Base::updateLeaveButtonState() {
  // Only the skill layout is searched for the button, and the call does nothing while no layout
  // has been chosen.
  if (m_windowType != SkillWindow || layout() == nullptr) return;
  Utils::setGrayOutNode(Tovix2dEx::child(*layout(), "node_btn_auto"), !isEnableLeaveButton());
}

void Base::setVisible(eInfomation which, bool visible) {
  // The checked access throws std::out_of_range for a value that names no panel.
  m_infomations.at(static_cast<size_t>(which))->setVisible(visible);
}

void Base::setInfo(eInfomation which, int item) {
  // The held number is narrowed to 16 bits, so it has to stay within 32767 to be shown unchanged.
  m_infomations.at(static_cast<size_t>(which))->setItemInfo(item, static_cast<int16_t>(SynGame_GetItemNum(item)));
}

void Base::setInfo_mp(eInfomation which, MONSTER_INFO* info) {
  Window::Information& window = *m_infomations.at(static_cast<size_t>(which));
  // Hands over only the uid, whereas setInfo_skill passes the record itself.
  window.setMpInfo(need(info, "setInfo_mp").uid);
}

void Base::setInfo_skill(eInfomation which, MONSTER_INFO* info, int action) {
  Window::Information& window = *m_infomations.at(static_cast<size_t>(which));
  window.setSkillInfo(&need(info, "setInfo_skill"), action);
}

void Base::setInfo_MonsterSkill(MONSTER_INFO* info, int action) {
  m_monsterSkill->setInfo(&need(info, "setInfo_MonsterSkill"), action);
}

// Fills the separate item panel, not one of the panels chosen by eInfomation. Its visibility is
// set on its own through setVisibleItemInfo.
void Base::setInfo(int item) { m_itemInfo->setItemInfo(item, static_cast<int16_t>(SynGame_GetItemNum(item))); }

void Base::setVisibleItemInfo(bool visible) { m_itemInfo->setVisible(visible); }

}  // namespace MonsterSelect
}  // namespace Menu
}  // namespace Corvane
