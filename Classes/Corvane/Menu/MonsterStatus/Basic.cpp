/*
 * Fills the main status page of a monster, either from its kept record or from a running battle.
 * The constructor builds the page tree once and hangs the plate, skill rows, weapon and crest into
 * it; setup can then be called again for another monster. Without a battle monster, setupField
 * shows the values converted from the record. With one, setupBattle reads the battle getters and
 * puts question marks over what is withheld about an enemy. Because the nodes are reused, each
 * branch has to overwrite or hide what the last call left.
 */
#include "Corvane/Menu/MonsterStatus/Basic.h"

#include <array>
#include <cstdio>
#include <string>

#include "Base/Exception.h"
#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/MonsterStatus/ListSkill.h"
#include "Corvane/Menu/MonsterStatus/Crest.h"
#include "Corvane/Menu/MonsterStatus/Rank.h"
#include "Corvane/Menu/MonsterStatus/Weapon.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

namespace {

// With it set, an enemy of a type-3 battle shows its custom parameters.
constexpr int kCustomEnemyFlag = 1851;
constexpr int kCustomBattleType = 3;
constexpr int kEnemySide = 1;
// Higher MP than this is not told about an enemy.
constexpr int kEnemyMpShownMax = 9999;

class Page final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_window_main_status.ccreator"; }
  void initializeCallback() override {
    Menu::Base::setupRootNode(nodeTree(), false);
    // The search may find nothing; the constructor of BasicImpl tests the root before it is used.
    m_root = tovix2d::RefPtr<tovix2d::Node>(Tovix2dEx::findChild(nodeTree(), "node_root"));
  }
  tovix2d::Node* getCreatorRootNode() const { return m_root.get(); }

private:
  // Held here too: the page view takes the root away from the tree.
  tovix2d::RefPtr<tovix2d::Node> m_root;
};

tovix2d::Label& label(tovix2d::Node& parent, const char* name) { return Tovix2dEx::child<tovix2d::Label>(parent, name); }

// The child is added first, so it already has its parent when its position is adjusted.
void addAdjusted(tovix2d::Node& parent, tovix2d::Node& child) {
  parent.addChild(&child);
  Tovix2dEx::adjustPosition(child);
}

class BasicImpl final : public Basic {
public:
  // The root is tested before it is dereferenced, and the animation manager before Rank is given a
  // reference to it. Either one missing throws, so a finished object has both.
  BasicImpl() {
    m_creator = Tovix2dEx::createNode<Page>();
    if (m_creator->getCreatorRootNode() == nullptr) {
      ::Vop::Detail::throwCondition("getCreatorRootNode()", {}, "Classes/Corvane/Menu/MonsterStatus/Basic", __LINE__,
                                    "Init");
    }
    tovix2d::Node& root = *m_creator->getCreatorRootNode();
    m_plate = MonsterPlateFixedSize::create();
    m_plate->setName("monster_plate");
    addAdjusted(Tovix2dEx::child(root, "node_monster_plate02"), *m_plate);
    tovix2d::Node& skills = Tovix2dEx::child(root, "node_skill");
    for (size_t i = 0; i < m_skills.size(); ++i) {
      char name[32];
      // The index is shifted by one: rows 0 to 5 go under node_list_skill01 to node_list_skill06.
      std::snprintf(name, sizeof(name), "node_list_skill%02zu", i + 1);
      m_skills[i] = ListSkill::create();
      addAdjusted(Tovix2dEx::child(skills, name), *m_skills[i]);
      m_skills[i]->setup(MONSTER_SKILL{0, 0});
    }
    if (m_creator->animationManager() == nullptr) {
      ::Vop::Detail::throwCondition("&m_creator->animationManager()", {}, "Classes/Corvane/Menu/MonsterStatus/Basic",
                                    __LINE__, "Init");
    }
    // Unlike the other parts, Rank is not added as a child; it is handed a node that is already in
    // the page, together with the page's animation manager.
    m_rank = Rank::create(Rank::InitializationParameter(Tovix2dEx::child(root, "prefab_rank"), *m_creator->animationManager()));
    m_weapon = Weapon::create();
    addAdjusted(Tovix2dEx::child(root, "node_list_weapon"), *m_weapon);
    m_crest = Crest::create();
    addAdjusted(Tovix2dEx::child(root, "node_list_stone"), *m_crest);
  }

  tovix2d::Node* getRootNode() override { return m_creator->getCreatorRootNode(); }

  void setup(const MONSTER_INFO& info, const boost::optional<const BTLMNS&>& btlmns) override {
    tovix2d::Node& root = *getRootNode();
    MONSTER_PARAM prm{};
    // The test for a battle monster has to come before its side is read, since the optional is
    // empty outside battle.
    const bool custom = SynGame_GetEvtBitFlg(kCustomEnemyFlag) != 0 && Btl_GetBtlType() == kCustomBattleType && btlmns &&
                        btlmns->side == kEnemySide;
    // The custom data is in place only around the conversion. Every path between set and reset
    // must reach the reset, or the data would stay in force after this page is filled.
    if (custom) EnmyKind_SetCustomMonsterData(BtlDlvr_GetEnmyCustomMonster());
    Utils::convertShowMonsterParameter(info, prm, true);
    if (custom) EnmyKind_ResetCustomMonsterData();

    setHeadings(root);
    m_plate->setKind(info.kind, &info, false, false);
    label(root, "lab_tribe_name03").setString(Ui::Utils::getMonsterName(info.kind));
    tovix2d::Node& gender = Tovix2dEx::child(root, "node_icon_gender");
    // The icon is added as a new child on each setup, so without this the icons of earlier
    // monsters would pile up.
    gender.removeAllChildren();
    Ui::Utils::addSprite(gender, Utils::getGenderIconPath(info.sex), false, "spr_addsprite");

    if (!btlmns) {
      setupField(root, info, prm);
    } else {
      setupBattle(root, info, *btlmns);
    }
  }

private:
  // The message number runs on across both lists, so the order of the names decides the texts. The
  // number inside a label's name is not the message number: lab_000_006_hp is sixth and gets
  // message 5, and lab_000_008_attack opens the second list with 7. A name inserted in the middle
  // shifts every text after it.
  static void setHeadings(tovix2d::Node& root) {
    static const char* const kMain[] = {"lab_000_000_family", "lab_000_001_rank", "lab_000_002_lv", "lab_000_003_exp",
                                        "lab_000_004_nextlv", "lab_000_006_hp", "lab_000_007_mp"};
    static const char* const kStatus[] = {"lab_000_008_attack", "lab_000_009_defence", "lab_000_010_agility",
                                          "lab_000_011_wisdom"};
    unsigned short number = 0;
    tovix2d::Node& main = Tovix2dEx::child(root, "node_main_status");
    for (const char* name : kMain) label(main, name).setString(Ui::Utils::message(4, 89, number++));
    tovix2d::Node& status = Tovix2dEx::child(root, "node_status");
    for (const char* name : kStatus) label(status, name).setString(Ui::Utils::message(4, 89, number++));
  }

  void setupField(tovix2d::Node& root, const MONSTER_INFO& info, const MONSTER_PARAM& prm) {
    Tovix2dEx::child(root, "node_battle_prm").setVisible(false);
    tovix2d::Node& field = Tovix2dEx::child(root, "node_field_prm");
    field.setVisible(true);
    Utils::setLevelLabel(Tovix2dEx::child(root, "lab_level03"), prm.level);
    m_rank->setup(info);
    Utils::setLabelHpNum(Tovix2dEx::child(root, "lab_hp03"), prm.hp, prm.hpmax);
    Ui::Utils::setLabelNum(Tovix2dEx::child(root, "lab_hp05"), prm.hpmax);
    Ui::Utils::setLabelNum(Tovix2dEx::child(root, "lab_mp03"), prm.mp);
    Ui::Utils::setLabelNum(Tovix2dEx::child(root, "lab_mp05"), prm.mpmax);
    Ui::Utils::setLabelNum(Tovix2dEx::child(root, "lab_exp03"), prm.exp);
    // The level values come from the converted parameters, but couple_plus comes from the record
    // itself.
    Utils::setNextExpLabel(Tovix2dEx::child(root, "lab_next_level04"), prm.exp, prm.next_exp, prm.level, info.couple_plus);
    Ui::Utils::setLabelNum(Tovix2dEx::child(field, "lab_number_offense02"), prm.attack);
    Ui::Utils::setLabelNum(Tovix2dEx::child(field, "lab_number_defense02"), prm.defense);
    Ui::Utils::setLabelNum(Tovix2dEx::child(field, "lab_number_agility02"), prm.quick);
    Ui::Utils::setLabelNum(Tovix2dEx::child(field, "lab_number_intelligence02"), prm.wise);
    m_weapon->setup(prm.equip_info.item_id, prm.equip_info.uid);
    setCrestAndSkills(info);
  }

  void setCrestAndSkills(const MONSTER_INFO& info) {
    m_crest->setup(info.optional_feat.crest_id);
    // Reads one skill of the record per row, so the record's skill array must hold at least as
    // many entries as there are rows.
    for (size_t i = 0; i < m_skills.size(); ++i) m_skills[i]->setup(info.skill[i]);
  }

  void setupBattle(tovix2d::Node& root, const MONSTER_INFO& info, const BTLMNS& monster) {
    // The maximum getters may correct the monster's lowering; the page only reads a copy.
    BTLMNS m = monster;
    Tovix2dEx::child(root, "node_battle_prm").setVisible(true);
    Tovix2dEx::child(root, "node_field_prm").setVisible(false);
    const int hp = BtlMns_GetPrmHp(&m);
    const int hpMax = BtlMns_GetPrmHpMax(&m, true, true);
    const int mp = BtlMns_GetPrmMp(&m);
    const int mpMax = BtlMns_GetPrmMpMax(&m, true, true);
    // The order attack, defense, quick, wise must match kGroups and kLabels below as well as the
    // stage entries, because one index walks through all of them.
    const std::array<int, 4> values = {BtlMns_GetPrmAttack(&m, true), BtlMns_GetPrmDefense(&m, true),
                                       BtlMns_GetPrmQuick(&m, true), BtlMns_GetPrmWise(&m, true)};
    const bool enemy = m.side == kEnemySide;
    // An enemy counts as known only if it has a record whose first_meet is 0; one without a record
    // is unknown. The player's own side is never hidden, whatever this says.
    const bool known = m.info != nullptr && m.info->first_meet == 0;
    const bool boss = BtlDlvr_GetBossFlg() != 0;
    const int type = Btl_GetBtlType();
    const bool hidden = enemy && !known;
    const std::string q = Ui::Utils::getTextQuestion4();

    // The plain rank label and the Rank part stand in for each other: the label shows only the
    // question mark, and each branch shows one and hides the other.
    tovix2d::Node& rankLabel = Tovix2dEx::child(root, "lab_rank03");
    if (hidden) {
      label(root, "lab_level03").setString(q);
      rankLabel.setVisible(true);
      label(root, "lab_rank03").setString(q);
      m_rank->setVisible(false);
    } else {
      Utils::setLevelLabel(Tovix2dEx::child(root, "lab_level03"), m.prm.level);
      m_rank->setup(info);
      m_rank->setVisible(true);
      rankLabel.setVisible(false);
    }

    // A hidden HP maximum hides the current HP too, so an earlier monster's value cannot stay.
    if (hidden || (enemy && (boss || type == 2))) {
      label(root, "lab_hp03").setString(q);
      label(root, "lab_hp05").setString(q);
    } else {
      Utils::setLabelHpNum(Tovix2dEx::child(root, "lab_hp03"), hp, hpMax);
      Ui::Utils::setLabelNum(Tovix2dEx::child(root, "lab_hp05"), hpMax);
    }

    // An enemy's current MP decides for both labels. With 10000 both show question marks; with
    // 9999, for a known enemy that is no boss and outside type 2, both numbers appear, even if the
    // maximum is above the limit.
    if (enemy && (boss || type == 2 || mp > kEnemyMpShownMax || !known)) {
      label(root, "lab_mp03").setString(q);
      label(root, "lab_mp05").setString(q);
    } else {
      Ui::Utils::setLabelNum(Tovix2dEx::child(root, "lab_mp03"), mp);
      Ui::Utils::setLabelNum(Tovix2dEx::child(root, "lab_mp05"), mpMax);
    }

    // Experience is withheld for each enemy, known or not.
    if (enemy) {
      label(root, "lab_exp03").setString(q);
      label(root, "lab_next_level04").setString(q);
    } else {
      Ui::Utils::setLabelNum(Tovix2dEx::child(root, "lab_exp03"), m.prm.exp);
      Utils::setNextExpLabel(Tovix2dEx::child(root, "lab_next_level04"), m.prm.exp, m.prm.next_exp, m.prm.level,
                             info.couple_plus);
    }

    static const char* const kGroups[] = {"node_offense", "node_defense", "node_agility", "node_intelligence"};
    static const char* const kLabels[] = {"lab_number_offense02", "lab_number_defense02", "lab_number_agility02",
                                          "lab_number_intelligence02"};
    tovix2d::Node& battle = Tovix2dEx::child(root, "node_battle_prm");
    for (size_t i = 0; i < values.size(); ++i) {
      tovix2d::Node& group = Tovix2dEx::child(battle, kGroups[i]);
      tovix2d::Node& up = Tovix2dEx::child(group, "spr_arrow_up");
      tovix2d::Node& down = Tovix2dEx::child(group, "spr_arrow_down");
      // The arrows are hidden along with the number, as they would give away a raised or lowered
      // parameter.
      if (hidden) {
        label(group, kLabels[i]).setString(q);
        up.setVisible(false);
        down.setVisible(false);
        continue;
      }
      // Statuses 1 to 4 are the stage changes of the four parameters.
      const int stage = m.sts.level[i + 1];
      up.setVisible(stage > 0);
      down.setVisible(stage < 0);
      Utils::setLabelNumWithColorUpDown(Tovix2dEx::child(group, kLabels[i]), values[i], stage);
    }

    // Weapon, crest and skills are cleared for an enemy even if it is known. For the player's side
    // the weapon's item id comes from the battle monster, but its uid from the record.
    if (enemy) {
      m_weapon->setup(0, 0);
      m_crest->setup(0);
      // The rows would otherwise keep the skills of the monster shown before.
      for (const auto& row : m_skills) row->setup(MONSTER_SKILL{0, 0});
    } else {
      m_weapon->setup(m.prm.equip_info.item_id, info.prm.equip_info.uid);
      setCrestAndSkills(info);
    }

    // The plate was already set in setup with the last argument false. It is set again here for
    // enemies, now with true, and for custom kinds; other monsters of the player's side keep the
    // first result.
    if (EnmyKind_CheckCustomMonster(info.kind) || enemy) m_plate->setKind(info.kind, &info, false, enemy);
  }

  std::array<tovix2d::RefPtr<ListSkill>, 6> m_skills;
  tovix2d::RefPtr<Rank> m_rank;
  tovix2d::RefPtr<Weapon> m_weapon;
  tovix2d::RefPtr<Crest> m_crest;
  tovix2d::RefPtr<Page> m_creator;
  tovix2d::RefPtr<MonsterPlateFixedSize> m_plate;
};

}  // namespace

std::unique_ptr<Basic> Basic::create() { return std::make_unique<BasicImpl>(); }

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
