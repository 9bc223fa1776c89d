/*
 * Fills and drives a plate of scene nodes that shows one monster, and turns its four buttons into
 * owner callbacks. Both setMonsterInfo overloads make the plate visible, write level, skills and
 * crest through showMonster, then switch the buttons on or off. A tap goes through onButton, which
 * locks the buttons, remembers the tapped node and calls the owner; updateCallback hides the plate
 * once that node's actions have ended. The owner has to fill the plate again to get working
 * buttons back.
 */
#include "Corvane/Coupling/Menu/Coupling/ParentDetail.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Skill/Helper.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/MonsterStatus/Rank.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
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

// The rows match the nodes prefab_list_skill_01 to prefab_list_skill_06, and showMonster reads as
// many entries of the record's skill array.
constexpr int kSkillRows = 6;
constexpr int kAllBits = ~0;
constexpr int kFirstCrest = 601;
constexpr int kCrestTexts = 5;
constexpr int kMasterLevel = 10;

enum eButton : int { BtnFather, BtnMother, BtnClose, BtnParent, BtnNum };

// One skill row of the plate, built on a node of the owner's scene; hidden until filled.
class StatusSkillName final : public Tovix2dEx::CreatorHelper {
public:
  explicit StatusSkillName(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}
  InitializationParameter initializationParameter() override { return m_parameter; }
  void initializeCallback() override { setVisible(false); }

  // A mastered skill shows the level sprite in place of its points, so exactly one of the two
  // nodes is visible whatever the row showed before.
  void show(const MONSTER_SKILL& skill) {
    setVisible(true);
    tovix2d::Node& name = Tovix2dEx::child(*this, "lab_skill_name");
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_skill_name").setString(Ui::Utils::getSkillName(skill.id));
    Corvane::Menu::Utils::setColorSkillName(name, skill.id);
    const bool master = Corvane::Field::Menu::Skill::Helper::isSkillMaster(skill);
    Tovix2dEx::child(*this, "spr_skill_level").setVisible(master);
    tovix2d::Node& points = Tovix2dEx::child(*this, "lab_skill_level");
    points.setVisible(!master);
    if (!master) Ui::Utils::setLabelNum(points, skill.value);
  }

private:
  InitializationParameter m_parameter;
};

// The text of a crest: 601 to 605 have their own, above that they repeat in fives.
int crestText(int crest) {
  // Crest 601 gives 6 and 605 gives 10; 606 gives 5 % 5 = 0 and so 6 again, 608 gives 7 % 5 = 2
  // and so 8. The caller rules out ids below 601, which would give a number under 6.
  const int k = crest <= kFirstCrest + kCrestTexts - 1 ? crest - kFirstCrest : (crest - kFirstCrest) % kCrestTexts;
  return 6 + k;
}

// A name from a save is not promised to end inside its field.
std::string ownName(const MONSTER_INFO& m) {
  // The buffer is one byte longer than the field and zero-filled, so the text ends even when the
  // name takes up the whole field.
  std::array<unsigned char, sizeof(m.name) + 1> text{};
  std::memcpy(text.data(), m.name, sizeof(m.name));
  return Ui::Utils::mesToUtf8(text.data());
}

class ParentDetailImpl final : public ParentDetail {
public:
  explicit ParentDetailImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    m_plate = Corvane::Menu::MonsterPlateFixedSize::create();
    m_plate->setName("monster_plate");
    tovix2d::Node& holder = Tovix2dEx::child(*this, "node_monster_plate");
    holder.addChild(m_plate.get());
    // A holder that is itself a scene takes the plate without the position adjustment.
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*m_plate);
    for (int n = 1; n <= kSkillRows; ++n) {
      char name[32];
      std::snprintf(name, sizeof(name), "prefab_list_skill_%02d", n);
      auto& row = m_skills[static_cast<size_t>(n - 1)];
      // The animation manager is dereferenced for the rows and the rank, so the node must have one
      // by the time this callback runs.
      row = Tovix2dEx::createNode<StatusSkillName, StatusSkillName>(
          InitializationParameter(Tovix2dEx::child(*this, name), *animationManager()));
      // The row takes the place of its node: it keeps that node's name for the owner's lookups.
      row->setName(name);
    }
    m_rank = Corvane::Menu::MonsterStatus::Rank::create(
        InitializationParameter(Tovix2dEx::child(*this, "prefab_rank"), *animationManager()));
    tovix2d::Node& first = Tovix2dEx::child(*this, "node_button_set");
    tovix2d::Node& second = Tovix2dEx::child(*this, "node_button_set02");
    // The order must follow eButton: the loop pairs index, node and listener, and setButton later
    // finds both by that index.
    const std::array<tovix2d::Node*, BtnNum> nodes = {
        &Tovix2dEx::child(first, "node_btn_father"), &Tovix2dEx::child(first, "node_btn_mother"),
        &Tovix2dEx::child(second, "node_btn_close"), &Tovix2dEx::child(second, "node_btn_parent")};
    for (int b = 0; b < BtnNum; ++b) {
      m_buttons[static_cast<size_t>(b)] = nodes[static_cast<size_t>(b)];
      m_listeners[static_cast<size_t>(b)] = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(
          Corvane::Menu::Button::Utility::createAndAddEventListener(
              *nodes[static_cast<size_t>(b)], [this, b](tovix2d::Node& node) { onButton(static_cast<eButton>(b), node); }));
      // Listeners start disabled, so no button answers before setMonsterInfo has filled the plate.
      m_listeners[static_cast<size_t>(b)]->setDisable(true, kAllBits);
    }
    setVisible(false);
  }

  void updateCallback(float /*dt*/) override {
    // Waiting for the tapped node's running actions lets the press animation play out before the
    // plate vanishes; the owner's callback has already run by then.
    if (m_pressed != nullptr && m_pressed->getNumberOfRunningActions() == 0) {
      m_pressed = nullptr;
      setVisible(false);
    }
  }

  // With uid 0 the contents and button states stay as they were. Otherwise level and sex decide:
  // at level 12, sex 2 and Father withheld, the mother, parent and close buttons work; at level 9
  // just close does.
  void setMonsterInfo(unsigned uid, const eParentType* withheld) override {
    setVisible(true);
    if (uid == 0) return;
    const MONSTER_INFO monster = ::refOfThrow<MONSTER_INFO>(SynGame_GetMonsterInfo(uid), "SynGame_GetMonsterInfo(uid)",
                                                            "Classes/Corvane/Coupling/Menu/Coupling/ParentDetail", 346,
                                                            "setMonsterInfo");
    showMonster(monster);
    if (monster.prm.level < kMasterLevel) {
      for (eButton b : {BtnFather, BtnMother, BtnParent}) setButton(b, false);
    } else {
      // Sex 1 cannot be a father and sex 0 cannot be a mother; sex 2 passes both tests and is held
      // back just by the withheld side.
      const bool noFather = (withheld != nullptr && *withheld == Father) || monster.sex == 1;
      const bool noMother = (withheld != nullptr && *withheld == Mother) || monster.sex == 0;
      setButton(BtnFather, !noFather);
      setButton(BtnMother, !noMother);
      setButton(BtnParent, true);
    }
    setButton(BtnClose, true);
  }

  void setMonsterInfo(const MONSTER_INFO& monster) override {
    setVisible(true);
    showMonster(monster);
    setButton(BtnClose, true);
    setButton(BtnParent, false);
  }

  // Hides at once and does not run the close callback, so the owner can call it from its own
  // handlers without being called back.
  void close() override {
    setVisible(false);
    for (auto& l : m_listeners) l->setDisable(true, kAllBits);
  }

  void setButtonSet(bool second, bool makeParent) override {
    Tovix2dEx::child(*this, "node_button_set").setVisible(!second);
    tovix2d::Node& set = Tovix2dEx::child(*this, "node_button_set02");
    set.setVisible(second);
    // The caption is changed one way: a later call with makeParent false leaves the sprite as it
    // is.
    if (makeParent) Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(set, "spr_txt_parent"), "btn_txt_make_parent.png");
  }

  void setCloseCallback(std::function<void()> callback) override { m_onClose = std::move(callback); }
  void setSelectCallback(std::function<void(eParentType)> callback) override { m_onSelect = std::move(callback); }
  void setParentCallback(std::function<void()> callback) override { m_onParent = std::move(callback); }

private:
  void showMonster(const MONSTER_INFO& m) {
    // The HP and MP maxima come from the converted parameters, while the level is read from the
    // record itself.
    MONSTER_PARAM shown{};
    Corvane::Menu::Utils::convertShowMonsterParameter(m, shown, true);
    Corvane::Menu::Utils::setLevelLabel(Tovix2dEx::child(*this, "lab_level_value"), m.prm.level);
    Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "lab_hp_value"), shown.hpmax);
    Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "lab_mp_value"), shown.mpmax);
    m_rank->setup(m);
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_name").setString(ownName(m));
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_icon_family_01"),
                            Corvane::Menu::Utils::getMNSTypeIconPath(m.kind));
    m_plate->setKind(m.kind, &m, false, false);
    for (int i = 0; i < kSkillRows; ++i) {
      StatusSkillName& row = *m_skills[static_cast<size_t>(i)];
      // Id 0 marks an empty skill entry. The row is hidden, as it may still show a skill of the
      // monster displayed before.
      if (m.skill[i].id == 0) {
        row.setVisible(false);
      } else {
        row.show(m.skill[i]);
      }
    }
    showCrest(m.optional_feat.crest_id);
  }

  void showCrest(int crest) {
    tovix2d::Node& stone = Tovix2dEx::child(*this, "spr_magic_stone_01");
    tovix2d::Node& text = Tovix2dEx::child(*this, "lab_magic_stone");
    // A crest id below the first crest (from a damaged save) has no text: shown as no crest.
    const int category = crest >= kFirstCrest ? Item_GetCategory1(crest) : -1;
    // The range check comes before the cast to the icon enum. Category -1, or one past the last
    // icon, hides both stone and text.
    const bool shown = category >= 0 && category < static_cast<int>(Corvane::Menu::Utils::Icon::eStoneFiles::Num);
    stone.setVisible(shown);
    text.setVisible(shown);
    if (!shown) return;
    Ui::Utils::changeSprite(
        Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_magic_stone_01"),
        Corvane::Menu::Utils::Icon::getStoneName(static_cast<Corvane::Menu::Utils::Icon::eStoneFiles>(category)));
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_magic_stone")
        .setString(Ui::Utils::message(4, 84, static_cast<uint16_t>(crestText(crest))));
  }

  void setButton(eButton b, bool on) {
    // Touch and look change together, so a greyed button never answers and a bright one does.
    m_listeners[static_cast<size_t>(b)]->setDisable(!on, kAllBits);
    Corvane::Menu::Utils::setGrayOutNode(*m_buttons[static_cast<size_t>(b)], !on);
  }

  void onButton(eButton b, tovix2d::Node& node) {
    // All four listeners are locked before the callback runs, so a second tap during the press
    // animation cannot report another choice.
    for (auto& l : m_listeners) l->setDisable(true, kAllBits);
    m_pressed = &node;
    switch (b) {
      case BtnFather:
      case BtnMother:
        Corvane::Menu::Se::playDecide();
        if (m_onSelect) m_onSelect(b == BtnFather ? Father : Mother);
        break;
      case BtnClose:
        Corvane::Menu::Se::playClose();
        if (m_onClose) m_onClose();
        break;
      default:
        Corvane::Menu::Se::playDecide();
        if (m_onParent) m_onParent();
        break;
    }
  }

  InitializationParameter m_parameter;
  std::array<tovix2d::RefPtr<StatusSkillName>, kSkillRows> m_skills;
  tovix2d::RefPtr<Corvane::Menu::MonsterStatus::Rank> m_rank;
  tovix2d::RefPtr<Corvane::Menu::MonsterPlateFixedSize> m_plate;
  // Plain pointers into the scene's node tree, set once in initializeCallback and indexed by
  // eButton.
  std::array<tovix2d::Node*, BtnNum> m_buttons{};
  // Held: a clean-up of the scene may drop the listeners first.
  std::array<tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>, BtnNum> m_listeners{};
  std::function<void()> m_onClose;
  std::function<void(eParentType)> m_onSelect;
  std::function<void()> m_onParent;
  // Set from a tap until updateCallback hides the plate; null means no hiding is pending.
  tovix2d::Node* m_pressed = nullptr;
};

}  // namespace

tovix2d::RefPtr<ParentDetail> ParentDetail::create(InitializationParameter parameter) {
  return Tovix2dEx::createNode<ParentDetailImpl, ParentDetail>(std::move(parameter));
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
