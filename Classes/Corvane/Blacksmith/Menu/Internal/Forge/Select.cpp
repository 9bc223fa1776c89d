/*
 * Lists weapons by type on the shared shop list screen and opens the forge for the one decided.
 * Choosing a tab hides the plate; choosing a row shows it and works out whether the weapon can
 * take another effect. That answer stays in m_refused until the next choice, and decideCallback
 * goes by it: a notice for a full weapon, a new forge menu otherwise.
 */
#include "Corvane/Blacksmith/Menu/Internal/Forge/Select.h"

#include <memory>

#include "Base/Exception.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/Main.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/WeaponPlate.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/PartyAndStandbyWindow.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {

namespace {

namespace TwoColumnList = Corvane::Menu::TwoColumnList;
using Tab = TwoColumnList::Tab;

constexpr const char* kSource = "Classes/Corvane/Blacksmith/Menu/Internal/Forge/Select";

// Counts the non-zero effect slots against the grade: grade 3 with two effects has room, grade 2
// with two is full, and grade 0 never has room. A uid without a record also answers false, so
// selectCallback refuses it.
bool hasFreeSlot(unsigned uid) {
  const EQUIP_INFO* piece = SynGame_GetEquipInfo(uid);
  if (piece == nullptr) return false;
  int added = 0;
  for (uint8_t effect : piece->effect) added += effect != 0 ? 1 : 0;
  return added < piece->grade;
}

class SelectImpl final : public Select {
public:
  using Corvane::Shop::Menu::Internal::Base::setup;

  void setup() override {
    // The base builds the screen first; the lines after it hide parts of the result.
    Corvane::Shop::Menu::Internal::Base::setup(true);
    // The forge costs no gold, and the plate stands in for the party.
    Tovix2dEx::child(*this, "spr_win_right").setVisible(false);
    getPartyWindow()->setVisible(false);
    m_refused = false;
    getList()->setNoItemText(Ui::Utils::message(4, 41, 16));
  }
  std::string getWinLeftText() const override { return getWinLeftTextOfForge(); }
  std::string getMiniPlate() const override { return Corvane::Menu::MiniPlate::getIconPath(0); }
  int getMonsterPlateType() const override { return 11; }
  // Every item is accepted here; a full weapon is turned away on decide instead.
  bool canUseItemCallback(const TwoColumnList::CanUseItemCallbackInfo& /*info*/) override { return true; }

  void makeConfig(TwoColumnList::TabbedList::Config& config) override {
    // selectTabCallback casts to this adapter type and throws on another, so the two must change
    // together.
    config.createAdapter = [] { return std::make_shared<BlacksmithMenuAdapter>(); };
    config.tabs = {Tab::WeaponAll,    Tab::WeaponSword, Tab::WeaponSpear, Tab::WeaponAx,
                   Tab::WeaponHammer, Tab::WeaponWhip,  Tab::WeaponClaw,  Tab::WeaponWand};
  }

  void selectTabCallback(const TwoColumnList::SelectTabCallbackInfo& info) override {
    auto& adapter = refOfThrow(dynamic_cast<BlacksmithMenuAdapter*>(&info.adapter),
                               "dynamic_cast<BlacksmithMenuAdapter*>(&info.m_item_menu_adapter)", kSource, 87,
                               "selectTabCallback");
    if (info.tab >= Tab::WeaponAll && info.tab <= Tab::WeaponWhip) adapter.setType(info.tab - Tab::WeaponAll);
    getWeaponPlate()->setVisible(false);
    // The last row's refusal must not carry over to the new tab, so the flag is cleared and the
    // description button switched back on.
    m_refused = false;
    getList()->setDescriptionButtonActive(true);
  }

  void selectCallback(const TwoColumnList::SelectCallbackInfo& info) override {
    const unsigned uid = static_cast<unsigned>(info.listId);
    getWeaponPlate()->setVisible(true);
    // No effect has been chosen yet, hence 0 and no preview: the plate shows the weapon as
    // recorded.
    getWeaponPlate()->setWeapon(uid, 0, false);
    m_selected = uid;
    m_refused = !hasFreeSlot(uid);
    getList()->setDescriptionButtonActive(!m_refused);
  }

  void decideCallback(const TwoColumnList::DecideCallbackInfo& /*info*/) override {
    if (m_refused) {
      Corvane::Menu::Se::playNG();
      noticeWindow(Ui::Utils::message(4, 41, 11));
      return;
    }
    Corvane::Menu::Se::playDecide();
    // The forge is pushed on the same manager that holds this list; with no manager, nothing
    // opens.
    if (Corvane::Menu::Manager* manager = getMenuManager()) {
      manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(Forge::Main::create(m_selected).get()));
    }
  }

  unsigned getSelectedWeapon() const override { return m_selected; }
  bool isRefused() const override { return m_refused; }

private:
  unsigned m_selected = 0;
  bool m_refused = false;
};

}  // namespace

tovix2d::RefPtr<Select> Select::create() { return Tovix2dEx::createNode<SelectImpl, Select>(); }

std::string Select::getWinLeftTextOfForge() { return Ui::Utils::message(4, 41, 4); }

}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
