/*
 * Checks the plate that shows one monster as a possible parent: its labels and skill rows, the
 * state of its buttons, and the callback a tap reaches. A test writes a record into the save data,
 * hands its uid to the plate, then reads child nodes by name or taps them. The record has to be in
 * place before the plate is filled, because the plate looks the uid up at that moment. Taps report
 * into one shared list, so its content shows both which button answered and that no other did.
 */
#include "Corvane/Coupling/Menu/Coupling/ParentDetail.h"

#include <optional>
#include <string>
#include <vector>

#include "BreedingScreenFixture.h"
#include "Corvane/Field/Menu/Skill/Helper.h"
#include "Corvane/Menu/Utils.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Coupling::Menu::Coupling::eParentType;
using Corvane::Coupling::Menu::Coupling::ParentDetail;

// The parent selection's scene, whose plate node the parent detail is built on.
class BreedScene final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/mix/kz_menu_breed.ccreator"; }
  // The plate wraps a node that already lives in this scene and runs on the scene's animation
  // manager, so the scene has to be created first.
  InitializationParameter plate() { return {Tovix2dEx::child(*this, "prefab_win_parents_detail"), *animationManager()}; }
};

// The values index the name table in button(), so a new one needs its node name at the same
// position. Father and Mother here are not the eParentType values of the same name, which is why
// those are written out in full in the tests.
enum Button { Father, Mother, Close, Parent };

class ParentDetailTest : public BreedingScreenTest {
protected:
  void SetUp() override {
    BreedingScreenTest::SetUp();
    ASSERT_TRUE(Skill_ReadSkillTblData());
    m_scene = Tovix2dEx::createNode<BreedScene, BreedScene>();
    // Where a menu stands its scene: at the middle of the screen.
    m_scene->setPosition(375, 667);
    scene->addChild(m_scene.get());
    m_plate = ParentDetail::create(m_scene->plate());
    m_plate->setCloseCallback([this] { m_heard.push_back(Close); });
    // One callback serves two buttons and tells them apart by its argument, which is turned back
    // into the test's own Button here.
    m_plate->setSelectCallback([this](eParentType t) { m_heard.push_back(t == Corvane::Coupling::Menu::Coupling::Father ? Father : Mother); });
    m_plate->setParentCallback([this] { m_heard.push_back(Parent); });
  }
  void TearDown() override {
    // The plate goes before the scene whose node it was built on.
    m_plate = nullptr;
    m_scene->removeFromParent();
    m_scene = nullptr;
    // Wipes places 0 to 3, so a test that keeps a monster in a higher place has to raise this
    // bound.
    for (int i = 0; i < 4; ++i) SynGame_GetSaveData()->monster[i] = MONSTER_INFO{};
    Skill_ReleaseSkillTblData();
    BreedingScreenTest::TearDown();
  }

  // A kept monster in save place `place`, uid 100 + place.
  MONSTER_INFO& keep(int place, int sex, int level, std::vector<int> skills = {1}) {
    // The returned reference is the live record, so a test can go on editing it until it fills the
    // plate.
    MONSTER_INFO& m = SynGame_GetSaveData()->monster[place];
    // Reset first, so a place used again in a loop carries over no crest, name or skill from the
    // round before.
    m = MONSTER_INFO{};
    m.uid = static_cast<uint32_t>(100 + place);
    m.kind = 1;
    m.step = 1;
    m.sex = static_cast<uint8_t>(sex);
    m.prm.level = static_cast<uint8_t>(level);
    // Entry i goes to slot i, so an id of 0 makes a gap: {1, 0, 3} leaves slot 1 without a skill.
    // The list may not be longer than the record's skill array.
    for (size_t i = 0; i < skills.size(); ++i) {
      m.skill[i].id = static_cast<uint16_t>(skills[i]);
      m.skill[i].value = 5;
    }
    return m;
  }
  tovix2d::Node& button(Button b) {
    static const char* const names[] = {"node_btn_father", "node_btn_mother", "node_btn_close", "node_btn_parent"};
    return Tovix2dEx::child(*m_plate, names[b]);
  }
  bool grey(Button b) { return button(b).getColor() == Corvane::Menu::Utils::kColorGray; }
  // Whether a tap on that button reaches its callback, with the plate filled afresh.
  bool answers(unsigned uid, const eParentType* withheld, Button b) {
    // Filling again brings back a plate that an earlier tap has hidden.
    m_plate->setMonsterInfo(uid, withheld);
    // True brings up the set with close and parent, false the one with father and mother; the
    // button has to be in the shown set to be tapped.
    m_plate->setButtonSet(b == Close || b == Parent, false);
    m_heard.clear();
    tapNode(button(b));
    // Lets the press play out, so the next call starts from a plate at rest.
    frames(30);
    // Holds only when exactly one callback ran and it was b's; a wrong or a second one counts as
    // no answer.
    return m_heard == std::vector<Button>{b};
  }
  tovix2d::Label& label(const char* name) { return Tovix2dEx::child<tovix2d::Label>(*m_plate, name); }

  tovix2d::RefPtr<BreedScene> m_scene;
  tovix2d::RefPtr<ParentDetail> m_plate;
  std::vector<Button> m_heard;
};

TEST_F(ParentDetailTest, ButtonsFollowLevelSexAndTheWithheldSide) {
  // The withheld side is passed by pointer, with nullptr for neither, so both values need an
  // address.
  const eParentType father = Corvane::Coupling::Menu::Coupling::Father;
  const eParentType mother = Corvane::Coupling::Menu::Coupling::Mother;
  struct Case {
    int sex, level;
    const eParentType* withheld;
    bool father, mother, parent;
  };
  // Father is offered for sex 0 or 2 and mother for 1 or 2, from level 10 on and unless that side
  // is withheld. Parent depends on the level alone: sex 0 at level 99 with father withheld has
  // neither side left, yet parent still answers.
  const Case cases[] = {
      {0, 9, nullptr, false, false, false}, {2, 9, nullptr, false, false, false},
      {0, 10, nullptr, true, false, true},  {1, 10, nullptr, false, true, true},
      {2, 10, nullptr, true, true, true},   {2, 10, &father, false, true, true},
      {2, 10, &mother, true, false, true},  {0, 99, &father, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("sex " + std::to_string(c.sex) + " level " + std::to_string(c.level) +
                 (c.withheld ? " withheld " + std::to_string(*c.withheld) : ""));
    const unsigned uid = keep(0, c.sex, c.level).uid;
    EXPECT_EQ(answers(uid, c.withheld, Father), c.father);
    EXPECT_EQ(answers(uid, c.withheld, Mother), c.mother);
    EXPECT_EQ(answers(uid, c.withheld, Parent), c.parent);
    EXPECT_TRUE(answers(uid, c.withheld, Close)) << "close always works";
    // Filled once more because the last answers() call ended with a tap; the colours are read from
    // a fresh state.
    m_plate->setMonsterInfo(uid, c.withheld);
    EXPECT_EQ(grey(Father), !c.father);
    EXPECT_EQ(grey(Mother), !c.mother);
    EXPECT_EQ(grey(Parent), !c.parent);
    EXPECT_FALSE(grey(Close));
  }
}

TEST_F(ParentDetailTest, ATapHidesThePlateOnceItsPressIsOverAndCloseDisablesAll) {
  const unsigned uid = keep(0, 2, 20).uid;
  m_plate->setMonsterInfo(uid, nullptr);
  EXPECT_TRUE(m_plate->isVisible());
  tapNode(button(Father));
  EXPECT_EQ(m_heard, std::vector<Button>{Father});
  // The callback has already come by now, while the plate goes only after the press has played
  // out.
  frames(30);
  EXPECT_FALSE(m_plate->isVisible());
  m_plate->setMonsterInfo(uid, nullptr);
  m_plate->close();
  EXPECT_FALSE(m_plate->isVisible());
  // Shown by force, so the silence below comes from the disabled buttons and not from a hidden
  // plate.
  m_plate->setVisible(true);
  m_heard.clear();
  for (Button b : {Father, Mother}) tapNode(button(b));
  m_plate->setButtonSet(true, false);
  for (Button b : {Close, Parent}) tapNode(button(b));
  EXPECT_TRUE(m_heard.empty());
}

TEST_F(ParentDetailTest, UidZeroOnlyShowsAndAMissingMonsterIsAnError) {
  m_plate->setMonsterInfo(0, nullptr);
  EXPECT_TRUE(m_plate->isVisible());
  tapNode(button(Father));
  EXPECT_TRUE(m_heard.empty()) << "nothing was filled, so nothing is offered";
  try {
    // No kept record has this uid, so the lookup throws. The catch also checks the text, which
    // names the failed call.
    m_plate->setMonsterInfo(4242, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("SynGame_GetMonsterInfo(uid)"), std::string::npos) << e.what();
  }
}

TEST_F(ParentDetailTest, ARecordCanBeClosedNotReleased) {
  const MONSTER_INFO partner = keep(1, 1, 30);
  m_plate->setMonsterInfo(keep(0, 0, 30).uid, nullptr);  // father on, mother off
  // This overload takes the record itself instead of a uid. It greys parent and leaves father and
  // mother as the male filled just before had set them.
  m_plate->setMonsterInfo(partner);
  EXPECT_TRUE(grey(Parent));
  EXPECT_FALSE(grey(Close));
  EXPECT_FALSE(grey(Father)) << "the father and mother buttons keep their state";
  EXPECT_TRUE(grey(Mother));
  m_plate->setButtonSet(true, false);
  tapNode(button(Parent));
  EXPECT_TRUE(m_heard.empty());
  tapNode(button(Close));
  EXPECT_EQ(m_heard, std::vector<Button>{Close});
}

TEST_F(ParentDetailTest, StatusNameAndSkillRows) {
  MONSTER_INFO& m = keep(0, 0, 12, {1, 0, 3});
  const unsigned char name[] = {'R', 'u', 'f', 'u', 's', 0};
  std::memcpy(m.name, name, sizeof(name));
  m_plate->setMonsterInfo(m.uid, nullptr);
  EXPECT_EQ(label("lab_level_value").getString(), "12");
  EXPECT_EQ(label("lab_name").getString(), Corvane::Ui::Utils::mesToUtf8(name));
  // The plate shows converted values, so the expected HP and MP go through the same conversion
  // instead of coming straight from m.prm.
  MONSTER_PARAM shown{};
  Corvane::Menu::Utils::convertShowMonsterParameter(m, shown, true);
  EXPECT_EQ(label("lab_hp_value").getString(), std::to_string(shown.hpmax));
  EXPECT_EQ(label("lab_mp_value").getString(), std::to_string(shown.mpmax));
  // A slot with id 0 hides its row even with skills after it.
  const bool visible[] = {true, false, true, false, false, false};
  for (int n = 1; n <= 6; ++n) {
    char row[32];
    // Rows count from 01 and slots from 0: row 02 stands for slot 1, whose id is 0. Rows 04 to 06
    // hide because keep() left their ids at 0.
    std::snprintf(row, sizeof(row), "prefab_list_skill_%02d", n);
    EXPECT_EQ(Tovix2dEx::child(*m_plate, row).isVisible(), visible[n - 1]) << row;
  }
  tovix2d::Node& first = Tovix2dEx::child(*m_plate, "prefab_list_skill_01");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(first, "lab_skill_name").getString(), Corvane::Ui::Utils::getSkillName(1));
  // A mastered set shows the mark in place of its points.
  const bool master = Corvane::Field::Menu::Skill::Helper::isSkillMaster(m.skill[0]);
  EXPECT_EQ(Tovix2dEx::child(first, "spr_skill_level").isVisible(), master);
  EXPECT_EQ(Tovix2dEx::child(first, "lab_skill_level").isVisible(), !master);
  if (!master) {
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(first, "lab_skill_level").getString(), "5");
  }
}

// A name that fills its whole field is still read only within it.
TEST_F(ParentDetailTest, ANameWithoutEndStopsAtItsField) {
  MONSTER_INFO& m = keep(0, 0, 12);
  std::memset(m.name, 'A', sizeof(m.name));
  m_plate->setMonsterInfo(m.uid, nullptr);
  // One byte longer than the field, for the closing 0 the field itself lacks. Reading past the
  // field would add bytes of whatever follows it in the record.
  std::vector<unsigned char> ended(sizeof(m.name), 'A');
  ended.push_back(0);
  EXPECT_EQ(label("lab_name").getString(), Corvane::Ui::Utils::mesToUtf8(ended.data()));
}

TEST_F(ParentDetailTest, CrestTextsRepeatInFivesAndIdsBelowTheFirstHide) {
  struct Case {
    int crest;
    std::optional<int> text;
  };
  // From 601 on the text is (crest - 601) % 5 + 6: 603 gives 2 + 6 = 8, and 606 wraps round to 6
  // again. Ids below 601 have no text, and both icon and label hide.
  const Case cases[] = {{0, std::nullopt}, {601, 6}, {603, 8}, {605, 10}, {606, 6}, {608, 8}, {600, std::nullopt}, {5, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crest);
    MONSTER_INFO& m = keep(0, 0, 12);
    m.optional_feat.crest_id = static_cast<uint16_t>(c.crest);
    m_plate->setMonsterInfo(m.uid, nullptr);
    EXPECT_EQ(Tovix2dEx::child(*m_plate, "spr_magic_stone_01").isVisible(), c.text.has_value());
    EXPECT_EQ(label("lab_magic_stone").isVisible(), c.text.has_value());
    if (c.text) {
      EXPECT_EQ(label("lab_magic_stone").getString(), Corvane::Ui::Utils::message(4, 84, static_cast<uint16_t>(*c.text)));
    }
  }
}

TEST_F(ParentDetailTest, ButtonSetsAndTheMakeParentCaption) {
  m_plate->setButtonSet(false, false);
  EXPECT_TRUE(Tovix2dEx::child(*m_plate, "node_button_set").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(*m_plate, "node_button_set02").isVisible());
  // The second argument asks for the make-parent caption, checked below by its picture.
  m_plate->setButtonSet(true, true);
  EXPECT_FALSE(Tovix2dEx::child(*m_plate, "node_button_set").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(*m_plate, "node_button_set02").isVisible());
  EXPECT_TRUE(shows(Tovix2dEx::child(*m_plate, "spr_txt_parent"), "btn_txt_make_parent.png"));
}

}  // namespace
