/*
 * Builds the field menu's buttons and decides which entries are open and which carry a "new"
 * badge. Initialization makes a button for each menu item the player has, tagged with its entry
 * id, and ends with updateState. That method reads the tags back and asks the static rules, which
 * look at the field, the monsters, the items and the event flags. Nothing here watches those
 * sources, so updateState must be called again after they change. Presses reach the owner as an
 * entry id through one callback.
 */
#include "Corvane/Menu/Icon/FieldMenuIcon.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Icon/New.h"
#include "Corvane/Menu/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "OldMenu/FullPower.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Menu {
namespace Icon {
namespace {

constexpr int kButtonNum = 12;
constexpr int kItemNum = 1024;
constexpr int kEquipCategory = 7;

struct Entry {
  const char* node;
  unsigned char menuItem;
};

// The row index becomes the button's tag and is later cast to eFieldMenuId, so the rows must
// follow that enumeration. The second number is a separate index for SynGame_IsHaveMenuItem: row
// 1, node_technique, has tag 1 but menu item 0.
constexpr std::array<Entry, kButtonNum> kEntries = {{
    {"node_item", 1},
    {"node_technique", 0},
    {"node_equip", 2},
    {"node_strategy", 4},
    {"node_skill", 5},
    {"node_travel", 9},
    {"node_full", 12},
    {"node_library", 3},
    {"node_save", 7},
    {"node_communication", 6},
    {"node_technique_player", 8},
    {"node_recovery", 10},
}};

bool flag(int bit) { return SynGame_GetEvtBitFlg(bit) != 0; }
bool haveMonster() { return SynGame_GetMonsterNum() > 0; }

bool haveUsableItem() {
  for (int i = 0; i < kItemNum; ++i) {
    // Equipment does not count, so a player holding nothing but items of that category has no
    // usable item.
    if (SynGame_GetItemNum(i) > 0 && Item_GetCategory0(i) != kEquipCategory) return true;
  }
  return false;
}

// Looks at the item table alone, not at what the player holds.
bool tableHasEquipment() {
  for (int i = 0; i < kItemNum; ++i) {
    if (Item_GetCategory0(i) == kEquipCategory) return true;
  }
  return false;
}

// No field, no player, a busy player or an encounter closes every entry.
bool fieldAllowsMenus() {
  FieldMain* field = StaticInstance::mFieldMain.get();
  if (field == nullptr || field->GetPlayer() == nullptr) return false;
  if (field->GetPlayer()->IsBusy()) return false;
  return !field->IsDuringEncountWait();
}

// Uses the field and its player without null checks, so fieldAllowsMenus must have returned true
// first, as isActiveMenu ensures.
bool fieldMenuOpenable() {
  FieldMain* field = StaticInstance::mFieldMain.get();
  if (!field->IsInputTaskActive() || field->GetInput() == nullptr || !field->GetInput()->IsMenuReady()) return false;
  switch (field->GetPlayer()->GetState()) {
    case 5:
    case 7:
    case 16:
    case 20:
    case 21:
      return false;
    default:
      break;
  }
  return !field->IsStopWait();
}

class FieldMenuIconImpl final : public FieldMenuIcon {
public:
  FieldMenuIconImpl(InitializationParameter parameter, bool allEnabled)
      : m_parameter(std::move(parameter)), m_allEnabled(allEnabled) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    m_buttons.reserve(kButtonNum);
    for (int id = 0; id < kButtonNum; ++id) {
      tovix2d::Node& node = Tovix2dEx::child(*this, kEntries[static_cast<std::size_t>(id)].node);
      // A menu item the player lacks gets a hidden node and no button, so updateState cannot bring
      // it back later. m_buttons may therefore be shorter than the table, and a position in it is
      // not an entry id; use the tag.
      if (SynGame_IsHaveMenuItem(kEntries[static_cast<std::size_t>(id)].menuItem) == 0) {
        node.setVisible(false);
        continue;
      }
      node.setVisible(true);
      std::shared_ptr<Button::Basic> button = Button::Basic::create();
      if (button == nullptr) {
        ::Vop::Detail::throwCondition("button == nullptr", {}, "FieldMenuIcon", 111, "initializeCallback");
      }
      // m_callback is read at the time of the press, so setCallback may come after initialization,
      // and a press before it is ignored. The lambda holds a plain this, so a button must not
      // report after this node is gone.
      auto report = [this](const Button::CallbackInfo& info) {
        if (m_callback) m_callback(static_cast<eFieldMenuId>(info.tag));
      };
      button->setup(&node, id, report);
      // Rejected presses go to the same report, so the owner also hears of entries that are closed
      // and cannot take a call as proof that the entry is active.
      button->setCallbackReject(report);
      m_buttons.push_back(std::move(button));
    }
    updateState();
  }

  void setCallback(IdCallback callback) override { m_callback = std::move(callback); }

  void setEnableTouch(bool enable) override {
    for (const auto& button : m_buttons) button->pause(!enable);
  }

  void updateState() override {
    for (const auto& button : m_buttons) {
      const auto id = static_cast<eFieldMenuId>(button->getTag());
      // With everything enabled, neither the rules nor the badges are looked at.
      if (m_allEnabled) {
        button->setEnable(true);
        continue;
      }
      const bool active = isActiveMenu(id);
      // Recovery shows its closed state by greying its root, and its reject state is left alone;
      // the other entries use the reject state.
      if (isUniqueNGMenu(id)) {
        Utils::setGrayOutNode(*button->getRoot(), !active);
      } else {
        button->setEnableReject(!active);
      }
      tovix2d::Node& parent = ::refOfThrow(button->getRoot()->getParent(), "button->getRoot()->getParent()",
                                           "FieldMenuIcon", 157, "updateState");
      tovix2d::Node& badgeSlot = Tovix2dEx::child(parent, "node_icon_new");
      if (isDispNewIcon(id)) {
        // A badge is added only to an empty slot, so repeated updates do not pile up badges.
        if (badgeSlot.getChildren().empty()) {
          tovix2d::RefPtr<New> badge = New::create();
          badgeSlot.addChild(badge.get());
          if (dynamic_cast<tovix2d::Scene*>(&badgeSlot) == nullptr) Tovix2dEx::adjustPosition(*badge);
        }
      } else {
        badgeSlot.removeAllChildren();
      }
    }
  }

private:
  InitializationParameter m_parameter;
  std::vector<std::shared_ptr<Button::Basic>> m_buttons;
  IdCallback m_callback;
  bool m_allEnabled;
};

}  // namespace

tovix2d::RefPtr<FieldMenuIcon> FieldMenuIcon::create(bool allEnabled) {
  return create(InitializationParameter("2D/scene/common/field_menu_btn_set.ccreator"), allEnabled);
}

tovix2d::RefPtr<FieldMenuIcon> FieldMenuIcon::create(const InitializationParameter& parameter, bool allEnabled) {
  return Tovix2dEx::createNode<FieldMenuIconImpl, FieldMenuIcon>(parameter, allEnabled);
}

bool FieldMenuIcon::isActiveMenu(eFieldMenuId id) {
  // Comes before every case, so even the entries that simply return true are closed without a
  // field and a free player, and the FieldMenu case can rely on both existing.
  if (!fieldAllowsMenus()) return false;
  switch (id) {
    case Item:
      return haveUsableItem();
    case Technique:
    case Strategy:
    case Skill:
      return haveMonster();
    case Equip:
      return haveMonster() && tableHasEquipment();
    case Travel:
    case Full:
    case TechniquePlayer:
      return true;
    case Library:
      return !flag(618);
    case Save:
      return haveMonster() && !flag(617);
    case Communication:
      return haveMonster() && !flag(617) && !flag(611) && FieldMap::GetMapCategoryId() != 10;
    case Recovery: {
      // Results 1 and 2 close the entry, and so does the flag whatever the result.
      const int check = FullPower::CheckEnable();
      return check != 1 && check != 2 && !flag(615);
    }
    case FieldMenu:
      return fieldMenuOpenable();
  }
  // Reached only by a value that matches no case, which counts as closed.
  return false;
}

bool FieldMenuIcon::isDispNewIcon(eFieldMenuId id) {
  switch (id) {
    case Travel:
      // Guides 0 to 61 are searched for one with both its own flag and its "new" flag set; either
      // flag alone gives no badge.
      for (int i = 0; i <= 61; ++i) {
        if (SynGame_GetGuideBitFlg(i) != 0 && SynGame_GetGuideBitFlg_new(i) != 0) return true;
      }
      return false;
    case Library:
      // The badge stays until disableNewIcon sets this flag, so the flag numbers here and there
      // must agree. The same goes for Communication and Recovery.
      return !flag(1450);
    case Communication:
      return !flag(1451);
    case TechniquePlayer:
      for (unsigned char i = 0; i <= 5; ++i) {
        if (SynGame_GetPlSkillMenu_new(i) != 0) return true;
      }
      return false;
    case Recovery:
      return !flag(1453);
    default:
      return false;
  }
}

bool FieldMenuIcon::isUniqueNGMenu(eFieldMenuId id) { return id == Recovery; }

// Only entries whose badge hangs on an event flag are handled; Travel and TechniquePlayer read
// other records and are left as they are. A badge already on screen goes at the next updateState.
void FieldMenuIcon::disableNewIcon(eFieldMenuId id) {
  switch (id) {
    case Library:
      SynGame_SetEvtBitFlg(1450, 1);
      break;
    case Communication:
      SynGame_SetEvtBitFlg(1451, 1);
      break;
    case Recovery:
      SynGame_SetEvtBitFlg(1453, 1);
      break;
    default:
      break;
  }
}

}  // namespace Icon
}  // namespace Menu
}  // namespace Corvane
