/*
 * Builds a battle monster's plate inside a loaded scene and drives its gauges, tactics icon,
 * greying and effects. setup converts the battle record into m_record, creates the plate from it
 * and hangs it under the scene's monster node. Later calls reach that plate through
 * getMonsterPlate, and the grey and effect calls do nothing while there is none. The HP and MP
 * gauges are made with their first value, not in setup. Taps arrive through the plate's button
 * callback and are passed on when both m_tapEnabled and m_tap allow it.
 */
#include "Corvane/Battle/Menu/Object/Monster.h"

#include <string>
#include <utility>

#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Object/HpMpBar.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {
namespace {

class MonsterImpl final : public Monster {
public:
  using Monster::setup;

  InitializationParameter initializationParameter() override {
    return "2D/scene/battle_menu/kz_icon_monster_set.ccreator";
  }

  // Gates the callback in tapped(), not the plate's touch input, which setup leaves on. The flag
  // starts false, so a tap before the first setTapEnable(true) is dropped.
  void setTapEnable(bool enable) override { m_tapEnabled = enable; }
  bool isTapEnabled() const override { return m_tapEnabled; }

  // The plate draws its icon without a check, so a scene without it fails here.
  void onSetup() override {
    tovix2d::Node& node = Tovix2dEx::child(nodeTree(), "node_icon_strategy");
    m_tactics = &Tovix2dEx::child<tovix2d::Sprite>(node, "spr_icon_strategy");
  }

  void setTapCallback(std::function<void()> callback) override { m_tap = std::move(callback); }
  tovix2d::Node* getParentNode() const override { return getParent(); }

  bool setup(const BTLMNS* monster) override {
    if (monster == nullptr) return false;
    Corvane::Menu::Utils::convertBtlmnsToMonsterInfo(monster, m_record);
    // The conversion has to come first: info is built from m_record, and the name label below
    // reads its name and kind again.
    const Corvane::Menu::MonsterPlateInfo info(m_record, monster);
    tovix2d::RefPtr<Corvane::Menu::MonsterPlate> plate = Corvane::Menu::MonsterPlate::create(info);
    tovix2d::Node& parent = Tovix2dEx::child(nodeTree(), "node_monster_e01");
    parent.addChild(plate.get());
    if (dynamic_cast<tovix2d::Scene*>(&parent) == nullptr) Tovix2dEx::adjustPosition(*plate);
    plate->enableTapAnimation(false);
    plate->setVisibleSizeIcon(true);
    // The record mark shows only for kinds already met (the plate checks).
    if (!info.isPlayer()) plate->setVisibleCheckIcon(true);
    plate->setButtonMode(true);
    plate->setButtonCallback([this](Corvane::Menu::MonsterPlate&) { tapped(); });
    plate->enableTouchInput(true);
    setMonsterPlate(plate);

    // The lowest bit of side tells the teams apart: sides 0 and 2 give true, 1 and 3 give false.
    const bool player = (monster->side & 1) == 0;
    // The plate names the monster where its scene has a place for it: its own name, or the
    // kind's for a monster without one.
    if (auto* name = Tovix2dEx::findChild<tovix2d::Label>(nodeTree(), "lab_name")) {
      const std::string own = Ui::Utils::mesToUtf8(m_record.name);
      name->setString(own.empty() ? Ui::Utils::getMonsterName(m_record.kind) : own);
    }
    Tovix2dEx::child(nodeTree(), "spr_plate_player").setVisible(player);
    Tovix2dEx::child(nodeTree(), "spr_plate_enemy").setVisible(!player);
    for (const char* name : {"lab_hp03", "node_hp_bar", "lab_mp03", "node_mp_bar"}) {
      Tovix2dEx::child(nodeTree(), name).setVisible(player);
    }
    // The gauges' titles, where the scene has them, go with the gauges.
    for (const char* name : {"lab_hp", "lab_mp"}) {
      if (tovix2d::Node* title = Tovix2dEx::findChild(nodeTree(), name)) title->setVisible(player);
    }
    // The icon is looked up in onSetup. If that has not run yet, visibility is left to setTactics,
    // which does the lookup itself.
    if (m_tactics != nullptr) m_tactics->setVisible(player);
    return true;
  }

  void applyGray() override {
    if (auto* plate = getMonsterPlate()) plate->setVisibleDeath(true, false);
  }
  void setGray(bool gray) override {
    if (auto* plate = getMonsterPlate()) plate->setVisibleDeath(gray, true);
  }

  // The gauge is created with the first value and reused after that. It hangs under node_hp_bar,
  // whose visibility setup chose by side, so a value set for an enemy does not bring the gauge
  // into view.
  void setHp(int current, int maximum) override {
    if (!m_hp) m_hp = makeBar(HpMpBar::Hp, "node_hp_bar");
    m_hp->setValue(current, maximum);
    Corvane::Menu::Utils::setLabelHpNum(Tovix2dEx::child(nodeTree(), "lab_hp03"), current, maximum);
  }
  void setMp(int current, int maximum) override {
    if (!m_mp) m_mp = makeBar(HpMpBar::Mp, "node_mp_bar");
    m_mp->setValue(current, maximum);
    Corvane::Ui::Utils::setLabelNum(Tovix2dEx::child(nodeTree(), "lab_mp03"), current);
  }

  void setTactics(std::optional<int32_t> kind) override {
    if (m_tactics == nullptr) onSetup();
    if (!kind) {
      m_tactics->setVisible(false);
      return;
    }
    // A kind with an empty path leaves the previous picture in place.
    const std::string& path = Corvane::Menu::Tactics::getIconPath(*kind);
    if (!path.empty()) Corvane::Ui::Utils::changeSprite(*m_tactics, path);
    m_tactics->setVisible(true);
  }

  // A plate disabled once keeps its tap locked when enabled again; this plate is a button.
  void setEnable(bool enable, bool keepParentColour) override {
    // The base call comes first, because button mode has to be restored after the plate has been
    // enabled.
    Member::setEnable(enable, keepParentColour);
    if (Corvane::Menu::MonsterPlate* plate = enable ? getMonsterPlate() : nullptr) plate->setButtonMode(true);
  }

  // Losing the frame also disables the plate, so moving a cursor takes one call with shown true
  // for the new plate and one with false for the old.
  void setCursorFrame(bool shown, bool blinking) override {
    setEnable(shown, false);
    if (auto* plate = getMonsterPlate()) plate->setBlink(shown, blinking);
  }
  // Here being chosen disables the plate, the reverse of setCursorFrame. The grey is cleared in
  // both cases, while the blink follows chosen.
  void setChosen(bool chosen) override {
    setEnable(!chosen, false);
    if (auto* plate = getMonsterPlate()) {
      plate->setVisibleDeath(false, true);
      plate->setBlink(chosen, false);
    }
  }

  void playDeath() override {
    if (auto* plate = getMonsterPlate()) plate->playDeathEffect();
  }
  void setItemHighlight(bool on) override {
    if (auto* plate = getMonsterPlate()) plate->setItemIconAnimation(on);
  }
  void playDamage() override {
    if (auto* plate = getMonsterPlate()) plate->playDamageAnimation();
  }
  void playRecovery() override {
    if (auto* plate = getMonsterPlate()) plate->playRecoveryAnimation();
  }
  void playAction() override {
    if (auto* plate = getMonsterPlate()) plate->playActionAnimation();
  }

private:
  void tapped() {
    if (m_tapEnabled && m_tap) m_tap();
  }

  // For a place of 200 by 20 the gauge lands at (100, 10).
  tovix2d::RefPtr<HpMpBar> makeBar(int32_t type, const char* parent) {
    tovix2d::RefPtr<HpMpBar> bar = HpMpBar::create(type);
    tovix2d::Node& place = Tovix2dEx::child(nodeTree(), parent);
    place.addChild(bar.get());
    // The gauge's scene is laid out about its centre, which goes to the centre of its place.
    bar->setPosition(place.getContentSize().width / 2.0f, place.getContentSize().height / 2.0f);
    return bar;
  }

  std::function<void()> m_tap;
  tovix2d::Sprite* m_tactics = nullptr;
  tovix2d::RefPtr<HpMpBar> m_hp;
  tovix2d::RefPtr<HpMpBar> m_mp;
  MONSTER_INFO m_record{};
  bool m_tapEnabled = false;
};

}  // namespace

tovix2d::RefPtr<Monster> Monster::create() { return Tovix2dEx::createNode<MonsterImpl, Monster>(); }

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
