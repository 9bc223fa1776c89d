/*
 * Drives the reverse breeding flow as windows pushed on an inner manager. It starts with the
 * recipe list; a chosen recipe opens its child trees, and from there the flow goes either straight
 * to the sex selection or first through a choice among several pairs. The screens report back
 * through callbacks, and the settled pair travels in the shared CouplingData, not in callback
 * arguments.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/Main.h"

#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "Corvane/Coupling/Menu/Coupling/SexSelect.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/Assemblies.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/Candidates.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/Select.h"
#include "Corvane/Menu/Manager.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace ReverseCoupling {

namespace {

class MainImpl final : public Main {
public:
  // Keeps a reference, so the caller's data must outlive this node.
  explicit MainImpl(Coupling::CouplingData& data) : m_data(data) {}

  void setup() override {
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
    // Needed before the first window, which is built from its recipes.
    m_factory = Factory::create();
    tovix2d::RefPtr<Candidates> first = Candidates::create(m_factory->makeCouplingInfos());
    first->setDecideCallback([this](COUPLING_INFO c) { onRecipe(c); });
    first->m_forceBackButton = true;
    m_manager->push(first);
  }

  // Gives 0 until setup() has made the manager.
  int32_t update() override { return m_manager ? m_manager->update() : 0; }

  Corvane::Menu::Manager* getInnerManager() const override { return m_manager.get(); }

private:
  void onRecipe(const COUPLING_INFO& c) {
    tovix2d::RefPtr<Assemblies> next =
        Assemblies::create(m_data, c.child, m_factory->makeChildTrees(c.child, c.grand_sires));
    next->setSelectCallback([this](CHILD_TREE t) { onTree(t); });
    // The tree is ignored because the pair is already in the flow record.
    next->setDecideCallback([this](CHILD_TREE) { openSexSelect(); });
    next->m_forceBackButton = true;
    m_manager->push(next);
  }

  void onTree(const CHILD_TREE& t) {
    tovix2d::RefPtr<ReverseCoupling::Select> next = ReverseCoupling::Select::create(m_data, t.child, makePairs(t));
    next->setDecideCallback([this] { openSexSelect(); });
    next->m_forceBackButton = true;
    m_manager->push(next);
  }

  // The father and mother are already in the flow record.
  void openSexSelect() {
    tovix2d::RefPtr<Coupling::SexSelect> next = Coupling::SexSelect::create(m_data);
    next->m_openEffect = 1;
    next->m_closeEffect = 1;
    next->m_ownTouchBlock = true;
    next->m_forceBackButton = true;
    m_manager->push(next);
  }

  Coupling::CouplingData& m_data;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  // Owns every kind sample and tree the screens point at: released after them.
  std::shared_ptr<Factory> m_factory;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(Coupling::CouplingData& data) {
  return Tovix2dEx::createNode<MainImpl, Main>(data);
}

// Pairs each father with each mother in list order, so the best-placed father comes first with all
// his partners.
std::vector<Main::Pair> Main::makePairs(const CHILD_TREE& tree) {
  std::vector<Pair> pairs;
  for (const MONSTER_INFO* f : tree.father_list) {
    for (const MONSTER_INFO* m : tree.mother_list) {
      // Father sexes 0, 2 and mother sexes 1, 2 give 0-1, 0-2 and 2-1; 2-2 is dropped. A sex-2
      // monster can be in both lists and must not meet itself.
      if (f == m || f->sex == m->sex) continue;
      pairs.emplace_back(f, m);
      // Checked right after adding, so the result never exceeds kPairLimit; pairs later in the
      // order are left out.
      if (pairs.size() >= kPairLimit) return pairs;
    }
  }
  return pairs;
}

}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
