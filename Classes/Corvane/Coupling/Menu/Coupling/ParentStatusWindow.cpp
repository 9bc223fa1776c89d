/*
 * Fills and clears one parent slot on a node of the owner's scene, and turns touches on it into
 * callbacks. initializeCallback builds the skill button, rank and plate first, since the other
 * methods dereference them. A kept monster comes in through setMonster, which looks up its record
 * and passes it to showMonsterInfo; a record handed straight to showMonsterInfo leaves the stored
 * uid alone. Taps, long presses and the skill button are reported at once, while a plate release
 * is stored and judged in the next updateCallback.
 */
#include "Corvane/Coupling/Menu/Coupling/ParentStatusWindow.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterStatus/Rank.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

namespace {

// A name from a save is not promised to end inside its field.
std::string ownName(const MONSTER_INFO& m) {
  // One byte longer than the field and zero-filled, so a name that uses every byte of the field
  // still ends in a zero after the copy.
  std::array<unsigned char, sizeof(m.name) + 1> text{};
  std::memcpy(text.data(), m.name, sizeof(m.name));
  return Ui::Utils::mesToUtf8(text.data());
}

// Whether the point lies on the node or on any shown node below it.
bool treeContains(const tovix2d::Node& node, const tovix2d::Vec2& point) {
  // A hidden node rules out its whole subtree, even children whose own flag is on.
  if (!node.isVisible()) return false;
  if (Tovix2dEx::isContains(node, point)) return true;
  // Children are tried even when the parent misses, because a child may be drawn outside its
  // parent's bounds.
  for (const tovix2d::Node* child : node.getChildren()) {
    if (treeContains(*child, point)) return true;
  }
  return false;
}

class ParentStatusWindowImpl final : public ParentStatusWindow {
public:
  explicit ParentStatusWindowImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    // The effect node is optional here: a null result is simply passed over.
    if (tovix2d::Node* effect = Tovix2dEx::findChild(*this, "node_effect_ic")) effect->setVisible(false);
    m_skillButton = Corvane::Menu::Button::Basic::create();
    m_skillButton->setup(&Tovix2dEx::child(*this, "node_btn_skill"), 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
      Corvane::Menu::Se::playDecide();
      // m_uid stays 0 when a record came only through showMonsterInfo, so no skill request goes
      // out for it.
      if (m_onSkill && m_uid != 0) m_onSkill(m_uid);
    });
    m_rank = Corvane::Menu::MonsterStatus::Rank::create(
        InitializationParameter(Tovix2dEx::child(*this, "prefab_rank"), *animationManager()));
    m_plate = Corvane::Menu::MonsterPlate::create(Corvane::Menu::MonsterPlateInfo(nullptr, nullptr));
    m_plate->setName("monster_plate");
    m_plate->setVisibleGenderIcon(true);
    m_plate->setVisiblePartyStandbyIcon(true);
    m_plate->setVisibleSizeIcon(true);
    m_plate->setBlink(false, false);
    m_plate->setVisible(false);
    m_plate->setSelectCallback([this](Corvane::Menu::MonsterPlate&) {
      if (m_onTap) m_onTap(*this);
    });
    m_plate->setReleaseCallback([this](Corvane::Menu::MonsterPlate& plate, const tovix2d::Vec2& point) {
      // Only the point is kept; m_onDropOut then runs from updateCallback and not inside the
      // plate's release handling. A second release before that update replaces the first.
      if (plate.isEnableDrag()) m_dropPosition = point;
    });
    // Beside the plate's own listeners: it must neither take nor block their touch.
    m_longPress = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(
        Tovix2dEx::EventListenerTouchOneByOne::create(m_plate->touchNode(), 0));
    m_longPress->setUnique(false);
    m_longPress->setCallbackLongTouch([this](tovix2d::Node*) { onLongPress(); });
    tovix2d::Node& holder = Tovix2dEx::child(*this, "node_monster_plate");
    holder.addChild(m_plate.get());
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*m_plate);
    // Must follow the creation of m_skillButton, which setVisibleInfo dereferences.
    setVisibleInfo(false);
  }

  void updateCallback(float /*dt*/) override {
    if (!m_dropPosition) return;
    const tovix2d::Vec2 point = *m_dropPosition;
    // Cleared before the callback runs, so one release is reported at most once.
    m_dropPosition.reset();
    if (!treeContains(nodeTree(), point) && m_onDropOut) m_onDropOut(*this, *m_plate, point);
  }

  // 0 hides the slot without a lookup; for other values a missing record ends in refOfThrow.
  void setMonster(uint32_t uid) override {
    m_uid = uid;
    if (uid == 0) {
      setVisibleInfo(false);
      return;
    }
    showMonsterInfo(::refOfThrow<MONSTER_INFO>(SynGame_GetMonsterInfo(uid), "SynGame_GetMonsterInfo(uid)", __FILE__,
                                               __LINE__, __func__));
  }

  void showMonsterInfo(const MONSTER_INFO& m) override {
    // The plate keeps a pointer: it shows this window's copy.
    m_shown = m;
    setVisibleInfo(true);
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_name").setString(ownName(m_shown));
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_icon_family"),
                            Corvane::Menu::Utils::getMNSTypeIconPath(m_shown.kind));
    Corvane::Menu::Utils::setLevelLabel(Tovix2dEx::child(*this, "node_lab_level", "lab_status03"), m_shown.prm.level);
    m_rank->setup(m_shown);
    m_plate->resetMonsterPlateInfo(Corvane::Menu::MonsterPlateInfo(m_shown, nullptr));
    // The plate was hidden at set-up and setVisibleInfo switches only its holder node, so both
    // flags must be on for it to be seen.
    m_plate->setVisible(true);
  }

  // Reads through the plate, not m_shown: m_shown is a valid zeroed record from the start and
  // would hide the case where nothing was shown yet.
  const MONSTER_INFO& getMonsterInfo() const override {
    return ::refOfThrow(m_plate->monsterPlateInfo().field, "mMonsterPlate->monsterPlateInfo().field", __FILE__, __LINE__,
                        __func__);
  }

  void setVisibleInfo(bool visible) override {
    for (const char* name : {"node_lab_name", "node_lab_rank", "node_lab_level", "node_monster_plate"}) {
      Tovix2dEx::child(*this, name).setVisible(visible);
    }
    // For a partner, visible = true shows the four nodes but keeps the button hidden. The flag is
    // read only here, so setPartner has to come before the call that shows the monster.
    m_skillButton->setVisible(visible && !m_isPartner);
  }

  uint32_t getUid() const override { return m_uid; }
  void setPartner(bool partner) override { m_isPartner = partner; }
  bool isPartner() const override { return m_isPartner; }
  Corvane::Menu::Button::Basic& skillButton() override { return *m_skillButton; }
  Corvane::Menu::MonsterPlate& plate() override { return *m_plate; }

  void setSkillCallback(SkillCallback callback) override { m_onSkill = std::move(callback); }
  void setTapCallback(TapCallback callback) override { m_onTap = std::move(callback); }
  void setStatusCallback(StatusCallback callback) override { m_onStatus = std::move(callback); }
  void setDropOutCallback(DropOutCallback callback) override { m_onDropOut = std::move(callback); }

private:
  void onLongPress() {
    // Tested before the record is fetched, since a plate that has shown nothing would make
    // refOfThrow fail.
    if (!m_plate->isVisible()) return;
    const MONSTER_INFO& record =
        ::refOfThrow(m_plate->monsterPlateInfo().field, "plate.monsterPlateInfo().field", __FILE__, __LINE__, __func__);
    // Tests the record's own uid, not m_uid, so a partner's status can open while m_uid is 0.
    if (record.uid != 0 && m_onStatus) m_onStatus(record);
  }

  InitializationParameter m_parameter;
  uint32_t m_uid = 0;
  bool m_isPartner = false;
  // Empty when no release waits for the next update.
  std::optional<tovix2d::Vec2> m_dropPosition;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_skillButton;
  tovix2d::RefPtr<Corvane::Menu::MonsterStatus::Rank> m_rank;
  tovix2d::RefPtr<Corvane::Menu::MonsterPlate> m_plate;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_longPress;
  // Overwritten in place by showMonsterInfo, so a reference obtained from getMonsterInfo shows the
  // new monster afterwards.
  MONSTER_INFO m_shown{};
  SkillCallback m_onSkill;
  TapCallback m_onTap;
  StatusCallback m_onStatus;
  DropOutCallback m_onDropOut;
};

}  // namespace

// The callbacks start out empty and are checked before each call, so an owner may set just those
// it needs.
tovix2d::RefPtr<ParentStatusWindow> ParentStatusWindow::create(InitializationParameter parameter) {
  return Tovix2dEx::createNode<ParentStatusWindowImpl, ParentStatusWindow>(std::move(parameter));
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
