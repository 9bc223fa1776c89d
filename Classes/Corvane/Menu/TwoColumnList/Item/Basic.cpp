/*
 * Fills a list row that carries six alternative layouts: item, skill, centred text, shop, weapon
 * and key. load stores the scene under a template key and getResource reads it back, so load must
 * come first; onSetupSub then caches the layout nodes for the setters. setTextCenter,
 * setTextSkill, setShop and setWeaponWithGrade switch to their layout themselves, while setItem
 * and setKey leave that to a call of setType, and setWeapon shows its layout without hiding the
 * others.
 */
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"

#include <cstdlib>
#include <cstring>

#include "Base/Exception.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Field/Menu/Door/KeyName.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Icon/New.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Equip.h"
#include "GameData/Item.h"
#include "GameData/KeyName.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameKey.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameMonster.h"
#include "OldMenu/MenuUtil.h"
#include "Script/MenuWndMsg.h"
#include "Script/MsgMacro.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace TwoColumnList {
namespace Item {
namespace {

constexpr const char* kTemplateKey = "TwoColumnList::Item::Basic";
// Indexed by eType, so the names must stay in the order of the enum.
constexpr std::array<const char*, Basic::TypeNum> kLayoutNames = {
    "node_list_item", "node_list_skill", "node_label_center", "node_list_shop", "node_list_weapon", "node_key",
};
constexpr int kWeaponKind = 6;
constexpr int kStoneKind = 7;
constexpr int kKeyItem = 484;
// Bytes of the item record the row reads.
constexpr std::size_t kIconKindByte = 35;
constexpr std::size_t kSellableByte = 38;
constexpr std::size_t kIconClassByte = 42;
constexpr int kMaterialIconBase = 62;
const char* const kIconChild = "spr_addsprite";
const tovix2d::Color3B kGreen(0, 255, 0);
const tovix2d::Color3B kRed(255, 0, 0);

class BasicCreator final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return Basic::kSceneFile; }
  void initializeCallback() override { Menu::Base::setupRootNode(nodeTree(), true); }
};

// A byte of the item record by its offset; 0 for an item without record.
uint8_t itemByte(int itemId, std::size_t offset) {
  // 42 is the highest offset read, so this one check covers the other two as well.
  static_assert(sizeof(ITEMTBL_STRC) > kIconClassByte, "item record bytes");
  const ITEMTBL_STRC* record = Item_GetItemInfo(itemId);
  if (record == nullptr) return 0;
  uint8_t bytes[sizeof(ITEMTBL_STRC)];
  // Copying into a byte array lets a value be read by offset alone; the offset must lie inside the
  // record.
  std::memcpy(bytes, record, sizeof(bytes));
  return bytes[offset];
}

tovix2d::Label& label(tovix2d::Node& parent, const char* name) { return Tovix2dEx::child<tovix2d::Label>(parent, name); }

void addIcon(tovix2d::Node& node, const std::string& name) {
  // An empty name means there is no icon for this value, and the node is left as it is.
  if (!name.empty()) Ui::Utils::addSprite(node, name, true, kIconChild);
}

std::string materialIcon(int itemId) {
  // Codes 62, 63 and 64 give c = 0, 1 and 2 and so the numbers 2, 1 and 0. Any other code gives 0
  // too: 61 wraps round to 255 in the unsigned byte and fails the c < 3 test.
  const auto c = static_cast<uint8_t>(ItemMsg_GetIconCode(itemByte(itemId, kIconKindByte)) - kMaterialIconBase);
  const int number = c < 3 ? 2 - c : 0;
  return Utils::Icon::getMaterialName(static_cast<Utils::Icon::eMaterialFiles>(number));
}

std::string stoneIcon(int itemId) {
  const int category = Item_GetCategory1(itemId);
  // The range check comes before the cast, so an unexpected category ends as an empty name and no
  // icon.
  if (category < 0 || category >= static_cast<int>(Utils::Icon::eStoneFiles::Num)) return std::string();
  return Utils::Icon::getStoneName(static_cast<Utils::Icon::eStoneFiles>(category));
}

std::string kindIcon(int kind) {
  if (kind < 0 || kind >= static_cast<int>(Utils::Icon::eItemFiles::Num)) return std::string();
  return Utils::Icon::getItemName(static_cast<Utils::Icon::eItemFiles>(kind));
}

std::string keyIcon(int itemId) {
  switch (itemId) {
    case 323: return Utils::Icon::getKeyName(Utils::Icon::eKeyFiles::Bronze);
    case 324: return Utils::Icon::getKeyName(Utils::Icon::eKeyFiles::Silver);
    case 325: return Utils::Icon::getKeyName(Utils::Icon::eKeyFiles::Gold);
    case 406: return Utils::Icon::getKeyName(Utils::Icon::eKeyFiles::Platinum);
    default: return Utils::Icon::getKeyName(Utils::Icon::eKeyFiles::Key);
  }
}

// The number of effects follows the name, so two effects give " +2"; with none the bare name is
// shown.
std::string nameWithEffects(int itemId, unsigned equipUid) {
  std::string name = Ui::Utils::getItemName(itemId);
  const int filled = SynGame_GetEquipEffectNum(equipUid);
  if (filled != 0) name += " +" + std::to_string(filled);
  return name;
}

int attackOf(const MONSTER_PARAM& param) {
  // The traits are passed empty, so the two attacks that setWeaponWithGrade compares are both
  // worked out without them.
  const FEAT noTraits{};
  return MnsPrm_GetAttack(&param, &noTraits);
}

}  // namespace

std::shared_ptr<Basic> Basic::create() {
  std::shared_ptr<Basic> row(new Basic());
  // A failed init gives a null pointer, which callers must expect; initPanelObject runs only on a
  // row that was initialized.
  if (!row->init()) return nullptr;
  row->initPanelObject();
  return row;
}

Basic::~Basic() = default;

tovix2d::Node* Basic::getResource() { return List::Item::Basic::getTemplate(kTemplateKey); }

void Basic::load() {
  List::Item::Basic::setTemplate(kTemplateKey, Tovix2dEx::createNode<BasicCreator, tovix2d::Node>());
}

void Basic::onSetupSub() {
  tovix2d::Node& root = VOP_REF_OF_THROW(getRootNode());
  getSelectExpress()->setup(&Tovix2dEx::child(root, "spr_list_select"), Ui::Express::Visible::Type_Immediate, false);
  // The look-up by name is done once here; the setters reach the layouts through getLayout
  // afterwards.
  for (int i = 0; i < TypeNum; ++i) {
    m_layouts[static_cast<std::size_t>(i)] = &Tovix2dEx::child(root, kLayoutNames[static_cast<std::size_t>(i)]);
  }
}

void Basic::onSelectSub(bool selected) {
  // Selecting a row hides its "new" badge unless setDisableDeleteNew_OnSelect asked to keep it.
  // Deselecting changes nothing, so the badge does not come back by itself.
  if (selected && !m_keepNew && m_newIcon) m_newIcon->setVisible(false);
}

// Shows the layout whose index equals type and hides the rest: with Shop, node_list_shop stays and
// the other five disappear.
void Basic::setType(eType type) {
  for (int i = 0; i < TypeNum; ++i) {
    if (tovix2d::Node* layout = m_layouts[static_cast<std::size_t>(i)]) layout->setVisible(i == type);
  }
}

void Basic::setGrayOutAll(bool on) {
  for (tovix2d::Node* layout : m_layouts) {
    if (layout != nullptr) Utils::setGrayOutNode(*layout, on);
  }
}

// The order of the tests matters, since an item can fit several. Weapons get a picture by category
// only in the shop and stones are settled before the icon class is read. Key pictures are used
// only outside the shop, and what is left falls back to the picture of the item kind.
void Basic::setItemIcon(tovix2d::Node& layout, int itemId, bool shop) {
  tovix2d::Node& node = Tovix2dEx::child(layout, "node_icon_item");
  const int kind = Item_GetKind(itemId);
  const uint8_t iconClass = itemByte(itemId, kIconClassByte);
  if (shop && kind == kWeaponKind) {
    addIcon(node, Utils::getWeaponIconPath(Item_GetCategory1(itemId)));
  } else if (kind == kStoneKind) {
    addIcon(node, stoneIcon(itemId));
  } else if (!shop && (itemId == kKeyItem || iconClass == '2')) {
    addIcon(node, keyIcon(itemId));
  } else if (iconClass == '1') {
    addIcon(node, materialIcon(itemId));
  } else {
    addIcon(node, kindIcon(kind));
  }
}

// Writes into the item layout without making it visible, so the caller needs setType(ItemType) as
// well.
void Basic::setItem(int itemId, int count) {
  tovix2d::Node& layout = VOP_REF_OF_THROW(getLayout(ItemType));
  label(layout, "lab_item_name").setString(Ui::Utils::getItemName(itemId));
  setItemIcon(layout, itemId, false);
  Ui::Utils::setLabelNum(Tovix2dEx::child(layout, "lab_item_number"), count);
}

void Basic::setTextCenter(std::string& text) {
  setType(Center);
  label(VOP_REF_OF_THROW(getLayout(Center)), "lab_index").setString(text);
}

void Basic::setGrayOutCenter(bool on) {
  // The last state is remembered, so a repeated call leaves the nodes alone.
  if (on == m_grayOut) return;
  Utils::setGrayOutNode(Tovix2dEx::child(VOP_REF_OF_THROW(getLayout(Center)), "lab_index"), on);
  m_grayOut = on;
}

void Basic::setTextSkill(const std::string& name, int cost, int actionId) {
  setType(Skill);
  tovix2d::Node& layout = VOP_REF_OF_THROW(getLayout(Skill));
  label(layout, "lab_index01").setString(name);
  Ui::Utils::setLabelNum(Tovix2dEx::child(layout, "lab_number"), cost);
  const bool mark = static_cast<uint16_t>(GetActionNameIcon(actionId)) == 23;
  addIcon(Tovix2dEx::child(layout, "node_icon"),
          Utils::Icon::getTechniqueIconFileName(mark ? Utils::Icon::eTechniqueFiles::T03 : Utils::Icon::eTechniqueFiles::T04));
  // The skill layout also has a weapon part, which is not filled here and so must not show.
  Tovix2dEx::child(layout, "node_weapon").setVisible(false);
}

void Basic::setGrayOutSKill(bool on) {
  if (on == m_grayOut) return;
  tovix2d::Node& layout = VOP_REF_OF_THROW(getLayout(Skill));
  // Grays these parts one by one instead of the whole layout, so node_weapon keeps its look.
  for (const char* name : {"node_icon", "lab_index01", "lab_index02", "lab_colon", "lab_number"}) {
    Utils::setGrayOutNode(Tovix2dEx::child(layout, name), on);
  }
  m_grayOut = on;
}

// Compares one weapon with what the monster holds now and shows the gain or loss, or a text when
// the monster can't equip it. Both the monster and the weapon layout are required; an unknown
// equipUid is tolerated and counts as attack 0.
void Basic::setWeapon(unsigned int monsterUid, int itemId, unsigned int equipUid) {
  tovix2d::Node& layout = VOP_REF_OF_THROW(getLayout(Weapon));
  layout.setVisible(true);
  const MONSTER_INFO& monster = VOP_REF_OF_THROW(SynGame_GetMonsterInfo(monsterUid));
  const int weaponKind = Item_GetCategory1(itemId);
  const bool canEquip = MenuUtil::CheckEquip(&monster, static_cast<unsigned char>(weaponKind));
  const EQUIP_INFO* piece = SynGame_GetEquipInfo(equipUid);
  // New weapon minus current one: 30 against 42 gives -12, shown as 12 in red with a down arrow,
  // since the sign is carried by colour and arrow.
  const int diff = (piece != nullptr ? Equip_GetAtck(piece) : 0) - Equip_GetAtck(&monster.prm.equip_info);

  tovix2d::Node& first = Tovix2dEx::child(layout, "node_weapon_01");
  Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(first, "spr_icon_weapon"),
                          Utils::getWeaponIconPath(weaponKind));
  label(first, "lab_weapon_name").setString(nameWithEffects(itemId, equipUid));

  tovix2d::Node& second = Tovix2dEx::child(layout, "node_weapon_02");
  tovix2d::Label& value = label(second, "lab_value");
  auto& arrow = Tovix2dEx::child<tovix2d::Sprite>(second, "spr_icon_arrow");
  // An equal attack shows neither number nor arrow, and neither does a weapon the monster can't
  // equip.
  const bool valueShown = diff != 0 && canEquip;
  if (valueShown) {
    Ui::Utils::setLabelNum(value, std::abs(diff));
    Ui::Utils::changeSprite(arrow,
                            ArrowUpDown::getIconPath(diff > 0 ? ArrowUpDown::eArrow::Up : ArrowUpDown::eArrow::Down));
    value.setTextColor(tovix2d::Color4B(diff > 0 ? kGreen : kRed, 255));
  }
  value.setVisible(valueShown);
  arrow.setVisible(valueShown);
  Tovix2dEx::child(second, "lab_text").setVisible(!canEquip);
  // setWeaponWithGrade may show these price parts in the same layout, so they are hidden for a row
  // that is used again.
  Tovix2dEx::child(second, "lab_g").setVisible(false);
  Tovix2dEx::child(second, "lab_value_g").setVisible(false);
  setSelectableGrayOut(!canEquip);

  auto& mark = Tovix2dEx::child<tovix2d::Sprite>(layout, "spr_icon_e");
  // The monster's own weapon is tested first, because it may count as used too and would otherwise
  // get the second mark. Comparing uids keeps two weapons of the same item apart.
  if (monster.prm.equip_info.uid == equipUid) {
    mark.setVisible(true);
    Ui::Utils::changeSprite(mark, "icon_weapon_e.png");
  } else if (SynGame_GetEquipUsed(equipUid) != 0) {
    mark.setVisible(true);
    Ui::Utils::changeSprite(mark, "icon_weapon_e_02.png");
  } else {
    mark.setVisible(false);
  }
}

void Basic::setShop(int itemId, int count, int price, bool /*flag*/, bool isSell) {
  setType(Shop);
  tovix2d::Node& layout = VOP_REF_OF_THROW(getLayout(Shop));
  label(layout, "lab_item_name").setString(Ui::Utils::getItemName(itemId));
  tovix2d::Label& have = label(layout, "lab_item_have");
  // Three cases: 0 has its own message, -1 leaves the field blank, and other counts are shown as a
  // number.
  if (count == 0) {
    have.setString(Ui::Utils::message(4, 42, 12));
  } else if (count == -1) {
    have.setString("");
  } else {
    // The count is put into the message buffer first, because the text fetched next takes its
    // number from there.
    SetMcrMesBuf_Num(count, 0);
    have.setString(Ui::Utils::message(4, 42, 11));
  }
  // A price is shown for every purchase. In a sale, an item whose byte is 0, or which has no
  // record, gets a message instead and loses its unit label.
  const bool showPrice = !isSell || itemByte(itemId, kSellableByte) != 0;
  if (showPrice) {
    Ui::Utils::setLabelNum(Tovix2dEx::child(layout, "lab_item_number"), price);
  } else {
    label(layout, "lab_item_number").setString(Ui::Utils::message(4, 42, 19));
  }
  Tovix2dEx::child(layout, "lab_item_unit").setVisible(showPrice);
  setItemIcon(layout, itemId, true);
}

// Shows a weapon with its stars and either a price or an attack difference, never both. The
// monster is optional here, unlike in setWeapon.
void Basic::setWeaponWithGrade(unsigned int monsterUid, unsigned int equipUid, int grade, int price, bool showPrice,
                               bool colourDiff) {
  tovix2d::Node& layout = VOP_REF_OF_THROW(getLayout(Weapon));
  tovix2d::Node& first = Tovix2dEx::child(layout, "node_weapon_01");
  setType(Weapon);
  const EQUIP_INFO* record = SynGame_GetEquipInfo(equipUid);
  // With an unknown uid the row has already switched to the weapon layout, but its contents stay
  // as they were.
  if (record == nullptr) return;
  // A zeroed parameter block that carries nothing but this weapon, so the attack worked out from
  // it owes nothing to a monster.
  MONSTER_PARAM weaponOnly{};
  weaponOnly.equip_info = *record;
  const int weaponAttack = attackOf(weaponOnly);
  // Without a monster these starting values stand: the whole attack is the difference, so 25 is
  // shown as 25, and the mark tells whether the piece is in use.
  int diff = weaponAttack;
  bool equipped = SynGame_GetEquipUsed(equipUid) != 0;
  if (const MONSTER_INFO* monster = SynGame_GetMonsterInfo(monsterUid)) {
    diff = weaponAttack - attackOf(monster->prm);
    equipped = monster->prm.equip_info.item_id == record->item_id;
  }
  Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(first, "spr_icon_weapon"),
                          Utils::getWeaponIconPath(Item_GetCategory1(record->item_id)));
  label(first, "lab_weapon_name").setString(nameWithEffects(record->item_id, equipUid));

  tovix2d::Node& second = Tovix2dEx::child(layout, "node_weapon_02");
  Tovix2dEx::child(second, "lab_value").setVisible(false);
  const bool priceShown = showPrice && itemByte(record->item_id, kSellableByte) != 0;
  Tovix2dEx::child(second, "lab_g").setVisible(priceShown);
  Tovix2dEx::child(second, "lab_value_g").setVisible(priceShown);
  if (priceShown) Ui::Utils::setLabelNum(Tovix2dEx::child(second, "lab_value_g"), price);

  tovix2d::Label& text = label(second, "lab_text");
  auto& arrow = Tovix2dEx::child<tovix2d::Sprite>(second, "spr_icon_arrow");
  // Depends on showPrice and not on priceShown, so a weapon that can't be sold shows neither price
  // nor difference when a price was asked for.
  const bool valueShown = !showPrice && diff != 0;
  text.setVisible(valueShown);
  if (valueShown) {
    Ui::Utils::setLabelNum(text, std::abs(diff));
    if (colourDiff) {
      text.setTextColor(tovix2d::Color4B(diff > 0 ? kGreen : kRed, 255));
      Ui::Utils::changeSprite(arrow, ArrowUpDown::getIconPath(diff > 0 ? ArrowUpDown::eArrow::Up
                                                                                : ArrowUpDown::eArrow::Down));
    } else {
      // The colour is set in this branch too, because a row used again may still be green or red.
      text.setTextColor(tovix2d::Color4B::WHITE);
    }
  }
  arrow.setVisible(valueShown && colourDiff);

  Tovix2dEx::child(layout, "spr_icon_e").setVisible(equipped);
  Tovix2dEx::child(layout, "spr_icon_e_02").setVisible(false);
  setWeaponWithGrade_Star(grade);
}

void Basic::setWeaponWithGrade_Star(int grade) {
  // A negative grade leaves the stars untouched.
  if (grade < 0) return;
  tovix2d::Node& special = Tovix2dEx::child(VOP_REF_OF_THROW(getLayout(Weapon)), "node_icon_special");
  tovix2d::Node& filled = Tovix2dEx::child(special, "node_icon_star");
  tovix2d::Node& empty = Tovix2dEx::child(special, "node_icon_star_none");
  // Grades above 3 count as 3. Grade 2 shows filled stars 1 and 2 and empty star 3, so one star of
  // each pair is visible.
  const int g = grade > 3 ? 3 : grade;
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    Tovix2dEx::child(filled, "spr_icon_star_0" + n).setVisible(g >= k);
    Tovix2dEx::child(empty, "spr_icon_star_none_0" + n).setVisible(g < k);
  }
}

// The badge is made the first time it has to be shown and only hidden or shown from then on;
// hiding it before that creates nothing.
void Basic::setVisibleNewIcon(bool on) {
  if (m_newIcon) {
    m_newIcon->setVisible(on);
    return;
  }
  if (!on) return;
  tovix2d::Node& place = Tovix2dEx::child(VOP_REF_OF_THROW(getRootNode()), "node_new");
  tovix2d::RefPtr<Icon::New> badge = Icon::New::create();
  place.addChild(badge.get());
  if (dynamic_cast<tovix2d::Scene*>(&place) == nullptr) Tovix2dEx::adjustPosition(*badge);
  badge->setVisible(true);
  // Kept as a second reference beside the parent's, so later calls find the same badge.
  m_newIcon = tovix2d::RefPtr<tovix2d::Node>(badge.get());
}

void Basic::setDisableDeleteNew_OnSelect(bool on) { m_keepNew = on; }

}  // namespace Item
}  // namespace TwoColumnList
}  // namespace Menu
}  // namespace Corvane

namespace Corvane {
namespace Menu {
namespace TwoColumnList {
namespace Item {
namespace {

// The three name lines of a key row by its type; an empty line is hidden.
std::array<std::string, 3> keyNameLines(const KEY_INFO& key) {
  // Bytes 16, 17, 34 and 35 of the record are read by offset, so these numbers depend on the
  // layout of KEY_INFO and must change with it.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&key);
  const auto msg = [](unsigned short file, int number) {
    return Ui::Utils::message(21, static_cast<unsigned char>(file), static_cast<unsigned short>(number));
  };
  const auto utf8 = [](const std::u16string& text) { return Ui::Utils::mesToUtf8(Ui::Utils::utf16toMes(text).data()); };
  std::array<std::string, 3> lines;
  switch (key.type) {
    case Key::kScenario:
      lines[0] = msg(2, bytes[16]);
      break;
    case Key::kSpecial:
      lines[0] = msg(22, bytes[16]);
      // Both lines come from one byte, with the second text 12 messages further on: 3 gives
      // messages 3 and 15.
      lines[1] = msg(22, bytes[16] + 12);
      break;
    case Key::kNetwork:
      // The two sorts of network key take their number from different bytes and message ranges. A
      // byte 35 of 2 gives messages 38 and 43; otherwise a byte 34 of 2 gives 25 and 31.
      if (Key::IsVivedudizKey(&key)) {
        lines[0] = msg(22, bytes[35] + 36);
        lines[1] = msg(22, bytes[35] + 41);
      } else {
        lines[0] = msg(22, bytes[34] + 23);
        lines[1] = msg(22, bytes[34] + 29);
      }
      break;
    case Key::kCustom: {
      lines[0] = utf8(Key::GetTrophyKeyword(0, bytes[16]));
      lines[1] = utf8(Key::GetTrophyKeyword(1, bytes[17])) + msg(0, 18);
      FieldCustomKeyCalculator calc(3);
      calc.Init(&key, false);
      const int area = calc.GetUseAreaDataId();
      // -1 means there is no area, and the third line then stays empty and hidden.
      if (area != -1) lines[2] = msg(21, area) + msg(0, 19);
      break;
    }
    case Key::kEndContents:
      // Only the second line is used, so the first label is hidden and the name stands in the
      // middle one.
      lines[1] = msg(22, 46);
      break;
    default:
      break;
  }
  return lines;
}

}  // namespace

void Basic::setKey(unsigned int keyUid) {
  const KEY_INFO& key = VOP_REF_OF_THROW(SynGame_GetKeyInfo(keyUid));
  tovix2d::Node& layout = VOP_REF_OF_THROW(getLayout(Key));
  // Scenario and special keys show just their name lines and icon, without star, level or value.
  const bool plain = key.type == Key::kScenario || key.type == Key::kSpecial;
  const std::array<std::string, 3> lines = keyNameLines(key);
  static constexpr std::array<const char*, 3> kNames = {"lab_key_name_01", "lab_key_name_02", "lab_key_name_03"};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    tovix2d::Label& name = label(layout, kNames[i]);
    // The text is set even when empty, so nothing of an earlier key remains in a row used again.
    name.setString(lines[i]);
    name.setVisible(!lines[i].empty());
  }
  auto& icon = Tovix2dEx::child<tovix2d::Sprite>(layout, "spr_icon_key");
  icon.setVisible(true);
  Ui::Utils::changeSprite(icon, Field::Menu::Door::getKeyIconPath(&key));
  Tovix2dEx::child(layout, "lab_star").setVisible(!plain && key.clear != 0);
  Tovix2dEx::child(layout, "lab_level").setVisible(!plain && key.type != Key::kEndContents);
  tovix2d::Label& value = label(layout, "lab_value");
  value.setVisible(!plain && key.type != Key::kEndContents);
  // Only these two types get a level text. It is written as UTF-16 into a zeroed buffer and goes
  // through the game's message form to become UTF-8.
  if (key.type == Key::kNetwork || key.type == Key::kCustom) {
    char16_t level[64] = {};
    Key::MakeKeyLevelString(level, &key, 0);
    std::string text = Ui::Utils::mesToUtf8(Ui::Utils::utf16toMes(level).data());
    // The row shows its own caption in "lab_level"; the text's first two bytes are left out.
    value.setString(text.size() > 2 ? text.substr(2) : std::string());
  }
}

}  // namespace Item
}  // namespace TwoColumnList
}  // namespace Menu
}  // namespace Corvane
