/*
 * Shows a monster plate beside a few values of the same monster, in several window layouts chosen
 * by type. The shared base creates the MonsterPlate, puts it under the node named by the subclass,
 * adds its own tap listener and then calls setStatus, where each subclass fills its labels.
 * initializeCallback has to run first, because some subclasses cache nodes or create bars there.
 * setMonsterInfo must come before updateMonster, and a compare item is only stored, so it has to
 * be set before the status is filled.
 */
#include "Corvane/Menu/MonsterPlateAndSimpleStatus.h"

#include <string>
#include <utility>

#include "Corvane/Battle/Menu/Object/HpMpBar.h"
#include "Corvane/Menu/Button/Utility.h"
#include "OldMenu/MenuUtil.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameMonster.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace {

using Bar = Battle::Menu::Object::HpMpBar;
using Type = MonsterPlateAndSimpleStatus::eType;

// Separate lock bits, so that ending a pause does not enable a plate whose touch was switched off.
constexpr int kPauseBit = 1;
constexpr int kModeBit = 2;
constexpr int kWeaponCategory = 7;
const tovix2d::Color4B kWhite(255, 255, 255, 255);
const tovix2d::Color4B kGreen(81, 255, 81, 255);
const tovix2d::Color4B kRed(255, 89, 81, 255);

std::string nameOf(const MONSTER_INFO& m) { return Ui::Utils::mesToUtf8(m.name); }

// The item's parameter value: a weapon's attack, the skill a skill item teaches.
int itemValue(int item) {
  // An item without a table row counts as value 0.
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  return row != nullptr ? row->equip_attack : 0;
}

// Without equipment the weapon's share is left out, which lets callers show it apart or add
// another weapon's value themselves.
MONSTER_PARAM shown(const MONSTER_INFO& m, bool withEquipment) {
  MONSTER_PARAM p{};
  Utils::convertShowMonsterParameter(m, p, withEquipment);
  return p;
}

// A null node or one that is not a label is ignored, because the cast then gives null. The layouts
// may therefore lack optional labels.
void setText(tovix2d::Node* node, const std::string& text) {
  if (auto* label = dynamic_cast<tovix2d::Label*>(node)) label->setString(text);
}
void setNumber(tovix2d::Node* node, int value) {
  if (node != nullptr) Ui::Utils::setLabelNum(*node, value);
}
void show(tovix2d::Node* node, bool on) {
  if (node != nullptr) node->setVisible(on);
}
// Ignores null and nodes of another type, as setText does.
void setSprite(tovix2d::Node* node, const std::string& name) {
  if (auto* sprite = dynamic_cast<tovix2d::Sprite*>(node)) Ui::Utils::changeSprite(*sprite, name);
}

// Tactics 0 to 4; another value (damaged save) shows no text and no icon.
void setTactics(tovix2d::Node* label, tovix2d::Node* icon, uint8_t tactics) {
  const bool known = tactics <= 4;
  setText(label, known ? Ui::Utils::message(0, 0, tactics) : std::string());
  const std::string& path = Tactics::getIconPath(known ? tactics : -1);
  if (auto* sprite = dynamic_cast<tovix2d::Sprite*>(icon)) {
    if (!path.empty()) Ui::Utils::changeSprite(*sprite, path);
    // Set both ways, so an icon hidden for one monster comes back for the next.
    sprite->setVisible(!path.empty());
  }
}

class MonsterPlateAndSimpleStatusBase : public MonsterPlateAndSimpleStatus {
public:
  explicit MonsterPlateAndSimpleStatusBase(Type type, std::string scene) : m_type(type), m_scene(std::move(scene)) {}
  // The listener's lambda captures this, so it must leave the dispatcher first.
  ~MonsterPlateAndSimpleStatusBase() override {
    if (m_tap_listener != nullptr) m_tap_listener->removeFromEventDispatcher();
  }

  InitializationParameter initializationParameter() override { return m_scene; }

  void setTapCallback(UidCallback f) override { m_tap = std::move(f); }
  void setLongPressCallback(UidCallback f) override { m_long_press = std::move(f); }

  void setMonsterInfo(uint32_t uid) override {
    const MONSTER_INFO& m = ::refOfThrow(SynGame_GetMonsterInfo(uid), "SynGame_GetMonsterInfo(uid)",
                                         "Classes/Corvane/Menu/MonsterPlateAndSimpleStatus", 88, "setMonsterInfo");
    setMonsterInfo(m);
  }

  void setMonsterInfo(const MONSTER_INFO& record) override {
    // The old listener sits on the old plate's node, so it goes before that plate is removed from
    // the holder.
    if (m_tap_listener != nullptr) m_tap_listener->removeFromEventDispatcher();
    m_tap_listener = nullptr;
    tovix2d::Node& holder = plateNode();
    holder.removeAllChildren();
    m_plate = MonsterPlate::create(MonsterPlateInfo(record, nullptr));
    // Marks are requested after creation, since a new plate clears its requests while
    // initialising. The death backdrop is not forced and so appears only for a dead monster.
    m_plate->setVisibleSizeIcon(true);
    m_plate->setVisibleStatusIcon(true);
    m_plate->setVisibleDeath(true, false);
    // Switches off the inner plate's drag listener. Its tap listener is already locked, so touches
    // are handled by the listener made below alone.
    m_plate->enableTouch(false);
    holder.addChild(m_plate.get());
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*m_plate);
    // The listener is bound to the inner plate's size node but takes the wider window plate as its
    // touch area, so a tap beside the icon counts too.
    m_tap_listener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(Button::Utility::createAndAddEventListener(
        m_plate->sizeNode(), touchAreaNode(), [this](tovix2d::Node&) { tapped(); }));
    m_tap_listener->setCallbackLongTouch([this](tovix2d::Node*) { longPressed(); });
    // A long press on the former monster must not swallow the first tap on this one.
    m_long_press_done = false;
    setStatus(record);
  }

  // Refills the labels from the record the plate holds, without building a new plate or listener.
  // Needs an earlier setMonsterInfo.
  void updateMonster() override {
    const MonsterPlateInfo& info = m_plate->monsterPlateInfo();
    setStatus(::refOfThrow(info.field, "info.field", "Classes/Corvane/Menu/MonsterPlateAndSimpleStatus", 143,
                           "updateMonster"));
  }

  // The flag is kept because tapped() picks its sound by it.
  void setGrayOut(bool gray) override {
    m_gray_out = gray;
    Utils::setGrayOutNode(plateNode(), gray);
  }

  // Takes the death backdrop and its grey away once the monster is alive again; a dead one stays
  // grey. The uid is looked up on its own and is not compared with the plate's.
  void resetGrayscale(uint32_t uid) override {
    const MONSTER_INFO& m = ::refOfThrow(SynGame_GetMonsterInfo(uid), "SynGame_GetMonsterInfo(uid)",
                                         "Classes/Corvane/Menu/MonsterPlateAndSimpleStatus", 156, "resetGrayscale");
    if (m.prm.death == 0 && m_plate != nullptr) m_plate->setVisibleDeath(false, false);
  }

  // Only stored. Labels that depend on it change at the next setMonsterInfo or updateMonster.
  void setCompareItem(int32_t item) override { m_compare_item = item; }
  void setTouchSe(int32_t se) override { m_tap_se = se; }
  // Acts on the present listener. Before setMonsterInfo there is none and the call does nothing,
  // and each setMonsterInfo makes a new one.
  void setTouchEnabled(bool on) override {
    if (m_tap_listener != nullptr) m_tap_listener->setDisable(!on, kModeBit);
  }
  void enablePause(bool on) override {
    if (m_tap_listener != nullptr) m_tap_listener->setDisable(on, kPauseBit);
  }
  // False as well when there is no plate or no record yet.
  bool isAlive() const override {
    return m_plate != nullptr && m_plate->monsterPlateInfo().field != nullptr &&
           m_plate->monsterPlateInfo().field->prm.death == 0;
  }
  MonsterPlate* plate() const override { return m_plate.get(); }

protected:
  Type type() const { return m_type; }
  int32_t compareItem() const { return m_compare_item; }

private:
  void tapped() {
    // Letting go after a long press also arrives as a tap. The flag drops that one tap and is then
    // cleared.
    if (m_long_press_done) {
      m_long_press_done = false;
      return;
    }
    // A greyed plate still runs the tap callback; only the sound differs. Refusing the choice is
    // up to the callback.
    if (m_gray_out) {
      Se::playNG();
    } else {
      Se::playSe(static_cast<Se::eID>(m_tap_se), true);
    }
    if (m_tap) {
      const UidCallback call = m_tap;
      call(m_plate->uid());
    }
  }

  void longPressed() {
    // Without a callback the flag stays off, so a long hold ends as an ordinary tap.
    if (!m_long_press) return;
    Se::playDecide();
    // Ends the press feedback by hand, because the tap that follows is dropped.
    Button::Utility::runEndedTouchAction(m_plate->sizeNode());
    const UidCallback call = m_long_press;
    call(m_plate->uid());
    m_long_press_done = true;
  }

  Type m_type;
  std::string m_scene;
  bool m_gray_out = false;
  tovix2d::RefPtr<MonsterPlate> m_plate;
  UidCallback m_tap;
  UidCallback m_long_press;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_tap_listener;
  bool m_long_press_done = false;
  int32_t m_compare_item = 0;
  int32_t m_tap_se = Se::Decide;
};

// The bars exist for the HpMp type only, so setStatus tests the type before it touches them.
class MonsterSelectStatusLarge final : public MonsterPlateAndSimpleStatusBase {
public:
  explicit MonsterSelectStatusLarge(Type type)
      : MonsterPlateAndSimpleStatusBase(type, "2D/scene/field_monster_select/kz_window_monster_status_select.ccreator") {}

  void initializeCallback() override {
    m_hp_mp = &Tovix2dEx::child(nodeTree(), "node_hp_mp");
    m_weapon = &Tovix2dEx::child(nodeTree(), "node_weapon");
    // A type outside these three leaves both nodes as the scene file has them, and setStatus then
    // fills only the name.
    if (type() == Type::HpMp) {
      m_hp_mp->setVisible(true);
      m_weapon->setVisible(false);
      m_hp_bar = Bar::create(Bar::Hp);
      m_mp_bar = Bar::create(Bar::Mp);
      Tovix2dEx::child(*m_hp_mp, "node_hp", "node_bar").addChild(m_hp_bar.get());
      Tovix2dEx::child(*m_hp_mp, "node_mp", "node_bar").addChild(m_mp_bar.get());
    } else if (type() == Type::Weapon || type() == Type::WeaponCompare) {
      m_hp_mp->setVisible(false);
      m_weapon->setVisible(true);
    }
  }

  tovix2d::Node& plateNode() override { return Tovix2dEx::child(nodeTree(), "node_monster_plate"); }
  tovix2d::Node& touchAreaNode() override { return Tovix2dEx::child(nodeTree(), "spr_plate"); }

  void setStatus(const MONSTER_INFO& m) override {
    setText(&Tovix2dEx::child(nodeTree(), "lab_name"), nameOf(m));
    if (type() == Type::HpMp) {
      const MONSTER_PARAM p = shown(m, true);
      tovix2d::Node& hp = Tovix2dEx::child(*m_hp_mp, "node_hp");
      tovix2d::Node& mp = Tovix2dEx::child(*m_hp_mp, "node_mp");
      Utils::setLabelHpNum(Tovix2dEx::child(hp, "lab_number01"), p.hp, p.hpmax);
      setNumber(&Tovix2dEx::child(hp, "lab_number02"), p.hpmax);
      m_hp_bar->setValue(p.hp, p.hpmax);
      setNumber(&Tovix2dEx::child(mp, "lab_number01"), p.mp);
      setNumber(&Tovix2dEx::child(mp, "lab_number02"), p.mpmax);
      m_mp_bar->setValue(p.mp, p.mpmax);
    } else if (type() == Type::Weapon) {
      // Both weapon views read the attack without equipment, so the weapon's own value stands
      // beside it and is not counted twice.
      showWeapon(m);
    } else if (type() == Type::WeaponCompare) {
      showCompare(m);
    }
  }

private:
  void showWeapon(const MONSTER_INFO& m) {
    const MONSTER_PARAM p = shown(m, false);
    setNumber(&Tovix2dEx::child(*m_weapon, "lab_value"), p.attack);
    const int item = m.prm.equip_info.item_id;
    tovix2d::Node& status = Tovix2dEx::child(*m_weapon, "node_weapon_status");
    tovix2d::Node& name = Tovix2dEx::child(*m_weapon, "lab_weapon_name");
    if (item != 0) {
      std::string text = Ui::Utils::getItemName(item);
      // The additions are looked up by the uid of the equipped piece, not by item id, so two
      // pieces of the same item can differ. Two additions give the name followed by " +2", none
      // gives the plain name.
      if (const int added = SynGame_GetEquipEffectNum(m.prm.equip_info.uid); added != 0) {
        text += " +" + std::to_string(added);
      }
      setText(&name, text);
      setNumber(&Tovix2dEx::child(status, "lab_value"), itemValue(item));
      setSprite(&Tovix2dEx::child(status, "spr_icon_weapon"), Utils::getWeaponIconMonsterSelectPath(Item_GetCategory1(item)));
    }
    // Without a weapon the index label takes the place of the name and the status node. Their old
    // texts stay but are hidden.
    Tovix2dEx::child(*m_weapon, "lab_index").setVisible(item == 0);
    status.setVisible(item != 0);
    name.setVisible(item != 0);
  }

  void showCompare(const MONSTER_INFO& m) {
    const MONSTER_PARAM p = shown(m, false);
    const int candidate = compareItem();
    const int equipped = m.prm.equip_info.item_id;
    const int value = itemValue(candidate);
    // An empty hand counts as 0, so a candidate with a positive value is green. A candidate of 30
    // against an equipped 42 is red, and equal values are white.
    const int current = equipped != 0 ? itemValue(equipped) : 0;
    const tovix2d::Color4B& colour = value > current ? kGreen : value < current ? kRed : kWhite;
    setNumber(&Tovix2dEx::child(*m_weapon, "lab_value"), p.attack);
    tovix2d::Node& status = Tovix2dEx::child(*m_weapon, "node_weapon_status");
    tovix2d::Node& index = Tovix2dEx::child(*m_weapon, "lab_index");
    const int weaponType = Item_GetCategory1(candidate);
    // A monster that cannot carry this weapon type gets a message instead of the value. Both
    // branches set both nodes, since the same window is refilled for other monsters.
    if (MenuUtil::CheckEquip(&m, static_cast<unsigned char>(weaponType))) {
      status.setVisible(true);
      tovix2d::Label& label = Ui::Utils::setLabelNum(Tovix2dEx::child(status, "lab_value"), value);
      label.setTextColor(colour);
      setSprite(&Tovix2dEx::child(status, "spr_icon_weapon"), Utils::getWeaponIconMonsterSelectPath(weaponType));
      // Compares item ids, so another piece of the same item is marked too.
      Tovix2dEx::child(status, "lab_e").setVisible(equipped != 0 && candidate == equipped);
      index.setVisible(false);
    } else {
      status.setVisible(false);
      index.setVisible(true);
      setText(&index, Ui::Utils::message(4, 42, 66));
    }
    tovix2d::Node& name = Tovix2dEx::child(*m_weapon, "lab_weapon_name");
    // Names the weapon in use now, not the candidate.
    setText(&name, equipped != 0 ? Ui::Utils::getItemName(equipped) : std::string());
  }

  tovix2d::Node* m_hp_mp = nullptr;
  tovix2d::Node* m_weapon = nullptr;
  tovix2d::RefPtr<Bar> m_hp_bar;
  tovix2d::RefPtr<Bar> m_mp_bar;
};

// One scene serves four types. Nodes are looked up by findChild, and the helpers skip those that
// are not found.
class MonsterSelectStatusSmall final : public MonsterPlateAndSimpleStatusBase {
public:
  explicit MonsterSelectStatusSmall(Type type)
      : MonsterPlateAndSimpleStatusBase(type,
                                        "2D/scene/field_monster_select/kz_window_monster_status_select_skill.ccreator") {}

  void initializeCallback() override {
    const Type t = type();
    show(find("lab_skill_point"), t == Type::SkillPoint);
    show(find("lab_strategy"), t == Type::Strategy);
    show(find("spr_value_plate"), t == Type::SkillPoint);
    show(find("spr_icon"), t == Type::Strategy);
    // This node is switched on for its type but never off, unlike the others, whose visibility is
    // set both ways.
    if (t == Type::Level) show(find("node_level_set"), true);
    show(find("node_remember"), t == Type::SkillRemember);
  }

  tovix2d::Node& plateNode() override { return Tovix2dEx::child(nodeTree(), "node_monster_plate"); }
  tovix2d::Node& touchAreaNode() override { return Tovix2dEx::child(nodeTree(), "spr_plate"); }

  void setStatus(const MONSTER_INFO& m) override {
    setText(find("lab_name"), nameOf(m));
    switch (type()) {
      case Type::SkillPoint:
        setNumber(find("lab_skill_point"), m.prm.skill_point);
        break;
      case Type::Level:
        if (tovix2d::Node* level = find("lab_level_number")) Utils::setLevelLabel(*level, m.prm.level);
        break;
      case Type::Strategy:
        setTactics(find("lab_strategy"), find("spr_icon"), m.prm.tactics);
        break;
      case Type::SkillRemember: {
        // For an item that teaches a skill the table value is the skill id. Message 9 is chosen if
        // one of the monster's skill slots holds that id, otherwise message 10.
        const int skill = itemValue(compareItem());
        bool known = false;
        for (const MONSTER_SKILL& s : m.skill) known = known || s.id == skill;
        setText(find("lab_remember"), Ui::Utils::message(4, 38, known ? 9 : 10));
        break;
      }
      default:
        break;
    }
  }

private:
  tovix2d::Node* find(const char* name) { return Tovix2dEx::findChild(nodeTree(), name); }
};

class MonsterStatusSeed final : public MonsterPlateAndSimpleStatusBase {
public:
  explicit MonsterStatusSeed(Type type)
      : MonsterPlateAndSimpleStatusBase(type, "2D/scene/field_monster_select/kz_window_monster_status_select_atk.ccreator") {
  }

  void initializeCallback() override {}
  tovix2d::Node& plateNode() override { return Tovix2dEx::child(nodeTree(), "node_monster_plate"); }
  tovix2d::Node& touchAreaNode() override { return Tovix2dEx::child(nodeTree(), "spr_back_plate"); }

  void setStatus(const MONSTER_INFO& m) override {
    setText(Tovix2dEx::findChild(nodeTree(), "lab_name"), nameOf(m));
    const MONSTER_PARAM p = shown(m, true);
    // Turns the type into an index, which needs the four seed types to follow each other in the
    // order of the array below: SeedQuick has to be SeedAttack + 2 to reach p.quick. create()
    // builds this class for those four only, which keeps the index within 0 to 3. The icon enum is
    // indexed in the same way.
    const int seed = static_cast<int>(type()) - static_cast<int>(Type::SeedAttack);
    const int values[] = {p.attack, p.defense, p.quick, p.wise};
    setNumber(Tovix2dEx::findChild(nodeTree(), "lab_value"), values[seed]);
    if (tovix2d::Node* icon = Tovix2dEx::findChild(nodeTree(), "spr_icon")) {
      tovix2d::Sprite* sprite = dynamic_cast<tovix2d::Sprite*>(icon);
      // The name may belong to a plain node that holds a sprite of the same name, so the search
      // goes one step further.
      if (sprite == nullptr) sprite = Tovix2dEx::findChild<tovix2d::Sprite>(*icon, "spr_icon");
      if (sprite != nullptr) {
        Ui::Utils::changeSprite(*sprite, Texture::getIconPath(static_cast<Texture::eSeedStatusIcon>(seed)));
      }
    }
  }
};

class FieldMenuStatus final : public MonsterPlateAndSimpleStatusBase {
public:
  explicit FieldMenuStatus(Type type)
      : MonsterPlateAndSimpleStatusBase(type, "2D/scene/field_menu/kz_window_monster_status.ccreator") {}

  // setStatus uses both bars without a test, so they are created here, before the first monster is
  // set.
  void initializeCallback() override {
    m_hp_bar = Bar::create(Bar::Hp);
    m_mp_bar = Bar::create(Bar::Mp);
    Tovix2dEx::child(nodeTree(), "node_hp_bar").addChild(m_hp_bar.get());
    Tovix2dEx::child(nodeTree(), "node_mp_bar").addChild(m_mp_bar.get());
  }
  tovix2d::Node& plateNode() override { return Tovix2dEx::child(nodeTree(), "node_monster01"); }
  tovix2d::Node& touchAreaNode() override { return Tovix2dEx::child(nodeTree(), "spr_back_plate"); }

  void setStatus(const MONSTER_INFO& m) override {
    const MONSTER_PARAM p = shown(m, true);
    setText(&Tovix2dEx::child(nodeTree(), "lab_name"), nameOf(m));
    Utils::setLevelLabel(Tovix2dEx::child(nodeTree(), "lab_level_number"), p.level);
    Utils::setLabelHpNum(Tovix2dEx::child(nodeTree(), "lab_hp_number"), p.hp, p.hpmax);
    m_hp_bar->setValue(p.hp, p.hpmax);
    setNumber(&Tovix2dEx::child(nodeTree(), "lab_mp_number"), p.mp);
    m_mp_bar->setValue(p.mp, p.mpmax);
    // Read from the record itself, while the other numbers come from the converted parameters.
    setNumber(&Tovix2dEx::child(nodeTree(), "lab_next_level_number"), m.prm.next_exp);
  }

private:
  tovix2d::RefPtr<Bar> m_hp_bar;
  tovix2d::RefPtr<Bar> m_mp_bar;
};

class FarmMonsterPlate final : public MonsterPlateAndSimpleStatusBase {
public:
  explicit FarmMonsterPlate(Type type) : MonsterPlateAndSimpleStatusBase(type, "2D/scene/farm/kz_win_monster_plate.ccreator") {}

  // The nodes are looked up once and kept as plain pointers into the scene. plateNode() and
  // setStatus use them untested, so no monster may be set before this has run.
  void initializeCallback() override {
    m_plate_node = &Tovix2dEx::child(nodeTree(), "node_monster_plate");
    m_name = &Tovix2dEx::child(nodeTree(), "lab_name");
    m_level = &Tovix2dEx::child(nodeTree(), "lab_value_level");
    m_strategy = &Tovix2dEx::child(nodeTree(), "lab_strategy");
    m_icon = &Tovix2dEx::child(nodeTree(), "spr_icon");
  }
  tovix2d::Node& plateNode() override { return *m_plate_node; }
  tovix2d::Node& touchAreaNode() override { return Tovix2dEx::child(nodeTree(), "spr_win_plate"); }

  void setStatus(const MONSTER_INFO& m) override {
    setText(m_name, nameOf(m));
    Utils::setLevelLabel(*m_level, m.prm.level);
    setTactics(m_strategy, m_icon, m.prm.tactics);
  }

private:
  tovix2d::Node* m_plate_node = nullptr;
  tovix2d::Node* m_name = nullptr;
  tovix2d::Node* m_level = nullptr;
  tovix2d::Node* m_strategy = nullptr;
  tovix2d::Node* m_icon = nullptr;
};

class ShopMonsterPlate final : public MonsterPlateAndSimpleStatusBase {
public:
  explicit ShopMonsterPlate(Type type) : MonsterPlateAndSimpleStatusBase(type, "2D/scene/shop/kz_win_monster_plate.ccreator") {}

  void initializeCallback() override {
    m_plate_node = &Tovix2dEx::child(nodeTree(), "node_monster_plate");
    m_name = &Tovix2dEx::child(nodeTree(), "lab_name");
    m_e = &Tovix2dEx::child(nodeTree(), "lab_e");
    m_value = &Tovix2dEx::child(nodeTree(), "lab_value");
    m_center = &Tovix2dEx::child(nodeTree(), "lab_center");
    m_arrow = &Tovix2dEx::child(nodeTree(), "spr_icon_arrow");
    m_status = &Tovix2dEx::child(nodeTree(), "spr_icon_status");
  }
  tovix2d::Node& plateNode() override { return *m_plate_node; }
  tovix2d::Node& touchAreaNode() override { return Tovix2dEx::child(nodeTree(), "spr_win_plate"); }

  // Fills one of three views: a weapon the monster can carry, a weapon it cannot, or no weapon on
  // offer. Each view sets the visibility of all five optional nodes, so nothing remains from the
  // monster or item before.
  void setStatus(const MONSTER_INFO& m) override {
    setText(m_name, nameOf(m));
    const MONSTER_PARAM p = shown(m, false);
    const int item = compareItem();
    const int equipped = m.prm.equip_info.item_id;
    const int current = equipped != 0 ? itemValue(equipped) : 0;
    // The item's category is tested before the type, so a weapon on offer gives the comparison
    // view for both shop types.
    if (Item_GetCategory0(item) == kWeaponCategory) {
      const int weaponType = Item_GetCategory1(item);
      if (MenuUtil::CheckEquip(&m, static_cast<unsigned char>(weaponType))) {
        m_e->setVisible(equipped != 0 && item == equipped);
        m_value->setVisible(true);
        m_status->setVisible(true);
        // The attack after buying: the value without equipment plus the new weapon. With 100, an
        // equipped 20 and an offered 35 the label shows 135, and the arrow compares 20 with 35.
        setNumber(m_value, p.attack + itemValue(item));
        const std::string arrow = ArrowUpDown::getIconPath(current, itemValue(item));
        // An empty path means there is no arrow to draw, so the old picture stays but is hidden.
        if (!arrow.empty()) setSprite(m_arrow, arrow);
        m_arrow->setVisible(!arrow.empty());
        m_center->setVisible(false);
      } else {
        m_e->setVisible(false);
        m_value->setVisible(false);
        m_arrow->setVisible(false);
        m_status->setVisible(false);
        m_center->setVisible(true);
      }
      return;
    }
    m_center->setVisible(false);
    m_e->setVisible(false);
    m_arrow->setVisible(false);
    if (type() == Type::ShopAttack) {
      m_value->setVisible(true);
      m_status->setVisible(true);
      // With no weapon on offer this is the present attack, put together from its two parts: 100
      // and an equipped 20 give 120.
      setNumber(m_value, p.attack + current);
    } else {
      m_value->setVisible(false);
      m_status->setVisible(false);
    }
  }

private:
  // Pointers into the scene tree, not owned, and null until initializeCallback has run.
  tovix2d::Node* m_plate_node = nullptr;
  tovix2d::Node* m_name = nullptr;
  tovix2d::Node* m_e = nullptr;
  tovix2d::Node* m_value = nullptr;
  tovix2d::Node* m_center = nullptr;
  tovix2d::Node* m_arrow = nullptr;
  tovix2d::Node* m_status = nullptr;
};

}  // namespace

// Picks the class whose scene suits the type and passes the type on, since most of these classes
// serve several. Types without a case, the HP/MP and weapon views among them, get the large
// window.
tovix2d::RefPtr<MonsterPlateAndSimpleStatus> MonsterPlateAndSimpleStatus::create(eType type) {
  using Result = MonsterPlateAndSimpleStatus;
  switch (type) {
    case SkillPoint:
    case Level:
    case Strategy:
    case SkillRemember:
      return Tovix2dEx::createNode<MonsterSelectStatusSmall, Result>(type);
    case SeedAttack:
    case SeedDefense:
    case SeedQuick:
    case SeedWise:
      return Tovix2dEx::createNode<MonsterStatusSeed, Result>(type);
    case FieldMenu:
      return Tovix2dEx::createNode<FieldMenuStatus, Result>(type);
    case Farm:
      return Tovix2dEx::createNode<FarmMonsterPlate, Result>(type);
    case ShopAttack:
    case ShopEquip:
      return Tovix2dEx::createNode<ShopMonsterPlate, Result>(type);
    default:
      return Tovix2dEx::createNode<MonsterSelectStatusLarge, Result>(type);
  }
}

}  // namespace Menu
}  // namespace Corvane
