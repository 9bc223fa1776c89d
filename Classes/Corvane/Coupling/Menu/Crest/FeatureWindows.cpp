/*
 * Fills the two trait lists of the crest confirmation. Each window keeps its constructor arguments
 * until initializeCallback runs, which sets the heading and walks the children of its list node,
 * giving each place one row through addRow. The number of places in the scene, not the number of
 * traits, sets how many rows there are.
 */
#include "Corvane/Coupling/Menu/Crest/FeatureWindows.h"

#include <utility>

#include "Corvane/Menu/MonsterStatus/ListCharacteristic.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Feat.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

namespace {

using Corvane::Menu::MonsterStatus::ListCharacteristic;

// A cleared row on that place, showing the trait when there is one.
void addRow(tovix2d::Node& place, int feat) {
  tovix2d::RefPtr<ListCharacteristic> row = ListCharacteristic::create();
  row->clear();
  // Zero is the callers' mark for no trait, so such a row stays cleared.
  if (feat > 0) row->setCharacteristic(feat, false);
  place.addChild(row.get());
}

}  // namespace

tovix2d::RefPtr<UpgradeFeatureWindow> UpgradeFeatureWindow::create(InitializationParameter parameter,
                                                                   std::vector<int> feats) {
  return Tovix2dEx::createNode<UpgradeFeatureWindow>(std::move(parameter), std::move(feats));
}

UpgradeFeatureWindow::UpgradeFeatureWindow(InitializationParameter parameter, std::vector<int> feats)
    : m_parameter(std::move(parameter)), m_feats(std::move(feats)) {}

Tovix2dEx::CreatorHelper::InitializationParameter UpgradeFeatureWindow::initializationParameter() { return m_parameter; }

void UpgradeFeatureWindow::initializeCallback() {
  Tovix2dEx::child<tovix2d::Label>(*this, "lab_characteristic").setString(Ui::Utils::message(4, 13, 215));
  tovix2d::Node& list = Tovix2dEx::child(*this, "node_list_characteristic_01");
  // A copy: adding rows must not disturb the walk over the places.
  const auto places = list.getChildren();
  // With three places and feats {12, 40} the rows get 12, 40 and 0, the last one staying empty.
  // Traits beyond the number of places are not shown.
  for (size_t i = 0; i < places.size(); ++i) addRow(*places.at(i), i < m_feats.size() ? m_feats[i] : 0);
}

tovix2d::RefPtr<BonusFeatureWindow> BonusFeatureWindow::create(InitializationParameter parameter, unsigned crest) {
  return Tovix2dEx::createNode<BonusFeatureWindow>(std::move(parameter), crest);
}

BonusFeatureWindow::BonusFeatureWindow(InitializationParameter parameter, unsigned crest)
    : m_parameter(std::move(parameter)), m_crest(crest) {}

Tovix2dEx::CreatorHelper::InitializationParameter BonusFeatureWindow::initializationParameter() { return m_parameter; }

void BonusFeatureWindow::initializeCallback() {
  Tovix2dEx::child<tovix2d::Label>(*this, "lab_022_040_skill_receive_index").setString(Ui::Utils::message(4, 13, 216));
  // Not a crest: only empty rows.
  const CRESTDATA_STRC* data = getCrestData(static_cast<int>(m_crest));
  tovix2d::Node& list = Tovix2dEx::child(*this, "node_list_characteristic_02");
  const auto places = list.getChildren();
  for (size_t i = 0; i < places.size(); ++i) {
    // The null test comes first, so data is not read for an id that is not a crest. Only the first
    // two entries of feat are used; a third place and later ones get 0, and a zero entry leaves
    // its row empty as well.
    const int feat = data != nullptr && i < 2 ? data->feat[i] : 0;
    addRow(*places.at(i), feat);
  }
}

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
