/*
 * Fills one two-tap row with the father and mother sides of a child tree. The rows take their
 * nodes from a shared template, which load() must store before getResource() can find it.
 * onSetupSub() gathers the selection marks, and setParents() then rebuilds both plates and their
 * labels from the tree. A side without a monster still gets a plate, with placeholder texts and
 * the empty icon.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/CombinationTwoTap.h"

#include <algorithm>
#include <string>

#include "Base/Exception.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Menu/MonsterPlateEasy.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace Choice {
namespace Item {

namespace {

using Corvane::Coupling::Menu::Coupling::MonsterInfo;

constexpr const char* kTemplateKey = "Choice::Item::CombinationTwoTap";

class CombinationTwoTapCreator final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/mix/kz_list_2tap_combination_02.ccreator";
  }
};

// Indexed by side: 0 is the father, 1 the mother, as in m_plates.
const char* const kSideNode[2] = {"node_monster_left", "node_monster_right"};
const char* const kCountNode[2] = {"node_win_plate01", "node_win_plate02"};

}  // namespace

// The constructor is protected, so std::make_shared cannot be used here. initPanelObject() runs
// only after init() has succeeded.
std::shared_ptr<CombinationTwoTap> CombinationTwoTap::create() {
  std::shared_ptr<CombinationTwoTap> row(new CombinationTwoTap());
  if (!row->init()) return nullptr;
  row->initPanelObject();
  return row;
}

// Defined here, where MonsterPlateEasy is a complete type; the header only declares it, and
// releasing m_plates needs the full class.
CombinationTwoTap::~CombinationTwoTap() = default;

tovix2d::Node* CombinationTwoTap::getResource() { return Basic::getTemplate(kTemplateKey); }

void CombinationTwoTap::load() {
  Basic::setTemplate(kTemplateKey, Tovix2dEx::createNode<CombinationTwoTapCreator, tovix2d::Node>());
}

bool CombinationTwoTap::onInitSub() {
  setDecideMode(SecondTapDecides);
  return true;
}

void CombinationTwoTap::onSetupSub() {
  tovix2d::Node& root = VOP_REF_OF_THROW(getRootNode());
  // Without this a second setup would keep marks bound to earlier nodes.
  m_marks.clear();
  bool first = true;
  Tovix2dEx::foreachChild<tovix2d::Node>(root, [&](tovix2d::Node& win) {
    if (win.getName() != "node_win") return false;
    for (tovix2d::Node* select : win.getChildren()) {
      if (select->getName() != "node_select") continue;
      // The first node_select found goes to the panel's own express, the rest to m_marks: with
      // three such nodes the panel drives one and m_marks holds two.
      if (first) {
        getSelectExpress()->setup(select, Ui::Express::Visible::Type_Fade, false);
        first = false;
      } else {
        m_marks.push_back(Ui::Express::Visible::create());
        m_marks.back()->setup(select, Ui::Express::Visible::Type_Fade, false);
      }
    }
    return false;
  });
}

void CombinationTwoTap::onSelectSub(bool on) {
  for (auto& mark : m_marks) mark->express(on);
}

// The number is the size of the side's list and the text after it depends on whether a monster is
// shown: three fathers give "3" with message 199, a null father with an empty list gives "0" with
// message 200.
void CombinationTwoTap::setParents(const Coupling::Menu::ReverseCoupling::CHILD_TREE& tree) {
  setSide(0, tree.father, tree.father_list);
  setSide(1, tree.mother, tree.mother_list);
  tovix2d::Node& root = VOP_REF_OF_THROW(getRootNode());
  for (int side = 0; side < 2; ++side) {
    const bool shown = (side == 0 ? tree.father : tree.mother) != nullptr;
    const size_t count = (side == 0 ? tree.father_list : tree.mother_list).size();
    Tovix2dEx::child<tovix2d::Label>(root, kCountNode[side], "lab_conbination")
        .setString(std::to_string(count) + Ui::Utils::message(4, 13, shown ? 199 : 200));
  }
}

void CombinationTwoTap::setSide(int side, const MONSTER_INFO* m, const std::vector<const MONSTER_INFO*>& list) {
  tovix2d::Node& root = VOP_REF_OF_THROW(getRootNode());
  tovix2d::Node& node = Tovix2dEx::child(root, kSideNode[side]);
  tovix2d::Node& holder = Tovix2dEx::child(node, "node_monster_plate");
  auto& plate = m_plates[side];
  // The row can be given another tree, so the old plate leaves the holder before its successor is
  // added.
  if (plate) plate->removeFromParent();
  plate = MonsterPlateEasy::create(MonsterPlateInfo(m, nullptr));
  plate->setName("node_monster_plate");
  holder.addChild(plate.get());

  const bool single = list.size() == 1;
  // The plate reacts to touch only when it stands for exactly one monster.
  plate->enableTouch(single);
  plate->setVisibleSizeIcon(m != nullptr);
  // The sex shows only when it says something true of the whole side.
  const int sideSex = side == 0 ? 0 : 1;
  // On a father side, sexes 0,0 or 2,2 show the icon and 0,2 hides it. all_of is true for an empty
  // list, so the null check below is what hides the icon on an empty side.
  const bool allNeutral = std::all_of(list.begin(), list.end(), [](const MONSTER_INFO* x) { return x->sex == 2; });
  const bool allSideSex = std::all_of(list.begin(), list.end(), [&](const MONSTER_INFO* x) { return x->sex == sideSex; });
  plate->setVisibleGenderIcon(m != nullptr && (single || allNeutral || allSideSex));
  // A raw pointer is enough, as the callback belongs to the plate it names; capturing a RefPtr
  // would let the plate keep itself alive.
  MonsterPlateEasy* touched = plate.get();
  plate->setTouchCallback([this, touched](MonsterPlateEasy&) {
    if (m_decide) m_decide(*touched);
  });

  // May wrap a null monster, so each read of it below is guarded by a check of m.
  const MonsterInfo info(m);
  Tovix2dEx::child<tovix2d::Label>(node, "node_level", "lab_monster_number")
      .setString(m != nullptr ? info.getLevelString() : Ui::Utils::message(4, 13, 197));
  tovix2d::Node& rank = Tovix2dEx::child(node, "node_rank", "lab_monster_number");
  tovix2d::Node& rankMax = Tovix2dEx::child(node, "node_rank_max");
  if (m != nullptr && info.isNeo() && !Corvane::isUnknownIcon(m)) {
    rank.setVisible(false);
    rankMax.setVisible(true);
    Tovix2dEx::child<tovix2d::Label>(rankMax, "lab_value").setString(info.getRankString(false));
  } else {
    // Both branches set both nodes, because an earlier call may have left the other one visible.
    rank.setVisible(true);
    rankMax.setVisible(false);
    dynamic_cast<tovix2d::Label&>(rank).setString(m != nullptr ? info.getRankString(true) : Ui::Utils::message(4, 13, 198));
  }
  plate->setGrayOut(!(m != nullptr && info.canCoupling()));
  Tovix2dEx::child(node, "icon_mix_empty").setVisible(m == nullptr);
}

// Any side other than 0 means the mother. Null until setParents() has run.
MonsterPlateEasy* CombinationTwoTap::plate(int side) const { return m_plates[side == 0 ? 0 : 1].get(); }

}  // namespace Item
}  // namespace Choice
}  // namespace Menu
}  // namespace Corvane
