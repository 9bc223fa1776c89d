/*
 * Fills one list row with a father and a mother, each shown as a plate with rank and level text.
 * load() registers the template node that getResource() hands out, and onSetupSub() finds the two
 * side nodes that monsterSet() needs. A plate takes taps only while both the row and its own side
 * are enabled; both flags are stored, so plates created later start in the right state.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/List2tapCombi.h"

#include "Base/Exception.h"
#include "Corvane/Menu/MonsterPlateEasy.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace List {
namespace Item {

namespace {

constexpr const char* kTemplateKey = "List::Item::List2tapCombi";
// Must equal the uid CouplingParent gives its proxy records, or their rows would show a level.
constexpr uint32_t kProxyUid = 0xFFFFFFFFu;
// The highest plus value written as a number.
constexpr int kPlusShown = 99;

class List2tapCombiCreator final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/mix/kz_list_2tap_combination.ccreator";
  }
};

}  // namespace

std::shared_ptr<List2tapCombi> List2tapCombi::create() {
  // The constructor is protected, which rules out std::make_shared here.
  std::shared_ptr<List2tapCombi> row(new List2tapCombi());
  if (!row->init()) return nullptr;
  row->initPanelObject();
  return row;
}

List2tapCombi::~List2tapCombi() = default;

tovix2d::Node* List2tapCombi::getResource() { return Basic::getTemplate(kTemplateKey); }

void List2tapCombi::load() {
  Basic::setTemplate(kTemplateKey, Tovix2dEx::createNode<List2tapCombiCreator, tovix2d::Node>());
}

bool List2tapCombi::onInitSub() {
  m_selectable = true;
  return true;
}

void List2tapCombi::onSetupSub() {
  tovix2d::Node& root = VOP_REF_OF_THROW(getRootNode());
  tovix2d::Node& select = VOP_REF_OF_THROW(Tovix2dEx::findChild(root, "node_select"));
  getSelectExpress()->setup(&Tovix2dEx::child(select, "spr_list_parent"), Ui::Express::Visible::Type_Fade, false);
  // Borrowed pointers into the row's own node tree; they stay null until this has run.
  m_left = &Tovix2dEx::child(root, "node_monster_left");
  m_right = &Tovix2dEx::child(root, "node_monster_right");
}

// Keeps the row state for plates created later and applies it to those that exist, without
// changing the choice made for each side.
void List2tapCombi::onEnableSub(bool on) {
  m_enabled = on;
  for (int s = 0; s < 2; ++s) {
    if (m_plates[s]) m_plates[s]->enableTouch(on && m_plateEnabled[s]);
  }
}

void List2tapCombi::onSelectSub(bool on) {
  if (Ui::Express::Visible* mark = getSelectExpress()) mark->express(on);
}

void List2tapCombi::monsterSet(const MONSTER_INFO& papa, const MONSTER_INFO& mama) {
  monsterSet_unit(Papa, VOP_REF_OF_THROW(m_left), papa);
  monsterSet_unit(Mama, VOP_REF_OF_THROW(m_right), mama);
}

void List2tapCombi::monsterSet_unit(PARENT side, tovix2d::Node& node, const MONSTER_INFO& monster) {
  const int s = side == Papa ? 0 : 1;
  tovix2d::Node& holder = Tovix2dEx::child(node, "node_monster_plate");
  // The row can be filled again, so the old plate leaves the tree before its reference is
  // replaced.
  if (m_plates[s]) m_plates[s]->removeFromParent();
  m_plates[s] = MonsterPlateEasy::create(MonsterPlateInfo(monster, nullptr));
  MonsterPlateEasy& plate = *m_plates[s];
  plate.setName("node_monster_plate");
  plate.setVisible(true);
  plate.setVisibleSizeIcon(true);
  plate.setVisibleGenderIcon(true);
  plate.setVisiblePartyStandbyIcon(true);
  // The plate is captured by reference because a counted one, held by its own callback, would keep
  // it alive. m_decide is read at the tap, so it may be set after the plates are made.
  plate.setTouchCallback([this, &plate](MonsterPlateEasy&) {
    if (m_decide) m_decide(plate);
  });
  // Both sides start disabled, so a plate takes no taps until enableButtonMonsterPlate allows its
  // side.
  plate.enableTouch(m_enabled && m_plateEnabled[s]);
  holder.addChild(&plate);

  Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(node, "node_rank"), "lab_monster_number").setString(getRankStr(monster));
  tovix2d::Node& level = Tovix2dEx::child(Tovix2dEx::child(node, "node_level"), "lab_monster_number");
  // A proxy has no level of its own, so a placeholder text is shown. The reference cast throws if
  // the node is not a label.
  if (!isJoinedMonster(monster)) {
    dynamic_cast<tovix2d::Label&>(level).setString(getTextHatena2());
  } else {
    Ui::Utils::setLabelNum(level, monster.prm.level);
  }
}

void List2tapCombi::setGrayOut(bool left, bool right) {
  if (left && m_left != nullptr) Utils::calcGrayOutNode(*m_left, true);
  if (right && m_right != nullptr) Utils::calcGrayOutNode(*m_right, true);
}

// May run before monsterSet: the choice is stored, and only existing plates are updated now.
void List2tapCombi::enableButtonMonsterPlate(bool left, bool right) {
  m_plateEnabled[0] = left;
  m_plateEnabled[1] = right;
  for (int s = 0; s < 2; ++s) {
    if (m_plates[s]) m_plates[s]->enableTouch(m_enabled && m_plateEnabled[s]);
  }
}

// Plus 0 gives the rank alone, 7 appends "+7" and 99 appends "+99"; from 100 on, a fixed message
// text follows the "+" in place of the number.
std::string List2tapCombi::getRankStr(const MONSTER_INFO& monster) {
  const int rank = EnmyKind_GetRank(monster.kind, monster.step, monster.couple_plus);
  std::string text = Ui::Utils::message(4, 5, static_cast<unsigned short>(EnmyKind_GetDispStringRank(rank)));
  if (monster.couple_plus == 0) return text;
  text += "+";
  if (monster.couple_plus <= kPlusShown) return text + std::to_string(monster.couple_plus);
  return text + Ui::Utils::message(4, 5, 9);
}

std::string List2tapCombi::getTextHatena2() { return Ui::Utils::message(18, 0, 18); }

bool List2tapCombi::isJoinedMonster(const MONSTER_INFO& monster) { return monster.uid != kProxyUid; }

// Null until monsterSet has filled that side; the row keeps its reference to the plate.
MonsterPlateEasy* List2tapCombi::plate(PARENT side) const { return m_plates[side == Papa ? 0 : 1].get(); }

}  // namespace Item
}  // namespace List
}  // namespace Menu
}  // namespace Corvane
