/*
 * Supplies menu screens with icon file names, label texts and colours, monster data made ready for
 * display, drawn game messages, scrolling text windows and small layout sums. Look-ups go from a
 * game code through a table to a file name, and a code outside its table gives an empty string, a
 * null or an empty optional. The label helpers take a plain node and test whether it is a label
 * before styling it. Game messages are drawn letter by letter under a named child of the label,
 * which later calls find again and refill. A text file becomes a scroll view by being read, cut
 * into pieces and stacked as labels.
 */
#include "Corvane/Menu/Utils.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Base/DataFileReport.h"
#include "Battle/BtlMns.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/Equip.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/Skill.h"
#include "GameData/SynGameMonster.h"
#include "Script/MenuWndMsg.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgData.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/File.h"
#include "Tovix2dEx/Touch/InvalidateTouchLayer.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/StringUtils.h"
#include "tovix2d/ui/Layout.h"
#include "tovix2d/ui/ScrollView.h"

namespace Corvane {
namespace Menu {
namespace Utils {

namespace Icon {
namespace {
// The tables below are filled by position, so the order of the file names is the mapping from the
// enum. Inserting or moving a name without the same change in the enum shifts the icons after it.
const EnumArray<eItemFiles, std::string, 8> kItemFiles(
    "icon_item_recovery.png", "icon_item_field.png", "icon_item_battle.png", "icon_item_meat.png",
    "icon_item_secret_skill.png", "icon_item_other.png", "icon_item_other.png", "icon_item_stone.png");
const EnumArray<eStoneFiles, std::string, 4> kStoneFiles("icon_item_stone_red.png", "icon_item_stone_yellow.png",
                                                         "icon_item_stone_green.png", "icon_item_stone_bule.png");
const EnumArray<eTechniqueFiles, std::string, 4> kTechniqueFiles("icon_technique_01.png", "icon_technique_02.png",
                                                                 "icon_technique_03.png", "icon_technique_04.png");
// Slots 0 to 9 hold the digits, so a digit's value is also its slot; slot 10 is the minus sign.
const EnumArray<eNumberFiles, std::string, 11> kNumberFiles(
    "icon_number_00.png", "icon_number_01.png", "icon_number_02.png", "icon_number_03.png", "icon_number_04.png",
    "icon_number_05.png", "icon_number_06.png", "icon_number_07.png", "icon_number_08.png", "icon_number_09.png",
    "icon_number_minus.png");
// Same slots as the small digits, so one enum value serves both sizes. The minus sign uses the
// same file in both tables.
const EnumArray<eNumberFiles, std::string, 11> kNumberLargeFiles(
    "icon_number_l00.png", "icon_number_l01.png", "icon_number_l02.png", "icon_number_l03.png", "icon_number_l04.png",
    "icon_number_l05.png", "icon_number_l06.png", "icon_number_l07.png", "icon_number_l08.png", "icon_number_l09.png",
    "icon_number_minus.png");
// The last slot repeats the first file: two effects share one picture.
const EnumArray<eAttackEffect, std::string, 8> kAttackEffectFiles(
    "icon_bt_damage_01.png", "icon_bt_damage_02.png", "icon_bt_damage_03.png", "icon_bt_recovery_01.png",
    "icon_bt_recovery_02.png", "icon_bt_damage_04.png", "icon_bt_damage_05.png", "icon_bt_damage_01.png");
const EnumArray<eKeyFiles, std::string, 9> kKeyFiles(
    "icon_item_key_story.png", "icon_item_key_special.png", "icon_item_key_delivery.png", "icon_item_key_trial.png",
    "icon_item_key_bronze.png", "icon_item_key_silver.png", "icon_item_key_gold.png", "icon_item_key_platinum.png",
    "icon_item_key.png");
const EnumArray<eMaterialFiles, std::string, 3> kMaterialFiles("icon_material_bronze.png", "icon_material_silver.png",
                                                               "icon_material_gold.png");
}  // namespace

// These getters return references into the tables above, so the strings last as long as the
// program and nothing is copied. The tables are built during static initialisation, so a static
// object in another source file must not call the getters from its own initialiser.
const std::string& getItemName(eItemFiles e) { return kItemFiles.at(e); }
const std::string& getStoneName(eStoneFiles e) { return kStoneFiles.at(e); }
const std::string& getTechniqueName(eTechniqueFiles e) { return kTechniqueFiles.at(e); }
const std::string& getNumberName(eNumberFiles e) { return kNumberFiles.at(e); }
const std::string& getNumberLargeName(eNumberFiles e) { return kNumberLargeFiles.at(e); }
const std::string& getAttackEffectName(eAttackEffect e) { return kAttackEffectFiles.at(e); }
const std::string& getKeyName(eKeyFiles e) { return kKeyFiles.at(e); }
const std::string& getMaterialName(eMaterialFiles e) { return kMaterialFiles.at(e); }

// Turns an action's icon code into a slot by subtracting the first technique code: code 23 gives
// slot 2, "icon_technique_03.png". A code below 21, or past the last technique, has no technique
// icon and gives an empty optional.
std::optional<std::string> getTechniqueIconFileName(int action) {
  constexpr int kFirstTechniqueCode = 21;
  const int code = GetActionNameIcon(action);
  if (code < kFirstTechniqueCode || code >= kFirstTechniqueCode + static_cast<int>(eTechniqueFiles::Num)) {
    return std::nullopt;
  }
  return kTechniqueFiles.at(static_cast<eTechniqueFiles>(code - kFirstTechniqueCode));
}

// Writes to name only when an icon exists; on false the caller's string keeps its old content.
bool getTechniqueIconFileName(std::string& name, int action) {
  std::optional<std::string> file = getTechniqueIconFileName(action);
  if (!file) return false;
  name = std::move(*file);
  return true;
}

const std::string& getTechniqueIconFileName(eTechniqueFiles e) { return kTechniqueFiles.at(e); }

}  // namespace Icon

namespace {

// Bounds-checked table look-up shared by the path getters. N is deduced from the array, so adding
// an entry widens the accepted range by itself. The negative test must come before the cast to
// size_t, which would turn -1 into a huge number.
template <std::size_t N>
std::string pick(const char* const (&table)[N], int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return {};
  return table[index];
}

constexpr const char* kGenderPaths[] = {"2D/textures/icon_gender_male.png", "2D/textures/icon_gender_female.png",
                                        "2D/textures/icon_gender_universal.png"};
// Indexed by family number. Families 0 and 1 both show the slime icon, so 2 is the dragon and 8
// the crown.
constexpr const char* kFamilyPaths[] = {
    "2D/textures/icon_family_slime.png",    "2D/textures/icon_family_slime.png",  "2D/textures/icon_family_dragon.png",
    "2D/textures/icon_family_nature.png",   "2D/textures/icon_family_monster.png", "2D/textures/icon_family_material.png",
    "2D/textures/icon_family_demon.png",    "2D/textures/icon_family_zombie.png", "2D/textures/icon_family_crown.png"};
// Indexed by weapon category, in the same order as the status icons below. The game message table
// lists the weapons in another order (whip third, ax sixth), so an index cannot be carried from
// one to the other.
constexpr const char* kWeaponPaths[] = {
    "2D/textures/icon_weapon_sword.png", "2D/textures/icon_weapon_spear.png", "2D/textures/icon_weapon_ax.png",
    "2D/textures/icon_weapon_hammer.png", "2D/textures/icon_weapon_whip.png", "2D/textures/icon_weapon_claw.png",
    "2D/textures/icon_weapon_wand.png"};
constexpr const char* kWeaponStatusPaths[] = {
    "2D/textures/icon_weapon_sword_status.png", "2D/textures/icon_weapon_spear_status.png",
    "2D/textures/icon_weapon_ax_status.png",    "2D/textures/icon_weapon_hammer_status.png",
    "2D/textures/icon_weapon_whip_status.png",  "2D/textures/icon_weapon_claw_status.png",
    "2D/textures/icon_weapon_wand_status.png"};
constexpr const char* kPartyPaths[] = {"2D/textures/icon_party_02.png", "2D/textures/icon_standby_01.png"};

// The character code of slot 0 in the table below. Game messages carry icons as single characters,
// so code minus this value is the slot: U+FF7F gives slot 12, the sword.
constexpr char16_t kFirstIconCode = 0xFF73;
// A null slot is a code with no icon; the message drawing then treats that character as an
// ordinary letter. Null slots must stay in place, because removing one would move the later icons
// to other codes.
constexpr const char* kGameMessageIcons[] = {
    "icon_family_slime.png",  "icon_family_dragon.png",   "icon_family_nature.png",  "icon_family_monster.png",
    "icon_family_material.png", "icon_family_demon.png",  "icon_family_zombie.png",  "icon_family_crown.png",
    nullptr,                  nullptr,                    nullptr,                   nullptr,
    "icon_weapon_sword.png",  "icon_weapon_spear.png",    "icon_weapon_whip.png",    "icon_weapon_claw.png",
    "icon_weapon_wand.png",   "icon_weapon_ax.png",       "icon_weapon_hammer.png",  nullptr,
    "icon_item_other.png",    nullptr,                    nullptr,                   nullptr,
    nullptr,                  nullptr,                    "icon_gender_male.png",    "icon_gender_female.png",
    "icon_gender_universal.png", "icon_party_02.png",     "icon_standby_01.png",     "icon_luggage_office_01.png",
    nullptr,                  nullptr,                    nullptr,                   nullptr,
    nullptr,                  "icon_star_01.png"};
static_assert(std::size(kGameMessageIcons) == 38, "one slot per code from U+FF73 to U+FF98");

const tovix2d::Color4B kWhite(255, 255, 255, 255);
const tovix2d::Color4B kBlack(0, 0, 0, 255);

// Gives null for a node that is not a label. The callers test for that and leave such a node as it
// is.
tovix2d::Label* asLabel(tovix2d::Node& node) { return dynamic_cast<tovix2d::Label*>(&node); }

// The normal look of menu text. Helpers that recolour a label return to it here, so a label used
// again does not keep an earlier colour.
void whiteWithOutline(tovix2d::Label& label) {
  label.setTextColor(kWhite);
  label.enableOutline(kBlack, 2);
}

}  // namespace

const tovix2d::Color3B kColorDark(77, 77, 77);
const tovix2d::Color3B kColorGray(130, 130, 130);
// Text colour for a number whose difference is positive.
const tovix2d::Color4B kColorIncrease(81, 255, 81, 255);
// Text colour for a number whose difference is negative, and for low hit points.
const tovix2d::Color4B kColorDecrease(255, 89, 81, 255);

std::string getGenderIconPath(int sex) { return pick(kGenderPaths, sex); }
std::string getMNSTypeIconPathByTribe(int family) { return pick(kFamilyPaths, family); }
std::string getWeaponIconPath(int weaponCategory) { return pick(kWeaponPaths, weaponCategory); }
std::string getWeaponIconMonsterSelectPath(int weaponCategory) { return pick(kWeaponStatusPaths, weaponCategory); }
std::string getPartyIconPath(unsigned char assign) { return pick(kPartyPaths, assign); }

// The family sits above the low four bits of rank_family, so the shift drops the rest: 0x35 gives
// family 3, the nature icon. An unknown kind gives an empty path.
std::string getMNSTypeIconPath(int kind) {
  const ENMYKINDTBL_STRC* info = EnmyKind_GetEnmyKindInfo(kind);
  if (info == nullptr) return {};
  return getMNSTypeIconPathByTribe(info->rank_family >> 4);
}

tovix2d::RefPtr<tovix2d::Node> createInvalidateTouchLayerBlack() {
  // The temporary returned by createBlackBoard lives until the end of this statement, so the layer
  // is still held while the new pointer takes it over as a plain node.
  return tovix2d::RefPtr<tovix2d::Node>(Tovix2dEx::InvalidateTouchLayer::createBlackBoard(178).get());
}

// Null means either a code outside U+FF73 to U+FF98 or an empty slot within it. Callers need not
// tell the two apart: in both cases there is no icon to draw.
const char* getGameMessageIconFile(char16_t code) {
  if (code < kFirstIconCode || code >= kFirstIconCode + std::size(kGameMessageIcons)) return nullptr;
  return kGameMessageIcons[code - kFirstIconCode];
}

// Copies field by field, so a member of out that is not assigned here keeps what the caller had in
// it. On false, out has not been touched. A guest monster loses its mark, because guest_flg is set
// to 0.
bool convertBtlmnsToMonsterInfo(const BTLMNS* battleMonster, MONSTER_INFO& out) {
  if (battleMonster == nullptr || battleMonster->info == nullptr) return false;
  const BTLMNSINFO& info = *battleMonster->info;
  // Stops the build if the two name arrays ever differ in size, since the copy below takes its
  // length from the source alone and could run past the end of out.name.
  static_assert(sizeof(out.name) == sizeof(info.name), "names of one size");
  std::copy(std::begin(info.name), std::end(info.name), std::begin(out.name));
  out.uid = info.uid;
  out.kind = info.kind;
  out.step = info.step;
  out.sex = info.sex;
  out.optional_feat = info.optional_feat;
  out.couple_plus = info.couple_plus;
  out.couple_count = info.couple_count;
  out.family = info.family;
  std::copy(std::begin(info.skill), std::end(info.skill), std::begin(out.skill));
  out.prm = battleMonster->prm;
  out.guest_flg = 0;
  return true;
}

// Builds the figures a screen shows from the stored parameters and the monster's features. The
// work is done on a copy and out is written last, so out may be the monster's own prm without
// disturbing the calculation.
void convertShowMonsterParameter(const MONSTER_INFO& monster, MONSTER_PARAM& out, bool withEquipment) {
  FEAT feat = {};
  // The features must be gathered first, because the getters below take them as input.
  Feat_SetMasterFeature(monster.kind, monster.step, monster.couple_plus, &monster.optional_feat,
                        &monster.prm.equip_info, &monster, &feat);
  MONSTER_PARAM copy = monster.prm;
  auto shown = [](int v) { return static_cast<int16_t>(v); };
  copy.hp = shown(MnsPrm_GetHp(&copy, &feat));
  copy.mp = shown(MnsPrm_GetMp(&copy, &feat));
  // The maxima and the other stats are read from the untouched monster.prm, not from copy, whose
  // hp and mp already hold shown values by now.
  copy.hpmax = shown(MnsPrm_GetHpMax(&monster.prm, &feat));
  copy.mpmax = shown(MnsPrm_GetMpMax(&monster.prm, &feat));
  copy.attack = shown(MnsPrm_GetAttack(&monster.prm, &feat));
  copy.defense = shown(MnsPrm_GetDefense(&monster.prm, &feat));
  copy.quick = shown(MnsPrm_GetQuick(&monster.prm, &feat));
  copy.wise = shown(MnsPrm_GetWise(&monster.prm, &feat));
  // The getters' results are taken to include equipment, so the bare figures come from subtracting
  // its bonuses. Current hp drops by the same bonus as its maximum: with a bonus of 20, 80 of 120
  // becomes 60 of 100.
  if (!withEquipment) {
    const EQUIP_INFO* equip = &monster.prm.equip_info;
    copy.hp = shown(copy.hp - Equip_GetMaxHp(equip));
    copy.hpmax = shown(copy.hpmax - Equip_GetMaxHp(equip));
    copy.mp = shown(copy.mp - Equip_GetMaxMp(equip));
    copy.mpmax = shown(copy.mpmax - Equip_GetMaxMp(equip));
    copy.attack = shown(copy.attack - Equip_GetAtck(equip));
    copy.defense = shown(copy.defense - Equip_GetDeff(equip));
    copy.quick = shown(copy.quick - Equip_GetQuick(equip));
    copy.wise = shown(copy.wise - Equip_GetIntel(equip));
  }
  out = copy;
}

MONSTER_INFO* synGameGetMonsterInfoByArrayIndex(int i) {
  // The game's own lookup checks the index against the record count.
  MONSTER_INFO* m = SynGame_GetMonsterInfoByArrayIndex(i);
  // A uid of 0 marks an empty record, so callers receive null for it just as for a bad index.
  return m != nullptr && m->uid != 0 ? m : nullptr;
}

std::pair<float, std::string> getMonsterKindCompletionPercentage() {
  // Counted through a profile record, as other players see it.
  OnlineForeignMaster::Data::Profile profile{};
  OnlineForeignMaster::Data::SaveAccessor::Profile::setProfileDataMonsterNakama(profile);
  return OnlineForeignMaster::Data::SaveAccessor::Profile(profile).monsterKindCompletionPercentage();
}

tovix2d::Node* findChild(tovix2d::Node* node, const std::string& name, bool /*flag*/) {
  return node != nullptr ? node->getChildByName(name) : nullptr;
}

// The result tells whether the child was found, not what fn did. fn must hold a callable, since
// calling an empty std::function throws.
bool execFuncWithChild(tovix2d::Node* node, const std::string& name, const std::function<void(tovix2d::Node&)>& fn) {
  tovix2d::Node* child = findChild(node, name);
  if (child == nullptr) return false;
  fn(*child);
  return true;
}

void setDefaultFontColor(tovix2d::Node& label) {
  if (tovix2d::Label* l = asLabel(label)) whiteWithOutline(*l);
}

// Only the sign of difference matters; the number shown is value. Zero brings back the normal
// look, which matters when one label is refreshed for several monsters.
void setLabelNumWithColorUpDown(tovix2d::Node& label, int value, int difference) {
  tovix2d::Label& l = Ui::Utils::setLabelNum(label, value);
  if (difference > 0) {
    l.setTextColor(kColorIncrease);
  } else if (difference < 0) {
    l.setTextColor(kColorDecrease);
  } else {
    whiteWithOutline(l);
  }
}

void setLabelHpNum(tovix2d::Node& label, int hp, int hpMax) {
  tovix2d::Label& l = Ui::Utils::setLabelNum(label, hp);
  // In 64 bits: a damaged save may hold any maximum.
  if (static_cast<int64_t>(hp) * 100 > static_cast<int64_t>(hpMax) * 25) {
    whiteWithOutline(l);
  } else {
    l.setTextColor(kColorDecrease);
  }
}

// Level 99 is still shown as a number; from 100 on a single symbol in the star colours takes its
// place.
void setLevelLabel(tovix2d::Node& label, int level) {
  if (level < 100) {
    whiteWithOutline(Ui::Utils::setLabelNum(label, level));
    return;
  }
  tovix2d::Label* l = asLabel(label);
  if (l == nullptr) return;
  l->setString("\xE2\x98\x85");
  setStarLavelColor(*l, eStarColorType::Normal);
}

void setStarLavelColor(tovix2d::Node& label, eStarColorType /*type*/) {
  tovix2d::Label* l = asLabel(label);
  if (l == nullptr) return;
  // The three types share one colour pair.
  l->setColor(tovix2d::Color3B(255, 255, 255));
  l->setTextColor(tovix2d::Color4B(255, 240, 73, 255));
  l->enableOutline(tovix2d::Color4B(222, 172, 0, 255), 2);
}

// Below the level limit, which depends on plus, the label shows the experience still missing. The
// difference stops at 0, so exp 120 against nextExp 100 shows 0 and not -20. At the limit there is
// no next level, and a sign replaces the number.
void setNextExpLabel(tovix2d::Node& label, int exp, int nextExp, int level, unsigned char plus) {
  if (level < SynGame_GetLevelLimit(plus)) {
    Ui::Utils::setLabelNum(label, std::max(0, nextExp - exp));
    return;
  }
  if (tovix2d::Label* l = asLabel(label)) l->setString("\xEF\xBC\x8D");
}

void setQuestionLabel(tovix2d::Node& label) {
  tovix2d::Label* l = asLabel(label);
  if (l == nullptr) return;
  l->setString(Ui::Utils::getTextQuestion4());
  whiteWithOutline(*l);
}

void setColorSkillName(tovix2d::Node& label, int skill) {
  tovix2d::Label* l = asLabel(label);
  if (l == nullptr) return;
  // White is set first, so a label that last showed a hidden skill does not keep that colour for
  // an ordinary one.
  l->setTextColor(kWhite);
  if (Skill_IsSkillHidden(Skill_GetSkillTblData(skill))) l->setTextColor(getColorHiddenSkillName());
}

// Unlike setColorSkillName, this leaves the label's colour alone when the skill is not hidden, so
// a caller reusing labels has to reset the colour itself.
void setColorHiddenSkillName(tovix2d::Node& label, bool hidden) {
  if (!hidden) return;
  if (tovix2d::Label* l = asLabel(label)) l->setTextColor(getColorHiddenSkillName());
}

tovix2d::Color4B getColorHiddenSkillName() { return tovix2d::Color4B(255, 0, 255, 255); }

// Colours the first occurrence of text within the label; later ones keep their colour. The label
// must already hold its string. Text that is empty, absent or not convertible changes nothing.
void changeLabelColor(tovix2d::Node& label, const std::string& text, const tovix2d::Color3B& color) {
  tovix2d::Label* l = asLabel(label);
  if (l == nullptr) return;
  std::u16string whole;
  std::u16string search;
  // The search runs in UTF-16 because letters are addressed by character, not by byte. In "HP up",
  // searching for "up" gives position 3 and colours letters 3 and 4; a byte position would be off
  // after any multi-byte character.
  if (!tovix2d::StringUtils::UTF8ToUTF16(l->getString(), whole) || !tovix2d::StringUtils::UTF8ToUTF16(text, search)) {
    return;
  }
  if (search.empty() || search.size() > whole.size()) return;
  const std::size_t at = whole.find(search);
  if (at == std::u16string::npos) return;
  for (std::size_t i = at; i < at + search.size(); ++i) {
    // A letter without a glyph (a line break, a space) has no sprite to colour.
    if (tovix2d::Sprite* letter = l->getLetter(static_cast<int>(i))) letter->setColor(color);
  }
}

namespace {

// Drawing and removal both find the holder node by this name, so other children of the label are
// not mistaken for message letters.
constexpr const char* kGameMessageNode = "node_MenuUtilsGameMessage";

void copyLabelLook(tovix2d::Label& dst, const tovix2d::Label& src) {
  Ui::Utils::copyNodeParam(dst, src);
  dst.setAlignment(src.getHorizontalAlignment(), src.getVerticalAlignment());
  // A TTF configuration is only copied from a label that has one; other labels are described by
  // the system font name and size below.
  if (src.getLabelType() == tovix2d::Label::LabelType::TTF) dst.setTTFConfig(src.getTTFConfig());
  dst.setSystemFontName(src.getSystemFontName());
  dst.setSystemFontSize(src.getSystemFontSize());
}

}  // namespace

// Empties the holder but leaves it attached, so the next message reuses it instead of adding a
// second one.
void removeGameMessage(tovix2d::Label* label) {
  if (label == nullptr) return;
  if (tovix2d::Node* node = label->getChildByName(kGameMessageNode)) node->removeAllChildrenWithCleanup(true);
}

int addGameMessage(tovix2d::Label* label, unsigned char group, unsigned char section, unsigned short number) {
  std::u16string buffer(kAnalysisBufferUnits, u'\0');
  CreateAnalysisMessage(GetMessageStartPoint(group, section, number), buffer.data(), true);
  // The buffer starts at its full size, filled with zeros. Cutting it to the analysed length keeps
  // the unused tail out of the text.
  buffer.resize(GetAnalysisLength(buffer.data()));
  return addGameMessageText(label, buffer);
}

namespace {

// One drawn piece of a game message: a letter label, an icon sprite or an empty icon cell.
struct MessageCell {
  // Not owned here: the holder node keeps the letter or sprite alive. Null when an icon has no
  // sprite.
  tovix2d::Node* node = nullptr;
  // How far the pen moves for this cell. It can be less than the drawn width, since a letter's
  // outline is not counted.
  float width = 0.0f;
  bool space = false;
  bool breaksAnywhere = false;  // an icon or a CJK letter: a line may end after it
};

// 'A' (0x41) stays below the limit and is kept with its word, while kana and kanji lie above it.
// The wide space U+3000 lies above it too, so the line breaking tests space before this flag.
bool breaksAnywhere(char16_t c) { return c >= 0x2E80; }

// A letter's advance: its label's width without the outline on either side, which the next
// letter's outline covers.
float advanceOf(const tovix2d::Label& letter) {
  // A letter 24 wide with an outline of 2 advances the pen by 20. The lower bound keeps a thick
  // outline on a narrow letter from moving the pen backwards.
  return std::max(0.0f, letter.getContentSize().width - 2.0f * letter.getOutlineSize());
}

}  // namespace

// Draws text as separate letters and icons in two passes: the first creates the nodes and measures
// them, the second places them, because a word's full width must be known before deciding where a
// line ends. Returns the number of lines drawn. A null label gives 0 and an empty text gives 1, as
// there is at least one line.
int addGameMessageText(tovix2d::Label* label, const std::u16string& text) {
  if (label == nullptr) return 0;
  // The label itself shows nothing; it only lends its look, its width and its place to the letters
  // below it.
  label->setString("");
  tovix2d::Node* holder = label->getChildByName(kGameMessageNode);
  if (holder != nullptr) {
    removeGameMessage(label);
  } else {
    holder = tovix2d::Node::create();
    holder->setName(kGameMessageNode);
    label->addChild(holder);
  }

  // A helper label that is never added to the scene; the smart pointer keeps it alive until the
  // function returns.
  tovix2d::RefPtr<tovix2d::Label> measure(tovix2d::Label::create());
  copyLabelLook(*measure, *label);
  // One sample letter sets the size of an icon cell and the height of each line, so icons line up
  // with the text and lines are evenly spaced.
  measure->setString("\xE3\x81\x82");
  const float cellWidth = measure->getContentSize().width;
  const float lineHeight = measure->getContentSize().height;
  // A label given a width keeps its message inside it, broken between words.
  const float maxWidth = label->isWrapEnabled() ? label->getDimensions().width : 0.0f;

  // Lines of cells; a line feed starts a new one.
  std::vector<std::vector<MessageCell>> lines(1);
  for (const char16_t c : text) {
    if (c == 0) break;
    if (c == u'\n') {
      lines.emplace_back();
      continue;
    }
    MessageCell cell;
    const char* icon = getGameMessageIconFile(c);
    if (icon != nullptr) {
      // A frame that is not resident gives no sprite: the cell stays empty.
      tovix2d::Sprite* sprite = tovix2d::Sprite::createWithSpriteFrameName(icon);
      if (sprite != nullptr) {
        sprite->setAnchorPoint(measure->getAnchorPoint());
        const float width = sprite->getContentSize().width;
        // Scales the icon to one letter cell: a sprite 48 wide in a cell of 24 gets 0.5. The test
        // avoids a division by zero.
        if (width > 0.0f) sprite->setScale(cellWidth / width);
        holder->addChild(sprite);
      }
      cell.node = sprite;
      cell.width = cellWidth;
      cell.breaksAnywhere = true;
    } else {
      std::string utf8;
      tovix2d::StringUtils::UTF16ToUTF8(std::u16string(1, c), utf8);
      tovix2d::Label* letter = tovix2d::Label::create();
      copyLabelLook(*letter, *measure);
      letter->setTextColor(label->getTextColor());
      letter->setString(utf8);
      // Runs after setString, because the star is looked up in the letter's own text. The star
      // keeps its own tint whatever text colour the label has.
      if (c == u'\u2605') changeLabelColor(*letter, utf8, tovix2d::Color3B(255, 250, 20));
      holder->addChild(letter);
      cell.node = letter;
      cell.width = advanceOf(*letter);
      cell.space = c == u' ' || c == u'\u3000';
      cell.breaksAnywhere = breaksAnywhere(c);
    }
    lines.back().push_back(cell);
  }

  tovix2d::Vec2 pen(0.0f, 0.0f);
  int drawnLines = 0;
  // A label of a given width keeps its alignment: each line is moved within that width.
  float lineShare = 0.0f;
  if (maxWidth > 0.0f && label->getHorizontalAlignment() == tovix2d::TextHAlignment::CENTER) lineShare = 0.5f;
  if (maxWidth > 0.0f && label->getHorizontalAlignment() == tovix2d::TextHAlignment::RIGHT) lineShare = 1.0f;
  std::vector<tovix2d::Node*> lineNodes;
  // Finishes a line: shifts its nodes for the alignment, then moves the pen down. The shift must
  // be worked out before pen.x is reset. With a width of 200 and the pen at 140, a centred line
  // moves by 30 and a right-aligned one by 60. A line that overflows, or a label without a width,
  // is not moved.
  auto newLine = [&pen, &drawnLines, &lineNodes, lineHeight, lineShare, maxWidth] {
    const float shift = std::max(0.0f, maxWidth - pen.x) * lineShare;
    for (tovix2d::Node* node : lineNodes) node->setPositionX(node->getPositionX() + shift);
    lineNodes.clear();
    pen.x = 0.0f;
    pen.y -= lineHeight;
    ++drawnLines;
  };
  // The pen is a cell's left edge; a cell anchored further right is moved by that share of its
  // drawn width, or the letters of a centred label would overlap and lose their spaces.
  const float anchorX = measure->getAnchorPoint().x;
  auto place = [&pen, &lineNodes, anchorX, cellWidth](const MessageCell& cell) {
    if (cell.node != nullptr) {
      const bool icon = dynamic_cast<tovix2d::Label*>(cell.node) == nullptr;
      // A sprite's content size ignores its scale, so an icon's drawn width is the cell width it
      // was scaled to.
      const float drawn = icon ? cellWidth : cell.node->getContentSize().width;
      cell.node->setPosition(pen.x + drawn * anchorX, pen.y);
      lineNodes.push_back(cell.node);
    }
    pen.x += cell.width;
  };
  // Each pass handles one source line, in steps of "spaces, then a word". The final newLine also
  // runs for an empty line, so two line feeds in a row leave a blank line that counts in the
  // result.
  for (const std::vector<MessageCell>& line : lines) {
    std::size_t i = 0;
    while (i < line.size()) {
      // The spaces before the next word, then the word: a run of letters up to a space, or one
      // letter or icon after which a line may end.
      std::size_t word = i;
      float spaceWidth = 0.0f;
      while (word < line.size() && line[word].space) spaceWidth += line[word++].width;
      // When only spaces are left, word equals the line's size and so does end: there is no word
      // to place, and the loop finishes after this step. Otherwise end lies beyond i, so each step
      // makes progress.
      std::size_t end = std::min(word + 1, line.size());
      if (word < line.size() && !line[word].breaksAnywhere) {
        while (end < line.size() && !line[end].space && !line[end].breaksAnywhere) ++end;
      }
      float wordWidth = 0.0f;
      for (std::size_t k = word; k < end; ++k) wordWidth += line[k].width;
      // With a width of 100, the pen at 70, a space of 10 and a word of 30, the sum of 110 does
      // not fit and the word moves down. Requiring pen.x above 0 keeps an over-long first word
      // from leaving an empty line above it.
      if (maxWidth > 0.0f && pen.x > 0.0f && pen.x + spaceWidth + wordWidth > maxWidth) {
        // The line ends at these spaces; they are not drawn at either end.
        for (std::size_t k = i; k < word; ++k) {
          if (line[k].node != nullptr) line[k].node->setVisible(false);
        }
        // Trailing spaces with no word after them start no line here; the newLine after the loop
        // already closes this one.
        if (word < line.size()) newLine();
      } else {
        // Spaces at the very start of a source line come through here as well, so an indent is
        // kept.
        for (std::size_t k = i; k < word; ++k) place(line[k]);
      }
      // Letters of 30 in a width of 100: three reach 90, the fourth would reach 120 and opens the
      // next line. A letter wider than the whole line is still placed, at its start.
      for (std::size_t k = word; k < end; ++k) {
        // A word longer than a whole line breaks where it reaches the edge.
        if (maxWidth > 0.0f && pen.x > 0.0f && pen.x + line[k].width > maxWidth) newLine();
        place(line[k]);
      }
      i = end;
    }
    newLine();
  }
  return drawnLines;
}

namespace {

// One label holds at most about this many bytes; longer texts are cut at the next line feed.
constexpr std::size_t kScrollTextPieceBytes = 10000;

// Returns at least one piece, empty for an empty text. The line feed at a cut is dropped, since
// the next label starts a new line anyway. For 25000 bytes with feeds at 10200 and 20500, the
// pieces have 10200, 10299 and 4499 bytes.
std::vector<std::string> cutScrollText(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (text.size() - start > kScrollTextPieceBytes) {
    // Cutting at a line feed also keeps multi-byte characters whole. Without a further feed, the
    // rest stays one piece however long it is.
    const std::size_t feed = text.find('\n', start + kScrollTextPieceBytes);
    if (feed == std::string::npos) break;
    pieces.push_back(text.substr(start, feed - start));
    start = feed + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

// Builds a vertical scroll view the size of the frame node and fills it with the text. The bar
// node serves only as a model for the scroll bar's width and place. The frame holds the returned
// view as its child.
tovix2d::ui::ScrollView* createScrollViewTextHelper(Tovix2dEx::CreatorHelper& owner, std::string frameName,
                                                   std::string barName, std::string text, std::string fontFile,
                                                   float fontSize, float scaleX, float lineHeight, float offsetX,
                                                   float offsetY) {
  tovix2d::Node& frame = Tovix2dEx::child(owner, frameName);
  tovix2d::Node& bar = Tovix2dEx::child(frame, barName);
  tovix2d::ui::ScrollView* view = tovix2d::ui::ScrollView::create();
  view->setContentSize(frame.getContentSize());
  view->setBounceEnabled(false);
  view->setDirection(tovix2d::ui::ScrollView::Direction::VERTICAL);
  view->setScrollBarEnabled(true);
  view->setScrollBarAutoHideEnabled(false);
  view->setScrollBarWidth(bar.getContentSize().width);
  // The position is counted from the corner, so the bar's x is turned round: in a frame 600 wide,
  // a bar at 580 gives 20 from the right edge.
  view->setScrollBarPositionFromCornerForVertical(
      tovix2d::Vec2(frame.getContentSize().width - bar.getPositionX(), 5.0f));
  view->setScrollBarColor(tovix2d::Color3B(255, 255, 255));
  view->setScrollBarOpacity(255);
  view->setTouchEnabled(true);
  frame.addChild(view);

  tovix2d::ui::Layout* layout = tovix2d::ui::Layout::create();
  tovix2d::Size size(0.0f, 0.0f);
  const std::vector<std::string> pieces = cutScrollText(text);
  // From the last piece up, so the first ends at the top.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    tovix2d::Label* label = tovix2d::Label::createWithTTF(*it, fontFile, fontSize);
    // If the font file cannot be used as TTF, the same name and size are tried as a system font,
    // so the text still appears.
    if (label == nullptr) label = tovix2d::Label::createWithSystemFont(*it, fontFile, fontSize);
    label->setAlignment(tovix2d::TextHAlignment::LEFT, tovix2d::TextVAlignment::TOP);
    label->setAnchorPoint(tovix2d::Vec2::ANCHOR_BOTTOM_LEFT);
    // size.height is the total height of the pieces already placed, hence the bottom edge of this
    // one. With a last piece 300 high and a first one 500 high, they sit at 0 and 300 and the
    // total is 800, before offsetY.
    label->setPosition(tovix2d::Vec2(offsetX, size.height + offsetY));
    label->setScaleX(scaleX);
    // Set before the content size is read below, because the line height changes the label's
    // height. A lineHeight of 0 means the font size is used.
    label->setLineHeight(lineHeight != 0.0f ? lineHeight : fontSize);
    size.width = std::max(size.width, label->getContentSize().width);
    size.height += label->getContentSize().height;
    layout->addChild(label);
  }
  layout->setContentSize(size);
  layout->setTouchEnabled(false);
  // The scrollable area must match the stacked labels, or the end of the text could not be
  // reached.
  view->setInnerContainerSize(size);
  view->addChild(layout);
  return view;
}

tovix2d::ui::ScrollView* createScrollViewTextFileHelper(Tovix2dEx::CreatorHelper& owner, std::string frameName,
                                                       std::string barName, std::string path, std::string fontFile,
                                                       float fontSize, float scaleX, float lineHeight, float offsetX,
                                                       float offsetY) {
  std::string text;
  std::unique_ptr<Tovix2dEx::FileR> read = Tovix2dEx::fileReadSync(path.c_str(), 0);
  if (read && read->result() == Tovix2dEx::File::kSucceeded && read->buf() != nullptr) {
    // The length comes from the file size, so the buffer needs no terminating zero.
    text.assign(static_cast<const char*>(read->buf()), static_cast<std::size_t>(read->fileSize()));
  }
  // The window opens empty, and the player is not left to guess why.
  if (text.empty()) Vop::ReportDataFile(path, Vop::WhyUnread(path) + " (the text of a window)");
  // Runs after a failed read as well, so the caller gets a view in either case.
  return createScrollViewTextHelper(owner, std::move(frameName), std::move(barName), std::move(text),
                                    std::move(fontFile), fontSize, scaleX, lineHeight, offsetX, offsetY);
}

// Tints the node and its descendants. Switching off sets white, which shows textures unchanged; a
// tint the nodes had before is not brought back.
void setColorDark(tovix2d::Node& node, bool dark) {
  Ui::Utils::setCascadeColor(node, dark ? kColorDark : tovix2d::Color3B(255, 255, 255));
}

void setGrayOutNode(tovix2d::Node& node, bool gray) {
  Ui::Utils::setCascadeColor(node, gray ? kColorGray : tovix2d::Color3B(255, 255, 255));
}

// Colours this node through its own setColor, where setGrayOutNode goes through the cascading
// helper.
void setColorGray(tovix2d::Node& node, bool gray) {
  node.setColor(gray ? kColorGray : tovix2d::Color3B(255, 255, 255));
}

void setColorYellow(tovix2d::Node& node, bool yellow) {
  node.setColor(yellow ? tovix2d::Color3B(255, 255, 0) : tovix2d::Color3B(255, 255, 255));
}

// Shifts the colour of the node and its whole subtree by the given amounts, so differences between
// children remain, unlike the helpers that set one fixed colour. Each channel is held within 0 to
// 255, as a plain cast to a byte would wrap round.
void calcCascadeColor(tovix2d::Node& node, int r, int g, int b) {
  const tovix2d::Color3B c = node.getColor();
  auto add = [](int v, int d) { return static_cast<uint8_t>(std::clamp(v + d, 0, 255)); };
  node.setColor(tovix2d::Color3B(add(c.r, r), add(c.g, g), add(c.b, b)));
  for (tovix2d::Node* child : node.getChildren()) calcCascadeColor(*child, r, g, b);
}

// Works relative to the present colour, so calls must come in pairs: white goes from 255 to 125
// and back to 255, but graying twice takes it down to 0.
void calcGrayOutNode(tovix2d::Node& node, bool gray) {
  const int d = gray ? -130 : 130;
  calcCascadeColor(node, d, d, d);
}

tovix2d::Color4F getDarkFilterColor() { return tovix2d::Color4F(0.0f, 0.0f, 0.0f, 0.7f); }

// Puts the icon beside the name by adding half of each width, which makes the edges meet when both
// nodes are anchored at their centre. A name 100 wide at x 300 with an icon 40 wide puts the icon
// at 370 on the right or 230 on the left.
void centeringNameAndIcon(tovix2d::Node& name, tovix2d::Node& icon, bool right) {
  const float half = name.getContentSize().width / 2.0f + icon.getContentSize().width / 2.0f;
  icon.setPositionX(right ? name.getPositionX() + half : name.getPositionX() - half);
}

// Centres the pair rather than the name alone by moving the name away from the icon's side. With a
// centre of 300, an icon 40 wide and a name 100 wide, the name goes to 283 and the icon, on the
// right, to 353.
void centeringNameAndIconPerfect(tovix2d::Node& name, tovix2d::Node& icon, float centerX, bool right) {
  const float shift = 0.425f * icon.getContentSize().width;
  name.setPositionX(right ? centerX - shift : centerX + shift);
  // Must follow the move above, because the icon's place is taken from the name's new x.
  centeringNameAndIcon(name, icon, right);
}

// Spreads count slots evenly around centerX. Four slots with a step of 50 around 200 start at 125
// and go on to 175, 225 and 275. A null entry leaves its slot empty and the others do not close
// up; a count of 0 does nothing.
void centeringNodesX(tovix2d::Node* const* nodes, int count, float centerX, float step) {
  const float first = centerX - (static_cast<float>(count) * step - step) / 2.0f;
  for (int i = 0; i < count; ++i) {
    if (nodes[i] != nullptr) nodes[i]->setPositionX(first + static_cast<float>(i) * step);
  }
}

}  // namespace Utils
}  // namespace Menu
}  // namespace Corvane
