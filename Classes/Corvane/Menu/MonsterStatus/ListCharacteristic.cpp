/*
 * Fills the rows of the trait and resistance lists. A ListCharacteristic row carries three labels
 * that share the same place in the list, and its setters choose which one is visible while hiding
 * the others, so a row can switch between trait and tolerance use. The icon row leaves such
 * choices to its caller, who sets icon, special name and row visibility separately.
 */
#include "Corvane/Menu/MonsterStatus/ListCharacteristic.h"

#include "Battle/FeatTbl.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

namespace {
// Trait ids from here on are special traits.
constexpr int kSpecialTrait = 500;
const tovix2d::Color3B kLevelRed(255, 56, 56);
const tovix2d::Color3B kLevelBlue(59, 216, 255);
}  // namespace

tovix2d::RefPtr<ListCharacteristic> ListCharacteristic::create() { return Tovix2dEx::createNode<ListCharacteristic>(); }

Tovix2dEx::CreatorHelper::InitializationParameter ListCharacteristic::initializationParameter() {
  return "2D/scene/common/kz_list_characteristic.ccreator";
}

void ListCharacteristic::setTolerance(int entry) {
  auto& name = Tovix2dEx::child<tovix2d::Label>(*this, "lab_characteristic_name");
  name.setVisible(true);
  name.removeAllChildren();
  name.setString("");
  name.setString(Ui::Utils::getTaiseiName(entry));
  Utils::changeLabelColor(name, Ui::Utils::message(7, 1, 0), kLevelRed);
  // Which level words the text holds is not checked here, so word 0 is offered in red and then
  // words 1 to 7 in blue.
  for (unsigned short level = 1; level <= 7; ++level) {
    Utils::changeLabelColor(name, Ui::Utils::message(7, 1, level), kLevelBlue);
  }
  // The row may have shown a special or highlighted trait before, so those labels are switched
  // off.
  Tovix2dEx::child(*this, "lab_sp_name").setVisible(false);
  Tovix2dEx::child(*this, "lab_characteristic_name_g").setVisible(false);
}

void ListCharacteristic::setCharacteristic(int trait, bool highlight) {
  const std::string name = Ui::Utils::getTokuseiName(trait);
  auto& normal = Tovix2dEx::child<tovix2d::Label>(*this, "lab_characteristic_name");
  auto& special = Tovix2dEx::child<tovix2d::Label>(*this, "lab_sp_name");
  auto& marked = Tovix2dEx::child<tovix2d::Label>(*this, "lab_characteristic_name_g");
  // Trait 499 goes to the normal label, trait 500 to the special one.
  const bool sp = trait >= kSpecialTrait;
  (sp ? special : normal).setString(name);
  special.setVisible(sp);
  normal.setVisible(!sp);
  marked.setVisible(false);
  // The highlight overrides the choice made above: both other labels go dark and the marked one
  // takes the name. A trait for which Feat_IsChangeSpFeat holds keeps its usual label even when
  // highlighted.
  if (highlight && !Feat_IsChangeSpFeat(trait)) {
    normal.setVisible(false);
    special.setVisible(false);
    marked.setString(name);
    marked.setVisible(true);
  }
}

// Hides the labels but not the row itself, and leaves their texts in place; the next setter makes
// the right label visible again.
void ListCharacteristic::clear() {
  for (const char* name : {"lab_characteristic_name", "lab_sp_name", "lab_characteristic_name_g"}) {
    Tovix2dEx::child(*this, name).setVisible(false);
  }
}

tovix2d::RefPtr<ListCharacteristicICon> ListCharacteristicICon::create() {
  return Tovix2dEx::createNode<ListCharacteristicICon>();
}

Tovix2dEx::CreatorHelper::InitializationParameter ListCharacteristicICon::initializationParameter() {
  return "2D/scene/common/kz_list_characteristic_icon.ccreator";
}

void ListCharacteristicICon::setIconVisible(bool visible) { Tovix2dEx::child(*this, "icon_size_g").setVisible(visible); }
void ListCharacteristicICon::setSpNameVisible(bool visible) { Tovix2dEx::child(*this, "lab_sp_name").setVisible(visible); }
void ListCharacteristicICon::setRowVisible(bool visible) { setVisible(visible); }

void ListCharacteristicICon::setIcon(const std::string& path) {
  if (path.empty()) return;
  Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*this, "icon_size_g"), path);
}

// Writes the normal label whatever the trait id, without the split at 500 used by the plain row.
void ListCharacteristicICon::setCharacteristic(int trait) {
  Tovix2dEx::child<tovix2d::Label>(*this, "lab_characteristic_name").setString(Ui::Utils::getTokuseiName(trait));
}

// The node belongs to this row's tree, so the pointer should not be kept longer than the row.
tovix2d::Node* ListCharacteristicICon::getNameNode() { return &Tovix2dEx::child(*this, "lab_characteristic_name"); }

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
