/*
 * Fills a status page with a monster's name, its family icon and the effects of one equipment
 * piece. The page control calls setEffectInfo with two uids, and both records are looked up again
 * on each call. Every effect row and star is rewritten whether or not there is a piece, so nothing
 * from the piece shown before stays on the page.
 */
#include <array>
#include <string>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Equip/PageBase.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameMonster.h"
#include "OldMenu/MenuUtil.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

namespace {

constexpr const char* kSource = "Classes/Corvane/Field/Menu/Equip/MonsterEffect";

class MonsterEffectImpl final : public MonsterEffect {
public:
  using MonsterEffect::MonsterEffect;
  InitializationParameter initializationParameter() override { return kSceneFile; }

  void setEffectInfo(unsigned int monsterUid, unsigned int pieceUid) override {
    const MONSTER_INFO& monster =
        refOfThrow(SynGame_GetMonsterInfo(monsterUid), "SynGame_GetMonsterInfo(uid)", kSource, 63, "setEffectInfo");
    tovix2d::Node& root = Tovix2dEx::child(*this, "node_root");
    Ui::Utils::addSprite(Tovix2dEx::child(root, "spr_icon_family"), Corvane::Menu::Utils::getMNSTypeIconPath(monster.kind),
                         true, "spr_addsprite");
    // One byte longer than the record's field and zeroed, so a name that fills the whole field
    // still ends in a terminator.
    std::array<unsigned char, sizeof(monster.name) + 1> name{};
    std::copy(std::begin(monster.name), std::end(monster.name), name.begin());
    Tovix2dEx::child<tovix2d::Label>(root, "lab_name").setString(Ui::Utils::mesToUtf8(name.data()));

    const EQUIP_INFO* piece = pieceUid != 0 ? SynGame_GetEquipInfo(pieceUid) : nullptr;
    // Without a piece, item 0 is looked up. The basic rows then follow the values in that row,
    // while the added rows below get 0.
    const ITEMTBL_STRC* item = Item_GetItemInfo(piece != nullptr ? piece->item_id : 0);
    setEffectRow(Tovix2dEx::child(root, "node_basic_01"), "lab_Basic_name", item->value_min);
    setEffectRow(Tovix2dEx::child(root, "node_basic_02"), "lab_Basic_name", item->value_max);
    // The order matches effect[0] to effect[2] of the piece.
    static const char* const kAdded[3] = {"node_add_01", "node_add_02", "node_add_03"};
    for (int i = 0; i < 3; ++i) {
      setEffectRow(Tovix2dEx::child(root, kAdded[i]), "lab_add_name", piece != nullptr ? piece->effect[i] : 0);
    }
    tovix2d::Node& stars = Tovix2dEx::child(root, "node_title_02");
    for (int i = 0; i < 3; ++i) {
      // Each star has a lit and an unlit sprite, and exactly one of them is shown. Grade 2 lights
      // stars 1 and 2 and leaves the third unlit; no piece leaves all three unlit.
      const bool lit = piece != nullptr && i < piece->grade;
      const std::string n = std::to_string(i + 1);
      Tovix2dEx::child(stars, "node_icon_star", "spr_icon_star_0" + n).setVisible(lit);
      Tovix2dEx::child(stars, "node_icon_star_none", "spr_icon_none_0" + n).setVisible(!lit);
    }
  }

private:
  static void setEffectRow(tovix2d::Node& row, const char* labelName, int effect) {
    tovix2d::Label& label = Tovix2dEx::child<tovix2d::Label>(row, labelName);
    // An effect of 0 or below is never looked up. It shows the same fallback message as an effect
    // without a name.
    const unsigned char* text = effect > 0 ? MenuUtil::GetEquipEffectName(effect) : nullptr;
    label.setString(text != nullptr ? Ui::Utils::mesToUtf8(text) : Ui::Utils::message(4, 40, 27));
  }
};

}  // namespace

tovix2d::RefPtr<MonsterEffect> MonsterEffect::create(PageControl& control) {
  return Tovix2dEx::createNode<MonsterEffectImpl, MonsterEffect>(control);
}

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
