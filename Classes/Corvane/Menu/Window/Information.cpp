/*
 * Fills the information panes of one scene and switches between them. The constructor stores the
 * scene parameter for initializationParameter, and initializeCallback looks up the pane nodes that
 * the setters rely on. The item, MP, skill and weapon setters call showOnly and then write their
 * labels; setMonsterInfo adds the icons and name for the MP and weapon setters and leaves pane
 * visibility alone. Those two panes are one and the same node, so both setters also hide parts
 * they do not use.
 */
#include "Corvane/Menu/Window/Information.h"

#include <algorithm>
#include <array>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/MonsterSkillUtil.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameTally.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace {

// Indexed by ePane. Mp and Weapon both name node_mp, so entries 1 and 3 of the pane array point at
// one node.
constexpr std::array<const char*, Information::PaneNum> kPaneNames = {"node_item", "node_mp", "node_skill", "node_mp"};
const char* const kAddedSprite = "spr_addsprite";
const tovix2d::Color3B kRed(255, 0, 0);
const tovix2d::Color3B kGreen(0, 255, 0);

class InformationNode final : public Information {
public:
  explicit InformationNode(const InitializationParameter& param) : Information(param) {}
};

// A monster's record, or the run-time error that names the lookup and the caller.
MONSTER_INFO& monsterOf(uint32_t uid, const char* function) {
  return ::refOfThrow(SynGame_GetMonsterInfo(uid), "SynGame_GetMonsterInfo(uid)", __FILE__, __LINE__, function);
}

// An item without a record counts as attack 0, which leaves the monster's own attack alone in the
// sums of setWeaponInfo.
int itemAttack(int item) {
  const ITEMTBL_STRC* record = Item_GetItemInfo(item);
  return record != nullptr ? record->equip_attack : 0;
}

tovix2d::Label& label(tovix2d::Node& parent, const char* name) { return Tovix2dEx::child<tovix2d::Label>(parent, name); }

// A direct child, as the pane's own name label is.
tovix2d::Label& directLabel(tovix2d::Node& parent, const char* name) {
  return VOP_REF_OF_THROW(dynamic_cast<tovix2d::Label*>(parent.getChildByName(name)));
}

}  // namespace

struct Information::Impl {
  InitializationParameter param{""};
  std::array<tovix2d::Node*, PaneNum> panes{};
};

Information::Information(const InitializationParameter& param) : m_impl(std::make_unique<Impl>()) {
  m_impl->param = param;
}

Information::~Information() = default;

tovix2d::RefPtr<Information> Information::create() { return create(InitializationParameter(kSceneFile)); }

tovix2d::RefPtr<Information> Information::create(const InitializationParameter& param) {
  return Tovix2dEx::createNode<InformationNode, Information>(param);
}

Tovix2dEx::CreatorHelper::InitializationParameter Information::initializationParameter() { return m_impl->param; }

void Information::initializeCallback() {
  for (int i = 0; i < PaneNum; ++i) {
    m_impl->panes[static_cast<std::size_t>(i)] = &Tovix2dEx::child(*this, kPaneNames[static_cast<std::size_t>(i)]);
  }
}

tovix2d::Node& Information::getPane(ePane pane) const {
  // at() throws std::out_of_range for a value outside 0 to 3; the entries stay null until
  // initializeCallback has run.
  return VOP_REF_OF_THROW(m_impl->panes.at(static_cast<std::size_t>(pane)));
}

void Information::showOnly(ePane pane) {
  // All are hidden before one is shown. node_mp is in the array twice, so showing Mp during this
  // loop would be undone at entry 3.
  for (tovix2d::Node* node : m_impl->panes) node->setVisible(false);
  getPane(pane).setVisible(true);
}

void Information::setItemInfo(int32_t item, int32_t count) {
  showOnly(Item);
  tovix2d::Node& pane = getPane(Item);
  Tovix2dEx::child(pane, "node_icon01");
  label(pane, "lab_item_name01").setString(Ui::Utils::getItemName(item));
  Ui::Utils::setLabelNum(Tovix2dEx::child(pane, "lab_item_name02"), count);
}

void Information::setMonsterInfo(uint32_t uid) {
  const MONSTER_INFO& monster = monsterOf(uid, "setMonsterInfo");
  // Written through Mp even for setWeaponInfo, which works because Weapon is the same node.
  tovix2d::Node& pane = getPane(Mp);
  // The flag is inverted: 0 when SynGame_CheckPartyMonster accepts the uid, 1 when it does not.
  const std::string party = Utils::getPartyIconPath(static_cast<unsigned char>(!SynGame_CheckPartyMonster(uid)));
  if (!party.empty()) Ui::Utils::addSprite(Tovix2dEx::child(pane, "node_icon01"), party, true, kAddedSprite);
  const std::string type = Utils::getMNSTypeIconPath(monster.kind);
  if (!type.empty()) Ui::Utils::addSprite(Tovix2dEx::child(pane, "node_icon02"), type, true, kAddedSprite);
  // A stored name is not trusted to end within its bytes.
  unsigned char name[sizeof(monster.name) + 2] = {};
  std::copy(std::begin(monster.name), std::end(monster.name), name);
  // The pair goes right behind the copied field, so a name that fills all its bytes is kept whole
  // and is still followed by it.
  name[sizeof(monster.name)] = 0xE3;
  name[sizeof(monster.name) + 1] = 0x1B;
  directLabel(pane, "lab_monster_name").setString(Ui::Utils::mesToUtf8(name));
}

void Information::setMpInfo(uint32_t uid) {
  showOnly(Mp);
  tovix2d::Node& pane = getPane(Mp);
  Tovix2dEx::child(pane, "node_weapon").setVisible(false);
  // Looked up before setMonsterInfo does the same, so an unknown uid is reported under this
  // method's name.
  const MONSTER_INFO& monster = monsterOf(uid, "setMpInfo");
  setMonsterInfo(uid);
  // The labels show the converted copy, not the raw MP fields of the record.
  MONSTER_PARAM shown{};
  Utils::convertShowMonsterParameter(monster, shown, true);
  Ui::Utils::setLabelNum(Tovix2dEx::child(pane, "lab_number01"), shown.mp);
  Ui::Utils::setLabelNum(Tovix2dEx::child(pane, "lab_number02"), shown.mpmax);
}

void Information::setSkillInfo(MONSTER_INFO* info, int32_t action) {
  showOnly(Skill);
  tovix2d::Node& pane = getPane(Skill);
  std::string icon;
  // A failed lookup or an empty file name just leaves the icon out; the skill's name and cost are
  // still written.
  if (Utils::Icon::getTechniqueIconFileName(icon, action) && !icon.empty()) {
    Ui::Utils::addSprite(pane, icon, true, "node_icon01");
  }
  directLabel(pane, "lab_monster_name").setString(Ui::Utils::getActionName(action));
  Ui::Utils::setLabelNum(Tovix2dEx::child(pane, "lab_number01"),
                         static_cast<int>(MonsterSkillUtil::GetFieldUseMP(info, action)));
}

void Information::setWeaponInfo(uint32_t uid, int32_t weapon, bool compare, bool attack) {
  showOnly(Weapon);
  tovix2d::Node& pane = getPane(Weapon);
  const MONSTER_INFO& monster = monsterOf(uid, "setWeaponInfo");
  for (const char* name : {"lab_index", "lab_colon", "lab_number01", "lab_slash"}) {
    Tovix2dEx::child(pane, name).setVisible(false);
  }
  setMonsterInfo(uid);
  // Both sums start from the monster's own attack and differ in the weapon. With attack 50, an
  // equipped weapon of 10 and an offered one of 14 they are 60 and 64: green, with the arrow. An
  // offered 8 gives 58 and red; an offered 10 gives 60 again and hides the arrow and the second
  // number.
  const int current = monster.prm.attack + itemAttack(monster.prm.equip_info.item_id);
  const int candidate = monster.prm.attack + itemAttack(weapon);
  tovix2d::Node& weaponNode = Tovix2dEx::child(pane, "node_weapon");
  weaponNode.setVisible(true);
  Ui::Utils::setLabelNum(Tovix2dEx::child(weaponNode, "lab_number03"), current);

  // The colour is applied below on each call, white included, so red or green from an earlier
  // comparison does not stay.
  tovix2d::Color3B colour = tovix2d::Color3B::WHITE;
  tovix2d::Node& arrow = Tovix2dEx::child(pane, "spr_icon_arrow");
  tovix2d::Label& second = label(pane, "lab_number02");
  if (!compare) {
    arrow.setVisible(false);
    second.setVisible(false);
  } else if (!attack) {
    // Without attack the second label carries a message in place of a number, and the current
    // attack in lab_number03 is hidden at the end.
    second.setString(Ui::Utils::message(4, 40, 13));
    arrow.setVisible(false);
    second.setVisible(true);
  } else {
    if (candidate < current) colour = kRed;
    if (candidate > current) colour = kGreen;
    Ui::Utils::setLabelNum(second, candidate);
    arrow.setVisible(candidate != current);
    second.setVisible(candidate != current);
  }
  if (tovix2d::Node* n = Tovix2dEx::findChild(pane, "lab_number02")) Ui::Utils::setCascadeColor(*n, colour);
  Tovix2dEx::child(pane, "spr_icon_offense").setVisible(attack);
  Tovix2dEx::child(weaponNode, "lab_number03").setVisible(attack);
}

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
