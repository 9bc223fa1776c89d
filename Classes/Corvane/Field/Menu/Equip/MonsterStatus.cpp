/*
 * Fills the status page that compares a monster's parameters under its worn piece with those under
 * a previewed one. setPreviewEquip stores the choice and setWeaponInfo draws it, so a new preview
 * appears with the next setWeaponInfo call. One table drives the six rows, and the monster plate
 * is rebuilt on each draw. The start-up step shared by both status pages is defined here too.
 */
#include <array>
#include <string>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Equip/PageBase.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Equip.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

namespace {

constexpr const char* kSource = "Classes/Corvane/Field/Menu/Equip/MonsterStatus";
const tovix2d::Color4B kWhite{255, 255, 255, 255};
const tovix2d::Color4B kRed{255, 0, 0, 255};
const tovix2d::Color4B kGreen{0, 255, 0, 255};

// Looks through the party and standby slots together, and answers true for a monster found in
// either.
bool isAssigned(unsigned int uid) {
  for (int slot = 0; slot < 4; ++slot) {
    if (SynGame_GetPartyMonsterUid(slot) == uid || SynGame_GetStandbyMonsterUid(slot) == uid) return true;
  }
  return false;
}

// Ties one scene node to the monster's own value and to the function that reads a piece's bonus
// for the same parameter. A wrong pairing would compile and show a wrong sum.
struct Row {
  const char* node;
  int16_t MONSTER_PARAM::*base;
  int (*bonus)(const EQUIP_INFO*);
};
const std::array<Row, 6> kRows = {{
    {"node_lab_hp", &MONSTER_PARAM::hp, Equip_GetMaxHp},
    {"node_lab_mp", &MONSTER_PARAM::mp, Equip_GetMaxMp},
    {"node_lab_attack", &MONSTER_PARAM::attack, Equip_GetAtck},
    {"node_lab_defensive", &MONSTER_PARAM::defense, Equip_GetDeff},
    {"node_lab_quick", &MONSTER_PARAM::quick, Equip_GetQuick},
    {"node_lab_intelligence", &MONSTER_PARAM::wise, Equip_GetIntel},
}};

// Uid 0 and a uid without a record both add nothing, so the row shows the monster's bare value.
int bonusOf(int (*bonus)(const EQUIP_INFO*), uint32_t uid) {
  if (uid == 0) return 0;
  const EQUIP_INFO* piece = SynGame_GetEquipInfo(uid);
  return piece != nullptr ? bonus(piece) : 0;
}

class MonsterStatusImpl final : public MonsterStatus {
public:
  using MonsterStatus::MonsterStatus;
  InitializationParameter initializationParameter() override { return kSceneFile; }

  void setPreviewEquip(uint32_t pieceUid) override { m_preview_uid = pieceUid; }

  void setWeaponInfo(unsigned int monsterUid) override {
    const MONSTER_INFO& monster =
        refOfThrow(SynGame_GetMonsterInfo(monsterUid), "SynGame_GetMonsterInfo(uid)", kSource, 69, "setWeaponInfo");
    const uint32_t worn = monster.prm.equip_info.uid;
    // Uid 0 is a real preview, meaning nothing equipped, so "not chosen" needs its own value. Once
    // filled in here, the worn uid stays the preview until setPreviewEquip is called again.
    if (m_preview_uid == kNone) m_preview_uid = worn;
    tovix2d::Node& root = Tovix2dEx::child(*this, "node_root");
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(root, "spr_icon_family"),
                            Corvane::Menu::Utils::getMNSTypeIconPath(monster.kind));
    Tovix2dEx::child<tovix2d::Label>(root, "lab_name").setString(Ui::Utils::mesToUtf8(nameOf(monster).data()));
    setPlate(root, monster);
    for (const Row& row : kRows) {
      tovix2d::Node& node = Tovix2dEx::child(root, row.node);
      tovix2d::Node& arrowNode = Tovix2dEx::child(node, "node_icon_arrow");
      // The page is filled repeatedly, so an arrow from an earlier preview must be hidden before
      // the new comparison.
      arrowNode.setVisible(false);
      const int base = monster.prm.*row.base;
      // With a base of 100, a worn bonus of 20 and a previewed bonus of 35, the row shows 120 and
      // 135, the latter in green with the up arrow. A previewed bonus of 5 gives 105 in red with
      // the down arrow.
      const int current = base + bonusOf(row.bonus, worn);
      const int preview = base + bonusOf(row.bonus, m_preview_uid);
      tovix2d::Color4B colour = kWhite;
      if (preview != current) {
        colour = preview < current ? kRed : kGreen;
        arrowNode.setVisible(true);
        Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(arrowNode, "spr_icon_arrow"),
                                preview < current ? "icon_arrow_down.png" : "icon_arrow_up.png");
      }
      Ui::Utils::setLabelNum(Tovix2dEx::child(node, "lab_value_01"), current);
      tovix2d::Label& after = Ui::Utils::setLabelNum(Tovix2dEx::child(node, "lab_value_02"), preview);
      // Set even when both values are equal, so that white replaces the colour of an earlier
      // difference.
      after.setTextColor(colour);
    }
  }

private:
  // Must equal PageControl::kNoPreview, which reaches this page unchanged through setPreviewEquip.
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  static std::array<unsigned char, sizeof(MONSTER_INFO::name) + 1> nameOf(const MONSTER_INFO& m) {
    // A damaged save may fill the name field without its terminator.
    std::array<unsigned char, sizeof(MONSTER_INFO::name) + 1> name{};
    std::copy(std::begin(m.name), std::end(m.name), name.begin());
    return name;
  }

  // Takes the previous plate off before adding the new one, since a second call would otherwise
  // stack two plates in the slot.
  void setPlate(tovix2d::Node& root, const MONSTER_INFO& monster) {
    if (m_plate != nullptr) m_plate->removeFromParent();
    tovix2d::RefPtr<Corvane::Menu::MonsterPlate> plate =
        Corvane::Menu::MonsterPlate::create(Corvane::Menu::MonsterPlateInfo(monster, nullptr));
    plate->setVisibleSizeIcon(true);
    plate->setVisibleGenderIcon(true);
    plate->setVisiblePartyStandbyIcon(isAssigned(monster.uid));
    plate->setVisibleDeath(monster.prm.death != 0, true);
    plate->enableTouchInput(false);
    tovix2d::Node& slot = Tovix2dEx::child(root, "node_monster_plate");
    slot.addChild(plate.get());
    if (dynamic_cast<tovix2d::Scene*>(&slot) == nullptr) Tovix2dEx::adjustPosition(*plate);
    m_plate = plate.get();
  }

  // Not an owning pointer: the slot node keeps the plate alive as its child, so it must be taken
  // off through setPlate.
  Corvane::Menu::MonsterPlate* m_plate = nullptr;
  uint32_t m_preview_uid = kNone;
};

}  // namespace

// Runs for both status pages. A scene without the pager node is accepted and left as it is.
void PageBase::initializeCallback() {
  if (tovix2d::Node* pager = findChild("node_root", "node_pager")) pager->setVisible(false);
}

tovix2d::RefPtr<MonsterStatus> MonsterStatus::create(PageControl& control) {
  return Tovix2dEx::createNode<MonsterStatusImpl, MonsterStatus>(control);
}

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
