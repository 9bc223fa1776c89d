/*
 * Exercises the trait-exchange screen, where one child trait is swapped for one offered by a
 * parent. The fixture pushes the screen onto a menu manager, ticks rows through their button
 * callbacks and steps frames and manager together, so that boxes and follow-up menus can appear.
 * Expected lists come from the game's own trait builder and are compared with the rows, their
 * source marks and their availability. Ticking one row in both lists leads to message boxes, whose
 * answer either opens the sex choice or clears the swap. Tests that open several screens detach
 * the old manager before making a new record.
 */
#include "Corvane/Coupling/Menu/Coupling/ChangeCharacteristics.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BreedingScreenFixture.h"
#include "Corvane/Coupling/Menu/Coupling/SexSelect.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "GameData/Feat.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Coupling::Menu::Coupling::ChangeCharacteristics;
using Corvane::Coupling::Menu::Coupling::CouplingData;
using Corvane::Coupling::Menu::Coupling::SexSelect;
using Corvane::Menu::Choice::Item::TwoTap;

// Builds the reference list for a monster with the game's own function. The low 16 bits of its
// result are the count, which is capped at FEAT::kCount so the loop stays inside the array, and
// zero ids are dropped. The optional traits may be null, as in the call for the child.
std::vector<uint16_t> traitsOf(const MONSTER_INFO& m, const OPTIONAL_FEAT* o) {
  FEAT list{};
  const int n = Feat_SetMasterFeature_Coupling(m.kind, m.step, m.couple_plus, o, &list) & 0xFFFF;
  std::vector<uint16_t> out;
  for (int i = 0; i < n && i < FEAT::kCount; ++i) {
    if (list.id[i] != 0) out.push_back(list.id[i]);
  }
  return out;
}
// Trait 0 stands for no trait, so it is ruled out before the size check is asked.
bool isSize(int t) { return t != 0 && CheckSizeFeat(t) != 0; }

class ChangeCharacteristicsTest : public BreedingScreenTest {
protected:
  // Detaches the manager, and its menus with it, before the base class frees the record they were
  // opened on.
  void TearDown() override {
    if (m_manager != nullptr) m_manager->removeFromParent();
    m_manager = nullptr;
    BreedingScreenTest::TearDown();
  }
  // Overwrites m_manager, so a test that opens again must first remove the old manager from its
  // layer, or it would stay there. The 30 steps let the pushed menu come up before the first
  // access.
  ChangeCharacteristics& open(CouplingData& data) {
    m_manager = hudManager();
    m_manager->push(ChangeCharacteristics::create(data));
    step(30);
    return screen();
  }
  // Index 0 is the bottom menu, so this still finds the trait screen after the sex choice has been
  // pushed at index 1. The reference cast throws if another type sits there.
  ChangeCharacteristics& screen() { return dynamic_cast<ChangeCharacteristics&>(*m_manager->getMenu(0)); }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      m_manager->update();
    }
  }
  Corvane::Menu::List::RadioButton& list(bool child) { return child ? *screen().getChildList() : *screen().getParentList(); }
  TwoTap& row(bool child, uint32_t i) { return dynamic_cast<TwoTap&>(*list(child).getItems().at(i)); }
  size_t rows(bool child) { return list(child).getItems().size(); }
  // Selects the row, then taps its shown button, as a finger does.
  void tick(bool child, uint32_t i) {
    list(child).select(i, true);
    // The button depends on the present state: an unticked row gets Decision and a ticked one
    // Cancel. Calling tick() twice on the same row therefore ticks and then unticks it, unless the
    // screen refuses.
    const TwoTap::eBTN b = row(child, i).isVisible(TwoTap::CheckMark) ? TwoTap::Cancel : TwoTap::Decision;
    row(child, i).getButtonInfo(b).button->onTap({b});
  }
  bool ticked(bool child, uint32_t i) { return row(child, i).isVisible(TwoTap::CheckMark); }
  // Gives the first child row that is, or is not, a size trait, and -1 when there is none. Callers
  // assert the result before casting it to unsigned, where -1 would become a huge index.
  int firstChildRow(bool size) {
    for (uint32_t i = 0; i < rows(true); ++i) {
      if (isSize(screen().childTrait(i)) == size) return static_cast<int>(i);
    }
    return -1;
  }
  // The sample pair of kinds 1 and 11 and its first candidate.
  CouplingData& traitPair() { return pair({1}, {3}); }

  // The sample pair with the father, mother and child of these kinds instead.
  CouplingData& kinds(int father, int mother, int child, uint16_t childSizeTrait = 0) {
    CouplingData& data = pair({1}, {3});
    // Both parents start as copies of the ones pair() made, so level and skills stay the same and
    // only the kind differs.
    MONSTER_INFO f = *data.GetFatherMonsInfo();
    MONSTER_INFO m = *data.GetMotherMonsInfo();
    f.kind = static_cast<decltype(f.kind)>(father);
    m.kind = static_cast<decltype(m.kind)>(mother);
    data.SetFatherInfo(&f, 1);
    data.SetMotherInfo(&m, 2);
    data.GetChildInfo()->kind = static_cast<decltype(f.kind)>(child);
    data.GetChildInfo()->step = 0;
    // The default of 0 leaves the child without a taken trait; a nonzero value makes it hold that
    // one in addition to what its kind brings.
    data.GetChildInfo()->optional_feat.newFeat = childSizeTrait;
    return data;
  }
  // Returns the first match only, so it cannot show duplicates. A result of -1 is also used as
  // proof that a trait is not offered.
  int rowOf(bool child, int trait) {
    for (uint32_t i = 0; i < rows(child); ++i) {
      if ((child ? screen().childTrait(i) : screen().parentTrait(i)) == trait) return static_cast<int>(i);
    }
    return -1;
  }
  // Reads the newest box. back() on an empty list is undefined, so assert that a box is open
  // before calling this or boxAsks().
  std::string boxText() { return Tovix2dEx::child<tovix2d::Label>(*notices().back(), "lab_text").getString(); }
  // A visible yes button tells a box that asks from one that only informs and has a single
  // decision button.
  bool boxAsks() { return Tovix2dEx::child(*notices().back(), "node_btn_yes").isVisible(); }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

// A parent of a new strain took size trait 238 for its 263 and carries the drawback 44.
TEST_F(ChangeCharacteristicsTest, AParentOffersItsFormerSizeTraitAndNeverItsDrawbacks) {
  CouplingData& data = pair({1}, {3});
  MONSTER_INFO f = *data.GetFatherMonsInfo();
  f.step = 1;
  f.optional_feat.oldFeat = 263;
  f.optional_feat.newFeat = 238;
  f.optional_feat.demeritFeat[0] = 44;
  data.SetFatherInfo(&f, 1);
  const std::vector<uint16_t> a = traitsOf(f, &f.optional_feat);
  // The next two checks show that 238 and 44 really are in the father's list, so their absence
  // from the screen later means they were filtered out and not simply missing.
  ASSERT_GT(std::count(a.begin(), a.end(), 238), 0) << "the father's own list holds what it took";
  ASSERT_GT(std::count(a.begin(), a.end(), 44), 0);
  open(data);
  const int former = rowOf(false, 263);
  ASSERT_GE(former, 0);
  // The source is a bit mask, 1 for the father and 2 for the mother. Only the father's bit is
  // tested, so the mother may offer the trait too.
  EXPECT_NE(screen().parentSource(static_cast<uint32_t>(former)) & 1, 0) << "offered by the father";
  EXPECT_LT(rowOf(false, 238), 0);
  EXPECT_LT(rowOf(false, 44), 0);
}

// Kind 63 grown to size trait 29 holds trait 8; kind 34 offers 9 of the same group.
TEST_F(ChangeCharacteristicsTest, AParentTraitOfAChildTraitsGroupReplacesOnlyThatTrait) {
  ChangeCharacteristics& s = open(kinds(34, 11, 63, 29));
  const int nine = rowOf(false, 9);
  const int eight = rowOf(true, 8);
  ASSERT_GE(nine, 0);
  ASSERT_GE(eight, 0);
  ASSERT_TRUE(s.parentAvailable(static_cast<uint32_t>(nine)));
  tick(false, static_cast<uint32_t>(nine));
  for (uint32_t i = 0; i < rows(true); ++i) {
    // Once 9 is ticked, row 8 must be the one child row left available, so each row's state is
    // compared with whether it is that row.
    EXPECT_EQ(s.childAvailable(i), static_cast<int>(i) == eight) << s.childTrait(i);
  }
}

TEST_F(ChangeCharacteristicsTest, SizeStepsDecideTheSizeBox) {
  struct Case {
    int father, child, oldFeat, newFeat;
    bool sizeBox;
    int heading, listed;
  };
  // Kind 1 is of size trait 263, kind 11 of 264, kind 34 of 238. The box lists the traits of the
  // slots the size change opens or closes: kind 34 has three there, kind 1 only one.
  const Case cases[] = {{11, 1, 263, 264, false, 0, 0}, {34, 1, 263, 238, true, 97, 1}, {11, 34, 238, 264, true, 98, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.oldFeat) + " to " + std::to_string(c.newFeat));
    // The mother is kind 1 in all three cases, so the trait taken comes from the father: 264 from
    // kind 11 or 238 from kind 34.
    ChangeCharacteristics& s = open(kinds(c.father, 1, c.child));
    const int own = rowOf(true, c.oldFeat);
    const int taken = rowOf(false, c.newFeat);
    ASSERT_GE(own, 0);
    ASSERT_GE(taken, 0);
    // The child's size trait is ticked first, which limits the parent list to size traits; the
    // assertion below then confirms that the wanted one is open to choice.
    tick(true, static_cast<uint32_t>(own));
    ASSERT_TRUE(s.parentAvailable(static_cast<uint32_t>(taken)));
    tick(false, static_cast<uint32_t>(taken));
    step();
    ASSERT_EQ(notices().size(), 1u);
    if (!c.sizeBox) {
      EXPECT_TRUE(boxAsks()) << "straight to the decision box";
    } else {
      EXPECT_FALSE(boxAsks());
      const std::string body = boxText();
      // rfind with start position 0 can match only at the very beginning, so this checks that the
      // body starts with the heading.
      EXPECT_EQ(body.rfind(Corvane::Ui::Utils::message(4, 13, static_cast<uint16_t>(c.heading)), 0), 0u) << body;
      size_t dots = 0;
      // Each listed trait carries one bullet, so the number of bullets is the number of traits in
      // the box.
      for (size_t at = body.find("・"); at != std::string::npos; at = body.find("・", at + 1)) ++dots;
      EXPECT_EQ(dots, static_cast<size_t>(c.listed)) << body;
    }
    // Boxes open on a layer of their own, so removing the manager would leave them up and spoil
    // the next case's count of one. notices() returns a separate vector, so closing boxes does not
    // disturb this loop.
    for (Corvane::Menu::Window::NoticeWindow* box : notices()) box->close();
    m_manager->removeFromParent();
    m_manager = nullptr;
  }
}

TEST_F(ChangeCharacteristicsTest, SharedTraitsComeFirstOnceWithBothMarksThenEachParentsOwn) {
  CouplingData& data = traitPair();
  const std::vector<uint16_t> a = traitsOf(*data.GetFatherMonsInfo(), &data.GetFatherMonsInfo()->optional_feat);
  const std::vector<uint16_t> b = traitsOf(*data.GetMotherMonsInfo(), &data.GetMotherMonsInfo()->optional_feat);
  open(data);
  ASSERT_GT(rows(false), 0u);
  std::set<uint16_t> seen;
  // Starting from 3, which ranks as 0, lets the first row have any source.
  int lastSource = 3;
  for (uint32_t i = 0; i < rows(false); ++i) {
    const uint16_t t = screen().parentTrait(i);
    SCOPED_TRACE(t);
    EXPECT_TRUE(seen.insert(t).second) << "listed once";
    const bool inA = std::count(a.begin(), a.end(), t) > 0;
    const bool inB = std::count(b.begin(), b.end(), t) > 0;
    // Rebuilds the expected mask from the two reference lists: a trait in both gives 1 | 2 = 3.
    const int source = (inA ? 1 : 0) | (inB ? 2 : 0);
    EXPECT_EQ(screen().parentSource(i), source);
    // 3 first, then 1, then 2.
    const int rank = source == 3 ? 0 : source;
    // Ranks may stay equal or rise but not fall. Sources 3, 3, 1, 2 rank as 0, 0, 1, 2 and pass,
    // while a father's trait after a mother's would compare 1 with 2 and fail.
    EXPECT_GE(rank, lastSource == 3 ? 0 : lastSource);
    lastSource = source;
    EXPECT_EQ(row(false, i).isVisible(TwoTap::IconMale), inA);
    EXPECT_EQ(row(false, i).isVisible(TwoTap::IconFemale), inB);
  }
}

// Sample kinds 15 and 24 share their size trait 238; 15 brings 200, 24 brings 199.
TEST_F(ChangeCharacteristicsTest, TraitsOfBothParentsCarryBothMarksAndTheGiantTraitsAreNeverTaken) {
  kinds(15, 24, 1);
  open(*m_data);
  struct Row {
    int trait;
    int source;
    bool available;
  };
  // Traits 200 and 199 are expected in the list with their parent's mark, yet unavailable: they
  // are greyed, not hidden. 238 is available because the child is of kind 1, whose size trait is
  // 263.
  for (const Row& r : {Row{238, 3, true}, Row{200, 1, false}, Row{199, 2, false}, Row{153, 1, true},
                       Row{161, 2, true}}) {
    SCOPED_TRACE(r.trait);
    const int i = rowOf(false, r.trait);
    ASSERT_GE(i, 0);
    EXPECT_EQ(screen().parentSource(static_cast<uint32_t>(i)), r.source);
    EXPECT_EQ(screen().parentAvailable(static_cast<uint32_t>(i)), r.available);
  }
  int sizeRows = 0;
  // Counts over the whole list, since rowOf() would stop at the first 238 and miss a second one.
  for (uint32_t i = 0; i < rows(false); ++i) sizeRows += screen().parentTrait(i) == 238;
  EXPECT_EQ(sizeRows, 1) << "listed once";
}

TEST_F(ChangeCharacteristicsTest, TheMothersDrawbackIsNeverOfferedEither) {
  CouplingData& data = pair({1}, {3});
  MONSTER_INFO m = *data.GetMotherMonsInfo();
  m.optional_feat.demeritFeat[0] = 44;
  data.SetMotherInfo(&m, 1);
  const std::vector<uint16_t> b = traitsOf(m, &m.optional_feat);
  ASSERT_GT(std::count(b.begin(), b.end(), 44), 0) << "the mother's own list holds the drawback";
  open(data);
  EXPECT_LT(rowOf(false, 44), 0);
}

TEST_F(ChangeCharacteristicsTest, TheChildsOwnTraitsAnd199And200AreGreyedFromTheStart) {
  CouplingData& data = traitPair();
  ChangeCharacteristics& s = open(data);
  // Null is passed because a fresh child has not taken a trait yet, so its kind, step and plus
  // value are enough.
  const std::vector<uint16_t> own = traitsOf(*data.GetChildInfo(), nullptr);
  int greyed = 0;
  for (uint32_t i = 0; i < rows(false); ++i) {
    const uint16_t t = s.parentTrait(i);
    const bool blocked = std::count(own.begin(), own.end(), t) > 0 || t == 199 || t == 200;
    EXPECT_EQ(s.parentAvailable(i), !blocked) << t;
    greyed += blocked;
    if (blocked) {
      // With no row ticked in either list, choosing a greyed row stays silent; the cannot-choose
      // box is expected in the test that ticks a child trait first.
      list(false).select(i, true);
      step();
      EXPECT_TRUE(notices().empty()) << "with nothing ticked no box opens";
    }
  }
  // Without this count the loop could pass with no greyed row at all.
  EXPECT_GT(greyed, 0) << "the pair shares a trait with its child";
}

TEST_F(ChangeCharacteristicsTest, ASizeTraitReplacesOnlyASizeTrait) {
  for (bool size : {true, false}) {
    SCOPED_TRACE(size ? "child size trait" : "other child trait");
    CouplingData& data = traitPair();
    ChangeCharacteristics& s = open(data);
    const int r = firstChildRow(size);
    ASSERT_GE(r, 0);
    tick(true, static_cast<uint32_t>(r));
    ASSERT_TRUE(ticked(true, static_cast<uint32_t>(r)));
    bool anyAvailable = false;
    for (uint32_t i = 0; i < rows(false); ++i) {
      // Greyed rows are skipped, as a trait can be blocked for reasons other than its size, such
      // as the child already having it.
      if (!s.parentAvailable(i)) continue;
      anyAvailable = true;
      EXPECT_EQ(isSize(s.parentTrait(i)), size) << s.parentTrait(i);
    }
    // Guards against an empty pass, in which every parent row is greyed and the size comparison
    // never runs.
    EXPECT_TRUE(anyAvailable);
    // The next round's traitPair() replaces the record this screen was opened on, so the screen
    // has to go first.
    m_manager->removeFromParent();
    m_manager = nullptr;
  }
}

TEST_F(ChangeCharacteristicsTest, ASecondRowOfAListWaitsForTheFirstToBeUnticked) {
  ChangeCharacteristics& s = open(traitPair());
  ASSERT_GE(rows(true), 2u);
  tick(true, 0);
  // Row 0 is still ticked, so this tap must be refused. The next call on row 0 then finds its
  // check mark and presses Cancel, which frees the list for row 1.
  tick(true, 1);
  EXPECT_TRUE(ticked(true, 0));
  EXPECT_FALSE(ticked(true, 1));
  tick(true, 0);
  EXPECT_FALSE(ticked(true, 0));
  EXPECT_EQ(s.getChildList()->getItems().size(), rows(true));
  tick(true, 1);
  EXPECT_TRUE(ticked(true, 1));
}

// The decision of a greyed row reaches the tap handler: it must not tick it.
TEST_F(ChangeCharacteristicsTest, AGreyedRowIsNotTickedThroughItsDecision) {
  CouplingData& data = traitPair();
  ChangeCharacteristics& s = open(data);
  const int own = firstChildRow(false);
  ASSERT_GE(own, 0);
  // With a child trait ticked that is not a size trait, parent size traits are greyed along with
  // those the child already has.
  tick(true, static_cast<uint32_t>(own));
  int greyed = -1;
  for (uint32_t i = 0; i < rows(false) && greyed < 0; ++i) {
    if (!s.parentAvailable(i)) greyed = static_cast<int>(i);
  }
  ASSERT_GE(greyed, 0);
  TwoTap& r = row(false, static_cast<uint32_t>(greyed));
  // The button is forced visible and its callback called directly, so the handler itself has to
  // refuse the row.
  r.setBtnVisible(TwoTap::Decision, true);
  r.getButtonInfo(TwoTap::Decision).button->onTap({TwoTap::Decision});
  step();
  EXPECT_FALSE(ticked(false, static_cast<uint32_t>(greyed)));
  EXPECT_EQ(data.GetChildInfo()->optional_feat.newFeat, 0);
  ASSERT_EQ(notices().size(), 1u) << "the cannot-choose box";
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_decision"));
  step(20);
  EXPECT_TRUE(notices().empty());
  // The count of one shows that closing the box leaves the trait screen in place and opens no sex
  // choice.
  EXPECT_EQ(m_manager->getMenuCount(), 1);
}

TEST_F(ChangeCharacteristicsTest, YesWritesTheTraitsAndOpensTheSexChoiceNoClearsEverything) {
  // Runs the same swap twice on a new record and screen, so the two answers can be compared from
  // equal starting points.
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    CouplingData& data = traitPair();
    ChangeCharacteristics& s = open(data);
    const int own = firstChildRow(false);
    ASSERT_GE(own, 0);
    tick(true, static_cast<uint32_t>(own));
    int taken = -1;
    for (uint32_t i = 0; i < rows(false) && taken < 0; ++i) {
      if (s.parentAvailable(i)) taken = static_cast<int>(i);
    }
    ASSERT_GE(taken, 0);
    tick(false, static_cast<uint32_t>(taken));
    step();
    // Past the giant-size box when the child has such a trait.
    for (int guard = 0; guard < 3 && notices().size() == 1 &&
                        Tovix2dEx::findChild(*notices().back(), "node_btn_yes")->isVisible() == false;
         ++guard) {
      // Boxes without a yes button only inform, so they are dismissed until the asking one
      // appears. The limit of three keeps a box that will not close from hanging the test.
      tapNode(Tovix2dEx::child(*notices().back(), "node_btn_decision"));
      step(20);
    }
    ASSERT_EQ(notices().size(), 1u) << "the decision box";
    // Both traits are already in the child while the box is still asking, so yes only has to keep
    // them, whereas no has to set them back to 0.
    EXPECT_EQ(data.GetChildInfo()->optional_feat.oldFeat, s.childTrait(static_cast<uint32_t>(own)));
    EXPECT_EQ(data.GetChildInfo()->optional_feat.newFeat, s.parentTrait(static_cast<uint32_t>(taken)));
    tapNode(Tovix2dEx::child(*notices().back(), yes ? "node_btn_yes" : "node_btn_no"));
    step(30);
    if (yes) {
      // Asserted first because the next line looks up the menu at index 1.
      ASSERT_EQ(m_manager->getMenuCount(), 2);
      EXPECT_NE(dynamic_cast<SexSelect*>(m_manager->getMenu(1)), nullptr);
      EXPECT_NE(data.GetChildInfo()->optional_feat.newFeat, 0);
    } else {
      EXPECT_EQ(m_manager->getMenuCount(), 1);
      EXPECT_EQ(data.GetChildInfo()->optional_feat.oldFeat, 0);
      EXPECT_EQ(data.GetChildInfo()->optional_feat.newFeat, 0);
      EXPECT_FALSE(ticked(true, static_cast<uint32_t>(own)));
      EXPECT_FALSE(ticked(false, static_cast<uint32_t>(taken)));
      // Only the low 16 bits of the selection are checked for having been cleared.
      EXPECT_EQ(data.GetSelectFeat() & 0xFFFF, 0u);
    }
    m_manager->removeFromParent();
    m_manager = nullptr;
  }
}

}  // namespace
