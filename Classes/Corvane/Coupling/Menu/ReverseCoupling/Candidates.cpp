/*
 * Shows the candidate recipes as monster plates and lets the player open one and decide on it.
 * setup() makes one fresh monster record per recipe, hands the records to the list and keeps a map
 * from record address to recipe index, which ties a tapped plate back to its recipe. A tap opens
 * the details panel over a black touch layer; its decision closes both and passes the recipe to
 * the owner's callback. Grey marks live on the plates, so they are set again after each page or
 * sort change.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/Candidates.h"

#include <memory>
#include <unordered_map>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/Menu/Details.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace ReverseCoupling {

namespace {

using Corvane::Menu::MonsterList;
using Corvane::Menu::MonsterPlate;

class CandidatesImpl final : public Candidates {
public:
  // Takes over the recipes. The vector is not changed afterwards, so the pointers recipeOf()
  // returns stay valid as long as this window.
  explicit CandidatesImpl(std::vector<COUPLING_INFO>&& candidates) : m_candidates(std::move(candidates)) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/mix/kz_menu_mix_combination_result.ccreator";
  }

  void setup() override {
    setupCloseButton(true, false);
    m_layer = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();

    m_header = Corvane::Menu::Header::create();
    tovix2d::Node& headerHolder = Tovix2dEx::child(*this, "prefab_header");
    headerHolder.addChild(m_header.get());
    // The header's position is adjusted only when its holder is not itself a Scene.
    if (dynamic_cast<tovix2d::Scene*>(&headerHolder) == nullptr) Tovix2dEx::adjustPosition(*m_header);
    m_header->setTitleName(Ui::Utils::message(4, 13, 195));

    m_details = Menu::Details::create();
    Tovix2dEx::child(*this, "node_near").addChild(m_details.get());
    m_details->hide();
    m_details->setCloseCallback([this] { hideDetails(); });
    // The panel and the black layer go first, so the owner's callback starts with the list
    // uncovered. m_onDecide is read at the time of the decision, so it may be set before or after
    // setup().
    m_details->setDecideCallback([this](COUPLING_INFO c) {
      hideDetails();
      if (m_onDecide) m_onDecide(c);
    });

    // A record per recipe: a child kind with two recipes gives two plates.
    std::vector<const MONSTER_INFO*> shown;
    // Each recipe needs its own record because the map is keyed by address: with one shared
    // sample, two recipes for the same child would collide and emplace would keep just the first.
    // A null child falls back to kind 0.
    for (size_t i = 0; i < m_candidates.size(); ++i) {
      const MONSTER_INFO* child = m_candidates[i].child;
      m_records.push_back(Coupling::MonsterInfo::makeMonsterInfo(child != nullptr ? child->kind : 0));
      // The key is the address of the heap record, which does not move when m_records grows.
      m_recipeOf.emplace(m_records.back().get(), i);
      shown.push_back(m_records.back().get());
    }
    m_list = MonsterList::create(std::move(shown));
    Tovix2dEx::child(*this, "prefab_win_farm_list").addChild(m_list.get());
    m_list->setFarmText(Ui::Utils::message(4, 13, 196));
    m_list->setConfig(MonsterList::Config(false, false, false, false, true));
    m_list->clearSelection();
    VOP_REF_OF_THROW(Tovix2dEx::findChild(*this, "node_btn_sort01")).setVisible(false);
    // Rank, then library number, then plus value, highest first.
    m_list->setSortOrderList({2, 7, 10});
    m_list->setPlateButtonCallback([this](MonsterPlate& plate) { onPlate(plate); });
    m_list->setPageChangedCallback([this] { markGrey(); });
    m_list->setSortChangedCallback([this] { markGrey(); });
    // The list was filled before the callbacks were set, so the first page is marked by hand.
    markGrey();
  }

  void setDecideCallback(std::function<void(COUPLING_INFO)> callback) override { m_onDecide = std::move(callback); }
  MonsterList* getMonsterList() const override { return m_list.get(); }
  Menu::Details* getDetails() const override { return m_details.get(); }
  // Matches by address, not by kind: a different record of the same kind finds nothing.
  const COUPLING_INFO* recipeOf(const MONSTER_INFO* record) const override {
    const auto it = m_recipeOf.find(record);
    return it == m_recipeOf.end() ? nullptr : &m_candidates[it->second];
  }

private:
  void onPlate(MonsterPlate& plate) {
    if (!plate.isVisible()) return;
    // Works only while the plate carries the same record pointer that setup() gave to the list. A
    // grey plate is not refused here, so its details can still be read.
    const COUPLING_INFO* c = recipeOf(plate.monsterPlateInfo().field);
    if (c == nullptr) return;
    m_details->show(*c);
    // A node can have one parent at a time, so a tap while the layer is already up must not add it
    // again.
    if (m_layer->getParent() == nullptr) Tovix2dEx::child(*this, "node_black_board").addChild(m_layer.get());
  }

  // m_layer keeps its reference after leaving the tree, so the same layer serves the next tap.
  void hideDetails() {
    m_details->hide();
    m_layer->removeFromParent();
  }

  // The plates of one page are rebuilt on each page and sort change: the marks go with them.
  void markGrey() {
    m_list->forEachMonsterPlate([this](MonsterPlate& plate, int, int) {
      if (const COUPLING_INFO* c = recipeOf(plate.monsterPlateInfo().field)) plate.setGrayOut(!c->all_known);
      return false;
    });
  }

  std::vector<COUPLING_INFO> m_candidates;
  // Owns the records the list shows and the map uses as keys, in the order of m_candidates.
  std::vector<std::unique_ptr<MONSTER_INFO>> m_records;
  std::unordered_map<const MONSTER_INFO*, size_t> m_recipeOf;
  tovix2d::RefPtr<tovix2d::Node> m_layer;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  tovix2d::RefPtr<Menu::Details> m_details;
  tovix2d::RefPtr<MonsterList> m_list;
  std::function<void(COUPLING_INFO)> m_onDecide;
};

}  // namespace

tovix2d::RefPtr<Candidates> Candidates::create(std::vector<COUPLING_INFO>&& candidates) {
  return Tovix2dEx::createNode<CandidatesImpl, Candidates>(std::move(candidates));
}

}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
