/*
 * Fills the panel that sets a field skill beside the monster using it. One call to setInfo does
 * all the work: it finds the nodes of both blocks, renews the monster plate, writes the skill's
 * icon, name and MP cost, then the monster's icons, name and MP, and shows the window last. A node
 * that is missing stops it with an exception.
 */
#include "Corvane/Menu/Window/MonsterSkill.h"

#include <algorithm>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/MonsterSkillUtil.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameTally.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace {

const char* const kAddedSprite = "spr_addsprite";

class MonsterSkillNode final : public MonsterSkill {
public:
  // Opens the protected base constructor to createNode.
  explicit MonsterSkillNode(const InitializationParameter& param) : MonsterSkill(param) {}
};

// A failed dynamic_cast gives null, so a missing child and a child that is no label end in the
// same throw.
tovix2d::Label& directLabel(tovix2d::Node& parent, const char* name) {
  return VOP_REF_OF_THROW(dynamic_cast<tovix2d::Label*>(parent.getChildByName(name)));
}

}  // namespace

tovix2d::RefPtr<MonsterSkill> MonsterSkill::create() { return create(InitializationParameter(kSceneFile)); }

tovix2d::RefPtr<MonsterSkill> MonsterSkill::create(const InitializationParameter& param) {
  return Tovix2dEx::createNode<MonsterSkillNode, MonsterSkill>(param);
}

void MonsterSkill::setInfo(MONSTER_INFO* info, int32_t action) {
  MONSTER_INFO& monster = VOP_REF_OF_THROW(info);
  tovix2d::Node& skill = Tovix2dEx::child(*this, "node_status01");
  tovix2d::Node& user = Tovix2dEx::child(*this, "node_status02");
  tovix2d::Node& plateHolder = Tovix2dEx::child(*this, "node_monster_plate");
  // Both blocks have a child named node_number, so each search starts from its own block.
  tovix2d::Node& skillNumber = VOP_REF_OF_THROW(Tovix2dEx::findChild(skill, "node_number"));
  tovix2d::Node& userNumber = VOP_REF_OF_THROW(Tovix2dEx::findChild(user, "node_number"));

  // A refill replaces the plate instead of stacking another.
  plateHolder.removeAllChildren();
  tovix2d::RefPtr<MonsterPlateFixedSize> plate = MonsterPlateFixedSize::create();
  plate->setKind(monster.kind, &monster, false, false);
  plateHolder.addChild(plate.get());
  if (dynamic_cast<tovix2d::Scene*>(&plateHolder) == nullptr) Tovix2dEx::adjustPosition(*plate);

  std::string icon;
  // When the lookup fails or gives an empty name, the sprite keeps the image it has.
  if (Utils::Icon::getTechniqueIconFileName(icon, action) && !icon.empty()) {
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(skill, "spr_icon01"), icon);
  }
  directLabel(skill, "lab_monster_name").setString(Ui::Utils::getActionName(action));
  Ui::Utils::setLabelNum(VOP_REF_OF_THROW(skillNumber.getChildByName("lab_number01")),
                         static_cast<int>(MonsterSkillUtil::GetFieldUseMP(info, action)));

  // The check is negated: a monster in the party passes 0, one outside it passes 1.
  const std::string party = Utils::getPartyIconPath(static_cast<unsigned char>(!SynGame_CheckPartyMonster(monster.uid)));
  if (!party.empty()) Ui::Utils::addSprite(Tovix2dEx::child(user, "spr_icon01"), party, true, kAddedSprite);
  const std::string type = Utils::getMNSTypeIconPath(monster.kind);
  if (!type.empty()) Ui::Utils::addSprite(Tovix2dEx::child(user, "spr_icon02"), type, true, kAddedSprite);
  // A stored name is not trusted to end within its bytes.
  unsigned char name[sizeof(monster.name) + 2] = {};
  std::copy(std::begin(monster.name), std::end(monster.name), name);
  // The buffer is two bytes longer than the stored name, so these two bytes follow the name even
  // when it fills its whole array.
  name[sizeof(monster.name)] = 0xE3;
  name[sizeof(monster.name) + 1] = 0x1B;
  directLabel(user, "lab_monster_name").setString(Ui::Utils::mesToUtf8(name));
  Ui::Utils::setLabelNum(VOP_REF_OF_THROW(userNumber.getChildByName("lab_number01")), monster.prm.mp);
  Ui::Utils::setLabelNum(VOP_REF_OF_THROW(userNumber.getChildByName("lab_number02")), monster.prm.mpmax);
  // Comes last, so an exception above leaves the window's visibility as it was.
  setVisible(true);
}

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
