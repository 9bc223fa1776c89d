/*
 * Fills the panel of one piece of equipment from its record. setWeapon drives everything and
 * resets the row colours on each call, so no earlier preview remains. For a preview it works out
 * the bonuses on a copy with the effect added and shows gains and the new effect's name in green.
 * Nodes the scene lacks are skipped, so a caller's own scene may hold only some of them.
 */
#include "Corvane/Blacksmith/Menu/Internal/Forge/WeaponPlate.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {

namespace Effect {
std::string getEquipEffectName(int effect) { return Ui::Utils::message(3, 1, static_cast<unsigned short>(effect)); }
std::string getEquipEffectHelp(int effect) { return Ui::Utils::message(10, 1, static_cast<unsigned short>(effect)); }
}  // namespace Effect

namespace {

constexpr int kParamNum = 6;
// Same order as the values bonusesOf returns: setWeapon pairs the two by index, so a row moved
// here would show another bonus.
const std::array<std::pair<const char*, const char*>, kParamNum> kParamRows = {{
    {"node_win_hp", "lab_number_hp02"},
    {"node_win_mp", "lab_number_mp02"},
    {"node_win_attack", "lab_number_offense02"},
    {"node_win_defense", "lab_number_defense02"},
    {"node_win_agility", "lab_number_agility02"},
    {"node_win_intelligence", "lab_number_intelligence02"},
}};
const char* const kInnateRows[] = {"node_basic01", "node_basic02"};
const char* const kAddedRows[] = {"node_add01", "node_add02", "node_add03"};

const tovix2d::Color4B kWhite = tovix2d::Color4B::WHITE;
const tovix2d::Color4B kGreen{tovix2d::Color3B::GREEN, 255};

// Puts the piece on an otherwise zeroed monster and asks for each stat, so the figures come from
// the equipment and not from its wearer.
std::array<int, kParamNum> bonusesOf(const EQUIP_INFO& equip) {
  MONSTER_PARAM param{};
  param.equip_info = equip;
  FEAT feat{};
  return {MnsPrm_GetHpMax(&param, &feat), MnsPrm_GetMpMax(&param, &feat),   MnsPrm_GetAttack(&param, &feat),
          MnsPrm_GetDefense(&param, &feat), MnsPrm_GetQuick(&param, &feat), MnsPrm_GetWise(&param, &feat)};
}

class WeaponPlateImpl final : public WeaponPlate {
public:
  explicit WeaponPlateImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void setWeapon(unsigned int uid, int effect, bool preview) override {
    const EQUIP_INFO* record = SynGame_GetEquipInfo(uid);
    if (record == nullptr || uid == 0) return;
    const EQUIP_INFO equip = *record;
    setNameLabel(uid, equip);

    const std::array<int, kParamNum> current = bonusesOf(equip);
    std::array<int, kParamNum> shown = current;
    if (preview) {
      EQUIP_INFO added = equip;
      // Takes the first empty slot, as forge does, but in the copy only; with no empty slot the
      // copy and its figures stay unchanged.
      for (uint8_t& slot : added.effect) {
        if (slot == 0) {
          slot = static_cast<uint8_t>(effect);
          break;
        }
      }
      shown = bonusesOf(added);
    }
    for (int i = 0; i < kParamNum; ++i) {
      tovix2d::Node* row = findChild(kParamRows[i].first);
      if (row == nullptr) continue;
      if (auto* label = Tovix2dEx::findChild<tovix2d::Label>(*row, kParamRows[i].second)) {
        label->setString(std::to_string(shown[i]));
        // Green marks a gain over the figure without the effect: 12 against 10 is green, while an
        // equal or lower one stays white.
        label->setTextColor(preview && shown[i] > current[i] ? kGreen : kWhite);
      }
      // The arrows follow the sign of the bonus itself, not the change a preview makes; at 0 both
      // are hidden.
      setVisibleIf(row, "spr_arrow_up", shown[i] > 0);
      setVisibleIf(row, "spr_arrow_down", shown[i] < 0);
    }

    setStars(equip.grade);
    setInnateRows(equip.item_id);
    const int added = setAddedRows(equip);
    // This must follow setAddedRows, which has just rewritten these rows in white. With one effect
    // already added, the preview goes to index 1, the second row; with three there is no row left
    // for it.
    if (preview && added < 3) {
      if (tovix2d::Label* label = rowLabel(kAddedRows[added], "lab_add_name")) {
        label->setString(Effect::getEquipEffectName(effect));
        label->setTextColor(kGreen);
      }
    }
    setKindAndWornMark(uid, equip.item_id);
  }

private:
  static void setVisibleIf(tovix2d::Node* parent, const char* name, bool visible) {
    if (parent == nullptr) return;
    if (tovix2d::Node* node = Tovix2dEx::findChild(*parent, name)) node->setVisible(visible);
  }

  tovix2d::Label* rowLabel(const char* row, const char* label) {
    tovix2d::Node* node = findChild(row);
    return node != nullptr ? Tovix2dEx::findChild<tovix2d::Label>(*node, label) : nullptr;
  }

  void setNameLabel(unsigned uid, const EQUIP_INFO& equip) {
    std::string name = Ui::Utils::getItemName(equip.item_id);
    const int effects = SynGame_GetEquipEffectNum(uid);
    // Two added effects give the item name followed by "+2"; with none there is no suffix.
    if (effects != 0) name += "+" + std::to_string(effects);
    auto* label = findChild<tovix2d::Label>("lab_name");
    if (label != nullptr) label->setString(name);
    tovix2d::Node* icon = findChild("node_icon_weapon");
    if (label == nullptr || icon == nullptr) return;
    if (auto* sprite = Tovix2dEx::findChild<tovix2d::Sprite>(*icon, "spr_icon_weapon")) {
      // The icon node gets half the sprite's width and no height before it is handed to the
      // centring call.
      icon->setContentSize(tovix2d::Size(sprite->getContentSize().width / 2, 0));
    }
    Corvane::Menu::Utils::centeringNameAndIcon(*label, *icon, false);
  }

  // The star labels are looked up by their own names: the title row holds a second node
  // named like the empty-star group.
  void setStars(int grade) {
    static const char* const kFilled[] = {"lab_star_01", "lab_star_02", "lab_star_03"};
    static const char* const kEmpty[] = {"lab_star_none_01", "lab_star_none_02", "lab_star_none_03"};
    for (int k = 0; k < 3; ++k) {
      // Grade 2 shows filled stars 1 and 2 and empty star 3, so each position shows one of its
      // pair.
      if (tovix2d::Node* star = findChild(kFilled[k])) star->setVisible(k < grade);
      if (tovix2d::Node* star = findChild(kEmpty[k])) star->setVisible(k >= grade);
      setVisibleIf(findChild("node_title_add"), "node_icon_star_none", true);
    }
  }

  void setInnateRows(int item) {
    std::vector<int> effects;
    if (const ITEMTBL_STRC* row = Item_GetItemInfo(item)) {
      // The item's value_min and value_max are read as the numbers of its innate effects here; 0
      // means none.
      for (int e : {static_cast<int>(row->value_min), static_cast<int>(row->value_max)}) {
        if (e != 0) effects.push_back(e);
      }
    }
    fillRows(kInnateRows, 2, "lab_basic_name", effects, std::max<int>(static_cast<int>(effects.size()), 1), true);
  }

  // Answers the number of added effects listed.
  int setAddedRows(const EQUIP_INFO& equip) {
    std::vector<int> effects;
    for (uint8_t e : equip.effect) {
      if (e != 0) effects.push_back(e);
    }
    const int count = static_cast<int>(effects.size());
    // The grade sets how many rows are open, at most 3: grade 2 with one effect shows two rows,
    // the second with the placeholder. With grade 0 the effects themselves decide, and at least
    // one row shows.
    const int shown = equip.grade != 0 ? std::min<int>(equip.grade, 3) : std::max(count, 1);
    fillRows(kAddedRows, 3, "lab_add_name", effects, shown, false);
    // The count of effects is returned, not of rows shown: setWeapon uses it as the index of the
    // next free row.
    return count;
  }

  // The first row without an effect shows the placeholder; an innate group shows it only in
  // an empty group, an added group in every free row.
  void fillRows(const char* const* rows, int rowNum, const char* labelName, const std::vector<int>& effects,
                int visibleRows, bool placeholderOnlyWhenEmpty) {
    const int n = static_cast<int>(effects.size());
    for (int k = 0; k < rowNum; ++k) {
      tovix2d::Node* row = findChild(rows[k]);
      if (row == nullptr) continue;
      row->setVisible(k < visibleRows);
      auto* label = Tovix2dEx::findChild<tovix2d::Label>(*row, labelName);
      if (label == nullptr) continue;
      // Clears the green that an earlier preview may have left on the row.
      label->setTextColor(kWhite);
      if (k < n) {
        label->setString(Effect::getEquipEffectName(effects[k]));
      } else if (!placeholderOnlyWhenEmpty || (n == 0 && k == 0)) {
        label->setString(Ui::Utils::message(4, 40, 27));
      }
    }
  }

  void setKindAndWornMark(unsigned uid, int item) {
    tovix2d::Node* icon = findChild("node_icon_weapon");
    if (icon == nullptr) return;
    if (auto* sprite = Tovix2dEx::findChild<tovix2d::Sprite>(*icon, "spr_icon_weapon")) {
      Ui::Utils::addSprite(*sprite, Corvane::Menu::Utils::getWeaponIconPath(Item_GetCategory1(item) & 0xff), true,
                           "spr_addsprite");
    }
    // The mark shows when SynGame_GetEquipUsed gives something other than 0; forge uses the same
    // call to find the monster to update.
    setVisibleIf(icon, "spr_icon_e", SynGame_GetEquipUsed(uid) != 0);
  }

  // Kept because initializationParameter answers from it; this lets one class serve both the
  // plate's own scene and a caller's node.
  InitializationParameter m_parameter;
};

}  // namespace

tovix2d::RefPtr<WeaponPlate> WeaponPlate::create() {
  return create("2D/scene/blacksmith/kz_win_weapon_display.ccreator");
}

tovix2d::RefPtr<WeaponPlate> WeaponPlate::create(Tovix2dEx::CreatorHelper::InitializationParameter parameter) {
  return Tovix2dEx::createNode<WeaponPlateImpl, WeaponPlate>(std::move(parameter));
}

}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
