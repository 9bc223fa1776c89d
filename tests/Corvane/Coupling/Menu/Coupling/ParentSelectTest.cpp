/*
 * Drives the parent selection screen by touch: plates go from the list into the father and mother
 * slots and back, candidates appear once both are filled, and notices may stand between the chosen
 * child and the sex choice. The tests prepare monsters in the save data, open the screen on a
 * CouplingData the fixture owns, and compare that data with what slots, list and panels show.
 * Records and a partner have to be set before the screen is opened, while changes to the child
 * come after a candidate is chosen. The last test compares a drawn picture with a stored one.
 */
#include "Corvane/Coupling/Menu/Coupling/ParentSelect.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BreedingScreenFixture.h"
#include "Corvane/Coupling/CouplingUtil.h"
#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"
#include "Corvane/Coupling/Menu/Coupling/ChildListWindow.h"
#include "Corvane/Coupling/Menu/Coupling/ParentStatusWindow.h"
#include "Corvane/Coupling/Menu/Coupling/SexSelect.h"
#include "Corvane/Field/Menu/Skill/Allocation.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "GameData/EnmyKind.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/renderer/PngImage.h"
#include "tovix2d/renderer/Renderer.h"
#include "tovix2d/renderer/SoftwareRenderer.h"
#include "TempFolder.h"

namespace {

using Corvane::Coupling::Menu::Coupling::CouplingData;
using Corvane::Coupling::Menu::Coupling::eParentType;
using Corvane::Coupling::Menu::Coupling::ParentSelect;
using Corvane::Coupling::Menu::Coupling::SexSelect;
using Corvane::Menu::MonsterPlate;

constexpr eParentType kFather = Corvane::Coupling::Menu::Coupling::Father;
constexpr eParentType kMother = Corvane::Coupling::Menu::Coupling::Mother;

class ParentSelectTest : public BreedingScreenTest {
protected:
  void SetUp() override {
    BreedingScreenTest::SetUp();
    ASSERT_TRUE(Skill_ReadSkillTblData());
  }
  void TearDown() override {
    // Null when the test has already taken the manager down itself, as the one with the missing
    // partner does.
    if (m_manager != nullptr) {
      // The menus go while m_data and the kept records are still there; m_data lives until the
      // fixture itself is destroyed.
      m_manager->popAll();
      m_manager->removeFromParent();
    }
    m_manager = nullptr;
    for (int i = 0; i < kKept; ++i) SynGame_GetSaveData()->monster[i] = MONSTER_INFO{};
    Skill_ReleaseSkillTblData();
    BreedingScreenTest::TearDown();
  }

  // The number of save places TearDown wipes, so the place given to keep() has to stay below it.
  static constexpr int kKept = 8;
  // Kept monster in place `place`, uid 100 + place.
  MONSTER_INFO& keep(int place, int kind, int sex, int level) {
    MONSTER_INFO& m = SynGame_GetSaveData()->monster[place];
    // Clears what an earlier use of the place left, so crests and other extras have to be set
    // after this call.
    m = MONSTER_INFO{};
    m.uid = static_cast<uint32_t>(100 + place);
    m.kind = static_cast<decltype(m.kind)>(kind);
    m.sex = static_cast<uint8_t>(sex);
    m.prm.level = static_cast<uint8_t>(level);
    m.skill[0].id = 1;
    m.skill[0].value = 5;
    return m;
  }
  // One monster for each case the slots tell apart: one that can only be father, one that can only
  // be mother, two that fit either side, and one a level short of 10. It rewrites places 0 to 4,
  // so a test changes these records after the call and adds its own from place 5 on.
  void keepSample() {
    keep(0, 1, 0, 20);   // 100 male
    keep(1, 11, 1, 20);  // 101 female
    keep(2, 1, 2, 20);   // 102 both
    keep(3, 11, 2, 20);  // 103 both
    keep(4, 1, 0, 9);    // 104 male, too young
  }
  ParentSelect& open() {
    // Data a test has prepared, such as a meeting with a partner, is kept; otherwise the screen
    // starts from empty data.
    if (!m_data) m_data = std::make_unique<CouplingData>();
    m_manager = hudManager();
    m_manager->push(ParentSelect::create(*m_data));
    // Gives the opened screen time to settle before the first touch.
    step(40);
    return screen();
  }
  // Menu 0 is the bottom of the stack, so this finds the parent screen even with another menu open
  // above it. The cast to a reference throws if a different menu stands there.
  ParentSelect& screen() { return dynamic_cast<ParentSelect&>(*m_manager->getMenu(0)); }
  // A frame alone does not update the menu manager, so a test that waits for the screen to react
  // uses this instead of frame().
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      m_manager->update();
    }
  }
  // The shown plate of that monster in the list (an emptied place is hidden).
  MonsterPlate* plateOf(uint32_t uid) {
    MonsterPlate* found = nullptr;
    screen().monsterList().forEachMonsterPlate([&](MonsterPlate& p, int, int) {
      if (p.uid() != uid || !p.isVisible()) return false;
      found = &p;
      return true;
    });
    return found;
  }
  // The place in the list's order of the shown plate of that monster, -1 when none.
  int placeOf(uint32_t uid) {
    int place = 0, found = -1;
    screen().monsterList().forEachMonsterPlate([&](MonsterPlate& p, int, int) {
      if (p.uid() == uid && p.isVisible()) {
        found = place;
        return true;
      }
      // Plates passed on the way are counted even when hidden, so a hole keeps its number and the
      // places behind it do not shift.
      ++place;
      return false;
    });
    return found;
  }
  // A finger drags the list's plate of `uid` onto the node.
  void dragOnto(uint32_t uid, tovix2d::Node& target) {
    MonsterPlate* plate = plateOf(uid);
    // The monster has to be in the list at this moment; one that already sits in a slot is not
    // found. The ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_NE(plate, nullptr) << uid;
    const tovix2d::Vec2 from = middle(plate->touchNode());
    const tovix2d::Vec2 to = middle(target);
    down(1, from);
    frame();
    // Moves in quarters over several frames, as a finger would: from x 100 to 300 it passes 150,
    // 200 and 250 and reaches the target before it lifts.
    for (int k = 1; k <= 4; ++k) {
      move(1, from + (to - from) * (static_cast<float>(k) / 4.0f));
      step();
    }
    up(1, to);
    step(3);
  }
  tovix2d::Node& slot(eParentType side) { return screen().statusWindow(side).nodeTree(); }
  // The mother's plate is looked up only after the father's drop is done, so it is found even if
  // that drop has changed the list.
  void setParents(uint32_t father, uint32_t mother) {
    dragOnto(father, slot(kFather));
    dragOnto(mother, slot(kMother));
  }
  // Both parents set, the first candidate opened and decided.
  void decideFirstCandidate() {
    ASSERT_TRUE(m_data->isSetParents());
    // The panels are 0 for the parent detail, 1 for the candidates and 2 for the detail of the
    // chosen child; the tap below leads from 1 to 2.
    ASSERT_EQ(screen().getPanel(), 1);
    tapNode(screen().childListWindow().icon(0).plate().touchNode());
    step();
    ASSERT_EQ(screen().getPanel(), 2);
  }
  // Which notice follows depends on the child's record and the parents' crests, so a test edits
  // GetChildInfo() between decideFirstCandidate() and this call.
  void decideChild() {
    tapNode(Tovix2dEx::child(screen().childDetail(), "node_btn_decision"));
    step(3);
  }
  // Reads the newest box, so the caller first has to make sure that there is one.
  std::string boxTitle() { return Tovix2dEx::child<tovix2d::Label>(*notices().back(), "lab_index").getString(); }
  std::string boxText() { return Tovix2dEx::child<tovix2d::Label>(*notices().back(), "lab_text").getString(); }

  // Owned here and lent to the screen, so the chosen uids can be read while the screen is open. It
  // may be replaced only once the screen that uses it is popped.
  std::unique_ptr<CouplingData> m_data;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

TEST_F(ParentSelectTest, AMarriageMeetingWithoutPartnerIsAnError) {
  keepSample();
  m_data = std::make_unique<CouplingData>();
  // The meeting is switched on but neither parent slot is given a partner.
  m_data->m_isMarriageMeeting = 1;
  m_manager = hudManager();
  try {
    // Pushing and the first steps are both inside the try, so the error may come from either.
    m_manager->push(ParentSelect::create(*m_data));
    step(5);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    // The text says that no meeting partner has been set.
    EXPECT_NE(std::string(e.what()).find("お見合い相手が設定されていない"), std::string::npos) << e.what();
  }
  // Taken down by hand without popping the menus; with m_manager null, TearDown skips that part.
  m_manager->removeFromParent();
  m_manager = nullptr;
}

TEST_F(ParentSelectTest, APartnerInTheMotherSlotLeavesOnlyFathersToChoose) {
  keepSample();
  m_data = std::make_unique<CouplingData>();
  m_data->m_isMarriageMeeting = 1;
  MONSTER_INFO partner{};
  // Outside the 100 + place range of the kept monsters: this partner exists only as the record
  // handed to the data.
  partner.uid = 900;
  partner.kind = 11;
  partner.sex = 1;
  partner.prm.level = 30;
  m_data->SetMotherInfo(&partner, 900);
  ParentSelect& s = open();
  EXPECT_EQ(plateOf(101), nullptr) << "no female is offered";
  EXPECT_NE(plateOf(100), nullptr);
  EXPECT_NE(plateOf(102), nullptr);
  EXPECT_TRUE(s.statusWindow(kMother).isPartner());
  // A partner is shown from its record, so the window's uid stays 0 although the slot is filled;
  // the record carries the 900.
  EXPECT_EQ(s.statusWindow(kMother).getUid(), 0u);
  EXPECT_EQ(s.statusWindow(kMother).getMonsterInfo().uid, 900u);
  EXPECT_FALSE(Tovix2dEx::child(s.statusWindow(kMother), "node_btn_skill").isVisible());
  // 102 fits either side, so the refusal comes from the partner holding the slot and not from the
  // sex.
  dragOnto(102, slot(kMother));
  EXPECT_EQ(m_data->GetMotherUID(), 900u) << "the partner's slot takes no drop";
  dragOnto(102, slot(kFather));
  EXPECT_EQ(m_data->GetFatherUID(), 102u);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(s, "lab_player").getString(), Corvane::Ui::Utils::message(4, 13, 204));
}

TEST_F(ParentSelectTest, AMaleDroppedOnTheMotherWindowDoesNothingOnTheFatherWindowItTakesTheSlot) {
  keepSample();
  ParentSelect& s = open();
  dragOnto(100, slot(kMother));
  // A refused drop has to leave data, slot window and list unchanged together, or the monster
  // would be lost or shown twice.
  EXPECT_EQ(m_data->GetMotherUID(), 0u);
  EXPECT_EQ(s.statusWindow(kMother).getUid(), 0u);
  EXPECT_NE(plateOf(100), nullptr) << "still in the list";
  dragOnto(100, slot(kFather));
  EXPECT_EQ(m_data->GetFatherUID(), 100u);
  EXPECT_EQ(s.statusWindow(kFather).getUid(), 100u);
  EXPECT_EQ(plateOf(100), nullptr) << "taken out of the list";
  EXPECT_EQ(s.getPanel(), 0) << "one parent: the parent detail side";
}

// With a both-sexes mother the list greys every other both-sexes plate, so the case comes only
// from the parent detail opened before: staged here with the mother put in place directly.
TEST_F(ParentSelectTest, ABothSexesFatherBesideABothSexesMotherSendsHerBack) {
  keepSample();
  ParentSelect& s = open();
  // The tap makes 102 the selected monster while the mother slot is still empty; the father button
  // further down acts on that selection.
  tapNode(plateOf(102)->touchNode());
  step(2);
  ASSERT_EQ(s.getSelectUid(), 102u);
  // These three calls do by hand what a drop does: take the plate out of the list, enter the uid
  // in the data and show the monster in the window. Leaving one out would put the three out of
  // step.
  s.monsterList().removeMonster(*plateOf(103));
  m_data->SetMotherUID(103);
  s.statusWindow(kMother).setMonster(103);
  ASSERT_EQ(plateOf(103), nullptr);
  tapNode(Tovix2dEx::child(s.parentDetail(), "node_btn_father"));
  step(3);
  EXPECT_EQ(m_data->GetFatherUID(), 102u);
  EXPECT_EQ(s.statusWindow(kFather).getUid(), 102u);
  EXPECT_EQ(m_data->GetMotherUID(), 0u);
  EXPECT_EQ(s.statusWindow(kMother).getUid(), 0u);
  EXPECT_NE(plateOf(103), nullptr) << "back in the list";
  EXPECT_EQ(plateOf(102), nullptr);
}

TEST_F(ParentSelectTest, WithABothSexesParentOtherBothSexesPlatesAreGreyedAndRefused) {
  keepSample();
  ParentSelect& s = open();
  dragOnto(103, slot(kMother));
  ASSERT_EQ(m_data->GetMotherUID(), 103u);
  ASSERT_EQ(plateOf(103), nullptr);
  // The father slot is empty and 102 could be a father, so it is refused only because the mother
  // is a both-sexes monster too.
  dragOnto(102, slot(kFather));
  EXPECT_EQ(m_data->GetFatherUID(), 0u);
  EXPECT_EQ(m_data->GetMotherUID(), 103u);
  EXPECT_NE(plateOf(102), nullptr);
  EXPECT_EQ(s.statusWindow(kMother).getUid(), 103u);
}

// The monster that leaves the slot takes the first free place, not the hole the new one leaves.
TEST_F(ParentSelectTest, ADisplacedParentTakesTheFirstFreePlace) {
  keepSample();
  ParentSelect& s = open();
  // Both places are read before anything moves; emptied places still count, so the numbers can be
  // compared afterwards.
  const int male = placeOf(100);
  const int both = placeOf(102);
  ASSERT_GE(both, 0);
  ASSERT_GT(male, both) << "the list shows the latest kept first: the hole 102 leaves comes first";
  dragOnto(100, slot(kFather));
  ASSERT_EQ(m_data->GetFatherUID(), 100u);
  // 100 returns to the list while 102 still fills its own place, so the first hole is the one 100
  // left. Were 102 taken out first, its earlier hole would be the first one and 100 would land
  // there.
  dragOnto(102, slot(kFather));
  EXPECT_EQ(m_data->GetFatherUID(), 102u);
  EXPECT_EQ(s.statusWindow(kFather).getUid(), 102u);
  EXPECT_EQ(placeOf(100), male) << "back in its own hole, not in the one 102 leaves";
  EXPECT_EQ(placeOf(102), -1);
}

TEST_F(ParentSelectTest, AParentDraggedBackIntoTheListLeavesItsSlot) {
  keepSample();
  ParentSelect& s = open();
  dragOnto(100, slot(kFather));
  ASSERT_EQ(m_data->GetFatherUID(), 100u);
  // dragOnto() looks for the plate in the list, so a drag that starts at a slot is spelled out
  // here.
  const tovix2d::Vec2 from = middle(s.statusWindow(kFather).plate().touchNode());
  const tovix2d::Vec2 to = middle(Tovix2dEx::child(s.monsterList(), "spr_win_flame"));
  down(1, from);
  frame();
  for (int k = 1; k <= 4; ++k) {
    move(1, from + (to - from) * (static_cast<float>(k) / 4.0f));
    step();
  }
  up(1, to);
  step(3);
  EXPECT_EQ(m_data->GetFatherUID(), 0u);
  EXPECT_EQ(s.statusWindow(kFather).getUid(), 0u);
  EXPECT_NE(plateOf(100), nullptr) << "back in the list";
  EXPECT_EQ(s.getPanel(), 0);
}

TEST_F(ParentSelectTest, TheSkillButtonOfAFilledSlotOpensItsSkillPoints) {
  keepSample();
  ParentSelect& s = open();
  dragOnto(100, slot(kFather));
  tapNode(Tovix2dEx::child(s.statusWindow(kFather), "node_btn_skill"));
  step(3);
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  // The menu above the screen is number 1. The cast gives null for another type, so the next check
  // proves which menu was opened.
  auto* allocation = dynamic_cast<Corvane::Field::Menu::Skill::Allocation*>(m_manager->getMenu(1));
  ASSERT_NE(allocation, nullptr);
  EXPECT_EQ(allocation->getMonsterInfo().uid, 100u);
}

TEST_F(ParentSelectTest, ALongPressOnAListPlateOpensItsStatusATapDoesNot) {
  keepSample();
  open();
  tapNode(plateOf(101)->touchNode());
  step(3);
  ASSERT_EQ(m_manager->getMenuCount(), 1) << "a short tap is no long press";
  const tovix2d::Vec2 p = middle(plateOf(101)->touchNode());
  down(1, p);
  // Held for 60 frames without moving, which counts as a long press where the short tap before did
  // not.
  step(60);
  up(1, p);
  step(3);
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  auto* status = dynamic_cast<Corvane::Menu::Window::TitleAndMonsterStatus*>(m_manager->getMenu(1));
  ASSERT_NE(status, nullptr);
  // The parent screen takes no input while the status lies over it.
  EXPECT_FALSE(screen().isEnable());
}

TEST_F(ParentSelectTest, AYoungMonsterIsGreyedAndCannotBeDraggedButCanBeShown) {
  keepSample();
  ParentSelect& s = open();
  MonsterPlate* young = plateOf(104);
  ASSERT_NE(young, nullptr);
  EXPECT_FALSE(young->isEnableDrag());
  // Still held once the plates are refreshed by a mother taking her slot.
  dragOnto(101, slot(kMother));
  ASSERT_EQ(m_data->GetMotherUID(), 101u);
  ASSERT_NE(plateOf(104), nullptr);
  EXPECT_FALSE(plateOf(104)->isEnableDrag());
  // The father slot is still empty and 104 is male, so only the level of 9 can hold him back.
  dragOnto(104, slot(kFather));
  EXPECT_EQ(m_data->GetFatherUID(), 0u);
  tapNode(plateOf(104)->touchNode());
  step(2);
  EXPECT_EQ(s.getSelectUid(), 104u);
  EXPECT_TRUE(s.parentDetail().isVisible());
}

TEST_F(ParentSelectTest, BothParentsShowTheCandidatesAndALowPlusGoesStraightToTheSexChoice) {
  keepSample();
  ParentSelect& s = open();
  setParents(100, 101);
  EXPECT_EQ(s.getPanel(), 1);
  EXPECT_TRUE(s.childListWindow().isVisible());
  EXPECT_TRUE(s.childListWindow().icon(0).isVisible());
  decideFirstCandidate();
  // The highest plus that brings no notice; 25 would bring the first one.
  m_data->GetChildInfo()->couple_plus = 24;
  decideChild();
  step(10);
  EXPECT_TRUE(notices().empty()) << "no crest, plus below 25, not rank 9: no box";
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<SexSelect*>(m_manager->getMenu(1)), nullptr);
}

TEST_F(ParentSelectTest, ACrestOnlyOnTheMotherIsNamedAndNoCancelsBackToTheChild) {
  keepSample();
  // Place 1 is uid 101, the mother. Set after keepSample(), which would wipe it, and before the
  // screen is opened.
  SynGame_GetSaveData()->monster[1].optional_feat.crest_id = 603;
  ParentSelect& s = open();
  setParents(100, 101);
  decideFirstCandidate();
  decideChild();
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(boxTitle(), Corvane::Ui::Utils::message(4, 84, 5));
  EXPECT_NE(boxText().find(Corvane::Ui::Utils::message(4, 84, 3)), std::string::npos) << boxText();
  // No on the crest box calls the decision off: no further menu opens and the child detail is
  // shown again.
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_no"));
  step(10);
  EXPECT_EQ(m_manager->getMenuCount(), 1);
  EXPECT_EQ(s.getPanel(), 2) << "back on the child detail";
}

TEST_F(ParentSelectTest, ANewStrainAnsweredNoWithoutDrawbackGoesToTheSexChoice) {
  keepSample();
  open();
  setParents(100, 101);
  decideFirstCandidate();
  MONSTER_INFO& child = *m_data->GetChildInfo();
  // With this step and plus the sample child comes out at rank 9, which brings up the new strain
  // box. A plus of 0 also keeps the plus notice away.
  child.step = 1;
  child.couple_plus = 0;
  ASSERT_EQ(EnmyKind_GetRank(child.kind, child.step, child.couple_plus), 9);
  // The check gets a pointer to a copy, so it cannot change the child the screen is about to use.
  MONSTER_INFO probe = child;
  ASSERT_FALSE(CouplingUtil::DEMERIT::CheckDemerit(&probe)) << "the sample child brings no drawback";
  decideChild();
  step(2);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(boxTitle(), Corvane::Ui::Utils::message(4, 13, 70));
  // No does not cancel here, unlike on the crest box: for a child without drawback it leads on to
  // the sex choice.
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_no"));
  step(10);
  EXPECT_TRUE(notices().empty());
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<SexSelect*>(m_manager->getMenu(1)), nullptr);
}

TEST_F(ParentSelectTest, APlusOf25NamesOneTrait) {
  keepSample();
  open();
  setParents(100, 101);
  decideFirstCandidate();
  // The lowest plus that brings the trait notice.
  m_data->GetChildInfo()->couple_plus = 25;
  decideChild();
  step(2);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(boxTitle(), Corvane::Ui::Utils::message(4, 13, 84));
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::mesToUtf8(GetMessageStartPoint(4, 13, 85)));
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_decision"));
  step(10);
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<SexSelect*>(m_manager->getMenu(1)), nullptr);
}

TEST_F(ParentSelectTest, APlusOf50UsesTheTwoTraitText) {
  keepSample();
  open();
  setParents(100, 101);
  decideFirstCandidate();
  // The lowest plus for the text with two traits; 49 still uses the one before.
  m_data->GetChildInfo()->couple_plus = 50;
  decideChild();
  step(2);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(boxTitle(), Corvane::Ui::Utils::message(4, 13, 84));
  EXPECT_EQ(boxText(), Corvane::Ui::Utils::mesToUtf8(GetMessageStartPoint(4, 13, 86)));
}

// The notice's text and the trait names it is given follow the child's plus value.
TEST_F(ParentSelectTest, ThePlusNoticeNamesTheTraitsThePlusReaches) {
  struct Row {
    int plus;
    int body;
    int names;
  };
  // The rows stand at the limits: 25 and 49 give text 85 with one name, 50 and 99 give 86 with
  // two, and 100 gives 87 with three.
  for (const Row& row : {Row{25, 85, 1}, Row{49, 85, 1}, Row{50, 86, 2}, Row{99, 86, 2}, Row{100, 87, 3}}) {
    SCOPED_TRACE(row.plus);
    keepSample();
    // Each row starts from new data. The screen that used the old data was popped at the end of
    // the round before, so that order has to stay.
    m_data.reset();
    open();
    setParents(100, 101);
    decideFirstCandidate();
    MONSTER_INFO& child = *m_data->GetChildInfo();
    child.kind = 15;  // a sample kind with all three plus traits
    child.couple_plus = static_cast<decltype(child.couple_plus)>(row.plus);
    const ENMYKINDTBL_STRC* kind = EnmyKind_GetEnmyKindInfo(EnmyKind_GetKindToPersonalityKind(child.kind));
    // The product is non-zero only if all three traits are set, and without them the names could
    // not be told apart below.
    ASSERT_NE(kind->feat[5] * kind->feat[6] * kind->feat[7], 0) << "kind 15 teaches three plus traits";
    // Emptied so that a name left by an earlier row cannot pass for one given in this round.
    ClearMcrMesBuf();
    decideChild();
    step(2);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(boxText(), Corvane::Ui::Utils::mesToUtf8(GetMessageStartPoint(4, 13, static_cast<unsigned short>(row.body))));
    for (int k = 0; k < 3; ++k) {
      const unsigned char* name = GetMessageStartPoint(8, 0, static_cast<unsigned short>(kind->feat[5 + k]));
      // The name of trait k is expected at byte 32 * (k + 1), so at 32, 64 and 96; the first 32
      // bytes are not looked at. Only the MsgLen(name) bytes are compared.
      const bool given = std::memcmp(GetMcrMesBuf() + 32 * (k + 1), name, MsgLen(name)) == 0;
      // Checks absence as well: a plus of 25 must give true, false, false.
      EXPECT_EQ(given, k < row.names) << "trait " << k;
    }
    tapNode(Tovix2dEx::child(*notices().back(), "node_btn_decision"));
    step(10);
    // Closes the sex choice and the parent screen, so the next row can open its own.
    m_manager->popAll();
    step(10);
  }
}

// A taken slot refuses every other monster of its sex until it is freed.
TEST_F(ParentSelectTest, ATakenSlotRefusesOthersOfItsSex) {
  keepSample();
  keep(5, 11, 1, 20);  // 105 a second female
  keep(6, 1, 0, 20);   // 106 a second male
  open();
  setParents(100, 101);
  // Both slots are full here and the newcomers have the same sex as the parents. This differs from
  // the both-sexes 102, which takes over a filled father slot while the mother slot is empty.
  dragOnto(105, slot(kMother));
  dragOnto(106, slot(kFather));
  EXPECT_EQ(m_data->GetMotherUID(), 101u);
  EXPECT_EQ(m_data->GetFatherUID(), 100u);
  EXPECT_NE(plateOf(105), nullptr);
  EXPECT_NE(plateOf(106), nullptr);
}

// The picture of the screen with two parents and their candidates, against the kept one
// (CORVANE_UPDATE_GOLDEN=1 writes it instead).
TEST_F(ParentSelectTest, ShownWithTwoParentsAndTheirCandidates) {
  keepSample();
  // The software renderer draws from what the renderer has recorded, so recording has to be on
  // before the frame to be drawn and stay on until render() is done.
  director->getRenderer()->setRecording(true);
  ParentSelect& s = open();
  setParents(100, 101);
  // Lets the change to the candidates come to rest, so that the picture does not catch it half
  // way.
  step(40);
  ASSERT_EQ(s.getPanel(), 1);
  tovix2d::SoftwareRenderer drawing;
  std::vector<std::string> warnings;
  drawing.setWarningHandler([&warnings](const std::string& w) { warnings.push_back(w); });
  frame();
  drawing.render(*director->getRenderer(), *view);
  director->getRenderer()->setRecording(false);
  const tovix2d::Image& actual = drawing.frame();
  const std::filesystem::path golden = std::filesystem::path(CORVANE_GOLDEN_DIR) / "parent_select_two_parents.png";
  const char* update = std::getenv("CORVANE_UPDATE_GOLDEN");
  // Only the exact value 1 rewrites the stored picture; the test then returns without comparing
  // anything.
  if (update != nullptr && std::string(update) == "1") {
    std::string error;
    ASSERT_TRUE(tovix2d::PngImage::writeFile(golden.string(), actual, &error)) << error;
    return;
  }
  tovix2d::Image expected;
  std::string error;
  ASSERT_TRUE(tovix2d::PngImage::readFile(golden.string(), false, expected, &error)) << golden << ": " << error;
  // The sizes have to agree first, because the loop reads both pictures at the same x and y.
  ASSERT_EQ(expected.width, actual.width);
  ASSERT_EQ(expected.height, actual.height);
  // Counts pixels, not channels: the first channel that is off by more than 2 counts the pixel and
  // ends its check. A value of 120 against 122 passes, 120 against 123 does not.
  int off = 0;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      for (int k = 0; k < 4; ++k) {
        if (std::abs(static_cast<int>(actual.at(x, y)[k]) - static_cast<int>(expected.at(x, y)[k])) > 2) {
          ++off;
          break;
        }
      }
    }
  }
  // A single pixel over the limit fails the test.
  if (off > 0) {
    // Kept for a look after the run, in a folder no other run writes.
    const auto seen = corvane_test::makeTempFolder("drawn") / "parent_select_two_parents.actual.png";
    tovix2d::PngImage::writeFile(seen.string(), actual, nullptr);
    ADD_FAILURE() << off << " pixels differ by more than 2; drawn picture in " << seen;
  }
}

}  // namespace
